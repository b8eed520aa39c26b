// Typed values under symbol keys: the settings of a block configuration and of a block instance.
//
// Each key holds one value of one kind: an integer, a truth value, a symbol or a bit vector. A second write
// replaces the first, kind included. Reading a key that holds nothing, or another kind, gives the kind's
// empty answer (-1, false, the null symbol, null); `exists` tells whether the key holds anything, and
// `has_int`, `has_bool` and `has_symbol` whether it holds a value of that kind.
//
// The libraries see only the setters, getters and presence tests. Listing a table's keys, asking for the
// kind a key holds and forgetting a key are the stand-in's own: VSYM_PROPERTY_TABLE_READER
// (host/design/vsym_property_table_builder.h), which no library includes.
#pragma once

#include "h/vtl_bool_vector_sys.h"
#include "host/design/vsym.h"

#include <unordered_map>
#include <variant>
#include <vector>

class HM_API VSYM_PROPERTY_TABLE : public MEM_TRACKED<VSYM_PROPERTY_TABLE> {
public:
    /// A new, empty table for the caller, which gives it back with `release`.
    static VSYM_PROPERTY_TABLE* create();
    static void release(VSYM_PROPERTY_TABLE* table);

    VSYM_PROPERTY_TABLE() = default;

    void set_int(VSYM key, int value) { store(key, value); }
    void set_bool(VSYM key, bool value) { store(key, value); }
    void set_symbol(VSYM key, VSYM value) { store(key, value); }
    void set_bit_vector(VSYM key, VTL_BOOL_VECTOR const& value) { store(key, value); }

    int get_int(VSYM key) const;
    bool get_bool(VSYM key) const;
    VSYM get_symbol(VSYM key) const;
    /// Null when the key holds no bit vector. The table keeps it until the key is written again.
    VTL_BOOL_VECTOR const* get_bit_vector(VSYM key) const;

    /// Whether the key holds a value of any kind.
    bool exists(VSYM key) const { return m_index.contains(key); }
    /// Whether the key holds an integer, a truth value or a symbol.
    bool has_int(VSYM key) const { return get_kind(key) == KIND_INT; }
    bool has_bool(VSYM key) const { return get_kind(key) == KIND_BOOL; }
    bool has_symbol(VSYM key) const { return get_kind(key) == KIND_SYMBOL; }

private:
    friend class VSYM_PROPERTY_TABLE_READER;

    enum KIND : int { KIND_NONE, KIND_INT, KIND_BOOL, KIND_SYMBOL, KIND_BIT_VECTOR };

    KIND get_kind(VSYM key) const;
    /// Forgets the key; false when it held nothing.
    bool remove(VSYM key);
    std::size_t size() const { return m_entries.size(); }
    /// The keys in the order of their first write.
    std::vector<VSYM> keys() const;
    /// The same keys holding the same values, in any order.
    bool operator==(VSYM_PROPERTY_TABLE const& other) const;

    using VALUE = std::variant<std::monostate, int, bool, VSYM, VTL_BOOL_VECTOR>;

    struct ENTRY {
        VSYM m_key;
        VALUE m_value;
    };

    void store(VSYM key, VALUE value);
    VALUE const* find(VSYM key) const;

    std::vector<ENTRY> m_entries;
    std::unordered_map<VSYM, std::size_t> m_index;
};
