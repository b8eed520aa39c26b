// One opened device, as every library of the system asks for its data.
//
// The platform's device manager creates the body, fills its slots as the data are loaded, wraps it in a
// DEV_DEVICE and hands that out; the libraries only read the sub-infos through the handle. The device owns
// every sub-info except the timing info and the power info manager, which belong to the platform.
#pragma once

#include "ddb/dev/dev_module.h"

class DEV_ASM_INFO;
class DEV_BASIC_INFO;
class DEV_BASIC_INFO_BODY;
class DEV_DIE_INFO;
class DEV_DIE_INFO_BODY;
class DEV_GLY_INFO;
class DEV_HC_INFO;
class DEV_HC_INFO_BODY;
class DEV_MIGRATION_INFO;
class DEV_MIGRATION_INFO_BODY;
class DEV_PAD_INFO;
class DEV_PAD_INFO_BODY;
class DEV_PART_INFO;
class DEV_PKG_INFO;
class DEV_PKG_INFO_BODY;
class DEV_ROUTING_SWITCH_INFO;
class DEV_ROUTING_SWITCH_INFO_BODY;
class DEV_TIMING_INFO;
class DPOW_INFO_MANAGER;

/// The twelve sub-infos, in their fixed order. Any may be null: a sub-info that was never loaded is absent.
/// The creator fills the pointers directly.
class DEV_API DEV_DEVICE_BODY : public MEM_TRACKED<DEV_DEVICE_BODY> {
public:
    DEV_DEVICE_BODY() = default;
    /// Deletes every sub-info present but the timing info and the power info manager.
    ~DEV_DEVICE_BODY();

    DEV_DEVICE_BODY(DEV_DEVICE_BODY const&) = delete;
    DEV_DEVICE_BODY& operator=(DEV_DEVICE_BODY const&) = delete;

    /// The bodies of the sub-infos; null where the sub-info is absent.
    DEV_BASIC_INFO_BODY* get_basic_info_body() const;
    DEV_DIE_INFO_BODY* get_die_info_body() const;
    DEV_PAD_INFO_BODY* get_pad_info_body() const;
    DEV_PKG_INFO_BODY* get_pkg_info_body() const;
    DEV_MIGRATION_INFO_BODY* get_migration_info_body() const;
    DEV_ROUTING_SWITCH_INFO_BODY* get_routing_switch_info_body() const;
    DEV_HC_INFO_BODY* get_hc_info_body() const;

    DEV_BASIC_INFO* m_basic_info = nullptr;
    DEV_DIE_INFO* m_die_info = nullptr;
    /// The platform's; never deleted here.
    DEV_TIMING_INFO* m_timing_info = nullptr;
    DEV_ASM_INFO* m_asm_info = nullptr;
    DEV_PAD_INFO* m_pad_info = nullptr;
    DEV_PKG_INFO* m_pkg_info = nullptr;
    DEV_MIGRATION_INFO* m_migration_info = nullptr;
    DEV_GLY_INFO* m_gly_info = nullptr;
    DEV_ROUTING_SWITCH_INFO* m_routing_switch_info = nullptr;
    DEV_HC_INFO* m_hc_info = nullptr;
    /// The platform's; never deleted here.
    DPOW_INFO_MANAGER* m_dpow_info_manager = nullptr;
    DEV_PART_INFO* m_part_info = nullptr;
};

class DEV_API DEV_DEVICE : public MEM_TRACKED<DEV_DEVICE> {
public:
    /// Takes ownership of the body, which must not be null.
    explicit DEV_DEVICE(DEV_DEVICE_BODY* body);
    /// Destroys the body with its sub-infos.
    ~DEV_DEVICE();

    DEV_DEVICE(DEV_DEVICE const&) = delete;
    DEV_DEVICE& operator=(DEV_DEVICE const&) = delete;

    // The sub-infos, null where absent. The device keeps them.

    DEV_BASIC_INFO* get_basic_info() const { return m_body->m_basic_info; }
    DEV_DIE_INFO* get_die_info() const { return m_body->m_die_info; }
    DEV_TIMING_INFO* get_timing_info() const { return m_body->m_timing_info; }
    DEV_ASM_INFO* get_asm_info() const { return m_body->m_asm_info; }
    DEV_PAD_INFO* get_pad_info() const { return m_body->m_pad_info; }
    DEV_PKG_INFO* get_pkg_info() const { return m_body->m_pkg_info; }
    DEV_MIGRATION_INFO* get_migration_info() const { return m_body->m_migration_info; }
    DEV_GLY_INFO* get_gly_info() const { return m_body->m_gly_info; }
    DEV_ROUTING_SWITCH_INFO* get_routing_switch_info() const { return m_body->m_routing_switch_info; }
    DEV_HC_INFO* get_hc_info() const { return m_body->m_hc_info; }
    DPOW_INFO_MANAGER* get_dpow_info_manager() const { return m_body->m_dpow_info_manager; }
    DEV_PART_INFO* get_part_info() const { return m_body->m_part_info; }

    DEV_DEVICE_BODY* get_body() const { return m_body; }

private:
    DEV_DEVICE_BODY* m_body;
};
