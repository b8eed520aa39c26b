// The sample device's transceiver tile (korbanel_transceiver_tile.h) on a small die of its own at (4, 2):
// the tile "hssi_x4_y2" with its channel "hssi_x4_y2_ch0".
//
// The channel's cell holds one atom. Its inputs: DATAA[0] and DATAA[1] (inverted) driven, DATAB[0]
// driven, CLK[0] driven, ENA[0] tied to VCC, DATAC[0] unconnected; its outputs COMBOUT[0] and REGOUT[0]
// drive a sink atom outside the tile. ENA, DATAC and REGOUT have no routes inside the tile.
#pragma once

#include "sample/devices/korbanel_transceiver_tile.h"
#include "tests/db/u2b2/sample_tile_support.h"

class HSSI_SAMPLE_TILE : public SAMPLE_WALKED_TILE {
public:
    HSSI_SAMPLE_TILE() : SAMPLE_WALKED_TILE(KORBANEL_TRANSCEIVER_TILE_ELEMENTS, 6, 4) {
        korbanel_add_transceiver_tile_types(die());
        korbanel_add_transceiver_tile_blocks(die(), X, Y);
        make_current([](ZORD_DIE_INFO const& die, CDB_RE_NETWORK& network) {
            korbanel_route_transceiver_tile(die, X, Y, network);
        });
        DBCM_DEVICE_BUILDER model(m_model);
        m_instances = korbanel_add_transceiver_tile_instances(model, X, Y);
        finish_model();

        auto* const netlist = new CDB_ATOM_NETLIST;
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
        take_atoms(netlist, cell->get_id(), GEN_COORD{X, Y, KORBANEL_TRANSCEIVER_CELL_SUB_LOCATION, 0});
    }

    DBCM_INTENT_INSTANCE const* tile() const { return m_instances.m_tile; }
    DBCM_INTENT_INSTANCE const* channel() const { return m_instances.m_channel; }

private:
    static constexpr int X = 4;
    static constexpr int Y = 2;
    KORBANEL_TRANSCEIVER_INSTANCES m_instances{};
};
