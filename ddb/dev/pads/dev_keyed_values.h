// The values of one kind in a typed record of the pad and package databases: a slot for every key of the
// kind's key enumeration, and one validity bit for each.
//
// A record declares one member for each kind that it holds:
//
//     DEV_KEYED_VALUES<DEV_PIN_INT_DATA_ENUM, int> m_int;
//
// and lists `m_int.m_data` and `m_int.m_valid` under their stored names in its field list. Setting a key
// sets its bit. Reading a key past the bound, or one never set, is a fatal internal error that names the
// bound or the key, so that a bad data file points at the key that it lacks.
#pragma once

#include "ddb/dev/dev_module.h"
#include "h/pdb_stl_sys.h"
#include "h/vtl_bool_vector_sys.h"
#include "host/names/names.h"

#include <array>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

/// The value types of the kinds, as the public signatures spell them.
using DEV_VEC_INT = std::vector<int>;
using DEV_VEC_DOUBLE = std::vector<double>;
using DEV_VEC_STRING = std::vector<std::string>;
using DEV_2D_INT = std::vector<std::vector<int>>;

/// "Key not defined in data file: " and the key's identifier.
template <class KEY>
[[noreturn]] void dev_report_undefined_key(KEY key) {
    DEV_FATAL(std::string("Key not defined in data file: ") + astr_get_debug_string(key));
}

/// "key >= 0 && key < " and the bound's name, unless the key lies below the bound.
template <class KEY>
void dev_check_key(KEY key) {
    if (static_cast<unsigned>(key) >= ASTR_KEY_TRAITS<KEY>::MAX)
        DEV_FATAL(std::string("key >= 0 && key < ") + ASTR_KEY_TRAITS<KEY>::MAX_NAME);
}

/// Booleans are packed in a bit vector; every other kind has an array of slots.
template <class KEY, class T>
struct DEV_KEYED_STORE {
    using type = std::array<T, ASTR_KEY_TRAITS<KEY>::MAX>;
};

template <class KEY>
struct DEV_KEYED_STORE<KEY, bool> {
    using type = VTL_BOOL_VECTOR;
};

template <class KEY, class T>
class DEV_KEYED_VALUES {
public:
    static constexpr unsigned MAX = ASTR_KEY_TRAITS<KEY>::MAX;
    using VALUE = std::conditional_t<std::is_scalar_v<T>, T, T const&>;

    DEV_KEYED_VALUES() : m_valid(MAX) {
        if constexpr (std::is_same_v<T, bool>)
            m_data.resize(MAX);
        else
            m_data.fill(T{});
    }

    /// False for a key out of range, which compares unsigned.
    bool is_valid(KEY key) const { return static_cast<unsigned>(key) < MAX && m_valid[key]; }

    void set(KEY key, T const& value) {
        dev_check_key(key);
        if constexpr (std::is_same_v<T, bool>)
            m_data.set_value(key, value);
        else
            m_data[key] = value;
        m_valid.set_value(key, true);
    }

    /// The stored value, whether or not the key was set. The key must lie below the bound.
    VALUE stored(KEY key) const {
        dev_check_key(key);
        if constexpr (std::is_same_v<T, bool>)
            return m_data.get_value(key);
        else
            return m_data[key];
    }

    /// The value of a key that was set.
    VALUE get(KEY key) const {
        dev_check_key(key);
        if (!m_valid[key])
            dev_report_undefined_key(key);
        return stored(key);
    }

    /// Every value back to `empty`, every bit clear.
    void reset(T const& empty) {
        if constexpr (std::is_same_v<T, bool>) {
            m_data.assign(MAX, empty);
        } else {
            // Through a swap, so that emptied containers give back their storage.
            for (T& value : m_data) {
                T copy(empty);
                std::swap(value, copy);
            }
        }
        m_valid.assign(MAX, false);
    }

    typename DEV_KEYED_STORE<KEY, T>::type m_data;
    VTL_BOOL_VECTOR m_valid;
};
