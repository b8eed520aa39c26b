#include "host/shell/host_mapping_flow.h"

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/a2c_interface_impl.h"
#include "db/u2b2/framework/u2b2_blc_walker.h"
#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/netlist/u2b2_atom_netlist_abstraction.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "host/core/msg.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/cdb_ibr_manager.h"
#include "host/design/cga_interface.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device.h"
#include "host/design/dmgr_utility.h"
#include "host/design/project.h"
#include "host/shell/host_chip_file.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

/// One creator of the run, the configuration type that it takes and the atom type, if any, that it claims.
struct RUN_CREATOR {
    std::unique_ptr<U2B2_CONFIG_CREATOR_MODULE> m_creator;
    BCM_SYMBOL m_config_type;
    CDB_ATOM_TYPE m_atom_type;
    void (*m_settle)(U2B2_CONFIG const*, DBCM_CHIP*);
};

/// A configuration of the run, the layer it is on, the instance it was made for (which not every creator
/// records in the configuration) and its creator, chosen once its atoms are known.
struct RUN_CONFIG {
    U2B2_CONFIG* m_config;
    unsigned m_layer;
    DBCM_INTENT_INSTANCE const* m_instance;
    U2B2_CONFIG_CREATOR_MODULE* m_creator = nullptr;
    void (*m_settle)(U2B2_CONFIG const*, DBCM_CHIP*) = nullptr;
};

/// The working state of one run, and its steps in the order in which they run.
class MAPPING_FLOW {
public:
    MAPPING_FLOW(CDB_CHIP_DB_ENTRY* chip, std::span<HOST_FLOW_CREATOR const> creators)
        : m_chip_entry(chip), m_rows(creators) {}

    HOST_FLOW_RESULT run() {
        open_device();
        A2C_INTERFACE::get_or_create_instance();
        locate_atoms();
        publish_bundle();
        construct_creators();
        create_configurations();
        attach_atoms();
        for (RUN_CONFIG const& run : m_configs)
            run.m_creator->populate_config(run.m_config, m_chip_entry, m_device);
        map_all_ports();
        save();
        tear_down();
        return m_result;
    }

private:
    // Step 1: the device, its block model and the chip of layer 0; the atom parameters of the revision.
    void open_device() {
        // A bundle of the post-fit queries stands on the chips that the new device replaces, and this run
        // publishes its own: it goes first.
        if (DBCM_BUNDLE_SINGLETON::get_bundle())
            DBCM_BUNDLE_SINGLETON::destroy_instance();
        MSG_CHECK_MSG(DMGR_UTILITY::create_device(m_chip_entry->get_part_enum()),
                      "The chip's part has no device");
        m_models = DBCM_DB_MANAGER::get_or_create_instance();
        m_models->set_device(DBCM_DEVICE::read_from_pdb(m_chip_entry->get_part_enum()));
        MSG_CHECK_MSG(m_models->get_device() != nullptr, "The chip's part has no block model");
        m_device = m_models->get_device();
        m_models->get_chip(0);
        m_parameters = std::make_unique<CGA_INTERFACE>(m_chip_entry->get_atom_netlist());
        cga_set_current_interface(m_parameters.get());
    }

    // Step 3: clusters, locations and layers.
    void locate_atoms() {
        U2B2_CONFIG_CREATOR_MODULE::process_carry_chains(m_chip_entry);
        U2B2_CONFIG_CREATOR_MODULE::set_atom_locations(m_chip_entry);
        m_locations = U2B2_CFG_DB_MANAGER::get_instance();
        m_result.m_layers = m_locations->get_num_layers();
    }

    // Step 4: what the creators share.
    void publish_bundle() {
        m_port_maps = std::make_unique<U2B2_PORT_MAP_DB>();
        m_walker = std::make_unique<U2B2_BLC_WALKER>();
        auto* const bundle = new DBCM_BUNDLE;
        bundle->m_chip = m_models->get_chip(0);
        bundle->m_atom_netlist = m_chip_entry->get_atom_netlist();
        bundle->m_port_map_db = m_port_maps.get();
        bundle->m_walker = m_walker.get();
        DBCM_BUNDLE_SINGLETON::create_instance(bundle);
        m_bridge.reset(U2B2_NETLIST_FACTORY::create_bridge(nullptr, m_chip_entry->get_atom_netlist(),
                                                           m_chip_entry->get_re_netlist(), nullptr));
        m_abstraction =
            std::make_unique<U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION>(m_chip_entry->get_atom_netlist());
    }

    // Step 5: the creators of the chip's family.
    void construct_creators() {
        for (HOST_FLOW_CREATOR const& row : m_rows) {
            if (row.m_family == m_chip_entry->get_base_family_enum())
                m_creators.push_back({std::unique_ptr<U2B2_CONFIG_CREATOR_MODULE>(row.m_make()),
                                      BCM_SYMBOL(row.m_config_type), row.m_atom_type, row.m_settle});
        }
    }

