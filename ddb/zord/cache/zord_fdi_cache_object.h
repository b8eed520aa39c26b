// What the builder of the delay information keeps between runs for the same device: one class for each kind
// of cached result. Data kinds hold tables that the builder's preparation and sampling computed; path kinds
// hold one sampled route each. The objects are plain records: the builder fills them before it hands them
// to the cache and reads their members directly when it replays them.
//
// A caller asks an object's kind and takes the cast of that kind, which is null for any other class.
#pragma once

#include "ddb/zord/zord_module.h"
#include "h/vtl_bool_vector_sys.h"
#include "host/names/dev_element_enum.h"
#include "host/names/dev_routing_switch_enum.h"

#include <set>
#include <utility>

enum ZORD_FDI_CACHE_TYPE_ENUM : int {
    ZORD_FDI_CACHE_TYPE_PREPARATION_DATA = 0,
    ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH = 1,
    ZORD_FDI_CACHE_TYPE_PATH_RE_NODE_CONSTANT = 2,
    ZORD_FDI_CACHE_TYPE_PATH_RE_NODE_RC = 3,
    ZORD_FDI_CACHE_TYPE_PATH_RE_NODE_ALL = 4,
    ZORD_FDI_CACHE_TYPE_PATH_CHARACTERISTIC_SWITCH = 5,
    ZORD_FDI_CACHE_TYPE_PATH_PERIPHERY_SWITCH = 6,
    ZORD_FDI_CACHE_TYPE_PATH_WIRECLASS_SWITCH = 7,
    ZORD_FDI_CACHE_TYPE_PATH_LEIMDRIVEN_SWITCH = 8,
    ZORD_FDI_CACHE_TYPE_PATH_LABINPUT_SWITCH = 9,
    ZORD_FDI_CACHE_TYPE_PATH_LABOUTPUT_SWITCH = 10,
    ZORD_FDI_CACHE_TYPE_RE_NODE_ALL_SAMPLING_DATA = 11,
    ZORD_FDI_CACHE_TYPE_RE_NODE_RC_SAMPLING_DATA = 12,
    ZORD_FDI_CACHE_TYPE_PERIPHERY_SAMPLING_DATA = 13,
    ZORD_FDI_CACHE_TYPE_WIRECLASS_SAMPLING_DATA = 14,
    NUM_ZORD_FDI_CACHE_TYPES = 15,
};

/// The name of each kind, by its value.
ZORD_API extern char const* const ZORD_FDI_CACHE_TYPE_NAMES[NUM_ZORD_FDI_CACHE_TYPES];

/// The node that no node is.
inline constexpr unsigned ZORD_FDI_ILLEGAL_GLOBAL_ID = 0xFFFFFFFFu;

class ZORD_FDI_PATH;
class ZORD_FDI_PATH_RE_NODE_CONSTANT;
class ZORD_FDI_PATH_RE_NODE_RC;
class ZORD_FDI_PATH_RE_NODE_ALL;
class ZORD_FDI_PATH_CHARACTERISTIC_SWITCH;
class ZORD_FDI_PATH_PERIPHERY_SWITCH;
class ZORD_FDI_PATH_WIRECLASS_SWITCH;
class ZORD_FDI_PATH_LEIMDRIVEN_SWITCH;
class ZORD_FDI_PATH_LABINPUT_SWITCH;
class ZORD_FDI_PATH_LABOUTPUT_SWITCH;
class ZORD_FDI_PREPARATION_DATA;
class ZORD_FDI_CONNECTIVITY_GRAPH;
class ZORD_FDI_RE_NODE_ALL_SAMPLING_DATA;
class ZORD_FDI_RE_NODE_RC_SAMPLING_DATA;
class ZORD_FDI_PERIPHERY_SAMPLING_DATA;
class ZORD_FDI_WIRECLASS_SAMPLING_DATA;

/// A cast pair that answers null; the class that it names overrides it with ZORD_FDI_OWN_CAST.
#define ZORD_FDI_NULL_CAST(name, CLASS) \
    virtual CLASS* name() { \
        return nullptr; \
    } \
    virtual CLASS const* name() const { \
        return nullptr; \
    }
#define ZORD_FDI_OWN_CAST(name, CLASS) \
    CLASS* name() override { \
        return this; \
    } \
    CLASS const* name() const override { \
        return this; \
    }

