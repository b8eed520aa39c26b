// The wire-class switches that the gathering reads off the routes already timed in a pass.
#include "ddb/zord/builder/zord_tim_interface.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/core/cfg_settings.h"
#include "tests/ddb/zord/builder/node_die.h"
#include "tests/support/debug_log.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

constexpr int LE_BUFFER = 45, H4 = 264, LAB_LINE = 276;
constexpr float PS = 1e-12f;

/// A family-6 die on an 8 by 4 grid with a LAB at (2, 1): an LE buffer, a short H4 wire A (length 3) at
/// x = 2, a full-length one B (length 4) at x = 5, and a LAB line. Each type's classes are timed on the
/// route buffer, A, LAB line, as the rc method of the first pass leaves them.
class WireClassGathering : public testing::Test {
protected:
    void SetUp() override {
        ZORD_DIE_BUILDER& build = m_die.build();
        m_buffer = build.add_route_element(re(LE_BUFFER), 2, 1);
        build.set_timing_node(m_buffer, 20.0f, 1.0f, 0.1f, {sw(7)});
        m_a = build.add_route_element(re(H4), 2, 1);
        m_b = build.add_route_element(re(H4), 5, 1);
        for (auto const& [wire, length] : {std::pair{m_a, 3}, std::pair{m_b, 4}}) {
            build.set_length(wire, length);
            build.set_direction(wire, 1);
            build.set_timing_node(wire, 30.0f * static_cast<float>(length), 1.0f, 0.2f, {sw(7)});
        }
        m_line = build.add_route_element(re(LAB_LINE), 2, 1);
        build.set_timing_node(m_line, 40.0f, 1.0f, 0.1f, {sw(7)});
        build.add_edge(m_buffer, m_a);
        build.add_edge(m_a, m_b);
        build.add_edge(m_b, m_line);
        build.add_edge(m_a, m_line);
        m_builder = m_die.make_builder();
        PROBE::wire_type(*m_builder).assign(DEV_ELEMENT_MAX, 1);

        connection_lookup open;
        open.valid = true;
        auto& table = PROBE::connection_lookup_table(*m_builder);
        for (BUILDER::ELEMENT_INFO const& info : PROBE::element_info(*m_builder))
            table.emplace_back(static_cast<std::size_t>(info.m_num_nodes), open);
        auto link = [&](unsigned from, unsigned to) {
            entry(from).fanout = to;
            entry(to).fanin = from;
        };
        link(m_buffer, m_a);
        link(m_a, m_line);
        entry(m_b).fanin = m_buffer;
        entry(m_b).fanout = m_line;
        for (int type : {LE_BUFFER, H4, LAB_LINE})
            m_builder->cache_route_delays_sampled_using_rc_method(re(type));
    }
    void TearDown() override { m_builder.reset(); }

    connection_lookup& entry(unsigned gid) {
        ZORD_ROUTE_ELEMENT const* const re = PROBE::route_element(*m_builder, gid);
        return PROBE::connection_lookup_table(
            *m_builder)[static_cast<std::size_t>(m_builder->get_element_index(re->get_element_enum()))]
                       [static_cast<std::size_t>(PROBE::node_index(*m_builder, gid))];
    }
    short wcid(unsigned gid) { return m_builder->get_base_wire_class_id(gid); }

    NODE_DIE m_die{8, 4, 2, 1};
    std::unique_ptr<BUILDER> m_builder;
    unsigned m_buffer = 0, m_a = 0, m_b = 0, m_line = 0;
};

