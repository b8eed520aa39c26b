#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/ascii/zord_fitter_delay_info_parser.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_speed_enum.h"
#include "sample/devices/korbanel_sample_device.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

/// A body bound to the sample die, whose basic info is given speed grade 7.
struct BOUND_BODY {
    KORBANEL_SAMPLE_DEVICE sample = korbanel_build_sample_device({});
    ZORD_FITTER_DELAY_INFO_BODY body;

    BOUND_BODY() {
        ZORD_DIE_INFO* const die = sample.m_device->get_die_info()->cast_to_zor_die_info();
        die->get_basic_info()->get_body()->set_enum_data(static_cast<DEV_BASIC_INFO_ENUM_DATA_ENUM>(4),
                                                         DEV_SPEED_7);
        body.set_transient_data_members(die);
    }
};

std::string value_of(ZORD_SYNTAX_NODE const& parent, int child) {
    return parent.get_child_node(child)->get_child_node(0)->get_string();
}

TEST(DelayFileParser, ValuesAreWrittenInTheirFixedFormsAndReadBackExactly) {
    ZORD_FITTER_DELAY_INFO_BODY body;
    ZORD_FITTER_DELAY_INFO_PARSER const parser(&body);
    ZORD_SYNTAX_PARSER tree(new ZORD_SYNTAX_NODE(ZORD_SYNTAX_PARSER::get_root_string()));
    ZORD_SYNTAX_NODE* const root = tree.build_syntax_tree();
    parser.add_keyword_int_pair_to_node(root, ZORD_KEYWORD_WIRE_CLASS_ID, -3);
    parser.add_keyword_float_pair_to_node(root, ZORD_KEYWORD_RISE, 1e-10f);
    parser.add_keyword_float_pair_to_node(root, ZORD_KEYWORD_FALL, ZORD_DELAY::ILLEGAL_DELAY);
    parser.add_keyword_float_range_pair_to_node(root, ZORD_KEYWORD_NORMAL_CORNER, {0.9f, 1.1f});
    parser.add_keyword_bool_pair_to_node(root, ZORD_KEYWORD_FRONT_DELAY_LUMPED, true);
    parser.add_keyword_string_pair_to_node(root, ZORD_KEYWORD_DEVICE, "KB120");

    struct CASE {
        char const* keyword;
        char const* value;
    };
    CASE const written[] = {{"WIRE_CLASS_ID", "-3"},        {"RISE", "1.0000000134e-10"},
                            {"FALL", "1.0000000150e+30"},   {"NORMAL_CORNER", "0.8999999762-1.1000000238"},
                            {"FRONT_DELAY_LUMPED", "TRUE"}, {"DEVICE", "KB120"}};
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
    EXPECT_EQ(ZORD_SEMANTIC_PARSER::get_float_data_from_node(read->get_child_node(1)), 1e-10f);
    EXPECT_EQ(ZORD_SEMANTIC_PARSER::get_float_data_from_node(read->get_child_node(2)), 1e30f);
    EXPECT_EQ(ZORD_SEMANTIC_PARSER::get_float_range_from_node(read->get_child_node(3)),
              std::pair(0.9f, 1.1f));
    EXPECT_TRUE(ZORD_SEMANTIC_PARSER::get_bool_data_from_node(read->get_child_node(4)));
}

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
    ASSERT_EQ(root.get_num_children(), 2);
    EXPECT_EQ(root.get_child_node(0)->get_string(), "DEVICE");
    EXPECT_EQ(value_of(root, 0), dstr_get_debug_string(DEV_DEVICE_GENERIC));
    EXPECT_EQ(root.get_child_node(1)->get_string(), "SPEED_GRADE");
    EXPECT_EQ(value_of(root, 1), dstr_get_debug_string(DEV_SPEED_7));
    EXPECT_EQ(root.get_child_node(0)->get_num_opening_braces(), 0);
    parser.check_device(value_of(root, 0));
    parser.check_speed_grade(value_of(root, 1));
}

/// The tree of one text, read as a file would be.
struct READ_TEXT {
    TEMPORARY_FOLDER folder;
    std::unique_ptr<ZORD_SYNTAX_PARSER> reader;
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
    both[0] = ZORD_DELAY(12e-12f, -0.5e-12f);
    both[1] = ZORD_DELAY(15e-12f, 16e-12f);
    ZORD_MULTI_DELAY second_only;
    second_only[1] = ZORD_DELAY(7e-12f, 8e-12f);
    ZORD_MULTI_DELAY_ID_PAIR ids;
    ids[0] = ZORD_DELAY_ID_PAIR(3, 4);
    ids[1] = ZORD_DELAY_ID_PAIR(5, -1);
    parser.add_delay_to_syntax_tree(&root, both);
    parser.add_delay_to_syntax_tree(&root, second_only);
    parser.add_delay_to_syntax_tree(&root, ZORD_MULTI_DELAY());
    parser.add_delay_id_to_syntax_tree(&root, ids);

    // The floats' own values, to ten digits after the point, as a third-party printf gives them.
    TEMPORARY_FOLDER const folder;
    ZORD_SYNTAX_PARSER::dump_syntax_tree("values.fdi", &root);
    std::string const full = astr_get_debug_string(CDB_PWR_TILE_SETTING_MAX_SETTING);
    std::string const low = astr_get_debug_string(CDB_PWR_TILE_SETTING_LOW_POWER);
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
    delay[1] = ZORD_DELAY(9e-12f, 9e-12f);
    ZORD_FITTER_DELAY_INFO_PARSER(&body).parse_delay(text.root->get_child_node(0), delay);
    EXPECT_TRUE(delay[0] == ZORD_DELAY(3e-12f, 4e-12f));
    EXPECT_TRUE(delay[1] == ZORD_DELAY(9e-12f, 9e-12f)) << "a setting without a record keeps its value";
}

TEST(DelayFileParserDeathTest, DelayRecordsMustBeWhole) {
    struct CASE {
        char const* text;
        char const* message;
    };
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
    std::string const lower_device = [&] {
        std::string text = device;
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }();
    std::string const grade = dstr_get_debug_string(DEV_SPEED_7);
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
        EXPECT_EXIT(
            {
                msg_set_debug_sink(msg_debug_to_stderr);
                BOUND_BODY bound;
                ZORD_SYNTAX_PARSER reader({"bad.fdi"}, "-+.:", false);
                ZORD_FITTER_DELAY_INFO_PARSER(&bound.body).parse(reader.build_syntax_tree());
            },
            testing::ExitedWithCode(MSG_INTERNAL_ERROR::EXIT_STATUS), is_fatal_error(c.message, c.logged));
    }
    write_file("case.fdi", "DEVICE (" + lower_device + ")\n");
    EXPECT_FATAL(
        {
            BOUND_BODY bound;
            ZORD_SYNTAX_PARSER reader({"case.fdi"}, "-+.:", false);
            ZORD_FITTER_DELAY_INFO_PARSER(&bound.body).parse(reader.build_syntax_tree());
        },
        "Device mismatch in FDI ASCII loading.");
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
    EXPECT_FATAL(parser.add_keyword_int_pair_to_node(&root, NUM_ZORD_SEMANTIC_KEYWORDS, 1),
                 "enum_val > ZORD_KEYWORD_INVALID && enum_val < NUM_ZORD_SEMANTIC_KEYWORDS");
    EXPECT_FATAL(parser.add_keyword_int_pair_to_node(nullptr, ZORD_KEYWORD_ID, 1), "parent_node != NULL");
    EXPECT_FATAL(parser.add_keyword_string_pair_to_node(&root, ZORD_KEYWORD_DEVICE, ""),
                 "string_val.size() > 0");
    EXPECT_FATAL(parser.get_pattern_type_from_keyword(ZORD_KEYWORD_DELAY), "Could not parse FDI file.");
    EXPECT_FATAL(parser.get_switch_sampling_type_from_keyword(ZORD_KEYWORD_RC), "Could not parse FDI file.");
    EXPECT_FATAL(ZORD_FITTER_DELAY_INFO_PARSER(nullptr), "m_fdi_body != 0");
}

} // namespace

