// One element of a device: a block type or a routing-element type, with the locations it is placed at and its
// ports.
//
// INT key 0 is the element's kind, INT key 14 its routing-element type, STRING key 0 its name. The element's
// lists only point: the basic info owns every location and port, and one of them may be listed by several
// elements.
#pragma once

#include "ddb/dev/model/dev_location_desc.h"
#include "ddb/dev/model/dev_port_desc.h"
#include "ddb/dev/model/dev_typed_record.h"
#include "host/core/pdb_object.h"
#include "host/names/dev_element_desc_keys.h"

class DEV_API DEV_ELEMENT_DESC_BODY : public PDB_OBJECT<DEV_ELEMENT_DESC_BODY> {
public:
    using BOOL_FIELDS = DEV_TYPED_FIELDS<DEV_BOOL_KIND, DEV_ELEMENT_DESC_BOOL_DATA_ENUM>;
    using INT_FIELDS = DEV_TYPED_FIELDS<DEV_INT_KIND, DEV_ELEMENT_DESC_INT_DATA_ENUM>;
    using STRING_FIELDS = DEV_TYPED_FIELDS<DEV_STRING_KIND, DEV_ELEMENT_DESC_STRING_DATA_ENUM>;
    using TABLE_FIELDS = DEV_TYPED_FIELDS<DEV_2D_INT_KIND, DEV_ELEMENT_DESC_2D_INT_DATA_ENUM>;

    DEV_TYPED_BODY_ACCESS(bool, BOOL_FIELDS, m_bool_data)
    DEV_TYPED_BODY_ACCESS(int, INT_FIELDS, m_int_data)
    DEV_TYPED_BODY_ACCESS(string, STRING_FIELDS, m_string_data)
    DEV_TYPED_BODY_ACCESS(2d_int, TABLE_FIELDS, m_2d_int_data)

    /// Reads the table from its text, with the value names of the key. A text that does not convert is
    /// logged and changes nothing. A key of MAX or more is fatal.
    void set_2d_int_data_from_string(DEV_ELEMENT_DESC_2D_INT_DATA_ENUM key, std::string const& text);

    /// Lists a location, twice if it is added twice. Its kind must be set; kinds 0 and GENERIC are not
    /// listed among the kinds.
    void add_location(DEV_LOCATION_DESC* location);
    /// Lists a port, which must not be null.
    void add_port(DEV_PORT_DESC* port);

    MEM_VECTOR<DEV_LOCATION_DESC*> const& get_location_descs() const { return m_locations; }
    MEM_VECTOR<DEV_LOCATION_ENUM> const& get_location_enums() const { return m_location_enums; }
    MEM_VECTOR<DEV_PORT_DESC*> const& get_port_descs() const { return m_ports; }

    /// The first port, in the order of addition, of that input or output type; null when there is none.
    DEV_PORT_DESC* get_port_by_input_type(DB_INPUT_PORT_TYPE type) const;
    DEV_PORT_DESC* get_port_by_output_type(DB_OUTPUT_PORT_TYPE type) const;
    /// The same for a type given by name; null also for a name that is no port type.
    DEV_PORT_DESC* get_port_by_input_type_str(char const* name) const;
    DEV_PORT_DESC* get_port_by_output_type_str(char const* name) const;

    /// The index in the basic info's list of elements; -1 until the basic info takes it.
    int get_id() const { return m_id; }
    void set_id(int id) { m_id = id; }

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_ELEMENT_DESC_BODY>& fields);

    BOOL_FIELDS m_bool_data;
    INT_FIELDS m_int_data;
    STRING_FIELDS m_string_data;
    TABLE_FIELDS m_2d_int_data;
    MEM_VECTOR<DEV_LOCATION_DESC*> m_locations;
    MEM_VECTOR<DEV_LOCATION_ENUM> m_location_enums;
    MEM_VECTOR<DEV_PORT_DESC*> m_ports;
    int m_id = -1;
};

class DEV_API DEV_ELEMENT_DESC : public PDB_OBJECT<DEV_ELEMENT_DESC> {
public:
    /// Takes ownership of the body, which must not be null.
    explicit DEV_ELEMENT_DESC(DEV_ELEMENT_DESC_BODY* body);
    /// Destroys the body, which frees only its own lists.
    ~DEV_ELEMENT_DESC();

    DEV_ELEMENT_DESC(DEV_ELEMENT_DESC const&) = delete;
    DEV_ELEMENT_DESC& operator=(DEV_ELEMENT_DESC const&) = delete;

    DEV_ELEMENT_DESC_BODY* get_body() const { return m_body; }

    DEV_TYPED_HANDLE_ACCESS(bool, DEV_ELEMENT_DESC_BODY::BOOL_FIELDS)
    DEV_TYPED_HANDLE_ACCESS(int, DEV_ELEMENT_DESC_BODY::INT_FIELDS)
    DEV_TYPED_HANDLE_ACCESS(string, DEV_ELEMENT_DESC_BODY::STRING_FIELDS)
    DEV_TYPED_HANDLE_ACCESS(2d_int, DEV_ELEMENT_DESC_BODY::TABLE_FIELDS)

    /// The kind. Fatal when INT key 0 is not set.
    DEV_ELEMENT_ENUM get_element_enum() const {
        return static_cast<DEV_ELEMENT_ENUM>(get_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE));
    }

    MEM_VECTOR<DEV_LOCATION_DESC*> const& get_location_descs() const { return m_body->get_location_descs(); }
    MEM_VECTOR<DEV_LOCATION_ENUM> const& get_location_enums() const { return m_body->get_location_enums(); }
    MEM_VECTOR<DEV_PORT_DESC*> const& get_port_descs() const { return m_body->get_port_descs(); }

    DEV_PORT_DESC* get_port_by_input_type(DB_INPUT_PORT_TYPE type) const {
        return m_body->get_port_by_input_type(type);
    }
    DEV_PORT_DESC* get_port_by_output_type(DB_OUTPUT_PORT_TYPE type) const {
        return m_body->get_port_by_output_type(type);
    }

private:
    friend PDB_ACCESS;
    /// For archives, which then read the body.
    DEV_ELEMENT_DESC() = default;
    static void pdb_fields(PDB_FIELDS<DEV_ELEMENT_DESC>& fields);

    DEV_ELEMENT_DESC_BODY* m_body = nullptr;
};
