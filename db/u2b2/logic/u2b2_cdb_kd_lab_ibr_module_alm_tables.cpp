// The ALM as constant data: its block types, blocks, pin names, fixed wires and the rewrite rows that the
// solver applies. Rows name blocks and pins by their enumerators, so each row reads as the wire it is.
#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module_alm.h"

namespace {

// Block types.
enum : int {
    // The values run from 0 to 9 in the order of the rows of l_xj_alm_meta_blocks, whose first
    // field repeats them. A type inserted in the middle shifts every later value, so the enum and
    // that table have to change together.
    T_INPUTS,
    T_OUTPUTS,
    T_LEIM,
    T_E_SELECTOR,
    T_D_SELECTOR,
    T_LUT,
    T_FF,
    T_OUTPUT_DRIVER,
    T_CONTROL_INPUTS,
    T_CONTROL_OUTPUTS,
};

// Pins of the selector multiplexers, output drivers and LAB control blocks.
enum : int {
    // Inputs and outputs of a block are counted separately, each from 0, so LEIM_IN and LEIM_OUT
    // share a value without naming the same pin. Which side a number means follows from the column
    // of the row in which it stands.
    LEIM_IN = 0,
    LEIM_OUT = 0,
    E_SEL_IN_LEIME = 0,
    // The 6-LUT feedback rows bring a flip-flop's Q back to the LUT's E pin through this input.
    // The selector passes one input at a time, so such a feedback takes the place of the E LEIM on
    // that pin.
    E_SEL_IN_QFB = 1,
    D_SEL_IN_LEIM_E = 0,
    // The fractured rows feed the D pin from the E LEIM through input 0. In the 6-LUT rows the E
    // LEIM is needed for the E pin, so D comes from the other half's DC LEIM through this input:
    // D0SEL takes DC1 and D1SEL takes DC0.
    D_SEL_IN_LEIM_DC = 1,
    D_SEL_IN_QFB = 2,
    SEL_OUT = 0,
    DRIVER_IN = 0,
    CTRL_CIN = 0,
    CTRL_SHAREIN = 1,
    CTRL_CLK0 = 2,
    CTRL_CLK1 = 3,
    // The jump from 3 to 5 is intended to match the pin table: input 4 is the third clock, "Clk
    // Clk Enable 2 In", and no wire or rewrite row uses it.
    CTRL_CLR0 = 5,
    CTRL_CLR1 = 6,
    // Ends on the sload pins of all four flip-flops, while pin 8 ends on their synchronous clear
    // pins. The flip-flops of an ALM therefore share one sload and one synchronous clear.
    CTRL_SLOAD_OR_SCLR = 7,
    CTRL_SCLR = 8,
    CTRL_OUT_COUT = 0,
    CTRL_OUT_SHAREOUT = 1,
};

// The short names carry the split of the ALM: LUT0 with FF0, FF1 and the LEIMs F0, E0 and DC0 is
// the top half, LUT1 with FF2, FF3 and F1, E1 and DC1 the bottom half.
constexpr int LUT0 = XJ_ALE_NETLIST_LUT_0;
constexpr int LUT1 = XJ_ALE_NETLIST_LUT_1;
constexpr int FF0 = XJ_ALE_NETLIST_FF_0;
constexpr int FF1 = XJ_ALE_NETLIST_FF_1;
constexpr int FF2 = XJ_ALE_NETLIST_FF_2;
constexpr int FF3 = XJ_ALE_NETLIST_FF_3;
constexpr int F0 = XJ_ALE_NETLIST_LEIM_F0;
constexpr int E0 = XJ_ALE_NETLIST_LEIM_E0;
constexpr int DC0 = XJ_ALE_NETLIST_LEIM_DC0;
// LEIMs A and B belong to neither half. In the fractured and 6-LUT pull tables each of them feeds
// the same pin of both LUTs, so two LUTs that both use pin A must agree on its net.
constexpr int LA = XJ_ALE_NETLIST_LEIM_A;
constexpr int LB = XJ_ALE_NETLIST_LEIM_B;
constexpr int DC1 = XJ_ALE_NETLIST_LEIM_DC1;
constexpr int E1 = XJ_ALE_NETLIST_LEIM_E1;
constexpr int F1 = XJ_ALE_NETLIST_LEIM_F1;
constexpr int E0SEL = XJ_ALE_NETLIST_E0_SELECTOR;
constexpr int D0SEL = XJ_ALE_NETLIST_D0_SELECTOR;
constexpr int D1SEL = XJ_ALE_NETLIST_D1_SELECTOR;
constexpr int E1SEL = XJ_ALE_NETLIST_E1_SELECTOR;
// The two B0 drivers serve LUT0, FF0 and FF1, the two B1 drivers LUT1, FF2 and FF3. A LUT output
// may reach either driver of its half, but a flip-flop only one: FF0 has B0OUT0 and FF1 has
// B0OUT1.
constexpr int B0OUT0 = XJ_ALE_NETLIST_OUTPUT_B0_LEOUT0;
constexpr int B0OUT1 = XJ_ALE_NETLIST_OUTPUT_B0_LEOUT1;
constexpr int B1OUT0 = XJ_ALE_NETLIST_OUTPUT_B1_LEOUT0;
constexpr int B1OUT1 = XJ_ALE_NETLIST_OUTPUT_B1_LEOUT1;
constexpr int CTRL_IN = XJ_ALE_NETLIST_LAB_CONTROL_INPUTS;
constexpr int CTRL_OUT = XJ_ALE_NETLIST_LAB_CONTROL_OUTPUTS;

// These are output pin numbers, counted apart from the inputs, and belong in the second column of
// a wire, push or pull row.
constexpr int Q = XJ_ALE_FF_OUT_Q;
constexpr int COMBOUT = XJ_ALE_LUT_OUT_COMBOUT;
constexpr int SUMOUT = XJ_ALE_LUT_OUT_SUMOUT;
constexpr int COUT = XJ_ALE_LUT_OUT_COUT;
constexpr int SHAREOUT = XJ_ALE_LUT_OUT_SHAREOUT;

// The QFB rows: the LUT input through a selector's QFB input, then the selector's QFB input from Q.
constexpr SOLVER_HARDWARE_DESC_PULL_CONNECTION l_xj_ale_frac_qfb_from_ff0[] = {
    {D0SEL, SEL_OUT, D_SEL_IN_QFB, LUT0, XJ_ALE_LUT_IN_D},
    {FF0, Q, -1, D0SEL, D_SEL_IN_QFB},
};
// Uses the same selector input as the rows for FF0. One pin carries one net, so LUT0 can take
// feedback on D from FF0 or from FF1, not from both at once.
constexpr SOLVER_HARDWARE_DESC_PULL_CONNECTION l_xj_ale_frac_qfb_from_ff1[] = {
    {D0SEL, SEL_OUT, D_SEL_IN_QFB, LUT0, XJ_ALE_LUT_IN_D},
    {FF1, Q, -1, D0SEL, D_SEL_IN_QFB},
};
// The bottom half mirrors the top: FF2 and FF3 feed back to LUT1 only, through D1SEL.
constexpr SOLVER_HARDWARE_DESC_PULL_CONNECTION l_xj_ale_frac_qfb_from_ff2[] = {
    {D1SEL, SEL_OUT, D_SEL_IN_QFB, LUT1, XJ_ALE_LUT_IN_D},
    {FF2, Q, -1, D1SEL, D_SEL_IN_QFB},
};
constexpr SOLVER_HARDWARE_DESC_PULL_CONNECTION l_xj_ale_frac_qfb_from_ff3[] = {
    {D1SEL, SEL_OUT, D_SEL_IN_QFB, LUT1, XJ_ALE_LUT_IN_D},
    {FF3, Q, -1, D1SEL, D_SEL_IN_QFB},
};
// With six inputs the D selector is taken by the other half's DC LEIM, so the feedback enters on
// pin E through the E selector. As in the fractured rows, -1 marks the end of the route, since a Q
// output has no input pin through which the net could be pulled further.
constexpr SOLVER_HARDWARE_DESC_PULL_CONNECTION l_xj_ale_6lut_qfb_from_ff0[] = {
    {E0SEL, SEL_OUT, E_SEL_IN_QFB, LUT0, XJ_ALE_LUT_IN_E},
    {FF0, Q, -1, E0SEL, E_SEL_IN_QFB},
};
constexpr SOLVER_HARDWARE_DESC_PULL_CONNECTION l_xj_ale_6lut_qfb_from_ff1[] = {
    {E0SEL, SEL_OUT, E_SEL_IN_QFB, LUT0, XJ_ALE_LUT_IN_E},
    {FF1, Q, -1, E0SEL, E_SEL_IN_QFB},
};
constexpr SOLVER_HARDWARE_DESC_PULL_CONNECTION l_xj_ale_6lut_qfb_from_ff2[] = {
    {E1SEL, SEL_OUT, E_SEL_IN_QFB, LUT1, XJ_ALE_LUT_IN_E},
    {FF2, Q, -1, E1SEL, E_SEL_IN_QFB},
};
constexpr SOLVER_HARDWARE_DESC_PULL_CONNECTION l_xj_ale_6lut_qfb_from_ff3[] = {
    {E1SEL, SEL_OUT, E_SEL_IN_QFB, LUT1, XJ_ALE_LUT_IN_E},
    {FF3, Q, -1, E1SEL, E_SEL_IN_QFB},
};

// LEIM masks, bit j for LEIM j of xj_leim_blocks.
constexpr int M_F0 = 1 << 0;
// The bit position is an index into xj_leim_blocks, not a block number: M_E0 is bit 1 because E0
// stands second there. Reordering that array without these constants would send nets to the wrong
// LEIMs.
constexpr int M_E0 = 1 << 1;
constexpr int M_DC0 = 1 << 2;
constexpr int M_A = 1 << 3;
constexpr int M_B = 1 << 4;
constexpr int M_DC1 = 1 << 5;
constexpr int M_E1 = 1 << 6;
constexpr int M_F1 = 1 << 7;

// Bits 0 to 4, value 31. Together with FRAC_BOT, bits 3 to 7 and value 248, it covers all eight
// LEIMs, and the two overlap only in A and B, value 24.
constexpr int FRAC_TOP = M_F0 | M_E0 | M_DC0 | M_A | M_B;
constexpr int FRAC_BOT = M_A | M_B | M_DC1 | M_E1 | M_F1;
// A 6-LUT needs one LEIM more than a fractured LUT, so each half also borrows the other's DC LEIM.
// SIX_TOP is 31 + 32 = 63 and SIX_BOT is 248 + 4 = 252, leaving DC0, A, B and DC1 common to both
// LUTs.
constexpr int SIX_TOP = M_F0 | M_E0 | M_DC0 | M_A | M_B | M_DC1;
constexpr int SIX_BOT = M_DC0 | M_A | M_B | M_DC1 | M_E1 | M_F1;
// The fractured set without the F LEIM, which the share modes reserve for input F.
constexpr int SHARE_TOP = M_E0 | M_DC0 | M_A | M_B;
constexpr int SHARE_BOT = M_A | M_B | M_DC1 | M_E1;
// Three LEIMs for the three inputs A, B and C. When all three are in use they fill the set
// completely.
constexpr int ADDER_TOP = M_DC0 | M_A | M_B;
constexpr int ADDER_BOT = M_A | M_B | M_DC1;
// Overlaps ADDER_TOP in DC0. If A, B and C occupy DC0, A and B, then inputs D and F are left with
// F0 and E0; with a free place among the first three, D or F may use DC0 as well.
constexpr int ADDER_TOP_EF = M_F0 | M_E0 | M_DC0;
constexpr int ADDER_BOT_EF = M_DC1 | M_E1 | M_F1;

//                                                   A          B          C          D          E       F G
constexpr int l_fractured_top_lut_input_to_leim[] = {FRAC_TOP, FRAC_TOP, FRAC_TOP, FRAC_TOP,
                                                     FRAC_TOP, FRAC_TOP, FRAC_TOP};
// Each array holds one mask per LUT input, A to G, and a set bit allows the input on that LEIM.
// Equal masks in all columns let the inputs trade places freely within the set.
constexpr int l_fractured_bot_lut_input_to_leim[] = {FRAC_BOT, FRAC_BOT, FRAC_BOT, FRAC_BOT,
                                                     FRAC_BOT, FRAC_BOT, FRAC_BOT};
// The same free exchange over the six LEIMs of SIX_TOP, which include DC1 from the other half.
constexpr int l_sixlut_top_lut_input_to_leim[] = {SIX_TOP, SIX_TOP, SIX_TOP, SIX_TOP,
                                                  SIX_TOP, SIX_TOP, SIX_TOP};
constexpr int l_sixlut_bot_lut_input_to_leim[] = {SIX_BOT, SIX_BOT, SIX_BOT, SIX_BOT,
                                                  SIX_BOT, SIX_BOT, SIX_BOT};
// One LEIM per input, so nothing can be exchanged. The masks follow the 7-LUT pull rows: C on DC0,
// D on DC1 and the seventh input G on E1, whose route ends on pin D of LUT1.
constexpr int l_sevenlut_top_top_lut_input_to_leim[] = {M_A, M_B, M_DC0, M_DC1, M_E0, M_F0, M_E1};
// All zero: in this mode the other LUT has no data inputs of its own to place on LEIMs.
constexpr int l_sevenlut_top_bot_lut_input_to_leim[] = {0, 0, 0, 0, 0, 0, 0};
constexpr int l_sevenlut_bot_top_lut_input_to_leim[] = {0, 0, 0, 0, 0, 0, 0};
// The mirror of the top case: C and D exchange their DC LEIMs, E and F use E1 and F1, and G
// arrives on E0.
constexpr int l_sevenlut_bot_bot_lut_input_to_leim[] = {M_A, M_B, M_DC1, M_DC0, M_E1, M_F1, M_E0};
// A to D may trade places over E0, DC0, A and B, while F is tied to F0. A zero mask, as for E and
// G, leaves an input with no LEIM at all.
constexpr int l_adder_share_in_mode_top_lut_input_to_leim[] = {SHARE_TOP, SHARE_TOP, SHARE_TOP, SHARE_TOP,
                                                               0,         M_F0,      0};
constexpr int l_adder_share_in_mode_bot_lut_input_to_leim[] = {SHARE_BOT, SHARE_BOT, SHARE_BOT, SHARE_BOT,
                                                               0,         M_F1,      0};
// Holds the same masks as the share-in mode. The two modes have tables of their own, so a change
// meant for both has to be made twice.
constexpr int l_adder_share_out_mode_top_lut_input_to_leim[] = {SHARE_TOP, SHARE_TOP, SHARE_TOP, SHARE_TOP,
                                                                0,         M_F0,      0};
constexpr int l_adder_share_out_mode_bot_lut_input_to_leim[] = {SHARE_BOT, SHARE_BOT, SHARE_BOT, SHARE_BOT,
                                                                0,         M_F1,      0};
// Only A, B and C can trade places here. D is fixed to E0 and F to F0, the LEIMs from which the
// fractured pull rows reach those pins.
constexpr int l_adder_combout_mode_top_lut_input_to_leim[] = {ADDER_TOP, ADDER_TOP, ADDER_TOP, M_E0,
                                                              0,         M_F0,      0};
constexpr int l_adder_combout_mode_bot_lut_input_to_leim[] = {ADDER_BOT, ADDER_BOT, ADDER_BOT, M_E1,
                                                              0,         M_F1,      0};
// Two groups that rotate separately: A, B and C over ADDER_TOP, D and F over ADDER_TOP_EF. They
// can collide only on DC0, which lies in both.
constexpr int l_adder_top_lut_input_to_leim[] = {ADDER_TOP, ADDER_TOP,    ADDER_TOP, ADDER_TOP_EF,
                                                 0,         ADDER_TOP_EF, 0};
constexpr int l_adder_bot_lut_input_to_leim[] = {ADDER_BOT, ADDER_BOT,    ADDER_BOT, ADDER_BOT_EF,
                                                 0,         ADDER_BOT_EF, 0};
// Without rotation each used input has exactly one bit, and it has to name the LEIM at the far end
// of that pin's pull route. For D this is E0, reached through D0SEL; E and G have no route in
// fractured mode and so no bit.
constexpr int l_fractured_top_lut_input_to_leim_no_rotation[] = {M_A, M_B, M_DC0, M_E0, 0, M_F0, 0};
constexpr int l_fractured_bot_lut_input_to_leim_no_rotation[] = {M_A, M_B, M_DC1, M_E1, 0, M_F1, 0};
// Follows the 6-LUT pull rows: D sits on DC1 and E on E0, where the fractured table puts D on E0.
constexpr int l_sixlut_top_lut_input_to_leim_no_rotation[] = {M_A, M_B, M_DC0, M_DC1, M_E0, M_F0, 0};
constexpr int l_sixlut_bot_lut_input_to_leim_no_rotation[] = {M_A, M_B, M_DC1, M_DC0, M_E1, M_F1, 0};
// One pair of tables serves all four adder modes, since without rotation they do not differ. The
// masks equal the fractured ones because the adder modes use the fractured pull rows.
constexpr int l_adder_top_modes_lut_input_to_leim_no_rotation[] = {M_A, M_B, M_DC0, M_E0, 0, M_F0, 0};
constexpr int l_adder_bot_modes_lut_input_to_leim_no_rotation[] = {M_A, M_B, M_DC1, M_E1, 0, M_F1, 0};

// A map pairs the masks of LUT 0 with those of LUT 1, in the order of xj_lut_blocks. Swapping the
// two pointers would offer each LUT the other half's LEIMs.
constexpr t_lut_input_to_leim_map l_fractured_lut_input_to_leim = {
    {l_fractured_top_lut_input_to_leim, l_fractured_bot_lut_input_to_leim}};
constexpr t_lut_input_to_leim_map l_sixlut_lut_input_to_leim = {
    {l_sixlut_top_lut_input_to_leim, l_sixlut_bot_lut_input_to_leim}};
constexpr t_lut_input_to_leim_map l_sevenlut_top_lut_input_to_leim = {
    {l_sevenlut_top_top_lut_input_to_leim, l_sevenlut_top_bot_lut_input_to_leim}};
constexpr t_lut_input_to_leim_map l_sevenlut_bot_lut_input_to_leim = {
    {l_sevenlut_bot_top_lut_input_to_leim, l_sevenlut_bot_bot_lut_input_to_leim}};
constexpr t_lut_input_to_leim_map l_adder_share_in_lut_input_to_leim = {
    {l_adder_share_in_mode_top_lut_input_to_leim, l_adder_share_in_mode_bot_lut_input_to_leim}};
constexpr t_lut_input_to_leim_map l_adder_share_out_lut_input_to_leim = {
    {l_adder_share_out_mode_top_lut_input_to_leim, l_adder_share_out_mode_bot_lut_input_to_leim}};
constexpr t_lut_input_to_leim_map l_adder_combout_lut_input_to_leim = {
    {l_adder_combout_mode_top_lut_input_to_leim, l_adder_combout_mode_bot_lut_input_to_leim}};
constexpr t_lut_input_to_leim_map l_adder_lut_input_to_leim = {
    {l_adder_top_lut_input_to_leim, l_adder_bot_lut_input_to_leim}};
constexpr t_lut_input_to_leim_map l_fractured_lut_input_to_leim_no_rotation = {
    {l_fractured_top_lut_input_to_leim_no_rotation, l_fractured_bot_lut_input_to_leim_no_rotation}};
constexpr t_lut_input_to_leim_map l_sixlut_lut_input_to_leim_no_rotation = {
    {l_sixlut_top_lut_input_to_leim_no_rotation, l_sixlut_bot_lut_input_to_leim_no_rotation}};
constexpr t_lut_input_to_leim_map l_adder_modes_lut_input_to_leim_no_rotation = {
    {l_adder_top_modes_lut_input_to_leim_no_rotation, l_adder_bot_modes_lut_input_to_leim_no_rotation}};

} // namespace

