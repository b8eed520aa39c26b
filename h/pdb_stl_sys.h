// The stored forms of the standard containers: the count, then the elements in iteration order.
#pragma once

#include "host/core/mem_containers.h"
#include "host/core/pdb_object.h"

#include <array>
#include <string>
#include <utility>

// Each operator serves both directions: the same transfer calls store an object when the segment
// writes and fill it when it reads, so the order of the calls is the stored form. Containers of
// variable size pass their count through stl_begin, size themselves or loop by what it returns,
// move their elements and close with stl_end. Maps and sets share two helpers that rebuild the
// container on reading, because their keys cannot be overwritten in place.
inline PDB_SEGMENT& operator<<(std::string& text, PDB_SEGMENT& segment) {
    text.resize(segment.stl_begin(text.size()));
    segment.transfer_bytes(text.data(), text.size());
    segment.stl_end();
    return segment;
}

template <class FIRST, class SECOND>
PDB_SEGMENT& operator<<(std::pair<FIRST, SECOND>& pair, PDB_SEGMENT& segment) {
    segment.transfer(pair.first);
    segment.transfer(pair.second);
    return segment;
}

/// Its size is fixed, so no count is stored.
template <class T, std::size_t N>
PDB_SEGMENT& operator<<(std::array<T, N>& elements, PDB_SEGMENT& segment) {
    // N comes from the type alone, so a changed N changes the stored form and data written with
    // the old one no longer lines up.
    for (T& element : elements)
        segment.transfer(element);
    return segment;
}

template <class T, class ALLOCATOR>
PDB_SEGMENT& operator<<(std::vector<T, ALLOCATOR>& elements, PDB_SEGMENT& segment) {
    if constexpr (std::is_same_v<T, bool>) {
        elements.resize(segment.stl_begin(elements.size()));
        for (auto bit : elements) {
            // A vector of bool yields proxies to packed bits, not bool objects, so each bit passes
            // through a local. `bit` is a copy of the proxy, yet assigning to it still changes the
            // vector.
            bool value = bit;
            segment.transfer(value);
            bit = value;
        }
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        // Plain values move as one block: three 4-byte elements pass 32 as the second argument
        // here and then transfer 12 bytes.
        elements.resize(segment.stl_begin(elements.size(), 8 * sizeof(T)));
        segment.transfer_bytes(elements.data(), elements.size() * sizeof(T));
    } else {
        elements.resize(segment.stl_begin(elements.size()));
        for (T& element : elements)
            segment.transfer(element);
    }
    segment.stl_end();
    return segment;
}

/// Transfers a map of any kind. Reading empties it and calls `prepare(count)`; then `entry(key)` gives the
/// place into which each value is read.
template <class KEY, class MAP, class PREPARE, class ENTRY>
PDB_SEGMENT& pdb_transfer_map(MAP& map, PDB_SEGMENT& segment, PREPARE prepare, ENTRY entry) {
    std::uint32_t const count = segment.stl_begin(map.size());
    if (segment.is_reading()) {
        map.clear();
        prepare(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            KEY key{};
            segment.transfer(key);
            // The key must be complete before `entry` inserts it, since its place depends on it;
            // the value is then read straight into the new entry.
            segment.transfer(entry(std::move(key)));
        }
    } else {
        for (auto& [key, value] : map) {
            // transfer takes a mutable reference because it also reads; in this branch it must
            // leave the key unchanged, or the map's order or hashing breaks.
            segment.transfer(const_cast<KEY&>(key));
            segment.transfer(value);
        }
    }
    segment.stl_end();
    return segment;
}

/// Transfers a set of any kind.
template <class KEY, class SET>
PDB_SEGMENT& pdb_transfer_set(SET& set, PDB_SEGMENT& segment) {
    std::uint32_t const count = segment.stl_begin(set.size());
    if (segment.is_reading()) {
        set.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            KEY key{};
            segment.transfer(key);
            // A repeated key is dropped, so the set can end up smaller than `count`.
            set.insert(std::move(key));
        }
    } else {
        for (KEY const& key : set)
            segment.transfer(const_cast<KEY&>(key));
    }
    segment.stl_end();
    return segment;
}

template <class K, class V, class... POLICIES>
PDB_SEGMENT& operator<<(std::map<K, V, POLICIES...>& map, PDB_SEGMENT& segment) {
    // Keys arrive in ascending order, so the end hint makes each insertion constant time on
    // average.
    return pdb_transfer_map<K>(
        map, segment, [](std::uint32_t) {},
        [&](K&& key) -> V& { return map.try_emplace(map.end(), std::move(key))->second; });
}

/// Entries of one key keep their order.
template <class K, class V, class... POLICIES>
PDB_SEGMENT& operator<<(std::multimap<K, V, POLICIES...>& map, PDB_SEGMENT& segment) {
    return pdb_transfer_map<K>(
        map, segment, [](std::uint32_t) {},
        [&](K&& key) -> V& { return map.emplace_hint(map.end(), std::move(key), V{})->second; });
}

template <class K, class V, class... POLICIES>
PDB_SEGMENT& operator<<(std::unordered_map<K, V, POLICIES...>& map, PDB_SEGMENT& segment) {
    return pdb_transfer_map<K>(
        map, segment, [&](std::uint32_t count) { map.reserve(count); },
        [&](K&& key) -> V& { return map[std::move(key)]; });
}

template <class K, class... POLICIES>
PDB_SEGMENT& operator<<(std::set<K, POLICIES...>& set, PDB_SEGMENT& segment) {
    return pdb_transfer_set<K>(set, segment);
}

template <class K, class... POLICIES>
PDB_SEGMENT& operator<<(std::unordered_set<K, POLICIES...>& set, PDB_SEGMENT& segment) {
    return pdb_transfer_set<K>(set, segment);
}
