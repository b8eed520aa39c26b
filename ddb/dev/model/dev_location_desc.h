// One location kind of a device: a coordinate or slot by which a placement is addressed, and its name.
//
// The basic info owns every location; the elements placed at it only point to it. INT key 0 is its kind;
// STRING key 0 its name, which also addresses a GENERIC location inside a DEV_LOCATION.
#pragma once

#include "ddb/dev/model/dev_typed_record.h"
#include "host/core/pdb_object.h"
#include "host/names/dev_location_desc_keys.h"

class DEV_API DEV_LOCATION_DESC_BODY : public PDB_OBJECT<DEV_LOCATION_DESC_BODY> {
public:
    using BOOL_FIELDS = DEV_TYPED_FIELDS<DEV_BOOL_KIND, DEV_LOCATION_DESC_BOOL_DATA_ENUM>;
    using INT_FIELDS = DEV_TYPED_FIELDS<DEV_INT_KIND, DEV_LOCATION_DESC_INT_DATA_ENUM>;
    using STRING_FIELDS = DEV_TYPED_FIELDS<DEV_STRING_KIND, DEV_LOCATION_DESC_STRING_DATA_ENUM>;

    DEV_TYPED_BODY_ACCESS(bool, BOOL_FIELDS, m_bool_data)
    DEV_TYPED_BODY_ACCESS(int, INT_FIELDS, m_int_data)
    DEV_TYPED_BODY_ACCESS(string, STRING_FIELDS, m_string_data)

    /// The index in the basic info's list of locations; -1 until the basic info takes it.
    int get_id() const { return m_id; }
    void set_id(int id) { m_id = id; }

    /// Same id, same values and same validity, kind by kind. A value counts even where its key is not set.
    bool operator==(DEV_LOCATION_DESC_BODY const& other) const;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_LOCATION_DESC_BODY>& fields);

    BOOL_FIELDS m_bool_data;
    INT_FIELDS m_int_data;
    STRING_FIELDS m_string_data;
    int m_id = -1;
};

class DEV_API DEV_LOCATION_DESC : public PDB_OBJECT<DEV_LOCATION_DESC> {
public:
    /// Takes ownership of the body, which must not be null.
    explicit DEV_LOCATION_DESC(DEV_LOCATION_DESC_BODY* body);
    /// Destroys the body.
    ~DEV_LOCATION_DESC();

    DEV_LOCATION_DESC(DEV_LOCATION_DESC const&) = delete;
    DEV_LOCATION_DESC& operator=(DEV_LOCATION_DESC const&) = delete;

    DEV_LOCATION_DESC_BODY* get_body() const { return m_body; }

    DEV_TYPED_HANDLE_ACCESS(bool, DEV_LOCATION_DESC_BODY::BOOL_FIELDS)
    DEV_TYPED_HANDLE_ACCESS(int, DEV_LOCATION_DESC_BODY::INT_FIELDS)
    DEV_TYPED_HANDLE_ACCESS(string, DEV_LOCATION_DESC_BODY::STRING_FIELDS)

    /// The kind. Fatal when INT key 0 is not set.
    DEV_LOCATION_ENUM get_location_enum() const {
        return static_cast<DEV_LOCATION_ENUM>(get_int_data(DEV_LOCATION_DESC_INT_LOCATION_TYPE));
    }

    /// Equality of the bodies.
    bool operator==(DEV_LOCATION_DESC const& other) const { return *m_body == *other.m_body; }

private:
    friend PDB_ACCESS;
    /// For archives, which then read the body.
    DEV_LOCATION_DESC() = default;
    static void pdb_fields(PDB_FIELDS<DEV_LOCATION_DESC>& fields);

    DEV_LOCATION_DESC_BODY* m_body = nullptr;
};
