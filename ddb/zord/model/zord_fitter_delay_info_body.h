// The fitter delay information of one die: the delay element of each routing-element type, the switch data
// in three keyings with the list of each map's keys, the lookup that turns delay ids into picoseconds, the
// delta delays of local input muxes and of logic-block outputs, the refined wire classes, the delays at
// positions along a wire class, and how each element pair's switches are sampled.
//
// Tables are filled once, through the installers, by the file reader or the builder: a second store into a
// set slot and a second installation of a table are fatal. Reads for setting 1 fall back to setting 0 where
// setting 1 holds nothing legal. A lookup that may find nothing has a `has_` partner; ask it first.
#pragma once

#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "ddb/zord/model/zord_flat_hash_map.h"
#include "ddb/zord/model/zord_huge_page_allocator.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_place_info.h"
#include "host/names/dat_timing_models.h"
#include "host/names/db_port_type_enums.h"
#include "host/names/dev_family_enum.h"

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class DEV_BASIC_INFO;
class FIO_PATH;
class ZORD_DIE_INFO;
class ZORD_PLACE_INFO;
class ZORD_ROUTE_ELEMENT;
class ZORD_ROUTE_INFO;
class ZORD_ROUTE_TIMING_INFO;
class ZORD_ROUTE_BLOCK_INTERFACE;

class ZORD_API ZORD_FITTER_DELAY_INFO_BODY : public ZORD_PDB_OBJECT<ZORD_FITTER_DELAY_INFO_BODY> {
public:
    using SWITCH_PROPERTY = ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY;
    using GID_PAIR = ZORD_GID_PAIR;
    using WCID_PAIR = ZORD_WCID_PAIR;
    using WCID_SWITCH_PAIR = ZORD_WCID_SWITCH_PAIR;
    using ELEMENT_HASH = MEM_UNORDERED_MAP<int, ZORD_FITTER_DELAY_ELEMENT*>;
    using SWITCH_MAP = MEM_MAP<ZORD_ELEM_PAIR, SWITCH_PROPERTY>;
    using GID_SWITCH_MAP = MEM_MAP<GID_PAIR, ZORD_MULTI_DELAY_ID_PAIR>;
    using RC_SWITCH_MAP = MEM_MAP<WCID_PAIR, ZORD_MULTI_DELAY_ID_PAIR>;
    using REFINED_SRC_MAP = MEM_MAP<WCID_PAIR, short>;
    using REFINED_DEST_MAP = MEM_MAP<WCID_SWITCH_PAIR, short>;
    using WCID_TO_RC_MAP = ZORD_WCID_TO_RC_MAP;
    using WIRE_POS_DELAY_MAP = ZORD_WIRE_POS_DELAY_MAP;
    using ELEM_PAIR_SWITCH_TYPE_MAP = MEM_MAP<ZORD_ELEM_PAIR, ZORD_SWITCH_SAMPLING_TYPE_ENUM>;
    using PORT_DELAY_MAP = MEM_MAP<int, ZORD_MULTI_DELAY>;
    /// By route type, then by corner slot: a (rise, fall) pair.
    using SCALING_FACTORS = MEM_VECTOR<MEM_VECTOR<std::pair<float, float>>>;
    /// One for each power setting.
    using SCALING_FACTOR_ARRAY = std::array<SCALING_FACTORS, CDB_PWR_TILE_SETTING_MAX>;
    /// By route type, then power setting: the sampled delays.
    using COMPUTATION_DATA = MEM_VECTOR<MEM_VECTOR<MEM_VECTOR<ZORD_DELAY>>>;

    /// The tables that turn questions about routing nodes into lookups in the body. Built from the bound die
    /// before the fitter queries, freed after; never stored. They borrow from the die and from the body's RC
    /// elements, so they are freed before either goes.
    /// A node as the queries see it.
    struct NODE_ENTRY {
        std::uint16_t type : 11 = DEV_ELEMENT_INVALID;
        /// The node is the from node of a node-pair switch: only then can a node-pair lookup find one.
        std::uint16_t starts_node_pair_switch : 1 = 0;
        short wire_class_id = -1;
    };
    static_assert(DEV_ELEMENT_MAX <= 1 << 11, "an element type fits the node entry's type");
    /// A sampled type pair as the switch query sees it.
    struct TYPE_PAIR_ENTRY {
        ZORD_SWITCH_SAMPLING_TYPE_ENUM sampling = ZORD_SWITCH_SAMPLING_TYPE_INVALID;
        /// The pair has no sampling type, or is the lab clock into the register while that is lumped: the
        /// switch costs nothing.
        bool answers_zero = true;
        bool is_front_delay_lumped = false;
        /// False where the pair has no type-pair switch; its ids are then unset.
        bool has_property = false;
        ZORD_MULTI_DELAY_ID_PAIR property_ids;
    };
    /// One edge of the die as the switch query sees it: the node it enters and what its switch answers.
    struct FANOUT_SWITCH {
        unsigned to_gid = ZORD_ILLEGAL_GLOBAL_ID;
        /// The entry of `vec_of_fanout_switch_answers`.
        std::uint32_t answer = 0;
    };
    /// What the switch along an edge answers in each setting, worked out when the tables are built.
    struct FANOUT_SWITCH_ANSWER {
        ZORD_DELAY delay[CDB_PWR_TILE_SETTING_MAX];
        /// The from node's setting counts, else the to node's.
        bool is_front_delay_lumped = false;
        /// The switch is answered on each call, the long way, whose checks refuse it: its ids lie outside
        /// the delay lookup, or its wire classes would be looked up on a body with refined source classes.
        bool asks_the_long_way = false;
    };

