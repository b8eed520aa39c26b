/*
 * Exercises the pin netlist inside a solver ALE: making nets, connecting pins, the passes that
 * reroute connections, the final routing check and copying. Each test builds a fresh HAND_ALM and
 * wires its nets straight to the ALM's input and output port blocks. Absorb, pull and push then
 * replace such direct wires with paths through real blocks, and the tests read back who drives
 * each pin. Only the hardware description is shared between tests; nets and connections belong to
 * one HAND_ALM.
 */
#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module_netlist.h"
#include "tests/db/u2b2/logic/alm_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

// On these two blocks the pin number is the net id: output pin n of IN brings net n into the ALM,
// and input pin n of OUT takes it out.
constexpr int IN = XJ_ALE_NETLIST_INPUTS;
constexpr int OUT = XJ_ALE_NETLIST_OUTPUTS;

// An input pin has at most one driver, so its single edge tells the whole story; the block is
// SOLVER_UNCONNECTED when nothing drives it.
SOLVER_HARDWARE_NETLIST_EDGE driver_of(SOLVER_HARDWARE_NETLIST const& n, int block, int pin) {
    return n.get_input_pin_const(block, pin)->edge;
}

// Looks at the sink's end alone. Tests that care about the driver's end check its fan-out
// separately.
bool drives(SOLVER_HARDWARE_NETLIST const& n, int ob, int op, int ib, int ip) {
    SOLVER_HARDWARE_NETLIST_EDGE const e = driver_of(n, ib, ip);
    return e.connecting_block == ob && e.connecting_pin == op;
}

} // namespace

// Ids 0 and 1 stand for VCC and GND from the start, so an empty netlist already counts two nets
// and the first real one gets id 2.
TEST(AlmNetlist, NetsAreMadeOncePerDriverAfterVccAndGnd) {
    HAND_ALM alm;
    SOLVER_HARDWARE_NETLIST& n = alm.net();
    EXPECT_EQ(n.get_num_alm_nets(), 2);
    int const first = alm.new_net(7);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(n.get_net(first).remaining_external_pins, 5) << "sinks are counted up to five";
    EXPECT_EQ(alm.new_net(2), 3);
    EXPECT_EQ(n.get_net(3).remaining_external_pins, 2);

    // The same driver asked twice.
    CDB_ATOM_NETLIST atoms;
    for (int unused = 0; unused < 20; ++unused)
        atoms.create_node(CDB_KORBANEL_FF); // ids apart from the fixture's drivers
    CDB_ATOM_NODE* const lut = atoms.create_node(CDB_KORBANEL_LCELL_COMB);
    CDB_ATOM_NODE* const ff = atoms.create_node(CDB_KORBANEL_FF);
    atoms.connect(lut, DB_OPORT_COMBOUT, 0, ff, DB_IPORT_DATAA, 0);
    // These inputs are tied to a constant instead of driven by an atom, so looking them up must
    // give the fixed ids 0 and 1.
    atoms.create_input_term(ff, DB_IPORT_CLK, 0)->tie(CDB_TIE_VCC);
    atoms.create_input_term(ff, DB_IPORT_ENA, 0)->tie(CDB_TIE_GND);
    U2B2_NETLIST::ATOM_NODE_ABSTRACTION sink(ff);
    U2B2_NETLIST::ATOM_NODE_ABSTRACTION source(lut);
    int net = -1;
    // Ids 2 and 3 are taken by the fixture's nets, so the lookup through the sink's driver makes
    // net 4. Asking from the source's side must then find that net instead of making another.
    ASSERT_TRUE(n.get_hardware_net_for_veltrix_iterm(sink, ITERM_SYMBOL("DATAA"), &net));
    EXPECT_EQ(net, 4);
    int again = -1;
    ASSERT_TRUE(n.get_hardware_net_for_veltrix_oterm(source, OTERM_SYMBOL("COMBOUT"), &again));
    EXPECT_EQ(again, 4) << "the input's driver and the output are one net";
    ASSERT_TRUE(n.get_hardware_net_for_veltrix_iterm(sink, ITERM_SYMBOL("CLK"), &net));
    EXPECT_EQ(net, 0);
    ASSERT_TRUE(n.get_hardware_net_for_veltrix_iterm(sink, ITERM_SYMBOL("ENA"), &net));
    EXPECT_EQ(net, 1);
    EXPECT_FALSE(n.get_hardware_net_for_veltrix_iterm(sink, ITERM_SYMBOL("DATAB"), &net)) << "an absent port";
    EXPECT_FALSE(n.get_hardware_net_for_veltrix_oterm(sink, OTERM_SYMBOL("COMBOUT"), &net));
    // Two fixed nets, two from the fixture and one for the LUT make 5. The failed lookups added
    // none either.
    EXPECT_EQ(n.get_num_alm_nets(), 5) << "ties make no net";

    // Resetting forgets every net but the fixed two, so numbering starts at 2 again and ids
    // obtained earlier must not be used any more.
    n.reset();
    EXPECT_EQ(n.get_num_alm_nets(), 2);
    EXPECT_EQ(alm.new_net(), 2);
}

