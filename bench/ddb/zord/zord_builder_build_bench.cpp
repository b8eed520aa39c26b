// Whole builds of the delay tables at size: a cold build that samples every class, a build replayed from
// the cache that the cold one left, a cold build of a die with four times the nodes, the peak memory of a
// build against what the die itself takes, and the error of the tables on routes that no build timed. The
// baseline is one plain pass over the die's edges that updates a hash-map counter for each. A cold build
// also prints the time of each of its stages.

#include "bench/ddb/zord/zord_bench_die.h"
#include "bench/support/bench.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_tim_interface.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"
#include "host/core/msg.h"
#include "host/die/zord_die_builder.h"
#include "tests/ddb/zord/builder/random_route.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

/// One build of the tables of the current die; the builder's files land in the working folder. Counts the
/// wire classes that it made.
std::string build_once(ZORD_DIE_INFO* die, std::size_t* wire_classes = nullptr) {
    ZORD_FITTER_DELAY_INFO_BODY body;
    body.set_transient_data_members(die);
    ZORD_FITTER_DELAY_INFO_BUILDER builder(&body, ZORD_FITTER_DELAY_INFO_BUILDER::DEFAULT_CONTROLS);
    builder.build();
    benchmark::DoNotOptimize(body.get_switch_delay_lookup().data());
    if (wire_classes)
        *wire_classes = body.get_wcid_to_rc_map().size();
    return builder.get_file_prefix();
}

void cold_build_of(benchmark::State& state, ZORD_DIE_INFO* die, bool show_stages) {
    cfg_set_value("fdi_builder_disable_fdi_cache", "on");
    std::string prefix;
    std::size_t wire_classes = 0;
    for (auto _ : state)
        prefix = build_once(die, &wire_classes);
    state.counters["wire_classes"] = static_cast<double>(wire_classes);
    state.counters["nodes"] =
        static_cast<double>(die->get_route_info()->get_body()->get_element_list().size());
    if (show_stages) {
        std::ifstream stages(prefix + "_stage_info.txt");
        std::cerr << "Stages of a cold build of "
                  << die->get_route_info()->get_body()->get_element_list().size() << " nodes, in seconds:\n"
                  << stages.rdbuf() << '\n';
    }
}

void build_edge_pass(benchmark::State& state) {
    bench_edge_pass(state, bench_die());
}

void cold_build(benchmark::State& state) {
    cold_build_of(state, bench_die(), true);
}

void cached_build(benchmark::State& state) {
    ZORD_DIE_INFO* const die = bench_die();
    // The cache that a cold build leaves, made before the timing starts.
    cfg_set_value("fdi_builder_disable_fdi_cache", "off");
    for (auto const& entry : std::filesystem::directory_iterator("."))
        if (entry.path().string().ends_with("_fdi_cache.ddb"))
            std::filesystem::remove(entry.path());
    build_once(die);
    for (auto _ : state)
        build_once(die);
}

void quadruple_cold_build(benchmark::State& state) {
    cold_build_of(state, bench_die(bench_recipe(2)), true);
}

/// This process's resident bytes, now and at their highest since the last reset.
std::size_t resident_bytes(char const* field) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == field) {
            std::size_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    return 0;
}

void reset_peak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// The die made afresh, then built once: the peak of the process over its resident bytes before the die,
/// against the die's own bytes.
void build_peak_memory(benchmark::State& state) {
    cfg_set_value("fdi_builder_disable_fdi_cache", "on");
    double ratio = 0.0;
    double die_megabytes = 0.0;
    for (auto _ : state) {
        DMGR_UTILITY::set_current_device(nullptr);
        malloc_trim(0);
        std::size_t const before = resident_bytes("VmRSS:");
        ZORD_DIE_INFO* const die = bench_die();
        malloc_trim(0);
        std::size_t const with_die = resident_bytes("VmRSS:");
        reset_peak();
        build_once(die);
        std::size_t const peak = resident_bytes("VmHWM:");
        double const own = static_cast<double>(with_die - before);
        ratio = static_cast<double>(peak - before) / own;
        die_megabytes = own / (1 << 20);
    }
    state.counters["peak_over_die"] = ratio;
    state.counters["die_MiB"] = die_megabytes;
}

/// The tables' answer for random routes that the builder did not time, against the engine's timing of each
/// whole route: the sum of the queried wire and switch delays along it, rise half. The time is that of
/// querying and timing a thousand routes; the figures are the mean and the worst relative error.
void unsampled_route_error(benchmark::State& state) {
    cfg_set_value("fdi_builder_disable_fdi_cache", "on");
    ZORD_DIE_INFO* const die = bench_die();
    ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
    ZORD_DIE_BUILDER::set_fitter_delay_info(die, handle);
    zord_fdi_drl_set_die_info(handle, die);
    FIO_PATH path("bench.fdi");
    std::filesystem::remove("bench.fdi");
    MSG_CHECK(zord_fdi_drl_load_data_from_ascii(handle, die, path));
    handle->load_delay_query_data(true);
    ZORD_TIM_INTERFACE engine(DMGR_UTILITY::get_current_device(), false);
    ZORD_ROUTE_INFO_BODY const& route = *die->get_route_info()->get_body();
    double mean = 0.0;
    double worst = 0.0;
    for (auto _ : state) {
        std::mt19937 random(7);
        double sum = 0.0;
        int routes = 0;
        worst = 0.0;
        while (routes < 1000) {
            std::vector<unsigned> const gids = random_route(route, random);
            if (gids.empty())
                continue;
            ZORD_TIM_INTERFACE::DELAY_TREE tree = engine.build_delay_tree(gids);
            engine.annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
            double timed = 0.0;
            double queried = 0.0;
            for (std::size_t n = 0; n < gids.size(); ++n) {
                timed += engine.get_delay_for_nth_re(tree.get(), static_cast<int>(n + 1), false).rise_delay;
                queried += handle->query_wire_delay(gids[n], CDB_PWR_TILE_SETTING_ENUM{}).rise_delay;
                if (n + 1 < gids.size())
                    queried += handle
                                   ->query_switch_delay(gids[n], gids[n + 1], CDB_PWR_TILE_SETTING_ENUM{},
                                                        CDB_PWR_TILE_SETTING_ENUM{})
                                   .rise_delay;
            }
            double const error = std::abs(queried - timed) / timed;
            sum += error;
            worst = std::max(worst, error);
            ++routes;
        }
        mean = sum / routes;
    }
    handle->free_delay_query_data();
    ZORD_DIE_BUILDER::set_fitter_delay_info(die, nullptr);
    zord_fdi_drl_mem_delete(handle);
    state.counters["mean_error"] = mean;
    state.counters["worst_error"] = worst;
}

BENCHMARK(build_edge_pass)->Unit(benchmark::kMillisecond);
BENCHMARK(cold_build)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(cached_build)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(build_peak_memory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(quadruple_cold_build)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(unsampled_route_error)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCH_RATIO("delaylib: a cold build / a counted pass over the edges", cold_build, build_edge_pass, 50);
BENCH_RATIO("delaylib: a build from the cache / a cold build", cached_build, cold_build, 1);
BENCH_RATIO("delaylib: a cold build of four times the nodes / one of the die", quadruple_cold_build,
            cold_build, 4.8);
BENCH_FIGURE("delaylib: mean error of unsampled routes against the engine", unsampled_route_error,
             "mean_error", 0.10);
BENCH_FIGURE("delaylib: peak memory of a build / the die's own", build_peak_memory, "peak_over_die", 2.5);

} // namespace
