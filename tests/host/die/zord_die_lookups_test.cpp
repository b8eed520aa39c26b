#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/dev/model/dev_location.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_element_desc_keys.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace {

DEV_ELEMENT_ENUM type(int value) {
    return static_cast<DEV_ELEMENT_ENUM>(value);
}

/// A device whose basic info describes no element, and a die of it that the device does not hold.
struct EMPTY_DIE {
    std::unique_ptr<DEV_DEVICE> device = [] {
        auto* const body = new DEV_DEVICE_BODY;
        body->m_basic_info = new DEV_BASIC_INFO(new DEV_BASIC_INFO_BODY);
        return std::unique_ptr<DEV_DEVICE>(new DEV_DEVICE(body));
    }();
    ZORD_DIE_INFO die{device.get()};
    ZORD_DIE_BUILDER build{&die, 8, 6};
};

// What the placement grid's body answers to anyone, and what only its handle gives out.
template <class BODY>
concept BODY_ANSWERS_ITS_OWN_QUERIES = requires(BODY const& body) {
    body.get_nx();
    body.get_ny();
    body.get_global_id(0, 0, 0, 0);
    body.get_global_id(0, 0);
    body.get_place_block(0u);
    body.get_blk_type_info_list();
    body.get_blk_interfaces_info();
    body.get_third_dimension_enum();
};
template <class BODY>
concept BODY_ANSWERS_LOAD = requires(BODY const& body) {
    body.load_data();
};
template <class BODY>
concept BODY_ANSWERS_THREE_INT_LOOKUP = requires(BODY const& body) {
    body.get_global_id(0, 0, 0);
};
template <class BODY>
concept BODY_ANSWERS_HIERARCHY = requires(BODY const& body) {
    body.get_hierarchy_info();
    body.get_subblock_info(0u);
};
template <class BODY>
concept BODY_ANSWERS_WALKS = requires(BODY const& body, std::vector<unsigned>& gids) {
    body.get_top_level_blocks_at_coordinate(0, 0, gids);
    body.get_blocks_at_coordinate(0, 0, gids);
    body.get_block_overlaps(0, 0);
    body.get_num_element(DEV_ELEMENT_INVALID);
};

TEST(DieLookups, ThePlacementBodyAnswersOnlyWhatIsAskedOfItAndTheHandleTheRest) {
    static_assert(BODY_ANSWERS_ITS_OWN_QUERIES<ZORD_PLACE_INFO_BODY>);
    static_assert(!BODY_ANSWERS_LOAD<ZORD_PLACE_INFO_BODY> && BODY_ANSWERS_LOAD<ZORD_PLACE_INFO>);
    static_assert(!BODY_ANSWERS_THREE_INT_LOOKUP<ZORD_PLACE_INFO_BODY> &&
                  BODY_ANSWERS_THREE_INT_LOOKUP<ZORD_PLACE_INFO>);
    static_assert(!BODY_ANSWERS_HIERARCHY<ZORD_PLACE_INFO_BODY> && BODY_ANSWERS_HIERARCHY<ZORD_PLACE_INFO>);
    static_assert(!BODY_ANSWERS_WALKS<ZORD_PLACE_INFO_BODY> && BODY_ANSWERS_WALKS<ZORD_PLACE_INFO>);
    SUCCEED();
}

TEST(DieLookups, EachTypesElementsLieTogetherInTheElementList) {
    EMPTY_DIE d;
    for (int i = 0; i < 3; ++i)
        d.build.add_route_element(type(264), i, 0);
    for (int i = 0; i < 2; ++i)
        d.build.add_route_element(type(276), i, 1);
    auto const& info = d.die.get_route_info()->get_body()->get_route_element_list_info();
    ASSERT_EQ(info.size(), static_cast<std::size_t>(DEV_ELEMENT_MAX));
    EXPECT_EQ(info[264].first, 0u);
    EXPECT_EQ(info[264].count, 3u);
    EXPECT_EQ(info[276].first, 3u);
    EXPECT_EQ(info[276].count, 2u);
    EXPECT_EQ(info[269].count, 0u);
    // An element added later is seen at the next request.
    d.build.add_route_element(type(269), 0, 0);
    EXPECT_EQ(d.die.get_route_info()->get_body()->get_route_element_list_info()[269].first, 5u);
}

TEST(DieLookupsDeathTest, ScatteredElementsOfOneTypeAreRefused) {
    EMPTY_DIE d;
    d.build.add_route_element(type(264), 0, 0);
    d.build.add_route_element(type(276), 0, 0);
    d.build.add_route_element(type(264), 1, 0);
    EXPECT_FATAL(d.die.get_route_info()->get_body()->get_route_element_list_info(), "are not consecutive");
}

