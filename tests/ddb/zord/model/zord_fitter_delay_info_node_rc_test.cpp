#include "host/core/cfg_settings.h"
#include "tests/ddb/zord/model/delay_queries_fixture.h"

#include <gtest/gtest.h>

namespace {

/// One LAB line W of 100 microns at 0.5 ohm and 0.2 fF per micron, logical length 3, feeding two local
/// input muxes, with three edges: into L1 through its input 1 (switch type 11, 3 fF) at 40 microns, into
/// L2 through its input 0 (switch type 2, which adds no load), and redundantly into L1 again at 100 microns.
/// By hand: R = 50, C = 20 + 3 + 3 + 2 x 1 = 28 fF. Plain rc = 50 x 28e-15 = 1.4e-12. Elmore rc =
/// 0.5 x 0.2 x 50 x 100 x 1e-15 + (40 x 3e-15 + 100 x 3e-15) x 0.5 + 2e-15 x 0.5 x 3 = 5e-13 + 2.13e-13.
class NodeRc : public DelayQueries {
protected:
    void SetUp() override {
        DelayQueries::SetUp();
        ZORD_DIE_BUILDER build(m_die.get(), 2, 2);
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
    elmore.set_transient_data_members(m_die.get());
    ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES props;
    ASSERT_TRUE(elmore.find_node_rc(w, props));
    EXPECT_FLOAT_EQ(props.capacitance, 28e-15f);
    EXPECT_FLOAT_EQ(props.rc, 7.13e-13f);
}

/// A wire that drives a register-clock input: its switch type depends on the family's generation. Through
/// type 22 the load is 4 fF, through type 24 it is 9 fF; the wire itself adds 1 fF.
TEST_F(NodeRc, AClockInputLoadsThroughTheSwitchTypeOfTheFamilysGeneration) {
    ZORD_DIE_BUILDER build(m_die.get(), 2, 2);
    unsigned const clock_wire = build.add_route_element(type(s_constant), 1, 1);
    unsigned const clock_input = build.add_route_element(type(510), 1, 1);
    build.add_edge(clock_wire, clock_input);
    build.set_timing_node(clock_wire, 10.0f, 1.0f, 0.1f, {driver(5)});
    build.set_input_capacitance(driver(22), 4e-15);
    build.set_input_capacitance(driver(24), 9e-15);
    ASSERT_TRUE(DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data());
    DEV_DEVICE_ENUM const device = DEV_DEVICE_LIST::get().first_device(DEV_FAMILY_KORBANEL);
    m_die->get_device()->get_basic_info()->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, device);
    DEV_DEVICE_DESC* const desc = DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(device);
    DEV_FAMILY_ENUM const family = desc->internal_family;
    for (auto const& [internal_family, load] : {std::pair(6, 4e-15f), std::pair(9, 9e-15f)}) {
        SCOPED_TRACE(internal_family);
        desc->internal_family = static_cast<DEV_FAMILY_ENUM>(internal_family);
        m_body.set_transient_data_members(m_die.get());
        ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES props;
        ASSERT_TRUE(m_body.find_node_rc(clock_wire, props));
        EXPECT_FLOAT_EQ(props.capacitance, 1e-15f + load);
    }
    desc->internal_family = family;
}

} // namespace
