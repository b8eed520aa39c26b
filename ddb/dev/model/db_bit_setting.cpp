#include "ddb/dev/model/db_bit_setting.h"

#include "h/pdb_stl_sys.h"

void DB_BIT_SETTING::pdb_fields(PDB_FIELDS<DB_BIT_SETTING>& fields) {
    fields.seed(0x7b15e402);
    PDB_FIELD_AS("bit", m_bit);
    PDB_FIELD_AS("setting", m_setting);
}

void DB_SIGNAL_SETTING::pdb_fields(PDB_FIELDS<DB_SIGNAL_SETTING>& fields) {
    fields.seed(0x7b15e403);
    PDB_FIELD_AS("signal", m_signal);
    PDB_FIELD_AS("setting", m_setting);
}

void DB_BIT_SETTING_ARRAY_SHELL::pdb_fields(PDB_FIELDS<DB_BIT_SETTING_ARRAY_SHELL>& fields) {
    fields.seed(0x7b15e404);
    PDB_FIELD(m_data);
}
