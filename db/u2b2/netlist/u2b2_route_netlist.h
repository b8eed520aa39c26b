// The routing view: the netlist abstraction over the compiler database's routing elements.
//
// A routing element has no term objects of its own, so RE_NODE is at once a node, an input term and an
// output term: an element is its own single input and output. Only the routing elements that carry atom
// terms are found by id; the others are reached by iteration.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/u2b2_netlist_sys.h"
#include "h/vtl_hash_lite_sys.h"
#include "host/core/mem_manager.h"
#include "host/design/cdb_re_netlist.h"

#include <string>

namespace U2B2_NETLIST {

class U2B2_CDB_API ROUTE_NETLIST : public NETLIST, public MEM_TRACKED<ROUTE_NETLIST> {
public:
    /// A view over `netlist`, indexing the routing nodes that carry the terms of its atom netlist, which
    /// must exist. The caller keeps the netlist.
    explicit ROUTE_NETLIST(CDB_RE_NETLIST* netlist);

    NODE_ITERATOR_PTR node_begin() override;
    NODE_ITERATOR_PTR node_end() override;
    /// Always a new node; it wraps no routing object when the id is not indexed.
    NODE_PTR get_node(unsigned int id) override;
    /// x, y, sub-location and the element's index. Routing elements have no top-level location: asking for
    /// one is fatal.
    DBCM_COORDINATE get_location(unsigned int id, bool top_level) const override;
    bool is_placed(unsigned int) const override { u2b2_netlist_not_implemented(); }
    VSYM get_location_element(unsigned int, bool) const override { u2b2_netlist_not_implemented(); }
    VSYM get_phys_impl(unsigned int) const override { u2b2_netlist_not_implemented(); }
    std::uint64_t get_lutmask(unsigned int) override { u2b2_netlist_not_implemented(); }
    std::uint64_t get_adder_lutmask(unsigned int) override { u2b2_netlist_not_implemented(); }

    /// The indexed routing node; null when the id is not indexed or its object is no routing node.
    CDB_RE_NODE* get_cdb_re_node(unsigned int id) const;

private:
    void index_term(CDB_RE_NODE const* re_node);

    CDB_RE_NETLIST* m_netlist;
    VTL_HASH_LITE<unsigned int, CDB_RE_OBJECT*> m_id_to_object;
};

class U2B2_CDB_API RE_NODE : public NODE, public ITERM, public OTERM, public MEM_TRACKED<RE_NODE> {
public:
    /// Over `object`, which may be null; the wrapper does not own it.
    explicit RE_NODE(CDB_RE_OBJECT* object) : m_object(object) {}

    /// All bits set when the object is null, is no routing node or reports no id.
    unsigned int get_id() const override;
    bool is_active_high(DB_INPUT_PORT_TYPE) const override { u2b2_netlist_not_implemented(); }
    bool floats_high(DB_INPUT_PORT_TYPE) const override { u2b2_netlist_not_implemented(); }
    /// The node's terms, each a new RE_NODE handed out through its term face.
    ITERM_ITERATOR_PTR iterm_begin() override;
    ITERM_ITERATOR_PTR iterm_end() override;
    OTERM_ITERATOR_PTR oterm_begin() override;
    OTERM_ITERATOR_PTR oterm_end() override;
    ITERM_PTR get_iterm_by_type(ITERM_SYMBOL, unsigned short) override { u2b2_netlist_not_implemented(); }
    OTERM_PTR get_oterm_by_type(OTERM_SYMBOL, unsigned short) override { u2b2_netlist_not_implemented(); }
    /// A wire: its element's location prefix. A block node: its instance's short path, or "UNKNOWN".
    /// Anything else: empty.
    std::string name() const override;
    bool get_bool_data(CGA_BOOL_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    VTL_BOOL_VECTOR get_flag_data(CGA_FLAG_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    VTL_BOOL_VECTOR get_flag_vec_data(CGA_FLAG_VEC_DATA_ENUM, int) const override {
        u2b2_netlist_not_implemented();
    }
    int get_int_data(CGA_INT_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    unsigned int get_uint_data(CGA_UINT_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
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
    /// In "LOCATION_ELEMENT": the element type of a wire or of a block node; the null symbol otherwise.
    VSYM get_type() const override;
    VSYM get_basic_type() const override { u2b2_netlist_not_implemented(); }
    bool is_src_or_dest() const override;
    std::string get_block_full_path() const override { u2b2_netlist_not_implemented(); }
    /// The in-block identifiers of the element: port name, bit index and direction.
    RE_INFO get_re_info(bool full_path) const override;
    /// The node that drives the element's single input, or the input of that port type.
    NODE_PTR get_driver() override;
    NODE_PTR get_driver(DB_INPUT_PORT_TYPE port) override;
    /// What the object feeds, read from the object itself; a null object is fatal.
    ITERM_ITERATOR_PTR fanout_begin() const override;
    ITERM_ITERATOR_PTR fanout_end() const override;
    /// A new node over the same object.
    NODE_PTR get_my_node() const override { return NODE_PTR(new RE_NODE(m_object)); }

    CDB_RE_OBJECT* get_cdb_object() const { return m_object; }

private:
    /// The object as a routing node, or null.
    CDB_RE_NODE* as_node() const;
    CDB_RE_NODE* require_node() const;
    NODE_PTR driver_through(CDB_RE_ITERM const* iterm) const;

    CDB_RE_OBJECT* m_object;
};

/// The name of a placed block within the die: its location name inside its top-level block, else its
/// index name and block name joined by ".", else its plain name; lower-cased.
U2B2_CDB_API std::string get_block_own_name(unsigned int global_id);

/// The in-block identifiers of a routing element of the die.
U2B2_CDB_API RE_INFO get_re_info(unsigned int global_id, bool full_path);

} // namespace U2B2_NETLIST
