// Node delays by the all method, timed through the timing interface on a small die: groups of equal
// delays, their mean, and what the low-power pass leaves of a type whose delays do not depend on it.
#include "ddb/zord/builder/zord_tim_interface.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "host/core/cfg_settings.h"
#include "host/names/names.h"
#include "tests/ddb/zord/builder/node_die.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

constexpr int LOCAL = 43, LE_BUFFER = 45, H4 = 264, LAB_LINE = 276;

/// The H4 wires of a die: capacitance per micron and logical length of each.
struct H4_WIRE {
    float capacitance;
    int length = 3;
};

/// A family-6 die on an 8 by 4 grid: a LAB at (2, 1) of LUTs and registers, a local line, an LE buffer,
/// H4 wires and a LAB line there. Every H4 wire is sampled on the route buffer, wire, LAB line.
class TimedNodes : public testing::Test {
protected:
    /// The wires, `extra_lines` further LAB lines that only the first wire drives, and `more_buffers` LE
    /// buffers beside the fixture's own, timed as it is. The builder is made last, with the settings of the
    /// moment.
    void add_wires(std::vector<H4_WIRE> const& wires, int extra_lines = 0, int more_buffers = 0) {
        ZORD_DIE_BUILDER& build = m_die.build();
        m_local = build.add_route_element(re(LOCAL), 2, 1);
        build.set_timing_node(m_local, 20.0f, 1.0f, 0.1f, {sw(7)});
        m_buffer = build.add_route_element(re(LE_BUFFER), 2, 1);
        build.set_timing_node(m_buffer, 20.0f, 1.0f, 0.1f, {sw(7)});
        for (int i = 0; i < more_buffers; ++i) {
            m_more_buffers.push_back(build.add_route_element(re(LE_BUFFER), 2, 1));
            build.set_timing_node(m_more_buffers.back(), 20.0f, 1.0f, 0.1f, {sw(7)});
        }
        for (H4_WIRE const& each : wires) {
            unsigned const wire = build.add_route_element(re(H4), 2, 1);
            build.set_length(wire, each.length);
            build.set_direction(wire, 1);
            build.set_timing_node(wire, 30.0f * static_cast<float>(each.length), 1.0f, each.capacitance,
                                  {sw(7)});
            m_wires.push_back(wire);
        }
        m_line = build.add_route_element(re(LAB_LINE), 2, 1);
        build.set_timing_node(m_line, 40.0f, 1.0f, 0.1f, {sw(7)});
        for (unsigned const wire : m_wires) {
            build.add_edge(m_buffer, wire);
            build.add_edge(wire, m_line);
        }
        for (int i = 0; i < extra_lines; ++i) {
            m_extra_lines.push_back(build.add_route_element(re(LAB_LINE), 2, 1));
            build.set_timing_node(m_extra_lines.back(), 40.0f, 1.0f, 0.1f, {sw(7)});
            build.add_edge(m_wires.front(), m_extra_lines.back());
        }
        m_builder = m_die.make_builder();

        connection_lookup open;
        open.valid = true;
        auto& table = PROBE::connection_lookup_table(*m_builder);
        for (BUILDER::ELEMENT_INFO const& info : PROBE::element_info(*m_builder))
            table.emplace_back(static_cast<std::size_t>(info.m_num_nodes), open);
        for (std::size_t i = 0; i < m_wires.size(); ++i) {
            table[h4()][i].fanin = m_buffer;
            table[h4()][i].fanout = m_line;
        }
    }
    void TearDown() override { m_builder.reset(); }

    connection_lookup& entry(unsigned gid) {
        ZORD_ROUTE_ELEMENT const* const re = PROBE::route_element(*m_builder, gid);
        return PROBE::connection_lookup_table(
            *m_builder)[static_cast<std::size_t>(m_builder->get_element_index(re->get_element_enum()))]
                       [static_cast<std::size_t>(PROBE::node_index(*m_builder, gid))];
    }
    std::size_t h4() const { return static_cast<std::size_t>(m_builder->get_element_index(re(H4))); }
    BUILDER::ELEMENT_INFO& h4_info() { return PROBE::element_info(*m_builder)[h4()]; }

