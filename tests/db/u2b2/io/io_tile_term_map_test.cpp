// The maps that take every used term of an atom: a full 12-pad lane, the SERDES blocks of an LVDS tile
// and the tile centre's IOPLL, in both maps, against hand-written ports.
#include "tests/db/u2b2/io/io_tile_fixture.h"
#include "tests/db/u2b2/io/io_tile_pad_device.h"

#include "tests/support/fatal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

using namespace IO_TEST;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Drives inputs from a core atom outside the tile and lets outputs feed it.
struct WIRING {
    // The initializers below run in declaration order and each uses the member before it, so the
    // netlist must stay first. Callers pass just the netlist and get the core atom and its output
    // made for them.
    TEST_NETLIST& n;
    TEST_ATOM* m_core = n.add_atom("core", "LCELL_COMB", "LAB");
    TEST_OTERM* m_core_out = n.add_output(m_core, DB_OPORT_COMBOUT);

    // All driven inputs share the one core output. What matters to the maps is that the term is
    // connected, since an unconnected term is passed over.
    TEST_ITERM* driven(TEST_ATOM* atom, DB_INPUT_PORT_TYPE type, unsigned short index = 0) {
        TEST_ITERM* const term = n.add_input(atom, type, index);
        TEST_NETLIST::connect(m_core_out, term);
        return term;
    }
    // Each call adds another input to the core atom, so every used output has a fanout of its own.
    TEST_OTERM* used(TEST_ATOM* atom, DB_OUTPUT_PORT_TYPE type, unsigned short index = 0) {
        TEST_OTERM* const term = n.add_output(atom, type, index);
        TEST_NETLIST::connect(term, n.add_input(m_core, DB_IPORT_DATAA));
        return term;
    }
};

// Both passes write into the same port maps, so a test can look up one term's timing and top-level
// ports side by side. The passes read the connections as they stand, so wiring has to be complete
// before this call.
void map_both(TEST_TILE& tile) {
    tile.m_creator.port_map_timing(&tile.m_port_maps, tile.m_root, &tile.m_chip);
    tile.m_creator.port_map_top_level(&tile.m_port_maps, tile.m_root, &tile.m_chip);
}

// DDR tiles are expected under the name tile_a and LVDS tiles under tile_b. This prefix is for
// timing ports, which sit on the block inside the tile; top-level ports sit on the tile itself.
std::string const LANE2 = "tile_a/xio_lane_ddr_wrapper_2/xio_12_lane:";

/// Lane 2 of a DDR tile with every data and enable bit in use, a few ports of each other kind, and a
/// combinational input on the lane's pad 30.
struct FULL_LANE {
    // Keep this order of members: the wiring and the block are built from the tile, and the atom
    // is added through the block.
    TEST_TILE m_tile;
    WIRING w{m_tile.m_netlist};
    TEST_BLOCK m_lane{m_tile, "xio_lane_ddr_wrapper_2/xio_12_lane"};
    TEST_ATOM* m_atom = m_lane.add("lane2", "IO_12_LANE");
    TEST_ATOM* m_ibuf = nullptr;
    std::string m_log;

