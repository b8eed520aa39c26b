// The populate step's walks along a pad's paths: the input path into the input register, the output data
// path into the output register and the output enable into the enable register. Expected atom sets and
// settings are written out by hand as the tile's listing.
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

// Integer division puts twelve pads in a lane: pads 0 to 11 give wrapper 0 and pads 12 to 23 give
// wrapper 1, so pad 16 lies in "xio_lane_ddr_wrapper_1".
std::string lane_of(int pad) {
    return "xio_lane_ddr_wrapper_" + std::to_string(pad / 12);
}

/// The register configuration "gpio_reg" of the pad.
std::string reg(int pad) {
    // The element number is the pad's place within its lane, so pad 16 gives "ioereg_top_4_" under
    // wrapper 1, while pad 4 gives the same element name under wrapper 0.
    return lane_of(pad) + "/xio_12_lane/ioereg_top_" + std::to_string(pad % 12) + "_/gpio_wrapper/gpio_reg";
}

/// The buffer pair's line for a pad on side 0 of its pair.
std::string pair_line(int pad, std::string const& atoms, char const* mode) {
    // Pads six apart in a lane come out with the same pair number: pad 16 gives 16 % 12 % 6 = 4,
    // and pad 22 would give 4 too. The settings written here are those with the suffix _0, so a
    // caller must pass a pad whose place in its lane is 0 to 5.
    return lane_of(pad) + "/xio_ddrio_buf_x2_" + std::to_string(pad % 12 % 6) + " [" + atoms +
           "] IO_STD_TYPE_0=SE_NON_VOLT_REF IO_MODE_0=" + mode + " IS_RZQ_0=false IS_WKPULLUP_0=true";
}

// The text starts with a blank because it is appended straight after the closing bracket of the
// atom list. Lines are compared as whole strings, so the order of the settings here is part of the
// expectation.
std::string ireg_values(char const* mode, char const* sync, char const* async, bool delay_chain) {
    return std::string(" mode=") + mode + " sync_mode=" + sync + " async_mode=" + async +
           " has_delay_chain=" + (delay_chain ? "true" : "false");
}

// Serves the data register and the enable register alike. It differs from the input form by the
// rate, which stands between the async mode and the delay chain flag.
std::string oreg_values(char const* mode, char const* sync, char const* async, char const* rate,
                        bool delay_chain) {
    return std::string(" mode=") + mode + " sync_mode=" + sync + " async_mode=" + async + " fr_hr=" + rate +
           " has_delay_chain=" + (delay_chain ? "true" : "false");
}

/// A DDR tile whose pads, with the core atoms around them, are wired by each test.
struct PATH_TILE : PLACED_TILE {
    // One core atom drives the clock of all registers that a test clocks through this tile.
    TEST_ATOM* m_clock;

    // The base tile is complete before this initializer runs, so core() can already add the atom.
    PATH_TILE() : m_clock(core("clock")) {}

    /// The register's clock, driven from the core, with the inversion bit as given.
    void clock(TEST_ATOM* reg, bool inverted = false) {
        // The inversion bit is set on the register's own input term and not on the shared driver,
        // so one register can take the clock inverted while the others take it plain. The term is
        // marked after it has been wired.
        wire(m_clock, OUT_DATA, reg, IN_CLK);
        in(reg, IN_CLK)->m_inverted = inverted;
    }
    /// pad -> input buffer; the buffer is returned.
    TEST_ATOM* input_pad(int pad_index) {
        TEST_ATOM* const pad = pad_atom(pad_index);
        // The local variable has the same name as the tile's helper and hides it from its own
        // initializer on, hence the call through `this`. The number in the atom names is the pad
        // index, so expectations can say "pad4" and "ibuf4".
        TEST_ATOM* const ibuf = this->ibuf("ibuf" + std::to_string(pad_index), pad_index);
        wire(pad, OUT_PAD, ibuf, IN_IBUF);
        return ibuf;
    }
    /// output buffer -> pad; the buffer is returned.
    TEST_ATOM* output_pad(int pad_index) {
        TEST_ATOM* const pad = pad_atom(pad_index);
        // Data and enable inputs of the buffer stay open here; a test that wants them driven wires
        // IN_OBUF and IN_OE itself.
        TEST_ATOM* const obuf = this->obuf("obuf" + std::to_string(pad_index), pad_index);
        wire(obuf, OUT_BUFFER, pad, IN_PAD);
        return obuf;
    }
    // Both helpers above ask for the pad through this call, so using the two of them on one index
    // would ask for the same pad twice. A bidirectional pad calls this once and wires its two
    // buffers by hand, as pad 16 does.
    TEST_ATOM* pad_atom(int pad_index) { return pad("pad" + std::to_string(pad_index), pad_index); }
};

} // namespace

