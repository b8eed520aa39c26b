// The creator for DSP blocks whose atom is a floating-point DSP. The fixed-point creator makes their
// configurations; this one only fills their two port maps, through the DSP port-map utility.
#pragma once

#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "h/u2b2_port_map_db_sys.h"

class U2B2_CDB_API U2B2_KD_FP_DSP_CONFIG_CREATOR_MODULE : public U2B2_CONFIG_CREATOR_MODULE {
public:
    U2B2_KD_FP_DSP_CONFIG_CREATOR_MODULE() = default;
    ~U2B2_KD_FP_DSP_CONFIG_CREATOR_MODULE() override = default;

    /// Makes nothing.
    void create_configs(DBCM_INTENT_INSTANCE const* intent, U2B2_CFG_DB* cfg_db) override;
    /// Writes nothing.
    void populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device) override;
    /// The map of the atom with the smallest id; nothing for a configuration without a path or atoms. The
    /// timing map also gets the atom's clock registers.
    void port_map_timing(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                         DBCM_CHIP const* chip) override;
    void port_map_top_level(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                            DBCM_CHIP const* chip) override;
    /// Does nothing.
    virtual void port_map(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                          CDB_CHIP_DB_ENTRY const* chip, DBCM_CHIP const* bcm_chip);

private:
    void map_ports(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config, DBCM_CHIP const* chip,
                   U2B2_PORT_MAP_TYPE_ENUM kind);
};
