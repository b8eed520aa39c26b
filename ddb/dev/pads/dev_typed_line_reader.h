// One routine for each kind of key line, for every record of the pad and package files.
//
// A routine matches its line form, finds the key among the record's keys, converts the value and hands
// both to the record's setter. The two files word a few messages differently; that is all that the
// caller passes besides the pattern and the setter.
//
//     dev_read_int_line<DEV_PIN_INT_DATA_ENUM>(source, line, s_patterns.m_int, s_pkg_words,
//         [&](auto key, int value) { pkg_info->set_pin_int_data(pin_id, key, value); });
#pragma once

#include "ddb/dev/files/dev_key_line_reader.h"
#include "ddb/dev/pads/dev_line_form.h"
#include "ddb/dev/pads/dev_value_text.h"

#include <iterator>
#include <optional>
#include <string>
#include <vector>

/// The words of one file's messages that differ between the files.
struct DEV_KEY_LINE_WORDS {
    char const* m_bool_value; // "Invalid boolean value: "
    char const* m_bool_key;   // "Invalid boolean key: "
    bool m_quote_int_value;   // "Invalid int value: \"x\"" rather than "Invalid int value: x"
};

/// The key and the value of a key line, when the line has the pattern's form.
inline bool dev_match_key_line(DEV_LINE_FORM& pattern, std::string const& line, std::string& key,
                               std::string& value) {
    if (!pattern.match(line))
        return false;
    pattern.group(1, key);
    pattern.group(2, value);
    return true;
}

/// The record's key of that identifier, or a data-file error "MESSAGE" + the name.
template <class KEY>
KEY dev_key_or_error(DEV_LINE_SOURCE const& source, std::string const& name, char const* message,
                     std::source_location where = std::source_location::current()) {
    return dev_key_of_line<KEY>(source, name, message, where);
}

template <class KEY, class SET>
bool dev_read_string_line(DEV_LINE_SOURCE& source, std::string const& line, DEV_LINE_FORM& pattern, SET set) {
    std::string name, value;
    if (!dev_match_key_line(pattern, line, name, value))
        return false;
    set(dev_key_or_error<KEY>(source, name, "Invalid string key: "), value);
    return true;
}

template <class KEY, class SET>
bool dev_read_int_line(DEV_LINE_SOURCE& source, std::string const& line, DEV_LINE_FORM& pattern,
                       DEV_KEY_LINE_WORDS const& words, SET set) {
    std::string name, value;
    if (!dev_match_key_line(pattern, line, name, value))
        return false;
    KEY const key = dev_key_or_error<KEY>(source, name, "Invalid int key: ");
    int number = 0;
    if (!dev_interface_value_string_to_int(key, value, &number))
        source.error(words.m_quote_int_value ? "Invalid int value: \"" + value + "\""
                                             : "Invalid int value: " + value);
    set(key, number);
    return true;
}

/// The value is tested before the key.
template <class KEY, class SET>
bool dev_read_bool_line(DEV_LINE_SOURCE& source, std::string const& line, DEV_LINE_FORM& pattern,
                        DEV_KEY_LINE_WORDS const& words, SET set) {
    std::string name, value;
    if (!dev_match_key_line(pattern, line, name, value))
        return false;
    bool flag = false;
    if (!dev_string_to_bool(value, flag))
        source.error(words.m_bool_value + value);
    set(dev_key_or_error<KEY>(source, name, words.m_bool_key), flag);
    return true;
}

template <class KEY, class SET>
bool dev_read_vec_string_line(DEV_LINE_SOURCE& source, std::string const& line, DEV_LINE_FORM& pattern,
                              SET set) {
    std::string name, value;
    if (!dev_match_key_line(pattern, line, name, value))
        return false;
    KEY const key = dev_key_or_error<KEY>(source, name, "Invalid VEC_STRING key: ");
    std::vector<std::string> values;
    if (!dev_string_to_vec_string(value, values))
        source.error("Invalid VEC_STRING value: " + value);
    set(key, DEV_VEC_STRING(std::make_move_iterator(values.begin()), std::make_move_iterator(values.end())));
    return true;
}

