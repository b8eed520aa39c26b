/*
 * Exercises the delay elements in three steps: the state shared by all timing patterns, the delays
 * kept per group of nodes, and the delays sampled along an rc curve. Tests of the shared state get
 * their elements from the factory through make(); the id and rc tests build theirs directly, since
 * they fill stores that only those patterns offer. The normal tests store values and read them
 * back, with much attention to the fallback from setting 1 to setting 0. The death tests are
 * tables that pair the text of an asserted condition with an action that must trip it, so
 * rewording such a condition in the model means changing its row here.
 */
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"

#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// These casts check no range, so the fatal cases can hand values such as type(1802) or setting(2)
// to the model and reach its own assertions.
auto const type = [](int value) { return static_cast<DEV_ELEMENT_ENUM>(value); };
auto const driver = [](int value) { return static_cast<DEV_ROUTING_SWITCH_ENUM>(value); };
auto const setting = [](int value) { return static_cast<CDB_PWR_TILE_SETTING_ENUM>(value); };

// The factory returns a raw pointer that the caller owns. The unique_ptr deletes it through the
// base type, and for a chained call like make(...)->get_minimum_length() it lives until the end of
// the full expression.
std::unique_ptr<ZORD_FITTER_DELAY_ELEMENT> make(ZORD_TIMING_PATTERN_ENUM pattern, int element_type = 40) {
    return std::unique_ptr<ZORD_FITTER_DELAY_ELEMENT>(
        ZORD_FITTER_DELAY_ELEMENT::allocate_fitter_delay_element(pattern, type(element_type)));
}

// Type 1801 is the largest one accepted, as 1802 is refused by the death test below, so this also
// covers the upper edge of the type range.
TEST(ZordFitterDelayElement, EachPatternCastsOnlyToItself) {
    for (auto pattern : {ZORD_TIMING_PATTERN_CONSTANT, ZORD_TIMING_PATTERN_ID, ZORD_TIMING_PATTERN_RC}) {
        SCOPED_TRACE(pattern);
        auto const element = make(pattern, 1801);
        EXPECT_EQ(element->get_timing_pattern_type(), pattern);
        EXPECT_EQ(element->get_element_enum(), 1801);
        // Comparing two booleans checks both directions at once: the cast must succeed for the
        // element's own pattern and give null for the other two.
        EXPECT_EQ(element->cast_to_constant_pattern() != nullptr, pattern == ZORD_TIMING_PATTERN_CONSTANT);
        EXPECT_EQ(element->cast_to_id_pattern() != nullptr, pattern == ZORD_TIMING_PATTERN_ID);
        EXPECT_EQ(element->cast_to_rc_pattern() != nullptr, pattern == ZORD_TIMING_PATTERN_RC);
    }
}

TEST(ZordFitterDelayElement, ItsBodyIsSetOnceAndItIsNamedByItsType) {
    auto const element = make(ZORD_TIMING_PATTERN_CONSTANT, 276);
    EXPECT_STREQ(element->get_element_debug_string(), "LAB_LINE");
    // The body is a local declared after the element and so is destroyed first. This works only
    // while the element neither owns its parent body nor touches it when it is destroyed.
    ZORD_FITTER_DELAY_INFO_BODY body;
    element->set_parent_fitter_delay_body_ptr(&body);
    EXPECT_EQ(element->get_parent_fitter_delay_body_ptr(), &body);
    // Passing the same pointer again is still fatal, because the check asks whether the field is
    // unset, not whether the value would change.
    EXPECT_FATAL(element->set_parent_fitter_delay_body_ptr(&body), "m_parent_fitter_delay_body_ptr == 0");
    // A fresh element is used so that the set-once check cannot fire in place of the null check.
    EXPECT_FATAL(make(ZORD_TIMING_PATTERN_ID)->set_parent_fitter_delay_body_ptr(nullptr), "parent_ptr != 0");
}

