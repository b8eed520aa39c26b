// Sample paths, load positions along a wire and the fanout effect's averaging, on small hand-built dies.
#include "tests/ddb/zord/builder/node_die.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

constexpr DEV_ELEMENT_ENUM H4 = re(264);
constexpr DEV_ELEMENT_ENUM LAB_LINE = re(276);
constexpr float PS = 1e-12f;

/// A family-6 die of H4 wires and LAB lines, with a lookup table that the tests link by hand.
class SamplePaths : public testing::Test {
protected:
    std::unique_ptr<BUILDER> set_up() {
        auto builder = m_die.make_builder();
        auto& table = PROBE::connection_lookup_table(*builder);
        table.clear();
        connection_lookup open;
        open.valid = true;
        for (BUILDER::ELEMENT_INFO const& info : PROBE::element_info(*builder))
            table.emplace_back(static_cast<std::size_t>(info.m_num_nodes), open);
        return builder;
    }

    static connection_lookup& entry(BUILDER& builder, unsigned gid) {
        ZORD_ROUTE_ELEMENT const* const re = PROBE::route_element(builder, gid);
        return PROBE::connection_lookup_table(builder)[static_cast<std::size_t>(builder.get_element_index(
            re->get_element_enum()))][static_cast<std::size_t>(PROBE::node_index(builder, gid))];
    }
    /// Records `to` as the lookup-table fanout of `from`, and `from` as its fanin.
    static void link(BUILDER& builder, unsigned from, unsigned to) {
        entry(builder, from).fanout = to;
        entry(builder, to).fanin = from;
    }

    NODE_DIE m_die;
};

TEST_F(SamplePaths, ARouteOfFiftyNodesIsWholeAndOneMoreIsAbandoned) {
    std::vector<unsigned> const wires = m_die.add_nodes(H4, 50, 6, 2, 4, 2);
    unsigned const sink = m_die.add_nodes(LAB_LINE, 1).front();
    auto builder = set_up();
    for (std::size_t i = 0; i + 1 < wires.size(); ++i)
        link(*builder, wires[i], wires[i + 1]);
    link(*builder, wires.back(), sink);

    struct CASE {
        std::size_t start;
        int position;
        std::size_t size;
    };
    // From wire 1: 49 wires and the sink. From wire 0 the 51st node is one too many.
    for (CASE const each : {CASE{1, 0, 50}, CASE{0, -1, 0}}) {
        MEM_VECTOR<unsigned> path;
        EXPECT_EQ(builder->find_gid_path_for_re(wires[each.start], path, true, false), each.position);
        EXPECT_EQ(path.size(), each.size) << each.start;
    }
    // Towards the source the node ends the route: 51 nodes are one too many, 50 are whole.
    MEM_VECTOR<unsigned> too_long;
    EXPECT_EQ(builder->find_gid_path_for_re(sink, too_long, false, true), -1);
    EXPECT_TRUE(too_long.empty());
    entry(*builder, wires[1]).fanin = ZORD_ILLEGAL_GLOBAL_ID;
    MEM_VECTOR<unsigned> back;
    EXPECT_EQ(builder->find_gid_path_for_re(sink, back, false, true), 49);
    EXPECT_EQ(back.front(), wires[1]);
    EXPECT_EQ(back.back(), sink);
}

TEST_F(SamplePaths, AUniqueFanoutWalkThatCirclesEndsWithoutARoute) {
    std::vector<unsigned> const ring = m_die.add_nodes(H4, 3, 6, 2, 4, 2);
    m_die.add_nodes(LAB_LINE, 1);
    for (std::size_t i = 0; i < ring.size(); ++i)
        m_die.build().add_edge(ring[i], ring[(i + 1) % ring.size()]);
    auto builder = set_up();
    for (std::size_t i = 0; i < ring.size(); ++i)
        link(*builder, ring[i], ring[(i + 1) % ring.size()]);

    BUILDER::ROUTE path;
    BUILDER::USED_NODES used;
    EXPECT_FALSE(builder->find_unique_fanout_path(ring[0], path, used, H4));
    EXPECT_TRUE(path.empty());
}

