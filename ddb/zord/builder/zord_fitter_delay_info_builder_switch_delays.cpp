// Switch delays from the sampled routes of a power-tile pass.
//
// For each consecutive pair of nodes on a sampled route, the switch delay is the annotated delay of the
// node that carries it less the wire delay that the node sampling gave that node. Samples are averaged per
// pair of routing-element types, and switches between two periphery types are also kept per node pair.
// The averages become delay ids in the element-pair and node-pair maps. Which switches carry their delay on
// the driving node (front-delay lumped) is marked before the wire-class switch sampling, which reads the
// marks; the coverage check at the end of the first pass says which connections no sample reached.
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_to_picoseconds.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/die/zord_die_info.h"

#include <cstdio>

using namespace zord_fdi;

namespace {

constexpr int WIRE_TYPE_CORE = 1;
// calculate_switch_delays keeps a delay per node pair only when both ends have this wire type.
constexpr int WIRE_TYPE_PERIPHERY = 3;

constexpr DEV_ELEMENT_ENUM CLOCK_SPINE_ALT_1 = element(297);
constexpr DEV_ELEMENT_ENUM CLOCK_SPINE_ALT_2 = element(298);
/// The periphery type whose incoming switches are never lumped in the families that have it.
constexpr DEV_ELEMENT_ENUM UNLUMPED_PERIPHERY_SINK = element(612);

// This family leaves load_front_delay_lumped_switches before the clock marks. It is in neither
// family list below, so the clock marks are all it goes without.
constexpr DEV_FAMILY_ENUM s_family_without_clock_lumping = DEV_FAMILY_FULMAR;
constexpr DEV_FAMILY_ENUM s_lab_line_to_clkbuf_families[] = {DEV_FAMILY_IBIS, DEV_FAMILY_CORVANE};
constexpr DEV_FAMILY_ENUM s_unlumped_periphery_sink_families[] = {DEV_FAMILY_GALDERMOOR, DEV_FAMILY_HAWFINCH,
                                                                  DEV_FAMILY_AVOCET};

template <std::size_t N>
bool is_one_of(DEV_FAMILY_ENUM family, DEV_FAMILY_ENUM const (&families)[N]) {
    for (DEV_FAMILY_ENUM const each : families)
        if (each == family)
            return true;
    return false;
}

// An index beyond the matrix reads as not connected. The callers loop up to DEV_ELEMENT_MAX
// whatever size the matrix has, so the bounds tests must stay ahead of the element access.
bool connects(MEM_VECTOR<VTL_BOOL_VECTOR> const& matrix, unsigned from, unsigned to) {
    return from < matrix.size() && to < matrix[from].size() && matrix[from][to];
}

bool holds(VTL_BOOL_VECTOR const& bits, unsigned i) {
    return i < bits.size() && bits[i];
}

/// Measured less sampled, half by half, in single precision.
ZORD_DELAY switch_part(ZORD_DELAY const& annotated, ZORD_DELAY const& sampled) {
    return {annotated.rise_delay - sampled.rise_delay, annotated.fall_delay - sampled.fall_delay};
}

} // namespace

// Pairs with a type that has no nodes on this device are left out. For the rest, operator[]
// creates the entry if it is missing, so a mark alone puts the pair into switch_map, and the
// exhaustive check will then want a legal delay id for it.
void ZORD_FITTER_DELAY_INFO_BUILDER::mark_front_delay_lumped_switch(SWITCH_MAP& switch_map,
                                                                    DEV_ELEMENT_ENUM from,
                                                                    DEV_ELEMENT_ENUM to, bool lumped) {
    if (m_zord_route_info->get_num_element(from) == 0 || m_zord_route_info->get_num_element(to) == 0)
        return;
    switch_map[ZORD_ELEM_PAIR(from, to)].is_front_delay_lumped = lumped;
}

