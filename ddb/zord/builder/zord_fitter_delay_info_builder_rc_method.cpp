// Wire delays by the rc method.
//
// The nodes of a type are sorted into wire classes by logical length, driver switch type and rc product;
// one representative per class is timed and stands for every node of the class. The type's delay element
// keeps, per (length, driver), the class delays ordered by rc, and the wire class of every node, so that a
// query can interpolate by a node's own rc. Classes are made in the first pass and timed again, for the
// power-dependent types, in the second.
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_to_picoseconds.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/die/zord_route_info.h"
#include "host/names/names.h"

#include <algorithm>
#include <climits>

namespace {

// Caps the classes collected by length for multicorner sampling; the class preferred for fanout
// sampling is appended after the cap, so up to 21 are sampled.
constexpr int MAX_MULTICORNER_CLASSES = 20;

// Orders by rise delay and looks at fall delay only on an exact tie: (5, 1) is larger than (4, 9),
// and (5, 2) larger than (5, 1).
bool is_larger(ZORD_DELAY const& one, ZORD_DELAY const& two) {
    return one.rise_delay > two.rise_delay ||
           (one.rise_delay == two.rise_delay && one.fall_delay > two.fall_delay);
}

/// Delay sums weighted by the number of nodes of each class.
struct WEIGHTED_DELAYS {
    ZORD_DELAY sum{0.0f, 0.0f};
    int weight = 0;

    void add(ZORD_DELAY const& delay, int num_nodes) {
        sum.rise_delay += delay.rise_delay * static_cast<float>(num_nodes);
        sum.fall_delay += delay.fall_delay * static_cast<float>(num_nodes);
        weight += num_nodes;
    }
    // Needs a weight above zero, as it divides by it. A class of 3 nodes at 100 and one of 1 node
    // at 200 give (300 + 200) / 4 = 125.
    ZORD_DELAY mean() const {
        return {sum.rise_delay / static_cast<float>(weight), sum.fall_delay / static_cast<float>(weight)};
    }
};

} // namespace

bool ZORD_FITTER_DELAY_INFO_BUILDER::get_node_rc_property(
    unsigned int gid, ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES& out_props) const {
    m_delays->find_node_rc(gid, out_props);
    if (m_sampling_controls.quantize_rc) {
        // Rounds to the nearest multiple of the step: the cast truncates toward zero, so half a
        // step is first added in the direction of the sign. With step 0.5, 1.3 becomes (1.3 +
        // 0.25) / 0.5 = 3.1, cut to 3, hence 1.5; -1.3 becomes -1.5. The step must not be zero.
        float const step = m_sampling_controls.rc_resolution;
        float const sign = out_props.rc > 0 ? 1.0f : -1.0f;
        out_props.rc =
            step * static_cast<float>(static_cast<long long>((out_props.rc + sign * step * 0.5f) / step));
    }
    return true;
}

