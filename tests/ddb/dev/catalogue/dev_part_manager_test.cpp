/*
 * Checks what the part manager answers from the catalogue: fields of part and device records,
 * resource counts, traits, filtered and sorted part lists, and the numbers of programming files.
 * These tests load the sample data through a fixture, change records through the catalogue and
 * expect the next query to follow. The last test builds a database of its own and adds data files
 * step by step to show what a device and a part need before they count as installed.
 */
#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/catalogue/dev_part_manager.h"
#include "tests/ddb/dev/catalogue/catalogue_fixture.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class PartQueries : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(catalogue().read_default_family_data()); }

    // Runs the filter on an empty list and returns the names in the order found. The last argument
    // of the filter is false, so parts count whether or not their device is installed. The verdict
    // goes out separately, because an empty list can come with either true or false.
    std::vector<std::string> filtered(std::string const& family, std::string const& device,
                                      std::string const& package, std::string const& pin_count,
                                      std::string const& speed, bool hide_unlisted,
                                      bool* result = nullptr) const {
        std::vector<DEV_PART_ENUM> parts;
        bool const found =
            m_parts.filter_part_list(&parts, family, device, package, pin_count, speed, hide_unlisted, false);
        if (result)
            *result = found;
        std::vector<std::string> names;
        for (DEV_PART_ENUM const each : parts)
            names.emplace_back(dstr_get_debug_string(each));
        return names;
    }

    // Const, so the tests can change what it answers only by changing the catalogue behind it.
    DEV_PART_MANAGER const m_parts;
};

TEST_F(PartQueries, TheSampleCountsEveryPartsUserIosAsItsIoCount) {
    // The part report prints the user I/O count as the part's I/O count.
    EXPECT_EQ(m_parts.get_device_resource_count_of(part("CV10Q144C6"), DEV_RESOURCE_USER_IO_COUNT), 102);
    // Both ends of the enumeration are markers and not parts, so the loop leaves them out.
    for (int each = DEV_PART_INVALID + 1; each < DEV_PART_GENERIC; ++each) {
        DEV_PART_ENUM const sample_part{each};
        SCOPED_TRACE(dstr_get_debug_string(sample_part));
        EXPECT_EQ(m_parts.get_device_resource_count_of(sample_part, DEV_RESOURCE_USER_IO_COUNT),
                  m_parts.get_io_count_of(sample_part));
    }
}

