// The sample's clock-distribution tile, described once for any place: the die's blocks, the block model and
// the routes of the one clock that the sample design sends through it.
//
// The tile "dcm_x<x>" (variant "cc_dcm_io_b_0" unless asked otherwise, a bottom tile) holds the sub-block
// "GCLK_CLUSTER_9" (sub-location 1), which holds a clock cell (sub-location 2): clock input inclk, enable
// ena, clear clr, output outclk. The intent's paths are gmux8 to gmux11.
//
// The routes, walked from the tile's input ports ioclkin[0..3], clken[0] and clken, then its bidirectional
// gclk[8..11]:
//   ioclkin[2] -> GCLK_CLUSTER_9 MUX_INPUT[3] -> cell inclk[0]    the multiplexer's input 3
//   clken[0]   -> cell ena[0]                                      a port outside the clock nets
//   outclk[0]  -> GCLK_CLUSTER_9 CLOCK_OUT[0] -> gclk_tribuf[9]    the cluster drives its gclk bus line
//   gclk[8]    -> gclk_tribuf[8]                                   gclk 8 passes through from above
// The clear has no route.
#pragma once

#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_device_builder.h"
#include "host/die/zord_die_builder.h"

/// The die's element types of the tile, its cluster and its cell.
inline constexpr DEV_ELEMENT_ENUM KORBANEL_CLOCK_TILE_ELEMENTS[] = {
    DEV_ELEMENT_CLOCK_TILE, DEV_ELEMENT_GCLK_CLUSTER, DEV_ELEMENT_CLOCK_CELL};
/// Where an atom of the clock cell is placed in the tile.
inline constexpr int KORBANEL_CLOCK_CELL_SUB_LOCATION = 2;
inline constexpr char KORBANEL_CLOCK_TILE_VARIANT[] = "cc_dcm_io_b_0";

/// The die block types of the tile; once per die.
void korbanel_add_clock_tile_types(ZORD_DIE_BUILDER& die);

/// The tile's die blocks at (x, y).
void korbanel_add_clock_tile_blocks(ZORD_DIE_BUILDER& die, int x, int y);

/// The tile's block and intent, once per model, and its instance at (x, y), which the model also finds at
/// the cluster's and the cell's sub-locations.
DBCM_INTENT_INSTANCE const*
korbanel_add_clock_tile_instance(DBCM_DEVICE_BUILDER& model, int x, int y,
                                 char const* variant = KORBANEL_CLOCK_TILE_VARIANT);

/// The tile's routes at (x, y) of the die, added to the network.
void korbanel_route_clock_tile(ZORD_DIE_INFO const& die, int x, int y, CDB_RE_NETWORK& network);
