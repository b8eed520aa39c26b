/*
 * Turns each port bit of one atom into a bus name and an index on the block, and records the pair
 * in a port-map database. A bit goes through two table searches that share one pattern: the first
 * yields an IP port and bit, the second a routing bus and line, and the first matching row ends
 * each search. A bit that no port row covers is passed over quietly, whereas an IP bit without a
 * routing row trips a check. The cascade and chain loops use neither table and name their buses
 * directly. The database, chip and path pointers are null until setup_portmap_variables has run,
 * so it comes before any mapping call.
 */
#include "db/u2b2/dsp/u2b2_kd_dsp_portmap_util.h"

#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "db/u2b2/netlist/u2b2_term_iteration.h"

#include <cstdio>

using U2B2_NETLIST::ITERM_PTR;
using U2B2_NETLIST::OTERM_PTR;

// A bare pointer carries no length: the constructor takes the row count from the same
// dsp_mode_18x19() table, and the two must be used together. The pointer holds as long as the
// storage behind that table stays in place.
U2B2_DSP_MODE_LOGICAL_TO_IP_MAP const* const U2B2_KD_DSP_PORTMAP_UTIL::dsp_op_style_map_18x19 =
    dsp_mode_18x19().data();
U2B2_DSP_MODE_LOGICAL_TO_IP_MAP const* const U2B2_KD_DSP_PORTMAP_UTIL::dsp_op_style_map_27x27 =
    dsp_mode_27x27().data();

// A 32-bit operand is spread over two IP ports. For AX, bits 0 to 8 and 23 to 30 go to port 5 and
// bits 9 to 22 to port 2; bit 31 fills position 9 of port 5, the gap between the two other runs.
// AX bit 25 thus lands on port 5, bit 10 + 25 - 23 = 12. The array size is repeated in the class
// declaration, so adding a row means changing both.
U2B2_DSP_INPUT_LOGICAL_TO_IP_MAP const U2B2_KD_DSP_PORTMAP_UTIL::fpdsp_data_input_map[19] = {
    // atom port            logical   IP port  IP bits
    {DB_IPORT_AX, 0, 8, 5, 0, 8},
    {DB_IPORT_AX, 9, 22, 2, 0, 13},
    {DB_IPORT_AX, 23, 30, 5, 10, 17},
    {DB_IPORT_AX, 31, 31, 5, 9, 9},
    {DB_IPORT_AY, 0, 8, 3, 0, 8},
    {DB_IPORT_AY, 9, 22, 0, 0, 13},
    {DB_IPORT_AY, 23, 30, 3, 10, 17},
    {DB_IPORT_AY, 31, 31, 3, 9, 9},
    {DB_IPORT_AZ, 0, 8, 4, 0, 8},
    {DB_IPORT_AZ, 9, 22, 1, 0, 13},
    {DB_IPORT_AZ, 23, 30, 4, 10, 17},
    {DB_IPORT_AZ, 31, 31, 4, 9, 9},
    {DB_IPORT_SUB, 0, 0, IP_INPUT_SUB, 0, 0},
    {DB_IPORT_ACCUMULATE, 0, 0, IP_INPUT_ACCUMULATE, 0, 0},
    {DB_IPORT_LOADCONST, 0, 0, IP_INPUT_LOADCONST, 0, 0},
    {DB_IPORT_NEGATE, 0, 0, IP_INPUT_NEGATE, 0, 0},
    {DB_IPORT_CLK, 0, 2, IP_INPUT_CLOCK, 0, 2},
    {DB_IPORT_ENA, 0, 2, IP_INPUT_ENABLE, 0, 2},
    {DB_IPORT_ACLR, 0, 1, IP_INPUT_CLEAR, 0, 1},
};

// Bit 37 of the first result is in the first and the sixth row; the first match wins.
U2B2_DSP_OUTPUT_LOGICAL_TO_IP_MAP const U2B2_KD_DSP_PORTMAP_UTIL::dsp_data_output_map[7] = {
    {DB_OPORT_RESULTA, 0, 37, IP_OUTPUT_LEFT, 0, 37},  {DB_OPORT_FLAGOUT0, 0, 0, IP_OUTPUT_LEFT, 32, 32},
    {DB_OPORT_FLAGOUT1, 0, 0, IP_OUTPUT_LEFT, 33, 33}, {DB_OPORT_FLAGOUT2, 0, 0, IP_OUTPUT_LEFT, 34, 34},
    {DB_OPORT_FLAGOUT3, 0, 0, IP_OUTPUT_LEFT, 35, 35}, {DB_OPORT_RESULTA, 37, 73, IP_OUTPUT_RIGHT, 0, 36},
    {DB_OPORT_RESULTB, 0, 36, IP_OUTPUT_RIGHT, 0, 36},
};

