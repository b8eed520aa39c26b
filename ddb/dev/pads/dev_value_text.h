// Texts of typed values in the pad and package files, in both directions.
//
// A number may be written as the name of an enumeration value wherever the key's translator names its
// values; what names exist, for which key and at which place, is the translator's business. These
// templates fix the text forms around the names:
//
//     INT       -5  or  LVDS
//     VEC_INT   {3, 4, 5}           element i is converted for place i
//     2D_INT    {{1, 2}, {3, 4}}    element c of row r for place (r, c); {} has no row, {{}} one empty row
#pragma once

#include "ddb/dev/dev_module.h"
#include "ddb/dev/files/dev_string_util.h"
#include "ddb/dev/files/dev_tokenizer.h"
#include "ddb/dev/pads/dev_keyed_values.h"
#include "host/core/gen_string.h"
#include "host/names/names.h"

#include <cstdlib>
#include <string>
#include <string_view>

/// One element: a decimal number, else a name that the key knows at (row, column).
template <class KEY>
bool dev_element_to_int(KEY key, int row, int column, std::string const& element, int& value) {
    if (dev_string_is_integer(element)) {
        value = static_cast<int>(std::strtol(element.c_str(), nullptr, 10));
        return true;
    }
    if (!astr_exists_enum_data_by_string(key, row, column, element))
        return false;
    value = astr_get_enum_data_by_string(key, row, column, element);
    return true;
}

/// An INT value. False, with the value untouched, for a text that is neither a number nor a name.
template <class KEY>
bool dev_interface_value_string_to_int(KEY key, std::string const& text, int* int_value) {
    DEV_CHECK(int_value != NULL);
    return dev_element_to_int(key, 0, 0, text, *int_value);
}

/// A VEC_INT value. At the first element that does not convert, -1 is appended for it, `text` is left
/// holding it, for the message, and the result is false.
template <class KEY>
bool dev_string_to_vec_int(KEY key, std::string& text, DEV_VEC_INT& values) {
    values.clear();
    DEV_TOKENIZER tokens;
    tokens.init(text, "{}, ", false, false);
    std::string element;
    for (int i = 0; tokens.get_token(element); ++i) {
        int value = -1;
        bool const converted = dev_element_to_int(key, 0, i, element, value);
        values.push_back(converted ? value : -1);
        if (!converted) {
            text = element;
            return false;
        }
    }
    return true;
}

/// A 2D_INT value. The rows are filled whatever happens; once an element fails, it ends its row as -1,
/// every later row is empty and the result is false.
template <class KEY>
bool dev_interface_value_string_to_2d_int(KEY key, std::string const& text, DEV_2D_INT* int_2d_result) {
    DEV_CHECK(int_2d_result != NULL);
    int_2d_result->clear();
    bool result = true;
    std::size_t const outer = text.find('{');
    std::size_t scan = outer == std::string::npos ? 0 : outer + 1;
    for (int row = 0;; ++row) {
        std::size_t const open = text.find('{', scan);
        if (open == std::string::npos)
            return result;
        std::size_t const close = text.find('}', open + 1);
        std::string const row_text =
            text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        scan = close == std::string::npos ? text.size() : close;
        DEV_INT_ROW& values = int_2d_result->emplace_back();
        if (!result)
            continue;
        DEV_TOKENIZER tokens;
        tokens.init(row_text, ", ", false, false);
        std::string element;
        for (int column = 0; tokens.get_token(element); ++column) {
            int value = -1;
            if (!dev_element_to_int(key, row, column, element, value)) {
                values.push_back(-1);
                result = false;
                break;
            }
            values.push_back(value);
        }
    }
}

/// "{", then for each row the prefix, "{ ", every element and a blank, "}"; then "}". An element is its
/// name where the key names it there, else its number.
template <class KEY>
void dev_2d_int_interface_enum_value_to_string(DEV_2D_INT const& rows, KEY key, char const* space_str,
                                               std::string* str_result) {
    DEV_CHECK(space_str != NULL && str_result != NULL);
    std::string& text = *str_result;
    text = "{";
    std::string name;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        text += space_str;
        text += "{ ";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            astr_get_enum_data_debug_string(key, static_cast<int>(r), static_cast<int>(c), rows[r][c], &name);
            text += name.empty() ? gen_itoa(rows[r][c], 10) : name;
            text += ' ';
        }
        text += '}';
    }
    text += '}';
}

/// A VEC_INT element as the writers spell it: its name at place i, else its number.
template <class KEY>
std::string dev_vec_int_element_text(KEY key, int i, int value) {
    std::string name;
    astr_get_enum_data_debug_string(key, i, value, &name);
    return name.empty() ? std::to_string(value) : name;
}

/// A brace list of items, bare or in double quotes; a quoted item may hold blanks, commas and braces. False
/// when a quote is never closed.
DEV_API bool dev_string_to_vec_string(std::string const& text, DEV_VEC_STRING& values);
/// A brace list of decimal floating-point numbers, exponent letters e, E, d and D included.
DEV_API bool dev_string_to_vec_double(std::string const& text, DEV_VEC_DOUBLE& values);
/// A brace list of key -> value entries, each side bare or in one pair of double quotes; a key given twice
/// keeps its last value.
DEV_API bool dev_string_to_string_hash(std::string const& text, DEV_STRING_TABLE& table);
