/*
 * Walks the routing trees of a small sample tile and compares what the walker reports, in text
 * form, with lists written out by hand. The fixture joins a tile, a walker and a recording
 * visitor; most of its tests prepare the block, walk from a named top-level port, and then read
 * the visitor's calls, the port map, the unmapped ports or the debug log. Atom ids are known only
 * at run time, so expected lines are formatted with the tile's own ids. The tests after the
 * fixture's need no walk for names, hashing and ordering, and the last one checks the message of
 * each refused use.
 */
#include "db/u2b2/framework/u2b2_blc_walker.h"
#include "tests/db/u2b2/framework/blc_sample_tile.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

/// Writes every call down as one line.
class RECORDING_VISITOR : public U2B2_BLC_VISITOR {
public:
    // Path and name are joined with nothing between them, so the path has to bring its own closing
    // slash: "/alm0/lut/" and "dataa" with index 0 become "/alm0/lut/dataa[0]", and a port at the
    // root has the path "/".
    void visit_edge(U2B2_CONFIG*, std::string const& from_path, std::string const& from_name,
                    unsigned from_index, std::string const& to_path, std::string const& to_name,
                    unsigned to_index) override {
        m_calls.push_back(fmt::format("edge {}{}[{}] -> {}{}[{}]", from_path, from_name, from_index, to_path,
                                      to_name, to_index));
    }
    // The atom arrives as a pointer to the owning pointer, hence the double step to its id, and it
    // must not be null. The type is used directly as an index into the table of port names.
    void visit_edge_into_atom(U2B2_CONFIG*, std::string const& from_path, std::string const& from_name,
                              unsigned from_index, DB_INPUT_PORT_TYPE type, unsigned short index,
                              U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> const* atom) override {
        m_calls.push_back(fmt::format("into {}{}[{}] -> atom {} {}[{}]", from_path, from_name, from_index,
                                      (*atom)->get_id(), DB_INPUT_PORT_TYPE_STRING[type], index));
    }
    // Here the atom is a reference, unlike in the call for the opposite direction. All three kinds
    // of call go into the same vector, so a test also sees how they interleave.
    void visit_edge_from_atom(U2B2_CONFIG*, U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> const& atom,
                              DB_OUTPUT_PORT_TYPE type, unsigned short index, std::string const& to_path,
                              std::string const& to_name, unsigned to_index) override {
        m_calls.push_back(fmt::format("from atom {} {}[{}] -> {}{}[{}]", atom->get_id(),
                                      DB_OUTPUT_PORT_TYPE_STRING[type], index, to_path, to_name, to_index));
    }
    // Kept in call order and never emptied by the visitor itself. A test that walks twice has to
    // take or clear the lines in between, or the second comparison would also see the first walk.
    std::vector<std::string> m_calls;
};

// The word "in" or "out" keeps the two directions apart in the text. An input DATAA with index 0
// of atom 5 reads "5 in DATAA[0]".
std::string text_of(U2B2_ATOM_PORT const& port) {
    return fmt::format("{} {} {}[{}]", port.get_atom_id(), port.has_input_port() ? "in" : "out",
                       port.get_portname(), port.get_index());
}

// Sorting frees the comparison from the set's own order. The order is that of text, where atom 10
// comes before atom 9, so an expected list must go through the same sort instead of being written
// in id order.
std::vector<std::string> sorted_texts(U2B2_ATOM_PORT_SET const& ports) {
    std::vector<std::string> texts;
    for (U2B2_ATOM_PORT const& port : ports)
        texts.push_back(text_of(port));
    std::ranges::sort(texts);
    return texts;
}

// Each entry also carries the top-level name the port was reached from or reaches, as in "5 in
// DATAA[0] = din[0]", so a port filed under the wrong name shows up as a different line.
std::vector<std::string> sorted_texts(U2B2_ATOM_PORT_MAP const& map) {
    std::vector<std::string> texts;
    for (auto const& [port, name] : map)
        texts.push_back(text_of(port) + " = " + name);
    std::ranges::sort(texts);
    return texts;
}

// The key under which the walker keeps this tile's results. A misspelled key would not fail,
// because an unknown name yields an empty map.
std::string const s_tile = "tile_x2_y1";

