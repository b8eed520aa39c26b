#include "host/design/cdb_ibr_graph.h"

#include <algorithm>
#include <fstream>

unsigned CDB_IBR_GRAPH::add_port(CDB_IBR_SYMBOL name, BCM_SYMBOL bcm_port, std::string sub_instance_path,
                                 bool top_level, bool timing_at_top_level) {
    HM_CHECK(!name.is_null());
    auto const id = static_cast<unsigned>(m_ports.size());
    auto const [place, is_new] = m_port_ids.emplace(name, id);
    HM_CHECK_MSG(is_new, std::string("In-block routing port given twice: ") + name.cname());
    CDB_IBR_PORT& port = m_ports.emplace_back();
    port.m_name = name;
    port.m_bcm_port = bcm_port;
    port.m_sub_instance_path = std::move(sub_instance_path);
    port.m_top_level = top_level;
    port.m_timing_at_top_level = timing_at_top_level;
    if (bcm_port.is_null())
        m_bcm_ports.push_back({BCM_SYMBOL("UNDEFINED"), "", false});
    else
        m_bcm_ports.push_back({bcm_port, port.m_sub_instance_path, top_level});
    m_fanin.emplace_back();
    m_fanout.emplace_back();
    m_fixed_fanin.emplace_back();
    m_fixed_fanout.emplace_back();
    return id;
}

unsigned CDB_IBR_GRAPH::add_edge(CDB_IBR_SYMBOL from, CDB_IBR_SYMBOL to, EDGE_KIND kind) {
    unsigned const source = get_port_id(from);
    unsigned const sink = get_port_id(to);
    auto const id = static_cast<unsigned>(m_edges.size());
    auto const [place, is_new] = m_edge_ids.emplace(edge_key(source, sink), id);
    HM_CHECK_MSG(is_new,
                 std::string("In-block routing edge given twice: ") + from.cname() + " -> " + to.cname());
    m_edges.push_back({source, sink, kind});
    m_fanout[source].push_back(id);
    m_fanin[sink].push_back(id);
    if (kind == FIXED) {
        m_fixed_fanout[source].push_back(sink);
        m_fixed_fanin[sink].push_back(source);
    }
    return id;
}

unsigned CDB_IBR_GRAPH::find_port(CDB_IBR_SYMBOL name) const {
    auto const found = m_port_ids.find(name);
    return found == m_port_ids.end() ? NONE : found->second;
}

unsigned CDB_IBR_GRAPH::get_port_id(CDB_IBR_SYMBOL name) const {
    unsigned const id = find_port(name);
    if (id == NONE) {
        HM_FATAL(std::string("Unknown in-block routing port ") + name.cname() + " of " +
                 m_block_type.cname());
    }
    return id;
}

CDB_IBR_PORT const& CDB_IBR_GRAPH::get_port(unsigned id) const {
    HM_CHECK(id < m_ports.size());
    return m_ports[id];
}

CDB_IBR_BCM_PORT const& CDB_IBR_GRAPH::ibr_node_to_bcm_port(CDB_IBR_SYMBOL name) const {
    return m_bcm_ports[get_port_id(name)];
}

unsigned CDB_IBR_GRAPH::find_edge(unsigned from, unsigned to) const {
    auto const found = m_edge_ids.find(edge_key(from, to));
    return found == m_edge_ids.end() ? NONE : found->second;
}

