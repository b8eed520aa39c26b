/*
 * Checks the process-wide ALM description and LEIM allocation tables against values written out by
 * hand. Tests that read the built data first call alm_ensure_process_data, and small lookup
 * helpers turn debug names into block and pin numbers, so most expectations do not depend on
 * numbering. The data is shared by all tests of the process, and one test frees and rebuilds it,
 * so pointers into it must not be kept from one test to the next. The last test also builds small
 * faulty descriptions of its own to reach the constructor's consistency checks.
 */
#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module_alm.h"
#include "tests/db/u2b2/logic/alm_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The callee gets no buffer size, so a name and its terminator must fit in 256 bytes. Returning a
// std::string copies the text before the local buffer goes away.
std::string block_name(int block) {
    char buffer[256];
    alm_desc->get_block_debug_name(buffer, block);
    return buffer;
}

// An unknown name records a failure without ending the test and yields block 0, so a mismatch
// reported right after "no block" may just be a consequence of it. With duplicate names the lowest
// block number wins.
int block_named(std::string const& name) {
    for (int block = 0; block < XJ_NUM_ALM_BLOCKS; ++block)
        if (block_name(block) == name)
            return block;
    ADD_FAILURE() << "no block " << name;
    return 0;
}

// The loop bound comes from the block's own type, because asking for the name of a pin beyond it
// would be fatal. As in block_named, a miss records a failure and falls back to 0.
int output_named(int block, std::string const& name) {
    char buffer[256];
    for (int pin = 0; pin < alm_desc->get_type_of_block(block).num_output_pins; ++pin) {
        alm_desc->get_output_pin_debug_name(buffer, block, pin);
        if (name == buffer)
            return pin;
    }
    ADD_FAILURE() << "no output " << name << " on " << block_name(block);
    return 0;
}

} // namespace

// A limit is the number of input pins that one output pin may drive at once. The limit of 4 for
// "FF 0" is the one that makes a fifth connection from that flip-flop fatal in the netlist tests.
TEST(AlmDescription, FanOutLimitsFollowFromTheFixedWires) {
    alm_ensure_process_data();
    // The limits as the hardware has them, by block and output name.
    struct ROW {
        char const* block;
        char const* pin;
        int limit;
    };
    ROW const rows[] = {
        {"LEIM E0", "Output", 5},
        {"LEIM E1", "Output", 5},
        {"LEIM F0", "Output", 4},
        {"LEIM F1", "Output", 4},
        {"LEIM DC0", "Output", 3},
        {"LEIM DC1", "Output", 3},
        {"LEIM A", "Output", 3},
        {"LEIM B", "Output", 3},
        {"E0 Selector MUX", "Output", 2},
        {"D1 Selector MUX", "Output", 2},
        {"LUT 0", "Combout", 5},
        {"LUT 1", "Combout", 5},
        {"LUT 0", "Sumout", 3},
        {"LUT 0", "Cout", 1},
        {"LUT 0", "Shareout", 1},
        {"LUT 1", "Cout", 2},
        {"LUT 1", "Shareout", 2},
        {"FF 0", "Q", 4},
        {"FF 3", "Q", 4},
        {"OUTPUT B1Leout1/ B1Local", "Output", 1},
        {"LAB Control Inputs", "Cin Output", 2},
        {"LAB Control Inputs", "Sharein Output", 2},
        {"LAB Control Inputs", "Clk Clk Enable 0 Out", 3},
        {"LAB Control Inputs", "Clk Clk Enable 1 Out", 3},
        {"LAB Control Inputs", "Clk Clk Enable 2 Out", 1},
        {"LAB Control Inputs", "Clear 0 Out", 3},
        {"LAB Control Inputs", "Clear 1 Out", 3},
        {"LAB Control Inputs", "Sclear Out", 5},
        {"LAB Control Inputs", "Sload or Sclear Out", 5},
        {"LAB Control Outputs", "Cout Output", 1},
        {"LAB Control Outputs", "Shareout Output", 1},
    };
    for (ROW const& row : rows) {
        int const block = block_named(row.block);
        EXPECT_EQ(alm_desc->get_fanout_limit(block, output_named(block, row.pin)), row.limit)
            << row.block << " " << row.pin;
    }
    // Output pins of the ALM inputs block are numbered by net id, so there is one for each of the
    // 40 possible nets, and each may fan out to 40 input pins.
    for (int pin = 0; pin < 40; ++pin)
        EXPECT_EQ(alm_desc->get_fanout_limit(XJ_ALE_NETLIST_INPUTS, pin), 40) << "ALM input " << pin;
}

