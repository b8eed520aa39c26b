// The input, output and enable registers of a DDR tile's general-purpose pads, mapped through the whole
// port-map step: combinational, registered, full-rate and half-rate paths, with and without delay chains.
// The configurations are set up by hand as the population step leaves them; every expected port is
// written out as instance path and port name.
#include "tests/db/u2b2/io/io_tile_fixture.h"
#include "tests/db/u2b2/io/io_tile_pad_device.h"

#include "tests/support/fatal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

using namespace IO_TEST;
using testing::ElementsAre;

namespace {

// Instance path of the tile plus the colon before a port name. A top-level expectation is this
// prefix and a port of the tile itself, such as "tile_a:fr_in_clk[2]"; a timing expectation is
// instead the path of a register block below the tile.
std::string const T = "tile_a:";

/// A tile of general-purpose pads; each pad's atoms sit in its register configurations and the root.
struct REGISTER_SCENARIO {
    // Must stay the first member: the netlist reference below binds into it, and the core atom and
    // its output are then built through that reference. Members are initialized in declaration
    // order, so moving this one down would make the others use a tile that does not exist yet.
    TEST_TILE m_tile;
    TEST_NETLIST& n = m_tile.m_netlist;
    // One atom stands for the whole core, both as the source of each driven register input and as
    // the reader of the outputs that leave the pads. All clocks, data and controls therefore share
    // one net, and the mapping has to tell them apart by port type and by the role of the atom,
    // not by their source.
    TEST_ATOM* m_core = n.add_atom("core", "LCELL_COMB", "LAB");
    TEST_OTERM* m_core_out = n.add_output(m_core, DB_OPORT_COMBOUT);
    // Each entry holds the atom, whether the term is an input, its type, the top-level ports, the
    // timing ports, and then the two marks in the same order. A mark is expected where a used term
    // has no port in that map. Entries that stop after the ports expect no mark, so two empty
    // lists and no marks describe an unconnected input that both maps leave alone.
    std::vector<EXPECTED_TERM> m_expected;
    /// The atoms that no map takes: delay chains.
    std::set<std::string> m_omitted;
    // Atoms by name, kept so that a later step can find one that an earlier step made. add_enables
    // reads the output buffers from here.
    std::map<std::string, TEST_ATOM*> m_atoms;

    // Adds an input and connects it to the core. The term is returned so that a caller can set its
    // inversion in the same statement. Inputs added through the netlist alone stay unconnected,
    // and the listings then expect neither port nor mark for them.
    TEST_ITERM* driven(TEST_ATOM* atom, DB_INPUT_PORT_TYPE type, unsigned short index = 0) {
        TEST_ITERM* const term = n.add_input(atom, type, index);
        TEST_NETLIST::connect(m_core_out, term);
        return term;
    }
    // Adds an output and gives it a reader in the core. Reaching the core directly is what earns a
    // connected output its top-level port: the same output feeding another atom of its pad is
    // expected with a top-level mark and a timing port only.
    TEST_OTERM* feeding_core(TEST_ATOM* atom, DB_OUTPUT_PORT_TYPE type) {
        TEST_OTERM* const term = n.add_output(atom, type);
        TEST_NETLIST::connect(term, n.add_input(m_core, DB_IPORT_DATAA));
        return term;
    }
    // The pad number goes in twice, once to form the path and once as the pad index that the block
    // carries. In this scenario the two agree; the tests further down set them apart to get a
    // register at pad 9 whose index is -1.
    TEST_BLOCK reg(int pad, char const* child) {
        return TEST_BLOCK(m_tile, register_path(false, pad, child), pad);
    }
    // Spells a timing port as the register's instance path, a colon and the port name, the form in
    // which the timing map is compared.
    static std::string at(TEST_BLOCK const& block, char const* port) { return block.path() + ":" + port; }

    /// A pad atom that feeds the input buffer's `input`.
    TEST_ATOM* input_pad(TEST_BLOCK& ireg, std::string name, TEST_ATOM* ibuf, DB_INPUT_PORT_TYPE input) {
        // The wire between pad and buffer has no port in either map, so both of its ends are
        // expected as marked twice. The buffer comes from the caller because a differential input
        // calls this two times for one buffer, with a different buffer input for each pad atom.
        TEST_ATOM* const pad = ireg.add(std::move(name), "IO_PAD");
        TEST_NETLIST::connect(n.add_output(pad, DB_OPORT_PADOUT), n.add_input(ibuf, input));
        m_expected.push_back({pad, false, DB_OPORT_PADOUT, {}, {}, true, true});
        m_expected.push_back({ibuf, true, input, {}, {}, true, true});
        return pad;
    }

    // The enables must come last. add_enables looks up "obuf4", "obuf6" and "obuf20" with
    // operator[], which would quietly insert a null atom if add_outputs had not stored them yet.
    REGISTER_SCENARIO() {
        add_inputs();
        add_outputs();
        add_enables();
    }

