// Wire-class switch gathering: the stage that finds the wire-class switches of the die and books their
// samples, in every power-tile pass.
//
// First it reads the switches inside the routes already timed in this pass, whose node delays are known.
// Then, with exhaustive switch sampling, it walks the fanouts of every node of the candidate wire types on
// the whole chip, times the segments that still need a sample and counts every wire-class pair on the way;
// a later pass, and a later build with a cache, replays the timed segments instead of walking the chip.
// It ends by turning the partial-wire samples into wire position delays and by choosing which counted pairs
// get a delay of their own (the selection).
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_to_picoseconds.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/die/zord_route_info.h"

#include <algorithm>

namespace {

constexpr int WIRE_TYPE_UNKNOWN = 0;
// For a destination of this wire type the extraction takes the base wire class of both end nodes
// and sets the load position to -1, so neither the load nor the fanout number refines the pair.
constexpr int WIRE_TYPE_INTERFACE = 2;
constexpr DEV_FAMILY_ENUM FAMILY_FRAGGING_IN_SECOND_PASS = DEV_FAMILY_AVOCET;
/// Families whose gathering takes only routes that may be timed as a whole.
constexpr int s_families_checking_route_validity[] = {14, 44};
/// Candidate types added by family: (base family, type).
constexpr std::pair<int, int> s_extra_candidate_types[] = {{14, 329}, {44, 520}};
// This pair is measured per wire class even when source classes are not refined and the load sits
// at a position other than -1; other pairs need one of those two conditions.
ZORD_ELEM_PAIR const H4_TO_LAB_LINE{zord_fdi::H4, zord_fdi::LAB_LINE};
constexpr int s_lines_with_local_input_muxes[] = {276, 43};

// Rise and fall are subtracted separately, and a result may be negative when the node was faster
// in the route than its annotated delay says.
ZORD_DELAY difference(ZORD_DELAY const& measured, ZORD_DELAY const& annotated) {
    return {measured.rise_delay - annotated.rise_delay, measured.fall_delay - annotated.fall_delay};
}

template <std::size_t N>
bool contains(int const (&table)[N], int value) {
    return std::ranges::find(table, value) != std::end(table);
}

} // namespace

// Exactly one of the two passes books wire position delays: the second for the family named above,
// the first for all others. The averages are handed to the delay elements in that pass alone.
bool ZORD_FITTER_DELAY_INFO_BUILDER::is_wire_position_pass() const {
    return m_base_family_enum == FAMILY_FRAGGING_IN_SECOND_PASS ? m_second_pass : !m_second_pass;
}

// A pair can have an entry that was filled under another power setting, so finding the key is not
// enough; the slot of the current setting must hold legal ids too. The lookup uses find and
// therefore adds no empty entry.
bool ZORD_FITTER_DELAY_INFO_BUILDER::has_ids_of_current_setting(RC_SWITCH_MAP const& rc_based_switch_map,
                                                                WCID_PAIR const& pair) const {
    auto const found = rc_based_switch_map.find(pair);
    return found != rc_based_switch_map.end() && found->second[m_current_sampling_power_mode].is_legal();
}

// Writes the slot of the current power setting and leaves the others as they are. Delays are cut
// to whole picoseconds before the ids are requested, so 60.9 ps and 60.2 ps both ask for the id of
// 60.
void ZORD_FITTER_DELAY_INFO_BUILDER::set_ids_of_current_setting(RC_SWITCH_MAP& rc_based_switch_map,
                                                                WCID_PAIR const& pair, ZORD_DELAY delay) {
    short const rise_id = m_delay_id_manager.get_delay_id(zord_to_picoseconds(delay.rise_delay));
    short const fall_id = m_delay_id_manager.get_delay_id(zord_to_picoseconds(delay.fall_delay));
    rc_based_switch_map[pair][m_current_sampling_power_mode] = ZORD_DELAY_ID_PAIR(rise_id, fall_id);
}

