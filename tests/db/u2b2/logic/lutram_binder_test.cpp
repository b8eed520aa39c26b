// The memory MLAB's port binder: where each data, address, byte-enable and control bit of a LUTRAM slice
// lands among the MLAB's graph ports. Expected names are worked by hand from the slice geometry: position
// v = bit + slice lies in pair v / 2, and pairs 0 to 9 lie in ALEs 0 1 2 3 4 9 8 7 6 5.

#include "db/u2b2/logic/u2b2_kd_lutram_ibr.h"
#include "tests/db/u2b2/logic/mlab_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

using NAMES = std::vector<std::string>;

class LutramBinder : public testing::Test {
protected:
    /// Binds the atoms on the MLAB's block.
    CDB_IBR_BLOCK* bind(std::vector<CDB_ATOM_NODE*> const& atoms) {
        U2B2_CONFIG* const config = m_chip.loose_config(atoms);
        config->m_block = m_chip.block();
        U2B2_KD_LUTRAM_IBR_SOLVER binder(config);
        binder.populate_ibr();
        return config->m_block;
    }

    MLAB_TEST_CHIP m_chip;
};

// A slice at sub-location 27 is slice 9, in pair 4 (ALE 4); its second data bit steps into pair 5, which is
// ALE 9. A slice at 36 is slice 12: pair 6, ALE 8, the upper half for its byte enables.
TEST_F(LutramBinder, TheWorkedSlicesTakeTheirPairsPortsAndTheSharedLeims) {
    CDB_ATOM_NODE* const low = m_chip.lutram(27);
    CDB_ATOM_NODE* const high = m_chip.lutram(36);
    m_chip.wire_worked_slice(low);
    m_chip.drive(high, DB_IPORT_PORTBADDR, 0);
    m_chip.drive(high, DB_IPORT_PORTAADDR, 4);
    m_chip.drive(high, DB_IPORT_PORTABYTEENAMASKS, 0);
    m_chip.drive(high, DB_IPORT_CLK1, 0, true);
    CDB_IBR_BLOCK const* const block = bind({low, high});

    EXPECT_EQ(m_chip.bound(block, low, DB_IPORT_PORTADATAIN, 0), NAMES{"ale4_leime1"});
    EXPECT_EQ(m_chip.bound(block, low, DB_IPORT_PORTADATAIN, 1), NAMES{"ale9_leime0"});
    EXPECT_EQ(m_chip.bound(block, low, DB_OPORT_PORTBDATAOUT, 0), NAMES{"ale4_out3"});
    EXPECT_EQ(m_chip.bound(block, low, DB_OPORT_PORTBDATAOUT, 1), NAMES{"ale9_out0"});
    EXPECT_EQ(m_chip.bound(block, low, DB_IPORT_PORTBADDR, 2), NAMES{"ale4_leimdc0"});
    EXPECT_EQ(m_chip.bound(block, low, DB_IPORT_PORTAADDR, 4), NAMES{"ale1_leimf1"});
    EXPECT_EQ(m_chip.bound(block, low, DB_IPORT_PORTABYTEENAMASKS, 0), NAMES{"ale4_leimf1"});
    EXPECT_EQ(m_chip.bound(block, low, DB_IPORT_CLK1), NAMES{"lsimd"});
    EXPECT_EQ(m_chip.bound(block, high, DB_IPORT_PORTBADDR, 0), NAMES{"ale8_leima"});
    EXPECT_EQ(m_chip.bound(block, high, DB_IPORT_PORTAADDR, 4), NAMES{"ale1_leimf1"})
        << "shared by all slices";
    EXPECT_EQ(m_chip.bound(block, high, DB_IPORT_PORTABYTEENAMASKS, 0), NAMES{"ale9_leimf1"});
    EXPECT_EQ(m_chip.bound(block, high, DB_IPORT_CLK1), NAMES{"labclkb"});
}