/// The message quotes the element that failed.
template <class KEY, class SET>
bool dev_read_vec_int_line(DEV_LINE_SOURCE& source, std::string const& line, DEV_LINE_FORM& pattern,
                           SET set) {
    std::string name, value;
    if (!dev_match_key_line(pattern, line, name, value))
        return false;
    KEY const key = dev_key_or_error<KEY>(source, name, "Invalid VEC_INT key: ");
    DEV_VEC_INT values;
    if (!dev_string_to_vec_int(key, value, values))
        source.error("Invalid VEC_INT value: " + value);
    set(key, values);
    return true;
}

template <class KEY, class SET>
bool dev_read_vec_double_line(DEV_LINE_SOURCE& source, std::string const& line, DEV_LINE_FORM& pattern,
                              SET set) {
    std::string name, value;
    if (!dev_match_key_line(pattern, line, name, value))
        return false;
    KEY const key = dev_key_or_error<KEY>(source, name, "Invalid VEC_DOUBLE key: ");
    std::vector<double> values;
    if (!dev_string_to_vec_double(value, values))
        source.error("Invalid VEC_DOUBLE value: " + value);
    set(key, DEV_VEC_DOUBLE(values.begin(), values.end()));
    return true;
}

/// A value that is a lone "{" goes on over the lines that `continuation` takes.
template <class KEY, class SET>
bool dev_read_2d_int_line(DEV_LINE_SOURCE& source, std::string const& line, DEV_LINE_FORM& pattern,
                          DEV_LINE_FORM& continuation, SET set) {
    std::string name, value;
    if (!dev_match_key_line(pattern, line, name, value))
        return false;
    KEY const key = dev_key_or_error<KEY>(source, name, "Invalid 2D_INT key: ");
    if (value == "{")
        value = dev_collect_continuation(source, continuation);
    DEV_2D_INT rows;
    if (!dev_interface_value_string_to_2d_int(key, value, &rows))
        source.error("Invalid 2D_INT value: " + value);
    set(key, std::move(rows));
    return true;
}

template <class KEY, class SET>
bool dev_read_string_hash_line(DEV_LINE_SOURCE& source, std::string const& line, DEV_LINE_FORM& pattern,
                               DEV_LINE_FORM& continuation, SET set) {
    std::string name, value;
    if (!dev_match_key_line(pattern, line, name, value))
        return false;
    KEY const key = dev_key_or_error<KEY>(source, name, "Invalid STRING_HASH key: ");
    if (value == "{")
        value = dev_collect_continuation(source, continuation);
    DEV_STRING_TABLE table;
    if (!dev_string_to_string_hash(value, table))
        source.error("Invalid STRING_HASH value: " + value);
    set(key, table);
    return true;
}

