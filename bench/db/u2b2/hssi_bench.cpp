/*
 * Compares creating, populating and port-mapping transceiver tile configs with one plain hashing
 * pass over the same atoms and routing elements. The fixture builds die, device model, routing
 * network and netlist side by side, one tile per step, so that index t names the same tile in the
 * instance list, the atom list and the die's columns. The mapping path makes its configs and maps
 * afresh on each call, while the netlist, routing and atom locations are shared by all calls. The
 * current device and the location store are process-wide, so two fixtures must not be alive at
 * once.
 */
#include "bench/db/u2b2/walked_tile_die.h"
#include "bench/support/bench.h"
#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/hssi/u2b2_kd_hssi_config_creator_module.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device_builder.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// With the tile's input and output and the atom's input and output, four elements more, this makes
// 5,000 per tile.
constexpr int s_inner_elements = 4996;

/// `tiles` transceiver tiles of 5,000 routing elements each: a tile input feeds a tree of 4,996 elements
/// of its channel, one of which reaches an input of the channel's atom; the atom's output runs to the
/// tile's output.
class HSSI_TILES {
public:
    explicit HSSI_TILES(int tiles) {
        ZORD_DIE_INFO* const die = bench_make_current_walked_tile_device();
        ZORD_DIE_BUILDER builder(die, tiles, 1);
        bench_add_walked_tile_types(builder, s_inner_elements);
        DBCM_DEVICE_BUILDER model(m_model);
        // One intent with one input and one output serves all tiles; the loop adds only instances
        // of it.
        DBCM_INTENT const* const intent = model.add_intent(
            BCM_SYMBOL("hssi_tile"),
            model.add_block(BCM_SYMBOL("hssi_tile"), {{BCM_SYMBOL("din[0]"), IHC_PORT_INPUT},
                                                      {BCM_SYMBOL("dout[0]"), IHC_PORT_OUTPUT}}));

        auto* const network = new CDB_RE_NETWORK;
        m_netlist = new CDB_ATOM_NETLIST;
        m_chip.set_blc_re_network(network);
        m_chip.set_atom_netlist(m_netlist);
        // One shared atom closes the circuit for all tiles: its output drives each channel atom's
        // input, and its own input takes each channel's output at index t. It is left out of the
        // atom list and gets no location, so no config holds it.
        CDB_ATOM_NODE* const sink = m_netlist->create_node(CDB_LOGIC_ATOM, "sink");
        U2B2_CFG_DB_MANAGER* const manager = U2B2_CFG_DB_MANAGER::get_or_create_instance();
        ZORD_ROUTE_INFO const& route = *die->get_route_info();
        for (int t = 0; t < tiles; ++t) {
            // The three blocks nest, LAB around ALM around LUT cell, at sub-locations 0, 1 and 2
            // of column t.
            unsigned const lab = builder.add_block(DEV_ELEMENT_LAB, t, 0, 0, ZORD_ILLEGAL_GID, {}, 1);
            unsigned const alm = builder.add_block(DEV_ELEMENT_ALM, t, 0, 1, lab, "ch");
            unsigned const lut = builder.add_block(DEV_ELEMENT_LUT_CELL, t, 0, 2, alm, "cell");
            // Adds a port's routing element to the die and returns its node value, the form in
            // which the network stores it. The plain pass turns that value back into a global ID
            // to find the element.
            auto const port = [&](unsigned block, char direction, char const* name, int bit) {
                return static_cast<VGL::UID32>(ZORD_DIE_READER::node_value(
                    route, builder.add_block_port_element(DEV_ELEMENT_LOCAL, block, direction, name, bit)));
            };
            // Entry 0 is the tile input, and element k lands at entry k + 1 under entry k / 2.
            // Entry i thus has children 2i + 1 and 2i + 2, a binary tree twelve levels deep for
            // 4,996 elements. The parent is already in the list, because k / 2 is never above k.
            std::vector<VGL::UID32> inner;
            inner.push_back(network->add_root(port(lab, 'I', "din", 0)));
            for (int k = 0; k < s_inner_elements; ++k)
                inner.push_back(
                    network->add_child(inner[static_cast<std::size_t>(k) / 2], port(alm, 'R', "r", k)));
            // Entry 10 is element 9, reached from the tile input through entries 1 and 4. The
            // atom's input therefore lies behind three elements, and the rest of the tree leads to
            // no atom.
            network->add_child(inner[10], port(lut, 'I', "dataa", 0));
            // The output side is a tree of its own, with the atom's output as root and the tile's
            // output as its one child.
            network->add_child(network->add_root(port(lut, 'O', "combout", 0)), port(lab, 'O', "dout", 0));

            CDB_ATOM_NODE* const atom = m_netlist->create_node(CDB_LOGIC_ATOM);
            m_netlist->connect(sink, DB_OPORT_COMBOUT, 0, atom, DB_IPORT_DATAA, 0);
            m_netlist->connect(atom, DB_OPORT_COMBOUT, 0, sink, DB_IPORT_DATAB, static_cast<unsigned>(t));
            // The coordinates repeat the column, row and sub-location 2 of the LUT cell block
            // above; the two have to change together.
            manager->set_location(atom->get_id(), GEN_COORD{t, 0, 2, 0});
            m_instances.push_back(
                model.add_instance(nullptr, BCM_SYMBOL("hssi_" + std::to_string(t)), intent, {t, 0, 0}));
            m_atoms.push_back(atom->get_id());
        }
        // The view, the bridge over it and the chip model are made after the loop, when netlist
        // and model hold all the tiles.
        m_view.reset(U2B2_NETLIST_FACTORY::create(nullptr, m_netlist, nullptr));
        m_bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(m_view.get(), nullptr);
        m_chip_model = std::make_unique<DBCM_CHIP>(&m_model, 0);
    }

