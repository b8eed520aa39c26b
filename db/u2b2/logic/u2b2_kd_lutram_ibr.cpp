/*
 * Turns the sub-location of each LUTRAM atom into graph-port names and binds the atom's port bits
 * to them in the configuration's block. The names come from a table built on first use and indexed
 * by slice position, ALE or bit, so choosing a port is a bounds check and a lookup. populate_ibr
 * drives the work: it clears the block's marks, then takes each atom through data in, data out,
 * addresses and controls. The results stay in the block, keyed by atom id, port type and bit.
 */
#include "db/u2b2/logic/u2b2_kd_lutram_ibr.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_control_line_binding.h"
#include "db/u2b2/framework/u2b2_control_line_names.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "db/u2b2/netlist/u2b2_term_iteration.h"
#include "host/design/cdb_ibr_graph.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>

namespace {

// Also serves as the number of slices in one half of the MLAB: for the byte enables, slice / 10 is
// 0 for slices 0 to 9 and 1 for slices 10 to 19.
constexpr unsigned ALMS_PER_MLAB = 10;
constexpr int SUBLOCATION_FACTOR = 3;
/// Slice positions of an MLAB, two to an ALE.
constexpr unsigned MLAB_SLICE_POSITIONS = 2 * ALMS_PER_MLAB;

// clang-format off
constexpr CONTROL_LINE_ASSIGNMENT control_signal_assignments[] = {
    // atom port         not global    global
    {DB_IPORT_CLK0,      IBR_LSIMA,    IBR_LABCLKA},
    {DB_IPORT_CLK1,      IBR_LSIMD,    IBR_LABCLKB},
    {DB_IPORT_ENA0,      IBR_LSIMC,    "INVALID"},
    {DB_IPORT_ENA1,      IBR_LSIME,    "INVALID"},
    {DB_IPORT_ACLR,      IBR_LSIMB,    IBR_LABCLKC},
};

/// By write-address bit; the same LEIMs for every slice of the MLAB.
constexpr char const* write_address_leim_assignments[] = {
    "ale2_leimf1", "ale3_leimf1", "ale7_leimf1", "ale6_leimf1", "ale1_leimf1",
};
constexpr unsigned num_write_address_leim_assignments = std::size(write_address_leim_assignments);

/// By read-address bit, after "ale" and the slice's own ALE.
constexpr char const* read_address_leim_assignments[] = {"leima", "leimb", "leimdc0", "leimdc1", "leimf0"};
constexpr unsigned num_read_address_leim_assignments = std::size(read_address_leim_assignments);

/// By byte-enable bit plus the slice's half of the MLAB.
constexpr char const* byte_enable_leim_assignments[] = {"ale4_leimf1", "ale9_leimf1"};
constexpr unsigned num_byte_enable_leim_assignments = std::size(byte_enable_leim_assignments);
// clang-format on

/// The ALE of slice pair p: pairs 0 to 4 run forwards over ALEs 0 to 4, pairs 5 to 9 backwards over 9 to 5.
unsigned ale_of_pair(unsigned pair) {
    // Pair 5 gives ALE 9 and pair 9 gives ALE 5. The pair must be below 10: pair 10 would give ALE
    // 4, which belongs to pair 4, so callers bound the slice or position first.
    return pair <= 4 ? pair : 14 - pair;
}

/// Every graph-port name that the binder uses, interned once.
struct LUTRAM_PORT_NAMES {
    // Indexed by slice position with the backward run already worked in, so entry 10 is
    // "ale9_leime0".
    std::array<CDB_IBR_SYMBOL, MLAB_SLICE_POSITIONS> m_datain;
    std::array<CDB_IBR_SYMBOL, MLAB_SLICE_POSITIONS> m_dataout;
    // Indexed by ALE number and then by address bit; a slice index has to go through ale_of_pair
    // before it is used here.
    std::array<std::array<CDB_IBR_SYMBOL, num_read_address_leim_assignments>, ALMS_PER_MLAB> m_read_address;
    std::array<CDB_IBR_SYMBOL, num_write_address_leim_assignments> m_write_address;
    std::array<CDB_IBR_SYMBOL, num_byte_enable_leim_assignments> m_byte_enable;

