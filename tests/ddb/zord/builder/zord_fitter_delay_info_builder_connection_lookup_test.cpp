/*
 * Checks how the builder reduces the routing edges of a small die to at most one recorded fanin
 * and one recorded fanout per node, and which nodes then count as valid for sampling. A table test
 * adds nodes and edges to a die, makes a builder from it, calls make_all_core and then builds the
 * table, so the edges have to be in place before that last step. Results are read back through the
 * getters, the text dump or the cache. The remaining tests cover what the choice rests on:
 * distances between wires, the matrix of connections that may be sampled, and the fatal errors for
 * input the builder refuses.
 */
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "host/core/cfg_settings.h"
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <string>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;
// The getters return this value for a node that has no recorded fanin or fanout, so a missing
// neighbour is tested by comparing with it.
constexpr unsigned s_none = DEV_ILLEGAL_GLOBAL_ID;

/// A family-6 die on which every LAB line feeds local input muxes, so that LAB lines compete for a
/// node's fanout on their merits.
class LookupTable : public testing::Test {
protected:
    // Adds one node and returns its global id. The defaults give a node of length 0 in row 2; a
    // wire passes its own length, and direction 2 makes it run towards higher x.
    unsigned node(int type, int x, int y = 2, int length = 0, int direction = 2) {
        return m_die.add_nodes(re(type), 1, x, y, length, direction).front();
    }
    unsigned lab_line(int x, int y = 2) {
        unsigned const gid = node(276, x, y);
        m_die.build().set_num_leim_fanouts(gid, 2);
        return gid;
    }
    void edge(unsigned from, unsigned to) { m_die.build().add_edge(from, to); }
    // Makes a fresh builder from whatever the die holds at the time of the call, so a test adds
    // its nodes and edges first. A second call on the same die builds a second, independent table.
    std::unique_ptr<BUILDER> build_table() {
        auto builder = m_die.make_builder();
        PROBE::make_all_core(*builder, m_die.die());
        PROBE::build_table(*builder);
        return builder;
    }

    // Declared before the die, so the folder is set up before the die is made and goes away after
    // it.
    TEMPORARY_FOLDER m_folder;
    SMALL_DIE m_die;
};

// Here w offers w2 first and l second, and the later edge has to win because of its type.
TEST_F(LookupTable, APreferredFanoutTypeBeatsOneOfferedFirst) {
    // The H4 wire's first edge goes to another H4, its second to a LAB line, its preferred fanout type.
    unsigned const a = node(45, 6);
    unsigned const w = node(264, 6, 2, 4);
    unsigned const w2 = node(264, 8, 2, 4);
    unsigned const l = lab_line(8);
    unsigned const l2 = lab_line(10);
    edge(a, w);
    edge(w, w2);
    edge(w, l);
    edge(w2, l2);
    auto builder = build_table();
    EXPECT_EQ(builder->get_connection_lookup_table_fanout(a), w);
    EXPECT_EQ(builder->get_connection_lookup_table_fanout(w), l);
    EXPECT_EQ(builder->get_connection_lookup_table_fanin(l), w);
    // The two directions are recorded separately: w2 keeps w as its fanin although w's own fanout
    // entry went to l. Code that follows the table must not expect a fanin to be mirrored by a
    // fanout.
    EXPECT_EQ(builder->get_connection_lookup_table_fanin(w2), w);
    EXPECT_EQ(builder->get_connection_lookup_table_fanout(w2), l2);
    for (unsigned gid : {a, w, w2, l, l2})
        EXPECT_TRUE(builder->is_element_valid_for_sampling(gid)) << gid;
}

