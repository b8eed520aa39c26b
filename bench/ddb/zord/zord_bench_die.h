// The large sample dies that the delay library's benchmarks share. The device manager keeps one current
// device, so a benchmark asks for its die each time: the die stays current until one of another size is
// asked for, or another device is made current, and is made again then.
#pragma once

#include "bench/support/bench.h"
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/model/dev_device.h"
#include "host/core/cfg_settings.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/die/zord_die_info.h"
#include "sample/devices/fdi_sample_die.h"

#include <cstddef>
#include <unordered_map>

/// Family 6 at 100 by 100 cells with 17 tracks, about a million nodes; each logic-element output and short
/// wire reaches five tracks, for about ten million edges, and resistances in 23 steps give about 2,000 wire
/// classes. `scale` 2 doubles both sides.
inline FDI_SAMPLE_RECIPE bench_recipe(int scale = 1) {
    FDI_SAMPLE_RECIPE recipe = FDI_SAMPLE_FAMILY_6;
    recipe.m_nx = bench_size(100, 30) * scale;
    recipe.m_ny = bench_size(100, 20) * scale;
    recipe.m_tracks = bench_size(17, 2);
    recipe.m_spread = bench_size(5, 2);
    recipe.m_rc_steps = bench_size(23, 2);
    return recipe;
}

/// The current device's die, made of the recipe unless it is that already.
inline ZORD_DIE_INFO* bench_die(FDI_SAMPLE_RECIPE const& recipe = bench_recipe()) {
    static FDI_SAMPLE_RECIPE current{};
    static DEV_DEVICE const* made = nullptr;
    if (made == nullptr || DMGR_UTILITY::get_current_device() != made || current.m_nx != recipe.m_nx ||
        current.m_ny != recipe.m_ny || current.m_tracks != recipe.m_tracks ||
        current.m_spread != recipe.m_spread || current.m_rc_steps != recipe.m_rc_steps ||
        current.m_family != recipe.m_family) {
        DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
        DMGR_UTILITY::set_current_device(nullptr);
        DMGR_UTILITY::set_current_device(fdi_build_sample_device(recipe).release());
        current = recipe;
        made = DMGR_UTILITY::get_current_device();
    }
    return DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info();
}

/// The builders' baseline: one plain pass over the die's edges that updates a hash-map counter for each.
inline void bench_edge_pass(benchmark::State& state, ZORD_DIE_INFO const* die) {
    MEM_VECTOR<ZORD_ROUTE_ELEMENT> const& elements = die->get_route_info()->get_body()->get_element_list();
    std::size_t edges = 0;
    for (auto _ : state) {
        std::unordered_map<unsigned, int> fanins;
        for (ZORD_ROUTE_ELEMENT const& element : elements)
            for (unsigned const to : zord_die_fanouts(element))
                ++fanins[to];
        edges = 0;
        for (auto const& [gid, count] : fanins)
            edges += static_cast<std::size_t>(count);
        benchmark::DoNotOptimize(edges);
    }
    state.counters["edges"] = static_cast<double>(edges);
    state.counters["nodes"] = static_cast<double>(elements.size());
}