    LUTRAM_PORT_NAMES() {
        for (unsigned position = 0; position < MLAB_SLICE_POSITIONS; ++position) {
            // Position 13 is pair 6, half 1, which lies on ALE 8 and yields "ale8_leime1" and
            // "ale8_out3".
            unsigned const ale = ale_of_pair(position / 2);
            unsigned const half = position % 2;
            m_datain[position] = CDB_IBR_SYMBOL(fmt::format("ale{}_leime{}", ale, half));
            // The configuration helper takes the output digit back out of this name by its
            // character position, so the text layout here and the index there must change
            // together.
            m_dataout[position] = CDB_IBR_SYMBOL(fmt::format("ale{}_out{}", ale, 3 * half));
        }
        for (unsigned ale = 0; ale < ALMS_PER_MLAB; ++ale)
            for (unsigned bit = 0; bit < num_read_address_leim_assignments; ++bit)
                m_read_address[ale][bit] =
                    CDB_IBR_SYMBOL(fmt::format("ale{}_{}", ale, read_address_leim_assignments[bit]));
        for (unsigned bit = 0; bit < num_write_address_leim_assignments; ++bit)
            m_write_address[bit] = CDB_IBR_SYMBOL(write_address_leim_assignments[bit]);
        for (unsigned k = 0; k < num_byte_enable_leim_assignments; ++k)
            m_byte_enable[k] = CDB_IBR_SYMBOL(byte_enable_leim_assignments[k]);
    }
};

LUTRAM_PORT_NAMES const& port_names() {
    // A function-local static is built on the first call, and C++ makes that initialisation happen
    // once even with concurrent callers.
    static LUTRAM_PORT_NAMES const names;
    return names;
}

/// The slice position of a data bit. Past the last slice there is no ALE of the MLAB: a word that does not
/// fit must not wrap onto the LEIMs of a lower slice.
unsigned slice_position(unsigned iterm_index, unsigned slice_index) {
    // The slice is checked as well as the sum because unsigned addition can wrap: a negative
    // sub-location of -3 turns into the largest unsigned slice, and adding bit 1 would give
    // position 0. Without a wrap, bit 3 of slice 18 gives 21 and is fatal.
    unsigned const position = iterm_index + slice_index;
    U2B2_CDB_CHECK(slice_index < MLAB_SLICE_POSITIONS && position < MLAB_SLICE_POSITIONS);
    return position;
}

VSYM port_type(DB_INPUT_PORT_TYPE type) {
    return U2B2_NETLIST::iterm_type_symbol(type);
}

} // namespace

// A configuration without a bridge yields a null netlist here instead of failing; populate_ibr
// reports it once there is an atom to look up.
U2B2_KD_LUTRAM_IBR_SOLVER::U2B2_KD_LUTRAM_IBR_SOLVER(U2B2_CONFIG* config)
    : m_atom_netlist(config->get_netlist_bridge() ? config->get_netlist_bridge()->get_atom_netlist()
                                                  : nullptr),
      m_block(config->m_block), m_atom_ids(config->m_atom_ids.begin(), config->m_atom_ids.end()) {}

U2B2_KD_LUTRAM_IBR_SOLVER::~U2B2_KD_LUTRAM_IBR_SOLVER() = default;

void U2B2_KD_LUTRAM_IBR_SOLVER::populate_ibr() {
    U2B2_CDB_CHECK_MSG(m_block != nullptr, "m_block");
    // Comes before the test for atoms, so that a configuration with none still leaves its block
    // cleared.
    m_block->reset_all_routed();
    if (m_atom_ids.empty())
        return;
    U2B2_CDB_CHECK_MSG(m_atom_netlist != nullptr, "m_atom_netlist");
    for (unsigned const atom_id : m_atom_ids) {
        U2B2_NETLIST::NODE_PTR const node = m_atom_netlist->get_node(atom_id);
        U2B2_CDB_CHECK_MSG(node, "The LUTRAM atom is not in the atom netlist");
        bind_datain_ports(node);
        bind_dataout_ports(node);
        bind_address_ports(node);
        bind_control_ports(node);
    }
}

unsigned int U2B2_KD_LUTRAM_IBR_SOLVER::get_slice_index(U2B2_NETLIST::NODE_PTR const& node) {
    int const sublocation =
        static_cast<std::int16_t>(m_atom_netlist->get_location(node->get_id(), false).sub_location());
    // Sub-location 27 is slice 9, while 28 leaves a remainder and is fatal. The range is not
    // tested here; the steps that index by slice or position do that themselves.
    U2B2_CDB_CHECK(sublocation % SUBLOCATION_FACTOR == 0);
    return static_cast<unsigned>(sublocation / SUBLOCATION_FACTOR);
}

void U2B2_KD_LUTRAM_IBR_SOLVER::bind_datain_ports(U2B2_NETLIST::NODE_PTR const& node) {
    static VSYM const PORTADATAIN = port_type(DB_IPORT_PORTADATAIN);
    unsigned const slice_index = get_slice_index(node);
    u2b2_for_each_iterm(node.get(), [&](U2B2_NETLIST::ITERM_PTR const& term) {
        // An unconnected bit gets no binding, so a later lookup by its key finds no graph port
        // from this step.
        if (term->is_connected() && term->get_type() == PORTADATAIN)
            bind_datain_port(node, slice_index, term);
    });
}

void U2B2_KD_LUTRAM_IBR_SOLVER::bind_datain_port(U2B2_NETLIST::NODE_PTR const& node, unsigned int slice_index,
                                                 U2B2_NETLIST::ITERM_PTR const& term) {
    static VSYM const PORTADATAIN = port_type(DB_IPORT_PORTADATAIN);
    VSYM const port_type = term->get_type();
    U2B2_CDB_CHECK(port_type == PORTADATAIN);
    unsigned const iterm_index = term->get_index();
    // Bit 2 of an atom in slice 7 is at position 9, pair 4, half 1, and takes "ale4_leime1". The
    // atom id, port type and bit form the key for reading the binding back.
    m_block->bind_graph_port_to_logical_port(port_names().m_datain[slice_position(iterm_index, slice_index)],
                                             CDB_IBR_LOGICAL_PORT(node->get_id(), port_type, iterm_index));
}

