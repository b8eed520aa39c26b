// The one question that the pad reader asks of the device: how the device's family names its pads.

#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/pads/dev_pad_parser.h"

void dev_pad_device_check(DEV_DEVICE const* device) {
    DEV_CHECK_MSG(device != NULL, "this->m_pad_info->get_device() != NULL");
    DEV_CHECK_MSG(device->get_basic_info() != NULL,
                  "this->m_pad_info->get_device()->get_basic_info() != NULL");
}

bool dev_pad_device_has_new_ddb_support(DEV_DEVICE const* device) {
    dev_pad_device_check(device);
    DEV_FAMILY_ENUM const family =
        device->get_basic_info()->get_internal_family_view()->get_internal_family_enum();
    return DEV_FAMILY_MANAGER().has_new_ddb_support(family);
}