// GoogleTest builds a new fixture for each test, so walked marks, maps and recorded calls do not
// carry over from one test to the next.
class SampleTile : public testing::Test {
protected:
    // Does not prepare the block, so the caller decides when a new one starts; two calls without a
    // preparation in between belong to the same block. The direction must fit the port: the din
    // ports are asked for as "INPUT", clkin[0] as "BIDIR".
    void walk(char const* direction, char const* port) {
        walker.walk_intrablock_routing_from_toplevel_port(tile.config(), tile.chip(), tile.model(), direction,
                                                          port, &visitor);
    }
    // Must stay ahead of the walker. Members are constructed in this order, and constructing a
    // walker without a current device is fatal, which the tile's existence prevents.
    BLC_SAMPLE_TILE tile;
    U2B2_BLC_WALKER walker;
    RECORDING_VISITOR visitor;
};

// All three walks belong to one block, so what the first has walked limits what the last still
// reports.
TEST_F(SampleTile, WalksEveryTreeOnceAndRecordsWhatEachAtomPortReaches) {
    unsigned const a = tile.m_atom_a;
    unsigned const b = tile.m_atom_b;
    walker.prepare_to_walk_block(tile.config(), tile.chip(), tile.model());
    walk("INPUT", "din[0]");
    // The root stays on the path after the walk, which is why the entry point can still be asked
    // for. With an empty path this call is fatal. A component that is not on the path gives -1, so
    // 0 for din is a real index.
    EXPECT_EQ(walker.get_path_entry_point(), "din[0]");
    EXPECT_EQ(walker.get_path_component_index("din"), 0);
    EXPECT_EQ(walker.get_path_component_index("ain"), -1) << "the path is back at the root";
    walk("INPUT", "din[1]"); // no tree
    walk("BIDIR", "clkin[0]");

    // The order is depth first: from din[0] through atom A to combout[0], on through atom B and
    // back to A, and only then to the two dout ports and the second branch ain[1]. The walk from
    // clkin[0] stops at atom B, since the tree behind q[0] was already walked in this block; the
    // log test starts at clkin[0] in a fresh block and does go on. Nothing begins at din[1].
    std::vector<std::string> const expected_calls = {
        "edge /din[0] -> /alm0/ain[0]",
        "edge /alm0/ain[0] -> /alm0/lut/dataa[0]",
        fmt::format("into /alm0/lut/dataa[0] -> atom {} DATAA[0]", a),
        fmt::format("from atom {} COMBOUT[0] -> /alm0/lut/combout[0]", a),
        "edge /alm0/lut/combout[0] -> /alm0/ff/d[0]",
        fmt::format("into /alm0/ff/d[0] -> atom {} DATAA[0]", b),
        fmt::format("from atom {} REGOUT[0] -> /alm0/ff/q[0]", b),
        "edge /alm0/ff/q[0] -> /alm0/lut/datab[0]",
        fmt::format("into /alm0/lut/datab[0] -> atom {} DATAB[0]",
                    a), // the feedback ends at the followed atom
        "edge /alm0/lut/combout[0] -> /dout[0]",
        "edge /alm0/lut/combout[0] -> /dout[1]",
        "edge /din[0] -> /alm0/ain[1]",
        "edge /clkin[0] -> /alm0/ff/clk[0]",
        fmt::format("into /alm0/ff/clk[0] -> atom {} CLK[0]", b),
    };
    EXPECT_EQ(visitor.m_calls, expected_calls);

    // A port gets a name only if no other atom lies between it and the top-level port. B's DATAA
    // is reached during the walk from din[0], but through atom A, so it is missing here and
    // appears among the unmapped ports instead.
    std::vector<std::string> expected_map = {
        fmt::format("{} in DATAA[0] = din[0]", a),
        fmt::format("{} out COMBOUT[0] = dout[0]", a), // the first of the output's two ports
        fmt::format("{} in CLK[0] = clkin[0]", b),
    };
    // The ids are part of the text, so which line comes first depends on their values and cannot
    // be fixed in the list above.
    std::ranges::sort(expected_map);
    EXPECT_EQ(sorted_texts(*walker.get_top_level_port_map(s_tile)), expected_map);

    // No port stands in both lists: of the seven ports named in this test, three have a top-level
    // name and these four do not.
    std::vector<std::string> expected_unmapped = {
        fmt::format("{} in DATAB[0]", a), fmt::format("{} in DATAC[0]", a),   // reached, or not connected
        fmt::format("{} in DATAA[0]", b), fmt::format("{} out REGOUT[0]", b), // its tree ends at atoms only
    };
    std::ranges::sort(expected_unmapped);
    EXPECT_EQ(sorted_texts(walker.get_unmapped_logical_ports(s_tile)), expected_unmapped);
}