// Tells whether the wire still needs a sample for this load position. The output position is
// written on every path, also when the answer is false, and it forms the key under which the
// sample is then booked.
bool ZORD_FITTER_DELAY_INFO_BUILDER::decide_partial_wire(
    unsigned int from_gid, short load_position, PARTIAL_WIRE_DELAY_STATS const& partial_wire_delay_stats,
    short& position) const {
    position = load_position;
    DEV_ELEMENT_ENUM const from_type = get_re_node_type(from_gid);
    if (!should_sample_wire_position_delays(from_type) || !m_is_wire_with_length[from_type])
        return false;
    int const idx = get_element_index(from_type);
    SWITCH_DRIVER_INFO const& driver =
        m_driver_info[static_cast<std::size_t>(idx)][static_cast<std::size_t>(get_node_index(from_gid))];
    // Wires whose driver length differs from the representative full length of their type are left
    // out, so that one average per type and position does not mix wires of different lengths.
    if (driver.length != m_element_info[static_cast<std::size_t>(idx)].m_representative_full_length)
        return false;
    // A load position of -1 is booked under the whole length of the wire: with a driver length of
    // 4, a load at 2 keeps key 2 and a load at -1 gets key 4.
    if (position == -1)
        position = driver.length;
    // A position without samples qualifies whatever the limit is; after that the count must be
    // below the limit. With a limit of 3, the third sample is accepted at count 2 and a fourth is
    // refused.
    auto const found = partial_wire_delay_stats.find({from_type, position});
    return found == partial_wire_delay_stats.end() ||
           found->second.second < m_sampling_controls.wc_max_samples;
}

