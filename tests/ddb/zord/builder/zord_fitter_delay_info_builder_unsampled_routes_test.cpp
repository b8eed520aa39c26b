// The tables against the engine on routes that the builder did not time: random walks from a logic-element
// output to a LAB line, each timed whole by the engine and summed from the queried wire and switch delays.
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/builder/zord_tim_interface.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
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
#include <random>
#include <vector>

namespace {

TEST(UnsampledRoutes, QueriedWireAndSwitchDelaysAddUpToTheEnginesTimingOfTheWholeRoute) {
    for (FDI_SAMPLE_RECIPE const& recipe : {FDI_SAMPLE_FAMILY_6, FDI_SAMPLE_FAMILY_50}) {
        SCOPED_TRACE(static_cast<int>(recipe.m_family));
        TEMPORARY_FOLDER folder;
        IN_CHILD_PROCESS({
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

            ZORD_TIM_INTERFACE engine(device, false);
            ZORD_ROUTE_INFO const& route = *die->get_route_info();
            std::mt19937 random(14);
            double sum = 0.0;
            double worst = 0.0;
            int routes = 0;
            while (routes < 200) {
                std::vector<unsigned> const gids = random_route(route, random);
                if (gids.empty())
                    continue;
                ZORD_TIM_INTERFACE::DELAY_TREE tree = engine.build_delay_tree(gids);
                engine.annotate_delay_tree(tree.get(), DAT_SLOW_MODEL);
                double timed = 0.0;
                double queried = 0.0;
                for (std::size_t n = 0; n < gids.size(); ++n) {
                    timed +=
                        engine.get_delay_for_nth_re(tree.get(), static_cast<int>(n + 1), false).rise_delay;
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
            char line[80];
            std::snprintf(line, sizeof line, "mean error %.4f, worst %.4f, over %d routes\n", sum / routes,
                          worst, routes);
            write_file("errors.txt", line);
            EXPECT_LT(sum / routes, 0.10);
            handle->free_delay_query_data();
            die->set_fitter_delay_info(nullptr);
            zord_fdi_drl_mem_delete(handle);
        });
        std::printf("family %d: %s", static_cast<int>(recipe.m_family), read_file("errors.txt").c_str());
    }
}

} // namespace
