/*
 * Turns "mm_m10k" intent instances into "m10k" configurations through the shared instance helper,
 * recording nothing of the instance in them, and lets instances of other types pass without
 * effect.
 */
#include "db/u2b2/memory/u2b2_gk_m10k_config_creator_module.h"

#include "db/u2b2/framework/u2b2_instance_config.h"
#include "host/design/dbcm_device.h"

void U2B2_GK_M10K_CONFIG_CREATOR_MODULE::create_configs(DBCM_INTENT_INSTANCE const* intent,
                                                        U2B2_CFG_DB* cfg_db) {
    static BCM_SYMBOL const config_type("m10k");
    static BCM_SYMBOL const intent_type("mm_m10k");
    if (intent->get_type() == intent_type)
        u2b2_create_instance_config(intent, cfg_db, config_type, U2B2_RECORD_NOTHING);
}
