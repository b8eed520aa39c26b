// Wire delays by the constant and all methods.
//
// The constant method times one representative node and gives its type one delay; the all method times
// every node and groups the nodes whose delays are exactly equal, one delay per group. In the first pass
// they create the type's delay element and hand it to the body; in the second pass (power-tile setting 1)
// they add that setting's delays to the same element, but only for types whose delays depend on the
// setting. Either way each timed route is kept for the switch delay calculation, and a route replayed
// from the cache is timed again rather than searched.
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/die/zord_route_info.h"

namespace {

/// Largest and smallest compare by rise, then by fall.
bool is_larger(ZORD_DELAY const& one, ZORD_DELAY const& two) {
    // Rise decides and fall only breaks ties: (5, 1) is larger than (4, 9), and (5, 2) is larger
    // than (5, 1).
    return one.rise_delay > two.rise_delay ||
           (one.rise_delay == two.rise_delay && one.fall_delay > two.fall_delay);
}

// Orders the map that groups nodes by delay. Two delays share a key only when both rise and fall
// are equal, with no tolerance.
struct DELAY_LESS {
    bool operator()(ZORD_DELAY const& one, ZORD_DELAY const& two) const { return is_larger(two, one); }
};

/// The running statistics of one type's samples.
struct DELAY_STATS {
    // The extremes start beyond any real delay, so the first sample replaces both.
    ZORD_DELAY maximum{-1e30f, -1e30f};
    ZORD_DELAY minimum{1e30f, 1e30f};
    ZORD_DELAY sum{0.0f, 0.0f};
    int count = 0;

    // Keeps whole samples: the rise and fall of an extreme come from the same node and are not
    // picked separately.
    void add_extremes(ZORD_DELAY const& delay) {
        if (is_larger(delay, maximum))
            maximum = delay;
        if (is_larger(minimum, delay))
            minimum = delay;
    }
    // Separate from the extremes because the second pass adds the extremes once per group but the
    // mean once per member node.
    void add_to_mean(ZORD_DELAY const& delay) {
        sum.rise_delay += delay.rise_delay;
        sum.fall_delay += delay.fall_delay;
        ++count;
    }
    // Needs at least one sample; the all method checks the count before it calls this.
    ZORD_DELAY mean() const { return {sum.rise_delay / count, sum.fall_delay / count}; }
};

} // namespace

// False only in the second pass, for a type whose delays do not depend on the power-tile setting.
// Such a type is still timed for its routes, but its element and its statistics keep their
// first-pass values.
bool ZORD_FITTER_DELAY_INFO_BUILDER::is_recorded_in_this_pass(DEV_ELEMENT_ENUM type) const {
    return !m_second_pass || m_pwr_dependent_re[type];
}

void ZORD_FITTER_DELAY_INFO_BUILDER::set_element_lengths(ZORD_FITTER_DELAY_ELEMENT& element,
                                                         ELEMENT_INFO const& info) const {
    // A length of -1 means none was set, and the element then keeps its own value.
    if (info.m_maximum_length != -1)
        element.set_maximum_length(info.m_maximum_length);
    if (info.m_representative_full_length != -1)
        element.set_representative_full_length(info.m_representative_full_length);
}

// If the node's record is 1205 and its type starts at 1200, the index is 5. The all method stores
// delays by the index it passes to get_global_id and later finds them by this one, so the two
// numberings must match.
int ZORD_FITTER_DELAY_INFO_BUILDER::get_node_index(unsigned int gid) const {
    ZORD_ROUTE_ELEMENT const* const re = get_route_element(gid);
    ZORD_CHECK(re != NULL);
    // Its record in the element list less that of its type's first node.
    long const record = get_route_record(gid);
    return static_cast<int>(
        record -
        (*m_vector_route_element_list_info_ptr)[static_cast<std::size_t>(re->get_element_enum())].first);
}

