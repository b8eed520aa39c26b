#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

TEST(RouteBlockInterfaces, OneEntryPerInterfaceAndTypeWithEachNodesFanoutCount) {
    SMALL_DIE die(DEV_FAMILY_ENUM{50});
    die.add_nodes(re(264), 3, 4, 4);
    // The local-interconnect "LAB" covers three coordinates; its 276 nodes 0 and 2 fan out to 2 and 3 local
    // input muxes, index 1 is empty. A routing interface of the same name, whose 276 node 0 fans out to one
    // mux and which the counts never read, covers the same cells.
    for (int x : {3, 4, 5}) {
        die.build().set_block_interface(x, 4, "LAB", ZORD_BLOCK_INTERFACE_TYPE_LIM);
        die.build().set_block_interface(x, 4, "LAB");
    }
    die.build().set_block_interface(7, 7, "OTHER", ZORD_BLOCK_INTERFACE_TYPE_LIM);
    using FANOUT = ZORD_ROUTE_BLOCK_INTERFACE_NODE::FANOUT;
    die.build().add_lim_interface_node("LAB", re(276), 0, {FANOUT{re(532), 0}, FANOUT{re(532), 1}});
    die.build().add_lim_interface_node("LAB", re(276), 2,
                                       {FANOUT{re(532), 0}, FANOUT{re(532), 1}, FANOUT{re(532), 2}});
    die.build().add_lim_interface_node("LAB", re(43), 0, {});
    die.build().add_interface_node("LAB", re(276), 0, {FANOUT{re(532), 0}});
    auto builder = die.make_builder();

    auto const& at = PROBE::rb_iface_at_coord(*builder);
    ASSERT_EQ(at.size(), 12u);
    ASSERT_EQ(at[3].size(), 10u);
    ZORD_ROUTE_BLOCK_INTERFACE const* const lab = at[3][4];
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab, die.die()->get_route_info()->get_body()->get_block_interface(ZORD_BLOCK_INTERFACE_TYPE_LIM,
                                                                                "LAB"));
    EXPECT_EQ(at[5][4], lab);
    EXPECT_EQ(at[6][4], nullptr);
    EXPECT_EQ(at[7][7], nullptr) << "a name that the routing has no interface for";
    auto const& counts = PROBE::rb_iface_num_leim_fanouts(*builder);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts.at({lab, re(276)}), (MEM_VECTOR<int>{2, 0, 3}));
    EXPECT_EQ(counts.at({lab, re(43)}), (MEM_VECTOR<int>{0}));
}

TEST(RouteBlockInterfaces, ALinesLeimCountIsItsNodesInTheInterfaceAtItsPlaceByItsIndexThere) {
    // Two LABs at (3, 4) and (5, 4) share the interface "LAB"; each has two LAB lines, index 0 and 1 at
    // its place. Line 0 feeds 2 muxes and line 1 feeds 3, at either LAB; a line where no interface is,
    // and a local line that the interface has no node for, feed none.
    SMALL_DIE die(DEV_FAMILY_ENUM{50});
    std::vector<unsigned> const west = die.add_nodes(re(276), 2, 3, 4);
    std::vector<unsigned> const east = die.add_nodes(re(276), 2, 5, 4);
    unsigned const astray = die.add_nodes(re(276), 1, 9, 9).front();
    unsigned const local = die.add_nodes(re(43), 1, 3, 4).front();
    for (int x : {3, 5})
        die.build().set_block_interface(x, 4, "LAB", ZORD_BLOCK_INTERFACE_TYPE_LIM);
    using FANOUT = ZORD_ROUTE_BLOCK_INTERFACE_NODE::FANOUT;
    die.build().add_lim_interface_node("LAB", re(276), 0, {FANOUT{re(532), 0}, FANOUT{re(532), 4}});
    die.build().add_lim_interface_node("LAB", re(276), 1,
                                       {FANOUT{re(532), 1}, FANOUT{re(532), 2}, FANOUT{re(532), 3}});
    auto builder = die.make_builder();
    ZORD_ROUTE_INFO_BODY const* const route = die.die()->get_route_info()->get_body();
    struct CASE {
        unsigned gid;
        int count;
    } const cases[] = {{west[0], 2}, {west[1], 3}, {east[0], 2}, {east[1], 3}, {astray, 0}, {local, 0}};
    for (CASE const& c : cases) {
        EXPECT_EQ(builder->get_num_leim_fanout_from_lab_or_local_line(c.gid), c.count) << c.gid;
        // The die answers from the same interfaces.
        EXPECT_EQ(route->get_num_leim_fanout_from_lab_or_local_line(c.gid), c.count) << c.gid;
    }
}

TEST(RouteBlockInterfaces, TheSamplingLabIsTheFirstInsideTheMargins) {
    {
        SMALL_DIE die(DEV_FAMILY_ENUM{50});
        auto builder = die.make_builder();
        EXPECT_EQ(builder->find_best_lab_for_sampling(), builder->get_lab_gid_at(10, 8));
    }
    {
        // With ALMs columns 2 to 5 never serve, the margins never do.
        SMALL_DIE die(DEV_FAMILY_ENUM{50});
        fdi_sample_add_logic_block(die.build(), DEV_FAMILY_ENUM{50}, 2, 3, 3, false);
        fdi_sample_add_logic_block(die.build(), DEV_FAMILY_ENUM{50}, 2, 7, 1, false);
        unsigned const inside = fdi_sample_add_logic_block(die.build(), DEV_FAMILY_ENUM{50}, 2, 7, 5, false);
        auto builder = die.make_builder();
        EXPECT_EQ(builder->find_best_lab_for_sampling(), inside);
    }
    {
        SMALL_DIE die(DEV_FAMILY_ENUM{50}, 7, 6);
        auto builder = die.make_builder();
        EXPECT_FATAL(builder->find_best_lab_for_sampling(),
                     "We could not find a single sampling point, very bad!");
    }
}

TEST(RouteBlockInterfaces, ANodeIsOnALabWhereALabStandsAtItsCoordinate) {
    SMALL_DIE die(DEV_FAMILY_ENUM{50});
    unsigned const on = die.add_nodes(re(276), 1, 10, 8)[0];
    unsigned const off = die.add_nodes(re(276), 1, 9, 8)[0];
    auto builder = die.make_builder();
    EXPECT_TRUE(builder->is_gid_on_lab_location(on));
    EXPECT_FALSE(builder->is_gid_on_lab_location(off));
    EXPECT_FATAL(builder->is_gid_on_lab_location(DEV_ILLEGAL_GLOBAL_ID), "gid != DEV_ILLEGAL_GLOBAL_ID");
}

} // namespace
