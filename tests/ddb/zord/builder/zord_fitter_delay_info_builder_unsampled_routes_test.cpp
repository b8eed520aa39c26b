// The tables against the engine on routes that the builder did not time: random walks from a logic-element
// output to a LAB line, each with a hop that no tree of the build held, timed whole by the engine and summed
// from the queried wire and switch delays, rise and fall, in both power settings.
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/builder/zord_tim_interface.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "host/core/fio_path.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/die/zord_die_info.h"
#include "host/timing/tim_delay_tree_node.h"
#include "host/timing/tim_engine_builder.h"
#include "sample/devices/fdi_sample_die.h"
#include "tests/ddb/zord/builder/random_route.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using HOP = std::pair<unsigned, unsigned>;

/// Every hop, from one routing element into the next, of every tree that the host's timing engines were
/// asked to time while this watched: trunks, fanout branches and extra sinks alike, whatever the model or
/// the power setting. A tree that timed a route holds every hop of it, so a route with a hop that is not in
/// here was never timed whole; one whose hops all are may have been, and is not drawn.
struct TIMED_HOPS : TIM_ANNOTATION_OBSERVER {
    explicit TIMED_HOPS(ZORD_DIE_INFO const& die) : die(die) {}

    void tree_annotated(s_tim_delay_tree_node const& root, dat_timing_models /*model*/) override {
        ++num_trees;
        std::vector<s_tim_delay_tree_node const*> pending{&root};
        while (!pending.empty()) {
            s_tim_delay_tree_node const* const node = pending.back();
            pending.pop_back();
            for (unsigned i = 0; i < node->num_children; ++i) {
                s_tim_delay_tree_node const* const child = node->children[i];
                if (die.get_body()->cast_to_zor_die_info()->is_router_id(node->gid) &&
                    die.get_body()->cast_to_zor_die_info()->is_router_id(child->gid))
                    hops.insert({node->gid, child->gid});
                pending.push_back(child);
            }
        }
    }

    bool holds_every_hop_of(std::vector<unsigned> const& route) const {
        for (std::size_t n = 0; n + 1 < route.size(); ++n)
            if (!hops.contains({route[n], route[n + 1]}))
                return false;
        return true;
    }

    ZORD_DIE_INFO const& die;
    std::set<HOP> hops;
    int num_trees = 0;
};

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
/// Walks drawn at most: most end before a LAB line, and some run on timed hops only.
constexpr int s_max_draws = 100000;

/// The bounds of one setting, rise and fall alike.
struct SETTING_BOUNDS {
    double mean;
    double worst;
};

/// One sample die, with bounds a little above what it shows in each setting, so that wires that take the
/// delay of another class than their own go past them: measured means of rise and fall and worst routes,
/// and what every RC wire given the class of the node across its type (index n - 1 - i of n) made of them.
struct SAMPLE_DIE {
    FDI_SAMPLE_RECIPE recipe;
    SETTING_BOUNDS bounds[CDB_PWR_TILE_SETTING_MAX];
};
constexpr SAMPLE_DIE s_sample_dies[] = {
    // Setting 0: means 0.0071 and 0.0069, worst 0.0875 and 0.0843 (means 0.0261 and 0.0247 with wrong
    // classes). Family 6 has no low-power mode and answers setting 1 from setting 0, which the engine times
    // apart: means 0.0156 and 0.0147, worst 0.0915 and 0.0882 (means 0.0191 and 0.0182 with wrong classes).
    {FDI_SAMPLE_FAMILY_6, {{0.009, 0.10}, {0.018, 0.10}}},
    // Setting 0: means 0.0069 and 0.0067, worst 0.0270 and 0.0244 (means 0.0159 and 0.0148, worst 0.0631
    // and 0.0617 with wrong classes). Setting 1: means 0.0099 and 0.0095, worst 0.0518 and 0.0493 (means
    // 0.0174 and 0.0165, worst 0.0688 and 0.0673 with wrong classes); timed in setting 0, means 0.15 and
    // worst 0.21.
    {FDI_SAMPLE_FAMILY_50, {{0.010, 0.040}, {0.013, 0.055}}},
};

TEST(UnsampledRoutes, QueriedWireAndSwitchDelaysAddUpToTheEnginesTimingOfTheWholeRoute) {
    for (SAMPLE_DIE const& sample : s_sample_dies) {
        FDI_SAMPLE_RECIPE const& recipe = sample.recipe;
        SCOPED_TRACE(static_cast<int>(recipe.m_family));
        TEMPORARY_FOLDER folder;
        IN_CHILD_PROCESS({
            DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
            DMGR_UTILITY::set_speed_grade("C6");
            DMGR_UTILITY::set_current_device(fdi_build_sample_device(recipe).release());
            DEV_DEVICE* const device = DMGR_UTILITY::get_current_device();
            ZORD_DIE_INFO* const die = device->get_die_info()->cast_to_zor_die_info();
            ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
            ZORD_DIE_BUILDER::set_fitter_delay_info(die, handle);
            zord_fdi_drl_set_die_info(handle, die);
            FIO_PATH path("die.fdi");
            TIMED_HOPS timed(*die);
            {
                TIM_SCOPED_ANNOTATION_OBSERVER const watching(timed);
                ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(handle, die, path));
            }
            handle->load_delay_query_data(true);

            ASSERT_GT(timed.num_trees, 0);

            // Distinct routes, each with a hop that no tree of the build held.
            ZORD_ROUTE_INFO_BODY const& route = *die->get_route_info()->get_body();
            std::mt19937 random(14);
            std::set<std::vector<unsigned>> drawn;
            std::vector<std::vector<unsigned>> routes;
            int num_timed = 0;
            // Drawing goes on past the routes until one walk ran on timed hops only.
            for (int draw = 0;
                 draw < s_max_draws && (static_cast<int>(routes.size()) < s_num_routes || num_timed == 0);
                 ++draw) {
                std::vector<unsigned> gids = random_route(route, random);
                if (gids.empty() || !drawn.insert(gids).second)
                    continue;
                if (timed.holds_every_hop_of(gids)) {
                    ++num_timed;
                    continue;
                }
                if (static_cast<int>(routes.size()) < s_num_routes)
                    routes.push_back(std::move(gids));
            }
            ASSERT_EQ(static_cast<int>(routes.size()), s_num_routes);
            // The record speaks of the same nodes as the walks, and the filter bites: some ran on timed hops
            // only.
            EXPECT_GT(num_timed, 0);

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
                          "%d routes; %d more ran on timed hops only (%d trees timed, %d hops)\n",
                          s_num_routes, num_timed, timed.num_trees, static_cast<int>(timed.hops.size()));
            write_file("errors.txt", line + report);
            handle->free_delay_query_data();
            ZORD_DIE_BUILDER::set_fitter_delay_info(die, nullptr);
            zord_fdi_drl_mem_delete(handle);
        });
        std::printf("family %d: %s", static_cast<int>(recipe.m_family), read_file("errors.txt").c_str());
    }
}

} // namespace