// The two walks are checked separately. The first leaves only the lines of the lookup, the second
// only those of its own steps.
TEST_F(SampleTile, WritesTheLookupAndEachStepToTheDebugLog) {
    // Has to exist before the first walk, since the lookup is logged only while it is being built.
    DEBUG_LOG log(U2B2_CDB_MODULE_TAG);
    walker.prepare_to_walk_block(tile.config(), tile.chip(), tile.model());
    walk("INPUT", "din[1]"); // no tree, but the chip's lookup is built

    // The tile makes its block ports in this order, and routing elements count from 0x50000000.
    std::vector<std::string> const made = {"din[0]",     "din[1]", "clkin[0]", "dout[0]",  "dout[1]",
                                           "ain[0]",     "ain[1]", "dataa[0]", "datab[0]", "datac[0]",
                                           "combout[0]", "d[0]",   "clk[0]",   "q[0]"};
    // The id is the port's position in the list above plus the base, so dataa[0], at position 7,
    // gives 0x50000007. A name that is not in the list would quietly give 0x5000000E, one past the
    // last port.
    auto const gid = [&](std::string const& port) {
        return 0x50000000u + static_cast<unsigned>(std::ranges::find(made, port) - made.begin());
    };
    // The parts of an expected lookup line that cannot be worked out. The tree node and the GID
    // are looked up from the port's name when the line is formatted.
    struct NODE {
        char const* port;
        char direction;
        DEV_ELEMENT_ENUM block;
    };
    // Four trees one after the other, with roots din[0], combout[0], q[0] and clkin[0], each
    // listed parent first and branch by branch. Only 12 of the 14 ports made appear: din[1] and
    // datac[0] belong to no tree.
    NODE const in_slot_order[] = {
        {"din[0]", 'I', DEV_ELEMENT_LAB},          {"ain[0]", 'R', DEV_ELEMENT_ALM},
        {"dataa[0]", 'I', DEV_ELEMENT_LUT_CELL},   {"ain[1]", 'R', DEV_ELEMENT_ALM},
        {"combout[0]", 'O', DEV_ELEMENT_LUT_CELL}, {"d[0]", 'I', DEV_ELEMENT_REGISTER},
        {"dout[0]", 'O', DEV_ELEMENT_LAB},         {"dout[1]", 'O', DEV_ELEMENT_LAB},
        {"q[0]", 'O', DEV_ELEMENT_REGISTER},       {"datab[0]", 'I', DEV_ELEMENT_LUT_CELL},
        {"clkin[0]", 'R', DEV_ELEMENT_LAB},        {"clk[0]", 'I', DEV_ELEMENT_REGISTER},
    };
    std::vector<std::string> expected = {
        "::init_re_gid_to_cdb_re_network_lookup: Computing lookup table from "
        "ZORD RE GIDs to CDB_RE_NETWORK tree nodes"};
    // The block type is cast because the log prints it as a number.
    for (NODE const& node : in_slot_order)
        expected.push_back(fmt::format(" TREE NODE {} => ZORD RE GID {} (port={} direction={} blocktype={})",
                                       tile.node(node.port), gid(node.port), node.port, node.direction,
                                       static_cast<unsigned>(node.block)));
    // The comparison is exact, so it also shows that the walk from din[1] logged no step. Taking
    // the lines empties the log, which keeps them out of the comparison further down.
    EXPECT_EQ(log.take(), expected);

    // No new preparation is needed: the walk from din[1] had no tree, so nothing in this block
    // counts as walked yet.
    walk("BIDIR", "clkin[0]");
    // The log puts a slash of its own between path and port although the path already ends in one,
    // so clk[0] is expected as "/alm0/ff//clk[0]" and clkin[0] as "//clkin[0]".
    auto const step = [&](char const* path, char const* port) {
        return fmt::format("{} ({}/{})", tile.node(port), path, port);
    };
    // The two port map entries expected below. Both begin with a space, which is part of the
    // logged text.
    std::string const b_clk = fmt::format(" Atomport: (atom_id={}, INPUT port=CLK, index=0)", tile.m_atom_b);
    std::string const a_out =
        fmt::format(" Atomport: (atom_id={}, OUTPUT port=COMBOUT, index=0)", tile.m_atom_a);
    // A "Portmap:" block follows only where a top-level port and an atom port meet with no other
    // atom between them, so datab[0] and d[0] have none. A's output is logged for dout[0] and
    // again for dout[1], although the map keeps only the first name. The closing lines name
    // clkin[0] as the start even though the route to the dout ports runs through both atoms.
    std::vector<std::string> const walked = {
        step("/", "clkin[0]"),
        step("/alm0/ff/", "clk[0]"),
        "Atom Edge: clk[0] =CLK[0]=> REGISTER_ATOM",
        "* Atom: REGISTER_ATOM",
        "Portmap:",
        " Portname: clkin[0]",
        b_clk,
        "Atom Edge: REGISTER_ATOM =REGOUT[0]=> q[0]",
        step("/alm0/ff/", "q[0]"),
        step("/alm0/lut/", "datab[0]"),
        "Atom Edge: datab[0] =DATAB[0]=> LOGIC_ATOM",
        "* Atom: LOGIC_ATOM",
        "Atom Edge: LOGIC_ATOM =COMBOUT[0]=> combout[0]",
        step("/alm0/lut/", "combout[0]"),
        step("/alm0/ff/", "d[0]"),
        "Atom Edge: d[0] =DATAA[0]=> REGISTER_ATOM",
        "* Atom: REGISTER_ATOM", // followed already: the walk goes back
        step("/", "dout[0]"),
        "Portmap:",
        " Portname: dout[0]",
        a_out,
        "Finished walk from clkin[0] => dout[0]",
        step("/", "dout[1]"),
        "Portmap:",
        " Portname: dout[1]",
        a_out,
        "Finished walk from clkin[0] => dout[1]",
    };
    EXPECT_EQ(log.take(), walked);
}

