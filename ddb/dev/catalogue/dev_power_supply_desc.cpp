/*
 * Stores a supply record and its handle through the archive layer, and makes the handle the owner
 * of its body. The body lists its five typed tables as separate values and validity parts, plus
 * the supply number; the handle lists its body pointer.
 */
#include "ddb/dev/catalogue/dev_power_supply_desc.h"

#include "h/pdb_stl_sys.h"

#include <utility>

void DEV_POWER_SUPPLY_DESC_BODY::pdb_fields(PDB_FIELDS<DEV_POWER_SUPPLY_DESC_BODY>& fields) {
    fields.seed(0x7a4c19e5);
    PDB_FIELD_AS("m_bool_data", m_bool_data.values());
    PDB_FIELD_AS("m_int_data", m_int_data.values());
    PDB_FIELD_AS("m_enum_data", m_enum_data.values());
    PDB_FIELD_AS("m_string_data", m_string_data.values());
    PDB_FIELD_AS("m_2d_int_data", m_2d_int_data.values());
    PDB_FIELD(m_power_supply_enum);
    // A kind added to the body needs an entry here as well as one for its values.
    PDB_FIELD_AS("m_bool_enum_is_valid", m_bool_data.validity());
    PDB_FIELD_AS("m_int_enum_is_valid", m_int_data.validity());
    PDB_FIELD_AS("m_enum_enum_is_valid", m_enum_data.validity());
    PDB_FIELD_AS("m_string_enum_is_valid", m_string_data.validity());
    PDB_FIELD_AS("m_2d_int_enum_is_valid", m_2d_int_data.validity());
}

DEV_POWER_SUPPLY_DESC::DEV_POWER_SUPPLY_DESC(DEV_POWER_SUPPLY_DESC_BODY* body) : m_body(body) {
    DEV_CHECK_MSG(body != nullptr, "power_supply_desc != NULL");
}

DEV_POWER_SUPPLY_DESC::~DEV_POWER_SUPPLY_DESC() {
    // A default-constructed handle has a null body until an archive fills it, so destroying it
    // before then stops here.
    DEV_CHECK_MSG(m_body != nullptr, "this->m_body != NULL");
    delete std::exchange(m_body, nullptr);
}

void DEV_POWER_SUPPLY_DESC::pdb_fields(PDB_FIELDS<DEV_POWER_SUPPLY_DESC>& fields) {
    fields.seed(0x2e9b6d03);
    PDB_FIELD(m_body);
}
