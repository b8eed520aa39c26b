// The line classes that every typed-key text file of the device library shares, and how a line is told
// apart from the others.
//
// A file is lines of these classes; white space may lead and trail each of them, and white space means
// space, tab, line feed, carriage return and form feed. A word is letters, digits and underscores.
//
//     include "<path>"              reads that file at once, with the same reader
//     <keyword> <word>              opens a block, such as `location LAB_X1Y1`
//     <keyword>                     opens a block that has no name, where the format has such blocks
//     end                           closes the open block
//     <KEY> = <value>               a key line; the key's prefix says its kind, such as INT_ or BOOL_
//     {...}                         continues a table value that began with a lone "{"
//     # ...                         a comment
//                                   a blank line
//
// The value of a key line is one word, a text in double quotes (without them, and with no quote inside),
// or the rest of the line, as the key's kind says. Each format names its block keywords and its key
// kinds in two tables; the grammar splits a line once and answers its class, which row of a table it fits
// and its parts. The key's number is then one lookup in the translator of the record and kind.
#pragma once

#include "ddb/dev/dev_module.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class DEV_LINE_SOURCE;

/// What the value of a key line is.
enum class DEV_VALUE_SHAPE {
    /// One word: BOOL values.
    WORD,
    /// A text in double quotes, which cannot hold one: STRING values. The value is the text inside.
    QUOTED,
    /// The rest of the line, without the white space around it, but never empty.
    REST,
};

/// One kind of key line: the keys that begin with `m_prefix` and have at least one more character, or,
/// when `m_exact`, the key that is `m_prefix` itself (such as LOCATIONS).
struct DEV_KEY_CLASS {
    std::string_view m_prefix;
    DEV_VALUE_SHAPE m_shape;
    bool m_exact = false;
};

/// One keyword that opens a block; `m_named` when a word follows it.
struct DEV_BLOCK_KEYWORD {
    std::string_view m_keyword;
    bool m_named = true;
};

enum class DEV_LINE_CLASS { BLANK, COMMENT, INCLUDE, BLOCK, END, KEY, CONTINUATION, OTHER };

/// One line taken apart. The views point into the line that was split.
struct DEV_SPLIT_LINE {
    DEV_LINE_CLASS m_class = DEV_LINE_CLASS::OTHER;
    /// The row of the block keywords (BLOCK) or of the key classes (KEY) that the line fits; -1 otherwise.
    int m_row = -1;
    /// The block keyword or the key.
    std::string_view m_word;
    /// The block's name, the key's value, the include path or the braced text.
    std::string_view m_value;
};

class DEV_API DEV_LINE_GRAMMAR {
public:
    /// The tables stay the caller's, and must outlive the grammar. Where key classes overlap, the first
    /// row that fits the whole line wins, as the format's order of tests would have it.
    DEV_LINE_GRAMMAR(std::span<DEV_BLOCK_KEYWORD const> blocks, std::span<DEV_KEY_CLASS const> keys)
        : m_blocks(blocks), m_keys(keys) {}

    DEV_SPLIT_LINE split(std::string_view line) const;

    /// The braced text of a line that continues a table value: from its first "{" to its last "}", at least
    /// three characters, with nothing but white space around it.
    static std::optional<std::string_view> continuation(std::string_view line);

    /// The whole text of a table value. A value that is a lone "{" is followed by continuation lines, taken
    /// from `source` and joined as they stand; the first line that is no continuation is left for the
    /// reader to take next, and the end of the file ends the value. Any other value is the whole text.
    /// The source's line changes, so views into an earlier split of it are no longer valid.
    static std::string table_value(DEV_LINE_SOURCE& source, std::string_view value);

private:
    std::span<DEV_BLOCK_KEYWORD const> m_blocks;
    std::span<DEV_KEY_CLASS const> m_keys;
};
