/*
 * Turns transceiver intents into configurations and derives their port maps from the routing that
 * two walkers record. The walkers are the state shared between the steps: create_configs clears
 * them, populate_config fills them, and the port map methods read them back under the block's
 * name. Those methods write maps and marks into the port map database, from which rpi_map then
 * takes the port whose inversion it sets on the chip. A block whose type takes no part in a kind
 * of map is passed over at the start of the steps of that kind.
 */
#include "db/u2b2/hssi/u2b2_kd_hssi_config_creator_module.h"

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "h/u2b2_cdb_u2b2_port_map_type_enum_translator_auto.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device.h"

#include <fmt/format.h>

#include <vector>

namespace {

// An atom id listed by a configuration must exist in its netlist; an unknown one stops here,
// before a caller can use the null handle.
U2B2_NETLIST::NODE_PTR node_of(U2B2_NETLIST::NETLIST* atom_netlist, unsigned atom_id) {
    U2B2_NETLIST::NODE_PTR atom_node = atom_netlist->get_node(atom_id);
    U2B2_CDB_CHECK_MSG(atom_node, "!atom_node.is_null()");
    return atom_node;
}

/// Whether the block of the instance at the path declares the port, in any direction.
bool declares_port(DBCM_DEVICE const* device, BCM_HPATH const* path, std::string const& name) {
    BCM_SYMBOL const port(name.c_str());
    // The device answers for one direction at a time, and a recorded port name carries no
    // direction, so all three are tried.
    for (IHC_PORT_TYPE const direction : {IHC_PORT_INPUT, IHC_PORT_OUTPUT, IHC_PORT_BIDIR})
        if (device->is_top_level_port(path, port, direction))
            return true;
    return false;
}

// Being noreturn, it lets get_walker end without a return value for an unknown kind.
[[noreturn]] void unexpected_kind(U2B2_PORT_MAP_TYPE_ENUM kind) {
    U2B2_CDB_FATAL(fmt::format("Unexpected U2B2_PORT_MAP_TYPE_ENUM {}", u2b2_hssi_kind_name(kind)));
}

} // namespace

U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::U2B2_KD_HSSI_CONFIG_CREATOR_MODULE()
    : m_top_level_walker(std::make_unique<U2B2_BLC_WALKER>()),
      m_timing_walker(std::make_unique<U2B2_BLC_WALKER>()) {}

U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::~U2B2_KD_HSSI_CONFIG_CREATOR_MODULE() {
    m_timing_walker.reset();
    m_top_level_walker.reset();
}

// The pointer is borrowed: both walkers live as long as the creator, and a reset clears their
// records without replacing them.
U2B2_BLC_WALKER* U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::get_walker(U2B2_PORT_MAP_TYPE_ENUM kind) const {
    if (kind == TIMING)
        return m_timing_walker.get();
    if (kind == TOP_LEVEL)
        return m_top_level_walker.get();
    unexpected_kind(kind);
}

// --- Configurations
// -------------------------------------------------------------------------------------------

void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::create_configs(DBCM_INTENT_INSTANCE const* instance,
                                                        U2B2_CFG_DB* db) {
    // Either kind is enough, so a block of a timing-only type such as pm_tx_rx also gets its
    // configuration when it comes as an instance of its own.
    BCM_SYMBOL const type = instance->get_type();
    if (!is_top_level_hssi_bcm(type, TOP_LEVEL) && !is_top_level_hssi_bcm(type, TIMING))
        return;
    create_configs(instance->get_intent(), instance->get_path(), db);
    // These are the walkers' own resets, not those of the unique_ptrs. Both walkers are cleared
    // for every transceiver instance, so a call made between the walks of an earlier block and its
    // port maps would lose that block's records.
    m_top_level_walker->reset();
    m_timing_walker->reset();
}