// Only one atom can answer for a place, and this test pins down which. The atom that loses is
// neither visited nor mapped.
TEST_F(SampleTile, OfTwoAtomsAtOnePlaceTheLaterIsReached) {
    unsigned const b = tile.m_atom_b;
    // The expected lines rest on B having the higher id, so the test stops here if the tile ever
    // creates its atoms in another order.
    ASSERT_GT(b, tile.m_atom_a);
    // Moved before the block is prepared, so that the whole walk finds both atoms at the same
    // place.
    U2B2_CFG_DB_MANAGER::get_instance()->set_location(b, GEN_COORD{2, 1, 3, 0}); // A's LUT cell

    walker.prepare_to_walk_block(tile.config(), tile.chip(), tile.model());
    walk("INPUT", "din[0]");
    // The walk ends at B and never gets to combout[0] or the dout ports. It then returns to din[0]
    // for the second branch, which shows that a dead end stops only its own branch.
    std::vector<std::string> const expected = {
        "edge /din[0] -> /alm0/ain[0]", "edge /alm0/ain[0] -> /alm0/lut/dataa[0]",
        fmt::format("into /alm0/lut/dataa[0] -> atom {} DATAA[0]", b),
        "edge /din[0] -> /alm0/ain[1]", // a LUT cell has no port for B's output
    };
    EXPECT_EQ(visitor.m_calls, expected);
    // Exactly one entry: DATAA of A, which din[0] reaches in the other tests, must not be here as
    // well.
    EXPECT_EQ(sorted_texts(*walker.get_top_level_port_map(s_tile)),
              std::vector<std::string>{fmt::format("{} in DATAA[0] = din[0]", b)});
}

