// The RAM atom queries against hand-worked flag combinations, and the rebuilt block content against a model
// that stores the RAMs word by word.
#include "host/core/cfg_settings.h"
#include "tests/db/u2b2/memory/m20k_fixture.h"
#include "tests/support/fatal.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

using NODE_PTR = U2B2_RAM_UTIL::NODE_PTR;

namespace {

/// A view of one atom of the chip, as the queries take it.
struct ATOM_VIEW {
    M20K_TEST_CHIP& m_chip;
    NODE_PTR m_node;

    // The bridge takes its view of the netlist on first use, so every atom and term that a test
    // needs must exist before its first ATOM_VIEW. Parameters are not frozen this way: a test may
    // change them afterwards and the queries see the new values.
    ATOM_VIEW(M20K_TEST_CHIP& chip, CDB_ATOM_NODE const* atom)
        : m_chip(chip), m_node(chip.bridge()->get_atom_netlist()->get_node(atom->get_id())) {}
};

/// A single-port slice of width mode 8 with these flags.
RAM_SLICE flagged(CDB_RAM_FLAG_ENUM mode, std::vector<CDB_RAM_FLAG_ENUM> a,
                  std::vector<CDB_RAM_FLAG_ENUM> b = {}) {
    // one_bit_slice describes a simple dual-port RAM; the mode flag set below replaces that.
    // add_slice puts the mode flag into port A's vector only, so port B holds nothing but the
    // flags given in b.
    RAM_SLICE slice = one_bit_slice(8, 0);
    slice.m_mode = mode;
    slice.m_flags_a = std::move(a);
    slice.m_flags_b = std::move(b);
    return slice;
}

// Lets the tables name flags by their position in the flag vector, including ones that have no
// other use here.
constexpr CDB_RAM_FLAG_ENUM flag(int number) {
    return static_cast<CDB_RAM_FLAG_ENUM>(number);
}

/// Words of `width` bits, random but repeatable.
std::vector<std::vector<bool>> random_words(unsigned count, unsigned width, unsigned seed) {
    // The raw output of mt19937 is fixed by the standard for a given seed, so the words are the
    // same on every platform. A distribution object would not promise that.
    std::mt19937 generator(seed);
    std::vector<std::vector<bool>> words(count, std::vector<bool>(width));
    for (auto& word : words)
        for (unsigned bit = 0; bit < width; ++bit)
            word[bit] = generator() & 1;
    return words;
}

/// The content of a slice that holds `width` bits of every word from bit `first` on: data bit i of the
/// slice occupies the words' count bits from i * count.
VTL_BOOL_VECTOR slice_content(std::vector<std::vector<bool>> const& words, unsigned first, unsigned width) {
    // With 512 words, data bit 1 of word 3 goes to 1 x 512 + 3 = 515. The caller keeps first +
    // width within the words, as the inner vectors are indexed without a check.
    unsigned const count = static_cast<unsigned>(words.size());
    VTL_BOOL_VECTOR content(width * count);
    for (unsigned bit = 0; bit < width; ++bit)
        for (unsigned word = 0; word < count; ++word)
            content.set_value(bit * count + word, words[word][first + bit]);
    return content;
}

/// One RAM of the model: its words, and where the block stores them: bit j of word a at start + j * depth +
/// a.
struct MODEL_RAM {
    std::vector<std::vector<bool>> m_words;
    // The first bit of the RAM's share of the block: 0 for a RAM that starts the block, 10240 for
    // the second RAM of a packed one.
    unsigned m_start;
    // The distance between the columns of neighbouring data bits, held apart from the number of
    // words because the block, not the RAM, decides it.
    unsigned m_depth;
};

VTL_BOOL_VECTOR model_content(unsigned total, std::initializer_list<MODEL_RAM> rams) {
    // Bits that belong to no RAM stay false, so comparing against this also catches anything
    // written outside the expected columns.
    VTL_BOOL_VECTOR content(total);
    for (MODEL_RAM const& ram : rams)
        for (unsigned word = 0; word < ram.m_words.size(); ++word)
            for (unsigned bit = 0; bit < ram.m_words[word].size(); ++bit)
                content.set_value(ram.m_start + bit * ram.m_depth + word, ram.m_words[word][bit]);
    return content;
}

/// Adds the slices of one RAM that holds `words` in slices of `slice_width` bits, from sub-location
/// `first_sub` on, and gives each its columns.
std::vector<CDB_ATOM_NODE*> add_ram(M20K_TEST_CHIP& chip, std::vector<std::vector<bool>> const& words,
                                    unsigned mode, unsigned slice_width, int first_sub, int physical_port) {
    std::vector<CDB_ATOM_NODE*> slices;
    // The width is read from the first word, so there must be at least one word, and it has to be
    // a multiple of slice_width or the last slice would read past the end of each word.
    unsigned const width = static_cast<unsigned>(words.front().size());
    for (unsigned first = 0; first < width; first += slice_width) {
        // Sub-locations count slices, not bits: four bits in slices of two give sub-locations 0
        // and 1, holding bits 0 to 1 and 2 to 3.
        RAM_SLICE shape = one_bit_slice(mode, first_sub + static_cast<int>(first / slice_width));
        shape.m_a.m_data_width = shape.m_b.m_data_width = slice_width;
        // Without this the ports would address the whole depth of the mode, and the slice content,
        // which has only words.size() bits a column, would not match the address range.
        shape.m_a.m_words = shape.m_b.m_words = static_cast<unsigned>(words.size());
        shape.m_physical_port = physical_port;
        CDB_ATOM_NODE* const slice = chip.add_slice(shape);
        // The content has to be set after add_slice, which gives every new slice an empty one.
        chip.m_parameters.set_bitvec(slice->get_id(), CGA_BITVEC_DATA_RAM_CONTENT,
                                     slice_content(words, first, slice_width));
        slices.push_back(slice);
    }
    return slices;
}

// Lists the differing positions, so that a failure shows where a column went wrong. Only the
// common length is compared; a difference in size needs an assertion of its own.
std::vector<unsigned> differences(VTL_BOOL_VECTOR const& actual, VTL_BOOL_VECTOR const& expected) {
    std::vector<unsigned> bits;
    for (unsigned bit = 0; bit < std::min(actual.size(), expected.size()); ++bit)
        if (actual.get_value(bit) != expected.get_value(bit))
            bits.push_back(bit);
    return bits;
}

} // namespace