class ZORD_API ZORD_FDI_CACHE_OBJECT : public PDB_VIRTUAL_OBJECT<ZORD_FDI_CACHE_OBJECT> {
public:
    virtual ZORD_FDI_CACHE_TYPE_ENUM get_cache_type() const = 0;
    ZORD_FDI_NULL_CAST(cast_to_path, ZORD_FDI_PATH)
    ZORD_FDI_NULL_CAST(cast_to_preparation_data, ZORD_FDI_PREPARATION_DATA)
    ZORD_FDI_NULL_CAST(cast_to_connectivity_graph, ZORD_FDI_CONNECTIVITY_GRAPH)
    ZORD_FDI_NULL_CAST(cast_to_re_node_all_sampling_data, ZORD_FDI_RE_NODE_ALL_SAMPLING_DATA)
    ZORD_FDI_NULL_CAST(cast_to_re_node_rc_sampling_data, ZORD_FDI_RE_NODE_RC_SAMPLING_DATA)
    ZORD_FDI_NULL_CAST(cast_to_periphery_sampling_data, ZORD_FDI_PERIPHERY_SAMPLING_DATA)
    ZORD_FDI_NULL_CAST(cast_to_wireclass_sampling_data, ZORD_FDI_WIRECLASS_SAMPLING_DATA)

    static void pdb_fields(PDB_FIELDS<ZORD_FDI_CACHE_OBJECT>& fields) { fields.seed(0x3a61c0de); }
};

/// One sampled route: its routing nodes in route order, and how many of them lead up to and include the node
/// whose delay it samples.
class ZORD_API ZORD_FDI_PATH : public ZORD_FDI_CACHE_OBJECT {
public:
    ZORD_FDI_OWN_CAST(cast_to_path, ZORD_FDI_PATH)
    ZORD_FDI_NULL_CAST(cast_to_re_node_constant, ZORD_FDI_PATH_RE_NODE_CONSTANT)
    ZORD_FDI_NULL_CAST(cast_to_re_node_rc, ZORD_FDI_PATH_RE_NODE_RC)
    ZORD_FDI_NULL_CAST(cast_to_re_node_all, ZORD_FDI_PATH_RE_NODE_ALL)
    ZORD_FDI_NULL_CAST(cast_to_characteristic_switch, ZORD_FDI_PATH_CHARACTERISTIC_SWITCH)
    ZORD_FDI_NULL_CAST(cast_to_periphery_switch, ZORD_FDI_PATH_PERIPHERY_SWITCH)
    ZORD_FDI_NULL_CAST(cast_to_wireclass_switch, ZORD_FDI_PATH_WIRECLASS_SWITCH)
    ZORD_FDI_NULL_CAST(cast_to_leimdriven_switch, ZORD_FDI_PATH_LEIMDRIVEN_SWITCH)
    ZORD_FDI_NULL_CAST(cast_to_labinput_switch, ZORD_FDI_PATH_LABINPUT_SWITCH)
    ZORD_FDI_NULL_CAST(cast_to_laboutput_switch, ZORD_FDI_PATH_LABOUTPUT_SWITCH)

    /// The sampled node: entry m_idx of the route, counted from 0. The illegal id when m_idx is -1, and
    /// also when a stored position lies outside the route.
    unsigned get_path_gid() const;

    MEM_VECTOR<unsigned> m_path;
    short m_idx = -1;

    static void pdb_fields(PDB_FIELDS<ZORD_FDI_PATH>& fields) {
        fields.seed(0x5e1f2a07);
        PDB_FIELD(m_path);
        PDB_FIELD(m_idx);
    }
};

/// A path kind without members of its own.
#define ZORD_FDI_PLAIN_PATH(CLASS, KIND, CAST, SEED) \
    class ZORD_API CLASS : public ZORD_FDI_PATH { \
    public: \
        ZORD_FDI_CACHE_TYPE_ENUM get_cache_type() const override { return KIND; } \
        ZORD_FDI_OWN_CAST(CAST, CLASS) \
        static void pdb_fields(PDB_FIELDS<CLASS>& fields) { \
            fields.seed(SEED); \
            fields.base<ZORD_FDI_PATH>(); \
        } \
    };

ZORD_FDI_PLAIN_PATH(ZORD_FDI_PATH_RE_NODE_CONSTANT, ZORD_FDI_CACHE_TYPE_PATH_RE_NODE_CONSTANT,
                    cast_to_re_node_constant, 0x6b0c4e11)
