// The builder's connection lookup table at size: the sampled types, the connection matrices, the dead-node
// elimination and the table of a large sample die whose types are all core types, against one plain pass
// over the die's edges that updates a hash-map counter for each.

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

#include <cstddef>

/// Runs the steps that build the table, with the wire types that the periphery set-up gives a die without
/// periphery: every type a core type.
class ZORD_FITTER_DELAY_INFO_BUILDER_PROBE {
public:
    static void build_table(ZORD_FITTER_DELAY_INFO_BUILDER& b, ZORD_DIE_INFO const* die) {
        b.m_wire_type.assign(DEV_ELEMENT_MAX, 0);
        for (ZORD_ROUTE_ELEMENT const& element : die->get_route_info()->get_body()->get_element_list())
            b.m_wire_type[static_cast<std::size_t>(element.get_element_enum())] = 1;
        b.m_num_cached_dev_elements = b.count_and_setup_dev_element_info(true);
        b.alloc_and_load_basic_building_data();
        b.count_and_setup_dev_element_info(false);
        b.build_acceptable_connection_matrix();
        b.alloc_and_load_forbidden_switch_types();
        b.alloc_and_load_data_for_special_cases();
        b.alloc_and_load_connection_lookup_table();
    }
};

namespace {

void edge_pass(benchmark::State& state) {
    bench_edge_pass(state, bench_die());
}

void lookup_table(benchmark::State& state) {
    ZORD_DIE_INFO* const die = bench_die();
    std::size_t dead = 0;
    for (auto _ : state) {
        ZORD_FITTER_DELAY_INFO_BODY body;
        body.set_transient_data_members(die);
        ZORD_FITTER_DELAY_INFO_BUILDER builder(&body, ZORD_FITTER_DELAY_INFO_BUILDER::DEFAULT_CONTROLS);
        ZORD_FITTER_DELAY_INFO_BUILDER_PROBE::build_table(builder, die);
        dead = 0;
        for (int const count : builder.get_num_dead_nodes())
            dead += static_cast<std::size_t>(count);
        benchmark::DoNotOptimize(dead);
    }
    state.counters["dead"] = static_cast<double>(dead);
}

BENCHMARK(edge_pass)->Unit(benchmark::kMillisecond);
BENCHMARK(lookup_table)->Unit(benchmark::kMillisecond);

BENCH_RATIO("delaylib: the builder's connection lookup table / a counted pass over the edges", lookup_table,
            edge_pass, 30);

} // namespace
