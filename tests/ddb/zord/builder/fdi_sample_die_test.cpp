#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/die/zord_die_builder.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_trait_enums.h"
#include "host/timing/tim_delay_tree_node.h"
#include "sample/devices/fdi_sample_die.h"
#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace {

struct SAMPLE {
    char const* name;
    FDI_SAMPLE_RECIPE recipe;
};
SAMPLE const s_samples[] = {{"family 50", FDI_SAMPLE_FAMILY_50}, {"family 6", FDI_SAMPLE_FAMILY_6}};

/// A sample's device made current, and a builder over an empty delay body with every core type of the die
/// set up. No device is current once it goes.
struct SAMPLE_BUILDER {
    explicit SAMPLE_BUILDER(FDI_SAMPLE_RECIPE const& recipe) {
        DEV_DEVICE* const device = fdi_build_sample_device(recipe).release();
        DMGR_UTILITY::set_current_device(device);
        m_die = device->get_die_info()->cast_to_zor_die_info();
        m_body.set_transient_data_members(m_die);
        m_builder = std::make_unique<ZORD_FITTER_DELAY_INFO_BUILDER>(
            &m_body, ZORD_FITTER_DELAY_INFO_BUILDER::DEFAULT_CONTROLS);
        PROBE::make_all_core(*m_builder, m_die);
    }
    ~SAMPLE_BUILDER() { DMGR_UTILITY::set_current_device(nullptr); }
    SAMPLE_BUILDER(SAMPLE_BUILDER const&) = delete;
    SAMPLE_BUILDER& operator=(SAMPLE_BUILDER const&) = delete;

    ZORD_DIE_INFO* m_die = nullptr;
    ZORD_FITTER_DELAY_INFO_BODY m_body;
    std::unique_ptr<ZORD_FITTER_DELAY_INFO_BUILDER> m_builder;
};

TEST(SampleDies, WiresStayOnTheGridWithLoadsAtWholePitchesAndNoTwoNodesDriveEachOther) {
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    for (SAMPLE const& sample : s_samples) {
        SCOPED_TRACE(sample.name);
        std::unique_ptr<DEV_DEVICE> device = fdi_build_sample_device(sample.recipe);
        ZORD_DIE_INFO const* const die = device->get_die_info()->cast_to_zor_die_info();
        ZORD_ROUTE_INFO_BODY const& route = *die->get_route_info()->get_body();
        ZORD_ROUTE_TIMING_INFO const& timing = *die->get_route_timing_info();
        // Every type's ids are consecutive, or the list info refuses them.
        route.get_route_element_list_info();
        std::set<std::pair<unsigned, unsigned>> edges;
        for (ZORD_ROUTE_ELEMENT const& element : route.get_element_list())
            for (int e = 0; e < element.get_first_purely_redundant_edge(); ++e)
                edges.insert(
                    {ZORD_DIE_READER::gid(element), element.get_fanout_incl_purely_redundant_edges(e)});
        int const nx = sample.recipe.m_nx;
        int const ny = sample.recipe.m_ny;
        for (ZORD_ROUTE_ELEMENT const& element : route.get_element_list()) {
            unsigned const gid = ZORD_DIE_READER::gid(element);
            SCOPED_TRACE(route.get_string_representation(gid));
            EXPECT_EQ(route.get_global_id(route.get_string_representation(gid)), gid);
            int const length = element.get_length();
            int const direction = element.get_direction();
            EXPECT_EQ(direction == 0, length == 0);
            // A wire lies at its low corner and reaches L cells up along its axis, whichever end drives it.
            bool const along_x = direction == 1 || direction == 2;
            int const high_x = element.get_x() + (along_x ? length : 0);
            int const high_y = element.get_y() + (along_x ? 0 : length);
            EXPECT_TRUE(element.get_x() >= 0 && element.get_y() >= 0 && high_x < nx && high_y < ny);
            ZORD_ROUTE_TIMING_NODE const node = timing.get_timing_node(gid);
            EXPECT_GE(node.get_length(), length);
            EXPECT_GT(node.get_length(), 0);
            int last = 0;
            for (int e = 0; e < element.get_num_edges(); ++e) {
                int position = 0;
                int load_x = 0;
                int load_y = 0;
                node.get_load(e, position, load_x, load_y);
                EXPECT_GT(static_cast<float>(position), 0.02f * static_cast<float>(node.get_length()));
                EXPECT_LE(position, node.get_length());
                if (length > 0) {
                    EXPECT_EQ(position % static_cast<int>(FDI_SAMPLE_PITCH), 0);
                }
                last = std::max(last, position);
            }
            if (length > 0 && element.get_num_edges() > 0) {
                bool const vertical = direction >= 3;
                EXPECT_EQ(last, static_cast<int>(FDI_SAMPLE_PITCH) * (vertical ? length + 1 : length));
            }
            for (unsigned const to : zord_die_fanouts(element))
                EXPECT_FALSE(edges.contains({to, gid})) << route.get_string_representation(to);
            double const resistance = node.get_length() * node.get_resistance_per_micron();
            double const capacitance = node.get_length() * node.get_capacitance_per_micron() * 1e-15;
            EXPECT_LT(resistance * capacitance, 5e-9);
        }
    }
}