TEST(RamUtil, EveryWidthModeFillsTheBlockAndNoOtherModeExists) {
    for (unsigned mode = 1; mode <= 40; ++mode) {
        bool const offered = mode == 1 || mode == 2 || mode == 4 || mode == 5 || mode == 8 || mode == 10 ||
                             mode == 16 || mode == 20 || mode == 32 || mode == 40;
        if (!offered)
            continue;
        // Mode 8 has 11 address bits, 8 x 2048 = 16384, and mode 10 has 11 as well, 10 x 2048 =
        // 20480: only the modes that are multiples of five reach the full 20480 bits.
        unsigned const bits = mode << U2B2_RAM_UTIL::get_address_width_by_data_width_mode(mode);
        EXPECT_EQ(bits, mode % 5 == 0 ? 20480U : 16384U) << "mode " << mode;
    }
    // Mode 0 answers 0 instead of stopping. The fixture relies on this, since it asks for the
    // address width of a port that has no width mode.
    EXPECT_EQ(U2B2_RAM_UTIL::get_address_width_by_data_width_mode(0), 0U);
    EXPECT_FATAL(U2B2_RAM_UTIL::get_address_width_by_data_width_mode(3), "Unexpected RAM data width mode 3");
    // The solver has its own query for this and must agree with the utility: 20 x 1024 = 20480.
    EXPECT_EQ(U2B2_KD_M20K_IBR_SOLVER::get_address_width_by_data_width_mode(20), 10U);
}

TEST(RamUtil, ModeQueriesTakeTheFirstFlagInTheirOrder) {
    struct CASE {
        std::vector<CDB_RAM_FLAG_ENUM> m_flags;
        CDB_RAM_FLAG_ENUM m_ram_mode;
        CDB_RAM_FLAG_ENUM m_write_mode;
    };
    // The flags become bits of a vector, so their order in a row does not matter, only the order
    // in which the query tests them. The rows show flag 3 winning over 4 and 29, flag 4 over 29,
    // and flag 1 over 29; among the write modes, 77 and 78 each win over 79.
    CASE const cases[] = {
        {{flag(3), flag(29)}, flag(3), CDB_RAM_FLAG_INVALID},
        {{flag(29), flag(4)}, flag(4), CDB_RAM_FLAG_INVALID},
        {{flag(4), flag(3)}, flag(3), CDB_RAM_FLAG_INVALID},
        {{flag(1), flag(29), flag(77), flag(79)}, flag(1), flag(77)},
        {{flag(78), flag(79)}, CDB_RAM_FLAG_INVALID, flag(78)},
        {{flag(79)}, CDB_RAM_FLAG_INVALID, flag(79)},
        {{}, CDB_RAM_FLAG_INVALID, CDB_RAM_FLAG_INVALID},
    };
    for (CASE const& c : cases) {
        // A chip for each case, because a slice added after the first view would not be in the
        // bridge.
        M20K_TEST_CHIP chip;
        RAM_SLICE shape = flagged(CDB_RAM_FLAG_INVALID, c.m_flags);
        // add_slice always sets the bit of the mode flag, so it needs one that fits the vector.
        // This one leaves the answer to the flags of the case alone.
        shape.m_mode = flag(86); // a flag that no query tests
        ATOM_VIEW const atom(chip, chip.add_slice(shape));
        EXPECT_EQ(U2B2_RAM_UTIL::get_ram_mode(atom.m_node), c.m_ram_mode)
            << testing::PrintToString(c.m_flags);
        EXPECT_EQ(U2B2_RAM_UTIL::get_write_mode(atom.m_node, CDB_RAM_PORT_A), c.m_write_mode);
        // The write mode belongs to a port: all the flags were put on port A, so port B has none.
        EXPECT_EQ(U2B2_RAM_UTIL::get_write_mode(atom.m_node, CDB_RAM_PORT_B), CDB_RAM_FLAG_INVALID);
    }
}

TEST(RamUtil, SamePortFlowThroughNeedsNewDataWithoutOldData) {
    struct CASE {
        std::vector<CDB_RAM_FLAG_ENUM> m_flags;
        bool m_answer;
    };
    // Either of the flags 75 and 76 is enough by itself, while 55 alone gives the same answer as
    // no flag.
    for (CASE const& c :
         {CASE{{flag(75)}, true}, CASE{{flag(76)}, true}, CASE{{flag(55)}, false}, CASE{{}, false}}) {
        M20K_TEST_CHIP chip;
        ATOM_VIEW const atom(chip, chip.add_slice(flagged(flag(4), {}, c.m_flags)));
        EXPECT_EQ(U2B2_RAM_UTIL::get_same_port_flow_thru(atom.m_node, CDB_RAM_PORT_B), c.m_answer);
        // The case's flags are on port B only, so port A, which holds just the mode flag, must
        // answer false throughout.
        EXPECT_FALSE(U2B2_RAM_UTIL::get_same_port_flow_thru(atom.m_node, CDB_RAM_PORT_A));
    }
    M20K_TEST_CHIP chip;
    ATOM_VIEW const atom(chip, chip.add_slice(flagged(flag(4), {flag(76), flag(55)})));
    // Flags 76 and 55 on the same port contradict each other, and the query stops rather than let
    // one of them win.
    EXPECT_FATAL(U2B2_RAM_UTIL::get_same_port_flow_thru(atom.m_node, CDB_RAM_PORT_A), "old_data == false");
}

