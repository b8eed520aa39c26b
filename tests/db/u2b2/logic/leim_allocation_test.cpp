#include "tests/db/u2b2/logic/alm_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr int LUTS[2] = {XJ_ALE_NETLIST_LUT_0, XJ_ALE_NETLIST_LUT_1};
int const NO_QFB[2] = {-1, -1};
int const FAKE_LEIMS[2] = {1, 6};

} // namespace

TEST(LeimAllocation, SearchSucceedsOnlyWithAValidAssignmentAndFailsWhereNoneExists) {
    alm_ensure_process_data();
    std::mt19937 random(20261228);
    int found_by_both = 0;
    int impossible = 0;
    for (int round = 0; round < 3000; ++round) {
        int const mode = std::array{0, 1, 3, 5, 7, 8}[random() % 6];
        bool const no_rotation = random() % 4 == 0;
        HAND_ALM alm;
        std::vector<INPUT> inputs;
        int nets[4];
        for (int& net : nets)
            net = alm.new_net();
        // The 6-LUT modes serve one LUT, as the mode choice has it.
        int const first_lut = mode == 3 ? 1 : 0;
        int const last_lut = mode == 1 ? 0 : 1;
        for (int lut = first_lut; lut <= last_lut; ++lut)
            for (int pin = 0; pin < XJ_NUM_LUT_DATA_INPUTS; ++pin)
                if (random() % 3 == 0) {
                    int const net = random() % 2 ? nets[random() % 4] : alm.new_net();
                    alm.drive(LUTS[lut], pin, net);
                    inputs.push_back({lut, pin, net});
                }
        SOLVER_HARDWARE_NETLIST_lut_input_to_leim_map map{};
        int const result = SOLVER_HARDWARE_ALE_LUT_TO_LEIM_HELPER::arm_style_lut_to_leim_map(
            alm.net(), &map, mode, NO_QFB, FAKE_LEIMS, no_rotation);
        bool const exists = alm_inputs_can_enter(inputs, mode, no_rotation);
        SCOPED_TRACE(testing::Message()
                     << "round " << round << " mode " << mode << " no_rotation " << no_rotation);
        if (!exists) {
            ++impossible;
            EXPECT_EQ(result, 2) << "no assignment exists";
            continue;
        }
        EXPECT_EQ(result, 1) << "an assignment exists";
        if (result != 1)
            continue;
        ++found_by_both;
        // The search's own answer must be one that the hardware can make.
        ALM_LEIM_REACH const reach(mode);
        int used_by_net[XJ_NUM_LEIMS];
        int used_by_lut[XJ_NUM_LEIMS][2] = {};
        std::fill(std::begin(used_by_net), std::end(used_by_net), -1);
        for (int lut = 0; lut < 2; ++lut) {
            int pins_taken = 0;
            for (int irecord = 0; irecord < map.lut_inputs[lut].num_inputs; ++irecord) {
                auto const& record = map.lut_inputs[lut].inputs[irecord];
                int const leim = record.allocated_leim;
                ASSERT_GE(leim, 0);
                int const pin = record.input_is_routed_to_this_lut_block_pin;
                ASSERT_GE(pin, 0);
                EXPECT_TRUE(alm_pins_for_input(mode, no_rotation, record.logical_input) & 1u << pin)
                    << "input " << record.logical_input << " may take pin " << pin;
                EXPECT_NE(used_by_net[leim] != -1 && used_by_net[leim] != record.net_id, true)
                    << "one net per LEIM";
                used_by_net[leim] = record.net_id;
                EXPECT_EQ(++used_by_lut[leim][lut], 1) << "one input of a LUT per LEIM";
                EXPECT_TRUE(reach.pins(lut, leim) & 1u << pin)
                    << ALM_LEIM_REACH::LEIM_NAMES[leim] << " reaches pin " << pin << " of LUT " << lut;
                EXPECT_FALSE(pins_taken & 1 << pin);
                pins_taken |= 1 << pin;
            }
        }
    }
    EXPECT_GT(found_by_both, 500) << "the cases must exercise successful searches";
    EXPECT_GT(impossible, 100) << "and impossible ones";
}