/// Where the builder reads a wire to be: at its low corner (x, y), driven from there when it runs up
/// (directions 2 and 3) and from L cells up when it runs down (1 and 4), with its far point at the other
/// end. Each load of a wire, k pitches from its driver (the far end of a vertical wire one pitch further),
/// must then sit k cells from the driving point, counted by where the load itself is driven from.
TEST(SampleDies, EachLoadLiesAlongItsWireWhereTheBuilderReadsTheWireToRun) {
    TEMPORARY_FOLDER folder;
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    struct STEP {
        int dx;
        int dy;
    };
    auto const step_of = [](int direction) {
        return direction == 1   ? STEP{-1, 0}
               : direction == 2 ? STEP{1, 0}
               : direction == 3 ? STEP{0, 1}
                                : STEP{0, -1};
    };
    auto const driving_point = [&](ZORD_ROUTE_ELEMENT const& element) {
        int const length = element.get_length();
        int const direction = element.get_direction();
        bool const runs_down = length > 0 && (direction == 1 || direction == 4);
        STEP const step = step_of(direction);
        return std::pair(element.get_x() - (runs_down ? step.dx * length : 0),
                         element.get_y() - (runs_down ? step.dy * length : 0));
    };
    for (SAMPLE const& sample : s_samples) {
        SCOPED_TRACE(sample.name);
        SAMPLE_BUILDER sampled(sample.recipe);
        ZORD_ROUTE_INFO_BODY const& route = *sampled.m_die->get_route_info()->get_body();
        ZORD_ROUTE_TIMING_INFO const& timing = *sampled.m_die->get_route_timing_info();
        int runs_down = 0;
        for (ZORD_ROUTE_ELEMENT const& wire : route.get_element_list()) {
            int const length = wire.get_length();
            if (length == 0 || wire.get_num_edges() == 0)
                continue;
            unsigned const gid = ZORD_DIE_READER::gid(wire);
            SCOPED_TRACE(route.get_string_representation(gid));
            runs_down += wire.get_direction() == 1 || wire.get_direction() == 4;
            STEP const step = step_of(wire.get_direction());
            auto const [x, y] = driving_point(wire);
            ZORD_ROUTE_TIMING_NODE const node = timing.get_timing_node(gid);
            for (int e = 0; e < wire.get_num_edges(); ++e) {
                unsigned const to = wire.get_fanout_incl_purely_redundant_edges(e);
                int position = 0;
                int load_x = 0;
                int load_y = 0;
                node.get_load(e, position, load_x, load_y);
                int const k = std::min(position / static_cast<int>(FDI_SAMPLE_PITCH), length);
                EXPECT_EQ(driving_point(*route.get_route_element(to)),
                          std::pair(x + k * step.dx, y + k * step.dy))
                    << route.get_string_representation(to) << " at " << position << " microns";
                if (k == length) {
                    EXPECT_EQ(sampled.m_builder->find_farpoint_of_re(gid),
                              std::pair(x + k * step.dx, y + k * step.dy));
                }
            }
        }
        EXPECT_GT(runs_down, 0);
    }
}