TEST_F(PartQueries, AnswerFromThePartAndDeviceRecords) {
    DEV_PART_ENUM const low_power = part("HR400LB484C4");
    EXPECT_EQ(m_parts.get_device_of(low_power), device("HR400L"));
    EXPECT_EQ(m_parts.get_family_variant_of(low_power), DEV_FAMILY_VARIANT_LOW_POWER);
    EXPECT_EQ(m_parts.get_pkg_of(low_power), DEV_PKG_BGA484);
    EXPECT_EQ(m_parts.get_pin_count_of(low_power), 484);
    EXPECT_EQ(m_parts.get_speed_of(low_power), DEV_SPEED_4);
    EXPECT_EQ(m_parts.get_fast_corner_speed_of(low_power), DEV_SPEED_4);
    EXPECT_EQ(m_parts.get_temperature_grade_of(low_power), DEV_TEMPERATURE_COMMERCIAL);
    EXPECT_EQ(m_parts.get_io_count_of(low_power), 300);
    EXPECT_EQ(m_parts.get_lcell_count_of(low_power), 40000);
    EXPECT_EQ(m_parts.get_pof_id_of(low_power), 0x1404);
    EXPECT_EQ(m_parts.get_power_model_status(low_power), DEV_POWER_MODEL_STATUS_FINAL);
    EXPECT_EQ(m_parts.get_grade_revision_of(low_power), DEV_GRADE_REVISION_FINAL);
    EXPECT_EQ(m_parts.get_ordering_code_of(low_power), "HR400L-B484C4N");
    EXPECT_EQ(m_parts.get_ddb_package_file_suffix_of(low_power), "");
    EXPECT_EQ(m_parts.get_device_resource_count_of(low_power, DEV_RESOURCE_DSP_SLICES), 48);
    // -1 says that the record has no count for this resource, which is different from a count of
    // zero.
    EXPECT_EQ(m_parts.get_device_resource_count_of(low_power, DEV_RESOURCE_TRANSCEIVERS), -1);
    EXPECT_EQ(m_parts.get_base_device_of(device("HR400L")), device("HR400"));
    // A device that is its own base has none to name and gives the invalid device. This is not
    // fatal.
    EXPECT_EQ(m_parts.get_base_device_of(device("HR400")), DEV_DEVICE_INVALID);
    EXPECT_TRUE(m_parts.test_device_trait_of(device("GM80ES"), DEV_DEVICE_TRAIT_SAMPLE_STATE_MATTERS));
    EXPECT_TRUE(m_parts.test_part_trait_of(part("KB480F672C2X"), DEV_PART_TRAIT_NOT_LISTED));

    // The older family is described as its successor; its own number stays with the external view.
    EXPECT_EQ(m_parts.get_family_of(part("HC32Q144C5")), DEV_FAMILY_HERON);
    EXPECT_EQ(m_parts.get_family_of(device("HC64")), DEV_FAMILY_HERON);
    EXPECT_EQ(m_parts.get_external_family_view()->get_external_family_of(part("HC32Q144C5")),
              DEV_FAMILY_HERON_CLASSIC);

    // Without a stored ordering code one is made up from the part: HR400L-B484C4, with the hyphen
    // but without the final N of the stored code.
    catalogue().get_desc_of(low_power)->ordering_code.clear();
    EXPECT_EQ(m_parts.get_ordering_code_of(low_power), "HR400L-B484C4");

    // Fields that the sample leaves unset or equal to a neighbour's, given values of their own here.
    DEV_PART_DESC& record = *catalogue().get_desc_of(low_power);
    // Each query is checked beside its neighbour, so that one reading the other's field would be
    // noticed: the fast revision becomes B while the plain one stays final, and the same goes for
    // the two temperature grades.
    record.fast_grade_revision = DEV_GRADE_REVISION_REV_B;
    record.max_power_characteristics_temp_grade = DEV_TEMPERATURE_EXTENDED;
    EXPECT_EQ(m_parts.get_fast_grade_revision_of(low_power), DEV_GRADE_REVISION_REV_B);
    EXPECT_EQ(m_parts.get_grade_revision_of(low_power), DEV_GRADE_REVISION_FINAL);
    EXPECT_EQ(m_parts.get_max_power_characteristics_temperature_grade_of(low_power),
              DEV_TEMPERATURE_EXTENDED);
    EXPECT_EQ(m_parts.get_temperature_grade_of(low_power), DEV_TEMPERATURE_COMMERCIAL);
    // The new value differs from the 40000 read above, which shows that the query follows the
    // setter and keeps no older answer.
    catalogue().set_num_of_lcells_for_part(low_power, 41000);
    EXPECT_EQ(m_parts.get_lcell_count_of(low_power), 41000);
    catalogue().set_num_of_io_for_part(low_power, 301);
    EXPECT_EQ(m_parts.get_io_count_of(low_power), 301);
    EXPECT_EQ(m_parts.get_bak_version_of(device("HR400")), 1) << "as the sample gives it";
    // Set on HR400L, so the 3 cannot come from its base device HR400, which has 1.
    catalogue().get_desc_of(device("HR400L"))->bak_version = 3;
    EXPECT_EQ(m_parts.get_bak_version_of(device("HR400L")), 3);

    // Each operating-conditions set belongs to the family whose catalogue holds it.
    EXPECT_EQ(catalogue().get_family_of(catalogue().get_desc_of(low_power)->operating_conditions),
              DEV_FAMILY_HERON);
    EXPECT_EQ(catalogue().get_family_of(catalogue().get_desc_of(part("KB240F672C2"))->operating_conditions),
              DEV_FAMILY_KORBANEL);
}

