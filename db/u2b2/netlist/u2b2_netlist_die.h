// The die of the current device, as the netlist views read it. Internal to the views.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "ddb/dev/model/dev_device.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"

namespace U2B2_NETLIST {

inline constexpr unsigned int ILLEGAL_GLOBAL_ID = 0xFFFFFFFF;

/// The current device's die; a process without one is fatal.
inline ZORD_DIE_INFO const* current_die() {
    DEV_DEVICE const* const device = DMGR_UTILITY::get_current_device();
    U2B2_CDB_CHECK_MSG(device != nullptr && device->get_die_info() != nullptr, "die_info != NULL");
    return device->get_die_info()->cast_to_zor_die_info();
}

} // namespace U2B2_NETLIST
