// Turns the key lines of a typed-key text file into keys and values of a typed record.
//
// A reader splits a line with its DEV_LINE_GRAMMAR; for a key line it then finds the key in the translator
// of the record and kind, and converts the value. Each step that fails is a data-file error at the line,
// with the reason that the format words its own way ("Invalid int key: " and the key, for instance):
//
//     auto const key = dev_key_of_line<DEV_PORT_DESC_INT_DATA_ENUM>(source, split.m_word, "Invalid int key:
//     ");
//
// The translators regard case, so a key is found only as its identifier is spelt, kind prefix included.
#pragma once

#include "ddb/dev/files/dev_line_source.h"
#include "ddb/dev/files/dev_string_util.h"
#include "host/names/names.h"

#include <source_location>
#include <string>
#include <string_view>

/// The key of that text among the keys of KEY; else the data-file error `invalid_key` followed by the text.
template <NAMED_ENUM KEY>
KEY dev_key_of_line(DEV_LINE_SOURCE const& source, std::string_view key, std::string_view invalid_key,
                    std::source_location where = std::source_location::current()) {
    auto const found = names_find<KEY>(key);
    if (!found)
        source.error(std::string(invalid_key).append(key), where);
    return *found;
}

/// A BOOL value, exactly "true" or "false"; else the data-file error `invalid_value` followed by the text.
inline bool dev_bool_of_line(DEV_LINE_SOURCE const& source, std::string_view value,
                             std::string_view invalid_value,
                             std::source_location where = std::source_location::current()) {
    bool result = false;
    if (!dev_string_to_bool(std::string(value), result))
        source.error(std::string(invalid_value).append(value), where);
    return result;
}