// clang-format off
SOLVER_HARDWARE_DESC_BLOCK_TYPE const l_xj_alm_meta_blocks[10] = {
    // id               inputs outputs wide accepts drives
    {T_INPUTS,           0,    40,     1,   0,      0},
    {T_OUTPUTS,          40,   0,      0,   0,      0},
    {T_LEIM,             1,    1,      0,   1,      0},
    {T_E_SELECTOR,       2,    1,      0,   0,      0},
    {T_D_SELECTOR,       3,    1,      0,   0,      0},
    {T_LUT,              9,    4,      0,   0,      0},
    {T_FF,               6,    1,      0,   0,      0},
    {T_OUTPUT_DRIVER,    1,    1,      0,   0,      1},
    {T_CONTROL_INPUTS,   9,    9,      0,   1,      0},
    {T_CONTROL_OUTPUTS,  2,    2,      0,   0,      1},
};

// The first field repeats the row's position, 0 to 25. Wires and pulls refer to blocks by number,
// so a block inserted in the middle renumbers those after it.
SOLVER_HARDWARE_DESC_BLOCK const xj_alm_blocks[XJ_NUM_ALM_BLOCKS] = {
    {0, T_INPUTS, "ALM Inputs"},
    {1, T_OUTPUTS, "ALM Outputs"},
    {2, T_LEIM, "LEIM F0"},
    {3, T_LEIM, "LEIM E0"},
    {4, T_LEIM, "LEIM DC0"},
    {5, T_LEIM, "LEIM A"},
    {6, T_LEIM, "LEIM B"},
    {7, T_LEIM, "LEIM DC1"},
    {8, T_LEIM, "LEIM E1"},
    {9, T_LEIM, "LEIM F1"},
    {10, T_E_SELECTOR, "E0 Selector MUX"},
    {11, T_D_SELECTOR, "D0 Selector MUX"},
    {12, T_D_SELECTOR, "D1 Selector MUX"},
    {13, T_E_SELECTOR, "E1 Selector MUX"},
    {14, T_LUT, "LUT 0"},
    {15, T_LUT, "LUT 1"},
    {16, T_FF, "FF 0"},
    {17, T_FF, "FF 1"},
    {18, T_FF, "FF 2"},
    {19, T_FF, "FF 3"},
    {20, T_OUTPUT_DRIVER, "OUTPUT B0LeOut0"},
    {21, T_OUTPUT_DRIVER, "OUTPUT B0Leout1/ B0Local"},
    {22, T_OUTPUT_DRIVER, "OUTPUT B1LeOut0"},
    {23, T_OUTPUT_DRIVER, "OUTPUT B1Leout1/ B1Local"},
    {24, T_CONTROL_INPUTS, "LAB Control Inputs"},
    {25, T_CONTROL_OUTPUTS, "LAB Control Outputs"},
};

