// Writes the key lines of the pad and package records: those of every typed record, and the value
// kinds that only these two files have.
//
//     <indent>VEC_INT_KEY = {3, 4, 5}           <indent>VEC_DOUBLE_KEY = {1.5, 2}
//     <indent>VEC_STRING_KEY = {"a", "b"}       <indent>STRING_HASH_KEY = {<separator>"k" ->
//     "v",<separator>...}
//
// An element of a VEC_INT value is written as the name its place has, else as its number. The entries
// of a STRING_HASH value are rows: each goes after the row separator, in the table's own order.
#pragma once

#include "ddb/dev/files/dev_key_line_writer.h"
#include "ddb/dev/pads/dev_value_text.h"

class DEV_PAD_KEY_LINE_WRITER : public DEV_KEY_LINE_WRITER {
public:
    using DEV_KEY_LINE_WRITER::DEV_KEY_LINE_WRITER;

    template <class KEY>
    void vec_int_line(char const* key_name, KEY key, DEV_VEC_INT const& values) {
        m_archive.sprintf("%s%s = {", m_indent, key_name);
        for (std::size_t i = 0; i < values.size(); ++i)
            m_archive.sprintf("%s%s", i ? ", " : "",
                              dev_vec_int_element_text(key, static_cast<int>(i), values[i]).c_str());
        m_archive.sprintf("}\n");
    }

    template <class KEY, class RECORD>
    void vec_int_lines(RECORD const& record) {
        for (KEY const key : keys<KEY>())
            if (record.is_valid_vec_int_enum(key))
                vec_int_line(astr_get_debug_string(key), key, record.get_vec_int_data(key));
    }

    template <class KEY, class RECORD>
    void vec_double_lines(RECORD const& record) {
        for (KEY const key : keys<KEY>())
            if (record.is_valid_vec_double_enum(key)) {
                m_archive.sprintf("%s%s = {", m_indent, astr_get_debug_string(key));
                bool first = true;
                for (double const value : record.get_vec_double_data(key)) {
                    m_archive.sprintf(first ? "%g" : ", %g", value);
                    first = false;
                }
                m_archive.sprintf("}\n");
            }
    }

    template <class KEY, class RECORD>
    void vec_string_lines(RECORD const& record) {
        for (KEY const key : keys<KEY>())
            if (record.is_valid_vec_string_enum(key)) {
                m_archive.sprintf("%s%s = {", m_indent, astr_get_debug_string(key));
                bool first = true;
                for (std::string const& item : record.get_vec_string_data(key)) {
                    m_archive.sprintf(first ? "\"%s\"" : ", \"%s\"", item.c_str());
                    first = false;
                }
                m_archive.sprintf("}\n");
            }
    }

    template <class KEY, class RECORD>
    void string_hash_lines(RECORD const& record) {
        for (KEY const key : keys<KEY>())
            if (record.is_valid_string_hash_enum(key)) {
                m_archive.sprintf("%s%s = {", m_indent, astr_get_debug_string(key));
                bool first = true;
                for (auto const& [entry_key, value] : record.get_string_hash_data(key)) {
                    m_archive.sprintf("%s%s\"%s\" -> \"%s\"", first ? "" : ",", m_row_separator,
                                      entry_key.c_str(), value.c_str());
                    first = false;
                }
                m_archive.sprintf("}\n");
            }
    }
};
