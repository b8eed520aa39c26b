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
