// The memory MLAB's configuration helper: each LUTRAM slice's place, the LE output of each data output and
// the line of each control input, stored under the keys that every sliced block shares. Bindings are made
// by hand, on the MLAB's block or on a small graph of test names, so every answer comes from the binding
// alone.

#include "db/u2b2/logic/u2b2_lutram_config_helper.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/vsym_property_table.h"
#include "tests/db/u2b2/logic/mlab_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

using HELPER = U2B2_LUTRAM_CONFIG_HELPER;
using INFO = U2B2_LUTRAM_SLICE_PORT_INFO;

class LutramHelper : public testing::Test {
protected:
    void bind(CDB_IBR_BLOCK* block, CDB_ATOM_NODE const* atom, VSYM type, char const* graph_port) {
        block->bind_graph_port_to_logical_port(CDB_IBR_SYMBOL(graph_port),
                                               CDB_IBR_LOGICAL_PORT(atom->get_id(), type, 0));
    }
    void bind_output(CDB_IBR_BLOCK* block, CDB_ATOM_NODE const* atom, char const* graph_port) {
        bind(block, atom, U2B2_NETLIST::oterm_type_symbol(DB_OPORT_PORTBDATAOUT), graph_port);
    }
    void bind_input(CDB_IBR_BLOCK* block, CDB_ATOM_NODE const* atom, DB_INPUT_PORT_TYPE port,
                    char const* graph_port) {
        bind(block, atom, U2B2_NETLIST::iterm_type_symbol(port), graph_port);
    }
    int stored(U2B2_CONFIG const* config, std::string const& key) const {
        return config->m_settings->get_int(BCM_SYMBOL(key));
    }

    MLAB_TEST_CHIP m_chip;
    HELPER m_helper;
};

TEST_F(LutramHelper, EachSliceRecordsItsAtomAndWhereItLies) {
    struct CASE {
        int m_z;
        int m_slice;
        int m_ale;
        int m_ble;
    };
    CASE const cases[] = {{0, 0, 0, 0}, {3, 1, 0, 1}, {27, 9, 4, 1}, {36, 12, 6, 0}, {57, 19, 9, 1}};
    std::vector<CDB_ATOM_NODE*> atoms;
    for (CASE const& c : cases)
        atoms.push_back(m_chip.lutram(c.m_z));
    U2B2_CONFIG* const config = m_chip.loose_config(atoms);
    for (std::size_t each = 0; each < std::size(cases); ++each) {
        CASE const& c = cases[each];
        SCOPED_TRACE(c.m_z);
        unsigned const id = atoms[each]->get_id();
        m_helper.populate_atom_slice_index(config, id);
        std::string const atom = "ATOM_" + std::to_string(id) + "__";
        EXPECT_EQ(stored(config, "SLICE_" + std::to_string(c.m_slice) + "__ATOM_ID"), static_cast<int>(id));
        EXPECT_EQ(stored(config, atom + "ALE"), c.m_ale);
        EXPECT_EQ(stored(config, atom + "BLE"), c.m_ble);
        EXPECT_EQ(stored(config, atom + "X"), MLAB_TEST_CHIP::MLAB_X);
        EXPECT_EQ(stored(config, atom + "Y"), MLAB_TEST_CHIP::MLAB_Y);
        EXPECT_EQ(stored(config, atom + "Z"), c.m_z);
        EXPECT_EQ(m_helper.get_atom_int_property(config, id, "ALE"), c.m_ale);
    }
}