// Wires nine pads of two lanes into one tile, populates it once and compares the complete listing.
// A line too many fails as surely as a missing one, and settings that leaked from one pad to
// another would show up as well.
TEST(IoTilePaths, PadsOfEveryFormGiveTheirRegistersAtomsAndSettings) {
    make_current_tile_device();
    PATH_TILE tile;
    using T = PATH_TILE;

    // Pad 0: a combinational input into the core.
    T::wire(tile.input_pad(0), OUT_BUFFER, tile.core("lut_in0"), IN_DATA);

    // Pad 1: through a delay chain into the input flip-flop, cleared, on an inverted clock.
    TEST_ATOM* const ibuf1 = tile.input_pad(1);
    // A chain in front of a packed register sets has_delay_chain on the input register but is not
    // among its atoms; it stands alone in xin_dlychn0.
    TEST_ATOM* const dly1 = tile.delay_chain("dly1", 1);
    TEST_ATOM* const ff_in1 = tile.ff("ff_in1", 1, "IO_IN_FF");
    T::wire(ibuf1, OUT_BUFFER, dly1, IN_DATA);
    T::wire(dly1, OUT_DATA, ff_in1, IN_DATA);
    // For a flip-flop the reset mode follows from which control input is connected: IN_CLEAR gives
    // async_mode=CLEAR, and the unconnected synchronous inputs give sync_mode=NO_RESET.
    T::wire(tile.core("lut_clr1"), OUT_DATA, ff_in1, IN_CLEAR);
    // The inverted clock term is what turns xinv_fr_in_clk to is_inverted=true; the other clocked
    // inputs in this test leave it false.
    tile.clock(ff_in1, true);

    // Pad 2: a full-rate DDIO input, reset by its parameters, whose high output is unused.
    TEST_ATOM* const ibuf2 = tile.input_pad(2);
    TEST_ATOM* const ddio_in2 = tile.ddio_in("ddio_in2", 2);
    // A DDIO takes its resets from parameters instead of connections. Value 1 reads as CLEAR and 2
    // as PRESET in both modes, so this pair gives sync_mode=CLEAR and async_mode=PRESET.
    ddio_in2->m_enum_data = {{IO_ENUM_SYNC_RESET_MODE, 1}, {IO_ENUM_ASYNC_RESET_MODE, 2}};
    T::wire(ibuf2, OUT_BUFFER, ddio_in2, IN_DATA);
    tile.clock(ddio_in2);

    // Pad 3: a half-rate DDIO input, with a second stage on each output.
    TEST_ATOM* const ibuf3 = tile.input_pad(3);
    TEST_ATOM* const ddio_in3 = tile.ddio_in("ddio_in3", 3);
    // DDIO atoms behind both outputs change the mode from FR_MODE to HR_MODE. They join the
    // register's atoms, and their ids are written to hr_ddio_hi and hr_ddio_lo.
    TEST_ATOM* const hr_hi3 = tile.ddio_in("hr_hi3", 3);
    TEST_ATOM* const hr_lo3 = tile.ddio_in("hr_lo3", 3);
    T::wire(ibuf3, OUT_BUFFER, ddio_in3, IN_DATA);
    T::wire(ddio_in3, OUT_REG_HI, hr_hi3, IN_DATA);
    T::wire(ddio_in3, OUT_REG_LO, hr_lo3, IN_DATA);
    tile.clock(ddio_in3);

    // Pad 12: a combinational output through a delay chain, without an output enable.
    TEST_ATOM* const obuf12 = tile.output_pad(12);
    // With no register behind it, the chain is the last atom of the data path, so it stands in
    // gpio_reg and in the output register itself. The separate output delay chain configuration
    // stays out of the listing. The open IN_OE gives an enable register without atoms in
    // STATIC_MODE.
    TEST_ATOM* const dly12 = tile.delay_chain("dly12", 12);
    T::wire(dly12, OUT_DATA, obuf12, IN_OBUF);
    T::wire(tile.core("lut_out12"), OUT_DATA, dly12, IN_DATA);

    // Pad 13: a registered output, preset synchronously; the enable comes from the core.
    TEST_ATOM* const obuf13 = tile.output_pad(13);
    TEST_ATOM* const ff_out13 = tile.ff("ff_out13", 13, "IO_OUT_FF");
    T::wire(ff_out13, OUT_Q, obuf13, IN_OBUF);
    // A connected synchronous load is reported as sync_mode=PRESET.
    T::wire(tile.core("lut_sload13"), OUT_DATA, ff_out13, IN_SYNCH_LOAD);
    // An enable that comes from the core has no register of its own, so the output buffer stands
    // in the enable register, in COMBI_MODE.
    T::wire(tile.core("lut_oe13"), OUT_DATA, obuf13, IN_OE);

    // Pad 14: a DDIO output with constant data; the enable register, cleared, through a delay chain.
    TEST_ATOM* const obuf14 = tile.output_pad(14);
    TEST_ATOM* const ddio_out14 = tile.ddio_out("ddio_out14", 14);
    TEST_ATOM* const dly_oe14 = tile.delay_chain("dly_oe14", 14);
    TEST_ATOM* const ff_oe14 = tile.ff("ff_oe14", 14, "IO_OE_FF");
    T::wire(ddio_out14, OUT_DATA, obuf14, IN_OBUF);
    // Constant inputs have no driving atom, so no second stage is found and the rate stays
    // FULL_RATE although both data inputs are in use.
    TEST_NETLIST::tie(T::in(ddio_out14, IN_DATA_HI), true);
    TEST_NETLIST::tie(T::in(ddio_out14, IN_DATA_LO), false);
    // The enable mode becomes REG_DLY_MODE because the data register is in DDR_MODE, not because
    // of this chain: pad 15 has no chain on its enable and gets the same mode, while pad 16, with
    // SDR_MODE data, gets REG_MODE.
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
    // The drivers of the two data inputs are the second stage. They make the output HALF_RATE, and
    // their ids go into the settings, high and low kept apart.
    T::wire(hr_hi15, OUT_DATA, ddio_out15, IN_DATA_HI);
    T::wire(hr_lo15, OUT_DATA, ddio_out15, IN_DATA_LO);
    T::wire(ff_oe15, OUT_Q, obuf15, IN_OE);
    // A DDIO output that feeds the enable flip-flop's data input makes the enable HALF_RATE; it
    // joins the enable register's atoms, and no id is written for it.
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

    // Everything has to be wired before this call, since the walks read the finished netlist.
    tile.populate();

    // The listing prints second-stage atoms by id rather than by name, so these texts have to be
    // taken from the atoms themselves.
    std::string const hi3 = std::to_string(hr_hi3->m_id);
    std::string const lo3 = std::to_string(hr_lo3->m_id);
    std::string const hi15 = std::to_string(hr_hi15->m_id);
    std::string const lo15 = std::to_string(hr_lo15->m_id);
    // Grouped by pad for reading. Two rules hold throughout: xinv_ncein and xinv_nceout are
    // inverted where that direction has a register and plain where it is combinational, and
    // xinv_fr_in_clk is listed just for pads with an input register.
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
    // ElementsAreArray compares position by position, so the lines grouped by pad must first be
    // put into the sorted order in which the listing gives them.
    std::sort(expected.begin(), expected.end());
    EXPECT_THAT(tile.listing(), ElementsAreArray(expected));

    // The last configuration that an atom joins is its recorded one.
    struct RECORD {
        TEST_ATOM* m_atom;
        // Path from the tile's root, resolved through at() when the record is checked.
        std::string m_path;
    };
    // Most of these atoms stand in more than one line above, which is what makes the recorded one
    // worth checking. For example, obuf16 joins the output register, the enable register and the
    // buffer pair, and the pair is the one recorded; ff_in1 joins gpio_reg first and ends at the
    // input register.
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
        // Compares the configuration itself, not its path or contents, so a different
        // configuration with equal settings would fail.
        EXPECT_EQ(U2B2_CFG_DB_MANAGER::get_instance()->get_config(record.m_atom->m_id),
                  tile.at(record.m_path));
    }
    // Takes the device away again so that it does not stay current for whatever test runs next.
    DMGR_UTILITY::set_current_device(nullptr);
}

