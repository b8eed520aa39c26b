// Everything that happens when the mapping library is loaded, step by step, in the order written here.

#include "db/u2b2/framework/mapforge_pdb.h"
#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "db/u2b2/tcl/u2b2_cdb_tcl_args_auto.h"
#include "host/core/mem_manager.h"

// 1. From here on every tracked allocation of the library is booked to "U2B2_CDB".
static MEM_INITIALIZER const mem_initializer(U2B2_CDB_MODULE_TAG);

// 2. The persisted classes: the logical port, then the port-map database that holds it.
static bool const s_classes_registered = [] {
    mapforge_register_classes();
    return true;
}();

// 3. ::veltrix::u2b2_cdb is announced to Tcl.
U2B2_CDB_AUTO_U2B2_CDB_TCL_INIT u2b2_cdb_auto_u2b2_cdb_tcl_init;
