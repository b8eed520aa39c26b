/*
 * Writes and reads the settings of a configuration as named properties in the configuration
 * itself. Most methods forward to the property functions shared by the sliced blocks; the work
 * done here is placing an atom in its slice and deciding the paths of its control inputs. For a
 * path, set_ucb_input_port_info walks the inputs of the atom's kind, set_ucb_type asks the block
 * which graph port is bound to the input and translates it through the kind's line table, and
 * set_port_path_info stores the number. The port binder must have run on the block before that, or
 * the inputs look unbound.
 */
#include "db/u2b2/uib/u2b2_uib_config_helper.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "db/u2b2/framework/u2b2_control_line_names.h"
#include "db/u2b2/framework/u2b2_slice_properties.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "host/core/mem_containers.h"
#include "host/design/cdb_ibr_graph.h"

#include <array>
#include <span>
#include <vector>

namespace {

using UCB_PORT_TYPE = U2B2_UIB_CONFIG_HELPER::UCB_PORT_TYPE;

/// A graph port that a control input may be bound to, and the path that it stands for.
struct UCB_LINE {
    char const* m_graph_port;
    UCB_PORT_TYPE m_path;
};

/// What one kind of slice has: its control inputs in the order in which their paths are decided, and the
/// graph ports that its binder's control rows can give them.
struct UCB_SLICE_KIND {
    char const* m_basic_type;
    std::span<DB_INPUT_PORT_TYPE const> m_inputs;
    std::span<UCB_LINE const> m_lines;
};

// clang-format off
constexpr DB_INPUT_PORT_TYPE s_wdrc_inputs[] = {DB_IPORT_CLK0, DB_IPORT_CLK1, DB_IPORT_EXT_CLK, DB_IPORT_ENA0,
                                                DB_IPORT_ACLR};
// Without an EXT_CLK entry, set_ucb_input_port_info stores nothing for that input of a read slice,
// so a later query answers UCB_INVALID and not UCB_NONE.
constexpr DB_INPUT_PORT_TYPE s_rdrc_inputs[] = {DB_IPORT_CLK0, DB_IPORT_CLK1, DB_IPORT_ENA0, DB_IPORT_ACLR};

// Must list each line that the binder's write table can give, local and global: a bound line
// missing here would be recorded as UCB_INVALID.
constexpr UCB_LINE s_wdrc_lines[] = {
    {IBR_LSIMC,  U2B2_UIB_CONFIG_HELPER::UCB_LSIMC},
    {IBR_CLKMX0, U2B2_UIB_CONFIG_HELPER::UCB_CLKMX0},
    {IBR_LSIMA,  U2B2_UIB_CONFIG_HELPER::UCB_LSIMA},
    {IBR_CLKMX2, U2B2_UIB_CONFIG_HELPER::UCB_CLKMX2},
    {IBR_CLKMX3, U2B2_UIB_CONFIG_HELPER::UCB_CLKMX3},
    {IBR_LSIME,  U2B2_UIB_CONFIG_HELPER::UCB_LSIME},
    {IBR_LSIMB,  U2B2_UIB_CONFIG_HELPER::UCB_LSIMB},
};
constexpr UCB_LINE s_rdrc_lines[] = {
    {IBR_LSIMD,  U2B2_UIB_CONFIG_HELPER::UCB_LSIMD},
    {IBR_CLKMX1, U2B2_UIB_CONFIG_HELPER::UCB_CLKMX1},
    {IBR_LSIMA,  U2B2_UIB_CONFIG_HELPER::UCB_LSIMA},
    {IBR_CLKMX2, U2B2_UIB_CONFIG_HELPER::UCB_CLKMX2},
    {IBR_LSIMF,  U2B2_UIB_CONFIG_HELPER::UCB_LSIMF},
    {IBR_LSIMB,  U2B2_UIB_CONFIG_HELPER::UCB_LSIMB},
};

constexpr UCB_SLICE_KIND s_slice_kinds[] = {
    {"UIB_WDRC", s_wdrc_inputs, s_wdrc_lines},
    {"UIB_RDRC", s_rdrc_inputs, s_rdrc_lines},
};
// clang-format on

constexpr char PHYSICAL_PATH[] = "PHYSICAL_PATH";

/// A slice kind with its names interned.
struct SLICE_KIND {
    BASIC_ATOM_TYPE_SYMBOL m_basic_type;
    // Still a view of the constant array, which lives as long as the program; the lines are copied
    // because their names are turned into symbols.
    std::span<DB_INPUT_PORT_TYPE const> m_inputs;
    MEM_VECTOR<std::pair<CDB_IBR_SYMBOL, UCB_PORT_TYPE>> m_lines;
};

/// The kind of a write or read slice; fatal for any other atom type.
SLICE_KIND const& slice_kind_of(VSYM basic_type) {
    // Interned once, on the first call. The references handed out point into this array and stay
    // valid until the program ends.
    static auto const kinds = [] {
        std::array<SLICE_KIND, std::size(s_slice_kinds)> interned;
        for (std::size_t kind = 0; kind < interned.size(); ++kind) {
            interned[kind].m_basic_type = BASIC_ATOM_TYPE_SYMBOL(s_slice_kinds[kind].m_basic_type);
            interned[kind].m_inputs = s_slice_kinds[kind].m_inputs;
            for (UCB_LINE const& line : s_slice_kinds[kind].m_lines)
                interned[kind].m_lines.emplace_back(CDB_IBR_SYMBOL(line.m_graph_port), line.m_path);
        }
        return interned;
    }();
    for (SLICE_KIND const& kind : kinds)
        if (kind.m_basic_type == basic_type)
            return kind;
    U2B2_CDB_FATAL("unexpected atom type");
}

VSYM basic_type_of(U2B2_CONFIG* config, unsigned atom_id) {
    U2B2_NETLIST::NODE_PTR const node = atom_netlist_of(config)->get_node(atom_id);
    U2B2_CDB_CHECK_MSG(node, "!atom_node.is_null()");
    return node->get_basic_type();
}

// The name becomes part of the property key, so storing and reading must both go through here to
// meet at the same key.
char const* port_name(DB_INPUT_PORT_TYPE port) {
    return DBS_TRANSLATOR::get_debug_string_name(port);
}

} // namespace