// Walked marks last for one block, while the port map lasts beyond it. The test walks the same
// root three times, with a new preparation only before the third.
TEST_F(SampleTile, AWalkedBlockIsNotWalkedAgainUntilTheNextBlockAndFirstNamesStay) {
    walker.prepare_to_walk_block(tile.config(), tile.chip(), tile.model());
    walk("INPUT", "din[0]");
    // The exchange hands over the recorded calls and leaves the visitor's list empty, so the check
    // after the second walk sees that walk alone.
    std::vector<std::string> const first_calls = std::exchange(visitor.m_calls, {});
    std::vector<std::string> const first_map = sorted_texts(*walker.get_top_level_port_map(s_tile));
    walk("INPUT", "din[0]");
    EXPECT_TRUE(visitor.m_calls.empty()) << "the root was walked in this block";
    EXPECT_EQ(walker.get_path_component_index("din"), -1) << "a skipped root leaves the path empty";

    walker.prepare_to_walk_block(tile.config(), tile.chip(), tile.model());
    walk("INPUT", "din[0]");
    EXPECT_EQ(visitor.m_calls, first_calls) << "a new block walks again";
    // Walking the same tile again neither adds entries nor renames those already there.
    EXPECT_EQ(sorted_texts(*walker.get_top_level_port_map(s_tile)), first_map);
}

// Starting from a node id needs neither a preparation nor the block model. The step from the atom
// to its output is still reported, but the tree behind combout[0] is not entered, so no edge to
// d[0] or to the dout ports follows.
TEST_F(SampleTile, WalkingFromANodeAloneDoesNotFollowAtomOutputs) {
    DEBUG_LOG log(U2B2_CDB_MODULE_TAG);
    walker.walk_intrablock_routing(tile.config(), tile.chip(), tile.node("din[0]"), &visitor);
    std::vector<std::string> const expected = {
        "edge /din[0] -> /alm0/ain[0]",
        "edge /alm0/ain[0] -> /alm0/lut/dataa[0]",
        fmt::format("into /alm0/lut/dataa[0] -> atom {} DATAA[0]", tile.m_atom_a),
        fmt::format("from atom {} COMBOUT[0] -> /alm0/lut/combout[0]", tile.m_atom_a),
        "edge /din[0] -> /alm0/ain[1]",
    };
    EXPECT_EQ(visitor.m_calls, expected);

    // Both records are emptied so that the second walk is judged by its own calls and lines.
    visitor.m_calls.clear();
    log.take();
    // dout[0] has no edges leading on, so the visitor hears nothing, and only the log shows that
    // the walk took place, with the same port as its start and its end.
    walker.walk_intrablock_routing(tile.config(), tile.chip(), tile.node("dout[0]"), &visitor);
    EXPECT_TRUE(visitor.m_calls.empty());
    std::vector<std::string> const lines = log.take();
    // Asserted because asking an empty vector for its last element is undefined behaviour.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Finished walk from dout[0] => dout[0]");
    EXPECT_TRUE(walker.get_top_level_port_map("dout only")->empty());
}

// Asking for an unknown name is allowed and gives an empty result, never a null map. A reset
// brings the walker back to that state for names it did know.
TEST_F(SampleTile, UnknownNamesGiveOneEmptyMapAndAResetForgetsEverything) {
    U2B2_ATOM_PORT_MAP* const map = walker.get_top_level_port_map("never walked");
    EXPECT_TRUE(map->empty());
    // The same address comes back, so a repeated question does not make a second map for the name.
    EXPECT_EQ(walker.get_top_level_port_map("never walked"), map);
    EXPECT_TRUE(walker.get_unmapped_logical_ports("never walked").empty());

    walker.prepare_to_walk_block(tile.config(), tile.chip(), tile.model());
    walk("INPUT", "din[0]");
    EXPECT_FALSE(walker.get_top_level_port_map(s_tile)->empty());
    std::vector<std::string> const first_calls = std::exchange(visitor.m_calls, {});
    std::vector<std::string> const first_map = sorted_texts(*walker.get_top_level_port_map(s_tile));
    walker.reset();
    EXPECT_TRUE(walker.get_top_level_port_map(s_tile)->empty());
    EXPECT_TRUE(walker.get_unmapped_logical_ports(s_tile).empty());
    // Even the empty name finds no component, since the reset has emptied the path as well.
    EXPECT_EQ(walker.get_path_component_index(""), -1);

    // The chip's lookup is built anew, so the same chip walks as before.
    walker.prepare_to_walk_block(tile.config(), tile.chip(), tile.model());
    walk("INPUT", "din[0]");
    EXPECT_EQ(visitor.m_calls, first_calls);
    EXPECT_EQ(sorted_texts(*walker.get_top_level_port_map(s_tile)), first_map);
}

