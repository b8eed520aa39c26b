#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "host/core/mem_manager.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_speed_enum.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/ddb/zord/model/body_builders.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>

namespace {

/// Every allocation through the global operator new in this program, so that a test can see that a stretch
/// of code allocates nothing. The tracked allocator is watched through its byte count.
std::atomic<std::uint64_t> s_global_allocations{0};

} // namespace

void* operator new(std::size_t size) {
    s_global_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* const block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

auto const type = [](int value) { return static_cast<DEV_ELEMENT_ENUM>(value); };
auto const setting = [](int value) { return static_cast<CDB_PWR_TILE_SETTING_ENUM>(value); };
auto const driver = [](int value) { return static_cast<DEV_ROUTING_SWITCH_ENUM>(value); };

constexpr int s_constant = 12;
constexpr int s_grouped = 30;
constexpr int s_wire = 1800;
constexpr int s_bare = 40;
constexpr int s_labclk = 560;
constexpr int s_other_labclk = 358;
constexpr int s_register_clock = 516;
constexpr int s_path_first = 289;
constexpr int s_logic_block = 227;
constexpr int s_cell = 100;

/// A small die and a body whose delays are picked so that every lookup and every fallback gives a
/// different answer:
///   C0 (constant), A0 A1 (grouped: A0 in a group), R0..R3 (wires of classes 5, 6, 6, none), N0 (no
///   delays), K0 (lab clock), F0 (register clock).
/// The lookup holds 35, 48, 52 and 250 picoseconds.
class DelayQueries : public testing::Test {
protected:
    void SetUp() override {
        m_die = std::make_unique<ZORD_DIE_INFO>(
            m_sample.m_device->get_die_info()->cast_to_zor_die_info()->get_basic_info());
        ZORD_DIE_BUILDER build(m_die.get(), 2, 2);
        c0 = build.add_route_element(type(s_constant), 0, 0);
        a0 = build.add_route_element(type(s_grouped), 0, 0);
        a1 = build.add_route_element(type(s_grouped), 0, 1);
        for (unsigned& r : r_nodes)
            r = build.add_route_element(type(s_wire), 1, 0);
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
        a2 = build.add_route_element(type(s_grouped), 1, 1);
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
    unsigned r_nodes[4] = {};
};

void expect_delay(ZORD_DELAY const& delay, float rise, float fall) {
    EXPECT_FLOAT_EQ(delay.rise_delay, rise);
    EXPECT_FLOAT_EQ(delay.fall_delay, fall);
}

TEST_F(DelayQueries, WireDelaysComeFromTheFinestDataThatHoldsTheSetting) {
    struct CASE {
        char const* what;
        unsigned gid;
        int setting;
        float rise;
        float fall;
    };
    CASE const cases[] = {
        {"wire class 5", r_nodes[0], 0, 10e-12f, 11e-12f},
        {"wire class 5, setting 1", r_nodes[0], 1, 12e-12f, 13e-12f},
        {"wire class 6, shortest length", r_nodes[1], 0, 25e-12f, 26e-12f},
        {"wire class 6 without setting 1: the element's average", r_nodes[2], 1, 30e-12f, 31e-12f},
        {"a wire without a class", r_nodes[3], 0, 30e-12f, 31e-12f},
        {"a grouped node, setting 1 falls back to the group's setting 0", a0, 1, 70e-12f, 75e-12f},
        {"a node in no group", a1, 1, 62e-12f, 63e-12f},
        {"a constant-pattern node", c0, 1, 40e-12f, 41e-12f},
        {"a type without delays", n0, 0, 0.0f, 0.0f},
    };
    m_body.load_delay_query_data(true);
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.what);
        expect_delay(m_body.query_wire_delay(each.gid, setting(each.setting)), each.rise, each.fall);
    }
    // Tables built without the die's timing data answer alike for what needs no wire class, and refuse the
    // wires, whose classes come with the timing data.
    m_body.free_delay_query_data();
    m_body.load_delay_query_data(false);
    for (CASE const& each : cases) {
        if (each.gid == r_nodes[0] || each.gid == r_nodes[1] || each.gid == r_nodes[2] ||
            each.gid == r_nodes[3])
            continue;
        SCOPED_TRACE(std::string(each.what) + ", without timing");
        expect_delay(m_body.query_wire_delay(each.gid, setting(each.setting)), each.rise, each.fall);
    }
    EXPECT_FATAL(m_body.query_wire_delay(r_nodes[0], setting(0)), "m_query_data.route_timing_info");
}

TEST_F(DelayQueries, WireDelaysFollowElementsChangedWhileTheTablesAreLoaded) {
    m_body.load_delay_query_data(true);
    expect_delay(m_body.query_wire_delay(n0, setting(1)), 0.0f, 0.0f);

    auto* const bare = new ZORD_FITTER_DELAY_ELEMENT_ID(type(s_bare));
    ZORD_DELAY average0(50e-12f, 51e-12f);
    bare->set_average_linear_delays(average0, setting(0));
    m_body.add_fitter_delay_element(bare);
    expect_delay(m_body.query_wire_delay(n0, setting(1)), 50e-12f, 51e-12f);

    ZORD_DELAY average1(52e-12f, 53e-12f);
    bare->set_average_linear_delays(average1, setting(1));
    expect_delay(m_body.query_wire_delay(n0, setting(1)), 52e-12f, 53e-12f);

    bare->add_new_group_id();
    ZORD_DELAY group(54e-12f, 55e-12f);
    bare->add_simple_delays(0, group, setting(0));
    bare->add_gid_to_group_id(n0, 0);
    expect_delay(m_body.query_wire_delay(n0, setting(1)), 54e-12f, 55e-12f);

    // Built again, the tables hold what the changed elements say, and the rest as before.
    m_body.free_delay_query_data();
    m_body.load_delay_query_data(true);
    expect_delay(m_body.query_wire_delay(n0, setting(1)), 54e-12f, 55e-12f);
    expect_delay(m_body.query_wire_delay(r_nodes[0], setting(1)), 12e-12f, 13e-12f);
    expect_delay(m_body.query_wire_delay(a1, setting(1)), 62e-12f, 63e-12f);
}

TEST_F(DelayQueries, SwitchDelaysUseTheSamplingOfTheirTypePairAndFallBackToIt) {
    m_body.load_delay_query_data(true);
    struct CASE {
        char const* what;
        unsigned from;
        unsigned to;
        int from_setting;
        int to_setting;
        float rise;
        float fall;
    };
    CASE const cases[] = {
        {"node pair; lumped, so the from setting", c0, a0, 0, 1, 48e-12f, 48e-12f},
        {"node pair, setting 1", c0, a0, 1, 0, 52e-12f, 52e-12f},
        {"no node pair: the type pair's setting 1", c0, a1, 1, 0, 250e-12f, 250e-12f},
        {"no node pair: the type pair's setting 0", c0, a1, 0, 1, 35e-12f, 48e-12f},
        {"not lumped, so the to setting", a0, c0, 1, 0, 250e-12f, 35e-12f},
        {"node pair without setting 1: its own setting 0, before the type pair", a1, c0, 0, 1, 35e-12f,
         52e-12f},
        {"wire classes 5 to 6", r_nodes[0], r_nodes[1], 0, 0, 35e-12f, 52e-12f},
        {"wire class 6 entered through driver type 7 is refined to 5", r_nodes[0], r_nodes[2], 0, 0, 250e-12f,
         250e-12f},
        {"refined classes 5 to 5 without setting 1: their setting 0", r_nodes[0], r_nodes[2], 1, 1, 250e-12f,
         250e-12f},
        {"wire classes 6 to 6, setting 1", r_nodes[1], r_nodes[2], 1, 1, 35e-12f, 250e-12f},
        {"wire classes 6 to 6 hold setting 1 alone: setting 0 is the type pair's", r_nodes[1], r_nodes[2], 0,
         0, 48e-12f, 52e-12f},
        {"wire classes 6 to 5 have no entry", r_nodes[1], r_nodes[0], 0, 0, 48e-12f, 52e-12f},
        {"a wire without a class", r_nodes[3], r_nodes[0], 0, 0, 48e-12f, 52e-12f},
        {"by type, whatever the node pairs", r_nodes[0], a0, 0, 0, 250e-12f, 48e-12f},
        {"a type pair without a sampling type", a0, r_nodes[0], 0, 0, 0.0f, 0.0f},
        {"lab clock into the register clock is lumped", k0, f0, 0, 0, 0.0f, 0.0f},
        {"the other lab clock into the register clock is lumped too", k1, f0, 0, 0, 0.0f, 0.0f},
        {"no switch at all", n0, c0, 0, 0, 0.0f, 0.0f},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.what);
        expect_delay(m_body.query_switch_delay(each.from, each.to, setting(each.from_setting),
                                               setting(each.to_setting)),
                     each.rise, each.fall);
    }
}