BCM_SYMBOL U2B2_UIB_CONFIG_HELPER::get_slice_symbol(unsigned int slice, std::string const& name) {
    return u2b2_slice_property_key(slice, name);
}

BCM_SYMBOL U2B2_UIB_CONFIG_HELPER::get_atom_property_symbol(unsigned int atom_id, std::string const& name) {
    return u2b2_atom_property_key(atom_id, name);
}

BCM_SYMBOL U2B2_UIB_CONFIG_HELPER::get_atom_port_symbol(unsigned int atom_id, std::string const& port_name,
                                                        unsigned int index, std::string const& name) {
    return u2b2_atom_port_property_key(atom_id, port_name, index, name);
}

int U2B2_UIB_CONFIG_HELPER::get_slice_int_property(U2B2_CONFIG* config, unsigned int slice,
                                                   std::string const& name) {
    return u2b2_get_slice_int_property(config, slice, name);
}

int U2B2_UIB_CONFIG_HELPER::get_atom_int_property(U2B2_CONFIG* config, unsigned int atom_id,
                                                  std::string const& name) {
    return u2b2_get_atom_int_property(config, atom_id, name);
}

void U2B2_UIB_CONFIG_HELPER::set_slice_property(U2B2_CONFIG* config, unsigned int slice,
                                                std::string const& name, int value, bool overwrite) {
    u2b2_set_slice_property(config, slice, name, value, overwrite);
}

void U2B2_UIB_CONFIG_HELPER::set_atom_property(U2B2_CONFIG* config, unsigned int atom_id,
                                               std::string const& name, int value, bool overwrite) {
    u2b2_set_atom_property(config, atom_id, name, value, overwrite);
}

BCM_SYMBOL U2B2_UIB_CONFIG_HELPER::get_custom_symbol_property(U2B2_CONFIG* config, std::string const& name) {
    return u2b2_get_custom_symbol_property(config, name);
}

void U2B2_UIB_CONFIG_HELPER::set_custom_symbol_property(U2B2_CONFIG* config, std::string const& name,
                                                        std::string const& value, bool check) {
    u2b2_set_custom_symbol_property(config, name, value, check);
}

void U2B2_UIB_CONFIG_HELPER::set_port_path_info(U2B2_CONFIG* config, unsigned int atom_id,
                                                DB_INPUT_PORT_TYPE port, unsigned int index,
                                                UCB_PORT_TYPE value) {
    u2b2_set_atom_port_property(config, atom_id, port_name(port), index, PHYSICAL_PATH, value);
}