    // Each pad follows the same steps: settings of the register, atoms, wires, then the expected
    // ports. Read data leaves on the bus bits cdata_pbN_in at the top and ireg_cdatain in the
    // register, with equal bit numbers. A combinational input takes bit 0, a flip-flop bit 1, a
    // full-rate DDIO register bits 0 and 1, and a half-rate one bits 0 to 3.
    void add_inputs() {
        // Pad 0: straight into the core.
        TEST_BLOCK ireg0 =
            reg(0, "xio_gpio_ireg").symbol("mode", "COMBI_MODE").flag("has_delay_chain", false);
        ireg0.symbol("sync_mode", "NO_RESET").symbol("async_mode", "NO_RESET");
        TEST_ATOM* const ibuf0 = ireg0.add("ibuf0", "IO_IBUF");
        input_pad(ireg0, "pad0", ibuf0, DB_IPORT_IBUF_IN);
        feeding_core(ibuf0, DB_OPORT_BUF_OUT);
        // The buffer reaches the core with nothing in between, so this output has a port in both
        // maps: bit 0 of the pad's bus at the top and bit 0 of the register's bus for timing.
        m_expected.push_back(
            {ibuf0, false, DB_OPORT_BUF_OUT, {T + "cdata_pb0_in[0]"}, {at(ireg0, "ireg_cdatain[0]")}});

        // Pad 1: a differential input through a delay chain, which no map takes.
        TEST_BLOCK ireg1 = reg(1, "xio_gpio_ireg").symbol("mode", "COMBI_MODE").flag("has_delay_chain", true);
        ireg1.symbol("sync_mode", "NO_RESET").symbol("async_mode", "NO_RESET");
        TEST_ATOM* const ibuf1 = ireg1.add("ibuf1", "IO_IBUF");
        input_pad(ireg1, "pad1", ibuf1, DB_IPORT_IBUF_IN);
        input_pad(ireg1, "pad1b", ibuf1, DB_IPORT_IBUF_IN_B);
        TEST_ATOM* const chain1 = ireg1.add("chain1", "DELAY_CHAIN");
        // The chain atom belongs to two configurations: add created it in the input register, and
        // hold puts the same atom into the delay chain's own block as well.
        reg(1, "xin_dlychn0").hold(chain1);
        TEST_NETLIST::connect(n.add_output(ibuf1, DB_OPORT_BUF_OUT), n.add_input(chain1, DB_IPORT_DATAIN));
        feeding_core(chain1, DB_OPORT_COMBOUT);
        // The name must equal the atom's name. The completeness test passes this set on, so that
        // the chain's connected terms are not reported as neither mapped nor marked.
        m_omitted.insert("chain1");
        // With the chain in the path, the buffer's output gets only a mark at the top although the
        // signal still ends in the core. The timing port stays the same as for a direct input. No
        // entry expects cdata_pb1_in[0], since the chain that drives the core is left out of the
        // maps.
        m_expected.push_back(
            {ibuf1, false, DB_OPORT_BUF_OUT, {}, {at(ireg1, "ireg_cdatain[0]")}, true, false});

        // Pad 2: a flip-flop with an inverted enable, a clear and a synchronous preset tied to VCC.
        TEST_BLOCK ireg2 = reg(2, "xio_gpio_ireg").symbol("mode", "REG_MODE").flag("has_delay_chain", false);
        // Clear and preset share one port; the setting tells which input of the flip-flop stands
        // for it. Here the asynchronous CLEAR sends ACLR to naclr and the synchronous PRESET sends
        // SLOAD to nsclr. Pad 6 has the opposite pair, where ALOAD goes to naclr and SCLR to
        // nsclr.
        ireg2.symbol("async_mode", "CLEAR").symbol("sync_mode", "PRESET");
        TEST_ATOM* const ibuf2 = ireg2.add("ibuf2", "IO_IBUF");
        input_pad(ireg2, "pad2", ibuf2, DB_IPORT_IBUF_IN);
        TEST_ATOM* const ff2 = ireg2.add("ff2", "FF");
        m_atoms["ff2"] = ff2;
        TEST_NETLIST::connect(n.add_output(ibuf2, DB_OPORT_BUF_OUT), n.add_input(ff2, DB_IPORT_DATAIN));
        driven(ff2, DB_IPORT_CLK);
        // Inversion does not change the port that the term maps to. It shows up later, when the
        // inversion test expects the bit of ncein[2] to be true.
        driven(ff2, DB_IPORT_ENA)->m_inverted = true;
        driven(ff2, DB_IPORT_ACLR);
        // ALOAD and SCLR exist but are connected to nothing, and the modes of this register do not
        // use them. They check that an unconnected input gets neither a port nor a mark.
        n.add_input(ff2, DB_IPORT_ALOAD);
        n.add_input(ff2, DB_IPORT_SCLR);
        // A constant counts as a connection, so this input is still mapped to nsclr[2]. It yields
        // no inversion bit, because no multiplexer stands at nsclr.
        TEST_NETLIST::tie(n.add_input(ff2, DB_IPORT_SLOAD), true);
        feeding_core(ff2, DB_OPORT_Q);
        // The register separates two views of the data. The raw value from the buffer is bit 0 of
        // ireg_cdatain and the registered value is bit 1, and only the registered one reaches the
        // core and has a top-level port. The data input of the flip-flop is inside the pad, so it
        // has the timing port ireg_din0 and a mark at the top.
        m_expected.insert(
            m_expected.end(),
            {
                {ibuf2, false, DB_OPORT_BUF_OUT, {}, {at(ireg2, "ireg_cdatain[0]")}, true, false},
                {ff2, false, DB_OPORT_Q, {T + "cdata_pb2_in[1]"}, {at(ireg2, "ireg_cdatain[1]")}},
                {ff2, true, DB_IPORT_CLK, {T + "fr_in_clk[2]"}, {at(ireg2, "fr_in_clk")}},
                {ff2, true, DB_IPORT_ENA, {T + "ncein[2]"}, {at(ireg2, "ncein")}},
                {ff2, true, DB_IPORT_ACLR, {T + "naclr[2]"}, {at(ireg2, "naclr")}},
                {ff2, true, DB_IPORT_ALOAD, {}, {}},
                {ff2, true, DB_IPORT_SCLR, {}, {}},
                {ff2, true, DB_IPORT_SLOAD, {T + "nsclr[2]"}, {at(ireg2, "nsclr")}},
                {ff2, true, DB_IPORT_DATAIN, {}, {at(ireg2, "ireg_din0")}, true, false},
            });

        // Pad 3: a full-rate DDIO register whose high output nobody uses; it still has its bus bit.
        TEST_BLOCK ireg3 = reg(3, "xio_gpio_ireg").symbol("mode", "FR_MODE").flag("has_delay_chain", false);
        ireg3.symbol("async_mode", "CLEAR").symbol("sync_mode", "NO_RESET");
        TEST_ATOM* const ibuf3 = ireg3.add("ibuf3", "IO_IBUF");
        input_pad(ireg3, "pad3", ibuf3, DB_IPORT_IBUF_IN);
        TEST_ATOM* const ddio3 = ireg3.add("ddio3", "DDIO_IN");
        TEST_NETLIST::connect(n.add_output(ibuf3, DB_OPORT_BUF_OUT), n.add_input(ddio3, DB_IPORT_DATAIN));
        driven(ddio3, DB_IPORT_CLK);
        n.add_input(ddio3, DB_IPORT_ENA);
        // A DDIO register has a single asynchronous reset input in place of separate clear and
        // load inputs. With the CLEAR setting it maps to naclr[3], and being inverted it should
        // give a true bit there.
        driven(ddio3, DB_IPORT_ARESET)->m_inverted = true;
        // Nothing reads this output, yet it is expected with a port in both maps. That differs
        // from unconnected inputs, such as the ENA above, which get none.
        n.add_output(ddio3, DB_OPORT_REGOUTHI);
        feeding_core(ddio3, DB_OPORT_REGOUTLO);
        // Two terms share the timing port ireg_cdatain[0]: the output of the buffer and the high
        // output of the register. At the top only the register's output has a port, so the lists
        // for the two terms differ there.
        m_expected.insert(
            m_expected.end(),
            {
                {ibuf3, false, DB_OPORT_BUF_OUT, {}, {at(ireg3, "ireg_cdatain[0]")}, true, false},
                {ddio3, true, DB_IPORT_CLK, {T + "fr_in_clk[3]"}, {at(ireg3, "fr_in_clk")}},
                {ddio3, false, DB_OPORT_REGOUTHI, {T + "cdata_pb3_in[0]"}, {at(ireg3, "ireg_cdatain[0]")}},
                {ddio3, false, DB_OPORT_REGOUTLO, {T + "cdata_pb3_in[1]"}, {at(ireg3, "ireg_cdatain[1]")}},
                {ddio3, true, DB_IPORT_DATAIN, {}, {at(ireg3, "ireg_din0")}, true, false},
                {ddio3, true, DB_IPORT_ENA, {}, {}},
                {ddio3, true, DB_IPORT_ARESET, {T + "naclr[3]"}, {at(ireg3, "naclr")}},
            });

        // Pad 14: half rate. The first stage on the full-rate clock feeds the high and the low stage.
        TEST_BLOCK ireg14 = reg(14, "xio_gpio_ireg").symbol("mode", "HR_MODE").flag("has_delay_chain", false);
        ireg14.symbol("async_mode", "NO_RESET").symbol("sync_mode", "CLEAR");
        TEST_ATOM* const ibuf14 = ireg14.add("ibuf14", "IO_IBUF");
        input_pad(ireg14, "pad14", ibuf14, DB_IPORT_IBUF_IN);
        TEST_ATOM* const stage = ireg14.add("ddio14", "DDIO_IN");
        TEST_ATOM* const hi = ireg14.add("ddio14_hi", "DDIO_IN");
        TEST_ATOM* const lo = ireg14.add("ddio14_lo", "DDIO_IN");
        m_atoms["ddio14"] = stage;
        // All three DDIO atoms have the same basic type, so these two settings are what names the
        // high and the low stage, by atom id. The first stage is the one that neither setting
        // names.
        ireg14.number("hr_ddio_hi", static_cast<int>(hi->m_id))
            .number("hr_ddio_lo", static_cast<int>(lo->m_id));
        TEST_NETLIST::connect(n.add_output(ibuf14, DB_OPORT_BUF_OUT), n.add_input(stage, DB_IPORT_DATAIN));
        TEST_NETLIST::connect(n.add_output(stage, DB_OPORT_REGOUTHI), n.add_input(hi, DB_IPORT_DATAIN));
        TEST_NETLIST::connect(n.add_output(stage, DB_OPORT_REGOUTLO), n.add_input(lo, DB_IPORT_DATAIN));
        // A VCC enable is still mapped, to ncein[14]. The port floats low, so the constant differs
        // from that level and the inversion test expects a true bit.
        TEST_NETLIST::tie(n.add_input(stage, DB_IPORT_ENA), true);
        driven(stage, DB_IPORT_SRESET);
        // The three clocks come from the same net and still end at different ports: the first
        // stage at fr_in_clk[14], the high and low stages at hr_in_clk[14]. The role of the atom
        // decides, not the net.
        for (TEST_ATOM* const atom : {stage, hi, lo})
            driven(atom, DB_IPORT_CLK);
        for (TEST_ATOM* const atom : {hi, lo}) {
            feeding_core(atom, DB_OPORT_REGOUTHI);
            feeding_core(atom, DB_OPORT_REGOUTLO);
        }
        std::string const r = ireg14.path();
        // The bus bit is 2 for a high output plus 1 for the high stage. The high output of the
        // high stage is therefore bit 3, its low output bit 1, the high output of the low stage
        // bit 2 and its low output bit 0. The wires between the stages have no top-level port;
        // their timing ports lie on the child blocks, dout[0] into xio_gpio_hrate_in0 and dout[1]
        // into xio_gpio_hrate_in1.
        m_expected.insert(
            m_expected.end(),
            {
                {ibuf14, false, DB_OPORT_BUF_OUT, {}, {r + ":ireg_cdatain[0]"}, true, false},
                {stage, true, DB_IPORT_CLK, {T + "fr_in_clk[14]"}, {r + ":fr_in_clk"}},
                {stage, true, DB_IPORT_DATAIN, {}, {r + ":ireg_din0"}, true, false},
                {stage, false, DB_OPORT_REGOUTLO, {}, {r + "/xio_gpio_ddio_in:dout[1]"}, true, false},
                {stage, false, DB_OPORT_REGOUTHI, {}, {r + "/xio_gpio_ddio_in:dout[0]"}, true, false},
                {stage, true, DB_IPORT_ENA, {T + "ncein[14]"}, {r + ":ncein"}},
                {stage, true, DB_IPORT_SRESET, {T + "nsclr[14]"}, {r + ":nsclr"}},
                {hi, true, DB_IPORT_CLK, {T + "hr_in_clk[14]"}, {r + ":hr_in_clk"}},
                {hi, false, DB_OPORT_REGOUTHI, {T + "cdata_pb14_in[3]"}, {r + ":ireg_cdatain[3]"}},
                {hi, false, DB_OPORT_REGOUTLO, {T + "cdata_pb14_in[1]"}, {r + ":ireg_cdatain[1]"}},
                {hi, true, DB_IPORT_DATAIN, {}, {r + "/xio_gpio_hrate_in0:din"}, true, false},
                {lo, true, DB_IPORT_CLK, {T + "hr_in_clk[14]"}, {r + ":hr_in_clk"}},
                {lo, false, DB_OPORT_REGOUTHI, {T + "cdata_pb14_in[2]"}, {r + ":ireg_cdatain[2]"}},
                {lo, false, DB_OPORT_REGOUTLO, {T + "cdata_pb14_in[0]"}, {r + ":ireg_cdatain[0]"}},
                {lo, true, DB_IPORT_DATAIN, {}, {r + "/xio_gpio_hrate_in1:din"}, true, false},
            });
    }

