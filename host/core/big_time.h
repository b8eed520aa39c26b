// A time of the timing models, in picoseconds, wide enough for any sum of delays.
#pragma once

#include <compare>
#include <cstdint>

class BIG_TIME {
public:
    explicit BIG_TIME(std::int64_t picoseconds = 0) : m_picoseconds(picoseconds) {}
    std::int64_t get_picoseconds() const { return m_picoseconds; }
    auto operator<=>(BIG_TIME const&) const = default;

private:
    std::int64_t m_picoseconds;
};