TEST(LeimAllocation, ANetOnBothLutsSharesOneLeimOnTheSamePin) {
    HAND_ALM alm;
    int const shared = alm.new_net();
    alm.place(XJ_ALE_NETLIST_LUT_0, 1);
    alm.place(XJ_ALE_NETLIST_LUT_1, 2);
    alm.drive(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_C, shared);
    alm.drive(XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_F, shared);
    SOLVER_HARDWARE_NETLIST_lut_input_to_leim_map map{};
    ASSERT_EQ(SOLVER_HARDWARE_ALE_LUT_TO_LEIM_HELPER::arm_style_lut_to_leim_map(alm.net(), &map, 0, NO_QFB,
                                                                                FAKE_LEIMS, false),
              1);
    auto const& top = map.lut_inputs[0].inputs[0];
    auto const& bottom = map.lut_inputs[1].inputs[0];
    EXPECT_EQ(top.partner_input, 0);
    EXPECT_EQ(top.allocated_leim, 4) << "LEIM B, the highest that both LUTs can use";
    EXPECT_EQ(bottom.allocated_leim, 4);
    EXPECT_EQ(top.input_is_routed_to_this_lut_block_pin, XJ_ALE_LUT_IN_B);
    EXPECT_EQ(bottom.input_is_routed_to_this_lut_block_pin, XJ_ALE_LUT_IN_B);
}

TEST(LeimAllocation, ALeimThatAlreadyCarriesTheNetIsReusedBeforeAFreeOne) {
    HAND_ALM alm;
    int const net = alm.new_net();
    // An SData pull has already put the net on LEIM E0.
    alm.drive(XJ_ALE_NETLIST_FF_0, XJ_ALE_FF_IN_SDATA, net);
    alm.net().pull_from_input(22, l_xj_ale_general_pullable_connections, XJ_ALE_NETLIST_INPUTS);
    alm.place(XJ_ALE_NETLIST_LUT_0, 1);
    alm.drive(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_A, net);
    SOLVER_HARDWARE_NETLIST_lut_input_to_leim_map map{};
    int const before = SOLVER_HARDWARE_ALE_LUT_TO_LEIM_HELPER::mask_off_used_leims(alm.net());
    EXPECT_EQ(before & 0xFF, 0xFF & ~(1 << 1)) << "E0 is in use";
    ASSERT_EQ(SOLVER_HARDWARE_ALE_LUT_TO_LEIM_HELPER::arm_style_lut_to_leim_map(alm.net(), &map, 0, NO_QFB,
                                                                                FAKE_LEIMS, false),
              1);
    EXPECT_EQ(map.lut_inputs[0].inputs[0].allocated_leim, 1);
    EXPECT_EQ(map.lut_inputs[0].inputs[0].input_is_routed_to_this_lut_block_pin, XJ_ALE_LUT_IN_D);
}

TEST(LeimAllocation, WithoutRotationAnInputWithoutANaturalLeimCannotBeRouted) {
    HAND_ALM alm;
    alm.lut(XJ_ALE_NETLIST_LUT_0, 1, {XJ_ALE_LUT_IN_A, XJ_ALE_LUT_IN_E});
    SOLVER_HARDWARE_NETLIST_lut_input_to_leim_map map{};
    EXPECT_EQ(SOLVER_HARDWARE_ALE_LUT_TO_LEIM_HELPER::arm_style_lut_to_leim_map(alm.net(), &map, 0, NO_QFB,
                                                                                FAKE_LEIMS, true),
              2);
    EXPECT_EQ(SOLVER_HARDWARE_ALE_LUT_TO_LEIM_HELPER::arm_style_lut_to_leim_map(alm.net(), &map, 0, NO_QFB,
                                                                                FAKE_LEIMS, false),
              1);
}

