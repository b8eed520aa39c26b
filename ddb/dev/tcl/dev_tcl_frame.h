// What every command of ::veltrix::device does around its own work: parse the words, answer help, and report
// a bad name with one "ERROR:" message as the result.
#pragma once

#include "ddb/dev/dev_module.h"
#include "ddb/dev/tcl/dev_tcl_commands.h"
#include "host/names/dev_trait_enums.h"

#include <string>
#include <string_view>

struct Tcl_Interp;
class ZTCL_ARGS;

// The user errors of the commands. A "%s" takes the offending name or value, a "-%s" an option name.
inline constexpr char DEV_AUTO_DDB_ERROR_ILLEGAL_DEVICE[] =
    "ERROR: Illegal device name: %s. Specify a legal device name.";
inline constexpr char DEV_AUTO_DDB_ERROR_ILLEGAL_DEVICE_TRAIT[] =
    "ERROR: Illegal device trait. Specify a legal device trait name.";
inline constexpr char DEV_AUTO_DDB_ERROR_ILLEGAL_FAMILY[] =
    "ERROR: Illegal family name: %s. Specify a legal family name.";
inline constexpr char DEV_AUTO_DDB_ERROR_ILLEGAL_FAMILY_TRAIT[] =
    "ERROR: Illegal family trait. Specify a legal family trait name.";
inline constexpr char DEV_AUTO_DDB_ERROR_ILLEGAL_FAMILY_VARIANT[] =
    "ERROR: Illegal family variant: %s. Specify a legal family variant name.";
inline constexpr char DEV_AUTO_DDB_ERROR_ILLEGAL_MULTIPLE_OPTIONS[] =
    "ERROR: Options are mutually exclusive and cannot be specified together. Specify only one of the "
    "options.";
inline constexpr char DEV_AUTO_DDB_ERROR_ILLEGAL_PART[] =
    "ERROR: Illegal part name: %s. Specify a legal part name. Use \"report_family_info\", "
    "\"report_device_info\", or \"get_part_list\" to find available parts.";
inline constexpr char DEV_AUTO_DDB_ERROR_ILLEGAL_PART_TRAIT[] =
    "ERROR: Illegal part trait. Specify a legal part trait name.";
inline constexpr char DEV_AUTO_DDB_ERROR_ILLEGAL_RESOURCE[] =
    "ERROR: Illegal resource name: %s. Specify a legal resource name.";
inline constexpr char DEV_AUTO_DDB_ERROR_ILLEGAL_THREE_OPTIONS[] =
    "ERROR: Options cannot be specified together: -%s, -%s and -%s. Specify only one of the three options.";
inline constexpr char DEV_AUTO_DDB_ERROR_ILLEGAL_VALUE[] =
    "ERROR: Illegal or missing %s value, '%s'. Specify a legal value.";
inline constexpr char DEV_AUTO_DDB_ERROR_NO_OPTIONS_SPECIFIED[] =
    "ERROR: At least %s option(s) must be specified.";
inline constexpr char DEV_AUTO_DDB_ERROR_ONE_OF_THREE_OPTIONS[] =
    "ERROR: Specify one option of the three options: -%s, -%s or -%s.";

/// The body of a command: its work once the words are parsed. It returns ZTCL_OK or ZTCL_ERROR.
using DEV_TCL_BODY = int (*)(Tcl_Interp* interp, ZTCL_ARGS const& args);

/// The parse step of one command: its `dev_init_<command>`.
using DEV_TCL_INIT = int (*)(ZTCL_ARGS* args, bool* help, int argc, char const* const argv[]);

/// The frame of every handler: parses the words through the command's `dev_init_<command>`, returns the
/// parser's answer when that is an error or when only help was asked for, and else runs the body.
int dev_tcl_run(DEV_TCL_INIT init, DEV_TCL_BODY body, Tcl_Interp* interp, int argc, char const* argv[]);

/// The parse step of every `dev_init_<command>`. A null `args` is a fatal internal error.
int dev_tcl_parse(DEV_TCL_SLOT slot, ZTCL_ARGS* args, bool* help, int argc, char const* const argv[]);

/// Whether a filter text sets a filter: it holds a character other than blank and tab, and is not "any" in
/// any case. The whole text is compared, so " any" sets one.
DEV_API bool dev_param_valid_string_check(std::string const& text);

/// Checks the filters of a part search in the order device, family, package, speed grade, pin count, each
/// only when it sets a filter. The first bad one sets its message on the interpreter and gives false.
DEV_API bool dev_param_legality_check(Tcl_Interp* interp, std::string const& family,
                                      std::string const& device, std::string const& package,
                                      std::string const& pin_count, std::string const& speed_grade);

/// Steps a loop over trait numbers: adds 1 and returns the same reference.
DEV_API DEV_FAMILY_TRAIT_ENUM& dev_incr_family_trait(DEV_FAMILY_TRAIT_ENUM& trait);
DEV_API DEV_DEVICE_TRAIT_ENUM& dev_incr_device_trait(DEV_DEVICE_TRAIT_ENUM& trait);
DEV_API DEV_PART_TRAIT_ENUM& dev_incr_part_trait(DEV_PART_TRAIT_ENUM& trait);

// Results, as every command builds them.

/// Appends one element to the interpreter's result, which is a list.
void dev_tcl_append(Tcl_Interp* interp, std::string_view element);

/// Makes the text the interpreter's result.
void dev_tcl_set_text(Tcl_Interp* interp, std::string_view text);

/// Makes the number the interpreter's result.
void dev_tcl_set_int(Tcl_Interp* interp, int number);

/// Prints one line of a report through the host's console.
void dev_tcl_print(std::string_view line);