/// Turns the lumping of the lab clock into the register clock off for the body of the fixture that
/// follows it, which reads the setting when it is made.
struct LUMPING_OFF {
    LUMPING_OFF() { cfg_set_value("tis_lump_labclk_delay_to_ff", "off"); }
    ~LUMPING_OFF() { cfg_set_value("tis_lump_labclk_delay_to_ff", "on"); }
};

class DelayQueriesWithoutLumping : public LUMPING_OFF, public DelayQueries {};

TEST_F(DelayQueriesWithoutLumping, TheLabClockIntoTheRegisterClockTakesItsSampledSwitch) {
    ASSERT_FALSE(m_body.lump_labclk_delay_to_ff());
    m_body.load_delay_query_data(true);
    // Both pairs hold delay id 3 in each half: 250 picoseconds from the lookup.
    expect_delay(m_body.query_switch_delay(k0, f0, setting(0), setting(0)), 250e-12f, 250e-12f);
    expect_delay(m_body.query_switch_delay(k1, f0, setting(1), setting(0)), 250e-12f, 250e-12f);
    // Nothing else changes.
    expect_delay(m_body.query_switch_delay(c0, a0, setting(0), setting(1)), 48e-12f, 48e-12f);
}

TEST_F(DelayQueries, SwitchesInstalledWhileTheTablesAreLoadedAnswerAtOnce) {
    m_body.load_delay_query_data(true);
    // A2 starts no node-pair switch, and grouped into grouped has no type-pair switch.
    expect_delay(m_body.query_switch_delay(a2, a0, setting(0), setting(0)), 0.0f, 0.0f);
    m_body.add_gid_based_switch_property(a2, a0, ids(2, 3));
    expect_delay(m_body.query_switch_delay(a2, a0, setting(0), setting(0)), 52e-12f, 250e-12f);
    m_body.add_gid_based_switch_property(a2, a1, ZORD_DELAY_ID_PAIR(1, 0), setting(0));
    expect_delay(m_body.query_switch_delay(a2, a1, setting(1), setting(1)), 48e-12f, 35e-12f);

    expect_delay(m_body.query_switch_delay(r_nodes[1], r_nodes[0], setting(0), setting(0)), 48e-12f, 52e-12f);
    m_body.add_rc_based_switch_property(6, 5, ids(3, 0));
    expect_delay(m_body.query_switch_delay(r_nodes[1], r_nodes[0], setting(0), setting(0)), 250e-12f,
                 35e-12f);
}

TEST_F(DelayQueries, TheRangeOfNodePairDelaysIsDecidedByRise) {
    m_body.load_delay_query_data(true);
    ZORD_DELAY minimum;
    ZORD_DELAY maximum;
    // A0 into C0: 250 + 70 rise, 35 + 75 fall; A1 into C0: 35 + 60, 52 + 61 (A1 takes the average).
    m_body.get_range_for_gid_based_re_delay(type(s_grouped), type(s_constant), minimum, maximum);
    expect_delay(minimum, 95e-12f, 113e-12f);
    expect_delay(maximum, 320e-12f, 110e-12f);

    m_body.get_range_for_gid_based_re_delay(type(s_grouped), type(s_grouped), minimum, maximum);
    expect_delay(minimum, 1e30f, 1e30f);
    expect_delay(maximum, -1e30f, -1e30f);
}

TEST_F(DelayQueries, LoadingTwiceKeepsTheTablesAndFreeingDropsThem) {
    m_body.load_delay_query_data(false);
    EXPECT_TRUE(m_body.is_query_data_loaded());
    EXPECT_TRUE(m_body.get_query_data().vec_of_wire_class_id_ptrs.empty());
    m_body.load_delay_query_data(false);
    m_body.free_delay_query_data();
    EXPECT_FALSE(m_body.is_query_data_loaded());
    m_body.free_delay_query_data();

    m_body.load_delay_query_data(true);
    EXPECT_EQ(m_body.get_query_data().wcid_to_delay_map.size(), 2u);
    m_body.load_delay_query_data(false);
    EXPECT_EQ(m_body.get_query_data().wcid_to_delay_map.size(), 2u) << "a loaded body is not rebuilt";
    m_body.free_delay_query_data();
    EXPECT_TRUE(m_body.get_query_data().wcid_to_delay_map.empty());
    EXPECT_EQ(m_body.get_query_data().route_info, nullptr);
}

TEST_F(DelayQueries, LeimDeltasFollowTheGroupToItsBlockInput) {
    m_body.load_delay_query_data(true);
    // Group 0 is "3_E1", which feeds input 16; only setting 0 of its delta is set.
    expect_delay(m_body.query_leim_delta_delay(leim_lines[0], 0, setting(0), setting(1)), 2e-12f, 3e-12f);
    {
        SCOPED_TRACE("an input without a delta");
        expect_delay(m_body.query_leim_delta_delay(leim_lines[0], 3, setting(0), setting(0)), 0.0f, 0.0f);
    }
    {
        SCOPED_TRACE("a cell named \"LAB \"");
        expect_delay(m_body.query_leim_delta_delay(leim_lines[1], 0, setting(0), setting(0)), 0.0f, 0.0f);
    }
    {
        SCOPED_TRACE("a cell named \"LABX\"");
        expect_delay(m_body.query_leim_delta_delay(leim_lines[2], 0, setting(0), setting(0)), 0.0f, 0.0f);
    }
    expect_delay(m_body.query_leim_delta_delay(c0, 0, setting(0), setting(0)), 0.0f, 0.0f);
    auto const& ports = m_body.get_query_data().rb_iface_to_vec_of_iport_map;
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports.begin()->second,
              (MEM_VECTOR<DB_INPUT_PORT_TYPE>{DB_IPORT_DATAE, DB_MAX_INPUT_PORT_TYPE, DB_MAX_INPUT_PORT_TYPE,
                                              DB_IPORT_DATAB}));
}

TEST_F(DelayQueries, OutputDeltasApplyToOutputLinesOfBlocksInsideALogicBlock) {
    m_body.load_delay_query_data(true);
    auto const oport = [](int value) { return static_cast<DB_OUTPUT_PORT_TYPE>(value); };
    // Only setting 0 is set: setting 1 reads it.
    expect_delay(m_body.query_oterm_delta_delay(cell, oport(2), 0, o0, setting(0), setting(1)), 8e-12f,
                 9e-12f);
    expect_delay(m_body.query_oterm_delta_delay(lab, oport(2), 0, o0, setting(1), setting(0)), 8e-12f,
                 9e-12f);
    expect_delay(m_body.query_oterm_delta_delay(loose_cell, oport(2), 0, o0, setting(0), setting(0)), 0.0f,
                 0.0f);
    expect_delay(m_body.query_oterm_delta_delay(cell, oport(2), 0, o1, setting(0), setting(0)), 0.0f, 0.0f);
    expect_delay(m_body.query_oterm_delta_delay(cell, oport(3), 0, o0, setting(0), setting(0)), 0.0f, 0.0f);
}

