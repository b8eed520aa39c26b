/*
 * Builds small ALMs by hand, solves them, and checks the mode, netlist, port records, status and
 * reason text that the solver leaves behind. A test places LUT and flip-flop atoms in a HAND_ALM,
 * drives their pins from nets and calls solve(), or solve_ale() directly where the verbosity or
 * the family matters. Before the solve a LUT pin hangs straight on the ALM's inputs, afterwards it
 * is fed through a LEIM. Hence nets_of() has to take its snapshot before the solve, and the
 * expect_ helpers compare the solved netlist with that snapshot or with the routing graph
 * afterwards.
 */
#include "tests/db/u2b2/logic/alm_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>

namespace {

// Both LUT ids must be consecutive: the tests compute lut - LUT0 to index the port records by
// half, and LUT0 + lut to go back.
constexpr int LUT0 = XJ_ALE_NETLIST_LUT_0;
constexpr int LUT1 = XJ_ALE_NETLIST_LUT_1;
constexpr int FF0 = XJ_ALE_NETLIST_FF_0;
constexpr int FF1 = XJ_ALE_NETLIST_FF_1;
constexpr int FF2 = XJ_ALE_NETLIST_FF_2;

// Returns the edge that feeds an input pin: the driving block and its output pin, or
// SOLVER_UNCONNECTED as the block when nothing feeds it. The pin is dereferenced unchecked, so it
// must exist on the block.
SOLVER_HARDWARE_NETLIST_EDGE driver_of(HAND_ALM& alm, int block, int pin) {
    return alm.net().get_input_pin_const(block, pin)->edge;
}

/// Each LUT input that population recorded still carries its atom port's net, now through LEIMs.
void expect_lut_inputs_keep_their_nets(HAND_ALM& alm, int lut,
                                       std::map<unsigned, int> const& net_by_port_index) {
    // Counts the recorded pins, so that the comparison after the loop also notices a port that has
    // dropped out of the record altogether. The loop by itself passes over empty records.
    unsigned seen = 0;
    for (int pin = 0; pin < XJ_NUM_LUT_DATA_INPUTS; ++pin) {
        // The record is indexed by half and by the pin after solving, and holds the atom port that
        // now sits there. Rotation may have moved the port, so the expected net is looked up by
        // the port's index and not by the pin.
        CDB_IBR_LOGICAL_PORT const& record = alm.ale().m_logical_to_lut_input_map[lut - LUT0][pin];
        if (record == SOLVER_HARDWARE_ALE::UNDEFINED_PORT) {
            // A pin without a record must have no driver either, or the netlist and the records
            // would disagree.
            EXPECT_EQ(driver_of(alm, lut, pin).connecting_block, SOLVER_UNCONNECTED) << "pin " << pin;
            continue;
        }
        ++seen;
        auto const expected = net_by_port_index.find(CDB_IBR_GRAPH_READER::index(record));
        // Stops before expected is dereferenced when the record names a port that the atom did not
        // use. The assertion leaves this helper but not the calling test.
        ASSERT_NE(expected, net_by_port_index.end());
        EXPECT_EQ(alm_trace_net(alm.net(), lut, pin), expected->second) << "pin " << pin;
        EXPECT_NE(driver_of(alm, lut, pin).connecting_block, XJ_ALE_NETLIST_INPUTS) << "through a LEIM";
    }
    EXPECT_EQ(seen, net_by_port_index.size());
}

/// Each LUT pin that holds an atom port is fed by a LEIM, directly or through a selector, that reaches the
/// pin in the LAB's in-block routing graph in the ALM's mode, and the port may take that pin.
void expect_lut_inputs_enter_as_the_graph_allows(HAND_ALM& alm, bool no_rotation) {
    // The mode is the one that the solver chose, so this helper is meaningful only after a solve.
    // Both the LEIM reach and the permitted pins depend on it.
    int const mode = alm.ale().m_ale_mode;
    ALM_LEIM_REACH const reach(mode);
    for (int const lut : {LUT0, LUT1})
        for (int pin = 0; pin < XJ_NUM_LUT_DATA_INPUTS; ++pin) {
            CDB_IBR_LOGICAL_PORT const& record = alm.ale().m_logical_to_lut_input_map[lut - LUT0][pin];
            if (record == SOLVER_HARDWARE_ALE::UNDEFINED_PORT)
                continue;
            SCOPED_TRACE(testing::Message() << "LUT " << lut - LUT0 << " pin " << pin);
            int block = driver_of(alm, lut, pin).connecting_block;
            // The selector ids are tested as one contiguous range from E0 to E1. A selector is
            // only a step on the way, so the search goes one block further back to the LEIM.
            if (block >= XJ_ALE_NETLIST_E0_SELECTOR && block <= XJ_ALE_NETLIST_E1_SELECTOR) {
                int const selector = block;
                // Cleared so that the loop can tell the first connected selector input from a
                // second one, which would mean that two sources compete for the pin.
                block = SOLVER_UNCONNECTED;
                for (int input = 0; input < alm.net().get_block(selector).get_num_input_pins(); ++input)
                    if (int const from = driver_of(alm, selector, input).connecting_block;
                        from != SOLVER_UNCONNECTED) {
                        EXPECT_EQ(block, SOLVER_UNCONNECTED) << "a selector passes one input";
                        block = from;
                    }
            }
            // LEIMs are numbered from F0 in block order. The range check comes first because the
            // number then indexes LEIM_NAMES and the reach table.
            int const leim = block - XJ_ALE_NETLIST_LEIM_F0;
            ASSERT_TRUE(leim >= 0 && leim < XJ_NUM_LEIMS) << "fed by block " << block;
            // The reach is a bit mask with one bit for each pin, and the shift binds tighter than
            // the &. For pin 5 the bit tested is 32.
            EXPECT_TRUE(reach.pins(lut - LUT0, leim) & 1u << pin)
                << ALM_LEIM_REACH::LEIM_NAMES[leim] << " does not reach the pin";
            // A separate condition from the reach: the LEIM may get to the pin while the atom port
            // is still not allowed there, for instance when rotation is off.
            EXPECT_TRUE(
                alm_pins_for_input(mode, no_rotation, static_cast<int>(CDB_IBR_GRAPH_READER::index(record))) &
                1u << pin)
                << "input " << CDB_IBR_GRAPH_READER::index(record) << " may not take the pin";
        }
}

// Takes a snapshot of the nets on a LUT's pins, keyed by pin. An input starts on the pin of its
// own index, so the key doubles as the port index that the records carry later. After a solve the
// pins hang on LEIMs instead of the ALM's inputs and the map would come out empty.
std::map<unsigned, int> nets_of(HAND_ALM& alm, int lut) {
    std::map<unsigned, int> nets;
    for (int pin = 0; pin < XJ_NUM_LUT_DATA_INPUTS; ++pin) {
        SOLVER_HARDWARE_NETLIST_EDGE const edge = driver_of(alm, lut, pin);
        if (edge.connecting_block == XJ_ALE_NETLIST_INPUTS)
            nets[static_cast<unsigned>(pin)] = edge.connecting_pin;
    }
    return nets;
}

} // namespace

