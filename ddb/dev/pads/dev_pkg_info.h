// The package of one part: package-wide values, and the pins with the pads that each bonds to.
//
// Pins are found by a dense pin id and by name in any letter case: names are kept upper-cased, because
// board files and users spell them either way. A pin key is readable through the package once any pin of
// the package was given it; a pin that lacks such a key reads as the key's default.
#pragma once

#include "ddb/dev/pads/dev_keyed_values.h"
#include "h/gen_string_hash_sys.h"
#include "host/core/pdb_object.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_pkg_info_keys.h"

#include <memory>

class DEV_DEVICE;
class FIO_PATH;

inline constexpr unsigned DEV_ILLEGAL_PIN_ID = 0xFFFFFFFF;

class DEV_API DEV_PIN : public PDB_OBJECT<DEV_PIN> {
public:
    /// Holds BOOL key 0, false, from the start.
    DEV_PIN();

    unsigned get_id() const { return m_id; }
    void set_id(unsigned id) { m_id = id; }

    /// The stored value; the default of its kind for a key never set. The key must lie below its bound.
    bool get_bool_data(DEV_PIN_BOOL_DATA_ENUM key) const { return dev_stored_value(m_bool, key); }
    int get_int_data(DEV_PIN_INT_DATA_ENUM key) const { return dev_stored_value(m_int, key); }
    std::string const& get_string_data(DEV_PIN_STRING_DATA_ENUM key) const {
        return dev_stored_value(m_string, key);
    }
    DEV_VEC_INT const& get_vec_int_data(DEV_PIN_VEC_INT_DATA_ENUM key) const {
        return dev_stored_value(m_vec_int, key);
    }
    DEV_STRING_TABLE const& get_string_hash_data(DEV_PIN_STRING_HASH_DATA_ENUM key) const {
        return dev_stored_value(m_string_hash, key);
    }
    void set_bool_data(DEV_PIN_BOOL_DATA_ENUM key, bool value) { m_bool.set(key, value); }
    void set_int_data(DEV_PIN_INT_DATA_ENUM key, int value) { m_int.set(key, value); }
    void set_string_data(DEV_PIN_STRING_DATA_ENUM key, std::string const& value) { m_string.set(key, value); }
    void set_vec_int_data(DEV_PIN_VEC_INT_DATA_ENUM key, DEV_VEC_INT const& value) {
        m_vec_int.set(key, value);
    }
    void set_string_hash_data(DEV_PIN_STRING_HASH_DATA_ENUM key, DEV_STRING_TABLE const& value) {
        m_string_hash.set(key, value);
    }
    /// Whether this pin holds the key; false past the bound.
    bool is_valid_bool_enum(DEV_PIN_BOOL_DATA_ENUM key) const { return m_bool.is_valid(key); }
    bool is_valid_int_enum(DEV_PIN_INT_DATA_ENUM key) const { return m_int.is_valid(key); }
    bool is_valid_string_enum(DEV_PIN_STRING_DATA_ENUM key) const { return m_string.is_valid(key); }
    bool is_valid_vec_int_enum(DEV_PIN_VEC_INT_DATA_ENUM key) const { return m_vec_int.is_valid(key); }
    bool is_valid_string_hash_enum(DEV_PIN_STRING_HASH_DATA_ENUM key) const {
        return m_string_hash.is_valid(key);
    }

    /// In the order added; a pad may appear more than once.
    MEM_VECTOR<unsigned> const& get_list_of_pad_ids() const { return m_pad_id_list; }
    void add_pad_id_to_pin(unsigned pad_id) { m_pad_id_list.push_back(pad_id); }
    /// Every occurrence; the others keep their order.
    void remove_pad_id_from_pin(unsigned pad_id);

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_PIN>& fields);

    unsigned m_id = DEV_ILLEGAL_PIN_ID;
    DEV_KEYED_FIELDS<DEV_BOOL_KIND, DEV_PIN_BOOL_DATA_ENUM> m_bool;
    DEV_KEYED_FIELDS<DEV_INT_KIND, DEV_PIN_INT_DATA_ENUM> m_int;
    DEV_KEYED_FIELDS<DEV_STRING_KIND, DEV_PIN_STRING_DATA_ENUM> m_string;
    DEV_KEYED_FIELDS<DEV_VEC_INT_KIND, DEV_PIN_VEC_INT_DATA_ENUM> m_vec_int;
    DEV_KEYED_FIELDS<DEV_STRING_HASH_KIND, DEV_PIN_STRING_HASH_DATA_ENUM> m_string_hash;
    MEM_VECTOR<unsigned> m_pad_id_list;
};