// In the first pass this creates the element, and in the second it adds to it, so a type must keep
// the same sampling method in both. The second pass also needs the first to have handed the
// element over to the body.
void ZORD_FITTER_DELAY_INFO_BUILDER::cache_route_delays_sampled_using_constant_method(DEV_ELEMENT_ENUM type) {
    int const idx = get_element_index(type);
    ZORD_CHECK_MSG(idx != OPEN, "itype != OPEN");
    ELEMENT_INFO& info = m_element_info[static_cast<std::size_t>(idx)];
    bool const recorded = is_recorded_in_this_pass(type);
    bool const check_low_power = !recorded;

    ZORD_DELAY delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
    unsigned node = ZORD_ILLEGAL_GLOBAL_ID;
    // Replay takes the next cached object without checking which type it belongs to, so the types
    // must come in the order in which they were stored.
    if (m_fdi_cache && m_fdi_cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_RE_NODE_CONSTANT)) {
        ZORD_FDI_CACHE_OBJECT* const object =
            m_fdi_cache->get_next_object(ZORD_FDI_CACHE_TYPE_PATH_RE_NODE_CONSTANT);
        if (ZORD_FDI_PATH const* const path = object->cast_to_path()) {
            delay = get_fdi_path_delay(path, true, check_low_power);
            // The cached index says where in the route the sampled node stands. Without it the
            // node stays illegal, which the check below rejects for a recorded type.
            if (path->m_idx != -1)
                node = path->m_path[static_cast<std::size_t>(path->m_idx)];
        }
    } else {
        // Stops at the first node with a legal delay, which then represents the type. If there is
        // none, delay stays illegal, and that is an error only when the type is recorded.
        for (int index = 0; index < info.m_num_nodes; ++index) {
            node = m_zord_route_info->get_global_id(type, index);
            ROUTE route;
            int position = -1;
            delay = get_delay_of_re_with_path(node, info.m_check_fanin, info.m_check_fanout, true, route,
                                              position, check_low_power);
            if (delay.is_legal()) {
                if (m_fdi_cache) {
                    auto* const object = new ZORD_FDI_PATH_RE_NODE_CONSTANT();
                    object->m_path = route;
                    object->m_idx = static_cast<short>(position);
                    m_fdi_cache->add_object(object);
                }
                break;
            }
        }
    }
    // Leaves before the legality check and before info is written, so a type that is only timed
    // keeps its first-pass averages.
    if (!recorded)
        return;

    ZORD_CHECK(delay.is_legal());
    ZORD_CHECK_MSG(node != ZORD_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_FITTER_DELAY_ELEMENT* element = nullptr;
    if (m_second_pass) {
        element = m_delays->get_mutable_fitter_delay_element(type)->cast_to_constant_pattern();
    } else {
        element = new ZORD_FITTER_DELAY_ELEMENT_CONSTANT(type);
        set_element_lengths(*element, info);
    }
    // Delays are kept per power mode, so the second pass adds its own beside those of the first.
    element->set_average_linear_delays(delay, m_current_sampling_power_mode);

    // The fanout effect is sampled in one pass only: the second for Avocet, the first for the
    // other families. Types that are not recorded have already returned, so on Avocet only
    // setting-dependent types reach it.
    bool const fanout_effect_pass = m_base_family_enum == DEV_FAMILY_AVOCET ? m_second_pass : !m_second_pass;
    if (m_sampling_controls.sample_fanout_effect && should_sample_fanout_effect(type) && fanout_effect_pass)
        sample_fanout_effect(type, node, element);
    if (m_sampling_controls.compute_multicorner_scaling_factors &&
        should_include_in_multicorner_analysis(type))
        sample_multicorner_sampling_factors(node);
    // Position delays are sampled once, and the new element goes to the body after it has been
    // filled. In the second pass the body already has it.
    if (!m_second_pass) {
        if (should_sample_wire_position_delays(type))
            sample_wire_position_delays_for_wire(type, element);
        m_delays->add_fitter_delay_element(element);
    }
    print_re_summary(1, 1, delay, delay, delay);
    // With a single sample the average and the extremes coincide. find_sampled_delay reads the
    // average for constant types, so after a recorded second pass it returns that pass's delay.
    info.m_average_delay = delay;
    info.m_maximum_delay = delay;
    info.m_minimum_delay = delay;
    info.m_full_length_minimum_delay = delay;
    info.m_full_length_average_delay = delay;
}

