#include "host/core/ztcl_args.h"
#include "host/core/ztcl_cmd.h"
#include "host/core/ztcl_package.h"
#include "tests/support/fatal.h"
#include "tests/support/tcl_session.h"

#include <gmock/gmock.h>
#include <tcl.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

using testing::HasSubstr;

namespace {

enum PROBE_OPTION : int {
    PROBE_FAMILY = 4,
    PROBE_COUNT,
    PROBE_VERBOSE,
    PROBE_QUIET,
    PROBE_PART,
    PROBE_DEVICE,
    PROBE_NAME,
    PROBE_EXTRA,
    PROBE_OPTION_END
};

constexpr char const* s_option_names[] = {"",        "h",     "help", "long_help", "family", "count",
                                          "verbose", "quiet", "part", "device",    "name",   "extra"};

char const* option_name(int option) {
    return option > 0 && option < PROBE_OPTION_END ? s_option_names[option] : "";
}

/// An exact name, or a prefix that only one named option of the command has.
int option_of_word(char const* word) {
    std::string_view const text = word;
    int found = ZTCL_NO_OPTION;
    for (int option = ZTCL_OPTION_H; option < PROBE_NAME; ++option) {
        std::string_view const name = s_option_names[option];
        if (name == text)
            return option;
        if (!text.empty() && name.starts_with(text))
            found = found == ZTCL_NO_OPTION ? option : -1;
    }
    return std::max(found, 0);
}

constexpr ZTCL_ARG_DEFINITION s_probe_arguments[] = {
    {PROBE_FAMILY, ZTCL_TEXT, ZTCL_REQUIRED, "The family to probe."},
    {PROBE_COUNT, ZTCL_UNSIGNED, ZTCL_OPTIONAL, "How many times."},
    {PROBE_VERBOSE, ZTCL_FLAG, ZTCL_OPTIONAL, nullptr},
    {PROBE_QUIET, ZTCL_FLAG, ZTCL_OPTIONAL, nullptr},
    {PROBE_NAME, ZTCL_TEXT, ZTCL_POSITIONAL, "What to call the probe."},
    {PROBE_EXTRA, ZTCL_TEXT, ZTCL_POSITIONAL | ZTCL_OPTIONAL, nullptr},
    {PROBE_PART, ZTCL_TEXT, ZTCL_OPTIONAL, nullptr},
    {PROBE_DEVICE, ZTCL_TEXT, ZTCL_OPTIONAL, nullptr},
    {},
};
constexpr int s_loudness[] = {PROBE_VERBOSE, PROBE_QUIET, ZTCL_NO_OPTION};
constexpr int s_target[] = {PROBE_PART, PROBE_DEVICE, ZTCL_NO_OPTION};
constexpr int const* s_exclusive[] = {s_loudness, nullptr};
constexpr int const* s_require_one_of[] = {s_target, nullptr};

ZTCL_CMD_DEFINITION const s_probe_definition = {
    .m_package = "probe",
    .m_name = "probe",
    .m_option_name = option_name,
    .m_option_of_word = option_of_word,
    .m_summary = "Probes a family.",
    .m_details = "The long story of probing,\nin two lines.",
    .m_arguments = s_probe_arguments,
    .m_exclusive = s_exclusive,
    .m_require_one_of = s_require_one_of,
};

ZTCL_CMD const s_probe(&s_probe_definition);

/// Answers with what it was given.
int probe_handler(void*, Tcl_Interp* interp, int argc, char const* argv[]) {
    ZTCL_ARGS arguments;
    bool help = false;
    if (int const code = arguments.process_tcl_command_arguments(&s_probe, &help, argc, argv))
        return code;
    if (help)
        return ZTCL_OK;
    bool count_given = false;
    unsigned const count = arguments.get_uint_arg_option(PROBE_COUNT, &count_given);
    // Option 0 stands for the first positional argument.
    std::string const answer = arguments.get_one_arg_option(PROBE_FAMILY) + " " +
                               arguments.get_one_arg_pos_option(ZTCL_NO_OPTION) +
                               " extra=" + arguments.get_one_arg_pos_option(PROBE_EXTRA) +
                               " count=" + (count_given ? std::to_string(count) : "none") +
                               " verbose=" + std::to_string(arguments.get_no_arg_option(PROBE_VERBOSE)) +
                               " quiet=" + std::to_string(arguments.get_no_arg_option(PROBE_QUIET)) +
                               " part=" + arguments.get_one_arg_option(PROBE_PART) +
                               " device=" + arguments.get_one_arg_option(PROBE_DEVICE);
    Tcl_SetResult(interp, const_cast<char*>(answer.c_str()), TCL_VOLATILE);
    return ZTCL_OK;
}

int throwing_handler(void*, Tcl_Interp*, int, char const*[]) {
    throw std::runtime_error("Cannot read korbanel/ddb_kb120.hdr");
}

int echo_client_data(void* client_data, Tcl_Interp* interp, int argc, char const* argv[]) {
    ztcl_print_msg(static_cast<char const*>(client_data));
    return ztcl_error_msg(interp, "%d words, the first %s", argc, argv[0]);
}

constexpr char s_client_data[] = "the handler's own data";

ZTCL_CALLBACK const s_callbacks[] = {
    {probe_handler, "probe", nullptr},
    {throwing_handler, "fail", nullptr},
    {echo_client_data, "echo", const_cast<char*>(s_client_data)},
    {},
};

int register_package() {
    ztcl_begin_package_setup("::host::probe", "1.0", nullptr, nullptr, false);
    ztcl_register_callbacks(s_callbacks);
    return ztcl_end_package_setup();
}

} // namespace

