// Plants the working state that the switch steps read, so that a test can hand them sampled routes,
// connections and wire delays of its own choosing without running the sampling stages before them.
#pragma once

#include "tests/ddb/zord/builder/builder_fixture.h"

#include <initializer_list>
#include <utility>

// Writes the builder's working tables directly, in place of the stages that would fill them.
// Clearing the connections comes first, because it sizes the tables that the connection,
// wire-type, transitive and leim setters index by element type. The wire delays fill a separate
// pair, the type-to-index map and the element info, which must agree with each other. Routes, pass
// and switch map are planted independently, and the remaining accessors let a test adjust or
// inspect what a step left behind.
class ZORD_FITTER_DELAY_INFO_BUILDER_SWITCH_PROBE {
public:
    using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

    /// Empty connection matrices of full size, no wire types, no transitive type.
    static void clear_connections(BUILDER& b) {
        b.m_chip_conn_matrix.assign(DEV_ELEMENT_MAX, VTL_BOOL_VECTOR(DEV_ELEMENT_MAX));
        b.m_periphery_conn_matrix.assign(DEV_ELEMENT_MAX, VTL_BOOL_VECTOR(DEV_ELEMENT_MAX));
        b.m_wire_type.assign(DEV_ELEMENT_MAX, 0);
        b.m_is_transitive_re.assign(DEV_ELEMENT_MAX, false);
        b.m_is_re_implicitly_driven_by_leim.assign(DEV_ELEMENT_MAX, false);
    }
    // Connections are one-way: connecting A to B sets column B of row A, and the reverse needs its
    // own call. Only one of the two matrices is touched, so a link wanted in both takes two calls.
    static void connect(BUILDER& b, DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to, bool periphery = false) {
        (periphery ? b.m_periphery_conn_matrix : b.m_chip_conn_matrix)[from].set_value(to, true);
    }
    static bool chip_connects(BUILDER& b, DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to) {
        return b.m_chip_conn_matrix[from][to];
    }
    static void set_wire_type(BUILDER& b, DEV_ELEMENT_ENUM type, int wire_type) {
        b.m_wire_type[type] = wire_type;
    }
    static void set_transitive(BUILDER& b, DEV_ELEMENT_ENUM type) {
        b.m_is_transitive_re.set_value(type, true);
    }
    static void set_power_dependent(BUILDER& b, DEV_ELEMENT_ENUM type) {
        // Clearing the connections does not size this vector, so it must already cover the type.
        b.m_pwr_dependent_re.set_value(type, true);
    }
    static void drive_by_leim(BUILDER& b, DEV_ELEMENT_ENUM type) {
        b.m_is_re_implicitly_driven_by_leim.set_value(type, true);
    }
    static VTL_BOOL_VECTOR const& implicitly_driven_by_leim(BUILDER& b) {
        return b.m_is_re_implicitly_driven_by_leim;
    }
    static void set_wc_switch_ends(BUILDER& b, DEV_ELEMENT_ENUM src, DEV_ELEMENT_ENUM dest) {
        // Sized here because clearing the connections leaves these two vectors alone. Sources and
        // destinations are marked separately, so which source went with which destination is not
        // recorded.
        b.m_is_wc_switch_src.resize(DEV_ELEMENT_MAX);
        b.m_is_wc_switch_dest.resize(DEV_ELEMENT_MAX);
        b.m_is_wc_switch_src.set_value(src, true);
        b.m_is_wc_switch_dest.set_value(dest, true);
    }

    /// Each type sampled by the constant method (or `method`), its nodes' wire delay `delay`.
    static void set_wire_delays(BUILDER& b,
                                std::initializer_list<std::pair<DEV_ELEMENT_ENUM, ZORD_DELAY>> delays,
                                BUILDER::SAMPLING_METHOD_ENUM method = BUILDER::SAMPLING_METHOD_CONSTANT) {
        // Types missing from the list stay at OPEN. The map and the element info are reset
        // together, since an index from an earlier call would point at the wrong entry.
        b.m_dev_elem_to_elem_idx_map.assign(DEV_ELEMENT_MAX, BUILDER::OPEN);
        b.m_element_info.clear();
        for (auto const& [type, delay] : delays) {
            // Taken before the entry is appended, so the size equals the new entry's position: the
            // first type gets 0, the second 1. If a type is listed twice, the map points to its
            // later entry.
            b.m_dev_elem_to_elem_idx_map[type] = static_cast<int>(b.m_element_info.size());
            BUILDER::ELEMENT_INFO& info = b.m_element_info.emplace_back();
            info.m_re_type = type;
            info.m_sampling_method = method;
            info.m_average_delay = delay;
        }
    }

    static BUILDER::ELEMENT_INFO& element_info_of(BUILDER& b, DEV_ELEMENT_ENUM type) {
        // The type must have an index in the map; one left at OPEN has no entry to return.
        return b.m_element_info[static_cast<std::size_t>(b.m_dev_elem_to_elem_idx_map[type])];
    }
    static MEM_VECTOR<int>& num_dead_nodes(BUILDER& b) { return b.m_num_dead_nodes; }
    static MEM_VECTOR<MEM_VECTOR<ZORD_DELAY>>& cached_all_route_delay(BUILDER& b) {
        return b.m_cached_all_route_delay;
    }

    /// A sampled route of (node, annotated delay) pairs; general routes come first.
    static void add_sampled_route(BUILDER& b, BUILDER::SAMPLED_ROUTE route, bool general) {
        b.m_sampled_routes.push_back(std::move(route));
        // The count is the size after the append, so it marks a prefix of the list. Two general
        // routes and then another give 2 of 3; a general route added after that would make it 4
        // and take in the third as well, so add the general ones first.
        if (general)
            b.m_num_general_routes_sampled = static_cast<int>(b.m_sampled_routes.size());
    }
    static MEM_VECTOR<BUILDER::SAMPLED_ROUTE>& sampled_routes(BUILDER& b) { return b.m_sampled_routes; }

    /// The pass: setting 1 is the low-power pass.
    static void set_pass(BUILDER& b, int setting) {
        b.m_current_sampling_power_mode = static_cast<CDB_PWR_TILE_SETTING_ENUM>(setting);
        // Kept in step with the power mode set above: setting 0 gives false and 1 gives true, so a
        // test need not set the two apart.
        b.m_second_pass = setting == 1;
    }
    // The builder holds the pointer, not a copy, so the map must outlive the steps that read it.
    static void set_switch_map(BUILDER& b, BUILDER::SWITCH_MAP* map) { b.m_switch_map = map; }
    static BUILDER::SAMPLING_CONTROLS& controls(BUILDER& b) { return b.m_sampling_controls; }
    static BUILDER::DELAY_ID_MANAGER& delay_ids(BUILDER& b) { return b.m_delay_id_manager; }
    static DEV_FAMILY_ENUM& base_family(BUILDER& b) { return b.m_base_family_enum; }
    static DEV_FAMILY_ENUM& internal_family(BUILDER& b) { return b.m_internal_family_enum; }

    static MEM_VECTOR<BUILDER::ROUTE_EXPERIMENT>& experiments(BUILDER& b) { return b.m_route_experiments; }
    static MEM_VECTOR<unsigned>& temp_route(BUILDER& b) { return b.m_temp_route; }
    static ZORD_FDI_CACHE*& cache(BUILDER& b) { return b.m_fdi_cache; }
};
using SWITCH_PROBE = ZORD_FITTER_DELAY_INFO_BUILDER_SWITCH_PROBE;
