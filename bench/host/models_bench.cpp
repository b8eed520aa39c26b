/*
 * Times lookups in a sample device's models against plain containers, and measures the heap that
 * an atom netlist and a routing graph take for each element. The lookups share one sample die,
 * built on first use, and prepare their shuffled queries before the timed loop. The memory
 * benchmarks read the heap before and after building, while the object is still alive, and report
 * the difference as a counter.
 */
#include "bench/support/bench.h"
#include "ddb/dev/model/dev_device.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/dbcm_device.h"
#include "host/die/zord_die_builder.h"
#include "sample/devices/korbanel_sample_device.h"

#include <malloc.h>

#include <algorithm>
#include <random>
#include <unordered_map>

namespace {

// Bytes that glibc's malloc arenas have handed out and not yet got back, for the whole process;
// only a difference of two readings says anything about one object.
std::size_t heap_in_use() {
    return mallinfo2().uordblks;
}

struct SAMPLE_DIE {
    KORBANEL_SAMPLE_DEVICE sample =
        korbanel_build_sample_device({.m_nx = bench_size(40, 6), .m_ny = bench_size(40, 4)});
    // Points into the device that sample owns, so sample must stay declared before it.
    ZORD_PLACE_INFO const* place = sample.m_device->get_die_info()->cast_to_zor_die_info()->get_place_info();
    std::vector<unsigned> gids;

    SAMPLE_DIE() {
        for (int x = 0; x < place->get_nx(); ++x)
            for (int y = 0; y < place->get_ny(); ++y)
                for (int sub = 0; sub < KORBANEL_LAB_SUB_LOCATIONS; ++sub)
                    if (unsigned const gid = place->get_global_id(0, x, y, sub); gid != ZORD_ILLEGAL_GID)
                        gids.push_back(gid);
        // Random order keeps the lookups from walking memory in sequence; the fixed seed repeats
        // the same order on each run of the same build.
        std::ranges::shuffle(gids, std::mt19937(3));
    }
};

SAMPLE_DIE const& sample_die() {
    static SAMPLE_DIE const die;
    return die;
}

void place_block_by_id(benchmark::State& state) {
    SAMPLE_DIE const& die = sample_die();
    for (auto _ : state)
        for (unsigned gid : die.gids)
            benchmark::DoNotOptimize(die.place->get_place_block(gid)->get_sub_location());
}
BENCHMARK(place_block_by_id);

void vector_by_index(benchmark::State& state) {
    SAMPLE_DIE const& die = sample_die();
    // Records of a place block's size, one for each id, read at the same random places.
    struct RECORD {
        int m_fields[12];
    };
    std::vector<RECORD> records(die.gids.size() + 1);
    std::vector<unsigned> indexes;
    // Taking off the mask leaves the number part of the id, and the modulo keeps it inside
    // records. Computed ahead, so that the timed loop does nothing but read.
    for (unsigned gid : die.gids)
        indexes.push_back((gid - ZORD_PLACE_GID_MASK) % static_cast<unsigned>(records.size()));
    for (auto _ : state)
        for (unsigned index : indexes)
            benchmark::DoNotOptimize(records[index].m_fields[7]);
}
BENCHMARK(vector_by_index);

BENCH_RATIO("hostmodels: place block by global id / vector index", place_block_by_id, vector_by_index, 3);

/// Every port of every block instance, by path and name.
struct PORT_QUERIES {
    // Entry i of m_ports and entry i of m_texts name the same port, once as path and symbol and
    // once as "path/port".
    std::vector<std::pair<BCM_HPATH const*, BCM_SYMBOL>> m_ports;
    std::vector<std::string> m_texts;