TEST_F(SamplePaths, AUniqueFanoutRouteOfFiftyNodesIsWholeAndOneMoreIsNone) {
    // A source, then 50 wires and a LAB line, joined both in the die and in the lookup table.
    std::vector<unsigned> chain = m_die.add_nodes(H4, 51, 6, 2, 4, 2);
    chain.push_back(m_die.add_nodes(LAB_LINE, 1).front());
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        m_die.build().add_edge(chain[i], chain[i + 1]);
    auto builder = set_up();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        link(*builder, chain[i], chain[i + 1]);

    // From the second wire: 49 wires and the sink, 50 nodes.
    BUILDER::ROUTE whole;
    BUILDER::USED_NODES used;
    EXPECT_TRUE(builder->find_unique_fanout_path(chain[1], whole, used, H4));
    EXPECT_EQ(whole, BUILDER::ROUTE(chain.begin() + 2, chain.end()));
    // From the source the sink would be the 51st node.
    BUILDER::ROUTE too_long;
    EXPECT_FALSE(builder->find_unique_fanout_path(chain[0], too_long, used, H4));
    EXPECT_TRUE(too_long.empty());
    // Priced on its own, the source's route is abandoned as well, which leaves nothing to time.
    EXPECT_FATAL(builder->get_delay_of_re(chain[0], false, false, false, false), "path.size() != 0");
}

TEST_F(SamplePaths, AUniqueFanoutRouteAvoidsUsedNodesAndEndsAtASink) {
    unsigned const source = m_die.add_nodes(H4, 1, 6, 2, 4, 2).front();
    std::vector<unsigned> const sinks = m_die.add_nodes(LAB_LINE, 2);
    for (unsigned const sink : sinks)
        m_die.build().add_edge(source, sink);
    auto builder = set_up();

    // Both sinks lie at one spot, equally far: the first fanout met wins the tie.
    BUILDER::ROUTE first;
    BUILDER::USED_NODES none_used;
    EXPECT_TRUE(builder->find_unique_fanout_path(source, first, none_used, LAB_LINE));
    EXPECT_EQ(first, BUILDER::ROUTE{sinks[0]});

    BUILDER::ROUTE path;
    BUILDER::USED_NODES used{sinks[0]};
    EXPECT_TRUE(builder->find_unique_fanout_path(source, path, used, LAB_LINE));
    EXPECT_EQ(path, BUILDER::ROUTE{sinks[1]});
    // Every fanout of the first-hop type used already: no route.
    used.insert(sinks[1]);
    BUILDER::ROUTE none;
    EXPECT_FALSE(builder->find_unique_fanout_path(source, none, used, LAB_LINE));
    EXPECT_TRUE(none.empty());
}

TEST_F(SamplePaths, OfTwoRepresentativesTheOneNearerTheCentreWinsAndTiesKeepTheFirst) {
    // Midpoints of length-4 wires driven from the left lie 2 to the right; the centre is (10, 6).
    unsigned const first = m_die.add_nodes(H4, 1, 6, 2, 4, 2).front();
    unsigned const as_far = m_die.add_nodes(H4, 1, 10, 2, 4, 2).front();
    unsigned const nearer = m_die.add_nodes(H4, 1, 8, 4, 4, 2).front();
    m_die.add_nodes(LAB_LINE, 1);
    auto builder = set_up();
    int const h4 = builder->get_element_index(H4);
    EXPECT_FALSE(builder->prefer_sampling_of_second_node_to_first(h4, first, as_far));
    EXPECT_TRUE(builder->prefer_sampling_of_second_node_to_first(h4, first, nearer));
    EXPECT_TRUE(builder->prefer_sampling_of_second_node_to_first(h4, ZORD_ILLEGAL_GLOBAL_ID, first));
    // A first node that cannot be sampled always gives way.
    entry(*builder, nearer).valid = false;
    EXPECT_TRUE(builder->prefer_sampling_of_second_node_to_first(h4, nearer, as_far));
}