    ~HSSI_TILES() {
        // The chip model points at the device model, and it is released while the location store
        // and the current device still exist.
        m_chip_model.reset();
        U2B2_CFG_DB_MANAGER::destroy_instance();
        DMGR_UTILITY::set_current_device(nullptr);
    }

    /// Creates, populates and maps every tile as the host's driver does; the number of top-level maps.
    std::size_t map_all() {
        // Creator, config store and port maps are local, so no iteration finds results of an
        // earlier one. The config pointers gathered below are used only while the store lives.
        U2B2_KD_HSSI_CONFIG_CREATOR_MODULE creator;
        U2B2_CFG_DB store;
        U2B2_PORT_MAP_DB port_maps;
        std::vector<U2B2_CONFIG*> configs;
        for (std::size_t t = 0; t < m_instances.size(); ++t) {
            // The config is found again under its instance's name. Its atom and bridge are
            // attached here, ahead of the populate loop.
            creator.create_configs(m_instances[t], &store);
            U2B2_CONFIG* const config = store.get_config(m_instances[t]->get_name());
            config->add_atom(m_atoms[t]);
            config->set_netlist_bridge(m_bridge.get());
            configs.push_back(config);
        }
        // All configs are populated before the first port map is made.
        for (U2B2_CONFIG* const config : configs)
            creator.populate_config(config, &m_chip, &m_model);
        for (U2B2_CONFIG* const config : configs) {
            creator.port_map_timing(&port_maps, config, m_chip_model.get());
            creator.port_map_top_level(&port_maps, config, m_chip_model.get());
        }
        // The looked-up size depends on the maps just built, which gives the benchmark a result to
        // keep. It needs at least one tile, since it takes the first atom.
        return port_maps
            .get({m_atoms.front(), VSYM::use(VSYM::use_namespace("ITERM"), "DATAA"), 0}, TOP_LEVEL)
            .size();
    }

    /// The baseline: one plain pass entering every connected term and every routing element's port name.
    std::size_t plain_pass() const {
        // The key holds the atom's ID in the upper 32 bits and the port type in the lower ones.
        // The index is the value and not part of the key, which suffices here because one input of
        // each channel atom is connected.
        std::unordered_map<std::uint64_t, unsigned> terms;
        for (unsigned const id : m_atoms) {
            CDB_ATOM_NODE const* const atom = m_netlist->get_node(id);
            for (CDB_ATOM_ITERM const* const term : atom->input_terms())
                if (term && term->is_connected())
                    terms.emplace(std::uint64_t{id} << 32 | term->get_type(), term->get_index());
        }
        std::unordered_map<std::string, unsigned> names;
        ZORD_ROUTE_INFO const* const route =
            static_cast<ZORD_DIE_INFO const*>(DMGR_UTILITY::get_current_device()->get_die_info())
                ->get_route_info();
        CDB_RE_NETWORK const* const network = m_chip.get_blc_re_network();
        // Slots are not all nodes, so the count is only an upper limit and each slot is tested
        // before its value is read.
        for (VGL::UID32 node = 0; node < network->slot_count(); ++node) {
            if (!network->is_node(node))
                continue;
            DEV_ELEMENT_ENUM block_type = DEV_ELEMENT_INVALID;
            std::string direction;
            std::string name;
            ZORD_ROUTE_ELEMENT const* const re = route->get_route_element(
                route->get_global_id(ZORD_GRAPH_TYPE_ROUTING, network->get_value(node)));
            route->get_blc_identifiers(re->get_element_enum(), re->get_index(), &block_type, &direction,
                                       &name);
            // Equal names are entered once, so the returned sum can be lower than the number of
            // elements, though each element is still looked up and hashed.
            names.emplace(std::move(name), node);
        }
        return terms.size() + names.size();
    }

private:
    DBCM_DEVICE m_model;
    CDB_CHIP_DB_ENTRY m_chip;
    CDB_ATOM_NETLIST* m_netlist = nullptr;
    // The bridge refers to the view and is declared after it, so it is destroyed first.
    std::unique_ptr<U2B2_NETLIST::NETLIST> m_view;
    std::unique_ptr<ATOM_ROUTE_NETLIST_BRIDGE_IMPL> m_bridge;
    std::unique_ptr<DBCM_CHIP> m_chip_model;
    std::vector<DBCM_INTENT_INSTANCE const*> m_instances;
    std::vector<unsigned> m_atoms;
};

void map_32_transceiver_tiles(benchmark::State& state) {
    HSSI_TILES fixture(bench_size(32, 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.map_all());
}
BENCHMARK(map_32_transceiver_tiles)->Unit(benchmark::kMillisecond);

void plain_pass_32_transceiver_tiles(benchmark::State& state) {
    HSSI_TILES fixture(bench_size(32, 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.plain_pass());
}
BENCHMARK(plain_pass_32_transceiver_tiles)->Unit(benchmark::kMillisecond);

BENCH_RATIO("mapforge: transceiver populate and port maps, 32 tiles of 5,000 elements / one plain pass",
            map_32_transceiver_tiles, plain_pass_32_transceiver_tiles, 10.0);

} // namespace
