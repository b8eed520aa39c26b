// A node's fanouts as every step of the builder sees them: the real edges of its route element, in the
// die's order, before the purely redundant ones, which only duplicate a connection and are never used.
#pragma once

#include "host/die/zord_route_info.h"

#include <span>

/// Position i of the result is fanout edge i of the route element.
inline std::span<unsigned const> zord_fdi_non_redundant_fanouts(ZORD_ROUTE_ELEMENT const& route_element) {
    return route_element.get_fanouts().first(
        static_cast<std::size_t>(route_element.get_first_purely_redundant_edge()));
}
