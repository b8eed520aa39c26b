/*
 * Fills the timing and top-level port maps of a floating-point DSP block by one shared routine,
 * which differs between them only in the kind passed on and in the extra register step for timing.
 * The overrides that would make or write a configuration are empty, as is port_map, so the two map
 * entry points carry all the work.
 */
#include "db/u2b2/dsp/u2b2_kd_fp_dsp_config_creator_module.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/dsp/u2b2_kd_dsp_portmap_util.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"

void U2B2_KD_FP_DSP_CONFIG_CREATOR_MODULE::create_configs(DBCM_INTENT_INSTANCE const* /*intent*/,
                                                          U2B2_CFG_DB* /*cfg_db*/) {}

void U2B2_KD_FP_DSP_CONFIG_CREATOR_MODULE::populate_config(U2B2_CONFIG* /*config*/,
                                                           CDB_CHIP_DB_ENTRY* /*chip*/,
                                                           DBCM_DEVICE const* /*device*/) {}

void U2B2_KD_FP_DSP_CONFIG_CREATOR_MODULE::port_map_timing(U2B2_PORT_MAP_DB* port_map_db,
                                                           U2B2_CONFIG const* config, DBCM_CHIP const* chip) {
    map_ports(port_map_db, config, chip, TIMING);
}

void U2B2_KD_FP_DSP_CONFIG_CREATOR_MODULE::port_map_top_level(U2B2_PORT_MAP_DB* port_map_db,
                                                              U2B2_CONFIG const* config,
                                                              DBCM_CHIP const* chip) {
    map_ports(port_map_db, config, chip, TOP_LEVEL);
}

void U2B2_KD_FP_DSP_CONFIG_CREATOR_MODULE::port_map(U2B2_PORT_MAP_DB* /*port_map_db*/,
                                                    U2B2_CONFIG const* /*config*/,
                                                    CDB_CHIP_DB_ENTRY const* /*chip*/,
                                                    DBCM_CHIP const* /*bcm_chip*/) {}

void U2B2_KD_FP_DSP_CONFIG_CREATOR_MODULE::map_ports(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                                                     DBCM_CHIP const* chip, U2B2_PORT_MAP_TYPE_ENUM kind) {
    // Must come before the lookup below, which dereferences the first atom id and would read past
    // the end of an empty set.
    if (config->m_instance_path == nullptr || config->m_atom_ids.empty())
        return;
    U2B2_NETLIST::NODE_PTR const atom = atom_netlist_of(config)->get_node(*config->m_atom_ids.begin());
    U2B2_CDB_CHECK_MSG(atom, "!atom_node.is_null()");
    // The utility is given the address of the local atom pointer, so that pointer is declared
    // first and outlives it.
    U2B2_KD_DSP_PORTMAP_UTIL util(&atom);
    // Hands over the map, chip, path and kind; the mapping calls below take no arguments, so this
    // has to precede them.
    util.setup_portmap_variables(port_map_db, chip, config->m_instance_path, kind);
    util.map_fp_dsp_input_ports();
    util.map_dsp_inter_block_ports();
    util.map_data_output_ports();
    if (kind == TIMING)
        util.map_timing_registers();
}
