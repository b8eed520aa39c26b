/*
 * Describes a clock tile by two tables, its blocks with their ports and its routes, and applies
 * them at whatever place the caller names. The block table yields both the die's types and its
 * blocks, while the block model's ports are spelled out separately, bit by bit. The routes refer
 * to the table's sub-locations, port names and bits, so a change to a port has to be made in both
 * tables and, where the model declares it, there too. Types come before blocks, and blocks before
 * routes.
 */
#include "sample/devices/korbanel_clock_tile.h"

#include "sample/devices/korbanel_tile_routes.h"

#include <fmt/format.h>

#include <vector>

namespace {

constexpr int TILE = 0;
constexpr int CLUSTER = 1;
constexpr int CELL = KORBANEL_CLOCK_CELL_SUB_LOCATION;

/// A bottom tile's gclk lines, from the first on.
constexpr int FIRST_GCLK = 8;
constexpr int GCLK_LINES = 4;

// Built on the first call and then shared, so that the types and the blocks of every tile come
// from the same rows.
std::vector<KORBANEL_TILE_BLOCK> const& clock_tile_blocks() {
    static std::vector<KORBANEL_TILE_BLOCK> const blocks = {
        {DEV_ELEMENT_CLOCK_TILE,
         TILE,
         nullptr,
         {{"ioclkin", 'I', 0, 4}, {"clken", 'I', 0, 1}, {"gclk", 'R', 0, 12}, {"gclk_tribuf", 'O', 0, 12}}},
        {DEV_ELEMENT_GCLK_CLUSTER,
         CLUSTER,
         "GCLK_CLUSTER_9",
         {{"MUX_INPUT", 'R', 0, 12}, {"CLOCK_OUT", 'R', 0, 1}}},
        {DEV_ELEMENT_CLOCK_CELL,
         CELL,
         "cell",
         {{"inclk", 'I', DB_IPORT_CLK, 1},
          {"ena", 'I', DB_IPORT_ENA, 1},
          {"clr", 'I', DB_IPORT_CLR, 1},
          {"outclk", 'O', DB_OPORT_REGOUT, 1}}},
    };
    return blocks;
}

// clang-format off
constexpr KORBANEL_TILE_ROUTE s_routes[] = {
    {{{TILE, 'I', "ioclkin", 2}, {CLUSTER, 'R', "MUX_INPUT", 3}, {CELL, 'I', "inclk", 0}}},
    {{{TILE, 'I', "clken", 0},   {CELL, 'I', "ena", 0}}},
    {{{CELL, 'O', "outclk", 0},  {CLUSTER, 'R', "CLOCK_OUT", 0}, {TILE, 'O', "gclk_tribuf", 9}}},
    {{{TILE, 'R', "gclk", 8},    {TILE, 'O', "gclk_tribuf", 8}}},
};
// clang-format on

} // namespace

void korbanel_add_clock_tile_types(ZORD_DIE_BUILDER& die) {
    korbanel_add_tile_types(die, clock_tile_blocks());
}

void korbanel_add_clock_tile_blocks(ZORD_DIE_BUILDER& die, int x, int y) {
    korbanel_add_tile_blocks(die, x, y, clock_tile_blocks(), KORBANEL_CLOCK_TILE_PORT);
}

DBCM_INTENT_INSTANCE const* korbanel_add_clock_tile_instance(DBCM_DEVICE_BUILDER& model, int x, int y,
                                                             char const* variant) {
    std::vector<IHC_PORT> ports;
    for (int bit = 0; bit < 4; ++bit)
        ports.push_back({BCM_SYMBOL(fmt::format("ioclkin[{}]", bit)), IHC_PORT_INPUT});
    // The die names every port bit with its index; the model also declares the enable's scalar name,
    // which has no routing tree of its own.
    ports.push_back({BCM_SYMBOL("clken[0]"), IHC_PORT_INPUT});
    ports.push_back({BCM_SYMBOL("clken"), IHC_PORT_INPUT});
    ports.push_back({BCM_SYMBOL("rclkdrv[2]"), IHC_PORT_OUTPUT});
    for (int bit = FIRST_GCLK; bit < FIRST_GCLK + GCLK_LINES; ++bit) {
        ports.push_back({BCM_SYMBOL(fmt::format("gclk[{}]", bit)), IHC_PORT_BIDIR});
        ports.push_back({BCM_SYMBOL(fmt::format("gclk_tribuf[{}]", bit)), IHC_PORT_OUTPUT});
    }
    IHC_BLOCK const* const tile = model.add_block(BCM_SYMBOL("dcm_tile"), ports);
    DBCM_INTENT const* const intent = model.add_intent(BCM_SYMBOL(variant), tile);
    // The name holds x alone, so instance names stay distinct only with one tile to a column.
    DBCM_INTENT_INSTANCE const* const instance =
        model.add_instance(nullptr, BCM_SYMBOL(fmt::format("dcm_x{}", x)), intent, {x, y, TILE});
    model.add_coordinate({x, y, CLUSTER}, instance);
    model.add_coordinate({x, y, CELL}, instance);
    IHC_BLOCK const* const gmux_block = model.add_block(BCM_SYMBOL("gmux"), {});
    DBCM_INTENT const* const gmux = model.add_intent(BCM_SYMBOL("cc_gmux"), gmux_block);
    // gmux8 to gmux11 go to sub-locations 18 to 21. The offset of 10 keeps them clear of places 0
    // to 2, which must go on leading to the tile's own instance.
    for (int index = FIRST_GCLK; index < FIRST_GCLK + GCLK_LINES; ++index)
        model.add_instance(instance, BCM_SYMBOL(fmt::format("gmux{}", index)), gmux, {x, y, 10 + index});
    return instance;
}

void korbanel_route_clock_tile(ZORD_DIE_INFO const& die, int x, int y, CDB_RE_NETWORK& network) {
    korbanel_add_tile_routes(die, x, y, s_routes, network);
}
