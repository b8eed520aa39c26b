// What one I/O standard means on a device, and the I/O placement rules of the device.
//
// A device may describe one standard several times, for example once for each bank voltage; the descriptor
// whose BOOL_IS_DEFAULT is true is the one that a pad set to the standard gets unless told otherwise. The pad
// database owns all descriptors and rules; pads and tables only point at them.
#pragma once

#include "ddb/dev/pads/dev_keyed_values.h"
#include "host/core/pdb_object.h"
#include "host/names/dev_current_strength_enum.h"
#include "host/names/dev_io_standard_desc_keys.h"

#include <array>
#include <memory>

// The data of one descriptor: keyed values in four kinds, and the current strengths that the
// standard offers with a supply and a ground current for each. The keyed values and the strengths
// have separate validity bits and do not affect each other.
class DEV_API DEV_IO_STANDARD_DESC_BODY : public PDB_OBJECT<DEV_IO_STANDARD_DESC_BODY> {
public:
    // A new body has an empty strength list and holds 0 for every current.
    DEV_IO_STANDARD_DESC_BODY() = default;

    // Ask this before the matching getter when a key may be unset. Each kind has its own key
    // enumeration, so a key of one kind is not accepted by the functions of another.
    bool is_valid_bool_enum(DEV_IO_STANDARD_DESC_BOOL_DATA_ENUM key) const { return m_bool.is_valid(key); }
    bool is_valid_int_enum(DEV_IO_STANDARD_DESC_INT_DATA_ENUM key) const { return m_int.is_valid(key); }
    bool is_valid_string_enum(DEV_IO_STANDARD_DESC_STRING_DATA_ENUM key) const {
        return m_string.is_valid(key);
    }
    bool is_valid_2d_int_enum(DEV_IO_STANDARD_DESC_2D_INT_DATA_ENUM key) const {
        return m_2d_int.is_valid(key);
    }

    /// A key past its bound, or one never set, is fatal.
    bool get_bool_data(DEV_IO_STANDARD_DESC_BOOL_DATA_ENUM key) const { return m_bool.get(key); }
    int get_int_data(DEV_IO_STANDARD_DESC_INT_DATA_ENUM key) const { return m_int.get(key); }
    // Refers to the text kept in the body; copy it if it must outlive the body or a later store to
    // the same key.
    std::string const& get_string_data(DEV_IO_STANDARD_DESC_STRING_DATA_ENUM key) const {
        return m_string.get(key);
    }
    // Also a reference into the body, which spares copying a whole table on each read.
    DEV_2D_INT const& get_2d_int_data(DEV_IO_STANDARD_DESC_2D_INT_DATA_ENUM key) const {
        return m_2d_int.get(key);
    }

    void set_bool_data(DEV_IO_STANDARD_DESC_BOOL_DATA_ENUM key, bool value) { m_bool.set(key, value); }
    void set_int_data(DEV_IO_STANDARD_DESC_INT_DATA_ENUM key, int value) { m_int.set(key, value); }
    void set_string_data(DEV_IO_STANDARD_DESC_STRING_DATA_ENUM key, std::string const& value) {
        m_string.set(key, value);
    }
    // Takes the table by value and moves it on: a temporary is not copied, and a table that the
    // caller keeps is copied once, into the parameter.
    void set_2d_int_data(DEV_IO_STANDARD_DESC_2D_INT_DATA_ENUM key, DEV_2D_INT value) {
        m_2d_int.set(key, std::move(value));
    }

    /// Offers the strength; a strength offered twice is listed twice.
    void add_current_enum(DEV_CURRENT_STRENGTH_ENUM current_enum);
    // Whether the strength has been offered; false, not fatal, for one out of range. It is the
    // question to ask before reading either current.
    bool is_valid_current_enum(DEV_CURRENT_STRENGTH_ENUM current_enum) const;
    /// The currents may be stored for any strength, but read only for one that is offered.
    void set_real_vcc_current(DEV_CURRENT_STRENGTH_ENUM current_enum, int value);
    // Independent of the supply current: storing one of the two leaves the other as it was.
    void set_real_gnd_current(DEV_CURRENT_STRENGTH_ENUM current_enum, int value);
    // Fatal for a strength out of range or not offered. The result 0 may mean a stored 0 or that
    // nothing was stored.
    int get_real_vcc_current(DEV_CURRENT_STRENGTH_ENUM current_enum) const;
    int get_real_gnd_current(DEV_CURRENT_STRENGTH_ENUM current_enum) const;
    // The strengths in the order in which they were added, repeats included. The list is the
    // body's own, so do not add strengths while walking through it.
    MEM_VECTOR<DEV_CURRENT_STRENGTH_ENUM> const& get_current_set() const { return m_current_set; }