TEST_F(LutramHelper, ASliceHoldsOneAtomAndLiesAtASliceStartInsideTheMlab) {
    CDB_ATOM_NODE* const first = m_chip.lutram(9);
    CDB_ATOM_NODE* const same_slice = m_chip.lutram(9);
    CDB_ATOM_NODE* const between = m_chip.lutram(59);
    CDB_ATOM_NODE* const beyond = m_chip.lutram(60);
    CDB_ATOM_NODE* const negative = m_chip.lutram(-3);
    U2B2_CONFIG* const config = m_chip.loose_config({first, same_slice, between, beyond, negative});
    m_helper.populate_atom_slice_index(config, first->get_id());
    EXPECT_FATAL(m_helper.populate_atom_slice_index(config, same_slice->get_id()),
                 "Trying to set slice property \"SLICE_3__ATOM_ID\" that already exists");
    EXPECT_EQ(m_helper.get_atom_int_property(config, same_slice->get_id(), "ALE"), -1)
        << "the second atom gets nothing";
    EXPECT_FATAL(m_helper.populate_atom_slice_index(config, first->get_id()),
                 "Trying to set slice property \"SLICE_3__ATOM_ID\" that already exists");
    EXPECT_FATAL(m_helper.populate_atom_slice_index(config, between->get_id()),
                 ": slice_z_location % U2B2_LUTRAM_CONFIG_HELPER_ATOMS_PER_ALM == "
                 "U2B2_LUTRAM_CONFIG_HELPER_SLICE_LOCATION_INDEX || slice_z_location % "
                 "U2B2_LUTRAM_CONFIG_HELPER_ATOMS_PER_ALM == 0\n");
    EXPECT_FATAL(m_helper.populate_atom_slice_index(config, beyond->get_id()),
                 ": slice_z_location < U2B2_LUTRAM_CONFIG_HELPER_MAX_SLICES * "
                 "U2B2_LUTRAM_CONFIG_HELPER_SLICE_LOCATION_INDEX\n");
    EXPECT_FATAL(m_helper.populate_atom_slice_index(config, negative->get_id()), ": slice_z_location >= 0\n");
}