/// The line forms that both files spell alike. Compiled once, on first use; the readers are not
/// reentrant.
struct DEV_KEY_LINE_PATTERNS {
    DEV_LINE_FORM m_include{"include", R"re(^\s*include\s+"(.+)"\s*$)re"};
    DEV_LINE_FORM m_end{"end", R"re(^\s*end\s*$)re"};
    DEV_LINE_FORM m_string{
        "STRING_", R"re(\s*(STRING_\w+)\s*=\s*"([^"]*)"\s*$)re", {true, DEV_KEY_VALUE_SHAPE::QUOTED}};
    DEV_LINE_FORM m_int{"INT_", R"re(\s*(INT_\w+)\s*=\s*(.+?)\s*$)re", {true, DEV_KEY_VALUE_SHAPE::ANY}};
    DEV_LINE_FORM m_vec_int{
        "VEC_INT_", R"re(^\s*(VEC_INT_\w+)\s*=\s*(.+?)\s*$)re", {true, DEV_KEY_VALUE_SHAPE::ANY}};
    DEV_LINE_FORM m_2d_int{
        "2D_INT_", R"re(^\s*(2D_INT_\w+)\s*=\s*(.+?)\s*$)re", {true, DEV_KEY_VALUE_SHAPE::ANY}};
    DEV_LINE_FORM m_2d_int_continuation{"{", R"re(^\s*(\{\{?.+\}\}?)\s*$)re"};
    DEV_LINE_FORM m_string_hash{
        "STRING_HASH_", R"re(^\s*(STRING_HASH_\w+)\s*=\s*(.+?)\s*$)re", {true, DEV_KEY_VALUE_SHAPE::ANY}};
    DEV_LINE_FORM m_string_hash_continuation{"", R"re(^\s*(.+\s*->\s*.+\}?)\s*$)re"};
    DEV_LINE_FORM m_blank{"", R"re(^\s*$)re"};
    DEV_LINE_FORM m_comment{"#", R"re(^\s*#.*$)re"};

    bool is_blank_or_comment(std::string const& line) { return m_blank.match(line) || m_comment.match(line); }

    static DEV_KEY_LINE_PATTERNS& get() {
        static DEV_KEY_LINE_PATTERNS patterns;
        return patterns;
    }
};

/// The line forms of the pad file alone.
struct DEV_PAD_LINE_PATTERNS {
    DEV_LINE_FORM m_io_standard{"io_standard", R"re(^\s*io_standard\s+(\w+)\s*$)re"};
    DEV_LINE_FORM m_io_rule{"io_rule", R"re(^\s*io_rule\s+(\w+)\s*$)re"};
    DEV_LINE_FORM m_pad{"pad", R"re(^\s*pad\s+(\w+)\s*$)re"};
    DEV_LINE_FORM m_default_pad{"default_pad", R"re(^\s*default_pad\s*$)re"};
    DEV_LINE_FORM m_bool{"BOOL_", R"re(\s*(BOOL_\w+)\s*=\s*(\w+)\s*$)re", {true, DEV_KEY_VALUE_SHAPE::WORD}};
    DEV_LINE_FORM m_vec_string{"VEC_STRING_", R"re(^\s*(VEC_STRING_\w+)\s*=\s*(\{.*\})\s*$)re"};
    DEV_LINE_FORM m_io_standards{
        "IO_STANDARDS", R"re(\s*IO_STANDARDS\s*=\s*(.+?)\s*$)re", {false, DEV_KEY_VALUE_SHAPE::ANY}};
    DEV_LINE_FORM m_current_set{
        "CURRENT_SET", R"re(\s*CURRENT_SET\s*=\s*(.+?)\s*$)re", {false, DEV_KEY_VALUE_SHAPE::ANY}};
    DEV_LINE_FORM m_real_gnd_current{"REAL_GND_CURRENT[",
                                     R"re(\s*REAL_GND_CURRENT\[(\w+)\]\s*=\s*(-?\d+)\s*$)re"};
    DEV_LINE_FORM m_real_vcc_current{"REAL_VCC_CURRENT[",
                                     R"re(\s*REAL_VCC_CURRENT\[(\w+)\]\s*=\s*(-?\d+)\s*$)re"};

    static DEV_PAD_LINE_PATTERNS& get() {
        static DEV_PAD_LINE_PATTERNS patterns;
        return patterns;
    }
};

/// The line forms of the package file alone. Its BOOL lines allow no blank after the value.
struct DEV_PKG_LINE_PATTERNS {
    DEV_LINE_FORM m_pin{"pin", R"re(^\s*pin\s+(\w+)\s*$)re"};
    DEV_LINE_FORM m_num_pins{
        "INT_NUM_PINS", R"re(^\s*INT_NUM_PINS\s*=\s*(\w+)\s*$)re", {false, DEV_KEY_VALUE_SHAPE::WORD}};
    DEV_LINE_FORM m_pad_ids{
        "PAD_IDS", R"re(^\s*PAD_IDS\s*=\s*(.+?)\s*$)re", {false, DEV_KEY_VALUE_SHAPE::ANY}};
    DEV_LINE_FORM m_bool{
        "BOOL_", R"re(^\s*(BOOL_\w+)\s*=\s*(\w+)$)re", {true, DEV_KEY_VALUE_SHAPE::WORD, false}};
    DEV_LINE_FORM m_vec_double{
        "VEC_DOUBLE_", R"re(^\s*(VEC_DOUBLE_\w+)\s*=\s*(.+?)\s*$)re", {true, DEV_KEY_VALUE_SHAPE::ANY}};

    static DEV_PKG_LINE_PATTERNS& get() {
        static DEV_PKG_LINE_PATTERNS patterns;
        return patterns;
    }
};
