// The tile's port-map primitives, the enable register's rules in both maps, and the inversion bits that
// the top-level map decides. Expected ports are written out as instance path and port name.
#include "db/u2b2/io/u2b2_io_tile_lookups.h"
#include "tests/db/u2b2/io/io_tile_fixture.h"

#include "tests/support/fatal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace IO_TEST;
using testing::ElementsAre;

namespace {

// Instance path of the tile root as expected ports spell it. A port on the root reads
// "tile_a:nceout[13]", while a port of an instance below it reads "tile_a/", the path, a colon and
// the port name.
std::string const TILE = "tile_a";

// Splits the tile-wide pad index into a lane and a position in it, twelve pads to a lane: pad 41
// gives lane wrapper 3 (41 / 12) and ioereg_top_5_ (41 % 12). The result is relative to the root,
// which is the form that tile.at() is given here. The pad must not be negative: -1 would give
// "ioereg_top_-1_".
std::string ereg_path(int pad) {
    return "xio_lane_ddr_wrapper_" + std::to_string(pad / 12) + "/xio_12_lane/ioereg_top_" +
           std::to_string(pad % 12) + "_/gpio_wrapper/gpio_reg/xio_gpio_ereg";
}

/// The enable register of the pad, with its settings, holding the atoms; their register group and the
/// root hold them too.
struct EREG {
    // The settings and atoms are stored in the tile's configs, not here, so an EREG may go out of
    // scope once its pad is set up. The reference and the config pointer must not be used after
    // the tile is gone.
    TEST_TILE& m_tile;
    int m_pad;
    U2B2_CONFIG* m_config;

    // Looks up the register that the tile already has at this pad and writes the five settings
    // that select its mapping rules. The strings are stored unchecked, so a test can combine
    // settings that the rules reject. Two EREGs for the same pad would share one config, and the
    // later one would overwrite the settings of the first.
    EREG(TEST_TILE& tile, int pad, char const* mode, char const* async, char const* sync, bool delay_chain,
         char const* rate = "FULL_RATE")
        : m_tile(tile), m_pad(pad), m_config(tile.at(ereg_path(pad))) {
        VSYM_PROPERTY_TABLE& settings = *m_config->m_settings;
        settings.set_symbol(BCM_SYMBOL("mode"), BCM_SYMBOL(mode));
        settings.set_symbol(BCM_SYMBOL("async_mode"), BCM_SYMBOL(async));
        settings.set_symbol(BCM_SYMBOL("sync_mode"), BCM_SYMBOL(sync));
        settings.set_symbol(BCM_SYMBOL("fr_hr"), BCM_SYMBOL(rate));
        settings.set_bool(BCM_SYMBOL("has_delay_chain"), delay_chain);
    }
    // The atom has to be in three places: the tile call takes the pad and enters it at tile level,
    // and the two calls after it put it into the register and the register's parent. Adding an
    // atom through m_netlist alone skips all of that, which the test of a tile without atoms uses
    // on purpose.
    TEST_ATOM* add(std::string name, char const* basic_type) {
        TEST_ATOM* const atom = m_tile.add_atom(std::move(name), basic_type, m_pad);
        m_config->add_atom(atom->m_id);
        m_config->m_parent->add_atom(atom->m_id);
        return atom;
    }
    std::string path() const { return TILE + "/" + ereg_path(m_pad); }
};

/// The general-purpose enable registers of five pads, wired as the rules' cases need.
struct EREG_SCENARIO {
    // The declaration order matters: the initializers of m_core and m_core_out use m_tile, and
    // members are initialized in the order in which they are declared.
    TEST_TILE m_tile;
    TEST_ATOM* m_core = m_tile.m_netlist.add_atom("core", "LCELL_COMB", "LAB");
    TEST_OTERM* m_core_out = m_tile.m_netlist.add_output(m_core, DB_OPORT_COMBOUT);
    // One row for each term: atom, whether it is an input, port type, top-level ports, timing
    // ports, then the marks for "unmapped" in the top-level and the timing map. The marks are
    // written out where a rule sets one: "true, false" goes with a term that has just a timing
    // port, "true, true" with a data input that neither map takes.
    std::vector<EXPECTED_TERM> m_expected;