TEST_F(PartQueries, FindPartsByTheirIdentifiers) {
    EXPECT_TRUE(m_parts.exists_part_enum_by_string("HR400LB484C4"));
    EXPECT_EQ(m_parts.get_part_enum_by_string("HR400LB484C4"), part("HR400LB484C4"));
    // The first differs from a real part in its last digit alone. GENERIC is the end marker of the
    // enumeration and must not pass for a part. Unknown names give the invalid part and are not
    // fatal.
    for (char const* unknown : {"HR400LB484C9", "", "GENERIC"}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(m_parts.exists_part_enum_by_string(unknown));
        EXPECT_EQ(m_parts.get_part_enum_by_string(unknown), DEV_PART_INVALID);
    }
}

TEST_F(PartQueries, AShortResourceTableGivesNoCountsBeyondItAndGrowsWhenSet) {
    DEV_PART_ENUM const kb120 = part("KB120F484C2");
    // Five entries are enough to keep the logic cells, while the transceivers fall beyond the end
    // and have no count.
    catalogue().get_desc_of(kb120)->dev_resources.resize(5);
    EXPECT_EQ(m_parts.get_device_resource_count_of(kb120, DEV_RESOURCE_LOGIC_CELLS), 120000);
    EXPECT_EQ(m_parts.get_device_resource_count_of(kb120, DEV_RESOURCE_TRANSCEIVERS), -1);
    // Setting a resource beyond the end enlarges the table to its full 35 entries, not just as far
    // as the entry needed.
    catalogue().set_dev_resource_for_part(kb120, DEV_RESOURCE_TRANSCEIVERS, 4);
    EXPECT_EQ(catalogue().get_desc_of(kb120)->dev_resources.size(), 35u);
    EXPECT_EQ(m_parts.get_device_resource_count_of(kb120, DEV_RESOURCE_TRANSCEIVERS), 4);
    // A resource that was not set still reads as -1 after the growth; new entries must not look
    // like a count of zero.
    EXPECT_EQ(m_parts.get_device_resource_count_of(kb120, DEV_RESOURCE_SECURITY_ENGINES), -1);
    // 34 is refused although the table now has 35 entries: the limit is the range of the
    // enumeration, not the size of the table.
    for (int const resource : {-1, 34}) {
        SCOPED_TRACE(resource);
        EXPECT_FATAL(m_parts.get_device_resource_count_of(kb120, DEV_RESOURCE_ENUM(resource)),
                     "(resource < DEV_RESOURCE_MAX) && (resource > DEV_RESOURCE_INVALID)");
    }
}

