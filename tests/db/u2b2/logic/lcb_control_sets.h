// Random control sets for a LAB, one flip-flop per ALM, and an exhaustive search over the LAB's lines and
// control outputs that says whether they can be placed at all. The search knows only the hardware: which
// line and internal node each output can use, and that a line or node carries one net.
#pragma once

#include "tests/db/u2b2/logic/lcb_fixture.h"

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

/// A control net of the test: global and inverted at every sink.
struct LCB_NET {
    bool m_global = false;
    bool m_inverted = false;
};

/// What one flip-flop's control inputs carry: an index into the LAB's nets of that role, or a tie-off.
struct LCB_FF_CONTROLS {
    static constexpr int NONE = -1;
    /// For the clear only: the input is present but undriven.
    static constexpr int UNDRIVEN = -2;

    int m_clock = 0;
    int m_enable = NONE;
    int m_clear = NONE;
    bool m_synch_clear = false;
    bool m_synch_load = false;
};

/// The control nets of one LAB and the flip-flops that use them.
struct LCB_CONTROL_SETS {
    std::vector<LCB_NET> m_clocks;
    std::vector<LCB_NET> m_enables;
    std::vector<LCB_NET> m_clears;
    LCB_NET m_synch_clear;
    LCB_NET m_synch_load;
    std::vector<LCB_FF_CONTROLS> m_ffs;

    /// A clear is global when its net is, and when the flip-flop lacks the input.
    bool clear_is_global(int clear) const {
        return clear == LCB_FF_CONTROLS::NONE || (clear >= 0 && m_clears[clear].m_global);
    }
    bool clear_is_inverted(int clear) const { return clear >= 0 && m_clears[clear].m_inverted; }

    /// Whether the distinct signals fit the LAB's slots: three clock pairs, two clears, one load-or-clear.
    bool fits_slots() const {
        std::set<std::pair<int, int>> pairs;
        std::set<int> clears;
        std::set<std::pair<bool, bool>> loads;
        for (LCB_FF_CONTROLS const& ff : m_ffs) {
            pairs.insert({ff.m_clock, ff.m_enable});
            clears.insert(ff.m_clear);
            if (ff.m_synch_clear || ff.m_synch_load)
                loads.insert({ff.m_synch_load, ff.m_synch_clear});
        }
        return pairs.size() <= 3 && clears.size() <= 2 && loads.size() <= 1;
    }
};

/// Random control sets on distinct nets; `ffs` flip-flops, at most ten.
inline LCB_CONTROL_SETS lcb_random_control_sets(std::mt19937& random, int ffs) {
    auto const chance = [&random](int percent) { return static_cast<int>(random() % 100) < percent; };
    auto const nets = [&](int count, int global_percent) {
        std::vector<LCB_NET> list(static_cast<std::size_t>(count));
        for (LCB_NET& net : list)
            net = {chance(global_percent), chance(25)};
        return list;
    };
    LCB_CONTROL_SETS sets;
    sets.m_clocks = nets(1 + static_cast<int>(random() % 3), 40);
    sets.m_enables = nets(1 + static_cast<int>(random() % 3), 0);
    sets.m_clears = nets(1 + static_cast<int>(random() % 3), 35);
    sets.m_synch_clear = {false, chance(25)};
    sets.m_synch_load = {false, chance(25)};
    bool const has_synch_clear = chance(40);
    bool const has_synch_load = chance(40);
    for (int i = 0; i < ffs; ++i) {
        LCB_FF_CONTROLS ff;
        ff.m_clock = static_cast<int>(random() % sets.m_clocks.size());
        ff.m_enable = chance(25) ? LCB_FF_CONTROLS::NONE : static_cast<int>(random() % sets.m_enables.size());
        int const clear = static_cast<int>(random() % (sets.m_clears.size() + 2));
        ff.m_clear = clear < static_cast<int>(sets.m_clears.size())
                         ? clear
                         : (clear == static_cast<int>(sets.m_clears.size()) ? LCB_FF_CONTROLS::NONE
                                                                            : LCB_FF_CONTROLS::UNDRIVEN);
        bool const synchronous = chance(50);
        ff.m_synch_clear = synchronous && has_synch_clear;
        ff.m_synch_load = synchronous && has_synch_load;
        sets.m_ffs.push_back(ff);
    }
    return sets;
}

/// The one index below `count` for which `test` holds, or -1 when none or several do.
template <class TEST>
int lcb_only(int count, TEST test) {
    int found = -1;
    for (int i = 0; i < count; ++i) {
        if (!test(i))
            continue;
        if (found != -1)
            return -1;
        found = i;
    }
    return found;
}

/// The clock and clear outputs whose routed edges reach the ALE of flip-flop `ff` (in ALM `ff`); -1 where
/// none or several do.
inline std::pair<int, int> lcb_outputs_of(LCB_TEST_LAB const& lab, std::size_t ff) {
    int const n = lcb_only(3, [&](int n) {
        return lab.routed("lab_clk" + std::to_string(n) + "_clk",
                          "ale" + std::to_string(ff) + "_clkin_" + std::to_string(n));
    });
    int const k = lcb_only(2, [&](int k) {
        return lab.routed("lab_nclr" + std::to_string(k),
                          "ale" + std::to_string(ff) + "_clrin_" + std::to_string(k));
    });
    return {n, k};
}

