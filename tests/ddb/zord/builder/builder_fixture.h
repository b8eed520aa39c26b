// Small dies built by hand for the builder's tests, and a probe into the builder's working state.
//
// A SMALL_DIE is the current device of the device manager, of one family, with a die whose routing
// elements the test adds through its die builder. Its body is bound to the die, so a builder can be made
// for it as soon as the elements are there.
#pragma once

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_tim_interface.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_basic_info_keys.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_element_desc_keys.h"
#include "sample/devices/fdi_sample_logic_block.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

inline constexpr DEV_ELEMENT_ENUM re(int value) {
    return static_cast<DEV_ELEMENT_ENUM>(value);
}

inline constexpr DEV_ROUTING_SWITCH_ENUM sw(int value) {
    return static_cast<DEV_ROUTING_SWITCH_ENUM>(value);
}

/// Reads and writes the builder's members for the tests, and plants the working state that a step reads, so
/// that a test can hand a step routes, connections and delays of its own choosing without the stages before
/// it.
class ZORD_FITTER_DELAY_INFO_BUILDER_PROBE {
public:
    using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;
    static MEM_VECTOR<int>& wire_type(BUILDER& b) { return b.m_wire_type; }
    static MEM_VECTOR<BUILDER::ELEMENT_INFO>& element_info(BUILDER& b) { return b.m_element_info; }
    static MEM_VECTOR<MEM_VECTOR<connection_lookup>>& connection_lookup_table(BUILDER& b) {
        return b.m_connection_lookup;
    }
    static MEM_VECTOR<periphery_re_type_info>& periphery_types(BUILDER& b) {
        return b.m_periphery_re_type_info;
    }
    static MEM_VECTOR<VTL_BOOL_VECTOR>& chip_conn_matrix(BUILDER& b) { return b.m_chip_conn_matrix; }
    static VTL_BOOL_VECTOR& route_src(BUILDER& b) { return b.m_is_route_src; }
    static VTL_BOOL_VECTOR const& route_sink(BUILDER& b) { return b.m_is_route_sink; }
    static VTL_BOOL_VECTOR& transitive(BUILDER& b) { return b.m_is_transitive_re; }
    static VTL_BOOL_VECTOR& good_for_switch_sampling(BUILDER& b) {
        return b.m_src_re_good_for_switch_sampling;
    }
    static int& num_cached_dev_elements(BUILDER& b) { return b.m_num_cached_dev_elements; }
    static bool has_low_power_mode(BUILDER& b) { return b.m_has_low_power_mode; }
    static bool uses_new_sampling_path_construction(BUILDER& b) {
        return b.m_use_new_sampling_path_construction;
    }
    static bool uses_new_wire_fragging(BUILDER& b) { return b.m_use_new_wire_fragging; }
    static ZORD_FDI_CACHE*& cache(BUILDER& b) { return b.m_fdi_cache; }
    static ZORD_TIM_INTERFACE& tim_interface(BUILDER& b) { return *b.m_tim_interface_ptr; }
    /// The periphery search from one node, on a fresh route buffer.
    static bool periphery_search(BUILDER& b, unsigned gid, MEM_SET<unsigned int>& visited) {
        b.m_temp_route.assign(BUILDER::LONGEST_ROUTE_PATH, 0);
        return b.do_periphery_delay_sampling_by_dfs(gid, 0, visited, false);
    }
    static auto const& rb_iface_at_coord(BUILDER& b) { return b.m_rb_iface_at_coord; }
    static auto const& rb_iface_num_leim_fanouts(BUILDER& b) { return b.m_rb_iface_num_leim_fanouts; }
    static MEM_VECTOR<VTL_BOOL_VECTOR>& periphery_conn_matrix(BUILDER& b) {
        return b.m_periphery_conn_matrix;
    }
    static MEM_SET<unsigned int>& periphery_starting_points(BUILDER& b) {
        return b.m_periphery_starting_points_set;
    }
    static bool& use_route_block_interface_info(BUILDER& b) { return b.m_use_route_block_interface_info; }
    static MEM_VECTOR<MEM_VECTOR<unsigned int>>& periphery_paths(BUILDER& b) { return b.m_periphery_paths; }
    static MEM_VECTOR<BUILDER::SAMPLED_ROUTE>& sampled_routes(BUILDER& b) { return b.m_sampled_routes; }
    static BUILDER::SAMPLED_ROUTE periphery_stretch(BUILDER& b, BUILDER::SAMPLED_ROUTE const& route) {
        return b.periphery_stretch(route);
    }

