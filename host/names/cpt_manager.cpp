/*
 * Keeps one static manager, handed out unless a flag hides it, and records the families that are
 * missing.
 */
#include "host/names/cpt_manager.h"

#include "host/core/msg.h"

namespace {

constinit CPT_MANAGER s_manager;
constinit bool s_manager_exists = true;

} // namespace

CPT_MANAGER* CPT_MANAGER::get_cpt_mgr() {
    return s_manager_exists ? &s_manager : nullptr;
}

void CPT_MANAGER::set_cpt_mgr_exists(bool exists) {
    s_manager_exists = exists;
}

bool CPT_MANAGER::available(DEV_FAMILY_ENUM family) const {
    // The range test must come first, since the bitset's index operator checks nothing.
    return dstr_is_valid_dev_family_enum(family) && !m_missing[family];
}

void CPT_MANAGER::set_available(DEV_FAMILY_ENUM family, bool available) {
    MSG_CHECK(dstr_is_valid_dev_family_enum(family));
    m_missing[family] = !available;
}