TEST(SampleDies, ALookupByPositionFindsTheElementsOfTheCellInTheTypesOrder) {
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    std::unique_ptr<DEV_DEVICE> device = fdi_build_sample_device(FDI_SAMPLE_FAMILY_50);
    ZORD_ROUTE_INFO_BODY const& route =
        *device->get_die_info()->cast_to_zor_die_info()->get_route_info()->get_body();
    // The twin: every element counted in its type's order at its own cell.
    std::map<std::tuple<int, int, int>, int> seen;
    for (ZORD_ROUTE_ELEMENT const& element : route.get_element_list()) {
        int const type = element.get_element_enum();
        int const index = seen[{type, element.get_x(), element.get_y()}]++;
        ASSERT_EQ(route.get_global_id(element.get_element_enum(), element.get_x(), element.get_y(), 0, index),
                  ZORD_DIE_READER::gid(element))
            << route.get_string_representation(ZORD_DIE_READER::gid(element));
    }
    for (auto const& [where, count] : seen) {
        auto const [type, x, y] = where;
        EXPECT_EQ(route.get_global_id(DEV_ELEMENT_ENUM{type}, x, y, 0, count), ZORD_ILLEGAL_GID);
        EXPECT_EQ(route.get_global_id(DEV_ELEMENT_ENUM{type}, x, y, 0, -1), ZORD_ILLEGAL_GID);
    }
    // Off the grid, and a type the die lacks.
    EXPECT_EQ(route.get_global_id(re(264), -1, 0, 0, 0), ZORD_ILLEGAL_GID);
    EXPECT_EQ(route.get_global_id(re(264), FDI_SAMPLE_FAMILY_50.m_nx, 0, 0, 0), ZORD_ILLEGAL_GID);
    EXPECT_EQ(route.get_global_id(re(268), 6, 2, 0, 0), ZORD_ILLEGAL_GID);
}

TEST(SampleDies, TheBuilderSetsUpAndRecordsAChainForEverySampledType) {
    TEMPORARY_FOLDER folder;
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    for (SAMPLE const& sample : s_samples) {
        SCOPED_TRACE(sample.name);
        SAMPLE_BUILDER sampled(sample.recipe);
        ZORD_DIE_INFO* const die = sampled.m_die;
        ZORD_FITTER_DELAY_INFO_BUILDER& builder = *sampled.m_builder;
        PROBE::build_table(builder);
        EXPECT_EQ(PROBE::has_low_power_mode(builder), sample.recipe.m_family == DEV_FAMILY_GALDERMOOR);
        // Without the new sampling path construction every core type of the die has a valid node; the clock
        // chain needs its periphery sources.
        if (PROBE::uses_new_sampling_path_construction(builder))
            continue;
        for (int type : {43, 45, 264, 269, 268, 275, 510, 276}) {
            int const count = die->get_route_info()->get_body()->get_num_element(re(type));
            ASSERT_GT(count, 0) << type;
            bool any = false;
            for (int i = 0; i < count && !any; ++i)
                any = builder.is_element_valid_for_sampling(
                    die->get_route_info()->get_body()->get_global_id(re(type), i));
            EXPECT_TRUE(any) << type;
        }
    }
}

} // namespace

