#include "ddb/zord/cache/zord_fdi_cache.h"
#include "host/core/cfg_settings.h"
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

/// Sets a setting for as long as the object lives.
class SETTING {
public:
    SETTING(std::string key, std::string value) : m_key(std::move(key)) { cfg_set_value(m_key, value); }
    ~SETTING() { cfg_set_value(m_key, ""); }

private:
    std::string m_key;
};

/// A die with one chain from a logic-element output over an H4 wire into a LAB line.
void add_chain(SMALL_DIE& die) {
    unsigned const source = die.add_nodes(re(45), 1).front();
    unsigned const wire = die.add_nodes(re(264), 1, 6, 2, 4, 2).front();
    unsigned const sink = die.add_nodes(re(276), 1, 9).front();
    die.build().add_edge(source, wire);
    die.build().add_edge(wire, sink);
}

std::vector<std::string> stage_names(BUILDER const& builder) {
    std::vector<std::string> names;
    for (BUILDER::FDI_STAGE_INFO const& stage : builder.get_fdi_stage_info())
        names.push_back(stage.name);
    return names;
}

std::vector<std::string> setting_stages(std::string const& setting) {
    std::vector<std::string> names;
    for (char const* stage :
         {"node_delay_sampling", "sample_characteristic_switch_delays", "sample_periphery_switch_delays",
          "sample_wire_class_based_switch_delays", "sample_res_implicitly_driven_by_leims",
          "sample_special_re_to_re_switches", "sample_additional_switch_delays"})
        names.push_back(std::string(stage) + " : " + setting);
    return names;
}

