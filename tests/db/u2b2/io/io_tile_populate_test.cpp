// The population step: pad indices from the device's pads, buffers placed from their pads, and the
// IOPLL in the tile centre and in the centre's PLL child.
#include "host/design/dbcm_device_builder.h"
#include "host/design/vsym_property_table_builder.h"
#include "tests/db/u2b2/io/io_tile_fixture.h"
#include "tests/db/u2b2/io/io_tile_pad_device.h"

#include "tests/support/fatal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace IO_TEST;
using testing::ElementsAre;

TEST(IoTilePopulate, PadIndicesComeFromThePadAtEachAtomsBlock) {
    make_current_pad_device({17, std::nullopt, 0});
    PLACED_TILE tile;
    TEST_ATOM* const on_pad = tile.place("a", "FF", 0);
    TEST_ATOM* const off_pad = tile.place("b", "FF", 1);
    TEST_ATOM* const first_pad = tile.place("c", "FF", 2);
    tile.m_creator.populate_config(tile.m_root, nullptr, &tile.m_model.m_device);
    EXPECT_EQ(tile.pad_index(on_pad), 17);
    EXPECT_EQ(tile.pad_index(off_pad), -1);
    EXPECT_EQ(tile.pad_index(first_pad), 0);
    DMGR_UTILITY::set_current_device(nullptr);
}

TEST(IoTilePopulate, BuffersOfAPadJoinItsBufferPairAndABidirectionalPadEndsAsInput) {
    make_current_tile_device();
    PLACED_TILE tile;
    // Pad 26: output buffer -> pad -> input buffer, then a second input buffer on pad 27.
    TEST_ATOM* const obuf = tile.obuf("obuf", 26);
    TEST_ATOM* const pad = tile.pad("pad", 26);
    TEST_ATOM* const ibuf = tile.ibuf("ibuf", 26);
    TEST_ATOM* const stray = tile.ibuf("stray", 27);
    tile.pad("lonely", 27);
    PLACED_TILE::wire(obuf, OUT_BUFFER, pad, IN_PAD);
    PLACED_TILE::wire(pad, OUT_PAD, ibuf, IN_IBUF);
    PLACED_TILE::wire(pad, OUT_PAD, stray, IN_IBUF);

    tile.populate();
    U2B2_CONFIG* const pair = tile.at("xio_lane_ddr_wrapper_2/xio_ddrio_buf_x2_2");
    EXPECT_THAT(pair->m_atom_ids, ElementsAre(obuf->m_id, ibuf->m_id)) << "only the first fanout, on the pad";
    EXPECT_EQ(pair->m_settings->get_symbol(BCM_SYMBOL("IO_MODE_0")), BCM_SYMBOL("INPUT"));
    EXPECT_TRUE(tile.at("xio_lane_ddr_wrapper_2/xio_ddrio_buf_x2_3")->m_atom_ids.empty());
}

TEST(IoTilePopulate, IoPllJoinsThePllChildAndStaysRecordedAtTheCentre) {
    for (bool const with_device : {true, false}) {
        SCOPED_TRACE(with_device);
        make_current_tile_device();
        PLACED_TILE tile;
        TEST_ATOM* const pll = tile.place("pll", "IOPLL", NO_PAD_SUB_LOCATION);
        tile.m_creator.populate_config(tile.m_root, nullptr, with_device ? &tile.m_model.m_device : nullptr);
        U2B2_CONFIG* const centre = tile.at("xio_center");
        EXPECT_THAT(centre->m_atom_ids, ElementsAre(pll->m_id));
        EXPECT_EQ(tile.at("xio_center/xio_pll")->has_atom(pll->m_id), with_device);
        EXPECT_EQ(U2B2_CFG_DB_MANAGER::get_instance()->get_config(pll->m_id), centre);
    }
    DMGR_UTILITY::set_current_device(nullptr);
}

// A child of the centre whose intent names no block is not the PLL child, even when it is met first: the
// PLL child still receives the atom. Children are met in the order in which their names were first
// interned, so this runs in a process of its own, which interns the level's name before the model names
// the PLL child.
TEST(IoTilePopulate, ACentreChildWithoutABlockIsPassedOverOnTheWayToThePll) {
    IN_FRESH_PROCESS({
        BCM_SYMBOL const level("xio_center_group");
        make_current_tile_device();
        PLACED_TILE tile;
        DBCM_DEVICE& model = tile.m_model.m_device;
        U2B2_CONFIG* const centre = tile.at("xio_center");
        DBCM_INTENT_INSTANCE const* const centre_instance =
            model.get_intent_instance(centre->m_instance_path);
        DBCM_DEVICE_BUILDER builder(model);
        DBCM_INTENT_INSTANCE const* const instance =
            builder.add_instance(centre_instance, level, builder.add_intent(BCM_SYMBOL("io_group"), nullptr),
                                 centre_instance->get_coordinate());
        auto* const group = new U2B2_CONFIG(centre->m_config_type, centre->m_intent_type);
        centre->add_child(level, group);
        group->create_hier_config(instance->get_path());
        ASSERT_EQ(centre->m_children.begin()->second, group) << "the level must come before the PLL child";

        TEST_ATOM* const pll = tile.place("pll", "IOPLL", NO_PAD_SUB_LOCATION);
        tile.populate();
        EXPECT_TRUE(tile.at("xio_center/xio_pll")->has_atom(pll->m_id));
        EXPECT_TRUE(group->m_atom_ids.empty());
        EXPECT_THAT(centre->m_atom_ids, ElementsAre(pll->m_id));
        DMGR_UTILITY::set_current_device(nullptr);
    });
}