TEST_F(LookupTable, TheFanoutThatRunsFarthestWinsAndTiesKeepTheFirst) {
    // Between fanouts of one kind, the larger end-to-end measure wins: 1000 times the span from the fanin,
    // plus the span from the node, between midpoints: (6, 2) for the buffer, (8, 2) for the wire, (9, 2)
    // for the near and (11, 2) for the far fanouts.
    unsigned const a = node(45, 6);
    unsigned const w = node(264, 6, 2, 4);
    unsigned const near = node(264, 7, 2, 4);
    unsigned const far = node(264, 9, 2, 4);
    // Same place and length as far, so both score 5003 and nothing but the order of the edges
    // separates them. The test fails if a later candidate with an equal score replaces the earlier
    // one.
    unsigned const also_far = node(264, 9, 2, 4);
    edge(a, w);
    edge(w, near);
    edge(w, far);
    edge(w, also_far);
    // Each candidate can go on to a LAB line, so the three are alike in that respect and differ by
    // position alone.
    for (unsigned wire : {near, far, also_far})
        edge(wire, lab_line(12));
    auto builder = build_table();
    // The near wire starts at x 7 with length 4, so its midpoint is x 9: 3 columns from the buffer
    // at 6 and 1 from the midpoint of w at 8.
    EXPECT_EQ(builder->get_end_to_end_distance_measure(a, w, near), 1 + 1000 * 3);
    EXPECT_EQ(builder->get_end_to_end_distance_measure(a, w, far), 3 + 1000 * 5);
    EXPECT_EQ(builder->get_end_to_end_distance_measure(a, w, also_far), 3 + 1000 * 5);
    EXPECT_EQ(builder->get_connection_lookup_table_fanout(w), far);
}

// The LAB line can be driven by the wire w or straight by the buffer a2. The buffer sits in the
// LAB line's own column, at distance 0, while the midpoint of w is x 8, one column away, so a
// longer span cannot be what makes a2 win.
TEST_F(LookupTable, APreferredFaninTypeBeatsOneRecordedFirst) {
    unsigned const a = node(45, 6);
    unsigned const a2 = node(45, 9);
    unsigned const w = node(264, 6, 2, 4);
    unsigned const l = lab_line(9);
    edge(a, w);
    edge(w, l);
    edge(a2, l);
    auto builder = build_table();
    EXPECT_EQ(builder->get_connection_lookup_table_fanin(l), a2);
    EXPECT_EQ(builder->get_connection_lookup_table_fanout(a2), l);
}

TEST_F(LookupTable, TheTableIsDumpedOnlyWhenTheSettingAsksForIt) {
    unsigned const a = node(45, 6);
    unsigned const l = lab_line(7);
    edge(a, l);
    char const* const dump = "fdi_connection_lookup_table.txt";
    build_table();
    EXPECT_FALSE(std::filesystem::exists(dump));
    cfg_set_value("fdi_builder_dump_connection_lookup_table", "on");
    build_table();
    // Cleared before the check, so that the setting does not stay on for tests that run later in
    // the same process.
    cfg_set_value("fdi_builder_dump_connection_lookup_table", "");
    EXPECT_TRUE(std::filesystem::exists(dump));
}

TEST_F(LookupTable, ForbiddenSwitchesDriveNoRecordedConnection) {
    // Switch type 47 may leave a lab clock only: the H4 wire's edge through it is not recorded.
    unsigned const a = node(45, 6);
    unsigned const w = node(264, 6, 2, 4);
    unsigned const l = node(276, 9);
    // The only driver of this LAB line is switch 47, so the edge from w has no other switch to
    // arrive through. That is why the node is made with node() and set up here instead of with
    // lab_line().
    m_die.build().set_timing_node(l, 10.0f, 1.0f, 1.0f, {sw(47)});
    m_die.build().set_num_leim_fanouts(l, 1);
    edge(a, w);
    edge(w, l);
    auto builder = build_table();
    EXPECT_EQ(builder->get_connection_lookup_table_fanout(w), s_none);
    EXPECT_EQ(builder->get_connection_lookup_table_fanin(l), s_none);
    // The wire has an edge from a buffer, but no recorded way on to a sink. One open end is enough
    // to make a node invalid.
    EXPECT_FALSE(builder->is_element_valid_for_sampling(w));
}