// A 20-bit word from slice 0 fills every position once, running up ALEs 0 to 4 and back down 9 to 5; its
// read address bits take the LEIMs of ALE 0 and its write address the five fixed ones.
TEST_F(LutramBinder, AWholeWordRunsForwardsThenBackwardsOverTheAles) {
    CDB_ATOM_NODE* const word = m_chip.lutram(0);
    for (unsigned bit = 0; bit < 20; ++bit) {
        m_chip.drive(word, DB_IPORT_PORTADATAIN, bit);
        m_chip.feed(word, DB_OPORT_PORTBDATAOUT, bit);
    }
    for (unsigned bit = 0; bit < 5; ++bit) {
        m_chip.drive(word, DB_IPORT_PORTAADDR, bit);
        m_chip.drive(word, DB_IPORT_PORTBADDR, bit);
    }
    m_chip.drive(word, DB_IPORT_PORTABYTEENAMASKS, 1);
    CDB_IBR_BLOCK const* const block = bind({word});

    char const* const ales = "0123498765"; // by pair
    for (unsigned bit = 0; bit < 20; ++bit) {
        SCOPED_TRACE(bit);
        std::string const ale = std::string("ale") + ales[bit / 2];
        EXPECT_EQ(m_chip.bound(block, word, DB_IPORT_PORTADATAIN, bit),
                  NAMES{ale + (bit % 2 ? "_leime1" : "_leime0")});
        EXPECT_EQ(m_chip.bound(block, word, DB_OPORT_PORTBDATAOUT, bit),
                  NAMES{ale + (bit % 2 ? "_out3" : "_out0")});
    }
    NAMES const write[] = {
        {"ale2_leimf1"}, {"ale3_leimf1"}, {"ale7_leimf1"}, {"ale6_leimf1"}, {"ale1_leimf1"}};
    NAMES const read[] = {
        {"ale0_leima"}, {"ale0_leimb"}, {"ale0_leimdc0"}, {"ale0_leimdc1"}, {"ale0_leimf0"}};
    for (unsigned bit = 0; bit < 5; ++bit) {
        EXPECT_EQ(m_chip.bound(block, word, DB_IPORT_PORTAADDR, bit), write[bit]) << bit;
        EXPECT_EQ(m_chip.bound(block, word, DB_IPORT_PORTBADDR, bit), read[bit]) << bit;
    }
    EXPECT_EQ(m_chip.bound(block, word, DB_IPORT_PORTABYTEENAMASKS, 1), NAMES{"ale9_leimf1"})
        << "the second byte enable of a lower slice";
}

// Every row of the control table, once local and once global. A global enable has no line: the binder
// names "INVALID", which the graph lacks, so the enable is left without a graph port.
TEST_F(LutramBinder, ControlInputsTakeTheirLineOrTheirLabClock) {
    struct CASE {
        DB_INPUT_PORT_TYPE m_port;
        bool m_global;
        char const* m_line;
    };
    CASE const cases[] = {
        {DB_IPORT_CLK0, false, "lsima"},  {DB_IPORT_CLK0, true, "labclka"}, {DB_IPORT_CLK1, false, "lsimd"},
        {DB_IPORT_CLK1, true, "labclkb"}, {DB_IPORT_ENA0, false, "lsimc"},  {DB_IPORT_ENA0, true, nullptr},
        {DB_IPORT_ENA1, false, "lsime"},  {DB_IPORT_ENA1, true, nullptr},   {DB_IPORT_ACLR, false, "lsimb"},
        {DB_IPORT_ACLR, true, "labclkc"},
    };
    std::vector<CDB_ATOM_NODE*> atoms;
    for (CASE const& c : cases) {
        atoms.push_back(m_chip.lutram(0));
        m_chip.drive(atoms.back(), c.m_port, 0, c.m_global);
    }
    CDB_IBR_BLOCK const* const block = bind(atoms);
    for (std::size_t each = 0; each < std::size(cases); ++each) {
        CASE const& c = cases[each];
        SCOPED_TRACE(std::string(c.m_line ? c.m_line : "no line") + (c.m_global ? " global" : " local"));
        EXPECT_EQ(m_chip.bound(block, atoms[each], c.m_port), c.m_line ? NAMES{c.m_line} : NAMES{});
        EXPECT_TRUE(m_chip.bound(block, atoms[each], DB_IPORT_ENA2).empty()) << "ENA2 has no row";
    }
}