/// Every routing element has a timing node: the die's data where it gave some, zeros where it gave none. The
/// loads' grid cells are those of the elements that the edges drive.
TEST(DieLookups, EveryRoutingElementAnswersATimingNodeByValue) {
    EMPTY_DIE d;
    unsigned const wire = d.build.add_route_element(type(264), 1, 2);
    unsigned const load = d.build.add_route_element(type(276), 4, 3);
    unsigned const untimed = d.build.add_route_element(type(276), 5, 3);
    d.build.add_edge(wire, load);
    d.build.add_edge(wire, untimed);
    d.build.set_timing_node(wire, 160.0f, 0.5f, 0.25f,
                            {DEV_ROUTING_SWITCH_ENUM{7}, DEV_ROUTING_SWITCH_ENUM{9}});
    d.build.set_loads(wire, {{1, 40}, {0, 160}});
    d.build.set_driver_positions(wire, {0, 80});
    ZORD_ROUTE_TIMING_INFO const* const timing = d.die.get_route_timing_info();

    ZORD_ROUTE_TIMING_NODE const node = timing->get_timing_node(wire);
    EXPECT_EQ(node.get_length(), 160);
    EXPECT_FLOAT_EQ(node.get_resistance_per_micron(), 0.5f);
    EXPECT_FLOAT_EQ(node.get_capacitance_per_micron(), 0.25f);
    EXPECT_EQ(node.get_num_drivers(), 2);
    EXPECT_EQ(node.get_driver_type(1), DEV_ROUTING_SWITCH_ENUM{9});
    EXPECT_EQ(node.get_driver_pos(1), 80);
    EXPECT_EQ(node.get_load_idriver(0), 1);
    int position = -1;
    int x = -1;
    int y = -1;
    node.get_load(1, position, x, y);
    EXPECT_EQ(std::tuple(position, x, y), std::tuple(160, 5, 3));

    for (unsigned const gid : {untimed, load, ZORD_ILLEGAL_GID}) {
        SCOPED_TRACE(gid);
        ZORD_ROUTE_TIMING_NODE const zeros = timing->get_body()->get_timing_node(gid);
        EXPECT_EQ(zeros.get_length(), 0);
        EXPECT_FLOAT_EQ(zeros.get_resistance_per_micron(), 0.0f);
        EXPECT_FLOAT_EQ(zeros.get_capacitance_per_micron(), 0.0f);
        EXPECT_EQ(zeros.get_num_drivers(), 0);
        EXPECT_EQ(zeros.get_driver_type(0), DEV_ROUTING_SWITCH_INVALID);
        EXPECT_EQ(zeros.get_driver_pos(0), 0);
        EXPECT_EQ(zeros.get_load_idriver(0), 0);
        zeros.get_load(0, position, x, y);
        EXPECT_EQ(std::tuple(position, x, y), std::tuple(0, 0, 0));
    }
}

/// One node group of a type holds the interface's nodes of that type by index, each with its name and its
/// fanouts, whichever the die gave first; an index that the die skipped holds no node.
TEST(DieLookups, ANodeGroupGivesEachNodeItsIndexNameAndFanouts) {
    using FANOUT = ZORD_ROUTE_BLOCK_INTERFACE_NODE::FANOUT;
    EMPTY_DIE d;
    d.build.add_interface_node("LAB", type(532), 2, {FANOUT{type(508), 7}});
    d.build.add_node_group("LAB", type(532), 2, "1_E1");
    d.build.add_node_group("LAB", type(532), 0, "0_A");
    d.build.add_lim_interface_node("LAB", type(276), 1, {FANOUT{type(532), 0}, FANOUT{type(532), 2}});
    ZORD_ROUTE_INFO_BODY const* const route = d.die.get_route_info()->get_body();

    auto const& muxes =
        route->get_block_interface(ZORD_BLOCK_INTERFACE_TYPE_ROUTING, "LAB")->get_node_group(type(532));
    ASSERT_EQ(muxes.size(), 3u);
    ASSERT_NE(muxes[0], nullptr);
    EXPECT_EQ(muxes[0]->get_index(), 0);
    EXPECT_EQ(muxes[0]->get_name(), "0_A");
    EXPECT_TRUE(muxes[0]->get_fanout_list().empty());
    EXPECT_EQ(muxes[1], nullptr);
    ASSERT_NE(muxes[2], nullptr);
    EXPECT_EQ(muxes[2]->get_index(), 2);
    EXPECT_EQ(muxes[2]->get_name(), "1_E1");
    ASSERT_EQ(muxes[2]->get_fanout_list().size(), 1u);
    EXPECT_EQ(muxes[2]->get_fanout_list()[0].index, 7);

    ZORD_ROUTE_BLOCK_INTERFACE const* const lim =
        route->get_block_interface(ZORD_BLOCK_INTERFACE_TYPE_LIM, "LAB");
    auto const& lines = lim->get_node_group(type(276));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], nullptr);
    ASSERT_NE(lines[1], nullptr);
    EXPECT_EQ(lines[1]->get_name(), "");
    EXPECT_EQ(lines[1]->get_fanout_list().size(), 2u);
    EXPECT_TRUE(lim->get_node_group(type(532)).empty());
}

