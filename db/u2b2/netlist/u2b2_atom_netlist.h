// The atom view: the netlist abstraction over the compiler database's atoms.
//
// Wrappers hold one pointer to their compiler-database object and are made on demand; the handle that a
// query returns owns its wrapper. Locations come from the configuration database, unless the view was
// given caller-owned overrides (ATOM_NETLIST_LOCAL_DATA): then every atom counts as placed, its location
// and LUT masks come from the overrides, and combinational cells and flip-flops lie in logic array blocks.
//
// What the atom view and the light view (u2b2_atom_netlist_abstraction.h) share stands at the top: the
// index from atom id to atom, the constant and global tests of an input term, and the port-type symbols.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "ddb/dev/model/dev_location.h"
#include "h/u2b2_netlist_sys.h"
#include "h/vtl_hash_lite_sys.h"
#include "host/core/mem_manager.h"
#include "host/design/cdb_atom_netlist.h"

#include <string>

namespace U2B2_NETLIST {

/// Translates port-type names to the compiler database's port types, for the whole process.
extern U2B2_CDB_API DBS_TRANSLATOR const dbs_translator;

/// Atom id to atom. An id met twice keeps its first atom.
using ATOM_ID_INDEX = VTL_HASH_LITE<unsigned int, CDB_ATOM_NODE*>;

/// Fills `index` from the netlist's node list, in list order.
U2B2_CDB_API void build_atom_id_index(CDB_ATOM_NETLIST const* netlist, ATOM_ID_INDEX& index);

/// A connected input without a source output term is tied to a constant: VCC unless inverted, else GND.
inline bool is_tied_term(CDB_ATOM_ITERM const* term) {
    return term->is_connected() && term->get_source() == nullptr;
}
inline bool is_vcc_term(CDB_ATOM_ITERM const* term) {
    return is_tied_term(term) && !term->is_inverted();
}
inline bool is_gnd_term(CDB_ATOM_ITERM const* term) {
    return is_tied_term(term) && term->is_inverted();
}
/// Codes 0, 2 and 3 are ordinary and local routing; every other code is a global network.
inline bool is_global_term(CDB_ATOM_ITERM const* term) {
    int const code = term->get_global_routing_code();
    return code != 0 && code != 2 && code != 3;
}

/// The symbol in "ITERM" or "OTERM" of a port type, interned once for each port-type number.
U2B2_CDB_API VSYM iterm_type_symbol(DB_INPUT_PORT_TYPE type);
U2B2_CDB_API VSYM oterm_type_symbol(DB_OUTPUT_PORT_TYPE type);
/// The port type that a port-type symbol names, translated once for each symbol; the MAX type for a name
/// that no port type has.
U2B2_CDB_API DB_INPUT_PORT_TYPE input_port_type_of(VSYM type);
U2B2_CDB_API DB_OUTPUT_PORT_TYPE output_port_type_of(VSYM type);
/// The symbol in "BASIC_ATOM_TYPE" of the atom's basic type.
U2B2_CDB_API VSYM basic_type_symbol(CDB_ATOM_NODE const* node);

/// Locations and LUT masks that a caller gives in place of the configuration database's. Ids are passed
/// as int and stored as unsigned; giving an id a second value, or asking for one it lacks, is fatal.
class U2B2_CDB_API ATOM_NETLIST_LOCAL_DATA {
public:
    void set_location(int id, DEV_LOCATION const& location);
    void set_lutmask(int id, unsigned long long mask);
    DEV_LOCATION get_location(int id) const;
    void get_lutmask(int id, unsigned long long& mask) const;

private:
    VTL_HASH_LITE<unsigned int, unsigned long long> m_id_to_lutmask;
    VTL_HASH_LITE<unsigned int, DEV_LOCATION> m_id_to_location;
};

class U2B2_CDB_API ATOM_NETLIST : public NETLIST, public MEM_TRACKED<ATOM_NETLIST> {
public:
    /// A view over `netlist`, with overrides when `local_data` is not null. The caller keeps both; the view
    /// indexes the atoms that the netlist holds now.
    ATOM_NETLIST(CDB_ATOM_NETLIST* netlist, ATOM_NETLIST_LOCAL_DATA* local_data);

