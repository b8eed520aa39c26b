/*
 * Checks how the creator module for UIB blocks makes configurations, fills in their settings and
 * writes the timing and top-level port maps. A test adds atoms to a sample chip with two blocks,
 * has a configuration made for a block's instance, populates it and then maps it. That order
 * matters: populating sets the configuration's block and binds atom ports to its graph ports, and
 * the maps turn those bindings into port names prefixed with the instance. Both maps go into one
 * database on the chip object, where entries are kept apart by map type. The later tests cover
 * configurations that are passed over and input that ends in a fatal message.
 */
#include "db/u2b2/uib/u2b2_kd_uib_config_creator_module.h"
#include "db/u2b2/uib/u2b2_uib_config_helper.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/vsym_property_table_builder.h"
#include "host/names/dev_device_list.h"
#include "tests/db/u2b2/sub_instance_port.h"
#include "tests/db/u2b2/uib/uib_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

using NAMES = std::vector<std::string>;

// Builds the name a map entry has for a port of the eastern block, instance first: "din[4]"
// becomes "uib_x4_y3/din[4]".
std::string east(char const* port) {
    return std::string(UIB_TEST_CHIP::EAST) + "/" + port;
}
std::string west(char const* port) {
    return std::string(UIB_TEST_CHIP::WEST) + "/" + port;
}

// GoogleTest builds a new fixture object for each test, so every test starts with empty maps, an
// empty store and a chip without a routing manager.
class UibCreator : public testing::Test {
protected:
    // Besides filling in the configuration, this gives the chip an in-block routing manager if it
    // has none, so the chip is changed too.
    void populate(U2B2_CONFIG* config) {
        m_creator.populate_config(config, &m_chip.m_chip, m_chip.m_model.get());
    }
    // Requires a configuration that is empty or already populated, because the maps read the
    // bindings that populating made. Tests that check one map on its own call the creator directly
    // instead.
    void map_both(U2B2_CONFIG const* config) {
        m_creator.port_map_timing(&m_chip.m_maps, config, m_chip.m_bcm_chip.get());
        m_creator.port_map_top_level(&m_chip.m_maps, config, m_chip.m_bcm_chip.get());
    }
    // Looks up the path recorded for bit 0 of the port. Inputs without a source read as 10,
    // whether the term is missing or merely unconnected.
    int path_of(U2B2_CONFIG* config, CDB_ATOM_NODE const* atom, DB_INPUT_PORT_TYPE port) {
        return U2B2_UIB_CONFIG_HELPER().get_port_path_info(config, atom->get_id(), port, 0);
    }
    /// The register ports recorded for the atom, as "name[offset]".
    NAMES registers(CDB_ATOM_NODE const* atom, bool unregister) const {
        // The order of the map's list is kept, so the expectations below check the order of the
        // register ports as well as their names.
        NAMES found;
        auto const& list = unregister ? m_chip.m_maps.get_logical_unregisters_for_atom(atom->get_id())
                                      : m_chip.m_maps.get_logical_registers_for_atom(atom->get_id());
        for (U2B2_LOGICAL_PORT const& port : list)
            found.push_back(std::string(port.m_port_id.cname()) + "[" + std::to_string(port.m_port_offset) +
                            "]");
        return found;
    }

    // Declared before the creator, so it is built first and destroyed last; its destructor tears
    // down the configuration database manager and the current device.
    UIB_TEST_CHIP m_chip;
    U2B2_KD_UIB_CONFIG_CREATOR_MODULE m_creator;
};

TEST_F(UibCreator, EveryUibInstanceGetsOneConfiguration) {
    DBCM_DEVICE const& model = *m_chip.m_model;
    // Every top-level instance is offered, whatever its kind, so picking out the UIB blocks is
    // left to the creator.
    for (DBCM_INTENT_INSTANCE const* instance : model.get_top_level_instances())
        m_creator.create_configs(instance, m_chip.m_store.get());
    ASSERT_EQ(m_chip.m_store->m_path_to_config_map.size(), 2u) << "only the two UIB blocks";
    DBCM_INTENT_INSTANCE const* const instance =
        model.get_intent_instance_by_name(BCM_SYMBOL(UIB_TEST_CHIP::EAST));
    // The store is keyed by the name of the instance's path, not by the bare instance name that
    // the UID holds.
    U2B2_CONFIG* const config = m_chip.m_store->get_config(instance->get_path()->get_name());
    EXPECT_EQ(config->m_config_type, BCM_SYMBOL("uib"));
    EXPECT_EQ(config->m_intent_type, BCM_SYMBOL("ui_uib"));
    EXPECT_EQ(config->m_instance_path, instance->get_path());
    EXPECT_EQ(config->m_settings->get_symbol(BCM_SYMBOL("UID")), BCM_SYMBOL(UIB_TEST_CHIP::EAST));
    // At creation the UID is the sole setting. The device name, slice properties and paths come
    // with the populate step.
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::size(*config->m_settings), 1u);

    // Creating again for the same path must neither replace the configuration nor add one, since
    // callers such as configure() fetch it from the store by path and keep the plain pointer.
    m_creator.create_configs(instance, m_chip.m_store.get());
    EXPECT_EQ(m_chip.m_store->get_config(instance->get_path()->get_name()), config) << "the first one stays";
    EXPECT_EQ(m_chip.m_store->m_path_to_config_map.size(), 2u);
}

