// The switch stages on the sample dies: a whole build through the C entry points samples every switch the
// die can use, and leaves the LAB's output-mode and data-input adjustments in the body.
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/die/zord_die_info.h"
#include "host/names/cdb_pwr_tile_setting_enum.h"
#include "sample/devices/fdi_sample_die.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

/// Builds the recipe's delays in this process, from no delay file, as the host's first run does.
void build_sample_die(FDI_SAMPLE_RECIPE const& recipe, ZORD_FITTER_DELAY_INFO*& handle) {
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    DMGR_UTILITY::set_speed_grade("C6");
    DMGR_UTILITY::set_current_device(fdi_build_sample_device(recipe).release());
    ZORD_DIE_INFO* const die = DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info();
    handle = zord_fdi_drl_mem_new();
    ZORD_DIE_BUILDER::set_fitter_delay_info(die, handle);
    zord_fdi_drl_set_die_info(handle, die);
    FIO_PATH path("sample.fdi");
    ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(handle, die, path));
}

/// Hands back what build_sample_die made.
void release_sample_die(ZORD_FITTER_DELAY_INFO* handle) {
    ZORD_DIE_BUILDER::set_fitter_delay_info(
        DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info(), nullptr);
    zord_fdi_drl_mem_delete(handle);
    DMGR_UTILITY::set_current_device(nullptr);
}

bool logged(DEBUG_LOG const& log, std::string const& line) {
    return std::find(log.lines().begin(), log.lines().end(), line) != log.lines().end();
}

TEST(SampleDieSwitches, EverySwitchIsSampledAndTheLabDeltasAreRelativeToTheFastest) {
    struct CASE {
        char const* name;
        FDI_SAMPLE_RECIPE recipe;
    };
    for (CASE const& c : {CASE{"family 6", FDI_SAMPLE_FAMILY_6}, CASE{"family 50", FDI_SAMPLE_FAMILY_50}}) {
        SCOPED_TRACE(c.name);
        TEMPORARY_FOLDER folder;
        IN_CHILD_PROCESS({
            DEBUG_LOG log("ZORD_FDI");
            ZORD_FITTER_DELAY_INFO* handle = nullptr;
            build_sample_die(c.recipe, handle);
            EXPECT_TRUE(logged(log, "Perfect. All switches are sampled"));
            ZORD_FITTER_DELAY_INFO_BODY const* const body = handle->get_body();
            // The combinational output is the reference of the output modes.
            EXPECT_EQ(
                body->get_lab_output_mode_delta_delay(DB_OUTPUT_PORT_TYPE{9}, CDB_PWR_TILE_SETTING_ENUM{}),
                ZORD_DELAY(0.0f, 0.0f));
            EXPECT_TRUE(body->has_lab_output_mode_delta_delay(DB_OPORT_Q));
            // Each half's fastest data input adjusts by nothing, and no input is faster.
            float min_rise = 1.0f;
            float min_fall = 1.0f;
            for (int port = 12; port <= 17; ++port) {
                ASSERT_TRUE(body->has_leim_switch_adjustment_delay(DB_INPUT_PORT_TYPE{port})) << port;
                ZORD_DELAY const adjustment = body->get_leim_switch_adjustment_delay(
                    DB_INPUT_PORT_TYPE{port}, CDB_PWR_TILE_SETTING_ENUM{});
                min_rise = std::min(min_rise, adjustment.rise_delay);
                min_fall = std::min(min_fall, adjustment.fall_delay);
            }
            EXPECT_EQ(min_rise, 0.0f);
            EXPECT_EQ(min_fall, 0.0f);
            // Every switch delay of the body lies on the quantised table, which holds at most a thousand.
            EXPECT_LE(body->get_switch_delay_lookup().size(), 1000u);
            EXPECT_TRUE(std::is_sorted(body->get_switch_delay_lookup().begin(),
                                       body->get_switch_delay_lookup().end()));
            EXPECT_GE(body->get_switch_delay_resolution(), 1);
            release_sample_die(handle);
        });
    }
}

