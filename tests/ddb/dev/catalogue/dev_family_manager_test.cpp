#include "ddb/dev/catalogue/dev_family_manager.h"
#include "host/names/cpt_manager.h"
#include "tests/ddb/dev/catalogue/catalogue_fixture.h"
#include "tests/support/fatal.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class FamilyQueries : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(catalogue().read_default_family_data()); }

    DEV_FAMILY_MANAGER const m_families;
};

TEST_F(FamilyQueries, AnswerFromTheFamilyRecord) {
    EXPECT_EQ(m_families.get_base_family_enum(DEV_FAMILY_HERON_CLASSIC), DEV_FAMILY_HERON);
    EXPECT_EQ(m_families.get_base_family_enum(DEV_FAMILY_KORBANEL), DEV_FAMILY_KORBANEL);
    EXPECT_EQ(m_families.get_hc_library_family_of(DEV_FAMILY_KORBANEL), DEV_FAMILY_KORBANEL);
    EXPECT_EQ(m_families.get_hc_library_family_of(DEV_FAMILY_TAMARACK), DEV_FAMILY_INVALID);
    EXPECT_EQ(m_families.get_bak_version_of(DEV_FAMILY_KORBANEL), 4);
    EXPECT_EQ(m_families.get_encryption_id_of(DEV_FAMILY_KORBANEL), 82);
    std::string suffix = "old";
    EXPECT_TRUE(m_families.get_unified_suffix_of(DEV_FAMILY_TAMARACK, suffix));
    EXPECT_EQ(suffix, "T");
    EXPECT_FALSE(m_families.get_unified_suffix_of(DEV_FAMILY_CORVANE, suffix));
    EXPECT_EQ(suffix, "");
    EXPECT_EQ(m_families.get_auto_default_part_of(DEV_FAMILY_KORBANEL), part("KB120F484C2"));
    EXPECT_EQ(m_families.get_auto_default_part_of(DEV_FAMILY_PIPIT), DEV_PART_INVALID);
    EXPECT_TRUE(m_families.exists_family_enum_by_string("Heron Classic"));
    EXPECT_EQ(m_families.get_family_enum_by_string("HERON_CLASSIC"), DEV_FAMILY_HERON_CLASSIC);
    EXPECT_STREQ(m_families.get_user_string_name(DEV_FAMILY_HERON_CLASSIC), "Heron Classic");
}

TEST_F(FamilyQueries, GiveEachGradesTemperatures) {
    struct CASE {
        DEV_TEMPERATURE_ENUM m_grade;
        int m_min;
        int m_max;
    };
    for (CASE const each :
         {CASE{DEV_TEMPERATURE_COMMERCIAL, 0, 85}, CASE{DEV_TEMPERATURE_INDUSTRIAL, -40, 100},
          CASE{DEV_TEMPERATURE_EXTENDED, 0, 100}, CASE{DEV_TEMPERATURE_AUTOMOTIVE, -40, 125},
          CASE{DEV_TEMPERATURE_MILITARY, -55, 125}}) {
        SCOPED_TRACE(each.m_grade);
        EXPECT_EQ(m_families.get_min_temperature_of(DEV_FAMILY_GALDERMOOR, each.m_grade), each.m_min);
        EXPECT_EQ(m_families.get_max_temperature_of(DEV_FAMILY_GALDERMOOR, each.m_grade), each.m_max);
    }
    EXPECT_FATAL(m_families.get_min_temperature_of(DEV_FAMILY_GALDERMOOR, DEV_TEMPERATURE_INVALID),
                 "Illegal value (0) of temprerature grade argument in get_min_temperature_of");
    EXPECT_FATAL(m_families.get_max_temperature_of(DEV_FAMILY_GALDERMOOR, DEV_TEMPERATURE_GENERIC),
                 "Illegal value (6) of temprerature grade argument in get_max_temperature_of");
}

TEST_F(FamilyQueries, ReadMigrationFamiliesAsWholeNames) {
    std::vector<DEV_FAMILY_ENUM> families{DEV_FAMILY_ALDER};
    EXPECT_TRUE(m_families.get_tech_migration_families_of(DEV_FAMILY_HERON, &families));
    EXPECT_THAT(families, ElementsAre(DEV_FAMILY_KORBANEL));
    EXPECT_FALSE(m_families.get_tech_migration_families_of(DEV_FAMILY_CORVANE, &families));
    EXPECT_TRUE(families.empty());

    std::string& list = catalogue().get_desc_of(DEV_FAMILY_CORVANE)->migration_families;
    list = "HERON  KORBANEL HERON ";
    EXPECT_TRUE(m_families.get_tech_migration_families_of(DEV_FAMILY_CORVANE, &families));
    EXPECT_THAT(families, ElementsAre(DEV_FAMILY_HERON, DEV_FAMILY_KORBANEL, DEV_FAMILY_HERON));
    list = "HERON ERON ";
    EXPECT_FATAL(m_families.get_tech_migration_families_of(DEV_FAMILY_CORVANE, &families),
                 "Encountered illegal family ERON in MIGRATION_FAMILIES list");
    list = "   ";
    EXPECT_FATAL(m_families.get_tech_migration_families_of(DEV_FAMILY_CORVANE, &families),
                 "Found no valid families in non-empty MIGRATION_FAMILIES list    ");
}

