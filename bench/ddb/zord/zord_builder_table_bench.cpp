// The builder's preparation at size: the sampled types, the connection matrices, the dead-node elimination
// and the connection lookup table of a large sample die, against one plain pass over the die's edges that
// updates a hash-map counter for each.

#include "bench/ddb/zord/zord_bench_die.h"
#include "bench/support/bench.h"
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/core/cfg_settings.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "sample/devices/fdi_sample_die.h"

#include <memory>
#include <unordered_map>

namespace {

struct BENCH_DIE {
    ZORD_DIE_INFO* die = nullptr;
};

BENCH_DIE table_die() {
    // The cache would turn the second build into a replay.
    cfg_set_value("fdi_builder_disable_fdi_cache", "on");
    return {::bench_die()};
}

void edge_pass(benchmark::State& state) {
    BENCH_DIE const die = table_die();
    MEM_VECTOR<ZORD_ROUTE_ELEMENT> const& elements = die.die->get_route_info()->get_element_list();
    std::size_t edges = 0;
    for (auto _ : state) {
        std::unordered_map<unsigned, int> fanins;
        for (ZORD_ROUTE_ELEMENT const& element : elements)
            for (unsigned const to : element.get_fanouts())
                ++fanins[to];
        edges = 0;
        for (auto const& [gid, count] : fanins)
            edges += static_cast<std::size_t>(count);
        benchmark::DoNotOptimize(edges);
    }
    state.counters["edges"] = static_cast<double>(edges);
    state.counters["nodes"] = static_cast<double>(elements.size());
}

void lookup_table_setup(benchmark::State& state) {
    BENCH_DIE const die = table_die();
    for (auto _ : state) {
        ZORD_FITTER_DELAY_INFO_BODY body;
        body.set_transient_data_members(die.die);
        ZORD_FITTER_DELAY_INFO_BUILDER builder(&body, ZORD_FITTER_DELAY_INFO_BUILDER::DEFAULT_CONTROLS);
        builder.setup_data_required_for_sampling();
        benchmark::DoNotOptimize(builder.get_num_dead_nodes().data());
    }
}

BENCHMARK(edge_pass)->Unit(benchmark::kMillisecond);
BENCHMARK(lookup_table_setup)->Unit(benchmark::kMillisecond);

BENCH_RATIO("delaylib: the builder's set-up and lookup table / a counted pass over the edges",
            lookup_table_setup, edge_pass, 30);

} // namespace