TEST_F(SamplePaths, TheFanoutEffectIsTheSlopeThroughTheFirstSampleAndTheMean) {
    struct CASE {
        char const* name;
        std::vector<ZORD_DELAY> samples;
        ZORD_DELAY effect;
        ZORD_DELAY max_error;
    };
    CASE const cases[] = {
        {"even steps",
         {{100 * PS, 100 * PS}, {110 * PS, 110 * PS}, {120 * PS, 120 * PS}},
         {10 * PS, 10 * PS},
         {0, 0}},
        {"late step",
         {{100 * PS, 100 * PS}, {100 * PS, 100 * PS}, {130 * PS, 130 * PS}},
         {10 * PS, 10 * PS},
         {20 * PS, 20 * PS}},
        // Equal rise errors: the larger fall error is the larger.
        {"halves apart",
         {{100 * PS, 100 * PS}, {110 * PS, 100 * PS}, {120 * PS, 130 * PS}},
         {10 * PS, 10 * PS},
         {0, 20 * PS}},
        // 5e-16 s is no effect.
        {"below a femtosecond",
         {{100 * PS, 100 * PS}, {100.0005f * PS, 100 * PS}},
         {0, 0},
         {0.0005f * PS, 0}},
    };
    m_die.add_nodes(H4, 1);
    auto builder = m_die.make_builder();
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.name);
        ZORD_DELAY max_error;
        MEM_VECTOR<ZORD_DELAY> const samples(each.samples.begin(), each.samples.end());
        ZORD_DELAY const effect = builder->average_sampled_fanout_delay(samples, max_error);
        EXPECT_NEAR(effect.rise_delay, each.effect.rise_delay, 1e-17);
        EXPECT_NEAR(effect.fall_delay, each.effect.fall_delay, 1e-17);
        EXPECT_NEAR(max_error.rise_delay, each.max_error.rise_delay, 1e-17);
        EXPECT_NEAR(max_error.fall_delay, each.max_error.fall_delay, 1e-17);
    }
}

/// A length-4 H4 wire of 100 microns with three LAB-line loads along it.
class LoadPositions : public SamplePaths {
protected:
    std::unique_ptr<BUILDER> wire_with_loads(int direction, std::vector<int> const& microns) {
        m_wire = m_die.add_nodes(H4, 1, 6, 4, 4, direction).front();
        m_loads = m_die.add_nodes(LAB_LINE, static_cast<int>(microns.size()));
        std::vector<ZORD_ROUTE_TIMING_LOAD> loads;
        for (std::size_t i = 0; i < microns.size(); ++i) {
            m_die.build().add_edge(m_wire, m_loads[i]);
            loads.push_back({0, microns[i]});
        }
        m_die.build().set_timing_node(m_wire, 100.0f, 1.0f, 1.0f, {sw(1)});
        m_die.build().set_loads(m_wire, loads);
        return set_up();
    }

    void expect_positions(BUILDER& builder, std::vector<int> const& positions) {
        for (std::size_t i = 0; i < m_loads.size(); ++i)
            EXPECT_EQ(builder.get_load_position_phys_based(m_wire, m_loads[i]), positions[i]) << "load " << i;
        EXPECT_EQ(builder.get_load_position_phys_based(m_wire, m_wire), -1);
    }
    unsigned m_wire = 0;
    std::vector<unsigned> m_loads;
};

TEST_F(LoadPositions, AReversedWireHasOneSegmentMoreAndCountsFromMinusOne) {
    // Directions 3 and 4: five segments of 80 / 5 = 16 microns.
    auto builder = wire_with_loads(3, {16, 40, 80});
    expect_positions(*builder, {0, 2, 4});
    EXPECT_EQ(builder->get_load_position_in_microns(m_wire, m_loads[1]), 40);
    EXPECT_EQ(builder->get_load_position_in_microns(m_wire, m_wire), -1);
}

