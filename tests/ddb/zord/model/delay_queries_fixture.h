// The small die and the hand-filled delay body that the tests of the delay queries ask: every lookup and
// every fallback of the queries gives a different answer on it.
#pragma once

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_device_list.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/ddb/zord/model/body_builders.h"
#include "tests/ddb/zord/zord_test_enums.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>

inline constexpr int s_constant = 12;
inline constexpr int s_grouped = 30;
inline constexpr int s_wire = 1800;
inline constexpr int s_bare = 40;
inline constexpr int s_labclk = 560;
inline constexpr int s_other_labclk = 358;
inline constexpr int s_register_clock = 516;
inline constexpr int s_path_first = 289;
inline constexpr int s_logic_block = 227;
inline constexpr int s_cell = 100;

/// A small die and a body whose delays are picked so that every lookup and every fallback gives a
/// different answer:
///   C0 (constant), A0 A1 (grouped: A0 in a group), R0..R3 (wires of classes 5, 6, 6, none), N0 (no
///   delays), K0 (lab clock), F0 (register clock).
/// The lookup holds 35, 48, 52 and 250 picoseconds.
class DelayQueries : public testing::Test {
protected:
    void SetUp() override {
        m_die = std::make_unique<ZORD_DIE_INFO>(m_sample.m_device.get());
        ZORD_DIE_BUILDER build(m_die.get(), 2, 2);
        c0 = build.add_route_element(type(s_constant), 0, 0);
        a0 = build.add_route_element(type(s_grouped), 0, 0);
        a1 = build.add_route_element(type(s_grouped), 0, 1);
        // A die keeps each type's nodes together.
        a2 = build.add_route_element(type(s_grouped), 1, 1);
        n0 = build.add_route_element(type(s_bare), 1, 1);
        k0 = build.add_route_element(type(s_labclk), 1, 1);
        k1 = build.add_route_element(type(s_other_labclk), 1, 1);
        f0 = build.add_route_element(type(s_register_clock), 1, 1);
        p0 = build.add_route_element(type(s_path_first), 0, 0);
        q0 = build.add_route_element(type(295), 0, 0);
        o0 = build.add_route_element(type(43), 0, 0);
        o1 = build.add_route_element(type(44), 0, 0);
        build.add_block_type(type(s_logic_block));
        build.add_block_type(type(s_cell));
        leim_lines[0] = build.add_route_element(type(276), 0, 0);
        leim_lines[1] = build.add_route_element(type(276), 1, 0);
        leim_lines[2] = build.add_route_element(type(276), 0, 1);
        // A LAB line that the die places beyond its 2 x 2 grid.
        off_grid_line = build.add_route_element(type(276), 2, 0);
        // The wires come last, so that a test may give the type one more node.
        for (unsigned& r : r_nodes)
            r = build.add_route_element(type(s_wire), 1, 0);
        build.set_block_interface(0, 0, "LAB");
        build.set_block_interface(1, 0, "LAB ");
        build.set_block_interface(0, 1, "LABX");
        for (auto const& [index, name] :
             {std::pair<short, char const*>{0, "3_E1"}, {1, "-1_G0"}, {2, "A"}, {3, "5_B"}})
            build.add_node_group("LAB", type(532), index, name);
        lab = build.add_block(type(s_logic_block), 0, 0, 0);
        cell = build.add_block(type(s_cell), 0, 0, 0, lab);
        loose_cell = build.add_block(type(s_cell), 1, 1, 0);
        // R0 enters R2 through R2's second driver input; the redundant edge into R1 gives no driver type.
        build.add_edge(r_nodes[0], r_nodes[2]);
        build.add_edge(r_nodes[0], r_nodes[1], true);
        build.set_timing_node(r_nodes[0], 10.0f, 1.0f, 1.0f, {driver(3)});
        build.set_timing_node(r_nodes[1], 10.0f, 1.0f, 1.0f, {driver(3), driver(7)});
        build.set_timing_node(r_nodes[2], 10.0f, 1.0f, 1.0f, {driver(3), driver(7)});
        build.set_loads(r_nodes[0], {{1, 0}, {1, 0}});
        fill_body();
        m_body.set_transient_data_members(m_die.get());
    }