// Each row wires an ALM that should lead to one mode. The mode is checked even in rows that fail,
// since it is chosen before the routing is tried and stays set when the routing does not succeed.
TEST(AlmSolver, ModesFollowTheLutsInputsAndCarryChains) {
    struct CASE {
        char const* name;
        std::function<void(HAND_ALM&)> build;
        bool no_rotation;
        e_xj_ale_mode mode;
        // Consulted only for rows whose mode is neither the missing mode nor the six-input pair,
        // as those two have outcomes of their own below.
        bool solves = true;
    };
    // A driven carry input is what turns the row into an adder. The LUT outputs in use, or the
    // shared arithmetic flag, then decide which adder mode it is.
    auto const carry = [](HAND_ALM& alm) { alm.drive(LUT0, XJ_ALE_LUT_IN_CIN, alm.new_net()); };
    CASE const cases[] = {
        {"four inputs",
         [](HAND_ALM& a) {
             a.lut(LUT0, 1, {0, 1, 2, 3});
         },
         false, E_XJ_ALE_FRACTURED_MODE},
        {"two small LUTs",
         [](HAND_ALM& a) {
             a.lut(LUT0, 1, {0, 1}), a.lut(LUT1, 2, {0, 4});
         },
         false, E_XJ_ALE_FRACTURED_MODE},
        {"input E kept in place, top",
         [](HAND_ALM& a) {
             // Pin 4 is input E. Without rotation it cannot move to another pin, so two inputs are
             // enough to leave the fractured mode, although four inputs on pins 0 to 3 stay in it.
             a.lut(LUT0, 1, {0, 4});
         },
         true, E_XJ_ALE_6LUT_TOP_MODE},
        {"input E kept in place, bottom", [](HAND_ALM& a) { a.lut(LUT1, 1, {4}); }, true,
         E_XJ_ALE_6LUT_BOT_MODE},
        {"input E with both LUTs", [](HAND_ALM& a) { a.lut(LUT0, 1, {4}), a.lut(LUT1, 2, {0}); }, true,
         E_XJ_ALE_FRACTURED_MODE, false},
        {"six inputs, top",
         [](HAND_ALM& a) {
             a.lut(LUT0, 1, {0, 1, 2, 3, 4, 5});
         },
         false, E_XJ_ALE_6LUT_TOP_MODE},
        {"six inputs, bottom",
         [](HAND_ALM& a) {
             a.lut(LUT1, 1, {0, 1, 2, 3, 4, 6});
         },
         false, E_XJ_ALE_6LUT_BOT_MODE},
        {"seven inputs, top",
         [](HAND_ALM& a) {
             a.lut(LUT0, 1, {0, 1, 2, 3, 4, 5, 6});
         },
         false, E_XJ_ALE_7LUT_TOP_MODE},
        {"seven inputs, bottom",
         [](HAND_ALM& a) {
             a.lut(LUT1, 1, {0, 1, 2, 3, 4, 5, 6});
         },
         false, E_XJ_ALE_7LUT_BOT_MODE},
        {"two six-input LUTs",
         [](HAND_ALM& a) {
             // A mode exists for this pair, so the failure is expected from the routing stage as
             // NO_SOLUTION_FOUND, not from the mode choice as NO_SOLUTION_POSSIBLE.
             a.lut(LUT0, 1, {0, 1, 2, 3, 4, 5}), a.lut(LUT1, 2, {0, 1, 2, 3, 4, 5});
         },
         false, E_XJ_ALE_6LUT_PAIR_MODE},
        {"seven inputs beside a used LUT",
         [](HAND_ALM& a) {
             // Seven inputs need both halves of the ALM, so a second used LUT leaves no mode at
             // all.
             a.lut(LUT0, 1, {0, 1, 2, 3, 4, 5, 6}), a.lut(LUT1, 2, {0});
         },
         false, E_XJ_ALE_NO_MODE},
        {"adder with shared arithmetic",
         [&](HAND_ALM& a) {
             a.lut(LUT0, 1, {0, 1});
             // Set on the block itself, because the choice of this mode depends on the flag and
             // not on a connection.
             a.net().get_block(LUT0).uses_shared_arith = 1;
             carry(a);
         },
         false, E_XJ_ALE_ADDER_SHARE_IN_MODE},
        {"adder with combout",
         [&](HAND_ALM& a) {
             a.lut(LUT0, 1, {0, 1});
             carry(a);
             a.leave(LUT0, XJ_ALE_LUT_OUT_COMBOUT, a.new_net());
         },
         false, E_XJ_ALE_ADDER_COMBOUT_MODE},
        {"adder with shareout",
         [&](HAND_ALM& a) {
             a.lut(LUT0, 1, {0, 1});
             carry(a);
             a.leave(LUT0, XJ_ALE_LUT_OUT_SHAREOUT, a.new_net());
         },
         false, E_XJ_ALE_ADDER_SHARE_OUT_MODE},
        {"plain adder",
         [&](HAND_ALM& a) {
             a.lut(LUT0, 1, {0, 1});
             carry(a);
             a.leave(LUT0, XJ_ALE_LUT_OUT_SUMOUT, a.new_net());
         },
         false, E_XJ_ALE_ADDER_MODE},
        {"carry beside a plain LUT",
         [&](HAND_ALM& a) {
             // The carry chain is on the top LUT only. A used bottom LUT without a carry fits
             // neither the adder modes nor the others.
             a.lut(LUT0, 1, {0});
             carry(a);
             a.lut(LUT1, 2, {0});
         },
         false, E_XJ_ALE_NO_MODE},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        HAND_ALM alm;
        c.build(alm);
        t_xj_ale_error_status status;
        // Starts as a text so that the null expected after a success proves that the solver wrote
        // the reason, and did not just leave it alone.
        char const* reason = "unset";
        e_xj_ale_status const result = alm.solve(&status, &reason, c.no_rotation);
        EXPECT_EQ(alm.ale().m_ale_mode, c.mode);
        if (c.mode == E_XJ_ALE_NO_MODE) {
            EXPECT_EQ(result, E_XJ_ALE_NO_SOLUTION_POSSIBLE);
            EXPECT_EQ(status.error_code, XJ_ALE_ERROR_NO_MODE);
            // The ids are the atom ids given to lut() in the rows: 1 for the top LUT and 2 for the
            // bottom one.
            EXPECT_EQ(status.first_id, 1);
            EXPECT_EQ(status.second_id, 2);
            EXPECT_STREQ(reason, "the cells in the ALM contain incompatible equations");
        } else if (c.mode == E_XJ_ALE_6LUT_PAIR_MODE) {
            EXPECT_EQ(result, E_XJ_ALE_NO_SOLUTION_FOUND) << "two six-input LUTs never solve";
            EXPECT_STREQ(reason, "not all of the LUT inputs are routable. The cells in the ALM may contain "
                                 "incompatible equations.");
        } else if (!c.solves) {
            EXPECT_EQ(result, E_XJ_ALE_NO_SOLUTION_FOUND)
                << "input E has no LEIM of its own when kept in place";
            EXPECT_STREQ(reason, "not all of the LUT inputs are routable.");
        } else {
            EXPECT_EQ(result, E_XJ_ALE_SOLUTION_FOUND);
            EXPECT_EQ(reason, nullptr);
            EXPECT_EQ(status.error_code, 0);
        }
    }
}

