// Stage "sample_periphery_switch_delays": routes from a core driver through periphery or interface
// elements to a sink are searched once per build from the periphery starting points, completed with a
// driver path in front and a sink path behind, kept, and timed once per power setting. Takes the starting
// points, the wire types and the connection lookup table; leaves, for every route, the stretch around its
// periphery part in m_sampled_routes, from which the switch delays are later derived. The routes and the
// periphery connection matrix go to the cache; a later build replays them instead of searching.
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fdi_wire_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_tim_interface.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "host/die/zord_die_info.h"
#include "host/timing/tim_delay_tree_node.h"

#include <algorithm>
#include <set>

namespace {

/// Interface nodes of internal family 56 that are driven by the LAB line at their position.
constexpr DEV_ELEMENT_ENUM s_lab_line_driven_interface = DEV_ELEMENT_ENUM{369};
constexpr DEV_FAMILY_ENUM s_family_56 = DEV_FAMILY_OUZEL;
/// How many LAB lines or local lines of one position are tried.
constexpr int s_lines_per_position = 10;
constexpr int s_progress_step = 100;

} // namespace

// Works in two parts. Outside the second pass it fills the driver map, derives the starting points
// from it, and gets m_periphery_paths from the cache or from the search. Each call then times the
// routes in m_periphery_paths, so a second-pass call depends on those an earlier call left there.
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_periphery() {
    zord_fdi_msg_debug("%s", "");
    zord_fdi_msg_debug("%s", "Start of periphery delay sampling");
    auto const wire_type = [this](unsigned gid) { return m_wire_type[get_re_node_type(gid)]; };
    auto const route_element = [this](unsigned gid) {
        ZORD_ROUTE_ELEMENT const* const element = m_zord_route_info->get_route_element(gid);
        ZORD_CHECK_MSG(element != NULL, "route_element != NULL");
        return element;
    };
    // Returns the lowest-numbered valid LAB line at the element's position, or
    // DEV_ILLEGAL_GLOBAL_ID when none of the tried indices exists and is valid.
    auto const first_valid_lab_line = [&](ZORD_ROUTE_ELEMENT const* at) {
        for (int index = 0; index < s_lines_per_position; ++index) {
            unsigned const line =
                m_zord_route_info->get_global_id(zord_fdi::LAB_LINE, at->get_x(), at->get_y(), 0, index);
            if (line != DEV_ILLEGAL_GLOBAL_ID && is_element_valid_for_sampling(line))
                return line;
        }
        return DEV_ILLEGAL_GLOBAL_ID;
    };

    if (!m_second_pass) {
        // The search writes this buffer by depth, so it needs its full length before the first
        // search call.
        m_temp_route.resize(LONGEST_ROUTE_PATH, 0);

        // The last valid core driver of each periphery node, in type, instance and fanout order.
        for (int type = 0; type < DEV_ELEMENT_MAX; ++type) {
            if (m_wire_type[static_cast<std::size_t>(type)] != WIRE_TYPE_CORE)
                continue;
            DEV_ELEMENT_ENUM const element = static_cast<DEV_ELEMENT_ENUM>(type);
            for (int k = 0; k < m_zord_route_info->get_num_element(element); ++k) {
                unsigned const g = m_zord_route_info->get_global_id(element, k);
                ZORD_ROUTE_ELEMENT const* const node = route_element(g);
                for (int f = 0; f < node->get_first_purely_redundant_edge(); ++f) {
                    unsigned const h = node->get_fanout_incl_purely_redundant_edges(f);
                    // Plain assignment lets a later driver replace an earlier one, so the choice
                    // depends on the loop order. A periphery node without a valid core driver gets
                    // no entry from this loop.
                    if (wire_type(h) == WIRE_TYPE_PERIPHERY && is_element_valid_for_sampling(g))
                        m_periphery_driver_map[h] = g;
                }
            }
        }

        // This has to follow the loop over core drivers, because the LAB line assigned here
        // replaces a driver already found for the same node. Only line index 0 is accepted, with
        // no fallback to the other lines of the position.
        if (m_internal_family_enum == s_family_56) {
            for (int k = 0; k < m_zord_route_info->get_num_element(s_lab_line_driven_interface); ++k) {
                unsigned const g = m_zord_route_info->get_global_id(s_lab_line_driven_interface, k);
                ZORD_ROUTE_ELEMENT const* const node = route_element(g);
                unsigned const ll_gid =
                    m_zord_route_info->get_global_id(zord_fdi::LAB_LINE, node->get_x(), node->get_y(), 0, 0);
                ZORD_CHECK_MSG(ll_gid != DEV_ILLEGAL_GLOBAL_ID && is_element_valid_for_sampling(ll_gid),
                               "ll_gid != DEV_ILLEGAL_GLOBAL_ID && is_element_valid_for_sampling(ll_gid)");
                m_periphery_driver_map[g] = ll_gid;
            }
            m_periphery_conn_matrix[zord_fdi::LAB_LINE].set_value(s_lab_line_driven_interface, true);
        }

        // One driven instance of each interface type per distinct base wire class of the LAB lines beside it.
        for (int type = 0; type < DEV_ELEMENT_MAX; ++type) {
            if (m_wire_type[static_cast<std::size_t>(type)] != WIRE_TYPE_INTERFACE)
                continue;
            DEV_ELEMENT_ENUM const element = static_cast<DEV_ELEMENT_ENUM>(type);
            // The set starts empty for each interface type, so a wire class used for one type can
            // be picked again for the next.
            std::set<short> classes;
            bool node_found = false;
            for (int k = 0; k < m_zord_route_info->get_num_element(element); ++k) {
                unsigned const g = m_zord_route_info->get_global_id(element, k);
                unsigned const line = first_valid_lab_line(route_element(g));
                if (line == DEV_ILLEGAL_GLOBAL_ID)
                    continue;
                node_found = true;
                // If the lines beside three instances have classes 4, 4 and 7, the first and third
                // instances get a driver and the second is passed over.
                if (!classes.insert(get_base_wire_class_id(line)).second)
                    continue;
                m_periphery_driver_map[g] = line;
                m_periphery_conn_matrix[zord_fdi::LAB_LINE].set_value(static_cast<unsigned>(type), true);
            }
            // A single instance beside a valid LAB line is enough. A type without any instance
            // fails here as well.
            ZORD_CHECK_MSG(node_found, "node_found");
        }

        // The starting points are exactly the keys of the driver map, so every step that adds
        // drivers must come before this loop.
        for (auto const& [driven, driver] : m_periphery_driver_map)
            m_periphery_starting_points_set.insert(driven);

        if (m_fdi_cache && m_fdi_cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_PERIPHERY_SWITCH)) {
            for (ZORD_FDI_CACHE_OBJECT* const object :
                 m_fdi_cache->get_objects(ZORD_FDI_CACHE_TYPE_PATH_PERIPHERY_SWITCH))
                m_periphery_paths.push_back(object->cast_to_path()->m_path);
            // Replaces the whole matrix, including the entries set above. The stored matrix was
            // taken after a search and so also holds the local line entries that
            // process_periphery_route adds.
            m_periphery_conn_matrix =
                m_fdi_cache->get_next_object(ZORD_FDI_CACHE_TYPE_PERIPHERY_SAMPLING_DATA)
                    ->cast_to_periphery_sampling_data()
                    ->m_periphery_conn_matrix;
        } else {
            // One visited set serves all starting points, so nodes reached from an earlier start
            // shorten the search from later ones.
            MEM_SET<unsigned int> visited;
            for (unsigned const start : MEM_SET<unsigned int>(m_periphery_starting_points_set))
                do_periphery_delay_sampling_by_dfs(start, 0, visited, false);
            if (m_fdi_cache) {
                // Set only after the search, because process_periphery_route refuses to run once
                // this cache type is marked as loaded.
                m_fdi_cache->set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_PERIPHERY_SWITCH);
                auto* const data = new ZORD_FDI_PERIPHERY_SAMPLING_DATA;
                data->set_periphery_conn_matrix(m_periphery_conn_matrix);
                m_fdi_cache->add_object(data);
                m_fdi_cache->set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PERIPHERY_SAMPLING_DATA);
            }
        }
    }

    zord_fdi_msg_debug("%s", "");
    zord_fdi_msg_debug("%s", "Sampling periphery routes ...");
    // Routes that fail the low power test are erased from the member itself, not just skipped, so
    // they are gone for later calls too.
    if (m_second_pass)
        std::erase_if(m_periphery_paths, [this](MEM_VECTOR<unsigned int>& route) {
            return !path_support_low_power_mode(route);
        });
    std::size_t nodes = 0;
    for (MEM_VECTOR<unsigned int> const& route : m_periphery_paths)
        nodes += route.size();
    zord_fdi_msg_debug("%s", "");
    zord_fdi_msg_debug("%s", "Statistics:");
    zord_fdi_msg_debug("num paths = %d, num REs = %d", static_cast<int>(m_periphery_paths.size()),
                       static_cast<int>(nodes));
    zord_fdi_msg_debug("%s", "");

    int const count = static_cast<int>(m_periphery_paths.size());
    for (int number = 1; number <= count; ++number) {
        if (number % s_progress_step == 0)
            zord_fdi_msg_debug("sampling path %d/%d", number, count);
        // The counter starts at 1 for the progress lines, hence the minus one for the index.
        MEM_VECTOR<unsigned int> const path = m_periphery_paths[static_cast<std::size_t>(number - 1)];
        // Searched routes passed this same check when they were kept, but replayed ones come
        // straight from the cache and have not been checked in this build.
        ZORD_CHECK_MSG(is_path_valid_for_delay_sampling(path, true, true, -1),
                       "is_path_valid_for_delay_sampling(path)");
        ZORD_TIM_INTERFACE::DELAY_TREE const tree =
            m_tim_interface_ptr->build_delay_tree(std::vector<unsigned int>(path.begin(), path.end()));
        // The tree must be annotated before it is converted, since the conversion reads the delays
        // from it.
        m_tim_interface_ptr->annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
        store_sampled_route(periphery_stretch(convert_delay_tree_to_sampled_route(tree.get())));
    }
    zord_fdi_msg_debug("%s", "");
    zord_fdi_msg_debug("%s", "End of periphery delay sampling");
}