TEST_F(PartQueries, TestTraitsOverListsAndRefuseNumbersOutOfRange) {
    // One part is listed and the other is not, so the questions about any and about all have
    // different answers for that trait. Both are lead free.
    std::vector<DEV_PART_ENUM> const korbanel{part("KB120F484C2"), part("KB480F672C2X")};
    EXPECT_TRUE(
        m_parts.trait_matches_test_value_for_any_part_in_list(DEV_PART_TRAIT_NOT_LISTED, true, korbanel));
    EXPECT_FALSE(
        m_parts.trait_matches_test_value_for_all_parts_in_list(DEV_PART_TRAIT_NOT_LISTED, true, korbanel));
    EXPECT_TRUE(
        m_parts.trait_matches_test_value_for_all_parts_in_list(DEV_PART_TRAIT_LEAD_FREE, true, korbanel));
    EXPECT_FALSE(
        m_parts.trait_matches_test_value_for_any_part_in_list(DEV_PART_TRAIT_LEAD_FREE, false, korbanel));
    // For an empty list the usual logic holds: no part matches, so any is false, and no part fails
    // to match, so all is true.
    EXPECT_FALSE(m_parts.trait_matches_test_value_for_any_part_in_list(DEV_PART_TRAIT_LEAD_FREE, true, {}));
    EXPECT_TRUE(m_parts.trait_matches_test_value_for_all_parts_in_list(DEV_PART_TRAIT_LEAD_FREE, false, {}));

    char const* const trait_range = "(trait < DEV_PART_TRAIT_GENERIC) && (trait > DEV_PART_TRAIT_INVALID)";
    char const* const part_range = "(part < DEV_PART_GENERIC) && (part > DEV_PART_INVALID)";
    EXPECT_FATAL(m_parts.test_part_trait_of(part("KB120F484C2"), DEV_PART_TRAIT_GENERIC), trait_range);
    // The trait is checked even though the list is empty and no part would ever be tested for it.
    EXPECT_FATAL(m_parts.trait_matches_test_value_for_all_parts_in_list(DEV_PART_TRAIT_INVALID, true, {}),
                 trait_range);
    EXPECT_FATAL(m_parts.test_part_trait_of(DEV_PART_GENERIC, DEV_PART_TRAIT_LEAD_FREE), part_range);
    // The first part is lead free and so does not match false. That leaves the answer open until
    // the second entry, whose number is out of range.
    EXPECT_FATAL(m_parts.trait_matches_test_value_for_any_part_in_list(
                     DEV_PART_TRAIT_LEAD_FREE, false, {part("KB120F484C2"), DEV_PART_INVALID}),
                 part_range);
    // Unlike the check for part traits, this one lets the invalid marker itself through, as its
    // lower bound is inclusive.
    EXPECT_FATAL(m_parts.test_device_trait_of(device("KB120"), DEV_DEVICE_TRAIT_ENUM(19)),
                 "trait >= DEV_DEVICE_TRAIT_INVALID && trait < DEV_DEVICE_TRAIT_MAX");
}

TEST_F(PartQueries, FilterPartsByEachCriterionInCatalogueOrder) {
    struct CASE {
        char const* m_family;
        char const* m_device;
        char const* m_package;
        char const* m_pin_count;
        char const* m_speed;
        // KB480F672C2X carries the trait for unlisted parts and appears in the cases where this is
        // false.
        bool m_hide_unlisted;
        // False where a named family is unknown or yields no part. Without a family the answer is
        // true even when nothing is found, as for the unknown device KB121.
        bool m_result;
        std::vector<std::string> m_parts;
    };
    // Family names and the word any are matched without regard to case, and KB-240 finds KB240. A
    // pin count or speed that cannot be understood does not filter: abc and NO_SUCH_SPEED still
    // leave all four Tamarack parts. HERON does not bring in the HC parts, although their family
    // is reported as Heron elsewhere; they are found under HERON_CLASSIC.
    CASE const cases[] = {
        {"KORBANEL",
         "any",
         "",
         "",
         "",
         true,
         true,
         {"KB120F484C2", "KB120F484I3", "KB240F484C2", "KB240F672C2", "KB480F672C1"}},
        {"Korbanel",
         "ANY",
         "",
         "",
         "",
         false,
         true,
         {"KB120F484C2", "KB120F484I3", "KB240F484C2", "KB240F672C2", "KB480F672C1", "KB480F672C2X"}},
        {"KORBANEL", "KB-240", "", "", "", true, true, {"KB240F484C2", "KB240F672C2"}},
        {"any", "any", "BGA672", "", "", true, true, {"KB240F672C2", "KB480F672C1"}},
        {"any", "any", "NOT_LISTED", "", "", false, true, {"KB480F672C2X"}},
        {"HERON",
         "any",
         "",
         "",
         "SPEED_4",
         true,
         true,
         {"HR100B256C4", "HR200B256C4", "HR200B484C4", "HR400B484C4", "HR400LB484C4"}},
        {"HERON", "any", "", "256", "", true, true, {"HR100B256C4", "HR100B256I5", "HR200B256C4"}},
        {"HERON", "any", "QFP144", "Any", "", true, false, {}},
        {"TAMARACK",
         "any",
         "",
         "abc",
         "NO_SUCH_SPEED",
         true,
         true,
         {"TM8N68C3", "TM8D96C3", "TM8D120C3", "TM16D120C3"}},
        {"HERON_CLASSIC", "any", "", "", "", true, true, {"HC32Q144C5", "HC64Q144C5"}},
        {"", "KB120", "", "", "", true, true, {"KB120F484C2", "KB120F484I3"}},
        {"", "", "", "", "", true, true, {}},
        {"", "KB121", "", "", "", true, true, {}},
        {"KORBANEL", "", "", "", "", true, false, {}},
        {"KORBANEL", "KB121", "", "", "", true, false, {}},
        {"HERONS", "any", "", "", "", true, false, {}},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(testing::Message() << each.m_family << "/" << each.m_device << "/" << each.m_package
                                        << "/" << each.m_pin_count << "/" << each.m_speed);
        // Starts as the opposite of what is expected, so a verdict that is never written cannot
        // pass.
        bool result = !each.m_result;
        EXPECT_THAT(filtered(each.m_family, each.m_device, each.m_package, each.m_pin_count, each.m_speed,
                             each.m_hide_unlisted, &result),
                    ElementsAreArray(each.m_parts));
        EXPECT_EQ(result, each.m_result);
    }
}