// These ranges have to cover each IP bit that the output table can yield: the left port up to bit
// 37, the right one up to bit 36. A wider output row without a matching change here would trip the
// check in map_output_ports.
U2B2_DSP_IP_TO_ROUTING_MAP const U2B2_KD_DSP_PORTMAP_UTIL::dataout_to_macout_mapping[2] = {
    {IP_OUTPUT_LEFT, 0, 37, "macoutl", 0, 0, 1},
    {IP_OUTPUT_RIGHT, 0, 36, "macoutr", 0, 0, 1},
};

// Pairs with m_datain_routing_count, which the constructor reads from the size of the same table.
U2B2_DSP_IP_TO_ROUTING_MAP const* U2B2_KD_DSP_PORTMAP_UTIL::datain_to_leim_mapping() {
    return dsp_input_routing().data();
}

// Fixes the row counts that go with the bare table pointers. The atom is kept as a pointer to the
// caller's handle, so each method reads through that handle at the time it is called.
U2B2_KD_DSP_PORTMAP_UTIL::U2B2_KD_DSP_PORTMAP_UTIL(ATOM const* atom)
    : m_mode_18x19_count(static_cast<int>(dsp_mode_18x19().size())),
      m_mode_27x27_count(static_cast<int>(dsp_mode_27x27().size())),
      m_fpdsp_data_input_count(static_cast<int>(std::size(fpdsp_data_input_map))),
      m_dsp_data_output_count(static_cast<int>(std::size(dsp_data_output_map))),
      m_datain_routing_count(static_cast<int>(dsp_input_routing().size())),
      m_dataout_routing_count(static_cast<int>(std::size(dataout_to_macout_mapping))), m_atom(atom) {}

U2B2_KD_DSP_PORTMAP_UTIL::~U2B2_KD_DSP_PORTMAP_UTIL() = default;

void U2B2_KD_DSP_PORTMAP_UTIL::setup_portmap_variables(U2B2_PORT_MAP_DB* port_map_db, DBCM_CHIP const* chip,
                                                       BCM_HPATH const* hpath,
                                                       U2B2_PORT_MAP_TYPE_ENUM map_type) {
    m_port_map_db = port_map_db;
    m_chip = chip;
    m_hpath = hpath;
    m_map_type = map_type;
    // The one object that the utility owns; a second setup call would destroy the earlier
    // translator and build a new one.
    m_translator = std::make_unique<TRACKED_TRANSLATOR>();
}

// Table rows and atom terms both pass through dsp_bcm_port_type, so their symbols can be compared
// directly.
VSYM U2B2_KD_DSP_PORTMAP_UTIL::get_input_port_type_vsym(DB_INPUT_PORT_TYPE type) {
    return dsp_bcm_port_type(type);
}

VSYM U2B2_KD_DSP_PORTMAP_UTIL::get_output_port_type_vsym(DB_OUTPUT_PORT_TYPE type) {
    return dsp_bcm_port_type(type);
}

// Both ends are inclusive, so a one-bit row has equal first and last.
bool U2B2_KD_DSP_PORTMAP_UTIL::is_port_index_in_range(VSYM a, VSYM b, int first, int last, int bit) {
    return a == b && first <= bit && bit <= last;
}

// The IP bit is the row's physical start plus the distance from its logical start. With the
// floating-point table, AY bit 12 misses the row for 0 to 8, matches 9 to 22, and gives port 0,
// bit 0 + 12 - 9 = 3.
bool U2B2_KD_DSP_PORTMAP_UTIL::find_input_ip_port_and_index(U2B2_DSP_INPUT_LOGICAL_TO_IP_MAP const* rows,
                                                            int count, ITERM_PTR const& term,
                                                            IP_PORT_TYPE* ip_type, int* ip_bit) {
    VSYM const type = dsp_bcm_port_type(U2B2_NETLIST::input_port_type_of(term->get_type()));
    int const bit = term->get_index();
    for (int i = 0; i < count; ++i) {
        auto const& row = rows[i];
        // The rows hold a plain int because the input and output tables share one struct; the cast
        // is right only for a table of input ports.
        VSYM const row_type = get_input_port_type_vsym(static_cast<DB_INPUT_PORT_TYPE>(row.logical_type));
        if (is_port_index_in_range(row_type, type, row.l_start_bus, row.l_end_bus, bit)) {
            *ip_type = row.physical_type;
            *ip_bit = row.p_start_bus + bit - row.l_start_bus;
            return true;
        }
    }
    return false;
}

