// Atoms made in memory rather than read from the compiled design: each keeps its type, basic type and
// parameters in a property table under "BCM" names, and its terms in lists. A virtual atom answers
// what it can from that data; every other query of the netlist interface stops with "Not implemented".
//
// The netlist owns its atoms and deletes them with itself; an atom borrows its terms.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/u2b2_netlist_sys.h"
#include "host/core/mem_containers.h"
#include "host/core/mem_manager.h"
#include "host/design/vsym_property_table.h"

#include <string>

namespace U2B2_NETLIST {

/// Walks a vector of pointers and hands out borrowing handles to its elements.
template <class T>
class VECTOR_ITERATOR : public ITERATOR<U2B2_AUTO_PTR<T>>, public MEM_TRACKED<VECTOR_ITERATOR<T>> {
public:
    using POSITION = typename MEM_VECTOR<T*>::const_iterator;

    explicit VECTOR_ITERATOR(POSITION position) : m_position(position) {}
    U2B2_AUTO_PTR<T> operator*() const override { return U2B2_AUTO_PTR<T>(*m_position, false); }
    VECTOR_ITERATOR& operator++() override {
        ++m_position;
        return *this;
    }
    /// Another kind of iterator is fatal ("other_proxy != NULL").
    bool operator!=(ITERATOR<U2B2_AUTO_PTR<T>> const& other) const override {
        auto const* const other_proxy = dynamic_cast<VECTOR_ITERATOR const*>(&other);
        U2B2_CDB_CHECK_MSG(other_proxy != nullptr, "other_proxy != NULL");
        return m_position != other_proxy->m_position;
    }

private:
    POSITION m_position;
};

class VIRTUAL_ATOM_NODE : public NODE, public MEM_TRACKED<VIRTUAL_ATOM_NODE> {
public:
    explicit VIRTUAL_ATOM_NODE(unsigned int id);
    ~VIRTUAL_ATOM_NODE() override;
    VIRTUAL_ATOM_NODE(VIRTUAL_ATOM_NODE const&) = delete;
    VIRTUAL_ATOM_NODE& operator=(VIRTUAL_ATOM_NODE const&) = delete;

    // What the creator of a virtual atom fills in.

    /// The type and basic type stand under "TYPE" and "BASIC_TYPE"; parameters under their keys' names.
    VSYM_PROPERTY_TABLE& properties() { return *m_properties; }
    void set_name(std::string name) { m_name = std::move(name); }
    /// The terms stay their caller's; the atom lists them in the order added.
    void add_iterm(ITERM* term) { m_iterms.push_back(term); }
    void add_oterm(OTERM* term) { m_oterms.push_back(term); }
    void set_type(VSYM type) { m_properties->set_symbol(m_type_key, type); }
    void set_basic_type(VSYM type) { m_properties->set_symbol(m_basic_type_key, type); }

    // The interface.

    unsigned int get_id() const override { return m_id; }
    std::string name() const override { return m_name; }
    VSYM get_type() const override { return m_properties->get_symbol(m_type_key); }
    VSYM get_basic_type() const override { return m_properties->get_symbol(m_basic_type_key); }
    bool get_bool_data(CGA_BOOL_DATA_ENUM key) const override;
    int get_int_data(CGA_INT_DATA_ENUM key) const override;
    unsigned int get_uint_data(CGA_UINT_DATA_ENUM key) const override;
    ITERM_ITERATOR_PTR iterm_begin() override;
    ITERM_ITERATOR_PTR iterm_end() override;
    OTERM_ITERATOR_PTR oterm_begin() override;
    OTERM_ITERATOR_PTR oterm_end() override;
    /// The first term of that type and index, borrowed; null when none matches.
    ITERM_PTR get_iterm_by_type(ITERM_SYMBOL type, unsigned short index) override;
    OTERM_PTR get_oterm_by_type(OTERM_SYMBOL type, unsigned short index) override;

    bool is_active_high(DB_INPUT_PORT_TYPE) const override { u2b2_netlist_not_implemented(); }
    bool floats_high(DB_INPUT_PORT_TYPE) const override { u2b2_netlist_not_implemented(); }
    VTL_BOOL_VECTOR get_flag_data(CGA_FLAG_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    VTL_BOOL_VECTOR get_flag_vec_data(CGA_FLAG_VEC_DATA_ENUM, int) const override {
        u2b2_netlist_not_implemented();
    }
    unsigned int get_uint_vec_data(CGA_UINT_VEC_DATA_ENUM, int) const override {
        u2b2_netlist_not_implemented();
    }
    VTL_BOOL_VECTOR get_bitvec_data(CGA_BITVEC_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    VTL_ENUM_BASE get_enum_data(CGA_ENUM_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    BIG_TIME get_time_data(CGA_TIME_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    void* get_objptr_vec_data(CGA_OBJPTR_VEC_DATA_ENUM, int) const override {
        u2b2_netlist_not_implemented();
    }
    void* get_objptr_2d_data(CGA_OBJPTR_2D_DATA_ENUM, int, int) const override {
        u2b2_netlist_not_implemented();
    }
    std::uint64_t get_lutmask() const override { u2b2_netlist_not_implemented(); }
    std::uint64_t get_adder_lutmask() const override { u2b2_netlist_not_implemented(); }
    std::string get_block_full_path() const override { u2b2_netlist_not_implemented(); }
    RE_INFO get_re_info(bool) const override { u2b2_netlist_not_implemented(); }
    virtual OTERM_PTR get_oterm() const { u2b2_netlist_not_implemented(); }
    virtual ITERM_PTR get_iterm() const { u2b2_netlist_not_implemented(); }

private:
    VSYM_PROPERTY_TABLE* m_properties;
    MEM_VECTOR<ITERM*> m_iterms;
    MEM_VECTOR<OTERM*> m_oterms;
    std::string m_name;
    unsigned int m_id;
    VSYM m_type_key;
    VSYM m_basic_type_key;
};

class VIRTUAL_ATOM_NETLIST : public NETLIST, public MEM_TRACKED<VIRTUAL_ATOM_NETLIST> {
public:
    VIRTUAL_ATOM_NETLIST() = default;
    ~VIRTUAL_ATOM_NETLIST() override;
    VIRTUAL_ATOM_NETLIST(VIRTUAL_ATOM_NETLIST const&) = delete;
    VIRTUAL_ATOM_NETLIST& operator=(VIRTUAL_ATOM_NETLIST const&) = delete;

    /// A new atom, borrowed; its id is the number of atoms made before it.
    NODE_PTR create_node();
    /// The atom of that id, borrowed; null for an id never made.
    NODE_PTR get_node(unsigned int id) override;
    /// Owning handles; iteration visits the atoms in the order of their creation.
    NODE_ITERATOR_PTR node_begin() override;
    NODE_ITERATOR_PTR node_end() override;

    bool is_placed(unsigned int) const override { u2b2_netlist_not_implemented(); }
    DBCM_COORDINATE get_location(unsigned int, bool) const override { u2b2_netlist_not_implemented(); }
    VSYM get_location_element(unsigned int, bool) const override { u2b2_netlist_not_implemented(); }
    VSYM get_phys_impl(unsigned int) const override { u2b2_netlist_not_implemented(); }
    std::uint64_t get_lutmask(unsigned int) override { u2b2_netlist_not_implemented(); }
    std::uint64_t get_adder_lutmask(unsigned int) override { u2b2_netlist_not_implemented(); }

private:
    MEM_VECTOR<NODE*> m_nodes;
    MEM_MAP<unsigned int, NODE*> m_index;
};

} // namespace U2B2_NETLIST