    FULL_LANE() {
        // Populate is not run here, so the setting that the map reads to find the lane has to be
        // written by hand.
        m_lane.number("io_lane_idx", 2);
        // 96 bits are 12 pads with 8 data bits each; the enables further down are 12 pads with 4
        // bits each.
        for (unsigned short bit = 0; bit < 96; ++bit) {
            w.driven(m_atom, DB_IPORT_DATA_FROM_CORE, bit);
            w.used(m_atom, DB_OPORT_DATA_TO_CORE, bit);
        }
        for (unsigned short bit = 0; bit < 48; ++bit)
            w.driven(m_atom, DB_IPORT_OEB_FROM_CORE, bit);
        w.driven(m_atom, DB_IPORT_ZBL_CLK);
        w.driven(m_atom, DB_IPORT_RESET_N);
        w.driven(m_atom, DB_IPORT_DQS_BURST_CORE, 1);
        w.driven(m_atom, DB_IPORT_CFG_ENABLE_ECC);
        // Both clock bits are driven because both are expected on the same pin, phy_clk[0], with a
        // warning for each.
        w.driven(m_atom, DB_IPORT_PHY_CLK, 0);
        w.driven(m_atom, DB_IPORT_PHY_CLK, 1);
        w.driven(m_atom, DB_IPORT_DATAIN, 3);
        w.used(m_atom, DB_OPORT_DATA_OE, 2);
        w.used(m_atom, DB_OPORT_COUT, 5);
        w.used(m_atom, DB_OPORT_RDATA_VALID_CORE, 4);
        // Unused terms are passed over whatever their type; an empty slot too.
        m_tile.m_netlist.add_input(m_atom, DB_IPORT_DATAA);
        // A used RESULTA stops the run with an unknown-port error, as the death test shows. Left
        // open it must be skipped before its type is looked up.
        m_tile.m_netlist.add_output(m_atom, DB_OPORT_RESULTA);
        TEST_NETLIST::add_empty_input_slot(m_atom);

        // The register group is a block of its own below the lane, with its settings written by
        // hand like the lane's. Its buffer checks that mapping the lane atom does not keep the
        // groups from being mapped.
        TEST_BLOCK ireg(m_tile, register_path(false, 30, "xio_gpio_ireg"), 30);
        ireg.symbol("mode", "COMBI_MODE").flag("has_delay_chain", false);
        m_ibuf = ireg.add("ibuf30", "IO_IBUF");
        m_tile.m_netlist.add_input(m_ibuf, DB_IPORT_IBUF_IN);
        w.used(m_ibuf, DB_OPORT_BUF_OUT);

        // The sink keeps the text of each message and drops the first argument. It refers to this
        // object, so it has to be removed again before the constructor returns; a sink left in
        // place would write to a dead fixture.
        msg_set_debug_sink([&](std::string_view, std::string_view text) { (m_log += text) += '\n'; });
        map_both(m_tile);
        msg_set_debug_sink(nullptr);
    }

    /// The top-level ports of every bit of the port type, one name for each time it is hit.
    std::multiset<std::string> top_level_ports(bool input, int type, int bits) const {
        // A multiset keeps duplicates: two bits that land on one port give the name twice, and a
        // bit without a port leaves a name out. Either way the comparison with the expected bus
        // fails.
        std::multiset<std::string> names;
        for (int bit = 0; bit < bits; ++bit)
            for (std::string const& name :
                 m_tile.ports_of(logical(m_atom, input, type, static_cast<unsigned short>(bit)), TOP_LEVEL))
                names.insert(name);
        return names;
    }
};

/// Each of the lane's pads 24 to 35 with `bits` bits of the bus "STEM{pad}TAIL[bit]".
std::multiset<std::string> lane2_pad_bus(std::string const& stem, std::string const& tail, int bits) {
    // Lane 2 starts at pad 2 * 12 = 24. With "iod_pb", "_out" and 8 bits the names run from
    // tile_a:iod_pb24_out[0] to tile_a:iod_pb35_out[7].
    std::multiset<std::string> names;
    for (int pad = 24; pad < 36; ++pad)
        for (int bit = 0; bit < bits; ++bit)
            names.insert("tile_a:" + stem + std::to_string(pad) + tail + "[" + std::to_string(bit) + "]");
    return names;
}

} // namespace

TEST(IoTileLaneMap, AFullLaneHitsEachOfItsPadsDataAndEnablePortsOnce) {
    FULL_LANE lane;
    // These comparisons prove that each port is hit exactly once, but not which bit hits it,
    // because a multiset loses the pairing. The next test fixes the pairing for chosen bits.
    EXPECT_EQ(lane.top_level_ports(true, DB_IPORT_DATA_FROM_CORE, 96), lane2_pad_bus("iod_pb", "_out", 8));
    EXPECT_EQ(lane.top_level_ports(false, DB_OPORT_DATA_TO_CORE, 96), lane2_pad_bus("cdata_pb", "_in", 8));
    EXPECT_EQ(lane.top_level_ports(true, DB_IPORT_OEB_FROM_CORE, 48), lane2_pad_bus("noe_pb", "", 4));
}