// Same search as for inputs, with output port types. Result A bit 40 passes the first row, which
// ends at 37, and matches the sixth: right port, bit 0 + 40 - 37 = 3. Result B bit 3 gives that
// same IP bit, so the IP bit alone does not tell which result it came from.
bool U2B2_KD_DSP_PORTMAP_UTIL::find_output_ip_port_and_index(U2B2_DSP_OUTPUT_LOGICAL_TO_IP_MAP const* rows,
                                                             int count, OTERM_PTR const& term,
                                                             IP_PORT_TYPE* ip_type, int* ip_bit) {
    VSYM const type = dsp_bcm_port_type(U2B2_NETLIST::output_port_type_of(term->get_type()));
    int const bit = term->get_index();
    for (int i = 0; i < count; ++i) {
        auto const& row = rows[i];
        VSYM const row_type = get_output_port_type_vsym(static_cast<DB_OUTPUT_PORT_TYPE>(row.logical_type));
        if (is_port_index_in_range(row_type, type, row.l_start_bus, row.l_end_bus, bit)) {
            *ip_type = row.physical_type;
            *ip_bit = row.p_start_bus + bit - row.l_start_bus;
            return true;
        }
    }
    return false;
}

bool U2B2_KD_DSP_PORTMAP_UTIL::is_routing_index_in_range(IP_PORT_TYPE a, IP_PORT_TYPE b, int first, int last,
                                                         int bit) {
    return a == b && first <= bit && bit <= last;
}

// The bus name is the row's own text, while the index is worked out by dsp_routing_index from the
// row and the bit. Name and index are written on a match and otherwise left as they were.
bool U2B2_KD_DSP_PORTMAP_UTIL::find_routing_index(U2B2_DSP_IP_TO_ROUTING_MAP const* rows, int count,
                                                  IP_PORT_TYPE ip_type, int ip_bit, std::string* name,
                                                  int* index) {
    for (int i = 0; i < count; ++i) {
        if (is_routing_index_in_range(ip_type, rows[i].ip_type, rows[i].first, rows[i].last, ip_bit)) {
            *index = dsp_routing_index(rows[i], ip_bit);
            *name = rows[i].bus;
            return true;
        }
    }
    return false;
}

std::string U2B2_KD_DSP_PORTMAP_UTIL::get_port_name_string(std::string const& name, unsigned index) {
    return dsp_physical_name(name, static_cast<int>(index));
}

// The map type bound at setup travels with each record, so the same mapping code serves whichever
// map the caller chose.
void U2B2_KD_DSP_PORTMAP_UTIL::set_port_mapping(std::string const& name, unsigned index,
                                                U2B2_LOGICAL_PORT* port) {
    dsp_map_physical_port(m_port_map_db, m_chip, m_hpath, name, static_cast<int>(index), *port, m_map_type);
}

// A missing term is skipped without complaint, which lets callers loop over the full width of a
// bus. Unlike map_input_ports, this does not look at whether the term has a source or is tied to a
// constant.
void U2B2_KD_DSP_PORTMAP_UTIL::map_single_iterm(VSYM type, std::string const& name,
                                                unsigned short logical_bit, unsigned short physical_bit) {
    if (ITERM_PTR const term = (*m_atom)->get_iterm_by_type(ITERM_SYMBOL(type), logical_bit)) {
        // The record is identified by the atom, the term's own type and the logical bit; the
        // physical bit merely picks the line.
        U2B2_LOGICAL_PORT port((*m_atom)->get_id(), term->get_type(), logical_bit);
        set_port_mapping(name, physical_bit, &port);
    }
}

// Output twin of map_single_iterm; it does not ask whether the term feeds anything, as
// map_output_ports does.
void U2B2_KD_DSP_PORTMAP_UTIL::map_single_oterm(VSYM type, std::string const& name,
                                                unsigned short logical_bit, unsigned short physical_bit) {
    if (OTERM_PTR const term = (*m_atom)->get_oterm_by_type(OTERM_SYMBOL(type), logical_bit)) {
        U2B2_LOGICAL_PORT port((*m_atom)->get_id(), term->get_type(), logical_bit);
        set_port_mapping(name, physical_bit, &port);
    }
}

