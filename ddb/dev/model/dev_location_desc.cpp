/*
 * Compares location records, manages the body that a handle owns, and lists the fields that both
 * give to archives. The handle adds no data of its own: it passes on its body, which lists the id
 * and three typed tables.
 */
#include "ddb/dev/model/dev_location_desc.h"

bool DEV_LOCATION_DESC_BODY::operator==(DEV_LOCATION_DESC_BODY const& other) const {
    // Validity is compared as well: two records with equal values still differ when a key is set
    // in only one of them.
    return m_id == other.m_id && m_bool_data.values() == other.m_bool_data.values() &&
           m_int_data.values() == other.m_int_data.values() &&
           m_string_data.values() == other.m_string_data.values() &&
           m_bool_data.validity() == other.m_bool_data.validity() &&
           m_int_data.validity() == other.m_int_data.validity() &&
           m_string_data.validity() == other.m_string_data.validity();
}

void DEV_LOCATION_DESC_BODY::pdb_fields(PDB_FIELDS<DEV_LOCATION_DESC_BODY>& fields) {
    fields.seed(0x71c2e58b);
    PDB_FIELD_AS("m_bool_data", m_bool_data.values());
    PDB_FIELD_AS("m_int_data", m_int_data.values());
    PDB_FIELD_AS("m_string_data", m_string_data.values());
    PDB_FIELD(m_id);
    PDB_FIELD_AS("m_bool_enum_is_valid", m_bool_data.validity());
    PDB_FIELD_AS("m_int_enum_is_valid", m_int_data.validity());
    PDB_FIELD_AS("m_string_enum_is_valid", m_string_data.validity());
}

DEV_LOCATION_DESC::DEV_LOCATION_DESC(DEV_LOCATION_DESC_BODY* body) : m_body(body) {
    // Checked once here, because the handle's equality dereferences the body without a test.
    DEV_CHECK_MSG(body != nullptr, "location != NULL");
}

DEV_LOCATION_DESC::~DEV_LOCATION_DESC() {
    // Only a handle whose reading from an archive stopped half way has no body, and nothing to free.
    delete std::exchange(m_body, nullptr);
}

void DEV_LOCATION_DESC::pdb_fields(PDB_FIELDS<DEV_LOCATION_DESC>& fields) {
    fields.seed(0x0e94b3d7);
    PDB_BODY_FIELD(m_body);
}
