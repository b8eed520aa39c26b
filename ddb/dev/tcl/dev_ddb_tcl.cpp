/*
 * Binds the rows of the command table to Tcl. Each row expands into a handler, a parse step and an
 * option-word function, and the handlers fill the callback list that registering the package
 * reads. At run time a handler hands its parse step and its work function to dev_tcl_run, and the
 * parse step goes by slot number.
 */
#include "ddb/dev/tcl/dev_ddb_tcl.h"

#include "ddb/dev/tcl/dev_auto_translator.h"
#include "ddb/dev/tcl/dev_tcl_frame.h"
#include "h/tcl_package_setup_sys.h"
#include "host/core/gen_installation.h"

#include <tcl.h>

namespace {

constexpr char PACKAGE[] = "::veltrix::device";
constexpr char VERSION[] = "1.0";

} // namespace

// What each row of the command table makes under its command's name.
#define DEV_TCL_DEFINE(command) \
    int dev_##command(void*, Tcl_Interp* interp, int argc, char const* argv[]) { \
        return dev_tcl_run(dev_init_##command, dev_tcl::command, interp, argc, argv); \
    } \
    int dev_init_##command(ZTCL_ARGS* args, bool* help, int argc, char const* const argv[]) { \
        return dev_tcl_parse(DEV_TCL_SLOT_##command, args, help, argc, argv); \
    } \
    int dev_auto_get_##command##_argument_enum_by_string(char const* text) { \
        static DEV_AUTO_COMMAND_TRANSLATOR const translator(dev_auto_##command##_args_def); \
        return translator.get_argument_enum_by_string(text); \
    }
// Each translator is a local static, so a command's word set is built at its first word lookup and
// then kept.
DEV_TCL_COMMAND_ROWS(DEV_TCL_DEFINE)
#undef DEV_TCL_DEFINE

#define DEV_TCL_CALLBACK(command) {dev_##command, #command, nullptr},
ZTCL_CALLBACK const dev_ddb_tcl_callbacks[] = {
    DEV_TCL_COMMAND_ROWS(DEV_TCL_CALLBACK){nullptr, nullptr, nullptr}};
#undef DEV_TCL_CALLBACK

// The array expands from the same rows as the slot enum, so index and slot agree without a second
// list to maintain: get_family_list is 0 in both.
ZTCL_CMD_DEFINITION const& dev_tcl_definition(DEV_TCL_SLOT slot) {
#define DEV_TCL_DEFINITION(command) &dev_auto_##command##_cmd_def,
    static ZTCL_CMD_DEFINITION const* const definitions[] = {DEV_TCL_COMMAND_ROWS(DEV_TCL_DEFINITION)};
#undef DEV_TCL_DEFINITION
    // DEV_TCL_COMMAND_COUNT is itself a value of the enum, one past the last slot, and is refused
    // here.
    DEV_CHECK(slot >= 0 && slot < DEV_TCL_COMMAND_COUNT);
    return *definitions[slot];
}

int dev_ddb_register_tcl() {
    return tcl_register_package(PACKAGE, VERSION, dev_ddb_tcl_callbacks,
                                "A Tcl interpreter must exist before registering ::veltrix::device!");
}

int dev_ddb_unregister_tcl() {
    return tcl_unregister_package(PACKAGE, VERSION, "chipcat", "dev_ddb",
                                  "A Tcl interpreter must exist before unregistering ::veltrix::device!");
}

int Ddb_Init(Tcl_Interp*) {
    return dev_ddb_register_tcl();
}

// The result of unregistering is dropped, so the caller gets 0 even when that reported something
// else.
int Ddb_Unload() {
    dev_ddb_unregister_tcl();
    return 0;
}

// The null interpreter means that the package is announced to the process and not marked as loaded
// into an interpreter.
DEV_AUTO_DDB_TCL_INIT::DEV_AUTO_DDB_TCL_INIT() {
    if (!ztcl_is_dynamically_loading())
        Tcl_StaticPackage(nullptr, "Ddb", Ddb_Init, nullptr);
}

DEV_AUTO_DDB_TCL_INIT::~DEV_AUTO_DDB_TCL_INIT() {
    if (gen_get_is_qt())
        Ddb_Unload();
}