TEST(TclFramework, RegistersHandlersInThePackagesNamespaceAndRemovesThemAgain) {
    TCL_SESSION tcl;
    ASSERT_EQ(register_package(), ZTCL_OK);
    ASSERT_EQ(Tcl_PkgProvide(tcl.interp(), "::host::probe", "1.0"), TCL_OK);
    EXPECT_EQ(tcl.eval("lsort [info commands ::host::probe::*]"),
              "::host::probe::echo ::host::probe::fail ::host::probe::probe");
    EXPECT_EQ(tcl.eval("namespace eval ::other { namespace import ::host::probe::*; info commands echo }"),
              "echo");

    EXPECT_EQ(tcl.error_of("::host::probe::echo a {b c}"), "3 words, the first ::host::probe::echo");
    EXPECT_EQ(tcl.take_printed(), "the handler's own data\n");
    EXPECT_EQ(tcl.error_of("::host::probe::fail"), "ERROR: Cannot read korbanel/ddb_kb120.hdr")
        << "an exception becomes the command's error";

    ztcl_begin_package_setup("::host::probe", "1.0", "mapforge", "probe_probe", true);
    ztcl_unregister_package(tcl.interp());
    EXPECT_EQ(ztcl_end_package_setup(), ZTCL_OK);
    EXPECT_EQ(tcl.eval("info commands ::host::probe::*"), "");
    EXPECT_EQ(tcl.eval("namespace exists ::host::probe"), "0");
    EXPECT_EQ(tcl.eval("package provide ::host::probe"), "") << "Tcl forgets that the package was provided";
}

TEST(TclFramework, ASetUpWithoutAnInterpreterFails) {
    ASSERT_EQ(ztcl_get_interpreter(), nullptr);
    EXPECT_EQ(register_package(), ZTCL_ERROR);
    EXPECT_FATAL(ztcl_register_callbacks(s_callbacks), "No Tcl package is being set up");
}

