/*
 * Checks the in-block routing graph of a logic tile against the block model of a sample device,
 * then routes signals through it. Graph nodes are translated to block ports, either on the tile or
 * on an instance below it, and looked up in the model. Several tests share one constant graph from
 * lab_graph(), while routing lives in blocks made afresh over it, so nothing routed carries over
 * to another case. The backward walk in top_level_sources keeps no record of visited nodes and
 * relies on the graph having no cycle, which a test of its own checks. The last test uses
 * process-wide state: the current device and the graph registry.
 */
#include "ddb/dev/model/dev_device.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/cdb_ibr_manager.h"
#include "host/design/dbcm_device.h"
#include "host/design/dmgr_utility.h"
#include "host/design/vsym_hpath.h"
#include "sample/devices/korbanel_lab_graph.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The graph is built on the first call and kept until the process ends, so plain pointers to it
// stay valid in the blocks made over it. It is shared between tests and must stay unchanged.
std::unique_ptr<CDB_IBR_GRAPH> const& lab_graph() {
    static std::unique_ptr<CDB_IBR_GRAPH> const graph(korbanel_build_lab_graph());
    return graph;
}

/// The instance that owns a graph node's block port: the tile's own, or the one its path names below it.
BCM_HPATH const* owner_of(BCM_HPATH const* tile, std::string const& path) {
    // An empty path yields no name, so the tile itself comes back. For "xsecmux/xatsc" the loop
    // steps down twice. A name without an element makes `at` null, which ends the loop before the
    // next step could use it.
    BCM_HPATH const* at = tile;
    std::stringstream names(path);
    for (std::string name; at && std::getline(names, name, '/');)
        at = at->get_element(BCM_SYMBOL(name));
    return at;
}

TEST(KorbanelLabGraph, EveryBlockPortThatANodeNamesExistsOnLabAndMlabTiles) {
    // The sample owns the block model that `model` refers to, so it has to live as long as the
    // test body.
    KORBANEL_SAMPLE_DEVICE const sample = korbanel_build_sample_device({});
    DBCM_DEVICE const& model = *sample.m_block_model;
    CDB_IBR_GRAPH const& graph = *lab_graph();
    // Both tile kinds are checked against the same graph: in the default sample, column 1 holds a
    // LAB and column 3 an MLAB.
    for (auto const& [x, kind] : {std::pair(1, "LAB"), std::pair(3, "MLAB")}) {
        SCOPED_TRACE(kind);
        BCM_HPATH const* const tile = model.get_instance(x, 1, 0)->get_path();
        std::vector<VGL::UID32> top_level_ids;
        unsigned leaf_ports = 0;
        for (unsigned id = 0; id < CDB_IBR_GRAPH_READER::port_count(graph); ++id) {
            CDB_IBR_SYMBOL const name = graph.get_port(id).get_name();
            CDB_IBR_BCM_PORT const port = graph.ibr_node_to_bcm_port(name);
            // A node inside the routing has no block port to look up. Such nodes are skipped and
            // enter neither of the two counts below.
            if (port.m_port == BCM_SYMBOL("UNDEFINED"))
                continue;
            // The port's owner must be found first, because a port id belongs to an instance path
            // together with a port name. The same port name on two flip-flops gives two ids.
            BCM_HPATH const* const owner = port.m_top_level ? tile : owner_of(tile, port.m_path);
            ASSERT_NE(owner, nullptr) << name.cname() << " names " << port.m_path;
            VGL::UID32 const port_id = model.get_port_id(owner, port.m_port);
            ASSERT_NE(port_id, DBCM_NO_PORT) << name.cname() << " names " << port.m_port.cname();
            if (port.m_top_level)
                top_level_ids.push_back(port_id);
            else
                ++leaf_ports;
        }
        // Sorting brings equal ids next to each other, which adjacent_find needs, since it
        // compares neighbours and nothing else.
        std::ranges::sort(top_level_ids);
        EXPECT_EQ(std::ranges::adjacent_find(top_level_ids), top_level_ids.end())
            << "two nodes share one tile port, so two nets would map to one wire";
        // 80 LEIMs, 40 ALM outputs, 4 clock lines, 6 local control inputs and the two chains' four ends.
        EXPECT_EQ(top_level_ids.size(), 134U);
        // 12 pins on each of 20 LUTs, 8 on each of 40 flip-flops.
        EXPECT_EQ(leaf_ports, 560U);
    }
}