    struct DELAY_QUERY_DATA {
        ZORD_PLACE_INFO* place_info = nullptr;
        ZORD_ROUTE_INFO* route_info = nullptr;
        /// Null unless the tables were built with timing data.
        ZORD_ROUTE_TIMING_INFO* route_timing_info = nullptr;
        /// One element per node value.
        MEM_VECTOR<ZORD_ROUTE_ELEMENT> const* vec_of_route_elements_ptr = nullptr;
        /// One entry per routing-element type: the node value of its first node, and its count.
        MEM_VECTOR<ZORD_ROUTE_ELEMENT_LIST_INFO> const* vec_of_route_element_list_info_ptr = nullptr;
        /// [from type][to type]: the type-pair switch has its front delay lumped.
        MEM_VECTOR<MEM_VECTOR<bool>> vec_of_front_delay_lumped_flags;
        /// [type]: the wire class of each node of an RC-pattern type, by position; null for other types.
        MEM_VECTOR<MEM_VECTOR<short> const*> vec_of_wire_class_id_ptrs;
        /// The driver switch type at the load end of each edge between two RC-pattern nodes; built only
        /// while the body has refined destination classes, the one thing that reads it.
        ZORD_FLAT_HASH_MAP<ZORD_GID_PAIR, DEV_ROUTING_SWITCH_ENUM, ZORD_FITTER_DELAY_INT_PAIR_HASHER>
            gid_pair_to_driver_type_map;
        /// The wire delay of each wire class.
        MEM_UNORDERED_MAP<short, ZORD_MULTI_DELAY> wcid_to_delay_map;
        /// [x][y]: the route block interface of a logic-block cell; null elsewhere.
        MEM_VECTOR<MEM_VECTOR<ZORD_ROUTE_BLOCK_INTERFACE const*>> xy_to_rb_iface_vec;
        /// Per logic-block interface, by local input mux group index: the block input it feeds,
        /// DB_MAX_INPUT_PORT_TYPE for none.
        MEM_UNORDERED_MAP<ZORD_ROUTE_BLOCK_INTERFACE const*, MEM_VECTOR<DB_INPUT_PORT_TYPE>>
            rb_iface_to_vec_of_iport_map;

        // What the wire and switch queries read instead of the nodes, the element hash and the ordered switch
        // maps, so that a query touches a few flat entries. Built with the tables above; the installers keep
        // the switch copies equal to the body's maps while the tables are loaded.
        /// One entry per node value: its type and its wire class id, -1 for none.
        MEM_VECTOR<NODE_ENTRY> vec_of_node_entries;
        /// [type]: the type's delay element, null for none.
        MEM_VECTOR<ZORD_FITTER_DELAY_ELEMENT const*> vec_of_element_ptrs;
        /// [wire class id]: `wcid_to_delay_map` laid flat, illegal in both settings for a class without
        /// delays.
        MEM_VECTOR<ZORD_MULTI_DELAY> vec_of_wire_class_delays;
        /// The wire class id of the first entry of `vec_of_wire_class_delays`.
        short lowest_wire_class_id = 0;
        /// [node value]: the node's wire delay, as an entry of each setting's part of `vec_of_wire_delays`.
        MEM_VECTOR<std::uint32_t> vec_of_node_wire_delay_slots;
        /// Its size, which the inlined wire query reads as one word.
        std::uint32_t num_node_wire_delay_slots = 0;
        /// Each distinct wire delay that a node has, resolved when the tables are built: all of setting 0,
        /// then all of setting 1, in the same order. A delay is illegal where the element must decide at
        /// query time (its average is unset, and asking for it is fatal).
        MEM_VECTOR<ZORD_DELAY> vec_of_wire_delays;
        /// The distinct delays in each setting's part of `vec_of_wire_delays`.
        std::uint32_t num_wire_delays_per_setting = 0;
        /// `ZORD_FITTER_DELAY_ELEMENT::wire_delay_edit_count()` when `vec_of_wire_delays` was resolved.
        std::uint64_t wire_delay_edit_count = 0;
        /// The type pairs as a grid, so that the switch query reads its pair by index, not by a probe whose
        /// steps wait on the node entries. [type]: the row of a from type and the column of a to type; 0 for
        /// a type that starts, or ends, no sampled pair.
        MEM_VECTOR<std::uint16_t> vec_of_type_pair_rows;
        MEM_VECTOR<std::uint16_t> vec_of_type_pair_columns;
        std::uint32_t num_type_pair_columns = 0;
        /// [row x columns + column]: the index in `vec_of_type_pair_entries` of that pair, 0 for none.
        MEM_VECTOR<std::uint32_t> vec_of_type_pair_grid;
        /// Entry 0 answers zero; then each type pair that has a sampling type: that type, its lumped flag and
        /// its type-pair ids.
        MEM_VECTOR<TYPE_PAIR_ENTRY> vec_of_type_pair_entries;
        /// Copies of `m_gid_based_switch_map` and `m_rc_based_switch_map`.
        ZORD_FLAT_HASH_MAP<ZORD_GID_PAIR, ZORD_MULTI_DELAY_ID_PAIR, ZORD_FITTER_DELAY_INT_PAIR_HASHER>
            gid_switch_entries;
        ZORD_FLAT_HASH_MAP<ZORD_WCID_PAIR, ZORD_MULTI_DELAY_ID_PAIR, ZORD_FITTER_DELAY_SHORT_PAIR_HASHER>
            wcid_switch_entries;
        /// The switch answer of every edge of the die, in both settings, laid out by from node: the router
        /// asks about the edges that it expands, and an answer is then one read of the node's run and one of
        /// a small table. [node value]: where the node's run of edges begins in `vec_of_fanout_switches`;
        /// one more entry ends the last run.
        MEM_VECTOR<std::uint32_t> vec_of_fanout_runs;
        /// Every edge, real and redundant, in the die's edge order, a node's edges together; on huge pages,
        /// where the kernel gives them, since a query reads it at random.
        ZORD_HUGE_PAGE_VECTOR<FANOUT_SWITCH> vec_of_fanout_switches;
        /// The distinct answers of the edges.
        MEM_VECTOR<FANOUT_SWITCH_ANSWER> vec_of_fanout_switch_answers;
        /// The nodes that have a run, which the inlined switch query reads as one word: 0 unless the tables
        /// are loaded with timing, and 0 again once a switch table installed while they are loaded may have
        /// changed an answer, until they are built again.
        std::uint32_t num_fanout_runs = 0;
    };

