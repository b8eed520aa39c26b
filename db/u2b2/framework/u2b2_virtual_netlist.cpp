/*
 * Makes atoms in memory and answers lookups on them and on their terms. The netlist holds the same
 * raw pointer to an atom in two places, a vector that fixes the iteration order and a map by id,
 * and its destructor deletes each atom once, through the vector. A parameter is read by turning
 * its enum key into the debug string and that into a BCM name, so whoever fills the property table
 * must store the value under exactly that string.
 */
#include "db/u2b2/framework/u2b2_virtual_netlist.h"

#include "host/names/cga_data_enums.h"

namespace U2B2_NETLIST {

namespace {

VSYM bcm_name(char const* text) {
    return BCM_SYMBOL(text);
}

/// The first term of the list with that type and index, borrowed; null when none has them.
template <class TERM>
U2B2_AUTO_PTR<TERM> find_term(MEM_VECTOR<TERM*> const& terms, VSYM type, unsigned short index) {
    // A linear scan in the order of adding: of two terms with the same type and index, the one
    // added first answers.
    for (TERM* const term : terms) {
        if (term->get_type() == type && term->get_index() == index)
            return U2B2_AUTO_PTR<TERM>(term, false);
    }
    return U2B2_AUTO_PTR<TERM>(nullptr, false);
}

template <class T>
U2B2_AUTO_PTR<ITERATOR<U2B2_AUTO_PTR<T>>> iterator_at(typename MEM_VECTOR<T*>::const_iterator position) {
    // No false is passed here, unlike for the term handles, so the handle owns the new iterator.
    return U2B2_AUTO_PTR<ITERATOR<U2B2_AUTO_PTR<T>>>(new VECTOR_ITERATOR<T>(position));
}

} // namespace

VIRTUAL_ATOM_NODE::VIRTUAL_ATOM_NODE(unsigned int id)
    : m_properties(VSYM_PROPERTY_TABLE::create()), m_id(id), m_type_key(bcm_name("TYPE")),
      m_basic_type_key(bcm_name("BASIC_TYPE")) {}

VIRTUAL_ATOM_NODE::~VIRTUAL_ATOM_NODE() {
    VSYM_PROPERTY_TABLE::release(m_properties);
}

bool VIRTUAL_ATOM_NODE::get_bool_data(CGA_BOOL_DATA_ENUM key) const {
    return m_properties->get_bool(bcm_name(astr_get_debug_string(key)));
}

int VIRTUAL_ATOM_NODE::get_int_data(CGA_INT_DATA_ENUM key) const {
    return m_properties->get_int(bcm_name(astr_get_debug_string(key)));
}

unsigned int VIRTUAL_ATOM_NODE::get_uint_data(CGA_UINT_DATA_ENUM key) const {
    // The table holds plain ints, and the cast restores large values: a stored -1 reads as
    // 4294967295.
    return static_cast<unsigned int>(m_properties->get_int(bcm_name(astr_get_debug_string(key))));
}

// The end test compares positions, so begin and end must come from the same atom's list.
ITERM_ITERATOR_PTR VIRTUAL_ATOM_NODE::iterm_begin() {
    return iterator_at<ITERM>(m_iterms.begin());
}

ITERM_ITERATOR_PTR VIRTUAL_ATOM_NODE::iterm_end() {
    return iterator_at<ITERM>(m_iterms.end());
}

OTERM_ITERATOR_PTR VIRTUAL_ATOM_NODE::oterm_begin() {
    return iterator_at<OTERM>(m_oterms.begin());
}

OTERM_ITERATOR_PTR VIRTUAL_ATOM_NODE::oterm_end() {
    return iterator_at<OTERM>(m_oterms.end());
}

ITERM_PTR VIRTUAL_ATOM_NODE::get_iterm_by_type(ITERM_SYMBOL type, unsigned short index) {
    return find_term(m_iterms, type, index);
}

OTERM_PTR VIRTUAL_ATOM_NODE::get_oterm_by_type(OTERM_SYMBOL type, unsigned short index) {
    return find_term(m_oterms, type, index);
}

VIRTUAL_ATOM_NETLIST::~VIRTUAL_ATOM_NETLIST() {
    for (NODE* const node : m_nodes)
        delete node;
}

NODE_PTR VIRTUAL_ATOM_NETLIST::create_node() {
    // Taken before the push, so the first atom gets id 0 and the third id 2. No atom is removed
    // before the netlist dies, so no id comes twice.
    auto const id = static_cast<unsigned int>(m_nodes.size());
    NODE* const node = new VIRTUAL_ATOM_NODE(id);
    m_nodes.push_back(node);
    m_index.emplace(id, node);
    return NODE_PTR(node, false);
}

NODE_PTR VIRTUAL_ATOM_NETLIST::get_node(unsigned int id) {
    auto const found = m_index.find(id);
    return NODE_PTR(found == m_index.end() ? nullptr : found->second, false);
}

NODE_ITERATOR_PTR VIRTUAL_ATOM_NETLIST::node_begin() {
    return iterator_at<NODE>(m_nodes.begin());
}

NODE_ITERATOR_PTR VIRTUAL_ATOM_NETLIST::node_end() {
    return iterator_at<NODE>(m_nodes.end());
}

} // namespace U2B2_NETLIST
