/*
 * Implements a node in a tree of configurations, which owns its children and its settings table
 * and holds a set of atom ids. Adding or removing an atom changes both that set and the manager's
 * record of which configuration took the atom, and destruction removes those records. Netlist
 * pointers are pushed down the tree from parent to child, so queries on a child work without going
 * back to the root.
 */
#include "db/u2b2/config/u2b2_config.h"

#include "db/u2b2/config/u2b2_cfg_db_manager.h"

U2B2_CONFIG::U2B2_CONFIG() : U2B2_CONFIG(BCM_SYMBOL(VSYM::NULL_VALUE()), BCM_SYMBOL(VSYM::NULL_VALUE())) {}

U2B2_CONFIG::U2B2_CONFIG(BCM_SYMBOL config_type, BCM_SYMBOL intent_type)
    : m_config_type(config_type), m_intent_type(intent_type) {
    initialize();
}

U2B2_CONFIG::~U2B2_CONFIG() {
    // While the manager is being destroyed this returns that same manager, so its record map must
    // still be alive when the stores are deleted.
    U2B2_CFG_DB_MANAGER* const u2b2_cfg_db_mgr = U2B2_CFG_DB_MANAGER::get_or_create_instance();
    U2B2_CFG_CHECK(u2b2_cfg_db_mgr != NULL);
    for (unsigned int const atom_id : m_atom_ids)
        u2b2_cfg_db_mgr->clear_id_to_config(atom_id);
    VSYM_PROPERTY_TABLE::release(m_settings);
    // The children go after this configuration's own records, so that each removes its own.
    for (auto const& [name, child] : m_children)
        delete child;
}

void U2B2_CONFIG::initialize() {
    VSYM_PROPERTY_TABLE::release(m_settings);
    m_settings = VSYM_PROPERTY_TABLE::create();
}

// The latest caller wins the manager's record; a configuration that added the atom earlier still
// keeps it in its own set.
void U2B2_CONFIG::add_atom(unsigned int atom_id) {
    m_atom_ids.insert(atom_id);
    U2B2_CFG_DB_MANAGER::get_or_create_instance()->set_config(atom_id, this);
}

void U2B2_CONFIG::remove_atom(unsigned int atom_id) {
    m_atom_ids.erase(atom_id);
    U2B2_CFG_DB_MANAGER::get_or_create_instance()->clear_id_to_config(atom_id);
}

void U2B2_CONFIG::add_child(BCM_SYMBOL name, U2B2_CONFIG* child) {
    // Checked first because emplace would silently keep the old child, and the new one would get a
    // parent that does not own it.
    U2B2_CFG_CHECK_MSG(!child_exists(name), "! child_exists(name)");
    m_children.emplace(name, child);
    child->m_parent = this;
    // Reaches the child's whole subtree, so a ready-made tree can be attached and takes over this
    // configuration's bridge.
    child->set_netlist_bridge(get_netlist_bridge());
}

U2B2_CONFIG* U2B2_CONFIG::get_child(BCM_SYMBOL name) const {
    auto const iter = m_children.find(name);
    U2B2_CFG_CHECK(iter != m_children.end());
    return iter->second;
}

// Mirrors the path below this configuration, one child per path element, each with the types of
// the root. If the path has children a and b, and a has a child c, three configurations are made.
// Running it again over the same path is fatal, because the names are already taken.
void U2B2_CONFIG::create_hier_config(VSYM_HPATH const* path) {
    m_instance_path = path;
    for (VSYM_HPATH const* const element : path->children()) {
        BCM_SYMBOL const name(element->get_name());
        auto* const child = new U2B2_CONFIG(m_config_type, m_intent_type);
        // Attached before its own subtree is built, so that deeper levels find the bridge already
        // set in their parent.
        add_child(name, child);
        child->create_hier_config(element);
    }
}

// Replaces the bridge in the whole subtree, including one that a child was given separately.
void U2B2_CONFIG::set_netlist_bridge(U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE* bridge) {
    m_netlist_bridge = bridge;
    for (auto const& [name, child] : m_children)
        child->set_netlist_bridge(bridge);
}

void U2B2_CONFIG::set_netlist_abstraction(U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION* abstraction) {
    m_netlist_abstraction = abstraction;
    for (auto const& [name, child] : m_children)
        child->set_netlist_abstraction(abstraction);
}

GEN_COORD U2B2_CONFIG::get_location(unsigned int atom_id, bool top_level) const {
    // Does not create a manager, unlike add_atom: a location can only come from one that already
    // exists.
    U2B2_CFG_DB_MANAGER const* const mgr = U2B2_CFG_DB_MANAGER::get_instance();
    U2B2_CFG_CHECK(mgr != NULL);
    return mgr->get_location(atom_id, top_level);
}

unsigned int U2B2_CONFIG::get_atom_of_type(BASIC_ATOM_TYPE_SYMBOL type) const {
    U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE const* const bridge = get_netlist_bridge();
    U2B2_CFG_CHECK(bridge != NULL);
    U2B2_NETLIST::NETLIST* const atom_netlist = bridge->get_atom_netlist();
    U2B2_CFG_CHECK(atom_netlist != NULL);
    // Doubles as the answer when no atom matches, so callers must compare with it before using the
    // id.
    unsigned int return_id = 0xFFFFFFFF;
    for (unsigned int const atom_id : m_atom_ids) {
        U2B2_NETLIST::NODE_PTR const node = atom_netlist->get_node(atom_id);
        U2B2_CFG_CHECK_MSG(node.get() != NULL, "node != NULL");
        if (node->get_basic_type() != type)
            continue;
        // The loop goes on after a match to enforce that the type is unique. With atoms 4 and 9,
        // of which only 9 matches, the result is 9; if both match, the second one is fatal.
        U2B2_CFG_CHECK_MSG(return_id == 0xFFFFFFFF, "return_id == -1");
        return_id = atom_id;
    }
    return return_id;
}