TEST(IoTileLaneMap, EachKindOfLanePortGoesToItsLaneAndTilePorts) {
    FULL_LANE lane;
    TEST_ATOM* const a = lane.m_atom;
    std::string const T = "tile_a:";
    // The pad is 24 plus the bit divided by the bits per pad. Data bit 13 gives 13 / 8 = 1 and
    // remainder 5, so pad 25 bit 5; data bit 95 gives pad 35 bit 7; enable bit 6 gives 6 / 4 = 1
    // and remainder 2, so pad 25 bit 2. DATAIN is doubled instead: bit 3 goes to dq_sstl_in[6].
    // The buffer on pad 30 shares its top-level port with the lane's data bit (30 - 24) * 8 = 48.
    // A term with no tile port carries a top-level mark, which tells a deliberate gap from a
    // forgotten one.
    expect_terms(lane.m_tile,
                 {
                     // atom, input, type, TOP_LEVEL, TIMING, top-level mark, timing mark, bit
                     {a,
                      true,
                      DB_IPORT_DATA_FROM_CORE,
                      {T + "iod_pb25_out[5]"},
                      {LANE2 + "data_from_core[13]"},
                      false,
                      false,
                      13},
                     {a,
                      false,
                      DB_OPORT_DATA_TO_CORE,
                      {T + "cdata_pb35_in[7]"},
                      {LANE2 + "data_to_core[95]"},
                      false,
                      false,
                      95},
                     {a,
                      true,
                      DB_IPORT_OEB_FROM_CORE,
                      {T + "noe_pb25[2]"},
                      {LANE2 + "oeb_from_core[6]"},
                      false,
                      false,
                      6},
                     {a, true, DB_IPORT_ZBL_CLK, {T + "zbl_clk"}, {LANE2 + "zbl_clk"}},
                     {a, true, DB_IPORT_RESET_N, {T + "reset_n_lane[2]"}, {LANE2 + "reset_n"}},
                     {a,
                      true,
                      DB_IPORT_DQS_BURST_CORE,
                      {T + "dqs_burst_core_pl2[1]"},
                      {LANE2 + "dqs_burst_core[1]"},
                      false,
                      false,
                      1},
                     {a,
                      false,
                      DB_OPORT_RDATA_VALID_CORE,
                      {T + "rdata_valid_core_pl2[4]"},
                      {LANE2 + "rdata_valid_core[4]"},
                      false,
                      false,
                      4},
                     {a, true, DB_IPORT_CFG_ENABLE_ECC, {}, {LANE2 + "cfg_enable_ecc"}, true, false},
                     {a, true, DB_IPORT_PHY_CLK, {}, {LANE2 + "phy_clk[0]"}, true, false, 0},
                     {a, true, DB_IPORT_PHY_CLK, {}, {LANE2 + "phy_clk[0]"}, true, false, 1},
                     {a, true, DB_IPORT_DATAIN, {}, {LANE2 + "dq_sstl_in[6]"}, true, false, 3},
                     {a, false, DB_OPORT_DATA_OE, {}, {LANE2 + "codin_n[2]"}, true, false, 2},
                     {a, false, DB_OPORT_COUT, {}, {LANE2 + "codin_p[5]"}, true, false, 5},
                     {a, true, DB_IPORT_DATAA, {}, {}},
                     {a, false, DB_OPORT_RESULTA, {}, {}},
                     // The lane's register groups are mapped after the lane atom.
                     {lane.m_ibuf,
                      false,
                      DB_OPORT_BUF_OUT,
                      {T + "cdata_pb30_in[0]"},
                      {"tile_a/" + register_path(false, 30, "xio_gpio_ireg") + ":ireg_cdatain[0]"}},
                 });
    // Inputs are reported before outputs, and PHY_CLK appears twice because two of its bits are
    // used. CFG_ENABLE_ECC is marked in the top-level map too, but it has a timing pin of its own
    // and so gives no warning.
    EXPECT_EQ(lane.m_log, "Warning: PHY_CLK mapped arbitrarily to phy_clk[0]\n"
                          "Warning: PHY_CLK mapped arbitrarily to phy_clk[0]\n"
                          "Warning: DQ_IN mapped to negative pin\n"
                          "Warning: DQ_OE mapped to codin_n\n"
                          "Warning: DQ_OUT mapped to codin_p\n")
        << "one line for each term on a substitute pin, in the timing pass only";
}

