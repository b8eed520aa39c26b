#pragma once

#include "h/pdb_stl_sys.h"
#include "h/vtl_pooled_table_sys.h"

/// A hash map whose nodes come from a pool.
template <class K, class V, class OPS = VTL_OPS<K>>
class VTL_HASH_LITE : public VTL_POOLED_TABLE<K, std::pair<K const, V>, OPS> {
    using ENTRY = std::pair<K const, V>;

public:
    /// The key's entry, and whether it is new. A key that is present keeps its value.
    auto insert(K const& key, V value) {
        return this->find_or_insert(key, [&] { return ENTRY(key, std::move(value)); });
    }

    /// The key's value; an absent key is first inserted with a value-initialised one.
    V& operator[](K const& key) {
        return this->find_or_insert(key, [&] { return ENTRY(key, V()); }).first->second;
    }

    friend PDB_SEGMENT& operator<<(VTL_HASH_LITE& table, PDB_SEGMENT& segment) {
        return pdb_transfer_map<K>(
            table, segment, [&](std::uint32_t count) { table.reserve(count); },
            [&](K&& key) -> V& { return table[key]; });
    }
};