// Runs once per power-tile pass. The order matters: cached wire-class maps are restored first,
// then the routes already timed are read, then the rest of the chip is walked or replayed, and the
// averages and the selection come last because they use what the earlier steps collected.
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_wire_class_based_switch_delays(RC_SWITCH_MAP& rc_based_switch_map,
                                                                           SWITCH_MAP& switch_map,
                                                                           SWITCH_STATS_MAP& switch_stats) {
    zord_fdi_msg_debug("%s", "");
    zord_fdi_msg_debug("Start of wire class based delay sampling");
    if (!m_second_pass)
        set_wc_switch_info();
    zord_fdi_msg_debug("Extracting wire class based switches from previous sampled routes");

    // Stays null when no sampling data is loaded, which the chip walk accepts and the replay does
    // not. The maps are restored before the extraction because that step already asks for wire
    // class ids, and the cached segments carry ids that belong to these maps.
    ZORD_FDI_WIRECLASS_SAMPLING_DATA const* cached = nullptr;
    if (m_fdi_cache && m_fdi_cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_WIRECLASS_SAMPLING_DATA)) {
        cached = m_fdi_cache->get_next_object(ZORD_FDI_CACHE_TYPE_WIRECLASS_SAMPLING_DATA)
                     ->cast_to_wireclass_sampling_data();
        ZORD_CHECK(cached != NULL);
        m_refined_src_wire_class_id_map = cached->m_refined_src_wire_class_id_map;
        m_refined_dest_wire_class_id_map = cached->m_refined_dest_wire_class_id_map;
        m_wcid_to_re_map = cached->m_wcid_to_re_map;
        // New ids must not collide with the restored refined ones.
        auto const raise_past = [this](short id) {
            // Keeps the counter one above the highest restored id. With a counter of 10, a
            // restored 12 raises it to 13, while a restored 9 changes nothing.
            if (id >= m_num_wire_class_ids)
                m_num_wire_class_ids = static_cast<short>(id + 1);
        };
        for (auto const& [key, id] : m_refined_src_wire_class_id_map)
            raise_past(id);
        for (auto const& [key, id] : m_refined_dest_wire_class_id_map)
            raise_past(id);
    }

    PARTIAL_WIRE_DELAY_STATS partial_wire_delay_stats;
    SAMPLED_RE_SWITCHES sampled_re_switches;
    // Has to come before the chip walk: the type pairs it records are no longer new to the walk,
    // and the position samples it books count toward the same limit.
    extract_wire_class_switches_from_sampled_routes(rc_based_switch_map, switch_map, switch_stats,
                                                    partial_wire_delay_stats, sampled_re_switches);

    // Without exhaustive sampling the stage ends with the extraction: the position averages and
    // the selection both lie inside this branch.
    if (m_sampling_controls.exhaustive_switch_sampling) {
        WCID_SWITCH_COUNT wcid_switch_count;
        WCID_SWITCH_CONN wcid_switch_conn;
        int paths_counter = 0;
        zord_fdi_msg_debug("Gathering wire class based switches from the rest of the chip");
        if (m_fdi_cache && m_fdi_cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_WIRECLASS_SWITCH)) {
            if (!m_second_pass) {
                // The chip walk hands these maps to the delays itself when it finishes; the replay
                // bypasses the walk and has to do it here, likewise in the first pass only.
                m_delays->set_refined_src_wire_class_id_map(m_refined_src_wire_class_id_map);
                m_delays->set_refined_dest_wire_class_id_map(m_refined_dest_wire_class_id_map);
            }
            bool const partial_wire_pass = is_wire_position_pass();
            for (ZORD_FDI_CACHE_OBJECT* const object :
                 m_fdi_cache->get_objects(ZORD_FDI_CACHE_TYPE_PATH_WIRECLASS_SWITCH)) {
                ZORD_FDI_PATH* const any_path = object->cast_to_path();
                ZORD_FDI_PATH_WIRECLASS_SWITCH* const path =
                    any_path ? any_path->cast_to_wireclass_switch() : nullptr;
                ZORD_CHECK(path != NULL);
                // The segment, position and id pair are copied out of the cached object, so
                // nothing done to these arguments during the call reaches the object, which a
                // later pass may replay again.
                ROUTE segment = path->m_path;
                WIRE_POSITION_KEY wire_position = path->m_partial_wire;
                WCID_PAIR wcid_pair{path->m_from_wcid, path->m_to_wcid};
                // The stored flags stand in for the decisions of the walk, so neither the sample
                // limit nor the set of known type pairs is consulted again here. The partial-wire
                // flag is additionally masked by the pass, because the same segments are replayed
                // in passes that book no positions.
                process_wc_based_route_segment(
                    segment, wire_position, wcid_pair, partial_wire_pass && path->m_sample_partial_wire,
                    path->m_sample_wc_based_switch, path->m_sample_re_based_switch, switch_map, switch_stats,
                    partial_wire_delay_stats, wcid_switch_count, wcid_switch_conn, sampled_re_switches,
                    paths_counter);
            }
            // The replay needs both cached types together: the segments and the sampling data with
            // the counts. The chip walk stores and marks both at its end.
            ZORD_CHECK(cached != NULL);
            // These assignments replace whatever the replay has counted. It visits just the
            // segments for which the walk reported a sample, whereas the stored counts were taken
            // at the end of the full walk and so include the pairs met without one.
            wcid_switch_count = cached->m_wcid_switch_count;
            wcid_switch_conn = cached->m_wcid_switch_conn;
        } else {
            gather_wire_class_switches_from_chip(switch_map, switch_stats, partial_wire_delay_stats,
                                                 wcid_switch_count, wcid_switch_conn, sampled_re_switches,
                                                 paths_counter);
        }

        if (m_use_new_wire_fragging && is_wire_position_pass()) {
            // With the new fragging the extraction and the chip walk request no partial-wire
            // samples, so an entry at this point would mix two ways of sampling in one average.
            ZORD_CHECK(partial_wire_delay_stats.size() == 0);
            new_sample_wire_fragging(partial_wire_delay_stats);
        }
        if (is_wire_position_pass()) {
            for (auto const& [key, samples] : partial_wire_delay_stats) {
                // Each entry holds a sum and its count. Three samples with rises of 240, 250 and
                // 260 ps are stored as 750 ps and 3, and give a position delay of 250 ps.
                auto const& [sum, count] = samples;
                m_delays->get_mutable_fitter_delay_element(key.first)->add_wire_position_delay(
                    key.second, ZORD_DELAY(sum.rise_delay / static_cast<float>(count),
                                           sum.fall_delay / static_cast<float>(count)));
            }
        }
        select_wire_class_switches(rc_based_switch_map, wcid_switch_count, wcid_switch_conn, paths_counter,
                                   switch_map, switch_stats);
    }

    zord_fdi_msg_debug("%s", "");
    zord_fdi_msg_debug("total number of wcids = %d\n", m_num_wire_class_ids);
    zord_fdi_msg_debug("End of wire class based delay sampling");
}

