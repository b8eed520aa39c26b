// The creator of logic LAB configurations. Every "la_lab" instance gets one "lab" configuration. A LAB with
// atoms is routed in its in-block routing block: first its control block (which lines carry the clocks,
// enables, clears and loads of its flip-flops), then its ten ALMs (how every LUT and flip-flop signal
// enters, crosses and leaves them); the settings say which mode each ALM's LUTs run in. The port maps then
// follow each atom port from the graph port bound to it to the block ports it reaches.
//
// The MLAB creator hands its logic MLABs to a creator of this kind, which does not look at the
// configuration's type. A configuration whose atoms are only LUTRAM cells is no logic LAB and is left alone.
#pragma once

#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "h/vsym_sys.h"

#include <memory>
#include <vector>

class CDB_IBR_BLOCK;
struct CDB_IBR_BCM_PORT;
class SOLVER_HARDWARE_LAB;

class U2B2_CDB_API U2B2_KD_LAB_CONFIG_CREATOR_MODULE : public U2B2_CONFIG_CREATOR_MODULE {
public:
    /// Makes the ALM solver, whose ALMs take the directive store: it must exist before the creator.
    U2B2_KD_LAB_CONFIG_CREATOR_MODULE();
    ~U2B2_KD_LAB_CONFIG_CREATOR_MODULE() override;

    /// For an "la_lab" instance without a configuration under its path's name, adds one of type "lab" to
    /// the store, with "UID" and the instance's path; the store owns it. Any other instance changes nothing.
    void create_configs(DBCM_INTENT_INSTANCE const* intent, U2B2_CFG_DB* db) override;
    /// The empty road for a configuration without atoms, the routing road for one with atoms.
    void populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device) override;
    /// No block, "HSLP_TILE_SETTING" false and no LUT mode, for a logic LAB without atoms.
    void populate_config_empty(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device);
    /// Finds the block at the first atom's LAB (making the chip's routing manager when it has none), routes
    /// the control block and the ALMs in it, and writes "HSLP_TILE_SETTING" true and each ALM's LUT mode.
    /// No block there, or a LAB that cannot be routed, is fatal.
    void populate_config_nonempty(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device);
    bool run_on_empty_blocks() const override { return false; }

    /// The TIMING and TOP_LEVEL maps of a routed logic LAB's atom ports; nothing for a configuration
    /// without atoms or without logic cells.
    void port_map_timing(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config, DBCM_CHIP const* chip) override;
    void port_map_top_level(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config, DBCM_CHIP const* chip) override;

    // The walks from a bound graph port to the block ports it reaches, depth first over routed edges and
    // fixed wires, appending every stop node found (a node reached twice is reported twice).

    /// Over fan-out to the top-level block ports: their names.
    void find_top_level_outputs(CDB_IBR_BLOCK* block, unsigned int port, std::vector<BCM_SYMBOL>& found);
    /// Over fan-out to any block port.
    void find_timing_output(CDB_IBR_BLOCK* block, unsigned int port,
                            std::vector<CDB_IBR_BCM_PORT const*>& found);
    /// Over fan-in to the top-level block ports.
    void find_top_level_inputs(CDB_IBR_BLOCK* block, unsigned int port,
                               std::vector<CDB_IBR_BCM_PORT const*>& found);
    /// Over fan-in to any block port.
    void find_timing_input(CDB_IBR_BLOCK* block, unsigned int port,
                           std::vector<CDB_IBR_BCM_PORT const*>& found);

    /// The LAB's ALM solver; the creator owns it.
    std::unique_ptr<SOLVER_HARDWARE_LAB> m_lab_solver;
    /// "ALM_%d_LUT_MODE", by ALM.
    BCM_SYMBOL m_alm_lut_mode_keys[10];
};