    /// The wire's own delay on its route, timed directly through the builder's timing interface.
    ZORD_DELAY timed_alone(unsigned wire) {
        ZORD_TIM_INTERFACE& tim = *&PROBE::tim_interface(*m_builder);
        auto const tree = tim.build_delay_tree({m_buffer, wire, m_line});
        tim.annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
        return tim.get_delay_for_nth_re(tree.get(), 2, false);
    }

    NODE_DIE m_die{8, 4, 2, 1};
    std::unique_ptr<BUILDER> m_builder;
    unsigned m_local = 0;
    unsigned m_buffer = 0;
    unsigned m_line = 0;
    std::vector<unsigned> m_wires;
    std::vector<unsigned> m_extra_lines;
    std::vector<unsigned> m_more_buffers;
};

/// Three H4 wires sampled by the all method; the middle one has twice the capacitance of the others.
class AllMethod : public TimedNodes {
protected:
    void SetUp() override {
        add_wires({{0.2f}, {0.4f}, {0.2f}});
        h4_info().m_sampling_method = BUILDER::SAMPLING_METHOD_ALL;
    }
};

TEST_F(AllMethod, EqualDelaysShareAGroupAndTheTypeTakesTheirMean) {
    ZORD_DELAY const a = timed_alone(m_wires[0]);
    ZORD_DELAY const b = timed_alone(m_wires[1]);
    ASSERT_TRUE(a.is_legal() && b.is_legal());
    ASSERT_NE(a, b);
    m_builder->cache_route_delays_sampled_using_all_method(re(H4));

    ZORD_FITTER_DELAY_ELEMENT_ID const* const element =
        m_die.body()->get_fitter_delay_element(re(H4))->cast_to_id_pattern();
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(element->get_num_group_ids(), 2u);
    EXPECT_EQ(element->get_gid_to_group_id_mapping(m_wires[0]), 0);
    EXPECT_EQ(element->get_gid_to_group_id_mapping(m_wires[1]), 1);
    EXPECT_EQ(element->get_gid_to_group_id_mapping(m_wires[2]), 0);
    EXPECT_EQ(element->get_simple_delays_by_group_id(0, CDB_PWR_TILE_SETTING_ENUM{0}), a);
    EXPECT_EQ(element->get_simple_delays_by_group_id(1, CDB_PWR_TILE_SETTING_ENUM{0}), b);
    ZORD_DELAY const& average = element->get_average_linear_delays(CDB_PWR_TILE_SETTING_ENUM{0});
    EXPECT_FLOAT_EQ(average.rise_delay, (a.rise_delay + b.rise_delay + a.rise_delay) / 3);
    EXPECT_FLOAT_EQ(average.fall_delay, (a.fall_delay + b.fall_delay + a.fall_delay) / 3);
    // Each timed node leaves its route for the switch delays.
    EXPECT_EQ(PROBE::sampled_routes(*m_builder).size(), 3u);
    EXPECT_EQ(m_builder->find_sampled_delay(m_wires[1]), b);
}

TEST_F(AllMethod, TheLowPowerPassLeavesATypeThatDoesNotDependOnItAsItWas) {
    m_builder->cache_route_delays_sampled_using_all_method(re(H4));
    MEM_VECTOR<ZORD_DELAY> const first_pass = PROBE::cached_all_route_delay(*m_builder)[h4()];
    ASSERT_TRUE(first_pass[2].is_legal());

    // No switch of the die supports the low-power setting: its routes are not timed again.
    BUILDER::SWITCH_MAP switch_map;
    PROBE::switch_map(*m_builder) = &switch_map;
    PROBE::second_pass(*m_builder) = true;
    PROBE::power_mode(*m_builder) = CDB_PWR_TILE_SETTING_ENUM{1};
    m_builder->cache_route_delays_sampled_using_all_method(re(H4));

    EXPECT_EQ(PROBE::cached_all_route_delay(*m_builder)[h4()], first_pass);
    EXPECT_EQ(m_builder->find_sampled_delay(m_wires[2]), first_pass[2]);
    ZORD_FITTER_DELAY_ELEMENT const* const element = m_die.body()->get_fitter_delay_element(re(H4));
    EXPECT_FALSE(element->get_average_linear_delays()[1].is_legal());
}