    /// An output buffer that drives its pad, both in the output register.
    TEST_ATOM* output_buffer(TEST_BLOCK& oreg, int pad) {
        // The names carry the pad number, so pad 4 gives "obuf4" and "pad4". add_enables relies on
        // this form when it looks the buffers up.
        TEST_ATOM* const obuf = oreg.add("obuf" + std::to_string(pad), "IO_OBUF");
        TEST_ATOM* const pad_atom = oreg.add("pad" + std::to_string(pad), "IO_PAD");
        TEST_NETLIST::connect(n.add_output(obuf, DB_OPORT_BUF_OUT), n.add_input(pad_atom, DB_IPORT_PADIN));
        // As on the input side, the wire between buffer and pad has no port in either map, and
        // both of its ends are marked in both.
        m_expected.push_back({obuf, false, DB_OPORT_BUF_OUT, {}, {}, true, true});
        m_expected.push_back({pad_atom, true, DB_IPORT_PADIN, {}, {}, true, true});
        m_atoms[obuf->m_name] = obuf;
        return obuf;
    }

    // Write data enters on iod_pbN_out at the top and iodout in the register, with equal bit
    // numbers. A combinational or flip-flop output uses bit 0, a full-rate DDIO output bits 0 and
    // 1, and a half-rate one bits 0 to 3. Two settings choose the form here: mode for the kind of
    // register and fr_hr for the rate.
    void add_outputs() {
        // Pad 4: straight from the core.
        TEST_BLOCK oreg4 = reg(4, "xio_gpio_oreg").symbol("mode", "COMBI_MODE").symbol("fr_hr", "FULL_RATE");
        oreg4.flag("has_delay_chain", false).symbol("sync_mode", "NO_RESET").symbol("async_mode", "NO_RESET");
        TEST_ATOM* const obuf4 = output_buffer(oreg4, 4);
        driven(obuf4, DB_IPORT_OBUF_IN);
        m_expected.push_back(
            {obuf4, true, DB_IPORT_OBUF_IN, {T + "iod_pb4_out[0]"}, {at(oreg4, "iodout[0]")}});

        // Pad 5: through a delay chain.
        TEST_BLOCK oreg5 = reg(5, "xio_gpio_oreg").symbol("mode", "COMBI_MODE").symbol("fr_hr", "FULL_RATE");
        oreg5.flag("has_delay_chain", true).symbol("sync_mode", "NO_RESET").symbol("async_mode", "NO_RESET");
        TEST_ATOM* const obuf5 = output_buffer(oreg5, 5);
        TEST_ATOM* const chain5 = oreg5.add("chain5", "DELAY_CHAIN");
        // The chain again sits in two configurations, the output register that created it and its
        // own block.
        reg(5, "xio_gpio_out_dly_chn").hold(chain5);
        driven(chain5, DB_IPORT_DATAIN);
        TEST_NETLIST::connect(n.add_output(chain5, DB_OPORT_COMBOUT), n.add_input(obuf5, DB_IPORT_OBUF_IN));
        m_omitted.insert("chain5");
        // The chain now takes the data from the core, so the buffer behind it keeps the timing
        // port iodout[0] but has only a mark at the top. No entry expects iod_pb5_out[0], because
        // the chain is left out of the maps.
        m_expected.push_back({obuf5, true, DB_IPORT_OBUF_IN, {}, {at(oreg5, "iodout[0]")}, true, false});

        // Pad 6: a flip-flop with an asynchronous preset and a synchronous clear.
        TEST_BLOCK oreg6 = reg(6, "xio_gpio_oreg").symbol("mode", "SDR_MODE").symbol("fr_hr", "FULL_RATE");
        oreg6.flag("has_delay_chain", false).symbol("async_mode", "PRESET").symbol("sync_mode", "CLEAR");
        TEST_ATOM* const obuf6 = output_buffer(oreg6, 6);
        TEST_ATOM* const ff6 = oreg6.add("ff6", "FF");
        m_atoms["ff6"] = ff6;
        driven(ff6, DB_IPORT_DATAIN);
        driven(ff6, DB_IPORT_CLK);
        n.add_input(ff6, DB_IPORT_ENA);
        n.add_input(ff6, DB_IPORT_ACLR);
        // With the asynchronous PRESET the load input is the one that maps to naclr[6]. ACLR stays
        // unconnected and gets nothing. The inversion set here is expected back as a true bit.
        driven(ff6, DB_IPORT_ALOAD)->m_inverted = true;
        driven(ff6, DB_IPORT_SCLR);
        TEST_NETLIST::connect(n.add_output(ff6, DB_OPORT_Q), n.add_input(obuf6, DB_IPORT_OBUF_IN));
        // The input of the buffer and the data input of the flip-flop share the timing port
        // iodout[0], but only the flip-flop faces the core and has iod_pb6_out[0]. The output of
        // the flip-flop is a wire within the pad: din for timing, a mark at the top.
        m_expected.insert(m_expected.end(),
                          {
                              {obuf6, true, DB_IPORT_OBUF_IN, {}, {at(oreg6, "iodout[0]")}, true, false},
                              {ff6, true, DB_IPORT_DATAIN, {T + "iod_pb6_out[0]"}, {at(oreg6, "iodout[0]")}},
                              {ff6, true, DB_IPORT_CLK, {T + "fr_out_clk[6]"}, {at(oreg6, "fr_out_clk")}},
                              {ff6, true, DB_IPORT_ENA, {}, {}},
                              {ff6, true, DB_IPORT_ACLR, {}, {}},
                              {ff6, true, DB_IPORT_ALOAD, {T + "naclr[6]"}, {at(oreg6, "naclr")}},
                              {ff6, true, DB_IPORT_SCLR, {T + "nsclr[6]"}, {at(oreg6, "nsclr")}},
                              {ff6, false, DB_OPORT_Q, {}, {at(oreg6, "din")}, true, false},
                          });

        // Pad 7: a full-rate DDIO register with constant data, enabled by a GND that floats high.
        TEST_BLOCK oreg7 = reg(7, "xio_gpio_oreg").symbol("mode", "DDR_MODE").symbol("fr_hr", "FULL_RATE");
        oreg7.flag("has_delay_chain", false).symbol("async_mode", "NO_RESET").symbol("sync_mode", "NO_RESET");
        TEST_ATOM* const obuf7 = output_buffer(oreg7, 7);
        TEST_ATOM* const ddio7 = oreg7.add("ddio7", "DDIO_OUT");
        m_atoms["ddio7"] = ddio7;
        driven(ddio7, DB_IPORT_CLK);
        // Constant data is mapped like driven data: the VCC on the high input goes to bit 0 and
        // the GND on the low input to bit 1.
        TEST_NETLIST::tie(n.add_input(ddio7, DB_IPORT_DATAINHI), true);
        TEST_NETLIST::tie(n.add_input(ddio7, DB_IPORT_DATAINLO), false);
        TEST_NETLIST::tie(n.add_input(ddio7, DB_IPORT_ENA), false);
        // Tells the model that this enable floats high. The GND then differs from the floating
        // level, which makes the expected bit of nceout[7] true. Without this line both levels
        // would be low, and the bit could not be true.
        ddio7->m_floats_high.insert(DB_IPORT_ENA);
        n.add_input(ddio7, DB_IPORT_ARESET);
        TEST_NETLIST::connect(n.add_output(ddio7, DB_OPORT_COUT), n.add_input(obuf7, DB_IPORT_OBUF_IN));
        m_expected.insert(
            m_expected.end(),
            {
                {obuf7, true, DB_IPORT_OBUF_IN, {}, {at(oreg7, "iodout[0]")}, true, false},
                {ddio7, true, DB_IPORT_CLK, {T + "fr_out_clk[7]"}, {at(oreg7, "fr_out_clk")}},
                {ddio7, true, DB_IPORT_DATAINHI, {T + "iod_pb7_out[0]"}, {at(oreg7, "iodout[0]")}},
                {ddio7, true, DB_IPORT_DATAINLO, {T + "iod_pb7_out[1]"}, {at(oreg7, "iodout[1]")}},
                {ddio7, false, DB_OPORT_COUT, {}, {at(oreg7, "din")}, true, false},
                {ddio7, true, DB_IPORT_ENA, {T + "nceout[7]"}, {at(oreg7, "nceout")}},
                {ddio7, true, DB_IPORT_ARESET, {}, {}},
            });

        // Pad 20: half rate. The high and the low stage feed the last stage on the full-rate clock.
        TEST_BLOCK oreg20 = reg(20, "xio_gpio_oreg").symbol("mode", "DDR_MODE").symbol("fr_hr", "HALF_RATE");
        oreg20.flag("has_delay_chain", false).symbol("async_mode", "NO_RESET").symbol("sync_mode", "CLEAR");
        TEST_ATOM* const obuf20 = output_buffer(oreg20, 20);
        TEST_ATOM* const hi = oreg20.add("ddio20_hi", "DDIO_OUT");
        TEST_ATOM* const lo = oreg20.add("ddio20_lo", "DDIO_OUT");
        TEST_ATOM* const stage = oreg20.add("ddio20", "DDIO_OUT");
        // As for the half-rate input, the ids name the high and the low stage, and the remaining
        // DDIO atom is the last stage.
        oreg20.number("hr_ddio_hi", static_cast<int>(hi->m_id))
            .number("hr_ddio_lo", static_cast<int>(lo->m_id));
        // The high and low stages are expected at hr_out_clk[20] and the last stage at
        // fr_out_clk[20], although one net drives all three.
        for (TEST_ATOM* const atom : {hi, lo, stage})
            driven(atom, DB_IPORT_CLK);
        for (TEST_ATOM* const atom : {hi, lo}) {
            driven(atom, DB_IPORT_DATAINHI);
            driven(atom, DB_IPORT_DATAINLO);
        }
        // The order of the stages is the reverse of the input side: the two half-rate stages take
        // the data from the core, and each feeds one data input of the full-rate stage. Those two
        // inputs therefore have timing ports on xio_gpio_ddio_out and only marks at the top.
        TEST_NETLIST::connect(n.add_output(hi, DB_OPORT_COUT), n.add_input(stage, DB_IPORT_DATAINHI));
        TEST_NETLIST::connect(n.add_output(lo, DB_OPORT_COUT), n.add_input(stage, DB_IPORT_DATAINLO));
        TEST_NETLIST::connect(n.add_output(stage, DB_OPORT_COUT), n.add_input(obuf20, DB_IPORT_OBUF_IN));
        driven(stage, DB_IPORT_SRESET);
        std::string const r = oreg20.path();
        // The bus bit is 2 for a low data input plus 1 for the low stage. The high stage takes
        // bits 0 and 2, the low stage bits 1 and 3. This is not the order of the half-rate input,
        // where the high output of the high stage is bit 3 and not bit 0, so the two tables cannot
        // be copied from each other.
        m_expected.insert(
            m_expected.end(),
            {
                {obuf20, true, DB_IPORT_OBUF_IN, {}, {r + ":iodout[0]"}, true, false},
                {hi, true, DB_IPORT_CLK, {T + "hr_out_clk[20]"}, {r + ":hr_out_clk"}},
                {hi,
                 false,
                 DB_OPORT_COUT,
                 {},
                 {r + "/xio_gpio_halfrate_oreg_ereg_0:hrate_out_data"},
                 true,
                 false},
                {hi, true, DB_IPORT_DATAINHI, {T + "iod_pb20_out[0]"}, {r + ":iodout[0]"}},
                {hi, true, DB_IPORT_DATAINLO, {T + "iod_pb20_out[2]"}, {r + ":iodout[2]"}},
                {lo, true, DB_IPORT_CLK, {T + "hr_out_clk[20]"}, {r + ":hr_out_clk"}},
                {lo,
                 false,
                 DB_OPORT_COUT,
                 {},
                 {r + "/xio_gpio_halfrate_oreg_ereg_1:hrate_out_data"},
                 true,
                 false},
                {lo, true, DB_IPORT_DATAINHI, {T + "iod_pb20_out[1]"}, {r + ":iodout[1]"}},
                {lo, true, DB_IPORT_DATAINLO, {T + "iod_pb20_out[3]"}, {r + ":iodout[3]"}},
                {stage, true, DB_IPORT_CLK, {T + "fr_out_clk[20]"}, {r + ":fr_out_clk"}},
                {stage, false, DB_OPORT_COUT, {}, {r + ":din"}, true, false},
                {stage, true, DB_IPORT_DATAINHI, {}, {r + "/xio_gpio_ddio_out:din[0]"}, true, false},
                {stage, true, DB_IPORT_DATAINLO, {}, {r + "/xio_gpio_ddio_out:din[1]"}, true, false},
                {stage, true, DB_IPORT_SRESET, {T + "nsclr[20]"}, {r + ":nsclr"}},
            });
    }

