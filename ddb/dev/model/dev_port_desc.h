// One port of an element: an input or an output of a netlist port type, and its name.
//
// The basic info owns every port; the elements that have it only point to it. A port has exactly one of its
// INT keys 0 (input port type) and 1 (output port type) set, by its direction.
#pragma once

#include "ddb/dev/model/dev_typed_record.h"
#include "host/core/pdb_object.h"
#include "host/names/dev_port_desc_keys.h"

class DEV_API DEV_PORT_DESC_BODY : public PDB_OBJECT<DEV_PORT_DESC_BODY> {
public:
    using BOOL_FIELDS = DEV_TYPED_FIELDS<DEV_BOOL_KIND, DEV_PORT_DESC_BOOL_DATA_ENUM>;
    using INT_FIELDS = DEV_TYPED_FIELDS<DEV_INT_KIND, DEV_PORT_DESC_INT_DATA_ENUM>;
    using STRING_FIELDS = DEV_TYPED_FIELDS<DEV_STRING_KIND, DEV_PORT_DESC_STRING_DATA_ENUM>;

    DEV_TYPED_BODY_ACCESS(bool, BOOL_FIELDS, m_bool_data)
    DEV_TYPED_BODY_ACCESS(int, INT_FIELDS, m_int_data)
    DEV_TYPED_BODY_ACCESS(string, STRING_FIELDS, m_string_data)

    /// -1: nothing in the device library numbers ports.
    int get_id() const { return m_id; }

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_PORT_DESC_BODY>& fields);

    BOOL_FIELDS m_bool_data;
    INT_FIELDS m_int_data;
    STRING_FIELDS m_string_data;
    int m_id = -1;
};

class DEV_API DEV_PORT_DESC : public PDB_OBJECT<DEV_PORT_DESC> {
public:
    /// Takes ownership of the body, which must not be null.
    explicit DEV_PORT_DESC(DEV_PORT_DESC_BODY* body);
    /// Destroys the body.
    ~DEV_PORT_DESC();

    DEV_PORT_DESC(DEV_PORT_DESC const&) = delete;
    DEV_PORT_DESC& operator=(DEV_PORT_DESC const&) = delete;

    DEV_PORT_DESC_BODY* get_body() const { return m_body; }

    DEV_TYPED_HANDLE_ACCESS(bool, DEV_PORT_DESC_BODY::BOOL_FIELDS)
    DEV_TYPED_HANDLE_ACCESS(int, DEV_PORT_DESC_BODY::INT_FIELDS)
    DEV_TYPED_HANDLE_ACCESS(string, DEV_PORT_DESC_BODY::STRING_FIELDS)

    /// The port type of an input port, or of an output port. Fatal when the port has none of that direction.
    DB_INPUT_PORT_TYPE get_input_port_type_enum() const {
        return static_cast<DB_INPUT_PORT_TYPE>(get_int_data(DEV_PORT_DESC_INT_INPUT_PORT_TYPE));
    }
    DB_OUTPUT_PORT_TYPE get_output_port_type_enum() const {
        return static_cast<DB_OUTPUT_PORT_TYPE>(get_int_data(DEV_PORT_DESC_INT_OUTPUT_PORT_TYPE));
    }

private:
    friend PDB_ACCESS;
    /// For archives, which then read the body.
    DEV_PORT_DESC() = default;
    static void pdb_fields(PDB_FIELDS<DEV_PORT_DESC>& fields);

    DEV_PORT_DESC_BODY* m_body = nullptr;
};
