/*
 * Checks that the delay records of single elements survive being written as text and read again,
 * and that broken records stop the program. The round-trip tests fill one BOUND_BODY, pass it with
 * a fresh one to pass_elements and compare the two. Two other tests skip the writer and give
 * hand-made text to parse_element_delay, which takes one child of the syntax tree's root at a
 * time. Routing elements and wire classes depend on the die a body is bound to, so they are taken
 * from the body and not written as constants.
 */
#include "host/core/cfg_settings.h"
#include "tests/ddb/zord/ascii/delay_file_sections.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// One element of each timing pattern goes through together, so a record that upsets its neighbour
// is noticed as well as one that is wrong by itself.
TEST(DelayFileElements, EveryPatternComesBackThroughTheText) {
    TEMPORARY_FOLDER const folder;
    BOUND_BODY written;
    std::vector<unsigned> const nodes = first_routing_elements(written, 4);

    // Each element stays in a unique_ptr while it is filled; release() then gives it up to the
    // body, so it must not be touched through this pointer afterwards.
    auto constant = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_CONSTANT>(type(12));
    ZORD_DELAY average(40e-12f, 41e-12f);
    // Only setting 0 gets an average. The check below asks for setting 1 and expects the same
    // delay, since the getter falls back to setting 0.
    constant->set_average_linear_delays(average, setting(0));
    constant->set_minimum_length(0);
    constant->set_maximum_length(2);
    constant->set_representative_full_length(2);
    // Position 1 alone gets a delay, which leaves a gap at position 0 that the text must not fill.
    constant->add_wire_position_delay(1, ZORD_DELAY(2e-12f, 3e-12f));
    ZORD_DELAY fanout(1e-12f, 0.5e-12f), other(0, 0);
    // The fanout targets are added with the higher type first, and the second effect is zero; both
    // have to be found again under their own types.
    constant->add_fanout_effect_delay(type(30), fanout);
    constant->add_fanout_effect_delay(type(7), other);
    written.body.add_fitter_delay_element(constant.release());

    auto id = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_ID>(type(30));
    ZORD_DELAY g0(70e-12f, 75e-12f), g0_low(80e-12f, 85e-12f), g1(60e-12f, 61e-12f);
    // The two calls create groups 0 and 1, which the delays and routing elements below refer to by
    // number.
    id->add_new_group_id();
    id->add_new_group_id();
    id->add_simple_delays(0, g0, setting(0));
    id->add_simple_delays(0, g0_low, setting(1));
    id->add_simple_delays(1, g1, setting(0));
    // The higher routing element goes in first on purpose: the order within a group is compared at
    // the end, so a writer or reader that sorted the elements would fail.
    for (unsigned gid : {nodes[2], nodes[0]})
        id->add_gid_to_group_id(gid, 0);
    id->add_gid_to_group_id(nodes[3], 1);
    written.body.add_fitter_delay_element(id.release());

    auto rc = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_RC>(type(s_lab_line));
    // The point with the larger RC is added first, and the smaller one arrives in two calls, one
    // for each setting. The curve for length 4 and driver 2 must therefore end up with two points,
    // not three, and in rising RC order.
    rc->add_simple_delays(4, driver(2), 2e-12f, ZORD_DELAY(20e-12f, 21e-12f), 6, setting(0), false);
    rc->add_simple_delays(4, driver(2), 1e-12f, ZORD_DELAY(10e-12f, 11e-12f), 5, setting(0), false);
    rc->add_simple_delays(4, driver(2), 1e-12f, ZORD_DELAY(12e-12f, 13e-12f), 5, setting(1), false);
    // The wire class is negative here, to prove that the sign gets through the text.
    rc->add_simple_delays(1, driver(0), 3e-12f, ZORD_DELAY(30e-12f, 31e-12f), -2, setting(0), false);
    // The parser demands exactly one class for each such line of the die, as the fatal cases below
    // show, so the helper takes the body to size the vector and not just the four values given.
    rc->m_vec_of_wire_class_id = lab_line_classes(written, {5, -2, 6, 5});
    written.body.add_fitter_delay_element(rc.release());

    BOUND_BODY read;
    pass_elements(written, read);

    // Comparing the whole list catches an element that was lost as well as one that was added on
    // the way.
    EXPECT_EQ(read.body.get_vector_of_contained_elements(), written.body.get_vector_of_contained_elements());
    auto const* const c = read.body.get_fitter_delay_element(type(12))->cast_to_constant_pattern();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->get_average_linear_delays(setting(1)) == average);
    EXPECT_EQ(c->get_minimum_length(), 0);
    EXPECT_EQ(c->get_maximum_length(), 2);
    EXPECT_EQ(c->get_representative_full_length(), 2);
    // Three slots cover positions 0 to 2, up to the maximum length set above, though only position
    // 1 holds a delay.
    EXPECT_EQ(c->get_wire_position_delays().size(), 3u);
    EXPECT_TRUE(c->get_wire_position_delay(1) == ZORD_DELAY(2e-12f, 3e-12f));
    EXPECT_FALSE(c->has_wire_position_delay_at_pos(0));
    EXPECT_TRUE(c->get_fanout_effect_delay_of_element(type(30)) == fanout);
    EXPECT_TRUE(c->get_fanout_effect_delay_of_element(type(7)) == other);

    auto const* const i = read.body.get_fitter_delay_element(type(30))->cast_to_id_pattern();
    ASSERT_NE(i, nullptr);
    ASSERT_EQ(i->get_num_group_ids(), 2u);
    // The element is looked up by its routing node: nodes[0] belongs to group 0, whose setting 1
    // has a delay of its own.
    EXPECT_TRUE(i->get_simple_delays(nodes[0], setting(1)) == g0_low);
    // Group 1 has no delay for setting 1, so this lookup answers with the one for setting 0.
    EXPECT_TRUE(i->get_simple_delays(nodes[3], setting(1)) == g1);
    // The bare table, indexed by group and then by setting, still has no delay there. The fallback
    // is thus made by the lookup, and the file did not gain a record for it.
    EXPECT_FALSE(i->get_simple_delays()[1][1].is_legal());
    std::vector<unsigned> group_zero;
    // A multimap keeps equal keys in the order they were inserted, so this walk shows the order in
    // which the reader added the elements.
    for (auto [first, last] = i->get_group_id_to_gid_mmap().equal_range(0); first != last; ++first)
        group_zero.push_back(first->second);
    EXPECT_EQ(group_zero, (std::vector<unsigned>{nodes[2], nodes[0]}));

    auto const* const r = read.body.get_fitter_delay_element(type(s_lab_line))->cast_to_rc_pattern();
    ASSERT_NE(r, nullptr);
    auto const& curve = r->get_rc_to_delays_function(4, driver(2));
    ASSERT_EQ(curve.size(), 2u);
    // A point of the curve is its RC, then a pair of wire class and delays by setting. The first
    // point is the 1e-12 one, although it was added after the 2e-12 one.
    EXPECT_EQ(curve[0].first, 1e-12f);
    EXPECT_EQ(curve[0].second.first, 5);
    EXPECT_TRUE(curve[0].second.second[1] == ZORD_DELAY(12e-12f, 13e-12f));
    EXPECT_EQ(curve[1].second.first, 6);
    EXPECT_EQ(r->get_rc_to_delays_function(1, driver(0))[0].second.first, -2);
    // Length 1 and driver 2 are both in use, but never with each other, so the pair must be
    // unknown.
    EXPECT_FALSE(r->is_length_driver_pair_used_for_simple_delays(1, driver(2)));
    // The expected vector is built from the body that was read, so its size follows that body's
    // own die.
    EXPECT_EQ(r->m_vec_of_wire_class_id, lab_line_classes(read, {5, -2, 6, 5}));
}

