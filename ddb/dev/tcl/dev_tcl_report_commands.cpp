// The commands that describe one family, device or part: printed reports, and lists of its facts.

#include "ddb/dev/tcl/dev_auto_translator.h"
#include "ddb/dev/tcl/dev_tcl_frame.h"
#include "host/core/ztcl_args.h"
#include "host/core/ztcl_package.h"

// Until the catalogue's queries are in, these commands parse their words and then refuse to answer.
#define DEV_TCL_PENDING(command) \
    int dev_tcl::command(Tcl_Interp* interp, ZTCL_ARGS const&) { \
        return ztcl_error_msg(interp, "ERROR: %s needs the catalogue, which is not built yet.", #command); \
    }
DEV_TCL_PENDING(get_family_list)
DEV_TCL_PENDING(test_family_trait_of)
DEV_TCL_PENDING(report_family_info)
DEV_TCL_PENDING(get_part_list)
DEV_TCL_PENDING(report_part_info)
DEV_TCL_PENDING(get_device_list)
DEV_TCL_PENDING(report_device_info)
DEV_TCL_PENDING(test_part_trait_of)
DEV_TCL_PENDING(get_part_info)
DEV_TCL_PENDING(get_family_info)
DEV_TCL_PENDING(get_voltage_info)
DEV_TCL_PENDING(get_dstr_string)
DEV_TCL_PENDING(test_device_trait_of)
DEV_TCL_PENDING(get_temperature_option)
DEV_TCL_PENDING(get_auto_default_part_of)
DEV_TCL_PENDING(get_install_path_of)
DEV_TCL_PENDING(get_device_install_path_of)
DEV_TCL_PENDING(get_base_device_of)