    /// INT_IO_STANDARD; fatal when unset.
    DEV_IO_STANDARD_ENUM get_io_standard_enum() const {
        // The stored int is cast as it is, without a check that it names a standard.
        return static_cast<DEV_IO_STANDARD_ENUM>(get_int_data(DEV_IO_STANDARD_DESC_INT_IO_STANDARD));
    }
    /// Whether BOOL_IS_DEFAULT is set and true.
    bool is_default() const {
        // The validity test has to come first, because reading an unset key is fatal; a descriptor
        // without the key simply counts as not the default.
        return is_valid_bool_enum(DEV_IO_STANDARD_DESC_BOOL_IS_DEFAULT) &&
               get_bool_data(DEV_IO_STANDARD_DESC_BOOL_IS_DEFAULT);
    }

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_IO_STANDARD_DESC_BODY>& fields);

    // Fatal unless the strength lies in 0 to DEV_CURRENT_STRENGTH_MAX - 1; called before a
    // strength is used as an index.
    static void check_current(DEV_CURRENT_STRENGTH_ENUM current_enum);

    // Each of these stores holds both the values and the validity bits of its kind, and pdb_fields
    // archives the two halves as separate fields.
    DEV_KEYED_FIELDS<DEV_BOOL_KIND, DEV_IO_STANDARD_DESC_BOOL_DATA_ENUM> m_bool;
    DEV_KEYED_FIELDS<DEV_INT_KIND, DEV_IO_STANDARD_DESC_INT_DATA_ENUM> m_int;
    DEV_KEYED_FIELDS<DEV_STRING_KIND, DEV_IO_STANDARD_DESC_STRING_DATA_ENUM> m_string;
    DEV_KEYED_FIELDS<DEV_2D_INT_KIND, DEV_IO_STANDARD_DESC_2D_INT_DATA_ENUM> m_2d_int;
    // Keeps order and repeats, while m_current_enum_is_valid answers membership without a search.
    // Add strengths through add_current_enum, which updates both.
    MEM_VECTOR<DEV_CURRENT_STRENGTH_ENUM> m_current_set;
    // Indexed by strength, like the array below. The braces set every entry to 0, which is what an
    // offered strength reads until its current is stored.
    std::array<int, DEV_CURRENT_STRENGTH_MAX> m_real_gnd_current{};
    std::array<int, DEV_CURRENT_STRENGTH_MAX> m_real_vcc_current{};
    // One bit for each strength, indexed by its number.
    VTL_BOOL_VECTOR m_current_enum_is_valid{DEV_CURRENT_STRENGTH_MAX};
};

/// The handle of a descriptor. It owns its body; a null body is accepted for the archive reader.
class DEV_API DEV_IO_STANDARD_DESC : public PDB_OBJECT<DEV_IO_STANDARD_DESC> {
public:
    // Leaves the handle without a body. The reads below use m_body without testing it, so none of
    // them, the validity questions included, may be called until it has one.
    DEV_IO_STANDARD_DESC() = default;
    // Takes over the pointer and deletes it in the end, so the body must come from new and must
    // not be given to a second handle.
    explicit DEV_IO_STANDARD_DESC(DEV_IO_STANDARD_DESC_BODY* body) : m_body(body) {}
    /// Fatal without a body.
    ~DEV_IO_STANDARD_DESC();

    // The way to the setters and to is_default, which the handle does not offer itself. Even a
    // constant handle gives a body that can be changed. The handle remains the owner, so the
    // pointer must not be deleted or kept beyond it.
    DEV_IO_STANDARD_DESC_BODY* get_body() const { return m_body.get(); }