TEST(ZordFitterDelayElement, AverageDelayOfSettingOneFallsBackToSettingZero) {
    auto const element = make(ZORD_TIMING_PATTERN_CONSTANT);
    ZORD_DELAY fast(40e-12f, 42e-12f);
    element->set_average_linear_delays(fast, setting(0));
    // Setting 1 holds nothing yet, so the read answers with the value of setting 0.
    EXPECT_TRUE(element->get_average_linear_delays(setting(1)) == fast);
    // The fallback happens on reading and copies nothing into slot 1. That matters for the store
    // below, since a slot that already holds a legal delay refuses a second one.
    EXPECT_FALSE(element->get_average_linear_delays()[1].is_legal());

    ZORD_DELAY slow(50e-12f, 52e-12f);
    element->set_average_linear_delays(slow, setting(1));
    EXPECT_TRUE(element->get_average_linear_delays(setting(1)) == slow);
    EXPECT_TRUE(element->get_average_linear_delays(setting(0)) == fast);
}

TEST(ZordFitterDelayElement, WirePositionsFollowTheMaximumLength) {
    auto const element = make(ZORD_TIMING_PATTERN_CONSTANT);
    element->set_maximum_length(5);
    // Positions run from 0 up to and including the maximum length, so a length of 5 gives 6 slots.
    EXPECT_EQ(element->get_wire_position_delays().size(), 6u);
    // Position 5 has a slot without a delay, while 6 and -1 have no slot. All three simply answer
    // false, so callers may probe without checking the range first.
    EXPECT_FALSE(element->has_wire_position_delay_at_pos(5));
    EXPECT_FALSE(element->has_wire_position_delay_at_pos(6));
    EXPECT_FALSE(element->has_wire_position_delay_at_pos(-1));

    ZORD_DELAY const d(1e-12f, 2e-12f), e(3e-12f, 4e-12f);
    // Storing past the end grows the vector to fit: position 7 turns 6 slots into 8, and the
    // skipped position 6 stays unset.
    element->add_wire_position_delay(7, d);
    ASSERT_EQ(element->get_wire_position_delays().size(), 8u);
    EXPECT_FALSE(element->has_wire_position_delay_at_pos(6));
    EXPECT_TRUE(element->get_wire_position_delay(7) == d);
    // Unlike an average delay, a wire position may be stored again, and the later value replaces
    // the earlier one.
    element->add_wire_position_delay(7, e);
    EXPECT_TRUE(element->get_wire_position_delay(7) == e);

    auto const shrunk = make(ZORD_TIMING_PATTERN_CONSTANT);
    // The rise delay is the position in picoseconds, so a value read later tells which slot it
    // came from.
    for (int pos = 0; pos <= 7; ++pos)
        shrunk->add_wire_position_delay(pos, ZORD_DELAY(pos * 1e-12f, 0));
    // The length is given after the slots here. It cuts 8 slots down to positions 0 to 3, which
    // keep their delays. Adding positions does not itself count as setting the length, or this
    // call would trip the set-once check.
    shrunk->set_maximum_length(3);
    ASSERT_EQ(shrunk->get_wire_position_delays().size(), 4u);
    EXPECT_EQ(shrunk->get_wire_position_delay(3).rise_delay, 3e-12f);
}

TEST(ZordFitterDelayElement, FanoutEffectsAreKeptPerTargetType) {
    auto const element = make(ZORD_TIMING_PATTERN_CONSTANT);
    // Zero is a legal effect, so presence has to be tracked apart from the value; a test for a
    // nonzero delay would miss this entry.
    ZORD_DELAY zero(0, 0);
    element->add_fanout_effect_delay(type(12), zero);
    EXPECT_TRUE(element->has_fanout_effect_delay_of_element(type(12)));
    // Asking about type 0 is allowed, although no element can be constructed with that type.
    EXPECT_FALSE(element->has_fanout_effect_delay_of_element(type(0)));
    EXPECT_TRUE(element->get_fanout_effect_delay_of_element(type(12)) == zero);
}

