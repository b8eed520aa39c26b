/*
 * Builds up and searches the record of one element: its locations and ports in the order of
 * addition, next to four typed tables. The handle owns one body and destroys it, while the listed
 * locations and ports are left alone. Port lookups by name translate the name to a type and then
 * share one linear search with the lookups by type. For archives, the handle passes on its body
 * and the body lists its own fields.
 */
#include "ddb/dev/model/dev_element_desc.h"

#include "ddb/dev/model/dev_value_conversions.h"

namespace {

/// The first port whose INT key `key` is set to `type`.
DEV_PORT_DESC* first_port_of(MEM_VECTOR<DEV_PORT_DESC*> const& ports, DEV_PORT_DESC_INT_DATA_ENUM key,
                             int type) {
    for (DEV_PORT_DESC* port : ports) {
        int port_type = 0;
        // The returned flag matters: a port without the key must be skipped, or the initial 0
        // could match a search for type 0.
        if (port->get_int_data(key, &port_type) && port_type == type)
            return port;
    }
    return nullptr;
}

} // namespace

void DEV_ELEMENT_DESC_BODY::set_2d_int_data_from_string(DEV_ELEMENT_DESC_2D_INT_DATA_ENUM key,
                                                        std::string const& text) {
    // The cast lets one comparison reject negative keys too: -1 becomes 4294967295.
    DEV_CHECK_MSG(static_cast<unsigned>(key) < TABLE_FIELDS::MAX,
                  "key >= 0 && key < DEV_ELEMENT_DESC_2D_INT_DATA_MAX");
    // Converted into a local first, so that a failed conversion leaves the stored table as it was.
    DEV_2D_INT_ARRAY rows;
    if (dev_interface_value_string_to_2d_int(key, text, &rows))
        m_2d_int_data.set(key, rows);
    else
        dev_msg_debug("Invalid string for DEV_2D_INT_ARRAY: %s", text.c_str());
}

void DEV_ELEMENT_DESC_BODY::add_location(DEV_LOCATION_DESC* location) {
    DEV_LOCATION_ENUM const kind = location->get_location_enum();
    m_locations.push_back(location);
    // The two lists are therefore not parallel: locations of kinds 13, GENERIC and 14 give three
    // locations but only the kinds 13 and 14.
    if (kind != DEV_LOCATION_INVALID && kind != DEV_LOCATION_GENERIC)
        m_location_enums.push_back(kind);
}

void DEV_ELEMENT_DESC_BODY::add_port(DEV_PORT_DESC* port) {
    // Rejected here because the port search dereferences each entry without a test.
    DEV_CHECK_MSG(port != nullptr, "port != NULL");
    m_ports.push_back(port);
}

DEV_PORT_DESC* DEV_ELEMENT_DESC_BODY::get_port_by_input_type(DB_INPUT_PORT_TYPE type) const {
    return first_port_of(m_ports, DEV_PORT_DESC_INT_INPUT_PORT_TYPE, type);
}

DEV_PORT_DESC* DEV_ELEMENT_DESC_BODY::get_port_by_output_type(DB_OUTPUT_PORT_TYPE type) const {
    return first_port_of(m_ports, DEV_PORT_DESC_INT_OUTPUT_PORT_TYPE, type);
}

DEV_PORT_DESC* DEV_ELEMENT_DESC_BODY::get_port_by_input_type_str(char const* name) const {
    // Tested first, so that only a known name reaches the translation.
    if (!DBS_TRANSLATOR::exists_input_port_type_by_string(name))
        return nullptr;
    return get_port_by_input_type(DBS_TRANSLATOR::get_input_port_type_by_string(name));
}

DEV_PORT_DESC* DEV_ELEMENT_DESC_BODY::get_port_by_output_type_str(char const* name) const {
    if (!DBS_TRANSLATOR::exists_output_port_type_by_string(name))
        return nullptr;
    return get_port_by_output_type(DBS_TRANSLATOR::get_output_port_type_by_string(name));
}

// Values and validity are separate fields, since a value alone does not tell whether its key is
// set.
void DEV_ELEMENT_DESC_BODY::pdb_fields(PDB_FIELDS<DEV_ELEMENT_DESC_BODY>& fields) {
    fields.seed(0x2ab6f90c);
    PDB_FIELD_AS("m_bool_data", m_bool_data.values());
    PDB_FIELD_AS("m_int_data", m_int_data.values());
    PDB_FIELD_AS("m_string_data", m_string_data.values());
    PDB_FIELD_AS("m_2d_int_data", m_2d_int_data.values());
    PDB_FIELD(m_locations);
    PDB_FIELD(m_location_enums);
    PDB_FIELD(m_ports);
    PDB_FIELD(m_id);
    PDB_FIELD_AS("m_bool_enum_is_valid", m_bool_data.validity());
    PDB_FIELD_AS("m_int_enum_is_valid", m_int_data.validity());
    PDB_FIELD_AS("m_string_enum_is_valid", m_string_data.validity());
    PDB_FIELD_AS("m_2d_int_enum_is_valid", m_2d_int_data.validity());
}

DEV_ELEMENT_DESC::DEV_ELEMENT_DESC(DEV_ELEMENT_DESC_BODY* body) : m_body(body) {
    DEV_CHECK_MSG(body != nullptr, "element != NULL");
}

DEV_ELEMENT_DESC::~DEV_ELEMENT_DESC() {
    // Only a handle whose reading from an archive stopped half way has no body, and nothing to free.
    delete std::exchange(m_body, nullptr);
}

void DEV_ELEMENT_DESC::pdb_fields(PDB_FIELDS<DEV_ELEMENT_DESC>& fields) {
    fields.seed(0x64d81e73);
    PDB_BODY_FIELD(m_body);
}
