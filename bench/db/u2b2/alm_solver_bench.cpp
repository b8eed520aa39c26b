/*
 * Times the ALM solver on eight prepared netlists and sets it against a plain hash-map pass over
 * the pins of the same netlists. The netlists are built once, by whichever benchmark asks first
 * and outside its timed loop, and both benchmarks then take them in turn. Every solve runs on a
 * copy inside the solver's own object, so it does not work on the prepared netlists themselves.
 */
#include "bench/support/bench.h"
#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module_alm.h"
#include "db/u2b2/netlist/u2b2_atom_netlist_abstraction.h"
#include "host/design/cdb_atom_netlist.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

int const s_alms = bench_size(20'000, 200);

/// Populated ALMs as the LAB solver hands them over: two LUTs of four inputs that share two nets, each
/// feeding a flip-flop and leaving the ALM, the flip-flops clocked from outside. Eight variants differ in
/// which LUT pins the nets use.
struct POPULATED {
    CDB_ATOM_NETLIST atoms;
    std::vector<std::unique_ptr<SOLVER_HARDWARE_NETLIST>> variants;

    POPULATED() {
        if (!meta_data_inited)
            u2b_config_xj_lab_alm_alloc_and_load();
        // Indexed by variant, LUT and logical input; the value is the LUT pin that input takes.
        // Inputs 0 and 1 carry the shared nets, so in the third variant the first shared net
        // enters pin 1 of LUT 0 but pin 0 of LUT 1. The benchmarks pick a variant with `alm % 8`,
        // which has to follow the number of rows here.
        static int const pins[8][2][4] = {
            {{0, 1, 2, 3}, {0, 1, 2, 5}}, {{0, 1, 2, 4}, {0, 1, 3, 5}}, {{1, 2, 3, 5}, {0, 2, 3, 4}},
            {{0, 2, 4, 5}, {1, 2, 4, 5}}, {{0, 1, 3, 4}, {0, 1, 4, 5}}, {{1, 2, 3, 4}, {1, 2, 3, 4}},
            {{0, 3, 4, 5}, {0, 3, 4, 5}}, {{2, 3, 4, 5}, {1, 2, 3, 5}},
        };
        for (auto const& variant : pins) {
            auto netlist = std::make_unique<SOLVER_HARDWARE_NETLIST>(alm_desc);
            int const shared[2] = {net(*netlist, 1), net(*netlist, 1)};
            int const clock = net(*netlist, 4);
            for (int lut = 0; lut < 2; ++lut) {
                int const block = XJ_ALE_NETLIST_LUT_0 + lut;
                int const ff = XJ_ALE_NETLIST_FF_0 + 2 * lut;
                netlist->get_block(block).atom_id = 10 * lut + 1;
                netlist->get_block(ff).atom_id = 10 * lut + 2;
                // Inputs 2 and 3 get a net of their own in each LUT, which makes 2 + 2 * 2 = 6
                // distinct data nets per ALM beside the clock.
                for (int input = 0; input < 4; ++input)
                    netlist->connect(XJ_ALE_NETLIST_INPUTS, input < 2 ? shared[input] : net(*netlist, 1),
                                     block, variant[lut][input]);
                int const combout = net(*netlist, 3);
                netlist->connect(block, XJ_ALE_LUT_OUT_COMBOUT, XJ_ALE_NETLIST_OUTPUTS, combout);
                // The flip-flop takes D from the inputs block under the id the LUT's output
                // carries on the outputs block, so equal net ids, not a direct edge, link the two.
                netlist->connect(XJ_ALE_NETLIST_INPUTS, combout, ff, XJ_ALE_FF_IN_D);
                netlist->connect(ff, XJ_ALE_FF_OUT_Q, XJ_ALE_NETLIST_OUTPUTS, net(*netlist, 2));
                netlist->connect(XJ_ALE_NETLIST_INPUTS, clock, ff, XJ_ALE_FF_IN_CLK);
            }
            variants.push_back(std::move(netlist));
        }
    }

    /// A net whose driver has `sinks` sinks in the design.
    int net(SOLVER_HARDWARE_NETLIST& netlist, int sinks) {
        // Each call makes a new driver and so a new net: a net meant for several pins has to be
        // asked for once and its id reused, as with `shared` and `clock`.
        CDB_ATOM_NODE* const driver = atoms.create_node(CDB_KORBANEL_LCELL_COMB);
        for (int sink = 0; sink < sinks; ++sink)
            atoms.connect(driver, DB_OPORT_COMBOUT, 0, atoms.create_node(CDB_KORBANEL_FF), DB_IPORT_CLK, 0);
        U2B2_NETLIST::ATOM_OTERM_ABSTRACTION term(driver->get_output_term_by_type(DB_OPORT_COMBOUT, 0));
        return netlist.get_id_for_net(static_cast<int>(driver->get_id()), term, 0);
    }
};

POPULATED& populated() {
    static POPULATED once;
    return once;
}

void alm_solve(benchmark::State& state) {
    POPULATED& alms = populated();
    SOLVER_HARDWARE_ALE ale;
    CDB_IBR_LOGICAL_PORT const undefined = SOLVER_HARDWARE_ALE::UNDEFINED_PORT;
    for (auto& lut : ale.m_logical_to_lut_input_map)
        for (auto& record : lut)
            record = undefined;
    for (int ff = 0; ff < XJ_NUM_FFS; ++ff)
        ale.m_logical_to_sdata_map[ff] = ale.m_logical_to_d_map[ff] = undefined;
    t_xj_ale_error_status status;
    // Every variant must solve, or the figure would time failures.
    for (auto const& variant : alms.variants) {
        // The solver works on its own netlist, so the variant is copied in afresh before each
        // solve; the timed loop below does the same, and its figure includes the copy.
        ale.get_hardware_netlist()->copy_netlist(variant.get());
        if (ale.solve_ale(&status, 0, nullptr, false, E_ALM_FAMILY_SHARED_PAIR_CONTROLS, false) != 0)
            std::abort();
    }
    for (auto _ : state)
        for (int alm = 0; alm < s_alms; ++alm) {
            ale.get_hardware_netlist()->copy_netlist(alms.variants[static_cast<std::size_t>(alm % 8)].get());
            benchmark::DoNotOptimize(
                ale.solve_ale(&status, 0, nullptr, false, E_ALM_FAMILY_SHARED_PAIR_CONTROLS, false));
        }
    state.counters["alms"] = s_alms;
}
BENCHMARK(alm_solve)->Unit(benchmark::kMillisecond);

/// One plain pass over the same ALMs that enters every connected pin in a hash map.
void unordered_map_pins(benchmark::State& state) {
    POPULATED& alms = populated();
    std::unordered_map<std::uint32_t, std::uint32_t> pins;
    for (auto _ : state)
        for (int alm = 0; alm < s_alms; ++alm) {
            SOLVER_HARDWARE_NETLIST const& netlist = *alms.variants[static_cast<std::size_t>(alm % 8)];
            pins.clear();
            for (int block = 0; block < netlist.get_num_blocks(); ++block)
                for (int pin = 0; pin < netlist.get_block(block).get_num_input_pins(); ++pin) {
                    SOLVER_HARDWARE_NETLIST_EDGE const& edge = netlist.get_input_pin_const(block, pin)->edge;
                    // Unconnected pins are left out. The key holds the pin in its low eight bits
                    // and the block above them, so block 3, pin 5 becomes 773; keys stay distinct
                    // while pin numbers are below 256.
                    if (edge.connecting_block != SOLVER_UNCONNECTED)
                        pins.emplace(
                            static_cast<std::uint32_t>(block << 8 | pin),
                            static_cast<std::uint32_t>(edge.connecting_block << 8 | edge.connecting_pin));
                }
            benchmark::DoNotOptimize(pins.size());
        }
}
BENCHMARK(unordered_map_pins)->Unit(benchmark::kMillisecond);

} // namespace

BENCH_RATIO("mapforge: ALM solve, 20,000 filled ALMs / hash map of their pins", alm_solve, unordered_map_pins,
            10.0);
