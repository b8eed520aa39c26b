// The populate step's SERDES and parallel-PHY lane traversals: the pad of the serial-side buffer, or of
// the first buffer a lane's data ports reach, picks the lane, slot and pad pair. Expected configurations
// are written out by hand.
#include "tests/db/u2b2/io/io_tile_fixture.h"
#include "tests/db/u2b2/io/io_tile_pad_device.h"

#include "tests/support/fatal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace IO_TEST;
using testing::ElementsAreArray;

namespace {

/// A SERDES in mode `mode` with its seven parameters, its serial and fast-clock terms open.
TEST_ATOM* serdes(PLACED_TILE& tile, std::string name, int mode, unsigned int data_width) {
    // The atom has no pad of its own, so populate has to work out its place from what the caller
    // wires to these ports. A port the caller leaves alone is still open when populate runs, which
    // several death cases rely on.
    TEST_ATOM* const atom = tile.place(std::move(name), "IO_SERDES_DPA", NO_PAD_SUB_LOCATION);
    tile.m_netlist.add_output(atom, OUT_LVDS);
    tile.m_netlist.add_input(atom, IN_LVDS);
    tile.m_netlist.add_input(atom, IN_FCLK, 0);
    tile.m_netlist.add_input(atom, IN_FCLK, 1);
    // In the tests below mode 0 is a transmitter, 1, 3 and 4 are receivers, and 2 is the off mode
    // that stops populate.
    atom->m_enum_data = {{IO_ENUM_SERDES_MODE, mode}};
    atom->m_bool_data = {{IO_BOOL_SERDES_ALIGN_TO_RISING_EDGE_ONLY, true},
                         {IO_BOOL_SERDES_LOSE_LOCK_ON_ONE_CHANGE, false},
                         {IO_BOOL_SERDES_RESET_FIFO_AT_FIRST_LOCK, true},
                         {IO_BOOL_SERDES_ENABLE_CLOCK_PIN_MODE, false}};
    // Only the data width varies between callers, so serdes_values can spell the other parameters
    // as constants. The all-ones loopback value is listed as the signed number -1.
    atom->m_uint_data = {{IO_UINT_SERDES_BITSLIP_ROLLOVER, 10},
                         {IO_UINT_SERDES_DATA_WIDTH, data_width},
                         {IO_UINT_SERDES_LOOPBACK_MODE, 0xFFFFFFFFu}};
    return atom;
}

// Each call places another atom under the same name, so a test that wants two SERDES on one tree
// must call this once and share the result.
TEST_ATOM* clock_tree(PLACED_TILE& tile) {
    TEST_ATOM* const atom = tile.place("lvds_clk", "LVDS_CLOCK_TREE", NO_PAD_SUB_LOCATION);
    tile.m_netlist.add_output(atom, OUT_DATA);
    return atom;
}

/// A lane atom with its twelve data ports open.
TEST_ATOM* lane_atom(PLACED_TILE& tile) {
    TEST_ATOM* const atom = tile.place("lane", "IO_12_LANE", NO_PAD_SUB_LOCATION);
    // All 36 terms exist from the start. A case connects just the ones it needs, and the rest show
    // that an open port is passed over in the search.
    for (unsigned short bit = 0; bit < 12; ++bit) {
        tile.m_netlist.add_input(atom, IN_DATA, bit);
        tile.m_netlist.add_output(atom, OUT_DATA, bit);
        tile.m_netlist.add_output(atom, OUT_DQ_OE, bit);
    }
    return atom;
}

// `index` counts blocks across the whole tile, six to a lane: slot 5 of lane 3 is 3 * 6 + 5 = 23.
std::string serdes_values(char const* mode, unsigned int data_width, int index) {
    return std::string(" mode=") + mode +
           " align_to_rising_edge_only=true bitslip_rollover=10 data_width=" + std::to_string(data_width) +
           " lose_lock_on_one_change=false reset_fifo_at_first_lock=true enable_clock_pin_mode=false"
           " loopback_mode=-1 serdes_dpa_index=" +
           std::to_string(index);
}

// `position` counts pads within the lane, so pad 47 = 3 * 12 + 11 is group(3, 11).
std::string group(int lane, int position) {
    return "xio_lane_lvds_wrapper_" + std::to_string(lane) + "/xio_12_lane/ioereg_top_" +
           std::to_string(position) + "_";
}

// The even position of a pair is the master and the next one the slave, whichever of the two pads
// the serial buffer sits on. Pad 13 is position 1 of lane 1, so its pair is dpa_pair(1, 0). The
// empty brackets say that the groups get settings but no atom.
std::vector<std::string> dpa_pair(int lane, int master) {
    return {group(lane, master) + "/gpio_wrapper/gpio_reg [] mode=DQ_PHY_MODE",
            group(lane, master) + "/ioereg_pnr [] pin_usage=PIN_DPA_MASTER",
            group(lane, master + 1) + "/gpio_wrapper/gpio_reg [] mode=DQ_PHY_MODE",
            group(lane, master + 1) + "/ioereg_pnr [] pin_usage=PIN_DPA_SLAVE"};
}

} // namespace

