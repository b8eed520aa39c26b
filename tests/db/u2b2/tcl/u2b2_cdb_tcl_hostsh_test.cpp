// The post-fit package as a user meets it: one shell fits the sample design and runs the mapping flow, and
// new shells answer the post-fit commands from the saved project.

#include "tests/support/files.h"
#include "tests/support/process.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using testing::HasSubstr;

/// Every command of the package once, each caught, its result or message on a line of its own.
constexpr char EIGHT_COMMANDS[] = R"(
proc show {command} { catch {uplevel #0 $command} answer; puts "$command => $answer" }
proc eight {} {
    show {u2b2_load_post_fit_db}
    show {u2b2_read_atom_netlist}
    show {u2b2_read_re_netlist routes.rcf}
    show {u2b2_write_re_netlist out/routes.rcf}
    show {u2b2_set_location -atom_id 2 REGISTER_X1_Y1_N4}
    show {get_port_mapping -atom_id 2 -port DATAIN -offset 0 -timing}
    show {llength [get_all_port_mappings -top_level]}
    show {run_port_map_check -timing}
}
)";

class U2b2CdbHostsh : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory("design");
        PROCESS_RESULT const fit = run_hostsh(R"(
puts [open_project -project blinky -revision first design]
puts [fit_sample_design]
puts [run_flow]
)");
        ASSERT_EQ(fit.m_status, 0) << fit.m_errors;
        ASSERT_EQ(fit.m_output, "0\n44\nlayers 1 configurations 16\n");
    }

    TEMPORARY_FOLDER m_folder;
};

TEST_F(U2b2CdbHostsh, EightCommandsAnswerBeforeAndAfterTheLoad) {
    PROCESS_RESULT const run = run_hostsh(std::string(EIGHT_COMMANDS) + R"(
eight
puts [open_project -project blinky -revision first design]
puts [start_post_fit_queries]
eight
)");
    ASSERT_EQ(run.m_status, 0) << run.m_errors;
    EXPECT_EQ(
        run.m_output,
        "u2b2_load_post_fit_db => Must call u2b2_initialize first\n"
        "u2b2_read_atom_netlist => Must call u2b2_initialize first\n"
        "u2b2_read_re_netlist routes.rcf => Must call u2b2_initialize first\n"
        "u2b2_write_re_netlist out/routes.rcf => Must call u2b2_initialize first\n"
        "u2b2_set_location -atom_id 2 REGISTER_X1_Y1_N4 => Device is not loaded\n"
        "get_port_mapping -atom_id 2 -port DATAIN -offset 0 -timing => No bundle\n"
        "llength [get_all_port_mappings -top_level] => No bundle\n"
        "run_port_map_check -timing => No bundle\n"
        "1\n"
        "1\n"
        "u2b2_load_post_fit_db => 1\n"
        "u2b2_read_atom_netlist => Call ::veltrix::atoms::read_atom_netlist first\n"
        "u2b2_read_re_netlist routes.rcf => Could not read the RE netlist\n"
        "u2b2_write_re_netlist out/routes.rcf => Could not write the RE netlist\n"
        "u2b2_set_location -atom_id 2 REGISTER_X1_Y1_N4 => 1\n"
        "get_port_mapping -atom_id 2 -port DATAIN -offset 0 -timing => lab_x1_y1/alm0/ff0/d\n"
        // The DSP blocks' 74 data inputs of the fixed-point mode, two results of
        // each multiplier and one more input of each (80), the 40 LAB port bits
        // that reach a port of their LAB, the ten bound bits of the UIB slices, the
        // I/O tile's 12 top-level ports, the block RAM's ten, the LUT RAM's ten,
        // the clock cell's, transceiver channel's and top-level PLL's twelve, and
        // the core side of the four pad buffers (three inputs' data to the core,
        // one output's data from it).
        "llength [get_all_port_mappings -top_level] => 178\n"
        // The LABs' 47 inputs and 18 outputs with fan-out all have a map, or a
        // decided lack of one, and so do the I/O tiles' ports: the design's pad
        // ports and their buffers' ports in and out. The transceiver makes no
        // timing maps unless its setting asks for them, and the PLL none.
        "run_port_map_check -timing => {ds_dsp {8 8}} {hssi_tile {0 7}} {cc_dcm_io_b_0 {3 3}} {pm_iopll {0 "
        "4}} "
        "{la_lab {65 65}} {la_mlab {9 9}} {io_48_ddr_tile {35 35}} {io_48_lvds_tile {3 3}} {mm_m20k {11 11}} "
        "{ui_uib {10 10}}\n");
}