// A write slice at sub-location 3 and a read slice at 2, pair 1 of the eastern block. By hand: data bit i of
// pair 1 is "din[4 + i]" or "dout[4 + i]"; the lines follow each type's table; a driven clock gets a
// register port, one tied to a constant an unregister port.
class UibSlices : public UibCreator {
protected:
    void SetUp() override {
        // The driver, writer and reader are created in this order, which gives the writer a
        // smaller id than the reader. Sub-locations 2 and 3 share pair 1, as 2 / 2 and 3 / 2 both
        // give 1.
        CDB_ATOM_NODE* const driver = m_chip.add_driver();
        m_writer = m_chip.add_slice(CDB_KORBANEL_UIB_WDRC, 3);
        m_reader = m_chip.add_slice(CDB_KORBANEL_UIB_RDRC, 2);
        m_chip.drive(driver, m_writer, DB_IPORT_DATAIN, 0);
        m_chip.drive(driver, m_writer, DB_IPORT_DATAIN, 1);
        // A tied data bit counts as connected and is bound like a driven one, here to din[6]. Bit
        // 3 below has a term but neither driver nor tie, and stays unbound.
        m_chip.m_atoms->create_input_term(m_writer, DB_IPORT_DATAIN, 2)->tie(CDB_TIE_VCC);
        m_chip.m_atoms->create_input_term(m_writer, DB_IPORT_DATAIN, 3);
        // A global source puts a clock on a clkmx line, while a locally routed or tied one ends up
        // on an lsim line. So this clock maps to clkmx[0] and the reader's local CLK0 to lsim[3].
        m_chip.drive(driver, m_writer, DB_IPORT_CLK0, 0, true);
        m_chip.drive(driver, m_writer, DB_IPORT_EXT_CLK, 0, true);
        m_chip.drive(driver, m_writer, DB_IPORT_ENA0);
        // The term exists but nothing feeds it, so the clear gets path 10 and no block port.
        m_chip.m_atoms->create_input_term(m_writer, DB_IPORT_ACLR, 0);
        m_chip.feed(m_reader, 0);
        // An output bit with a term but no sink. Bits 0 and 3 are fed onward and get dout[4] and
        // dout[7], while this one leaves dout[5] unused.
        m_chip.m_atoms->create_output_term(m_reader, DB_OPORT_DATAOUT, 1);
        m_chip.feed(m_reader, 3);
        m_chip.drive(driver, m_reader, DB_IPORT_CLK0);
        // The constant still takes a line, lsim[0] with path 4, so the clock is bound; the tie
        // shows in the timing map, where the clock gets an unregister port instead of a register
        // port.
        m_chip.m_atoms->create_input_term(m_reader, DB_IPORT_CLK1, 0)->tie(CDB_TIE_GND);
        m_chip.drive(driver, m_reader, DB_IPORT_ACLR);
        m_config = m_chip.configure(m_creator, UIB_TEST_CHIP::EAST, {m_reader, m_writer});
    }

    CDB_ATOM_NODE* m_writer = nullptr;
    CDB_ATOM_NODE* m_reader = nullptr;
    U2B2_CONFIG* m_config = nullptr;
};

