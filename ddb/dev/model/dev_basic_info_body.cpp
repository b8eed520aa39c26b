#include "ddb/dev/model/dev_basic_info_body.h"

#include "ddb/dev/catalogue/dev_device_desc.h"
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/files/dev_hdr_parser.h"
#include "ddb/dev/files/dev_pdb_file.h"

#include <unordered_set>

namespace {

/// Files `desc` under `name`, refusing a name that is another descriptor's. `what` says which table.
template <class TABLE, class DESC>
void file_by_name(TABLE& table, std::string const& name, DESC* desc, char const* what) {
    auto const entry = table.find(name);
    if (entry == table.end()) {
        table[name] = desc;
        return;
    }
    DEV_CHECK_MSG(entry->second == desc, std::string("A different ") + what + " with key " + name +
                                             " already exists in the hash table!");
}

} // namespace

DEV_BASIC_INFO_BODY::DEV_BASIC_INFO_BODY() = default;

DEV_BASIC_INFO_BODY::~DEV_BASIC_INFO_BODY() {
    destroy_data();
}

DEV_LOCATION_DESC* DEV_BASIC_INFO_BODY::get_location_by_id(int id) const {
    DEV_CHECK(id >= 0 && id < static_cast<int>(this->m_locations.size()));
    return m_locations[static_cast<std::size_t>(id)];
}

DEV_ELEMENT_DESC* DEV_BASIC_INFO_BODY::get_element_by_id(int id) const {
    DEV_CHECK(id >= 0 && id < static_cast<int>(this->m_elements.size()));
    return m_elements[static_cast<std::size_t>(id)];
}

void DEV_BASIC_INFO_BODY::add_element(DEV_ELEMENT_DESC* element) {
    DEV_ELEMENT_DESC_BODY* const body = element->get_body();
    DEV_CHECK_MSG(body != nullptr, "body != NULL");
    body->set_id(static_cast<int>(m_elements.size()));
    m_elements.push_back(element);

    DEV_ELEMENT_ENUM const kind = element->get_element_enum();
    if (kind > DEV_ELEMENT_INVALID && kind < DEV_ELEMENT_GENERIC) {
        m_elements_by_enum[kind] = element;
        m_element_enums.push_back(kind);
    }
    std::string name;
    if (element->get_string_data(DEV_ELEMENT_DESC_STRING_DEBUG_NAME, &name))
        add_to_elements_by_string_hash(name, element);
    int re = 0;
    if (element->get_int_data(DEV_ELEMENT_DESC_INT_CDB_RE_TYPE, &re) && re >= 0 && re < CDB_RE_ILLEGAL_TYPE)
        m_elements_by_cdb_re_type[static_cast<std::size_t>(re)] = element;
}

void DEV_BASIC_INFO_BODY::add_location(DEV_LOCATION_DESC* location) {
    DEV_LOCATION_DESC_BODY* const body = location->get_body();
    DEV_CHECK_MSG(body != nullptr, "body != NULL");
    body->set_id(static_cast<int>(m_locations.size()));
    m_locations.push_back(location);

    DEV_LOCATION_ENUM const kind = location->get_location_enum();
    if (kind > DEV_LOCATION_INVALID && kind < DEV_LOCATION_GENERIC) {
        m_locations_by_enum[kind] = location;
        m_location_enums.push_back(kind);
    }
    std::string name;
    if (location->get_string_data(DEV_LOCATION_DESC_STRING_DEBUG_NAME, &name))
        add_to_locations_by_string_hash(name, location);
}

void DEV_BASIC_INFO_BODY::add_to_elements_by_string_hash(std::string const& name, DEV_ELEMENT_DESC* element) {
    file_by_name(m_elements_by_string, name, element, "element");
}

void DEV_BASIC_INFO_BODY::add_to_locations_by_string_hash(std::string const& name,
                                                          DEV_LOCATION_DESC* location) {
    file_by_name(m_locations_by_string, name, location, "location");
}

void DEV_BASIC_INFO_BODY::add_to_ports_by_string_hash(std::string const& name, DEV_PORT_DESC* port) {
    file_by_name(m_ports_by_string, name, port, "port");
}

void DEV_BASIC_INFO_BODY::add_to_elements_by_cdb_re_type(CDB_RE_TYPE re, DEV_ELEMENT_DESC* element) {
    check_re_type(re);
    DEV_ELEMENT_DESC*& slot = m_elements_by_cdb_re_type[re];
    DEV_CHECK_MSG(
        slot == nullptr || slot == element,
        "A different element with the same key already exists in the m_elements_by_cdb_re vector !");
    slot = element;
}

