// The rules that every ".ddb" file of the device library shares.
//
// A ".ddb" file is one segment of the device-database kind, whose name, the key of its one root object, is
// the empty text. The persistence library adds the segment's extension itself, so the path loses its
// "ddb" before the archive is opened. Each record keeps its own messages and its own compression; they come
// in as rules, and these two helpers are the only code that opens a ".ddb" file.
#pragma once

#include "ddb/dev/dev_module.h"
#include "h/pdb_root_sys.h"
#include "host/core/fio_path.h"

#include <ctime>
#include <memory>
#include <string>

/// How a record is compressed when it is written.
enum class DEV_PDB_LEVEL_RULE {
    /// LZMA2 at the level given; level 0 is the fatal internal error "compression_level != 0".
    LZMA2,
    /// LZMA2 at levels 1 to 9, and no compression at level 0.
    LZMA2_OR_NONE_AT_ZERO,
    /// No compression; the level is ignored.
    NONE,
    /// No compression; level 0 is still the fatal internal error "compression_level != 0".
    NONE_REFUSING_ZERO,
};

/// What the writer of one record says, and how it compresses.
struct DEV_PDB_WRITE_RULES {
    /// The fatal message for a path whose extension is not "ddb".
    char const* m_extension_message;
    /// The debug line after the write: "%.0f" for the seconds, then "%s" for the full path without its
    /// extension. Null for a record that logs its own line.
    char const* m_timing_format;
    DEV_PDB_LEVEL_RULE m_level_rule;
};

/// What the loader of one record says.
struct DEV_PDB_READ_RULES {
    /// The fatal message for a path whose extension is not "ddb".
    char const* m_extension_message;
    /// The fatal message when the archive does not open; null where the loader makes no such check.
    char const* m_open_message;
    /// The debug line after the read: "%.0f" for the seconds, then "%s" for the full path without its
    /// extension. Null for a record that logs its own line.
    char const* m_timing_format;
};

/// The path at which the archive of a ".ddb" path opens: the path without its extension. A path whose
/// extension is not "ddb", in any case, is the fatal internal error `extension_message`.
DEV_API std::string dev_pdb_archive_path(FIO_PATH const& path, char const* extension_message);

/// Logs the seconds since `start` and the full path without its extension, the path at which the archive
/// opened, in the format given.
DEV_API void dev_pdb_log_time(char const* timing_format, std::time_t start, FIO_PATH const& path);

/// The compression that `rule` gives a level; fatal where the rule refuses the level.
DEV_API CLW_COMPRESSION_TYPE dev_pdb_compression_of(DEV_PDB_LEVEL_RULE rule, int level);

/// Writes `root` as the one root object of the ".ddb" file at `path`, at `level`. The file keeps what it
/// held before unless the whole write succeeds. A failure inside the persistence library reports itself
/// and gives false; a wrong extension, an archive that does not open (a missing folder) and a level that
/// the rule refuses are fatal internal errors.
template <class T>
bool dev_write_pdb_file(T const* root, FIO_PATH const& path, int level, DEV_PDB_WRITE_RULES const& rules) {
    PDB_ARCHIVE archive(dev_pdb_archive_path(path, rules.m_extension_message));
    DEV_CHECK(archive.is_open());
    std::time_t const start = std::time(nullptr);
    CLW_COMPRESSION_TYPE const compression = dev_pdb_compression_of(rules.m_level_rule, level);
    bool const written = pdb_report_failure([&] {
        return compression == CLW_COMPRESSION_LZMA2 ? pdb_write_lzma2(root, archive, "", level)
                                                    : pdb_write_(root, archive, "", level);
    });
    if (rules.m_timing_format != nullptr)
        dev_pdb_log_time(rules.m_timing_format, start, path);
    archive.close();
    return written;
}

/// Reads the root object of the ".ddb" file at `path`; the caller owns it. Null when there is no such
/// file. `after_read` derives the root's transient data before the time is logged. The persistence
/// library's exceptions pass to the caller: a damaged file builds no object.
template <class T, class AFTER_READ>
std::unique_ptr<T> dev_read_pdb_file(FIO_PATH const& path, DEV_PDB_READ_RULES const& rules,
                                     AFTER_READ after_read) {
    PDB_ARCHIVE archive(dev_pdb_archive_path(path, rules.m_extension_message));
    if (rules.m_open_message != nullptr)
        DEV_CHECK_MSG(archive.is_open(), rules.m_open_message);
    std::time_t const start = std::time(nullptr);
    T* read = nullptr;
    pdb_read_(read, archive, "");
    std::unique_ptr<T> root(read);
    if (root)
        after_read(*root);
    if (rules.m_timing_format != nullptr)
        dev_pdb_log_time(rules.m_timing_format, start, path);
    archive.close();
    return root;
}

template <class T>
std::unique_ptr<T> dev_read_pdb_file(FIO_PATH const& path, DEV_PDB_READ_RULES const& rules) {
    return dev_read_pdb_file<T>(path, rules, [](T&) {});
}