namespace {

auto const setting = [](int value) { return static_cast<CDB_PWR_TILE_SETTING_ENUM>(value); };
auto const type = [](int value) { return static_cast<DEV_ELEMENT_ENUM>(value); };
auto const driver = [](int value) { return static_cast<DEV_ROUTING_SWITCH_ENUM>(value); };

/// The sample die's first routing elements.
std::vector<unsigned> first_routing_elements(BOUND_BODY const& bound, unsigned count) {
    ZORD_ROUTE_INFO const* const routes = bound.body.get_die_info()->get_route_info();
    std::vector<unsigned> gids;
    for (unsigned value = 0; value < count; ++value)
        gids.push_back(routes->get_global_id(ZORD_GRAPH_TYPE_ROUTING, value));
    return gids;
}

/// The sample die's logic-block lines, the type that the RC elements below describe; a file gives one wire
/// class for each of its nodes.
constexpr int s_lab_line = 276;

/// `first`, then class 5 for each further logic-block line of the sample die.
MEM_VECTOR<short> lab_line_classes(BOUND_BODY const& bound, std::initializer_list<short> first) {
    int const lines = bound.body.get_die_info()->get_route_info()->get_num_element(type(s_lab_line));
    EXPECT_GE(lines, static_cast<int>(first.size()));
    MEM_VECTOR<short> classes(first);
    classes.resize(static_cast<std::size_t>(lines), 5);
    return classes;
}

std::string as_text(MEM_VECTOR<short> const& classes) {
    std::string text;
    for (short const id : classes)
        text += (text.empty() ? "" : " ") + std::to_string(id);
    return text;
}

/// Writes the element section of `from` and reads it into `to`.
void pass_elements(BOUND_BODY& from, BOUND_BODY& to) {
    ZORD_SYNTAX_PARSER owner(new ZORD_SYNTAX_NODE(ZORD_SYNTAX_PARSER::get_root_string()));
    ZORD_SYNTAX_NODE* const root = owner.build_syntax_tree();
    ZORD_FITTER_DELAY_INFO_PARSER(&from.body).add_element_info_to_syntax_tree(root);
    ZORD_SYNTAX_PARSER::dump_syntax_tree("elements.fdi", root);
    ZORD_SYNTAX_PARSER reader({"elements.fdi"}, "-+.:", false);
    ZORD_SYNTAX_NODE const* const section = reader.build_syntax_tree()->get_child_node(0);
    ASSERT_EQ(section->get_string(), "ELEMENT_DELAYS");
    ZORD_FITTER_DELAY_INFO_PARSER const parser(&to.body);
    for (int i = 0; i < section->get_num_children(); ++i)
        parser.parse_element_delay(section->get_child_node(i));
}

TEST(DelayFileElements, EveryPatternComesBackThroughTheText) {
    TEMPORARY_FOLDER const folder;
    BOUND_BODY written;
    std::vector<unsigned> const nodes = first_routing_elements(written, 4);

    auto constant = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_CONSTANT>(type(12));
    ZORD_DELAY average(40e-12f, 41e-12f);
    constant->set_average_linear_delays(average, setting(0));
    constant->set_minimum_length(0);
    constant->set_maximum_length(2);
    constant->set_representative_full_length(2);
    constant->add_wire_position_delay(1, ZORD_DELAY(2e-12f, 3e-12f));
    ZORD_DELAY fanout(1e-12f, 0.5e-12f), other(0, 0);
    constant->add_fanout_effect_delay(type(30), fanout);
    constant->add_fanout_effect_delay(type(7), other);
    written.body.add_fitter_delay_element(constant.release());

    auto id = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_ID>(type(30));
    ZORD_DELAY g0(70e-12f, 75e-12f), g0_low(80e-12f, 85e-12f), g1(60e-12f, 61e-12f);
    id->add_new_group_id();
    id->add_new_group_id();
    id->add_simple_delays(0, g0, setting(0));
    id->add_simple_delays(0, g0_low, setting(1));
    id->add_simple_delays(1, g1, setting(0));
    for (unsigned gid : {nodes[2], nodes[0]})
        id->add_gid_to_group_id(gid, 0);
    id->add_gid_to_group_id(nodes[3], 1);
    written.body.add_fitter_delay_element(id.release());

    auto rc = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_RC>(type(s_lab_line));
    rc->add_simple_delays(4, driver(2), 2e-12f, ZORD_DELAY(20e-12f, 21e-12f), 6, setting(0), false);
    rc->add_simple_delays(4, driver(2), 1e-12f, ZORD_DELAY(10e-12f, 11e-12f), 5, setting(0), false);
    rc->add_simple_delays(4, driver(2), 1e-12f, ZORD_DELAY(12e-12f, 13e-12f), 5, setting(1), false);
    rc->add_simple_delays(1, driver(0), 3e-12f, ZORD_DELAY(30e-12f, 31e-12f), -2, setting(0), false);
    rc->m_vec_of_wire_class_id = lab_line_classes(written, {5, -2, 6, 5});
    written.body.add_fitter_delay_element(rc.release());

    BOUND_BODY read;
    pass_elements(written, read);

    EXPECT_EQ(read.body.get_vector_of_contained_elements(), written.body.get_vector_of_contained_elements());
    auto const* const c = read.body.get_fitter_delay_element(type(12))->cast_to_constant_pattern();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->get_average_linear_delays(setting(1)) == average);
    EXPECT_EQ(c->get_minimum_length(), 0);
    EXPECT_EQ(c->get_maximum_length(), 2);
    EXPECT_EQ(c->get_representative_full_length(), 2);
    EXPECT_EQ(c->get_wire_position_delays().size(), 3u);
    EXPECT_TRUE(c->get_wire_position_delay(1) == ZORD_DELAY(2e-12f, 3e-12f));
    EXPECT_FALSE(c->has_wire_position_delay_at_pos(0));
    EXPECT_TRUE(c->get_fanout_effect_delay_of_element(type(30)) == fanout);
    EXPECT_TRUE(c->get_fanout_effect_delay_of_element(type(7)) == other);

