// The skeleton of the walked sample tiles of the creators' tests: a small device of its own whose basic info
// describes the tile's element types, the block model, the chip with the tile's routes and atoms, and the
// netlist views that the host's driver gives a configuration. The tiles themselves are the sample device's
// descriptions; a test tile only chooses their place and adds its atoms.
#pragma once

#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "sample/devices/korbanel_tile_routes.h"

#include <fmt/format.h>

#include <memory>
#include <span>
#include <string>

class SAMPLE_WALKED_TILE {
public:
    ~SAMPLE_WALKED_TILE() {
        m_chip_model.reset();
        U2B2_CFG_DB_MANAGER::destroy_instance();
        DMGR_UTILITY::set_current_device(nullptr);
    }

    SAMPLE_WALKED_TILE(SAMPLE_WALKED_TILE const&) = delete;
    SAMPLE_WALKED_TILE& operator=(SAMPLE_WALKED_TILE const&) = delete;

    CDB_CHIP_DB_ENTRY* chip() { return &m_chip; }
    DBCM_DEVICE const* model() const { return &m_model; }
    DBCM_CHIP* chip_model() const { return m_chip_model.get(); }
    /// Gives a configuration made for the tile its atom and the netlist views, as the host's driver does.
    void attach(U2B2_CONFIG* config) const {
        config->add_atom(m_cell);
        config->set_netlist_bridge(m_bridge.get());
    }
    /// The path and name of a recorded port id, as "path:name".
    std::string port_text(VGL::UID32 id) const {
        return fmt::format("{}:{}", m_model.get_port_path(id)->get_path(), m_model.get_port_name(id).cname());
    }

    /// The tile's own atom.
    unsigned m_cell = 0;

protected:
    /// A device of its own, not yet current, with an empty die of nx by ny whose basic info describes the
    /// local line, the routing types at the sample tiles' ports and the tile's elements.
    SAMPLE_WALKED_TILE(std::span<DEV_ELEMENT_ENUM const> elements, int nx, int ny) {
        auto* const body = new DEV_DEVICE_BODY;
        m_device = new DEV_DEVICE(body);
        auto* const info = new DEV_BASIC_INFO_BODY;
        for (DEV_ELEMENT_ENUM const element :
             {DEV_ELEMENT_LOCAL, KORBANEL_CLOCK_TILE_PORT, KORBANEL_TRANSCEIVER_TILE_PORT})
            add_element(*info, element);
        for (DEV_ELEMENT_ENUM const element : elements)
            add_element(*info, element);
        body->m_basic_info = new DEV_BASIC_INFO(info);
        m_die = new ZORD_DIE_INFO(m_device);
        body->m_die_info = m_die;
        m_die_builder = std::make_unique<ZORD_DIE_BUILDER>(m_die, nx, ny);
    }

    /// Once the die is built: the device becomes current (the manager owns it) and the routes are laid.
    template <class ROUTES>
    void make_current(ROUTES const& lay_routes) {
        DMGR_UTILITY::set_current_device(m_device);
        auto* const network = new CDB_RE_NETWORK;
        lay_routes(*m_die, *network);
        m_chip.set_blc_re_network(network);
    }

    /// Once the block model is built.
    void finish_model() { m_chip_model = std::make_unique<DBCM_CHIP>(&m_model, 0); }

    /// The chip takes the atoms; `cell` is placed at `at`.
    void take_atoms(CDB_ATOM_NETLIST* netlist, unsigned cell, GEN_COORD at) {
        m_chip.set_atom_netlist(netlist);
        m_cell = cell;
        m_view.reset(U2B2_NETLIST_FACTORY::create(nullptr, netlist, nullptr));
        m_bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(m_view.get(), nullptr);
        U2B2_CFG_DB_MANAGER::get_or_create_instance()->set_location(cell, at);
    }

    ZORD_DIE_BUILDER& die() { return *m_die_builder; }

    DBCM_DEVICE m_model;

private:
    static void add_element(DEV_BASIC_INFO_BODY& info, DEV_ELEMENT_ENUM element) {
        auto* const element_body = new DEV_ELEMENT_DESC_BODY;
        element_body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, element);
        info.add_element(new DEV_ELEMENT_DESC(element_body));
    }

    DEV_DEVICE* m_device = nullptr;
    ZORD_DIE_INFO* m_die = nullptr;
    std::unique_ptr<ZORD_DIE_BUILDER> m_die_builder;
    std::unique_ptr<DBCM_CHIP> m_chip_model;
    CDB_CHIP_DB_ENTRY m_chip;
    std::unique_ptr<U2B2_NETLIST::NETLIST> m_view;
    std::unique_ptr<ATOM_ROUTE_NETLIST_BRIDGE_IMPL> m_bridge;
};