TEST(DieLookups, ABlockOfATypeIsFoundByItsZOrItsSubLocation) {
    EMPTY_DIE d;
    d.build.add_block_type(type(227));
    d.build.add_block_type(type(508));
    unsigned const lab = d.build.add_block(type(227), 3, 2, 4);
    unsigned const cell = d.build.add_block(type(508), 3, 2, 1, lab);
    unsigned const placed_by_z = d.build.add_block(type(508), 3, 2, 2, lab, {}, 6);
    ZORD_PLACE_INFO const* const place = d.die.get_place_info();
    EXPECT_EQ(place->get_global_id(227, 3, 2, 4), lab);
    EXPECT_EQ(place->get_global_id(508, 3, 2, 1), cell);
    EXPECT_EQ(place->get_global_id(508, 3, 2, 6), placed_by_z) << "a block with z is found by its z";
    EXPECT_EQ(place->get_global_id(508, 3, 2, 2), ZORD_ILLEGAL_GID) << "not by its sub-location";
    // Without z, the first block of the type there that has none.
    EXPECT_EQ(place->get_global_id(227, 3, 2, -1), lab);
    EXPECT_EQ(place->get_global_id(508, 3, 2, -1), cell);
    EXPECT_EQ(place->get_global_id(227, 3, 2, 0), ZORD_ILLEGAL_GID);
    EXPECT_EQ(place->get_global_id(227, 4, 2, -1), ZORD_ILLEGAL_GID);
    EXPECT_EQ(place->get_global_id(227, -1, 99, -1), ZORD_ILLEGAL_GID);
    // Type 0 and the three-argument form name the block at the place, the innermost there.
    EXPECT_EQ(place->get_global_id(0, 3, 2, 1), cell);
    EXPECT_EQ(place->get_global_id(3, 2, 4), lab);
}

TEST(DieLookups, ABlockOfATypeAtAPlaceIsNeverTheTypesBlockOfThatIndex) {
    // Two LABs, at x 5 and x 3: the LAB at (3, 1) is the type's block 1, and the type has no block 3.
    EMPTY_DIE d;
    d.build.add_block_type(type(227));
    unsigned const east = d.build.add_block(type(227), 5, 1, 0);
    unsigned const west = d.build.add_block(type(227), 3, 1, 0);
    ZORD_PLACE_INFO const* const place = d.die.get_place_info();
    EXPECT_EQ(place->get_global_id(227, 3, 1, 0), west);
    EXPECT_EQ(place->get_global_id(227, 5, 1, 0), east);
    EXPECT_EQ(place->get_global_id(227, 1, 1, 0), ZORD_ILLEGAL_GID);
    EXPECT_EQ(place->get_global_id(227, 0), east);
    EXPECT_EQ(place->get_global_id(227, 1), west);
    EXPECT_EQ(place->get_global_id(227, 2), ZORD_ILLEGAL_GID);
}

/// A die worked by hand: two LABs at (1, 1) and (2, 1), each with two LAB lines; a clock buffer output at
/// each LAB; a wire that runs from (2, 1) down to (1, 1), which lies at its low corner, (1, 1), like every
/// wire, whichever end drives it. At both LABs the local-interconnect interface "LAB" lets LAB line 0 there
/// feed two local input muxes and LAB line 1 one.
///
///   record  element            at      index there   index in its type   text
///   0       LAB line (276)     (1, 1)  0             0                   LAB_LINE:0
///   1       LAB line (276)     (1, 1)  1             1                   LAB_LINE:1
///   2       LAB line (276)     (2, 1)  0             2                   LAB_LINE:2
///   3       LAB line (276)     (2, 1)  1             3                   LAB_LINE:3
///   4       clock out (515)    (1, 1)  0             0                   ELEMENT_515:0
///   5       clock out (515)    (2, 1)  0             1                   ELEMENT_515:1
///   6       wire (264)         (1, 1)  0             0                   ELEMENT_264:0
struct HAND_DIE : EMPTY_DIE {
    HAND_DIE() {
        build.add_block_type(type(227));
        labs[0] = build.add_block(type(227), 1, 1, 0);
        labs[1] = build.add_block(type(227), 2, 1, 0);
        for (int lab = 0; lab < 2; ++lab)
            for (int line = 0; line < 2; ++line)
                lines[lab][line] = build.add_route_element(type(276), lab + 1, 1);
        for (int lab = 0; lab < 2; ++lab)
            clock_outs[lab] = build.add_route_element(type(515), lab + 1, 1);
        wire = build.add_route_element(type(264), 1, 1);
        build.set_direction(wire, 1);
        build.set_length(wire, 1);
        build.add_edge(wire, lines[0][1]);
        using FANOUT = ZORD_ROUTE_BLOCK_INTERFACE_NODE::FANOUT;
        for (int lab = 0; lab < 2; ++lab)
            build.set_block_interface(lab + 1, 1, "LAB", ZORD_BLOCK_INTERFACE_TYPE_LIM);
        build.add_lim_interface_node("LAB", type(276), 0, {FANOUT{type(532), 0}, FANOUT{type(532), 2}});
        build.add_lim_interface_node("LAB", type(276), 1, {FANOUT{type(532), 1}});
    }
    unsigned labs[2] = {};
    unsigned lines[2][2] = {};
    unsigned clock_outs[2] = {};
    unsigned wire = 0;
};