TEST(IoTileLaneMap, EveryUsedLaneTermIsMappedOrMarkedInEachMap) {
    FULL_LANE lane;
    // The empty set allows no exceptions, so a used term added to the fixture without a port or a
    // mark fails here even if no expectation names it.
    EXPECT_THAT(incomplete_terms(lane.m_tile, {}), IsEmpty());
}

TEST(IoTileLaneMap, OfTwoLaneAtomsOnlyTheHigherIdIsMapped) {
    TEST_TILE tile;
    WIRING w{tile.m_netlist};
    TEST_BLOCK lane(tile, "xio_lane_ddr_wrapper_1/xio_12_lane");
    lane.number("io_lane_idx", 1);
    TEST_ATOM* const low = lane.add("low", "IO_12_LANE");
    TEST_ATOM* const high = lane.add("high", "IO_12_LANE");
    // Both atoms get the same used input, so the lower one's lack of a port comes from the choice
    // of atom and not from an open term. Passing over it is silent: the run does not stop.
    w.driven(low, DB_IPORT_RESET_N);
    w.driven(high, DB_IPORT_RESET_N);
    tile.m_creator.port_map_top_level(&tile.m_port_maps, tile.m_root, &tile.m_chip);
    EXPECT_THAT(tile.ports_of(logical(low, true, DB_IPORT_RESET_N), TOP_LEVEL), IsEmpty());
    EXPECT_THAT(tile.ports_of(logical(high, true, DB_IPORT_RESET_N), TOP_LEVEL),
                ElementsAre("tile_a:reset_n_lane[1]"));
}

TEST(IoTileLaneMapDeathTest, ForeignAtomsUnknownPortsAndAMissingLaneIndexStopTheRun) {
    // The flags switch on one fault at a time. A port type without a mapping is an error only when
    // the term is used, which is why the flags connect the term and do not just add it.
    struct CASE {
        char const* m_name;
        char const* m_basic_type;
        bool m_unknown_input;
        bool m_unknown_output;
        bool m_lane_index;
        char const* m_error;
    };
    // The first and last cases connect no term at all, so the atom's type and the lane index are
    // checked even when there is nothing to map.
    CASE const cases[] = {
        {"a foreign atom", "FF", false, false, true, "io_12_lane has unknown atom FF"},
        {"a used input without a port", "IO_12_LANE", true, false, true, "Unknown io_12_lane iport DATAA"},
        {"a used output without a port", "IO_12_LANE", false, true, true, "Unknown io_12_lane oport RESULTA"},
        {"no lane index", "IO_12_LANE", false, false, false,
         "Setting io_lane_idx is missing in tile_a/xio_lane_ddr_wrapper_0/xio_12_lane"},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.m_name);
        EXPECT_FATAL(
            {
                TEST_TILE tile;
                WIRING w{tile.m_netlist};
                TEST_BLOCK lane(tile, "xio_lane_ddr_wrapper_0/xio_12_lane");
                if (each.m_lane_index)
                    lane.number("io_lane_idx", 0);
                TEST_ATOM* const atom = lane.add("atom", each.m_basic_type);
                if (each.m_unknown_input)
                    w.driven(atom, DB_IPORT_DATAA);
                if (each.m_unknown_output)
                    w.used(atom, DB_OPORT_RESULTA);
                tile.m_creator.port_map(&tile.m_port_maps, tile.m_root, &tile.m_chip, false);
            },
            each.m_error);
    }
}

