// The router's queries at size: wire and switch delays of random nodes and edges against a random read from
// a flat array with one entry per node; switch delays also against their own floor, one 8-byte entry per edge
// of the die, which no cache holds, read at random edge by edge and walked node by node as a router asks, at
// probes spread so widely over the die that neither the query's reads nor the floor's stay in the cache;
// and building the query tables, for a body with refined destination classes and one without, against one
// plain pass over the die's nodes and edges, with the memory that the switch answers of the edges take.

#include "bench/support/bench.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "ddb/zord/model/zord_huge_page_allocator.h"
#include "host/die/zord_die_builder.h"
#include "sample/devices/korbanel_sample_device.h"

#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <vector>

namespace {

constexpr int s_fanouts = 10;
constexpr int s_wire_classes = 2000;
constexpr int s_probes = 1 << 16;

DEV_ELEMENT_ENUM type(int value) {
    return static_cast<DEV_ELEMENT_ENUM>(value);
}
DEV_ROUTING_SWITCH_ENUM driver(int value) {
    return static_cast<DEV_ROUTING_SWITCH_ENUM>(value);
}

/// Half the nodes are wires of 2,000 classes sampled per class pair, half grouped nodes sampled per node
/// pair; every node has ten fanouts. The lookup holds 1,000 delay ids.
struct BENCH_DIE {
    KORBANEL_SAMPLE_DEVICE sample = korbanel_build_sample_device({});
    std::unique_ptr<ZORD_DIE_INFO> die;
    ZORD_FITTER_DELAY_INFO_BODY body;
    /// The same, with a refined destination class for each wire class entered through driver type 7.
    ZORD_FITTER_DELAY_INFO_BODY refined_body;
    std::vector<unsigned> nodes;
    std::vector<unsigned> probe_nodes;
    std::vector<std::pair<unsigned, unsigned>> probe_edges;
    /// The die's edges, real and redundant, in the die's order.
    std::uint32_t num_edges = 0;
    /// Probes against the floor, a power of two of them: so many that the lines they touch of an array of an
    /// entry per edge, some 65 MB of its 80, outgrow the 32 MB last-level cache, where the 65,536 probes
    /// above touch some 4 MB, which the cache holds.
    std::size_t num_die_probes = 0;
    /// Random edges of the die, and the place of each among the die's edges.
    std::vector<std::pair<unsigned, unsigned>> die_probe_edges;
    std::vector<std::uint32_t> probe_edge_places;
    /// Random nodes of the die and the fanouts of each, one node after another: [probe] where its fanouts
    /// begin, one more entry ending the last, and the place of its first edge among the die's edges.
    std::vector<unsigned> die_probe_nodes;
    std::vector<unsigned> probe_node_fanouts;
    std::vector<std::uint32_t> probe_node_fanout_runs;
    std::vector<std::uint32_t> probe_node_edge_places;

    BENCH_DIE() {
        int const count = bench_size(1000000, 2000);
        die = std::make_unique<ZORD_DIE_INFO>(sample.m_device.get());
        ZORD_DIE_BUILDER build(die.get(), 1, 1);
        for (int i = 0; i < count; ++i)
            nodes.push_back(build.add_route_element(type(i < count / 2 ? 1801 : 30), 0, 0));
        std::mt19937 random(7);
        std::uniform_int_distribution<std::size_t> any(0, nodes.size() - 1);
        for (int i = 0; i < count; ++i) {
            std::vector<ZORD_ROUTE_TIMING_LOAD> loads;
            for (int edge = 0; edge < s_fanouts; ++edge) {
                build.add_edge(nodes[static_cast<std::size_t>(i)], nodes[any(random)]);
                loads.push_back({1, edge});
            }
            build.set_timing_node(nodes[static_cast<std::size_t>(i)], 10.0f, 1.0f, 1.0f,
                                  {driver(3), driver(7)});
            build.set_loads(nodes[static_cast<std::size_t>(i)], loads);
        }

        fill(body);
        fill(refined_body);
        ZORD_FITTER_DELAY_INFO_BODY::REFINED_DEST_MAP refined;
        for (int wcid = 0; wcid < s_wire_classes; ++wcid)
            refined[ZORD_WCID_SWITCH_PAIR(static_cast<short>(wcid), driver(7))] =
                static_cast<short>((wcid + 1) % s_wire_classes);
        refined_body.set_refined_dest_wire_class_id_map(refined);

        ZORD_ROUTE_INFO_BODY const& route = *die->get_route_info()->get_body();
        std::vector<std::uint32_t> first_edges;
        for (ZORD_ROUTE_ELEMENT const& node : route.get_element_list()) {
            first_edges.push_back(num_edges);
            num_edges += static_cast<std::uint32_t>(node.get_num_edges());
        }
        for (int i = 0; i < s_probes; ++i) {
            unsigned const from = nodes[any(random)];
            probe_nodes.push_back(from);
            probe_edges.emplace_back(from,
                                     route.get_route_element(from)->get_fanout_incl_purely_redundant_edges(
                                         static_cast<int>(i % s_fanouts)));
        }
        num_die_probes = static_cast<std::size_t>(bench_size(1 << 21, 1 << 10));
        probe_node_fanout_runs.push_back(0);
        for (std::size_t i = 0; i < num_die_probes; ++i) {
            unsigned const from = nodes[any(random)];
            ZORD_ROUTE_ELEMENT const* const element = route.get_route_element(from);
            std::uint32_t const first_edge =
                first_edges[from & ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK];
            die_probe_edges.emplace_back(
                from, element->get_fanout_incl_purely_redundant_edges(static_cast<int>(i % s_fanouts)));
            probe_edge_places.push_back(first_edge + static_cast<std::uint32_t>(i % s_fanouts));
            die_probe_nodes.push_back(from);
            for (int edge = 0; edge < element->get_num_edges(); ++edge)
                probe_node_fanouts.push_back(element->get_fanout_incl_purely_redundant_edges(edge));
            probe_node_fanout_runs.push_back(static_cast<std::uint32_t>(probe_node_fanouts.size()));
            probe_node_edge_places.push_back(first_edge);
        }
    }

