// The value texts that only the pad and package files have, next to those that every device file shares:
//
//     VEC_INT   {3, 4, 5}           element i is a number or a name of place i of the key
#pragma once

#include "ddb/dev/dev_module.h"
#include "ddb/dev/files/dev_string_util.h"
#include "ddb/dev/files/dev_tokenizer.h"
#include "ddb/dev/model/dev_value_conversions.h"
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

/// A VEC_INT element as the writers spell it: its name at place i, else its number.
template <class KEY>
std::string dev_vec_int_element_text(KEY key, int i, int value) {
    std::string name;
    astr_get_enum_data_debug_string(key, i, value, &name);
    return name.empty() ? std::to_string(value) : name;
}
