#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/files/dev_pdb_file.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "host/core/gen_installation.h"
#include "tests/ddb/dev/files/small_installation.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class DataFileSearch : public SMALL_INSTALLATION {
protected:
    /// The files relative to the device-database root, created empty.
    void install(std::vector<std::string> const& files) {
        for (auto const& file : files)
            write_file(m_root + "devices/" + file, "");
    }

    /// Searches, deletes what it found and searches again, until nothing is found. The names found, relative
    /// to the device-database root, then the name left behind by the failed search.
    std::vector<std::string> found_in_turn(std::function<bool(FIO_PATH*)> const& search) {
        std::vector<std::string> found;
        FIO_PATH path;
        while (search(&path)) {
            found.push_back(relative(path));
            fs::remove(path.fullpath());
        }
        found.push_back("left: " + relative(path));
        return found;
    }

    std::string relative(FIO_PATH const& path) {
        std::string const full = path.fullpath();
        std::string const root = m_root + "devices/";
        return full.starts_with(root) ? full.substr(root.size()) : full;
    }
};

TEST_F(DataFileSearch, DeviceFilesComeFromTheDeviceThenItsFamilyThenItsBaseDevice) {
    auto const scenario = [&] {
        install({"korbanel/kb160/ddb_kb160s_part_info.ddb", "korbanel/kb160/ddb_kb160s.part_info",
                 "korbanel/ddb_korbanel_part_info.ddb", "korbanel/ddb_korbanel.part_info",
                 "korbanel/kb160/ddb_kb160_part_info.ddb", "korbanel/kb160/ddb_kb160.part_info",
                 "korbanel/ddb_kb160s_part_info.ddb"}); // not in the device's folder: never found
        EXPECT_THAT(found_in_turn([](FIO_PATH* path) {
                        return DEV_PATH::get_existing_device_file_path(KB160S, "part_info", path, nullptr);
                    }),
                    ElementsAre("korbanel/kb160/ddb_kb160s_part_info.ddb",
                                "korbanel/kb160/ddb_kb160s.part_info", "korbanel/ddb_korbanel_part_info.ddb",
                                "korbanel/ddb_korbanel.part_info", "korbanel/kb160/ddb_kb160_part_info.ddb",
                                "korbanel/kb160/ddb_kb160.part_info",
                                "left: korbanel/kb160/ddb_kb160_part_info.ddb"));
    };
    IN_FRESH_PROCESS(scenario());
}

TEST_F(DataFileSearch, HdrFilesNeverComeFromTheBaseDevice) {
    auto const scenario = [&] {
        install({"korbanel/kb160/ddb_kb160s_hdr.ddb", "korbanel/kb160/ddb_kb160s.HDR",
                 "korbanel/kb160/ddb_kb160_hdr.ddb", "korbanel/ddb_korbanel_hdr.ddb"});
        EXPECT_THAT(found_in_turn([](FIO_PATH* path) {
                        return DEV_PATH::get_existing_device_file_path(KB160S, "HDR", path, nullptr);
                    }),
                    ElementsAre("korbanel/kb160/ddb_kb160s_hdr.ddb", "korbanel/kb160/ddb_kb160s.HDR",
                                "left: korbanel/kb160/ddb_kb160s_hdr.ddb"));
        // The part form of an "hdr" search leaves no name behind.
        install({"korbanel/kb160/ddb_kb160s.hdr"});
        EXPECT_THAT(found_in_turn([](FIO_PATH* path) {
                        return DEV_PATH::get_existing_device_file_path(KB160SF672I3, "hdr", path, false,
                                                                       false);
                    }),
                    ElementsAre("korbanel/kb160/ddb_kb160s.hdr", "left: "));
    };
    IN_FRESH_PROCESS(scenario());
}