    /// Every table empty, not loaded, not bound.
    ZORD_FITTER_DELAY_INFO_BODY();
    /// Deletes the elements, loaded or not.
    ~ZORD_FITTER_DELAY_INFO_BODY();
    ZORD_FITTER_DELAY_INFO_BODY(ZORD_FITTER_DELAY_INFO_BODY const&) = delete;
    ZORD_FITTER_DELAY_INFO_BODY& operator=(ZORD_FITTER_DELAY_INFO_BODY const&) = delete;

    /// Nothing when the body holds no data; else deletes every element, empties every table and is no longer
    /// loaded. The binding stays.
    void destroy_data();
    /// Sums start at (1e30, 0) and counts at (0, 0), two route types of four corner slots for each setting.
    void init_scaling_factors();

    void set_data_loaded(bool data_loaded) { m_data_loaded = data_loaded; }
    bool is_data_loaded() const { return m_data_loaded; }

    // The die that the body serves.
    /// The die must already hold this body's handle.
    void set_die_info(ZORD_DIE_INFO* die_info);
    /// Binds a body that was just read, and takes the internal family of the die's device.
    void set_transient_data_members(ZORD_DIE_INFO* die_info);
    ZORD_DIE_INFO* get_die_info() { return m_die_info; }
    ZORD_DIE_INFO const* get_die_info() const { return m_die_info; }
    /// The basic info of the die's device. The body must be bound.
    DEV_BASIC_INFO const* get_basic_info() const;
    DEV_FAMILY_ENUM get_internal_family() const { return m_internal_family; }
    /// Family trait 116: the body is loaded per operating conditions.
    bool has_multiple_operating_conditions() const;
    /// Family trait 76 and not 77.
    bool has_risefall_support() const;

    // Archives.
    /// Writes a loaded body as segment "_fdi" of the archive at the path; true without writing for a body
    /// that holds no data. False when the write failed; the failure has then been reported.
    bool write_data_to_pdb(FIO_PATH const& path);
    /// The body of the die's speed grade and timing model for the corner, from the family-level archive,
    /// bound and loaded; null when the archive holds none. A damaged archive throws. The caller owns it.
    static ZORD_FITTER_DELAY_INFO_BODY* load_data_from_pdb(ZORD_DIE_INFO* die_info, bool fast_corner);
    /// The same, with the memory that it took in the debug log.
    static ZORD_FITTER_DELAY_INFO_BODY* load_data(ZORD_DIE_INFO* die_info, bool fast_corner);
    /// Produces the delay information that the archive lacks, and returns true. A family whose delays the
    /// sibling library builds has it write its delay files for the file at the path, and the body stays not
    /// loaded; otherwise the body is filled from the file at the path and marked loaded.
    bool load_data_from_ascii(ZORD_DIE_INFO* die_info, FIO_PATH const& path);
    /// Writes the body as a delay file at the path. The body must be bound.
    void dump_to_ascii(FIO_PATH const& path);
    /// Reads the delay file at the path into this empty, bound body. Every fault is fatal.
    void process_fdi_file(FIO_PATH const& path);

