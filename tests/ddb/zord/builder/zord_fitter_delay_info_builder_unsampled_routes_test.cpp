// The tables against the engine on routes that the builder did not time: random walks from a logic-element
// output to a LAB line, each timed whole by the engine and summed from the queried wire and switch delays,
// rise and fall, in both power settings.
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/builder/zord_tim_interface.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "sample/devices/fdi_sample_die.h"
#include "tests/ddb/zord/builder/random_route.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using HOP = std::pair<unsigned, unsigned>;

/// The builder's own record of what it timed, as hops from one node into the next: every path that its
/// cache keeps, and every link of its connection lookup table, along which each node's sample route runs
/// from a source to a sink. It holds most hops of the routes that the builder times, and many that it never
/// times (a link for every node), but not all: the builder also times routes that it keeps nowhere, such
/// as the fanout branches of its fanout-effect samples and its two-node special switches. A route with a
/// hop that is not in here was certainly not timed whole.
struct SAMPLED_HOPS {
    std::set<HOP> hops;
    int num_paths = 0;
    int num_links = 0;

    bool holds_every_hop_of(std::vector<unsigned> const& route) const {
        for (std::size_t n = 0; n + 1 < route.size(); ++n)
            if (!hops.contains({route[n], route[n + 1]}))
                return false;
        return true;
    }
};

/// The global id in "NAME(gid)", or none for "illegal".
std::optional<unsigned> gid_of(std::string const& part) {
    std::size_t const open = part.rfind('(');
    if (open == std::string::npos || part.back() != ')')
        return std::nullopt;
    return static_cast<unsigned>(std::stoul(part.substr(open + 1, part.size() - open - 2)));
}

/// Reads the record from the cache that the build left in the current folder and from the lookup table
/// that it wrote there ("fanin -> node -> fanout", one node a line, until the invalid paths).
SAMPLED_HOPS read_sampled_hops(ZORD_DIE_INFO* die) {
    SAMPLED_HOPS record;
    std::unique_ptr<ZORD_FDI_CACHE> const cache(ZORD_FDI_CACHE::load_data(die));
    EXPECT_TRUE(cache) << "the build left no cache";
    for (int kind = 0; cache && kind < NUM_ZORD_FDI_CACHE_TYPES; ++kind)
        for (ZORD_FDI_CACHE_OBJECT const* const object :
             cache->get_objects(static_cast<ZORD_FDI_CACHE_TYPE_ENUM>(kind)))
            if (ZORD_FDI_PATH const* const path = object ? object->cast_to_path() : nullptr) {
                ++record.num_paths;
                for (std::size_t n = 0; n + 1 < path->m_path.size(); ++n)
                    record.hops.insert({path->m_path[n], path->m_path[n + 1]});
            }
    std::ifstream table("fdi_connection_lookup_table.txt");
    EXPECT_TRUE(table) << "the build wrote no connection lookup table";
    std::string line;
    while (std::getline(table, line) && !line.empty()) {
        std::size_t const first = line.find(" -> ");
        std::size_t const second = line.find(" -> ", first + 4);
        EXPECT_NE(second, std::string::npos) << line;
        if (second == std::string::npos)
            break;
        std::optional<unsigned> const fanin = gid_of(line.substr(0, first));
        std::optional<unsigned> const node = gid_of(line.substr(first + 4, second - first - 4));
        std::optional<unsigned> const fanout = gid_of(line.substr(second + 4));
        EXPECT_TRUE(node) << line;
        if (!node)
            break;
        ++record.num_links;
        if (fanin)
            record.hops.insert({*fanin, *node});
        if (fanout)
            record.hops.insert({*node, *fanout});
    }
    return record;
}

/// Relative errors of the queried sums against the engine's timing, over the routes of one setting.
struct ERRORS {
    double sum = 0.0;
    double worst = 0.0;
    int count = 0;

    void add(double queried, double timed) {
        double const error = std::abs(queried - timed) / timed;
        sum += error;
        worst = std::max(worst, error);
        ++count;
    }
    double mean() const { return sum / count; }
};

constexpr int s_num_routes = 200;
/// Walks drawn at most: most end before a LAB line, and some run along sampled hops only.
constexpr int s_max_draws = 100000;

/// The bounds of one setting, rise and fall alike.
struct SETTING_BOUNDS {
    double mean;
    double worst;
};

/// One sample die, with bounds a little above what it shows in each setting, so that wires that take the
/// delay of another class than their own go past them: measured means of rise and fall and worst routes,
/// and what every RC wire given the class of a node across its type made of them.
struct SAMPLE_DIE {
    FDI_SAMPLE_RECIPE recipe;
    SETTING_BOUNDS bounds[CDB_PWR_TILE_SETTING_MAX];
};
constexpr SAMPLE_DIE s_sample_dies[] = {
    // Setting 0: means 0.0070 and 0.0068, worst 0.0837 and 0.0806 (0.0101 and 0.0092 with wrong classes).
    // Family 6 has no low-power mode and answers setting 1 from setting 0, which the engine times apart:
    // means 0.0154 and 0.0148, worst 0.0867 and 0.0834.
    {FDI_SAMPLE_FAMILY_6, {{0.009, 0.10}, {0.018, 0.10}}},
    // Setting 0: means 0.0087 and 0.0083, worst 0.0301 and 0.0282 (0.0106 and 0.0788 with wrong classes).
    // Setting 1: means 0.0122 and 0.0116, worst 0.0542 and 0.0513; timed in setting 0, means 0.13.
    {FDI_SAMPLE_FAMILY_50, {{0.010, 0.040}, {0.014, 0.065}}},
};

