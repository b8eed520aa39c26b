// The commit of solved ALMs into the LAB's graph: a connection of an ALM's pin netlist becomes the routed
// edge of the graph that makes it in hardware, for the digit of its ALM, and a wire LUT passes its one
// input to its output.

#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module.h"
#include "host/design/cdb_ibr_graph.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "sample/devices/korbanel_lab_graph.h"
#include "tests/db/u2b2/logic/alm_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

/// The graph's name of a pin of the ALM description, from the blocks' own names: the LEIMs and selectors
/// by their letter and half, a LUT's inputs by letter and its outputs on its one output port, a
/// register's pins by their role, the outputs by number, and the LAB's control inputs by what they carry.
std::string graph_name(int block, int pin, bool output) {
    // The order must match the block numbers from XJ_ALE_NETLIST_LEIM_F0 to
    // XJ_ALE_NETLIST_LEIM_F1, because a name is picked by its offset from the first: offset 5
    // gives "leimdc1". A block renumbered without this array would make correct rows of the table
    // fail.
    static char const* const leims[] = {"leimf0", "leime0",  "leimdc0", "leima",
                                        "leimb",  "leimdc1", "leime1",  "leimf1"};
    // Indexed like the LEIM names, by offset from XJ_ALE_NETLIST_E0_SELECTOR, so the two D
    // selectors lie between the two E selectors.
    static char const* const selectors[] = {"e0_select", "d0_select", "d1_select", "e1_select"};
    if (block >= XJ_ALE_NETLIST_LEIM_F0 && block <= XJ_ALE_NETLIST_LEIM_F1)
        return leims[block - XJ_ALE_NETLIST_LEIM_F0];
    if (block >= XJ_ALE_NETLIST_E0_SELECTOR && block <= XJ_ALE_NETLIST_E1_SELECTOR)
        return selectors[block - XJ_ALE_NETLIST_E0_SELECTOR];
    if (block == XJ_ALE_NETLIST_LUT_0 || block == XJ_ALE_NETLIST_LUT_1) {
        std::string const lut = "lut" + std::to_string(block - XJ_ALE_NETLIST_LUT_0) + "_";
        // The pin number is ignored for an output, so a LUT's sum and its combinational output
        // share one name, "lut1_combout" for the second LUT. An input takes its letter from the
        // pin number: pin 3 gives "lut0_d" on the first LUT.
        return lut + (output ? std::string("combout") : std::string(1, char('a' + pin)));
    }
    if (block >= XJ_ALE_NETLIST_FF_0 && block <= XJ_ALE_NETLIST_FF_3) {
        std::string const ff = "ff" + std::to_string(block - XJ_ALE_NETLIST_FF_0) + "_";
        if (output)
            return ff + "out";
        switch (pin) {
        case XJ_ALE_FF_IN_D: return ff + "din";
        case XJ_ALE_FF_IN_SDATA: return ff + "sdata";
        case XJ_ALE_FF_IN_SLOAD: return ff + "sload";
        case XJ_ALE_FF_IN_SCLR: return ff + "sclear";
        // An unknown pin becomes "?" instead of stopping here, so the caller's comparison with the
        // table's name fails and shows both sides.
        default: return ff + "?";
        }
    }
    // The outputs are numbered through both halves, so the second output of half B1 is "out3", not
    // "out1".
    if (block >= XJ_ALE_NETLIST_OUTPUT_B0_LEOUT0 && block <= XJ_ALE_NETLIST_OUTPUT_B1_LEOUT1)
        return "out" + std::to_string(block - XJ_ALE_NETLIST_OUTPUT_B0_LEOUT0);
    // These inputs belong to the LAB but are sources within the ALM's netlist. Pins 7 and 8 are
    // the ones named; another pin in the table shows up as a mismatch against "?".
    if (block == XJ_ALE_NETLIST_LAB_CONTROL_INPUTS)
        return pin == 7 ? "sload" : pin == 8 ? "sclear" : "?";
    return "?";
}

