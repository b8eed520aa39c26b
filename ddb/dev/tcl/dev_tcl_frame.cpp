/*
 * Carries the work that the device commands share: word parsing, filter checks, trait stepping and
 * output. A command enters through dev_tcl_run, which takes its init step and its body; an init
 * step reaches dev_tcl_parse with the slot of its command, and the body works on the parsed
 * arguments. The bodies call back here to test filters and to write either the interpreter's
 * result or console lines. A failed filter check has already set its message, so the caller only
 * has to return an error.
 */
#include "ddb/dev/tcl/dev_tcl_frame.h"

#include "ddb/dev/tcl/dev_auto_manager.h"
#include "ddb/dev/tcl/dev_auto_translator.h"
#include "host/core/gen_string.h"
#include "host/core/ztcl_args.h"
#include "host/core/ztcl_package.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_pkg_enum.h"
#include "host/names/dev_speed_enum.h"

#include <tcl.h>

int dev_tcl_parse(DEV_TCL_SLOT slot, ZTCL_ARGS* args, bool* help, int argc, char const* const argv[]) {
    // Registration is handed over as a callable that holds its own copy of the slot, so this line
    // itself registers nothing.
    return tcl_parse_command(
        [slot] { return DEV_AUTO_MANAGER::get_instance().register_command(slot, &dev_tcl_definition(slot)); },
        args, help, argc, argv);
}

int dev_tcl_run(DEV_TCL_INIT init, DEV_TCL_BODY body, Tcl_Interp* interp, int argc, char const* argv[]) {
    return tcl_run_command(init, body, interp, argc, argv);
}

bool dev_param_valid_string_check(std::string const& text) {
    return text.find_first_not_of(" \t") != std::string::npos && gen_stricmp(text, "any") != 0;
}

namespace {

int illegal_value(Tcl_Interp* interp, DEV_AUTO_ARGUMENT_ENUM option, std::string const& value) {
    char const* const name = dev_auto_get_string_by_argument_enum(option);
    // The name fills a %s of the message, so a null must stop here.
    DEV_CHECK_MSG(name != nullptr, "arg_name != NULL");
    return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_VALUE, name, value.c_str());
}

} // namespace

bool dev_param_legality_check(Tcl_Interp* interp, std::string const& family, std::string const& device,
                              std::string const& package, std::string const& pin_count,
                              std::string const& speed_grade) {
    // The comma sets the message first and then yields false.
    if (dev_param_valid_string_check(device) && !dstr_exists_dev_device_enum_by_string(device))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_DEVICE, device.c_str()), false;
    if (dev_param_valid_string_check(family) && !dstr_exists_dev_family_enum_by_string(family))
        return ztcl_error_msg(interp, DEV_AUTO_DDB_ERROR_ILLEGAL_FAMILY, family.c_str()), false;
    // A part trait name is accepted as well, both here and for the speed grade.
    if (dev_param_valid_string_check(package) && !dstr_exists_dev_pkg_enum_by_string(package) &&
        !dstr_exists_dev_part_trait_enum_by_string(package))
        return illegal_value(interp, DEV_AUTO_ARGUMENT_PACKAGE, package), false;
    if (dev_param_valid_string_check(speed_grade) && !dstr_exists_dev_speed_enum_by_string(speed_grade) &&
        !dstr_exists_dev_part_trait_enum_by_string(speed_grade))
        return illegal_value(interp, DEV_AUTO_ARGUMENT_SPEED_GRADE, speed_grade), false;
    // The count must convert to a positive number, so "0" is refused.
    if (dev_param_valid_string_check(pin_count) && gen_local_atoi(pin_count.c_str()) <= 0)
        return illegal_value(interp, DEV_AUTO_ARGUMENT_PIN_COUNT, pin_count), false;
    return true;
}

DEV_FAMILY_TRAIT_ENUM& dev_incr_family_trait(DEV_FAMILY_TRAIT_ENUM& trait) {
    return trait = static_cast<DEV_FAMILY_TRAIT_ENUM>(trait + 1);
}

DEV_DEVICE_TRAIT_ENUM& dev_incr_device_trait(DEV_DEVICE_TRAIT_ENUM& trait) {
    return trait = static_cast<DEV_DEVICE_TRAIT_ENUM>(trait + 1);
}

DEV_PART_TRAIT_ENUM& dev_incr_part_trait(DEV_PART_TRAIT_ENUM& trait) {
    return trait = static_cast<DEV_PART_TRAIT_ENUM>(trait + 1);
}

void dev_tcl_append(Tcl_Interp* interp, std::string_view element) {
    // The copy supplies the closing null that a string_view need not have.
    Tcl_AppendElement(interp, std::string(element).c_str());
}

void dev_tcl_set_text(Tcl_Interp* interp, std::string_view text) {
    Tcl_SetStringObj(Tcl_GetObjResult(interp), text.data(), static_cast<int>(text.size()));
}

void dev_tcl_set_int(Tcl_Interp* interp, int number) {
    Tcl_SetIntObj(Tcl_GetObjResult(interp), number);
}

void dev_tcl_print(std::string_view line) {
    ztcl_print_msg(line);
}
