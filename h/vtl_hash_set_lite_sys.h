#pragma once

#include "h/pdb_stl_sys.h"
#include "h/vtl_pooled_table_sys.h"

/// A hash set whose nodes come from a pool.
template <class K, class OPS = VTL_OPS<K>>
class VTL_HASH_SET_LITE : public VTL_POOLED_TABLE<K, K const, OPS> {
public:
    /// The key's entry, and whether it is new.
    auto insert(K const& key) {
        return this->find_or_insert(key, [&]() -> K const& { return key; });
    }

    friend PDB_SEGMENT& operator<<(VTL_HASH_SET_LITE& set, PDB_SEGMENT& segment) {
        return pdb_transfer_set<K>(set, segment);
    }
};
