// The delay flow of the shell: from no delay information to delays answered from the stored archive.
#include "tests/support/files.h"
#include "tests/support/process.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::HasSubstr;

namespace {

/// Runs the delay flow in `folder` and prints its result, one word a line.
std::string delay_script(std::string const& folder, char const* family) {
    return "file mkdir " + folder + "\nset r [build_sample_delays -family " + family + " " + folder +
           "]\nputs [dict get $r file]\nputs [dict get $r archive]\n"
           "foreach row [dict get $r delays] { puts $row }\n";
}

TEST(DelayFlow, BuildsFromNothingStoresLoadsAgainAndAnswersTheSameOnTheNextRun) {
    TEMPORARY_FOLDER folder;
    struct CASE {
        char const* family;
        char const* device;
        char const* long_line;
    };
    for (CASE const& c : {CASE{"50", "GM40", "ELEMENT_267:0"}, CASE{"6", "CV10", "ELEMENT_268:0"}}) {
        SCOPED_TRACE(c.family);
        std::string const out = std::filesystem::absolute(std::string("out") + c.family).string();
        PROCESS_RESULT const first = run_hostsh(delay_script(out, c.family));
        ASSERT_EQ(first.m_status, 0) << first.m_errors;
        EXPECT_THAT(first.m_output, HasSubstr(out + "/" + c.device + ".fdi\n"));
        EXPECT_THAT(first.m_output, HasSubstr(out + "/devices/"));
        // A wire of each kind shown, with rise and fall delays of its own.
        for (char const* wire : {"ELEMENT_264:0", "ELEMENT_269:0", c.long_line})
            EXPECT_THAT(first.m_output, HasSubstr(std::string("{wire ") + wire + "} ")) << first.m_output;
        EXPECT_TRUE(std::filesystem::exists(out + "/" + c.device + ".fdi"));
        // The builder's own files land in the folder, not where the shell started.
        bool cache = false;
        for (auto const& entry : std::filesystem::directory_iterator(out))
            cache |= entry.path().filename().string().ends_with("_fdi_cache.ddb");
        EXPECT_TRUE(cache);
        // The next run finds no archive of the first, builds again and answers alike.
        PROCESS_RESULT const second = run_hostsh(delay_script(out, c.family));
        ASSERT_EQ(second.m_status, 0) << second.m_errors;
        EXPECT_EQ(second.m_output, first.m_output);
    }
    for (auto const& entry : std::filesystem::directory_iterator("."))
        EXPECT_FALSE(entry.path().filename().string().ends_with("_fdi_cache.ddb")) << entry.path();
}

TEST(DelayFlow, DelaysStoredInTheInstallationBeforeAreNotCopiedIntoTheRun) {
    TEMPORARY_FOLDER folder;
    namespace fs = std::filesystem;
    fs::copy(build_path("sample"), "root", fs::copy_options::recursive);
    // What an earlier run or another tool left: the corner that the flow builds, unreadable, and another.
    for (char const* stored : {"ddb_gm40c6_slow_fdi.ddb", "ddb_gm40c6_invalid_fdi.ddb"})
        write_file("root/devices/galdermoor/" + std::string(stored), "not an archive");
    std::string const out = fs::absolute("out").string();
    PROCESS_RESULT const run = run_hostsh(delay_script(out, "50"), {"--root", "root"});
    ASSERT_EQ(run.m_status, 0) << run.m_errors;
    EXPECT_NE(read_file(out + "/devices/galdermoor/ddb_gm40c6_slow_fdi.ddb"), "not an archive")
        << "the flow stored its own delays";
    EXPECT_FALSE(fs::exists(out + "/devices/galdermoor/ddb_gm40c6_invalid_fdi.ddb"));
    EXPECT_TRUE(fs::exists(out + "/devices/galdermoor/ddb_gm40_hdr.ddb")) << "the rest is copied";
}

TEST(DelayFlow, RefusesAnotherFamilyAndAMissingFolder) {
    TEMPORARY_FOLDER folder;
    struct CASE {
        char const* call;
        char const* message;
    };
    CASE const cases[] = {
        {"build_sample_delays -family 5 .", "The sample dies are of families 6 and 50, not 5"},
        {"build_sample_delays -family six .", "expected integer but got \"six\""},
        {"build_sample_delays no_such_folder", "The folder no_such_folder does not exist"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.call);
        PROCESS_RESULT const shell = run_hostsh(std::string("puts [catch {") + c.call + "} m]\nputs $m\n");
        EXPECT_EQ(shell.m_status, 0);
        EXPECT_THAT(shell.m_output, testing::StartsWith("1\n"));
        EXPECT_THAT(shell.m_output, HasSubstr(c.message));
    }
}

// The run copies the device database into the folder that it is given, after it has removed the copy that
// an earlier run left there; given the installation's own folders, it would remove or fill the database.
TEST(DelayFlow, RefusesAFolderThatHoldsOrLiesInTheDeviceDatabase) {
    TEMPORARY_FOLDER folder;
    std::filesystem::copy(build_path("sample"), "inst", std::filesystem::copy_options::recursive);
    auto const files = [] {
        auto const all = std::filesystem::recursive_directory_iterator("inst/devices");
        return std::distance(begin(all), end(all));
    };
    auto const installed = files();
    for (char const* const out : {"inst", "inst/", "inst/devices", "inst/devices/corvane"}) {
        SCOPED_TRACE(out);
        PROCESS_RESULT const shell = run_hostsh(
            std::string("puts [catch {build_sample_delays ") + out + "} m]\nputs $m\n", {"--root", "inst"});
        EXPECT_EQ(shell.m_status, 0) << shell.m_errors;
        EXPECT_EQ(shell.m_output, std::string("1\nThe folder ") + out + " and the device database " +
                                      std::filesystem::absolute("inst/devices").string() +
                                      " lie within one another; the results need a folder of their own\n");
        EXPECT_EQ(files(), installed);
    }
}

} // namespace
