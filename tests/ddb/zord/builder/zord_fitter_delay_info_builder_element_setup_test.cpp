/*
 * Checks the table of sampled element types that the builder sets up for a die, along with the
 * predicates that depend on the family and device. Most tests put nodes on a small die, make a
 * builder from it, run set_up_elements through PROBE and then read the rows back. Nodes and any
 * periphery or interface records must be in place before that call, because it decides from them
 * which types get a row. A row's position is the index that get_element_index returns, and OPEN
 * stands for a type without a row. Expected fanins, fanouts and lengths vary with the family and
 * with which other types have nodes.
 */
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

// One expected row, compared by position, so the order of the arrays below is part of what is
// tested. A fanin or fanout of 0 means that the row names no type on that side.
struct EXPECTED_ROW {
    int type;
    int fanin;
    int fanout;
    int representative_length;
    int maximum_length;
    BUILDER::SETUP_PHASE_ENUM phase;
    bool checks;
};

// Built from the row the builder stored, not from the expected one, so a failure shows the actual
// chain, for example "264 <- 45 -> 276".
std::string describe(BUILDER::ELEMENT_INFO const& info) {
    return std::to_string(info.m_re_type) + " <- " + std::to_string(info.m_preferred_fanin_type) + " -> " +
           std::to_string(info.m_preferred_fanout_type);
}

/// A family-6 die with the logic-element outputs, the clock chain ending in lab clocks, the short and long
/// wires and the LAB lines, but none of the other types of the fixed list.
class Family6Die : public testing::Test {
protected:
    void SetUp() override {
        // Long lines reach two cells past the LABs and three past the LUT cells.
        m_die.build().set_long_line_extension(re(227), 0, 2, 1);
        // The two implementations give different reaches on purpose. The expected horizontal
        // extension 2 comes from the LAB line above and the vertical 3 from this one; taking
        // either from the other line would give 1.
        m_die.build().set_long_line_extension(re(508), 0, 1, 3);
        for (int type : {43, 45, 301, 294, 560})
            m_die.add_nodes(re(type), 2);
        // The fifth argument is the wire length. Type 269 with length 4 is expected at 10 * (4 +
        // 1) = 50 microns further down.
        m_die.add_nodes(re(264), 3, 6, 2, 4);
        m_die.add_nodes(re(268), 2, 6, 2, 17);
        m_die.add_nodes(re(269), 2, 6, 2, 4, 3);
        // Stored with length 7, yet its representative length is expected to be 9, so that number
        // is not the stored length.
        m_die.add_nodes(re(275), 2, 6, 2, 7, 3);
        m_die.add_nodes(re(510), 2);
        // The counts 2, 3 and 4 differ between types, so a node count taken from the wrong type
        // can show up.
        m_die.add_nodes(re(276), 4);
    }

    SMALL_DIE m_die{DEV_FAMILY_CORVANE, 20, 12};
};