namespace {

// Empty atoms still print the brackets, as in "xinv_ncein [] is_inverted=false". The settings must
// bring their own leading blank.
std::string line(std::string const& path, std::string const& atoms, std::string const& settings = "") {
    return path + " [" + atoms + "]" + settings;
}

/// One pad's path, wired by `m_wire` on pad 4, and every line of the listing that it leaves.
struct PATH_CASE {
    char const* m_name;
    // Called on a fresh tile before it is populated, so atoms must be created inside the function
    // and cannot be shared between cases.
    std::function<void(PATH_TILE&)> m_wire;
    // May be given in any order, since they are sorted before the comparison.
    std::vector<std::string> m_lines;
};

// Gives each case its own device and tile, so atoms named "ff4" or "dly4" can recur from case to
// case. A mismatch does not end the loop: EXPECT_THAT records the failure under the case's name
// and the next case still runs.
void expect_listings(std::vector<PATH_CASE> const& cases) {
    for (PATH_CASE const& each : cases) {
        SCOPED_TRACE(each.m_name);
        make_current_tile_device();
        PATH_TILE tile;
        each.m_wire(tile);
        tile.populate();
        // The cases are const, so the lines are copied before they are sorted.
        std::vector<std::string> expected = each.m_lines;
        std::sort(expected.begin(), expected.end());
        EXPECT_THAT(tile.listing(), ElementsAreArray(expected));
    }
    DMGR_UTILITY::set_current_device(nullptr);
}

// These constants are built during static initialization. That is sound because the functions they
// call, such as reg() and line(), use no other global object.
std::string const ncein_off = line(reg(4) + "/xinv_ncein", "", " is_inverted=false");
// The inverted form goes with a packed input register, the plain one above with a combinational
// input.
std::string const ncein_on = line(reg(4) + "/xinv_ncein", "", " is_inverted=true");
std::string const fr_in_clk_plain = line(reg(4) + "/xinv_fr_in_clk", "", " is_inverted=false");
std::string const input_pair = pair_line(4, "ibuf4", "INPUT");
std::string const output_pair = pair_line(4, "obuf4", "OUTPUT");
// The enable register of an output whose IN_OE is unconnected: it is still configured, but holds
// no atom.
std::string const static_enable = line(
    reg(4) + "/xio_gpio_ereg", "", oreg_values("STATIC_MODE", "NO_RESET", "NO_RESET", "FULL_RATE", false));

/// The lines of a combinational input whose last buffer or delay chain is `last`.
std::vector<std::string> combinational_input(std::string const& last, std::string const& ireg_atoms,
                                             bool delay_chain) {
    // `last` stands alone in gpio_reg, while `ireg_atoms` is the whole path from the pad. A delay
    // chain into the core thus gives "dly4" for the first and "pad4 ibuf4 dly4" for the second. No
    // input clock line belongs here, because there is no register to clock.
    return {line(reg(4), last),
            line(reg(4) + "/xio_gpio_ireg", ireg_atoms,
                 ireg_values("COMBI_MODE", "NO_RESET", "NO_RESET", delay_chain)),
            ncein_off, input_pair};
}

} // namespace