// Cuts out the periphery part with one entry in front and the entry that ends it. For core A, core
// B, periphery P, interface I, core C, core D, with C not transitive, the result is B, P, I, C. If
// C is transitive, D is included too.
ZORD_FITTER_DELAY_INFO_BUILDER::SAMPLED_ROUTE
ZORD_FITTER_DELAY_INFO_BUILDER::periphery_stretch(SAMPLED_ROUTE const& route) const {
    auto const wire_type = [&](std::size_t i) { return m_wire_type[get_re_node_type(route[i].first)]; };
    auto const is_outer = [&](std::size_t i) {
        return wire_type(i) == WIRE_TYPE_PERIPHERY || wire_type(i) == WIRE_TYPE_INTERFACE;
    };
    std::size_t begin = 0;
    while (begin < route.size() && !is_outer(begin))
        ++begin;
    // A route without periphery or interface entries stores nothing.
    if (begin == route.size())
        return {};
    std::size_t end = begin;
    // The bound keeps end on an existing entry and makes reading end + 1 below valid.
    while (end + 1 < route.size()) {
        if (is_outer(end)) {
            ++end;
            continue;
        }
        // A core or unknown entry ends the stretch unless it is transitive or more periphery follows.
        bool const goes_on = m_is_transitive_re[get_re_node_type(route[end].first)] ||
                             wire_type(end + 1) == WIRE_TYPE_PERIPHERY;
        // Only a periphery entry right behind counts as more periphery; an interface entry behind
        // a core entry that is not transitive does not extend the stretch.
        if (!goes_on)
            break;
        ++end;
    }
    // Takes in the entry that drives the first periphery or interface entry. A route that begins
    // with such an entry has none to add.
    if (begin > 0)
        --begin;
    // Here end is the index of the last entry kept, so the range needs one more.
    return SAMPLED_ROUTE(route.begin() + static_cast<std::ptrdiff_t>(begin),
                         route.begin() + static_cast<std::ptrdiff_t>(end) + 1);
}

