#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"
#include "host/core/tst_state.h"
#include "tests/ddb/dev/catalogue/catalogue_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(CatalogueLoading, ANewProcessAnswersFromTheArchivesItNeeds) {
    std::string const root = use_empty_device_database();
    install_sample_archives({MGR::FAMILY_DATA, MGR::DEVICE_DATA, MGR::PART_DATA}, false);
    fs::remove(root + "/korbanel/ddb_korbanel_family.ddb");
    fs::remove(root + "/korbanel/ddb_korbanel_devices.ddb");

    // The parts file alone gives the parts and their operating-conditions sets.
    DEV_PART_DESC const& part_desc = *catalogue().get_desc_of(part("KB240F672C2"));
    EXPECT_EQ(part_desc.pin_count, 672);
    EXPECT_EQ(part_desc.speed_grade, 2);
    EXPECT_EQ(part_desc.dev_resources[0], 240000);
    EXPECT_EQ(part_desc.dev_resources[19], 12);
    EXPECT_EQ(part_desc.operating_conditions, 141);
    EXPECT_EQ(catalogue().get_desc_of(DEV_OPERATING_CONDITIONS_ENUM(141))->default_slow_timing_corner,
              "900MV_100C");
    EXPECT_EQ(catalogue().get_part_count(DEV_FAMILY_KORBANEL), 6);
    EXPECT_EQ(catalogue().get_last_loaded_type(), MGR::PART_DATA);
    EXPECT_EQ(catalogue().find_family_desc(DEV_FAMILY_KORBANEL), nullptr);

    // Other families are there when asked for.
    EXPECT_EQ(catalogue().get_desc_of(device("GM80ES"))->base_device, device("GM80"));
    EXPECT_FATAL(catalogue().get_desc_of(device("KB120")),
                 "Required file not installed, " + root + "/ddb_cumulative_info.ddb");
}

TEST(CatalogueLoading, DumpsWhatAnArchiveBroughtAsTextWhenTold) {
    std::string const root = use_empty_device_database();
    install_sample_archives({MGR::FAMILY_DATA, MGR::DEVICE_DATA, MGR::PART_DATA}, false);
    cfg_set_value("dev_dump_part_data", "on");
    EXPECT_EQ(catalogue().get_desc_of(part("KB240F672C2"))->pin_count, 672);

    // The records as loaded, in the text form, beside the archive: the six parts of the family, each as the
    // installed text has it plus its user name and the traits derived after loading.
    std::string const dump = read_file(root + "/korbanel/ddb_korbanel_parts.txt");
    EXPECT_EQ(dump.rfind("#######################################################\n"
                         "### Family/device/part info - ASCII dump by DEV\n",
                         0),
              0u);
    std::size_t blocks = 0;
    for (std::size_t at = dump.find("\npart\t"); at != std::string::npos; at = dump.find("\npart\t", at + 1))
        ++blocks;
    EXPECT_EQ(blocks, 6u);
    EXPECT_THAT(dump, testing::HasSubstr("part\tKB240F672C2\n"
                                         "####\t(User name - KB240-F672C2)\n"
                                         "\tDEVICE = KB240\n"
                                         "\tFAMILY = KORBANEL\n"
                                         "\tFAST_CORNER_GRADE = SPEED_2\n"
                                         "\tGRADE_REVISION = FINAL\n"
                                         "\tMAX_POWER_CHARACTERISTICS_TEMP_GRADE = COMMERCIAL\n"
                                         "\tNUM_OF_IO = 400\n"
                                         "\tNUM_OF_LCELLS = 240000\n"
                                         "\tOPERATING_CONDITIONS = KORBANEL_STANDARD\n"
                                         "\tORDERING_CODE = \"KB240-F672C2N\"\n"
                                         "\tPACKAGE = BGA672\n"
                                         "\tPART_NAME = \"KB240F672C2\"\n"
                                         "\tPIN_COUNT = 672\n"
                                         "\tPOF_ID = 16642\n"
                                         "\tPOWER_MODEL_STATUS = FINAL\n"
                                         "\tSPEED_GRADE = SPEED_2\n"
                                         "\tTEMPERATURE_GRADE = COMMERCIAL\n"
                                         "\tTRAITS = FASTEST_GRADE\n"
                                         "\tTRAITS = LEAD_FREE\n"));
    EXPECT_FALSE(fs::exists(root + "/korbanel/ddb_korbanel_devices.txt"))
        << "only the archive that was loaded is dumped";
}