// The return value tells whether the name ends in a bracketed index. Both results are written
// either way: without brackets the base is the whole name and the index is 0.
TEST(BlcWalkerNames, SplitsIndexedNames) {
    struct CASE {
        char const* name;
        bool has_index;
        char const* base;
        int index;
    };
    CASE const cases[] = {{"abc", false, "abc", 0}, {"data[12]", true, "data", 12}, {"d[0]", true, "d", 0}};
    for (CASE const& each : cases) {
        // Neither starting value is a valid result of any case, so a result that was left
        // unwritten would be noticed.
        std::string base = "untouched";
        int index = -5;
        EXPECT_EQ(U2B2_BLC_WALKER::parse_indexed_name(each.name, &base, &index), each.has_index) << each.name;
        EXPECT_EQ(base, each.base) << each.name;
        EXPECT_EQ(index, each.index) << each.name;
        // Both results are optional; a caller may ask only whether there is an index.
        EXPECT_EQ(U2B2_BLC_WALKER::parse_indexed_name(each.name, nullptr, nullptr), each.has_index)
            << each.name;
    }
}

// The name may stand at the end of a component, whatever comes before it, and may be followed by
// an underscore and a single number. The prefix is the path up to that component.
TEST(BlcWalkerNames, FindsANameInAComponentOfAPath) {
    struct CASE {
        char const* path;
        char const* name;
        bool found;
        unsigned index;
        char const* prefix;
    };
    // In "/a/b_name_3/c" the component "b_name_3" matches, the number behind it gives index 3, and
    // "/a/" comes before it. With no number, or only a bare underscore, the index is 0. Two
    // numbers or a letter after the underscore are no match.
    CASE const cases[] = {
        {"/a/b_name_3/c", "name", true, 3, "/a/"},
        {"/a/xname/c", "name", true, 0, "/a/"},
        {"/a/name_2_3", "name", false, 99, "-"},
        {"/a/name_x", "name", false, 99, "-"},
        {"/a/name_/c", "name", true, 0, "/a/"},
        {"/abc_name", "name", true, 0, "/"},
        {"/a", "", true, 0, ""}, // the empty first component
    };
    for (CASE const& each : cases) {
        // The cases that are not found expect exactly these values back, which proves that a miss
        // leaves both results untouched.
        unsigned index = 99;
        std::string prefix = "-";
        EXPECT_EQ(U2B2_BLC_WALKER::contained_in(each.path, each.name, &index, &prefix), each.found)
            << each.path;
        EXPECT_EQ(index, each.index) << each.path;
        EXPECT_EQ(prefix, each.prefix) << each.path;
    }
}

TEST(BlcWalkerAtomPorts, HashByTheMinimalStandardStepAndOrderInputsFirst) {
    // With atom, type and index all adding nothing, a single 16807 remains. It belongs to input
    // ports: the output port in the last case has no such term.
    EXPECT_EQ(U2B2_ATOM_PORT_OPS::hash(U2B2_ATOM_PORT(0, DB_IPORT_INVALID, 0)), 16807u);
    // 16807 * 7 + 16807 * 1 + 16807 * 12 + 16807 * 2, none past 127773
    EXPECT_EQ(U2B2_ATOM_PORT_OPS::hash(U2B2_ATOM_PORT(7, DB_IPORT_DATAA, 2)), 16807u * 22);
    // 200000 = 127773 + 72227: 16807 * 72227 - 2836 = 1213916353, which is 16807 * 200000 mod (2^31 - 1)
    EXPECT_EQ(U2B2_ATOM_PORT_OPS::hash(U2B2_ATOM_PORT(200000, DB_OPORT_INVALID, 0)), 1213916353u);

    // Same atom, and the input has the higher index, yet it must come first. So the direction is
    // compared before the index.
    U2B2_ATOM_PORT const in(3, DB_IPORT_CLK, 1);
    U2B2_ATOM_PORT const out(3, DB_OPORT_COMBOUT, 0);
    EXPECT_TRUE(U2B2_ATOM_PORT_OPS::less(in, out));
    EXPECT_FALSE(U2B2_ATOM_PORT_OPS::less(out, in));
    // A port is not less than itself, as ordered standard containers require of their comparison.
    EXPECT_FALSE(U2B2_ATOM_PORT_OPS::less(in, in));
    EXPECT_EQ(in.get_portname(), "CLK");
    EXPECT_EQ(out.get_output_port_type(), DB_OPORT_COMBOUT);
    // The conversion keeps the atom id and puts the type's name in the OTERM namespace, which
    // keeps it apart from an input type of the same name.
    U2B2_LOGICAL_PORT const logical = out;
    EXPECT_EQ(logical.m_port_id.get_full_name(), "OTERM::COMBOUT");
    EXPECT_EQ(logical.m_atom_id, 3u);
}

