/*
 * Times the configuration manager from filling to destroying at two sizes, and its single lookups
 * against a plain hash map. A design is drawn once as data and then built into the manager, which
 * is one shared instance: every user of `build` has to end it with `destroy_instance` before the
 * next build. The sample device and a project are made current once for the whole run by
 * `setting`, which each benchmark that uses the manager calls first.
 */
#include "bench/support/bench.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "ddb/dev/model/dev_device.h"
#include "host/core/mem_manager.h"
#include "host/design/dmgr_utility.h"
#include "host/design/project.h"
#include "sample/devices/korbanel_sample_device.h"

#include <filesystem>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using MANAGER = U2B2_CFG_DB_MANAGER;

constexpr int s_atoms_per_config = 25;

/// A design of `atoms` atoms in one configuration per 25, nine in ten of them on layer 0 and the rest over
/// 1,000 layers, placed over the logic tiles of a 40 by 40 sample die.
struct DESIGN {
    std::vector<BCM_SYMBOL> names;
    std::vector<unsigned> layer_of_config;
    std::vector<GEN_COORD> places;

    explicit DESIGN(int atoms) {
        // The fixed seed gives the same design on every run, so benchmarks of one size work on
        // equal data. `atoms` has to be a multiple of 25: with 1,001 there would be 40
        // configurations, and the last atom would ask for the layer of a 41st.
        std::mt19937 random(41);
        int const configs = atoms / s_atoms_per_config;
        for (int c = 0; c < configs; ++c) {
            names.emplace_back("inst" + std::to_string(c));
            layer_of_config.push_back(random() % 10 != 0 ? 0u : 1 + static_cast<unsigned>(random() % 1000));
        }
        // x falls in 1 to 38 and y is 1 or 2, which leaves the outermost columns and rows of the
        // 40 by 4 die free. An atom takes its layer from its configuration, so the two always
        // agree.
        int const tiles = bench_size(38, 4);
        for (int a = 0; a < atoms; ++a)
            places.emplace_back(
                1 + static_cast<int>(random() % tiles), 1 + static_cast<int>(random() % 2),
                static_cast<int>(random() % KORBANEL_LAB_SUB_LOCATIONS),
                static_cast<int>(layer_of_config[static_cast<std::size_t>(a) / s_atoms_per_config]));
    }

    /// Locates every atom and puts it in its configuration.
    MANAGER* build() const {
        MANAGER* const manager = MANAGER::create_instance();
        BCM_SYMBOL const type("lab_config"), intent("lab");
        std::vector<U2B2_CONFIG*> configs;
        for (std::size_t c = 0; c < names.size(); ++c) {
            auto* const config = new U2B2_CONFIG(type, intent);
            manager->get_or_create(layer_of_config[c])->add_config(names[c], config);
            configs.push_back(config);
        }
        // Atom a belongs to configuration a / 25, atom 60 for instance to the third, by the same
        // division that gave it its layer.
        for (std::size_t a = 0; a < places.size(); ++a) {
            manager->set_location(static_cast<unsigned>(a), places[a]);
            configs[a / s_atoms_per_config]->add_atom(static_cast<unsigned>(a));
        }
        return manager;
    }
};

struct SETTING {
    SETTING() {
        DMGR_UTILITY::set_current_device(
            korbanel_build_sample_device({.m_nx = bench_size(40, 6), .m_ny = 4}).m_device.release());
        auto project = std::make_shared<PJC_PROJECT>("bench", std::filesystem::current_path().string());
        project->set_current_revision(std::make_shared<PJC_REVISION>("rev"));
        PJC_PROJECT::set_current_project(project);
    }
};

SETTING const& setting() {
    static SETTING const once;
    return once;
}