// The input walk follows the first fanout through any delay chains and looks at the atom it ends
// on. That atom becomes the pad's register if it has the right kind, the pad's index and an I/O
// tile block; otherwise the input is combinational. A SERDES or lane atom leaves just the buffer
// pair's line.
TEST(IoTilePaths, InputRegisterIsTheFirstOtherAtomWhenItSitsInThePadsElement) {
    using T = PATH_TILE;
    // Returns a wiring function that keeps its own copy of `make_end`, since it runs long after
    // this call has returned. The end atom is made inside it, on the tile of the case under test.
    auto const into = [](auto make_end) {
        return [make_end](PATH_TILE& tile) {
            TEST_ATOM* const ibuf = tile.input_pad(4);
            T::wire(ibuf, OUT_BUFFER, make_end(tile), IN_DATA);
        };
    };
    // Takes the synchronous reset first and the asynchronous one second, and needs both entries.
    auto const packed_ff = [](std::vector<std::string> resets) {
        return std::vector<std::string>{
            line(reg(4), "ff4"),
            line(reg(4) + "/xio_gpio_ireg", "pad4 ibuf4 ff4",
                 ireg_values("REG_MODE", resets[0].c_str(), resets[1].c_str(), false)),
            ncein_on, fr_in_clk_plain, input_pair};
    };
    std::vector<PATH_CASE> const cases = {
        {"an FF implemented as another register", into([](T& t) { return t.ff("ff4", 4, "IO_OUT_FF"); }),
         combinational_input("ibuf4", "pad4 ibuf4", false)},
        {"an input FF of another pad", into([](T& t) { return t.ff("ff5", 5, "IO_IN_FF"); }),
         combinational_input("ibuf4", "pad4 ibuf4", false)},
        {"an FF in the core", into([](T& t) { return t.core("ff_core", "FF"); }),
         combinational_input("ibuf4", "pad4 ibuf4", false)},
        {"an input DDIO on the pad's index in a block outside an I/O tile", into([](T& t) {
             // Kind and index both fit pad 4; just the block type is changed afterwards, so this
             // case shows that the index alone does not pack an atom.
             TEST_ATOM* const ddio = t.ddio_in("ddio4", 4);
             ddio->m_top_level_element = LOCATION_ELEMENT_SYMBOL("LAB");
             return ddio;
         }),
         combinational_input("ibuf4", "pad4 ibuf4", false)},
        {"an input FF preset and cleared synchronously", into([](T& t) {
             // A load and a clear can be connected together as long as they belong to different
             // groups: the asynchronous load gives async_mode=PRESET and the synchronous clear
             // gives sync_mode=CLEAR. Two from the same group stop the walk, as the death test
             // shows.
             TEST_ATOM* const ff = t.ff("ff4", 4, "IO_IN_FF");
             T::wire(t.core("lut_aload"), OUT_DATA, ff, IN_ALOAD);
             T::wire(t.core("lut_sclr"), OUT_DATA, ff, IN_SYNCH_CLEAR);
             return ff;
         }),
         packed_ff({"CLEAR", "PRESET"})},
        {"a DDIO input reset by unknown and clearing parameters",
         into([](T& t) {
             TEST_ATOM* const ddio = t.ddio_in("ddio4", 4);
             // Value 3 is not one of the known reset values and falls back to NO_RESET, while 1
             // gives CLEAR.
             ddio->m_enum_data = {{IO_ENUM_SYNC_RESET_MODE, 3}, {IO_ENUM_ASYNC_RESET_MODE, 1}};
             // A high output that feeds core logic is no second stage, so the mode stays FR_MODE
             // and no ids are written.
             T::wire(ddio, OUT_REG_HI, t.core("lut_hi"), IN_DATA);
             return ddio;
         }),
         {line(reg(4), "ddio4"),
          line(reg(4) + "/xio_gpio_ireg", "pad4 ibuf4 ddio4",
               ireg_values("FR_MODE", "NO_RESET", "CLEAR", false)),
          ncein_on, fr_in_clk_plain, input_pair}},
        {"a delay chain into the core",
         [](T& t) {
             // The chain counts as the last atom because it leads on to something. In the next
             // case the same chain feeds nothing; it is then left out of the listing and
             // has_delay_chain stays false.
             TEST_ATOM* const ibuf = t.input_pad(4);
             TEST_ATOM* const dly = t.delay_chain("dly4", 4);
             T::wire(ibuf, OUT_BUFFER, dly, IN_DATA);
             T::wire(dly, OUT_DATA, t.core("lut"), IN_DATA);
         },
         combinational_input("dly4", "pad4 ibuf4 dly4", true)},
        {"a delay chain that feeds nothing",
         [](T& t) { T::wire(t.input_pad(4), OUT_BUFFER, t.delay_chain("dly4", 4), IN_DATA); },
         combinational_input("ibuf4", "pad4 ibuf4", false)},
        {"two delay chains before the input FF",
         [](T& t) {
             // The input walk passes through more than one chain, but the one nearest the register
             // is recorded: dly_b stands in xin_dlychn0 and dly_a appears in no line. The output
             // side refuses two chains.
             TEST_ATOM* const ibuf = t.input_pad(4);
             TEST_ATOM* const first = t.delay_chain("dly_a", 4);
             TEST_ATOM* const second = t.delay_chain("dly_b", 4);
             TEST_ATOM* const ff = t.ff("ff4", 4, "IO_IN_FF");
             T::wire(ibuf, OUT_BUFFER, first, IN_DATA);
             T::wire(first, OUT_DATA, second, IN_DATA);
             T::wire(second, OUT_DATA, ff, IN_DATA);
         },
         {line(reg(4), "ff4"),
          line(reg(4) + "/xio_gpio_ireg", "pad4 ibuf4 ff4",
               ireg_values("REG_MODE", "NO_RESET", "NO_RESET", true)),
          line(reg(4) + "/xin_dlychn0", "dly_b"), ncein_on, fr_in_clk_plain, input_pair}},
        {"a buffer whose second fanout is the input FF",
         [](T& t) {
             // The order of the two wires is the point: the core atom takes the first fanout slot,
             // and the walk does not go on to the second, so a flip-flop that would otherwise be
             // packed stays out.
             TEST_ATOM* const ibuf = t.input_pad(4);
             T::wire(ibuf, OUT_BUFFER, t.core("lut"), IN_DATA);
             T::wire(ibuf, OUT_BUFFER, t.ff("ff4", 4, "IO_IN_FF"), IN_DATA);
         },
         combinational_input("ibuf4", "pad4 ibuf4", false)},
        {"a buffer with a second pad",
         [](T& t) {
             // The second pad joins the input register's atoms behind the buffer. It sits on index
             // 5 and gets no lines of its own there.
             TEST_ATOM* const ibuf = t.input_pad(4);
             t.m_netlist.add_input(ibuf, IN_IBUF_B);
             T::wire(t.pad("pad_b", 5), OUT_PAD, ibuf, IN_IBUF_B);
         },
         combinational_input("ibuf4", "pad4 ibuf4 pad_b", false)},
        {"a SERDES behind a delay chain",
         [](T& t) {
             // A SERDES ends the walk even when it is found behind a chain: neither the register
             // nor the chain is configured, and just the buffer pair remains.
             TEST_ATOM* const ibuf = t.input_pad(4);
             TEST_ATOM* const dly = t.delay_chain("dly4", 4);
             T::wire(ibuf, OUT_BUFFER, dly, IN_DATA);
             T::wire(dly, OUT_DATA, t.core("serdes", "IO_SERDES_DPA"), IN_DATA);
         },
         {input_pair}},
        {"a lane atom", into([](T& t) { return t.core("lane", "IO_12_LANE"); }), {input_pair}},
    };
    expect_listings(cases);
}

