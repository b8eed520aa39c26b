// Wire classes: which nodes share a class, the ids of base and refined classes, and the records that the
// wire-class switch gathering walks.
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "tests/ddb/zord/builder/node_die.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;
using NODE_RC_PROPERTIES = ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES;

constexpr DEV_ELEMENT_ENUM LE_BUFFER = re(45);
constexpr DEV_ELEMENT_ENUM H4 = re(264);
constexpr DEV_ELEMENT_ENUM LAB_LINE = re(276);

/// A family-6 die with H4 wires whose rc the tests choose. A wire of 10 microns, 1 ohm and c fF per micron
/// and no loads has rc = 10 * (10 * c) fF * 1 ohm = c * 1e-13 s.
class WireClasses : public testing::Test {
protected:
    void SetUp() override {
        m_buffer = m_die.add_nodes(LE_BUFFER, 1).front();
        m_die.add_nodes(LAB_LINE, 1);
    }

    /// An H4 wire of logical length `length`, capacitance `c` per micron and driver switch `driver`.
    unsigned add_h4(int length, float c, int driver = 1, int x = 6, int direction = 2) {
        unsigned const gid = m_die.add_nodes(H4, 1, x, 2, length, direction).front();
        m_die.build().set_timing_node(gid, 10.0f, 1.0f, c, {sw(driver)});
        return gid;
    }

    std::unique_ptr<BUILDER> set_up() { return m_die.make_builder(); }

    /// Gives the body an rc element of the type whose nodes have these classes.
    void add_rc_element(DEV_ELEMENT_ENUM type, MEM_VECTOR<short> ids) {
        auto* const element = new ZORD_FITTER_DELAY_ELEMENT_RC(type);
        element->m_vec_of_wire_class_id = std::move(ids);
        m_die.body()->add_fitter_delay_element(element);
    }

    NODE_DIE m_die;
    /// Each type's elements are added together, as the die builder wants them.
    unsigned m_buffer = 0;
};

TEST_F(WireClasses, NodesShareAClassOnlyWithTheSameLengthDriverAndRcGrain) {
    // 1e15 * rc: 52.5 and 52.7 truncate alike; 53.5 does not; another length or driver is another class.
    unsigned const first = add_h4(4, 0.525f);
    unsigned const same_grain = add_h4(4, 0.527f);
    add_h4(4, 0.535f);
    add_h4(3, 0.525f);
    add_h4(4, 0.525f, 2);
    auto builder = set_up();

    MEM_VECTOR<short> const ids = PROBE::classify(*builder, H4);
    // Ids follow the order in which the classes are first met.
    EXPECT_EQ(ids, (MEM_VECTOR<short>{0, 0, 1, 2, 3}));
    EXPECT_EQ(PROBE::num_wire_class_ids(*builder), 4);
    BUILDER::RC_WIRE_CLASSIFICATION const* const shared =
        PROBE::wire_classifications(*builder)[static_cast<std::size_t>(builder->get_element_index(H4))][4]
            .begin()
            ->second;
    EXPECT_EQ(shared->num_nodes, 2);
    // No node is valid for sampling before the lookup table exists, so each node met replaces the last.
    EXPECT_EQ(shared->sampled_gid, same_grain);
    EXPECT_NE(shared->sampled_gid, first);
    EXPECT_EQ(PROBE::wcid_to_re(*builder).at(3), H4);
}

