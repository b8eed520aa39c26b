// Values planted in the timing engine come back out of a whole build: the LAB's data-input delays as the
// local-input-mux adjustments, its output-port delays as the output-mode deltas, an added branch's load as
// the fanout effect, the fast model's factor as the multicorner factor, a slower secondary driver as a
// positive switch delay, and the wire's own Elmore growth as position delays that rise along it.
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/core/fio_path.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/die/zord_die_info.h"
#include "host/timing/tapi_advanced_spice_rc.h"
#include "host/timing/tim_engine_builder.h"
#include "sample/devices/fdi_sample_die.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace {

constexpr double PS = 1e-12;
constexpr DEV_ELEMENT_ENUM LE_BUFFER{45};

/// Builds family 50's delays from no delay file in this process; the handle stays bound.
ZORD_FITTER_DELAY_INFO* build_family_50() {
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    DMGR_UTILITY::set_speed_grade("C6");
    DMGR_UTILITY::set_current_device(fdi_build_sample_device(FDI_SAMPLE_FAMILY_50).release());
    ZORD_DIE_INFO* const die = DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info();
    ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
    ZORD_DIE_BUILDER::set_fitter_delay_info(die, handle);
    zord_fdi_drl_set_die_info(handle, die);
    FIO_PATH path("planted.fdi");
    EXPECT_TRUE(zord_fdi_drl_load_data_from_ascii(handle, die, path));
    return handle;
}

ZORD_DIE_INFO* current_die() {
    return DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info();
}

/// Hands back what build_family_50 made.
void release(ZORD_FITTER_DELAY_INFO* handle) {
    ZORD_DIE_BUILDER::set_fitter_delay_info(current_die(), nullptr);
    zord_fdi_drl_mem_delete(handle);
    DMGR_UTILITY::set_current_device(nullptr);
}

void portDelaysComeBackAsTheLabsAdjustmentsAndDeltas() {
    // Data inputs A to F: rise and fall in picoseconds; the fastest rise is C's, the fastest fall F's.
    std::map<int, std::pair<double, double>> const inputs = {{12, {20, 24}}, {13, {26, 29}}, {14, {17, 25}},
                                                             {15, {31, 33}}, {16, {23, 27}}, {17, {19, 21}}};
    for (auto const& [port, delay] : inputs)
        TIM_CHARACTERISATION::set_input_port_delay(DB_INPUT_PORT_TYPE{port},
                                                   {{delay.first * PS, delay.second * PS}});
    // Combinational, register and sum outputs.
    TIM_CHARACTERISATION::set_output_port_delay(DB_OUTPUT_PORT_TYPE{9}, {{30 * PS, 28 * PS}});
    TIM_CHARACTERISATION::set_output_port_delay(DB_OPORT_Q, {{45 * PS, 41 * PS}});
    TIM_CHARACTERISATION::set_output_port_delay(DB_OPORT_SUMOUT, {{52 * PS, 47 * PS}});
    ZORD_FITTER_DELAY_INFO* const handle = build_family_50();
    // Each input is timed against the LAB's preferred input F (17) on the LAB line that feeds its mux; a line
    // that does not reach F enters its sink through F's alternative E (16). Line 0 feeds A and reaches A and
    // E, line 1 feeds B and reaches B and F, line 2 feeds C and reaches C, D and E, line 3 feeds D and
    // reaches C, D and F; E is found on line 0, F on line 1. So A, C and E take E as reference, B, D and F
    // take F: rise 20 - 23, 26 - 19, 17 - 23, 31 - 19, 23 - 23, 19 - 19, less the smallest (-6); fall 24 -
    // 27, 29 - 21, 25 - 27, 33 - 21, 27 - 27, 21 - 21, less the smallest (-3).
    std::map<int, std::pair<double, double>> const adjustments = {
        {12, {3, 0}}, {13, {13, 11}}, {14, {0, 1}}, {15, {18, 15}}, {16, {6, 3}}, {17, {6, 3}}};
    for (auto const& [port, expected] : adjustments) {
        SCOPED_TRACE(port);
        ZORD_DELAY const got =
            handle->get_leim_switch_adjustment_delay(DB_INPUT_PORT_TYPE{port}, CDB_PWR_TILE_SETTING_ENUM{});
        EXPECT_NEAR(got.rise_delay, expected.first * PS, 0.01 * PS);
        EXPECT_NEAR(got.fall_delay, expected.second * PS, 0.01 * PS);
    }
    std::map<int, std::pair<double, double>> const deltas = {{9, {0, 0}}, {10, {15, 13}}, {8, {22, 19}}};
    for (auto const& [port, expected] : deltas) {
        SCOPED_TRACE(port);
        ZORD_DELAY const got =
            handle->get_lab_output_mode_delta_delay(DB_OUTPUT_PORT_TYPE{port}, CDB_PWR_TILE_SETTING_ENUM{});
        EXPECT_NEAR(got.rise_delay, expected.first * PS, 0.01 * PS);
        EXPECT_NEAR(got.fall_delay, expected.second * PS, 0.01 * PS);
    }
    release(handle);
}