// Each row builds its own element inside its action, so the calls in one lambda show the whole
// state that leads to the failure and no row depends on another.
TEST(ZordFitterDelayElementDeathTest, BadValuesAndSecondStoresAreFatal) {
    struct CASE {
        char const* message;
        std::function<void()> run;
    };
    // Two rows share this text. Type 0 lies inside the numeric range and fails as the invalid
    // type, while 1802 is the first value past the range.
    char const* const type_message =
        "element_type >= 0 && element_type < DEV_ELEMENT_MAX && element_type != DEV_ELEMENT_INVALID";
    CASE const cases[] = {
        {type_message, [] { ZORD_FITTER_DELAY_ELEMENT_CONSTANT(type(0)); }},
        {type_message, [] { ZORD_FITTER_DELAY_ELEMENT_CONSTANT(type(1802)); }},
        {"pattern_type > ZORD_TIMING_PATTERN_INVALID && pattern_type < NUM_ZORD_TIMING_PATTERNS",
         [] { make(ZORD_TIMING_PATTERN_INVALID); }},
        {"pattern_type > ZORD_TIMING_PATTERN_INVALID && pattern_type < NUM_ZORD_TIMING_PATTERNS",
         [] { make(NUM_ZORD_TIMING_PATTERNS); }},
        {"m_average_linear_delays[pwr_setting].is_legal()",
         [] { make(ZORD_TIMING_PATTERN_CONSTANT)->get_average_linear_delays(setting(1)); }},
        {"! m_average_linear_delays[pwr_setting].is_legal()",
         [] {
             // The first store at setting 1 is accepted with setting 0 still empty, so settings
             // may be filled in either order; only the repeat is fatal.
             auto const element = make(ZORD_TIMING_PATTERN_CONSTANT);
             ZORD_DELAY d(1e-12f, 1e-12f);
             element->set_average_linear_delays(d, setting(1));
             element->set_average_linear_delays(d, setting(1));
         }},
        {"average_linear_delays.is_legal()",
         [] {
             // A rise of 1.01e-4 is an ordinary positive number and is still refused, so a delay
             // can be illegal by being too large as well as by being unset.
             ZORD_DELAY d(1e-4f * 1.01f, 0);
             make(ZORD_TIMING_PATTERN_CONSTANT)->set_average_linear_delays(d, setting(0));
         }},
        {"pwr_setting >= 0 && pwr_setting < CDB_PWR_TILE_SETTING_MAX",
         [] {
             // Settings 0 and 1 are the valid ones and 2 is the first past them. The delay itself
             // is legal, so only the setting can be at fault.
             ZORD_DELAY d(1e-12f, 1e-12f);
             make(ZORD_TIMING_PATTERN_CONSTANT)->set_average_linear_delays(d, setting(2));
         }},
        {"m_representative_full_length > 0",
         [] {
             auto const element = make(ZORD_TIMING_PATTERN_CONSTANT);
             element->set_representative_full_length(0);
             element->get_representative_full_length();
         }},
        {"m_maximum_length == -1",
         [] {
             // An unset maximum length is held as -1. Once it is 2, even a larger length such as 3
             // is refused rather than merged.
             auto const element = make(ZORD_TIMING_PATTERN_CONSTANT);
             element->set_maximum_length(2);
             element->set_maximum_length(3);
         }},
        {"m_minimum_length >= 0", [] { make(ZORD_TIMING_PATTERN_CONSTANT)->get_minimum_length(); }},
        {"fanout_delay_effect.rise_delay >= 0.0 && fanout_delay_effect.fall_delay >= 0.0",
         [] {
             // One negative edge is enough to fail, even though the other is a valid zero.
             ZORD_DELAY d(-1e-12f, 0);
             make(ZORD_TIMING_PATTERN_CONSTANT)->add_fanout_effect_delay(type(3), d);
         }},
        {"!has_fanout_effect_delay_of_element(to_elem)",
         [] {
             auto const element = make(ZORD_TIMING_PATTERN_CONSTANT);
             // The first store of a zero delay already counts as an entry for type 3, so the
             // second is a duplicate although nothing would change.
             ZORD_DELAY d(0, 0);
             element->add_fanout_effect_delay(type(3), d);
             element->add_fanout_effect_delay(type(3), d);
         }},
        {"element_type >= 0 && element_type < DEV_ELEMENT_MAX",
         [] { make(ZORD_TIMING_PATTERN_CONSTANT)->has_fanout_effect_delay_of_element(type(1802)); }},
        {"m_parent_fitter_delay_body_ptr != 0",
         [] { make(ZORD_TIMING_PATTERN_CONSTANT)->get_parent_fitter_delay_body_ptr(); }},
        {"Auto-generation of ZORD_FITTER_DELAY_ELEMENT_RC::is_auto_match_pdb_xfr is not enabled",
         [] { make(ZORD_TIMING_PATTERN_RC)->is_auto_match_pdb_xfr(nullptr, nullptr); }},
    };
    for (CASE const& c : cases) {
        // The trace carries the expected message, which is what identifies the row when an
        // expectation fails.
        SCOPED_TRACE(c.message);
        EXPECT_FATAL(c.run(), c.message);
    }
}