TEST_F(U2b2CdbHostsh, LoadingTwiceAndWritingRoutesAreSafeAndReportedTruly) {
    std::filesystem::create_directory("out");
    PROCESS_RESULT const run = run_hostsh(R"(
open_project -project blinky -revision first design
start_post_fit_queries
puts [u2b2_load_post_fit_db]
puts [u2b2_load_post_fit_db]
puts [u2b2_write_re_netlist out/routes.rcf]
puts [catch {u2b2_write_re_netlist no_such_folder/routes.rcf} message]
puts $message
u2b2_load_post_fit_db -help
)");
    ASSERT_EQ(run.m_status, 0) << run.m_errors;
    EXPECT_THAT(run.m_output, testing::StartsWith("1\n1\n1\n1\nCould not write the RE netlist\n"
                                                  "Usage: u2b2_load_post_fit_db"));
    EXPECT_EQ(read_file("out/routes.rcf"), "") << "the sample design has no routes";
}

// Routes read into the loaded chip are saved with it by the next run of the flow, and a new process that
// loads the project writes the same routes: two that share their first element and one of the pad's.
TEST_F(U2b2CdbHostsh, RoutesSavedWithTheProjectComeBackInTheNextProcess) {
    std::string const routes = "route 1 COMBOUT 0 : a0 a1 : 2 DATAIN 0\n"
                               "route 1 COMBOUT 0 : a0 a2 b3 : 4 AX 3\n"
                               "route 0 PADOUT 0 : 1f : 40 IBUF_IN 0\n";
    write_file("routes.rcf", routes);
    PROCESS_RESULT const saved = run_hostsh(R"(
open_project -project blinky -revision first design
fit_sample_design
run_flow
start_post_fit_queries
u2b2_load_post_fit_db
puts [u2b2_read_re_netlist routes.rcf]
puts [u2b2_write_re_netlist before.rcf]
puts [run_flow]
)");
    ASSERT_EQ(saved.m_status, 0) << saved.m_errors;
    EXPECT_EQ(read_file("before.rcf"), routes);

    PROCESS_RESULT const restored = run_hostsh(R"(
open_project -project blinky -revision first design
start_post_fit_queries
puts [u2b2_load_post_fit_db]
puts [u2b2_write_re_netlist after.rcf]
)");
    ASSERT_EQ(restored.m_status, 0) << restored.m_errors;
    EXPECT_EQ(restored.m_output, "1\n1\n");
    EXPECT_EQ(read_file("after.rcf"), routes);
}

// The chip file keeps the atoms and their connections, not their parameters: a chip restored from it answers
// the post-fit queries, but the flow does not map it again, which would save empty maps over the good ones.
TEST_F(U2b2CdbHostsh, ARestoredChipIsNotMappedAgainAndTheSavedMapsStay) {
    PROCESS_RESULT const run = run_hostsh(R"(
open_project -project blinky -revision first design
puts [catch {run_flow} message]
puts $message
start_post_fit_queries
puts [u2b2_load_post_fit_db]
puts [run_port_map_check -timing]
)");
    ASSERT_EQ(run.m_status, 0) << run.m_errors;
    EXPECT_EQ(run.m_output,
              "1\nThe saved chip cannot be mapped again, as its file keeps no atom parameters. Use "
              "fit_sample_design first.\n1\n{ds_dsp {8 8}} {hssi_tile {0 7}} {cc_dcm_io_b_0 {3 3}} "
              "{pm_iopll {0 4}} {la_lab {65 65}} {la_mlab {9 9}} {io_48_ddr_tile {35 35}} "
              "{io_48_lvds_tile {3 3}} {mm_m20k {11 11}} {ui_uib {10 10}}\n");
}

