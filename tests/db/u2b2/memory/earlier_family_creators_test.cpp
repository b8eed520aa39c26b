// The earlier family's LAB and M10K creators on a block model of their own: a LAB, an MLAB and an M10K,
// and an atom with twelve input bits and one output.
#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_instance_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/logic/u2b2_gk_lab_config_creator_module.h"
#include "db/u2b2/memory/u2b2_gk_m10k_config_creator_module.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "host/core/mem_manager.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device_builder.h"
#include "host/design/vsym_property_table_builder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// A small device model with the netlist, configuration store and port maps that every test here
// starts from. Members are declared so that what others point at comes first: the chip is given
// the model's address, the view the netlist's and the bridge the view's. Destruction runs in
// reverse, so no pointer outlives its target.
class EARLIER_FAMILY_CHIP {
public:
    // Blocks come first, then an intent on each block, then an instance of each intent at its own
    // coordinates, since each step takes what the previous one returned.
    EARLIER_FAMILY_CHIP() {
        DBCM_DEVICE_BUILDER build(m_model);
        // The LAB and the MLAB share this port list. With two inputs and an output to choose from,
        // a map that names "lsima" alone shows that the creator picked that port and did not just
        // take whatever the block had.
        std::vector<IHC_PORT> const lab_ports = {{BCM_SYMBOL("lsima"), IHC_PORT_INPUT},
                                                 {BCM_SYMBOL("lsimb"), IHC_PORT_INPUT},
                                                 {BCM_SYMBOL("out"), IHC_PORT_OUTPUT}};
        IHC_BLOCK const* const lab = build.add_block(BCM_SYMBOL("lab"), lab_ports);
        IHC_BLOCK const* const mlab = build.add_block(BCM_SYMBOL("mlab"), lab_ports);
        IHC_BLOCK const* const m10k =
            build.add_block(BCM_SYMBOL("m10k"), {{BCM_SYMBOL("din"), IHC_PORT_INPUT}});
        build.add_instance(nullptr, BCM_SYMBOL("lab_x1_y1"), build.add_intent(BCM_SYMBOL("la_lab"), lab),
                           {1, 1, 0});
        build.add_instance(nullptr, BCM_SYMBOL("mlab_x2_y1"), build.add_intent(BCM_SYMBOL("la_mlab"), mlab),
                           {2, 1, 0});
        build.add_instance(nullptr, BCM_SYMBOL("m10k_x3_y1"), build.add_intent(BCM_SYMBOL("mm_m10k"), m10k),
                           {3, 1, 0});

        m_atom = m_atoms.create_node(CDB_LOGIC_ATOM, "logic");
        CDB_ATOM_NODE* const driver = m_atoms.create_node(CDB_LOGIC_ATOM, "driver");
        // Six port types with two bits each give the twelve input terms. They are made without a
        // source.
        for (DB_INPUT_PORT_TYPE const type :
             {DB_IPORT_DATAA, DB_IPORT_DATAB, DB_IPORT_DATAC, DB_IPORT_DATAD, DB_IPORT_DATAE, DB_IPORT_DATAF})
            for (unsigned bit = 0; bit < 2; ++bit)
                m_atoms.create_input_term(m_atom, type, bit);
        // A slot without an input term sits among the real ones. The tests still expect twelve
        // entries, so a walk over the atom's inputs has to pass over it.
        m_atoms.add_empty_input_slot(m_atom);
        // Only bit 0 of DATAA gets a source. The other eleven stay undriven, yet all twelve are
        // expected in the maps, so being driven is no condition for being mapped.
        m_atoms.connect(driver, DB_OPORT_COMBOUT, 0, m_atom, DB_IPORT_DATAA, 0);
        // The output is really connected, so its absence from the maps is not for want of a net.
        m_atoms.connect(m_atom, DB_OPORT_COMBOUT, 0, driver, DB_IPORT_DATAA, 0);
        m_chip = std::make_unique<DBCM_CHIP>(&m_model, 0);
        m_view = std::make_unique<U2B2_NETLIST::ATOM_NETLIST>(&m_atoms, nullptr);
        m_bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(m_view.get(), nullptr);
    }