// A node id maps to a group id, and the group holds one delay per setting. Reads by node go
// through that mapping and then follow the same rules as reads by group.
TEST(ZordFitterDelayElementId, GroupsAnswerForTheirNodesWithFallback) {
    ZORD_FITTER_DELAY_ELEMENT_ID element(type(40));
    EXPECT_EQ(element.get_num_group_ids(), 0u);
    EXPECT_FALSE(element.has_simple_delays_by_group_id(0));
    // Group ids are handed out in sequence from 0, so they can serve directly as indexes.
    EXPECT_EQ(element.add_new_group_id(), 0);
    EXPECT_EQ(element.add_new_group_id(), 1);
    // A group that exists but holds no delay answers the same as a group that was never made.
    EXPECT_FALSE(element.has_simple_delays_by_group_id(1));

    // Each group gets a different single setting, so the test can show that the fallback runs from
    // setting 1 to setting 0 and not the other way.
    ZORD_DELAY only_zero(30e-12f, 31e-12f), only_one(60e-12f, 61e-12f);
    element.add_simple_delays(0, only_zero, setting(0));
    element.add_simple_delays(1, only_one, setting(1));
    // The nodes are added out of numeric order on purpose; the last check depends on telling
    // insertion order from sorted order.
    for (unsigned gid : {9u, 3u, 5u})
        element.add_gid_to_group_id(gid, 0);
    element.add_gid_to_group_id(17, 1);

    // Node 3 leads to group 0, whose setting 1 is empty, so the read returns the 30 and 31 ps of
    // setting 0.
    EXPECT_TRUE(element.get_simple_delays(3, setting(1)) == only_zero);
    // Group 1 has a delay at setting 1 only, and that does not satisfy a check made without naming
    // a setting. The read two lines below still finds the delay when asked for setting 1.
    EXPECT_FALSE(element.has_simple_delays_by_group_id(1));
    EXPECT_FALSE(element.has_simple_delays(17u));
    EXPECT_TRUE(element.get_simple_delays_by_group_id(1, setting(1)) == only_one);
    // Group ids outside 0 to 1 and the unmapped node 4 give false here, whereas the matching get
    // calls are fatal, as the next test shows.
    EXPECT_FALSE(element.has_simple_delays_by_group_id(-1));
    EXPECT_FALSE(element.has_simple_delays_by_group_id(2));
    EXPECT_FALSE(element.has_simple_delays(4u));

    std::vector<unsigned> group_zero;
    // A multimap keeps entries with equal keys in the order they were inserted, so walking the
    // range of group 0 lists its nodes as added: 9, 3, 5.
    for (auto [first, last] = element.get_group_id_to_gid_mmap().equal_range(0); first != last; ++first)
        group_zero.push_back(first->second);
    EXPECT_EQ(group_zero, (std::vector<unsigned>{9, 3, 5}));
}