TEST(RamUtil, RefusesAnInvalidFlagAndAFlagVectorOfAnotherLength) {
    M20K_TEST_CHIP chip;
    CDB_ATOM_NODE* const slice = chip.add_slice(flagged(flag(4), {}));
    ATOM_VIEW const atom(chip, slice);
    EXPECT_FATAL(
        U2B2_RAM_UTIL::ram_mode_is(atom.m_node, CDB_RAM_PORT_A, CDB_RAM_FLAG_INVALID),
        " There was a call made to U2B2_RAM_UTIL::ram_mode_is() with the argument CDB_RAM_FLAG_INVALID");
    // 86 bits hold flags 0 to 85, which is too short for a set that can hold flag 86. The view
    // already exists, but the query reads the parameter when it is called.
    chip.m_parameters.set_flag_vec(slice->get_id(), CGA_FLAG_VEC_DATA_RAM_MODE_FLAGS, CDB_RAM_PORT_B,
                                   VTL_BOOL_VECTOR(86));
    // Port A still has a vector of full length: each port's vector is checked when that port is
    // asked about.
    EXPECT_TRUE(U2B2_RAM_UTIL::ram_mode_is(atom.m_node, CDB_RAM_PORT_A, flag(4)));
    EXPECT_FATAL(U2B2_RAM_UTIL::ram_mode_is(atom.m_node, CDB_RAM_PORT_B, flag(4)), "rhs.size() == MAX_SIZE");

    // A set of flags made by hand refuses a flag that it cannot hold, as the atom's does.
    U2B2_RAM_UTIL::RAM_MODE mode;
    mode.set(flag(86));
    EXPECT_TRUE(mode.is_set(flag(86)));
    // Asking for the invalid flag is merely answered with false, whereas setting it stops.
    EXPECT_FALSE(mode.is_set(CDB_RAM_FLAG_INVALID));
    EXPECT_FATAL(mode.set(CDB_RAM_FLAG_INVALID), "flag < MAX_SIZE");
}

TEST(RamUtil, RegisterQueriesFollowTheFlagsOfBothPorts) {
    using QUERY = std::function<DB_INPUT_PORT_TYPE(NODE_PTR const&)>;
    // Each of these makers binds a port and returns a query of one common type, so that a single
    // table can hold clock, clear and enable questions. The type of the bound port picks the
    // overload for inputs or for outputs.
    auto const clock_of_input = [](DB_INPUT_PORT_TYPE input) {
        return QUERY([input](NODE_PTR const& node) { return U2B2_RAM_UTIL::get_clock_used(node, input); });
    };
    auto const clock_of_output = [](DB_OUTPUT_PORT_TYPE output) {
        return QUERY([output](NODE_PTR const& node) { return U2B2_RAM_UTIL::get_clock_used(node, output); });
    };
    auto const clear_of_input = [](DB_INPUT_PORT_TYPE input) {
        return QUERY([input](NODE_PTR const& node) { return U2B2_RAM_UTIL::get_clear_used(node, input); });
    };
    auto const clear_of_output = [](DB_OUTPUT_PORT_TYPE output) {
        return QUERY([output](NODE_PTR const& node) { return U2B2_RAM_UTIL::get_clear_used(node, output); });
    };
    // The register type is taken as an int and cast, so that the table can also ask about 7, a
    // type that the query does not know.
    auto const enable = [](DB_INPUT_PORT_TYPE clock, int type) {
        return QUERY([clock, type](NODE_PTR const& node) {
            return U2B2_RAM_UTIL::get_enable_for_clock(node, clock,
                                                       static_cast<U2B2_RAM_UTIL::REGISTER_TYPE>(type));
        });
    };
    // The answer when a register has no such clock, clear or enable, as opposed to a request that
    // the query refuses.
    constexpr auto NONE = U2B2_RAM_NO_PORT;
    struct CASE {
        char const* m_name;
        CDB_RAM_FLAG_ENUM m_mode;
        std::vector<CDB_RAM_FLAG_ENUM> m_a;
        std::vector<CDB_RAM_FLAG_ENUM> m_b;
        QUERY m_query;
        DB_INPUT_PORT_TYPE m_answer;
    };
    // Many answers need two flags together. For port B's inputs, 11 and 24 give clock 1, 11 alone
    // clock 0, and neither gives none; for port A's output, 26 without 9 gives none. With mode
    // flag 4, port B's input clock and both its clears are none whatever its flags say, but its
    // output clock is still answered. The enable rows take their flag from port A or from port B,
    // and enable 0 is tested before enable 2.
    CASE const cases[] = {
        {"port A inputs use clock 0",
         flag(3),
         {},
         {},
         clock_of_input(DB_IPORT_PORTAADDRSTALL),
         DB_IPORT_CLK0},
        {"a single port has no port B clock",
         flag(4),
         {},
         {flag(11), flag(24)},
         clock_of_input(DB_IPORT_PORTBDATAIN),
         NONE},
        {"port B's clock 1",
         flag(29),
         {},
         {flag(11), flag(24)},
         clock_of_input(DB_IPORT_PORTBWE),
         DB_IPORT_CLK1},
        {"port B's clock 0", flag(3), {}, {flag(11)}, clock_of_input(DB_IPORT_PORTBRE), DB_IPORT_CLK0},
        {"port B unclocked", flag(3), {}, {}, clock_of_input(DB_IPORT_PORTBADDR), NONE},
        {"output clock 1",
         flag(4),
         {flag(9), flag(26)},
         {},
         clock_of_output(DB_OPORT_PORTADATAOUT),
         DB_IPORT_CLK1},
        {"output unregistered", flag(4), {flag(26)}, {}, clock_of_output(DB_OPORT_PORTADATAOUT), NONE},
        {"port B output clock 0",
         flag(4),
         {},
         {flag(9)},
         clock_of_output(DB_OPORT_PORTBDATAOUT),
         DB_IPORT_CLK0},
        {"port A input clear, flag 25 aside",
         flag(4),
         {flag(20), flag(25)},
         {},
         clear_of_input(DB_IPORT_PORTARE),
         DB_IPORT_CLR0},
        {"no input clear", flag(4), {}, {}, clear_of_input(DB_IPORT_PORTARE), NONE},
        {"port B input clear of a single port",
         flag(4),
         {},
         {flag(20), flag(25)},
         clear_of_input(DB_IPORT_PORTBRE),
         NONE},
        {"port B input clear 1",
         flag(29),
         {},
         {flag(20), flag(25)},
         clear_of_input(DB_IPORT_PORTBRE),
         DB_IPORT_CLR1},
        {"port B input clear 0", flag(3), {}, {flag(20)}, clear_of_input(DB_IPORT_PORTBRE), DB_IPORT_CLR0},
        {"port A output clear 1",
         flag(4),
         {flag(21), flag(27)},
         {},
         clear_of_output(DB_OPORT_PORTADATAOUT),
         DB_IPORT_CLR1},
        {"port A output clear 0",
         flag(4),
         {flag(21)},
         {},
         clear_of_output(DB_OPORT_PORTADATAOUT),
         DB_IPORT_CLR0},
        {"port B output clear of a single port",
         flag(4),
         {},
         {flag(21)},
         clear_of_output(DB_OPORT_PORTBDATAOUT),
         NONE},
        {"port B output clear 1",
         flag(3),
         {},
         {flag(21), flag(27)},
         clear_of_output(DB_OPORT_PORTBDATAOUT),
         DB_IPORT_CLR1},
        {"input enable 2 on clock 0", flag(4), {flag(67)}, {}, enable(DB_IPORT_CLK0, 0), DB_IPORT_ENA2},
        {"input enable 0 before 2",
         flag(4),
         {flag(67), flag(65)},
         {},
         enable(DB_IPORT_CLK0, 0),
         DB_IPORT_ENA0},
        {"input enable 3 from port B", flag(4), {}, {flag(68)}, enable(DB_IPORT_CLK1, 0), DB_IPORT_ENA3},
        {"output enable 1 from port B", flag(4), {}, {flag(70)}, enable(DB_IPORT_CLK1, 1), DB_IPORT_ENA1},
        {"output enable 2 on clock 0", flag(4), {flag(71)}, {}, enable(DB_IPORT_CLK0, 1), DB_IPORT_ENA2},
        {"register type 2 has no enable 2", flag(4), {flag(71)}, {}, enable(DB_IPORT_CLK0, 2), NONE},
        {"register type 2 has no enable 3", flag(4), {flag(72)}, {flag(72)}, enable(DB_IPORT_CLK1, 2), NONE},
        {"register type 2, enable 0", flag(4), {flag(69)}, {}, enable(DB_IPORT_CLK0, 2), DB_IPORT_ENA0},
        {"an unknown register type", flag(4), {flag(65)}, {}, enable(DB_IPORT_CLK0, 7), NONE},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_name);
        // Built anew for each case, since the view made for one case would not show the slice of
        // the next.
        M20K_TEST_CHIP chip;
        ATOM_VIEW const atom(chip, chip.add_slice(flagged(c.m_mode, c.m_a, c.m_b)));
        EXPECT_EQ(c.m_query(atom.m_node), c.m_answer);
    }
}