TEST_F(UibSlices, PopulatingRecordsSlicesPlacesAndControlPaths) {
    // The part must be set before populating, which is when its name is copied into DEVICE_NAME;
    // the fixture starts with an invalid part.
    m_chip.m_chip.set_part_enum(dstr_get_dev_part_enum_by_string("KB120F484C2"));
    populate(m_config);
    // block() makes a manager of its own if the chip has none, so the pointers agree only when
    // populate has already installed the one it used.
    EXPECT_EQ(m_config->m_block, m_chip.block());
    EXPECT_EQ(CDB_IBR_MANAGER_BUILDER::device(*m_chip.m_chip.get_ibr_manager()), m_chip.m_model.get());

    U2B2_UIB_CONFIG_HELPER helper;
    // ATOM_ID is keyed by slice number, while X, Y and Z below are keyed by atom id; together they
    // lead from a slice to its atom and back.
    EXPECT_EQ(helper.get_slice_int_property(m_config, 3, "ATOM_ID"), static_cast<int>(m_writer->get_id()));
    EXPECT_EQ(helper.get_slice_int_property(m_config, 2, "ATOM_ID"), static_cast<int>(m_reader->get_id()));
    for (CDB_ATOM_NODE const* atom : {m_writer, m_reader}) {
        EXPECT_EQ(helper.get_atom_int_property(m_config, atom->get_id(), "X"), 4);
        EXPECT_EQ(helper.get_atom_int_property(m_config, atom->get_id(), "Y"), 3);
    }
    EXPECT_EQ(helper.get_atom_int_property(m_config, m_writer->get_id(), "Z"), 3);
    EXPECT_EQ(helper.get_atom_int_property(m_config, m_reader->get_id(), "Z"), 2);
    EXPECT_EQ(helper.get_custom_symbol_property(m_config, "DEVICE_NAME"), BCM_SYMBOL("KB120F484C2"));

    struct CASE {
        CDB_ATOM_NODE const* m_atom;
        DB_INPUT_PORT_TYPE m_port;
        int m_path;
    };
    // The three entries of 10 are inputs without a source: the writer's CLK1 and the reader's ENA0
    // have no term, and the writer's ACLR has an unconnected one. The reader has no EXT_CLK row,
    // since that clock belongs to write slices.
    CASE const cases[] = {
        {m_writer, DB_IPORT_CLK0, 1}, {m_writer, DB_IPORT_CLK1, 10}, {m_writer, DB_IPORT_EXT_CLK, 6},
        {m_writer, DB_IPORT_ENA0, 7}, {m_writer, DB_IPORT_ACLR, 10}, {m_reader, DB_IPORT_CLK0, 2},
        {m_reader, DB_IPORT_CLK1, 4}, {m_reader, DB_IPORT_ENA0, 10}, {m_reader, DB_IPORT_ACLR, 9},
    };
    for (CASE const& c : cases)
        EXPECT_EQ(path_of(m_config, c.m_atom, c.m_port), c.m_path)
            << "atom " << c.m_atom->get_id() << " port " << c.m_port;
    // "UID", "DEVICE_NAME", four properties of each slice and nine paths.
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::size(*m_config->m_settings), 19u);
}

TEST_F(UibSlices, TheTopLevelMapTakesTheBoundBlockPorts) {
    populate(m_config);
    m_creator.port_map_top_level(&m_chip.m_maps, m_config, m_chip.m_bcm_chip.get());
    struct CASE {
        CDB_ATOM_NODE const* m_atom;
        DB_INPUT_PORT_TYPE m_port;
        unsigned m_bit;
        NAMES m_ports;
    };
    // An empty list means that the bit has no map entry. Data bit 2 of the writer shows the sum:
    // pair 1 starts at 4, and 4 + 2 gives din[6], tied or not.
    CASE const inputs[] = {
        {m_writer, DB_IPORT_DATAIN, 0, {east("din[4]")}}, {m_writer, DB_IPORT_DATAIN, 1, {east("din[5]")}},
        {m_writer, DB_IPORT_DATAIN, 2, {east("din[6]")}}, {m_writer, DB_IPORT_DATAIN, 3, {}},
        {m_writer, DB_IPORT_CLK0, 0, {east("clkmx[0]")}}, {m_writer, DB_IPORT_EXT_CLK, 0, {east("clkmx[3]")}},
        {m_writer, DB_IPORT_ENA0, 0, {east("lsim[4]")}},  {m_writer, DB_IPORT_ACLR, 0, {}},
        {m_reader, DB_IPORT_CLK0, 0, {east("lsim[3]")}},  {m_reader, DB_IPORT_CLK1, 0, {east("lsim[0]")}},
        {m_reader, DB_IPORT_ACLR, 0, {east("lsim[1]")}},
    };
    for (CASE const& c : inputs)
        EXPECT_EQ(m_chip.mapped(c.m_atom, c.m_port, c.m_bit, TOP_LEVEL), c.m_ports)
            << "atom " << c.m_atom->get_id() << " port " << c.m_port << " bit " << c.m_bit;
    EXPECT_EQ(m_chip.mapped(m_reader, DB_OPORT_DATAOUT, 0, TOP_LEVEL), NAMES{east("dout[4]")});
    EXPECT_EQ(m_chip.mapped(m_reader, DB_OPORT_DATAOUT, 1, TOP_LEVEL), NAMES{});
    EXPECT_EQ(m_chip.mapped(m_reader, DB_OPORT_DATAOUT, 3, TOP_LEVEL), NAMES{east("dout[7]")});
    // The top-level map must leave the timing entries alone, and it writes no register ports,
    // which belong to the timing map.
    EXPECT_EQ(m_chip.mapped(m_writer, DB_IPORT_CLK0, 0, TIMING), NAMES{});
    EXPECT_EQ(m_chip.mapped_register(m_writer, "register_clockw0"), NAMES{});
}