    // The store goes before the configuration manager's single instance. Members are destroyed
    // only after this body, so without the explicit reset the store would outlive the manager.
    ~EARLIER_FAMILY_CHIP() {
        m_store.reset();
        U2B2_CFG_DB_MANAGER::destroy_instance();
    }

    // A copied chip, view or bridge would still point into the object it was copied from.
    EARLIER_FAMILY_CHIP(EARLIER_FAMILY_CHIP const&) = delete;
    EARLIER_FAMILY_CHIP& operator=(EARLIER_FAMILY_CHIP const&) = delete;

    DBCM_INTENT_INSTANCE const* instance(char const* name) const {
        return m_model.get_intent_instance_by_name(BCM_SYMBOL(name));
    }

    /// Every id mapped for the port in that map, as block-model port names.
    std::vector<std::string> mapped(U2B2_LOGICAL_PORT const& port, U2B2_PORT_MAP_TYPE_ENUM kind) const {
        std::vector<std::string> names;
        // The text is the owning instance's name, a slash and the bare port name, with no bit
        // index: "mlab_x2_y1/lsima". Ids keep the order in which the map returns them.
        for (VGL::UID32 const id : m_maps.get(port, kind))
            names.emplace_back(std::string(m_model.get_port_path(id)->get_name().cname()) + "/" +
                               m_model.get_port_name(id).cname());
        return names;
    }

    DBCM_DEVICE m_model;
    std::unique_ptr<DBCM_CHIP> m_chip;
    CDB_ATOM_NETLIST m_atoms;
    CDB_ATOM_NODE* m_atom;
    std::unique_ptr<U2B2_NETLIST::NETLIST> m_view;
    std::unique_ptr<U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE> m_bridge;
    std::unique_ptr<U2B2_CFG_DB> m_store = std::make_unique<U2B2_CFG_DB>();
    U2B2_PORT_MAP_DB m_maps;
};

} // namespace

TEST(EarlierFamilyLab, BothKindsOfLogicBlockGetALabConfigurationWithTheirName) {
    EARLIER_FAMILY_CHIP chip;
    U2B2_GK_LAB_CONFIG_CREATOR_MODULE creator;
    // The creator is offered all three instances and must itself pass over the M10K, which the
    // store lookup below confirms.
    for (char const* name : {"lab_x1_y1", "mlab_x2_y1", "m10k_x3_y1"})
        creator.create_configs(chip.instance(name), chip.m_store.get());
    EXPECT_FALSE(chip.m_store->config_exists(BCM_SYMBOL("m10k_x3_y1")));
    struct CASE {
        char const* m_name;
        char const* m_intent;
    };
    for (CASE const& c : {CASE{"lab_x1_y1", "la_lab"}, CASE{"mlab_x2_y1", "la_mlab"}}) {
        SCOPED_TRACE(c.m_name);
        U2B2_CONFIG const* const config = chip.m_store->get_config(BCM_SYMBOL(c.m_name));
        // The configuration type is "lab" for both blocks; only the intent type tells an MLAB from
        // a LAB.
        EXPECT_EQ(config->m_config_type, BCM_SYMBOL("lab"));
        EXPECT_EQ(config->m_intent_type, BCM_SYMBOL(c.m_intent));
        EXPECT_EQ(config->m_settings->get_symbol(BCM_SYMBOL("UID")), BCM_SYMBOL(c.m_name));
        EXPECT_EQ(config->m_instance_path, nullptr);
    }

    // A second instance of the same name leaves the first configuration and its "UID" in place.
    U2B2_CONFIG* const first = chip.m_store->get_config(BCM_SYMBOL("lab_x1_y1"));
    // Measured once the first configuration stands, so the difference after the second call is
    // what that call alone left behind.
    std::uint64_t const held = MEM_MANAGER::current_total_memory();
    creator.create_configs(chip.instance("lab_x1_y1"), chip.m_store.get());
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), held) << "nothing made that could leak";
    EXPECT_EQ(chip.m_store->get_config(BCM_SYMBOL("lab_x1_y1")), first);
    EXPECT_TRUE(creator.run_on_empty_blocks());
}

