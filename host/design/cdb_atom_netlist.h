// The atoms of a compiled design and the connections between their terms.
//
// A netlist owns its atoms and terms; ids are dense from 0 and every id lies below `size()`. An output term
// keeps the input terms that it feeds in a chain, in the order in which they were inserted. An input term
// is absent (no term object), present but unconnected, tied to a constant, or driven; a driven or tied term
// may be inverted and may come from global routing. Parameters are stored by kind and key; a parameter
// that was never set fails to read.
#pragma once

#include "h/vtl_bool_vector_sys.h"
#include "host/design/hm_module.h"
#include "host/names/cdb_atom_type_enums.h"
#include "host/names/db_port_type_enums.h"
#include "host/names/dev_element_enum.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class HDB_INSTANCE_NAME;
class CDB_ATOM_OTERM;
class CDB_RE_ITERM;
class CDB_RE_OTERM;

/// The constant that a tied input term carries.
enum CDB_TIE_ENUM : std::uint8_t { CDB_TIE_NONE, CDB_TIE_GND, CDB_TIE_VCC };

class HM_API CDB_ATOM_ITERM {
public:
    CDB_ATOM_NODE* get_my_node() const { return m_node; }
    DB_INPUT_PORT_TYPE get_type() const { return m_type; }
    /// The port type as which the term is used; its own type unless the netlist says otherwise.
    DB_INPUT_PORT_TYPE get_any_usage_as() const { return m_usage; }
    std::uint16_t get_index() const { return m_index; }

    /// The driving output term; null for an undriven or tied term.
    CDB_ATOM_OTERM* get_source() const { return m_source; }
    /// The next input term fed by the same output term; null at the end of the chain.
    CDB_ATOM_ITERM* get_next_fanout() const { return m_next_fanout; }
    bool is_connected() const { return m_is_connected; }
    bool is_inverted() const { return m_is_inverted; }
    bool is_vcc() const { return m_tie == CDB_TIE_VCC; }
    bool is_gnd() const { return m_tie == CDB_TIE_GND; }
    bool is_vcc_or_gnd() const { return m_tie != CDB_TIE_NONE; }
    /// 0 for ordinary routing; any other value names the global network that drives the term.
    int get_global_routing() const { return m_global_routing; }
    bool is_global() const { return m_global_routing != 0; }
    /// The kind of routing that reaches the term, a signed 5-bit code: 0 for ordinary routing, 2 and 3 for
    /// the two local kinds, any other value for a global network.
    int get_global_routing_code() const { return m_global_code; }
    /// The port's name as the atom type spells it; empty when the atom type has no name for it.
    std::string get_wysiwyg_port_name() const;
    /// The routing term that carries this term; null on a chip without routing.
    CDB_RE_ITERM* get_equivalent_re_iterm() const { return m_equivalent; }

    void set_inverted(bool inverted) { m_is_inverted = inverted; }
    /// A network beyond 255 is fatal: the term would read back as driven by another network, or by none.
    void set_global_routing(int network);
    /// A code outside -16 to 15 is fatal: it does not fit the term's 5 bits.
    void set_global_routing_code(int code);
    void set_usage(DB_INPUT_PORT_TYPE usage) { m_usage = usage; }
    /// Ties the term to a constant, which connects it; a driven term cannot be tied. A connected term without
    /// a source reads as ground when it is inverted, so a ground tie sets the inversion and a VCC tie clears
    /// it.
    void tie(CDB_TIE_ENUM tie);
    void set_equivalent_re_iterm(CDB_RE_ITERM* term) { m_equivalent = term; }

private:
    friend class CDB_ATOM_NETLIST;
    friend class CDB_ATOM_OTERM;
    friend class CDB_ATOM_NODE;

    CDB_ATOM_NODE* m_node = nullptr;
    CDB_ATOM_OTERM* m_source = nullptr;
    CDB_ATOM_ITERM* m_next_fanout = nullptr;
    CDB_RE_ITERM* m_equivalent = nullptr;
    DB_INPUT_PORT_TYPE m_type = DB_MAX_INPUT_PORT_TYPE;
    DB_INPUT_PORT_TYPE m_usage = DB_MAX_INPUT_PORT_TYPE;
    std::uint16_t m_index = 0;
    std::uint8_t m_global_routing = 0;
    std::int8_t m_global_code = 0;
    CDB_TIE_ENUM m_tie = CDB_TIE_NONE;
    bool m_is_connected = false;
    bool m_is_inverted = false;
};