// Follows nets from the LUT pins back to their sources after a solve, with and without rotation.
// Every input gets a net of its own here, so a swapped pair of inputs cannot pass unnoticed.
TEST(AlmSolver, SolvedLutInputsEnterThroughLeimsWithTheirAtomPorts) {
    struct CASE {
        char const* name;
        std::vector<int> top;
        std::vector<int> bottom;
        bool no_rotation;
    };
    // The second row has 5 + 3 = 8 different nets and so leaves no LEIM spare. The fractured row
    // in place avoids pin 4, because input E kept in place has no LEIM of its own when both LUTs
    // are used.
    CASE const cases[] = {
        {"fractured, rotated", {0, 1, 4}, {2, 6}, false},
        {"fractured, eight LEIMs for eight nets", {0, 1, 2, 3, 4}, {1, 2, 3}, false},
        {"fractured in place", {0, 1, 2, 3, 5}, {2, 3, 5}, true},
        {"six inputs, top", {0, 1, 2, 3, 4, 5}, {}, false},
        {"six inputs in place, bottom", {}, {0, 1, 2, 3, 4, 5}, true},
        {"seven inputs, top", {0, 1, 2, 3, 4, 5, 6}, {}, false},
        {"seven inputs, bottom", {}, {0, 1, 2, 3, 4, 5, 6}, false},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        HAND_ALM alm;
        if (!c.top.empty())
            for (int const pin : c.top)
                alm.place(LUT0, 1), alm.drive(LUT0, pin, alm.new_net());
        if (!c.bottom.empty())
            for (int const pin : c.bottom)
                alm.place(LUT1, 2), alm.drive(LUT1, pin, alm.new_net());
        // Both snapshots must be taken before the solve, which replaces the direct connections
        // that nets_of() looks for.
        std::map<unsigned, int> const top = nets_of(alm, LUT0);
        std::map<unsigned, int> const bottom = nets_of(alm, LUT1);
        ASSERT_EQ(alm.solve(nullptr, nullptr, c.no_rotation), E_XJ_ALE_SOLUTION_FOUND);
        if (alm.ale().m_ale_mode == E_XJ_ALE_7LUT_TOP_MODE ||
            alm.ale().m_ale_mode == E_XJ_ALE_7LUT_BOT_MODE) {
            // One input of the seven crosses to the other LUT; every net still arrives once.
            std::map<unsigned, int> all = top;
            // In the seven-input rows one of the two maps is empty, so merging them by pin number
            // loses nothing.
            all.insert(bottom.begin(), bottom.end());
            std::map<unsigned, int> arrived;
            for (int const lut : {LUT0, LUT1})
                for (int pin = 0; pin < XJ_NUM_LUT_DATA_INPUTS; ++pin) {
                    CDB_IBR_LOGICAL_PORT const& record =
                        alm.ale().m_logical_to_lut_input_map[lut - LUT0][pin];
                    // Ports are gathered from both LUTs under their own index, which makes the
                    // comparison independent of the LUT and the pin where each one ended up.
                    if (!(record == SOLVER_HARDWARE_ALE::UNDEFINED_PORT))
                        arrived[CDB_IBR_GRAPH_READER::index(record)] = alm_trace_net(alm.net(), lut, pin);
                }
            EXPECT_EQ(arrived, all);
            continue;
        }
        expect_lut_inputs_keep_their_nets(alm, LUT0, top);
        expect_lut_inputs_keep_their_nets(alm, LUT1, bottom);
        if (c.no_rotation) {
            // The key is the pin used before the solve. Finding the net on that same pin shows
            // that nothing was rotated, which the record check above would accept.
            for (auto const& [pin, net] : top)
                EXPECT_EQ(alm_trace_net(alm.net(), LUT0, static_cast<int>(pin)), net)
                    << "inputs stay in place";
        }
    }
}

