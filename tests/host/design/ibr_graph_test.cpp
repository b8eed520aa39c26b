/*
 * Builds a small in-block routing graph and checks how blocks mark, walk and bind its ports. Each
 * test builds a graph of its own with five named ports, two switchable edges and one fixed wire.
 * Blocks made on the graph keep their own routed marks and their own bindings to atom ports, while
 * names and edges come from the shared graph. Two helpers turn a block's fanin and fanout walks
 * into lists of names, so that order and duplicates show in the comparisons. The last test covers
 * the misuses that end in a fatal message instead of being ignored.
 */
#include "host/design/cdb_ibr_graph_builder.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

CDB_IBR_SYMBOL sym(char const* name) {
    return CDB_IBR_SYMBOL(name);
}

/// Two inputs that a multiplexer may pass to a LUT pin, a fixed wire from a clock select to a flip-flop,
/// and a pin without a block port.
struct SMALL_GRAPH {
    // The owner has to stand before the reference below, because members are initialized in the
    // order of their declaration and the reference is bound by dereferencing the owner.
    std::unique_ptr<CDB_IBR_GRAPH> graph_owner = CDB_IBR_GRAPH_BUILDER::new_graph(sym("test_block"));
    CDB_IBR_GRAPH& graph = *graph_owner;
    SMALL_GRAPH() {
        CDB_IBR_GRAPH_BUILDER builder(graph);
        // Being added first gives leim0 the id 0, which later tests write as a literal in their
        // expected id lists. A port added ahead of it would break those expectations.
        builder.add_port(sym("leim0"), BCM_SYMBOL("leim[0]"), "", true);
        builder.add_port(sym("leim1"), BCM_SYMBOL("leim[1]"), "", true);
        builder.add_port(sym("ale0_lut0_dataa"), BCM_SYMBOL("dataa"), "alm0/lut0", false, true);
        // With just a name given, the port exists in the graph but has no block model port.
        // Looking that up gives UNDEFINED, not a fatal message.
        builder.add_port(sym("clksel0"));
        builder.add_port(sym("ale0_ff0_clk"), BCM_SYMBOL("clk"), "alm0/ff0");
        // A switchable edge shows up in a block's walks once that block has marked it, whereas the
        // fixed wire below counts as routed from the start.
        builder.add_edge(sym("leim0"), sym("ale0_lut0_dataa"), CDB_IBR_GRAPH_BUILDER::SWITCHABLE);
        builder.add_edge(sym("leim1"), sym("ale0_lut0_dataa"), CDB_IBR_GRAPH_BUILDER::SWITCHABLE);
        builder.add_edge(sym("clksel0"), sym("ale0_ff0_clk"), CDB_IBR_GRAPH_BUILDER::FIXED);
    }
};

std::vector<std::string> fanin_names(CDB_IBR_BLOCK const& block, char const* port) {
    std::vector<std::string> names;
    // The walks take ids, so the name is looked up first. An unknown name is fatal here, which
    // keeps a mistyped port from passing as an empty list.
    unsigned const id = block.graph()->get_port_id(sym(port));
    for (auto it = block.begin_fanin(id); it != block.end_fanin(id); ++it)
        names.push_back(block.get_port_name(*it).cname());
    return names;
}

// Mirrors the helper above in the other direction: it lists the sinks that the port currently
// drives.
std::vector<std::string> fanout_names(CDB_IBR_BLOCK const& block, char const* port) {
    std::vector<std::string> names;
    unsigned const id = block.graph()->get_port_id(sym(port));
    for (auto it = block.begin_fanout(id); it != block.end_fanout(id); ++it)
        names.push_back(block.get_port_name(*it).cname());
    return names;
}

TEST(IbrGraph, PortsAndTheirBlockModelPorts) {
    SMALL_GRAPH g;
    EXPECT_EQ(CDB_IBR_GRAPH_READER::port_count(g.graph), 5U);
    unsigned const id = g.graph.get_port_id(sym("ale0_lut0_dataa"));
    EXPECT_EQ(g.graph.get_port(id).get_name(), sym("ale0_lut0_dataa"));
    // The fifth argument of the pin's add_port call is true and reads back here, while its fourth
    // argument, false, reads back as m_top_level below.
    EXPECT_TRUE(g.graph.get_port(id).is_using_top_level_port_as_timing_port());
    CDB_IBR_BCM_PORT const pin = g.graph.ibr_node_to_bcm_port(sym("ale0_lut0_dataa"));
    EXPECT_EQ(pin.m_port, BCM_SYMBOL("dataa"));
    EXPECT_EQ(pin.m_path, "alm0/lut0");
    EXPECT_FALSE(pin.m_top_level);
    CDB_IBR_BCM_PORT const none = g.graph.ibr_node_to_bcm_port(sym("clksel0"));
    EXPECT_EQ(none.m_port, BCM_SYMBOL("UNDEFINED"));
}

