// Local-input-mux delays: the switches from the local input mux into the types that it drives without a
// routing switch of their own.
//
// Each such type gets one two-node route, from the first local input mux of the die to the first node of
// the type, timed and stored like every other sampled route of the pass; the switch delay calculation
// turns it into the type pair's delay. The routes go to the cache in the first pass and are replayed from
// it, in stored order, whenever the cache holds them.
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_time_route.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "host/die/zord_die_info.h"

#include <memory>

using namespace zord_fdi;

void ZORD_FITTER_DELAY_INFO_BUILDER::sample_res_implicitly_driven_by_leims() {
    auto const time_and_store = [this](ROUTE const& route) {
        TIMED_ROUTE const timed = time_route(route);
        store_sampled_route(convert_delay_tree_to_sampled_route(timed.root()));
    };
    if (m_fdi_cache && m_fdi_cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_LEIMDRIVEN_SWITCH)) {
        for (ZORD_FDI_CACHE_OBJECT* const object :
             m_fdi_cache->get_objects(ZORD_FDI_CACHE_TYPE_PATH_LEIMDRIVEN_SWITCH)) {
            ZORD_FDI_PATH* const path = object->cast_to_path();
            ZORD_CHECK(path != 0 && path->cast_to_leimdriven_switch() != 0);
            time_and_store(path->m_path);
        }
        return;
    }
    for (unsigned type = 0; type < m_is_re_implicitly_driven_by_leim.size(); ++type) {
        if (!m_is_re_implicitly_driven_by_leim[type])
            continue;
        ROUTE const route{m_zord_route_info->get_global_id_of(LEIM, 0),
                          m_zord_route_info->get_global_id_of(element(static_cast<int>(type)), 0)};
        time_and_store(route);
        if (m_fdi_cache) {
            auto cached = std::make_unique<ZORD_FDI_PATH_LEIMDRIVEN_SWITCH>();
            cached->m_path = route;
            m_fdi_cache->add_object(cached.release());
        }
    }
    if (m_fdi_cache)
        m_fdi_cache->set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_LEIMDRIVEN_SWITCH);
}
