// What the sample's walked tiles share: a tile's die blocks with a routing element at every bit of their
// ports, and the design's routes through the tile, which the creators walk.
//
// A tile is a top-level block at sub-location 0 with nested blocks at higher sub-locations, each the
// innermost block of its own sub-location. A route names its hops by those sub-locations, so the same
// description serves a tile wherever it stands.
#pragma once

#include "host/design/cdb_chip_db_entry.h"
#include "host/die/zord_die_builder.h"

#include <span>
#include <vector>

/// One die block of a tile: its element, its sub-location, its sub-block name (none for the tile itself)
/// and its ports.
struct KORBANEL_TILE_BLOCK {
    DEV_ELEMENT_ENUM m_element;
    int m_sub_location;
    char const* m_name;
    std::vector<ZORD_BLK_PORT> m_ports;
};

/// A port bit on a route: the block by its sub-location in the tile, the port's direction ('I', 'O' or
/// 'R'), its name and bit.
struct KORBANEL_ROUTE_HOP {
    int m_sub_location;
    char m_direction;
    char const* m_port;
    int m_bit;
};

/// A route from its first hop to its last; hops after the last have no port.
struct KORBANEL_TILE_ROUTE {
    KORBANEL_ROUTE_HOP m_hops[3];
};

/// The die block types of the tile's blocks; once per die.
void korbanel_add_tile_types(ZORD_DIE_BUILDER& die, std::span<KORBANEL_TILE_BLOCK const> blocks);

/// The routing types at the ports of the clock and transceiver tiles. A block port's element is named by its
/// type and its index at its place, so each kind of tile has a type of its own.
inline constexpr DEV_ELEMENT_ENUM KORBANEL_CLOCK_TILE_PORT = static_cast<DEV_ELEMENT_ENUM>(47);
inline constexpr DEV_ELEMENT_ENUM KORBANEL_TRANSCEIVER_TILE_PORT = static_cast<DEV_ELEMENT_ENUM>(48);

/// The tile's blocks at (x, y), each nested in the one before, with a routing element of type `port_element`
/// at every port bit.
void korbanel_add_tile_blocks(ZORD_DIE_BUILDER& die, int x, int y,
                              std::span<KORBANEL_TILE_BLOCK const> blocks, DEV_ELEMENT_ENUM port_element);

/// Adds the routes through the tile at (x, y) of the die to the network. A hop that names no port element
/// of the tile is fatal.
void korbanel_add_tile_routes(ZORD_DIE_INFO const& die, int x, int y,
                              std::span<KORBANEL_TILE_ROUTE const> routes, CDB_RE_NETWORK& network);
