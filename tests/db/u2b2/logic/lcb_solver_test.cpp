/*
 * Runs the LCB solver on small LABs and checks which edges of the LAB graph end up marked, or
 * which fatal message stops it. Typically a test places flip-flops and LUTs by sub-location, ties
 * nets to their inputs, calls solve() and then asks routed() about single edges; a few call bind()
 * instead and drive the solver's steps by hand. A sub-location is six times the ALE number plus a
 * place: 0 and 3 hold LUTs, and 1, 2, 4 and 5 hold flip-flops. The random test uses an exhaustive
 * search as its judge and the helpers at the top to check routes and messages. The debug setting,
 * the profile bins, the directive store and the dot files outlive a single LAB, so the tests that
 * touch them reset them, delete them or measure differences.
 */
#include "host/core/cfg_settings.h"
#include "host/core/gen_profile_bins.h"
#include "tests/db/u2b2/logic/lcb_control_sets.h"
#include "tests/db/u2b2/logic/lcb_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Indexed by clock output n: "lab_clk{n}_clk" is fed through s_middles[n], and "lab_clk{n}_ce" can
// only take its enable from s_enable_lines[n]. Output 1, for instance, goes with "dft_out1" and
// "lsimb".
constexpr char const* s_middles[3] = {"dft_out0", "dft_out1", "A"};
constexpr char const* s_enable_lines[3] = {"lsimc", "lsimb", "lsime"};
constexpr char const* s_clear_nodes[2] = {"dft_out2", "dft_out3"};
// The first index is the clear output k, the second is 0 for a local clear and 1 for a global one.
// "lsimb" is also the enable line of clock output 1, so a local clear on output 0 and an enable on
// output 1 compete for it.
constexpr char const* s_clear_lines[2][2] = {{"lsimb", "labclkc"}, {"lsimf", "labclkd"}};

/// Records which net each line carries, and fails when a line carries two.
class LINE_RECORD {
public:
    // emplace() leaves an existing entry alone, so the first net recorded for a line stays the
    // reference. Recording the same net again passes, which lets flip-flops share a line.
    void carries(std::string const& line, std::string const& net) {
        auto const [at, added] = m_nets.emplace(line, net);
        EXPECT_TRUE(added || at->second == net) << line << " carries " << at->second << " and " << net;
    }

private:
    std::map<std::string, std::string> m_nets;
};

/// Follows the routed edges from each flip-flop's ALE back to the LAB's lines and checks that they carry
/// the flip-flop's own signals, with no line carrying two nets.
void expect_routes_carry_each_flip_flop(LCB_TEST_LAB const& lab, LCB_CONTROL_SETS const& sets) {
    // One record serves all the flip-flops, because a conflict usually lies between two of them:
    // each one's own route can look right while both claim the same line.
    LINE_RECORD lines;
    for (std::size_t i = 0; i < sets.m_ffs.size(); ++i) {
        SCOPED_TRACE(fmt::format("flip-flop {}", i));
        LCB_FF_CONTROLS const& ff = sets.m_ffs[i];
        // Flip-flop i is expected in ALE i, so a set may hold at most one flip-flop for each of
        // the ten ALEs.
        std::string const ale = fmt::format("ale{}_", i);
        LCB_NET const& clock = sets.m_clocks[static_cast<std::size_t>(ff.m_clock)];

        // Both numbers index the tables above, so -1 has to stop the check here. ASSERT_NE returns
        // from this helper only; the calling test goes on with its next round.
        auto const [n, k] = lcb_outputs_of(lab, i);
        ASSERT_NE(n, -1) << "one clock output feeds the ALE";
        ASSERT_NE(k, -1) << "one clear output feeds the ALE";
        std::string const output = fmt::format("lab_clk{}_clk", n);
        std::string const middle = s_middles[n];
        // The clock output is recorded with clock and enable together: two flip-flops on one
        // output must agree in both, so "pair 0/1" and "pair 0/2" on the same output is an error.
        lines.carries(output, fmt::format("pair {}/{}", ff.m_clock, ff.m_enable));
        // The output's middle node can be fed from side A (0) or side B (1). The side is read back
        // from the marked edges, since the solver is free to choose either.
        int const side =
            lcb_only(2, [&](int s) { return lab.routed(s ? "labclkb_int" : "labclka_int", middle); });
        ASSERT_NE(side, -1) << "one clock side feeds the output";
        std::string const internal = side ? "labclkb_int" : "labclka_int";
        // Each side has one global and one local entry: "labclka" or "lsima" for A, "labclkb" or
        // "lsimd" for B.
        std::string const line = clock.m_global ? (side ? "labclkb" : "labclka") : (side ? "lsimd" : "lsima");
        EXPECT_TRUE(lab.routed(line, internal)) << "the clock comes in on " << line;
        lines.carries(line, fmt::format("clock {}", ff.m_clock));
        // The side's internal node is recorded as well as the line. A global clock on "labclka"
        // and a local one on "lsima" use different lines, and only their meeting in "labclka_int"
        // shows the conflict.
        lines.carries(internal, fmt::format("clock {}", ff.m_clock));
        // The inverted route takes two edges through the "~inv" node and the plain route takes one
        // edge past it. Checking both ways round also catches a block in which both routes are
        // marked.
        EXPECT_EQ(lab.routed(middle, middle + "~inv") && lab.routed(middle + "~inv", output),
                  clock.m_inverted);
        EXPECT_EQ(lab.routed(middle, output), !clock.m_inverted);

        std::string const enable_line = s_enable_lines[n];
        // The edge into the "_ce" node is what tells whether an enable is in use; the enable line
        // itself is only looked at when the flip-flop has one.
        bool const enabled = lab.routed(enable_line + "~pinv", fmt::format("lab_clk{}_ce", n));
        EXPECT_EQ(enabled, ff.m_enable != LCB_FF_CONTROLS::NONE);
        if (ff.m_enable != LCB_FF_CONTROLS::NONE) {
            bool const inverted = sets.m_enables[static_cast<std::size_t>(ff.m_enable)].m_inverted;
            EXPECT_EQ(lab.routed(enable_line, enable_line + "~inv") &&
                          lab.routed(enable_line + "~inv", enable_line + "~pinv"),
                      inverted);
            EXPECT_EQ(lab.routed(enable_line, enable_line + "~pinv"), !inverted);
            lines.carries(enable_line, fmt::format("enable {}", ff.m_enable));
        }

        std::string const clear_line = s_clear_lines[k][sets.clear_is_global(ff.m_clear)];
        std::string const node = s_clear_nodes[k];
        EXPECT_TRUE(lab.routed(clear_line, node)) << "the clear comes in on " << clear_line;
        EXPECT_EQ(lab.routed(node, node + "~inv"), sets.clear_is_inverted(ff.m_clear));
        lines.carries(clear_line, fmt::format("clear {}", ff.m_clear));
        // The clear output is recorded too, so two clears that arrive on different lines, one
        // local and one global, still cannot share one output.
        lines.carries(fmt::format("lab_nclr{}", k), fmt::format("clear {}", ff.m_clear));

        EXPECT_EQ(lab.routed("lab_synclr", ale + "sclear"), ff.m_synch_clear);
        // The ALE's "sload" input is fed by the combined load-or-clear output, so a flip-flop with
        // only a synchronous clear needs this edge as well.
        EXPECT_EQ(lab.routed("lab_sldorclr", ale + "sload"), ff.m_synch_clear || ff.m_synch_load);
        // These two have fixed lines, which other signals also want: "lsimf" is the local line of
        // clear output 1 and "lsimd" the local clock line of side B. Recording them here exposes
        // such a clash.
        if (ff.m_synch_clear)
            lines.carries("lsimf", "synchronous clear");
        if (ff.m_synch_load)
            lines.carries("lsimd", "synchronous load");
    }
}

