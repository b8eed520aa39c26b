// The creator of the transceiver blocks. A transceiver is a tree of intents mirrored by a tree of paths;
// each intent of a type that takes part in a port map gets a configuration of type "hssi" whose children
// mirror its path (below the top level only while timing maps are on).
//
// A transceiver has no table of ports: its port maps come from its intra-block routing. populate_config
// walks the block from every input and bidirectional top-level port, one walker per kind of map; the port
// maps then map each atom port that a walk reached from a top-level port onto that port, mark the atom
// ports reached otherwise, and at last mark every connected atom port that still has no top-level map.
// The walkers keep their records across blocks until the next create_configs, so the host's driver runs
// every create_configs before the first populate_config.
#pragma once

#include "db/u2b2/framework/u2b2_blc_walker.h"
#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "db/u2b2/framework/u2b2_register_mapping.h"
#include "db/u2b2/hssi/u2b2_kd_hssi_common_module.h"

#include <list>
#include <memory>
#include <string>

class DBCM_INTENT;
class CDB_ATOM_ITERM;
class CDB_ATOM_OTERM;

class U2B2_CDB_API U2B2_KD_HSSI_CONFIG_CREATOR_MODULE : public U2B2_CONFIG_CREATOR_MODULE,
                                                        public U2B2_BLC_VISITOR,
                                                        private U2B2_KD_HSSI_COMMON_MODULE {
public:
    /// Makes both walkers, which read the current device.
    U2B2_KD_HSSI_CONFIG_CREATOR_MODULE();
    ~U2B2_KD_HSSI_CONFIG_CREATOR_MODULE() override;
    U2B2_KD_HSSI_CONFIG_CREATOR_MODULE(U2B2_KD_HSSI_CONFIG_CREATOR_MODULE const&) = delete;
    U2B2_KD_HSSI_CONFIG_CREATOR_MODULE& operator=(U2B2_KD_HSSI_CONFIG_CREATOR_MODULE const&) = delete;

    /// A transceiver instance gets its configurations, and both walkers forget what they recorded; any
    /// other instance is left alone.
    void create_configs(DBCM_INTENT_INSTANCE const* instance, U2B2_CFG_DB* db) override;
    /// One intent at its path, then (with timing maps on) its child intents at the path's elements of
    /// their names. Fatal for an intent without a block and for a child without its path element.
    void create_configs(DBCM_INTENT const* intent, BCM_HPATH const* path, U2B2_CFG_DB* db);
    /// The walks of the top-level kind, then of the timing kind while timing maps are on.
    void populate_config(U2B2_CONFIG* cfg, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device) override;
    void port_map_timing(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* cfg, DBCM_CHIP const* chip) override;
    void port_map_top_level(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* cfg, DBCM_CHIP const* chip) override;
    /// Sets the inversion bit of the one top-level port of each connected input of a top-level block.
    void rpi_map(U2B2_PORT_MAP_DB const* db, U2B2_CONFIG const* cfg, DBCM_CHIP* chip) override;
    /// Does nothing.
    virtual void port_map(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* cfg, CDB_CHIP_DB_ENTRY const* chip_entry,
                          DBCM_CHIP const* chip);

    // The visitor does nothing: what counts is what the walker records.
    void visit_edge(U2B2_CONFIG* cfg, std::string const& from_block, std::string const& from_port,
                    unsigned from_index, std::string const& to_block, std::string const& to_port,
                    unsigned to_index) override;
    void visit_edge_into_atom(U2B2_CONFIG* cfg, std::string const& from_block, std::string const& from_port,
                              unsigned from_index, DB_INPUT_PORT_TYPE type, unsigned short index,
                              U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> const* atom) override;
    void visit_edge_from_atom(U2B2_CONFIG* cfg, U2B2_NETLIST::U2B2_AUTO_PTR<U2B2_NETLIST::NODE> const& atom,
                              DB_OUTPUT_PORT_TYPE type, unsigned short index, std::string const& to_block,
                              std::string const& to_port, unsigned to_index) override;
    virtual std::list<VGL::UID32> get_top_level_physical_ports(CDB_ATOM_ITERM* iterm);
    virtual std::list<VGL::UID32> get_top_level_physical_ports(CDB_ATOM_OTERM* oterm);

    /// The walks of one kind for one configuration.
    void intuit_port_maps(U2B2_CONFIG* cfg, CDB_CHIP_DB_ENTRY* chip, DBCM_DEVICE const* device,
                          U2B2_PORT_MAP_TYPE_ENUM kind);
    /// The maps and marks of one kind for one configuration. Fatal for a recorded top-level port that the
    /// block does not declare, even as port[0] of a scalar port.
    void port_map(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* cfg, DBCM_CHIP const* chip,
                  U2B2_PORT_MAP_TYPE_ENUM kind);
    /// Marks every connected input and every output with fanout of the configuration's atoms that has
    /// neither a top-level map nor a mark.
    void mark_atom_ports_as_unmap(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* cfg, DBCM_CHIP const* chip);

    // Offered for transceiver settings in "cc_HSSI", which no step writes.
    BCM_SYMBOL get_config_type(U2B2_CONFIG* cfg) const;
    static VSYM vsym(char const* name);
    static VSYM indexed_vsym(char const* format, unsigned index);
    static BCM_SYMBOL indexed_bsym(char const* format, unsigned index);
    void set_attribute(U2B2_CONFIG* cfg, VSYM const& name, VSYM const& value);

    // Register mappings are queued, but this creator commits none.
    void add_register_mapping(unsigned atom_id, VSYM port, VGL::UID32 port_id);
    void add_unregister_mapping(unsigned atom_id, VSYM port, VGL::UID32 port_id);
    void commit_register_mappings_for_atom(U2B2_PORT_MAP_DB* db, unsigned atom_id);
    void commit_register_mapping(U2B2_PORT_MAP_DB* db, REGISTER_MAPPING record, unsigned short offset);

    U2B2_BLC_WALKER* get_walker(U2B2_PORT_MAP_TYPE_ENUM kind) const;

private:
    REGISTER_MAPPING_LIST m_register_mappings;
    DBCM_DEVICE const* m_device = nullptr;
    std::unique_ptr<U2B2_BLC_WALKER> m_top_level_walker;
    std::unique_ptr<U2B2_BLC_WALKER> m_timing_walker;
};