TEST(DieLookups, AnElementsIndexCountsItsTypeAtItsPosition) {
    HAND_DIE d;
    ZORD_ROUTE_INFO_BODY const* const route = d.die.get_route_info()->get_body();
    struct CASE {
        unsigned m_gid;
        int m_x;
        int m_index;
        char const* m_text;
    } const cases[] = {
        {d.lines[0][0], 1, 0, "LAB_LINE:0"},      {d.lines[0][1], 1, 1, "LAB_LINE:1"},
        {d.lines[1][0], 2, 0, "LAB_LINE:2"},      {d.lines[1][1], 2, 1, "LAB_LINE:3"},
        {d.clock_outs[0], 1, 0, "ELEMENT_515:0"}, {d.clock_outs[1], 2, 0, "ELEMENT_515:1"},
        {d.wire, 1, 0, "ELEMENT_264:0"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_text);
        ZORD_ROUTE_ELEMENT const* const element = route->get_route_element(c.m_gid);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->get_index(), c.m_index);
        EXPECT_EQ(element->get_x(), c.m_x);
        EXPECT_EQ(route->get_global_id(element->get_element_enum(), c.m_x, 1, 0, c.m_index), c.m_gid);
        // The text names the one element, by its index in its type.
        EXPECT_EQ(route->get_string_representation(c.m_gid), c.m_text);
        EXPECT_EQ(route->get_global_id(std::string(c.m_text)), c.m_gid);
    }
    EXPECT_EQ(route->get_global_id(type(276), 3), d.lines[1][1]);
    EXPECT_EQ(route->get_global_id(type(276), 2, 1, 0, 2), ZORD_ILLEGAL_GID) << "two lines at (2, 1)";
    // The record of an id is the id with the mask bits cleared; a type's first record starts its count.
    auto const& list_info = route->get_route_element_list_info();
    EXPECT_EQ(list_info[515].first, 4u);
    EXPECT_EQ(d.clock_outs[1] & ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK, 5u);
    EXPECT_EQ(route->get_route_element(d.wire)->get_fanout_incl_purely_redundant_edges(0), d.lines[0][1]);
}

TEST(DieLookups, ALinesLocalInputMuxCountIsItsNodeAtItsPlaceByItsIndexThere) {
    HAND_DIE d;
    ZORD_ROUTE_INFO_BODY const* const route = d.die.get_route_info()->get_body();
    // Line 0 at either LAB feeds two muxes and line 1 one; the lines at (2, 1) are 2 and 3 of their type,
    // which the interface has no node for. What is no LAB or local line feeds none.
    struct CASE {
        unsigned m_gid;
        int m_count;
    } const cases[] = {{d.lines[0][0], 2}, {d.lines[0][1], 1},   {d.lines[1][0], 2},
                       {d.lines[1][1], 1}, {d.clock_outs[1], 0}, {d.wire, 0}};
    for (CASE const& c : cases)
        EXPECT_EQ(route->get_num_leim_fanout_from_lab_or_local_line(c.m_gid), c.m_count) << c.m_gid;
}

TEST(DieLookups, LocationKindOneIsTheIndexAtThePlace) {
    HAND_DIE d;
    auto* const clock_out_body = new DEV_ELEMENT_DESC_BODY;
    clock_out_body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, 515);
    DEV_ELEMENT_DESC const clock_out(clock_out_body);
    // Each clock buffer output is index 0 at its own place.
    for (unsigned const gid : d.clock_outs) {
        DEV_LOCATION location;
        d.die.get_location(gid, location);
        EXPECT_EQ(location[DEV_LOCATION_INDEX], 0);
        EXPECT_EQ(d.die.get_global_id(location, &clock_out), gid);
    }
    DEV_LOCATION line;
    d.die.get_location(d.lines[1][1], line);
    EXPECT_EQ(line[DEV_LOCATION_INDEX], 1);
    EXPECT_EQ(line[DEV_LOCATION_X], 2);
    DEV_LOCATION wire;
    d.die.get_location(d.wire, wire);
    EXPECT_EQ(wire[DEV_LOCATION_X], 1) << "a decreasing wire lies at its low corner";
    EXPECT_EQ(wire[DEV_LOCATION_INDEX], 0);
    // Without its place an index names no element.
    DEV_LOCATION index_only;
    index_only[DEV_LOCATION_INDEX] = 0;
    EXPECT_EQ(d.die.get_global_id(index_only, &clock_out), ZORD_ILLEGAL_GID);
    DEV_LOCATION beyond = line;
    beyond[DEV_LOCATION_INDEX] = 1;
    beyond[DEV_LOCATION_X] = 1;
    EXPECT_EQ(d.die.get_global_id(beyond, &clock_out), ZORD_ILLEGAL_GID) << "one clock output at (1, 1)";
}

