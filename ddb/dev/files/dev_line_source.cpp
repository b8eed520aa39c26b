#include "ddb/dev/files/dev_line_source.h"

#include "host/core/fio_file_system.h"
#include "host/core/gen_string.h"

#include <filesystem>

namespace {

std::string identity_of(FIO_PATH const& path) {
    std::error_code ignored;
    std::filesystem::path const canonical = std::filesystem::weakly_canonical(path.fullpath(), ignored);
    return canonical.empty() ? path.fullpath() : canonical.string();
}

} // namespace

DEV_LINE_SOURCE::DEV_LINE_SOURCE(FIO_PATH const& path, DEV_LINE_SOURCE const* includer,
                                 DEV_LINE_SOURCE_MESSAGES const& messages)
    : m_path(path), m_includer(includer) {
    std::string const full_path = m_path.fullpath();
    if (!FIO_FILE_SYSTEM::exists(full_path))
        DEV_FATAL(stl_sprintf(messages.m_missing_file, full_path.c_str()));
    m_identity = identity_of(m_path);
    for (DEV_LINE_SOURCE const* reading = m_includer; reading != nullptr; reading = reading->m_includer)
        if (reading->m_identity == m_identity)
            m_includer->error("Including " + full_path + " again while it is still being read");
    m_input.open(m_path, DEV_ARCHIVE::READ);
    DEV_CHECK_MSG(m_input.good(), messages.m_unreadable);
    m_more = !m_input.eof();
}

DEV_LINE_SOURCE::~DEV_LINE_SOURCE() {
    m_input.close(false);
}

bool DEV_LINE_SOURCE::next() {
    if (m_look_ahead) {
        m_look_ahead = false;
        return true;
    }
    if (!m_more)
        return false;
    m_more = m_input.getline(&m_text, '\n', false);
    ++m_number;
    return true;
}

FIO_PATH DEV_LINE_SOURCE::include_path(std::string_view written, DEV_INCLUDE_RULE rule) const {
    FIO_PATH path{std::string(written)};
    if (rule == DEV_INCLUDE_RULE::BESIDE_INCLUDING_FILE && !path.absolute())
        path.set_directory(m_path.directory() + path.directory());
    return path;
}

void DEV_LINE_SOURCE::error(std::string_view reason, std::source_location where) const {
    std::string const full_path = m_path.fullpath();
    std::string const text(reason);
    dev_msg_debug("Error at %s, line %d parsing file %s, line number %d - %s", where.file_name(),
                  static_cast<int>(where.line()), full_path.c_str(), m_number, text.c_str());
    MSG_INTERNAL_ERROR::report(text, DEV_MODULE_TAG, where.file_name(), static_cast<int>(where.line()));
}

std::string dev_syntax_error_reason(FIO_PATH const& path, int line_number, std::string const& line) {
    return stl_sprintf("Syntax error in file %s, line %d: %s", path.filename().c_str(), line_number,
                       line.c_str());
}

std::string DEV_LINE_SOURCE::syntax_error_reason() const {
    return dev_syntax_error_reason(m_path, m_number, m_text);
}

void DEV_LINE_SOURCE::syntax_error(std::source_location where) const {
    error(syntax_error_reason(), where);
}

void DEV_LINE_SOURCE::warning(std::string_view reason, std::source_location where) const {
    std::string const full_path = m_path.fullpath();
    std::string const text(reason);
    dev_msg_debug("Warning at %s, line %d parsing file %s, line number %d - %s", where.file_name(),
                  static_cast<int>(where.line()), full_path.c_str(), m_number, text.c_str());
}