TEST_F(LookupTable, AConnectionThatIsOnlyPhysicalIsNotRecorded) {
    // An H4 wire may drive a V4 wire, but that connection is not one the builder samples: the V4 wire
    // gets no fanin, and the H4 wire keeps the LAB line it reaches as well.
    unsigned const a = node(45, 6);
    unsigned const w = node(264, 6, 2, 4);
    unsigned const v = node(269, 10, 2, 4);
    unsigned const l = lab_line(10);
    edge(a, w);
    edge(w, v);
    edge(w, l);
    auto builder = build_table();
    EXPECT_EQ(builder->get_connection_lookup_table_fanin(v), s_none);
    EXPECT_EQ(builder->get_connection_lookup_table_fanout(w), l);
    // The die does have an edge into v, yet validity follows the recorded connections, and v has
    // no recorded fanin.
    EXPECT_FALSE(builder->is_element_valid_for_sampling(v));
}

/// A chain from a logic-element output through `wires` H4 wires into a LAB line: valid while the walk back
/// and forth from a node counts at most 50 hops.
TEST_F(LookupTable, RecordedChainsLongerThanFiftyHopsAreNotValid) {
    // The number of H4 wires between buffer and LAB line, and the validity expected of the first
    // and of the last of them. With 48 wires the count at the sink is 50, which is still accepted;
    // with 49 it is 51, and both ends of the chain fail together.
    struct CASE {
        int wires;
        bool first_valid;
        bool last_valid;
    };
    // The count runs on from the walk back into the walk forward: from any wire it is wires + 2 at the sink.
    for (CASE const& each : {CASE{48, true, true}, CASE{49, false, false}, CASE{50, false, false}}) {
        SCOPED_TRACE(each.wires);
        // Each round needs a die of its own: the fixture's m_die would still hold the nodes and
        // edges of the chain before.
        SMALL_DIE die;
        std::vector<unsigned> chain{die.add_nodes(re(45), 1).front()};
        for (unsigned wire : die.add_nodes(re(264), each.wires, 6, 2, 4))
            chain.push_back(wire);
        unsigned const sink = die.add_nodes(re(276), 1).front();
        chain.push_back(sink);
        // Joins neighbours only, so no node has more than one edge in and one edge out. No
        // preference takes part, and the table has to follow the chain as it stands.
        for (std::size_t i = 0; i + 1 < chain.size(); ++i)
            die.build().add_edge(chain[i], chain[i + 1]);
        auto builder = die.make_builder();
        PROBE::make_all_core(*builder, die.die());
        PROBE::build_table(*builder);
        // Length does not affect recording. Even in the chains that are too long the buffer keeps
        // the first wire as its fanout, and only the validity of the nodes changes.
        EXPECT_EQ(builder->get_connection_lookup_table_fanout(chain[0]), chain[1]);
        EXPECT_EQ(builder->is_element_valid_for_sampling(chain[1]), each.first_valid);
        EXPECT_EQ(builder->is_element_valid_for_sampling(chain[chain.size() - 2]), each.last_valid);
    }
}

// The buffer and 50 wires are joined by 50 edges, so the walk back from the last wire takes 50
// fanin steps to reach the buffer. The chain has no LAB line, as the walk back alone already
// passes the limit.
TEST(LookupTableLog, AChainOfFiftyFaninStepsIsReportedAtHopCountFiftyOne) {
    TEMPORARY_FOLDER folder;
    SMALL_DIE die;
    std::vector<unsigned> chain{die.add_nodes(re(45), 1).front()};
    for (unsigned wire : die.add_nodes(re(264), 50, 6, 2, 4))
        chain.push_back(wire);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        die.build().add_edge(chain[i], chain[i + 1]);
    auto builder = die.make_builder();
    PROBE::make_all_core(*builder, die.die());
    PROBE::build_table(*builder);
    // A path that is too long gives a warning and lets the program go on. The macro expects a
    // fatal error, so the block raises one of its own after the walk, and the warning is then
    // looked for in what was logged.
    EXPECT_FATAL_LOGGED(
        {
            builder->can_node_form_valid_path(chain.back());
            ZORD_FATAL("walked");
        },
        "Warning: could not find path for ELEMENT_264 after 51 hops", "walked");
}

