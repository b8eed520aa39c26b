/*
 * Turns queued register records into timing maps. The per-atom commit filters the queue, numbers
 * the bits of each port symbol in queue order and hands every match to the single-record commit,
 * which builds the flagged port and stores it.
 */
#include "db/u2b2/framework/u2b2_register_mapping.h"

#include "db/u2b2/framework/u2b2_port_map_db.h"

#include <cstdint>
#include <unordered_map>

void u2b2_commit_register_mappings_for_atom(REGISTER_MAPPING_LIST const& mappings, U2B2_PORT_MAP_DB* db,
                                            unsigned atom_id) {
    std::unordered_map<std::uint32_t, unsigned short> offsets;
    for (REGISTER_MAPPING const& record : mappings) {
        if (record.m_atom_id != atom_id)
            continue;
        // An unseen symbol starts at 0, so records for ports A, B, A get offsets 0, 0, 1.
        unsigned short& offset = offsets[record.m_port.get_handle()];
        u2b2_commit_register_mapping(db, record, offset);
        ++offset;
    }
}

void u2b2_commit_register_mapping(U2B2_PORT_MAP_DB* db, REGISTER_MAPPING const& mapping,
                                  unsigned short offset) {
    static VSYM const register_namespace = VSYM::use_namespace("REGISTER");
    U2B2_LOGICAL_PORT port(mapping.m_atom_id, VSYM::use(register_namespace, mapping.m_port.cname()), offset);
    // The database files the port in its atom's register or unregister list by these flags.
    port.m_is_register = !mapping.m_is_unregister;
    port.m_is_unregister = mapping.m_is_unregister;
    db->map(port, mapping.m_port_id, U2B2_PORT_MAP_TYPE_ENUM::TIMING);
}