/// The stage names of the report that a build leaves in the current folder, in their rows' order.
std::vector<std::string> reported_stages() {
    std::vector<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename().string().ends_with("_stage_info.txt")) {
            std::ifstream report(entry.path());
            std::regex const row(R"(^(.*\S)\s+-?\d+\s+-?\d+$)");
            std::string line;
            std::getline(report, line);
            while (std::getline(report, line) && !line.starts_with("=")) {
                std::smatch parts;
                if (std::regex_match(line, parts, row))
                    names.push_back(parts[1]);
            }
        }
    return names;
}

/// The stage rows that a build of the recipe leaves, sampled in `settings` power settings from no cache.
std::vector<std::string> expected_stages(int settings) {
    std::vector<std::string> expected{"loading FDI cache", "setup_periphery_sampling_data",
                                      "setup_data_for_building_connection_lookup_table",
                                      "building_connection_lookup_table"};
    char const* const per_setting[] = {"node_delay_sampling",
                                       "sample_characteristic_switch_delays",
                                       "sample_periphery_switch_delays",
                                       "sample_wire_class_based_switch_delays",
                                       "sample_res_implicitly_driven_by_leims",
                                       "sample_special_re_to_re_switches",
                                       "sample_additional_switch_delays"};
    for (int setting = 0; setting < settings; ++setting) {
        std::string const suffix =
            std::string(" : ") + astr_get_user_string(static_cast<CDB_PWR_TILE_SETTING_ENUM>(setting));
        for (char const* stage : per_setting)
            expected.push_back(stage + suffix);
        // A cache created empty is saved once, after the first setting.
        if (setting == 0)
            expected.push_back("saving to FDI cache");
    }
    return expected;
}

TEST(SampleDieSwitches, TheStagesRunInTheirOrderOnceForEachPowerSetting) {
    struct CASE {
        char const* name;
        FDI_SAMPLE_RECIPE recipe;
        int settings;
    };
    // Family 50's logic block depends on the power setting, so its dies are sampled in both.
    for (CASE const& c :
         {CASE{"family 6", FDI_SAMPLE_FAMILY_6, 1}, CASE{"family 50", FDI_SAMPLE_FAMILY_50, 2}}) {
        SCOPED_TRACE(c.name);
        TEMPORARY_FOLDER folder;
        IN_CHILD_PROCESS({
            ZORD_FITTER_DELAY_INFO* handle = nullptr;
            build_sample_die(c.recipe, handle);
            release_sample_die(handle);
            EXPECT_EQ(reported_stages(), expected_stages(c.settings));
        });
    }
}

TEST(SampleDieSwitches, OnlyOneBuildEndsTheRunOnceItsTablesAndReportsAreMade) {
    TEMPORARY_FOLDER folder;
    EXPECT_FATAL(
        {
            cfg_set_value("fdi_builder_only_build_one_fdi", "on");
            ZORD_FITTER_DELAY_INFO* handle = nullptr;
            build_sample_die(FDI_SAMPLE_FAMILY_6, handle);
        },
        "finished building one FDI");
    // The stopped build went the whole way: its report is a whole build's, and the first pass wrote its node
    // statistics; the delays it made were never stored.
    EXPECT_EQ(reported_stages(), expected_stages(1));
    bool statistics = false;
    for (auto const& entry : std::filesystem::directory_iterator("."))
        statistics = statistics || entry.path().filename().string().ends_with("_node_sampling_stats.txt");
    EXPECT_TRUE(statistics);
    EXPECT_FALSE(std::filesystem::exists("sample.fdi"));
}