TEST(DieLookups, ARoutingElementsSubLocationIsPartOfItsPlace) {
    // Two clock buffer outputs in cell (3, 2), at sub-locations 0 and 1, and one without a sub-location
    // in cell (4, 2): each is index 0 at its place, and an index at a sub-location that holds none names
    // nothing.
    EMPTY_DIE d;
    unsigned const outs[] = {d.build.add_route_element(type(515), 3, 2, 0),
                             d.build.add_route_element(type(515), 3, 2, 1),
                             d.build.add_route_element(type(515), 4, 2)};
    auto* const clock_out_body = new DEV_ELEMENT_DESC_BODY;
    clock_out_body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, 515);
    DEV_ELEMENT_DESC const clock_out(clock_out_body);
    ZORD_ROUTE_INFO_BODY const* const route = d.die.get_route_info()->get_body();
    struct CASE {
        unsigned gid;
        int x;
        int sub_location;
        int location_kind_15;
    } const cases[] = {{outs[0], 3, 0, 0}, {outs[1], 3, 1, 1}, {outs[2], 4, 0, -1}};
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.sub_location);
        EXPECT_EQ(route->get_global_id(type(515), c.x, 2, c.sub_location, 0), c.gid);
        DEV_LOCATION location;
        d.die.get_location(c.gid, location);
        EXPECT_EQ(location[DEV_LOCATION_INDEX], 0);
        EXPECT_EQ(location[DEV_LOCATION_SUB_LOC], c.location_kind_15);
        EXPECT_EQ(d.die.get_global_id(location, &clock_out), c.gid);
    }
    EXPECT_EQ(route->get_global_id(type(515), 3, 2, 1, 1), ZORD_ILLEGAL_GID);
    EXPECT_EQ(route->get_global_id(type(515), 3, 2, 2, 0), ZORD_ILLEGAL_GID);
    EXPECT_EQ(route->get_global_id(type(515), 4, 2, 1, 0), ZORD_ILLEGAL_GID);
}

TEST(DieLookups, ABlockPortElementIsFoundAgainAtTheLocationThatTheDieGivesIt) {
    // A clock buffer's input and output ports on two buffers of one cell, at sub-locations 0 and 1. Each
    // port element's location names its buffer's place, and that location, with the element's own index,
    // names the element again.
    EMPTY_DIE d;
    d.build.add_block_type(type(227), {{"clkin", 'I', 0, 1}, {"clkout", 'O', 0, 1}});
    unsigned const buffers[] = {d.build.add_block(type(227), 3, 2, 0), d.build.add_block(type(227), 3, 2, 1)};
    auto* const out_body = new DEV_ELEMENT_DESC_BODY;
    out_body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, 515);
    DEV_ELEMENT_DESC const clock_out(out_body);
    auto* const in_body = new DEV_ELEMENT_DESC_BODY;
    in_body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, 513);
    DEV_ELEMENT_DESC const clock_in(in_body);
    auto* const block_body = new DEV_ELEMENT_DESC_BODY;
    block_body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, 227);
    DEV_ELEMENT_DESC const buffer(block_body);
    for (int sub_location = 0; sub_location < 2; ++sub_location) {
        SCOPED_TRACE(sub_location);
        unsigned const block = buffers[sub_location];
        unsigned const in = d.build.add_block_port_element(type(513), block, 'I', "clkin", 0);
        unsigned const out = d.build.add_block_port_element(type(515), block, 'O', "clkout", 0);
        DEV_LOCATION location;
        d.die.get_location(in, location);
        EXPECT_EQ(location[DEV_LOCATION_SUB_LOC], sub_location);
        EXPECT_EQ(d.die.get_global_id(location, &buffer), block);
        d.die.get_location(out, location);
        EXPECT_EQ(location[DEV_LOCATION_SUB_LOC], sub_location);
        EXPECT_EQ(d.die.get_global_id(location, &clock_out), out);
        d.die.get_location(in, location);
        EXPECT_EQ(d.die.get_global_id(location, &clock_in), in);
    }
}

TEST(DieLookups, TheDieAndItsBodyNameEachOther) {
    EMPTY_DIE d;
    DEV_DIE_INFO& die = d.die;
    ZORD_DIE_INFO_BODY* const body = die.get_body()->cast_to_zor_die_info();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(static_cast<void*>(body), static_cast<void*>(die.get_body()));
    EXPECT_EQ(die.cast_to_zor_die_info(), &d.die);
    EXPECT_EQ(d.die.get_device(), d.device.get());
    EXPECT_EQ(body->get_route_info(), d.die.get_route_info());
    EXPECT_EQ(body->get_place_info(), d.die.get_place_info());
    EXPECT_EQ(body->get_route_timing_info(), d.die.get_route_timing_info());
    unsigned const wire = d.build.add_route_element(type(264), 0, 0);
    EXPECT_TRUE(body->is_router_id(wire));
    EXPECT_FALSE(body->is_router_id(ZORD_ILLEGAL_GID));
}

TEST(DieLookups, LongLineExtensionsBelongToTheirImplementation) {
    EMPTY_DIE d;
    d.build.add_block_type(type(227));
    d.build.set_long_line_extension(type(227), 3, 2, 5);
    d.build.set_long_line_extension(type(227), 3, 4, 1);
    d.build.set_long_line_extension(type(227), 7, 1, 1);
    auto const& list = d.die.get_place_info()->get_block_type(type(227))->get_physical_implementation_list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->get_phys_impl_enum(), 3);
    EXPECT_EQ(list[0]->get_horizontal_extension(), 4);
    EXPECT_EQ(list[0]->get_vertical_extension(), 1);
    EXPECT_EQ(list[1]->get_phys_impl_enum(), 7);
    EXPECT_FALSE(d.die.get_place_info()->get_block_type(type(227))->is_composite());
}