/// The solver's message for control sets that cannot be placed. A driven synchronous clear needs "lsimf",
/// and two local asynchronous clears can only use "lsimf" and "lsimb": the solver sees that before it
/// searches. In these sets a synchronous clear is always driven and has a net of its own.
std::string unplaceable_message(LCB_CONTROL_SETS const& sets) {
    bool synch_clear = false;
    std::set<int> clears;
    for (LCB_FF_CONTROLS const& ff : sets.m_ffs) {
        synch_clear |= ff.m_synch_clear;
        clears.insert(ff.m_clear);
    }
    // Clears count by their index, so flip-flops that share one clear add a single entry. With a
    // synchronous clear present, local clears {0, 1} give the deterministic message, while {0}
    // alone, or a pair with one global clear, leaves the failure to the search.
    bool const two_local_clears =
        clears.size() == 2 && std::ranges::none_of(clears, [&](int c) { return sets.clear_is_global(c); });
    return synch_clear && two_local_clears ? "There was a deterministic failure"
                                           : "LCB solver could not find a legal solution";
}

} // namespace

TEST(LabControlBlock, SucceedsExactlyWhenAnExhaustiveSearchPlacesTheSignals) {
    // The fixed seed makes each run draw the same numbers, so a failing round can be found again
    // by the number in its trace.
    std::mt19937 random(20261229);
    int feasible = 0;
    int infeasible = 0;
    std::map<std::string, int> failures;
    // The loop ends once both quotas are met, 150 placeable and 40 unplaceable sets, or after 4000
    // draws. Skipped draws use up a round too.
    for (int round = 0; round < 4000 && (feasible < 150 || infeasible < 40); ++round) {
        // random() % 9 gives 0 to 8, so the size asked for runs from 2 to 10, which matches the
        // ten ALEs of a LAB.
        LCB_CONTROL_SETS const sets = lcb_random_control_sets(random, 2 + static_cast<int>(random() % 9));
        if (!sets.fits_slots())
            continue;
        bool const placeable = lcb_exhaustive_placement_exists(sets);
        // A set of the kind whose quota is already full is dropped before a LAB is built and
        // solved for it; the loop then only hunts for the other kind.
        if (placeable ? feasible >= 150 : infeasible >= 40)
            continue;
        SCOPED_TRACE(fmt::format("round {}", round));
        LCB_TEST_LAB lab;
        lcb_build(lab, sets);
        if (placeable) {
            ++feasible;
            lab.solve();
            expect_routes_carry_each_flip_flop(lab, sets);
        } else {
            ++infeasible;
            // The expected text is worked out from the control sets alone, so the solver's choice
            // between its two messages is checked and not merely the fact that it failed.
            std::string const message = unplaceable_message(sets);
            ++failures[message];
            EXPECT_FATAL(lab.solve(), message);
        }
    }
    // These floors lie below the quotas because the loop may run out of draws first. They keep the
    // test from passing with hardly any cases; a message that never came up reads as 0 from the
    // map and fails here.
    EXPECT_GE(feasible, 100);
    EXPECT_GE(infeasible, 20);
    EXPECT_GE(failures["There was a deterministic failure"], 5);
    EXPECT_GE(failures["LCB solver could not find a legal solution"], 5);
}

