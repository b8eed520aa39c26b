// A small device for timing tests: a generic device of one family whose basic info describes the element
// types that a test names, with an empty die that the test fills through the die builder. The device
// becomes the current one, as the timing engines expect.
#pragma once

#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"

#include <initializer_list>

/// One described element type.
struct TEST_ELEMENT {
    int type;
    bool power_dependent = false;
    bool multi_purpose = false;
    /// Rows of (element, implementation) that a multi-purpose element hosts.
    std::vector<std::pair<int, int>> hosts = {};
};

/// The current device afterwards; the device manager owns it. `sub_locations_per_ale` 0 leaves the key unset.
inline ZORD_DIE_INFO* make_current_test_device(DEV_FAMILY_ENUM family,
                                               std::vector<TEST_ELEMENT> const& elements,
                                               int sub_locations_per_ale = 0) {
    auto* const basic = new DEV_BASIC_INFO_BODY;
    basic->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, DEV_DEVICE_GENERIC);
    basic->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, family);
    if (sub_locations_per_ale != 0)
        basic->set_int_data(DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP, sub_locations_per_ale);
    for (TEST_ELEMENT const& element : elements) {
        auto* const desc = new DEV_ELEMENT_DESC_BODY;
        desc->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, element.type);
        desc->set_string_data(DEV_ELEMENT_DESC_STRING_DEBUG_NAME, "E" + std::to_string(element.type));
        desc->set_bool_data(DEV_ELEMENT_DESC_BOOL_IS_POWER_DEPENDENT, element.power_dependent);
        desc->set_bool_data(DEV_ELEMENT_DESC_BOOL_IS_MULTI_PURPOSE, element.multi_purpose);
        if (!element.hosts.empty()) {
            DEV_2D_INT_ARRAY rows;
            for (auto const& [hosted, implementation] : element.hosts)
                rows.push_back(DEV_INT_ROW{hosted, implementation});
            desc->set_2d_int_data(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES, rows);
        }
        basic->add_element(new DEV_ELEMENT_DESC(desc));
    }
    auto* const body = new DEV_DEVICE_BODY;
    body->m_basic_info = new DEV_BASIC_INFO(basic);
    auto* const device = new DEV_DEVICE(body);
    auto* const die = new ZORD_DIE_INFO(device);
    body->m_die_info = die;
    DMGR_UTILITY::set_current_device(device);
    return die;
}
