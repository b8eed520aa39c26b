#include "ddb/dev/model/dev_device.h"

#include "ddb/dev/catalogue/dev_migration_info.h"
#include "ddb/dev/catalogue/dev_part_info.h"
#include "ddb/dev/cells/dev_hc_info.h"
#include "ddb/dev/drawings/dev_gly_info.h"
#include "ddb/dev/files/dev_asm_info.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_die_info.h"
#include "ddb/dev/pads/dev_pad_info.h"
#include "ddb/dev/pads/dev_pkg_info.h"
#include "ddb/dev/switches/dev_routing_switch_info.h"

#include <utility>

namespace {

template <class SUB_INFO>
void destroy(SUB_INFO*& sub_info) {
    delete std::exchange(sub_info, nullptr);
}

} // namespace

DEV_DEVICE_BODY::~DEV_DEVICE_BODY() {
    destroy(m_basic_info);
    destroy(m_die_info);
    destroy(m_asm_info);
    destroy(m_pad_info);
    destroy(m_pkg_info);
    destroy(m_migration_info);
    destroy(m_gly_info);
    destroy(m_routing_switch_info);
    destroy(m_hc_info);
    destroy(m_part_info);
}

DEV_BASIC_INFO_BODY* DEV_DEVICE_BODY::get_basic_info_body() const {
    return m_basic_info ? m_basic_info->get_body() : nullptr;
}

DEV_DIE_INFO_BODY* DEV_DEVICE_BODY::get_die_info_body() const {
    return m_die_info ? m_die_info->get_body() : nullptr;
}

DEV_PAD_INFO_BODY* DEV_DEVICE_BODY::get_pad_info_body() const {
    return m_pad_info ? m_pad_info->get_body() : nullptr;
}

DEV_PKG_INFO_BODY* DEV_DEVICE_BODY::get_pkg_info_body() const {
    return m_pkg_info ? m_pkg_info->get_body() : nullptr;
}

DEV_MIGRATION_INFO_BODY* DEV_DEVICE_BODY::get_migration_info_body() const {
    return m_migration_info ? m_migration_info->get_body() : nullptr;
}

DEV_ROUTING_SWITCH_INFO_BODY* DEV_DEVICE_BODY::get_routing_switch_info_body() const {
    return m_routing_switch_info ? m_routing_switch_info->get_body() : nullptr;
}

DEV_HC_INFO_BODY* DEV_DEVICE_BODY::get_hc_info_body() const {
    return m_hc_info ? m_hc_info->get_body() : nullptr;
}

DEV_DEVICE::DEV_DEVICE(DEV_DEVICE_BODY* body) : m_body(body) {
    DEV_CHECK(body != 0);
}

DEV_DEVICE::~DEV_DEVICE() {
    delete std::exchange(m_body, nullptr);
}
