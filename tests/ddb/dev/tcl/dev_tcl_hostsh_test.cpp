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