TEST(AlmNetlist, TheThirtyNinthNewNetIsFatal) {
    HAND_ALM alm;
    // With ids 0 and 1 taken, the loop fills every id up to MAX_SOLVER_NETS - 1. The assertion
    // stops at the first wrong id, since all later ones would be wrong too.
    for (int net = 2; net < MAX_SOLVER_NETS; ++net)
        ASSERT_EQ(alm.net().get_id_for_composite(net, net), net);
    // A known key is still found when the table is full; the capacity check applies just to a key
    // that needs a new net.
    EXPECT_EQ(alm.net().get_id_for_composite(5, 5), 5);
    EXPECT_FATAL(alm.net().get_id_for_composite(99, 99), "num_alm_nets < MAX_SOLVER_NETS");
}

// A connection is stored twice, as an edge in the driver's list and as the sink's single edge, and
// both must change together.
TEST(AlmNetlist, ConnectionsKeepBothEndsInStep) {
    HAND_ALM alm;
    SOLVER_HARDWARE_NETLIST& n = alm.net();
    n.connect(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_OUT_COMBOUT, XJ_ALE_NETLIST_FF_0, XJ_ALE_FF_IN_D);
    n.connect(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_OUT_COMBOUT, XJ_ALE_NETLIST_FF_1, XJ_ALE_FF_IN_D);
    n.set_routed_by_output(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_OUT_COMBOUT, 3);
    auto const* combout = n.get_output_pin_const(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_OUT_COMBOUT);
    EXPECT_EQ(combout->pin_fanout, 2);
    // Removing the edge in slot 0 moves the last edge into it, so edge order is not kept, and a
    // loop that disconnects while walking forward would skip the moved edge.
    n.disconnect(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_OUT_COMBOUT, XJ_ALE_NETLIST_FF_0, XJ_ALE_FF_IN_D);
    EXPECT_EQ(combout->pin_fanout, 1);
    EXPECT_EQ(combout->edges[0].connecting_block, XJ_ALE_NETLIST_FF_1) << "the last edge fills the gap";
    // The record of the forwarded net outlives a removed edge as long as another sink is left, and
    // is cleared with the last one.
    EXPECT_EQ(combout->ale_input_routed_by_output, 3);
    EXPECT_EQ(driver_of(n, XJ_ALE_NETLIST_FF_0, XJ_ALE_FF_IN_D).connecting_block, SOLVER_UNCONNECTED);
    n.disconnect(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_OUT_COMBOUT, XJ_ALE_NETLIST_FF_1, XJ_ALE_FF_IN_D);
    EXPECT_EQ(combout->ale_input_routed_by_output, SOLVER_UNCONNECTED) << "no fan-out, no net forwarded";
}