std::vector<std::string> joined(std::vector<std::vector<std::string>> const& parts) {
    std::vector<std::string> all;
    for (auto const& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<std::string> const s_setup_stages = {"setup_periphery_sampling_data",
                                                 "setup_data_for_building_connection_lookup_table",
                                                 "building_connection_lookup_table"};

TEST(BuilderFrame, AFirstBuildRunsEveryStageOfFullPowerAndSavesTheCacheOnce) {
    TEMPORARY_FOLDER folder;
    SMALL_DIE die;
    add_chain(die);
    auto builder = die.make_builder();
    EXPECT_FALSE(PROBE::has_low_power_mode(*builder));
    builder->build();
    EXPECT_EQ(stage_names(*builder), joined({{"loading FDI cache"},
                                             s_setup_stages,
                                             setting_stages("Full power"),
                                             {"saving to FDI cache", "end_of_fdi_delay_sampling"}}));
    ASSERT_NE(PROBE::cache(*builder), nullptr);
    EXPECT_FALSE(PROBE::cache(*builder)->is_data_loaded_from_pdb());
    EXPECT_TRUE(PROBE::cache(*builder)->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH));
    std::string const archive = ZORD_FDI_CACHE::get_pdb_file_name(die.die());
    bool written = false;
    for (auto const& entry : std::filesystem::directory_iterator("."))
        written = written || entry.path().filename().string().starts_with(archive);
    EXPECT_TRUE(written) << archive;
}

TEST(BuilderFrame, ALowPowerModeSamplesBothSettingsAndSavesAfterTheFirst) {
    TEMPORARY_FOLDER folder;
    SMALL_DIE die(DEV_FAMILY_CORVANE, 12, 10, 0, {re(227)});
    add_chain(die);
    auto builder = die.make_builder();
    EXPECT_TRUE(PROBE::has_low_power_mode(*builder));
    builder->build();
    EXPECT_EQ(stage_names(*builder), joined({{"loading FDI cache"},
                                             s_setup_stages,
                                             setting_stages("Full power"),
                                             {"saving to FDI cache"},
                                             setting_stages("Low power"),
                                             {"end_of_fdi_delay_sampling"}}));
}

TEST(BuilderFrame, ADisabledCacheIsNeitherLoadedNorSaved) {
    TEMPORARY_FOLDER folder;
    SETTING const disabled("fdi_builder_disable_fdi_cache", "on");
    SMALL_DIE die;
    add_chain(die);
    auto builder = die.make_builder();
    builder->build();
    EXPECT_EQ(stage_names(*builder),
              joined({s_setup_stages, setting_stages("Full power"), {"end_of_fdi_delay_sampling"}}));
    EXPECT_EQ(PROBE::cache(*builder), nullptr);
    for (auto const& entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().string().find("cache"), std::string::npos) << entry.path();
}

TEST(BuilderFrame, ACacheReadFromItsArchiveIsReplayedAndNotSavedAgain) {
    TEMPORARY_FOLDER folder;
    {
        SMALL_DIE die;
        add_chain(die);
        die.make_builder()->build();
    }
    SMALL_DIE die;
    add_chain(die);
    auto builder = die.make_builder();
    builder->build();
    EXPECT_EQ(stage_names(*builder), joined({{"loading FDI cache"},
                                             s_setup_stages,
                                             setting_stages("Full power"),
                                             {"end_of_fdi_delay_sampling"}}));
    ASSERT_NE(PROBE::cache(*builder), nullptr);
    EXPECT_TRUE(PROBE::cache(*builder)->is_data_loaded_from_pdb());
    // The preparation objects are freed once they are replayed.
    EXPECT_TRUE(PROBE::cache(*builder)->get_objects(ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH).empty() ||
                PROBE::cache(*builder)->get_objects(ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH).front() ==
                    nullptr);
}

TEST(BuilderFrame, TheStageReportGivesEachStageItsTimeAndPathsAndClosesWithAll) {
    TEMPORARY_FOLDER folder;
    SMALL_DIE die;
    add_chain(die);
    auto builder = die.make_builder();
    builder->build();
    std::ifstream file(builder->get_file_prefix() + "_stage_info.txt");
    ASSERT_TRUE(file.good());
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    auto const& stages = builder->get_fdi_stage_info();
    // A header, one row for each stage but the last, the rule and the total.
    ASSERT_EQ(lines.size(), stages.size() + 2);
    char header[128];
    std::snprintf(header, sizeof header, "%-53s %10s %15s", "STAGE", "TIME", "SAMPLED_PATHS");
    EXPECT_EQ(lines.front(), header);
    for (std::size_t i = 0; i + 1 < stages.size(); ++i) {
        char row[128];
        std::snprintf(row, sizeof row, "%-53s %10d %15d", stages[i].name.c_str(),
                      stages[i + 1].start_time - stages[i].start_time, 0);
        EXPECT_EQ(lines[i + 1], row);
    }
    EXPECT_EQ(lines[stages.size()], std::string(80, '='));
    char all[128];
    std::snprintf(all, sizeof all, "%-53s %10d %15d", "ALL",
                  stages.back().start_time - stages.front().start_time, 0);
    EXPECT_EQ(lines.back(), all);
}

TEST(BuilderFrame, TypeNamesComeFromTheTranslatorAndTypeZeroIsInvalid) {
    SMALL_DIE die;
    add_chain(die);
    auto builder = die.make_builder();
    EXPECT_EQ(builder->get_re_name_string(re(0)), "INVALID");
    EXPECT_EQ(builder->get_re_name_string(re(276)), "LAB_LINE");
    EXPECT_EQ(builder->get_re_node_type(die.die()->get_route_info()->get_global_id_of(re(264), 0)), 264);
}

TEST(BuilderFrameDeathTest, BrokenPreconditionsStopTheBuilder) {
    SMALL_DIE die;
    add_chain(die);
    EXPECT_FATAL(BUILDER(nullptr, BUILDER::DEFAULT_CONTROLS), "m_delays != NULL");
    ZORD_FITTER_DELAY_INFO_BODY unbound;
    EXPECT_FATAL(BUILDER(&unbound, BUILDER::DEFAULT_CONTROLS), "m_zord_die_info != 0");
    EXPECT_FATAL(
        {
            auto builder = die.make_builder();
            builder->get_re_node_type(DEV_ILLEGAL_GLOBAL_ID);
        },
        "re != NULL");
    EXPECT_FATAL(
        {
            auto builder = die.make_builder();
            builder->setup_sampling_environment_for_power_setting(CDB_PWR_TILE_SETTING_MAX);
        },
        "pwr_setting >= 0 && pwr_setting < CDB_PWR_TILE_SETTING_MAX");
    EXPECT_FATAL(
        {
            TEMPORARY_FOLDER folder;
            SETTING const once("fdi_builder_only_build_one_fdi", "on");
            die.make_builder()->build();
        },
        "finished building one FDI");
}

} // namespace
