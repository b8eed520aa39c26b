// The commands against a small invented catalogue: names both ways, traits, folders and part reports.

#include "host/names/cpt_manager.h"
#include "tests/ddb/dev/tcl/dev_tcl_catalogue_fixture.h"
#include "tests/support/fatal.h"

#include <gmock/gmock.h>

namespace {

// Asks the package's commands about the invented installation that DevTclCatalogue writes and
// reads before each test, and compares results, printed reports and error messages as whole texts.
// Most tests are tables of scripts: expect_answers compares results, and expect_errors compares
// messages and also requires that nothing was printed. Expected values follow from the records in
// the fixture header, so a change there has to be carried over here. The component manager
// outlives a test, so availability switched off in one is restored by the fixture's TearDown. The
// text below is shared by the cases that name the unknown part OAK1.
constexpr char ILLEGAL_PART_OAK[] =
    "ERROR: Illegal part name: OAK1. Specify a legal part name. Use \"report_family_info\", "
    "\"report_device_info\", or \"get_part_list\" to find available parts.";

TEST_F(DevTclCatalogue, NamesTranslateBothWays) {
    // Without -debug the answer is the display name, with it the identifier, and either spelling
    // is accepted as input: KORBANEL gives Korbanel, and Korbanel with -debug gives KORBANEL. An
    // exact -family wins although it also begins -family_variant, and -family_v is long enough to
    // mean the latter.
    expect_answers(m_tcl, {
                              {"get_dstr_string -family Korbanel -debug", "KORBANEL"},
                              {"get_dstr_string -family KORBANEL", "Korbanel"},
                              {"get_dstr_string -part KB120F484C2", "KB-120 F484 C2"},
                              {"get_dstr_string -part {KB-120 F484 C2} -deb", "KB120F484C2"},
                              {"get_dstr_string -device KB-120 -debug", "KB120"},
                              {"get_dstr_string -family_variant {Low power} -debug", "LOW_POWER"},
                              {"get_dstr_string -family_v LOW_POWER", "Low power"},
                              {"check_device_family_equivalence -family1 Korbanel -family2 KORBANEL", "1"},
                          });
    // -fam begins both -family and -family_variant, so the frame refuses it, and its message has a
    // different form from those of the command itself.
    expect_errors(m_tcl, {
                             {"get_dstr_string -debug",
                              "ERROR: Specify one option of the three options: -device, -family or -part."},
                             {"get_dstr_string -family Korbanel -part KB120F484C2",
                              "ERROR: Options cannot be specified together: -device, -family and -part. "
                              "Specify only one of the three "
                              "options."},
                             {"get_dstr_string -family Korbanel -family_variant LOW_POWER",
                              "ERROR: Options cannot be specified together: -device, -family and -part. "
                              "Specify only one of the three "
                              "options."},
                             {"get_dstr_string -fam KORBANEL",
                              "ERROR: Unknown or ambiguous option -fam. See \"get_dstr_string -help\"."},
                             {"get_dstr_string -device KB-999",
                              "ERROR: Illegal device name: KB-999. Specify a legal device name."},
                             {"get_dstr_string -part OAK1", ILLEGAL_PART_OAK},
                             {"get_dstr_string -family_variant Turbo",
                              "ERROR: Illegal family variant: Turbo. Specify a legal family variant name."},
                         });
}

TEST_F(DevTclCatalogue, TraitTestsReadTheRecordsAndTheComputedInstallation) {
    // KB120F484C2 stores ADVANCED_INFO in its record, whereas KB240F1020C2 stores only NO_POF and
    // NO_PIN_OUT and still answers 1. INSTALLED appears in no record of the fixture; it is worked
    // out when asked.
    expect_answers(m_tcl, {
                              {"test_part_trait_of KB120F484C2 -trait ADVANCED_INFO", "1"},
                              {"test_part_trait_of {KB-120 F484 C2} -tr NO_POF", "0"},
                              // No programming file, so the catalogue derives the advance notice.
                              {"test_part_trait_of KB240F1020C2 -trait ADVANCED_INFO", "1"},
                              {"test_device_trait_of -device KB120L -trait HIDDEN", "1"},
                              {"test_device_trait_of -device KB-120 -trait HIDDEN", "0"},
                              {"test_family_trait_of -family Korbanel -trait REGION_PIN", "1"},
                              {"test_family_trait_of -family Heron -trait REGION_PIN", "0"},
                              {"test_family_trait_of -family Korbanel -trait INSTALLED", "1"},
                          });
    // The catalogue is not read again after this, so the changed answer shows that INSTALLED
    // follows the component manager's current state.
    CPT_MANAGER::get_cpt_mgr()->set_available(DEV_FAMILY_KORBANEL, false);
    EXPECT_EQ(m_tcl.eval("test_family_trait_of -family Korbanel -trait INSTALLED"), "0");

    // Each kind of object has its own set of trait names: HIDDEN is legal for a device but not for
    // a part or a family, and NO_POF is legal for a part but not for a device. The names
    // KB120F484C2, KB120 and Korbanel are valid, so those cases fail on the trait alone.
    expect_errors(m_tcl, {
                             {"test_part_trait_of OAK1 -trait NO_POF", ILLEGAL_PART_OAK},
                             {"test_part_trait_of KB120F484C2 -trait HIDDEN",
                              "ERROR: Illegal part trait. Specify a legal part trait name."},
                             {"test_device_trait_of -device KB120 -trait NO_POF",
                              "ERROR: Illegal device trait. Specify a legal device trait name."},
                             {"test_device_trait_of -device Oak -trait HIDDEN",
                              "ERROR: Illegal device name: Oak. Specify a legal device name."},
                             {"test_family_trait_of -family Korbanel -trait HIDDEN",
                              "ERROR: Illegal family trait. Specify a legal family trait name."},
                             {"test_family_trait_of -family Oak -trait INSTALLED",
                              "ERROR: Illegal family name: Oak. Specify a legal family name."},
                         });
}

TEST_F(DevTclCatalogue, FamilyListShowsTheListedFamiliesUnlessAll) {
    // Only Alder and Korbanel carry IN_FAMILY_LIST in the fixture. With -all that trait is no
    // longer required, and all 57 families appear.
    EXPECT_EQ(m_tcl.eval("get_family_list"), "Alder Korbanel");
    EXPECT_EQ(m_tcl.eval("llength [get_family_list -all]"), "57");
    // lindex counts from 0, so index 12 is the thirteenth name, which matches Heron Classic being
    // family 13.
    EXPECT_EQ(m_tcl.eval("lindex [get_family_list -all] 12"), "Heron Classic");

    CPT_MANAGER::get_cpt_mgr()->set_available(DEV_FAMILY_KORBANEL, false);
    EXPECT_EQ(m_tcl.eval("get_family_list"), "Alder");
    // Switching Korbanel off shortens this list too, from 57 to 56: -all lifts the need for the
    // list trait but not the need for an available family.
    EXPECT_EQ(m_tcl.eval("llength [get_family_list -a]"), "56");
}

// Empty answers and errors are kept apart: a legal name without the fact asked for gives an empty
// string, as KB120 does for its base device and HN20 for its folder, since its family has
// NO_DEVICE_FOLDERS. An unknown name such as Oak is an error. Two migration families come back as
// a Tcl list, so Heron Classic is wrapped in braces for its space. Heron Classic's path ends in
// heron/ because the device list gives both Heron families that folder.
TEST_F(DevTclCatalogue, BaseDeviceDefaultPartAndFolders) {
    // Each read of the catalogue adds its migration families to those that the process holds, so this reads
    // it in a process of its own.
    IN_FRESH_PROCESS({
        std::string const root = std::filesystem::current_path().string() + "/devices/";
        expect_answers(m_tcl, {
                                  {"get_base_device_of KB-120L", "KB120"},
                                  {"get_base_device_of KB120", ""},
                                  {"get_auto_default_part_of Korbanel", "KB-120 F484 C2"},
                                  {"get_auto_default_part_of Alder", ""},
                                  {"get_family_info Korbanel -migration_families", "Heron {Heron Classic}"},
                                  {"get_family_info Korbanel -hc", "Heron"},
                                  {"get_family_info Alder -hc_library_family", ""},
                                  {"get_family_info Alder -m", ""},
                                  {"get_device_install_path_of HN20", ""},
                              });
        EXPECT_EQ(m_tcl.eval("get_install_path_of Korbanel"), root + "korbanel/");
        EXPECT_EQ(m_tcl.eval("get_family_info KORBANEL -device_folder"), root + "korbanel/");
        EXPECT_EQ(m_tcl.eval("get_install_path_of {Heron Classic}"), root + "heron/");
        // A device with a base device keeps its data in the base device's folder.
        EXPECT_EQ(m_tcl.eval("get_device_install_path_of KB120L"), root + "korbanel/kb120/");

        expect_errors(
            m_tcl,
            {
                {"get_base_device_of Oak", "ERROR: Illegal device name: Oak. Specify a legal device name."},
                {"get_auto_default_part_of Oak",
                 "ERROR: Illegal family name: Oak. Specify a legal family name."},
                {"get_install_path_of Oak", "ERROR: Illegal family name: Oak. Specify a legal family name."},
                {"get_device_install_path_of Oak",
                 "ERROR: Illegal device name: Oak. Specify a legal device name."},
                {"get_family_info Oak -hc", "ERROR: Illegal family name: Oak. Specify a legal family name."},
            });
    });
}

// Ends in its own newline, so it can be joined directly to the report lines. It is a character
// array, so each expected text starts with std::string(RULE) to make the following + build a
// string.
constexpr char RULE[] = "------------------------------------------------------\n";

TEST_F(DevTclCatalogue, PartReportListsItsFactsAndWhatIsSpecial) {
    struct REPORT {
        char const* m_part;
        std::string m_printed;
    };
    // The four parts cover different sources of the text. KB120F484C2 has a display name in the
    // device list, while the others show their plain name. KB120F256C3 has no traits and gets the
    // sentence saying so. KB240F1020C2 shows that the pin count, 1020, is separate from the
    // package's 1152, and that the derived notice is printed after the stored traits. KB120LF484C2
    // has no NUM_OF_LCELLS, which prints as 0.
    REPORT const reports[] = {
        {"KB120F484C2", std::string(RULE) + "Part Name  : KB-120 F484 C2\n" + RULE +
                            "Family Name  : Korbanel\n"
                            "Device Name  : KB-120\n"
                            "Package Name : BGA 484\n"
                            "Pin Count    : 484\n"
                            "Speed Grade  : 2\n"
                            "I/O Count    : 296\n"
                            "Lcell Count  : 12000\n"
                            "\n"
                            "Additional Information:\n"
                            "\tADVANCED_INFO: Specifications for this part are subject to change\n" +
                            RULE},
        {"KB120F256C3", std::string(RULE) + "Part Name  : KB120F256C3\n" + RULE +
                            "Family Name  : Korbanel\n"
                            "Device Name  : KB-120\n"
                            "Package Name : BGA 256\n"
                            "Pin Count    : 256\n"
                            "Speed Grade  : 3\n"
                            "I/O Count    : 180\n"
                            "Lcell Count  : 12000\n"
                            "\n"
                            "Additional Information:\n"
                            "\tThere is no additional information for this part\n" +
                            RULE},
        {"KB240F1020C2", std::string(RULE) + "Part Name  : KB240F1020C2\n" + RULE +
                             "Family Name  : Korbanel\n"
                             "Device Name  : KB-240\n"
                             "Package Name : BGA 1152\n"
                             "Pin Count    : 1020\n"
                             "Speed Grade  : 2\n"
                             "I/O Count    : 620\n"
                             "Lcell Count  : 24000\n"
                             "\n"
                             "Additional Information:\n"
                             "\tNO_POF: No programming file can be generated for this part\n"
                             "\tNO_PIN_OUT: No pin out information exist for this part\n"
                             "\tADVANCED_INFO: Specifications for this part are subject to change\n" +
                             RULE},
        {"KB120LF484C2", std::string(RULE) + "Part Name  : KB120LF484C2\n" + RULE +
                             "Family Name  : Korbanel\n"
                             "Device Name  : KB-120L\n"
                             "Package Name : BGA 484\n"
                             "Pin Count    : 484\n"
                             "Speed Grade  : 2\n"
                             "I/O Count    : 296\n"
                             "Lcell Count  : 0\n"
                             "\n"
                             "Additional Information:\n"
                             "\tNOT_LISTED: Cannot be selected using the Veltrix (GUI)\n" +
                             RULE},
    };
    for (REPORT const& report : reports) {
        SCOPED_TRACE(report.m_part);
        // The report goes to the printed output and the result is empty. Its text is taken on each
        // pass, so that the next comparison starts with nothing left over.
        EXPECT_EQ(m_tcl.eval(std::string("report_part_info ") + report.m_part), "");
        EXPECT_EQ(m_tcl.take_printed(), report.m_printed);
    }
    // The catalogue describes family 13 as family 14.
    m_tcl.eval("report_part_info HC10Q144C6");
    // The newline in the expected text matters: without it, "Heron Classic" would match as well.
    EXPECT_THAT(m_tcl.take_printed(), testing::HasSubstr("Family Name  : Heron\n"));

    expect_errors(m_tcl, {{"report_part_info OAK1", ILLEGAL_PART_OAK}});
}

using DevTclCatalogueDeathTest = DevTclCatalogue;

// KB240F484X is a known part whose record has no DEV_RESOURCES block. That ends in a fatal error,
// whereas an unknown part such as OAK1 gives an ordinary Tcl error that a script can catch.
TEST_F(DevTclCatalogueDeathTest, PartWithoutUserIoCountIsBrokenCatalogueData) {
    EXPECT_FATAL(m_tcl.eval("report_part_info KB240F484X"), "Missing user IO count for part KB240F484X");
}

} // namespace

