// The traits of one catalogue record: a fixed set of yes-or-no properties, numbered as the catalogue files
// number them. Trait t is bit t mod 8 of byte t div 8, least significant bit first; trait 0 is never set.
//
// Range checks belong to the callers, which know which numbers are traits (the facades check them against
// the enumeration's bounds before they ask).
#pragma once

#include "h/pdb_stl_sys.h"
#include "host/core/pdb_object.h"

#include <algorithm>
#include <array>
#include <cstdint>

template <class TRAIT_ENUM, int N>
class DEV_ENUM_FLAG {
public:
    using pdb_seg_base = PDB_DDB_SEG_BASE;
    using pdb_root = DEV_ENUM_FLAG;

    static constexpr int BYTES = N / 8 + 1;

    bool test(int trait) const { return (m_flags[byte_of(trait)] & mask_of(trait)) != 0; }
    void set(int trait) { m_flags[byte_of(trait)] |= mask_of(trait); }
    void clear(int trait) { m_flags[byte_of(trait)] &= static_cast<std::uint8_t>(~mask_of(trait)); }

    /// True when no bit of any byte is set.
    bool none() const {
        return std::ranges::all_of(m_flags, [](std::uint8_t byte) { return byte == 0; });
    }

    std::array<std::uint8_t, BYTES> const& bytes() const { return m_flags; }

    PDB_SEGMENT& operator<<(PDB_SEGMENT& segment) {
        PDB_ACCESS::serialize(segment, *this);
        return segment;
    }

    std::uint32_t pdb_class_body_hash() const { return PDB_ACCESS::layout_hash<DEV_ENUM_FLAG>(); }

    [[noreturn]] bool is_auto_match_pdb_xfr(DEV_ENUM_FLAG*, PDB_MATCH_DATA*) const {
        pdb_class_info_of<DEV_ENUM_FLAG>().refuse_auto_match();
    }

private:
    friend PDB_ACCESS;

    static constexpr std::size_t byte_of(int trait) { return static_cast<unsigned>(trait) / 8; }
    static constexpr std::uint8_t mask_of(int trait) {
        return static_cast<std::uint8_t>(1u << (static_cast<unsigned>(trait) % 8));
    }

    static void pdb_fields(PDB_FIELDS<DEV_ENUM_FLAG>& fields) {
        fields.seed(0x7e1f0a00u + N);
        PDB_FIELD(m_flags);
    }

    std::array<std::uint8_t, BYTES> m_flags{};
};
