// Writes the key lines of typed records, as the readers of the same format take them back.
//
// One line per set key, in ascending key order, kind by kind:
//
//     <indent>BOOL_KEY = true            <indent>INT_KEY = 12 or a value name
//     <indent>STRING_KEY = "text"        <indent>2D_INT_KEY = {<separator>{ 1 2 }<separator>{ 3 }}
//     <indent>LIST_KEY = a, b, c
//
// A record is read through the accessors that every typed record has (`is_valid_int_enum` and
// `get_int_data`, and the same for bool, enum, string and 2d_int). Value names come from the key's
// translator: a value without a name is written as its number.
#pragma once

#include "ddb/dev/files/dev_archive.h"
#include "ddb/dev/model/dev_value_conversions.h"
#include "host/names/names.h"

#include <iterator>
#include <string>

class DEV_KEY_LINE_WRITER {
public:
    /// `indent` goes before each line. `row_separator` goes before each row of a table, such as "\n\t",
    /// so that each row has a line of its own. Both stay the caller's.
    DEV_KEY_LINE_WRITER(DEV_ARCHIVE& archive, char const* indent, char const* row_separator)
        : m_archive(archive), m_indent(indent), m_row_separator(row_separator) {}

    void bool_line(char const* key, bool value) {
        m_archive.sprintf("%s%s = %s\n", m_indent, key, value ? "true" : "false");
    }
    /// A value as it stands: a number, a value name or a table's text.
    void value_line(char const* key, std::string const& value) {
        m_archive.sprintf("%s%s = %s\n", m_indent, key, value.c_str());
    }
    void string_line(char const* key, std::string const& value) {
        m_archive.sprintf("%s%s = \"%s\"\n", m_indent, key, value.c_str());
    }

    /// `<indent>KEY = a, b, c`, of the texts that `text(item)` gives for the items in their order; no line
    /// at all for no items.
    template <class ITEMS, class TEXT>
    void list_line(char const* key, ITEMS const& items, TEXT text) {
        if (std::empty(items))
            return;
        m_archive.sprintf("%s%s = ", m_indent, key);
        bool first = true;
        for (auto const& item : items) {
            m_archive.sprintf("%s%s", first ? "" : ", ", c_text(text(item)));
            first = false;
        }
        m_archive.sprintf("\n");
    }

    template <class KEY, class RECORD>
    void bool_lines(RECORD const& record) {
        bool_lines<KEY>(record, [](KEY, bool) { return false; });
    }

    /// BOOL keys whose value `skip(key, value)` calls inherited are left out.
    template <class KEY, class RECORD, class SKIP>
    void bool_lines(RECORD const& record, SKIP skip) {
        for (KEY const key : keys<KEY>())
            if (record.is_valid_bool_enum(key) && !skip(key, record.get_bool_data(key)))
                bool_line(astr_get_debug_string(key), record.get_bool_data(key));
    }

    template <class KEY, class RECORD>
    void int_lines(RECORD const& record) {
        for (KEY const key : keys<KEY>())
            if (record.is_valid_int_enum(key))
                value_line(astr_get_debug_string(key), value_text(key, record.get_int_data(key)));
    }

    /// ENUM keys whose value `skip(key, value)` calls a default are left out.
    template <class KEY, class RECORD, class SKIP>
    void enum_lines(RECORD const& record, SKIP skip) {
        for (KEY const key : keys<KEY>())
            if (record.is_valid_enum_enum(key) && !skip(key, record.get_enum_data(key)))
                value_line(astr_get_debug_string(key), value_text(key, record.get_enum_data(key)));
    }

    template <class KEY, class RECORD>
    void string_lines(RECORD const& record) {
        for (KEY const key : keys<KEY>())
            if (record.is_valid_string_enum(key))
                string_line(astr_get_debug_string(key), record.get_string_data(key));
    }

    template <class KEY, class RECORD>
    void table_lines(RECORD const& record) {
        std::string text;
        for (KEY const key : keys<KEY>())
            if (record.is_valid_2d_int_enum(key)) {
                dev_2d_int_interface_enum_value_to_string(record.get_2d_int_data(key), key, m_row_separator,
                                                          &text);
                value_line(astr_get_debug_string(key), text);
            }
    }

    /// The name of a scalar value, or its decimal number.
    template <class KEY>
    static std::string value_text(KEY key, int value) {
        std::string text;
        astr_get_enum_data_debug_string(key, value, &text);
        return text;
    }

    /// Keys 0 to MAX - 1 of KEY, ascending.
    template <class KEY>
    struct KEYS {
        struct ITERATOR {
            unsigned m_key;
            KEY operator*() const { return static_cast<KEY>(m_key); }
            ITERATOR& operator++() {
                ++m_key;
                return *this;
            }
            bool operator!=(ITERATOR const& other) const { return m_key != other.m_key; }
        };
        ITERATOR begin() const { return {0}; }
        ITERATOR end() const { return {ASTR_KEY_TRAITS<KEY>::MAX}; }
    };
    template <class KEY>
    static KEYS<KEY> keys() {
        return {};
    }

protected:
    static char const* c_text(char const* text) { return text; }
    static char const* c_text(std::string const& text) { return text.c_str(); }

    DEV_ARCHIVE& m_archive;
    char const* m_indent;
    char const* m_row_separator;
};
