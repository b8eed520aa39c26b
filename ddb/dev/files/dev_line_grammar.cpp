/*
 * Sorts one line of a typed-key text file into a class and cuts out its word and value as views,
 * without copying. A constant character table says whether a byte is white space or part of a
 * word, and small helpers move a position through the line with it. `split` tries the classes in a
 * fixed order and hands the text after "=" to `value_of`, which checks it against the shape in the
 * key's row. `table_value` is a separate step, because a table can span lines and has to advance
 * the source.
 */
#include "ddb/dev/files/dev_line_grammar.h"

#include "ddb/dev/files/dev_line_source.h"

#include <array>

namespace {

// OTHER_CHARACTER must stay 0: the table starts zeroed, and bytes that neither loop sets, such as
// quotes, braces, "=" and non-ASCII bytes, keep that value.
enum CHARACTER_CLASS : unsigned char { OTHER_CHARACTER = 0, SPACE = 1, WORD = 2 };

/// The class of each byte, so that a line is taken apart with one table read per character.
constexpr auto s_character_classes = [] {
    std::array<unsigned char, 256> classes{};
    for (unsigned char const c : {' ', '\t', '\n', '\r', '\f'})
        classes[c] = SPACE;
    for (int c = 0; c < 256; ++c)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
            classes[static_cast<std::size_t>(c)] = WORD;
    return classes;
}();

constexpr bool is_space(char c) {
    // The cast matters where char is signed: a byte above 127 would otherwise become a huge index.
    return s_character_classes[static_cast<unsigned char>(c)] == SPACE;
}

constexpr bool is_word(char c) {
    return s_character_classes[static_cast<unsigned char>(c)] == WORD;
}

std::size_t skip_spaces(std::string_view text, std::size_t position) {
    while (position < text.size() && is_space(text[position]))
        ++position;
    return position;
}

std::size_t skip_word(std::string_view text, std::size_t position) {
    while (position < text.size() && is_word(text[position]))
        ++position;
    return position;
}

std::string_view trim_right(std::string_view text) {
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    return text;
}

/// The value of a key line from the text after its "=", or nothing when the shape does not fit.
std::optional<std::string_view> value_of(std::string_view rest, DEV_VALUE_SHAPE shape) {
    std::size_t const begin = skip_spaces(rest, 0);
    switch (shape) {
    case DEV_VALUE_SHAPE::WORD: {
        std::size_t const end = skip_word(rest, begin);
        // Text after the word rejects the value: " true " gives "true", but " true x" gives
        // nothing.
        if (end == begin || skip_spaces(rest, end) != rest.size())
            return std::nullopt;
        return rest.substr(begin, end - begin);
    }
    case DEV_VALUE_SHAPE::QUOTED: {
        if (begin == rest.size() || rest[begin] != '"')
            return std::nullopt;
        // The first quote after the opening one closes the text, so `"a" b"` is rejected for what
        // follows it, while `""` gives an empty value.
        std::size_t const close = rest.find('"', begin + 1);
        if (close == std::string_view::npos || skip_spaces(rest, close + 1) != rest.size())
            return std::nullopt;
        return rest.substr(begin + 1, close - begin - 1);
    }
    case DEV_VALUE_SHAPE::REST:
        if (rest.empty())
            return std::nullopt;
        // The value takes at least one character: a run of white space alone leaves its last one.
        if (begin == rest.size())
            return rest.substr(rest.size() - 1);
        return trim_right(rest.substr(begin));
    }
    return std::nullopt;
}

} // namespace