/// Whether some choice of outputs and clock sides puts every distinct signal on lines and nodes that
/// carry nothing else.
inline bool lcb_exhaustive_placement_exists(LCB_CONTROL_SETS const& sets) {
    std::vector<std::pair<int, int>> pairs;
    std::vector<int> clears;
    bool synch_clear = false;
    bool synch_load = false;
    for (LCB_FF_CONTROLS const& ff : sets.m_ffs) {
        if (std::ranges::find(pairs, std::pair(ff.m_clock, ff.m_enable)) == pairs.end())
            pairs.push_back({ff.m_clock, ff.m_enable});
        if (std::ranges::find(clears, ff.m_clear) == clears.end())
            clears.push_back(ff.m_clear);
        synch_clear |= ff.m_synch_clear;
        synch_load |= ff.m_synch_load;
    }
    static char const* const enable_lines[3] = {"lsimc", "lsimb", "lsime"};
    static char const* const clock_lines[2][2] = {{"lsima", "labclka"}, {"lsimd", "labclkb"}};
    static char const* const clear_lines[2][2] = {{"lsimb", "labclkc"}, {"lsimf", "labclkd"}};

    // Every assignment of outputs (a permutation prefix) and sides.
    std::vector<int> outputs = {0, 1, 2};
    do {
        std::vector<int> clear_outputs = {0, 1};
        do {
            for (unsigned sides = 0; sides < 1u << pairs.size(); ++sides) {
                std::map<std::string, std::string> held;
                bool legal = true;
                auto const take = [&](std::string const& port, std::string const& net) {
                    auto const [at, added] = held.emplace(port, net);
                    legal = legal && (added || at->second == net);
                };
                if (synch_clear)
                    take("lsimf", "sclr");
                if (synch_load)
                    take("lsimd", "sload");
                for (std::size_t i = 0; i < clears.size(); ++i) {
                    int const clear = clears[i];
                    take(clear_lines[clear_outputs[i]][sets.clear_is_global(clear)],
                         "clear" + std::to_string(clear));
                }
                for (std::size_t i = 0; i < pairs.size(); ++i) {
                    auto const [clock, enable] = pairs[i];
                    int const side = static_cast<int>(sides >> i & 1);
                    std::string const net = "clock" + std::to_string(clock);
                    take(side ? "labclkb_int" : "labclka_int", net);
                    take(clock_lines[side][sets.m_clocks[static_cast<std::size_t>(clock)].m_global], net);
                    if (enable != LCB_FF_CONTROLS::NONE)
                        take(enable_lines[outputs[i]], "enable" + std::to_string(enable));
                    take("output" + std::to_string(outputs[i]),
                         "pair" + std::to_string(clock) + "/" + std::to_string(enable));
                }
                if (legal)
                    return true;
            }
        } while (std::ranges::next_permutation(clear_outputs).found);
    } while (std::ranges::next_permutation(outputs).found);
    return false;
}

/// Builds the control sets' flip-flops into the LAB, flip-flop i in ALM i at flip-flop place 0. The LAB
/// makes nets (`net()`), flip-flops with their clock (`ff(sub_location, clock)`) and ties inputs (`tie`),
/// as LCB_TEST_LAB does.
template <class LAB>
std::vector<CDB_ATOM_NODE*> lcb_build(LAB& lab, LCB_CONTROL_SETS const& sets) {
    auto const drivers = [&lab](std::vector<LCB_NET> const& nets) {
        std::vector<CDB_ATOM_NODE*> list;
        for (std::size_t i = 0; i < nets.size(); ++i)
            list.push_back(lab.net());
        return list;
    };
    std::vector<CDB_ATOM_NODE*> const clocks = drivers(sets.m_clocks);
    std::vector<CDB_ATOM_NODE*> const enables = drivers(sets.m_enables);
    std::vector<CDB_ATOM_NODE*> const clears = drivers(sets.m_clears);
    CDB_ATOM_NODE* const synch_clear = lab.net();
    CDB_ATOM_NODE* const synch_load = lab.net();
    auto const input = [](CDB_ATOM_NODE* driver, LCB_NET const& net) {
        return LCB_TEST_INPUT{driver, net.m_global, net.m_inverted};
    };
    std::vector<CDB_ATOM_NODE*> ffs;
    for (std::size_t i = 0; i < sets.m_ffs.size(); ++i) {
        LCB_FF_CONTROLS const& controls = sets.m_ffs[i];
        auto const c = static_cast<std::size_t>(controls.m_clock);
        CDB_ATOM_NODE* const ff = lab.ff(6 * static_cast<int>(i) + 1, input(clocks[c], sets.m_clocks[c]));
        if (controls.m_enable >= 0) {
            auto const e = static_cast<std::size_t>(controls.m_enable);
            lab.tie(ff, DB_IPORT_ENA, input(enables[e], sets.m_enables[e]));
        }
        if (controls.m_clear >= 0) {
            auto const r = static_cast<std::size_t>(controls.m_clear);
            lab.tie(ff, DB_IPORT_ACLR, input(clears[r], sets.m_clears[r]));
        } else if (controls.m_clear == LCB_FF_CONTROLS::UNDRIVEN) {
            lab.tie(ff, DB_IPORT_ACLR, {nullptr, false, false, true});
        }
        if (controls.m_synch_clear)
            lab.tie(ff, DB_IPORT_SCLR, input(synch_clear, sets.m_synch_clear));
        if (controls.m_synch_load)
            lab.tie(ff, DB_IPORT_SLOAD, input(synch_load, sets.m_synch_load));
        ffs.push_back(ff);
    }
    return ffs;
}