TEST_F(DelayQueries, FanoutEffectsDependOnTheTwoTypesOnly) {
    m_body.load_delay_query_data(true);
    for (int from_setting : {0, 1})
        for (int to_setting : {0, 1})
            expect_delay(m_body.query_fanout_effect_delay(c0, a1, setting(from_setting), setting(to_setting)),
                         1e-12f, 0.5e-12f);
    expect_delay(m_body.query_fanout_effect_delay(a0, c0, setting(0), setting(0)), 0.0f, 0.0f);
    expect_delay(m_body.query_fanout_effect_delay(n0, c0, setting(0), setting(0)), 0.0f, 0.0f);
}

TEST_F(DelayQueries, APathEstimateAddsTheSlowestFirstHopAndTheAverages) {
    auto const kind = [](int value) { return static_cast<ZORD_FITTER_DELAY_INFO::PATH_DELAY_TYPE>(value); };
    m_body.load_delay_query_data(true);
    EXPECT_FATAL(m_body.get_cached_path_delay(kind(4)), "Unsupported architecture");

    // The sample takes its family's first device, made one of a generation that the estimate knows.
    ASSERT_TRUE(DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data());
    DEV_DEVICE_ENUM const device = DEV_DEVICE_LIST::get().first_device(DEV_FAMILY_KORBANEL);
    m_die->get_basic_info()->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, device);
    DEV_DEVICE_DESC* const desc = DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(device);
    DEV_FAMILY_ENUM const family = desc->internal_family;
    desc->internal_family = static_cast<DEV_FAMILY_ENUM>(7);
    m_body.set_transient_data_members(m_die.get());
    desc->internal_family = family;
    // Kind 4 without its optional types: 289, 295, 296, 297. First hop P0 into Q0: 48 + 5, 35 + 6; then
    // 295 (1, 2), 296 (3, 4) with its switch (35, 35), 297 (5, 7) with its switch (48, 48).
    expect_delay(m_body.get_cached_path_delay(kind(4)), 145e-12f, 137e-12f);
    // With the register-clock test on, read at each call, the path goes on into the register clock: its
    // own delay (9, 10) and the switch from 297 into it (52, 52).
    add_constant(s_register_clock, 9e-12f, 10e-12f);
    add_switch(297, s_register_clock, ids(2, 2));
    cfg_set_value("vpr_route_test_spr275166", "on");
    expect_delay(m_body.get_cached_path_delay(kind(4)), 206e-12f, 199e-12f);
    cfg_set_value("vpr_route_test_spr275166", "off");
    expect_delay(m_body.get_cached_path_delay(kind(4)), 145e-12f, 137e-12f);
    EXPECT_FATAL(m_body.get_cached_path_delay(kind(16)), "Unsupported path delay type");
    EXPECT_FATAL(m_body.get_cached_path_delay(kind(3)), "has_fitter_delay_element(re_type)");
}

TEST_F(DelayQueries, APathEstimateEndsInTheRegisterClockWhileTheSettingAsks) {
    add_constant(s_register_clock, 2e-12f, 3e-12f);
    add_switch(297, s_register_clock, ids(0, 0));
    m_body.load_delay_query_data(true);
    ASSERT_TRUE(DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data());
    DEV_DEVICE_ENUM const device = DEV_DEVICE_LIST::get().first_device(DEV_FAMILY_KORBANEL);
    m_die->get_basic_info()->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, device);
    DEV_DEVICE_DESC* const desc = DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(device);
    DEV_FAMILY_ENUM const family = desc->internal_family;
    desc->internal_family = static_cast<DEV_FAMILY_ENUM>(7);
    m_body.set_transient_data_members(m_die.get());
    desc->internal_family = family;
    auto const path = [this] {
        return m_body.get_cached_path_delay(static_cast<ZORD_FITTER_DELAY_INFO::PATH_DELAY_TYPE>(4));
    };
    // Kind 4 as above, (145, 137); the register clock adds its average (2, 3) and its switch (35, 35).
    expect_delay(path(), 145e-12f, 137e-12f);
    cfg_set_value("vpr_route_test_spr275166", "on");
    expect_delay(path(), 182e-12f, 175e-12f);
    cfg_set_value("vpr_route_test_spr275166", "off");
    SCOPED_TRACE("the setting is read on every call");
    expect_delay(path(), 145e-12f, 137e-12f);
}

TEST_F(DelayQueries, QueriesAllocateNothing) {
    m_body.load_delay_query_data(true);
    std::uint64_t const tracked = MEM_MANAGER::current_total_memory();
    std::uint64_t const allocations = s_global_allocations.load();
    float sum = 0.0f;
    for (int round = 0; round < 100; ++round)
        for (int pwr : {0, 1}) {
            for (unsigned const node : {c0, a0, a1, r_nodes[0], r_nodes[1], r_nodes[2], r_nodes[3], n0})
                sum += m_body.query_wire_delay(node, setting(pwr)).rise_delay;
            sum += m_body.query_switch_delay(c0, a0, setting(pwr), setting(1 - pwr)).rise_delay;
            sum += m_body.query_switch_delay(r_nodes[0], r_nodes[2], setting(pwr), setting(pwr)).rise_delay;
            sum += m_body.query_switch_delay(a1, c0, setting(pwr), setting(pwr)).rise_delay;
            sum += m_body.query_leim_delta_delay(leim_lines[0], 0, setting(0), setting(pwr)).rise_delay;
            sum += m_body.query_oterm_delta_delay(cell, DB_OPORT_REGOUT, 0, o0, setting(0), setting(pwr))
                       .rise_delay;
            sum += m_body.query_fanout_effect_delay(c0, a1, setting(pwr), setting(pwr)).rise_delay;
        }
    EXPECT_EQ(s_global_allocations.load(), allocations);
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), tracked);
    EXPECT_GT(sum, 0.0f);
}

TEST_F(DelayQueries, DriverTypesAreTakenFromRealEdgesBetweenWires) {
    m_body.load_delay_query_data(true);
    auto const& drivers = m_body.get_query_data().gid_pair_to_driver_type_map;
    ASSERT_EQ(drivers.size(), 1u);
    EXPECT_EQ(drivers.at(ZORD_GID_PAIR(r_nodes[0], r_nodes[2])), driver(7));
}

