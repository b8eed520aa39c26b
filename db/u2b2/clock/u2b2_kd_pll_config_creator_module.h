// The creator of the PLL blocks. An I/O PLL or a transceiver's fractional PLL that stands as a top-level
// block instance gets one configuration of type "PLL", whose only setting is the instance's name; the
// ports of the IOPLL atoms placed in it map onto the PLL block's ports by a fixed table. A PLL inside an
// I/O tile belongs to the tile's creator and is left alone here.
#pragma once

#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "h/u2b2_port_map_db_sys.h"

class U2B2_CDB_API U2B2_KD_PLL_CONFIG_CREATOR_MODULE : public U2B2_CONFIG_CREATOR_MODULE {
public:
    /// A top-level "pm_iopll" or "pm_cmu_fpll" instance gets its configuration, with the instance's path,
    /// under the path's name, unless one is stored there; any other instance gets nothing.
    void create_configs(DBCM_INTENT_INSTANCE const* instance, U2B2_CFG_DB* db) override;
    /// Does nothing.
    void populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device) override;
    /// Checks the IOPLL atoms' ports as the top-level map does, and records nothing.
    void port_map_timing(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                         DBCM_CHIP const* chip) override;
    void port_map_top_level(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                            DBCM_CHIP const* chip) override;
    /// Maps every connected input and every output with fanout of the configuration's IOPLL atoms onto
    /// the block port of the table, in the top-level map when `top_level` is set. Fatal for a null
    /// argument, a configuration without atoms' netlist, an atom without node and a connected port
    /// outside the table.
    void iopll_port_map(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config, DBCM_CHIP const* chip,
                        bool top_level);
};
