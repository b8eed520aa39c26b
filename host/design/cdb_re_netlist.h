// The routing elements that a compiled design uses, and the terms through which they meet the atoms.
//
// Each routing node carries the global id of its element in the die's routing graph. A chip without
// routing has an empty netlist, which still knows its atom netlist.
#pragma once

#include "host/design/cdb_atom_netlist.h"

#include <deque>
#include <memory>
#include <vector>

class CDB_RE_NODE;
class CDB_RE_ITERM;
class CDB_RE_OTERM;

/// Anything in the routing netlist. Fan-out is read from the object itself: a node feeds what its output
/// terms feed, an output term its chain of input terms.
class HM_API CDB_RE_OBJECT {
public:
    enum KIND : int { KIND_NODE, KIND_ITERM, KIND_OTERM };

    virtual ~CDB_RE_OBJECT() = default;
    virtual KIND get_kind() const = 0;
    /// The first object fed by this one, and the one after `current` among them; null at the end.
    virtual CDB_RE_OBJECT* get_first_fanout() const { return nullptr; }
    virtual CDB_RE_OBJECT* get_next_fanout() const { return nullptr; }
};

/// A position among the terms of a routing node: an index into an array of objects, or a single object that
/// stands for the whole collection (index 0 only). Positions compare only within one collection.
template <class T>
class CDB_RE_CONST_ITER {
public:
    struct MAIN_BASE {
        void const* m_base = nullptr;
    };

    CDB_RE_CONST_ITER() = default;
    static CDB_RE_CONST_ITER over(MEM_VECTOR<T*> const& objects, unsigned index) {
        CDB_RE_CONST_ITER position;
        position.m_is_a_single = objects.size() == 1;
        position.m_main_base.m_base = position.m_is_a_single ? static_cast<void const*>(objects.front())
                                                             : static_cast<void const*>(objects.data());
        position.m_index = index;
        return position;
    }

    T* operator*() const {
        HM_CHECK_MSG(m_main_base.m_base != nullptr, "m_main_base.m_base!=NULL");
        if (m_is_a_single) {
            HM_CHECK_MSG(m_index == 0, "m_index==0");
            return static_cast<T*>(const_cast<void*>(m_main_base.m_base));
        }
        return static_cast<T* const*>(m_main_base.m_base)[m_index];
    }
    CDB_RE_CONST_ITER& operator++() {
        ++m_index;
        return *this;
    }
    bool operator==(CDB_RE_CONST_ITER const& other) const {
        HM_CHECK_MSG(other.m_main_base.m_base == m_main_base.m_base && other.m_is_a_single == m_is_a_single,
                     "other.m_main_base.m_base== m_main_base.m_base && other.m_is_a_single == m_is_a_single");
        return m_index == other.m_index;
    }

private:
    MAIN_BASE m_main_base;
    unsigned m_index = 0;
    bool m_is_a_single = false;
};

/// How a node reports its global id: tag 2 carries the id, tag 1 an object that gives it, any other none.
struct CDB_RE_GID {
    int m_tag = 0;
    unsigned m_gid = 0xFFFFFFFF;
    CDB_RE_NODE const* m_object = nullptr;
};

class HM_API CDB_RE_ITERM final : public CDB_RE_OBJECT {
public:
    KIND get_kind() const override { return KIND_ITERM; }
    CDB_RE_NODE* get_my_node() const { return m_node; }
    CDB_RE_OTERM* get_source() const { return m_source; }
    DB_INPUT_PORT_TYPE get_type() const { return m_type; }
    unsigned get_index() const { return m_index; }
    CDB_RE_OBJECT* get_next_fanout() const override;

private:
    friend class CDB_RE_NETLIST;
    CDB_RE_NODE* m_node = nullptr;
    CDB_RE_OTERM* m_source = nullptr;
    CDB_RE_ITERM* m_next = nullptr;
    DB_INPUT_PORT_TYPE m_type = DB_MAX_INPUT_PORT_TYPE;
    unsigned m_index = 0;
};

class HM_API CDB_RE_OTERM final : public CDB_RE_OBJECT {
public:
    KIND get_kind() const override { return KIND_OTERM; }
    CDB_RE_NODE* get_my_node() const { return m_node; }
    DB_OUTPUT_PORT_TYPE get_type() const { return m_type; }
    CDB_RE_OBJECT* get_first_fanout() const override { return m_first; }

private:
    friend class CDB_RE_NETLIST;
    CDB_RE_NODE* m_node = nullptr;
    CDB_RE_ITERM* m_first = nullptr;
    CDB_RE_ITERM* m_last = nullptr;
    DB_OUTPUT_PORT_TYPE m_type = DB_MAX_OUTPUT_PORT_TYPE;
};

class HM_API CDB_RE_NODE final : public CDB_RE_OBJECT, public MEM_TRACKED<CDB_RE_NODE> {
public:
    /// A wire is a routing element of the die; a block node stands for a block port.
    enum NODE_KIND : int { WIRE, BLOCK_NODE };

