#include "ddb/dev/pads/dev_key_line_source.h"

#include "host/core/fio_file_system.h"
#include "host/core/gen_string.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

void dev_report_data_file_error(char const* source_file, int source_line, FIO_PATH const& file,
                                int line_number, std::string const& message) {
    dev_msg_debug("Error at %s, line %d parsing file %s, line number %d - %s", source_file, source_line,
                  file.fullpath().c_str(), line_number, message.c_str());
    MSG_INTERNAL_ERROR::report(message, DEV_MODULE_TAG, source_file, source_line);
}

bool DEV_LINE_FORM::match(std::string const& line) {
    std::size_t const start = line.find_first_not_of(" \t\n\r\f\v");
    if (!m_lead.empty() && (start == std::string::npos || line.compare(start, m_lead.size(), m_lead) != 0))
        return false;
    return m_pattern.match(line);
}

FIO_PATH dev_resolve_include(FIO_PATH const& including_file, std::string const& name) {
    FIO_PATH named(name);
    if (!including_file.has_directory() || named.absolute())
        return named;
    std::string const directory = including_file.full_directory();
    FIO_PATH resolved(directory + name);
    resolved.become_simplified();
    dev_msg_debug("directory %s", directory.c_str());
    dev_msg_debug("File %s's relative include file %s resolved to %s", including_file.fullpath().c_str(),
                  name.c_str(), resolved.fullpath().c_str());
    return resolved;
}

DEV_KEY_LINE_SOURCE::DEV_KEY_LINE_SOURCE(FIO_PATH const& path, DEV_OPEN_FILES& open_files,
                                         char const* missing_message, FIO_PATH const* including,
                                         int include_line)
    : m_path(path), m_open_files(open_files) {
    std::string const full_path = path.fullpath();
    if (missing_message && !FIO_FILE_SYSTEM::exists(full_path))
        DEV_FATAL(stl_sprintf(missing_message, full_path.c_str()));
    // A file that includes itself, directly or not, would be read until the stack gave out. Files are
    // compared by where they are, however the include lines spell them.
    std::error_code error;
    std::string const place = std::filesystem::weakly_canonical(full_path, error).string();
    std::string const& key = error ? full_path : place;
    if (std::ranges::find(open_files, key) != open_files.end()) {
        dev_report_data_file_error(__FILE__, __LINE__, including ? *including : path, include_line,
                                   "Include cycle: " + full_path + " is already being read");
    }
    m_archive.open(path, DEV_ARCHIVE::READ);
    DEV_CHECK_MSG(m_archive.good(), "input.good()");
    m_open_files.push_back(key);
}

DEV_KEY_LINE_SOURCE::~DEV_KEY_LINE_SOURCE() {
    m_open_files.pop_back();
    m_archive.close(false);
}

bool DEV_KEY_LINE_SOURCE::read_line() {
    if (!m_more)
        return false;
    m_more = m_archive.getline(&m_line, '\n', false);
    ++m_line_number;
    // What follows the last line feed is a line only when it holds something.
    return m_more || !m_line.empty();
}

bool DEV_KEY_LINE_SOURCE::next(std::string& line) {
    if (m_pending) {
        m_pending = false;
        line = m_line;
        return true;
    }
    if (!read_line())
        return false;
    line = m_line;
    return true;
}

std::string DEV_KEY_LINE_SOURCE::collect(DEV_LINE_FORM& continuation) {
    std::string value = "{";
    while (read_line()) {
        if (!continuation.match(m_line)) {
            m_pending = true;
            break;
        }
        std::string part;
        continuation.group(1, part);
        value += part;
    }
    return value;
}