ZORD_FDI_PLAIN_PATH(ZORD_FDI_PATH_RE_NODE_RC, ZORD_FDI_CACHE_TYPE_PATH_RE_NODE_RC, cast_to_re_node_rc,
                    0x6b0c4e12)
ZORD_FDI_PLAIN_PATH(ZORD_FDI_PATH_RE_NODE_ALL, ZORD_FDI_CACHE_TYPE_PATH_RE_NODE_ALL, cast_to_re_node_all,
                    0x6b0c4e13)
ZORD_FDI_PLAIN_PATH(ZORD_FDI_PATH_PERIPHERY_SWITCH, ZORD_FDI_CACHE_TYPE_PATH_PERIPHERY_SWITCH,
                    cast_to_periphery_switch, 0x6b0c4e15)
ZORD_FDI_PLAIN_PATH(ZORD_FDI_PATH_LEIMDRIVEN_SWITCH, ZORD_FDI_CACHE_TYPE_PATH_LEIMDRIVEN_SWITCH,
                    cast_to_leimdriven_switch, 0x6b0c4e17)

class ZORD_API ZORD_FDI_PATH_CHARACTERISTIC_SWITCH : public ZORD_FDI_PATH {
public:
    ZORD_FDI_CACHE_TYPE_ENUM get_cache_type() const override {
        return ZORD_FDI_CACHE_TYPE_PATH_CHARACTERISTIC_SWITCH;
    }
    ZORD_FDI_OWN_CAST(cast_to_characteristic_switch, ZORD_FDI_PATH_CHARACTERISTIC_SWITCH)

    /// Whether a path was found for the experiment; a replay samples the switch only then.
    bool m_success = false;

    static void pdb_fields(PDB_FIELDS<ZORD_FDI_PATH_CHARACTERISTIC_SWITCH>& fields) {
        fields.seed(0x6b0c4e14);
        fields.base<ZORD_FDI_PATH>();
        PDB_FIELD(m_success);
    }
};

class ZORD_API ZORD_FDI_PATH_WIRECLASS_SWITCH : public ZORD_FDI_PATH {
public:
    ZORD_FDI_CACHE_TYPE_ENUM get_cache_type() const override {
        return ZORD_FDI_CACHE_TYPE_PATH_WIRECLASS_SWITCH;
    }
    ZORD_FDI_OWN_CAST(cast_to_wireclass_switch, ZORD_FDI_PATH_WIRECLASS_SWITCH)

    short m_from_wcid = -1;
    short m_to_wcid = -1;
    std::pair<DEV_ELEMENT_ENUM, short> m_partial_wire{DEV_ELEMENT_ENUM{}, short{0}};
    bool m_sample_partial_wire = false;
    bool m_sample_wc_based_switch = false;
    bool m_sample_re_based_switch = false;

    static void pdb_fields(PDB_FIELDS<ZORD_FDI_PATH_WIRECLASS_SWITCH>& fields) {
        fields.seed(0x6b0c4e16);
        fields.base<ZORD_FDI_PATH>();
        PDB_FIELD(m_from_wcid);
        PDB_FIELD(m_to_wcid);
        PDB_FIELD(m_partial_wire);
        PDB_FIELD(m_sample_partial_wire);
        PDB_FIELD(m_sample_wc_based_switch);
        PDB_FIELD(m_sample_re_based_switch);
    }
};

class ZORD_API ZORD_FDI_PATH_LABINPUT_SWITCH : public ZORD_FDI_PATH {
public:
    ZORD_FDI_CACHE_TYPE_ENUM get_cache_type() const override {
        return ZORD_FDI_CACHE_TYPE_PATH_LABINPUT_SWITCH;
    }
    ZORD_FDI_OWN_CAST(cast_to_labinput_switch, ZORD_FDI_PATH_LABINPUT_SWITCH)

    int m_blk_type = -1;
    int m_input_port_type = -1;

    static void pdb_fields(PDB_FIELDS<ZORD_FDI_PATH_LABINPUT_SWITCH>& fields) {
        fields.seed(0x6b0c4e18);
        fields.base<ZORD_FDI_PATH>();
        PDB_FIELD(m_blk_type);
        PDB_FIELD(m_input_port_type);
    }
};