// These walks run backwards from the output buffer, one over its data input and one over its
// enable. What they find decides the modes, and a data path that ends at a SERDES or a lane atom
// suppresses the register lines altogether.
TEST(IoTilePaths, OutputAndEnableWalksStopAtTheirFirstRegisterOrOtherAtom) {
    using T = PATH_TILE;
    // Drives the buffer from the OUT_DATA port, so it suits delay chains, DDIO outputs and core
    // atoms. Flip-flops drive from OUT_Q and are wired by hand in their cases.
    auto const data_from = [](auto make_driver) {
        return [make_driver](PATH_TILE& tile) {
            T::wire(make_driver(tile), OUT_DATA, tile.output_pad(4), IN_OBUF);
        };
    };
    // The same for the enable input; the data input stays open, so the data register is
    // combinational in these cases.
    auto const enable_from = [](auto make_driver) {
        return [make_driver](PATH_TILE& tile) {
            T::wire(make_driver(tile), OUT_DATA, tile.output_pad(4), IN_OE);
        };
    };
    // The data register when the walk finds no usable atom: just the pad and its buffer. An open
    // input, a chain without a source and an unsuitable flip-flop or DDIO all end here, and the
    // chain is not counted as one.
    std::string const open_data_register =
        line(reg(4) + "/xio_gpio_oreg", "pad4 obuf4",
             oreg_values("COMBI_MODE", "NO_RESET", "NO_RESET", "FULL_RATE", false));
    std::string const nceout_off = line(reg(4) + "/xinv_nceout", "", " is_inverted=false");
    // An enable that is connected but not registered puts the output buffer into the enable
    // register. This sets it apart from the static form, whose atom list is empty.
    std::string const combinational_enable =
        line(reg(4) + "/xio_gpio_ereg", "obuf4",
             oreg_values("COMBI_MODE", "NO_RESET", "NO_RESET", "FULL_RATE", false));
    // Shared by the enable cases that end without a register: a tied input, a core atom, a DDIO
    // without a flip-flop between, and flip-flops of the wrong pad or block.
    std::vector<std::string> const combinational_enable_lines = {
        line(reg(4), "obuf4"), open_data_register, nceout_off, combinational_enable, output_pair};
    std::vector<PATH_CASE> const cases = {
        {"a data input without a source",
         [](T& t) { t.output_pad(4); },
         {line(reg(4), "obuf4"), open_data_register, nceout_off, static_enable, output_pair}},
        {"a delay chain without a source",
         data_from([](T& t) { return t.delay_chain("dly4", 4); }),
         {line(reg(4), "obuf4"), open_data_register, nceout_off, static_enable, output_pair}},
        {"an FF implemented as another register",
         [](T& t) { T::wire(t.ff("ff4", 4, "IO_IN_FF"), OUT_Q, t.output_pad(4), IN_OBUF); },
         {line(reg(4), "obuf4"), open_data_register, nceout_off, static_enable, output_pair}},
        {"an output FF through a delay chain",
         [](T& t) {
             // In front of a register the chain has a line of its own, xio_gpio_out_dly_chn, and
             // the output register just notes has_delay_chain=true. Without a register the chain
             // would stand among the output register's atoms, as on pad 12.
             TEST_ATOM* const obuf = t.output_pad(4);
             TEST_ATOM* const dly = t.delay_chain("dly4", 4);
             T::wire(t.ff("ff4", 4, "IO_OUT_FF"), OUT_Q, dly, IN_DATA);
             T::wire(dly, OUT_DATA, obuf, IN_OBUF);
         },
         {line(reg(4), "ff4"),
          line(reg(4) + "/xio_gpio_oreg", "pad4 obuf4 ff4",
               oreg_values("SDR_MODE", "NO_RESET", "NO_RESET", "FULL_RATE", true)),
          line(reg(4) + "/xio_gpio_out_dly_chn", "dly4"),
          line(reg(4) + "/xinv_nceout", "", " is_inverted=true"), static_enable, output_pair}},
        {"a DDIO output reset by presetting and unknown parameters",
         [](T& t) {
             TEST_ATOM* const obuf = t.output_pad(4);
             TEST_ATOM* const ddio = t.ddio_out("ddio4", 4);
             // The output side reads the parameters as the input side does: 2 gives PRESET, and
             // the unknown 7 gives NO_RESET.
             ddio->m_enum_data = {{IO_ENUM_SYNC_RESET_MODE, 2}, {IO_ENUM_ASYNC_RESET_MODE, 7}};
             T::wire(ddio, OUT_DATA, obuf, IN_OBUF);
         },
         {line(reg(4), "ddio4"),
          line(reg(4) + "/xio_gpio_oreg", "pad4 obuf4 ddio4",
               oreg_values("DDR_MODE", "PRESET", "NO_RESET", "FULL_RATE", false)),
          line(reg(4) + "/xinv_nceout", "", " is_inverted=true"), static_enable, output_pair}},
        {"an output enable tied without a source",
         [](T& t) { TEST_NETLIST::tie(T::in(t.output_pad(4), IN_OE), true); }, combinational_enable_lines},
        {"an output enable from the core", enable_from([](T& t) { return t.core("lut_oe"); }),
         combinational_enable_lines},
        {"an output enable straight from a DDIO register",
         enable_from([](T& t) { return t.ddio_out("ddio4", 4); }), combinational_enable_lines},
        {"an enable FF of another pad",
         [](T& t) { T::wire(t.ff("ff5", 5, "IO_OE_FF"), OUT_Q, t.output_pad(4), IN_OE); },
         combinational_enable_lines},
        {"an enable FF on the pad's index in a block outside an I/O tile",
         [](T& t) {
             // The name, index and flip-flop kind all fit, so the block type set on the next line
             // is the sole reason for refusing it.
             TEST_ATOM* const ff = t.ff("ff_oe4", 4, "IO_OE_FF");
             ff->m_top_level_element = LOCATION_ELEMENT_SYMBOL("LAB");
             T::wire(ff, OUT_Q, t.output_pad(4), IN_OE);
         },
         combinational_enable_lines},
        {"a DDIO output on the pad's index in a block outside an I/O tile",
         [](T& t) {
             // The same refusal on the data path: the buffer is treated as if nothing drove it,
             // and the output register stays combinational.
             TEST_ATOM* const ddio = t.ddio_out("ddio4", 4);
             ddio->m_top_level_element = LOCATION_ELEMENT_SYMBOL("LAB");
             T::wire(ddio, OUT_DATA, t.output_pad(4), IN_OBUF);
         },
         {line(reg(4), "obuf4"), open_data_register, nceout_off, static_enable, output_pair}},
        {"an output enable through a delay chain from the core",
         [](T& t) {
             // With no enable register behind it, the chain joins gpio_reg and the enable register
             // directly, and has_delay_chain turns true. Pad 14 shows the other form, where a
             // register follows and the chain gets its own xio_gpio_oe_dly_chn line.
             TEST_ATOM* const obuf = t.output_pad(4);
             TEST_ATOM* const dly = t.delay_chain("dly_oe4", 4);
             T::wire(t.core("lut_oe"), OUT_DATA, dly, IN_DATA);
             T::wire(dly, OUT_DATA, obuf, IN_OE);
         },
         {line(reg(4), "obuf4 dly_oe4"), open_data_register, nceout_off,
          line(reg(4) + "/xio_gpio_ereg", "obuf4 dly_oe4",
               oreg_values("COMBI_MODE", "NO_RESET", "NO_RESET", "FULL_RATE", true)),
          output_pair}},
        {"data from a SERDES behind a delay chain",
         [](T& t) {
             TEST_ATOM* const obuf = t.output_pad(4);
             TEST_ATOM* const dly = t.delay_chain("dly4", 4);
             T::wire(t.core("serdes", "IO_SERDES_DPA"), OUT_DATA, dly, IN_DATA);
             T::wire(dly, OUT_DATA, obuf, IN_OBUF);
             // This enable would be packed beside a registered output, and beside a combinational
             // one it would stop the walk. Here it does neither, which shows that a SERDES on the
             // data path ends the enable's handling too.
             T::wire(t.ff("ff_oe4", 4, "IO_OE_FF"), OUT_Q, obuf, IN_OE);
         },
         {output_pair}},
        {"data from a lane atom",
         data_from([](T& t) { return t.core("lane", "IO_12_LANE"); }),
         {output_pair}},
    };
    expect_listings(cases);
}

