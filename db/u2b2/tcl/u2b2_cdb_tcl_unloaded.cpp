// The commands that need the port maps, the walker and the atom view, while this build has none of them.

#include "db/u2b2/tcl/u2b2_cdb_tcl_args_auto.h"
#include "host/core/ztcl_package.h"

namespace {

int unavailable(Tcl_Interp* interp) {
    return ztcl_error_msg(interp, "The post-fit results cannot be loaded by this build");
}

} // namespace

namespace u2b2_cdb_tcl {

int u2b2_load_post_fit_db(Tcl_Interp* interp, ZTCL_ARGS const&) {
    return unavailable(interp);
}
int u2b2_atom_netlist_proxy_test(Tcl_Interp* interp, ZTCL_ARGS const&) {
    return unavailable(interp);
}
int get_port_mapping(Tcl_Interp* interp, ZTCL_ARGS const&) {
    return unavailable(interp);
}
int get_all_port_mappings(Tcl_Interp* interp, ZTCL_ARGS const&) {
    return unavailable(interp);
}
int run_port_map_check(Tcl_Interp* interp, ZTCL_ARGS const&) {
    return unavailable(interp);
}

} // namespace u2b2_cdb_tcl
