// In-block routing: the graph of named ports inside one type of block, and the routed marks and atom
// bindings of one placed block.
//
// A graph is built once for each block type and never changes; every block of that type shares it. Its
// edges are fixed wires, which are always in use, or switchable connections, which a solver marks as
// routed. Walks over a block list only fixed wires and routed edges, so they find the connections that the
// solution uses and no others. Naming a port that the graph lacks, or marking an edge that it lacks, is a
// fatal internal error: a wrong name must never pass as a port. A CDB_IBR_GRAPH_BUILDER fills a graph.
#pragma once

#include "h/cdb_ibr_netlist_sys.h"
#include "h/gen_coord_sys.h"
#include "h/vsym_sys.h"
#include "host/design/hm_module.h"

#include <iterator>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

/// One bit of an atom port that a graph port serves. Control ports use bit 0.
class HM_API CDB_IBR_LOGICAL_PORT {
public:
    CDB_IBR_LOGICAL_PORT() = default;
    CDB_IBR_LOGICAL_PORT(unsigned atom_id, VSYM port_type, unsigned index)
        : m_atom_id(atom_id), m_port_type(port_type), m_index(index) {}

    unsigned get_atom_id() const { return m_atom_id; }

    bool operator==(CDB_IBR_LOGICAL_PORT const&) const = default;

private:
    friend class CDB_IBR_BLOCK;
    friend class CDB_IBR_GRAPH_READER;

    /// The order of the bindings of a block: by atom, port type handle and index.
    struct ORDER {
        bool operator()(CDB_IBR_LOGICAL_PORT const& a, CDB_IBR_LOGICAL_PORT const& b) const {
            return std::tie(a.m_atom_id, a.m_port_type, a.m_index) <
                   std::tie(b.m_atom_id, b.m_port_type, b.m_index);
        }
    };

    unsigned m_atom_id = 0xFFFFFFFF;
    VSYM m_port_type;
    unsigned m_index = 0;
};

/// A port of the graph.
class HM_API CDB_IBR_PORT {
public:
    CDB_IBR_SYMBOL get_name() const { return m_name; }
    /// Whether timing is taken at the block's top-level port instead of the sub-instance's own.
    bool is_using_top_level_port_as_timing_port() const { return m_timing_at_top_level; }

private:
    friend class CDB_IBR_GRAPH;
    CDB_IBR_SYMBOL m_name;
    BCM_SYMBOL m_bcm_port;
    std::string m_sub_instance_path;
    bool m_top_level = false;
    bool m_timing_at_top_level = false;
};

/// The block-model port behind a graph port.
struct CDB_IBR_BCM_PORT {
    /// "UNDEFINED" for a graph port without one.
    BCM_SYMBOL m_port;
    /// The sub-instance that owns the port, names joined by "/"; empty for a port of the block itself.
    std::string m_path;
    bool m_top_level = false;
};

class HM_API CDB_IBR_GRAPH : public MEM_TRACKED<CDB_IBR_GRAPH> {
public:
    CDB_IBR_GRAPH(CDB_IBR_GRAPH const&) = delete;
    CDB_IBR_GRAPH& operator=(CDB_IBR_GRAPH const&) = delete;

    /// Fatal for a name that the graph lacks.
    unsigned get_port_id(CDB_IBR_SYMBOL name) const;
    /// Fatal for an id that the graph lacks.
    CDB_IBR_PORT const& get_port(unsigned id) const;
    /// The block-model port behind the port of that name, kept by the graph. Fatal for a name that the
    /// graph lacks.
    CDB_IBR_BCM_PORT const& ibr_node_to_bcm_port(CDB_IBR_SYMBOL name) const;

    /// Writes the graph in the dot language to `name`; false when the file cannot be written.
    bool write_dot_file(std::string const& name) const;

private:
    friend class CDB_IBR_BLOCK;
    friend class CDB_IBR_GRAPH_BUILDER;
    friend class CDB_IBR_GRAPH_READER;
    friend class CDB_IBR_GRAPH_REGISTRY;
    friend class CDB_IBR_MANAGER;
    friend class CDB_IBR_MANAGER_BUILDER;

    static constexpr unsigned NONE = 0xFFFFFFFF;
    enum EDGE_KIND : int { FIXED, SWITCHABLE };

    struct EDGE {
        unsigned m_from;
        unsigned m_to;
        EDGE_KIND m_kind;
    };