TEST_F(U2b2CdbHostsh, OpeningTheProjectAgainWithdrawsTheOldChipFromTheQueries) {
    PROCESS_RESULT const run = run_hostsh(R"(
open_project -project blinky -revision first design
start_post_fit_queries
puts [u2b2_load_post_fit_db]
puts [open_project -project blinky -revision first design]
puts [catch {u2b2_write_re_netlist routes.rcf} message]
puts $message
puts [catch {get_all_port_mappings -timing} message]
puts $message
puts [u2b2_load_post_fit_db]
puts [fit_sample_design]
puts [catch {u2b2_set_location -atom_id 2 REGISTER_X1_Y1_N4} message]
puts $message
)");
    ASSERT_EQ(run.m_status, 0) << run.m_errors;
    // A design fitted afterwards leaves the queries with the saved chip, whose atoms they still place.
    EXPECT_EQ(run.m_output, "1\n1\n1\nMust call u2b2_load_post_fit_db first\n1\nNo bundle\n1\n44\n"
                            "0\n1\n");
}

TEST_F(U2b2CdbHostsh, TheFlowRunsAgainAfterALoadAndTheQueriesWaitForTheNextLoad) {
    PROCESS_RESULT const run = run_hostsh(R"(
open_project -project blinky -revision first design
fit_sample_design
run_flow
start_post_fit_queries
puts [u2b2_load_post_fit_db]
puts [run_flow]
puts [catch {run_port_map_check -timing} message]
puts $message
puts [u2b2_load_post_fit_db]
puts [run_port_map_check -timing]
)");
    ASSERT_EQ(run.m_status, 0) << run.m_errors;
    EXPECT_EQ(run.m_output,
              "1\nlayers 1 configurations 16\n1\nNo bundle\n1\n{ds_dsp {8 8}} {hssi_tile {0 7}} "
              "{cc_dcm_io_b_0 {3 3}} {pm_iopll {0 4}} {la_lab {65 65}} {la_mlab {9 9}} "
              "{io_48_ddr_tile {35 35}} {io_48_lvds_tile {3 3}} {mm_m20k {11 11}} {ui_uib {10 10}}\n");
}

// The post-fit queries answer from what the revision has saved. A design fitted since, even of another
// family, is not theirs until the flow has mapped and saved it; then they answer from it at the next load.
// The answers are those of the two sample designs' own saved projects.
TEST_F(U2b2CdbHostsh, ADesignFittedSinceTheLastSaveWaitsForTheFlowBeforeTheQueriesAnswerFromIt) {
    PROCESS_RESULT const run = run_hostsh(R"(
open_project -project blinky -revision second design
fit_sample_design
run_flow
puts [fit_sample_design -family 50]
start_post_fit_queries
puts [u2b2_load_post_fit_db]
puts [get_port_mapping -atom_id 2 -port DATAIN -offset 0 -timing]
puts [run_flow]
puts [u2b2_load_post_fit_db]
puts [get_port_mapping -atom_id 2 -port DATAA -offset 0 -timing]
puts [fit_sample_design]
puts [u2b2_load_post_fit_db]
puts [lsort [run_port_map_check -top_level]]
)");
    ASSERT_EQ(run.m_status, 0) << run.m_errors;
    EXPECT_EQ(run.m_output, "4\n1\nlab_x1_y1/alm0/ff0/d\n"
                            "layers 1 configurations 4\n1\nlab_x1_y1/lsima\n"
                            "44\n1\n{ir_ioregdqs16 {0 1}} {la_lab {2 2}} {la_mlab {2 2}} {mm_m10k {0 3}}\n");
}