TEST_F(UibSlices, TheTimingMapAddsARegisterPortForEveryBoundClock) {
    populate(m_config);
    m_creator.port_map_timing(&m_chip.m_maps, m_config, m_chip.m_bcm_chip.get());
    EXPECT_EQ(m_chip.mapped(m_writer, DB_IPORT_DATAIN, 1, TIMING), NAMES{east("din[5]")});
    EXPECT_EQ(m_chip.mapped(m_reader, DB_OPORT_DATAOUT, 3, TIMING), NAMES{east("dout[7]")});
    EXPECT_EQ(m_chip.mapped(m_writer, DB_IPORT_CLK0, 0, TIMING), NAMES{east("clkmx[0]")});
    // The register port's name depends on the slice type and the clock input: the writer's CLK0
    // gives register_clockw0 and its EXT_CLK register_clockw2, the reader's CLK0 register_clockr0.
    // Each maps onto the same block port as the clock itself.
    EXPECT_EQ(m_chip.mapped_register(m_writer, "register_clockw0"), NAMES{east("clkmx[0]")});
    EXPECT_EQ(m_chip.mapped_register(m_writer, "register_clockw2"), NAMES{east("clkmx[3]")});
    EXPECT_EQ(m_chip.mapped_register(m_reader, "register_clockr0"), NAMES{east("lsim[3]")});
    // The last argument asks for the unregister ports. The tied clock must be found there and, as
    // the next line checks, not among the register ports.
    EXPECT_EQ(m_chip.mapped_register(m_reader, "register_clock1", true), NAMES{east("lsim[0]")});
    EXPECT_EQ(m_chip.mapped_register(m_reader, "register_clock1"), NAMES{});
    EXPECT_EQ(m_chip.mapped(m_reader, DB_IPORT_ENA0, 0, TIMING), NAMES{});
    EXPECT_EQ(m_chip.mapped(m_writer, DB_IPORT_DATAIN, 0, TOP_LEVEL), NAMES{});

    // These lists are kept per atom, apart from the port entries, and a clock must be in exactly
    // one of the two. The writer's CLK0 comes before its EXT_CLK.
    EXPECT_EQ(registers(m_writer, false), (NAMES{"register_clockw0[0]", "register_clockw2[0]"}));
    EXPECT_EQ(registers(m_writer, true), NAMES{});
    EXPECT_EQ(registers(m_reader, false), NAMES{"register_clockr0[0]"});
    EXPECT_EQ(registers(m_reader, true), NAMES{"register_clock1[0]"});
}

