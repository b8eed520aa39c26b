// The all method's second pass on the family-50 sample die, which has a low-power mode.
#include "sample/devices/fdi_sample_die.h"
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

// Times the routes of the types sampled by the all method twice on one builder, first under power
// setting 0 and then under setting 1 as the second pass. The first results are set aside, and the
// types not marked as power dependent must show identical rise and fall delays afterwards. The
// current device is global state, set before the builder is made and reset at the end.
TEST(AllMethodLowPower, TheLowPowerPassLeavesTheDelaysOfTypesThatDoNotDependOnIt) {
    TEMPORARY_FOLDER folder;
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    DEV_DEVICE* const device = fdi_build_sample_device(FDI_SAMPLE_FAMILY_50).release();
    DMGR_UTILITY::set_current_device(device);
    ZORD_DIE_INFO* const die = device->get_die_info()->cast_to_zor_die_info();
    ZORD_FITTER_DELAY_INFO_BODY body;
    body.set_transient_data_members(die);
    BUILDER builder(&body, BUILDER::DEFAULT_CONTROLS);
    builder.setup_data_required_for_sampling();
    builder.setup_sampling_environment_for_power_setting(CDB_PWR_TILE_SETTING_ENUM{0});
    for (BUILDER::ELEMENT_INFO const& info : PROBE::element_info(builder))
        if (info.m_sampling_method == BUILDER::SAMPLING_METHOD_ALL)
            builder.cache_route_delays_sampled_using_all_method(info.m_re_type);
    // A copy, not a reference: the second pass works on this same table, and a reference would
    // compare it with itself.
    MEM_VECTOR<MEM_VECTOR<ZORD_DELAY>> const first_pass = PROBE::cached_all_route_delay(builder);

    // No switch of the pass supports the low-power mode: every route is one that it leaves untimed.
    BUILDER::SWITCH_MAP switch_map;
    PROBE::switch_map(builder) = &switch_map;
    PROBE::second_pass(builder) = true;
    builder.setup_sampling_environment_for_power_setting(CDB_PWR_TILE_SETTING_ENUM{1});
    int checked = 0;
    // Walks by index because the position in the element info is also the row in the cached
    // delays.
    for (std::size_t idx = 0; idx < PROBE::element_info(builder).size(); ++idx) {
        BUILDER::ELEMENT_INFO const& info = PROBE::element_info(builder)[idx];
        if (info.m_sampling_method != BUILDER::SAMPLING_METHOD_ALL ||
            PROBE::power_dependent(builder)[info.m_re_type])
            continue;
        SCOPED_TRACE(static_cast<int>(info.m_re_type));
        builder.cache_route_delays_sampled_using_all_method(info.m_re_type);
        MEM_VECTOR<ZORD_DELAY> const& now = PROBE::cached_all_route_delay(builder)[idx];
        // Stops the test on a mismatch, since the loop below indexes both rows by the same node.
        ASSERT_EQ(now.size(), first_pass[idx].size());
        for (std::size_t node = 0; node < now.size(); ++node) {
            EXPECT_EQ(now[node].rise_delay, first_pass[idx][node].rise_delay) << node;
            EXPECT_EQ(now[node].fall_delay, first_pass[idx][node].fall_delay) << node;
            // Counts the legal first-pass delays, so the check after the loops fails if no type
            // qualified or every compared delay was illegal.
            checked += first_pass[idx][node].is_legal() ? 1 : 0;
        }
    }
    EXPECT_GT(checked, 0);
    // The map is a local declared after the builder and so is destroyed before it; clearing the
    // pointer keeps the builder from holding a dangling one.
    PROBE::switch_map(builder) = nullptr;
    DMGR_UTILITY::set_current_device(nullptr);
}

} // namespace
