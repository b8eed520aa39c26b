/*
 * Checks the SWITCH_DELAYS section of the delay text, which holds a sampling type for pairs of
 * element types, switch delays by element type, routing element and wire class, and a lookup from
 * delay id to delay. Bodies are written to a file and read into fresh ones, or short texts are
 * parsed directly to pin down the rules for ids and the fatal cases. Switch properties hold ids
 * and not delays, so the lookup is what gives them a meaning.
 */
#include "tests/ddb/zord/ascii/delay_file_sections.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

TEST(DelayFileSwitches, EverySwitchTableComesBackThroughTheText) {
    TEMPORARY_FOLDER const folder;
    BOUND_BODY written;
    std::vector<unsigned> const nodes = first_routing_elements(written, 3);
    ZORD_FITTER_DELAY_INFO_BODY& body = written.body;
    ZORD_FITTER_DELAY_INFO_BODY::ELEM_PAIR_SWITCH_TYPE_MAP types;
    // The pair is ordered: 30 to 12 and 12 to 30 get different sampling types, so a swap of FROM
    // and TO would be seen.
    types[ZORD_ELEM_PAIR(type(30), type(12))] = ZORD_SWITCH_SAMPLING_TYPE_RC;
    types[ZORD_ELEM_PAIR(type(12), type(30))] = ZORD_SWITCH_SAMPLING_TYPE_GID;
    body.set_elem_pair_switch_type_map(types);
    ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY lumped;
    // The first two numbers are the pair for setting 0 and the last two the pair for setting 1.
    // The ids used in this test lie between 0 and 2, matching the three delays of the lookup.
    lumped.delay_id = id_pair(0, 1, 2, 2);
    lumped.is_front_delay_lumped = true;
    body.add_switch_property(type(30), type(12), lumped);
    // A property without legal ids is added too; it must come back just as empty.
    body.add_switch_property(type(12), type(12), ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY());
    body.add_gid_based_switch_property(nodes[2], nodes[0], id_pair(1, 1));
    body.add_gid_based_switch_property(nodes[0], nodes[1], id_pair(2, 0, 1, 1));
    // Wire classes may be negative, so the sign of -4 has to survive as part of the key.
    body.add_rc_based_switch_property(-4, 7, id_pair(0, 2));
    body.set_switch_delay_lookup({35, 48, 52});
    body.set_switch_delay_resolution(2);

    // A parser made from a root node needs no file: build_syntax_tree hands back that same node,
    // to be filled and then dumped.
    ZORD_SYNTAX_PARSER owner(new ZORD_SYNTAX_NODE(ZORD_SYNTAX_PARSER::get_root_string()));
    ZORD_FITTER_DELAY_INFO_PARSER(&body).add_switch_delay_info_to_syntax_tree(owner.build_syntax_tree());
    ZORD_SYNTAX_PARSER::dump_syntax_tree("switches.fdi", owner.build_syntax_tree());
    ZORD_SYNTAX_PARSER reader({"switches.fdi"}, "-+.:", false);
    BOUND_BODY read;
    ZORD_FITTER_DELAY_INFO_PARSER(&read.body)
        .parse_switch_delays(reader.build_syntax_tree()->get_child_node(0));

    EXPECT_EQ(read.body.get_elem_pair_switch_type_list(), body.get_elem_pair_switch_type_list());
    ZORD_ELEM_PAIR pair(type(30), type(12));
    EXPECT_EQ(read.body.get_elem_pair_switch_type(pair), ZORD_SWITCH_SAMPLING_TYPE_RC);
    // The lists are compared whole to find lost or surplus entries; the single lookups after them
    // check that the keys still lead to the right values.
    EXPECT_EQ(read.body.get_switch_delay_list(), body.get_switch_delay_list());
    EXPECT_TRUE(read.body.get_switch_property(type(30), type(12)).is_front_delay_lumped);
    EXPECT_TRUE(read.body.get_switch_property(type(30), type(12)).delay_id == lumped.delay_id);
    EXPECT_FALSE(read.body.get_switch_property(type(12), type(12)).delay_id[0].is_legal());
    EXPECT_EQ(read.body.get_gid_based_switch_delay_list(), body.get_gid_based_switch_delay_list());
    EXPECT_TRUE(read.body.get_gid_based_switch_property(nodes[0], nodes[1]) == id_pair(2, 0, 1, 1));
    EXPECT_TRUE(read.body.get_rc_based_switch_property(-4, 7) == id_pair(0, 2));
    EXPECT_EQ(read.body.get_switch_delay_lookup(), (MEM_VECTOR<int>{35, 48, 52}));
    EXPECT_EQ(read.body.get_switch_delay_resolution(), 0) << "the resolution is written, not read";
}