    // Set in the constructor and kept so that a test can ask for the ports of this atom's terms
    // after the passes have run.
    TEST_ATOM* m_ff13 = nullptr;
    TEST_ATOM* m_ddio2 = nullptr;
    TEST_ATOM* m_ff5 = nullptr;

    // Builds the netlist and the expected rows side by side, pad by pad, but runs no mapping pass.
    // A change to a pad's settings or wiring therefore has to be matched in the rows right below
    // it, and in the inversion bits where it touches an enable or a clear.
    EREG_SCENARIO() {
        TEST_NETLIST& n = m_tile.m_netlist;
        // Adds an input and connects it to the one output of the core atom, so all the driven
        // inputs share a single source. The term is returned so that the caller can set its
        // inversion.
        auto const driven = [&](TEST_ATOM* atom, DB_INPUT_PORT_TYPE type) {
            TEST_ITERM* const term = n.add_input(atom, type);
            TEST_NETLIST::connect(m_core_out, term);
            return term;
        };

        // Pad 13: a full-rate enable register with preset and synchronous clear, behind its buffer.
        EREG ereg13(m_tile, 13, "REG_MODE", "PRESET", "CLEAR", false);
        TEST_ATOM* const obuf13 = ereg13.add("obuf13", "IO_OBUF");
        m_ff13 = ereg13.add("ff13", "FF");
        driven(m_ff13, DB_IPORT_DATAIN);
        driven(m_ff13, DB_IPORT_CLK);
        // The inversion does not change which port the enable maps to. It shows up later, when
        // nceout[13] gets a true bit.
        driven(m_ff13, DB_IPORT_ENA)->m_inverted = true;
        // With async_mode at PRESET the shared naclr port belongs to ALOAD, so this clear is
        // expected to get no port and no mark, although it is driven.
        driven(m_ff13, DB_IPORT_ACLR);
        driven(m_ff13, DB_IPORT_ALOAD);
        // Left unconnected, so it stays without ports even though sync_mode is CLEAR.
        n.add_input(m_ff13, DB_IPORT_SCLR);
        // The buffer's enable comes from the register here and not from the core. The signal stays
        // inside the I/O cell, so both ends get a timing port and are marked as unmapped at the
        // top level.
        TEST_NETLIST::connect(n.add_output(m_ff13, DB_OPORT_Q), n.add_input(obuf13, DB_IPORT_OE));
        std::string const e13 = ereg13.path() + ":";
        // Top-level names carry the pad's index in the tile, as in fr_out_clk[13]. Timing names
        // carry no pad index, because the path already selects it: pad 13 is lane wrapper 1,
        // ioereg_top_1_.
        m_expected.insert(m_expected.end(),
                          {
                              {obuf13, true, DB_IPORT_OE, {}, {e13 + "noe[0]"}, true, false},
                              {m_ff13, true, DB_IPORT_DATAIN, {TILE + ":noe_pb13[0]"}, {e13 + "noe[0]"}},
                              {m_ff13, true, DB_IPORT_CLK, {TILE + ":fr_out_clk[13]"}, {e13 + "fr_out_clk"}},
                              {m_ff13, true, DB_IPORT_ENA, {TILE + ":nceout[13]"}, {e13 + "nceout"}},
                              {m_ff13, true, DB_IPORT_ACLR, {}, {}},
                              {m_ff13, true, DB_IPORT_ALOAD, {TILE + ":naclr_pb[13]"}, {e13 + "naclr"}},
                              {m_ff13, true, DB_IPORT_SCLR, {}, {}},
                              {m_ff13, false, DB_OPORT_Q, {}, {e13 + "oeb"}, true, false},
                          });

        // Pad 2: a half-rate enable with constant data, a clear, and a synchronous reset left unused.
        EREG ereg2(m_tile, 2, "REG_DLY_MODE", "CLEAR", "NONE", false, "HALF_RATE");
        TEST_ATOM* const obuf2 = ereg2.add("obuf2", "IO_OBUF");
        m_ddio2 = ereg2.add("ddio2", "DDIO_OUT");
        // At half rate the clock goes to hr_out_clk in both maps, where the full-rate registers of
        // pads 13 and 5 use fr_out_clk.
        driven(m_ddio2, DB_IPORT_CLK);
        // A constant counts as a connection: both data inputs are still mapped, the high half to
        // noe[0] and the low half to noe[1].
        TEST_NETLIST::tie(n.add_input(m_ddio2, DB_IPORT_DATAINHI), true);
        TEST_NETLIST::tie(n.add_input(m_ddio2, DB_IPORT_DATAINLO), false);
        // Tied to GND while the port floats high, so the constant differs from the floating value
        // and nceout[2] needs a true bit. The clear of pad 5 is the opposite case, a constant
        // equal to the floating value.
        TEST_NETLIST::tie(n.add_input(m_ddio2, DB_IPORT_ENA), false);
        m_ddio2->m_floats_high.insert(DB_IPORT_ENA);
        driven(m_ddio2, DB_IPORT_ARESET)->m_inverted = true;
        // Driven, but sync_mode is NONE, so the rules pass over it without a port or a mark.
        driven(m_ddio2, DB_IPORT_SRESET);
        // The half-rate output belongs to a sub-instance of the register, so its expected timing
        // port has a longer path than the other ports of this pad.
        TEST_NETLIST::connect(n.add_output(m_ddio2, DB_OPORT_COUT), n.add_input(obuf2, DB_IPORT_OE));
        std::string const e2 = ereg2.path() + ":";
        m_expected.insert(m_expected.end(),
                          {
                              {obuf2, true, DB_IPORT_OE, {}, {e2 + "noe[0]"}, true, false},
                              {m_ddio2, true, DB_IPORT_CLK, {TILE + ":hr_out_clk[2]"}, {e2 + "hr_out_clk"}},
                              {m_ddio2, true, DB_IPORT_DATAINHI, {TILE + ":noe_pb2[0]"}, {e2 + "noe[0]"}},
                              {m_ddio2, true, DB_IPORT_DATAINLO, {TILE + ":noe_pb2[1]"}, {e2 + "noe[1]"}},
                              {m_ddio2, true, DB_IPORT_ENA, {TILE + ":nceout[2]"}, {e2 + "nceout"}},
                              {m_ddio2, true, DB_IPORT_ARESET, {TILE + ":naclr_pb[2]"}, {e2 + "naclr"}},
                              {m_ddio2, true, DB_IPORT_SRESET, {}, {}},
                              {m_ddio2,
                               false,
                               DB_OPORT_COUT,
                               {},
                               {ereg2.path() + "/xio_gpio_halfrate_oreg_ereg:hrate_out_data"},
                               true,
                               false},
                          });

        // Pads 40 and 41: combinational enables, the second through a delay chain.
        EREG ereg40(m_tile, 40, "COMBI_MODE", "NONE", "NONE", false);
        TEST_ATOM* const obuf40 = ereg40.add("obuf40", "IO_OBUF");
        // Driven straight from the core with no register between, so this enable does get a
        // top-level port, noe_pb40[0].
        driven(obuf40, DB_IPORT_OE);
        // The delay chain is the one setting that differs from pad 40. It takes away the top-level
        // port and leaves a mark in its place, while the timing port stays the same.
        EREG ereg41(m_tile, 41, "COMBI_MODE", "NONE", "NONE", true);
        TEST_ATOM* const obuf41 = ereg41.add("obuf41", "IO_OBUF");
        driven(obuf41, DB_IPORT_OE);
        m_expected.insert(
            m_expected.end(),
            {
                {obuf40, true, DB_IPORT_OE, {TILE + ":noe_pb40[0]"}, {ereg40.path() + ":noe[0]"}},
                {obuf41, true, DB_IPORT_OE, {}, {ereg41.path() + ":noe[0]"}, true, false},
            });

        // Pad 5: an enable register in delay mode, whose data input has no map at all; an empty term
        // slot, an unused enable and a clear tied to VCC. A foreign atom in the register adds nothing.
        EREG ereg5(m_tile, 5, "REG_DLY_MODE", "CLEAR", "NONE", false);
        m_ff5 = ereg5.add("ff5", "FF");
        // A slot with no term in it, placed ahead of the real inputs. Code that walks the inputs
        // has to step over it and still reach the clock behind it; the debug print shows it as a
        // term with an empty type.
        TEST_NETLIST::add_empty_input_slot(m_ff5);
        // Driven, yet expected without a port and marked in both maps: in REG_DLY_MODE at full
        // rate the data input has no counterpart. Compare pad 13, where REG_MODE maps the same
        // input to noe[0].
        driven(m_ff5, DB_IPORT_DATAIN);
        driven(m_ff5, DB_IPORT_CLK);
        n.add_input(m_ff5, DB_IPORT_ENA);
        TEST_NETLIST::tie(n.add_input(m_ff5, DB_IPORT_ACLR), true);
        m_ff5->m_floats_high.insert(DB_IPORT_ACLR);
        // Unconnected on purpose: an output is mapped to oeb whether or not something reads it,
        // unlike the unused enable above, which gets nothing.
        n.add_output(m_ff5, DB_OPORT_Q);
        // Its basic type is neither a buffer nor one of the register types, so its driven input
        // must come out with no port and no mark.
        TEST_ATOM* const foreign = ereg5.add("lut5", "LCELL_COMB");
        driven(foreign, DB_IPORT_DATAIN);
        std::string const e5 = ereg5.path() + ":";
        m_expected.insert(m_expected.end(),
                          {
                              {m_ff5, true, DB_IPORT_DATAIN, {}, {}, true, true},
                              {m_ff5, true, DB_IPORT_CLK, {TILE + ":fr_out_clk[5]"}, {e5 + "fr_out_clk"}},
                              {m_ff5, true, DB_IPORT_ENA, {}, {}},
                              {m_ff5, true, DB_IPORT_ACLR, {TILE + ":naclr_pb[5]"}, {e5 + "naclr"}},
                              {m_ff5, false, DB_OPORT_Q, {}, {e5 + "oeb"}, true, false},
                              {foreign, true, DB_IPORT_DATAIN, {}, {}},
                          });
    }

