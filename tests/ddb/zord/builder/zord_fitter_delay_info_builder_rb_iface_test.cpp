#include "tests/ddb/zord/builder/builder_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

TEST(RouteBlockInterfaces, OneEntryPerInterfaceAndTypeWithEachNodesFanoutCount) {
    SMALL_DIE die(DEV_FAMILY_ENUM{50});
    std::vector<unsigned> const wires = die.add_nodes(re(264), 3, 4, 4);
    // "LAB" covers three coordinates; its 532 nodes 0 and 2 fan out to 2 and 3 nodes, index 1 is empty.
    for (int x : {3, 4, 5})
        die.build().set_block_interface(x, 4, "LAB");
    die.build().set_block_interface(7, 7, "OTHER");
    die.build().add_interface_node("LAB", re(532), 0, {wires[0], wires[1]});
    die.build().add_interface_node("LAB", re(532), 2, {wires[0], wires[1], wires[2]});
    die.build().add_interface_node("LAB", re(43), 0, {});
    auto builder = die.make_builder();

    auto const& at = PROBE::rb_iface_at_coord(*builder);
    ASSERT_EQ(at.size(), 12u);
    ASSERT_EQ(at[3].size(), 10u);
    ZORD_ROUTE_BLOCK_INTERFACE const* const lab = at[3][4];
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(at[5][4], lab);
    EXPECT_EQ(at[6][4], nullptr);
    EXPECT_EQ(at[7][7], nullptr) << "a name that the routing has no interface for";
    auto const& counts = PROBE::rb_iface_num_leim_fanouts(*builder);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts.at({lab, re(532)}), (MEM_VECTOR<int>{2, 0, 3}));
    EXPECT_EQ(counts.at({lab, re(43)}), (MEM_VECTOR<int>{0}));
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