    KIND get_kind() const override { return KIND_NODE; }
    bool is_wire() const { return m_node_kind == WIRE; }
    bool is_block_node() const { return m_node_kind == BLOCK_NODE; }
    bool is_src_or_dest() const { return m_is_src_or_dest; }

    CDB_RE_GID get_gid() const { return m_gid; }
    /// The global id, or all bits set when the node reports none.
    unsigned get_global_id() const;
    DEV_ELEMENT_ENUM get_element_enum() const { return m_element; }
    char const* get_instance_name() const { return m_instance_name.c_str(); }

    MEM_VECTOR<CDB_RE_ITERM*> const& input_terms() const { return m_iterms; }
    MEM_VECTOR<CDB_RE_OTERM*> const& output_terms() const { return m_oterms; }
    CDB_RE_ITERM* get_input_term_by_type(DB_INPUT_PORT_TYPE type, unsigned index) const;
    /// The input and output terms as one collection each, from the first term to past the last.
    CDB_RE_CONST_ITER<CDB_RE_OBJECT> iterm_begin() const {
        return CDB_RE_CONST_ITER<CDB_RE_OBJECT>::over(m_iterm_objects, 0);
    }
    CDB_RE_CONST_ITER<CDB_RE_OBJECT> iterm_end() const {
        return CDB_RE_CONST_ITER<CDB_RE_OBJECT>::over(m_iterm_objects,
                                                      static_cast<unsigned>(m_iterm_objects.size()));
    }
    CDB_RE_CONST_ITER<CDB_RE_OBJECT> oterm_begin() const {
        return CDB_RE_CONST_ITER<CDB_RE_OBJECT>::over(m_oterm_objects, 0);
    }
    CDB_RE_CONST_ITER<CDB_RE_OBJECT> oterm_end() const {
        return CDB_RE_CONST_ITER<CDB_RE_OBJECT>::over(m_oterm_objects,
                                                      static_cast<unsigned>(m_oterm_objects.size()));
    }
    CDB_RE_OBJECT* get_first_fanout() const override;

private:
    friend class CDB_RE_NETLIST;
    std::string m_instance_name;
    MEM_VECTOR<CDB_RE_ITERM*> m_iterms;
    MEM_VECTOR<CDB_RE_OTERM*> m_oterms;
    MEM_VECTOR<CDB_RE_OBJECT*> m_iterm_objects;
    MEM_VECTOR<CDB_RE_OBJECT*> m_oterm_objects;
    CDB_RE_GID m_gid;
    DEV_ELEMENT_ENUM m_element = DEV_ELEMENT_INVALID;
    NODE_KIND m_node_kind = WIRE;
    bool m_is_src_or_dest = false;
};

class HM_API CDB_RE_NETLIST : public MEM_TRACKED<CDB_RE_NETLIST> {
public:
    /// A netlist over the atoms of `atoms`, which the caller keeps.
    explicit CDB_RE_NETLIST(CDB_ATOM_NETLIST* atoms) : m_atoms(atoms) {}
    ~CDB_RE_NETLIST();

    CDB_RE_NETLIST(CDB_RE_NETLIST const&) = delete;
    CDB_RE_NETLIST& operator=(CDB_RE_NETLIST const&) = delete;

    CDB_ATOM_NETLIST* get_atom_netlist() const { return m_atoms; }
    std::vector<CDB_RE_NODE*> const& nodes() const { return m_nodes; }

    /// A node that reports `gid` with tag 2.
    CDB_RE_NODE* create_node(CDB_RE_NODE::NODE_KIND kind, unsigned gid, DEV_ELEMENT_ENUM element,
                             std::string instance_name = {}, bool is_src_or_dest = false);
    /// A node that reports its id through `other`, or none with tag 0.
    CDB_RE_NODE* create_node_with_gid(CDB_RE_NODE::NODE_KIND kind, CDB_RE_GID gid, DEV_ELEMENT_ENUM element);
    CDB_RE_ITERM* create_input_term(CDB_RE_NODE* node, DB_INPUT_PORT_TYPE type, unsigned index);
    CDB_RE_OTERM* create_output_term(CDB_RE_NODE* node, DB_OUTPUT_PORT_TYPE type);
    /// Appends `sink` to the fan-out of `source`. A sink that has a source already is fatal.
    void connect(CDB_RE_OTERM* source, CDB_RE_ITERM* sink);

    /// Makes `re_term` the routing term of the atom term.
    static void attach(CDB_ATOM_ITERM* atom_term, CDB_RE_ITERM* re_term) {
        atom_term->set_equivalent_re_iterm(re_term);
    }
    static void attach(CDB_ATOM_OTERM* atom_term, CDB_RE_OTERM* re_term) {
        atom_term->set_equivalent_re_oterm(re_term);
    }

private:
    CDB_ATOM_NETLIST* m_atoms;
    std::vector<CDB_RE_NODE*> m_nodes;
    HM_DEQUE<CDB_RE_ITERM> m_iterms;
    HM_DEQUE<CDB_RE_OTERM> m_oterms;
};