TEST(DieLookups, APlaceBlockHandsOverItsTypesImplementationRecord) {
    EMPTY_DIE d;
    d.build.add_block_type(type(227));
    d.build.set_long_line_extension(type(227), 7, 2, 5);
    unsigned const listed = d.build.add_block(type(227), 1, 1, 0, ZORD_ILLEGAL_GID, {}, -1, 7);
    // A block whose implementation the die has not described yet still has its record, in the type's list.
    unsigned const unlisted = d.build.add_block(type(227), 2, 1, 0, ZORD_ILLEGAL_GID, {}, -1, 9);
    // Records keep their place while the die grows.
    for (int more = 10; more < 40; ++more)
        d.build.set_long_line_extension(type(227), more, 0, 0);

    ZORD_PLACE_INFO const* const place = d.die.get_place_info();
    auto const& list = place->get_block_type(type(227))->get_physical_implementation_list();
    ASSERT_EQ(list.size(), 32u);
    EXPECT_EQ(place->get_place_block(listed)->get_physical_implementation(), list[0]);
    EXPECT_EQ(list[0]->get_horizontal_extension(), 2);
    ZORD_BLK_PHYSICAL_IMPLEMENTATION const* const added =
        place->get_place_block(unlisted)->get_physical_implementation();
    EXPECT_EQ(added, list[1]);
    EXPECT_EQ(added->get_phys_impl_enum(), 9);
    EXPECT_EQ(added->get_horizontal_extension(), 0);
    for (ZORD_BLK_PHYSICAL_IMPLEMENTATION const* each : list)
        EXPECT_NE(each, nullptr);
}

} // namespace

TEST(DieLookups, ABlockPortIsFoundOnlyUnderTheNameThatTheDieGivesIt) {
    EMPTY_DIE d;
    d.build.add_block_type(type(227), {{"dataa", 'I', DB_IPORT_DATAA, 4}, {"q", 'O', 0, 1}});
    unsigned const a = d.build.add_block(type(227), 1, 1, 0);
    unsigned const b = d.build.add_block(type(227), 2, 1, 0);
    unsigned a_data[4];
    for (int bit = 0; bit < 4; ++bit)
        a_data[bit] = d.build.add_block_port_element(type(264), a, 'I', "dataa", bit);
    unsigned const a_q = d.build.add_block_port_element(type(276), a, 'O', "q", 0);
    unsigned const b_data = d.build.add_block_port_element(type(264), b, 'I', "dataa", 2);
    ZORD_ROUTE_INFO const* const route = d.die.get_route_info();

    struct CASE {
        unsigned m_block;
        char m_direction;
        char const* m_name;
        unsigned m_found;
    } const cases[] = {
        {a, 'I', "dataa[0]", a_data[0]},
        {a, 'I', "dataa[3]", a_data[3]},
        {a, 'O', "q[0]", a_q},
        {b, 'I', "dataa[2]", b_data},
        {b, 'I', "dataa[0]", ZORD_ILLEGAL_GID},
        {a, 'O', "dataa[0]", ZORD_ILLEGAL_GID},
        {a, 'I', "q[0]", ZORD_ILLEGAL_GID},
        {a, 'I', "dataa[4]", ZORD_ILLEGAL_GID},
        {a, 'I', "dataa[03]", ZORD_ILLEGAL_GID},
        {a, 'I', "dataa[+3]", ZORD_ILLEGAL_GID},
        {a, 'I', "dataa[-1]", ZORD_ILLEGAL_GID},
        {a, 'I', "dataa[ 3]", ZORD_ILLEGAL_GID},
        {a, 'I', "dataa[4294967299]", ZORD_ILLEGAL_GID},
        {a, 'I', "dataa[3", ZORD_ILLEGAL_GID},
        {a, 'I', "dataa3]", ZORD_ILLEGAL_GID},
        {a, 'I', "dataa[]", ZORD_ILLEGAL_GID},
        {a, 'I', "dataa[3]]", ZORD_ILLEGAL_GID},
        {a, 'I', "dataa", ZORD_ILLEGAL_GID},
        {a, 'I', "[0]", ZORD_ILLEGAL_GID},
        {a, 'I', "DATAA[0]", ZORD_ILLEGAL_GID},
        {a_q, 'I', "dataa[0]", ZORD_ILLEGAL_GID},
        {ZORD_ILLEGAL_GID, 'I', "dataa[0]", ZORD_ILLEGAL_GID},
    };
    for (CASE const& c : cases)
        EXPECT_EQ(route->get_block_icd_port_gid(c.m_block, c.m_direction, c.m_name), c.m_found)
            << c.m_direction << " " << c.m_name;
    EXPECT_EQ(route->get_block_icd_port_gid(a, std::string("INPUT"), "dataa[1]"), a_data[1]);
    EXPECT_EQ(route->get_block_port_gid(a, DB_IPORT_DATAA, 3), a_data[3]);
    EXPECT_EQ(route->get_block_port_gid(b, DB_IPORT_DATAA, 2), b_data);
    EXPECT_EQ(route->get_block_port_gid(a, DB_IPORT_DATAA, -1), ZORD_ILLEGAL_GID);
    std::string name;
    ASSERT_TRUE(route->get_blc_icd_port_name(b_data, &name));
    EXPECT_EQ(name, "dataa[2]");
    EXPECT_EQ(ZORD_DIE_READER::block_port(*route, a), nullptr) << "a block is no block-port element";
}