// Open inputs, outputs that feed nothing and inputs of no LUTRAM port bind nothing; binding twice changes
// nothing, and the binder clears only the routed marks, so a binding made before it stays.
TEST_F(LutramBinder, OnlyConnectedPortsBindAndBindingAgainAddsNothing) {
    CDB_ATOM_NODE* const slice = m_chip.lutram(3);
    m_chip.m_atoms->create_input_term(slice, DB_IPORT_PORTADATAIN, 0);
    m_chip.m_atoms->create_output_term(slice, DB_OPORT_PORTBDATAOUT, 0);
    m_chip.m_atoms->create_input_term(slice, DB_IPORT_CLK0, 0);
    m_chip.drive(slice, DB_IPORT_PORTADATAIN, 1);
    m_chip.drive(slice, DB_IPORT_DATAA);
    CDB_IBR_BLOCK* const block = m_chip.block();
    block->bind_graph_port_to_logical_port(
        CDB_IBR_SYMBOL("ale5_leima"),
        CDB_IBR_LOGICAL_PORT(99, U2B2_NETLIST::iterm_type_symbol(DB_IPORT_CLK0), 0));
    bind({slice});
    bind({slice});

    EXPECT_TRUE(m_chip.bound(block, slice, DB_IPORT_PORTADATAIN, 0).empty());
    EXPECT_TRUE(m_chip.bound(block, slice, DB_OPORT_PORTBDATAOUT, 0).empty());
    EXPECT_TRUE(m_chip.bound(block, slice, DB_IPORT_CLK0).empty());
    EXPECT_TRUE(m_chip.bound(block, slice, DB_IPORT_DATAA).empty());
    EXPECT_EQ(m_chip.bound(block, slice, DB_IPORT_PORTADATAIN, 1), NAMES{"ale1_leime0"});
    EXPECT_EQ(block->get_graph_ports_from_logical_port(
                  CDB_IBR_LOGICAL_PORT(99, U2B2_NETLIST::iterm_type_symbol(DB_IPORT_CLK0), 0)),
              std::vector<unsigned>{block->graph()->get_port_id(CDB_IBR_SYMBOL("ale5_leima"))})
        << "the binder clears the routed marks only: an earlier binding stays";
}

TEST_F(LutramBinder, AnEmptyConfigurationNeedsABlockButNoNetlist) {
    U2B2_CONFIG config(BCM_SYMBOL("mlab"), BCM_SYMBOL("la_mlab"));
    EXPECT_FATAL(U2B2_KD_LUTRAM_IBR_SOLVER(&config).populate_ibr(), ": m_block\n");
    config.m_block = m_chip.block();
    U2B2_KD_LUTRAM_IBR_SOLVER(&config).populate_ibr();
}

// A data word that runs past slice 19 has no ALE left: its bit must not land on a lower slice's port. The
// other limits are the address and byte-enable tables' lengths and the slice starts.
TEST_F(LutramBinder, BitsBeyondTheMlabAndSubLocationsBetweenSlicesAreFatal) {
    struct CASE {
        char const* m_name;
        int m_sub_location;
        DB_INPUT_PORT_TYPE m_input;
        DB_OUTPUT_PORT_TYPE m_output;
        unsigned m_bit;
        char const* m_error;
    };
    char const* const past_the_end =
        ": slice_index < MLAB_SLICE_POSITIONS && position < MLAB_SLICE_POSITIONS\n";
    CASE const cases[] = {
        {"data in at position 20", 57, DB_IPORT_PORTADATAIN, DB_OPORT_INVALID, 1, past_the_end},
        {"data in bit 20 of slice 0", 0, DB_IPORT_PORTADATAIN, DB_OPORT_INVALID, 20, past_the_end},
        {"data out at position 20", 30, DB_IPORT_INVALID, DB_OPORT_PORTBDATAOUT, 10, past_the_end},
        {"write address bit 5", 0, DB_IPORT_PORTAADDR, DB_OPORT_INVALID, 5,
         ": iterm_index < num_write_address_leim_assignments\n"},
        {"read address bit 5", 0, DB_IPORT_PORTBADDR, DB_OPORT_INVALID, 5,
         ": iterm_index < num_read_address_leim_assignments\n"},
        {"byte enable 1 of an upper slice", 30, DB_IPORT_PORTABYTEENAMASKS, DB_OPORT_INVALID, 1,
         ": iterm_index + slice_index / ALMS_PER_MLAB < num_byte_enable_leim_assignments\n"},
        {"read address of a slice beyond the MLAB", 60, DB_IPORT_PORTBADDR, DB_OPORT_INVALID, 0,
         ": slice_index < MLAB_SLICE_POSITIONS\n"},
        {"sub-location 28", 28, DB_IPORT_CLK0, DB_OPORT_INVALID, 0,
         ": sublocation % SUBLOCATION_FACTOR == 0\n"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_name);
        CDB_ATOM_NODE* const atom = m_chip.lutram(c.m_sub_location);
        if (c.m_input != DB_IPORT_INVALID)
            m_chip.drive(atom, c.m_input, c.m_bit);
        else
            m_chip.feed(atom, c.m_output, c.m_bit);
        EXPECT_FATAL(bind({atom}), c.m_error);
    }
}

} // namespace
