// The stand-in's own reads of a property table: its keys, the kind that a key holds, and forgetting a key.
// For the host's block model and the tests; no library includes it.
#pragma once

#include "host/design/vsym_property_table.h"

#include <vector>

class VSYM_PROPERTY_TABLE_READER {
public:
    using KIND = VSYM_PROPERTY_TABLE::KIND;
    static constexpr KIND KIND_NONE = VSYM_PROPERTY_TABLE::KIND_NONE;
    static constexpr KIND KIND_INT = VSYM_PROPERTY_TABLE::KIND_INT;
    static constexpr KIND KIND_BOOL = VSYM_PROPERTY_TABLE::KIND_BOOL;
    static constexpr KIND KIND_SYMBOL = VSYM_PROPERTY_TABLE::KIND_SYMBOL;
    static constexpr KIND KIND_BIT_VECTOR = VSYM_PROPERTY_TABLE::KIND_BIT_VECTOR;

    /// The kind of value that the key holds; KIND_NONE when it holds nothing.
    static KIND kind(VSYM_PROPERTY_TABLE const& table, VSYM key) { return table.get_kind(key); }
    /// The keys in the order of their first write.
    static std::vector<VSYM> keys(VSYM_PROPERTY_TABLE const& table) { return table.keys(); }
    static std::size_t size(VSYM_PROPERTY_TABLE const& table) { return table.size(); }
    /// Forgets the key; false when it held nothing.
    static bool remove(VSYM_PROPERTY_TABLE& table, VSYM key) { return table.remove(key); }
    /// The same keys holding the same values, in any order.
    static bool equal(VSYM_PROPERTY_TABLE const& a, VSYM_PROPERTY_TABLE const& b) { return a == b; }
};