TEST(ZordFitterDelayElementIdDeathTest, NodesAndGroupsAreChecked) {
    struct CASE {
        char const* message;
        std::function<void(ZORD_FITTER_DELAY_ELEMENT_ID&)> run;
    };
    CASE const cases[] = {
        {"hash_iter == m_gid_to_group_id_map.end()",
         [](auto& element) {
             // A node belongs to one group for good. Both groups exist, so it is the second
             // mapping of node 17 that fails and not its group id.
             element.add_gid_to_group_id(17, 0);
             element.add_gid_to_group_id(17, 1);
         }},
        {"gid != DEV_ILLEGAL_GLOBAL_ID",
         [](auto& element) { element.has_gid_to_group_id_mapping(0xFFFFFFFFu); }},
        {"group_id >= 0 && group_id < static_cast<int>(get_num_group_ids())",
         [](auto& element) { element.get_simple_delays_by_group_id(-1, setting(0)); }},
        {"simple_delay.is_legal()",
         [](auto& element) { element.get_simple_delays_by_group_id(1, setting(1)); }},
        {"has_gid_to_group_id_mapping (gid)",
         [](auto& element) { element.get_simple_delays(8u, setting(0)); }},
        {"! m_vector_of_simple_delays[group_id][pwr_setting].is_legal()",
         [](auto& element) {
             ZORD_DELAY d(1e-12f, 1e-12f);
             // Mapping no node is fine here: delays are stored by group id, and a slot takes one
             // value per group and setting.
             element.add_simple_delays(0, d, setting(0));
             element.add_simple_delays(0, d, setting(0));
         }},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.message);
        // Built anew for each row, with empty groups 0 and 1. Because group 1 exists, reading it
        // trips the check for a legal delay and not the range check.
        ZORD_FITTER_DELAY_ELEMENT_ID element(type(40));
        element.add_new_group_id();
        element.add_new_group_id();
        EXPECT_FATAL(c.run(element), c.message);
    }
}

TEST(ZordFitterDelayElementRc, CurvesStaySortedAndShareSamplesAcrossSettings) {
    ZORD_FITTER_DELAY_ELEMENT_RC element(type(40));
    // Inserting 3, 1, 2 makes the curve place samples at the front and in the middle. Delay and
    // wire class both derive from rc, so a sample can be recognised after sorting: the one at
    // 2e-12 has class 2 and a rise of 20 ps.
    for (float rc : {3e-12f, 1e-12f, 2e-12f})
        element.add_simple_delays(4, driver(2), rc, ZORD_DELAY(rc * 10, rc * 11), short(rc * 1e12f),
                                  setting(0), false);
    // The rc already exists, so this fills the setting 1 slot of that sample instead of adding a
    // fourth one, and the wire class 99 is dropped.
    element.add_simple_delays(4, driver(2), 2e-12f, ZORD_DELAY(5e-12f, 6e-12f), 99, setting(1), false);

    auto const& curve = element.get_rc_to_delays_function(4, driver(2));
    ASSERT_EQ(curve.size(), 3u);
    // Exact comparison is meant: rc is a lookup key, so the curve must keep the caller's float
    // unchanged.
    EXPECT_EQ(curve[0].first, 1e-12f);
    EXPECT_EQ(curve[1].first, 2e-12f);
    EXPECT_EQ(curve[2].first, 3e-12f);
    EXPECT_EQ(curve[1].second.first, 2) << "the sample keeps the wire class of its first value";
    EXPECT_EQ(curve[1].second.second[1].rise_delay, 5e-12f);
    EXPECT_TRUE(element.is_length_used(4));
    EXPECT_TRUE(element.is_driver_used(driver(2)));
    EXPECT_TRUE(element.is_length_driver_pair_used_for_simple_delays(4, driver(2)));
    // Use is recorded for the pair, so length 4 being used does not make it used with driver 3.
    EXPECT_FALSE(element.is_length_driver_pair_used_for_simple_delays(4, driver(3)));

    // With true as the last argument, a store into a filled slot is ignored, so 20 ps stays and 7
    // ps is lost. With false the same call would be fatal.
    element.add_simple_delays(4, driver(2), 2e-12f, ZORD_DELAY(7e-12f, 7e-12f), 5, setting(0), true);
    EXPECT_EQ(curve[1].second.second[0].rise_delay, 20e-12f) << "a set slot keeps its value when asked to";
}