TEST(IbrBlock, WalksListFixedWiresAndRoutedEdgesInMarkingOrder) {
    SMALL_GRAPH g;
    std::unique_ptr<CDB_IBR_BLOCK> const block_owner =
        CDB_IBR_GRAPH_BUILDER::new_block(&g.graph, GEN_COORD(3, 4, 0, 0));
    CDB_IBR_BLOCK& block = *block_owner;
    EXPECT_EQ(fanin_names(block, "ale0_lut0_dataa"), std::vector<std::string>{}) << "nothing is routed yet";
    EXPECT_EQ(fanin_names(block, "ale0_ff0_clk"), std::vector<std::string>{"clksel0"});

    // The marks are set in the order leim1, leim0, the reverse of the order in which the graph got
    // the edges, so the expected list shows that a walk follows the marking.
    block.set_routed(sym("leim1"), sym("ale0_lut0_dataa"), true);
    block.route_fanout(sym("leim0"), sym("ale0_lut0_dataa"));
    // Marking an edge that is already marked must neither list it twice nor move it to the end:
    // the result stays leim1, leim0.
    block.set_routed(sym("leim1"), sym("ale0_lut0_dataa"), true);
    EXPECT_EQ(fanin_names(block, "ale0_lut0_dataa"), (std::vector<std::string>{"leim1", "leim0"}));
    EXPECT_TRUE(block.is_routed(sym("leim0"), sym("ale0_lut0_dataa")));
    EXPECT_TRUE(block.is_routed(sym("clksel0"), sym("ale0_ff0_clk")));
    // Both ports exist but nothing joins them. The query answers false for such a pair, where
    // route_fanout treats it as fatal.
    EXPECT_FALSE(block.is_routed(sym("leim0"), sym("ale0_ff0_clk"))) << "no such edge";

    unsigned const leim0 = g.graph.get_port_id(sym("leim0"));
    // The iterators yield port ids and can fill a vector directly. A single entry shows that the
    // mark made from the source side and the one read from the sink side are the same.
    std::vector<unsigned> fanout(block.begin_fanout(leim0), block.end_fanout(leim0));
    EXPECT_EQ(fanout, std::vector<unsigned>{g.graph.get_port_id(sym("ale0_lut0_dataa"))});

    // This takes out the head of the list leim1, leim0, and the remaining edge must still be
    // reachable.
    block.set_routed(sym("leim1"), sym("ale0_lut0_dataa"), false);
    EXPECT_EQ(fanin_names(block, "ale0_lut0_dataa"), std::vector<std::string>{"leim0"});
    unsigned const leim1 = g.graph.get_port_id(sym("leim1"));
    // Equal begin and end mean an empty walk. The test is phrased with the same != that the loops
    // in the helpers rely on.
    EXPECT_FALSE(block.begin_fanout(leim1) != block.end_fanout(leim1))
        << "an unrouted edge leaves both walks";

    // A second block of the same graph has marks of its own.
    std::unique_ptr<CDB_IBR_BLOCK> const other_owner =
        CDB_IBR_GRAPH_BUILDER::new_block(&g.graph, GEN_COORD(5, 4, 0, 0));
    CDB_IBR_BLOCK& other = *other_owner;
    // The first block still has this very edge marked, so a mark stored in the shared graph would
    // show up here.
    EXPECT_FALSE(other.is_routed(sym("leim0"), sym("ale0_lut0_dataa")));
}

