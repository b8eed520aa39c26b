// Everything that happens when the device library is loaded. It is one translation unit so that it happens in
// the order written here, and is undone in the reverse order.

#include "ddb/dev/catalogue/dev_family_info.h"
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

static MEM_INITIALIZER const mem_initializer(DEV_MODULE_TAG);

bool S_DEV_DEBUG_MIGRATION = cfg_is_on("dev_debug_migration", false);
bool dev_debug_family_info = cfg_is_on("dev_debug_family_info", false);
std::string const DEV_FAMILY_INFO_FILE = "DEV_FAMILY_INFO_FILE";
bool dev_debug_path = cfg_is_on("dev_debug_path", false);

// The persisted classes, in the order of the library's class table.
[[maybe_unused]] static bool const s_model_classes_registered =
    (pdb_register_classes<DEV_LOCATION_DESC, DEV_PORT_DESC, DEV_ELEMENT_DESC>(),
     pdb_register_classes<DB_BIT_SETTING, DB_SIGNAL_SETTING, DB_BIT_SETTING_ARRAY_SHELL>(),
     pdb_register_classes<DEV_BASIC_INFO_BODY, DEV_LOCATION_DESC_BODY, DEV_PORT_DESC_BODY,
                          DEV_ELEMENT_DESC_BODY>(),
     true);
static bool const s_catalogue_classes_registered = (dev_register_catalogue_classes(), true);
static bool const s_pad_classes_registered =
    (pdb_register_classes<DEV_PAD_INFO_BODY, DEV_PAD, DEV_PAD_BODY, DEV_IO_STANDARD_DESC,
                          DEV_IO_STANDARD_DESC_BODY, DEV_IO_RULE, DEV_IO_RULE_BODY, DEV_PKG_INFO_BODY,
                          DEV_PIN>(),
     true);
[[maybe_unused]] static bool const s_value_classes_registered =
    (pdb_register_classes<DEV_SMART_VALUE, DEV_STRING_VALUE, DEV_INT_VALUE, DEV_QWORD_VALUE,
                          DEV_BOOL_VALUE>(),
     true);
static bool const s_part_info_classes_registered =
    (pdb_register_classes<DEV_POWER_SUPPLY_DESC_BODY, DEV_POWER_SUPPLY_DESC, DEV_PART_INFO_BODY>(), true);
[[maybe_unused]] static bool const s_hard_cell_classes_registered =
    (pdb_register_classes<DEV_HC_INFO_BODY, DEV_HC_IPORT_BODY, DEV_HC_OPORT_BODY, DEV_HC_CELL_DESC,
                          DEV_HC_LIB_DATA, DEV_HC_LIBRARY>(),
     true);
[[maybe_unused]] static bool const s_routing_switch_classes_registered =
    (pdb_register_classes<DEV_ROUTING_GLOBAL_INFO, DEV_ROUTING_SWITCH_DESC, DEV_PASS_TREE_DESC,
                          DEV_ROUTING_SWITCH_INFO_BODY, DEV_ROUTING_GLOBAL_INFO_BODY,
                          DEV_ROUTING_SWITCH_DESC_BODY, DEV_PASS_TREE_DESC_BODY>(),
     true);

/// Announces ::veltrix::device to Tcl, once the settings above are read.
DEV_AUTO_DDB_TCL_INIT dev_auto_ddb_tcl_init;
