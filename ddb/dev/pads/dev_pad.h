// One physical pad of a device.
//
// Most pads of a device share most of their values, so each pad holds only what sets it apart and takes
// every other BOOL, INT and STRING value from its parent, the pad database's default pad. Tables (2D_INT and
// string tables) are never inherited: a pad has them or it does not.
#pragma once

#include "ddb/dev/model/dev_die_info.h"
#include "ddb/dev/pads/dev_io_standard_desc.h"
#include "h/vtl_hash_sys.h"
#include "host/names/dev_pad_keys.h"

#include <array>
#include <memory>

class DEV_API DEV_PAD_BODY : public PDB_OBJECT<DEV_PAD_BODY> {
public:
    /// A pad without parent; the archive reader builds bodies with it.
    DEV_PAD_BODY() = default;
    /// A pad that inherits from `parent`, which it does not own. Null makes a default pad.
    explicit DEV_PAD_BODY(DEV_PAD_BODY* parent) : m_default_pad_body(parent) {}
    /// Forgets its descriptors without destroying them: they belong to the pad database.
    ~DEV_PAD_BODY();

    unsigned get_id() const { return m_id; }
    void set_id(unsigned id) { m_id = id; }
    DEV_PAD_BODY* get_default_pad_body() const { return m_default_pad_body; }

    /// Whether this pad or one up its parent chain holds the key; false past the bound.
    bool is_valid_bool_enum(DEV_PAD_BOOL_DATA_ENUM key) const;
    bool is_valid_int_enum(DEV_PAD_INT_DATA_ENUM key) const;
    bool is_valid_string_enum(DEV_PAD_STRING_DATA_ENUM key) const;
    /// Whether this pad itself holds the table.
    bool is_valid_2d_int_enum(DEV_PAD_2D_INT_DATA_ENUM key) const { return m_2d_int.is_valid(key); }
    bool is_valid_string_hash_enum(DEV_PAD_STRING_HASH_DATA_ENUM key) const {
        return m_string_hash.is_valid(key);
    }

    /// The pad's own value, else its parent's. A key past the bound, or one that nobody up the chain holds,
    /// is fatal.
    bool get_bool_data(DEV_PAD_BOOL_DATA_ENUM key) const;
    int get_int_data(DEV_PAD_INT_DATA_ENUM key) const;
    std::string const& get_string_data(DEV_PAD_STRING_DATA_ENUM key) const;
    /// The pad's own table; fatal when it has none.
    DEV_2D_INT const& get_2d_int_data(DEV_PAD_2D_INT_DATA_ENUM key) const { return m_2d_int.get(key); }
    DEV_STRING_TABLE const& get_string_hash_data(DEV_PAD_STRING_HASH_DATA_ENUM key) const {
        return m_string_hash.get(key);
    }

    /// Values go into this pad, never into its parent.
    void set_bool_data(DEV_PAD_BOOL_DATA_ENUM key, bool value) { m_bool.set(key, value); }
    void set_int_data(DEV_PAD_INT_DATA_ENUM key, int value) { m_int.set(key, value); }
    void set_string_data(DEV_PAD_STRING_DATA_ENUM key, std::string const& value) { m_string.set(key, value); }
    void set_2d_int_data(DEV_PAD_2D_INT_DATA_ENUM key, DEV_2D_INT value) {
        m_2d_int.set(key, std::move(value));
    }
    void set_string_hash_data(DEV_PAD_STRING_HASH_DATA_ENUM key, DEV_STRING_TABLE const& value) {
        m_string_hash.set(key, value);
    }

    /// The pad's own BOOL value, for the writer, which leaves out what the parent already says.
    bool holds_bool_enum(DEV_PAD_BOOL_DATA_ENUM key) const { return m_bool.is_valid(key); }

