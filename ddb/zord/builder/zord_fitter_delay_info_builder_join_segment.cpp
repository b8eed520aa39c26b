// Joining a switch segment to a whole route: the lookup table's route from a route source to the
// segment's first node, the segment, and the route from its last node on to a route sink.
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"

ZORD_FITTER_DELAY_INFO_BUILDER::ROUTE
ZORD_FITTER_DELAY_INFO_BUILDER::join_segment(ROUTE const& segment, int& first_node_idx,
                                             int& num_nodes_before) const {
    ZORD_CHECK(!segment.empty());
    ROUTE route(segment.begin(), segment.end() - 1);
    ROUTE prefix;
    first_node_idx = find_gid_path_for_re(segment.front(), prefix, false, true);
    // An abandoned search is a route too long.
    if (first_node_idx == OPEN)
        return {};
    prefix.pop_back();
    num_nodes_before = static_cast<int>(prefix.size());
    route.insert(route.begin(), prefix.begin(), prefix.end());
    if (static_cast<int>(route.size()) > MAX_ROUTE_NODES)
        return {};
    ROUTE suffix;
    if (find_gid_path_for_re(segment.back(), suffix, true, false) == OPEN)
        return {};
    route.insert(route.end(), suffix.begin(), suffix.end());
    if (static_cast<int>(route.size()) > MAX_ROUTE_NODES)
        return {};
    return route;
}
