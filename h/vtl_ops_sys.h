// Key policies of the hash containers: a hash function and an equality.
#pragma once

#include "host/core/gen_string.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <type_traits>

/// Numbers and enumerations hash to themselves. Specialise it for a key class.
template <class KEY>
struct VTL_OPS {
    static unsigned hash(KEY key) { return static_cast<unsigned>(key); }
    static bool equal(KEY left, KEY right) { return left == right; }
};

/// Keys whose low 32 bits alone do not tell them apart, such as keys packed into 64 bits and pointers: every
/// bit of the key reaches the hash.
template <class KEY>
struct VTL_MIXED_OPS {
    static unsigned hash(KEY key) {
        std::uint64_t bits;
        if constexpr (std::is_pointer_v<KEY>)
            bits = reinterpret_cast<std::uintptr_t>(key);
        else
            bits = static_cast<std::uint64_t>(key);
        bits = (bits ^ bits >> 33) * 0xFF51AFD7ED558CCDULL;
        return static_cast<unsigned>(bits ^ bits >> 33);
    }
    static bool equal(KEY left, KEY right) { return left == right; }
};

/// One step of the name hash. Bytes count as signed, so one of 0x80 or above adds a negative value.
constexpr unsigned vtl_fold_character(unsigned hash, char c) {
    return hash ^ ((hash << 5) + (hash >> 2) + static_cast<unsigned>(static_cast<signed char>(c)));
}

/// Texts. A table with this policy can be searched with a view, without making a string.
struct VTL_STL_STRING_OPS {
    using LOOKUP_KEY = std::string_view;

    static unsigned hash(std::string_view key) {
        unsigned hash = 0;
        for (char const c : key)
            hash = vtl_fold_character(hash, c);
        return hash;
    }
    static bool equal(std::string_view left, std::string_view right) { return left == right; }
};

struct VTL_CASE_INSENSITIVE_STL_STRING_OPS {
    using LOOKUP_KEY = std::string_view;

    static unsigned hash(std::string_view key) {
        unsigned hash = 0;
        for (char const c : key)
            hash = vtl_fold_character(hash, gen_tolower(c));
        return hash;
    }
    /// gen_stricmp's equality, inline: a lookup compares a name with each entry of its bucket.
    static bool equal(std::string_view left, std::string_view right) {
        return left.size() == right.size() && std::ranges::equal(left, right, [](char a, char b) {
                   return gen_tolower(a) == gen_tolower(b);
               });
    }
};

/// C strings, compared by their text. The table keeps the pointer, not a copy.
struct VTL_CSTR_OPS : VTL_STL_STRING_OPS {};
struct VTL_CASE_INSENSITIVE_CSTR_OPS : VTL_CASE_INSENSITIVE_STL_STRING_OPS {};

/// What a table with keys KEY and policy OPS is searched with.
template <class KEY, class OPS>
struct VTL_LOOKUP {
    using type = KEY const&;
};

template <class KEY, class OPS>
requires requires {
    typename OPS::LOOKUP_KEY;
}
struct VTL_LOOKUP<KEY, OPS> {
    using type = typename OPS::LOOKUP_KEY;
};