TEST_F(LoadPositions, OtherWiresHaveOneSegmentPerLogicalLength) {
    // Four segments of 20 microns; halves round up.
    auto builder = wire_with_loads(1, {16, 40, 80});
    expect_positions(*builder, {1, 2, 4});
}

TEST_F(LoadPositions, ALoadAtTheDriverOfAReversedWireIsOffTheWireExceptOnFamily48) {
    auto builder = wire_with_loads(3, {0, 80});
    EXPECT_FATAL(builder->get_load_position_phys_based(m_wire, m_loads[0]),
                 "logical_pos >= 0 && logical_pos <= logical_length");
    PROBE::internal_family(*builder) = DEV_FAMILY_FULMAR;
    EXPECT_EQ(builder->get_load_position_phys_based(m_wire, m_loads[0]), 0);
}

TEST_F(LoadPositions, ALoadBehindALongLineDriverSitsWhereTheDriverDoes) {
    // Four segments of 80 / 4 = 20 microns; the driver at 20 microns feeds a line of its own. A second H4
    // wire, a load at 40 microns, feeds a line too, but only the loads of a long-line driver take its place.
    std::vector<unsigned> const wires = m_die.add_nodes(H4, 2, 6, 4, 4, 1);
    m_wire = wires[0];
    unsigned const next_wire = wires[1];
    unsigned const driver = m_die.add_nodes(re(510), 1).front();
    std::vector<unsigned> const lines = m_die.add_nodes(LAB_LINE, 3);
    m_die.build().add_edge(m_wire, driver);
    m_die.build().add_edge(m_wire, lines[0]);
    m_die.build().add_edge(m_wire, next_wire);
    m_die.build().add_edge(driver, lines[1]);
    m_die.build().add_edge(next_wire, lines[2]);
    m_die.build().set_timing_node(m_wire, 100.0f, 1.0f, 1.0f, {sw(1)});
    m_die.build().set_loads(m_wire, {{0, 20}, {0, 80}, {0, 40}});
    m_die.build().set_loads(driver, {{0, 5}});
    m_die.build().set_loads(next_wire, {{0, 5}});
    auto builder = set_up();
    EXPECT_EQ(builder->get_load_position_phys_based(m_wire, lines[1]), 1) << "(20 + 10) / 20";
    EXPECT_EQ(builder->get_load_position_phys_based(m_wire, lines[0]), 4);
    EXPECT_EQ(builder->get_load_position_phys_based(m_wire, next_wire), 2) << "(40 + 10) / 20";
    EXPECT_EQ(builder->get_load_position_phys_based(m_wire, lines[2]), -1) << "no load of the wire";
}

/// A line that the wire reaches by its own edge at 80 microns and again behind a long-line driver at 20
/// microns keeps its own edge's position, whichever edge comes first: four segments of 80 / 4 = 20 microns,
/// (80 + 10) / 20 = 4 against the driver's (20 + 10) / 20 = 1.
TEST_F(LoadPositions, ALoadReachedDirectlyKeepsItsOwnPositionBesideALongLineDriver) {
    for (bool const driver_first : {false, true}) {
        SCOPED_TRACE(driver_first ? "driver edge first" : "direct edge first");
        NODE_DIE die;
        unsigned const wire = die.add_nodes(H4, 1, 6, 4, 4, 1).front();
        unsigned const driver = die.add_nodes(re(510), 1).front();
        unsigned const line = die.add_nodes(LAB_LINE, 1).front();
        ZORD_ROUTE_TIMING_LOAD const at_driver{0, 20};
        ZORD_ROUTE_TIMING_LOAD const at_line{0, 80};
        if (driver_first) {
            die.build().add_edge(wire, driver);
            die.build().add_edge(wire, line);
            die.build().set_loads(wire, {at_driver, at_line});
        } else {
            die.build().add_edge(wire, line);
            die.build().add_edge(wire, driver);
            die.build().set_loads(wire, {at_line, at_driver});
        }
        die.build().add_edge(driver, line);
        die.build().set_timing_node(wire, 100.0f, 1.0f, 1.0f, {sw(1)});
        die.build().set_loads(driver, {{0, 5}});
        auto builder = die.make_builder();
        EXPECT_EQ(builder->get_load_position_phys_based(wire, line), 4);
        EXPECT_EQ(builder->get_load_position_phys_based(wire, driver), 1);
    }
}

