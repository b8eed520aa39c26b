// One compiled chip: its atoms, its routing, its in-block routing, and the part it was compiled for.
//
// The entry owns what it is given. Any of the netlists may be absent; a chip without routing still has an
// empty routing netlist once the compiler has run.
#pragma once

#include "host/design/cdb_ibr_manager.h"
#include "host/design/cdb_re_netlist.h"
#include "host/design/vgl_forest.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_family_enum.h"

#include <memory>
#include <string>

using CDB_RE_NETWORK = VGL::FOREST<VGL::UID32, VGL::UID32>;

struct HDB_CHIP;

class HM_API CDB_CHIP_DB_ENTRY : public MEM_TRACKED<CDB_CHIP_DB_ENTRY> {
public:
    explicit CDB_CHIP_DB_ENTRY(int layer_count = 1) : m_layer_count(layer_count) {}
    ~CDB_CHIP_DB_ENTRY();

    CDB_CHIP_DB_ENTRY(CDB_CHIP_DB_ENTRY const&) = delete;
    CDB_CHIP_DB_ENTRY& operator=(CDB_CHIP_DB_ENTRY const&) = delete;

    CDB_ATOM_NETLIST* get_atom_netlist() const { return m_atoms.get(); }
    CDB_RE_NETLIST* get_re_netlist() const { return m_routing.get(); }
    /// The routing-element trees inside blocks, one per block port; null when the chip has none.
    CDB_RE_NETWORK* get_blc_re_network() const { return m_blc_network.get(); }
    CDB_RE_NETWORK* get_fcd_re_network() const { return m_fcd_network.get(); }
    /// Null until a manager is set; the entry keeps the one it is given and deletes the one it replaces.
    CDB_IBR_MANAGER* get_ibr_manager() const { return m_ibr_manager.get(); }

    /// Takes the netlist over. A chip without routing gets an empty routing netlist over it, as the
    /// compiler leaves one; a routing netlist over other atoms is dropped.
    void set_atom_netlist(CDB_ATOM_NETLIST* netlist);
    /// Takes the netlist over; null leaves the chip without one.
    void set_re_netlist(CDB_RE_NETLIST* netlist) { m_routing.reset(netlist); }
    void set_blc_re_network(CDB_RE_NETWORK* network) { m_blc_network.reset(network); }
    void set_fcd_re_network(CDB_RE_NETWORK* network) { m_fcd_network.reset(network); }
    void set_ibr_manager(CDB_IBR_MANAGER* manager) { m_ibr_manager.reset(manager); }

    DEV_PART_ENUM get_part_enum() const { return m_part; }
    void set_part_enum(DEV_PART_ENUM part) { m_part = part; }
    /// The part's identifier text; empty while no part is set.
    std::string get_device_name() const;
    DEV_FAMILY_ENUM get_user_family_enum() const { return m_user_family; }
    DEV_FAMILY_ENUM get_base_family_enum() const { return m_base_family; }
    void set_user_family_enum(DEV_FAMILY_ENUM family) { m_user_family = family; }
    void set_base_family_enum(DEV_FAMILY_ENUM family) { m_base_family = family; }
    /// The hierarchy database's chip that the entry compiles; null before one is set. Not owned.
    HDB_CHIP* get_chip() const { return m_chip; }
    void set_chip(HDB_CHIP* chip) { m_chip = chip; }
    int get_num_layers() const { return m_layer_count; }
    void set_num_layers(int count) { m_layer_count = count; }

private:
    std::unique_ptr<CDB_ATOM_NETLIST> m_atoms;
    std::unique_ptr<CDB_RE_NETLIST> m_routing;
    std::unique_ptr<CDB_RE_NETWORK> m_blc_network;
    std::unique_ptr<CDB_RE_NETWORK> m_fcd_network;
    std::unique_ptr<CDB_IBR_MANAGER> m_ibr_manager;
    HDB_CHIP* m_chip = nullptr;
    DEV_PART_ENUM m_part = DEV_PART_INVALID;
    DEV_FAMILY_ENUM m_user_family = DEV_FAMILY_INVALID;
    DEV_FAMILY_ENUM m_base_family = DEV_FAMILY_INVALID;
    int m_layer_count;
};