/// A LAB line that reaches two input bits of a LUT, an input of the LUT's LAB, an output of the LUT and a
/// port of another LUT: only the first two are the LUT's input ports, and only the third is the LAB's.
TEST(DieLookups, ALineReachesOnlyTheInputPortsOfTheSinkItself) {
    EMPTY_DIE d;
    d.build.add_block_type(type(227), {{"datae", 'I', DB_IPORT_DATAE, 1}});
    d.build.add_block_type(
        type(508),
        {{"dataa", 'I', DB_IPORT_DATAA, 2}, {"datab", 'I', DB_IPORT_DATAB, 1}, {"combout", 'O', 0, 1}});
    unsigned const lab = d.build.add_block(type(227), 3, 2, 0);
    unsigned const lut = d.build.add_block(type(508), 3, 2, 1, lab);
    unsigned const other_lut = d.build.add_block(type(508), 3, 2, 2, lab);
    unsigned const line = d.build.add_route_element(type(276), 3, 2);
    unsigned const idle = d.build.add_route_element(type(276), 3, 2);
    for (unsigned const port : {d.build.add_block_port_element(type(43), lut, 'I', "dataa", 1),
                                d.build.add_block_port_element(type(43), lab, 'I', "datae", 0),
                                d.build.add_block_port_element(type(43), lut, 'O', "combout", 0),
                                d.build.add_block_port_element(type(43), other_lut, 'I', "datab", 0),
                                d.build.add_block_port_element(type(43), lut, 'I', "datab", 0)})
        d.build.add_edge(line, port);
    ZORD_ROUTE_INFO_BODY const* const route = d.die.get_route_info()->get_body();

    using PORTS = std::multimap<DB_INPUT_PORT_TYPE, int>;
    PORTS of_lut;
    route->get_list_of_ports_reachable_from_lab_or_local_line(line, lut, of_lut);
    EXPECT_EQ(of_lut, (PORTS{{DB_IPORT_DATAA, 1}, {DB_IPORT_DATAB, 0}}));
    PORTS of_lab;
    route->get_list_of_ports_reachable_from_lab_or_local_line(line, lab, of_lab);
    EXPECT_EQ(of_lab, (PORTS{{DB_IPORT_DATAE, 0}}));
    // What the line does not drive, and an id that is no line, add nothing.
    PORTS none;
    route->get_list_of_ports_reachable_from_lab_or_local_line(idle, lut, none);
    route->get_list_of_ports_reachable_from_lab_or_local_line(lut, lut, none);
    EXPECT_TRUE(none.empty());
}