/// One LAB line W of 100 microns at 0.5 ohm and 0.2 fF per micron, logical length 3, feeding two local
/// input muxes, with three edges: into L1 through its input 1 (switch type 11, 3 fF) at 40 microns, into
/// L2 through its input 0 (switch type 2, which adds no load), and redundantly into L1 again at 100 microns.
/// By hand: R = 50, C = 20 + 3 + 3 + 2 x 1 = 28 fF. Plain rc = 50 x 28e-15 = 1.4e-12. Elmore rc =
/// 0.5 x 0.2 x 50 x 100 x 1e-15 + (40 x 3e-15 + 100 x 3e-15) x 0.5 + 2e-15 x 0.5 x 3 = 5e-13 + 2.13e-13.
class NodeRc : public DelayQueries {
protected:
    void SetUp() override {
        DelayQueries::SetUp();
        ZORD_DIE_BUILDER build(m_die.get(), 2, 2);
        w = build.add_route_element(type(276), 0, 0);
        unsigned const l1 = build.add_route_element(type(s_grouped), 0, 0);
        unsigned const l2 = build.add_route_element(type(s_grouped), 0, 0);
        build.add_edge(w, l1);
        build.add_edge(w, l2);
        build.add_edge(w, l1, true);
        build.set_length(w, 3);
        build.set_timing_node(w, 100.0f, 0.5f, 0.2f, {driver(5)});
        build.set_loads(w, {{1, 40}, {0, 70}, {1, 100}});
        build.set_timing_node(l1, 5.0f, 1.0f, 1.0f, {driver(9), driver(11)});
        build.set_timing_node(l2, 5.0f, 1.0f, 1.0f, {driver(2), driver(11)});
        build.set_input_capacitance(driver(11), 3e-15);
        build.set_input_capacitance(driver(2), 50e-15);
        build.set_input_capacitance(driver(74), 1e-15);
        build.set_num_leim_fanouts(w, 2);
        // No resistance: the capacitance is the rc; nothing at all: the element type, in femto.
        unsigned const bare = build.add_route_element(type(s_constant), 1, 1);
        build.set_timing_node(bare, 10.0f, 0.0f, 0.0f, {driver(5)});
        unsigned const unresisting = build.add_route_element(type(s_constant), 1, 1);
        build.set_timing_node(unresisting, 10.0f, 0.0f, 0.1f, {driver(5)});
        bare_and_unresisting = {bare, unresisting};
    }

    unsigned w = 0;
    std::pair<unsigned, unsigned> bare_and_unresisting;
};

TEST_F(NodeRc, TheWireAndItsLoadsGiveItsRc) {
    ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES props;
    ASSERT_TRUE(m_body.find_node_rc(w, props));
    EXPECT_FLOAT_EQ(props.resistance, 50.0f);
    EXPECT_FLOAT_EQ(props.own_capacitance, 20e-15f);
    EXPECT_FLOAT_EQ(props.capacitance, 28e-15f);
    EXPECT_FLOAT_EQ(props.rc, 1.4e-12f);
    EXPECT_EQ(props.driver_type, driver(5));
    EXPECT_EQ(props.logical_length, 3);

    ASSERT_TRUE(m_body.find_node_rc(bare_and_unresisting.first, props));
    EXPECT_FLOAT_EQ(props.rc, 12e-15f);
    ASSERT_TRUE(m_body.find_node_rc(bare_and_unresisting.second, props));
    EXPECT_FLOAT_EQ(props.capacitance, 1e-15f);
    EXPECT_FLOAT_EQ(props.rc, 1e-15f);
}

TEST_F(NodeRc, ElmoreWeighsEachLoadByItsPosition) {
    cfg_set_value("fdi_enable_elmore_rc_binning", "on");
    ZORD_FITTER_DELAY_INFO_BODY elmore;
    cfg_set_value("fdi_enable_elmore_rc_binning", "off");
    ASSERT_TRUE(elmore.use_elmore_for_rc());
    elmore.set_transient_data_members(m_die.get());
    ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES props;
    ASSERT_TRUE(elmore.find_node_rc(w, props));
    EXPECT_FLOAT_EQ(props.capacitance, 28e-15f);
    EXPECT_FLOAT_EQ(props.rc, 7.13e-13f);
}

/// A wire that drives a register-clock input: its switch type depends on the family's generation. Through
/// type 22 the load is 4 fF, through type 24 it is 9 fF; the wire itself adds 1 fF.
TEST_F(NodeRc, AClockInputLoadsThroughTheSwitchTypeOfTheFamilysGeneration) {
    ZORD_DIE_BUILDER build(m_die.get(), 2, 2);
    unsigned const clock_wire = build.add_route_element(type(s_constant), 1, 1);
    unsigned const clock_input = build.add_route_element(type(510), 1, 1);
    build.add_edge(clock_wire, clock_input);
    build.set_timing_node(clock_wire, 10.0f, 1.0f, 0.1f, {driver(5)});
    build.set_input_capacitance(driver(22), 4e-15);
    build.set_input_capacitance(driver(24), 9e-15);
    ASSERT_TRUE(DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data());
    DEV_DEVICE_ENUM const device = DEV_DEVICE_LIST::get().first_device(DEV_FAMILY_KORBANEL);
    m_die->get_basic_info()->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, device);
    DEV_DEVICE_DESC* const desc = DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(device);
    DEV_FAMILY_ENUM const family = desc->internal_family;
    for (auto const& [internal_family, load] : {std::pair(6, 4e-15f), std::pair(9, 9e-15f)}) {
        SCOPED_TRACE(internal_family);
        desc->internal_family = static_cast<DEV_FAMILY_ENUM>(internal_family);
        m_body.set_transient_data_members(m_die.get());
        ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES props;
        ASSERT_TRUE(m_body.find_node_rc(clock_wire, props));
        EXPECT_FLOAT_EQ(props.capacitance, 1e-15f + load);
    }
    desc->internal_family = family;
}

/// Binds a body to the fixture's die as if the die's device were of that internal family.
void bind_as_family(ZORD_FITTER_DELAY_INFO_BODY& body, ZORD_DIE_INFO* die, int internal_family) {
    ASSERT_TRUE(DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data());
    DEV_DEVICE_ENUM const device = DEV_DEVICE_LIST::get().first_device(DEV_FAMILY_KORBANEL);
    die->get_basic_info()->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, device);
    DEV_DEVICE_DESC* const desc = DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(device);
    DEV_FAMILY_ENUM const family = desc->internal_family;
    desc->internal_family = static_cast<DEV_FAMILY_ENUM>(internal_family);
    body.set_transient_data_members(die);
    desc->internal_family = family;
}

/// The factor pair of a slot, by the getter.
std::pair<float, float> factor(ZORD_FITTER_DELAY_INFO_BODY const& body, int route_type, int corner,
                               bool fall_based, bool rising) {
    return body.get_delay_scaling_factors(route_type, static_cast<dat_timing_models>(corner), fall_based,
                                          setting(0), rising);
}

void expect_factor(std::pair<float, float> got, float low, float high) {
    EXPECT_NEAR(got.first, low, 1e-6f);
    EXPECT_NEAR(got.second, high, 1e-6f);
}