// Pad 13 is in lane 1 (13 / 12), first pair, with tile-wide index 13 / 2 = 6. Pad 47 is in lane 3,
// last pair, with index 47 / 2 = 23. Using both an early and a late slot catches arithmetic that
// only works for one end.
TEST(IoTileSerdes, TransmitterAndReceiverTakeTheirPairsSlotsAndTheCentresClockTree) {
    make_current_tile_device();
    PLACED_TILE tile(true);
    using T = PLACED_TILE;
    // A transmitter into pad 13 (the odd pad of its pair), fast clock on bit 0.
    TEST_ATOM* const pad13 = tile.pad("pad13", 13);
    TEST_ATOM* const obuf13 = tile.obuf("obuf13", 13);
    TEST_ATOM* const tx = serdes(tile, "serdes_tx", 0, 8);
    T::wire(obuf13, OUT_BUFFER, pad13, IN_PAD);
    T::wire(tx, OUT_LVDS, obuf13, IN_OBUF);
    // A receiver from pad 47, fast clock on bit 1 only.
    TEST_ATOM* const pad47 = tile.pad("pad47", 47);
    TEST_ATOM* const ibuf47 = tile.ibuf("ibuf47", 47);
    TEST_ATOM* const rx = serdes(tile, "serdes_rx", 1, 10);
    T::wire(pad47, OUT_PAD, ibuf47, IN_IBUF);
    T::wire(ibuf47, OUT_BUFFER, rx, IN_LVDS);
    // One clock tree for both, and the tile's PLL.
    TEST_ATOM* const clock = clock_tree(tile);
    T::wire(clock, OUT_DATA, tx, IN_FCLK);
    // Bit 0 of the receiver's fast clock stays open, so the tree is found only if the search goes
    // on to bit 1.
    TEST_NETLIST::connect(T::out(clock, OUT_DATA), T::in(rx, IN_FCLK, 1));
    // The PLL is wired to nothing, yet it is expected twice: in the centre beside the clock tree,
    // and in the centre's PLL child.
    tile.place("pll", "IOPLL", NO_PAD_SUB_LOCATION);

    tile.populate();

    // The I/O buffer number is not the SERDES slot. Pad 13 has slot 0 but buffer 1 with settings
    // ending in 0; pad 47 has slot 5 and buffer 5 with settings ending in 1. The pad atoms get no
    // line of their own.
    std::vector<std::string> expected = {
        "xio_center [lvds_clk pll] mode=TILE_LVDS",
        "xio_center/xio_pll [pll]",
        "xio_lane_lvds_wrapper_1/xio_lvdsio_buf_x2_1 [obuf13] IO_STD_TYPE_0=SE_NON_VOLT_REF IO_MODE_0=OUTPUT "
        "IS_RZQ_0=false IS_WKPULLUP_0=true",
        "xio_lane_lvds_wrapper_1/xio_serdes_dpa0 [serdes_tx]" + serdes_values("TX_MODE", 8, 6),
        "xio_lane_lvds_wrapper_3/xio_lvdsio_buf_x2_5 [ibuf47] IO_STD_TYPE_1=SE_NON_VOLT_REF IO_MODE_1=INPUT "
        "IS_RZQ_1=false IS_WKPULLUP_1=true",
        "xio_lane_lvds_wrapper_3/xio_serdes_dpa5 [serdes_rx]" + serdes_values("DPA_MODE_FIFO", 10, 23),
    };
    // Each SERDES takes both register groups of its pair although only one pad is wired, which
    // adds four lines for each.
    for (std::vector<std::string> const& pair : {dpa_pair(1, 0), dpa_pair(3, 10)})
        expected.insert(expected.end(), pair.begin(), pair.end());
    // ElementsAreArray compares in order, so the hand-written lines are sorted to agree with the
    // listing.
    std::sort(expected.begin(), expected.end());
    EXPECT_THAT(tile.listing(), ElementsAreArray(expected))
        << "buffers on SERDES paths get their pair's settings and no register settings";
    // The current device is shared state that outlives the tile, so it is cleared before the next
    // test.
    DMGR_UTILITY::set_current_device(nullptr);
}

