// The value texts of the device files, to the values that typed records store and back.
//
// An INT or ENUM value is a decimal number or the name of a value of its key; a 2D_INT value is a braced
// table of them, "{{1, 2}, {LAB, 3}}", whose names may differ from cell to cell. The names come from the
// key's translator, so one template serves every record's keys. A text that is both a number and a name is
// always read as the number.
#pragma once

#include "ddb/dev/dev_module.h"
#include "ddb/dev/files/dev_string_util.h"
#include "ddb/dev/files/dev_tokenizer.h"
#include "ddb/dev/model/dev_typed_record.h"
#include "h/vtl_hash_sys.h"
#include "host/names/names.h"

#include <cstdio>
#include <string>
#include <vector>

/// Sets `int_value` from a number or a value name of `key`, and says whether the text was either. A text
/// that is neither leaves the value untouched. A null `int_value` is fatal.
template <class KEY>
bool dev_interface_value_string_to_int(KEY key, std::string const& text, int* int_value) {
    DEV_CHECK_MSG(int_value != nullptr, "int_value != NULL");
    if (dev_string_to_int(text, *int_value))
        return true;
    std::optional<int> const named = astr_find_enum_data(key, 0, 0, text);
    if (!named)
        return false;
    *int_value = *named;
    return true;
}

/// Reads a table: each inner brace pair is one row, its cells split at commas and blanks. The outer braces
/// are required, so "{1, 2}" gives no rows. A cell that is neither a number nor a name of its place is
/// printed with a "FOO" line, stored as -1, and ends the conversion: the rows after it stay empty and the
/// answer is false. A null result is fatal.
template <class KEY>
bool dev_interface_value_string_to_2d_int(KEY key, std::string const& text, DEV_2D_INT_ARRAY* int_2d_result) {
    DEV_CHECK_MSG(int_2d_result != nullptr, "int_2d_result != NULL");
    int_2d_result->clear();
    std::size_t const outer = text.find('{');
    std::size_t position = outer == std::string::npos ? 0 : outer + 1;
    bool ok = true;
    DEV_TOKENIZER cells;
    std::string cell;
    for (int row = 0;; ++row) {
        std::size_t const open = text.find('{', position);
        if (open == std::string::npos)
            return ok;
        std::size_t const close = text.find('}', open);
        position = close;
        DEV_INT_ROW& values = int_2d_result->emplace_back();
        if (!ok)
            continue;
        cells.init(std::string_view(text).substr(open + 1, close == std::string::npos ? std::string::npos
                                                                                      : close - open - 1),
                   ", ", false, false);
        for (int column = 0; cells.get_token(cell); ++column) {
            int value = 0;
            if (!dev_string_to_int(cell, value)) {
                std::optional<int> const named = astr_find_enum_data(key, row, column, cell);
                if (!named) {
                    std::printf("FOO--------------%s\n", cell.c_str());
                    values.push_back(-1);
                    ok = false;
                    break;
                }
                value = *named;
            }
            values.push_back(value);
        }
    }
}

/// Writes a table in the form that dev_interface_value_string_to_2d_int reads: "{", then per row
/// `space_str` and "{ " with each cell's name (or number) and a blank, then "}"; a final "}". Null
/// arguments are fatal.
template <class KEY>
void dev_2d_int_interface_enum_value_to_string(DEV_2D_INT_ARRAY const& value, KEY key, char const* space_str,
                                               std::string* str_result) {
    DEV_CHECK_MSG(space_str != nullptr && str_result != nullptr, "space_str != NULL && str_result != NULL");
    std::string text = "{";
    std::string name;
    for (std::size_t row = 0; row < value.size(); ++row) {
        text += space_str;
        text += "{ ";
        for (std::size_t column = 0; column < value[row].size(); ++column) {
            int const cell = value[row][column];
            astr_get_enum_data_debug_string(key, static_cast<int>(row), static_cast<int>(column), cell,
                                            &name);
            text += name.empty() ? std::to_string(cell) : name;
            text += ' ';
        }
        text += '}';
    }
    text += '}';
    *str_result = std::move(text);
}

/// Splits a map item "key -> value" into its two words. False without "->", or with other than two words;
/// key and value may have been set even then.
DEV_API bool dev_extract_hash_key_and_value(std::string const& text, std::string& key, std::string& value);

/// Reads a map "{a -> b, "c" -> "d"}", each word losing one pair of double quotes; a repeated key keeps its
/// last value. False at the first item that is no pair, the items before it kept.
DEV_API bool dev_string_to_string_hash(std::string const& text,
                                       VTL_HASH<std::string, std::string, VTL_STL_STRING_OPS>& hash);

/// Reads a list of numbers "{1, 2.5e3, 1.5D+3}". A word that is no number appends -1 and gives false.
DEV_API bool dev_string_to_vec_double(std::string const& text, std::vector<double>& values);

/// Reads a list of words "{a, "b, c", d}"; a quoted item keeps its blanks and commas, and may be empty. An
/// unclosed quote appends what it gathered and gives false.
DEV_API bool dev_string_to_vec_string(std::string const& text, std::vector<std::string>& values);
