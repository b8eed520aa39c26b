// Everything that happens when the configuration library is loaded, step by step, in the order written here.

#include "db/u2b2/config/u2b2_cfg_module.h"
#include "db/u2b2/config/u2b2_cfg_pdb.h"
#include "host/core/mem_manager.h"

// 1. From here on every tracked allocation of the library is booked to "U2B2_CFG".
static MEM_INITIALIZER const mem_initializer(U2B2_CFG_MODULE_TAG);

// 2. The persisted classes: the two empty payloads, the location, then the manager.
static bool const s_classes_registered = [] {
    u2b2_cfg_register_classes();
    return true;
}();
