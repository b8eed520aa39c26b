// Reading a routed LAB back without the creator's walks: which atom port each graph port serves, and where
// the signal at a graph port comes from when the routed edges are followed backwards.
#pragma once

#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_ibr_graph.h"
#include "host/design/cdb_ibr_graph_builder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

/// Every binding of the block's graph ports, for the atoms given, by graph port.
inline std::map<unsigned, std::vector<CDB_IBR_LOGICAL_PORT>>
bindings_by_port(CDB_IBR_BLOCK const& block, CDB_ATOM_NETLIST const& atoms,
                 std::vector<unsigned> const& ids) {
    std::map<unsigned, std::vector<CDB_IBR_LOGICAL_PORT>> found;
    auto const add = [&](unsigned atom, VSYM type) {
        CDB_IBR_LOGICAL_PORT const logical(atom, type, 0);
        for (unsigned const port : block.get_graph_ports_from_logical_port(logical))
            found[port].push_back(logical);
    };
    for (unsigned const id : ids) {
        CDB_ATOM_NODE const* const node = atoms.get_node(id);
        for (CDB_ATOM_ITERM const* term : node->input_terms())
            if (term)
                add(id, U2B2_NETLIST::iterm_type_symbol(term->get_type()));
        for (CDB_ATOM_OTERM const* term : node->output_terms())
            if (term)
                add(id, U2B2_NETLIST::oterm_type_symbol(term->get_type()));
    }
    return found;
}

/// Where a routed signal comes from: a port of the tile, the output of an atom of the LAB, or nothing.
struct TRACED_SOURCE {
    enum KIND { NONE, TILE_PORT, ATOM_OUTPUT } m_kind = NONE;
    unsigned m_port = 0;
    std::vector<CDB_IBR_LOGICAL_PORT> m_outputs;
};

/// Follows fan-in from `port` (not the port itself) through nodes that serve no atom output; every node
/// on the way must have exactly one driver, or the multiplexer there would be set two ways.
inline TRACED_SOURCE trace_source(CDB_IBR_BLOCK const& block,
                                  std::map<unsigned, std::vector<CDB_IBR_LOGICAL_PORT>> const& bindings,
                                  unsigned port) {
    CDB_IBR_GRAPH const& graph = *block.graph();
    for (unsigned hops = 0; hops < CDB_IBR_GRAPH_READER::port_count(graph); ++hops) {
        std::vector<unsigned> drivers(block.begin_fanin(port), block.end_fanin(port));
        if (drivers.empty())
            return {};
        if (drivers.size() != 1) {
            ADD_FAILURE() << graph.get_port(port).get_name().cname() << " has " << drivers.size()
                          << " drivers";
            return {};
        }
        port = drivers.front();
        if (CDB_IBR_GRAPH_READER::bcm_port(graph, port).m_top_level)
            return {TRACED_SOURCE::TILE_PORT, port, {}};
        auto const bound = bindings.find(port);
        if (bound != bindings.end()) {
            std::vector<CDB_IBR_LOGICAL_PORT> outputs;
            for (CDB_IBR_LOGICAL_PORT const& logical : bound->second)
                if (CDB_IBR_GRAPH_READER::port_type(logical).get_namespace() == VSYM::use_namespace("OTERM"))
                    outputs.push_back(logical);
            if (!outputs.empty())
                return {TRACED_SOURCE::ATOM_OUTPUT, port, outputs};
        }
    }
    ADD_FAILURE() << "the trace runs in a cycle";
    return {};
}
