/*
 * Interns a control table's names once, so that binding an atom compares no strings, and then ties
 * the atom's connected inputs to lines of the block's graph.
 */
#include "db/u2b2/framework/u2b2_control_line_binding.h"

#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "host/design/cdb_ibr_graph.h"

U2B2_CONTROL_LINES::U2B2_CONTROL_LINES(std::span<CONTROL_LINE_ASSIGNMENT const> rows) {
    for (CONTROL_LINE_ASSIGNMENT const& row : rows)
        m_lines.push_back({U2B2_NETLIST::iterm_type_symbol(row.m_port), CDB_IBR_SYMBOL(row.m_line),
                           CDB_IBR_SYMBOL(row.m_global_line)});
}

void U2B2_CONTROL_LINES::bind(CDB_IBR_BLOCK* block, U2B2_NETLIST::NODE_PTR const& node) const {
    for (LINE const& row : m_lines) {
        U2B2_NETLIST::ITERM_PTR const term = node->get_iterm_by_type(ITERM_SYMBOL(row.m_port), 0);
        if (!term || !term->is_connected())
            continue;
        // The logical port carries the atom's id, which keeps equal ports of several atoms in one
        // block apart.
        block->bind_graph_port_to_logical_port(term->is_global() ? row.m_global_line : row.m_line,
                                               CDB_IBR_LOGICAL_PORT(node->get_id(), row.m_port, 0));
    }
}