TEST_F(TimedNodes, TheConstantMethodTakesTheFirstNodeThatCanBeTimedAndCachesItsRoute) {
    add_wires({{0.2f}, {0.2f}, {0.4f}});
    h4_info().m_sampling_method = BUILDER::SAMPLING_METHOD_CONSTANT;
    // The first two wires are entered from a local line, not from their preferred LE buffer.
    auto& table = PROBE::connection_lookup_table(*m_builder)[h4()];
    table[0].fanin = table[1].fanin = m_local;
    auto* const cache = new ZORD_FDI_CACHE;
    PROBE::cache(*m_builder) = cache;
    ZORD_DELAY const expected = timed_alone(m_wires[2]);

    m_builder->cache_route_delays_sampled_using_constant_method(re(H4));
    ZORD_FITTER_DELAY_ELEMENT_CONSTANT const* const element =
        m_die.body()->get_fitter_delay_element(re(H4))->cast_to_constant_pattern();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->get_average_linear_delays(CDB_PWR_TILE_SETTING_ENUM{0}), expected);
    for (ZORD_DELAY const& field :
         {h4_info().m_average_delay, h4_info().m_maximum_delay, h4_info().m_minimum_delay,
          h4_info().m_full_length_minimum_delay, h4_info().m_full_length_average_delay})
        EXPECT_EQ(field, expected);
    auto const& cached = cache->get_objects(ZORD_FDI_CACHE_TYPE_PATH_RE_NODE_CONSTANT);
    ASSERT_EQ(cached.size(), 1u);
    ZORD_FDI_PATH const* const path = cached.front()->cast_to_path();
    EXPECT_EQ(path->m_path, (MEM_VECTOR<unsigned>{m_buffer, m_wires[2], m_line}));
    EXPECT_EQ(path->m_idx, 1);
}

TEST_F(TimedNodes, TheRcMethodWeighsClassesByTheirNodesAndFullLengthClassesApart) {
    // A class of one wire of length 3, and a class of three equal full-length (4) wires.
    add_wires({{0.4f, 3}, {0.2f, 4}, {0.2f, 4}, {0.2f, 4}});
    ZORD_DELAY const short_class = timed_alone(m_wires[0]);
    ZORD_DELAY const full_class = timed_alone(m_wires[1]);
    m_builder->cache_route_delays_sampled_using_rc_method(re(H4));

    BUILDER::ELEMENT_INFO const& info = h4_info();
    EXPECT_FLOAT_EQ(info.m_average_delay.rise_delay,
                    (short_class.rise_delay + 3 * full_class.rise_delay) / 4);
    EXPECT_FLOAT_EQ(info.m_average_delay.fall_delay,
                    (short_class.fall_delay + 3 * full_class.fall_delay) / 4);
    EXPECT_EQ(info.m_full_length_average_delay, full_class);
    EXPECT_EQ(info.m_full_length_minimum_delay, full_class);
    bool const short_is_larger = short_class.rise_delay > full_class.rise_delay;
    EXPECT_EQ(info.m_maximum_delay, short_is_larger ? short_class : full_class);
    EXPECT_EQ(info.m_minimum_delay, short_is_larger ? full_class : short_class);

    ZORD_FITTER_DELAY_ELEMENT_RC const* const element =
        m_die.body()->get_fitter_delay_element(re(H4))->cast_to_rc_pattern();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->m_vec_of_wire_class_id, (MEM_VECTOR<short>{0, 1, 1, 1}));
    // Family 6 gives the element the mean over all classes.
    EXPECT_FLOAT_EQ(element->get_average_linear_delays(CDB_PWR_TILE_SETTING_ENUM{0}).rise_delay,
                    info.m_average_delay.rise_delay);
    // The full-length class is timed on its first wire, and stands for the others.
    EXPECT_EQ(m_builder->find_sampled_delay(m_wires[3]), full_class);
    EXPECT_EQ(PROBE::sampled_routes(*m_builder).size(), 2u);
}

