// A sample device with two UIB blocks, in the last row at x = 4 and x = 3 (y = 3), made the current device
// so that the in-block routing manager finds them; an atom netlist of write and read slices and the atoms
// that drive them; a configuration store, the port maps and the chip's block model.
//
// Slices are located through the configuration database manager, as the location step does, so a test
// may put one at any x, y and sub-location.
#pragma once

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "ddb/dev/model/dev_device.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cdb_ibr_manager.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dmgr_utility.h"
#include "sample/devices/korbanel_sample_device.h"
#include "sample/devices/korbanel_uib_block.h"
#include "tests/db/u2b2/lazy_atom_bridge.h"
#include "tests/db/u2b2/port_map_readback.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class UIB_TEST_CHIP : public PORT_MAP_READBACK<UIB_TEST_CHIP> {
public:
    static constexpr int UIB_Y = 3;
    /// The instances of the two blocks.
    static constexpr char const* WEST = "uib_x3_y3";
    static constexpr char const* EAST = "uib_x4_y3";

    UIB_TEST_CHIP() : m_atoms(new CDB_ATOM_NETLIST) {
        KORBANEL_SAMPLE_DEVICE sample = korbanel_build_sample_device({.m_uib_blocks = 2});
        DMGR_UTILITY::set_current_device(sample.m_device.release());
        m_model = std::move(sample.m_block_model);
        m_bcm_chip = std::make_unique<DBCM_CHIP>(m_model.get(), 0);
        m_chip.set_atom_netlist(m_atoms);
        m_chip.set_part_enum(DEV_PART_INVALID);
        U2B2_CFG_DB_MANAGER::get_or_create_instance();
    }

    ~UIB_TEST_CHIP() {
        m_store.reset();
        U2B2_CFG_DB_MANAGER::destroy_instance();
        DMGR_UTILITY::set_current_device(nullptr);
    }

    UIB_TEST_CHIP(UIB_TEST_CHIP const&) = delete;
    UIB_TEST_CHIP& operator=(UIB_TEST_CHIP const&) = delete;

    /// An atom of that type, located at (x, y, sub-location) on layer 0.
    CDB_ATOM_NODE* add_atom(CDB_ATOM_TYPE type, int x, int y, int sub_location) {
        CDB_ATOM_NODE* const atom = m_atoms->create_node(type, "atom" + std::to_string(m_atoms->size()));
        U2B2_CFG_DB_MANAGER::get_instance()->set_location(atom->get_id(), GEN_COORD(x, y, sub_location, 0));
        return atom;
    }
    /// A slice of the eastern block.
    CDB_ATOM_NODE* add_slice(CDB_ATOM_TYPE type, int slice) { return add_atom(type, 4, UIB_Y, slice); }

    /// A LUT cell that only drives.
    CDB_ATOM_NODE* add_driver() { return m_atoms->create_node(CDB_KORBANEL_LCELL_COMB, "driver"); }

    /// Connects the driver's COMBOUT to the input, which is made if absent; a global input comes from a
    /// global network.
    CDB_ATOM_ITERM* drive(CDB_ATOM_NODE* driver, CDB_ATOM_NODE* sink, DB_INPUT_PORT_TYPE type,
                          unsigned bit = 0, bool global = false) {
        m_atoms->connect(driver, DB_OPORT_COMBOUT, 0, sink, type, bit);
        CDB_ATOM_ITERM* const term = sink->get_input_term_by_type(type, bit);
        if (global) {
            term->set_global_routing(1);
            term->set_global_routing_code(1);
        }
        return term;
    }
    /// Connects the slice's DATAOUT bit to a new sink.
    void feed(CDB_ATOM_NODE* slice, unsigned bit) {
        m_atoms->connect(slice, DB_OPORT_DATAOUT, bit, add_driver(), DB_IPORT_DATAA, 0);
    }

    /// The configuration that the creator makes for the instance, with the atoms and the bridge.
    U2B2_CONFIG* configure(U2B2_CONFIG_CREATOR_MODULE& creator, char const* instance,
                           std::vector<CDB_ATOM_NODE*> const& atoms) {
        DBCM_INTENT_INSTANCE const* const intent = m_model->get_intent_instance_by_name(BCM_SYMBOL(instance));
        creator.create_configs(intent, m_store.get());
        U2B2_CONFIG* const config = m_store->get_config(intent->get_path()->get_name());
        for (CDB_ATOM_NODE* atom : atoms)
            config->add_atom(atom->get_id());
        config->set_netlist_bridge(bridge());
        return config;
    }
    /// A configuration of no instance, with the atoms and the bridge, for the binder and the helper.
    U2B2_CONFIG* loose_config(std::vector<CDB_ATOM_NODE*> const& atoms) {
        m_loose.push_back(std::make_unique<U2B2_CONFIG>(BCM_SYMBOL("uib"), BCM_SYMBOL("ui_uib")));
        U2B2_CONFIG* const config = m_loose.back().get();
        for (CDB_ATOM_NODE* atom : atoms)
            config->add_atom(atom->get_id());
        config->set_netlist_bridge(bridge());
        return config;
    }

    /// The block at x, the eastern one by default, as the chip's in-block routing manager hands it out.
    CDB_IBR_BLOCK* block(int x = 4) {
        if (!m_chip.get_ibr_manager())
            m_chip.set_ibr_manager(new CDB_IBR_MANAGER(m_model.get()));
        return m_chip.get_ibr_manager()->get_block_at(GEN_COORD(x, UIB_Y, 0, 0),
                                                      CDB_IBR_SYMBOL(KORBANEL_UIB_TYPE), DEV_FAMILY_KORBANEL);
    }

    /// The bridge over a view of the atoms as they are now; made on first use.
    U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE* bridge() { return m_bridge.get(); }

    std::unique_ptr<DBCM_DEVICE> m_model;
    std::unique_ptr<DBCM_CHIP> m_bcm_chip;
    CDB_ATOM_NETLIST* m_atoms;
    CDB_CHIP_DB_ENTRY m_chip;
    std::unique_ptr<U2B2_CFG_DB> m_store = std::make_unique<U2B2_CFG_DB>();
    U2B2_PORT_MAP_DB m_maps;

private:
    std::vector<std::unique_ptr<U2B2_CONFIG>> m_loose;
    LAZY_ATOM_BRIDGE m_bridge{m_atoms};
};
