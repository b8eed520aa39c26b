// The builder of a die's fitter delay information.
//
// It fills an empty body by building sample routes on the die's routing graph, timing them through its
// timing interface, and storing element, switch and delta delays into the body. Every sample route is read
// off one table, the connection lookup table, which keeps a single chosen fanin and fanout per node, so that
// a route is found by following pointers instead of by a graph search.
//
// build() reads as the list of its stages: each stage is a member function in a file of its own
// (zord_fitter_delay_info_builder_<stage>.cpp) that says what it takes from the members below and what it
// leaves in them. The persistent cache lets a second build on the same device replay every route search
// of the first one; a cache that was read from its archive is never written back.
//
// A builder serves one body and one build() call, on the caller's thread. Every broken precondition is a
// fatal internal error of the library; no step returns an error code.
#pragma once

#include "ddb/zord/builder/zord_delay_id_manager.h"
#include "ddb/zord/builder/zord_fdi_sampling_controls.h"
#include "ddb/zord/builder/zord_wire_class_debug_info.h"
#include "ddb/zord/cache/zord_fdi_cache_object.h"
#include "ddb/zord/model/zord_delay.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "ddb/zord/zord_module.h"
#include "h/vtl_bool_vector_sys.h"
#include "host/die/zord_route_info.h"
#include "host/die/zord_route_timing_info.h"
#include "host/names/cdb_pwr_tile_setting_enum.h"
#include "host/names/db_port_type_enums.h"
#include "host/names/dev_element_enum.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_routing_switch_enum.h"

#include <cstdint>
#include <string>
#include <utility>

class DEV_DEVICE;
class ZORD_DIE_INFO;
class ZORD_FDI_CACHE;
class ZORD_FDI_PATH;
class ZORD_FITTER_DELAY_INFO_BODY;
class ZORD_PLACE_INFO;
class ZORD_PLACE_INFO_BODY;
class ZORD_ROUTE_BLOCK_INTERFACE;
class ZORD_ROUTE_ELEMENT;
struct ZORD_ROUTE_ELEMENT_LIST_INFO;
class ZORD_ROUTE_INFO;
class ZORD_ROUTE_INFO_BODY;
class ZORD_ROUTE_TIMING_INFO;
class ZORD_TIM_INTERFACE;
class ZORD_FITTER_DELAY_ELEMENT;
struct s_tim_delay_tree_node;

class ZORD_API ZORD_FITTER_DELAY_INFO_BUILDER {
public:
    /// No index: a type without element info, a node without fanin or fanout.
    static constexpr int OPEN = -1;

    /// What the caller may steer.
    using SAMPLING_CONTROLS = ZORD_FDI_SAMPLING_CONTROLS;
    static SAMPLING_CONTROLS const DEFAULT_CONTROLS;

    /// One stage of build(), in the order the stages start.
    struct FDI_STAGE_INFO {
        std::string name;
        /// Seconds, as the C library's time() gives them.
        int start_time = 0;
        /// Delay trees annotated by the timing interface before the stage started.
        int num_fdi_paths_sampled = 0;
    };

    enum SAMPLING_METHOD_ENUM : int {
        SAMPLING_METHOD_CONSTANT = 0,
        SAMPLING_METHOD_ALL = 1,
        SAMPLING_METHOD_RC = 2,
    };

    /// Orders the types for the connection lookup table: lower phases are recorded first.
    enum SETUP_PHASE_ENUM : int {
        SETUP_PHASE_0 = 0,
        SETUP_PHASE_1 = 1,
        SETUP_PHASE_2 = 2,
    };

    /// One sampled routing-element type.
    struct ELEMENT_INFO {
        DEV_ELEMENT_ENUM m_re_type = DEV_ELEMENT_INVALID;
        /// The types expected around a sampled node; DEV_ELEMENT_INVALID for none.
        DEV_ELEMENT_ENUM m_preferred_fanin_type = DEV_ELEMENT_INVALID;
        DEV_ELEMENT_ENUM m_preferred_fanout_type = DEV_ELEMENT_INVALID;
        int m_num_nodes = 0;
        SAMPLING_METHOD_ENUM m_sampling_method = SAMPLING_METHOD_CONSTANT;
        SETUP_PHASE_ENUM m_setup_phase = SETUP_PHASE_0;
        /// A sample whose route does not enter (leave) the node from (to) the preferred type is illegal.
        bool m_check_fanin = false;
        bool m_check_fanout = false;
        int m_representative_full_length = 0;
        int m_maximum_length = 0;
        ZORD_DELAY m_average_delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
        ZORD_DELAY m_maximum_delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
        ZORD_DELAY m_minimum_delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
        ZORD_DELAY m_full_length_minimum_delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
        ZORD_DELAY m_full_length_average_delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
    };

    /// Sorts element indexes: lower set-up phase first, and within a phase the type with more nodes first.
    class RE_TYPE_COMPARE {
    public:
        explicit RE_TYPE_COMPARE(ZORD_FITTER_DELAY_INFO_BUILDER const* fdi_builder)
            : m_fdi_builder(fdi_builder) {}
        bool operator()(int a, int b) const;

    private:
        ZORD_FITTER_DELAY_INFO_BUILDER const* m_fdi_builder;
    };

    /// Working record of the dead-node elimination, one per node.
    struct NODE_TRAVERSAL_INFO {
        bool visited = false;
        int num_fanins = 0;
    };

    /// Orders wire classes of one logical length: by rc at a grain of 1e-15 s, then by driver type.
    class RC_CLASSIFICATION_KEY {
    public:
        explicit RC_CLASSIFICATION_KEY(ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES const& properties);
        bool operator<(RC_CLASSIFICATION_KEY const& other) const { return m_key < other.m_key; }
        int get_key() const { return m_key; }

    private:
        int m_key = 0;
    };

