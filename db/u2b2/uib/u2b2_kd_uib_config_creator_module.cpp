// Creating UIB configurations and populating them: the block, the port binder, the device's name and the
// slices' properties. The port maps are in u2b2_kd_uib_port_map.cpp.
#include "db/u2b2/uib/u2b2_kd_uib_config_creator_module.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "db/u2b2/framework/u2b2_instance_config.h"
#include "db/u2b2/uib/u2b2_kd_uib_ibr.h"
#include "db/u2b2/uib/u2b2_uib_config_helper.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cdb_ibr_manager.h"
#include "host/design/dbcm_device.h"
#include "host/names/dev_family_enum.h"

#include <memory>

namespace {

// A function-local static builds the symbol on first use, so it does not depend on the order in
// which the library's globals are initialised.
BASIC_ATOM_TYPE_SYMBOL uib_wdrc_symbol() {
    static BASIC_ATOM_TYPE_SYMBOL const symbol("UIB_WDRC");
    return symbol;
}
BASIC_ATOM_TYPE_SYMBOL uib_rdrc_symbol() {
    static BASIC_ATOM_TYPE_SYMBOL const symbol("UIB_RDRC");
    return symbol;
}

bool is_uib_slice(VSYM basic_type) {
    return basic_type == uib_wdrc_symbol() || basic_type == uib_rdrc_symbol();
}

/// The basic type of the configuration's atom; an atom that the netlist lacks is fatal.
VSYM basic_type_of(U2B2_NETLIST::NETLIST* atom_netlist, unsigned atom_id) {
    // The check comes before the dereference, so callers may compare the returned type directly.
    U2B2_NETLIST::NODE_PTR const node = atom_netlist->get_node(atom_id);
    U2B2_CDB_CHECK_MSG(node, "!atom_node.is_null()");
    return node->get_basic_type();
}

} // namespace

void U2B2_KD_UIB_CONFIG_CREATOR_MODULE::create_configs(DBCM_INTENT_INSTANCE const* intent,
                                                       U2B2_CFG_DB* cfg_db) {
    static BCM_SYMBOL const intent_type("ui_uib");
    static BCM_SYMBOL const config_type("uib");
    // Intents of other types are passed over without an error, so the caller may offer any intent.
    // The intent's type "ui_uib" and the configuration's type "uib" are different symbols.
    if (intent->get_type() == intent_type)
        u2b2_create_instance_config(intent, cfg_db, config_type);
}

void U2B2_KD_UIB_CONFIG_CREATOR_MODULE::populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip,
                                                        DBCM_DEVICE const* device) {
    // A configuration without atoms ends here with no block and, unlike in populate_uib_config,
    // without a device name.
    if (config->m_atom_ids.empty()) {
        config->m_block = nullptr;
        return;
    }
    // Only the first atom is tested. A slice followed by some other atom passes, and the loop in
    // populate_uib_config skips the other one; with the two in reverse order the call is fatal.
    if (!is_uib_slice(basic_type_of(atom_netlist_of(config), *config->m_atom_ids.begin())))
        U2B2_CDB_FATAL("invalid atom_type");
    populate_uib_config(config, chip, device);
}

void U2B2_KD_UIB_CONFIG_CREATOR_MODULE::populate_uib_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip,
                                                            DBCM_DEVICE const* device) {
    static CDB_IBR_SYMBOL const block_type("ui_uib");
    auto const helper = std::make_unique<U2B2_UIB_CONFIG_HELPER>();
    CDB_IBR_MANAGER* manager = chip->get_ibr_manager();
    // Created on first need and stored in the chip entry, so later configurations of the same chip
    // share one manager.
    if (!manager) {
        manager = new CDB_IBR_MANAGER(device);
        chip->set_ibr_manager(manager);
    }
    if (config->m_atom_ids.empty()) {
        config->m_block = nullptr;
    } else {
        U2B2_NETLIST::NETLIST* const atom_netlist = atom_netlist_of(config);
        // The first atom's place stands for the whole configuration: its x, y and sub-location,
        // narrowed to 16 bits, select the block.
        DBCM_COORDINATE const first = atom_netlist->get_location(*config->m_atom_ids.begin(), false);
        GEN_COORD const at(static_cast<std::int16_t>(first.x()), static_cast<std::int16_t>(first.y()),
                           static_cast<std::int16_t>(first.sub_location()), 0);
        config->m_block = manager->get_block_at(at, block_type, DEV_FAMILY_KORBANEL);
        U2B2_CDB_CHECK_MSG(config->m_block != nullptr, "config->m_block != NULL");
        // The solver is handed the configuration only after m_block is set and checked.
        U2B2_KD_UIB_IBR_SOLVER binder(config);
        binder.populate_ibr();
    }

    // Outside the branch above, so a configuration without atoms also gets its device name here.
    helper->set_custom_symbol_property(config, "DEVICE_NAME", chip->get_device_name(), true);
    for (unsigned const atom_id : config->m_atom_ids) {
        if (!is_uib_slice(basic_type_of(atom_netlist_of(config), atom_id)))
            continue;
        // Runs once per slice atom, so a configuration with one write and one read slice gets an
        // index and port information for both.
        helper->populate_atom_slice_index(config, atom_id);
        helper->set_ucb_input_port_info(config, atom_id);
    }
}
