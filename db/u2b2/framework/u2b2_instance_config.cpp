/*
 * Makes one configuration per instance path name and hands it to the store, which owns it from
 * then on.
 */
#include "db/u2b2/framework/u2b2_instance_config.h"

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_config.h"
#include "host/design/dbcm_device.h"

U2B2_CONFIG* u2b2_create_instance_config(DBCM_INTENT_INSTANCE const* instance, U2B2_CFG_DB* db,
                                         BCM_SYMBOL config_type, unsigned records) {
    static BCM_SYMBOL const uid("UID");
    BCM_SYMBOL const key = instance->get_path()->get_name();
    // The store keeps the first configuration of a name and would not take a second.
    if (db->config_exists(key))
        return nullptr;
    auto* const config = new U2B2_CONFIG(config_type, instance->get_type());
    // Each flag is tested by itself, so a caller may ask for the name, the path, both or neither;
    // all is recorded before the store receives the configuration.
    if (records & U2B2_RECORD_UID)
        config->m_settings->set_symbol(uid, instance->get_name());
    if (records & U2B2_RECORD_PATH)
        config->m_instance_path = instance->get_path();
    db->add_config(key, config);
    return config;
}