TEST(AlmSolver, AVccFlipFlopTakesTheFreeLutOfItsHalfOnce) {
    HAND_ALM alm;
    alm.place(FF0, 10);
    // Net 0 stands for VCC. No LEIM brings it in, so the solver has to make a LUT that produces
    // it.
    alm.drive(FF0, XJ_ALE_FF_IN_D, 0);
    ASSERT_EQ(alm.solve(), E_XJ_ALE_SOLUTION_FOUND);
    // An atom id of -2 marks a LUT that the solver created itself and that belongs to no atom of
    // the design.
    EXPECT_EQ(alm.net().get_block(LUT0).atom_id, -2);
    EXPECT_EQ(driver_of(alm, FF0, XJ_ALE_FF_IN_D).connecting_block, LUT0);
    EXPECT_EQ(driver_of(alm, FF0, XJ_ALE_FF_IN_D).connecting_pin, XJ_ALE_LUT_OUT_COMBOUT);

    // FF0 and FF1 sit in the same half. FF0 takes the free LUT, so FF1 finds it occupied and the
    // solve ends there. The status names the flip-flop left over, 11, and the created LUT in its
    // way, -2.
    HAND_ALM twice;
    twice.place(FF0, 10);
    twice.place(FF1, 11);
    twice.drive(FF0, XJ_ALE_FF_IN_D, 0);
    twice.drive(FF1, XJ_ALE_FF_IN_D, 0);
    t_xj_ale_error_status status;
    char const* reason = nullptr;
    EXPECT_EQ(twice.solve(&status, &reason), E_XJ_ALE_NO_SOLUTION_POSSIBLE);
    EXPECT_EQ(status.error_code, XJ_ALE_ERROR_NO_VCC_LUT);
    EXPECT_EQ(status.first_id, 11);
    EXPECT_EQ(status.second_id, -2);
    EXPECT_STREQ(reason, "a VCC could not be routed to a FF's D Input");
}

