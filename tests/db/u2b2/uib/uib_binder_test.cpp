#include "db/u2b2/uib/u2b2_kd_uib_ibr.h"
#include "tests/db/u2b2/uib/uib_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

using NAMES = std::vector<std::string>;

class UibBinder : public testing::Test {
protected:
    /// Binds the configuration's atoms on the eastern block.
    CDB_IBR_BLOCK* bind(std::vector<CDB_ATOM_NODE*> const& atoms) {
        U2B2_CONFIG* const config = m_chip.loose_config(atoms);
        config->m_block = m_chip.block();
        U2B2_KD_UIB_IBR_SOLVER binder(config);
        binder.populate_ibr();
        return config->m_block;
    }

    UIB_TEST_CHIP m_chip;
};

// A write slice at sub-location 7 and a read slice at 6 share pair 3: their data bits take that pair's
// ports by bit index, their control inputs the lines of their own type's table.
TEST_F(UibBinder, SlicesOfOnePairTakeThatPairsPortsAndTheirTypesLines) {
    CDB_ATOM_NODE* const driver = m_chip.add_driver();
    CDB_ATOM_NODE* const writer = m_chip.add_slice(CDB_KORBANEL_UIB_WDRC, 7);
    CDB_ATOM_NODE* const reader = m_chip.add_slice(CDB_KORBANEL_UIB_RDRC, 6);
    for (unsigned bit = 0; bit < 4; ++bit) {
        m_chip.drive(driver, writer, DB_IPORT_DATAIN, bit);
        m_chip.feed(reader, bit);
    }
    m_chip.drive(driver, writer, DB_IPORT_CLK0);
    m_chip.drive(driver, writer, DB_IPORT_EXT_CLK, 0, true);
    m_chip.drive(driver, reader, DB_IPORT_ENA0);
    m_chip.drive(driver, reader, DB_IPORT_CLK1, 0, true);
    CDB_IBR_BLOCK const* const block = bind({writer, reader});

    EXPECT_EQ(m_chip.bound(block, writer, DB_IPORT_DATAIN, 0), NAMES{"wdrc3_leima"});
    EXPECT_EQ(m_chip.bound(block, writer, DB_IPORT_DATAIN, 1), NAMES{"wdrc3_leimdc0"});
    EXPECT_EQ(m_chip.bound(block, writer, DB_IPORT_DATAIN, 2), NAMES{"wdrc3_leime0"});
    EXPECT_EQ(m_chip.bound(block, writer, DB_IPORT_DATAIN, 3), NAMES{"wdrc3_leimf0"});
    EXPECT_EQ(m_chip.bound(block, reader, DB_OPORT_DATAOUT, 0), NAMES{"rdrc3_uibouta_l"});
    EXPECT_EQ(m_chip.bound(block, reader, DB_OPORT_DATAOUT, 1), NAMES{"rdrc3_uiboutb_l"});
    EXPECT_EQ(m_chip.bound(block, reader, DB_OPORT_DATAOUT, 2), NAMES{"rdrc3_uibouta_r"});
    EXPECT_EQ(m_chip.bound(block, reader, DB_OPORT_DATAOUT, 3), NAMES{"rdrc3_uiboutb_r"});
    EXPECT_EQ(m_chip.bound(block, writer, DB_IPORT_CLK0), NAMES{"lsimc"});
    EXPECT_EQ(m_chip.bound(block, writer, DB_IPORT_EXT_CLK), NAMES{"clkmx3"});
    EXPECT_EQ(m_chip.bound(block, reader, DB_IPORT_ENA0), NAMES{"lsimf"});
    EXPECT_EQ(m_chip.bound(block, reader, DB_IPORT_CLK1), NAMES{"clkmx2"});
}