TEST(LabCommit, EveryTableRowNamesTheGraphEdgeOfItsSolverConnection) {
    // The loop below checks only the rows it finds, so a dropped row would go unnoticed without
    // this count. A deliberate change of the table has to change the number too.
    ASSERT_EQ(std::size(solver_ale_to_ibr), 70U);
    for (std::size_t row = 0; row < std::size(solver_ale_to_ibr); ++row) {
        SOLVER_ALE_TO_IBR_ROW const& r = solver_ale_to_ibr[row];
        SCOPED_TRACE("row " + std::to_string(row));
        // The prefix holds a placeholder for the ALM's digit and is cut off before comparing. A
        // name without it becomes the empty string, which graph_name never returns, so such a row
        // fails.
        std::string const source = std::string(r.m_source).substr(0, 5) == "aleX_" ? r.m_source + 5 : "";
        std::string const destination =
            std::string(r.m_destination).substr(0, 5) == "aleX_" ? r.m_destination + 5 : "";
        // Only a register that drives a selector needs two graph edges for one solver connection.
        // Such a row names the intermediate port on one side, so it can't be compared with both
        // ends of the connection.
        bool const feedback = r.m_source_block >= XJ_ALE_NETLIST_FF_0 &&
                              r.m_source_block <= XJ_ALE_NETLIST_FF_3 &&
                              r.m_destination_block >= XJ_ALE_NETLIST_E0_SELECTOR &&
                              r.m_destination_block <= XJ_ALE_NETLIST_E1_SELECTOR;
        if (!feedback) {
            EXPECT_EQ(source, graph_name(r.m_source_block, r.m_source_pin, true));
            EXPECT_EQ(destination, graph_name(r.m_destination_block, r.m_destination_pin, false));
            continue;
        }
        // A register fed back into a selector passes the feedback selector of its half: two edges, in
        // two rows of the same connection.
        std::string const half = r.m_source_block - XJ_ALE_NETLIST_FF_0 < 2 ? "ble0_qfb_sel" : "ble1_qfb_sel";
        // A row opens a pair unless the row before joins the same two blocks and ends at this
        // half's feedback selector. After "ff1_out -> ble0_qfb_sel", the row "ble0_qfb_sel ->
        // d0_select" counts as the second. The two rows must therefore stay adjacent and in this
        // order. The test for row 0 comes first because row - 1 would wrap around there.
        bool const first =
            row == 0 || solver_ale_to_ibr[row - 1].m_source_block != r.m_source_block ||
            solver_ale_to_ibr[row - 1].m_destination_block != r.m_destination_block ||
            std::string(solver_ale_to_ibr[row - 1].m_destination) != std::string("aleX_") + half;
        if (first) {
            EXPECT_EQ(source, graph_name(r.m_source_block, 0, true));
            EXPECT_EQ(destination, half);
        } else {
            EXPECT_EQ(source, half);
            EXPECT_EQ(destination, graph_name(r.m_destination_block, r.m_destination_pin, false));
        }
    }
}

/// A LAB solver whose ALMs the test wires by hand, committed into a block of the sample LAB graph.
class HAND_COMMIT {
public:
    explicit HAND_COMMIT(CDB_IBR_GRAPH const* graph = korbanel_register_lab_graph())
        : m_block_owner(CDB_IBR_GRAPH_BUILDER::new_block(graph, GEN_COORD(1, 1, 0, 0))),
          m_block(*m_block_owner) {
        alm_ensure_process_data();
        // Atom slots and ALMs are both cleared, so that a commit starts from the connections that
        // the test itself adds.
        std::fill(std::begin(m_lab.m_atoms), std::end(m_lab.m_atoms), -1);
        for (int ale = 0; ale < 10; ++ale)
            m_lab.get_hardware_ale(ale)->reset();
    }

    // Returns the solver's own netlist, not a copy: connections made through it before commit()
    // are what commit() routes.
    SOLVER_HARDWARE_NETLIST& netlist(int ale) { return *m_lab.get_hardware_ale(ale)->get_hardware_netlist(); }

    /// The switchable edges that the commit routed, as "from -> to".
    std::set<std::string> commit() {
        m_lab.commit_decisions_to_ibr_graph(&m_block);
        CDB_IBR_GRAPH const& graph = *m_block.graph();
        // A set makes the comparison independent of edge order, and comparing it whole catches an
        // extra edge as well as a missing one.
        std::set<std::string> routed;
        for (unsigned id = 0; id < CDB_IBR_GRAPH_READER::edge_count(graph); ++id) {
            CDB_IBR_GRAPH_READER::EDGE const& edge = CDB_IBR_GRAPH_READER::edge(graph, id);
            CDB_IBR_SYMBOL const from = graph.get_port(edge.m_from).get_name();
            CDB_IBR_SYMBOL const to = graph.get_port(edge.m_to).get_name();
            // Edges of other kinds are left out, so the expected sets list only switchable ones.
            // Routing is asked for by port names, not by edge id.
            if (edge.m_kind == CDB_IBR_GRAPH_READER::SWITCHABLE && m_block.is_routed(from, to))
                routed.insert(std::string(from.cname()) + " -> " + to.cname());
        }
        return routed;
    }

    SOLVER_HARDWARE_LAB m_lab;
    // Must stay declared before m_block: members are initialised in declaration order, and the
    // reference is bound to the block that this pointer owns.
    std::unique_ptr<CDB_IBR_BLOCK> m_block_owner;
    CDB_IBR_BLOCK& m_block;
};