TEST_F(Family6Die, SampledTypesFollowTheFixedListAndCloseUpOverMissingTypes) {
    auto builder = m_die.make_builder();
    // Making the builder does not fill the rows the test reads; this call does, so it comes before
    // any look at the table.
    PROBE::set_up_elements(*builder);
    // H = 2 and V = 3 from the implementations; L(269) is the longest 269 in microns: 10 * (4 + 1).
    EXPECTED_ROW const expected[] = {
        {43, 0, 0, 1, 1, BUILDER::SETUP_PHASE_0, false},
        {45, 0, 276, 1, 1, BUILDER::SETUP_PHASE_0, false},
        {301, 0, 276, 1, 1, BUILDER::SETUP_PHASE_0, false},
        {294, 293, 560, 0, 0, BUILDER::SETUP_PHASE_1, false},
        {560, 294, 276, 1, 1, BUILDER::SETUP_PHASE_1, false},
        {264, 45, 276, 4, 4, BUILDER::SETUP_PHASE_1, true},
        {268, 510, 264, 17, 2 + 24, BUILDER::SETUP_PHASE_1, false},
        {269, 45, 276, 4, 50, BUILDER::SETUP_PHASE_1, true},
        {275, 510, 264, 9, 3 + 16, BUILDER::SETUP_PHASE_1, false},
        {510, 264, 268, 1, 1, BUILDER::SETUP_PHASE_1, false},
        {276, 45, 0, 1, 1, BUILDER::SETUP_PHASE_2, false},
    };
    auto const& infos = PROBE::element_info(*builder);
    // A size mismatch has to stop the test here, since the loop uses one index for both arrays.
    ASSERT_EQ(infos.size(), std::size(expected));
    EXPECT_EQ(builder->get_num_cached_dev_elements(), static_cast<int>(std::size(expected)));
    for (std::size_t i = 0; i < infos.size(); ++i) {
        BUILDER::ELEMENT_INFO const& info = infos[i];
        EXPECTED_ROW const& row = expected[i];
        SCOPED_TRACE(describe(info));
        EXPECT_EQ(info.m_re_type, row.type);
        EXPECT_EQ(info.m_preferred_fanin_type, row.fanin);
        EXPECT_EQ(info.m_preferred_fanout_type, row.fanout);
        EXPECT_EQ(info.m_representative_full_length, row.representative_length);
        EXPECT_EQ(info.m_maximum_length, row.maximum_length);
        EXPECT_EQ(info.m_setup_phase, row.phase);
        EXPECT_EQ(info.m_check_fanin, row.checks);
        EXPECT_EQ(info.m_check_fanout, row.checks);
        // The clock spine 294 is the one row sampled by the other method; the rest use
        // SAMPLING_METHOD_RC.
        EXPECT_EQ(info.m_sampling_method,
                  row.type == 294 ? BUILDER::SAMPLING_METHOD_ALL : BUILDER::SAMPLING_METHOD_RC);
        EXPECT_EQ(info.m_num_nodes, m_die.die()->get_route_info()->get_body()->get_num_element(re(row.type)));
        // Types without nodes take no row, so the indexes run from 0 to 10 without gaps and the
        // lookup by type must agree with the position.
        EXPECT_EQ(builder->get_element_index(re(row.type)), static_cast<int>(i));
        // Setup leaves the average delay illegal, so a row that has not been sampled can be told
        // from one with a real delay of zero.
        EXPECT_FALSE(info.m_average_delay.is_legal());
    }
    // These types have no nodes on this die, so they must answer OPEN and not the index of a
    // neighbouring row.
    for (int absent : {277, 590, 657, 659, 266, 272, 283})
        EXPECT_EQ(builder->get_element_index(re(absent)), BUILDER::OPEN) << absent;
}