TEST(AlmDescription, UnnamedPinsAreNumberedAndNamedOnesKeepTheirNames) {
    alm_ensure_process_data();
    char buffer[256];
    // Pins without a name in the tables get a fallback made of the direction and the pin number,
    // so output pin 7 reads "OPin 7" and input pin 7 reads "IPin 7".
    alm_desc->get_output_pin_debug_name(buffer, XJ_ALE_NETLIST_INPUTS, 7);
    EXPECT_STREQ(buffer, "OPin 7");
    alm_desc->get_input_pin_debug_name(buffer, XJ_ALE_NETLIST_OUTPUTS, 7);
    EXPECT_STREQ(buffer, "IPin 7");
    int const outputs = block_named("LAB Control Outputs");
    std::string names;
    // Joining the four names into one string checks the pin order as well as the names: pin 0 is
    // the carry pair and pin 1 the share pair.
    for (int pin = 0; pin < 2; ++pin) {
        alm_desc->get_input_pin_debug_name(buffer, outputs, pin);
        names += std::string(buffer) + ";";
        alm_desc->get_output_pin_debug_name(buffer, outputs, pin);
        names += std::string(buffer) + ";";
    }
    EXPECT_EQ(names, "Cout Input;Cout Output;Shareout Input;Shareout Output;");
    // These two lookups use the pin constants, which ties the constants to the named pins: a
    // shifted constant would return another pin's name.
    alm_desc->get_input_pin_debug_name(buffer, XJ_ALE_NETLIST_FF_2, XJ_ALE_FF_IN_SCLR);
    EXPECT_STREQ(buffer, "SClear");
    alm_desc->get_input_pin_debug_name(buffer, XJ_ALE_NETLIST_LUT_1, XJ_ALE_LUT_IN_SHAREIN);
    EXPECT_STREQ(buffer, "Sharein");
}

TEST(AlmDescription, DotFileShowsRecordsAndBothKindsOfWire) {
    alm_ensure_process_data();
    char const* const path = "alm_description.dot";
    alm_desc->write_dot_file(path);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string const dot = text.str();
    // The file is removed before the first expectation, so nothing stays in the working directory
    // whatever the outcome.
    std::remove(path);
    // Searching backwards from position 0 can match just at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(dot.rfind("digraph netlist {\n\n\t// Graph options\n\trankdir = LR;\n", 0), 0u);
    // No input pins: an empty field; one input pin: no separator.
    EXPECT_NE(
        dot.find(
            "\tblock000 [shape=Mrecord, label=\"{{} | ALM Inputs | {<opin000>OPin 0 | <opin001>OPin 1 | "),
        std::string::npos);
    EXPECT_NE(
        dot.find(
            "\tblock002 [shape=Mrecord, label=\"{{<ipin000>Input } | LEIM F0 | {<opin000>Output }}\"];\n"),
        std::string::npos);
    EXPECT_NE(dot.find("\tblock002:opin000 -> block014:ipin005 [color=red, style=dashed];\n"),
              std::string::npos);
    // The heading in front makes this the first blue wire of its section, and the closing brace in
    // the next expectation makes that wire the last one in the file.
    EXPECT_NE(dot.find("\n\t// Absorbable dedicated connections\n"
                       "\tblock014:opin001 -> block016:ipin000 [color=blue, style=dashed];\n"),
              std::string::npos);
    EXPECT_NE(dot.find("\tblock014:opin003 -> block015:ipin008 [color=blue, style=dashed];\n}\n"),
              std::string::npos);
}

