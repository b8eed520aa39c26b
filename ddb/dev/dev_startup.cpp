// Everything that happens when the device library is loaded. It is one translation unit so that it happens in
// the order written here, and is undone in the reverse order.

#include "ddb/dev/catalogue/dev_family_info.h"
#include "ddb/dev/dev_module.h"
#include "host/core/cfg_settings.h"

static MEM_INITIALIZER const mem_initializer(DEV_MODULE_TAG);

bool S_DEV_DEBUG_MIGRATION = cfg_is_on("dev_debug_migration", false);
bool dev_debug_family_info = cfg_is_on("dev_debug_family_info", false);
std::string const DEV_FAMILY_INFO_FILE = "DEV_FAMILY_INFO_FILE";
bool dev_debug_path = cfg_is_on("dev_debug_path", false);

static bool const s_catalogue_classes_registered = (dev_register_catalogue_classes(), true);
