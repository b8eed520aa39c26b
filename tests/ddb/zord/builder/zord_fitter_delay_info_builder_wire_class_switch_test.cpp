// A wire-class switch of the sample die against the engine: the switch from one H4 wire into the next is
// the extra delay that the engine shows on the first route timed across such a pair of wire classes, over
// the two wires' own delays, in whole picoseconds truncated toward zero.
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

#include <cmath>
#include <optional>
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

TEST(WireClassSwitch, AnH4IntoAnH4IsTheEnginesExtraDelayOverBothWiresTruncatedToPicoseconds) {
    TEMPORARY_FOLDER folder;
    IN_CHILD_PROCESS({
        DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
        DMGR_UTILITY::set_speed_grade("C6");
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
        auto const class_of = [&](unsigned gid) -> std::optional<short> {
            ZORD_ROUTE_ELEMENT const* const element = route.get_route_element(gid);
            if (element == nullptr || element->get_element_enum() != s_h4)
                return std::nullopt;
            return classes[static_cast<std::size_t>(element->get_index())];
        };
        unsigned const from = route.get_global_id(s_h4, 0);
        unsigned const to = route.get_global_id(s_h4, 128);
        ASSERT_EQ(route.get_route_element(from)->get_fanout_incl_purely_redundant_edges(0), to);
        CDB_PWR_TILE_SETTING_ENUM const setting{};
        ZORD_DELAY const from_wire = handle->query_wire_delay(from, setting);
        ZORD_DELAY const to_wire = handle->query_wire_delay(to, setting);

        // The first hop between wires of the two classes, on a chain that runs on past it, after a
        // routing element before it: each wire's share is its arrival at the next node less its own.
        bool found = false;
        for (std::vector<ARRIVAL> const& chain : timed.chains) {
            for (std::size_t k = 2; !found && k + 2 < chain.size(); ++k) {
                if (class_of(chain[k].gid) != class_of(from) || class_of(chain[k + 1].gid) != class_of(to))
                    continue;
                found = true;
                ZORD_DELAY const hop = handle->query_switch_delay(from, to, setting, setting);
                float const hop_delay[2] = {hop.rise_delay, hop.fall_delay};
                float const from_delay[2] = {from_wire.rise_delay, from_wire.fall_delay};
                float const to_delay[2] = {to_wire.rise_delay, to_wire.fall_delay};
                for (int half = 0; half < 2; ++half) {
                    SCOPED_TRACE(half);
                    float const to_extra =
                        chain[k + 2].delay[half] - chain[k + 1].delay[half] - to_delay[half];
                    float const from_extra =
                        chain[k + 1].delay[half] - chain[k].delay[half] - from_delay[half];
                    // The source wire's extra delay counts where the builder also samples the wire at that
                    // load position; either way the hop is what the engine's numbers give.
                    float const without = std::trunc(to_extra / 1e-12f) * 1e-12f;
                    float const with = std::trunc((to_extra + from_extra) / 1e-12f) * 1e-12f;
                    EXPECT_TRUE(hop_delay[half] == without || hop_delay[half] == with)
                        << hop_delay[half] << " against " << without << " or " << with;
                }
            }
        }
        EXPECT_TRUE(found);
        handle->free_delay_query_data();
        ZORD_DIE_BUILDER::set_fitter_delay_info(die, nullptr);
        zord_fdi_drl_mem_delete(handle);
    });
}

} // namespace