// A flip-flop's D input is reached through a LUT, so a net from outside needs either a free LUT as
// a wire or the flip-flop's SData input. The blocks go from the easy case to those where both ways
// are closed.
TEST(AlmSolver, FlipFlopsFedFromOutsideShareAWireLutOrMoveToSData) {
    {
        SCOPED_TRACE("one net, free LUT");
        HAND_ALM alm;
        int const net = alm.new_net(2);
        alm.place(FF0, 10), alm.place(FF1, 11);
        alm.drive(FF0, XJ_ALE_FF_IN_D, net);
        alm.drive(FF1, XJ_ALE_FF_IN_D, net);
        ASSERT_EQ(alm.solve(), E_XJ_ALE_SOLUTION_FOUND);
        EXPECT_EQ(alm.net().get_block(LUT0).atom_id, -2);
        EXPECT_EQ(driver_of(alm, FF0, XJ_ALE_FF_IN_D).connecting_block, LUT0);
        EXPECT_EQ(driver_of(alm, FF1, XJ_ALE_FF_IN_D).connecting_block, LUT0);
        // The pin that the wire LUT listens on depends on the mode: input C in mode 0, pin 0 in
        // another mode.
        EXPECT_EQ(alm_trace_net(alm.net(), LUT0, alm.ale().m_ale_mode == 0 ? XJ_ALE_LUT_IN_C : 0), net)
            << "the wire LUT takes the net on input C";
    }
    {
        SCOPED_TRACE("one net, LUT in use");
        HAND_ALM alm;
        // Occupies the LUT of this half, so no wire LUT can be made and the net has to reach both
        // flip-flops through SData.
        alm.lut(LUT0, 1, {0, 1});
        int const net = alm.new_net(2);
        alm.place(FF0, 10), alm.place(FF1, 11);
        alm.drive(FF0, XJ_ALE_FF_IN_D, net);
        alm.drive(FF1, XJ_ALE_FF_IN_D, net);
        // The record is written by hand because drive() on the netlist is not what this check is
        // about: the solver must carry the port's record along when it moves the connection from D
        // to SData.
        alm.ale().m_logical_to_d_map[0] = CDB_IBR_LOGICAL_PORT(10, ITERM_SYMBOL("DATAA"), 0);
        ASSERT_EQ(alm.solve(), E_XJ_ALE_SOLUTION_FOUND);
        EXPECT_EQ(alm_trace_net(alm.net(), FF0, XJ_ALE_FF_IN_SDATA), net);
        EXPECT_EQ(alm_trace_net(alm.net(), FF1, XJ_ALE_FF_IN_SDATA), net);
        EXPECT_EQ(driver_of(alm, FF0, XJ_ALE_FF_IN_D).connecting_block, SOLVER_UNCONNECTED);
        EXPECT_EQ(alm.ale().m_logical_to_sdata_map[0].get_atom_id(), 10u) << "the D record moves to SData";
        EXPECT_EQ(alm.ale().m_logical_to_d_map[0], SOLVER_HARDWARE_ALE::UNDEFINED_PORT);
    }
    {
        SCOPED_TRACE("two nets, LUT in use");
        HAND_ALM alm;
        alm.lut(LUT0, 1, {0, 1});
        alm.place(FF0, 10), alm.place(FF1, 11);
        // The same setup as before but with two nets. One net could move to the SData of both
        // flip-flops, two different ones cannot.
        alm.drive(FF0, XJ_ALE_FF_IN_D, alm.new_net());
        alm.drive(FF1, XJ_ALE_FF_IN_D, alm.new_net());
        char const* reason = nullptr;
        EXPECT_EQ(alm.solve(nullptr, &reason), E_XJ_ALE_NO_SOLUTION_POSSIBLE);
        EXPECT_STREQ(reason, "not all of the FF inputs are routable.");
    }
    {
        SCOPED_TRACE("six-input mode, SData taken");
        HAND_ALM alm;
        // Six inputs take up the ALM's LUT logic, so FF2 in the other half gets no wire LUT, and
        // its own SData is already driven. Neither way to D is left.
        alm.lut(LUT0, 1, {0, 1, 2, 3, 4, 5});
        alm.place(FF2, 12);
        alm.drive(FF2, XJ_ALE_FF_IN_D, alm.new_net());
        alm.drive(FF2, XJ_ALE_FF_IN_SDATA, alm.new_net());
        t_xj_ale_error_status status;
        EXPECT_EQ(alm.solve(&status), E_XJ_ALE_NO_SOLUTION_POSSIBLE);
        EXPECT_EQ(status.error_code, XJ_ALE_ERROR_FF_UNROUTABLE);
        EXPECT_EQ(status.first_id, 12);
        EXPECT_EQ(status.second_id, -1) << "outside the fractured mode no LUT is named";
    }
}