    static BUILDER::SAMPLING_CONTROLS& controls(BUILDER& b) { return b.m_sampling_controls; }
    static MEM_VECTOR<MEM_VECTOR<BUILDER::WIRE_CLASS_MAP>>& wire_classifications(BUILDER& b) {
        return b.m_wire_classifications;
    }
    static short& num_wire_class_ids(BUILDER& b) { return b.m_num_wire_class_ids; }
    static MEM_SET<short>& wcids_with_illegal_delay(BUILDER& b) { return b.m_wcids_with_illegal_delay; }
    static MEM_MAP<short, DEV_ELEMENT_ENUM>& wcid_to_re(BUILDER& b) { return b.m_wcid_to_re_map; }
    static MEM_MAP<short, float>& wcid_to_rc(BUILDER& b) { return b.m_wcid_to_rc_map; }
    static bool& second_pass(BUILDER& b) { return b.m_second_pass; }
    static BUILDER::DELAY_ID_MANAGER& delay_id_manager(BUILDER& b) { return b.m_delay_id_manager; }
    static CDB_PWR_TILE_SETTING_ENUM& power_mode(BUILDER& b) { return b.m_current_sampling_power_mode; }
    static BUILDER::SWITCH_MAP*& switch_map(BUILDER& b) { return b.m_switch_map; }
    static MEM_VECTOR<MEM_VECTOR<ZORD_DELAY>>& cached_all_route_delay(BUILDER& b) {
        return b.m_cached_all_route_delay;
    }
    static VTL_BOOL_VECTOR& power_dependent(BUILDER& b) { return b.m_pwr_dependent_re; }
    static DEV_FAMILY_ENUM& internal_family(BUILDER& b) { return b.m_internal_family_enum; }
    static void set_wc_switch_info(BUILDER& b) { b.set_wc_switch_info(); }
    static ZORD_ROUTE_ELEMENT const* route_element(BUILDER& b, unsigned gid) {
        return b.get_route_element(gid);
    }
    /// The node's index within its type, by which the builder's per-node tables are laid out.
    static int node_index(BUILDER& b, unsigned gid) { return b.get_node_index(gid); }
    /// Classifies the type's nodes as the rc method's first pass does, its length slots sized first.
    static MEM_VECTOR<short> classify(BUILDER& b, DEV_ELEMENT_ENUM type) {
        int const idx = b.get_element_index(type);
        auto& classes = b.m_wire_classifications[static_cast<std::size_t>(idx)];
        classes.resize(
            static_cast<std::size_t>(b.m_element_info[static_cast<std::size_t>(idx)].m_maximum_length) + 1);
        return b.classify_rc_element_type(type, idx);
    }
    static void select(BUILDER& b, BUILDER::RC_SWITCH_MAP& rc_map, BUILDER::WCID_SWITCH_COUNT& count,
                       BUILDER::WCID_SWITCH_CONN& conn, BUILDER::SWITCH_MAP& switch_map,
                       BUILDER::SWITCH_STATS_MAP& stats) {
        int paths = 0;
        b.select_wire_class_switches(rc_map, count, conn, paths, switch_map, stats);
    }
    /// Empty connection matrices of full size, no wire types, no transitive type.
    static void clear_connections(BUILDER& b) {
        b.m_chip_conn_matrix.assign(DEV_ELEMENT_MAX, VTL_BOOL_VECTOR(DEV_ELEMENT_MAX));
        b.m_periphery_conn_matrix.assign(DEV_ELEMENT_MAX, VTL_BOOL_VECTOR(DEV_ELEMENT_MAX));
        b.m_wire_type.assign(DEV_ELEMENT_MAX, 0);
        b.m_is_transitive_re.assign(DEV_ELEMENT_MAX, false);
        b.m_is_re_implicitly_driven_by_leim.assign(DEV_ELEMENT_MAX, false);
    }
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
        b.m_pwr_dependent_re.set_value(type, true);
    }
    static void drive_by_leim(BUILDER& b, DEV_ELEMENT_ENUM type) {
        b.m_is_re_implicitly_driven_by_leim.set_value(type, true);
    }
    static VTL_BOOL_VECTOR const& implicitly_driven_by_leim(BUILDER& b) {
        return b.m_is_re_implicitly_driven_by_leim;
    }
    static void set_wc_switch_ends(BUILDER& b, DEV_ELEMENT_ENUM src, DEV_ELEMENT_ENUM dest) {
        b.m_is_wc_switch_src.resize(DEV_ELEMENT_MAX);
        b.m_is_wc_switch_dest.resize(DEV_ELEMENT_MAX);
        b.m_is_wc_switch_src.set_value(src, true);
        b.m_is_wc_switch_dest.set_value(dest, true);
    }

    /// Each type sampled by the constant method (or `method`), its nodes' wire delay `delay`.
    static void set_wire_delays(BUILDER& b,
                                std::initializer_list<std::pair<DEV_ELEMENT_ENUM, ZORD_DELAY>> delays,
                                BUILDER::SAMPLING_METHOD_ENUM method = BUILDER::SAMPLING_METHOD_CONSTANT) {
        b.m_dev_elem_to_elem_idx_map.assign(DEV_ELEMENT_MAX, BUILDER::OPEN);
        b.m_element_info.clear();
        for (auto const& [type, delay] : delays) {
            b.m_dev_elem_to_elem_idx_map[type] = static_cast<int>(b.m_element_info.size());
            BUILDER::ELEMENT_INFO& info = b.m_element_info.emplace_back();
            info.m_re_type = type;
            info.m_sampling_method = method;
            info.m_average_delay = delay;
        }
    }

    static BUILDER::ELEMENT_INFO& element_info_of(BUILDER& b, DEV_ELEMENT_ENUM type) {
        return b.m_element_info[static_cast<std::size_t>(b.m_dev_elem_to_elem_idx_map[type])];
    }
    static MEM_VECTOR<int>& num_dead_nodes(BUILDER& b) { return b.m_num_dead_nodes; }
    /// A sampled route of (node, annotated delay) pairs; general routes come first.
    static void add_sampled_route(BUILDER& b, BUILDER::SAMPLED_ROUTE route, bool general) {
        b.m_sampled_routes.push_back(std::move(route));
        if (general)
            b.m_num_general_routes_sampled = static_cast<int>(b.m_sampled_routes.size());
    }
    /// The pass: setting 1 is the low-power pass.
    static void set_pass(BUILDER& b, int setting) {
        b.m_current_sampling_power_mode = static_cast<CDB_PWR_TILE_SETTING_ENUM>(setting);
        b.m_second_pass = setting == 1;
    }
    static void set_switch_map(BUILDER& b, BUILDER::SWITCH_MAP* map) { b.m_switch_map = map; }
    static DEV_FAMILY_ENUM& base_family(BUILDER& b) { return b.m_base_family_enum; }
    static MEM_VECTOR<BUILDER::ROUTE_EXPERIMENT>& experiments(BUILDER& b) { return b.m_route_experiments; }
    static MEM_VECTOR<unsigned>& temp_route(BUILDER& b) { return b.m_temp_route; }

    /// The element set-up as setup_data_required_for_sampling() runs it, up to the lookup table.
    static void set_up_elements(BUILDER& b) {
        b.m_num_cached_dev_elements = b.count_and_setup_dev_element_info(true);
        b.alloc_and_load_basic_building_data();
        b.count_and_setup_dev_element_info(false);
        b.build_acceptable_connection_matrix();
        b.alloc_and_load_forbidden_switch_types();
        b.alloc_and_load_data_for_special_cases();
    }

    /// Every type of the die is a core type, as the periphery set-up leaves a die without periphery; the
    /// connection matrices of the periphery set-up are there, and empty.
    static void make_all_core(BUILDER& b, ZORD_DIE_INFO const* die) {
        b.m_wire_type.assign(DEV_ELEMENT_MAX, 0);
        b.m_chip_conn_matrix.assign(DEV_ELEMENT_MAX, VTL_BOOL_VECTOR(DEV_ELEMENT_MAX));
        b.m_periphery_conn_matrix.assign(DEV_ELEMENT_MAX, VTL_BOOL_VECTOR(DEV_ELEMENT_MAX));
        for (ZORD_ROUTE_ELEMENT const& element : die->get_route_info()->get_body()->get_element_list())
            b.m_wire_type[static_cast<std::size_t>(element.get_element_enum())] = 1;
    }

    /// The set-up, the fresh table and the dead-node elimination, as the table's build runs them first.
    static void eliminate_dead_nodes(BUILDER& b) {
        set_up_elements(b);
        b.m_connection_lookup.resize(b.m_element_info.size());
        for (std::size_t index = 0; index < b.m_element_info.size(); ++index) {
            connection_lookup fresh;
            fresh.valid = true;
            b.m_connection_lookup[index].assign(static_cast<std::size_t>(b.m_element_info[index].m_num_nodes),
                                                fresh);
        }
        b.eliminate_dead_nodes();
    }

    /// Whether the segment, joined to the lookup table's routes before and after it, may be timed.
    static bool joins_into_valid_route(BUILDER& b, BUILDER::ROUTE const& segment) {
        int first_node_idx = BUILDER::OPEN;
        int num_nodes_before = 0;
        BUILDER::ROUTE const route = b.join_segment(segment, first_node_idx, num_nodes_before);
        return !route.empty() && b.is_path_valid_for_delay_sampling(route, true, true, num_nodes_before);
    }

    /// The set-up and the table, as setup_data_required_for_sampling() makes them.
    static void build_table(BUILDER& b) {
        set_up_elements(b);
        b.alloc_and_load_connection_lookup_table();
    }
};
using PROBE = ZORD_FITTER_DELAY_INFO_BUILDER_PROBE;