void U2B2_KD_DSP_PORTMAP_UTIL::map_input_ports(U2B2_DSP_INPUT_LOGICAL_TO_IP_MAP const* rows, int count,
                                               U2B2_DSP_IP_TO_ROUTING_MAP const* routing, int routing_count) {
    unsigned const atom = (*m_atom)->get_id();
    u2b2_for_each_iterm(m_atom->get(), [&](ITERM_PTR const& term) {
        U2B2_LOGICAL_PORT port(atom, term->get_type(), term->get_index());
        // An input without a source gets no line. If it is tied to a constant it is marked
        // unmapped, otherwise the database is left untouched for it.
        if (!term->get_source()) {
            if (term->is_vcc_or_gnd()) {
                // The mark has to go into the map being filled, and the database has a separate
                // call for the top-level map.
                if (m_map_type == TOP_LEVEL)
                    m_port_map_db->unmap(port);
                else
                    m_port_map_db->timing_unmap(port);
            }
            return;
        }
        IP_PORT_TYPE physical_type = 0;
        int physical_index = 0;
        // The row lookup comes before the global override below, which replaces the IP port but
        // keeps the bit: clock 1 on a global network is still looked up as bit 1.
        if (!find_input_ip_port_and_index(rows, count, term, &physical_type, &physical_index))
            return;
        // A clock or clear fed by a global network enters on the block's "labclk" lines. The term is known
        // by its port type's name, as the rows are.
        if (term->is_global()) {
            // Other global inputs, such as an enable, keep the IP port of their row.
            BCM_SYMBOL const name(term->get_type().cname());
            if (name == get_input_port_type_vsym(DB_CLOCK))
                physical_type = IP_INPUT_GLOBAL_CLOCK;
            else if (name == get_input_port_type_vsym(DB_CLEAR))
                physical_type = IP_INPUT_GLOBAL_CLEAR;
        }
        std::string bus_type;
        int bus_index = 0;
        // The port was found in the rows, so a miss here means that the port table and the routing
        // table disagree.
        U2B2_CDB_CHECK_MSG(
            find_routing_index(routing, routing_count, physical_type, physical_index, &bus_type, &bus_index),
            "find_routing_index(routing_port_map, routing_table_size, physical_type, physical_index, "
            "&bus_type, &bus_index)");
        set_port_mapping(bus_type, static_cast<unsigned>(bus_index), &port);
    });
}

void U2B2_KD_DSP_PORTMAP_UTIL::map_output_ports(U2B2_DSP_OUTPUT_LOGICAL_TO_IP_MAP const* rows, int count,
                                                U2B2_DSP_IP_TO_ROUTING_MAP const* routing,
                                                int routing_count) {
    unsigned const atom = (*m_atom)->get_id();
    u2b2_for_each_oterm(m_atom->get(), [&](OTERM_PTR const& term) {
        // Outputs that feed nothing are left out of the map before any lookup.
        if (!dsp_oterm_feeds(term))
            return;
        IP_PORT_TYPE physical_type = 0;
        int physical_index = 0;
        if (!find_output_ip_port_and_index(rows, count, term, &physical_type, &physical_index))
            return;
        std::string bus_type;
        int bus_index = 0;
        U2B2_CDB_CHECK_MSG(
            find_routing_index(routing, routing_count, physical_type, physical_index, &bus_type, &bus_index),
            "find_routing_index(routing_port_map, routing_table_size, physical_type, physical_index, "
            "&bus_type, &bus_index)");
        U2B2_LOGICAL_PORT port(atom, term->get_type(), term->get_index());
        set_port_mapping(bus_type, static_cast<unsigned>(bus_index), &port);
    });
}

void U2B2_KD_DSP_PORTMAP_UTIL::map_fp_dsp_input_ports() {
    map_input_ports(fpdsp_data_input_map, m_fpdsp_data_input_count, datain_to_leim_mapping(),
                    m_datain_routing_count);
}

void U2B2_KD_DSP_PORTMAP_UTIL::map_data_output_ports() {
    map_output_ports(dsp_data_output_map, m_dsp_data_output_count, dataout_to_macout_mapping,
                     m_dataout_routing_count);
}

