// The data of one part that an opened device carries: a few typed values of the part and its power supplies.
//
// It comes from the part's "part_info" data file, a ".ddb" archive holding one DEV_PART_INFO_BODY or its
// text form. The voltage queries read the supplies; the device owns the handle, which owns the body, which
// owns every supply record.
#pragma once

#include "ddb/dev/catalogue/dev_power_supply_desc.h"
#include "ddb/dev/model/dev_typed_record.h"
#include "host/core/pdb_object.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_part_info_keys.h"

#include <array>

class DEV_DEVICE;
class FIO_PATH;

class DEV_API DEV_PART_INFO_BODY : public PDB_OBJECT<DEV_PART_INFO_BODY> {
public:
    using BOOL_FIELDS = DEV_TYPED_FIELDS<DEV_BOOL_KIND, DEV_PART_INFO_BOOL_DATA_ENUM>;
    using INT_FIELDS = DEV_TYPED_FIELDS<DEV_INT_KIND, DEV_PART_INFO_INT_DATA_ENUM>;
    using ENUM_FIELDS = DEV_TYPED_FIELDS<DEV_ENUM_KIND, DEV_PART_INFO_ENUM_DATA_ENUM>;
    using STRING_FIELDS = DEV_TYPED_FIELDS<DEV_STRING_KIND, DEV_PART_INFO_STRING_DATA_ENUM>;
    using TABLE_FIELDS = DEV_TYPED_FIELDS<DEV_2D_INT_KIND, DEV_PART_INFO_2D_INT_DATA_ENUM>;
    using SUPPLY_LIST = MEM_VECTOR<DEV_POWER_SUPPLY_DESC*>;

    DEV_PART_INFO_BODY() = default;
    ~DEV_PART_INFO_BODY();

    DEV_PART_INFO_BODY(DEV_PART_INFO_BODY const&) = delete;
    DEV_PART_INFO_BODY& operator=(DEV_PART_INFO_BODY const&) = delete;

    // The typed values. A key outside its kind, and a read of a key never set, are fatal internal errors.
    DEV_TYPED_BODY_ACCESS(bool, BOOL_FIELDS, m_bool_data)
    DEV_TYPED_BODY_ACCESS(int, INT_FIELDS, m_int_data)
    DEV_TYPED_BODY_ACCESS(enum, ENUM_FIELDS, m_enum_data)
    DEV_TYPED_BODY_ACCESS(string, STRING_FIELDS, m_string_data)
    DEV_TYPED_BODY_ACCESS(2d_int, TABLE_FIELDS, m_2d_int_data)

    /// Whether the part has the supply; false for a number outside 0 to 72.
    bool is_valid_power_supply_enum(DEV_POWER_SUPPLY_ENUM supply) const;

    /// The supply's record, which the body keeps. A number outside 0 to 72, or a supply that the part does
    /// not have, is a fatal internal error.
    DEV_POWER_SUPPLY_DESC* get_power_supply_desc(DEV_POWER_SUPPLY_ENUM supply) const;

    /// The supplies in the order in which they were added.
    SUPPLY_LIST const& get_power_supply_desc_vec() const { return m_power_supplies; }

    /// Takes ownership of the record. A record without a supply number, with one outside 0 to 72, or for a
    /// supply already held, is a fatal internal error.
    void add_power_supply(DEV_POWER_SUPPLY_DESC* supply);

    /// Frees every supply and clears every value; the part and the device stay. Not initialised afterwards.
    void destroy_data();

    void set_initialized() { m_initialized = true; }
    bool is_initialized() const { return m_initialized; }

    DEV_PART_ENUM get_part() const { return DEV_PART_ENUM(m_part); }
    void set_part(DEV_PART_ENUM part) { m_part = part; }
    DEV_DEVICE* get_device() const { return m_device; }
    void set_device(DEV_DEVICE* device) { m_device = device; }

    /// Reads a body from a ".ddb" archive; the caller owns it. A path whose extension is not "ddb" is a fatal
    /// internal error; null when the archive holds no body; errors of the archive pass as exceptions.
    static DEV_PART_INFO_BODY* load_from_pdb(FIO_PATH const& path);

    /// Writes this body as a ".ddb" archive, LZMA2 at the level given. False when the archive could not be
    /// written, which has then been reported; a path whose extension is not "ddb" is a fatal internal error.
    bool write_to_pdb(FIO_PATH const& path, int compression_level) const;

    /// Fills the body from the "part_info" text, then marks it initialised. Every error in the file is fatal.
    void read_ascii_file(FIO_PATH const& path);

