/*
 * Builds the column from y 0 upwards in three similar steps: each adds its die block types before
 * placing blocks of them, then adds the model's instances at the same x and y, so that die and
 * model agree on positions. Routing covers the clock and transceiver tiles only; the PLL gets no
 * routes here.
 */
#include "sample/devices/korbanel_clocking_column.h"

#include "sample/devices/korbanel_clock_tile.h"
#include "sample/devices/korbanel_pll_block.h"
#include "sample/devices/korbanel_transceiver_tile.h"

void korbanel_add_clocking_column(ZORD_DIE_BUILDER& die, DBCM_DEVICE_BUILDER& model, int x) {
    korbanel_add_pll_type(die);
    korbanel_add_pll_block(die, x, KORBANEL_PLL_Y);
    korbanel_add_pll_instance(model, korbanel_add_iopll_intent(model), x, KORBANEL_PLL_Y);

    korbanel_add_clock_tile_types(die);
    korbanel_add_clock_tile_blocks(die, x, KORBANEL_CLOCK_TILE_Y);
    korbanel_add_clock_tile_instance(model, x, KORBANEL_CLOCK_TILE_Y);

    korbanel_add_transceiver_tile_types(die);
    korbanel_add_transceiver_tile_blocks(die, x, KORBANEL_TRANSCEIVER_TILE_Y);
    korbanel_add_transceiver_tile_instances(model, x, KORBANEL_TRANSCEIVER_TILE_Y);
}

void korbanel_route_clocking_column(ZORD_DIE_INFO const& die, int x, CDB_RE_NETWORK& network) {
    korbanel_route_clock_tile(die, x, KORBANEL_CLOCK_TILE_Y, network);
    korbanel_route_transceiver_tile(die, x, KORBANEL_TRANSCEIVER_TILE_Y, network);
}
