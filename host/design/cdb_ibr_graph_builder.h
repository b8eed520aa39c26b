// The stand-in's own side of in-block routing: filling the static graph of a block type, registering it
// for the die's block types, making blocks without a manager, and reading graphs and blocks back in
// tests. For the host's sample graphs and the tests; no library includes it.
#pragma once

#include "host/design/cdb_ibr_graph.h"
#include "host/design/cdb_ibr_manager.h"
#include "host/names/dev_element_enum.h"
#include "host/names/dev_family_enum.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class HM_API CDB_IBR_GRAPH_BUILDER {
public:
    using EDGE_KIND = CDB_IBR_GRAPH::EDGE_KIND;
    static constexpr EDGE_KIND FIXED = CDB_IBR_GRAPH::FIXED;
    static constexpr EDGE_KIND SWITCHABLE = CDB_IBR_GRAPH::SWITCHABLE;

    explicit CDB_IBR_GRAPH_BUILDER(CDB_IBR_GRAPH& graph) : m_graph(graph) {}

    /// A new, empty graph of that block type, for the caller.
    static std::unique_ptr<CDB_IBR_GRAPH> new_graph(CDB_IBR_SYMBOL block_type) {
        return std::unique_ptr<CDB_IBR_GRAPH>(new CDB_IBR_GRAPH(block_type));
    }
    /// A block over `graph` at `coord` that no manager holds, for the caller; the graph must outlive it.
    static std::unique_ptr<CDB_IBR_BLOCK> new_block(CDB_IBR_GRAPH const* graph, GEN_COORD const& coord = {}) {
        return std::unique_ptr<CDB_IBR_BLOCK>(new CDB_IBR_BLOCK(graph, coord));
    }

    /// A port whose block-model port is `bcm_port` on the sub-instance at `sub_instance_path` ("" for the
    /// block itself); a null `bcm_port` means that it has none. A name given twice is fatal.
    unsigned add_port(CDB_IBR_SYMBOL name, BCM_SYMBOL bcm_port = {}, std::string sub_instance_path = {},
                      bool top_level = false, bool timing_at_top_level = false) {
        return m_graph.add_port(name, bcm_port, std::move(sub_instance_path), top_level, timing_at_top_level);
    }
    /// An edge between two ports of the graph; an edge given twice is fatal.
    unsigned add_edge(CDB_IBR_SYMBOL from, CDB_IBR_SYMBOL to, EDGE_KIND kind) {
        return m_graph.add_edge(from, to, kind);
    }

private:
    CDB_IBR_GRAPH& m_graph;
};

/// What tests read back from a graph and a block beyond what the libraries may ask.
class HM_API CDB_IBR_GRAPH_READER {
public:
    using EDGE = CDB_IBR_GRAPH::EDGE;
    using EDGE_KIND = CDB_IBR_GRAPH::EDGE_KIND;
    static constexpr EDGE_KIND FIXED = CDB_IBR_GRAPH::FIXED;
    static constexpr EDGE_KIND SWITCHABLE = CDB_IBR_GRAPH::SWITCHABLE;
    static constexpr unsigned NONE = CDB_IBR_GRAPH::NONE;

    static CDB_IBR_SYMBOL block_type(CDB_IBR_GRAPH const& graph) { return graph.get_block_type(); }
    static unsigned port_count(CDB_IBR_GRAPH const& graph) { return graph.get_port_count(); }
    /// The id of the port of that name, or NONE.
    static unsigned find_port(CDB_IBR_GRAPH const& graph, CDB_IBR_SYMBOL name) {
        return graph.find_port(name);
    }
    /// The block-model port behind a port, by id.
    static CDB_IBR_BCM_PORT const& bcm_port(CDB_IBR_GRAPH const& graph, unsigned id) {
        return graph.m_bcm_ports[graph.checked(id)];
    }
    static unsigned edge_count(CDB_IBR_GRAPH const& graph) { return graph.get_edge_count(); }
    static EDGE const& edge(CDB_IBR_GRAPH const& graph, unsigned id) { return graph.get_edge(id); }
    /// The edges into and out of a port, in the order in which they were added.
    static std::span<unsigned const> fanin_edges(CDB_IBR_GRAPH const& graph, unsigned port) {
        return graph.fanin_edges(port);
    }
    static std::span<unsigned const> fanout_edges(CDB_IBR_GRAPH const& graph, unsigned port) {
        return graph.fanout_edges(port);
    }

    static GEN_COORD const& coord(CDB_IBR_BLOCK const& block) { return block.m_coord; }

    static VSYM port_type(CDB_IBR_LOGICAL_PORT const& port) { return port.m_port_type; }
    static unsigned index(CDB_IBR_LOGICAL_PORT const& port) { return port.m_index; }
};

/// The static graphs of every block type, by family, each with the die's block types at whose places its
/// blocks stand. The managers of every chip share it.
class HM_API CDB_IBR_GRAPH_REGISTRY {
public:
    static CDB_IBR_GRAPH_REGISTRY& get();

    /// Registers the graph of a block type; the registry owns it. Registering one twice is fatal.
    CDB_IBR_GRAPH const* register_graph(DEV_FAMILY_ENUM family, CDB_IBR_GRAPH* graph,
                                        std::vector<DEV_ELEMENT_ENUM> site_elements);
    /// Null when the family has no graph of that type.
    CDB_IBR_GRAPH const* find(DEV_FAMILY_ENUM family, CDB_IBR_SYMBOL block_type) const;
    /// The die's block types at which blocks of the graph stand.
    std::vector<DEV_ELEMENT_ENUM> const* sites(DEV_FAMILY_ENUM family, CDB_IBR_SYMBOL block_type) const;

private:
    struct ENTRY {
        std::unique_ptr<CDB_IBR_GRAPH> m_graph;
        std::vector<DEV_ELEMENT_ENUM> m_sites;
    };
    std::map<std::pair<int, std::uint32_t>, ENTRY> m_entries;
};

/// The stand-in's own operations on a manager: the host's flow releases blocks, and tests read back.
class HM_API CDB_IBR_MANAGER_BUILDER {
public:
    /// Drops one block that the manager made, once nothing reads it any more: its marks and bindings go
    /// with it, and a later request for its place makes a new one. A block of another manager is fatal.
    static void release_block(CDB_IBR_MANAGER& manager, CDB_IBR_BLOCK const* block);
    static std::size_t block_count(CDB_IBR_MANAGER const& manager);
    /// The block model that the manager was made for; null for one made without.
    static DBCM_DEVICE const* device(CDB_IBR_MANAGER const& manager);
};