    explicit PORT_QUERIES(DBCM_DEVICE const& model) {
        for (DBCM_INTENT_INSTANCE const* instance : model.get_all_instances())
            for (IHC_PORT const& port : instance->get_block()->get_ports()) {
                m_ports.emplace_back(instance->get_path(), port.m_name);
                m_texts.push_back(instance->get_path()->get_path() + "/" + port.m_name.cname());
            }
        std::vector<std::size_t> order(m_ports.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::ranges::shuffle(order, std::mt19937(5));
        // One permutation moves both lists, so their entries stay paired. The copies are needed
        // because assigning in place would overwrite entries still to be read: with order {2, 0,
        // 1}, slot 0 is replaced before slot 1 asks for it.
        auto ports = m_ports;
        auto texts = m_texts;
        for (std::size_t i = 0; i < order.size(); ++i) {
            m_ports[i] = ports[order[i]];
            m_texts[i] = texts[order[i]];
        }
    }
};

void port_id_by_name(benchmark::State& state) {
    DBCM_DEVICE const& model = *sample_die().sample.m_block_model;
    PORT_QUERIES const queries(model);
    for (auto _ : state)
        for (auto const& [path, name] : queries.m_ports)
            benchmark::DoNotOptimize(model.get_port_id(path, name));
}
BENCHMARK(port_id_by_name);

void port_id_by_text_in_unordered_map(benchmark::State& state) {
    DBCM_DEVICE const& model = *sample_die().sample.m_block_model;
    PORT_QUERIES const queries(model);
    std::unordered_map<std::string, VGL::UID32> ids;
    // The values are positions in the list, not the model's port ids, since only the cost of the
    // lookup counts. Each text is entered here, so the find below cannot miss.
    for (std::size_t i = 0; i < queries.m_texts.size(); ++i)
        ids.emplace(queries.m_texts[i], static_cast<VGL::UID32>(i));
    for (auto _ : state)
        for (std::string const& text : queries.m_texts)
            benchmark::DoNotOptimize(ids.find(text)->second);
}
BENCHMARK(port_id_by_text_in_unordered_map);

BENCH_RATIO("hostmodels: port id by path and name / std::unordered_map", port_id_by_name,
            port_id_by_text_in_unordered_map, 2);

void intern_known_names(benchmark::State& state) {
    PORT_QUERIES const queries(*sample_die().sample.m_block_model);
    VSYM const name_space = VSYM::use_namespace("BENCH");
    // A first pass uses each text once, so that the timed loop asks only for names already known.
    for (std::string const& text : queries.m_texts)
        VSYM::use(name_space, text);
    for (auto _ : state)
        for (std::string const& text : queries.m_texts)
            benchmark::DoNotOptimize(VSYM::use(name_space, text));
}
BENCHMARK(intern_known_names);

BENCH_RATIO("hostmodels: symbol by text / std::unordered_map", intern_known_names,
            port_id_by_text_in_unordered_map, 2);

/// A logic netlist: LUTs of four inputs, each driving the next flip-flop, whose output feeds four LUTs.
void netlist_memory(benchmark::State& state) {
    int const atoms = bench_size(1'000'000, 1000);
    for (auto _ : state) {
        std::size_t const before = heap_in_use();
        auto netlist = std::make_unique<CDB_ATOM_NETLIST>();
        std::vector<CDB_ATOM_NODE*> flops;
        for (int i = 0; i < atoms / 2; ++i) {
            CDB_ATOM_NODE* const lut = netlist->create_node(CDB_KORBANEL_LCELL_COMB);
            CDB_ATOM_NODE* const ff = netlist->create_node(CDB_KORBANEL_FF);
            lut->set_location(DEV_ELEMENT_LUT_CELL, ZORD_PLACE_GID_MASK | static_cast<unsigned>(2 * i));
            ff->set_location(DEV_ELEMENT_REGISTER, ZORD_PLACE_GID_MASK | static_cast<unsigned>(2 * i + 1));
            for (int input = 0; input < 4; ++input) {
                auto const type = static_cast<DB_INPUT_PORT_TYPE>(DB_IPORT_DATAA + input);
                // The first LUT has no flip-flop to read, so its inputs are tied. Later ones read
                // only flip-flops of earlier pairs, since ff is added last: for i = 5 the inputs
                // come from 35 to 38 modulo 5, flip-flops 0 to 3.
                if (!flops.empty())
                    netlist->connect(flops[static_cast<std::size_t>(i * 7 + input) % flops.size()],
                                     DB_OPORT_PORTADATAOUT, 0, lut, type, 0);
                else
                    netlist->create_input_term(lut, type, 0)->tie(CDB_TIE_VCC);
            }
            netlist->connect(lut, DB_OPORT_PORTADATAOUT, 0, ff, DB_IPORT_DATAA, 0);
            // The clock term has no driver, but still counts towards the memory of the netlist.
            netlist->create_input_term(ff, DB_IPORT_CLK, 0);
            flops.push_back(ff);
        }
        std::size_t const after = heap_in_use();
        state.counters["bytes_per_atom"] = static_cast<double>(after - before) / atoms;
        benchmark::DoNotOptimize(netlist.get());
    }
}
BENCHMARK(netlist_memory)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCH_FIGURE("hostmodels: atom netlist, bytes an atom", netlist_memory, "bytes_per_atom", 600);

/// A routing graph of ten edges a node, in MiB for a million nodes.
void routing_graph_memory(benchmark::State& state) {
    int const nodes = bench_size(1'000'000, 2000);
    for (auto _ : state) {
        std::size_t const before = heap_in_use();
        auto die = std::make_unique<ZORD_DIE_INFO>(nullptr);
        {
            // The inner scope ends the builder and the id list before the heap is read again, so
            // their memory stays out of the figure.
            ZORD_DIE_BUILDER builder(die.get(), 1000, 1000);
            std::vector<unsigned> gids;
            gids.reserve(static_cast<std::size_t>(nodes));
            // Nodes fill rows of 1000: node 2500 lies at x 500, y 2, and a million nodes reach 999
            // in both.
            for (int i = 0; i < nodes; ++i)
                gids.push_back(builder.add_route_element(DEV_ELEMENT_LAB_LINE, i % 1000, i / 1000));
            // Targets lie 97, 194 and so on up to 970 nodes ahead, wrapping at the end: of 2000
            // nodes, node 1990 has its first edge to node 87. With more than 970 nodes, the ten
            // targets differ and none is the node itself.
            for (int i = 0; i < nodes; ++i)
                for (int edge = 1; edge <= 10; ++edge)
                    builder.add_edge(gids[static_cast<std::size_t>(i)],
                                     gids[static_cast<std::size_t>(i + edge * 97) % gids.size()]);
        }
        std::size_t const after = heap_in_use();
        // Scaled to a million nodes, so that runs of different sizes compare: 220 bytes a node
        // gives about 209.8 MiB.
        state.counters["mib_per_million_nodes"] =
            static_cast<double>(after - before) / nodes * 1e6 / (1 << 20);
        benchmark::DoNotOptimize(die.get());
    }
}
BENCHMARK(routing_graph_memory)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCH_FIGURE("hostmodels: routing graph of ten edges a node, MiB a million nodes", routing_graph_memory,
             "mib_per_million_nodes", 300);

} // namespace