// Fills in the marks from general rules first and family exceptions last. A later mark overwrites
// an earlier one for the same pair, so the order of the blocks is part of the result.
void ZORD_FITTER_DELAY_INFO_BUILDER::load_front_delay_lumped_switches(SWITCH_MAP& switch_map) {
    auto const mark = [&](DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to, bool lumped = true) {
        mark_front_delay_lumped_switch(switch_map, from, to, lumped);
    };
    // Pairs with a transitive end are passed over because calculate_switch_delays credits such a
    // switch to the nodes on either side of the transitive one.
    for (unsigned from = 0; from < DEV_ELEMENT_MAX; ++from)
        for (unsigned to = 0; to < DEV_ELEMENT_MAX; ++to)
            if (connects(m_periphery_conn_matrix, from, to) && !holds(m_is_transitive_re, from) &&
                !holds(m_is_transitive_re, to))
                mark(element(static_cast<int>(from)), element(static_cast<int>(to)));
    for (unsigned type = 0; type < DEV_ELEMENT_MAX; ++type) {
        if (holds(m_is_re_implicitly_driven_by_leim, type))
            mark(LEIM, element(static_cast<int>(type)));
        if (connects(m_chip_conn_matrix, type, REGISTER_CLOCK))
            mark(element(static_cast<int>(type)), REGISTER_CLOCK);
    }
    if (is_one_of(m_base_family_enum, s_lab_line_to_clkbuf_families))
        mark(LAB_LINE, CLKBUF_IN);
    if (m_base_family_enum == s_family_without_clock_lumping)
        return;

    auto const has_nodes = [this](DEV_ELEMENT_ENUM type) {
        return m_zord_route_info->get_num_element(type) != 0;
    };
    // The marks follow the clock path that the device really has. With clock buffers it is
    // LAB_CLOCK to LAB_CLOCK_BUFFER to LAB_LINE, without them LAB_CLOCK feeds LAB_LINE directly,
    // and with no LAB_CLOCK nodes the spine does.
    if (has_nodes(LAB_CLOCK)) {
        mark(CLOCK_SPINE, LAB_CLOCK);
        // The alternative spines need no test of their own, since marking does nothing for a type
        // without nodes.
        mark(CLOCK_SPINE_ALT_1, LAB_CLOCK);
        mark(CLOCK_SPINE_ALT_2, LAB_CLOCK);
        if (has_nodes(LAB_CLOCK_BUFFER)) {
            mark(LAB_CLOCK, LAB_CLOCK_BUFFER);
            mark(LAB_CLOCK_BUFFER, LAB_LINE);
        } else {
            mark(LAB_CLOCK, LAB_LINE);
        }
    } else {
        mark(CLOCK_SPINE, LAB_LINE);
    }
    if (has_nodes(CLOCK_SPINE_FEED)) {
        mark(CLOCK_SPINE_FEED, CLOCK_SPINE);
        mark(CLOCK_SPINE_FEED, CLOCK_SPINE_ALT_2);
    }
    // Has to run after the periphery loop at the top, which has already marked many of these pairs
    // as lumped; this pass turns the mark off again.
    if (is_one_of(m_base_family_enum, s_unlumped_periphery_sink_families))
        for (unsigned type = 0; type < DEV_ELEMENT_MAX; ++type)
            if (connects(m_periphery_conn_matrix, type, UNLUMPED_PERIPHERY_SINK))
                mark(element(static_cast<int>(type)), UNLUMPED_PERIPHERY_SINK, false);
}