    // Fills both maps of the tile. The passes append and do not replace, so a second run of either
    // one gives its mapped terms a duplicate port.
    void map_both() {
        m_tile.m_creator.port_map_timing(&m_tile.m_port_maps, m_tile.m_root, &m_tile.m_chip);
        m_tile.m_creator.port_map_top_level(&m_tile.m_port_maps, m_tile.m_root, &m_tile.m_chip);
    }
};

} // namespace

// Both passes run before the check, because each row describes a term in both maps at once: the
// clock of pad 13 must be on tile_a:fr_out_clk[13] at the top level and on the register's own
// fr_out_clk in the timing map.
TEST(IoTilePortMap, EnableRegistersMapAndMarkEveryTermAsTheRulesSay) {
    EREG_SCENARIO scenario;
    scenario.map_both();
    TEST_TILE const& tile = scenario.m_tile;
    expect_terms(tile, scenario.m_expected);
}

TEST(IoTilePortMap, MapsStayEmptyForATileWithoutAtoms) {
    // The enable register holds a wired flip-flop, but the tile root holds no atom of its own.
    TEST_TILE tile;
    // The settings are valid, and the data and clock inputs below are tied to constants, so the
    // register could be mapped. That leaves the root's missing atom as the reason for the empty
    // maps.
    EREG ereg(tile, 3, "REG_MODE", "NONE", "NONE", false);
    TEST_ATOM* const ff = tile.m_netlist.add_atom("ff", "FF");
    ereg.m_config->add_atom(ff->m_id);
    TEST_NETLIST::tie(tile.m_netlist.add_input(ff, DB_IPORT_DATAIN), true);
    TEST_NETLIST::tie(tile.m_netlist.add_input(ff, DB_IPORT_CLK), true);
    tile.m_netlist.add_output(ff, DB_OPORT_Q);
    tile.m_creator.port_map_top_level(&tile.m_port_maps, tile.m_root, &tile.m_chip);
    tile.m_creator.port_map_timing(&tile.m_port_maps, tile.m_root, &tile.m_chip);
    tile.m_creator.rpi_map(&tile.m_port_maps, tile.m_root, &tile.m_chip);
    EXPECT_TRUE(tile.m_port_maps.m_port_map_timing.empty());
    EXPECT_TRUE(tile.m_port_maps.m_port_map_top_level.empty());
    // No mark either: the terms were never visited, which is different from being visited and
    // marked as unmapped.
    EXPECT_FALSE(tile.m_port_maps.has_unmap(logical(ff, true, DB_IPORT_DATAIN)));
    EXPECT_FALSE(tile.m_port_maps.has_timing_unmap(logical(ff, false, DB_OPORT_Q)));
    EXPECT_EQ(tile.m_chip.find_rpi(tile.m_root->m_instance_path), nullptr);
}

