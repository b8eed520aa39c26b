// What the block creators' benchmarks share: an atom netlist on a chip with its atom-parameter interface
// current, the configurations of one block model's instances in one store, the netlist views they are
// given, and the baseline pass over the atoms' connected terms. For the benchmarks only.
#pragma once

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/netlist/u2b2_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cga_interface.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device.h"
#include "host/design/dmgr_utility.h"

#include <memory>
#include <unordered_map>
#include <vector>

/// The baseline of the benchmarks over whole designs: every connected input term of every atom entered in a
/// hash table. The number of terms entered.
inline std::size_t bench_enter_connected_terms(CDB_ATOM_NETLIST const& atoms) {
    std::unordered_map<CDB_ATOM_ITERM const*, unsigned> terms;
    for (auto atom = atoms.begin_node_list(); atom != atoms.end_node_list(); ++atom)
        for (CDB_ATOM_ITERM const* const term : atom->input_terms())
            if (term && term->is_connected())
                terms.emplace(term, atom->get_id());
    return terms.size();
}

class BENCH_BLOCK_DESIGN {
public:
    BENCH_BLOCK_DESIGN(BENCH_BLOCK_DESIGN const&) = delete;
    BENCH_BLOCK_DESIGN& operator=(BENCH_BLOCK_DESIGN const&) = delete;

    std::size_t enter_connected_terms() const { return bench_enter_connected_terms(*m_atoms); }

protected:
    /// With `owns_current_device`, the design's end also ends the current device, which the design made.
    explicit BENCH_BLOCK_DESIGN(bool owns_current_device = false)
        : m_atoms(new CDB_ATOM_NETLIST), m_parameters(m_atoms), m_owns_current_device(owns_current_device) {
        m_chip.set_atom_netlist(m_atoms);
        cga_set_current_interface(&m_parameters);
    }

    ~BENCH_BLOCK_DESIGN() {
        cga_set_current_interface(nullptr);
        m_configs.clear();
        m_store.reset();
        U2B2_CFG_DB_MANAGER::destroy_instance();
        if (m_owns_current_device)
            DMGR_UTILITY::set_current_device(nullptr);
    }

    /// Once every atom is made: the views over them, given to every configuration, and the model's chip.
    void attach_views() {
        m_view = std::make_unique<U2B2_NETLIST::ATOM_NETLIST>(m_atoms, nullptr);
        m_bridge = std::make_unique<ATOM_ROUTE_NETLIST_BRIDGE_IMPL>(m_view.get(), nullptr);
        for (U2B2_CONFIG* config : m_configs)
            config->set_netlist_bridge(m_bridge.get());
        m_bcm_chip = std::make_unique<DBCM_CHIP>(&m_model, 0);
    }

    DBCM_DEVICE m_model;
    CDB_ATOM_NETLIST* m_atoms;
    CDB_CHIP_DB_ENTRY m_chip;
    CGA_INTERFACE m_parameters;
    std::unique_ptr<U2B2_CFG_DB> m_store = std::make_unique<U2B2_CFG_DB>();
    std::vector<U2B2_CONFIG*> m_configs;
    std::unique_ptr<U2B2_NETLIST::NETLIST> m_view;
    std::unique_ptr<U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE> m_bridge;
    std::unique_ptr<DBCM_CHIP> m_bcm_chip;

private:
    bool m_owns_current_device;
};