// The first pass times each node and builds the groups. The second relies on those groups and
// times one member of each, taking nodes that were equal under the first setting to be equal under
// the second.
void ZORD_FITTER_DELAY_INFO_BUILDER::cache_route_delays_sampled_using_all_method(DEV_ELEMENT_ENUM type) {
    int const idx = get_element_index(type);
    ZORD_CHECK_MSG(idx != OPEN, "itype != OPEN");
    ELEMENT_INFO& info = m_element_info[static_cast<std::size_t>(idx)];
    bool const recorded = is_recorded_in_this_pass(type);
    bool const check_low_power = !recorded;
    int const num_nodes = info.m_num_nodes;
    // This is a reference to the stored vector, not a copy; find_sampled_delay reads the same
    // entries later.
    MEM_VECTOR<ZORD_DELAY>& node_delays = m_cached_all_route_delay[static_cast<std::size_t>(idx)];
    bool const multicorner = m_sampling_controls.compute_multicorner_scaling_factors &&
                             should_include_in_multicorner_analysis(type);
    // One node is enough for the scaling factors of a type, so the flag stops after the first node
    // that has a delay.
    bool multicorner_sampled = false;
    DELAY_STATS stats;

    ZORD_FITTER_DELAY_ELEMENT_ID* element = nullptr;
    if (m_second_pass) {
        element = m_delays->get_mutable_fitter_delay_element(type)->cast_to_id_pattern();
        // One node per group is timed again. A type whose delays do not depend on the setting keeps its
        // first-pass delays: its routes are still timed and kept for the switch delays.
        MEM_MULTIMAP<int, unsigned> const& groups = element->get_group_id_to_gid_mmap();
        for (int group = 0; group < static_cast<int>(element->get_num_group_ids()); ++group) {
            auto const [first, last] = groups.equal_range(group);
            if (first == last)
                continue;
            ZORD_DELAY delay = get_delay_of_re(first->second, info.m_check_fanin, info.m_check_fanout, true,
                                               check_low_power);
            // The call above was made for the route it keeps; its delay is dropped here.
            if (!recorded)
                continue;
            ZORD_CHECK(delay.is_legal());
            stats.add_extremes(delay);
            // The group's delay is written to each member and counted once per member, so large
            // groups weigh more. Three nodes at 100 and one at 200 average 125, not 150.
            for (auto member = first; member != last; ++member) {
                node_delays[static_cast<std::size_t>(get_node_index(member->second))] = delay;
                stats.add_to_mean(delay);
                if (multicorner && !multicorner_sampled) {
                    sample_multicorner_sampling_factors(member->second);
                    multicorner_sampled = true;
                }
            }
            element->add_simple_delays(group, delay, m_current_sampling_power_mode);
        }
        // Needed before the statistics: nothing was added to them, so the count check below would
        // fail.
        if (!recorded)
            return;
    } else {
        // Nodes that get no delay keep the illegal value, which find_sampled_delay recognises and
        // replaces with the type's average.
        node_delays.assign(static_cast<std::size_t>(num_nodes), ZORD_DELAY::ILLEGAL_ZORD_DELAY);
        element = new ZORD_FITTER_DELAY_ELEMENT_ID(type);
        set_element_lengths(*element, info);
        bool const replay =
            m_fdi_cache && m_fdi_cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_RE_NODE_ALL);
        MEM_MAP<ZORD_DELAY, int, DELAY_LESS> group_of_delay;
        for (int index = 0; index < num_nodes; ++index) {
            unsigned const node = m_zord_route_info->get_global_id(type, index);
            ZORD_DELAY delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
            if (replay) {
                ZORD_FDI_PATH const* const path =
                    m_fdi_cache->get_next_object(ZORD_FDI_CACHE_TYPE_PATH_RE_NODE_ALL)->cast_to_path();
                ZORD_CHECK(path != NULL);
                // An index of -1 marks a node that had no legal delay when the cache was filled.
                // It has used up its object, so the next node still gets its own.
                if (path->m_idx == -1)
                    continue;
                delay = get_fdi_path_delay(path, true, false);
                ZORD_CHECK(delay.is_legal());
            } else {
                ROUTE route;
                int position = -1;
                delay = get_delay_of_re_with_path(node, info.m_check_fanin, info.m_check_fanout, true, route,
                                                  position, false);
                if (m_fdi_cache) {
                    auto* const object = new ZORD_FDI_PATH_RE_NODE_ALL();
                    if (delay.is_legal()) {
                        object->m_path = route;
                        object->m_idx = static_cast<short>(position);
                    }
                    // An object is added even when the node has no legal delay. Replay reads one
                    // object per node, and a gap would give later nodes the wrong route.
                    m_fdi_cache->add_object(object);
                }
            }
            if (!delay.is_legal())
                continue;
            node_delays[static_cast<std::size_t>(index)] = delay;
            stats.add_extremes(delay);

            // OPEN is only a placeholder for a delay not seen before. Delays (10, 12), (10, 12)
            // and (10, 13) open a group at the first node, reuse it at the second and open another
            // at the third.
            auto [slot, is_new] = group_of_delay.emplace(delay, OPEN);
            if (is_new) {
                slot->second = element->add_new_group_id();
                element->add_simple_delays(slot->second, delay, m_current_sampling_power_mode);
            }
            int const group_id = slot->second;
            ZORD_CHECK(group_id != OPEN);
            // This membership is what the second pass walks to find the node to time and the nodes
            // that share its result.
            element->add_gid_to_group_id(node, group_id);
            if (multicorner && !multicorner_sampled) {
                sample_multicorner_sampling_factors(node);
                multicorner_sampled = true;
            }
            stats.add_to_mean(delay);
        }
        if (should_sample_wire_position_delays(type))
            sample_wire_position_delays_for_wire(type, element);
    }

    print_re_summary(stats.count, stats.count, stats.maximum, stats.minimum, stats.sum);
    int const icount = stats.count;
    // Guards the division in mean: a type with no legal sample at all stops here.
    ZORD_CHECK(icount >= 1);
    info.m_average_delay = stats.mean();
    info.m_minimum_delay = stats.minimum;
    info.m_maximum_delay = stats.maximum;
    // The average is taken over nodes rather than groups, and is stored for the current power mode
    // only.
    element->set_average_linear_delays(info.m_average_delay, m_current_sampling_power_mode);
    if (!m_second_pass)
        m_delays->add_fitter_delay_element(element);
}