TEST(CatalogueLoading, ThePartsArchiveHoldsPartsAndSetsWhicheverKindWroteItLast) {
    use_empty_device_database();
    install_sample_archives({MGR::PART_DATA, MGR::OPERATING_CONDITIONS_DATA}, false);
    EXPECT_EQ(catalogue().get_desc_of(part("GM40F484I3"))->operating_conditions, 217);
    EXPECT_EQ(catalogue().get_desc_of(DEV_OPERATING_CONDITIONS_ENUM(217))->default_fast_timing_corner,
              "1100MV_N55C");
}

TEST(CatalogueLoading, FallsBackToTheCumulativeAndAllInOneFilesInTurn) {
    std::string const root = use_empty_device_database();
    install_sample_archives({MGR::FAMILY_DATA, MGR::ALL_DATA}, true);
    tst_set_value("General Section", "DEV_FAMILY_INFO_FILE", "none yet");

    struct STEP {
        char const* m_removed;
        MGR::DEV_FAMILY_DATA_TYPE m_kind;
        bool m_brings_other_families;
        bool m_brings_parts;
    };
    STEP const steps[] = {
        {"", MGR::FAMILY_DATA, false, false},
        {"korbanel/ddb_korbanel_family.ddb", MGR::FAMILY_DATA, true, false},
        {"ddb_cumulative_family.ddb", MGR::ALL_DATA, false, true},
        {"korbanel/ddb_korbanel_info.ddb", MGR::ALL_DATA, true, true},
    };
    for (STEP const& step : steps) {
        SCOPED_TRACE(step.m_removed);
        if (*step.m_removed)
            fs::remove(root + "/" + step.m_removed);
        IN_CHILD_PROCESS({
            EXPECT_TRUE(catalogue().load_data_from_pdb(DEV_FAMILY_KORBANEL, MGR::FAMILY_DATA, nullptr));
            EXPECT_EQ(catalogue().get_last_loaded_type(), step.m_kind);
            EXPECT_EQ(catalogue().find_family_desc(DEV_FAMILY_KORBANEL)->bak_version, 4);
            EXPECT_EQ(catalogue().find_family_desc(DEV_FAMILY_HERON) != nullptr,
                      step.m_brings_other_families);
            EXPECT_EQ(catalogue().find_part_desc(part("KB480F672C1")) != nullptr, step.m_brings_parts);
            // The chained load stops after a file that holds everything: here the devices file is missing.
            EXPECT_TRUE(catalogue().load_data_from_pdb(DEV_FAMILY_KORBANEL, nullptr));
            EXPECT_EQ(catalogue().get_last_loaded_type(), MGR::ALL_DATA);
            EXPECT_NE(catalogue().find_part_desc(part("KB480F672C1")), nullptr);
        });
    }
    IN_CHILD_PROCESS({
        catalogue().get_desc_of(DEV_FAMILY_KORBANEL);
        std::string value;
        EXPECT_TRUE(tst_get_value("General Section", "DEV_FAMILY_INFO_FILE", value));
        EXPECT_EQ(value, "Full cumulative data loaded for KORBANEL");
    });
    fs::remove(root + "/ddb_cumulative_info.ddb");
    EXPECT_FATAL_LOGGED(catalogue().get_desc_of(DEV_FAMILY_KORBANEL),
                        "Whoops, " + root +
                            "/ddb_cumulative_info.ddb is not available! Trying to read from ASCII",
                        "Required file not installed, " + root + "/ddb_cumulative_info.ddb");
}