// The fields are block type, pin number, direction (0 input, 1 output) and name, so pin 0 of a
// type can appear twice. The ALM input and output blocks have no rows, because their pins are
// numbered by net.
SOLVER_HARDWARE_DESC_BLOCK_PIN const xj_alm_meta_block_pins[53] = {
    {T_LEIM, 0, 0, "Input"}, {T_LEIM, 0, 1, "Output"},
    {T_E_SELECTOR, 0, 0, "LEIME Input"}, {T_E_SELECTOR, 1, 0, "QFB Input"}, {T_E_SELECTOR, 0, 1, "Output"},
    {T_D_SELECTOR, 0, 0, "LEIM E Input"}, {T_D_SELECTOR, 1, 0, "LEIM DC Input"}, {T_D_SELECTOR, 2, 0, "QFB Input"},
    {T_D_SELECTOR, 0, 1, "Output"},
    {T_LUT, 0, 0, "A Input"}, {T_LUT, 1, 0, "B Input"}, {T_LUT, 2, 0, "C Input"}, {T_LUT, 3, 0, "D Input"},
    {T_LUT, 4, 0, "E Input"}, {T_LUT, 5, 0, "F Input"}, {T_LUT, 6, 0, "G Input"}, {T_LUT, 7, 0, "Cin"},
    {T_LUT, 8, 0, "Sharein"},
    {T_LUT, 0, 1, "Sumout"}, {T_LUT, 1, 1, "Combout"}, {T_LUT, 2, 1, "Cout"}, {T_LUT, 3, 1, "Shareout"},
    {T_FF, 0, 0, "D Input"}, {T_FF, 1, 0, "SData Input"}, {T_FF, 2, 0, "Clk Clk Enable Input"}, {T_FF, 3, 0, "Sload"},
    {T_FF, 4, 0, "Clear"}, {T_FF, 5, 0, "SClear"}, {T_FF, 0, 1, "Q"},
    {T_OUTPUT_DRIVER, 0, 0, "Input"}, {T_OUTPUT_DRIVER, 0, 1, "Output"},
    {T_CONTROL_INPUTS, 0, 0, "Cin Input"}, {T_CONTROL_INPUTS, 0, 1, "Cin Output"},
    {T_CONTROL_INPUTS, 1, 0, "Sharein Input"}, {T_CONTROL_INPUTS, 1, 1, "Sharein Output"},
    {T_CONTROL_INPUTS, 2, 0, "Clk Clk Enable 0 In"}, {T_CONTROL_INPUTS, 2, 1, "Clk Clk Enable 0 Out"},
    {T_CONTROL_INPUTS, 3, 0, "Clk Clk Enable 1 In"}, {T_CONTROL_INPUTS, 3, 1, "Clk Clk Enable 1 Out"},
    {T_CONTROL_INPUTS, 4, 0, "Clk Clk Enable 2 In"}, {T_CONTROL_INPUTS, 4, 1, "Clk Clk Enable 2 Out"},
    {T_CONTROL_INPUTS, 5, 0, "Clear 0 In"}, {T_CONTROL_INPUTS, 5, 1, "Clear 0 Out"},
    {T_CONTROL_INPUTS, 6, 0, "Clear 1 In"}, {T_CONTROL_INPUTS, 6, 1, "Clear 1 Out"},
    {T_CONTROL_INPUTS, 7, 0, "Sload or Sclear In"}, {T_CONTROL_INPUTS, 7, 1, "Sload or Sclear Out"},
    {T_CONTROL_INPUTS, 8, 0, "Sclear In"}, {T_CONTROL_INPUTS, 8, 1, "Sclear Out"},
    {T_CONTROL_OUTPUTS, 0, 0, "Cout Input"}, {T_CONTROL_OUTPUTS, 1, 0, "Shareout Input"},
    {T_CONTROL_OUTPUTS, 0, 1, "Cout Output"}, {T_CONTROL_OUTPUTS, 1, 1, "Shareout Output"},
};