    void fill(ZORD_FITTER_DELAY_INFO_BODY& body) {
        int const count = static_cast<int>(nodes.size());
        auto* const wire = new ZORD_FITTER_DELAY_ELEMENT_RC(type(1801));
        ZORD_DELAY average(30e-12f, 31e-12f);
        wire->set_average_linear_delays(average, CDB_PWR_TILE_SETTING_MAX_SETTING);
        wire->set_maximum_length(1);
        wire->add_length_to_length_set(1);
        wire->add_driver_to_driver_set(driver(3));
        for (int wcid = 0; wcid < s_wire_classes; ++wcid)
            wire->add_simple_delays(1, driver(3), static_cast<float>(wcid + 1) * 1e-12f,
                                    ZORD_DELAY(static_cast<float>(wcid) * 1e-13f, 1e-11f),
                                    static_cast<short>(wcid), CDB_PWR_TILE_SETTING_MAX_SETTING, false);
        for (int i = 0; i < count / 2; ++i)
            wire->m_vec_of_wire_class_id.push_back(static_cast<short>(i % s_wire_classes));
        body.add_fitter_delay_element(wire);
        auto* const grouped = new ZORD_FITTER_DELAY_ELEMENT_ID(type(30));
        ZORD_DELAY grouped_average(60e-12f, 61e-12f);
        grouped->set_average_linear_delays(grouped_average, CDB_PWR_TILE_SETTING_MAX_SETTING);
        body.add_fitter_delay_element(grouped);

        MEM_VECTOR<int> lookup(1000);
        for (int id = 0; id < 1000; ++id)
            lookup[static_cast<std::size_t>(id)] = 20 + id;
        body.set_switch_delay_lookup(lookup);
        ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY property;
        property.delay_id[0] = ZORD_DELAY_ID_PAIR(1, 2);
        for (int from : {1801, 30})
            for (int to : {1801, 30})
                body.add_switch_property(type(from), type(to), property);
        for (int wcid = 0; wcid < s_wire_classes; ++wcid)
            for (int step : {0, 1, 2})
                body.add_rc_based_switch_property(
                    static_cast<short>(wcid), static_cast<short>((wcid + step) % s_wire_classes),
                    ZORD_DELAY_ID_PAIR(static_cast<short>(wcid % 1000), 3), CDB_PWR_TILE_SETTING_MAX_SETTING);
        ZORD_ROUTE_INFO_BODY const& route = *die->get_route_info()->get_body();
        int const node_pairs = bench_size(100000, 200);
        for (int i = 0; i < node_pairs; ++i) {
            unsigned const from = nodes[static_cast<std::size_t>(count / 2 + i % (count / 2))];
            unsigned const to = route.get_route_element(from)->get_fanout_incl_purely_redundant_edges(
                static_cast<int>(i % s_fanouts));
            if (!body.has_gid_based_switch_property(from, to))
                body.add_gid_based_switch_property(from, to,
                                                   ZORD_DELAY_ID_PAIR(static_cast<short>(i % 1000), 4),
                                                   CDB_PWR_TILE_SETTING_MAX_SETTING);
        }
        body.set_elem_pair_switch_type_map({
            {ZORD_ELEM_PAIR(type(1801), type(1801)), ZORD_SWITCH_SAMPLING_TYPE_RC},
            {ZORD_ELEM_PAIR(type(30), type(30)), ZORD_SWITCH_SAMPLING_TYPE_GID},
            {ZORD_ELEM_PAIR(type(1801), type(30)), ZORD_SWITCH_SAMPLING_TYPE_RE},
            {ZORD_ELEM_PAIR(type(30), type(1801)), ZORD_SWITCH_SAMPLING_TYPE_GID},
        });
        body.set_data_loaded(true);
        body.set_transient_data_members(die.get());
    }
};

BENCH_DIE& bench_die() {
    static BENCH_DIE die;
    return die;
}

/// The floor of any answer kept for each edge: one 8-byte entry per edge of the die, in the die's edge order,
/// on the same pages as the switch query's entries.
ZORD_HUGE_PAGE_VECTOR<std::uint64_t> const& per_edge_array() {
    static ZORD_HUGE_PAGE_VECTOR<std::uint64_t> const entries(bench_die().num_edges, 1);
    return entries;
}

/// The entry at `slot`, read as the loop runs. Given the value of a plain read, `benchmark::DoNotOptimize`
/// may name the array's own slot as its memory operand, and the read is then left out of the loop.
template <class T>
T read_of(T const& slot) {
    return *static_cast<T const volatile*>(&slot);
}

void flat_array_read(benchmark::State& state) {
    BENCH_DIE& die = bench_die();
    std::vector<float> flat(die.nodes.size(), 1.0f);
    std::size_t probe = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            read_of(flat[die.probe_nodes[probe] & ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK]));
        probe = (probe + 1) % s_probes;
    }
}

