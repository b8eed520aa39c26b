// Wire-class switch delay selection: which counted wire-class pairs get a delay of their own in this pass.
//
// Most pairs are rare, and timing each would cost a delay tree. The share rule chooses a pair whose count
// is more than a small share of its type pair's switches; the coverage rule takes the most frequent pairs
// of each type pair until they cover enough of it. A chosen pair is timed once on its first recorded
// segment, and its delay, weighted by its count, is credited to its type pair's statistics. In a later
// pass only the pairs timed in the first are timed again, for their setting.
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "host/core/cfg_settings.h"

#include <algorithm>

namespace {

/// Families that always take the coverage rule.
constexpr int s_coverage_rule_families[] = {42, 48, 50, 51};
// This type pair is treated apart twice: the coverage rule does not stop choosing its pairs early,
// and it keeps their delays out of the type pair's statistics.
ZORD_ELEM_PAIR const H4_TO_LAB_LINE{zord_fdi::H4, zord_fdi::LAB_LINE};

} // namespace

// Sorts the more frequent pair first. Both pairs must already be counted, since at() does not add
// a missing key. The strict comparison makes equal counts equivalent, which the stable sort relies
// on to keep their order.
bool ZORD_FITTER_DELAY_INFO_BUILDER::RC_BASED_SWITCH_VEC_COMPARE::operator()(WCID_PAIR const& one,
                                                                             WCID_PAIR const& two) const {
    return m_wcid_switch_count.at(one) > m_wcid_switch_count.at(two);
}

ZORD_ELEM_PAIR ZORD_FITTER_DELAY_INFO_BUILDER::get_type_pair_of(WCID_PAIR const& wcid_pair) {
    // A class that the map lacks reads as type 0, and enters the map with it.
    return {m_wcid_to_re_map[wcid_pair.first], m_wcid_to_re_map[wcid_pair.second]};
}

// Both rules end here for a pair they chose. The pair is timed on its recorded segment, its ids
// are stored for the current setting, and the delay is then credited to the type pair unless one
// of the two tests at the end holds it back. The caller must pass a counted pair that has no ids
// for this setting yet, and it advances paths_counter itself.
void ZORD_FITTER_DELAY_INFO_BUILDER::book_selected_wire_class_pair(RC_SWITCH_MAP& rc_based_switch_map,
                                                                   WCID_PAIR const& wcid_pair, int count,
                                                                   WCID_SWITCH_CONN& wcid_switch_conn,
                                                                   int paths_counter, SWITCH_MAP& switch_map,
                                                                   SWITCH_STATS_MAP& switch_stats,
                                                                   bool book_h4_to_lab_line) {
    // Counting stores a segment together with the first count of a pair, so a counted pair finds
    // one here. An uncounted pair would get an empty route, whose front the sampling reads.
    ROUTE const& segment = wcid_switch_conn[wcid_pair];
    ZORD_ELEM_PAIR const type_pair = get_type_pair_of(wcid_pair);
    int first_node_idx = OPEN;
    SAMPLED_ROUTE sampled_route;
    ZORD_DELAY switch_delay;
    // The first flag marks a wire-class switch, so the result can include the extra delay of the
    // source wire. A pair is counted only after its segment passed the route tests, hence a
    // failure here is treated as an error.
    bool const success =
        sample_wire_class_based_switch(segment, wcid_pair.first, wcid_pair.second, paths_counter, true, false,
                                       false, switch_map, first_node_idx, sampled_route, switch_delay);
    ZORD_CHECK(success);
    auto const existing = rc_based_switch_map.find(wcid_pair);
    // An entry may exist from an earlier setting. Its slot for the current power mode must still
    // be illegal, or a delay already taken would be overwritten.
    if (existing != rc_based_switch_map.end()) {
        ZORD_MULTI_DELAY_ID_PAIR const& multi_delay_id_pair = existing->second;
        ZORD_CHECK(!multi_delay_id_pair[m_current_sampling_power_mode].is_legal());
    }
    // The ids are stored before the two early returns below, so a pair left out of the statistics
    // still keeps its own delay.
    set_ids_of_current_setting(rc_based_switch_map, wcid_pair, switch_delay);
    if (!book_h4_to_lab_line && type_pair == H4_TO_LAB_LINE)
        return;
    // A segment of three nodes skips this test. A direct one is credited only if its two ends are
    // accepted, the same condition process_wc_based_route_segment() applies.
    if (segment.size() != 3 && !switch_delay_is_valid_for_sampling(segment.front(), segment.back()))
        return;
    add_to_switch_stats(switch_stats, type_pair, switch_delay, count);
}