// The solver has to give up a first placement of SData and try again. The failing attempt is run
// on its own first, to prove that the final success really needed the retry.
TEST(AlmSolver, AnSDataThatStarvesTheLutIsRetriedThroughTheOtherHalf) {
    HAND_ALM alm;
    alm.lut(LUT0, 1, {0, 1, 2, 3, 4});
    std::map<unsigned, int> const top = nets_of(alm, LUT0);
    int const sdata = alm.new_net();
    alm.place(FF0, 10);
    alm.drive(FF0, XJ_ALE_FF_IN_SDATA, sdata);

    // The first attempt alone fails: SData takes LEIM E0, and the five inputs need all five top LEIMs.
    int mask = -1;
    t_xj_ale_error_status status;
    char const* reason = nullptr;
    {
        // The single attempt works on a copy, since it changes the netlist it is given and alm
        // must still be unsolved for the full solve below.
        HAND_ALM probe;
        probe.net().copy_netlist(&alm.net());
        // The port records live outside the netlist and are copied separately. Half 0 is enough
        // because the bottom LUT is unused.
        for (int pin = 0; pin < XJ_NUM_LUT_DATA_INPUTS; ++pin)
            probe.ale().m_logical_to_lut_input_map[0][pin] = alm.ale().m_logical_to_lut_input_map[0][pin];
        EXPECT_EQ(probe.ale().solve_ale_with_sdata_feedback(&status, 0, 0, &mask, &reason, false,
                                                            E_ALM_FAMILY_SHARED_PAIR_CONTROLS, false),
                  E_XJ_ALE_NO_SOLUTION_FOUND);
        // The mask started as -1, so the 1 was written by the failed attempt. It is the feedback
        // that a further attempt can build on.
        EXPECT_EQ(mask, 1);
        EXPECT_STREQ(reason, "not all of the LUT inputs are routable.");
    }

    ASSERT_EQ(alm.solve(&status, &reason), E_XJ_ALE_SOLUTION_FOUND);
    // SData now comes in through F1 instead of E0, which leaves the five top LEIMs to the five LUT
    // inputs.
    EXPECT_EQ(driver_of(alm, FF0, XJ_ALE_FF_IN_SDATA).connecting_block, XJ_ALE_NETLIST_LEIM_F1);
    EXPECT_EQ(alm_trace_net(alm.net(), FF0, XJ_ALE_FF_IN_SDATA), sdata);
    expect_lut_inputs_keep_their_nets(alm, LUT0, top);
}