    NODE_ITERATOR_PTR node_begin() override;
    NODE_ITERATOR_PTR node_end() override;
    NODE_PTR get_node(unsigned int id) override;
    bool is_placed(unsigned int id) const override;
    /// {x, y, sub-location, 0xFFFF}, each cut to 16 bits; the layer is dropped.
    DBCM_COORDINATE get_location(unsigned int id, bool top_level) const override;
    VSYM get_location_element(unsigned int id, bool top_level) const override;
    VSYM get_phys_impl(unsigned int id) const override;
    std::uint64_t get_lutmask(unsigned int id) override;
    /// With overrides, the same mask as get_lutmask: they keep no adder mask.
    std::uint64_t get_adder_lutmask(unsigned int id) override;

    /// The indexed atom, or null.
    CDB_ATOM_NODE* get_cdb_atom_node(unsigned int id) const;

protected:
    CDB_ATOM_NETLIST* get_cdb_netlist() const { return m_netlist; }

private:
    /// The indexed atom; fatal for an id that the netlist does not hold.
    CDB_ATOM_NODE const* require_atom(unsigned int id) const;

    CDB_ATOM_NETLIST* m_netlist;
    bool m_has_local_data;
    ATOM_NETLIST_LOCAL_DATA* m_local_data;
    ATOM_ID_INDEX m_id_to_node;
};

class U2B2_CDB_API ATOM_NODE : public NODE, public MEM_TRACKED<ATOM_NODE> {
public:
    explicit ATOM_NODE(CDB_ATOM_NODE* node) : m_node(node) {}

    unsigned int get_id() const override { return m_node->get_id(); }
    bool is_active_high(DB_INPUT_PORT_TYPE type) const override { return m_node->is_active_high(type); }
    bool floats_high(DB_INPUT_PORT_TYPE type) const override { return m_node->floats_high(type); }
    /// Null handles at empty term slots.
    ITERM_ITERATOR_PTR iterm_begin() override;
    ITERM_ITERATOR_PTR iterm_end() override;
    OTERM_ITERATOR_PTR oterm_begin() override;
    OTERM_ITERATOR_PTR oterm_end() override;
    ITERM_PTR get_iterm_by_type(ITERM_SYMBOL type, unsigned short index) override;
    OTERM_PTR get_oterm_by_type(OTERM_SYMBOL type, unsigned short index) override;
    /// The atom's short hierarchical path; an atom without an instance name is fatal.
    std::string name() const override;
    bool get_bool_data(CGA_BOOL_DATA_ENUM key) const override;
    VTL_BOOL_VECTOR get_flag_data(CGA_FLAG_DATA_ENUM key) const override;
    VTL_BOOL_VECTOR get_flag_vec_data(CGA_FLAG_VEC_DATA_ENUM key, int index) const override;
    int get_int_data(CGA_INT_DATA_ENUM key) const override;
    unsigned int get_uint_data(CGA_UINT_DATA_ENUM key) const override;
    unsigned int get_uint_vec_data(CGA_UINT_VEC_DATA_ENUM key, int index) const override;
    VTL_BOOL_VECTOR get_bitvec_data(CGA_BITVEC_DATA_ENUM key) const override;
    VTL_ENUM_BASE get_enum_data(CGA_ENUM_DATA_ENUM key) const override;
    BIG_TIME get_time_data(CGA_TIME_DATA_ENUM key) const override;
    void* get_objptr_vec_data(CGA_OBJPTR_VEC_DATA_ENUM key, int index) const override;
    void* get_objptr_2d_data(CGA_OBJPTR_2D_DATA_ENUM key, int row, int column) const override;
    /// Combinational cells only; any other atom is fatal.
    std::uint64_t get_lutmask() const override;
    std::uint64_t get_adder_lutmask() const override;
    VSYM get_type() const override;
    VSYM get_basic_type() const override;
    /// Empty for an unplaced atom.
    std::string get_block_full_path() const override;
    bool is_src_or_dest() const override { u2b2_netlist_not_implemented(); }
    RE_INFO get_re_info(bool) const override { u2b2_netlist_not_implemented(); }
    NODE_PTR get_driver() override { u2b2_netlist_not_implemented(); }
    NODE_PTR get_driver(DB_INPUT_PORT_TYPE) override { u2b2_netlist_not_implemented(); }
    virtual OTERM_PTR get_oterm() { u2b2_netlist_not_implemented(); }
    virtual ITERM_PTR get_iterm() { u2b2_netlist_not_implemented(); }