TEST(EarlierFamilyLab, EveryInputBitOfAUsedLabMapsOntoLsimaInBothMaps) {
    EARLIER_FAMILY_CHIP chip;
    U2B2_GK_LAB_CONFIG_CREATOR_MODULE creator;
    creator.create_configs(chip.instance("mlab_x2_y1"), chip.m_store.get());
    U2B2_CONFIG* const config = chip.m_store->get_config(BCM_SYMBOL("mlab_x2_y1"));
    config->add_atom(chip.m_atom->get_id());
    config->set_netlist_bridge(chip.m_bridge.get());
    // The chip and model arguments are null: this step has to work from the configuration's atoms
    // and bridge alone.
    creator.populate_config(config, nullptr, nullptr);
    EXPECT_TRUE(config->m_settings->get_bool(BCM_SYMBOL("HSLP_TILE_SETTING")));
    creator.port_map_timing(&chip.m_maps, config, chip.m_chip.get());
    creator.port_map_top_level(&chip.m_maps, config, chip.m_chip.get());

    unsigned inputs = 0;
    for (DB_INPUT_PORT_TYPE const type :
         {DB_IPORT_DATAA, DB_IPORT_DATAB, DB_IPORT_DATAC, DB_IPORT_DATAD, DB_IPORT_DATAE, DB_IPORT_DATAF}) {
        for (unsigned bit = 0; bit < 2; ++bit) {
            // Rebuilds the key under which the maps file an input: atom id, port type symbol and
            // bit, so bit 1 of DATAC is a separate entry from bit 0.
            U2B2_LOGICAL_PORT const port(chip.m_atom->get_id(), U2B2_NETLIST::iterm_type_symbol(type), bit);
            for (U2B2_PORT_MAP_TYPE_ENUM const kind : {TIMING, TOP_LEVEL})
                EXPECT_THAT(chip.mapped(port, kind), testing::ElementsAre("mlab_x2_y1/lsima"))
                    << dstr_get_debug_string(type) << bit;
            ++inputs;
        }
    }
    // Twelve ports were each found above, so a map size of twelve leaves no room for any further
    // entry, be it the output or the empty slot.
    EXPECT_EQ(inputs, 12U);
    EXPECT_EQ(chip.m_maps.m_port_map_timing.size(), 12U) << "the output is not mapped";
    EXPECT_EQ(chip.m_maps.m_port_map_top_level.size(), 12U);
    EXPECT_TRUE(chip.m_maps.get_logical_registers_for_atom(chip.m_atom->get_id()).empty());
}

TEST(EarlierFamilyLab, AnEmptyLabIsUnusedAndMapsNothing) {
    EARLIER_FAMILY_CHIP chip;
    U2B2_GK_LAB_CONFIG_CREATOR_MODULE creator;
    creator.create_configs(chip.instance("lab_x1_y1"), chip.m_store.get());
    U2B2_CONFIG* const config = chip.m_store->get_config(BCM_SYMBOL("lab_x1_y1"));
    // No atom was added and no bridge set, so neither this step nor the maps may depend on a
    // bridge when the LAB is empty.
    creator.populate_config(config, nullptr, nullptr);
    EXPECT_FALSE(config->m_settings->get_bool(BCM_SYMBOL("HSLP_TILE_SETTING")));
    creator.port_map_timing(&chip.m_maps, config, chip.m_chip.get());
    creator.port_map_top_level(&chip.m_maps, config, chip.m_chip.get());
    EXPECT_EQ(chip.m_maps.m_port_map_timing.size(), 0U);
    EXPECT_EQ(chip.m_maps.m_port_map_top_level.size(), 0U);
}

