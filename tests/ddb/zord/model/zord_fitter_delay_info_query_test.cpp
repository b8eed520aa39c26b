/*
 * Asks the loaded delay body for wire, switch, mux, output, fanout and path delays and compares
 * the answers with hand-worked numbers from the fixture's small die. A query looks for the most
 * specific data first and then falls back to coarser data or to setting 0, so many cases differ
 * from a neighbour only in the step that decides. Tables must be loaded before a query, with
 * timing data for switches and for wires that have classes. Tests that change a global setting put
 * it back to its usual value. The death tests pin down which broken precondition stops a call, and
 * whether that happens at load or at the query.
 */
#include "host/core/cfg_settings.h"
#include "tests/ddb/zord/model/delay_queries_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

TEST_F(DelayQueries, WireDelaysComeFromTheFinestDataThatHoldsTheSetting) {
    // The fallbacks differ by kind of data. A wire class without setting 1 yields to the element's
    // average, so class 6 gives 30/31 ps rather than its own 25/26 ps of setting 0. A group
    // without setting 1 uses its own setting 0 instead, 70/75 ps, although the element has an
    // average of 62/63 ps for setting 1.
    WIRE_DELAY_CASE const cases[] = {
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
    expect_wire_delays(m_body, cases);
    // Tables built without the die's timing data answer alike for what needs no wire class, and refuse the
    // wires, whose classes come with the timing data.
    m_body.free_delay_query_data();
    // The free just before is required: loading with timing needs a fresh start after a load
    // without it, and a second load would otherwise keep the old tables.
    m_body.load_delay_query_data(false);
    for (WIRE_DELAY_CASE const& each : cases) {
        // These four are the wires; even the one without a class is left out, since its type is
        // one that looks for classes.
        if (each.gid == r_nodes[0] || each.gid == r_nodes[1] || each.gid == r_nodes[2] ||
            each.gid == r_nodes[3])
            continue;
        SCOPED_TRACE(std::string(each.what) + ", without timing");
        expect_delay(m_body.query_wire_delay(each.gid, setting(each.setting)), each.rise, each.fall);
    }
    EXPECT_FATAL(m_body.query_wire_delay(r_nodes[0], setting(0)), "m_query_data.route_timing_info");
}

TEST_F(DelayQueries, SwitchDelaysUseTheSamplingOfTheirTypePairAndFallBackToIt) {
    m_body.load_delay_query_data(true);
    // The lookup holds 35, 48, 52 and 250 ps, and rise and fall are read from it separately. A
    // lumped type pair uses the setting of the from node, others that of the to node. Fallback
    // runs from setting 1 to setting 0 and not back: classes 6 to 6 hold setting 1 alone, so
    // setting 0 goes to the type pair's 48/52 ps. Refinement matters for the edge into the third
    // wire: plain classes 5 to 6 would give 35/52 ps, but entry through driver type 7 makes them 5
    // to 5, 250/250 ps.
    SWITCH_DELAY_CASE const cases[] = {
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
    expect_switch_delays(m_body, cases);
}

/// Turns the lumping of the lab clock into the register clock off for the body of the fixture that
/// follows it, which reads the setting when it is made.
struct LUMPING_OFF {
    LUMPING_OFF() { cfg_set_value("tis_lump_labclk_delay_to_ff", "off"); }
    // The destructor also runs when an assertion ends the test early, so the setting does not stay
    // off for the tests that follow.
    ~LUMPING_OFF() { cfg_set_value("tis_lump_labclk_delay_to_ff", "on"); }
};

// Bases are constructed in the order listed, so the setting is off before the fixture makes its
// body. With the two swapped, the body would be made while lumping is still on. Destruction goes
// the other way round, and the setting returns to on after the body is gone.
class DelayQueriesWithoutLumping : public LUMPING_OFF, public DelayQueries {};

TEST_F(DelayQueriesWithoutLumping, TheLabClockIntoTheRegisterClockTakesItsSampledSwitch) {
    // Without this check, a body that missed the setting would fail below with zero delays and no
    // hint of the cause.
    ASSERT_FALSE(m_body.lump_labclk_delay_to_ff());
    m_body.load_delay_query_data(true);
    // Both pairs hold delay id 3 in each half: 250 picoseconds from the lookup.
    expect_delay(m_body.query_switch_delay(k0, f0, setting(0), setting(0)), 250e-12f, 250e-12f);
    expect_delay(m_body.query_switch_delay(k1, f0, setting(1), setting(0)), 250e-12f, 250e-12f);
    // Nothing else changes.
    expect_delay(m_body.query_switch_delay(c0, a0, setting(0), setting(1)), 48e-12f, 48e-12f);
}

TEST_F(DelayQueries, TheRangeOfNodePairDelaysIsDecidedByRise) {
    m_body.load_delay_query_data(true);
    // Both are overwritten by each call, which the second call below shows by replacing the first
    // results with the empty range.
    ZORD_DELAY minimum;
    ZORD_DELAY maximum;
    // A0 into C0: 250 + 70 rise, 35 + 75 fall; A1 into C0: 35 + 60, 52 + 61 (A1 takes the average).
    m_body.get_range_for_gid_based_re_delay(type(s_grouped), type(s_constant), minimum, maximum);
    // Each end is a whole rise/fall pair picked by its rise. The minimum has 95 ps rise with 113
    // ps fall, the maximum 320 ps rise with 110 ps fall, so the fall of the maximum is the smaller
    // of the two.
    expect_delay(minimum, 95e-12f, 113e-12f);
    expect_delay(maximum, 320e-12f, 110e-12f);

    m_body.get_range_for_gid_based_re_delay(type(s_grouped), type(s_grouped), minimum, maximum);
    // No node pair of these types holds a switch, so the range keeps its start values, with the
    // minimum above the maximum. A caller can tell an empty range by that.
    expect_delay(minimum, 1e30f, 1e30f);
    expect_delay(maximum, -1e30f, -1e30f);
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
        // The cell name has to match exactly: a trailing space or an extra letter gives a zero
        // delta, not a failure.
        expect_delay(m_body.query_leim_delta_delay(leim_lines[1], 0, setting(0), setting(0)), 0.0f, 0.0f);
    }
    {
        SCOPED_TRACE("a cell named \"LABX\"");
        expect_delay(m_body.query_leim_delta_delay(leim_lines[2], 0, setting(0), setting(0)), 0.0f, 0.0f);
    }
    // A node that is not a mux line gets zero as well, whatever the group index.
    expect_delay(m_body.query_leim_delta_delay(c0, 0, setting(0), setting(0)), 0.0f, 0.0f);
    auto const& ports = m_body.get_query_data().rb_iface_to_vec_of_iport_map;
    ASSERT_EQ(ports.size(), 1u);
    // Groups 1 and 2 have a bad or absent number in their names. The load accepts them and stores
    // the maximum port value as a marker; only a query for such a group is fatal.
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
    // The delta is the same for the logic block itself as for a cell inside it.
    expect_delay(m_body.query_oterm_delta_delay(lab, oport(2), 0, o0, setting(1), setting(0)), 8e-12f,
                 9e-12f);
    // These three calls each change one thing besides the settings from the call that got 8/9 ps:
    // the block, then the line, then the port. Any one of them is enough to make the delta zero.
    expect_delay(m_body.query_oterm_delta_delay(loose_cell, oport(2), 0, o0, setting(0), setting(0)), 0.0f,
                 0.0f);
    expect_delay(m_body.query_oterm_delta_delay(cell, oport(2), 0, o1, setting(0), setting(0)), 0.0f, 0.0f);
    expect_delay(m_body.query_oterm_delta_delay(cell, oport(3), 0, o0, setting(0), setting(0)), 0.0f, 0.0f);

    // With both settings set, the last setting argument picks one; the one before it is not read.
    m_body.set_lab_output_mode_delta_delay(oport(2), ZORD_DELAY(20e-12f, 22e-12f), setting(1));
    expect_delay(m_body.query_oterm_delta_delay(cell, oport(2), 0, o0, setting(0), setting(1)), 20e-12f,
                 22e-12f);
    expect_delay(m_body.query_oterm_delta_delay(cell, oport(2), 0, o0, setting(1), setting(0)), 8e-12f,
                 9e-12f);
}

TEST_F(DelayQueries, FanoutEffectsDependOnTheTwoTypesOnly) {
    m_body.load_delay_query_data(true);
    // All four combinations of settings must agree, since the effect is stored by type pair
    // without a setting.
    for (int from_setting : {0, 1})
        for (int to_setting : {0, 1})
            expect_delay(m_body.query_fanout_effect_delay(c0, a1, setting(from_setting), setting(to_setting)),
                         1e-12f, 0.5e-12f);
    // The effect has a direction: grouped into constant has none, although constant into grouped
    // has one.
    expect_delay(m_body.query_fanout_effect_delay(a0, c0, setting(0), setting(0)), 0.0f, 0.0f);
    expect_delay(m_body.query_fanout_effect_delay(n0, c0, setting(0), setting(0)), 0.0f, 0.0f);
}

TEST_F(DelayQueries, APathEstimateAddsTheSlowestFirstHopAndTheAverages) {
    // Path kinds are given by number and cast, which also allows the unsupported number 16 below.
    auto const kind = [](int value) { return static_cast<ZORD_FITTER_DELAY_INFO::PATH_DELAY_TYPE>(value); };
    m_body.load_delay_query_data(true);
    // This has to come before the binding below, because afterwards the same call succeeds.
    EXPECT_FATAL(m_body.get_cached_path_delay(kind(4)), "Unsupported architecture");

    // The sample takes its family's first device, made one of a generation that the estimate knows.
    ASSERT_NO_FATAL_FAILURE(bind_as_family(m_body, m_die.get(), 7));
    // Kind 4 without its optional types: 289, 295, 296, 297. First hop P0 into Q0: 48 + 5, 35 + 6; then
    // 295 (1, 2), 296 (3, 4) with its switch (35, 35), 297 (5, 7) with its switch (48, 48).
    expect_delay(m_body.get_cached_path_delay(kind(4)), 145e-12f, 137e-12f);
    // With the register-clock test on, read at each call, the path goes on into the register clock: its
    // own delay (9, 10) and the switch from 297 into it (52, 52).
    add_constant(s_register_clock, 9e-12f, 10e-12f);
    // The switch is added after the tables were loaded, and the estimate sees it without a reload:
    // 145 + 9 + 52 = 206 ps rising and 137 + 10 + 52 = 199 ps falling.
    add_switch(297, s_register_clock, ids(2, 2));
    cfg_set_value("vpr_route_test_spr275166", "on");
    expect_delay(m_body.get_cached_path_delay(kind(4)), 206e-12f, 199e-12f);
    cfg_set_value("vpr_route_test_spr275166", "off");
    expect_delay(m_body.get_cached_path_delay(kind(4)), 145e-12f, 137e-12f);
    EXPECT_FATAL(m_body.get_cached_path_delay(kind(16)), "Unsupported path delay type");
    // Kind 3 is a known path, unlike 16, but it passes through a type for which this body has no
    // delay element, so it fails later and with another message.
    EXPECT_FATAL(m_body.get_cached_path_delay(kind(3)), "has_fitter_delay_element(re_type)");
}

TEST_F(DelayQueries, APathEstimateEndsInTheRegisterClockWhileTheSettingAsks) {
    add_constant(s_register_clock, 2e-12f, 3e-12f);
    // Here the element and its switch are in place before the load, and the path still leaves them
    // out until the setting is on. Ids 0 and 0 read 35 ps each, giving 145 + 2 + 35 = 182 ps
    // rising.
    add_switch(297, s_register_clock, ids(0, 0));
    m_body.load_delay_query_data(true);
    ASSERT_NO_FATAL_FAILURE(bind_as_family(m_body, m_die.get(), 7));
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

TEST_F(DelayQueriesDeathTest, AnElementWithoutAnAverageIsFatalOnlyWhenItsNodeIsAsked) {
    // The load accepts an element without an average, and nodes of other types still answer; the
    // gap is met only by a query that needs it.
    m_body.add_fitter_delay_element(new ZORD_FITTER_DELAY_ELEMENT_CONSTANT(type(s_bare)));
    m_body.load_delay_query_data(true);
    expect_delay(m_body.query_wire_delay(c0, setting(0)), 40e-12f, 41e-12f);
    EXPECT_FATAL(m_body.query_wire_delay(n0, setting(1)), "m_average_linear_delays[pwr_setting].is_legal()");
}

TEST_F(DelayQueriesDeathTest, AWireClassLookupRefusesRefinedSourceClasses) {
    // The class lookup demands that this map be empty, so one entry of any content is enough to
    // stop it. The load does not object.
    m_body.set_refined_src_wire_class_id_map({{ZORD_WCID_PAIR(5, 0), 7}});
    m_body.load_delay_query_data(true);
    EXPECT_FATAL(m_body.query_switch_delay(r_nodes[0], r_nodes[1], setting(0), setting(0)),
                 "m_refined_src_wire_class_id_map.empty()");
    // The classes are looked up before a setting is: a setting outside the two meets the refusal first.
    EXPECT_FATAL(m_body.query_switch_delay(r_nodes[0], r_nodes[1], setting(0), setting(2)),
                 "m_refined_src_wire_class_id_map.empty()");
    // A wire without a class goes to its type pair without a class lookup, which refuses the setting.
    expect_delay(m_body.query_switch_delay(r_nodes[3], r_nodes[0], setting(0), setting(0)), 48e-12f, 52e-12f);
    EXPECT_FATAL(m_body.query_switch_delay(r_nodes[3], r_nodes[0], setting(0), setting(2)),
                 "pwr_setting >= 0 && pwr_setting < CDB_PWR_TILE_SETTING_MAX");
}

TEST_F(DelayQueriesDeathTest, AMuxDeltaOutsideTheGridOrTheInterfacesGroupsIsFatal) {
    unsigned const outside = off_grid_line;
    m_body.load_delay_query_data(true);
    char const* const off_grid =
        "node.get_x() >= 0 && static_cast<std::size_t>(node.get_x()) < grid.size() && "
        "node.get_y() >= 0 && static_cast<std::size_t>(node.get_y()) < "
        "grid[node.get_x()].size()";
    // Group 0 exists in the interface, so only the node's position can be at fault here.
    EXPECT_FATAL(m_body.query_leim_delta_delay(outside, 0, setting(0), setting(0)), off_grid);
    // The interface at (0, 0) has the four groups 0 to 3.
    char const* const off_groups =
        "leim_index >= 0 && static_cast<std::size_t>(leim_index) < iter->second.size()";
    // The two values lie just outside the valid range 0 to 3, one at each end.
    for (int const index : {-1, 4}) {
        SCOPED_TRACE(index);
        EXPECT_FATAL(m_body.query_leim_delta_delay(leim_lines[0], index, setting(0), setting(0)), off_groups);
    }
}

TEST_F(DelayQueriesDeathTest, BrokenPreconditionsAreFatal) {
    EXPECT_FATAL(m_body.query_wire_delay(c0, setting(0)), "m_query_data_loaded");
    EXPECT_FATAL(m_body.query_switch_delay(c0, a0, setting(0), setting(0)), "m_query_data_loaded");

    m_body.load_delay_query_data(false);
    // Tables built without timing data cannot be extended in place; they must be freed first, as
    // is done below.
    EXPECT_FATAL(m_body.load_delay_query_data(true),
                 "need_timing_data && query_data->route_timing_info || !need_timing_data && "
                 "query_data->route_info");
    // A switch query needs the timing data even between two nodes that are not wires, whereas a
    // wire query needs it only for wires.
    EXPECT_FATAL(m_body.query_switch_delay(c0, a0, setting(0), setting(0)), "route_timing_info");
    EXPECT_FATAL(m_body.query_wire_delay(r_nodes[0], setting(0)), "route_timing_info");
    m_body.free_delay_query_data();

    m_body.load_delay_query_data(true);
    struct CASE {
        char const* what;
        std::function<void()> call;
        char const* message;
    };
    // Each call is wrapped in a function so that building the table triggers nothing and the loop
    // can expect the failure of one call at a time. All of them run on the same body, loaded with
    // timing data.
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
         "pwr_state >= 0 && pwr_state < CDB_PWR_TILE_SETTING_MAX"},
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
             // This pair is sampled by type, and a range exists only for pairs sampled by node, so
             // the call is refused instead of returning the empty range.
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

} // namespace
