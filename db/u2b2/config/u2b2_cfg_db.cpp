/*
 * Keeps one layer's configurations in a map keyed by path elements below a private root, with a
 * set of their types beside it that is rebuilt after a cleanup.
 */
#include "db/u2b2/config/u2b2_cfg_db.h"

#include <vector>

U2B2_CFG_DB::~U2B2_CFG_DB() {
    cleanup();
}

void U2B2_CFG_DB::add_config(BCM_SYMBOL name, U2B2_CONFIG* config) {
    U2B2_CFG_CHECK(config != NULL);
    // Adding may create the path element, while the lookups below only ask for an existing one.
    BCM_HPATH const* const element = m_root_path.use_element(name);
    m_path_to_config_map.emplace(element, config);
    m_config_types.insert(config->m_config_type);
}

U2B2_CONFIG* U2B2_CFG_DB::get_config(BCM_SYMBOL name) const {
    auto const iter = m_path_to_config_map.find(m_root_path.get_element(name));
    U2B2_CFG_CHECK(iter != m_path_to_config_map.end());
    return iter->second;
}

bool U2B2_CFG_DB::config_exists(BCM_SYMBOL name) const {
    // Both tests are needed: cleanup erases map entries but leaves the path elements, so an
    // element can outlive its configuration.
    return m_root_path.element_exists(name) && m_path_to_config_map.contains(m_root_path.get_element(name));
}

void U2B2_CFG_DB::cleanup(BCM_SYMBOL type) {
    // One configuration may stand under several names; each is deleted once, after the map lets go of it.
    MEM_SET<U2B2_CONFIG*> doomed;
    for (auto iter = m_path_to_config_map.begin(); iter != m_path_to_config_map.end();) {
        if (type == VSYM::NULL_VALUE() || (iter->second && iter->second->m_intent_type == type)) {
            doomed.insert(iter->second);
            iter = m_path_to_config_map.erase(iter);
        } else {
            ++iter;
        }
    }
    for (U2B2_CONFIG* const config : doomed)
        delete config;
    // Rebuilt from the survivors because several configurations can share a type, so a deleted one
    // does not prove its type gone.
    m_config_types.clear();
    for (auto const& [element, config] : m_path_to_config_map)
        m_config_types.insert(config->m_config_type);
}
