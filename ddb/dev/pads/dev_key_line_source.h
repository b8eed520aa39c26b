// What the pad and package readers share: the lines of one file with their numbers, one line of
// look-ahead for values that run over several lines, the include rule, and the reports that name the
// file and the line.
//
//     DEV_KEY_LINE_SOURCE source(path, open_files);   // fatal when the file is missing or in a cycle
//     while (source.next(line))
//         handle(line);                               // may call collect() and report()
#pragma once

#include "ddb/dev/dev_module.h"
#include "ddb/dev/files/dev_archive.h"
#include "ddb/dev/files/dev_regexp.h"
#include "host/core/fio_path.h"

#include <string>
#include <string_view>
#include <vector>

/// "Error at SOURCE, line N parsing file FILE, line number M - MESSAGE" in the debug log, then the message
/// as a fatal internal error.
[[noreturn]] DEV_API void dev_report_data_file_error(char const* source_file, int source_line,
                                                     FIO_PATH const& file, int line_number,
                                                     std::string const& message);

/// The file that an include line names: relative names are taken from the including file's folder, when
/// that file was given with one.
DEV_API FIO_PATH dev_resolve_include(FIO_PATH const& including_file, std::string const& name);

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

/// The full paths of the files being read, outermost first. A file may be read again once it is closed, but
/// not from inside itself.
using DEV_OPEN_FILES = std::vector<std::string>;

class DEV_API DEV_KEY_LINE_SOURCE {
public:
    /// Opens the file for reading. A file that cannot be read is the fatal internal error "input.good()";
    /// `missing_message`, when given, is reported first for a file that does not exist, with its full path
    /// in place of "%s". A file already open in `open_files` is a data-file error on `include_line` of
    /// `including`.
    DEV_KEY_LINE_SOURCE(FIO_PATH const& path, DEV_OPEN_FILES& open_files, char const* missing_message,
                        FIO_PATH const* including = nullptr, int include_line = 0);
    ~DEV_KEY_LINE_SOURCE();
    DEV_KEY_LINE_SOURCE(DEV_KEY_LINE_SOURCE const&) = delete;
    DEV_KEY_LINE_SOURCE& operator=(DEV_KEY_LINE_SOURCE const&) = delete;

    /// The next line: the one handed back, else a new one. False when the file has no more lines; a last
    /// line without a line feed is a line like the others.
    bool next(std::string& line);
    /// Hands the last line back; next() gives it again.
    void hand_back() { m_pending = true; }

    /// Collects the lines of a value that its key line opened with a lone "{": each following line that
    /// `continuation` takes adds its group 1; the first that does not is handed back. Returns the value.
    std::string collect(DEV_LINE_FORM& continuation);

    FIO_PATH const& path() const { return m_path; }
    int line_number() const { return m_line_number; }
    DEV_ARCHIVE& archive() { return m_archive; }

    /// A data-file error on the current line.
    [[noreturn]] void report(char const* source_file, int source_line, std::string const& message) const {
        dev_report_data_file_error(source_file, source_line, m_path, m_line_number, message);
    }

private:
    bool read_line();

    FIO_PATH m_path;
    DEV_OPEN_FILES& m_open_files;
    DEV_ARCHIVE m_archive{0};
    std::string m_line;
    int m_line_number = 0;
    bool m_more = true;
    bool m_pending = false;
    bool m_started = false;
};

/// A data-file error in a reader, with the reader's own source position.
#define DEV_DATA_FILE_ERROR(source, message) (source).report(__FILE__, __LINE__, message)