void DEV_BASIC_INFO_BODY::destroy_data() {
    // A port may be filed under several names. An archive whose reading stopped half way may have reached
    // some ports only through the elements that have them, before their names.
    std::unordered_set<DEV_PORT_DESC*> ports;
    for (DEV_ELEMENT_DESC const* element : m_elements) {
        if (element != nullptr && element->get_body() != nullptr) {
            for (DEV_PORT_DESC* port : element->get_body()->get_port_descs())
                ports.insert(port);
        }
    }
    for (auto const& [name, port] : m_ports_by_string)
        ports.insert(port);
    for (DEV_ELEMENT_DESC* element : m_elements)
        delete element;
    m_elements.clear();
    for (DEV_LOCATION_DESC* location : m_locations)
        delete location;
    m_locations.clear();
    for (DEV_PORT_DESC* port : ports)
        delete port;

    m_locations_by_string.clear();
    m_elements_by_string.clear();
    m_ports_by_string.clear();
    m_location_enums.clear();
    m_element_enums.clear();
    m_locations_by_enum.fill(nullptr);
    m_elements_by_enum.fill(nullptr);
    m_elements_by_cdb_re_type.fill(nullptr);

    m_bool_data.clear();
    m_enum_data.clear();
    m_int_data.clear();
    m_string_data.clear();
    m_2d_int_data.clear();
    m_initialized = false;
}

DEV_FAMILY_ENUM DEV_BASIC_INFO_BODY::get_internal_family_enum() const {
    DEV_DEVICE_ENUM const device = get_device_enum();
    if (device == DEV_DEVICE_GENERIC)
        return get_external_family_enum();
    return DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(device)->internal_family;
}

DEV_BASIC_INFO_BODY* DEV_BASIC_INFO_BODY::load_hdr_from_pdb(FIO_PATH const& filename) {
    static constexpr DEV_PDB_READ_RULES rules{
        .m_extension_message = "gen_stricmp(\"ddb\", filename.extension().c_str() ) == 0",
        .m_open_message = nullptr,
        .m_timing_format = "Spent %.0f seconds loading HDR info from PDB: %s",
    };
    return dev_read_pdb_file<DEV_BASIC_INFO_BODY>(
               filename, rules, [](DEV_BASIC_INFO_BODY& body) { set_transient_data(&body); })
        .release();
}

bool DEV_BASIC_INFO_BODY::write_hdr_to_pdb(FIO_PATH const& filename, int compression_level) const {
    static constexpr DEV_PDB_WRITE_RULES rules{
        .m_extension_message = "0 == gen_stricmp(\"ddb\", filename.extension().c_str())",
        .m_timing_format = "Spent %.0f seconds writing HDR info to PDB: %s",
        .m_level_rule = DEV_PDB_LEVEL_RULE::LZMA2,
    };
    return dev_write_pdb_file(this, filename, compression_level, rules);
}

bool DEV_BASIC_INFO_BODY::write_hdr_file(FIO_PATH const& filename, int compression_level) {
    return DEV_HDR_PARSER(this).write(filename, compression_level);
}

void DEV_BASIC_INFO_BODY::read_hdr_file(FIO_PATH const& filename) {
    DEV_HDR_PARSER(this).read(filename);
}

void DEV_BASIC_INFO_BODY::set_transient_data(DEV_BASIC_INFO_BODY* hdr_info_body) {
    DEV_CHECK(hdr_info_body != 0);
    std::string name;
    if (!hdr_info_body->get_string_data(DEV_BASIC_INFO_STRING_PART_NAME, &name))
        return;
    DEV_PART_ENUM part = DEV_PART_GENERIC;
    if (name != "GENERIC") {
        part = dstr_get_dev_part_enum_by_string(name);
        DEV_CHECK_MSG(part != DEV_PART_INVALID, "Invalid part name " + name);
    }
    hdr_info_body->set_enum_data(DEV_BASIC_INFO_ENUM_PART, part);
}

void DEV_BASIC_INFO_BODY::pdb_fields(PDB_FIELDS<DEV_BASIC_INFO_BODY>& fields) {
    fields.seed(0x4f3e2d1c);
    PDB_FIELD_AS("m_bool_data", m_bool_data.values());
    PDB_FIELD_AS("m_enum_data", m_enum_data.values());
    PDB_FIELD_AS("m_int_data", m_int_data.values());
    PDB_FIELD_AS("m_string_data", m_string_data.values());
    PDB_FIELD_AS("m_2d_int_data", m_2d_int_data.values());
    PDB_OWNER_FIELD(m_locations);
    PDB_OWNER_FIELD(m_elements);
    PDB_FIELD(m_locations_by_enum);
    PDB_FIELD(m_elements_by_enum);
    PDB_FIELD(m_elements_by_cdb_re_type);
    PDB_FIELD(m_locations_by_string);
    PDB_FIELD(m_elements_by_string);
    PDB_FIELD(m_ports_by_string);
    PDB_FIELD(m_location_enums);
    PDB_FIELD(m_element_enums);
    PDB_FIELD_AS("m_bool_enum_is_valid", m_bool_data.validity());
    PDB_FIELD_AS("m_int_enum_is_valid", m_int_data.validity());
    PDB_FIELD_AS("m_enum_enum_is_valid", m_enum_data.validity());
    PDB_FIELD_AS("m_string_enum_is_valid", m_string_data.validity());
    PDB_FIELD_AS("m_2d_int_enum_is_valid", m_2d_int_data.validity());
}