// Each case breaks one precondition and names the message it must end with, so that a failure for
// some other reason does not pass.
TEST(BlcWalkerDeath, RefusesBrokenNamesAndMissingState) {
    struct CASE {
        char const* what;
        std::function<void()> run;
        char const* message;
    };
    std::vector<CASE> const cases = {
        {"an empty index", [] { U2B2_BLC_WALKER::parse_indexed_name("data[]", nullptr, nullptr); },
         "endptr != index_as_string"},
        {"a bad index", [] { U2B2_BLC_WALKER::parse_indexed_name("data[3x]", nullptr, nullptr); },
         "*endptr == ']'"},
        {"an open bracket", [] { U2B2_BLC_WALKER::parse_indexed_name("data[3", nullptr, nullptr); },
         "end_index != STL_STRING::npos"},
        {"an output port's input type",
         [] { static_cast<void>(U2B2_ATOM_PORT(1, DB_OPORT_COMBOUT, 0).get_input_port_type()); },
         "has_input_port()"},
        {"no current device", [] { U2B2_BLC_WALKER(); }, "m_place_info"},
        {"an empty path",
         [] {
             // The tile provides the current device. Without it the walker's constructor would
             // fail first and the empty path would never be tested.
             BLC_SAMPLE_TILE tile;
             static_cast<void>(U2B2_BLC_WALKER().get_path_entry_point());
         },
         "m_current_path.size() != 0"},
        {"a configuration outside the block model",
         [] {
             BLC_SAMPLE_TILE tile;
             RECORDING_VISITOR visitor;
             BCM_HPATH elsewhere;
             // The path object is a fresh one that belongs to no instance of the tile's model,
             // while everything else about the configuration stays valid.
             tile.config()->m_instance_path = &elsewhere;
             U2B2_BLC_WALKER().walk_intrablock_routing_from_toplevel_port(
                 tile.config(), tile.chip(), tile.model(), "INPUT", "din[0]", &visitor);
         },
         "The configuration's instance path is no block instance of the device"},
        {"a configuration without a bridge",
         [] {
             BLC_SAMPLE_TILE tile;
             RECORDING_VISITOR visitor;
             // Only the bridge is removed. The instance path still fits, so the walk passes the
             // check tested in the case before.
             tile.config()->set_netlist_bridge(nullptr);
             U2B2_BLC_WALKER().walk_intrablock_routing_from_toplevel_port(
                 tile.config(), tile.chip(), tile.model(), "INPUT", "din[0]", &visitor);
         },
         "A walked configuration needs a netlist bridge"},
        {"a chip without a network",
         [] {
             BLC_SAMPLE_TILE tile;
             // An entry with nothing filled in. The tile's own chip is left alone, and
             // configuration and model are still taken from the tile.
             CDB_CHIP_DB_ENTRY bare;
             RECORDING_VISITOR visitor;
             U2B2_BLC_WALKER().walk_intrablock_routing_from_toplevel_port(tile.config(), &bare, tile.model(),
                                                                          "INPUT", "din[0]", &visitor);
         },
         "nw"},
        {"a walk from a node of a chip without a network",
         [] {
             BLC_SAMPLE_TILE tile;
             CDB_CHIP_DB_ENTRY bare;
             RECORDING_VISITOR visitor;
             // The node id does not matter here, because the missing network ends the walk first.
             U2B2_BLC_WALKER().walk_intrablock_routing(tile.config(), &bare, 0, &visitor);
         },
         "nw"},
    };
    // The colon before and the line break after the message pin it at both ends, so a short one
    // such as "nw" cannot match inside a longer text.
    for (CASE const& each : cases)
        EXPECT_FATAL(each.run(), std::string(": ") + each.message + "\n") << each.what;
}

} // namespace
