/*
 * Checks how a device body holds its sub-infos: null pointers at first, the same objects handed
 * back once set, and deletion of the owned ones alone. The main test fills a body, lets a
 * DEV_DEVICE take it and judges the teardown by three witnesses: a flag raised by the die's
 * destructor, a flag computed by the migration body's destructor, and the memory manager's running
 * total. The flags and the platform's objects are locals that have to outlive the device. The
 * other tests cover debug log formatting and the fatal check on a null body.
 */
#include "ddb/dev/catalogue/dev_migration_info.h"
#include "ddb/dev/catalogue/dev_part_info.h"
#include "ddb/dev/cells/dev_hc_info.h"
#include "ddb/dev/drawings/dev_gly_info.h"
#include "ddb/dev/files/dev_asm_info.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_die_info.h"
#include "ddb/dev/pads/dev_pad_info.h"
#include "ddb/dev/pads/dev_pkg_info.h"
#include "ddb/dev/switches/dev_routing_switch_info.h"
#include "host/core/mem_manager.h"
#include "tests/ddb/dev/model/empty_die_info.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

/// The platform's objects, which the device holds but never deletes. Here they live on the stack, so that
/// deleting one would be caught; a sub-info that is not deleted shows as a leak under the sanitizers.
class DEV_TIMING_INFO {};
class DPOW_INFO_MANAGER {};

