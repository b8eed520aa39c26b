// The drawing code's debug dump: one process-wide text file, "DEV_GLY_debug_dump.txt" in the working
// directory, that says what the drawing reader found and how the drawing info converted it.
//
// A drawing file of a device has thousands of entities; a line for each would drown the library's debug log,
// so the drawing code writes to a file of its own, and only when the setting "dev_gly_dump" asks for it.
#pragma once

#include "ddb/dev/dev_module.h"

#include <fstream>
#include <optional>
#include <string>

class DEV_API DEV_GLY_DEBUG_FILE {
public:
    /// A log that writes nothing until `set_debug_message_detail_level` lets it.
    explicit DEV_GLY_DEBUG_FILE(std::string file_name);
    ~DEV_GLY_DEBUG_FILE();

    DEV_GLY_DEBUG_FILE(DEV_GLY_DEBUG_FILE const&) = delete;
    DEV_GLY_DEBUG_FILE& operator=(DEV_GLY_DEBUG_FILE const&) = delete;

    /// Writes one line, indented by two blanks per level, when `level` lies below the detail level and the
    /// log is not suppressed: to the file (created, replacing an earlier one, at the first such line) when
    /// the file output is on, and to the debug log when the echo is on. A line has no length limit.
    void msg(unsigned long long level, char const* format, ...) HOST_PRINTF(3, 4);

    /// The detail level, the echo to the debug log and the file output, in that order.
    void set_debug_message_detail_level(unsigned long long level, bool echo, bool file);

    void set_suppressed(bool suppressed) { m_suppressed = suppressed; }

    /// Closes the file; the next line written opens it again, afresh.
    void close();

    unsigned long long detail_level() const { return m_detail_level; }
    bool echo() const { return m_echo; }
    bool file_output() const { return m_file; }
    std::string const& file_name() const { return m_file_name; }

private:
    /// Empty until the first line is written to the file.
    std::optional<std::ofstream> m_file_stream;
    std::string m_file_name;
    unsigned long long m_detail_level = 0;
    bool m_echo = false;
    bool m_file = false;
    bool m_suppressed = false;
};

/// The one dump of the process. At load it writes to the file at level 4096; every drawing info that is made
/// then sets it to what "dev_gly_dump" asks for.
extern DEV_API DEV_GLY_DEBUG_FILE s_DEV_GLY_DEBUG_FILE;