class DEV_API DEV_PKG_INFO_BODY : public PDB_OBJECT<DEV_PKG_INFO_BODY> {
public:
    DEV_PKG_INFO_BODY();
    ~DEV_PKG_INFO_BODY();
    DEV_PKG_INFO_BODY(DEV_PKG_INFO_BODY const&) = delete;
    DEV_PKG_INFO_BODY& operator=(DEV_PKG_INFO_BODY const&) = delete;

    // The package's own values. A key past its bound, or one never set, is fatal on reading.
    bool is_valid_bool_enum(DEV_PKG_INFO_BOOL_DATA_ENUM key) const { return m_bool.is_valid(key); }
    bool is_valid_int_enum(DEV_PKG_INFO_INT_DATA_ENUM key) const { return m_int.is_valid(key); }
    bool is_valid_string_enum(DEV_PKG_INFO_STRING_DATA_ENUM key) const { return m_string.is_valid(key); }
    bool is_valid_2d_int_enum(DEV_PKG_INFO_2D_INT_DATA_ENUM key) const { return m_2d_int.is_valid(key); }
    bool is_valid_vec_double_enum(DEV_PKG_INFO_VEC_DOUBLE_DATA_ENUM key) const {
        return m_vec_double.is_valid(key);
    }
    bool is_valid_vec_int_enum(DEV_PKG_INFO_VEC_INT_DATA_ENUM key) const { return m_vec_int.is_valid(key); }
    bool get_bool_data(DEV_PKG_INFO_BOOL_DATA_ENUM key) const { return m_bool.get(key); }
    int get_int_data(DEV_PKG_INFO_INT_DATA_ENUM key) const { return m_int.get(key); }
    std::string const& get_string_data(DEV_PKG_INFO_STRING_DATA_ENUM key) const { return m_string.get(key); }
    DEV_2D_INT const& get_2d_int_data(DEV_PKG_INFO_2D_INT_DATA_ENUM key) const { return m_2d_int.get(key); }
    DEV_VEC_DOUBLE const& get_vec_double_data(DEV_PKG_INFO_VEC_DOUBLE_DATA_ENUM key) const {
        return m_vec_double.get(key);
    }
    DEV_VEC_INT const& get_vec_int_data(DEV_PKG_INFO_VEC_INT_DATA_ENUM key) const {
        return m_vec_int.get(key);
    }
    void set_bool_data(DEV_PKG_INFO_BOOL_DATA_ENUM key, bool value) { m_bool.set(key, value); }
    void set_int_data(DEV_PKG_INFO_INT_DATA_ENUM key, int value) { m_int.set(key, value); }
    void set_string_data(DEV_PKG_INFO_STRING_DATA_ENUM key, std::string const& value) {
        m_string.set(key, value);
    }
    void set_2d_int_data(DEV_PKG_INFO_2D_INT_DATA_ENUM key, DEV_2D_INT const& value) {
        m_2d_int.set(key, value);
    }
    void set_vec_double_data(DEV_PKG_INFO_VEC_DOUBLE_DATA_ENUM key, DEV_VEC_DOUBLE const& value) {
        m_vec_double.set(key, value);
    }
    void set_vec_int_data(DEV_PKG_INFO_VEC_INT_DATA_ENUM key, DEV_VEC_INT const& value) {
        m_vec_int.set(key, value);
    }
    /// INT_PACKAGE; fatal when unset.
    DEV_PKG_ENUM get_package_enum() const {
        return static_cast<DEV_PKG_ENUM>(get_int_data(DEV_PKG_INFO_INT_PACKAGE));
    }

    unsigned get_number_of_pins() const { return static_cast<unsigned>(m_pin_list.size()); }
    /// Gives the pin the next pin id and takes it over.
    void add_pin(DEV_PIN* pin);
    /// The pin, or null. The package keeps it.
    DEV_PIN* get_pin(unsigned id) const { return id < m_pin_list.size() ? m_pin_list[id].get() : nullptr; }