// The DDIO next to the buffer is a core atom and so is not packed, yet the walk still looks at
// what drives its data inputs. The result is a mixed register: COMBI_MODE, because nothing was
// packed, but HALF_RATE with both ids set.
TEST(IoTilePaths, AnUnpackedDdioOutputStillTakesItsSecondStage) {
    make_current_tile_device();
    PATH_TILE tile;
    TEST_ATOM* const obuf = tile.output_pad(4);
    TEST_ATOM* const ddio = tile.core("ddio_core", "DDIO_OUT");
    // The generic core atom is given its two data inputs by hand, because the second stage is
    // looked up through them.
    tile.m_netlist.add_input(ddio, IN_DATA_HI);
    tile.m_netlist.add_input(ddio, IN_DATA_LO);
    TEST_ATOM* const high = tile.core("hr_hi", "DDIO_OUT");
    // Created without naming a kind, unlike the high driver, and still accepted as the low stage.
    TEST_ATOM* const low = tile.core("hr_lo");
    PATH_TILE::wire(ddio, OUT_DATA, obuf, IN_OBUF);
    PATH_TILE::wire(high, OUT_DATA, ddio, IN_DATA_HI);
    PATH_TILE::wire(low, OUT_DATA, ddio, IN_DATA_LO);
    tile.populate();
    // This list is compared without sorting, so its lines must stay in sorted order. The atom
    // ddio_core is absent from all of them, while its two drivers stand behind the buffer.
    EXPECT_THAT(
        tile.listing(),
        ElementsAreArray({
            line(reg(4), "obuf4 hr_hi hr_lo"),
            line(reg(4) + "/xinv_nceout", "", " is_inverted=false"),
            static_enable,
            line(reg(4) + "/xio_gpio_oreg", "pad4 obuf4 hr_hi hr_lo",
                 " hr_ddio_hi=" + std::to_string(high->m_id) + " hr_ddio_lo=" + std::to_string(low->m_id) +
                     oreg_values("COMBI_MODE", "NO_RESET", "NO_RESET", "HALF_RATE", false)),
            output_pair,
        }));
    DMGR_UTILITY::set_current_device(nullptr);
}

