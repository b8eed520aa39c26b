// Sample paths: the route services that every sampling step shares.
//
// A route runs from a node whose type may start a route (a route source) to one whose type may end one (a
// route sink). The route through a node is read off the connection lookup table by following its chosen
// fanins back to a source and its chosen fanouts on to a sink; no search builds more than MAX_ROUTE_NODES
// nodes. A timed route keeps, per routing element, the share of the route delay that the timing interface
// gives to that element alone.
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_time_route.h"
#include "ddb/zord/cache/zord_fdi_cache_object.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_route_info.h"
#include "host/die/zord_route_timing_info.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The lookup table gives this id where a chain has no further node. The walks below test for it
// before they ask for a node's type or its next neighbour, and that order has to stay.
constexpr unsigned ILLEGAL_GID = ZORD_ILLEGAL_GLOBAL_ID;

/// The wire type that feeds clock-buffer inputs; such a fanout counts only when it drives a clock network.
/// It is not the core's clock spine (`zord_fdi::CLOCK_SPINE`), which reaches LABs through their clock lines.
constexpr DEV_ELEMENT_ENUM CLOCK_BUFFER_FEED_WIRE = zord_fdi::element(69);
using zord_fdi::CLKBUF_IN;
using zord_fdi::is_unsampled_driver;
using zord_fdi::LONG_LINE_DRIVER;
using zord_fdi::UNRECORDED_SWITCH;

} // namespace

// An empty path is rejected before front() and back() are taken, since neither is defined on an
// empty container. Only the two end nodes are judged; the nodes between them are not looked at.
bool ZORD_FITTER_DELAY_INFO_BUILDER::is_path_valid_for_delay_sampling(ROUTE const& path, bool check_start,
                                                                      bool check_end,
                                                                      int num_nodes_before) const {
    return !path.empty() && are_route_ends_valid_for_delay_sampling(path.front(), path.back(), check_start,
                                                                    check_end, num_nodes_before);
}

// Tests the two ends by type, each only when its flag asks for it. The type of first is read even
// with check_start off, while last is looked up only with check_end on.
bool ZORD_FITTER_DELAY_INFO_BUILDER::are_route_ends_valid_for_delay_sampling(unsigned int first,
                                                                             unsigned int last,
                                                                             bool check_start, bool check_end,
                                                                             int num_nodes_before) const {
    DEV_ELEMENT_ENUM const first_type = get_re_node_type(first);
    if (check_start && !m_is_route_src[first_type])
        return false;
    if (check_end && !m_is_route_sink[get_re_node_type(last)])
        return false;
    // The stricter source test applies only when both ends are checked and at least one node comes
    // before. With num_nodes_before at 0, or with one end unchecked, a source type that is poor
    // for switch sampling still passes.
    if (check_start && check_end && num_nodes_before >= 1 && !m_src_re_good_for_switch_sampling[first_type])
        return false;
    return true;
}

// Walks the lookup table one way from gid and reports the last node reached and the node count,
// without building the path. The start node counts as 1 and its own type is not tested, so a gid
// that is itself a sink still looks for a fanout.
ZORD_FITTER_DELAY_INFO_BUILDER::LOOKUP_CHAIN
ZORD_FITTER_DELAY_INFO_BUILDER::follow_lookup_chain(unsigned int gid, bool towards_sink) const {
    ZORD_CHECK(m_connection_lookup.size() != 0);
    VTL_BOOL_VECTOR const& stops = towards_sink ? m_is_route_sink : m_is_route_src;
    auto const next = [&](unsigned node) {
        return towards_sink ? get_connection_lookup_table_fanout(node)
                            : get_connection_lookup_table_fanin(node);
    };
    LOOKUP_CHAIN chain{gid, 1};
    // The walk ends at the first stop type or where the table has no next node. In the second case
    // chain.end may be a node that is neither source nor sink, so a caller that needs a complete
    // route must check the type of the end.
    for (unsigned node = next(gid); node != ILLEGAL_GID; node = next(node)) {
        // The bound also ends a walk on a table whose entries form a loop. The result then names
        // gid itself with OPEN as the count, so the count has to be tested before the end is used.
        if (++chain.num_nodes > MAX_ROUTE_NODES)
            return {gid, OPEN};
        chain.end = node;
        if (stops[get_re_node_type(node)])
            break;
    }
    return chain;
}