TEST_F(DataFileSearch, PowerFilesAlsoTakeTheDataFileDeviceOfTheBasicInfo) {
    auto const scenario = [&] {
        DEV_BASIC_INFO basic_info(new DEV_BASIC_INFO_BODY);
        basic_info.get_body()->set_string_data(DEV_BASIC_INFO_STRING_DATA_FILE_DEVICE_NAME, "KB160_PWR");
        install({"korbanel/kb160/ddb_kb160s_pwr.ddb", "korbanel/kb160/ddb_kb160s.pwr",
                 "korbanel/kb160/ddb_kb160_pwr_pwr.ddb", "korbanel/kb160/ddb_kb160_pwr.pwr",
                 "korbanel/kb160/ddb_kb160_pwr.ddb"});
        EXPECT_THAT(found_in_turn([&](FIO_PATH* path) {
                        return DEV_PATH::get_existing_device_file_path(KB160S, "pwr", path, &basic_info);
                    }),
                    ElementsAre("korbanel/kb160/ddb_kb160s_pwr.ddb", "korbanel/kb160/ddb_kb160s.pwr",
                                "korbanel/kb160/ddb_kb160_pwr_pwr.ddb", "korbanel/kb160/ddb_kb160_pwr.pwr",
                                "korbanel/kb160/ddb_kb160_pwr.ddb",
                                "left: korbanel/kb160/ddb_kb160_pwr.ddb"));
    };
    IN_FRESH_PROCESS(scenario());

    // The basic info is needed only once the names of the device itself are exhausted.
    FIO_PATH path;
    install({"korbanel/kb160/ddb_kb160s.pwr"});
    auto const found_without_basic_info = [&] {
        EXPECT_TRUE(DEV_PATH::get_existing_device_file_path(KB160S, "pwr", &path, nullptr));
    };
    IN_FRESH_PROCESS(found_without_basic_info());
    std::filesystem::remove(m_root + "devices/korbanel/kb160/ddb_kb160s.pwr");
    EXPECT_FATAL(DEV_PATH::get_existing_device_file_path(KB160S, "pwr", &path, nullptr), "basic_info");
}

TEST_F(DataFileSearch, DeviceFolderIsUsedOnlyWhereItIsAFolder) {
    auto const scenario = [&] {
        install({"korbanel/ddb_kb120_pad.ddb", "korbanel/kb160/KB160S.Device"});
        FIO_PATH path;
        EXPECT_TRUE(DEV_PATH::get_existing_device_file_path(KB120, "pad", &path, nullptr));
        EXPECT_EQ(relative(path), "korbanel/ddb_kb120_pad.ddb");
        // The catalogued file name, as written, in the base device's folder.
        EXPECT_TRUE(DEV_PATH::get_existing_device_file_path(KB160S, "device", &path, nullptr));
        EXPECT_EQ(relative(path), "korbanel/kb160/KB160S.Device");
        EXPECT_EQ(dev_path_get_device_specific_folder(DEV_FAMILY_KORBANEL, DEV_DEVICE_INVALID, "KB160"),
                  m_root + "devices/korbanel/kb160/");
        EXPECT_EQ(dev_path_get_device_specific_folder(DEV_FAMILY_KORBANEL, DEV_DEVICE_INVALID, "KB999"),
                  m_root + "devices/korbanel/");
    };
    IN_FRESH_PROCESS(scenario());
}

TEST_F(DataFileSearch, PartFilesTryTheSampleMarkThenThePackageThenTheDevice) {
    auto const scenario = [&] {
        std::vector<std::string> const expected = {
            "korbanel/kb160/ddb_kb160sbga672672es_pad.ddb",
            "korbanel/kb160/ddb_kb160sbga672672_pad.ddb",
            "korbanel/kb160/ddb_kb160sbga672672.pad",
            "korbanel/kb160/ddb_kb160s_pad.ddb",
            "korbanel/kb160/ddb_kb160s.pad",
            "korbanel/kb160/ddb_kb160bga672672es_pad.ddb",
            "korbanel/kb160/ddb_kb160bga672672_pad.ddb",
            "korbanel/kb160/ddb_kb160bga672672.pad",
            "korbanel/kb160/ddb_kb160_pad.ddb",
            "korbanel/kb160/ddb_kb160.pad",
        };
        install(expected);
        install({"korbanel/ddb_korbanel_pad.ddb"}); // a pad search has no family pass
        DEBUG_LOG log("DEV");
        auto found = found_in_turn([](FIO_PATH* path) {
            return DEV_PATH::get_existing_device_file_path(KB160SF672I3, "pad", path, false, false);
        });
        EXPECT_THAT(log.lines(), testing::Contains("Using ES modifier for pad file"));
        EXPECT_EQ(found.back(), "left: korbanel/kb160/ddb_kb160bga672672es_pad.ddb");
        found.pop_back();
        EXPECT_EQ(found, expected);
    };
    IN_FRESH_PROCESS(scenario());
}

