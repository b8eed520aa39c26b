/*
 * Checks which nodes the dead-node elimination marks as invalid and how many it counts for each
 * type. A node survives if it lies on a path through sampled types from a source to a sink; a wire
 * that is not driven, leads nowhere or merely loops back is dead. Most tests prepare a builder
 * with make_all_core and call the elimination directly, while the report test goes through the
 * whole table build. The random test compares the result with DEAD_NODE_TWIN, which works from a
 * plain copy of the graph.
 */
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

/// A type that has nodes and a wire type but is not sampled.
constexpr int s_loop_back = DEAD_NODE_TWIN::s_loop_back;
// Driving a node of this type does not keep a wire alive.
constexpr int s_unsampled = 999;

// Adds an entry to the builder's own list of periphery types, with nothing but its type filled in.
// The tests that use loop nodes call it after make_all_core and before the elimination, which has
// to find the entry.
void add_loop_back_periphery_type(BUILDER& builder) {
    PROBE::periphery_types(builder).push_back({});
    PROBE::periphery_types(builder).back().re_type = re(s_loop_back);
}

// The dead counts are stored by element index, in step with the element infos. Keying them by type
// number lets a test look up a count without knowing that index.
std::map<int, int> count_by_type(BUILDER& builder) {
    std::map<int, int> counts;
    auto const& infos = PROBE::element_info(builder);
    for (std::size_t index = 0; index < infos.size(); ++index)
        counts[infos[index].m_re_type] = builder.get_num_dead_nodes()[index];
    return counts;
}

TEST(DeadNodes, EachRuleOfTheEliminationOnOneSmallDie) {
    TEMPORARY_FOLDER folder;
    SMALL_DIE die;
    auto const one = [&](int type) { return die.add_nodes(re(type), 1).front(); };
    unsigned const source = one(45);
    unsigned const live = one(264);
    unsigned const looped = one(264);
    unsigned const undriven = one(264);
    unsigned const isolated = one(264);
    unsigned const into_unsampled = one(264);
    unsigned const sink = one(276);
    unsigned const lonely_sink = one(276);
    unsigned const loop = one(s_loop_back);
    unsigned const unsampled = one(s_unsampled);
    auto const edge = [&](unsigned from, unsigned to) { die.build().add_edge(from, to); };
    edge(source, live);
    edge(source, looped);
    edge(source, into_unsampled);
    // Completes the only full path on this die, from source through live to sink. Both ends depend
    // on it: the other wires that source drives are dead, and so is the other wire that drives
    // sink.
    edge(live, sink);
    // The wire is driven by source, but it and the loop node lead only to each other and never
    // reach a sink, so both die.
    edge(looped, loop);
    edge(loop, looped);
    edge(undriven, sink);
    edge(into_unsampled, unsampled);
    auto builder = die.make_builder();
    PROBE::make_all_core(*builder, die.die());
    add_loop_back_periphery_type(*builder);
    PROBE::eliminate_dead_nodes(*builder);

    struct CASE {
        char const* name;
        unsigned gid;
        bool alive;
    };
    CASE const cases[] = {
        {"source with a live fanout", source, true},
        {"wire into a LAB line", live, true},
        {"wire whose only fanout loops back", looped, false},
        {"loop node whose wire died", loop, false},
        {"wire that nothing drives", undriven, false},
        {"wire without fanin and fanout", isolated, false},
        {"wire into an unsampled type", into_unsampled, false},
        {"LAB line that is driven", sink, true},
        {"LAB line that nothing drives", lonely_sink, false},
    };
    for (CASE const& each : cases)
        EXPECT_EQ(builder->is_element_valid_for_sampling(each.gid), each.alive) << each.name;
    // Four dead H4 wires, the isolated one counted once.
    std::map<int, int> const counts = count_by_type(*builder);
    EXPECT_EQ(counts.at(264), 4);
    EXPECT_EQ(counts.at(276), 1);
    EXPECT_EQ(counts.at(s_loop_back), 1);
    EXPECT_EQ(counts.at(45), 0);
}

// The die has no edges, so under the rules of the test above each of its nodes would be dead. On
// this family the same call has to leave the counts at 0 and the entries valid.
TEST(DeadNodes, FamiliesOutsideTheListKeepEveryNode) {
    TEMPORARY_FOLDER folder;
    SMALL_DIE die(DEV_FAMILY_IBIS);
    die.add_nodes(re(45), 1);
    die.add_nodes(re(264), 3);
    die.add_nodes(re(276), 1);
    auto builder = die.make_builder();
    PROBE::make_all_core(*builder, die.die());
    PROBE::eliminate_dead_nodes(*builder);
    for (int const count : builder->get_num_dead_nodes())
        EXPECT_EQ(count, 0);
    for (auto const& entries : PROBE::connection_lookup_table(*builder))
        for (connection_lookup const& entry : entries)
            EXPECT_TRUE(entry.valid);
}