namespace {

// Prefix of the top-level ports of an LVDS tile, as LANE2 is for the timing ports of a DDR lane.
std::string const T = "tile_b:";

/// An LVDS tile with a receiver (block 3), a transmitter (block 12) and a block whose mode nobody wrote.
struct SERDES_TILE {
    // The blocks and the wiring are built from the tile, and the atoms from the blocks, so the
    // members have to stay in this order.
    TEST_TILE m_tile{true};
    WIRING w{m_tile.m_netlist};
    TEST_BLOCK m_rx{m_tile, "xio_lane_lvds_wrapper_0/xio_serdes_dpa3"};
    TEST_BLOCK m_tx{m_tile, "xio_lane_lvds_wrapper_2/xio_serdes_dpa0"};
    TEST_BLOCK m_plain{m_tile, "xio_lane_lvds_wrapper_3/xio_serdes_dpa5"};
    TEST_ATOM* m_receiver = m_rx.add("rx", "IO_SERDES_DPA");
    TEST_ATOM* m_transmitter = m_tx.add("tx", "IO_SERDES_DPA");
    TEST_ATOM* m_unset = m_plain.add("plain", "IO_SERDES_DPA");
    std::vector<EXPECTED_TERM> m_expected;

    SERDES_TILE() {
        // The index written here selects the tile's ports: 3 leads to bslipcntl_pp[3] and
        // par_out_pp3[0].
        m_rx.number("serdes_dpa_index", 3).symbol("mode", "DPA_MODE_FIFO").number("data_width", 10);
        m_tx.number("serdes_dpa_index", 12).symbol("mode", "TX_MODE");
        // The index setting decides the port, not the block's path, which would give 3 * 6 + 5 =
        // 23. Index 11 is the last one with a parallel clock at tile level, and the transmitter's
        // 12 is the first without. No mode is written, and the expected ports are those of a
        // receiver.
        m_plain.number("serdes_dpa_index", 11);
        std::string const rx = m_rx.path() + ":";
        std::string const tx = m_tx.path() + ":";
        std::string const plain = m_plain.path() + ":";
        TEST_ATOM* const r = m_receiver;
        // DPACLK is driven although it has no port in either map. It is a known type that is left
        // out without an error, unlike DATAA in the death test.
        for (DB_INPUT_PORT_TYPE const type :
             {DB_IPORT_BITSLIPCNTL, DB_IPORT_DPAHOLD, DB_IPORT_FCLK, DB_IPORT_LOADEN, DB_IPORT_LVDSIN,
              DB_IPORT_PCLKIOIN, DB_IPORT_DPACLK, DB_IPORT_LOOPBACKIN, DB_IPORT_PCLKCOREIN})
            w.driven(r, type);
        for (DB_OUTPUT_PORT_TYPE const type : {DB_OPORT_DPALOCK, DB_OPORT_PCLK, DB_OPORT_LOOPBACKOUT})
            w.used(r, type);
        // Bits 0 and 9 are the two ends of a ten-bit word, matching the data width set above.
        w.used(r, DB_OPORT_RXDATA, 0);
        w.used(r, DB_OPORT_RXDATA, 9);
        // This input stays open, so it must get neither a port nor a mark on the receiver.
        m_tile.m_netlist.add_input(r, DB_IPORT_TXDATA, 0);
        // Terms that stay inside the tile, such as the fast clock and the serial input, have a
        // timing port and a top-level mark. The receiver takes fclk_in[0] and loaden_in[0], where
        // the transmitter below takes bit 1 of both.
        m_expected.insert(
            m_expected.end(),
            {
                {r, true, DB_IPORT_BITSLIPCNTL, {T + "bslipcntl_pp[3]"}, {rx + "bslipcntl"}},
                {r, true, DB_IPORT_DPAHOLD, {T + "dpahold_pp[3]"}, {rx + "dpahold"}},
                {r, true, DB_IPORT_FCLK, {}, {rx + "fclk_in[0]"}, true, false},
                {r, true, DB_IPORT_LOADEN, {}, {rx + "loaden_in[0]"}, true, false},
                {r, true, DB_IPORT_LVDSIN, {}, {rx + "lvdsin"}, true, false},
                {r, true, DB_IPORT_PCLKIOIN, {}, {rx + "pclkdpa"}, true, false},
                {r, true, DB_IPORT_LOOPBACKIN, {}, {rx + "loopback2_data"}, true, false},
                {r, true, DB_IPORT_PCLKCOREIN, {T + "core_in_pp[3]"}, {rx + "core_in"}},
                {r, true, DB_IPORT_DPACLK, {}, {}},
                {r, true, DB_IPORT_TXDATA, {}, {}},
                {r, false, DB_OPORT_DPALOCK, {T + "lock_pp[3]"}, {rx + "lock"}},
                {r, false, DB_OPORT_PCLK, {T + "pclk_pp[3]"}, {rx + "pclk"}},
                {r, false, DB_OPORT_LOOPBACKOUT, {}, {rx + "data_lback2"}, true, false},
                {r, false, DB_OPORT_RXDATA, {T + "par_out_pp3[0]"}, {rx + "par_out[0]"}},
                {r, false, DB_OPORT_RXDATA, {T + "par_out_pp3[9]"}, {rx + "par_out[9]"}, false, false, 9},
            });

        TEST_ATOM* const t = m_transmitter;
        for (DB_INPUT_PORT_TYPE const type : {DB_IPORT_FCLK, DB_IPORT_LOADEN, DB_IPORT_DPASWITCH})
            w.driven(t, type);
        w.driven(t, DB_IPORT_TXDATA, 5);
        w.used(t, DB_OPORT_LVDSOUT);
        w.used(t, DB_OPORT_PCLK);
        // LVDSOUT and PCLK have a timing port but neither a port nor a mark at the top level. That
        // is why the completeness test has to list them as omissions.
        m_expected.insert(
            m_expected.end(),
            {
                {t, true, DB_IPORT_FCLK, {}, {tx + "fclk_in[1]"}, true, false},
                {t, true, DB_IPORT_LOADEN, {}, {tx + "loaden_in[1]"}, true, false},
                {t, true, DB_IPORT_DPASWITCH, {T + "dpaswitch_pp[12]"}, {tx + "dpaswitch"}},
                {t, true, DB_IPORT_TXDATA, {T + "par_in_pp12[5]"}, {tx + "par_in[5]"}, false, false, 5},
                {t, false, DB_OPORT_LVDSOUT, {}, {tx + "lvdsout"}},
                {t, false, DB_OPORT_PCLK, {}, {tx + "pclk"}},
            });

        w.driven(m_unset, DB_IPORT_FCLK);
        w.used(m_unset, DB_OPORT_PCLK);
        // Fast-clock bit 0 and a tile-level PCLK are the receiver's pattern, which shows where a
        // block without a mode ends up.
        m_expected.insert(m_expected.end(),
                          {
                              {m_unset, true, DB_IPORT_FCLK, {}, {plain + "fclk_in[0]"}, true, false},
                              {m_unset, false, DB_OPORT_PCLK, {T + "pclk_pp[11]"}, {plain + "pclk"}},
                          });
        // The maps run last because terms connected after this point would not be seen.
        map_both(m_tile);
    }
};

} // namespace

