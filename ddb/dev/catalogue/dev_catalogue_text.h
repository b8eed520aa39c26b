// The line forms of the text catalogue. White space is what \s matches; a word is letters, digits and
// underscores. Each form must cover the whole line.
#pragma once

#include "ddb/dev/catalogue/dev_part_desc.h"
#include "ddb/dev/dev_module.h"

#include <optional>
#include <string>
#include <string_view>

class DEV_ARCHIVE;

constexpr bool dev_is_white(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

constexpr bool dev_is_word_char(char c) {
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr std::string_view dev_trim(std::string_view text) {
    while (!text.empty() && dev_is_white(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && dev_is_white(text.back()))
        text.remove_suffix(1);
    return text;
}

constexpr bool dev_is_word(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text) {
        if (!dev_is_word_char(c))
            return false;
    }
    return true;
}

/// The text between a pair of double quotes that make up the whole value, with none between them.
constexpr std::optional<std::string_view> dev_quoted_text(std::string_view value) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return std::nullopt;
    std::string_view const inner = value.substr(1, value.size() - 2);
    if (inner.find('"') != std::string_view::npos)
        return std::nullopt;
    return inner;
}

/// Nothing but white space, or a first character other than white space of '#', '|' or '/'.
constexpr bool dev_is_blank_or_comment(std::string_view line) {
    std::string_view const text = dev_trim(line);
    return text.empty() || text.front() == '#' || text.front() == '|' || text.front() == '/';
}

constexpr bool dev_is_end_line(std::string_view line) {
    return dev_trim(line) == "end";
}

struct DEV_BLOCK_LINE {
    std::string_view m_keyword;
    std::string_view m_name;
};

/// "family", "device", "part" or "operating_conditions", white space, and a word.
constexpr std::optional<DEV_BLOCK_LINE> dev_block_line(std::string_view line) {
    std::string_view const text = dev_trim(line);
    std::size_t gap = 0;
    while (gap < text.size() && !dev_is_white(text[gap]))
        ++gap;
    std::string_view const keyword = text.substr(0, gap);
    std::string_view const name = dev_trim(text.substr(gap));
    if (gap == text.size() || !dev_is_word(name))
        return std::nullopt;
    if (keyword != "family" && keyword != "device" && keyword != "part" && keyword != "operating_conditions")
        return std::nullopt;
    return DEV_BLOCK_LINE{keyword, name};
}

/// "include", white space, and a path of at least one character in double quotes: the text between the
/// first and the last quote.
constexpr std::optional<std::string_view> dev_include_path(std::string_view line) {
    std::string_view const text = dev_trim(line);
    constexpr std::string_view keyword = "include";
    if (!text.starts_with(keyword) || text.size() == keyword.size() || !dev_is_white(text[keyword.size()]))
        return std::nullopt;
    std::string_view const quoted = dev_trim(text.substr(keyword.size()));
    if (quoted.size() < 3 || quoted.front() != '"' || quoted.back() != '"')
        return std::nullopt;
    return quoted.substr(1, quoted.size() - 2);
}

/// "DEV_RESOURCES", white space, "=", and "{".
constexpr bool dev_is_resource_opening(std::string_view line) {
    std::string_view const text = dev_trim(line);
    constexpr std::string_view keyword = "DEV_RESOURCES";
    if (!text.starts_with(keyword) || text.size() == keyword.size() || !dev_is_white(text[keyword.size()]))
        return false;
    std::string_view rest = dev_trim(text.substr(keyword.size()));
    if (!rest.starts_with('='))
        return false;
    return dev_trim(rest.substr(1)) == "{";
}

constexpr bool dev_is_resource_closing(std::string_view line) {
    return dev_trim(line) == "}";
}

struct DEV_RESOURCE_ENTRY {
    std::string_view m_name;
    std::string_view m_digits;
};

/// Anything but a quote, a quoted resource name, "=", and decimal digits.
constexpr std::optional<DEV_RESOURCE_ENTRY> dev_resource_entry(std::string_view line) {
    std::size_t const open = line.find('"');
    if (open == std::string_view::npos)
        return std::nullopt;
    std::size_t const close = line.find('"', open + 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = dev_trim(line.substr(close + 1));
    if (!rest.starts_with('='))
        return std::nullopt;
    std::string_view const digits = dev_trim(rest.substr(1));
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    if (digits.empty())
        return std::nullopt;
    return DEV_RESOURCE_ENTRY{line.substr(open + 1, close - open - 1), digits};
}

/// Reads the entry lines of one resource block into `v`; leaves in `next_line` the first line that is no
/// entry. False when the first line is no entry, or an entry names no resource or its count is bad; the
/// entries before stay stored. `lines_read`, when given, receives the number of lines read.
DEV_API bool dev_read_resource_vector(DEV_ARCHIVE* fp, DEV_RESOURCE_COUNTS* v, std::string* next_line,
                                      int* lines_read = nullptr);

/// Writes the entry lines of the counts that are given (0 or more), each after `prefix`.
DEV_API void dev_write_resource_vector(DEV_ARCHIVE* fp, DEV_RESOURCE_COUNTS const& v, char const* prefix);