TEST_F(WireClasses, TheKeyOrdersByRcGrainThenDriverAndRefusesAnRcPastItsBound) {
    struct CASE {
        float rc;
        int driver;
        int key;
    };
    // The key is trunc(1e15 * rc) * 426 + driver.
    CASE const cases[] = {{0.0f, 7, 7}, {52.5e-15f, 3, 52 * 426 + 3}, {1.2345e-12f, 0, 1234 * 426}};
    for (CASE const& each : cases) {
        NODE_RC_PROPERTIES props;
        props.rc = each.rc;
        props.driver_type = sw(each.driver);
        EXPECT_EQ(BUILDER::RC_CLASSIFICATION_KEY(props).get_key(), each.key) << each.rc;
    }
    // Far beyond an int once multiplied: refused before it is converted.
    for (float const rc : {1.0f, 1e30f}) {
        NODE_RC_PROPERTIES huge;
        huge.rc = rc;
        EXPECT_FATAL(BUILDER::RC_CLASSIFICATION_KEY{huge}, "int_rc + 1 < INT_MAX / DEV_ROUTING_SWITCH_MAX");
    }
    NODE_RC_PROPERTIES past_bound;
    past_bound.rc = 5.05e-9f;
    EXPECT_FATAL(BUILDER::RC_CLASSIFICATION_KEY{past_bound}, "int_rc + 1 < INT_MAX / DEV_ROUTING_SWITCH_MAX");
}

TEST_F(WireClasses, QuantisedRcRoundsHalvesAwayFromZero) {
    struct CASE {
        float c;
        float rc;
    };
    // rc = c * 1e-13 s before the rounding to multiples of 1e-13 s.
    CASE const cases[] = {{1.6f, 2e-13f}, {1.4f, 1e-13f}, {0.4f, 0.0f}, {0.0f, 0.0f}};
    MEM_VECTOR<unsigned> wires;
    for (CASE const& each : cases)
        wires.push_back(add_h4(4, each.c));
    auto builder = set_up();
    PROBE::controls(*builder).quantize_rc = true;
    PROBE::controls(*builder).rc_resolution = 1e-13f;
    for (std::size_t i = 0; i < wires.size(); ++i) {
        NODE_RC_PROPERTIES props;
        EXPECT_TRUE(builder->get_node_rc_property(wires[i], props));
        EXPECT_NEAR(props.rc, cases[i].rc, 1e-20) << cases[i].c;
    }
}

TEST_F(WireClasses, AClassWithoutLegalDelayHasNoBaseIdButStaysFound) {
    unsigned const wire = add_h4(4, 0.525f);
    unsigned const other = add_h4(4, 0.725f);
    auto builder = set_up();
    add_rc_element(H4, PROBE::classify(*builder, H4));
    PROBE::wcids_with_illegal_delay(*builder).insert(0);

    EXPECT_EQ(builder->get_base_wire_class_id(wire), -1);
    EXPECT_EQ(builder->get_base_wire_class_id(other), 1);
    ASSERT_NE(builder->find_re_classification(wire), nullptr);
    EXPECT_EQ(builder->find_re_classification(wire)->sampled_gid, wire);
    // A type that is not sampled by rc has no base class.
    PROBE::element_info(*builder)[static_cast<std::size_t>(builder->get_element_index(LE_BUFFER))]
        .m_sampling_method = BUILDER::SAMPLING_METHOD_ALL;
    EXPECT_EQ(builder->get_base_wire_class_id(m_buffer), -1);
}

TEST_F(WireClasses, IdsRunOutAfter32767) {
    add_h4(4, 0.525f);
    auto builder = set_up();
    PROBE::num_wire_class_ids(*builder) = 32766;
    MEM_VECTOR<short> const ids = PROBE::classify(*builder, H4);
    EXPECT_EQ(ids.front(), 32766);
    BUILDER::RC_WIRE_CLASSIFICATION another;
    EXPECT_FATAL(builder->get_wire_class_id(&another), "id < MAX_WIRE_CLASS_ID");
}