TEST(IoTilePortMap, InversionBitsFollowTheSingleTopLevelPortOfEachConnectedInput) {
    EREG_SCENARIO scenario;
    scenario.map_both();
    TEST_TILE& tile = scenario.m_tile;
    // Has to come after the top-level pass, since it reads that map to find the port whose
    // multiplexer it sets. Run on empty maps it decides nothing.
    tile.m_creator.rpi_map(&tile.m_port_maps, tile.m_root, &tile.m_chip);

    // Worked by hand: only "nceout[p]" and "naclr_pb[p]" have a multiplexer. A constant gives whether VCC
    // differs from the port's floating value; a driven input gives its inversion.
    std::map<std::string, bool> const expected = {
        {"nceout[13]", true},    // driven, inverted
        {"naclr_pb[13]", false}, // driven, not inverted
        {"nceout[2]", true},     // GND, floats high
        {"naclr_pb[2]", true},   // driven, inverted
        {"naclr_pb[5]", false},  // VCC, floats high
    };
    DBCM_RPI const* const rpi = tile.m_chip.find_rpi(tile.m_root->m_instance_path);
    ASSERT_NE(rpi, nullptr);
    // Bits are keyed by port identifier, so they are translated to names before the comparison.
    // Comparing whole maps also catches an extra bit, for example one for the unconnected enable
    // of pad 5.
    std::map<std::string, bool> bits;
    for (auto const& [port, inverted] : rpi->bits())
        bits[tile.m_model.m_device.get_port_name(port).cname()] = inverted;
    EXPECT_EQ(bits, expected);
    EXPECT_EQ(tile.m_chip.find_rpi(tile.at(ereg_path(13))->m_instance_path), nullptr)
        << "the timing map's ports get no bits";
}