// Times the representative of each class through get_delay_of_re_with_path, feeds legal delays
// into the type's element, and derives the type's average, minimum and maximum, weighting averages
// by class size. The first pass builds and registers the element; the second works on that same
// element.
void ZORD_FITTER_DELAY_INFO_BUILDER::cache_route_delays_sampled_using_rc_method(DEV_ELEMENT_ENUM type) {
    int const idx = get_element_index(type);
    ZORD_CHECK_MSG(idx != OPEN, "itype != OPEN");
    ELEMENT_INFO& info = m_element_info[static_cast<std::size_t>(idx)];
    int const max_length = info.m_maximum_length;
    ZORD_CHECK(max_length >= 0);
    MEM_VECTOR<WIRE_CLASS_MAP>& classes = m_wire_classifications[static_cast<std::size_t>(idx)];
    // Lengths 0 and max_length are both used as indexes, hence the extra entry. The vector only
    // grows here, so classes made in the first pass are still there in the second.
    if (classes.size() < static_cast<std::size_t>(max_length) + 1)
        classes.resize(static_cast<std::size_t>(max_length) + 1);

    // A type not recorded in this pass is still timed, but only for the route that the call
    // stores; its delay is dropped. The low-power check spares it the timing in the second pass
    // when its route has no low-power switch.
    bool const recorded = is_recorded_in_this_pass(type);
    bool const check_low_power = !recorded;
    bool const restored =
        m_fdi_cache && m_fdi_cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_RE_NODE_RC_SAMPLING_DATA);
    MEM_VECTOR<short> per_node_ids;
    if (!m_second_pass)
        per_node_ids = classify_rc_element_type(type, idx);

    ZORD_FITTER_DELAY_ELEMENT_RC* element = nullptr;
    if (m_second_pass) {
        element = m_delays->get_mutable_fitter_delay_element(type)->cast_to_rc_pattern();
    } else {
        element = new ZORD_FITTER_DELAY_ELEMENT_RC(type);
        set_element_lengths(*element, info);
    }

    // Start values beyond real delays, so that the first legal class replaces each of them.
    ZORD_DELAY maximum{-1e30f, -1e30f};
    ZORD_DELAY minimum{1e30f, 1e30f};
    ZORD_DELAY full_length_minimum{1e30f, 1e30f};
    WEIGHTED_DELAYS all_classes;
    WEIGHTED_DELAYS full_length_classes;
    int num_classes = 0;
    RC_WIRE_CLASSIFICATION const* best_wire_class = nullptr;
    MEM_VECTOR<RC_WIRE_CLASSIFICATION const*> multicorner_classes;

    for (int length = 0; length <= max_length; ++length) {
        for (auto& [key, wire_ientry] : classes[static_cast<std::size_t>(length)]) {
            ZORD_CHECK(wire_ientry != NULL);
            RC_WIRE_CLASSIFICATION& wire_class = *wire_ientry;
            if (wire_class.sampled_gid == ZORD_ILLEGAL_GLOBAL_ID)
                continue;
            ROUTE route;
            int position = -1;
            ZORD_DELAY delay =
                get_delay_of_re_with_path(wire_class.sampled_gid, info.m_check_fanin, info.m_check_fanout,
                                          true, route, position, check_low_power);
            if (!recorded)
                continue;
            short const wcid = get_wire_class_id(&wire_class);
            // Illegal means that the node is not valid for sampling, or that a checked neighbour
            // on its sample route is not of the preferred type. The class id is noted, and the
            // class counts in no average.
            if (!delay.is_legal()) {
                m_wcids_with_illegal_delay.insert(wcid);
                continue;
            }
            wire_class.delay = delay;
            if (is_larger(delay, maximum))
                maximum = delay;
            if (is_larger(minimum, delay))
                minimum = delay;
            element->add_simple_delays(length, wire_class.rc_properties.driver_type,
                                       wire_class.rc_properties.rc, delay, wcid,
                                       m_current_sampling_power_mode, restored);

            ZORD_ROUTE_ELEMENT const* const re = get_route_element(wire_class.sampled_gid);
            ZORD_CHECK(re != NULL);
            int const ilength = length;
            ZORD_CHECK(re->get_length() == ilength);
            // A representative length of -1 lets each length count as full.
            if (info.m_representative_full_length == -1 ||
                re->get_length() == info.m_representative_full_length) {
                if (is_larger(full_length_minimum, delay))
                    full_length_minimum = delay;
                full_length_classes.add(delay, wire_class.num_nodes);
            }
            if (prefer_second_wire_class_for_fanout_sampling(static_cast<unsigned>(idx), best_wire_class,
                                                             &wire_class))
                best_wire_class = &wire_class;
            if (static_cast<int>(multicorner_classes.size()) < MAX_MULTICORNER_CLASSES &&
                wire_class.rc_properties.logical_length == info.m_representative_full_length)
                multicorner_classes.push_back(&wire_class);
            all_classes.add(delay, wire_class.num_nodes);
            ++num_classes;
        }
    }
    if (!recorded)
        return;

    print_re_summary(all_classes.weight, num_classes, maximum, minimum, all_classes.sum);
    info.m_average_delay = all_classes.mean();
    info.m_minimum_delay = minimum;
    info.m_maximum_delay = maximum;
    // It may be that no class of the full length was timed legally; the figures over all lengths
    // then stand in.
    if (full_length_classes.weight > 0) {
        info.m_full_length_average_delay = full_length_classes.mean();
        info.m_full_length_minimum_delay = full_length_minimum;
    } else {
        info.m_full_length_average_delay = info.m_average_delay;
        info.m_full_length_minimum_delay = info.m_minimum_delay;
    }
    ZORD_CHECK(best_wire_class != NULL);

    if (!m_second_pass && m_sampling_controls.sample_fanout_effect && should_sample_fanout_effect(type))
        sample_fanout_effect(type, best_wire_class->sampled_gid, element);
    if (m_sampling_controls.compute_multicorner_scaling_factors &&
        should_include_in_multicorner_analysis(type)) {
        multicorner_classes.push_back(best_wire_class);
        for (RC_WIRE_CLASSIFICATION const* const each : multicorner_classes)
            sample_multicorner_sampling_factors(each->sampled_gid);
    }
    if (!m_second_pass && should_sample_wire_position_delays(type))
        sample_wire_position_delays_for_wire(type, element);

    bool const average_over_all_classes = m_base_family_enum == DEV_FAMILY_CORVANE;
    element->set_average_linear_delays(average_over_all_classes ? info.m_average_delay
                                                                : info.m_full_length_average_delay,
                                       m_current_sampling_power_mode);
    // The element is already registered in the second pass, and per_node_ids is empty there, so
    // going on would wipe the node classes and add the element twice.
    if (m_second_pass)
        return;
    element->m_vec_of_wire_class_id = per_node_ids;
    m_delays->add_fitter_delay_element(element);
    if (m_enable_echo_files && m_sample_all_wires_with_length)
        evaluate_wire_classes(type, info);
}