TEST(KorbanelLabGraph, LabAndMlabTilesHoldTheirControlBlockParts) {
    KORBANEL_SAMPLE_DEVICE const sample = korbanel_build_sample_device({});
    DBCM_DEVICE const& model = *sample.m_block_model;
    for (int const x : {1, 3}) {
        DBCM_INTENT_INSTANCE const* const tile = model.get_instance(x, 1, 0);
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->get_type() == BCM_SYMBOL("la_lab") || tile->get_type() == BCM_SYMBOL("la_mlab"))
            << "the parts leave the tile its place";
        for (char const* path :
             {"xsecmux/xatsc", "xsecmux/xclear_pkreg", "xsecmux/xbbias_inv", "xsecmux/xlabclk/xleim",
              "xsecmux/xlabclk/xbuffers", "xsecmux/xlabclk/xclkgen0", "xsecmux/xlabclk/xclkgen1",
              "xsecmux/xlabclk/xclkgen2", "xsecmux/xlabclk/xtdf"}) {
            // The path and the instance are checked apart: a path element may be found while the
            // model has no instance for it, and both are needed here.
            BCM_HPATH const* const part = owner_of(tile->get_path(), path);
            ASSERT_NE(part, nullptr) << path;
            EXPECT_NE(model.get_intent_instance(part), nullptr) << path;
        }
    }
}

// A depth-first search from each port not yet seen, with its own stack in place of recursion, so a
// long chain through the tile cannot exhaust the call stack.
TEST(KorbanelLabGraph, HasNoCycleForTheWalksToFollow) {
    CDB_IBR_GRAPH const& graph = *lab_graph();
    // NEW ports are unseen, OPEN ones lie on the path now being followed, and DONE ones have had
    // their whole fan-out explored.
    enum { NEW, OPEN, DONE };
    std::vector<int> state(CDB_IBR_GRAPH_READER::port_count(graph), NEW);
    std::vector<std::pair<unsigned, unsigned>> stack;
    for (unsigned root = 0; root < CDB_IBR_GRAPH_READER::port_count(graph); ++root) {
        if (state[root] != NEW)
            continue;
        stack.push_back({root, 0});
        state[root] = OPEN;
        while (!stack.empty()) {
            // `next` is a reference into the stack, so advancing it below records which edge to
            // resume with. The push at the end of the loop may move the elements, so neither
            // reference may be used after it.
            auto& [port, next] = stack.back();
            auto const out = CDB_IBR_GRAPH_READER::fanout_edges(graph, port);
            if (next == out.size()) {
                state[port] = DONE;
                stack.pop_back();
                continue;
            }
            unsigned const to = CDB_IBR_GRAPH_READER::edge(graph, out[next++]).m_to;
            // An edge to an OPEN port leads back onto the current path and closes a cycle. An edge
            // to a DONE port is just a second way to the same place and is allowed.
            ASSERT_NE(state[to], OPEN) << "cycle through " << graph.get_port(to).get_name().cname();
            if (state[to] == NEW) {
                state[to] = OPEN;
                stack.push_back({to, 0});
            }
        }
    }
}

/// Routes the paths in a fresh block and returns the names of the tile ports that a walk backwards from
/// `sink` over routed edges and fixed wires reaches.
std::vector<std::string> top_level_sources(std::vector<std::vector<char const*>> const& paths,
                                           char const* sink) {
    // A new block has its fixed wires routed but no switchable edge, so what one case routes
    // cannot feed the walk of another.
    std::unique_ptr<CDB_IBR_BLOCK> const block_owner =
        CDB_IBR_GRAPH_BUILDER::new_block(lab_graph().get(), GEN_COORD(1, 1, 0, 0));
    CDB_IBR_BLOCK& block = *block_owner;
    for (auto const& path : paths) {
        CDB_IBR_SYMBOL_LIST list;
        for (char const* name : path)
            list.emplace_back(name);
        block.set_routed(list);
    }
    std::vector<std::string> found;
    // The last port pushed is visited first, so the result's order follows the fan-in order
    // reversed. Callers compare whole vectors and therefore depend on this order. A port reached
    // along two branches would be listed twice.
    std::vector<unsigned> pending{lab_graph()->get_port_id(CDB_IBR_SYMBOL(sink))};
    while (!pending.empty()) {
        unsigned const port = pending.back();
        pending.pop_back();
        CDB_IBR_BCM_PORT const bcm = lab_graph()->ibr_node_to_bcm_port(block.get_port_name(port));
        // A tile port ends its branch: the name is recorded and its own fan-in is not followed.
        if (bcm.m_top_level) {
            found.emplace_back(bcm.m_port.cname());
            continue;
        }
        for (auto it = block.begin_fanin(port); it != block.end_fanin(port); ++it)
            pending.push_back(*it);
    }
    return found;
}

