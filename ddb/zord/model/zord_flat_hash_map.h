// A hash map for the query tables: keys and values in one flat array, found by linear probing.
//
// The router asks its switch queries hundreds of millions of times, and the tables behind them reach millions
// of entries when they are built: a node-based map pays an allocation for each entry and a cache miss for
// each step of a chain. Here an entry costs no allocation, a lookup usually reads one slot, and `reserve`
// lets a build that knows its size never rehash. Entries are never erased one by one; `clear` drops them all.
// Iteration order is the slots', so nothing that reaches a file or a result walks this map.
#pragma once

#include "host/core/mem_containers.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>

template <class KEY, class VALUE, class HASH>
class ZORD_FLAT_HASH_MAP {
public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    /// Room for `count` entries without a rehash.
    void reserve(std::size_t count) {
        std::size_t const wanted = capacity_for(count);
        if (wanted > m_slots.size())
            rehash(wanted);
    }

    /// Drops every entry and gives the memory back.
    void clear() {
        MEM_VECTOR<std::optional<std::pair<KEY, VALUE>>>().swap(m_slots);
        m_size = 0;
    }

    /// The value under the key, or null.
    VALUE const* find(KEY const& key) const {
        if (m_slots.empty())
            return nullptr;
        std::size_t const mask = m_slots.size() - 1;
        for (std::size_t slot = spread(HASH()(key)) & mask;; slot = (slot + 1) & mask) {
            auto const& entry = m_slots[slot];
            if (!entry)
                return nullptr;
            if (entry->first == key)
                return &entry->second;
        }
    }
    bool contains(KEY const& key) const { return find(key) != nullptr; }
    /// The value under the key; throws std::out_of_range without one, as the standard maps do.
    VALUE const& at(KEY const& key) const {
        VALUE const* const value = find(key);
        if (!value)
            throw std::out_of_range("ZORD_FLAT_HASH_MAP::at");
        return *value;
    }

    /// Inserts the entry, or overwrites the value already under the key.
    void insert_or_assign(KEY const& key, VALUE const& value) {
        if (capacity_for(m_size + 1) > m_slots.size())
            rehash(capacity_for(m_size + 1));
        std::size_t const mask = m_slots.size() - 1;
        for (std::size_t slot = spread(HASH()(key)) & mask;; slot = (slot + 1) & mask) {
            auto& entry = m_slots[slot];
            if (!entry) {
                entry.emplace(key, value);
                ++m_size;
                return;
            }
            if (entry->first == key) {
                entry->second = value;
                return;
            }
        }
    }

    /// Inserts or overwrites every entry of `entries` as `insert_or_assign` would one after the other, the
    /// later of two entries under one key deciding, but writes them in the order of their slots: a batch
    /// larger than the cache then moves through the slots front to back instead of missing on each entry.
    void insert_or_assign_all(MEM_VECTOR<std::pair<KEY, VALUE>> const& entries) {
        reserve(m_size + entries.size());
        std::size_t const num_buckets = m_slots.size() / s_slots_per_bucket;
        if (num_buckets < 2) {
            for (auto const& [key, value] : entries)
                insert_or_assign(key, value);
            return;
        }
        // A stable counting sort by the block of slots where each entry's probe starts.
        int const shift = std::countr_zero(m_slots.size()) - std::countr_zero(num_buckets);
        auto const bucket_of = [&](KEY const& key) {
            return (spread(HASH()(key)) & (m_slots.size() - 1)) >> shift;
        };
        MEM_VECTOR<std::size_t> starts(num_buckets + 1, 0);
        for (auto const& entry : entries)
            ++starts[bucket_of(entry.first) + 1];
        for (std::size_t bucket = 1; bucket <= num_buckets; ++bucket)
            starts[bucket] += starts[bucket - 1];
        MEM_VECTOR<std::pair<KEY, VALUE>> ordered(entries.size());
        for (auto const& entry : entries)
            ordered[starts[bucket_of(entry.first)]++] = entry;
        for (auto const& [key, value] : ordered)
            insert_or_assign(key, value);
    }

private:
    /// The slots of one block of a batch insert: 16 KB where a slot takes 16 bytes, as the driver table's
    /// do, within the first-level cache.
    static constexpr std::size_t s_slots_per_bucket = 1024;

    /// The pair hashers of the delay tables keep neighbouring ids in neighbouring values; multiplying spreads
    /// them over the high bits, and folding those down feeds the low bits that pick a slot.
    static std::size_t spread(std::uint64_t hash) {
        std::uint64_t const mixed = hash * 0x9e3779b97f4a7c15ull;
        return static_cast<std::size_t>(mixed ^ (mixed >> 32));
    }
    /// At most half the slots are used, and their count is a power of two.
    static std::size_t capacity_for(std::size_t count) {
        return std::bit_ceil(std::max<std::size_t>(8, count * 2));
    }

    void rehash(std::size_t capacity) {
        MEM_VECTOR<std::optional<std::pair<KEY, VALUE>>> old(capacity);
        old.swap(m_slots);
        m_size = 0;
        for (auto const& entry : old)
            if (entry)
                insert_or_assign(entry->first, entry->second);
    }

    MEM_VECTOR<std::optional<std::pair<KEY, VALUE>>> m_slots;
    std::size_t m_size = 0;
};
