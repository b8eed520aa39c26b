// Puts a library's commands into the host's Tcl interpreter, and carries their messages.
#pragma once

#include "host/core/host_api.h"

#include <functional>
#include <string_view>

struct Tcl_Interp;

/// A command's handler. The words begin with the command's name. It returns ZTCL_OK or ZTCL_ERROR.
using ZTCL_HANDLER = int (*)(void* client_data, Tcl_Interp* interp, int argc, char const* argv[]);

inline constexpr int ZTCL_OK = 0;
inline constexpr int ZTCL_ERROR = 1;

/// One row of a table of commands. A row without a handler ends the table.
struct ZTCL_CALLBACK {
    ZTCL_HANDLER m_handler;
    char const* m_name;
    void* m_client_data;
};

/// The host's interpreter; null while it has none.
HOST_API Tcl_Interp* ztcl_get_interpreter();
HOST_API void ztcl_set_interpreter(Tcl_Interp* interp);

/// Whether the host finds a package's entry point itself. If not, each library announces its packages to Tcl
/// as static ones while it loads.
HOST_API bool ztcl_is_dynamically_loading();
HOST_API void ztcl_set_dynamically_loading(bool dynamic);

/// Names the package, which is also a Tcl namespace, that the calls up to ztcl_end_package_setup are about.
/// This host needs none of the other arguments.
HOST_API void ztcl_begin_package_setup(char const* package, char const* version, char const* library,
                                       char const* key, bool unloading);

/// Creates the commands in the package's namespace and exports them. Does nothing without an interpreter.
HOST_API void ztcl_register_callbacks(ZTCL_CALLBACK const* callbacks);

/// Removes the package's commands, and makes Tcl forget that it was provided.
HOST_API void ztcl_unregister_package(Tcl_Interp* interp);

/// ZTCL_OK, or ZTCL_ERROR when a step of the set-up failed.
HOST_API int ztcl_end_package_setup();

/// Replaces the interpreter's result with the message. Returns ZTCL_ERROR.
HOST_API int ztcl_error_msg(Tcl_Interp* interp, char const* format, ...) HOST_PRINTF(2, 3);

/// Prints one line for the user: to the print sink, or else to Tcl's standard output. A line that standard
/// output refuses throws ERR_MSG_EXCEPTION, which the command that printed it answers as its error.
HOST_API void ztcl_print_msg(std::string_view line);

using ZTCL_PRINT_SINK = std::function<void(std::string_view line)>;

/// Returns the sink that it replaces.
HOST_API ZTCL_PRINT_SINK ztcl_set_print_sink(ZTCL_PRINT_SINK sink);
