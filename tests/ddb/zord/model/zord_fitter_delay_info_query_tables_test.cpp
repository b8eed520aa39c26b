/*
 * Changes the delay body while its query tables are loaded and asks again at once, so that a table
 * entry left stale by an installer shows up as an old answer. The other tests follow the life of
 * the tables themselves: what a second load keeps, what a free drops, and which dies a load
 * refuses. A rebuild needs a free first, because a load on a loaded body keeps what is there. The
 * tests share the fixture's body and die, and the refusals alter the die before loading since the
 * checks run during the load.
 */
#include "tests/ddb/zord/model/delay_queries_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

TEST_F(DelayQueries, WireDelaysFollowElementsChangedWhileTheTablesAreLoaded) {
    m_body.load_delay_query_data(true);
    expect_delay(m_body.query_wire_delay(n0, setting(1)), 0.0f, 0.0f);

    // The body is given this very object and later edits go through the same pointer, which the
    // test does not delete. With an average for setting 0 alone, a question in setting 1 gets
    // 50/51 ps.
    auto* const bare = new ZORD_FITTER_DELAY_ELEMENT_ID(type(s_bare));
    ZORD_DELAY average0(50e-12f, 51e-12f);
    bare->set_average_linear_delays(average0, setting(0));
    m_body.add_fitter_delay_element(bare);
    expect_delay(m_body.query_wire_delay(n0, setting(1)), 50e-12f, 51e-12f);

    ZORD_DELAY average1(52e-12f, 53e-12f);
    bare->set_average_linear_delays(average1, setting(1));
    expect_delay(m_body.query_wire_delay(n0, setting(1)), 52e-12f, 53e-12f);

    // The group is the element's first and so has number 0. Its delay for setting 0 now wins over
    // the element's own average for setting 1: 54/55 ps, not 52/53 ps.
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

TEST_F(DelayQueries, SwitchesInstalledWhileTheTablesAreLoadedAnswerAtOnce) {
    m_body.load_delay_query_data(true);
    // A2 starts no node-pair switch, and grouped into grouped has no type-pair switch.
    expect_delay(m_body.query_switch_delay(a2, a0, setting(0), setting(0)), 0.0f, 0.0f);
    // The ids index the fixture's lookup of 35, 48, 52 and 250 ps, so ids 2 and 3 read 52 ps
    // rising and 250 ps falling.
    m_body.add_gid_based_switch_property(a2, a0, ids(2, 3));
    expect_delay(m_body.query_switch_delay(a2, a0, setting(0), setting(0)), 52e-12f, 250e-12f);
    // Only setting 0 is installed here, and the question in setting 1 falls back to it.
    m_body.add_gid_based_switch_property(a2, a1, ZORD_DELAY_ID_PAIR(1, 0), setting(0));
    expect_delay(m_body.query_switch_delay(a2, a1, setting(1), setting(1)), 48e-12f, 35e-12f);

    expect_delay(m_body.query_switch_delay(r_nodes[1], r_nodes[0], setting(0), setting(0)), 48e-12f, 52e-12f);
    // Classes 6 to 5 had no entry, so the answer above was the type pair's 48/52 ps; the new class
    // pair takes precedence.
    m_body.add_rc_based_switch_property(6, 5, ids(3, 0));
    expect_delay(m_body.query_switch_delay(r_nodes[1], r_nodes[0], setting(0), setting(0)), 250e-12f,
                 35e-12f);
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
    // Asking for less than is loaded keeps the timing tables, including the delays of the two wire
    // classes.
    m_body.load_delay_query_data(false);
    EXPECT_EQ(m_body.get_query_data().wcid_to_delay_map.size(), 2u) << "a loaded body is not rebuilt";
    m_body.free_delay_query_data();
    EXPECT_TRUE(m_body.get_query_data().wcid_to_delay_map.empty());
    EXPECT_EQ(m_body.get_query_data().route_info, nullptr);
}

TEST_F(DelayQueries, DriverTypesAreTakenFromRealEdgesBetweenWires) {
    m_body.load_delay_query_data(true);
    auto const& drivers = m_body.get_query_data().gid_pair_to_driver_type_map;
    ASSERT_EQ(drivers.size(), 1u);
    // This driver type is what lets a switch query on the same edge refine destination class 6 to
    // class 5.
    EXPECT_EQ(drivers.at(ZORD_GID_PAIR(r_nodes[0], r_nodes[2])), driver(7));
}

TEST_F(DelayQueriesDeathTest, AMuxGroupFeedingAnUnknownInputIsRefused) {
    // The unknown suffix is refused while the tables are built, before any query asks about the
    // group.
    ZORD_DIE_BUILDER(m_die.get(), 2, 2).add_node_group("LAB", type(532), 4, "2_G0");
    EXPECT_FATAL(m_body.load_delay_query_data(true), "iter != alias_port_map.end()");
}

TEST_F(DelayQueriesDeathTest, WireClassesForFewerNodesThanTheDieHasAreRefused) {
    ZORD_DIE_BUILDER(m_die.get(), 2, 2).add_route_element(type(s_wire), 1, 1);
    EXPECT_FATAL(m_body.load_delay_query_data(true), "m_vec_of_wire_class_id.size()");
}

} // namespace
