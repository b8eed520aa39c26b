// The sample flow as ./run runs it: what two runs leave, how a step that fails ends the run, what the
// post-fit check refuses, and the memory that a run leaves behind.

#include "tests/support/files.h"
#include "tests/support/process.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

PROCESS_RESULT run_flow_into(std::string const& folder) {
    return run_process({build_path("bin/hostsh"), source_path("sample/flow.tcl"), folder});
}

/// Every file below the folder, by its path from there, with its contents. The stage reports of the delay
/// builder give each stage's time in seconds in their second column, before the count of sampled paths:
/// that field is masked.
std::map<std::string, std::string> files_below(fs::path const& folder) {
    std::regex const stage_time(R"(^(.*\S)\s+\d+(\s+\d+)$)");
    std::map<std::string, std::string> files;
    for (fs::directory_entry const& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::string const name = fs::relative(entry.path(), folder).string();
        std::string contents = read_file(entry.path().string());
        if (name.ends_with("_stage_info.txt")) {
            std::string masked;
            std::istringstream lines(contents);
            for (std::string line; std::getline(lines, line);)
                masked += std::regex_replace(line, stage_time, "$1 TIME$2") + "\n";
            contents = masked;
        }
        files.emplace(name, contents);
    }
    return files;
}

/// The run's lines with each step's time and the results folder masked.
std::string masked_output(std::string const& output, std::string const& folder) {
    std::string masked = std::regex_replace(output, std::regex(R"(\(\d+ ms\))"), "(TIME)");
    std::string const path = fs::absolute(folder).lexically_normal().string();
    for (std::size_t at = masked.find(path); at != std::string::npos; at = masked.find(path, at))
        masked.replace(at, path.size(), "OUT");
    return masked;
}

/// The listing's line of a folder, counted here: its files at any depth and their bytes.
std::string fmt_listing(std::string const& entry, std::string const& folder) {
    unsigned files = 0;
    std::uintmax_t bytes = 0;
    for (fs::directory_entry const& file : fs::recursive_directory_iterator(folder))
        if (file.is_regular_file()) {
            ++files;
            bytes += file.file_size();
        }
    return fmt::format("  {:<20} {:5} files, {:9} bytes\n", entry, files, bytes);
}

TEST(SampleFlow, TwoRunsIntoEmptyFoldersWriteTheSameFilesAndLines) {
    TEMPORARY_FOLDER const folder;
    PROCESS_RESULT const first = run_flow_into("first");
    ASSERT_EQ(first.m_status, 0) << first.m_errors;
    PROCESS_RESULT const second = run_flow_into("second");
    ASSERT_EQ(second.m_status, 0) << second.m_errors;

    EXPECT_EQ(masked_output(first.m_output, "first"), masked_output(second.m_output, "second"));
    auto const first_files = files_below("first");
    auto const second_files = files_below("second");
    ASSERT_FALSE(first_files.empty());
    for (auto const& [name, contents] : first_files) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(second_files.contains(name));
        EXPECT_TRUE(second_files.at(name) == contents) << "the two runs wrote different bytes";
    }
    EXPECT_EQ(first_files.size(), second_files.size());
}

TEST(SampleFlow, EachStepSaysWhatItMadeAndTheListingComesFromTheFolder) {
    TEMPORARY_FOLDER const folder;
    // What an earlier run left below the flow's own folders goes; what lies beside them stays and is listed.
    write_file("out/db/stale.u2b2_db_port.cdb", "old");
    write_file("out/notes.txt", "mine\n");
    PROCESS_RESULT const run = run_flow_into("out");
    ASSERT_EQ(run.m_status, 0) << run.m_errors;
    std::string const output = masked_output(run.m_output, "out");
    // The counts: 74 archives (70 of the catalogue: the cumulative one, one for each of its 57 families and
    // those of the devices and parts of the six families with parts; and the four devices' basic info, see
    // sample/installation), the CV10's 4 pads and pins and the TM8's 3 switches, 4 cells and 7 drawn block
    // types as their files list them, the two designs' atoms and blocks.
    for (char const* line : {
             "Archives:              made 74 archives from the text files in installation (TIME)\n",
             "Devices:               opened CV10 with 4 pads, 4 pins; TM8 with 3 switches, 4 cells, 7 "
             "drawings (TIME)\n",
             "Mapping (sample):      44 atoms of family 41 in 16 block configurations;",
             "Mapping (earlier):     4 atoms of family 50 in 4 block configurations; saved "
             "db/earlier.dbcm_chip.cdb, db/earlier.host_chip, db/earlier.u2b2_db_cfg_db.cdb, "
             "db/earlier.u2b2_db_port.cdb (TIME)\n",
             "  earlier  timing     la_lab 2/2, la_mlab 2/2, mm_m10k 0/3 (by design), ir_ioregdqs16 1/1\n",
             "  earlier  atom 2 DATAA[0] -> lab_x1_y1/lsima (timing); lab_x1_y1/lsima (top_level)\n",
             "In OUT:\n",
         })
        EXPECT_THAT(output, HasSubstr(line));
    EXPECT_THAT(output, testing::ContainsRegex("\n  notes.txt +5 bytes\n"));
    // The sample installation reads without a warning.
    EXPECT_THAT(output, testing::Not(HasSubstr("Warning")));
    EXPECT_FALSE(fs::exists("out/db/stale.u2b2_db_port.cdb"));
    EXPECT_THAT(output, HasSubstr(fmt_listing("db/", "out/db")));
}