namespace {

TEST(SampleDies, AnIndependentWalkFindsTheSameDeadNodes) {
    TEMPORARY_FOLDER folder;
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    for (SAMPLE const& sample : s_samples) {
        SCOPED_TRACE(sample.name);
        SAMPLE_BUILDER sampled(sample.recipe);
        ZORD_DIE_INFO* const die = sampled.m_die;
        ZORD_FITTER_DELAY_INFO_BUILDER& builder = *sampled.m_builder;
        PROBE::eliminate_dead_nodes(builder);

        DEAD_NODE_TWIN twin;
        for (ZORD_ROUTE_ELEMENT const& element : die->get_route_info()->get_body()->get_element_list()) {
            unsigned const gid = ZORD_DIE_READER::gid(element);
            twin.type_of[gid] = element.get_element_enum();
            std::vector<unsigned>& fanouts = twin.fanouts[gid];
            for (int e = 0; e < element.get_first_purely_redundant_edge(); ++e)
                fanouts.push_back(element.get_fanout_incl_purely_redundant_edges(e));
        }
        for (ZORD_FITTER_DELAY_INFO_BUILDER::ELEMENT_INFO const& info : PROBE::element_info(builder))
            twin.sampled.insert(info.m_re_type);
        for (unsigned type = 0; type < DEV_ELEMENT_MAX; ++type) {
            if (PROBE::route_src(builder)[type])
                twin.sources.insert(static_cast<int>(type));
            if (PROBE::route_sink(builder)[type])
                twin.sinks.insert(static_cast<int>(type));
        }
        std::set<unsigned> const dead = twin.dead();
        EXPECT_FALSE(dead.empty());
        std::map<int, int> expected;
        for (unsigned const gid : dead)
            ++expected[twin.type_of[gid]];
        auto const& infos = PROBE::element_info(builder);
        for (std::size_t index = 0; index < infos.size(); ++index)
            EXPECT_EQ(builder.get_num_dead_nodes()[index], expected[infos[index].m_re_type])
                << builder.get_re_name_string(infos[index].m_re_type);
    }
}

} // namespace