// Cascade and chain bits keep their number: logical bit i goes to line i. The bounds are
// inclusive, giving 27 cascade bits and 64 chain bits, and bits that the atom lacks are skipped by
// the single-term helpers.
void U2B2_KD_DSP_PORTMAP_UTIL::map_dsp_inter_block_ports() {
    VSYM const cascade_in = U2B2_NETLIST::iterm_type_symbol(DB_IPORT_SCANIN);
    VSYM const cascade_out = U2B2_NETLIST::oterm_type_symbol(DB_OPORT_SCANOUT);
    for (unsigned short i = 0; i <= 26; ++i) {
        map_single_iterm(cascade_in, "cascadein", i, i);
        map_single_oterm(cascade_out, "cascadeout", i, i);
    }
    VSYM const chain_in = U2B2_NETLIST::iterm_type_symbol(DB_IPORT_CHAININ);
    VSYM const chain_out = U2B2_NETLIST::oterm_type_symbol(DB_OPORT_CHAINOUT);
    for (unsigned short i = 0; i <= 63; ++i) {
        map_single_iterm(chain_in, "chainin", i, i);
        map_single_oterm(chain_out, "chainout", i, i);
    }
    // Four more chain bits come from ports of their own, each asked for at its chain bit.
    constexpr struct {
        DB_INPUT_PORT_TYPE m_in;
        DB_OUTPUT_PORT_TYPE m_out;
        unsigned short m_bit;
    } extra_chain_bits[] = {
        {DB_IPORT_CHAININ_EXT3, DB_OPORT_CHAINOUT_EXT3, 35},
        {DB_IPORT_CHAININ_EXT2, DB_OPORT_CHAINOUT_EXT2, 34},
        {DB_IPORT_CHAININ_EXT1, DB_OPORT_CHAINOUT_EXT1, 33},
        {DB_IPORT_CHAININ_EXT0, DB_OPORT_CHAINOUT_EXT0, 32},
    };
    for (auto const& row : extra_chain_bits)
        map_single_iterm(U2B2_NETLIST::iterm_type_symbol(row.m_in), "chainin", row.m_bit, row.m_bit);
    for (auto const& row : extra_chain_bits)
        map_single_oterm(U2B2_NETLIST::oterm_type_symbol(row.m_out), "chainout", row.m_bit, row.m_bit);
}

// Gives each clock input present on the atom a logical port for its register, on the line where
// that clock enters. Just the clock row of the input table passes the filter, and its last bit of
// 2 makes the loop try clocks 0, 1 and 2.
void U2B2_KD_DSP_PORTMAP_UTIL::map_timing_registers() {
    if (m_fpdsp_data_input_count < 1)
        return;
    unsigned const atom = (*m_atom)->get_id();
    ITERM_SYMBOL const clock(U2B2_NETLIST::iterm_type_symbol(DB_IPORT_CLK));
    for (int r = 0; r < m_fpdsp_data_input_count; ++r) {
        auto const& row = fpdsp_data_input_map[r];
        if (row.logical_type != DB_IPORT_CLK || row.l_end_bus < 0)
            continue;
        for (int bit = 0; bit <= row.l_end_bus; ++bit) {
            ITERM_PTR const term = (*m_atom)->get_iterm_by_type(clock, static_cast<unsigned short>(bit));
            if (!term)
                continue;
            char name[32];
            std::snprintf(name, sizeof name, "register_clock%d", bit);
            // The clock number is part of the port type's name, so the index stays 0; clock 1
            // becomes "register_clock1", index 0.
            U2B2_LOGICAL_PORT port(atom, VSYM::use(U2B2_LOGICAL_PORT::REGISTER, name), 0);
            // A clock without a source stays on the row's ordinary clock port, even if it is
            // flagged global.
            IP_PORT_TYPE const physical_type =
                term->get_source() && term->is_global() ? IP_INPUT_GLOBAL_CLOCK : row.physical_type;
            // The clock row maps bits 0 to 2 onto IP bits 0 to 2, so the bit serves as the IP bit
            // without an offset.
            int const physical_index = bit;
            std::string bus_type;
            int bus_index = 0;
            U2B2_CDB_CHECK_MSG(
                find_routing_index(datain_to_leim_mapping(), m_datain_routing_count, physical_type,
                                   physical_index, &bus_type, &bus_index),
                "find_routing_index( &datain_to_leim_mapping[0], DATAIN_ROUTING_SIZE, physical_type, "
                "physical_index, &bus_type, &bus_index)");
            set_port_mapping(bus_type, static_cast<unsigned>(bus_index), &port);
        }
    }
}