    // Step 6: every creator over the instances of every layer, all layers before any populate step.
    void create_configurations() {
        unsigned const layers = std::max(1U, m_locations->get_num_layers());
        for (unsigned layer = 0; layer < layers; ++layer) {
            U2B2_CFG_DB* const store = m_locations->get_or_create(layer);
            for (DBCM_INTENT_INSTANCE const* instance : m_device->get_top_level_instances()) {
                if (layer != 0 && !holds_atoms(instance, layer))
                    continue;
                for (RUN_CREATOR const& run : m_creators)
                    run.m_creator->create_configs(instance, store);
                collect(instance, store, layer);
            }
        }
    }

    bool holds_atoms(DBCM_INTENT_INSTANCE const* instance, unsigned layer) const {
        U2B2_CFG_DB_MANAGER::ATOM_SET const* const atoms = m_locations->get_atoms_on_layer(layer);
        if (!atoms)
            return false;
        for (unsigned const atom : *atoms) {
            for (DBCM_INTENT_INSTANCE const* at = instance_of(atom); at; at = at->get_parent())
                if (at == instance)
                    return true;
        }
        return false;
    }

    /// The innermost instance at the atom's place, such as a transceiver's channel; that of the top-level
    /// place block around it where the model has none at the place itself.
    DBCM_INTENT_INSTANCE const* instance_of(unsigned atom) const {
        GEN_COORD const at = m_locations->get_location(atom, false);
        if (DBCM_INTENT_INSTANCE const* const innermost = m_device->get_instance(at.x(), at.y(), at.subloc()))
            return innermost;
        GEN_COORD const block = m_locations->get_location(atom, true);
        return m_device->get_instance(block.x(), block.y(), block.subloc());
    }

    /// The configurations made for the instance and its descendants, each stored under its path's name.
    void collect(DBCM_INTENT_INSTANCE const* instance, U2B2_CFG_DB* store, unsigned layer) {
        BCM_SYMBOL const name = instance->get_path()->get_name();
        if (store->config_exists(name)) {
            U2B2_CONFIG* const config = store->get_config(name);
            if (is_claimed(config))
                m_configs.push_back({config, layer, instance});
        }
        for (DBCM_INTENT_INSTANCE const* child : instance->get_children())
            collect(child, store, layer);
    }

    bool is_claimed(U2B2_CONFIG const* config) const {
        return std::ranges::any_of(
            m_creators, [&](RUN_CREATOR const& run) { return run.m_config_type == config->m_config_type; });
    }

    /// The first creator of the configuration's type that claims one of its atoms' types, else the first
    /// that claims none; null when each of them claims an atom type that the configuration lacks.
    RUN_CREATOR const* creator_of(U2B2_CONFIG const* config) const {
        CDB_ATOM_NETLIST const* const atoms = m_chip_entry->get_atom_netlist();
        RUN_CREATOR const* plain = nullptr;
        for (RUN_CREATOR const& run : m_creators) {
            if (run.m_config_type != config->m_config_type)
                continue;
            if (run.m_atom_type == CDB_MAXIMUM_WYSIWYG_TYPE_ENUM) {
                if (!plain)
                    plain = &run;
                continue;
            }
            for (unsigned const atom : config->m_atom_ids)
                if (atoms->get_node(atom)->get_atom_type() == run.m_atom_type)
                    return &run;
        }
        return plain;
    }

    // Steps 7 and 8: the views and the atoms of each configuration, then its creator, which the atoms may
    // decide; empty ones go only to creators that want them.
    void attach_atoms() {
        for (RUN_CONFIG const& run : m_configs) {
            run.m_config->set_netlist_bridge(m_bridge.get());
            run.m_config->set_netlist_abstraction(m_abstraction.get());
        }
        // An atom goes to the configuration of its instance and to that of every instance around it that
        // has one of its own, in the order of the configurations.
        for (unsigned layer = 0; layer < m_locations->get_num_layers(); ++layer) {
            U2B2_CFG_DB_MANAGER::ATOM_SET const* const atoms = m_locations->get_atoms_on_layer(layer);
            if (!atoms)
                continue;
            std::unordered_map<DBCM_INTENT_INSTANCE const*, std::vector<U2B2_CONFIG*>> configs_at;
            for (RUN_CONFIG const& run : m_configs)
                if (run.m_layer == layer)
                    configs_at[run.m_instance].push_back(run.m_config);
            for (unsigned const atom : *atoms) {
                for (DBCM_INTENT_INSTANCE const* at = instance_of(atom); at; at = at->get_parent()) {
                    auto const found = configs_at.find(at);
                    if (found != configs_at.end())
                        for (U2B2_CONFIG* const config : found->second)
                            config->add_atom(atom);
                }
            }
        }
        for (RUN_CONFIG& run : m_configs) {
            RUN_CREATOR const* const creator = creator_of(run.m_config);
            run.m_creator = creator ? creator->m_creator.get() : nullptr;
            run.m_settle = creator ? creator->m_settle : nullptr;
        }
        std::erase_if(m_configs, [](RUN_CONFIG const& run) {
            return !run.m_creator ||
                   (run.m_config->m_atom_ids.empty() && !run.m_creator->run_on_empty_blocks());
        });
        m_result.m_configurations = static_cast<unsigned>(m_configs.size());
    }