    /// Whether any pin of the package was given the key.
    bool is_valid_pin_bool_enum(DEV_PIN_BOOL_DATA_ENUM key) const {
        return mask_bit(m_pin_bool_enum_is_valid, key);
    }
    bool is_valid_pin_int_enum(DEV_PIN_INT_DATA_ENUM key) const {
        return mask_bit(m_pin_int_enum_is_valid, key);
    }
    bool is_valid_pin_string_enum(DEV_PIN_STRING_DATA_ENUM key) const {
        return mask_bit(m_pin_string_enum_is_valid, key);
    }
    bool is_valid_pin_vec_int_enum(DEV_PIN_VEC_INT_DATA_ENUM key) const {
        return mask_bit(m_pin_vec_int_enum_is_valid, key);
    }
    /// Whether that pin holds the key; false for a pin that does not exist.
    bool is_valid_pin_bool_enum(unsigned id, DEV_PIN_BOOL_DATA_ENUM key) const;
    bool is_valid_pin_int_enum(unsigned id, DEV_PIN_INT_DATA_ENUM key) const;
    bool is_valid_pin_string_enum(unsigned id, DEV_PIN_STRING_DATA_ENUM key) const;
    bool is_valid_pin_vec_int_enum(unsigned id, DEV_PIN_VEC_INT_DATA_ENUM key) const;
    bool is_valid_pin_string_hash_enum(unsigned id, DEV_PIN_STRING_HASH_DATA_ENUM key) const;

    /// The pin's value, the default where the pin lacks a key that the package knows. A key that no pin was
    /// given, or a pin id that names no pin, is fatal.
    bool get_pin_bool_data(unsigned id, DEV_PIN_BOOL_DATA_ENUM key) const;
    int get_pin_int_data(unsigned id, DEV_PIN_INT_DATA_ENUM key) const;
    std::string const& get_pin_string_data(unsigned id, DEV_PIN_STRING_DATA_ENUM key) const;
    DEV_VEC_INT const& get_pin_vec_int_data(unsigned id, DEV_PIN_VEC_INT_DATA_ENUM key) const;
    /// Fatal unless the pin itself holds the table.
    DEV_STRING_TABLE const& get_pin_string_hash_data(unsigned id, DEV_PIN_STRING_HASH_DATA_ENUM key) const;
    /// Whether the pin holds the key and it is true.
    bool test_bool_data_of(unsigned id, DEV_PIN_BOOL_DATA_ENUM key) const;

    /// Sets the pin's value and makes the key known to the package.
    void set_pin_bool_data(unsigned id, DEV_PIN_BOOL_DATA_ENUM key, bool value);
    void set_pin_int_data(unsigned id, DEV_PIN_INT_DATA_ENUM key, int value);
    void set_pin_string_data(unsigned id, DEV_PIN_STRING_DATA_ENUM key, std::string const& value);
    void set_pin_vec_int_data(unsigned id, DEV_PIN_VEC_INT_DATA_ENUM key, DEV_VEC_INT const& value);
    void set_pin_string_hash_data(unsigned id, DEV_PIN_STRING_HASH_DATA_ENUM key,
                                  DEV_STRING_TABLE const& value);

    void add_pad_id_to_pin(unsigned pin_id, unsigned pad_id);
    MEM_VECTOR<unsigned> const& get_list_of_pad_ids(unsigned id) const;

    /// Names the pin. A name that another pin has, in any letter case, is fatal.
    void add_to_ids_by_string_hash(std::string const& name, unsigned pin_id);
    /// The pin of that name in any letter case, or -1.
    unsigned get_pin_id_by_string(std::string const& name) const;
    GEN_STRING_HASH<unsigned> const& get_ids_by_string() const { return m_ids_by_string; }

    void set_device(DEV_DEVICE* device) { m_device = device; }
    DEV_DEVICE* get_device() const { return m_device; }

    /// Back to an empty package; the device link stays.
    void destroy_data();

