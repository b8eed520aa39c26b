// One power supply of a part: its typed values (display text, voltages, voltage option, regions fed) and its
// supply number. The part's data owns every supply record (DEV_PART_INFO_BODY).
#pragma once

#include "ddb/dev/model/dev_typed_record.h"
#include "host/core/pdb_object.h"
#include "host/names/dev_part_info_keys.h"

class DEV_API DEV_POWER_SUPPLY_DESC_BODY : public PDB_OBJECT<DEV_POWER_SUPPLY_DESC_BODY> {
public:
    using BOOL_FIELDS = DEV_TYPED_FIELDS<DEV_BOOL_KIND, DEV_POWER_SUPPLY_DESC_BOOL_DATA_ENUM>;
    using INT_FIELDS = DEV_TYPED_FIELDS<DEV_INT_KIND, DEV_POWER_SUPPLY_DESC_INT_DATA_ENUM>;
    using ENUM_FIELDS = DEV_TYPED_FIELDS<DEV_ENUM_KIND, DEV_POWER_SUPPLY_DESC_ENUM_DATA_ENUM>;
    using STRING_FIELDS = DEV_TYPED_FIELDS<DEV_STRING_KIND, DEV_POWER_SUPPLY_DESC_STRING_DATA_ENUM>;
    using TABLE_FIELDS = DEV_TYPED_FIELDS<DEV_2D_INT_KIND, DEV_POWER_SUPPLY_DESC_2D_INT_DATA_ENUM>;

    DEV_TYPED_BODY_ACCESS(bool, BOOL_FIELDS, m_bool_data)
    DEV_TYPED_BODY_ACCESS(int, INT_FIELDS, m_int_data)
    DEV_TYPED_BODY_ACCESS(enum, ENUM_FIELDS, m_enum_data)
    DEV_TYPED_BODY_ACCESS(string, STRING_FIELDS, m_string_data)
    DEV_TYPED_BODY_ACCESS(2d_int, TABLE_FIELDS, m_2d_int_data)

    /// DEV_POWER_SUPPLY_INVALID until it is set.
    DEV_POWER_SUPPLY_ENUM get_power_supply_enum() const { return m_power_supply_enum; }
    void set_power_supply_enum(DEV_POWER_SUPPLY_ENUM supply) { m_power_supply_enum = supply; }

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_POWER_SUPPLY_DESC_BODY>& fields);

    BOOL_FIELDS m_bool_data;
    INT_FIELDS m_int_data;
    ENUM_FIELDS m_enum_data;
    STRING_FIELDS m_string_data;
    TABLE_FIELDS m_2d_int_data;
    DEV_POWER_SUPPLY_ENUM m_power_supply_enum = DEV_POWER_SUPPLY_INVALID;
};

/// Declares, in a handle, the setter of one kind, forwarded to `m_body`.
#define DEV_TYPED_HANDLE_SET(word, FIELDS) \
    void set_##word##_data(FIELDS::KEY_TYPE key, FIELDS::ARGUMENT value) { \
        m_body->set_##word##_data(key, value); \
    }

class DEV_API DEV_POWER_SUPPLY_DESC : public PDB_OBJECT<DEV_POWER_SUPPLY_DESC> {
public:
    /// Takes ownership of the body, which must not be null.
    explicit DEV_POWER_SUPPLY_DESC(DEV_POWER_SUPPLY_DESC_BODY* body);
    /// Destroys the body; a handle without one is a fatal internal error.
    ~DEV_POWER_SUPPLY_DESC();

    DEV_POWER_SUPPLY_DESC(DEV_POWER_SUPPLY_DESC const&) = delete;
    DEV_POWER_SUPPLY_DESC& operator=(DEV_POWER_SUPPLY_DESC const&) = delete;

    DEV_POWER_SUPPLY_DESC_BODY* get_body() const { return m_body; }

    DEV_TYPED_HANDLE_ACCESS(bool, DEV_POWER_SUPPLY_DESC_BODY::BOOL_FIELDS)
    DEV_TYPED_HANDLE_ACCESS(int, DEV_POWER_SUPPLY_DESC_BODY::INT_FIELDS)
    DEV_TYPED_HANDLE_ACCESS(enum, DEV_POWER_SUPPLY_DESC_BODY::ENUM_FIELDS)
    DEV_TYPED_HANDLE_ACCESS(string, DEV_POWER_SUPPLY_DESC_BODY::STRING_FIELDS)
    DEV_TYPED_HANDLE_ACCESS(2d_int, DEV_POWER_SUPPLY_DESC_BODY::TABLE_FIELDS)
    DEV_TYPED_HANDLE_SET(bool, DEV_POWER_SUPPLY_DESC_BODY::BOOL_FIELDS)
    DEV_TYPED_HANDLE_SET(int, DEV_POWER_SUPPLY_DESC_BODY::INT_FIELDS)
    DEV_TYPED_HANDLE_SET(enum, DEV_POWER_SUPPLY_DESC_BODY::ENUM_FIELDS)
    DEV_TYPED_HANDLE_SET(string, DEV_POWER_SUPPLY_DESC_BODY::STRING_FIELDS)
    DEV_TYPED_HANDLE_SET(2d_int, DEV_POWER_SUPPLY_DESC_BODY::TABLE_FIELDS)

    /// Stored as given, without a range check.
    DEV_POWER_SUPPLY_ENUM get_power_supply_enum() const { return m_body->get_power_supply_enum(); }
    void set_power_supply_enum(DEV_POWER_SUPPLY_ENUM supply) { m_body->set_power_supply_enum(supply); }

private:
    friend PDB_ACCESS;
    /// For archives, which then read the body.
    DEV_POWER_SUPPLY_DESC() = default;
    static void pdb_fields(PDB_FIELDS<DEV_POWER_SUPPLY_DESC>& fields);

    DEV_POWER_SUPPLY_DESC_BODY* m_body = nullptr;
};
