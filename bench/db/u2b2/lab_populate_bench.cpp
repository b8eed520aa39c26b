/*
 * Measures how long it takes to route and port-map a large set of filled LABs, and how much memory
 * they hold. One set is built on first use and shared by all three benchmarks, so its construction
 * falls outside their timed loops. Each timed pass resets a LAB's routing block, solves its
 * control signals, populates and commits the rest, and then fills both port maps. A plain hash-map
 * pass over the same atoms serves as the baseline, and a run on about a tenth of the LABs shows
 * how the cost grows.
 */
#include "bench/support/bench.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/a2c_interface_impl.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module.h"
#include "db/u2b2/logic/u2b2_kd_lab_config_creator_module.h"
#include "db/u2b2/logic/u2b2_kd_lab_ibr_module_lcb.h"
#include "db/u2b2/netlist/u2b2_atom_netlist_abstraction.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "ddb/dev/model/dev_device.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/cga_interface.h"
#include "host/design/dbcm_chip.h"
#include "sample/devices/korbanel_lab_graph.h"
#include "sample/devices/korbanel_sample_device.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

/// Read once the arguments are known.
int lab_count() {
    // The function-local static fixes the count at the first call, so the fixture and the per-LAB
    // memory figure use the same number.
    static int const count = bench_size(20'000, 20);
    return count;
}

/// The resident set of the process, in MiB.
double resident_mib() {
    // The first two fields are the total and the resident size, in pages. With pages of 4096
    // bytes, 25,600 resident pages give 100 MiB. If the file cannot be opened, both stay 0 and so
    // does the result.
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

/// Well-filled LABs: in each ALM two four-input LUTs on the LAB's eight input nets, each feeding a register
/// of its half and leaving the LAB; the registers on one clock with an enable and a clear, and their
/// outputs leaving too. Every LAB stands at the sample's first LAB tile, so that one block instance names
/// the ports of all of them.
struct LABS {
    std::unique_ptr<CDB_ATOM_NETLIST> atoms = std::make_unique<CDB_ATOM_NETLIST>();
    // Built from the netlist, so it has to stay declared after `atoms`; in the same way `chip`
    // needs `device` before it.
    CGA_INTERFACE parameters{atoms.get()};
    std::unique_ptr<CDB_IBR_GRAPH> graph{korbanel_build_lab_graph()};
    KORBANEL_SAMPLE_DEVICE device = korbanel_build_sample_device({});
    DBCM_CHIP chip{device.m_block_model.get(), 0};
    std::vector<std::unique_ptr<U2B2_CONFIG>> configs;
    std::vector<std::unique_ptr<CDB_IBR_BLOCK>> blocks;
    std::unique_ptr<U2B2_NETLIST::NETLIST> view;
    std::unique_ptr<U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE> bridge;
    std::unique_ptr<U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION> abstraction;
    // The last member to be initialised, after the graph and the device but before the
    // constructor's body. The growth measured from here therefore leaves those two out and covers
    // the LABs.
    double mib_before = resident_mib();

    LABS() {
        // The instance is shared by the whole process and may already have been made by another
        // benchmark.
        if (!A2C_INTERFACE::get_instance())
            A2C_INTERFACE::create_instance();
        U2B2_CFG_DB_MANAGER* const manager = U2B2_CFG_DB_MANAGER::get_or_create_instance();
        // The global keeps the address of a member, which works because the only LABS object is a
        // static that never moves.
        cga_set_current_interface(&parameters);
        constexpr DB_INPUT_PORT_TYPE data[] = {DB_IPORT_DATAA, DB_IPORT_DATAB, DB_IPORT_DATAC,
                                               DB_IPORT_DATAD};
        for (int lab = 0; lab < lab_count(); ++lab) {
            auto config = std::make_unique<U2B2_CONFIG>(BCM_SYMBOL("lab"), BCM_SYMBOL("la_lab"));
            config->m_settings->set_symbol(BCM_SYMBOL("UID"), BCM_SYMBOL("lab_x1_y1"));
            // The input nets, like the clock, enable, clear and sink below, are atoms that never
            // enter the config, so to the LAB they lie outside. With the 40 cells this makes 52
            // atoms per LAB.
            std::vector<CDB_ATOM_NODE*> nets;
            for (int n = 0; n < 8; ++n)
                nets.push_back(atoms->create_node(CDB_KORBANEL_IO_PAD));
            CDB_ATOM_NODE* const clock = atoms->create_node(CDB_KORBANEL_IO_PAD);
            CDB_ATOM_NODE* const enable = atoms->create_node(CDB_KORBANEL_IO_PAD);
            CDB_ATOM_NODE* const clear = atoms->create_node(CDB_KORBANEL_IO_PAD);
            CDB_ATOM_NODE* const sink = atoms->create_node(CDB_KORBANEL_IO_PAD);
            // Each connection to the sink takes a new bit, so the 20 LUTs and 20 registers fill
            // bits 0 to 39.
            unsigned sink_bit = 0;
            // Creates a cell of the LAB: unlike the drivers above, it gets a coordinate in the
            // manager and is added to the config.
            auto const place = [&](CDB_ATOM_TYPE type, int sub) {
                CDB_ATOM_NODE* const atom = atoms->create_node(type);
                manager->set_location(atom->get_id(), GEN_COORD(1, 1, sub, 0));
                config->add_atom(atom->get_id());
                return atom;
            };
            for (int alm = 0; alm < 10; ++alm)
                for (int half = 0; half < 2; ++half) {
                    // Each ALM spans six sub-locations and each half three, with the LUT first and
                    // its register next. ALM 2, half 1 puts them at 15 and 16.
                    CDB_ATOM_NODE* const lut = place(CDB_KORBANEL_LCELL_COMB, 6 * alm + 3 * half);
                    // The mask varies with the LAB and the ALM, while the two halves of one ALM
                    // share it.
                    lut->set_lutmask(0x6996'A5C3'0FF0'9C63ULL + static_cast<unsigned>(lab + alm));
                    // In ALM 6, half 0 takes nets 6, 7, 0 and 1, and half 1 takes 1, 2, 3 and 4.
                    // The halves always share exactly one net, so an ALM needs seven different
                    // inputs.
                    for (int k = 0; k < 4; ++k)
                        atoms->connect(nets[(alm + 3 * half + k) % 8], DB_OPORT_COMBOUT, 0, lut, data[k], 0);
                    CDB_ATOM_NODE* const ff = place(CDB_KORBANEL_FF, 6 * alm + 3 * half + 1);
                    parameters.set_enum(ff->get_id(), CGA_ENUM_DATA_FF_PULSE_WIDTH, 1);
                    atoms->connect(lut, DB_OPORT_COMBOUT, 0, ff, DB_IPORT_DATAIN, 0);
                    atoms->connect(lut, DB_OPORT_COMBOUT, 0, sink, DB_IPORT_DATAA, sink_bit++);
                    atoms->connect(clock, DB_OPORT_COMBOUT, 0, ff, DB_IPORT_CLK, 0);
                    atoms->connect(enable, DB_OPORT_COMBOUT, 0, ff, DB_IPORT_ENA, 0);
                    atoms->connect(clear, DB_OPORT_COMBOUT, 0, ff, DB_IPORT_ACLR, 0);
                    atoms->connect(ff, DB_OPORT_REGOUT, 0, sink, DB_IPORT_DATAA, sink_bit++);
                }
            // Every LAB has its own block on the shared graph, so routing one leaves the others'
            // state alone although all stand at the same coordinate.
            blocks.push_back(CDB_IBR_GRAPH_BUILDER::new_block(graph.get(), GEN_COORD(1, 1, 0, 0)));
            config->m_block = blocks.back().get();
            configs.push_back(std::move(config));
        }
        // The view, bridge and abstraction are made over the finished netlist and shared, which is
        // why the configs receive them in a second loop.
        view = std::make_unique<U2B2_NETLIST::ATOM_NETLIST>(atoms.get(), nullptr);
        bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(view.get(), nullptr);
        abstraction = std::make_unique<U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION>(atoms.get());
        for (auto const& config : configs) {
            config->set_netlist_bridge(bridge.get());
            config->set_netlist_abstraction(abstraction.get());
        }
    }
};

LABS& labs() {
    static LABS once;
    return once;
}

/// The routing road of the creator for each LAB (control block, ALMs, commit), then both port maps.
void populate_and_map(benchmark::State& state, std::size_t count) {
    LABS& all = labs();
    U2B2_KD_LAB_CONFIG_CREATOR_MODULE creator;
    for (auto _ : state) {
        // Made inside the loop, so each pass fills empty maps and pays for building and dropping
        // them.
        U2B2_PORT_MAP_DB maps;
        for (std::size_t i = 0; i < count; ++i) {
            U2B2_CONFIG* const config = all.configs[i].get();
            // Clears what the previous pass committed to this block; otherwise later passes would
            // start from a routed one.
            config->m_block->reset_all_routed();
            U2B2_KD_LAB_LCB_SOLVER lcb;
            lcb.solve_lcb(config);
            // The populate step leaves its decisions in m_lab_solver, and the commit takes only
            // the block, so the two have to run as a pair before the next LAB uses the same
            // solver.
            creator.m_lab_solver->populate_from_u2b_cfg(*config);
            creator.m_lab_solver->commit_decisions_to_ibr_graph(config->m_block);
            creator.port_map_timing(&maps, config, &all.chip);
            creator.port_map_top_level(&maps, config, &all.chip);
        }
        benchmark::DoNotOptimize(maps.m_port_map_timing.size());
    }
    state.counters["labs"] = static_cast<double>(count);
    // The inverted rate is the time in seconds per LAB: 1,000 LABs in each of 5 iterations over
    // 0.5 s give 0.0001 s, or 100 microseconds.
    state.counters["us_per_lab"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Divided by the full count and not by `count`, because all LABs stay in memory even when only
    // a tenth of them is run.
    state.counters["mib_per_1000_labs"] = (resident_mib() - all.mib_before) * 1000.0 / lab_count();
    state.counters["resident_mib"] = resident_mib();
}

void lab_populate_and_maps(benchmark::State& state) {
    populate_and_map(state, labs().configs.size());
}
BENCHMARK(lab_populate_and_maps)->Unit(benchmark::kMillisecond);

void lab_populate_and_maps_tenth(benchmark::State& state) {
    // The added one keeps the count above zero for small sets: 20 LABs give 3, and 20,000 give
    // 2,001.
    populate_and_map(state, labs().configs.size() / 10 + 1);
}
BENCHMARK(lab_populate_and_maps_tenth)->Unit(benchmark::kMillisecond);

/// One plain pass over the same atoms that enters every connected term in a hash map: one map for the whole
/// design, made and dropped in each pass, as the port maps are.
void lab_unordered_map_terms(benchmark::State& state) {
    LABS& all = labs();
    for (auto _ : state) {
        // The key has no term index, which loses nothing here: no cell has two connected inputs of
        // one type. Each of the 40 cells has four inputs and one output in use, so a LAB adds 200
        // entries.
        std::unordered_map<std::uint64_t, std::uint32_t> terms;
        for (auto const& config : all.configs) {
            for (unsigned const atom : config->m_atom_ids) {
                CDB_ATOM_NODE const* const node = all.atoms->get_node(atom);
                for (CDB_ATOM_ITERM const* term : node->input_terms())
                    if (term && term->get_source())
                        terms.emplace(std::uint64_t{atom} << 32 |
                                          static_cast<std::uint32_t>(term->get_type()),
                                      term->get_source()->get_my_node()->get_id());
                for (CDB_ATOM_OTERM const* term : node->output_terms())
                    if (term && term->get_first_fanout())
                        terms.emplace(std::uint64_t{atom} << 32 | 0x8000'0000U |
                                          static_cast<std::uint32_t>(term->get_type()),
                                      atom);
            }
        }
        benchmark::DoNotOptimize(terms.size());
    }
}
BENCHMARK(lab_unordered_map_terms)->Unit(benchmark::kMillisecond);

} // namespace

BENCH_RATIO("mapforge: LAB populate and both port maps, 20,000 LABs of 40 cells / hash map of their terms",
            lab_populate_and_maps, lab_unordered_map_terms, 10.0);
BENCH_RATIO("mapforge: LAB populate and both port maps, 20,000 LABs / a tenth of them", lab_populate_and_maps,
            lab_populate_and_maps_tenth, 12.0);
// The counter is found by its name, so this string has to match the one set in populate_and_map().
BENCH_FIGURE("mapforge: LAB populate and both port maps, resident memory in MiB", lab_populate_and_maps,
             "resident_mib", 3072.0);