TEST_F(FamilyQueries, ListConfigurationDevicesInDeviceOrderWithoutTheirTails) {
    std::vector<DEV_DEVICE_ENUM> devices;
    EXPECT_TRUE(m_families.add_configuration_devices_of(DEV_FAMILY_KORBANEL, &devices));
    EXPECT_TRUE(m_families.add_configuration_devices_of(DEV_FAMILY_KORBANEL, &devices));
    EXPECT_THAT(devices, ElementsAre(device("CV10"), device("CV25"), device("CV10"), device("CV25")));

    devices.clear();
    // GM80 is the tail of AGM80, and is not listed.
    catalogue().get_desc_of(DEV_FAMILY_CORVANE)->config_devices = "AGM80 GM20 NOSUCH GM20 ";
    EXPECT_TRUE(m_families.add_configuration_devices_of(DEV_FAMILY_CORVANE, &devices));
    EXPECT_THAT(devices, ElementsAre(device("GM20"), device("AGM80")));
    EXPECT_FALSE(m_families.add_configuration_devices_of(DEV_FAMILY_TAMARACK, &devices));
}

TEST_F(FamilyQueries, ComputeWhetherAFamilyIsInstalled) {
    EXPECT_TRUE(m_families.test_trait_of(DEV_FAMILY_KORBANEL, DEV_FAMILY_TRAIT_INSTALLED));
    CPT_MANAGER::get_cpt_mgr()->set_available(DEV_FAMILY_KORBANEL, false);
    EXPECT_FALSE(m_families.test_trait_of(DEV_FAMILY_KORBANEL, DEV_FAMILY_TRAIT_INSTALLED));
    // A stored bit for "installed" counts for nothing.
    catalogue().get_desc_of(DEV_FAMILY_KORBANEL)->traits.set(DEV_FAMILY_TRAIT_INSTALLED);
    EXPECT_FALSE(m_families.test_trait_of(DEV_FAMILY_KORBANEL, DEV_FAMILY_TRAIT_INSTALLED));
    EXPECT_TRUE(m_families.test_trait_of(DEV_FAMILY_KORBANEL, DEV_FAMILY_TRAIT_TECHNOLOGY_MIGRATION));
    EXPECT_FALSE(m_families.has_new_ddb_support(DEV_FAMILY_KORBANEL));

    EXPECT_FATAL(m_families.test_trait_of(DEV_FAMILY_GENERIC, DEV_FAMILY_TRAIT_INSTALLED),
                 "family < DEV_FAMILY_GENERIC");
    EXPECT_FATAL(m_families.test_trait_of(DEV_FAMILY_INVALID, DEV_FAMILY_TRAIT_INSTALLED),
                 "family > DEV_FAMILY_INVALID");
    EXPECT_FATAL(m_families.test_trait_of(DEV_FAMILY_KORBANEL, DEV_FAMILY_TRAIT_GENERIC),
                 "trait < DEV_FAMILY_TRAIT_GENERIC");
    EXPECT_FATAL(m_families.test_trait_of(DEV_FAMILY_KORBANEL, DEV_FAMILY_TRAIT_INVALID),
                 "trait > DEV_FAMILY_TRAIT_INVALID");
    EXPECT_FATAL(
        {
            CPT_MANAGER::set_cpt_mgr_exists(false);
            m_families.test_trait_of(DEV_FAMILY_HERON, DEV_FAMILY_TRAIT_INSTALLED);
        },
        "cpt_mgr");
    // The component manager lives as long as the process; the next test finds every family available.
    CPT_MANAGER::get_cpt_mgr()->set_available(DEV_FAMILY_KORBANEL, true);
}

TEST_F(FamilyQueries, FilterInstalledListedFamiliesWithTheirTraits) {
    std::vector<DEV_FAMILY_TRAIT_ENUM> const shown{DEV_FAMILY_TRAIT_IN_FAMILY_LIST};
    CPT_MANAGER::get_cpt_mgr()->set_available(DEV_FAMILY_TAMARACK, false);
    std::vector<DEV_FAMILY_ENUM> families{DEV_FAMILY_PIPIT};
    EXPECT_TRUE(m_families.filter_family_list(&families, DEV_FAMILY_INVALID, &shown, true));
    EXPECT_THAT(families, ElementsAre(DEV_FAMILY_PIPIT, DEV_FAMILY_CORVANE, DEV_FAMILY_HERON,
                                      DEV_FAMILY_KORBANEL, DEV_FAMILY_GALDERMOOR));

    families.clear();
    // The family asked for counts as listed, though it is marked otherwise.
    EXPECT_TRUE(m_families.filter_family_list(&families, DEV_FAMILY_HERON_CLASSIC, &shown, true));
    EXPECT_THAT(families, ElementsAre(DEV_FAMILY_CORVANE, DEV_FAMILY_HERON_CLASSIC, DEV_FAMILY_HERON,
                                      DEV_FAMILY_KORBANEL, DEV_FAMILY_GALDERMOOR));

    families.clear();
    EXPECT_TRUE(m_families.filter_family_list(&families, DEV_FAMILY_INVALID, nullptr, false));
    EXPECT_EQ(families.size(), 56u);

    std::vector<DEV_FAMILY_TRAIT_ENUM> const none{DEV_FAMILY_TRAIT_IN_FAMILY_LIST,
                                                  DEV_FAMILY_TRAIT_NO_DEVICE_FOLDERS};
    families.clear();
    EXPECT_FALSE(m_families.filter_family_list(&families, DEV_FAMILY_INVALID, &none, false));
    EXPECT_TRUE(families.empty());
    CPT_MANAGER::get_cpt_mgr()->set_available(DEV_FAMILY_TAMARACK, true);
}

} // namespace