    /// One wire class; the builder owns it.
    struct RC_WIRE_CLASSIFICATION {
        ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES rc_properties;
        /// The representative that is timed for the class; all bits set for none.
        unsigned int sampled_gid = 0xFFFFFFFFu;
        int num_nodes = 1;
        ZORD_DELAY delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
    };

    using WIRE_CLASS_MAP = MEM_MULTIMAP<RC_CLASSIFICATION_KEY, RC_WIRE_CLASSIFICATION*>;

    /// The driving end of one wire.
    struct SWITCH_DRIVER_INFO {
        /// Half-column units.
        short driver_x2 = 0;
        short driver_y = 0;
        /// The wire's DEV_DIRECTION_ENUM.
        int direction = 0;
        /// The wire's logical length.
        short length = 0;
    };

    /// Accumulated samples of one type-to-type switch; the average is the sum over the count, half by half.
    struct SWITCH_STATS_DATA {
        ZORD_DELAY delay_sum = ZORD_DELAY(0.0f, 0.0f);
        int num_samples = 0;
    };

    /// A recipe for one sample route: the types it passes through, the segment whose switches are
    /// measured, and where the route must end.
    class ROUTE_EXPERIMENT {
    public:
        explicit ROUTE_EXPERIMENT(bool add_long_line_driver);
        ~ROUTE_EXPERIMENT() = default;
        ROUTE_EXPERIMENT(ROUTE_EXPERIMENT const&) = default;
        ROUTE_EXPERIMENT& operator=(ROUTE_EXPERIMENT const&) = default;

        void reset();
        void add_single_re(DEV_ELEMENT_ENUM type, bool mark);
        void add_long_line_re(DEV_ELEMENT_ENUM type, bool mark);
        void add_re(DEV_ELEMENT_ENUM type, bool mark);

        std::string m_name;
        MEM_VECTOR<DEV_ELEMENT_ENUM> m_route_elements;
        MEM_VECTOR<bool> m_is_forbidden_driver_type;
        DEV_ELEMENT_ENUM m_fixed_length_re_type = DEV_ELEMENT_MAX;
        int m_dx = 0;
        int m_dy = 0;
        int m_idx_start = OPEN;
        int m_idx_end = OPEN;
        int m_start_x = -1;
        int m_start_y = -1;
        bool m_check_end_offset = false;
        bool m_end_at_lab = false;
        bool m_add_long_line_driver = false;
    };

    using DELAY_ID_MANAGER = ZORD_DELAY_ID_MANAGER;

    using SAMPLED_ROUTE = MEM_VECTOR<std::pair<unsigned int, ZORD_DELAY>>;
    using SWITCH_MAP = MEM_MAP<ZORD_ELEM_PAIR, ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY>;
    using GID_SWITCH_MAP = MEM_MAP<std::pair<unsigned int, unsigned int>, ZORD_MULTI_DELAY_ID_PAIR>;
    using RC_SWITCH_MAP = MEM_MAP<std::pair<short, short>, ZORD_MULTI_DELAY_ID_PAIR>;
    using SWITCH_STATS_MAP = MEM_MAP<ZORD_ELEM_PAIR, SWITCH_STATS_DATA>;

    /// A builder for `delays`, whose die is set already; the controls are copied. Does every preparation
    /// that needs no sampling and creates the timing interface. The body stays the caller's.
    ZORD_FITTER_DELAY_INFO_BUILDER(ZORD_FITTER_DELAY_INFO_BODY* delays, SAMPLING_CONTROLS const& controls);
    ZORD_FITTER_DELAY_INFO_BUILDER(ZORD_FITTER_DELAY_INFO_BUILDER const&) = delete;
    ZORD_FITTER_DELAY_INFO_BUILDER& operator=(ZORD_FITTER_DELAY_INFO_BUILDER const&) = delete;
    ~ZORD_FITTER_DELAY_INFO_BUILDER();

    /// Fills the body; called once. The caller marks the body loaded afterwards.
    void build();

    // The frame: stages, cache, set-up of construction.

    /// Starts a stage and logs it.
    void set_fdi_stage(std::string const& name);
    /// Writes the stage report; a file that cannot be opened is skipped.
    void dump_fdi_stage_info() const;
    void load_or_create_fdi_cache();
    void setup_data_required_for_sampling();
    void setup_sampling_control_parameters();
    void setup_sampling_environment_for_power_setting(CDB_PWR_TILE_SETTING_ENUM pwr_setting);
    void setup_extra_timing_model_data();
    void init_transitive_re();
    int get_num_cached_dev_elements() const { return m_num_cached_dev_elements; }
    /// The type of a node; fatal for an id without route element.
    DEV_ELEMENT_ENUM get_re_node_type(unsigned int gid) const;
    void print_re_name(DEV_ELEMENT_ENUM type) const;
    /// The type's debug name; "INVALID" for type 0.
    std::string get_re_name_string(DEV_ELEMENT_ENUM type) const;

    /// What build() has recorded so far, for the report and for readers of the frame.
    MEM_VECTOR<FDI_STAGE_INFO> const& get_fdi_stage_info() const { return m_fdi_stage_info; }
    SAMPLING_CONTROLS const& get_sampling_controls() const { return m_sampling_controls; }
    std::string const& get_file_prefix() const { return m_file_prefix; }

    // Routing-element set-up: which types are sampled, how, and in which order.