/// Asked for, each rc entry carries the body's position delays of its wire class, from the wire's start to
/// its length; otherwise the entries carry none.
TEST(DelayFileElements, PerClassPositionDelaysTravelInTheirRcEntriesWhenAskedFor) {
    TEMPORARY_FOLDER const folder;
    using KEY = std::pair<short, short>;
    using DELAYS = std::map<KEY, std::pair<float, float>>;
    // The expected map goes from wire class and position to rise and fall delay.
    struct CASE {
        char const* setting;
        DELAYS expected;
    };
    CASE const cases[] = {
        {"off", {}},
        {"on", {{{5, 0}, {1e-12f, 2e-12f}}, {{5, 3}, {3e-12f, 4e-12f}}, {{6, 1}, {5e-12f, 6e-12f}}}},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.setting);
        BOUND_BODY written;
        auto rc = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_RC>(type(s_lab_line));
        // Each entry ties a wire class to a length, here class 5 to length 4 and class 6 to length
        // 1 below; that length decides which positions are written.
        rc->add_simple_delays(4, driver(2), 1e-12f, ZORD_DELAY(10e-12f, 11e-12f), 5, setting(0), false);
        rc->add_simple_delays(1, driver(0), 3e-12f, ZORD_DELAY(30e-12f, 31e-12f), 6, setting(0), false);
        written.body.add_fitter_delay_element(rc.release());
        // Class 5 is an entry of length 4 and class 6 one of length 1; position 5 of class 5 and position 2
        // of class 6 lie past their wires, and class 7 has no entry.
        written.body.add_entry_to_wire_pos_delay_map(5, 0, ZORD_DELAY(1e-12f, 2e-12f));
        written.body.add_entry_to_wire_pos_delay_map(5, 3, ZORD_DELAY(3e-12f, 4e-12f));
        written.body.add_entry_to_wire_pos_delay_map(5, 5, ZORD_DELAY(7e-12f, 8e-12f));
        written.body.add_entry_to_wire_pos_delay_map(6, 1, ZORD_DELAY(5e-12f, 6e-12f));
        written.body.add_entry_to_wire_pos_delay_map(6, 2, ZORD_DELAY(9e-12f, 9e-12f));
        written.body.add_entry_to_wire_pos_delay_map(7, 0, ZORD_DELAY(9e-12f, 9e-12f));
        // The setting must be in force before pass_elements runs, as both the writing and the
        // reading happen in there.
        cfg_set_value("fdi_enable_per_wc_fragging", c.setting);
        BOUND_BODY read;
        pass_elements(written, read);
        // Set again before any check, because a failing ASSERT_NE below leaves the test at once
        // and the case's value would stay behind for later tests.
        cfg_set_value("fdi_enable_per_wc_fragging", "");
        DELAYS got;
        // Copying into a plain map lets one comparison find missing, surplus and altered entries
        // alike.
        for (auto const& [key, delay] : read.body.get_wire_pos_delay_map())
            got[KEY(key.first, key.second)] = {delay.rise_delay, delay.fall_delay};
        EXPECT_EQ(got, c.expected);
        // The entries themselves come back either way.
        auto const* const r = read.body.get_fitter_delay_element(type(s_lab_line))->cast_to_rc_pattern();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->get_rc_to_delays_function(4, driver(2)).size(), 1u);
        EXPECT_EQ(r->get_rc_to_delays_function(1, driver(0)).size(), 1u);
    }
}