TEST(LabControlBlock, AGlobalClockALocalClockAndALoadNeedARetry) {
    // The local clock's net is made first, so the global clock's pair comes first in the queue, takes
    // side A, and leaves the local clock nothing but "lsimd", which the load holds. Only after the local
    // clock's priority has been raised does it take side A itself.
    LCB_TEST_LAB lab;
    CDB_ATOM_NODE* const local = lab.net();
    CDB_ATOM_NODE* const global = lab.net();
    CDB_ATOM_NODE* const load = lab.net();
    // Sub-location 1 is in ALE 0 and 7 is in ALE 1, which is why the load is looked for at
    // "ale1_sload" below.
    lab.ff(1, {global, true});
    CDB_ATOM_NODE* const loaded = lab.ff(7, {local});
    lab.tie(loaded, DB_IPORT_SLOAD, {load});
    lab.solve();
    EXPECT_TRUE(lab.routed("lsima", "labclka_int"));
    EXPECT_TRUE(lab.routed("labclkb", "labclkb_int"));
    // The place that the global clock held in the failed pass must not remain marked in the
    // finished block.
    EXPECT_FALSE(lab.routed("labclka", "labclka_int"));
    EXPECT_TRUE(lab.routed("lsimd", "lsimd~pinv"));
    EXPECT_TRUE(lab.routed("lab_sldorclr", "ale1_sload"));
}

TEST(LabControlBlock, InvertedClocksAndEnablesPassTheirInverters) {
    struct CASE {
        bool m_clock_inverted;
        bool m_enable_inverted;
    };
    for (CASE const c : {CASE{false, false}, CASE{true, false}, CASE{false, true}, CASE{true, true}}) {
        SCOPED_TRACE(
            fmt::format("clock inverted {}, enable inverted {}", c.m_clock_inverted, c.m_enable_inverted));
        LCB_TEST_LAB lab;
        // The braces give the net, whether it is global and whether it is inverted; a fourth
        // value, used for a clear further down, marks an input that is present but undriven.
        CDB_ATOM_NODE* const ff = lab.ff(1, {lab.net(), false, c.m_clock_inverted});
        lab.tie(ff, DB_IPORT_ENA, {lab.net(), false, c.m_enable_inverted});
        lab.solve();
        // The only pair takes clock output 1, side A on "lsima", and its enable on "lsimb".
        EXPECT_TRUE(lab.routed("lsima", "labclka_int"));
        EXPECT_TRUE(lab.routed("labclka_int", "dft_out1"));
        // The clock's inverter sits after the middle node, between "dft_out1" and the output,
        // whereas the enable's sits at the line itself, between "lsimb" and "lsimb~pinv".
        EXPECT_EQ(lab.routed("dft_out1", "dft_out1~inv"), c.m_clock_inverted);
        EXPECT_EQ(lab.routed("dft_out1~inv", "lab_clk1_clk"), c.m_clock_inverted);
        EXPECT_EQ(lab.routed("dft_out1", "lab_clk1_clk"), !c.m_clock_inverted);
        EXPECT_EQ(lab.routed("lsimb", "lsimb~inv"), c.m_enable_inverted);
        EXPECT_EQ(lab.routed("lsimb~inv", "lsimb~pinv"), c.m_enable_inverted);
        EXPECT_EQ(lab.routed("lsimb", "lsimb~pinv"), !c.m_enable_inverted);
        EXPECT_TRUE(lab.routed("lsimb~pinv", "lab_clk1_ce"));
        EXPECT_TRUE(lab.routed("lab_clk1_clk", "ale0_clkin_1"));
        EXPECT_TRUE(lab.routed("lab_clk1_ce", "ale0_cein_1"));
    }
}

TEST(LabControlBlock, FlipFlopsWithoutAnEnableShareAPairThatHoldsNoEnableLine) {
    LCB_TEST_LAB lab;
    CDB_ATOM_NODE* const clock = lab.net();
    CDB_ATOM_NODE* const clear = lab.net();
    // One flip-flop in each ALE, at sub-locations 2, 8 and so on up to 56, all on the same clock
    // and clear, so that a single clock pair and a single clear output must reach all ten ALEs.
    for (int alm = 0; alm < 10; ++alm)
        lab.tie(lab.ff(6 * alm + 2, {clock}), DB_IPORT_ACLR, {clear});
    lab.solve();
    // All three enable lines are tried, not only "lsimb", which belongs to output 1.
    for (char const* line : {"lsimb", "lsimc", "lsime"})
        EXPECT_FALSE(lab.routed(std::string(line) + "~pinv", "lab_clk1_ce")) << line;
    for (int alm = 0; alm < 10; ++alm) {
        SCOPED_TRACE(alm);
        // The enable output is routed into the ALE all the same.
        EXPECT_TRUE(lab.routed("lab_clk1_ce", fmt::format("ale{}_cein_1", alm)));
        EXPECT_TRUE(lab.routed("lab_nclr1", fmt::format("ale{}_clrin_1", alm)));
        EXPECT_TRUE(lab.routed(fmt::format("ale{}_clkin_1", alm), fmt::format("ale{}_clksel_top", alm)));
        EXPECT_TRUE(lab.routed(fmt::format("ale{}_clkin_1", alm), fmt::format("ale{}_clksel_bot", alm)));
        // Both select nodes of every kind, whichever flip-flop of the ALE it is.
        EXPECT_TRUE(lab.routed(fmt::format("ale{}_cein_1", alm), fmt::format("ale{}_cesel_top", alm)));
        EXPECT_TRUE(lab.routed(fmt::format("ale{}_cein_1", alm), fmt::format("ale{}_cesel_bot", alm)));
        EXPECT_TRUE(lab.routed(fmt::format("ale{}_clrin_1", alm), fmt::format("ale{}_clrsel_top", alm)));
        EXPECT_TRUE(lab.routed(fmt::format("ale{}_clrin_1", alm), fmt::format("ale{}_clrsel_bot", alm)));
    }
    EXPECT_TRUE(lab.routed("lsimf", "dft_out3"));
    // With one pair on output 1, output 0 must stay out of the ALEs.
    EXPECT_FALSE(lab.routed("lab_clk0_clk", "ale0_clkin_0"));
}

