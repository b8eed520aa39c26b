/*
 * Checks that capacitance engines are made on demand, one per timing model, and kept in state
 * shared by the whole process. An engine takes its switch loads from the die of whichever device
 * is current, so the tests plant a device before asking for a load. Teardown frees the engines and
 * clears the current device, which keeps one test's state out of the next.
 */
#include "host/die/zord_die_builder.h"
#include "host/timing/nlspc_engine.h"
#include "host/timing/tim_engine_builder.h"
#include "tests/host/timing/timed_test_device.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

auto const driver = [](int value) { return static_cast<DEV_ROUTING_SWITCH_ENUM>(value); };

class CapacitanceEngine : public testing::Test {
protected:
    void TearDown() override {
        NLSPC_ENGINE::delete_nlspc_engine(true);
        DMGR_UTILITY::set_current_device(nullptr);
    }
    /// A current device whose die gives switch type 7 that input capacitance and type 9 none.
    static void make_device(double type_7) {
        ZORD_DIE_BUILDER build(make_current_test_device(DEV_FAMILY_ENUM{50}, {}), 2, 2);
        // Only type 7 is planted; type 9 is left alone, which is why its load reads 0.0.
        build.set_input_capacitance(driver(7), type_7);
    }
};

TEST_F(CapacitanceEngine, AnEngineAnswersForTheDieOfTheDeviceThatIsCurrent) {
    make_device(3e-15);
    NLSPC_ENGINE const* const slow = NLSPC_ENGINE::get_nlspc_engine(DAT_SLOW_MODEL);
    ASSERT_NE(slow, nullptr);
    EXPECT_DOUBLE_EQ(slow->get_input_capacitance_for_driver(7, NLSPC_DRIVER_MODE_INPUT_LOAD, 0), 3e-15);
    EXPECT_EQ(slow->get_input_capacitance_for_driver(9, NLSPC_DRIVER_MODE_INPUT_LOAD, 0), 0.0);
    EXPECT_EQ(NLSPC_ENGINE_READER::get_cell_input_capacitance(*slow, DB_IPORT_DATAA),
              NLSPC_ENGINE_READER::CELL_INPUT_CAPACITANCE);
    // One engine per model, made on the first request and kept.
    EXPECT_EQ(NLSPC_ENGINE_READER::find_nlspc_engine(DAT_FAST_MODEL), nullptr);
    // The null result above shows that finding an engine never makes one; this call does.
    NLSPC_ENGINE const* const fast = NLSPC_ENGINE::get_nlspc_engine(DAT_FAST_MODEL);
    EXPECT_NE(fast, slow);
    EXPECT_EQ(NLSPC_ENGINE::get_nlspc_engine(DAT_SLOW_MODEL), slow);
    EXPECT_EQ(NLSPC_ENGINE_READER::find_nlspc_engine(DAT_SLOW_MODEL), slow);

    // Asked again under another current device, the same engine answers for that device.
    make_device(5e-15);
    EXPECT_EQ(NLSPC_ENGINE::get_nlspc_engine(DAT_SLOW_MODEL), slow);
    // The engine was made while the die held 3e-15, so reading 5e-15 shows that the load is looked
    // up at each call, not copied at creation.
    EXPECT_DOUBLE_EQ(slow->get_input_capacitance_for_driver(7, NLSPC_DRIVER_MODE_INPUT_LOAD, 0), 5e-15);

    // One call frees both models' engines, so slow and fast dangle from here on and must not be
    // dereferenced.
    NLSPC_ENGINE::delete_nlspc_engine(true);
    EXPECT_EQ(NLSPC_ENGINE_READER::find_nlspc_engine(DAT_SLOW_MODEL), nullptr);
    EXPECT_EQ(NLSPC_ENGINE_READER::find_nlspc_engine(DAT_FAST_MODEL), nullptr);
}

TEST_F(CapacitanceEngine, RefusesWhatItDoesNotCharacterise) {
    // This must precede make_device, as it relies on there being no current device.
    EXPECT_FATAL(NLSPC_ENGINE::get_nlspc_engine(DAT_SLOW_MODEL),
                 "A capacitance engine needs a current device with a die");
    make_device(3e-15);
    NLSPC_ENGINE const* const engine = NLSPC_ENGINE::get_nlspc_engine(DAT_SLOW_MODEL);
    char const* const refused =
        "The capacitance engine characterises a driver only as its input load, in variant 0";
    // Each refused call changes one argument of an accepted one, first the variant and then the
    // mode, so each condition is tested alone.
    EXPECT_FATAL(engine->get_input_capacitance_for_driver(7, NLSPC_DRIVER_MODE_INPUT_LOAD, 1), refused);
    EXPECT_FATAL(engine->get_input_capacitance_for_driver(7, t_nlspc_driver_mode{0}, 0), refused);
}

} // namespace