/// Each sample has D = (10, 20) ps at the default corner; the fast corner gives M. Worked by hand:
/// averaging family 7 reduces the low factor by 0.92 for local routing and by 0.25 x 0.92 + 0.75 x 0.975 =
/// 0.96125 for global routing; a family outside the list averages only with the setting on, unreduced;
/// without rise/fall support one factor f = min(M) / max(D) is set, or widened in the min/max mode.
TEST_F(DelayQueries, SamplesFoldIntoTheFactorsByTheFamilysMode) {
    ZORD_DELAY const d(10e-12f, 20e-12f);
    ZORD_DELAY const m[] = {{8e-12f, 16e-12f}, {9e-12f, 18e-12f}, {10e-12f, 20e-12f}};
    auto const fold_all = [&](ZORD_FITTER_DELAY_INFO_BODY& body, int route_type, bool risefall) {
        for (ZORD_DELAY const& fast : m)
            body.update_scaling_factors_with_delays(route_type, setting(0), d, fast, risefall);
    };
    {
        SCOPED_TRACE("averaging family 7, local routing: the ratios 0.8, 0.9 and 1.0 of M.rise to D.rise");
        ZORD_FITTER_DELAY_INFO_BODY body;
        bind_as_family(body, m_die.get(), 7);
        fold_all(body, 0, true);
        expect_factor(factor(body, 0, 0, false, true), 0.92f, 1.0f);
        expect_factor(factor(body, 0, 1, false, true), 0.92f * 0.9f, 0.9f);
        expect_factor(factor(body, 0, 0, false, false), 0.92f * 2.0f, 2.0f);
        expect_factor(factor(body, 0, 1, false, false), 0.92f * 1.8f, 1.8f);
        expect_factor(factor(body, 0, 0, true, true), 0.92f * 0.5f, 0.5f);
        expect_factor(factor(body, 0, 1, true, false), 0.92f * 0.9f, 0.9f);
        EXPECT_EQ(body.get_scaling_factor_table(1)[0][0][1], std::pair(3.0f, 3.0f)) << "three samples";
    }
    {
        SCOPED_TRACE("averaging family 7, global routing");
        ZORD_FITTER_DELAY_INFO_BODY body;
        bind_as_family(body, m_die.get(), 7);
        fold_all(body, 1, true);
        expect_factor(factor(body, 1, 1, false, true), 0.96125f * 0.9f, 0.9f);
        expect_factor(factor(body, 0, 1, false, true), 1e30f, 0.0f);
    }
    {
        SCOPED_TRACE("a family outside the list, with the setting on");
        cfg_set_value("zord_compute_average_scaling_factors", "on");
        ZORD_FITTER_DELAY_INFO_BODY body;
        bind_as_family(body, m_die.get(), 41);
        fold_all(body, 0, true);
        cfg_set_value("zord_compute_average_scaling_factors", "off");
        expect_factor(factor(body, 0, 1, false, true), 0.9f, 0.9f);
    }
    {
        SCOPED_TRACE("averaging without rise/fall: the last sample's f = 10 / 20 stands");
        ZORD_FITTER_DELAY_INFO_BODY body;
        bind_as_family(body, m_die.get(), 7);
        fold_all(body, 0, false);
        for (bool const fall_based : {false, true}) {
            expect_factor(factor(body, 0, 0, fall_based, true), 1.0f, 1.0f);
            expect_factor(factor(body, 0, 1, fall_based, true), 0.5f, 0.5f);
            expect_factor(factor(body, 0, 1, fall_based, false), 1e30f, 0.0f);
        }
    }
    {
        SCOPED_TRACE("min/max without rise/fall: f of 8 / 20, 9 / 20 and 10 / 20 spans 0.4 to 0.5");
        ZORD_FITTER_DELAY_INFO_BODY body;
        bind_as_family(body, m_die.get(), 41);
        fold_all(body, 0, false);
        for (bool const fall_based : {false, true}) {
            expect_factor(factor(body, 0, 0, fall_based, true), 1.0f, 1.0f);
            expect_factor(factor(body, 0, 1, fall_based, true), 0.4f, 0.5f);
        }
    }
    {
        SCOPED_TRACE("widening a fresh slot, and by a factor below 0");
        ZORD_FITTER_DELAY_INFO_BODY body;
        body.update_delay_scaling_factors(0, DAT_FAST_MODEL, false, true, 0.7f, setting(1));
        EXPECT_EQ(body.get_delay_scaling_factors(0, DAT_FAST_MODEL, false, setting(1), true),
                  std::pair(0.7f, 0.7f));
        body.update_delay_scaling_factors(0, DAT_FAST_MODEL, false, true, 1.2f, setting(1));
        EXPECT_EQ(body.get_delay_scaling_factors(0, DAT_FAST_MODEL, false, setting(1), true),
                  std::pair(0.7f, 1.2f));
        body.update_delay_scaling_factors(1, DAT_SLOW_MODEL, true, true, -0.5f, setting(0));
        EXPECT_EQ(body.get_delay_scaling_factors(1, DAT_SLOW_MODEL, true, setting(0), true),
                  std::pair(-0.5f, 0.0f));
    }
}

using DelayQueriesDeathTest = DelayQueries;

TEST_F(DelayQueriesDeathTest, FoldingChecksItsRouteTypeAndSetting) {
    ZORD_FITTER_DELAY_INFO_BODY averaging;
    bind_as_family(averaging, m_die.get(), 7);
    ZORD_DELAY const d(10e-12f, 20e-12f);
    EXPECT_FATAL(averaging.update_scaling_factors_with_delays(2, setting(0), d, d, true),
                 "Unexpected scaling factor route type");
    EXPECT_FATAL(averaging.update_scaling_factors_with_delays(0, setting(2), d, d, true),
                 "pwr_setting >= 0 && pwr_setting < CDB_PWR_TILE_SETTING_MAX");
    EXPECT_FATAL(
        averaging.update_scaling_factors_with_delays(0, setting(0), ZORD_DELAY(0.0f, 20e-12f), d, true),
        "d.rise_delay != 0 && d.fall_delay != 0");
    ZORD_FITTER_DELAY_INFO_BODY min_max;
    EXPECT_FATAL(min_max.update_scaling_factors_with_delays(2, setting(0), d, d, true),
                 "route_type < (int)(*sum).size()");
}

TEST_F(DelayQueriesDeathTest, AnElementWithoutAnAverageIsFatalOnlyWhenItsNodeIsAsked) {
    m_body.add_fitter_delay_element(new ZORD_FITTER_DELAY_ELEMENT_CONSTANT(type(s_bare)));
    m_body.load_delay_query_data(true);
    expect_delay(m_body.query_wire_delay(c0, setting(0)), 40e-12f, 41e-12f);
    EXPECT_FATAL(m_body.query_wire_delay(n0, setting(1)), "m_average_linear_delays[pwr_setting].is_legal()");
}

TEST_F(DelayQueriesDeathTest, AWireClassLookupRefusesRefinedSourceClasses) {
    m_body.set_refined_src_wire_class_id_map({{ZORD_WCID_PAIR(5, 0), 7}});
    m_body.load_delay_query_data(true);
    EXPECT_FATAL(m_body.query_switch_delay(r_nodes[0], r_nodes[1], setting(0), setting(0)),
                 "m_refined_src_wire_class_id_map.empty()");
}

