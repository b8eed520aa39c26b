// The package in a real interpreter: registration, removal, help, and the frame's answers to bad words.

#include "ddb/dev/tcl/dev_auto_manager.h"
#include "ddb/dev/tcl/dev_ddb_tcl.h"
#include "ddb/dev/tcl/dev_tcl_commands.h"
#include "ddb/dev/tcl/dev_tcl_frame.h"
#include "host/core/gen_installation.h"
#include "host/core/ztcl_args.h"
#include "tests/support/fatal.h"
#include "tests/support/tcl_session.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Loads the ::veltrix::device package into a live Tcl interpreter and checks its registration and
// removal, the help and option handling its commands share, and some commands that work without a
// prepared catalogue. DevDdbTcl gives each test a session of its own and leaves the call of
// Ddb_Init to the test. DevTclFrame builds on it by registering and importing first, so its
// scripts can use short command names. The names below stand in the order of the callback table:
// one test compares that order directly, others sort the names or walk through them.
std::vector<std::string> const s_commands = {
    "get_family_list",        "enumerate_family_traits",
    "enumerate_traits",       "test_family_trait_of",
    "report_family_info",     "get_part_list",
    "report_part_info",       "get_device_list",
    "report_device_info",     "test_part_trait_of",
    "get_part_info",          "get_family_info",
    "get_voltage_info",       "get_dstr_string",
    "test_device_trait_of",   "check_device_family_equivalence",
    "get_temperature_option", "get_auto_default_part_of",
    "get_install_path_of",    "get_device_install_path_of",
    "get_base_device_of",
};

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::ranges::sort(names);
    return names;
}

// Lets the interpreter split a Tcl list, with one eval for the length and one per element, so
// Tcl's own quoting rules apply. The list is pasted between braces, so braces inside it must
// balance. An empty list has length 0 and gives an empty vector.
std::vector<std::string> words_of(TCL_SESSION& tcl, std::string const& list) {
    std::string const count = tcl.eval("llength {" + list + "}");
    std::vector<std::string> words;
    for (int i = 0; i < std::stoi(count); ++i)
        words.push_back(tcl.eval("lindex {" + list + "} " + std::to_string(i)));
    return words;
}

class DevDdbTcl : public testing::Test {
protected:
    TCL_SESSION m_tcl;
};

TEST_F(DevDdbTcl, InitCreatesTheTwentyOneCommandsInTableOrderAndProvidesThePackage) {
    std::vector<std::string> in_table;
    // A row with a null handler ends the table, so the loop needs no count.
    for (ZTCL_CALLBACK const* row = dev_ddb_tcl_callbacks; row->m_handler; ++row)
        in_table.emplace_back(row->m_name);
    EXPECT_EQ(in_table, s_commands);

    EXPECT_EQ(Ddb_Init(m_tcl.interp()), 0);
    EXPECT_EQ(m_tcl.eval("package present ::veltrix::device"), "1.0");
    std::vector<std::string> created;
    // A qualified pattern makes "info commands" answer with qualified names, hence the cut prefix.
    // Tcl promises no order for them, so both sides are sorted before the comparison.
    for (std::string const& name : words_of(m_tcl, m_tcl.eval("info commands ::veltrix::device::*")))
        created.push_back(name.substr(std::string("::veltrix::device::").size()));
    EXPECT_EQ(sorted(created), sorted(s_commands));
}

TEST_F(DevDdbTcl, InitReportsThatThePackageCouldNotBeProvided) {
    // Tcl refuses to provide one package under two versions. With 2.0 already present, providing
    // 1.0 fails, Ddb_Init returns 1 and 2.0 stays in place.
    m_tcl.eval("package provide ::veltrix::device 2.0");
    EXPECT_EQ(Ddb_Init(m_tcl.interp()), 1);
    EXPECT_EQ(m_tcl.eval("package present ::veltrix::device"), "2.0");
}

TEST_F(DevDdbTcl, UnloadRemovesTheCommandsAndThePackage) {
    ASSERT_EQ(Ddb_Init(m_tcl.interp()), 0);
    EXPECT_EQ(Ddb_Unload(), 0);
    EXPECT_EQ(m_tcl.eval("info commands ::veltrix::device::*"), "");
    EXPECT_THAT(m_tcl.error_of("package present ::veltrix::device"), HasSubstr("not present"));
}

TEST_F(DevDdbTcl, LoadingTheLibraryAnnouncedTheStaticPackage) {
    // An empty file name makes "load" look for a statically linked package by its name and run its
    // init procedure. The commands therefore appear without a direct call of Ddb_Init here.
    m_tcl.eval("load {} Ddb");
    EXPECT_EQ(m_tcl.eval("info commands ::veltrix::device::get_part_list"),
              "::veltrix::device::get_part_list");
}

