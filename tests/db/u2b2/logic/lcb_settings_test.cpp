/*
 * Checks how U2B2_KD_LAB_LCB_SOLVER turns a LAB's configuration and routed edges into symbols on
 * the control block's instances. A typical test prepares an LCB_TEST_LAB, by solving atoms placed
 * in it or by marking edges by hand after bind(), translates it into an LCB_TEST_CHIP and reads
 * the settings back by instance path. The randomized test closes the loop: decode() turns the
 * settings back into signals, which must match the control sets that went in. Order matters
 * throughout, because a translation sees only the marks and settings present when it is called.
 */
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device_builder.h"
#include "tests/db/u2b2/logic/lcb_control_sets.h"
#include "tests/db/u2b2/logic/lcb_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

/// A block model of one LAB instance with the control-block children that the translation sets, and a
/// chip over it.
class LCB_TEST_CHIP {
public:
    // Builds the instance tree from the top down, since each child is added under a parent that
    // must already exist. Two intents are enough: one for the LAB and one shared by every child,
    // because the tests look at instance names and attributes only.
    LCB_TEST_CHIP() {
        DBCM_DEVICE_BUILDER build(m_model);
        // The intent and the block under it get the same name; the block has no contents of its
        // own.
        auto const intent = [&build](char const* name) {
            return build.add_intent(BCM_SYMBOL(name), build.add_block(BCM_SYMBOL(name), {}));
        };
        DBCM_INTENT const* const lab = intent("la_lab");
        DBCM_INTENT const* const part = intent("lcb_part");
        DBCM_COORDINATE const place(1, 1, 0);
        // The instance carries the same UID that LCB_TEST_LAB writes into its configuration, so
        // configuration and chip speak of the same LAB.
        m_lab = build.add_instance(nullptr, BCM_SYMBOL(LCB_TEST_LAB::UID), lab, place);
        DBCM_INTENT_INSTANCE const* const xsecmux =
            build.add_instance(m_lab, BCM_SYMBOL("xsecmux"), part, place);
        for (char const* name : {"xatsc", "xclear_pkreg", "xbbias_inv"})
            build.add_instance(xsecmux, BCM_SYMBOL(name), part, place);
        DBCM_INTENT_INSTANCE const* const xlabclk =
            build.add_instance(xsecmux, BCM_SYMBOL("xlabclk"), part, place);
        for (char const* name : {"xleim", "xbuffers", "xclkgen0", "xclkgen1", "xclkgen2", "xtdf"})
            build.add_instance(xlabclk, BCM_SYMBOL(name), part, place);
        // The chip takes the instances that the model holds when it is made.
        m_chip = std::make_unique<DBCM_CHIP>(&m_model, 0);
    }

    DBCM_INSTANCE& lab() { return *m_chip->get_instance(BCM_SYMBOL(LCB_TEST_LAB::UID)); }

    /// A child instance, named by its path below the LAB ("xsecmux/xlabclk/xleim").
    DBCM_INSTANCE& instance(std::string const& path) const {
        // Walks down one path element per pass. For "xsecmux/xlabclk/xleim" (21 characters) the
        // elements start at 0, 8 and 16; the last search finds no slash, so `end` is clamped to
        // 21, `begin` becomes 22 and the loop ends.
        BCM_HPATH const* at = m_lab->get_path();
        for (std::size_t begin = 0; begin <= path.size();) {
            std::size_t const end = std::min(path.find('/', begin), path.size());
            at = at->get_element(BCM_SYMBOL(path.substr(begin, end - begin)));
            begin = end + 1;
        }
        return *m_chip->get_instance(at);
    }
    // An attribute that was not set comes back as "<unset>", so a comparison with an expected name
    // fails with a readable message and cname() is not asked of a null symbol.
    std::string setting(std::string const& path, char const* attribute) const {
        BCM_SYMBOL const value = instance(path).get_symbol(BCM_SYMBOL(attribute));
        return value.is_null() ? std::string("<unset>") : value.cname();
    }
    std::string leim(char const* attribute) const { return setting("xsecmux/xlabclk/xleim", attribute); }
    std::string clkgen(int n, char const* attribute) const {
        return setting(fmt::format("xsecmux/xlabclk/xclkgen{}", n), attribute);
    }
    std::string clear(char const* attribute) const { return setting("xsecmux/xclear_pkreg", attribute); }