DEV_SPLIT_LINE DEV_LINE_GRAMMAR::split(std::string_view line) const {
    DEV_SPLIT_LINE split;
    std::size_t const begin = skip_spaces(line, 0);
    if (begin == line.size()) {
        split.m_class = DEV_LINE_CLASS::BLANK;
        return split;
    }
    if (line[begin] == '#') {
        split.m_class = DEV_LINE_CLASS::COMMENT;
        return split;
    }
    if (line[begin] == '{') {
        // A line that begins with "{" is a continuation or OTHER, never a key line: "{ 1 2"
        // without its closing brace stays OTHER, with no word.
        if (auto const braced = continuation(line)) {
            split.m_class = DEV_LINE_CLASS::CONTINUATION;
            split.m_value = *braced;
        }
        return split;
    }
    std::size_t const word_end = skip_word(line, begin);
    if (word_end == begin)
        return split;
    std::string_view const word = line.substr(begin, word_end - begin);
    std::string_view const rest = line.substr(word_end);
    // Set before the class is known, so an OTHER line that begins with a word still carries it.
    split.m_word = word;

    if (word == "include") {
        std::size_t const quote = skip_spaces(rest, 0);
        std::string_view const quoted = trim_right(rest.substr(quote));
        // At least three characters means a path of one or more. A line that fails here is not
        // rejected yet: it goes on to the block and key tests.
        if (quote > 0 && quoted.size() >= 3 && quoted.front() == '"' && quoted.back() == '"') {
            split.m_class = DEV_LINE_CLASS::INCLUDE;
            split.m_value = quoted.substr(1, quoted.size() - 2);
            return split;
        }
    }
    if (word == "end" && skip_spaces(rest, 0) == rest.size()) {
        split.m_class = DEV_LINE_CLASS::END;
        return split;
    }
    for (std::size_t row = 0; row < m_blocks.size(); ++row) {
        DEV_BLOCK_KEYWORD const& block = m_blocks[row];
        if (word != block.m_keyword)
            continue;
        std::size_t const name_begin = skip_spaces(rest, 0);
        std::size_t const name_end = skip_word(rest, name_begin);
        // An unnamed block allows only white space after its keyword, which leaves its name empty.
        bool const fits = block.m_named ? name_begin > 0 && name_end > name_begin &&
                                              skip_spaces(rest, name_end) == rest.size()
                                        : name_begin == rest.size();
        if (fits) {
            split.m_class = DEV_LINE_CLASS::BLOCK;
            split.m_row = static_cast<int>(row);
            split.m_value = rest.substr(name_begin, name_end - name_begin);
            return split;
        }
    }

    std::size_t const equals = skip_spaces(rest, 0);
    if (equals == rest.size() || rest[equals] != '=')
        return split;
    std::string_view const after_equals = rest.substr(equals + 1);
    for (std::size_t row = 0; row < m_keys.size(); ++row) {
        DEV_KEY_CLASS const& key = m_keys[row];
        // With the prefix "INT_", the word "INT_KEY" fits but "INT_" alone does not, unless the
        // row is exact.
        bool const named = key.m_exact ? word == key.m_prefix
                                       : word.size() > key.m_prefix.size() && word.starts_with(key.m_prefix);
        if (!named)
            continue;
        // A value of the wrong shape does not end the search, so a later row that also matches the
        // word can still take the line.
        if (auto const value = value_of(after_equals, key.m_shape)) {
            split.m_class = DEV_LINE_CLASS::KEY;
            split.m_row = static_cast<int>(row);
            split.m_value = *value;
            return split;
        }
    }
    return split;
}

std::optional<std::string_view> DEV_LINE_GRAMMAR::continuation(std::string_view line) {
    std::string_view const braced = trim_right(line.substr(skip_spaces(line, 0)));
    // "{}" is too short to count. The last row of a table, "{ 3 }}", passes whole and so brings
    // the brace that closes the table.
    if (braced.size() < 3 || braced.front() != '{' || braced.back() != '}')
        return std::nullopt;
    return braced;
}

std::string DEV_LINE_GRAMMAR::table_value(DEV_LINE_SOURCE& source, std::string_view value) {
    if (value != "{")
        return std::string(value);
    // Copied before the first `next()`, since `value` may point into the line that call replaces.
    // "{" followed by the lines "{ 1 2 }" and "{ 3 }}" becomes "{{ 1 2 }{ 3 }}".
    std::string joined(value);
    while (source.next()) {
        auto const braced = continuation(source.text());
        if (!braced) {
            // The line is already taken from the source, so without this the reader would lose it.
            // Blank and comment lines end the table too.
            source.keep_for_next();
            break;
        }
        joined += *braced;
    }
    return joined;
}