TEST(IoTilePortMap, AnInputWithTwoTopLevelPortsGetsNoInversionBit) {
    // The same pass run twice gives every mapped input two top-level ports: no bit is decided.
    EREG_SCENARIO scenario;
    scenario.map_both();
    TEST_TILE& tile = scenario.m_tile;
    tile.m_creator.port_map_top_level(&tile.m_port_maps, tile.m_root, &tile.m_chip);
    // Confirms the duplicate before rpi_map runs. Without it, the test could pass for another
    // reason, such as an enable that was not mapped at all.
    ASSERT_THAT(tile.ports_of(logical(scenario.m_ff13, true, DB_IPORT_ENA), TOP_LEVEL),
                ElementsAre("tile_a:nceout[13]", "tile_a:nceout[13]"));
    tile.m_creator.rpi_map(&tile.m_port_maps, tile.m_root, &tile.m_chip);
    DBCM_RPI const* const rpi = tile.m_chip.find_rpi(tile.m_root->m_instance_path);
    // Accepts both outcomes, no record for the tile or a record without bits, because either one
    // leaves the inversion undecided.
    EXPECT_TRUE(rpi == nullptr || rpi->bits().empty());
}

TEST(IoTilePortMap, PrimitivesWriteTheMapOfTheirFlagAndMarksCrossMaps) {
    TEST_TILE tile;
    TEST_ATOM* const ff = tile.add_atom("ff", "FF", 7);
    TEST_ITERM* const clk = tile.m_netlist.add_input(ff, DB_IPORT_CLK);
    TEST_OTERM* const q = tile.m_netlist.add_output(ff, DB_OPORT_Q);
    U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE& creator = tile.m_creator;
    // Builds the argument that the primitives share. The flag selects the map to write, and the
    // root's path is the instance that the named ports belong to.
    auto const info = [&](bool top_level) {
        return U2B2_KD_IO48TILE_PORT_INFO{&tile.m_port_maps, &tile.m_model.m_device,
                                          tile.m_root->m_instance_path, tile.m_netlist.get_node(ff->m_id),
                                          top_level};
    };
    U2B2_LOGICAL_PORT const clk_port = logical(ff, true, DB_IPORT_CLK);
    U2B2_LOGICAL_PORT const q_port = logical(ff, false, DB_OPORT_Q);

    // The format is filled with the pad, giving naclr_pb[7]. The next call names the same input by
    // its term and not by its type; both must reach the same logical port, so the second name is
    // appended behind the first.
    creator.map_iterm(info(true), ITERM_SYMBOL(clk->m_type), "naclr_pb[%d]", 7);
    creator.map_iterm(info(true), ITERM_PTR(clk, false), BCM_SYMBOL("nsclr[7]"));
    creator.map_iterm(info(false), ITERM_SYMBOL(clk->m_type), BCM_SYMBOL("fr_out_clk[7]"));
    EXPECT_THAT(tile.ports_of(clk_port, TOP_LEVEL), ElementsAre("tile_a:naclr_pb[7]", "tile_a:nsclr[7]"));
    EXPECT_THAT(tile.ports_of(clk_port, TIMING), ElementsAre("tile_a:fr_out_clk[7]"));

    creator.map_oterm(info(false), OTERM_PTR(q, false), "fr_out_clk[%d]", 9);
    // The last argument asks for the top-level mark, although the info selects the timing map.
    // This is allowed because q has no top-level port yet, and it leaves the timing port just
    // written in place.
    creator.unmap_oterm(info(false), OTERM_PTR(q, false), true);
    EXPECT_THAT(tile.ports_of(q_port, TIMING), ElementsAre("tile_a:fr_out_clk[9]"));
    EXPECT_TRUE(tile.m_port_maps.has_unmap(q_port)) << "a timing map still takes a top-level mark";

    U2B2_CONFIG* const halfrate = tile.at(ereg_path(7) + "/xio_gpio_halfrate_oreg_ereg");
    // The port is taken from the instance of the given config, not from the root path in the info.
    // The top-level mark set above does not prevent this mapping; the reverse order, a mark after
    // a top-level port, is fatal.
    creator.map_oterm_gpio_internal(info(true), halfrate, OTERM_SYMBOL(q->m_type),
                                    BCM_SYMBOL("hrate_out_data"));
    EXPECT_THAT(tile.ports_of(q_port, TOP_LEVEL),
                ElementsAre("tile_a/" + ereg_path(7) + "/xio_gpio_halfrate_oreg_ereg:hrate_out_data"));

    // The other overloads: a term with a format, a port type with a symbol or a format. Each appends.
    creator.map_iterm(info(false), ITERM_PTR(clk, false), "naclr_pb[%d]", 7);
    EXPECT_THAT(tile.ports_of(clk_port, TIMING), ElementsAre("tile_a:fr_out_clk[7]", "tile_a:naclr_pb[7]"));
    creator.map_oterm(info(true), OTERM_SYMBOL(q->m_type), "nsclr[%d]", 7);
    creator.map_oterm(info(true), OTERM_SYMBOL(q->m_type), BCM_SYMBOL("fr_out_clk[9]"));
    EXPECT_THAT(tile.ports_of(q_port, TOP_LEVEL),
                ElementsAre("tile_a/" + ereg_path(7) + "/xio_gpio_halfrate_oreg_ereg:hrate_out_data",
                            "tile_a:nsclr[7]", "tile_a:fr_out_clk[9]"));
    EXPECT_THAT(tile.ports_of(q_port, TIMING), ElementsAre("tile_a:fr_out_clk[9]")) << "unchanged";
    EXPECT_THAT(tile.ports_of(clk_port, TOP_LEVEL), ElementsAre("tile_a:naclr_pb[7]", "tile_a:nsclr[7]"))
        << "unchanged";
}