    auto const* const i = read.body.get_fitter_delay_element(type(30))->cast_to_id_pattern();
    ASSERT_NE(i, nullptr);
    ASSERT_EQ(i->get_num_group_ids(), 2u);
    EXPECT_TRUE(i->get_simple_delays(nodes[0], setting(1)) == g0_low);
    EXPECT_TRUE(i->get_simple_delays(nodes[3], setting(1)) == g1);
    EXPECT_FALSE(i->get_simple_delays()[1][1].is_legal());
    std::vector<unsigned> group_zero;
    for (auto [first, last] = i->get_group_id_to_gid_mmap().equal_range(0); first != last; ++first)
        group_zero.push_back(first->second);
    EXPECT_EQ(group_zero, (std::vector<unsigned>{nodes[2], nodes[0]}));

    auto const* const r = read.body.get_fitter_delay_element(type(s_lab_line))->cast_to_rc_pattern();
    ASSERT_NE(r, nullptr);
    auto const& curve = r->get_rc_to_delays_function(4, driver(2));
    ASSERT_EQ(curve.size(), 2u);
    EXPECT_EQ(curve[0].first, 1e-12f);
    EXPECT_EQ(curve[0].second.first, 5);
    EXPECT_TRUE(curve[0].second.second[1] == ZORD_DELAY(12e-12f, 13e-12f));
    EXPECT_EQ(curve[1].second.first, 6);
    EXPECT_EQ(r->get_rc_to_delays_function(1, driver(0))[0].second.first, -2);
    EXPECT_FALSE(r->is_length_driver_pair_used_for_simple_delays(1, driver(2)));
    EXPECT_EQ(r->m_vec_of_wire_class_id, lab_line_classes(read, {5, -2, 6, 5}));
}

/// Asked for, each rc entry carries the body's position delays of its wire class, from the wire's start to
/// its length; otherwise the entries carry none.
TEST(DelayFileElements, PerClassPositionDelaysTravelInTheirRcEntriesWhenAskedFor) {
    TEMPORARY_FOLDER const folder;
    using KEY = std::pair<short, short>;
    using DELAYS = std::map<KEY, std::pair<float, float>>;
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
        cfg_set_value("fdi_enable_per_wc_fragging", c.setting);
        BOUND_BODY read;
        pass_elements(written, read);
        cfg_set_value("fdi_enable_per_wc_fragging", "");
        DELAYS got;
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
    ZORD_ROUTE_INFO const* const routes = bound.body.get_die_info()->get_route_info();
    std::string const both = "DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (1e-12) FALL (1e-12) }\n"
                             "{ POWER_SETTING (LOW_POWER) RISE (2e-12) FALL (2e-12) }})";
    std::string const only_zero = "DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (3e-12) FALL (3e-12) }})";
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
    text.replace(text.find("LAB_LINE_30"), 11, id_type);
    text.replace(text.find("RC_ELEMENT"), 10, rc_type);
    write_file("records.fdi", text);

    ZORD_SYNTAX_PARSER reader({"records.fdi"}, "-+.:", false);
    ZORD_SYNTAX_NODE const* const root = reader.build_syntax_tree();
    ZORD_FITTER_DELAY_INFO_PARSER const parser(&bound.body);
    parser.parse_element_delay(root->get_child_node(0));
    parser.parse_element_delay(root->get_child_node(1));

    auto const* const id = bound.body.get_fitter_delay_element(type(30))->cast_to_id_pattern();
    EXPECT_EQ(id->get_simple_delays()[0][1].rise_delay, 2e-12f);
    EXPECT_FALSE(id->get_simple_delays()[1][1].is_legal());
    auto const& curve =
        bound.body.get_fitter_delay_element(type(31))->cast_to_rc_pattern()->get_rc_to_delays_function(
            2, driver(1));
    ASSERT_EQ(curve.size(), 2u);
    EXPECT_EQ(curve[0].second.second[1].rise_delay, 2e-12f);
    EXPECT_FALSE(curve[1].second.second[1].is_legal());
}

