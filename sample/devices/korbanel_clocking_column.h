// The sample device's clocking column, on request one column right of the others (x = nx): a top-level
// I/O PLL at y 0, a clock-distribution tile at y 1 and a transceiver tile at y 2. Each block is described
// in a file of its own; this one only places them, and lays the sample design's routes through them.
#pragma once

#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_device_builder.h"
#include "host/die/zord_die_builder.h"

inline constexpr int KORBANEL_PLL_Y = 0;
inline constexpr int KORBANEL_CLOCK_TILE_Y = 1;
inline constexpr int KORBANEL_TRANSCEIVER_TILE_Y = 2;

/// The column's die block types, blocks and block-model instances at x; the die needs at least three rows.
void korbanel_add_clocking_column(ZORD_DIE_BUILDER& die, DBCM_DEVICE_BUILDER& model, int x);

/// The routes through the column's tiles at x of the die, added to the network.
void korbanel_route_clocking_column(ZORD_DIE_INFO const& die, int x, CDB_RE_NETWORK& network);