// The body takes the generic element type as one of its own, so a file names it like any other: as an
// element, as a fanout target and in a switch's type pair, beside the last named type.
TEST(DelayFileSwitches, TheGenericTypeComesBackThroughTheText) {
    // Both types go through every place where a type name can stand: first the elements with their
    // fanout targets, then, on the same two bodies, the switch section.
    TEMPORARY_FOLDER const folder;
    BOUND_BODY written;
    DEV_ELEMENT_ENUM const types[] = {type(1800), DEV_ELEMENT_GENERIC};
    // Delays are worked out from the type's number, so the two elements cannot be mistaken for
    // each other: type 1800 gets a rise of about 1.8e-11 here and a fanout effect of about 1.8e-12
    // below.
    auto const average = [](DEV_ELEMENT_ENUM each) {
        return ZORD_DELAY(static_cast<float>(each) * 1e-14f, 1e-12f);
    };
    auto const fanout = [](DEV_ELEMENT_ENUM each) {
        return ZORD_DELAY(static_cast<float>(each) * 1e-15f, 0);
    };
    // Each type has the other as its target, which puts the generic type's name both at the head
    // of a record and inside one.
    auto const target = [&](DEV_ELEMENT_ENUM each) {
        return each == DEV_ELEMENT_GENERIC ? types[0] : DEV_ELEMENT_GENERIC;
    };
    for (DEV_ELEMENT_ENUM const each : types) {
        auto constant = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_CONSTANT>(each);
        ZORD_DELAY delay = average(each), effect = fanout(each);
        constant->set_average_linear_delays(delay, setting(0));
        constant->add_fanout_effect_delay(target(each), effect);
        written.body.add_fitter_delay_element(constant.release());
    }
    BOUND_BODY read;
    pass_elements(written, read);
    // The loop below uses the elements it looks up without a further check, so the test must stop
    // here if one is absent.
    ASSERT_EQ(read.body.get_vector_of_contained_elements(), written.body.get_vector_of_contained_elements());
    for (DEV_ELEMENT_ENUM const each : types) {
        SCOPED_TRACE(each);
        ZORD_FITTER_DELAY_ELEMENT const* const element = read.body.get_fitter_delay_element(each);
        EXPECT_TRUE(element->get_average_linear_delays(setting(0)) == average(each));
        EXPECT_TRUE(element->get_fanout_effect_delay_of_element(target(each)) == fanout(each));
    }

    ZORD_ELEM_PAIR pair(DEV_ELEMENT_GENERIC, types[0]);
    ZORD_FITTER_DELAY_INFO_BODY::ELEM_PAIR_SWITCH_TYPE_MAP pairs;
    pairs[pair] = ZORD_SWITCH_SAMPLING_TYPE_RC;
    written.body.set_elem_pair_switch_type_map(pairs);
    ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY property;
    property.delay_id = id_pair(1, 0);
    written.body.add_switch_property(DEV_ELEMENT_GENERIC, types[0], property);
    // Two delays are enough for the ids 1 and 0 used by the property.
    written.body.set_switch_delay_lookup({30, 40});
    ZORD_SYNTAX_PARSER owner(new ZORD_SYNTAX_NODE(ZORD_SYNTAX_PARSER::get_root_string()));
    ZORD_FITTER_DELAY_INFO_PARSER(&written.body)
        .add_switch_delay_info_to_syntax_tree(owner.build_syntax_tree());
    ZORD_SYNTAX_PARSER::dump_syntax_tree("switches.fdi", owner.build_syntax_tree());
    ZORD_SYNTAX_PARSER reader({"switches.fdi"}, "-+.:", false);
    // The elements were read earlier by pass_elements; this adds only the switch section to the
    // same body.
    ZORD_FITTER_DELAY_INFO_PARSER(&read.body)
        .parse_switch_delays(reader.build_syntax_tree()->get_child_node(0));
    EXPECT_EQ(read.body.get_elem_pair_switch_type(pair), ZORD_SWITCH_SAMPLING_TYPE_RC);
    EXPECT_TRUE(read.body.get_switch_property(DEV_ELEMENT_GENERIC, types[0]).delay_id == property.delay_id);
}