// Depth-first search in which iseg is the depth and m_temp_route up to iseg is the current path.
// Returns true once a route was handed over below this node, even if process_periphery_route then
// drops it.
bool ZORD_FITTER_DELAY_INFO_BUILDER::do_periphery_delay_sampling_by_dfs(unsigned int gid, int iseg,
                                                                        MEM_SET<unsigned int>& visited,
                                                                        bool already_visited) {
    ZORD_CHECK_MSG(iseg < LONGEST_ROUTE_PATH, "iseg < LONGEST_ROUTE_PATH");
    DEV_ELEMENT_ENUM const type = get_re_node_type(gid);
    m_temp_route[static_cast<std::size_t>(iseg)] = gid;
    // The flag is passed by value, so it covers this node and everything below it but not its
    // siblings. A visited node is still expanded, just less thoroughly.
    if (!visited.insert(gid).second)
        already_visited = true;
    auto const hand_over = [&] {
        // Entries beyond iseg may be left over from deeper branches, so only the first iseg + 1
        // are copied.
        MEM_VECTOR<unsigned int> route(m_temp_route.begin(), m_temp_route.begin() + iseg + 1);
        process_periphery_route(route);
        return true;
    };
    // The first element that is not periphery ends the route and is part of it. The depth test
    // lets a starting point that is an interface be expanded.
    if (iseg > 0 && m_wire_type[type] != WIRE_TYPE_PERIPHERY)
        return hand_over();
    ZORD_ROUTE_ELEMENT const* const node = m_zord_route_info->get_route_element(gid);
    ZORD_CHECK_MSG(node != NULL, "route_element != NULL");
    int const n = node->get_first_purely_redundant_edge();
    // A node without real fanouts ends the route where it is; for a starting point this gives a
    // route of one element.
    if (n == 0)
        return hand_over();

    std::set<DEV_ELEMENT_ENUM> followed_types;
    bool result = false;
    for (int f = 0; f < n; ++f) {
        unsigned const h = node->get_fanout_incl_purely_redundant_edges(f);
        // Skips only the step straight back to the previous node, which would otherwise bounce
        // between two elements until the depth check fails.
        if (arch_has_iqbus_loops() && iseg > 0 && h == m_temp_route[static_cast<std::size_t>(iseg - 1)])
            continue;
        if (!is_element_valid_for_sampling(h))
            continue;
        DEV_ELEMENT_ENUM const u = get_re_node_type(h);
        bool const periphery = m_wire_type[u] == WIRE_TYPE_PERIPHERY;
        // Periphery fanouts are all candidates, but of the other types one valid fanout each is
        // enough. Valid fanouts of core types A, A, B and two periphery nodes give four branches.
        if (!periphery && followed_types.contains(u))
            continue;
        // Every branch is searched; the result only collects.
        bool const below = do_periphery_delay_sampling_by_dfs(h, iseg + 1, visited, already_visited);
        result = result || below;
        // On a path that has met a visited node, the first branch that yields a route is enough.
        // On a fresh path the loop runs through all fanouts.
        if (already_visited && result)
            break;
        if (!periphery)
            followed_types.insert(u);
    }
    return result;
}