// Each case breaks one rule of the walks and expects the text of the check that catches it, so a
// case that stopped for another reason would fail as well.
TEST(IoTilePathsDeathTest, WalksStopOnWhatNoRegisterFormAllows) {
    using T = PATH_TILE;
    struct CASE {
        char const* m_name;
        std::function<void(PATH_TILE&)> m_wire;
        // Text of the failed condition as the walk's code spells it, local variable names
        // included; renaming one of those variables means changing it here.
        char const* m_error;
    };
    // Connects two control inputs of one register to two separate core atoms. The cases pass a
    // clear and a load of the same group, which have no common reset mode.
    auto const both = [](DB_INPUT_PORT_TYPE first, DB_INPUT_PORT_TYPE second) {
        return [first, second](T& t, TEST_ATOM* reg) {
            T::wire(t.core("lut_a"), OUT_DATA, reg, first);
            T::wire(t.core("lut_b"), OUT_DATA, reg, second);
        };
    };
    // Not all of these are wiring errors at first sight: a registered enable, for instance, is
    // legal beside SDR or DDR data and stops the walk just because the output beside it is
    // combinational.
    CASE const cases[] = {
        {"an input FF cleared and loaded",
         [&](T& t) {
             TEST_ATOM* const ibuf = t.input_pad(4);
             TEST_ATOM* const ff = t.ff("ff4", 4, "IO_IN_FF");
             T::wire(ibuf, OUT_BUFFER, ff, IN_DATA);
             // Both ports are asynchronous. The check is on the load input, made once the clear
             // has been found connected.
             both(IN_CLEAR, IN_ALOAD)(t, ff);
         },
         "!is_connected(load_iterm)"},
        {"a half-rate input without its low stage",
         [](T& t) {
             TEST_ATOM* const ibuf = t.input_pad(4);
             TEST_ATOM* const ddio = t.ddio_in("ddio4", 4);
             T::wire(ibuf, OUT_BUFFER, ddio, IN_DATA);
             // Just the high output reaches a DDIO. One stage found means that the other is
             // required, whereas a DDIO with neither is a plain full-rate input.
             T::wire(ddio, OUT_REG_HI, t.ddio_in("hr_hi4", 4), IN_DATA);
         },
         "!hr_ddio_lo.is_null()"},
        {"two delay chains before the output buffer",
         [](T& t) {
             TEST_ATOM* const obuf = t.output_pad(4);
             // `near` is the chain next to the buffer. The walk accepts a chain just when it comes
             // straight from the buffer, so the second one behind it fails the check.
             TEST_ATOM* const near = t.delay_chain("dly_a", 4);
             T::wire(near, OUT_DATA, obuf, IN_OBUF);
             T::wire(t.delay_chain("dly_b", 4), OUT_DATA, near, IN_DATA);
         },
         "prev_atom_type == obuf"},
        {"an output FF cleared and loaded synchronously",
         [&](T& t) {
             TEST_ATOM* const obuf = t.output_pad(4);
             TEST_ATOM* const ff = t.ff("ff4", 4, "IO_OUT_FF");
             T::wire(ff, OUT_Q, obuf, IN_OBUF);
             // The synchronous counterpart of the input case, showing that the output register
             // applies the same rule to its other group.
             both(IN_SYNCH_CLEAR, IN_SYNCH_LOAD)(t, ff);
         },
         "!is_connected(load_iterm)"},
        {"a half-rate output without its low driver",
         [](T& t) {
             TEST_ATOM* const obuf = t.output_pad(4);
             TEST_ATOM* const ddio = t.ddio_out("ddio4", 4);
             T::wire(ddio, OUT_DATA, obuf, IN_OBUF);
             // A high driver alone is refused. Pad 14 passes with no drivers at all, since its
             // tied inputs name no second stage.
             T::wire(t.ddio_out("hr_hi4", 4), OUT_DATA, ddio, IN_DATA_HI);
         },
         "!hr_ddio_lo.is_null()"},
        {"a registered enable beside a combinational output",
         [](T& t) { T::wire(t.ff("ff_oe4", 4, "IO_OE_FF"), OUT_Q, t.output_pad(4), IN_OE); },
         "oreg_mode_sym == DDR_MODE || oreg_mode_sym == SDR_MODE"},
        {"two delay chains before the output enable",
         [](T& t) {
             // The enable walk keeps its own check on where a chain may stand, with the same
             // wording as the data walk's.
             TEST_ATOM* const obuf = t.output_pad(4);
             TEST_ATOM* const near = t.delay_chain("dly_a", 4);
             T::wire(near, OUT_DATA, obuf, IN_OE);
             T::wire(t.delay_chain("dly_b", 4), OUT_DATA, near, IN_DATA);
         },
         "prev_atom_type == obuf"},
        {"a delay chain without its data input",
         [](T& t) {
             // Placed by hand so that the chain has no data input port at all. A chain that has
             // the port but no source is legal and gives a combinational output.
             TEST_ATOM* const dly = t.place("dly4", "DELAY_CHAIN", 4);
             t.m_netlist.add_output(dly, OUT_DATA);
             T::wire(dly, OUT_DATA, t.output_pad(4), IN_OBUF);
         },
         "!data_iterm.is_null()"},
        {"a pad whose data input is tied",
         [](T& t) { TEST_NETLIST::tie(T::in(t.pad_atom(4), IN_PAD), true); }, "!obuf_oterm.is_null()"},
        {"an input buffer fed on its second pad input and without a first",
         [](T& t) {
             // This buffer lacks the first pad port entirely, so the lookup of the port fails. In
             // the next case the port exists but is open, and a later check on its driver fails
             // instead.
             TEST_ATOM* const ibuf = t.place("ibuf4", "IO_IBUF", 4);
             t.m_netlist.add_input(ibuf, IN_IBUF_B);
             t.m_netlist.add_output(ibuf, OUT_BUFFER);
             T::wire(t.pad_atom(4), OUT_PAD, ibuf, IN_IBUF_B);
         },
         "iterm.get() != NULL"},
        {"an input buffer fed on its second pad input, its first open",
         [](T& t) {
             TEST_ATOM* const ibuf = t.ibuf("ibuf4", 4);
             // Adds the second port to a complete buffer, then drives just that one; the first pad
             // input must have a driver even so.
             t.m_netlist.add_input(ibuf, IN_IBUF_B);
             T::wire(t.pad_atom(4), OUT_PAD, ibuf, IN_IBUF_B);
         },
         "!pad_oterm.is_null()"},
        {"an input buffer whose second pad input is open",
         [](T& t) { t.m_netlist.add_input(t.input_pad(4), IN_IBUF_B); }, "!pad_oterm_b.is_null()"},
        {"a pad whose first fanout slot holds no term",
         [](T& t) { T::out(t.pad_atom(4), OUT_PAD)->m_fanout.push_back(nullptr); }, "!iterm.is_null()"},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.m_name);
        // Device, tile and wiring are set up inside the checked statement, so each case starts
        // from its own. There is no clean-up behind populate(), because it is expected to stop.
        EXPECT_FATAL(
            {
                make_current_tile_device();
                PATH_TILE tile;
                each.m_wire(tile);
                tile.populate();
            },
            each.m_error);
    }
}

// The buffer's output is left unwired, so no pad leads to it; the walk is therefore started on the
// buffer directly, after populate() has run on the same tile.
TEST(IoTilePathsDeathTest, AnOutputBufferThatDrivesNothingHasNoPad) {
    EXPECT_FATAL(
        {
            make_current_tile_device();
            PATH_TILE tile;
            TEST_ATOM* const obuf = tile.obuf("obuf4", 4);
            tile.populate();
            tile.m_creator.traverse_output_path(tile.m_root, &tile.m_netlist, NODE_PTR(obuf, false));
        },
        "!pad_iterm.is_null()");
}

// The flip-flop is given a pad input port and wired to the pad, so it looks like an input buffer
// by its connection but not by its kind. The walk has to refuse it by atom type.
TEST(IoTilePathsDeathTest, TheInputWalkDoesNotStartAtARegister) {
    EXPECT_FATAL(
        {
            make_current_tile_device();
            PATH_TILE tile;
            TEST_ATOM* const ff = tile.ff("ff4", 4, "IO_IN_FF");
            tile.m_netlist.add_input(ff, IN_IBUF);
            PATH_TILE::wire(tile.pad_atom(4), OUT_PAD, ff, IN_IBUF);
            tile.populate();
            tile.m_creator.traverse_input_path(tile.m_root, &tile.m_netlist, NODE_PTR(ff, false));
        },
        "(prev_atom_type == ibuf) || (prev_atom_type == delay_chain)");
}