TEST_F(Family6Die, EveryRowOfTheListNamesItsFaninFanoutAndLength) {
    // These come on top of the nodes from SetUp. With 266 and 272 below they add twelve types to
    // the fixture's eleven, which gives the 23 expected rows.
    for (int type : {277, 278, 279, 280, 590, 709, 288, 657, 659, 283})
        m_die.add_nodes(re(type), 1);
    m_die.add_nodes(re(266), 1, 6, 2, 8);
    // Length 8 gives 10 * (8 + 1) = 90 microns for this type, while 266 with the same length keeps
    // 8, so the two rows use different units.
    m_die.add_nodes(re(272), 1, 6, 2, 8, 3);
    auto builder = m_die.make_builder();
    PROBE::set_up_elements(*builder);
    // With 657 and 659 present the clock chain runs 659 -> 294 -> 560 -> 657 -> LAB line. L(272) is
    // 10 * (8 + 1) microns and L(283) 10 microns, the length each is stored with.
    EXPECTED_ROW const expected[] = {
        {43, 0, 0, 1, 1, BUILDER::SETUP_PHASE_0, false},
        {45, 0, 276, 1, 1, BUILDER::SETUP_PHASE_0, false},
        {277, 0, 276, 1, 1, BUILDER::SETUP_PHASE_0, false},
        {278, 0, 276, 1, 1, BUILDER::SETUP_PHASE_0, false},
        {279, 0, 269, 1, 1, BUILDER::SETUP_PHASE_0, false},
        {280, 0, 276, 1, 1, BUILDER::SETUP_PHASE_0, false},
        {590, 0, 276, 1, 1, BUILDER::SETUP_PHASE_0, false},
        {709, 0, 276, 1, 1, BUILDER::SETUP_PHASE_0, false},
        {301, 0, 276, 1, 1, BUILDER::SETUP_PHASE_0, false},
        {288, 283, 276, 1, 1, BUILDER::SETUP_PHASE_0, false},
        {294, 659, 560, 0, 0, BUILDER::SETUP_PHASE_1, false},
        {560, 294, 657, 1, 1, BUILDER::SETUP_PHASE_1, false},
        {657, 560, 276, 1, 1, BUILDER::SETUP_PHASE_1, false},
        {659, 293, 294, 1, 1, BUILDER::SETUP_PHASE_1, false},
        {264, 45, 276, 4, 4, BUILDER::SETUP_PHASE_1, true},
        {266, 45, 276, 8, 8, BUILDER::SETUP_PHASE_1, false},
        {268, 510, 264, 17, 2 + 24, BUILDER::SETUP_PHASE_1, false},
        {269, 45, 276, 4, 50, BUILDER::SETUP_PHASE_1, true},
        {272, 45, 276, 90, 90, BUILDER::SETUP_PHASE_1, false},
        {275, 510, 264, 9, 3 + 16, BUILDER::SETUP_PHASE_1, false},
        {510, 264, 268, 1, 1, BUILDER::SETUP_PHASE_1, false},
        {283, 301, 288, 10, 10, BUILDER::SETUP_PHASE_1, false},
        {276, 45, 0, 1, 1, BUILDER::SETUP_PHASE_2, false},
    };
    auto const& infos = PROBE::element_info(*builder);
    ASSERT_EQ(infos.size(), std::size(expected));
    for (std::size_t i = 0; i < infos.size(); ++i) {
        BUILDER::ELEMENT_INFO const& info = infos[i];
        EXPECTED_ROW const& row = expected[i];
        SCOPED_TRACE(describe(info));
        EXPECT_EQ(info.m_re_type, row.type);
        EXPECT_EQ(info.m_preferred_fanin_type, row.fanin);
        EXPECT_EQ(info.m_preferred_fanout_type, row.fanout);
        EXPECT_EQ(info.m_representative_full_length, row.representative_length);
        EXPECT_EQ(info.m_maximum_length, row.maximum_length);
        EXPECT_EQ(info.m_setup_phase, row.phase);
        EXPECT_EQ(info.m_check_fanin, row.checks);
        EXPECT_EQ(info.m_sampling_method,
                  row.type == 294 ? BUILDER::SAMPLING_METHOD_ALL : BUILDER::SAMPLING_METHOD_RC);
    }
}

TEST_F(Family6Die, RouteEndsAndForbiddenSwitchesAreThoseOfTheFamily) {
    auto builder = m_die.make_builder();
    PROBE::set_up_elements(*builder);
    VTL_BOOL_VECTOR const& sources = PROBE::route_src(*builder);
    VTL_BOOL_VECTOR const& sinks = PROBE::route_sink(*builder);
    // Several of these types, such as 277 and 590, have no nodes on this die. The route ends
    // follow the family's fixed set and not the rows of the table.
    for (int type : {43, 45, 277, 278, 279, 280, 590, 709, 301, 288})
        EXPECT_TRUE(sources[static_cast<unsigned>(type)]) << type;
    for (int type : {264, 276, 560})
        EXPECT_FALSE(sources[static_cast<unsigned>(type)]) << type;
    // Type 43 is both a source and a sink, while 276 is a sink but no source.
    EXPECT_TRUE(sinks[43]);
    EXPECT_TRUE(sinks[276]);
    EXPECT_FALSE(sinks[264]);

    // Switch type 47 may drive out of a lab clock only; the common set drives out of nothing.
    EXPECT_FALSE(builder->is_driver_forbidden(sw(47), re(560)));
    EXPECT_TRUE(builder->is_driver_forbidden(sw(47), re(264)));
    for (int forbidden : {211, 212, 215, 222, 223, 224})
        EXPECT_TRUE(builder->is_driver_forbidden(sw(forbidden), re(560))) << forbidden;
    // An ordinary switch type out of an ordinary wire, to show that the check does not refuse
    // everything.
    EXPECT_FALSE(builder->is_driver_forbidden(sw(1), re(264)));
    // The long-line driver is transitive on this base family.
    EXPECT_TRUE(PROBE::transitive(*builder)[510]);
}