// Puts a path in front of a searched route and passes it on for completion. An interface behind a
// LAB line gets two attempts, so one searched route can leave two kept routes.
void ZORD_FITTER_DELAY_INFO_BUILDER::process_periphery_route(MEM_VECTOR<unsigned int>& route) {
    ZORD_CHECK_MSG(
        !m_fdi_cache || !m_fdi_cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_PERIPHERY_SWITCH),
        "!m_fdi_cache || !m_fdi_cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_PERIPHERY_SWITCH)");
    ZORD_CHECK_MSG(route.size() > 0, "route.size() > 0");
    MEM_VECTOR<unsigned int> const untouched = route;
    unsigned const first = route.front();
    int const w = m_wire_type[get_re_node_type(first)];
    auto const driver = m_periphery_driver_map.find(first);
    // Without a known driver there is nothing to put in front, so the route goes on as the search
    // found it.
    if ((w != WIRE_TYPE_PERIPHERY && w != WIRE_TYPE_INTERFACE) || driver == m_periphery_driver_map.end()) {
        complete_and_keep_periphery_route(route, untouched);
        return;
    }

    // Attempt 1: behind the path to the driver.
    MEM_VECTOR<unsigned int> prefix;
    find_gid_path_for_re(driver->second, prefix, false, true);
    route.insert(route.begin(), prefix.begin(), prefix.end());
    // A route that is too long ends only this attempt; the second one may still fit with its
    // different prefix.
    if (static_cast<int>(route.size()) <= LONGEST_ROUTE_PATH)
        complete_and_keep_periphery_route(route, untouched);

    // Attempt 2: an interface driven by a LAB line, behind the local line of its LAB.
    route = untouched;
    if (w != WIRE_TYPE_INTERFACE || get_re_node_type(driver->second) != zord_fdi::LAB_LINE)
        return;
    ZORD_ROUTE_ELEMENT const* const at = m_zord_route_info->get_route_element(first);
    ZORD_CHECK_MSG(at != NULL, "route_element != NULL");
    // Away from a LAB there is no local line to start from, so the route is tried without a
    // prefix.
    if (!is_lab_position(at->get_x(), at->get_y())) {
        complete_and_keep_periphery_route(route, untouched);
        return;
    }
    unsigned local = DEV_ILLEGAL_GLOBAL_ID;
    for (int index = 0; index < s_lines_per_position && local == DEV_ILLEGAL_GLOBAL_ID; ++index) {
        unsigned const candidate =
            m_zord_route_info->get_global_id(zord_fdi::LOCAL_LINE, at->get_x(), at->get_y(), 0, index);
        if (candidate != DEV_ILLEGAL_GLOBAL_ID && is_element_valid_for_sampling(candidate))
            local = candidate;
    }
    ZORD_CHECK_MSG(local != DEV_ILLEGAL_GLOBAL_ID, "node_found");
    // The prefix still holds the path of the first attempt.
    prefix.clear();
    find_gid_path_for_re(local, prefix, false, true);
    route.insert(route.begin(), prefix.begin(), prefix.end());
    if (static_cast<int>(route.size()) > LONGEST_ROUTE_PATH)
        return;
    // The search runs before sample_periphery copies the matrix into the cache, so this entry is
    // stored along with the others.
    m_periphery_conn_matrix[zord_fdi::LOCAL_LINE].set_value(get_re_node_type(first), true);
    complete_and_keep_periphery_route(route, untouched);
}