// A row is a wire from an output pin to an input pin. Several rows may end on one pin, as COMBOUT
// and SUMOUT of LUT0 both do on D of FF0; they are alternatives, of which a placed ALM uses one.
SOLVER_HARDWARE_DESC_NET_CONNECTION const l_xj_ale_dedicated_connections[70] = {
    {F0, LEIM_OUT, LUT0, XJ_ALE_LUT_IN_F}, {F0, LEIM_OUT, FF2, XJ_ALE_FF_IN_SDATA}, {F0, LEIM_OUT, FF3, XJ_ALE_FF_IN_SDATA},
    {F1, LEIM_OUT, LUT1, XJ_ALE_LUT_IN_F}, {F1, LEIM_OUT, FF0, XJ_ALE_FF_IN_SDATA}, {F1, LEIM_OUT, FF1, XJ_ALE_FF_IN_SDATA},
    {E0, LEIM_OUT, E0SEL, E_SEL_IN_LEIME}, {E0, LEIM_OUT, D0SEL, D_SEL_IN_LEIM_E},
    {E0, LEIM_OUT, FF0, XJ_ALE_FF_IN_SDATA}, {E0, LEIM_OUT, FF1, XJ_ALE_FF_IN_SDATA},
    {E1, LEIM_OUT, E1SEL, E_SEL_IN_LEIME}, {E1, LEIM_OUT, D1SEL, D_SEL_IN_LEIM_E},
    {E1, LEIM_OUT, FF2, XJ_ALE_FF_IN_SDATA}, {E1, LEIM_OUT, FF3, XJ_ALE_FF_IN_SDATA},
    {DC0, LEIM_OUT, LUT0, XJ_ALE_LUT_IN_D}, {DC0, LEIM_OUT, E1SEL, E_SEL_IN_QFB},
    {DC1, LEIM_OUT, LUT1, XJ_ALE_LUT_IN_D}, {DC1, LEIM_OUT, E0SEL, E_SEL_IN_QFB},
    {LA, LEIM_OUT, LUT0, XJ_ALE_LUT_IN_A}, {LA, LEIM_OUT, LUT1, XJ_ALE_LUT_IN_A},
    {LB, LEIM_OUT, LUT0, XJ_ALE_LUT_IN_B}, {LB, LEIM_OUT, LUT1, XJ_ALE_LUT_IN_B},
    {E0SEL, SEL_OUT, LUT0, XJ_ALE_LUT_IN_E},
    {D0SEL, SEL_OUT, LUT0, XJ_ALE_LUT_IN_D},
    {E1SEL, SEL_OUT, LUT1, XJ_ALE_LUT_IN_E},
    {D1SEL, SEL_OUT, LUT1, XJ_ALE_LUT_IN_D},
    {LUT0, COMBOUT, FF0, XJ_ALE_FF_IN_D}, {LUT0, COMBOUT, FF1, XJ_ALE_FF_IN_D},
    {LUT0, COMBOUT, B0OUT0, DRIVER_IN}, {LUT0, COMBOUT, B0OUT1, DRIVER_IN},
    {LUT1, COMBOUT, FF2, XJ_ALE_FF_IN_D}, {LUT1, COMBOUT, FF3, XJ_ALE_FF_IN_D},
    {LUT1, COMBOUT, B1OUT0, DRIVER_IN}, {LUT1, COMBOUT, B1OUT1, DRIVER_IN},
    {LUT0, SUMOUT, FF0, XJ_ALE_FF_IN_D}, {LUT0, SUMOUT, FF1, XJ_ALE_FF_IN_D},
    {LUT1, SUMOUT, FF2, XJ_ALE_FF_IN_D}, {LUT1, SUMOUT, FF3, XJ_ALE_FF_IN_D},
    {FF0, Q, B0OUT0, DRIVER_IN}, {FF0, Q, E0SEL, E_SEL_IN_QFB}, {FF0, Q, D0SEL, D_SEL_IN_QFB},
    {FF1, Q, B0OUT1, DRIVER_IN}, {FF1, Q, E0SEL, E_SEL_IN_QFB}, {FF1, Q, D0SEL, D_SEL_IN_QFB},
    {FF2, Q, B1OUT0, DRIVER_IN}, {FF2, Q, E1SEL, E_SEL_IN_QFB}, {FF2, Q, D1SEL, D_SEL_IN_QFB},
    {FF3, Q, B1OUT1, DRIVER_IN}, {FF3, Q, E1SEL, E_SEL_IN_QFB}, {FF3, Q, D1SEL, D_SEL_IN_QFB},
    {CTRL_IN, CTRL_CIN, LUT0, XJ_ALE_LUT_IN_CIN},
    {CTRL_IN, CTRL_SHAREIN, LUT0, XJ_ALE_LUT_IN_SHAREIN},
    {LUT1, COUT, CTRL_OUT, CTRL_OUT_COUT},
    {LUT1, SHAREOUT, CTRL_OUT, CTRL_OUT_SHAREOUT},
    {CTRL_IN, CTRL_CLK0, FF0, XJ_ALE_FF_IN_CLK}, {CTRL_IN, CTRL_CLK0, FF3, XJ_ALE_FF_IN_CLK},
    {CTRL_IN, CTRL_CLK1, FF1, XJ_ALE_FF_IN_CLK}, {CTRL_IN, CTRL_CLK1, FF2, XJ_ALE_FF_IN_CLK},
    {CTRL_IN, CTRL_CLR0, FF0, XJ_ALE_FF_IN_CLR}, {CTRL_IN, CTRL_CLR0, FF3, XJ_ALE_FF_IN_CLR},
    {CTRL_IN, CTRL_CLR1, FF1, XJ_ALE_FF_IN_CLR}, {CTRL_IN, CTRL_CLR1, FF2, XJ_ALE_FF_IN_CLR},
    {CTRL_IN, CTRL_SCLR, FF0, XJ_ALE_FF_IN_SCLR}, {CTRL_IN, CTRL_SCLR, FF1, XJ_ALE_FF_IN_SCLR},
    {CTRL_IN, CTRL_SCLR, FF2, XJ_ALE_FF_IN_SCLR}, {CTRL_IN, CTRL_SCLR, FF3, XJ_ALE_FF_IN_SCLR},
    {CTRL_IN, CTRL_SLOAD_OR_SCLR, FF0, XJ_ALE_FF_IN_SLOAD}, {CTRL_IN, CTRL_SLOAD_OR_SCLR, FF1, XJ_ALE_FF_IN_SLOAD},
    {CTRL_IN, CTRL_SLOAD_OR_SCLR, FF2, XJ_ALE_FF_IN_SLOAD}, {CTRL_IN, CTRL_SLOAD_OR_SCLR, FF3, XJ_ALE_FF_IN_SLOAD},
};

