// The wire-class switches of the sample die against the engine: the switch from one H4 wire into the next
// is the extra delay that the engine shows on the first route timed across that pair of wire classes, over
// the wires' own delays, in whole picoseconds truncated toward zero.
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "host/core/fio_path.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/die/zord_die_info.h"
#include "host/timing/tim_delay_tree_node.h"
#include "host/timing/tim_engine_builder.h"
#include "sample/devices/fdi_sample_die.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

/// One node of a timed chain: its global id and its arrival, rise and fall.
struct ARRIVAL {
    unsigned gid;
    float delay[2];
};

/// Every chain (a tree in which no node has two children) that the engines timed for model 0, in order.
struct TIMED_CHAINS : TIM_ANNOTATION_OBSERVER {
    void tree_annotated(s_tim_delay_tree_node const& root, dat_timing_models model) override {
        if (model != DAT_SLOW_MODEL)
            return;
        std::vector<ARRIVAL> chain;
        for (s_tim_delay_tree_node const* node = &root; node != nullptr;
             node = node->num_children == 1 ? node->children[0] : nullptr) {
            if (node->num_children > 1)
                return;
            chain.push_back({node->gid, {node->delay[0], node->delay[1]}});
        }
        chains.push_back(std::move(chain));
    }
    std::vector<std::vector<ARRIVAL>> chains;
};

constexpr DEV_ELEMENT_ENUM s_h4 = static_cast<DEV_ELEMENT_ENUM>(264);

TEST(WireClassSwitch, EachH4IntoAnH4IsTheEnginesExtraDelayOverTheWiresTruncatedToPicoseconds) {
    TEMPORARY_FOLDER folder;
    IN_CHILD_PROCESS({
        DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
        // Built as the sample flow builds it.
        DMGR_UTILITY::set_speed_grade("C6");
        DMGR_UTILITY::set_loaded_timing_model_enum(0, DEV_TIMING_MODEL_SLOW);
        DMGR_UTILITY::set_loaded_timing_model_enum(1, DEV_TIMING_MODEL_FAST);
        DMGR_UTILITY::set_current_device(fdi_build_sample_device(FDI_SAMPLE_FAMILY_50).release());
        DEV_DEVICE* const device = DMGR_UTILITY::get_current_device();
        ZORD_DIE_INFO* const die = device->get_die_info()->cast_to_zor_die_info();
        ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
        ZORD_DIE_BUILDER::set_fitter_delay_info(die, handle);
        zord_fdi_drl_set_die_info(handle, die);
        FIO_PATH path("die.fdi");
        TIMED_CHAINS timed;
        {
            TIM_SCOPED_ANNOTATION_OBSERVER const watching(timed);
            ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(handle, die, path));
        }
        handle->load_delay_query_data(true);
        ZORD_ROUTE_INFO_BODY const& route = *die->get_route_info()->get_body();
        MEM_VECTOR<short> const& classes =
            handle->get_fitter_delay_element(s_h4)->cast_to_rc_pattern()->m_vec_of_wire_class_id;
        // A type's nodes are consecutive ids from its first; the class vector runs by that position.
        unsigned const first_h4 = route.get_global_id(s_h4, 0);
        auto const class_of = [&](unsigned gid) -> std::optional<short> {
            ZORD_ROUTE_ELEMENT const* const element = route.get_route_element(gid);
            if (element == nullptr || element->get_element_enum() != s_h4)
                return std::nullopt;
            return classes[gid - first_h4];
        };
        CDB_PWR_TILE_SETTING_ENUM const setting{};
        auto const halves = [](ZORD_DELAY const& delay) {
            return std::array{delay.rise_delay, delay.fall_delay};
        };

        // For each pair of classes, the first hop between wires of the two on a chain that runs on past it,
        // after a routing element before it: each wire's share is its arrival at the next node less its
        // own. The source wire's extra delay counts where the builder also samples the wire at that load
        // position; either way the hop is what the engine's numbers give.
        std::set<std::pair<short, short>> seen;
        int num_nonzero = 0;
        for (std::vector<ARRIVAL> const& chain : timed.chains) {
            for (std::size_t k = 2; k + 2 < chain.size(); ++k) {
                std::optional<short> const from_class = class_of(chain[k].gid);
                std::optional<short> const to_class = class_of(chain[k + 1].gid);
                if (!from_class || !to_class || !seen.insert({*from_class, *to_class}).second)
                    continue;
                unsigned const from = chain[k].gid;
                unsigned const to = chain[k + 1].gid;
                SCOPED_TRACE(route.get_string_representation(from) + " -> " +
                             route.get_string_representation(to));
                auto const hop = halves(handle->query_switch_delay(from, to, setting, setting));
                auto const from_wire = halves(handle->query_wire_delay(from, setting));
                auto const to_wire = halves(handle->query_wire_delay(to, setting));
                std::array<float, 2> without{};
                std::array<float, 2> with{};
                for (int half = 0; half < 2; ++half) {
                    float const to_extra =
                        chain[k + 2].delay[half] - chain[k + 1].delay[half] - to_wire[half];
                    float const from_extra =
                        chain[k + 1].delay[half] - chain[k].delay[half] - from_wire[half];
                    without[half] = std::trunc(to_extra / 1e-12f) * 1e-12f;
                    with[half] = std::trunc((to_extra + from_extra) / 1e-12f) * 1e-12f;
                }
                EXPECT_TRUE(hop == without || hop == with)
                    << hop[0] << "/" << hop[1] << " against " << without[0] << "/" << without[1] << " or "
                    << with[0] << "/" << with[1];
                num_nonzero += hop != std::array{0.0f, 0.0f};
            }
        }
        // The pairs between the sample's H4 classes, some with a switch delay of their own.
        EXPECT_GE(seen.size(), 10u);
        EXPECT_GT(num_nonzero, 0);
        // The switch that the sample flow shows is one of them: less than a picosecond over both wires.
        unsigned const shown_from = first_h4;
        unsigned const shown_to = route.get_global_id(s_h4, 128);
        EXPECT_TRUE(seen.contains({*class_of(shown_from), *class_of(shown_to)}));
        EXPECT_EQ(halves(handle->query_switch_delay(shown_from, shown_to, setting, setting)),
                  (std::array{0.0f, 0.0f}));
        handle->free_delay_query_data();
        ZORD_DIE_BUILDER::set_fitter_delay_info(die, nullptr);
        zord_fdi_drl_mem_delete(handle);
    });
}

} // namespace