TEST(LabControlBlock, MissingAndUndrivenClearsTakeGlobalAndLocalLines) {
    LCB_TEST_LAB lab;
    CDB_ATOM_NODE* const clock = lab.net();
    lab.ff(1, {clock});
    // The two flip-flops differ only here: the first has no clear input at all, the second has one
    // without a net. They count as two different clears and so take both clear outputs.
    lab.tie(lab.ff(7, {clock}), DB_IPORT_ACLR, {nullptr, false, false, true});
    lab.solve();
    // The undriven clear (local, placed first) takes "lab_nclr1" on "lsimf"; the missing one is global.
    EXPECT_TRUE(lab.routed("lsimf", "dft_out3"));
    EXPECT_TRUE(lab.routed("labclkc", "dft_out2"));
    EXPECT_TRUE(lab.routed("lab_nclr0", "ale0_clrin_0"));
    EXPECT_TRUE(lab.routed("lab_nclr1", "ale1_clrin_1"));
}

TEST(LabControlBlock, InvertedSynchronousSignalsPassInvertersOnlyOnTheLoadOrClearOutput) {
    LCB_TEST_LAB lab;
    CDB_ATOM_NODE* const ff = lab.ff(1, {lab.net()});
    lab.tie(ff, DB_IPORT_SCLR, {lab.net(), false, true});
    lab.tie(ff, DB_IPORT_SLOAD, {lab.net(), false, true});
    lab.solve();
    // An inverted signal goes from its line through "~inv" to "~pinv". For "lsimf" the direct edge
    // to "lsimf~pinv" is marked as well, since the synchronous clear and the load-or-clear output
    // both start from that line.
    EXPECT_TRUE(lab.routed("lsimd", "lsimd~inv"));
    EXPECT_TRUE(lab.routed("lsimd~inv", "lsimd~pinv"));
    EXPECT_TRUE(lab.routed("lsimd~pinv", "lab_sload"));
    EXPECT_TRUE(lab.routed("lsimf", "lsimf~inv"));
    EXPECT_TRUE(lab.routed("lsimf~inv", "lsimf~pinv"));
    // The synchronous clear's own path has no inverter.
    EXPECT_TRUE(lab.routed("lsimf", "lsimf~pinv"));
    EXPECT_TRUE(lab.routed("lab_nsynclr", "lab_synclr"));
    EXPECT_TRUE(lab.routed("lab_nsynclr", "lab_sldorclr"));
    EXPECT_TRUE(lab.routed("lab_synclr", "ale0_sclear"));

    // A second LAB with a clear but no load: the path from "lsimd~pinv" onwards is still routed,
    // yet "lsimd" does not feed it, so that line stays free of a load.
    LCB_TEST_LAB without_load;
    CDB_ATOM_NODE* const cleared = without_load.ff(1, {without_load.net()});
    without_load.tie(cleared, DB_IPORT_SCLR, {without_load.net()});
    without_load.solve();
    EXPECT_TRUE(without_load.routed("lsimd~pinv", "lab_sload"));
    EXPECT_FALSE(without_load.routed("lsimd", "lsimd~pinv"));
    EXPECT_TRUE(without_load.routed("lab_sldorclr", "ale0_sload"));
}

TEST(LabControlBlock, AleBindingWritesCarrySelectionsAndPulseWidths) {
    LCB_TEST_LAB lab;
    CDB_ATOM_NODE* const clock = lab.net();
    // The flag comes out reversed in the setting: true at sub-location 0 gives "FALSE" for
    // secmux_tto here, and the test of a LAB without flip-flops passes false and gets "TRUE".
    lab.lut(0, true);
    lab.lut(30, false);
    lab.lut(33, true);
    // The last argument is the pulse width. Both flip-flops share clock output 1, so their widths
    // 1 and 2 compete for the single setting PULSE_WIDTH_1; outputs 0 and 2 are unused and get no
    // setting.
    lab.ff(1, {clock}, 1);
    lab.ff(13, {clock}, 2);
    lab.solve();
    VSYM_PROPERTY_TABLE const& settings = *lab.config().m_settings;
    EXPECT_EQ(settings.get_symbol(BCM_SYMBOL("secmux_tto")), BCM_SYMBOL("FALSE"));
    EXPECT_EQ(settings.get_symbol(BCM_SYMBOL("secmux_bto")), BCM_SYMBOL("TRUE"));
    EXPECT_EQ(settings.get_int(BCM_SYMBOL("PULSE_WIDTH_1")), 2) << "the larger atom id decides";
    EXPECT_FALSE(settings.exists(BCM_SYMBOL("PULSE_WIDTH_0")));
    EXPECT_FALSE(settings.exists(BCM_SYMBOL("PULSE_WIDTH_2")));
    EXPECT_TRUE(lab.routed("lab_clk1_clk", "ale2_clkin_1")) << "sub-location 13 is ALE 2";
}

// A lone LUT brings no clock, so no clock line may lead to either side, but the ALE binding still
// has to write the LUT's setting.
TEST(LabControlBlock, ALabWithoutFlipFlopsRoutesNothing) {
    LCB_TEST_LAB lab;
    lab.lut(0, false);
    lab.solve();
    for (char const* line : {"lsima", "lsimd", "labclka", "labclkb"})
        for (char const* internal : {"labclka_int", "labclkb_int"})
            EXPECT_FALSE(lab.routed(line, internal));
    EXPECT_EQ(lab.config().m_settings->get_symbol(BCM_SYMBOL("secmux_tto")), BCM_SYMBOL("TRUE"));
}

