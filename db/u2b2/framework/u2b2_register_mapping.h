// Register-port timing maps that a creator queues while it walks a block and commits once it knows each
// atom's ports: the k-th record of a port symbol of one atom lands at bit offset k - 1.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/u2b2_port_map_db_sys.h"
#include "h/vsym_sys.h"
#include "host/core/mem_manager.h"
#include "host/design/vgl_forest.h"

#include <list>

class U2B2_PORT_MAP_DB;

/// A register-port timing map waiting for its commit. The flag is false for a register mapping and true
/// for an unregister mapping; the committed port carries the matching flag.
struct REGISTER_MAPPING {
    unsigned int m_atom_id = 0;
    /// Names the atom's register port; committed in namespace "REGISTER".
    VSYM m_port;
    VGL::UID32 m_port_id = 0;
    bool m_is_unregister = false;
};

/// Pending register mappings in the order queued.
using REGISTER_MAPPING_LIST = std::list<REGISTER_MAPPING, MEM_STL_ALLOCATOR<REGISTER_MAPPING>>;

/// Maps the queued records of one atom, the k-th record of a port symbol at bit offset k - 1, in the
/// timing map. The queue keeps its records.
U2B2_CDB_API void u2b2_commit_register_mappings_for_atom(REGISTER_MAPPING_LIST const& mappings,
                                                         U2B2_PORT_MAP_DB* db, unsigned atom_id);
/// Maps one record at one bit offset in the timing map, with the register flag that its record names.
U2B2_CDB_API void u2b2_commit_register_mapping(U2B2_PORT_MAP_DB* db, REGISTER_MAPPING const& mapping,
                                               unsigned short offset);