/// A wire that the die gave no timing data has a timing node of zeros: every load sits at 0 microns, and a
/// wire of no microns has no segment to place them by. The wiring of an untimed load is its fanouts' own.
TEST_F(LoadPositions, AWireWithoutTimingDataHasItsLoadsAtItsStart) {
    m_wire = m_die.build().add_route_element(H4, 6, 4);
    m_die.build().set_length(m_wire, 4);
    m_die.build().set_direction(m_wire, 1);
    m_loads = m_die.add_nodes(LAB_LINE, 2);
    for (unsigned const load : m_loads)
        m_die.build().add_edge(m_wire, load);
    auto builder = set_up();
    EXPECT_EQ(builder->get_load_position_in_microns(m_wire, m_loads[0]), 0);
    EXPECT_EQ(builder->get_load_position_in_microns(m_wire, m_loads[1]), 0);
    EXPECT_TRUE(builder->node_is_direct_fanout_of_source(m_wire, m_loads[1]));
    EXPECT_FATAL(builder->get_load_position_phys_based(m_wire, m_loads[0]), "segment_size != 0");
}

TEST_F(LoadPositions, LoadsAtTheDriverTakeTheSegmentsFromTheWiresLength) {
    // Every load at 0 microns: the segments are the 100 microns of the wire's timing node over four.
    auto builder = wire_with_loads(1, {0, 0});
    expect_positions(*builder, {0, 0});
}

TEST_F(LoadPositions, AWireWithoutLogicalLengthHasOnlyPositionZero) {
    unsigned const stub = m_die.add_nodes(H4, 1, 6, 4, 0, 1).front();
    unsigned const line = m_die.add_nodes(LAB_LINE, 1).front();
    m_die.build().add_edge(stub, line);
    m_die.build().set_loads(stub, {{0, 7}});
    auto builder = set_up();
    EXPECT_EQ(builder->get_load_position_phys_based(stub, line), 0);
}

TEST_F(LoadPositions, TheRepresentativeFanoutIsTheLastLoadAtThePosition) {
    auto builder = wire_with_loads(1, {16, 24, 80});
    // 16 and 24 microns both round to position 1 of 20-micron segments.
    EXPECT_EQ(builder->get_representative_fanout_at_load_pos(m_wire, 1, true), m_loads[1]);
    EXPECT_EQ(builder->get_representative_fanout_at_load_pos(m_wire, 4, true), m_loads[2]);
    EXPECT_EQ(builder->get_representative_fanout_at_load_pos(m_wire, 3, true), ZORD_ILLEGAL_GLOBAL_ID);
}

