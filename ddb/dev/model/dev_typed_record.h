// The storage under every typed record of the device library: one fixed set of values per value kind, each
// addressed by a key of the kind's enumeration, each with a validity bit.
//
// A value is handed out only once it has been stored: reading a key that is out of range or was never set is
// a fatal internal error, so callers ask `is_valid_..._enum` first, or use the form that answers false.
//
// Declaring a record takes its keys (an ASTR_KEYS table in host/names, which gives KEY_ENUM and its MAX) and
// one field per kind that it stores:
//
//     class DEV_API DEV_PORT_DESC_BODY {
//     public:
//         using INT_FIELDS = DEV_TYPED_FIELDS<DEV_INT_KIND, DEV_PORT_DESC_INT_DATA_ENUM>;
//         DEV_TYPED_BODY_ACCESS(int, INT_FIELDS, m_int_data)     // set_int_data, is_valid_int_enum,
//                                                               // get_int_data(key), get_int_data(key, out)
//     private:
//         INT_FIELDS m_int_data;
//     };
//
//     class DEV_API DEV_PORT_DESC {
//     public:
//         DEV_TYPED_HANDLE_ACCESS(int, DEV_PORT_DESC_BODY::INT_FIELDS)   // the reads, through m_body
//     };
//
// A record whose reads of an unset key must name the key rather than the failed test gives the message rule
// as a third argument: DEV_TYPED_FIELDS<DEV_INT_KIND, DEV_PAD_INT_DATA_ENUM, DEV_UNSET_NAMES_THE_KEY>.
// A record whose setters check the two bounds of a key apart gives the range rule as a fourth:
// DEV_TYPED_FIELDS<DEV_2D_INT_KIND, DEV_PASS_TREE_DESC_2D_INT_DATA_ENUM, DEV_UNSET_NAMES_THE_TEST,
// DEV_KEY_RANGE_TWO_CHECKS>.
// A kind of its own (a list, a map) is a struct like those below: its VALUE, its NAME as the validity tests
// spell it, and the value that a record starts with.
//
// The serialiser of a record transfers `values()` and `validity()` of each field where its stored form puts
// them; the two need not be adjacent.
#pragma once

#include "ddb/dev/dev_module.h"
#include "h/pdb_stl_sys.h"
#include "h/vtl_bool_vector_sys.h"
#include "host/names/names.h"

#include <array>
#include <string>
#include <type_traits>
#include <utility>

/// A table of ints, row by row. Rows may differ in length, and may be empty.
using DEV_INT_ROW = MEM_VECTOR<int>;
using DEV_2D_INT_ARRAY = MEM_VECTOR<DEV_INT_ROW>;

struct DEV_BOOL_KIND {
    using VALUE = bool;
    static constexpr char const* NAME = "bool";
    static VALUE initial() { return false; }
};

struct DEV_INT_KIND {
    using VALUE = int;
    static constexpr char const* NAME = "int";
    static VALUE initial() { return 0; }
};

/// Each value is a number of some enumeration; -1 until it is stored.
struct DEV_ENUM_KIND {
    using VALUE = int;
    static constexpr char const* NAME = "enum";
    static VALUE initial() { return -1; }
};

struct DEV_STRING_KIND {
    using VALUE = std::string;
    static constexpr char const* NAME = "string";
    static VALUE initial() { return {}; }
};

struct DEV_2D_INT_KIND {
    using VALUE = DEV_2D_INT_ARRAY;
    static constexpr char const* NAME = "2d_int";
    static VALUE initial() { return {}; }
};

/// A read of an unset key names the validity test that failed: "this->is_valid_int_enum(key)".
struct DEV_UNSET_NAMES_THE_TEST {
    template <class KIND, class KEY>
    static std::string message(KEY /*key*/) {
        return std::string("this->is_valid_") + KIND::NAME + "_enum(key)";
    }
};

/// A read of an unset key names the key: "Key not defined in data file: INT_NUM_PINS".
struct DEV_UNSET_NAMES_THE_KEY {
    template <class KIND, class KEY>
    static std::string message(KEY key) {
        return std::string("Key not defined in data file: ") + astr_get_debug_string(key);
    }
};

/// A key out of range is one check with one text, on every read and store: "key >= 0 && key < DEV_..._MAX".
struct DEV_KEY_RANGE_ONE_CHECK {
    template <class KEY>
    static void check(KEY key) {
        DEV_CHECK_MSG(static_cast<unsigned>(key) < ASTR_KEY_TRAITS<KEY>::MAX,
                      std::string("key >= 0 && key < ") + ASTR_KEY_TRAITS<KEY>::MAX_NAME);
    }
};

/// A store checks each bound of its key with a text of its own: "key >= 0", then "key < DEV_..._MAX".
/// Reads still check both at once.
struct DEV_KEY_RANGE_TWO_CHECKS {
    template <class KEY>
    static void check(KEY key) {
        DEV_CHECK_MSG(static_cast<int>(key) >= 0, "key >= 0");
        DEV_CHECK_MSG(static_cast<unsigned>(key) < ASTR_KEY_TRAITS<KEY>::MAX,
                      std::string("key < ") + ASTR_KEY_TRAITS<KEY>::MAX_NAME);
    }
};

/// The values of one kind of one record, keys 0 to MAX - 1 of the enumeration KEY.
template <class KIND, class KEY, class UNSET_MESSAGE = DEV_UNSET_NAMES_THE_TEST,
          class SET_RANGE = DEV_KEY_RANGE_ONE_CHECK>
