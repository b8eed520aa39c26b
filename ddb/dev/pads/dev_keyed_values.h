// The typed fields of the pad and package records: the device library's typed fields, with the kinds that
// only these records have, and reads of an unset key that name the key, so that a bad data file points at
// the key that it lacks.
//
//     DEV_KEYED_FIELDS<DEV_VEC_INT_KIND, DEV_PIN_VEC_INT_DATA_ENUM> m_vec_int;
#pragma once

#include "ddb/dev/model/dev_typed_record.h"
#include "h/pdb_stl_sys.h"
#include "h/vtl_hash_sys.h"
#include "host/core/mem_containers.h"

#include <string>
#include <utility>

using DEV_VEC_INT = MEM_VECTOR<int>;
using DEV_VEC_DOUBLE = MEM_VECTOR<double>;
using DEV_VEC_STRING = MEM_VECTOR<std::string>;
using DEV_2D_INT = DEV_2D_INT_ARRAY;
/// A pad's or pin's table from one text to another; keys compare exactly.
using DEV_STRING_TABLE = VTL_HASH<std::string, std::string, VTL_STL_STRING_OPS>;

struct DEV_VEC_INT_KIND {
    using VALUE = DEV_VEC_INT;
    static constexpr char const* NAME = "vec_int";
    static VALUE initial() { return {}; }
};

struct DEV_VEC_DOUBLE_KIND {
    using VALUE = DEV_VEC_DOUBLE;
    static constexpr char const* NAME = "vec_double";
    static VALUE initial() { return {}; }
};

struct DEV_VEC_STRING_KIND {
    using VALUE = DEV_VEC_STRING;
    static constexpr char const* NAME = "vec_string";
    static VALUE initial() { return {}; }
};

struct DEV_STRING_HASH_KIND {
    using VALUE = DEV_STRING_TABLE;
    static constexpr char const* NAME = "string_hash";
    static VALUE initial() { return {}; }
};

template <class KIND, class KEY>
using DEV_KEYED_FIELDS = DEV_TYPED_FIELDS<KIND, KEY, DEV_UNSET_NAMES_THE_KEY>;

/// "key >= 0 && key < " and the bound's name, unless the key lies below the bound.
template <class KEY>
void dev_check_key(KEY key) {
    DEV_KEY_RANGE_ONE_CHECK::check(key);
}

/// "Key not defined in data file: " and the key's identifier.
template <class KEY>
[[noreturn]] void dev_report_undefined_key(KEY key) {
    DEV_FATAL(DEV_UNSET_NAMES_THE_KEY::message<void>(key));
}

/// The value stored under a key in range, set or not: what a pad or a pin reads without its own bit.
template <class FIELDS>
typename FIELDS::RESULT dev_stored_value(FIELDS const& fields, typename FIELDS::KEY_TYPE key) {
    dev_check_key(key);
    if constexpr (std::is_same_v<typename FIELDS::VALUE_TYPE, bool>)
        return fields.values().get_value(static_cast<unsigned>(key));
    else
        return fields.values()[static_cast<unsigned>(key)];
}

/// Clears every bit and stores `value` under every key; emptied containers give back their storage.
template <class FIELDS>
void dev_reset_fields(FIELDS& fields, typename FIELDS::VALUE_TYPE const& value) {
    fields.clear();
    if constexpr (std::is_same_v<typename FIELDS::VALUE_TYPE, bool>) {
        fields.values().assign(FIELDS::MAX, value);
    } else {
        for (auto& slot : fields.values()) {
            typename FIELDS::VALUE_TYPE copy(value);
            std::swap(slot, copy);
        }
    }
}