TEST(IoTileSerdesMap, ReceiversAndTransmittersMapOntoTheirBlockAndTheTilesBlockPorts) {
    SERDES_TILE serdes;
    expect_terms(serdes.m_tile, serdes.m_expected);
}

TEST(IoTileSerdesMap, EveryUsedTermIsMappedOrMarkedSaveTheStatedOmissions) {
    SERDES_TILE serdes;
    // An entry names the atom, the port and the bit. Without a map name it excuses the term in
    // both maps, and with one only in that map, so the transmitter's two outputs are still checked
    // in the timing map.
    std::set<std::string> const omissions = {
        "rx DPACLK[0]",            // the DPA clock has no port in either map
        "tx LVDSOUT[0] TOP_LEVEL", // the serial output never reaches the tile's ports
        "tx PCLK[0] TOP_LEVEL",    // the tile has parallel clocks for the first twelve blocks only
    };
    EXPECT_THAT(incomplete_terms(serdes.m_tile, omissions), IsEmpty());
}

TEST(IoTileSerdesMapDeathTest, ForeignAtomsAndUnknownPortsStopTheRun) {
    struct CASE {
        char const* m_name;
        char const* m_basic_type;
        bool m_unknown_input;
        bool m_unknown_output;
        char const* m_error;
    };
    // The foreign atom is a lane atom, a type that another block of the tile accepts. The check is
    // therefore made for each kind of block and not for the tile as a whole.
    CASE const cases[] = {
        {"a foreign atom", "IO_12_LANE", false, false, "io_serdes_dpa has unknown atom IO_12_LANE"},
        {"a used input without a port", "IO_SERDES_DPA", true, false, "Unknown serdes_dpa iport DATAA"},
        {"a used output without a port", "IO_SERDES_DPA", false, true, "Unknown serdes_dpa oport RESULTA"},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.m_name);
        EXPECT_FATAL(
            {
                TEST_TILE tile(true);
                WIRING w{tile.m_netlist};
                TEST_BLOCK serdes(tile, "xio_lane_lvds_wrapper_1/xio_serdes_dpa2");
                serdes.number("serdes_dpa_index", 8);
                TEST_ATOM* const atom = serdes.add("atom", each.m_basic_type);
                if (each.m_unknown_input)
                    w.driven(atom, DB_IPORT_DATAA);
                if (each.m_unknown_output)
                    w.used(atom, DB_OPORT_RESULTA);
                tile.m_creator.port_map(&tile.m_port_maps, tile.m_root, &tile.m_chip, true);
            },
            each.m_error);
    }
}

