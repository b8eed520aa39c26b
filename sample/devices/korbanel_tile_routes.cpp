/*
 * Turns a tile's table of blocks into nested die blocks with port elements, and a table of routes
 * into chains of nodes in a routing network. Blocks go in through the die builder, while routes
 * look their port elements up in the die information, so a tile's blocks must be on the die before
 * its routes are added.
 */
#include "sample/devices/korbanel_tile_routes.h"

#include "host/die/zord_die_builder.h"
#include "host/die/zord_place_info.h"
#include "host/die/zord_route_info.h"

#include <fmt/format.h>

void korbanel_add_tile_types(ZORD_DIE_BUILDER& die, std::span<KORBANEL_TILE_BLOCK const> blocks) {
    for (KORBANEL_TILE_BLOCK const& block : blocks)
        die.add_block_type(block.m_element, block.m_ports);
}

void korbanel_add_tile_blocks(ZORD_DIE_BUILDER& die, int x, int y,
                              std::span<KORBANEL_TILE_BLOCK const> blocks, DEV_ELEMENT_ENUM port_element) {
    unsigned parent = ZORD_ILLEGAL_GID;
    // The table's order is the nesting: the first block has no parent and each later one goes
    // inside its predecessor, so the table can't describe two siblings.
    for (KORBANEL_TILE_BLOCK const& block : blocks) {
        // The tile is the one top-level block at its x and y, at z 0; the blocks inside carry their names.
        unsigned const gid =
            parent == ZORD_ILLEGAL_GID
                ? die.add_block(block.m_element, x, y, block.m_sub_location, ZORD_ILLEGAL_GID, {}, 0)
                : die.add_block(block.m_element, x, y, block.m_sub_location, parent, block.m_name);
        for (ZORD_BLK_PORT const& port : block.m_ports)
            for (unsigned bit = 0; bit < port.m_width; ++bit)
                die.add_block_port_element(port_element, gid, port.m_direction, port.m_name,
                                           static_cast<int>(bit));
        parent = gid;
    }
}

void korbanel_add_tile_routes(ZORD_DIE_INFO const& die, int x, int y,
                              std::span<KORBANEL_TILE_ROUTE const> routes, CDB_RE_NETWORK& network) {
    ZORD_PLACE_INFO const& place = *die.get_place_info();
    ZORD_ROUTE_INFO const& route = *die.get_route_info();
    // A failed block lookup skips the port lookup, so either failure ends in the check below.
    auto const node_value = [&](KORBANEL_ROUTE_HOP const& hop) {
        unsigned const block = place.get_global_id(0, x, y, hop.m_sub_location);
        unsigned const gid = block == ZORD_ILLEGAL_GID
                                 ? ZORD_ILLEGAL_GID
                                 : route.get_block_icd_port_gid(block, hop.m_direction,
                                                                fmt::format("{}[{}]", hop.m_port, hop.m_bit));
        HM_CHECK_MSG(gid != ZORD_ILLEGAL_GID,
                     fmt::format("No port element {}[{}] at sub-location {} of ({}, {})", hop.m_port,
                                 hop.m_bit, hop.m_sub_location, x, y));
        return static_cast<VGL::UID32>(ZORD_DIE_READER::node_value(route, gid));
    };
    for (KORBANEL_TILE_ROUTE const& each : routes) {
        VGL::UID32 node = network.add_root(node_value(each.m_hops[0]));
        // Each new node becomes the parent of the next hop. A two-hop route leaves its third entry
        // zeroed, and that null port ends the loop after one child. The first hop is added without
        // this test, so a route needs at least one.
        for (std::size_t hop = 1; hop < std::size(each.m_hops) && each.m_hops[hop].m_port; ++hop)
            node = network.add_child(node, node_value(each.m_hops[hop]));
    }
}
