// Fanout effect and wire position delays.
//
// A node's delay grows with the number of loads it drives. The fanout effect is the average increase per
// added fanout: towards each type that a wire or buffer can drive, measured by hanging further fanout
// routes below the node, or for a type that ends routes one value for all, measured by adding sinks. Wire
// position delays are the delay of a long wire as a function of where along it the route leaves it,
// measured on experiments that leave the wire at each position in turn.
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_time_route.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "host/die/zord_place_info.h"
#include "host/die/zord_route_info.h"
#include "host/names/names.h"

#include <algorithm>
#include <cmath>

namespace {

// should_sample_fanout_effect() returns false for a type missing from this table, even when the
// sampling switch is on.
constexpr int s_fanout_effect_types[] = {43,  45,  264, 266, 267, 268, 269, 272, 273,
                                         275, 276, 277, 278, 279, 280, 301, 590, 709};
// These are the types that should_sample_wire_position_delays() accepts. The lengths and offsets
// to sample come from s_wire_position_geometry.
constexpr int s_wire_position_types[] = {264, 267, 268, 269, 273, 275};
/// Base families whose wire positions are sampled, when the chip-wide switch sampling is off.
constexpr int s_wire_position_families[] = {56, 6, 15};
constexpr DEV_FAMILY_ENUM FAMILY_WITHOUT_WIRE_POSITIONS = DEV_FAMILY_OUZEL;
constexpr DEV_FAMILY_ENUM FAMILY_WITH_WIDE_SINK_TOLERANCE = DEV_FAMILY_HAWFINCH;
using zord_fdi::H4;
using zord_fdi::LONG_LINE_DRIVER;
/// The effect below which a half counts as none, seconds.
constexpr float NO_EFFECT = 1e-15f;

/// The experiments that leave a wire at each of its positions.
struct WIRE_POSITION_GEOMETRY {
    int type;
    // The highest position, not the count: the sampling loop includes it, so 4 yields the five
    // positions 0 to 4.
    int positions;
    // Added to a position to get the offset that the experiment asks for. With 7, position 0 is
    // sampled at offset 7 and position 24 at offset 31.
    int first_offset;
    /// The wire sits between two H4 wires on the experiment's route.
    bool between_h4_wires;
    /// The offset runs along x, else along y.
    bool along_x;
};
constexpr WIRE_POSITION_GEOMETRY s_wire_position_geometry[] = {
    // type  positions  first offset  between H4 wires  along x
    {264, 4, 0, false, true},  // H4 wire
    {266, 8, 0, false, true},  // H8 wire
    {268, 24, 7, true, true},  // long horizontal wire
    {269, 4, 0, false, false}, // V4 wire
    {272, 8, 0, false, false}, // V8 wire
    {275, 16, 0, true, false}, // long vertical wire
};

template <std::size_t N>
bool contains(int const (&table)[N], int value) {
    return std::ranges::find(table, value) != std::end(table);
}

} // namespace

// Both conditions must hold: the switch in the sampling controls and a place in the type table.
bool ZORD_FITTER_DELAY_INFO_BUILDER::should_sample_fanout_effect(DEV_ELEMENT_ENUM type) const {
    return m_sampling_controls.sample_fanout_effect && contains(s_fanout_effect_types, type);
}