    // Works on the buffers that add_outputs made. The data input of such a buffer belongs to the
    // output register and its OE input to the enable register, so one atom gets timing ports under
    // two different blocks. The enable bus is noe_pbN at the top and noe in the register.
    void add_enables() {
        // Pad 4: a combinational enable; pad 6: a registered one; pad 20: a half-rate one.
        TEST_BLOCK ereg4 = reg(4, "xio_gpio_ereg").symbol("mode", "COMBI_MODE").symbol("fr_hr", "FULL_RATE");
        ereg4.flag("has_delay_chain", false).symbol("sync_mode", "NO_RESET").symbol("async_mode", "NO_RESET");
        // Adds no new atom: the buffer already sits in the output register of pad 4 and now
        // belongs to the enable register too. The same is done for pads 6 and 20.
        ereg4.hold(m_atoms["obuf4"]);
        driven(m_atoms["obuf4"], DB_IPORT_OE);
        m_expected.push_back(
            {m_atoms["obuf4"], true, DB_IPORT_OE, {T + "noe_pb4[0]"}, {at(ereg4, "noe[0]")}});

        TEST_BLOCK ereg6 = reg(6, "xio_gpio_ereg").symbol("mode", "REG_MODE").symbol("fr_hr", "FULL_RATE");
        ereg6.flag("has_delay_chain", false).symbol("sync_mode", "NO_RESET").symbol("async_mode", "NO_RESET");
        ereg6.hold(m_atoms["obuf6"]);
        TEST_ATOM* const ff = ereg6.add("ff6_oe", "FF");
        driven(ff, DB_IPORT_DATAIN);
        driven(ff, DB_IPORT_CLK);
        // The flip-flop stands between the core and the buffer, so the OE input has only a mark at
        // the top and the flip-flop's data input takes noe_pb6[0].
        TEST_NETLIST::connect(n.add_output(ff, DB_OPORT_Q), n.add_input(m_atoms["obuf6"], DB_IPORT_OE));
        // The enable flip-flop shares the top-level clock port fr_out_clk[6] with the data
        // flip-flop of the pad. Only the timing map separates them, by the path of the enable
        // register.
        m_expected.insert(m_expected.end(),
                          {
                              {m_atoms["obuf6"], true, DB_IPORT_OE, {}, {at(ereg6, "noe[0]")}, true, false},
                              {ff, true, DB_IPORT_DATAIN, {T + "noe_pb6[0]"}, {at(ereg6, "noe[0]")}},
                              {ff, true, DB_IPORT_CLK, {T + "fr_out_clk[6]"}, {at(ereg6, "fr_out_clk")}},
                              {ff, false, DB_OPORT_Q, {}, {at(ereg6, "oeb")}, true, false},
                          });

        // A half-rate enable needs just one DDIO atom, so no stage ids are set. The rate alone
        // sends its clock to hr_out_clk[20].
        TEST_BLOCK ereg20 =
            reg(20, "xio_gpio_ereg").symbol("mode", "REG_DLY_MODE").symbol("fr_hr", "HALF_RATE");
        ereg20.flag("has_delay_chain", false)
            .symbol("sync_mode", "NO_RESET")
            .symbol("async_mode", "NO_RESET");
        ereg20.hold(m_atoms["obuf20"]);
        TEST_ATOM* const ddio = ereg20.add("ddio20_oe", "DDIO_OUT");
        driven(ddio, DB_IPORT_CLK);
        driven(ddio, DB_IPORT_DATAINHI);
        driven(ddio, DB_IPORT_DATAINLO);
        TEST_NETLIST::connect(n.add_output(ddio, DB_OPORT_COUT), n.add_input(m_atoms["obuf20"], DB_IPORT_OE));
        std::string const e = ereg20.path();
        // The high data input is noe bit 0 and the low one bit 1. The output of the DDIO atom has
        // its timing port on the child block xio_gpio_halfrate_oreg_ereg, while the buffer it
        // feeds keeps noe[0] of the register itself.
        m_expected.insert(m_expected.end(),
                          {
                              {m_atoms["obuf20"], true, DB_IPORT_OE, {}, {e + ":noe[0]"}, true, false},
                              {ddio, true, DB_IPORT_CLK, {T + "hr_out_clk[20]"}, {e + ":hr_out_clk"}},
                              {ddio, true, DB_IPORT_DATAINHI, {T + "noe_pb20[0]"}, {e + ":noe[0]"}},
                              {ddio, true, DB_IPORT_DATAINLO, {T + "noe_pb20[1]"}, {e + ":noe[1]"}},
                              {ddio,
                               false,
                               DB_OPORT_COUT,
                               {},
                               {e + "/xio_gpio_halfrate_oreg_ereg:hrate_out_data"},
                               true,
                               false},
                          });
    }

