// Stands for the product's executable: a Tcl shell that loads the libraries and starts their packages.

#include "host/core/msg.h"
#include "host/core/thr_drl.h"
#include "host/core/ztcl_package.h"
#include "host/shell/shell_options.h"

#include <tcl.h>

#include <csignal>
#include <cstdio>
#include <vector>

namespace {

/// In load order; the build supplies them.
constexpr char const* s_libraries[] = {HOSTSH_LIBRARIES};

/// While they load, the libraries announce their packages to Tcl as static ones, that is, without a file. The
/// commands of each are then imported, so that a script may leave out the namespace.
constexpr char const* START_PACKAGES = R"(apply {{} {
    foreach entry [info loaded] {
        lassign $entry file package
        if {$file eq ""} { load {} $package }
    }
    foreach parent {::veltrix ::host} {
        if {![namespace exists $parent]} continue
        foreach space [namespace children $parent] { namespace eval :: [list namespace import ${space}::*] }
    }
}})";

int start_host(Tcl_Interp* interp) {
    MSG_CHECK_MSG(Tcl_Init(interp) == TCL_OK, Tcl_GetStringResult(interp));
    ztcl_set_interpreter(interp);
    for (char const* library : s_libraries)
        MSG_CHECK_MSG(thr_drl_load(library), thr_drl_get_error());
    MSG_CHECK_MSG(Tcl_Eval(interp, START_PACKAGES) == TCL_OK, Tcl_GetStringResult(interp));
    return TCL_OK;
}

} // namespace

int main(int argc, char* argv[]) {
    // Past a file-size limit a write then fails, and the writer says which file, instead of the shell dying.
    std::signal(SIGXFSZ, SIG_IGN);

    // The libraries print some of their lines with the C library; a line goes out when it is complete, so
    // that it stands among the script's lines where it happened.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    std::span<char*> arguments(argv + 1, argv + argc);
    if (auto const status = apply_shell_options(arguments))
        return *status;

    std::vector<char*> for_tcl{argv[0]};
    for_tcl.insert(for_tcl.end(), arguments.begin(), arguments.end());
    for_tcl.push_back(nullptr);
    Tcl_Main(static_cast<int>(for_tcl.size()) - 1, for_tcl.data(), start_host);
}