/// Random dies: whatever the table records is an edge of the die, in its table and in its dump.
TEST(LookupTableRandom, EveryRecordedAndDumpedFaninAndFanoutIsARealEdge) {
    TEMPORARY_FOLDER folder;
    // The fixed seed lets a failing round be repeated, and the trace below names the round.
    std::mt19937 random(20261228);
    int const types[] = {45, 264, 269, 268, 275, 510, 276, 43};
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        SMALL_DIE die(DEV_FAMILY_CORVANE, 20, 14);
        std::vector<unsigned> nodes;
        for (int type : types) {
            int const count = 1 + static_cast<int>(random() % 6);
            for (int i = 0; i < count; ++i) {
                // Types 276, 45 and 43 stay points of length 0, while the wires get a length from
                // 1 to 5.
                int const length =
                    type == 276 || type == 45 || type == 43 ? 0 : 1 + static_cast<int>(random() % 5);
                // The direction is drawn from 1 to 4 and never 0, because a wire that has a length
                // but no direction stops the midpoint lookup with a fatal error.
                unsigned const gid =
                    die.add_nodes(re(type), 1, static_cast<int>(random() % 18),
                                  static_cast<int>(random() % 12), length, 1 + static_cast<int>(random() % 4))
                        .front();
                if (type == 276 || type == 43)
                    die.build().set_num_leim_fanouts(gid, static_cast<int>(random() % 2));
                nodes.push_back(gid);
            }
        }
        // The reference for the checks below: it holds exactly the edges given to the die, as
        // pairs of driver and load.
        std::set<std::pair<unsigned, unsigned>> edges;
        for (unsigned from : nodes)
            for (int e = static_cast<int>(random() % 5); e > 0; --e) {
                // No two nodes drive each other: a two-node loop stops the build on this family.
                unsigned const to = nodes[random() % nodes.size()];
                // The insertion has to be the last condition because it changes the set. Placed
                // earlier, it would list an edge that a later condition then keeps off the die,
                // and the checks would accept a connection that does not exist. Its result also
                // filters out duplicates. Loops of three or more nodes can still arise.
                if (to != from && !edges.contains({to, from}) && edges.insert({from, to}).second)
                    die.build().add_edge(from, to);
            }
        auto builder = die.make_builder();
        PROBE::make_all_core(*builder, die.die());
        PROBE::build_table(*builder);
        for (unsigned gid : nodes) {
            unsigned const fanout = builder->get_connection_lookup_table_fanout(gid);
            unsigned const fanin = builder->get_connection_lookup_table_fanin(gid);
            // Having no neighbour is a proper result here, since a random node may have no edge
            // that the builder records. The test asks only that a recorded neighbour be real.
            if (fanout != s_none) {
                EXPECT_TRUE(edges.contains({gid, fanout})) << gid << " -> " << fanout;
            }
            if (fanin != s_none) {
                EXPECT_TRUE(edges.contains({fanin, gid})) << fanin << " -> " << gid;
            }
        }
        builder->dump_connection_lookup_table("table.txt");
        std::ifstream dump("table.txt");
        // One line per node, fanin first and fanout last, with global ids in brackets. For "A(3)
        // -> B(7) -> illegal", group 2 is 3, the fanin; group 3 is 7, the node itself; group 4 is
        // "illegal" and group 5 is empty.
        std::regex const line_form(R"(^(illegal|\S+\((\d+)\)) -> \S+\((\d+)\) -> (illegal|\S+\((\d+)\))$)");
        int lines = 0;
        // An empty line ends the table. The loop consumes it without counting it, so the next read
        // gets the heading of the second part.
        for (std::string line; std::getline(dump, line) && !line.empty(); ++lines) {
            std::smatch parts;
            ASSERT_TRUE(std::regex_match(line, parts, line_form)) << line;
            unsigned const gid = static_cast<unsigned>(std::stoul(parts[3]));
            // The id group is empty when the neighbour is "illegal", and std::stoul throws on an
            // empty string, so the text is tested first.
            if (parts[1] != "illegal") {
                EXPECT_TRUE(edges.contains({static_cast<unsigned>(std::stoul(parts[2])), gid})) << line;
            }
            if (parts[4] != "illegal") {
                EXPECT_TRUE(edges.contains({gid, static_cast<unsigned>(std::stoul(parts[5]))})) << line;
            }
        }
        // A node gets its line even when it has neither fanin nor fanout, so the number of lines
        // equals the number of nodes.
        EXPECT_EQ(lines, static_cast<int>(nodes.size()));
        std::string heading;
        std::getline(dump, heading);
        EXPECT_EQ(heading, "invalid paths");
        // Then exactly the nodes that are not valid, each with the route the table gives it or none.
        std::regex const invalid_form(R"(^\S+\((\d+)\) : (path too long|(\S+\(\d+\) -> )+)$)");
        std::set<unsigned> listed;
        for (std::string line; std::getline(dump, line);) {
            std::smatch parts;
            ASSERT_TRUE(std::regex_match(line, parts, invalid_form)) << line;
            listed.insert(static_cast<unsigned>(std::stoul(parts[1])));
        }
        std::set<unsigned> invalid;
        for (unsigned gid : nodes)
            if (!builder->is_element_valid_for_sampling(gid))
                invalid.insert(gid);
        // Comparing whole sets catches both an invalid node that the dump leaves out and a valid
        // one that it lists.
        EXPECT_EQ(listed, invalid);
    }
}