TEST_F(DataFileSearch, PackageFilesTakeTheCataloguedSuffixAndNoDevicePass) {
    auto const scenario = [&] {
        install({"korbanel/kb160/ddb_kb160sbga672672_lid.pkg", "korbanel/kb160/ddb_kb160s.pkg",
                 "korbanel/kb160/ddb_kb160bga672672_lides_pkg.ddb"});
        EXPECT_THAT(found_in_turn([](FIO_PATH* path) {
                        return DEV_PATH::get_existing_device_file_path(KB160SF672I3, "pkg", path, false,
                                                                       false);
                    }),
                    ElementsAre("korbanel/kb160/ddb_kb160sbga672672_lid.pkg",
                                "korbanel/kb160/ddb_kb160bga672672_lides_pkg.ddb",
                                "left: korbanel/kb160/ddb_kb160bga672672_lides_pkg.ddb"));
    };
    IN_FRESH_PROCESS(scenario());
}

TEST_F(DataFileSearch, PartDataTriesThePartThenTheLowPowerVariantAndSpeedGrade) {
    auto const scenario = [&] {
        std::vector<std::string> const expected = {
            // The part's own names, then with the sample mark.
            "korbanel/kb160/ddb_kb160sf672i3_part_info.ddb",
            "korbanel/kb160/ddb_kb160sf672i3.part_info",
            "korbanel/kb160/ddb_kb160sf672i3es_part_info.ddb",
            // The device pass: variant, speed grade, plain.
            "korbanel/kb160/ddb_kb160s_lp_part_info.ddb",
            "korbanel/kb160/ddb_kb160s_lp.part_info",
            "korbanel/kb160/ddb_kb160s_3_part_info.ddb",
            "korbanel/kb160/ddb_kb160s_3.part_info",
            "korbanel/kb160/ddb_kb160s_part_info.ddb",
            "korbanel/kb160/ddb_kb160s.part_info",
            // The family pass of the device pass.
            "korbanel/ddb_korbanel_lp_part_info.ddb",
            "korbanel/ddb_korbanel_lp.part_info",
            "korbanel/ddb_korbanel_3_part_info.ddb",
            "korbanel/ddb_korbanel_3.part_info",
            "korbanel/ddb_korbanel_part_info.ddb",
            "korbanel/ddb_korbanel.part_info",
            // The base device: the part's names stay, the device pass takes the base device's.
            "korbanel/kb160/ddb_kb160_lp_part_info.ddb",
            "korbanel/kb160/ddb_kb160.part_info",
        };
        install(expected);
        auto found = found_in_turn([](FIO_PATH* path) {
            return DEV_PATH::get_existing_device_file_path(KB160SF672I3, "part_info", path, false, false);
        });
        EXPECT_EQ(found.back(), "left: korbanel/kb160/ddb_kb160sf672i3es_part_info.ddb");
        found.pop_back();
        EXPECT_EQ(found, expected);
    };
    IN_FRESH_PROCESS(scenario());
}

TEST_F(DataFileSearch, PartsNamedAfterThemselvesKeepTheirNameForEveryType) {
    auto const scenario = [&] {
        install({"korbanel/kb160/ddb_kb160f484c2_pad.ddb", "korbanel/kb160/ddb_kb160bga484484_pad.ddb"});
        EXPECT_THAT(found_in_turn([](FIO_PATH* path) {
                        return DEV_PATH::get_existing_device_file_path(KB160F484C2, "pad", path, false,
                                                                       false);
                    }),
                    ElementsAre("korbanel/kb160/ddb_kb160f484c2_pad.ddb",
                                "left: korbanel/kb160/ddb_kb160f484c2_pad.ddb"));
    };
    IN_FRESH_PROCESS(scenario());
}

