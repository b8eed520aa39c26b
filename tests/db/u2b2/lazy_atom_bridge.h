// The bridge through which the creators' fixtures hand their atoms to a configuration.
#pragma once

#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "host/design/cdb_atom_netlist.h"

#include <memory>

/// The bridge over a view of a fixture's atoms, made on first use: atoms made afterwards are not in it.
/// The netlist stays the fixture's and must outlive the bridge.
class LAZY_ATOM_BRIDGE {
public:
    explicit LAZY_ATOM_BRIDGE(CDB_ATOM_NETLIST* atoms) : m_atoms(atoms) {}

    U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE* get() {
        if (!m_bridge) {
            m_view = std::make_unique<U2B2_NETLIST::ATOM_NETLIST>(m_atoms, nullptr);
            m_bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(m_view.get(), nullptr);
        }
        return m_bridge.get();
    }

private:
    CDB_ATOM_NETLIST* m_atoms;
    std::unique_ptr<U2B2_NETLIST::NETLIST> m_view;
    std::unique_ptr<U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE> m_bridge;
};