void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::create_configs(DBCM_INTENT const* intent, BCM_HPATH const* path,
                                                        U2B2_CFG_DB* db) {
    U2B2_CDB_CHECK_MSG(intent->get_block(), "m_block != NULL");
    BCM_SYMBOL const type = intent->get_block()->get_name();
    // The configuration is stored under the path's name, while its type comes from the intent's
    // block.
    BCM_SYMBOL const name(path->get_name());
    if (m_debug)
        u2b2_cdb_msg_debug("::create_configs: Visiting hpath %s of type %s", name.cname(), type.cname());
    if (is_top_level_hssi_bcm(type, TOP_LEVEL) || is_top_level_hssi_bcm(type, TIMING)) {
        auto* const config = new U2B2_CONFIG(HSSI, type);
        config->create_hier_config(path);
        // Reading the entry back shows whether the database took the pointer. If it kept an
        // earlier configuration of that name, nothing else owns the new object, so it is deleted
        // here. The children are visited in either case.
        db->add_config(name, config);
        if (db->get_config(name) != config)
            delete config; // the first configuration stored stays
        if (m_debug)
            u2b2_cdb_msg_debug("::create_configs: Created config for %s", name.cname());
    }
    if (m_disable_timing_maps)
        return;
    if (m_debug)
        for (BCM_HPATH const* const child : path->children())
            u2b2_cdb_msg_debug("U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::create_configs hpath scan %s type %s",
                               child->get_name().cname(), child->get_name().cname());
    // The recursion does not depend on this intent's own type, so a listed block below an unlisted
    // one still gets its configuration.
    for (DBCM_INTENT::CHILD const& child : intent->get_children()) {
        if (m_debug)
            u2b2_cdb_msg_debug("U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::create_configs instance %s type %s",
                               child.m_name.cname(),
                               child.m_intent->get_block() ? child.m_intent->get_block()->get_name().cname()
                                                           : "");
        // Intents and paths are walked in step, matched by the child's name and not by position,
        // so the two trees may order their children differently.
        BCM_HPATH const* const element = path->get_element(child.m_name);
        U2B2_CDB_CHECK_MSG(element, "Mismatched DBCM_INTENT & BCM_HPATH");
        create_configs(child.m_intent, element, db);
    }
}

// --- Walks
// ---------------------------------------------------------------------------------------------------

void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::populate_config(U2B2_CONFIG* cfg, CDB_CHIP_DB_ENTRY* chip,
                                                         DBCM_DEVICE const* device) {
    // Kept for get_config_type, which is given no device. The pointer is borrowed and replaced by
    // each call, so the device must outlive its use there.
    m_device = device;
    // This only fills the walkers; the port map database is written later by the port map methods.
    intuit_port_maps(cfg, chip, device, TOP_LEVEL);
    if (!m_disable_timing_maps)
        intuit_port_maps(cfg, chip, device, TIMING);
}

void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::intuit_port_maps(U2B2_CONFIG* cfg, CDB_CHIP_DB_ENTRY* chip,
                                                          DBCM_DEVICE const* device,
                                                          U2B2_PORT_MAP_TYPE_ENUM kind) {
    // The type is tested for each kind on its own: an hssi_tile block gets the top-level walks but
    // no timing walks, and a pm_cmu_lc block the reverse.
    DBCM_INTENT_INSTANCE const* const instance = device->get_intent_instance(cfg->m_instance_path);
    if (!instance || !is_top_level_hssi_bcm(instance->get_type(), kind))
        return;
    U2B2_BLC_WALKER* const walker = get_walker(kind);
    // The records are found under this name. The port map step builds the same string from the
    // same path, so the two must change together.
    std::string const block_name(cfg->m_instance_path->get_name().cname());
    if (m_debug)
        u2b2_cdb_msg_debug("::bgn_intuit_port_maps map count before processing %s = %d (%s)",
                           cfg->m_intent_type.cname(),
                           static_cast<int>(walker->get_top_level_port_map(block_name)->size()),
                           u2b2_cdb_get_debug_string(kind));
    // Done once per block and kind, before the first of its port walks.
    walker->prepare_to_walk_block(cfg, chip, device);
    std::vector<BCM_SYMBOL> ports;
    instance->get_intent()->get_ports(ports, IHC_PORT_INPUT);
    for (BCM_SYMBOL const port : ports) {
        u2b2_cdb_msg_debug("Walking the port %s\n", port.cname());
        walker->walk_intrablock_routing_from_toplevel_port(cfg, chip, device, "INPUT", port.cname(), this);
    }
    instance->get_intent()->get_ports(ports, IHC_PORT_BIDIR);
    for (BCM_SYMBOL const port : ports) {
        // A bidirectional port's input side is a port of its own: data[3] reads as data_bidir_in[3].
        std::string name(port.cname());
        // Only a name with an index is changed. In data[3] the bracket is at position 4, where the
        // suffix goes in; a name without a bracket is walked as it stands.
        if (std::size_t const bracket = name.find('['); bracket != std::string::npos)
            name.insert(bracket, "_bidir_in");
        walker->walk_intrablock_routing_from_toplevel_port(cfg, chip, device, "INPUT", name, this);
    }
    if (m_debug)
        u2b2_cdb_msg_debug("::end_intuit_port_maps map count after processing %s = %d (%s)",
                           cfg->m_intent_type.cname(),
                           static_cast<int>(walker->get_top_level_port_map(block_name)->size()),
                           u2b2_cdb_get_debug_string(kind));
}