TEST(RamUtil, RegisterQueriesRefuseWhatTheBlockCannotDo) {
    M20K_TEST_CHIP chip;
    // Both slices are added before either is viewed; the second would otherwise be missing from
    // the bridge.
    CDB_ATOM_NODE* const plain_atom = chip.add_slice(flagged(flag(4), {}));
    // Flag 24 on port A asks for clock 1 on the inputs, which the query refuses instead of
    // returning.
    CDB_ATOM_NODE* const clock1_atom = chip.add_slice(flagged(flag(4), {flag(24)}));
    ATOM_VIEW const plain(chip, plain_atom);
    ATOM_VIEW const clock1(chip, clock1_atom);
    EXPECT_FATAL(U2B2_RAM_UTIL::get_clock_used(clock1.m_node, DB_IPORT_PORTADATAIN),
                 "Port A input clock should always be clock 0");
    // DATAA, and COMBOUT below, are real port types of other atoms, so the query has to reject
    // them by type. CLK0 is refused in the same way when asked for its clear.
    EXPECT_FATAL(U2B2_RAM_UTIL::get_clock_used(plain.m_node, DB_IPORT_DATAA),
                 "Unsupported input port for clock found");
    EXPECT_FATAL(U2B2_RAM_UTIL::get_clock_used(plain.m_node, DB_OPORT_COMBOUT),
                 "Unsupported output port for clock found");
    EXPECT_FATAL(U2B2_RAM_UTIL::get_clear_used(plain.m_node, DB_IPORT_CLK0),
                 "Unsupported input port for clear found");
    EXPECT_FATAL(U2B2_RAM_UTIL::get_clear_used(plain.m_node, DB_OPORT_COMBOUT),
                 "Unsupported output port for clear found");
    // The enable query takes CLK0 or CLK1; the plain CLK of other atoms is neither.
    EXPECT_FATAL(
        U2B2_RAM_UTIL::get_enable_for_clock(plain.m_node, DB_IPORT_CLK, U2B2_RAM_UTIL::INPUT_REGISTER),
        "clock == DB_CLOCK1");
}

TEST(RamUtil, ValueQueriesReturnTheAtomsParameters) {
    M20K_TEST_CHIP chip;
    RAM_SLICE shape = one_bit_slice(10, 0);
    // The two ports differ in mode, width and byte enables, so that an answer read from the wrong
    // port shows. Port A addresses 100 words, which makes its last address 99.
    shape.m_a = {10, 2, 1, false, 100};
    shape.m_b = {20, 4, 2, true, 0};
    shape.m_physical_port = 1;
    CDB_ATOM_NODE* const slice = chip.add_slice(shape);
    // These two replace the defaults that add_slice wrote, 0 and port A, so a query returning a
    // default would fail below.
    chip.m_parameters.set_enum(slice->get_id(), CGA_ENUM_DATA_RAM_ECC_PIPELINE_STAGE, 1);
    chip.m_parameters.set_enum(slice->get_id(), CGA_ENUM_DATA_RAM_CONTENT_VIEW, CDB_RAM_PORT_B);
    ATOM_VIEW const atom(chip, slice);
    EXPECT_EQ(U2B2_RAM_UTIL::get_data_width_mode(atom.m_node, CDB_RAM_PORT_A), 10U);
    EXPECT_EQ(U2B2_RAM_UTIL::get_data_width_mode(atom.m_node, CDB_RAM_PORT_B), 20U);
    EXPECT_EQ(U2B2_RAM_UTIL::get_data_width(atom.m_node, CDB_RAM_PORT_B), 4U);
    EXPECT_EQ(U2B2_RAM_UTIL::get_byte_enable_width(atom.m_node, CDB_RAM_PORT_B), 2U);
    // The address width follows from the mode, 10 x 2048 = 20480, and stays 11 although only 100
    // words are addressed.
    EXPECT_EQ(U2B2_RAM_UTIL::get_address_width(atom.m_node, CDB_RAM_PORT_A), 11U);
    EXPECT_EQ(U2B2_RAM_UTIL::get_first_address(atom.m_node, CDB_RAM_PORT_A), 0U);
    EXPECT_EQ(U2B2_RAM_UTIL::get_last_address(atom.m_node, CDB_RAM_PORT_A), 99U);
    EXPECT_EQ(U2B2_RAM_UTIL::get_physical_port(atom.m_node), 1);
    EXPECT_EQ(U2B2_RAM_UTIL::get_content_view(atom.m_node), CDB_RAM_PORT_B);
    EXPECT_EQ(U2B2_RAM_UTIL::get_ecc_pipeline_stage_enabled(atom.m_node), 1);
}

