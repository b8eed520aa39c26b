// The UIB port maps. There is no table of block ports: an atom port bit maps onto exactly the block-model
// ports behind the graph ports that the port binder bound it to. The timing map also gives every bound
// clock a register port on the same block port, flagged register when the clock is driven and unregister
// when it is not.
#include "db/u2b2/uib/u2b2_kd_uib_config_creator_module.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_bound_term_visitor.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "host/design/cdb_ibr_graph.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device.h"

namespace {

/// The register port of a clock input, by the atom's type.
struct CLOCK_REGISTER {
    DB_INPUT_PORT_TYPE m_clock;
    char const* m_write_slice;
    /// Null where a read slice has no such clock.
    char const* m_read_slice;
};

// clang-format off
constexpr CLOCK_REGISTER s_clock_registers[] = {
    // clock               write slice            any other slice
    {DB_IPORT_CLK0,        "register_clockw0",    "register_clockr0"},
    {DB_IPORT_CLK1,        "register_clock1",     "register_clock1"},
    {DB_IPORT_EXT_CLK,     "register_clockw2",    nullptr},
};
// clang-format on

/// The register symbol of a clock input of an atom of that type; null for an input that is no clock.
VSYM clock_register(VSYM clock, bool write_slice) {
    for (CLOCK_REGISTER const& row : s_clock_registers) {
        if (U2B2_NETLIST::iterm_type_symbol(row.m_clock) != clock)
            continue;
        char const* const name = write_slice ? row.m_write_slice : row.m_read_slice;
        U2B2_CDB_CHECK_MSG(name != nullptr, "Unexpected clock type");
        return VSYM::use(U2B2_LOGICAL_PORT::REGISTER, name);
    }
    return {};
}

U2B2_NETLIST::NODE_PTR node_of(U2B2_NETLIST::NETLIST* atom_netlist, unsigned atom_id) {
    U2B2_NETLIST::NODE_PTR node = atom_netlist->get_node(atom_id);
    U2B2_CDB_CHECK_MSG(node, "!atom_node.is_null()");
    return node;
}

/// Whether the configuration's first atom is a write or read slice.
bool holds_uib_slices(U2B2_CONFIG const* config) {
    static BASIC_ATOM_TYPE_SYMBOL const wdrc("UIB_WDRC");
    static BASIC_ATOM_TYPE_SYMBOL const rdrc("UIB_RDRC");
    if (config->m_atom_ids.empty())
        return false;
    VSYM const type = node_of(atom_netlist_of(config), *config->m_atom_ids.begin())->get_basic_type();
    return type == wdrc || type == rdrc;
}

/// The id of the block-model port behind the graph port, on the configuration's instance.
VGL::UID32 block_port_id(U2B2_CONFIG const* config, DBCM_CHIP const* chip, unsigned graph_port) {
    DBCM_INSTANCE const* const instance = chip->get_instance(config->m_instance_path);
    U2B2_CDB_CHECK_MSG(instance != nullptr, "instance != NULL");
    CDB_IBR_BCM_PORT const ibr_bcm_port =
        config->m_block->graph()->ibr_node_to_bcm_port(config->m_block->get_port_name(graph_port));
    U2B2_CDB_CHECK(ibr_bcm_port.m_top_level);
    return chip->get_device()->get_port_id(instance->get_path(), ibr_bcm_port.m_port);
}

} // namespace

void U2B2_KD_UIB_CONFIG_CREATOR_MODULE::port_map_timing(U2B2_PORT_MAP_DB* port_map_db,
                                                        U2B2_CONFIG const* config, DBCM_CHIP const* chip) {
    if (holds_uib_slices(config))
        port_map_uib_timing(port_map_db, config, chip);
}

void U2B2_KD_UIB_CONFIG_CREATOR_MODULE::port_map_top_level(U2B2_PORT_MAP_DB* port_map_db,
                                                           U2B2_CONFIG const* config, DBCM_CHIP const* chip) {
    if (holds_uib_slices(config))
        port_map_uib_top_level(port_map_db, config, chip);
}

void U2B2_KD_UIB_CONFIG_CREATOR_MODULE::map_all_ports(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config,
                                                      DBCM_CHIP const* chip,
                                                      std::vector<unsigned int>::const_iterator graph_port,
                                                      U2B2_LOGICAL_PORT logical, bool timing) {
    db->map(logical, block_port_id(config, chip, *graph_port),
            timing ? U2B2_PORT_MAP_TYPE_ENUM::TIMING : U2B2_PORT_MAP_TYPE_ENUM::TOP_LEVEL);
}

void U2B2_KD_UIB_CONFIG_CREATOR_MODULE::port_map_uib_top_level(U2B2_PORT_MAP_DB* db,
                                                               U2B2_CONFIG const* config,
                                                               DBCM_CHIP const* chip) {
    U2B2_CDB_CHECK_MSG(config->m_instance_path != nullptr, "BCM HPATH should not be NULL");
    u2b2_visit_bound_terms(config, [&](U2B2_BOUND_TERM const& term) {
        for (auto graph_port = term.m_graph_ports.begin(); graph_port != term.m_graph_ports.end();
             ++graph_port)
            map_all_ports(db, config, chip, graph_port, term.logical_port(), false);
    });
}

void U2B2_KD_UIB_CONFIG_CREATOR_MODULE::port_map_uib_timing(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config,
                                                            DBCM_CHIP const* chip) {
    static BASIC_ATOM_TYPE_SYMBOL const wdrc("UIB_WDRC");
    U2B2_CDB_CHECK_MSG(config->m_instance_path != nullptr, "BCM HPATH should not be NULL");
    u2b2_visit_bound_terms(config, [&](U2B2_BOUND_TERM const& term) {
        U2B2_LOGICAL_PORT const bit = term.logical_port();
        if (!term.m_iterm) {
            for (auto graph_port = term.m_graph_ports.begin(); graph_port != term.m_graph_ports.end();
                 ++graph_port)
                map_all_ports(db, config, chip, graph_port, bit, true);
            return;
        }
        bool const write_slice = term.m_node->get_basic_type() == wdrc;
        for (unsigned const graph_port : term.m_graph_ports) {
            VGL::UID32 const id = block_port_id(config, chip, graph_port);
            db->map(bit, id, U2B2_PORT_MAP_TYPE_ENUM::TIMING);
            VSYM const register_name = clock_register(bit.m_port_id, write_slice);
            if (register_name.is_null())
                continue;
            U2B2_LOGICAL_PORT clock_register_port(bit.m_atom_id, register_name, 0);
            bool const driven = static_cast<bool>(term.m_iterm->get_source());
            clock_register_port.m_is_register = driven;
            clock_register_port.m_is_unregister = !driven;
            db->map(clock_register_port, id, U2B2_PORT_MAP_TYPE_ENUM::TIMING);
        }
    });
}
