// The line classes of the hard-cell library files, told apart by hand: a library file has tens of lines per
// cell, and a regular expression per class and line would cost more than reading the file.
//
// Each function matches the whole line exactly as the class's pattern does, with white space as in "\s"
// (blank, tab, line feed, carriage return, vertical tab and form feed) and word characters as in "\w".
#pragma once

#include <string>
#include <string_view>

namespace dev_hc_line {

constexpr bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool is_word(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

inline std::size_t skip_space(std::string_view line, std::size_t at) {
    while (at < line.size() && is_space(line[at]))
        ++at;
    return at;
}

inline std::size_t skip_word(std::string_view line, std::size_t at) {
    while (at < line.size() && is_word(line[at]))
        ++at;
    return at;
}

/// "^\s*$"
inline bool blank(std::string_view line) {
    return skip_space(line, 0) == line.size();
}

/// "^\s*[#|//].*$": the first character after the white space is '#', '|' or '/'.
inline bool comment(std::string_view line) {
    std::size_t const at = skip_space(line, 0);
    return at < line.size() && (line[at] == '#' || line[at] == '|' || line[at] == '/');
}

/// "^\s*(\w+)\s*=\s*(.*)$": the value is the rest of the line, its trailing white space included.
inline bool key(std::string_view line, std::string& key_text, std::string& value) {
    std::size_t const begin = skip_space(line, 0);
    std::size_t const end = skip_word(line, begin);
    if (end == begin)
        return false;
    std::size_t const equals = skip_space(line, end);
    if (equals >= line.size() || line[equals] != '=')
        return false;
    key_text.assign(line.substr(begin, end - begin));
    value.assign(line.substr(skip_space(line, equals + 1)));
    return true;
}

/// "^\s*<keyword>\s*$"
inline bool bare(std::string_view line, std::string_view keyword) {
    std::size_t const begin = skip_space(line, 0);
    if (line.substr(begin, keyword.size()) != keyword)
        return false;
    return skip_space(line, begin + keyword.size()) == line.size();
}

/// "^\s*<keyword>\s+(\w+)\s*$", or with `bracketed` "^\s*<keyword>\s+(\w+|\w+\[\d+\])\s*$".
inline bool named(std::string_view line, std::string_view keyword, std::string& name,
                  bool bracketed = false) {
    std::size_t const begin = skip_space(line, 0);
    if (line.substr(begin, keyword.size()) != keyword)
        return false;
    std::size_t const name_begin = skip_space(line, begin + keyword.size());
    if (name_begin == begin + keyword.size())
        return false;
    std::size_t name_end = skip_word(line, name_begin);
    if (name_end == name_begin)
        return false;
    if (bracketed && name_end < line.size() && line[name_end] == '[') {
        std::size_t digits = name_end + 1;
        while (digits < line.size() && is_digit(line[digits]))
            ++digits;
        if (digits == name_end + 1 || digits >= line.size() || line[digits] != ']')
            return false;
        name_end = digits + 1;
    }
    if (skip_space(line, name_end) != line.size())
        return false;
    name.assign(line.substr(name_begin, name_end - name_begin));
    return true;
}

} // namespace dev_hc_line
