// The commands that list installed parts and devices, and the family and device reports built on them.

#include "ddb/dev/catalogue/dev_part_info.h"
#include "host/names/cpt_manager.h"
#include "tests/ddb/dev/tcl/dev_tcl_catalogue_fixture.h"
#include "tests/support/fatal.h"

#include <gmock/gmock.h>

namespace {

// In the catalogue's order: by internal family, device, package, pin count and speed grade. HN-20 is not
// installed, KB-120L's part is not offered to users and KB240F484ES is left out of part lists.
TEST_F(DevTclCatalogue, PartListHasTheInstalledOfferedPartsThatMatch) {
    expect_answers(
        m_tcl,
        {
            {"get_part_list", "HC10Q144C6 KB120F256C3 {KB-120 F484 C2} KB240F1020C2"},
            {"get_part_list -debug_names", "HC10Q144C6 KB120F256C3 KB120F484C2 KB240F1020C2"},
            {"get_part_list -include_hidden",
             "HC10Q144C6 KB120F256C3 {KB-120 F484 C2} KB120LF484C2 KB240F1020C2"},
            {"get_part_list -family Korbanel -pin 484", "{KB-120 F484 C2}"},
            {"get_part_list -fam KORBANEL -pa BGA256", "KB120F256C3"},
            {"get_part_list -s 3", "KB120F256C3"},
            {"get_part_list -dev KB-240", "KB240F1020C2"},
            {"get_part_list -family any -device ANY", "HC10Q144C6 KB120F256C3 {KB-120 F484 C2} KB240F1020C2"},
            {"get_part_list -family {  }", ""},
            // "any" and blanks set no filter, whatever the option.
            {"get_part_list -package any -speed_grade ANY -pin_count {  }",
             "HC10Q144C6 KB120F256C3 {KB-120 F484 C2} KB240F1020C2"},
            {"get_part_list -family Alder", ""},
            // A part trait in place of a package.
            {"get_part_list -package NO_POF -debug_names", "KB240F1020C2"},
        });
    expect_errors(m_tcl, {
                             {"get_part_list -pin_count 0",
                              "ERROR: Illegal or missing pin_count value, '0'. Specify a legal value."},
                             {"get_part_list -pin_count x",
                              "ERROR: Illegal or missing pin_count value, 'x'. Specify a legal value."},
                             {"get_part_list -package QFP999",
                              "ERROR: Illegal or missing package value, 'QFP999'. Specify a legal value."},
                             {"get_part_list -speed_grade fast",
                              "ERROR: Illegal or missing speed_grade value, 'fast'. Specify a legal value."},
                             {"get_part_list -family Oak -device Elm",
                              "ERROR: Illegal device name: Elm. Specify a legal device name."},
                             {"get_part_list -family Oak",
                              "ERROR: Illegal family name: Oak. Specify a legal family name."},
                         });
}

TEST_F(DevTclCatalogue, DeviceListNamesEachDeviceOnceInTextOrder) {
    expect_answers(m_tcl, {
                              {"get_device_list", "HC-10 KB-120 KB-240"},
                              {"get_device_list -include_hidden", "HC-10 KB-120 KB-120L KB-240"},
                              {"get_device_list -include_not_installed", "HC-10 HN-20 KB-120 KB-240"},
                              {"get_device_list -debug_names", "HC10 KB120 KB240"},
                              {"get_device_list -family Korbanel", "KB-120 KB-240"},
                              {"get_device_list -family {  }", ""},
                          });
    expect_errors(m_tcl, {{"get_device_list -family Oak",
                           "ERROR: Illegal family name: Oak. Specify a legal family name."}});
}

constexpr char RULE[] = "------------------------------------------------------\n";

TEST_F(DevTclCatalogue, DeviceReportListsOnlyTheDevicesOwnOfferedParts) {
    EXPECT_EQ(m_tcl.eval("report_device_info KB-120"), "");
    EXPECT_EQ(m_tcl.take_printed(),
              std::string(RULE) + "Device Name  : KB-120\n" + RULE +
                  "\n"
                  "Family Name  : Korbanel\n"
                  "\n"
                  "Available Part Names  :\n"
                  "\tKB120F256C3\n"
                  "\tKB-120 F484 C2\n"
                  "\n"
                  "Use \"report_part_info\" to see detailed information on a given part\n"
                  "\n" +
                  RULE);

    // Family 13: its parts are found by its own family, and the report names the family that describes it.
    m_tcl.eval("report_device_info HC10");
    std::string const classic = m_tcl.take_printed();
    EXPECT_THAT(classic, testing::HasSubstr("Family Name  : Heron\n"));
    EXPECT_THAT(classic, testing::HasSubstr("Available Part Names  :\n\tHC10Q144C6\n\n"));

    expect_errors(
        m_tcl, {{"report_device_info Oak", "ERROR: Illegal device name: Oak. Specify a legal device name."}});
}

TEST_F(DevTclCatalogue, FamilyReportGathersEachValueOnceInTextOrder) {
    // Each read of the catalogue adds its list values to those that the process holds, so this reads it in a
    // process of its own.
    IN_FRESH_PROCESS({
        EXPECT_EQ(m_tcl.eval("report_family_info Korbanel"), "");
        EXPECT_EQ(m_tcl.take_printed(),
                  std::string(RULE) + "Family Name  : Korbanel\n" + RULE +
                      "\n"
                      "Available Devices:\n\tKB-120\n\tKB-240\n\n"
                      "Available Packages:\n\tBGA 1152\n\tBGA 256\n\tBGA 484\n\n"
                      "Available Speed Grades:\n\t2\n\t3\n\n"
                      "Available Pin Counts:\n\t1020\n\t256\n\t484\n\n"
                      "Use \"report_device_info\" to see available combinations for a given device\n"
                      "\n"
                      "Additional Information:\n"
                      "\tREGION_PIN: Supports Region Pin Technology\n"
                      "\tFITTER_ECO: Supports incremental placement and routing ECOs\n" +
                      RULE);

        std::string const tail =
            "Use \"report_device_info\" to see available combinations for a given device\n"
            "\n"
            "Additional Information:\n";
        m_tcl.eval("report_family_info Alder");
        EXPECT_EQ(m_tcl.take_printed(), std::string(RULE) + "Family Name  : Alder\n" + RULE + "\n" + tail +
                                            "\tThere is no additional information for this family\n" + RULE);

        CPT_MANAGER::get_cpt_mgr()->set_available(DEV_FAMILY_BIRCH, false);
        m_tcl.eval("report_family_info BIRCH");
        EXPECT_EQ(m_tcl.take_printed(),
                  std::string(RULE) + "Family Name  : Birch\n" + RULE + "\n" + tail +
                      "\tNOT_INSTALLED: Family is not installed\n"
                      "\tNO_COMPILER_SUPPORT: Family is not supported by the Veltrix compiler\n" +
                      RULE);

        expect_errors(m_tcl, {{"report_family_info Oak",
                               "ERROR: Illegal family name: Oak. Specify a legal family name."}});
    });
}

TEST_F(DevTclCatalogue, VoltageInfoNamesTheVoltagesOfTheInstalledPartData) {
    DEV_PART_INFO_BODY data;
    auto* const bank = new DEV_POWER_SUPPLY_DESC(new DEV_POWER_SUPPLY_DESC_BODY);
    bank->set_power_supply_enum(DEV_POWER_SUPPLY_VCCIO);
    bank->set_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_DISCRETE_VOLTAGES, {{3300, 1800, 2500}});
    data.add_power_supply(bank);
    FIO_PATH path;
    ASSERT_FALSE(DEV_PATH::get_existing_device_file_path(dstr_get_dev_part_enum_by_string("KB120F484C2"),
                                                         "part_info", &path, false, false));
    ASSERT_TRUE(data.write_to_pdb(path, 9));

    expect_answers(
        m_tcl, {
                   {"get_voltage_info -part KB120F484C2 -power_supply VCCIO", "{3.3 V} {1.8 V} {2.5 V}"},
                   {"get_voltage_info -part {KB-120 F484 C2} -power {I/O banks}", "{3.3 V} {1.8 V} {2.5 V}"},
                   {"get_voltage_info -part KB120F484C2 -power_supply VCCAUX", ""},
               });
    expect_errors(
        m_tcl, {
                   {"get_voltage_info -part KB120F484C2 -power_supply VMOON",
                    "ERROR: Illegal or missing power_supply value, 'VMOON'. Specify a legal value."},
                   {"get_voltage_info -part OAK1 -power_supply VCCIO",
                    "ERROR: Illegal part name: OAK1. Specify a legal part name. Use \"report_family_info\", "
                    "\"report_device_info\", or \"get_part_list\" to find available parts."},
               });
}

} // namespace