TEST(IoTilePopulateDeathTest, AtomsNeedALocationAndADeviceWithPads) {
    EXPECT_FATAL(
        {
            make_current_pad_device({1});
            PLACED_TILE tile;
            TEST_ATOM* const atom = tile.m_netlist.add_atom("a", "FF");
            tile.m_root->add_atom(atom->m_id);
            tile.m_creator.populate_config(tile.m_root, nullptr, nullptr);
        },
        "Location not found for atom id");
    EXPECT_FATAL(
        {
            make_current_pad_device({1, 2});
            PLACED_TILE tile;
            tile.place("a", "FF", 2);
            tile.m_creator.populate_config(tile.m_root, nullptr, nullptr);
        },
        "gid != DEV_ILLEGAL_GLOBAL_ID");
    EXPECT_FATAL(
        {
            make_current_pad_device({1});
            DEV_DEVICE* const device = DMGR_UTILITY::get_current_device();
            delete device->get_body()->m_pad_info;
            device->get_body()->m_pad_info = nullptr;
            PLACED_TILE tile;
            tile.place("a", "FF", 0);
            tile.m_creator.populate_config(tile.m_root, nullptr, nullptr);
        },
        "pad_info != NULL");
    EXPECT_FATAL(
        {
            make_current_pad_device({PAD_WITHOUT_INDEX});
            PLACED_TILE tile;
            tile.place("a", "FF", 0);
            tile.m_creator.populate_config(tile.m_root, nullptr, nullptr);
        },
        "pad->is_valid_int_enum(pad_int_enum)");
    EXPECT_FATAL(
        {
            make_current_pad_device({1});
            PLACED_TILE tile;
            tile.place("a", "FF", 0);
            U2B2_CFG_DB_MANAGER::destroy_instance();
            tile.m_creator.populate_config(tile.m_root, nullptr, nullptr);
        },
        "db_manager != NULL");
}

TEST(IoTilePopulate, OnlyBuffersOnThePadThatTheTileHoldsAreWalked) {
    make_current_tile_device();
    PLACED_TILE tile;
    // Pad 5: its first fanout is the core, its second an input buffer; its driver a buffer of pad 6.
    TEST_ATOM* const pad5 = tile.pad("pad5", 5);
    PLACED_TILE::wire(pad5, OUT_PAD, tile.core("lut"), IN_DATA);
    PLACED_TILE::wire(pad5, OUT_PAD, tile.ibuf("ibuf5", 5), IN_IBUF);
    PLACED_TILE::wire(tile.obuf("obuf6", 6), OUT_BUFFER, pad5, IN_PAD);
    // Pad 7: driven by an output buffer that the tile does not hold, and by no atom's own type.
    TEST_ATOM* const pad7 = tile.pad("pad7", 7);
    TEST_ATOM* const foreign = tile.m_netlist.add_atom("foreign", "IO_OBUF");
    tile.m_netlist.add_output(foreign, OUT_BUFFER);
    PLACED_TILE::wire(foreign, OUT_BUFFER, pad7, IN_PAD);
    // Pad 11: both buffers held, on the pad's own index, but in blocks outside an I/O tile. Only the
    // buffer's block counts, not the pad's.
    TEST_ATOM* const pad11 = tile.pad("pad11", 11);
    TEST_ATOM* const obuf11 = tile.obuf("obuf11", 11);
    TEST_ATOM* const ibuf11 = tile.ibuf("ibuf11", 11);
    obuf11->m_top_level_element = ibuf11->m_top_level_element = LOCATION_ELEMENT_SYMBOL("LAB");
    PLACED_TILE::wire(obuf11, OUT_BUFFER, pad11, IN_PAD);
    PLACED_TILE::wire(pad11, OUT_PAD, ibuf11, IN_IBUF);
    // Buffers and other atoms of the tile on their own.
    tile.ibuf("lonely_ibuf", 8);
    tile.obuf("lonely_obuf", 9);
    tile.place("other", "FF", 10);

    tile.populate();
    EXPECT_THAT(tile.listing(), testing::IsEmpty());
    DMGR_UTILITY::set_current_device(nullptr);
}

TEST(IoTilePopulate, AnEmptyTileNeedsNoPadsButItsNetlist) {
    DMGR_UTILITY::set_current_device(nullptr);
    TEST_TILE tile;
    tile.m_creator.populate_config(tile.m_root, nullptr, nullptr);
    EXPECT_THAT(tile.listing(), testing::IsEmpty());
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::size(*tile.m_root->m_settings), 1u) << "only the UID";
}

TEST(IoTilePopulateDeathTest, TheTileNeedsABridgeWithAnAtomNetlist) {
    EXPECT_FATAL(
        {
            TEST_TILE tile;
            tile.m_root->set_netlist_bridge(nullptr);
            tile.m_creator.populate_config(tile.m_root, nullptr, nullptr);
        },
        "bridge != NULL");
    EXPECT_FATAL(
        {
            TEST_TILE tile;
            TEST_BRIDGE empty(nullptr);
            tile.m_root->set_netlist_bridge(&empty);
            tile.m_creator.populate_config(tile.m_root, nullptr, nullptr);
        },
        "atom_netlist != NULL");
}