TEST_F(TimedNodes, TheFanoutEffectHangsFurtherSinkRoutesBelowTheWire) {
    add_wires({{0.2f}}, 2);
    unsigned const wire = m_wires[0];
    // The samples: the wire's delay with its own LAB line, then with one and two further lines hung below.
    ZORD_TIM_INTERFACE& tim = *&PROBE::tim_interface(*m_builder);
    auto const tree = tim.build_delay_tree({m_buffer, wire, m_line});
    std::vector<ZORD_DELAY> samples;
    for (std::size_t hung = 0; hung <= m_extra_lines.size(); ++hung) {
        if (hung > 0)
            tim.add_fanout_to_nth_tree_node(tree.get(), 2, {m_extra_lines[hung - 1]});
        tim.annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
        samples.push_back(tim.get_delay_for_nth_re(tree.get(), 2, false));
    }
    ASSERT_GT(samples[2].rise_delay, samples[0].rise_delay);
    // The slope through the first sample and the mean of three.
    float const mean_rise = (samples[0].rise_delay + samples[1].rise_delay + samples[2].rise_delay) / 3;
    float const effect_rise = 2 * (mean_rise - samples[0].rise_delay) / 2;

    auto* const element = new ZORD_FITTER_DELAY_ELEMENT_CONSTANT(re(H4));
    m_die.body()->add_fitter_delay_element(element);
    m_builder->sample_fanout_effect(re(H4), wire, element);
    ASSERT_TRUE(element->has_fanout_effect_delay_of_element(re(LAB_LINE)));
    EXPECT_NEAR(element->get_fanout_effect_delay_of_element(re(LAB_LINE)).rise_delay, effect_rise, 1e-16);
    // No H4 wire hangs below this one: that effect cannot be sampled.
    EXPECT_FALSE(element->has_fanout_effect_delay_of_element(re(H4)));
}

TEST_F(TimedNodes, TheWireClassSummaryListsEveryTimedClassWithATabAfterEachValue) {
    add_wires({{0.4f, 3}, {0.2f, 4}, {0.2f, 4}});
    // Only the H4 wires are sampled by rc here.
    for (BUILDER::ELEMENT_INFO& info : PROBE::element_info(*m_builder))
        if (info.m_re_type != re(H4))
            info.m_sampling_method = BUILDER::SAMPLING_METHOD_ALL;
    m_builder->cache_route_delays_sampled_using_rc_method(re(H4));
    ZORD_DELAY const full_class = timed_alone(m_wires[1]);
    // A class that lost its delay has an id, but no line.
    auto& classes = PROBE::wire_classifications(*m_builder)[h4()];
    classes[3].begin()->second->delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY;

    TEMPORARY_FOLDER folder;
    m_builder->dump_wire_class_summary_to_disk("summary.echo");
    std::string const summary = read_file("summary.echo");
    std::string const header =
        "RE_Type\tLength\tSampled_GID\tMCF_String\tWCID\tRC\tFall_Delay\tRise_Delay\tDriver_Enum\n";
    ASSERT_EQ(summary.substr(0, header.size()), header);
    std::string const rest = summary.substr(header.size());
    EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), 1) << summary;
    // Length 4, the first full-length wire, class 1, driver switch 7; picoseconds truncated.
    std::string const line = rest.substr(0, rest.find('\n') + 1);
    EXPECT_NE(line.find("\t4\t" + std::to_string(m_wires[1]) + "\t"), std::string::npos) << line;
    EXPECT_NE(line.find("\t1\t"), std::string::npos) << line;
    EXPECT_NE(line.find("\t" + std::to_string(static_cast<int>(full_class.fall_delay / 1e-12f)) + "\t" +
                        std::to_string(static_cast<int>(full_class.rise_delay / 1e-12f)) + "\t7\t\n"),
              std::string::npos)
        << line;
}

