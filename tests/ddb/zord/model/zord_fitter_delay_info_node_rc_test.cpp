#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/core/cfg_settings.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_device_list.h"
#include "host/timing/nlspc_engine.h"
#include "host/timing/tim_engine_builder.h"
#include "tests/ddb/zord/zord_test_enums.h"
#include "tests/host/timing/timed_test_device.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr int s_constant = 12;
constexpr int s_grouped = 30;

/// A body bound to the die of a current device of one family, as the builder binds it; no capacitance
/// engine lives before a test, and none after it.
class NodeRcDevice : public testing::Test {
protected:
    void SetUp() override { NLSPC_ENGINE::delete_nlspc_engine(true); }
    void TearDown() override {
        NLSPC_ENGINE::delete_nlspc_engine(true);
        DMGR_UTILITY::set_current_device(nullptr);
    }
    ZORD_DIE_INFO* make_device(int family) {
        ZORD_DIE_INFO* const die = make_current_test_device(DEV_FAMILY_ENUM{family}, {});
        m_body.set_transient_data_members(die);
        return die;
    }
    ZORD_FITTER_DELAY_INFO_BODY m_body;
};

/// One LAB line W of 100 microns at 0.5 ohm and 0.2 fF per micron, logical length 3, feeding two local
/// input muxes, with three edges: into L1 through its input 1 (switch type 11, 3 fF) at 40 microns, into
/// L2 through its input 0 (switch type 2, which adds no load), and redundantly into L1 again at 100 microns.
/// By hand: R = 50, C = 20 + 3 + 3 + 2 x 1 = 28 fF. Plain rc = 50 x 28e-15 = 1.4e-12. Elmore rc =
/// 0.5 x 0.2 x 50 x 100 x 1e-15 + (40 x 3e-15 + 100 x 3e-15) x 0.5 + 2e-15 x 0.5 x 3 = 5e-13 + 2.13e-13.
class NodeRc : public NodeRcDevice {
protected:
    void SetUp() override {
        NodeRcDevice::SetUp();
        m_die = make_device(6);
        ZORD_DIE_BUILDER build(m_die, 2, 2);
        w = build.add_route_element(type(276), 0, 0);
        unsigned const l1 = build.add_route_element(type(s_grouped), 0, 0);
        unsigned const l2 = build.add_route_element(type(s_grouped), 0, 0);
        build.add_edge(w, l1);
        build.add_edge(w, l2);
        build.add_edge(w, l1, true);
        build.set_length(w, 3);
        build.set_timing_node(w, 100.0f, 0.5f, 0.2f, {driver(5)});
        build.set_loads(w, {{1, 40}, {0, 70}, {1, 100}});
        build.set_timing_node(l1, 5.0f, 1.0f, 1.0f, {driver(9), driver(11)});
        build.set_timing_node(l2, 5.0f, 1.0f, 1.0f, {driver(2), driver(11)});
        build.set_input_capacitance(driver(11), 3e-15);
        build.set_input_capacitance(driver(2), 50e-15);
        build.set_input_capacitance(driver(74), 1e-15);
        build.set_num_leim_fanouts(w, 2);
        // No resistance: the capacitance is the rc; nothing at all: the element type, in femto.
        unsigned const bare = build.add_route_element(type(s_constant), 1, 1);
        build.set_timing_node(bare, 10.0f, 0.0f, 0.0f, {driver(5)});
        unsigned const unresisting = build.add_route_element(type(s_constant), 1, 1);
        build.set_timing_node(unresisting, 10.0f, 0.0f, 0.1f, {driver(5)});
        bare_and_unresisting = {bare, unresisting};
    }

    ZORD_DIE_INFO* m_die = nullptr;
    unsigned w = 0;
    std::pair<unsigned, unsigned> bare_and_unresisting;
};

TEST_F(NodeRc, TheWireAndItsLoadsGiveItsRc) {
    ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES props;
    ASSERT_TRUE(m_body.find_node_rc(w, props));
    EXPECT_FLOAT_EQ(props.resistance, 50.0f);
    EXPECT_FLOAT_EQ(props.own_capacitance, 20e-15f);
    EXPECT_FLOAT_EQ(props.capacitance, 28e-15f);
    EXPECT_FLOAT_EQ(props.rc, 1.4e-12f);
    EXPECT_EQ(props.driver_type, driver(5));
    EXPECT_EQ(props.logical_length, 3);

    ASSERT_TRUE(m_body.find_node_rc(bare_and_unresisting.first, props));
    EXPECT_FLOAT_EQ(props.rc, 12e-15f);
    ASSERT_TRUE(m_body.find_node_rc(bare_and_unresisting.second, props));
    EXPECT_FLOAT_EQ(props.capacitance, 1e-15f);
    EXPECT_FLOAT_EQ(props.rc, 1e-15f);
}

TEST_F(NodeRc, ElmoreWeighsEachLoadByItsPosition) {
    cfg_set_value("fdi_enable_elmore_rc_binning", "on");
    ZORD_FITTER_DELAY_INFO_BODY elmore;
    cfg_set_value("fdi_enable_elmore_rc_binning", "off");
    ASSERT_TRUE(elmore.use_elmore_for_rc());
    elmore.set_transient_data_members(m_die);
    ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES props;
    ASSERT_TRUE(elmore.find_node_rc(w, props));
    EXPECT_FLOAT_EQ(props.capacitance, 28e-15f);
    EXPECT_FLOAT_EQ(props.rc, 7.13e-13f);
}