TEST(LabControlBlock, BrokenPlacesAndTooManySignalsAreFatal) {
    struct CASE {
        char const* m_name;
        void (*m_build)(LCB_TEST_LAB&);
        char const* m_error;
    };
    // The cases run from bad places, through more signals than there are slots, to sets that fit
    // the slots but not the lines. Sub-location 61 is refused because 61 / 6 is 10, one past the
    // last ALE.
    CASE const cases[] = {
        {"negative sub-location", [](LCB_TEST_LAB& lab) { lab.ff(-1, {lab.net()}); }, "ale < 10"},
        {"sub-location past the LAB", [](LCB_TEST_LAB& lab) { lab.ff(61, {lab.net()}); }, "ale < 10"},
        {"flip-flop at a LUT place", [](LCB_TEST_LAB& lab) { lab.ff(3, {lab.net()}); }, "ff != -1"},
        {"LUT at a flip-flop place", [](LCB_TEST_LAB& lab) { lab.lut(4, false); }, "lut != -1"},
        {"four clock pairs",
         [](LCB_TEST_LAB& lab) {
             // Four different clocks need four pairs, and there are only three clock outputs. This
             // is refused while the signals are counted, unlike the three local clocks at the end
             // of the table.
             for (int alm = 0; alm < 4; ++alm)
                 lab.ff(6 * alm + 1, {lab.net()});
         },
         "Too many clock/enable signals"},
        {"three clears",
         [](LCB_TEST_LAB& lab) {
             CDB_ATOM_NODE* const clock = lab.net();
             for (int alm = 0; alm < 3; ++alm)
                 lab.tie(lab.ff(6 * alm + 1, {clock}), DB_IPORT_ACLR, {lab.net()});
         },
         "Too many asynchronous clear signals"},
        {"two synchronous clears",
         [](LCB_TEST_LAB& lab) {
             CDB_ATOM_NODE* const clock = lab.net();
             for (int alm = 0; alm < 2; ++alm)
                 lab.tie(lab.ff(6 * alm + 1, {clock}), DB_IPORT_SCLR, {lab.net()});
         },
         "Too many synchronous clear signals"},
        {"a load beside a clear alone",
         [](LCB_TEST_LAB& lab) {
             // One flip-flop wants a load without a clear and the other a clear without a load.
             // These are two different load-or-clear combinations, and the LAB has a single output
             // for them.
             CDB_ATOM_NODE* const clock = lab.net();
             lab.tie(lab.ff(1, {clock}), DB_IPORT_SLOAD, {lab.net()});
             lab.tie(lab.ff(7, {clock}), DB_IPORT_SCLR, {lab.net()});
         },
         "Too many sload/sclr signals"},
        {"a synchronous clear and two local clears",
         [](LCB_TEST_LAB& lab) {
             // Both local clears need "lsimf" and "lsimb" between them, while the synchronous
             // clear, on a net of its own, can only use "lsimf".
             CDB_ATOM_NODE* const clock = lab.net();
             CDB_ATOM_NODE* const first = lab.ff(1, {clock});
             lab.tie(first, DB_IPORT_SCLR, {lab.net()});
             lab.tie(first, DB_IPORT_ACLR, {lab.net()});
             lab.tie(lab.ff(7, {clock}), DB_IPORT_ACLR, {lab.net()});
         },
         "There was a deterministic failure"},
        {"three local clocks",
         [](LCB_TEST_LAB& lab) {
             // Three pairs fit the three clock outputs, but local clocks enter only on "lsima" and
             // "lsimd", so the third finds no line and the search gives up.
             for (int alm = 0; alm < 3; ++alm)
                 lab.ff(6 * alm + 1, {lab.net()});
         },
         "LCB solver could not find a legal solution"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_name);
        LCB_TEST_LAB lab;
        // The LAB is built outside EXPECT_FATAL: even a bad sub-location is accepted at this
        // point, and the error has to come from solve().
        c.m_build(lab);
        EXPECT_FATAL(lab.solve(), c.m_error);
    }
}

TEST(LabControlBlock, AFailedSearchNamesTheLabAndDumpsTheSignalsFirst) {
    {
        LCB_TEST_LAB lab;
        for (int alm = 0; alm < 3; ++alm)
            lab.ff(6 * alm + 1, {lab.net()});
        // The same LAB is solved twice because each check looks for one logged text. The second
        // run must fail in the same way as the first.
        EXPECT_FATAL_LOGGED(lab.solve(), fmt::format("Could not find solution for {}", LCB_TEST_LAB::UID),
                            "LCB solver could not find a legal solution");
        EXPECT_FATAL_LOGGED(lab.solve(),
                            "Signals set (8 signals):", "LCB solver could not find a legal solution");
    }
    LCB_TEST_LAB lab;
    CDB_ATOM_NODE* const clock = lab.net();
    CDB_ATOM_NODE* const first = lab.ff(1, {clock});
    lab.tie(first, DB_IPORT_SCLR, {lab.net()});
    lab.tie(first, DB_IPORT_ACLR, {lab.net()});
    lab.tie(lab.ff(7, {clock}), DB_IPORT_ACLR, {lab.net()});
    // The deterministic failure logs the signals map where the failed search logs the signals set.
    // The five entries here are one clock pair, two clears, the synchronous clear and the
    // load-or-clear that goes with it.
    EXPECT_FATAL_LOGGED(lab.solve(), "Signals map (5 signals):", "There was a deterministic failure");
}

