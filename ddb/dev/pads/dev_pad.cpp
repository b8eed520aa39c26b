#include "ddb/dev/pads/dev_pad.h"

#include <algorithm>

namespace {

void check_io_standard(DEV_IO_STANDARD_ENUM io_standard_enum) {
    DEV_CHECK_MSG(io_standard_enum > DEV_IO_STANDARD_INVALID && io_standard_enum < DEV_IO_STANDARD_MAX,
                  "io_standard_enum > DEV_IO_STANDARD_INVALID && io_standard_enum < DEV_IO_STANDARD_MAX");
}

/// The first body up the chain from `pad` that holds the key, or null.
template <class KEY, class HOLDS>
DEV_PAD_BODY const* holder_of(DEV_PAD_BODY const* pad, KEY key, HOLDS holds) {
    dev_check_key(key);
    for (; pad; pad = pad->get_default_pad_body()) {
        if (holds(*pad))
            return pad;
    }
    return nullptr;
}

} // namespace

DEV_PAD_BODY::~DEV_PAD_BODY() {
    remove_all_io_standards();
    m_default_pad_body = nullptr;
}

bool DEV_PAD_BODY::is_valid_bool_enum(DEV_PAD_BOOL_DATA_ENUM key) const {
    for (DEV_PAD_BODY const* pad = this; pad; pad = pad->m_default_pad_body) {
        if (pad->m_bool.is_valid(key))
            return true;
    }
    return false;
}

bool DEV_PAD_BODY::is_valid_int_enum(DEV_PAD_INT_DATA_ENUM key) const {
    for (DEV_PAD_BODY const* pad = this; pad; pad = pad->m_default_pad_body) {
        if (pad->m_int.is_valid(key))
            return true;
    }
    return false;
}

bool DEV_PAD_BODY::is_valid_string_enum(DEV_PAD_STRING_DATA_ENUM key) const {
    for (DEV_PAD_BODY const* pad = this; pad; pad = pad->m_default_pad_body) {
        if (pad->m_string.is_valid(key))
            return true;
    }
    return false;
}

bool DEV_PAD_BODY::get_bool_data(DEV_PAD_BOOL_DATA_ENUM key) const {
    DEV_PAD_BODY const* const pad =
        holder_of(this, key, [&](DEV_PAD_BODY const& p) { return p.m_bool.is_valid(key); });
    if (!pad)
        dev_report_undefined_key(key);
    return dev_stored_value(pad->m_bool, key);
}

int DEV_PAD_BODY::get_int_data(DEV_PAD_INT_DATA_ENUM key) const {
    DEV_PAD_BODY const* const pad =
        holder_of(this, key, [&](DEV_PAD_BODY const& p) { return p.m_int.is_valid(key); });
    if (!pad)
        dev_report_undefined_key(key);
    return dev_stored_value(pad->m_int, key);
}

std::string const& DEV_PAD_BODY::get_string_data(DEV_PAD_STRING_DATA_ENUM key) const {
    DEV_PAD_BODY const* const pad =
        holder_of(this, key, [&](DEV_PAD_BODY const& p) { return p.m_string.is_valid(key); });
    if (!pad)
        dev_report_undefined_key(key);
    return dev_stored_value(pad->m_string, key);
}

void DEV_PAD_BODY::add_io_standard(DEV_IO_STANDARD_DESC* desc) {
    DEV_CHECK_MSG(desc && desc->get_body(), "body != NULL");
    DEV_IO_STANDARD_ENUM const io_standard_enum = desc->get_io_standard_enum();
    // A standard outside the table would index past it.
    check_io_standard(io_standard_enum);
    m_io_standards.push_back(desc);
    DEV_CHECK_MSG(!m_io_standards_by_enum[io_standard_enum],
                  "Attempt to assign 2nd IO std desc to existing IO std enum on pad");
    m_io_standards_by_enum[io_standard_enum] = desc;
}

void DEV_PAD_BODY::remove_io_standard(DEV_IO_STANDARD_DESC* desc) {
    DEV_CHECK_MSG(desc && desc->get_body(), "body != NULL");
    std::erase(m_io_standards, desc);
    // Only the slot that holds this descriptor: a pad keeps its other descriptor of the same standard.
    for (DEV_IO_STANDARD_DESC*& slot : m_io_standards_by_enum) {
        if (slot == desc)
            slot = nullptr;
    }
}

void DEV_PAD_BODY::remove_all_io_standards() {
    MEM_VECTOR<DEV_IO_STANDARD_DESC*>().swap(m_io_standards);
    m_io_standards_by_enum.fill(nullptr);
}

DEV_IO_STANDARD_DESC*
DEV_PAD_BODY::get_io_standard_desc_by_enum(DEV_IO_STANDARD_ENUM io_standard_enum) const {
    check_io_standard(io_standard_enum);
    return m_io_standards_by_enum[io_standard_enum];
}

void DEV_PAD_BODY::pdb_fields(PDB_FIELDS<DEV_PAD_BODY>& fields) {
    fields.seed(0x0a9d0b0d);
    PDB_FIELD(m_id);
    PDB_FIELD(m_default_pad_body);
    PDB_FIELD_AS("m_bool_data", m_bool.values());
    PDB_FIELD_AS("m_int_data", m_int.values());
    PDB_FIELD_AS("m_string_data", m_string.values());
    PDB_FIELD_AS("m_2d_int_data", m_2d_int.values());
    PDB_FIELD_AS("m_string_hash_data", m_string_hash.values());
    PDB_FIELD_AS("m_bool_enum_is_valid", m_bool.validity());
    PDB_FIELD_AS("m_int_enum_is_valid", m_int.validity());
    PDB_FIELD_AS("m_string_enum_is_valid", m_string.validity());
    PDB_FIELD_AS("m_2d_int_enum_is_valid", m_2d_int.validity());
    PDB_FIELD_AS("m_string_hash_enum_is_valid", m_string_hash.validity());
    PDB_FIELD(m_io_standards);
    PDB_FIELD(m_io_standards_by_enum);
}

DEV_PAD::~DEV_PAD() {
    DEV_CHECK(this->m_body != NULL);
}

void DEV_PAD::pdb_fields(PDB_FIELDS<DEV_PAD>& fields) {
    fields.seed(0x0a9d0000);
    PDB_FIELD(m_body);
}