TEST_F(Family6Die, PeripheryAndInterfaceTypesJoinTheListAndTheRouteEnds) {
    m_die.add_nodes(re(700), 2);
    m_die.add_nodes(re(358), 1);
    auto builder = m_die.make_builder();
    PROBE::periphery_types(*builder).push_back({});
    // The record is filled completely before the next push_back, because growth of the container
    // may invalidate a reference into it.
    periphery_re_type_info& periphery = PROBE::periphery_types(*builder).back();
    periphery.re_type = re(700);
    periphery.preferred_fanin_re_type = re(264);
    periphery.is_sink = true;
    // 43 as a periphery sink that is no source: the periphery record overwrites the fixed sets.
    PROBE::periphery_types(*builder).push_back({});
    // Only the type is set in this record. Type 43 is a source and a sink in the family's fixed
    // sets, and the checks at the end expect both marks to be gone.
    PROBE::periphery_types(*builder).back().re_type = re(43);
    // The vector gets a slot for each type before 358 is marked, so that the marking and later
    // lookups by type stay within its bounds.
    PROBE::wire_type(*builder).assign(DEV_ELEMENT_MAX, 0);
    PROBE::wire_type(*builder)[358] = WIRE_INTERFACE;
    PROBE::set_up_elements(*builder);

    auto const& infos = PROBE::element_info(*builder);
    // After the ten source rows (three present here): the periphery types, then the interface type.
    ASSERT_GE(infos.size(), 6u);
    // Rows 0 to 2 are 43, 45 and 301. The periphery records follow in the order they were added,
    // and the interface type 358 comes last at row 5.
    EXPECT_EQ(infos[3].m_re_type, 700);
    EXPECT_EQ(infos[3].m_sampling_method, BUILDER::SAMPLING_METHOD_ALL);
    // The record marked as a sink gets phase 2, and the unmarked one for 43 gets phase 1. A phase
    // 2 row thus stands before a phase 1 row: the list order is not the phase order.
    EXPECT_EQ(infos[3].m_setup_phase, BUILDER::SETUP_PHASE_2);
    EXPECT_EQ(infos[3].m_preferred_fanin_type, 264);
    EXPECT_EQ(infos[4].m_re_type, 43);
    EXPECT_EQ(infos[4].m_setup_phase, BUILDER::SETUP_PHASE_1);
    EXPECT_EQ(infos[5].m_re_type, 358);
    // The type of two rows keeps the index of its last.
    EXPECT_EQ(builder->get_element_index(re(43)), 4);
    EXPECT_FALSE(PROBE::route_src(*builder)[43]);
    EXPECT_FALSE(PROBE::route_sink(*builder)[43]);
    EXPECT_TRUE(PROBE::route_sink(*builder)[700]);
    EXPECT_TRUE(PROBE::route_src(*builder)[358]);
    EXPECT_TRUE(PROBE::route_sink(*builder)[358]);
}