void U2B2_KD_LUTRAM_IBR_SOLVER::bind_dataout_ports(U2B2_NETLIST::NODE_PTR const& node) {
    static VSYM const PORTBDATAOUT = U2B2_NETLIST::oterm_type_symbol(DB_OPORT_PORTBDATAOUT);
    unsigned const slice_index = get_slice_index(node);
    u2b2_for_each_oterm(node.get(), [&](U2B2_NETLIST::OTERM_PTR const& term) {
        // A bit that drives nothing is left unbound, which matters to populate_leout_port_type in
        // the configuration helper: it requires a binding for bit 0.
        if (term->has_fanout() && term->get_type() == PORTBDATAOUT)
            bind_dataout_port(node, slice_index, term);
    });
}

void U2B2_KD_LUTRAM_IBR_SOLVER::bind_dataout_port(U2B2_NETLIST::NODE_PTR const& node,
                                                  unsigned int slice_index,
                                                  U2B2_NETLIST::OTERM_PTR const& term) {
    static VSYM const PORTBDATAOUT = U2B2_NETLIST::oterm_type_symbol(DB_OPORT_PORTBDATAOUT);
    VSYM const port_type = term->get_type();
    U2B2_CDB_CHECK(port_type == PORTBDATAOUT);
    unsigned const oterm_index = term->get_index();
    // Bit 1 of an atom in slice 10 is at position 11, pair 5, half 1, and takes "ale9_out3".
    m_block->bind_graph_port_to_logical_port(port_names().m_dataout[slice_position(oterm_index, slice_index)],
                                             CDB_IBR_LOGICAL_PORT(node->get_id(), port_type, oterm_index));
}

void U2B2_KD_LUTRAM_IBR_SOLVER::bind_address_ports(U2B2_NETLIST::NODE_PTR const& node) {
    static VSYM const PORTAADDR = port_type(DB_IPORT_PORTAADDR);
    static VSYM const PORTBADDR = port_type(DB_IPORT_PORTBADDR);
    static VSYM const PORTABYTEENAMASKS = port_type(DB_IPORT_PORTABYTEENAMASKS);
    LUTRAM_PORT_NAMES const& names = port_names();
    unsigned const slice_index = get_slice_index(node);
    u2b2_for_each_iterm(node.get(), [&](U2B2_NETLIST::ITERM_PTR const& term) {
        if (!term->is_connected())
            return;
        VSYM const type = term->get_type();
        unsigned const iterm_index = term->get_index();
        CDB_IBR_SYMBOL graph_port;
        if (type == PORTAADDR) {
            U2B2_CDB_CHECK(iterm_index < num_write_address_leim_assignments);
            // The slice plays no part: bit 2 is "ale7_leimf1" for slice 0 and slice 19 alike, so
            // several atoms bind their own bits to one graph port.
            graph_port = names.m_write_address[iterm_index];
        } else if (type == PORTBADDR) {
            U2B2_CDB_CHECK(iterm_index < num_read_address_leim_assignments);
            U2B2_CDB_CHECK(slice_index < MLAB_SLICE_POSITIONS);
            // Both slices of a pair share these LEIMs. Slice 12 is pair 6 on ALE 8, so its bit 3
            // takes "ale8_leimdc1". Data bits of the word that lie on other ALEs do not change the
            // choice.
            graph_port = names.m_read_address[ale_of_pair(slice_index / 2)][iterm_index];
        } else if (type == PORTABYTEENAMASKS) {
            // Bit 0 of slice 12 selects entry 0 + 12 / 10 = 1, "ale9_leimf1"; bit 1 of the same
            // slice would select entry 2 and is fatal.
            U2B2_CDB_CHECK(iterm_index + slice_index / ALMS_PER_MLAB < num_byte_enable_leim_assignments);
            graph_port = names.m_byte_enable[iterm_index + slice_index / ALMS_PER_MLAB];
        } else {
            // Data and control inputs arrive in this loop too, but have binding steps of their
            // own.
            return;
        }
        m_block->bind_graph_port_to_logical_port(graph_port,
                                                 CDB_IBR_LOGICAL_PORT(node->get_id(), type, iterm_index));
    });
}

void U2B2_KD_LUTRAM_IBR_SOLVER::bind_control_ports(U2B2_NETLIST::NODE_PTR const& node) {
    // Built once from the table and reused for each atom. DB_IPORT_ENA2 has no row there, although
    // the configuration helper keeps a slot for it.
    static U2B2_CONTROL_LINES const lines(control_signal_assignments);
    lines.bind(m_block, node);
}