class HM_API CDB_ATOM_OTERM {
public:
    CDB_ATOM_NODE* get_my_node() const { return m_node; }
    DB_OUTPUT_PORT_TYPE get_type() const { return m_type; }
    DB_OUTPUT_PORT_TYPE get_any_usage_as() const { return m_type; }
    std::uint16_t get_index() const { return m_index; }
    /// Null when the term feeds nothing.
    CDB_ATOM_ITERM* get_first_fanout() const { return m_first_fanout; }
    unsigned get_fanout_count() const;
    CDB_RE_OTERM* get_equivalent_re_oterm() const { return m_equivalent; }
    void set_equivalent_re_oterm(CDB_RE_OTERM* term) { m_equivalent = term; }

    /// Appends `sink` to the chain and makes this term its source, which connects it. A sink that is
    /// driven already leaves its driver's chain first, so connecting a term twice keeps one fan-out; a tied
    /// sink is fatal.
    void insert_fanout(CDB_ATOM_ITERM* sink);

private:
    void remove_fanout(CDB_ATOM_ITERM* sink);

    friend class CDB_ATOM_NETLIST;
    friend class CDB_ATOM_NODE;

    CDB_ATOM_NODE* m_node = nullptr;
    CDB_ATOM_ITERM* m_first_fanout = nullptr;
    CDB_ATOM_ITERM* m_last_fanout = nullptr;
    CDB_RE_OTERM* m_equivalent = nullptr;
    DB_OUTPUT_PORT_TYPE m_type = DB_MAX_OUTPUT_PORT_TYPE;
    std::uint16_t m_index = 0;
};

/// The fan-out of an output term as the net that it drives counts it.
class HM_API CDB_NET_OTERM {
public:
    explicit CDB_NET_OTERM(CDB_ATOM_OTERM const* term) : m_term(term) {}
    /// The input terms that the net feeds.
    unsigned get_number_of_fanout() const { return m_term->get_fanout_count(); }
    /// The atoms that own them, each counted once.
    unsigned get_number_of_fanout_nodes() const;

private:
    CDB_ATOM_OTERM const* m_term;
};

/// Whether the output term feeds anything.
inline bool cdb_is_connected(CDB_ATOM_OTERM const* term) {
    return term && term->get_first_fanout();
}

/// The kinds of atom parameter; each kind has keys of its own.
enum CGA_KIND_ENUM : std::uint8_t {
    CGA_KIND_BOOL,
    CGA_KIND_INT,
    CGA_KIND_UINT,
    CGA_KIND_ENUM_DATA,
    CGA_KIND_FLAG_VEC,
    CGA_KIND_UINT_VEC,
    CGA_KIND_BITVEC,
    CGA_KIND_OBJPTR_VEC,
    CGA_KIND_OBJPTR_2D,
    CGA_KIND_FLAG,
    CGA_KIND_FLAG_BITS,
    CGA_KIND_TIME,
};

/// The truth table of a LUT of up to six inputs.
class HM_API CDB_LUTMASK {
public:
    /// The mask of an `inputs`-input LUT; bits beyond 2^inputs are dropped. More than six inputs is fatal.
    void set_value(int inputs, std::uint64_t mask);
    std::uint64_t get_value() const { return m_mask; }

private:
    std::uint64_t m_mask = 0;
};

class HM_API CDB_ATOM_NODE : public MEM_TRACKED<CDB_ATOM_NODE> {
public:
    unsigned get_id() const { return m_id; }
    CDB_ATOM_TYPE get_atom_type() const { return m_type; }
    CDB_ATOM_BASIC_TYPE get_basic_type() const { return cdb_get_basic_type(m_type); }
    char const* get_name() const { return m_name.c_str(); }
    void set_name(std::string name) { m_name = std::move(name); }
    /// Names the atom by its place in the design's hierarchy; the hierarchy keeps the name.
    void set_hdb_name(HDB_INSTANCE_NAME const* name);
    HDB_INSTANCE_NAME const* get_hdb_name() const { return m_hdb_name; }

    /// The global id of the place block that holds the atom; all bits set while it is unplaced.
    unsigned get_location_index() const { return m_location; }
    DEV_ELEMENT_ENUM get_device_element_type() const { return m_element; }
    void set_location(DEV_ELEMENT_ENUM element, unsigned gid) {
        m_element = element;
        m_location = gid;
    }

