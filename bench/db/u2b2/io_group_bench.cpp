#include "bench/support/bench.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "host/core/msg.h"
#include "tests/db/u2b2/io/io_group_fixture.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace IO_TEST;

/// The blocks that one group's atoms sit on: a cell right in the I/O block, each register's cell and
/// every DQS sub-block's cells, a second one and one of another implementation in the delay sub-block.
char const* const s_cells[] = {"io_cell",   "ereg_cell",    "oreg_cell",    "ireg_cell",
                               "oct_cell",  "clk_gen_cell", "pst_cell",     "delay_cell",
                               "scan_cell", "fifo_cell",    "delay_cell_2", "delay_cell_other"};

/// `groups` x16 groups on a netlist of `atoms` atoms. Each group holds two atoms on each of its cells and
/// a DQS delay chain driven from the core; the rest of the netlist is core logic, one long chain of
/// registers, so that every atom has a connected input and output.
class IO_GROUPS {
public:
    IO_GROUPS(int groups, int atoms) : m_group(8, groups - 1) {
        m_groups.push_back(m_group.m_group);
        m_groups.insert(m_groups.end(), m_group.m_more_groups.begin(), m_group.m_more_groups.end());
        TEST_OTERM* previous = nullptr;
        auto const chained = [&](CDB_ATOM_NODE* atom) {
            m_ids.push_back(atom->get_id());
            TEST_ATOM* const view = static_cast<TEST_ATOM*>(m_group.m_view.get_node(atom->get_id()).get());
            TEST_ITERM* const input = m_group.m_view.add_input(view, DB_IPORT_DATAIN);
            if (previous != nullptr)
                TEST_NETLIST::connect(previous, input);
            previous = m_group.m_view.add_output(view, DB_OPORT_COUT);
        };
        int made = 0;
        for (U2B2_CONFIG* const group : m_groups) {
            for (char const* const cell : s_cells) {
                for (int copy = 0; copy < 2; ++copy) {
                    CDB_ATOM_NODE* const atom =
                        m_group.add_atom("a" + std::to_string(made++), cell, CDB_BASIC_FF, false);
                    group->add_atom(atom->get_id());
                    chained(atom);
                }
            }
            CDB_ATOM_NODE* const chain =
                m_group.add_atom("a" + std::to_string(made++), "chain_0", GK_BASIC_DELAY_CHAIN, false);
            group->add_atom(chain->get_id());
            CDB_ATOM_NODE* const driver =
                m_group.add_atom("a" + std::to_string(made++), "", CDB_BASIC_FF, false);
            driver->set_in_periphery(false);
            m_group.m_atoms->connect(driver, DB_OPORT_COUT, 0, chain, GK_IPORT_DELAY_CONTROL, 0);
            chained(chain);
            chained(driver);
        }
        MSG_CHECK_MSG(made <= atoms, "The groups need more atoms than the netlist has");
        while (made < atoms)
            chained(m_group.add_atom("a" + std::to_string(made++), "", CDB_BASIC_FF, false));
    }

    /// Populates and timing-maps every group, as the host's driver runs them; the first group's DQS
    /// first atom's input in the timing map.
    std::size_t populate_and_map_all() {
        for (U2B2_CONFIG* const group : m_groups)
            m_group.m_creator.populate_config(group, &m_group.m_chip_entry, &m_group.m_model.m_device);
        U2B2_PORT_MAP_DB port_maps;
        for (U2B2_CONFIG const* const group : m_groups)
            m_group.m_creator.port_map_timing(&port_maps, group, &m_group.m_chip);
        unsigned const first = *m_groups.front()->m_atom_ids.begin();
        auto const* const view = static_cast<TEST_ATOM const*>(m_group.m_view.get_node(first).get());
        return port_maps.get(U2B2_LOGICAL_PORT(first, view->m_iterms.front()->get_type(), 0), TIMING).size();
    }

    /// The baseline: one plain pass over the netlist's atoms that enters every connected term.
    std::size_t plain_pass() {
        std::unordered_map<void const*, unsigned> terms;
        for (unsigned const id : m_ids) {
            NODE_PTR const node = m_group.m_view.get_node(id);
            for (auto term = node->iterm_begin(), end = node->iterm_end(); *term != *end; ++*term)
                if (ITERM_PTR const iterm = **term; iterm && iterm->is_connected())
                    terms.emplace(iterm.get(), id);
            for (auto term = node->oterm_begin(), end = node->oterm_end(); *term != *end; ++*term)
                if (OTERM_PTR const oterm = **term; oterm && oterm->has_fanout())
                    terms.emplace(oterm.get(), id);
        }
        return terms.size();
    }

private:
    TEST_GROUP m_group;
    std::vector<U2B2_CONFIG*> m_groups;
    /// Every atom of the netlist.
    std::vector<unsigned> m_ids;
};

int netlist_atoms() {
    return bench_size(200'000, 2'000);
}

void map_40_io_groups(benchmark::State& state) {
    IO_GROUPS fixture(bench_size(40, 4), netlist_atoms());
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.populate_and_map_all());
}
BENCHMARK(map_40_io_groups)->Unit(benchmark::kMillisecond);

void map_400_io_groups(benchmark::State& state) {
    IO_GROUPS fixture(bench_size(400, 40), netlist_atoms());
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.populate_and_map_all());
}
BENCHMARK(map_400_io_groups)->Unit(benchmark::kMillisecond);

void plain_pass_io_group_netlist(benchmark::State& state) {
    IO_GROUPS fixture(bench_size(40, 4), netlist_atoms());
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.plain_pass());
}
BENCHMARK(plain_pass_io_group_netlist)->Unit(benchmark::kMillisecond);

// Each group's population rebuilds its map of the whole netlist, so the groups cost their number times
// the netlist's size. The bounds follow from that: 40 groups take at most one plain pass over the netlist
// each, and ten times the groups on the same netlist (the groups grow, not the netlist, which keeps the run
// small) take at most 12 times as long.
BENCH_RATIO("mapforge: I/O groups populate and timing map, 40 groups / one plain pass over 200,000 atoms",
            map_40_io_groups, plain_pass_io_group_netlist, 40.0);
BENCH_RATIO("mapforge: I/O groups populate and timing map, 400 groups / 40 groups", map_400_io_groups,
            map_40_io_groups, 12.0);

} // namespace