// The fields stand in the order of connect()'s arguments, and the cases fill them by position, so
// reordering them would silently swap pins and blocks.
struct CONNECTION {
    int m_source_block;
    int m_source_pin;
    int m_destination_block;
    int m_destination_pin;
};

TEST(LabCommit, EachSolvedConnectionRoutesItsEdgesForItsAlmsDigit) {
    struct CASE {
        char const* m_name;
        int m_ale;
        std::vector<CONNECTION> m_connections;
        std::set<std::string> m_routed;
    };
    // The ALM numbers differ between cases and include 0 and 9, the ends of the LAB, so a commit
    // that used a fixed digit would fail. The feedback cases expect two edges from one connection,
    // and the sum output expects the "combout" port.
    CASE const cases[] = {
        {"the second register fed back into the D0 selector",
         3,
         {{XJ_ALE_NETLIST_FF_1, 0, XJ_ALE_NETLIST_D0_SELECTOR, 2}},
         {"ale3_ff1_out -> ale3_ble0_qfb_sel", "ale3_ble0_qfb_sel -> ale3_d0_select"}},
        {"the fourth register fed back into the E1 selector",
         7,
         {{XJ_ALE_NETLIST_FF_3, 0, XJ_ALE_NETLIST_E1_SELECTOR, 1}},
         {"ale7_ff3_out -> ale7_ble1_qfb_sel", "ale7_ble1_qfb_sel -> ale7_e1_select"}},
        {"a sum out onto the bottom half's local line",
         7,
         {{XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_OUT_SUMOUT, XJ_ALE_NETLIST_OUTPUT_B1_LEOUT1, 0}},
         {"ale7_lut1_combout -> ale7_out3"}},
        {"the synchronous clear into each register",
         0,
         {{XJ_ALE_NETLIST_LAB_CONTROL_INPUTS, 8, XJ_ALE_NETLIST_FF_0, XJ_ALE_FF_IN_SCLR},
          {XJ_ALE_NETLIST_LAB_CONTROL_INPUTS, 8, XJ_ALE_NETLIST_FF_1, XJ_ALE_FF_IN_SCLR},
          {XJ_ALE_NETLIST_LAB_CONTROL_INPUTS, 8, XJ_ALE_NETLIST_FF_2, XJ_ALE_FF_IN_SCLR},
          {XJ_ALE_NETLIST_LAB_CONTROL_INPUTS, 8, XJ_ALE_NETLIST_FF_3, XJ_ALE_FF_IN_SCLR}},
         {"ale0_sclear -> ale0_ff0_sclear", "ale0_sclear -> ale0_ff1_sclear",
          "ale0_sclear -> ale0_ff2_sclear", "ale0_sclear -> ale0_ff3_sclear"}},
        {"the synchronous load into each register",
         9,
         {{XJ_ALE_NETLIST_LAB_CONTROL_INPUTS, 7, XJ_ALE_NETLIST_FF_0, XJ_ALE_FF_IN_SLOAD},
          {XJ_ALE_NETLIST_LAB_CONTROL_INPUTS, 7, XJ_ALE_NETLIST_FF_1, XJ_ALE_FF_IN_SLOAD},
          {XJ_ALE_NETLIST_LAB_CONTROL_INPUTS, 7, XJ_ALE_NETLIST_FF_2, XJ_ALE_FF_IN_SLOAD},
          {XJ_ALE_NETLIST_LAB_CONTROL_INPUTS, 7, XJ_ALE_NETLIST_FF_3, XJ_ALE_FF_IN_SLOAD}},
         {"ale9_sload -> ale9_ff0_sload", "ale9_sload -> ale9_ff1_sload", "ale9_sload -> ale9_ff2_sload",
          "ale9_sload -> ale9_ff3_sload"}},
        {"LEIM DC1 through the D0 selector into the first LUT",
         5,
         {{XJ_ALE_NETLIST_LEIM_DC1, 0, XJ_ALE_NETLIST_D0_SELECTOR, 1},
          {XJ_ALE_NETLIST_D0_SELECTOR, 0, XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_D}},
         {"ale5_leimdc1 -> ale5_d0_select", "ale5_d0_select -> ale5_lut0_d"}},
        {"synchronous data of the bottom half from LEIM F0",
         2,
         {{XJ_ALE_NETLIST_LEIM_F0, 0, XJ_ALE_NETLIST_FF_3, XJ_ALE_FF_IN_SDATA}},
         {"ale2_leimf0 -> ale2_ff3_sdata"}},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_name);
        // A new LAB and block for each case, since connections and routed edges of an earlier case
        // would otherwise appear in the next result.
        HAND_COMMIT lab;
        for (CONNECTION const& k : c.m_connections)
            lab.netlist(c.m_ale).connect(k.m_source_block, k.m_source_pin, k.m_destination_block,
                                         k.m_destination_pin);
        EXPECT_EQ(lab.commit(), c.m_routed);
    }
}