TEST_F(DataFileSearch, FamilyFilesTryEveryQualifierInOrder) {
    auto const scenario = [&] {
        std::vector<std::string> const expected = {
            "korbanel/ddb_korbanel_es2_hs_xcvr_part_info.ddb",
            "korbanel/ddb_korbanel_ES2_hs_xcvr.part_info",
            "korbanel/ddb_korbanel_es2_part_info.ddb",
            "korbanel/ddb_korbanel_ES2.part_info",
            "korbanel/ddb_korbanel_hhp_hs_xcvr_part_info.ddb",
            "korbanel/ddb_korbanel_hhp_hs_xcvr.part_info",
            "korbanel/ddb_korbanel_hhp_part_info.ddb",
            "korbanel/ddb_korbanel_hhp.part_info",
            "korbanel/ddb_korbanel_2_hs_xcvr_part_info.ddb",
            "korbanel/ddb_korbanel_2_hs_xcvr.part_info",
            "korbanel/ddb_korbanel_2_part_info.ddb",
            "korbanel/ddb_korbanel_2.part_info",
            "korbanel/ddb_korbanel_hs_xcvr_part_info.ddb",
            "korbanel/ddb_korbanel_hs_xcvr.part_info",
            "korbanel/ddb_korbanel_part_info.ddb",
            "korbanel/ddb_korbanel.part_info",
        };
        install(expected);
        auto found = found_in_turn([](FIO_PATH* path) {
            return DEV_PATH::get_existing_device_file_path(DEV_FAMILY_KORBANEL, DEV_FAMILY_KORBANEL,
                                                           "part_info", path, true, true, "ES2", "2");
        });
        EXPECT_EQ(found.back(), "left: korbanel/ddb_korbanel_part_info.ddb");
        found.pop_back();
        EXPECT_EQ(found, expected);

        // Without the options only the variant, speed and plain names are tried.
        install(expected);
        auto plain = found_in_turn([](FIO_PATH* path) {
            return DEV_PATH::get_existing_device_file_path(DEV_FAMILY_KORBANEL, DEV_FAMILY_KORBANEL,
                                                           "part_info", path, nullptr, nullptr);
        });
        EXPECT_THAT(plain,
                    ElementsAre("korbanel/ddb_korbanel_part_info.ddb", "korbanel/ddb_korbanel.part_info",
                                "left: korbanel/ddb_korbanel_part_info.ddb"));
    };
    IN_FRESH_PROCESS(scenario());
}

TEST_F(DataFileSearch, FamilyFilesMayBeNamedAfterTheBaseFamily) {
    auto const scenario = [&] {
        install({"avocet/ddb_korbanel_rsi.ddb", "avocet/ddb_korbanel.rsi", "avocet/ddb_avocet.rsi"});
        EXPECT_THAT(found_in_turn([](FIO_PATH* path) {
                        return DEV_PATH::get_existing_device_file_path(DEV_FAMILY_AVOCET, DEV_FAMILY_AVOCET,
                                                                       "rsi", path, nullptr, nullptr);
                    }),
                    ElementsAre("avocet/ddb_korbanel_rsi.ddb", "avocet/ddb_korbanel.rsi",
                                "left: avocet/ddb_korbanel_rsi.ddb"));
    };
    IN_FRESH_PROCESS(scenario());
}

TEST_F(DataFileSearch, SwitchFilesOfAFamilyAreNamedAfterTheInternalFamilyInTheExternalOnesFolder) {
    auto const scenario = [&] {
        install({"classic/ddb_hc1_rsi.ddb", "classic/ddb_heron_rsi.ddb", "classic/ddb_heron.rsi",
                 "classic/ddb_heron_classic_rsi.ddb", "heron/ddb_heron_rsi.ddb"});
        EXPECT_THAT(found_in_turn([](FIO_PATH* path) {
                        return DEV_PATH::get_existing_device_file_path(HC1, "rsi", path, nullptr);
                    }),
                    ElementsAre("classic/ddb_hc1_rsi.ddb", "classic/ddb_heron_rsi.ddb",
                                "classic/ddb_heron.rsi", "left: classic/ddb_hc1_rsi.ddb"));
    };
    IN_FRESH_PROCESS(scenario());
}

TEST_F(DataFileSearch, DebugLogNamesEveryTryAndTheRetry) {
    auto const scenario = [&] {
        dev_debug_path = true;
        DEV_PATH::get_device_name_for_fdi_cache(KB120); // loads the catalogue, which logs on its own
        DEBUG_LOG log("DEV");
        FIO_PATH path;
        EXPECT_FALSE(DEV_PATH::get_existing_device_file_path(KB160S, "pad", &path, nullptr));
        std::string const folder = m_root + "devices/korbanel/kb160/";
        EXPECT_THAT(log.lines(),
                    ElementsAre("Checking if " + folder + "ddb_kb160s_pad.ddb exists for pad-type file",
                                "Checking if " + folder + "ddb_kb160s.pad exists for pad-type file",
                                "Trying base device KB160",
                                "Checking if " + folder + "ddb_kb160_pad.ddb exists for pad-type file",
                                "Checking if " + folder + "ddb_kb160.pad exists for pad-type file",
                                "None of the legal pad files for KB160S is installed"));
    };
    IN_FRESH_PROCESS(scenario());
}