    // The handle adds no checks of its own: this and the reads below answer, or are fatal, exactly
    // as in the body.
    bool is_valid_bool_enum(DEV_IO_STANDARD_DESC_BOOL_DATA_ENUM key) const {
        return m_body->is_valid_bool_enum(key);
    }
    bool is_valid_int_enum(DEV_IO_STANDARD_DESC_INT_DATA_ENUM key) const {
        return m_body->is_valid_int_enum(key);
    }
    bool is_valid_string_enum(DEV_IO_STANDARD_DESC_STRING_DATA_ENUM key) const {
        return m_body->is_valid_string_enum(key);
    }
    bool is_valid_2d_int_enum(DEV_IO_STANDARD_DESC_2D_INT_DATA_ENUM key) const {
        return m_body->is_valid_2d_int_enum(key);
    }
    bool get_bool_data(DEV_IO_STANDARD_DESC_BOOL_DATA_ENUM key) const { return m_body->get_bool_data(key); }
    int get_int_data(DEV_IO_STANDARD_DESC_INT_DATA_ENUM key) const { return m_body->get_int_data(key); }
    // The text lives in the body, and so only as long as this handle.
    std::string const& get_string_data(DEV_IO_STANDARD_DESC_STRING_DATA_ENUM key) const {
        return m_body->get_string_data(key);
    }
    DEV_2D_INT const& get_2d_int_data(DEV_IO_STANDARD_DESC_2D_INT_DATA_ENUM key) const {
        return m_body->get_2d_int_data(key);
    }
    bool is_valid_current_enum(DEV_CURRENT_STRENGTH_ENUM current_enum) const {
        return m_body->is_valid_current_enum(current_enum);
    }
    // Ask is_valid_current_enum first; a strength that is not offered is fatal here too.
    int get_real_vcc_current(DEV_CURRENT_STRENGTH_ENUM current_enum) const {
        return m_body->get_real_vcc_current(current_enum);
    }
    int get_real_gnd_current(DEV_CURRENT_STRENGTH_ENUM current_enum) const {
        return m_body->get_real_gnd_current(current_enum);
    }
    MEM_VECTOR<DEV_CURRENT_STRENGTH_ENUM> const& get_current_set() const { return m_body->get_current_set(); }
    // Fatal when the standard is unset, unlike the voltage getters below.
    DEV_IO_STANDARD_ENUM get_io_standard_enum() const { return m_body->get_io_standard_enum(); }

    /// INT_VOLTAGE, INT_VIO_VOLTAGE and INT_VREF_VOLTAGE, or 0 where unset.
    int get_voltage_enum() const { return int_or_zero(DEV_IO_STANDARD_DESC_INT_VOLTAGE); }
    // A stored 0 and an unset voltage look the same; is_valid_int_enum tells them apart.
    int get_vio_voltage_enum() const { return int_or_zero(DEV_IO_STANDARD_DESC_INT_VIO_VOLTAGE); }
    int get_vref_voltage_enum() const { return int_or_zero(DEV_IO_STANDARD_DESC_INT_VREF_VOLTAGE); }

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_IO_STANDARD_DESC>& fields);

    // Asks before reading because get_int_data is fatal on an unset key. With a stored 3 the
    // answer is 3, with nothing stored it is 0.
    int int_or_zero(DEV_IO_STANDARD_DESC_INT_DATA_ENUM key) const {
        return is_valid_int_enum(key) ? get_int_data(key) : 0;
    }

    // Sole owner of the body, which also makes the handle impossible to copy.
    std::unique_ptr<DEV_IO_STANDARD_DESC_BODY> m_body;
};

// The data of one placement rule, in three kinds of keyed values. It has the same interface as the
// descriptor's body, less the tables and the current strengths.
class DEV_API DEV_IO_RULE_BODY : public PDB_OBJECT<DEV_IO_RULE_BODY> {
public:
    DEV_IO_RULE_BODY() = default;

