/*
 * Chooses the graph port of an M20K block for each port bit of the configuration's RAM atoms and
 * binds the two together. populate_ibr drives the work: it clears the block's routing, takes the
 * two width modes from the first atom and holds the other atoms to them, and only then binds data,
 * addresses, byte enables and controls, since the pin arithmetic reads those modes. Atoms on
 * physical port B get their controls in a second pass, which may pick an alternative line and
 * records in m_occupied_ports which driver holds which line.
 */
#include "db/u2b2/memory/u2b2_kd_m20k_ibr.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/memory/u2b2_ram_util.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

using U2B2_NETLIST::ITERM_PTR;
using U2B2_NETLIST::NODE_PTR;
using U2B2_NETLIST::OTERM_ITERATOR_PTR;
using U2B2_NETLIST::OTERM_PTR;

// clang-format off
MEM_VECTOR<CONTROL_SIGNAL_ASSIGNMENT> const control_signal_assignments = {
    // port              first LEIM line  first clock line  second LEIM line  second clock line
    {"CLK0",             "LEIMCLK0",      "MEMCLKA",        "LEIMCLK1",       "MEMCLKB"},
    {"CLK1",             "LEIMCLK1",      "MEMCLKB",        "LEIMCLK0",       "MEMCLKA"},
    {"ENA0",             "LEIMCE00",      "INVALID",        "LEIMCE01",       "INVALID"},
    {"ENA1",             "LEIMCE01",      "INVALID",        "LEIMCE00",       "INVALID"},
    {"ENA2",             "LEIMCE10",      "INVALID",        "LEIMCE11",       "INVALID"},
    {"ENA3",             "LEIMCE11",      "INVALID",        "LEIMCE10",       "INVALID"},
    {"CLR0",             "LEIMCLR0",      "MEMCLKC",        "LEIMCLR1",       "MEMCLKD"},
    {"CLR1",             "LEIMCLR1",      "MEMCLKD",        "LEIMCLR0",       "INVALID"},
    {"PORTARE",          "LEIMRE0",       "MEMCLKE",        "LEIMRE1",        "MEMCLKF"},
    {"PORTAWE",          "LEIMWE0",       "MEMCLKE",        "LEIMWE1",        "MEMCLKF"},
    {"PORTBRE",          "LEIMRE1",       "MEMCLKF",        "LEIMRE0",        "INVALID"},
    {"PORTBWE",          "LEIMWE1",       "MEMCLKF",        "LEIMWE0",        "INVALID"},
    {"PORTAADDRSTALL",   "LEIMADDCE0",    "INVALID",        "LEIMADDCE1",     "INVALID"},
    {"PORTBADDRSTALL",   "LEIMADDCE1",    "INVALID",        "LEIMADDCE0",     "INVALID"},
};
// clang-format on

namespace {

/// Input replication by width mode: how many bits of a slice's data input one input bit feeds.
constexpr struct {
    // A data width mode as the RAM utility reports it; the lookup needs an exact match.
    unsigned m_mode;
    // Multiples of 5 up to 20 follow 20 / mode (5 gives 4), the other modes up to 16 follow 16 /
    // mode (2 gives 8), and wider modes feed one bit. Mode 0 gives 0, so the data input loops do
    // not run for it.
    unsigned m_bits;
} s_bits_per_input[] = {
    {0, 0}, {1, 16}, {2, 8}, {4, 4}, {5, 4}, {8, 2}, {10, 2}, {16, 1}, {20, 1}, {32, 1}, {40, 1},
};

/// The graph ports of one base name, "A_DIN0", "A_DIN1", ..., interned once each.
class INDEXED_PORTS {
public:
    /// Names up to `cached` - 1 are kept; beyond lie only names that no graph holds, which the graph
    /// refuses when they are bound.
    INDEXED_PORTS(char const* base, unsigned cached) : m_base(base) {
        for (unsigned index = 0; index < cached; ++index)
            m_names.emplace_back(name(index).c_str());
    }
    CDB_IBR_SYMBOL operator[](unsigned index) const {
        return index < m_names.size() ? m_names[index] : CDB_IBR_SYMBOL(name(index).c_str());
    }

private:
    std::string name(unsigned index) const { return fmt::format("{}{}", m_base, index); }