    int count_and_setup_dev_element_info(bool count_only);
    void count_and_setup_dev_element_info_for_re_type(DEV_ELEMENT_ENUM type, DEV_ELEMENT_ENUM fanin_type,
                                                      DEV_ELEMENT_ENUM fanout_type, bool check_fanin,
                                                      bool check_fanout, SAMPLING_METHOD_ENUM sampling_method,
                                                      int length, bool count_only, int& inout_counter,
                                                      SETUP_PHASE_ENUM setup_phase);
    /// The largest length of the type's nodes (microns, though it serves as a logical length); 0 for none.
    int max_wire_length(DEV_ELEMENT_ENUM type);
    /// (horizontal, vertical) extension of long lines across the die's blocks.
    std::pair<int, int> get_long_line_extension_values() const;
    void set_preferred_length_for_re_type(DEV_ELEMENT_ENUM type, int length);
    void alloc_and_load_basic_building_data();
    void alloc_and_load_forbidden_switch_types();
    bool is_driver_forbidden(DEV_ROUTING_SWITCH_ENUM switch_type, DEV_ELEMENT_ENUM type) const;
    void alloc_and_load_data_for_special_cases();
    bool arch_may_have_unconnected_lims() const;
    bool arch_has_iqbus_loops() const;
    bool use_alm() const;
    DB_INPUT_PORT_TYPE get_fastest_lut_input_port() const;
    bool wire_type_can_be_buffered_across_large_blocks(DEV_ELEMENT_ENUM type) const;
    /// The logic block at (x, y); all bits set when there is none.
    unsigned int get_lab_gid_at(int x, int y) const;
    bool is_lab_position(int x, int y) const;
    /// The element index of a type; OPEN when it is not sampled.
    int get_element_index(DEV_ELEMENT_ENUM type) const;

    // Connection matrix and connection lookup table.

    void build_acceptable_connection_matrix();
    void mark_physical_connection(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to);
    void mark_sampled_connection(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to);
    bool is_connection_physical(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to) const;
    bool is_connection_sampled(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to) const;
    void alloc_and_load_connection_lookup_table();
    void record_connection_lookup_table_entry(DEV_ELEMENT_ENUM elem_re_type, DEV_ELEMENT_ENUM fanout_re_type,
                                              unsigned int node_gid, unsigned int fanout_gid);
    /// The node's chosen fanin (fanout); all bits set for none and for a type that is not sampled.
    unsigned int get_connection_lookup_table_fanin(unsigned int gid) const;
    unsigned int get_connection_lookup_table_fanout(unsigned int gid) const;
    bool is_element_valid_for_sampling(unsigned int gid) const;
    bool can_node_form_valid_path(unsigned int gid) const;
    std::pair<int, int> find_midpoint_of_re(unsigned int gid) const;
    std::pair<int, int> find_farpoint_of_re(unsigned int gid) const;
    int get_distance_between_res(unsigned int one, unsigned int two) const;
    int get_end_to_end_distance_measure(unsigned int fanin, unsigned int node, unsigned int fanout) const;
    bool is_connection_crossing_slow_row(unsigned int from, unsigned int to) const;
    void dump_connection_lookup_table(char const* file_name) const;

    // Dead nodes.

    void eliminate_dead_nodes();
    bool is_dead_loop(unsigned int from_gid, unsigned int to_gid) const;
    void print_dead_node_stats() const;
    MEM_VECTOR<int> const& get_num_dead_nodes() const { return m_num_dead_nodes; }

    // Stages and queries of the other steps that the frame calls, by step.

    // Periphery wire types, periphery sampling data and delays, route-block interface data.
    void assign_wire_types_for_periphery_sampling();
    void compute_periphery_sampling_data();
    void sample_periphery();
    void setup_rb_iface_data();

    // Sample paths, node delays, load positions.
    int find_gid_path_for_re(unsigned int gid, MEM_VECTOR<unsigned int>& out_path, bool add_fanouts,
                             bool add_fanins) const;
    unsigned int get_best_full_length_fanout(unsigned int gid) const;
    DEV_ROUTING_SWITCH_ENUM get_fanout_driver_type(unsigned int from_gid, unsigned int to_gid,
                                                   int fanout_position) const;
    int get_load_position_in_microns(unsigned int src_gid, unsigned int fanout_gid) const;
    void cache_route_delays_sampled_using_constant_method(DEV_ELEMENT_ENUM type);
    void cache_route_delays_sampled_using_all_method(DEV_ELEMENT_ENUM type);
    void cache_route_delays_sampled_using_rc_method(DEV_ELEMENT_ENUM type);

    // Wire-class reports and wire-class switches.
    void dump_wire_class_summary_to_disk(char const* file_name);
    void dump_wire_class_evaluation_to_disk(char const* file_name);
    void sample_wire_class_based_switch_delays(RC_SWITCH_MAP& rc_based_switch_map, SWITCH_MAP& switch_map,
                                               SWITCH_STATS_MAP& switch_stats);

    // Route experiments, switch sampling types, switch delays, delay ids.
    void sample_characteristic_switch_delays();
    void setup_additional_switch_sampling_data();
    void sample_special_re_to_re_switches();
    /// Works the map out from the set-up alone and hands it to the body.
    void setup_elem_pair_switch_type_map() const;
    void load_front_delay_lumped_switches(SWITCH_MAP& switch_map);
    void calculate_switch_delays(RC_SWITCH_MAP& rc_based_switch_map, GID_SWITCH_MAP& gid_based_switch_map,
                                 SWITCH_MAP& switch_map, SWITCH_STATS_MAP& switch_stats);
    void build_compressed_switch_maps(SWITCH_MAP& switch_map, GID_SWITCH_MAP& gid_based_switch_map,
                                      RC_SWITCH_MAP& rc_based_switch_map);

    // Local-input-mux delays, block output port delays, test route and node sampling statistics.
    int get_num_leim_fanout_from_lab_or_local_line(unsigned int gid) const;
    void sample_res_implicitly_driven_by_leims();
    void sample_leim_switch_additional_delays();
    void sample_lab_output_port_delays();
    void sample_test_route();
    void output_node_sampling_stats();

    // Periphery: the rules of the wire types, the clock-buffer queries, the route search, and the LAB
    // positions that sampling uses.

