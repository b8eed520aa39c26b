// Everything that happens when the device library is loaded, step by step. It is one translation unit so
// that it happens in the order written here, and is undone in the reverse order when the library is
// unloaded. Each concern of the library adds its objects at its step.

#include "ddb/dev/catalogue/dev_device_desc.h"
#include "ddb/dev/catalogue/dev_family_desc.h"
#include "ddb/dev/catalogue/dev_family_info.h"
#include "ddb/dev/catalogue/dev_part_desc.h"
#include "ddb/dev/catalogue/dev_part_info.h"
#include "ddb/dev/cells/dev_hc_info.h"
#include "ddb/dev/dev_module.h"
#include "ddb/dev/model/db_bit_setting.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_smart_value.h"
#include "ddb/dev/pads/dev_pad_info.h"
#include "ddb/dev/pads/dev_pkg_info.h"
#include "ddb/dev/switches/dev_routing_switch_info.h"
#include "ddb/dev/tcl/dev_ddb_tcl.h"
#include "host/core/cfg_settings.h"

// 1. From here on every tracked allocation of the library is booked to "DEV".
static MEM_INITIALIZER const mem_initializer(DEV_MODULE_TAG);

// 2 and 3. The block drawings' debug log and channel attribute table.

// 4 to 6. The debug switches, read once: a changed setting takes effect in a newly loaded library only.
bool S_DEV_DEBUG_MIGRATION = cfg_is_on("dev_debug_migration", false);
bool dev_debug_family_info = cfg_is_on("dev_debug_family_info", false);
std::string const DEV_FAMILY_INFO_FILE = "DEV_FAMILY_INFO_FILE";
bool dev_debug_path = cfg_is_on("dev_debug_path", false);

// 7 and 8. Announces ::veltrix::device to Tcl, once the settings above are read.
DEV_AUTO_DDB_TCL_INIT dev_auto_ddb_tcl_init;

// 9. The persisted classes, in the order of the library's class table.
static bool const s_classes_registered = [] {
    pdb_register_classes<DEV_LOCATION_DESC, DEV_PORT_DESC, DEV_ELEMENT_DESC,                      // 1 to 3
                         DEV_POWER_SUPPLY_DESC,                                                   // 4
                         DEV_ROUTING_GLOBAL_INFO, DEV_ROUTING_SWITCH_DESC, DEV_PASS_TREE_DESC>(); // 5 to 7
    pdb_register_classes<DB_BIT_SETTING, DB_SIGNAL_SETTING, DB_BIT_SETTING_ARRAY_SHELL,           // 8 to 10
                         DEV_PAD, DEV_IO_STANDARD_DESC, DEV_IO_RULE, DEV_PAD_INFO_BODY,
                         DEV_PAD_BODY,                                                            // 11 to 15
                         DEV_IO_STANDARD_DESC_BODY, DEV_IO_RULE_BODY, DEV_PKG_INFO_BODY, DEV_PIN, // 16 to 19
                         DEV_BASIC_INFO_BODY, DEV_LOCATION_DESC_BODY, DEV_PORT_DESC_BODY,         // 20 to 22
                         DEV_ELEMENT_DESC_BODY>();                                                // 23
    pdb_register_classes<DEV_ROUTING_SWITCH_INFO_BODY, DEV_ROUTING_GLOBAL_INFO_BODY,
                         DEV_ROUTING_SWITCH_DESC_BODY,
                         DEV_PASS_TREE_DESC_BODY>(); // 24 to 27
    // 28 to 32, with their lists.
    dev_register_catalogue_classes();
    pdb_register_classes<DEV_HC_INFO_BODY, DEV_HC_IPORT_BODY, DEV_HC_OPORT_BODY, DEV_HC_CELL_DESC,
                         DEV_HC_LIB_DATA, DEV_HC_LIBRARY>(); // 33 to 38
    pdb_register_classes<DEV_SMART_VALUE, DEV_STRING_VALUE, DEV_INT_VALUE, DEV_QWORD_VALUE,
                         DEV_BOOL_VALUE,                                    // 39 to 43
                         DEV_PART_INFO_BODY, DEV_POWER_SUPPLY_DESC_BODY>(); // 44, 45
    // 46 to 48: the trait sets, which the catalogue records hold, last and once.
    pdb_register_classes<DEV_FAMILY_TRAITS, DEV_DEVICE_TRAITS, DEV_PART_TRAITS>();
    return true;
}();