TEST_F(DevDdbTcl, OnlyTheGraphicalHostUnregistersWhenTheLibraryUnloads) {
    // The order matters: the pass with false leaves the commands in the interpreter, so the pass
    // with true also shows that Ddb_Init succeeds over existing commands.
    for (bool const is_qt : {false, true}) {
        SCOPED_TRACE(is_qt);
        gen_set_is_qt(is_qt);
        ASSERT_EQ(Ddb_Init(m_tcl.interp()), 0);
        { DEV_AUTO_DDB_TCL_INIT const unloading_library; }
        // The inner block has ended the object's life before this count, so it sees what the
        // destructor left: 21 commands in a plain host, 0 in the graphical one.
        EXPECT_EQ(m_tcl.eval("llength [info commands ::veltrix::device::*]"), is_qt ? "0" : "21");
    }
    // The library's own object unloads at exit, when this process has no interpreter any more.
    gen_set_is_qt(false);
}

// A plain TEST without the fixture, so no TCL_SESSION is there to supply an interpreter.
// Ddb_Unload takes no argument and has to find the host's interpreter itself.
TEST(DevDdbTclDeathTest, RegistrationNeedsTheHostsInterpreter) {
    EXPECT_FATAL(Ddb_Init(nullptr), "A Tcl interpreter must exist before registering ::veltrix::device!");
    EXPECT_FATAL(Ddb_Unload(), "A Tcl interpreter must exist before unregistering ::veltrix::device!");
}

TEST(DevDdbTclDeathTest, ParseStepNeedsItsArguments) {
    char const* words[] = {"get_part_list"};
    bool help = false;
    // Only the first argument is null; the help flag and the word list are valid, so the failure
    // can come from that check alone.
    EXPECT_FATAL(dev_init_get_part_list(nullptr, &help, 1, words), "args != 0");
}

class DevTclFrame : public DevDdbTcl {
protected:
    void SetUp() override {
        ASSERT_EQ(Ddb_Init(m_tcl.interp()), 0);
        // Importing by pattern links just the commands that exist at that moment, so Ddb_Init has
        // to run first.
        m_tcl.eval("namespace import ::veltrix::device::*");
    }
};

TEST_F(DevTclFrame, EveryCommandAnswersHelpAndLongHelpByTheirAbbreviations) {
    for (std::string const& command : s_commands) {
        SCOPED_TRACE(command);
        // Help is printed and the command's result stays empty, so both are checked. The short
        // form must leave the example out, which tells it apart from -long_help.
        for (char const* word : {"-h", "-he", "-hel", "-help"}) {
            EXPECT_EQ(m_tcl.eval(command + " " + word), "");
            std::string const help = m_tcl.take_printed();
            EXPECT_THAT(help, StartsWith("Usage: " + command));
            EXPECT_THAT(help, testing::Not(HasSubstr("Example:")));
        }
        EXPECT_EQ(m_tcl.eval(command + " -long_help"), "");
        EXPECT_THAT(m_tcl.take_printed(), HasSubstr("Example: " + command));
    }
    // This command also has -list_max and -list_min, so -lo is the shortest word that can only
    // mean -long_help; -l alone is refused as ambiguous.
    m_tcl.eval("get_temperature_option -lo");
    EXPECT_THAT(m_tcl.take_printed(), HasSubstr("Example:"));
}

TEST_F(DevTclFrame, HelpNamesEveryOptionWithWhatItDoes) {
    m_tcl.eval("get_part_list -help");
    std::string const help = m_tcl.take_printed();
    // Options that take a value show <text>, flags stand bare, and both kinds are expected inside
    // square brackets.
    for (char const* option : {"-debug_names", "-device <text>", "-family <text>", "-include_hidden",
                               "-package <text>", "-pin_count <text>", "-speed_grade <text>"})
        EXPECT_THAT(help, HasSubstr("[" + std::string(option) + "]"));
    EXPECT_THAT(help, HasSubstr("Only parts with this many pins"));

    m_tcl.eval("get_family_info -help");
    EXPECT_THAT(m_tcl.take_printed(),
                HasSubstr("Give at most one of -device_folder, -hc_library_family, -migration_families."));
}

