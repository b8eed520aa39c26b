#include "tests/support/files.h"
#include "tests/support/process.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::HasSubstr;

namespace {

std::string const& plug_library() {
    static std::string const path = build_path("tests/plugins/libplug.so");
    return path;
}

/// A script that first loads the test plug-in.
std::string with_plug(std::string const& script) {
    return "load " + plug_library() + " Plug\nnamespace import ::host::plug::*\n" + script;
}

} // namespace

TEST(Shell, HelpListsTheOptionsAndExitStatuses) {
    PROCESS_RESULT const shell = run_process({build_path("bin/hostsh"), "--help"});
    EXPECT_EQ(shell.m_status, 0);
    EXPECT_THAT(shell.m_output, testing::StartsWith("Usage: hostsh [OPTIONS] [FILE.tcl [ARGS...]]\n"));
    for (char const* option : {"--root DIR", "--ini FILE", "--set KEY=VALUE", "--debug", "--help"})
        EXPECT_THAT(shell.m_output, HasSubstr(option));
    EXPECT_THAT(shell.m_output, HasSubstr("3 for a fatal internal error"));
}

TEST(Shell, BadUsageEndsWithStatus2BeforeAnythingRuns) {
    write_file("bad.ini", "no equals sign here\n");
    struct CASE {
        std::vector<std::string> options;
        char const* message;
    };
    CASE const cases[] = {
        {{"--bogus"}, "Unknown option --bogus"},
        {{"--root"}, "--root needs a value"},
        {{"--root", "no_such_folder"}, "The installation root no_such_folder is no folder"},
        {{"--set", "no_value"}, "--set takes KEY=VALUE, not no_value"},
        {{"--set", "=value"}, "--set takes KEY=VALUE, not =value"},
        {{"--ini", "missing.ini"}, "Cannot read the settings file missing.ini"},
        {{"--ini", "bad.ini"}, "bad.ini, line 1: expected key = value"},
    };
    for (auto const& [options, message] : cases) {
        SCOPED_TRACE(options.front());
        std::vector<std::string> command = {build_path("bin/hostsh")};
        command.insert(command.end(), options.begin(), options.end());
        PROCESS_RESULT const shell = run_process(command, "puts {the script ran}\n");
        EXPECT_EQ(shell.m_status, 2);
        EXPECT_EQ(shell.m_errors, std::string("hostsh: ") + message + ". See hostsh --help.\n");
        EXPECT_EQ(shell.m_output, "");
    }
}

TEST(Shell, ExitStatusSaysHowTheRunEnded) {
    struct CASE {
        char const* name;
        std::string script;
        std::vector<std::string> options;
        int status;
        std::vector<char const*> errors;
    };
    CASE const cases[] = {
        {"a script that ends", "puts done", {}, 0, {}},
        {"a script that exits", "exit 0\nputs {not here}", {}, 0, {}},
        {"a script error, with Tcl's trace",
         "proc flow {} { error {the flow failed} }\nflow",
         {},
         1,
         {"the flow failed", "while executing", "\"flow\""}},
        {"an error of a plug-in's command",
         with_plug("plug_store -count x y"),
         {},
         1,
         {"ERROR: -count takes an unsigned number, not \"x\". See \"plug_store -help\"."}},
        {"a fatal error in a plug-in",
         with_plug("plug_fatal\nputs {not here}"),
         {},
         3,
         {"fatal internal error [PLUG] tests/host/shell/plug.cpp:", "the plug-in gave up"}},
        {"a bad setting that a library reads as it loads",
         "puts {not here}",
         {"--set", "dev_debug_path=maybe"},
         3,
         {"fatal internal error [HOST] host/core/cfg_settings.cpp:",
          "Setting dev_debug_path must be on or off, not maybe"}},
    };
    for (auto const& [name, script, options, status, errors] : cases) {
        SCOPED_TRACE(name);
        PROCESS_RESULT const shell = run_hostsh(script, options);
        EXPECT_EQ(shell.m_status, status) << shell.m_errors;
        for (char const* error : errors)
            EXPECT_THAT(shell.m_errors, HasSubstr(error));
        EXPECT_THAT(shell.m_output, testing::Not(HasSubstr("not here")));
        if (errors.empty()) {
            EXPECT_EQ(shell.m_errors, "");
        }
    }
}