class ZORD_API ZORD_FDI_PATH_LABOUTPUT_SWITCH : public ZORD_FDI_PATH {
public:
    ZORD_FDI_CACHE_TYPE_ENUM get_cache_type() const override {
        return ZORD_FDI_CACHE_TYPE_PATH_LABOUTPUT_SWITCH;
    }
    ZORD_FDI_OWN_CAST(cast_to_laboutput_switch, ZORD_FDI_PATH_LABOUTPUT_SWITCH)

    int m_blk_type = -1;
    int m_output_port_type = -1;
    int m_input_port_type = -1;

    static void pdb_fields(PDB_FIELDS<ZORD_FDI_PATH_LABOUTPUT_SWITCH>& fields) {
        fields.seed(0x6b0c4e19);
        fields.base<ZORD_FDI_PATH>();
        PDB_FIELD(m_blk_type);
        PDB_FIELD(m_output_port_type);
        PDB_FIELD(m_input_port_type);
    }
};

// The records inside the data kinds.

struct ZORD_API wcid_details : PDB_OBJECT<wcid_details> {
    unsigned sampled_gid = ZORD_FDI_ILLEGAL_GLOBAL_ID;
    int num_nodes = 0;
    DEV_ELEMENT_ENUM re_type = DEV_ELEMENT_ENUM{};

    static void pdb_fields(PDB_FIELDS<wcid_details>& fields) {
        fields.seed(0x7d2e9b01);
        PDB_FIELD(sampled_gid);
        PDB_FIELD(num_nodes);
        PDB_FIELD(re_type);
    }
};

struct ZORD_API periphery_re_type_info : PDB_OBJECT<periphery_re_type_info> {
    DEV_ELEMENT_ENUM re_type = DEV_ELEMENT_ENUM{};
    DEV_ELEMENT_ENUM preferred_fanin_re_type = DEV_ELEMENT_ENUM{};
    DEV_ELEMENT_ENUM preferred_fanout_re_type = DEV_ELEMENT_ENUM{};
    unsigned start_gid = ZORD_FDI_ILLEGAL_GLOBAL_ID;
    int nelem = 0;
    bool is_src = false;
    bool is_sink = false;

    static void pdb_fields(PDB_FIELDS<periphery_re_type_info>& fields) {
        fields.seed(0x7d2e9b02);
        PDB_FIELD(re_type);
        PDB_FIELD(preferred_fanin_re_type);
        PDB_FIELD(preferred_fanout_re_type);
        PDB_FIELD(start_gid);
        PDB_FIELD(nelem);
        PDB_FIELD(is_src);
        PDB_FIELD(is_sink);
    }
};

struct ZORD_API connection_lookup : PDB_OBJECT<connection_lookup> {
    /// All bits set when none is known.
    unsigned fanin = ZORD_FDI_ILLEGAL_GLOBAL_ID;
    unsigned fanout = ZORD_FDI_ILLEGAL_GLOBAL_ID;
    /// False marks a dead node.
    bool valid = false;

    static void pdb_fields(PDB_FIELDS<connection_lookup>& fields) {
        fields.seed(0x7d2e9b03);
        PDB_FIELD(fanin);
        PDB_FIELD(fanout);
        PDB_FIELD(valid);
    }
};

// The data kinds.

class ZORD_API ZORD_FDI_PREPARATION_DATA : public ZORD_FDI_CACHE_OBJECT {
public:
    ZORD_FDI_CACHE_TYPE_ENUM get_cache_type() const override { return ZORD_FDI_CACHE_TYPE_PREPARATION_DATA; }
    ZORD_FDI_OWN_CAST(cast_to_preparation_data, ZORD_FDI_PREPARATION_DATA)

    void set_wire_type(MEM_VECTOR<int>& wire_type) { m_wire_type = wire_type; }
    void set_periphery_re_type_info(MEM_VECTOR<periphery_re_type_info>& info) {
        m_periphery_re_type_info = info;
    }
    void set_chip_conn_matrix(MEM_VECTOR<VTL_BOOL_VECTOR>& matrix) { m_chip_conn_matrix = matrix; }
    void set_periphery_conn_matrix(MEM_VECTOR<VTL_BOOL_VECTOR>& matrix) { m_periphery_conn_matrix = matrix; }
    void set_periphery_starting_points_set(MEM_SET<unsigned>& points) {
        m_periphery_starting_points_set = points;
    }

