#pragma once

#include "host/core/mem_containers.h"
#include "host/core/pdb_segment.h"

#include <algorithm>
#include <cstdint>
#include <utility>

/// Bits packed 32 to a word, least significant first. Indexes are the caller's duty.
///
/// The bits of the last word that lie past the size are always zero; equality and the stored form rely on it.
class VTL_BOOL_VECTOR {
public:
    VTL_BOOL_VECTOR() = default;
    explicit VTL_BOOL_VECTOR(unsigned size, bool fill = false) { resize(size, fill); }

    VTL_BOOL_VECTOR(VTL_BOOL_VECTOR const&) = default;
    VTL_BOOL_VECTOR& operator=(VTL_BOOL_VECTOR const&) = default;
    VTL_BOOL_VECTOR(VTL_BOOL_VECTOR&& other) noexcept { *this = std::move(other); }
    VTL_BOOL_VECTOR& operator=(VTL_BOOL_VECTOR&& other) noexcept {
        m_words = std::exchange(other.m_words, {});
        m_size = std::exchange(other.m_size, 0);
        return *this;
    }

    unsigned size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    bool get_value(unsigned i) const { return (m_words[i / WORD_BITS] >> i % WORD_BITS) & 1; }
    bool operator[](unsigned i) const { return get_value(i); }
    void set_value(unsigned i, bool value) { apply(i / WORD_BITS, WORD{1} << i % WORD_BITS, value); }

    /// New bits take the value `fill`.
    void resize(unsigned size, bool fill = false) {
        unsigned const old_size = std::exchange(m_size, size);
        m_words.resize((std::size_t{size} + WORD_BITS - 1) / WORD_BITS);
        clear_past_size();
        if (fill && size > old_size)
            assign(old_size, size - 1, true);
    }

    /// Makes it `size` bits, all of that value.
    void assign(unsigned size, bool value) {
        resize(0);
        resize(size, value);
    }

    /// Gives the bits `first` to `last`, both included, that value.
    void assign(unsigned first, unsigned last, bool value) {
        for (unsigned word = first / WORD_BITS; word <= last / WORD_BITS; ++word) {
            WORD const from_first = word == first / WORD_BITS ? ALL << first % WORD_BITS : ALL;
            WORD const to_last = word == last / WORD_BITS ? ALL >> (WORD_BITS - 1 - last % WORD_BITS) : ALL;
            apply(word, from_first & to_last, value);
        }
    }

    /// Also frees the words.
    void clear() { *this = {}; }

    bool operator==(VTL_BOOL_VECTOR const&) const = default;

    /// The bit count, then the words.
    friend PDB_SEGMENT& operator<<(VTL_BOOL_VECTOR& bits, PDB_SEGMENT& segment) {
        bits.resize(segment.stl_begin(bits.m_size, 1));
        segment.transfer_bytes(bits.m_words.data(), bits.m_words.size() * sizeof(WORD));
        bits.clear_past_size();
        segment.stl_end();
        return segment;
    }

private:
    using WORD = std::uint32_t;
    static constexpr unsigned WORD_BITS = 32;
    static constexpr WORD ALL = ~WORD{0};

    void apply(unsigned word, WORD mask, bool value) {
        m_words[word] = value ? m_words[word] | mask : m_words[word] & ~mask;
    }

    void clear_past_size() {
        if (m_size % WORD_BITS != 0)
            m_words.back() &= ~(ALL << m_size % WORD_BITS);
    }

    MEM_VECTOR<WORD> m_words;
    unsigned m_size = 0;
};