    /// False for the types that may never start a periphery route.
    bool re_can_be_periphery_starting_point(DEV_ELEMENT_ENUM type) const;
    /// Writes the base family's fixed preferred types into records indexed by type.
    void override_periphery_re_preferred_fanin_fanout_types(MEM_VECTOR<periphery_re_type_info>& info) const;
    /// The type of the first fanout of the clock-buffer output beside the input; DEV_ELEMENT_INVALID when the
    /// output drives nothing.
    DEV_ELEMENT_ENUM get_fanout_type_for_clkbuf_in(unsigned int clkbuf_in_gid) const;
    bool clkbuf_in_drives_a_clk_network(unsigned int clkbuf_in_gid) const;
    /// True when some route was completed at or below the node.
    bool do_periphery_delay_sampling_by_dfs(unsigned int gid, int iseg, MEM_SET<unsigned int>& visited,
                                            bool already_visited);
    void process_periphery_route(MEM_VECTOR<unsigned int>& route);
    /// Whether a LAB stands at the node's x and y.
    bool is_gid_on_lab_location(unsigned int gid) const;
    /// The LAB at which local-input-mux and block-output delays are sampled.
    unsigned int find_best_lab_for_sampling();
    /// Routes of more nodes are neither searched nor kept.
    static constexpr int LONGEST_ROUTE_PATH = 50;

private:
    friend class RE_TYPE_COMPARE;
    /// Tests and benchmarks read and steer the working state through it.
    friend class ZORD_FITTER_DELAY_INFO_BUILDER_PROBE;

    /// The entry of a node in the connection lookup table; null when its type is not sampled.
    connection_lookup const* find_connection_lookup_entry(unsigned int gid) const;
    connection_lookup* find_connection_lookup_entry(unsigned int gid);
    ZORD_ROUTE_ELEMENT const* get_route_element(unsigned int gid) const;
    /// The record number of a node in the route-element list: the id without its routing mask bits; -1 for
    /// an id that names no routing element of the die.
    long get_route_record(unsigned int gid) const;
    /// The id of a type's node `index`, from where the type's nodes lie in the route-element list; the index
    /// must lie below the type's node count.
    unsigned int get_node_gid(DEV_ELEMENT_ENUM type, int index) const;
    void count_and_setup_long_line_rows(bool count_only, int& counter, bool horizontal);
    void count_and_setup_end_rows(bool count_only, int& counter);

    int m_num_cached_dev_elements = 0;
    MEM_VECTOR<int> m_dev_elem_to_elem_idx_map;
    MEM_VECTOR<ELEMENT_INFO> m_element_info;
    VTL_BOOL_VECTOR m_physical_conn_matrix;
    VTL_BOOL_VECTOR m_sampled_conn_matrix;
    VTL_BOOL_VECTOR m_is_route_src;
    VTL_BOOL_VECTOR m_is_route_sink;
    MEM_VECTOR<MEM_VECTOR<connection_lookup>> m_connection_lookup;
    VTL_BOOL_VECTOR m_is_forbidden_driver_type;
    MEM_VECTOR<MEM_SET<DEV_ELEMENT_ENUM>> m_forbidden_driver_exceptions;
    MEM_VECTOR<int> m_num_dead_nodes;
    SAMPLING_CONTROLS m_sampling_controls;
    VTL_BOOL_VECTOR m_src_re_good_for_switch_sampling;
    MEM_VECTOR<MEM_VECTOR<ZORD_DELAY>> m_cached_all_route_delay;
    MEM_VECTOR<MEM_VECTOR<WIRE_CLASS_MAP>> m_wire_classifications;
    MEM_VECTOR<SAMPLED_ROUTE> m_sampled_routes;
    int m_num_general_routes_sampled = 0;
    MEM_VECTOR<ROUTE_EXPERIMENT> m_route_experiments;
    ROUTE_EXPERIMENT* m_current_route_experiment = nullptr;
    MEM_VECTOR<unsigned int> m_temp_route;
    /// The experiment search's dead ends for the start position being searched: a node that fails at a
    /// depth fails again there until the start position or the relaxation changes. By depth and route record,
    /// the number of the search position at which the node failed there; a new position takes a new number,
    /// so that forgetting costs nothing. Consulted only while find_sampling_path_for_route_experiment() runs.
    MEM_VECTOR<MEM_VECTOR<unsigned int>> m_experiment_dead_ends;
    unsigned int m_experiment_search_position = 0;
    bool m_remember_experiment_dead_ends = false;
    /// Whether the experiment search refused a node that is not valid for sampling since it began.
    bool m_experiment_met_invalid_node = false;
    MEM_VECTOR<int> m_wire_type;
    MEM_MAP<unsigned int, unsigned int> m_periphery_driver_map;
    MEM_SET<unsigned int> m_periphery_starting_points_set;
    MEM_VECTOR<periphery_re_type_info> m_periphery_re_type_info;
    MEM_VECTOR<VTL_BOOL_VECTOR> m_chip_conn_matrix;
    MEM_VECTOR<VTL_BOOL_VECTOR> m_periphery_conn_matrix;
    MEM_VECTOR<MEM_VECTOR<unsigned int>> m_periphery_paths;
    MEM_MAP<RC_WIRE_CLASSIFICATION*, short> m_wire_class_to_id_map;
    MEM_MAP<short, RC_WIRE_CLASSIFICATION*> m_id_to_wire_class_map;
    short m_num_wire_class_ids = 0;
    MEM_MAP<std::pair<short, short>, short> m_refined_src_wire_class_id_map;
    MEM_MAP<std::pair<short, DEV_ROUTING_SWITCH_ENUM>, short> m_refined_dest_wire_class_id_map;
    MEM_MAP<short, DEV_ELEMENT_ENUM> m_wcid_to_re_map;
    VTL_BOOL_VECTOR m_is_transitive_re;
    MEM_SET<short> m_wcids_with_illegal_delay;
    MEM_MAP<short, float> m_wcid_to_rc_map;
    MEM_VECTOR<MEM_VECTOR<SWITCH_DRIVER_INFO>> m_driver_info;
    VTL_BOOL_VECTOR m_is_wc_switch_src;
    VTL_BOOL_VECTOR m_is_wc_switch_dest;
    VTL_BOOL_VECTOR m_is_wire_with_length;
    DELAY_ID_MANAGER m_delay_id_manager;
    MEM_VECTOR<FDI_STAGE_INFO> m_fdi_stage_info;
    ZORD_FITTER_DELAY_INFO_BODY* m_delays = nullptr;
    DEV_DEVICE* m_dev_device = nullptr;
    ZORD_DIE_INFO* m_zord_die_info = nullptr;
    ZORD_ROUTE_INFO_BODY* m_zord_route_info = nullptr;
    ZORD_PLACE_INFO_BODY* m_place_info = nullptr;
    ZORD_ROUTE_TIMING_INFO* m_zord_route_timing_info = nullptr;
    MEM_VECTOR<ZORD_ROUTE_ELEMENT> const* m_vector_route_elements_ptr = nullptr;
    MEM_VECTOR<ZORD_ROUTE_ELEMENT_LIST_INFO> const* m_vector_route_element_list_info_ptr = nullptr;
    ZORD_TIM_INTERFACE* m_tim_interface_ptr = nullptr;
    DEV_FAMILY_ENUM m_internal_family_enum = DEV_FAMILY_INVALID;
    DEV_FAMILY_ENUM m_base_family_enum = DEV_FAMILY_INVALID;
    bool m_use_lab_z_index = false;
    std::string m_file_prefix;
    SWITCH_MAP* m_switch_map = nullptr;
    VTL_BOOL_VECTOR m_is_re_implicitly_driven_by_leim;
    MEM_VECTOR<MEM_VECTOR<ZORD_ROUTE_BLOCK_INTERFACE const*>> m_rb_iface_at_coord;
    MEM_MAP<std::pair<ZORD_ROUTE_BLOCK_INTERFACE const*, DEV_ELEMENT_ENUM>, MEM_VECTOR<int>>
        m_rb_iface_num_leim_fanouts;
    CDB_PWR_TILE_SETTING_ENUM m_current_sampling_power_mode = CDB_PWR_TILE_SETTING_ENUM{};
    bool m_second_pass = false;
    bool m_has_low_power_mode = false;
    VTL_BOOL_VECTOR m_pwr_dependent_re;
    bool m_has_multiple_operating_conditions = false;
    ZORD_FDI_CACHE* m_fdi_cache = nullptr;
    bool m_enable_echo_files = false;
    bool m_sample_all_wires_with_length = false;
    bool m_use_new_wire_fragging = false;
    bool m_use_new_sampling_path_construction = false;
    MEM_VECTOR<MEM_VECTOR<unsigned int>> m_wire_class_nodes;
    MEM_VECTOR<s_ZORD_WIRE_CLASS_DEBUG_INFO> m_wire_class_debug_info;
    MEM_MAP<std::pair<short, short>, ZORD_DELAY> m_wire_pos_delay_map;

