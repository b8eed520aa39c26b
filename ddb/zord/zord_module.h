// What every file of the delay library needs: its export mark, its checks, its debug log, and the rule by
// which its persisted classes compute their layout hashes.
#pragma once

#include "h/pdb_stl_sys.h"
#include "host/core/mem_containers.h"
#include "host/core/msg.h"
#include "host/core/pdb_object.h"

#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#define ZORD_API HOST_EXPORT
#define ZORD_MODULE_TAG "ZORD_FDI"

/// Fatal internal errors. The message is the condition's text, unless one is given.
#define ZORD_CHECK(condition) MSG_CHECK_AS(ZORD_MODULE_TAG, condition, #condition)
#define ZORD_CHECK_MSG(condition, message) MSG_CHECK_AS(ZORD_MODULE_TAG, condition, message)
#define ZORD_FATAL(message) MSG_INTERNAL_ERROR::report(message, ZORD_MODULE_TAG, __FILE__, __LINE__)

/// Writes one line to the library's debug log.
ZORD_API void zord_fdi_msg_debug(char const* format, ...) HOST_PRINTF(1, 2);

/// How one field's type enters a layout hash of the delay library. Archives written by earlier releases
/// fix these steps: a class, enumeration or container folds its type name; a 32-bit integer and a bool fold
/// their size; a two-element array folds its element type and a mark; a pointer folds the type it points to.
/// Floats and 16-bit integers leave the hash as it is.
template <class FIELD>
struct ZORD_LAYOUT {
    static std::uint32_t fold(std::uint32_t hash) {
        if constexpr (std::is_same_v<FIELD, bool>)
            return (hash ^ 1u) * PDB_HASH_PRIME;
        else if constexpr (std::is_integral_v<FIELD> && sizeof(FIELD) == 4)
            return (hash ^ 4u) * PDB_HASH_PRIME;
        else if constexpr (std::is_arithmetic_v<FIELD>)
            return hash;
        else
            return pdb_type_id_hash(hash, typeid(FIELD));
    }
};

template <class T>
struct ZORD_LAYOUT<T*> {
    static std::uint32_t fold(std::uint32_t hash) {
        return pdb_type_id_hash(hash, typeid(T)) * PDB_HASH_PRIME;
    }
};

template <class T>
struct ZORD_LAYOUT<std::unique_ptr<T>> : ZORD_LAYOUT<T*> {};

template <class T, std::size_t N>
struct ZORD_LAYOUT<std::array<T, N>> {
    static std::uint32_t fold(std::uint32_t hash) {
        constexpr std::uint32_t array_mark = 0x6666;
        return (ZORD_LAYOUT<T>::fold(hash) ^ (std::uint32_t{N} ^ array_mark)) * PDB_HASH_PRIME;
    }
};

template <class T, std::size_t N>
struct ZORD_LAYOUT<T[N]> : ZORD_LAYOUT<std::array<T, N>> {};

/// Walks a class's field list, the same one that its transfer uses, and folds the layout hash.
template <class T>
class ZORD_LAYOUT_FIELDS {
public:
    void seed(std::uint32_t seed) { m_hash = seed; }

    /// A base class has a hash of its own and adds nothing here.
    template <class BASE>
    void base() {}

    template <class SELECT>
    void field(char const*, SELECT select) {
        using FIELD = std::remove_cvref_t<decltype(select(std::declval<T&>()))>;
        m_hash = ZORD_LAYOUT<FIELD>::fold(m_hash);
    }

    std::uint32_t hash() const { return m_hash; }

private:
    std::uint32_t m_hash = 0;
};

template <class T>
std::uint32_t zord_layout_hash() {
    ZORD_LAYOUT_FIELDS<T> fields;
    T::pdb_fields(fields);
    return fields.hash();
}

/// The empty base of a persisted value class of the library.
template <class T>
class ZORD_PDB_OBJECT : public PDB_OBJECT<T> {
public:
    std::uint32_t pdb_class_body_hash() const { return zord_layout_hash<T>(); }
};

/// How the archives build, transfer and destroy a T: through its field list, unless the class gives
/// functions of its own.
template <class T>
PDB_CLASS_INFO::THUNKS zord_class_thunks() {
    if constexpr (requires { T::pdb_thunks(); })
        return T::pdb_thunks();
    else
        return PDB_BASE_CLASS_THUNK<T>::all();
}

/// Registers the classes, in the order given, with the library's layout hashes.
template <class... T>
void zord_register_classes() {
    (PDB_CLASS_INFO::register_class(typeid(T), typeid(typename T::pdb_root), sizeof(T), zord_layout_hash<T>(),
                                    T::pdb_seg_base::s_segment_info, zord_class_thunks<T>(), ZORD_MODULE_TAG),
     ...);
}