// Valid only once the node's type has been sampled, since each method's result, and the average
// used as a fallback, are written then. After a recorded second pass the all and constant methods
// give that pass's delays.
ZORD_DELAY ZORD_FITTER_DELAY_INFO_BUILDER::find_sampled_delay(unsigned int gid) const {
    ZORD_CHECK_MSG(gid != ZORD_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    int const type_idx = get_element_index(get_re_node_type(gid));
    ZORD_CHECK(type_idx != OPEN);
    ELEMENT_INFO const& info = m_element_info[static_cast<std::size_t>(type_idx)];
    ZORD_DELAY delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
    switch (info.m_sampling_method) {
    case SAMPLING_METHOD_ALL: {
        int const index = get_node_index(gid);
        ZORD_CHECK(index < (int)m_cached_all_route_delay[type_idx].size());
        delay = m_cached_all_route_delay[static_cast<std::size_t>(type_idx)][static_cast<std::size_t>(index)];
        break;
    }
    case SAMPLING_METHOD_RC: {
        RC_WIRE_CLASSIFICATION const* const rc_class = find_re_classification(gid);
        ZORD_CHECK(rc_class != NULL);
        delay = rc_class->delay;
        break;
    }
    case SAMPLING_METHOD_CONSTANT: delay = info.m_average_delay; break;
    default: ZORD_FATAL("Unsupported sampling method");
    }
    // Covers nodes that could not be timed under the all method, and RC classes without a legal
    // delay.
    return delay.is_legal() ? delay : info.m_average_delay;
}