// The first build fills a cache, and a second builder then takes its table from that cache. The
// second die has the same nodes but no edges, so a table scanned from it would be empty and a
// match can come only from the replay.
TEST(LookupTableCache, AReplayGivesTheTableAndTheDeadCountsWithoutTheEdges) {
    TEMPORARY_FOLDER folder;
    // Both dies are filled by the same calls in the same order, so that a recorded global id means
    // the same node on either of them.
    auto const add_nodes = [](SMALL_DIE& die) {
        die.add_nodes(re(45), 2, 6);
        die.add_nodes(re(264), 3, 6, 2, 4, 2);
        die.add_nodes(re(276), 2, 9);
    };
    SMALL_DIE first;
    add_nodes(first);
    auto const gid = [&](int type, int index) {
        return first.die()->get_route_info()->get_body()->get_global_id(re(type), index);
    };
    first.build().add_edge(gid(45, 0), gid(264, 0));
    first.build().add_edge(gid(264, 0), gid(276, 0));
    first.build().add_edge(gid(45, 1), gid(264, 1));
    auto built = first.make_builder();
    PROBE::make_all_core(*built, first.die());
    // The cache has to be in place before build_table, which stores the finished connectivity in
    // it as a single object.
    PROBE::cache(*built) = new ZORD_FDI_CACHE;
    PROBE::cache(*built)->set_die_info(first.die());
    PROBE::build_table(*built);
    ZORD_FDI_CACHE* const cache = PROBE::cache(*built);
    ASSERT_TRUE(cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH));
    ASSERT_EQ(cache->get_objects(ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH).size(), 1u);
    // 264 #1 ends nowhere and 264 #2 is driven by nothing: both are dead.
    EXPECT_EQ(built->get_num_dead_nodes()[static_cast<std::size_t>(built->get_element_index(re(264)))], 2);

    SMALL_DIE second;
    add_nodes(second);
    auto replayed = second.make_builder();
    PROBE::make_all_core(*replayed, second.die());
    // Puts the cache back to its first object, so that the second builder reads from the start
    // what the first one stored.
    cache->reset_object_iterators();
    PROBE::cache(*replayed) = cache;
    // The first builder lets go of the cache once the second has it, so that two builders do not
    // hold the same object. Its own table stays readable for the comparison below.
    PROBE::cache(*built) = nullptr;
    PROBE::build_table(*replayed);
    EXPECT_EQ(PROBE::connection_lookup_table(*replayed).size(),
              PROBE::connection_lookup_table(*built).size());
    for (std::size_t type = 0; type < PROBE::connection_lookup_table(*built).size(); ++type)
        for (std::size_t node = 0; node < PROBE::connection_lookup_table(*built)[type].size(); ++node) {
            connection_lookup const& want = PROBE::connection_lookup_table(*built)[type][node];
            connection_lookup const& got = PROBE::connection_lookup_table(*replayed)[type][node];
            EXPECT_EQ(got.fanin, want.fanin);
            EXPECT_EQ(got.fanout, want.fanout);
            EXPECT_EQ(got.valid, want.valid);
        }
    // The second die could not yield these counts by itself: without edges its nodes would not be
    // connected at all.
    EXPECT_EQ(replayed->get_num_dead_nodes(), built->get_num_dead_nodes());
    // Nothing new is added to a cache that replayed the kind.
    EXPECT_EQ(cache->get_objects(ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH).size(), 1u);
}