TEST(IoTilePortMapDeathTest, RulesAndPrimitivesStopOnWhatTheyCannotRecord) {
    // One setup that must stop with a given message. A pad of -1 stands for an atom without a pad,
    // and m_top_level selects the single pass that is run.
    struct CASE {
        char const* m_name;
        char const* m_basic_type;
        char const* m_mode;
        char const* m_rate;
        bool m_top_level;
        int m_pad;
        char const* m_error;
    };
    // The messages also fix the order of the checks. Both DDIO_OUT cases lack a clock as well, yet
    // they must fail on the mode or the rate, so those are tested before the clock is looked up.
    CASE const cases[] = {
        {"buffer without a pad, timing pass", "IO_OBUF", "COMBI_MODE", "FULL_RATE", false, -1,
         "pad_idx != -1"},
        {"half-rate register in another mode", "DDIO_OUT", "REG_MODE", "HALF_RATE", true, 4,
         "mode_symbol == REG_DLY_MODE"},
        {"half-rate register at full rate", "DDIO_OUT", "REG_DLY_MODE", "FULL_RATE", false, 4,
         "fr_hr_symbol == HALF_RATE"},
        {"register without a clock", "FF", "REG_MODE", "FULL_RATE", true, 4, "!iterm.is_null()"},
        {"buffer without oe", "IO_OBUF", "COMBI_MODE", "FULL_RATE", false, 4, "!iterm.is_null()"},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.m_name);
        EXPECT_FATAL(
            {
                TEST_TILE tile;
                EREG ereg(tile, each.m_pad == -1 ? 0 : each.m_pad, each.m_mode, "NONE", "NONE", false,
                          each.m_rate);
                TEST_ATOM* const atom = ereg.add("atom", each.m_basic_type);
                tile.m_root->m_settings->set_int(BCM_SYMBOL(std::to_string(atom->m_id)), each.m_pad);
                TEST_ITERM* const datain = tile.m_netlist.add_input(atom, DB_IPORT_DATAIN);
                TEST_NETLIST::connect(tile.m_netlist.add_output(atom, DB_OPORT_Q), datain);
                tile.m_creator.port_map(&tile.m_port_maps, tile.m_root, &tile.m_chip, each.m_top_level);
            },
            each.m_error);
    }
    // The setting is removed after EREG has written it, so the other settings are present and the
    // message must name both the missing one and the register's full path.
    EXPECT_FATAL(
        {
            TEST_TILE tile;
            EREG ereg(tile, 8, "REG_MODE", "NONE", "NONE", false);
            VSYM_PROPERTY_TABLE_READER::remove(*tile.at(ereg_path(8))->m_settings, BCM_SYMBOL("mode"));
            tile.m_netlist.add_input(ereg.add("obuf", "IO_OBUF"), DB_IPORT_OE);
            tile.m_creator.port_map(&tile.m_port_maps, tile.m_root, &tile.m_chip, true);
        },
        "Setting mode is missing in tile_a/" + ereg_path(8));
    // The input gets its top-level port first, then the mark for the same map. A term cannot be
    // both mapped and marked as unmapped there, so the second call must stop.
    EXPECT_FATAL(
        {
            TEST_TILE tile;
            TEST_ATOM* const ff = tile.add_atom("ff", "FF", 7);
            TEST_ITERM* const clk = tile.m_netlist.add_input(ff, DB_IPORT_CLK);
            U2B2_KD_IO48TILE_PORT_INFO const info(&tile.m_port_maps, &tile.m_model.m_device,
                                                  tile.m_root->m_instance_path,
                                                  tile.m_netlist.get_node(ff->m_id), true);
            tile.m_creator.map_iterm(info, ITERM_PTR(clk, false), BCM_SYMBOL("nsclr[7]"));
            tile.m_creator.unmap_iterm(info, ITERM_PTR(clk, false), true);
        },
        "Can't unportmap; there exists a top-level port map");
}

