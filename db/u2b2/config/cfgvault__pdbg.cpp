// The transfers of the persisted classes: one field list each, shared by reading, writing and the layout
// hash.

#include "db/u2b2/config/u2b2_cfg_db_manager.h"

PDB_SEGMENT& operator<<(GEN_COORD& coord, PDB_SEGMENT& segment) {
    segment.serialize_begin(pdb_class_info_of<GEN_COORD>());
    segment.transfer("m_data", coord.m_data);
    segment.serialize_end();
    return segment;
}

void U2B2_CFG_DB_MANAGER::pdb_fields(PDB_FIELDS<U2B2_CFG_DB_MANAGER>& fields) {
    fields.seed(0x6373C104);
    PDB_FIELD(m_id_to_location);
}