    // Periphery.
    /// The interface types of the die's base family that the block-port mapping names.
    MEM_VECTOR<int> mapped_interface_types() const;
    /// The cut of a sampled periphery route that is stored.
    SAMPLED_ROUTE periphery_stretch(SAMPLED_ROUTE const& route) const;
    void complete_and_keep_periphery_route(MEM_VECTOR<unsigned int>& route,
                                           MEM_VECTOR<unsigned int> const& untouched);
    bool m_use_route_block_interface_info = false;
    // ---- Node delays: sample paths, the constant, all and rc methods, fanout effect, wire positions and
    // ---- load positions, wire fragging.

public:
    using ROUTE = MEM_VECTOR<unsigned int>;
    using USED_NODES = MEM_SET<unsigned int>;
    /// (type, logical position) -> (sum of delays, number of samples).
    using PARTIAL_WIRE_DELAY_STATS = MEM_MAP<std::pair<DEV_ELEMENT_ENUM, short>, std::pair<ZORD_DELAY, int>>;

    /// The longest route that a search builds.
    static constexpr int MAX_ROUTE_NODES = 50;
    /// How far below the one before it a wire or buffer fanout sample may lie before the build stops.
    static constexpr float NLSPC_INACCURACY_DELAY_TOLERANCE = 0.85f;

    /// Whether the route may be timed: not empty, starting at a route source (check_start) and ending at a
    /// route sink (check_end). A switch after num_nodes_before >= 1 nodes also needs a source type that is
    /// good for switch sampling; callers that sample no switch pass -1.
    bool is_path_valid_for_delay_sampling(ROUTE const& path, bool check_start = true, bool check_end = true,
                                          int num_nodes_before = -1) const;
    /// The same test of a route known by its two ends.
    bool are_route_ends_valid_for_delay_sampling(unsigned int first, unsigned int last, bool check_start,
                                                 bool check_end, int num_nodes_before) const;
    /// Where the lookup table's chain from a node ends, as find_gid_path_for_re() would walk it towards a
    /// route source (fanins) or a route sink (fanouts), and its number of nodes with the node itself; OPEN
    /// nodes for a chain that it would abandon.
    struct LOOKUP_CHAIN {
        unsigned int end;
        int num_nodes;
    };
    LOOKUP_CHAIN follow_lookup_chain(unsigned int gid, bool towards_sink) const;
    /// A route that starts at a fanout of gid of type first_hop_type, uses no node of used_nodes and ends
    /// at a route sink. False, with whatever was walked in out_path, when there is none; false with an empty
    /// route when the walk passes MAX_ROUTE_NODES nodes.
    bool find_unique_fanout_path(unsigned int gid, ROUTE& out_path, USED_NODES& used_nodes,
                                 DEV_ELEMENT_ENUM first_hop_type);
    void update_used_nodes_set(ROUTE const& path, USED_NODES& used_nodes) const;
    /// The node's lookup-table neighbours are of its type's preferred types, where asked and present.
    bool connections_satisfy_re_preference(unsigned int gid, bool check_fanin, bool check_fanout) const;
    /// Whether second should replace first as the representative of a wire class of element index idx.
    bool prefer_sampling_of_second_node_to_first(int idx, unsigned int first, unsigned int second) const;
    /// One (node, own delay) pair per routing element of a timed single-fanout tree.
    SAMPLED_ROUTE convert_delay_tree_to_sampled_route(s_tim_delay_tree_node* root) const;
    void store_sampled_route(SAMPLED_ROUTE sampled_route);
    /// Times a cached route again and answers its sampled node's delay; the illegal delay when the second
    /// pass asks for low-power routes and the route has no low-power switch.
    ZORD_DELAY get_fdi_path_delay(ZORD_FDI_PATH const* path, bool store_route, bool check_low_power);
    /// Position of to among from's non-redundant fanouts; fatal when it is none of them.
    int get_fanout_number(unsigned int from_gid, unsigned int to_gid) const;
    /// A node's sampled wire delay, by its type's sampling method; the type's average where the node has
    /// none.
    ZORD_DELAY find_sampled_delay(unsigned int gid) const;
    /// The node's RC properties, its rc quantised when the controls ask for it. Always true.
    bool get_node_rc_property(unsigned int gid, ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES& out_props) const;

