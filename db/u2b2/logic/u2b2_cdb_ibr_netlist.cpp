// The occupancy map's lookups in the block's graph.
#include "h/cdb_ibr_netlist_sys.h"
#include "host/design/cdb_ibr_graph.h"

unsigned CDB_IBR_OCCUPANCY_MANAGER::port_id(CDB_IBR_SYMBOL port) const {
    return m_graph->get_port_id(port);
}

CDB_IBR_SYMBOL CDB_IBR_OCCUPANCY_MANAGER::port_name(unsigned id) const {
    return m_graph->get_port(id).get_name();
}