/// The lines of the first file in the current folder whose name ends so, each split at its tabs; the
/// header line is left out. Empty when there is none.
std::vector<std::vector<std::string>> echo_rows(std::string const& ending, std::string& header) {
    std::vector<std::vector<std::string>> rows;
    for (auto const& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename().string().ends_with(ending)) {
            std::ifstream file(entry.path());
            std::getline(file, header);
            for (std::string line; std::getline(file, line);) {
                // Every value is followed by a tab, the last one too.
                EXPECT_TRUE(line.ends_with("\t")) << line;
                std::vector<std::string> fields;
                for (std::size_t start = 0, tab; (tab = line.find('\t', start)) != std::string::npos;
                     start = tab + 1)
                    fields.push_back(line.substr(start, tab - start));
                rows.push_back(fields);
            }
        }
    return rows;
}

TEST(SampleDieSwitches, TheEchoSettingsLeaveTheWireClassSummaryAndItsEvaluation) {
    struct CASE {
        char const* name;
        bool all_wires;
    };
    for (CASE const& c : {CASE{"summary", false}, CASE{"summary and evaluation", true}}) {
        SCOPED_TRACE(c.name);
        TEMPORARY_FOLDER folder;
        IN_CHILD_PROCESS({
            cfg_set_value("fdi_enable_echo_files_during_generation", "on");
            cfg_set_value("fdi_debug_sample_all_wires_with_length", c.all_wires ? "on" : "off");
            ZORD_FITTER_DELAY_INFO* handle = nullptr;
            build_sample_die(FDI_SAMPLE_FAMILY_6, handle);
            ZORD_ROUTE_INFO_BODY const* const route = DMGR_UTILITY::get_current_device()
                                                          ->get_die_info()
                                                          ->cast_to_zor_die_info()
                                                          ->get_route_info()
                                                          ->get_body();
            auto const& rc_of_class = handle->get_body()->get_wcid_to_rc_map();

            std::string header;
            auto const summary = echo_rows("_fdi_wire_class_summary.echo", header);
            EXPECT_EQ(header, "RE_Type\tLength\tSampled_GID\tMCF_String\tWCID\tRC\tFall_Delay\tRise_Delay\t"
                              "Driver_Enum");
            EXPECT_GT(summary.size(), 5u);
            for (auto const& row : summary) {
                ASSERT_EQ(row.size(), 9u);
                // The representative by its id and its text, the class's rc as the body keeps it, and a
                // delay of whole picoseconds.
                unsigned const gid = static_cast<unsigned>(std::stoul(row[2]));
                EXPECT_EQ(row[3], route->get_string_representation(gid));
                EXPECT_EQ(dstr_get_debug_string(route->get_route_element(gid)->get_element_enum()), row[0]);
                auto const rc = rc_of_class.find(static_cast<short>(std::stoi(row[4])));
                ASSERT_NE(rc, rc_of_class.end()) << row[4];
                EXPECT_NEAR(std::stod(row[5]), rc->second, 1e-5 * rc->second);
                EXPECT_GT(std::stoi(row[6]), 0);
                EXPECT_GT(std::stoi(row[7]), 0);
            }

            auto const evaluation = echo_rows("_fdi_wire_class_evaluation.echo", header);
            if (!c.all_wires) {
                EXPECT_TRUE(evaluation.empty());
            } else {
                EXPECT_EQ(header, "RE_Type\tWCID\tmin_delay_in_wc\tmax_delay_in_wc\tspread_in_wc\t"
                                  "avg_delay_in_wc\tvariance\tnum_nodes_in_wc");
                EXPECT_FALSE(evaluation.empty());
                for (auto const& row : evaluation) {
                    ASSERT_EQ(row.size(), 8u);
                    int const low = std::stoi(row[2]);
                    int const high = std::stoi(row[3]);
                    EXPECT_EQ(std::stoi(row[4]), high - low);
                    EXPECT_LE(low, std::stod(row[5]));
                    EXPECT_GE(high, std::stod(row[5]));
                    EXPECT_GE(std::stod(row[6]), 0.0);
                    EXPECT_GE(std::stoi(row[7]), 1);
                    EXPECT_TRUE(rc_of_class.contains(static_cast<short>(std::stoi(row[1])))) << row[1];
                }
            }
            release_sample_die(handle);
        });
    }
}

} // namespace
