// The LAB's output-mode and data-input adjustments: what the two samplers refuse, and how the data input's
// local input mux is found among the LAB lines of the local-interconnect interface.
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

constexpr DEV_ELEMENT_ENUM LAB_LINE = re(276);
constexpr DEV_ELEMENT_ENUM LOCAL = re(43);

TEST(LabDelays, TheOutputPortSamplerRefusesOtherTypesPortsIndexesAndFamilies) {
    SMALL_DIE die;
    die.add_nodes(LOCAL, 1);
    auto builder = die.make_builder();
    EXPECT_FATAL(builder->sample_output_port_delay(re(264), 0, DB_OUTPUT_PORT_TYPE{9}),
                 "re_type == DEV_ELEMENT_LE_BUFFER || re_type == DEV_ELEMENT_LOCAL || re_type == "
                 "DEV_ELEMENT_IO_DATAIN");
    EXPECT_FATAL(
        builder->sample_output_port_delay(LOCAL, 0, DB_OUTPUT_PORT_TYPE{7}),
        "out_port_type == DB_COMB_OUT || out_port_type == DB_REG_OUT || out_port_type == DB_SUM_OUT");
    EXPECT_FATAL(builder->sample_output_port_delay(LOCAL, 2, DB_OUTPUT_PORT_TYPE{9}),
                 "index >= 0 && index <= 1");
    EXPECT_FATAL(
        {
            PROBE::base_family(*builder) = DEV_FAMILY_ENUM{3};
            builder->sample_output_port_delay(LOCAL, 0, DB_OUTPUT_PORT_TYPE{9});
        },
        "Unsupported family!");
}

/// A small die whose LAB "LAB" has LAB lines at the sampling LAB; each LAB line reaches the local input mux
/// named in `names`.
class LeimSearch : public testing::Test {
protected:
    void build(std::vector<std::string> const& names) {
        ZORD_DIE_BUILDER& build = m_die.build();
        for (std::size_t j = 0; j < names.size(); ++j) {
            build.add_node_group("LAB", LAB_LINE, static_cast<short>(j), names[j]);
            build.add_lim_interface_node("LAB", LAB_LINE, static_cast<int>(j),
                                         {{LAB_LINE, static_cast<short>(j)}});
        }
        m_builder = m_die.make_builder();
    }

    SMALL_DIE m_die;
    std::unique_ptr<BUILDER> m_builder;
};

TEST_F(LeimSearch, AMuxMarkedUnusedIsPassedOverAndNoMatchIsFatal) {
    // With ALMs data input F is "F0"; both muxes that name it are marked unused.
    build({"0_F0-1", "1_F0-1", "0_A"});
    EXPECT_FATAL(
        m_builder->sample_specific_leim_delay(m_builder->find_best_lab_for_sampling(), DB_IPORT_DATAF),
        "found");
}

TEST_F(LeimSearch, ADataInputWithoutMuxOrAnInterfaceThatIsMissingIsFatal) {
    build({"0_A"});
    EXPECT_FATAL(m_builder->sample_specific_leim_delay(0, DB_IPORT_DATAG), "iter != map.end()");
    SMALL_DIE bare;
    auto builder = bare.make_builder();
    EXPECT_FATAL(builder->sample_specific_leim_delay(0, DB_IPORT_DATAA), "lim_interface != 0");
}

} // namespace