    /// Writes the body as "part_info" text, plain at level 0 or compressed at 1 to 9. False when the file
    /// could not be opened, written or closed.
    bool write_ascii_file(FIO_PATH const& path, int compression_level) const;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_PART_INFO_BODY>& fields);
    void pdb_after_read() { m_initialized = true; }

    BOOL_FIELDS m_bool_data;
    ENUM_FIELDS m_enum_data;
    INT_FIELDS m_int_data;
    STRING_FIELDS m_string_data;
    TABLE_FIELDS m_2d_int_data;
    SUPPLY_LIST m_power_supplies;
    /// Point into m_power_supplies.
    std::array<DEV_POWER_SUPPLY_DESC*, DEV_POWER_SUPPLY_MAX> m_power_supplies_by_enum{};
    DEV_DEVICE* m_device = nullptr;
    int m_part = DEV_PART_INVALID;
    VTL_BOOL_VECTOR m_power_supply_desc_is_valid = VTL_BOOL_VECTOR(DEV_POWER_SUPPLY_MAX);
    bool m_initialized = false;
};

/// Declares, in the part data's handle, the operations of one kind, each after the initialisation check.
#define DEV_PART_INFO_ACCESS(word, FIELDS) \
    void set_##word##_data(FIELDS::KEY_TYPE key, FIELDS::ARGUMENT value) { \
        initialized_body()->set_##word##_data(key, value); \
    } \
    bool is_valid_##word##_enum(FIELDS::KEY_TYPE key) const { \
        return initialized_body()->is_valid_##word##_enum(key); \
    } \
    FIELDS::RESULT get_##word##_data(FIELDS::KEY_TYPE key) const { \
        return initialized_body()->get_##word##_data(key); \
    }

class DEV_API DEV_PART_INFO {
public:
    /// No body until load_data.
    DEV_PART_INFO() = default;
    /// Takes ownership of the body, which must not be null.
    explicit DEV_PART_INFO(DEV_PART_INFO_BODY* body);
    ~DEV_PART_INFO();

    DEV_PART_INFO(DEV_PART_INFO const&) = delete;
    DEV_PART_INFO& operator=(DEV_PART_INFO const&) = delete;

    /// A body is attached and has been filled.
    bool is_initialized() const { return m_body && m_body->is_initialized(); }

    // Everything below but get_part is a fatal internal error on data that is not initialised.

    DEV_PART_INFO_BODY* get_body() const { return initialized_body(); }
    /// The device given to load_data; null for data loaded without one.
    DEV_DEVICE* get_device() const { return initialized_body()->get_device(); }
    /// The part given to load_data; DEV_PART_INVALID while there is no body, so that a test whether the
    /// data is of some part answers no rather than reading through a null pointer.
    DEV_PART_ENUM get_part() const { return m_body ? m_body->get_part() : DEV_PART_INVALID; }

    DEV_PART_INFO_ACCESS(bool, DEV_PART_INFO_BODY::BOOL_FIELDS)
    DEV_PART_INFO_ACCESS(int, DEV_PART_INFO_BODY::INT_FIELDS)
    DEV_PART_INFO_ACCESS(enum, DEV_PART_INFO_BODY::ENUM_FIELDS)
    DEV_PART_INFO_ACCESS(string, DEV_PART_INFO_BODY::STRING_FIELDS)
    DEV_PART_INFO_ACCESS(2d_int, DEV_PART_INFO_BODY::TABLE_FIELDS)

    bool is_valid_power_supply_enum(DEV_POWER_SUPPLY_ENUM supply) const {
        return initialized_body()->is_valid_power_supply_enum(supply);
    }
    DEV_POWER_SUPPLY_DESC* get_power_supply_desc(DEV_POWER_SUPPLY_ENUM supply) const {
        return initialized_body()->get_power_supply_desc(supply);
    }
    void add_power_supply(DEV_POWER_SUPPLY_DESC* supply) { initialized_body()->add_power_supply(supply); }

    /// Loads the part's installed "part_info" file, archive or text, for the device (which may be null).
    /// False when the part has no such file, or its archive holds no data; the handle then stays without a
    /// body. A part that is no part, and data already loaded, are fatal internal errors.
    bool load_data(DEV_DEVICE* device, DEV_PART_ENUM part);

    /// Makes a body and fills it from the "part_info" text. Data already loaded is a fatal internal error.
    void load_from_ascii(FIO_PATH const& path);

    /// When initialised, frees the body and returns to having none; otherwise does nothing.
    void destroy_data();

private:
    DEV_PART_INFO_BODY* initialized_body() const;

    DEV_PART_INFO_BODY* m_body = nullptr;
};