inline constexpr int WIRE_CORE = 1;
inline constexpr int WIRE_INTERFACE = 2;
inline constexpr int WIRE_PERIPHERY = 3;

struct SMALL_DIE_OPTIONS {
    DEV_FAMILY_ENUM family = DEV_FAMILY_CORVANE;
    int nx = 12;
    int ny = 10;
    /// Basic-info INT 50; 15 gives z coordinates.
    int third_dimension = 0;
    /// Element types whose delays depend on the power-tile setting.
    std::vector<DEV_ELEMENT_ENUM> power_dependent;
    /// The LAB's position; -1 puts it at (nx - 2, ny - 2).
    int lab_x = -1;
    int lab_y = -1;
};

/// The rule of dead nodes, worked from the graph alone: a node of a sampled type that is no route sink is
/// dead once every fanout of a sampled type is dead or loops straight back through a type-700 node; the
/// least set closed under that rule. Then, in one sweep, a node of a type that is no route source and that
/// no node of a sampled type drives, dead or alive, is dead too. Types without a wire type take part only
/// in the sweep.
struct DEAD_NODE_TWIN {
    static constexpr int s_loop_back = 700;

    std::map<unsigned, int> type_of;
    std::map<unsigned, std::vector<unsigned>> fanouts;
    std::set<int> sampled;
    std::set<int> sources;
    std::set<int> sinks;