TEST(DelayFileElementsDeathTest, BadElementNodesAreFatal) {
    struct CASE {
        char const* text;
        char const* message;
    };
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
    std::string const element = dstr_get_debug_string(type(30));
    TEMPORARY_FOLDER const folder;
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        if (text[0] == '@')
            text.replace(0, 1, element);
        if (text[0] == '^') {
            BOUND_BODY const sample;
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

namespace {

ZORD_MULTI_DELAY_ID_PAIR id_pair(short rise0, short fall0, short rise1 = -1, short fall1 = -1) {
    ZORD_MULTI_DELAY_ID_PAIR ids;
    ids[0] = ZORD_DELAY_ID_PAIR(rise0, fall0);
    ids[1] = ZORD_DELAY_ID_PAIR(rise1, fall1);
    return ids;
}

ZORD_SYNTAX_NODE const* read_section(std::unique_ptr<ZORD_SYNTAX_PARSER>& reader, std::string const& text) {
    write_file("section.fdi", text);
    reader = std::make_unique<ZORD_SYNTAX_PARSER>(std::vector<std::string>{"section.fdi"}, "-+.:", false);
    return reader->build_syntax_tree()->get_child_node(0);
}

TEST(DelayFileSwitches, EverySwitchTableComesBackThroughTheText) {
    TEMPORARY_FOLDER const folder;
    BOUND_BODY written;
    std::vector<unsigned> const nodes = first_routing_elements(written, 3);
    ZORD_FITTER_DELAY_INFO_BODY& body = written.body;
    ZORD_FITTER_DELAY_INFO_BODY::ELEM_PAIR_SWITCH_TYPE_MAP types;
    types[ZORD_ELEM_PAIR(type(30), type(12))] = ZORD_SWITCH_SAMPLING_TYPE_RC;
    types[ZORD_ELEM_PAIR(type(12), type(30))] = ZORD_SWITCH_SAMPLING_TYPE_GID;
    body.set_elem_pair_switch_type_map(types);
    ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY lumped;
    lumped.delay_id = id_pair(0, 1, 2, 2);
    lumped.is_front_delay_lumped = true;
    body.add_switch_property(type(30), type(12), lumped);
    body.add_switch_property(type(12), type(12), ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY());
    body.add_gid_based_switch_property(nodes[2], nodes[0], id_pair(1, 1));
    body.add_gid_based_switch_property(nodes[0], nodes[1], id_pair(2, 0, 1, 1));
    body.add_rc_based_switch_property(-4, 7, id_pair(0, 2));
    body.set_switch_delay_lookup({35, 48, 52});
    body.set_switch_delay_resolution(2);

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
    TEMPORARY_FOLDER const folder;
    BOUND_BODY written;
    DEV_ELEMENT_ENUM const types[] = {type(1800), DEV_ELEMENT_GENERIC};
    auto const average = [](DEV_ELEMENT_ENUM each) {
        return ZORD_DELAY(static_cast<float>(each) * 1e-14f, 1e-12f);
    };
    auto const fanout = [](DEV_ELEMENT_ENUM each) {
        return ZORD_DELAY(static_cast<float>(each) * 1e-15f, 0);
    };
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
    written.body.set_switch_delay_lookup({30, 40});
    ZORD_SYNTAX_PARSER owner(new ZORD_SYNTAX_NODE(ZORD_SYNTAX_PARSER::get_root_string()));
    ZORD_FITTER_DELAY_INFO_PARSER(&written.body)
        .add_switch_delay_info_to_syntax_tree(owner.build_syntax_tree());
    ZORD_SYNTAX_PARSER::dump_syntax_tree("switches.fdi", owner.build_syntax_tree());
    ZORD_SYNTAX_PARSER reader({"switches.fdi"}, "-+.:", false);
    ZORD_FITTER_DELAY_INFO_PARSER(&read.body)
        .parse_switch_delays(reader.build_syntax_tree()->get_child_node(0));
    EXPECT_EQ(read.body.get_elem_pair_switch_type(pair), ZORD_SWITCH_SAMPLING_TYPE_RC);
    EXPECT_TRUE(read.body.get_switch_property(DEV_ELEMENT_GENERIC, types[0]).delay_id == property.delay_id);
}

TEST(DelayFileSwitches, TheLookupTakesItsSizeFromTheRecordsAndLaterIdsWin) {
    TEMPORARY_FOLDER const folder;
    std::unique_ptr<ZORD_SYNTAX_PARSER> reader;
    ZORD_SYNTAX_NODE const* const section = read_section(
        reader, "SWITCH_DELAYS ({ DELAY_RESOLUTION (9) SWITCH_DELAY_IDS ({{ ID (2) DELAY (20) }\n"
                "{ DELAY (5) ID (0) }\n{ ID (2) DELAY (22) }}) })");
    ZORD_FITTER_DELAY_INFO_BODY body;
    ZORD_FITTER_DELAY_INFO_PARSER(&body).parse_switch_delays(section);
    EXPECT_EQ(body.get_switch_delay_lookup(), (MEM_VECTOR<int>{5, 0, 22}));

    std::unique_ptr<ZORD_SYNTAX_PARSER> empty_reader;
    ZORD_FITTER_DELAY_INFO_BODY empty;
    ZORD_FITTER_DELAY_INFO_PARSER(&empty).parse_switch_delays(read_section(empty_reader, "SWITCH_DELAYS"));
    EXPECT_TRUE(empty.get_switch_delay_lookup().empty());
}

TEST(DelayFileSwitchesDeathTest, BadSwitchRecordsAreFatal) {
    struct CASE {
        char const* text;
        char const* message;
    };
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

namespace {

TEST(DelayFileWireClasses, TheMapsAndPortDeltasComeBackThroughTheText) {
    TEMPORARY_FOLDER const folder;
    ZORD_FITTER_DELAY_INFO_BODY body;
    body.set_refined_dest_wire_class_id_map({{{4, driver(3)}, 40}, {{-1, driver(0)}, 41}});
    body.set_refined_src_wire_class_id_map({{{4, 2}, 42}, {{4, 1}, 43}});
    body.set_wcid_to_rc_map({{4, 1.5e-12f}, {-1, 2.5e-12f}});
    body.set_leim_switch_adjustment_delay(DB_IPORT_DATAC, ZORD_DELAY(-0.5e-12f, 1e-12f), setting(0));
    body.set_leim_switch_adjustment_delay(DB_IPORT_DATAA, ZORD_DELAY(2e-12f, 3e-12f), setting(0));
    body.set_leim_switch_adjustment_delay(DB_IPORT_DATAA, ZORD_DELAY(4e-12f, 5e-12f), setting(1));
    body.set_lab_output_mode_delta_delay(DB_OPORT_COMBOUT, ZORD_DELAY(8e-12f, 9e-12f), setting(0));

    ZORD_FITTER_DELAY_INFO_PARSER const writer(&body);
    ZORD_SYNTAX_NODE root(ZORD_SYNTAX_PARSER::get_root_string());
    writer.add_refined_dest_wire_class_id_map_to_syntax_tree(&root);
    writer.add_refined_src_wire_class_id_map_to_syntax_tree(&root);
    writer.add_wcid_to_rc_map_to_syntax_tree(&root);
    writer.add_leim_switch_adjustment_info_to_syntax_tree(&root);
    writer.add_lab_output_mode_delta_info_to_syntax_tree(&root);
    ASSERT_EQ(root.get_num_children(), 5);
    EXPECT_EQ(value_of(*root.get_child_node(3), 0), DBS_TRANSLATOR::get_debug_string_name(DB_IPORT_DATAA))
        << "ports in ascending order, by name";
    ZORD_SYNTAX_PARSER::dump_syntax_tree("maps.fdi", &root);

    ZORD_SYNTAX_PARSER reader({"maps.fdi"}, "-+.:", false);
    ZORD_SYNTAX_NODE const* const read_root = reader.build_syntax_tree();
    ZORD_FITTER_DELAY_INFO_BODY read;
    ZORD_FITTER_DELAY_INFO_PARSER const parser(&read);
    parser.parse_refined_dest_wire_class_id_map(read_root->get_child_node(0));
    parser.parse_refined_src_wire_class_id_map(read_root->get_child_node(1));
    parser.parse_wcid_to_rc_map(read_root->get_child_node(2));
    parser.parse_leim_switch_adjustment_delays(read_root->get_child_node(3));
    parser.parse_lab_output_mode_delta_delays(read_root->get_child_node(4));

    EXPECT_EQ(read.get_refined_dest_wire_class_id_pair_list(),
              body.get_refined_dest_wire_class_id_pair_list());
    ZORD_WCID_SWITCH_PAIR dest(4, driver(3));
    EXPECT_EQ(read.get_refined_dest_wire_class_id(dest), 40);
    EXPECT_EQ(read.get_refined_src_wire_class_id_pair_list(), body.get_refined_src_wire_class_id_pair_list());
    EXPECT_EQ(read.get_wcid_to_rc_map(), body.get_wcid_to_rc_map());
    EXPECT_EQ(read.get_leim_switch_adjustment_delays(), body.get_leim_switch_adjustment_delays());
    EXPECT_EQ(read.get_lab_output_mode_delta_delays(), body.get_lab_output_mode_delta_delays());
}

TEST(DelayFileWireClasses, APortRecordThatOmitsASettingHoldsNothingForIt) {
    std::unique_ptr<ZORD_SYNTAX_PARSER> reader;
    TEMPORARY_FOLDER const folder;
    ZORD_SYNTAX_NODE const* const section = read_section(
        reader,
        "LAB_OUTPUT_MODE_DELTA_DELAYS ({{ PORT (OPORT_COMBOUT) DELAY ({{ POWER_SETTING (MAX_SETTING) RISE "
        "(1e-12) FALL (1e-12) } { POWER_SETTING (LOW_POWER) RISE (2e-12) FALL (2e-12) }}) }\n"
        "{ PORT (OPORT_REGOUT) DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (3e-12) FALL (3e-12) }}) }})");
    ZORD_FITTER_DELAY_INFO_BODY body;
    ZORD_FITTER_DELAY_INFO_PARSER(&body).parse_lab_output_mode_delta_delays(section);
    EXPECT_EQ(body.get_lab_output_mode_delta_delays().at(DB_OPORT_COMBOUT)[1].rise_delay, 2e-12f);
    EXPECT_FALSE(body.get_lab_output_mode_delta_delays().at(DB_OPORT_REGOUT)[1].is_legal());
}

TEST(DelayFileWireClassesDeathTest, BadRecordsAreFatal) {
    struct CASE {
        char const* text;
        char const* message;
    };
    CASE const cases[] = {
        {"LEIM_SWITCH_ADJUSTMENT_DELAYS ({{ PORT (IPORT_DATAA) DELAY ({{ POWER_SETTING (MAX_SETTING) RISE "
         "(0) FALL "
         "(0) }}) }\n{ PORT (IPORT_DATAA) DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (0) FALL (0) }}) }})",
         "!m_fdi_body->has_leim_switch_adjustment_delay (port_type)"},
        {"LEIM_SWITCH_ADJUSTMENT_DELAYS ({{ PORT (OPORT_COMBOUT) DELAY }})",
         "dbs_translator.exists_input_port_type_by_string"},
        {"LEIM_SWITCH_ADJUSTMENT_DELAYS ({{ PORT (IPORT_DATAA) DELAY }})",
         "multi_delay[CDB_PWR_TILE_SETTING_MAX_SETTING].is_legal()"},
        {"REFINED_DEST_WIRE_CLASS_ID_MAP ({{ WIRE_CLASS_ID (1) DRIVER (NO_SWITCH) REFINED_WIRE_CLASS_ID (2) "
         "}})",
         "no routing switch type is called 'NO_SWITCH'"},
        {"REFINED_SRC_WIRE_CLASS_ID_MAP ({{ WIRE_CLASS_ID (1) REFINED_WIRE_CLASS_ID (2) }})",
         "found_base_id && found_load_position && found_refined_id"},
        {"WIRE_CLASS_ID_TO_RC_MAP ({{ WIRE_CLASS_ID (1) DRIVER (X) }})", "FDI parsing error."},
    };
    TEMPORARY_FOLDER const folder;
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FATAL(
            {
                std::unique_ptr<ZORD_SYNTAX_PARSER> reader;
                ZORD_SYNTAX_NODE const* const section = read_section(reader, c.text);
                ZORD_SYNTAX_NODE root(ZORD_SYNTAX_PARSER::get_root_string());
                ZORD_FITTER_DELAY_INFO_BODY body;
                ZORD_FITTER_DELAY_INFO_PARSER const parser(&body);
                switch (ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(section->get_string())) {
                case ZORD_KEYWORD_LEIM_SWITCH_ADJUSTMENT_DELAYS:
                    parser.parse_leim_switch_adjustment_delays(section);
                    break;
                case ZORD_KEYWORD_REFINED_DEST_WIRE_CLASS_ID_MAP:
                    parser.parse_refined_dest_wire_class_id_map(section);
                    break;
                case ZORD_KEYWORD_REFINED_SRC_WIRE_CLASS_ID_MAP:
                    parser.parse_refined_src_wire_class_id_map(section);
                    break;
                default: parser.parse_wcid_to_rc_map(section);
                }
            },
            c.message);
    }
}

} // namespace

namespace {

TEST(DelayFileScaling, FactorsAndComputationDataComeBackThroughTheText) {
    TEMPORARY_FOLDER const folder;
    ZORD_FITTER_DELAY_INFO_BODY body;
    body.set_delay_scaling_factors(0, DAT_SLOW_MODEL, false, true, {0.92f, 1.0f}, setting(0));
    body.set_delay_scaling_factors(0, DAT_FAST_MODEL, false, true, {0.8f, 1.2f}, setting(0));
    body.set_delay_scaling_factors(1, DAT_SLOW_MODEL, true, true, {0.5f, 0.75f}, setting(1));
    body.set_delay_scaling_factors(1, DAT_FAST_MODEL, true, true, {0.25f, 0.5f}, setting(1));
    body.add_scaling_factor_computation_data(1, setting(0), ZORD_DELAY(10e-12f, 20e-12f));
    body.add_scaling_factor_computation_data(1, setting(0), ZORD_DELAY(11e-12f, 21e-12f));

    ZORD_FITTER_DELAY_INFO_PARSER const writer(&body);
    ZORD_SYNTAX_NODE root(ZORD_SYNTAX_PARSER::get_root_string());
    writer.add_scaling_factors_to_syntax_tree(&root);
    writer.add_scaling_factors_computation_data_to_syntax_tree(&root);
    ZORD_SYNTAX_PARSER::dump_syntax_tree("scaling.fdi", &root);
    EXPECT_NE(read_file("scaling.fdi").find("NORMAL_CORNER (0.9200000167-1.0000000000)"), std::string::npos);

    ZORD_SYNTAX_PARSER reader({"scaling.fdi"}, "-+.:", false);
    ZORD_SYNTAX_NODE const* const read_root = reader.build_syntax_tree();
    ZORD_FITTER_DELAY_INFO_BODY read;
    ZORD_FITTER_DELAY_INFO_PARSER const parser(&read);
    parser.parse_scaling_factors(read_root->get_child_node(0));
    parser.parse_scaling_factors_computation_data(read_root->get_child_node(1));
    EXPECT_EQ(read.get_delay_scaling_factors(0, DAT_FAST_MODEL, false, setting(0), true),
              std::pair(0.8f, 1.2f));
    EXPECT_EQ(read.get_delay_scaling_factors(1, DAT_SLOW_MODEL, true, setting(1), true),
              std::pair(0.5f, 0.75f));
    EXPECT_EQ(read.get_delay_scaling_factors(0, DAT_SLOW_MODEL, true, setting(0), true),
              std::pair(1e30f, 0.0f));
    EXPECT_EQ(read.get_scaling_factor_computation_data(), body.get_scaling_factor_computation_data());
}

TEST(DelayFileScalingDeathTest, IncompleteScalingSectionsAreFatal) {
    struct CASE {
        char const* text;
        char const* message;
    };
    CASE const cases[] = {
        {"INTERCONNECT_SCALING_FACTORS (LOCAL (RISING FALLING))", "found_local && found_global"},
        {"INTERCONNECT_SCALING_FACTORS (LOCAL (RISING) GLOBAL (RISING FALLING))",
         "found_falling && found_rising"},
        {"INTERCONNECT_SCALING_FACTORS (LOCAL (RISING ({{ NORMAL_CORNER (1.0-1.0) POWER_SETTING "
         "(MAX_SETTING) "
         "MIN_CORNER (1.0-1.0) }}) FALLING) GLOBAL (RISING FALLING))",
         "seen_power_setting"},
        {"INTERCONNECT_SCALING_FACTORS (LOCAL (RISING ({{ POWER_SETTING (MAX_SETTING) NORMAL_CORNER "
         "(1.0-1.0) }}) "
         "FALLING) GLOBAL (RISING FALLING))",
         "seen_min_corner && seen_normal_corner && seen_power_setting"},
        {"INTERCONNECT_SCALING_FACTORS_COMPUTATION_DATA (LOCAL (MAX_SETTING ({{ RISE (1e-12) }})) GLOBAL)",
         "found_rise_delay && found_fall_delay"},
        {"INTERCONNECT_SCALING_FACTORS_COMPUTATION_DATA (LOCAL (HALF) GLOBAL)",
         "astr_exists_cdb_pwr_tile_setting_enum_by_string(grandchild_node->get_string().c_str())"},
    };
    TEMPORARY_FOLDER const folder;
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FATAL(
            {
                std::unique_ptr<ZORD_SYNTAX_PARSER> reader;
                ZORD_SYNTAX_NODE const* const section = read_section(reader, c.text);
                ZORD_FITTER_DELAY_INFO_BODY body;
                ZORD_FITTER_DELAY_INFO_PARSER const parser(&body);
                if (section->get_string() == "INTERCONNECT_SCALING_FACTORS")
                    parser.parse_scaling_factors(section);
                else
                    parser.parse_scaling_factors_computation_data(section);
            },
            c.message);
    }
}

} // namespace

namespace {

/// A whole delay file for the sample die, written by hand: one element of each pattern, all three switch
/// keyings, a lumped switch, a refined destination class, LEIM and LAB deltas, and a record with both
/// settings followed by one with setting 0 alone.
std::string hand_written_file(BOUND_BODY const& bound) {
    ZORD_ROUTE_INFO const* const routes = bound.body.get_die_info()->get_route_info();
    std::string const a =
        routes->get_string_representation(routes->get_global_id(ZORD_GRAPH_TYPE_ROUTING, 0));
    std::string const b =
        routes->get_string_representation(routes->get_global_id(ZORD_GRAPH_TYPE_ROUTING, 1));
    std::string const both = "DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (1.0e-11) FALL (2.0e-11) }\n"
                             "      { POWER_SETTING (LOW_POWER) RISE (1.5e-11) FALL (2.5e-11) }})";
    std::string const zero = "DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (3.0e-11) FALL (4.0e-11) }})";
    return "# sections in an order of their own\n"
           "LAB_OUTPUT_MODE_DELTA_DELAYS ({{ PORT (OPORT_COMBOUT) " +
           both +
           " }\n"
           "  { PORT (OPORT_REGOUT) " +
           zero +
           " }})\n"
           "DEVICE (" +
           std::string(dstr_get_debug_string(DEV_DEVICE_GENERIC)) +
           ")\n"
           "SPEED_GRADE (" +
           dstr_get_debug_string(DEV_SPEED_7) +
           ")\n"
           "ELEMENT_DELAYS ({\n"
           "  " +
           dstr_get_debug_string(type(12)) + " (TIMING_PATTERN (CONSTANT) " + zero +
           " MAXIMUM_LENGTH (1))\n"
           "  " +
           dstr_get_debug_string(type(30)) + " (TIMING_PATTERN (ID) " + both +
           " ID_PATTERN_DATA (\n"
           "    {{ ROUTING_ELEMENTS (" +
           a + ") " + both +
           " }\n"
           "    { ROUTING_ELEMENTS (" +
           b + ") " + zero +
           " }}))\n"
           "  " +
           dstr_get_debug_string(type(s_lab_line)) + " (TIMING_PATTERN (RC) " + zero +
           " RC_PATTERN_DATA (\n"
           "    {{ LENGTH (2) DRIVER (" +
           dstr_get_debug_string(driver(1)) +
           ") DELAY_DATA (\n"
           "      {{ WIRE_CLASS_ID (4) RC (1.0e-12) " +
           both +
           " }\n"
           "      { WIRE_CLASS_ID (5) RC (3.0e-12) " +
           zero +
           " }}) }})\n"
           "    WIRE_CLASS_ID_VECTOR (" +
           as_text(lab_line_classes(bound, {4})) +
           ")) })\n"
           "REFINED_DEST_WIRE_CLASS_ID_MAP ({{ WIRE_CLASS_ID (5) DRIVER (" +
           dstr_get_debug_string(driver(1)) +
           ") REFINED_WIRE_CLASS_ID (9) }})\n"
           "LEIM_SWITCH_ADJUSTMENT_DELAYS ({{ PORT (IPORT_DATAA) " +
           zero +
           " }})\n"
           "SWITCH_DELAYS ({\n"
           "  SWITCH_SAMPLING_METHODS ({{ FROM (" +
           dstr_get_debug_string(type(30)) + ") TO (" + dstr_get_debug_string(type(12)) +
           ") SWITCH_SAMPLING_TYPE (SWITCH_SAMPLING_TYPE_GID) }})\n"
           "  SWITCH_SAMPLING_TYPE_RE ({{ FROM (" +
           dstr_get_debug_string(type(12)) + ") TO (" + dstr_get_debug_string(type(30)) +
           ") FRONT_DELAY_LUMPED (TRUE)\n"
           "      DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (0) FALL (1) }}) }})\n"
           "  SWITCH_SAMPLING_TYPE_GID ({{ FROM (" +
           a + ") TO (" + b +
           ")\n"
           "      DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (1) FALL (1) } { POWER_SETTING (LOW_POWER) "
           "RISE (2) "
           "FALL (2) }}) }})\n"
           "  SWITCH_SAMPLING_TYPE_RC ({{ FROM (4) TO (5) DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (2) "
           "FALL (0) "
           "}}) }})\n"
           "  DELAY_RESOLUTION (1)\n"
           "  SWITCH_DELAY_IDS ({{ ID (0) DELAY (35) } { ID (1) DELAY (48) } { ID (2) DELAY (52) }}) })\n";
}

void expect_hand_written_values(ZORD_FITTER_DELAY_INFO const& handle, BOUND_BODY const& bound) {
    ZORD_ROUTE_INFO const* const routes = bound.body.get_die_info()->get_route_info();
    unsigned const a = routes->get_global_id(ZORD_GRAPH_TYPE_ROUTING, 0);
    unsigned const b = routes->get_global_id(ZORD_GRAPH_TYPE_ROUTING, 1);
    ZORD_DELAY const both0(1.0e-11f, 2.0e-11f), both1(1.5e-11f, 2.5e-11f), zero(3.0e-11f, 4.0e-11f);

    auto const* const constant = handle.get_fitter_delay_element(type(12));
    EXPECT_TRUE(constant->get_average_linear_delays(setting(1)) == zero)
        << "setting 1 falls back to setting 0";
    EXPECT_EQ(constant->get_wire_position_delays().size(), 2u);
    auto const* const id = handle.get_fitter_delay_element(type(30))->cast_to_id_pattern();
    EXPECT_TRUE(id->get_simple_delays(a, setting(1)) == both1);
    EXPECT_TRUE(id->get_simple_delays(b, setting(1)) == zero)
        << "the second group has no setting 1 of its own";
    EXPECT_TRUE(id->get_average_linear_delays(setting(1)) == both1);
    auto const* const rc = handle.get_fitter_delay_element(type(s_lab_line))->cast_to_rc_pattern();
    ZORD_DELAY const middle = rc->get_simple_delays(2, driver(1), 2.0e-12f, setting(0));
    EXPECT_FLOAT_EQ(middle.rise_delay, 2.0e-11f) << "halfway between 1e-11 and 3e-11";
    EXPECT_FLOAT_EQ(middle.fall_delay, 3.0e-11f);
    EXPECT_TRUE(rc->get_simple_delays(2, driver(1), 1.0e-12f, setting(1)) == both1);
    EXPECT_EQ(rc->m_vec_of_wire_class_id, lab_line_classes(bound, {4}));

    EXPECT_TRUE(handle.get_switch_property(type(12), type(30)).is_front_delay_lumped);
    EXPECT_TRUE(handle.get_gid_based_switch_property(a, b, setting(1)) == ZORD_DELAY_ID_PAIR(2, 2));
    EXPECT_TRUE(handle.get_rc_based_switch_property(4, 5, setting(1)) == ZORD_DELAY_ID_PAIR(2, 0));
    EXPECT_EQ(handle.get_switch_delay_lookup(), (MEM_VECTOR<int>{35, 48, 52}));
    ZORD_ELEM_PAIR pair(type(30), type(12));
    EXPECT_EQ(handle.get_elem_pair_switch_type(pair), ZORD_SWITCH_SAMPLING_TYPE_GID);
    ZORD_WCID_SWITCH_PAIR refined(5, driver(1));
    EXPECT_EQ(handle.get_refined_dest_wire_class_id(refined), 9);
    EXPECT_TRUE(handle.get_leim_switch_adjustment_delay(DB_IPORT_DATAA, setting(1)) == zero);
    EXPECT_TRUE(handle.get_lab_output_mode_delta_delay(DB_OPORT_COMBOUT, setting(1)) == both1);
    EXPECT_TRUE(handle.get_lab_output_mode_delta_delay(DB_OPORT_REGOUT, setting(1)) == zero);
    EXPECT_FALSE(handle.get_body()->get_lab_output_mode_delta_delays().at(DB_OPORT_REGOUT)[1].is_legal());
    static_cast<void>(both0);
}

TEST(DelayFile, AHandWrittenFileIsLoadedThroughTheCEntriesAndEchoed) {
    TEMPORARY_FOLDER const folder;
    BOUND_BODY bound;
    ZORD_DIE_INFO* const die = bound.sample.m_device->get_die_info()->cast_to_zor_die_info();
    ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
    die->set_fitter_delay_info(handle);
    zord_fdi_drl_set_die_info(handle, die);
    write_file("kb.fdi", hand_written_file(bound));

    FIO_PATH path((std::filesystem::current_path() / "kb.fdi").string());
    ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(handle, die, path));
    EXPECT_TRUE(zord_fdi_drl_is_data_loaded(handle));
    expect_hand_written_values(*handle, bound);

    // The echo is what was understood: read again, it gives the same tables and the same text.
    std::string const echo = read_file(path.fullpath() + ".from_ascii");
    ZORD_FITTER_DELAY_INFO* const again = zord_fdi_drl_mem_new();
    die->set_fitter_delay_info(again);
    zord_fdi_drl_set_die_info(again, die);
    write_file("echo.fdi", echo);
    FIO_PATH echo_path((std::filesystem::current_path() / "echo.fdi").string());
    ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(again, die, echo_path));
    expect_hand_written_values(*again, bound);
    EXPECT_EQ(read_file(echo_path.fullpath() + ".from_ascii"), echo);

    // Written to the family-level archive of the die's corner, the body loads into a fresh handle as it was.
    std::string const devices = (std::filesystem::current_path() / "devices").string();
    std::filesystem::create_directories(devices + "/" + DEV_DEVICE_LIST::get().folder(DEV_FAMILY_KORBANEL));
    gen_set_device_db_fullpath(devices);
    DMGR_UTILITY::set_speed_grade("Ck7");
    DMGR_UTILITY::set_loaded_timing_model_enum(DAT_SLOW_MODEL, DEV_TIMING_MODEL_SLOW);
    FIO_PATH family_path;
    DEV_PATH::build_family_level_file_path(DEV_FAMILY_KORBANEL, dstr_get_debug_string(DEV_DEVICE_GENERIC),
                                           &family_path, false);
    std::string corner =
        DMGR_UTILITY::get_speed_grade_timing_model_string(DAT_SLOW_MODEL, DEV_TIMING_MODEL_SLOW, false);
    for (char& c : corner)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    FIO_PATH archive(family_path.fullpath() + corner);
    ASSERT_TRUE(zord_fdi_drl_write_data_to_pdb(handle, archive));
    ZORD_FITTER_DELAY_INFO* const fresh = zord_fdi_drl_mem_new();
    die->set_fitter_delay_info(fresh);
    zord_fdi_drl_set_die_info(fresh, die);
    ASSERT_TRUE(zord_fdi_drl_load_data(fresh));
    expect_hand_written_values(*fresh, bound);
    zord_fdi_drl_mem_delete(fresh);

    die->set_fitter_delay_info(nullptr);
    zord_fdi_drl_mem_delete(again);
    zord_fdi_drl_mem_delete(handle);
}

/// A small file with its sections, records and fields out of the written order, and a resolution that the
/// reader skips: the echo is the body in the written form, worked out here line by line.
TEST(DelayFile, TheEchoIsTheBodyInTheWrittenOrderAndForms) {
    TEMPORARY_FOLDER const folder;
    BOUND_BODY bound;
    ZORD_DIE_INFO* const die = bound.sample.m_device->get_die_info()->cast_to_zor_die_info();
    ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
    die->set_fitter_delay_info(handle);
    zord_fdi_drl_set_die_info(handle, die);
    std::string const device = dstr_get_debug_string(DEV_DEVICE_GENERIC);
    std::string const speed_grade = dstr_get_debug_string(DEV_SPEED_7);
    std::string const e = dstr_get_debug_string(type(12));
    write_file("small.fdi",
               "LAB_OUTPUT_MODE_DELTA_DELAYS ({{ PORT (OPORT_REGOUT)\n"
               "  DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (3.0e-11) FALL (4.0e-11) }}) }\n"
               "  { DELAY ({{ FALL (2.5e-11) POWER_SETTING (LOW_POWER) RISE (1.5e-11) }\n"
               "           { POWER_SETTING (MAX_SETTING) RISE (1.0e-11) FALL (2.0e-11) }}) PORT "
               "(OPORT_COMBOUT) }})\n"
               "SWITCH_DELAYS ({ SWITCH_DELAY_IDS ({{ DELAY (35) ID (0) }}) DELAY_RESOLUTION (9)\n"
               "  SWITCH_SAMPLING_TYPE_RE ({{ TO (" +
                   e + ") FROM (" + e +
                   ") DELAY_ID ({{ POWER_SETTING (MAX_SETTING) RISE (0) FALL (0) }})\n"
                   "    FRONT_DELAY_LUMPED (TRUE) }}) })\n"
                   "ELEMENT_DELAYS ({ " +
                   e +
                   " (DELAY ({{ POWER_SETTING (MAX_SETTING) RISE (4.0e-11) FALL (4.1e-11) }})\n"
                   "  TIMING_PATTERN (CONSTANT)) })\n"
                   "SPEED_GRADE (" +
                   speed_grade + ")\nDEVICE (" + device + ")\n");
    FIO_PATH path((std::filesystem::current_path() / "small.fdi").string());
    ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(handle, die, path));

    // Floats as "%.10e" of their single-precision values: 4e-11 is 3.9999999840e-11, 4.1e-11 is
    // 4.0999998535e-11, 1e-11 9.9999999600e-12, 2e-11 1.9999999920e-11, 1.5e-11 1.4999999506e-11, 2.5e-11
    // 2.5000000334e-11 and 3e-11 2.9999999013e-11. Ports in their numeric order, COMBOUT 1 and REGOUT 2, by
    // the port's own name, which the translator writes and reads besides the identifier.
    std::string const expected = "DEVICE (" + device +
                                 ")\n"
                                 "SPEED_GRADE (" +
                                 speed_grade +
                                 ")\n"
                                 "ELEMENT_DELAYS (\n"
                                 "    { " +
                                 e +
                                 " (\n"
                                 "        { TIMING_PATTERN (CONSTANT)\n"
                                 "        DELAY (\n"
                                 "            {{ POWER_SETTING (MAX_SETTING)\n"
                                 "            RISE (3.9999999840e-11)\n"
                                 "            FALL (4.0999998535e-11) }}\n"
                                 "        ) }\n"
                                 "    ) }\n"
                                 ")\n"
                                 "SWITCH_DELAYS (\n"
                                 "    { SWITCH_SAMPLING_TYPE_RE (\n"
                                 "        {{ FROM (" +
                                 e +
                                 ")\n"
                                 "        TO (" +
                                 e +
                                 ")\n"
                                 "        FRONT_DELAY_LUMPED (TRUE)\n"
                                 "        DELAY_ID (\n"
                                 "            {{ POWER_SETTING (MAX_SETTING)\n"
                                 "            RISE (0)\n"
                                 "            FALL (0) }}\n"
                                 "        ) }}\n"
                                 "    )\n"
                                 "    DELAY_RESOLUTION (0)\n"
                                 "    SWITCH_DELAY_IDS (\n"
                                 "        {{ ID (0)\n"
                                 "        DELAY (35) }}\n"
                                 "    ) }\n"
                                 ")\n"
                                 "INTERCONNECT_SCALING_FACTORS (\n"
                                 "    { LOCAL (\n"
                                 "        { RISING\n"
                                 "        FALLING }\n"
                                 "    )\n"
                                 "    GLOBAL (\n"
                                 "        { RISING\n"
                                 "        FALLING }\n"
                                 "    ) }\n"
                                 ")\n"
                                 "LAB_OUTPUT_MODE_DELTA_DELAYS (\n"
                                 "    {{ PORT (COMBOUT)\n"
                                 "    DELAY (\n"
                                 "        {{ POWER_SETTING (MAX_SETTING)\n"
                                 "        RISE (9.9999999600e-12)\n"
                                 "        FALL (1.9999999920e-11) }\n"
                                 "        { POWER_SETTING (LOW_POWER)\n"
                                 "        RISE (1.4999999506e-11)\n"
                                 "        FALL (2.5000000334e-11) }}\n"
                                 "    ) }\n"
                                 "    { PORT (REGOUT)\n"
                                 "    DELAY (\n"
                                 "        {{ POWER_SETTING (MAX_SETTING)\n"
                                 "        RISE (2.9999999013e-11)\n"
                                 "        FALL (3.9999999840e-11) }}\n"
                                 "    ) }}\n"
                                 ")\n";
    EXPECT_EQ(read_file(path.fullpath() + ".from_ascii"), expected);

    die->set_fitter_delay_info(nullptr);
    zord_fdi_drl_mem_delete(handle);
}