    // Runs a translation that is expected to succeed. A false result is recorded without stopping
    // the test, so the settings comparisons that follow still report. Attributes stay on the chip,
    // so a second call writes over what the first one left.
    void translate(U2B2_CONFIG const& config) {
        U2B2_KD_LAB_LCB_SOLVER solver;
        EXPECT_TRUE(solver.translate_lcb(&config, m_chip.get(), lab()));
    }

private:
    // Declared before the chip, and so destroyed after it: the chip is built on a pointer to this
    // model, and m_lab points to an instance created in it.
    DBCM_DEVICE m_model;
    DBCM_INTENT_INSTANCE const* m_lab = nullptr;
    std::unique_ptr<DBCM_CHIP> m_chip;
};

/// What the settings say of one flip-flop's signals, read as the hardware would.
struct DECODED {
    bool m_clock_global;
    bool m_clock_inverted;
    // Taken from the clock generator's own enable selection. It has to be checked before
    // m_enable_inverted, because the enable line's attribute has a value even when no enable is
    // used.
    bool m_enabled;
    bool m_enable_inverted;
    bool m_clear_global;
    bool m_clear_inverted;
};

// Reads clock output `n` (0 to 2) and clear output `k` (0 or 1) back into signal properties. Both
// index fixed arrays or choose attributes, so the caller must first rule out the -1 that
// lcb_outputs_of() gives. Example: inputs "NCLK1MX" with smx_clkmx3 at "LABCLKB" decodes as a
// global, inverted clock.
DECODED decode(LCB_TEST_CHIP const& chip, int n, int k) {
    static char const* const enable_attributes[3] = {"smxclk0_ens", "smxclk1_ens", "smxclk2_ens"};
    static char const* const plain_enables[3] = {"LSIMC", "LSIMB", "LSIME"};
    std::string const inputs = chip.clkgen(n, "smxclk_inputs");
    // The side decides which line selection counts: smx_clkmx3 for side B, smx_clkmx6 for side A.
    // Both attributes hold a value even when one side is idle, so reading the wrong one would
    // report the line of another clock or a default.
    bool const side_b = inputs == "CLK1MX" || inputs == "NCLK1MX";
    std::string const line = side_b ? chip.leim("smx_clkmx3") : chip.leim("smx_clkmx6");
    std::string const clear = chip.clear(k ? "secmux_lab_clr1" : "secmux_lab_clr0");
    return {line.starts_with("LABCLK"), inputs.starts_with("N"),
            chip.clkgen(n, "secmux_labclk_ens") == "ENLABCLK_ENS",
            // A plain path to the line's programmable inverter reads as the inverted choice.
            chip.leim(enable_attributes[n]) == plain_enables[n], clear.starts_with("LABCLK"),
            clear.ends_with("_INV")};
}

} // namespace