    // Runs both passes over the same tree. Each fills a map of its own, and a repeated call adds
    // to what is already there.
    void map_both() {
        m_tile.m_creator.port_map_timing(&m_tile.m_port_maps, m_tile.m_root, &m_tile.m_chip);
        m_tile.m_creator.port_map_top_level(&m_tile.m_port_maps, m_tile.m_root, &m_tile.m_chip);
    }
};

} // namespace

// Compares each listed term, with its ports and marks in both maps, against the hand-written
// entries that the scenario gathered while it was built.
TEST(IoTileRegisterMap, EveryRegisterTermEndsAsTheHandWrittenListingSays) {
    REGISTER_SCENARIO scenario;
    scenario.map_both();
    expect_terms(scenario.m_tile, scenario.m_expected);
}

// Covers the terms that the listing might have forgotten: the check walks the tile and not the
// list of expectations. Only the delay chains are excused.
TEST(IoTileRegisterMap, EveryConnectedTermIsMappedOrMarkedInEachMapButNeverBoth) {
    REGISTER_SCENARIO scenario;
    scenario.map_both();
    EXPECT_THAT(incomplete_terms(scenario.m_tile, scenario.m_omitted), testing::IsEmpty());
    // The check above reports terms that are missing, so these two lines confirm separately that
    // both passes really wrote something.
    EXPECT_FALSE(scenario.m_tile.m_port_maps.m_port_map_timing.empty());
    EXPECT_FALSE(scenario.m_tile.m_port_maps.m_port_map_top_level.empty());
}

// Both passes run two times on one tile, and the second run appends its entries to those of the
// first. The clock of ff2 is then expected as fr_in_clk[2] followed by fr_in_clk[2]. Only the
// top-level lists are compared.
TEST(IoTileRegisterMap, TheTwoPassesRecordTheSameSequenceAgain) {
    // Mapping a second tree of the same atoms gives the same lists: the order is the atoms' and the rules'.
    REGISTER_SCENARIO first;
    first.map_both();
    first.map_both();
    for (EXPECTED_TERM const& term : first.m_expected) {
        SCOPED_TRACE(term.m_atom->m_name);
        U2B2_LOGICAL_PORT const port = logical(term.m_atom, term.m_input, term.m_type);
        // The expected list is the single-run list followed by itself, which would also catch a
        // changed order if a term had several ports. A term without ports stays empty.
        std::vector<std::string> twice = term.m_top_level;
        twice.insert(twice.end(), term.m_top_level.begin(), term.m_top_level.end());
        EXPECT_EQ(first.m_tile.ports_of(port, TOP_LEVEL), twice);
    }
}

// Checks the step after the port maps. rpi_map is given the maps that map_both has filled, so it
// has to run after it.
TEST(IoTileRegisterMap, InversionBitsFollowTheInvertedVccAndGndInputs) {
    REGISTER_SCENARIO scenario;
    scenario.map_both();
    TEST_TILE& tile = scenario.m_tile;
    tile.m_creator.rpi_map(&tile.m_port_maps, tile.m_root, &tile.m_chip);

    // Worked by hand. The multiplexers stand at "ncein", "nceout", "naclr" and "naclr_pb" of each pad. A
    // driven input gives its inversion; a constant gives whether its level differs from the level at which
    // the port floats (low unless the atom says high).
    std::map<std::string, bool> const expected = {
        {"ncein[2]", true},  // ff2: driven, inverted
        {"naclr[2]", false}, // ff2: driven
        {"naclr[3]", true},  // ddio3: driven, inverted
        {"ncein[14]", true}, // the half-rate stage: VCC, floats low
        {"naclr[6]", true},  // ff6: driven, inverted
        {"nceout[7]", true}, // ddio7: GND, floats high
    };
    // The multiplexer settings are found by the instance path of the tile's root. The assertion
    // ends the test here if there are none, since the pointer is dereferenced below.
    DBCM_RPI const* const rpi = tile.m_chip.find_rpi(tile.m_root->m_instance_path);
    ASSERT_NE(rpi, nullptr);
    std::map<std::string, bool> bits;
    // The bits are keyed by port id; they are turned into port names so that a failure can be read
    // and compared with the table.
    for (auto const& [port, inverted] : rpi->bits())
        bits[tile.m_model.m_device.get_port_name(port).cname()] = inverted;
    // Whole maps are compared, so an extra bit fails as much as a missing one. The unconnected
    // enables of ddio3 and ff6 must give none, and neither may the driven nsclr inputs.
    EXPECT_EQ(bits, expected);
}