TEST_F(SamplePaths, OnlyAFullLengthWireInsideTheGridWithAFarLoadIsFitForFragging) {
    struct CASE {
        char const* name;
        int x;
        int y;
        int length;
        std::vector<int> loads;
        bool fit;
        /// The switch that drives the farthest load.
        int far_driver = 1;
    };
    // H4 wires are full length at 4; loads in microns on 80-micron wires, the far end at 80. The grid is
    // 20 by 12, and its edges are compared with 20 and 12, not with the last column and row.
    CASE const cases[] = {
        {"inside", 3, 2, 4, {40, 80}, true},   {"in the last column", 19, 2, 4, {80}, true},
        {"in column 0", 0, 2, 4, {80}, false}, {"at x = nx", 20, 2, 4, {80}, false},
        {"in row 0", 3, 0, 4, {80}, false},    {"at y = ny", 3, 12, 4, {80}, false},
        {"short", 3, 2, 3, {60}, false},       {"far load behind switch 127", 3, 2, 4, {40, 80}, false, 127},
    };
    std::vector<unsigned> wires;
    for (CASE const& each : cases)
        wires.push_back(m_die.add_nodes(H4, 1, each.x, each.y, each.length, 2).front());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::vector<unsigned> const loads =
            m_die.add_nodes(LAB_LINE, static_cast<int>(cases[i].loads.size()), cases[i].x, cases[i].y);
        std::vector<ZORD_ROUTE_TIMING_LOAD> positions;
        for (std::size_t j = 0; j < loads.size(); ++j) {
            m_die.build().add_edge(wires[i], loads[j]);
            positions.push_back({0, cases[i].loads[j]});
        }
        m_die.build().set_timing_node(loads.back(), 10.0f, 1.0f, 1.0f, {sw(cases[i].far_driver)});
        m_die.build().set_timing_node(wires[i], 80.0f, 1.0f, 1.0f, {sw(1)});
        m_die.build().set_loads(wires[i], positions);
    }
    auto builder = set_up();
    PROBE::set_wc_switch_info(*builder);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(builder->node_is_good_for_wire_frag_sampling(wires[i]), cases[i].fit) << cases[i].name;
    EXPECT_FALSE(builder->node_is_good_for_wire_frag_sampling(ZORD_ILLEGAL_GLOBAL_ID));
}

TEST_F(SamplePaths, TheBestFullLengthFanoutIsTheFarthestLoadOrThePreferredTypeWithinTheTolerance) {
    struct LOAD {
        int type;
        int microns;
    };
    struct CASE {
        char const* name;
        std::vector<LOAD> loads;
        /// The load expected, by its position in `loads`; -1 for none.
        int best;
    };
    // Wires of 100 microns: the tolerance is 2 microns. LAB lines are the H4 wire's preferred fanout.
    CASE const cases[] = {
        {"the farthest load wins", {{276, 10}, {264, 60}, {264, 90}}, 2},
        {"within the tolerance the last preferred one", {{276, 50}, {264, 51}, {276, 52}, {264, 52}}, 2},
        {"a load behind the best is dropped", {{264, 90}, {276, 10}}, 0},
        {"no load", {}, -1},
    };
    std::vector<unsigned> wires;
    std::vector<std::vector<unsigned>> loads(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        wires.push_back(m_die.add_nodes(H4, 1, 6, 2, 4, 2).front());
        for (LOAD const& load : cases[i].loads)
            if (load.type == 264)
                loads[i].push_back(m_die.add_nodes(H4, 1, 8, 2, 4, 2).front());
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::size_t next_h4 = 0;
        std::vector<unsigned> ordered;
        std::vector<ZORD_ROUTE_TIMING_LOAD> positions;
        for (LOAD const& load : cases[i].loads) {
            unsigned const gid =
                load.type == 264 ? loads[i][next_h4++] : m_die.add_nodes(LAB_LINE, 1, 8, 2).front();
            m_die.build().add_edge(wires[i], gid);
            ordered.push_back(gid);
            positions.push_back({0, load.microns});
        }
        loads[i] = ordered;
        m_die.build().set_timing_node(wires[i], 100.0f, 1.0f, 1.0f, {sw(1)});
        m_die.build().set_loads(wires[i], positions);
    }
    auto builder = set_up();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        unsigned const expected =
            cases[i].best < 0 ? ZORD_ILLEGAL_GLOBAL_ID : loads[i][static_cast<std::size_t>(cases[i].best)];
        EXPECT_EQ(builder->get_best_full_length_fanout(wires[i]), expected) << cases[i].name;
    }
    // Loads that cannot be sampled are no candidates.
    for (unsigned const load : loads[0])
        entry(*builder, load).valid = false;
    EXPECT_EQ(builder->get_best_full_length_fanout(wires[0]), ZORD_ILLEGAL_GLOBAL_ID);
}