// A child entry that holds no configuration stops the walk that needs it with that child's own message.
// Pad 4 is bidirectional with all three registers, so that every walk reaches every child it looks for;
// the SERDES transmits on pad 13 and the lane atom reads pad 17.
TEST(IoTilePathsDeathTest, AChildEntryWithoutAConfigurationStopsTheWalkThatNeedsIt) {
    using T = PLACED_TILE;
    // No delay chain is wired here, yet the table expects failures for all three delay chain
    // children: the walks look these children up whether or not a chain is present.
    auto const pad4 = [](T& t) {
        TEST_ATOM* const pad = t.pad("pad4", 4);
        TEST_ATOM* const obuf = t.obuf("obuf4", 4);
        TEST_ATOM* const ibuf = t.ibuf("ibuf4", 4);
        T::wire(obuf, OUT_BUFFER, pad, IN_PAD);
        T::wire(pad, OUT_PAD, ibuf, IN_IBUF);
        T::wire(t.ff("ff_out4", 4, "IO_OUT_FF"), OUT_Q, obuf, IN_OBUF);
        T::wire(t.ff("ff_oe4", 4, "IO_OE_FF"), OUT_Q, obuf, IN_OE);
        TEST_ATOM* const ff_in = t.ff("ff_in4", 4, "IO_IN_FF");
        T::wire(ibuf, OUT_BUFFER, ff_in, IN_DATA);
        T::wire(t.core("clock"), OUT_DATA, ff_in, IN_CLK);
    };
    // The SERDES and its clock tree belong to no single pad and are placed without a pad index.
    // The transmitter drives the buffer on pad 13 through OUT_LVDS, and its fast clock comes from
    // the tree.
    auto const transmitter13 = [](T& t) {
        TEST_ATOM* const tx = t.place("tx", "IO_SERDES_DPA", NO_PAD_SUB_LOCATION);
        t.m_netlist.add_output(tx, OUT_LVDS);
        t.m_netlist.add_input(tx, IN_FCLK);
        tx->m_enum_data = {{IO_ENUM_SERDES_MODE, 0}};
        T::wire(tx, OUT_LVDS, t.obuf("obuf13", 13), IN_OBUF);
        TEST_ATOM* const tree = t.place("tree", "LVDS_CLOCK_TREE", NO_PAD_SUB_LOCATION);
        t.m_netlist.add_output(tree, OUT_DATA);
        T::wire(tree, OUT_DATA, tx, IN_FCLK);
    };
    // The input buffer feeds the lane atom directly. The lookups listed for it end at the lane
    // configuration of wrapper 17 / 12 = 1.
    auto const lane17 = [](T& t) {
        TEST_ATOM* const lane = t.place("lane", "IO_12_LANE", NO_PAD_SUB_LOCATION);
        t.m_netlist.add_input(lane, IN_DATA);
        T::wire(t.ibuf("ibuf17", 17), OUT_BUFFER, lane, IN_DATA);
    };
    std::string const element4 = "xio_lane_ddr_wrapper_0/xio_12_lane/ioereg_top_4_";
    std::string const regs4 = element4 + "/gpio_wrapper/gpio_reg";
    // Pad 13 is element 1 of lane 1. The wrapper is named "lvds" here because the transmitter's
    // cases build the tile in its LVDS form.
    std::string const element13 = "xio_lane_lvds_wrapper_1/xio_12_lane/ioereg_top_1_";
    struct CASE {
        std::function<void(PLACED_TILE&)> m_wire;
        // Passed to the tile's constructor; it has to agree with the wrapper name used in the
        // paths, "lvds" or "ddr".
        bool m_lvds;
        // Path of the configuration whose child entry is emptied; the empty path stands for the
        // tile's root.
        std::string m_parent;
        char const* m_child;
        char const* m_error;
    };
    // For each wiring the entries mostly go from the outer configuration inwards, since an outer
    // lookup that fails hides the ones beneath it. The output and the input delay chain share one
    // message, so the child's name is what tells those two cases apart.
    CASE const cases[] = {
        {pad4, false, "", "xio_lane_ddr_wrapper_0", "lane_wrapper_config != NULL"},
        {pad4, false, "xio_lane_ddr_wrapper_0", "xio_12_lane", "lane_config != NULL"},
        {pad4, false, "xio_lane_ddr_wrapper_0/xio_12_lane", "ioereg_top_4_", "ioereg_config != NULL"},
        {pad4, false, element4, "gpio_wrapper", "gpio_wrapper_config != NULL"},
        {pad4, false, element4 + "/gpio_wrapper", "gpio_reg", "gpio_reg_config != NULL"},
        {pad4, false, regs4, "xio_gpio_oreg", "gpio_oreg_config != NULL"},
        {pad4, false, regs4, "xio_gpio_out_dly_chn", "delay_chain_config != NULL"},
        {pad4, false, regs4, "xinv_nceout", "xinv_nceout_config != NULL"},
        {pad4, false, regs4, "xio_gpio_ereg", "gpio_ereg_config != NULL"},
        {pad4, false, regs4, "xio_gpio_oe_dly_chn", "oe_delay_chain_config != NULL"},
        {pad4, false, "xio_lane_ddr_wrapper_0", "xio_ddrio_buf_x2_4", "io_buf_x2_config != NULL"},
        {pad4, false, regs4, "xio_gpio_ireg", "gpio_ireg_config != NULL"},
        {pad4, false, regs4, "xin_dlychn0", "delay_chain_config != NULL"},
        {pad4, false, regs4, "xinv_ncein", "xinv_ncein_config != NULL"},
        {pad4, false, regs4, "xinv_fr_in_clk", "xinv_fr_in_clk_config != NULL"},
        {transmitter13, true, "", "xio_center", "io_center_config != NULL"},
        {transmitter13, true, "", "xio_lane_lvds_wrapper_1", "io_12_lane_wrapper_config != NULL"},
        {transmitter13, true, "xio_lane_lvds_wrapper_1", "xio_serdes_dpa0", "serdes_dpa_config != NULL"},
        {transmitter13, true, "xio_lane_lvds_wrapper_1", "xio_12_lane", "io_12_lane_config != NULL"},
        {transmitter13, true, "xio_lane_lvds_wrapper_1/xio_12_lane", "ioereg_top_1_",
         "io_ioereg_top_config != NULL"},
        {transmitter13, true, element13, "ioereg_pnr", "io_ioereg_pnr_config != NULL"},
        {transmitter13, true, element13, "gpio_wrapper", "io_gpio_wrapper_config != NULL"},
        {transmitter13, true, element13 + "/gpio_wrapper", "gpio_reg", "io_gpio_reg_config != NULL"},
        {lane17, false, "", "xio_lane_ddr_wrapper_1", "lane_wrapper_config != NULL"},
        {lane17, false, "xio_lane_ddr_wrapper_1", "xio_12_lane", "lane_config != NULL"},
    };
    for (CASE const& each : cases) {
        // Names the emptied entry by its path; for a child of the root the trace begins with a
        // slash.
        SCOPED_TRACE(each.m_parent + "/" + each.m_child);
        // The entry is emptied after the wiring and before populate(). Its key stays in the parent
        // with a null value, so the lookup finds the child's name but no configuration behind it.
        EXPECT_FATAL(
            {
                make_current_tile_device();
                PLACED_TILE tile(each.m_lvds);
                each.m_wire(tile);
                tile.at(each.m_parent)->m_children[BCM_SYMBOL(each.m_child)] = nullptr;
                tile.populate();
            },
            each.m_error);
    }
}
