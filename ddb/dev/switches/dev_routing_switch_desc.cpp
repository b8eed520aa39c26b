/*
 * Holds the write side of the routing records: the setters of a switch, the field lists by which
 * bodies and handles are archived, and the constructors by which a handle takes its body. A switch
 * setter tests the key's validity before it stores, because storing makes the key valid. Values
 * and validity are archived as separate fields. A handle archives nothing but its body, so a
 * record's data is reached through the handle's list and then the body's.
 */
#include "ddb/dev/switches/dev_routing_switch_desc.h"

void DEV_ROUTING_SWITCH_DESC_BODY::set_bool_data(DEV_ROUTING_SWITCH_DESC_BOOL_DATA_ENUM key, bool value) {
    // Repeating a key fails even when the second value equals the first, since only validity is
    // looked at.
    DEV_CHECK_MSG(!m_bool_data.is_valid(key), "!this->m_bool_enum_is_valid.get_value(key)");
    m_bool_data.set(key, value);
}

void DEV_ROUTING_SWITCH_DESC_BODY::set_int_data(DEV_ROUTING_SWITCH_DESC_INT_DATA_ENUM key, int value) {
    DEV_CHECK_MSG(!m_int_data.is_valid(key), "!this->m_int_enum_is_valid.get_value(key)");
    m_int_data.set(key, value);
}

void DEV_ROUTING_SWITCH_DESC_BODY::set_string_data(DEV_ROUTING_SWITCH_DESC_STRING_DATA_ENUM key,
                                                   std::string const& value) {
    if (m_string_data.is_valid(key)) {
        // The type key may not have been set yet when the conflict shows up, so the variable
        // starts with a value of its own.
        int type = -1;
        m_int_data.get(DEV_ROUTING_SWITCH_DESC_INT_SWITCH_TYPE, &type);
        // The details go out before the fatal error, whose own text names neither switch, key nor
        // value.
        dev_msg_debug("Error: routing string %s %s %s\n",
                      dstr_get_debug_string(static_cast<DEV_ROUTING_SWITCH_ENUM>(type)),
                      astr_get_debug_string(key), value.c_str());
        DEV_FATAL("Conflicting entries in RSI file");
    }
    m_string_data.set(key, value);
}

void DEV_ROUTING_SWITCH_DESC_BODY::set_2d_int_data(DEV_ROUTING_SWITCH_DESC_2D_INT_DATA_ENUM key,
                                                   DEV_2D_INT_ARRAY value) {
    DEV_CHECK_MSG(!m_2d_int_data.is_valid(key), "!this->m_2d_int_enum_is_valid.get_value(key)");
    // The table came by value, so it is moved into the record rather than copied again.
    m_2d_int_data.set(key, std::move(value));
}

void DEV_ROUTING_SWITCH_DESC_BODY::add_pass_tree_enum(DEV_PASS_TREE_ENUM pass_tree_enum) {
    // DEV_PASS_TREE_MAX itself is refused; the last accepted value is one below it.
    DEV_CHECK_MSG(pass_tree_enum >= 0 && pass_tree_enum < DEV_PASS_TREE_MAX,
                  "pass_tree_enum >= 0 && pass_tree_enum < DEV_PASS_TREE_MAX");
    // Values are kept in the order of the calls, and a repeated one is appended again.
    m_pass_tree_enums.push_back(pass_tree_enum);
}

void DEV_ROUTING_SWITCH_DESC_BODY::pdb_fields(PDB_FIELDS<DEV_ROUTING_SWITCH_DESC_BODY>& fields) {
    fields.seed(0x5d1e0b01);
    PDB_FIELD_AS("m_bool_data", m_bool_data.values());
    PDB_FIELD_AS("m_int_data", m_int_data.values());
    PDB_FIELD_AS("m_string_data", m_string_data.values());
    PDB_FIELD_AS("m_2d_int_data", m_2d_int_data.values());
    PDB_FIELD(m_id);
    // The archived names of the validity fields differ from the members that hold them: validity
    // lives inside the typed fields, next to the values.
    PDB_FIELD_AS("m_int_enum_is_valid", m_int_data.validity());
    PDB_FIELD_AS("m_bool_enum_is_valid", m_bool_data.validity());
    PDB_FIELD_AS("m_2d_int_enum_is_valid", m_2d_int_data.validity());
    PDB_FIELD_AS("m_string_enum_is_valid", m_string_data.validity());
    PDB_FIELD(m_pass_tree_enums);
}