    // Kept as a pointer, not copied, so the text must outlive the object; the users below pass
    // string literals.
    char const* m_base;
    MEM_VECTOR<CDB_IBR_SYMBOL> m_names;
};

struct GRAPH_PORTS {
    INDEXED_PORTS m_a_din{"A_DIN", 20};
    INDEXED_PORTS m_b_din{"B_DIN", 20};
    INDEXED_PORTS m_a_dout{"A_DOUT", 20};
    INDEXED_PORTS m_b_dout{"B_DOUT", 20};
    INDEXED_PORTS m_a_add{"A_ADD", 14};
    INDEXED_PORTS m_b_add{"B_ADD", 14};
    // Port A has two byte-enable pins of its own; the enables beyond them continue on the B_BE
    // pins.
    INDEXED_PORTS m_a_be{"A_BE", 2};
    INDEXED_PORTS m_b_be{"B_BE", 8};
};

// The names are interned on the first call and shared by later ones, so nothing is interned during
// static initialization, when globals of other translation units may not exist yet.
GRAPH_PORTS const& graph_ports() {
    static GRAPH_PORTS const ports;
    return ports;
}

/// The port types of the data, address and byte-enable terms, and the constant drivers.
struct PORT_TYPES {
    ITERM_SYMBOL m_a_datain{"PORTADATAIN"};
    ITERM_SYMBOL m_b_datain{"PORTBDATAIN"};
    ITERM_SYMBOL m_a_addr{"PORTAADDR"};
    ITERM_SYMBOL m_b_addr{"PORTBADDR"};
    ITERM_SYMBOL m_a_byteena{"PORTABYTEENAMASKS"};
    ITERM_SYMBOL m_b_byteena{"PORTBBYTEENAMASKS"};
    OTERM_SYMBOL m_a_dataout{"PORTADATAOUT"};
    OTERM_SYMBOL m_b_dataout{"PORTBDATAOUT"};
    // The two constants serve only as driver identities in acquire_graph_port; no port is bound to
    // them.
    CDB_IBR_SYMBOL m_vcc{"VCC"};
    CDB_IBR_SYMBOL m_gnd{"GND"};
};

PORT_TYPES const& port_types() {
    static PORT_TYPES const types;
    return types;
}

/// One row of the control table with its names interned.
struct CONTROL_ROW {
    ITERM_SYMBOL m_port;
    // The LEIM columns serve terms that are not global, the clock columns those that are.
    CDB_IBR_SYMBOL m_first_leim;
    CDB_IBR_SYMBOL m_first_memclk;
    // The second columns are consulted only in the second pass, when the first line already
    // carries another driver.
    CDB_IBR_SYMBOL m_second_leim;
    CDB_IBR_SYMBOL m_second_memclk;
};

// Interns the text table once and keeps its row order, which is also the order in which an atom's
// controls are bound and, in the second pass, claim their lines.
MEM_VECTOR<CONTROL_ROW> const& control_rows() {
    static MEM_VECTOR<CONTROL_ROW> const rows = [] {
        MEM_VECTOR<CONTROL_ROW> interned;
        interned.reserve(control_signal_assignments.size());
        for (CONTROL_SIGNAL_ASSIGNMENT const& row : control_signal_assignments)
            interned.push_back({ITERM_SYMBOL(row.m_port.c_str()), CDB_IBR_SYMBOL(row.m_first_leim.c_str()),
                                CDB_IBR_SYMBOL(row.m_first_memclk.c_str()),
                                CDB_IBR_SYMBOL(row.m_second_leim.c_str()),
                                CDB_IBR_SYMBOL(row.m_second_memclk.c_str())});
        return interned;
    }();
    return rows;
}

/// Whether the mode leaves every fifth data pin to parity: any width that is not a multiple of 5.
bool parity_spacing_of(unsigned mode) {
    // Modes such as 8, 16 and 32 are spaced; 5, 10, 20 and 40 are not, and neither is 0.
    return mode % 5 != 0;
}

// With spacing, one pin is skipped after every four: bases 0 to 3 stay, 4 becomes 5, 7 becomes 8
// and 8 becomes 10, so pins 4, 9, 14 and 19 are never chosen. Base 16 becomes 20, the first index
// past a port's own twenty pins.
unsigned physical_index(unsigned base, bool parity_spacing) {
    return parity_spacing ? base + base / 4 : base;
}

// The number of data bits that one byte enable covers, parity included where the width is a
// multiple of 5.
unsigned byte_width_of(unsigned mode) {
    return mode % 5 == 0 ? 10 : 8;
}

bool is_on_physical_port_b(NODE_PTR const& node) {
    return U2B2_RAM_UTIL::get_physical_port(node) == 1;
}

/// A pin of a port's pins, or, at 20 and above, of the other port's pins.
CDB_IBR_SYMBOL spilled(INDEXED_PORTS const& own, INDEXED_PORTS const& other, unsigned index,
                       unsigned per_port) {
    // With 20 pins per port, index 23 of port A becomes pin 3 of port B; the byte enables use the
    // same rule with 2 pins per port.
    return index < per_port ? own[index] : other[index - per_port];
}

/// The same pin index on port B's pins, for a slice of the packed RAM.
unsigned index_on_port_b(unsigned index, unsigned per_port) {
    // Subtracts at most once, which is enough for an index below twice per_port: 25 becomes 5 when
    // per_port is 20.
    return index < per_port ? index : index - per_port;
}

} // namespace

