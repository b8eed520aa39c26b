// Where an atom sits: x, y, sub-location and layer. Layer -1 means that the atom has no location.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <functional>

struct GEN_COORD {
    enum : int { X, Y, SUBLOC, LAYER };

    std::array<int, 4> m_data{0, 0, 0, -1};

    GEN_COORD() = default;
    GEN_COORD(int x, int y, int subloc, int layer) : m_data{x, y, subloc, layer} {}

    int x() const { return m_data[X]; }
    int y() const { return m_data[Y]; }
    int subloc() const { return m_data[SUBLOC]; }
    int layer() const { return m_data[LAYER]; }
    bool is_located() const { return m_data[LAYER] != -1; }

    int& operator[](std::size_t i) { return m_data[i]; }
    int operator[](std::size_t i) const { return m_data[i]; }

    bool operator==(GEN_COORD const&) const = default;
    auto operator<=>(GEN_COORD const&) const = default;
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