TEST(ZordFitterDelayElementRc, DelaysAreReadExactlyOrInterpolated) {
    ZORD_FITTER_DELAY_ELEMENT_RC element(type(40));
    // Rise goes from 10 to 30 ps while fall goes from 14 to 18, so the two edges need separate
    // slopes to give the values expected below.
    element.add_simple_delays(1, driver(0), 1e-12f, ZORD_DELAY(10e-12f, 14e-12f), 1, setting(0), false);
    element.add_simple_delays(1, driver(0), 3e-12f, ZORD_DELAY(30e-12f, 18e-12f), 1, setting(0), false);

    // An rc of 2 lies halfway between the samples: rise is 10 + 0.5 * 20 = 20 ps and fall is 14 +
    // 0.5 * 4 = 16 ps.
    ZORD_DELAY const middle = element.get_simple_delays(1, driver(0), 2e-12f, setting(0));
    EXPECT_FLOAT_EQ(middle.rise_delay, 20e-12f);
    EXPECT_FLOAT_EQ(middle.fall_delay, 16e-12f);
    EXPECT_EQ(element.get_simple_delays(1, driver(0), 1e-12f, setting(1)).rise_delay, 10e-12f);
    EXPECT_EQ(element.get_simple_delays(1, driver(0), 3e-12f, setting(0)).fall_delay, 18e-12f);
    // 2.5 is three quarters of the way from 1 to 3, so rise is 10 + 0.75 * 20 = 25 ps, taken from
    // setting 0 because setting 1 was never stored.
    EXPECT_FLOAT_EQ(element.get_simple_delays(1, driver(0), 2.5e-12f, setting(1)).rise_delay, 25e-12f);

    // Both ends of the curve belong to it and nothing is extrapolated: 0.5 and 4 are outside, 3 is
    // inside.
    EXPECT_FALSE(element.has_simple_delays(1, driver(0), 0.5e-12f));
    EXPECT_FALSE(element.has_simple_delays(1, driver(0), 4e-12f));
    EXPECT_TRUE(element.has_simple_delays(1, driver(0), 3e-12f));
    // An rc of 2 can be interpolated but is no stored sample, so only the exact check refuses it.
    EXPECT_FALSE(element.has_exact_simple_delays(1, driver(0), 2e-12f));
    EXPECT_TRUE(element.has_exact_simple_delays(1, driver(0), 3e-12f));
    EXPECT_FALSE(element.has_exact_simple_delays(1, driver(0), 4e-12f)) << "past the last sample";
    // A length and driver without a curve hold nothing.
    EXPECT_FALSE(element.has_simple_delays(2, driver(0), 1e-12f));
    EXPECT_FALSE(element.has_exact_simple_delays(1, driver(1), 1e-12f));

    // With one sample the first and last rc are the same, so the curve covers that single value
    // and 5.1e-13 is already outside.
    ZORD_FITTER_DELAY_ELEMENT_RC single(type(41));
    single.add_simple_delays(2, driver(1), 5e-13f, ZORD_DELAY(1e-12f, 1e-12f), 7, setting(0), false);
    EXPECT_TRUE(single.has_simple_delays(2, driver(1), 5e-13f));
    EXPECT_FALSE(single.has_simple_delays(2, driver(1), 5.1e-13f));
}