// A configuration without a netlist bridge is accepted here and leaves the netlist null;
// populate_ibr then refuses it.
U2B2_KD_M20K_IBR_SOLVER::U2B2_KD_M20K_IBR_SOLVER(U2B2_CONFIG* config)
    : m_atom_netlist(config->get_netlist_bridge() ? config->get_netlist_bridge()->get_atom_netlist()
                                                  : nullptr),
      m_block(config->m_block), m_atom_ids(config->m_atom_ids.begin(), config->m_atom_ids.end()) {}

U2B2_KD_M20K_IBR_SOLVER::~U2B2_KD_M20K_IBR_SOLVER() = default;

void U2B2_KD_M20K_IBR_SOLVER::populate_ibr() {
    U2B2_CDB_CHECK_MSG(m_atom_netlist, "m_atom_netlist");
    U2B2_CDB_CHECK_MSG(m_block, "m_block");
    // Clears routes left by an earlier run before anything is bound, and does so even when there
    // are no atoms.
    m_block->reset_all_routed();
    if (m_atom_ids.empty())
        return;

    // This pass only gathers and checks. It must finish before any binding, because the pin choice
    // for the first atom already depends on both width modes.
    for (std::size_t position = 0; position < m_atom_ids.size(); ++position) {
        NODE_PTR const slice = m_atom_netlist->get_node(m_atom_ids[position]);
        U2B2_CDB_CHECK_MSG(slice, "RAM atom of the M20K configuration is not in the atom netlist");
        if (position == 0) {
            m_port_a_width_mode = U2B2_RAM_UTIL::get_data_width_mode(slice, CDB_RAM_PORT_A);
            m_port_b_width_mode = U2B2_RAM_UTIL::get_data_width_mode(slice, CDB_RAM_PORT_B);
        } else {
            // The modes describe the whole RAM, so every slice has to agree with the first one;
            // otherwise the slices would be laid out by different pin rules within one block.
            U2B2_CDB_CHECK_MSG(
                m_port_a_width_mode == U2B2_RAM_UTIL::get_data_width_mode(slice, CDB_RAM_PORT_A),
                "m_port_a_width_mode == U2B2_RAM_UTIL::get_data_width_mode( slice, CDB_RAM_PORT_A )");
            U2B2_CDB_CHECK_MSG(
                m_port_b_width_mode == U2B2_RAM_UTIL::get_data_width_mode(slice, CDB_RAM_PORT_B),
                "m_port_b_width_mode == U2B2_RAM_UTIL::get_data_width_mode( slice, CDB_RAM_PORT_B )");
        }
        if (is_on_physical_port_b(slice))
            m_has_physical_port_b = true;
        // An atom counts as composite when neither of its data widths is 1, and a width of 0
        // qualifies too. Only the first atom may be composite, so every later one needs a width of
        // 1 on at least one port.
        bool const composite = U2B2_RAM_UTIL::get_data_width(slice, CDB_RAM_PORT_A) != 1 &&
                               U2B2_RAM_UTIL::get_data_width(slice, CDB_RAM_PORT_B) != 1;
        U2B2_CDB_CHECK_MSG(!composite || position == 0, "Composite RAM slices are not supported in KD");
    }

    // Data, addresses and byte enables are bound for all atoms here, whichever physical port they
    // are on; only the controls of atoms on port B wait for the loop below.
    for (unsigned const id : m_atom_ids) {
        NODE_PTR const node = m_atom_netlist->get_node(id);
        // A ROM has no write data to bind.
        if (U2B2_RAM_UTIL::get_ram_mode(node) != CDB_RAM_FLAG_ROM)
            bind_datain_ports(node);
        bind_dataout_ports(node);
        bind_address_ports(node);
        bind_byte_enables(node);
        if (!is_on_physical_port_b(node))
            bind_control_ports(node, false);
    }
    if (!m_has_physical_port_b)
        return;
    for (unsigned const id : m_atom_ids) {
        NODE_PTR const node = m_atom_netlist->get_node(id);
        if (is_on_physical_port_b(node))
            bind_control_ports(node, true);
    }
}

