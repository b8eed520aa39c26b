#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "host/die/zord_die_builder.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

DEV_ELEMENT_ENUM type(int value) {
    return static_cast<DEV_ELEMENT_ENUM>(value);
}

struct EMPTY_DIE {
    std::unique_ptr<DEV_BASIC_INFO> basic{new DEV_BASIC_INFO(new DEV_BASIC_INFO_BODY)};
    ZORD_DIE_INFO die{basic.get()};
    ZORD_DIE_BUILDER build{&die, 8, 6};
};

TEST(DieLookups, EachTypesElementsLieTogetherInTheElementList) {
    EMPTY_DIE d;
    for (int i = 0; i < 3; ++i)
        d.build.add_route_element(type(264), i, 0);
    for (int i = 0; i < 2; ++i)
        d.build.add_route_element(type(276), i, 1);
    auto const& info = d.die.get_route_info()->get_route_element_list_info();
    ASSERT_EQ(info.size(), static_cast<std::size_t>(DEV_ELEMENT_MAX));
    EXPECT_EQ(info[264].first, 0u);
    EXPECT_EQ(info[264].count, 3u);
    EXPECT_EQ(info[276].first, 3u);
    EXPECT_EQ(info[276].count, 2u);
    EXPECT_EQ(info[269].count, 0u);
    // An element added later is seen at the next request.
    d.build.add_route_element(type(269), 0, 0);
    EXPECT_EQ(d.die.get_route_info()->get_route_element_list_info()[269].first, 5u);
}

TEST(DieLookupsDeathTest, ScatteredElementsOfOneTypeAreRefused) {
    EMPTY_DIE d;
    d.build.add_route_element(type(264), 0, 0);
    d.build.add_route_element(type(276), 0, 0);
    d.build.add_route_element(type(264), 1, 0);
    EXPECT_FATAL(d.die.get_route_info()->get_route_element_list_info(), "are not consecutive");
}

TEST(DieLookups, ABlockOfATypeIsFoundByPlaceOrAsTheTopLevelOne) {
    EMPTY_DIE d;
    d.build.add_block_type(type(227));
    d.build.add_block_type(type(508));
    unsigned const lab = d.build.add_block(type(227), 3, 2, 4);
    unsigned const cell = d.build.add_block(type(508), 3, 2, 1, lab);
    ZORD_PLACE_INFO const* const place = d.die.get_place_info();
    EXPECT_EQ(place->get_global_id_at(type(227), 3, 2, -1), lab);
    EXPECT_EQ(place->get_global_id_at(type(227), 3, 2, 4), lab);
    EXPECT_EQ(place->get_global_id_at(type(508), 3, 2, 1), cell);
    // A nested block is no top-level one, and a sub-location that no block of the type has finds nothing.
    EXPECT_EQ(place->get_global_id_at(type(508), 3, 2, -1), ZORD_ILLEGAL_GID);
    EXPECT_EQ(place->get_global_id_at(type(227), 3, 2, 0), ZORD_ILLEGAL_GID);
    EXPECT_EQ(place->get_global_id_at(type(227), 4, 2, -1), ZORD_ILLEGAL_GID);
    EXPECT_EQ(place->get_global_id_at(type(227), -1, 99, -1), ZORD_ILLEGAL_GID);
}

TEST(DieLookups, LongLineExtensionsBelongToTheirImplementation) {
    EMPTY_DIE d;
    d.build.add_block_type(type(227));
    d.build.set_long_line_extension(type(227), 3, 2, 5);
    d.build.set_long_line_extension(type(227), 3, 4, 1);
    d.build.set_long_line_extension(type(227), 7, 1, 1);
    auto const& list =
        d.die.get_place_info()->get_blk_type_info(type(227))->get_physical_implementation_list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].get_phys_impl_enum(), 3);
    EXPECT_EQ(list[0].get_horizontal_extension(), 4);
    EXPECT_EQ(list[0].get_vertical_extension(), 1);
    EXPECT_EQ(list[1].get_phys_impl_enum(), 7);
    EXPECT_FALSE(d.die.get_place_info()->get_blk_type_info(type(227))->is_composite());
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
    EXPECT_EQ(route->get_block_port(a), nullptr) << "a block is no block-port element";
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
    for (unsigned const port : {d.build.add_block_port_element(type(43), lut, 'I', "dataa", 1),
                                d.build.add_block_port_element(type(43), lab, 'I', "datae", 0),
                                d.build.add_block_port_element(type(43), lut, 'O', "combout", 0),
                                d.build.add_block_port_element(type(43), other_lut, 'I', "datab", 0),
                                d.build.add_block_port_element(type(43), lut, 'I', "datab", 0)})
        d.build.add_edge(line, port);
    ZORD_ROUTE_INFO const* const route = d.die.get_route_info();

    using PORTS = std::multimap<DB_INPUT_PORT_TYPE, int>;
    PORTS of_lut;
    route->get_list_of_ports_reachable_from_lab_or_local_line(line, lut, of_lut);
    EXPECT_EQ(of_lut, (PORTS{{DB_IPORT_DATAA, 1}, {DB_IPORT_DATAB, 0}}));
    PORTS of_lab;
    route->get_list_of_ports_reachable_from_lab_or_local_line(line, lab, of_lab);
    EXPECT_EQ(of_lab, (PORTS{{DB_IPORT_DATAE, 0}}));
    // What the line does not drive, and an id that is no line, add nothing.
    unsigned const idle = d.build.add_route_element(type(276), 3, 2);
    PORTS none;
    route->get_list_of_ports_reachable_from_lab_or_local_line(idle, lut, none);
    route->get_list_of_ports_reachable_from_lab_or_local_line(lut, lut, none);
    EXPECT_TRUE(none.empty());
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
