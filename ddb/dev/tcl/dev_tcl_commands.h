// The commands of ::veltrix::device: one row each, and what every row gives its command.
//
// A command's row names, under the command's own name, its handler `dev_<command>`, its parse step
// `dev_init_<command>`, its option-word function `dev_auto_get_<command>_argument_enum_by_string`, its
// definition `dev_auto_<command>_cmd_def` and its argument table `dev_auto_<command>_args_def`. All but the
// last two are made from the row; the work after parsing is `dev_tcl::<command>`, in the file of its kind.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/core/ztcl_cmd.h"

struct Tcl_Interp;
class ZTCL_ARGS;

/// In the order of registration. The position is also the command's slot in DEV_AUTO_MANAGER.
#define DEV_TCL_COMMAND_ROWS(ROW) \
    ROW(get_family_list) \
    ROW(enumerate_family_traits) \
    ROW(enumerate_traits) \
    ROW(test_family_trait_of) \
    ROW(report_family_info) \
    ROW(get_part_list) \
    ROW(report_part_info) \
    ROW(get_device_list) \
    ROW(report_device_info) \
    ROW(test_part_trait_of) \
    ROW(get_part_info) \
    ROW(get_family_info) \
    ROW(get_voltage_info) \
    ROW(get_dstr_string) \
    ROW(test_device_trait_of) \
    ROW(check_device_family_equivalence) \
    ROW(get_temperature_option) \
    ROW(get_auto_default_part_of) \
    ROW(get_install_path_of) \
    ROW(get_device_install_path_of) \
    ROW(get_base_device_of)

#define DEV_TCL_SLOT(command) DEV_TCL_SLOT_##command,
enum DEV_TCL_SLOT : int { DEV_TCL_COMMAND_ROWS(DEV_TCL_SLOT) DEV_TCL_COMMAND_COUNT };
#undef DEV_TCL_SLOT

#define DEV_TCL_DECLARE(command) \
    extern "C" DEV_API int dev_##command(void* client_data, Tcl_Interp* interp, int argc, \
                                         char const* argv[]); \
    DEV_API int dev_init_##command(ZTCL_ARGS* args, bool* help, int argc, char const* const argv[]); \
    DEV_API int dev_auto_get_##command##_argument_enum_by_string(char const* text); \
    extern DEV_API ZTCL_CMD_DEFINITION const dev_auto_##command##_cmd_def; \
    extern DEV_API ZTCL_ARG_DEFINITION const dev_auto_##command##_args_def[]; \
    namespace dev_tcl { \
    int command(Tcl_Interp* interp, ZTCL_ARGS const& args); \
    }
DEV_TCL_COMMAND_ROWS(DEV_TCL_DECLARE)
#undef DEV_TCL_DECLARE

/// The one group of get_family_info: exactly one of -device_folder, -hc_library_family, -migration_families.
extern DEV_API int const dev_auto_get_family_info_exclusive_def_0[];
extern DEV_API int const* const dev_auto_get_family_info_exclusive_def[];
extern DEV_API int const* dev_auto_get_family_info_require_one_of_def[];

/// The definition in a slot.
DEV_API ZTCL_CMD_DEFINITION const& dev_tcl_definition(DEV_TCL_SLOT slot);
