// A bottom clock-distribution tile on a small die, invented for the tests, at x 1 and a y of the test's
// choosing (111 lies below the data register, 112 above it).
//
// The tile "dcm_x1" (variant "cc_dcm_io_b_0") holds the sub-block "GCLK_CLUSTER_9", which holds a clock
// cell (sub-location 2) with one atom: clock input CLK, enable ENA, clear CLR (unconnected) and output
// REGOUT, which drives a sink atom outside the tile. The intent's paths are gmux8 to gmux11.
//
// The tile's trees, walked from its input ports ioclkin[0..3], clken[0] and clken, then its bidirectional
// gclk[8..11]:
//   ioclkin[2] -> GCLK_CLUSTER_9 MUX_INPUT[3] -> cell inclk[0]    the multiplexer's input 3
//   clken[0]   -> cell ena[0]                                      a port outside the clock nets
//   outclk[0]  -> GCLK_CLUSTER_9 CLOCK_OUT[0] -> gclk_tribuf[9]    the cluster drives its gclk bus line
//   gclk[8]    -> gclk_tribuf[8]                                   gclk 8 passes through from above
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
#include "host/design/dbcm_device_builder.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "tests/db/u2b2/sample_tile_support.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class DCM_SAMPLE_TILE {
public:
    explicit DCM_SAMPLE_TILE(int y, char const* variant = "cc_dcm_io_b_0") : m_y(y) {
        auto* const body = new DEV_DEVICE_BODY;
        auto* const device = new DEV_DEVICE(body);
        body->m_basic_info = sample_tile_basic_info();
        auto* const die = new ZORD_DIE_INFO(body->m_basic_info);
        body->m_die_info = die;
        build_die(die);
        DMGR_UTILITY::set_current_device(device); // the manager owns it
        build_block_model(variant);
        build_atoms();
    }

    ~DCM_SAMPLE_TILE() {
        m_chip_model.reset();
        U2B2_CFG_DB_MANAGER::destroy_instance();
        DMGR_UTILITY::set_current_device(nullptr);
    }

    DCM_SAMPLE_TILE(DCM_SAMPLE_TILE const&) = delete;
    DCM_SAMPLE_TILE& operator=(DCM_SAMPLE_TILE const&) = delete;

    DBCM_INTENT_INSTANCE const* instance() const { return m_instance; }
    CDB_CHIP_DB_ENTRY* chip() { return &m_chip; }
    DBCM_DEVICE const* model() const { return &m_model; }
    DBCM_CHIP const* chip_model() const { return m_chip_model.get(); }
    /// Gives a configuration made for the tile its atom and the netlist views, as the host's driver does.
    void attach(U2B2_CONFIG* config) {
        config->add_atom(m_cell);
        config->set_netlist_bridge(m_bridge.get());
    }
    /// The path and name of a recorded port id.
    std::string port_text(VGL::UID32 id) const { return sample_tile_port_text(m_model, id); }

    unsigned m_cell = 0;