    CDB_ATOM_NODE* get_cdb_node() const { return m_node; }

private:
    std::uint64_t lcell_comb_mask(int which) const;

    CDB_ATOM_NODE* m_node;
};

class U2B2_CDB_API ATOM_ITERM : public ITERM, public MEM_TRACKED<ATOM_ITERM> {
public:
    explicit ATOM_ITERM(CDB_ATOM_ITERM* term) : m_term(term) {}

    std::string name() const override { return m_term->get_wysiwyg_port_name(); }
    VSYM get_type() const override { return iterm_type_symbol(m_term->get_any_usage_as()); }
    unsigned short get_index() const override { return m_term->get_index(); }
    unsigned int get_equivalent_route_node() const override;
    NODE_PTR get_my_node() const override { return NODE_PTR(new ATOM_NODE(m_term->get_my_node())); }
    bool is_vcc() const override { return is_vcc_term(m_term); }
    bool is_gnd() const override { return is_gnd_term(m_term); }
    bool is_vcc_or_gnd() const override { return is_tied_term(m_term); }
    bool is_global() const override { return is_global_term(m_term); }
    bool is_inverted() const override { return m_term->is_inverted(); }
    bool is_connected() const override { return m_term->is_connected(); }
    NODE_PTR get_driver() override { u2b2_netlist_not_implemented(); }
    OTERM_PTR get_source() const override;

    CDB_ATOM_ITERM* get_cdb_term() const { return m_term; }

private:
    CDB_ATOM_ITERM* m_term;
};

class U2B2_CDB_API ATOM_OTERM : public OTERM, public MEM_TRACKED<ATOM_OTERM> {
public:
    explicit ATOM_OTERM(CDB_ATOM_OTERM* term) : m_term(term) {}

    /// The short hierarchical path of the owning atom's instance name, or "UNDEFINED" without one.
    std::string name() const override;
    VSYM get_type() const override { return oterm_type_symbol(m_term->get_any_usage_as()); }
    unsigned short get_index() const override { return m_term->get_index(); }
    NODE_PTR get_my_node() const override { return NODE_PTR(new ATOM_NODE(m_term->get_my_node())); }
    bool has_fanout() const override { return m_term->get_first_fanout() != nullptr; }
    /// The fed input terms in the order of the term's fan-out chain.
    ITERM_ITERATOR_PTR fanout_begin() const override;
    ITERM_ITERATOR_PTR fanout_end() const override;
    unsigned int get_equivalent_route_node() const override;

    CDB_ATOM_OTERM* get_cdb_term() const { return m_term; }

private:
    CDB_ATOM_OTERM* m_term;
};

/// The dotted, lower-case path of a placed block: the top-level block's instance name, then each nested
/// block's location name down to the block. An illegal id is fatal.
U2B2_CDB_API std::string get_block_full_path(unsigned int global_id);
/// Appends "." unless `path` is empty, then the characters of `part` in reverse order, lower-cased.
U2B2_CDB_API void append_dot_small_reverse(std::string& path, std::string const& part);

} // namespace U2B2_NETLIST
