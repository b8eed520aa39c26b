/*
 * Times the block walker over chips of identical tiles at two sizes, ten to one, to show how its
 * time grows with the tile count. The fixture builds the die, the routing network, the atoms and
 * one configuration per tile; each pass then takes a new walker through all the configurations
 * while a visitor counts the calls it gets. The fixture sets the current device and uses the one
 * configuration manager, and ends both in its destructor, so two fixtures must not live at once.
 */
#include "bench/db/u2b2/walked_tile_die.h"
#include "bench/support/bench.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_blc_walker.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_device_builder.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// With the LAB's input and output and the LUT's input and output, four more elements, this makes
// the 500 of a tile.
constexpr int s_inner_elements = 496;
constexpr int s_tiles_per_row = 100;

/// `tiles` tiles of 500 routing elements each: a LAB input feeds a tree of 496 elements of its ALM, one of
/// which reaches the input of the tile's LUT atom; the atom's output runs to the LAB's output.
class TILES {
public:
    explicit TILES(int tiles) {
        ZORD_DIE_INFO* const die = bench_make_current_walked_tile_device();
        // The extra row takes in a last row that is not full: 20 tiles give 20 / 100 + 1 = 1 row,
        // and 1,000 give 11, of which tiles 0 to 999 use the first ten.
        ZORD_DIE_BUILDER builder(die, s_tiles_per_row, tiles / s_tiles_per_row + 1);
        bench_add_walked_tile_types(builder, s_inner_elements);
        DBCM_DEVICE_BUILDER model(m_model);
        DBCM_INTENT const* const intent =
            model.add_intent(BCM_SYMBOL("la_tile"), model.add_block(BCM_SYMBOL("tile"), {}));

        auto* const network = new CDB_RE_NETWORK;
        auto* const netlist = new CDB_ATOM_NETLIST;
        m_chip.set_blc_re_network(network);
        m_chip.set_atom_netlist(netlist);
        CDB_ATOM_NODE* const sink = netlist->create_node(CDB_LOGIC_ATOM, "sink");
        U2B2_CFG_DB_MANAGER* const manager = U2B2_CFG_DB_MANAGER::get_or_create_instance();
        ZORD_ROUTE_INFO const& route = *die->get_route_info();
        // The view indexes the atoms it is made over; the configurations get it once they are all there.
        m_view = std::make_unique<VIEW_HOLDER>();

        for (int t = 0; t < tiles; ++t) {
            int const x = t % s_tiles_per_row;
            int const y = t / s_tiles_per_row;
            // The three blocks nest, LAB over ALM over LUT, at one x and y. The LUT's 2 comes back
            // in `set_location` below, so the atom sits at the LUT's coordinates.
            unsigned const lab = builder.add_block(DEV_ELEMENT_LAB, x, y, 0, ZORD_ILLEGAL_GID, {}, 1);
            unsigned const alm = builder.add_block(DEV_ELEMENT_ALM, x, y, 1, lab, "alm");
            unsigned const lut = builder.add_block(DEV_ELEMENT_LUT_CELL, x, y, 2, alm, "lut");
            auto const port = [&](unsigned block, char direction, char const* name, int bit) {
                return static_cast<VGL::UID32>(ZORD_DIE_READER::node_value(
                    route, builder.add_block_port_element(DEV_ELEMENT_LOCAL, block, direction, name, bit)));
            };
            // `inner[0]` is the LAB's input, and element k lands at index k + 1 under `inner[k /
            // 2]`: k = 0 and 1 hang on the root, k = 2 and 3 on `inner[1]`. The parent's index is
            // always the smaller one, so the parent is already in the vector.
            std::vector<VGL::UID32> inner;
            inner.push_back(network->add_root(port(lab, 'I', "din", 0)));
            for (int k = 0; k < s_inner_elements; ++k)
                inner.push_back(
                    network->add_child(inner[static_cast<std::size_t>(k) / 2], port(alm, 'R', "r", k)));
            // `inner[10]` was made with k = 9, below `inner[4]`, `inner[1]` and the root, so the
            // LUT's input lies four steps below the LAB's input, while the rest of the tree leads
            // to no atom.
            network->add_child(inner[10], port(lut, 'I', "dataa", 0));
            // The LUT's output starts a tree of its own; no routing joins it to the LUT's input,
            // and only the atom lies between the two.
            network->add_child(network->add_root(port(lut, 'O', "combout", 0)), port(lab, 'O', "dout", 0));

            CDB_ATOM_NODE* const atom = netlist->create_node(CDB_LOGIC_ATOM);
            netlist->create_input_term(atom, DB_IPORT_DATAA, 0);
            netlist->connect(atom, DB_OPORT_COMBOUT, 0, sink, DB_IPORT_DATAB, static_cast<unsigned>(t));
            manager->set_location(atom->get_id(), GEN_COORD{x, y, 2, 0});
            DBCM_INTENT_INSTANCE const* const instance =
                model.add_instance(nullptr, BCM_SYMBOL("tile_" + std::to_string(t)), intent, {x, y, 0});
            auto& config = m_configs.emplace_back(
                std::make_unique<U2B2_CONFIG>(BCM_SYMBOL("tile"), BCM_SYMBOL("la_tile")));
            config->m_instance_path = instance->get_path();
            config->add_atom(atom->get_id());
        }
        m_view->m_netlist.reset(U2B2_NETLIST_FACTORY::create(nullptr, netlist, nullptr));
        m_view->m_bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(m_view->m_netlist.get(), nullptr);
        for (auto const& config : m_configs)
            config->set_netlist_bridge(m_view->m_bridge.get());
    }

