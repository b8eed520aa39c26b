/*
 * Times the solving of LAB control signals, that is clocks, enables, clears and loads, on LABs
 * filled with flip-flops alone. The set is built once on first use and shared by both benchmarks.
 * Each timed solve is preceded by a reset of the LAB's routing block, so every pass does the full
 * work again. The baseline enters the connected inputs of the same flip-flops in a hash map.
 */
#include "bench/support/bench.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/a2c_interface_impl.h"
#include "db/u2b2/logic/u2b2_kd_lab_ibr_module_lcb.h"
#include "db/u2b2/netlist/u2b2_atom_netlist_abstraction.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/cga_interface.h"
#include "sample/devices/korbanel_lab_graph.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

int const s_labs = bench_size(2'000, 20);

/// Well-filled LABs: forty flip-flops each, in every flip-flop place, on a global and a local clock with
/// two enables, one shared clear, and a synchronous clear and load on every other ALM.
struct LABS {
    std::unique_ptr<CDB_ATOM_NETLIST> atoms = std::make_unique<CDB_ATOM_NETLIST>();
    CGA_INTERFACE parameters{atoms.get()};
    std::unique_ptr<CDB_IBR_GRAPH> graph{korbanel_build_lab_graph()};
    std::vector<std::unique_ptr<U2B2_CONFIG>> configs;
    std::vector<std::unique_ptr<CDB_IBR_BLOCK>> blocks;
    std::unique_ptr<U2B2_NETLIST::NETLIST> view;
    std::unique_ptr<U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE> bridge;
    std::unique_ptr<U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION> abstraction;

    LABS() {
        // The instance is global to the process, so one that already exists is kept.
        if (!A2C_INTERFACE::get_instance())
            A2C_INTERFACE::create_instance();
        U2B2_CFG_DB_MANAGER* const manager = U2B2_CFG_DB_MANAGER::get_or_create_instance();
        cga_set_current_interface(&parameters);
        for (int lab = 0; lab < s_labs; ++lab) {
            auto config = std::make_unique<U2B2_CONFIG>(BCM_SYMBOL("lab"), BCM_SYMBOL("la_lab"));
            config->m_settings->set_symbol(BCM_SYMBOL("UID"), BCM_SYMBOL("lab"));
            // By index: the global clock, the local clock, two enables, the asynchronous clear,
            // the synchronous clear and the load. These drivers are not added to the config, so
            // they lie outside the LAB.
            CDB_ATOM_NODE* const nets[] = {net(), net(), net(), net(), net(), net(), net()};
            for (int alm = 0; alm < 10; ++alm)
                for (int place : {1, 2, 4, 5}) {
                    CDB_ATOM_NODE* const ff = atoms->create_node(CDB_KORBANEL_FF);
                    // The LABs are laid out 100 to a row: LAB 250 stands at x 51, y 3. Within a
                    // LAB, ALM 3 and place 4 give sub-location 22.
                    manager->set_location(ff->get_id(),
                                          GEN_COORD(1 + lab % 100, 1 + lab / 100, 6 * alm + place, 0));
                    config->add_atom(ff->get_id());
                    parameters.set_enum(ff->get_id(), CGA_ENUM_DATA_FF_PULSE_WIDTH, 1);
                    // Places 1 and 2 use the global clock and the first enable, places 4 and 5 the
                    // local clock and the second enable, so every ALM carries both clocks.
                    bool const top = place < 3;
                    tie(nets[top ? 0 : 1], ff, DB_IPORT_CLK, top);
                    tie(nets[top ? 2 : 3], ff, DB_IPORT_ENA, false);
                    tie(nets[4], ff, DB_IPORT_ACLR, false);
                    // Only odd ALMs get these two, so 20 of the 40 flip-flops use them and the
                    // solver has to deal with both kinds in one LAB.
                    if (alm % 2) {
                        tie(nets[5], ff, DB_IPORT_SCLR, false);
                        tie(nets[6], ff, DB_IPORT_SLOAD, false);
                    }
                }
            blocks.push_back(CDB_IBR_GRAPH_BUILDER::new_block(graph.get(), GEN_COORD(1, 1, 0, 0)));
            config->m_block = blocks.back().get();
            configs.push_back(std::move(config));
        }
        // Made after the loop, over the complete netlist, and then shared by all configs.
        view = std::make_unique<U2B2_NETLIST::ATOM_NETLIST>(atoms.get(), nullptr);
        bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(view.get(), nullptr);
        abstraction = std::make_unique<U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION>(atoms.get());
        for (auto const& config : configs) {
            config->set_netlist_bridge(bridge.get());
            config->set_netlist_abstraction(abstraction.get());
        }
    }

    CDB_ATOM_NODE* net() { return atoms->create_node(CDB_KORBANEL_LCELL_COMB); }
    // The connection comes first because the routing code is set on the sink's input term, which
    // is looked up by type afterwards. Only the first clock is tied as global.
    void tie(CDB_ATOM_NODE* driver, CDB_ATOM_NODE* sink, DB_INPUT_PORT_TYPE type, bool global) {
        atoms->connect(driver, DB_OPORT_COMBOUT, 0, sink, type, 0);
        if (global)
            sink->get_input_term_by_type(type, 0)->set_global_routing_code(1);
    }
};

LABS& labs() {
    static LABS once;
    return once;
}

void lcb_solve(benchmark::State& state) {
    LABS& all = labs();
    // One solver serves all LABs and all iterations, so any state it keeps has to be renewed by
    // solve_lcb() itself.
    U2B2_KD_LAB_LCB_SOLVER solver;
    for (auto _ : state)
        for (auto const& config : all.configs) {
            // Without the reset, every pass after the first would meet the routing left by the one
            // before.
            config->m_block->reset_all_routed();
            benchmark::DoNotOptimize(solver.solve_lcb(config.get()));
        }
    state.counters["labs"] = s_labs;
}
BENCHMARK(lcb_solve)->Unit(benchmark::kMillisecond);

/// One plain pass over the same atoms that enters every connected term in a hash map.
void unordered_map_terms(benchmark::State& state) {
    LABS& all = labs();
    // The map outlives the passes and is cleared for each LAB, so it never holds more than one
    // LAB's terms. That is 160 entries: three inputs on each of the 40 flip-flops and two more on
    // 20 of them.
    std::unordered_map<std::uint64_t, std::uint32_t> terms;
    for (auto _ : state)
        for (auto const& config : all.configs) {
            terms.clear();
            for (unsigned const atom : config->m_atom_ids) {
                CDB_ATOM_NODE const* const node = all.atoms->get_node(atom);
                for (CDB_ATOM_ITERM const* term : node->input_terms())
                    if (term->get_source())
                        terms.emplace(std::uint64_t{atom} << 32 |
                                          static_cast<std::uint32_t>(term->get_type()),
                                      term->get_source()->get_my_node()->get_id());
            }
            benchmark::DoNotOptimize(terms.size());
        }
}
BENCHMARK(unordered_map_terms)->Unit(benchmark::kMillisecond);

} // namespace

// Both sides run over the same LABs, so the ratio does not depend on how many there are as long as
// both costs grow in proportion.
BENCH_RATIO("mapforge: LAB control-block solve, 2,000 LABs of 40 flip-flops / hash map of their terms",
            lcb_solve, unordered_map_terms, 10.0);