// The setting is read once per process, so each of these must make the process's first use.
TEST(RamUtil, BistStaysEnabledUnlessTheFeatureWasAllowedAtFirstUse) {
    // add_slice leaves the BIST enable at 0, so the answer 1 can only come from the setting being
    // off. Turning it on after the first query must change nothing, as the value read then is
    // kept.
    IN_FRESH_PROCESS({
        M20K_TEST_CHIP chip;
        ATOM_VIEW const atom(chip, chip.add_slice(flagged(flag(4), {})));
        EXPECT_EQ(U2B2_RAM_UTIL::get_bist_ena(atom.m_node), 1) << "the atom's BIST enable is 0";
        cfg_set_value("m20k_allow_use_of_bist_feature", "on");
        EXPECT_EQ(U2B2_RAM_UTIL::get_bist_ena(atom.m_node), 1) << "read once per process";
    });
}

TEST(RamUtil, BistFollowsTheAtomWhenTheFeatureWasAllowedAtFirstUse) {
    // The setting is turned on after the atoms are made but before the first query, the point at
    // which it is read. The last check uses the atom whose BIST enable is 0 because the two
    // outcomes differ there: it would give 1 if the later "off" were read.
    IN_FRESH_PROCESS({
        M20K_TEST_CHIP chip;
        CDB_ATOM_NODE* const off = chip.add_slice(flagged(flag(4), {}));
        CDB_ATOM_NODE* const on = chip.add_slice(flagged(flag(4), {}));
        chip.m_parameters.set_enum(off->get_id(), CGA_ENUM_DATA_RAM_BIST_ENABLE, 0);
        chip.m_parameters.set_enum(on->get_id(), CGA_ENUM_DATA_RAM_BIST_ENABLE, 1);
        cfg_set_value("m20k_allow_use_of_bist_feature", "on");
        EXPECT_EQ(U2B2_RAM_UTIL::get_bist_ena(ATOM_VIEW(chip, off).m_node), 0);
        EXPECT_EQ(U2B2_RAM_UTIL::get_bist_ena(ATOM_VIEW(chip, on).m_node), 1);
        cfg_set_value("m20k_allow_use_of_bist_feature", "off");
        EXPECT_EQ(U2B2_RAM_UTIL::get_bist_ena(ATOM_VIEW(chip, off).m_node), 0) << "read once per process";
    });
}

TEST(RamUtil, SliceInformationComesFromTheOutputBitsOwnEntry) {
    M20K_TEST_CHIP chip;
    CDB_ATOM_NODE* const ram = chip.add_slice(one_bit_slice(8, 0));
    // The other kind of atom that has slice information; there it is indexed by bit alone, not by
    // port and bit.
    CDB_ATOM_NODE* const lutram = chip.m_atoms->create_node(CDB_KORBANEL_LUTRAM, "lutram");
    // The terms are made by hand, before any view, because the view is the only place from which
    // the queries can take them.
    chip.m_atoms->create_output_term(lutram, DB_OPORT_PORTBDATAOUT, 3);
    chip.m_atoms->create_output_term(ram, DB_OPORT_PORTBDATAOUT, 3);
    chip.m_atoms->create_output_term(ram, DB_OPORT_COMBOUT, 0);
    chip.m_atoms->create_output_term(chip.m_sink, DB_OPORT_PORTADATAOUT, 0);
    // Only the addresses of these matter: three distinct objects that show which entry was
    // returned.
    int infos[3] = {};
    // The first index is the port, 1 for port B, and the second is the bit.
    chip.m_parameters.set_objptr_2d(ram->get_id(), CGA_OBJPTR_2D_DATA_RAM_SLICE_INFO, 1, 3, &infos[0]);
    // A decoy at the same bit of port A: a lookup that mixed up the ports would return this one.
    chip.m_parameters.set_objptr_2d(ram->get_id(), CGA_OBJPTR_2D_DATA_RAM_SLICE_INFO, 0, 3, &infos[1]);
    chip.m_parameters.set_objptr_vec(lutram->get_id(), CGA_OBJPTR_VEC_DATA_LUTRAM_SLICE_INFO, 3, &infos[2]);
    // Takes the output term from the atom's view and not from the netlist, since the query works
    // on the view's nodes and terms.
    auto const term = [&](CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE type, unsigned short bit) {
        return ATOM_VIEW(chip, atom)
            .m_node->get_oterm_by_type(OTERM_SYMBOL(U2B2_NETLIST::oterm_type_symbol(type)), bit);
    };
    ATOM_VIEW const ram_view(chip, ram);
    EXPECT_EQ(U2B2_RAM_UTIL::get_slice_info(ram_view.m_node, term(ram, DB_OPORT_PORTBDATAOUT, 3)), &infos[0]);
    EXPECT_EQ(
        U2B2_RAM_UTIL::get_slice_info(ATOM_VIEW(chip, lutram).m_node, term(lutram, DB_OPORT_PORTBDATAOUT, 3)),
        &infos[2]);
    EXPECT_FATAL(U2B2_RAM_UTIL::get_slice_info(ram_view.m_node, U2B2_RAM_UTIL::OTERM_PTR()),
                 "!oterm.is_null()");
    EXPECT_FATAL(U2B2_RAM_UTIL::get_slice_info(ram_view.m_node, term(ram, DB_OPORT_COMBOUT, 0)),
                 "oterm->get_type() == \"PORTBDATAOUT\"");
    // The sink was given a PORTADATAOUT term so that the port type passes, and what stops the
    // query is the kind of atom.
    EXPECT_FATAL(U2B2_RAM_UTIL::get_slice_info(ATOM_VIEW(chip, chip.m_sink).m_node,
                                               term(chip.m_sink, DB_OPORT_PORTADATAOUT, 0)),
                 "node->get_basic_type() == ram_symbol");
}