// Measures the effect on one node of the type and stores it in element, one entry per fanout type.
// A type that ends routes is measured once and that value is stored for every known type; other
// types are measured separately towards each type they can drive. Where fewer than two samples are
// found, no entry is added.
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_fanout_effect(DEV_ELEMENT_ENUM type, unsigned int node_gid,
                                                          ZORD_FITTER_DELAY_ELEMENT* element) {
    ZORD_CHECK_MSG(node_gid != ZORD_ILLEGAL_GLOBAL_ID, "node_gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_CHECK_MSG(element != NULL, "delay_element != NULL");
    int const re_idx = get_element_index(type);
    ZORD_CHECK(re_idx < (int)get_num_cached_dev_elements());

    if (m_is_route_sink[type]) {
        MEM_VECTOR<ZORD_DELAY> samples;
        sample_sink_fanout_effect(type, node_gid, samples);
        // The first sample is the delay without added load, so a slope needs at least one more.
        if (samples.size() < 2) {
            zord_fdi_msg_debug("Unable to sample fanout effect of sink element.");
            return;
        }
        ZORD_DELAY max_error;
        ZORD_DELAY effect = average_sampled_fanout_delay(samples, max_error);
        zord_fdi_msg_debug("fanout effect = (%g, %g) (%d samples, max error (%g, %g))", effect.rise_delay,
                           effect.fall_delay, static_cast<int>(samples.size()), max_error.rise_delay,
                           max_error.fall_delay);
        for (ELEMENT_INFO const& each : m_element_info)
            element->add_fanout_effect_delay(each.m_re_type, effect);
        return;
    }

    for (ELEMENT_INFO const& each : m_element_info) {
        DEV_ELEMENT_ENUM const to = each.m_re_type;
        // A pair that cannot be connected is skipped and gets no entry in element.
        if (!is_connection_physical(type, to))
            continue;
        MEM_VECTOR<ZORD_DELAY> samples;
        sample_wire_or_buffer_fanout_effect(type, node_gid, samples, to);
        // A single sample is the baseline alone, meaning no fanout route was found below this
        // node. It must be cleared before the retry, because sample_wire_or_buffer_fanout_effect()
        // insists on an empty vector.
        if (samples.size() < 2) {
            // Another node of the type: the one that drives the far point's node of the fanout type.
            samples.clear();
            auto const [x, y] = find_farpoint_of_re(node_gid);
            // There may be no node of the fanout type at that place, and the one found may have no
            // driver or one of another type. In each case samples stays empty and the type is
            // skipped below.
            unsigned const far_node = m_zord_route_info->get_global_id(to, x, y, 0, 0);
            if (far_node != ZORD_ILLEGAL_GLOBAL_ID) {
                unsigned const fanin = get_connection_lookup_table_fanin(far_node);
                if (fanin != ZORD_ILLEGAL_GLOBAL_ID && get_re_node_type(fanin) == type)
                    sample_wire_or_buffer_fanout_effect(type, fanin, samples, to);
            }
        }
        if (samples.size() < 2) {
            zord_fdi_msg_debug("unable to sample fanout effect to %s.", dstr_get_debug_string(to));
            continue;
        }
        ZORD_DELAY max_error;
        ZORD_DELAY effect = average_sampled_fanout_delay(samples, max_error);
        zord_fdi_msg_debug("fanout effect to %s = (%g, %g) (%d samples, max error (%g, %g))",
                           dstr_get_debug_string(to), effect.rise_delay, effect.fall_delay,
                           static_cast<int>(samples.size()), max_error.rise_delay, max_error.fall_delay);
        element->add_fanout_effect_delay(to, effect);
    }
}

// Fills out_sampled_delay with the delay of gid under growing load: entry 0 has only the path
// found through the node, and entry i has i further routes towards fanout_type. Added routes stay
// attached, so the load accumulates. It stops at the configured number of samples, baseline
// included, or when no further route is found. The caller must pass an empty vector.
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_wire_or_buffer_fanout_effect(
    DEV_ELEMENT_ENUM type, unsigned int gid, MEM_VECTOR<ZORD_DELAY>& out_sampled_delay,
    DEV_ELEMENT_ENUM fanout_type) {
    (void)type;
    ZORD_CHECK(out_sampled_delay.size() == 0);
    ZORD_CHECK_MSG(gid != ZORD_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    ROUTE path;
    int const position = find_gid_path_for_re(gid, path, true, true);
    ZORD_CHECK(path.size() > 0);
    USED_NODES used_nodes;
    // The base path's nodes are marked first, and each fanout route's nodes after it is found, so
    // that the search can keep every new route apart from those already attached.
    update_used_nodes_set(path, used_nodes);
    ZORD_CHECK(is_path_valid_for_delay_sampling(path));

    TIMED_ROUTE timed = time_route(path);
    // The position in the path counts from 0, while delay_of_nth_re() counts from 1, hence the +
    // 1.
    out_sampled_delay.push_back(timed.delay_of_nth_re(position + 1));
    ZORD_CHECK(out_sampled_delay[0].is_legal());
    while (out_sampled_delay.size() < m_sampling_controls.num_fanout_effect_samples) {
        ROUTE fanout_path;
        if (!find_unique_fanout_path(gid, fanout_path, used_nodes, fanout_type))
            break;
        ZORD_CHECK(fanout_path.size() > 0);
        ZORD_CHECK(is_path_valid_for_delay_sampling(fanout_path, false, true));
        update_used_nodes_set(fanout_path, used_nodes);
        timed.add_fanout_to_nth_re(position + 1, fanout_path);
        timed.annotate();
        ZORD_DELAY fanout_delay = timed.delay_of_nth_re(position + 1);
        ZORD_CHECK(fanout_delay.is_legal());
        // More load should not make the node faster. A drop is accepted only down to the last
        // sample times the tolerance factor, checked for rise and fall separately; anything lower
        // fails the check.
        ZORD_CHECK(fanout_delay.rise_delay >=
                   out_sampled_delay.back().rise_delay * NLSPC_INACCURACY_DELAY_TOLERANCE);
        ZORD_CHECK(fanout_delay.fall_delay >=
                   out_sampled_delay.back().fall_delay * NLSPC_INACCURACY_DELAY_TOLERANCE);
        // A small drop is the timing engine's inaccuracy: the sample keeps the last value.
        ZORD_DELAY const last = out_sampled_delay.back();
        // If either half dropped, both halves are replaced, so a rise in the other half is
        // discarded too. After (10, 12), a reading of (11, 11.9) is stored as (10, 12). The
        // samples therefore never decrease.
        if (last.rise_delay > fanout_delay.rise_delay || last.fall_delay > fanout_delay.fall_delay)
            fanout_delay = last;
        out_sampled_delay.push_back(fanout_delay);
    }
}

// Samples the delay of a node that ends its route while extra sinks are added to it. Returns the
// number of samples stored, which includes the baseline and so is at least 1.
int ZORD_FITTER_DELAY_INFO_BUILDER::sample_sink_fanout_effect(DEV_ELEMENT_ENUM type, unsigned int gid,
                                                              MEM_VECTOR<ZORD_DELAY>& out_sampled_delay) {
    (void)type;
    ZORD_CHECK(out_sampled_delay.size() == 0);
    ZORD_CHECK_MSG(gid != ZORD_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    ROUTE path;
    int const re_idx = find_gid_path_for_re(gid, path, true, true);
    ZORD_CHECK(path.size() > 0);
    // The node must be the last one on the path, since nothing follows a route's end.
    ZORD_CHECK(re_idx == ((int)path.size() - 1));
    ZORD_CHECK(is_path_valid_for_delay_sampling(path));
    // The slack in seconds for the drop check below: 8 ps for the one family, 1 ps for the others.
    float const delay_tolerance = m_internal_family_enum == FAMILY_WITH_WIDE_SINK_TOLERANCE ? 8e-12f : 1e-12f;

    TIMED_ROUTE timed = time_route(path);
    out_sampled_delay.push_back(timed.delay_of_nth_re(re_idx + 1));
    ZORD_CHECK(out_sampled_delay[0].is_legal());
    int ifanout = 1;
    while (ifanout < static_cast<int>(m_sampling_controls.num_fanout_effect_samples)) {
        if (!timed.add_extra_sink())
            break;
        timed.annotate();
        ZORD_DELAY const delay = timed.delay_of_nth_re(re_idx + 1);
        ZORD_CHECK(delay.is_legal());
        // This refers into the vector, so it must not be read after the push_back() below, which
        // may move the elements.
        ZORD_DELAY const& previous = out_sampled_delay[static_cast<std::size_t>(ifanout - 1)];
        // A sink that leaves the delay unchanged stays attached but gives no sample and does not
        // count. Delays of 10, 10 and 12 are stored as 10 and 12. During such a run only
        // add_extra_sink() returning false ends the loop.
        if (delay == previous)
            continue;
        // It is enough that one half stays within the tolerance; the check fails only when both
        // rise and fall drop by at least that much.
        ZORD_CHECK((delay.fall_delay + delay_tolerance - out_sampled_delay[ifanout - 1].fall_delay) > 0 ||
                   (delay.rise_delay + delay_tolerance - out_sampled_delay[ifanout - 1].rise_delay) > 0);
        // Rise decides and fall only breaks a tie, so a sample with a larger rise is kept even if
        // its fall shrank. A drop that passed the check above ends the sampling, and the earlier
        // samples remain usable.
        bool const larger =
            delay.rise_delay > previous.rise_delay ||
            (delay.rise_delay == previous.rise_delay && delay.fall_delay > previous.fall_delay);
        if (!larger)
            break;
        out_sampled_delay.push_back(delay);
        ++ifanout;
    }
    return ifanout;
}

// Returns the delay added per step between samples, and in max_error the step that strays furthest
// from it. For samples 10, 12 and 17 the mean is 13, the effect is 2 * (13 - 10) / 2 = 3, the
// steps are 2 and 5, and the largest error is 2.
ZORD_DELAY ZORD_FITTER_DELAY_INFO_BUILDER::average_sampled_fanout_delay(MEM_VECTOR<ZORD_DELAY> const& samples,
                                                                        ZORD_DELAY& max_error) const {
    // With one sample the division by n - 1 below would be by zero.
    ZORD_CHECK(samples.size() >= 2);
    float const n = static_cast<float>(samples.size());
    ZORD_DELAY mean{0.0f, 0.0f};
    for (ZORD_DELAY const& sample : samples) {
        mean.rise_delay += sample.rise_delay;
        mean.fall_delay += sample.fall_delay;
    }
    mean.rise_delay /= n;
    mean.fall_delay /= n;

    // The slope of the straight line through the first sample and the mean.
    auto const slope = [&](float mean_half, float first_half) {
        // For evenly spaced samples the mean lies (n - 1) / 2 steps above the first, so doubling
        // the distance and dividing by n - 1 gives one step. All samples count, not just the first
        // and last.
        float const effect = 2.0f * (mean_half - first_half) / (n - 1.0f);
        return std::fabs(effect) < NO_EFFECT ? 0.0f : effect;
    };
    ZORD_DELAY const effect{slope(mean.rise_delay, samples[0].rise_delay),
                            slope(mean.fall_delay, samples[0].fall_delay)};

    max_error = ZORD_DELAY(0.0f, 0.0f);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        ZORD_DELAY const step_error{
            std::fabs(effect.rise_delay - (samples[i].rise_delay - samples[i - 1].rise_delay)),
            std::fabs(effect.fall_delay - (samples[i].fall_delay - samples[i - 1].fall_delay))};
        // Errors are ranked by rise, then by fall on a tie. Both halves come from the same step,
        // so another step may have a larger fall error than the one reported.
        if (step_error.rise_delay > max_error.rise_delay ||
            (step_error.rise_delay == max_error.rise_delay && step_error.fall_delay > max_error.fall_delay))
            max_error = step_error;
    }
    return effect;
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::should_sample_wire_position_delays(DEV_ELEMENT_ENUM type) const {
    return m_base_family_enum != FAMILY_WITHOUT_WIRE_POSITIONS && contains(s_wire_position_types, type);
}

// Times one experiment per position and stores the wire's delay for each in element. Nothing is
// stored when switch sampling is exhaustive or the base family is not in the table.
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_wire_position_delays_for_wire(
    DEV_ELEMENT_ENUM type, ZORD_FITTER_DELAY_ELEMENT* element) {
    if (m_sampling_controls.exhaustive_switch_sampling ||
        !contains(s_wire_position_families, m_base_family_enum))
        return;
    int const re_idx = get_element_index(type);
    ZORD_CHECK(re_idx < (int)get_num_cached_dev_elements());
    bool const has_driver = m_zord_route_info->get_num_element(LONG_LINE_DRIVER) > 0;
    WIRE_POSITION_GEOMETRY const* const geometry =
        std::ranges::find(s_wire_position_geometry, static_cast<int>(type), &WIRE_POSITION_GEOMETRY::type);
    if (geometry == std::end(s_wire_position_geometry))
        ZORD_FATAL("Unsupported wire");

    // One entry for each position from 0 up to and including the last. A position whose experiment
    // is rejected or finds no route keeps the illegal delay.
    MEM_VECTOR<ZORD_DELAY> delays(static_cast<std::size_t>(geometry->positions) + 1,
                                  ZORD_DELAY::ILLEGAL_ZORD_DELAY);
    // The wire's place in the route, counted from 1. Directly after the LE buffer it is 2; with an
    // H4 wire between them it is 3, or 4 where a long line driver also precedes it.
    int const wire_in_route =
        !geometry->between_h4_wires
            ? 2
            : (m_base_family_enum == FAMILY_WITHOUT_WIRE_POSITIONS || has_driver ? 4 : 3);
    for (int position = 0; position <= geometry->positions; ++position) {
        int const offset = position + geometry->first_offset;
        zord_fdi_msg_debug("sampling position %d", position);
        ROUTE_EXPERIMENT experiment(has_driver);
        experiment.m_name = "wire position delay";
        experiment.add_re(DEV_ELEMENT_LE_BUFFER, true);
        if (geometry->between_h4_wires)
            experiment.add_re(H4, false);
        experiment.add_re(type, false);
        if (geometry->between_h4_wires)
            experiment.add_re(H4, false);
        experiment.add_re(DEV_ELEMENT_LAB_LINE, true);
        // The route's end is displaced along the wire's own axis only, and the other offset is
        // held at 0.
        experiment.m_dx = geometry->along_x ? offset : 0;
        experiment.m_dy = geometry->along_x ? 0 : offset;
        experiment.m_check_end_offset = true;
        experiment.m_end_at_lab = true;
        experiment.m_fixed_length_re_type = type;
        if (!check_route_experiment(experiment))
            continue;
        set_current_route_experiment(experiment);
        // m_temp_route is a member reused by every position, so it is reset to illegal ids, one
        // per route element, before the search fills it.
        m_temp_route.assign(experiment.m_route_elements.size(), ZORD_ILLEGAL_GLOBAL_ID);
        if (find_sampling_path_for_route_experiment(3 * m_place_info->get_nx(), true)) {
            ZORD_CHECK(is_path_valid_for_delay_sampling(m_temp_route));
            delays[static_cast<std::size_t>(position)] =
                time_route(m_temp_route).delay_of_nth_re(wire_in_route);
        }
        // The experiment is local to this pass of the loop, so the member pointer must be cleared
        // before it goes out of scope. The continue above needs no such reset, as it comes before
        // the experiment is set.
        m_current_route_experiment = nullptr;
    }
    zord_fdi_msg_debug("%s", "");
    // Positions without a measurement are passed on as well, with their illegal delay; only the
    // debug listing below leaves them out.
    for (int position = 0; position <= geometry->positions; ++position)
        element->add_wire_position_delay(position, delays[static_cast<std::size_t>(position)]);
    zord_fdi_msg_debug("wire position delay");
    for (int position = 0; position <= geometry->positions; ++position) {
        ZORD_DELAY const& delay = delays[static_cast<std::size_t>(position)];
        if (delay.is_legal())
            zord_fdi_msg_debug("\tposition %d is (%g,%g)", position, delay.rise_delay, delay.fall_delay);
    }
}
