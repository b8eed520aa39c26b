#include "ddb/dev/model/dev_port_desc.h"

void DEV_PORT_DESC_BODY::pdb_fields(PDB_FIELDS<DEV_PORT_DESC_BODY>& fields) {
    fields.seed(0x3d1f7a29);
    PDB_FIELD_AS("m_bool_data", m_bool_data.values());
    PDB_FIELD_AS("m_int_data", m_int_data.values());
    PDB_FIELD_AS("m_string_data", m_string_data.values());
    PDB_FIELD(m_id);
    PDB_FIELD_AS("m_bool_enum_is_valid", m_bool_data.validity());
    PDB_FIELD_AS("m_int_enum_is_valid", m_int_data.validity());
    PDB_FIELD_AS("m_string_enum_is_valid", m_string_data.validity());
}

DEV_PORT_DESC::DEV_PORT_DESC(DEV_PORT_DESC_BODY* body) : m_body(body) {
    DEV_CHECK_MSG(body != nullptr, "port != NULL");
}

DEV_PORT_DESC::~DEV_PORT_DESC() {
    // Only a handle whose reading from an archive stopped half way has no body, and nothing to free.
    delete std::exchange(m_body, nullptr);
}

void DEV_PORT_DESC::pdb_fields(PDB_FIELDS<DEV_PORT_DESC>& fields) {
    fields.seed(0x5b80c4e1);
    PDB_BODY_FIELD(m_body);
}
