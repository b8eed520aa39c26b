// The switch delay of an edge of the die comes from the answers worked out when the query tables are loaded.
// On the two sample dies, with the delays that the builder makes of them, and on random dies with refined
// destination classes, node-pair switches and lumped type-pair switches, every edge in every pair of
// settings answers to the bit what the body's switch tables answer when they are asked on each call, and so
// does a pair of nodes that is no edge.

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "host/core/fio_path.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "sample/devices/fdi_sample_die.h"
#include "tests/ddb/zord/model/delay_queries_fixture.h"
#include "tests/ddb/zord/model/random_delay_body.h"
#include "tests/ddb/zord/model/sample_die_delays.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using random_delays::same_bits;

/// Every edge of the die, and for each node a few nodes that it has no edge into, asked in both settings at
/// each end: the answer from the edge table against the one looked up on each call.
void expect_edges_answer_as_looked_up(ZORD_FITTER_DELAY_INFO_BODY const& body,
                                      ZORD_ROUTE_INFO_BODY const& route) {
    MEM_VECTOR<ZORD_ROUTE_ELEMENT> const& nodes = route.get_element_list();
    ZORD_FITTER_DELAY_INFO_BODY::DELAY_QUERY_DATA const& data = body.get_query_data();
    ASSERT_EQ(data.num_fanout_runs, nodes.size()) << "every node has its run";
    ASSERT_TRUE(std::ranges::none_of(data.vec_of_fanout_switches, [&](auto const& edge) {
        return data.vec_of_fanout_switch_answers[edge.answer].asks_the_long_way;
    })) << "no edge of these bodies is refused";
    int mismatches = 0;
    int edges = 0;
    int non_zero = 0;
    auto const compare = [&](unsigned from, unsigned to) {
        for (int from_setting : {0, 1})
            for (int to_setting : {0, 1}) {
                ZORD_DELAY const fast =
                    body.query_switch_delay(from, to, setting(from_setting), setting(to_setting));
                ZORD_DELAY const looked_up =
                    body.query_switch_delay_checked(from, to, setting(from_setting), setting(to_setting));
                non_zero += fast.rise_delay != 0.0f;
                if (!same_bits(fast, looked_up) && ++mismatches <= 5)
                    ADD_FAILURE() << "switch from " << std::hex << from << " to " << to << " in settings "
                                  << from_setting << ", " << to_setting << ": " << fast.rise_delay << " "
                                  << fast.fall_delay << " against " << looked_up.rise_delay << " "
                                  << looked_up.fall_delay;
            }
    };
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        unsigned const from = ZORD_DIE_READER::gid(nodes[index]);
        auto const fanouts = zord_die_fanouts(nodes[index]);
        for (unsigned const to : fanouts) {
            compare(from, to);
            ++edges;
        }
        for (std::size_t const step : {0u, 1u, 7u}) {
            unsigned const to = ZORD_DIE_READER::gid(nodes[(index + step) % nodes.size()]);
            if (std::ranges::find(fanouts, to) == fanouts.end())
                compare(from, to);
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << edges << " edges";
    EXPECT_GT(non_zero, 0) << "the body answers something";
}

TEST(EdgeSwitches, EveryEdgeOfTheSampleDiesAnswersAsLookedUp) {
    for (FDI_SAMPLE_RECIPE const& recipe : {FDI_SAMPLE_FAMILY_50, FDI_SAMPLE_FAMILY_6})
        with_sample_die_delays(recipe, [](ZORD_FITTER_DELAY_INFO_BODY const& body, ZORD_DIE_INFO& die) {
            expect_edges_answer_as_looked_up(body, *die.get_route_info()->get_body());
        });
}

TEST(EdgeSwitches, EveryEdgeOfRandomDiesAnswersAsLookedUp) {
    for (unsigned seed = 1; seed <= 8; ++seed)
        for (bool refined : {false, true}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (refined ? ", refined" : ""));
            random_delays::RandomBody random(seed, refined);
            random.body().load_delay_query_data(true);
            expect_edges_answer_as_looked_up(random.body(), random.route());
            random.body().free_delay_query_data();
        }
}

/// Each switch of the random body on the edges of its die against the twin worked out from the body's maps.
int edges_unlike_the_twin(random_delays::RandomBody& random, int from_setting, int to_setting) {
    int mismatches = 0;
    for (unsigned const from : random.nodes())
        for (unsigned const to : zord_die_fanouts(*random.route().get_route_element(from)))
            mismatches += !same_bits(
                random.body().query_switch_delay(from, to, setting(from_setting), setting(to_setting)),
                random.expected_switch_delay(from, to, from_setting, to_setting));
    return mismatches;
}