void wire_query(benchmark::State& state) {
    BENCH_DIE& die = bench_die();
    die.body.load_delay_query_data(true);
    std::size_t probe = 0;
    for (auto _ : state) {
        ZORD_DELAY const delay =
            die.body.query_wire_delay(die.probe_nodes[probe], CDB_PWR_TILE_SETTING_MAX_SETTING);
        benchmark::DoNotOptimize(delay);
        probe = (probe + 1) % s_probes;
    }
}

void switch_query(benchmark::State& state) {
    BENCH_DIE& die = bench_die();
    die.body.load_delay_query_data(true);
    std::size_t probe = 0;
    for (auto _ : state) {
        auto const [from, to] = die.probe_edges[probe];
        ZORD_DELAY const delay = die.body.query_switch_delay(from, to, CDB_PWR_TILE_SETTING_MAX_SETTING,
                                                             CDB_PWR_TILE_SETTING_MAX_SETTING);
        benchmark::DoNotOptimize(delay);
        probe = (probe + 1) % s_probes;
    }
}

/// The switch query as above, at the probes against the floor.
void switch_query_across_the_die(benchmark::State& state) {
    BENCH_DIE& die = bench_die();
    die.body.load_delay_query_data(true);
    std::size_t const last = die.num_die_probes - 1;
    std::size_t probe = 0;
    for (auto _ : state) {
        auto const [from, to] = die.die_probe_edges[probe];
        ZORD_DELAY const delay = die.body.query_switch_delay(from, to, CDB_PWR_TILE_SETTING_MAX_SETTING,
                                                             CDB_PWR_TILE_SETTING_MAX_SETTING);
        benchmark::DoNotOptimize(delay);
        probe = (probe + 1) & last;
    }
}

void per_edge_array_read(benchmark::State& state) {
    BENCH_DIE& die = bench_die();
    ZORD_HUGE_PAGE_VECTOR<std::uint64_t> const& entries = per_edge_array();
    std::size_t const last = die.num_die_probes - 1;
    std::size_t probe = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(read_of(entries[die.probe_edge_places[probe]]));
        probe = (probe + 1) & last;
    }
}

/// As a router expands a node: the switch delay into each of a random node's fanouts, one after another. The
/// fanouts are the die's, listed beforehand so that only the queries are timed.
void fanout_switch_queries(benchmark::State& state) {
    BENCH_DIE& die = bench_die();
    die.body.load_delay_query_data(true);
    std::size_t const last = die.num_die_probes - 1;
    std::size_t probe = 0;
    for (auto _ : state) {
        unsigned const from = die.die_probe_nodes[probe];
        for (std::uint32_t fanout = die.probe_node_fanout_runs[probe],
                           end = die.probe_node_fanout_runs[probe + 1];
             fanout < end; ++fanout) {
            ZORD_DELAY const delay = die.body.query_switch_delay(from, die.probe_node_fanouts[fanout],
                                                                 CDB_PWR_TILE_SETTING_MAX_SETTING,
                                                                 CDB_PWR_TILE_SETTING_MAX_SETTING);
            benchmark::DoNotOptimize(delay);
        }
        probe = (probe + 1) & last;
    }
}

