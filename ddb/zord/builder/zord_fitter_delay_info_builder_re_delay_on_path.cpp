// The delay of one routing node: the node placed on a complete sample route, from a route source through
// the node to a route sink, timed under timing model 0, and the share of the route delay that the timing
// interface gives to the node alone.
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_time_route.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"

ZORD_DELAY ZORD_FITTER_DELAY_INFO_BUILDER::get_delay_of_re_with_path(unsigned int gid, bool check_fanin,
                                                                     bool check_fanout, bool store_route,
                                                                     MEM_VECTOR<unsigned int>& path,
                                                                     int& index, bool check_low_power) {
    ZORD_CHECK_MSG(gid != ZORD_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_CHECK(m_connection_lookup.size() != 0);
    if (!is_element_valid_for_sampling(gid))
        return ZORD_DELAY::ILLEGAL_ZORD_DELAY;
    ZORD_CHECK_MSG(get_route_element(gid) != NULL, "re != NULL");

    ROUTE route;
    int const idx = find_gid_path_for_re(gid, route, true, true);
    ZORD_CHECK_MSG(route.size() != 0, "path.size() != 0");
    int const re_type_idx = get_element_index(get_re_node_type(gid));
    ZORD_CHECK(re_type_idx != OPEN);
    ELEMENT_INFO const& info = m_element_info[static_cast<std::size_t>(re_type_idx)];
    std::size_t const position = static_cast<std::size_t>(idx);
    if (check_fanin && idx != 0 && get_re_node_type(route[position - 1]) != info.m_preferred_fanin_type)
        return ZORD_DELAY::ILLEGAL_ZORD_DELAY;
    if (check_fanout && position + 1 < route.size() &&
        get_re_node_type(route[position + 1]) != info.m_preferred_fanout_type)
        return ZORD_DELAY::ILLEGAL_ZORD_DELAY;

    ZORD_DELAY delay(0.0f, 0.0f);
    // In the low-power pass a route without a low-power switch keeps its first-pass delays: it is not timed.
    if (!(check_low_power && m_second_pass && !path_support_low_power_mode(route))) {
        TIMED_ROUTE const timed = time_route(route);
        delay = timed.delay_of_nth_re(idx + 1);
        ZORD_CHECK_MSG(delay.is_legal(),
                       "the delay tree API is giving invalid delay values, please bug the timing "
                       "modeling group to fix this!");
        if (store_route)
            store_sampled_route(convert_delay_tree_to_sampled_route(timed.root()));
    }
    path = route;
    index = idx;
    return delay;
}

ZORD_DELAY ZORD_FITTER_DELAY_INFO_BUILDER::get_delay_of_re(unsigned int gid, bool check_fanin,
                                                           bool check_fanout, bool store_route,
                                                           bool check_low_power) {
    ROUTE path;
    int index = OPEN;
    return get_delay_of_re_with_path(gid, check_fanin, check_fanout, store_route, path, index,
                                     check_low_power);
}