    /// Reads package text into this body, which should hold no pins yet.
    void read_pkg_file(FIO_PATH const& path);
    /// Writes package text, plain at level 0 or compressed at 1 to 9; a file that cannot be written whole is
    /// fatal.
    void write_pkg_file(FIO_PATH const& path, int compression_level);
    /// Stores the body in a ".ddb" archive with LZMA2 at a level of 1 to 9. False when the store failed.
    bool write_pkg_to_pdb(FIO_PATH const& path, int compression_level);
    /// A new body read from a ".ddb" archive, owned by the caller, or null. A damaged archive throws
    /// PDB_DATABASE_EXCEPTION.
    static DEV_PKG_INFO_BODY* load_pkg_from_pdb(FIO_PATH const& path);

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_PKG_INFO_BODY>& fields);

    template <class KEY>
    static bool mask_bit(VTL_BOOL_VECTOR const& mask, KEY key) {
        return static_cast<unsigned>(key) < ASTR_KEY_TRAITS<KEY>::MAX && mask[key];
    }
    /// The pin that a pin id names; an id past the count or an empty slot is fatal.
    DEV_PIN* existing_pin(unsigned id) const;
    /// The pin for a read through the package: the key must be known to the package first.
    template <class KEY>
    DEV_PIN const& pin_for_read(unsigned id, KEY key, VTL_BOOL_VECTOR const& mask) const;

    MEM_VECTOR<std::unique_ptr<DEV_PIN>> m_pin_list;
    DEV_DEVICE* m_device = nullptr;
    DEV_KEYED_FIELDS<DEV_BOOL_KIND, DEV_PKG_INFO_BOOL_DATA_ENUM> m_bool;
    DEV_KEYED_FIELDS<DEV_INT_KIND, DEV_PKG_INFO_INT_DATA_ENUM> m_int;
    DEV_KEYED_FIELDS<DEV_STRING_KIND, DEV_PKG_INFO_STRING_DATA_ENUM> m_string;
    DEV_KEYED_FIELDS<DEV_2D_INT_KIND, DEV_PKG_INFO_2D_INT_DATA_ENUM> m_2d_int;
    DEV_KEYED_FIELDS<DEV_VEC_DOUBLE_KIND, DEV_PKG_INFO_VEC_DOUBLE_DATA_ENUM> m_vec_double;
    DEV_KEYED_FIELDS<DEV_VEC_INT_KIND, DEV_PKG_INFO_VEC_INT_DATA_ENUM> m_vec_int;
    VTL_BOOL_VECTOR m_pin_bool_enum_is_valid;
    VTL_BOOL_VECTOR m_pin_int_enum_is_valid;
    VTL_BOOL_VECTOR m_pin_string_enum_is_valid;
    VTL_BOOL_VECTOR m_pin_vec_int_enum_is_valid;
    VTL_BOOL_VECTOR m_pin_string_hash_enum_is_valid;
    GEN_STRING_HASH<unsigned> m_ids_by_string{1021, true};
};

/// The handle that a device holds. It owns its body.
class DEV_API DEV_PKG_INFO {
public:
    explicit DEV_PKG_INFO(DEV_PKG_INFO_BODY* body);
    ~DEV_PKG_INFO();
    DEV_PKG_INFO(DEV_PKG_INFO const&) = delete;
    DEV_PKG_INFO& operator=(DEV_PKG_INFO const&) = delete;

    DEV_PKG_INFO_BODY* get_body() const { return m_body.get(); }

    bool is_valid_bool_enum(DEV_PKG_INFO_BOOL_DATA_ENUM key) const { return m_body->is_valid_bool_enum(key); }
    bool is_valid_int_enum(DEV_PKG_INFO_INT_DATA_ENUM key) const { return m_body->is_valid_int_enum(key); }
    bool is_valid_string_enum(DEV_PKG_INFO_STRING_DATA_ENUM key) const {
        return m_body->is_valid_string_enum(key);
    }
    bool is_valid_2d_int_enum(DEV_PKG_INFO_2D_INT_DATA_ENUM key) const {
        return m_body->is_valid_2d_int_enum(key);
    }
    bool is_valid_vec_double_enum(DEV_PKG_INFO_VEC_DOUBLE_DATA_ENUM key) const {
        return m_body->is_valid_vec_double_enum(key);
    }
    bool is_valid_vec_int_enum(DEV_PKG_INFO_VEC_INT_DATA_ENUM key) const {
        return m_body->is_valid_vec_int_enum(key);
    }
    bool get_bool_data(DEV_PKG_INFO_BOOL_DATA_ENUM key) const { return m_body->get_bool_data(key); }
    int get_int_data(DEV_PKG_INFO_INT_DATA_ENUM key) const { return m_body->get_int_data(key); }
    std::string const& get_string_data(DEV_PKG_INFO_STRING_DATA_ENUM key) const {
        return m_body->get_string_data(key);
    }
    DEV_2D_INT const& get_2d_int_data(DEV_PKG_INFO_2D_INT_DATA_ENUM key) const {
        return m_body->get_2d_int_data(key);
    }
    DEV_VEC_DOUBLE const& get_vec_double_data(DEV_PKG_INFO_VEC_DOUBLE_DATA_ENUM key) const {
        return m_body->get_vec_double_data(key);
    }
    DEV_VEC_INT const& get_vec_int_data(DEV_PKG_INFO_VEC_INT_DATA_ENUM key) const {
        return m_body->get_vec_int_data(key);
    }
    DEV_PKG_ENUM get_package_enum() const { return m_body->get_package_enum(); }