void ZORD_FITTER_DELAY_INFO_BUILDER::complete_and_keep_periphery_route(
    MEM_VECTOR<unsigned int>& route, MEM_VECTOR<unsigned int> const& untouched) {
    // Judged on the searched route, because the completed one may already contain a prefix and so
    // no longer has size 1.
    bool const lone_interface =
        untouched.size() == 1 && m_wire_type[get_re_node_type(untouched.front())] == WIRE_TYPE_INTERFACE;
    if (!lone_interface) {
        unsigned const last = route.back();
        if (m_wire_type[get_re_node_type(last)] == WIRE_TYPE_CORE) {
            // The suffix path takes the place of the last element. A route of 6 elements with a
            // suffix of 5 ends up with 10.
            route.pop_back();
            MEM_VECTOR<unsigned int> suffix;
            find_gid_path_for_re(last, suffix, true, false);
            route.insert(route.end(), suffix.begin(), suffix.end());
            if (static_cast<int>(route.size()) > LONGEST_ROUTE_PATH)
                return;
        }
    }
    // An invalid route is dropped silently, as is one that is too long; neither reaches the path
    // list or the cache.
    if (!is_path_valid_for_delay_sampling(route, true, true, -1))
        return;
    m_periphery_paths.push_back(route);
    if (m_fdi_cache) {
        // The cache gets its own copy of the finished route, with prefix and suffix, so a replay
        // needs neither the search nor this completion.
        auto* const cached = new ZORD_FDI_PATH_PERIPHERY_SWITCH;
        cached->m_path = route;
        m_fdi_cache->add_object(cached);
    }
}
