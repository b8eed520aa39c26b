/*
 * Formats indented trace lines and sends them to a text file, the debug log, or both. The settings
 * are shared state that msg() reads on each call, so a change applies from the next line on. The
 * stream exists only from the first line written until close().
 */
#include "ddb/dev/drawings/dev_gly_debug_file.h"

#include <cstdarg>
#include <cstdio>

DEV_GLY_DEBUG_FILE s_DEV_GLY_DEBUG_FILE("DEV_GLY_debug_dump.txt");

namespace {

/// Levels deeper than this are indented no further.
constexpr unsigned long long DEEPEST_INDENT = 16;

} // namespace

DEV_GLY_DEBUG_FILE::DEV_GLY_DEBUG_FILE(std::string file_name) : m_file_name(std::move(file_name)) {
    set_debug_message_detail_level(4096, false, true);
}

DEV_GLY_DEBUG_FILE::~DEV_GLY_DEBUG_FILE() = default;

void DEV_GLY_DEBUG_FILE::set_debug_message_detail_level(unsigned long long level, bool echo, bool file) {
    m_detail_level = level;
    m_echo = echo;
    m_file = file;
}

void DEV_GLY_DEBUG_FILE::close() {
    m_file_stream.reset();
}

void DEV_GLY_DEBUG_FILE::msg(unsigned long long level, char const* format, ...) {
    if (level >= m_detail_level || m_suppressed || !(m_file || m_echo))
        return;

    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    // The measuring pass uses up its argument list, so it gets a copy and the original stays fresh
    // for the writing pass.
    va_copy(measuring, arguments);
    int const length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string line(2 * std::min(level, DEEPEST_INDENT), ' ');
    std::size_t const indent = line.size();
    if (length > 0) {
        // The extra byte takes vsnprintf's terminator and is trimmed again: at level 1, a
        // 24-character text needs 2 + 24 + 1 = 27 bytes, then 26.
        line.resize(indent + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(line.data() + indent, static_cast<std::size_t>(length) + 1, format, arguments);
        line.resize(indent + static_cast<std::size_t>(length));
    }
    va_end(arguments);

    if (m_file) {
        if (!m_file_stream)
            m_file_stream.emplace(m_file_name, std::ios::out | std::ios::trunc);
        DEV_CHECK_MSG(m_file_stream.has_value(), "m_file_stream");
        *m_file_stream << line << '\n' << std::flush;
    }
    if (m_echo)
        dev_msg_debug("%s", line.c_str());
}