// Turns the sampled routes into delay ids for the current power setting. The lumped marks must be
// loaded and the nodes already sampled, because each switch is found by subtracting a node's own
// sampled delay. Averages gather in local_stats and reach switch_map after all routes are read;
// rc_based_switch_map is only checked here, not filled.
void ZORD_FITTER_DELAY_INFO_BUILDER::calculate_switch_delays(RC_SWITCH_MAP& rc_based_switch_map,
                                                             GID_SWITCH_MAP& gid_based_switch_map,
                                                             SWITCH_MAP& switch_map,
                                                             SWITCH_STATS_MAP& switch_stats) {
    int const setting = m_current_sampling_power_mode;
    bool const low_power_pass = m_second_pass;
    SWITCH_STATS_MAP local_stats;
    auto const delay_ids_of = [this](ZORD_DELAY const& delay) {
        short const rise_id = m_delay_id_manager.get_delay_id(zord_to_picoseconds(delay.rise_delay));
        short const fall_id = m_delay_id_manager.get_delay_id(zord_to_picoseconds(delay.fall_delay));
        return ZORD_DELAY_ID_PAIR(rise_id, fall_id);
    };

    for (std::size_t route_index = 0; route_index < m_sampled_routes.size(); ++route_index) {
        SAMPLED_ROUTE const& sampled_route = m_sampled_routes[route_index];
        // Routes are told apart by position: with 10 general routes, indices 0 to 9 are general.
        // Those must pass switch_delay_is_valid_for_sampling; the later ones skip that test and
        // may also add node-pair delays.
        bool const general = static_cast<int>(route_index) < m_num_general_routes_sampled;
        // Starting at 1 pairs each node with the one before it, so a route of one node or none
        // gives no samples.
        for (std::size_t inode = 1; inode < sampled_route.size(); ++inode) {
            unsigned const from = sampled_route[inode - 1].first;
            DEV_ELEMENT_ENUM const from_type = get_re_node_type(from);
            std::size_t to_index = inode;
            if (m_is_transitive_re[get_re_node_type(sampled_route[inode].first)]) {
                // The switch passes the transitive node on to the node after it, which carries the delay.
                ZORD_CHECK(inode < sampled_route.size() - 1);
                to_index = inode + 1;
            } else if (m_is_transitive_re[from_type]) {
                // The switch was already counted one step earlier. For A, T, B with T transitive,
                // the first step records A to B and the second, which starts from T, is skipped.
                continue;
            }
            unsigned const to = sampled_route[to_index].first;
            DEV_ELEMENT_ENUM const to_type = get_re_node_type(to);
            if (general && !switch_delay_is_valid_for_sampling(from, to))
                continue;

            ZORD_ELEM_PAIR const key(from_type, to_type);
            // Statistics the caller already has for this type pair replace the route samples.
            // try_emplace copies them once and ignores repeats, and the continue means that no
            // node-pair delay is recorded for such a pair either.
            if (auto const wc = switch_stats.find(key); wc != switch_stats.end()) {
                local_stats.try_emplace(key, wc->second);
                continue;
            }
            ZORD_DELAY switch_delay;
            // A lumped switch is measured on the driving node, the others on the driven node.
            // Looking the pair up also creates its entry if none was marked, and such a pair takes
            // the second branch as long as the flag defaults to false.
            if (switch_map[key].is_front_delay_lumped) {
                ZORD_CHECK(sampled_route[inode - 1].second.is_legal());
                ZORD_DELAY const annotated_delay = find_sampled_delay(from);
                ZORD_CHECK(annotated_delay.is_legal());
                // The route's delay for the node comes first and the node's own sampled delay,
                // held in annotated_delay, is taken away from it. A node that shows 120 on the
                // route and 90 by itself leaves 30 for the switch.
                switch_delay = switch_part(sampled_route[inode - 1].second, annotated_delay);
            } else {
                ZORD_CHECK_MSG(sampled_route[to_index].second.is_legal(),
                               "sampled_route[inode].second.is_legal()");
                ZORD_DELAY const annotated_delay = find_sampled_delay(to);
                ZORD_CHECK(annotated_delay.is_legal());
                switch_delay = switch_part(sampled_route[to_index].second, annotated_delay);
            }
            add_to_switch_stats(local_stats, key, switch_delay);

            // This sits after add_to_switch_stats, so the sample counts towards the type average
            // as well. Node pairs are not averaged: if the same two nodes turn up again, the later
            // delay replaces the earlier one.
            if (!general && m_wire_type[from_type] == WIRE_TYPE_PERIPHERY &&
                m_wire_type[to_type] == WIRE_TYPE_PERIPHERY) {
                ZORD_DELAY_ID_PAIR const ids = delay_ids_of(switch_delay);
                if (low_power_pass && !switch_support_low_power_mode(from_type, to_type))
                    continue;
                gid_based_switch_map[{from, to}][setting] = ids;
            }
        }
    }

    for (auto const& [key, stats] : local_stats) {
        if (low_power_pass && !switch_support_low_power_mode(key.first, key.second))
            continue;
        // Three samples with a rise sum of 90 give a rise delay of 30, which is then turned into
        // an id. Rise and fall are averaged separately.
        float const samples = static_cast<float>(stats.num_samples);
        switch_map[key].delay_id[setting] =
            delay_ids_of({stats.delay_sum.rise_delay / samples, stats.delay_sum.fall_delay / samples});
    }

    // Limited to the first pass, because the low-power pass leaves out the pairs that do not
    // support that mode and their ids stay unset. It runs before tweak_switch_delays, so each pair
    // needs a legal id of its own by this point.
    if (!low_power_pass && m_sampling_controls.exhaustive_switch_sampling) {
        auto const not_sampled = [](std::string const& kind, std::string const& from, std::string const& to) {
            std::string const message = kind + " switch (" + from + " -> " + to +
                                        ") is not sampled, there're probably some disconnected MCF elements";
            ZORD_FATAL(message.c_str());
        };
        for (auto const& [key, property] : switch_map)
            if (!property.delay_id[setting].is_legal())
                not_sampled("RE->RE", dstr_get_debug_string(key.first), dstr_get_debug_string(key.second));
        for (auto const& [key, ids] : gid_based_switch_map)
            if (!ids[setting].is_legal())
                not_sampled("GID->GID", m_zord_route_info->get_string_representation(key.first),
                            m_zord_route_info->get_string_representation(key.second));
        for (auto const& [key, ids] : rc_based_switch_map)
            if (!ids[setting].is_legal())
                not_sampled("WCID->WCID", std::to_string(key.first), std::to_string(key.second));
    }

    // Must stay ahead of the return below, as the adjustment applies to the low-power pass too.
    tweak_switch_delays(switch_map);

    if (low_power_pass)
        return;
    zord_fdi_msg_debug("%s", "");
    zord_fdi_msg_debug("Checking for unsampled switches ...");
    bool all_sampled = true;
    bool peripheral_missing = false;
    for (unsigned from = 0; from < DEV_ELEMENT_MAX; ++from) {
        if (holds(m_is_transitive_re, from))
            continue;
        // Only pairs that the chip or periphery matrix connects are expected. Transitive types are
        // left out on both sides, since the route loop records a switch under the types around
        // them.
        for (unsigned to = 0; to < DEV_ELEMENT_MAX; ++to) {
            if (holds(m_is_transitive_re, to) ||
                (!connects(m_chip_conn_matrix, from, to) && !connects(m_periphery_conn_matrix, from, to)))
                continue;
            DEV_ELEMENT_ENUM const from_type = element(static_cast<int>(from));
            DEV_ELEMENT_ENUM const to_type = element(static_cast<int>(to));
            if (switch_map.contains(ZORD_ELEM_PAIR(from_type, to_type)))
                continue;
            zord_fdi_msg_debug("%s -> %s not sampled", get_re_name_string(from_type).c_str(),
                               get_re_name_string(to_type).c_str());
            all_sampled = false;
            // One end outside the core is enough to make the gap peripheral, so a missing
            // core-to-periphery pair counts as such.
            if (m_wire_type[from] != WIRE_TYPE_CORE || m_wire_type[to] != WIRE_TYPE_CORE)
                peripheral_missing = true;
        }
    }
    // A peripheral gap is fatal whatever the controls say. A gap between core types is fatal only
    // under exhaustive sampling and is otherwise just logged.
    if (all_sampled)
        zord_fdi_msg_debug("Perfect. All switches are sampled");
    else if (peripheral_missing)
        ZORD_FATAL("Some peripheral switches are not sampled, exiting");
    else if (m_sampling_controls.exhaustive_switch_sampling)
        ZORD_FATAL("Some core switches are not sampled, exiting");
    else
        zord_fdi_msg_debug("Some core switches are not sampled, but that's ok");
}