TEST(LabControlBlock, ASynchronousClearOnTheNetOfALocalClearIsPlaced) {
    // The deterministic test lets this pass: the synchronous clear shares "lsimf" with one clear.
    LCB_TEST_LAB lab;
    CDB_ATOM_NODE* const clock = lab.net();
    CDB_ATOM_NODE* const shared = lab.net();
    CDB_ATOM_NODE* const first = lab.ff(1, {clock});
    // The same shape as the set that fails deterministically, except that one net serves both
    // clears of the first flip-flop. "lsimf" can then feed "dft_out3" and "lsimf~pinv" at once,
    // and the other clear moves to "lsimb".
    lab.tie(first, DB_IPORT_SCLR, {shared});
    lab.tie(first, DB_IPORT_ACLR, {shared});
    lab.tie(lab.ff(7, {clock}), DB_IPORT_ACLR, {lab.net()});
    lab.solve();
    EXPECT_TRUE(lab.routed("lsimf", "dft_out3"));
    EXPECT_TRUE(lab.routed("lsimb", "dft_out2"));
    EXPECT_TRUE(lab.routed("lsimf", "lsimf~pinv"));
}

TEST(LabControlBlock, WithoutADirectiveStoreTheSolverIsFatal) {
    // Constructing the solver is enough to raise the error; no LAB is built and nothing is solved.
    // The store is destroyed first only if one exists, because an earlier test may have left it.
    EXPECT_FATAL(
        {
            if (A2C_INTERFACE::get_instance())
                A2C_INTERFACE::destroy_instance();
            U2B2_KD_LAB_LCB_SOLVER const solver;
        },
        "A2C database was not initialized");
}

