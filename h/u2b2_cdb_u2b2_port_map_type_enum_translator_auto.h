// The names of the two kinds of port map, through the same kind of translator as every enumeration of the
// product, so that generic code finds it by the enumeration's type.
//
// The translator is made on first use under the library's only lock and then only read; callers that find
// it made skip the lock.
#pragma once

#include "h/u2b2_port_map_db_sys.h"
#include "h/vtl_hash_sys.h"
#include "host/core/thr_mutex.h"
#include "host/core/vtl_enum_translator.h"

#include <atomic>

class U2B2_CDB_API U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR : public VTL_ENUM_TRANSLATOR {
public:
    /// The identifier of each kind, indexed by its value. The name table's keys point here.
    static char const* const m_debug_string_table[2];

    /// The translator, made on the first call; it lives until the process ends.
    static U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR* get_instance();

    /// Without regard to case.
    bool exists_enum_by_string(char const* name) const override { return m_names.contains(name); }
    /// The value, or -1 for a name that no kind has.
    int get_int_by_string(char const* name) const override { return get_enum_by_string(name); }
    /// "TIMING" or "TOP_LEVEL". Fatal for any other value.
    char const* get_debug_string(int value) const override;
    /// Null: the kinds have no text for users.
    char const* get_user_string(int) const override { return nullptr; }
    /// The kind, or -1 as one, for a name that no kind has. Without regard to case.
    U2B2_PORT_MAP_TYPE_ENUM get_enum_by_string(char const* name) const {
        auto const entry = m_names.find(name);
        return static_cast<U2B2_PORT_MAP_TYPE_ENUM>(entry == m_names.end() ? -1 : entry->second);
    }

private:
    U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR();

    static U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR* s_instance;
    static std::atomic<bool> s_instance_created;
    static THR_MUTEX_OBJ s_instance_mutex;

    VTL_HASH<char const*, int, VTL_CASE_INSENSITIVE_CSTR_OPS> m_names;
};

/// Fatal unless `value` is one of the two kinds; negative values are refused too.
inline void u2b2_cdb_check_port_map_type(int value) {
    if (static_cast<unsigned>(value) > TOP_LEVEL)
        MSG_INTERNAL_ERROR::report("The calling function has passed an illegal U2B2_PORT_MAP_TYPE_ENUM.",
                                   U2B2_CDB_MODULE_TAG, __FILE__, __LINE__);
}

U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR*
u2b2_cdb_get_u2b2_cdb_u2b2_port_map_type_enum_translator_instance();

/// "TIMING" or "TOP_LEVEL". Fatal for any other value.
U2B2_CDB_API char const* u2b2_cdb_get_debug_string(U2B2_PORT_MAP_TYPE_ENUM value);
/// Always null.
U2B2_CDB_API char const* u2b2_cdb_get_user_string(U2B2_PORT_MAP_TYPE_ENUM value);
/// The kind of that name without regard to case, or -1 as one.
U2B2_CDB_API U2B2_PORT_MAP_TYPE_ENUM u2b2_cdb_get_u2b2_port_map_type_enum_by_string(char const* name);
U2B2_CDB_API bool u2b2_cdb_exists_u2b2_port_map_type_enum_by_string(char const* name);
/// The translator of the kinds; the argument only chooses this overload.
U2B2_CDB_API VTL_ENUM_TRANSLATOR* vtl_get_translator(U2B2_PORT_MAP_TYPE_ENUM);
/// Nothing needs to be done before the first lookup.
U2B2_CDB_API void u2b2_initialize_translators();