TEST_F(TimedNodes, ASinksFanoutEffectAddsSinksUntilTheBlockHasNoneLeftAndHoldsForEveryType) {
    add_wires({{0.2f}});
    entry(m_line).fanin = m_wires[0];
    entry(m_buffer).fanout = m_wires[0];
    // The samples: the LAB line's delay into one LUT, then into both LUTs of the LAB.
    ZORD_TIM_INTERFACE& tim = *&PROBE::tim_interface(*m_builder);
    auto const tree = tim.build_delay_tree({m_buffer, m_wires[0], m_line});
    tim.annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
    ZORD_DELAY const one = tim.get_delay_for_nth_re(tree.get(), 3, false);
    ASSERT_TRUE(tim.add_extra_sink(tree.get()));
    tim.annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
    ZORD_DELAY const two = tim.get_delay_for_nth_re(tree.get(), 3, false);
    ASSERT_GT(two.rise_delay, one.rise_delay);

    MEM_VECTOR<ZORD_DELAY> samples;
    EXPECT_EQ(m_builder->sample_sink_fanout_effect(re(LAB_LINE), m_line, samples), 2);
    EXPECT_EQ(samples, (MEM_VECTOR<ZORD_DELAY>{one, two}));

    auto* const element = new ZORD_FITTER_DELAY_ELEMENT_CONSTANT(re(LAB_LINE));
    m_die.body()->add_fitter_delay_element(element);
    m_builder->sample_fanout_effect(re(LAB_LINE), m_line, element);
    // Two samples: the effect is their difference, the same towards every sampled type.
    for (int type : {LOCAL, LE_BUFFER, H4, LAB_LINE}) {
        ASSERT_TRUE(element->has_fanout_effect_delay_of_element(re(type))) << type;
        EXPECT_NEAR(element->get_fanout_effect_delay_of_element(re(type)).rise_delay,
                    two.rise_delay - one.rise_delay, 1e-16)
            << type;
    }
}

TEST_F(TimedNodes, FraggingTimesAWireAtEachLoadPositionAndScalesToTheFullLengthAverage) {
    // One full-length H4 wire with LAB lines leaving it at 20, 40, 60 and 80 of 80 microns: positions 1 to 4.
    add_wires({{0.2f, 4}}, 4);
    unsigned const wire = m_wires[0];
    m_die.build().set_loads(wire, {{0, 80}, {0, 20}, {0, 40}, {0, 60}, {0, 80}});
    for (BUILDER::ELEMENT_INFO& info : PROBE::element_info(*m_builder))
        if (info.m_re_type != re(H4))
            info.m_sampling_method = BUILDER::SAMPLING_METHOD_ALL;
    m_builder->cache_route_delays_sampled_using_rc_method(re(H4));
    PROBE::wire_type(*m_builder).assign(DEV_ELEMENT_MAX, 1);
    PROBE::set_wc_switch_info(*m_builder);

    BUILDER::PARTIAL_WIRE_DELAY_STATS stats;
    m_builder->new_sample_wire_fragging(stats);

    short const wcid = m_builder->get_base_wire_class_id(wire);
    ZORD_FITTER_DELAY_INFO_BODY::WIRE_POS_DELAY_MAP const& measured = m_die.body()->get_wire_pos_delay_map();
    ASSERT_EQ(measured.size(), 4u);
    ZORD_TIM_INTERFACE& tim = *&PROBE::tim_interface(*m_builder);
    float previous = 0.0f;
    for (short position = 1; position <= 4; ++position) {
        auto const tree =
            tim.build_delay_tree({m_buffer, wire, m_extra_lines[static_cast<std::size_t>(position - 1)]});
        tim.annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
        ZORD_DELAY const expected = tim.get_delay_for_nth_re(tree.get(), 2, false);
        ASSERT_TRUE(measured.contains({wcid, position})) << position;
        EXPECT_EQ(measured.at({wcid, position}), expected) << position;
        // Position delays rise along the wire.
        EXPECT_GT(expected.fall_delay, previous) << position;
        previous = expected.fall_delay;
    }
    // Scaled so that the far end is the type's full-length average; one class, so that is the average.
    ZORD_DELAY const& average = PROBE::element_info(*m_builder)[h4()].m_full_length_average_delay;
    ZORD_DELAY const& far_end = measured.at({wcid, 4});
    ASSERT_TRUE(stats.contains({re(H4), 4}));
    EXPECT_FLOAT_EQ(stats.at({re(H4), 4}).first.fall_delay, average.fall_delay);
    EXPECT_FLOAT_EQ(stats.at({re(H4), 2}).first.fall_delay,
                    measured.at({wcid, 2}).fall_delay * average.fall_delay / far_end.fall_delay);
    EXPECT_EQ(stats.at({re(H4), 2}).second, 1);
    EXPECT_FALSE(stats.contains({re(H4), 0}));
}

