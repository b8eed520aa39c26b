// A random die and delay body for the tests of the switch and wire queries: node types, edges, driver
// inputs, wire classes, ids and sampling types drawn from small ranges so that every table is hit and
// missed often, with a twin of the switch query written from the body's own maps and the die's edges.
#pragma once

#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/die/zord_die_builder.h"
#include "host/die/zord_route_info.h"
#include "host/die/zord_route_timing_info.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/ddb/zord/model/body_builders.h"
#include "tests/ddb/zord/zord_test_enums.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace random_delays {

inline constexpr int s_wire_types[] = {1800, 1801};
inline constexpr int s_grouped = 30;
inline constexpr int s_constant = 12;
inline constexpr int s_bare = 40;
inline constexpr int s_labclk = 560;
inline constexpr int s_register_clock = 516;
inline constexpr int s_types[] = {1800, 1801, s_grouped, s_constant, s_bare, s_labclk, s_register_clock};
inline constexpr int s_classes = 8;
inline constexpr int s_lookup_size = 12;
inline constexpr int s_drivers = 4;

/// One random die and body. Wire classes run from -1 to 7, some without delays; ids, classes and drivers
/// are drawn from small ranges so that every table is hit and missed often.
class RandomBody {
public:
    RandomBody(unsigned seed, bool refined_destinations) : m_random(seed) {
        m_die = std::make_unique<ZORD_DIE_INFO>(m_sample.m_device.get());
        ZORD_DIE_BUILDER build(m_die.get(), 3, 1);
        // A die keeps each type's nodes together: the drawn types, grouped, in the order first drawn.
        std::vector<int> drawn;
        for (int i = 0; i < 160; ++i)
            drawn.push_back(s_types[pick(std::size(s_types))]);
        std::vector<int> order;
        for (int const each : drawn)
            if (std::ranges::find(order, each) == order.end())
                order.push_back(each);
        // Spread over three cells, so that a node's index at its cell is not its index in its type.
        int cell = 0;
        for (int const each : order)
            for (int const drawn_type : drawn)
                if (drawn_type == each)
                    m_nodes.push_back(build.add_route_element(type(each), cell++ % 3, 0));
        for (unsigned const from : m_nodes) {
            std::set<unsigned> fanouts;
            for (int edge = 0, count = pick(6); edge < count; ++edge)
                fanouts.insert(m_nodes[pick(m_nodes.size())]);
            std::vector<ZORD_ROUTE_TIMING_LOAD> loads;
            for (unsigned const to : fanouts) {
                build.add_edge(from, to);
                loads.push_back({pick(3), pick(50)});
            }
            // A redundant edge gives no driver type.
            if (!fanouts.empty() && chance(3)) {
                build.add_edge(from, *fanouts.begin(), true);
                loads.push_back({1, 0});
            }
            if (chance(8))
                continue;
            std::vector<DEV_ROUTING_SWITCH_ENUM> drivers;
            for (int input = 0, count = 1 + pick(3); input < count; ++input)
                drivers.push_back(driver(1 + pick(s_drivers)));
            build.set_timing_node(from, 10.0f, 1.0f, 1.0f, drivers);
            build.set_loads(from, loads);
        }
        fill_body(refined_destinations);
        m_body.set_transient_data_members(m_die.get());
    }

    ZORD_FITTER_DELAY_INFO_BODY& body() { return m_body; }
    std::vector<unsigned> const& nodes() const { return m_nodes; }
    ZORD_ROUTE_INFO_BODY const& route() const { return *m_die->get_route_info()->get_body(); }

