// What the creators' fixtures read back after a run, in words a test can compare: the block-model ports
// that a port bit is mapped to, as "instance/port", and the graph ports bound to a bit, by name.
#pragma once

#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_ibr_graph.h"
#include "host/design/dbcm_device.h"

#include <string>
#include <vector>

/// The key of an atom's input or output bit.
inline U2B2_LOGICAL_PORT logical_port(CDB_ATOM_NODE const* atom, DB_INPUT_PORT_TYPE type, unsigned bit) {
    return U2B2_LOGICAL_PORT(atom->get_id(), U2B2_NETLIST::iterm_type_symbol(type), bit);
}
inline U2B2_LOGICAL_PORT logical_port(CDB_ATOM_NODE const* atom, DB_OUTPUT_PORT_TYPE type, unsigned bit) {
    return U2B2_LOGICAL_PORT(atom->get_id(), U2B2_NETLIST::oterm_type_symbol(type), bit);
}

/// The key of an atom's register port, or with `unregister` of its unregister port: the flags are part of
/// the key.
inline U2B2_LOGICAL_PORT register_port(CDB_ATOM_NODE const* atom, char const* name, bool unregister) {
    U2B2_LOGICAL_PORT port(atom->get_id(), VSYM::use(U2B2_LOGICAL_PORT::REGISTER, name), 0);
    port.m_is_register = !unregister;
    port.m_is_unregister = unregister;
    return port;
}

/// A block-model port as "instance/port".
inline std::string block_port_text(DBCM_DEVICE const& model, VGL::UID32 id) {
    return std::string(model.get_port_path(id)->get_name().cname()) + "/" + model.get_port_name(id).cname();
}

/// The ports that the maps record for the port bit, in recorded order, each as "instance/port" or, for the
/// id that stands for none, as "<no port>".
inline std::vector<std::string> mapped_ports(U2B2_PORT_MAP_DB const& maps, DBCM_DEVICE const& model,
                                             U2B2_LOGICAL_PORT const& port, U2B2_PORT_MAP_TYPE_ENUM kind) {
    std::vector<std::string> found;
    for (VGL::UID32 const id : maps.get(port, kind))
        found.push_back(id == DBCM_NO_PORT ? std::string("<no port>") : block_port_text(model, id));
    return found;
}

/// The names of the graph ports bound to the logical port, in binding order.
inline std::vector<std::string> bound_graph_ports(CDB_IBR_BLOCK const* block,
                                                  CDB_IBR_LOGICAL_PORT const& port) {
    std::vector<std::string> found;
    for (unsigned const id : block->get_graph_ports_from_logical_port(port))
        found.emplace_back(block->get_port_name(id).cname());
    return found;
}

/// The read-back words of a creator's fixture, on its maps `m_maps` and block model `m_model`: the fixture
/// derives from `PORT_MAP_READBACK<FIXTURE>`.
template <class FIXTURE>
class PORT_MAP_READBACK {
public:
    /// The names of the graph ports bound to the bit, in binding order.
    static std::vector<std::string> bound(CDB_IBR_BLOCK const* block, CDB_ATOM_NODE const* atom,
                                          DB_INPUT_PORT_TYPE type, unsigned bit = 0) {
        return bound_graph_ports(
            block, CDB_IBR_LOGICAL_PORT(atom->get_id(), U2B2_NETLIST::iterm_type_symbol(type), bit));
    }
    static std::vector<std::string> bound(CDB_IBR_BLOCK const* block, CDB_ATOM_NODE const* atom,
                                          DB_OUTPUT_PORT_TYPE type, unsigned bit) {
        return bound_graph_ports(
            block, CDB_IBR_LOGICAL_PORT(atom->get_id(), U2B2_NETLIST::oterm_type_symbol(type), bit));
    }

    /// The ports that a port bit is mapped to, each as "instance/port".
    std::vector<std::string> mapped(U2B2_LOGICAL_PORT const& port, U2B2_PORT_MAP_TYPE_ENUM kind) const {
        FIXTURE const& fixture = static_cast<FIXTURE const&>(*this);
        return mapped_ports(fixture.m_maps, *fixture.m_model, port, kind);
    }
    std::vector<std::string> mapped(CDB_ATOM_NODE const* atom, DB_INPUT_PORT_TYPE type, unsigned bit,
                                    U2B2_PORT_MAP_TYPE_ENUM kind) const {
        return mapped(logical_port(atom, type, bit), kind);
    }
    std::vector<std::string> mapped(CDB_ATOM_NODE const* atom, DB_OUTPUT_PORT_TYPE type, unsigned bit,
                                    U2B2_PORT_MAP_TYPE_ENUM kind) const {
        return mapped(logical_port(atom, type, bit), kind);
    }
    /// A register port, or with `unregister` an unregister one.
    std::vector<std::string> mapped_register(CDB_ATOM_NODE const* atom, char const* name,
                                             bool unregister = false) const {
        return mapped(register_port(atom, name, unregister), TIMING);
    }
};