    void fill_body() {
        auto constant = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_CONSTANT>(type(s_constant));
        ZORD_DELAY constant_average(40e-12f, 41e-12f);
        constant->set_average_linear_delays(constant_average, setting(0));
        ZORD_DELAY fanout_effect(1e-12f, 0.5e-12f);
        constant->add_fanout_effect_delay(type(s_grouped), fanout_effect);
        m_body.add_fitter_delay_element(constant.release());
        add_constant(s_path_first, 5e-12f, 6e-12f);
        add_constant(295, 1e-12f, 2e-12f);
        add_constant(296, 3e-12f, 4e-12f);
        add_constant(297, 5e-12f, 7e-12f);

        auto grouped = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_ID>(type(s_grouped));
        ZORD_DELAY grouped_average0(60e-12f, 61e-12f);
        ZORD_DELAY grouped_average1(62e-12f, 63e-12f);
        grouped->set_average_linear_delays(grouped_average0, setting(0));
        grouped->set_average_linear_delays(grouped_average1, setting(1));
        grouped->add_new_group_id();
        ZORD_DELAY group(70e-12f, 75e-12f);
        grouped->add_simple_delays(0, group, setting(0));
        grouped->add_gid_to_group_id(a0, 0);
        m_body.add_fitter_delay_element(grouped.release());

        auto wire = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_RC>(type(s_wire));
        ZORD_DELAY wire_average(30e-12f, 31e-12f);
        wire->set_average_linear_delays(wire_average, setting(0));
        wire->set_maximum_length(4);
        wire->add_length_to_length_set(2);
        wire->add_length_to_length_set(4);
        wire->add_driver_to_driver_set(driver(2));
        wire->add_simple_delays(4, driver(2), 1e-12f, ZORD_DELAY(10e-12f, 11e-12f), 5, setting(0), false);
        wire->add_simple_delays(4, driver(2), 1e-12f, ZORD_DELAY(12e-12f, 13e-12f), 5, setting(1), false);
        wire->add_simple_delays(4, driver(2), 2e-12f, ZORD_DELAY(20e-12f, 21e-12f), 6, setting(0), false);
        // Class 6 again at a shorter length: the shorter length's delay is the class's.
        wire->add_simple_delays(2, driver(2), 3e-12f, ZORD_DELAY(25e-12f, 26e-12f), 6, setting(0), false);
        wire->m_vec_of_wire_class_id = {5, 6, 6, -1};
        m_body.add_fitter_delay_element(wire.release());

        m_body.set_switch_delay_lookup({35, 48, 52, 250});
        ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY lumped;
        lumped.delay_id = ids(0, 1, 3, 3);
        lumped.is_front_delay_lumped = true;
        m_body.add_switch_property(type(s_constant), type(s_grouped), lumped);
        add_switch(s_grouped, s_constant, ids(2, 0));
        add_switch(s_wire, s_wire, ids(1, 2));
        add_switch(s_grouped, s_wire, ids(0, 0));
        add_switch(s_wire, s_grouped, ids(3, 1));
        // Ids one past the lookup's last entry.
        add_switch(s_constant, s_wire, ids(4, 0));
        add_switch(s_wire, s_constant, ids(0, 4));
        add_switch(s_labclk, s_register_clock, ids(3, 3));
        add_switch(s_other_labclk, s_register_clock, ids(3, 3));
        add_switch(295, 296, ids(0, 0));
        add_switch(296, 297, ids(1, 1));
        m_body.add_gid_based_switch_property(p0, q0, ids(1, 0));
        m_body.set_leim_switch_adjustment_delay(DB_IPORT_DATAE, ZORD_DELAY(2e-12f, 3e-12f), setting(0));
        m_body.set_lab_output_mode_delta_delay(DB_OPORT_REGOUT, ZORD_DELAY(8e-12f, 9e-12f), setting(0));
        m_body.add_gid_based_switch_property(c0, a0, ids(1, 1, 2, 2));
        m_body.add_gid_based_switch_property(a0, c0, ids(3, 0));
        m_body.add_gid_based_switch_property(a1, c0, ids(0, 2));
        m_body.add_gid_based_switch_property(r_nodes[0], r_nodes[1], ids(2, 2));
        m_body.add_rc_based_switch_property(5, 6, ids(0, 2));
        m_body.add_rc_based_switch_property(5, 5, ids(3, 3));
        m_body.add_rc_based_switch_property(6, 6, ZORD_DELAY_ID_PAIR(0, 3), setting(1));
        m_body.set_refined_dest_wire_class_id_map({{ZORD_WCID_SWITCH_PAIR(6, driver(7)), 5}});
        m_body.set_elem_pair_switch_type_map({
            {ZORD_ELEM_PAIR(type(s_constant), type(s_grouped)), ZORD_SWITCH_SAMPLING_TYPE_GID},
            {ZORD_ELEM_PAIR(type(s_grouped), type(s_constant)), ZORD_SWITCH_SAMPLING_TYPE_GID},
            {ZORD_ELEM_PAIR(type(s_grouped), type(s_grouped)), ZORD_SWITCH_SAMPLING_TYPE_GID},
            {ZORD_ELEM_PAIR(type(s_wire), type(s_wire)), ZORD_SWITCH_SAMPLING_TYPE_RC},
            {ZORD_ELEM_PAIR(type(s_wire), type(s_grouped)), ZORD_SWITCH_SAMPLING_TYPE_RE},
            {ZORD_ELEM_PAIR(type(s_constant), type(s_wire)), ZORD_SWITCH_SAMPLING_TYPE_RE},
            {ZORD_ELEM_PAIR(type(s_wire), type(s_constant)), ZORD_SWITCH_SAMPLING_TYPE_RE},
            {ZORD_ELEM_PAIR(type(s_labclk), type(s_register_clock)), ZORD_SWITCH_SAMPLING_TYPE_RE},
            {ZORD_ELEM_PAIR(type(s_other_labclk), type(s_register_clock)), ZORD_SWITCH_SAMPLING_TYPE_RE},
            {ZORD_ELEM_PAIR(type(s_path_first), type(295)), ZORD_SWITCH_SAMPLING_TYPE_GID},
        });
        m_body.set_data_loaded(true);
    }

