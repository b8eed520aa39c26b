/*
 * Turns the atoms placed in a logic array block into settings and routing on the block's routing
 * graph. An empty block gets fixed "unused" values; a used one goes through a strict sequence:
 * find the block, clear its routes, solve the LCB part, solve the ALMs, commit the result to the
 * graph, then read each ALM's mode back as a setting. A block that holds only memory atoms is left
 * alone. One ALM solver object serves every configuration, so its results must be read before the
 * next one is populated.
 */
#include "db/u2b2/logic/u2b2_kd_lab_config_creator_module.h"

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_instance_config.h"
#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module.h"
#include "db/u2b2/logic/u2b2_kd_lab_config_creator_module_shared.h"
#include "db/u2b2/logic/u2b2_kd_lab_ibr_module_lcb.h"
#include "db/u2b2/netlist/u2b2_netlist.h"
#include "host/core/cfg_settings.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cdb_ibr_manager.h"
#include "host/design/dbcm_device.h"
#include "host/design/vsym_property_table.h"
#include "host/names/dev_family_enum.h"

#include <fmt/format.h>

namespace {

/// The LUT-mode setting of an ALM, by its solved mode (-1 to 9).
BCM_SYMBOL lut_mode_value(e_xj_ale_mode mode) {
    static BCM_SYMBOL const none("KD_ALM_NO_LUT_MODE");
    static BCM_SYMBOL const fractured("KD_ALM_FRACTURED_MODE");
    static BCM_SYMBOL const normal("KD_ALM_NORMAL_MODE");
    static BCM_SYMBOL const top("KD_ALM_7LUT_TOP");
    static BCM_SYMBOL const bottom("KD_ALM_7LUT_BOTTOM");
    static BCM_SYMBOL const shared("KD_ALM_ARITHMETIC_ATSC_MODE");
    static BCM_SYMBOL const arithmetic("KD_ALM_ARITHMETIC_MODE");
    // Indexed by mode + 1, because "no mode" is -1. Several solved modes share a setting: both
    // 6-LUT halves and the 6-LUT pair are all "normal".
    static BCM_SYMBOL const* const by_mode[] = {
        &none,       // E_XJ_ALE_NO_MODE
        &fractured,  // E_XJ_ALE_FRACTURED_MODE
        &normal,     // E_XJ_ALE_6LUT_TOP_MODE
        &top,        // E_XJ_ALE_7LUT_TOP_MODE
        &normal,     // E_XJ_ALE_6LUT_BOT_MODE
        &bottom,     // E_XJ_ALE_7LUT_BOT_MODE
        &shared,     // E_XJ_ALE_ADDER_SHARE_IN_MODE
        &shared,     // E_XJ_ALE_ADDER_SHARE_OUT_MODE
        &arithmetic, // E_XJ_ALE_ADDER_COMBOUT_MODE
        &arithmetic, // E_XJ_ALE_ADDER_MODE
        &normal,     // E_XJ_ALE_6LUT_PAIR_MODE
    };
    // Ties the table's length to the enum, with one extra entry for -1, so a mode added without a
    // row stops the build instead of reading past the end.
    static_assert(std::size(by_mode) == XJ_NUM_ALE_MODES + 1);
    U2B2_CDB_CHECK(mode >= E_XJ_ALE_NO_MODE && mode < XJ_NUM_ALE_MODES);
    // Mode -1 reads entry 0, "KD_ALM_NO_LUT_MODE"; mode 4 reads entry 5, "KD_ALM_7LUT_BOTTOM".
    return *by_mode[mode + 1];
}

BCM_SYMBOL const& hslp_key() {
    static BCM_SYMBOL const key("HSLP_TILE_SETTING");
    return key;
}

} // namespace

bool tmp_is_this_a_logic_lab(U2B2_CONFIG const* config) {
    static ATOM_TYPE_SYMBOL const lut("KORBANEL_LCELL_COMB");
    static ATOM_TYPE_SYMBOL const ff("KORBANEL_FF");
    static ATOM_TYPE_SYMBOL const lutram("KORBANEL_LUTRAM");
    if (config->m_atom_ids.empty())
        return true;
    U2B2_CDB_CHECK(config->get_netlist_bridge() != NULL);
    U2B2_NETLIST::NETLIST* const atoms = config->get_netlist_bridge()->get_atom_netlist();
    bool has_logic = false;
    bool has_lutram = false;
    for (unsigned const atom : config->m_atom_ids) {
        U2B2_NETLIST::NODE_PTR const node = atoms->get_node(atom);
        U2B2_CDB_CHECK_MSG(node, "!atom_node.is_null()");
        ATOM_TYPE_SYMBOL const type(node->get_type());
        has_logic = has_logic || type == lut || type == ff;
        has_lutram = has_lutram || type == lutram;
    }
    // Only a block with LUTRAM and neither a LUT nor a flip-flop is refused. LUTRAM plus one
    // flip-flop still counts as logic, and so do atoms of other types alone.
    return has_logic || !has_lutram;
}