TEST(AlmNetlist, BrokenConnectionsAreFatal) {
    HAND_ALM alm;
    SOLVER_HARDWARE_NETLIST& n = alm.net();
    // Net 2 now holds LEIM A's only input. A second driver is refused and leaves the first in
    // place, which the mismatched disconnect below relies on: it names pin 3 while pin 2 is
    // connected.
    n.connect(IN, 2, XJ_ALE_NETLIST_LEIM_A, 0);
    EXPECT_FATAL(n.connect(IN, 3, XJ_ALE_NETLIST_LEIM_A, 0),
                 "input_pin_ptr->edge.connecting_block == SOLVER_UNCONNECTED");
    // Four connections use up the flip-flop's fan-out limit of 4, so the fifth, to net 6, is
    // fatal.
    n.connect(XJ_ALE_NETLIST_FF_0, XJ_ALE_FF_OUT_Q, OUT, 2);
    n.connect(XJ_ALE_NETLIST_FF_0, XJ_ALE_FF_OUT_Q, OUT, 3);
    n.connect(XJ_ALE_NETLIST_FF_0, XJ_ALE_FF_OUT_Q, OUT, 4);
    n.connect(XJ_ALE_NETLIST_FF_0, XJ_ALE_FF_OUT_Q, OUT, 5);
    EXPECT_FATAL(n.connect(XJ_ALE_NETLIST_FF_0, XJ_ALE_FF_OUT_Q, OUT, 6),
                 "output_pin_ptr->pin_fanout < output_pin_ptr->pin_max_fanout");
    EXPECT_FATAL(n.disconnect(IN, 3, XJ_ALE_NETLIST_LEIM_A, 0),
                 "input_pin_ptr->edge.connecting_pin == output_pin");
    // An output may take a forwarded net just while it has none; changing it from 1 to 2 without
    // clearing it first is refused.
    n.set_routed_by_output(XJ_ALE_NETLIST_FF_1, 0, 1);
    EXPECT_FATAL(n.set_routed_by_output(XJ_ALE_NETLIST_FF_1, 0, 2),
                 "output_pin_ptr->ale_input_routed_by_output == SOLVER_UNCONNECTED");
    EXPECT_FATAL(n.get_input_pin(XJ_ALE_NETLIST_LEIM_A, 1),
                 "input_pin < blocks[ input_block ].get_num_input_pins()");
    EXPECT_FATAL(n.get_output_pin(26, 0), "output_block >=0 && output_block < num_blocks");
}

// Absorbing replaces a sink's wire from the ALM inputs with a direct one from the block that makes
// the net, and counts the net's remaining sinks down by one.
TEST(AlmNetlist, AbsorbingSinksKeepsTheNetOutsideUntilItsLastOutsideSink) {
    HAND_ALM alm;
    SOLVER_HARDWARE_NETLIST& n = alm.net();
    int const wide = alm.new_net(7);
    int const narrow = alm.new_net(2);
    alm.leave(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_OUT_COMBOUT, wide);
    alm.drive(XJ_ALE_NETLIST_FF_0, XJ_ALE_FF_IN_D, wide);
    alm.drive(XJ_ALE_NETLIST_FF_1, XJ_ALE_FF_IN_D, wide);
    alm.leave(XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_OUT_COMBOUT, narrow);
    alm.drive(XJ_ALE_NETLIST_FF_2, XJ_ALE_FF_IN_D, narrow);
    alm.drive(XJ_ALE_NETLIST_FF_3, XJ_ALE_FF_IN_D, narrow);
    n.absorb_dedicated_connections(10, l_xj_ale_absorbable_dedicated_connections, IN, OUT);

    // The net's seven sinks were stored as 5, and absorbing two leaves 3, so its wire to OUT has
    // to stay. The narrow net goes from 2 to 0 and gives up its wire.
    EXPECT_EQ(n.get_net(wide).remaining_external_pins, 3);
    EXPECT_TRUE(drives(n, XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_OUT_COMBOUT, OUT, wide))
        << "four outside sinks remain";
    EXPECT_TRUE(drives(n, XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_OUT_COMBOUT, XJ_ALE_NETLIST_FF_1, XJ_ALE_FF_IN_D));
    EXPECT_EQ(n.get_net(narrow).remaining_external_pins, 0);
    EXPECT_FALSE(drives(n, XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_OUT_COMBOUT, OUT, narrow))
        << "both sinks absorbed";
    EXPECT_TRUE(drives(n, XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_OUT_COMBOUT, XJ_ALE_NETLIST_FF_3, XJ_ALE_FF_IN_D));
    // Both sinks now hang on LUT 1, so the ALM inputs no longer drive anything with this net.
    EXPECT_EQ(n.get_output_pin_const(IN, narrow)->pin_fanout, 0);
}