// The binder's output names give LE outputs 0 and 3; the digit after "aleN_out" decides, by the order of
// the bound ports. A small graph of its own holds names that the MLAB's graph lacks.
TEST_F(LutramHelper, DataOutputsLeaveThroughTheLeOutputOfTheirGraphPort) {
    CDB_ATOM_NODE* const low = m_chip.lutram(24);
    CDB_ATOM_NODE* const high = m_chip.lutram(33);
    U2B2_CONFIG* const config = m_chip.loose_config({low, high});
    config->m_block = m_chip.block();
    bind_output(config->m_block, low, "ale4_out0");
    bind_output(config->m_block, high, "ale9_out3");
    m_helper.populate_leout_port_type(config, low->get_id());
    m_helper.populate_leout_port_type(config, high->get_id());
    EXPECT_EQ(m_helper.get_port_path_info(config, low->get_id(), DB_OPORT_PORTBDATAOUT, 0), 0);
    EXPECT_EQ(m_helper.get_port_path_info(config, high->get_id(), DB_OPORT_PORTBDATAOUT, 0), 4);
    EXPECT_EQ(m_helper.get_port_path_info(config, low->get_id(), DB_OPORT_PORTBDATAOUT, 1), 6)
        << "nothing stored";
    EXPECT_EQ(
        stored(config, "ATOM_" + std::to_string(high->get_id()) + "_PORT_PORTBDATAOUT[0]__PHYSICAL_PATH"), 4);

    std::unique_ptr<CDB_IBR_GRAPH> const graph_owner =
        CDB_IBR_GRAPH_BUILDER::new_graph(CDB_IBR_SYMBOL("test_outputs"));

    CDB_IBR_GRAPH& graph = *graph_owner;
    CDB_IBR_GRAPH_BUILDER build(graph);
    for (char const* name : {"ale0_out1", "ale0_out2", "ale0_out3", "ale0_out7", "ale0_outx", "lsima"})
        build.add_port(CDB_IBR_SYMBOL(name));
    std::unique_ptr<CDB_IBR_BLOCK> const block_owner =
        CDB_IBR_GRAPH_BUILDER::new_block(&graph, GEN_COORD(0, 0, 0, 0));
    CDB_IBR_BLOCK& block = *block_owner;
    CDB_ATOM_NODE* const pair = m_chip.lutram(0);
    CDB_ATOM_NODE* const first = m_chip.lutram(0);
    struct CASE {
        std::vector<char const*> m_ports;
        char const* m_error;
    };
    CASE const cases[] = {
        {{},
         ": 0 < ibr_port_ids.size() && ibr_port_ids.size() <= "
         "U2B2_LUTRAM_CONFIG_HELPER_NUM_SLICE_DATA_OUTPUTS\n"},
        {{"ale0_out1", "ale0_out2", "ale0_out3"},
         ": 0 < ibr_port_ids.size() && ibr_port_ids.size() <= "
         "U2B2_LUTRAM_CONFIG_HELPER_NUM_SLICE_DATA_OUTPUTS\n"},
        {{"ale0_out7"}, "Unsupported leout index for lutram"},
        {{"ale0_outx"}, ": str[leout_number_index] >= '0' && str[leout_number_index] <= '9'\n"},
        {{"lsima"}, ": str[leout_number_index] >= '0' && str[leout_number_index] <= '9'\n"},
    };
    U2B2_CONFIG* const test_config = m_chip.loose_config({pair, first});
    test_config->m_block = &block;
    bind_output(&block, pair, "ale0_out2");
    bind_output(&block, pair, "ale0_out3");
    m_helper.populate_leout_port_type(test_config, pair->get_id());
    // LE outputs 2 and 3 are stored as 3 and 4, under the bound ports' positions.
    EXPECT_EQ(m_helper.get_port_path_info(test_config, pair->get_id(), DB_OPORT_PORTBDATAOUT, 0), 3);
    EXPECT_EQ(m_helper.get_port_path_info(test_config, pair->get_id(), DB_OPORT_PORTBDATAOUT, 1), 4);
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_error);
        // A block of its own for each case: bindings last as long as their block.
        std::unique_ptr<CDB_IBR_BLOCK> const case_block_owner =
            CDB_IBR_GRAPH_BUILDER::new_block(&graph, GEN_COORD(0, 0, 0, 0));
        CDB_IBR_BLOCK& case_block = *case_block_owner;
        test_config->m_block = &case_block;
        for (char const* port : c.m_ports)
            bind_output(&case_block, first, port);
        EXPECT_FATAL(m_helper.populate_leout_port_type(test_config, first->get_id()), c.m_error);
    }
}

// A graph port of no line gives 13; binding a name that the graph lacks ("INVALID") binds nothing, so the
// input reads as unbound, 10.
TEST_F(LutramHelper, ControlInputsArriveOnTheLineOfTheirGraphPort) {
    struct CASE {
        DB_INPUT_PORT_TYPE m_port;
        char const* m_graph_port;
        int m_path;
    };
    CASE const cases[] = {
        {DB_IPORT_CLK0, "lsima", 0},       {DB_IPORT_CLK1, "lsimb", 1},   {DB_IPORT_ENA0, "lsimc", 2},
        {DB_IPORT_ENA1, "lsimd", 3},       {DB_IPORT_ENA2, "lsime", 4},   {DB_IPORT_ACLR, "lsimf", 5},
        {DB_IPORT_CLK0, "labclka", 6},     {DB_IPORT_CLK1, "labclkb", 7}, {DB_IPORT_ACLR, "labclkc", 8},
        {DB_IPORT_ENA0, "labclkd", 9},     {DB_IPORT_ENA1, nullptr, 10},  {DB_IPORT_ENA0, "INVALID", 10},
        {DB_IPORT_CLK1, "ale0_leima", 13},
    };
    std::vector<CDB_ATOM_NODE*> atoms;
    for (std::size_t each = 0; each < std::size(cases); ++each)
        atoms.push_back(m_chip.lutram(0));
    U2B2_CONFIG* const config = m_chip.loose_config(atoms);
    config->m_block = m_chip.block();
    for (std::size_t each = 0; each < std::size(cases); ++each) {
        CASE const& c = cases[each];
        SCOPED_TRACE(c.m_graph_port ? c.m_graph_port : "unbound");
        if (c.m_graph_port)
            bind_input(config->m_block, atoms[each], c.m_port, c.m_graph_port);
        m_helper.set_lcb_input_port_info(config, atoms[each]->get_id());
        EXPECT_EQ(m_helper.get_port_path_info(config, atoms[each]->get_id(), c.m_port, 0), c.m_path);
        // Each of the six inputs is decided; the unbound ones are 10.
        for (DB_INPUT_PORT_TYPE const other :
             {DB_IPORT_CLK0, DB_IPORT_CLK1, DB_IPORT_ENA0, DB_IPORT_ENA1, DB_IPORT_ENA2, DB_IPORT_ACLR})
            if (other != c.m_port) {
                EXPECT_EQ(m_helper.get_port_path_info(config, atoms[each]->get_id(), other, 0), 10);
            }
    }

    CDB_ATOM_NODE* const twice = m_chip.lutram(0);
    U2B2_CONFIG* const twice_config = m_chip.loose_config({twice});
    twice_config->m_block = config->m_block;
    bind_input(config->m_block, twice, DB_IPORT_CLK0, "lsima");
    bind_input(config->m_block, twice, DB_IPORT_CLK0, "labclka");
    EXPECT_FATAL(m_helper.set_lcb_type(twice_config, twice->get_id(), DB_IPORT_CLK0),
                 ": ibr_port_ids.size() <= 1\n");
}

