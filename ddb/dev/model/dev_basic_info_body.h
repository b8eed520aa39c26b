// What a device is made of: its identity and typed values, and its element, location and port descriptors
// with the tables that find them by kind, by routing-element type, by id and by name.
//
// The body owns every descriptor handed to it. The by-kind and by-type tables are full arrays, so that those
// lookups are one array read; they are stored whole. The "hdr" reader builds a body, and a ".ddb" archive
// holds one.
#pragma once

#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/dev/model/dev_location_desc.h"
#include "ddb/dev/model/dev_port_desc.h"
#include "ddb/dev/model/dev_typed_record.h"
#include "h/vtl_hash_sys.h"
#include "host/core/pdb_object.h"
#include "host/names/cdb_re_type.h"
#include "host/names/dev_basic_info_keys.h"

#include <array>
#include <string>

class FIO_PATH;

class DEV_API DEV_BASIC_INFO_BODY : public PDB_OBJECT<DEV_BASIC_INFO_BODY> {
public:
    using BOOL_FIELDS = DEV_TYPED_FIELDS<DEV_BOOL_KIND, DEV_BASIC_INFO_BOOL_DATA_ENUM>;
    using ENUM_FIELDS = DEV_TYPED_FIELDS<DEV_ENUM_KIND, DEV_BASIC_INFO_ENUM_DATA_ENUM>;
    using INT_FIELDS = DEV_TYPED_FIELDS<DEV_INT_KIND, DEV_BASIC_INFO_INT_DATA_ENUM>;
    using STRING_FIELDS = DEV_TYPED_FIELDS<DEV_STRING_KIND, DEV_BASIC_INFO_STRING_DATA_ENUM>;
    using TABLE_FIELDS = DEV_TYPED_FIELDS<DEV_2D_INT_KIND, DEV_BASIC_INFO_2D_INT_DATA_ENUM>;

    template <class DESC>
    using NAME_HASH = VTL_HASH<std::string, DESC*, VTL_STL_STRING_OPS>;

    DEV_BASIC_INFO_BODY();
    /// Destroys every descriptor.
    ~DEV_BASIC_INFO_BODY();

    DEV_BASIC_INFO_BODY(DEV_BASIC_INFO_BODY const&) = delete;
    DEV_BASIC_INFO_BODY& operator=(DEV_BASIC_INFO_BODY const&) = delete;

    DEV_TYPED_BODY_ACCESS(bool, BOOL_FIELDS, m_bool_data)
    DEV_TYPED_BODY_ACCESS(enum, ENUM_FIELDS, m_enum_data)
    DEV_TYPED_BODY_ACCESS(int, INT_FIELDS, m_int_data)
    DEV_TYPED_BODY_ACCESS(string, STRING_FIELDS, m_string_data)
    DEV_TYPED_BODY_ACCESS(2d_int, TABLE_FIELDS, m_2d_int_data)

    // Identity. Each read of an unset ENUM key is fatal, except the part's.

    DEV_DEVICE_ENUM get_device_enum() const {
        return static_cast<DEV_DEVICE_ENUM>(get_enum_data(DEV_BASIC_INFO_ENUM_DEVICE));
    }
    /// The family as the catalogue records the device (ENUM 1).
    DEV_FAMILY_ENUM get_external_family_enum() const {
        return static_cast<DEV_FAMILY_ENUM>(get_enum_data(DEV_BASIC_INFO_ENUM_FAMILY));
    }
    DEV_FAMILY_ENUM get_family_enum() const { return get_external_family_enum(); }
    /// The family that the catalogue records as the device's internal one; for the generic device, ENUM 1.
    /// The catalogue loads the family's devices on first use.
    DEV_FAMILY_ENUM get_internal_family_enum() const;
    /// DEV_PART_INVALID when ENUM 2 is not set.
    DEV_PART_ENUM get_part_enum() const {
        int part = 0;
        return get_enum_data(DEV_BASIC_INFO_ENUM_PART, &part) ? DEV_PART_ENUM(part) : DEV_PART_INVALID;
    }

    // Lookups. The descriptors stay the body's.

    /// Kinds 1 to 22; others are fatal. Null where the device has no location of that kind.
    DEV_LOCATION_DESC* get_location_by_enum(DEV_LOCATION_ENUM location) const {
        DEV_CHECK_MSG(location > DEV_LOCATION_INVALID && location < DEV_LOCATION_GENERIC,
                      "location > DEV_LOCATION_INVALID && location < DEV_LOCATION_GENERIC");
        return m_locations_by_enum[location];
    }
    /// Kinds 1 to 1800; others are fatal. Null where the device has no element of that kind.
    DEV_ELEMENT_DESC* get_element_by_enum(DEV_ELEMENT_ENUM element) const {
        DEV_CHECK_MSG(element > DEV_ELEMENT_INVALID && element < DEV_ELEMENT_GENERIC,
                      "element > DEV_ELEMENT_INVALID && element < DEV_ELEMENT_GENERIC");
        return m_elements_by_enum[element];
    }
    /// Types 0 to 1996; others are fatal.
    DEV_ELEMENT_DESC* get_element_by_cdb_re_type(CDB_RE_TYPE re) const {
        check_re_type(re);
        return m_elements_by_cdb_re_type[re];
    }
    /// The descriptor at that index; an index outside the list is fatal.
    DEV_LOCATION_DESC* get_location_by_id(int id) const;
    DEV_ELEMENT_DESC* get_element_by_id(int id) const;