void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::visit_edge(U2B2_CONFIG*, std::string const&, std::string const&,
                                                    unsigned, std::string const&, std::string const&,
                                                    unsigned) {}

void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::visit_edge_into_atom(
    U2B2_CONFIG*, std::string const&, std::string const&, unsigned, DB_INPUT_PORT_TYPE, unsigned short,
    U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> const*) {}

void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::visit_edge_from_atom(
    U2B2_CONFIG*, U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> const&, DB_OUTPUT_PORT_TYPE, unsigned short,
    std::string const&, std::string const&, unsigned) {}

std::list<VGL::UID32> U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::get_top_level_physical_ports(CDB_ATOM_ITERM*) {
    return {};
}

std::list<VGL::UID32> U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::get_top_level_physical_ports(CDB_ATOM_OTERM*) {
    return {};
}

// --- Port maps
// ------------------------------------------------------------------------------------------------

void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::port_map(U2B2_PORT_MAP_DB*, U2B2_CONFIG const*,
                                                  CDB_CHIP_DB_ENTRY const*, DBCM_CHIP const*) {}

void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::port_map_timing(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* cfg,
                                                         DBCM_CHIP const* chip) {
    // With timing maps off populate_config makes no timing walks, so there is no record to map
    // from.
    if (m_disable_timing_maps)
        return;
    DBCM_INTENT_INSTANCE const* const instance =
        chip->get_device()->get_intent_instance(cfg->m_instance_path);
    // The inner port_map makes the same test, but its return would not stop the loop over the
    // atoms below.
    if (!instance || !is_top_level_hssi_bcm(instance->get_type(), TIMING))
        return;
    port_map(db, cfg, chip, TIMING);
    for (unsigned const atom_id : cfg->m_atom_ids)
        commit_register_mappings_for_atom(db, atom_id);
}

void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::port_map_top_level(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* cfg,
                                                            DBCM_CHIP const* chip) {
    // No switch is asked here, because the top-level walks are made whatever the timing setting.
    port_map(db, cfg, chip, TOP_LEVEL);
}

