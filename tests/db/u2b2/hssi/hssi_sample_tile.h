// A transceiver tile on a small die, invented for the tests: the tile "hssi_x4_y2" (type "hssi_tile") at
// (4, 2) with one nested channel "hssi_x4_y2_ch0" (type "pm_tx_rx"), which holds a cell (sub-location 2)
// with one atom. The atom's inputs: DATAA[0] and DATAA[1] (inverted) driven, DATAB[0] driven, CLK[0]
// driven, ENA[0] tied to VCC, DATAC[0] unconnected; its outputs COMBOUT[0] and REGOUT[0] drive a sink atom
// outside the tile.
//
// The tile's trees, walked from its inputs rx_in[0], rx_in[1], clk_in[0] and its bidirectional io[0]:
//   rx_in[0]       -> channel d[0] -> cell a[0]     (DATAA[0])
//   rx_in[1]       -> cell a[1]                      (DATAA[1]; the tile port has an inversion mux)
//   clk_in[0]      -> cell clk[0]                    (CLK[0])
//   io_bidir_in[0] -> cell b[0]                      (DATAB[0], the input side of io[0])
//   cell o[0]      -> rx_out[0]                      (COMBOUT[0] leaves the tile)
// ENA, DATAC and REGOUT have no routes inside the tile. The channel's own block sees the tile's rx_in[0] and
// rx_out[0] as its ports, and its timing walks start at rx_in[0].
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

#include <memory>
#include <string>
#include <vector>

class HSSI_SAMPLE_TILE {
public:
    HSSI_SAMPLE_TILE() {
        auto* const body = new DEV_DEVICE_BODY;
        auto* const device = new DEV_DEVICE(body);
        body->m_basic_info = sample_tile_basic_info();
        auto* const die = new ZORD_DIE_INFO(body->m_basic_info);
        body->m_die_info = die;
        build_die(die);
        DMGR_UTILITY::set_current_device(device); // the manager owns it
        build_block_model();
        build_atoms();
    }

    ~HSSI_SAMPLE_TILE() {
        m_chip_model.reset();
        U2B2_CFG_DB_MANAGER::destroy_instance();
        DMGR_UTILITY::set_current_device(nullptr);
    }

    HSSI_SAMPLE_TILE(HSSI_SAMPLE_TILE const&) = delete;
    HSSI_SAMPLE_TILE& operator=(HSSI_SAMPLE_TILE const&) = delete;

    DBCM_INTENT_INSTANCE const* tile() const { return m_tile; }
    DBCM_INTENT_INSTANCE const* channel() const { return m_channel; }
    CDB_CHIP_DB_ENTRY* chip() { return &m_chip; }
    DBCM_DEVICE const* model() const { return &m_model; }
    DBCM_CHIP* chip_model() const { return m_chip_model.get(); }
    /// Gives a configuration the atom and the netlist views, as the host's driver does.
    void attach(U2B2_CONFIG* config) const {
        config->add_atom(m_cell);
        config->set_netlist_bridge(m_bridge.get());
    }
    std::string port_text(VGL::UID32 id) const { return sample_tile_port_text(m_model, id); }

    unsigned m_cell = 0;

private:
    void build_die(ZORD_DIE_INFO* die) {
        ZORD_DIE_BUILDER builder(die, 6, 4);
        builder.add_block_type(
            DEV_ELEMENT_LAB,
            {{"rx_in", 'I', 0, 2}, {"clk_in", 'I', 0, 1}, {"io_bidir_in", 'I', 0, 1}, {"rx_out", 'O', 0, 1}});
        builder.add_block_type(DEV_ELEMENT_ALM, {{"d", 'R', 0, 2}});
        builder.add_block_type(DEV_ELEMENT_REGISTER, {{"a", 'I', DB_IPORT_DATAA, 2},
                                                      {"b", 'I', DB_IPORT_DATAB, 1},
                                                      {"clk", 'I', DB_IPORT_CLK, 1},
                                                      {"o", 'O', DB_OPORT_COMBOUT, 1}});
        unsigned const tile = builder.add_block(DEV_ELEMENT_LAB, 4, 2, 0, ZORD_ILLEGAL_GID, {}, 0);
        unsigned const channel = builder.add_block(DEV_ELEMENT_ALM, 4, 2, 1, tile, "ch0");
        unsigned const cell = builder.add_block(DEV_ELEMENT_REGISTER, 4, 2, 2, channel, "cell");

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
        child(child(network->add_root(port(tile, 'I', "rx_in", 0)), port(channel, 'R', "d", 0)),
              port(cell, 'I', "a", 0));
        child(network->add_root(port(tile, 'I', "rx_in", 1)), port(cell, 'I', "a", 1));
        child(network->add_root(port(tile, 'I', "clk_in", 0)), port(cell, 'I', "clk", 0));
        child(network->add_root(port(tile, 'I', "io_bidir_in", 0)), port(cell, 'I', "b", 0));
        child(network->add_root(port(cell, 'O', "o", 0)), port(tile, 'O', "rx_out", 0));
        m_chip.set_blc_re_network(network);
    }