TEST(DeadNodes, TheReportGivesCountsAndTruncatedPercentages) {
    TEMPORARY_FOLDER folder;
    SMALL_DIE die;
    die.add_nodes(re(45), 1);
    // Seven wires, three of them driven by nothing and driving nothing.
    std::vector<unsigned> const wires = die.add_nodes(re(264), 7);
    unsigned const sink = die.add_nodes(re(276), 1).front();
    // The first four wires get both a driver and a load. The other three get neither, which gives
    // 3 dead of 7: 42.86 percent, printed as 42.
    for (int i = 0; i < 4; ++i) {
        die.build().add_edge(die.die()->get_route_info()->get_body()->get_global_id(re(45), 0),
                             wires[static_cast<std::size_t>(i)]);
        die.build().add_edge(wires[static_cast<std::size_t>(i)], sink);
    }
    auto builder = die.make_builder();
    PROBE::make_all_core(*builder, die.die());
    PROBE::build_table(*builder);
    std::ifstream report(builder->get_file_prefix() + "_dead_node_stats.txt");
    // The report is compared as a whole, so an extra line, such as one for a type without nodes,
    // would fail the test as well.
    std::stringstream text;
    text << report.rdbuf();
    EXPECT_EQ(text.str(), "LE_BUFFER = 0/1 (0%)\n"
                          "ELEMENT_264 = 3/7 (42%)\n"
                          "LAB_LINE = 0/1 (0%)\n");
}

/// Random small dies against the rule worked from the graph alone.
TEST(DeadNodesRandom, AnIndependentWalkFindsTheSameDeadNodes) {
    TEMPORARY_FOLDER folder;
    std::mt19937 random(1228);
    int const types[] = {45, 43, 264, 269, 276, s_loop_back, s_unsampled};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        SMALL_DIE die;
        DEAD_NODE_TWIN twin;
        std::vector<unsigned> nodes;
        for (int type : types)
            for (int count = 1 + static_cast<int>(random() % 5); count > 0; --count) {
                unsigned const gid = die.add_nodes(re(type), 1).front();
                twin.type_of[gid] = type;
                // Naming the entry creates an empty list, so that a node without edges is known to
                // the twin too.
                twin.fanouts[gid];
                nodes.push_back(gid);
            }
        for (unsigned from : nodes)
            for (int e = static_cast<int>(random() % 4); e > 0; --e) {
                // Two nodes may drive each other here, unlike in the random test of the lookup
                // table, because the step that stops on such a pair is not run.
                unsigned const to = nodes[random() % nodes.size()];
                std::vector<unsigned>& list = twin.fanouts[from];
                // Self-loops and duplicates are dropped but still use up a try, so a node ends
                // with 0 to 3 fanouts. The die and the twin get the same edges in the two lines
                // below.
                if (to == from || std::find(list.begin(), list.end(), to) != list.end())
                    continue;
                die.build().add_edge(from, to);
                list.push_back(to);
            }
        // A purely redundant edge only duplicates a connection and takes no part.
        unsigned const some = nodes[random() % nodes.size()];
        // The twin is not told of this edge, so the results can differ if the elimination takes it
        // for a real connection.
        die.build().add_edge(some, nodes.front(), true);

        auto builder = die.make_builder();
        PROBE::make_all_core(*builder, die.die());
        add_loop_back_periphery_type(*builder);
        PROBE::eliminate_dead_nodes(*builder);
        // Type 43 is listed both as a source and as a sink, so it can begin one path and end
        // another. The unsampled type is left out, which is how the twin learns that it carries no
        // path.
        twin.sampled = {45, 43, 264, 269, 276, s_loop_back};
        twin.sources = {45, 43};
        twin.sinks = {43, 276};
        std::set<unsigned> const dead = twin.dead();

        std::map<int, int> expected_counts;
        for (unsigned gid : nodes) {
            if (!twin.considered(gid))
                continue;
            bool const is_dead = dead.contains(gid);
            EXPECT_EQ(builder->is_element_valid_for_sampling(gid), !is_dead)
                << gid << " of " << twin.type_of[gid];
            // Adding 0 for a live node still creates the entry, so a type without dead nodes is
            // also compared, against a count of 0.
            expected_counts[twin.type_of[gid]] += is_dead ? 1 : 0;
        }
        std::map<int, int> const counts = count_by_type(*builder);
        for (auto const& [type, count] : expected_counts)
            EXPECT_EQ(counts.at(type), count) << type;
    }
}

} // namespace