TEST(TclFramework, ParsesFlagsValuesAndPositionalArguments) {
    TCL_SESSION tcl;
    ASSERT_EQ(register_package(), ZTCL_OK);
    struct CASE {
        char const* call;
        char const* answer;
    };
    CASE const cases[] = {
        {"probe -family KORBANEL kb -part KB120F484C2",
         "KORBANEL kb extra= count=none verbose=0 quiet=0 part=KB120F484C2 device="},
        {"probe kb more -device KB120 -count 12 -quiet -family ALDER",
         "ALDER kb extra=more count=12 verbose=0 quiet=1 part= device=KB120"},
        {"probe -fam ALDER -v -c 0 -dev KB120 kb",
         "ALDER kb extra= count=0 verbose=1 quiet=0 part= device=KB120"},
        {"probe -family {two words} {a name} -part {} -device d",
         "two words a name extra= count=none verbose=0 quiet=0 part= device=d"},
    };
    for (auto const [call, answer] : cases)
        EXPECT_EQ(tcl.eval(std::string("::host::probe::") + call), answer) << call;
}

TEST(TclFramework, ABadCallIsAnErrorThatBeginsWithERROR) {
    TCL_SESSION tcl;
    ASSERT_EQ(register_package(), ZTCL_OK);
    struct CASE {
        char const* call;
        char const* message;
    };
    CASE const cases[] = {
        {"probe kb -part p", "Missing -family"},
        {"probe -family F -part p", "Missing <name>"},
        {"probe -family F kb", "Give one of -part, -device"},
        {"probe -family F kb -part p -verbose -quiet", "Give only one of -verbose, -quiet"},
        {"probe -family F kb -part p -count -3", "-count takes an unsigned number, not \"-3\""},
        {"probe -family F kb -part p -count 4x", "-count takes an unsigned number, not \"4x\""},
        {"probe -family F kb -part p -count", "Option -count needs a value"},
        {"probe -family F kb -part p -family G", "Option -family is given twice"},
        {"probe -family F kb more most -part p", "Unexpected argument \"most\""},
        {"probe -family F kb -part p -colour red", "Unknown or ambiguous option -colour"},
    };
    for (auto const [call, message] : cases) {
        EXPECT_EQ(tcl.error_of(std::string("::host::probe::") + call),
                  std::string("ERROR: ") + message + ". See \"probe -help\".")
            << call;
    }
}

TEST(TclFramework, TheThreeHelpOptionsPrintTheHelpAndDoNothingElse) {
    TCL_SESSION tcl;
    ASSERT_EQ(register_package(), ZTCL_OK);
    for (char const* option : {"-h", "-help", "-he", "-long_help", "-l"}) {
        SCOPED_TRACE(option);
        EXPECT_EQ(tcl.eval(std::string("::host::probe::probe ") + option + " -unknown"), "")
            << "help wins over what else is wrong";
        std::string const help = tcl.take_printed();
        EXPECT_THAT(help,
                    testing::StartsWith("Usage: probe -family <text> [-count <number>] [-verbose] [-quiet] "
                                        "<name> [<extra>] [-part <text>] [-device <text>]\n"));
        EXPECT_THAT(help, HasSubstr("Probes a family.\n"));
        EXPECT_THAT(help, testing::ContainsRegex("  -family <text> +The family to probe.\n"));
        EXPECT_THAT(help, testing::ContainsRegex("  -h, -help, -long_help +This help"));
        EXPECT_THAT(help, HasSubstr("Give at most one of -verbose, -quiet.\n"));
        EXPECT_THAT(help, HasSubstr("Give at least one of -part, -device.\n"));
        bool const is_long = std::string_view(option).starts_with("-l");
        EXPECT_EQ(help.find("The long story of probing,\nin two lines.\n") != std::string::npos, is_long);
    }
}

TEST(TclFramework, ErrorMessagesReplaceTheResultAndPrintedLinesReachTheSink) {
    TCL_SESSION tcl;
    Tcl_SetResult(tcl.interp(), const_cast<char*>("an earlier result"), TCL_VOLATILE);
    EXPECT_EQ(ztcl_error_msg(tcl.interp(), "ERROR: %s has %d pins", "KB120F484C2", 484), ZTCL_ERROR);
    EXPECT_STREQ(Tcl_GetStringResult(tcl.interp()), "ERROR: KB120F484C2 has 484 pins");
    ztcl_print_msg("one line");
    ztcl_print_msg("");
    EXPECT_EQ(tcl.take_printed(), "one line\n\n");
}