namespace {

/// The IOPLL of an LVDS tile's centre, as the population step leaves it: in the centre and its PLL child.
struct PLL_TILE {
    // The tile has to come first, since the wiring and both blocks are built from it.
    TEST_TILE m_tile{true};
    WIRING w{m_tile.m_netlist};
    TEST_BLOCK m_centre{m_tile, "xio_center"};
    TEST_BLOCK m_pll_child{m_tile, "xio_center/xio_pll"};
    TEST_ATOM* m_pll = m_centre.add("pll", "IOPLL");

    // The constructor wires the PLL but does not run the maps, so a test can add more atoms before
    // it calls map_both.
    PLL_TILE() {
        // The same atom is held by two blocks. Only the child's copy is expected to produce ports,
        // so each term is mapped once.
        m_pll_child.hold(m_pll);
        // DPRIO_ADDRESS here and COMBOUT below are used but have no port. The PLL map passes over
        // such terms in silence, where the lane and SERDES maps stop on an unknown port.
        for (DB_INPUT_PORT_TYPE const type : {DB_IPORT_RST_N, DB_IPORT_CORE_REFCLK, DB_IPORT_FBCLK_IN,
                                              DB_IPORT_CSR_CLK, DB_IPORT_CSR_EN, DB_IPORT_DPRIO_ADDRESS})
            w.driven(m_pll, type);
        // Reference clock 0 stays open and 2 is driven, so the expected ioclkin[2] shows that the
        // pin follows the term's own bit and is not counted from the used ones. Output clocks 1
        // and 3 do the same for outputs.
        m_tile.m_netlist.add_input(m_pll, DB_IPORT_REFCLK, 0);
        w.driven(m_pll, DB_IPORT_REFCLK, 2);
        w.used(m_pll, DB_OPORT_LOCK);
        m_tile.m_netlist.add_output(m_pll, DB_OPORT_OUTCLK, 1);
        w.used(m_pll, DB_OPORT_OUTCLK, 3);
        w.used(m_pll, DB_OPORT_FBCLK_OUT);
        w.used(m_pll, DB_OPORT_COMBOUT);
    }
};

} // namespace

