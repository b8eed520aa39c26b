// The regular expressions of the device files' readers.
//
// The engine speaks Perl's syntax already; the readers' patterns are written for an older dialect in which
// `\d`, `\s` and `\w` exist only when asked for, an escaped parenthesis groups and a doubled backslash in a
// replacement stays doubled. The patterns that stored formats are read with rely on all three, so this
// class keeps that dialect: it rewrites a pattern before the engine compiles it, and copies the subject so
// that groups can be cut out of it afterwards.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/core/vtl_regexp.h"

#include <string>

class DEV_API DEV_REGEXP : public VTL_REGEXP {
public:
    /// Compiles the pattern at once; a malformed one is a fatal error.
    DEV_REGEXP(char const* pattern, bool perl_escapes);
    DEV_REGEXP(std::string const& pattern, bool perl_escapes);

    /// Compiles a new pattern. With `perl_escapes`, `\d`, `\D`, `\s`, `\S`, `\w` and `\W` become bracket
    /// classes (inside a class, their contents; the negated ones are dropped there), `\(` and `\)` become
    /// grouping parentheses, and any other escape is kept as it stands.
    void pattern(char const* pattern, bool perl_escapes);
    void pattern(std::string const& pattern, bool perl_escapes);

    /// Whether the pattern matches `s` exactly from `start`, within `length` characters. Keeps a copy of `s`
    /// for the group queries.
    bool match(std::string const& s, unsigned int start = 0, unsigned int length = TO_END);

    /// Whether the pattern matches anywhere in `s` from `start` within `length` characters. An empty match
    /// counts as none. On success the groups describe the match found.
    bool search(std::string const& s, unsigned int start = 0, unsigned int length = TO_END);
    /// The same; `found` receives the matched text, or the empty text.
    bool search(std::string const& s, std::string& found, unsigned int start = 0,
                unsigned int length = TO_END);

    /// The text of group `n` of the last match; empty when the group took no part.
    void group(int n, std::string& out) const;
    /// Where group `n` begins or ends in the subject; -1 when its range is empty.
    int group_begin(unsigned n) const;
    int group_end(unsigned n) const;
    unsigned group_size(unsigned n) const;
    VTL_REGEXP_RANGE group_range(unsigned n) const { return VTL_REGEXP::group(n); }
    unsigned groups() const { return VTL_REGEXP::groups(); }

    /// The length of the last match; -1 when nothing matched.
    int characters_matched() const { return m_characters_matched; }

    /// Replaces the first match found from `start`, or with `global` every match that begins before
    /// start + length, by the template: `\0` to `\9` insert a group, `\\` inserts two backslashes. Returns
    /// the number of replacements. An empty match ends the replacing.
    int replace(std::string& s, unsigned int start, unsigned int length, char const* replacement,
                bool global);
    int replace(std::string& s, unsigned int start, unsigned int length, std::string const& replacement,
                bool global);

private:
    std::string replace_helper(char const* replacement) const;

    std::string m_subject;
    int m_characters_matched = -1;
};
