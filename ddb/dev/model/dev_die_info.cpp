/*
 * Holds the defaults that a die's body may override and the handle that owns such a body, frees it
 * and forwards queries to it.
 */
#include "ddb/dev/model/dev_die_info.h"

#include <utility>

bool DEV_DIE_INFO_BODY::may_have_global_ids_disabled(DEV_ELEMENT_DESC const* /*element*/) const {
    return true;
}

bool DEV_DIE_INFO_BODY::matches_pin_table_version(std::string const& /*version*/) const {
    return false;
}

bool DEV_DIE_INFO_BODY::write_data_to_pdb(FIO_PATH& /*path*/, DEV_DIE_INFO_TYPE_ENUM /*type*/) {
    return false;
}

void DEV_DIE_INFO_BODY::add_to_list_of_disabled_global_ids(unsigned gid) {
    DEV_CHECK(gid != DEV_ILLEGAL_GLOBAL_ID);
    m_disabled_global_ids.insert(gid);
}

DEV_DIE_INFO::~DEV_DIE_INFO() {
    delete std::exchange(m_body, nullptr);
}

// The body's method is virtual, so a concrete die's override decides here; is_global_id_enabled
// below is not virtual and reads the shared set.
bool DEV_DIE_INFO::may_have_global_ids_disabled(DEV_ELEMENT_DESC const* element) const {
    DEV_CHECK(m_body != 0);
    return m_body->may_have_global_ids_disabled(element);
}

bool DEV_DIE_INFO::is_global_id_enabled(unsigned gid) const {
    DEV_CHECK(this->m_body != 0);
    return m_body->is_global_id_enabled(gid);
}
