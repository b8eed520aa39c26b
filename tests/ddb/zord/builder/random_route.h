// Routes that the delay builder did not time, for checking the tables against the engine: random walks
// over a die's routing graph from a logic-element output to a LAB line.
#pragma once

#include "host/die/zord_route_info.h"
#include "host/names/dev_element_enum.h"

#include <algorithm>
#include <random>
#include <vector>

/// A walk along random non-redundant fanouts from a random logic-element output until it reaches a LAB
/// line; empty when it strays past twelve nodes, into a node without fanout or back onto itself, and when
/// it reaches a LAB line in fewer than three nodes.
inline std::vector<unsigned> random_route(ZORD_ROUTE_INFO_BODY const& route, std::mt19937& random) {
    int const buffers = route.get_num_element(DEV_ELEMENT_LE_BUFFER);
    std::vector<unsigned> path{route.get_global_id(
        DEV_ELEMENT_LE_BUFFER, std::uniform_int_distribution<int>(0, buffers - 1)(random))};
    while (path.size() < 12) {
        ZORD_ROUTE_ELEMENT const* const element = route.get_route_element(path.back());
        int const fanouts = element->get_first_purely_redundant_edge();
        if (fanouts == 0)
            return {};
        unsigned const next = element->get_fanout_incl_purely_redundant_edges(
            std::uniform_int_distribution<int>(0, fanouts - 1)(random));
        if (std::ranges::find(path, next) != path.end())
            return {};
        path.push_back(next);
        if (route.get_route_element(next)->get_element_enum() == DEV_ELEMENT_LAB_LINE)
            return path.size() >= 3 ? path : std::vector<unsigned>{};
    }
    return {};
}