TEST(ElementSetup, TypeCompareOrdersByPhaseThenByMoreNodes) {
    SMALL_DIE die;
    die.add_nodes(re(45), 1);
    die.add_nodes(re(276), 1);
    auto builder = die.make_builder();
    // A reference to the builder's own table, so the assignment below replaces the rows that the
    // comparison reads. set_up_elements is not needed here.
    auto& infos = PROBE::element_info(*builder);
    auto const info = [](BUILDER::SETUP_PHASE_ENUM phase, int nodes) {
        BUILDER::ELEMENT_INFO record;
        record.m_setup_phase = phase;
        record.m_num_nodes = nodes;
        return record;
    };
    infos = {info(BUILDER::SETUP_PHASE_1, 5), info(BUILDER::SETUP_PHASE_0, 1),
             info(BUILDER::SETUP_PHASE_1, 9), info(BUILDER::SETUP_PHASE_1, 5),
             info(BUILDER::SETUP_PHASE_2, 100000)};
    BUILDER::RE_TYPE_COMPARE const before(builder.get());
    // The arguments are row indexes. Row 1 has a single node but phase 0, so it precedes row 0
    // with five nodes in phase 1; row 2 wins within the same phase by 9 nodes to 5.
    EXPECT_TRUE(before(1, 0));
    EXPECT_TRUE(before(2, 0));
    // Rows 0 and 3 are equal in phase and count, so neither may come before the other. Sorting
    // algorithms require this strictness.
    EXPECT_FALSE(before(0, 3));
    EXPECT_FALSE(before(3, 0));
    // Phase outranks node count: the 100000 nodes of row 4 do not lift it out of phase 2.
    EXPECT_TRUE(before(0, 4));
    EXPECT_FALSE(before(4, 1));
}

/// The clock spine's fanin falls back only when type 659 has no nodes, and by family.
TEST(ElementSetup, ClockSpineFaninFallsBackByFamily) {
    struct CASE {
        DEV_FAMILY_ENUM family;
        bool with_659;
        int fanin;
    };
    CASE const cases[] = {
        {DEV_FAMILY_CORVANE, false, 293},
        {DEV_FAMILY_CORVANE, true, 659},
        {DEV_FAMILY_GALDERMOOR, false, 612},
        {DEV_FAMILY_GALDERMOOR, true, 659},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(std::to_string(each.family) + (each.with_659 ? " with 659" : ""));
        SMALL_DIE die(each.family);
        // Type 560 is left out on purpose, which makes the spine's fanout fall back as well.
        for (int type : {45, 294, 276})
            die.add_nodes(re(type), 1);
        if (each.with_659)
            die.add_nodes(re(659), 1);
        auto builder = die.make_builder();
        PROBE::set_up_elements(*builder);
        int const index = builder->get_element_index(re(294));
        // OPEN is not a row number, and converting it to an unsigned index would read outside the
        // table, so the test stops first.
        ASSERT_NE(index, BUILDER::OPEN);
        EXPECT_EQ(PROBE::element_info(*builder)[static_cast<std::size_t>(index)].m_preferred_fanin_type,
                  each.fanin);
        // Without lab clocks the spine drives LAB lines.
        EXPECT_EQ(PROBE::element_info(*builder)[static_cast<std::size_t>(index)].m_preferred_fanout_type,
                  276);
    }
}