    // Step 10 over every configuration. Only a configuration's own maps read its in-block routing block, so
    // the block is dropped once the last configuration that holds it is mapped, and no configuration keeps
    // a pointer to it.
    void map_all_ports() {
        std::unordered_map<CDB_IBR_BLOCK const*, unsigned> readers;
        for (RUN_CONFIG const& run : m_configs)
            if (run.m_config->m_block)
                ++readers[run.m_config->m_block];
        for (RUN_CONFIG const& run : m_configs) {
            map_ports(run);
            CDB_IBR_BLOCK const* const block = std::exchange(run.m_config->m_block, nullptr);
            if (block && --readers[block] == 0)
                CDB_IBR_MANAGER_BUILDER::release_block(*m_chip_entry->get_ibr_manager(), block);
        }
    }

    // Step 10: both port maps, then the inversion bits that the top-level map decides, then whatever else
    // the block instance takes from the routed configuration.
    void map_ports(RUN_CONFIG const& run) {
        DBCM_CHIP* const chip = m_models->get_chip(static_cast<int>(run.m_layer));
        run.m_creator->port_map_timing(m_port_maps.get(), run.m_config, chip);
        run.m_creator->port_map_top_level(m_port_maps.get(), run.m_config, chip);
        run.m_creator->rpi_map(m_port_maps.get(), run.m_config, chip);
        if (run.m_settle)
            run.m_settle(run.m_config, chip);
    }

    // Step 11: every file is attempted; the first that fails is reported. What a file alone needed goes
    // once it is written: the configurations and their netlist views after the atom locations, the port
    // maps after their own file.
    void save() {
        m_result.m_saved = true;
        record("the atom locations", U2B2_CFG_DB_MANAGER::write_to_pdb());
        release_configurations();
        record("the port maps", U2B2_PORT_MAP_DB::write_to_pdb(m_port_maps.get()));
        DBCM_BUNDLE_SINGLETON::get_bundle()->m_port_map_db = nullptr;
        m_port_maps.reset();
        record("the block model chip", m_models->write_chip());
        record("the chip", host_write_chip_file(*m_chip_entry, host_chip_file_path()));
    }

    void record(char const* what, bool written) {
        if (!written && m_result.m_saved) {
            m_result.m_saved = false;
            m_result.m_error = std::string("Could not save ") + what;
        }
    }

    // Step 12, in two parts: what only the configurations need, once the atom locations are saved, and the
    // rest once every file is.
    void release_configurations() {
        m_configs.clear();
        m_creators.clear();
        U2B2_CFG_DB_MANAGER::destroy_instance();
        m_abstraction.reset();
        if (m_bridge) {
            delete m_bridge->get_atom_netlist();
            delete m_bridge->get_route_netlist();
            m_bridge.reset();
        }
    }

    void tear_down() {
        A2C_INTERFACE::destroy_instance();
        DBCM_BUNDLE_SINGLETON::destroy_instance();
        m_walker.reset();
        cga_set_current_interface(nullptr);
        m_parameters.reset();
    }

    CDB_CHIP_DB_ENTRY* m_chip_entry;
    std::span<HOST_FLOW_CREATOR const> m_rows;
    DBCM_DB_MANAGER* m_models = nullptr;
    DBCM_DEVICE const* m_device = nullptr;
    U2B2_CFG_DB_MANAGER* m_locations = nullptr;
    std::unique_ptr<CGA_INTERFACE> m_parameters;
    std::unique_ptr<U2B2_PORT_MAP_DB> m_port_maps;
    std::unique_ptr<U2B2_BLC_WALKER> m_walker;
    std::unique_ptr<U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE> m_bridge;
    std::unique_ptr<U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION> m_abstraction;
    std::vector<RUN_CREATOR> m_creators;
    std::vector<RUN_CONFIG> m_configs;
    HOST_FLOW_RESULT m_result;
};

} // namespace

HOST_FLOW_RESULT host_run_mapping_flow(CDB_CHIP_DB_ENTRY* chip, std::span<HOST_FLOW_CREATOR const> creators) {
    MSG_CHECK_MSG(chip && chip->get_atom_netlist(), "The flow needs a chip with atoms");
    return MAPPING_FLOW(chip, creators).run();
}

std::string host_chip_file_path() {
    std::optional<std::string> const revision = gen_get_current_revision_name();
    MSG_CHECK_MSG(revision.has_value(), "No revision is open");
    return gen_generate_pdb_filename(*revision, "host_chip");
}
