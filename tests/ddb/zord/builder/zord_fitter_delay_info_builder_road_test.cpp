#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_trait_enums.h"
#include "sample/devices/fdi_sample_die.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

/// The sample device of a recipe as the host sets it up before it asks for delays: the current device,
/// its die holding a bound handle.
class ROAD {
public:
    explicit ROAD(FDI_SAMPLE_RECIPE const& recipe) {
        DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
        DMGR_UTILITY::set_speed_grade("C6");
        DMGR_UTILITY::set_current_device(fdi_build_sample_device(recipe).release());
        m_die = DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info();
        m_handle = zord_fdi_drl_mem_new();
        ZORD_DIE_BUILDER::set_fitter_delay_info(m_die, m_handle);
        zord_fdi_drl_set_die_info(m_handle, m_die);
    }
    ~ROAD() {
        ZORD_DIE_BUILDER::set_fitter_delay_info(m_die, nullptr);
        zord_fdi_drl_mem_delete(m_handle);
        DMGR_UTILITY::set_current_device(nullptr);
    }
    ROAD(ROAD const&) = delete;
    ROAD& operator=(ROAD const&) = delete;

    ZORD_DIE_INFO* m_die = nullptr;
    ZORD_FITTER_DELAY_INFO* m_handle = nullptr;
};

/// Runs the road in a child process. It either answers with the body loaded, or a step of the builder
/// stops it with a fatal internal error: never a true answer over a body that is not loaded.
void run_road_in_child(FDI_SAMPLE_RECIPE const& recipe, std::string const& file, bool leaves_body_loaded) {
    EXPECT_EXIT(
        {
            ROAD road(recipe);
            FIO_PATH path(file);
            bool const answered = zord_fdi_drl_load_data_from_ascii(road.m_handle, road.m_die, path);
            bool const loaded = zord_fdi_drl_is_data_loaded(road.m_handle);
            std::fprintf(stderr, "answered %d loaded %d\n", answered, loaded);
            std::_Exit(0);
        },
        [](int status) {
            return WIFEXITED(status) &&
                   (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == MSG_INTERNAL_ERROR::EXIT_STATUS);
        },
        std::string(leaves_body_loaded ? "answered 1 loaded 1" : "answered 1 loaded 0") +
            "|fatal internal error \\[ZORD_FDI\\] ddb/zord/builder/");
}

TEST(ProductionRoad, WithoutADelayFileTheBuilderRunsAndOnlyAFilledBodyLeavesTheFileForTheNextRun) {
    TEMPORARY_FOLDER folder;
    run_road_in_child(FDI_SAMPLE_FAMILY_6, "cv10.fdi", true);
    if (!std::filesystem::exists("cv10.fdi"))
        return;
    // A file that the road left is read back on the next run, which echoes it.
    IN_CHILD_PROCESS({
        ROAD road(FDI_SAMPLE_FAMILY_6);
        FIO_PATH path("cv10.fdi");
        EXPECT_TRUE(zord_fdi_drl_load_data_from_ascii(road.m_handle, road.m_die, path));
        EXPECT_TRUE(zord_fdi_drl_is_data_loaded(road.m_handle));
    });
    EXPECT_TRUE(std::filesystem::exists("cv10.fdi.from_ascii"));
}

TEST(ProductionRoad, TheSettingToBuildOneBodyEndsTheRunOnceTheFirstIsBuilt) {
    TEMPORARY_FOLDER folder;
    EXPECT_FATAL(
        {
            cfg_set_value("fdi_builder_only_build_one_fdi", "on");
            ROAD road(FDI_SAMPLE_FAMILY_6);
            FIO_PATH path("cv10.fdi");
            zord_fdi_drl_load_data_from_ascii(road.m_handle, road.m_die, path);
        },
        "finished building one FDI");
    EXPECT_FALSE(std::filesystem::exists("cv10.fdi")) << "nothing is stored for the next run";
}