    /// The term of that type and index; null when the atom has none.
    CDB_ATOM_ITERM* get_input_term_by_type(DB_INPUT_PORT_TYPE type, unsigned index) const;
    CDB_ATOM_OTERM* get_output_term_by_type(DB_OUTPUT_PORT_TYPE type, unsigned index) const;
    /// Whether the atom has any input term of that type.
    bool has_port_type(DB_INPUT_PORT_TYPE type) const;
    /// The terms in the order in which they were made; entries may be null (a slot left for a term that
    /// the atom does not have).
    MEM_VECTOR<CDB_ATOM_ITERM*> const& input_terms() const { return m_iterms; }
    MEM_VECTOR<CDB_ATOM_OTERM*> const& output_terms() const { return m_oterms; }

    /// An input of that type is asserted at logic 1, unless it is one of the active-low types given.
    bool is_active_high(DB_INPUT_PORT_TYPE type) const;
    /// Whether an unconnected input of that type reads as 1.
    bool floats_high(DB_INPUT_PORT_TYPE type) const;
    void set_active_low(DB_INPUT_PORT_TYPE type);
    void set_floats_high(DB_INPUT_PORT_TYPE type);

    bool is_virtual() const { return m_is_virtual; }
    /// Whether the atom sits in the die's I/O periphery rather than in the core fabric; such an atom has a
    /// place whose side of the die matters to the blocks that it drives.
    bool is_in_periphery() const { return m_is_in_periphery; }
    void set_in_periphery(bool in_periphery) { m_is_in_periphery = in_periphery; }
    bool can_join_carry_chain() const { return m_can_join_carry_chain; }
    void set_can_join_carry_chain(bool can_join) { m_can_join_carry_chain = can_join; }
    std::uint64_t get_lutmask() const { return m_lutmask; }
    std::uint64_t get_adder_lutmask() const { return m_adder_lutmask; }
    void set_lutmask(std::uint64_t mask) { m_lutmask = mask; }
    void set_adder_lutmask(std::uint64_t mask) { m_adder_lutmask = mask; }
    /// The LUT's mask (`which` 0) or the adder's (1).
    void set_lutmask(CDB_LUTMASK const& mask, int which);

    /// The port types that another port of the atom may stand in for, pairwise: entry i of the input list
    /// and of the output list share the count. A term mapped under any of them counts as mapped.
    int get_num_shareable_port_types() const { return static_cast<int>(m_shareable_inputs.size()); }
    DB_INPUT_PORT_TYPE const* get_shareable_input_port_types() const { return m_shareable_inputs.data(); }
    DB_OUTPUT_PORT_TYPE const* get_shareable_output_port_types() const { return m_shareable_outputs.data(); }
    /// Both lists must have one length.
    void set_shareable_port_types(std::vector<DB_INPUT_PORT_TYPE> const& inputs,
                                  std::vector<DB_OUTPUT_PORT_TYPE> const& outputs);

    /// Stores a parameter; a second store replaces the first.
    void set_parameter(CGA_KIND_ENUM kind, int key, int row, int column, std::int64_t value);
    /// False, leaving `value` alone, for a parameter never set.
    bool get_parameter(CGA_KIND_ENUM kind, int key, int row, int column, std::int64_t* value) const;

private:
    friend class CDB_ATOM_NETLIST;
    friend class CDB_ATOM_FACTORY;

    struct PARAMETER {
        std::int64_t m_value;
        std::int32_t m_key;
        std::int16_t m_row;
        std::int16_t m_column;
        CGA_KIND_ENUM m_kind;
    };

    CDB_ATOM_NETLIST* m_netlist = nullptr;
    HDB_INSTANCE_NAME const* m_hdb_name = nullptr;
    std::string m_name;
    MEM_VECTOR<CDB_ATOM_ITERM*> m_iterms;
    MEM_VECTOR<CDB_ATOM_OTERM*> m_oterms;
    MEM_VECTOR<PARAMETER> m_parameters;
    /// Input types that are active low, or that float high; few atoms have any.
    MEM_VECTOR<DB_INPUT_PORT_TYPE> m_active_low;
    MEM_VECTOR<DB_INPUT_PORT_TYPE> m_floating_high;
    MEM_VECTOR<DB_INPUT_PORT_TYPE> m_shareable_inputs;
    MEM_VECTOR<DB_OUTPUT_PORT_TYPE> m_shareable_outputs;
    std::uint64_t m_lutmask = 0;
    std::uint64_t m_adder_lutmask = 0;
    unsigned m_id = 0;
    unsigned m_location = 0xFFFFFFFF;
    CDB_ATOM_TYPE m_type = CDB_MAXIMUM_WYSIWYG_TYPE_ENUM;
    DEV_ELEMENT_ENUM m_element = DEV_ELEMENT_INVALID;
    bool m_can_join_carry_chain = false;
    bool m_is_virtual = false;
    bool m_is_in_periphery = false;
};

