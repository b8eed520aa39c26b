/*
 * Tests the sections for refined wire classes, wire class to RC values and port delays apart from
 * the rest of a delay file. One test fills a body, writes its sections into a syntax tree, dumps
 * the tree as text and parses that into a second body, which must hold the same tables. The others
 * start from text written by hand: one looks at what is stored for a setting that a record omits,
 * and one goes through malformed records that must end in a fatal error.
 */
#include "tests/ddb/zord/ascii/delay_file_sections.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

TEST(DelayFileWireClasses, TheMapsAndPortDeltasComeBackThroughTheText) {
    TEMPORARY_FOLDER const folder;
    ZORD_FITTER_DELAY_INFO_BODY body;
    // The key -1 here and the negative LEIM rise below put minus signs into the text, so the
    // reader has to accept signed numbers both as IDs and as delays.
    body.set_refined_dest_wire_class_id_map({{{4, driver(3)}, 40}, {{-1, driver(0)}, 41}});
    body.set_refined_src_wire_class_id_map({{{4, 2}, 42}, {{4, 1}, 43}});
    body.set_wcid_to_rc_map({{4, 1.5e-12f}, {-1, 2.5e-12f}});
    // DATAC is set before DATAA so that the order in the tree shows sorting by port and not the
    // order of the calls. It also lacks setting 1, which DATAA has.
    body.set_leim_switch_adjustment_delay(DB_IPORT_DATAC, ZORD_DELAY(-0.5e-12f, 1e-12f), setting(0));
    body.set_leim_switch_adjustment_delay(DB_IPORT_DATAA, ZORD_DELAY(2e-12f, 3e-12f), setting(0));
    body.set_leim_switch_adjustment_delay(DB_IPORT_DATAA, ZORD_DELAY(4e-12f, 5e-12f), setting(1));
    body.set_lab_output_mode_delta_delay(DB_OPORT_COMBOUT, ZORD_DELAY(8e-12f, 9e-12f), setting(0));

    ZORD_FITTER_DELAY_INFO_PARSER const writer(&body);
    ZORD_SYNTAX_NODE root(ZORD_SYNTAX_PARSER::get_root_string());
    // The order of these five calls fixes the child index of each section. The same indices, 0 to
    // 4, pick the sections again after reading, so a call moved here must be moved there as well.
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

    // Comparing the complete lists and maps also catches entries that were added or lost, which a
    // lookup of single keys would miss.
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
    // Declared outside the helper, which fills it, so that the parser is still there while the
    // section is in use.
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
    // Reads the table itself, where the gap stays visible as an illegal delay. The setting 0
    // values of the same record are not copied into it.
    EXPECT_FALSE(body.get_lab_output_mode_delta_delays().at(DB_OPORT_REGOUT)[1].is_legal());
}

TEST(DelayFileWireClassesDeathTest, BadRecordsAreFatal) {
    // One malformed section and a piece of the message its parser must fail with.
    struct CASE {
        char const* text;
        char const* message;
    };
    // The first text repeats a port. Its first record must be accepted for the second to be
    // refused, so a delay of 0 counts as legal. The second and third both lack a delay value, yet
    // the second expects the port error, so the port name is checked first. The fifth has no load
    // position, and the last uses DRIVER in a map that does not take it.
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
    // The keyword of the section picks the parse method, so a text for another kind of section
    // needs a case of its own in the switch.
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
                // Reached by WIRE_CLASS_ID_TO_RC_MAP, but also by any keyword without a case
                // above.
                default: parser.parse_wcid_to_rc_map(section);
                }
            },
            c.message);
    }
}

} // namespace
