#include "ddb/dev/tcl/dev_tcl_frame.h"

#include "ddb/dev/tcl/dev_auto_manager.h"
#include "host/core/gen_string.h"
#include "host/core/ztcl_args.h"
#include "host/core/ztcl_package.h"

#include <tcl.h>

int dev_tcl_parse(DEV_TCL_SLOT slot, ZTCL_ARGS* args, bool* help, int argc, char const* const argv[]) {
    DEV_CHECK_MSG(args != nullptr, "args != 0");
    ZTCL_CMD* const command =
        DEV_AUTO_MANAGER::get_instance().register_command(slot, &dev_tcl_definition(slot));
    return args->process_tcl_command_arguments(command, help, argc, argv);
}

int dev_tcl_run(DEV_TCL_SLOT slot, DEV_TCL_BODY body, Tcl_Interp* interp, int argc, char const* argv[]) {
    ZTCL_ARGS args;
    bool help = false;
    if (int const parsed = dev_tcl_parse(slot, &args, &help, argc, argv); parsed != ZTCL_OK || help)
        return parsed;
    return body(interp, args);
}

bool dev_param_valid_string_check(std::string const& text) {
    return text.find_first_not_of(" \t") != std::string::npos && gen_stricmp(text, "any") != 0;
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
