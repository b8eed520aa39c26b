// The sample's transceiver tile, described once for any place: the die's blocks, the block model and the
// routes of the one channel cell that the sample design uses.
//
// The tile "hssi_x<x>_y<y>" (type "hssi_tile") holds one nested channel "hssi_x<x>_y<y>_ch0" (type
// "pm_tx_rx", sub-location 1), which holds a cell (sub-location 2). The cell's ports: a[0..1] (DATAA),
// b[0] (DATAB), clk[0] (CLK) and o[0] (COMBOUT). Only the tile's rx_in[1] has an inversion mux.
//
// The routes, walked from the tile's inputs rx_in[0], rx_in[1], clk_in[0] and its bidirectional io[0]:
//   rx_in[0]       -> channel d[0] -> cell a[0]
//   rx_in[1]       -> cell a[1]
//   clk_in[0]      -> cell clk[0]
//   io_bidir_in[0] -> cell b[0]         the input side of io[0]
//   cell o[0]      -> rx_out[0]
// The channel's own block sees the tile's rx_in[0] and rx_out[0] as its ports.
#pragma once

#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_device_builder.h"
#include "host/die/zord_die_builder.h"

/// The die's element types of the tile, its channel and its cell.
inline constexpr DEV_ELEMENT_ENUM KORBANEL_TRANSCEIVER_TILE_ELEMENTS[] = {
    DEV_ELEMENT_HSSI_TILE, DEV_ELEMENT_HSSI_CHANNEL, DEV_ELEMENT_HSSI_CELL};
/// Where an atom of the channel's cell is placed in the tile.
inline constexpr int KORBANEL_TRANSCEIVER_CELL_SUB_LOCATION = 2;

/// The tile's instance and its nested channel.
struct KORBANEL_TRANSCEIVER_INSTANCES {
    DBCM_INTENT_INSTANCE const* m_tile;
    DBCM_INTENT_INSTANCE const* m_channel;
};

/// The die block types of the tile; once per die.
void korbanel_add_transceiver_tile_types(ZORD_DIE_BUILDER& die);

/// The tile's die blocks at (x, y).
void korbanel_add_transceiver_tile_blocks(ZORD_DIE_BUILDER& die, int x, int y);

/// The tile's blocks and intents and its instances at (x, y); one tile per model, since the channel's
/// intent is named after its path. The model finds the channel at the cell's sub-location.
KORBANEL_TRANSCEIVER_INSTANCES korbanel_add_transceiver_tile_instances(DBCM_DEVICE_BUILDER& model, int x,
                                                                       int y);

/// The tile's routes at (x, y) of the die, added to the network.
void korbanel_route_transceiver_tile(ZORD_DIE_INFO const& die, int x, int y, CDB_RE_NETWORK& network);