TEST(CatalogueLoading, KeepsTheFirstRecordUnlessAFileIsGiven) {
    use_empty_device_database();
    install_sample_archives({MGR::FAMILY_DATA, MGR::DEVICE_DATA, MGR::PART_DATA}, false);
    IN_CHILD_PROCESS({
        ASSERT_TRUE(
            read_catalogue_text("family KORBANEL\n\tBAK_VERSION = 9\nend\n"
                                "part KB120F484C2\n\tFAMILY = KORBANEL\n\tPART_NAME = \"KB120F484C2\"\n"
                                "\tPIN_COUNT = 1\nend\n"));
        FIO_PATH const override_path("override.DDB");
        ASSERT_TRUE(catalogue().write_data_to_pdb(DEV_FAMILY_KORBANEL, MGR::ALL_DATA, &override_path, 3));
    });

    DEV_PART_DESC* const first = catalogue().get_desc_of(part("KB120F484C2"));
    EXPECT_EQ(first->pin_count, 484);
    EXPECT_TRUE(catalogue().load_data_from_pdb(DEV_FAMILY_KORBANEL, MGR::PART_DATA, nullptr));
    EXPECT_EQ(catalogue().get_desc_of(part("KB120F484C2")), first);
    EXPECT_EQ(catalogue().get_part_count(DEV_FAMILY_KORBANEL), 6);

    FIO_PATH const override_path("override.DDB");
    EXPECT_TRUE(catalogue().load_data_from_pdb(DEV_FAMILY_KORBANEL, &override_path));
    EXPECT_EQ(catalogue().get_desc_of(part("KB120F484C2"))->pin_count, 1);
    EXPECT_EQ(catalogue().get_desc_of(DEV_FAMILY_KORBANEL)->bak_version, 9);
    EXPECT_EQ(catalogue().get_part_count(DEV_FAMILY_KORBANEL), 6);
}

TEST(CatalogueLoading, NamesArchivesAndFoldersFromTheFamily) {
    std::string const root = use_empty_device_database();
    struct CASE {
        DEV_FAMILY_ENUM m_family;
        MGR::DEV_FAMILY_DATA_TYPE m_kind;
        std::string m_path;
    };
    CASE const cases[] = {
        {DEV_FAMILY_HERON_CLASSIC, MGR::PART_DATA, "/heron/ddb_heron_classic_parts.ddb"},
        {DEV_FAMILY_HERON, MGR::OPERATING_CONDITIONS_DATA, "/heron/ddb_heron_parts.ddb"},
        {DEV_FAMILY_KORBANEL, MGR::DEVICE_DATA, "/korbanel/ddb_korbanel_devices.ddb"},
        {DEV_FAMILY_ALDER, MGR::FAMILY_DATA, "/legacy/ddb_alder_family.ddb"},
        {DEV_FAMILY_GENERIC, MGR::DEV_FAMILY_DATA_TYPE(7), "/ddb_cumulative_info.ddb"},
    };
    for (CASE const& each : cases) {
        FIO_PATH path;
        catalogue().generate_pdb_path(each.m_family, each.m_kind, nullptr, &path);
        EXPECT_EQ(path.fullpath(), root + each.m_path);
    }

    std::string folder;
    catalogue().get_ddb_fullpath_of(DEV_FAMILY_GENERIC, &folder);
    EXPECT_EQ(folder, root + "/");

    ASSERT_TRUE(catalogue().read_family_data(FIO_PATH(sample_catalogue_path())));
    // A device with a base device lives in the base device's folder.
    fs::create_directories(root + "/heron/hr400");
    catalogue().get_ddb_fullpath_of(device("HR400L"), &folder);
    EXPECT_EQ(folder, root + "/heron/hr400/");
    catalogue().get_desc_of(DEV_FAMILY_KORBANEL)->traits.set(DEV_FAMILY_TRAIT_NO_DEVICE_FOLDERS);
    folder = "kept";
    catalogue().get_ddb_fullpath_of(device("KB120"), &folder);
    EXPECT_EQ(folder, "kept");
    EXPECT_FATAL(catalogue().get_ddb_fullpath_of(device("HR200"), &folder),
                 "Directory not exist: " + root + "/heron/hr200/");
}

