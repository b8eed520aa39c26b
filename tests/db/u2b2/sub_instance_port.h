// A graph port whose block-model port belongs to a sub-instance of the block, not to the block itself, has
// no port id on the block. Every creator that maps bound graph ports must stop at such a port in both of its
// maps rather than map it to a port of the wrong instance.
#pragma once

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/dbcm_chip.h"
#include "tests/support/fatal.h"

#include <memory>

/// The one port of a block of its own type, and the sub-instance whose block port stands behind it.
struct SUB_INSTANCE_PORT {
    char const* m_block_type;
    char const* m_graph_port;
    char const* m_bcm_port;
    char const* m_sub_instance;
};

/// Binds the port to bit 0 of the atom's input, gives the configuration that block, and expects both maps to
/// stop at the port. The configuration's block is cleared again afterwards.
template <class CREATOR>
void expect_both_maps_stop_at(SUB_INSTANCE_PORT const& port, CDB_ATOM_NODE const* atom,
                              DB_INPUT_PORT_TYPE type, CREATOR& creator, U2B2_PORT_MAP_DB* maps,
                              U2B2_CONFIG* config, DBCM_CHIP const* chip) {
    std::unique_ptr<CDB_IBR_GRAPH> const graph =
        CDB_IBR_GRAPH_BUILDER::new_graph(CDB_IBR_SYMBOL(port.m_block_type));
    CDB_IBR_GRAPH_BUILDER(*graph).add_port(CDB_IBR_SYMBOL(port.m_graph_port), BCM_SYMBOL(port.m_bcm_port),
                                           port.m_sub_instance, false);
    std::unique_ptr<CDB_IBR_BLOCK> const block = CDB_IBR_GRAPH_BUILDER::new_block(graph.get());
    block->bind_graph_port_to_logical_port(
        CDB_IBR_SYMBOL(port.m_graph_port),
        CDB_IBR_LOGICAL_PORT(atom->get_id(), U2B2_NETLIST::iterm_type_symbol(type), 0));
    config->m_block = block.get();
    EXPECT_FATAL(creator.port_map_top_level(maps, config, chip), ": ibr_bcm_port.m_top_level\n");
    EXPECT_FATAL(creator.port_map_timing(maps, config, chip), ": ibr_bcm_port.m_top_level\n");
    config->m_block = nullptr;
}