BCM_SYMBOL const& lab_uid_key() {
    static BCM_SYMBOL const key("UID");
    return key;
}

U2B2_KD_LAB_CONFIG_CREATOR_MODULE::U2B2_KD_LAB_CONFIG_CREATOR_MODULE()
    : m_lab_solver(std::make_unique<SOLVER_HARDWARE_LAB>()) {
    // The keys are built once and indexed by ALM number, the same index that later selects the
    // solver's ALM: entry 0 is "ALM_0_LUT_MODE".
    for (std::size_t alm = 0; alm < std::size(m_alm_lut_mode_keys); ++alm)
        m_alm_lut_mode_keys[alm] = BCM_SYMBOL(fmt::format("ALM_{}_LUT_MODE", alm));
}

U2B2_KD_LAB_CONFIG_CREATOR_MODULE::~U2B2_KD_LAB_CONFIG_CREATOR_MODULE() = default;

void U2B2_KD_LAB_CONFIG_CREATOR_MODULE::create_configs(DBCM_INTENT_INSTANCE const* intent, U2B2_CFG_DB* db) {
    static BCM_SYMBOL const intent_type("la_lab");
    static BCM_SYMBOL const config_type("lab");
    if (intent->get_type() == intent_type)
        u2b2_create_instance_config(intent, db, config_type);
}

void U2B2_KD_LAB_CONFIG_CREATOR_MODULE::populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip,
                                                        DBCM_DEVICE const* device) {
    if (config->m_atom_ids.empty())
        populate_config_empty(config, chip, device);
    else
        populate_config_nonempty(config, chip, device);
}

void U2B2_KD_LAB_CONFIG_CREATOR_MODULE::populate_config_empty(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY*,
                                                              DBCM_DEVICE const*) {
    if (!tmp_is_this_a_logic_lab(config))
        return;
    // No block is attached, yet every ALM key is still written below, so an unused block carries
    // the same setting names as a used one.
    config->m_block = nullptr;
    config->m_settings->set_bool(hslp_key(), false);
    for (BCM_SYMBOL const& key : m_alm_lut_mode_keys)
        config->m_settings->set_symbol(key, lut_mode_value(E_XJ_ALE_NO_MODE));
}

void U2B2_KD_LAB_CONFIG_CREATOR_MODULE::populate_config_nonempty(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip,
                                                                 DBCM_DEVICE const* device) {
    static CDB_IBR_SYMBOL const block_type("la_lab");
    // Returning here leaves a memory block's settings and m_block as they were.
    if (!tmp_is_this_a_logic_lab(config))
        return;
    // The manager is made on first need and handed to the chip entry, where later blocks of the
    // same chip find it.
    CDB_IBR_MANAGER* manager = chip->get_ibr_manager();
    if (!manager) {
        manager = new CDB_IBR_MANAGER(device);
        chip->set_ibr_manager(manager);
    }
    if (config->m_atom_ids.empty())
        U2B2_CDB_FATAL("this is not the empty populate configs function");

    // One atom is enough to locate the block. Clearing SUBLOC drops the atom's position inside it,
    // so atoms at sublocations 0 and 7 lead to the same lookup.
    GEN_COORD coord = config->get_location(*config->m_atom_ids.begin(), false);
    coord[GEN_COORD::SUBLOC] = 0;
    config->m_block = manager->get_block_at(coord, block_type, DEV_FAMILY_KORBANEL);
    config->m_settings->set_bool(hslp_key(), true);
    U2B2_CDB_CHECK_MSG(config->m_block != NULL, "config->m_block != NULL");
    // Has to precede the solvers: a reset after the commit would discard the routing just
    // recorded.
    config->m_block->reset_all_routed();

    {
        // The solver takes the whole configuration, so m_block is set by now. The braces end its
        // life before ALM solving starts, and a failed solve is fatal.
        U2B2_KD_LAB_LCB_SOLVER lcb;
        bool const lcb_success = lcb.solve_lcb(config);
        U2B2_CDB_CHECK(lcb_success);
    }
    // Populating must come first, since the commit and the mode reads below both use what the
    // solver holds for this block.
    m_lab_solver->populate_from_u2b_cfg(*config);
    m_lab_solver->commit_decisions_to_ibr_graph(config->m_block);
    for (std::size_t alm = 0; alm < std::size(m_alm_lut_mode_keys); ++alm)
        config->m_settings->set_symbol(
            m_alm_lut_mode_keys[alm],
            lut_mode_value(m_lab_solver->get_hardware_ale(static_cast<int>(alm))->m_ale_mode));

    // Dumped after the commit so that the graph shows the final routes; the "UID" in the file name
    // keeps the blocks' dumps apart.
    if (cfg_is_on("u2b2_debug_msg", false)) {
        BCM_SYMBOL const uid(config->m_settings->get_symbol(lab_uid_key()));
        config->m_block->write_dot_file(fmt::format("{}.lab.ibr.dot", uid.cname()));
    }
}