    /// Exact names, case regarded; null for a name that no descriptor has.
    DEV_ELEMENT_DESC* get_element_by_string(char const* name) const {
        return find(m_elements_by_string, name);
    }
    DEV_LOCATION_DESC* get_location_by_string(char const* name) const {
        return find(m_locations_by_string, name);
    }
    DEV_PORT_DESC* get_port_by_string(char const* name) const { return find(m_ports_by_string, name); }
    NAME_HASH<DEV_PORT_DESC> const& get_port_hash() const { return m_ports_by_string; }

    MEM_VECTOR<DEV_LOCATION_ENUM> const& get_location_enums() const { return m_location_enums; }
    MEM_VECTOR<DEV_ELEMENT_ENUM> const& get_element_enums() const { return m_element_enums; }
    MEM_VECTOR<DEV_LOCATION_DESC*> const& get_location_descs() const { return m_locations; }
    MEM_VECTOR<DEV_ELEMENT_DESC*> const& get_element_descs() const { return m_elements; }

    // Building. The body takes ownership of what it is given.

    /// Numbers the element and files it under its kind (a later one of the same kind replaces an earlier),
    /// its name and its routing-element type.
    void add_element(DEV_ELEMENT_DESC* element);
    /// Numbers the location and files it under its kind and name.
    void add_location(DEV_LOCATION_DESC* location);
    /// A name may be given twice to the same descriptor; given to another one it is fatal.
    void add_to_elements_by_string_hash(std::string const& name, DEV_ELEMENT_DESC* element);
    void add_to_locations_by_string_hash(std::string const& name, DEV_LOCATION_DESC* location);
    void add_to_ports_by_string_hash(std::string const& name, DEV_PORT_DESC* port);
    /// Types 0 to 1996; a type already filed under another element is fatal.
    void add_to_elements_by_cdb_re_type(CDB_RE_TYPE re, DEV_ELEMENT_DESC* element);

    /// For the library's callers; nothing here reads it, and archives do not keep it.
    void set_initialized() { m_initialized = true; }
    bool is_initialized() const { return m_initialized; }

    /// Destroys every descriptor and answers afterwards like a new body.
    void destroy_data();

    /// Reads a body from a ".ddb" archive, whose extension may have any case, and derives its part number
    /// from its part name. The caller owns the body. The persistence library's exceptions pass through.
    static DEV_BASIC_INFO_BODY* load_hdr_from_pdb(FIO_PATH const& filename);
    /// Writes the body as a ".ddb" archive, LZMA2 at that level (0 is fatal). False when the persistence
    /// library fails; the file then keeps what it held.
    bool write_hdr_to_pdb(FIO_PATH const& filename, int compression_level) const;

    /// Writes the body as "hdr" text, plain at level 0, else zlib-compressed at that level. False when the
    /// file could not be written whole.
    bool write_hdr_file(FIO_PATH const& filename, int compression_level);
    /// Reads "hdr" text into this body. Every error in the file is fatal and names the file and line.
    void read_hdr_file(FIO_PATH const& filename);

    /// Recomputes what is not stable across builds: the part number, from the part's name (STRING 3). A name
    /// that the installation does not know is fatal.
    static void set_transient_data(DEV_BASIC_INFO_BODY* hdr_info_body);

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_BASIC_INFO_BODY>& fields);

    static void check_re_type(int re) {
        DEV_CHECK_MSG(re >= 0 && re < CDB_RE_ILLEGAL_TYPE, "re < CDB_RE_ILLEGAL_TYPE");
    }

    template <class DESC>
    static DESC* find(NAME_HASH<DESC> const& table, std::string_view name) {
        auto const entry = table.find(name);
        return entry == table.end() ? nullptr : entry->second;
    }

    BOOL_FIELDS m_bool_data;
    ENUM_FIELDS m_enum_data;
    INT_FIELDS m_int_data;
    STRING_FIELDS m_string_data;
    TABLE_FIELDS m_2d_int_data;
    MEM_VECTOR<DEV_LOCATION_DESC*> m_locations;
    MEM_VECTOR<DEV_ELEMENT_DESC*> m_elements;
    std::array<DEV_LOCATION_DESC*, DEV_LOCATION_MAX> m_locations_by_enum{};
    std::array<DEV_ELEMENT_DESC*, DEV_ELEMENT_MAX> m_elements_by_enum{};
    std::array<DEV_ELEMENT_DESC*, CDB_RE_ILLEGAL_TYPE> m_elements_by_cdb_re_type{};
    NAME_HASH<DEV_LOCATION_DESC> m_locations_by_string;
    NAME_HASH<DEV_ELEMENT_DESC> m_elements_by_string;
    NAME_HASH<DEV_PORT_DESC> m_ports_by_string;
    MEM_VECTOR<DEV_LOCATION_ENUM> m_location_enums;
    MEM_VECTOR<DEV_ELEMENT_ENUM> m_element_enums;
    bool m_initialized = false;
};
