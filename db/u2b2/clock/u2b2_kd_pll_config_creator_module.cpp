/*
 * Gives stand-alone PLL instances their configuration and later turns the ports of the IOPLL atoms
 * placed in them into physical port ids. Both port-map entry points run the same walk over the
 * configuration's atoms and differ only in whether the ids are recorded. In that walk a connected
 * term is looked up in a fixed table to get a block port name, and the device resolves that name
 * below the configuration's instance path. The configuration therefore needs its path, its atoms
 * and its netlist bridge before a port map is asked for.
 */
#include "db/u2b2/clock/u2b2_kd_pll_config_creator_module.h"

#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_instance_config.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dbcm_device.h"
#include "host/names/db_port_type_enums.h"

#include <fmt/format.h>

#include <array>
#include <string>

namespace {

/// One port of an IOPLL atom and the block port it leads to. The block port is the format filled with
/// the term's bit index; with `m_named`, with the port type's name before it.
struct IOPLL_PORT_ROW {
    // Decides which of the two port enums m_port_type is cast to, so an input row and an output
    // row may carry the same number without clashing.
    bool m_input;
    int m_port_type;
    // With m_named or m_indexed this is a format string that is parsed only at run time; its
    // placeholders must fit the arguments iopll_block_port passes, because the compiler does not
    // check them.
    char const* m_block_port;
    // Takes precedence over m_indexed in the lookup and supplies two arguments, the name and then
    // the index.
    bool m_named = false;
    // When neither flag is set, the bit index is dropped and any bit of that port type leads to
    // the same block port.
    bool m_indexed = false;
};

// clang-format off
constexpr IOPLL_PORT_ROW IOPLL_PORTS[] = {
    {true,  DB_IPORT_CORE_REFCLK,    "coreclkin"},
    {true,  DB_IPORT_DPRIO_ADDRESS,  "reg_addr[{}]",   false, true},
    {true,  DB_IPORT_PLL_CASCADE_IN, "refclkin"},
    {true,  DB_IPORT_REFCLK,         "ioclkin[{}]",    false, true},
    {true,  DB_IPORT_RST_N,          "nreset"},
    {true,  DB_IPORT_CLKEN,          "{}[{}]",         true,  true},
    {true,  DB_IPORT_CNT_SEL,        "{}[{}]",         true,  true},
    {true,  DB_IPORT_WRITEDATA,      "{}[{}]",         true,  true},
    {false, DB_OPORT_OUTCLK,         "pllcout[{}]",    false, true},
    {false, DB_OPORT_LOCK,           "pll_locked"},
};
// clang-format on

constexpr std::size_t OUTCLK_ROW = 8;

/// The rows' port symbols, interned once, in "ITERM" or "OTERM".
std::array<VSYM, std::size(IOPLL_PORTS)> const& iopll_port_symbols() {
    // Built on the first call rather than at load. Entry n belongs to IOPLL_PORTS[n], and
    // iopll_block_port relies on the two arrays sharing that index.
    static std::array<VSYM, std::size(IOPLL_PORTS)> const symbols = [] {
        std::array<VSYM, std::size(IOPLL_PORTS)> interned;
        for (std::size_t row = 0; row < std::size(IOPLL_PORTS); ++row) {
            IOPLL_PORT_ROW const& port = IOPLL_PORTS[row];
            // The cast picks the overload, so an input number is never looked up among the output
            // names.
            char const* const name =
                port.m_input
                    ? DBS_TRANSLATOR::get_debug_string_name(static_cast<DB_INPUT_PORT_TYPE>(port.m_port_type))
                    : DBS_TRANSLATOR::get_debug_string_name(
                          static_cast<DB_OUTPUT_PORT_TYPE>(port.m_port_type));
            interned[row] =
                VSYM::use(port.m_input ? ITERM_SYMBOL::my_namespace() : OTERM_SYMBOL::my_namespace(), name);
        }
        return interned;
    }();
    return symbols;
}

/// The block port of a term of that type and bit; empty when the table has no row for it.
std::string iopll_block_port(bool input, VSYM type, unsigned short index) {
    auto const& symbols = iopll_port_symbols();
    // The first row that matches in direction and symbol wins. An input of type DB_IPORT_REFCLK
    // with bit 2 matches row 3, whose "ioclkin[{}]" becomes "ioclkin[2]"; an output of type
    // DB_OPORT_LOCK matches row 9 and gives "pll_locked".
    for (std::size_t row = 0; row < std::size(IOPLL_PORTS); ++row) {
        IOPLL_PORT_ROW const& port = IOPLL_PORTS[row];
        if (port.m_input != input || symbols[row] != type)
            continue;
        // Must be tested before m_indexed: the named rows set both flags, and the branch below
        // would pass one argument to a format with two placeholders, which makes fmt throw.
        if (port.m_named)
            return fmt::format(fmt::runtime(port.m_block_port), symbols[row].cname(), index);
        if (port.m_indexed)
            return fmt::format(fmt::runtime(port.m_block_port), index);
        return port.m_block_port;
    }
    // An empty result is the only sign of a miss; iopll_port_map turns it into a fatal error.
    return {};
}

void map_port(U2B2_PORT_MAP_DB* db, U2B2_CONFIG const* config, DBCM_DEVICE const* device, unsigned atom_id,
              VSYM type, unsigned short index, std::string const& block_port, bool top_level) {
    u2b2_cdb_msg_debug("IOPLL getting phys id for bcm_hpath = %s",
                       config->m_instance_path->get_name().cname());
    // The device is asked in both modes, so the timing pass makes the same queries as the
    // top-level pass; only the latter stores the answer.
    VGL::UID32 const id = device->get_port_id(config->m_instance_path, BCM_SYMBOL(block_port.c_str()));
    U2B2_LOGICAL_PORT const port(atom_id, type, index);
    if (top_level)
        db->map(port, id, U2B2_PORT_MAP_TYPE_ENUM::TOP_LEVEL);
}

} // namespace