TEST(IoTilePortMap, DebugPrintListsEveryTermSlot) {
    EREG_SCENARIO scenario;
    std::string log;
    // The sink refers to the local log, so it has to be reset before the test returns; otherwise a
    // later message would write to a destroyed string.
    msg_set_debug_sink([&](std::string_view, std::string_view text) { log += text; });
    scenario.m_tile.m_creator.debug_print_ports(scenario.m_tile.m_netlist.get_node(scenario.m_ff5->m_id));
    msg_set_debug_sink(nullptr);
    // A term tied to a constant is printed as connected, as ACLR shows, while ENA and Q exist but
    // have no net. The terms appear in the order in which they were added.
    EXPECT_EQ(log,
              " Printing ports for atom id: " + std::to_string(scenario.m_ff5->m_id) +
                  ", atom_type: TEST_FF\n IPORT:\n\titerm type: , is_connected: false\n"
                  "\titerm type: DATAIN, is_connected: true\n\titerm type: CLK, is_connected: true\n\titerm "
                  "type: ENA, is_connected: false\n"
                  "\titerm type: ACLR, is_connected: true\n OPORT:\n\toterm type: Q, is_connected: false\n");
}

TEST(IoTilePortMap, PortNamesAreMadeOncePerPatternAndNumbers) {
    U2B2_IO_TILE_PORT_NAMES names;
    int fills = 0;
    // The callback runs when the key is not found, so counting its calls shows whether a name was
    // made or reused. The symbol spells out all parts of the key, which would expose a name
    // returned for the wrong one.
    auto const name = [&](char const* pattern, int first, int second, int count) {
        return names.get(pattern, {first, second}, count, [&] {
            ++fills;
            return BCM_SYMBOL(std::string(pattern) + "/" + std::to_string(count) + "/" +
                              std::to_string(first) + "/" + std::to_string(second));
        });
    };
    // Two separate arrays with equal text, so their addresses are sure to differ; two equal string
    // literals might share one. As the address is the key, a pattern passed to get() should be
    // constant storage and not a buffer that is refilled.
    static char const pattern[] = "naclr_pb";
    static char const other[] = "naclr_pb";
    EXPECT_EQ(name(pattern, 3, 0, 1), BCM_SYMBOL("naclr_pb/1/3/0"));
    EXPECT_EQ(name(pattern, 3, 0, 1), BCM_SYMBOL("naclr_pb/1/3/0"));
    EXPECT_EQ(fills, 1) << "the second call finds the name";
    // Every part of the key keeps its names apart; a pattern is known by its address.
    EXPECT_EQ(name(pattern, 4, 0, 1), BCM_SYMBOL("naclr_pb/1/4/0"));
    EXPECT_EQ(name(pattern, 3, 1, 1), BCM_SYMBOL("naclr_pb/1/3/1"));
    EXPECT_EQ(name(pattern, 3, 0, 2), BCM_SYMBOL("naclr_pb/2/3/0"));
    EXPECT_EQ(name(other, 3, 0, 1), BCM_SYMBOL("naclr_pb/1/3/0"));
    // The first name, then one each for a changed first number, second number, count and pattern
    // address. The last has the same text as the first and is still made anew.
    EXPECT_EQ(fills, 5);
}
