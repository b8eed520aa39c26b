/*
 * Consumes the options at the front of the argument list, one at a time, and applies each to the
 * host's settings as it is read. A bad option or value is thrown as an exception, which the entry
 * function turns into one line on standard error and the bad-usage status. Options applied before
 * the bad one stay in force.
 */
#include "host/shell/shell_options.h"

#include "host/core/cfg_settings.h"
#include "host/core/fio_file_system.h"
#include "host/core/gen_installation.h"
#include "host/core/msg.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char const* USAGE = R"(Usage: hostsh [OPTIONS] [FILE.tcl [ARGS...]]

A Tcl shell with the device, mapping and delay libraries loaded. It runs the
script, or reads commands from standard input.

  --root DIR       the installation root (default: the sample installation)
  --ini FILE       read settings from FILE
  --set KEY=VALUE  set one setting
  --debug          write the debug log to standard error
  --help           show this text

Exit status: 0; 1 for a script error; 2 for bad usage; 3 for a fatal internal error.
)";

// Shrinks the caller's span, which must not be empty.
char const* take(std::span<char*>& arguments) {
    char const* const first = arguments.front();
    arguments = arguments.subspan(1);
    return first;
}

void set_root(std::string const& folder) {
    if (FIO_FILE_SYSTEM::status(folder) != FIO_FILE_SYSTEM::DIRECTORY)
        throw ERR_MSG_EXCEPTION("The installation root " + folder + " is no folder");
    gen_set_veltrix_path(folder);
}

// Splits at the first equals sign: "A=b=c" sets A to "b=c", and "A=" sets an empty value. "=b" and
// "A" are refused.
void set_setting(std::string const& assignment) {
    auto const equals = assignment.find('=');
    if (equals == 0 || equals == std::string::npos)
        throw ERR_MSG_EXCEPTION("--set takes KEY=VALUE, not " + assignment);
    cfg_set_value(assignment.substr(0, equals), assignment.substr(equals + 1));
}

void apply_option(std::string const& option, std::span<char*>& arguments) {
    // Takes an argument only when called, so --debug leaves the next one alone.
    auto const value = [&] {
        if (arguments.empty())
            throw ERR_MSG_EXCEPTION(option + " needs a value");
        return take(arguments);
    };

    if (option == "--root")
        set_root(value());
    else if (option == "--ini")
        cfg_read_ini_file(value());
    else if (option == "--set")
        set_setting(value());
    else if (option == "--debug")
        msg_set_debug_sink(msg_debug_to_stderr);
    else
        throw ERR_MSG_EXCEPTION("Unknown option " + option);
}

} // namespace

std::optional<int> apply_shell_options(std::span<char*>& arguments) {
    // Runs before the options, so that --root can replace this default.
    if (char const* const root = std::getenv("HOST_ROOT"); !root || !*root)
        gen_set_veltrix_path(gen_get_veltrix_path() + "sample");

    try {
        // Stops at the first argument without a leading dash: in "--debug run.tcl --set", the
        // "--set" is left for the script.
        while (!arguments.empty() && arguments.front()[0] == '-') {
            std::string const option = take(arguments);
            if (option == "--help") {
                std::fputs(USAGE, stdout);
                return EXIT_SUCCESS;
            }
            apply_option(option, arguments);
        }
    } catch (ERR_MSG_EXCEPTION const& error) {
        std::fprintf(stderr, "hostsh: %s. See hostsh --help.\n", error.what());
        return EXIT_BAD_USAGE;
    }
    return std::nullopt;
}