// The coverage rule's way into the booking: it looks up the pair's count and passes false, which
// keeps H4 to LAB_LINE delays out of the statistics.
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_wire_class_based_switch_and_update_stats(
    RC_SWITCH_MAP& rc_based_switch_map, WCID_PAIR& wcid_pair, WCID_SWITCH_COUNT& wcid_switch_count,
    WCID_SWITCH_CONN& wcid_switch_conn, int& paths_counter, SWITCH_MAP& switch_map,
    SWITCH_STATS_MAP& switch_stats) {
    book_selected_wire_class_pair(rc_based_switch_map, wcid_pair, wcid_switch_count[wcid_pair],
                                  wcid_switch_conn, paths_counter, switch_map, switch_stats, false);
}

// Works in two steps. The first loop sums the counts per type pair, which must be complete before
// either rule can judge a share. Then one rule walks the pairs, times the chosen ones and adds up
// how many switches have a wire-class delay. paths_counter grows by one per timed pair and carries
// on from the caller's value.
void ZORD_FITTER_DELAY_INFO_BUILDER::select_wire_class_switches(RC_SWITCH_MAP& rc_based_switch_map,
                                                                WCID_SWITCH_COUNT& wcid_switch_count,
                                                                WCID_SWITCH_CONN& wcid_switch_conn,
                                                                int& paths_counter, SWITCH_MAP& switch_map,
                                                                SWITCH_STATS_MAP& switch_stats) {
    bool const coverage_rule =
        cfg_is_on("fdi_wcid_sampling_use_total_switch_threshold", false) ||
        std::ranges::find(s_coverage_rule_families, static_cast<int>(m_base_family_enum)) !=
            std::end(s_coverage_rule_families);
    bool const print = cfg_is_on("fdi_builder_print_wcid_based_switch_stats", false);
    MEM_MAP<ZORD_ELEM_PAIR, int> type_pair_total;
    MEM_MAP<ZORD_ELEM_PAIR, MEM_VECTOR<WCID_PAIR>> pairs_of_type_pair;
    long long total_count = 0;
    long long count_using_wcid_sampling = 0;
    for (auto const& [pair, count] : wcid_switch_count) {
        ZORD_ELEM_PAIR const type_pair = get_type_pair_of(pair);
        type_pair_total[type_pair] += count;
        total_count += count;
        // The share rule judges each pair by itself and needs no lists; the coverage rule needs
        // them for sorting.
        if (coverage_rule)
            pairs_of_type_pair[type_pair].push_back(pair);
    }
    // Asks without creating an entry. Indexing the map instead would add one, and both rules read
    // the presence of an entry as a sign of earlier sampling.
    auto const has_entry = [&](WCID_PAIR const& pair) { return rc_based_switch_map.contains(pair); };

    if (!coverage_rule) {
        for (auto const& [pair, count] : wcid_switch_count) {
            ZORD_ELEM_PAIR const type_pair = get_type_pair_of(pair);
            int const total = type_pair_total[type_pair];
            if (print)
                zord_fdi_msg_debug("%d : %d->%d / %d %d->%d\n", count, pair.first, pair.second, total,
                                   static_cast<int>(type_pair.first), static_cast<int>(type_pair.second));
            bool const has_ids = has_ids_of_current_setting(rc_based_switch_map, pair);
            // In the first pass the count must exceed the share, not just reach it: with a
            // fraction of 0.015625 and a total of 6400 the limit is 100, so 101 is chosen and 100
            // is not. In the second pass the legal slot 0 marks a pair timed before; has_entry()
            // is tested first so that the indexing cannot insert.
            bool const chosen = !m_second_pass
                                    ? static_cast<long double>(count) >
                                              static_cast<long double>(total) *
                                                  static_cast<long double>(
                                                      m_sampling_controls.wc_switch_fraction_threshold) &&
                                          !has_ids
                                    : has_entry(pair) && rc_based_switch_map[pair][0].is_legal() && !has_ids;
            if (!chosen) {
                // A pair that already has its ids needs no timing, but its switches still count
                // towards the percentage.
                if (has_ids)
                    count_using_wcid_sampling += count;
                continue;
            }
            book_selected_wire_class_pair(rc_based_switch_map, pair, count, wcid_switch_conn, paths_counter,
                                          switch_map, switch_stats, true);
            ++paths_counter;
            count_using_wcid_sampling += count;
        }
    } else {
        // Equal counts keep the order of the pairs' keys.
        for (auto& [type_pair, pairs] : pairs_of_type_pair)
            std::ranges::stable_sort(pairs, RC_BASED_SWITCH_VEC_COMPARE(wcid_switch_count));
        for (auto& [type_pair, pairs] : pairs_of_type_pair) {
            int const total = type_pair_total[type_pair];
            // Once cleared, this stays false for the rest of the type pair, so the less frequent
            // pairs that follow are left without an entry.
            bool keep_choosing = true;
            long long covered = 0;
            int num_chosen = 0;
            for (WCID_PAIR& pair : pairs) {
                int const count = wcid_switch_count[pair];
                bool const has_ids = has_ids_of_current_setting(rc_based_switch_map, pair);
                // The first half picks new pairs, in the first pass only. The second half picks a
                // pair that has an entry but no ids for this setting, and it does so even after
                // keep_choosing is cleared.
                bool const chosen =
                    (!m_second_pass && keep_choosing && !has_entry(pair)) || (has_entry(pair) && !has_ids);
                if (print)
                    zord_fdi_msg_debug("%d : %d->%d / %d %d->%d %s\n", count, pair.first, pair.second, total,
                                       static_cast<int>(type_pair.first), static_cast<int>(type_pair.second),
                                       chosen ? "(sampled)" : "");
                if (!chosen) {
                    if (has_ids)
                        count_using_wcid_sampling += count;
                    continue;
                }
                sample_wire_class_based_switch_and_update_stats(rc_based_switch_map, pair, wcid_switch_count,
                                                                wcid_switch_conn, paths_counter, switch_map,
                                                                switch_stats);
                count_using_wcid_sampling += count;
                ++paths_counter;
                covered += count;
                ++num_chosen;
                // Coverage and the number of pairs must both be exceeded. With a total of 1000, a
                // threshold of 0.75 and a minimum of 2, counts of 500 and 300 cover 0.8 but are
                // only two pairs; a third of 100 makes three, and choosing stops. H4 to LAB_LINE
                // never stops here.
                if (static_cast<float>(covered) / static_cast<float>(total) >
                        m_sampling_controls.wc_switch_coverage_threshold &&
                    static_cast<float>(num_chosen) > m_sampling_controls.wc_switch_min_pairs &&
                    type_pair != H4_TO_LAB_LINE)
                    keep_choosing = false;
            }
        }
    }

    zord_fdi_msg_debug("%s", "");
    zord_fdi_msg_debug("%d paths sampled", paths_counter);
    // A pass that counted no switch has none using wire-class sampling.
    double const percentage = total_count == 0 ? 0.0
                                               : 100.0 * static_cast<double>(count_using_wcid_sampling) /
                                                     static_cast<double>(total_count);
    zord_fdi_msg_debug("%.2f%% switches are using wcid->wcid sampling", percentage);
}