TEST(LabControlBlockSettings, DecodedSettingsGiveEachFlipFlopItsOwnLinesAndPolarities) {
    // The seed is fixed, and the generator's output sequence is laid down by the C++ standard, so
    // a failing round number names the same control sets on the next run.
    std::mt19937 random(1229);
    int translated = 0;
    // Stops at 120 translated sets to bound the run time, and at 4000 rounds in case too few
    // random sets can be placed.
    for (int round = 0; round < 4000 && translated < 120; ++round) {
        LCB_CONTROL_SETS const sets = lcb_random_control_sets(random, 1 + static_cast<int>(random() % 10));
        // The order of the two tests matters. fits_slots() limits the distinct clock pairs to
        // three and the clears to two, and the exhaustive search indexes its three clock outputs
        // and two clear outputs by those counts. Sets without a legal placement are skipped, since
        // there would be no correct settings to compare with.
        if (!sets.fits_slots() || !lcb_exhaustive_placement_exists(sets))
            continue;
        ++translated;
        SCOPED_TRACE(fmt::format("round {}", round));
        // A new LAB each round, so no routed mark, atom or setting of an earlier round reaches
        // this translation.
        LCB_TEST_LAB lab;
        lcb_build(lab, sets);
        // Solving marks the routed edges that both the translation and lcb_outputs_of() read, so
        // it has to come before either.
        lab.solve();
        LCB_TEST_CHIP chip;
        chip.translate(lab.config());

        bool any_synch_clear = false;
        bool any_synch_load = false;
        for (std::size_t i = 0; i < sets.m_ffs.size(); ++i) {
            SCOPED_TRACE(fmt::format("flip-flop {}", i));
            LCB_FF_CONTROLS const& ff = sets.m_ffs[i];
            // The outputs are taken from the routed edges into ALE i, not from an expected
            // assignment: the solver may use any legal one. This relies on lcb_build() putting
            // flip-flop i in ALM i.
            auto const [n, k] = lcb_outputs_of(lab, i);
            // A -1 means that none or several outputs reach the flip-flop. The test stops here
            // because decode() would use the value as an array index.
            ASSERT_NE(n, -1);
            ASSERT_NE(k, -1);
            DECODED const got = decode(chip, n, k);
            LCB_NET const& clock = sets.m_clocks[static_cast<std::size_t>(ff.m_clock)];
            EXPECT_EQ(got.m_clock_global, clock.m_global);
            EXPECT_EQ(got.m_clock_inverted, clock.m_inverted);
            EXPECT_EQ(got.m_enabled, ff.m_enable != LCB_FF_CONTROLS::NONE);
            // Without an enable there is no polarity to compare, and NONE (-1) must not index
            // m_enables.
            if (ff.m_enable != LCB_FF_CONTROLS::NONE) {
                EXPECT_EQ(got.m_enable_inverted,
                          sets.m_enables[static_cast<std::size_t>(ff.m_enable)].m_inverted);
            }
            // A flip-flop without a clear input expects a global, plain clear, while one whose
            // input is present but undriven expects a local, plain one. For instance, index -1
            // gives global and -2 gives local, and neither is inverted.
            EXPECT_EQ(got.m_clear_global, sets.clear_is_global(ff.m_clear));
            EXPECT_EQ(got.m_clear_inverted, sets.clear_is_inverted(ff.m_clear));
            // The synchronous controls have one selection for the whole LAB, so their use is
            // gathered over the flip-flops and compared once after the loop.
            any_synch_clear |= ff.m_synch_clear;
            any_synch_load |= ff.m_synch_load;
        }
        // The unused state is a constant of its own, F_LOW here and D_HIGH for the load below, so
        // the net's polarity counts only when some flip-flop uses the signal.
        std::string const synch_clear = chip.clear("secmux_synclr_source");
        EXPECT_EQ(synch_clear, !any_synch_clear                ? "F_LOW"
                               : sets.m_synch_clear.m_inverted ? "LSIMF1_INV"
                                                               : "LSIMF1");
        std::string const synch_load = chip.clear("secmux_sldorclr_source");
        EXPECT_EQ(synch_load, !any_synch_load                ? "D_HIGH"
                              : sets.m_synch_load.m_inverted ? "LSIMD_INV"
                                                             : "LSIMD");
    }
    // Guards against a hollow pass: if the generator or the filters changed so that few sets got
    // this far, the loop would check little and still succeed.
    EXPECT_GE(translated, 100);
}

