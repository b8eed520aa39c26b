// Typed values that know their own kind: an int, a 64-bit word, a bool or a string, each convertible from
// and to text and the other kinds where that makes sense. The hard-cell records keep their field values in
// them, and archives store each as its own kind.
//
// A conversion that does not apply to a kind answers false and changes neither the value nor the output; so
// does every getter given a null output.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/core/pdb_object.h"

#include <cstdint>
#include <string>

class DEV_API DEV_SMART_VALUE : public PDB_VIRTUAL_OBJECT<DEV_SMART_VALUE> {
public:
    DEV_SMART_VALUE() = default;
    ~DEV_SMART_VALUE() override = default;

    virtual bool get_string(std::string* value) const = 0;
    virtual bool get_int(int* value) const;
    virtual bool get_qword(unsigned long long* value) const;
    virtual bool get_bool(bool* value) const;
    virtual bool set_from_string(std::string const& text) = 0;
    virtual bool set_from_int(int const& value);
    virtual bool set_from_qword(unsigned long long const& value);
    virtual bool set_from_bool(bool const& value);

protected:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_SMART_VALUE>& fields);
};

/// Text in decimal.
class DEV_API DEV_INT_VALUE final : public DEV_SMART_VALUE {
public:
    explicit DEV_INT_VALUE(int value) : m_value(value) {}

    bool get_string(std::string* value) const override;
    bool get_int(int* value) const override;
    /// Reads a leading decimal number.
    bool set_from_string(std::string const& text) override;
    bool set_from_int(int const& value) override;

private:
    friend PDB_ACCESS;
    DEV_INT_VALUE() = default;
    static void pdb_fields(PDB_FIELDS<DEV_INT_VALUE>& fields);

    int m_value = 0;
};

/// Text in hexadecimal, without prefix, of at most 16 digits.
class DEV_API DEV_QWORD_VALUE final : public DEV_SMART_VALUE {
public:
    explicit DEV_QWORD_VALUE(unsigned long long value) : m_value(value) {}

    bool get_string(std::string* value) const override;
    bool get_qword(unsigned long long* value) const override;
    bool set_from_string(std::string const& text) override;
    /// Widens the int with its sign: -1 sets all 64 bits.
    bool set_from_int(int const& value) override;
    bool set_from_qword(unsigned long long const& value) override;

private:
    friend PDB_ACCESS;
    DEV_QWORD_VALUE() = default;
    static void pdb_fields(PDB_FIELDS<DEV_QWORD_VALUE>& fields);

    std::uint64_t m_value = 0;
};

/// Text "true" or "false"; read also as 0/1, off/on, low/high and gnd/vcc, in any case.
class DEV_API DEV_BOOL_VALUE final : public DEV_SMART_VALUE {
public:
    explicit DEV_BOOL_VALUE(bool value) : m_value(value) {}

    bool get_string(std::string* value) const override;
    /// 1 or 0.
    bool get_int(int* value) const override;
    bool get_bool(bool* value) const override;
    bool set_from_string(std::string const& text) override;
    /// True for any int but 0.
    bool set_from_int(int const& value) override;
    bool set_from_bool(bool const& value) override;

private:
    friend PDB_ACCESS;
    DEV_BOOL_VALUE() = default;
    static void pdb_fields(PDB_FIELDS<DEV_BOOL_VALUE>& fields);

    bool m_value = false;
};

/// Any text.
class DEV_API DEV_STRING_VALUE final : public DEV_SMART_VALUE {
public:
    explicit DEV_STRING_VALUE(std::string const& value) : m_value(value) {}

    bool get_string(std::string* value) const override;
    bool set_from_string(std::string const& text) override;

private:
    friend PDB_ACCESS;
    DEV_STRING_VALUE() = default;
    static void pdb_fields(PDB_FIELDS<DEV_STRING_VALUE>& fields);

    std::string m_value;
};
