/*
 * Resolves a configuration or a path to the chip's instance and that instance's intent, and reads
 * integer settings that must exist. The two instance lookups test the chain before they follow it,
 * so a caller gets a result or the run stops. The integer lookup reports an absent key through the
 * same routine that callers use for other kinds of settings.
 */
#include "db/u2b2/io/u2b2_io_tile_lookups.h"

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "host/design/dbcm_chip.h"

#include <string>

BCM_SYMBOL io_tile_block_name(DBCM_CHIP const* chip, U2B2_CONFIG const* config) {
    DBCM_INSTANCE const* const instance = chip->get_instance(config->m_instance_path);
    U2B2_CDB_CHECK_MSG(instance != nullptr && instance->get_intent_instance() != nullptr,
                       "m_intent_instance");
    IHC_BLOCK const* const block = instance->get_intent_instance()->get_block();
    U2B2_CDB_CHECK_MSG(block != nullptr, "m_block != NULL");
    return block->get_name();
}

BCM_HPATH const* io_tile_intent_path(DBCM_CHIP const* chip, BCM_HPATH const* path) {
    DBCM_INSTANCE const* const instance = chip->get_instance(path);
    U2B2_CDB_CHECK_MSG(instance != nullptr && instance->get_intent_instance() != nullptr,
                       "m_intent_instance");
    return instance->get_intent_instance()->get_path();
}

int io_tile_required_int(U2B2_CONFIG const* config, BCM_SYMBOL key) {
    VSYM_PROPERTY_TABLE const& settings = *config->m_settings;
    // The failure routine does not return, so get_int below runs only for a key that holds an
    // integer.
    if (!settings.has_int(key))
        io_tile_missing_setting(config, key);
    return settings.get_int(key);
}

void io_tile_missing_setting(U2B2_CONFIG const* config, BCM_SYMBOL key) {
    U2B2_CDB_FATAL(std::string("Setting ") + key.cname() + " is missing in " +
                   config->m_instance_path->get_path());
}
