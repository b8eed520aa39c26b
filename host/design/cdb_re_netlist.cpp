/*
 * Builds and walks a graph of routing nodes joined by input and output terms. The netlist makes
 * nodes first, then terms on them, and connect links an output term to its sinks as a singly
 * linked chain, which get_first_fanout and get_next_fanout follow. Nodes are freed by the
 * destructor and terms live in the netlist's deques, so pointers to either end with the netlist.
 */
#include "host/design/cdb_re_netlist.h"

CDB_RE_OBJECT* CDB_RE_ITERM::get_next_fanout() const {
    return m_next;
}

unsigned CDB_RE_NODE::get_global_id() const {
    switch (m_gid.m_tag) {
    case 2: return m_gid.m_gid;
    // Tag 1 passes the question to the other node, so a chain of such nodes must not lead back to
    // itself.
    case 1: return m_gid.m_object ? m_gid.m_object->get_global_id() : 0xFFFFFFFF;
    default: return 0xFFFFFFFF;
    }
}

CDB_RE_ITERM* CDB_RE_NODE::get_input_term_by_type(DB_INPUT_PORT_TYPE type, unsigned index) const {
    for (CDB_RE_ITERM* term : m_iterms)
        if (term->get_type() == type && term->get_index() == index)
            return term;
    return nullptr;
}

CDB_RE_OBJECT* CDB_RE_NODE::get_first_fanout() const {
    for (CDB_RE_OTERM const* term : m_oterms)
        if (CDB_RE_OBJECT* const first = term->get_first_fanout())
            return first;
    return nullptr;
}

CDB_RE_NETLIST::~CDB_RE_NETLIST() {
    for (CDB_RE_NODE* node : m_nodes)
        delete node;
}

CDB_RE_NODE* CDB_RE_NETLIST::create_node(CDB_RE_NODE::NODE_KIND kind, unsigned gid, DEV_ELEMENT_ENUM element,
                                         std::string instance_name, bool is_src_or_dest) {
    CDB_RE_NODE* const node = create_node_with_gid(kind, {2, gid, nullptr}, element);
    node->m_instance_name = std::move(instance_name);
    node->m_is_src_or_dest = is_src_or_dest;
    return node;
}

CDB_RE_NODE* CDB_RE_NETLIST::create_node_with_gid(CDB_RE_NODE::NODE_KIND kind, CDB_RE_GID gid,
                                                  DEV_ELEMENT_ENUM element) {
    auto* const node = new CDB_RE_NODE;
    node->m_node_kind = kind;
    node->m_gid = gid;
    node->m_element = element;
    m_nodes.push_back(node);
    return node;
}

CDB_RE_ITERM* CDB_RE_NETLIST::create_input_term(CDB_RE_NODE* node, DB_INPUT_PORT_TYPE type, unsigned index) {
    CDB_RE_ITERM& term = m_iterms.emplace_back();
    term.m_node = node;
    term.m_type = type;
    term.m_index = index;
    // Nodes and chains keep the term's address, so the container must never move its elements.
    node->m_iterms.push_back(&term);
    // Kept again as a base pointer, because the iterators read their array back as base pointers.
    node->m_iterm_objects.push_back(&term);
    return &term;
}

CDB_RE_OTERM* CDB_RE_NETLIST::create_output_term(CDB_RE_NODE* node, DB_OUTPUT_PORT_TYPE type) {
    CDB_RE_OTERM& term = m_oterms.emplace_back();
    term.m_node = node;
    term.m_type = type;
    node->m_oterms.push_back(&term);
    node->m_oterm_objects.push_back(&term);
    return &term;
}

// After sinks a and b are joined in that order, m_first is a, a's m_next is b and m_last is b.
void CDB_RE_NETLIST::connect(CDB_RE_OTERM* source, CDB_RE_ITERM* sink) {
    HM_CHECK(sink->m_source == nullptr);
    sink->m_source = source;
    if (source->m_last)
        source->m_last->m_next = sink;
    else
        source->m_first = sink;
    source->m_last = sink;
}
