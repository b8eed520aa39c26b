/*
 * Builds and port-maps the configurations of MLAB instances, which hold either memory or ordinary
 * LAB logic. The atom with the smallest id decides which: a LUTRAM atom selects the memory path
 * here, and anything else is passed to an owned LAB creator. Populating must come first, since it
 * finds the block and lets the solver bind its ports. The two port maps then walk those bindings
 * through one shared template and differ only in what they record for each port.
 */
#include "db/u2b2/logic/u2b2_kd_lutram_config_creator_module.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_bound_term_visitor.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "db/u2b2/framework/u2b2_instance_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/logic/u2b2_kd_lab_config_creator_module.h"
#include "db/u2b2/logic/u2b2_kd_lutram_ibr.h"
#include "db/u2b2/logic/u2b2_lutram_config_helper.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cdb_ibr_manager.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device.h"
#include "host/names/dev_family_enum.h"

#include <array>
#include <utility>

namespace {

// A function-local static is built on first use, so the symbol does not depend on the order in
// which global objects are initialised.
BASIC_ATOM_TYPE_SYMBOL const& lutram_type() {
    static BASIC_ATOM_TYPE_SYMBOL const LUTRAM("LUTRAM");
    return LUTRAM;
}

U2B2_NETLIST::NODE_PTR node_of(U2B2_NETLIST::NETLIST* atom_netlist, unsigned atom_id) {
    U2B2_NETLIST::NODE_PTR node = atom_netlist->get_node(atom_id);
    U2B2_CDB_CHECK_MSG(node, "The MLAB atom is not in the atom netlist");
    return node;
}

bool is_lutram(U2B2_NETLIST::NETLIST* atom_netlist, unsigned atom_id) {
    return node_of(atom_netlist, atom_id)->get_basic_type() == lutram_type();
}

/// Whether the configuration is a memory MLAB: its atom with the smallest id is a LUTRAM atom.
bool is_memory_mlab(U2B2_CONFIG const* config) {
    // The emptiness test must come first, because begin() of an empty set cannot be dereferenced.
    // A configuration without atoms is therefore no memory MLAB and goes to the LAB creator.
    return !config->m_atom_ids.empty() && is_lutram(atom_netlist_of(config), *config->m_atom_ids.begin());
}

/// The register port of a memory clock input, or null for an input that is no clock.
VSYM clock_register(VSYM type) {
    static constexpr struct {
        DB_INPUT_PORT_TYPE m_clock;
        char const* m_register;
    } s_clock_registers[] = {
        {DB_IPORT_CLK0, "register_clock0"},
        {DB_IPORT_CLK1, "register_clock1"},
        {DB_IPORT_CLK2, "register_clock2"},
    };
    // The symbols are made once, on the first call, and later calls only compare them. The result
    // is a list of pairs, and the loop below searches its three entries in order.
    static auto const interned = [] {
        std::array<std::pair<VSYM, VSYM>, std::size(s_clock_registers)> pairs;
        for (std::size_t row = 0; row < pairs.size(); ++row)
            pairs[row] = {U2B2_NETLIST::iterm_type_symbol(s_clock_registers[row].m_clock),
                          VSYM::use(U2B2_LOGICAL_PORT::REGISTER, s_clock_registers[row].m_register)};
        return pairs;
    }();
    for (auto const& [clock, register_port] : interned)
        if (clock == type)
            return register_port;
    // A null symbol marks an input that is no clock; port_map_lutram_timing tests for it with
    // is_null().
    return {};
}

/// Calls `map(term, logical port, block port id)` for every graph port bound to every input bit, then every
/// output bit, of every atom of a memory MLAB, in ascending atom id and in the order of the bindings.
/// Nothing without the configuration's instance path. A bound graph port whose block port is not one of the
/// MLAB's own is fatal.
template <class MAP>
void for_each_bound_block_port(U2B2_CONFIG const* config, DBCM_CHIP const* chip, MAP&& map) {
    if (!config->m_instance_path)
        return;
    DBCM_INSTANCE const* const instance = chip->get_instance(config->m_instance_path);
    U2B2_CDB_CHECK_MSG(instance != nullptr, "instance != NULL");
    DBCM_DEVICE const* const device = chip->get_device();
    u2b2_visit_bound_terms(config, [&](U2B2_BOUND_TERM const& term) {
        U2B2_LOGICAL_PORT const logical = term.logical_port();
        // A term bound to several graph ports calls `map` once for each, with the same logical
        // port and a different graph port each time.
        for (unsigned const graph_port : term.m_graph_ports) {
            // The translation takes three steps: the graph port's number gives its name in the
            // block, the name gives the block model's port, and that port with the instance's path
            // gives the id on the device.
            CDB_IBR_BCM_PORT const& ibr_bcm_port =
                config->m_block->graph()->ibr_node_to_bcm_port(config->m_block->get_port_name(graph_port));
            U2B2_CDB_CHECK(ibr_bcm_port.m_top_level);
            map(term, logical, device->get_port_id(instance->get_path(), ibr_bcm_port.m_port));
        }
    });
}

} // namespace

U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE::U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE()
    : m_lab_creator(std::make_unique<U2B2_KD_LAB_CONFIG_CREATOR_MODULE>()) {}

// Defined in this source because destroying the LAB creator needs its complete type, which is
// included here.
U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE::~U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE() = default;

