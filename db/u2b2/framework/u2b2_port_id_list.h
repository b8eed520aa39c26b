// The block configuration model ports of one atom port bit in a port map, in mapping order.
//
// Nearly every bit maps to one port and very few to more than four, so up to four ids stand in the list
// itself and only a longer list takes memory of its own: a map of millions of bits then makes no allocation
// for each bit, and drops them without a release for each. A list is stored as a vector of its ids would be.
#pragma once

#include "h/pdb_stl_sys.h"
#include "host/core/mem_manager.h"
#include "host/design/vgl_forest.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

class U2B2_PORT_ID_LIST {
public:
    using value_type = VGL::UID32;
    using size_type = std::size_t;
    using const_iterator = value_type const*;
    using iterator = const_iterator;

    U2B2_PORT_ID_LIST() = default;
    U2B2_PORT_ID_LIST(std::initializer_list<value_type> ids) { assign(ids.begin(), ids.size()); }
    U2B2_PORT_ID_LIST(U2B2_PORT_ID_LIST const& other) { assign(other.data(), other.size()); }
    U2B2_PORT_ID_LIST(U2B2_PORT_ID_LIST&& other) noexcept { take(other); }
    U2B2_PORT_ID_LIST& operator=(U2B2_PORT_ID_LIST const& other) {
        if (this != &other) {
            clear();
            assign(other.data(), other.size());
        }
        return *this;
    }
    U2B2_PORT_ID_LIST& operator=(U2B2_PORT_ID_LIST&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ~U2B2_PORT_ID_LIST() { release(); }

    void push_back(value_type id) {
        if (m_size == m_capacity)
            grow(std::max<std::uint32_t>(2 * m_capacity, 2 * INLINE_IDS));
        data()[m_size++] = id;
    }
    /// New ids are 0.
    void resize(size_type count) {
        if (count > m_capacity)
            grow(static_cast<std::uint32_t>(count));
        if (count > m_size)
            std::fill(data() + m_size, data() + count, value_type{0});
        m_size = static_cast<std::uint32_t>(count);
    }
    void clear() { m_size = 0; }

    size_type size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    value_type const* data() const { return is_inline() ? m_ids.m_inline : m_ids.m_heap; }
    value_type* data() { return is_inline() ? m_ids.m_inline : m_ids.m_heap; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_size; }
    value_type operator[](size_type index) const { return data()[index]; }
    value_type front() const { return data()[0]; }
    value_type back() const { return data()[m_size - 1]; }

    friend bool operator==(U2B2_PORT_ID_LIST const& a, U2B2_PORT_ID_LIST const& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

    /// The count, then the ids, as for a vector of them.
    friend PDB_SEGMENT& operator<<(U2B2_PORT_ID_LIST& ids, PDB_SEGMENT& segment) {
        ids.resize(segment.stl_begin(ids.size(), 8 * sizeof(value_type)));
        segment.transfer_bytes(ids.data(), ids.size() * sizeof(value_type));
        segment.stl_end();
        return segment;
    }

private:
    static constexpr std::uint32_t INLINE_IDS = 4;
    using ALLOCATOR = MEM_STL_ALLOCATOR<value_type>;

    bool is_inline() const { return m_capacity == INLINE_IDS; }

    void assign(value_type const* ids, size_type count) {
        resize(count);
        std::copy(ids, ids + count, data());
    }

    void grow(std::uint32_t capacity) {
        value_type* const heap = ALLOCATOR().allocate(capacity);
        std::copy(data(), data() + m_size, heap);
        release();
        m_ids.m_heap = heap;
        m_capacity = capacity;
    }

    void release() {
        if (!is_inline())
            ALLOCATOR().deallocate(m_ids.m_heap, m_capacity);
        m_capacity = INLINE_IDS;
    }

    void take(U2B2_PORT_ID_LIST& other) {
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, INLINE_IDS);
        m_ids = other.m_ids;
    }

    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = INLINE_IDS;
    union {
        value_type m_inline[INLINE_IDS];
        value_type* m_heap;
    } m_ids{};
};