TEST(EarlierFamilyM10k, OnlyMakesItsConfigurations) {
    EARLIER_FAMILY_CHIP chip;
    U2B2_GK_M10K_CONFIG_CREATOR_MODULE creator;
    for (char const* name : {"lab_x1_y1", "m10k_x3_y1"})
        creator.create_configs(chip.instance(name), chip.m_store.get());
    EXPECT_FALSE(chip.m_store->config_exists(BCM_SYMBOL("lab_x1_y1")));
    U2B2_CONFIG* const config = chip.m_store->get_config(BCM_SYMBOL("m10k_x3_y1"));
    EXPECT_EQ(config->m_config_type, BCM_SYMBOL("m10k"));
    EXPECT_EQ(config->m_intent_type, BCM_SYMBOL("mm_m10k"));
    EXPECT_EQ(config->m_instance_path, nullptr);
    std::uint64_t const held = MEM_MANAGER::current_total_memory();
    creator.create_configs(chip.instance("m10k_x3_y1"), chip.m_store.get());
    EXPECT_EQ(chip.m_store->get_config(BCM_SYMBOL("m10k_x3_y1")), config);
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), held) << "nothing made that could leak";

    // The block is given an atom and a bridge, as in the used LAB's test, so the empty maps below
    // come from the creator and not from an empty block.
    config->add_atom(chip.m_atom->get_id());
    config->set_netlist_bridge(chip.m_bridge.get());
    creator.populate_config(config, nullptr, nullptr);
    creator.port_map_timing(&chip.m_maps, config, chip.m_chip.get());
    creator.port_map_top_level(&chip.m_maps, config, chip.m_chip.get());
    // Asks for the kind of the entry, not its value, because the setting must be absent here,
    // whereas an unused LAB reads it as false.
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::kind(*config->m_settings, BCM_SYMBOL("HSLP_TILE_SETTING")),
              VSYM_PROPERTY_TABLE_READER::KIND_NONE);
    EXPECT_EQ(chip.m_maps.m_port_map_timing.size(), 0U);
    EXPECT_EQ(chip.m_maps.m_port_map_top_level.size(), 0U);
    EXPECT_TRUE(creator.run_on_empty_blocks());
}

// The creators of both families register through one step; each asks it for only what it keeps.
TEST(InstanceConfig, RecordsExactlyTheUidAndPathItIsAskedFor) {
    struct CASE {
        unsigned m_records;
        bool m_uid;
        bool m_path;
    };
    // The flags cover both records apart, together and not at all, which shows that neither brings
    // the other along.
    for (CASE const& c : {CASE{U2B2_RECORD_NOTHING, false, false}, CASE{U2B2_RECORD_UID, true, false},
                          CASE{U2B2_RECORD_PATH, false, true}, CASE{U2B2_RECORD_UID_AND_PATH, true, true}}) {
        SCOPED_TRACE(c.m_records);
        // Each case needs a fresh store: a name that is already registered yields null instead of
        // a configuration.
        EARLIER_FAMILY_CHIP chip;
        DBCM_INTENT_INSTANCE const* const mlab = chip.instance("mlab_x2_y1");
        U2B2_CONFIG* const config =
            u2b2_create_instance_config(mlab, chip.m_store.get(), BCM_SYMBOL("kind"), c.m_records);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(chip.m_store->get_config(BCM_SYMBOL("mlab_x2_y1")), config);
        EXPECT_EQ(config->m_config_type, BCM_SYMBOL("kind"));
        EXPECT_EQ(config->m_intent_type, BCM_SYMBOL("la_mlab"));
        EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::kind(*config->m_settings, BCM_SYMBOL("UID")),
                  c.m_uid ? VSYM_PROPERTY_TABLE_READER::KIND_SYMBOL : VSYM_PROPERTY_TABLE_READER::KIND_NONE);
        // The value is read only where the entry was asked for; in the other cases the kind check
        // above has already shown that there is none.
        if (c.m_uid) {
            EXPECT_EQ(config->m_settings->get_symbol(BCM_SYMBOL("UID")), BCM_SYMBOL("mlab_x2_y1"));
        }
        EXPECT_EQ(config->m_instance_path, c.m_path ? mlab->get_path() : nullptr);

        std::uint64_t const held = MEM_MANAGER::current_total_memory();
        // The second call asks for another type under the same name. It returns null, and the
        // store still hands out the first configuration, so a caller has to check the result
        // before using it.
        EXPECT_EQ(u2b2_create_instance_config(mlab, chip.m_store.get(), BCM_SYMBOL("other"), c.m_records),
                  nullptr);
        EXPECT_EQ(MEM_MANAGER::current_total_memory(), held) << "nothing made that could leak";
        EXPECT_EQ(chip.m_store->get_config(BCM_SYMBOL("mlab_x2_y1")), config);
    }
}