namespace {

TEST(SampleDies, ASwitchIsGoodExactlyWhenItsJoinedRouteMayBeTimed) {
    TEMPORARY_FOLDER folder;
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    for (SAMPLE const& sample : s_samples) {
        SCOPED_TRACE(sample.name);
        SAMPLE_BUILDER sampled(sample.recipe);
        ZORD_DIE_INFO* const die = sampled.m_die;
        ZORD_FITTER_DELAY_INFO_BUILDER& builder = *sampled.m_builder;
        PROBE::build_table(builder);
        // Every switch of the die and every two-switch segment from it; some join routes that begin at no
        // source or end at no sink, and chains longer than a route may be are cut by the table's own walk.
        int good = 0;
        int bad = 0;
        ZORD_ROUTE_INFO_BODY const& route = *die->get_route_info()->get_body();
        for (ZORD_ROUTE_ELEMENT const& element : route.get_element_list()) {
            for (int e = 0; e < element.get_first_purely_redundant_edge(); ++e) {
                unsigned const to = element.get_fanout_incl_purely_redundant_edges(e);
                std::vector<ZORD_FITTER_DELAY_INFO_BUILDER::ROUTE> segments{
                    {ZORD_DIE_READER::gid(element), to}};
                ZORD_ROUTE_ELEMENT const* const next = route.get_route_element(to);
                if (next->get_first_purely_redundant_edge() > 0)
                    segments.push_back(
                        {ZORD_DIE_READER::gid(element), to, next->get_fanout_incl_purely_redundant_edges(0)});
                for (auto const& segment : segments) {
                    bool const expected = PROBE::joins_into_valid_route(builder, segment);
                    ASSERT_EQ(builder.is_good_wire_class_based_switch(segment), expected)
                        << route.get_string_representation(segment.front()) << " to "
                        << route.get_string_representation(segment.back());
                    ++(expected ? good : bad);
                }
            }
        }
        EXPECT_GT(good, 0);
        EXPECT_GT(bad, 0);
    }
}

TEST(SampleDies, TheInstallationGivesTheirFamiliesTraitsAndTheirDevicesKeys) {
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    DEV_FAMILY_MANAGER const families;
    for (SAMPLE const& sample : s_samples) {
        SCOPED_TRACE(sample.name);
        DEV_FAMILY_ENUM const family = sample.recipe.m_family;
        EXPECT_EQ(families.get_base_family_enum(family), family);
        EXPECT_TRUE(families.test_trait_of(family, DEV_FAMILY_TRAIT_RISE_FALL_DELAYS));
        for (DEV_FAMILY_TRAIT_ENUM const clear :
             {DEV_FAMILY_TRAIT_SINGLE_EDGE_DELAYS, DEV_FAMILY_TRAIT_SEVERAL_OPERATING_CONDITIONS,
              DEV_FAMILY_TRAIT_EXTERNAL_DELAY_BUILDER})
            EXPECT_FALSE(families.test_trait_of(family, clear)) << clear;

        std::unique_ptr<DEV_DEVICE> device = fdi_build_sample_device(sample.recipe);
        DEV_BASIC_INFO const& basic = *device->get_basic_info();
        bool const z = family == DEV_FAMILY_GALDERMOOR;
        EXPECT_EQ(basic.get_int_data(DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP), 4);
        EXPECT_EQ(basic.get_int_data(DEV_BASIC_INFO_INT_THIRD_DIMENSION) == 15, z);
        DEV_ELEMENT_DESC const* const buffer = basic.get_element_by_enum(re(45));
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->get_int_data(DEV_ELEMENT_DESC_INT_BLOCK_TYPE), 227);
        EXPECT_TRUE(buffer->get_bool_data(DEV_ELEMENT_DESC_BOOL_IS_BLOCK_ROUTING));
        EXPECT_TRUE(buffer->get_bool_data(DEV_ELEMENT_DESC_BOOL_SERVES_BLOCK_PORT));
        for (int block : {227, 508, z ? 596 : 509})
            EXPECT_NE(basic.get_element_by_enum(re(block)), nullptr) << block;
        DEV_ELEMENT_DESC const* const lab = basic.get_element_by_enum(re(227));
        EXPECT_EQ(lab->is_valid_bool_enum(DEV_ELEMENT_DESC_BOOL_IS_POWER_DEPENDENT) &&
                      lab->get_bool_data(DEV_ELEMENT_DESC_BOOL_IS_POWER_DEPENDENT),
                  z);
        // No block of type 289 is placed: the clock chain's first node has no ports to stand on.
        EXPECT_EQ(device->get_die_info()->cast_to_zor_die_info()->get_place_info()->get_num_element(re(289)),
                  0u);
    }
}

} // namespace