unsigned U2B2_KD_M20K_IBR_SOLVER::get_slice_index(NODE_PTR const& node) {
    auto const sub_location =
        static_cast<std::int16_t>(m_atom_netlist->get_location(node->get_id(), false).sub_location());
    if (!is_on_physical_port_b(node))
        return static_cast<unsigned>(sub_location);
    // Atoms on physical port B are numbered after those of port A: with a port A mode of 20,
    // sub-location 23 is slice 3. The check comes first because a lower sub-location would wrap
    // around in the unsigned subtraction.
    U2B2_CDB_CHECK_MSG(sub_location >= static_cast<int>(m_port_a_width_mode),
                       "slice_index >= m_port_a_width_mode");
    return static_cast<unsigned>(sub_location) - m_port_a_width_mode;
}

void U2B2_KD_M20K_IBR_SOLVER::bind_datain_ports(NODE_PTR const& node) {
    PORT_TYPES const& types = port_types();
    unsigned const slice = get_slice_index(node);
    unsigned const width_a = U2B2_RAM_UTIL::get_data_width(node, CDB_RAM_PORT_A);
    unsigned const width_b = U2B2_RAM_UTIL::get_data_width(node, CDB_RAM_PORT_B);
    // The logical port A of an atom on physical port B lands on the B pins, so its replication
    // follows port B's mode.
    unsigned const mode_a = is_on_physical_port_b(node) ? m_port_b_width_mode : m_port_a_width_mode;
    // Counts the term's bits, not pins: a one-bit slice in mode 2 visits 8 bits, and all eight
    // reach the same pin because bind_datain_port reduces the bit modulo the width.
    unsigned const bits_a = get_num_bits_to_connect_per_input(mode_a) * width_a;
    for (unsigned bit = 0; bit < bits_a; ++bit)
        bind_datain_port(node, slice, bit, types.m_a_datain, parity_spacing_of(m_port_a_width_mode), width_a);
    // Only a true dual-port RAM writes through its logical port B, so the other modes end here.
    if (U2B2_RAM_UTIL::get_ram_mode(node) != CDB_RAM_FLAG_TRUE_DUAL_PORT)
        return;
    unsigned const bits_b = get_num_bits_to_connect_per_input(m_port_b_width_mode) * width_b;
    for (unsigned bit = 0; bit < bits_b; ++bit)
        bind_datain_port(node, slice, bit, types.m_b_datain, parity_spacing_of(m_port_b_width_mode), width_b);
}