TEST(LeimAllocation, AFlipFlopOutputThatComesBackUsesTheSelectorFeedback) {
    HAND_ALM alm;
    int const q = alm.new_net();
    alm.place(XJ_ALE_NETLIST_FF_1, 5);
    alm.leave(XJ_ALE_NETLIST_FF_1, XJ_ALE_FF_OUT_Q, q);
    alm.net().push_to_output(16, l_xj_ale_pushable_connections, XJ_ALE_NETLIST_OUTPUTS);
    alm.lut(XJ_ALE_NETLIST_LUT_0, 1, {XJ_ALE_LUT_IN_A});
    alm.drive(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_C, q);
    int input = -1;
    EXPECT_TRUE(l_is_a_qfb_possible(alm.net(), XJ_ALE_NETLIST_LUT_0, XJ_ALE_NETLIST_FF_1, &input));
    EXPECT_EQ(input, XJ_ALE_LUT_IN_C);
    EXPECT_FALSE(l_is_a_qfb_possible(alm.net(), XJ_ALE_NETLIST_LUT_0, XJ_ALE_NETLIST_FF_0, &input));

    ASSERT_EQ(alm.ale().perform_leim_allocation(E_XJ_ALE_FRACTURED_MODE, l_num_frac_mode_qfb_by_ff,
                                                l_frac_mode_qfb_by_ff, false),
              E_XJ_ALE_NO_SOLUTION_FOUND);
    SOLVER_HARDWARE_NETLIST const& n = alm.net();
    auto const edge = [&](int block, int pin) { return n.get_input_pin_const(block, pin)->edge; };
    EXPECT_EQ(edge(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_D).connecting_block, XJ_ALE_NETLIST_D0_SELECTOR);
    EXPECT_EQ(edge(XJ_ALE_NETLIST_D0_SELECTOR, 2).connecting_block, XJ_ALE_NETLIST_FF_1)
        << "Q into the QFB input";
    EXPECT_EQ(CDB_IBR_GRAPH_READER::index(alm.ale().m_logical_to_lut_input_map[0][XJ_ALE_LUT_IN_D]),
              unsigned{XJ_ALE_LUT_IN_C})
        << "the atom port follows its net onto pin D";
    EXPECT_EQ(CDB_IBR_GRAPH_READER::index(alm.ale().m_logical_to_lut_input_map[0][XJ_ALE_LUT_IN_C]),
              unsigned{XJ_ALE_LUT_IN_A})
        << "input A's net takes LEIM DC0, which feeds pin C";
    EXPECT_EQ(SOLVER_HARDWARE_ALE_LUT_TO_LEIM_HELPER::mask_off_used_leims(n) & 0xFF, 0xFF)
        << "only the LUT pull rows, which come later, take LEIMs";
}

TEST(LeimAllocation, SevenLutModesMoveTheirExtraInputsAcrossTheHalves) {
    HAND_ALM top;
    top.lut(XJ_ALE_NETLIST_LUT_0, 1, {0, 1, 2, 3, 4, 5, 6});
    int const g = top.net().get_input_pin_const(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_G)->edge.connecting_pin;
    top.ale().perform_7lut_top_mode_leim_allocation();
    EXPECT_EQ(top.net().get_input_pin_const(XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_D)->edge.connecting_pin, g);
    EXPECT_EQ(CDB_IBR_GRAPH_READER::index(top.ale().m_logical_to_lut_input_map[1][XJ_ALE_LUT_IN_D]), 6u);

    HAND_ALM bottom;
    bottom.lut(XJ_ALE_NETLIST_LUT_1, 1, {0, 1, 2, 3, 4, 5, 6});
    auto const net_at = [&](int block, int pin) {
        return bottom.net().get_input_pin_const(block, pin)->edge.connecting_pin;
    };
    int const c = net_at(XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_C);
    int const gb = net_at(XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_G);
    bottom.ale().perform_7lut_bot_mode_leim_allocation();
    EXPECT_EQ(net_at(XJ_ALE_NETLIST_LUT_0, XJ_ALE_LUT_IN_D), c);
    EXPECT_EQ(net_at(XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_C), gb);
    EXPECT_EQ(bottom.net().get_input_pin_const(XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_G)->edge.connecting_block,
              SOLVER_UNCONNECTED);
    EXPECT_EQ(CDB_IBR_GRAPH_READER::index(bottom.ale().m_logical_to_lut_input_map[0][XJ_ALE_LUT_IN_D]), 2u);
    EXPECT_EQ(CDB_IBR_GRAPH_READER::index(bottom.ale().m_logical_to_lut_input_map[1][XJ_ALE_LUT_IN_C]), 6u);

    HAND_ALM empty;
    EXPECT_FATAL(empty.ale().perform_7lut_top_mode_leim_allocation(), "block_id == XJ_ALE_NETLIST_INPUTS");
    EXPECT_FATAL(empty.ale().perform_7lut_bot_mode_leim_allocation(), "g_block_id == XJ_ALE_NETLIST_INPUTS");
}