    // Queries. The fitter loads the query tables, asks any number of queries, and frees the tables before
    // the body's data goes. Every query is constant or logarithmic and allocates nothing.
    /// Loads the die's data and, with timing, builds the tables. While loaded, only checks that what is
    /// asked for is there.
    void load_delay_query_data(bool need_timing);
    /// Drops every table; harmless when nothing is loaded.
    void free_delay_query_data();
    bool is_query_data_loaded() const { return m_query_data_loaded; }
    DELAY_QUERY_DATA const& get_query_data() const { return m_query_data; }
    /// The delay of the switch from one node into the next, at the grain the body samples that type pair,
    /// falling back to the type pair; {0, 0} where there is none.
    /// The router asks it for every edge that it expands, so the common case is here to be inlined: the
    /// edge's answer as worked out when the tables were built. A pair that is no edge, a setting that must be
    /// refused and a broken precondition go the long way.
    ZORD_DELAY query_switch_delay(unsigned from_gid, unsigned to_gid, CDB_PWR_TILE_SETTING_ENUM from_setting,
                                  CDB_PWR_TILE_SETTING_ENUM to_setting) const {
        DELAY_QUERY_DATA const& data = m_query_data;
        // There are runs only while the tables are loaded with timing and answer as the body does; the one
        // bound covers the load, the timing and the node.
        unsigned const index = (from_gid & ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK);
        if (index < data.num_fanout_runs) {
            FANOUT_SWITCH const* const edges = data.vec_of_fanout_switches.data();
            for (std::uint32_t edge = data.vec_of_fanout_runs[index],
                               end = data.vec_of_fanout_runs[index + 1];
                 edge < end; ++edge) {
                if (edges[edge].to_gid != to_gid)
                    continue;
                FANOUT_SWITCH_ANSWER const& answer = data.vec_of_fanout_switch_answers[edges[edge].answer];
                unsigned const setting =
                    static_cast<unsigned>(answer.is_front_delay_lumped ? from_setting : to_setting);
                if (setting < CDB_PWR_TILE_SETTING_MAX && !answer.asks_the_long_way)
                    return answer.delay[setting];
                break;
            }
        }
        return query_switch_delay_checked(from_gid, to_gid, from_setting, to_setting);
    }
    /// The same answer, with every check, looked up in the body's switch tables on each call.
    ZORD_DELAY query_switch_delay_checked(unsigned from_gid, unsigned to_gid,
                                          CDB_PWR_TILE_SETTING_ENUM from_setting,
                                          CDB_PWR_TILE_SETTING_ENUM to_setting) const;
    /// The delay along one node: its wire class's or group's, else its element's average; {0, 0} for a type
    /// without delays.
    /// The router asks it more than any other, so the common case is here to be inlined: the node's delay as
    /// resolved when the tables were built. Anything else, a broken precondition included, goes the long way.
    ZORD_DELAY query_wire_delay(unsigned wire_gid, CDB_PWR_TILE_SETTING_ENUM pwr_state) const {
        DELAY_QUERY_DATA const& data = m_query_data;
        // There are slots only while the tables are loaded with timing, and never as many as the illegal id
        // lies past the first node: the one bound covers the load, the timing and the id.
        unsigned const index = (wire_gid & ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK);
        if (index < data.num_node_wire_delay_slots &&
            static_cast<unsigned>(pwr_state) < CDB_PWR_TILE_SETTING_MAX &&
            data.wire_delay_edit_count == ZORD_FITTER_DELAY_ELEMENT::wire_delay_edit_count()) {
            std::size_t const part = static_cast<std::size_t>(pwr_state) * data.num_wire_delays_per_setting;
            ZORD_DELAY const resolved =
                data.vec_of_wire_delays[part + data.vec_of_node_wire_delay_slots[index]];
            if (std::bit_cast<std::uint32_t>(resolved.rise_delay) != s_illegal_delay_bits)
                return resolved;
        }
        return query_wire_delay_checked(wire_gid, pwr_state);
    }
    /// The same answer, with every check, decided from the node's element.
    ZORD_DELAY query_wire_delay_checked(unsigned wire_gid, CDB_PWR_TILE_SETTING_ENUM pwr_state) const;
    /// The spread of switch plus node delay over the node-pair switches between two types, by rise. Without
    /// a pair, minimum stays (1e30, 1e30) and maximum (-1e30, -1e30).
    /// The adjustment of a local input mux group of a logic-block line, by the block input it feeds; {0, 0}
    /// elsewhere. The third argument is not read.
    ZORD_DELAY query_leim_delta_delay(unsigned int node_gid, int leim_index,
                                      CDB_PWR_TILE_SETTING_ENUM unused_setting,
                                      CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;
    /// The delta of a logic-block output port in its output mode, for a block inside a logic block and a node
    /// of an output line; {0, 0} otherwise. The third and fifth arguments are not read.
    ZORD_DELAY query_oterm_delta_delay(unsigned int block_gid, DB_OUTPUT_PORT_TYPE oport, unsigned int unused,
                                       unsigned int node_gid, CDB_PWR_TILE_SETTING_ENUM unused_setting,
                                       CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;
    /// What a fanout into the to node's type adds to the from node's wire; the same in every setting.
    ZORD_DELAY query_fanout_effect_delay(unsigned int from_gid, unsigned int to_gid,
                                         CDB_PWR_TILE_SETTING_ENUM from_setting,
                                         CDB_PWR_TILE_SETTING_ENUM to_setting) const;
    /// An estimate of a standard path: the slowest first hop, then the averages of each further element
    /// and switch. Recomputed on every call.
    ZORD_DELAY get_cached_path_delay(ZORD_FITTER_DELAY_INFO::PATH_DELAY_TYPE path_type) const;
    /// The electrical properties of one routing node, from the die's routing and timing data; needs no query
    /// tables. Always true.
    bool find_node_rc(unsigned int gid, ZORD_FITTER_DELAY_INFO::NODE_RC_PROPERTIES& props) const;
    void get_range_for_gid_based_re_delay(DEV_ELEMENT_ENUM from_re_type, DEV_ELEMENT_ENUM to_re_type,
                                          ZORD_DELAY& minimum, ZORD_DELAY& maximum) const;

    // Delay summaries.
    /// The element's average delay of setting 0.
    ZORD_DELAY get_average_re_delay(DEV_ELEMENT_ENUM re_type) const;
    /// The type-to-type switch's delay of setting 0, in seconds.
    ZORD_DELAY get_average_switch_delay(DEV_ELEMENT_ENUM from_re_type, DEV_ELEMENT_ENUM to_re_type) const;

    // Multicorner scaling factors.
    /// (low, high) for a route type, corner, base edge, setting and output edge; (1e30, 0) without data.
    std::pair<float, float> get_delay_scaling_factors(int route_type, dat_timing_models corner,
                                                      bool fall_based, CDB_PWR_TILE_SETTING_ENUM pwr_setting,
                                                      bool rising) const;
    void set_delay_scaling_factors(int route_type, dat_timing_models corner, bool fall_based, bool rising,
                                   std::pair<float, float> factors, CDB_PWR_TILE_SETTING_ENUM pwr_setting);
    /// Widens (low, high) to include the factor.
    void update_delay_scaling_factors(int route_type, dat_timing_models corner, bool fall_based, bool rising,
                                      float factor, CDB_PWR_TILE_SETTING_ENUM pwr_setting);
    /// Folds one sample, known at the default and at the fast corner, into the factors.
    void update_scaling_factors_with_delays(int route_type, CDB_PWR_TILE_SETTING_ENUM pwr_setting,
                                            ZORD_DELAY const& default_delay, ZORD_DELAY const& min_delay,
                                            bool risefall_support);
    /// Records a default-corner sample, to be folded when the body is loaded.
    void add_scaling_factor_computation_data(int route_type, CDB_PWR_TILE_SETTING_ENUM pwr_setting,
                                             ZORD_DELAY const& delay);

    // The elements. The body owns them.
    ZORD_FITTER_DELAY_ELEMENT const* get_fitter_delay_element(DEV_ELEMENT_ENUM element_type) const;
    /// Whether some routing-element type has a delay element.
    bool has_fitter_delay_elements() const { return !m_fitter_delay_element_hash.empty(); }
    ZORD_FITTER_DELAY_ELEMENT* get_mutable_fitter_delay_element(DEV_ELEMENT_ENUM element_type);
    bool has_fitter_delay_element(DEV_ELEMENT_ENUM element_type) const;
    MEM_VECTOR<DEV_ELEMENT_ENUM> const& get_vector_of_contained_elements() const {
        return m_vector_of_contained_elements;
    }
    /// Once per type, 1 to 1801; the body takes ownership.
    void add_fitter_delay_element(ZORD_FITTER_DELAY_ELEMENT* fitter_delay_element_ptr);

    // Switches by element pair.
    bool has_switch_property(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to) const;
    SWITCH_PROPERTY const& get_switch_property(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to) const;
    void add_switch_property(DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to, SWITCH_PROPERTY const& switch_prop);
    MEM_VECTOR<ZORD_ELEM_PAIR> const& get_switch_delay_list() const { return m_switch_list; }

    // Switches by node pair.
    bool has_gid_based_switch_property(unsigned from, unsigned to) const;
    ZORD_DELAY_ID_PAIR const& get_gid_based_switch_property(unsigned from, unsigned to,
                                                            CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;
    ZORD_MULTI_DELAY_ID_PAIR const& get_gid_based_switch_property(unsigned from, unsigned to) const;
    /// One setting, into a new or existing entry whose slot is unset.
    void add_gid_based_switch_property(unsigned from, unsigned to, ZORD_DELAY_ID_PAIR const& switch_prop,
                                       CDB_PWR_TILE_SETTING_ENUM pwr_setting);
    /// A new entry, with setting 0 legal.
    void add_gid_based_switch_property(unsigned from, unsigned to,
                                       ZORD_MULTI_DELAY_ID_PAIR const& switch_prop);
    MEM_VECTOR<GID_PAIR> const& get_gid_based_switch_delay_list() const { return m_gid_based_switch_list; }

    // Switches by wire-class pair.
    bool has_rc_based_switch_property(short from, short to) const;
    ZORD_DELAY_ID_PAIR const& get_rc_based_switch_property(short from, short to,
                                                           CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;
    ZORD_MULTI_DELAY_ID_PAIR const& get_rc_based_switch_property(short from, short to) const;
    void add_rc_based_switch_property(short from, short to, ZORD_DELAY_ID_PAIR const& switch_prop,
                                      CDB_PWR_TILE_SETTING_ENUM pwr_setting);
    void add_rc_based_switch_property(short from, short to, ZORD_MULTI_DELAY_ID_PAIR const& switch_prop);
    MEM_VECTOR<WCID_PAIR> const& get_rc_based_switch_delay_list() const { return m_rc_based_switch_list; }

    /// Entry i is the delay of id i in whole picoseconds. Installed once.
    MEM_VECTOR<int> const& get_switch_delay_lookup() const { return m_switch_delay_lookup; }
    void set_switch_delay_lookup(MEM_VECTOR<int> const& switch_delay_lookup);
    /// The step, in whole picoseconds, to which the builder rounded the switch delays; 0 until it says.
    int get_switch_delay_resolution() const { return m_switch_delay_resolution; }
    void set_switch_delay_resolution(int resolution) { m_switch_delay_resolution = resolution; }

    // Delta delays by port. The port is anything but the enumeration's end marker.
    bool has_leim_switch_adjustment_delay(DB_INPUT_PORT_TYPE iport) const;
    ZORD_DELAY const& get_leim_switch_adjustment_delay(DB_INPUT_PORT_TYPE iport,
                                                       CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;
    PORT_DELAY_MAP const& get_leim_switch_adjustment_delays() const {
        return m_leim_switch_adjustment_delays_port_to_delay_map;
    }
    void set_leim_switch_adjustment_delay(DB_INPUT_PORT_TYPE iport, ZORD_DELAY delay,
                                          CDB_PWR_TILE_SETTING_ENUM pwr_setting);
    void set_leim_switch_adjustment_delay(DB_INPUT_PORT_TYPE iport, ZORD_MULTI_DELAY& multi_delay);

    bool has_lab_output_mode_delta_delay(DB_OUTPUT_PORT_TYPE oport) const;
    ZORD_DELAY const& get_lab_output_mode_delta_delay(DB_OUTPUT_PORT_TYPE oport,
                                                      CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;
    PORT_DELAY_MAP const& get_lab_output_mode_delta_delays() const {
        return m_lab_output_mode_delta_delays_port_to_delay_map;
    }
    void set_lab_output_mode_delta_delay(DB_OUTPUT_PORT_TYPE oport, ZORD_DELAY delay,
                                         CDB_PWR_TILE_SETTING_ENUM pwr_setting);
    void set_lab_output_mode_delta_delay(DB_OUTPUT_PORT_TYPE oport, ZORD_MULTI_DELAY& multi_delay);

    // Refined wire classes and element-pair sampling types, each installed once with its ascending key list.
    bool has_refined_src_wire_class_id(WCID_PAIR& wcid_pos) const;
    short get_refined_src_wire_class_id(WCID_PAIR& wcid_pos) const;
    bool has_refined_dest_wire_class_id(WCID_SWITCH_PAIR& wcid_switch) const;
    short get_refined_dest_wire_class_id(WCID_SWITCH_PAIR& wcid_switch) const;
    void set_refined_src_wire_class_id_map(REFINED_SRC_MAP const& refined_map);
    void set_refined_dest_wire_class_id_map(REFINED_DEST_MAP const& refined_map);
    MEM_VECTOR<WCID_PAIR> const& get_refined_src_wire_class_id_pair_list() const {
        return m_refined_src_wire_class_id_pair_list;
    }
    MEM_VECTOR<WCID_SWITCH_PAIR> const& get_refined_dest_wire_class_id_pair_list() const {
        return m_refined_dest_wire_class_id_pair_list;
    }

    bool has_elem_pair_switch_type(ZORD_ELEM_PAIR& elem_pair) const;
    ZORD_SWITCH_SAMPLING_TYPE_ENUM get_elem_pair_switch_type(ZORD_ELEM_PAIR& elem_pair) const;
    void set_elem_pair_switch_type_map(ELEM_PAIR_SWITCH_TYPE_MAP const& switch_type_map);
    MEM_VECTOR<ZORD_ELEM_PAIR> const& get_elem_pair_switch_type_list() const {
        return m_elem_pair_switch_type_list;
    }

    /// Replaces the map by a copy.
    void set_wcid_to_rc_map(WCID_TO_RC_MAP const& wcid_to_rc_map);
    WCID_TO_RC_MAP const& get_wcid_to_rc_map() const { return m_wcid_to_rc_map; }

    /// Keeps the first delay of a (wire class, position).
    void add_entry_to_wire_pos_delay_map(short wcid, short pos, ZORD_DELAY delay);
    WIRE_POS_DELAY_MAP const& get_wire_pos_delay_map() const { return m_wire_pos_delay_map; }

    bool use_elmore_for_rc() const { return m_use_elmore_for_rc; }
    bool lump_labclk_delay_to_ff() const { return m_lump_labclk_delay_to_ff; }
    COMPUTATION_DATA const& get_scaling_factor_computation_data() const {
        return m_scaling_factor_computation_data;
    }
    SCALING_FACTOR_ARRAY const& get_scaling_factor_table(int table) const {
        return *s_scaling_tables[table](*this);
    }

    /// The eight scaling-factor tables, in their stored order: rise-based rising sum, count, rise-based
    /// falling sum, count, then the same based on fall.
    static constexpr int NUM_SCALING_TABLES = 8;

    template <class FIELDS>
    static void pdb_fields(FIELDS& fields) {
        fields.seed(0x873e96c6);
        PDB_FIELD(m_fitter_delay_element_hash);
        PDB_FIELD(m_vector_of_contained_elements);
        PDB_FIELD(m_switch_map);
        PDB_FIELD(m_gid_based_switch_map);
        PDB_FIELD(m_rc_based_switch_map);
        PDB_FIELD(m_switch_list);
        PDB_FIELD(m_gid_based_switch_list);
        PDB_FIELD(m_rc_based_switch_list);
        PDB_FIELD(m_switch_delay_lookup);
        PDB_FIELD(m_refined_src_wire_class_id_map);
        PDB_FIELD(m_refined_src_wire_class_id_pair_list);
        PDB_FIELD(m_refined_dest_wire_class_id_map);
        PDB_FIELD(m_refined_dest_wire_class_id_pair_list);
        PDB_FIELD(m_wcid_to_rc_map);
        PDB_FIELD(m_wire_pos_delay_map);
        PDB_FIELD(m_elem_pair_switch_type_map);
        PDB_FIELD(m_elem_pair_switch_type_list);
        PDB_FIELD(m_rise_based_rising_scaling_factors_sum);
        PDB_FIELD(m_rise_based_rising_scaling_factors_count);
        PDB_FIELD(m_rise_based_falling_scaling_factors_sum);
        PDB_FIELD(m_rise_based_falling_scaling_factors_count);
        PDB_FIELD(m_fall_based_rising_scaling_factors_sum);
        PDB_FIELD(m_fall_based_rising_scaling_factors_count);
        PDB_FIELD(m_fall_based_falling_scaling_factors_sum);
        PDB_FIELD(m_fall_based_falling_scaling_factors_count);
        PDB_FIELD(m_leim_switch_adjustment_delays_port_to_delay_map);
        PDB_FIELD(m_lab_output_mode_delta_delays_port_to_delay_map);
        PDB_FIELD(m_scaling_factor_computation_data);
        PDB_FIELD(m_use_elmore_for_rc);
    }

private:
    static constexpr std::uint32_t s_illegal_delay_bits =
        std::bit_cast<std::uint32_t>(ZORD_DELAY::ILLEGAL_DELAY);
    using SCALING_TABLE_OF = SCALING_FACTOR_ARRAY const* (*)(ZORD_FITTER_DELAY_INFO_BODY const&);
    static SCALING_TABLE_OF const s_scaling_tables[NUM_SCALING_TABLES];
    SCALING_FACTOR_ARRAY& scaling_table(int table) {
        return const_cast<SCALING_FACTOR_ARRAY&>(*s_scaling_tables[table](*this));
    }
    void delete_elements();
    std::pair<float, float>& scaling_slot(int table, int route_type, int corner, int pwr_setting);
    void check_scaling_slot(int route_type, int corner, int pwr_setting) const;
    bool uses_average_scaling_factors() const;
    ZORD_ROUTE_ELEMENT const& query_node(unsigned gid) const;
    /// The wire class of the node at that node value: its entry by its position within its type.
    short query_wire_class_id(ZORD_ROUTE_ELEMENT const& node, std::size_t node_value) const;
    /// The node's entry in the flat tables, which must be built.
    NODE_ENTRY query_node_entry(unsigned gid) const;
    /// The sampled pair of two node types as the switch query reads it; the entry that answers zero for a
    /// pair without one. The switch tables must be built.
    TYPE_PAIR_ENTRY const& query_type_pair(unsigned from_type, unsigned to_type) const;
    /// The type's delay element, or null; from the flat table where it is built.
    ZORD_FITTER_DELAY_ELEMENT const* query_element(unsigned type) const;
    /// The delay of a delay-id pair, in seconds; both ids must index the lookup.
    ZORD_DELAY switch_delay_of(ZORD_DELAY_ID_PAIR const& ids) const;
    /// A node's wire delay, decided from its element as the query defines it.
    ZORD_DELAY resolve_wire_delay(unsigned wire_gid, NODE_ENTRY node,
                                  CDB_PWR_TILE_SETTING_ENUM pwr_state) const;
    void build_wire_delay_table();
    void build_wire_class_tables();
    void build_driver_type_table();
    void build_leim_tables();
    void build_flat_query_tables();
    void build_type_pair_table();
    /// Every node's run of edges with the loads filled in, in one tight pass over the die, as a plain pass
    /// reads them; the answers are left to the walk that works them out.
    void lay_out_fanout_runs();
    void build_fanout_switch_table();
    /// The finest switch entry that the body holds for two nodes of a sampled pair: the node pair's, or the
    /// wire-class pair's with the to node's class as `refine_destination(class)` gives it; null where there
    /// is none. None where the wire classes would be looked up on a body with refined source classes.
    template <class REFINE_DESTINATION>
    std::optional<ZORD_MULTI_DELAY_ID_PAIR const*>
    find_finer_switch(unsigned from_gid, unsigned to_gid, NODE_ENTRY from_node, NODE_ENTRY to_node,
                      TYPE_PAIR_ENTRY const& pair, REFINE_DESTINATION refine_destination) const;
    /// The ids of a setting: the finer entry's where it holds some, else the type pair's; each with setting
    /// 0's where the setting holds a -1. Unset where neither holds any.
    static ZORD_DELAY_ID_PAIR switch_ids_of(ZORD_MULTI_DELAY_ID_PAIR const* finer,
                                            TYPE_PAIR_ENTRY const& pair, int setting);
    /// Sends the switch queries the long way until the tables are built again: a switch table changed.
    void drop_fanout_switch_answers() { m_query_data.num_fanout_runs = 0; }
    /// Tells the node entries that a node-pair switch leaves `from_gid`.
    void mark_node_pair_switch(unsigned from_gid);
    bool has_switch_query_tables() const { return m_query_data_loaded && m_query_data.route_timing_info; }

    ELEMENT_HASH m_fitter_delay_element_hash;
    MEM_VECTOR<DEV_ELEMENT_ENUM> m_vector_of_contained_elements;
    SWITCH_MAP m_switch_map;
    GID_SWITCH_MAP m_gid_based_switch_map;
    RC_SWITCH_MAP m_rc_based_switch_map;
    MEM_VECTOR<ZORD_ELEM_PAIR> m_switch_list;
    MEM_VECTOR<GID_PAIR> m_gid_based_switch_list;
    MEM_VECTOR<WCID_PAIR> m_rc_based_switch_list;
    MEM_VECTOR<int> m_switch_delay_lookup;
    /// Whole picoseconds; set by the builder only, not stored.
    int m_switch_delay_resolution = 0;
    REFINED_SRC_MAP m_refined_src_wire_class_id_map;
    MEM_VECTOR<WCID_PAIR> m_refined_src_wire_class_id_pair_list;
    REFINED_DEST_MAP m_refined_dest_wire_class_id_map;
    MEM_VECTOR<WCID_SWITCH_PAIR> m_refined_dest_wire_class_id_pair_list;
    WCID_TO_RC_MAP m_wcid_to_rc_map;
    WIRE_POS_DELAY_MAP m_wire_pos_delay_map;
    ELEM_PAIR_SWITCH_TYPE_MAP m_elem_pair_switch_type_map;
    MEM_VECTOR<ZORD_ELEM_PAIR> m_elem_pair_switch_type_list;
    SCALING_FACTOR_ARRAY m_rise_based_rising_scaling_factors_sum;
    SCALING_FACTOR_ARRAY m_rise_based_rising_scaling_factors_count;
    SCALING_FACTOR_ARRAY m_rise_based_falling_scaling_factors_sum;
    SCALING_FACTOR_ARRAY m_rise_based_falling_scaling_factors_count;
    SCALING_FACTOR_ARRAY m_fall_based_rising_scaling_factors_sum;
    SCALING_FACTOR_ARRAY m_fall_based_rising_scaling_factors_count;
    SCALING_FACTOR_ARRAY m_fall_based_falling_scaling_factors_sum;
    SCALING_FACTOR_ARRAY m_fall_based_falling_scaling_factors_count;
    PORT_DELAY_MAP m_leim_switch_adjustment_delays_port_to_delay_map;
    PORT_DELAY_MAP m_lab_output_mode_delta_delays_port_to_delay_map;
    COMPUTATION_DATA m_scaling_factor_computation_data;
    bool m_use_elmore_for_rc = false;

    bool m_data_loaded = false;
    ZORD_DIE_INFO* m_die_info = nullptr;
    DEV_FAMILY_ENUM m_internal_family = DEV_FAMILY_INVALID;
    bool m_lump_labclk_delay_to_ff = true;
    bool m_query_data_loaded = false;
    DELAY_QUERY_DATA m_query_data;
};

// Both the lookups and the table of the edges' answers find the finer switch of a pair this way.
template <class REFINE_DESTINATION>
std::optional<ZORD_MULTI_DELAY_ID_PAIR const*>
ZORD_FITTER_DELAY_INFO_BODY::find_finer_switch(unsigned from_gid, unsigned to_gid, NODE_ENTRY from_node,
                                               NODE_ENTRY to_node, TYPE_PAIR_ENTRY const& pair,
                                               REFINE_DESTINATION refine_destination) const {
    if (pair.sampling == ZORD_SWITCH_SAMPLING_TYPE_RC) {
        short const from_class = from_node.wire_class_id;
        short const to_class = to_node.wire_class_id;
        if (from_class == -1 || to_class == -1)
            return nullptr;
        if (!m_refined_src_wire_class_id_map.empty())
            return std::nullopt;
        return m_query_data.wcid_switch_entries.find(WCID_PAIR(from_class, refine_destination(to_class)));
    }
    if (pair.sampling == ZORD_SWITCH_SAMPLING_TYPE_GID && from_node.starts_node_pair_switch)
        return m_query_data.gid_switch_entries.find(GID_PAIR(from_gid, to_gid));
    return nullptr;
}
