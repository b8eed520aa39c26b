/*
 * Checks the two scaling sections of the delay text: the factor ranges and the delays they were
 * computed from. The first test writes both sections from one body, reads the file into another
 * and compares them; the second feeds incomplete sections to the parser and expects each to be
 * fatal. Neither needs a body bound to a device. The sections are found again by their position
 * under the root, so the order of the writer calls decides which parse method gets which child.
 */
#include "tests/ddb/zord/ascii/delay_file_sections.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

TEST(DelayFileScaling, FactorsAndComputationDataComeBackThroughTheText) {
    TEMPORARY_FOLDER const folder;
    ZORD_FITTER_DELAY_INFO_BODY body;
    // Each of the four calls has its own range, so factors that end up under the wrong model or
    // setting are noticed.
    body.set_delay_scaling_factors(0, DAT_SLOW_MODEL, false, true, {0.92f, 1.0f}, setting(0));
    body.set_delay_scaling_factors(0, DAT_FAST_MODEL, false, true, {0.8f, 1.2f}, setting(0));
    body.set_delay_scaling_factors(1, DAT_SLOW_MODEL, true, true, {0.5f, 0.75f}, setting(1));
    body.set_delay_scaling_factors(1, DAT_FAST_MODEL, true, true, {0.25f, 0.5f}, setting(1));
    body.add_scaling_factor_computation_data(1, setting(0), ZORD_DELAY(10e-12f, 20e-12f));
    // A second delay under the same index and setting, so that repeated data takes part in the
    // comparison at the end.
    body.add_scaling_factor_computation_data(1, setting(0), ZORD_DELAY(11e-12f, 21e-12f));

    ZORD_FITTER_DELAY_INFO_PARSER const writer(&body);
    // The root lives on the stack and gathers one section from each writer call, in call order.
    ZORD_SYNTAX_NODE root(ZORD_SYNTAX_PARSER::get_root_string());
    writer.add_scaling_factors_to_syntax_tree(&root);
    writer.add_scaling_factors_computation_data_to_syntax_tree(&root);
    ZORD_SYNTAX_PARSER::dump_syntax_tree("scaling.fdi", &root);
    // Factors are printed with ten digits after the point: the float nearest to 0.92 shows as
    // 0.9200000167, while 1.0 is exact.
    EXPECT_NE(read_file("scaling.fdi").find("NORMAL_CORNER (0.9200000167-1.0000000000)"), std::string::npos);

    ZORD_SYNTAX_PARSER reader({"scaling.fdi"}, "-+.:", false);
    ZORD_SYNTAX_NODE const* const read_root = reader.build_syntax_tree();
    ZORD_FITTER_DELAY_INFO_BODY read;
    ZORD_FITTER_DELAY_INFO_PARSER const parser(&read);
    parser.parse_scaling_factors(read_root->get_child_node(0));
    parser.parse_scaling_factors_computation_data(read_root->get_child_node(1));
    // Exact comparison works because the printed digits are enough to give back the same float.
    EXPECT_EQ(read.get_delay_scaling_factors(0, DAT_FAST_MODEL, false, setting(0), true),
              std::pair(0.8f, 1.2f));
    EXPECT_EQ(read.get_delay_scaling_factors(1, DAT_SLOW_MODEL, true, setting(1), true),
              std::pair(0.5f, 0.75f));
    // This combination was never set. It answers with an empty range, whose lower end 1e30 lies
    // above its upper end 0.
    EXPECT_EQ(read.get_delay_scaling_factors(0, DAT_SLOW_MODEL, true, setting(0), true),
              std::pair(1e30f, 0.0f));
    EXPECT_EQ(read.get_scaling_factor_computation_data(), body.get_scaling_factor_computation_data());
}

TEST(DelayFileScalingDeathTest, IncompleteScalingSectionsAreFatal) {
    struct CASE {
        char const* text;
        char const* message;
    };
    // A bare RISING or FALLING counts as present, so the texts can be short. In the third case all
    // three fields are there, but a corner comes before POWER_SETTING, which has to be first; in
    // the fourth MIN_CORNER is absent.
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
        // The section's own name picks the parse method, so one table serves both kinds. The
        // reader is declared first because the section belongs to the tree it built.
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
