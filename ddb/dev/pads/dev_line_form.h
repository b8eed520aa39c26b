// The line forms of the pad and package files, and the two things that their readers do alike beyond the
// device library's line source: collecting a value that runs over several lines, and the syntax error,
// which names the file without its folder.
#pragma once

#include "ddb/dev/dev_module.h"
#include "ddb/dev/files/dev_line_source.h"
#include "ddb/dev/files/dev_regexp.h"

#include <source_location>
#include <string>
#include <string_view>

/// The shape that most key lines have: white space, the lead, for a key the rest of its word, white space,
/// "=", white space and the value. A form of this shape is matched by hand, exactly as its pattern would
/// match, because it is what a reader meets on nearly every line.
struct DEV_KEY_VALUE_SHAPE {
    enum VALUE : unsigned char {
        /// `(.+?)\s*$`: the rest of the line without the white space at its end.
        ANY,
        /// `(\w+)`, then the end or white space to the end.
        WORD,
        /// `"([^"]*)"`, then white space to the end.
        QUOTED,
    };
    /// Whether `(LEAD\w+)` is group 1 and the value group 2; else the value is group 1.
    bool m_key_word;
    VALUE m_value;
    /// For WORD: whether white space may follow the value.
    bool m_trailing_blanks = true;
};

/// One line form: its pattern, and the word that a line must begin with, after its leading white space, for
/// the pattern to take it. The word is tested first, so that most lines are turned away without running the
/// pattern; it must be one that every line of the form begins with.
class DEV_API DEV_LINE_FORM {
public:
    DEV_LINE_FORM(char const* lead, char const* pattern) : m_lead(lead), m_pattern(pattern, true) {}
    /// A form of the key-value shape; `pattern` must say the same as `shape`.
    DEV_LINE_FORM(char const* lead, char const* pattern, DEV_KEY_VALUE_SHAPE shape)
        : m_lead(lead), m_pattern(pattern, true), m_shape(shape), m_has_shape(true) {}

    bool match(std::string const& line);
    /// The groups of the last match.
    void group(int n, std::string& out) const;

    /// The pattern alone, without the lead or the shape: what the two must agree with.
    bool match_by_pattern(std::string const& line) {
        m_matched_by_shape = false;
        return m_pattern.match(line);
    }

private:
    bool match_shape(std::string const& line);

    std::string_view m_lead;
    DEV_REGEXP m_pattern;
    DEV_KEY_VALUE_SHAPE m_shape{};
    bool m_has_shape = false;
    bool m_matched_by_shape = false;
    std::string m_groups[2];
};

/// The value of a key line that ended in a lone "{": "{" and group 1 of each following line that
/// `continuation` takes. The first line that it does not take is kept for the reader's next line; the end of
/// the file ends the value too. Every line read counts in the file's line numbers.
DEV_API std::string dev_collect_continuation(DEV_LINE_SOURCE& source, DEV_LINE_FORM& continuation);
