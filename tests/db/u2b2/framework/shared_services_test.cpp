/*
 * Checks the helpers that tie atoms to places and chips: the tile of an atom, the step that stores
 * all atom locations, the lookup of the block instance for timing, and the plain accessors of a
 * chip entry. The fixture installs a sample device and its block model in process-wide managers,
 * which the helpers read, and removes them after each test. Tests create atoms in the fixture's
 * netlist and compare the answers with coordinates or with instances found by name.
 */
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/framework/a2c_interface_impl.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "db/u2b2/framework/u2b2_sta_interface.h"
#include "ddb/dev/model/dev_device.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/cdb_ibr_manager.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// On the sample die a LAB tile at (x, y) holds ALMs at sub-locations 6a, which hold LUT cells at 6a and
// 6a + 3: a LUT cell is two levels below its tile.
class SharedServices : public testing::Test {
protected:
    // The device and the block model leave the local sample through release(), so they outlive
    // this function.
    void SetUp() override {
        KORBANEL_SAMPLE_DEVICE sample = korbanel_build_sample_device({});
        DMGR_UTILITY::set_current_device(sample.m_device.release());
        DBCM_DB_MANAGER::get_or_create_instance()->set_device(sample.m_block_model.release());
        m_chip.set_atom_netlist(new CDB_ATOM_NETLIST);
    }
    // The managers are shared by the whole process, so they are taken down after each test. Only
    // some tests create the A2C interface, hence the check before destroying it, and the device
    // goes last.
    void TearDown() override {
        U2B2_CFG_DB_MANAGER::destroy_instance();
        DBCM_DB_MANAGER::destroy_instance();
        if (A2C_INTERFACE::get_instance())
            A2C_INTERFACE::destroy_instance();
        DMGR_UTILITY::set_current_device(nullptr);
    }

public:
    // Places a new LUT cell on layer 0 by turning its coordinates into a global id. It is public
    // because the case table below calls it from lambdas outside the fixture.
    CDB_ATOM_NODE* atom_at(int x, int y, int sub_location) {
        ZORD_DIE_INFO const* const die =
            DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info();
        unsigned const gid = die->get_place_info()->get_global_id(0, x, y, sub_location);
        CDB_ATOM_NODE* const atom = m_chip.get_atom_netlist()->create_node(CDB_KORBANEL_LCELL_COMB);
        atom->set_location(DEV_ELEMENT_LUT_CELL, gid);
        return atom;
    }
    // Looks only at the chip of layer 0; instances on other layers have to be fetched from their
    // own chip.
    DBCM_INSTANCE* tile(char const* name) {
        return DBCM_DB_MANAGER::get_instance()->get_chip(0)->get_instance(BCM_SYMBOL(name));
    }

    CDB_CHIP_DB_ENTRY m_chip;
};

// Sub-location 9 is the second LUT cell (6 + 3) of the ALM at 6. The top-level answer drops it to
// 0, while the stored location keeps the 9.
TEST_F(SharedServices, TheTopLevelLocationIsThatOfTheTile) {
    CDB_ATOM_NODE* const atom = atom_at(2, 1, 9);
    EXPECT_EQ(u2b2_get_top_level_location(atom), GEN_COORD(2, 1, 0, 0));
    // The location step keeps the nested cell's own place.
    A2C_INTERFACE::create_instance();
    U2B2_CONFIG_CREATOR_MODULE::set_atom_locations(&m_chip);
    EXPECT_EQ(U2B2_CFG_DB_MANAGER::get_instance()->get_location(atom->get_id(), false),
              GEN_COORD(2, 1, 9, 0));
}

// One placed atom (layer 0) and one unplaced atom (layer 1 at its LAB): two layers are in use, so the chip's
// in-block routing keeps its blocks of layers 0 and 1 and loses those of layers 2 and 3.
TEST_F(SharedServices, LocatingDropsTheInBlockRoutingOfUnusedLayers) {
    // The graph registry lives as long as the process, so the graph is registered in a child.
    IN_CHILD_PROCESS({
        CDB_IBR_SYMBOL const lab_type("layer_test_lab");
        auto* const graph = CDB_IBR_GRAPH_BUILDER::new_graph(lab_type).release();
        CDB_IBR_GRAPH_BUILDER(*graph).add_port(CDB_IBR_SYMBOL("leim0"));
        CDB_IBR_GRAPH_REGISTRY::get().register_graph(DEV_FAMILY_KORBANEL, graph, {DEV_ELEMENT_LAB});
        auto* const manager = new CDB_IBR_MANAGER();
        m_chip.set_ibr_manager(manager);
        for (int layer = 0; layer < 4; ++layer)
            ASSERT_NE(manager->get_block_at(GEN_COORD(1, 1, 0, layer), lab_type, DEV_FAMILY_KORBANEL),
                      nullptr);

        atom_at(2, 1, 9);
        m_chip.get_atom_netlist()
            ->create_node(CDB_KORBANEL_LCELL_COMB)
            ->set_location(DEV_ELEMENT_LUT_CELL, ZORD_ILLEGAL_GID);
        A2C_INTERFACE::create_instance();
        U2B2_CONFIG_CREATOR_MODULE::set_atom_locations(&m_chip);
        EXPECT_EQ(U2B2_CFG_DB_MANAGER::get_instance()->get_num_layers(), 2u);
        EXPECT_EQ(m_chip.get_ibr_manager(), manager);
        EXPECT_EQ(CDB_IBR_MANAGER_BUILDER::block_count(*manager), 2u);
        manager->get_block_at(GEN_COORD(1, 1, 0, 1), lab_type, DEV_FAMILY_KORBANEL);
        EXPECT_EQ(CDB_IBR_MANAGER_BUILDER::block_count(*manager), 2u)
            << "the block of layer 1 is still there";
    });
}

