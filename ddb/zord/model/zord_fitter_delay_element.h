// The delay model of one routing-element type: what the delay information knows of the wires and buffers of
// that type, apart from the switches between them.
//
// Every element has an average delay for each power setting, its lengths, the extra delay of a fanout into
// each other type, and a delay per position along the wire. The rest is its timing pattern, fixed by its
// class: CONSTANT has nothing more, ID one delay per group of routing nodes, RC delay curves over the RC
// value of a node for each (wire length, driving switch) pair.
//
// Each value is stored once; a second store, and a read of a value never stored, is a fatal error. The
// body owns the elements that it is given.
#pragma once

#include "ddb/zord/model/zord_delay.h"

#include <cstdint>
#include <utility>

class ZORD_FITTER_DELAY_INFO_BODY;
class ZORD_FITTER_DELAY_ELEMENT_CONSTANT;
class ZORD_FITTER_DELAY_ELEMENT_ID;
class ZORD_FITTER_DELAY_ELEMENT_RC;

/// The routing node that no node is.
inline constexpr unsigned ZORD_ILLEGAL_GLOBAL_ID = 0xFFFFFFFFu;

enum ZORD_TIMING_PATTERN_ENUM : int {
    ZORD_TIMING_PATTERN_INVALID = 0,
    ZORD_TIMING_PATTERN_CONSTANT = 1,
    ZORD_TIMING_PATTERN_ID = 2,
    ZORD_TIMING_PATTERN_RC = 3,
    NUM_ZORD_TIMING_PATTERNS = 4,
};

class ZORD_API ZORD_FITTER_DELAY_ELEMENT : public PDB_VIRTUAL_OBJECT<ZORD_FITTER_DELAY_ELEMENT> {
public:
    /// The type must lie in 1 to 1801.
    explicit ZORD_FITTER_DELAY_ELEMENT(DEV_ELEMENT_ENUM element_type);
    ~ZORD_FITTER_DELAY_ELEMENT() override = default;

    /// A new element of the pattern's class, for the type. The caller owns it until the body takes it.
    static ZORD_FITTER_DELAY_ELEMENT* allocate_fitter_delay_element(ZORD_TIMING_PATTERN_ENUM pattern_type,
                                                                    DEV_ELEMENT_ENUM element_type);

    virtual ZORD_TIMING_PATTERN_ENUM get_timing_pattern_type() const = 0;
    /// Null unless the element is of that class.
    virtual ZORD_FITTER_DELAY_ELEMENT_CONSTANT* cast_to_constant_pattern() { return nullptr; }
    virtual ZORD_FITTER_DELAY_ELEMENT_CONSTANT const* cast_to_constant_pattern() const { return nullptr; }
    virtual ZORD_FITTER_DELAY_ELEMENT_ID* cast_to_id_pattern() { return nullptr; }
    virtual ZORD_FITTER_DELAY_ELEMENT_ID const* cast_to_id_pattern() const { return nullptr; }
    virtual ZORD_FITTER_DELAY_ELEMENT_RC* cast_to_rc_pattern() { return nullptr; }
    virtual ZORD_FITTER_DELAY_ELEMENT_RC const* cast_to_rc_pattern() const { return nullptr; }

    DEV_ELEMENT_ENUM get_element_enum() const { return m_element_type; }
    char const* get_element_debug_string() const;

    /// Fatal while unset. Nothing in the library sets it: the body does not when it takes an element.
    ZORD_FITTER_DELAY_INFO_BODY* get_parent_fitter_delay_body_ptr() const;
    void set_parent_fitter_delay_body_ptr(ZORD_FITTER_DELAY_INFO_BODY* parent_ptr);