// Each case builds one register with a single atom that has no terms and runs one pass over it.
// The expected text is that of the check which must fail first.
TEST(IoTileRegisterMapDeathTest, BrokenRegistersStopWithTheFirstFailedCheck) {
    struct CASE {
        char const* m_name;
        char const* m_register;
        char const* m_basic_type;
        char const* m_mode;
        char const* m_rate;
        // Index given to the block, with -1 for no pad. The path names pad 9 in each case, so the
        // register is found even when its index is missing.
        int m_pad;
        // Selects the pass: true for the top-level map, false for the timing map.
        bool m_top_level;
        char const* m_error;
    };
    // Some cases break two rules at once to pin the order of the checks. An input flip-flop in
    // COMBI_MODE with pad -1 must fail on its mode, whereas an output DDIO in SDR_MODE with pad -1
    // must fail on the pad. For an unknown mode or rate the message names the last alternative
    // tried, such as HR_MODE or HALF_RATE.
    CASE const cases[] = {
        {"input buffer without a pad", "xio_gpio_ireg", "IO_IBUF", "COMBI_MODE", "FULL_RATE", -1, false,
         "pad_idx != -1"},
        {"input flip-flop in another mode, before its pad", "xio_gpio_ireg", "FF", "COMBI_MODE", "FULL_RATE",
         -1, true, "mode_symbol == REG_MODE"},
        {"input DDIO in an unknown mode", "xio_gpio_ireg", "DDIO_IN", "COMBI_MODE", "FULL_RATE", 9, true,
         "mode_symbol == HR_MODE"},
        {"input DDIO without a pad, after its mode", "xio_gpio_ireg", "DDIO_IN", "FR_MODE", "FULL_RATE", -1,
         true, "pad_idx != -1"},
        {"input pad without its output", "xio_gpio_ireg", "IO_PAD", "COMBI_MODE", "FULL_RATE", 9, false,
         "!pad_oterm.is_null()"},
        {"output DDIO without a pad, before its mode", "xio_gpio_oreg", "DDIO_OUT", "SDR_MODE", "FULL_RATE",
         -1, false, "pad_idx != -1"},
        {"output DDIO in SDR mode", "xio_gpio_oreg", "DDIO_OUT", "SDR_MODE", "FULL_RATE", 9, false,
         "mode_symbol == DDR_MODE"},
        {"output DDIO at an unknown rate", "xio_gpio_oreg", "DDIO_OUT", "DDR_MODE", "QUARTER_RATE", 9, true,
         "fr_hr_symbol == HALF_RATE"},
        {"half-rate output DDIO without its stages", "xio_gpio_oreg", "DDIO_OUT", "DDR_MODE", "HALF_RATE", 9,
         true, "Setting hr_ddio_hi is missing in tile_a/"},
        {"output flip-flop in DDR mode, before its pad", "xio_gpio_oreg", "FF", "DDR_MODE", "FULL_RATE", -1,
         true, "mode_symbol == SDR_MODE"},
        {"output buffer without its output", "xio_gpio_oreg", "IO_OBUF", "SDR_MODE", "FULL_RATE", 9, true,
         "!oterm.is_null()"},
        {"output pad without its input", "xio_gpio_oreg", "IO_PAD", "SDR_MODE", "FULL_RATE", 9, true,
         "!pad_iterm.is_null()"},
    };
    // The tile is built inside the checked block, so each case starts from an empty one and no
    // entry can depend on the one before.
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.m_name);
        EXPECT_FATAL(
            {
                TEST_TILE tile;
                TEST_BLOCK reg(tile, register_path(false, 9, each.m_register), each.m_pad);
                reg.symbol("mode", each.m_mode).symbol("fr_hr", each.m_rate).flag("has_delay_chain", false);
                reg.symbol("sync_mode", "NO_RESET").symbol("async_mode", "NO_RESET");
                reg.add("atom", each.m_basic_type);
                tile.m_creator.port_map(&tile.m_port_maps, tile.m_root, &tile.m_chip, each.m_top_level);
            },
            each.m_error);
    }
}

TEST(IoTileRegisterMapDeathTest, AMissingSettingOrStageChildStopsThePass) {
    // The register has its other settings but no mode. The message must name both the missing
    // setting and the full path of the register, which is what lets a reader find the broken
    // block.
    EXPECT_FATAL(
        {
            TEST_TILE tile;
            TEST_BLOCK reg(tile, register_path(false, 9, "xio_gpio_ireg"), 9);
            reg.flag("has_delay_chain", false)
                .symbol("sync_mode", "NO_RESET")
                .symbol("async_mode", "NO_RESET");
            tile.m_netlist.add_input(reg.add("ibuf", "IO_IBUF"), DB_IPORT_IBUF_IN);
            tile.m_creator.port_map(&tile.m_port_maps, tile.m_root, &tile.m_chip, true);
        },
        "Setting mode is missing in tile_a/" + register_path(false, 9, "xio_gpio_ireg"));
    // Only the first stage of a half-rate input uses the child block xio_gpio_ddio_in, so the
    // atom's own id must be neither 100 nor 101. The child's configuration is deleted and its
    // entry then set to null, because an entry left as it was would point to freed memory and the
    // null check could not be reached properly.
    EXPECT_FATAL(
        {
            TEST_TILE tile;
            TEST_BLOCK reg(tile, register_path(false, 9, "xio_gpio_ireg"), 9);
            reg.symbol("mode", "HR_MODE").symbol("sync_mode", "NO_RESET").symbol("async_mode", "NO_RESET");
            TEST_ATOM* const stage = reg.add("stage", "DDIO_IN");
            reg.number("hr_ddio_hi", 100).number("hr_ddio_lo", 101);
            tile.m_netlist.add_input(stage, DB_IPORT_CLK);
            tile.m_netlist.add_input(stage, DB_IPORT_DATAIN);
            tile.m_netlist.add_output(stage, DB_OPORT_REGOUTLO);
            // The model keeps the child; the configuration's entry holds none.
            delete tile.at(register_path(false, 9, "xio_gpio_ireg/xio_gpio_ddio_in"));
            reg.m_config->m_children[BCM_SYMBOL("xio_gpio_ddio_in")] = nullptr;
            tile.m_creator.port_map(&tile.m_port_maps, tile.m_root, &tile.m_chip, false);
        },
        "ddio_in_config != NULL");
}

// Settles what happens when both ids name one atom: the test for the high stage wins. The data
// inputs go to bits 0 and 2, where the rows of the low stage would give 1 and 3.
TEST(IoTileRegisterMap, AHalfRateStageNamedAsBothHighAndLowTakesTheHighRows) {
    TEST_TILE tile;
    TEST_BLOCK oreg(tile, register_path(false, 9, "xio_gpio_oreg"), 9);
    oreg.symbol("mode", "DDR_MODE").symbol("fr_hr", "HALF_RATE").flag("has_delay_chain", false);
    oreg.symbol("sync_mode", "NO_RESET").symbol("async_mode", "NO_RESET");
    TEST_ATOM* const ddio = oreg.add("ddio", "DDIO_OUT");
    oreg.number("hr_ddio_hi", static_cast<int>(ddio->m_id))
        .number("hr_ddio_lo", static_cast<int>(ddio->m_id));
    // The constants make the inputs count as connected; without them there would be nothing to
    // map.
    for (DB_INPUT_PORT_TYPE const type : {DB_IPORT_CLK, DB_IPORT_DATAINHI, DB_IPORT_DATAINLO})
        TEST_NETLIST::tie(tile.m_netlist.add_input(ddio, type), true);
    tile.m_netlist.add_output(ddio, DB_OPORT_COUT);
    tile.m_creator.port_map_top_level(&tile.m_port_maps, tile.m_root, &tile.m_chip);
    // ElementsAre asks for exactly one port, so the atom may not be mapped a second time as the
    // low stage.
    EXPECT_THAT(tile.ports_of(logical(ddio, true, DB_IPORT_CLK), TOP_LEVEL),
                ElementsAre(T + "hr_out_clk[9]"));
    EXPECT_THAT(tile.ports_of(logical(ddio, true, DB_IPORT_DATAINHI), TOP_LEVEL),
                ElementsAre(T + "iod_pb9_out[0]"));
    EXPECT_THAT(tile.ports_of(logical(ddio, true, DB_IPORT_DATAINLO), TOP_LEVEL),
                ElementsAre(T + "iod_pb9_out[2]"));
}

// In REG_MODE the flip-flop is the register, and a DDIO atom is skipped before its mode or pad is
// checked. The table of broken registers shows the contrast: the same atom stops the pass in
// COMBI_MODE, and in FR_MODE with pad -1.
TEST(IoTileRegisterMap, ARegisteredInputsDdioAtomIsPassedOverEvenWithoutAPad) {
    TEST_TILE tile;
    TEST_BLOCK ireg(tile, register_path(false, 9, "xio_gpio_ireg"), -1);
    ireg.symbol("mode", "REG_MODE").flag("has_delay_chain", false);
    ireg.symbol("sync_mode", "NO_RESET").symbol("async_mode", "NO_RESET");
    TEST_ATOM* const ddio = ireg.add("ddio", "DDIO_IN");
    // The clock is connected, so its empty result below comes from the atom being skipped and not
    // from an unused input.
    TEST_NETLIST::tie(tile.m_netlist.add_input(ddio, DB_IPORT_CLK), true);
    tile.m_netlist.add_input(ddio, DB_IPORT_DATAIN);
    tile.m_creator.port_map_timing(&tile.m_port_maps, tile.m_root, &tile.m_chip);
    tile.m_creator.port_map_top_level(&tile.m_port_maps, tile.m_root, &tile.m_chip);
    // Expects no port and no mark in either map for both terms.
    expect_terms(tile, {{ddio, true, DB_IPORT_CLK, {}, {}}, {ddio, true, DB_IPORT_DATAIN, {}, {}}});
}

