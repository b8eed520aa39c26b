#include "host/core/ztcl_package.h"

#include "host/core/gen_string.h"
#include "host/core/msg.h"

#include <tcl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

static_assert(ZTCL_OK == TCL_OK && ZTCL_ERROR == TCL_ERROR);

namespace {

struct FRAMEWORK {
    Tcl_Interp* m_interp = nullptr;
    bool m_dynamically_loading = false;
    ZTCL_PRINT_SINK m_print_sink;
    /// The package being set up; empty outside a set-up.
    std::string m_package;
    int m_setup_result = ZTCL_OK;
};

FRAMEWORK& framework() {
    static auto& instance = *new FRAMEWORK;
    return instance;
}

std::string const& package_in_setup() {
    MSG_CHECK_MSG(!framework().m_package.empty(), "No Tcl package is being set up");
    return framework().m_package;
}

void note_step(bool succeeded) {
    if (!succeeded)
        framework().m_setup_result = ZTCL_ERROR;
}

/// Tcl deletes a command through this, so the handler's own client data stays untouched.
void forget_callback(void* callback) {
    delete static_cast<ZTCL_CALLBACK*>(callback);
}

/// An exception must not unwind through Tcl's own frames, so it becomes the command's error.
int run_callback(void* client_data, Tcl_Interp* interp, int argc, char const* argv[]) {
    auto const& callback = *static_cast<ZTCL_CALLBACK const*>(client_data);
    try {
        return callback.m_handler(callback.m_client_data, interp, argc, argv);
    } catch (std::exception const& error) {
        return ztcl_error_msg(interp, "ERROR: %s", error.what());
    }
}

} // namespace

Tcl_Interp* ztcl_get_interpreter() {
    return framework().m_interp;
}

void ztcl_set_interpreter(Tcl_Interp* interp) {
    framework().m_interp = interp;
}

bool ztcl_is_dynamically_loading() {
    return framework().m_dynamically_loading;
}

void ztcl_set_dynamically_loading(bool dynamic) {
    framework().m_dynamically_loading = dynamic;
}

void ztcl_begin_package_setup(char const* package, char const*, char const*, char const*, bool) {
    MSG_CHECK_MSG(framework().m_package.empty(),
                  "Tcl package " + framework().m_package + " is still being set up");
    framework().m_package = package;
    framework().m_setup_result = ZTCL_OK;
}

void ztcl_register_callbacks(ZTCL_CALLBACK const* callbacks) {
    std::string const& package = package_in_setup();
    Tcl_Interp* const interp = ztcl_get_interpreter();
    if (!interp)
        return note_step(false);

    for (; callbacks->m_handler; ++callbacks) {
        std::string const name = package + "::" + callbacks->m_name;
        Tcl_CreateCommand(interp, name.c_str(), run_callback, new ZTCL_CALLBACK(*callbacks), forget_callback);
    }
    Tcl_Namespace* const space = Tcl_FindNamespace(interp, package.c_str(), nullptr, TCL_GLOBAL_ONLY);
    note_step(space && Tcl_Export(interp, space, "*", false) == TCL_OK);
}

void ztcl_unregister_package(Tcl_Interp* interp) {
    std::string const& package = package_in_setup();
    if (Tcl_Namespace* const space = Tcl_FindNamespace(interp, package.c_str(), nullptr, TCL_GLOBAL_ONLY))
        Tcl_DeleteNamespace(space);
    note_step(Tcl_Eval(interp, ("package forget {" + package + "}").c_str()) == TCL_OK);
}

int ztcl_end_package_setup() {
    package_in_setup();
    framework().m_package.clear();
    return framework().m_setup_result;
}

int ztcl_error_msg(Tcl_Interp* interp, char const* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string const text = stl_vsprintf(format, arguments);
    va_end(arguments);
    Tcl_SetObjResult(interp, Tcl_NewStringObj(text.data(), static_cast<int>(text.size())));
    return ZTCL_ERROR;
}

void ztcl_print_msg(std::string_view line) {
    if (framework().m_print_sink)
        return framework().m_print_sink(line);

    // Through Tcl's channel, so that the line keeps its place among a script's own output. A line that
    // cannot be written fails the command that prints it, as a failed puts fails a script.
    std::string const text = std::string(line) + '\n';
    if (Tcl_Channel const channel = ztcl_get_interpreter() ? Tcl_GetStdChannel(TCL_STDOUT) : nullptr) {
        if (Tcl_WriteChars(channel, text.data(), static_cast<int>(text.size())) < 0)
            throw ERR_MSG_EXCEPTION(std::string("Cannot write to standard output: ") +
                                    Tcl_ErrnoMsg(Tcl_GetErrno()));
    } else if (std::fputs(text.c_str(), stdout) == EOF) {
        throw ERR_MSG_EXCEPTION(std::string("Cannot write to standard output: ") + std::strerror(errno));
    }
}

ZTCL_PRINT_SINK ztcl_set_print_sink(ZTCL_PRINT_SINK sink) {
    return std::exchange(framework().m_print_sink, std::move(sink));
}