    /// Both settings, set or not.
    ZORD_MULTI_DELAY const& get_average_linear_delays() const { return m_average_linear_delays; }
    /// The setting's delay, else setting 0's; fatal when neither is set.
    ZORD_DELAY const& get_average_linear_delays(CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;
    void set_average_linear_delays(ZORD_DELAY& average_linear_delays, CDB_PWR_TILE_SETTING_ENUM pwr_setting);

    /// Fatal while unset (negative).
    int get_minimum_length() const;
    int get_maximum_length() const;
    /// Fatal unless above 0.
    int get_representative_full_length() const;
    /// Writers that may meet unset lengths read these.
    int minimum_length_field() const { return m_minimum_length; }
    int maximum_length_field() const { return m_maximum_length; }
    int representative_full_length_field() const { return m_representative_full_length; }

    void set_minimum_length(int minimum_length);
    /// Also sizes the wire-position delays to positions 0 to the length: new ones unset, those beyond
    /// dropped.
    void set_maximum_length(int maximum_length);
    void set_representative_full_length(int representative_full_length);

    /// The delay that one more fanout into an element of that type adds. The type lies in 0 to 1801.
    bool has_fanout_effect_delay_of_element(DEV_ELEMENT_ENUM element_type) const;
    ZORD_DELAY const& get_fanout_effect_delay_of_element(DEV_ELEMENT_ENUM element_type) const;
    MEM_UNORDERED_MAP<DEV_ELEMENT_ENUM, ZORD_DELAY> const& get_fanout_effect_delays() const {
        return m_fanout_effect_delays;
    }
    /// Once per type; both halves in [0, 1e30).
    void add_fanout_effect_delay(DEV_ELEMENT_ENUM to_elem, ZORD_DELAY& fanout_delay_effect);

    /// False outside the vector.
    bool has_wire_position_delay_at_pos(int pos) const;
    /// Fatal outside the vector.
    ZORD_DELAY const& get_wire_position_delay(int pos) const;
    MEM_VECTOR<ZORD_DELAY> const& get_wire_position_delays() const { return m_wire_position_delays; }
    /// Grows the vector as needed and overwrites. The position must not be negative.
    void add_wire_position_delay(int pos, ZORD_DELAY delay);

    /// Counts the changes to any element that can change a node's wire delay: averages, group delays and
    /// group members, and elements given to or taken from a body. A body's query tables resolve every
    /// node's wire delay once; they stay good only while this count stands where it stood then.
    static std::uint64_t wire_delay_edit_count() { return s_wire_delay_edits; }

    template <class FIELDS>
    static void pdb_fields(FIELDS& fields) {
        fields.seed(0xb00fac43);
        PDB_FIELD(m_element_type);
        PDB_FIELD(m_average_linear_delays);
        PDB_FIELD(m_minimum_length);
        PDB_FIELD(m_maximum_length);
        PDB_FIELD(m_representative_full_length);
        PDB_FIELD(m_parent_fitter_delay_body_ptr);
        PDB_FIELD(m_fanout_effect_delays);
        PDB_FIELD(m_wire_position_delays);
    }

protected:
    /// For archives, which then read every field.
    ZORD_FITTER_DELAY_ELEMENT() { initialize_member_variables(); }
    void initialize_member_variables();
    static void note_wire_delay_edit() { ++s_wire_delay_edits; }

private:
    friend class ZORD_FITTER_DELAY_INFO_BODY;
    static std::uint64_t s_wire_delay_edits;

    DEV_ELEMENT_ENUM m_element_type = DEV_ELEMENT_INVALID;
    ZORD_MULTI_DELAY m_average_linear_delays;
    int m_minimum_length = -1;
    int m_maximum_length = -1;
    int m_representative_full_length = -1;
    ZORD_FITTER_DELAY_INFO_BODY* m_parent_fitter_delay_body_ptr = nullptr;
    MEM_UNORDERED_MAP<DEV_ELEMENT_ENUM, ZORD_DELAY> m_fanout_effect_delays;
    MEM_VECTOR<ZORD_DELAY> m_wire_position_delays;
};

/// Nothing beyond the common data: the average delay is the element's only delay.
class ZORD_API ZORD_FITTER_DELAY_ELEMENT_CONSTANT : public ZORD_FITTER_DELAY_ELEMENT {
public:
    explicit ZORD_FITTER_DELAY_ELEMENT_CONSTANT(DEV_ELEMENT_ENUM element_type)
        : ZORD_FITTER_DELAY_ELEMENT(element_type) {}

    ZORD_TIMING_PATTERN_ENUM get_timing_pattern_type() const override { return ZORD_TIMING_PATTERN_CONSTANT; }
    ZORD_FITTER_DELAY_ELEMENT_CONSTANT* cast_to_constant_pattern() override { return this; }
    ZORD_FITTER_DELAY_ELEMENT_CONSTANT const* cast_to_constant_pattern() const override { return this; }