/// Two H4 wires driven from the left (direction 2): a source at x = 6 and loads further right.
class RefinedWireClasses : public WireClasses {
protected:
    void SetUp() override {
        WireClasses::SetUp();
        m_source = add_h4(4, 0.525f, 1, 6);
        m_near = add_h4(4, 0.725f, 1, 8);
        m_far = add_h4(4, 0.725f, 1, 10);
        // The near load is reached through its second driver input, a switch of type 47, which family 6
        // forbids from H4 wires.
        m_die.build().set_timing_node(m_near, 10.0f, 1.0f, 0.725f, {sw(1), sw(47)});
        m_die.build().add_edge(m_source, m_near);
        m_die.build().add_edge(m_source, m_far);
        m_die.build().set_loads(m_source, {{1, 20}, {0, 40}});
        m_builder = set_up();
        add_rc_element(H4, PROBE::classify(*m_builder, H4));
        PROBE::wire_type(*m_builder).assign(DEV_ELEMENT_MAX, 1);
        PROBE::set_wc_switch_info(*m_builder);
    }

    unsigned m_source = 0;
    unsigned m_near = 0;
    unsigned m_far = 0;
    std::unique_ptr<BUILDER> m_builder;
};

TEST_F(RefinedWireClasses, LoadPositionsComeFromTheDrivingPoints) {
    // Driving points in half columns: 2x - 1, so 11, 15 and 19; half their distance, capped at the length.
    EXPECT_EQ(m_builder->get_load_position(m_source, m_near), 2);
    EXPECT_EQ(m_builder->get_load_position(m_source, m_far), -1);
}

TEST_F(RefinedWireClasses, SourceClassesSplitByLoadPositionOnlyWhenAsked) {
    short const base = m_builder->get_base_wire_class_id(m_source);
    short const before = PROBE::num_wire_class_ids(*m_builder);
    EXPECT_EQ(m_builder->get_src_wire_class_id(m_source, m_near), base);

    PROBE::controls(*m_builder).refine_src_wire_classes = true;
    short const refined = m_builder->get_src_wire_class_id(m_source, m_near);
    EXPECT_EQ(refined, before);
    EXPECT_EQ(m_builder->get_src_wire_class_id(m_source, m_near), refined);
    EXPECT_EQ(PROBE::wcid_to_re(*m_builder).at(refined), H4);
    // A load at the far end is no partial position: the base class, and no new id.
    EXPECT_EQ(m_builder->get_src_wire_class_id(m_source, m_far), base);
    EXPECT_EQ(PROBE::num_wire_class_ids(*m_builder), before + 1);
}

TEST_F(RefinedWireClasses, DestinationClassesSplitOnlyThroughAForbiddenSecondaryDriver) {
    short const near_base = m_builder->get_base_wire_class_id(m_near);
    short const far_base = m_builder->get_base_wire_class_id(m_far);
    short const before = PROBE::num_wire_class_ids(*m_builder);
    short const refined = m_builder->get_fanout_wire_class_id(m_source, m_near, 0);
    EXPECT_NE(refined, near_base);
    EXPECT_EQ(refined, before);
    EXPECT_EQ(m_builder->get_fanout_wire_class_id(m_source, m_near, 0), refined);
    EXPECT_EQ(m_builder->get_fanout_wire_class_id(m_source, m_far, 1), far_base);
}

/// Wires of logical length 4 of every direction, each with its low corner at (6, 4) unless named otherwise,
/// and LAB lines (direction 0) loaded by them. The load position of a wire-class switch is half the distance
/// between the two driving points in half columns along x, or the distance in rows along y, capped at the
/// length, where the driving points are, in half columns and rows: direction 0 (2x, y), direction 1
/// (2(x + L - 1) + 1, y), direction 2 (2x - 1, y), direction 3 (2x + 1, y - 1), direction 4 (2x + 1, y + L).
class DrivingPoints : public testing::Test {
protected:
    static constexpr DEV_ELEMENT_ENUM V4 = re(269);

