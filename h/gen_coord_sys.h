// Where an atom sits: x, y, sub-location and layer. Layer -1 means that the atom has no location.
#pragma once

#include "host/core/pdb_object.h"

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace VGL {

/// N values of one kind, compared and ordered value by value.
template <std::size_t N, class T>
struct BASIC_COORD {
    std::array<T, N> m_data{};

    T& operator[](std::size_t i) { return m_data[i]; }
    T operator[](std::size_t i) const { return m_data[i]; }

    bool operator==(BASIC_COORD const&) const = default;
    auto operator<=>(BASIC_COORD const&) const = default;
};

/// The layout hash of a record without fields: the hash's starting value, which no field has changed.
inline constexpr std::uint32_t NULL_LAYOUT_HASH = 0x811C9DC5;

/// The empty payloads of graphs whose nodes carry no data and no place.
struct NULL_DATA {
    std::uint32_t pdb_class_body_hash() const { return NULL_LAYOUT_HASH; }
    [[noreturn]] bool is_auto_match_pdb_xfr(NULL_DATA*, PDB_MATCH_DATA*) const {
        pdb_class_info_of<NULL_DATA>().refuse_auto_match();
    }
};
struct NULL_COORD {
    std::uint32_t pdb_class_body_hash() const { return NULL_LAYOUT_HASH; }
    [[noreturn]] bool is_auto_match_pdb_xfr(NULL_COORD*, PDB_MATCH_DATA*) const {
        pdb_class_info_of<NULL_COORD>().refuse_auto_match();
    }
};

} // namespace VGL

struct GEN_COORD : VGL::BASIC_COORD<4, int> {
    enum : int { X, Y, SUBLOC, LAYER };

    GEN_COORD() : BASIC_COORD{{0, 0, 0, -1}} {}
    GEN_COORD(int x, int y, int subloc, int layer) : BASIC_COORD{{x, y, subloc, layer}} {}

    int x() const { return m_data[X]; }
    int y() const { return m_data[Y]; }
    int subloc() const { return m_data[SUBLOC]; }
    int layer() const { return m_data[LAYER]; }
    bool is_located() const { return m_data[LAYER] != -1; }
    bool is_invalid() const { return m_data[LAYER] == -1; }

    bool operator==(GEN_COORD const&) const = default;
    auto operator<=>(GEN_COORD const&) const = default;

    /// Stored as its base's four values, so the layout is that of the base.
    std::uint32_t pdb_class_body_hash() const {
        return pdb_type_id_hash(0xDC806354, typeid(VGL::BASIC_COORD<4, int>));
    }

    /// Field-by-field comparison of archives is not supported.
    [[noreturn]] bool is_auto_match_pdb_xfr(GEN_COORD*, PDB_MATCH_DATA*) const {
        pdb_class_info_of<GEN_COORD>().refuse_auto_match();
    }
};

template <>
struct std::hash<GEN_COORD> {
    std::size_t operator()(GEN_COORD const& coord) const noexcept {
        std::size_t h = 0;
        for (int value : coord.m_data)
            h = h * 1000003u ^ static_cast<unsigned>(value);
        return h;
    }
};