// Each case routes its paths, then asks which tile ports drive the sink. One path ends on the name
// that the next begins with, such as lab_clk0_clk, which joins the shared control line to the
// ALM's own selector.
TEST(KorbanelLabGraph, ControlPathsReachTheRegistersOfTheirHalf) {
    struct CASE {
        char const* name;
        std::vector<std::vector<char const*>> paths;
        char const* sink;
        std::vector<std::string> sources;
    };
    // In the first case the walk starts at ale7_ff3_clk, which no path names: a fixed wire joins
    // it to ale7_clksel_top. From there it goes back over ale7_clkin_0, lab_clk0_clk,
    // dft_out0~inv, dft_out0 and labclka_int to lsima, whose tile port is lsim[0]. An empty source
    // list means that the walk must die out before any tile port.
    CASE const cases[] = {
        {"inverted local clock on output 0, register 3 of ALM 7",
         {{"lsima", "labclka_int", "dft_out0", "dft_out0~inv", "lab_clk0_clk"},
          {"lab_clk0_clk", "ale7_clkin_0", "ale7_clksel_top"}},
         "ale7_ff3_clk",
         {"lsim[0]"}},
        {"global clock on output 2 through node A, register 1",
         {{"labclkb", "labclkb_int", "A", "lab_clk2_clk"},
          {"lab_clk2_clk", "ale0_clkin_2", "ale0_clksel_bot"}},
         "ale0_ff1_clk",
         {"labclk[1]"}},
        {"a clock routed to the top selector does not reach register 1",
         {{"labclka", "labclka_int", "dft_out1", "lab_clk1_clk"},
          {"lab_clk1_clk", "ale2_clkin_1", "ale2_clksel_top"}},
         "ale2_ff1_clk",
         {}},
        {"inverted enable of output 0",
         {{"lsimc", "lsimc~inv", "lsimc~pinv", "lab_clk0_ce"},
          {"lab_clk0_ce", "ale4_cein_0", "ale4_cesel_top"}},
         "ale4_ff0_ce",
         {"lsim[2]"}},
        {"inverted local clear of output 1",
         {{"lsimf", "dft_out3", "dft_out3~inv", "dft_out3~pinv", "lab_nclr1"},
          {"lab_nclr1", "ale9_clrin_1", "ale9_clrsel_bot"}},
         "ale9_ff2_clr",
         {"lsim[5]"}},
        {"global clear of output 0",
         {{"labclkc", "dft_out2", "dft_out2~pinv", "lab_nclr0"},
          {"lab_nclr0", "ale1_clrin_0", "ale1_clrsel_top"}},
         "ale1_ff0_clr",
         {"labclk[2]"}},
        {"synchronous clear",
         {{"lsimf", "lsimf~pinv", "lab_nsynclr", "lab_synclr"},
          {"lab_synclr", "ale3_sclear", "ale3_ff2_sclear"}},
         "ale3_ff2_sclear",
         {"lsim[5]"}},
        {"inverted load with a clear: the load input reaches both lines",
         {{"lsimd", "lsimd~inv", "lsimd~pinv", "lab_sload", "lab_sldorclr"},
          {"lsimf", "lsimf~pinv", "lab_nsynclr", "lab_sldorclr"},
          {"lab_sldorclr", "ale5_sload", "ale5_ff0_sload"}},
         "ale5_ff0_sload",
         {"lsim[5]", "lsim[3]"}},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(top_level_sources(c.paths, c.sink), c.sources);
    }
}

// Nothing is routed in this block, so an edge that already counts as routed is a fixed wire. The
// pairs cover both chains' entry, a step between ALMs and the exit, and for the carry chain also
// the step inside an ALM.
TEST(KorbanelLabGraph, ChainsRunThroughTheAlmsInOrder) {
    std::unique_ptr<CDB_IBR_BLOCK> const block_owner =
        CDB_IBR_GRAPH_BUILDER::new_block(lab_graph().get(), GEN_COORD(1, 1, 0, 0));
    CDB_IBR_BLOCK const& block = *block_owner;
    struct CASE {
        char const* from;
        char const* to;
    };
    CASE const cases[] = {
        {"lab_cin", "ale0_lut0_cin"},         {"ale0_lut0_cout", "ale0_lut1_cin"},
        {"ale0_lut1_cout", "ale1_lut0_cin"},  {"ale9_lut1_cout", "lab_cout"},
        {"lab_atscin", "ale0_lut0_atscin"},   {"ale4_lut1_atscout", "ale5_lut0_atscin"},
        {"ale9_lut1_atscout", "lab_atscout"}, {"ale6_cesel_bot", "ale6_ff2_ce"},
    };
    for (CASE const& c : cases)
        EXPECT_TRUE(block.is_routed(CDB_IBR_SYMBOL(c.from), CDB_IBR_SYMBOL(c.to)))
            << c.from << " -> " << c.to;
    EXPECT_FALSE(block.is_routed(CDB_IBR_SYMBOL("ale0_leima"), CDB_IBR_SYMBOL("ale0_lut0_a")))
        << "a switchable edge starts unrouted";
}