    template <class FIELDS>
    static void pdb_fields(FIELDS& fields) {
        fields.seed(0xd73aef47);
        fields.template base<ZORD_FITTER_DELAY_ELEMENT>();
    }

private:
    friend PDB_ACCESS;
    ZORD_FITTER_DELAY_ELEMENT_CONSTANT() = default;
};

/// The nodes of the type fall into groups 0 to n - 1, each with one delay per setting; a node's delay is its
/// group's. Within a group the nodes keep the order in which they were added.
class ZORD_API ZORD_FITTER_DELAY_ELEMENT_ID : public ZORD_FITTER_DELAY_ELEMENT {
public:
    explicit ZORD_FITTER_DELAY_ELEMENT_ID(DEV_ELEMENT_ENUM element_type)
        : ZORD_FITTER_DELAY_ELEMENT(element_type) {}

    ZORD_TIMING_PATTERN_ENUM get_timing_pattern_type() const override { return ZORD_TIMING_PATTERN_ID; }
    ZORD_FITTER_DELAY_ELEMENT_ID* cast_to_id_pattern() override { return this; }
    ZORD_FITTER_DELAY_ELEMENT_ID const* cast_to_id_pattern() const override { return this; }

    /// A new group with both settings unset; its id is the number of groups before.
    int add_new_group_id();
    /// Once per group and setting.
    void add_simple_delays(int group_id, ZORD_DELAY& delay_value, CDB_PWR_TILE_SETTING_ENUM pwr_setting);
    /// Once per node, into an existing group.
    void add_gid_to_group_id(unsigned int gid, int group_id);