TEST(EdgeSwitches, NodePairAndClassPairSwitchesInstalledWhileLoadedAnswerAtOnceOnTheirEdges) {
    random_delays::RandomBody random(21, true);
    ZORD_FITTER_DELAY_INFO_BODY& body = random.body();
    body.load_delay_query_data(true);
    int installed = 0;
    for (unsigned const from : random.nodes())
        for (unsigned const to : zord_die_fanouts(*random.route().get_route_element(from)))
            if (!body.has_gid_based_switch_property(from, to)) {
                body.add_gid_based_switch_property(from, to, ids(static_cast<short>(installed % 12), 11));
                ++installed;
            }
    for (short from = -1; from < random_delays::s_classes; ++from)
        for (short to = -1; to < random_delays::s_classes; ++to)
            if (!body.has_rc_based_switch_property(from, to))
                body.add_rc_based_switch_property(from, to, ids(10, static_cast<short>(to + 1)));
    ASSERT_GT(installed, 0);
    EXPECT_EQ(edges_unlike_the_twin(random, 0, 1), 0);
    EXPECT_EQ(edges_unlike_the_twin(random, 1, 0), 0);
    // Built again, the edges hold what was installed.
    body.free_delay_query_data();
    body.load_delay_query_data(true);
    EXPECT_GT(body.get_query_data().num_fanout_runs, 0u);
    EXPECT_EQ(edges_unlike_the_twin(random, 0, 1), 0);
    EXPECT_EQ(edges_unlike_the_twin(random, 1, 1), 0);
}

TEST_F(DelayQueries, OfTwoEdgesIntoOneWireTheLastDecidesTheRefinedClass) {
    // R1 (class 6) enters R2 (class 6) twice: through input 1, of switch type 7, which refines class 6 to
    // 5, then through input 2, of type 9, which refines nothing. The last edge decides: the class pair stays
    // (6, 6), whose ids hold setting 1 alone, so setting 0 takes the type pair's 48/52 ps and setting 1 the
    // class pair's 35/250 ps. Refined to (6, 5), which has no entry, both would be 48/52 ps.
    ZORD_DIE_BUILDER build(m_die.get(), 2, 2);
    build.add_edge(r_nodes[1], r_nodes[2]);
    build.add_edge(r_nodes[1], r_nodes[2]);
    build.set_timing_node(r_nodes[2], 10.0f, 1.0f, 1.0f, {driver(3), driver(7), driver(9)});
    build.set_loads(r_nodes[1], {{1, 0}, {2, 0}});
    m_body.load_delay_query_data(true);
    SWITCH_DELAY_CASE const cases[] = {
        {"setting 0, the type pair", r_nodes[1], r_nodes[2], 0, 0, 48e-12f, 52e-12f},
        {"setting 1, the class pair (6, 6)", r_nodes[1], r_nodes[2], 1, 1, 35e-12f, 250e-12f},
    };
    expect_switch_delays(m_body, cases);
    EXPECT_TRUE(same_bits(m_body.query_switch_delay(r_nodes[1], r_nodes[2], setting(1), setting(1)),
                          m_body.query_switch_delay_checked(r_nodes[1], r_nodes[2], setting(1), setting(1))));
}

/// The fixture's die with edges from the constant into the wire without a class and back, and from the lab
/// clock into the register clock.
class EdgeSwitchesDeathTest : public DelayQueries {
protected:
    void SetUp() override {
        DelayQueries::SetUp();
        ZORD_DIE_BUILDER build(m_die.get(), 2, 2);
        build.add_edge(c0, r_nodes[3]);
        build.add_edge(r_nodes[3], c0);
        build.add_edge(k0, f0);
    }
};

TEST_F(EdgeSwitchesDeathTest, AnEdgeIsRefusedWhereTheLookupRefusesIt) {
    m_body.load_delay_query_data(true);
    EXPECT_FATAL(m_body.query_switch_delay(c0, r_nodes[3], setting(0), setting(0)),
                 "rise_delay_id >= 0 && rise_delay_id < num_switch_delays");
    EXPECT_FATAL(m_body.query_switch_delay(r_nodes[3], c0, setting(1), setting(1)),
                 "fall_delay_id >= 0 && fall_delay_id < num_switch_delays");
    // The wire into the wire counts the to setting; the lab clock into the register costs nothing in any.
    EXPECT_FATAL(m_body.query_switch_delay(r_nodes[0], r_nodes[2], setting(0), setting(2)),
                 "pwr_setting >= 0 && pwr_setting < CDB_PWR_TILE_SETTING_MAX");
    expect_delay(m_body.query_switch_delay(r_nodes[0], r_nodes[2], setting(2), setting(0)), 250e-12f,
                 250e-12f);
    expect_delay(m_body.query_switch_delay(k0, f0, setting(2), setting(2)), 0.0f, 0.0f);
}

TEST_F(EdgeSwitchesDeathTest, RefinedSourceClassesInstalledWhileLoadedAreRefusedOnAnEdge) {
    m_body.load_delay_query_data(true);
    expect_delay(m_body.query_switch_delay(r_nodes[0], r_nodes[2], setting(0), setting(0)), 250e-12f,
                 250e-12f);
    m_body.set_refined_src_wire_class_id_map({{ZORD_WCID_PAIR(5, 0), 7}});
    EXPECT_FATAL(m_body.query_switch_delay(r_nodes[0], r_nodes[2], setting(0), setting(0)),
                 "m_refined_src_wire_class_id_map.empty()");
}

TEST_F(DelayQueriesDeathTest, AWireAskedInASettingOutsideTheTwoIsRefusedByItsArgumentsName) {
    m_body.load_delay_query_data(true);
    for (unsigned const wire : {c0, r_nodes[0], a0})
        EXPECT_FATAL(m_body.query_wire_delay(wire, setting(2)),
                     "pwr_state >= 0 && pwr_state < CDB_PWR_TILE_SETTING_MAX");
}

} // namespace