/// The loads are the capacitance engine's of timing model 0: the node rc makes that engine, and only that
/// one, and leaves it for the timing interface to free.
TEST_F(NodeRc, TheLoadsComeFromTheCapacitanceEngineOfTimingModelZero) {
    ASSERT_EQ(NLSPC_ENGINE_READER::find_nlspc_engine(DAT_SLOW_MODEL), nullptr);
    ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES props;
    ASSERT_TRUE(m_body.find_node_rc(w, props));
    NLSPC_ENGINE const* const engine = NLSPC_ENGINE_READER::find_nlspc_engine(DAT_SLOW_MODEL);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(NLSPC_ENGINE_READER::find_nlspc_engine(DAT_FAST_MODEL), nullptr);
    EXPECT_DOUBLE_EQ(engine->get_input_capacitance_for_driver(11, NLSPC_DRIVER_MODE_INPUT_LOAD, 0), 3e-15);
    EXPECT_FLOAT_EQ(props.capacitance, 28e-15f);
    // Asked again, the engine is the same one.
    ASSERT_TRUE(m_body.find_node_rc(w, props));
    EXPECT_EQ(NLSPC_ENGINE_READER::find_nlspc_engine(DAT_SLOW_MODEL), engine);
    NLSPC_ENGINE::delete_nlspc_engine(true);
    EXPECT_EQ(NLSPC_ENGINE_READER::find_nlspc_engine(DAT_SLOW_MODEL), nullptr);
}

/// A wire that drives a long-line driver: the switch type of that load depends on the generation of the
/// device's internal family. Through type 22 the load is 4 fF, through type 24 it is 9 fF; the wire itself
/// adds 1 fF. The device is one of the catalogue's, of external family 41, which is of the older generation,
/// with its internal family set to each family in turn: only the internal family tells the two loads apart.
/// The newer generation is exactly the families 7, 9, 42, 48, 50 and 51.
TEST_F(NodeRcDevice, ALongLineDriverLoadsThroughTheSwitchTypeOfTheFamilysGeneration) {
    ASSERT_TRUE(DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data());
    DEV_DEVICE_ENUM const device = DEV_DEVICE_LIST::get().first_device(DEV_FAMILY_KORBANEL);
    DEV_DEVICE_DESC* const desc = DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(device);
    struct KEEP_INTERNAL_FAMILY {
        DEV_DEVICE_DESC* desc;
        DEV_FAMILY_ENUM family;
        ~KEEP_INTERNAL_FAMILY() { desc->internal_family = family; }
    } const keep{desc, desc->internal_family};
    constexpr int s_newer_generation[] = {7, 9, 42, 48, 50, 51};
    for (int internal_family = DEV_FAMILY_INVALID + 1; internal_family < DEV_FAMILY_GENERIC;
         ++internal_family) {
        SCOPED_TRACE(internal_family);
        float const load =
            std::ranges::find(s_newer_generation, internal_family) != std::end(s_newer_generation) ? 9e-15f
                                                                                                   : 4e-15f;
        desc->internal_family = static_cast<DEV_FAMILY_ENUM>(internal_family);
        ZORD_DIE_INFO* const die = make_current_test_device(DEV_FAMILY_KORBANEL, {});
        die->get_device()->get_basic_info()->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, device);
        m_body.set_transient_data_members(die);
        ZORD_DIE_BUILDER build(die, 2, 2);
        unsigned const clock_wire = build.add_route_element(type(s_constant), 1, 1);
        unsigned const clock_input = build.add_route_element(type(510), 1, 1);
        build.add_edge(clock_wire, clock_input);
        build.set_timing_node(clock_wire, 10.0f, 1.0f, 0.1f, {driver(5)});
        build.set_input_capacitance(driver(22), 4e-15);
        build.set_input_capacitance(driver(24), 9e-15);
        ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES props;
        ASSERT_TRUE(m_body.find_node_rc(clock_wire, props));
        EXPECT_FLOAT_EQ(props.capacitance, 1e-15f + load);
    }
}

/// A node that the die gave no timing data answers a timing node of zeros: no wire, no driver inputs. Its rc
/// is then its element type's number in femto (12e-15); a wire into it enters through driver input 0, whose
/// switch type is then the invalid one (0), and loads through whatever the engine gives that type, 5 fF
/// here. By hand for the wire: R = 10 x 1 = 10, C = 0.1 x 10 x 1e-15 + 5e-15 = 6e-15, rc = 6e-14.
TEST_F(NodeRc, ANodeWithoutTimingDataCountsAsNoWire) {
    ZORD_DIE_BUILDER build(m_die, 2, 2);
    unsigned const untimed = build.add_route_element(type(s_constant), 1, 1);
    unsigned const into_untimed = build.add_route_element(type(s_constant), 1, 1);
    build.set_timing_node(into_untimed, 10.0f, 1.0f, 0.1f, {driver(5)});
    build.add_edge(into_untimed, untimed);
    build.set_input_capacitance(DEV_ROUTING_SWITCH_INVALID, 5e-15);
    ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES props;
    ASSERT_TRUE(m_body.find_node_rc(untimed, props));
    EXPECT_FLOAT_EQ(props.resistance, 0.0f);
    EXPECT_FLOAT_EQ(props.own_capacitance, 0.0f);
    EXPECT_FLOAT_EQ(props.capacitance, 0.0f);
    EXPECT_FLOAT_EQ(props.rc, 12e-15f);
    EXPECT_EQ(props.driver_type, DEV_ROUTING_SWITCH_INVALID);
    ASSERT_TRUE(m_body.find_node_rc(into_untimed, props));
    EXPECT_FLOAT_EQ(props.resistance, 10.0f);
    EXPECT_FLOAT_EQ(props.capacitance, 6e-15f);
    EXPECT_FLOAT_EQ(props.rc, 6e-14f);
}

} // namespace
