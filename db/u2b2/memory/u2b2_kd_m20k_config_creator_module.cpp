/*
 * Creates M20K configurations, fills them and exports their bindings to the port maps.
 * create_configs comes first, because it records the instance path by which port_map later finds
 * the block instance. populate_config then looks up the block at the first atom and lets the
 * solver bind its graph ports. Both port map entry points read those bindings through one routine,
 * so they differ only by the kind that they pass: the timing kind adds the clock registers and a
 * more detailed error text.
 */
#include "db/u2b2/memory/u2b2_kd_m20k_config_creator_module.h"

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_bound_term_visitor.h"
#include "db/u2b2/framework/u2b2_instance_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/memory/u2b2_kd_m20k_ibr.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_chip.h"
#include "host/names/dev_family_enum.h"

#include <fmt/format.h>

void U2B2_KD_M20K_CONFIG_CREATOR_MODULE::create_configs(DBCM_INTENT_INSTANCE const* intent,
                                                        U2B2_CFG_DB* cfg_db) {
    static BCM_SYMBOL const config_type("m20k");
    static BCM_SYMBOL const intent_type("mm_m20k");
    if (intent->get_type() == intent_type)
        u2b2_create_instance_config(intent, cfg_db, config_type, U2B2_RECORD_PATH);
}

void U2B2_KD_M20K_CONFIG_CREATOR_MODULE::populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip_entry,
                                                         DBCM_DEVICE const* device) {
    static CDB_IBR_SYMBOL const block_type("mm_m20k");
    static BCM_SYMBOL const utst_mode("UTST_MODE");
    CDB_IBR_MANAGER* manager = chip_entry->get_ibr_manager();
    if (!manager) {
        manager = new CDB_IBR_MANAGER(device);
        // Stored on the chip entry, so the next configuration populated against the same entry
        // finds this manager instead of making another.
        chip_entry->set_ibr_manager(manager);
    }
    if (config->m_atom_ids.empty()) {
        // Without atoms there is no location to look a block up by. port_map tests the same
        // emptiness before it touches m_block.
        config->m_block = nullptr;
    } else {
        GEN_COORD const location = config->get_location(*config->m_atom_ids.begin(), true);
        config->m_block = manager->get_block_at(location, block_type, DEV_FAMILY_KORBANEL);
        U2B2_CDB_CHECK(config->m_block != NULL);
        // The solver takes the block and the atom ids from the configuration in its constructor,
        // so m_block must be set before this line.
        U2B2_KD_M20K_IBR_SOLVER binder(config);
        binder.populate_ibr();
    }
    config->m_settings->set_bool(utst_mode, false);
}

void U2B2_KD_M20K_CONFIG_CREATOR_MODULE::port_map_timing(U2B2_PORT_MAP_DB* port_map_db,
                                                         U2B2_CONFIG const* config, DBCM_CHIP const* chip) {
    port_map(port_map_db, config, chip, TIMING);
}

void U2B2_KD_M20K_CONFIG_CREATOR_MODULE::port_map_top_level(U2B2_PORT_MAP_DB* port_map_db,
                                                            U2B2_CONFIG const* config,
                                                            DBCM_CHIP const* chip) {
    port_map(port_map_db, config, chip, TOP_LEVEL);
}

void U2B2_KD_M20K_CONFIG_CREATOR_MODULE::port_map(U2B2_PORT_MAP_DB* port_map_db, U2B2_CONFIG const* config,
                                                  DBCM_CHIP const* chip, U2B2_PORT_MAP_TYPE_ENUM kind) {
    static ITERM_SYMBOL const clock0(U2B2_NETLIST::iterm_type_symbol(DB_IPORT_CLK0));
    static ITERM_SYMBOL const clock1(U2B2_NETLIST::iterm_type_symbol(DB_IPORT_CLK1));
    static VSYM const register_clock0 = VSYM::use(U2B2_LOGICAL_PORT::REGISTER, "register_clock0");
    static VSYM const register_clock1 = VSYM::use(U2B2_LOGICAL_PORT::REGISTER, "register_clock1");
    // Leaving early on an empty atom list also keeps the null m_block of such a configuration from
    // being dereferenced below.
    if (!config->m_instance_path || config->m_atom_ids.empty())
        return;
    DBCM_INSTANCE const* const instance = chip->get_instance(config->m_instance_path);
    U2B2_CDB_CHECK_MSG(instance != NULL, "The M20K configuration's path has no block instance");
    DBCM_DEVICE const* const device = chip->get_device();
    CDB_IBR_GRAPH const* const graph = config->m_block->graph();

    u2b2_visit_bound_terms(config, [&](U2B2_BOUND_TERM const& term) {
        if (term.m_graph_ports.empty())
            return;
        // Only the front graph port is mapped below, so a second one would be dropped silently;
        // both kinds stop here instead, and the timing kind names the atom, port type and bit.
        if (term.m_graph_ports.size() > 1) {
            if (kind == TOP_LEVEL)
                U2B2_CDB_FATAL("KD M20k has logical port mapped to multiple physical ports");
            U2B2_CDB_FATAL(
                fmt::format("KD M20k has logical port ({}, {}, {}) mapped to multiple physical ports",
                            term.m_atom_id, term.m_port_type.cname(), term.m_index));
        }
        // The binding is carried over in steps: the block gives the graph port's name, the graph
        // turns that name into a block-model port, and the device resolves that port under the
        // instance's path to the id which the map stores.
        CDB_IBR_BCM_PORT const bcm_port =
            graph->ibr_node_to_bcm_port(config->m_block->get_port_name(term.m_graph_ports.front()));
        U2B2_CDB_CHECK_MSG(bcm_port.m_top_level, "ibr_bcm_port.m_top_level");
        VGL::UID32 const port_id = device->get_port_id(instance->get_path(), bcm_port.m_port);
        U2B2_LOGICAL_PORT const logical = term.logical_port();
        port_map_db->map(logical, port_id, kind);
        if (kind != TIMING || !term.m_iterm)
            return;
        ITERM_SYMBOL const type(term.m_port_type);
        if (type != clock0 && type != clock1)
            return;
        // A clock pin is thus entered twice under one port id in the timing map: once as the
        // atom's own port bit and once as a register named after the clock, at index 0.
        U2B2_LOGICAL_PORT clock_register(term.m_atom_id, type == clock0 ? register_clock0 : register_clock1,
                                         0);
        // Exactly one of the two flags is set: a clock input with a source counts as registered,
        // one without as unregistered.
        bool const driven = term.m_iterm->get_source().get() != nullptr;
        clock_register.m_is_register = driven;
        clock_register.m_is_unregister = !driven;
        port_map_db->map(clock_register, port_id, TIMING);
    });
}