TEST(LookupTableGeometry, MidpointsAndFarpointsFollowTheWiresDirection) {
    SMALL_DIE die;
    struct CASE {
        int length;
        int direction;
        std::pair<int, int> midpoint;
        std::pair<int, int> farpoint;
    };
    // Each wire is placed at (5, 3), its end with the lowest coordinates whatever its direction.
    // The midpoint adds half the length, rounded down: length 5 gives y 3 + 2 = 5, and length 1
    // leaves x at 5. The farpoint is the end that the wire runs to, so directions 1 and 4 stay at
    // (5, 3), while 2 and 3 add the full length, as in x 5 + 4 = 9. A node of length 0 needs no
    // direction.
    CASE const cases[] = {
        {4, 1, {7, 3}, {5, 3}}, {4, 2, {7, 3}, {9, 3}}, {5, 3, {5, 5}, {5, 8}},
        {4, 4, {5, 5}, {5, 3}}, {1, 2, {5, 3}, {6, 3}}, {0, 0, {5, 3}, {5, 3}},
    };
    std::vector<unsigned> gids;
    for (CASE const& each : cases)
        gids.push_back(die.add_nodes(re(264), 1, 5, 3, each.length, each.direction).front());
    auto builder = die.make_builder();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(builder->find_midpoint_of_re(gids[i]), cases[i].midpoint);
        EXPECT_EQ(builder->find_farpoint_of_re(gids[i]), cases[i].farpoint);
    }
    // Distances run between midpoints, along x plus along y: from (7, 3) to (5, 5).
    EXPECT_EQ(builder->get_distance_between_res(gids[1], gids[2]), 2 + 2);
    // Without a fanin the term weighted by 1000 drops out and the plain distance from the node to
    // its fanout is left. Without a fanout, on the next line, the measure is 0.
    EXPECT_EQ(builder->get_end_to_end_distance_measure(s_none, gids[1], gids[2]), 4);
    EXPECT_EQ(builder->get_end_to_end_distance_measure(gids[0], gids[1], s_none), 0);
}

TEST(LookupTableDeathTest, AWireWithoutDirectionIsRefused) {
    SMALL_DIE die;
    // Length 4 with direction 0. The length is what makes this an error, as the geometry test
    // accepts direction 0 for a node of length 0.
    unsigned const wire = die.add_nodes(re(264), 1, 5, 3, 4, 0).front();
    auto builder = die.make_builder();
    EXPECT_FATAL(builder->find_midpoint_of_re(wire), "unsupported architecture");
    EXPECT_FATAL(builder->find_farpoint_of_re(wire), "unsupported architecture");
    // An illegal id is refused here, so a caller that may have no fanin or fanout has to test for
    // that before it asks for a midpoint.
    EXPECT_FATAL(builder->find_midpoint_of_re(s_none), "gid != DEV_ILLEGAL_GLOBAL_ID");
}

TEST(LookupTableDeathTest, EveryEdgeOfAScannedNodeMustNameADriverOfItsLoad) {
    // The H4 wire's edge into the V4 wire is physical only and would not be recorded, but its switch is
    // read before that is known: a load input that the V4 wire lacks stops the build.
    TEMPORARY_FOLDER folder;
    SMALL_DIE die;
    unsigned const source = die.add_nodes(re(45), 1).front();
    unsigned const h4 = die.add_nodes(re(264), 1, 6, 2, 4, 2).front();
    unsigned const v4 = die.add_nodes(re(269), 1, 10, 2, 4, 3).front();
    unsigned const lab_line = die.add_nodes(re(276), 1, 10).front();
    die.build().set_num_leim_fanouts(lab_line, 2);
    die.build().add_edge(source, h4);
    die.build().add_edge(h4, v4);
    die.build().add_edge(h4, lab_line);
    // The loads follow the order of the edges. The first, for the V4 wire, names driver 1, which
    // that wire lacks, so the bound check fails; the second names driver 0 of the LAB line and is
    // in range.
    die.build().set_loads(h4, {{.load_idriver = 1}, {.load_idriver = 0}});
    auto builder = die.make_builder();
    PROBE::make_all_core(*builder, die.die());
    EXPECT_FATAL(PROBE::build_table(*builder), "load_driver < fanout_timing_node.get_num_drivers()");
}

} // namespace