TEST_F(DelayQueriesDeathTest, BrokenPreconditionsAreFatal) {
    EXPECT_FATAL(m_body.query_wire_delay(c0, setting(0)), "m_query_data_loaded");
    EXPECT_FATAL(m_body.query_switch_delay(c0, a0, setting(0), setting(0)), "m_query_data_loaded");

    m_body.load_delay_query_data(false);
    EXPECT_FATAL(m_body.load_delay_query_data(true),
                 "need_timing_data && query_data->route_timing_info || !need_timing_data && "
                 "query_data->route_info");
    EXPECT_FATAL(m_body.query_switch_delay(c0, a0, setting(0), setting(0)), "route_timing_info");
    EXPECT_FATAL(m_body.query_wire_delay(r_nodes[0], setting(0)), "route_timing_info");
    m_body.free_delay_query_data();

    m_body.load_delay_query_data(true);
    struct CASE {
        char const* what;
        std::function<void()> call;
        char const* message;
    };
    CASE const cases[] = {
        {"a rise id past the lookup",
         [&] { m_body.query_switch_delay(c0, r_nodes[0], setting(0), setting(0)); },
         "rise_delay_id >= 0 && rise_delay_id < num_switch_delays"},
        {"a fall id past the lookup",
         [&] { m_body.query_switch_delay(r_nodes[0], c0, setting(0), setting(0)); },
         "fall_delay_id >= 0 && fall_delay_id < num_switch_delays"},
        {"a node the die lacks", [&] { m_body.query_wire_delay(ZORD_ROUTE_GID_MASK + 100, setting(0)); },
         "re != NULL"},
        {"a place block", [&] { m_body.query_wire_delay(ZORD_PLACE_GID_MASK, setting(0)); }, "re != NULL"},
        {"the illegal id", [&] { m_body.query_wire_delay(ZORD_ILLEGAL_GID, setting(0)); },
         "wire_gid != DEV_ILLEGAL_GLOBAL_ID"},
        {"setting 2 of a wire", [&] { m_body.query_wire_delay(c0, setting(2)); },
         "pwr_setting >= 0 && pwr_setting < CDB_PWR_TILE_SETTING_MAX"},
        {"setting 2 of a switch", [&] { m_body.query_switch_delay(a0, c0, setting(0), setting(2)); },
         "pwr_setting >= 0 && pwr_setting < CDB_PWR_TILE_SETTING_MAX"},
        {"the rc of the illegal id",
         [&] {
             ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES props;
             m_body.find_node_rc(ZORD_ILLEGAL_GID, props);
         },
         "gid != DEV_ILLEGAL_GLOBAL_ID"},
        {"the rc of a node the die lacks",
         [&] {
             ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES props;
             m_body.find_node_rc(ZORD_ROUTE_GID_MASK + 100, props);
         },
         "ire != NULL"},
        {"an output delta of no block",
         [&] {
             m_body.query_oterm_delta_delay(ZORD_PLACE_GID_MASK + 50, DB_OPORT_REGOUT, 0, o0, setting(0),
                                            setting(0));
         },
         "place_block != 0"},
        {"a mux group numbered -1",
         [&] { m_body.query_leim_delta_delay(leim_lines[0], 1, setting(0), setting(0)); },
         "input_port != DB_MAX_INPUT_PORT_TYPE"},
        {"a mux group without a number",
         [&] { m_body.query_leim_delta_delay(leim_lines[0], 2, setting(0), setting(0)); },
         "input_port != DB_MAX_INPUT_PORT_TYPE"},
        {"a range over a pair not sampled by node",
         [&] {
             ZORD_DELAY low, high;
             m_body.get_range_for_gid_based_re_delay(type(s_wire), type(s_grouped), low, high);
         },
         "map_iter != m_elem_pair_switch_type_map.end() && (*map_iter).second == "
         "ZORD_SWITCH_SAMPLING_TYPE_GID"},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_FATAL(each.call(), each.message);
    }
}

TEST_F(DelayQueriesDeathTest, AMuxGroupFeedingAnUnknownInputIsRefused) {
    ZORD_DIE_BUILDER(m_die.get(), 2, 2).add_node_group("LAB", type(532), 4, "2_G0");
    EXPECT_FATAL(m_body.load_delay_query_data(true), "iter != alias_port_map.end()");
}

TEST_F(DelayQueriesDeathTest, WireClassesForFewerNodesThanTheDieHasAreRefused) {
    ZORD_DIE_BUILDER(m_die.get(), 2, 2).add_route_element(type(s_wire), 1, 1);
    EXPECT_FATAL(m_body.load_delay_query_data(true), "m_vec_of_wire_class_id.size()");
}

} // namespace

namespace {

/// The nodes of the fixture's die that the hand-written file names.
struct FILE_NODES {
    unsigned c0, a0, a1, p0, q0;
};

/// The fixture's die described by a delay file written by hand, with delays of its own: each value below
/// is read off this text. Besides the fixture's types it holds those of standard path 4 (289, 295, 296,
/// 297) and the lab clock 560, and the scaling factors of local routing.
std::string hand_written_delays(ZORD_DIE_INFO const& die, DEV_DEVICE_ENUM device, FILE_NODES const& nodes) {
    ZORD_ROUTE_INFO const* const routes = die.get_route_info();
    auto const node = [&](unsigned gid) { return routes->get_string_representation(gid); };
    auto const name = [](int element) { return std::string(dstr_get_debug_string(type(element))); };
    auto const constant = [&](int element, char const* rise, char const* fall) {
        return "  " + name(element) +
               " (TIMING_PATTERN (CONSTANT)\n"
               "    DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (" +
               rise + ") FALL (" + fall + ") }}))\n";
    };
    auto const by_type = [&](int from, int to, int rise, int fall) {
        return "     { FROM (" + name(from) + ") TO (" + name(to) +
               ") FRONT_DELAY_LUMPED (FALSE) DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (" +
               std::to_string(rise) + ") FALL (" + std::to_string(fall) + ") }}) }\n";
    };
    auto const [c0, a0, a1, p0, q0] = nodes;
    std::string const two_drivers = dstr_get_debug_string(driver(2));
    return "DEVICE (" + std::string(dstr_get_debug_string(device)) +
           ")\n"
           "SPEED_GRADE (" +
           dstr_get_debug_string(DEV_SPEED_7) +
           ")\n"
           "ELEMENT_DELAYS ({\n"
           "  " +
           name(12) +
           " (TIMING_PATTERN (CONSTANT)\n"
           "    DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (4.0e-11) FALL (4.1e-11) }\n"
           "           { POWER_SETTING (LOW_POWER) RISE (4.2e-11) FALL (4.3e-11) }})\n"
           "    FANOUT_EFFECT_DELAYS ({{ FANOUT_ELEMENT (" +
           name(30) +
           ") RISE (1.0e-12) FALL (5.0e-13) }}))\n"
           "  " +
           name(30) +
           " (TIMING_PATTERN (ID)\n"
           "    DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (6.0e-11) FALL (6.1e-11) }\n"
           "           { POWER_SETTING (LOW_POWER) RISE (6.2e-11) FALL (6.3e-11) }})\n"
           "    ID_PATTERN_DATA ({{ ROUTING_ELEMENTS (" +
           node(a0) +
           ")\n"
           "      DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (7.0e-11) FALL (7.5e-11) }}) }}))\n"
           "  " +
           name(s_wire) +
           " (TIMING_PATTERN (RC) MAXIMUM_LENGTH (4)\n"
           "    DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (3.0e-11) FALL (3.1e-11) }})\n"
           "    RC_PATTERN_DATA ({{ LENGTH (4) DRIVER (" +
           two_drivers +
           ") DELAY_DATA (\n"
           "      {{ WIRE_CLASS_ID (5) RC (1.0e-12)\n"
           "         DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (1.0e-11) FALL (1.1e-11) }\n"
           "                { POWER_SETTING (LOW_POWER) RISE (1.2e-11) FALL (1.3e-11) }}) }\n"
           "       { WIRE_CLASS_ID (6) RC (2.0e-12)\n"
           "         DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (2.0e-11) FALL (2.1e-11) }}) }}) }})\n"
           "    WIRE_CLASS_ID_VECTOR (5 6 6 -1))\n"
           "  " +
           name(s_path_first) +
           " (TIMING_PATTERN (ID)\n"
           "    DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (6.0e-12) FALL (7.0e-12) }})\n"
           "    ID_PATTERN_DATA ({{ ROUTING_ELEMENTS (" +
           node(p0) +
           ")\n"
           "      DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (9.0e-12) FALL (8.0e-12) }}) }}))\n" +
           constant(295, "1.1e-11", "1.2e-11") + constant(296, "1.3e-11", "1.4e-11") +
           constant(297, "1.5e-11", "1.7e-11") + constant(s_labclk, "1.9e-11", "2.3e-11") +
           " })\n"
           "INTERCONNECT_SCALING_FACTORS ({ LOCAL ({\n"
           "    RISING ({{ POWER_SETTING (MAX_SETTING) NORMAL_CORNER (0.92-1.0) MIN_CORNER (0.8-0.95) }\n"
           "            { POWER_SETTING (LOW_POWER) MIN_CORNER (0.7-0.9) NORMAL_CORNER (0.91-1.0) }})\n"
           "    FALLING ({{ POWER_SETTING (MAX_SETTING) NORMAL_CORNER (0.5-1.0) MIN_CORNER (0.4-0.7) }}) })\n"
           "  GLOBAL ({ RISING () FALLING () }) })\n"
           "REFINED_DEST_WIRE_CLASS_ID_MAP ({{ WIRE_CLASS_ID (6) DRIVER (" +
           std::string(dstr_get_debug_string(driver(7))) +
           ") REFINED_WIRE_CLASS_ID (5) }})\n"
           "LEIM_SWITCH_ADJUSTMENT_DELAYS ({{ PORT (IPORT_DATAE)\n"
           "  DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (2.0e-12) FALL (3.0e-12) }\n"
           "         { POWER_SETTING (LOW_POWER) RISE (4.0e-12) FALL (5.0e-12) }}) }})\n"
           "LAB_OUTPUT_MODE_DELTA_DELAYS ({{ PORT (OPORT_REGOUT)\n"
           "  DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (8.0e-12) FALL (9.0e-12) }}) }})\n"
           "SWITCH_DELAYS ({\n"
           "  SWITCH_SAMPLING_METHODS (\n"
           "    {{ FROM (" +
           name(12) + ") TO (" + name(30) +
           ") SWITCH_SAMPLING_TYPE (SWITCH_SAMPLING_TYPE_GID) }\n"
           "     { FROM (" +
           name(30) + ") TO (" + name(12) +
           ") SWITCH_SAMPLING_TYPE (SWITCH_SAMPLING_TYPE_GID) }\n"
           "     { FROM (" +
           name(s_wire) + ") TO (" + name(s_wire) +
           ") SWITCH_SAMPLING_TYPE (SWITCH_SAMPLING_TYPE_RC) }\n"
           "     { FROM (" +
           name(s_wire) + ") TO (" + name(30) +
           ") SWITCH_SAMPLING_TYPE (SWITCH_SAMPLING_TYPE_RE) }\n"
           "     { FROM (" +
           name(s_path_first) + ") TO (" + name(295) +
           ") SWITCH_SAMPLING_TYPE (SWITCH_SAMPLING_TYPE_GID) }})\n"
           "  SWITCH_SAMPLING_TYPE_RE (\n"
           "    {{ FROM (" +
           name(12) + ") TO (" + name(30) +
           ") FRONT_DELAY_LUMPED (TRUE)\n"
           "       DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (0) FALL (1) }\n"
           "                 { POWER_SETTING (LOW_POWER) RISE (3) FALL (3) }}) }\n"
           "     { FROM (" +
           name(30) + ") TO (" + name(12) +
           ") FRONT_DELAY_LUMPED (FALSE) DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (2) FALL (0) }}) }\n"
           "     { FROM (" +
           name(s_wire) + ") TO (" + name(s_wire) +
           ") FRONT_DELAY_LUMPED (FALSE) DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (1) FALL (2) }}) }\n"
           "     { FROM (" +
           name(s_wire) + ") TO (" + name(30) +
           ") FRONT_DELAY_LUMPED (FALSE) DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (3) FALL (1) }}) }\n" +
           by_type(295, 296, 5, 4) + by_type(296, 297, 0, 1) + by_type(297, s_labclk, 2, 3) +
           "    )\n"
           "  SWITCH_SAMPLING_TYPE_GID (\n"
           "    {{ FROM (" +
           node(c0) + ") TO (" + node(a0) +
           ")\n"
           "       DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (1) FALL (1) }\n"
           "                 { POWER_SETTING (LOW_POWER) RISE (2) FALL (2) }}) }\n"
           "     { FROM (" +
           node(a0) + ") TO (" + node(c0) +
           ")\n"
           "       DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (3) FALL (0) }\n"
           "                 { POWER_SETTING (LOW_POWER) RISE (0) FALL (3) }}) }\n"
           "     { FROM (" +
           node(a1) + ") TO (" + node(c0) +
           ")\n"
           "       DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (1) FALL (2) }}) }\n"
           "     { FROM (" +
           node(p0) + ") TO (" + node(q0) +
           ")\n"
           "       DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (4) FALL (5) }}) }})\n"
           "  SWITCH_SAMPLING_TYPE_RC ({{ FROM (5) TO (6) DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (0) "
           "FALL (2) } { POWER_SETTING (LOW_POWER) RISE (1) FALL (3) }}) }\n"
           "     { FROM (5) TO (5) DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (3) FALL (3) }}) }})\n"
           "  DELAY_RESOLUTION (1)\n"
           "  SWITCH_DELAY_IDS ({{ ID (0) DELAY (35) } { ID (1) DELAY (48) } { ID (2) DELAY (52) }\n"
           "                    { ID (3) DELAY (250) } { ID (4) DELAY (100) } { ID (5) DELAY (7) }}) })\n";
}

} // namespace