// Wires that run straight between LUT and flip-flop pins, with no LEIM, selector or driver on the
// way. The carry and share wires from LUT0 to LUT1 appear here and not among the dedicated
// connections above.
SOLVER_HARDWARE_DESC_NET_CONNECTION const l_xj_ale_absorbable_dedicated_connections[10] = {
    {LUT0, COMBOUT, FF0, XJ_ALE_FF_IN_D}, {LUT0, COMBOUT, FF1, XJ_ALE_FF_IN_D},
    {LUT1, COMBOUT, FF2, XJ_ALE_FF_IN_D}, {LUT1, COMBOUT, FF3, XJ_ALE_FF_IN_D},
    {LUT0, SUMOUT, FF0, XJ_ALE_FF_IN_D}, {LUT0, SUMOUT, FF1, XJ_ALE_FF_IN_D},
    {LUT1, SUMOUT, FF2, XJ_ALE_FF_IN_D}, {LUT1, SUMOUT, FF3, XJ_ALE_FF_IN_D},
    {LUT0, COUT, LUT1, XJ_ALE_LUT_IN_CIN}, {LUT0, SHAREOUT, LUT1, XJ_ALE_LUT_IN_SHAREIN},
};

// A push moves the source of a net forward through a block: the net leaves the first block's
// output, enters the second at its input pin and comes out at the output pin in the last column. A
// net from Q of FF0 thus becomes a net from output 0 of B0OUT0.
SOLVER_HARDWARE_DESC_PUSH_CONNECTION const l_xj_ale_pushable_connections[16] = {
    {FF0, Q, B0OUT0, DRIVER_IN, 0},
    {FF1, Q, B0OUT1, DRIVER_IN, 0},
    {FF2, Q, B1OUT0, DRIVER_IN, 0},
    {FF3, Q, B1OUT1, DRIVER_IN, 0},
    {LUT0, COMBOUT, B0OUT1, DRIVER_IN, 0},
    {LUT0, COMBOUT, B0OUT0, DRIVER_IN, 0},
    {LUT1, COMBOUT, B1OUT1, DRIVER_IN, 0},
    {LUT1, COMBOUT, B1OUT0, DRIVER_IN, 0},
    {LUT0, SUMOUT, B0OUT0, DRIVER_IN, 0},
    {LUT0, SUMOUT, B0OUT1, DRIVER_IN, 0},
    {LUT1, SUMOUT, B1OUT0, DRIVER_IN, 0},
    {LUT1, SUMOUT, B1OUT1, DRIVER_IN, 0},
    {LUT1, COUT, CTRL_OUT, 0, CTRL_OUT_COUT},
    {LUT1, SHAREOUT, CTRL_OUT, 1, CTRL_OUT_SHAREOUT},
    {LUT0, COUT, CTRL_OUT, 0, CTRL_OUT_COUT},
    {LUT0, SHAREOUT, CTRL_OUT, 1, CTRL_OUT_SHAREOUT},
};