TEST(RamUtil, RebuiltContentEqualsTheWordsOfEachRam) {
    struct CASE {
        char const* m_name;
        unsigned m_mode;
        // When this is above 1, the sub-location is no longer the column number: in mode 4 with
        // width 2, the slice at sub-location 1 holds columns 2 and 3.
        unsigned m_slice_width;
    };
    // Unpacked RAMs fill the whole block: a column of 2^address width bits for each data bit.
    for (CASE const& c : {CASE{"eight one-bit slices", 8, 1}, CASE{"two two-bit slices", 4, 2},
                          CASE{"forty one-bit slices", 40, 1}}) {
        SCOPED_TRACE(c.m_name);
        M20K_TEST_CHIP chip;
        // Mode 8 gives 2048 words, mode 4 gives 4096 and mode 40 gives 512.
        unsigned const depth = 1U << U2B2_RAM_UTIL::get_address_width_by_data_width_mode(c.m_mode);
        // The mode also serves as the seed, so each case has its own content and repeats it on
        // every run.
        auto const words = random_words(depth, c.m_mode, c.m_mode);
        U2B2_CONFIG const* const config =
            chip.configure(add_ram(chip, words, c.m_mode, c.m_slice_width, 0, 0));
        VTL_BOOL_VECTOR out;
        U2B2_RAM_UTIL::pre_process_memory_initialization(config, 0, &out);
        // Data bit j of word a is expected at j x depth + a, whichever slice carried it. For mode
        // 8, bit 3 of word 5 is at 3 x 2048 + 5 = 6149.
        VTL_BOOL_VECTOR const expected = model_content(c.m_mode * depth, {{words, 0, depth}});
        // The sizes are asserted first because differences() looks at the common length only.
        ASSERT_EQ(out.size(), expected.size());
        EXPECT_THAT(differences(out, expected), testing::IsEmpty());
    }
}

TEST(RamUtil, RebuiltContentOfAPackedBlockPutsTheSecondRamInTheUpperHalf) {
    M20K_TEST_CHIP chip;
    // Mode 40 has 512 words when it has the block to itself; packed, each RAM keeps 256, which is
    // 40 x 256 = 10240 bits. The seeds differ so that swapped halves would show.
    auto const port_a = random_words(256, 40, 1);
    auto const port_b = random_words(256, 40, 2);
    std::vector<CDB_ATOM_NODE*> atoms = add_ram(chip, port_a, 40, 1, 0, 0);
    // The second RAM takes sub-locations 40 to 79 and physical port 1, which set it apart from the
    // first, at 0 to 39 on port 0.
    for (CDB_ATOM_NODE* atom : add_ram(chip, port_b, 40, 1, 40, 1))
        atoms.push_back(atom);
    VTL_BOOL_VECTOR out;
    U2B2_RAM_UTIL::pre_process_memory_initialization(chip.configure(atoms), 20480, &out);
    // The second RAM starts at 20480 / 2 = 10240, so its bit 1 of word 0 is expected at 10240 +
    // 256 = 10496.
    VTL_BOOL_VECTOR const expected = model_content(20480, {{port_a, 0, 256}, {port_b, 10240, 256}});
    ASSERT_EQ(out.size(), 20480U);
    EXPECT_THAT(differences(out, expected), testing::IsEmpty());
}

TEST(RamUtil, APackedBlockWithoutAPortARamHalvesOnlyTheRamItHolds) {
    // Only a second RAM, 20 bits wide, from sub-location 40: its half of 512 words is all the block holds.
    M20K_TEST_CHIP chip;
    // Mode 20 has 1024 words unpacked and 512 packed, so the content is 20 x 512 = 10240 bits.
    auto const words = random_words(512, 20, 3);
    VTL_BOOL_VECTOR out;
    U2B2_RAM_UTIL::pre_process_memory_initialization(chip.configure(add_ram(chip, words, 20, 1, 40, 1)), 0,
                                                     &out);
    // Without a RAM on physical port A nothing lies before this one: it starts at 0 although its
    // slices start at sub-location 40.
    VTL_BOOL_VECTOR const expected = model_content(20 * 512, {{words, 0, 512}});
    ASSERT_EQ(out.size(), expected.size());
    EXPECT_THAT(differences(out, expected), testing::IsEmpty());
}