    void SetUp() override {
        m_die.add_nodes(LE_BUFFER, 1);
        m_line_8_4 = m_die.add_nodes(LAB_LINE, 1, 8, 4, 0, 0).front();
        m_line_12_4 = m_die.add_nodes(LAB_LINE, 1, 12, 4, 0, 0).front();
        m_line_6_6 = m_die.add_nodes(LAB_LINE, 1, 6, 6, 0, 0).front();
        m_east = m_die.add_nodes(H4, 1, 6, 4, 4, 2).front();
        m_west = m_die.add_nodes(H4, 1, 6, 4, 4, 1).front();
        m_west_6_6 = m_die.add_nodes(H4, 1, 6, 6, 4, 1).front();
        m_north = m_die.add_nodes(V4, 1, 6, 4, 4, 3).front();
        m_south = m_die.add_nodes(V4, 1, 6, 4, 4, 4).front();
        m_north_8_4 = m_die.add_nodes(V4, 1, 8, 4, 4, 3).front();
        m_south_8_4 = m_die.add_nodes(V4, 1, 8, 4, 4, 4).front();
        m_builder = m_die.make_builder();
        PROBE::wire_type(*m_builder).assign(DEV_ELEMENT_MAX, 1);
        PROBE::set_wc_switch_info(*m_builder);
    }

    NODE_DIE m_die;
    unsigned m_line_8_4 = 0, m_line_12_4 = 0, m_line_6_6 = 0;
    unsigned m_east = 0, m_west = 0, m_west_6_6 = 0, m_north = 0, m_south = 0, m_north_8_4 = 0,
             m_south_8_4 = 0;
    std::unique_ptr<BUILDER> m_builder;
};

TEST_F(DrivingPoints, EachDirectionIsReadFromItsOwnDrivingPoint) {
    struct CASE {
        char const* name;
        unsigned from;
        unsigned to;
        short position;
    } const cases[] = {
        // Along x: half the distance in half columns, truncated.
        {"direction 2 to a line", m_east, m_line_8_4, 2},          // |11 - 16| / 2
        {"direction 1 to a line", m_west, m_line_8_4, 1},          // |19 - 16| / 2
        {"direction 2 to direction 3", m_east, m_north_8_4, 3},    // |11 - 17| / 2
        {"direction 2 to direction 4", m_east, m_south_8_4, 3},    // |11 - 17| / 2
        {"direction 2 past its far end", m_east, m_line_12_4, -1}, // |11 - 24| / 2 = 6, capped at 4
        // Along y: the distance in rows.
        {"direction 3 to a line", m_north, m_line_6_6, 3},      // |3 - 6|
        {"direction 4 to a line", m_south, m_line_6_6, 2},      // |8 - 6|
        {"direction 3 to direction 1", m_north, m_west_6_6, 3}, // |3 - 6|
        {"direction 4 at its far end", m_south, m_east, -1},    // |8 - 4| = 4, the length
    };
    for (CASE const& each : cases)
        EXPECT_EQ(m_builder->get_load_position(each.from, each.to), each.position) << each.name;
    // A line of direction 0 runs along neither axis.
    EXPECT_FATAL(m_builder->get_load_position(m_line_8_4, m_east), "Invalid direction");
}

TEST(DrivingPointsOfUnknownDirections, AreRefused) {
    struct CASE {
        int direction;
        char const* message;
    } const cases[] = {{7, "invalid direction"}, {5, "Unrecognized DEV_DIRECTION_ENUM"}};
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.direction);
        NODE_DIE die;
        die.add_nodes(LE_BUFFER, 1);
        die.add_nodes(H4, 1, 6, 4, 4, each.direction);
        std::unique_ptr<BUILDER> builder = die.make_builder();
        PROBE::wire_type(*builder).assign(DEV_ELEMENT_MAX, 1);
        EXPECT_FATAL(PROBE::set_wc_switch_info(*builder), each.message);
    }
}