// The setting is chosen for a pair of neighbours, not for each sample alone. At 2 ps a mix would
// average 15 from setting 1 with 30 from setting 0 and give 22.5; the rule uses setting 0 on both
// sides and gives 20.
TEST(ZordFitterDelayElementRc, BetweenTwoSamplesASettingIsReadOnlyWhereBothHoldIt) {
    // Setting 0 everywhere; setting 1 at 1, 5 and 7 ps of rc but not at 3.
    ZORD_FITTER_DELAY_ELEMENT_RC element(type(40));
    struct SAMPLED {
        float rc;
        ZORD_DELAY zero;
        // Empty means that setting 1 is not stored at this rc.
        std::optional<ZORD_DELAY> one;
    };
    // Setting 1 lies 5 ps above setting 0 at two samples and 25 ps above at the last, so between 5
    // and 7 a mixed pair would give 72.5 or 62.5, never the expected 75 or 60.
    SAMPLED const samples[] = {
        {1e-12f, {10e-12f, 20e-12f}, ZORD_DELAY(15e-12f, 25e-12f)},
        {3e-12f, {30e-12f, 40e-12f}, std::nullopt},
        {5e-12f, {50e-12f, 60e-12f}, ZORD_DELAY(55e-12f, 65e-12f)},
        {7e-12f, {70e-12f, 80e-12f}, ZORD_DELAY(95e-12f, 105e-12f)},
    };
    for (SAMPLED const& each : samples) {
        element.add_simple_delays(1, driver(0), each.rc, each.zero, 1, setting(0), false);
        if (each.one)
            element.add_simple_delays(1, driver(0), each.rc, *each.one, 1, setting(1), false);
    }

    // Halfway between two samples, so each expected value is the mean of the two samples' delays.
    struct CASE {
        char const* what;
        float rc;
        int setting;
        ZORD_DELAY expected;
    };
    // At 4 ps the upper sample does hold 55 for setting 1, yet the result is (30 + 50) / 2 = 40.
    // At 6 ps both hold it, giving (55 + 95) / 2 = 75 for rise and (65 + 105) / 2 = 85 for fall.
    CASE const cases[] = {
        {"only the lower sample holds setting 1", 2e-12f, 1, {20e-12f, 30e-12f}},
        {"only the upper sample holds setting 1", 4e-12f, 1, {40e-12f, 50e-12f}},
        {"both samples hold setting 1", 6e-12f, 1, {75e-12f, 85e-12f}},
        {"setting 0 between the same two", 6e-12f, 0, {60e-12f, 70e-12f}},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.what);
        ZORD_DELAY const read = element.get_simple_delays(1, driver(0), c.rc, setting(c.setting));
        EXPECT_FLOAT_EQ(read.rise_delay, c.expected.rise_delay);
        EXPECT_FLOAT_EQ(read.fall_delay, c.expected.fall_delay);
    }
    // At a sample, its own setting 1 where it has one.
    EXPECT_TRUE(element.get_simple_delays(1, driver(0), 1e-12f, setting(1)) == *samples[0].one);
    // A hit on a sample falls back within that sample to 30 ps; it does not interpolate setting 1
    // between its neighbours at 1 and 5, which would give 35.
    EXPECT_TRUE(element.get_simple_delays(1, driver(0), 3e-12f, setting(1)) == samples[1].zero);
}

TEST(ZordFitterDelayElementRcDeathTest, ReadsOutsideACurveAndRepeatsAreFatal) {
    struct CASE {
        char const* message;
        std::function<void(ZORD_FITTER_DELAY_ELEMENT_RC&)> run;
    };
    CASE const cases[] = {
        {"first_pair.first <= rc && last_pair.first >= rc",
         [](auto& element) { element.get_simple_delays(1, driver(0), 4e-12f, setting(0)); }},
        {"hash_iter != m_hash_of_vec_of_simple_delays.end()",
         [](auto& element) { element.get_rc_to_delays_function(2, driver(0)); }},
        {"!multi_delay[pwr_setting].is_legal()",
         [](auto& element) {
             // This repeats an rc and setting that the loop below has already stored, and passing
             // false asks for the fatal check instead of keeping the old value.
             element.add_simple_delays(1, driver(0), 3e-12f, ZORD_DELAY(1e-12f, 1e-12f), 1, setting(0),
                                       false);
         }},
        {"delay_value.is_legal()",
         [](auto& element) {
             // A default-built delay counts as unset. No sample exists at 2 ps, so the refusal can
             // only come from the delay.
             element.add_simple_delays(1, driver(0), 2e-12f, ZORD_DELAY(), 1, setting(0), false);
         }},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.message);
        // Each row starts from a curve over 1 to 3 ps for length 1 and driver 0, which puts 4 ps
        // past its end and leaves length 2 without a curve.
        ZORD_FITTER_DELAY_ELEMENT_RC element(type(40));
        element.add_simple_delays(1, driver(0), 1e-12f, ZORD_DELAY(10e-12f, 10e-12f), 1, setting(0), false);
        element.add_simple_delays(1, driver(0), 3e-12f, ZORD_DELAY(30e-12f, 30e-12f), 1, setting(0), false);
        EXPECT_FATAL(c.run(element), c.message);
    }
}

} // namespace