/// From locating to destroying: locate and add, look every atom up lifted, save, load and destroy.
void whole_flow(benchmark::State& state, int atoms) {
    static_cast<void>(setting());
    DESIGN const design(atoms);
    for (auto _ : state) {
        std::uint64_t const before = MEM_MANAGER::current_total_memory();
        MANAGER* const manager = design.build();
        // Taken right after the build, so it covers neither the design's own vectors, allocated
        // earlier, nor the lookups. Each iteration overwrites it, and the last one's value stays.
        state.counters["bytes_per_atom"] =
            static_cast<double>(MEM_MANAGER::current_total_memory() - before) / atoms;
        long sum = 0;
        for (int a = 0; a < atoms; ++a)
            sum += manager->get_location(static_cast<unsigned>(a), true).subloc();
        benchmark::DoNotOptimize(sum);
        MANAGER::write_to_pdb();
        // The saved instance goes before the load, so that the load does not meet it, and the
        // loaded one goes too, so that the next iteration can create its own.
        MANAGER::destroy_instance();
        MANAGER::read_from_pdb();
        MANAGER::destroy_instance();
    }
}

void flow_of_a_million(benchmark::State& state) {
    whole_flow(state, bench_size(1'000'000, 10'000));
}
BENCHMARK(flow_of_a_million)->Unit(benchmark::kMillisecond)->Iterations(2);

void flow_of_a_tenth(benchmark::State& state) {
    whole_flow(state, bench_size(100'000, 1'000));
}
// Ten rounds of 100,000 atoms and two of 1,000,000 handle two million atoms each.
BENCHMARK(flow_of_a_tenth)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCH_RATIO("cfgvault: ten times the atoms, locate to destroy / a tenth", flow_of_a_million, flow_of_a_tenth,
            13.0);
BENCH_FIGURE("cfgvault: bytes per atom, located and in a configuration", flow_of_a_million, "bytes_per_atom",
             250.0);

/// The lookups of a pass: 4,096 atoms in a shuffled order.
std::vector<unsigned> lookup_keys(int atoms) {
    std::vector<unsigned> keys;
    // The same seed gives the three lookup benchmarks the same keys. They are drawn one by one, so
    // a key may repeat, and each is below `atoms`, so that every lookup meets an atom that exists.
    std::mt19937 random(7);
    for (int i = 0; i < 4096; ++i)
        keys.push_back(static_cast<unsigned>(random() % static_cast<unsigned>(atoms)));
    return keys;
}

int const s_lookup_atoms = bench_size(1'000'000, 10'000);

void manager_get_location(benchmark::State& state) {
    static_cast<void>(setting());
    MANAGER* const manager = DESIGN(s_lookup_atoms).build();
    std::vector<unsigned> const keys = lookup_keys(s_lookup_atoms);
    for (auto _ : state)
        for (unsigned key : keys)
            benchmark::DoNotOptimize(manager->get_location(key, false));
    MANAGER::destroy_instance();
}
BENCHMARK(manager_get_location);

void manager_get_config(benchmark::State& state) {
    static_cast<void>(setting());
    MANAGER* const manager = DESIGN(s_lookup_atoms).build();
    std::vector<unsigned> const keys = lookup_keys(s_lookup_atoms);
    for (auto _ : state)
        for (unsigned key : keys)
            benchmark::DoNotOptimize(manager->get_config(key));
    MANAGER::destroy_instance();
}
BENCHMARK(manager_get_config);

void unordered_map_find(benchmark::State& state) {
    DESIGN const design(s_lookup_atoms);
    std::unordered_map<unsigned, GEN_COORD> map;
    for (std::size_t a = 0; a < design.places.size(); ++a)
        map.emplace(static_cast<unsigned>(a), design.places[a]);
    // One iteration is 4,096 lookups here as in the two manager benchmarks, and the result of
    // `find` is used without a check because every key is in the map.
    std::vector<unsigned> const keys = lookup_keys(s_lookup_atoms);
    for (auto _ : state)
        for (unsigned key : keys)
            benchmark::DoNotOptimize(map.find(key)->second);
}
BENCHMARK(unordered_map_find);

BENCH_RATIO("cfgvault: unlifted get_location / unordered_map find", manager_get_location, unordered_map_find,
            1.5);
BENCH_RATIO("cfgvault: get_config / unordered_map find", manager_get_config, unordered_map_find, 1.5);

} // namespace