TEST_F(DataFileSearch, FileNamesOfDelayCachesAndFamilyLevelFiles) {
    auto const scenario = [&] {
        EXPECT_EQ(DEV_PATH::get_device_name_for_fdi_cache(KB160S), "KB160");
        EXPECT_EQ(DEV_PATH::get_device_name_for_fdi_cache(KB160X), "KB160X");
        EXPECT_EQ(DEV_PATH::get_device_name_for_fdi_cache(KB120), "KB120");
        FIO_PATH path;
        DEV_PATH::build_family_level_file_path(DEV_FAMILY_KORBANEL, "KB160S", &path, true);
        EXPECT_EQ(relative(path), "korbanel/ddb_kb160s.ddb");
        DEV_PATH::build_family_level_file_path(DEV_FAMILY_KORBANEL, "KB160", &path, false);
        EXPECT_EQ(relative(path), "korbanel/kb160/ddb_kb160");
        DEV_PATH::build_device_level_file_path(DEV_FAMILY_KORBANEL, KB160S, "KB160S", &path);
        EXPECT_EQ(relative(path), "korbanel/kb160/ddb_kb160s");
        DEV_PATH::get_ddb_path_of(DEV_FAMILY_AVOCET, &path);
        EXPECT_EQ(relative(path), "avocet/");
    };
    IN_FRESH_PROCESS(scenario());
}

TEST_F(DataFileSearch, BrokenArgumentsAreFatal) {
    struct CASE {
        char const* m_message;
        std::function<void()> m_search;
    };
    FIO_PATH path;
    CASE const cases[] = {
        {"rsa device file type not supported by get_existing_device_file_path for device",
         [&] { DEV_PATH::get_existing_device_file_path(KB120, "rsa", &path, nullptr); }},
        {"rsi device file type not supported by get_existing_device_file_path for part",
         [&] { DEV_PATH::get_existing_device_file_path(KB160SF672I3, "rsi", &path, false, false); }},
        {"device device file type not supported by get_existing_device_file_path for family",
         [&] {
             DEV_PATH::get_existing_device_file_path(DEV_FAMILY_AVOCET, DEV_FAMILY_AVOCET, "device", &path,
                                                     nullptr, nullptr);
         }},
        {"device > DEV_DEVICE_INVALID",
         [&] { DEV_PATH::get_existing_device_file_path(DEV_DEVICE_INVALID, "hdr", &path, nullptr); }},
        {"device < DEV_DEVICE_GENERIC",
         [&] { DEV_PATH::get_existing_device_file_path(DEV_DEVICE_GENERIC, "hdr", &path, nullptr); }},
        {"ret_path != NULL",
         [&] { DEV_PATH::get_existing_device_file_path(KB120, "hdr", nullptr, nullptr); }},
        {"file_type_str != NULL",
         [&] { DEV_PATH::get_existing_device_file_path(KB120, nullptr, &path, nullptr); }},
        {"part > DEV_PART_INVALID",
         [&] { DEV_PATH::get_existing_device_file_path(DEV_PART_INVALID, "pad", &path, false, false); }},
        {"part < DEV_PART_GENERIC",
         [&] { DEV_PATH::get_existing_device_file_path(DEV_PART_ENUM(4), "pad", &path, false, false); }},
        {"internal_family < DEV_FAMILY_GENERIC",
         [&] {
             DEV_PATH::get_existing_device_file_path(DEV_FAMILY_AVOCET, DEV_FAMILY_GENERIC, "hdr", &path,
                                                     nullptr, nullptr);
         }},
        {"external_family > DEV_FAMILY_INVALID",
         [&] {
             DEV_PATH::get_existing_device_file_path(DEV_FAMILY_INVALID, DEV_FAMILY_AVOCET, "hdr", &path,
                                                     nullptr, nullptr);
         }},
        {"external_family_enum < DEV_FAMILY_GENERIC",
         [&] { dev_path_get_device_specific_folder(DEV_FAMILY_GENERIC, KB120, "x"); }},
        {"DEVICE_ENUM != DEV_DEVICE_INVALID",
         [&] { DEV_PATH::get_device_name_for_fdi_cache(DEV_DEVICE_INVALID); }},
        {"ret_path != NULL",
         [&] { DEV_PATH::build_family_level_file_path(DEV_FAMILY_AVOCET, "x", nullptr, true); }},
    };
    for (auto const& [message, search] : cases) {
        SCOPED_TRACE(message);
        EXPECT_FATAL(search(), message);
    }
}

} // namespace