    ~TILES() {
        // The configurations go before the manager and the device they were built with; the view,
        // the chip and the model are members and go after this body.
        m_configs.clear();
        U2B2_CFG_DB_MANAGER::destroy_instance();
        DMGR_UTILITY::set_current_device(nullptr);
    }

    /// Walks every tile from its input, as a creator does, and returns the number of unmapped ports.
    std::size_t walk_all(U2B2_BLC_WALKER& walker, U2B2_BLC_VISITOR& visitor) {
        std::size_t unmapped = 0;
        for (auto const& config : m_configs) {
            walker.prepare_to_walk_block(config.get(), &m_chip, &m_model);
            walker.walk_intrablock_routing_from_toplevel_port(config.get(), &m_chip, &m_model, "INPUT",
                                                              "din[0]", &visitor);
            unmapped += walker.get_unmapped_logical_ports(config->m_instance_path->get_name().cname()).size();
        }
        return unmapped;
    }

private:
    DBCM_DEVICE m_model;
    CDB_CHIP_DB_ENTRY m_chip;
    struct VIEW_HOLDER {
        std::unique_ptr<U2B2_NETLIST::NETLIST> m_netlist;
        // Declared after the netlist it points to, so it is destroyed first.
        std::unique_ptr<ATOM_ROUTE_NETLIST_BRIDGE_IMPL> m_bridge;
    };
    std::unique_ptr<VIEW_HOLDER> m_view;
    std::vector<std::unique_ptr<U2B2_CONFIG>> m_configs;
};

/// Counts the calls, as a creator's visitor does some small work for each.
class COUNTING_VISITOR : public U2B2_BLC_VISITOR {
public:
    void visit_edge(U2B2_CONFIG*, std::string const&, std::string const&, unsigned, std::string const&,
                    std::string const&, unsigned) override {
        ++m_calls;
    }
    void visit_edge_into_atom(U2B2_CONFIG*, std::string const&, std::string const&, unsigned,
                              DB_INPUT_PORT_TYPE, unsigned short,
                              U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> const*) override {
        ++m_calls;
    }
    void visit_edge_from_atom(U2B2_CONFIG*, U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> const&,
                              DB_OUTPUT_PORT_TYPE, unsigned short, std::string const&, std::string const&,
                              unsigned) override {
        ++m_calls;
    }
    // Runs on over all iterations without a reset, which is why the counter in `walk_tiles`
    // divides by them as well as by the tiles.
    long m_calls = 0;
};

/// A fresh walker over every tile: the chip-wide lookup is built once, then each block is walked.
void walk_tiles(benchmark::State& state, int tiles) {
    TILES fixture(tiles);
    COUNTING_VISITOR visitor;
    for (auto _ : state) {
        // Made inside the loop, so that building the lookup is part of each measured pass.
        U2B2_BLC_WALKER walker;
        benchmark::DoNotOptimize(fixture.walk_all(walker, visitor));
    }
    state.counters["calls_per_tile"] = static_cast<double>(visitor.m_calls) / tiles / state.iterations();
}

void walk_1000_tiles(benchmark::State& state) {
    walk_tiles(state, bench_size(1000, 20));
}
BENCHMARK(walk_1000_tiles)->Unit(benchmark::kMillisecond);

void walk_100_tiles(benchmark::State& state) {
    walk_tiles(state, bench_size(100, 2));
}
BENCHMARK(walk_100_tiles)->Unit(benchmark::kMillisecond);

// Time in proportion to the tiles would give a ratio of 10, and time growing with their square
// 100.
BENCH_RATIO("mapforge: walker, 1,000 tiles of 500 elements / 100 tiles", walk_1000_tiles, walk_100_tiles,
            13.0);

} // namespace