// Gives the LOCAL_LINE to LAB_SECTOR switch the delay ids of the LAB_LINE to LAB_SECTOR switch.
// Both pairs must be in m_delays and in switch_map, and this is checked even on a low-power pass
// that then changes nothing.
void ZORD_FITTER_DELAY_INFO_BUILDER::tweak_switch_delays(SWITCH_MAP& switch_map) {
    ZORD_ELEM_PAIR ll_lsec_switch_id(LAB_LINE, LAB_SECTOR);
    ZORD_ELEM_PAIR lo_lsec_switch_id(LOCAL_LINE, LAB_SECTOR);
    ZORD_CHECK(m_delays->has_elem_pair_switch_type(ll_lsec_switch_id));
    ZORD_CHECK(m_delays->has_elem_pair_switch_type(lo_lsec_switch_id));
    auto const lab_line = switch_map.find(ll_lsec_switch_id);
    auto const local_line = switch_map.find(lo_lsec_switch_id);
    ZORD_CHECK(switch_map.find(ll_lsec_switch_id) != switch_map.end());
    ZORD_CHECK(switch_map.find(lo_lsec_switch_id) != switch_map.end());
    if (m_second_pass && !switch_support_low_power_mode(LOCAL_LINE, LAB_SECTOR))
        return;
    int const setting = m_current_sampling_power_mode;
    // Replaces whatever average the local line pair received. If the lab line pair has ids 7 and 9
    // for rise and fall, the local line pair ends with 7 and 9 too. Other power settings keep
    // their values.
    local_line->second.delay_id[setting] = lab_line->second.delay_id[setting];
}