void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::port_map(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* cfg,
                                                  DBCM_CHIP const* chip, U2B2_PORT_MAP_TYPE_ENUM kind) {
    // Comes first, so an unknown kind is fatal even for a block that takes part in no map.
    U2B2_BLC_WALKER* const walker = get_walker(kind);
    DBCM_DEVICE const* const device = chip->get_device();
    DBCM_INTENT_INSTANCE const* const instance = device->get_intent_instance(cfg->m_instance_path);
    if (!instance || !is_top_level_hssi_bcm(instance->get_type(), kind))
        return;
    std::string const block_name(cfg->m_instance_path->get_name().cname());
    // A reference into the walker's own record, not a copy, so the walker must not be reset while
    // the loop runs.
    U2B2_ATOM_PORT_MAP const& recorded = *walker->get_top_level_port_map(block_name);
    if (m_debug)
        u2b2_cdb_msg_debug("::bgn_port_map %s for config %s, map size: %d", u2b2_cdb_get_debug_string(kind),
                           cfg->m_intent_type.cname(), static_cast<int>(recorded.size()));
    // The record belongs to the block's name and not to this configuration, so atoms that the
    // configuration does not hold are passed over.
    for (auto const& [atom_port, top_level_port] : recorded) {
        if (!cfg->has_atom(atom_port.get_atom_id()))
            continue;
        std::string block_port = top_level_port;
        if (!declares_port(device, cfg->m_instance_path, block_port)) {
            // A one-bit port recorded as port[0] maps to the scalar port.
            std::string base;
            int index = 0;
            // Say the walk recorded reset[0] and the block declares only reset: the name splits
            // into reset and 0, and the atom port maps to reset. A recorded reset[1] with no such
            // port is fatal, since a scalar port has no second bit.
            U2B2_BLC_WALKER::parse_indexed_name(top_level_port, &base, &index);
            if (index != 0 || !declares_port(device, cfg->m_instance_path, base))
                U2B2_CDB_FATAL(fmt::format("Cannot find BCM config port {}:{}", cfg->m_intent_type.cname(),
                                           top_level_port));
            block_port = base;
        }
        U2B2_LOGICAL_PORT const logical_port = atom_port;
        // By now block_port is a name that the block is known to declare, either as recorded or as
        // its scalar base.
        db->map(logical_port, device->get_port_id(cfg->m_instance_path, BCM_SYMBOL(block_port.c_str())),
                kind);
        if (m_debug) {
            u2b2_cdb_msg_debug("Mapped ATOM port");
            atom_port.print();
            u2b2_cdb_msg_debug("  -> %s", block_port.c_str());
        }
    }
    // These are the atom ports that a walk met without reaching them from a top-level port. A
    // timing record is marked through timing_unmap and a top-level one through unmap.
    for (U2B2_ATOM_PORT const& atom_port : walker->get_unmapped_logical_ports(block_name)) {
        if (kind == TIMING)
            db->timing_unmap(atom_port);
        else if (kind == TOP_LEVEL)
            db->unmap(atom_port);
        else
            unexpected_kind(kind);
        if (m_debug) {
            u2b2_cdb_msg_debug("Unmapped ATOM PORT");
            atom_port.print();
        }
    }
    // Must follow both loops: it marks what has neither a top-level map nor a mark, so in a
    // top-level run it would otherwise mark ports that are about to be mapped.
    mark_atom_ports_as_unmap(db, cfg, chip);
}

void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::mark_atom_ports_as_unmap(U2B2_PORT_MAP_DB* db,
                                                                  U2B2_CONFIG const* cfg, DBCM_CHIP const*) {
    U2B2_NETLIST::NETLIST* const atom_netlist = atom_netlist_of(cfg);
    // One mapped port id is enough to leave the atom port alone, and the test for an existing mark
    // keeps a port from being marked twice.
    auto const mark = [&](U2B2_LOGICAL_PORT const& port) {
        if (db->get(port, TOP_LEVEL).empty() && !db->has_unmap(port))
            db->unmap(port);
    };
    for (unsigned const atom_id : cfg->m_atom_ids) {
        U2B2_NETLIST::NODE_PTR const atom_node = node_of(atom_netlist, atom_id);
        // The handles own iterators, which explains the double stars: *term is the iterator,
        // **term the handle of the term it stands on, and ++*term moves the iterator while the
        // handle stays. The end is fetched once, so the atom's terms must not change during the
        // loop.
        for (U2B2_NETLIST::ITERM_ITERATOR_PTR term = atom_node->iterm_begin(), end = atom_node->iterm_end();
             *term != *end; ++*term) {
            U2B2_NETLIST::ITERM_PTR const iterm = **term;
            // An unconnected input needs no mark, and neither does an empty handle.
            if (iterm && iterm->is_connected())
                mark({atom_id, iterm->get_type(), iterm->get_index()});
        }
        for (U2B2_NETLIST::OTERM_ITERATOR_PTR term = atom_node->oterm_begin(), end = atom_node->oterm_end();
             *term != *end; ++*term) {
            U2B2_NETLIST::OTERM_PTR const oterm = **term;
            // For an output, use is judged by fanout: one that drives nothing stays without a
            // mark.
            if (oterm && oterm->has_fanout())
                mark({atom_id, oterm->get_type(), oterm->get_index()});
        }
    }
}

