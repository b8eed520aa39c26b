/*
 * Assembles a device around the given basic info, with new die information and an initialized part
 * record, and returns the body and die for further filling.
 */
#include "sample/devices/sample_device_body.h"

#include "ddb/dev/catalogue/dev_part_info.h"

SAMPLE_DEVICE_BODY sample_device_body(std::unique_ptr<DEV_DEVICE>& device, DEV_BASIC_INFO* basic_info,
                                      DEV_PART_ENUM part) {
    auto* const body = new DEV_DEVICE_BODY;
    // The device must exist first, because the die and part records take its pointer.
    device.reset(new DEV_DEVICE(body));
    body->m_basic_info = basic_info;
    auto* const die = new ZORD_DIE_INFO(device.get());
    body->m_die_info = die;
    auto* const part_body = new DEV_PART_INFO_BODY;
    part_body->set_part(part);
    part_body->set_device(device.get());
    part_body->set_initialized();
    body->m_part_info = new DEV_PART_INFO(part_body);
    return {body, die};
}
