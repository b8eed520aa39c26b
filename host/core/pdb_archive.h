// Archives and their segments. A segment is one file that holds one graph of objects; its path is the
// archive's path, the segment's name and the segment kind's extension, simply joined.
#pragma once

#include "host/core/pdb_segment.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

enum CLW_COMPRESSION_TYPE : int { CLW_COMPRESSION_NONE = 0, CLW_COMPRESSION_LZMA2 = 1 };

class HOST_API PDB_ARCHIVE_BASE {
public:
    /// Creates and truncates nothing. The archive is open afterwards if its folder exists.
    bool open(std::string const& path);
    void close() { m_is_open = false; }
    bool is_open() const { return m_is_open; }

    std::string segment_path(std::string_view segment_name, std::string_view extension) const;

private:
    std::string m_path;
    bool m_is_open = false;
};

class HOST_API PDB_ARCHIVE : public PDB_ARCHIVE_BASE {
public:
    PDB_ARCHIVE() = default;
    explicit PDB_ARCHIVE(std::string const& path) { open(path); }
};

/// Gathers a segment in memory. The file is touched only by commit.
class HOST_API PDB_SEGMENT_WRITER : public PDB_SEGMENT {
public:
    /// Throws PDB_DATABASE_EXCEPTION when the archive is not open.
    PDB_SEGMENT_WRITER(PDB_ARCHIVE_BASE const& archive, PDB_SEGMENT_INFO segment_info, std::string_view name,
                       std::string_view extension);

    /// Replaces the file, or throws PDB_DATABASE_EXCEPTION and leaves it as it was. LZMA2 takes the levels
    /// 0 to 9; without compression the level is ignored.
    void commit(int level, CLW_COMPRESSION_TYPE compression);
};

class HOST_API PDB_SEGMENT_READER : public PDB_SEGMENT {
public:
    PDB_SEGMENT_READER(PDB_ARCHIVE_BASE const& archive, PDB_SEGMENT_INFO segment_info, std::string_view name,
                       std::string_view extension);

    /// Reads the file and verifies its checksum and the layout of every class in it, so that no object is
    /// built from a bad file. False when there is no such file; any other failure throws
    /// PDB_DATABASE_EXCEPTION.
    bool load();

    /// Throws unless the whole segment has been read.
    void expect_end() const;

private:
    bool m_archive_is_open;
};

/// Hands a segment the pointer to its root object.
template <class T>
using PDB_XFR_PTR_FUNC = void (*)(PDB_SEGMENT&, T*&);

/// Writes the graph that `root` leads to; a null root is stored as such. Failures throw, so the result is
/// always true.
template <class T>
bool pdb_write_ptr(PDB_SEGMENT_WRITER& writer, PDB_XFR_PTR_FUNC<T> transfer, T const* root, int level,
                   CLW_COMPRESSION_TYPE compression) {
    T* pointer = const_cast<T*>(root);
    transfer(writer, pointer);
    writer.commit(level, compression);
    return true;
}

/// Builds the stored graph; the caller owns `root`. False and a null root when the segment is missing. When
/// it throws, `root` is null.
template <class T>
bool pdb_read_ptr(PDB_SEGMENT_READER& reader, PDB_XFR_PTR_FUNC<T> transfer, T*& root) {
    root = nullptr;
    if (!reader.load())
        return false;
    transfer(reader, root);
    std::unique_ptr<T> graph(std::exchange(root, nullptr));
    reader.expect_end();
    root = graph.release();
    return true;
}