namespace {

/// The node rc counts each load of a node as the engine times it, through the switch type of the load's
/// driver input on the die, where a long-line driver (510) is entered through 24 on family 50 and 22 on
/// family 6; a LAB line or local line adds the two local input muxes that it feeds, 0.9 fF each.
TEST(SampleDies, TheNodeRcCountsEveryLoadAsTheEngineTimesIt) {
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    for (SAMPLE const& sample : s_samples) {
        SCOPED_TRACE(sample.name);
        SAMPLE_BUILDER sampled(sample.recipe);
        ZORD_ROUTE_INFO_BODY const& route = *sampled.m_die->get_route_info()->get_body();
        ZORD_ROUTE_TIMING_INFO const& timing = *sampled.m_die->get_route_timing_info();
        double const long_line_driver_load =
            sample.recipe.m_family == DEV_FAMILY_GALDERMOOR ? 3.2e-15 : 2.8e-15;
        int long_line_driver_loads = 0;
        for (ZORD_ROUTE_ELEMENT const& element : route.get_element_list()) {
            unsigned const gid = ZORD_DIE_READER::gid(element);
            SCOPED_TRACE(route.get_string_representation(gid));
            ZORD_ROUTE_TIMING_NODE const node = timing.get_timing_node(gid);
            double expected = node.get_capacitance_per_micron() * node.get_length() * 1e-15;
            for (int e = 0; e < element.get_num_edges(); ++e) {
                unsigned const to = element.get_fanout_incl_purely_redundant_edges(e);
                double const load = fdi_sample_input_capacitance(
                    timing.get_timing_node(to).get_driver_type(node.get_load_idriver(e)));
                if (route.get_route_element(to)->get_element_enum() == re(510)) {
                    EXPECT_DOUBLE_EQ(load, long_line_driver_load);
                    ++long_line_driver_loads;
                }
                expected += load;
            }
            int const type = element.get_element_enum();
            if (type == 276 || type == 43)
                expected += 2 * 0.9e-15;
            ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES props;
            ASSERT_TRUE(sampled.m_body.find_node_rc(gid, props));
            EXPECT_NEAR(props.capacitance, expected, 1e-5 * expected);
        }
        EXPECT_GT(long_line_driver_loads, 0);
    }
}

/// On family 50 the sink that a LAB line feeds is the LUT whose z the line's driver position picks: an even
/// line of a LAB, driven 5 microns along its 10, gives s = 5 x 40 / 10 = 20 and the wish 20 - 20 = 0, the LUT
/// at z 0; an odd one, at 6 microns, s = 24 and the wish 4, the LUT at z 4. (At 0 microns the wish would be
/// 39, which no LUT matches, and the last LUT, at z 6, would serve.)
TEST(SampleDies, OnFamilyFiftyALabLinesDriverPositionPicksItsSink) {
    TEMPORARY_FOLDER folder;
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    SAMPLE_BUILDER sampled(FDI_SAMPLE_FAMILY_50);
    ZORD_ROUTE_INFO_BODY const& route = *sampled.m_die->get_route_info()->get_body();
    ZORD_TIM_INTERFACE& tim = PROBE::tim_interface(*sampled.m_builder);
    int const lab_lines = 2 * FDI_SAMPLE_FAMILY_50.m_tracks;
    for (int index = 0; index < 2 * lab_lines; ++index) {
        SCOPED_TRACE(index);
        unsigned const line = route.get_global_id(re(276), index);
        auto const tree = tim.build_delay_tree({line});
        s_tim_delay_tree_node const* const sink = tree.get()->children[0]->children[0];
        EXPECT_EQ(sampled.m_die->get_place_info()->get_place_block(sink->gid)->get_z(),
                  index % 2 == 0 ? 0 : 4);
    }
}

} // namespace

namespace {

/// A LAB line enters its sink at a data input that it reaches: the preferred one when it reaches it, else
/// its alternative, else the lowest that it reaches. The lines of a LAB reach, in every LUT: line 0 A and E
/// (12, 16), line 1 B and F (13, 17), line 2 C, D and E (14, 15, 16), line 3 C, D and F (14, 15, 17). Both
/// sample dies have ALMs (four sub-locations to a group), whose preferred input is F (17): lines 1 and 3 keep
/// it, lines 0 and 2 move to its alternative E, not to their lowest inputs A and C. (On family 50 line 0
/// reaches the sink, the first LUT, through its muxes "0_A" and "0_E0" alone, and so moves by their names.)
TEST(SampleDies, ALabLineEntersItsSinkAtADataInputThatItReaches) {
    TEMPORARY_FOLDER folder;
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    struct CASE {
        char const* name;
        FDI_SAMPLE_RECIPE recipe;
        int ports[4];
    };
    for (CASE const& c : {CASE{"family 50", FDI_SAMPLE_FAMILY_50, {16, 17, 16, 17}},
                          CASE{"family 6", FDI_SAMPLE_FAMILY_6, {16, 17, 16, 17}}}) {
        SCOPED_TRACE(c.name);
        SAMPLE_BUILDER sampled(c.recipe);
        ZORD_ROUTE_INFO_BODY const& route = *sampled.m_die->get_route_info()->get_body();
        ZORD_TIM_INTERFACE& tim = PROBE::tim_interface(*sampled.m_builder);
        for (int index = 0; index < 2 * c.recipe.m_tracks; ++index) {
            SCOPED_TRACE(index);
            auto const tree = tim.build_delay_tree({route.get_global_id(re(276), index)});
            s_tim_delay_tree_node const* const sink = tree.get()->children[0]->children[0];
            EXPECT_EQ(static_cast<int>(sink->iport_type), c.ports[index]);
        }
    }
}

} // namespace