bool CDB_IBR_GRAPH::write_dot(std::string const& name, std::vector<bool> const* marked) const {
    CDB_IBR_GRAPH const& graph = *this;
    std::ofstream out(name);
    if (!out)
        return false;
    out << "digraph \"" << graph.get_block_type().cname() << "\" {\n";
    for (unsigned id = 0; id < graph.get_port_count(); ++id)
        out << "  p" << id << " [label=\"" << graph.get_port(id).get_name().cname() << "\"];\n";
    for (unsigned edge = 0; edge < graph.get_edge_count(); ++edge) {
        CDB_IBR_GRAPH::EDGE const& e = graph.get_edge(edge);
        bool const is_used = e.m_kind == CDB_IBR_GRAPH::FIXED || (marked && (*marked)[edge]);
        out << "  p" << e.m_from << " -> p" << e.m_to;
        if (e.m_kind == CDB_IBR_GRAPH::SWITCHABLE)
            out << (is_used ? " [style=bold]" : " [style=dashed]");
        out << ";\n";
    }
    out << "}\n";
    return static_cast<bool>(out.flush());
}

bool CDB_IBR_GRAPH::write_dot_file(std::string const& name) const {
    return write_dot(name, nullptr);
}

CDB_IBR_BLOCK::CDB_IBR_BLOCK(CDB_IBR_GRAPH const* graph, GEN_COORD const& coord)
    : m_graph(graph), m_coord(coord), m_marked(graph->get_edge_count(), false) {
    HM_CHECK(graph != nullptr);
}

void CDB_IBR_BLOCK::reset_all_routed() {
    for (unsigned const edge : m_marks)
        m_marked[edge] = false;
    m_marks.clear();
    m_adjacency_is_stale = true;
}

void CDB_IBR_BLOCK::mark(unsigned edge) {
    if (m_marked[edge])
        return;
    m_marked[edge] = true;
    m_marks.push_back(edge);
    m_adjacency_is_stale = true;
}

void CDB_IBR_BLOCK::unmark(unsigned edge) {
    if (!m_marked[edge])
        return;
    m_marked[edge] = false;
    std::erase(m_marks, edge);
    m_adjacency_is_stale = true;
}

void CDB_IBR_BLOCK::rebuild_adjacency() const {
    auto const build = [this](ADJACENCY& adjacency, bool fanin) {
        std::vector<std::pair<std::uint64_t, unsigned>> entries;
        entries.reserve(m_marks.size());
        for (std::size_t order = 0; order < m_marks.size(); ++order) {
            CDB_IBR_GRAPH::EDGE const& e = m_graph->get_edge(m_marks[order]);
            unsigned const port = fanin ? e.m_to : e.m_from;
            entries.emplace_back(std::uint64_t{port} << 32 | order, fanin ? e.m_from : e.m_to);
        }
        std::ranges::sort(entries);
        adjacency.m_keys.clear();
        adjacency.m_ports.clear();
        for (auto const& [key, neighbour] : entries) {
            adjacency.m_keys.push_back(key);
            adjacency.m_ports.push_back(neighbour);
        }
    };
    build(m_routed_fanin, true);
    build(m_routed_fanout, false);
    m_adjacency_is_stale = false;
}

unsigned CDB_IBR_BLOCK::find_edge(CDB_IBR_SYMBOL from, CDB_IBR_SYMBOL to) const {
    unsigned const source = m_graph->find_port(from);
    unsigned const sink = m_graph->find_port(to);
    if (source == CDB_IBR_GRAPH::NONE || sink == CDB_IBR_GRAPH::NONE)
        return CDB_IBR_GRAPH::NONE;
    return m_graph->find_edge(source, sink);
}

void CDB_IBR_BLOCK::set_marked(unsigned edge, bool routed, CDB_IBR_SYMBOL from, CDB_IBR_SYMBOL to) {
    if (m_graph->get_edge(edge).m_kind == CDB_IBR_GRAPH::FIXED) {
        HM_CHECK_MSG(routed,
                     std::string("A fixed wire cannot be unrouted: ") + from.cname() + " -> " + to.cname());
        return;
    }
    if (routed)
        mark(edge);
    else
        unmark(edge);
}

void CDB_IBR_BLOCK::set_routed(CDB_IBR_SYMBOL from, CDB_IBR_SYMBOL to, bool routed) {
    unsigned const edge = find_edge(from, to);
    if (edge != CDB_IBR_GRAPH::NONE)
        set_marked(edge, routed, from, to);
}