    /// The switch delay as the query defines it, from the body's maps and the die's edges.
    ZORD_DELAY expected_switch_delay(unsigned from, unsigned to, int from_setting, int to_setting) const {
        ZORD_ROUTE_INFO_BODY const& route = *m_die->get_route_info()->get_body();
        DEV_ELEMENT_ENUM const from_type = route.get_route_element(from)->get_element_enum();
        DEV_ELEMENT_ENUM const to_type = route.get_route_element(to)->get_element_enum();
        if (m_body.lump_labclk_delay_to_ff() && from_type == s_labclk && to_type == s_register_clock)
            return {0.0f, 0.0f};
        ZORD_ELEM_PAIR pair(from_type, to_type);
        if (!m_body.has_elem_pair_switch_type(pair))
            return {0.0f, 0.0f};
        bool const has_property = m_body.has_switch_property(from_type, to_type);
        bool const lumped =
            has_property && m_body.get_switch_property(from_type, to_type).is_front_delay_lumped;
        int const pwr = lumped ? from_setting : to_setting;
        auto const of_setting = [pwr](ZORD_MULTI_DELAY_ID_PAIR const& ids) {
            return ids[pwr].is_legal() ? ids[pwr] : ids[0];
        };
        ZORD_DELAY_ID_PAIR ids;
        switch (m_body.get_elem_pair_switch_type(pair)) {
        case ZORD_SWITCH_SAMPLING_TYPE_RC: {
            short const from_class = wire_class(from);
            short to_class = wire_class(to);
            if (from_class == -1 || to_class == -1)
                break;
            ZORD_WCID_SWITCH_PAIR refinement(to_class, entering_driver(from, to));
            if (m_body.has_refined_dest_wire_class_id(refinement))
                to_class = m_body.get_refined_dest_wire_class_id(refinement);
            if (m_body.has_rc_based_switch_property(from_class, to_class))
                ids = of_setting(m_body.get_rc_based_switch_property(from_class, to_class));
            break;
        }
        case ZORD_SWITCH_SAMPLING_TYPE_GID:
            if (m_body.has_gid_based_switch_property(from, to))
                ids = of_setting(m_body.get_gid_based_switch_property(from, to));
            break;
        default: break;
        }
        if (!ids.is_legal() && has_property)
            ids = of_setting(m_body.get_switch_property(from_type, to_type).delay_id);
        if (!ids.is_legal())
            return {0.0f, 0.0f};
        MEM_VECTOR<int> const& lookup = m_body.get_switch_delay_lookup();
        return {static_cast<float>(lookup[ids.rise_delay_id]) * 1e-12f,
                static_cast<float>(lookup[ids.fall_delay_id]) * 1e-12f};
    }

private:
    int pick(std::size_t count) { return static_cast<int>(m_random() % count); }
    bool chance(int one_in) { return pick(static_cast<std::size_t>(one_in)) == 0; }
    short pick_class() { return static_cast<short>(pick(s_classes + 1) - 1); }
    ZORD_DELAY pick_delay() {
        return {static_cast<float>(1 + pick(90)) * 1e-12f, static_cast<float>(1 + pick(90)) * 1e-12f};
    }
    ZORD_DELAY_ID_PAIR pick_ids() {
        return chance(6) ? ZORD_DELAY_ID_PAIR()
                         : ZORD_DELAY_ID_PAIR(static_cast<short>(pick(s_lookup_size)),
                                              static_cast<short>(pick(s_lookup_size)));
    }
    /// Installed node-pair and wire-class entries hold setting 0; a type pair may hold neither setting.
    ZORD_MULTI_DELAY_ID_PAIR pick_multi_ids(bool setting_zero_set = true) {
        ZORD_MULTI_DELAY_ID_PAIR multi;
        do
            multi[0] = pick_ids();
        while (setting_zero_set && !multi[0].is_legal());
        if (chance(2))
            multi[1] = pick_ids();
        return multi;
    }
    void set_averages(ZORD_FITTER_DELAY_ELEMENT& element) {
        ZORD_DELAY average = pick_delay();
        element.set_average_linear_delays(average, setting(0));
        if (chance(2)) {
            ZORD_DELAY second = pick_delay();
            element.set_average_linear_delays(second, setting(1));
        }
    }

