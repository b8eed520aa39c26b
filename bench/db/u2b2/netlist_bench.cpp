/*
 * Compares two ways of walking the same netlist: through the light view, which looks terms up by
 * symbol, and directly on the host's node and term objects. Both benchmarks share one random
 * design and add up the same facts for each input term, namely connection, VCC tie, global routing
 * and driver id, plus the fanout of each output. The two loops must stay equivalent, or their
 * ratio no longer measures the cost of the view alone.
 */
#include "bench/support/bench.h"
#include "db/u2b2/netlist/u2b2_atom_netlist_abstraction.h"
#include "host/design/cdb_atom_netlist.h"

#include <random>
#include <vector>

namespace {

using namespace U2B2_NETLIST;

constexpr DB_INPUT_PORT_TYPE s_inputs[] = {DB_IPORT_DATAA, DB_IPORT_DATAB, DB_IPORT_DATAC, DB_IPORT_DATAD};

/// Combinational cells with four inputs each, driven by random earlier cells, a few tied or global.
struct DESIGN {
    CDB_ATOM_NETLIST netlist;
    // Both walks ask for ids 0 to atoms - 1, so they rely on the netlist numbering its nodes
    // consecutively from zero.
    unsigned atoms = static_cast<unsigned>(bench_size(200'000, 500));

    DESIGN() {
        // The fixed seed gives the same netlist in each run.
        std::mt19937 random(7);
        std::vector<CDB_ATOM_NODE*> nodes;
        for (unsigned id = 0; id < atoms; ++id) {
            CDB_ATOM_NODE* const node = netlist.create_node(CDB_KORBANEL_LCELL_COMB);
            netlist.create_output_term(node, DB_OPORT_COMBOUT, 0);
            for (DB_INPUT_PORT_TYPE const type : s_inputs) {
                CDB_ATOM_ITERM* const term = netlist.create_input_term(node, type, 0);
                // Of the 16 values, 0 ties the term to VCC, 1 and 2 leave it without a driver, and
                // 3 to 15 connect it to an earlier cell.
                unsigned const roll = random() % 16;
                // The test on id keeps the first cell from taking a remainder by zero; drawing
                // only from earlier cells keeps the netlist free of loops.
                if (roll == 0)
                    term->tie(CDB_TIE_VCC);
                else if (id > 0 && roll > 2)
                    nodes[random() % id]->output_terms()[0]->insert_fanout(term);
                if (roll == 1)
                    term->set_global_routing_code(5);
            }
            nodes.push_back(node);
        }
    }
};

DESIGN& design() {
    static DESIGN the_design;
    return the_design;
}

/// Every term of every atom, by id and port type, with its flags and its driver.
void light_view_term_walk(benchmark::State& state) {
    DESIGN& d = design();
    ATOM_NETLIST_ABSTRACTION const light(&d.netlist);
    std::vector<VSYM> inputs;
    // The symbols are fetched before the loop, so the timing covers lookups by symbol but not the
    // conversion from port type.
    for (DB_INPUT_PORT_TYPE const type : s_inputs)
        inputs.push_back(iterm_type_symbol(type));
    VSYM const combout = oterm_type_symbol(DB_OPORT_COMBOUT);
    for (auto _ : state) {
        unsigned sum = 0;
        for (unsigned id = 0; id < d.atoms; ++id) {
            ATOM_NODE_ABSTRACTION const node = light.get_node(id);
            for (VSYM const type : inputs) {
                ATOM_ITERM_ABSTRACTION const term = node.get_iterm_by_type(type, 0);
                sum += term.is_connected() + term.is_vcc() + term.is_global();
                ATOM_NODE_ABSTRACTION const driver = term.get_driver_node();
                sum += driver.is_null() ? 0 : driver.get_id();
            }
            sum += node.get_oterm_by_type(combout, 0).has_fanout();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(light_view_term_walk)->Unit(benchmark::kMillisecond);

/// The same walk on the compiler database's own objects.
void host_netlist_term_walk(benchmark::State& state) {
    DESIGN& d = design();
    for (auto _ : state) {
        unsigned sum = 0;
        for (unsigned id = 0; id < d.atoms; ++id) {
            CDB_ATOM_NODE const* const node = d.netlist.get_node(id);
            for (DB_INPUT_PORT_TYPE const type : s_inputs) {
                CDB_ATOM_ITERM const* const term = node->get_input_term_by_type(type, 0);
                // The middle addend is the counterpart of is_vcc() in the other walk: connected,
                // yet with neither a source nor an inversion.
                sum += term->is_connected() +
                       (term->is_connected() && !term->get_source() && !term->is_inverted()) +
                       (term->get_global_routing_code() != 0);
                CDB_ATOM_OTERM const* const source = term->get_source();
                sum += source ? source->get_my_node()->get_id() : 0;
            }
            sum += node->get_output_term_by_type(DB_OPORT_COMBOUT, 0)->get_first_fanout() != nullptr;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(host_netlist_term_walk)->Unit(benchmark::kMillisecond);

BENCH_RATIO("mapforge: every term through the light view / on the host's netlist", light_view_term_walk,
            host_netlist_term_walk, 3.0);

} // namespace