// The top flip-flops take SData from the bottom half's F LEIM, which also feeds pin F of LUT1. The
// 7-LUT top rows leave F1 unused, so there it is free for this purpose.
SOLVER_HARDWARE_DESC_PULL_CONNECTION const l_xj_ale_top_sdata_from_f1_pullable_connections[2] = {
    {F1, LEIM_OUT, LEIM_IN, FF0, XJ_ALE_FF_IN_SDATA},
    {F1, LEIM_OUT, LEIM_IN, FF1, XJ_ALE_FF_IN_SDATA},
};

// The counterpart for FF2 and FF3. Here F0 is the LEIM also wanted by pin F of LUT0, and it is the
// 7-LUT bottom rows that leave it unused.
SOLVER_HARDWARE_DESC_PULL_CONNECTION const l_xj_ale_bot_sdata_from_f0_pullable_connections[2] = {
    {F0, LEIM_OUT, LEIM_IN, FF2, XJ_ALE_FF_IN_SDATA},
    {F0, LEIM_OUT, LEIM_IN, FF3, XJ_ALE_FF_IN_SDATA},
};

// Control nets pass straight through, so the output and input columns hold the same pin. Clock and
// clear are paired across the halves: FF0 with FF3 on set 0, FF1 with FF2 on set 1. Two flip-flops
// of one pair therefore cannot have different clocks. Only LUT0 takes carry-in and share-in from
// the LAB, as LUT1 gets its own from LUT0.
SOLVER_HARDWARE_DESC_PULL_CONNECTION const l_xj_ale_general_pullable_connections[22] = {
    {E0, LEIM_OUT, LEIM_IN, FF0, XJ_ALE_FF_IN_SDATA},
    {E0, LEIM_OUT, LEIM_IN, FF1, XJ_ALE_FF_IN_SDATA},
    {E1, LEIM_OUT, LEIM_IN, FF2, XJ_ALE_FF_IN_SDATA},
    {E1, LEIM_OUT, LEIM_IN, FF3, XJ_ALE_FF_IN_SDATA},
    {CTRL_IN, CTRL_CIN, CTRL_CIN, LUT0, XJ_ALE_LUT_IN_CIN},
    {CTRL_IN, CTRL_SHAREIN, CTRL_SHAREIN, LUT0, XJ_ALE_LUT_IN_SHAREIN},
    {CTRL_IN, CTRL_CLK0, CTRL_CLK0, FF0, XJ_ALE_FF_IN_CLK},
    {CTRL_IN, CTRL_CLK0, CTRL_CLK0, FF3, XJ_ALE_FF_IN_CLK},
    {CTRL_IN, CTRL_CLK1, CTRL_CLK1, FF1, XJ_ALE_FF_IN_CLK},
    {CTRL_IN, CTRL_CLK1, CTRL_CLK1, FF2, XJ_ALE_FF_IN_CLK},
    {CTRL_IN, CTRL_CLR0, CTRL_CLR0, FF0, XJ_ALE_FF_IN_CLR},
    {CTRL_IN, CTRL_CLR0, CTRL_CLR0, FF3, XJ_ALE_FF_IN_CLR},
    {CTRL_IN, CTRL_CLR1, CTRL_CLR1, FF1, XJ_ALE_FF_IN_CLR},
    {CTRL_IN, CTRL_CLR1, CTRL_CLR1, FF2, XJ_ALE_FF_IN_CLR},
    {CTRL_IN, CTRL_SCLR, CTRL_SCLR, FF0, XJ_ALE_FF_IN_SCLR},
    {CTRL_IN, CTRL_SCLR, CTRL_SCLR, FF1, XJ_ALE_FF_IN_SCLR},
    {CTRL_IN, CTRL_SCLR, CTRL_SCLR, FF2, XJ_ALE_FF_IN_SCLR},
    {CTRL_IN, CTRL_SCLR, CTRL_SCLR, FF3, XJ_ALE_FF_IN_SCLR},
    {CTRL_IN, CTRL_SLOAD_OR_SCLR, CTRL_SLOAD_OR_SCLR, FF0, XJ_ALE_FF_IN_SLOAD},
    {CTRL_IN, CTRL_SLOAD_OR_SCLR, CTRL_SLOAD_OR_SCLR, FF1, XJ_ALE_FF_IN_SLOAD},
    {CTRL_IN, CTRL_SLOAD_OR_SCLR, CTRL_SLOAD_OR_SCLR, FF2, XJ_ALE_FF_IN_SLOAD},
    {CTRL_IN, CTRL_SLOAD_OR_SCLR, CTRL_SLOAD_OR_SCLR, FF3, XJ_ALE_FF_IN_SLOAD},
};