TEST(RamUtil, RebuiltContentTakesTheContentViewsPortAndCountsPackedSlicesFromSubLocation40) {
    {
        SCOPED_TRACE("a RAM described by its port B");
        // Port A 32 bits of 512 words, port B 40 bits of 512: port B's mode sizes the block (20480 bits, not
        // 16384), and the slice's one port-B column lands at its sub-location.
        M20K_TEST_CHIP chip;
        RAM_SLICE shape = one_bit_slice(32, 3);
        shape.m_a = {32, 2, 0, false, 512};
        // The widths differ between the ports, and so do the bits that each mode fills: 32 x 512 =
        // 16384 against 40 x 512 = 20480.
        shape.m_b = {40, 1, 0, true, 512};
        CDB_ATOM_NODE* const slice = chip.add_slice(shape);
        auto const words = random_words(512, 1, 5);
        // Selects the port whose width and addresses describe the stored content; add_slice has
        // set port A.
        chip.m_parameters.set_enum(slice->get_id(), CGA_ENUM_DATA_RAM_CONTENT_VIEW, CDB_RAM_PORT_B);
        chip.m_parameters.set_bitvec(slice->get_id(), CGA_BITVEC_DATA_RAM_CONTENT,
                                     slice_content(words, 0, 1));
        VTL_BOOL_VECTOR out;
        U2B2_RAM_UTIL::pre_process_memory_initialization(chip.configure({slice}), 0, &out);
        ASSERT_EQ(out.size(), 20480U);
        // Sub-location 3 gives column 3, so the words are expected in bits 1536 to 2047 and
        // everything else stays false.
        EXPECT_THAT(differences(out, model_content(20480, {{words, 3 * 512, 512}})), testing::IsEmpty());
    }
    {
        SCOPED_TRACE("a packed slice at 45 with none below 40");
        // Its half is 20 bits of 512 words; it is column 5 of that half, 45 - 40.
        // Without a RAM on port A, that half has no bits and no depth to halve: the logged destination
        // counts its words as 2^0.
        M20K_TEST_CHIP chip;
        auto const words = random_words(512, 1, 6);
        std::vector<std::string> lines;
        cfg_set_value("u2b2_ram_block_debug", "on");
        // The text handed to the sink is a view, so each line that is kept is copied into a string
        // of its own.
        MSG_DEBUG_SINK const previous = msg_set_debug_sink([&](std::string_view, std::string_view text) {
            if (text.starts_with("pre-process, dest_index"))
                lines.emplace_back(text);
        });
        VTL_BOOL_VECTOR out;
        // One word bit gives a single slice, placed at 45, with sub-locations 40 to 44 left empty.
        U2B2_RAM_UTIL::pre_process_memory_initialization(chip.configure(add_ram(chip, words, 20, 1, 45, 1)),
                                                         0, &out);
        // The sink writes to a local vector by reference, so the previous one has to be back
        // before this scope ends.
        msg_set_debug_sink(previous);
        cfg_set_value("u2b2_ram_block_debug", "off");
        // The log gives 5 x 1 = 5, although the column itself is written from 5 x 512 = 2560 on,
        // as the content check below shows.
        EXPECT_THAT(lines, testing::ElementsAre("pre-process, dest_index = 5"));
        ASSERT_EQ(out.size(), 20U * 512);
        EXPECT_THAT(differences(out, model_content(20 * 512, {{words, 5 * 512, 512}})), testing::IsEmpty());
    }
}

TEST(RamUtil, ContentRebuildLogsEachColumnsStepValuesInOrder) {
    // A packed block: a 40-bit RAM on physical port A (256 words a column once halved) and two slices of a
    // 20-bit RAM on physical port B (512 words) from sub-location 41; each slice holds two words.
    M20K_TEST_CHIP chip;
    auto const slice_of = [&](unsigned mode, int sub, int physical_port) {
        RAM_SLICE shape = one_bit_slice(mode, sub);
        // Two words give a column far shorter than its room in the block, so the distance between
        // columns cannot be mistaken for the length of the slice.
        shape.m_a.m_words = shape.m_b.m_words = 2;
        shape.m_physical_port = physical_port;
        CDB_ATOM_NODE* const slice = chip.add_slice(shape);
        VTL_BOOL_VECTOR content(2);
        // Only word 0 is set, so each slice leaves exactly one bit in the result, marking where
        // its column begins.
        content.set_value(0, true);
        chip.m_parameters.set_bitvec(slice->get_id(), CGA_BITVEC_DATA_RAM_CONTENT, content);
        return slice;
    };
    // The expected log lists the slices in this same order.
    std::vector<CDB_ATOM_NODE*> const slices = {slice_of(40, 0, 0), slice_of(20, 41, 1), slice_of(20, 42, 1)};
    std::vector<std::string> lines;
    cfg_set_value("u2b2_ram_block_debug", "on");
    // Only the lines of the column steps are kept, since the rebuild logs others, such as the one
    // on entry.
    MSG_DEBUG_SINK const previous = msg_set_debug_sink([&](std::string_view, std::string_view text) {
        if (text.starts_with("pre-process") || text.starts_with("set_mif") ||
            text.starts_with("pre_process: old_content"))
            lines.emplace_back(text);
    });
    VTL_BOOL_VECTOR out;
    U2B2_RAM_UTIL::pre_process_memory_initialization(chip.configure(slices), 20480, &out);
    msg_set_debug_sink(previous);
    cfg_set_value("u2b2_ram_block_debug", "off");

    // Worked by hand: 20 x 512 + 40 x 256 = 20480 bits, port B's columns from 20480 / 2 on, counted from
    // sub-location 40 (so 41 and 42 are its columns 1 and 2). The logged destination counts in port A's 256
    // words even for port B's columns, which lie 512 apart.
    auto const column = [](int offset, int dest_index, int slice_bus_index, int new_lit) {
        // Port A's column has offset 0. For the slices at 41 and 42 the logged destinations are
        // 10240 + 1 x 256 = 10496 and 10240 + 2 x 256 = 10752, while new_lit counts from the start
        // of port B's half. The row is padded with zeros to 256 digits although the slice has two
        // bits.
        return std::vector<std::string>{
            "pre-process, cur_slice_size = 2",
            fmt::format("pre-process, pack_mode_offset = {}", offset),
            fmt::format("pre-process, dest_index = {}", dest_index),
            fmt::format("pre-process, slice_bus_index = {}", slice_bus_index),
            "pre-process, slice_data_width = 1",
            "pre-process, first - last = 2",
            fmt::format("pre-process, new_lit = {}", new_lit),
            "set_mif, start = 0",
            "set_mif, end = 2",
            "set_mif, old_content_size = 2",
            "set_mif, new_content_size = 20480",
            fmt::format("set_mif, new_literal = {}", new_lit),
            "set_mif, logical_depth = 2",
            "pre_process: old_content Row 0:  " + std::string(255, '0') + "1",
        };
    };
    std::vector<std::string> expected;
    for (auto const& lines_of_slice :
         {column(0, 0, 0, 0), column(10240, 10496, 1, 1), column(10240, 10752, 2, 2)})
        expected.insert(expected.end(), lines_of_slice.begin(), lines_of_slice.end());
    // The whole lists are compared, so a missing, extra or reordered line fails as well as a wrong
    // number.
    EXPECT_EQ(lines, expected);

    ASSERT_EQ(out.size(), 20480U);
    std::vector<unsigned> set_bits;
    for (unsigned bit = 0; bit < out.size(); ++bit)
        if (out.get_value(bit))
            set_bits.push_back(bit);
    // Port B's columns really lie at 10752 and 11264, 512 apart, where the log counted in steps of
    // 256. Bit 0 is the one of port A's slice.
    EXPECT_THAT(set_bits, testing::ElementsAre(0U, 10240U + 512U, 10240U + 1024U));
}