TEST_F(WireClassGathering, ASwitchInATimedRouteIsWhatTheDestinationShowsOverItsOwnDelay) {
    // A route A, B, LAB line whose B and line took 7.25 ps and 3.5 ps more than their classes' delays.
    ZORD_DELAY const a = m_builder->find_sampled_delay(m_a);
    ZORD_DELAY const b = m_builder->find_sampled_delay(m_b);
    ZORD_DELAY const line = m_builder->find_sampled_delay(m_line);
    ASSERT_TRUE(a.is_legal() && b.is_legal() && line.is_legal());
    auto& routes = PROBE::sampled_routes(*m_builder);
    routes.clear();
    routes.push_back({{m_a, a},
                      {m_b, {b.rise_delay + 7.25f * PS, b.fall_delay + 7.25f * PS}},
                      {m_line, {line.rise_delay + 3.5f * PS, line.fall_delay + 3.5f * PS}}});
    PROBE::controls(*m_builder).exhaustive_switch_sampling = false;

    BUILDER::RC_SWITCH_MAP rc_map;
    BUILDER::SWITCH_MAP switch_map;
    BUILDER::SWITCH_STATS_MAP stats;
    m_builder->sample_wire_class_based_switch_delays(rc_map, switch_map, stats);

    // B's load on A lies beyond A's far end, so the pair is a wire-class switch of its own; so is every
    // H4-to-LAB-line pair. Ids hold whole picoseconds.
    ASSERT_TRUE(rc_map.contains({wcid(m_a), wcid(m_b)}));
    ASSERT_TRUE(rc_map.contains({wcid(m_b), wcid(m_line)}));
    BUILDER::WCID_PAIR const a_to_b{wcid(m_a), wcid(m_b)};
    BUILDER::WCID_PAIR const b_to_line{wcid(m_b), wcid(m_line)};
    ZORD_DELAY const ab = m_builder->get_delay_from_id_pair(rc_map[a_to_b][0]);
    ZORD_DELAY const b_line = m_builder->get_delay_from_id_pair(rc_map[b_to_line][0]);
    EXPECT_FLOAT_EQ(ab.rise_delay, 7 * PS);
    // B is a full-length wire, so leaving it is also a partial-wire sample: the switch carries B's own
    // extra delay as well, 3.5 + 7.25 ps.
    EXPECT_FLOAT_EQ(b_line.fall_delay, 10 * PS);
    EXPECT_FALSE(rc_map[a_to_b][1].is_legal());

    BUILDER::SWITCH_STATS_DATA const& h4_to_h4 = stats[{re(H4), re(H4)}];
    EXPECT_EQ(h4_to_h4.num_samples, 1);
    EXPECT_NEAR(h4_to_h4.delay_sum.rise_delay, 7.25f * PS, 1e-15);
    EXPECT_EQ((stats[{re(H4), re(LAB_LINE)}].num_samples), 1);
}

TEST_F(WireClassGathering, TheChipWideWalkTimesEachCountedPairAndTheLowPowerPassReplaysItsSegments) {
    PROBE::sampled_routes(*m_builder).clear();
    auto* const cache = new ZORD_FDI_CACHE;
    PROBE::cache(*m_builder) = cache;
    BUILDER::RC_SWITCH_MAP rc_map;
    BUILDER::SWITCH_MAP switch_map;
    BUILDER::SWITCH_STATS_MAP stats;
    {
        DEBUG_LOG log("ZORD_FDI");
        m_builder->sample_wire_class_based_switch_delays(rc_map, switch_map, stats);
        EXPECT_NE(std::find(log.lines().begin(), log.lines().end(),
                            "100.00% switches are using wcid->wcid sampling"),
                  log.lines().end());
    }
    // The die's four switches between sampled wires, each counted once and so each chosen.
    BUILDER::WCID_PAIR const pairs[] = {{wcid(m_buffer), wcid(m_a)},
                                        {wcid(m_a), wcid(m_b)},
                                        {wcid(m_a), wcid(m_line)},
                                        {wcid(m_b), wcid(m_line)}};
    ASSERT_EQ(rc_map.size(), 4u);
    for (BUILDER::WCID_PAIR const& pair : pairs)
        EXPECT_TRUE(rc_map[pair][0].is_legal()) << pair.first << "->" << pair.second;
    EXPECT_EQ(cache->get_objects(ZORD_FDI_CACHE_TYPE_PATH_WIRECLASS_SWITCH).size(), 4u);
    EXPECT_TRUE(cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_WIRECLASS_SAMPLING_DATA));
    // Leaving the full-length wire B at its far end is a partial-wire sample of position 4: B's delay on
    // the timed segment becomes the H4 wires' delay at that position.
    ZORD_FITTER_DELAY_ELEMENT const* const h4 = m_die.body()->get_fitter_delay_element(re(H4));
    ASSERT_TRUE(h4->has_wire_position_delay_at_pos(4));
    ZORD_TIM_INTERFACE& timing = *&PROBE::tim_interface(*m_builder);
    auto const b_segment = timing.build_delay_tree({m_buffer, m_b, m_line});
    timing.annotate_delay_tree(b_segment.get(), DAT_SLOW_MODEL);
    EXPECT_EQ(h4->get_wire_position_delay(4), timing.get_delay_for_nth_re(b_segment.get(), 2, false));
    EXPECT_FALSE(h4->get_wire_position_delay(3).is_legal());

    // A to B: what B shows on the route buffer, A, B, LAB line over its own delay, plus what A shows over
    // its own, in whole picoseconds.
    ZORD_TIM_INTERFACE& tim = *&PROBE::tim_interface(*m_builder);
    auto const tree = tim.build_delay_tree({m_buffer, m_a, m_b, m_line});
    tim.annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
    float const over_b = tim.get_delay_for_nth_re(tree.get(), 3, false).rise_delay -
                         m_builder->find_sampled_delay(m_b).rise_delay;
    float const over_a = tim.get_delay_for_nth_re(tree.get(), 2, false).rise_delay -
                         m_builder->find_sampled_delay(m_a).rise_delay;
    int const expected_ps = static_cast<int>((over_b + over_a) / PS);
    EXPECT_EQ(m_builder->get_delay_from_id_pair(rc_map[pairs[1]][0]).rise_delay,
              static_cast<float>(expected_ps) * PS);

    // The low-power pass replays the cached segments and times again only the pairs of the first pass.
    BUILDER::SWITCH_MAP low_power_switches;
    PROBE::switch_map(*m_builder) = &low_power_switches;
    PROBE::second_pass(*m_builder) = true;
    PROBE::power_mode(*m_builder) = CDB_PWR_TILE_SETTING_ENUM{1};
    cache->reset_object_iterators();
    BUILDER::SWITCH_STATS_MAP low_power_stats;
    m_builder->sample_wire_class_based_switch_delays(rc_map, switch_map, low_power_stats);
    EXPECT_EQ(rc_map.size(), 4u);
    for (BUILDER::WCID_PAIR const& pair : pairs)
        EXPECT_TRUE(rc_map[pair][1].is_legal()) << pair.first << "->" << pair.second;
    EXPECT_EQ(cache->get_objects(ZORD_FDI_CACHE_TYPE_PATH_WIRECLASS_SWITCH).size(), 4u);
}