// Every row of both control tables, once local and once global. Where the input has no line of that kind
// the binder names "INVALID", which the graph lacks, so the input is left without a graph port. Each case
// is a slice of its own, two to a pair.
TEST_F(UibBinder, ControlInputsTakeTheLineOfTheirTypeAndKind) {
    struct CASE {
        CDB_ATOM_TYPE m_type;
        DB_INPUT_PORT_TYPE m_port;
        bool m_global;
        char const* m_line;
    };
    CASE const cases[] = {
        {CDB_KORBANEL_UIB_WDRC, DB_IPORT_CLK0, false, "lsimc"},
        {CDB_KORBANEL_UIB_WDRC, DB_IPORT_CLK0, true, "clkmx0"},
        {CDB_KORBANEL_UIB_WDRC, DB_IPORT_CLK1, false, "lsima"},
        {CDB_KORBANEL_UIB_WDRC, DB_IPORT_CLK1, true, "clkmx2"},
        {CDB_KORBANEL_UIB_WDRC, DB_IPORT_EXT_CLK, false, nullptr},
        {CDB_KORBANEL_UIB_WDRC, DB_IPORT_EXT_CLK, true, "clkmx3"},
        {CDB_KORBANEL_UIB_WDRC, DB_IPORT_ENA0, false, "lsime"},
        {CDB_KORBANEL_UIB_WDRC, DB_IPORT_ENA0, true, nullptr},
        {CDB_KORBANEL_UIB_WDRC, DB_IPORT_ACLR, false, "lsimb"},
        {CDB_KORBANEL_UIB_WDRC, DB_IPORT_ACLR, true, nullptr},
        {CDB_KORBANEL_UIB_RDRC, DB_IPORT_CLK0, false, "lsimd"},
        {CDB_KORBANEL_UIB_RDRC, DB_IPORT_CLK0, true, "clkmx1"},
        {CDB_KORBANEL_UIB_RDRC, DB_IPORT_CLK1, false, "lsima"},
        {CDB_KORBANEL_UIB_RDRC, DB_IPORT_CLK1, true, "clkmx2"},
        {CDB_KORBANEL_UIB_RDRC, DB_IPORT_ENA0, false, "lsimf"},
        {CDB_KORBANEL_UIB_RDRC, DB_IPORT_ENA0, true, nullptr},
        {CDB_KORBANEL_UIB_RDRC, DB_IPORT_ACLR, false, "lsimb"},
        {CDB_KORBANEL_UIB_RDRC, DB_IPORT_ACLR, true, nullptr},
    };
    CDB_ATOM_NODE* const driver = m_chip.add_driver();
    std::vector<CDB_ATOM_NODE*> atoms;
    for (std::size_t each = 0; each < std::size(cases); ++each) {
        atoms.push_back(m_chip.add_slice(cases[each].m_type, static_cast<int>(each) % 20));
        m_chip.drive(driver, atoms.back(), cases[each].m_port, 0, cases[each].m_global);
    }
    CDB_IBR_BLOCK const* const block = bind(atoms);
    for (std::size_t each = 0; each < std::size(cases); ++each) {
        CASE const& c = cases[each];
        SCOPED_TRACE(testing::Message() << "case " << each);
        EXPECT_EQ(m_chip.bound(block, atoms[each], c.m_port), c.m_line ? NAMES{c.m_line} : NAMES{});
    }
}

// What the binder passes over: an unconnected input, an output without fan-out, an empty term slot, an
// external clock on a read slice, and the control inputs of an atom that is no slice, whose data ports
// are bound by their term type all the same. Sub-location 0 is pair 0.
TEST_F(UibBinder, OnlyConnectedPortsOfSlicesAreBound) {
    CDB_ATOM_NODE* const driver = m_chip.add_driver();
    CDB_ATOM_NODE* const reader = m_chip.add_slice(CDB_KORBANEL_UIB_RDRC, 0);
    m_chip.m_atoms->add_empty_input_slot(reader);
    m_chip.m_atoms->create_input_term(reader, DB_IPORT_DATAIN, 0);
    m_chip.m_atoms->create_input_term(reader, DB_IPORT_CLK0, 0);
    m_chip.m_atoms->create_output_term(reader, DB_OPORT_DATAOUT, 0);
    m_chip.m_atoms->add_empty_output_slot(reader);
    m_chip.feed(reader, 1);
    m_chip.drive(driver, reader, DB_IPORT_EXT_CLK, 0, true);
    m_chip.drive(driver, reader, DB_IPORT_DATAIN, 2);
    CDB_ATOM_NODE* const stranger = m_chip.add_slice(CDB_KORBANEL_LCELL_COMB, 5);
    m_chip.drive(driver, stranger, DB_IPORT_CLK0);
    m_chip.drive(driver, stranger, DB_IPORT_DATAIN, 1);
    CDB_IBR_BLOCK const* const block = bind({reader, stranger});

    EXPECT_EQ(m_chip.bound(block, reader, DB_IPORT_DATAIN, 0), NAMES{});
    EXPECT_EQ(m_chip.bound(block, reader, DB_IPORT_CLK0), NAMES{});
    EXPECT_EQ(m_chip.bound(block, reader, DB_OPORT_DATAOUT, 0), NAMES{});
    EXPECT_EQ(m_chip.bound(block, reader, DB_IPORT_EXT_CLK), NAMES{});
    EXPECT_EQ(m_chip.bound(block, reader, DB_OPORT_DATAOUT, 1), NAMES{"rdrc0_uiboutb_l"});
    EXPECT_EQ(m_chip.bound(block, reader, DB_IPORT_DATAIN, 2), NAMES{"wdrc0_leime0"});
    EXPECT_EQ(m_chip.bound(block, stranger, DB_IPORT_CLK0), NAMES{});
    EXPECT_EQ(m_chip.bound(block, stranger, DB_IPORT_DATAIN, 1), NAMES{"wdrc2_leimdc0"});
}