TEST(AlmDescription, NaturalLeimsAreTracedBackThroughEachModesPullRows) {
    alm_ensure_process_data();
    // LEIM indexes: 0 F0, 1 E0, 2 DC0, 3 A, 4 B, 5 DC1, 6 E1, 7 F1; inputs A to G.
    struct ROW {
        std::vector<int> modes;
        int top[7];
        int bottom[7];
    };
    // The rows cover modes 0 to 9 once each. A column is a LUT input and its value a LEIM index,
    // with -1 for an input that no LEIM serves. In mode 0, top input D (column 3) holds 1, which
    // is E0. Modes 2 and 4 mirror each other: one LUT has six inputs served and the other D alone.
    ROW const rows[] = {
        {{0, 5, 6, 7, 8}, {3, 4, 2, 1, -1, 0, -1}, {3, 4, 5, 6, -1, 7, -1}},
        {{1, 3, 9}, {3, 4, 2, 5, 1, 0, -1}, {3, 4, 5, 2, 6, 7, -1}},
        {{2}, {3, 4, 2, 5, 1, 0, -1}, {-1, -1, -1, 6, -1, -1, -1}},
        {{4}, {-1, -1, -1, 1, -1, -1, -1}, {3, 4, 5, 2, 6, 7, -1}},
    };
    for (ROW const& row : rows)
        for (int const mode : row.modes)
            for (int input = 0; input < 7; ++input) {
                EXPECT_EQ(leim_allocation_data.lut_input_to_leim[mode][0][input], row.top[input])
                    << "mode " << mode << " top input " << input;
                EXPECT_EQ(leim_allocation_data.lut_input_to_leim[mode][1][input], row.bottom[input])
                    << "mode " << mode << " bottom input " << input;
                // The reverse table must lead back to the same input: mode 0 maps input 3 to LEIM
                // 1, so LEIM 1 must give 3. The guard keeps -1 from being used as an index.
                if (row.top[input] >= 0) {
                    EXPECT_EQ(leim_allocation_data.leim_to_lut_input[mode][0][row.top[input]], input);
                }
            }
    // Bit n stands for LEIM n, so A and B give 8 + 16 = 24, and adding DC0 and DC1 gives 60. A
    // LEIM is sharable when it occurs in both the top and the bottom row above, which is why modes
    // 2 and 4 have 0.
    int const a_b = 1 << 3 | 1 << 4;
    int const expected_sharable[] = {a_b, a_b | 1 << 2 | 1 << 5, 0, a_b | 1 << 2 | 1 << 5, 0, a_b, a_b, a_b,
                                     a_b, a_b | 1 << 2 | 1 << 5};
    for (int mode = 0; mode < XJ_NUM_ALE_MODES; ++mode)
        EXPECT_EQ(leim_allocation_data.potentially_sharable_leims[mode], expected_sharable[mode])
            << "mode " << mode;
    // 0xB5 is 10110101 in binary, which has five bits set.
    EXPECT_EQ(leim_allocation_data.leim_mask_bit_count[0xB5], 5);
    // This function returns a netlist block rather than a LEIM index, so index 1 comes back as the
    // E0 block, while -1 for the unserved input E passes through unchanged.
    EXPECT_EQ(a2c_legality_netlist_lut_input_to_leim(0, 0, 3), XJ_ALE_NETLIST_LEIM_E0);
    EXPECT_EQ(a2c_legality_netlist_lut_input_to_leim(0, 0, 4), -1);
}

// Building and freeing must alternate, and doing either twice in a row is fatal. The refused
// second build leaves the data in place, so the free that follows still succeeds. The test ends
// with the data built again.
TEST(AlmDescription, ProcessDataIsBuiltOnceAndCanBeBuiltAgainAfterItIsFreed) {
    alm_ensure_process_data();
    EXPECT_FATAL(u2b_config_xj_lab_alm_alloc_and_load(), "meta_data_inited == false");
    u2b_config_xj_lab_alm_free();
    EXPECT_FALSE(meta_data_inited);
    EXPECT_EQ(alm_desc, nullptr);
    EXPECT_FATAL(u2b_config_xj_lab_alm_free(), "meta_data_inited");
    u2b_config_xj_lab_alm_alloc_and_load();
    EXPECT_TRUE(meta_data_inited);
    EXPECT_NE(l_backup_ales[0], nullptr);
}

