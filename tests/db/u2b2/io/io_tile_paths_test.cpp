// The populate step's walks along a pad's paths: the input path into the input register, the output data
// path into the output register and the output enable into the enable register. Expected atom sets and
// settings are written out by hand as the tile's listing.
#include "tests/db/u2b2/io/io_tile_fixture.h"
#include "tests/db/u2b2/io/io_tile_pad_device.h"

#include "tests/support/fatal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace IO_TEST;
using testing::ElementsAreArray;

namespace {

std::string lane_of(int pad) {
    return "xio_lane_ddr_wrapper_" + std::to_string(pad / 12);
}

/// The register configuration "gpio_reg" of the pad.
std::string reg(int pad) {
    return lane_of(pad) + "/xio_12_lane/ioereg_top_" + std::to_string(pad % 12) + "_/gpio_wrapper/gpio_reg";
}

/// The buffer pair's line for a pad on side 0 of its pair.
std::string pair_line(int pad, std::string const& atoms, char const* mode) {
    return lane_of(pad) + "/xio_ddrio_buf_x2_" + std::to_string(pad % 12 % 6) + " [" + atoms +
           "] IO_STD_TYPE_0=SE_NON_VOLT_REF IO_MODE_0=" + mode + " IS_RZQ_0=false IS_WKPULLUP_0=true";
}

std::string ireg_values(char const* mode, char const* sync, char const* async, bool delay_chain) {
    return std::string(" mode=") + mode + " sync_mode=" + sync + " async_mode=" + async +
           " has_delay_chain=" + (delay_chain ? "true" : "false");
}

std::string oreg_values(char const* mode, char const* sync, char const* async, char const* rate,
                        bool delay_chain) {
    return std::string(" mode=") + mode + " sync_mode=" + sync + " async_mode=" + async + " fr_hr=" + rate +
           " has_delay_chain=" + (delay_chain ? "true" : "false");
}

/// A DDR tile whose pads, with the core atoms around them, are wired by each test.
struct PATH_TILE : PLACED_TILE {
    TEST_ATOM* m_clock;

    PATH_TILE() : m_clock(core("clock")) {}

    /// The register's clock, driven from the core, with the inversion bit as given.
    void clock(TEST_ATOM* reg, bool inverted = false) {
        wire(m_clock, OUT_DATA, reg, IN_CLK);
        in(reg, IN_CLK)->m_inverted = inverted;
    }
    /// pad -> input buffer; the buffer is returned.
    TEST_ATOM* input_pad(int pad_index) {
        TEST_ATOM* const pad = pad_atom(pad_index);
        TEST_ATOM* const ibuf = this->ibuf("ibuf" + std::to_string(pad_index), pad_index);
        wire(pad, OUT_PAD, ibuf, IN_IBUF);
        return ibuf;
    }
    /// output buffer -> pad; the buffer is returned.
    TEST_ATOM* output_pad(int pad_index) {
        TEST_ATOM* const pad = pad_atom(pad_index);
        TEST_ATOM* const obuf = this->obuf("obuf" + std::to_string(pad_index), pad_index);
        wire(obuf, OUT_BUFFER, pad, IN_PAD);
        return obuf;
    }
    TEST_ATOM* pad_atom(int pad_index) { return pad("pad" + std::to_string(pad_index), pad_index); }
};

} // namespace