// A bit bound to several graph ports maps onto each of their block ports, in binding order, in both maps;
// a clock so bound gets as many entries of its register port.
TEST_F(UibSlices, ABitBoundToSeveralGraphPortsMapsOntoEach) {
    // Populating has to come first: it sets the block that the extra bindings go to, and its own
    // bindings then stand first in each list.
    populate(m_config);
    // This graph port stands for dout[7], which already serves the reader's bit 3. Bit 0 keeps
    // dout[4] and gains dout[7] as its second entry.
    m_config->m_block->bind_graph_port_to_logical_port(
        CDB_IBR_SYMBOL("rdrc1_uiboutb_r"),
        CDB_IBR_LOGICAL_PORT(m_reader->get_id(), U2B2_NETLIST::oterm_type_symbol(DB_OPORT_DATAOUT), 0));
    // The second line of the clock is lsim[2], so one clock ends up on a clkmx line and an lsim
    // line at once.
    m_config->m_block->bind_graph_port_to_logical_port(
        CDB_IBR_SYMBOL("lsimc"),
        CDB_IBR_LOGICAL_PORT(m_writer->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_CLK0), 0));
    map_both(m_config);

    NAMES const data{east("dout[4]"), east("dout[7]")};
    EXPECT_EQ(m_chip.mapped(m_reader, DB_OPORT_DATAOUT, 0, TOP_LEVEL), data);
    EXPECT_EQ(m_chip.mapped(m_reader, DB_OPORT_DATAOUT, 0, TIMING), data);
    NAMES const clock{east("clkmx[0]"), east("lsim[2]")};
    EXPECT_EQ(m_chip.mapped(m_writer, DB_IPORT_CLK0, 0, TOP_LEVEL), clock);
    EXPECT_EQ(m_chip.mapped(m_writer, DB_IPORT_CLK0, 0, TIMING), clock);
    EXPECT_EQ(m_chip.mapped_register(m_writer, "register_clockw0"), clock);
}

// Empty term slots, which the iteration hands out as empty handles, are passed over by both maps.
TEST_F(UibSlices, EmptyTermSlotsAreSkipped) {
    // Added before populating, so the binding step meets the empty slots as well as the two maps.
    // A step that used a term without checking its handle would fail here.
    m_chip.m_atoms->add_empty_input_slot(m_reader);
    m_chip.m_atoms->add_empty_output_slot(m_reader);
    m_chip.m_atoms->add_empty_output_slot(m_writer);
    populate(m_config);
    map_both(m_config);
    EXPECT_EQ(m_chip.mapped(m_reader, DB_OPORT_DATAOUT, 0, TIMING), NAMES{east("dout[4]")});
    EXPECT_EQ(m_chip.mapped(m_reader, DB_OPORT_DATAOUT, 3, TOP_LEVEL), NAMES{east("dout[7]")});
    EXPECT_EQ(m_chip.mapped_register(m_reader, "register_clock1", true), NAMES{east("lsim[0]")});
}

// By hand: the western writer, at sub-location 5 of x 3, has the smallest id, so its block is the
// configuration's; the eastern reader of the same configuration binds there too, its clear on lsim[1]. The
// second populate finds the manager that the first gave the chip, so the first block stays valid.
TEST_F(UibCreator, TheFirstAtomPlacesTheBlockAndLaterPopulatesKeepTheManager) {
    CDB_ATOM_NODE* const driver = m_chip.add_driver();
    CDB_ATOM_NODE* const west_writer = m_chip.add_atom(CDB_KORBANEL_UIB_WDRC, 3, UIB_TEST_CHIP::UIB_Y, 5);
    CDB_ATOM_NODE* const east_reader = m_chip.add_slice(CDB_KORBANEL_UIB_RDRC, 4);
    CDB_ATOM_NODE* const east_writer = m_chip.add_slice(CDB_KORBANEL_UIB_WDRC, 9);
    m_chip.drive(driver, west_writer, DB_IPORT_DATAIN, 1);
    m_chip.drive(driver, east_reader, DB_IPORT_ACLR);
    m_chip.drive(driver, east_writer, DB_IPORT_DATAIN, 0);
    U2B2_CONFIG* const first = m_chip.configure(m_creator, UIB_TEST_CHIP::WEST, {east_reader, west_writer});
    U2B2_CONFIG* const second = m_chip.configure(m_creator, UIB_TEST_CHIP::EAST, {east_writer});

    populate(first);
    CDB_IBR_MANAGER const* const manager = m_chip.m_chip.get_ibr_manager();
    // Without this check, two null managers would compare equal below and the test would pass
    // without any manager being kept.
    ASSERT_NE(manager, nullptr);
    populate(second);
    EXPECT_EQ(m_chip.m_chip.get_ibr_manager(), manager);
    ASSERT_EQ(first->m_block, m_chip.block(3));
    ASSERT_EQ(second->m_block, m_chip.block(4));

    m_creator.port_map_top_level(&m_chip.m_maps, first, m_chip.m_bcm_chip.get());
    m_creator.port_map_top_level(&m_chip.m_maps, second, m_chip.m_bcm_chip.get());
    // Sub-location 5 is in pair 5 / 2 = 2, whose data starts at 2 * 4 = 8, so bit 1 is din[9].
    // Likewise slice 9 is in pair 4, and its bit 0 is din[16].
    EXPECT_EQ(m_chip.mapped(west_writer, DB_IPORT_DATAIN, 1, TOP_LEVEL), NAMES{west("din[9]")});
    // The prefix comes from the configuration's instance and not from the atom's own location, so
    // a reader located at x = 4 is named under the western block.
    EXPECT_EQ(m_chip.mapped(east_reader, DB_IPORT_ACLR, 0, TOP_LEVEL), NAMES{west("lsim[1]")});
    EXPECT_EQ(m_chip.mapped(east_writer, DB_IPORT_DATAIN, 0, TOP_LEVEL), NAMES{east("din[16]")});
}

