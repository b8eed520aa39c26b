/*
 * Gives array blocks one shared kind of configuration and ties the atoms inside them to a single
 * block port. The stages are linked by the settings: creation records the block's identity under
 * "UID", population adds a used flag taken from the atom set, and port mapping reads "UID" back to
 * find the instance again. Both mapping entry points run the same walk and differ only in the kind
 * they pass on.
 */
#include "db/u2b2/logic/u2b2_gk_lab_config_creator_module.h"

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_instance_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "host/design/dbcm_chip.h"

namespace {

BCM_SYMBOL uid_key() {
    static BCM_SYMBOL const key("UID");
    return key;
}

} // namespace

void U2B2_GK_LAB_CONFIG_CREATOR_MODULE::create_configs(DBCM_INTENT_INSTANCE const* intent,
                                                       U2B2_CFG_DB* cfg_db) {
    static BCM_SYMBOL const config_type("lab");
    static BCM_SYMBOL const lab_type("la_lab");
    static BCM_SYMBOL const mlab_type("la_mlab");
    BCM_SYMBOL const intent_type = intent->get_type();
    if (intent_type == lab_type || intent_type == mlab_type)
        u2b2_create_instance_config(intent, cfg_db, config_type, U2B2_RECORD_UID);
}

void U2B2_GK_LAB_CONFIG_CREATOR_MODULE::populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* /*chip*/,
                                                        DBCM_DEVICE const* /*device*/) {
    BCM_SYMBOL const tile_setting("HSLP_TILE_SETTING");
    // Written for a block without atoms too, as false, so the setting is present after either
    // outcome.
    config->m_settings->set_bool(tile_setting, !config->m_atom_ids.empty());
}

void U2B2_GK_LAB_CONFIG_CREATOR_MODULE::port_map_timing(U2B2_PORT_MAP_DB* port_map_db,
                                                        U2B2_CONFIG const* config, DBCM_CHIP const* chip) {
    port_map(port_map_db, config, chip, TIMING);
}

void U2B2_GK_LAB_CONFIG_CREATOR_MODULE::port_map_top_level(U2B2_PORT_MAP_DB* port_map_db,
                                                           U2B2_CONFIG const* config, DBCM_CHIP const* chip) {
    port_map(port_map_db, config, chip, TOP_LEVEL);
}

void U2B2_GK_LAB_CONFIG_CREATOR_MODULE::port_map(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                                                 DBCM_CHIP const* chip, U2B2_PORT_MAP_TYPE_ENUM kind) {
    BCM_SYMBOL const lsima("lsima");
    // The instance and port lookups run before the empty test, so a bad "UID" is fatal even when
    // there are no atoms to map.
    DBCM_INSTANCE const* const instance =
        chip->get_instance(BCM_SYMBOL(config->m_settings->get_symbol(uid_key())));
    U2B2_CDB_CHECK_MSG(instance != NULL, "The LAB configuration's UID names no block instance");
    VGL::UID32 const port_id = chip->get_device()->get_port_id(instance->get_path(), lsima);
    if (config->m_atom_ids.empty())
        return;
    U2B2_CDB_CHECK(config->get_netlist_bridge() != NULL);
    U2B2_NETLIST::NETLIST* const atoms = config->get_netlist_bridge()->get_atom_netlist();
    for (unsigned const id : config->m_atom_ids) {
        U2B2_NETLIST::NODE_PTR const node = atoms->get_node(id);
        U2B2_CDB_CHECK_MSG(node, "Atom of the LAB configuration is not in the atom netlist");
        // The node hands out its iterators through handles: one dereference reaches the iterator
        // to compare or advance, a second reaches the term.
        for (auto at = node->iterm_begin(), end = node->iterm_end(); *at != *end; ++*at) {
            U2B2_NETLIST::ITERM_PTR const term = **at;
            // Null terms are skipped. An atom with four term slots, one of them null, gives three
            // entries that all share port_id.
            if (term)
                port_map_db->map(U2B2_LOGICAL_PORT(id, term->get_type(), term->get_index()), port_id, kind);
        }
    }
}