    /// By routing-element type: 0 unknown, 1 core, 2 interface, 3 periphery.
    MEM_VECTOR<int> m_wire_type;
    MEM_VECTOR<periphery_re_type_info> m_periphery_re_type_info;
    /// Bit t of row f: a node of type f drives a node of type t.
    MEM_VECTOR<VTL_BOOL_VECTOR> m_chip_conn_matrix;
    /// By type, one bit per node, indexed from the type's first global id.
    MEM_VECTOR<VTL_BOOL_VECTOR> m_periphery_conn_matrix;
    MEM_SET<unsigned> m_periphery_starting_points_set;
    bool m_use_route_block_interface_info = false;

    static void pdb_fields(PDB_FIELDS<ZORD_FDI_PREPARATION_DATA>& fields) {
        fields.seed(0x7d2e9b10);
        fields.base<ZORD_FDI_CACHE_OBJECT>();
        PDB_FIELD(m_wire_type);
        PDB_FIELD(m_periphery_re_type_info);
        PDB_FIELD(m_chip_conn_matrix);
        PDB_FIELD(m_periphery_conn_matrix);
        PDB_FIELD(m_periphery_starting_points_set);
        PDB_FIELD(m_use_route_block_interface_info);
    }
};

class ZORD_API ZORD_FDI_CONNECTIVITY_GRAPH : public ZORD_FDI_CACHE_OBJECT {
public:
    ZORD_FDI_CACHE_TYPE_ENUM get_cache_type() const override {
        return ZORD_FDI_CACHE_TYPE_CONNECTIVITY_GRAPH;
    }
    ZORD_FDI_OWN_CAST(cast_to_connectivity_graph, ZORD_FDI_CONNECTIVITY_GRAPH)

    void set_connection_lookup(MEM_VECTOR<MEM_VECTOR<connection_lookup>>& lookup) {
        m_connection_lookup = lookup;
    }
    void set_num_dead_nodes(MEM_VECTOR<int>& num_dead_nodes) { m_num_dead_nodes = num_dead_nodes; }

    /// By sampled routing-element type, then by node index.
    MEM_VECTOR<MEM_VECTOR<connection_lookup>> m_connection_lookup;
    MEM_VECTOR<int> m_num_dead_nodes;

    static void pdb_fields(PDB_FIELDS<ZORD_FDI_CONNECTIVITY_GRAPH>& fields) {
        fields.seed(0x7d2e9b11);
        fields.base<ZORD_FDI_CACHE_OBJECT>();
        PDB_FIELD(m_connection_lookup);
        PDB_FIELD(m_num_dead_nodes);
    }
};

class ZORD_API ZORD_FDI_RE_NODE_ALL_SAMPLING_DATA : public ZORD_FDI_CACHE_OBJECT {
public:
    ZORD_FDI_CACHE_TYPE_ENUM get_cache_type() const override {
        return ZORD_FDI_CACHE_TYPE_RE_NODE_ALL_SAMPLING_DATA;
    }
    ZORD_FDI_OWN_CAST(cast_to_re_node_all_sampling_data, ZORD_FDI_RE_NODE_ALL_SAMPLING_DATA)

    MEM_MULTIMAP<int, unsigned> m_group_id_to_gid_mmap;
    int m_num_group_ids = 0;

    static void pdb_fields(PDB_FIELDS<ZORD_FDI_RE_NODE_ALL_SAMPLING_DATA>& fields) {
        fields.seed(0x7d2e9b12);
        fields.base<ZORD_FDI_CACHE_OBJECT>();
        PDB_FIELD(m_group_id_to_gid_mmap);
        PDB_FIELD(m_num_group_ids);
    }
};

class ZORD_API ZORD_FDI_RE_NODE_RC_SAMPLING_DATA : public ZORD_FDI_CACHE_OBJECT {
public:
    ZORD_FDI_CACHE_TYPE_ENUM get_cache_type() const override {
        return ZORD_FDI_CACHE_TYPE_RE_NODE_RC_SAMPLING_DATA;
    }
    ZORD_FDI_OWN_CAST(cast_to_re_node_rc_sampling_data, ZORD_FDI_RE_NODE_RC_SAMPLING_DATA)

    MEM_VECTOR<short> m_vec_of_wire_class_id;
    MEM_MAP<short, wcid_details> m_wcid_details_map;

