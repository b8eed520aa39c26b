/*
 * Turns the placed atoms of a configuration into bindings on its routing block. populate_ibr takes
 * the atoms one at a time and makes three passes over each: data inputs, data outputs, then
 * control inputs. Data port names are composed from direction, slice pair and bit index and cached
 * for later calls. Control lines come from one table per atom type and do not depend on the pair,
 * so slices of different pairs land on the same lines. The constructor takes its block pointer
 * from the configuration, so the block must be stored there first.
 */
#include "db/u2b2/uib/u2b2_kd_uib_ibr.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_control_line_binding.h"
#include "db/u2b2/framework/u2b2_control_line_names.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "db/u2b2/netlist/u2b2_term_iteration.h"
#include "host/core/mem_containers.h"
#include "host/design/cdb_ibr_graph.h"

#include <span>
#include <string>

namespace {

// clang-format off
constexpr CONTROL_LINE_ASSIGNMENT wdrc_control_signal_assignments[] = {
    // atom port         not global    global
    {DB_IPORT_CLK0,      IBR_LSIMC,    IBR_CLKMX0},
    {DB_IPORT_CLK1,      IBR_LSIMA,    IBR_CLKMX2},
    {DB_IPORT_EXT_CLK,   "INVALID",    IBR_CLKMX3},
    {DB_IPORT_ENA0,      IBR_LSIME,    "INVALID"},
    {DB_IPORT_ACLR,      IBR_LSIMB,    "INVALID"},
};
// CLK1 and ACLR name the same lines as in the write table, so the write and read slices of a block
// share them; CLK0 and ENA0 have lines of their own.
constexpr CONTROL_LINE_ASSIGNMENT rdrc_control_signal_assignments[] = {
    {DB_IPORT_CLK0,      IBR_LSIMD,    IBR_CLKMX1},
    {DB_IPORT_CLK1,      IBR_LSIMA,    IBR_CLKMX2},
    {DB_IPORT_ENA0,      IBR_LSIMF,    "INVALID"},
    {DB_IPORT_ACLR,      IBR_LSIMB,    "INVALID"},
};

/// The graph-port suffixes of data bits 0 to 3, after "wdrc" or "rdrc" and the slice pair.
constexpr char const* s_datain_suffixes[] = {"_leima", "_leimdc0", "_leime0", "_leimf0"};
constexpr char const* s_dataout_suffixes[] = {"_uibouta_l", "_uiboutb_l", "_uibouta_r", "_uiboutb_r"};
// clang-format on

/// The control table of the atom's type; null for an atom that is no slice.
U2B2_CONTROL_LINES const* control_lines_of(VSYM basic_type) {
    static BASIC_ATOM_TYPE_SYMBOL const wdrc("UIB_WDRC");
    static BASIC_ATOM_TYPE_SYMBOL const rdrc("UIB_RDRC");
    static U2B2_CONTROL_LINES const wdrc_lines(wdrc_control_signal_assignments);
    static U2B2_CONTROL_LINES const rdrc_lines(rdrc_control_signal_assignments);
    if (basic_type == wdrc)
        return &wdrc_lines;
    if (basic_type == rdrc)
        return &rdrc_lines;
    return nullptr;
}

/// "wdrc" or "rdrc", the pair, and the bit's suffix; a bit beyond the suffixes gets none. Interned once for
/// each name.
CDB_IBR_SYMBOL data_port(bool input, unsigned pair, unsigned bit) {
    static MEM_UNORDERED_MAP<std::uint64_t, CDB_IBR_SYMBOL> names;
    // Bit 0 holds the direction, bits 1 to 32 the bit index, and the bits from 33 up the pair. A
    // pair is half of a 32-bit slice index and so fits the 31 bits left, which keeps the keys
    // distinct: input bit 2 of pair 3 gives 3 << 33 | 5.
    std::uint64_t const key = std::uint64_t{pair} << 33 | std::uint64_t{bit} << 1 | (input ? 1U : 0U);
    auto const found = names.find(key);
    if (found != names.end())
        return found->second;
    // Both suffix tables must keep the same length: the span deduced from the first has its size
    // of four in its type, and the second array converts to it only with as many entries.
    std::span<char const* const> const suffixes = input ? std::span(s_datain_suffixes) : s_dataout_suffixes;
    // Input bit 2 of slice 5 has pair 2 and becomes "wdrc2_leime0"; output bit 1 of the same slice
    // becomes "rdrc2_uiboutb_l".
    std::string name = (input ? "wdrc" : "rdrc") + std::to_string(pair);
    if (bit < suffixes.size())
        name += suffixes[bit];
    return names.emplace(key, CDB_IBR_SYMBOL(name)).first->second;
}

VSYM datain_type() {
    static VSYM const type = U2B2_NETLIST::iterm_type_symbol(DB_IPORT_DATAIN);
    return type;
}
VSYM dataout_type() {
    static VSYM const type = U2B2_NETLIST::oterm_type_symbol(DB_OPORT_DATAOUT);
    return type;
}

} // namespace

