// A probe into the builder's node-delay and wire-class state, for the tests of those steps.
#pragma once

#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "host/die/zord_route_info.h"

// Hands out references to the builder's members so that a test can read them, or plant values in
// them, between the builder's steps. Besides the accessors, a few helpers run steps of the builder
// in a fixed sequence. The element set-up comes before classification, because classifying a type
// needs its element index and its maximum length. The helpers keep no state of their own:
// everything they change lives in the builder passed in.
class ZORD_FITTER_DELAY_INFO_BUILDER_NODE_PROBE {
public:
    using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;
    static BUILDER::SAMPLING_CONTROLS& controls(BUILDER& b) { return b.m_sampling_controls; }
    static MEM_VECTOR<MEM_VECTOR<BUILDER::WIRE_CLASS_MAP>>& wire_classifications(BUILDER& b) {
        return b.m_wire_classifications;
    }
    static short& num_wire_class_ids(BUILDER& b) { return b.m_num_wire_class_ids; }
    static MEM_SET<short>& wcids_with_illegal_delay(BUILDER& b) { return b.m_wcids_with_illegal_delay; }
    static MEM_MAP<short, DEV_ELEMENT_ENUM>& wcid_to_re(BUILDER& b) { return b.m_wcid_to_re_map; }
    static MEM_MAP<short, float>& wcid_to_rc(BUILDER& b) { return b.m_wcid_to_rc_map; }
    static VTL_BOOL_VECTOR& transitive(BUILDER& b) { return b.m_is_transitive_re; }
    static MEM_VECTOR<int>& wire_type(BUILDER& b) { return b.m_wire_type; }
    // Refers to the pointer itself, so a test can swap the cache or set it to null, not just use
    // the one in place.
    static ZORD_FDI_CACHE*& cache(BUILDER& b) { return b.m_fdi_cache; }
    static bool& second_pass(BUILDER& b) { return b.m_second_pass; }
    static BUILDER::DELAY_ID_MANAGER& delay_id_manager(BUILDER& b) { return b.m_delay_id_manager; }
    // Returned by value, unlike the cache and the switch map: a test can work through the
    // interface but cannot replace the builder's pointer.
    static ZORD_TIM_INTERFACE* tim_interface(BUILDER& b) { return b.m_tim_interface_ptr; }
    static CDB_PWR_TILE_SETTING_ENUM& power_mode(BUILDER& b) { return b.m_current_sampling_power_mode; }
    static BUILDER::SWITCH_MAP*& switch_map(BUILDER& b) { return b.m_switch_map; }
    static MEM_VECTOR<MEM_VECTOR<ZORD_DELAY>>& cached_all_route_delay(BUILDER& b) {
        return b.m_cached_all_route_delay;
    }
    static MEM_VECTOR<BUILDER::SAMPLED_ROUTE>& sampled_routes(BUILDER& b) { return b.m_sampled_routes; }
    static VTL_BOOL_VECTOR& power_dependent(BUILDER& b) { return b.m_pwr_dependent_re; }
    static DEV_FAMILY_ENUM& internal_family(BUILDER& b) { return b.m_internal_family_enum; }
    static MEM_VECTOR<MEM_VECTOR<connection_lookup>>& connection_lookup_table(BUILDER& b) {
        return b.m_connection_lookup;
    }
    static MEM_VECTOR<BUILDER::ELEMENT_INFO>& element_info(BUILDER& b) { return b.m_element_info; }
    static void set_wc_switch_info(BUILDER& b) { b.set_wc_switch_info(); }
    /// The element set-up as the frame runs it before the connection lookup table.
    static void set_up_elements(BUILDER& b) {
        // The counting step runs twice. This call passes true and its result is kept as the cached
        // element count; the later call passes false, after the basic building data is loaded, and
        // its result is dropped.
        b.m_num_cached_dev_elements = b.count_and_setup_dev_element_info(true);
        b.alloc_and_load_basic_building_data();
        b.count_and_setup_dev_element_info(false);
        b.build_acceptable_connection_matrix();
        b.alloc_and_load_forbidden_switch_types();
        b.alloc_and_load_data_for_special_cases();
    }
    static ZORD_ROUTE_ELEMENT const* route_element(BUILDER& b, unsigned gid) {
        return b.get_route_element(gid);
    }
    /// Classifies the type's nodes as the rc method's first pass does, its length slots sized first.
    static MEM_VECTOR<short> classify(BUILDER& b, DEV_ELEMENT_ENUM type) {
        // The same index selects the type's row in the wire classifications and its entry in the
        // element info, so the type must have an index; a negative one would turn into a huge
        // subscript in the casts.
        int const idx = b.get_element_index(type);
        auto& classes = b.m_wire_classifications[static_cast<std::size_t>(idx)];
        // One more than the maximum length, because length 0 has a slot too: a maximum of 4 gives
        // five slots, 0 to 4.
        classes.resize(
            static_cast<std::size_t>(b.m_element_info[static_cast<std::size_t>(idx)].m_maximum_length) + 1);
        return b.classify_rc_element_type(type, idx);
    }
    static void select(BUILDER& b, BUILDER::RC_SWITCH_MAP& rc_map, BUILDER::WCID_SWITCH_COUNT& count,
                       BUILDER::WCID_SWITCH_CONN& conn, BUILDER::SWITCH_MAP& switch_map,
                       BUILDER::SWITCH_STATS_MAP& stats) {
        // Starts at zero on each call and is not handed back; a test sees the outcome through the
        // containers it passed in.
        int paths = 0;
        b.select_wire_class_switches(rc_map, count, conn, paths, switch_map, stats);
    }
};
using NODE_PROBE = ZORD_FITTER_DELAY_INFO_BUILDER_NODE_PROBE;
