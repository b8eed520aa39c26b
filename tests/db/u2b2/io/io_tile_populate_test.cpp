// The population step: pad indices from the device's pads, buffers placed from their pads, and the
// IOPLL in the tile centre and in the centre's PLL child.
#include "tests/db/u2b2/io/io_tile_fixture.h"
#include "tests/db/u2b2/io/io_tile_pad_device.h"

#include "tests/support/fatal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace IO_TEST;
using testing::ElementsAre;

namespace {

constexpr auto PAD_IN = static_cast<DB_INPUT_PORT_TYPE>(12);
constexpr auto PAD_OUT = static_cast<DB_OUTPUT_PORT_TYPE>(1);

/// A tile whose atoms sit at the die's pad blocks, one sub-location each.
struct PLACED_TILE : TEST_TILE {
    TEST_ATOM* place(std::string name, char const* basic_type, int sub_location) {
        TEST_ATOM* const atom = m_netlist.add_atom(std::move(name), basic_type);
        U2B2_CFG_DB_MANAGER::get_instance()->set_location(atom->m_id, GEN_COORD(1, 1, sub_location, 0));
        m_root->add_atom(atom->m_id);
        return atom;
    }
    int pad_index(TEST_ATOM const* atom) const {
        return m_root->m_settings->get_int(BCM_SYMBOL(std::to_string(atom->m_id)));
    }
};

} // namespace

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
    make_current_pad_device({26, 27, 26, 26, 26});
    PLACED_TILE tile;
    TEST_NETLIST& n = tile.m_netlist;
    // Pad 26: output buffer -> pad -> input buffer. Pad 27: an input buffer on another pad.
    TEST_ATOM* const obuf = tile.place("obuf", "IO_OBUF", 2);
    TEST_ATOM* const pad = tile.place("pad", "IO_PAD", 0);
    TEST_ATOM* const ibuf = tile.place("ibuf", "IO_IBUF", 3);
    TEST_ATOM* const stray = tile.place("stray", "IO_IBUF", 1);
    TEST_ATOM* const lonely_pad = tile.place("lonely", "IO_PAD", 4);
    n.add_input(lonely_pad, PAD_IN);
    n.add_output(lonely_pad, PAD_OUT);
    TEST_NETLIST::connect(n.add_output(obuf, PAD_OUT), n.add_input(pad, PAD_IN));
    TEST_OTERM* const pad_out = n.add_output(pad, PAD_OUT);
    TEST_NETLIST::connect(pad_out, n.add_input(ibuf, PAD_IN));
    TEST_NETLIST::connect(pad_out, n.add_input(stray, PAD_IN));

    tile.m_creator.populate_config(tile.m_root, nullptr, &tile.m_model.m_device);
    U2B2_CONFIG* const pair = tile.at("xio_lane_ddr_wrapper_2/xio_ddrio_buf_x2_2");
    EXPECT_THAT(pair->m_atom_ids, ElementsAre(obuf->m_id, ibuf->m_id)) << "only the first fanout, on the pad";
    EXPECT_EQ(pair->m_settings->get_symbol(BCM_SYMBOL("IO_MODE_0")), BCM_SYMBOL("INPUT"));
    EXPECT_TRUE(tile.at("xio_lane_ddr_wrapper_2/xio_ddrio_buf_x2_3")->m_atom_ids.empty());
}

TEST(IoTilePopulate, IoPllJoinsThePllChildAndStaysRecordedAtTheCentre) {
    for (bool const with_device : {true, false}) {
        SCOPED_TRACE(with_device);
        make_current_pad_device({std::nullopt});
        PLACED_TILE tile;
        TEST_ATOM* const pll = tile.place("pll", "IOPLL", 0);
        tile.m_creator.populate_config(tile.m_root, nullptr, with_device ? &tile.m_model.m_device : nullptr);
        U2B2_CONFIG* const centre = tile.at("xio_center");
        EXPECT_THAT(centre->m_atom_ids, ElementsAre(pll->m_id));
        EXPECT_EQ(tile.at("xio_center/xio_pll")->has_atom(pll->m_id), with_device);
        EXPECT_EQ(U2B2_CFG_DB_MANAGER::get_instance()->get_config(pll->m_id), centre);
    }
    DMGR_UTILITY::set_current_device(nullptr);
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
}