U2B2_UIB_CONFIG_HELPER::UCB_PORT_TYPE U2B2_UIB_CONFIG_HELPER::get_port_path_info(U2B2_CONFIG* config,
                                                                                 unsigned int atom_id,
                                                                                 DB_INPUT_PORT_TYPE port,
                                                                                 unsigned int index) {
    // The optional keeps a missing entry apart from UCB_LSIMC, whose number is 0.
    std::optional<int> const stored =
        u2b2_get_atom_port_property(config, atom_id, port_name(port), index, PHYSICAL_PATH);
    return stored ? static_cast<UCB_PORT_TYPE>(*stored) : UCB_INVALID;
}

void U2B2_UIB_CONFIG_HELPER::populate_atom_slice_index(U2B2_CONFIG* config, unsigned int atom_id) {
    DBCM_COORDINATE const location = atom_netlist_of(config)->get_location(atom_id, false);
    // The casts read the location as signed 16-bit numbers, so that 0xFFFF as a sub-location comes
    // out as -1 and stops at the lower bound below.
    int const x = static_cast<std::int16_t>(location.x());
    int const y = static_cast<std::int16_t>(location.y());
    int const slice_z_location = static_cast<std::int16_t>(location.sub_location());
    U2B2_CDB_CHECK(slice_z_location >= 0);
    U2B2_CDB_CHECK(slice_z_location < U2B2_UIB_CONFIG_HELPER_MAX_SLICES);
    // With overwriting off, a second atom in the same slice is fatal here, and so is a second call
    // for the same atom. Atom 7 at sub-location 3 stores 7 under "SLICE_3__ATOM_ID" and 3 under
    // "ATOM_7__Z".
    set_slice_property(config, static_cast<unsigned>(slice_z_location), "ATOM_ID", static_cast<int>(atom_id),
                       false);
    set_atom_property(config, atom_id, "X", x, false);
    set_atom_property(config, atom_id, "Y", y, false);
    set_atom_property(config, atom_id, "Z", slice_z_location, false);
}

void U2B2_UIB_CONFIG_HELPER::set_ucb_type(U2B2_CONFIG* config, unsigned int atom_id,
                                          DB_INPUT_PORT_TYPE port) {
    VSYM const basic_type = basic_type_of(config, atom_id);
    U2B2_CDB_CHECK_MSG(config->m_block != nullptr, "config->m_block != NULL");
    // Looks from the atom port back to the graph ports, the reverse of how the binder records
    // them, so atom id, port type and bit must match the binder's key.
    std::vector<unsigned> const& ibr_port_ids = config->m_block->get_graph_ports_from_logical_port(
        CDB_IBR_LOGICAL_PORT(atom_id, U2B2_NETLIST::iterm_type_symbol(port), 0));
    // An unbound input keeps this value, and the atom's kind is then not looked up. An EXT_CLK
    // that is not global ends up here, since its row names "INVALID" and binding that keeps
    // nothing.
    UCB_PORT_TYPE value = UCB_NONE;
    if (!ibr_port_ids.empty()) {
        // One property holds one path, so an input bound to two graph ports could not be recorded.
        U2B2_CDB_CHECK(ibr_port_ids.size() <= 1);
        CDB_IBR_SYMBOL const bound = config->m_block->get_port_name(ibr_port_ids.front());
        // Stands unless a row matches. For CLK0 of a write slice, IBR_LSIMC gives UCB_LSIMC, which
        // is 0, and the global line IBR_CLKMX0 gives UCB_CLKMX0, which is 1.
        value = UCB_INVALID;
        for (auto const& [graph_port, path] : slice_kind_of(basic_type).m_lines)
            if (graph_port == bound) {
                value = path;
                break;
            }
    }
    // Stored for unbound inputs as well, so that a reader can tell an input decided as unbound,
    // 10, from one that was never decided, 13.
    set_port_path_info(config, atom_id, port, 0, value);
}

void U2B2_UIB_CONFIG_HELPER::set_ucb_input_port_info(U2B2_CONFIG* config, unsigned int atom_id) {
    for (DB_INPUT_PORT_TYPE const port : slice_kind_of(basic_type_of(config, atom_id)).m_inputs)
        set_ucb_type(config, atom_id, port);
}