TEST(IoTileSerdes, EveryReceiverModeIsNamed) {
    struct CASE {
        int m_mode;
        char const* m_name;
    };
    // A new tile for each mode keeps the setting of one pass from being read in the next.
    for (CASE const each : {CASE{1, "DPA_MODE_FIFO"}, CASE{3, "DPA_MODE_CDR"}, CASE{4, "NON_DPA_MODE"}}) {
        SCOPED_TRACE(each.m_name);
        make_current_tile_device();
        PLACED_TILE tile(true);
        // Pad 2 belongs to the second pair of lane 0 (2 / 2 = 1), hence block xio_serdes_dpa1
        // below. No pad atom is placed: the buffer's own location is enough.
        TEST_ATOM* const ibuf = tile.ibuf("ibuf", 2);
        TEST_ATOM* const rx = serdes(tile, "rx", each.m_mode, 4);
        PLACED_TILE::wire(ibuf, OUT_BUFFER, rx, IN_LVDS);
        PLACED_TILE::wire(clock_tree(tile), OUT_DATA, rx, IN_FCLK);
        tile.populate();
        EXPECT_EQ(
            tile.at("xio_lane_lvds_wrapper_0/xio_serdes_dpa1")->m_settings->get_symbol(BCM_SYMBOL("mode")),
            BCM_SYMBOL(each.m_name));
    }
    DMGR_UTILITY::set_current_device(nullptr);
}