// A pull puts a LEIM between the ALM inputs and a sink. The LEIM passes on one net, so a row
// applies when the LEIM is free or already carries the sink's net.
TEST(AlmNetlist, PullsShareAViaThatCarriesTheirNetAndSkipOneThatCarriesAnother) {
    HAND_ALM alm;
    SOLVER_HARDWARE_NETLIST& n = alm.net();
    int const x = alm.new_net();
    int const y = alm.new_net();
    alm.drive(XJ_ALE_NETLIST_FF_0, XJ_ALE_FF_IN_SDATA, x);
    alm.drive(XJ_ALE_NETLIST_FF_1, XJ_ALE_FF_IN_SDATA, x);
    alm.drive(XJ_ALE_NETLIST_FF_2, XJ_ALE_FF_IN_SDATA, y);
    // F1 first carries x to FF 0; FF 1 shares it; E0 (row 0 and 1 of the general rows) is then not needed.
    n.pull_from_input(2, l_xj_ale_top_sdata_from_f1_pullable_connections, IN);
    EXPECT_TRUE(drives(n, XJ_ALE_NETLIST_LEIM_F1, 0, XJ_ALE_NETLIST_FF_0, XJ_ALE_FF_IN_SDATA));
    EXPECT_TRUE(drives(n, XJ_ALE_NETLIST_LEIM_F1, 0, XJ_ALE_NETLIST_FF_1, XJ_ALE_FF_IN_SDATA));
    EXPECT_TRUE(drives(n, IN, x, XJ_ALE_NETLIST_LEIM_F1, 0));
    // The net is recorded on the LEIM's output, because the sinks now see the LEIM as their driver
    // and no longer the net id.
    EXPECT_EQ(n.get_output_pin_const(XJ_ALE_NETLIST_LEIM_F1, 0)->ale_input_routed_by_output, x);

    // A pull through LEIM A, which now carries x, leaves y's sink on the ALM inputs.
    alm.drive(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_A, x);
    alm.drive(XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_A, y);
    // Both rows go through LEIM A and are taken in order. The first gives it x; the second finds
    // it occupied and leaves LUT 1 alone without an error. With the rows swapped, y would get the
    // LEIM.
    SOLVER_HARDWARE_DESC_PULL_CONNECTION const rows[] = {
        {XJ_ALE_NETLIST_LEIM_A, 0, 0, XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_A},
        {XJ_ALE_NETLIST_LEIM_A, 0, 0, XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_A},
    };
    n.pull_from_input(2, rows, IN);
    EXPECT_TRUE(drives(n, XJ_ALE_NETLIST_LEIM_A, 0, XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_A));
    EXPECT_TRUE(drives(n, IN, y, XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_A));
}

// A push puts an output driver between a source and OUT. Each driver carries one net, so once the
// flip-flop has LEOUT0 the LUT must move on to LEOUT1.
TEST(AlmNetlist, PushesGiveEachSourceTheFirstFreeDriverInTableOrder) {
    HAND_ALM alm;
    SOLVER_HARDWARE_NETLIST& n = alm.net();
    int const q = alm.new_net();
    int const comb = alm.new_net();
    alm.leave(XJ_ALE_NETLIST_FF_0, XJ_ALE_FF_OUT_Q, q);
    alm.leave(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_OUT_COMBOUT, comb);
    n.push_to_output(16, l_xj_ale_pushable_connections, OUT);
    EXPECT_TRUE(drives(n, XJ_ALE_NETLIST_FF_0, 0, XJ_ALE_NETLIST_OUTPUT_B0_LEOUT0, 0));
    EXPECT_TRUE(drives(n, XJ_ALE_NETLIST_OUTPUT_B0_LEOUT0, 0, OUT, q));
    EXPECT_TRUE(drives(n, XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_OUT_COMBOUT, XJ_ALE_NETLIST_OUTPUT_B0_LEOUT1, 0));
    EXPECT_TRUE(drives(n, XJ_ALE_NETLIST_OUTPUT_B0_LEOUT1, 0, OUT, comb));
    // OUT is no longer a direct sink of the LUT, so the net it forwards has to be recorded on its
    // output pin.
    EXPECT_EQ(
        n.get_output_pin_const(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_OUT_COMBOUT)->ale_input_routed_by_output,
        comb);
}