// Fitting places the design on its own part's device, which the loaded queries' chip does not stand on: they
// go on answering on their chip's device, as they did before the fit.
TEST_F(U2b2CdbHostsh, AfterADesignOfAnotherFamilyIsFittedTheQueriesStillAnswerOnTheirChipsDevice) {
    PROCESS_RESULT const run = run_hostsh(R"(
open_project -project blinky -revision first design
start_post_fit_queries
puts [u2b2_load_post_fit_db]
puts [fit_sample_design -family 50]
puts [catch {u2b2_set_location -atom_id 2 REGISTER_X1_Y1_N4} message]
puts $message
puts [run_port_map_check -timing]
puts [run_flow]
puts [u2b2_load_post_fit_db]
puts [lsort [run_port_map_check -top_level]]
)");
    ASSERT_EQ(run.m_status, 0) << run.m_errors;
    EXPECT_EQ(run.m_output, "1\n4\n0\n1\n{ds_dsp {8 8}} {hssi_tile {0 7}} {cc_dcm_io_b_0 {3 3}} "
                            "{pm_iopll {0 4}} {la_lab {65 65}} {la_mlab {9 9}} {io_48_ddr_tile {35 35}} "
                            "{io_48_lvds_tile {3 3}} {mm_m20k {11 11}} {ui_uib {10 10}}\n"
                            "layers 1 configurations 4\n1\n"
                            "{ir_ioregdqs16 {0 1}} {la_lab {2 2}} {la_mlab {2 2}} {mm_m10k {0 3}}\n");
}

TEST_F(U2b2CdbHostsh, TheSelfTestCreatesTheInterfaceLoadsAndPrintsTheIds) {
    PROCESS_RESULT const run = run_hostsh(R"(
open_project -project blinky -revision first design
puts [u2b2_atom_netlist_proxy_test]
flush stdout
u2b2_atom_netlist_proxy_test
)");
    EXPECT_EQ(run.m_status, 3) << "a second self-test is fatal";
    EXPECT_EQ(run.m_output, "0123456789101112131415161718192021"
                            "22232425262728293031323334353637383940414243"
                            "1\n");
    EXPECT_THAT(run.m_errors, HasSubstr("s_instance == NULL"));
}

TEST_F(U2b2CdbHostsh, TheHostCommandsHaveTheirHelpAndRefuseAMissingFolder) {
    PROCESS_RESULT const run = run_hostsh(R"(
open_project -he
run_flow -long_help
fit_sample_design -help
start_post_fit_queries -hel
puts [catch {open_project -project blinky -revision first no_such_folder} message]
puts $message
puts [catch {fit_sample_design} message]
puts $message
puts [start_post_fit_queries]
puts [catch {start_post_fit_queries} message]
puts $message
)");
    ASSERT_EQ(run.m_status, 0) << run.m_errors;
    EXPECT_THAT(run.m_output, testing::StartsWith("Usage: open_project"));
    EXPECT_THAT(run.m_output,
                HasSubstr("Runs the mapping flow over the open revision's chip and saves the results."));
    EXPECT_THAT(run.m_output,
                HasSubstr("Places the sample design on the sample device, as the fitter would."));
    EXPECT_THAT(run.m_output, HasSubstr("Creates the state that the post-fit commands answer from."));
    EXPECT_THAT(run.m_output, HasSubstr("Opens a project folder at one of its revisions."));
    EXPECT_THAT(run.m_output, HasSubstr("1\nThe project folder no_such_folder does not exist\n"
                                        "1\nNo project is open. Use open_project first.\n"
                                        "1\n1\nThe post-fit queries are started already\n"));
}