TEST(LabControlBlock, TheDebugSettingLeavesTheSolvedBlockAsAGraphvizFile) {
    std::filesystem::path const file = std::string(LCB_TEST_LAB::UID) + ".lcb.dot";
    // A file from an earlier run would defeat the check that nothing is written by default.
    // Removing a file that does not exist is not an error.
    std::filesystem::remove(file);
    // The bin collects calls from every solve in the process, so the count is taken before and
    // compared afterwards: two solves, one with the setting off and one with it on, add 2.
    std::uint64_t const calls = GEN_PROFILE_BINS::get_bin("LCB solver").m_calls;
    {
        LCB_TEST_LAB lab;
        lab.ff(1, {lab.net()});
        lab.solve();
        EXPECT_FALSE(std::filesystem::exists(file)) << "the setting is off by default";
    }
    cfg_set_value("u2b2_debug_msg", "on");
    {
        LCB_TEST_LAB lab;
        lab.ff(1, {lab.net()});
        lab.solve();
    }
    // The setting is switched off before the ASSERT below, which would leave the test at once and
    // otherwise carry the setting into later tests.
    cfg_set_value("u2b2_debug_msg", "off");
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file);
    std::string const dot((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(dot.find("lsima"), std::string::npos);
    EXPECT_EQ(GEN_PROFILE_BINS::get_bin("LCB solver").m_calls, calls + 2)
        << "each solve is one profiled step";
}

TEST(LabControlBlock, EachKindOfSignalStartsAtItsPriorityAndAFailedPassDoublesIt) {
    LCB_TEST_LAB lab;
    CDB_ATOM_NODE* const clock = lab.net();
    CDB_ATOM_NODE* const first = lab.ff(1, {clock});
    lab.tie(first, DB_IPORT_ACLR, {lab.net()});
    lab.tie(first, DB_IPORT_SCLR, {lab.net()});
    lab.tie(first, DB_IPORT_SLOAD, {lab.net()});
    CDB_ATOM_NODE* const second = lab.ff(7, {clock});
    // bind() prepares the configuration without solving, so the priorities can be read before any
    // pass has changed them.
    lab.bind();
    U2B2_KD_LAB_LCB_SOLVER solver;
    CDB_IBR_SIGNALS signals;
    CDB_IBR_OCCUPANCY_MANAGER occupancy(LCB_TEST_LAB::graph());
    // The order fixes the slot numbers: the first flip-flop's local clear becomes "nclr[0]", and
    // the second one's missing clear becomes "nclr[1]".
    for (CDB_ATOM_NODE* const ff : {first, second})
        solver.populate_signals(lab.config().get_netlist_abstraction()->get_node(ff->get_id()), signals,
                                occupancy);
    // The second flip-flop lacks the clear input: its clear is global and comes last.
    struct SLOT {
        char const* m_slot;
        unsigned m_priority;
    };
    for (SLOT const slot : {SLOT{"clk[0]", 256}, SLOT{"nclr[0]", 2048}, SLOT{"nclr[1]", 1},
                            SLOT{"sclr", 4096}, SLOT{"sldorclr", 4096}}) {
        SCOPED_TRACE(slot.m_slot);
        ASSERT_TRUE(signals.exists(CDB_IBR_SYMBOL(slot.m_slot)));
        EXPECT_EQ(signals.get(CDB_IBR_SYMBOL(slot.m_slot))->m_priority, slot.m_priority);
    }
    EXPECT_FALSE(signals.exists(CDB_IBR_SYMBOL("clk[1]"))) << "the two flip-flops share one clock pair";
    // Populating only collects signals; no node of the graph is taken until the search runs.
    EXPECT_TRUE(occupancy.get_map().empty());

    // A synchronous clear whose line another net holds finds no place; its priority doubles, and past
    // 2^31 it wraps to 0.
    CDB_IBR_SIGNAL const* const synch_clear = signals.get(CDB_IBR_SYMBOL("sclr"));
    CDB_IBR_SIGNAL other(CDB_IBR_SYMBOL("nclr"), CDB_IBR_SIGNAL_ASYNC_CLEAR, 0, VSYM(), 0, 0);
    // The other signal needs an id that differs from the synchronous clear's, so that "lsimf"
    // counts as held by a different net.
    other.m_id = 1000;
    occupancy.occupy(CDB_IBR_SYMBOL("lsimf"), &other);
    for (auto const& [before, after] : {std::pair(4096u, 8192u), std::pair(0x80000000u, 0u)}) {
        // The priority can be written through a pointer to const, so a pass raises it on the
        // shared signal itself and not on a copy.
        synch_clear->m_priority = before;
        U2B2_KD_LCB_QUEUE queue;
        queue.push(synch_clear);
        // Each trial works on a copy, which keeps the occupancy with just "lsimf" taken as the
        // common starting point of both passes.
        CDB_IBR_OCCUPANCY_MANAGER trial = occupancy;
        EXPECT_FALSE(solver.solve_kd_lcb(trial, queue));
        EXPECT_EQ(synch_clear->m_priority, after) << before;
    }
}

TEST(LabControlBlock, BrokenSignalsAndPlacementsAreFatal) {
    // Each case calls one step directly with what no LAB should give it.
    LCB_TEST_LAB lab;
    CDB_ATOM_NODE* const ff = lab.ff(1, {lab.net()});
    lab.bind();
    U2B2_KD_LAB_LCB_SOLVER solver;
    CDB_IBR_SIGNALS signals;
    CDB_IBR_OCCUPANCY_MANAGER occupancy(LCB_TEST_LAB::graph());
    CDB_IBR_SYMBOL const disconnected("DISCONNECTED");
    // Makes a signal that needs no net and hands it to the signals container, which owns it; the
    // raw pointer returned is valid only while that container lives.
    auto const single = [&](CDB_IBR_SIGNAL_TYPE_ENUM type, unsigned flags) {
        return signals.add(std::make_unique<CDB_IBR_SIGNAL>(CDB_IBR_SYMBOL("clock"), type, 0, disconnected, 0,
                                                            CDB_IBR_SIGNAL::DISCONNECTED | flags));
    };
    CDB_IBR_SIGNAL const* const lone_clock = single(CDB_IBR_SIGNAL_CLOCK, 0);
    CDB_IBR_SIGNAL const* const global_clear = single(CDB_IBR_SIGNAL_SYNC_CLEAR, CDB_IBR_SIGNAL::GLOBAL);
    CDB_IBR_SIGNAL const* const global_load = single(CDB_IBR_SIGNAL_SYNC_LOAD, CDB_IBR_SIGNAL::GLOBAL);
    // These two pairs are put together by hand: the first has no clock component at all, and the
    // second has a global signal in component 0, where the load belongs.
    CDB_IBR_SIGNAL bare_pair(CDB_IBR_SYMBOL("clkena"), CDB_IBR_SIGNAL_CLOCK_WITH_ENABLE, 0, VSYM(), 0, 0);
    CDB_IBR_SIGNAL load_pair(CDB_IBR_SYMBOL("sldorclr"), CDB_IBR_SIGNAL_SYNC_LOAD_OR_CLEAR, 0, VSYM(), 0, 0);
    load_pair.m_component0 = global_load;
    CDB_IBR_SIGNAL unknown = *lone_clock;
    // The changed id is the only difference from the clock it copies, and it is what makes the
    // solver's lookup come back empty later.
    unknown.m_id = 77;
    auto const port = [](char const* name) { return CDB_IBR_SYMBOL(name); };
    U2B2_NETLIST::ATOM_NODE_ABSTRACTION const node =
        lab.config().get_netlist_abstraction()->get_node(ff->get_id());

    // The search places clock pairs, not bare clocks, so a signal of the plain clock type in the
    // queue is rejected by name and type.
    EXPECT_FATAL(
        {
            U2B2_KD_LCB_QUEUE queue;
            queue.push(lone_clock);
            solver.solve_kd_lcb(occupancy, queue);
        },
        "Unknown signal 'clock' CLOCK");
    EXPECT_FATAL(solver.try_to_route_lab_clock(occupancy, &bare_pair, port("lab_clk1_clk"), port("labclka"),
                                               port("labclkb"), port("lsima"), port("lsimd"), port("lsimb")),
                 "clk != NULL");
    // Synchronous signals enter on "lsimf" and "lsimd", which are local lines, so a signal flagged
    // as global has no way in.
    EXPECT_FATAL(solver.try_to_route_lab_sclear(occupancy, global_clear, port("lab_synclr"), port("lsimf")),
                 "SCLR signal cannot be global");
    EXPECT_FATAL(solver.try_to_route_lab_sldorclr(occupancy, &load_pair, port("lab_sldorclr"), port("lsimd"),
                                                  port("lsimf")),
                 "SLOAD signal cannot be global");
    // The node stays occupied after this case, and the last case below relies on it.
    EXPECT_FATAL(
        {
            occupancy.occupy(port("lab_clk0_clk"), &unknown);
            solver.convert_to_block(occupancy, signals, &lab.block());
        },
        "signal != NULL");
    // The flip-flop's signals have not been populated yet, so the binding finds no clock pair for
    // the atom. This case must therefore come before the next one.
    EXPECT_FATAL(solver.bind_to_ale(&lab.config(), occupancy, signals, &lab.block()),
                 fmt::format("Could not find clock enable signal for atom {}", ff->get_id()));
    // Now the pair exists among the signals, but the only clock output taken is held by the
    // unknown signal, so the binding cannot match the pair to an output.
    EXPECT_FATAL(
        {
            solver.populate_signals(node, signals, occupancy);
            solver.bind_to_ale(&lab.config(), occupancy, signals, &lab.block());
        },
        "Could not match clock enable with signal");
}

// Two helpers that no step of the solver calls: a directive test and a drawing of the whole graph.
TEST(LabControlBlock, TellsADirectedInputAndDrawsItsGraph) {
    LCB_TEST_LAB lab;
    CDB_ATOM_NODE* const ff = lab.ff(1, {lab.net()});
    // The enable is tied so that the negative answer for it below comes from the lack of a
    // directive and not from the lack of an input.
    lab.tie(ff, DB_IPORT_ENA, {lab.net()});
    lab.bind();
    U2B2_KD_LAB_LCB_SOLVER const solver;
    U2B2_NETLIST::ATOM_NODE_ABSTRACTION const node =
        lab.config().get_netlist_abstraction()->get_node(ff->get_id());
    ITERM_SYMBOL const clk("CLK");
    ITERM_SYMBOL const ena("ENA");
    EXPECT_FALSE(solver.has_a2c_mapping(node, clk));
    A2C_INTERFACE::get_instance()->set_atom_mapping(ff->get_input_term_by_type(DB_IPORT_CLK, 0),
                                                    BCM_SYMBOL("lab_clk0"));
    EXPECT_TRUE(solver.has_a2c_mapping(node, clk));
    EXPECT_FALSE(solver.has_a2c_mapping(node, ena)) << "a directive names one input";

    std::filesystem::remove("whole_lab.dot");
    solver.write_dot_file("whole_lab.dot", LCB_TEST_LAB::graph());
    std::string const dot = read_file("whole_lab.dot");
    EXPECT_TRUE(dot.starts_with("digraph")) << dot.substr(0, 40);
    EXPECT_NE(dot.find("[label=\"lsima\"]"), std::string::npos);
    EXPECT_NE(dot.find("[label=\"lab_clk1_clk\"]"), std::string::npos);
    std::filesystem::remove("whole_lab.dot");
}

TEST(LabControlBlock, WithoutAConfigurationOnlyTheControlBlockIsRouted) {
    // Without a configuration there is no LAB name to build the file name from, so the drawing
    // goes to this fixed name.
    std::filesystem::path const file = "lcb.dot";
    std::filesystem::remove(file);
    LCB_TEST_LAB lab;
    CDB_ATOM_NODE* const ff = lab.ff(1, {lab.net()});
    lab.bind();
    U2B2_KD_LAB_LCB_SOLVER solver;
    CDB_IBR_SIGNALS signals;
    CDB_IBR_OCCUPANCY_MANAGER occupancy(LCB_TEST_LAB::graph());
    solver.populate_signals(lab.config().get_netlist_abstraction()->get_node(ff->get_id()), signals,
                            occupancy);
    cfg_set_value("u2b2_debug_msg", "on");
    // The first argument is the configuration. With null the search and the marking of the control
    // block still run, but the steps that write ALE edges and pulse widths are left out.
    EXPECT_TRUE(solver.solve_kd_lcb(nullptr, signals, occupancy, &lab.block()));
    cfg_set_value("u2b2_debug_msg", "off");
    EXPECT_TRUE(lab.routed("lsima", "labclka_int"));
    EXPECT_TRUE(lab.routed("dft_out1", "lab_clk1_clk"));
    EXPECT_FALSE(lab.routed("lab_clk1_clk", "ale0_clkin_1")) << "no ALE binding without a configuration";
    EXPECT_FALSE(lab.config().m_settings->exists(BCM_SYMBOL("PULSE_WIDTH_1")));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(occupancy.get_map().empty()) << "each attempt works on a copy";
    std::filesystem::remove(file);
}

// The ALE binding marks the synchronous clear and the load-or-clear of a flip-flop one edge at a time, and
// a single edge that the graph lacks is marked silently as nothing. Each of those edges, in every ALE and
// from every flip-flop place, is a switchable edge of the LAB's graph that the binding marks.
TEST(LabControlBlock, TheAleBindingMarksEachAlesSynchronousInputsOnEdgesOfTheLabGraph) {
    // The flip-flop places within an ALE, taken in turn by ale % 4: the sub-locations are 1, 8,
    // 16, 23, then 25 and so on. Sharing the three nets keeps all ten flip-flops within one clock
    // pair, one synchronous clear and one load.
    constexpr int s_ff_places[] = {1, 2, 4, 5};
    LCB_TEST_LAB lab;
    CDB_ATOM_NODE* const clock = lab.net();
    CDB_ATOM_NODE* const synch_clear = lab.net();
    CDB_ATOM_NODE* const synch_load = lab.net();
    for (int ale = 0; ale < 10; ++ale) {
        CDB_ATOM_NODE* const ff = lab.ff(6 * ale + s_ff_places[ale % 4], {clock});
        lab.tie(ff, DB_IPORT_SCLR, {synch_clear});
        lab.tie(ff, DB_IPORT_SLOAD, {synch_load});
    }
    lab.solve();
    for (int ale = 0; ale < 10; ++ale) {
        for (auto const& [output, input] :
             {std::pair("lab_synclr", "sclear"), std::pair("lab_sldorclr", "sload")}) {
            std::string const sink = fmt::format("ale{}_{}", ale, input);
            SCOPED_TRACE(fmt::format("{} -> {}", output, sink));
            // Asked of the graph and not of this block: if the edge did not exist, marking it
            // would do nothing, and this message tells that apart from an edge the binding forgot.
            EXPECT_TRUE(LCB_TEST_LAB::is_switchable_edge(output, sink))
                << "no switchable edge of the LAB graph";
            EXPECT_TRUE(lab.routed(output, sink));
        }
    }
}