TEST(IoTileSerdesDeathTest, SerdesStopsOnItsModeBufferPadAndClock) {
    using T = PLACED_TILE;
    // `m_error` is the text of the condition that has to fail. It tells the checks apart, so a
    // case that stops at another check does not pass.
    struct CASE {
        char const* m_name;
        std::function<void(PLACED_TILE&)> m_wire;
        char const* m_error;
    };
    // A transmitter whose output buffer sits on `sub_location`; its fast clock as `clock` wires it.
    auto const transmitter = [](int sub_location, std::function<void(T&, TEST_ATOM*)> clock) {
        // Both values are captured by copy because the returned function is stored in the case
        // table and runs after this call has ended.
        return [sub_location, clock](T& t) {
            TEST_ATOM* const obuf = t.obuf("obuf", sub_location);
            TEST_ATOM* const tx = serdes(t, "tx", 0, 8);
            T::wire(tx, OUT_LVDS, obuf, IN_OBUF);
            clock(t, tx);
        };
    };
    auto const clocked = [](T& t, TEST_ATOM* atom) { T::wire(clock_tree(t), OUT_DATA, atom, IN_FCLK); };
    CASE const cases[] = {
        {"a SERDES that is off", [](T& t) { serdes(t, "off", 2, 8); }, "SERDES_DPA is OFF_MODE"},
        {"a transmitter without fanout", [](T& t) { serdes(t, "tx", 0, 8); }, "is_connected(oterm)"},
        {"a transmitter into the core first",
         [](T& t) {
             // The buffer on pad 4 would be valid, but it is the second fanout. The first fanout
             // alone decides, so the order of these two wires is what makes the case fail.
             TEST_ATOM* const tx = serdes(t, "tx", 0, 8);
             T::wire(tx, OUT_LVDS, t.core("lut"), IN_DATA);
             T::wire(tx, OUT_LVDS, t.obuf("obuf", 4), IN_OBUF);
         },
         "type == obuf"},
        {"a receiver without input", [](T& t) { serdes(t, "rx", 3, 8); }, "is_connected(iterm)"},
        {"a receiver from the core",
         [](T& t) { T::wire(t.core("lut"), OUT_DATA, serdes(t, "rx", 4, 8), IN_LVDS); }, "type == ibuf"},
        {"a fast clock on neither bit", transmitter(4, [](T&, TEST_ATOM*) {}), "is_connected(fclk_iterm)"},
        {"a fast clock from the core on bit 0, a clock tree on bit 1",
         transmitter(4,
                     [](T& t, TEST_ATOM* tx) {
                         // Bit 1 is a fallback for an open bit 0, not for a wrong driver: once bit
                         // 0 is connected its source must be the clock tree, even with a good one
                         // on bit 1.
                         T::wire(t.core("lut"), OUT_DATA, tx, IN_FCLK);
                         TEST_NETLIST::connect(T::out(clock_tree(t), OUT_DATA), T::in(tx, IN_FCLK, 1));
                     }),
         "lvds_clock_tree_node->get_basic_type() == lvds_clock_tree"},
        // Without a pad the slot would be lane 0's first. The check comes before the clock tree is even
        // looked for, so nothing has been written when it stops.
        {"a transmitter into a buffer without a pad", transmitter(NO_PAD_SUB_LOCATION, [](T&, TEST_ATOM*) {}),
         "pad_idx != -1"},
        {"a clocked transmitter into a buffer without a pad, lane 0 and the centre unusable",
         [&](T& t) {
             // The clock is good here, so the missing pad is the only fault. The null children
             // make a write to the centre or to lane 0 fail in some other way, and the expected
             // text therefore proves that the pad check comes first.
             transmitter(NO_PAD_SUB_LOCATION, clocked)(t);
             t.m_root->m_children[BCM_SYMBOL("xio_center")] = nullptr;
             t.m_root->m_children[BCM_SYMBOL("xio_lane_lvds_wrapper_0")] = nullptr;
         },
         "pad_idx != -1"},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.m_name);
        EXPECT_FATAL(
            {
                make_current_tile_device();
                PLACED_TILE tile(true);
                each.m_wire(tile);
                tile.populate();
            },
            each.m_error);
    }
}