    void build_block_model() {
        DBCM_DEVICE_BUILDER model(m_model);
        IHC_BLOCK const* const tile_block =
            model.add_block(BCM_SYMBOL("hssi_tile"), {{BCM_SYMBOL("rx_in[0]"), IHC_PORT_INPUT},
                                                      {BCM_SYMBOL("rx_in[1]"), IHC_PORT_INPUT, true},
                                                      {BCM_SYMBOL("clk_in[0]"), IHC_PORT_INPUT},
                                                      {BCM_SYMBOL("io[0]"), IHC_PORT_BIDIR},
                                                      {BCM_SYMBOL("io_bidir_in[0]"), IHC_PORT_INPUT},
                                                      {BCM_SYMBOL("rx_out[0]"), IHC_PORT_OUTPUT},
                                                      {BCM_SYMBOL("clk"), IHC_PORT_INPUT}});
        DBCM_INTENT const* const tile = model.add_intent(BCM_SYMBOL("hssi_tile"), tile_block);
        DBCM_INTENT const* const channel = model.add_intent(
            BCM_SYMBOL("pm_tx_rx"),
            model.add_block(BCM_SYMBOL("pm_tx_rx"), {{BCM_SYMBOL("rx_in[0]"), IHC_PORT_INPUT},
                                                     {BCM_SYMBOL("rx_out[0]"), IHC_PORT_OUTPUT}}));
        model.add_intent_child(tile, BCM_SYMBOL("hssi_x4_y2_ch0"), channel);
        m_tile = model.add_instance(nullptr, BCM_SYMBOL("hssi_x4_y2"), tile, {4, 2, 0});
        m_channel = model.add_instance(m_tile, BCM_SYMBOL("hssi_x4_y2_ch0"), channel, {4, 2, 1});
        m_chip_model = std::make_unique<DBCM_CHIP>(&m_model, 0);
    }

    void build_atoms() {
        auto* const netlist = new CDB_ATOM_NETLIST;
        m_chip.set_atom_netlist(netlist);
        CDB_ATOM_NODE* const cell = netlist->create_node(CDB_REGISTER_ATOM, "channel_cell");
        CDB_ATOM_NODE* const sink = netlist->create_node(CDB_LOGIC_ATOM, "sink");
        CDB_ATOM_NODE* const driver = netlist->create_node(CDB_LOGIC_ATOM, "driver");
        netlist->connect(driver, DB_OPORT_COMBOUT, 0, cell, DB_IPORT_DATAA, 0);
        netlist->connect(driver, DB_OPORT_COMBOUT, 0, cell, DB_IPORT_DATAA, 1);
        netlist->connect(driver, DB_OPORT_COMBOUT, 0, cell, DB_IPORT_DATAB, 0);
        netlist->connect(driver, DB_OPORT_COMBOUT, 0, cell, DB_IPORT_CLK, 0);
        netlist->create_input_term(cell, DB_IPORT_ENA, 0)->tie(CDB_TIE_VCC);
        netlist->create_input_term(cell, DB_IPORT_DATAC, 0);
        cell->get_input_term_by_type(DB_IPORT_DATAA, 1)->set_inverted(true);
        netlist->connect(cell, DB_OPORT_COMBOUT, 0, sink, DB_IPORT_DATAA, 0);
        netlist->connect(cell, DB_OPORT_REGOUT, 0, sink, DB_IPORT_DATAB, 0);
        m_cell = cell->get_id();

        m_view.reset(U2B2_NETLIST_FACTORY::create(nullptr, netlist, nullptr));
        m_bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(m_view.get(), nullptr);
        U2B2_CFG_DB_MANAGER::get_or_create_instance()->set_location(m_cell, GEN_COORD{4, 2, 2, 0});
    }

    DBCM_DEVICE m_model;
    DBCM_INTENT_INSTANCE const* m_tile = nullptr;
    DBCM_INTENT_INSTANCE const* m_channel = nullptr;
    std::unique_ptr<DBCM_CHIP> m_chip_model;
    CDB_CHIP_DB_ENTRY m_chip;
    std::unique_ptr<U2B2_NETLIST::NETLIST> m_view;
    std::unique_ptr<ATOM_ROUTE_NETLIST_BRIDGE_IMPL> m_bridge;
};