/// The fragging set-up of the test above, with the lookup table leading every load of the wire through a
/// chain of further LE buffers to the wire's own LAB line: each position's far stage is its load, the chain
/// and the line.
class FraggedThroughAChain : public TimedNodes {
protected:
    /// With `wire_begins_route`, the wire's type is a route source and the lookup gives the wire no fanin:
    /// each position's route then begins at the wire.
    void fragment_through(int chain_buffers, bool wire_begins_route = false) {
        add_wires({{0.2f, 4}}, 4, chain_buffers);
        m_die.build().set_loads(m_wires[0], {{0, 80}, {0, 20}, {0, 40}, {0, 60}, {0, 80}});
        for (BUILDER::ELEMENT_INFO& info : PROBE::element_info(*m_builder))
            if (info.m_re_type != re(H4))
                info.m_sampling_method = BUILDER::SAMPLING_METHOD_ALL;
        m_builder->cache_route_delays_sampled_using_rc_method(re(H4));
        PROBE::wire_type(*m_builder).assign(DEV_ELEMENT_MAX, 1);
        PROBE::set_wc_switch_info(*m_builder);
        for (unsigned const line : m_extra_lines)
            entry(line).fanout = m_more_buffers.front();
        for (std::size_t i = 0; i + 1 < m_more_buffers.size(); ++i)
            entry(m_more_buffers[i]).fanout = m_more_buffers[i + 1];
        entry(m_more_buffers.back()).fanout = m_line;
        if (wire_begins_route) {
            PROBE::route_src(*m_builder).set_value(re(H4), true);
            entry(m_wires[0]).fanin = ZORD_ILLEGAL_GID;
        }
        m_builder->new_sample_wire_fragging(m_stats);
    }

    /// The route of one position: buffer and wire, then the far stage.
    std::vector<unsigned> route_at(short position) const {
        std::vector<unsigned> route{m_buffer, m_wires[0],
                                    m_extra_lines[static_cast<std::size_t>(position - 1)]};
        route.insert(route.end(), m_more_buffers.begin(), m_more_buffers.end());
        route.push_back(m_line);
        return route;
    }

    BUILDER::PARTIAL_WIRE_DELAY_STATS m_stats;
};

TEST_F(FraggedThroughAChain, APositionIsTimedWhenEachStageKeepsWithinTheRouteLimitThoughTheirJoinDoesNot) {
    // A far stage of exactly 50 nodes: the load, 48 buffers and the line; with buffer and wire, 52.
    fragment_through(48);
    ASSERT_EQ(route_at(1).size(), 52u);

    short const wcid = m_builder->get_base_wire_class_id(m_wires[0]);
    ZORD_FITTER_DELAY_INFO_BODY::WIRE_POS_DELAY_MAP const& measured = m_die.body()->get_wire_pos_delay_map();
    ASSERT_EQ(measured.size(), 4u);
    ZORD_TIM_INTERFACE& tim = *&PROBE::tim_interface(*m_builder);
    for (short position = 1; position <= 4; ++position) {
        auto const tree = tim.build_delay_tree(route_at(position));
        tim.annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
        ASSERT_TRUE(measured.contains({wcid, position})) << position;
        EXPECT_EQ(measured.at({wcid, position}), tim.get_delay_for_nth_re(tree.get(), 2, false)) << position;
    }
    // The far end still scales to the type's full-length average.
    ASSERT_TRUE(m_stats.contains({re(H4), 4}));
    EXPECT_FLOAT_EQ(m_stats.at({re(H4), 4}).first.fall_delay,
                    PROBE::element_info(*m_builder)[h4()].m_full_length_average_delay.fall_delay);
}

