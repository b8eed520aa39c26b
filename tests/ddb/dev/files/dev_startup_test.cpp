/*
 * Checks that the persisted classes are already registered when a test runs, since nothing here
 * registers them. The test walks a fixed list of type ids, looks up the class record of each and
 * compares its index with that of the entry before. The list is the reference, so a class missing
 * from it goes unchecked.
 */
#include "ddb/dev/catalogue/dev_device_desc.h"
#include "ddb/dev/catalogue/dev_family_desc.h"
#include "ddb/dev/catalogue/dev_family_info.h"
#include "ddb/dev/catalogue/dev_part_desc.h"
#include "ddb/dev/catalogue/dev_part_info.h"
#include "ddb/dev/cells/dev_hc_info.h"
#include "ddb/dev/cells/dev_hc_library.h"
#include "ddb/dev/cells/dev_hc_port.h"
#include "ddb/dev/model/db_bit_setting.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_smart_value.h"
#include "ddb/dev/pads/dev_pad_info.h"
#include "ddb/dev/pads/dev_pkg_info.h"
#include "ddb/dev/switches/dev_routing_switch_desc.h"
#include "ddb/dev/switches/dev_routing_switch_info.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

namespace {

/// The library's class table as archives know it, in its order.
std::vector<std::type_info const*> const s_class_table = {
    &typeid(DEV_LOCATION_DESC),
    &typeid(DEV_PORT_DESC),
    &typeid(DEV_ELEMENT_DESC),
    &typeid(DEV_POWER_SUPPLY_DESC),
    &typeid(DEV_ROUTING_GLOBAL_INFO),
    &typeid(DEV_ROUTING_SWITCH_DESC),
    &typeid(DEV_PASS_TREE_DESC),
    &typeid(DB_BIT_SETTING),
    &typeid(DB_SIGNAL_SETTING),
    &typeid(DB_BIT_SETTING_ARRAY_SHELL),
    &typeid(DEV_PAD),
    &typeid(DEV_IO_STANDARD_DESC),
    &typeid(DEV_IO_RULE),
    &typeid(DEV_PAD_INFO_BODY),
    &typeid(DEV_PAD_BODY),
    &typeid(DEV_IO_STANDARD_DESC_BODY),
    &typeid(DEV_IO_RULE_BODY),
    &typeid(DEV_PKG_INFO_BODY),
    &typeid(DEV_PIN),
    &typeid(DEV_BASIC_INFO_BODY),
    &typeid(DEV_LOCATION_DESC_BODY),
    &typeid(DEV_PORT_DESC_BODY),
    &typeid(DEV_ELEMENT_DESC_BODY),
    &typeid(DEV_ROUTING_SWITCH_INFO_BODY),
    &typeid(DEV_ROUTING_GLOBAL_INFO_BODY),
    &typeid(DEV_ROUTING_SWITCH_DESC_BODY),
    &typeid(DEV_PASS_TREE_DESC_BODY),
    &typeid(DEV_FAMILY_DESC),
    &typeid(DEV_DEVICE_DESC),
    &typeid(DEV_PART_DESC),
    &typeid(DEV_OPERATING_CONDITIONS_DESC),
    &typeid(DEV_FAMILY_INFO),
    &typeid(DEV_HC_INFO_BODY),
    &typeid(DEV_HC_IPORT_BODY),
    &typeid(DEV_HC_OPORT_BODY),
    &typeid(DEV_HC_CELL_DESC),
    &typeid(DEV_HC_LIB_DATA),
    &typeid(DEV_HC_LIBRARY),
    &typeid(DEV_SMART_VALUE),
    &typeid(DEV_STRING_VALUE),
    &typeid(DEV_INT_VALUE),
    &typeid(DEV_QWORD_VALUE),
    &typeid(DEV_BOOL_VALUE),
    &typeid(DEV_PART_INFO_BODY),
    &typeid(DEV_POWER_SUPPLY_DESC_BODY),
    // The trait sets that the catalogue records hold come last.
    &typeid(DEV_ENUM_FLAG<DEV_FAMILY_TRAIT_ENUM, 198>),
    &typeid(DEV_ENUM_FLAG<DEV_DEVICE_TRAIT_ENUM, 19>),
    &typeid(DEV_ENUM_FLAG<DEV_PART_TRAIT_ENUM, 32>),
};

// The trace names the type under test, so a failure in the loop shows which entry is out of place.
TEST(Startup, LoadingRegistersEveryPersistedClassInTheTablesOrder) {
    std::size_t previous = 0;
    for (std::type_info const* type : s_class_table) {
        SCOPED_TRACE(type->name());
        PDB_CLASS_INFO const& info = PDB_CLASS_INFO::of(*type);
        EXPECT_EQ(info.m_module_tag, "DEV");
        // The first entry has no predecessor. Comparing it with the initial 0 would wrongly fail
        // if its index were 0.
        if (type != s_class_table.front()) {
            // The order must rise strictly but may have gaps: indexes 4, 5, 9 pass, while 4, 4 or
            // 5, 4 fail. Classes registered in between therefore do no harm, but swapping two
            // entries does.
            EXPECT_GT(info.m_index, previous);
        }
        previous = info.m_index;
    }
}

} // namespace