    explicit CDB_IBR_GRAPH(CDB_IBR_SYMBOL block_type) : m_block_type(block_type) {}

    // Building. A name or an edge given twice is fatal.

    /// A port whose block-model port is `bcm_port` on the sub-instance at `sub_instance_path` ("" for the
    /// block itself, names joined by "/"); a null `bcm_port` means that it has none.
    unsigned add_port(CDB_IBR_SYMBOL name, BCM_SYMBOL bcm_port = {}, std::string sub_instance_path = {},
                      bool top_level = false, bool timing_at_top_level = false);
    unsigned add_edge(CDB_IBR_SYMBOL from, CDB_IBR_SYMBOL to, EDGE_KIND kind);

    // Queries of the stand-in's own.

    CDB_IBR_SYMBOL get_block_type() const { return m_block_type; }
    unsigned get_port_count() const { return static_cast<unsigned>(m_ports.size()); }
    /// The id of the port of that name, or NONE.
    unsigned find_port(CDB_IBR_SYMBOL name) const;
    unsigned get_edge_count() const { return static_cast<unsigned>(m_edges.size()); }
    EDGE const& get_edge(unsigned edge) const { return m_edges[edge]; }
    /// The edge from `from` to `to`, or NONE.
    unsigned find_edge(unsigned from, unsigned to) const;
    /// The edges into and out of a port, in the order in which they were added.
    std::span<unsigned const> fanin_edges(unsigned port) const { return m_fanin[checked(port)]; }
    std::span<unsigned const> fanout_edges(unsigned port) const { return m_fanout[checked(port)]; }
    /// The ports joined to a port by fixed wires.
    std::span<unsigned const> fixed_fanin(unsigned port) const { return m_fixed_fanin[checked(port)]; }
    std::span<unsigned const> fixed_fanout(unsigned port) const { return m_fixed_fanout[checked(port)]; }

    /// The dot text of the graph, switchable edges bold where `marked` holds them and dashed elsewhere.
    bool write_dot(std::string const& name, std::vector<bool> const* marked) const;

    unsigned checked(unsigned port) const {
        HM_CHECK(port < m_ports.size());
        return port;
    }
    static std::uint64_t edge_key(unsigned from, unsigned to) { return std::uint64_t{from} << 32 | to; }

    CDB_IBR_SYMBOL m_block_type;
    std::vector<CDB_IBR_PORT> m_ports;
    std::vector<CDB_IBR_BCM_PORT> m_bcm_ports;
    std::unordered_map<CDB_IBR_SYMBOL, unsigned, std::hash<VSYM>> m_port_ids;
    std::vector<EDGE> m_edges;
    std::unordered_map<std::uint64_t, unsigned> m_edge_ids;
    std::vector<std::vector<unsigned>> m_fanin;
    std::vector<std::vector<unsigned>> m_fanout;
    std::vector<std::vector<unsigned>> m_fixed_fanin;
    std::vector<std::vector<unsigned>> m_fixed_fanout;
};

/// Steps over the ports that drive, or are driven by, one port: those of fixed wires first, then those of
/// routed edges in the order in which they were marked.
class HM_API CDB_IBR_PORT_ID_ITERATOR {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = unsigned;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = unsigned;

    unsigned operator*() const {
        return m_position < m_fixed.size() ? m_fixed[m_position] : m_routed[m_position - m_fixed.size()];
    }
    CDB_IBR_PORT_ID_ITERATOR& operator++() {
        ++m_position;
        return *this;
    }
    bool operator!=(CDB_IBR_PORT_ID_ITERATOR const& other) const { return m_position != other.m_position; }

private:
    friend class CDB_IBR_BLOCK;

    CDB_IBR_PORT_ID_ITERATOR(std::span<unsigned const> fixed, std::span<unsigned const> routed,
                             std::size_t position)
        : m_fixed(fixed), m_routed(routed), m_position(position) {}

    std::span<unsigned const> m_fixed;
    std::span<unsigned const> m_routed;
    std::size_t m_position;
};

/// One placed block: the shared graph, with this block's routed marks and bindings. A binding, once made,
/// lasts as long as the block.
class HM_API CDB_IBR_BLOCK : public MEM_TRACKED<CDB_IBR_BLOCK> {
public:
    CDB_IBR_BLOCK(CDB_IBR_BLOCK const&) = delete;
    CDB_IBR_BLOCK& operator=(CDB_IBR_BLOCK const&) = delete;