class DEV_TYPED_FIELDS {
public:
    using KEY_TYPE = KEY;
    using VALUE_TYPE = typename KIND::VALUE;
    static constexpr unsigned MAX = ASTR_KEY_TRAITS<KEY>::MAX;
    static constexpr bool BY_VALUE = std::is_scalar_v<VALUE_TYPE>;
    /// Bools, ints and enumerations are handed out by value, anything else by constant reference.
    using RESULT = std::conditional_t<BY_VALUE, VALUE_TYPE, VALUE_TYPE const&>;
    using ARGUMENT = std::conditional_t<BY_VALUE, VALUE_TYPE, VALUE_TYPE const&>;
    /// A value handed out by value has nothing to move: its moving setter takes a type that nothing converts
    /// to, so that only the copying one applies.
    struct NOTHING_TO_MOVE {
        NOTHING_TO_MOVE() = delete;
    };
    using MOVED = std::conditional_t<BY_VALUE, NOTHING_TO_MOVE, VALUE_TYPE>&&;
    /// Bools are packed as a bit vector, like the validity bits; other values lie in an array.
    using STORAGE =
        std::conditional_t<std::is_same_v<VALUE_TYPE, bool>, VTL_BOOL_VECTOR, std::array<VALUE_TYPE, MAX>>;

    DEV_TYPED_FIELDS() : m_validity(MAX) { reset_values(); }

    /// Stores a copy and marks the key set. A key of MAX or more, or a negative one, is fatal.
    void set(KEY key, ARGUMENT value) {
        SET_RANGE::check(key);
        if constexpr (std::is_same_v<VALUE_TYPE, bool>)
            m_values.set_value(index(key), value);
        else
            m_values[index(key)] = value;
        m_validity.set_value(index(key), true);
    }

    /// Takes over a list, table or text that the caller no longer needs, instead of copying it.
    void set(KEY key, MOVED value) {
        if constexpr (!BY_VALUE) {
            SET_RANGE::check(key);
            m_values[index(key)] = std::move(value);
            m_validity.set_value(index(key), true);
        }
    }

    /// False for a key out of range, a negative one included.
    bool is_valid(KEY key) const { return index(key) < MAX && m_validity.get_value(index(key)); }

    /// The value of a set key. A key out of range, or never set, is fatal.
    RESULT get(KEY key) const {
        DEV_KEY_RANGE_ONE_CHECK::check(key);
        DEV_CHECK_MSG(m_validity.get_value(index(key)), UNSET_MESSAGE::template message<KIND>(key));
        return m_values[index(key)];
    }

    /// Writes the value to `out` only when the key is set, and says whether it is. Never fatal.
    bool get(KEY key, VALUE_TYPE* out) const {
        if (!is_valid(key))
            return false;
        *out = m_values[index(key)];
        return true;
    }

    /// Back to the state of a new record: no key set, every value its kind's initial one.
    void clear() {
        reset_values();
        m_validity.assign(MAX, false);
    }

    /// The stored forms, for the record's serialiser and its comparisons. Keep values and bits consistent.
    STORAGE& values() { return m_values; }
    STORAGE const& values() const { return m_values; }
    VTL_BOOL_VECTOR& validity() { return m_validity; }
    VTL_BOOL_VECTOR const& validity() const { return m_validity; }

private:
    static unsigned index(KEY key) { return static_cast<unsigned>(key); }

    void reset_values() {
        if constexpr (std::is_same_v<VALUE_TYPE, bool>)
            m_values.assign(MAX, false);
        else
            m_values.fill(KIND::initial());
    }

    STORAGE m_values;
    VTL_BOOL_VECTOR m_validity;
};

/// Declares, in a body, the four typed operations of one kind `word` (bool, int, string...) over its field;
/// a list, table or text passed as a temporary is moved in.
#define DEV_TYPED_BODY_ACCESS(word, FIELDS, field) \
    void set_##word##_data(FIELDS::KEY_TYPE key, FIELDS::ARGUMENT value) { \
        field.set(key, value); \
    } \
    void set_##word##_data(FIELDS::KEY_TYPE key, FIELDS::MOVED value) { \
        field.set(key, std::move(value)); \
    } \
    bool is_valid_##word##_enum(FIELDS::KEY_TYPE key) const { \
        return field.is_valid(key); \
    } \
    FIELDS::RESULT get_##word##_data(FIELDS::KEY_TYPE key) const { \
        return field.get(key); \
    } \
    bool get_##word##_data(FIELDS::KEY_TYPE key, FIELDS::VALUE_TYPE* out) const { \
        return field.get(key, out); \
    }

/// Declares, in a handle, the reads of one kind, forwarded to `m_body`.
#define DEV_TYPED_HANDLE_ACCESS(word, FIELDS) \
    bool is_valid_##word##_enum(FIELDS::KEY_TYPE key) const { \
        return m_body->is_valid_##word##_enum(key); \
    } \
    FIELDS::RESULT get_##word##_data(FIELDS::KEY_TYPE key) const { \
        return m_body->get_##word##_data(key); \
    } \
    bool get_##word##_data(FIELDS::KEY_TYPE key, FIELDS::VALUE_TYPE* out) const { \
        return m_body->get_##word##_data(key, out); \
    }
