/*
 * Checks what the builder settles around the sampling itself: the modes it takes from family, die
 * and settings, the states of its cache, the stage report, type names and the preconditions that
 * stop it. Most tests lay add_chain's route on a small die and only then have the die make the
 * builder, so nodes, edges and settings must be in place before make_builder. State that the
 * builder does not publish is read through PROBE. The cache and report tests hold a temporary
 * folder for the files they write.
 */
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
    // The call uses m_key because key has already been moved from when the body runs.
    SETTING(std::string key, std::string value) : m_key(std::move(key)) { cfg_set_value(m_key, value); }
    // The value that stood before is not saved, so an inner object on the same key would not give
    // the outer one's value back.
    ~SETTING() { cfg_set_value(m_key, ""); }

private:
    std::string m_key;
};

/// A die with one chain from a logic-element output over an H4 wire into a LAB line.
void add_chain(SMALL_DIE& die) {
    // Each call asks for a single node, so front() is that node's global id.
    unsigned const source = die.add_nodes(re(45), 1).front();
    unsigned const wire = die.add_nodes(re(264), 1, 6, 2, 4, 2).front();
    unsigned const sink = die.add_nodes(re(276), 1, 9).front();
    // Edges run from driver to driven node; these two make the order source, wire, sink.
    die.build().add_edge(source, wire);
    die.build().add_edge(wire, sink);
    // The clock buffer that family 6 times from a LAB line, and the interface node of every die.
    die.add_nodes(re(358), 1, 10, 8);
    die.add_nodes(re(513), 1, 9);
}

// Names come in the order the builder recorded its stages, so comparing the whole list also
// catches an extra or misplaced stage.
std::vector<std::string> stage_names(BUILDER const& builder) {
    std::vector<std::string> names;
    for (BUILDER::FDI_STAGE_INFO const& stage : builder.get_fdi_stage_info())
        names.push_back(stage.name);
    return names;
}

TEST(BuilderFrame, APowerDependentLogicBlockGivesALowPowerMode) {
    // Both passes differ only in the die's list of power-dependent types, so the mode must follow
    // that list and not the family.
    for (bool dependent : {false, true}) {
        SCOPED_TRACE(dependent);
        SMALL_DIE die(DEV_FAMILY_CORVANE, 12, 10, 0,
                      dependent ? std::vector<DEV_ELEMENT_ENUM>{re(227)} : std::vector<DEV_ELEMENT_ENUM>{});
        add_chain(die);
        auto builder = die.make_builder();
        EXPECT_EQ(PROBE::has_low_power_mode(*builder), dependent);
        // The new sampling path construction and its rc quantum are the INI's choice on this family.
        EXPECT_FALSE(PROBE::uses_new_sampling_path_construction(*builder));
        EXPECT_FALSE(builder->get_sampling_controls().quantize_rc);
        EXPECT_FLOAT_EQ(builder->get_sampling_controls().rc_resolution, 1e-15f);
    }
    {
        // Asked for on this family, the new construction brings its rc quantum.
        SETTING const construction("fdi_enable_new_sampling_path_construction", "on");
        // Both settings end with this block, after the builder, so the next block starts without
        // the construction setting.
        SETTING const fragging("fdi_enable_new_wire_fragging", "on");
        SMALL_DIE die(DEV_FAMILY_CORVANE);
        add_chain(die);
        auto builder = die.make_builder();
        EXPECT_TRUE(PROBE::uses_new_sampling_path_construction(*builder));
        EXPECT_TRUE(PROBE::uses_new_wire_fragging(*builder));
        EXPECT_TRUE(builder->get_sampling_controls().quantize_rc);
        EXPECT_FLOAT_EQ(builder->get_sampling_controls().rc_resolution, 1e-13f);
    }
    {
        // Fragging alone must not bring the rc quantum: quantize_rc follows the construction
        // setting, not this one.
        SETTING const fragging("fdi_enable_new_wire_fragging", "on");
        SMALL_DIE die(DEV_FAMILY_CORVANE);
        add_chain(die);
        auto builder = die.make_builder();
        EXPECT_FALSE(PROBE::uses_new_sampling_path_construction(*builder));
        EXPECT_TRUE(PROBE::uses_new_wire_fragging(*builder));
        EXPECT_FALSE(builder->get_sampling_controls().quantize_rc);
    }
    // Family 50 has both whatever the settings say.
    SETTING const construction("fdi_enable_new_sampling_path_construction", "off");
    SETTING const fragging("fdi_enable_new_wire_fragging", "off");
    SMALL_DIE die(DEV_FAMILY_GALDERMOOR);
    add_chain(die);
    auto builder = die.make_builder();
    EXPECT_TRUE(PROBE::uses_new_sampling_path_construction(*builder));
    EXPECT_TRUE(PROBE::uses_new_wire_fragging(*builder));
    EXPECT_TRUE(builder->get_sampling_controls().quantize_rc);
    EXPECT_FLOAT_EQ(builder->get_sampling_controls().rc_resolution, 1e-13f);
    EXPECT_TRUE(builder->get_sampling_controls().has_risefall_support);
}