void DEV_PASS_TREE_DESC_BODY::pdb_fields(PDB_FIELDS<DEV_PASS_TREE_DESC_BODY>& fields) {
    fields.seed(0x5d1e0b02);
    PDB_FIELD_AS("m_int_data", m_int_data.values());
    PDB_FIELD_AS("m_2d_int_data", m_2d_int_data.values());
    PDB_FIELD(m_id);
    PDB_FIELD_AS("m_int_enum_is_valid", m_int_data.validity());
    PDB_FIELD_AS("m_2d_int_enum_is_valid", m_2d_int_data.validity());
}

void DEV_ROUTING_GLOBAL_INFO_BODY::pdb_fields(PDB_FIELDS<DEV_ROUTING_GLOBAL_INFO_BODY>& fields) {
    fields.seed(0x5d1e0b03);
    // The same split of values and validity as in the pass tree's list, but with m_id at the end.
    PDB_FIELD_AS("m_int_data", m_int_data.values());
    PDB_FIELD_AS("m_2d_int_data", m_2d_int_data.values());
    PDB_FIELD_AS("m_int_enum_is_valid", m_int_data.validity());
    PDB_FIELD_AS("m_2d_int_enum_is_valid", m_2d_int_data.validity());
    PDB_FIELD(m_id);
}

DEV_ROUTING_SWITCH_DESC::DEV_ROUTING_SWITCH_DESC(DEV_ROUTING_SWITCH_DESC_BODY* routing_switch)
    : m_body(routing_switch) {
    // The body is already owned when the check runs; the check only refuses null.
    DEV_CHECK(routing_switch != NULL);
}

// Only an archive that failed half-way leaves a handle without its body.
DEV_ROUTING_SWITCH_DESC::~DEV_ROUTING_SWITCH_DESC() = default;

void DEV_ROUTING_SWITCH_DESC::pdb_fields(PDB_FIELDS<DEV_ROUTING_SWITCH_DESC>& fields) {
    fields.seed(0x5d1e0b04);
    // The owned body is the handle's only field.
    PDB_FIELD(m_body);
}

DEV_PASS_TREE_DESC::DEV_PASS_TREE_DESC(DEV_PASS_TREE_DESC_BODY* pass_tree) : m_body(pass_tree) {
    DEV_CHECK(pass_tree != NULL);
}

// Only an archive that failed half-way leaves a handle without its body.
DEV_PASS_TREE_DESC::~DEV_PASS_TREE_DESC() = default;

void DEV_PASS_TREE_DESC::pdb_fields(PDB_FIELDS<DEV_PASS_TREE_DESC>& fields) {
    fields.seed(0x5d1e0b05);
    PDB_FIELD(m_body);
}

DEV_ROUTING_GLOBAL_INFO::DEV_ROUTING_GLOBAL_INFO(DEV_ROUTING_GLOBAL_INFO_BODY* routing_global_info)
    : m_body(routing_global_info) {
    DEV_CHECK(routing_global_info != NULL);
}

// Only an archive that failed half-way leaves a handle without its body.
DEV_ROUTING_GLOBAL_INFO::~DEV_ROUTING_GLOBAL_INFO() = default;

void DEV_ROUTING_GLOBAL_INFO::pdb_fields(PDB_FIELDS<DEV_ROUTING_GLOBAL_INFO>& fields) {
    fields.seed(0x5d1e0b06);
    PDB_FIELD(m_body);
}