    /// Allows the descriptor on this pad: at most one for each standard, which must lie in 1 to 104.
    void add_io_standard(DEV_IO_STANDARD_DESC* desc);
    /// Takes the descriptor off this pad, wherever it appears; other descriptors stay.
    void remove_io_standard(DEV_IO_STANDARD_DESC* desc);
    void remove_all_io_standards();
    MEM_VECTOR<DEV_IO_STANDARD_DESC*> const& get_io_standard_descs() const { return m_io_standards; }
    /// The pad's descriptor of that standard, or null; the standard must lie in 1 to 104.
    DEV_IO_STANDARD_DESC* get_io_standard_desc_by_enum(DEV_IO_STANDARD_ENUM io_standard_enum) const;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_PAD_BODY>& fields);

    unsigned m_id = DEV_ILLEGAL_GLOBAL_ID;
    DEV_PAD_BODY* m_default_pad_body = nullptr;
    DEV_KEYED_FIELDS<DEV_BOOL_KIND, DEV_PAD_BOOL_DATA_ENUM> m_bool;
    DEV_KEYED_FIELDS<DEV_INT_KIND, DEV_PAD_INT_DATA_ENUM> m_int;
    DEV_KEYED_FIELDS<DEV_STRING_KIND, DEV_PAD_STRING_DATA_ENUM> m_string;
    DEV_KEYED_FIELDS<DEV_2D_INT_KIND, DEV_PAD_2D_INT_DATA_ENUM> m_2d_int;
    DEV_KEYED_FIELDS<DEV_STRING_HASH_KIND, DEV_PAD_STRING_HASH_DATA_ENUM> m_string_hash;
    MEM_VECTOR<DEV_IO_STANDARD_DESC*> m_io_standards;
    std::array<DEV_IO_STANDARD_DESC*, DEV_IO_STANDARD_MAX> m_io_standards_by_enum{};
};

/// The handle of a pad. It owns its body; a null body is accepted for the archive reader.
class DEV_API DEV_PAD : public PDB_OBJECT<DEV_PAD> {
public:
    DEV_PAD() = default;
    explicit DEV_PAD(DEV_PAD_BODY* body) : m_body(body) {}
    /// Fatal without a body.
    ~DEV_PAD();

    DEV_PAD_BODY* get_body() const { return m_body.get(); }
    unsigned get_id() const { return m_body->get_id(); }

    bool is_valid_bool_enum(DEV_PAD_BOOL_DATA_ENUM key) const { return m_body->is_valid_bool_enum(key); }
    bool is_valid_int_enum(DEV_PAD_INT_DATA_ENUM key) const { return m_body->is_valid_int_enum(key); }
    bool is_valid_string_enum(DEV_PAD_STRING_DATA_ENUM key) const {
        return m_body->is_valid_string_enum(key);
    }
    bool is_valid_2d_int_enum(DEV_PAD_2D_INT_DATA_ENUM key) const {
        return m_body->is_valid_2d_int_enum(key);
    }
    bool is_valid_string_hash_enum(DEV_PAD_STRING_HASH_DATA_ENUM key) const {
        return m_body->is_valid_string_hash_enum(key);
    }
    bool get_bool_data(DEV_PAD_BOOL_DATA_ENUM key) const { return m_body->get_bool_data(key); }
    int get_int_data(DEV_PAD_INT_DATA_ENUM key) const { return m_body->get_int_data(key); }
    std::string const& get_string_data(DEV_PAD_STRING_DATA_ENUM key) const {
        return m_body->get_string_data(key);
    }
    DEV_2D_INT const& get_2d_int_data(DEV_PAD_2D_INT_DATA_ENUM key) const {
        return m_body->get_2d_int_data(key);
    }
    DEV_STRING_TABLE const& get_string_hash_data(DEV_PAD_STRING_HASH_DATA_ENUM key) const {
        return m_body->get_string_hash_data(key);
    }
    MEM_VECTOR<DEV_IO_STANDARD_DESC*> const& get_io_standard_descs() const {
        return m_body->get_io_standard_descs();
    }
    DEV_IO_STANDARD_DESC* get_io_standard_desc_by_enum(DEV_IO_STANDARD_ENUM io_standard_enum) const {
        return m_body->get_io_standard_desc_by_enum(io_standard_enum);
    }

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_PAD>& fields);

    std::unique_ptr<DEV_PAD_BODY> m_body;
};