// After routing, a direct wire to IN or OUT is legal just where the hardware has one. LUTs,
// flip-flops and selectors must be reached through a block in between, so a wire left on them
// means routing failed.
TEST(AlmNetlist, OnlyLeimsControlLinesAndDriversMayTouchThePortBlocks) {
    struct CASE {
        char const* name;
        int block;
        int pin;
        bool is_input;
        bool accepted;
    };
    CASE const cases[] = {
        {"a LEIM input", XJ_ALE_NETLIST_LEIM_DC1, 0, true, true},
        {"a control line input", XJ_ALE_NETLIST_LAB_CONTROL_INPUTS, 8, true, true},
        {"a LUT input", XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_B, true, false},
        {"a selector input", XJ_ALE_NETLIST_E0_SELECTOR, 1, true, false},
        {"an output driver", XJ_ALE_NETLIST_OUTPUT_B1_LEOUT0, 0, false, true},
        {"a control output", XJ_ALE_NETLIST_LAB_CONTROL_OUTPUTS, 1, false, true},
        {"a flip-flop output", XJ_ALE_NETLIST_FF_3, 0, false, false},
        {"a LEIM output", XJ_ALE_NETLIST_LEIM_A, 0, false, false},
    };
    // A fresh ALM for each case leaves one connection in the netlist, so any report must be about
    // that one.
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        HAND_ALM alm;
        int const net = alm.new_net();
        if (c.is_input)
            alm.drive(c.block, c.pin, net);
        else
            alm.leave(c.block, c.pin, net);
        // The value -9 matches no block, pin, flag or net, so finding it unchanged shows that the
        // check did not write to its outputs.
        int block = -9, pin = -9, was_input = -9, bad = -9;
        EXPECT_EQ(alm.net().check_for_unrouted_pins(IN, OUT, &block, &pin, &was_input, &bad), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(block, c.block);
            EXPECT_EQ(pin, c.pin);
            EXPECT_EQ(was_input, c.is_input ? 1 : 0);
            EXPECT_EQ(bad, net);
        } else {
            EXPECT_EQ(block, -9) << "nothing is written without a report";
        }
    }
}

// The target starts with a different LUT in use, because a copy must erase what was there as well
// as add what is new.
TEST(AlmNetlist, CopyRestoresEveryConnectionAndNet) {
    HAND_ALM source;
    source.lut(XJ_ALE_NETLIST_LUT_0, 7, {XJ_ALE_LUT_IN_A, XJ_ALE_LUT_IN_E});
    source.net().get_block(XJ_ALE_NETLIST_LUT_0).uses_shared_arith = 1;
    int const q = source.new_net();
    source.leave(XJ_ALE_NETLIST_FF_2, 0, q);
    source.net().set_routed_by_output(XJ_ALE_NETLIST_FF_2, 0, q);

    HAND_ALM copy;
    // This net also gets id 2, the same id as the source's first net, so leftovers of it would
    // show up on that net.
    copy.lut(XJ_ALE_NETLIST_LUT_1, 9, {XJ_ALE_LUT_IN_C});
    copy.net().copy_netlist(&source.net());
    SOLVER_HARDWARE_NETLIST const& n = copy.net();
    EXPECT_EQ(n.get_num_alm_nets(), source.net().get_num_alm_nets());
    EXPECT_EQ(n.get_block(XJ_ALE_NETLIST_LUT_0).atom_id, 7);
    EXPECT_EQ(n.get_block(XJ_ALE_NETLIST_LUT_0).uses_shared_arith, 1);
    EXPECT_EQ(n.get_block(XJ_ALE_NETLIST_LUT_1).atom_id, -1);
    EXPECT_TRUE(drives(n, IN, 2, XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_A));
    EXPECT_EQ(driver_of(n, XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_C).connecting_block, SOLVER_UNCONNECTED);
    // A fan-out of 2 here would mean that the target's old wire from net 2 to LUT 1 had survived
    // the copy.
    EXPECT_EQ(n.get_output_pin_const(IN, 2)->pin_fanout, 1);
    EXPECT_EQ(n.get_output_pin_const(XJ_ALE_NETLIST_FF_2, 0)->ale_input_routed_by_output, q);
    EXPECT_EQ(n.get_net(q).remaining_external_pins, 1);
}