TEST_F(UibCreator, ConfigurationsThatAreNoUibBlockAreLeftAlone) {
    CDB_ATOM_NODE* const driver = m_chip.add_driver();
    // Created before the stranger, so it has the smaller id and is the first atom of the mixed
    // configuration; the kind of the first atom decides whether the configuration is handled as a
    // UIB block.
    CDB_ATOM_NODE* const writer = m_chip.add_slice(CDB_KORBANEL_UIB_WDRC, 0);
    CDB_ATOM_NODE* const stranger = m_chip.add_slice(CDB_KORBANEL_LCELL_COMB, 9);
    m_chip.drive(driver, stranger, DB_IPORT_DATAIN, 0);
    m_chip.drive(driver, writer, DB_IPORT_DATAIN, 0);
    U2B2_CONFIG* const empty = m_chip.configure(m_creator, UIB_TEST_CHIP::WEST, {});
    U2B2_CONFIG* const mixed = m_chip.configure(m_creator, UIB_TEST_CHIP::EAST, {writer, stranger});

    // A block is put in beforehand so that the null found afterwards shows that populate cleared
    // it.
    empty->m_block = m_chip.block();
    populate(empty);
    EXPECT_EQ(empty->m_block, nullptr);
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::size(*empty->m_settings), 1u) << "only the UID";
    // The block is null at this point, so both maps have to return for an empty configuration
    // before they use it.
    map_both(empty);
    // Asked directly, the populate step of a UIB block clears the block of an empty configuration and
    // still names the device.
    empty->m_block = m_chip.block();
    m_chip.m_chip.set_part_enum(dstr_get_dev_part_enum_by_string("KB120F484C2"));
    m_creator.populate_uib_config(empty, &m_chip.m_chip, m_chip.m_model.get());
    EXPECT_EQ(empty->m_block, nullptr);
    EXPECT_EQ(U2B2_UIB_CONFIG_HELPER().get_custom_symbol_property(empty, "DEVICE_NAME"),
              BCM_SYMBOL("KB120F484C2"));
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::size(*empty->m_settings), 2u) << "the UID and the device's name";

    // The slice comes first and is populated; the stranger only has its data input bound, by type.
    populate(mixed);
    U2B2_UIB_CONFIG_HELPER helper;
    EXPECT_EQ(helper.get_slice_int_property(mixed, 0, "ATOM_ID"), static_cast<int>(writer->get_id()));
    // The helper answers -1 for a property that was not set: slice 9 holds the stranger, which
    // gets no slice properties.
    EXPECT_EQ(helper.get_slice_int_property(mixed, 9, "ATOM_ID"), -1);
    map_both(mixed);
    EXPECT_EQ(m_chip.mapped(writer, DB_IPORT_DATAIN, 0, TOP_LEVEL), NAMES{east("din[0]")});
    // The data line follows from the sub-location alone, as for a write slice: 9 / 2 = 4 and 4 * 4
    // + 0 = 16.
    EXPECT_EQ(m_chip.mapped(stranger, DB_IPORT_DATAIN, 0, TOP_LEVEL), NAMES{east("din[16]")});

    // A configuration whose first atom is no slice maps nothing.
    U2B2_CONFIG* const foreign = m_chip.loose_config({stranger});
    // A loose configuration has neither path nor block. Both are borrowed from the mixed one,
    // where the stranger's input is already bound, so an empty result can come only from the kind
    // of the first atom.
    foreign->m_instance_path = mixed->m_instance_path;
    foreign->m_block = mixed->m_block;
    // A separate database is needed because the chip's own maps already hold the stranger's
    // din[16] from the mixed configuration.
    U2B2_PORT_MAP_DB untouched;
    m_creator.port_map_timing(&untouched, foreign, m_chip.m_bcm_chip.get());
    m_creator.port_map_top_level(&untouched, foreign, m_chip.m_bcm_chip.get());
    EXPECT_TRUE(
        untouched
            .get(U2B2_LOGICAL_PORT(stranger->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_DATAIN), 0),
                 TOP_LEVEL)
            .empty());
}