// Looks at each hop of each timed route and derives the switch delay by subtraction, without
// timing anything new. A hop may yield a wire-class delay, a wire position sample, a further count
// for a known delay, or nothing.
void ZORD_FITTER_DELAY_INFO_BUILDER::extract_wire_class_switches_from_sampled_routes(
    RC_SWITCH_MAP& rc_based_switch_map, SWITCH_MAP& switch_map, SWITCH_STATS_MAP& switch_stats,
    PARTIAL_WIRE_DELAY_STATS& partial_wire_delay_stats, SAMPLED_RE_SWITCHES& sampled_re_switches) {
    bool const check_route_validity = contains(s_families_checking_route_validity, m_base_family_enum);
    bool const partial_wire_allowed = !m_use_new_wire_fragging && is_wire_position_pass();
    for (SAMPLED_ROUTE const& sampled_route : m_sampled_routes) {
        ROUTE nodes;
        if (check_route_validity)
            for (auto const& [gid, delay] : sampled_route)
                nodes.push_back(gid);
        for (std::size_t inode = 1; inode < sampled_route.size(); ++inode) {
            // The check is made per hop, with the index of the hop's first node, so one rejected
            // hop does not discard the rest of its route. For other families the node list stays
            // empty and the check is not called.
            if (check_route_validity &&
                !is_path_valid_for_delay_sampling(nodes, true, true, static_cast<int>(inode) - 1))
                continue;
            unsigned const from = sampled_route[inode - 1].first;
            unsigned const to = sampled_route[inode].first;
            DEV_ELEMENT_ENUM const from_type = get_re_node_type(from);
            // A transitive node is treated as a mux inside the switch, not as its destination. In
            // a route A, M, B with M transitive, the hop from A to M is booked as the switch from
            // A to B, with M kept as the middle node.
            bool const three_nodes = m_is_transitive_re[get_re_node_type(to)];
            unsigned const mux = three_nodes ? to : ZORD_ILLEGAL_GLOBAL_ID;
            if (three_nodes) {
                // A transitive node needs a successor in the route, since the next statements read
                // the node after it as the real destination.
                ZORD_CHECK(inode < sampled_route.size() - 1);
                if (m_is_transitive_re[from_type])
                    continue;
            }
            unsigned const dest = three_nodes ? sampled_route[inode + 1].first : to;
            DEV_ELEMENT_ENUM const dest_type = get_re_node_type(dest);
            int const from_type_idx = get_element_index(from_type);
            int const to_type_idx = get_element_index(dest_type);
            ZORD_CHECK(from_type_idx != OPEN && to_type_idx != OPEN);
            if (!m_is_wc_switch_src[from_type] || !m_is_wc_switch_dest[dest_type])
                continue;
            // In the second pass a switch is skipped unless the node that carries its delay
            // depends on the power setting. A pair that is absent from the switch map counts as
            // not dependent.
            if (m_second_pass && !switch_support_low_power_mode(from_type, dest_type))
                continue;

            bool const interface_dest = get_wire_type_of(dest_type) == WIRE_TYPE_INTERFACE;
            unsigned const before_dest = three_nodes ? mux : from;
            // The source class is looked up with the node that directly follows the wire, which is
            // the mux if there is one. The destination class below is looked up with the node that
            // directly drives the destination, for the same reason.
            short const src_wcid = interface_dest ? get_base_wire_class_id(from)
                                                  : get_src_wire_class_id(from, three_nodes ? mux : dest);
            if (src_wcid == -1)
                continue;
            short const dest_wcid =
                interface_dest
                    ? get_base_wire_class_id(dest)
                    : get_fanout_wire_class_id(before_dest, dest, get_fanout_number(before_dest, dest));
            if (dest_wcid == -1)
                continue;
            short const load_position =
                interface_dest ? short{-1} : get_load_position(from, three_nodes ? mux : dest);
            short position = load_position;
            bool const partial_wire =
                partial_wire_allowed &&
                decide_partial_wire(from, load_position, partial_wire_delay_stats, position);

            WCID_PAIR const wcid_pair{src_wcid, dest_wcid};
            ZORD_ELEM_PAIR const switch_id(from_type, dest_type);
            // An id pair from an earlier hop of the same pass makes a new class measurement
            // unnecessary. If source classes are not refined, loads at a position other than -1
            // are not booked per class, apart from the one exempt type pair.
            bool const complete = has_ids_of_current_setting(rc_based_switch_map, wcid_pair);
            bool const counted_per_class = m_sampling_controls.refine_src_wire_classes ||
                                           load_position == -1 || switch_id == H4_TO_LAB_LINE;
            bool const wc_switch = !complete && counted_per_class;
            bool const work = wc_switch || partial_wire;
            // Recorded before the test for work, so a type pair that was merely seen here also
            // counts as sampled for the chip walk. Hops dropped further up, for instance for lack
            // of a wire class id, leave no mark.
            sampled_re_switches.insert(switch_id);

            if (!work) {
                // A repeated switch still adds weight to the type average, using the delay read
                // back from its ids. If a class pair occurs in five valid hops, the first adds the
                // measured delay and the other four add the stored one, which makes five samples.
                bool const known = complete &&
                                   (m_sampling_controls.refine_src_wire_classes || load_position == -1) &&
                                   (three_nodes || switch_delay_is_valid_for_sampling(from, dest));
                if (known)
                    add_to_switch_stats(switch_stats, switch_id,
                                        get_delay_from_id_pair(
                                            rc_based_switch_map[wcid_pair][m_current_sampling_power_mode]));
                continue;
            }

            ZORD_DELAY switch_delay;
            // The switch delay is what its carrying node took in this route beyond the annotated
            // delay of that node: 130 ps in the route against 100 ps annotated gives 30 ps. The
            // carrying node is the source if the delay is lumped at the front, otherwise the
            // destination, which lies one entry further on behind a mux.
            if (switch_map[switch_id].is_front_delay_lumped) {
                ZORD_CHECK(sampled_route[inode - 1].second.is_legal());
                ZORD_DELAY const annotated_delay = find_sampled_delay(from);
                ZORD_CHECK(annotated_delay.is_legal());
                switch_delay = difference(sampled_route[inode - 1].second, annotated_delay);
            } else {
                std::size_t const node_idx = three_nodes ? inode + 1 : inode;
                ZORD_CHECK(sampled_route[node_idx].second.is_legal());
                ZORD_DELAY const annotated_curr_delay = find_sampled_delay(dest);
                ZORD_CHECK(annotated_curr_delay.is_legal());
                switch_delay = difference(sampled_route[node_idx].second, annotated_curr_delay);
            }
            if (partial_wire) {
                // With a front-lumped delay, the difference at the source wire is already the
                // switch delay, and adding it again below would count it twice.
                ZORD_CHECK(!switch_map[switch_id].is_front_delay_lumped);
                ZORD_DELAY const annotated_prev_delay = find_sampled_delay(from);
                ZORD_CHECK(annotated_prev_delay.is_legal());
                ZORD_DELAY const& wire_delay = sampled_route[inode - 1].second;
                // The load position also changes the delay of the source wire, and that change is
                // charged to the switch. A wire at 250 ps against 240 ps annotated turns a switch
                // delay of 30 ps into 40 ps, while the position statistics take the full 250 ps.
                ZORD_DELAY const extra = difference(wire_delay, annotated_prev_delay);
                switch_delay.rise_delay += extra.rise_delay;
                switch_delay.fall_delay += extra.fall_delay;
                // A new entry starts with this sample and a count of 1, so the sums are extended
                // only when the key was already there; adding in both cases would count the first
                // sample twice.
                auto const [entry, is_new] =
                    partial_wire_delay_stats.try_emplace({from_type, position}, wire_delay, 1);
                if (!is_new) {
                    entry->second.first.rise_delay += wire_delay.rise_delay;
                    entry->second.first.fall_delay += wire_delay.fall_delay;
                    ++entry->second.second;
                }
            }
            // The ids are requested before the test below, so a hop sampled just for its wire
            // position also asks the manager for them. Moving these calls behind the test would
            // change which delays the manager gets to see.
            short const rise_id =
                m_delay_id_manager.get_delay_id(zord_to_picoseconds(switch_delay.rise_delay));
            short const fall_id =
                m_delay_id_manager.get_delay_id(zord_to_picoseconds(switch_delay.fall_delay));
            if (!wc_switch)
                continue;
            // A two-node switch that fails the validity test is kept out of the type average but
            // still gets its wire-class ids in the next statement. Switches through a mux skip the
            // test.
            if (three_nodes || switch_delay_is_valid_for_sampling(from, dest))
                add_to_switch_stats(switch_stats, switch_id, switch_delay);
            rc_based_switch_map[wcid_pair][m_current_sampling_power_mode] =
                ZORD_DELAY_ID_PAIR(rise_id, fall_id);
        }
    }
}