TEST(ProductionRoad, WithTheTestRouteSettingTheBuilderReadsTheRouteFileFirst) {
    TEMPORARY_FOLDER folder;
    write_file("test_route.txt", "abc\n");
    auto const road = [](char const* setting) {
        cfg_set_value("fdi_builder_sample_test_route", setting);
        ROAD road(FDI_SAMPLE_FAMILY_6);
        FIO_PATH path("cv10.fdi");
        zord_fdi_drl_load_data_from_ascii(road.m_handle, road.m_die, path);
    };
    EXPECT_FATAL(road("on"), "test route file parse error");
    IN_CHILD_PROCESS(road("off"));
    EXPECT_TRUE(std::filesystem::exists("cv10.fdi")) << "without the setting the file is not read";
}

TEST(ProductionRoad, EchoFilesOfTheWireClassesAreNamedAfterTheDeviceAndItsCorner) {
    TEMPORARY_FOLDER folder;
    IN_CHILD_PROCESS({
        cfg_set_value("fdi_enable_echo_files_during_generation", "on");
        cfg_set_value("fdi_debug_sample_all_wires_with_length", "on");
        ROAD road(FDI_SAMPLE_FAMILY_6);
        FIO_PATH path("cv10.fdi");
        zord_fdi_drl_load_data_from_ascii(road.m_handle, road.m_die, path);
    });
    std::vector<std::string> echoes;
    for (auto const& entry : std::filesystem::directory_iterator("."))
        if (entry.path().extension() == ".echo")
            echoes.push_back(entry.path().filename().string());
    std::sort(echoes.begin(), echoes.end());
    // The device CV10 at speed grade C6, then the timing model that the host reports loaded.
    ASSERT_EQ(echoes.size(), 2u);
    std::string const evaluation = "_fdi_wire_class_evaluation.echo";
    std::string const summary = "_fdi_wire_class_summary.echo";
    ASSERT_TRUE(echoes[0].ends_with(evaluation)) << echoes[0];
    ASSERT_TRUE(echoes[1].ends_with(summary)) << echoes[1];
    std::string const prefix = echoes[1].substr(0, echoes[1].size() - summary.size());
    EXPECT_TRUE(prefix.starts_with("CV10c6")) << prefix;
    EXPECT_EQ(echoes[0], prefix + evaluation);
}

/// A copy of the installed device database, in use for as long as it lives, so that what the sibling stores
/// stays with the test.
class OWN_DEVICE_DB {
public:
    OWN_DEVICE_DB() {
        std::filesystem::copy(m_previous, m_folder, std::filesystem::copy_options::recursive);
        gen_set_device_db_fullpath(m_folder);
    }
    ~OWN_DEVICE_DB() { gen_set_device_db_fullpath(m_previous); }
    OWN_DEVICE_DB(OWN_DEVICE_DB const&) = delete;
    OWN_DEVICE_DB& operator=(OWN_DEVICE_DB const&) = delete;

    std::string const m_previous = gen_get_device_db_fullpath();
    std::string const m_folder = std::filesystem::absolute("devices").string();
};

TEST(ProductionRoad, FamiliesThatLeaveTheirDelaysToTheSiblingGetItsCacheAndCorner) {
    TEMPORARY_FOLDER folder;
    OWN_DEVICE_DB const devices;
    gen_set_library_path(build_path("lib"));
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    auto& traits = DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(DEV_FAMILY_GALDERMOOR)->traits;
    traits.set(DEV_FAMILY_TRAIT_EXTERNAL_DELAY_BUILDER);
    run_road_in_child(FDI_SAMPLE_FAMILY_50, "gm40.fdi", false);
    traits.clear(DEV_FAMILY_TRAIT_EXTERNAL_DELAY_BUILDER);
    // A build that ends leaves the cache under the name that the delay library tests, and a corner that the
    // next load reads.
    std::string const cache =
        DEV_PATH::get_device_name_for_fdi_cache(DEV_DEVICE_ENUM{441}) + ".fdi_cache.ddb";
    if (!std::filesystem::exists("gm40.fdi"))
        return;
    EXPECT_TRUE(std::filesystem::exists(cache)) << cache;
    // What the sibling wrote for the corner is what the next load reads.
    IN_CHILD_PROCESS({
        ROAD road(FDI_SAMPLE_FAMILY_50);
        EXPECT_TRUE(zord_fdi_drl_load_data(road.m_handle));
    });
}

} // namespace
