/*
 * Builds the views through which a design's atoms and routing elements are read, and pairs them
 * up. A bridge takes the routing id from an atom term and asks its routing view for the node with
 * that id. The prototype view fills its numbered lists once, in its constructor, and its iteration
 * then reads just the list picked at construction.
 */
#include "db/u2b2/netlist/u2b2_netlist_factory.h"

#include "db/u2b2/netlist/u2b2_route_netlist.h"
#include "host/design/cdb_chip_db_entry.h"

namespace U2B2_NETLIST {

namespace {

using LIST_ITERATOR = PROXY_ITERATOR<NODE_PTR, ATOM_NETLIST_PROTOTYPE::NODE_LIST::const_iterator,
                                     PROXY_ALLOCATOR<ATOM_NODE, CDB_ATOM_NODE>>;

/// The list that every atom of a prototype lands in; list 0 stays empty.
constexpr std::size_t PROTOTYPE_LIST_COUNT = 2;
constexpr std::size_t PROTOTYPE_ATOM_LIST = 1;

} // namespace

NODE_PTR ATOM_ROUTE_NETLIST_BRIDGE_IMPL::get_equivalent_re_node(ITERM_PTR const& term) {
    U2B2_CDB_CHECK(m_route_netlist != NULL);
    return m_route_netlist->get_node(term->get_equivalent_route_node());
}

NODE_PTR ATOM_ROUTE_NETLIST_BRIDGE_IMPL::get_equivalent_re_node(OTERM_PTR const& term) {
    U2B2_CDB_CHECK(m_route_netlist != NULL);
    return m_route_netlist->get_node(term->get_equivalent_route_node());
}

ATOM_NETLIST_PROTOTYPE::ATOM_NETLIST_PROTOTYPE(CDB_CHIP_DB_ENTRY* chip, unsigned int list_index)
    : ATOM_NETLIST(chip->get_atom_netlist(), nullptr), m_chip(chip), m_list_index(list_index) {
    CDB_ATOM_NETLIST const* const netlist = get_cdb_netlist();
    for (auto node = netlist->begin_node_list(); node != netlist->end_node_list(); ++node) {
        CDB_ATOM_NODE* const atom = node.operator->();
        if (atom == nullptr)
            continue;
        // Only the first atom makes this resize change anything. A netlist without atoms leaves no
        // lists at all, so index 1 is then out of range too and selects the empty fallback.
        m_node_lists.resize(PROTOTYPE_LIST_COUNT);
        m_node_lists[PROTOTYPE_ATOM_LIST].push_back(atom);
    }
}

ATOM_NETLIST_PROTOTYPE::NODE_LIST const& ATOM_NETLIST_PROTOTYPE::selected_list() const {
    // Static, so that node_begin and node_end, which call this separately, get iterators into the
    // same empty list and compare equal.
    static NODE_LIST const no_atoms;
    return m_list_index < m_node_lists.size() ? m_node_lists[m_list_index] : no_atoms;
}

NODE_ITERATOR_PTR ATOM_NETLIST_PROTOTYPE::node_begin() {
    return LIST_ITERATOR::make(selected_list().begin());
}

NODE_ITERATOR_PTR ATOM_NETLIST_PROTOTYPE::node_end() {
    return LIST_ITERATOR::make(selected_list().end());
}

NETLIST* U2B2_NETLIST_FACTORY::create(U2B2_CONFIG const*, CDB_ATOM_NETLIST* atom_netlist,
                                      ATOM_NETLIST_LOCAL_DATA* local_data) {
    return new ATOM_NETLIST(atom_netlist, local_data);
}

NETLIST* U2B2_NETLIST_FACTORY::create(U2B2_CONFIG const*, CDB_RE_NETLIST* re_netlist) {
    return new ROUTE_NETLIST(re_netlist);
}

NETLIST* U2B2_NETLIST_FACTORY::create_atom_netlist(CDB_CHIP_DB_ENTRY* chip) {
    return new ATOM_NETLIST_PROTOTYPE(chip, 0);
}

ATOM_ROUTE_NETLIST_BRIDGE* U2B2_NETLIST_FACTORY::create_bridge(U2B2_CONFIG const* config,
                                                               CDB_ATOM_NETLIST* atom_netlist,
                                                               CDB_RE_NETLIST* re_netlist,
                                                               ATOM_NETLIST_LOCAL_DATA* local_data) {
    // Checked before anything is allocated, since the node test below dereferences the netlist.
    U2B2_CDB_CHECK(re_netlist != NULL);
    NETLIST* const atom_view = create(config, atom_netlist, local_data);
    // With no routing nodes the bridge gets a null routing view, and get_equivalent_re_node on it
    // is fatal.
    NETLIST* const route_view = re_netlist->nodes().empty() ? nullptr : create(config, re_netlist);
    return new ATOM_ROUTE_NETLIST_BRIDGE_IMPL(atom_view, route_view);
}

} // namespace U2B2_NETLIST
