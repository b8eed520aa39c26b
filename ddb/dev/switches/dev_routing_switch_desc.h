// The three records of a device's routing-switch info: one descriptor per routing switch, one per pass
// tree, and one record of device-wide routing values. Each is a typed record over a body that its handle
// owns; every handle and body is persisted.
//
// A switch takes each key once: its data file names each value of a switch once, and a value given twice is
// a conflict in the file. Pass trees and the global record take the last value given. The tables' setters
// check the two bounds of a key apart, each with its own text; every other key check names both at once.
#pragma once

#include "ddb/dev/dev_module.h"
#include "ddb/dev/model/dev_typed_record.h"
#include "host/core/pdb_object.h"
#include "host/names/dev_routing_switch_desc_keys.h"

#include <memory>

// The values of one routing switch, held by kind and key, plus the list of pass trees it belongs
// with. It is filled through the write-once setters and then read, mostly through the handle.
// Nothing here clears or replaces a value, so a wrong one calls for a new body.
class DEV_API DEV_ROUTING_SWITCH_DESC_BODY : public PDB_OBJECT<DEV_ROUTING_SWITCH_DESC_BODY> {
public:
    using BOOL_FIELDS = DEV_TYPED_FIELDS<DEV_BOOL_KIND, DEV_ROUTING_SWITCH_DESC_BOOL_DATA_ENUM>;
    using INT_FIELDS = DEV_TYPED_FIELDS<DEV_INT_KIND, DEV_ROUTING_SWITCH_DESC_INT_DATA_ENUM>;
    using STRING_FIELDS = DEV_TYPED_FIELDS<DEV_STRING_KIND, DEV_ROUTING_SWITCH_DESC_STRING_DATA_ENUM>;
    using TABLE_FIELDS = DEV_TYPED_FIELDS<DEV_2D_INT_KIND, DEV_ROUTING_SWITCH_DESC_2D_INT_DATA_ENUM,
                                          DEV_UNSET_NAMES_THE_TEST, DEV_KEY_RANGE_TWO_CHECKS>;

    // Tells whether the key has been given a value; the setters use the same test to refuse a
    // second one.
    bool is_valid_bool_enum(DEV_ROUTING_SWITCH_DESC_BOOL_DATA_ENUM key) const {
        return m_bool_data.is_valid(key);
    }
    bool get_bool_data(DEV_ROUTING_SWITCH_DESC_BOOL_DATA_ENUM key) const { return m_bool_data.get(key); }
    bool is_valid_int_enum(DEV_ROUTING_SWITCH_DESC_INT_DATA_ENUM key) const {
        return m_int_data.is_valid(key);
    }
    int get_int_data(DEV_ROUTING_SWITCH_DESC_INT_DATA_ENUM key) const { return m_int_data.get(key); }
    bool is_valid_string_enum(DEV_ROUTING_SWITCH_DESC_STRING_DATA_ENUM key) const {
        return m_string_data.is_valid(key);
    }
    // The reference points into this body, so it must not outlive the body or the handle that owns
    // it.
    std::string const& get_string_data(DEV_ROUTING_SWITCH_DESC_STRING_DATA_ENUM key) const {
        return m_string_data.get(key);
    }
    bool is_valid_2d_int_enum(DEV_ROUTING_SWITCH_DESC_2D_INT_DATA_ENUM key) const {
        return m_2d_int_data.is_valid(key);
    }
    // Returns the stored table by reference, which spares a copy and ties the result to the life
    // of the body.
    DEV_2D_INT_ARRAY const& get_2d_int_data(DEV_ROUTING_SWITCH_DESC_2D_INT_DATA_ENUM key) const {
        return m_2d_int_data.get(key);
    }

    /// Each key takes one value; a second is a fatal internal error.
    void set_bool_data(DEV_ROUTING_SWITCH_DESC_BOOL_DATA_ENUM key, bool value);
    void set_int_data(DEV_ROUTING_SWITCH_DESC_INT_DATA_ENUM key, int value);
    // Unlike the other setters, this one reports the switch type, the key and the new value before
    // it stops.
    void set_string_data(DEV_ROUTING_SWITCH_DESC_STRING_DATA_ENUM key, std::string const& value);
    // Takes the table by value: a caller that is done with its own can move it in and avoid a
    // copy.
    void set_2d_int_data(DEV_ROUTING_SWITCH_DESC_2D_INT_DATA_ENUM key, DEV_2D_INT_ARRAY value);