/// The type-pair statistics of one chip-wide gathering of the first pass, under the rule the setting picks.
class WireClassSelectionRules : public WireClassGathering {
protected:
    BUILDER::SWITCH_STATS_MAP gather(char const* coverage_rule) {
        PROBE::sampled_routes(*m_builder).clear();
        cfg_set_value("fdi_wcid_sampling_use_total_switch_threshold", coverage_rule);
        BUILDER::RC_SWITCH_MAP rc_map;
        BUILDER::SWITCH_MAP switch_map;
        BUILDER::SWITCH_STATS_MAP stats;
        m_builder->sample_wire_class_based_switch_delays(rc_map, switch_map, stats);
        cfg_set_value("fdi_wcid_sampling_use_total_switch_threshold", "");
        EXPECT_EQ(rc_map.size(), 4u);
        return stats;
    }
};

// The walk itself books each of the two H4-to-LAB-line segments and the H4-to-H4 one once; the share rule
// adds each chosen pair again, weighted by its count of one, and the coverage rule all but the
// H4-to-LAB-line pairs.
TEST_F(WireClassSelectionRules, TheShareRuleCreditsEveryChosenPairToItsTypePair) {
    BUILDER::SWITCH_STATS_MAP stats = gather("");
    EXPECT_EQ((stats[{re(H4), re(LAB_LINE)}].num_samples), 4);
    EXPECT_EQ((stats[{re(H4), re(H4)}].num_samples), 2);
}

TEST_F(WireClassSelectionRules, TheCoverageRuleLeavesH4ToLabLinePairsOutOfTheirTypePair) {
    BUILDER::SWITCH_STATS_MAP stats = gather("on");
    EXPECT_EQ((stats[{re(H4), re(LAB_LINE)}].num_samples), 2);
    EXPECT_EQ((stats[{re(H4), re(H4)}].num_samples), 2);
}

TEST_F(WireClassSelectionRules, ThePrintSettingLogsEachPairOfTheShareRuleWithItsTypePair) {
    cfg_set_value("fdi_builder_print_wcid_based_switch_stats", "on");
    DEBUG_LOG log("ZORD_FDI");
    gather("");
    cfg_set_value("fdi_builder_print_wcid_based_switch_stats", "");
    std::vector<std::string> printed;
    for (std::string const& line : log.lines())
        if (std::regex_match(line, std::regex(R"(\d+ : -?\d+->-?\d+ / \d+ \d+->\d+\n)")))
            printed.push_back(line);
    // Each pair was seen once; the two wires into the LAB line share one type pair, so its total is 2.
    auto const line = [](int count, short from, short to, int total, int from_type, int to_type) {
        return std::to_string(count) + " : " + std::to_string(from) + "->" + std::to_string(to) + " / " +
               std::to_string(total) + " " + std::to_string(from_type) + "->" + std::to_string(to_type) +
               "\n";
    };
    EXPECT_EQ(printed, (std::vector<std::string>{line(1, wcid(m_buffer), wcid(m_a), 1, LE_BUFFER, H4),
                                                 line(1, wcid(m_a), wcid(m_b), 1, H4, H4),
                                                 line(1, wcid(m_a), wcid(m_line), 2, H4, LAB_LINE),
                                                 line(1, wcid(m_b), wcid(m_line), 2, H4, LAB_LINE)}));
}

} // namespace
