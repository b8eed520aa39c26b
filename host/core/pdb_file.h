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

#include <stdexcept>
#include <string>
#include <vector>

struct HOST_API PDB_FILE {
    struct ERROR : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    struct CLASS {
        std::string m_name;
        std::uint32_t m_layout_hash = 0;
    };

    /// Both throw ERROR.
    std::string encode(int level, CLW_COMPRESSION_TYPE compression) const;
    static PDB_FILE decode(std::string bytes);

    PDB_SEGMENT_INFO m_segment_info = PDB_SEGMENT_INFO::ANY;
    std::vector<CLASS> m_classes{};
    std::string m_payload{};
};