TEST(AlmDescription, InconsistentTablesAreFatal) {
    // A type's id, the first field, must equal its position in the array. The second entry sits at
    // position 1 but says 2.
    SOLVER_HARDWARE_DESC_BLOCK_TYPE const types[] = {{0, 0, 2, 0, 0, 0}, {2, 1, 0, 0, 0, 0}};
    SOLVER_HARDWARE_DESC_BLOCK const blocks[] = {{0, 0, "source"}, {1, 1, "sink"}};
    // Type 0 has no inputs and two outputs, type 1 one input and no outputs. With these valid
    // types, each table below breaks a single rule.
    SOLVER_HARDWARE_DESC_BLOCK_TYPE const good_types[] = {{0, 0, 2, 0, 0, 0}, {1, 1, 0, 0, 0, 0}};
    SOLVER_HARDWARE_DESC_NET_CONNECTION const outside_block[] = {{5, 0, 1, 0}};
    // Pin 2 is one past the source's outputs 0 and 1. In from_sink even pin 0 is out of range,
    // since a sink has no outputs, so both end in the same check.
    SOLVER_HARDWARE_DESC_NET_CONNECTION const outside_pin[] = {{0, 2, 1, 0}};
    SOLVER_HARDWARE_DESC_NET_CONNECTION const from_sink[] = {{1, 0, 1, 0}};
    // The third field says whether the pin is an output (1) or an input (0), which decides the
    // count that the pin number is checked against.
    SOLVER_HARDWARE_DESC_BLOCK_PIN const bad_output[] = {{0, 2, 1, "x"}};
    SOLVER_HARDWARE_DESC_BLOCK_PIN const bad_input[] = {{1, 1, 0, "x"}};
    EXPECT_FATAL(SOLVER_HARDWARE_DESC(2, types, 2, blocks, 0, nullptr, 0, nullptr, 0, nullptr),
                 "block_type->block_type_id == iblock_type");
    EXPECT_FATAL(SOLVER_HARDWARE_DESC(2, good_types, 2, blocks, 0, nullptr, 1, outside_block, 0, nullptr),
                 "output_block >= 0 && output_block < num_blocks");
    EXPECT_FATAL(SOLVER_HARDWARE_DESC(2, good_types, 2, blocks, 0, nullptr, 1, outside_pin, 0, nullptr),
                 "output_pin >= 0 && output_pin < m_block_types[ output_block_type ].num_output_pins");
    EXPECT_FATAL(SOLVER_HARDWARE_DESC(2, good_types, 2, blocks, 0, nullptr, 1, from_sink, 0, nullptr),
                 "output_pin >= 0 && output_pin < m_block_types[ output_block_type ].num_output_pins");
    EXPECT_FATAL(SOLVER_HARDWARE_DESC(2, good_types, 2, blocks, 1, bad_output, 0, nullptr, 0, nullptr),
                 "pin->pin_id < block_type->num_output_pins");
    EXPECT_FATAL(SOLVER_HARDWARE_DESC(2, good_types, 2, blocks, 1, bad_input, 0, nullptr, 0, nullptr),
                 "pin->pin_id < block_type->num_input_pins");
    alm_ensure_process_data();
    char buffer[256];
    // Block 26 lies past the last block, and block 2, LEIM F0, has a single input, so its pin 1
    // does not exist.
    EXPECT_FATAL(alm_desc->get_block_debug_name(buffer, 26), "block >= 0 && block < m_num_blocks");
    EXPECT_FATAL(alm_desc->get_input_pin_debug_name(buffer, 2, 1),
                 "ipin >= 0 && ipin < block_type->num_input_pins");
}