TEST_F(DevTclFrame, FrameworkRefusesBadWordsBeforeTheCommandRuns) {
    struct REFUSAL {
        char const* m_script;
        char const* m_complaint;
    };
    // An abbreviation must fit exactly one option: -p fits both -package and -pin_count and is
    // refused, while -pin resolves to -pin_count and the complaint uses the full name. Likewise
    // -migr becomes -migration_families before it clashes with -device_folder.
    REFUSAL const refusals[] = {
        {"get_part_list -p 1", "Unknown or ambiguous option -p"},
        {"get_temperature_option -l", "Unknown or ambiguous option -l"},
        {"get_voltage_info -family x -part y -power_supply z", "Unknown or ambiguous option -family"},
        {"report_part_info -part x", "Unknown or ambiguous option -part"},
        {"get_part_list -pin", "Option -pin_count needs a value"},
        {"test_family_trait_of -family x", "Missing -trait"},
        {"report_family_info", "Missing <family>"},
        {"report_family_info a b", "Unexpected argument \"b\""},
        {"get_family_info x", "Give one of -device_folder, -hc_library_family, -migration_families"},
        {"get_family_info x -device_folder -migr",
         "Give only one of -device_folder, -hc_library_family, -migration_families"},
        {"get_part_list -all", "Unknown or ambiguous option -all"},
    };
    for (REFUSAL const& refusal : refusals) {
        SCOPED_TRACE(refusal.m_script);
        std::string const message = m_tcl.error_of(refusal.m_script);
        EXPECT_THAT(message, StartsWith("ERROR: "));
        // Only a part of the text is compared because the message can go on, for example with a
        // pointer to the command's -help.
        EXPECT_THAT(message, HasSubstr(refusal.m_complaint));
    }
}

TEST_F(DevTclFrame, CommandObjectIsBuiltOnceAndReused) {
    DEV_AUTO_MANAGER& cache = DEV_AUTO_MANAGER::get_instance();
    // Pointer identity is the proof: running the command in between must not replace the object
    // held in its slot, and another slot must hold a different object.
    ZTCL_CMD* const first =
        cache.register_command(DEV_TCL_SLOT_get_part_list, &dev_auto_get_part_list_cmd_def);
    m_tcl.eval("get_part_list -help");
    EXPECT_EQ(cache.register_command(DEV_TCL_SLOT_get_part_list, &dev_auto_get_part_list_cmd_def), first);
    EXPECT_NE(cache.register_command(DEV_TCL_SLOT_get_part_info, &dev_auto_get_part_info_cmd_def), first);
}

TEST_F(DevTclFrame, TraitEnumerationsListEveryTraitOfTheirKind) {
    EXPECT_EQ(m_tcl.eval("llength [enumerate_traits -part]"), "30");
    EXPECT_EQ(m_tcl.eval("llength [enumerate_traits -dev]"), "17");
    EXPECT_EQ(m_tcl.eval("llength [enumerate_traits -f]"), "196");
    EXPECT_EQ(m_tcl.eval("enumerate_family_traits"), m_tcl.eval("enumerate_traits -family"));
    // lsearch counts from 0 and gives -1 for no match, so INSTALLED is the ninth family trait.
    EXPECT_EQ(m_tcl.eval("lsearch [enumerate_traits -family] INSTALLED"), "8");

    // These two refusals have their own wording, unlike the frame's "Give only one of", and are
    // compared whole.
    EXPECT_EQ(m_tcl.error_of("enumerate_traits -family -part"),
              "ERROR: Options cannot be specified together: -family, -device and -part. Specify only one of "
              "the three options.");
    EXPECT_EQ(m_tcl.error_of("enumerate_traits"),
              "ERROR: Specify one option of the three options: -family, -device or -part.");
}

TEST_F(DevTclFrame, FamilyEquivalenceComparesWhatTheNamesMean) {
    // Braces keep a name with a space as one Tcl word. The display name and the upper-case
    // spelling mean the same family, so the answer is 1.
    EXPECT_EQ(m_tcl.eval("check_device_family_equivalence -family1 {Heron Classic} -family2 HERON_CLASSIC"),
              "1");
    EXPECT_EQ(m_tcl.eval("check_device_family_equivalence -family2 Heron -family1 {Heron Classic}"), "0");
    // With both names illegal, the complaint is about -family1; the next case shows that -family2
    // is checked too.
    EXPECT_EQ(m_tcl.error_of("check_device_family_equivalence -family1 Oak -family2 Elm"),
              "ERROR: Illegal family name: Oak. Specify a legal family name.");
    EXPECT_EQ(m_tcl.error_of("check_device_family_equivalence -family1 Heron -family2 Elm"),
              "ERROR: Illegal family name: Elm. Specify a legal family name.");
}

TEST(DevTclChecks, FilterTextSetsAFilterUnlessBlankOrAny) {
    struct CASE {
        char const* m_text;
        bool m_filters;
    };
    // Blank means empty or made of spaces and tabs. The word "any" matches in either case but is
    // not trimmed, so " any" and "any " do filter, and so does "0", which is ordinary text here.
    CASE const cases[] = {{"", false},    {"\t", false},  {"  \t ", false},   {"any", false}, {"ANY", false},
                          {"aNy", false}, {" any", true}, {"Korbanel", true}, {"any ", true}, {"0", true}};
    for (CASE const& example : cases) {
        SCOPED_TRACE(std::string("'") + example.m_text + "'");
        EXPECT_EQ(dev_param_valid_string_check(example.m_text), example.m_filters);
    }
}

} // namespace