TEST(IoTilePaths, PadsOfEveryFormGiveTheirRegistersAtomsAndSettings) {
    make_current_tile_device();
    PATH_TILE tile;
    using T = PATH_TILE;

    // Pad 0: a combinational input into the core.
    T::wire(tile.input_pad(0), OUT_BUFFER, tile.core("lut_in0"), IN_DATA);

    // Pad 1: through a delay chain into the input flip-flop, cleared, on an inverted clock.
    TEST_ATOM* const ibuf1 = tile.input_pad(1);
    TEST_ATOM* const dly1 = tile.delay_chain("dly1", 1);
    TEST_ATOM* const ff_in1 = tile.ff("ff_in1", 1, "IO_IN_FF");
    T::wire(ibuf1, OUT_BUFFER, dly1, IN_DATA);
    T::wire(dly1, OUT_DATA, ff_in1, IN_DATA);
    T::wire(tile.core("lut_clr1"), OUT_DATA, ff_in1, IN_CLEAR);
    tile.clock(ff_in1, true);

    // Pad 2: a full-rate DDIO input, reset by its parameters, whose high output is unused.
    TEST_ATOM* const ibuf2 = tile.input_pad(2);
    TEST_ATOM* const ddio_in2 = tile.ddio_in("ddio_in2", 2);
    ddio_in2->m_enum_data = {{81, 1}, {82, 2}};
    T::wire(ibuf2, OUT_BUFFER, ddio_in2, IN_DATA);
    tile.clock(ddio_in2);

    // Pad 3: a half-rate DDIO input, with a second stage on each output.
    TEST_ATOM* const ibuf3 = tile.input_pad(3);
    TEST_ATOM* const ddio_in3 = tile.ddio_in("ddio_in3", 3);
    TEST_ATOM* const hr_hi3 = tile.ddio_in("hr_hi3", 3);
    TEST_ATOM* const hr_lo3 = tile.ddio_in("hr_lo3", 3);
    T::wire(ibuf3, OUT_BUFFER, ddio_in3, IN_DATA);
    T::wire(ddio_in3, OUT_REG_HI, hr_hi3, IN_DATA);
    T::wire(ddio_in3, OUT_REG_LO, hr_lo3, IN_DATA);
    tile.clock(ddio_in3);

    // Pad 12: a combinational output through a delay chain, without an output enable.
    TEST_ATOM* const obuf12 = tile.output_pad(12);
    TEST_ATOM* const dly12 = tile.delay_chain("dly12", 12);
    T::wire(dly12, OUT_DATA, obuf12, IN_OBUF);
    T::wire(tile.core("lut_out12"), OUT_DATA, dly12, IN_DATA);

    // Pad 13: a registered output, preset synchronously; the enable comes from the core.
    TEST_ATOM* const obuf13 = tile.output_pad(13);
    TEST_ATOM* const ff_out13 = tile.ff("ff_out13", 13, "IO_OUT_FF");
    T::wire(ff_out13, OUT_Q, obuf13, IN_OBUF);
    T::wire(tile.core("lut_sload13"), OUT_DATA, ff_out13, IN_SYNCH_LOAD);
    T::wire(tile.core("lut_oe13"), OUT_DATA, obuf13, IN_OE);

    // Pad 14: a DDIO output with constant data; the enable register, cleared, through a delay chain.
    TEST_ATOM* const obuf14 = tile.output_pad(14);
    TEST_ATOM* const ddio_out14 = tile.ddio_out("ddio_out14", 14);
    TEST_ATOM* const dly_oe14 = tile.delay_chain("dly_oe14", 14);
    TEST_ATOM* const ff_oe14 = tile.ff("ff_oe14", 14, "IO_OE_FF");
    T::wire(ddio_out14, OUT_DATA, obuf14, IN_OBUF);
    TEST_NETLIST::tie(T::in(ddio_out14, IN_DATA_HI), true);
    TEST_NETLIST::tie(T::in(ddio_out14, IN_DATA_LO), false);
    T::wire(ff_oe14, OUT_Q, dly_oe14, IN_DATA);
    T::wire(dly_oe14, OUT_DATA, obuf14, IN_OE);
    T::wire(tile.core("lut_clr14"), OUT_DATA, ff_oe14, IN_CLEAR);

    // Pad 15: a half-rate output through a delay chain; a half-rate enable register.
    TEST_ATOM* const obuf15 = tile.output_pad(15);
    TEST_ATOM* const dly15 = tile.delay_chain("dly15", 15);
    TEST_ATOM* const ddio_out15 = tile.ddio_out("ddio_out15", 15);
    TEST_ATOM* const hr_hi15 = tile.ddio_out("hr_hi15", 15);
    TEST_ATOM* const hr_lo15 = tile.ddio_out("hr_lo15", 15);
    TEST_ATOM* const ff_oe15 = tile.ff("ff_oe15", 15, "IO_OE_FF");
    TEST_ATOM* const oe_ddio15 = tile.ddio_out("oe_ddio15", 15);
    T::wire(ddio_out15, OUT_DATA, dly15, IN_DATA);
    T::wire(dly15, OUT_DATA, obuf15, IN_OBUF);
    T::wire(hr_hi15, OUT_DATA, ddio_out15, IN_DATA_HI);
    T::wire(hr_lo15, OUT_DATA, ddio_out15, IN_DATA_LO);
    T::wire(ff_oe15, OUT_Q, obuf15, IN_OE);
    T::wire(oe_ddio15, OUT_DATA, ff_oe15, IN_DATA);

    // Pad 16: bidirectional, with all three registers.
    TEST_ATOM* const pad16 = tile.pad_atom(16);
    TEST_ATOM* const obuf16 = tile.obuf("obuf16", 16);
    TEST_ATOM* const ibuf16 = tile.ibuf("ibuf16", 16);
    TEST_ATOM* const ff_out16 = tile.ff("ff_out16", 16, "IO_OUT_FF");
    TEST_ATOM* const ff_oe16 = tile.ff("ff_oe16", 16, "IO_OE_FF");
    TEST_ATOM* const ff_in16 = tile.ff("ff_in16", 16, "IO_IN_FF");
    T::wire(obuf16, OUT_BUFFER, pad16, IN_PAD);
    T::wire(pad16, OUT_PAD, ibuf16, IN_IBUF);
    T::wire(ff_out16, OUT_Q, obuf16, IN_OBUF);
    T::wire(ff_oe16, OUT_Q, obuf16, IN_OE);
    T::wire(ibuf16, OUT_BUFFER, ff_in16, IN_DATA);
    tile.clock(ff_in16);

    tile.populate();

    std::string const hi3 = std::to_string(hr_hi3->m_id);
    std::string const lo3 = std::to_string(hr_lo3->m_id);
    std::string const hi15 = std::to_string(hr_hi15->m_id);
    std::string const lo15 = std::to_string(hr_lo15->m_id);
    std::vector<std::string> expected = {
        reg(0) + " [ibuf0]",
        reg(0) + "/xinv_ncein [] is_inverted=false",
        reg(0) + "/xio_gpio_ireg [pad0 ibuf0]" + ireg_values("COMBI_MODE", "NO_RESET", "NO_RESET", false),
        pair_line(0, "ibuf0", "INPUT"),

        reg(1) + " [ff_in1]",
        reg(1) + "/xin_dlychn0 [dly1]",
        reg(1) + "/xinv_fr_in_clk [] is_inverted=true",
        reg(1) + "/xinv_ncein [] is_inverted=true",
        reg(1) + "/xio_gpio_ireg [pad1 ibuf1 ff_in1]" + ireg_values("REG_MODE", "NO_RESET", "CLEAR", true),
        pair_line(1, "ibuf1", "INPUT"),

        reg(2) + " [ddio_in2]",
        reg(2) + "/xinv_fr_in_clk [] is_inverted=false",
        reg(2) + "/xinv_ncein [] is_inverted=true",
        reg(2) + "/xio_gpio_ireg [pad2 ibuf2 ddio_in2]" + ireg_values("FR_MODE", "CLEAR", "PRESET", false),
        pair_line(2, "ibuf2", "INPUT"),

        reg(3) + " [ddio_in3 hr_hi3 hr_lo3]",
        reg(3) + "/xinv_fr_in_clk [] is_inverted=false",
        reg(3) + "/xinv_ncein [] is_inverted=true",
        reg(3) + "/xio_gpio_ireg [pad3 ibuf3 ddio_in3 hr_hi3 hr_lo3] hr_ddio_hi=" + hi3 +
            " hr_ddio_lo=" + lo3 + ireg_values("HR_MODE", "NO_RESET", "NO_RESET", false),
        pair_line(3, "ibuf3", "INPUT"),

        reg(12) + " [dly12]",
        reg(12) + "/xinv_nceout [] is_inverted=false",
        reg(12) + "/xio_gpio_ereg []" +
            oreg_values("STATIC_MODE", "NO_RESET", "NO_RESET", "FULL_RATE", false),
        reg(12) + "/xio_gpio_oreg [pad12 obuf12 dly12]" +
            oreg_values("COMBI_MODE", "NO_RESET", "NO_RESET", "FULL_RATE", true),
        pair_line(12, "obuf12", "OUTPUT"),

        reg(13) + " [obuf13 ff_out13]",
        reg(13) + "/xinv_nceout [] is_inverted=true",
        reg(13) + "/xio_gpio_ereg [obuf13]" +
            oreg_values("COMBI_MODE", "NO_RESET", "NO_RESET", "FULL_RATE", false),
        reg(13) + "/xio_gpio_oreg [pad13 obuf13 ff_out13]" +
            oreg_values("SDR_MODE", "PRESET", "NO_RESET", "FULL_RATE", false),
        pair_line(13, "obuf13", "OUTPUT"),

        reg(14) + " [ddio_out14 ff_oe14]",
        reg(14) + "/xinv_nceout [] is_inverted=true",
        reg(14) + "/xio_gpio_oe_dly_chn [dly_oe14]",
        reg(14) + "/xio_gpio_ereg [obuf14 ff_oe14]" +
            oreg_values("REG_DLY_MODE", "NO_RESET", "CLEAR", "FULL_RATE", true),
        reg(14) + "/xio_gpio_oreg [pad14 obuf14 ddio_out14]" +
            oreg_values("DDR_MODE", "NO_RESET", "NO_RESET", "FULL_RATE", false),
        pair_line(14, "obuf14", "OUTPUT"),

        reg(15) + " [ddio_out15 hr_hi15 hr_lo15 ff_oe15 oe_ddio15]",
        reg(15) + "/xinv_nceout [] is_inverted=true",
        reg(15) + "/xio_gpio_ereg [obuf15 ff_oe15 oe_ddio15]" +
            oreg_values("REG_DLY_MODE", "NO_RESET", "NO_RESET", "HALF_RATE", false),
        reg(15) + "/xio_gpio_oreg [pad15 obuf15 ddio_out15 hr_hi15 hr_lo15] hr_ddio_hi=" + hi15 +
            " hr_ddio_lo=" + lo15 + oreg_values("DDR_MODE", "NO_RESET", "NO_RESET", "HALF_RATE", true),
        reg(15) + "/xio_gpio_out_dly_chn [dly15]",
        pair_line(15, "obuf15", "OUTPUT"),

        reg(16) + " [ff_out16 ff_oe16 ff_in16]",
        reg(16) + "/xinv_fr_in_clk [] is_inverted=false",
        reg(16) + "/xinv_ncein [] is_inverted=true",
        reg(16) + "/xinv_nceout [] is_inverted=true",
        reg(16) + "/xio_gpio_ereg [obuf16 ff_oe16]" +
            oreg_values("REG_MODE", "NO_RESET", "NO_RESET", "FULL_RATE", false),
        reg(16) + "/xio_gpio_ireg [pad16 ibuf16 ff_in16]" +
            ireg_values("REG_MODE", "NO_RESET", "NO_RESET", false),
        reg(16) + "/xio_gpio_oreg [pad16 obuf16 ff_out16]" +
            oreg_values("SDR_MODE", "NO_RESET", "NO_RESET", "FULL_RATE", false),
        pair_line(16, "obuf16 ibuf16", "INPUT"),
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_THAT(tile.listing(), ElementsAreArray(expected));

    // The last configuration that an atom joins is its recorded one.
    struct RECORD {
        TEST_ATOM* m_atom;
        std::string m_path;
    };
    RECORD const records[] = {
        {ibuf1, lane_of(1) + "/xio_ddrio_buf_x2_1"},
        {ff_in1, reg(1) + "/xio_gpio_ireg"},
        {dly1, reg(1) + "/xin_dlychn0"},
        {dly12, reg(12) + "/xio_gpio_oreg"},
        {ff_oe14, reg(14) + "/xio_gpio_ereg"},
        {dly_oe14, reg(14) + "/xio_gpio_oe_dly_chn"},
        {oe_ddio15, reg(15) + "/xio_gpio_ereg"},
        {obuf16, lane_of(16) + "/xio_ddrio_buf_x2_4"},
    };
    for (RECORD const& record : records) {
        SCOPED_TRACE(record.m_atom->m_name);
        EXPECT_EQ(U2B2_CFG_DB_MANAGER::get_instance()->get_config(record.m_atom->m_id),
                  tile.at(record.m_path));
    }
    DMGR_UTILITY::set_current_device(nullptr);
}