/// A body of a family with several operating conditions is written with the data its factors are computed
/// from in place of the factors, and the whole file reads back into a body of that family.
TEST(DelayFile, SeveralOperatingConditionsWriteTheComputationDataInPlaceOfTheFactors) {
    TEMPORARY_FOLDER const folder;
    auto const of_several_conditions = [](BOUND_BODY& bound) {
        bound.body.get_die_info()->get_basic_info()->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY,
                                                                               DEV_FAMILY_HERON);
        ASSERT_TRUE(bound.body.has_multiple_operating_conditions());
    };
    BOUND_BODY written;
    of_several_conditions(written);
    auto constant = std::make_unique<ZORD_FITTER_DELAY_ELEMENT_CONSTANT>(type(12));
    ZORD_DELAY average(40e-12f, 41e-12f);
    constant->set_average_linear_delays(average, setting(0));
    written.body.add_fitter_delay_element(constant.release());
    written.body.set_lab_output_mode_delta_delay(DB_OPORT_COMBOUT, ZORD_DELAY(8e-12f, 9e-12f), setting(0));
    written.body.set_refined_src_wire_class_id_map({{{4, 2}, 42}, {{4, 1}, 43}});
    written.body.set_delay_scaling_factors(0, DAT_SLOW_MODEL, false, true, {0.92f, 1.0f}, setting(0));
    written.body.add_scaling_factor_computation_data(1, setting(0), ZORD_DELAY(10e-12f, 20e-12f));
    written.body.add_scaling_factor_computation_data(1, setting(0), ZORD_DELAY(11e-12f, 21e-12f));
    written.body.add_scaling_factor_computation_data(0, setting(1), ZORD_DELAY(12e-12f, 22e-12f));
    FIO_PATH const path((std::filesystem::current_path() / "several.fdi").string());
    written.body.dump_to_ascii(path);
    std::string const text = read_file(path.fullpath());
    EXPECT_NE(text.find("\nINTERCONNECT_SCALING_FACTORS_COMPUTATION_DATA ("), std::string::npos) << text;
    EXPECT_EQ(text.find("\nINTERCONNECT_SCALING_FACTORS ("), std::string::npos) << text;

    BOUND_BODY read;
    of_several_conditions(read);
    read.body.process_fdi_file(path);
    EXPECT_EQ(read.body.get_scaling_factor_computation_data(),
              written.body.get_scaling_factor_computation_data());
    ASSERT_EQ(read.body.get_scaling_factor_computation_data().size(), 2u);
    EXPECT_EQ(read.body.get_refined_src_wire_class_id_pair_list(),
              written.body.get_refined_src_wire_class_id_pair_list());
    for (auto [key, refined] : {std::pair<ZORD_WCID_PAIR, short>{{4, 2}, 42}, {{4, 1}, 43}}) {
        ASSERT_TRUE(read.body.has_refined_src_wire_class_id(key));
        EXPECT_EQ(read.body.get_refined_src_wire_class_id(key), refined);
    }
    EXPECT_EQ(read.body.get_delay_scaling_factors(0, DAT_SLOW_MODEL, false, setting(0), true),
              std::pair(1e30f, 0.0f))
        << "the factors themselves are not written";
    EXPECT_TRUE(read.body.get_fitter_delay_element(type(12))->get_average_linear_delays(setting(0)) ==
                average);
}

TEST(DelayFileDeathTest, AFileWithoutItsMandatorySectionsNamesThem) {
    TEMPORARY_FOLDER const folder;
    write_file("empty.fdi", "# nothing\n");
    EXPECT_FATAL_LOGGED(
        {
            BOUND_BODY bound;
            bound.body.process_fdi_file(FIO_PATH("empty.fdi"));
        },
        "Mandatory field(s) missing: DEVICE SPEED_GRADE ELEMENT_DELAYS SWITCH_DELAYS "
        "LAB_OUTPUT_MODE_DELTA_DELAYS",
        "Could not find mandatory fields in FDI file.");
    // Without the file the builder runs, which needs the die's device to be the current one.
    EXPECT_FATAL(
        {
            BOUND_BODY bound;
            bound.body.load_data_from_ascii(bound.body.get_die_info(), FIO_PATH("missing.fdi"));
        },
        "m_dev_device != NULL");
}

} // namespace