// Debug statistics on how well one representative stands for its class: times the nodes of the
// type in each class and records the spread of their fall delays in picoseconds. Routes are not
// stored, so the samples for switch delays stay as they were.
void ZORD_FITTER_DELAY_INFO_BUILDER::evaluate_wire_classes(DEV_ELEMENT_ENUM type, ELEMENT_INFO const& info) {
    for (int wcid = 0; wcid < MAX_WIRE_CLASS_ID; ++wcid) {
        int smallest = 9999999;
        int largest = -1;
        long long sum = 0;
        MEM_VECTOR<int> picoseconds;
        for (unsigned const node : m_wire_class_nodes[static_cast<std::size_t>(wcid)]) {
            // The list of a class id is not split by type, so nodes of other types are passed
            // over.
            if (get_re_node_type(node) != type)
                continue;
            ROUTE route;
            int position = -1;
            ZORD_DELAY const delay = get_delay_of_re_with_path(node, info.m_check_fanin, info.m_check_fanout,
                                                               false, route, position, false);
            if (!delay.is_legal())
                continue;
            int const ps = zord_to_picoseconds(delay.fall_delay);
            smallest = std::min(smallest, ps);
            largest = std::max(largest, ps);
            sum += ps;
            picoseconds.push_back(ps);
        }
        if (picoseconds.empty())
            continue;
        float const count = static_cast<float>(picoseconds.size());
        float const mean = static_cast<float>(sum) / count;
        float squares = 0.0f;
        for (int const ps : picoseconds)
            squares += (static_cast<float>(ps) - mean) * (static_cast<float>(ps) - mean);
        // The sixth value is the variance, not its root: 100 and 110 ps have mean 105 and (25 +
        // 25) / 2 = 25.
        m_wire_class_debug_info.push_back({dstr_get_debug_string(type), wcid, smallest, largest, mean,
                                           squares / count, static_cast<int>(picoseconds.size())});
    }
}