TEST(ElementSetup, BaseFamily50NeverSamplesType590AndRunsTheNewConstruction) {
    SMALL_DIE die(DEV_FAMILY_GALDERMOOR);
    // Type 590 does have nodes here, so its missing row comes from the family and not from an
    // empty type.
    for (int type : {45, 590, 264, 267, 273, 510, 276})
        die.add_nodes(re(type), 1, 6, 2, 4);
    auto builder = die.make_builder();
    PROBE::set_up_elements(*builder);
    EXPECT_EQ(builder->get_element_index(re(590)), BUILDER::OPEN);
    EXPECT_TRUE(PROBE::uses_new_sampling_path_construction(*builder));
    auto const& h4 =
        PROBE::element_info(*builder)[static_cast<std::size_t>(builder->get_element_index(re(264)))];
    // The same type has this check switched on in the fixture's family above.
    EXPECT_FALSE(h4.m_check_fanin);
    // Long lines of this base family: 267 and 273, each fed by the long-line driver.
    auto const& h20 =
        PROBE::element_info(*builder)[static_cast<std::size_t>(builder->get_element_index(re(267)))];
    EXPECT_EQ(h20.m_preferred_fanin_type, 510);
    // The nodes were added with length 4, so neither 20 nor the 9 below is the stored length.
    EXPECT_EQ(h20.m_maximum_length, 20);
    EXPECT_EQ(h20.m_representative_full_length, 9);
    auto const& driver =
        PROBE::element_info(*builder)[static_cast<std::size_t>(builder->get_element_index(re(510)))];
    // The driver's fanout follows the long lines of the family: 267 here, where the fixture above
    // expects 268.
    EXPECT_EQ(driver.m_preferred_fanout_type, 267);
}

/// The long lines of the base families that no sample die has: each type's fanin, fanout and length, where
/// L is the longest wire of the type (50 microns here) and the extensions are 0.
TEST(ElementSetup, LongLinesFollowTheRowsOfTheirBaseFamily) {
    struct ROW {
        int type;
        int fanin;
        int fanout;
        int length;
    };
    struct CASE {
        DEV_FAMILY_ENUM family;
        std::vector<ROW> rows;
    };
    // The fixed lengths 24 and 16 are those of the first fixture without its extensions of 2 and
    // 3. The 50 is 10 * (4 + 1) microns for wires of length 4.
    CASE const cases[] = {
        {DEV_FAMILY_HERON, {{268, 264, 264, 24}, {275, 264, 264, 16}}},
        {DEV_FAMILY_CAMPION, {{268, 264, 264, 24}, {275, 264, 264, 16}}},
        {DEV_FAMILY_FULMAR,
         {{268, 510, 264, 50},
          {263, 45, 276, 50},
          {265, 45, 276, 50},
          {274, 510, 264, 50},
          {510, 265, 268, 1}}},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.family);
        SMALL_DIE die(c.family);
        // One set of types serves the three families. The loop below checks just the rows listed
        // for a family and says nothing about the other types.
        for (int type : {45, 263, 264, 265, 268, 269, 274, 275, 276, 510})
            die.add_nodes(re(type), 1, 6, 2, 4);
        auto builder = die.make_builder();
        PROBE::set_up_elements(*builder);
        for (ROW const& row : c.rows) {
            SCOPED_TRACE(row.type);
            int const index = builder->get_element_index(re(row.type));
            ASSERT_NE(index, BUILDER::OPEN);
            auto const& info = PROBE::element_info(*builder)[static_cast<std::size_t>(index)];
            EXPECT_EQ(info.m_preferred_fanin_type, row.fanin);
            EXPECT_EQ(info.m_preferred_fanout_type, row.fanout);
            EXPECT_EQ(info.m_maximum_length, row.length);
        }
    }
}

TEST(ElementSetup, PredicatesAnswerForTheFamilyAndTheDevice) {
    struct CASE {
        DEV_FAMILY_ENUM family;
        bool unconnected_lims;
        bool iqbus_loops;
    };
    for (CASE const& each :
         {CASE{DEV_FAMILY_CORVANE, false, false}, CASE{DEV_FAMILY_GALDERMOOR, true, true}}) {
        SCOPED_TRACE(each.family);
        SMALL_DIE die(each.family);
        die.add_nodes(re(45), 1);
        auto builder = die.make_builder();
        EXPECT_EQ(builder->arch_may_have_unconnected_lims(), each.unconnected_lims);
        EXPECT_EQ(builder->arch_has_iqbus_loops(), each.iqbus_loops);
        EXPECT_TRUE(builder->use_alm());
        EXPECT_EQ(builder->get_fastest_lut_input_port(), 17);
        for (int type : {268, 269, 275})
            EXPECT_TRUE(builder->wire_type_can_be_buffered_across_large_blocks(re(type)));
        EXPECT_FALSE(builder->wire_type_can_be_buffered_across_large_blocks(re(264)));
    }
}