TEST(UnsampledRoutes, QueriedWireAndSwitchDelaysAddUpToTheEnginesTimingOfTheWholeRoute) {
    for (SAMPLE_DIE const& sample : s_sample_dies) {
        FDI_SAMPLE_RECIPE const& recipe = sample.recipe;
        SCOPED_TRACE(static_cast<int>(recipe.m_family));
        TEMPORARY_FOLDER folder;
        IN_CHILD_PROCESS({
            cfg_set_value("fdi_builder_dump_connection_lookup_table", "on");
            DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
            DMGR_UTILITY::set_speed_grade("C6");
            DMGR_UTILITY::set_current_device(fdi_build_sample_device(recipe).release());
            DEV_DEVICE* const device = DMGR_UTILITY::get_current_device();
            ZORD_DIE_INFO* const die = device->get_die_info()->cast_to_zor_die_info();
            ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
            die->set_fitter_delay_info(handle);
            zord_fdi_drl_set_die_info(handle, die);
            FIO_PATH path("die.fdi");
            ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(handle, die, path));
            handle->load_delay_query_data(true);

            SAMPLED_HOPS const sampled = read_sampled_hops(die);
            ASSERT_GT(sampled.num_paths, 0);
            ASSERT_GT(sampled.num_links, 0);

            // Distinct routes, each with a hop that no route of the builder took.
            ZORD_ROUTE_INFO const& route = *die->get_route_info();
            std::mt19937 random(14);
            std::set<std::vector<unsigned>> drawn;
            std::vector<std::vector<unsigned>> routes;
            int num_sampled = 0;
            for (int draw = 0; draw < s_max_draws && static_cast<int>(routes.size()) < s_num_routes; ++draw) {
                std::vector<unsigned> gids = random_route(route, random);
                if (gids.empty() || !drawn.insert(gids).second)
                    continue;
                if (sampled.holds_every_hop_of(gids)) {
                    ++num_sampled;
                    continue;
                }
                routes.push_back(std::move(gids));
            }
            ASSERT_EQ(static_cast<int>(routes.size()), s_num_routes);
            // The record speaks of the same nodes as the walks: some of them run on sampled hops only.
            EXPECT_GT(num_sampled, 0);

            ZORD_TIM_INTERFACE engine(device, false);
            std::string report;
            for (int setting = 0; setting < CDB_PWR_TILE_SETTING_MAX; ++setting) {
                SCOPED_TRACE(setting);
                auto const pwr = static_cast<CDB_PWR_TILE_SETTING_ENUM>(setting);
                engine.set_all_power_tiles_to_pwr_setting(pwr);
                ERRORS rise;
                ERRORS fall;
                for (std::vector<unsigned> const& gids : routes) {
                    ZORD_TIM_INTERFACE::DELAY_TREE tree = engine.build_delay_tree(gids);
                    engine.annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
                    double timed_rise = 0.0, timed_fall = 0.0, queried_rise = 0.0, queried_fall = 0.0;
                    for (std::size_t n = 0; n < gids.size(); ++n) {
                        ZORD_DELAY const node =
                            engine.get_delay_for_nth_re(tree.get(), static_cast<int>(n + 1), false);
                        timed_rise += node.rise_delay;
                        timed_fall += node.fall_delay;
                        ZORD_DELAY const wire = handle->query_wire_delay(gids[n], pwr);
                        queried_rise += wire.rise_delay;
                        queried_fall += wire.fall_delay;
                        if (n + 1 < gids.size()) {
                            ZORD_DELAY const hop = handle->query_switch_delay(gids[n], gids[n + 1], pwr, pwr);
                            queried_rise += hop.rise_delay;
                            queried_fall += hop.fall_delay;
                        }
                    }
                    rise.add(queried_rise, timed_rise);
                    fall.add(queried_fall, timed_fall);
                }
                char line[160];
                std::snprintf(line, sizeof line,
                              "setting %d: rise mean %.4f worst %.4f, fall mean %.4f worst %.4f\n", setting,
                              rise.mean(), rise.worst, fall.mean(), fall.worst);
                report += line;
                SETTING_BOUNDS const& bounds = sample.bounds[setting];
                EXPECT_LT(rise.mean(), bounds.mean);
                EXPECT_LT(fall.mean(), bounds.mean);
                EXPECT_LT(rise.worst, bounds.worst);
                EXPECT_LT(fall.worst, bounds.worst);
            }
            char line[160];
            std::snprintf(line, sizeof line,
                          "%d routes; %d more ran on sampled hops only (%d paths, %d links)\n", s_num_routes,
                          num_sampled, sampled.num_paths, sampled.num_links);
            write_file("errors.txt", line + report);
            handle->free_delay_query_data();
            die->set_fitter_delay_info(nullptr);
            zord_fdi_drl_mem_delete(handle);
        });
        std::printf("family %d: %s", static_cast<int>(recipe.m_family), read_file("errors.txt").c_str());
    }
}

} // namespace