TEST(PlantedValues, PortDelaysComeBackAsTheLabsAdjustmentsAndDeltas) {
    TEMPORARY_FOLDER folder;
    IN_CHILD_PROCESS(portDelaysComeBackAsTheLabsAdjustmentsAndDeltas());
}

/// The switch delay from the first H4 wire that reaches a LAB line through that line's secondary driver
/// input, in picoseconds, rise half.
double secondary_driver_switch_delay() {
    ZORD_FITTER_DELAY_INFO* const handle = build_family_50();
    ZORD_DIE_INFO* const die = current_die();
    ZORD_ROUTE_INFO_BODY const& route = *die->get_route_info()->get_body();
    handle->load_delay_query_data(true);
    double found = 0.0;
    bool any = false;
    for (ZORD_ROUTE_ELEMENT const& element : route.get_element_list()) {
        if (any || element.get_element_enum() != DEV_ELEMENT_ENUM{264})
            continue;
        ZORD_ROUTE_TIMING_NODE const node =
            die->get_route_timing_info()->get_timing_node(ZORD_DIE_READER::gid(element));
        for (int edge = 0; edge < element.get_first_purely_redundant_edge() && !any; ++edge)
            if (node.get_load_idriver(edge) == 1) {
                found = handle
                            ->query_switch_delay(ZORD_DIE_READER::gid(element),
                                                 element.get_fanout_incl_purely_redundant_edges(edge),
                                                 CDB_PWR_TILE_SETTING_ENUM{}, CDB_PWR_TILE_SETTING_ENUM{})
                            .rise_delay /
                        PS;
                any = true;
            }
    }
    EXPECT_TRUE(any) << "no H4 wire drives a secondary driver input";
    handle->free_delay_query_data();
    release(handle);
    return found;
}

void aSlowerSecondaryDriverIsAPositiveSwitchDelay() {
    // As fast as the LAB line's own driver, then 60 ps slower.
    TIM_DRIVER_MODEL driver = TIM_CHARACTERISATION::get_driver_model(DEV_ROUTING_SWITCH_ENUM{30});
    TIM_CHARACTERISATION::set_driver_model(FDI_SAMPLE_SECONDARY_DRIVER, driver);
    double const alike = secondary_driver_switch_delay();
    std::remove("planted.fdi");
    for (auto const& entry : std::filesystem::directory_iterator("."))
        std::filesystem::remove_all(entry.path());
    driver.intrinsic[0] += 60 * PS;
    driver.intrinsic[1] += 60 * PS;
    TIM_CHARACTERISATION::set_driver_model(FDI_SAMPLE_SECONDARY_DRIVER, driver);
    double const slower = secondary_driver_switch_delay();
    EXPECT_GT(slower, 0.0);
    // Each switch delay is truncated to whole picoseconds, so the two may part by up to one more.
    EXPECT_NEAR(slower - alike, 60.0, 1.5);
}

TEST(PlantedValues, ASlowerSecondaryDriverIsAPositiveSwitchDelay) {
    TEMPORARY_FOLDER folder;
    IN_CHILD_PROCESS(aSlowerSecondaryDriverIsAPositiveSwitchDelay());
}

