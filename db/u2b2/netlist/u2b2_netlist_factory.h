// How the host makes the netlist views: the bridge that pairs an atom view with the routing view of the
// same design, the factory of views and bridges, and the prototype, an atom view of a chip that iterates
// one of its numbered atom lists.
//
// Everything the factory returns belongs to the caller. A bridge owns neither of its views, and a view owns
// neither its compiler-database netlist nor its overrides.
#pragma once

#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "host/core/mem_containers.h"

class CDB_CHIP_DB_ENTRY;
class CDB_RE_NETLIST;
class U2B2_CONFIG;

namespace U2B2_NETLIST {

class U2B2_CDB_API ATOM_ROUTE_NETLIST_BRIDGE_IMPL : public ATOM_ROUTE_NETLIST_BRIDGE,
                                                    public MEM_TRACKED<ATOM_ROUTE_NETLIST_BRIDGE_IMPL> {
public:
    /// `route_netlist` is null when the design has no routing elements.
    ATOM_ROUTE_NETLIST_BRIDGE_IMPL(NETLIST* atom_netlist, NETLIST* route_netlist)
        : ATOM_ROUTE_NETLIST_BRIDGE(atom_netlist, route_netlist) {}

    /// The routing view's node of the term's routing id, which wraps no routing object when the routing
    /// view does not index it. A bridge without a routing view is fatal.
    NODE_PTR get_equivalent_re_node(ITERM_PTR const& term) override;
    NODE_PTR get_equivalent_re_node(OTERM_PTR const& term) override;
};

class U2B2_CDB_API ATOM_NETLIST_PROTOTYPE : public ATOM_NETLIST {
public:
    using NODE_LIST = MEM_VECTOR<CDB_ATOM_NODE*>;

    /// A view of the chip's atoms with no overrides, which iterates the list numbered `list_index`: list
    /// 0 is empty and list 1 holds every atom. Ids find every atom, whatever list it is in.
    ATOM_NETLIST_PROTOTYPE(CDB_CHIP_DB_ENTRY* chip, unsigned int list_index);

    /// An index without a list iterates nothing.
    NODE_ITERATOR_PTR node_begin() override;
    NODE_ITERATOR_PTR node_end() override;

private:
    NODE_LIST const& selected_list() const;

    CDB_CHIP_DB_ENTRY* m_chip;
    unsigned int m_list_index;
    MEM_VECTOR<NODE_LIST> m_node_lists;
};

class U2B2_CDB_API U2B2_NETLIST_FACTORY {
public:
    /// An atom view with the given overrides (null for none). The configuration is not used.
    static NETLIST* create(U2B2_CONFIG const* config, CDB_ATOM_NETLIST* atom_netlist,
                           ATOM_NETLIST_LOCAL_DATA* local_data);
    /// A routing view. The configuration is not used.
    static NETLIST* create(U2B2_CONFIG const* config, CDB_RE_NETLIST* re_netlist);
    /// A prototype of the chip over list 0.
    static NETLIST* create_atom_netlist(CDB_CHIP_DB_ENTRY* chip);
    /// A bridge over a new atom view and, when the routing netlist has nodes, a new routing view. A null
    /// routing netlist is fatal; the caller frees the views with the bridge.
    static ATOM_ROUTE_NETLIST_BRIDGE* create_bridge(U2B2_CONFIG const* config, CDB_ATOM_NETLIST* atom_netlist,
                                                    CDB_RE_NETLIST* re_netlist,
                                                    ATOM_NETLIST_LOCAL_DATA* local_data);
};

} // namespace U2B2_NETLIST

using U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE_IMPL;
using U2B2_NETLIST::U2B2_NETLIST_FACTORY;
