#include "bench/support/bench.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/logic/u2b2_kd_lutram_config_creator_module.h"
#include "db/u2b2/logic/u2b2_kd_lutram_ibr.h"
#include "db/u2b2/logic/u2b2_lutram_config_helper.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "ddb/dev/model/dev_device.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/dbcm_chip.h"
#include "host/design/vsym_property_table.h"
#include "sample/devices/korbanel_lab_graph.h"
#include "sample/devices/korbanel_sample_device.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

/// Read once the arguments are known.
int mlab_count() {
    static int const count = bench_size(2'000, 4);
    return count;
}

/// Well-filled memory MLABs: ten two-bit words, one in every other slice, each with its five write and
/// five read address bits, a byte enable, a clock and a write enable, both outputs read. Every MLAB stands
/// at the sample's MLAB tile, so that one block instance names the ports of all of them.
struct MLABS {
    std::unique_ptr<CDB_ATOM_NETLIST> atoms = std::make_unique<CDB_ATOM_NETLIST>();
    std::unique_ptr<CDB_IBR_GRAPH> graph{korbanel_build_mlab_graph()};
    KORBANEL_SAMPLE_DEVICE device = korbanel_build_sample_device({});
    DBCM_CHIP chip{device.m_block_model.get(), 0};
    std::vector<std::unique_ptr<U2B2_CONFIG>> configs;
    std::vector<std::unique_ptr<CDB_IBR_BLOCK>> blocks;
    std::unique_ptr<U2B2_NETLIST::NETLIST> view;
    std::unique_ptr<U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE> bridge;

    MLABS() {
        U2B2_CFG_DB_MANAGER* const manager = U2B2_CFG_DB_MANAGER::get_or_create_instance();
        BCM_HPATH const* const path = device.m_block_model->get_instance(3, 1, 0)->get_path();
        for (int mlab = 0; mlab < mlab_count(); ++mlab) {
            auto config = std::make_unique<U2B2_CONFIG>(BCM_SYMBOL("mlab"), BCM_SYMBOL("la_mlab"));
            config->m_instance_path = path;
            std::vector<CDB_ATOM_NODE*> nets;
            for (int n = 0; n < 12; ++n)
                nets.push_back(atoms->create_node(CDB_KORBANEL_IO_PAD));
            CDB_ATOM_NODE* const sink = atoms->create_node(CDB_KORBANEL_IO_PAD);
            unsigned sink_bit = 0;
            for (int word = 0; word < 10; ++word) {
                CDB_ATOM_NODE* const ram = atoms->create_node(CDB_KORBANEL_LUTRAM);
                manager->set_location(ram->get_id(), GEN_COORD(3, 1, 6 * word, 0));
                config->add_atom(ram->get_id());
                for (unsigned bit = 0; bit < 2; ++bit) {
                    atoms->connect(nets[(word + bit) % 12], DB_OPORT_COMBOUT, 0, ram, DB_IPORT_PORTADATAIN,
                                   bit);
                    atoms->connect(ram, DB_OPORT_PORTBDATAOUT, bit, sink, DB_IPORT_DATAA, sink_bit++);
                }
                for (unsigned bit = 0; bit < 5; ++bit) {
                    atoms->connect(nets[2 + bit], DB_OPORT_COMBOUT, 0, ram, DB_IPORT_PORTAADDR, bit);
                    atoms->connect(nets[7 + bit], DB_OPORT_COMBOUT, 0, ram, DB_IPORT_PORTBADDR, bit);
                }
                atoms->connect(nets[0], DB_OPORT_COMBOUT, 0, ram, DB_IPORT_PORTABYTEENAMASKS, 0);
                atoms->connect(nets[1], DB_OPORT_COMBOUT, 0, ram, DB_IPORT_CLK0, 0);
                atoms->connect(nets[11], DB_OPORT_COMBOUT, 0, ram, DB_IPORT_ENA0, 0);
            }
            blocks.push_back(CDB_IBR_GRAPH_BUILDER::new_block(graph.get(), GEN_COORD(3, 1, 0, 0)));
            config->m_block = blocks.back().get();
            configs.push_back(std::move(config));
        }
        view = std::make_unique<U2B2_NETLIST::ATOM_NETLIST>(atoms.get(), nullptr);
        bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(view.get(), nullptr);
        for (auto const& config : configs)
            config->set_netlist_bridge(bridge.get());
    }
};

MLABS& mlabs() {
    static MLABS once;
    return once;
}

/// The memory road of the creator for each MLAB (binder, then the helper's three steps per slice on fresh
/// settings), then both port maps.
void mlab_populate_and_maps(benchmark::State& state) {
    MLABS& all = mlabs();
    U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE creator;
    U2B2_LUTRAM_CONFIG_HELPER helper;
    for (auto _ : state) {
        U2B2_PORT_MAP_DB maps;
        for (auto const& config : all.configs) {
            VSYM_PROPERTY_TABLE::release(config->m_settings);
            config->m_settings = VSYM_PROPERTY_TABLE::create();
            U2B2_KD_LUTRAM_IBR_SOLVER(config.get()).populate_ibr();
            for (unsigned const atom : config->m_atom_ids) {
                helper.populate_atom_slice_index(config.get(), atom);
                helper.populate_leout_port_type(config.get(), atom);
                helper.set_lcb_input_port_info(config.get(), atom);
            }
            creator.port_map_timing(&maps, config.get(), &all.chip);
            creator.port_map_top_level(&maps, config.get(), &all.chip);
        }
        benchmark::DoNotOptimize(maps.m_port_map_timing.size());
    }
    state.counters["us_per_mlab"] =
        benchmark::Counter(static_cast<double>(all.configs.size()) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(mlab_populate_and_maps)->Unit(benchmark::kMillisecond);

/// One plain pass over the same atoms that enters every connected term in a hash map: one map for the whole
/// design, made and dropped in each pass, as the port maps are.
void mlab_unordered_map_terms(benchmark::State& state) {
    MLABS& all = mlabs();
    for (auto _ : state) {
        std::unordered_map<std::uint64_t, std::uint32_t> terms;
        for (auto const& config : all.configs) {
            for (unsigned const atom : config->m_atom_ids) {
                CDB_ATOM_NODE const* const node = all.atoms->get_node(atom);
                for (CDB_ATOM_ITERM const* term : node->input_terms())
                    if (term && term->get_source())
                        terms.emplace(std::uint64_t{atom} << 32 |
                                          static_cast<std::uint32_t>(term->get_type()) << 8 |
                                          term->get_index(),
                                      term->get_source()->get_my_node()->get_id());
                for (CDB_ATOM_OTERM const* term : node->output_terms())
                    if (term && term->get_first_fanout())
                        terms.emplace(std::uint64_t{atom} << 32 | 0x8000'0000U |
                                          static_cast<std::uint32_t>(term->get_type()) << 8 |
                                          term->get_index(),
                                      atom);
            }
        }
        benchmark::DoNotOptimize(terms.size());
    }
}
BENCHMARK(mlab_unordered_map_terms)->Unit(benchmark::kMillisecond);

} // namespace

// The target is the one for the logic blocks' populate and port maps. Each slice writes a dozen settings
// under keys that name its atom, so they are formatted and interned for each atom; the maps read every term
// through the netlist's views and look each block port up by name.
BENCH_RATIO(
    "mapforge: memory MLAB populate and both port maps, 2,000 MLABs of 10 words / hash map of their terms",
    mlab_populate_and_maps, mlab_unordered_map_terms, 10.0);
