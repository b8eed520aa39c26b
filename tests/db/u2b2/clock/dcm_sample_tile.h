// The sample device's clock-distribution tile (korbanel_clock_tile.h) on a small die of its own, at x 1 and
// a y of the test's choosing (111 lies below the data register, 112 above it), so the tile is "dcm_x1".
//
// Its clock cell holds one atom: clock input CLK, enable ENA, clear CLR (all three unconnected) and output
// REGOUT, which drives a sink atom outside the tile.
#pragma once

#include "sample/devices/korbanel_clock_tile.h"
#include "tests/db/u2b2/sample_tile_support.h"

class DCM_SAMPLE_TILE : public SAMPLE_WALKED_TILE {
public:
    explicit DCM_SAMPLE_TILE(int y, char const* variant = KORBANEL_CLOCK_TILE_VARIANT)
        : SAMPLE_WALKED_TILE(KORBANEL_CLOCK_TILE_ELEMENTS, 3, 113) {
        korbanel_add_clock_tile_types(die());
        korbanel_add_clock_tile_blocks(die(), X, y);
        make_current([y](ZORD_DIE_INFO const& die, CDB_RE_NETWORK& network) {
            korbanel_route_clock_tile(die, X, y, network);
        });
        DBCM_DEVICE_BUILDER model(m_model);
        m_instance = korbanel_add_clock_tile_instance(model, X, y, variant);
        finish_model();

        auto* const netlist = new CDB_ATOM_NETLIST;
        CDB_ATOM_NODE* const cell = netlist->create_node(CDB_REGISTER_ATOM, "clock_cell");
        CDB_ATOM_NODE* const sink = netlist->create_node(CDB_REGISTER_ATOM, "sink");
        netlist->create_input_term(cell, DB_IPORT_CLK, 0);
        netlist->create_input_term(cell, DB_IPORT_ENA, 0);
        netlist->create_input_term(cell, DB_IPORT_CLR, 0);
        netlist->connect(cell, DB_OPORT_REGOUT, 0, sink, DB_IPORT_CLK, 0);
        take_atoms(netlist, cell->get_id(), GEN_COORD{X, y, KORBANEL_CLOCK_CELL_SUB_LOCATION, 0});
    }

    DBCM_INTENT_INSTANCE const* instance() const { return m_instance; }

private:
    static constexpr int X = 1;
    DBCM_INTENT_INSTANCE const* m_instance = nullptr;
};
