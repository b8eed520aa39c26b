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

/// One line form: its pattern, and the word that a line must begin with, after its leading white space, for
/// the pattern to take it. The word is tested first, so that most lines are turned away without running the
/// pattern; it must be one that every line of the form begins with.
class DEV_API DEV_LINE_FORM {
public:
    DEV_LINE_FORM(char const* lead, char const* pattern) : m_lead(lead), m_pattern(pattern, true) {}

    bool match(std::string const& line);
    void group(int n, std::string& out) const { m_pattern.group(n, out); }

private:
    std::string_view m_lead;
    DEV_REGEXP m_pattern;
};

/// The value of a key line that ended in a lone "{": "{" and group 1 of each following line that
/// `continuation` takes. The first line that it does not take is kept for the reader's next line; the end of
/// the file ends the value too. Every line read counts in the file's line numbers.
DEV_API std::string dev_collect_continuation(DEV_LINE_SOURCE& source, DEV_LINE_FORM& continuation);

/// "Syntax error in file <file name>, line <n>: <line>" at the current line.
[[noreturn]] DEV_API void dev_pad_syntax_error(DEV_LINE_SOURCE const& source,
                                               std::source_location where = std::source_location::current());
