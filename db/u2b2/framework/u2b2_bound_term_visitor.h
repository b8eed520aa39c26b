// The walk that the port maps of bound blocks share: every input term, then every output term, of each
// atom of a configuration in ascending id order, each with the graph ports that a port binder bound to it.
// What a map records, and what it refuses, is the caller's.
#pragma once

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "db/u2b2/netlist/u2b2_term_iteration.h"
#include "h/u2b2_netlist_sys.h"
#include "h/u2b2_port_map_db_sys.h"
#include "host/design/cdb_ibr_graph.h"

#include <vector>

/// One atom port bit as the walk meets it.
struct U2B2_BOUND_TERM {
    U2B2_NETLIST::NODE* m_node;
    /// Set for an input term, null for an output term.
    U2B2_NETLIST::ITERM* m_iterm;
    /// The atom id, the term's port type and its index: the binding key.
    unsigned m_atom_id;
    VSYM m_port_type;
    unsigned m_index;
    /// The graph ports bound to the key, in binding order.
    std::vector<unsigned> const& m_graph_ports;

    /// The port bit that the maps record: the binding key, neither register flag set.
    U2B2_LOGICAL_PORT logical_port() const { return U2B2_LOGICAL_PORT(m_atom_id, m_port_type, m_index); }
};

/// Calls `visit(U2B2_BOUND_TERM const&)` for every term of every atom of the configuration, null terms
/// skipped. A configuration without atoms has nothing to visit and needs nothing; one with atoms needs its
/// block, netlist bridge and atom netlist, and an atom that the netlist lacks is fatal.
template <class VISIT>
void u2b2_visit_bound_terms(U2B2_CONFIG const* config, VISIT&& visit) {
    if (config->m_atom_ids.empty())
        return;
    U2B2_CDB_CHECK_MSG(config->m_block != nullptr, "config->m_block != NULL");
    U2B2_CDB_CHECK_MSG(config->get_netlist_bridge() != nullptr, "bridge != NULL");
    U2B2_NETLIST::NETLIST* const atoms = config->get_netlist_bridge()->get_atom_netlist();
    U2B2_CDB_CHECK_MSG(atoms != nullptr, "atom_netlist != NULL");
    for (unsigned const id : config->m_atom_ids) {
        U2B2_NETLIST::NODE_PTR const node = atoms->get_node(id);
        U2B2_CDB_CHECK_MSG(node, "Atom of the configuration is not in the atom netlist");
        u2b2_for_each_iterm(node.get(), [&](U2B2_NETLIST::ITERM_PTR const& term) {
            CDB_IBR_LOGICAL_PORT const key(id, term->get_type(), term->get_index());
            visit(U2B2_BOUND_TERM{node.get(), term.get(), id, term->get_type(), term->get_index(),
                                  config->m_block->get_graph_ports_from_logical_port(key)});
        });
        u2b2_for_each_oterm(node.get(), [&](U2B2_NETLIST::OTERM_PTR const& term) {
            CDB_IBR_LOGICAL_PORT const key(id, term->get_type(), term->get_index());
            visit(U2B2_BOUND_TERM{node.get(), nullptr, id, term->get_type(), term->get_index(),
                                  config->m_block->get_graph_ports_from_logical_port(key)});
        });
    }
}