TEST(SampleFlow, AResultsFolderThatCannotBeMadeEndsTheRunWithOneLineBeforeAnyStep) {
    TEMPORARY_FOLDER const folder;
    write_file("taken", "a file, not a folder\n");
    PROCESS_RESULT const run = run_flow_into("taken/out");
    EXPECT_EQ(run.m_status, 1);
    EXPECT_EQ(run.m_output, "");
    std::string const path = (fs::current_path() / "taken").string();
    EXPECT_EQ(run.m_errors, "The results folder " + path + "/out cannot be used: can't create directory \"" +
                                path + "\": file already exists\n");
}

/// A script of steps, run by a new shell after the flow's step procedures.
PROCESS_RESULT run_steps(std::string const& steps) {
    return run_hostsh(fmt::format("source {{{}}}\n{}", source_path("sample/flow_steps.tcl"), steps));
}

TEST(SampleFlow, AStepThatFailsEndsTheRunWithItsNameAndTheReason) {
    TEMPORARY_FOLDER const folder;
    PROCESS_RESULT const run = run_steps(R"(
step "First" { format "done" }
step "Second" { error "the disk is full" }
step "Third" { format "never" }
)");
    EXPECT_EQ(run.m_status, 1);
    EXPECT_EQ(masked_output(run.m_output, "."), "First:                 done (TIME)\n"
                                                "Second:                failed\n");
    EXPECT_THAT(run.m_errors, testing::StartsWith("The step \"Second\" failed: the disk is full\n"));
}

TEST(SampleFlow, AFatalErrorInsideAStepLeavesTheStepsNameAsTheLastLine) {
    TEMPORARY_FOLDER const folder;
    // The sample catalogue lists the CV-25 without installing it: asking for its folder is a fatal error,
    // which ends the process without unwinding the Tcl step.
    PROCESS_RESULT const run = run_steps(R"(
step "First" { format "done" }
step "Second" { get_device_install_path_of CV-25 }
step "Third" { format "never" }
)");
    EXPECT_EQ(run.m_status, 3);
    EXPECT_EQ(masked_output(run.m_output, "."), "First:                 done (TIME)\n"
                                                "Second:                ");
    EXPECT_THAT(run.m_errors, testing::StartsWith("fatal internal error [DEV] "));
}

TEST(SampleFlow, TheHostPicksTheDesignByFamilyAndClosingTheProjectLeavesNoneOpen) {
    TEMPORARY_FOLDER const folder;
    fs::create_directory("design");
    PROCESS_RESULT const run = run_hostsh(R"(
open_project -project sample -revision first design
puts [catch {fit_sample_design -family 7} message]
puts $message
puts [catch {fit_sample_design -family fifty} message]
puts [fit_sample_design -family 50]
puts [close_project]
puts [catch {run_flow} message]
puts $message
puts [close_project]
)");
    ASSERT_EQ(run.m_status, 0) << run.m_errors;
    EXPECT_EQ(run.m_output, "1\nThere is no sample design of family 7\n1\n4\n1\n1\n"
                            "No project is open. Use open_project first.\n1\n");
}