/// A group or an entry that names setting 0 alone holds nothing for setting 1, whatever the record before it
/// held.
TEST(DelayFileElements, ASettingThatARecordOmitsIsNotTakenFromTheRecordBefore) {
    TEMPORARY_FOLDER const folder;
    BOUND_BODY bound;
    std::vector<unsigned> const nodes = first_routing_elements(bound, 2);
    ZORD_ROUTE_INFO_BODY const* const routes = bound.body.get_die_info()->get_route_info()->get_body();
    // MAX_SETTING fills index 0 of a delay and LOW_POWER index 1, so the second text leaves index
    // 1 without a value.
    std::string const both = "DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (1e-12) FALL (1e-12) }\n"
                             "{ POWER_SETTING (LOW_POWER) RISE (2e-12) FALL (2e-12) }})";
    std::string const only_zero = "DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (3e-12) FALL (3e-12) }})";
    // In both elements the record with two settings comes first and the one with a single setting
    // second. Only in that order could a value left from the earlier record show up in the later
    // one.
    write_file("records.fdi", "LAB_LINE_30 (TIMING_PATTERN (ID) " + only_zero + " ID_PATTERN_DATA (\n" +
                                  "{{ ROUTING_ELEMENTS (" + routes->get_string_representation(nodes[0]) +
                                  ") " + both + " }\n" + "{ ROUTING_ELEMENTS (" +
                                  routes->get_string_representation(nodes[1]) + ") " + only_zero + " }}))\n" +
                                  "RC_ELEMENT (TIMING_PATTERN (RC) " + only_zero + " RC_PATTERN_DATA (\n" +
                                  "{{ LENGTH (2) DRIVER (" + dstr_get_debug_string(driver(1)) +
                                  ") DELAY_DATA (\n" + "{{ WIRE_CLASS_ID (4) RC (1e-12) " + both + " }\n" +
                                  "{ WIRE_CLASS_ID (5) RC (2e-12) " + only_zero + " }}) }}))\n");
    std::string text = read_file("records.fdi");
    std::string const id_type = dstr_get_debug_string(type(30));
    std::string const rc_type = dstr_get_debug_string(type(31));
    // The counts 11 and 10 are the lengths of the two names being replaced and must change with
    // them.
    text.replace(text.find("LAB_LINE_30"), 11, id_type);
    text.replace(text.find("RC_ELEMENT"), 10, rc_type);
    write_file("records.fdi", text);

    ZORD_SYNTAX_PARSER reader({"records.fdi"}, "-+.:", false);
    ZORD_SYNTAX_NODE const* const root = reader.build_syntax_tree();
    ZORD_FITTER_DELAY_INFO_PARSER const parser(&bound.body);
    // The children follow the order of the text: the ID element of type 30 first, then the RC
    // element of type 31.
    parser.parse_element_delay(root->get_child_node(0));
    parser.parse_element_delay(root->get_child_node(1));

    auto const* const id = bound.body.get_fitter_delay_element(type(30))->cast_to_id_pattern();
    EXPECT_EQ(id->get_simple_delays()[0][1].rise_delay, 2e-12f);
    // The bare table is read because the lookup by routing element would answer with setting 0 and
    // hide the difference.
    EXPECT_FALSE(id->get_simple_delays()[1][1].is_legal());
    auto const& curve =
        bound.body.get_fitter_delay_element(type(31))->cast_to_rc_pattern()->get_rc_to_delays_function(
            2, driver(1));
    ASSERT_EQ(curve.size(), 2u);
    EXPECT_EQ(curve[0].second.second[1].rise_delay, 2e-12f);
    EXPECT_FALSE(curve[1].second.second[1].is_legal());
}