    bool considered(unsigned gid) const { return sampled.contains(type_of.at(gid)); }
    bool loops_back(unsigned from, unsigned to) const {
        return type_of.at(to) == s_loop_back && fanouts.at(to) == std::vector<unsigned>{from};
    }

    std::set<unsigned> dead() const {
        std::set<unsigned> dead;
        for (bool changed = true; changed;) {
            changed = false;
            for (auto const& [gid, type] : type_of) {
                if (!considered(gid) || sinks.contains(type) || dead.contains(gid))
                    continue;
                bool all_dead = true;
                for (unsigned to : fanouts.at(gid))
                    if (considered(to) && !dead.contains(to) && !loops_back(gid, to))
                        all_dead = false;
                if (all_dead)
                    changed = dead.insert(gid).second;
            }
        }
        std::set<unsigned> driven;
        for (auto const& [gid, list] : fanouts)
            if (considered(gid))
                for (unsigned to : list)
                    if (considered(to))
                        driven.insert(to);
        for (auto const& [gid, type] : type_of)
            if (sampled.contains(type) && !sources.contains(type) && !driven.contains(gid))
                dead.insert(gid);
        return dead;
    }
};

class SMALL_DIE {
public:
    explicit SMALL_DIE(DEV_FAMILY_ENUM family = DEV_FAMILY_CORVANE, int nx = 12, int ny = 10,
                       int third_dimension = 0, std::vector<DEV_ELEMENT_ENUM> power_dependent = {})
        : SMALL_DIE(SMALL_DIE_OPTIONS{family, nx, ny, third_dimension, std::move(power_dependent)}) {}
    explicit SMALL_DIE(SMALL_DIE_OPTIONS const& options) {
        DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
        auto* const basic = new DEV_BASIC_INFO_BODY;
        // A family without devices of its own in the catalogue is known through the generic device.
        DEV_DEVICE_ENUM device = DEV_DEVICE_LIST::get().first_device(options.family);
        if (device == DEV_DEVICE_INVALID ||
            DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(device)->internal_family != options.family)
            device = DEV_DEVICE_GENERIC;
        basic->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, device);
        basic->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, options.family);
        if (options.third_dimension != 0)
            basic->set_int_data(DEV_BASIC_INFO_INT_THIRD_DIMENSION, options.third_dimension);
        basic->set_int_data(DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP, 4);
        FDI_SAMPLE_CELLS const cells = fdi_sample_cells(options.family);
        for (DEV_ELEMENT_ENUM const element : {FDI_SAMPLE_LAB, FDI_SAMPLE_LUT, cells.m_register}) {
            DEV_ELEMENT_DESC_BODY* const desc = fdi_sample_describe(basic, element);
            if (std::find(options.power_dependent.begin(), options.power_dependent.end(), element) !=
                options.power_dependent.end())
                desc->set_bool_data(DEV_ELEMENT_DESC_BOOL_IS_POWER_DEPENDENT, true);
        }
        // The LE buffer serves the LAB's ports, so it is a core type; otherwise it would be periphery as well
        // as sampled as core, twice.
        DEV_ELEMENT_DESC_BODY* const buffer = fdi_sample_describe(basic, re(45));
        buffer->set_int_data(DEV_ELEMENT_DESC_INT_BLOCK_TYPE, FDI_SAMPLE_LAB);
        buffer->set_bool_data(DEV_ELEMENT_DESC_BOOL_IS_BLOCK_ROUTING, true);
        buffer->set_bool_data(DEV_ELEMENT_DESC_BOOL_SERVES_BLOCK_PORT, true);
        auto* const body = new DEV_DEVICE_BODY;
        m_device = new DEV_DEVICE(body);
        body->m_basic_info = new DEV_BASIC_INFO(basic);
        m_die = new ZORD_DIE_INFO(m_device);
        body->m_die_info = m_die;
        DMGR_UTILITY::set_current_device(m_device);
        DMGR_UTILITY::set_speed_grade("C6");
        m_build = std::make_unique<ZORD_DIE_BUILDER>(m_die, options.nx, options.ny);
        if (options.third_dimension != 0)
            m_build->set_third_dimension(options.third_dimension);
        // The timing interface takes its last-resort cell from the first LAB.
        fdi_sample_add_logic_block_types(*m_build, options.family, 2);
        fdi_sample_add_logic_block(
            *m_build, options.family, 2, options.lab_x < 0 ? options.nx - 2 : options.lab_x,
            options.lab_y < 0 ? options.ny - 2 : options.lab_y, options.third_dimension == 15);
        m_body.set_transient_data_members(m_die);
    }
    ~SMALL_DIE() { DMGR_UTILITY::set_current_device(nullptr); }
    SMALL_DIE(SMALL_DIE const&) = delete;
    SMALL_DIE& operator=(SMALL_DIE const&) = delete;

    ZORD_DIE_BUILDER& build() { return *m_build; }
    ZORD_DIE_INFO* die() { return m_die; }
    ZORD_FITTER_DELAY_INFO_BODY* body() { return &m_body; }

    /// `count` elements of a type in a row at (x, y); each a wire of that logical length and direction, with
    /// a timing node of one driver input of switch type 1.
    std::vector<unsigned> add_nodes(DEV_ELEMENT_ENUM type, int count, int x = 6, int y = 2, int length = 0,
                                    int direction = 1) {
        std::vector<unsigned> gids;
        for (int i = 0; i < count; ++i) {
            unsigned const gid = m_build->add_route_element(type, x, y);
            m_build->set_length(gid, length);
            m_build->set_direction(gid, direction);
            m_build->set_timing_node(gid, 10.0f * static_cast<float>(length + 1), 1.0f, 1.0f, {sw(1)});
            gids.push_back(gid);
        }
        return gids;
    }

    /// A new builder over the die with the default controls.
    std::unique_ptr<ZORD_FITTER_DELAY_INFO_BUILDER> make_builder() {
        return std::make_unique<ZORD_FITTER_DELAY_INFO_BUILDER>(
            &m_body, ZORD_FITTER_DELAY_INFO_BUILDER::DEFAULT_CONTROLS);
    }

private:
    DEV_DEVICE* m_device = nullptr;
    ZORD_DIE_INFO* m_die = nullptr;
    std::unique_ptr<ZORD_DIE_BUILDER> m_build;
    ZORD_FITTER_DELAY_INFO_BODY m_body;
};
