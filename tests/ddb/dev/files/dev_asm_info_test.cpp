#include "ddb/dev/files/dev_asm_info.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "host/core/cfg_settings.h"
#include "host/core/gen_installation.h"
#include "host/core/thr_drl.h"
#include "host/siblings/bitfab/asmdb_records.h"
#include "tests/ddb/dev/files/small_installation.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing::ElementsAre;

/// bitfab's own count of the records that it read and has not deleted.
int bitfab_live_records() {
    THR_DRL_LIBRARY* const bitfab = thr_drl_load("bitfab");
    EXPECT_NE(bitfab, nullptr) << thr_drl_get_error();
    return reinterpret_cast<int (*)()>(thr_drl_find_function(bitfab, "asmdb_live_records"))();
}

ASMDB_DIE* new_die() {
    return new ASMDB_DIE{"KB120", {0x1, 0xdeadbeef, 0x40}};
}

TEST(AsmInfo, RecordsWrittenThroughBitfabReachTheFileAndReadBack) {
    {
        DEV_ASM_INFO info;
        info.set_asmdb_die(new_die());
        info.set_asmdb_dirt(new ASMDB_DIRT{{0x40}});
        ASSERT_TRUE(info.write_data_to_pdb("ddb_kb120"));
    }
    EXPECT_EQ(read_file("ddb_kb120"), "die KB120 1 deadbeef 40\ndirt 40\n");

    int const live = bitfab_live_records();
    auto const read_die = reinterpret_cast<ASMDB_DIE* (*)(std::string const&)>(
        thr_drl_find_function(thr_drl_load("bitfab"), "asmdb_pdb_read_die"));
    DEV_ASM_INFO info;
    info.set_asmdb_die(read_die("ddb_kb120"));
    ASSERT_NE(info.get_asmdb_die(), nullptr);
    EXPECT_EQ(info.get_asmdb_die()->m_device, "KB120");
    EXPECT_THAT(info.get_asmdb_die()->m_frames, ElementsAre(0x1u, 0xdeadbeefu, 0x40u));
    EXPECT_EQ(bitfab_live_records(), live + 1);
    info.purge_data();
    EXPECT_EQ(info.get_asmdb_die(), nullptr);
    EXPECT_EQ(bitfab_live_records(), live) << "the record is freed through bitfab";
}

TEST(AsmInfo, WritingOneRecordKeepsTheOther) {
    write_file("ddb_kb120", "dirt 7\n");
    DEV_ASM_INFO info;
    info.set_asmdb_die(new_die());
    ASSERT_TRUE(info.write_data_to_pdb("ddb_kb120"));
    EXPECT_EQ(read_file("ddb_kb120"), "dirt 7\ndie KB120 1 deadbeef 40\n");
}

TEST(AsmInfo, WriteTakesTheLevelSettingAndReportsBitfabsFailure) {
    DEBUG_LOG log("DEV");
    cfg_set_value("ddb_compression_level", "12"); // bitfab refuses levels outside 0 to 9
    DEV_ASM_INFO info;
    info.set_asmdb_dirt(new ASMDB_DIRT{{1}});
    EXPECT_FALSE(info.write_data_to_pdb("ddb_kb120"));
    EXPECT_THAT(log.lines(), testing::Contains("Compression Level: 12"));
    EXPECT_FALSE(std::filesystem::exists("ddb_kb120"));
    cfg_set_value("ddb_compression_level", "");
    EXPECT_TRUE(info.write_data_to_pdb("ddb_kb120"));
    EXPECT_THAT(log.lines(), testing::Contains("Compression Level: 9"));
}

TEST(AsmInfo, NothingHeldNeedsNoBitfab) {
    // With the library folder pointing nowhere, bitfab cannot be loaded: none of these may try. Each runs in
    // a new process, in which no earlier test has loaded bitfab yet.
    std::string const saved_style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    IN_CHILD_PROCESS(gen_set_library_path("/nonexistent"); DEV_ASM_INFO info;
                     EXPECT_TRUE(info.write_data_to_pdb("ddb_kb120")); info.purge_data());
    EXPECT_FATAL(
        {
            gen_set_library_path("/nonexistent");
            DEV_ASM_INFO info;
            info.set_asmdb_die(new_die());
            info.purge_data();
        },
        "libbitfab.so");
    GTEST_FLAG_SET(death_test_style, saved_style);
}

TEST(AsmInfo, SettingOverAHeldRecordIsFatal) {
    EXPECT_FATAL(
        {
            DEV_ASM_INFO info;
            info.set_asmdb_die(new_die());
            info.set_asmdb_die(new_die());
        },
        "m_asmdb_die == NULL");
    EXPECT_FATAL(
        {
            DEV_ASM_INFO info;
            info.set_asmdb_dirt(new ASMDB_DIRT);
            info.set_asmdb_dirt(new ASMDB_DIRT);
        },
        "m_asmdb_dirt == NULL");
}

} // namespace