    bool should_sample_fanout_effect(DEV_ELEMENT_ENUM type) const;
    /// Records the type's fanout effects, measured on node, in its delay element.
    void sample_fanout_effect(DEV_ELEMENT_ENUM type, unsigned int node_gid,
                              ZORD_FITTER_DELAY_ELEMENT* element);
    void sample_wire_or_buffer_fanout_effect(DEV_ELEMENT_ENUM type, unsigned int gid,
                                             MEM_VECTOR<ZORD_DELAY>& out_sampled_delay,
                                             DEV_ELEMENT_ENUM fanout_type);
    /// The number of samples taken.
    int sample_sink_fanout_effect(DEV_ELEMENT_ENUM type, unsigned int gid,
                                  MEM_VECTOR<ZORD_DELAY>& out_sampled_delay);
    /// The mean increase per added fanout, and in max_error the largest departure of one step from it.
    ZORD_DELAY average_sampled_fanout_delay(MEM_VECTOR<ZORD_DELAY> const& samples,
                                            ZORD_DELAY& max_error) const;
    bool should_sample_wire_position_delays(DEV_ELEMENT_ENUM type) const;
    void sample_wire_position_delays_for_wire(DEV_ELEMENT_ENUM type, ZORD_FITTER_DELAY_ELEMENT* element);
    /// The logical position along from at which a wire-class switch to to leaves it; -1 for none or the
    /// far end.
    short get_load_position(unsigned int from_gid, unsigned int to_gid) const;
    bool node_is_direct_fanout_of_source(unsigned int src_gid, unsigned int fanout_gid) const;
    /// The logical position of to's load along from, from the loads' positions in microns; -1 for none.
    int get_load_position_phys_based(unsigned int from_gid, unsigned int to_gid) const;
    /// The last fanout of gid whose load lies at the logical position; the illegal id for none.
    unsigned int get_representative_fanout_at_load_pos(unsigned int gid, short pos,
                                                       bool skip_long_line_drivers);

    /// Measures the partial delays of the long-wire classes and their averages per (type, position).
    void new_sample_wire_fragging(PARTIAL_WIRE_DELAY_STATS& partial_wire_delay_stats);
    bool node_is_good_for_wire_frag_sampling(unsigned int gid);

private:
    /// A timed tree of one route, released when it goes.
    class TIMED_ROUTE;
    /// Times the route under timing model 0 as a single-fanout delay tree.
    TIMED_ROUTE time_route(ROUTE const& path);
    /// The type's element info; fatal for a type that is not sampled.
    ELEMENT_INFO& element_info_of(DEV_ELEMENT_ENUM type, char const* message);
    /// The node's index among the nodes of its type.
    int get_node_index(unsigned int gid) const;
    /// Whether the type is recorded in this pass: always in the first, only when power-dependent in the
    /// second.
    bool is_recorded_in_this_pass(DEV_ELEMENT_ENUM type) const;
    void set_element_lengths(ZORD_FITTER_DELAY_ELEMENT& element, ELEMENT_INFO const& info) const;
    /// First pass: classifies the type's nodes afresh or restores their classes from the cache; answers
    /// the wire class of every node, by node index.
    MEM_VECTOR<short> classify_rc_element_type(DEV_ELEMENT_ENUM type, int idx);
    /// Times every node of each class of the type and records the spread of the class.
    void evaluate_wire_classes(DEV_ELEMENT_ENUM type, ELEMENT_INFO const& info);

    // ---- Wire classes: classification and ids, switch tables and segments, reports, gathering and
    // ---- selection.
public:
    /// The fanouts of one source node as the wire-class switch gathering sees them.
    struct TRANSITIVE_SINGLE_FANOUT_INFO {
        unsigned int to_gid = 0xFFFFFFFFu;
        /// The transitive element passed on the way; all bits set for none.
        unsigned int mux_gid = 0xFFFFFFFFu;
        short src_wire_class_id = -1;
        short to_wire_class_id = -1;
    };
    struct TRANSITIVE_FANOUT_INFO {
        /// Entries 0 to num_fanouts - 1 of fanouts are valid. The vector grows for a node with more.
        int num_fanouts = 0;
        MEM_VECTOR<TRANSITIVE_SINGLE_FANOUT_INFO> fanouts;
    };
    static constexpr short MAX_WIRE_CLASS_ID = 32767;
    /// The size of the fanout record as the gathering first allocates it.
    static constexpr int TRANSITIVE_FANOUT_RECORD_SIZE = 1000;

    using WCID_PAIR = std::pair<short, short>;
    using WCID_SWITCH_COUNT = MEM_MAP<WCID_PAIR, int>;
    using WCID_SWITCH_CONN = MEM_MAP<WCID_PAIR, MEM_VECTOR<unsigned int>>;
    using SAMPLED_RE_SWITCHES = MEM_SET<ZORD_ELEM_PAIR>;
    using WIRE_POSITION_KEY = std::pair<DEV_ELEMENT_ENUM, short>;