    CDB_IBR_GRAPH const* graph() const { return m_graph; }

    /// Clears every routed mark. The bindings stay: they record which atom ports the ports serve, not how
    /// the block is routed.
    void reset_all_routed();
    /// Marks or unmarks one switchable edge. An edge that the graph lacks, or between names that it lacks,
    /// is left unmarked, and `is_routed` tells the caller; a fixed wire is always in use and cannot be
    /// unmarked.
    void set_routed(CDB_IBR_SYMBOL from, CDB_IBR_SYMBOL to, bool routed);
    /// Marks each edge between neighbours of the path. An edge that the graph lacks is fatal: no caller
    /// checks a path afterwards.
    void set_routed(CDB_IBR_SYMBOL_LIST const& path);
    /// Marks the connection from `from` to one of its fan-outs. An edge that the graph lacks is fatal, for
    /// the same reason.
    void route_fanout(CDB_IBR_SYMBOL from, CDB_IBR_SYMBOL to) { mark_existing(from, to); }
    /// Whether the edge is a fixed wire or a marked one; false for an edge that the graph lacks.
    bool is_routed(CDB_IBR_SYMBOL from, CDB_IBR_SYMBOL to) const;

    /// Records that the graph port serves the atom port. A port may serve several atom ports. A name that
    /// the graph lacks is no port: nothing is recorded.
    void bind_graph_port_to_logical_port(CDB_IBR_SYMBOL port, CDB_IBR_LOGICAL_PORT const& logical);
    /// The ids of the ports bound to the atom port, in binding order; empty when none is.
    std::vector<unsigned> const& get_graph_ports_from_logical_port(CDB_IBR_LOGICAL_PORT const& logical) const;

    CDB_IBR_SYMBOL get_port_name(unsigned id) const { return m_graph->get_port(id).get_name(); }

    CDB_IBR_PORT_ID_ITERATOR begin_fanin(unsigned id) const;
    CDB_IBR_PORT_ID_ITERATOR end_fanin(unsigned id) const;
    CDB_IBR_PORT_ID_ITERATOR begin_fanout(unsigned id) const;
    CDB_IBR_PORT_ID_ITERATOR end_fanout(unsigned id) const;

    /// Writes the graph with this block's routed edges in bold; false when the file cannot be written.
    bool write_dot_file(std::string const& name) const;

private:
    friend class CDB_IBR_GRAPH_BUILDER;
    friend class CDB_IBR_GRAPH_READER;
    friend class CDB_IBR_MANAGER;
    friend class CDB_IBR_MANAGER_BUILDER;

    CDB_IBR_BLOCK(CDB_IBR_GRAPH const* graph, GEN_COORD const& coord);

    /// The edge between the two names, or CDB_IBR_GRAPH::NONE when the graph lacks either or the edge.
    unsigned find_edge(CDB_IBR_SYMBOL from, CDB_IBR_SYMBOL to) const;
    /// Marks one edge that must exist.
    void mark_existing(CDB_IBR_SYMBOL from, CDB_IBR_SYMBOL to);
    void set_marked(unsigned edge, bool routed, CDB_IBR_SYMBOL from, CDB_IBR_SYMBOL to);

    /// The neighbours over marked edges, sorted by port and then by marking order; `m_keys` holds the port
    /// in its upper and the marking order in its lower half, `m_ports` the neighbour beside each key.
    struct ADJACENCY {
        std::vector<std::uint64_t> m_keys;
        std::vector<unsigned> m_ports;
    };

    void mark(unsigned edge);
    void unmark(unsigned edge);
    /// The neighbours of `port` over marked edges in marking order; the lists are rebuilt after a change.
    std::span<unsigned const> routed(bool fanin, unsigned port) const;
    void rebuild_adjacency() const;

    CDB_IBR_GRAPH const* m_graph;
    GEN_COORD m_coord;
    /// Per edge: whether a solver marked it.
    std::vector<bool> m_marked;
    /// The marked edges in marking order.
    std::vector<unsigned> m_marks;
    mutable ADJACENCY m_routed_fanin;
    mutable ADJACENCY m_routed_fanout;
    mutable bool m_adjacency_is_stale = false;
    std::map<CDB_IBR_LOGICAL_PORT, std::vector<unsigned>, CDB_IBR_LOGICAL_PORT::ORDER> m_bindings;
};