void U2B2_KD_M20K_IBR_SOLVER::bind_datain_port(NODE_PTR const& node, unsigned slice_index, unsigned bit,
                                               ITERM_SYMBOL const& port_type, bool parity_spacing,
                                               unsigned width) {
    ITERM_PTR const term = node->get_iterm_by_type(port_type, static_cast<unsigned short>(bit));
    // The replication count is an upper limit; bits for which the atom has no term are passed
    // over.
    if (!term)
        return;
    U2B2_CDB_CHECK_MSG(width > 0, "RAM slice with data inputs has a data width of 0");
    PORT_TYPES const& types = port_types();
    GRAPH_PORTS const& pins = graph_ports();
    // Slices are stacked by their width before the parity gaps are added: bit 2 of slice 1 at
    // width 4 has base 6 and, with spacing, goes to pin 7.
    unsigned const index = physical_index(bit % width + width * slice_index, parity_spacing);
    CDB_IBR_SYMBOL pin;
    // Logical port A may outgrow its own pins: in mode 32, slice 16 of width 1 has base 16, which
    // spacing turns into 20, and that is B_DIN0. An atom on physical port B stays on the B pins.
    if (port_type == types.m_a_datain) {
        pin = is_on_physical_port_b(node)
                  ? pins.m_b_din[index_on_port_b(index, MAX_DATA_WIDTH_PER_PORT)]
                  : spilled(pins.m_a_din, pins.m_b_din, index, MAX_DATA_WIDTH_PER_PORT);
    } else {
        U2B2_CDB_CHECK_MSG(port_type == types.m_b_datain, "port_type == PORTBDATAIN");
        // In true dual-port use port A needs its own pins, so port B has nowhere to spill and must
        // fit in its twenty.
        U2B2_CDB_CHECK_MSG(index < MAX_DATA_WIDTH_PER_PORT, "physical_index < MAX_DATA_WIDTH_PER_PORT");
        pin = pins.m_b_din[index];
    }
    bind(pin, node->get_id(), port_type, bit);
}

void U2B2_KD_M20K_IBR_SOLVER::bind_dataout_ports(NODE_PTR const& node) {
    PORT_TYPES const& types = port_types();
    unsigned const slice = get_slice_index(node);
    unsigned const width_a = U2B2_RAM_UTIL::get_data_width(node, CDB_RAM_PORT_A);
    unsigned const width_b = U2B2_RAM_UTIL::get_data_width(node, CDB_RAM_PORT_B);
    // Outputs are found by walking the atom's terms rather than by counting bits, and one without
    // fanout stays unbound.
    for (OTERM_ITERATOR_PTR at = node->oterm_begin(), end = node->oterm_end(); *at != *end; ++*at) {
        OTERM_PTR const term = **at;
        if (!term || !term->has_fanout())
            continue;
        // Output types other than the two data outputs match neither branch and are ignored.
        OTERM_SYMBOL const type(term->get_type());
        if (type == types.m_a_dataout)
            bind_dataout_port(node, slice, term, types.m_a_dataout, parity_spacing_of(m_port_a_width_mode),
                              width_a);
        else if (type == types.m_b_dataout)
            bind_dataout_port(node, slice, term, types.m_b_dataout, parity_spacing_of(m_port_b_width_mode),
                              width_b);
    }
}