namespace {

/// Two H4 wires that drive each other.
struct TWO_NODE_LOOP {
    explicit TWO_NODE_LOOP(DEV_FAMILY_ENUM family) : die(family) {
        // No edge touches the buffer or the LAB line, so each of the two wires has the other as
        // its only possible fanin and fanout.
        die.add_nodes(re(45), 1);
        std::vector<unsigned> const wires = die.add_nodes(re(264), 2, 6, 2, 4, 2);
        a = wires[0];
        b = wires[1];
        die.build().add_edge(a, b);
        die.build().add_edge(b, a);
        die.add_nodes(re(276), 1, 10);
    }
    SMALL_DIE die;
    unsigned a = 0;
    unsigned b = 0;
};

// With a's fanout recorded as b and b's as a, following the table would go round without end. This
// family does not skip the second edge, so the check on the table stops the build.
TEST(LookupTableLoopsDeathTest, ATwoNodeLoopLeftInTheTableStopsTheBuild) {
    TEMPORARY_FOLDER folder;
    TWO_NODE_LOOP loop(DEV_FAMILY_CORVANE);
    auto builder = loop.die.make_builder();
    PROBE::make_all_core(*builder, loop.die.die());
    EXPECT_FATAL(PROBE::build_table(*builder), "get_connection_lookup_table_fanout(fanout_gid) != gid");
}

TEST(LookupTableLoops, FamiliesWithTwoNodeLoopsSkipTheEdgeThatWouldCloseOne) {
    TEMPORARY_FOLDER folder;
    TWO_NODE_LOOP loop(DEV_FAMILY_GALDERMOOR);
    auto builder = loop.die.make_builder();
    PROBE::make_all_core(*builder, loop.die.die());
    // The rest of the test rests on this property of the family; without it the same die ends in
    // the fatal error of the test above.
    ASSERT_TRUE(builder->arch_has_iqbus_loops());
    PROBE::build_table(*builder);
    bool const a_to_b = builder->get_connection_lookup_table_fanout(loop.a) == loop.b;
    bool const b_to_a = builder->get_connection_lookup_table_fanout(loop.b) == loop.a;
    EXPECT_FALSE(a_to_b && b_to_a);
    // The first wire's edge is recorded as the second's fanin; the edge back is the one skipped, so the
    // first wire keeps no fanin.
    EXPECT_EQ(builder->get_connection_lookup_table_fanin(loop.b), loop.a);
    EXPECT_EQ(builder->get_connection_lookup_table_fanin(loop.a), s_none);
}

/// The connections that the builder may record, by internal family: S rows are sampled (and so physical),
/// P rows physical only.
TEST(ConnectionMatrix, EachFamilySamplesItsOwnListBesideTheCommonRows) {
    using PAIRS = std::vector<std::pair<int, int>>;
    // Rows of every family: the fixed ones before and after the family's list (560, 657 and 659 have no
    // nodes here), and every route source into the LAB line.
    PAIRS const common_sampled = {{45, 276},  {45, 264},  {45, 269},  {264, 276}, {264, 264},
                                  {269, 276}, {301, 276}, {294, 276}, {279, 269}, {43, 276}};
    PAIRS const common_physical = {{264, 269}, {269, 264}, {269, 269}, {277, 264}, {277, 269},
                                   {278, 264}, {278, 269}, {280, 264}, {280, 269}, {279, 264}};
    // Pairs run from driver to load and are not symmetric: 268 to 264 is sampled on this family,
    // while 264 to 268 is among the rows it lacks.
    PAIRS const family_6_sampled = {{264, 510}, {268, 510}, {275, 510}, {510, 268}, {510, 275}, {268, 264},
                                    {268, 269}, {275, 264}, {275, 269}, {279, 268}, {301, 268}, {301, 275}};
    struct CASE {
        DEV_FAMILY_ENUM family;
        PAIRS sampled;
        PAIRS physical;
        /// Rows of other families that this one lacks.
        PAIRS absent;
    };
    // The two families differ in opposite ways, so a list used for the wrong one is noticed: 264
    // to 510 is sampled on the first and absent on the second, and 264 to 268 the other way round.
    CASE const cases[] = {
        {DEV_FAMILY_CORVANE, family_6_sampled, {{301, 269}, {301, 264}}, {{590, 264}, {264, 268}}},
        {DEV_FAMILY_IBIS,
         {{264, 268},
          {264, 275},
          {269, 268},
          {269, 275},
          {268, 268},
          {268, 275},
          {275, 275},
          {275, 268},
          {268, 264},
          {268, 269},
          {275, 264},
          {275, 269},
          {301, 268},
          {301, 275}},
         {{301, 269}, {301, 264}},
         {{264, 510}, {590, 264}}},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.family);
        SMALL_DIE die(c.family);
        die.add_nodes(re(45), 1);
        auto builder = die.make_builder();
        // Element set-up alone fills the matrix, so the die needs no edges and no table is built.
        PROBE::set_up_elements(*builder);
        auto const type = [](std::pair<int, int> const& pair) {
            return std::pair(re(pair.first), re(pair.second));
        };
        for (PAIRS const* list : {&common_sampled, &c.sampled})
            for (auto const& pair : *list) {
                auto const [from, to] = type(pair);
                EXPECT_TRUE(builder->is_connection_sampled(from, to)) << pair.first << " -> " << pair.second;
                EXPECT_TRUE(builder->is_connection_physical(from, to)) << pair.first << " -> " << pair.second;
            }
        for (PAIRS const* list : {&common_physical, &c.physical})
            for (auto const& pair : *list) {
                auto const [from, to] = type(pair);
                EXPECT_FALSE(builder->is_connection_sampled(from, to)) << pair.first << " -> " << pair.second;
                EXPECT_TRUE(builder->is_connection_physical(from, to)) << pair.first << " -> " << pair.second;
            }
        for (auto const& pair : c.absent) {
            auto const [from, to] = type(pair);
            // The physical matrix is the one to ask, because a sampled connection is physical too:
            // a pair missing here is in neither.
            EXPECT_FALSE(builder->is_connection_physical(from, to)) << pair.first << " -> " << pair.second;
        }
    }
}