TEST_F(U2b2CdbHostsh, WithoutAnOpenProjectTheLoadStopsWithAMessage) {
    PROCESS_RESULT const run = run_hostsh(R"(
puts [catch {run_flow} message]
puts $message
flush stdout
start_post_fit_queries
u2b2_load_post_fit_db
)");
    EXPECT_EQ(run.m_status, 3);
    EXPECT_EQ(run.m_output, "1\nNo project is open. Use open_project first.\n");
    EXPECT_THAT(run.m_errors, HasSubstr("project != NULL"));
}

// With the transceiver's timing maps on, a setting read when the library loads, the flow also configures
// the tile's nested channel: the channel's atom reaches the channel's own configuration, whose timing maps
// name the channel's ports along the routes (rx_in[0] -> d[0] -> a[0], o[0] -> rx_out[0]), while the
// top-level map stays with the tile. What the channel's walk does not reach is marked, so the tile's seven
// connected ports are all covered.
TEST(U2b2CdbHostshTimingMaps, TheTransceiversNestedChannelGetsTheTimingMapsOfItsRoutes) {
    TEMPORARY_FOLDER const folder;
    std::filesystem::create_directory("design");
    PROCESS_RESULT const run = run_hostsh(R"(
open_project -project blinky -revision first design
fit_sample_design
run_flow
start_post_fit_queries
u2b2_load_post_fit_db
proc transceiver_maps {kind} {
    set found {}
    foreach ports [get_all_port_mappings $kind] {
        foreach port $ports {
            if {[string match hssi_* $port]} { lappend found $port }
        }
    }
    return [lsort $found]
}
puts [transceiver_maps -timing]
puts [transceiver_maps -top_level]
foreach row [run_port_map_check -timing] {
    if {[lindex $row 0] eq "hssi_tile"} { puts [lindex $row 1] }
}
)",
                                          {"--set", "u2b2_kd_hssi_disable_timing_maps=off"});
    ASSERT_EQ(run.m_status, 0) << run.m_errors;
    EXPECT_EQ(run.m_output, "{hssi_x6_y2/hssi_x6_y2_ch0/rx_in[0]} {hssi_x6_y2/hssi_x6_y2_ch0/rx_out[0]}\n"
                            "{hssi_x6_y2/clk_in[0]} {hssi_x6_y2/io_bidir_in[0]} {hssi_x6_y2/rx_in[0]} "
                            "{hssi_x6_y2/rx_in[1]} {hssi_x6_y2/rx_out[0]}\n"
                            "7 7\n");
}

// The transceiver's debug lines, a setting read when the library loads: the tile's path is visited and gets
// its configuration, and its top-level map starts from the five ports that the timing test lists.
TEST(U2b2CdbHostshTimingMaps, TheTransceiverDebugSettingTellsWhatItConfiguresAndMaps) {
    TEMPORARY_FOLDER const folder;
    std::filesystem::create_directory("design");
    char const* const script =
        "open_project -project blinky -revision first design\nfit_sample_design\nrun_flow\n";
    PROCESS_RESULT const told = run_hostsh(script, {"--set", "u2b2_kd_hssi_debug=on", "--debug"});
    ASSERT_EQ(told.m_status, 0) << told.m_errors;
    EXPECT_THAT(told.m_errors,
                HasSubstr("U2B2_CDB: ::create_configs: Visiting hpath hssi_x6_y2 of type hssi_tile\n"
                          "U2B2_CDB: ::create_configs: Created config for hssi_x6_y2\n"));
    EXPECT_THAT(told.m_errors,
                HasSubstr("U2B2_CDB: ::bgn_port_map TOP_LEVEL for config hssi_tile, map size: 5\n"));
    std::filesystem::remove_all("design");
    std::filesystem::create_directory("design");
    PROCESS_RESULT const quiet = run_hostsh(script, {"--debug"});
    ASSERT_EQ(quiet.m_status, 0) << quiet.m_errors;
    EXPECT_THAT(quiet.m_errors, testing::Not(HasSubstr("Visiting hpath")));
}

} // namespace