// The dump is looked for under a relative name, so the temporary folder is set up before either
// solve. The quiet solve must come first, as the verbose one leaves netlist.dot behind.
TEST(AlmSolver, QuietSolvesWriteNoDumpAndVerboseOnesDo) {
    TEMPORARY_FOLDER folder;
    HAND_ALM alm;
    alm.lut(LUT0, 1, {0});
    t_xj_ale_error_status status;
    alm.ale().solve_ale(&status, 0, nullptr, false, E_ALM_FAMILY_SHARED_PAIR_CONTROLS, false);
    EXPECT_FALSE(std::filesystem::exists("netlist.dot"));
    HAND_ALM verbose;
    verbose.lut(LUT1, 1, {2});
    testing::internal::CaptureStdout();
    verbose.ale().solve_ale(&status, 1, nullptr, false, E_ALM_FAMILY_SHARED_PAIR_CONTROLS, false);
    std::string const listing = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::filesystem::exists("netlist.dot"));
    // The input was placed on pin 2 and is expected on pin 5, so it has been rotated. The line is
    // matched as a whole, which ties the test to the block numbers and the dump's formatting.
    EXPECT_NE(
        read_file("netlist.dot").find("\tblock009:opin000 -> block015:ipin005 [color=red, style=bold];\n"),
        std::string::npos)
        << "a lone input takes the LEIM that the other LUT cannot use, F1, onto pin F";
    EXPECT_NE(listing.find("Block LUT 1\n"), std::string::npos);
    EXPECT_NE(listing.find("Net 2 Src"), std::string::npos);
}

TEST(AlmSolver, AFamilyWithoutRulesIsFatalWhereTheRuleApplies) {
    HAND_ALM alm;
    alm.lut(LUT0, 1, {0});
    t_xj_ale_error_status status;
    // The cast yields a family value for which the solver has no rule. A single one-input LUT is
    // enough to get as far as the check.
    EXPECT_FATAL(alm.ale().solve_ale(&status, 0, nullptr, false, E_ALM_FAMILY(2), false),
                 "need family support here");
}

// Compares the solver with alm_inputs_can_enter() in both directions: it must succeed when the
// inputs can enter, and must not when they cannot.
TEST(AlmSolver, RandomFracturedAlmsSolveExactlyWhenTheirLeimsSufficeAndKeepEveryNet) {
    // The seed is fixed and the raw generator output is used with %, without a library
    // distribution, so the same ALMs are built on every platform. Any added or removed random()
    // call changes all rounds after it.
    std::mt19937 random(1228);
    int solved = 0;
    for (int round = 0; round < 1500; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        HAND_ALM alm;
        // Nets common to both LUTs, so that some rounds have more inputs than different nets and
        // depend on inputs sharing a LEIM.
        int shared[3];
        for (int& net : shared)
            net = alm.new_net();
        std::vector<INPUT> inputs;
        for (int lut = 0; lut < 2; ++lut) {
            int used = 0;
            // At most five inputs for each LUT, since a sixth would lead out of the fractured mode
            // that this test is about.
            for (int pin = 0; pin < XJ_NUM_LUT_DATA_INPUTS && used < 5; ++pin)
                if (random() % 2) {
                    int const net = random() % 3 == 0 ? shared[random() % 3] : alm.new_net();
                    // Placed along with the first chosen input, so a LUT that draws no inputs
                    // stays unused.
                    alm.place(LUT0 + lut, lut + 1);
                    alm.drive(LUT0 + lut, pin, net);
                    inputs.push_back({lut, pin, net});
                    ++used;
                }
        }
        std::map<unsigned, int> const top = nets_of(alm, LUT0);
        std::map<unsigned, int> const bottom = nets_of(alm, LUT1);
        bool const possible = alm_inputs_can_enter(inputs, E_XJ_ALE_FRACTURED_MODE, false);
        e_xj_ale_status const result = alm.solve();
        ASSERT_EQ(alm.ale().m_ale_mode, E_XJ_ALE_FRACTURED_MODE);
        if (!possible) {
            // Either failing status will do here, as only a claimed solution would be wrong.
            EXPECT_NE(result, E_XJ_ALE_SOLUTION_FOUND);
            continue;
        }
        EXPECT_EQ(result, E_XJ_ALE_SOLUTION_FOUND) << "the LEIMs suffice";
        if (result != E_XJ_ALE_SOLUTION_FOUND)
            continue;
        ++solved;
        expect_lut_inputs_keep_their_nets(alm, LUT0, top);
        expect_lut_inputs_keep_their_nets(alm, LUT1, bottom);
        expect_lut_inputs_enter_as_the_graph_allows(alm, false);
    }
    // Guards the test itself: if the generator produced hardly any solvable ALMs, the checks above
    // would pass without testing much.
    EXPECT_GT(solved, 700);
}