/// The same walk over the node's entries of the per-edge array.
void fanout_per_edge_walk(benchmark::State& state) {
    BENCH_DIE& die = bench_die();
    ZORD_HUGE_PAGE_VECTOR<std::uint64_t> const& entries = per_edge_array();
    std::size_t const last = die.num_die_probes - 1;
    std::size_t probe = 0;
    for (auto _ : state) {
        std::uint64_t const* entry = &entries[die.probe_node_edge_places[probe]];
        for (std::uint32_t fanout = die.probe_node_fanout_runs[probe],
                           end = die.probe_node_fanout_runs[probe + 1];
             fanout < end; ++fanout) {
            std::uint64_t const value = *entry++ + die.probe_node_fanouts[fanout];
            benchmark::DoNotOptimize(value);
        }
        probe = (probe + 1) & last;
    }
}

void plain_pass(benchmark::State& state) {
    BENCH_DIE& die = bench_die();
    ZORD_ROUTE_INFO_BODY const& route = *die.die->get_route_info()->get_body();
    for (auto _ : state) {
        std::uint64_t total = 0;
        for (ZORD_ROUTE_ELEMENT const& node : route.get_element_list())
            for (int edge = 0; edge < node.get_first_purely_redundant_edge(); ++edge)
                total += node.get_fanout_incl_purely_redundant_edges(edge);
        benchmark::DoNotOptimize(total);
    }
}

/// Also the bytes that the switch answers of the edges take, for each edge of the die.
void load_query_tables(benchmark::State& state) {
    BENCH_DIE& die = bench_die();
    for (auto _ : state) {
        die.body.free_delay_query_data();
        die.body.load_delay_query_data(true);
    }
    ZORD_FITTER_DELAY_INFO_BODY::DELAY_QUERY_DATA const& data = die.body.get_query_data();
    double const bytes = static_cast<double>(data.vec_of_fanout_runs.capacity() * sizeof(std::uint32_t) +
                                             data.vec_of_fanout_switches.capacity() *
                                                 sizeof(ZORD_FITTER_DELAY_INFO_BODY::FANOUT_SWITCH) +
                                             data.vec_of_fanout_switch_answers.capacity() *
                                                 sizeof(ZORD_FITTER_DELAY_INFO_BODY::FANOUT_SWITCH_ANSWER));
    state.counters["bytes_per_edge"] = bytes / static_cast<double>(die.nodes.size() * s_fanouts);
}

/// With refined destination classes the tables also hold the driver type of every edge between two wires.
void load_query_tables_refined(benchmark::State& state) {
    BENCH_DIE& die = bench_die();
    for (auto _ : state) {
        die.refined_body.free_delay_query_data();
        die.refined_body.load_delay_query_data(true);
    }
    die.refined_body.free_delay_query_data();
}

BENCHMARK(flat_array_read);
BENCHMARK(wire_query);
BENCHMARK(switch_query);
BENCHMARK(switch_query_across_the_die);
BENCHMARK(per_edge_array_read);
BENCHMARK(fanout_switch_queries);
BENCHMARK(fanout_per_edge_walk);
BENCHMARK(plain_pass)->Unit(benchmark::kMillisecond);
BENCHMARK(load_query_tables)->Unit(benchmark::kMillisecond);
BENCHMARK(load_query_tables_refined)->Unit(benchmark::kMillisecond);

BENCH_RATIO("delaylib: a wire query / a random read from a flat array", wire_query, flat_array_read, 3);
BENCH_RATIO("delaylib: a switch query / a random read from a flat array", switch_query, flat_array_read, 6);
BENCH_RATIO(
    "delaylib: a switch query across the die / a random read from a flat array of an 8-byte entry per edge",
    switch_query_across_the_die, per_edge_array_read, 3);
BENCH_RATIO("delaylib: every switch query of a random node's fanouts across the die / the same walk over an "
            "entry per edge",
            fanout_switch_queries, fanout_per_edge_walk, 2);
BENCH_RATIO("delaylib: loading the query tables / a plain pass over nodes and edges", load_query_tables,
            plain_pass, 5);
BENCH_RATIO("delaylib: loading the query tables with refined classes / a plain pass over nodes and edges",
            load_query_tables_refined, plain_pass, 5);
BENCH_FIGURE("delaylib: bytes that the switch answers of the edges add for each edge", load_query_tables,
             "bytes_per_edge", 16);

} // namespace