TEST_F(LutramHelper, ReadingBindingsNeedsTheNetlistAndTheBlock) {
    CDB_ATOM_NODE* const slice = m_chip.lutram(0);
    U2B2_CONFIG no_bridge(BCM_SYMBOL("mlab"), BCM_SYMBOL("la_mlab"));
    no_bridge.add_atom(slice->get_id());
    EXPECT_FATAL(m_helper.populate_leout_port_type(&no_bridge, slice->get_id()), ": bridge != NULL\n");
    EXPECT_FATAL(m_helper.set_lcb_type(&no_bridge, slice->get_id(), DB_IPORT_CLK0), ": bridge != NULL\n");
    ATOM_ROUTE_NETLIST_BRIDGE_IMPL empty(nullptr, nullptr);
    no_bridge.set_netlist_bridge(&empty);
    EXPECT_FATAL(m_helper.set_lcb_type(&no_bridge, slice->get_id(), DB_IPORT_CLK0),
                 ": atom_netlist != NULL\n");
}

// The readers' answers for what was never stored, the defaults, the write rules of each kind of key and the
// slots of the port record.
TEST_F(LutramHelper, UnstoredValuesDefaultsAndWriteRules) {
    CDB_ATOM_NODE* const top = m_chip.lutram(6);
    CDB_ATOM_NODE* const bottom = m_chip.lutram(9);
    U2B2_CONFIG* const config = m_chip.loose_config({top, bottom});
    unsigned const id = top->get_id();
    EXPECT_EQ(m_helper.get_port_path_info(config, id, DB_IPORT_CLK0, 0), 13);
    EXPECT_EQ(m_helper.get_port_path_info(config, id, DB_OPORT_PORTBDATAOUT, 0), 6);
    EXPECT_EQ(m_helper.get_slice_int_property(config, 2, "ATOM_ID"), -1);
    EXPECT_EQ(m_helper.get_custom_symbol_property(config, "DEVICE_NAME"), BCM_SYMBOL(""));

    m_helper.set_default_output_port(config, id);
    m_helper.set_default_output_port(config, bottom->get_id());
    EXPECT_EQ(m_helper.get_port_path_info(config, id, DB_OPORT_PORTBDATAOUT, 0), 0);
    EXPECT_EQ(m_helper.get_port_path_info(config, bottom->get_id(), DB_OPORT_PORTBDATAOUT, 0), 4);
    std::pair<DB_INPUT_PORT_TYPE, int> const defaults[] = {
        {DB_IPORT_ACLR, 1}, {DB_IPORT_CLK0, 6},  {DB_IPORT_CLK1, 7},  {DB_IPORT_ENA0, 0},
        {DB_IPORT_ENA1, 2}, {DB_IPORT_ENA2, 13}, {DB_IPORT_DATAA, 13}};
    for (auto const& [port, path] : defaults) {
        m_helper.set_default_input_port(config, id, port);
        EXPECT_EQ(m_helper.get_port_path_info(config, id, port, 0), path) << port;
    }

    m_helper.set_port_path_info(config, id, DB_IPORT_ACLR, 0, INFO::LCB_LABCLKC);
    EXPECT_EQ(m_helper.get_port_path_info(config, id, DB_IPORT_ACLR, 0), INFO::LCB_LABCLKC)
        << "replaced silently";
    m_helper.set_custom_symbol_property(config, "MODE", "DUAL", true);
    m_helper.set_custom_symbol_property(config, "MODE", "DUAL", true);
    EXPECT_FATAL(
        m_helper.set_custom_symbol_property(config, "MODE", "SINGLE", true),
        "Trying to set property \"MODE\" with different value \"SINGLE\". Previous value was \"DUAL\"");
    m_helper.set_custom_symbol_property(config, "MODE", "SINGLE", false);
    EXPECT_EQ(m_helper.get_custom_symbol_property(config, "MODE"), BCM_SYMBOL("SINGLE"));
    m_helper.set_atom_property(config, id, "X", 1, false);
    m_helper.set_atom_property(config, id, "X", 2, true);
    EXPECT_EQ(m_helper.get_atom_int_property(config, id, "X"), 2);
    EXPECT_FATAL(m_helper.set_atom_property(config, id, "X", 3, false),
                 "Trying to set atom property \"ATOM_" + std::to_string(id) + "__X\" that already exists");
    // Only an integer refuses the write: a symbol that a caller stored under the key is replaced.
    m_helper.set_custom_symbol_property(config, "SLICE_4__ATOM_ID", "FREE", true);
    m_helper.set_slice_property(config, 4, "ATOM_ID", 7, false);
    EXPECT_EQ(m_helper.get_slice_int_property(config, 4, "ATOM_ID"), 7);
    EXPECT_FATAL(m_helper.set_slice_property(config, 4, "ATOM_ID", 8, false),
                 "Trying to set slice property \"SLICE_4__ATOM_ID\" that already exists");
    EXPECT_FATAL(m_helper.get_atom_int_property(nullptr, id, "X"), ": config != NULL\n");
    EXPECT_FATAL(m_helper.populate_atom_slice_index(nullptr, id), ": config != NULL\n");

    EXPECT_EQ(m_helper.get_atom_property_symbol(0x80000000U, "ALE"), BCM_SYMBOL("ATOM_-2147483648__ALE"));
    EXPECT_EQ(m_helper.get_atom_port_symbol(12, "P", 1, "PHYSICAL_PATH"),
              BCM_SYMBOL("ATOM_12_PORT_P[1]__PHYSICAL_PATH"));
    EXPECT_EQ(m_helper.get_slice_symbol(7, "ATOM_ID"), BCM_SYMBOL("SLICE_7__ATOM_ID"));

    INFO info;
    EXPECT_EQ(info.m_outputs[0], 6);
    EXPECT_EQ(info.m_outputs[1], 6);
    info.set_input_port(DB_IPORT_ENA1, INFO::LCB_LSIME);
    EXPECT_EQ(info.m_inputs[3], INFO::LCB_LSIME) << "ENA1 has slot 3";
    EXPECT_EQ(info.get_input_port(DB_IPORT_ACLR), 13);
    info.reset();
    EXPECT_EQ(info.get_input_port(DB_IPORT_ENA1), 13);
    EXPECT_FATAL(info.get_input_port(DB_IPORT_ENA3), "unexpected clk port type");
}

} // namespace