// Compares the whole log, so a stage that is left out, repeated or moved shows up as a difference,
// and so does a changed letter in a message.
TEST(AlmSolver, AVerboseAttemptTracesEveryStageInOrder) {
    TEMPORARY_FOLDER folder;
    HAND_ALM alm;
    alm.lut(LUT0, 1, {0, 1});
    alm.place(FF0, 2);
    // Asks for VCC while LUT0 of the same half is in use, which makes the VCC stage fail. That
    // stage still logs its closing line after the failure, and no later stage appears.
    alm.drive(FF0, XJ_ALE_FF_IN_D, 0);
    DEBUG_LOG log("U2B2_CDB");
    t_xj_ale_error_status status;
    testing::internal::CaptureStdout();
    EXPECT_EQ(alm.ale().solve_ale(&status, 1, nullptr, false, E_ALM_FAMILY_SHARED_PAIR_CONTROLS, false),
              E_XJ_ALE_NO_SOLUTION_POSSIBLE);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"ALE: Input ALM\n", "ALE: Post Dedicated Connection Absorbtion\n",
                                        "ALE: VCC LUT Creation Impossible. Failing\n",
                                        "ALE: Post VCC Lut Creation\n"}))
        << "the VCC flip-flop's LUT is in use, so the attempt ends after that stage";

    HAND_ALM solvable;
    solvable.lut(LUT1, 1, {3});
    // Drops the lines of the first solve, so that the next comparison sees the second solve alone.
    log.take();
    testing::internal::CaptureStdout();
    EXPECT_EQ(solvable.ale().solve_ale(&status, 1, nullptr, false, E_ALM_FAMILY_SHARED_PAIR_CONTROLS, false),
              E_XJ_ALE_SOLUTION_FOUND);
    testing::internal::GetCapturedStdout();
    // This ALM has no flip-flops, yet the VCC and wire LUT stages are traced all the same. They
    // log whether or not they find work.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"ALE: Input ALM\n", "ALE: Post Dedicated Connection Absorbtion\n",
                                        "ALE: Post VCC Lut Creation\n", "ALE: Post Wire Lut Creation\n",
                                        "ALE: Post Push to output\n", "ALE: General Pull From Inputs\n",
                                        "ALE: Post Fractured Mode Pull From Input\n"}));
}

// Puts a synchronous clear on one flip-flop of a pair and checks whether its neighbour can live
// with it. The answer depends on how the neighbour is fed and on the family.
TEST(AlmSolver, FlipFlopPairsMustAgreeOnTheirSynchronousControls) {
    struct CASE {
        char const* name;
        E_ALM_FAMILY family;
        bool sdata_beside_sclear;
        e_xj_ale_status expected;
    };
    // The first two rows build the same ALM and differ only in the family, so a different result
    // can come only from the family's rule.
    CASE const cases[] = {
        {"LUT-fed pair, one synchronous clear, no family rule", E_ALM_FAMILY_NONE, false,
         E_XJ_ALE_SOLUTION_FOUND},
        {"LUT-fed pair, one synchronous clear, family rule", E_ALM_FAMILY_SHARED_PAIR_CONTROLS, false,
         E_XJ_ALE_NO_SOLUTION_POSSIBLE},
        {"SData without clear beside a clear", E_ALM_FAMILY_NONE, true, E_XJ_ALE_NO_SOLUTION_POSSIBLE},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        HAND_ALM alm;
        alm.lut(LUT0, 1, {0});
        alm.place(FF0, 2), alm.place(FF1, 3);
        if (c.sdata_beside_sclear) {
            alm.drive(FF0, XJ_ALE_FF_IN_SDATA, alm.new_net());
        } else {
            // The net leaves LUT0 and feeds both D inputs, a connection inside the ALM that needs
            // no LEIM and no wire LUT.
            int const combout = alm.new_net(2);
            alm.leave(LUT0, XJ_ALE_LUT_OUT_COMBOUT, combout);
            alm.drive(FF0, XJ_ALE_FF_IN_D, combout);
            alm.drive(FF1, XJ_ALE_FF_IN_D, combout);
        }
        // The clear goes to one flip-flop only. In the SData row that is FF1, beside FF0 with its
        // SData and no clear.
        alm.drive(c.sdata_beside_sclear ? FF1 : FF0, XJ_ALE_FF_IN_SCLR, alm.new_net());
        t_xj_ale_error_status status;
        char const* reason = nullptr;
        EXPECT_EQ(alm.ale().solve_ale(&status, 0, &reason, false, c.family, false), c.expected);
        if (c.expected != E_XJ_ALE_SOLUTION_FOUND) {
            EXPECT_STREQ(reason, "not all of the FF inputs are routable.");
        } else {
            EXPECT_EQ(driver_of(alm, FF1, XJ_ALE_FF_IN_D).connecting_block, LUT0) << "absorbed";
            // The clear must come from the LAB's control inputs and not through a LEIM, unlike the
            // data inputs.
            EXPECT_EQ(driver_of(alm, FF0, XJ_ALE_FF_IN_SCLR).connecting_block,
                      XJ_ALE_NETLIST_LAB_CONTROL_INPUTS);
        }
    }
}
