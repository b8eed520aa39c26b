// Fills the static graph of a block type. For the host's graphs and the tests; no library includes it.
#pragma once

#include "host/design/cdb_ibr_graph.h"

class CDB_IBR_GRAPH_BUILDER {
public:
    explicit CDB_IBR_GRAPH_BUILDER(CDB_IBR_GRAPH& graph) : m_graph(graph) {}

    /// A port whose block-model port is `bcm_port` on the sub-instance at `sub_instance_path` ("" for the
    /// block itself); a null `bcm_port` means that it has none. A name given twice is fatal.
    unsigned add_port(CDB_IBR_SYMBOL name, BCM_SYMBOL bcm_port = {}, std::string sub_instance_path = {},
                      bool top_level = false, bool timing_at_top_level = false) {
        return m_graph.add_port(name, bcm_port, std::move(sub_instance_path), top_level, timing_at_top_level);
    }
    /// An edge between two ports of the graph; an edge given twice is fatal.
    unsigned add_edge(CDB_IBR_SYMBOL from, CDB_IBR_SYMBOL to, CDB_IBR_GRAPH::EDGE_KIND kind) {
        return m_graph.add_edge(from, to, kind);
    }

private:
    CDB_IBR_GRAPH& m_graph;
};