    void fill_body(bool refined_destinations) {
        ZORD_ROUTE_INFO_BODY const& route = *m_die->get_route_info()->get_body();
        for (int const wire_type : s_wire_types) {
            auto wire = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_RC>(type(wire_type));
            set_averages(*wire);
            wire->set_maximum_length(2);
            wire->add_length_to_length_set(1);
            wire->add_length_to_length_set(2);
            wire->add_driver_to_driver_set(driver(1));
            wire->add_driver_to_driver_set(driver(2));
            for (short wcid = 0; wcid < s_classes; ++wcid)
                for (int pwr : {0, 1})
                    if (!chance(3))
                        wire->add_simple_delays(1 + pick(2), driver(1 + pick(2)),
                                                static_cast<float>(wcid + 1), pick_delay(), wcid,
                                                setting(pwr), true);
            for (int index = 0, count = route.get_num_element(type(wire_type)); index < count; ++index)
                wire->m_vec_of_wire_class_id.push_back(pick_class());
            m_body.add_fitter_delay_element(wire.release());
        }
        auto grouped = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_ID>(type(s_grouped));
        set_averages(*grouped);
        for (int group = 0; group < 3; ++group) {
            grouped->add_new_group_id();
            ZORD_DELAY delay = pick_delay();
            grouped->add_simple_delays(group, delay, setting(0));
            if (chance(2)) {
                ZORD_DELAY second = pick_delay();
                grouped->add_simple_delays(group, second, setting(1));
            }
        }
        for (unsigned const gid : m_nodes)
            if (route.get_route_element(gid)->get_element_enum() == s_grouped && chance(2))
                grouped->add_gid_to_group_id(gid, pick(3));
        m_body.add_fitter_delay_element(grouped.release());
        auto constant = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_CONSTANT>(type(s_constant));
        set_averages(*constant);
        m_body.add_fitter_delay_element(constant.release());

        MEM_VECTOR<int> lookup;
        for (int id = 0; id < s_lookup_size; ++id)
            lookup.push_back(10 + 7 * id);
        m_body.set_switch_delay_lookup(lookup);

        ZORD_FITTER_DELAY_INFO_BODY::ELEM_PAIR_SWITCH_TYPE_MAP sampling;
        for (int const from : s_types)
            for (int const to : s_types) {
                if (!chance(4)) {
                    ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY property;
                    property.delay_id = pick_multi_ids(false);
                    property.is_front_delay_lumped = chance(2);
                    m_body.add_switch_property(type(from), type(to), property);
                }
                // 0 as well: a pair recorded without a known sampling type still takes its type pair.
                if (!chance(5))
                    sampling[ZORD_ELEM_PAIR(type(from), type(to))] =
                        static_cast<ZORD_SWITCH_SAMPLING_TYPE_ENUM>(pick(4));
            }
        m_body.set_elem_pair_switch_type_map(sampling);
        // Node pairs on edges and off them.
        for (unsigned const from : m_nodes) {
            ZORD_ROUTE_ELEMENT const& node = *route.get_route_element(from);
            for (int edge = 0; edge < node.get_first_purely_redundant_edge(); ++edge)
                if (chance(2))
                    m_body.add_gid_based_switch_property(
                        from, node.get_fanout_incl_purely_redundant_edges(edge), pick_multi_ids());
            unsigned const elsewhere = m_nodes[pick(m_nodes.size())];
            if (chance(4) && !m_body.has_gid_based_switch_property(from, elsewhere))
                m_body.add_gid_based_switch_property(from, elsewhere, pick_multi_ids());
        }
        for (short from = -1; from < s_classes; ++from)
            for (short to = -1; to < s_classes; ++to)
                if (chance(2))
                    m_body.add_rc_based_switch_property(from, to, pick_multi_ids());
        if (refined_destinations) {
            ZORD_FITTER_DELAY_INFO_BODY::REFINED_DEST_MAP refined;
            for (short wcid = 0; wcid < s_classes; ++wcid)
                for (int each = 0; each <= s_drivers; ++each)
                    if (chance(3))
                        refined[ZORD_WCID_SWITCH_PAIR(wcid, driver(each))] = pick_class();
            m_body.set_refined_dest_wire_class_id_map(refined);
        }
        m_body.set_data_loaded(true);
    }

    short wire_class(unsigned gid) const {
        ZORD_ROUTE_ELEMENT const& node = *m_die->get_route_info()->get_body()->get_route_element(gid);
        if (!m_body.has_fitter_delay_element(node.get_element_enum()))
            return -1;
        ZORD_FITTER_DELAY_ELEMENT_RC const* const rc =
            m_body.get_fitter_delay_element(node.get_element_enum())->cast_to_rc_pattern();
        // By the node's place among its type's nodes, which the die keeps together.
        std::size_t const position = static_cast<std::size_t>(
            std::ranges::find(m_nodes, gid) - std::ranges::find_if(m_nodes, [&](unsigned other) {
                return m_die->get_route_info()->get_body()->get_route_element(other)->get_element_enum() ==
                       node.get_element_enum();
            }));
        return rc ? rc->m_vec_of_wire_class_id[position] : short{-1};
    }

    /// The switch type through which the last real edge from one wire into another enters it; the invalid
    /// type where no edge gives one. A wire without timing data enters its loads at driver input 0, and is
    /// entered through no type.
    DEV_ROUTING_SWITCH_ENUM entering_driver(unsigned from, unsigned to) const {
        ZORD_ROUTE_ELEMENT const& node = *m_die->get_route_info()->get_body()->get_route_element(from);
        ZORD_ROUTE_TIMING_INFO const& timing = *m_die->get_route_timing_info();
        DEV_ROUTING_SWITCH_ENUM found = DEV_ROUTING_SWITCH_INVALID;
        for (int edge = 0; edge < node.get_first_purely_redundant_edge(); ++edge) {
            int const idriver = timing.get_timing_node(from).get_load_idriver(edge);
            if (node.get_fanout_incl_purely_redundant_edges(edge) == to && idriver > 0)
                found = timing.get_timing_node(to).get_driver_type(idriver);
        }
        return found;
    }

    KORBANEL_SAMPLE_DEVICE m_sample = korbanel_build_sample_device({});
    std::unique_ptr<ZORD_DIE_INFO> m_die;
    ZORD_FITTER_DELAY_INFO_BODY m_body;
    std::vector<unsigned> m_nodes;
    std::mt19937 m_random;
};

inline bool same_bits(ZORD_DELAY const& left, ZORD_DELAY const& right) {
    return std::bit_cast<std::uint32_t>(left.rise_delay) == std::bit_cast<std::uint32_t>(right.rise_delay) &&
           std::bit_cast<std::uint32_t>(left.fall_delay) == std::bit_cast<std::uint32_t>(right.fall_delay);
}

} // namespace random_delays