    static void pdb_fields(PDB_FIELDS<ZORD_FDI_RE_NODE_RC_SAMPLING_DATA>& fields) {
        fields.seed(0x7d2e9b13);
        fields.base<ZORD_FDI_CACHE_OBJECT>();
        PDB_FIELD(m_vec_of_wire_class_id);
        PDB_FIELD(m_wcid_details_map);
    }
};

class ZORD_API ZORD_FDI_PERIPHERY_SAMPLING_DATA : public ZORD_FDI_CACHE_OBJECT {
public:
    ZORD_FDI_CACHE_TYPE_ENUM get_cache_type() const override {
        return ZORD_FDI_CACHE_TYPE_PERIPHERY_SAMPLING_DATA;
    }
    ZORD_FDI_OWN_CAST(cast_to_periphery_sampling_data, ZORD_FDI_PERIPHERY_SAMPLING_DATA)

    void set_periphery_conn_matrix(MEM_VECTOR<VTL_BOOL_VECTOR>& matrix) { m_periphery_conn_matrix = matrix; }

    MEM_VECTOR<VTL_BOOL_VECTOR> m_periphery_conn_matrix;

    static void pdb_fields(PDB_FIELDS<ZORD_FDI_PERIPHERY_SAMPLING_DATA>& fields) {
        fields.seed(0x7d2e9b14);
        fields.base<ZORD_FDI_CACHE_OBJECT>();
        PDB_FIELD(m_periphery_conn_matrix);
    }
};

class ZORD_API ZORD_FDI_WIRECLASS_SAMPLING_DATA : public ZORD_FDI_CACHE_OBJECT {
public:
    using WCID_PAIR = std::pair<short, short>;
    using REFINED_SRC_MAP = MEM_MAP<WCID_PAIR, short>;
    using REFINED_DEST_MAP = MEM_MAP<std::pair<short, DEV_ROUTING_SWITCH_ENUM>, short>;
    using WCID_TO_RE_MAP = MEM_MAP<short, DEV_ELEMENT_ENUM>;
    using SWITCH_COUNT_MAP = MEM_MAP<WCID_PAIR, int>;
    using SWITCH_CONN_MAP = MEM_MAP<WCID_PAIR, MEM_VECTOR<unsigned>>;

    ZORD_FDI_CACHE_TYPE_ENUM get_cache_type() const override {
        return ZORD_FDI_CACHE_TYPE_WIRECLASS_SAMPLING_DATA;
    }
    ZORD_FDI_OWN_CAST(cast_to_wireclass_sampling_data, ZORD_FDI_WIRECLASS_SAMPLING_DATA)

    void set_refined_src_wire_class_id_map(REFINED_SRC_MAP const& map) {
        m_refined_src_wire_class_id_map = map;
    }
    void set_refined_dest_wire_class_id_map(REFINED_DEST_MAP const& map) {
        m_refined_dest_wire_class_id_map = map;
    }
    void set_wcid_to_re_map(WCID_TO_RE_MAP const& map) { m_wcid_to_re_map = map; }
    void set_wcid_switch_count(SWITCH_COUNT_MAP const& map) { m_wcid_switch_count = map; }
    void set_wcid_switch_conn(SWITCH_CONN_MAP const& map) { m_wcid_switch_conn = map; }

    REFINED_SRC_MAP m_refined_src_wire_class_id_map;
    REFINED_DEST_MAP m_refined_dest_wire_class_id_map;
    WCID_TO_RE_MAP m_wcid_to_re_map;
    SWITCH_COUNT_MAP m_wcid_switch_count;
    SWITCH_CONN_MAP m_wcid_switch_conn;

    static void pdb_fields(PDB_FIELDS<ZORD_FDI_WIRECLASS_SAMPLING_DATA>& fields) {
        fields.seed(0x7d2e9b15);
        fields.base<ZORD_FDI_CACHE_OBJECT>();
        PDB_FIELD(m_refined_src_wire_class_id_map);
        PDB_FIELD(m_refined_dest_wire_class_id_map);
        PDB_FIELD(m_wcid_to_re_map);
        PDB_FIELD(m_wcid_switch_count);
        PDB_FIELD(m_wcid_switch_conn);
    }
};

#undef ZORD_FDI_PLAIN_PATH

/// Registers the cache's object classes with the persistence library: the records, the root with the data
/// objects, then the paths, each base before the classes that derive from it.
void zord_register_cache_object_classes();
