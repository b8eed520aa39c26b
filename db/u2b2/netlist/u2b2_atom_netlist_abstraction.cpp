/*
 * Answers queries by id, port and parameter with small value handles around a raw pointer, which
 * is null when a lookup finds nothing. The constructor fills the id index, get_node reads it, and
 * term lookups continue from the atom it returns.
 */
#include "db/u2b2/netlist/u2b2_atom_netlist_abstraction.h"

namespace U2B2_NETLIST {

ATOM_NETLIST_ABSTRACTION::ATOM_NETLIST_ABSTRACTION(CDB_ATOM_NETLIST* netlist) : m_netlist(netlist) {
    build_atom_id_index(m_netlist, m_id_to_node);
}

ATOM_NODE_ABSTRACTION ATOM_NETLIST_ABSTRACTION::get_node(unsigned int id) const {
    auto const found = m_id_to_node.find(id);
    return ATOM_NODE_ABSTRACTION(found == m_id_to_node.end() ? nullptr : found->second);
}

// Needs a handle that is not null: get_node can return the null handle, so test is_null before
// asking for a term.
ATOM_ITERM_ABSTRACTION ATOM_NODE_ABSTRACTION::get_iterm_by_type(VSYM type, unsigned short index) const {
    DB_INPUT_PORT_TYPE const port = input_port_type_of(type);
    return ATOM_ITERM_ABSTRACTION(m_node->get_input_term_by_type(port, index));
}

ATOM_OTERM_ABSTRACTION ATOM_NODE_ABSTRACTION::get_oterm_by_type(VSYM type, unsigned short index) const {
    DB_OUTPUT_PORT_TYPE const port = output_port_type_of(type);
    return ATOM_OTERM_ABSTRACTION(m_node->get_output_term_by_type(port, index));
}

VTL_ENUM_BASE ATOM_NODE_ABSTRACTION::get_enum_data(CGA_ENUM_DATA_ENUM key) const {
    return VTL_ENUM_BASE(read_atom_parameter(&CGA_INTERFACE::get_enum, m_node->get_id(), key));
}

unsigned int ATOM_OTERM_ABSTRACTION::get_id() const {
    U2B2_CDB_CHECK_MSG(!is_null(), "! is_null()");
    return m_term->get_my_node()->get_id();
}

} // namespace U2B2_NETLIST
