// The creator of an earlier family's logic and memory-logic array blocks ("la_lab", "la_mlab"), both of
// which get a "lab" configuration. No in-block routing is decided for them: the configuration records
// whether the block is used, and every input port bit of its atoms maps onto the block's one port "lsima",
// in the timing map and the top-level map alike.
#pragma once

#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "h/u2b2_port_map_db_sys.h"

class U2B2_CDB_API U2B2_GK_LAB_CONFIG_CREATOR_MODULE : public U2B2_CONFIG_CREATOR_MODULE {
public:
    U2B2_GK_LAB_CONFIG_CREATOR_MODULE() = default;
    ~U2B2_GK_LAB_CONFIG_CREATOR_MODULE() override = default;

    /// For an "la_lab" or "la_mlab" instance, adds a "lab" configuration of that intent type with "UID",
    /// the instance's name, under its path's name; the store owns it. Under a name that is taken already
    /// the first configuration stays and none is made. Any other instance changes nothing.
    void create_configs(DBCM_INTENT_INSTANCE const* intent, U2B2_CFG_DB* cfg_db) override;
    /// Writes "HSLP_TILE_SETTING": whether the block holds an atom.
    void populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device) override;
    /// Maps every input port bit of every atom onto "lsima" of the instance named by "UID". Needs the
    /// configuration's netlist bridge when it holds atoms; a "UID" that no instance has is fatal.
    void port_map_timing(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                         DBCM_CHIP const* chip) override;
    void port_map_top_level(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                            DBCM_CHIP const* chip) override;

private:
    void port_map(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config, DBCM_CHIP const* chip,
                  U2B2_PORT_MAP_TYPE_ENUM kind);
};