// A pull moves the sink of a net backward, from the pin in the last two columns to the input pin
// in the third. Pin D needs two steps: the net on LUT0 D goes to input 0 of D0SEL, and the next
// row takes it from there to the input of E0. Each selector row stands before the LEIM row that
// continues it.
SOLVER_HARDWARE_DESC_PULL_CONNECTION const l_xj_ale_pullable_fractured_mode_lut_connections[12] = {
    {F0, LEIM_OUT, LEIM_IN, LUT0, XJ_ALE_LUT_IN_F},
    {D0SEL, SEL_OUT, D_SEL_IN_LEIM_E, LUT0, XJ_ALE_LUT_IN_D},
    {E0, LEIM_OUT, LEIM_IN, D0SEL, D_SEL_IN_LEIM_E},
    {DC0, LEIM_OUT, LEIM_IN, LUT0, XJ_ALE_LUT_IN_C},
    {LA, LEIM_OUT, LEIM_IN, LUT0, XJ_ALE_LUT_IN_A},
    {LB, LEIM_OUT, LEIM_IN, LUT0, XJ_ALE_LUT_IN_B},
    {F1, LEIM_OUT, LEIM_IN, LUT1, XJ_ALE_LUT_IN_F},
    {D1SEL, SEL_OUT, D_SEL_IN_LEIM_E, LUT1, XJ_ALE_LUT_IN_D},
    {E1, LEIM_OUT, LEIM_IN, D1SEL, D_SEL_IN_LEIM_E},
    {DC1, LEIM_OUT, LEIM_IN, LUT1, XJ_ALE_LUT_IN_C},
    {LA, LEIM_OUT, LEIM_IN, LUT1, XJ_ALE_LUT_IN_A},
    {LB, LEIM_OUT, LEIM_IN, LUT1, XJ_ALE_LUT_IN_B},
};

// Pins D and E both go through a selector here. LEIMs DC0 and DC1 each serve two pins: DC0 feeds C
// of LUT0 and D of LUT1, DC1 the reverse, so two 6-LUTs in one ALM have to share those nets
// crosswise as well as A and B.
SOLVER_HARDWARE_DESC_PULL_CONNECTION const l_xj_ale_pullable_6lut_mode_lut_connections[16] = {
    {F0, LEIM_OUT, LEIM_IN, LUT0, XJ_ALE_LUT_IN_F},
    {E0SEL, SEL_OUT, E_SEL_IN_LEIME, LUT0, XJ_ALE_LUT_IN_E},
    {E0, LEIM_OUT, LEIM_IN, E0SEL, E_SEL_IN_LEIME},
    {D0SEL, SEL_OUT, D_SEL_IN_LEIM_DC, LUT0, XJ_ALE_LUT_IN_D},
    {DC1, LEIM_OUT, LEIM_IN, D0SEL, D_SEL_IN_LEIM_DC},
    {DC0, LEIM_OUT, LEIM_IN, LUT0, XJ_ALE_LUT_IN_C},
    {LA, LEIM_OUT, LEIM_IN, LUT0, XJ_ALE_LUT_IN_A},
    {LB, LEIM_OUT, LEIM_IN, LUT0, XJ_ALE_LUT_IN_B},
    {LA, LEIM_OUT, LEIM_IN, LUT1, XJ_ALE_LUT_IN_A},
    {LB, LEIM_OUT, LEIM_IN, LUT1, XJ_ALE_LUT_IN_B},
    {DC1, LEIM_OUT, LEIM_IN, LUT1, XJ_ALE_LUT_IN_C},
    {D1SEL, SEL_OUT, D_SEL_IN_LEIM_DC, LUT1, XJ_ALE_LUT_IN_D},
    {DC0, LEIM_OUT, LEIM_IN, D1SEL, D_SEL_IN_LEIM_DC},
    {E1SEL, SEL_OUT, E_SEL_IN_LEIME, LUT1, XJ_ALE_LUT_IN_E},
    {E1, LEIM_OUT, LEIM_IN, E1SEL, E_SEL_IN_LEIME},
    {F1, LEIM_OUT, LEIM_IN, LUT1, XJ_ALE_LUT_IN_F},
};

// The first eight rows equal the LUT0 half of the 6-LUT table. The last two bring the seventh
// input to pin D of LUT1 from E1, by way of the selector's LEIM E input; no other pin of LUT1 has
// a route.
SOLVER_HARDWARE_DESC_PULL_CONNECTION const l_xj_ale_pullable_7lut_top_mode_lut_connections[10] = {
    {F0, LEIM_OUT, LEIM_IN, LUT0, XJ_ALE_LUT_IN_F},
    {E0SEL, SEL_OUT, E_SEL_IN_LEIME, LUT0, XJ_ALE_LUT_IN_E},
    {E0, LEIM_OUT, LEIM_IN, E0SEL, E_SEL_IN_LEIME},
    {D0SEL, SEL_OUT, D_SEL_IN_LEIM_DC, LUT0, XJ_ALE_LUT_IN_D},
    {DC1, LEIM_OUT, LEIM_IN, D0SEL, D_SEL_IN_LEIM_DC},
    {DC0, LEIM_OUT, LEIM_IN, LUT0, XJ_ALE_LUT_IN_C},
    {LA, LEIM_OUT, LEIM_IN, LUT0, XJ_ALE_LUT_IN_A},
    {LB, LEIM_OUT, LEIM_IN, LUT0, XJ_ALE_LUT_IN_B},
    {D1SEL, SEL_OUT, D_SEL_IN_LEIM_E, LUT1, XJ_ALE_LUT_IN_D},
    {E1, LEIM_OUT, LEIM_IN, D1SEL, D_SEL_IN_LEIM_E},
};