// The three parts share one folder and must run in this order: the second needs a folder without
// an archive, and the third reads the archive that the second wrote.
TEST(BuilderFrame, TheCacheIsLoadedFromItsArchiveCreatedEmptyOrLeftOff) {
    TEMPORARY_FOLDER folder;
    SMALL_DIE die;
    add_chain(die);
    {
        SETTING const disabled("fdi_builder_disable_fdi_cache", "on");
        auto builder = die.make_builder();
        builder->load_or_create_fdi_cache();
        EXPECT_EQ(PROBE::cache(*builder), nullptr);
        EXPECT_TRUE(stage_names(*builder).empty());
    }
    {
        auto builder = die.make_builder();
        builder->load_or_create_fdi_cache();
        // An assertion that ends the test, since the lines below dereference the cache.
        ASSERT_NE(PROBE::cache(*builder), nullptr);
        EXPECT_FALSE(PROBE::cache(*builder)->is_data_loaded_from_pdb());
        EXPECT_EQ(stage_names(*builder), std::vector<std::string>{"loading FDI cache"});
        // A cache with a complete kind is worth keeping; the next builder reads it from its archive.
        auto graph = std::make_unique<ZORD_FDI_CONNECTIVITY_GRAPH>();
        // After release() the unique_ptr no longer frees the graph; the cache has it from here.
        PROBE::cache(*builder)->add_object(graph.release());
        // The kind is marked complete separately from adding its object, and before the write, so
        // that the mark can come back from the archive below.
        PROBE::cache(*builder)->set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH);
        PROBE::cache(*builder)->set_data_loaded(true);
        // Without a written archive the last part would only repeat the creation of an empty
        // cache, so the test ends here on failure.
        ASSERT_TRUE(PROBE::cache(*builder)->write_data_to_pdb());
    }
    // The builder that wrote the archive is gone by now, and this one starts with a cache of its
    // own.
    auto builder = die.make_builder();
    builder->load_or_create_fdi_cache();
    ASSERT_NE(PROBE::cache(*builder), nullptr);
    EXPECT_TRUE(PROBE::cache(*builder)->is_data_loaded_from_pdb());
    EXPECT_TRUE(PROBE::cache(*builder)->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH));
}

TEST(BuilderFrame, TheStageReportGivesEachStageItsTimeAndPathsAndClosesWithAll) {
    TEMPORARY_FOLDER folder;
    SMALL_DIE die;
    add_chain(die);
    auto builder = die.make_builder();
    // The last stage only marks the end: its start time closes "second", and it gets no row
    // itself.
    for (char const* stage : {"first", "second", "end_of_fdi_delay_sampling"})
        builder->set_fdi_stage(stage);
    builder->dump_fdi_stage_info();
    std::ifstream file(builder->get_file_prefix() + "_stage_info.txt");
    ASSERT_TRUE(file.good());
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    auto const& stages = builder->get_fdi_stage_info();
    // Guards the indexing of stages[0] to stages[2] below.
    ASSERT_EQ(stages.size(), 3u);
    // A header, one row for each stage but the last, the rule and the total; nothing was timed.
    ASSERT_EQ(lines.size(), 5u);
    char expected[5][128];
    std::snprintf(expected[0], sizeof expected[0], "%-53s %10s %15s", "STAGE", "TIME", "SAMPLED_PATHS");
    // A stage lasts until the next one starts: starts of 5, 7 and 10 would give 2 for "first", 3
    // for "second" and 5 for ALL.
    std::snprintf(expected[1], sizeof expected[1], "%-53s %10d %15d", "first",
                  stages[1].start_time - stages[0].start_time, 0);
    std::snprintf(expected[2], sizeof expected[2], "%-53s %10d %15d", "second",
                  stages[2].start_time - stages[1].start_time, 0);
    // The rule is as wide as a row: 53 + 1 + 10 + 1 + 15 = 80 characters, which also fits the
    // 128-character buffers with the terminator.
    std::snprintf(expected[3], sizeof expected[3], "%s", std::string(80, '=').c_str());
    std::snprintf(expected[4], sizeof expected[4], "%-53s %10d %15d", "ALL",
                  stages[2].start_time - stages[0].start_time, 0);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(lines[i], expected[i]) << i;
    // The format's widths are minimums, so this holds only while every value fits its column.
    EXPECT_EQ(lines[1].size(), 53u + 1 + 10 + 1 + 15);
}

TEST(BuilderFrame, TypeNamesComeFromTheTranslatorAndTypeZeroIsInvalid) {
    SMALL_DIE die;
    add_chain(die);
    auto builder = die.make_builder();
    EXPECT_EQ(builder->get_re_name_string(re(0)), "INVALID");
    EXPECT_EQ(builder->get_re_name_string(re(276)), "LAB_LINE");
    // Goes from type and index to a global id and back: the first node of type 264 must answer
    // 264.
    EXPECT_EQ(builder->get_re_node_type(die.die()->get_route_info()->get_body()->get_global_id(re(264), 0)),
              264);
}

TEST(BuilderFrameDeathTest, BrokenPreconditionsStopTheBuilder) {
    SMALL_DIE die;
    add_chain(die);
    EXPECT_FATAL(BUILDER(nullptr, BUILDER::DEFAULT_CONTROLS), "m_delays != NULL");
    ZORD_FITTER_DELAY_INFO_BODY unbound;
    // The body exists, so the null check passes and the missing die is what stops the constructor.
    EXPECT_FATAL(BUILDER(&unbound, BUILDER::DEFAULT_CONTROLS), "m_zord_die_info != 0");
    EXPECT_FATAL(
        {
            auto builder = die.make_builder();
            builder->get_re_node_type(DEV_ILLEGAL_GLOBAL_ID);
        },
        "re != NULL");
    // The MAX value is one past the last setting, the smallest that the upper bound refuses.
    EXPECT_FATAL(
        {
            auto builder = die.make_builder();
            builder->setup_sampling_environment_for_power_setting(CDB_PWR_TILE_SETTING_MAX);
        },
        "pwr_setting >= 0 && pwr_setting < CDB_PWR_TILE_SETTING_MAX");
}

} // namespace