// A global clear has no clock multiplexer line: the binder names "INVALID", which the graph lacks, so the
// clear has no graph port. Both maps then complete without it.
TEST_F(UibCreator, AGlobalClearGetsNoMapAndTheRestIsMapped) {
    CDB_ATOM_NODE* const driver = m_chip.add_driver();
    CDB_ATOM_NODE* const writer = m_chip.add_slice(CDB_KORBANEL_UIB_WDRC, 1);
    m_chip.drive(driver, writer, DB_IPORT_ACLR, 0, true);
    m_chip.drive(driver, writer, DB_IPORT_CLK0);
    U2B2_CONFIG* const config = m_chip.configure(m_creator, UIB_TEST_CHIP::EAST, {writer});
    populate(config);
    m_creator.port_map_top_level(&m_chip.m_maps, config, m_chip.m_bcm_chip.get());
    m_creator.port_map_timing(&m_chip.m_maps, config, m_chip.m_bcm_chip.get());
    U2B2_LOGICAL_PORT const clear(writer->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_ACLR), 0);
    U2B2_LOGICAL_PORT const clock(writer->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_CLK0), 0);
    for (U2B2_PORT_MAP_TYPE_ENUM const kind : {TOP_LEVEL, TIMING}) {
        SCOPED_TRACE(kind == TIMING ? "timing" : "top level");
        EXPECT_TRUE(m_chip.mapped(clear, kind).empty());
        // The clock is local and so has a line that the graph knows. Its single entry in each map
        // shows that the unbound clear did not end the run.
        EXPECT_EQ(m_chip.mapped(clock, kind).size(), 1U) << "the clock's line is mapped";
    }
}

// A bound graph port whose block-model port belongs to a sub-instance, not to the block itself, has no port
// id on the block: both maps stop there.
TEST_F(UibCreator, APortBoundToASubInstancesBlockPortStopsBothMaps) {
    CDB_ATOM_NODE* const driver = m_chip.add_driver();
    CDB_ATOM_NODE* const writer = m_chip.add_slice(CDB_KORBANEL_UIB_WDRC, 1);
    m_chip.drive(driver, writer, DB_IPORT_CLK0);
    U2B2_CONFIG* const config = m_chip.configure(m_creator, UIB_TEST_CHIP::EAST, {writer});
    // Populating runs outside the expectation, so the fatal stops expected below come from the
    // maps and not from this step.
    populate(config);
    expect_both_maps_stop_at({"inner_uib", "lsimc", "clk", "wdrc0"}, writer, DB_IPORT_CLK0, m_creator,
                             &m_chip.m_maps, config, m_chip.m_bcm_chip.get());
}

