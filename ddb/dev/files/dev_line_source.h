// The lines of one typed-key text file, as every reader of the device library's text files takes them.
//
// A source numbers the lines from 1, holds one line of look-ahead for the values that span lines, knows
// which files are being read through include lines, so that a file cannot include itself, and reports a
// data-file error the one way they are all reported:
//
//     Error at <reader's source file>, line <n> parsing file <data file>, line number <m> - <reason>
//
// in the debug log, with the data file's full path, then a fatal internal error whose message is the reason;
// a reason that names the data file names it without its folder. A reader takes lines so:
//
//     DEV_LINE_SOURCE source(path, includer);
//     while (source.next())
//         process(source.text());          // may call source.next() and source.keep_for_next() itself
//
// The last line of a file is processed even when no line feed ends it.
#pragma once

#include "ddb/dev/dev_module.h"
#include "ddb/dev/files/dev_archive.h"
#include "host/core/fio_path.h"

#include <source_location>
#include <string>
#include <string_view>

/// Where the file of an include line is looked for.
enum class DEV_INCLUDE_RULE {
    /// The path as written, from the working directory when it is relative.
    AS_WRITTEN,
    /// A relative path from the folder of the including file.
    BESIDE_INCLUDING_FILE,
};

/// "Syntax error in file <data file's name>, line <m>: <line>": the file by its name alone, without its
/// folder, which only the "Error at" line gives.
DEV_API std::string dev_syntax_error_reason(FIO_PATH const& path, int line_number, std::string const& line);

/// What a reader says when its file cannot be read. Each text format may word it its own way.
struct DEV_LINE_SOURCE_MESSAGES {
    /// Formatted with the full path; reported without the "Error at" line.
    char const* m_missing_file = "File %s does not exist!";
    /// The stream opened but cannot be read.
    char const* m_unreadable = "input.good()";
};

class DEV_API DEV_LINE_SOURCE {
public:
    /// Opens the file, plain or compressed. A missing or unreadable file is fatal with the messages given.
    /// `includer` is the source whose include line names this file, or null for a file read on its own; a
    /// file that the chain of includers is still reading is a data-file error at the include line.
    explicit DEV_LINE_SOURCE(FIO_PATH const& path, DEV_LINE_SOURCE const* includer = nullptr,
                             DEV_LINE_SOURCE_MESSAGES const& messages = {});

    /// Closes the file, logging the time spent.
    ~DEV_LINE_SOURCE();

    DEV_LINE_SOURCE(DEV_LINE_SOURCE const&) = delete;
    DEV_LINE_SOURCE& operator=(DEV_LINE_SOURCE const&) = delete;

    /// Makes the next line current: the look-ahead line if one waits, else the file's next line, counted.
    /// False once the line that ended the file has been taken.
    bool next();

    /// The current line is taken again by the next `next()`, with its own number.
    void keep_for_next() { m_look_ahead = true; }

    /// The current line, without its line feed.
    std::string const& text() const { return m_text; }
    int number() const { return m_number; }
    FIO_PATH const& path() const { return m_path; }

    /// The path that an include line names, by the rule of the format.
    FIO_PATH include_path(std::string_view written, DEV_INCLUDE_RULE rule) const;

    /// A data-file error at the current line: the "Error at" line, then the fatal error `reason`. `where`
    /// is the reader's code that found the error.
    [[noreturn]] void error(std::string_view reason,
                            std::source_location where = std::source_location::current()) const;

    /// A line that fits no line class allowed where it stands: the data-file error `syntax_error_reason()`.
    [[noreturn]] void syntax_error(std::source_location where = std::source_location::current()) const;

    /// `dev_syntax_error_reason` of the current line. Formats that only log such a line log this.
    std::string syntax_error_reason() const;

    /// "Warning at ..." with the same arguments as an error; reading goes on.
    void warning(std::string_view reason, std::source_location where = std::source_location::current()) const;

private:
    FIO_PATH m_path;
    DEV_LINE_SOURCE const* m_includer;
    /// The file's canonical path, by which the include chain is compared.
    std::string m_identity;
    DEV_ARCHIVE m_input{ZLIB_NO_COMPRESSION};
    std::string m_text;
    int m_number = 0;
    /// What the getline that read the current line returned: false for the line that ended the file.
    bool m_more = true;
    bool m_look_ahead = false;
};