void anAddedBranchLoadComesBackAsTheFanoutEffect() {
    // A logic-element output drives every load at the end of its short stub, so each added branch adds its
    // input capacitance times the driver's resistance and the stub's own few ohms. A strong driver
    // resistance makes the stub's share small enough to bound.
    TIM_DRIVER_MODEL driver =
        TIM_CHARACTERISATION::get_driver_model(fdi_sample_wire_type(LE_BUFFER)->m_driver);
    driver.resistance[0] = 20000.0;
    driver.resistance[1] = 16000.0;
    TIM_CHARACTERISATION::set_driver_model(fdi_sample_wire_type(LE_BUFFER)->m_driver, driver);
    ZORD_FITTER_DELAY_INFO* const handle = build_family_50();
    ZORD_FITTER_DELAY_ELEMENT const* const element = handle->get_fitter_delay_element(LE_BUFFER);
    ASSERT_NE(element, nullptr);
    // Node i's stub has 0.25 (1 + 0.15 (i mod 3)) ohms per micron over its 10 microns: 2.5 to 3.25 ohms.
    double const stub = 2.875;
    double const stub_spread = 0.375;
    int recorded = 0;
    for (auto const& [to, effect] : element->get_fanout_effect_delays()) {
        SCOPED_TRACE(to);
        // Every load of the stub enters its wire through driver input 0.
        double const load = fdi_sample_input_capacitance(fdi_sample_wire_type(to)->m_driver);
        ASSERT_GT(load, 0.0);
        for (int half = 0; half < 2; ++half) {
            double const got = half == 0 ? effect.rise_delay : effect.fall_delay;
            EXPECT_NEAR(got, (driver.resistance[half] + stub) * load, stub_spread * load + 1e-6 * got)
                << half;
        }
        ++recorded;
    }
    EXPECT_GT(recorded, 0) << "no fanout effect of the logic-element output";
    release(handle);
}

TEST(PlantedValues, AnAddedBranchLoadComesBackAsTheFanoutEffect) {
    TEMPORARY_FOLDER folder;
    IN_CHILD_PROCESS(anAddedBranchLoadComesBackAsTheFanoutEffect());
}

void theFastModelFactorComesBackAsTheHighRiseBasedRisingFactor() {
    TIM_CHARACTERISATION::set_fast_model_factor(0.7);
    ZORD_FITTER_DELAY_INFO* const handle = build_family_50();
    // Family 50 averages its samples and lowers the low factor of local routes by 0.92, of global routes by
    // a quarter of 0.92 and three quarters of 0.975. The clock spine of the global routes is not power
    // dependent, so only the local routes' short wires are sampled again in setting 1.
    struct ROUTE_TYPE {
        int route_type;
        float lowering;
        int settings;
    };
    ROUTE_TYPE const route_types[] = {{0, 0.92f, 2}, {1, 0.25f * 0.92f + 0.75f * 0.975f, 1}};
    for (auto const& [route_type, lowering, settings] : route_types)
        for (int setting = 0; setting < settings; ++setting) {
            SCOPED_TRACE(testing::Message() << "route type " << route_type << " setting " << setting);
            auto const [low, high] = handle->get_delay_scaling_factors(
                route_type, DAT_FAST_MODEL, false, CDB_PWR_TILE_SETTING_ENUM{setting}, true);
            EXPECT_NEAR(high, 0.7f, 1e-5f);
            EXPECT_NEAR(low, 0.7f * lowering, 1e-5f);
            auto const [slow_low, slow_high] = handle->get_delay_scaling_factors(
                route_type, DAT_SLOW_MODEL, false, CDB_PWR_TILE_SETTING_ENUM{setting}, true);
            EXPECT_NEAR(slow_high, 1.0f, 1e-6f);
        }
    release(handle);
}

TEST(PlantedValues, TheFastModelFactorComesBackAsTheHighRiseBasedRisingFactor) {
    TEMPORARY_FOLDER folder;
    IN_CHILD_PROCESS(theFastModelFactorComesBackAsTheHighRiseBasedRisingFactor());
}

void positionDelaysRiseAlongAWire() {
    ZORD_FITTER_DELAY_INFO* const handle = build_family_50();
    std::map<short, std::map<short, float>> by_class;
    for (auto const& [key, delay] : handle->get_wire_pos_delay_map())
        by_class[key.first][key.second] = delay.rise_delay;
    int rising = 0;
    for (auto const& [wcid, positions] : by_class) {
        SCOPED_TRACE(wcid);
        float before = 0.0f;
        for (auto const& [position, delay] : positions) {
            EXPECT_GT(delay, before) << position;
            before = delay;
        }
        rising += positions.size() > 1 ? 1 : 0;
    }
    EXPECT_GT(rising, 0) << "no wire class has more than one position";
    release(handle);
}

TEST(PlantedValues, PositionDelaysRiseAlongAWire) {
    TEMPORARY_FOLDER folder;
    IN_CHILD_PROCESS(positionDelaysRiseAlongAWire());
}

} // namespace
