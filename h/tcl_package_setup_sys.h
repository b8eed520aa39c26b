// How every Tcl package of our libraries enters the host's interpreter and leaves it: its commands are
// created there and the package is provided, and on the way out both are undone. Each package passes its
// own name, version and messages; the checks report under the tag of the library that compiles them.
#pragma once

#include "host/core/msg.h"
#include "host/core/ztcl_package.h"

#include <tcl.h>

/// Creates the package's commands in the host's interpreter and provides the package. Without a host
/// interpreter it is a fatal internal error with `no_interpreter`. Returns Tcl's answer to providing the
/// package when that fails, else the registration's.
inline int tcl_register_package(char const* package, char const* version, ZTCL_CALLBACK const* callbacks,
                                char const* no_interpreter) {
    ztcl_begin_package_setup(package, version, nullptr, nullptr, false);
    ztcl_register_callbacks(callbacks);
    int const set_up = ztcl_end_package_setup();

    Tcl_Interp* const interp = ztcl_get_interpreter();
    MSG_CHECK_MSG(interp, no_interpreter);
    int const provided = Tcl_PkgProvide(interp, package, version);
    return provided != TCL_OK ? provided : set_up;
}

/// Removes the package's commands, which `library` holds under `prefix`, and makes Tcl forget the package.
/// Without a host interpreter it is a fatal internal error with `no_interpreter`.
inline int tcl_unregister_package(char const* package, char const* version, char const* library,
                                  char const* prefix, char const* no_interpreter) {
    Tcl_Interp* const interp = ztcl_get_interpreter();
    MSG_CHECK_MSG(interp, no_interpreter);
    ztcl_begin_package_setup(package, version, library, prefix, true);
    ztcl_unregister_package(interp);
    return ztcl_end_package_setup();
}