U2B2_KD_UIB_IBR_SOLVER::U2B2_KD_UIB_IBR_SOLVER(U2B2_CONFIG* config)
    : m_atom_netlist(config->get_netlist_bridge() ? config->get_netlist_bridge()->get_atom_netlist()
                                                  : nullptr),
      m_block(config->m_block), m_atom_ids(config->m_atom_ids.begin(), config->m_atom_ids.end()) {}

U2B2_KD_UIB_IBR_SOLVER::~U2B2_KD_UIB_IBR_SOLVER() = default;

void U2B2_KD_UIB_IBR_SOLVER::populate_ibr() {
    U2B2_CDB_CHECK_MSG(m_block != nullptr, "m_block");
    // Comes before the test for atoms, so that an empty configuration leaves the block without
    // routed marks too.
    m_block->reset_all_routed();
    if (m_atom_ids.empty())
        return;
    // Tested this late because a configuration without atoms may have no bridge and needs none.
    U2B2_CDB_CHECK_MSG(m_atom_netlist != nullptr, "m_atom_netlist");
    for (unsigned const atom_id : m_atom_ids) {
        U2B2_NETLIST::NODE_PTR const node = m_atom_netlist->get_node(atom_id);
        U2B2_CDB_CHECK_MSG(node, "The UIB atom is not in the atom netlist");
        bind_datain_ports(node);
        bind_dataout_ports(node);
        bind_control_ports(node);
    }
}

unsigned int U2B2_KD_UIB_IBR_SOLVER::get_slice_index(U2B2_NETLIST::NODE_PTR const& node) {
    auto const sub_location =
        static_cast<std::int16_t>(m_atom_netlist->get_location(node->get_id(), false).sub_location());
    return static_cast<unsigned int>(sub_location);
}

void U2B2_KD_UIB_IBR_SOLVER::bind_datain_ports(U2B2_NETLIST::NODE_PTR const& node) {
    unsigned const slice_index = get_slice_index(node);
    u2b2_for_each_iterm(node.get(), [&](U2B2_NETLIST::ITERM_PTR const& term) {
        if (term->is_connected() && term->get_type() == datain_type())
            bind_datain_port(node, slice_index, term);
    });
}

void U2B2_KD_UIB_IBR_SOLVER::bind_datain_port(U2B2_NETLIST::NODE_PTR const& node, unsigned int slice_index,
                                              U2B2_NETLIST::ITERM_PTR const& term) {
    U2B2_CDB_CHECK_MSG(term->get_type() == datain_type(), "port_type == IN_PORT");
    unsigned const bit = term->get_index();
    // Two neighbouring slices share a pair, 4 and 5 both giving pair 2. The prefix follows the
    // direction of the port and not the atom's type, so the inputs and outputs of a pair never
    // name the same graph port.
    m_block->bind_graph_port_to_logical_port(data_port(true, slice_index / 2, bit),
                                             CDB_IBR_LOGICAL_PORT(node->get_id(), term->get_type(), bit));
}

void U2B2_KD_UIB_IBR_SOLVER::bind_dataout_ports(U2B2_NETLIST::NODE_PTR const& node) {
    unsigned const slice_index = get_slice_index(node);
    u2b2_for_each_oterm(node.get(), [&](U2B2_NETLIST::OTERM_PTR const& term) {
        if (term->has_fanout() && term->get_type() == dataout_type())
            bind_dataout_port(node, slice_index, term);
    });
}

void U2B2_KD_UIB_IBR_SOLVER::bind_dataout_port(U2B2_NETLIST::NODE_PTR const& node, unsigned int slice_index,
                                               U2B2_NETLIST::OTERM_PTR const& term) {
    U2B2_CDB_CHECK_MSG(term->get_type() == dataout_type(), "port_type == OUT_PORT");
    unsigned const bit = term->get_index();
    m_block->bind_graph_port_to_logical_port(data_port(false, slice_index / 2, bit),
                                             CDB_IBR_LOGICAL_PORT(node->get_id(), term->get_type(), bit));
}

void U2B2_KD_UIB_IBR_SOLVER::bind_control_ports(U2B2_NETLIST::NODE_PTR const& node) {
    if (U2B2_CONTROL_LINES const* const lines = control_lines_of(node->get_basic_type()))
        lines->bind(m_block, node);
}