TEST(IbrBlock, BindingsServeSeveralAtomPortsAndOutliveTheMarks) {
    SMALL_GRAPH g;
    std::unique_ptr<CDB_IBR_BLOCK> const block_owner =
        CDB_IBR_GRAPH_BUILDER::new_block(&g.graph, GEN_COORD());
    CDB_IBR_BLOCK& block = *block_owner;
    // The two atom ports differ in their first argument alone, 0 against 1, so bindings that
    // ignored it would run together.
    CDB_IBR_LOGICAL_PORT const first(0, VSYM::use(VSYM::use_namespace("ITERM"), "DATAA"), 0);
    CDB_IBR_LOGICAL_PORT const second(1, VSYM::use(VSYM::use_namespace("ITERM"), "DATAA"), 0);
    block.bind_graph_port_to_logical_port(sym("ale0_lut0_dataa"), first);
    block.bind_graph_port_to_logical_port(sym("ale0_lut0_dataa"), second);
    // The relation goes both ways: the LUT pin now serves two atom ports, and the first atom port
    // has two graph ports.
    block.bind_graph_port_to_logical_port(sym("leim0"), first);
    unsigned const pin = g.graph.get_port_id(sym("ale0_lut0_dataa"));
    // Ports come back in the order of binding, not of id: the pin was bound first, then leim0 with
    // id 0.
    EXPECT_EQ(block.get_graph_ports_from_logical_port(first), (std::vector<unsigned>{pin, 0}));
    EXPECT_EQ(block.get_graph_ports_from_logical_port(second), std::vector<unsigned>{pin});
    // An atom port that was not bound gives an empty list, so callers need no check beforehand.
    EXPECT_TRUE(block.get_graph_ports_from_logical_port(CDB_IBR_LOGICAL_PORT(7, {}, 0)).empty());

    // Clearing the routed marks leaves the bindings as they were.
    block.route_fanout(sym("leim0"), sym("ale0_lut0_dataa"));
    block.reset_all_routed();
    EXPECT_FALSE(block.is_routed(sym("leim0"), sym("ale0_lut0_dataa")));
    EXPECT_TRUE(block.is_routed(sym("clksel0"), sym("ale0_ff0_clk"))) << "fixed wires stay";
    EXPECT_EQ(block.get_graph_ports_from_logical_port(first), (std::vector<unsigned>{pin, 0}));
    EXPECT_EQ(block.get_graph_ports_from_logical_port(second), std::vector<unsigned>{pin});
    block.bind_graph_port_to_logical_port(sym("leim0"), first);
    EXPECT_EQ(block.get_graph_ports_from_logical_port(first), (std::vector<unsigned>{pin, 0}))
        << "binding a port again after the reset adds nothing";
}

// The platform's graphs hold no port for a name that a binder's table leaves empty ("INVALID"): binding
// such a name keeps nothing, so the atom port has no graph port and no map; marking an edge that the graph
// lacks marks nothing, and the caller's own `is_routed` check reports it.
TEST(IbrBlock, ANameThatTheGraphLacksIsNoPort) {
    SMALL_GRAPH g;
    std::unique_ptr<CDB_IBR_BLOCK> const block = CDB_IBR_GRAPH_BUILDER::new_block(&g.graph);
    CDB_IBR_LOGICAL_PORT const enable(4, VSYM::use(VSYM::use_namespace("ITERM"), "ENA0"), 0);
    // The same name is fatal in get_port_id. Binding has to tolerate it and drop it.
    block->bind_graph_port_to_logical_port(sym("INVALID"), enable);
    EXPECT_TRUE(block->get_graph_ports_from_logical_port(enable).empty());
    block->bind_graph_port_to_logical_port(sym("leim0"), enable);
    block->bind_graph_port_to_logical_port(sym("INVALID"), enable);
    EXPECT_EQ(block->get_graph_ports_from_logical_port(enable), std::vector<unsigned>{0})
        << "a lacking name adds nothing to a real binding either";

    struct CASE {
        char const* m_from;
        char const* m_to;
    };
    CASE const cases[] = {
        {"leim0", "ale0_ff0_clk"},   // both ports exist, the edge does not
        {"leim0", "INVALID"},        // no such sink
        {"INVALID", "ale0_ff0_clk"}, // no such source
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(std::string(c.m_from) + " -> " + c.m_to);
        // Setting, asking and clearing are all tried on each pair, since each of the three has to
        // cope with a missing port or edge by itself.
        block->set_routed(sym(c.m_from), sym(c.m_to), true);
        EXPECT_FALSE(block->is_routed(sym(c.m_from), sym(c.m_to)));
        block->set_routed(sym(c.m_from), sym(c.m_to), false);
    }
    // Two of the three cases end at this pin, so a wrongly kept mark would appear next to its
    // fixed wire.
    EXPECT_EQ(fanin_names(*block, "ale0_ff0_clk"), std::vector<std::string>{"clksel0"})
        << "nothing was marked";
}

