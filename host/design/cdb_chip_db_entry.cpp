#include "host/design/cdb_chip_db_entry.h"

CDB_CHIP_DB_ENTRY::~CDB_CHIP_DB_ENTRY() {
    // The routing netlist refers to the atoms; it goes first.
    m_ibr_manager.reset();
    m_routing.reset();
    m_atoms.reset();
}

std::string CDB_CHIP_DB_ENTRY::get_device_name() const {
    return m_part == DEV_PART_INVALID ? std::string() : dstr_get_debug_string(m_part);
}

void CDB_CHIP_DB_ENTRY::set_atom_netlist(CDB_ATOM_NETLIST* netlist) {
    if (m_routing && m_routing->get_atom_netlist() != netlist)
        m_routing.reset();
    keep(m_atoms, netlist);
    if (netlist && !m_routing)
        m_routing.reset(new CDB_RE_NETLIST(netlist));
}