void U2B2_KD_PLL_CONFIG_CREATOR_MODULE::create_configs(DBCM_INTENT_INSTANCE const* instance,
                                                       U2B2_CFG_DB* db) {
    static BCM_SYMBOL const PLL("PLL");
    static BCM_SYMBOL const pm_iopll("pm_iopll");
    static BCM_SYMBOL const pm_cmu_fpll("pm_cmu_fpll");
    BCM_SYMBOL const type = instance->get_type();
    // Other block types also pass through here and are left without a configuration; this is not
    // an error.
    if (type != pm_iopll && type != pm_cmu_fpll)
        return;
    // A PLL inside another block is configured by that block's creator.
    if (instance->get_parent())
        return;
    // The port maps name the block's ports by the path; the first configuration stored stays.
    u2b2_create_instance_config(instance, db, PLL);
}

void U2B2_KD_PLL_CONFIG_CREATOR_MODULE::populate_config(U2B2_CONFIG*, CDB_CHIP_DB_ENTRY*,
                                                        DBCM_DEVICE const*) {}

// The false flag suppresses only the recording. The map must still not be null, because
// iopll_port_map checks it before the flag matters.
void U2B2_KD_PLL_CONFIG_CREATOR_MODULE::port_map_timing(U2B2_PORT_MAP_DB* port_map_db,
                                                        U2B2_CONFIG const* config, DBCM_CHIP const* chip) {
    iopll_port_map(port_map_db, config, chip, false);
}

void U2B2_KD_PLL_CONFIG_CREATOR_MODULE::port_map_top_level(U2B2_PORT_MAP_DB* port_map_db,
                                                           U2B2_CONFIG const* config, DBCM_CHIP const* chip) {
    iopll_port_map(port_map_db, config, chip, true);
}

// Walks the atoms twice over their terms, inputs first and then outputs, and handles one term at a
// time. A fatal port may therefore be met after earlier ports were already mapped.
void U2B2_KD_PLL_CONFIG_CREATOR_MODULE::iopll_port_map(U2B2_PORT_MAP_DB* port_map_db,
                                                       U2B2_CONFIG const* config, DBCM_CHIP const* chip,
                                                       bool top_level) {
    static VSYM const IOPLL = VSYM::use(BASIC_ATOM_TYPE_SYMBOL::my_namespace(), "IOPLL");
    U2B2_CDB_CHECK_MSG(port_map_db, "port_map_db");
    U2B2_CDB_CHECK_MSG(config, "config");
    U2B2_CDB_CHECK_MSG(chip, "chip");
    // The bridge is handed to the configuration from outside through set_netlist_bridge, so that
    // call has to come before any port map.
    U2B2_NETLIST::ATOM_ROUTE_NETLIST_BRIDGE const* const bridge = config->get_netlist_bridge();
    U2B2_CDB_CHECK_MSG(bridge, "bridge != NULL");
    U2B2_NETLIST::NETLIST* const atom_netlist = bridge->get_atom_netlist();
    U2B2_CDB_CHECK_MSG(atom_netlist, "atom_netlist != NULL");
    DBCM_DEVICE const* const device = chip->get_device();
    for (unsigned const atom_id : config->m_atom_ids) {
        U2B2_NETLIST::NODE_PTR const atom_node = atom_netlist->get_node(atom_id);
        U2B2_CDB_CHECK_MSG(atom_node, "!atom_node.is_null()");
        // A configuration may hold atoms of other types; they are skipped, not rejected.
        if (atom_node->get_basic_type() != IOPLL)
            continue;
        for (U2B2_NETLIST::ITERM_ITERATOR_PTR term = atom_node->iterm_begin(), end = atom_node->iterm_end();
             *term != *end; ++*term) {
            U2B2_NETLIST::ITERM_PTR const iterm = **term;
            // Skipped before the table lookup, so an input type without a row is tolerated as long
            // as nothing is connected to it.
            if (!iterm || !iterm->is_connected())
                continue;
            std::string const block_port = iopll_block_port(true, iterm->get_type(), iterm->get_index());
            U2B2_CDB_CHECK_MSG(!block_port.empty(), "Unrecognized iterm port");
            map_port(port_map_db, config, device, atom_id, iterm->get_type(), iterm->get_index(), block_port,
                     top_level);
        }
        for (U2B2_NETLIST::OTERM_ITERATOR_PTR term = atom_node->oterm_begin(), end = atom_node->oterm_end();
             *term != *end; ++*term) {
            U2B2_NETLIST::OTERM_PTR const oterm = **term;
            // For outputs, fanout takes the place of the connection test; an output that drives
            // nothing needs no row in the table.
            if (!oterm || !oterm->has_fanout())
                continue;
            u2b2_cdb_msg_debug("oterm symbol = %s, index = %d", oterm->get_type().cname(),
                               oterm->get_index());
            // OUTCLK_ROW counts table rows from 0, and row 8 is DB_OPORT_OUTCLK. A row inserted
            // above it shifts the position, and this log line would then name another port.
            u2b2_cdb_msg_debug("outclk symbol = %s", iopll_port_symbols()[OUTCLK_ROW].cname());
            std::string const block_port = iopll_block_port(false, oterm->get_type(), oterm->get_index());
            U2B2_CDB_CHECK_MSG(!block_port.empty(), "Unrecognized oterm port");
            map_port(port_map_db, config, device, atom_id, oterm->get_type(), oterm->get_index(), block_port,
                     top_level);
        }
    }
}
