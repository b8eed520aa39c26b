// The creator of an earlier family's M10K block RAM configurations. It only makes them: an M10K gets no
// settings, no in-block routing and no port maps.
#pragma once

#include "db/u2b2/framework/u2b2_config_creator_module.h"

class U2B2_CDB_API U2B2_GK_M10K_CONFIG_CREATOR_MODULE : public U2B2_CONFIG_CREATOR_MODULE {
public:
    U2B2_GK_M10K_CONFIG_CREATOR_MODULE() = default;
    ~U2B2_GK_M10K_CONFIG_CREATOR_MODULE() override = default;

    /// For an "mm_m10k" instance, adds an "m10k" configuration under its path's name; the store owns it.
    /// Under a name that is taken already the first configuration stays and none is made.
    void create_configs(DBCM_INTENT_INSTANCE const* intent, U2B2_CFG_DB* cfg_db) override;
    /// Nothing to do.
    void populate_config(U2B2_CONFIG*, CDB_CHIP_DB_ENTRY*, DBCM_DEVICE const*) override {}
    void port_map_timing(U2B2_PORT_MAP_DB*, U2B2_CONFIG const*, DBCM_CHIP const*) override {}
    void port_map_top_level(U2B2_PORT_MAP_DB*, U2B2_CONFIG const*, DBCM_CHIP const*) override {}
};