// Each text breaks one rule, and the message shows which check caught it. GoogleTest runs suites
// whose names end in DeathTest ahead of the others.
TEST(DelayFileElementsDeathTest, BadElementNodesAreFatal) {
    struct CASE {
        char const* text;
        char const* message;
    };
    // A bare DELAY satisfies the demand for a delay, which lets the later cases get as far as the
    // check they are meant for.
    CASE const cases[] = {
        {"NO_SUCH_ELEMENT (TIMING_PATTERN (CONSTANT))",
         "FDI parse error -- matching string to element enum."},
        {"@ (DELAY)",
         "pattern_type > ZORD_TIMING_PATTERN_INVALID && pattern_type < NUM_ZORD_TIMING_PATTERNS"},
        {"@ (TIMING_PATTERN (CONSTANT))", "found_delay"},
        {"@ (TIMING_PATTERN (ID) DELAY)", "FDI parsing -- require a *_PATTERN_DATA field for this element."},
        {"@ (TIMING_PATTERN (CONSTANT) DELAY LENGTH (2))", "FDI parsing error, unexpected keyword."},
        {"@ (TIMING_PATTERN (CONSTANT) DELAY RC_PATTERN_DATA)", "pattern_type == ZORD_TIMING_PATTERN_RC"},
        {"@ (TIMING_PATTERN (CONSTANT) DELAY MAXIMUM_LENGTH (2) MAXIMUM_LENGTH (3))",
         "!found_max_length && keyword_node->get_num_children() == 1"},
        {"@ (TIMING_PATTERN (CONSTANT) DELAY WIRE_POSITION_DELAYS ({{ WIRE_POSITION (1) RISE (0) FALL (0) }\n"
         "{ WIRE_POSITION (1) RISE (0) FALL (0) }}))",
         "!delay_element->has_wire_position_delay_at_pos (wire_pos)"},
        {"@ (TIMING_PATTERN (CONSTANT) DELAY FANOUT_EFFECT_DELAYS ({{ RISE (0) FALL (0) }}))",
         "found_fanout_element && found_rise && found_fall"},
        {"@ (TIMING_PATTERN (RC) DELAY RC_PATTERN_DATA ({{ LENGTH (1) DELAY_DATA }}))",
         "found_length && found_driver"},
        {"@ (TIMING_PATTERN (RC) DELAY RC_PATTERN_DATA ({{ LENGTH (1) DRIVER (X) DELAY_DATA }}))",
         "dstr_exists_dev_routing_switch_enum_by_string"},
        {"@ (TIMING_PATTERN (ID) DELAY ID_PATTERN_DATA ({{ ROUTING_ELEMENTS (NOWHERE:1) DELAY }}))",
         "FDI parse error -- matching string to routing element."},
        // "%" stands for one wire class more, and one fewer, than the die has logic-block lines.
        {"^ (TIMING_PATTERN (RC) DELAY RC_PATTERN_DATA WIRE_CLASS_ID_VECTOR (% 5 5))",
         "num_children == route_info->get_num_element(delay_element->get_element_enum())"},
        {"^ (TIMING_PATTERN (RC) DELAY RC_PATTERN_DATA WIRE_CLASS_ID_VECTOR (%))",
         "num_children == route_info->get_num_element(delay_element->get_element_enum())"},
    };
    // A leading "@" becomes this type's name and a leading "^" that of the logic-block line type,
    // as names come from the device tables.
    std::string const element = dstr_get_debug_string(type(30));
    TEMPORARY_FOLDER const folder;
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        if (text[0] == '@')
            text.replace(0, 1, element);
        if (text[0] == '^') {
            BOUND_BODY const sample;
            // The helper's vector has one class per line, so dropping one makes it too short. With
            // 100 lines it holds 99 classes; "%" alone gives 99, and "% 5 5" gives 101.
            MEM_VECTOR<short> fewer = lab_line_classes(sample, {});
            fewer.pop_back();
            text.replace(0, 1, dstr_get_debug_string(type(s_lab_line)));
            text.replace(text.find('%'), 1, as_text(fewer));
        }
        write_file("bad.fdi", text);
        EXPECT_FATAL(
            {
                BOUND_BODY bound;
                ZORD_SYNTAX_PARSER reader({"bad.fdi"}, "-+.:", false);
                ZORD_FITTER_DELAY_INFO_PARSER(&bound.body)
                    .parse_element_delay(reader.build_syntax_tree()->get_child_node(0));
            },
            c.message);
    }
}

} // namespace