namespace {

/// Every LAB has local input muxes that a routing path reaches: LAB line 0 at its cell, which its first
/// logic-element output drives, feeds muxes 0 and 4 of the LAB's routing interface, "0_A" and "0_E0". On
/// family 50 the line reaches no port of the LAB's first LUT, where a route that ends on it finds its sink,
/// so that the sink's input comes from those muxes: the preferred F (17, "0_F0") is not among them, its
/// alternative E (16, "0_E0") is. On family 6, whose cells have no z, the line reaches A and E there.
TEST(SampleDies, EachLabsFirstLabLineReachesItsMuxesAndOnFamilyFiftyOnlyThemAtTheFirstLut) {
    TEMPORARY_FOLDER folder;
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    using PORTS = std::multimap<DB_INPUT_PORT_TYPE, int>;
    for (SAMPLE const& sample : s_samples) {
        SCOPED_TRACE(sample.name);
        bool const with_z = sample.recipe.m_family == DEV_FAMILY_GALDERMOOR;
        SAMPLE_BUILDER sampled(sample.recipe);
        ZORD_ROUTE_INFO_BODY const& route = *sampled.m_die->get_route_info()->get_body();
        ZORD_PLACE_INFO_BODY const& place = *sampled.m_die->get_place_info()->get_body();
        std::set<unsigned> driven;
        for (ZORD_ROUTE_ELEMENT const& element : route.get_element_list())
            for (unsigned const fanout : zord_die_fanouts(element))
                driven.insert(fanout);
        int labs = 0;
        for (int x = 6; x <= sample.recipe.m_nx - 2; ++x)
            for (int y = 2; y <= sample.recipe.m_ny - 2; ++y) {
                unsigned const line = route.get_global_id(re(276), x, y, 0, 0);
                unsigned const lut = place.get_global_id(508, x, y, 0);
                ASSERT_NE(line, ZORD_ILLEGAL_GID);
                ASSERT_NE(lut, ZORD_ILLEGAL_GID);
                EXPECT_TRUE(driven.contains(line)) << x << " " << y;
                std::set<std::string> muxes;
                route.get_list_of_leims_reachable_from_lab_or_local_line(line, lut, muxes);
                EXPECT_EQ(muxes, (std::set<std::string>{"0_A", "0_E0"})) << x << " " << y;
                PORTS ports;
                route.get_list_of_ports_reachable_from_lab_or_local_line(line, lut, ports);
                EXPECT_EQ(ports, with_z ? PORTS{}
                                        : (PORTS{{DB_INPUT_PORT_TYPE{12}, 0}, {DB_INPUT_PORT_TYPE{16}, 0}}))
                    << x << " " << y;
                ++labs;
            }
        EXPECT_EQ(labs, (sample.recipe.m_nx - 7) * (sample.recipe.m_ny - 3));
        ZORD_TIM_INTERFACE& tim = PROBE::tim_interface(*sampled.m_builder);
        auto const tree = tim.build_delay_tree({route.get_global_id(re(276), 0)});
        s_tim_delay_tree_node const* const sink = tree.get()->children[0]->children[0];
        EXPECT_EQ(sink->gid, place.get_global_id(508, 6, 2, 0));
        EXPECT_EQ(static_cast<int>(sink->iport_type), 16);
    }
}

} // namespace