TEST_F(PartQueries, KeepWhatTheListHeldAndSortItWhole) {
    std::vector<DEV_PART_ENUM> parts{part("KB480F672C1"), part("HR100B256C4")};
    // The one part found is added to the two already there and then everything is sorted, so the
    // older entries change places too. Callers who want just the new parts have to clear the list
    // first.
    EXPECT_TRUE(m_parts.filter_part_list(&parts, "CORVANE", "CV40", "", "", "", true, false));
    EXPECT_THAT(parts, ElementsAre(part("CV40B256C6"), part("HR100B256C4"), part("KB480F672C1")));
    // Parts that agree on everything sort by number.
    EXPECT_TRUE(dev_part_enum_comparator(part("CV10Q144C6"), part("CV10Q144C7")));
    EXPECT_FALSE(dev_part_enum_comparator(part("CV10Q144C7"), part("CV10Q144C6")));
    // A part must not sort before itself. Sorting with the standard library needs such a strict
    // order.
    EXPECT_FALSE(dev_part_enum_comparator(part("CV10Q144C7"), part("CV10Q144C7")));

    // A part of family 13 sorts with family 14: by device there, whatever its own family's number.
    catalogue().find_part_desc(part("HC32Q144C5"))->device = device("HR400");
    EXPECT_TRUE(dev_part_enum_comparator(part("HR100B256C4"), part("HC32Q144C5")));
    EXPECT_FALSE(dev_part_enum_comparator(part("HC32Q144C5"), part("HR100B256C4")));
}

TEST_F(PartQueries, FindTheProgrammingFileOfADevice) {
    // The flag decides whether a part can be found for this device. With true its number is
    // returned; with false, further down, no part is left to take it from and the call is fatal.
    EXPECT_EQ(m_parts.get_pof_id_of(device("GM80ES"), true), 0x5083);
    // Listed by the family that the device belongs to, though it is described as another.
    EXPECT_EQ(m_parts.get_pof_id_of(device("HC32"), false), 0x1301);
    EXPECT_FATAL(m_parts.get_pof_id_of(device("GM80ES"), false), "part != DEV_PART_INVALID");
    EXPECT_FATAL(m_parts.get_pof_id_of(DEV_DEVICE_GENERIC, false),
                 "(device < DEV_DEVICE_GENERIC) && (device > DEV_DEVICE_INVALID)");
}

} // namespace