TEST(RamUtil, ContentRebuildLeavesTheOutputAloneWithoutBitsAndSkipsEmptySlices) {
    M20K_TEST_CHIP chip;
    // Three true bits serve as a mark: if the call cleared or resized the output, the size would
    // no longer be 3.
    VTL_BOOL_VECTOR out(3, true);
    std::vector<std::string> lines;
    MSG_DEBUG_SINK const previous =
        msg_set_debug_sink([&](std::string_view, std::string_view text) { lines.emplace_back(text); });
    // With no atoms there are no content bits, and the call returns after its entry line, before
    // it touches the output.
    U2B2_RAM_UTIL::pre_process_memory_initialization(chip.configure({}), 0, &out);
    msg_set_debug_sink(previous);
    EXPECT_EQ(out.size(), 3U);
    // The entry line is logged even though the debug setting was not turned on here.
    EXPECT_THAT(lines, testing::ElementsAre("U2B2: entering pre_process_memory_initialization"));

    // A slice without content adds nothing, and its neighbour's column stays where it belongs.
    M20K_TEST_CHIP other;
    // Mode 8 at its full depth, 8 x 2048 = 16384 bits, one bit to a slice.
    auto const words = random_words(2048, 8, 4);
    std::vector<CDB_ATOM_NODE*> const slices = add_ram(other, words, 8, 1, 0, 0);
    // Emptied after add_ram has filled it. The slice stays in the configuration, so it still has a
    // sub-location but no bits to copy.
    other.m_parameters.set_bitvec(slices[3]->get_id(), CGA_BITVEC_DATA_RAM_CONTENT, VTL_BOOL_VECTOR());
    // The output still holds the three bits from above, and the rebuilt content has to replace
    // them.
    U2B2_RAM_UTIL::pre_process_memory_initialization(other.configure(slices), 0, &out);
    auto without_bit_3 = words;
    // The expected content keeps the column of bit 3, from 3 x 2048 = 6144 on, but with every bit
    // false.
    for (auto& word : without_bit_3)
        word[3] = false;
    EXPECT_THAT(differences(out, model_content(8 * 2048, {{without_bit_3, 0, 2048}})), testing::IsEmpty());
}

TEST(RamUtil, AColumnPastTheEndOfEitherContentIsFatal) {
    VTL_BOOL_VECTOR block(64);
    VTL_BOOL_VECTOR const column(16, true);
    // Column 3 of depth 16 fills bits 48 to 63, the last that fit in 64. The two checks after it
    // look at both sides of its lower edge.
    U2B2_RAM_UTIL::set_mif(block, 3, column, 0, 0, 16, 16);
    EXPECT_EQ(block.get_value(48), true);
    EXPECT_EQ(block.get_value(47), false);
    // 5 x 16 = 80 is more than the block's 64 bits, so the size test on the block stops this.
    EXPECT_FATAL(U2B2_RAM_UTIL::set_mif(block, 5, column, 0, 0, 16, 16),
                 "content.size() >= (unsigned)(new_literal * logical_depth)");
    // The source holds a single column of 16 bits, so its column 1 would need 32.
    EXPECT_FATAL(U2B2_RAM_UTIL::set_mif(block, 0, column, 1, 0, 16, 16),
                 "old_content.size() >= (unsigned) end");
    // Within both sizes by the two tests, yet past the end of the block: refused, never written.
    EXPECT_FATAL(U2B2_RAM_UTIL::set_mif(block, 3, column, 0, 8, 16, 16),
                 "RAM content column runs past the end of the block content");
    VTL_BOOL_VECTOR empty;
    // An empty block is left alone before any size test; otherwise 9 x 16 bits in a block of none
    // would stop here. The next line shows the same for an empty source.
    U2B2_RAM_UTIL::set_mif(empty, 9, column, 0, 0, 16, 16);
    U2B2_RAM_UTIL::set_mif(block, 9, VTL_BOOL_VECTOR(), 0, 0, 1, 1);
}

TEST(RamUtil, DebugDumpsShowRowsOf256BitsWithTheFirstBitRightmost) {
    M20K_TEST_CHIP chip;
    RAM_SLICE shape = one_bit_slice(8, 0);
    // One word more than a row of 256, so that the dump needs a second row.
    shape.m_a.m_words = shape.m_b.m_words = 257;
    CDB_ATOM_NODE* const slice = chip.add_slice(shape);
    VTL_BOOL_VECTOR content(257);
    // Bits 0 and 256 are the first of their rows, so both rows read alike: zeros, then a 1 at the
    // right end. The second row has just that one real bit and is padded to full width.
    content.set_value(0, true);
    content.set_value(256, true);
    chip.m_parameters.set_bitvec(slice->get_id(), CGA_BITVEC_DATA_RAM_CONTENT, content);
    std::vector<std::string> lines;
    cfg_set_value("u2b2_ram_block_debug", "on");
    // Every line is kept, since the test also looks at which line follows which.
    MSG_DEBUG_SINK const previous =
        msg_set_debug_sink([&](std::string_view, std::string_view text) { lines.emplace_back(text); });
    VTL_BOOL_VECTOR out;
    U2B2_RAM_UTIL::pre_process_memory_initialization(chip.configure({slice}), 0, &out);
    msg_set_debug_sink(previous);
    cfg_set_value("u2b2_ram_block_debug", "off");
    std::string const first_row = "pre_process: old_content Row 0:  " + std::string(255, '0') + "1";
    std::string const second_row = "pre_process: old_content Row 1:  " + std::string(255, '0') + "1";
    auto const row_1 = std::ranges::find(lines, first_row);
    ASSERT_NE(row_1, lines.end());
    // Checked before the next line is read, as the first row could be the last thing logged.
    ASSERT_NE(row_1 + 1, lines.end());
    EXPECT_EQ(*(row_1 + 1), second_row);
    // The depth is the slice's own 257 words, not the 2048 that mode 8 offers.
    EXPECT_NE(std::ranges::find(lines, "set_mif, logical_depth = 257"), lines.end());
}