    /// Orders wire-class pairs by their count, larger first.
    class RC_BASED_SWITCH_VEC_COMPARE {
    public:
        explicit RC_BASED_SWITCH_VEC_COMPARE(WCID_SWITCH_COUNT const& wcid_switch_count)
            : m_wcid_switch_count(wcid_switch_count) {}
        bool operator()(WCID_PAIR const& one, WCID_PAIR const& two) const;

    private:
        WCID_SWITCH_COUNT const& m_wcid_switch_count;
    };

    bool compare_class_entries(ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES const& one,
                               ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES const& two) const;
    RC_WIRE_CLASSIFICATION*
    classify_one_rc_re_with_rc_properties(ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES wire_rc,
                                          MEM_VECTOR<WIRE_CLASS_MAP>& inout_classifications, bool& created,
                                          bool merge);
    /// Null when the node has no RC properties.
    RC_WIRE_CLASSIFICATION* classify_one_rc_re(unsigned int gid,
                                               MEM_VECTOR<WIRE_CLASS_MAP>& inout_classifications,
                                               ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES& out_props,
                                               bool merge);
    /// The class's id, registering it on first sight; -1 for null.
    short get_wire_class_id(RC_WIRE_CLASSIFICATION* wire_class);
    /// The node's base wire class; -1 for a type not sampled by rc and for a class without legal delay.
    short get_base_wire_class_id(unsigned int gid) const;
    RC_WIRE_CLASSIFICATION* find_re_classification(unsigned int gid) const;
    short get_src_wire_class_id(unsigned int src_gid, unsigned int dest_gid);
    short get_fanout_wire_class_id(unsigned int src_gid, unsigned int fanout_gid, int fanout_index);
    void compute_transitive_fanout_info(unsigned int gid, TRANSITIVE_FANOUT_INFO& info);
    bool prefer_second_wire_class_for_fanout_sampling(unsigned int element_index,
                                                      RC_WIRE_CLASSIFICATION const* first,
                                                      RC_WIRE_CLASSIFICATION const* second) const;

    void set_wc_switch_info();
    bool is_good_wire_class_based_switch(ROUTE const& segment) const;
    bool sample_wire_class_based_switch(ROUTE segment, short src_wcid, short dest_wcid, int paths_counter,
                                        bool wc_switch, bool partial_wire, bool type_pair,
                                        SWITCH_MAP& switch_map, int& first_node_idx,
                                        SAMPLED_ROUTE& sampled_route, ZORD_DELAY& switch_delay);
    bool process_wc_based_route_segment(ROUTE& segment, WIRE_POSITION_KEY& wire_position,
                                        WCID_PAIR& wcid_pair, bool sample_partial_wire,
                                        bool sample_wc_based_switch, bool sample_re_based_switch,
                                        SWITCH_MAP& switch_map, SWITCH_STATS_MAP& switch_stats,
                                        PARTIAL_WIRE_DELAY_STATS& partial_wire_delay_stats,
                                        WCID_SWITCH_COUNT& wcid_switch_count,
                                        WCID_SWITCH_CONN& wcid_switch_conn,
                                        SAMPLED_RE_SWITCHES& sampled_re_switches, int& paths_counter);
    void sample_wire_class_based_switch_and_update_stats(RC_SWITCH_MAP& rc_based_switch_map,
                                                         WCID_PAIR& wcid_pair,
                                                         WCID_SWITCH_COUNT& wcid_switch_count,
                                                         WCID_SWITCH_CONN& wcid_switch_conn,
                                                         int& paths_counter, SWITCH_MAP& switch_map,
                                                         SWITCH_STATS_MAP& switch_stats);

private:
    /// Prefix from a route source, the segment, suffix to a route sink; empty when longer than
    /// MAX_ROUTE_NODES. first_node_idx receives the segment's start in it.
    ROUTE join_segment(ROUTE const& segment, int& first_node_idx, int& num_nodes_before) const;
    /// Adds count samples of one delay to the pair's statistics.
    static void add_to_switch_stats(SWITCH_STATS_MAP& switch_stats, ZORD_ELEM_PAIR const& pair,
                                    ZORD_DELAY const& delay, int count = 1);
    /// The next free wire class id, for a base or refined class.
    short allocate_wire_class_id(char const* message);
    void register_wire_class_id(RC_WIRE_CLASSIFICATION* wire_class, short wcid);
    /// Whether the pair's entry holds both ids of the current setting.
    bool has_ids_of_current_setting(RC_SWITCH_MAP const& rc_based_switch_map, WCID_PAIR const& pair) const;
    void set_ids_of_current_setting(RC_SWITCH_MAP& rc_based_switch_map, WCID_PAIR const& pair,
                                    ZORD_DELAY delay);
    /// The type's WIRE_TYPE_ENUM; unknown (0) for a type that the periphery set-up has not typed.
    int get_wire_type_of(DEV_ELEMENT_ENUM type) const;
    /// Whether the phase of partial-wire samples and wire position delays is this pass.
    bool is_wire_position_pass() const;
    /// The partial-wire decision shared by both gathering phases; position receives the load position.
    bool decide_partial_wire(unsigned int from_gid, short load_position,
                             PARTIAL_WIRE_DELAY_STATS const& partial_wire_delay_stats, short& position) const;
    void extract_wire_class_switches_from_sampled_routes(RC_SWITCH_MAP& rc_based_switch_map,
                                                         SWITCH_MAP& switch_map,
                                                         SWITCH_STATS_MAP& switch_stats,
                                                         PARTIAL_WIRE_DELAY_STATS& partial_wire_delay_stats,
                                                         SAMPLED_RE_SWITCHES& sampled_re_switches);
    void gather_wire_class_switches_from_chip(SWITCH_MAP& switch_map, SWITCH_STATS_MAP& switch_stats,
                                              PARTIAL_WIRE_DELAY_STATS& partial_wire_delay_stats,
                                              WCID_SWITCH_COUNT& wcid_switch_count,
                                              WCID_SWITCH_CONN& wcid_switch_conn,
                                              SAMPLED_RE_SWITCHES& sampled_re_switches, int& paths_counter);
    /// Times the pair's recorded segment, stores its ids for the current setting and credits count times
    /// its delay to the type pair's statistics; the H4-to-LAB-line pair only when `book_h4_to_lab_line`.
    void book_selected_wire_class_pair(RC_SWITCH_MAP& rc_based_switch_map, WCID_PAIR const& wcid_pair,
                                       int count, WCID_SWITCH_CONN& wcid_switch_conn, int paths_counter,
                                       SWITCH_MAP& switch_map, SWITCH_STATS_MAP& switch_stats,
                                       bool book_h4_to_lab_line);
    /// The type pair of a wire-class pair, by the types of its two classes.
    ZORD_ELEM_PAIR get_type_pair_of(WCID_PAIR const& wcid_pair);
    void select_wire_class_switches(RC_SWITCH_MAP& rc_based_switch_map, WCID_SWITCH_COUNT& wcid_switch_count,
                                    WCID_SWITCH_CONN& wcid_switch_conn, int& paths_counter,
                                    SWITCH_MAP& switch_map, SWITCH_STATS_MAP& switch_stats);