TEST_F(SharedServices, TheTimingLookupFindsTheInstanceOnTheAtomsLayer) {
    CDB_ATOM_NODE* const stored = atom_at(1, 1, 0);
    CDB_ATOM_NODE* const placed = atom_at(2, 1, 27);
    // The stored location disagrees with the placement at (1, 1) on purpose: the lookup must
    // follow the stored one, to tile (2, 2) on layer 3.
    U2B2_CFG_DB_MANAGER::get_or_create_instance()->set_location(stored->get_id(), GEN_COORD(2, 2, 15, 3));
    // Starts from a layer that does not exist, so the check below proves that the call wrote its
    // result.
    unsigned layer = 99;
    DBCM_INSTANCE* const on_layer_3 = U2B2_STA_INTERFACE::get_instance(stored, layer);
    EXPECT_EQ(layer, 3u);
    DBCM_CHIP* const chip_3 = DBCM_DB_MANAGER::get_instance()->get_chip(3);
    EXPECT_EQ(on_layer_3, chip_3->get_instance(BCM_SYMBOL("lab_x2_y2")));
    // Two failed lookups would also compare equal, as null to null; this rules that out.
    EXPECT_NE(on_layer_3, nullptr);

    // No location was stored for this atom, so the answer comes from its placement. The layer
    // still holds 3 from the call before and must be set back to 0.
    EXPECT_EQ(U2B2_STA_INTERFACE::get_instance(placed, layer), tile("lab_x2_y1"));
    EXPECT_EQ(layer, 0u);
}

TEST_F(SharedServices, TheDeviceAnswersItsFamilyAndPart) {
    EXPECT_EQ(u2b2_get_family_enum(), DEV_FAMILY_KORBANEL);
    EXPECT_EQ(u2b2_get_part_enum(), DEV_PART_INVALID);
}

TEST_F(SharedServices, TheChipEntryAccessorsAnswerWhatTheEntryHolds) {
    EXPECT_EQ(u2b2_get_atom_netlist(&m_chip), m_chip.get_atom_netlist());
    auto* const routing = new CDB_RE_NETLIST(m_chip.get_atom_netlist());
    // The two networks are separate objects of one type, so accessors that were mixed up would
    // return the wrong pointer.
    auto* const block_network = new CDB_RE_NETWORK;
    auto* const clock_network = new CDB_RE_NETWORK;
    m_chip.set_re_netlist(routing);
    m_chip.set_blc_re_network(block_network);
    m_chip.set_fcd_re_network(clock_network);
    EXPECT_EQ(u2b2_get_re_netlist(&m_chip), routing);
    EXPECT_EQ(u2b2_get_blc_re_network(&m_chip), block_network);
    EXPECT_EQ(u2b2_get_fcd_re_network(&m_chip), clock_network);
}

using SharedServicesDeathTest = SharedServices;

// Each case must end in a fatal error with its own message. The suite's name ends in DeathTest,
// which makes googletest run it ahead of the ordinary suites.
TEST_F(SharedServicesDeathTest, RefusedAtoms) {
    struct CASE {
        char const* m_name;
        std::function<void(SharedServices&)> m_run;
        char const* m_message;
    };
    CASE const cases[] = {
        {"the top level of an unplaced atom",
         [](SharedServices& t) {
             // A node fresh from the netlist has no location, so its global id is still the
             // illegal one.
             u2b2_get_top_level_location(t.m_chip.get_atom_netlist()->create_node(CDB_KORBANEL_LCELL_COMB));
         },
         ": gid != DEV_ILLEGAL_GLOBAL_ID\n"},
        {"the instance of no atom",
         [](SharedServices&) {
             unsigned layer = 0;
             U2B2_STA_INTERFACE::get_instance(nullptr, layer);
         },
         ": node != NULL\n"},
        {"the instance of an atom that is nowhere",
         [](SharedServices& t) {
             // This placed atom takes id 0, so the unplaced one made next is the atom 1 that the
             // message names. The number depends on the case starting with an empty netlist.
             t.atom_at(1, 1, 0);
             unsigned layer = 0;
             U2B2_STA_INTERFACE::get_instance(
                 t.m_chip.get_atom_netlist()->create_node(CDB_KORBANEL_LCELL_COMB), layer);
         },
         ": No location can be found for atom 1\n"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_name);
        EXPECT_FATAL(c.m_run(*this), c.m_message);
    }
}

} // namespace