namespace {

/// A body that knows no block.
using EMPTY_BODY = EMPTY_DIE_INFO_BODY;

/// Tells when it is destroyed.
class WATCHED_DIE : public EMPTY_DIE_INFO {
public:
    // The flag is only pointed to, so it has to outlive the die.
    explicit WATCHED_DIE(bool* destroyed) : EMPTY_DIE_INFO(new EMPTY_BODY), m_destroyed(destroyed) {}
    // Nothing here sets the flag back to false, so a test that destroys a second die must clear it
    // in between.
    ~WATCHED_DIE() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

/// Tells where in the device body's teardown it is destroyed: after the package info, before the drawing
/// info.
class WATCHED_MIGRATION : public DEV_MIGRATION_INFO_BODY {
public:
    // Runs while the device body is still being filled, so it stores the pointers and reads
    // nothing through them.
    WATCHED_MIGRATION(DEV_DEVICE_BODY const* device, bool* in_order)
        : m_device(device), m_in_order(in_order) {}
    // Runs in the middle of the device body's own teardown and reads the order off its pointers. A
    // null m_pkg_info means that the package info has gone, a null m_migration_info that this
    // pointer was cleared before the delete got here, and a set m_gly_info that the drawing info
    // still waits. Any other state writes false.
    ~WATCHED_MIGRATION() override {
        *m_in_order = m_device->m_pkg_info == nullptr && m_device->m_migration_info == nullptr &&
                      m_device->m_gly_info != nullptr;
    }
    bool fill_migration_chain() override { return false; }

private:
    DEV_DEVICE_BODY const* m_device;
    bool* m_in_order;
};

TEST(Device, ANewDeviceHasNoSubInfo) {
    DEV_DEVICE const device(new DEV_DEVICE_BODY);
    EXPECT_EQ(device.get_basic_info(), nullptr);
    EXPECT_EQ(device.get_die_info(), nullptr);
    EXPECT_EQ(device.get_timing_info(), nullptr);
    EXPECT_EQ(device.get_asm_info(), nullptr);
    EXPECT_EQ(device.get_pad_info(), nullptr);
    EXPECT_EQ(device.get_pkg_info(), nullptr);
    EXPECT_EQ(device.get_migration_info(), nullptr);
    EXPECT_EQ(device.get_gly_info(), nullptr);
    EXPECT_EQ(device.get_routing_switch_info(), nullptr);
    EXPECT_EQ(device.get_hc_info(), nullptr);
    EXPECT_EQ(device.get_dpow_info_manager(), nullptr);
    EXPECT_EQ(device.get_part_info(), nullptr);
    // Without a handle there is no body to reach, so these must answer null instead of following a
    // null handle.
    EXPECT_EQ(device.get_body()->get_basic_info_body(), nullptr);
    EXPECT_EQ(device.get_body()->get_die_info_body(), nullptr);
    EXPECT_EQ(device.get_body()->get_pad_info_body(), nullptr);
    EXPECT_EQ(device.get_body()->get_pkg_info_body(), nullptr);
    EXPECT_EQ(device.get_body()->get_migration_info_body(), nullptr);
    EXPECT_EQ(device.get_body()->get_routing_switch_info_body(), nullptr);
    EXPECT_EQ(device.get_body()->get_hc_info_body(), nullptr);
}

/// A device with every sub-info that it owns, and the platform's two.
DEV_DEVICE_BODY* full_body(DEV_TIMING_INFO* timing, DPOW_INFO_MANAGER* power, bool* die_destroyed,
                           bool* migration_destroyed_in_order) {
    auto* body = new DEV_DEVICE_BODY;
    // The watcher needs the address of the body it observes, so that body must exist first. Its
    // other pointers may be set later, since they are read only when the watcher is destroyed.
    body->m_migration_info =
        new DEV_MIGRATION_INFO(new WATCHED_MIGRATION(body, migration_destroyed_in_order));
    body->m_basic_info = new DEV_BASIC_INFO(new DEV_BASIC_INFO_BODY);
    body->m_die_info = new WATCHED_DIE(die_destroyed);
    body->m_asm_info = new DEV_ASM_INFO;
    body->m_pad_info = new DEV_PAD_INFO(new DEV_PAD_INFO_BODY);
    body->m_pkg_info = new DEV_PKG_INFO(new DEV_PKG_INFO_BODY);
    body->m_gly_info = new DEV_GLY_INFO(new DEV_GLY_INFO_BODY);
    body->m_routing_switch_info = new DEV_ROUTING_SWITCH_INFO(new DEV_ROUTING_SWITCH_INFO_BODY);
    body->m_hc_info = new DEV_HC_INFO(new DEV_HC_INFO_BODY);
    body->m_part_info = new DEV_PART_INFO(new DEV_PART_INFO_BODY);
    // Borrowed, unlike the sub-infos above: the caller keeps both objects alive for as long as the
    // device exists.
    body->m_timing_info = timing;
    body->m_dpow_info_manager = power;
    return body;
}

TEST(Device, ItHandsOutWhatItHoldsAndDeletesOnlyWhatItOwns) {
    DEV_TIMING_INFO timing;
    DPOW_INFO_MANAGER power;
    bool die_destroyed = false;
    bool migration_destroyed_in_order = false;
    // A first device makes what the sub-infos share and keep for the process.
    delete new DEV_DEVICE(full_body(&timing, &power, &die_destroyed, &migration_destroyed_in_order));
    // The first device has already written both flags. Once cleared, they can become true only
    // through the second one.
    die_destroyed = false;
    migration_destroyed_in_order = false;

    // Taken after the first device has gone, so that what stays allocated for the process is
    // already in the figure and does not look like a leak.
    std::uint64_t const held_before = MEM_MANAGER::current_total_memory();
    {
        // The inner scope ends the device's life before the flags and the memory total are read.
        DEV_DEVICE const device(full_body(&timing, &power, &die_destroyed, &migration_destroyed_in_order));
        EXPECT_EQ(device.get_timing_info(), &timing);
        EXPECT_EQ(device.get_dpow_info_manager(), &power);
        // The shortcut on the device body and the way through the handle must lead to the same
        // object.
        EXPECT_EQ(device.get_body()->get_basic_info_body(), device.get_basic_info()->get_body());
        EXPECT_EQ(device.get_body()->get_die_info_body(), device.get_die_info()->get_body());
        EXPECT_EQ(device.get_body()->get_pad_info_body(), device.get_pad_info()->get_body());
        EXPECT_EQ(device.get_body()->get_pkg_info_body(), device.get_pkg_info()->get_body());
        EXPECT_EQ(device.get_body()->get_routing_switch_info_body(),
                  device.get_routing_switch_info()->get_body());
        EXPECT_EQ(device.get_body()->get_hc_info_body(), device.get_hc_info()->get_body());
        EXPECT_EQ(device.get_body()->get_migration_info_body(), device.get_migration_info()->get_body());
    }
    EXPECT_TRUE(die_destroyed);
    // Every owned sub-info went, with its body: no memory is held that was not held before.
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), held_before);
    // This also fails if the migration body is never destroyed, because the flag was cleared
    // beforehand.
    EXPECT_TRUE(migration_destroyed_in_order);
}

TEST(Device, TheDebugLogTakesAFormatWithoutArguments) {
    DEBUG_LOG log("DEV");
    // The text is formatted even when no arguments follow, so the doubled percent sign comes out
    // as a single one.
    dev_msg_debug("100%% loaded");
    dev_msg_debug("%s of %d", "two", 3);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"100% loaded", "two of 3"}));
}

TEST(DeviceDeathTest, ADeviceNeedsABody) {
    EXPECT_FATAL(DEV_DEVICE{nullptr}, "body != 0");
}

} // namespace