// Neither bind() nor solve() is called, so the configuration has no block, and the translation
// must still give every attribute listed here its unrouted value. The one setting made by hand
// shows that delays come from the settings and need no block.
TEST(LabControlBlockSettings, WithoutABlockEveryRoutedTestIsFalse) {
    LCB_TEST_LAB lab;
    lab.config().m_settings->set_int(BCM_SYMBOL("PULSE_DELAY_1"), 2);
    LCB_TEST_CHIP chip;
    chip.translate(lab.config());
    // Each key is an instance path and an attribute separated by one space. The enable lines read
    // "_INV" when nothing is routed, which decode() takes as not inverted. Only xclkgen1 has a
    // delay: PULSE_DELAY_1 is 2 and gives NDLY2, while the other two generators stay at NO_PULGEN.
    std::map<std::string, std::string> const expected = {
        {"xsecmux/xlabclk/xleim smxclk0_ens", "LSIMC_INV"},
        {"xsecmux/xlabclk/xleim smxclk1_ens", "LSIMB_INV"},
        {"xsecmux/xlabclk/xleim smxclk2_ens", "LSIME_INV"},
        {"xsecmux/xlabclk/xleim smx_clkmx3", "LSIMD"},
        {"xsecmux/xlabclk/xleim smx_clkmx6", "LSIMA"},
        {"xsecmux/xatsc secmux_bto", "ENABLE_BTO"},
        {"xsecmux/xatsc secmux_bypass", "DISABLE_BYPASS"},
        {"xsecmux/xatsc secmux_tto", "ENABLE_TTO"},
        {"xsecmux/xlabclk/xbuffers dft_mode", "DISABLE_DFT"},
        {"xsecmux/xlabclk/xclkgen0 pulgen_del_setting", "NO_PULGEN"},
        {"xsecmux/xlabclk/xclkgen1 pulgen_del_setting", "NDLY2"},
        {"xsecmux/xlabclk/xclkgen2 pulgen_del_setting", "NO_PULGEN"},
        {"xsecmux/xlabclk/xclkgen0 secmux_labclk_ens", "DISLABCLK_ENS"},
        {"xsecmux/xlabclk/xclkgen1 secmux_labclk_ens", "DISLABCLK_ENS"},
        {"xsecmux/xlabclk/xclkgen2 secmux_labclk_ens", "DISLABCLK_ENS"},
        {"xsecmux/xlabclk/xclkgen0 smxclk_inputs", "CLK0MX"},
        {"xsecmux/xlabclk/xclkgen1 smxclk_inputs", "CLK0MX"},
        {"xsecmux/xlabclk/xclkgen2 smxclk_inputs", "CLK0MX"},
        {"xsecmux/xlabclk/xtdf smx_tdfdft", "NREGSCAN"},
        {"xsecmux/xclear_pkreg secmux_synclr_sldorclr", "SLDORCLR_BY_D"},
        {"xsecmux/xclear_pkreg secmux_synclr_source", "F_LOW"},
        {"xsecmux/xclear_pkreg secmux_sldorclr_source", "D_HIGH"},
        {"xsecmux/xclear_pkreg secmux_lab_clr0", "LABCLKC"},
        {"xsecmux/xclear_pkreg secmux_lab_clr1", "LABCLKD"},
        {"xsecmux/xbbias_inv pwrmgmt_wbias_speed_dft", "ENABLE_HS_WBIAS"},
    };
    for (auto const& [where, value] : expected) {
        std::size_t const space = where.find(' ');
        EXPECT_EQ(chip.setting(where.substr(0, space), where.substr(space + 1).c_str()), value) << where;
    }
}

// The cases route edges around node A, which belongs to generator 2. Side B is chosen only when
// side A does not feed the node as well; the edge from A~inv to the clock output adds the N prefix
// whichever side is chosen.
TEST(LabControlBlockSettings, ClockGeneratorsChooseTheSideThatAloneFeedsThem) {
    struct CASE {
        char const* m_name;
        std::vector<std::pair<char const*, char const*>> m_edges;
        char const* m_expected;
    };
    CASE const cases[] = {
        {"side B alone", {{"labclkb_int", "A"}}, "CLK1MX"},
        {"side B inverted", {{"labclkb_int", "A"}, {"A", "A~inv"}, {"A~inv", "lab_clk2_clk"}}, "NCLK1MX"},
        {"both sides", {{"labclka_int", "A"}, {"labclkb_int", "A"}}, "CLK0MX"},
        {"side A inverted", {{"labclka_int", "A"}, {"A", "A~inv"}, {"A~inv", "lab_clk2_clk"}}, "NCLK0MX"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_name);
        LCB_TEST_LAB lab;
        // bind() without solve() gives a block with no routed marks, so the translation sees just
        // the edges of the case. It must come before set_routed(), because it resets the marks.
        lab.bind();
        for (auto const& [from, to] : c.m_edges)
            lab.block().set_routed(CDB_IBR_SYMBOL(from), CDB_IBR_SYMBOL(to), true);
        LCB_TEST_CHIP chip;
        chip.translate(lab.config());
        EXPECT_EQ(chip.clkgen(2, "smxclk_inputs"), c.m_expected);
        // Generator 0 has its own node, so edges at node A must leave it at its default.
        EXPECT_EQ(chip.clkgen(0, "smxclk_inputs"), "CLK0MX");
    }
}