    // The switch type has no member of its own. It is the int stored under the SWITCH_TYPE key,
    // cast as it stands, so that key must be set before this is called.
    DEV_ROUTING_SWITCH_ENUM get_routing_switch_enum() const {
        return static_cast<DEV_ROUTING_SWITCH_ENUM>(get_int_data(DEV_ROUTING_SWITCH_DESC_INT_SWITCH_TYPE));
    }
    MEM_VECTOR<DEV_PASS_TREE_ENUM> const& get_pass_tree_enums() const { return m_pass_tree_enums; }
    // Accepts values from 0 up to, but not including, DEV_PASS_TREE_MAX. It may be called many
    // times, as the list has no write-once rule.
    void add_pass_tree_enum(DEV_PASS_TREE_ENUM pass_tree_enum);

    // Stays -1 until the owner of the record assigns an id; no setter here touches it.
    int m_id = -1;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_ROUTING_SWITCH_DESC_BODY>& fields);

    // Each of these four holds both the values and the validity of its keys, so a stored 0, false
    // or empty text can be told from a key that was not set.
    BOOL_FIELDS m_bool_data;
    INT_FIELDS m_int_data;
    STRING_FIELDS m_string_data;
    TABLE_FIELDS m_2d_int_data;
    MEM_VECTOR<DEV_PASS_TREE_ENUM> m_pass_tree_enums;
};

// The values of one pass tree, with int and table keys only. Its accessors come from the shared
// macros, without the write-once test that the switch body adds in its own setters.
class DEV_API DEV_PASS_TREE_DESC_BODY : public PDB_OBJECT<DEV_PASS_TREE_DESC_BODY> {
public:
    using INT_FIELDS = DEV_TYPED_FIELDS<DEV_INT_KIND, DEV_PASS_TREE_DESC_INT_DATA_ENUM>;
    using TABLE_FIELDS = DEV_TYPED_FIELDS<DEV_2D_INT_KIND, DEV_PASS_TREE_DESC_2D_INT_DATA_ENUM,
                                          DEV_UNSET_NAMES_THE_TEST, DEV_KEY_RANGE_TWO_CHECKS>;

    DEV_TYPED_BODY_ACCESS(int, INT_FIELDS, m_int_data)
    DEV_TYPED_BODY_ACCESS(2d_int, TABLE_FIELDS, m_2d_int_data)

    DEV_PASS_TREE_ENUM get_pass_tree_enum() const {
        // Reads the type from the int fields, as the switch body does; the PASS_TREE_TYPE key has
        // to be set first.
        return static_cast<DEV_PASS_TREE_ENUM>(get_int_data(DEV_PASS_TREE_DESC_INT_PASS_TREE_TYPE));
    }

    int m_id = -1;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_PASS_TREE_DESC_BODY>& fields);

    INT_FIELDS m_int_data;
    TABLE_FIELDS m_2d_int_data;
};

// The device-wide routing values. It has the shape of the pass tree body but no type key, as a
// device has one such record.
class DEV_API DEV_ROUTING_GLOBAL_INFO_BODY : public PDB_OBJECT<DEV_ROUTING_GLOBAL_INFO_BODY> {
public:
    using INT_FIELDS = DEV_TYPED_FIELDS<DEV_INT_KIND, DEV_ROUTING_GLOBAL_INT_DATA_ENUM>;
    using TABLE_FIELDS = DEV_TYPED_FIELDS<DEV_2D_INT_KIND, DEV_ROUTING_GLOBAL_2D_INT_DATA_ENUM,
                                          DEV_UNSET_NAMES_THE_TEST, DEV_KEY_RANGE_TWO_CHECKS>;

    DEV_TYPED_BODY_ACCESS(int, INT_FIELDS, m_int_data)
    DEV_TYPED_BODY_ACCESS(2d_int, TABLE_FIELDS, m_2d_int_data)

    int m_id = -1;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_ROUTING_GLOBAL_INFO_BODY>& fields);

    INT_FIELDS m_int_data;
    TABLE_FIELDS m_2d_int_data;
};

/// The handles: each owns its body, and forwards the reads.
class DEV_API DEV_ROUTING_SWITCH_DESC : public PDB_OBJECT<DEV_ROUTING_SWITCH_DESC> {
public:
    /// Takes the body over; null is a fatal internal error.
    explicit DEV_ROUTING_SWITCH_DESC(DEV_ROUTING_SWITCH_DESC_BODY* routing_switch);
    // Deletes the body along with the handle. Declaring it also leaves the class without a move,
    // and the unique_ptr rules out a copy, so a handle is passed by pointer or reference.
    ~DEV_ROUTING_SWITCH_DESC();

    // The handle forwards no setter, so writing goes through this pointer, which is not const even
    // from a const handle. Ownership stays with the handle: the caller must not delete it.
    DEV_ROUTING_SWITCH_DESC_BODY* get_body() const { return m_body.get(); }