/// The builder counts six sub-locations per ALE as ALMs too, its timing interface only four; and only the
/// interface's list of families that force the new sampling path construction holds family 9.
TEST(ElementSetup, TheBuilderAndItsTimingInterfaceDifferOnAlmsAndOnFamilyNine) {
    struct CASE {
        int sub_locations;
        bool builder_alm;
        bool interface_alm;
    } const cases[] = {{4, true, true}, {6, true, false}, {2, false, false}, {8, false, false}};
    SMALL_DIE die;
    die.add_nodes(re(45), 1);
    auto builder = die.make_builder();
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.sub_locations);
        // The value changes on a device whose builder already exists, so both answers must be
        // worked out at the time of the call. A value cached at construction would fail from the
        // second case on.
        die.die()->get_device()->get_basic_info()->get_body()->set_int_data(
            DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP, each.sub_locations);
        EXPECT_EQ(builder->use_alm(), each.builder_alm);
        EXPECT_EQ(PROBE::tim_interface(*builder).use_alm(), each.interface_alm);
        // The fastest port follows each side's own ALM answer. With six sub-locations the builder
        // says 17 while its timing interface says 15.
        EXPECT_EQ(builder->get_fastest_lut_input_port(), each.builder_alm ? 17 : 15);
        EXPECT_EQ(PROBE::tim_interface(*builder).get_fastest_lut_input_port(), each.interface_alm ? 17 : 15);
    }

    SMALL_DIE family_9(DEV_FAMILY_ENUM{9});
    family_9.add_nodes(re(45), 1);
    auto on_9 = family_9.make_builder();
    EXPECT_FALSE(PROBE::uses_new_sampling_path_construction(*on_9));
    EXPECT_TRUE(PROBE::tim_interface(*on_9).uses_new_sampling_path_construction());
}

TEST(ElementSetup, LabPositionsAskForSubLocationZeroOnlyWithZCoordinates) {
    for (int third_dimension : {0, 15}) {
        SCOPED_TRACE(third_dimension);
        SMALL_DIE die(DEV_FAMILY_CORVANE, 12, 10, third_dimension);
        // A LAB at (6, 2) at sub-location 0 holding a cell at sub-location 0; a LAB at (7, 2) at 3.
        unsigned const lab = die.build().add_block(re(227), 6, 2, 0);
        // The cell shares the LAB's position and sub-location, so the lookup must tell the two
        // apart by type and return the LAB.
        die.build().add_block(re(508), 6, 2, 0, lab);
        unsigned const shifted = die.build().add_block(re(227), 7, 2, 3);
        die.add_nodes(re(45), 1);
        auto builder = die.make_builder();
        EXPECT_EQ(builder->get_lab_gid_at(6, 2), lab);
        EXPECT_TRUE(builder->is_lab_position(6, 2));
        EXPECT_FALSE(builder->is_lab_position(8, 2));
        // With z coordinates the lookup asks for sub-location 0 and misses the LAB at 3. Without
        // them the sub-location plays no part and the LAB is found.
        EXPECT_EQ(builder->get_lab_gid_at(7, 2), third_dimension == 15 ? DEV_ILLEGAL_GLOBAL_ID : shifted);
    }
}

// GoogleTest runs suites whose names end in DeathTest before the others.
TEST(ElementSetupDeathTest, FamiliesWithoutLongLineRulesAreRefused) {
    SMALL_DIE die(DEV_FAMILY_FENNEL);
    die.add_nodes(re(45), 1);
    // Making the builder still works for this family; the refusal comes from setting up the
    // elements.
    auto builder = die.make_builder();
    EXPECT_FATAL(PROBE::set_up_elements(*builder), "unsupported architecture");
}

} // namespace