// A walk after the reset lists the fixed wires and nothing that was marked before it, however often the
// block was walked in between.
TEST(IbrBlock, AWalkAfterTheResetListsNoClearedEdge) {
    SMALL_GRAPH g;
    std::unique_ptr<CDB_IBR_BLOCK> const block = CDB_IBR_GRAPH_BUILDER::new_block(&g.graph);
    // One edge is marked with each of the two calls, so that the reset is checked against both
    // ways of marking.
    block->set_routed(sym("leim0"), sym("ale0_lut0_dataa"), true);
    block->route_fanout(sym("leim1"), sym("ale0_lut0_dataa"));
    // The lists must be full before the reset, or the empty ones expected afterwards would prove
    // nothing.
    ASSERT_EQ(fanin_names(*block, "ale0_lut0_dataa"), (std::vector<std::string>{"leim0", "leim1"}));
    ASSERT_EQ(fanout_names(*block, "leim1"), std::vector<std::string>{"ale0_lut0_dataa"});

    block->reset_all_routed();
    // These are all five ports of the graph, walked in both directions. What is expected is the
    // one fixed wire, seen from its sink as fanin and from its source as fanout, and nothing at
    // the others.
    for (char const* port : {"leim0", "leim1", "ale0_lut0_dataa", "clksel0", "ale0_ff0_clk"}) {
        SCOPED_TRACE(port);
        std::vector<std::string> const fixed_in = std::string(port) == "ale0_ff0_clk"
                                                      ? std::vector<std::string>{"clksel0"}
                                                      : std::vector<std::string>{};
        std::vector<std::string> const fixed_out = std::string(port) == "clksel0"
                                                       ? std::vector<std::string>{"ale0_ff0_clk"}
                                                       : std::vector<std::string>{};
        EXPECT_EQ(fanin_names(*block, port), fixed_in);
        EXPECT_EQ(fanout_names(*block, port), fixed_out);
    }

    // Marking again after the reset lists the new marks only, in their new order.
    block->set_routed(sym("leim1"), sym("ale0_lut0_dataa"), true);
    // Before the reset leim1 came second, after leim0. Standing alone now, it shows that no
    // leftover of the old list is linked in again.
    EXPECT_EQ(fanin_names(*block, "ale0_lut0_dataa"), std::vector<std::string>{"leim1"});
}

TEST(IbrBlockDeathTest, UnknownPortsAndMissingEdgesOfAPathAreFatal) {
    SMALL_GRAPH g;
    std::unique_ptr<CDB_IBR_BLOCK> const block = CDB_IBR_GRAPH_BUILDER::new_block(&g.graph);
    EXPECT_FATAL(g.graph.get_port_id(sym("dataz")), "Unknown in-block routing port dataz of test_block");
    EXPECT_FATAL(g.graph.ibr_node_to_bcm_port(sym("INVALID")), "Unknown in-block routing port INVALID");
    // For the same pair, set_routed with two names and a flag does nothing. Callers of
    // route_fanout must be sure that the edge exists.
    EXPECT_FATAL(block->route_fanout(sym("leim0"), sym("ale0_ff0_clk")),
                 "No in-block routing edge leim0 -> ale0_ff0_clk in test_block");
    // The form that takes a list of names is strict about unknown ports, unlike the form with two
    // names and a flag.
    EXPECT_FATAL(block->set_routed(CDB_IBR_SYMBOL_LIST{sym("leim0"), sym("nowhere")}),
                 "Unknown in-block routing port nowhere");
    // Clearing a missing edge is ignored, but clearing a fixed wire is refused, because such an
    // edge counts as routed in every block.
    EXPECT_FATAL(block->set_routed(sym("clksel0"), sym("ale0_ff0_clk"), false),
                 "A fixed wire cannot be unrouted");
    // A second builder on a finished graph still sees the names already there, so a name stays
    // unique across builders.
    EXPECT_FATAL(CDB_IBR_GRAPH_BUILDER(g.graph).add_port(sym("leim0")),
                 "In-block routing port given twice: leim0");
    // Walks check the id against the number of ports, here five, so an id from a larger graph is
    // caught.
    EXPECT_FATAL(block->begin_fanin(99), "port < m_ports.size()");
}

} // namespace