// The carried LUT at sub-location 0 moves secmux_tto away from the ENABLE_TTO that an unsolved LAB
// gives. The LUT at 30 has a carry-in term without a driver, and secmux_bto stays at ENABLE_BTO.
TEST(LabControlBlockSettings, CarrySelectionsFollowTheAleBinding) {
    LCB_TEST_LAB lab;
    lab.lut(0, true);
    lab.lut(30, false);
    lab.solve();
    LCB_TEST_CHIP chip;
    chip.translate(lab.config());
    EXPECT_EQ(chip.setting("xsecmux/xatsc", "secmux_tto"), "DISABLE_TTO");
    EXPECT_EQ(chip.setting("xsecmux/xatsc", "secmux_bto"), "ENABLE_BTO");
}

// Uses an unbound LAB, whose bypass setting is DISABLE_BYPASS. The second translation must add
// nothing to the log yet still leave the attribute set, so the once-only rule covers the message
// and not the setting.
TEST(LabControlBlockSettings, TheBypassWarningIsWrittenOnce) {
    // Once is once in a process, so the first translation must be the process's first.
    IN_FRESH_PROCESS({
        LCB_TEST_LAB lab;
        LCB_TEST_CHIP chip;
        DEBUG_LOG log("U2B2_CDB");
        chip.translate(lab.config());
        std::vector<std::string> const first = log.take();
        ASSERT_EQ(first.size(), 4u);
        EXPECT_EQ(first[0], "****** HACK WARNING ******");
        EXPECT_NE(first[1].find("93141"), std::string::npos);
        EXPECT_EQ(first[2], "\tDescription: LAB attribute secmux_bypass is set to DISABLE_BYPASS.");
        EXPECT_EQ(first[3], "**** END HACK WARNING ****");
        chip.translate(lab.config());
        EXPECT_TRUE(log.take().empty());
        EXPECT_EQ(chip.setting("xsecmux/xatsc", "secmux_bypass"), "DISABLE_BYPASS");
    });
}

// Each case has its own scope because LCB_TEST_LAB installs a process-wide interface and
// configuration manager and removes them in its destructor. With two alive at once, the first
// destroyed would take them from the other.
TEST(LabControlBlockSettings, BadSettingsAreFatal) {
    {
        LCB_TEST_LAB lab;
        lab.config().m_settings->set_symbol(BCM_SYMBOL("secmux_bto"), BCM_SYMBOL("MAYBE"));
        LCB_TEST_CHIP chip;
        EXPECT_FATAL(chip.translate(lab.config()), "Unknown secmux_bto setting: MAYBE");
    }
    {
        LCB_TEST_LAB lab;
        // Delays 1 and 2 translate to NDLY1 and NDLY2 in the other tests; 3 has no such selection
        // and must stop the translation.
        lab.config().m_settings->set_int(BCM_SYMBOL("PULSE_DELAY_0"), 3);
        LCB_TEST_CHIP chip;
        EXPECT_FATAL(chip.translate(lab.config()), "Error");
    }
    {
        // The generator's own name picks its delay; another instance has none.
        LCB_TEST_LAB lab;
        LCB_TEST_CHIP chip;
        U2B2_KD_LAB_LCB_SOLVER solver;
        // Called directly so that an instance other than a clock generator can be passed in. The
        // last argument is a valid generator number, which shows that it does not stand in for the
        // name.
        EXPECT_FATAL(solver.xlabclk__xclkgenX__pulgen_del_setting(&lab.config(), nullptr,
                                                                  chip.instance("xsecmux/xatsc"), 0),
                     "Error");
    }
}