// Builds the path around gid in source-to-sink order and returns the index of gid in it. out_path
// must come in empty. If the path grows past MAX_ROUTE_NODES, it is cleared and OPEN is returned,
// so no half-built path is left behind.
int ZORD_FITTER_DELAY_INFO_BUILDER::find_gid_path_for_re(unsigned int gid, MEM_VECTOR<unsigned int>& out_path,
                                                         bool add_fanouts, bool add_fanins) const {
    ZORD_CHECK(m_connection_lookup.size() != 0);
    ZORD_CHECK(out_path.size() == 0);
    out_path.push_back(gid);
    int position = 0;
    auto const abandon = [&out_path] {
        out_path.clear();
        return OPEN;
    };

    if (add_fanins) {
        for (unsigned fanin = get_connection_lookup_table_fanin(gid); fanin != ILLEGAL_GID;
             fanin = get_connection_lookup_table_fanin(fanin)) {
            out_path.push_back(fanin);
            if (static_cast<int>(out_path.size()) > MAX_ROUTE_NODES)
                return abandon();
            if (m_is_route_src[get_re_node_type(fanin)])
                break;
        }
        // Fanins were appended walking backwards, so the list is reversed before any fanout is
        // added. With gid G, fanin A and source S the list is G, A, S; the last index, 2, is where
        // G lands once it reads S, A, G.
        position = static_cast<int>(out_path.size()) - 1;
        std::ranges::reverse(out_path);
    }
    // The fanouts go behind gid, so position stays right. The node limit covers both halves
    // together, because out_path still holds the fanins.
    if (add_fanouts) {
        for (unsigned fanout = get_connection_lookup_table_fanout(gid); fanout != ILLEGAL_GID;
             fanout = get_connection_lookup_table_fanout(fanout)) {
            out_path.push_back(fanout);
            if (static_cast<int>(out_path.size()) > MAX_ROUTE_NODES)
                return abandon();
            if (m_is_route_sink[get_re_node_type(fanout)])
                break;
        }
    }
    return position;
}