TEST_F(SamplePaths, ASwitchSegmentIsGoodOnlyOnAWholeRouteOfAtMostFiftyNodes) {
    unsigned const buffer = m_die.add_nodes(re(45), 1).front();
    std::vector<unsigned> const wires = m_die.add_nodes(H4, 50, 6, 2, 4, 2);
    unsigned const sink = m_die.add_nodes(LAB_LINE, 1).front();
    auto builder = set_up();
    link(*builder, buffer, wires[0]);
    for (std::size_t i = 0; i + 1 < wires.size(); ++i)
        link(*builder, wires[i], wires[i + 1]);
    // From the buffer through wire 2 to the LAB line: 4 nodes. Through wire 49: the buffer and 50 wires
    // before the line already make 51.
    EXPECT_TRUE(builder->is_good_wire_class_based_switch({wires[2], sink}));
    EXPECT_FALSE(builder->is_good_wire_class_based_switch({wires[49], sink}));
    // Through wires 46 and 47: the buffer, 48 wires and the line are 50 nodes; one wire further, 51.
    EXPECT_TRUE(builder->is_good_wire_class_based_switch({wires[46], wires[47], sink}));
    EXPECT_FALSE(builder->is_good_wire_class_based_switch({wires[47], wires[48], sink}));
}

TEST_F(SamplePaths, ASwitchSegmentsRouteBeginsAtTheFirstSourceMetWalkingBack) {
    // H4 a feeds buffer b, which feeds H4 wires w and w2 into a LAB line; a second buffer b2 without a
    // fanin feeds H4 w3 into another line. Walking back from a wire stops at the first source; walking
    // back from a source does not test the source itself, so b's route begins at a, which starts nothing.
    std::vector<unsigned> const buffers = m_die.add_nodes(re(45), 2);
    std::vector<unsigned> const wires = m_die.add_nodes(H4, 4, 6, 2, 4, 2);
    std::vector<unsigned> const sinks = m_die.add_nodes(LAB_LINE, 2);
    unsigned const b = buffers[0];
    unsigned const b2 = buffers[1];
    unsigned const a = wires[0];
    unsigned const w = wires[1];
    unsigned const w2 = wires[2];
    unsigned const w3 = wires[3];
    auto builder = set_up();
    link(*builder, a, b);
    link(*builder, b, w);
    link(*builder, w, w2);
    link(*builder, w2, sinks[0]);
    link(*builder, b2, w3);
    link(*builder, w3, sinks[1]);

    struct CASE {
        char const* what;
        BUILDER::ROUTE segment;
        bool good;
        bool good_without_buffer_sources;
    };
    // Without buffers as good sources for switch sampling, a route may still begin at one, but only with
    // the segment's first node: no prefix node may come before.
    CASE const cases[] = {
        {"from a wire, back to its buffer", {w, w2}, true, false},
        {"from a wire with its buffer as the segment's first node", {b2, w3}, true, true},
        {"from a buffer, back past it to a wire", {b, w}, false, false},
    };
    for (bool const buffers_good : {true, false}) {
        PROBE::good_for_switch_sampling(*builder).set_value(45, buffers_good);
        for (CASE const& each : cases) {
            SCOPED_TRACE(each.what);
            bool const expected = buffers_good ? each.good : each.good_without_buffer_sources;
            EXPECT_EQ(builder->is_good_wire_class_based_switch(each.segment), expected);
            EXPECT_EQ(PROBE::joins_into_valid_route(*builder, each.segment), expected);
        }
    }
}

} // namespace