TEST(Shell, AWriteBeyondTheFileSizeLimitFailsWithAMessageAndTheShellGoesOn) {
    std::string const script = write_file("big.tcl", with_plug(R"(
        expr {srand(7)}
        for {set i 0} {$i < 300} {incr i} { plug_store [expr {rand()}] }
        puts [catch {plug_save -file big} message]
        puts $message
    )"));
    // Some 3 KiB of archive against a limit of one.
    PROCESS_RESULT const shell =
        run_process({"bash", "-c", "ulimit -f 1 && exec \"$0\" \"$1\"", build_path("bin/hostsh"), script});
    EXPECT_EQ(shell.m_status, 0) << shell.m_errors;
    EXPECT_EQ(shell.m_output, "1\nERROR: Cannot save the notes\n");
    EXPECT_EQ(shell.m_errors, "error: Cannot write big.ddb: File too large\n");
    for (auto const& entry : std::filesystem::directory_iterator("."))
        EXPECT_FALSE(entry.path().filename().string().starts_with("big.ddb")) << entry.path();
}

TEST(Shell, APlugInRegistersItsClassTagAndCommandsAsItLoads) {
    PROCESS_RESULT const shell = run_hostsh(with_plug(R"(
        puts "bytes at first: [plug_bytes]"
        puts [plug_store "pad ring"]
        puts [plug_store -count 3 -upper "io bank"]
        puts [plug_store Mixed -lower]
        foreach call {{plug_store -upper -lower x} {plug_store -count many x} {plug_store} {plug_store a b}
                      {plug_load -file missing} plug_throw} {
            catch $call message
            puts $message
        }
        plug_store -help
        puts "holds memory: [expr {[plug_bytes] > 0}]"
        plug_save -file notes
        plug_clear
        puts "bytes after clearing: [plug_bytes]"
        puts [plug_load -file notes]
        puts "holds memory again: [expr {[plug_bytes] > 0}]"
        plug_clear
        puts "bytes at last: [plug_bytes]"
    )"));
    ASSERT_EQ(shell.m_status, 0) << shell.m_errors;
    EXPECT_EQ(shell.m_output,
              "bytes at first: 0\n"
              "1\n"
              "2\n"
              "3\n"
              "ERROR: Give only one of -upper, -lower. See \"plug_store -help\".\n"
              "ERROR: -count takes an unsigned number, not \"many\". See \"plug_store -help\".\n"
              "ERROR: Missing <text>. See \"plug_store -help\".\n"
              "ERROR: Unexpected argument \"b\". See \"plug_store -help\".\n"
              "ERROR: No notes in missing\n"
              "ERROR: the plug-in threw\n"
              "Usage: plug_store <text> [-count <number>] [-upper] [-lower]\n"
              "\n"
              "Keeps a note; returns how many there are.\n"
              "\n"
              "  <text>                 The note.\n"
              "  -count <number>        How often it is noted.\n"
              "  -upper                 In capitals.\n"
              "  -lower                 In small letters.\n"
              "  -h, -help, -long_help  This help; the long one says more.\n"
              "Give at most one of -upper, -lower.\n"
              "holds memory: 1\n"
              "bytes after clearing: 0\n"
              "{pad ring x1} {IO BANK x3} {mixed x1}\n"
              "holds memory again: 1\n"
              "bytes at last: 0\n");
    EXPECT_TRUE(std::filesystem::exists("notes.ddb"));
}

TEST(Shell, SettingsAreInPlaceBeforeAnyLibraryLoads) {
    write_file("greeting.ini", "[any section]\nplug_greeting = from the file\n");
    struct CASE {
        std::vector<std::string> options;
        char const* greeting;
    };
    CASE const cases[] = {
        {{}, ""},
        {{"--set", "plug_greeting=hello=there"}, "hello=there"},
        {{"--ini", "greeting.ini"}, "from the file"},
        {{"--ini", "greeting.ini", "--set", "plug_greeting=later"}, "later"},
        {{"--set", "plug_greeting=earlier", "--ini", "greeting.ini"}, "from the file"},
    };
    for (auto const& [options, greeting] : cases) {
        PROCESS_RESULT const shell = run_hostsh(with_plug("puts [plug_greeting]"), options);
        EXPECT_EQ(shell.m_output, std::string(greeting) + "\n") << shell.m_errors;
    }

    // Programs that link the libraries, whose initialisers run before main, name the file in the environment.
    std::string const script = write_file("greeting.tcl", with_plug("puts [plug_greeting]"));
    PROCESS_RESULT const shell =
        run_process({build_path("bin/hostsh"), script}, "", {"HOST_INI=greeting.ini"});
    EXPECT_EQ(shell.m_output, "from the file\n") << shell.m_errors;
}

TEST(Shell, DebugSendsTheDebugLogToStandardError) {
    std::string const script = with_plug("plug_log {Checking if ddb_kb120.hdr exists} {second line}");
    PROCESS_RESULT const quiet = run_hostsh(script);
    EXPECT_EQ(quiet.m_errors, "");
    PROCESS_RESULT const debug = run_hostsh(script, {"--debug"});
    EXPECT_EQ(debug.m_status, 0);
    EXPECT_THAT(debug.m_errors, HasSubstr("PLUG: Checking if ddb_kb120.hdr exists\nPLUG: second line\n"));
}

TEST(Shell, TheRootIsTheSampleInstallationUnlessOneIsGiven) {
    PROCESS_RESULT const sample = run_hostsh(with_plug("puts [plug_root]"));
    EXPECT_EQ(sample.m_output, build_path("sample/") + "\n");

    std::filesystem::create_directories("mine/h");
    write_file("mine/h/device_list.txt", "family ALDER legacy 1\n");
    PROCESS_RESULT const given = run_hostsh(with_plug("puts [plug_root]"), {"--root", "mine"});
    EXPECT_EQ(given.m_output, std::filesystem::current_path().string() + "/mine/\n") << given.m_errors;
}

TEST(Shell, TheFoldersCanBeNamedInTheEnvironment) {
    // Programs that link the libraries cannot take options before the libraries' initialisers run.
    std::filesystem::create_directories("inst/h");
    write_file("inst/h/device_list.txt", "family ALDER legacy 1\n");
    std::filesystem::create_directories("libraries");
    for (auto const& library : std::filesystem::directory_iterator(build_path("lib")))
        std::filesystem::create_symlink(library.path(), "libraries" / library.path().filename());
    std::string const here = std::filesystem::current_path().string();
    std::string const script = write_file("folders.tcl", with_plug("puts [plug_folders]"));

    PROCESS_RESULT const shell =
        run_process({build_path("bin/hostsh"), script}, "",
                    {"HOST_ROOT=inst", "HOST_DEVICE_DB=db/", "HOST_LIBRARY_DIR=libraries"});
    EXPECT_EQ(shell.m_status, 0) << shell.m_errors;
    EXPECT_EQ(shell.m_output, here + "/inst/ " + here + "/db " + here + "/libraries\n");

    PROCESS_RESULT const by_default = run_process({build_path("bin/hostsh"), script}, "", {"HOST_ROOT=inst"});
    EXPECT_EQ(by_default.m_output, here + "/inst/ " + here + "/inst/devices " + build_path("lib") + "\n")
        << by_default.m_errors;
}

TEST(Shell, WithoutAScriptItReadsCommandsFromItsInput) {
    PROCESS_RESULT const shell =
        run_process({build_path("bin/hostsh")}, "set pins [expr {22 * 22}]\nputs \"pins $pins\"\nexit 0\n");
    EXPECT_EQ(shell.m_status, 0) << shell.m_errors;
    EXPECT_THAT(shell.m_output, HasSubstr("pins 484"));
}
