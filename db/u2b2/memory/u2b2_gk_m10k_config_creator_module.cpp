#include "db/u2b2/memory/u2b2_gk_m10k_config_creator_module.h"

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_config.h"

void U2B2_GK_M10K_CONFIG_CREATOR_MODULE::create_configs(DBCM_INTENT_INSTANCE const* intent,
                                                        U2B2_CFG_DB* cfg_db) {
    static BCM_SYMBOL const config_type("m10k");
    static BCM_SYMBOL const intent_type("mm_m10k");
    if (intent->get_type() != intent_type)
        return;
    BCM_SYMBOL const key = intent->get_path()->get_name();
    // The store keeps the first configuration of a name and would not take a second.
    if (cfg_db->config_exists(key))
        return;
    cfg_db->add_config(key, new U2B2_CONFIG(config_type, intent_type));
}