    unsigned get_number_of_pins() const { return m_body->get_number_of_pins(); }
    bool is_valid_pin_bool_enum(DEV_PIN_BOOL_DATA_ENUM key) const {
        return m_body->is_valid_pin_bool_enum(key);
    }
    bool is_valid_pin_int_enum(DEV_PIN_INT_DATA_ENUM key) const { return m_body->is_valid_pin_int_enum(key); }
    bool is_valid_pin_string_enum(DEV_PIN_STRING_DATA_ENUM key) const {
        return m_body->is_valid_pin_string_enum(key);
    }
    bool is_valid_pin_vec_int_enum(DEV_PIN_VEC_INT_DATA_ENUM key) const {
        return m_body->is_valid_pin_vec_int_enum(key);
    }
    bool is_valid_pin_bool_enum(unsigned id, DEV_PIN_BOOL_DATA_ENUM key) const {
        return m_body->is_valid_pin_bool_enum(id, key);
    }
    bool is_valid_pin_int_enum(unsigned id, DEV_PIN_INT_DATA_ENUM key) const {
        return m_body->is_valid_pin_int_enum(id, key);
    }
    bool is_valid_pin_string_enum(unsigned id, DEV_PIN_STRING_DATA_ENUM key) const {
        return m_body->is_valid_pin_string_enum(id, key);
    }
    bool is_valid_pin_vec_int_enum(unsigned id, DEV_PIN_VEC_INT_DATA_ENUM key) const {
        return m_body->is_valid_pin_vec_int_enum(id, key);
    }
    bool is_valid_pin_string_hash_enum(unsigned id, DEV_PIN_STRING_HASH_DATA_ENUM key) const {
        return m_body->is_valid_pin_string_hash_enum(id, key);
    }
    bool get_pin_bool_data(unsigned id, DEV_PIN_BOOL_DATA_ENUM key) const {
        return m_body->get_pin_bool_data(id, key);
    }
    int get_pin_int_data(unsigned id, DEV_PIN_INT_DATA_ENUM key) const {
        return m_body->get_pin_int_data(id, key);
    }
    std::string const& get_pin_string_data(unsigned id, DEV_PIN_STRING_DATA_ENUM key) const {
        return m_body->get_pin_string_data(id, key);
    }
    DEV_VEC_INT const& get_pin_vec_int_data(unsigned id, DEV_PIN_VEC_INT_DATA_ENUM key) const {
        return m_body->get_pin_vec_int_data(id, key);
    }
    DEV_STRING_TABLE const& get_pin_string_hash_data(unsigned id, DEV_PIN_STRING_HASH_DATA_ENUM key) const {
        return m_body->get_pin_string_hash_data(id, key);
    }
    MEM_VECTOR<unsigned> const& get_list_of_pad_ids(unsigned id) const {
        return m_body->get_list_of_pad_ids(id);
    }
    unsigned get_pin_id_by_string(std::string const& name) const {
        return m_body->get_pin_id_by_string(name);
    }

    /// Loads the part's installed package file; a missing one is fatal. An archive replaces the body only
    /// once it has been read.
    bool load_data(DEV_PART_ENUM part);

private:
    std::unique_ptr<DEV_PKG_INFO_BODY> m_body;
};