// Builds its own model, because LCB_TEST_CHIP always adds the xsecmux subtree. The LAB instance is
// the only one here, so the search for the first child fails and the message has to name it.
TEST(LabControlBlockSettings, ALabInstanceWithoutItsControlBlockIsNamedInTheError) {
    DBCM_DEVICE model;
    DBCM_DEVICE_BUILDER build(model);
    build.add_instance(nullptr, BCM_SYMBOL(LCB_TEST_LAB::UID),
                       build.add_intent(BCM_SYMBOL("la_lab"), build.add_block(BCM_SYMBOL("la_lab"), {})),
                       DBCM_COORDINATE(1, 1, 0));
    DBCM_CHIP chip(&model, 0);
    LCB_TEST_LAB lab;
    U2B2_KD_LAB_LCB_SOLVER solver;
    EXPECT_FATAL(
        solver.translate_lcb(&lab.config(), &chip, *chip.get_instance(BCM_SYMBOL(LCB_TEST_LAB::UID))),
        "LAB instance has no child xsecmux");
}

// Three readings are told apart for each clear output. With no line routed it gives the plain
// global name; with a line routed but no edge to the "~pinv" node it gives that line with "_INV";
// with that edge too it gives the plain line. In the first case both lsimb and labclkc reach
// dft_out2, so the local LSIMB wins, and the untouched second output stays at LABCLKD.
TEST(LabControlBlockSettings, ClearSourcesPreferTheLocalLineAndReadTheProgrammableInverter) {
    struct CASE {
        char const* m_name;
        std::vector<std::pair<char const*, char const*>> m_edges;
        char const* m_clr0;
        char const* m_clr1;
    };
    CASE const cases[] = {
        {"both lines, plain",
         {{"lsimb", "dft_out2"}, {"labclkc", "dft_out2"}, {"dft_out2", "dft_out2~pinv"}},
         "LSIMB",
         "LABCLKD"},
        {"global lines, inverted",
         {{"labclkc", "dft_out2"}, {"labclkd", "dft_out3"}},
         "LABCLKC_INV",
         "LABCLKD_INV"},
        {"both lines, inverted", {{"lsimf", "dft_out3"}, {"labclkd", "dft_out3"}}, "LABCLKC", "LSIMF_INV"},
        {"global line, plain",
         {{"labclkd", "dft_out3"}, {"dft_out3", "dft_out3~pinv"}},
         "LABCLKC",
         "LABCLKD"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_name);
        LCB_TEST_LAB lab;
        lab.bind();
        for (auto const& [from, to] : c.m_edges)
            lab.block().set_routed(CDB_IBR_SYMBOL(from), CDB_IBR_SYMBOL(to), true);
        LCB_TEST_CHIP chip;
        chip.translate(lab.config());
        EXPECT_EQ(chip.clear("secmux_lab_clr0"), c.m_clr0);
        EXPECT_EQ(chip.clear("secmux_lab_clr1"), c.m_clr1);
    }
}

TEST(LabControlBlockSettings, EachGeneratorReadsTheDelayOfItsOwnNameNotTheWidths) {
    {
        // The pulse widths that the ALE binding writes are not the delays that the generators read.
        LCB_TEST_LAB lab;
        // A pulse width of 2 is also a valid delay, so a generator that read the widths by mistake
        // would show NDLY2 below.
        lab.ff(1, {lab.net()}, 2);
        lab.solve();
        // Makes sure that the solver really wrote the width; otherwise the NO_PULGEN checks would
        // prove nothing.
        ASSERT_EQ(lab.config().m_settings->get_int(BCM_SYMBOL("PULSE_WIDTH_1")), 2);
        LCB_TEST_CHIP chip;
        chip.translate(lab.config());
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(chip.clkgen(n, "pulgen_del_setting"), "NO_PULGEN") << n;
    }
    LCB_TEST_LAB lab;
    lab.config().m_settings->set_int(BCM_SYMBOL("PULSE_DELAY_0"), 1);
    lab.config().m_settings->set_int(BCM_SYMBOL("PULSE_DELAY_1"), 2);
    LCB_TEST_CHIP chip;
    U2B2_KD_LAB_LCB_SOLVER solver;
    // The last argument disagrees with the instance name on purpose. If it chose the delay,
    // xclkgen1 with 0 would give NDLY1 and xclkgen0 with 2 would find no delay; by name they give
    // NDLY2 and NDLY1.
    solver.xlabclk__xclkgenX__pulgen_del_setting(&lab.config(), nullptr,
                                                 chip.instance("xsecmux/xlabclk/xclkgen1"), 0);
    solver.xlabclk__xclkgenX__pulgen_del_setting(&lab.config(), nullptr,
                                                 chip.instance("xsecmux/xlabclk/xclkgen0"), 2);
    EXPECT_EQ(chip.clkgen(1, "pulgen_del_setting"), "NDLY2");
    EXPECT_EQ(chip.clkgen(0, "pulgen_del_setting"), "NDLY1");
}