    // ---- Steps of the switch, periphery and report Parts that node delays and wire classes call. Declared
    // ---- here until their own sections declare them.
public:
    ZORD_DELAY get_delay_of_re_with_path(unsigned int gid, bool check_fanin, bool check_fanout,
                                         bool store_route, MEM_VECTOR<unsigned int>& path, int& index,
                                         bool check_low_power);
    ZORD_DELAY get_delay_of_re(unsigned int gid, bool check_fanin, bool check_fanout, bool store_route,
                               bool check_low_power);
    void print_re_summary(int total_count, int num_sampled, ZORD_DELAY max_delay, ZORD_DELAY min_delay,
                          ZORD_DELAY sum_delay) const;
    bool should_include_in_multicorner_analysis(DEV_ELEMENT_ENUM type) const;
    void sample_multicorner_sampling_factors(unsigned int gid);
    bool path_support_low_power_mode(MEM_VECTOR<unsigned int>& path) const;
    bool switch_support_low_power_mode(DEV_ELEMENT_ENUM from_type, DEV_ELEMENT_ENUM to_type) const;
    bool switch_delay_is_valid_for_sampling(unsigned int from_gid, unsigned int to_gid) const;
    ZORD_DELAY get_delay_from_id_pair(ZORD_DELAY_ID_PAIR id_pair) const;
    bool check_route_experiment(ROUTE_EXPERIMENT& exp);
    void set_current_route_experiment(ROUTE_EXPERIMENT& exp);
    bool find_sampling_path_for_route_experiment(int max_start_tries, bool count_distinct_positions);

    // ---- Switches: route experiments, sampling types and rules, switch delays, delay ids; and the
    // ---- multicorner factors, local-input-mux and output-port delays, test route and reports.

public:
    /// Appends a copy of the experiment when check_route_experiment() accepts it; resets it afterwards when
    /// asked, accepted or not.
    void check_and_add_route_experiment(ROUTE_EXPERIMENT& exp, bool reset_after);
    /// The depth-first step of the experiment search: gid as the route's entry `depth`.
    bool find_sampling_path_for_route_experiment_by_dfs(unsigned int gid, int depth, bool relaxed);
    /// Whether the route element may end the experiment's route: where the experiment's end conditions ask.
    bool ends_route_experiment(ROUTE_EXPERIMENT const& exp, ZORD_ROUTE_ELEMENT const& re) const;
    /// Forgets the experiment search's dead ends: the search moves to a new start position.
    void forget_experiment_dead_ends();
    /// Finds, or replays from the cache, the current experiment's route, and times it when there is one.
    void run_current_route_experiment();
    /// Times m_temp_route and stores its measured segment as a sampled route.
    void sample_switch_delay_for_route_experiment();

    /// Times the switch between the first node of one type and the node of the other type at its
    /// position, and stores the two-node route.
    void sample_re_to_re_switch(DEV_ELEMENT_ENUM from_re, DEV_ELEMENT_ENUM to_re, bool locate_from_first);

    /// Sets the pair's front-delay-lumped flag, creating its entry, when the die has nodes of both types.
    void mark_front_delay_lumped_switch(SWITCH_MAP& switch_map, DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to,
                                        bool lumped);
    /// Gives the switch from the local line into type 358 the ids measured from the LAB line.
    void tweak_switch_delays(SWITCH_MAP& switch_map);

    ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_TYPE
    find_scaling_factor_route_type(DEV_ELEMENT_ENUM type) const;

    /// The extra delay of entering the LUT cell through `port` rather than the preferred input. Leaves the
    /// port override in force.
    ZORD_DELAY sample_specific_leim_delay(unsigned int lab, DB_INPUT_PORT_TYPE port);
    /// The delay of the node of that type and index in the sampling LAB, driven from output port `out` of
    /// the LAB's cell. Leaves the overrides in force.
    ZORD_DELAY sample_output_port_delay(DEV_ELEMENT_ENUM re_type, int index, DB_OUTPUT_PORT_TYPE out);

    /// Whether the route starts at a route source and ends at a route sink.
    bool check_path(MEM_VECTOR<unsigned int> const& path) const;
    void print_path(MEM_VECTOR<unsigned int> const& path) const;
    void print_path_for_debug(MEM_VECTOR<unsigned int> const& path);
    void print_re_with_fanouts(unsigned int gid) const;
};

#include "ddb/zord/builder/zord_fitter_delay_info_builder_node_queries.h"