// One setting is left out at a time, while the other names the atom. Even when the atom already
// matches the high stage, a missing hr_ddio_lo must stop the pass, so both settings are read
// before either is used.
TEST(IoTileRegisterMapDeathTest, AHalfRateRegisterNeedsBothStageIds) {
    for (char const* const missing : {"hr_ddio_hi", "hr_ddio_lo"}) {
        SCOPED_TRACE(missing);
        EXPECT_FATAL(
            {
                TEST_TILE tile;
                TEST_BLOCK oreg(tile, register_path(false, 9, "xio_gpio_oreg"), 9);
                oreg.symbol("mode", "DDR_MODE").symbol("fr_hr", "HALF_RATE").flag("has_delay_chain", false);
                oreg.symbol("sync_mode", "NO_RESET").symbol("async_mode", "NO_RESET");
                TEST_ATOM* const ddio = oreg.add("ddio", "DDIO_OUT");
                // The atom is the stage that the other setting names.
                oreg.number(std::string(missing) == "hr_ddio_hi" ? "hr_ddio_lo" : "hr_ddio_hi",
                            static_cast<int>(ddio->m_id));
                TEST_NETLIST::tie(tile.m_netlist.add_input(ddio, DB_IPORT_CLK), true);
                tile.m_creator.port_map(&tile.m_port_maps, tile.m_root, &tile.m_chip, true);
            },
            std::string("Setting ") + missing + " is missing in tile_a/" +
                register_path(false, 9, "xio_gpio_oreg"));
    }
}

namespace {

/// General-purpose pads of every form, placed on the die and walked by the population step.
struct POPULATED_TILE : PLACED_TILE {
    using T = PLACED_TILE;
    // Source of the clock net that all registers of this tile share. The base class is complete by
    // the time members are initialized, so its helper can be called here.
    TEST_ATOM* m_clock = core("clock");
    // Kept apart from the named atoms for the direct check on pad 0 in the completeness test.
    TEST_ATOM* m_ibuf0 = nullptr;
    // The atoms that the hand-written listing looks up, under the same names they have in the
    // netlist. An atom that the listing needs has to be entered here by the constructor.
    std::map<std::string, TEST_ATOM*> m_atoms;

    // Puts the register on the shared clock. Full-rate and half-rate registers are clocked alike,
    // so the net gives no hint of the rate.
    void clock(TEST_ATOM* reg) { wire(m_clock, OUT_DATA, reg, IN_CLK); }
    // Wires a pad to its input buffer and returns the buffer with its output still free, for the
    // caller to lead to the core, a delay chain or a register.
    TEST_ATOM* input_pad(int index) {
        // The call needs "this->" because the local variable has the same name as the helper and
        // already hides it in its own initializer.
        TEST_ATOM* const ibuf = this->ibuf("ibuf" + std::to_string(index), index);
        wire(pad("pad" + std::to_string(index), index), OUT_PAD, ibuf, IN_IBUF);
        return ibuf;
    }
    // Counterpart for outputs: the buffer drives the pad, and its data and enable inputs are left
    // to the caller.
    TEST_ATOM* output_pad(int index) {
        TEST_ATOM* const obuf = this->obuf("obuf" + std::to_string(index), index);
        wire(obuf, OUT_BUFFER, pad("pad" + std::to_string(index), index), IN_PAD);
        return obuf;
    }

    // Only atoms and wires are made here; no register mode or stage id is set. populate has to
    // work these out from the netlist, so changing a wire can change the mode of a register and
    // with it the expected ports.
    POPULATED_TILE() {
        // Inputs: combinational; through a delay chain into a cleared flip-flop; full-rate DDIO with its high
        // output unused; half-rate DDIO.
        m_ibuf0 = input_pad(0);
        wire(m_ibuf0, OUT_BUFFER, core("lut_in0"), IN_DATA);
        // The path is buffer, chain, flip-flop, so the chain sits in front of the register and not
        // between the register and the core.
        TEST_ATOM* const dly1 = delay_chain("dly1", 1);
        TEST_ATOM* const ff_in1 = ff("ff_in1", 1, "IO_IN_FF");
        wire(input_pad(1), OUT_BUFFER, dly1, IN_DATA);
        wire(dly1, OUT_DATA, ff_in1, IN_DATA);
        wire(core("lut_clr1"), OUT_DATA, ff_in1, IN_CLEAR);
        wire(ff_in1, OUT_Q, core("lut_q1"), IN_DATA);
        clock(ff_in1);
        TEST_ATOM* const ddio_in2 = ddio_in("ddio_in2", 2);
        m_atoms["ddio_in2"] = ddio_in2;
        wire(input_pad(2), OUT_BUFFER, ddio_in2, IN_DATA);
        // Only the low output is wired. The listing at the end still expects the high output at
        // cdata_pb2_in[0].
        wire(ddio_in2, OUT_REG_LO, core("lut_lo2"), IN_DATA);
        clock(ddio_in2);
        TEST_ATOM* const ddio_in3 = ddio_in("ddio_in3", 3);
        TEST_ATOM* const hr_hi3 = ddio_in("hr_hi3", 3);
        TEST_ATOM* const hr_lo3 = ddio_in("hr_lo3", 3);
        wire(input_pad(3), OUT_BUFFER, ddio_in3, IN_DATA);
        // Nothing names the roles of the stages; they follow from the wires alone. The high output
        // of the first stage leads to the high stage and the low output to the low one.
        wire(ddio_in3, OUT_REG_HI, hr_hi3, IN_DATA);
        wire(ddio_in3, OUT_REG_LO, hr_lo3, IN_DATA);
        for (TEST_ATOM* const stage : {ddio_in3, hr_hi3, hr_lo3})
            clock(stage);

        // Outputs: combinational through a delay chain; registered with an enable from the core; DDIO with
        // constant data and a registered enable through a delay chain; half rate with a half-rate enable.
        TEST_ATOM* const dly12 = delay_chain("dly12", 12);
        wire(dly12, OUT_DATA, output_pad(12), IN_OBUF);
        wire(core("lut_out12"), OUT_DATA, dly12, IN_DATA);
        TEST_ATOM* const obuf13 = output_pad(13);
        m_atoms["obuf13"] = obuf13;
        TEST_ATOM* const ff_out13 = ff("ff_out13", 13, "IO_OUT_FF");
        wire(ff_out13, OUT_Q, obuf13, IN_OBUF);
        wire(core("lut_d13"), OUT_DATA, ff_out13, IN_DATA);
        clock(ff_out13);
        // The enable comes straight from the core while the data of the same pad is registered,
        // which makes the enable register combinational next to a registered output.
        wire(core("lut_oe13"), OUT_DATA, obuf13, IN_OE);
        TEST_ATOM* const obuf14 = output_pad(14);
        TEST_ATOM* const ddio_out14 = ddio_out("ddio_out14", 14);
        TEST_ATOM* const dly_oe14 = delay_chain("dly_oe14", 14);
        TEST_ATOM* const ff_oe14 = ff("ff_oe14", 14, "IO_OE_FF");
        m_atoms.insert({{"obuf14", obuf14}, {"ddio_out14", ddio_out14}, {"ff_oe14", ff_oe14}});
        wire(ddio_out14, OUT_DATA, obuf14, IN_OBUF);
        // The constants are expected at the same bus bits that driven data would take: the high
        // input at iod_pb14_out[0] and the low one at iod_pb14_out[1].
        TEST_NETLIST::tie(in(ddio_out14, IN_DATA_HI), true);
        TEST_NETLIST::tie(in(ddio_out14, IN_DATA_LO), false);
        clock(ddio_out14);
        // The chain lies between the enable flip-flop and the buffer. The OE input of the buffer
        // therefore has only a mark at the top, and its timing port is noe[0] of the enable
        // register.
        wire(ff_oe14, OUT_Q, dly_oe14, IN_DATA);
        wire(dly_oe14, OUT_DATA, obuf14, IN_OE);
        // The clear of an enable register has a top-level port of its own: naclr_pb[14], not the
        // naclr that the input and output registers use. In the timing map the port is still
        // called naclr.
        wire(core("lut_clr14"), OUT_DATA, ff_oe14, IN_CLEAR);
        clock(ff_oe14);
        TEST_ATOM* const obuf15 = output_pad(15);
        TEST_ATOM* const ddio_out15 = ddio_out("ddio_out15", 15);
        TEST_ATOM* const hr_hi15 = ddio_out("hr_hi15", 15);
        TEST_ATOM* const hr_lo15 = ddio_out("hr_lo15", 15);
        TEST_ATOM* const oe_ddio15 = ddio_out("oe_ddio15", 15);
        wire(ddio_out15, OUT_DATA, obuf15, IN_OBUF);
        // The two half-rate stages feed the last stage, high to high and low to low, as in the
        // hand-made pad 20.
        wire(hr_hi15, OUT_DATA, ddio_out15, IN_DATA_HI);
        wire(hr_lo15, OUT_DATA, ddio_out15, IN_DATA_LO);
        TEST_ATOM* const ff_oe15 = ff("ff_oe15", 15, "IO_OE_FF");
        m_atoms.insert({{"ff_oe15", ff_oe15}, {"oe_ddio15", oe_ddio15}});
        wire(ff_oe15, OUT_Q, obuf15, IN_OE);
        // Here the half-rate enable has two parts, a DDIO atom followed by a flip-flop that drives
        // OE. The DDIO atom faces the core and takes the noe_pb15 bits; the flip-flop's data input
        // is internal and is expected to be marked in both maps.
        wire(oe_ddio15, OUT_DATA, ff_oe15, IN_DATA);
        for (TEST_ATOM* const stage : {ddio_out15, hr_hi15, hr_lo15, oe_ddio15, ff_oe15})
            clock(stage);
        // Each stage gets two core cells of its own. The stage name is part of the cell name, as
        // in "lut_hi_hr_hi15", which keeps the names distinct.
        for (TEST_ATOM* const stage : {hr_hi15, hr_lo15, oe_ddio15}) {
            wire(core("lut_hi_" + stage->m_name), OUT_DATA, stage, IN_DATA_HI);
            wire(core("lut_lo_" + stage->m_name), OUT_DATA, stage, IN_DATA_LO);
        }
    }
};

} // namespace

