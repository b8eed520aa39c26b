/*
 * Translates between the two port map kinds and their names through one shared table object. The
 * constructor inverts the name table, so lookups by value and by name draw on the same strings.
 * The free functions all reach the table through the accessor, which builds it on first use under
 * a mutex and afterwards returns it without locking.
 */
#include "h/u2b2_cdb_u2b2_port_map_type_enum_translator_auto.h"

#include "host/core/mem_manager.h"

#include <mutex>
#include <new>

// Indexed by enumerator value, so the order of the strings must follow the enumerators.
char const* const U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR::m_debug_string_table[2] = {"TIMING",
                                                                                          "TOP_LEVEL"};

U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR* U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR::s_instance =
    nullptr;
// Read without the mutex, so it may become true only once the pointer is set.
std::atomic<bool> U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR::s_instance_created = false;
THR_MUTEX_OBJ U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR::s_instance_mutex;

U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR::U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR() {
    m_names[m_debug_string_table[TIMING]] = TIMING;
    m_names[m_debug_string_table[TOP_LEVEL]] = TOP_LEVEL;
}

U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR* U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR::get_instance() {
    if (s_instance_created.load(std::memory_order_acquire))
        return s_instance;
    // Two threads can both see the flag unset; the one that gets the mutex second finds the
    // pointer set and builds nothing.
    std::lock_guard const lock(s_instance_mutex);
    if (!s_instance)
        s_instance = ::new (
            mem_new_wrapper(sizeof(U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR), mem_this_module(), __FILE__))
            U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR();
    // Pairs with the acquire load above: a thread that sees true also sees the pointer and the
    // filled name map.
    s_instance_created.store(true, std::memory_order_release);
    return s_instance;
}

char const* U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR::get_debug_string(int value) const {
    // The value arrives as a plain int and the table has two entries, so the check must come
    // before the read.
    u2b2_cdb_check_port_map_type(value);
    return m_debug_string_table[value];
}

U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR*
u2b2_cdb_get_u2b2_cdb_u2b2_port_map_type_enum_translator_instance() {
    return U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR::get_instance();
}

char const* u2b2_cdb_get_debug_string(U2B2_PORT_MAP_TYPE_ENUM value) {
    VTL_ENUM_TRANSLATOR const* const translator =
        u2b2_cdb_get_u2b2_cdb_u2b2_port_map_type_enum_translator_instance();
    return translator->get_debug_string(value);
}

char const* u2b2_cdb_get_user_string(U2B2_PORT_MAP_TYPE_ENUM value) {
    VTL_ENUM_TRANSLATOR const* const translator =
        u2b2_cdb_get_u2b2_cdb_u2b2_port_map_type_enum_translator_instance();
    return translator->get_user_string(value);
}

U2B2_PORT_MAP_TYPE_ENUM u2b2_cdb_get_u2b2_port_map_type_enum_by_string(char const* name) {
    return u2b2_cdb_get_u2b2_cdb_u2b2_port_map_type_enum_translator_instance()->get_enum_by_string(name);
}

bool u2b2_cdb_exists_u2b2_port_map_type_enum_by_string(char const* name) {
    VTL_ENUM_TRANSLATOR const* const translator =
        u2b2_cdb_get_u2b2_cdb_u2b2_port_map_type_enum_translator_instance();
    return translator->exists_enum_by_string(name);
}

// The argument's value is ignored; its type alone selects this overload.
VTL_ENUM_TRANSLATOR* vtl_get_translator(U2B2_PORT_MAP_TYPE_ENUM) {
    return u2b2_cdb_get_u2b2_cdb_u2b2_port_map_type_enum_translator_instance();
}

// Nothing to prepare, since the accessor builds the translator on demand.
void u2b2_initialize_translators() {}