// Extends a route from gid to a sink while avoiding used_nodes. out_path receives the nodes after
// gid, not gid itself. The set is only read here; the nodes of a finished route go in through
// update_used_nodes_set. False can come back with a partial walk still in out_path when a dead end
// is met, whereas hitting the length limit clears it.
bool ZORD_FITTER_DELAY_INFO_BUILDER::find_unique_fanout_path(unsigned int gid, ROUTE& out_path,
                                                             USED_NODES& used_nodes,
                                                             DEV_ELEMENT_ENUM first_hop_type) {
    ZORD_CHECK(out_path.size() == 0);
    ZORD_CHECK_MSG(gid != ILLEGAL_GID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    unsigned previous = get_connection_lookup_table_fanin(gid);
    unsigned current = gid;

    auto const advance = [&](unsigned next) {
        out_path.push_back(next);
        previous = current;
        current = next;
    };
    for (;;) {
        // The sink test comes before the length test, so a path of exactly MAX_ROUTE_NODES nodes
        // that ends in a sink is accepted. The check inside means gid must not be a sink type
        // itself.
        if (m_is_route_sink[get_re_node_type(current)]) {
            ZORD_CHECK(out_path.size() > 0);
            break;
        }
        // A walk that comes back to its own nodes would circle for ever.
        if (static_cast<int>(out_path.size()) >= MAX_ROUTE_NODES) {
            out_path.clear();
            return false;
        }
        // The table's own choice is taken first, but not for the first hop, which has to be of
        // first_hop_type and is therefore picked from the edges below. A table fanout that is
        // already used or not valid for sampling also falls through to the edge scan.
        if (!out_path.empty()) {
            unsigned const fanout = get_connection_lookup_table_fanout(current);
            if (fanout != ILLEGAL_GID && is_element_valid_for_sampling(fanout) &&
                !used_nodes.contains(fanout)) {
                advance(fanout);
                continue;
            }
        }
        ZORD_ROUTE_ELEMENT const* const re = get_route_element(current);
        ZORD_CHECK(re != NULL);
        unsigned best = ILLEGAL_GID;
        int best_measure = 0;
        for (int edge = 0; edge < re->get_first_purely_redundant_edge(); ++edge) {
            unsigned const fanout = re->get_fanout_incl_purely_redundant_edges(edge);
            DEV_ELEMENT_ENUM const fanout_type = get_re_node_type(fanout);
            if (out_path.empty() && fanout_type != first_hop_type)
                continue;
            if (used_nodes.contains(fanout))
                continue;
            // A candidate must lead somewhere: either the table has a fanout for it, or it is a
            // sink that may be sampled. Without this the walk could step onto a node with no
            // recorded way on.
            if (get_connection_lookup_table_fanout(fanout) == ILLEGAL_GID &&
                !(m_is_route_sink[fanout_type] && is_element_valid_for_sampling(fanout)))
                continue;
            int const measure = get_end_to_end_distance_measure(previous, current, fanout);
            // The largest distance measure wins, and on a tie the earlier edge stays. The test for
            // an empty best lets the first candidate in even when its measure is zero or negative.
            if (best == ILLEGAL_GID || measure > best_measure) {
                best = fanout;
                best_measure = measure;
            }
        }
        if (best == ILLEGAL_GID)
            break;
        advance(best);
    }
    return !out_path.empty() && m_is_route_sink[get_re_node_type(out_path.back())];
}

void ZORD_FITTER_DELAY_INFO_BUILDER::update_used_nodes_set(ROUTE const& path, USED_NODES& used_nodes) const {
    used_nodes.insert(path.begin(), path.end());
}

// A missing fanin or fanout counts as satisfied; only a neighbour of the wrong type fails. The
// type of gid must have an entry in m_element_info.
bool ZORD_FITTER_DELAY_INFO_BUILDER::connections_satisfy_re_preference(unsigned int gid, bool check_fanin,
                                                                       bool check_fanout) const {
    int const re_type_idx = get_element_index(get_re_node_type(gid));
    ZORD_CHECK(re_type_idx != OPEN);
    ELEMENT_INFO const& info = m_element_info[static_cast<std::size_t>(re_type_idx)];
    if (check_fanin) {
        unsigned const fanin = get_connection_lookup_table_fanin(gid);
        if (fanin != ILLEGAL_GID && get_re_node_type(fanin) != info.m_preferred_fanin_type)
            return false;
    }
    if (check_fanout) {
        unsigned const fanout = get_connection_lookup_table_fanout(gid);
        if (fanout != ILLEGAL_GID && get_re_node_type(fanout) != info.m_preferred_fanout_type)
            return false;
    }
    return true;
}

// Decides whether second should replace first as the sample for element idx. A missing or unusable
// first loses at once. Next, second must meet the connection preferences, so if both fail them
// first stays; if only first fails, second wins.
bool ZORD_FITTER_DELAY_INFO_BUILDER::prefer_sampling_of_second_node_to_first(int idx, unsigned int first,
                                                                             unsigned int second) const {
    ZORD_CHECK_MSG(second != ILLEGAL_GID, "second != DEV_ILLEGAL_GLOBAL_ID");
    if (first == ILLEGAL_GID || !is_element_valid_for_sampling(first))
        return true;
    ELEMENT_INFO const& info = m_element_info[static_cast<std::size_t>(idx)];
    if (!connections_satisfy_re_preference(second, info.m_check_fanin, info.m_check_fanout))
        return false;
    if (!connections_satisfy_re_preference(first, info.m_check_fanin, info.m_check_fanout))
        return true;

    // With both nodes equally well connected, the one nearer the die centre wins by Manhattan
    // distance. On a 100 by 80 grid the centre is (50, 40): a first node at (10, 40) is 40 away
    // and a second at (60, 45) is 15 away, so second is taken. Equal distances keep first.
    int const centre_x = m_place_info->get_nx() / 2;
    int const centre_y = m_place_info->get_ny() / 2;
    auto const distance_to_centre = [&](unsigned gid) {
        auto const [x, y] = find_midpoint_of_re(gid);
        return std::abs(x - centre_x) + std::abs(y - centre_y);
    };
    return distance_to_centre(second) < distance_to_centre(first);
}

unsigned int ZORD_FITTER_DELAY_INFO_BUILDER::get_best_full_length_fanout(unsigned int gid) const {
    ZORD_CHECK_MSG(gid != ILLEGAL_GID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_ROUTE_ELEMENT const* const re = get_route_element(gid);
    ZORD_CHECK(re != NULL);
    DEV_ELEMENT_ENUM const type = get_re_node_type(gid);
    int const re_idx = get_element_index(type);
    ZORD_CHECK(re_idx != OPEN);
    ELEMENT_INFO const& info = m_element_info[static_cast<std::size_t>(re_idx)];
    // Two loads count as level when they lie within 2% of the wire length. The cast drops the
    // fraction: a length of 1030 gives 20, and any length under 50 gives 0.
    int const tolerance =
        static_cast<int>(m_zord_route_timing_info->get_timing_node(gid).get_length() * 0.02);

    int const num_fanout = re->get_first_purely_redundant_edge();
    int num_fanouts_that_couldnt_be_sampled = 0;
    unsigned best = ILLEGAL_GID;
    int best_position = -1;
    for (int edge = 0; edge < num_fanout; ++edge) {
        unsigned const fanout = re->get_fanout_incl_purely_redundant_edges(edge);
        DEV_ELEMENT_ENUM const fanout_type = get_re_node_type(fanout);
        DEV_ROUTING_SWITCH_ENUM const driver = get_fanout_driver_type(gid, fanout, edge);
        bool const unusable = node_is_direct_fanout_of_source(fanout, gid) ||
                              is_driver_forbidden(driver, type) || driver == UNRECORDED_SWITCH ||
                              !is_element_valid_for_sampling(fanout) || is_unsampled_driver(driver) ||
                              (type == CLOCK_BUFFER_FEED_WIRE && fanout_type == CLKBUF_IN &&
                               !clkbuf_in_drives_a_clk_network(fanout));
        if (unusable) {
            ++num_fanouts_that_couldnt_be_sampled;
            continue;
        }
        int const position = get_load_position_in_microns(gid, fanout);
        // A long line driver held as best gives way to a usable fanout of another type even if
        // that one is nearer. Position and node must change together, as diff is taken from
        // best_position just below.
        if (best != ILLEGAL_GID && fanout_type != LONG_LINE_DRIVER &&
            get_re_node_type(best) == LONG_LINE_DRIVER) {
            best = fanout;
            best_position = position;
        }
        int const diff = position - best_position;
        // NOLINTBEGIN(bugprone-branch-clone): farther wins, nearer is dropped, a tie goes to the type.
        if (diff > tolerance) {
            best = fanout;
            best_position = position;
        } else if (std::abs(diff) > tolerance) {
            // With a tolerance of 20 and the best load at 500, one at 530 replaces it, one at 470
            // is dropped, and one at 515 or 485 replaces it only if it has the preferred fanout
            // type.
            continue;
        } else if (fanout_type == info.m_preferred_fanout_type) {
            best = fanout;
            best_position = position;
        }
        // NOLINTEND(bugprone-branch-clone)
    }
    if (best == ILLEGAL_GID)
        ZORD_CHECK(num_fanout <= num_fanouts_that_couldnt_be_sampled);
    return best;
}

// The order of calls matters: calculate_switch_delays treats the first
// m_num_general_routes_sampled entries as general routes and those after them differently.
void ZORD_FITTER_DELAY_INFO_BUILDER::store_sampled_route(SAMPLED_ROUTE sampled_route) {
    m_sampled_routes.push_back(std::move(sampled_route));
}

ZORD_DELAY ZORD_FITTER_DELAY_INFO_BUILDER::get_fdi_path_delay(ZORD_FDI_PATH const* path, bool store_route,
                                                              bool check_low_power) {
    ZORD_DELAY delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
    ROUTE route = path->m_path;
    // On the second pass a path without low-power support is not timed or stored; the caller gets
    // the illegal delay and must test for it.
    if (check_low_power && m_second_pass && !path_support_low_power_mode(route))
        return delay;

    TIMED_ROUTE const timed = time_route(route);
    delay = timed.delay_of_nth_re(path->m_idx + 1);
    ZORD_CHECK(delay.is_legal());
    if (store_route)
        store_sampled_route(convert_delay_tree_to_sampled_route(timed.root()));
    return delay;
}

// Returns the edge index of to_gid among the fanouts of from_gid, the first one if it occurs
// twice. Purely redundant edges are not searched, so a node reached only through one of those
// fails the check.
int ZORD_FITTER_DELAY_INFO_BUILDER::get_fanout_number(unsigned int from_gid, unsigned int to_gid) const {
    ZORD_ROUTE_ELEMENT const* const route_element = get_route_element(from_gid);
    ZORD_CHECK(route_element != NULL);
    int const fanout_size = route_element->get_first_purely_redundant_edge();
    int ifanout = 0;
    while (ifanout < fanout_size && route_element->get_fanout_incl_purely_redundant_edges(ifanout) != to_gid)
        ++ifanout;
    ZORD_CHECK(ifanout < fanout_size);
    return ifanout;
}
