// The bytes of a segment file. Numbers are little-endian.
//
//     8  "HOSTPDB1"
//     1  segment kind
//     1  compression
//     2  number of classes, then for each: 4 layout hash, 2 length of the name, the name
//     8  size of the plain payload
//        the payload: plain, or an .xz stream with one LZMA2 filter
//     8  CRC-64 of all that comes before
#pragma once

#include "host/core/pdb_archive.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct HOST_API PDB_FILE {
    struct ERROR : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    struct CLASS {
        std::string m_name;
        std::uint32_t m_layout_hash = 0;
    };

    /// A file's bytes: the head, then the payload's own pieces when it is stored plain or else its
    /// compressed form, then the checksum. A plain payload is borrowed from the caller.
    struct BYTES {
        std::string m_head;
        std::string m_compressed{};
        std::span<std::string const> m_plain{};
        std::string m_checksum{};

        /// The bytes in the order in which the file holds them; they borrow from this object.
        std::vector<std::string_view> pieces() const;
    };

    /// All throw ERROR. The first gives the whole file of `m_payload` in one string; the second stores the
    /// payload given in pieces in its place, so that a large one is never copied whole when it goes plain.
    std::string encode(int level, CLW_COMPRESSION_TYPE compression) const;
    BYTES encode(int level, CLW_COMPRESSION_TYPE compression, std::span<std::string const> payload) const;
    static PDB_FILE decode(std::string bytes);

    PDB_SEGMENT_INFO m_segment_info = PDB_SEGMENT_INFO::ANY;
    std::vector<CLASS> m_classes{};
    std::string m_payload{};
};