// Every graph port that a memory MLAB's slices may be bound to is a block port of the tile itself, and no
// two of them share one, or two bits would silently leave on the same pin. The names are the memory's
// whole vocabulary: per ALE its two data inputs, two data outputs and five read-address LEIMs; the shared
// write-address and byte-enable LEIMs; the control lines. The name "INVALID", which a global enable takes,
// is no port of the graph at all, so binding it keeps nothing.
TEST(KorbanelLabGraph, TheMemoryMlabsBindableNamesAreDistinctTilePorts) {
    // This is a graph of its own, not the shared one from lab_graph(), and it is freed when the
    // test ends.
    std::unique_ptr<CDB_IBR_GRAPH> const graph(korbanel_build_mlab_graph());
    std::vector<std::string> names;
    for (int ale = 0; ale < 10; ++ale)
        for (char const* port :
             {"leime0", "leime1", "out0", "out3", "leima", "leimb", "leimdc0", "leimdc1", "leimf0"})
            names.push_back("ale" + std::to_string(ale) + "_" + port);
    // Seven ALEs add a leimf1 name; 0, 5 and 8 do not. With 10 * 9 names before and 8 control
    // lines after, 105 names have to give 105 different tile ports.
    for (int ale : {1, 2, 3, 4, 6, 7, 9})
        names.push_back("ale" + std::to_string(ale) + "_leimf1");
    for (char const* line : {"lsima", "lsimb", "lsimc", "lsimd", "lsime", "labclka", "labclkb", "labclkc"})
        names.emplace_back(line);
    std::set<std::string> block_ports;
    for (std::string const& name : names) {
        SCOPED_TRACE(name);
        CDB_IBR_BCM_PORT const port = graph->ibr_node_to_bcm_port(CDB_IBR_SYMBOL(name));
        EXPECT_TRUE(port.m_top_level);
        EXPECT_TRUE(port.m_path.empty());
        EXPECT_TRUE(block_ports.insert(port.m_port.cname()).second) << "shared with another name";
    }
    EXPECT_EQ(CDB_IBR_GRAPH_READER::find_port(*graph, CDB_IBR_SYMBOL("INVALID")), CDB_IBR_GRAPH_READER::NONE)
        << "the binder's \"INVALID\" cells name no port";
    EXPECT_EQ(CDB_IBR_GRAPH_READER::block_type(*graph), CDB_IBR_SYMBOL("la_mlab"));
}

// Registration fills a process-wide table that managers search by family and block type. The
// current device has to exist first, as it tells the manager what stands at a site.
TEST(KorbanelLabGraph, ServesLabAndMlabSitesOnceRegistered) {
    korbanel_install_sample_sources({});
    ASSERT_TRUE(DMGR_UTILITY::create_device(DEV_PART_ENUM(1)));
    CDB_IBR_GRAPH const* const graph = korbanel_register_lab_graph();
    EXPECT_EQ(korbanel_register_lab_graph(), graph) << "registering again keeps the first";
    CDB_IBR_MANAGER manager;
    for (int x : {1, 3}) {
        // The type asked for is "la_lab" at both columns, although column 3 holds an MLAB: one
        // registered graph serves both kinds of site.
        CDB_IBR_BLOCK* const block =
            manager.get_block_at(GEN_COORD(x, 1, 0, 0), CDB_IBR_SYMBOL("la_lab"), DEV_FAMILY_KORBANEL);
        ASSERT_NE(block, nullptr) << x;
        EXPECT_EQ(block->graph(), graph);
    }
    std::unique_ptr<CDB_IBR_BLOCK> const block_owner =
        CDB_IBR_GRAPH_BUILDER::new_block(graph, GEN_COORD(1, 1, 0, 0));
    CDB_IBR_BLOCK& block = *block_owner;
    // The two calls treat an unknown name differently: set_routed ignores it, while route_fanout
    // ends the process with a message naming the port and the block type.
    block.set_routed(CDB_IBR_SYMBOL("ale0_lutX_a"), CDB_IBR_SYMBOL("ale0_lut0_combout"), true);
    EXPECT_FALSE(block.is_routed(CDB_IBR_SYMBOL("ale0_lutX_a"), CDB_IBR_SYMBOL("ale0_lut0_combout")))
        << "a name that the graph lacks marks nothing";
    EXPECT_FATAL(block.route_fanout(CDB_IBR_SYMBOL("ale0_lutX_a"), CDB_IBR_SYMBOL("ale0_lut0_combout")),
                 "Unknown in-block routing port ale0_lutX_a of la_lab");
    // The current device is shared by the whole process, so it is cleared here for the tests that
    // follow.
    DMGR_UTILITY::set_current_device(nullptr);
}

} // namespace