/// The two sample projects, mapped, in the folder "design".
void map_both_designs() {
    fs::create_directory("design");
    PROCESS_RESULT const mapped = run_hostsh(R"(
foreach {revision family} {sample 41 earlier 50} {
    open_project -project sample -revision $revision design
    fit_sample_design -family $family
    run_flow
}
)");
    ASSERT_EQ(mapped.m_status, 0) << mapped.m_errors;
}

PROCESS_RESULT check_post_fit(std::vector<std::string> revisions) {
    std::vector<std::string> command = {build_path("bin/hostsh"), source_path("sample/post_fit.tcl"),
                                        "design"};
    command.insert(command.end(), revisions.begin(), revisions.end());
    return run_process(command);
}

TEST(SamplePostFit, EachProjectIsLoadedOnItsOwnDeviceAndItsPortsAreCovered) {
    TEMPORARY_FOLDER const folder;
    map_both_designs();
    // The second project is of another family: its answers come from its own block model.
    PROCESS_RESULT const run = check_post_fit({"sample", "earlier"});
    ASSERT_EQ(run.m_status, 0) << run.m_errors;
    EXPECT_THAT(
        run.m_output,
        HasSubstr("  earlier  atom 0 REGOUT[0] -> iog_3a_3b_4a_4b/x18/xioereg_top_0_/x0/rb_ireg_t1_sel[0] "
                  "(timing); none (top_level)\n"));
    // 4 top-level maps of the earlier design (its two LUT cells' two inputs) besides the first one's 178.
    EXPECT_THAT(run.m_output,
                testing::EndsWith("loaded 2 projects in a new process: 215 timing and 182 top-level "
                                  "port mappings, every port that needs a map has one or is marked by "
                                  "its creator as having none\n"));
}

TEST(SamplePostFit, PortMapsThatDoNotCoverTheDesignFailTheCheckByName) {
    TEMPORARY_FOLDER const folder;
    map_both_designs();
    // The first design's port maps replaced by the earlier one's: its ports lose their maps.
    fs::copy_file("design/db/earlier.u2b2_db_port.cdb", "design/db/sample.u2b2_db_port.cdb",
                  fs::copy_options::overwrite_existing);
    PROCESS_RESULT const run = check_post_fit({"sample"});
    EXPECT_EQ(run.m_status, 1);
    EXPECT_THAT(run.m_errors,
                HasSubstr("sample: 8 of the 8 ports of ds_dsp that need a timing map have none\n"));
    EXPECT_THAT(run.m_errors, HasSubstr("sample: the block type ui_uib has no port map at all\n"));
    EXPECT_THAT(run.m_errors, testing::Not(HasSubstr("hssi_tile that need a timing map")))
        << "the transceiver's timing map is off unless asked for";
}

// The flow checks at its end that only the named caches hold memory; here a second pass of every step in
// one process shows that those caches do not grow, so nothing of a pass stays behind.
TEST(SampleFlowMemory, ASecondPassLeavesTheTrackerAsTheFirstDid) {
    TEMPORARY_FOLDER const folder;
    fs::create_directory("design");
    PROCESS_RESULT const run = run_hostsh(R"(
proc pass {} {
    foreach {revision family} {sample 41 earlier 50} {
        open_project -project sample -revision $revision design
        fit_sample_design -family $family
        run_flow
    }
    catch {start_post_fit_queries}
    foreach revision {sample earlier} {
        open_project -project sample -revision $revision design
        ::veltrix::u2b2_cdb::u2b2_load_post_fit_db
        ::veltrix::u2b2_cdb::run_port_map_check -timing
    }
    open_sample_devices
    file mkdir design/delays
    build_sample_delays design/delays
    close_project
}
pass
puts [memory_report]
pass
puts [memory_report]
)");
    ASSERT_EQ(run.m_status, 0) << run.m_errors;
    // The lines of the reports, among the routing switch file's warnings.
    std::vector<std::string> reports;
    std::istringstream lines(run.m_output);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("DEV "))
            reports.push_back(line);
    ASSERT_EQ(reports.size(), 2U) << run.m_output;
    std::string const& first = reports[0];
    EXPECT_EQ(first, reports[1]);
    EXPECT_THAT(first,
                testing::MatchesRegex("DEV [0-9]+ HM [0-9]+ (HOSTFLOW|SAMPLE) [0-9]+ U2B2_CDB [0-9]+"));
}

} // namespace
