// The light view of the atoms, for the in-block routing solvers of the logic array blocks: plain value
// handles over the compiler database's atoms and terms, with no virtual operations and no allocation per
// query. Its answers agree with those of the atom view (u2b2_atom_netlist.h) for the same term, since both
// use the same id index and the same constant and global tests.
#pragma once

#include "db/u2b2/netlist/u2b2_atom_netlist.h"

namespace U2B2_NETLIST {

class ATOM_ITERM_ABSTRACTION;
class ATOM_OTERM_ABSTRACTION;

class U2B2_CDB_API ATOM_NODE_ABSTRACTION {
public:
    explicit ATOM_NODE_ABSTRACTION(CDB_ATOM_NODE* node = nullptr) : m_node(node) {}
    bool is_null() const { return m_node == nullptr; }

    unsigned int get_id() const { return m_node->get_id(); }
    /// The null handle when the atom has no such term.
    ATOM_ITERM_ABSTRACTION get_iterm_by_type(VSYM type, unsigned short index) const;
    ATOM_OTERM_ABSTRACTION get_oterm_by_type(VSYM type, unsigned short index) const;
    /// In "BASIC_ATOM_TYPE".
    VSYM get_basic_type() const { return basic_type_symbol(m_node); }
    /// From the current atom-parameter interface; none, or no such parameter, is fatal.
    VTL_ENUM_BASE get_enum_data(CGA_ENUM_DATA_ENUM key) const;

    CDB_ATOM_NODE* get_cdb_node() const { return m_node; }
    bool operator==(ATOM_NODE_ABSTRACTION const&) const = default;

private:
    CDB_ATOM_NODE* m_node;
};

/// The five flag queries answer false for the null handle; every other query needs a term.
class U2B2_CDB_API ATOM_ITERM_ABSTRACTION {
public:
    explicit ATOM_ITERM_ABSTRACTION(CDB_ATOM_ITERM* term = nullptr) : m_term(term) {}
    bool is_null() const { return m_term == nullptr; }

    /// In "ITERM": the port type as which the term is used.
    VSYM get_type() const { return iterm_type_symbol(m_term->get_any_usage_as()); }
    bool is_connected() const { return m_term && m_term->is_connected(); }
    bool is_vcc() const { return m_term && is_vcc_term(m_term); }
    bool is_gnd() const { return m_term && is_gnd_term(m_term); }
    bool is_global() const { return m_term && is_global_term(m_term); }
    bool is_inverted() const { return m_term && m_term->is_inverted(); }
    /// The null handle when the term has no source.
    ATOM_OTERM_ABSTRACTION get_driver_oterm() const;
    ATOM_NODE_ABSTRACTION get_driver_node() const;

    CDB_ATOM_ITERM* get_cdb_term() const { return m_term; }
    bool operator==(ATOM_ITERM_ABSTRACTION const&) const = default;

private:
    CDB_ATOM_ITERM* m_term;
};

class U2B2_CDB_API ATOM_OTERM_ABSTRACTION {
public:
    /// The input terms that an output term feeds, in its fan-out chain's order.
    class U2B2_CDB_API FANOUT_ITER {
    public:
        explicit FANOUT_ITER(CDB_ATOM_ITERM* first) : m_current(first) {}
        void next() { m_current = m_current->get_next_fanout(); }
        bool end() const { return m_current == m_end; }
        ATOM_ITERM_ABSTRACTION current() const { return ATOM_ITERM_ABSTRACTION(m_current); }

    private:
        CDB_ATOM_ITERM* m_current;
        CDB_ATOM_ITERM* m_end = nullptr;
    };

    explicit ATOM_OTERM_ABSTRACTION(CDB_ATOM_OTERM* term = nullptr) : m_term(term) {}
    bool is_null() const { return m_term == nullptr; }

    /// The id of the owning atom; the null handle is fatal.
    unsigned int get_id() const;
    /// In "OTERM".
    VSYM get_type() const { return oterm_type_symbol(m_term->get_any_usage_as()); }
    unsigned short get_index() const { return m_term->get_index(); }
    bool has_fanout() const { return m_term->get_first_fanout() != nullptr; }
    /// The input terms that the net feeds, and the atoms among them, each counted once.
    unsigned int get_number_of_fanout() const { return CDB_NET_OTERM(m_term).get_number_of_fanout(); }
    unsigned int get_number_of_fanout_nodes() const {
        return CDB_NET_OTERM(m_term).get_number_of_fanout_nodes();
    }
    ATOM_NODE_ABSTRACTION get_my_node() const { return ATOM_NODE_ABSTRACTION(m_term->get_my_node()); }
    FANOUT_ITER fanout() const { return FANOUT_ITER(m_term->get_first_fanout()); }

    CDB_ATOM_OTERM* get_cdb_term() const { return m_term; }
    bool operator==(ATOM_OTERM_ABSTRACTION const&) const = default;

private:
    CDB_ATOM_OTERM* m_term;
};

/// The atoms of one netlist by id. The host makes one for each atom netlist and keeps it while
/// configurations refer to it.
class U2B2_CDB_API ATOM_NETLIST_ABSTRACTION {
public:
    /// Indexes the atoms that `netlist` holds now; the caller keeps the netlist.
    explicit ATOM_NETLIST_ABSTRACTION(CDB_ATOM_NETLIST* netlist);

    /// The null handle for an id that is not indexed.
    ATOM_NODE_ABSTRACTION get_node(unsigned int id) const;

private:
    CDB_ATOM_NETLIST* m_netlist;
    ATOM_ID_INDEX m_id_to_node;
};

inline ATOM_OTERM_ABSTRACTION ATOM_ITERM_ABSTRACTION::get_driver_oterm() const {
    return ATOM_OTERM_ABSTRACTION(m_term->get_source());
}

inline ATOM_NODE_ABSTRACTION ATOM_ITERM_ABSTRACTION::get_driver_node() const {
    CDB_ATOM_OTERM const* const source = m_term->get_source();
    return ATOM_NODE_ABSTRACTION(source ? source->get_my_node() : nullptr);
}

} // namespace U2B2_NETLIST