TEST(DelayFileSwitches, TheLookupTakesItsSizeFromTheRecordsAndLaterIdsWin) {
    TEMPORARY_FOLDER const folder;
    std::unique_ptr<ZORD_SYNTAX_PARSER> reader;
    // The fields of a record may come in either order, as the record for id 0 shows, and the
    // resolution is accepted but not needed.
    ZORD_SYNTAX_NODE const* const section = read_section(
        reader, "SWITCH_DELAYS ({ DELAY_RESOLUTION (9) SWITCH_DELAY_IDS ({{ ID (2) DELAY (20) }\n"
                "{ DELAY (5) ID (0) }\n{ ID (2) DELAY (22) }}) })");
    ZORD_FITTER_DELAY_INFO_BODY body;
    ZORD_FITTER_DELAY_INFO_PARSER(&body).parse_switch_delays(section);
    // Three records give three slots. Id 0 gets 5, id 1 has no record and stays 0, and id 2 is
    // first 20 and then 22, the last record winning.
    EXPECT_EQ(body.get_switch_delay_lookup(), (MEM_VECTOR<int>{5, 0, 22}));

    std::unique_ptr<ZORD_SYNTAX_PARSER> empty_reader;
    ZORD_FITTER_DELAY_INFO_BODY empty;
    // A section with nothing in it is legal and leaves the lookup empty.
    ZORD_FITTER_DELAY_INFO_PARSER(&empty).parse_switch_delays(read_section(empty_reader, "SWITCH_DELAYS"));
    EXPECT_TRUE(empty.get_switch_delay_lookup().empty());
}

TEST(DelayFileSwitchesDeathTest, BadSwitchRecordsAreFatal) {
    struct CASE {
        char const* text;
        char const* message;
    };
    // Three records allow the ids 0 to 2, so id 3 is out of range in the first case. The FROM and
    // TO fields are read according to the table they stand in: numbers for RC, element type names
    // for RE and for the sampling methods, routing element names for GID. An RC record with a bare
    // DELAY_ID fails too, because setting 0 must have a legal pair.
    CASE const cases[] = {
        {"SWITCH_DELAYS (SWITCH_DELAY_IDS ({{ ID (3) DELAY (1) } { ID (0) DELAY (1) } { ID (1) DELAY (1) "
         "}}))",
         "delay_id >= 0 && delay_id < num_ids"},
        {"SWITCH_DELAYS (SWITCH_DELAY_IDS ({{ ID (0) }}))", "found_id && found_delay"},
        {"SWITCH_DELAYS (SWITCH_SAMPLING_TYPE (SWITCH_SAMPLING_TYPE_RC))", "FDI parsing error."},
        {"SWITCH_DELAYS (SWITCH_SAMPLING_TYPE_RC ({{ FROM (1) TO (2)\n FROM (3) TO (4) DELAY_ID }}))",
         "!found_from"},
        {"SWITCH_DELAYS (SWITCH_SAMPLING_TYPE_RC ({{ FROM (1) TO (2) DELAY_ID }}))",
         "switch_prop[CDB_PWR_TILE_SETTING_MAX_SETTING].is_legal()"},
        {"SWITCH_DELAYS (SWITCH_SAMPLING_METHODS ({{ FROM (X) TO (X) SWITCH_SAMPLING_TYPE "
         "(SWITCH_SAMPLING_TYPE_RE) }}))",
         "dstr_exists_dev_element_enum_by_string(from_string.c_str())"},
        {"SWITCH_DELAYS (SWITCH_SAMPLING_TYPE_RE ({{ FROM (X) }}))",
         "dstr_exists_dev_element_enum_by_string(from_string.c_str())"},
        {"SWITCH_DELAYS (SWITCH_SAMPLING_TYPE_GID ({{ FROM (NOWHERE:1) TO (NOWHERE:2) DELAY_ID ({{ "
         "POWER_SETTING "
         "(MAX_SETTING) RISE (0) FALL (0) }}) }}))",
         "FDI parse error -- matching string to routing element."},
    };
    TEMPORARY_FOLDER const folder;
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.text);
        // The body is bound to a device here, unlike in the lookup test, since some of the cases
        // look up routing elements.
        EXPECT_FATAL(
            {
                BOUND_BODY bound;
                std::unique_ptr<ZORD_SYNTAX_PARSER> reader;
                ZORD_FITTER_DELAY_INFO_PARSER(&bound.body).parse_switch_delays(read_section(reader, c.text));
            },
            c.message);
    }
}

} // namespace