// The database is only read and the chip is what changes, so this has to run after
// port_map_top_level has stored the block's maps.
void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::rpi_map(U2B2_PORT_MAP_DB const* db, U2B2_CONFIG const* cfg,
                                                 DBCM_CHIP* chip) {
    DBCM_INTENT_INSTANCE const* const instance =
        chip->get_device()->get_intent_instance(cfg->m_instance_path);
    // The bit belongs to a top-level port, so blocks that have only timing maps are left out.
    if (!instance || !is_top_level_hssi_bcm(instance->get_type(), TOP_LEVEL))
        return;
    U2B2_NETLIST::NETLIST* const atom_netlist = atom_netlist_of(cfg);
    for (unsigned const atom_id : cfg->m_atom_ids) {
        U2B2_NETLIST::NODE_PTR const atom_node = node_of(atom_netlist, atom_id);
        u2b2_cdb_msg_debug("ATOM --> atom id: %d, atom_type: %s\n", static_cast<int>(atom_node->get_id()),
                           atom_node->get_type().cname());
        for (U2B2_NETLIST::ITERM_ITERATOR_PTR term = atom_node->iterm_begin(), end = atom_node->iterm_end();
             *term != *end; ++*term) {
            U2B2_NETLIST::ITERM_PTR const iterm = **term;
            if (!iterm)
                continue;
            u2b2_cdb_msg_debug("__atom__ --> atom id: %d, atom_type: %s\n",
                               static_cast<int>(atom_node->get_id()), atom_node->get_type().cname());
            if (!iterm->is_connected())
                continue;
            U2B2_PORT_MAP_DB::PORT_ID_LIST const& ids =
                db->get({atom_id, iterm->get_type(), iterm->get_index()}, TOP_LEVEL);
            // Exactly one port is needed: with an empty list there is nothing to set, and with two
            // or more no single port to choose.
            if (ids.size() != 1)
                continue;
            u2b2_cdb_msg_debug("  Setting rpi for iterm --> type: %s, is_connected: %s, is_inverted: %s\n",
                               iterm->get_type().cname(), "true", iterm->is_inverted() ? "true" : "false");
            set_rpi_for_iterm(atom_node, iterm, ids.front(), chip);
        }
    }
}

// --- Settings and register mappings
// ---------------------------------------------------------------------------

BCM_SYMBOL U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::get_config_type(U2B2_CONFIG* cfg) const {
    // The device is null until the first populate_config, so an earlier call is fatal, as is a
    // configuration whose path has no intent instance.
    U2B2_CDB_CHECK(m_device);
    DBCM_INTENT_INSTANCE const* const instance = m_device->get_intent_instance(cfg->m_instance_path);
    U2B2_CDB_CHECK(instance);
    return instance->get_type();
}

VSYM U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::vsym(char const* name) {
    // A function-local static, so the namespace is looked up on the first call and reused by later
    // ones.
    static VSYM const name_space = VSYM::use_namespace("cc_HSSI");
    return VSYM::use(name_space, name);
}

// The index is put into the name first, and the result becomes a symbol of the "cc_HSSI"
// namespace; indexed_bsym formats the same way but makes a BCM symbol.
VSYM U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::indexed_vsym(char const* format, unsigned index) {
    return vsym(u2b2_format_indexed(format, index).c_str());
}

BCM_SYMBOL U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::indexed_bsym(char const* format, unsigned index) {
    return BCM_SYMBOL(u2b2_format_indexed(format, index).c_str());
}

void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::set_attribute(U2B2_CONFIG* cfg, VSYM const& name,
                                                       VSYM const& value) {
    // Written straight into the configuration's settings, so cfg must already have its settings
    // table.
    cfg->m_settings->set_symbol(name, value);
    u2b2_cdb_msg_debug(" %s.%s => %s", cfg->m_intent_type.cname(), name.cname(), value.cname());
}

void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::add_register_mapping(unsigned atom_id, VSYM port,
                                                              VGL::UID32 port_id) {
    // The last field tells the two sorts of entry apart: false here, true for an unregister
    // mapping. Both go into one queue in the order of the calls, and duplicates are kept.
    m_register_mappings.push_back({atom_id, port, port_id, false});
}

void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::add_unregister_mapping(unsigned atom_id, VSYM port,
                                                                VGL::UID32 port_id) {
    m_register_mappings.push_back({atom_id, port, port_id, true});
}

// Called by port_map_timing for each atom of the configuration once its timing maps are stored.
// The body is empty, so queued entries stay in the list.
void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::commit_register_mappings_for_atom(U2B2_PORT_MAP_DB*, unsigned) {}

void U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::commit_register_mapping(U2B2_PORT_MAP_DB*, REGISTER_MAPPING,
                                                                 unsigned short) {}