/// Makes atoms that are not yet in a netlist.
class HM_API CDB_ATOM_FACTORY {
public:
    /// A new atom of that type, owned by the caller until a netlist adds it. `is_virtual` marks an atom that
    /// stands for no primitive of the user's netlist.
    static CDB_ATOM_NODE* create_node(CDB_ATOM_TYPE type, bool is_virtual);
};

class HM_API CDB_ATOM_NETLIST : public MEM_TRACKED<CDB_ATOM_NETLIST> {
public:
    /// Visits the atoms in id order; dereferences to the atom.
    class NODE_ITERATOR {
    public:
        explicit NODE_ITERATOR(MEM_VECTOR<CDB_ATOM_NODE*>::const_iterator at) : m_at(at) {}
        CDB_ATOM_NODE& operator*() const { return **m_at; }
        CDB_ATOM_NODE* operator->() const { return *m_at; }
        NODE_ITERATOR& operator++() {
            ++m_at;
            return *this;
        }
        bool operator==(NODE_ITERATOR const&) const = default;

    private:
        MEM_VECTOR<CDB_ATOM_NODE*>::const_iterator m_at;
    };

    CDB_ATOM_NETLIST() = default;
    /// Deletes the atoms that it owns: all of them after set_own_all_nodes(true), else those that it made.
    ~CDB_ATOM_NETLIST();
    CDB_ATOM_NETLIST(CDB_ATOM_NETLIST const&) = delete;
    CDB_ATOM_NETLIST& operator=(CDB_ATOM_NETLIST const&) = delete;

    /// A new atom with the next id. The netlist keeps it.
    CDB_ATOM_NODE* create_node(CDB_ATOM_TYPE type, std::string name = {});
    /// Gives a factory-made atom the next id. An atom of another netlist, or one added twice, is fatal.
    void add_node(CDB_ATOM_NODE* node);
    /// Whether the netlist deletes the atoms that were added to it too.
    void set_own_all_nodes(bool owns) { m_owns_added_nodes = owns; }
    /// A new input term of that type and index on `node`; one that exists already is fatal.
    CDB_ATOM_ITERM* create_input_term(CDB_ATOM_NODE* node, DB_INPUT_PORT_TYPE type, unsigned index);
    CDB_ATOM_OTERM* create_output_term(CDB_ATOM_NODE* node, DB_OUTPUT_PORT_TYPE type, unsigned index);
    /// Leaves a null entry among the node's input terms, where a term could stand.
    void add_empty_input_slot(CDB_ATOM_NODE* node) { node->m_iterms.push_back(nullptr); }
    void add_empty_output_slot(CDB_ATOM_NODE* node) { node->m_oterms.push_back(nullptr); }

    /// Connects `source`'s output (made if absent) to `sink`'s input (made if absent).
    void connect(CDB_ATOM_NODE* source, DB_OUTPUT_PORT_TYPE output, unsigned output_index,
                 CDB_ATOM_NODE* sink, DB_INPUT_PORT_TYPE input, unsigned input_index);

    std::size_t size() const { return m_nodes.size(); }
    /// Fatal for an id that is not below size().
    CDB_ATOM_NODE* get_node(unsigned id);
    CDB_ATOM_NODE const* get_node(unsigned id) const;
    NODE_ITERATOR begin_node_list() const { return NODE_ITERATOR(m_nodes.begin()); }
    NODE_ITERATOR end_node_list() const { return NODE_ITERATOR(m_nodes.end()); }

    /// The bit vectors of parameters of kind CGA_KIND_BITVEC; their stored value is the index here.
    std::int64_t store_bit_vector(VTL_BOOL_VECTOR const& bits);
    VTL_BOOL_VECTOR const& get_bit_vector(std::int64_t index) const;

private:
    /// By id.
    MEM_VECTOR<CDB_ATOM_NODE*> m_nodes;
    /// Per id: whether the netlist made the atom, and so deletes it whatever set_own_all_nodes says.
    MEM_VECTOR<bool> m_made_here;
    bool m_owns_added_nodes = false;
    HM_DEQUE<CDB_ATOM_ITERM> m_iterms;
    HM_DEQUE<CDB_ATOM_OTERM> m_oterms;
    MEM_VECTOR<VTL_BOOL_VECTOR> m_bit_vectors;
};