namespace {

TEST_F(DevTclCatalogue, PartInfoGivesTheFactsAskedForInItsOwnOrder) {
    // The order of the options has no influence: the eleven options of the second case come back
    // family first and POF id last. Absent values differ. Without a package suffix an empty
    // element {} holds the place, while without a family variant there is no element at all and
    // later values move up. A caller therefore can't count on fixed positions. Naming no option
    // gives an empty list, not an error.
    expect_answers(
        m_tcl, {
                   {"get_part_info KB120F484C2 -pin_count -family", "Korbanel 484"},
                   {"get_part_info KB120F484C2 -pof -temp -def -power -family -spe -pin -package_s -package "
                    "-dev -family_v",
                    "Korbanel KB-120 {BGA 484} _hf 484 2 {1.2 V} Commercial {Low power} Final 4711"},
                   // No status stored shows the first; no variant, no element.
                   {"get_part_info KB120F256C3 -power_model_status -family_variant", "Advance"},
                   {"get_part_info KB120F256C3 -package_suffix_string -pin_count", "{} 256"},
                   {"get_part_info {KB-120 F484 C2} -resource {User I/O count} -pin_count", "484 296"},
                   {"get_part_info KB120F484C2", ""},
               });
    // One unknown resource name fails the whole command, even though -family alone could have been
    // answered.
    expect_errors(m_tcl, {
                             {"get_part_info OAK1 -family", ILLEGAL_PART_OAK},
                             {"get_part_info KB120F484C2 -family -resource Gates",
                              "ERROR: Illegal resource name: Gates. Specify a legal resource name."},
                         });
}

TEST_F(DevTclCatalogue, TemperatureOptionGivesOneDefaultOrAList) {
    // The defaults come from the family's commercial range, 0 to 85, because the part's grade is
    // COMMERCIAL. The lists come from the part's timing corners: slow ones at 85 and 100 give the
    // maxima, fast ones at 0 and N40, read as -40, give the minima. An empty part name with one
    // option gives an empty result instead of the illegal-part error.
    expect_answers(m_tcl, {
                              {"get_temperature_option KB120F484C2 -default_max", "85"},
                              {"get_temperature_option KB120F484C2 -default_mi", "0"},
                              // The lists come in the catalogue's hash order.
                              {"lsort -integer [get_temperature_option KB120F484C2 -list_ma]", "85 100"},
                              {"lsort -integer [get_temperature_option KB120F484C2 -list_min]", "-40 0"},
                              {"get_temperature_option {} -list_min", ""},
                          });
    // Exactly one option has to be given. OAK1 with -list_max passes that count and so reaches the
    // part check, while OAK1 without an option is stopped before it.
    expect_errors(
        m_tcl, {
                   {"get_temperature_option KB120F484C2", "ERROR: At least one option(s) must be specified."},
                   {"get_temperature_option KB120F484C2 -list_max -list_min",
                    "ERROR: Options are mutually exclusive and cannot be specified together. Specify only "
                    "one of the options."},
                   {"get_temperature_option OAK1 -list_max", ILLEGAL_PART_OAK},
                   // The options are counted before the part is looked at, an empty one included.
                   {"get_temperature_option OAK1", "ERROR: At least one option(s) must be specified."},
                   {"get_temperature_option {} -default_max -default_min",
                    "ERROR: Options are mutually exclusive and cannot be specified together. Specify only "
                    "one of the options."},
               });
}

} // namespace