// Ports are searched bit by bit, and within a bit in the order input, output, output enable. The
// lane is the found pad divided by 12, so each case puts its competing buffer in another lane to
// make a wrong order visible.
TEST(IoTileLane, TheFirstDataPortThatReachesABufferNamesTheLane) {
    using T = PLACED_TILE;
    struct CASE {
        char const* m_name;
        bool m_lvds;
        std::function<void(PLACED_TILE&, TEST_ATOM*)> m_wire;
        char const* m_line;
    };
    CASE const cases[] = {
        {"an input on port 0 from pad 17", false,
         [](T& t, TEST_ATOM* lane) { T::wire(t.ibuf("ibuf", 17), OUT_BUFFER, lane, IN_DATA); },
         "xio_lane_ddr_wrapper_1/xio_12_lane [lane] io_lane_idx=1"},
        {"a tied input, then the same port's output to pad 30", false,
         [](T& t, TEST_ATOM* lane) {
             // A tied input has no buffer behind it and is skipped like an open one. Port 0's
             // output then gives 30 / 12 = 2, while the input on port 1 from pad 5 would have
             // given lane 0.
             TEST_NETLIST::tie(T::in(lane, IN_DATA), true);
             T::wire(lane, OUT_DATA, t.obuf("obuf", 30), IN_OBUF);
             TEST_NETLIST::connect(T::out(t.ibuf("later", 5), OUT_BUFFER), T::in(lane, IN_DATA, 1));
         },
         "xio_lane_ddr_wrapper_2/xio_12_lane [lane] io_lane_idx=2"},
        {"an output enable on port 3 to pad 40 before an input on port 4", false,
         [](T& t, TEST_ATOM* lane) {
             // Port 3 is finished, enable included, before port 4 is looked at: 40 / 12 = 3, not
             // lane 0 from pad 2.
             TEST_NETLIST::connect(T::out(lane, OUT_DQ_OE, 3), T::in(t.obuf("obuf", 40), IN_OE));
             TEST_NETLIST::connect(T::out(t.ibuf("ibuf", 2), OUT_BUFFER), T::in(lane, IN_DATA, 4));
         },
         "xio_lane_ddr_wrapper_3/xio_12_lane [lane] io_lane_idx=3"},
        {"an output to pad 30 before the same port's output enable to pad 40", false,
         [](T& t, TEST_ATOM* lane) {
             // The enable is connected first on purpose, to show that the search order counts and
             // not the order of wiring.
             TEST_NETLIST::connect(T::out(lane, OUT_DQ_OE, 2), T::in(t.obuf("obuf_oe", 40), IN_OE));
             TEST_NETLIST::connect(T::out(lane, OUT_DATA, 2), T::in(t.obuf("obuf", 30), IN_OBUF));
         },
         "xio_lane_ddr_wrapper_2/xio_12_lane [lane] io_lane_idx=2"},
        {"an input on port 11 in an LVDS tile", true,
         [](T& t, TEST_ATOM* lane) {
             // Bit 11 is the last one, so the search has to run through all twelve. The LVDS tile
             // changes the wrapper's name but not the lane arithmetic.
             TEST_NETLIST::connect(T::out(t.ibuf("ibuf", 5), OUT_BUFFER), T::in(lane, IN_DATA, 11));
         },
         "xio_lane_lvds_wrapper_0/xio_12_lane [lane] io_lane_idx=0"},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.m_name);
        make_current_tile_device();
        PLACED_TILE tile(each.m_lvds);
        TEST_ATOM* const lane = lane_atom(tile);
        each.m_wire(tile, lane);
        tile.populate();
        // A second run over the same tile must leave one lane atom in the block, not two.
        tile.populate();
        EXPECT_THAT(tile.listing(), ElementsAreArray({std::string(each.m_line)})) << "twice, added once";
    }
    DMGR_UTILITY::set_current_device(nullptr);
}

TEST(IoTileLaneDeathTest, LaneStopsWithoutABufferOnAPad) {
    using T = PLACED_TILE;
    struct CASE {
        char const* m_name;
        std::function<void(PLACED_TILE&, TEST_ATOM*)> m_wire;
        char const* m_error;
    };
    // The two pad conditions differ: the range check fires when the search ends without a buffer,
    // and "pad_idx != -1" when a buffer was found but has no pad.
    CASE const cases[] = {
        {"no port reaches a buffer", [](T&, TEST_ATOM*) {}, "pad_idx >= 0 && pad_idx < 48"},
        {"an input from the core",
         [](T& t, TEST_ATOM* lane) { T::wire(t.core("lut"), OUT_DATA, lane, IN_DATA); }, "type == ibuf"},
        {"an output into the core before a buffer",
         [](T& t, TEST_ATOM* lane) {
             // As with a transmitter, only the first fanout is examined, so the buffer on pad 3
             // does not rescue the output.
             T::wire(lane, OUT_DATA, t.core("lut"), IN_DATA);
             T::wire(lane, OUT_DATA, t.obuf("obuf", 3), IN_OBUF);
         },
         "type == obuf"},
        {"a buffer without a pad",
         [](T& t, TEST_ATOM* lane) {
             T::wire(t.ibuf("ibuf", NO_PAD_SUB_LOCATION), OUT_BUFFER, lane, IN_DATA);
         },
         "pad_idx != -1"},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.m_name);
        EXPECT_FATAL(
            {
                make_current_tile_device();
                PLACED_TILE tile;
                each.m_wire(tile, lane_atom(tile));
                tile.populate();
            },
            each.m_error);
    }
}
