// The configuration of one hardware block instance: which atoms sit in the block, the settings chosen for
// it, and one child configuration for each child element of the instance's path.
//
// A configuration owns its children and its settings table. Every atom added to it is recorded in the
// configuration database manager, and the records of its atoms are removed when it is destroyed.
#pragma once

#include "db/u2b2/config/u2b2_cfg_module.h"
#include "h/gen_coord_sys.h"
#include "h/u2b2_netlist_sys.h"
#include "h/vsym_sys.h"
#include "host/core/mem_containers.h"
#include "host/design/vsym_hpath.h"
#include "host/design/vsym_property_table.h"

/// A path of block configuration model names.
using BCM_HPATH = VSYM_HPATH;

class CDB_IBR_BLOCK;

class U2B2_CFG_API U2B2_CONFIG : public MEM_TRACKED<U2B2_CONFIG> {
public:
    using ATOM_SET = MEM_SET<unsigned int>;
    using CHILD_MAP = MEM_MAP<BCM_SYMBOL, U2B2_CONFIG*>;

    /// Both types null.
    U2B2_CONFIG();
    U2B2_CONFIG(BCM_SYMBOL config_type, BCM_SYMBOL intent_type);
    /// Deletes the children and the settings, and removes the manager's record of every atom held here,
    /// whichever configuration the record names. Needs a manager and makes one when there is none.
    virtual ~U2B2_CONFIG();

    U2B2_CONFIG(U2B2_CONFIG const&) = delete;
    U2B2_CONFIG& operator=(U2B2_CONFIG const&) = delete;

    /// Gives the configuration a new, empty settings table, releasing the one it had.
    void initialize();

    /// Holds the atom, and records it in the manager for this configuration in place of any earlier record.
    void add_atom(unsigned int atom_id);
    /// Drops the atom, and removes the manager's record of it, whichever configuration that names.
    void remove_atom(unsigned int atom_id);
    bool has_atom(unsigned int atom_id) const { return m_atom_ids.contains(atom_id); }

    /// Takes `child` over under `name`: it becomes the child's parent and gives its subtree this
    /// configuration's bridge (not the light view). A name already present is fatal.
    void add_child(BCM_SYMBOL name, U2B2_CONFIG* child);
    /// Fatal for a name that is not a child's.
    U2B2_CONFIG* get_child(BCM_SYMBOL name) const;
    bool child_exists(BCM_SYMBOL name) const { return m_children.contains(name); }

    /// Binds the configuration to `path` and makes one child configuration, of the same two types, for
    /// every element below it. A child element outside the "BCM" namespace is fatal.
    void create_hier_config(VSYM_HPATH const* path);

    /// Stores the bridge here and in every configuration below.
    void set_netlist_bridge(U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE* bridge);
    U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE* get_netlist_bridge() const { return m_netlist_bridge; }
    /// Stores the light view here and in every configuration below.
    void set_netlist_abstraction(U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION* abstraction);
    U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION* get_netlist_abstraction() const { return m_netlist_abstraction; }

    /// The atom's location from the manager, lifted to its top-level place block with `top_level`. Whether
    /// the atom is held here is not checked. Fatal without a manager.
    GEN_COORD get_location(unsigned int atom_id, bool top_level) const;

    /// The one atom held here whose basic type is `type`, or 0xFFFFFFFF when none is. Needs a bridge with an
    /// atom view; a second atom of the type is fatal.
    unsigned int get_atom_of_type(BASIC_ATOM_TYPE_SYMBOL type) const;

    BCM_SYMBOL m_config_type;
    BCM_SYMBOL m_intent_type;
    /// Not owned; null until bound. Writers that need no children may store a path directly.
    BCM_HPATH const* m_instance_path = nullptr;
    /// Iterated in ascending order.
    ATOM_SET m_atom_ids;
    /// Owned.
    VSYM_PROPERTY_TABLE* m_settings = nullptr;
    /// Owned; ordered by symbol handle, not by text.
    CHILD_MAP m_children;
    /// Not owned; null at the top level.
    U2B2_CONFIG* m_parent = nullptr;
    /// Not owned; null until attached.
    U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION* m_netlist_abstraction = nullptr;
    U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE* m_netlist_bridge = nullptr;
    /// The in-block routing block of the instance; not owned; null until a caller sets it.
    CDB_IBR_BLOCK* m_block = nullptr;
};