void U2B2_KD_M20K_IBR_SOLVER::bind_dataout_port(NODE_PTR const& node, unsigned slice_index,
                                                OTERM_PTR const& term, OTERM_SYMBOL const& port_type,
                                                bool parity_spacing, unsigned width) {
    U2B2_CDB_CHECK_MSG(width > 0, "RAM slice with data outputs has a data width of 0");
    GRAPH_PORTS const& pins = graph_ports();
    unsigned const bit = term->get_index();
    // The same layout as for the data inputs, so a slice's output pin has the same index as its
    // input pin when width, mode and slice agree.
    unsigned const index = physical_index(bit % width + width * slice_index, parity_spacing);
    CDB_IBR_SYMBOL pin;
    // The choice for logical port A mirrors that of the inputs: index 25 goes to B_DOUT5, while
    // index 5 stays on A_DOUT5 unless the atom is on physical port B.
    if (port_type == port_types().m_a_dataout) {
        pin = is_on_physical_port_b(node)
                  ? pins.m_b_dout[index_on_port_b(index, MAX_DATA_WIDTH_PER_PORT)]
                  : spilled(pins.m_a_dout, pins.m_b_dout, index, MAX_DATA_WIDTH_PER_PORT);
    } else if (m_port_b_width_mode > 20 && index < MAX_DATA_WIDTH_PER_PORT) {
        // A port B wider than its own pins reads its low half on port A's.
        pin = pins.m_a_dout[index];
    } else {
        // In port B mode 40, index 25 comes here and takes B_DOUT5, while index 5 took A_DOUT5
        // above. In mode 10 the low indices come here too, so index 5 takes B_DOUT5.
        pin = pins.m_b_dout[index_on_port_b(index, MAX_DATA_WIDTH_PER_PORT)];
    }
    bind(pin, node->get_id(), port_type, bit);
}

void U2B2_KD_M20K_IBR_SOLVER::bind_address_ports(NODE_PTR const& node) {
    PORT_TYPES const& types = port_types();
    unsigned const width_a = get_address_width_by_data_width_mode(m_port_a_width_mode);
    for (unsigned bit = 0; bit < width_a; ++bit)
        bind_address_port(node, bit, types.m_a_addr, width_a);
    CDB_RAM_FLAG_ENUM const mode = U2B2_RAM_UTIL::get_ram_mode(node);
    // The other RAM modes have no separate port B address to bind.
    if (mode != CDB_RAM_FLAG_TRUE_DUAL_PORT && mode != CDB_RAM_FLAG_SIMPLE_DUAL_PORT)
        return;
    unsigned const width_b = get_address_width_by_data_width_mode(m_port_b_width_mode);
    for (unsigned bit = 0; bit < width_b; ++bit)
        bind_address_port(node, bit, types.m_b_addr, width_b);
}

void U2B2_KD_M20K_IBR_SOLVER::bind_address_port(NODE_PTR const& node, unsigned bit,
                                                ITERM_SYMBOL const& port_type, unsigned address_width) {
    ITERM_PTR const term = node->get_iterm_by_type(port_type, static_cast<unsigned short>(bit));
    if (!term)
        return;
    PORT_TYPES const& types = port_types();
    GRAPH_PORTS const& pins = graph_ports();
    // Logical port B uses the B_ADD pins in every case. Logical port A uses A_ADD, except for an
    // atom on physical port B and for a ROM with nine address bits.
    bool on_b_pins = true;
    if (port_type == types.m_a_addr) {
        // The width is tested first: the mode is read from the atom's flags each time.
        on_b_pins = is_on_physical_port_b(node) ||
                    (address_width == 9 && U2B2_RAM_UTIL::get_ram_mode(node) == CDB_RAM_FLAG_ROM);
    } else {
        U2B2_CDB_CHECK_MSG(port_type == types.m_b_addr, "port_type == PORTBADDR");
    }
    // The top bit takes pin 13, the six below it pins 0 to 5, and the rest pins 20 - width to 12.
    int const i = static_cast<int>(bit);
    // Signed, so that w - 7 does not wrap around for a width below 7.
    int const w = static_cast<int>(address_width);
    // For a width of 9, bit 8 takes pin 13, bits 2 to 7 take pins 0 to 5, and bits 0 and 1 take
    // pins 11 and 12. A width of 14 fills all fourteen pins, and it is the largest for which no
    // two bits share one.
    int const index = i == w - 1 ? 13 : i >= w - 7 ? i + 7 - w : i + 20 - w;
    INDEXED_PORTS const& bus = on_b_pins ? pins.m_b_add : pins.m_a_add;
    bind(bus[static_cast<unsigned>(index)], node->get_id(), port_type, bit);
}