/// The muxes that a line reaches: the fanouts of its node in the local-interconnect interface at its cell
/// (its type, its index there), named by the nodes of the routing interface at the sink's cell. LABs at
/// (3, 2), (4, 2) and (3, 3) share the local-interconnect interface "LIM"; their routing interfaces are
/// "LAB_A", "LAB_B" and "LAB_C", whose muxes 0 to 3 are named "0_A", "0_E0", "4_F0", unnamed, "0_B", "0_C",
/// and "0_D", "0_G". LAB line 0 feeds muxes 1, 0 and 1 again; LAB line 1 muxes 2, 3 and 7 (which none has);
/// local line 0 mux 0; LAB line 2 has no node, and the wire's node is no line's.
TEST(DieLookups, ALinesMuxesAreItsLocalInterconnectFanoutsNamedInTheSinksBlock) {
    EMPTY_DIE d;
    d.build.add_block_type(type(227));
    d.build.add_block_type(type(508));
    unsigned const lab_a = d.build.add_block(type(227), 3, 2, 0);
    unsigned const lut_a = d.build.add_block(type(508), 3, 2, 1, lab_a);
    unsigned const lab_b = d.build.add_block(type(227), 4, 2, 0);
    unsigned const lut_b = d.build.add_block(type(508), 4, 2, 1, lab_b);
    unsigned const lab_c = d.build.add_block(type(227), 3, 3, 0);
    unsigned const lut_c = d.build.add_block(type(508), 3, 3, 1, lab_c);
    unsigned const line0 = d.build.add_route_element(type(276), 3, 2);
    unsigned const line1 = d.build.add_route_element(type(276), 3, 2);
    unsigned const bare = d.build.add_route_element(type(276), 3, 2);
    unsigned const local0 = d.build.add_route_element(type(43), 3, 2);
    unsigned const wire = d.build.add_route_element(type(264), 3, 2);
    // LAB line 3 of its type, the first at its cell.
    unsigned const far0 = d.build.add_route_element(type(276), 4, 2);
    using FANOUT = ZORD_ROUTE_BLOCK_INTERFACE_NODE::FANOUT;
    DEV_ELEMENT_ENUM const mux = type(532);
    for (int x : {3, 4})
        d.build.set_block_interface(x, 2, "LIM", ZORD_BLOCK_INTERFACE_TYPE_LIM);
    d.build.set_block_interface(3, 3, "LIM", ZORD_BLOCK_INTERFACE_TYPE_LIM);
    d.build.set_block_interface(3, 2, "LAB_A");
    d.build.set_block_interface(4, 2, "LAB_B");
    d.build.set_block_interface(3, 3, "LAB_C");
    d.build.add_lim_interface_node("LIM", type(276), 0, {FANOUT{mux, 1}, FANOUT{mux, 0}, FANOUT{mux, 1}});
    d.build.add_lim_interface_node("LIM", type(276), 1, {FANOUT{mux, 2}, FANOUT{mux, 3}, FANOUT{mux, 7}});
    d.build.add_lim_interface_node("LIM", type(43), 0, {FANOUT{mux, 0}});
    d.build.add_lim_interface_node("LIM", type(264), 0, {FANOUT{mux, 2}});
    short index = 0;
    for (char const* const name : {"0_A", "0_E0", "4_F0"})
        d.build.add_node_group("LAB_A", mux, index++, name);
    d.build.add_interface_node("LAB_A", mux, 3, {});
    d.build.add_node_group("LAB_B", mux, 0, "0_B");
    d.build.add_node_group("LAB_B", mux, 1, "0_C");
    d.build.add_node_group("LAB_C", mux, 0, "0_D");
    d.build.add_node_group("LAB_C", mux, 1, "0_G");
    ZORD_ROUTE_INFO_BODY const* const route = d.die.get_route_info()->get_body();

    using NAMES = std::set<std::string>;
    struct CASE {
        char const* m_what;
        unsigned m_line;
        unsigned m_sink;
        NAMES m_names;
    } const cases[] = {
        {"LAB line 0 to its LUT", line0, lut_a, {"0_A", "0_E0"}},
        {"LAB line 0 to its LAB", line0, lab_a, {"0_A", "0_E0"}},
        {"LAB line 1", line1, lut_a, {"4_F0"}},
        {"local line 0", local0, lut_a, {"0_A"}},
        {"a line without a node", bare, lut_a, {}},
        {"a wire", wire, lut_a, {}},
        {"a sink at another column of the line's row", line0, lut_b, {}},
        {"a sink at another row of the line's column", line0, lut_c, {}},
        {"the line at the other cell", far0, lut_b, {"0_B", "0_C"}},
        {"a sink that is no block", line0, line1, {}},
        {"a line that is no element", lut_a, lut_a, {}},
    };
    for (CASE const& c : cases) {
        NAMES names;
        route->get_list_of_leims_reachable_from_lab_or_local_line(c.m_line, c.m_sink, names);
        EXPECT_EQ(names, c.m_names) << c.m_what;
    }
    // The names are added to what the set holds; the count is that of the node's fanouts.
    NAMES names{"9_F1"};
    route->get_list_of_leims_reachable_from_lab_or_local_line(line0, lut_a, names);
    EXPECT_EQ(names, (NAMES{"0_A", "0_E0", "9_F1"}));
    EXPECT_EQ(route->get_num_leim_fanout_from_lab_or_local_line(line0), 3);
    EXPECT_EQ(route->get_num_leim_fanout_from_lab_or_local_line(far0), 3);
    EXPECT_EQ(route->get_num_leim_fanout_from_lab_or_local_line(wire), 0);
}

TEST(DieLookups, BlocksOfOneTypeShareTheirNamesAndEachKeepsItsLatest) {
    EMPTY_DIE d;
    d.build.add_block_type(type(227));
    d.build.add_block_type(type(508));
    unsigned const tiles[] = {d.build.add_block(type(227), 1, 1, 0), d.build.add_block(type(227), 2, 1, 0)};
    unsigned cells[2];
    for (int i = 0; i < 2; ++i) {
        cells[i] = d.build.add_block(type(508), i + 1, 1, 1, tiles[i], "cell0");
        d.build.set_name(tiles[i], 1, "LAB");
        d.build.set_name(tiles[i], 0, i == 0 ? "LAB_X1_Y1" : "LAB_X2_Y1");
    }
    d.build.set_name(tiles[1], 1, "MLAB");
    ZORD_PLACE_INFO const* const place = d.die.get_place_info();
    EXPECT_STREQ(place->get_subblock_info(cells[1])->get_name(), "cell0");
    EXPECT_EQ(place->get_subblock_info(cells[0]), place->get_subblock_info(cells[1])) << "one text for both";
    EXPECT_EQ(place->get_subblock_info(tiles[0]), nullptr);
    EXPECT_EQ(d.die.get_name(tiles[0], 1), "LAB");
    EXPECT_EQ(d.die.get_name(tiles[1], 1), "MLAB");
    EXPECT_EQ(d.die.get_name(tiles[1], 0), "LAB_X2_Y1");
    EXPECT_EQ(d.die.get_name(cells[0], 1), "");
}
