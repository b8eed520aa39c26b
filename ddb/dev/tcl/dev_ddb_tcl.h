// The Tcl package ::veltrix::device, version 1.0: the catalogue's commands in the host's interpreter.
//
// Loading the library announces the package to Tcl as the static package "Ddb", unless the host loads
// packages itself; the host then calls Ddb_Init to create the commands, and Ddb_Unload to remove them.
#pragma once

#include "ddb/dev/dev_module.h"

struct Tcl_Interp;
struct ZTCL_CALLBACK;

extern "C" {
/// Creates the commands in the host's interpreter and provides the package. Tcl passes an interpreter,
/// which is not used: the commands go into the host's. Returns Tcl's answer to providing the package, which
/// fails, for one, when another version of it is already provided.
DEV_API int Ddb_Init(Tcl_Interp* interp);

/// Removes the commands and makes Tcl forget the package. Returns 0.
DEV_API int Ddb_Unload();

/// The work of Ddb_Init. Without a host interpreter it is a fatal internal error.
DEV_API int dev_ddb_register_tcl();

/// The work of Ddb_Unload. Without a host interpreter it is a fatal internal error.
DEV_API int dev_ddb_unregister_tcl();

/// The rows {handler, command name, 0} of the 21 commands, ended by a row of nulls.
extern DEV_API ZTCL_CALLBACK const dev_ddb_tcl_callbacks[];
}

/// Ties the package to the library: announced while the library loads, and, inside the graphical host,
/// removed while it unloads.
class DEV_API DEV_AUTO_DDB_TCL_INIT {
public:
    DEV_AUTO_DDB_TCL_INIT();
    ~DEV_AUTO_DDB_TCL_INIT();

    DEV_AUTO_DDB_TCL_INIT(DEV_AUTO_DDB_TCL_INIT const&) = delete;
    DEV_AUTO_DDB_TCL_INIT& operator=(DEV_AUTO_DDB_TCL_INIT const&) = delete;
};