// Visits the fanouts of every node of the candidate types and passes on the switches that need a
// class, a position or a type sample. Pairs that already have ids are not filtered out here,
// because the shared counts have to cover them as well.
void ZORD_FITTER_DELAY_INFO_BUILDER::gather_wire_class_switches_from_chip(
    SWITCH_MAP& switch_map, SWITCH_STATS_MAP& switch_stats,
    PARTIAL_WIRE_DELAY_STATS& partial_wire_delay_stats, WCID_SWITCH_COUNT& wcid_switch_count,
    WCID_SWITCH_CONN& wcid_switch_conn, SAMPLED_RE_SWITCHES& sampled_re_switches, int& paths_counter) {
    VTL_BOOL_VECTOR is_candidate(DEV_ELEMENT_MAX, false);
    for (unsigned type = 0; type < DEV_ELEMENT_MAX; ++type) {
        int const idx = get_element_index(static_cast<DEV_ELEMENT_ENUM>(type));
        // A type qualifies if its wire type is known, it has an element index and it is sampled by
        // the RC method. The family table then adds types without these tests, for example type
        // 329 for family 14.
        if (get_wire_type_of(static_cast<DEV_ELEMENT_ENUM>(type)) != WIRE_TYPE_UNKNOWN && idx != OPEN &&
            m_element_info[static_cast<std::size_t>(idx)].m_sampling_method == SAMPLING_METHOD_RC)
            is_candidate.set_value(type, true);
    }
    for (auto const& [family, type] : s_extra_candidate_types)
        if (m_base_family_enum == family)
            is_candidate.set_value(static_cast<unsigned>(type), true);
    paths_counter = 0;
    bool const partial_wire_allowed = !m_use_new_wire_fragging && !m_second_pass;
    bool const unconnected_lims = arch_may_have_unconnected_lims();

    TRANSITIVE_FANOUT_INFO fanout_info;
    // The record buffer is sized once and reused for each source node, so entries at or beyond
    // num_fanouts may be left over from an earlier node and must not be read.
    fanout_info.fanouts.resize(TRANSITIVE_FANOUT_RECORD_SIZE);
    // One segment buffer for every switch of the die.
    ROUTE segment;
    segment.reserve(3);
    for (unsigned t = 0; t < DEV_ELEMENT_MAX; ++t) {
        auto const type = static_cast<DEV_ELEMENT_ENUM>(t);
        // Transitive types are not walked as sources; they appear as the mux node of the fanouts
        // of the wires that drive them.
        if (!is_candidate[t] || m_is_transitive_re[t])
            continue;
        for (int index = 0; index < m_zord_route_info->get_num_element(type); ++index) {
            unsigned const src = m_zord_route_info->get_global_id(type, index);
            if (get_base_wire_class_id(src) == -1)
                continue;
            compute_transitive_fanout_info(src, fanout_info);
            for (int entry = 0; entry < fanout_info.num_fanouts; ++entry) {
                TRANSITIVE_SINGLE_FANOUT_INFO const& fanout =
                    fanout_info.fanouts[static_cast<std::size_t>(entry)];
                DEV_ELEMENT_ENUM const to_type = get_re_node_type(fanout.to_gid);
                if (!is_candidate[to_type])
                    continue;
                // On architectures that may have unconnected lims, a line of these two types that
                // drives no leim is ignored as a destination, so it adds neither a sample nor a
                // count.
                if (unconnected_lims && contains(s_lines_with_local_input_muxes, to_type) &&
                    get_num_leim_fanout_from_lab_or_local_line(fanout.to_gid) == 0)
                    continue;
                bool const mux_exist = fanout.mux_gid != ZORD_ILLEGAL_GLOBAL_ID;
                bool const wire_class_switch = m_is_wc_switch_src[type] && m_is_wc_switch_dest[to_type];
                short load_position = -1;
                // A pair outside the wire-class types keeps load position -1 and is not tested for
                // class ids. It can still go on as the first sample of its type pair.
                if (wire_class_switch) {
                    load_position = get_load_position(src, fanout.to_gid);
                    if (fanout.src_wire_class_id == -1 || fanout.to_wire_class_id == -1)
                        continue;
                    // Behind a mux the destination must carry its base class, not one refined by
                    // fanout; the check stops the build if the fanout computation delivers
                    // anything else.
                    ZORD_CHECK_MSG(!mux_exist ||
                                       fanout.to_wire_class_id == get_base_wire_class_id(fanout.to_gid),
                                   "!mux_exist || to_wire_class_id == get_base_wire_class_id (to_gid)");
                }
                short position = load_position;
                bool const partial_wire =
                    partial_wire_allowed &&
                    decide_partial_wire(src, load_position, partial_wire_delay_stats, position);
                ZORD_ELEM_PAIR const switch_id(type, to_type);
                bool const wc_switch =
                    wire_class_switch && (m_sampling_controls.refine_src_wire_classes ||
                                          load_position == -1 || switch_id == H4_TO_LAB_LINE);
                bool const work = wc_switch || partial_wire;
                // A type pair not yet in the set is passed on even without class or position work,
                // so that the pair gets at least an attempt at a sample.
                bool const type_pair = !sampled_re_switches.contains(switch_id);
                if (!type_pair && !work)
                    continue;

                // The segment is rebuilt in place as source and destination, or as source, mux and
                // destination. Three nodes is the maximum, so the reserved capacity suffices and
                // the walk does not allocate for each switch.
                segment.assign(1, src);
                if (mux_exist)
                    segment.push_back(fanout.mux_gid);
                segment.push_back(fanout.to_gid);
                WIRE_POSITION_KEY wire_position{type, position};
                WCID_PAIR wcid_pair{fanout.src_wire_class_id, fanout.to_wire_class_id};
                bool const sampled = process_wc_based_route_segment(
                    segment, wire_position, wcid_pair, partial_wire, wc_switch, type_pair, switch_map,
                    switch_stats, partial_wire_delay_stats, wcid_switch_count, wcid_switch_conn,
                    sampled_re_switches, paths_counter);
                // Stored only when the call reports a sample, and only after it, so the object
                // takes the segment, ids and position as the call left them. The flags keep the
                // decisions made before the call, which the replay cannot make again. The new
                // object is handed to the cache and not deleted here.
                if (m_fdi_cache && sampled) {
                    auto* const path = new ZORD_FDI_PATH_WIRECLASS_SWITCH();
                    path->m_path = segment;
                    path->m_from_wcid = wcid_pair.first;
                    path->m_to_wcid = wcid_pair.second;
                    path->m_partial_wire = wire_position;
                    path->m_sample_partial_wire = partial_wire;
                    path->m_sample_wc_based_switch = wc_switch;
                    path->m_sample_re_based_switch = type_pair;
                    m_fdi_cache->add_object(path);
                }
            }
        }
    }

    // Done after the walk so that ids refined on the way are part of the maps handed over.
    if (!m_second_pass) {
        m_delays->set_refined_src_wire_class_id_map(m_refined_src_wire_class_id_map);
        m_delays->set_refined_dest_wire_class_id_map(m_refined_dest_wire_class_id_map);
    }
    if (m_fdi_cache) {
        // From here on a later pass takes the replay branch. The mark therefore has to follow the
        // last stored segment; without a cache, each pass walks the chip again.
        m_fdi_cache->set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_WIRECLASS_SWITCH);
        // A snapshot of the maps and counts as they stand after the whole walk. The replay needs
        // the maps to interpret the stored ids and the counts to feed the selection, neither of
        // which it could rebuild from the segments alone.
        auto* const data = new ZORD_FDI_WIRECLASS_SAMPLING_DATA();
        data->set_refined_src_wire_class_id_map(m_refined_src_wire_class_id_map);
        data->set_refined_dest_wire_class_id_map(m_refined_dest_wire_class_id_map);
        data->set_wcid_to_re_map(m_wcid_to_re_map);
        data->set_wcid_switch_count(wcid_switch_count);
        data->set_wcid_switch_conn(wcid_switch_conn);
        m_fdi_cache->add_object(data);
        m_fdi_cache->set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_WIRECLASS_SAMPLING_DATA);
    }
}