TEST(CatalogueLoading, RefusesNumbersOutsideItsTables) {
    ASSERT_TRUE(catalogue().read_family_data(FIO_PATH(sample_catalogue_path())));
    DEV_PART_ENUM const kb120 = part("KB120F484C2");
    catalogue().set_dev_resource_for_part(kb120, DEV_RESOURCE_ENUM(33), 5);
    EXPECT_EQ(catalogue().get_desc_of(kb120)->dev_resources[33], 5);
    FIO_PATH const text_path("catalogue.txt");
    EXPECT_FATAL(catalogue().set_dev_resource_for_part(kb120, DEV_RESOURCE_ENUM(34), 5),
                 "(resource < DEV_RESOURCE_MAX) && (resource > DEV_RESOURCE_INVALID)");
    EXPECT_FATAL(catalogue().set_num_of_io_for_part(DEV_PART_GENERIC, 5),
                 "(part_enum < DEV_PART_GENERIC) && (part_enum > DEV_PART_INVALID)");
    EXPECT_FATAL(catalogue().get_desc_of(DEV_FAMILY_GENERIC),
                 "(family < DEV_FAMILY_GENERIC) && (family > DEV_FAMILY_INVALID)");
    EXPECT_FATAL(catalogue().get_desc_of(DEV_DEVICE_GENERIC),
                 "(device < DEV_DEVICE_GENERIC) && (device > DEV_DEVICE_INVALID)");
    EXPECT_FATAL(catalogue().get_desc_of(DEV_OPERATING_CONDITIONS_GENERIC),
                 "(operating_conditions < DEV_OPERATING_CONDITIONS_GENERIC) && "
                 "(operating_conditions > DEV_OPERATING_CONDITIONS_INVALID)");
    EXPECT_FATAL(catalogue().load_data_from_pdb(DEV_FAMILY_KORBANEL, &text_path),
                 "PDB files must have extension \"ddb\"");
    EXPECT_FATAL(catalogue().write_data_to_pdb(DEV_FAMILY_KORBANEL, MGR::ALL_DATA, &text_path, 9),
                 "PDB files must have extension \"ddb\"");
}

TEST(CatalogueLoading, ReadsArchivePathsAsTextWhenTold) {
    std::string const root = use_empty_device_database();
    write_file(root + "/korbanel/ddb_korbanel_family.ddb", read_file(sample_catalogue_path()));
    cfg_set_value("dev_load_hdr_info_from_ascii", "on");
    EXPECT_FALSE(catalogue().load_data_from_pdb(DEV_FAMILY_KORBANEL, nullptr));
    EXPECT_EQ(catalogue().get_last_loaded_type(), MGR::FAMILY_DATA);
    // Read whole, but the derived traits are left as they were.
    DEV_PART_DESC const& no_pof = *catalogue().find_part_desc(part("HC64Q144C5"));
    EXPECT_TRUE(no_pof.traits.test(DEV_PART_TRAIT_NO_POF));
    EXPECT_FALSE(no_pof.traits.test(DEV_PART_TRAIT_ADVANCED_INFO));
}

TEST(CatalogueLoading, ReadsTheInstalledTextCatalogueWithItsDerivedTraits) {
    EXPECT_TRUE(catalogue().read_default_family_data());
    EXPECT_EQ(catalogue().get_last_loaded_type(), MGR::ALL_DATA);
    EXPECT_TRUE(catalogue().find_part_desc(part("HC64Q144C5"))->traits.test(DEV_PART_TRAIT_ADVANCED_INFO));
    EXPECT_EQ(catalogue().get_device_count(DEV_FAMILY_GALDERMOOR), 5);
}

} // namespace
