// Writing and reading a segment that holds one root object. The root's class decides the segment's kind,
// and with that the file's extension.
#pragma once

#include "host/core/pdb_archive.h"
#include "host/core/pdb_object.h"

#include <string_view>

template <class SEG_BASE, class T>
void pdb_xfr_ptr_func(PDB_SEGMENT_TEMPLATE<SEG_BASE>& segment, T*& root) {
    segment.transfer("ptr", root);
}

template <class ARCHIVE, class T>
bool pdb_write_root(T const* root, ARCHIVE& archive, std::string_view key, int level,
                    CLW_COMPRESSION_TYPE compression) {
    using SEG_BASE = typename T::pdb_seg_base;
    PDB_SEGMENT_WRITER writer(archive, SEG_BASE::s_segment_info, key, SEG_BASE::s_extension);
    return pdb_write_ptr(writer, pdb_xfr_ptr_func<SEG_BASE, T>, root, level, compression);
}

/// Stores `root` uncompressed in the segment `key`. A failure throws PDB_DATABASE_EXCEPTION.
template <class ARCHIVE, class T>
bool pdb_write_(T const* root, ARCHIVE& archive, std::string_view key, int level) {
    return pdb_write_root(root, archive, key, level, CLW_COMPRESSION_NONE);
}

/// The same, compressed at a level from 0 to 9.
template <class ARCHIVE, class T>
bool pdb_write_lzma2(T const* root, ARCHIVE& archive, std::string_view key, int level) {
    return pdb_write_root(root, archive, key, level, CLW_COMPRESSION_LZMA2);
}

/// Deletes what `root` points to, then reads the segment's root into it. False and null when the segment is
/// missing; a bad one throws PDB_DATABASE_EXCEPTION.
template <class ARCHIVE, class T>
bool pdb_read_(T*& root, ARCHIVE& archive, std::string_view key) {
    using SEG_BASE = typename T::pdb_seg_base;
    PDB_SEGMENT_READER reader(archive, SEG_BASE::s_segment_info, key, SEG_BASE::s_extension);
    delete std::exchange(root, nullptr);
    return pdb_read_ptr(reader, pdb_xfr_ptr_func<SEG_BASE, T>, root);
}

/// Runs a write and returns its result. An exception of the persistence or the message library reports
/// itself and makes the result false; any other passes on.
template <class OPERATION>
bool pdb_report_failure(OPERATION&& operation) {
    try {
        return operation();
    } catch (PDB_DATABASE_EXCEPTION const& error) {
        error.report();
    } catch (ERR_MSG_EXCEPTION const& error) {
        error.report();
    }
    return false;
}