namespace {

class AsmInfoOfADevice : public SMALL_INSTALLATION {
protected:
    /// The basic info of KB160S with the STRING keys given.
    static std::unique_ptr<DEV_BASIC_INFO>
    basic_info(std::vector<std::pair<DEV_BASIC_INFO_STRING_DATA_ENUM, char const*>> strings,
               DEV_DEVICE_ENUM device = KB160S) {
        auto info = std::make_unique<DEV_BASIC_INFO>(new DEV_BASIC_INFO_BODY);
        info->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, device);
        info->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_KORBANEL);
        for (auto const& [key, value] : strings)
            info->get_body()->set_string_data(key, value);
        return info;
    }

    /// A die record for `device` in the file, through bitfab.
    void install_die(std::string const& file, char const* device, bool with_dirt) {
        DEV_ASM_INFO info;
        info.set_asmdb_die(new ASMDB_DIE{device, {7}});
        if (with_dirt)
            info.set_asmdb_dirt(new ASMDB_DIRT{{7}});
        ASSERT_TRUE(info.write_data_to_pdb(m_root + "devices/" + file));
    }

    static std::string die_device(std::unique_ptr<DEV_BASIC_INFO> const& basic_info, bool* loaded = nullptr) {
        DEV_ASM_INFO info;
        bool const result = info.load_data_from_pdb(basic_info.get());
        if (loaded)
            *loaded = result;
        return info.get_asmdb_die() ? info.get_asmdb_die()->m_device : "none";
    }
};

TEST_F(AsmInfoOfADevice, RecordsComeFromTheFamilyLevelFileThatTheBasicInfoNames) {
    auto const scenario = [&] {
        install_die("korbanel/ddb_kb160s_asm", "BY_KEY_11", false);
        install_die("korbanel/kb160/ddb_kb160", "BY_KEY_14", false);
        install_die("korbanel/ddb_kb160s", "BY_DEVICE", false);
        EXPECT_EQ(die_device(basic_info({{DEV_BASIC_INFO_STRING_ASM_FILE_NAME, "KB160S_ASM"},
                                         {DEV_BASIC_INFO_STRING_DATA_FILE_DEVICE_NAME, "KB160"}})),
                  "BY_KEY_11");
        EXPECT_EQ(die_device(basic_info({{DEV_BASIC_INFO_STRING_DATA_FILE_DEVICE_NAME, "KB160"}})),
                  "BY_KEY_14");
        EXPECT_EQ(die_device(basic_info({})), "BY_DEVICE");
    };
    IN_CHILD_PROCESS(scenario());
}

TEST_F(AsmInfoOfADevice, LoadFailsWithoutTheDieOrANamedDirtRecord) {
    auto const scenario = [&] {
        bool loaded = true;
        EXPECT_EQ(die_device(basic_info({}), &loaded), "none");
        EXPECT_FALSE(loaded) << "the die record is not optional";

        install_die("korbanel/ddb_kb160s", "KB160S", false);
        EXPECT_EQ(die_device(basic_info({}), &loaded), "KB160S");
        EXPECT_TRUE(loaded) << "no dirt record named, none read";
        EXPECT_EQ(die_device(basic_info({{DEV_BASIC_INFO_STRING_DIRT_NAME, "dirt"}}), &loaded), "KB160S");
        EXPECT_FALSE(loaded) << "a dirt record named but missing";

        install_die("korbanel/ddb_kb160s", "KB160S", true);
        EXPECT_EQ(die_device(basic_info({{DEV_BASIC_INFO_STRING_DIRT_NAME, "dirt"}}), &loaded), "KB160S");
        EXPECT_TRUE(loaded);
    };
    IN_CHILD_PROCESS(scenario());
}

TEST_F(AsmInfoOfADevice, LoadingOverAHeldRecordIsFatal) {
    auto const scenario = [&] {
        DEV_ASM_INFO info;
        info.set_asmdb_die(new_die());
        info.load_data_from_pdb(basic_info({}).get());
    };
    EXPECT_FATAL(scenario(), "m_asmdb_die == NULL");
}

TEST_F(AsmInfoOfADevice, SeparateAssemblerFileMayGoByTheNameThatTheDeviceListGives) {
    auto const scenario = [&] {
        DEV_ASM_INFO info;
        EXPECT_EQ(info.get_filename_asmm_pdb(basic_info({}).get()).fullpath(),
                  m_root + "devices/korbanel/ddb_kb160s_asmm");
        EXPECT_EQ(info.get_filename_asmm_pdb(basic_info({}, KB160X).get()).fullpath(),
                  m_root + "devices/korbanel/ddb_kb160_asmm");
    };
    IN_CHILD_PROCESS(scenario());
}

} // namespace