TEST_F(UibCreator, RefusedPopulationsAndMaps) {
    CDB_ATOM_NODE* const driver = m_chip.add_driver();
    // All atoms are created before the first configuration, because the bridge takes its view of
    // the netlist on first use and would not hold atoms added later. The stranger comes before the
    // writer, so it is the first atom of the foreign configuration.
    CDB_ATOM_NODE* const stranger = m_chip.add_slice(CDB_KORBANEL_LCELL_COMB, 0);
    CDB_ATOM_NODE* const writer = m_chip.add_slice(CDB_KORBANEL_UIB_WDRC, 1);
    CDB_ATOM_NODE* const reader = m_chip.add_slice(CDB_KORBANEL_UIB_RDRC, 2);
    // The blocks stand at x = 3 and x = 4 with y = 3, so the manager finds none at (1, 1) and the
    // configuration's block stays null.
    CDB_ATOM_NODE* const nowhere = m_chip.add_atom(CDB_KORBANEL_UIB_RDRC, 1, 1, 0);
    CDB_ATOM_NODE* const beyond = m_chip.add_slice(CDB_KORBANEL_UIB_RDRC, 20);
    // Created after the slice at 20 and so given the larger id; the order of these two lines
    // decides which of them the populate step reaches first.
    CDB_ATOM_NODE* const below = m_chip.add_slice(CDB_KORBANEL_UIB_WDRC, -1);
    m_chip.drive(driver, writer, DB_IPORT_ACLR, 0, true);
    m_chip.drive(driver, reader, DB_IPORT_CLK0);
    U2B2_CONFIG* const foreign = m_chip.loose_config({stranger, writer});
    U2B2_CONFIG* const invalid = m_chip.configure(m_creator, UIB_TEST_CHIP::EAST, {writer});
    U2B2_CONFIG* const misplaced = m_chip.configure(m_creator, UIB_TEST_CHIP::WEST, {nowhere});

    // The maps silently pass over a configuration whose first atom is no slice, but populating it
    // is fatal.
    EXPECT_FATAL(populate(foreign), ": invalid atom_type\n");
    EXPECT_FATAL(populate(misplaced), ": config->m_block != NULL\n");
    // The slices are taken in ascending id order, so the one beyond slice 19 stops the run first.
    EXPECT_FATAL(
        {
            populate(m_chip.loose_config({below, beyond}));
        },
        ": slice_z_location < U2B2_UIB_CONFIG_HELPER_MAX_SLICES\n");
    // A configuration can be populated once. The first run records the writer under slice 1, and
    // the second stops when it sets that same property again.
    EXPECT_FATAL(
        {
            populate(invalid);
            populate(invalid);
        },
        "Trying to set slice property \"SLICE_1__ATOM_ID\" that already exists");
    // Populating works without an instance path; the map is the step that needs one, to name the
    // block's ports.
    EXPECT_FATAL(
        {
            U2B2_CONFIG* const pathless = m_chip.loose_config({reader});
            populate(pathless);
            m_creator.port_map_timing(&m_chip.m_maps, pathless, m_chip.m_bcm_chip.get());
        },
        ": BCM HPATH should not be NULL\n");
    // Only a write slice has an external clock; bound on a read slice, the timing map refuses it.
    EXPECT_FATAL(
        {
            U2B2_CONFIG* const config = m_chip.loose_config({reader});
            config->m_instance_path = invalid->m_instance_path;
            populate(config);
            m_chip.drive(driver, reader, DB_IPORT_EXT_CLK);
            config->m_block->bind_graph_port_to_logical_port(
                CDB_IBR_SYMBOL("clkmx3"),
                CDB_IBR_LOGICAL_PORT(reader->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_EXT_CLK), 0));
            m_creator.port_map_timing(&m_chip.m_maps, config, m_chip.m_bcm_chip.get());
        },
        ": Unexpected clock type\n");
}

// The populate step and both maps stop, with the texts that all creators share, on a configuration without
// a bridge, a bridge without an atom view, or an atom id that the view does not hold.
TEST_F(UibCreator, AnAtomOutsideTheViewIsFatal) {
    enum class FAULT { NO_BRIDGE, NO_VIEW, UNSEEN_ATOM };
    // Steps 1 and 2 map a configuration that was never populated, so the maps have to check its
    // atoms before they rely on its block.
    auto const run = [this](int step, FAULT fault) {
        // Configuring the western block first creates the bridge and fixes its view. The eastern
        // reader is added after that, so its id is missing from the view; that is the whole of the
        // UNSEEN_ATOM case, which needs no branch below.
        m_chip.configure(m_creator, UIB_TEST_CHIP::WEST, {m_chip.add_slice(CDB_KORBANEL_UIB_WDRC, 0)});
        U2B2_CONFIG* const config =
            m_chip.configure(m_creator, UIB_TEST_CHIP::EAST, {m_chip.add_slice(CDB_KORBANEL_UIB_RDRC, 1)});
        // Declared at this level so that it outlives the call that reads it through the
        // configuration.
        ATOM_ROUTE_NETLIST_BRIDGE_IMPL viewless(nullptr, nullptr);
        if (fault == FAULT::NO_BRIDGE)
            config->set_netlist_bridge(nullptr);
        else if (fault == FAULT::NO_VIEW)
            config->set_netlist_bridge(&viewless);
        if (step == 0)
            populate(config);
        else if (step == 1)
            m_creator.port_map_top_level(&m_chip.m_maps, config, m_chip.m_bcm_chip.get());
        else
            m_creator.port_map_timing(&m_chip.m_maps, config, m_chip.m_bcm_chip.get());
    };
    for (int const step : {0, 1, 2}) {
        SCOPED_TRACE(step);
        EXPECT_FATAL(run(step, FAULT::NO_BRIDGE), ": bridge != NULL\n");
        EXPECT_FATAL(run(step, FAULT::NO_VIEW), ": atom_netlist != NULL\n");
        EXPECT_FATAL(run(step, FAULT::UNSEEN_ATOM), ": !atom_node.is_null()\n");
    }
}

} // namespace