TEST(ConnectionMatrix, FamiliesWithAChipMatrixSampleItsCoreConnections) {
    SMALL_DIE die(DEV_FAMILY_GALDERMOOR);
    die.add_nodes(re(45), 1);
    auto builder = die.make_builder();
    // Starts from an empty chip matrix, so that the three connections made below are the only ones
    // set-up can find. They and the wire types have to be in place before set_up_elements reads
    // them.
    PROBE::clear_connections(*builder);
    for (int type : {264, 268, 269})
        PROBE::set_wire_type(*builder, re(type), WIRE_CORE);
    PROBE::set_wire_type(*builder, re(700), WIRE_PERIPHERY);
    PROBE::connect(*builder, re(264), re(268));
    PROBE::connect(*builder, re(268), re(269));
    PROBE::connect(*builder, re(264), re(700));
    PROBE::set_up_elements(*builder);
    EXPECT_TRUE(builder->is_connection_sampled(re(264), re(268)));
    EXPECT_TRUE(builder->is_connection_sampled(re(268), re(269)));
    EXPECT_FALSE(builder->is_connection_physical(re(264), re(700))) << "a periphery end";
    // Family 6 samples 264 to 510 from its own fixed list, so this also shows that such a list is
    // not used here.
    EXPECT_FALSE(builder->is_connection_physical(re(264), re(510))) << "not in the chip matrix";
}

} // namespace