TEST_F(WireClasses, TheFanoutRecordGrowsPastItsFirstSize) {
    unsigned const buffer = m_buffer;
    MEM_VECTOR<unsigned> lines;
    for (int i = 0; i < 1200; ++i) {
        lines.push_back(m_die.build().add_route_element(LAB_LINE, 7, 2));
        m_die.build().add_edge(buffer, lines.back());
    }
    auto builder = set_up();
    for (BUILDER::ELEMENT_INFO& info : PROBE::element_info(*builder))
        info.m_sampling_method = BUILDER::SAMPLING_METHOD_ALL;

    BUILDER::TRANSITIVE_FANOUT_INFO info;
    info.fanouts.resize(BUILDER::TRANSITIVE_FANOUT_RECORD_SIZE);
    builder->compute_transitive_fanout_info(buffer, info);
    ASSERT_EQ(info.num_fanouts, 1200);
    for (int i : {0, 999, 1000, 1199}) {
        EXPECT_EQ(info.fanouts[static_cast<std::size_t>(i)].to_gid, lines[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(info.fanouts[static_cast<std::size_t>(i)].mux_gid, ZORD_ILLEGAL_GLOBAL_ID) << i;
    }
}

TEST_F(WireClasses, RestoredRefinedIdsRaiseTheNextId) {
    add_h4(4, 0.525f);
    auto builder = set_up();
    PROBE::classify(*builder, H4);
    PROBE::controls(*builder).exhaustive_switch_sampling = false;
    auto* const cache = new ZORD_FDI_CACHE;
    auto* const cached = new ZORD_FDI_WIRECLASS_SAMPLING_DATA;
    cached->m_refined_src_wire_class_id_map[{0, 2}] = 40;
    cached->m_refined_dest_wire_class_id_map[{0, sw(47)}] = 17;
    cache->add_object(cached);
    cache->set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_WIRECLASS_SAMPLING_DATA);
    PROBE::cache(*builder) = cache;

    BUILDER::RC_SWITCH_MAP rc_map;
    BUILDER::SWITCH_MAP switch_map;
    BUILDER::SWITCH_STATS_MAP stats;
    builder->sample_wire_class_based_switch_delays(rc_map, switch_map, stats);
    EXPECT_EQ(PROBE::num_wire_class_ids(*builder), 41);
}

TEST_F(WireClasses, TheFanoutClassPrefersLabsFullLengthsManyNodesThenLength) {
    // The die's LAB is at (18, 10).
    unsigned const at_lab = m_die.add_nodes(H4, 1, 18, 10, 4, 2).front();
    unsigned const elsewhere = add_h4(4, 0.5f, 1, 11);
    auto builder = set_up();
    unsigned const h4 = static_cast<unsigned>(builder->get_element_index(H4));
    auto make = [](unsigned gid, int length, int num_nodes) {
        BUILDER::RC_WIRE_CLASSIFICATION wire_class;
        wire_class.sampled_gid = gid;
        wire_class.rc_properties.logical_length = length;
        wire_class.num_nodes = num_nodes;
        return wire_class;
    };
    struct CASE {
        char const* name;
        BUILDER::RC_WIRE_CLASSIFICATION first;
        BUILDER::RC_WIRE_CLASSIFICATION second;
        bool prefer_second;
    };
    // The representative full length of H4 wires is 4.
    CASE const cases[] = {
        {"on a LAB", make(elsewhere, 4, 9), make(at_lab, 3, 1), true},
        {"full length", make(elsewhere, 3, 9), make(elsewhere, 4, 1), true},
        {"more nodes", make(elsewhere, 4, 2), make(elsewhere, 3, 3), true},
        {"longer", make(elsewhere, 2, 3), make(elsewhere, 3, 3), true},
        {"neither", make(at_lab, 4, 3), make(elsewhere, 4, 3), false},
    };
    for (CASE const& each : cases)
        EXPECT_EQ(builder->prefer_second_wire_class_for_fanout_sampling(h4, &each.first, &each.second),
                  each.prefer_second)
            << each.name;
    EXPECT_TRUE(builder->prefer_second_wire_class_for_fanout_sampling(h4, nullptr, &cases[0].second));
}

} // namespace