    // As in the descriptor, test a key before reading it if it may be unset.
    bool is_valid_bool_enum(DEV_IO_RULE_BOOL_DATA_ENUM key) const { return m_bool.is_valid(key); }
    bool is_valid_int_enum(DEV_IO_RULE_INT_DATA_ENUM key) const { return m_int.is_valid(key); }
    bool is_valid_string_enum(DEV_IO_RULE_STRING_DATA_ENUM key) const { return m_string.is_valid(key); }
    bool get_bool_data(DEV_IO_RULE_BOOL_DATA_ENUM key) const { return m_bool.get(key); }
    int get_int_data(DEV_IO_RULE_INT_DATA_ENUM key) const { return m_int.get(key); }
    // Refers to the text inside the body, not to a copy.
    std::string const& get_string_data(DEV_IO_RULE_STRING_DATA_ENUM key) const { return m_string.get(key); }
    void set_bool_data(DEV_IO_RULE_BOOL_DATA_ENUM key, bool value) { m_bool.set(key, value); }
    void set_int_data(DEV_IO_RULE_INT_DATA_ENUM key, int value) { m_int.set(key, value); }
    void set_string_data(DEV_IO_RULE_STRING_DATA_ENUM key, std::string const& value) {
        m_string.set(key, value);
    }

    /// INT_RULE; fatal when unset.
    DEV_IO_RULE_ENUM get_io_rule_enum() const {
        // Casts the stored number without checking that it names a rule.
        return static_cast<DEV_IO_RULE_ENUM>(get_int_data(DEV_IO_RULE_INT_RULE));
    }

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_IO_RULE_BODY>& fields);

    // A kind added here needs its values and its bits listed in pdb_fields, its reads repeated in
    // DEV_IO_RULE, and a setter in this class.
    DEV_KEYED_FIELDS<DEV_BOOL_KIND, DEV_IO_RULE_BOOL_DATA_ENUM> m_bool;
    DEV_KEYED_FIELDS<DEV_INT_KIND, DEV_IO_RULE_INT_DATA_ENUM> m_int;
    DEV_KEYED_FIELDS<DEV_STRING_KIND, DEV_IO_RULE_STRING_DATA_ENUM> m_string;
};

/// The handle of a rule. It owns its body; a null body is accepted for the archive reader.
class DEV_API DEV_IO_RULE : public PDB_OBJECT<DEV_IO_RULE> {
public:
    // Without a body the handle can neither be read nor destroyed without a fatal error or a null
    // access; fill m_body first.
    DEV_IO_RULE() = default;
    // Ownership passes to the handle, so the caller must not delete the body or share it with
    // another handle.
    explicit DEV_IO_RULE(DEV_IO_RULE_BODY* body) : m_body(body) {}
    /// Fatal without a body.
    ~DEV_IO_RULE();

    // Rules are filled through this pointer, since the handle has only reads. It stays valid as
    // long as the handle does.
    DEV_IO_RULE_BODY* get_body() const { return m_body.get(); }
    bool is_valid_bool_enum(DEV_IO_RULE_BOOL_DATA_ENUM key) const { return m_body->is_valid_bool_enum(key); }
    bool is_valid_int_enum(DEV_IO_RULE_INT_DATA_ENUM key) const { return m_body->is_valid_int_enum(key); }
    bool is_valid_string_enum(DEV_IO_RULE_STRING_DATA_ENUM key) const {
        return m_body->is_valid_string_enum(key);
    }
    bool get_bool_data(DEV_IO_RULE_BOOL_DATA_ENUM key) const { return m_body->get_bool_data(key); }
    int get_int_data(DEV_IO_RULE_INT_DATA_ENUM key) const { return m_body->get_int_data(key); }
    // The reference ends with the handle, which deletes the body that holds the text.
    std::string const& get_string_data(DEV_IO_RULE_STRING_DATA_ENUM key) const {
        return m_body->get_string_data(key);
    }
    // Fatal when INT_RULE was not stored, so a rule needs that key before it is asked for its
    // kind.
    DEV_IO_RULE_ENUM get_io_rule_enum() const { return m_body->get_io_rule_enum(); }

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_IO_RULE>& fields);

    // Deletes the body with the handle, after the destructor has checked that there is one.
    std::unique_ptr<DEV_IO_RULE_BODY> m_body;
};