// A second run clears the block's routed marks only: the bindings of the first stay with the block.
TEST_F(UibBinder, EachRunKeepsTheBlocksEarlierBindings) {
    CDB_ATOM_NODE* const driver = m_chip.add_driver();
    CDB_ATOM_NODE* const writer = m_chip.add_slice(CDB_KORBANEL_UIB_WDRC, 1);
    m_chip.drive(driver, writer, DB_IPORT_ACLR);
    CDB_IBR_BLOCK* const block = bind({writer});
    ASSERT_EQ(m_chip.bound(block, writer, DB_IPORT_ACLR), NAMES{"lsimb"});

    U2B2_CONFIG* const empty = m_chip.loose_config({});
    empty->m_block = block;
    empty->set_netlist_bridge(nullptr); // an empty configuration needs no atom netlist
    U2B2_KD_UIB_IBR_SOLVER(empty).populate_ibr();
    EXPECT_EQ(m_chip.bound(block, writer, DB_IPORT_ACLR), NAMES{"lsimb"});
}

TEST_F(UibBinder, RefusedConfigurations) {
    CDB_ATOM_NODE* const driver = m_chip.add_driver();
    CDB_ATOM_NODE* const writer = m_chip.add_slice(CDB_KORBANEL_UIB_WDRC, 4);
    EXPECT_FATAL(U2B2_KD_UIB_IBR_SOLVER(m_chip.loose_config({})).populate_ibr(), ": m_block\n");
    EXPECT_FATAL(
        {
            U2B2_CONFIG* const config = m_chip.loose_config({writer});
            config->m_block = m_chip.block();
            config->set_netlist_bridge(nullptr);
            U2B2_KD_UIB_IBR_SOLVER(config).populate_ibr();
        },
        ": m_atom_netlist\n");
    // The single-term steps refuse a term of the other type.
    m_chip.drive(driver, writer, DB_IPORT_CLK0);
    m_chip.feed(writer, 0);
    EXPECT_FATAL(
        {
            U2B2_CONFIG* const config = m_chip.loose_config({writer});
            config->m_block = m_chip.block();
            U2B2_KD_UIB_IBR_SOLVER binder(config);
            U2B2_NETLIST::NODE_PTR const node =
                m_chip.bridge()->get_atom_netlist()->get_node(writer->get_id());
            binder.bind_datain_port(node, 4, node->get_iterm_by_type(ITERM_SYMBOL("CLK0"), 0));
        },
        ": port_type == IN_PORT\n");
    EXPECT_FATAL(
        {
            U2B2_CONFIG* const config = m_chip.loose_config({writer});
            config->m_block = m_chip.block();
            U2B2_KD_UIB_IBR_SOLVER binder(config);
            U2B2_NETLIST::NODE_PTR const node =
                m_chip.bridge()->get_atom_netlist()->get_node(driver->get_id());
            binder.bind_dataout_port(node, 4, node->get_oterm_by_type(OTERM_SYMBOL("COMBOUT"), 0));
        },
        ": port_type == OUT_PORT\n");
}

// Data bits beyond the four of a pair have no suffix: the binder names the bare pair, "wdrc2", which the
// graph lacks, so the bit is left without a graph port while the others of the slice are bound.
TEST_F(UibBinder, ADataBitBeyondThePairsFourIsLeftUnbound) {
    CDB_ATOM_NODE* const driver = m_chip.add_driver();
    CDB_ATOM_NODE* const writer = m_chip.add_slice(CDB_KORBANEL_UIB_WDRC, 4);
    m_chip.drive(driver, writer, DB_IPORT_DATAIN, 3);
    m_chip.drive(driver, writer, DB_IPORT_DATAIN, 4);
    CDB_IBR_BLOCK const* const block = bind({writer});
    EXPECT_EQ(m_chip.bound(block, writer, DB_IPORT_DATAIN, 3), NAMES{"wdrc2_leimf0"});
    EXPECT_TRUE(m_chip.bound(block, writer, DB_IPORT_DATAIN, 4).empty());
}

} // namespace