TEST_F(FraggedThroughAChain, APositionWhoseFarStageIsLongerThanTheRouteLimitIsSkipped) {
    // The load, 49 buffers and the line: 51 nodes.
    fragment_through(49);
    EXPECT_TRUE(m_die.body()->get_wire_pos_delay_map().empty());
    EXPECT_TRUE(m_stats.empty());
}

TEST_F(FraggedThroughAChain, AWireThatBeginsItsRouteHasNoNodeBeforeItAndIsNotTimed) {
    // Each route is the wire, its load and the line: valid from source to sink, but with nothing before the
    // wire to be of the preferred fanin type.
    fragment_through(1, true);
    EXPECT_TRUE(m_die.body()->get_wire_pos_delay_map().empty());
    EXPECT_TRUE(m_stats.empty());
}

TEST_F(TimedNodes, TheWireClassEvaluationTimesEveryNodeOfEachClass) {
    cfg_set_value("fdi_enable_echo_files_during_generation", "on");
    cfg_set_value("fdi_debug_sample_all_wires_with_length", "on");
    add_wires({{0.4f, 3}, {0.2f, 4}, {0.2f, 4}, {0.2f, 4}});
    cfg_set_value("fdi_enable_echo_files_during_generation", "");
    cfg_set_value("fdi_debug_sample_all_wires_with_length", "");
    for (BUILDER::ELEMENT_INFO& info : PROBE::element_info(*m_builder))
        if (info.m_re_type != re(H4))
            info.m_sampling_method = BUILDER::SAMPLING_METHOD_ALL;
    m_builder->cache_route_delays_sampled_using_rc_method(re(H4));
    int const short_ps = static_cast<int>(timed_alone(m_wires[0]).fall_delay / 1e-12f);
    int const full_ps = static_cast<int>(timed_alone(m_wires[1]).fall_delay / 1e-12f);

    TEMPORARY_FOLDER folder;
    m_builder->dump_wire_class_evaluation_to_disk("evaluation.echo");
    // One line per class: its nodes' fall delays in whole picoseconds, their spread, mean and variance.
    std::string const name = dstr_get_debug_string(re(H4));
    auto const row = [&](int wcid, int ps, int count) {
        return name + "\t" + std::to_string(wcid) + "\t" + std::to_string(ps) + "\t" + std::to_string(ps) +
               "\t0\t" + std::to_string(ps) + "\t0\t" + std::to_string(count) + "\t\n";
    };
    EXPECT_EQ(read_file("evaluation.echo"),
              "RE_Type\tWCID\tmin_delay_in_wc\tmax_delay_in_wc\tspread_in_wc\tavg_delay_in_wc\tvariance\t"
              "num_nodes_in_wc\n" +
                  row(0, short_ps, 1) + row(1, full_ps, 3));
}

TEST_F(AllMethod, ANodeWithoutASampleReadsAsItsTypesAverage) {
    entry(m_wires[1]).valid = false;
    m_builder->cache_route_delays_sampled_using_all_method(re(H4));
    ZORD_DELAY const a = timed_alone(m_wires[0]);
    EXPECT_FALSE(PROBE::cached_all_route_delay(*m_builder)[h4()][1].is_legal());
    EXPECT_EQ(h4_info().m_average_delay, a);
    EXPECT_EQ(m_builder->find_sampled_delay(m_wires[1]), a);
    EXPECT_EQ(m_die.body()->get_fitter_delay_element(re(H4))->cast_to_id_pattern()->get_num_group_ids(), 1u);
}

} // namespace
