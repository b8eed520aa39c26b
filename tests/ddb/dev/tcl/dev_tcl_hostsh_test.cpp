// The package as a user meets it: in a new shell on the sample installation, its commands imported.

#include "tests/support/files.h"
#include "tests/support/process.h"

#include <gmock/gmock.h>

namespace {

TEST(DevTclHostsh, ShellOnTheSampleAnswersThroughThePackage) {
    PROCESS_RESULT const run = run_hostsh(R"(
puts [package present ::veltrix::device]
puts [get_dstr_string -part CV10Q144C6 -deb]
puts [get_part_info CV10Q144C6 -pin -family]
puts [catch {get_part_info CV10Q144C6 -p} message]
puts $message
get_part_info -he
report_part_info CV10Q144C6
)");
    ASSERT_EQ(run.m_status, 0) << run.m_errors;
    EXPECT_THAT(run.m_output,
                testing::StartsWith("1.0\n"
                                    "CV10Q144C6\n"
                                    "Corvane 144\n"
                                    "1\n"
                                    "ERROR: Unknown or ambiguous option -p. See \"get_part_info -help\".\n"
                                    "Usage: get_part_info [-default_voltage]"));
    EXPECT_THAT(run.m_output, testing::HasSubstr("------------------------------------------------------\n"
                                                 "Part Name  : CV10Q144C6\n"
                                                 "------------------------------------------------------\n"
                                                 "Family Name  : Corvane\n"
                                                 "Device Name  : CV-10\n"
                                                 "Package Name : QFP 144\n"
                                                 "Pin Count    : 144\n"));
}

TEST(DevTclHostsh, TheCatalogueTellsWhatItLoadedWhenTheSettingIsOnAtStartUp) {
    // The setting is read once, when the library loads. The sample's Korbanel has three devices and six
    // parts, one of them not listed.
    char const* const script = "puts [llength [get_part_list -family Korbanel]]\n";
    PROCESS_RESULT const told = run_hostsh(script, {"--set", "dev_debug_family_info=on", "--debug"});
    ASSERT_EQ(told.m_status, 0) << told.m_errors;
    EXPECT_EQ(told.m_output, "5\n");
    EXPECT_THAT(told.m_errors, testing::HasSubstr("DEV: Loading info for Korbanel family\n"));
    EXPECT_THAT(told.m_errors, testing::HasSubstr("DEV: Now maintaining info about 3 devices and 6 parts of "
                                                  "Korbanel\n"));
    PROCESS_RESULT const quiet = run_hostsh(script, {"--debug"});
    EXPECT_THAT(quiet.m_errors, testing::Not(testing::HasSubstr("Now maintaining")));
}

// Every Corvane device of the sample counts as installed: the CV-10 keeps its files in a folder of its
// own, and the file that marks it installed is looked for there. Its three parts come first, as parts of
// the family's first device.
TEST(DevTclHostsh, TheSampleDevicesWithAFolderOfTheirOwnAreInstalled) {
    PROCESS_RESULT const run = run_hostsh(R"(
puts [get_device_list -family Corvane]
puts [get_part_list -family Corvane]
puts [file exists [file join [get_device_install_path_of CV-10] cv10.device]]
)");
    ASSERT_EQ(run.m_status, 0) << run.m_errors;
    EXPECT_EQ(run.m_output, "CV-10 CV-25 CV-40\n"
                            "CV10Q144C6 CV10Q144C7 CV10Q144I7 CV25Q144C6 CV25B256C6 CV40B256C6\n"
                            "1\n");
}

// A report or a help text that standard output refuses fails its command, as a failed puts fails a script,
// instead of the script ending as if the report had been printed.
TEST(DevTclHostsh, AReportThatCannotBePrintedFailsItsCommand) {
    for (char const* command : {"report_part_info CV10Q144C6", "report_device_info HR-100",
                                "report_family_info Heron", "get_part_info -help"}) {
        SCOPED_TRACE(command);
        std::string const script = write_file("report.tcl", std::string(command) + "\n");
        PROCESS_RESULT const run =
            run_process({"bash", "-c", "exec \"$0\" \"$1\" > /dev/full", build_path("bin/hostsh"), script});
        EXPECT_EQ(run.m_status, 1);
        EXPECT_THAT(run.m_errors,
                    testing::StartsWith("ERROR: Cannot write to standard output: no space left on "
                                        "device\n    while executing\n\"" +
                                        std::string(command) + "\""));
    }
}

} // namespace