    void add_constant(int element, float rise, float fall) {
        auto constant = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_CONSTANT>(type(element));
        ZORD_DELAY average(rise, fall);
        constant->set_average_linear_delays(average, setting(0));
        m_body.add_fitter_delay_element(constant.release());
    }

    void add_switch(int from, int to, ZORD_MULTI_DELAY_ID_PAIR delay_id) {
        ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY property;
        property.delay_id = delay_id;
        m_body.add_switch_property(type(from), type(to), property);
    }

    KORBANEL_SAMPLE_DEVICE m_sample = korbanel_build_sample_device({});
    std::unique_ptr<ZORD_DIE_INFO> m_die;
    ZORD_FITTER_DELAY_INFO_BODY m_body;
    unsigned c0 = 0, a0 = 0, a1 = 0, a2 = 0, n0 = 0, k0 = 0, k1 = 0, f0 = 0, p0 = 0, q0 = 0, o0 = 0, o1 = 0;
    unsigned lab = 0, cell = 0, loose_cell = 0;
    unsigned leim_lines[3] = {};
    unsigned off_grid_line = 0;
    unsigned r_nodes[4] = {};
};

using DelayQueriesDeathTest = DelayQueries;

inline void expect_delay(ZORD_DELAY const& delay, float rise, float fall) {
    EXPECT_FLOAT_EQ(delay.rise_delay, rise);
    EXPECT_FLOAT_EQ(delay.fall_delay, fall);
}

/// A wire delay that a test expects: the node, the setting asked for, the answer.
struct WIRE_DELAY_CASE {
    char const* what;
    unsigned gid;
    int setting;
    float rise;
    float fall;
};

/// A switch delay that a test expects: the two nodes, the setting asked for at each end, the answer.
struct SWITCH_DELAY_CASE {
    char const* what;
    unsigned from;
    unsigned to;
    int from_setting;
    int to_setting;
    float rise;
    float fall;
};

/// Asks the delays, a body or a handle, for the wire delay of each case.
template <class DELAYS>
void expect_wire_delays(DELAYS& delays, std::span<WIRE_DELAY_CASE const> cases) {
    for (WIRE_DELAY_CASE const& each : cases) {
        SCOPED_TRACE(each.what);
        expect_delay(delays.query_wire_delay(each.gid, setting(each.setting)), each.rise, each.fall);
    }
}

/// Asks the delays, a body or a handle, for the switch delay of each case.
template <class DELAYS>
void expect_switch_delays(DELAYS& delays, std::span<SWITCH_DELAY_CASE const> cases) {
    for (SWITCH_DELAY_CASE const& each : cases) {
        SCOPED_TRACE(each.what);
        expect_delay(delays.query_switch_delay(each.from, each.to, setting(each.from_setting),
                                               setting(each.to_setting)),
                     each.rise, each.fall);
    }
}

/// Binds a body to the fixture's die as if the die's device were of that internal family.
inline void bind_as_family(ZORD_FITTER_DELAY_INFO_BODY& body, ZORD_DIE_INFO* die, int internal_family) {
    ASSERT_TRUE(DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data());
    DEV_DEVICE_ENUM const device = DEV_DEVICE_LIST::get().first_device(DEV_FAMILY_KORBANEL);
    die->get_device()->get_basic_info()->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, device);
    DEV_DEVICE_DESC* const desc = DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(device);
    DEV_FAMILY_ENUM const family = desc->internal_family;
    desc->internal_family = static_cast<DEV_FAMILY_ENUM>(internal_family);
    body.set_transient_data_members(die);
    desc->internal_family = family;
}