TEST(IoTilePllMap, ThePllChildsIoPllMapsOntoThePllBlockAndTheTile) {
    PLL_TILE tile;
    // Atoms of the centre itself and of its clock tree get nothing.
    TEST_ATOM* const tree = tile.m_centre.add("tree", "LVDS_CLOCK_TREE");
    // The temporary block serves only to put the tree into the clock-tree child; the tree is then
    // in two blocks, as the PLL is.
    TEST_BLOCK(tile.m_tile, "xio_center/xio_lvds_clock_tree").hold(tree);
    tile.w.driven(tree, DB_IPORT_CLK);
    // A flip-flop in the PLL child with a used clock is ignored, where a foreign atom in a lane or
    // SERDES block stops the run.
    TEST_ATOM* const stray = tile.m_pll_child.add("stray", "FF");
    tile.w.driven(stray, DB_IPORT_CLK);
    map_both(tile.m_tile);

    std::string const pll = "tile_b/xio_center/xio_pll:";
    TEST_ATOM* const p = tile.m_pll;
    // REFCLK 2 is the only PLL term here with a timing port and a top-level mark. The other empty
    // rows have no mark either, whether the term is open or has no mapping.
    expect_terms(tile.m_tile,
                 {
                     {p, true, DB_IPORT_RST_N, {T + "nreset"}, {pll + "nreset"}},
                     {p, true, DB_IPORT_CORE_REFCLK, {T + "coreclk"}, {pll + "coreclkin"}},
                     {p, true, DB_IPORT_FBCLK_IN, {T + "fbclk_in"}, {pll + "fbclk_in"}},
                     {p, true, DB_IPORT_CSR_CLK, {T + "csrclk"}, {pll + "csr_clk"}},
                     {p, true, DB_IPORT_CSR_EN, {T + "csren"}, {pll + "csr_en"}},
                     {p, true, DB_IPORT_REFCLK, {}, {pll + "ioclkin[2]"}, true, false, 2},
                     {p, true, DB_IPORT_REFCLK, {}, {}},
                     {p, true, DB_IPORT_DPRIO_ADDRESS, {}, {}},
                     {p, false, DB_OPORT_LOCK, {T + "pll_locked"}, {pll + "lock"}},
                     {p, false, DB_OPORT_OUTCLK, {T + "pllcout[3]"}, {pll + "pllcout[3]"}, false, false, 3},
                     {p, false, DB_OPORT_OUTCLK, {}, {}, false, false, 1},
                     {p, false, DB_OPORT_FBCLK_OUT, {T + "pllmout"}, {pll + "pllmout"}},
                     {p, false, DB_OPORT_COMBOUT, {}, {}},
                     {tree, true, DB_IPORT_CLK, {}, {}},
                     {stray, true, DB_IPORT_CLK, {}, {}},
                 });
}

TEST(IoTilePllMap, APopulatedTilesIoPllGetsOnePortOfEachMap) {
    // The population step puts the IOPLL into the centre's PLL child, which the centre's map reads.
    make_current_pad_device({std::nullopt});
    {
        // The inner scope ends the tile's life before the current device is cleared below.
        TEST_TILE tile(true);
        WIRING w{tile.m_netlist};
        TEST_ATOM* const pll = tile.m_netlist.add_atom("pll", "IOPLL", "IO_48_LVDS_TILE");
        U2B2_CFG_DB_MANAGER::get_instance()->set_location(pll->m_id, GEN_COORD(1, 1, 0, 0));
        // The atom is put into the root only. Unlike PLL_TILE, nothing places it in the centre or
        // its child by hand, so the ports below appear only if populate has moved it there.
        tile.m_root->add_atom(pll->m_id);
        w.driven(pll, DB_IPORT_RST_N);
        w.driven(pll, DB_IPORT_REFCLK);
        // Populate must run before the maps, because they read the PLL from the child that it
        // fills.
        tile.m_creator.populate_config(tile.m_root, nullptr, &tile.m_model.m_device);
        map_both(tile);
        // The path of the timing port contains xio_center/xio_pll, which ties the result to the
        // child block. ElementsAre also rejects a second port, as would arise if the centre's own
        // copy were mapped too.
        EXPECT_THAT(tile.ports_of(logical(pll, true, DB_IPORT_RST_N), TIMING),
                    ElementsAre("tile_b/xio_center/xio_pll:nreset"));
        EXPECT_THAT(tile.ports_of(logical(pll, true, DB_IPORT_RST_N), TOP_LEVEL),
                    ElementsAre("tile_b:nreset"));
        // The reference clock has no tile port, so the top-level map has to leave a mark and
        // nothing else.
        EXPECT_TRUE(tile.m_port_maps.has_unmap(logical(pll, true, DB_IPORT_REFCLK)));
        EXPECT_THAT(tile.ports_of(logical(pll, true, DB_IPORT_REFCLK), TOP_LEVEL), IsEmpty());
    }
    DMGR_UTILITY::set_current_device(nullptr);
}