void U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE::create_configs(DBCM_INTENT_INSTANCE const* intent,
                                                          U2B2_CFG_DB* cfg_db) {
    static BCM_SYMBOL const LA_MLAB("la_mlab");
    static BCM_SYMBOL const MLAB("mlab");
    // Intents of other types are ignored. Memory and logic MLABs get the same kind of
    // configuration at this point; they are told apart later, by their atoms.
    if (intent->get_type() == LA_MLAB)
        u2b2_create_instance_config(intent, cfg_db, MLAB);
}

// The two port-map methods below repeat this test. The smallest atom id must therefore still name
// the same kind of atom when they run, or a configuration would be mapped by the creator that did
// not populate it.
void U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE::populate_config(U2B2_CONFIG* config, CDB_CHIP_DB_ENTRY* chip,
                                                           DBCM_DEVICE const* device) {
    if (is_memory_mlab(config))
        populate_lutram_config(config, chip, device);
    else
        m_lab_creator->populate_config(config, chip, device);
}

void U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE::port_map_timing(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config,
                                                           DBCM_CHIP const* chip) {
    if (is_memory_mlab(config))
        port_map_lutram_timing(db, config, chip);
    else
        m_lab_creator->port_map_timing(db, config, chip);
}

void U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE::port_map_top_level(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config,
                                                              DBCM_CHIP const* chip) {
    if (is_memory_mlab(config))
        port_map_lutram_top_level(db, config, chip);
    else
        m_lab_creator->port_map_top_level(db, config, chip);
}

void U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE::populate_lutram_config(U2B2_CONFIG* config,
                                                                  CDB_CHIP_DB_ENTRY* chip,
                                                                  DBCM_DEVICE const* device) {
    static CDB_IBR_SYMBOL const block_type("la_mlab");
    auto const helper = std::make_unique<U2B2_LUTRAM_CONFIG_HELPER>();
    CDB_IBR_MANAGER* manager = chip->get_ibr_manager();
    // The first configuration to need a manager creates it and hands it to the chip entry, so that
    // later ones find the same manager and its blocks.
    if (!manager) {
        manager = new CDB_IBR_MANAGER(device);
        chip->set_ibr_manager(manager);
    }
    // The block's location is taken from the first atom, so without atoms there is none to look
    // up, and the block is cleared explicitly.
    if (config->m_atom_ids.empty()) {
        config->m_block = nullptr;
        return;
    }
    // The solver below works on the configuration alone, so the block has to be in place before
    // the solver is constructed.
    config->m_block = manager->get_block_at(config->get_location(*config->m_atom_ids.begin(), true),
                                            block_type, DEV_FAMILY_KORBANEL);
    U2B2_CDB_CHECK_MSG(config->m_block != nullptr, "config->m_block != NULL");
    {
        // The scope ends the solver's life once the bindings are made, before the helper goes over
        // the atoms.
        U2B2_KD_LUTRAM_IBR_SOLVER binder(config);
        binder.populate_ibr();
    }
    U2B2_NETLIST::NETLIST* const atom_netlist = atom_netlist_of(config);
    for (unsigned const atom_id : config->m_atom_ids) {
        // Only the smallest id is known to be a LUTRAM atom. Others in the same MLAB may be of a
        // different type, and the helper's steps are not run on them.
        if (!is_lutram(atom_netlist, atom_id))
            continue;
        helper->populate_atom_slice_index(config, atom_id);
        helper->populate_leout_port_type(config, atom_id);
        helper->set_lcb_input_port_info(config, atom_id);
    }
}

void U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE::port_map_lutram_top_level(U2B2_PORT_MAP_DB* db,
                                                                     U2B2_CONFIG const* config,
                                                                     DBCM_CHIP const* chip) {
    // The term itself is not needed: at the top level each bound port is recorded under its plain
    // logical port, clocks included.
    for_each_bound_block_port(config, chip,
                              [db](U2B2_BOUND_TERM const&, U2B2_LOGICAL_PORT const& logical, VGL::UID32 id) {
                                  db->map(logical, id, TOP_LEVEL);
                              });
}

void U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE::port_map_lutram_timing(U2B2_PORT_MAP_DB* db,
                                                                  U2B2_CONFIG const* config,
                                                                  DBCM_CHIP const* chip) {
    for_each_bound_block_port(
        config, chip, [db](U2B2_BOUND_TERM const& term, U2B2_LOGICAL_PORT const& logical, VGL::UID32 id) {
            db->map(logical, id, TIMING);
            // Only input bits carry an m_iterm. Output bits have no clock register to add, and the
            // null test also protects the use of m_iterm further down.
            if (!term.m_iterm)
                return;
            VSYM const register_name = clock_register(logical.m_port_id);
            if (register_name.is_null())
                return;
            // The clock's register port shares its block port: a register when driven, an unregister when
            // not.
            U2B2_LOGICAL_PORT clock(logical.m_atom_id, register_name, 0);
            // Exactly one of the two flags ends up true. For a CLK0 input bound to block port id
            // p, the map gets CLK0 at p and then register_clock0, index 0, at p as well: as a
            // register if the input has a source, as an unregister if it has none.
            bool const driven = static_cast<bool>(term.m_iterm->get_source());
            clock.m_is_register = driven;
            clock.m_is_unregister = !driven;
            db->map(clock, id, TIMING);
        });
}