void U2B2_KD_M20K_IBR_SOLVER::bind_byte_enables(NODE_PTR const& node) {
    PORT_TYPES const& types = port_types();
    unsigned const enables_a = U2B2_RAM_UTIL::get_byte_enable_width(node, CDB_RAM_PORT_A);
    unsigned const enables_b = U2B2_RAM_UTIL::get_byte_enable_width(node, CDB_RAM_PORT_B);
    unsigned const slice = get_slice_index(node);
    // As with the data inputs, logical port A of an atom on physical port B is measured by port
    // B's mode.
    unsigned const byte_width_a =
        byte_width_of(is_on_physical_port_b(node) ? m_port_b_width_mode : m_port_a_width_mode);
    unsigned const byte_width_b = byte_width_of(m_port_b_width_mode);
    unsigned const smaller_mode = std::min(m_port_a_width_mode, m_port_b_width_mode);
    unsigned const width_a = U2B2_RAM_UTIL::get_data_width(node, CDB_RAM_PORT_A);
    unsigned const width_b = U2B2_RAM_UTIL::get_data_width(node, CDB_RAM_PORT_B);
    // A port B width of 0 means that the port carries no data; taking the minimum with it would
    // make the width 0 and fail the check before the stride division.
    unsigned const width = width_b != 0 ? std::min(width_a, width_b) : width_a;
    for (unsigned bit = 0; bit < enables_a; ++bit)
        bind_byte_enable_port(node, slice, bit, byte_width_a, smaller_mode, width, types.m_a_byteena);
    if (U2B2_RAM_UTIL::get_ram_mode(node) != CDB_RAM_FLAG_TRUE_DUAL_PORT)
        return;
    for (unsigned bit = 0; bit < enables_b; ++bit)
        bind_byte_enable_port(node, slice, bit, byte_width_b, smaller_mode, width, types.m_b_byteena);
}

void U2B2_KD_M20K_IBR_SOLVER::bind_byte_enable_port(NODE_PTR const& node, unsigned slice_index, unsigned bit,
                                                    unsigned byte_width, unsigned smaller_width_mode,
                                                    unsigned width, ITERM_SYMBOL const& port_type) {
    ITERM_PTR const term = node->get_iterm_by_type(port_type, static_cast<unsigned short>(bit));
    if (!term)
        return;
    U2B2_CDB_CHECK_MSG(width > 0, "RAM slice with byte enables has a data width of 0");
    PORT_TYPES const& types = port_types();
    GRAPH_PORTS const& pins = graph_ports();
    // The quotient is the distance between the enables of neighbouring bits of one atom. Integer
    // division yields 0 when one atom fills the mode (16 / 16 / 8), and the lower limit of 1 keeps
    // its successive bits on successive enables.
    unsigned const stride = std::max(1U, smaller_width_mode / width / byte_width);
    // The slice part selects the byte that the slice lies in: slice 9 with 8-bit bytes adds 1, so
    // bit 0 goes to enable 1.
    unsigned const index = stride * bit + slice_index / byte_width;
    CDB_IBR_SYMBOL pin;
    // In mode 32, slice 17 of width 1 gives index 2, which is past A_BE1 and so becomes B_BE0. For
    // an atom on physical port B, index 2 folds to B_BE0 as well.
    if (port_type == types.m_a_byteena) {
        pin = is_on_physical_port_b(node) ? pins.m_b_be[index_on_port_b(index, 2)]
                                          : spilled(pins.m_a_be, pins.m_b_be, index, 2);
    } else {
        U2B2_CDB_CHECK_MSG(port_type == types.m_b_byteena, "port_type == PORTBBE");
        pin = pins.m_b_be[index];
    }
    bind(pin, node->get_id(), port_type, bit);
}