// Here LUT1 takes six inputs and the seventh reaches pin D of LUT0 from E0.
SOLVER_HARDWARE_DESC_PULL_CONNECTION const l_xj_ale_pullable_7lut_bot_mode_lut_connections[10] = {
    {F1, LEIM_OUT, LEIM_IN, LUT1, XJ_ALE_LUT_IN_F},
    {E1SEL, SEL_OUT, E_SEL_IN_LEIME, LUT1, XJ_ALE_LUT_IN_E},
    {E1, LEIM_OUT, LEIM_IN, E1SEL, E_SEL_IN_LEIME},
    {D1SEL, SEL_OUT, D_SEL_IN_LEIM_DC, LUT1, XJ_ALE_LUT_IN_D},
    {DC0, LEIM_OUT, LEIM_IN, D1SEL, D_SEL_IN_LEIM_DC},
    {DC1, LEIM_OUT, LEIM_IN, LUT1, XJ_ALE_LUT_IN_C},
    {LA, LEIM_OUT, LEIM_IN, LUT1, XJ_ALE_LUT_IN_A},
    {LB, LEIM_OUT, LEIM_IN, LUT1, XJ_ALE_LUT_IN_B},
    {D0SEL, SEL_OUT, D_SEL_IN_LEIM_E, LUT0, XJ_ALE_LUT_IN_D},
    {E0, LEIM_OUT, LEIM_IN, D0SEL, D_SEL_IN_LEIM_E},
};
// clang-format on

int const xj_lut_blocks[XJ_NUM_LUTS] = {LUT0, LUT1};
// The order defines the bits of the LEIM masks: bit 5, for example, stands for DC1. It runs from
// F0 down to F1, so the sets of the two halves are contiguous bit ranges.
int const xj_leim_blocks[XJ_NUM_LEIMS] = {F0, E0, DC0, LA, LB, DC1, E1, F1};

// Indexed by flip-flop, 0 to 3. The entries of the first two lead to LUT0 and those of the last
// two to LUT1.
SOLVER_HARDWARE_DESC_PULL_CONNECTION const* const l_frac_mode_qfb_by_ff[XJ_NUM_FFS] = {
    l_xj_ale_frac_qfb_from_ff0, l_xj_ale_frac_qfb_from_ff1, l_xj_ale_frac_qfb_from_ff2,
    l_xj_ale_frac_qfb_from_ff3};
// Rows per entry of the pointer table above, one for the selector and one for Q. The count is kept
// by hand and must follow any change in the length of the row arrays.
int const l_num_frac_mode_qfb_by_ff[XJ_NUM_FFS] = {2, 2, 2, 2};
SOLVER_HARDWARE_DESC_PULL_CONNECTION const* const l_6lut_mode_qfb_by_ff[XJ_NUM_FFS] = {
    l_xj_ale_6lut_qfb_from_ff0, l_xj_ale_6lut_qfb_from_ff1, l_xj_ale_6lut_qfb_from_ff2,
    l_xj_ale_6lut_qfb_from_ff3};
int const l_num_6lut_mode_qfb_by_ff[XJ_NUM_FFS] = {2, 2, 2, 2};
// Stands in for the feedback tables where none is allowed. The pointers are null, so they may only
// be used together with the zero counts below, which keep a loop over the rows from reading
// through them.
SOLVER_HARDWARE_DESC_PULL_CONNECTION const* const l_qfb_by_ff_for_no_qfb[XJ_NUM_FFS] = {nullptr, nullptr,
                                                                                        nullptr, nullptr};
int const l_num_qfb_by_ff_if_no_qfb_allowed[XJ_NUM_FFS] = {0, 0, 0, 0};

// Indexed by ALM mode. Each count repeats the length of its array by hand; one left too small
// would hide the last rows, one too large would run past the end. The three 6-LUT modes share one
// table because it already holds the routes of both LUTs.
t_ale_hardware_desc_pull_data_for_alm_mode const l_xj_pull_data_for_alm_mode[XJ_NUM_ALE_MODES] = {
    {12, l_xj_ale_pullable_fractured_mode_lut_connections}, // fractured
    {16, l_xj_ale_pullable_6lut_mode_lut_connections},      // 6-LUT top
    {10, l_xj_ale_pullable_7lut_top_mode_lut_connections},  // 7-LUT top
    {16, l_xj_ale_pullable_6lut_mode_lut_connections},      // 6-LUT bottom
    {10, l_xj_ale_pullable_7lut_bot_mode_lut_connections},  // 7-LUT bottom
    {12, l_xj_ale_pullable_fractured_mode_lut_connections}, // adder, share in
    {12, l_xj_ale_pullable_fractured_mode_lut_connections}, // adder, share out
    {12, l_xj_ale_pullable_fractured_mode_lut_connections}, // adder, combout
    {12, l_xj_ale_pullable_fractured_mode_lut_connections}, // adder
    {16, l_xj_ale_pullable_6lut_mode_lut_connections},      // 6-LUT pair
};

// Rows 0 to 9 are indexed by mode, and the same mode without rotation stands ten rows later: the
// 6-LUT top mode is row 1 with rotation and row 11 without. The 7-LUT maps appear in both halves,
// since they already allow just one LEIM per input.
t_lut_input_to_leim_map const* const l_lut_input_to_leim[2 * XJ_NUM_ALE_MODES] = {
    &l_fractured_lut_input_to_leim,
    &l_sixlut_lut_input_to_leim,
    &l_sevenlut_top_lut_input_to_leim,
    &l_sixlut_lut_input_to_leim,
    &l_sevenlut_bot_lut_input_to_leim,
    &l_adder_share_in_lut_input_to_leim,
    &l_adder_share_out_lut_input_to_leim,
    &l_adder_combout_lut_input_to_leim,
    &l_adder_lut_input_to_leim,
    &l_sixlut_lut_input_to_leim,
    // Without rotation.
    &l_fractured_lut_input_to_leim_no_rotation,
    &l_sixlut_lut_input_to_leim_no_rotation,
    &l_sevenlut_top_lut_input_to_leim,
    &l_sixlut_lut_input_to_leim_no_rotation,
    &l_sevenlut_bot_lut_input_to_leim,
    &l_adder_modes_lut_input_to_leim_no_rotation,
    &l_adder_modes_lut_input_to_leim_no_rotation,
    &l_adder_modes_lut_input_to_leim_no_rotation,
    &l_adder_modes_lut_input_to_leim_no_rotation,
    &l_sixlut_lut_input_to_leim_no_rotation,
};