void CDB_IBR_BLOCK::mark_existing(CDB_IBR_SYMBOL from, CDB_IBR_SYMBOL to) {
    unsigned const edge = m_graph->find_edge(m_graph->get_port_id(from), m_graph->get_port_id(to));
    if (edge == CDB_IBR_GRAPH::NONE) {
        HM_FATAL(std::string("No in-block routing edge ") + from.cname() + " -> " + to.cname() + " in " +
                 m_graph->get_block_type().cname());
    }
    set_marked(edge, true, from, to);
}

void CDB_IBR_BLOCK::set_routed(CDB_IBR_SYMBOL_LIST const& path) {
    for (std::size_t i = 1; i < path.size(); ++i)
        mark_existing(path[i - 1], path[i]);
}

bool CDB_IBR_BLOCK::is_routed(CDB_IBR_SYMBOL from, CDB_IBR_SYMBOL to) const {
    unsigned const edge = find_edge(from, to);
    if (edge == CDB_IBR_GRAPH::NONE)
        return false;
    return m_graph->get_edge(edge).m_kind == CDB_IBR_GRAPH::FIXED || m_marked[edge];
}

void CDB_IBR_BLOCK::bind_graph_port_to_logical_port(CDB_IBR_SYMBOL port,
                                                    CDB_IBR_LOGICAL_PORT const& logical) {
    unsigned const id = m_graph->find_port(port);
    if (id == CDB_IBR_GRAPH::NONE)
        return;
    std::vector<unsigned>& ports = m_bindings[logical];
    if (std::ranges::find(ports, id) == ports.end())
        ports.push_back(id);
}

std::vector<unsigned> const&
CDB_IBR_BLOCK::get_graph_ports_from_logical_port(CDB_IBR_LOGICAL_PORT const& logical) const {
    static std::vector<unsigned> const s_none;
    auto const found = m_bindings.find(logical);
    return found == m_bindings.end() ? s_none : found->second;
}

std::span<unsigned const> CDB_IBR_BLOCK::routed(bool fanin, unsigned port) const {
    if (m_adjacency_is_stale)
        rebuild_adjacency();
    ADJACENCY const& adjacency = fanin ? m_routed_fanin : m_routed_fanout;
    std::uint64_t const first = std::uint64_t{port} << 32;
    auto const begin = std::ranges::lower_bound(adjacency.m_keys, first);
    auto const end = std::ranges::lower_bound(adjacency.m_keys, first + (std::uint64_t{1} << 32));
    auto const offset = static_cast<std::size_t>(begin - adjacency.m_keys.begin());
    return std::span<unsigned const>(adjacency.m_ports)
        .subspan(offset, static_cast<std::size_t>(end - begin));
}

CDB_IBR_PORT_ID_ITERATOR CDB_IBR_BLOCK::begin_fanin(unsigned id) const {
    return {m_graph->fixed_fanin(id), routed(true, id), 0};
}

CDB_IBR_PORT_ID_ITERATOR CDB_IBR_BLOCK::end_fanin(unsigned id) const {
    auto const fixed = m_graph->fixed_fanin(id);
    auto const marked = routed(true, id);
    return {fixed, marked, fixed.size() + marked.size()};
}

CDB_IBR_PORT_ID_ITERATOR CDB_IBR_BLOCK::begin_fanout(unsigned id) const {
    return {m_graph->fixed_fanout(id), routed(false, id), 0};
}

CDB_IBR_PORT_ID_ITERATOR CDB_IBR_BLOCK::end_fanout(unsigned id) const {
    auto const fixed = m_graph->fixed_fanout(id);
    auto const marked = routed(false, id);
    return {fixed, marked, fixed.size() + marked.size()};
}

bool CDB_IBR_BLOCK::write_dot_file(std::string const& name) const {
    return m_graph->write_dot(name, &m_marked);
}
