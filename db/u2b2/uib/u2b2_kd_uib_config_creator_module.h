// The creator of interface-bus (UIB) block configurations. Every "ui_uib" instance gets one "uib"
// configuration. Populating it binds the ports of its write and read slices to the graph ports of the
// block's in-block routing (the block found at the location of the configuration's first atom), stores
// the device's name, and records each slice's atom, place and control-input paths; the port maps then
// carry every bound atom port bit onto the block-model port behind its graph port.
//
// The first atom, the one with the smallest id, decides whether a configuration is a UIB configuration:
// populating one whose first atom is no slice is fatal, mapping it does nothing. Every failure is a fatal
// internal error.
#pragma once

#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "h/u2b2_port_map_db_sys.h"

#include <vector>

class U2B2_CDB_API U2B2_KD_UIB_CONFIG_CREATOR_MODULE : public U2B2_CONFIG_CREATOR_MODULE {
public:
    U2B2_KD_UIB_CONFIG_CREATOR_MODULE() = default;
    ~U2B2_KD_UIB_CONFIG_CREATOR_MODULE() override = default;

    /// For a "ui_uib" instance without a configuration under its path's name, adds one of type "uib" to
    /// the store, with "UID" and the instance's path; the store owns it. Any other instance changes nothing.
    void create_configs(DBCM_INTENT_INSTANCE const* intent, U2B2_CFG_DB* cfg_db) override;
    /// A configuration without atoms gets a null block and nothing else; one whose first atom is a write or
    /// read slice goes to populate_uib_config; any other is fatal ("invalid atom_type"). A configuration
    /// with atoms needs its netlist bridge.
    void populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device) override;
    /// The bound input and output bits in the timing map, with a register port for every bound clock.
    void port_map_timing(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                         DBCM_CHIP const* chip) override;
    /// The bound input and output bits in the top-level map.
    void port_map_top_level(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                            DBCM_CHIP const* chip) override;

    /// Finds the block (making the chip's in-block routing manager for `device` when the chip has none),
    /// runs the port binder on it, then writes "DEVICE_NAME" and each slice's properties. A location
    /// without a UIB block is fatal ("config->m_block != NULL"); so is populating a configuration twice.
    void populate_uib_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device);

    /// Maps `logical` onto the block-model port behind the graph port `*graph_port`, in the timing map with
    /// `timing`, else the top-level map. A graph port whose block-model port is not one of the block's own
    /// is fatal ("ibr_bcm_port.m_top_level").
    void map_all_ports(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config, DBCM_CHIP const* chip,
                       std::vector<unsigned int>::const_iterator graph_port, U2B2_LOGICAL_PORT logical,
                       bool timing);
    /// Fatal without the configuration's path ("BCM HPATH should not be NULL").
    void port_map_uib_timing(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config, DBCM_CHIP const* chip);
    void port_map_uib_top_level(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config, DBCM_CHIP const* chip);
};
