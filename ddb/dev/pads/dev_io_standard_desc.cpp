/*
 * Implements the drive strength part of an I/O standard descriptor, and the archive field lists of
 * descriptors, rules and their handles. A strength is offered by add_current_enum, which both
 * lists it and sets its validity bit; the current getters consult that bit, while the current
 * setters leave it alone. The bodies hold the data, and the handles store only their body, which
 * must be present when a handle is destroyed.
 */
#include "ddb/dev/pads/dev_io_standard_desc.h"

#include <algorithm>

void DEV_IO_STANDARD_DESC_BODY::check_current(DEV_CURRENT_STRENGTH_ENUM current_enum) {
    // The cast turns a negative number into a very large one, so the single comparison covers both
    // bounds.
    DEV_CHECK_MSG(static_cast<unsigned>(current_enum) < DEV_CURRENT_STRENGTH_MAX,
                  "current_enum >= 0 && current_enum < DEV_CURRENT_STRENGTH_MAX");
}

void DEV_IO_STANDARD_DESC_BODY::add_current_enum(DEV_CURRENT_STRENGTH_ENUM current_enum) {
    // Must come first: the strength is used below as an index into the bit vector.
    check_current(current_enum);
    m_current_set.push_back(current_enum);
    m_current_enum_is_valid.set_value(current_enum, true);
}

bool DEV_IO_STANDARD_DESC_BODY::is_valid_current_enum(DEV_CURRENT_STRENGTH_ENUM current_enum) const {
    // The range test guards the bit lookup, so a strength out of range answers false here instead
    // of being fatal.
    return static_cast<unsigned>(current_enum) < DEV_CURRENT_STRENGTH_MAX &&
           m_current_enum_is_valid[current_enum];
}

void DEV_IO_STANDARD_DESC_BODY::set_real_vcc_current(DEV_CURRENT_STRENGTH_ENUM current_enum, int value) {
    // Only the range is checked and no validity bit is set, so the current may be stored before or
    // after the strength is offered, but stays unreadable until it is.
    check_current(current_enum);
    m_real_vcc_current[current_enum] = value;
}

void DEV_IO_STANDARD_DESC_BODY::set_real_gnd_current(DEV_CURRENT_STRENGTH_ENUM current_enum, int value) {
    check_current(current_enum);
    m_real_gnd_current[current_enum] = value;
}

int DEV_IO_STANDARD_DESC_BODY::get_real_vcc_current(DEV_CURRENT_STRENGTH_ENUM current_enum) const {
    check_current(current_enum);
    // Tests that the strength is offered, not that a current was stored: an offered strength
    // without a stored current reads 0.
    DEV_CHECK(this->is_valid_current_enum(current_enum));
    return m_real_vcc_current[current_enum];
}

int DEV_IO_STANDARD_DESC_BODY::get_real_gnd_current(DEV_CURRENT_STRENGTH_ENUM current_enum) const {
    check_current(current_enum);
    DEV_CHECK(this->is_valid_current_enum(current_enum));
    return m_real_gnd_current[current_enum];
}

// Values and validity bits of a kind are listed apart, with the table bits last. A kind added to
// the body needs both entries, since a value without its bit could not be told from an unset one.
void DEV_IO_STANDARD_DESC_BODY::pdb_fields(PDB_FIELDS<DEV_IO_STANDARD_DESC_BODY>& fields) {
    fields.seed(0x1d5e0c21);
    PDB_FIELD_AS("m_bool_data", m_bool.values());
    PDB_FIELD_AS("m_int_data", m_int.values());
    PDB_FIELD_AS("m_string_data", m_string.values());
    PDB_FIELD_AS("m_2d_int_data", m_2d_int.values());
    PDB_FIELD(m_current_set);
    PDB_FIELD(m_real_gnd_current);
    PDB_FIELD(m_real_vcc_current);
    PDB_FIELD_AS("m_bool_enum_is_valid", m_bool.validity());
    PDB_FIELD_AS("m_int_enum_is_valid", m_int.validity());
    PDB_FIELD_AS("m_string_enum_is_valid", m_string.validity());
    PDB_FIELD(m_current_enum_is_valid);
    PDB_FIELD_AS("m_2d_int_enum_is_valid", m_2d_int.validity());
}

DEV_IO_STANDARD_DESC::~DEV_IO_STANDARD_DESC() {
    // Runs while m_body is still held, as members are destroyed after the destructor's own code. A
    // handle built without a body must therefore have been given one before it goes away.
    DEV_CHECK(this->m_body != NULL);
}

void DEV_IO_STANDARD_DESC::pdb_fields(PDB_FIELDS<DEV_IO_STANDARD_DESC>& fields) {
    fields.seed(0x1d5e0c20);
    PDB_FIELD(m_body);
}

// The same layout as the descriptor's body, values first and then bits, without tables and
// currents.
void DEV_IO_RULE_BODY::pdb_fields(PDB_FIELDS<DEV_IO_RULE_BODY>& fields) {
    fields.seed(0x10e1e521);
    PDB_FIELD_AS("m_bool_data", m_bool.values());
    PDB_FIELD_AS("m_int_data", m_int.values());
    PDB_FIELD_AS("m_string_data", m_string.values());
    PDB_FIELD_AS("m_bool_enum_is_valid", m_bool.validity());
    PDB_FIELD_AS("m_int_enum_is_valid", m_int.validity());
    PDB_FIELD_AS("m_string_enum_is_valid", m_string.validity());
}

DEV_IO_RULE::~DEV_IO_RULE() {
    DEV_CHECK(this->m_body != NULL);
}

void DEV_IO_RULE::pdb_fields(PDB_FIELDS<DEV_IO_RULE>& fields) {
    fields.seed(0x10e1e520);
    PDB_FIELD(m_body);
}
