/*
 * Checks the parts of the delay text parser that its sections share: single keyword and value
 * pairs, device and speed grade headings, and delays or delay ids by power setting. Values are
 * added to a syntax tree, dumped to a file and read back, with the exact text compared where its
 * form matters. The fatal tests cover records that are not whole, headings that do not match the
 * bound device, misplaced keywords and bad arguments to the node builders. Some of them also check
 * the message logged before the program stops.
 */
#include "tests/ddb/zord/ascii/delay_file_sections.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The text is checked first and the values read from it second, so a change of format is told
// apart from a loss of precision.
TEST(DelayFileParser, ValuesAreWrittenInTheirFixedFormsAndReadBackExactly) {
    ZORD_FITTER_DELAY_INFO_BODY body;
    ZORD_FITTER_DELAY_INFO_PARSER const parser(&body);
    ZORD_SYNTAX_PARSER tree(new ZORD_SYNTAX_NODE(ZORD_SYNTAX_PARSER::get_root_string()));
    ZORD_SYNTAX_NODE* const root = tree.build_syntax_tree();
    parser.add_keyword_int_pair_to_node(root, ZORD_KEYWORD_WIRE_CLASS_ID, -3);
    parser.add_keyword_float_pair_to_node(root, ZORD_KEYWORD_RISE, 1e-10f);
    // The illegal delay is no special word in the text: it is written as the number 1e30 and read
    // back as such.
    parser.add_keyword_float_pair_to_node(root, ZORD_KEYWORD_FALL, ZORD_DELAY::ILLEGAL_DELAY);
    parser.add_keyword_float_range_pair_to_node(root, ZORD_KEYWORD_NORMAL_CORNER, {0.9f, 1.1f});
    parser.add_keyword_bool_pair_to_node(root, ZORD_KEYWORD_FRONT_DELAY_LUMPED, true);
    parser.add_keyword_string_pair_to_node(root, ZORD_KEYWORD_DEVICE, "KB120");

    struct CASE {
        char const* keyword;
        char const* value;
    };
    // Single floats are printed in scientific form and ranges in plain decimals joined by a dash,
    // both with ten digits after the point.
    CASE const written[] = {{"WIRE_CLASS_ID", "-3"},        {"RISE", "1.0000000134e-10"},
                            {"FALL", "1.0000000150e+30"},   {"NORMAL_CORNER", "0.8999999762-1.1000000238"},
                            {"FRONT_DELAY_LUMPED", "TRUE"}, {"DEVICE", "KB120"}};
    // The loop indexes the children by position, so a wrong count must end the test first.
    ASSERT_EQ(root->get_num_children(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(written[i].keyword);
        EXPECT_EQ(root->get_child_node(i)->get_string(), written[i].keyword);
        EXPECT_EQ(value_of(*root, i), written[i].value);
    }

    TEMPORARY_FOLDER const folder;
    ZORD_SYNTAX_PARSER::dump_syntax_tree("values.fdi", root);
    ZORD_SYNTAX_PARSER reader({"values.fdi"}, "-+.:", false);
    ZORD_SYNTAX_NODE const* const read = reader.build_syntax_tree();
    EXPECT_EQ(ZORD_SEMANTIC_PARSER::get_integer_data_from_node(read->get_child_node(0)), -3);
    // Ten digits after the point in scientific form are eleven significant ones. A float needs
    // nine to come back unchanged, so exact equality is right here.
    EXPECT_EQ(ZORD_SEMANTIC_PARSER::get_float_data_from_node(read->get_child_node(1)), 1e-10f);
    EXPECT_EQ(ZORD_SEMANTIC_PARSER::get_float_data_from_node(read->get_child_node(2)), 1e30f);
    // The dash between the two ends of the range must not be taken for the sign of the second one.
    EXPECT_EQ(ZORD_SEMANTIC_PARSER::get_float_range_from_node(read->get_child_node(3)),
              std::pair(0.9f, 1.1f));
    EXPECT_TRUE(ZORD_SEMANTIC_PARSER::get_bool_data_from_node(read->get_child_node(4)));
}

// Keywords outside these two groups are fatal, which is checked further down.
TEST(DelayFileParser, KeywordsNameTheirPatternsAndSamplingTypes) {
    ZORD_FITTER_DELAY_INFO_BODY body;
    ZORD_FITTER_DELAY_INFO_PARSER const parser(&body);
    EXPECT_EQ(parser.get_pattern_type_from_keyword(ZORD_KEYWORD_CONSTANT), ZORD_TIMING_PATTERN_CONSTANT);
    EXPECT_EQ(parser.get_pattern_type_from_keyword(ZORD_KEYWORD_ID), ZORD_TIMING_PATTERN_ID);
    EXPECT_EQ(parser.get_pattern_type_from_keyword(ZORD_KEYWORD_RC), ZORD_TIMING_PATTERN_RC);
    EXPECT_EQ(parser.get_switch_sampling_type_from_keyword(ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_GID),
              ZORD_SWITCH_SAMPLING_TYPE_GID);
    EXPECT_EQ(parser.get_switch_sampling_type_from_keyword(ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_RE),
              ZORD_SWITCH_SAMPLING_TYPE_RE);
    EXPECT_EQ(parser.get_switch_sampling_type_from_keyword(ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_RC),
              ZORD_SWITCH_SAMPLING_TYPE_RC);
}

TEST(DelayFileParser, TheDeviceSectionsNameTheBoundDevice) {
    BOUND_BODY bound;
    ZORD_FITTER_DELAY_INFO_PARSER const parser(&bound.body);
    ZORD_SYNTAX_NODE root(ZORD_SYNTAX_PARSER::get_root_string());
    parser.add_device_info_to_syntax_tree(&root);
    // The writer adds two nodes in a fixed order, the device first, and the checks below rely on
    // those positions.
    ASSERT_EQ(root.get_num_children(), 2);
    EXPECT_EQ(root.get_child_node(0)->get_string(), "DEVICE");
    EXPECT_EQ(value_of(root, 0), dstr_get_debug_string(DEV_DEVICE_GENERIC));
    EXPECT_EQ(root.get_child_node(1)->get_string(), "SPEED_GRADE");
    EXPECT_EQ(value_of(root, 1), dstr_get_debug_string(DEV_SPEED_7));
    EXPECT_EQ(root.get_child_node(0)->get_num_opening_braces(), 0);
    // A mismatch would end the process, so returning from both checks is the proof that a body
    // accepts its own headings.
    parser.check_device(value_of(root, 0));
    parser.check_speed_grade(value_of(root, 1));
}

TEST(DelayFileParserDeathTest, AMismatchLogsTheBoundDevicesTextBeforeTheFiles) {
    std::string const device = dstr_get_debug_string(DEV_DEVICE_GENERIC);
    std::string const grade = dstr_get_debug_string(DEV_SPEED_7);
    // The logged line names the text in memory before the one from the file. Both are needed to
    // see which side is wrong, as the fatal message names neither.
    EXPECT_FATAL_LOGGED(
        {
            BOUND_BODY bound;
            ZORD_FITTER_DELAY_INFO_PARSER(&bound.body).check_device("KB120");
        },
        "Device in memory '" + device + "' does not match device in FDI file 'KB120'",
        "Device mismatch in FDI ASCII loading.");
    EXPECT_FATAL_LOGGED(
        {
            BOUND_BODY bound;
            ZORD_FITTER_DELAY_INFO_PARSER(&bound.body).check_speed_grade("SPEED_1");
        },
        "Speed grade in memory '" + grade + "' does not match speed grade in FDI file 'SPEED_1'",
        "Speed grade mismatch in FDI ASCII loading.");
}

TEST(DelayFileParserDeathTest, ASpeedGradeIsAnyBetweenTheInvalidAndTheGenericGrade) {
    // Binds a body and then overwrites the speed grade of its die, so that grades other than the
    // sample's own can be tried.
    struct BOUND_TO_GRADE {
        BOUND_BODY bound;
        explicit BOUND_TO_GRADE(int grade) {
            // Entry 4 of the basic data is where the grade of the written section comes from: with
            // 17 stored there the section reads SPEED_17.
            bound.sample.m_device->get_die_info()
                ->cast_to_zor_die_info()
                ->get_device()
                ->get_basic_info()
                ->get_body()
                ->set_enum_data(static_cast<DEV_BASIC_INFO_ENUM_DATA_ENUM>(4), grade);
        }
        // The parser keeps a pointer to this object's body, so it must not outlive the object. A
        // temporary lasts to the end of its full expression, which covers the chained calls below.
        ZORD_FITTER_DELAY_INFO_PARSER parser() { return ZORD_FITTER_DELAY_INFO_PARSER(&bound.body); }
    };
    // Returns the text of the second child, the speed grade, since the device comes first.
    auto const section_of = [](int grade) {
        BOUND_TO_GRADE bound(grade);
        ZORD_SYNTAX_NODE root(ZORD_SYNTAX_PARSER::get_root_string());
        bound.parser().add_device_info_to_syntax_tree(&root);
        return value_of(root, 1);
    };
    // The generic grade is 59 and the end of the grades 60; every grade below them is a real one.
    EXPECT_EQ(section_of(17), "SPEED_17");
    // 58 is the highest grade that can be written, right below the generic one.
    EXPECT_EQ(section_of(58), "SPEED_58");
    std::string const device = dstr_get_debug_string(DEV_DEVICE_GENERIC);
    // Neither call may stop the program: the bound grade is a real one and both texts match.
    BOUND_TO_GRADE(58).parser().check_device(device);
    BOUND_TO_GRADE(58).parser().check_speed_grade("SPEED_58");
    // Each check works the bound texts out as the writer does, so a grade that cannot be written fails
    // the device's check as well, though the device's own text matches.
    char const* const refused =
        "speed_enum != DEV_SPEED_INVALID && speed_enum != DEV_SPEED_GENERIC && speed_enum != DEV_SPEED_MAX";
    // One value for each part of the refused condition: the invalid grade, the generic one and the
    // end of the range.
    for (int const grade : {0, 59, 60}) {
        SCOPED_TRACE(grade);
        EXPECT_FATAL(section_of(grade), refused);
        EXPECT_FATAL(BOUND_TO_GRADE(grade).parser().check_device(device), refused);
        // The text given here does not matter, because the bound grade is refused before any
        // comparison and no mismatch is reported.
        EXPECT_FATAL(BOUND_TO_GRADE(grade).parser().check_speed_grade(dstr_get_debug_string(DEV_SPEED_7)),
                     refused);
    }
}

/// The tree of one text, read as a file would be.
struct READ_TEXT {
    // Members are built in this order, so the folder exists before the constructor writes the
    // file, and they are destroyed in reverse, so the reader goes before the folder.
    TEMPORARY_FOLDER folder;
    std::unique_ptr<ZORD_SYNTAX_PARSER> reader;
    // Points into the tree that the reader built and is valid only as long as this object lives.
    ZORD_SYNTAX_NODE const* root = nullptr;

    explicit READ_TEXT(std::string const& text) {
        write_file("part.fdi", text);
        reader = std::make_unique<ZORD_SYNTAX_PARSER>(std::vector<std::string>{"part.fdi"}, "-+.:", false);
        root = reader->build_syntax_tree();
    }
};

TEST(DelayFileParser, DelaysAndIdsKeepTheirLegalSettingsThroughTheText) {
    ZORD_FITTER_DELAY_INFO_BODY body;
    ZORD_FITTER_DELAY_INFO_PARSER const parser(&body);
    ZORD_SYNTAX_NODE root(ZORD_SYNTAX_PARSER::get_root_string());
    ZORD_MULTI_DELAY both;
    // The negative fall delay checks that a sign in front of the digits and another in the
    // exponent both get through.
    both[0] = ZORD_DELAY(12e-12f, -0.5e-12f);
    both[1] = ZORD_DELAY(15e-12f, 16e-12f);
    ZORD_MULTI_DELAY second_only;
    // Setting 0 stays illegal, so the text must start with the record of setting 1.
    second_only[1] = ZORD_DELAY(7e-12f, 8e-12f);
    ZORD_MULTI_DELAY_ID_PAIR ids;
    ids[0] = ZORD_DELAY_ID_PAIR(3, 4);
    // One half of this pair is -1, which makes the pair illegal as a whole, so its setting gets no
    // record.
    ids[1] = ZORD_DELAY_ID_PAIR(5, -1);
    parser.add_delay_to_syntax_tree(&root, both);
    parser.add_delay_to_syntax_tree(&root, second_only);
    // A delay without a single legal setting still gets its keyword, as a bare DELAY, and has to
    // read back as a delay with no legal setting.
    parser.add_delay_to_syntax_tree(&root, ZORD_MULTI_DELAY());
    parser.add_delay_id_to_syntax_tree(&root, ids);

    // The floats' own values, to ten digits after the point, as a third-party printf gives them.
    TEMPORARY_FOLDER const folder;
    ZORD_SYNTAX_PARSER::dump_syntax_tree("values.fdi", &root);
    std::string const full = astr_get_debug_string(CDB_PWR_TILE_SETTING_MAX_SETTING);
    std::string const low = astr_get_debug_string(CDB_PWR_TILE_SETTING_LOW_POWER);
    // The first record opens with a double brace and the last closes with one; with a single
    // record both fall on the same one. Ids are printed as whole numbers, delays in scientific
    // form.
    EXPECT_EQ(read_file("values.fdi"), "DELAY (\n"
                                       "    {{ POWER_SETTING (" +
                                           full +
                                           ")\n"
                                           "    RISE (1.1999999952e-11)\n"
                                           "    FALL (-4.9999999800e-13) }\n"
                                           "    { POWER_SETTING (" +
                                           low +
                                           ")\n"
                                           "    RISE (1.4999999506e-11)\n"
                                           "    FALL (1.5999999936e-11) }}\n"
                                           ")\n"
                                           "DELAY (\n"
                                           "    {{ POWER_SETTING (" +
                                           low +
                                           ")\n"
                                           "    RISE (6.9999999720e-12)\n"
                                           "    FALL (7.9999999680e-12) }}\n"
                                           ")\n"
                                           "DELAY\n"
                                           "DELAY_ID (\n"
                                           "    {{ POWER_SETTING (" +
                                           full +
                                           ")\n"
                                           "    RISE (3)\n"
                                           "    FALL (4) }}\n"
                                           ")\n");

    ZORD_SYNTAX_PARSER reader({"values.fdi"}, "-+.:", false);
    ZORD_SYNTAX_NODE const* const read = reader.build_syntax_tree();
    // Fresh objects start without legal values, so a setting that the text omits can be told from
    // one that was read.
    ZORD_MULTI_DELAY read_both, read_second, read_none;
    parser.parse_delay(read->get_child_node(0), read_both);
    parser.parse_delay(read->get_child_node(1), read_second);
    parser.parse_delay(read->get_child_node(2), read_none);
    EXPECT_TRUE(read_both == both);
    EXPECT_TRUE(read_second == second_only);
    EXPECT_TRUE(read_none == ZORD_MULTI_DELAY());
    ZORD_MULTI_DELAY_ID_PAIR read_ids;
    parser.parse_delay_id(read->get_child_node(3), read_ids);
    EXPECT_TRUE(read_ids[0] == ZORD_DELAY_ID_PAIR(3, 4));
    EXPECT_FALSE(read_ids[1].is_legal()) << "a half-set pair is not written";
}

TEST(DelayFileParser, FieldsComeInAnyOrderAndALaterRecordOfASettingWins) {
    READ_TEXT const text("DELAY ({{ FALL (2e-12) RISE (1e-12) POWER_SETTING (MAX_SETTING) }\n"
                         "{ RISE (3e-12) POWER_SETTING (MAX_SETTING) FALL (4e-12) }}) ");
    ZORD_FITTER_DELAY_INFO_BODY body;
    ZORD_MULTI_DELAY delay;
    // Setting 1 gets a value beforehand to show that parse_delay writes only the settings it
    // finds. A caller that used one object for several records would therefore carry old settings
    // over, unless it cleared the object in between.
    delay[1] = ZORD_DELAY(9e-12f, 9e-12f);
    ZORD_FITTER_DELAY_INFO_PARSER(&body).parse_delay(text.root->get_child_node(0), delay);
    // Both records name MAX_SETTING, so 1e-12 and 2e-12 from the first are replaced by 3e-12 and
    // 4e-12.
    EXPECT_TRUE(delay[0] == ZORD_DELAY(3e-12f, 4e-12f));
    EXPECT_TRUE(delay[1] == ZORD_DELAY(9e-12f, 9e-12f)) << "a setting without a record keeps its value";
}

TEST(DelayFileParserDeathTest, DelayRecordsMustBeWhole) {
    struct CASE {
        char const* text;
        char const* message;
    };
    // Two kinds of wrong field are told apart: LENGTH is a known keyword in the wrong place, while
    // SLOPE is no keyword at all and fails at an earlier check. A repeated RISE is refused inside
    // one record, though a repeated setting in a second record is allowed.
    CASE const cases[] = {
        {"DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (1e-12) }})",
         "found_rise && found_fall && found_power_setting"},
        {"DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (1e-12) RISE (2e-12) FALL (0) }})", "!found_rise"},
        {"DELAY ({{ POWER_SETTING (HALF) RISE (1e-12) FALL (0) }})",
         "astr_exists_cdb_pwr_tile_setting_enum_by_string(power_setting_str.c_str())"},
        {"DELAY ({{ POWER_SETTING (MAX_SETTING)\nLENGTH (1) FALL (0) }})", "FDI parsing error."},
        {"DELAY ({{ POWER_SETTING (MAX_SETTING) SLOPE (1) FALL (0) }})",
         "ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(child_node->get_string())"},
        {"DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (x) FALL (0) }})", "no number in 'x'"},
        {"RISE (1)", "ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(delay_node->get_string()) == "
                     "ZORD_KEYWORD_DELAY"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.text);
        READ_TEXT const text(c.text);
        ZORD_FITTER_DELAY_INFO_BODY body;
        ZORD_MULTI_DELAY delay;
        EXPECT_FATAL(ZORD_FITTER_DELAY_INFO_PARSER(&body).parse_delay(text.root->get_child_node(0), delay),
                     c.message);
    }
    READ_TEXT const text("DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (1) }})");
    ZORD_FITTER_DELAY_INFO_BODY body;
    ZORD_MULTI_DELAY_ID_PAIR ids;
    // Ids follow the same rule as delays: a record without FALL is not whole.
    EXPECT_FATAL(ZORD_FITTER_DELAY_INFO_PARSER(&body).parse_delay_id(text.root->get_child_node(0), ids),
                 "found_rise && found_fall && found_power_setting");
}

TEST(DelayFileParserDeathTest, FaultsAreFatalAfterSayingWhere) {
    struct CASE {
        char const* text;
        char const* logged;
        char const* message;
    };
    std::string const device = dstr_get_debug_string(DEV_DEVICE_GENERIC);
    // The same device name in lower case, used below to show that names are compared with regard
    // to case. The cast to unsigned char is needed because tolower is undefined for negative
    // values.
    std::string const lower_device = [&] {
        std::string text = device;
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }();
    std::string const grade = dstr_get_debug_string(DEV_SPEED_7);
    // Headings that match the bound device, with nothing after them.
    std::string const heading = "DEVICE (" + device + ")\nSPEED_GRADE (" + grade + ")\n";
    CASE const cases[] = {
        {"DEVICE (X)\n", "Device in memory", "Device mismatch in FDI ASCII loading."},
        {"SPEED_GRADE (SPEED_1)\n", "Speed grade in memory", "Speed grade mismatch in FDI ASCII loading."},
        {"\n\nBOGUS (1)\n", "Unsupported keyword 'BOGUS' on line 3 of FDI.", "FDI parsing error."},
        {"POWER_SETTING (1)\n", "Unsupported keyword 'POWER_SETTING' on line 1 of FDI.",
         "FDI parsing error."},
        {"RISE (1)\n", "Unsupported keyword 'RISE'", "FDI parsing error."},
        {"DEVICE (A B)\n", "", "child_node->get_num_children() == 1"},
    };
    TEMPORARY_FOLDER const folder;
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.text);
        write_file("bad.fdi", c.text);
        // EXPECT_EXIT runs the statement in a child process and matches its error output. The
        // debug sink is therefore set inside, so that the logged line lands there too, and the
        // change does not reach the tests that follow.
        EXPECT_EXIT(
            {
                msg_set_debug_sink(msg_debug_to_stderr);
                BOUND_BODY bound;
                ZORD_SYNTAX_PARSER reader({"bad.fdi"}, "-+.:", false);
                ZORD_FITTER_DELAY_INFO_PARSER(&bound.body).parse(reader.build_syntax_tree());
            },
            testing::ExitedWithCode(MSG_INTERNAL_ERROR::EXIT_STATUS), is_fatal_error(c.message, c.logged));
    }
    // Differs from the bound device's name in case alone and still has to count as a mismatch.
    write_file("case.fdi", "DEVICE (" + lower_device + ")\n");
    EXPECT_FATAL(
        {
            BOUND_BODY bound;
            ZORD_SYNTAX_PARSER reader({"case.fdi"}, "-+.:", false);
            ZORD_FITTER_DELAY_INFO_PARSER(&bound.body).parse(reader.build_syntax_tree());
        },
        "Device mismatch in FDI ASCII loading.");
    // Both headings pass their checks here, so the failure comes from the check at the end of
    // parse for sections that must be present.
    write_file("short.fdi", heading);
    EXPECT_FATAL(
        {
            BOUND_BODY bound;
            ZORD_SYNTAX_PARSER reader({"short.fdi"}, "-+.:", false);
            ZORD_FITTER_DELAY_INFO_PARSER(&bound.body).parse(reader.build_syntax_tree());
        },
        "Could not find mandatory fields in FDI file.");

    ZORD_FITTER_DELAY_INFO_BODY body;
    ZORD_FITTER_DELAY_INFO_PARSER const parser(&body);
    ZORD_SYNTAX_NODE root(ZORD_SYNTAX_PARSER::get_root_string());
    // The count of keywords is the first value past the valid range, so it tests the upper limit.
    EXPECT_FATAL(parser.add_keyword_int_pair_to_node(&root, NUM_ZORD_SEMANTIC_KEYWORDS, 1),
                 "enum_val > ZORD_KEYWORD_INVALID && enum_val < NUM_ZORD_SEMANTIC_KEYWORDS");
    EXPECT_FATAL(parser.add_keyword_int_pair_to_node(nullptr, ZORD_KEYWORD_ID, 1), "parent_node != NULL");
    EXPECT_FATAL(parser.add_keyword_string_pair_to_node(&root, ZORD_KEYWORD_DEVICE, ""),
                 "string_val.size() > 0");
    // Both keywords are valid ones of another group: DELAY names no timing pattern, and RC names a
    // pattern but no sampling type.
    EXPECT_FATAL(parser.get_pattern_type_from_keyword(ZORD_KEYWORD_DELAY), "Could not parse FDI file.");
    EXPECT_FATAL(parser.get_switch_sampling_type_from_keyword(ZORD_KEYWORD_RC), "Could not parse FDI file.");
    // A parser cannot exist without a body; the constructor itself refuses a null one.
    EXPECT_FATAL(ZORD_FITTER_DELAY_INFO_PARSER(nullptr), "m_fdi_body != 0");
}

} // namespace
