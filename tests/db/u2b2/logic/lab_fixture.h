// A chip of the sample device for the tests of the LAB creator: the device and its block model, an atom
// netlist whose atoms the tests place in LABs cell by cell, the views over it, the directive store, a
// configuration store and the port maps.
//
// Atoms are made with what the creator's solvers read: a register carries its pulse-width parameter; every
// atom gets its location in the configuration database as it is placed.
#pragma once

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/a2c_interface_impl.h"
#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/logic/u2b2_kd_lab_config_creator_module.h"
#include "db/u2b2/netlist/u2b2_atom_netlist_abstraction.h"
#include "db/u2b2/netlist/u2b2_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cdb_ibr_graph.h"
#include "host/design/cga_interface.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device.h"
#include "host/design/dmgr_utility.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/db/u2b2/lazy_atom_bridge.h"
#include "tests/db/u2b2/port_map_readback.h"

#include <memory>
#include <string>
#include <vector>

inline constexpr CGA_ENUM_DATA_ENUM LAB_TEST_PULSE_WIDTH = CGA_ENUM_DATA_FF_PULSE_WIDTH;

class LAB_TEST_CHIP {
public:
    LAB_TEST_CHIP() : m_atoms(new CDB_ATOM_NETLIST), m_parameters(m_atoms) {
        korbanel_install_sample_sources({});
        DMGR_UTILITY::create_device(DEV_PART_ENUM(1));
        m_model.reset(DBCM_DEVICE::read_from_pdb(DEV_PART_ENUM(1)));
        m_bcm_chip = std::make_unique<DBCM_CHIP>(m_model.get(), 0);
        m_chip.set_atom_netlist(m_atoms);
        cga_set_current_interface(&m_parameters);
        A2C_INTERFACE::get_or_create_instance();
        U2B2_CFG_DB_MANAGER::get_or_create_instance();
    }

    ~LAB_TEST_CHIP() {
        m_store.reset();
        U2B2_CFG_DB_MANAGER::destroy_instance();
        A2C_INTERFACE::destroy_instance();
        cga_set_current_interface(nullptr);
        DMGR_UTILITY::set_current_device(nullptr);
    }

    LAB_TEST_CHIP(LAB_TEST_CHIP const&) = delete;
    LAB_TEST_CHIP& operator=(LAB_TEST_CHIP const&) = delete;

    /// An atom at sub-location `sub` of the LAB at (x, y); a register gets its pulse width.
    CDB_ATOM_NODE* place(CDB_ATOM_TYPE type, int x, int y, int sub, int pulse_width = 0) {
        CDB_ATOM_NODE* const atom = m_atoms->create_node(type, "a" + std::to_string(m_atoms->size()));
        U2B2_CFG_DB_MANAGER::get_instance()->set_location(atom->get_id(), GEN_COORD(x, y, sub, 0));
        if (type == CDB_KORBANEL_FF)
            m_parameters.set_enum(atom->get_id(), LAB_TEST_PULSE_WIDTH, pulse_width);
        return atom;
    }
    /// An atom outside every LAB that only drives.
    CDB_ATOM_NODE* driver() {
        return m_atoms->create_node(CDB_KORBANEL_IO_PAD, "pad" + std::to_string(m_atoms->size()));
    }

    void connect(CDB_ATOM_NODE* source, DB_OUTPUT_PORT_TYPE output, CDB_ATOM_NODE* sink,
                 DB_INPUT_PORT_TYPE input) {
        m_atoms->connect(source, output, 0, sink, input, 0);
    }
    void tie(CDB_ATOM_NODE* sink, DB_INPUT_PORT_TYPE input, CDB_TIE_ENUM tie) {
        m_atoms->create_input_term(sink, input, 0)->tie(tie);
    }

    /// The configuration that the creator makes for the LAB at (x, y), holding `atoms`, with both views.
    U2B2_CONFIG* configure(U2B2_CONFIG_CREATOR_MODULE& creator, int x, int y,
                           std::vector<CDB_ATOM_NODE*> const& atoms) {
        DBCM_INTENT_INSTANCE const* const intent = m_model->get_instance(x, y, 0);
        creator.create_configs(intent, m_store.get());
        U2B2_CONFIG* const config = m_store->get_config(intent->get_path()->get_name());
        for (CDB_ATOM_NODE* atom : atoms)
            config->add_atom(atom->get_id());
        config->set_netlist_bridge(bridge());
        config->set_netlist_abstraction(abstraction());
        return config;
    }

    void populate(U2B2_CONFIG_CREATOR_MODULE& creator, U2B2_CONFIG* config) {
        creator.populate_config(config, &m_chip, m_model.get());
    }

    /// The light view of the atoms as they are now; made on first use.
    U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION* abstraction() {
        if (!m_abstraction)
            m_abstraction = std::make_unique<U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION>(m_atoms);
        return m_abstraction.get();
    }

    /// The bridge over a view of the atoms; made on first use.
    U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE* bridge() { return m_bridge.get(); }

    /// The names of the ports that a port bit is mapped to, each as "instance/port" below the LAB.
    std::vector<std::string> mapped(unsigned atom, VSYM type, U2B2_PORT_MAP_TYPE_ENUM kind) const {
        return mapped_ports(m_maps, *m_model, U2B2_LOGICAL_PORT(atom, type, 0), kind);
    }
    std::string port_text(VGL::UID32 id) const { return block_port_text(*m_model, id); }

    CDB_ATOM_NETLIST* m_atoms;
    CDB_CHIP_DB_ENTRY m_chip;
    CGA_INTERFACE m_parameters;
    std::unique_ptr<DBCM_DEVICE> m_model;
    std::unique_ptr<DBCM_CHIP> m_bcm_chip;
    std::unique_ptr<U2B2_CFG_DB> m_store = std::make_unique<U2B2_CFG_DB>();
    U2B2_PORT_MAP_DB m_maps;

private:
    std::unique_ptr<U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION> m_abstraction;
    LAZY_ATOM_BRIDGE m_bridge{m_atoms};
};