// Runs the maps on registers that populate has configured, so it checks that the two steps agree.
// The three names passed on are the delay chains, the only atoms whose terms may be left out.
TEST(IoTileRegisterMap, APopulatedTilesUsedTermsAreEachMappedOrMarkedSaveItsDelayChains) {
    // The current device is global and has to be set before the tile is built. The inner block
    // destroys the tile before the device is reset, so the tile never outlives it.
    make_current_tile_device();
    {
        POPULATED_TILE tile;
        // Must run before the maps, which read the settings that it leaves in the register
        // configurations.
        tile.populate();
        tile.m_creator.port_map_timing(&tile.m_port_maps, tile.m_root, &tile.m_chip);
        tile.m_creator.port_map_top_level(&tile.m_port_maps, tile.m_root, &tile.m_chip);
        EXPECT_THAT(incomplete_terms(tile, {"dly1", "dly12", "dly_oe14"}), testing::IsEmpty());
        // One exact port is checked as well, since the check for completeness does not say where a
        // term was mapped.
        EXPECT_THAT(tile.ports_of(logical(tile.m_ibuf0, false, DB_OPORT_BUF_OUT), TOP_LEVEL),
                    testing::ElementsAre("tile_a:cdata_pb0_in[0]"));
    }
    // Clears the global again so that the next test does not start with this test's device.
    DMGR_UTILITY::set_current_device(nullptr);
}

TEST(IoTileRegisterMap, APopulatedTilesDdioRegistersAndEnablesEndAsTheHandWrittenListingSays) {
    // The registers as the population step leaves them: a full-rate DDIO input whose high output is
    // unused, a DDIO output with constant data, and the combinational, registered (through a delay chain)
    // and half-rate enables of pads 13 to 15.
    make_current_tile_device();
    {
        POPULATED_TILE tile;
        tile.populate();
        tile.m_creator.port_map_timing(&tile.m_port_maps, tile.m_root, &tile.m_chip);
        tile.m_creator.port_map_top_level(&tile.m_port_maps, tile.m_root, &tile.m_chip);
        // Builds the path as plain text, because populate creates the registers here and the test
        // has no block object to ask.
        auto const reg = [](int pad, char const* child) {
            return "tile_a/" + register_path(false, pad, child);
        };
        std::string const ireg2 = reg(2, "xio_gpio_ireg") + ":";
        std::string const oreg14 = reg(14, "xio_gpio_oreg") + ":";
        std::string const ereg13 = reg(13, "xio_gpio_ereg") + ":";
        std::string const ereg14 = reg(14, "xio_gpio_ereg") + ":";
        // Left without the colon that the other paths end in: one expected port lies on a child
        // block, so a slash has to follow there.
        std::string const ereg15 = reg(15, "xio_gpio_ereg");
        // operator[] returns a null atom for an unknown name, so each key used below must be one
        // that the constructor stored.
        std::map<std::string, TEST_ATOM*>& a = tile.m_atoms;
        // A selection of terms, not the whole tile; the test before this one covers completeness.
        // The data inputs of ff_oe14 and ff_oe15 are expected with a mark in both maps and no port
        // in either.
        expect_terms(
            tile,
            {
                // atom, input, type, TOP_LEVEL, TIMING, top-level mark, timing mark
                {a["ddio_in2"], true, IN_CLK, {T + "fr_in_clk[2]"}, {ireg2 + "fr_in_clk"}},
                {a["ddio_in2"], false, OUT_REG_HI, {T + "cdata_pb2_in[0]"}, {ireg2 + "ireg_cdatain[0]"}},
                {a["ddio_in2"], false, OUT_REG_LO, {T + "cdata_pb2_in[1]"}, {ireg2 + "ireg_cdatain[1]"}},
                {a["ddio_in2"], true, IN_DATA, {}, {ireg2 + "ireg_din0"}, true, false},
                {a["ddio_out14"], true, IN_DATA_HI, {T + "iod_pb14_out[0]"}, {oreg14 + "iodout[0]"}},
                {a["ddio_out14"], true, IN_DATA_LO, {T + "iod_pb14_out[1]"}, {oreg14 + "iodout[1]"}},
                {a["ddio_out14"], true, IN_CLK, {T + "fr_out_clk[14]"}, {oreg14 + "fr_out_clk"}},
                {a["ddio_out14"], false, OUT_DATA, {}, {oreg14 + "din"}, true, false},
                {a["obuf14"], true, IN_OBUF, {}, {oreg14 + "iodout[0]"}, true, false},
                {a["obuf13"], true, IN_OE, {T + "noe_pb13[0]"}, {ereg13 + "noe[0]"}},
                {a["obuf14"], true, IN_OE, {}, {ereg14 + "noe[0]"}, true, false},
                {a["ff_oe14"], true, IN_DATA, {}, {}, true, true},
                {a["ff_oe14"], true, IN_CLK, {T + "fr_out_clk[14]"}, {ereg14 + "fr_out_clk"}},
                {a["ff_oe14"], true, IN_CLEAR, {T + "naclr_pb[14]"}, {ereg14 + "naclr"}},
                {a["ff_oe14"], false, OUT_Q, {}, {ereg14 + "oeb"}, true, false},
                {a["oe_ddio15"], true, IN_CLK, {T + "hr_out_clk[15]"}, {ereg15 + ":hr_out_clk"}},
                {a["oe_ddio15"], true, IN_DATA_HI, {T + "noe_pb15[0]"}, {ereg15 + ":noe[0]"}},
                {a["oe_ddio15"], true, IN_DATA_LO, {T + "noe_pb15[1]"}, {ereg15 + ":noe[1]"}},
                {a["oe_ddio15"],
                 false,
                 OUT_DATA,
                 {},
                 {ereg15 + "/xio_gpio_halfrate_oreg_ereg:hrate_out_data"},
                 true,
                 false},
                {a["ff_oe15"], true, IN_DATA, {}, {}, true, true},
                {a["ff_oe15"], false, OUT_Q, {}, {ereg15 + ":oeb"}, true, false},
            });
    }
    DMGR_UTILITY::set_current_device(nullptr);
}