    unsigned get_num_group_ids() const;
    bool has_gid_to_group_id_mapping(unsigned int gid) const;
    int get_gid_to_group_id_mapping(unsigned int gid) const;
    /// Whether the group exists and has setting 0.
    bool has_simple_delays_by_group_id(int group_id) const;
    bool has_simple_delays(unsigned int gid) const;
    /// The setting's delay, else setting 0's; fatal when neither is set.
    ZORD_DELAY const& get_simple_delays_by_group_id(int group_id,
                                                    CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;
    ZORD_DELAY const& get_simple_delays(unsigned int gid, CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;

    MEM_VECTOR<ZORD_MULTI_DELAY> const& get_simple_delays() const { return m_vector_of_simple_delays; }
    MEM_UNORDERED_MAP<unsigned, int> const& get_gid_to_group_id_map() const { return m_gid_to_group_id_map; }
    MEM_MULTIMAP<int, unsigned> const& get_group_id_to_gid_mmap() const { return m_group_id_to_gid_mmap; }

    template <class FIELDS>
    static void pdb_fields(FIELDS& fields) {
        fields.seed(0x91c7168f);
        fields.template base<ZORD_FITTER_DELAY_ELEMENT>();
        PDB_FIELD(m_vector_of_simple_delays);
        PDB_FIELD(m_gid_to_group_id_map);
        PDB_FIELD(m_group_id_to_gid_mmap);
    }

private:
    friend PDB_ACCESS;
    ZORD_FITTER_DELAY_ELEMENT_ID() = default;
    void check_sizes_of_data_structures() const {}
    void check_group_id(int group_id) const;

    MEM_VECTOR<ZORD_MULTI_DELAY> m_vector_of_simple_delays;
    MEM_UNORDERED_MAP<unsigned, int> m_gid_to_group_id_map;
    MEM_MULTIMAP<int, unsigned> m_group_id_to_gid_mmap;
};

/// For each (wire length, driving switch) a delay curve over the RC value of a node, sorted by rc with one
/// sample per rc; delays between samples are interpolated. Each sample keeps the wire class of its node.
class ZORD_API ZORD_FITTER_DELAY_ELEMENT_RC : public ZORD_FITTER_DELAY_ELEMENT {
public:
    using LENGTH_DRIVER = std::pair<int, DEV_ROUTING_SWITCH_ENUM>;
    /// (rc, (wire class id, delays)).
    using SAMPLE = std::pair<float, std::pair<short, ZORD_MULTI_DELAY>>;
    using CURVE = MEM_VECTOR<SAMPLE>;
    using CURVE_TABLE = MEM_UNORDERED_MAP<LENGTH_DRIVER, CURVE, ZORD_FITTER_DELAY_INT_SWITCH_PAIR_HASHER>;

    explicit ZORD_FITTER_DELAY_ELEMENT_RC(DEV_ELEMENT_ENUM element_type)
        : ZORD_FITTER_DELAY_ELEMENT(element_type) {}

    ZORD_TIMING_PATTERN_ENUM get_timing_pattern_type() const override { return ZORD_TIMING_PATTERN_RC; }
    ZORD_FITTER_DELAY_ELEMENT_RC* cast_to_rc_pattern() override { return this; }
    ZORD_FITTER_DELAY_ELEMENT_RC const* cast_to_rc_pattern() const override { return this; }

    /// Adds one setting of a sample. A sample of the same rc takes the value into its slot: fatal when the
    /// slot is set, unless `ignore_if_set`, which keeps the old value.
    void add_simple_delays(int length, DEV_ROUTING_SWITCH_ENUM driver, float rc,
                           ZORD_DELAY const& delay_value, short wire_class_id,
                           CDB_PWR_TILE_SETTING_ENUM pwr_setting, bool ignore_if_set);
    void add_length_to_length_set(int length);
    void add_driver_to_driver_set(DEV_ROUTING_SWITCH_ENUM driver);

    /// The curve at rc: exact at a sample (its setting, else its setting 0), else interpolated between the
    /// two around it, in the setting when both hold it and else in setting 0. Fatal outside the curve; ask
    /// has_simple_delays first.
    ZORD_DELAY get_simple_delays(int length, DEV_ROUTING_SWITCH_ENUM driver, float rc,
                                 CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;
    /// The pair has a curve and rc lies within it, ends included.
    bool has_simple_delays(int length, DEV_ROUTING_SWITCH_ENUM driver, float rc) const;
    bool has_exact_simple_delays(int length, DEV_ROUTING_SWITCH_ENUM driver, float rc) const;
    bool is_length_driver_pair_used_for_simple_delays(int length, DEV_ROUTING_SWITCH_ENUM driver) const;
    CURVE const& get_rc_to_delays_function(int length, DEV_ROUTING_SWITCH_ENUM driver) const;
    CURVE_TABLE const& get_hash_of_vec_of_simple_delays() const { return m_hash_of_vec_of_simple_delays; }

    bool is_length_used(int length) const { return m_set_of_valid_lengths.contains(length); }
    bool is_driver_used(DEV_ROUTING_SWITCH_ENUM driver) const {
        return m_set_of_valid_drivers.contains(driver);
    }
    MEM_UNORDERED_SET<int> const& get_set_of_valid_lengths() const { return m_set_of_valid_lengths; }
    MEM_UNORDERED_SET<DEV_ROUTING_SWITCH_ENUM> const& get_set_of_valid_drivers() const {
        return m_set_of_valid_drivers;
    }

    /// The wire class of every routing node of the type, by the node's position among them. Its writers
    /// assign it whole.
    MEM_VECTOR<short> m_vec_of_wire_class_id;

    template <class FIELDS>
    static void pdb_fields(FIELDS& fields) {
        fields.seed(0x24310863);
        fields.template base<ZORD_FITTER_DELAY_ELEMENT>();
        PDB_FIELD(m_hash_of_vec_of_simple_delays);
        PDB_FIELD(m_set_of_valid_lengths);
        PDB_FIELD(m_set_of_valid_drivers);
        PDB_FIELD(m_vec_of_wire_class_id);
    }

private:
    friend PDB_ACCESS;
    ZORD_FITTER_DELAY_ELEMENT_RC() = default;
    CURVE const& existing_curve(int length, DEV_ROUTING_SWITCH_ENUM driver) const;

    CURVE_TABLE m_hash_of_vec_of_simple_delays;
    MEM_UNORDERED_SET<int> m_set_of_valid_lengths;
    MEM_UNORDERED_SET<DEV_ROUTING_SWITCH_ENUM> m_set_of_valid_drivers;
};