    bool is_valid_bool_enum(DEV_ROUTING_SWITCH_DESC_BOOL_DATA_ENUM key) const {
        return m_body->is_valid_bool_enum(key);
    }
    bool get_bool_data(DEV_ROUTING_SWITCH_DESC_BOOL_DATA_ENUM key) const {
        return m_body->get_bool_data(key);
    }
    bool is_valid_int_enum(DEV_ROUTING_SWITCH_DESC_INT_DATA_ENUM key) const {
        return m_body->is_valid_int_enum(key);
    }
    int get_int_data(DEV_ROUTING_SWITCH_DESC_INT_DATA_ENUM key) const { return m_body->get_int_data(key); }
    bool is_valid_string_enum(DEV_ROUTING_SWITCH_DESC_STRING_DATA_ENUM key) const {
        return m_body->is_valid_string_enum(key);
    }
    // The reference stays good only while this handle lives, since the string sits in the owned
    // body.
    std::string const& get_string_data(DEV_ROUTING_SWITCH_DESC_STRING_DATA_ENUM key) const {
        return m_body->get_string_data(key);
    }
    bool is_valid_2d_int_enum(DEV_ROUTING_SWITCH_DESC_2D_INT_DATA_ENUM key) const {
        return m_body->is_valid_2d_int_enum(key);
    }
    DEV_2D_INT_ARRAY const& get_2d_int_data(DEV_ROUTING_SWITCH_DESC_2D_INT_DATA_ENUM key) const {
        return m_body->get_2d_int_data(key);
    }
    DEV_ROUTING_SWITCH_ENUM get_routing_switch_enum() const { return m_body->get_routing_switch_enum(); }
    MEM_VECTOR<DEV_PASS_TREE_ENUM> const& get_pass_tree_enums() const {
        return m_body->get_pass_tree_enums();
    }

private:
    friend PDB_ACCESS;
    // Leaves m_body null, so it is private and kept for the archive, which then fills the body in.
    // The forwarding reads follow m_body without a test and need that step done.
    DEV_ROUTING_SWITCH_DESC() = default;
    static void pdb_fields(PDB_FIELDS<DEV_ROUTING_SWITCH_DESC>& fields);

    std::unique_ptr<DEV_ROUTING_SWITCH_DESC_BODY> m_body;
};

// Owns a pass tree body under the same rules as the switch handle: one owner, reads forwarded,
// writes through get_body.
class DEV_API DEV_PASS_TREE_DESC : public PDB_OBJECT<DEV_PASS_TREE_DESC> {
public:
    // The body must come from new and belong to no other handle, because the unique_ptr deletes
    // it.
    explicit DEV_PASS_TREE_DESC(DEV_PASS_TREE_DESC_BODY* pass_tree);
    ~DEV_PASS_TREE_DESC();

    DEV_PASS_TREE_DESC_BODY* get_body() const { return m_body.get(); }

    DEV_TYPED_HANDLE_ACCESS(int, DEV_PASS_TREE_DESC_BODY::INT_FIELDS)
    DEV_TYPED_HANDLE_ACCESS(2d_int, DEV_PASS_TREE_DESC_BODY::TABLE_FIELDS)
    DEV_PASS_TREE_ENUM get_pass_tree_enum() const { return m_body->get_pass_tree_enum(); }

private:
    friend PDB_ACCESS;
    // For the archive alone; other code has to supply a body.
    DEV_PASS_TREE_DESC() = default;
    static void pdb_fields(PDB_FIELDS<DEV_PASS_TREE_DESC>& fields);

    std::unique_ptr<DEV_PASS_TREE_DESC_BODY> m_body;
};

// Owns the global record's body and forwards its int and table reads.
class DEV_API DEV_ROUTING_GLOBAL_INFO : public PDB_OBJECT<DEV_ROUTING_GLOBAL_INFO> {
public:
    // Takes the body over and refuses null, like the other two handles.
    explicit DEV_ROUTING_GLOBAL_INFO(DEV_ROUTING_GLOBAL_INFO_BODY* routing_global_info);
    ~DEV_ROUTING_GLOBAL_INFO();

    DEV_ROUTING_GLOBAL_INFO_BODY* get_body() const { return m_body.get(); }

    DEV_TYPED_HANDLE_ACCESS(int, DEV_ROUTING_GLOBAL_INFO_BODY::INT_FIELDS)
    DEV_TYPED_HANDLE_ACCESS(2d_int, DEV_ROUTING_GLOBAL_INFO_BODY::TABLE_FIELDS)

private:
    friend PDB_ACCESS;
    DEV_ROUTING_GLOBAL_INFO() = default;
    static void pdb_fields(PDB_FIELDS<DEV_ROUTING_GLOBAL_INFO>& fields);

    // Sole owner of the body; pointers from get_body and references from the reads end with it.
    std::unique_ptr<DEV_ROUTING_GLOBAL_INFO_BODY> m_body;
};