private:
    void build_die(ZORD_DIE_INFO* die) {
        ZORD_DIE_BUILDER builder(die, 3, 113);
        // The tile, the gclk cluster and the clock cell stand in element types of their own kind.
        builder.add_block_type(DEV_ELEMENT_LAB, {{"ioclkin", 'I', 0, 4},
                                                 {"clken", 'I', 0, 1},
                                                 {"gclk", 'R', 0, 12},
                                                 {"gclk_tribuf", 'O', 0, 12}});
        builder.add_block_type(DEV_ELEMENT_ALM, {{"MUX_INPUT", 'R', 0, 12}, {"CLOCK_OUT", 'R', 0, 1}});
        builder.add_block_type(DEV_ELEMENT_REGISTER, {{"inclk", 'I', DB_IPORT_CLK, 1},
                                                      {"ena", 'I', DB_IPORT_ENA, 1},
                                                      {"clr", 'I', DB_IPORT_CLR, 1},
                                                      {"outclk", 'O', DB_OPORT_REGOUT, 1}});
        unsigned const tile = builder.add_block(DEV_ELEMENT_LAB, 1, m_y, 0, ZORD_ILLEGAL_GID, {}, 0);
        unsigned const cluster = builder.add_block(DEV_ELEMENT_ALM, 1, m_y, 1, tile, "GCLK_CLUSTER_9");
        unsigned const cell = builder.add_block(DEV_ELEMENT_REGISTER, 1, m_y, 2, cluster, "cell");

        ZORD_ROUTE_INFO const& route = *die->get_route_info();
        auto const port = [&](unsigned block, char direction, char const* name, int bit) {
            unsigned const gid =
                builder.add_block_port_element(DEV_ELEMENT_LOCAL, block, direction, name, bit);
            return static_cast<VGL::UID32>(route.get_node_value(gid));
        };
        auto* const network = new CDB_RE_NETWORK;
        auto const child = [&](VGL::UID32 parent, VGL::UID32 value) {
            return network->add_child(parent, value);
        };
        child(child(network->add_root(port(tile, 'I', "ioclkin", 2)), port(cluster, 'R', "MUX_INPUT", 3)),
              port(cell, 'I', "inclk", 0));
        child(network->add_root(port(tile, 'I', "clken", 0)), port(cell, 'I', "ena", 0));
        port(cell, 'I', "clr", 0);
        child(child(network->add_root(port(cell, 'O', "outclk", 0)), port(cluster, 'R', "CLOCK_OUT", 0)),
              port(tile, 'O', "gclk_tribuf", 9));
        child(network->add_root(port(tile, 'R', "gclk", 8)), port(tile, 'O', "gclk_tribuf", 8));
        m_chip.set_blc_re_network(network);
    }

    void build_block_model(char const* variant) {
        std::vector<IHC_PORT> ports;
        for (int bit = 0; bit < 4; ++bit)
            ports.push_back({BCM_SYMBOL(fmt::format("ioclkin[{}]", bit).c_str()), IHC_PORT_INPUT});
        // The die names every port bit with its index; the model also declares the enable's scalar name,
        // which has no routing tree of its own.
        ports.push_back({BCM_SYMBOL("clken[0]"), IHC_PORT_INPUT});
        ports.push_back({BCM_SYMBOL("clken"), IHC_PORT_INPUT});
        ports.push_back({BCM_SYMBOL("rclkdrv[2]"), IHC_PORT_OUTPUT});
        for (int bit = 8; bit < 12; ++bit) {
            ports.push_back({BCM_SYMBOL(fmt::format("gclk[{}]", bit).c_str()), IHC_PORT_BIDIR});
            ports.push_back({BCM_SYMBOL(fmt::format("gclk_tribuf[{}]", bit).c_str()), IHC_PORT_OUTPUT});
        }
        DBCM_DEVICE_BUILDER model(m_model);
        DBCM_INTENT const* const intent =
            model.add_intent(BCM_SYMBOL(variant), model.add_block(BCM_SYMBOL("dcm_tile"), ports));
        m_instance = model.add_instance(nullptr, BCM_SYMBOL("dcm_x1"), intent, {1, m_y, 0});
        DBCM_INTENT const* const gmux =
            model.add_intent(BCM_SYMBOL("cc_gmux"), model.add_block(BCM_SYMBOL("gmux"), {}));
        for (int index = 8; index < 12; ++index)
            model.add_instance(m_instance, BCM_SYMBOL(fmt::format("gmux{}", index).c_str()), gmux,
                               {1, m_y, 10 + index});
        m_chip_model = std::make_unique<DBCM_CHIP>(&m_model, 0);
    }

    void build_atoms() {
        auto* const netlist = new CDB_ATOM_NETLIST;
        m_chip.set_atom_netlist(netlist);
        CDB_ATOM_NODE* const cell = netlist->create_node(CDB_REGISTER_ATOM, "clock_cell");
        CDB_ATOM_NODE* const sink = netlist->create_node(CDB_REGISTER_ATOM, "sink");
        netlist->create_input_term(cell, DB_IPORT_CLK, 0);
        netlist->create_input_term(cell, DB_IPORT_ENA, 0);
        netlist->create_input_term(cell, DB_IPORT_CLR, 0);
        netlist->connect(cell, DB_OPORT_REGOUT, 0, sink, DB_IPORT_CLK, 0);
        m_cell = cell->get_id();

        m_view.reset(U2B2_NETLIST_FACTORY::create(nullptr, netlist, nullptr));
        m_bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(m_view.get(), nullptr);
        U2B2_CFG_DB_MANAGER::get_or_create_instance()->set_location(m_cell, GEN_COORD{1, m_y, 2, 0});
    }

    int m_y;
    DBCM_DEVICE m_model;
    DBCM_INTENT_INSTANCE const* m_instance = nullptr;
    std::unique_ptr<DBCM_CHIP> m_chip_model;
    CDB_CHIP_DB_ENTRY m_chip;
    std::unique_ptr<U2B2_NETLIST::NETLIST> m_view;
    std::unique_ptr<ATOM_ROUTE_NETLIST_BRIDGE_IMPL> m_bridge;
};