TEST_F(DelayQueries, AHandWrittenFileLoadedThroughTheCEntriesAnswersEveryQuery) {
    TEMPORARY_FOLDER const folder;
    m_die->get_basic_info()->get_body()->set_enum_data(static_cast<DEV_BASIC_INFO_ENUM_DATA_ENUM>(4),
                                                       DEV_SPEED_7);
    // The die takes its family's first device, which the path estimate below makes one of a generation
    // that it knows.
    ASSERT_TRUE(DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data());
    DEV_DEVICE_ENUM const device = DEV_DEVICE_LIST::get().first_device(DEV_FAMILY_KORBANEL);
    m_die->get_basic_info()->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, device);
    ZORD_FITTER_DELAY_INFO* const from_file = zord_fdi_drl_mem_new();
    m_die->set_fitter_delay_info(from_file);
    zord_fdi_drl_set_die_info(from_file, m_die.get());
    write_file("hand.fdi", hand_written_delays(*m_die, device, {c0, a0, a1, p0, q0}));
    FIO_PATH path((std::filesystem::current_path() / "hand.fdi").string());
    ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(from_file, m_die.get(), path));
    ASSERT_TRUE(zord_fdi_drl_is_data_loaded(from_file));

    auto const expect_hand_written_answers = [&](ZORD_FITTER_DELAY_INFO* handle) {
        handle->load_delay_query_data(true);

        struct WIRE {
            char const* what;
            unsigned gid;
            int setting;
            float rise;
            float fall;
        };
        WIRE const wires[] = {
            {"constant, setting 0", c0, 0, 40e-12f, 41e-12f},
            {"constant, setting 1", c0, 1, 42e-12f, 43e-12f},
            {"in a group", a0, 0, 70e-12f, 75e-12f},
            {"in a group without setting 1: its setting 0", a0, 1, 70e-12f, 75e-12f},
            {"in no group: the average of setting 1", a1, 1, 62e-12f, 63e-12f},
            {"wire class 5, setting 0", r_nodes[0], 0, 10e-12f, 11e-12f},
            {"wire class 5, setting 1", r_nodes[0], 1, 12e-12f, 13e-12f},
            {"wire class 6 without setting 1: the average, which falls back to setting 0", r_nodes[1], 1,
             30e-12f, 31e-12f},
            {"a wire without a class", r_nodes[3], 0, 30e-12f, 31e-12f},
            {"a type the file leaves out", n0, 1, 0.0f, 0.0f},
        };
        for (WIRE const& each : wires) {
            SCOPED_TRACE(each.what);
            expect_delay(handle->query_wire_delay(each.gid, setting(each.setting)), each.rise, each.fall);
        }

        struct SWITCH {
            char const* what;
            unsigned from;
            unsigned to;
            int from_setting;
            int to_setting;
            float rise;
            float fall;
        };
        SWITCH const switches[] = {
            {"node pair, lumped: the from setting 0", c0, a0, 0, 1, 48e-12f, 48e-12f},
            {"node pair, lumped: the from setting 1", c0, a0, 1, 0, 52e-12f, 52e-12f},
            {"no node pair: the type pair's setting 1", c0, a1, 1, 0, 250e-12f, 250e-12f},
            {"node pair, not lumped: the to setting 1", a0, c0, 0, 1, 35e-12f, 250e-12f},
            {"node pair, not lumped: the to setting 0", a0, c0, 1, 0, 250e-12f, 35e-12f},
            {"node pair of setting 0 alone", a1, c0, 1, 0, 48e-12f, 52e-12f},
            {"node pair of setting 0 alone, asked for setting 1: its setting 0", a1, c0, 0, 1, 48e-12f,
             52e-12f},
            {"wire classes 5 to 6, setting 1", r_nodes[0], r_nodes[1], 1, 1, 48e-12f, 250e-12f},
            {"class 6 entered through driver type 7 is refined to 5", r_nodes[0], r_nodes[2], 0, 0, 250e-12f,
             250e-12f},
            {"refined classes 5 to 5 hold setting 0 alone: setting 1 reads it", r_nodes[0], r_nodes[2], 1, 1,
             250e-12f, 250e-12f},
            {"classes 6 to 5 have no entry: the type pair", r_nodes[1], r_nodes[0], 1, 1, 48e-12f, 52e-12f},
            {"by type; setting 1 falls back to setting 0", r_nodes[0], a0, 1, 1, 250e-12f, 48e-12f},
            {"a pair without a sampling type", a0, r_nodes[0], 0, 0, 0.0f, 0.0f},
        };
        for (SWITCH const& each : switches) {
            SCOPED_TRACE(each.what);
            expect_delay(handle->query_switch_delay(each.from, each.to, setting(each.from_setting),
                                                    setting(each.to_setting)),
                         each.rise, each.fall);
        }

        // Group 0 of the logic block at (0, 0) is "3_E1", which feeds input E; the file gives E both
        // settings.
        expect_delay(handle->query_leim_delta_delay(leim_lines[0], 0, setting(0), setting(0)), 2e-12f,
                     3e-12f);
        expect_delay(handle->query_leim_delta_delay(leim_lines[0], 0, setting(0), setting(1)), 4e-12f,
                     5e-12f);
        expect_delay(handle->query_leim_delta_delay(leim_lines[1], 0, setting(0), setting(1)), 0.0f, 0.0f);
        // The register output has setting 0 alone; the combinational output has no delta.
        expect_delay(handle->query_oterm_delta_delay(cell, DB_OPORT_REGOUT, 0, o0, setting(0), setting(1)),
                     8e-12f, 9e-12f);
        expect_delay(handle->query_oterm_delta_delay(cell, DB_OPORT_COMBOUT, 0, o0, setting(0), setting(0)),
                     0.0f, 0.0f);
        expect_delay(handle->query_fanout_effect_delay(c0, a1, setting(1), setting(1)), 1e-12f, 0.5e-12f);
        expect_delay(handle->query_fanout_effect_delay(a1, c0, setting(0), setting(0)), 0.0f, 0.0f);

        // Node pairs from the grouped type into the constant one, by rise of switch plus node delay, setting
        // 0: A0 into C0 is 250 + 70 and 35 + 75, A1 into C0 is 48 + 60 and 52 + 61.
        ZORD_DELAY minimum;
        ZORD_DELAY maximum;
        handle->get_body()->get_range_for_gid_based_re_delay(type(s_grouped), type(s_constant), minimum,
                                                             maximum);
        expect_delay(minimum, 108e-12f, 113e-12f);
        expect_delay(maximum, 320e-12f, 110e-12f);

        // The local factors as the file gives them; a setting, corner, edge or route type that it leaves out
        // reads as no data.
        struct FACTOR {
            char const* what;
            int route_type;
            int corner;
            bool fall_based;
            int setting;
            bool rising;
            float low;
            float high;
        };
        FACTOR const factors[] = {
            {"rise-based, setting 0, normal corner", 0, 0, false, 0, true, 0.92f, 1.0f},
            {"rise-based, setting 0, min corner", 0, 1, false, 0, true, 0.8f, 0.95f},
            {"rise-based, setting 1, corners in the other order", 0, 0, false, 1, true, 0.91f, 1.0f},
            {"rise-based, setting 1, min corner", 0, 1, false, 1, true, 0.7f, 0.9f},
            {"fall-based, setting 0, normal corner", 0, 0, true, 0, true, 0.5f, 1.0f},
            {"fall-based, setting 0, min corner", 0, 1, true, 0, true, 0.4f, 0.7f},
            {"fall-based, setting 1", 0, 1, true, 1, true, 1e30f, 0.0f},
            {"falling output edge", 0, 1, false, 0, false, 1e30f, 0.0f},
            {"a third corner", 0, 2, false, 0, true, 1e30f, 0.0f},
            {"global routing", 1, 0, false, 0, true, 1e30f, 0.0f},
        };
        for (FACTOR const& each : factors) {
            SCOPED_TRACE(each.what);
            auto const [low, high] = handle->get_delay_scaling_factors(
                each.route_type, static_cast<dat_timing_models>(each.corner), each.fall_based,
                setting(each.setting), each.rising);
            EXPECT_FLOAT_EQ(low, each.low);
            EXPECT_FLOAT_EQ(high, each.high);
        }

        // Standard path 4 walks 289, 295, 296, 297 and, since the file holds the lab clock, 560. The first
        // hop is P0 into Q0, switch (100, 7) plus P0's group (9, 8): (109, 15). Then 295 (11, 12); 296 (13,
        // 14) with its switch (7, 100); 297 (15, 17) with (35, 48); 560 (19, 23) with (52, 250): (261, 479)
        // in all.
        DEV_DEVICE_DESC* const desc = DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(device);
        DEV_FAMILY_ENUM const family = desc->internal_family;
        desc->internal_family = static_cast<DEV_FAMILY_ENUM>(7);
        handle->get_body()->set_transient_data_members(m_die.get());
        desc->internal_family = family;
        expect_delay(handle->get_cached_path_delay(static_cast<ZORD_FITTER_DELAY_INFO::PATH_DELAY_TYPE>(4)),
                     261e-12f, 479e-12f);

        handle->free_delay_query_data();
    };
    expect_hand_written_answers(from_file);

    // Written to the family-level archive of the die's corner and loaded by a fresh handle, the body gives
    // the same answers.
    std::string const devices = (std::filesystem::current_path() / "devices").string();
    std::filesystem::create_directories(devices + "/" + DEV_DEVICE_LIST::get().folder(DEV_FAMILY_KORBANEL));
    gen_set_device_db_fullpath(devices);
    DMGR_UTILITY::set_speed_grade("Ck7");
    DMGR_UTILITY::set_loaded_timing_model_enum(DAT_SLOW_MODEL, DEV_TIMING_MODEL_SLOW);
    FIO_PATH family_path;
    DEV_PATH::build_family_level_file_path(DEV_FAMILY_KORBANEL, dstr_get_debug_string(device), &family_path,
                                           false);
    std::string corner =
        DMGR_UTILITY::get_speed_grade_timing_model_string(DAT_SLOW_MODEL, DEV_TIMING_MODEL_SLOW, false);
    for (char& c : corner)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    FIO_PATH archive(family_path.fullpath() + corner);
    ASSERT_TRUE(zord_fdi_drl_write_data_to_pdb(from_file, archive));
    m_die->set_fitter_delay_info(nullptr);
    zord_fdi_drl_mem_delete(from_file);

    ZORD_FITTER_DELAY_INFO* const fresh = zord_fdi_drl_mem_new();
    m_die->set_fitter_delay_info(fresh);
    zord_fdi_drl_set_die_info(fresh, m_die.get());
    ASSERT_TRUE(zord_fdi_drl_load_data(fresh));
    expect_hand_written_answers(fresh);
    m_die->set_fitter_delay_info(nullptr);
    zord_fdi_drl_mem_delete(fresh);
}