namespace {

TEST(InstalledParts, AreThoseWhoseDeviceDataFilesAreFound) {
    std::string const root = use_empty_device_database();
    install_sample_archives({MGR::FAMILY_DATA, MGR::DEVICE_DATA, MGR::PART_DATA}, false);
    // KB120 and KB480 get their files and KB240 does not, so one family has devices on both sides.
    write_file(root + "/korbanel/kb120.device", "# installed\n");
    write_file(root + "/korbanel/kb480.device", "# installed\n");
    DEV_PART_MANAGER const parts;
    // The invalid part means that the question is about the device alone.
    EXPECT_TRUE(parts.device_is_installed(device("KB120"), DEV_PART_INVALID));
    EXPECT_FALSE(parts.device_is_installed(device("KB240"), DEV_PART_INVALID));

    std::vector<DEV_PART_ENUM> installed;
    // The last argument now asks for installed devices, which removes the two KB240 parts.
    // Unlisted parts are not hidden, so KB480F672C2X stays.
    EXPECT_TRUE(parts.filter_part_list(&installed, "KORBANEL", "any", "", "", "", false, true));
    EXPECT_THAT(installed, ElementsAre(part("KB120F484C2"), part("KB120F484I3"), part("KB480F672C1"),
                                       part("KB480F672C2X")));
    // Needed because the filter keeps what the list already holds.
    installed.clear();
    // The trait takes out this part alone; its sister on the same device, with the same file,
    // remains.
    catalogue().get_desc_of(part("KB120F484I3"))->traits.set(DEV_PART_TRAIT_NOT_INSTALLABLE);
    EXPECT_TRUE(parts.filter_part_list(&installed, "KORBANEL", "KB120", "", "", "", false, true));
    EXPECT_THAT(installed, ElementsAre(part("KB120F484C2")));

    // A family that ships its own data files needs the device's basic info too, and a part its pads and pins.
    catalogue().get_desc_of(DEV_FAMILY_KORBANEL)->traits.set(DEV_FAMILY_TRAIT_PER_FAMILY_DATA_FILES);
    // The device file that was enough before no longer is, once the family has the trait.
    EXPECT_FALSE(parts.device_pgm_basic_info_exist(device("KB120")));
    EXPECT_FALSE(parts.device_is_installed(device("KB120"), DEV_PART_INVALID));
    // The file is empty: for this check it is enough that it exists under the right name.
    write_file(root + "/korbanel/ddb_kb120_hdr.ddb", "");
    EXPECT_TRUE(parts.device_pgm_basic_info_exist(device("KB120")));
    EXPECT_TRUE(parts.device_is_installed(device("KB120"), DEV_PART_INVALID));
    // The device counts as installed by now, but asking for a part as well brings in the files of
    // its package.
    EXPECT_FALSE(parts.device_is_installed(device("KB120"), part("KB120F484C2")));
    // The name joins device, package and pin count in lower case: kb120, bga484 and 484.
    write_file(root + "/korbanel/ddb_kb120bga484484_pad.ddb", "");
    write_file(root + "/korbanel/ddb_kb120bga484484_pkg.ddb", "");
    EXPECT_TRUE(parts.device_is_installed(device("KB120"), part("KB120F484C2")));

    // Such a family is installed only where its family-level basic info is found.
    DEV_FAMILY_MANAGER const families;
    EXPECT_FALSE(families.test_trait_of(DEV_FAMILY_KORBANEL, DEV_FAMILY_TRAIT_INSTALLED));
    // Whether a family uses the newer data files and whether it is installed are separate answers:
    // the first is true here while the second is false.
    EXPECT_TRUE(families.has_new_ddb_support(DEV_FAMILY_KORBANEL));
}

} // namespace
