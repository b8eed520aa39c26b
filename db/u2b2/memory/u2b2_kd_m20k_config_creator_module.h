// The creator of M20K block RAM configurations. Every "mm_m20k" instance gets one "m20k" configuration;
// populating it runs the M20K port binder on the block's in-block routing, and both port maps carry each
// bound atom port bit onto the block-model port of its graph port. The timing map also records the RAM's
// two clock registers.
#pragma once

#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "h/u2b2_port_map_db_sys.h"

class U2B2_CDB_API U2B2_KD_M20K_CONFIG_CREATOR_MODULE : public U2B2_CONFIG_CREATOR_MODULE {
public:
    U2B2_KD_M20K_CONFIG_CREATOR_MODULE() = default;
    ~U2B2_KD_M20K_CONFIG_CREATOR_MODULE() override = default;

    /// For an "mm_m20k" instance, adds an "m20k" configuration with the instance's path under its path's
    /// name; the store owns it. Under a name that is taken already the first configuration stays and none is
    /// made. Any other instance changes nothing.
    void create_configs(DBCM_INTENT_INSTANCE const* intent, U2B2_CFG_DB* cfg_db) override;
    /// Binds the block of the first atom, and writes "UTST_MODE" false. Makes the chip's in-block routing
    /// manager when it has none; the chip keeps it. Fatal when no M20K block stands at the first atom.
    void populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip_entry,
                         DBCM_DEVICE const* device) override;
    /// Maps every bound atom port bit; a bit without a binding gets no entry, a bit with two is fatal.
    void port_map_timing(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                         DBCM_CHIP const* chip) override;
    void port_map_top_level(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                            DBCM_CHIP const* chip) override;
    bool run_on_empty_blocks() const override { return false; }

private:
    void port_map(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config, DBCM_CHIP const* chip,
                  U2B2_PORT_MAP_TYPE_ENUM kind);
};
