/*
 * Describes one transceiver tile twice: as nested die blocks for placement and routing, and as
 * block-model instances for configuration. Both descriptions use the same three sub-locations,
 * which is what ties a place on the die to its instance in the model. The die side is driven by
 * two constant tables handed to the shared tile helpers, while the model side is built by hand
 * because its ports and nesting differ from the die's.
 */
#include "sample/devices/korbanel_transceiver_tile.h"

#include "sample/devices/korbanel_tile_routes.h"

#include <fmt/format.h>

#include <vector>

namespace {

constexpr int TILE = 0;
constexpr int CHANNEL = 1;
constexpr int CELL = KORBANEL_TRANSCEIVER_CELL_SUB_LOCATION;

std::vector<KORBANEL_TILE_BLOCK> const& transceiver_tile_blocks() {
    // Built on first use and kept for the life of the process, so the spans made from the returned
    // reference stay valid. The entries must run from the outermost block to the innermost, since
    // the helper nests each in the one before.
    static std::vector<KORBANEL_TILE_BLOCK> const blocks = {
        {DEV_ELEMENT_HSSI_TILE,
         TILE,
         nullptr,
         {{"rx_in", 'I', 0, 2}, {"clk_in", 'I', 0, 1}, {"io_bidir_in", 'I', 0, 1}, {"rx_out", 'O', 0, 1}}},
        {DEV_ELEMENT_HSSI_CHANNEL, CHANNEL, "ch0", {{"d", 'R', 0, 2}}},
        {DEV_ELEMENT_HSSI_CELL,
         CELL,
         "cell",
         {{"a", 'I', DB_IPORT_DATAA, 2},
          {"b", 'I', DB_IPORT_DATAB, 1},
          {"clk", 'I', DB_IPORT_CLK, 1},
          {"o", 'O', DB_OPORT_COMBOUT, 1}}},
    };
    return blocks;
}

// clang-format off
constexpr KORBANEL_TILE_ROUTE s_routes[] = {
    {{{TILE, 'I', "rx_in", 0},       {CHANNEL, 'R', "d", 0}, {CELL, 'I', "a", 0}}},
    {{{TILE, 'I', "rx_in", 1},       {CELL, 'I', "a", 1}}},
    {{{TILE, 'I', "clk_in", 0},      {CELL, 'I', "clk", 0}}},
    {{{TILE, 'I', "io_bidir_in", 0}, {CELL, 'I', "b", 0}}},
    {{{CELL, 'O', "o", 0},           {TILE, 'O', "rx_out", 0}}},
};
// clang-format on

} // namespace

void korbanel_add_transceiver_tile_types(ZORD_DIE_BUILDER& die) {
    korbanel_add_tile_types(die, transceiver_tile_blocks());
}

void korbanel_add_transceiver_tile_blocks(ZORD_DIE_BUILDER& die, int x, int y) {
    korbanel_add_tile_blocks(die, x, y, transceiver_tile_blocks(), KORBANEL_TRANSCEIVER_TILE_PORT);
}

KORBANEL_TRANSCEIVER_INSTANCES korbanel_add_transceiver_tile_instances(DBCM_DEVICE_BUILDER& model, int x,
                                                                       int y) {
    std::string const name = fmt::format("hssi_x{}_y{}", x, y);
    std::string const channel_name = name + "_ch0";
    // The model's ports are not a copy of the die's: io[0] and clk appear only here, and the die's
    // tile block has io_bidir_in for the bidirectional pin.
    std::vector<IHC_PORT> tile_ports{{BCM_SYMBOL("rx_in[0]"), IHC_PORT_INPUT},
                                     {BCM_SYMBOL("rx_in[1]"), IHC_PORT_INPUT, true},
                                     {BCM_SYMBOL("clk_in[0]"), IHC_PORT_INPUT},
                                     {BCM_SYMBOL("io[0]"), IHC_PORT_BIDIR},
                                     // the input side of io[0]: only io[0]'s walk reaches it
                                     {BCM_SYMBOL("io_bidir_in[0]"), IHC_PORT_BIDIR},
                                     {BCM_SYMBOL("rx_out[0]"), IHC_PORT_OUTPUT},
                                     {BCM_SYMBOL("clk"), IHC_PORT_INPUT}};
    IHC_BLOCK const* const tile_block = model.add_block(BCM_SYMBOL("hssi_tile"), std::move(tile_ports));
    DBCM_INTENT const* const tile = model.add_intent(BCM_SYMBOL("hssi_tile"), tile_block);
    DBCM_INTENT const* const channel = model.add_intent(
        BCM_SYMBOL("pm_tx_rx"),
        model.add_block(BCM_SYMBOL("pm_tx_rx"), {{BCM_SYMBOL("rx_in[0]"), IHC_PORT_INPUT},
                                                 {BCM_SYMBOL("rx_out[0]"), IHC_PORT_OUTPUT}}));
    // The child's name contains the coordinates, for example "hssi_x6_y1_ch0" at (6, 1), and must
    // equal the name given to the channel's instance below.
    model.add_intent_child(tile, BCM_SYMBOL(channel_name), channel);
    KORBANEL_TRANSCEIVER_INSTANCES instances;
    // The tile's instance comes first because the channel's instance takes it as parent.
    instances.m_tile = model.add_instance(nullptr, BCM_SYMBOL(name), tile, {x, y, TILE});
    instances.m_channel =
        model.add_instance(instances.m_tile, BCM_SYMBOL(channel_name), channel, {x, y, CHANNEL});
    // The cell is a die block with no model instance of its own, so its sub-location becomes a
    // second coordinate of the channel.
    model.add_coordinate({x, y, CELL}, instances.m_channel);
    return instances;
}

void korbanel_route_transceiver_tile(ZORD_DIE_INFO const& die, int x, int y, CDB_RE_NETWORK& network) {
    korbanel_add_tile_routes(die, x, y, s_routes, network);
}