void U2B2_KD_M20K_IBR_SOLVER::bind_control_ports(NODE_PTR const& node, bool second_pass) {
    for (CONTROL_ROW const& row : control_rows()) {
        ITERM_PTR const term = node->get_iterm_by_type(row.m_port, 0);
        // The default for every row. A control that is missing or unconnected is still bound to
        // this line, and in the second pass it does so without claiming the line for a driver.
        CDB_IBR_SYMBOL line = row.m_first_leim;
        if (term && term->is_connected()) {
            // A global signal takes a clock line and any other a LEIM line. The first pass uses
            // the first choice outright; the second asks acquire_graph_port, so a global CLK0 gets
            // MEMCLKA, or MEMCLKB when another driver has claimed MEMCLKA.
            if (term->is_global())
                line = second_pass ? acquire_graph_port(term, row.m_first_memclk, row.m_second_memclk)
                                   : row.m_first_memclk;
            else if (second_pass)
                line = acquire_graph_port(term, row.m_first_leim, row.m_second_leim);
        }
        bind(line, node->get_id(), row.m_port, 0);
    }
}

CDB_IBR_SYMBOL U2B2_KD_M20K_IBR_SOLVER::acquire_graph_port(ITERM_PTR const& term, CDB_IBR_SYMBOL first,
                                                           CDB_IBR_SYMBOL second) {
    PORT_TYPES const& types = port_types();
    // Identifies the signal by its source output, not by the input it feeds, so inputs with a
    // common source compare equal and can share a line.
    CDB_IBR_LOGICAL_PORT driver;
    if (OTERM_PTR const source = term->get_source()) {
        driver =
            CDB_IBR_LOGICAL_PORT(source->get_my_node()->get_id(), source->get_type(), source->get_index());
    } else if (term->is_vcc()) {
        // Constants have no source node, so they are keyed by name under atom id 0, and all inputs
        // tied to the same constant count as one driver.
        driver = CDB_IBR_LOGICAL_PORT(0, types.m_vcc, 0);
    } else {
        // A term with neither a source nor a high tie has to be tied low; anything else has no
        // driver to compare.
        U2B2_CDB_CHECK_MSG(term->is_gnd(), "iterm->is_gnd()");
        driver = CDB_IBR_LOGICAL_PORT(0, types.m_gnd, 0);
    }
    for (CDB_IBR_SYMBOL const line : {first, second}) {
        // try_emplace leaves an existing entry as it is, so the first claimant keeps the line. A
        // line is returned when it was free or already carries this driver; otherwise the second
        // is tried, and if that too belongs to another driver, the call is fatal. The outcome
        // therefore depends on the order of atoms and rows.
        auto const [entry, is_new] = m_occupied_ports.try_emplace(line, driver);
        if (is_new || entry->second == driver)
            return line;
    }
    U2B2_CDB_FATAL("driver_port == occupied_port");
}

unsigned U2B2_KD_M20K_IBR_SOLVER::get_address_width_by_data_width_mode(unsigned mode) {
    return U2B2_RAM_UTIL::get_address_width_by_data_width_mode(mode);
}

// Matches exactly and does not round to a neighbouring mode: 10 gives 2, while an unlisted mode
// such as 9 is fatal.
unsigned U2B2_KD_M20K_IBR_SOLVER::get_num_bits_to_connect_per_input(unsigned mode) {
    for (auto const& row : s_bits_per_input)
        if (row.m_mode == mode)
            return row.m_bits;
    U2B2_CDB_FATAL(fmt::format("Unexpected RAM data width mode {}", static_cast<int>(mode)));
}

// Every binding the solver makes passes through here. The same graph port may come several times
// with different bits, as it does for replicated data inputs.
void U2B2_KD_M20K_IBR_SOLVER::bind(CDB_IBR_SYMBOL port, unsigned atom_id, VSYM port_type, unsigned bit) {
    m_block->bind_graph_port_to_logical_port(port, CDB_IBR_LOGICAL_PORT(atom_id, port_type, bit));
}