// The graph's marking of an edge that it lacks changes nothing; the commit's own check then ends the run,
// whether the graph lacks the edge between two of its ports or the ports themselves.
TEST(LabCommitDeathTest, AnEdgeThatTheGraphLacksEndsTheRunAtTheCommitsCheck) {
    std::unique_ptr<CDB_IBR_GRAPH> const without_edge =
        CDB_IBR_GRAPH_BUILDER::new_graph(CDB_IBR_SYMBOL("bare"));
    // These are exactly the two ports that the connection below needs in ALM 5, so this graph
    // lacks nothing but the edge between them.
    CDB_IBR_GRAPH_BUILDER(*without_edge).add_port(CDB_IBR_SYMBOL("ale5_leimdc1"));
    CDB_IBR_GRAPH_BUILDER(*without_edge).add_port(CDB_IBR_SYMBOL("ale5_d0_select"));
    std::unique_ptr<CDB_IBR_GRAPH> const without_ports =
        CDB_IBR_GRAPH_BUILDER::new_graph(CDB_IBR_SYMBOL("empty"));
    // The loop borrows raw pointers; the two owners above keep the graphs alive through both runs.
    for (CDB_IBR_GRAPH const* graph : {without_edge.get(), without_ports.get()}) {
        SCOPED_TRACE(CDB_IBR_GRAPH_READER::block_type(*graph).cname());
        EXPECT_FATAL(
            {
                HAND_COMMIT lab(graph);
                lab.netlist(5).connect(XJ_ALE_NETLIST_LEIM_DC1, 0, XJ_ALE_NETLIST_D0_SELECTOR, 1);
                lab.commit();
            },
            ": block->is_routed( ibr_src, ibr_dst )\n");
    }
}

TEST(LabCommit, AWireLutPassesItsOneInputAndRefusesTwoOrPinG) {
    // Relies on pins A to F being consecutive numbers, and the expected letter on A being 0.
    for (int pin = XJ_ALE_LUT_IN_A; pin <= XJ_ALE_LUT_IN_F; ++pin) {
        SCOPED_TRACE(pin);
        HAND_COMMIT lab;
        SOLVER_HARDWARE_NETLIST& netlist = lab.netlist(4);
        // The atom id -2 marks the LUT as a wire: no atom sits there, yet the commit has to route
        // through it.
        netlist.get_block(XJ_ALE_NETLIST_LUT_1).atom_id = -2;
        // This connection only tells the commit which pin is in use. It adds no edge of its own to
        // the expected set, which holds just the step through the LUT: pin 2 gives "ale4_lut1_c ->
        // ale4_lut1_combout".
        netlist.connect(XJ_ALE_NETLIST_INPUTS, 0, XJ_ALE_NETLIST_LUT_1, pin);
        std::string const input = std::string("ale4_lut1_") + char('a' + pin);
        EXPECT_EQ(lab.commit(), std::set<std::string>{input + " -> ale4_lut1_combout"});
    }
    {
        HAND_COMMIT lab;
        // Marked as a wire but left unconnected: the commit must accept this and go on, unlike the
        // two cases below.
        lab.netlist(4).get_block(XJ_ALE_NETLIST_LUT_0).atom_id = -2;
        EXPECT_TRUE(lab.commit().empty()) << "a wire LUT without an input routes nothing";
    }
    {
        HAND_COMMIT lab;
        SOLVER_HARDWARE_NETLIST& netlist = lab.netlist(4);
        netlist.get_block(XJ_ALE_NETLIST_LUT_0).atom_id = -2;
        netlist.connect(XJ_ALE_NETLIST_INPUTS, 0, XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_A);
        // A second input on another pin leaves no single signal to pass on, so the commit's count
        // check ends the run.
        netlist.connect(XJ_ALE_NETLIST_INPUTS, 1, XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_B);
        EXPECT_FATAL(lab.commit(), "num_inputs == 1");
    }
    {
        HAND_COMMIT lab;
        SOLVER_HARDWARE_NETLIST& netlist = lab.netlist(4);
        netlist.get_block(XJ_ALE_NETLIST_LUT_0).atom_id = -2;
        // One input satisfies the count, so here it is the pin itself that is refused: G is number
        // 6, counting from A as 0.
        netlist.connect(XJ_ALE_NETLIST_INPUTS, 0, XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_G);
        EXPECT_FATAL(lab.commit(), "found_input != 6");
    }
}

} // namespace
