// The creator of MLAB configurations. Every "la_mlab" instance gets one "mlab" configuration. An MLAB is
// either memory or logic, and the atom with the smallest id decides: a LUTRAM atom makes it a memory MLAB,
// which this creator fills and maps itself; anything else, and an MLAB without atoms, goes whole to a LAB
// creator that this creator owns, which routes it like any LAB.
//
// A memory MLAB's ports are bound by the LUTRAM port binder straight onto block ports of the MLAB's
// in-block routing graph, so its port maps walk nothing: each bound graph port is mapped to the block port
// behind it, and no port is marked unmapped. The timing map also gives every bound clock a register port on
// the same block port. Every failure is a fatal internal error.
#pragma once

#include "db/u2b2/framework/u2b2_config_creator_module.h"

#include <memory>

class U2B2_KD_LAB_CONFIG_CREATOR_MODULE;

class U2B2_CDB_API U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE : public U2B2_CONFIG_CREATOR_MODULE {
public:
    /// Makes the LAB creator for logic MLABs, whose ALMs take the directive store: it must exist first.
    U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE();
    ~U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE() override;

    /// For an "la_mlab" instance without a configuration under its path's name, adds one of type "mlab" to
    /// the store, with "UID" and the instance's path; the store owns it. Any other instance changes nothing.
    void create_configs(DBCM_INTENT_INSTANCE const* intent, U2B2_CFG_DB* cfg_db) override;
    /// populate_lutram_config for a memory MLAB, the LAB creator's populate step for any other.
    void populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device) override;
    /// port_map_lutram_timing for a memory MLAB, the LAB creator's timing map for any other.
    void port_map_timing(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config, DBCM_CHIP const* chip) override;
    /// port_map_lutram_top_level for a memory MLAB, the LAB creator's top-level map for any other.
    void port_map_top_level(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config, DBCM_CHIP const* chip) override;
    bool run_on_empty_blocks() const override { return false; }

    /// The timing map of a memory MLAB: every bound port bit, and a register port for every bound clock.
    virtual void port_map_lutram_timing(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config,
                                        DBCM_CHIP const* chip);
    /// The top-level map of a memory MLAB: every bound port bit.
    virtual void port_map_lutram_top_level(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config,
                                           DBCM_CHIP const* chip);

    /// Finds the block at the first atom's MLAB (making the chip's in-block routing manager for `device`
    /// when the chip has none), binds the atoms' ports in it and records each LUTRAM atom's slice, outputs
    /// and control lines. No "la_mlab" block there is fatal ("config->m_block != NULL"); without atoms the
    /// block is cleared and nothing else is written.
    void populate_lutram_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device);

private:
    std::unique_ptr<U2B2_KD_LAB_CONFIG_CREATOR_MODULE> m_lab_creator;
};