// Every pin pair that the translation reads as routed or not: the pair is a switchable edge of the LAB's own
// graph, and routing it over the case's other edges moves the attribute from `without` to `with`. A pin that
// the translation misspells, or a pair of its that is no edge, reads as not routed and keeps `without`.
TEST(LabControlBlockSettings, EveryRoutedTestReadsASwitchableEdgeOfTheLabGraph) {
    using EDGE = std::pair<char const*, char const*>;
    // The context edges are routed in both runs of a case, so the tested edge is the only
    // difference between the two expected values.
    struct CASE {
        char const* m_path;
        char const* m_attribute;
        EDGE m_tested;
        std::vector<EDGE> m_context;
        char const* m_with;
        char const* m_without;
    };
    constexpr char const* leim = "xsecmux/xlabclk/xleim";
    constexpr char const* gen0 = "xsecmux/xlabclk/xclkgen0";
    constexpr char const* gen1 = "xsecmux/xlabclk/xclkgen1";
    constexpr char const* gen2 = "xsecmux/xlabclk/xclkgen2";
    constexpr char const* clear = "xsecmux/xclear_pkreg";
    // The "_INV" suffix does not follow one rule. For the enables, routing the "~inv" edge removes
    // it (LSIMC_INV becomes LSIMC); for the synchronous clear and load it adds it (LSIMD becomes
    // LSIMD_INV); for the clears, routing the edge into "~pinv" removes it. A new row has to
    // follow the rule of its own attribute.
    CASE const cases[] = {
        {leim, "smxclk0_ens", {"lsimc~inv", "lsimc~pinv"}, {}, "LSIMC", "LSIMC_INV"},
        {leim, "smxclk1_ens", {"lsimb~inv", "lsimb~pinv"}, {}, "LSIMB", "LSIMB_INV"},
        {leim, "smxclk2_ens", {"lsime~inv", "lsime~pinv"}, {}, "LSIME", "LSIME_INV"},
        {leim, "smx_clkmx3", {"labclkb", "labclkb_int"}, {}, "LABCLKB", "LSIMD"},
        {leim, "smx_clkmx6", {"labclka", "labclka_int"}, {}, "LABCLKA", "LSIMA"},
        {gen0, "secmux_labclk_ens", {"lsimc~pinv", "lab_clk0_ce"}, {}, "ENLABCLK_ENS", "DISLABCLK_ENS"},
        {gen1, "secmux_labclk_ens", {"lsimb~pinv", "lab_clk1_ce"}, {}, "ENLABCLK_ENS", "DISLABCLK_ENS"},
        {gen2, "secmux_labclk_ens", {"lsime~pinv", "lab_clk2_ce"}, {}, "ENLABCLK_ENS", "DISLABCLK_ENS"},
        {gen0, "smxclk_inputs", {"dft_out0~inv", "lab_clk0_clk"}, {}, "NCLK0MX", "CLK0MX"},
        {gen1, "smxclk_inputs", {"dft_out1~inv", "lab_clk1_clk"}, {}, "NCLK0MX", "CLK0MX"},
        {gen2, "smxclk_inputs", {"A~inv", "lab_clk2_clk"}, {}, "NCLK0MX", "CLK0MX"},
        {gen0, "smxclk_inputs", {"labclkb_int", "dft_out0"}, {}, "CLK1MX", "CLK0MX"},
        {gen1, "smxclk_inputs", {"labclkb_int", "dft_out1"}, {}, "CLK1MX", "CLK0MX"},
        {gen2, "smxclk_inputs", {"labclkb_int", "A"}, {}, "CLK1MX", "CLK0MX"},
        // Side A is read only against side B: with both, the generator takes the 0 selection.
        {gen0,
         "smxclk_inputs",
         {"labclka_int", "dft_out0"},
         {{"labclkb_int", "dft_out0"}},
         "CLK0MX",
         "CLK1MX"},
        {gen1,
         "smxclk_inputs",
         {"labclka_int", "dft_out1"},
         {{"labclkb_int", "dft_out1"}},
         "CLK0MX",
         "CLK1MX"},
        {gen2, "smxclk_inputs", {"labclka_int", "A"}, {{"labclkb_int", "A"}}, "CLK0MX", "CLK1MX"},
        {clear,
         "secmux_synclr_sldorclr",
         {"lsimf~inv", "lsimf~pinv"},
         {},
         "SLDORCLR_BY_D_EN_BY_F",
         "SLDORCLR_BY_D"},
        {clear,
         "secmux_synclr_sldorclr",
         {"lsimf", "lsimf~pinv"},
         {},
         "SLDORCLR_BY_D_EN_BY_F",
         "SLDORCLR_BY_D"},
        {clear,
         "secmux_synclr_source",
         {"lsimf~inv", "lsimf~pinv"},
         {{"lsimf", "lsimf~pinv"}},
         "LSIMF1_INV",
         "LSIMF1"},
        {clear, "secmux_synclr_source", {"lsimf", "lsimf~pinv"}, {}, "LSIMF1", "F_LOW"},
        {clear,
         "secmux_sldorclr_source",
         {"lsimd~inv", "lsimd~pinv"},
         {{"lsimd", "lsimd~pinv"}},
         "LSIMD_INV",
         "LSIMD"},
        {clear, "secmux_sldorclr_source", {"lsimd", "lsimd~pinv"}, {}, "LSIMD", "D_HIGH"},
        {clear, "secmux_lab_clr0", {"lsimb", "dft_out2"}, {}, "LSIMB_INV", "LABCLKC"},
        {clear, "secmux_lab_clr0", {"labclkc", "dft_out2"}, {}, "LABCLKC_INV", "LABCLKC"},
        {clear,
         "secmux_lab_clr0",
         {"dft_out2", "dft_out2~pinv"},
         {{"lsimb", "dft_out2"}},
         "LSIMB",
         "LSIMB_INV"},
        {clear, "secmux_lab_clr1", {"lsimf", "dft_out3"}, {}, "LSIMF_INV", "LABCLKD"},
        {clear, "secmux_lab_clr1", {"labclkd", "dft_out3"}, {}, "LABCLKD_INV", "LABCLKD"},
        {clear,
         "secmux_lab_clr1",
         {"dft_out3", "dft_out3~pinv"},
         {{"lsimf", "dft_out3"}},
         "LSIMF",
         "LSIMF_INV"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(
            fmt::format("{} {}: {} -> {}", c.m_path, c.m_attribute, c.m_tested.first, c.m_tested.second));
        // A wrong tested pair is only recorded, so the other cases still run and report theirs.
        EXPECT_TRUE(LCB_TEST_LAB::is_switchable_edge(c.m_tested.first, c.m_tested.second))
            << "the tested pair is no switchable edge of the LAB graph";
        // A wrong context edge ends the test, because neither expected value would then mean what
        // the case says.
        for (auto const& [from, to] : c.m_context)
            ASSERT_TRUE(LCB_TEST_LAB::is_switchable_edge(from, to)) << from << " -> " << to;
        // Both runs start from a new LAB and a new chip, so a mark or attribute of one cannot
        // supply the result of the other. The run without the edge shows that the context alone
        // does not already give the `with` value.
        for (bool const tested : {false, true}) {
            LCB_TEST_LAB lab;
            lab.bind();
            for (auto const& [from, to] : c.m_context)
                lab.block().set_routed(CDB_IBR_SYMBOL(from), CDB_IBR_SYMBOL(to), true);
            if (tested)
                lab.block().set_routed(CDB_IBR_SYMBOL(c.m_tested.first), CDB_IBR_SYMBOL(c.m_tested.second),
                                       true);
            LCB_TEST_CHIP chip;
            chip.translate(lab.config());
            EXPECT_EQ(chip.setting(c.m_path, c.m_attribute), tested ? c.m_with : c.m_without)
                << (tested ? "with" : "without") << " the tested edge";
        }
    }
}
