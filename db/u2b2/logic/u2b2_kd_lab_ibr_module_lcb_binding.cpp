// The LAB control-block solver's result, written out: the paths from the used lines to the used control
// outputs, and for each flip-flop the connections from those outputs into its ALE, with the carry-in
// selections and pulse widths that go with them.
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "db/u2b2/logic/u2b2_kd_lab_ibr_module_lcb.h"
#include "db/u2b2/logic/u2b2_kd_lab_ibr_module_lcb_tables.h"
#include "db/u2b2/netlist/u2b2_atom_netlist_abstraction.h"
#include "host/design/cdb_ibr_graph.h"

#include <fmt/format.h>

using namespace u2b2_kd_lcb;
using U2B2_NETLIST::ATOM_ITERM_ABSTRACTION;
using U2B2_NETLIST::ATOM_NODE_ABSTRACTION;

namespace {

/// The parameter of a flip-flop that its clock output's pulse width copies.
constexpr CGA_ENUM_DATA_ENUM FF_PULSE_WIDTH_PARAMETER = CGA_ENUM_DATA_FF_PULSE_WIDTH;

/// What an atom place of an ALM holds, by sub-location modulo 6: LUT 0, flip-flops 0 and 1, LUT 1,
/// flip-flops 2 and 3; 255 for none.
constexpr unsigned char ff_sublocation_binding[6] = {255, 0, 1, 255, 2, 3};
// Each remainder has a real index in exactly one of the two tables, so a place takes either a
// flip-flop or a LUT. Sub-location 32 is remainder 2: flip-flop 1 and no LUT.
constexpr unsigned char lut_sublocation_binding[6] = {0, 255, 255, 1, 255, 255};
// Must stay equal to the 255 entries of both tables, since the type checks in bind_to_ale compare
// against it.
constexpr unsigned char NO_INDEX = 255;

/// The id of the net that holds the port, or ILLEGAL for a free port.
unsigned held_id(CDB_IBR_OCCUPANCY_MANAGER const& occupancy, CDB_IBR_SYMBOL port) {
    // The map is keyed by the graph's port id, not by the symbol. find is used because a lookup
    // must not add an entry for a free port.
    auto const& map = occupancy.get_map();
    auto const found = map.find(occupancy.get_graph()->get_port_id(port));
    return found == map.end() ? CDB_IBR_SIGNAL::ILLEGAL : found->second;
}

// Tests one bit, so other flags on the signal don't matter. The signal is dereferenced unchecked;
// callers test it for null first.
bool is_inverted(CDB_IBR_SIGNAL const* signal) {
    return (signal->m_flags & CDB_IBR_SIGNAL::INVERTED) != 0;
}

/// A path that collects its ports and marks them on the block.
class PATH {
public:
    // The block is borrowed and stays unchanged until mark() is called, so a chain that ends
    // without mark() writes nothing.
    explicit PATH(CDB_IBR_BLOCK* block) : m_block(block) {}
    PATH& then(CDB_IBR_SYMBOL port) {
        m_ports.push_back(port);
        return *this;
    }
    PATH& then(char const* name) { return then(port(name)); }
    // A false condition leaves the port out, so its neighbours follow each other directly in the
    // list. The port argument is evaluated in either case.
    PATH& then_if(bool condition, CDB_IBR_SYMBOL port) { return condition ? then(port) : *this; }
    void mark() { m_block->set_routed(m_ports); }

private:
    CDB_IBR_BLOCK* m_block;
    CDB_IBR_SYMBOL_LIST m_ports;
};

/// The lines that may carry a clock, in the order in which they are looked for, with the internal node
/// that each feeds.
struct CLOCK_LINE_ROW {
    char const* m_line;
    char const* m_internal;
};

// Order matters: both global lines come before both local ones, and the first line found carrying
// the clock is the one marked.
constexpr CLOCK_LINE_ROW CLOCK_LINES[] = {
    {CLOCK_SIDE_ROWS[0].m_global, CLOCK_SIDE_ROWS[0].m_internal},
    {CLOCK_SIDE_ROWS[1].m_global, CLOCK_SIDE_ROWS[1].m_internal},
    {CLOCK_SIDE_ROWS[0].m_local, CLOCK_SIDE_ROWS[0].m_internal},
    {CLOCK_SIDE_ROWS[1].m_local, CLOCK_SIDE_ROWS[1].m_internal},
};

/// The first line that carries the signal, or null.
CDB_IBR_SYMBOL carrying_line(CDB_IBR_OCCUPANCY_MANAGER const& occupancy, CDB_IBR_SIGNAL const* signal,
                             std::initializer_list<char const*> lines) {
    // The order of the list is the order of preference; the clear output passes its global line
    // before its local one.
    for (char const* const line : lines) {
        CDB_IBR_SYMBOL const symbol = port(line);
        if (occupancy.is_equivalent(symbol, signal))
            return symbol;
    }
    return CDB_IBR_SYMBOL();
}

// Component 0 of the pair is the clock and component 1 the enable. Either may be null, and the two
// paths are marked independently.
void mark_clock_output(CDB_IBR_OCCUPANCY_MANAGER const& occupancy, CDB_IBR_BLOCK* block,
                       CLOCK_OUTPUT_ROW const& row, CDB_IBR_SIGNAL const* pair) {
    if (CDB_IBR_SIGNAL const* const clock = pair->m_component0) {
        // The solver's choice of line isn't passed in, so it is recovered by asking which line
        // carries this clock. A plain clock gives a path of four ports, an inverted one five.
        for (CLOCK_LINE_ROW const& way : CLOCK_LINES) {
            if (!occupancy.is_equivalent(port(way.m_line), clock))
                continue;
            // An inverted clock passes the middle node's inverter.
            PATH(block)
                .then(way.m_line)
                .then(way.m_internal)
                .then(row.m_middle)
                .then_if(is_inverted(clock), suffixed(row.m_middle, "~inv"))
                .then(row.m_clock)
                .mark();
            // Without this, a clock carried by two lines would get two paths into the same output.
            break;
        }
    }
    // An enable has one possible line per output row, so there is no search. Its path always
    // passes "~pinv", and passes "~inv" before it only when the enable is inverted.
    CDB_IBR_SIGNAL const* const enable = pair->m_component1;
    if (enable && occupancy.is_equivalent(port(row.m_enable_line), enable))
        PATH(block)
            .then(row.m_enable_line)
            .then_if(is_inverted(enable), suffixed(row.m_enable_line, "~inv"))
            .then(suffixed(row.m_enable_line, "~pinv"))
            .then(row.m_enable)
            .mark();
}

// Unlike the enable, whose inverter names derive from its line, a clear's derive from the row's
// node. Both the global and the local line therefore share the same inverters.
void mark_clear_output(CDB_IBR_OCCUPANCY_MANAGER const& occupancy, CDB_IBR_BLOCK* block,
                       CLEAR_OUTPUT_ROW const& row, CDB_IBR_SIGNAL const* clear) {
    CDB_IBR_SYMBOL const line = carrying_line(occupancy, clear, {row.m_global, row.m_local});
    if (line.is_null())
        return;
    PATH(block)
        .then(line)
        .then(row.m_node)
        .then_if(is_inverted(clear), suffixed(row.m_node, "~inv"))
        .then(suffixed(row.m_node, "~pinv"))
        .then(row.m_output)
        .mark();
}

/// One half of the load-or-clear output: from its line when it carries the half, else from the line's
/// programmable inverter alone.
void mark_sldorclr_half(CDB_IBR_OCCUPANCY_MANAGER const& occupancy, CDB_IBR_BLOCK* block, char const* line,
                        char const* node, CDB_IBR_SIGNAL const* half) {
    // False both for a null half and for a half that the line doesn't carry; the two cases are
    // marked alike.
    bool const carried = half && occupancy.is_equivalent(port(line), half);
    PATH path(block);
    if (carried)
        path.then(line).then_if(is_inverted(half), suffixed(line, "~inv"));
    // This tail is marked in either case, so both inputs of the output are routed even when one
    // half is unused. For a pair with only a load, the clear side still gets the three ports
    // "~pinv", node and output.
    path.then(suffixed(line, "~pinv")).then(node).then(SLDORCLR_OUTPUT).mark();
}

/// Where an atom sits in its LAB.
struct ATOM_PLACE {
    GEN_COORD m_location;
    int m_ale;
    unsigned char m_ff;
    unsigned char m_lut;
};

// Splits a sub-location into an ALE and a place within it, six places to an ALE. Sub-location 34
// gives ALE 5 and remainder 4, which is flip-flop 2 with no LUT.
ATOM_PLACE place_of(U2B2_CONFIG const* config, unsigned atom) {
    GEN_COORD const location = config->get_location(atom, false);
    // The sign needs its own test: -1 / 6 is 0 in C++, so the ALE bound alone would let -1
    // through.
    int const sub = location.subloc();
    // A negative sub-location would index the place tables from their end.
    U2B2_CDB_CHECK_MSG(sub >= 0 && sub / 6 < ALES, "ale < 10");
    return {location, sub / 6, ff_sublocation_binding[sub % 6], lut_sublocation_binding[sub % 6]};
}

} // namespace

bool U2B2_KD_LAB_LCB_SOLVER::convert_to_block(CDB_IBR_OCCUPANCY_MANAGER& occupancy,
                                              CDB_IBR_SIGNALS const& signals, CDB_IBR_BLOCK* block) {
    // Turns the id held by an output back into its signal. A free output gives null and is skipped
    // by the callers; an id that the signal set doesn't know is fatal. The dump flag adds the
    // debug listing, which is requested for the first clock output only.
    auto const held_signal = [&](char const* output, bool dump) -> CDB_IBR_SIGNAL const* {
        CDB_IBR_SYMBOL const held = port(output);
        if (!occupancy.is_occupied(held))
            return nullptr;
        CDB_IBR_SIGNAL const* const signal = signals.get(held_id(occupancy, held));
        if (!signal) {
            if (dump) {
                signals.debug();
                occupancy.debug();
            }
            U2B2_CDB_FATAL("signal != NULL");
        }
        return signal;
    };
    for (int n = 0; n < CLOCK_OUTPUTS; ++n)
        if (CDB_IBR_SIGNAL const* const pair = held_signal(CLOCK_OUTPUT_ROWS[n].m_clock, n == 0))
            mark_clock_output(occupancy, block, CLOCK_OUTPUT_ROWS[n], pair);
    for (CLEAR_OUTPUT_ROW const& row : CLEAR_OUTPUT_ROWS)
        if (CDB_IBR_SIGNAL const* const clear = held_signal(row.m_output, false))
            mark_clear_output(occupancy, block, row, clear);
    if (CDB_IBR_SIGNAL const* const synch_clear = held_signal(SYNCH_CLEAR_OUTPUT, false))
        // The synchronous clear's own output has no inverter.
        if (occupancy.is_equivalent(port(SYNCH_CLEAR_LINE), synch_clear))
            PATH(block)
                .then(SYNCH_CLEAR_LINE)
                .then(suffixed(SYNCH_CLEAR_LINE, "~pinv"))
                .then(SYNCH_CLEAR_NODE)
                .then(SYNCH_CLEAR_OUTPUT)
                .mark();
    // The clear half starts from the same line and node as the synchronous clear above, so both
    // outputs can be fed from that one line.
    if (CDB_IBR_SIGNAL const* const pair = held_signal(SLDORCLR_OUTPUT, false)) {
        mark_sldorclr_half(occupancy, block, SYNCH_LOAD_LINE, SYNCH_LOAD_NODE, pair->m_component0);
        mark_sldorclr_half(occupancy, block, SYNCH_CLEAR_LINE, SYNCH_CLEAR_NODE, pair->m_component1);
    }
    return true;
}

bool U2B2_KD_LAB_LCB_SOLVER::bind_to_ale(U2B2_CONFIG* config, CDB_IBR_OCCUPANCY_MANAGER const& occupancy,
                                         CDB_IBR_SIGNALS const& signals, CDB_IBR_BLOCK* block) {
    static BASIC_ATOM_TYPE_SYMBOL const s_ff("FF");
    static BASIC_ATOM_TYPE_SYMBOL const s_lcell_comb("LCELL_COMB");
    static ITERM_SYMBOL const s_carry_in(U2B2_NETLIST::iterm_type_symbol(U2B2_CARRY_INPUT_PORT_TYPE));
    static CDB_IBR_SYMBOL const s_synch_clear_output(SYNCH_CLEAR_OUTPUT);
    static CDB_IBR_SYMBOL const s_sldorclr_output(SLDORCLR_OUTPUT);
    static BCM_SYMBOL const s_secmux_tto("secmux_tto");
    static BCM_SYMBOL const s_secmux_bto("secmux_bto");
    // Index n means the same output row in the clock, enable and pulse-width arrays. bind_to_ale
    // finds n by the clock output and reuses it for the others, so their order must agree.
    static std::array<CDB_IBR_SYMBOL, CLOCK_OUTPUTS> const s_clock_outputs = {
        CDB_IBR_SYMBOL(CLOCK_OUTPUT_ROWS[0].m_clock), CDB_IBR_SYMBOL(CLOCK_OUTPUT_ROWS[1].m_clock),
        CDB_IBR_SYMBOL(CLOCK_OUTPUT_ROWS[2].m_clock)};
    static std::array<CDB_IBR_SYMBOL, CLOCK_OUTPUTS> const s_enable_outputs = {
        CDB_IBR_SYMBOL(CLOCK_OUTPUT_ROWS[0].m_enable), CDB_IBR_SYMBOL(CLOCK_OUTPUT_ROWS[1].m_enable),
        CDB_IBR_SYMBOL(CLOCK_OUTPUT_ROWS[2].m_enable)};
    static std::array<CDB_IBR_SYMBOL, CLEAR_OUTPUTS> const s_clear_outputs = {
        CDB_IBR_SYMBOL(CLEAR_OUTPUT_ROWS[0].m_output), CDB_IBR_SYMBOL(CLEAR_OUTPUT_ROWS[1].m_output)};
    static std::array<BCM_SYMBOL, CLOCK_OUTPUTS> const s_pulse_widths = {
        BCM_SYMBOL(CLOCK_OUTPUT_ROWS[0].m_pulse_width), BCM_SYMBOL(CLOCK_OUTPUT_ROWS[1].m_pulse_width),
        BCM_SYMBOL(CLOCK_OUTPUT_ROWS[2].m_pulse_width)};

    U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION const* const atoms = config->get_netlist_abstraction();
    // The place is computed before the type is tested, so an out-of-range sub-location is fatal
    // for an atom of any type. Atoms that are neither flip-flops nor LCELL_COMB get no further
    // treatment.
    for (unsigned const atom : config->m_atom_ids) {
        ATOM_NODE_ABSTRACTION const node = atoms->get_node(atom);
        ATOM_PLACE const place = place_of(config, atom);
        BASIC_ATOM_TYPE_SYMBOL const type(node.get_basic_type());
        // Callers go on to index arrays with the failed search's counter, which is then one past
        // the end, so this must not return.
        auto const mismatch = [&](char const* what, CDB_IBR_SIGNAL const* signal, char const* error) {
            signals.debug();
            occupancy.debug();
            u2b2_cdb_msg_debug("Atom %u (%d,%d,%d) ALE:%d FF:%d", atom, place.m_location.x(),
                               place.m_location.y(), place.m_location.subloc(), place.m_ale, place.m_ff);
            u2b2_cdb_msg_debug("%s: %s", what, signal ? signal->debug_string().c_str() : "");
            U2B2_CDB_FATAL(error);
        };

        if (type == s_ff) {
            U2B2_CDB_CHECK_MSG(place.m_ff != NO_INDEX, "ff != -1");
            ALE_PORTS const& ale = ale_ports(place.m_ale);
            CDB_IBR_SIGNAL const* const pair = get_clock_enable_signal(signals, node);
            if (!pair) {
                occupancy.debug();
                signals.debug();
                U2B2_CDB_FATAL(fmt::format("Could not find clock enable signal for atom {}", atom));
            }
            // The whole pair is matched, not the clock alone: two flip-flops with one clock but
            // different enables belong to different outputs.
            int n = 0;
            while (n < CLOCK_OUTPUTS && !occupancy.is_equivalent(s_clock_outputs[n], pair))
                ++n;
            if (n == CLOCK_OUTPUTS)
                mismatch("Clock enable", pair, "Could not match clock enable with signal");
            // A pair found on output 1 enters the ALE at clock input 1 and enable input 1. The
            // enable is routed even when the pair has none.
            block->route_fanout(s_clock_outputs[n], ale.m_clock_in[n]);
            block->route_fanout(s_enable_outputs[n], ale.m_enable_in[n]);
            // Both the top and bottom selects are routed, whichever flip-flop of the ALE this is;
            // its index serves only the check and the debug text.
            block->route_fanout(ale.m_clock_in[n], ale.m_clock_select_top);
            block->route_fanout(ale.m_clock_in[n], ale.m_clock_select_bottom);
            block->route_fanout(ale.m_enable_in[n], ale.m_enable_select_top);
            block->route_fanout(ale.m_enable_in[n], ale.m_enable_select_bottom);

            // A flip-flop without an asynchronous clear gets no clear routing at all. Otherwise
            // the output index k also picks the ALE's clear input, as n does for clocks.
            CDB_IBR_SIGNAL const* const clear = get_signal(signals, node, CLEAR_KIND);
            if (clear) {
                unsigned const id = signals.resolve(clear);
                int k = 0;
                while (k < CLEAR_OUTPUTS && held_id(occupancy, s_clear_outputs[k]) != id)
                    ++k;
                if (k == CLEAR_OUTPUTS)
                    mismatch("Clear", clear, "Could not match clear with signal");
                block->route_fanout(s_clear_outputs[k], ale.m_clear_in[k]);
                block->route_fanout(ale.m_clear_in[k], ale.m_clear_select_top);
                block->route_fanout(ale.m_clear_in[k], ale.m_clear_select_bottom);
            }

            if (CDB_IBR_SIGNAL const* const synch_clear = get_signal(signals, node, SYNCH_CLEAR_KIND)) {
                // There is a single output for this kind, so a comparison replaces the search. A
                // free output yields ILLEGAL from held_id.
                if (signals.resolve(synch_clear) != held_id(occupancy, s_synch_clear_output))
                    mismatch("Clear", synch_clear, "Could not match synch clear with signal");
                block->set_routed(s_synch_clear_output, ale.m_synch_clear, true);
            }
            // The load-or-clear signal is looked up as a pair, and the whole pair must hold the
            // output, as with the clock and enable.
            if (CDB_IBR_SIGNAL const* const sldorclr = get_sldorclr_signal(signals, node)) {
                if (signals.resolve(sldorclr) != held_id(occupancy, s_sldorclr_output))
                    mismatch("sload_or_sclr", sldorclr, "Could not match synch clear with signal");
                block->set_routed(s_sldorclr_output, ale.m_synch_load, true);
            }
            // The last flip-flop on an output, in atom order, decides its pulse width.
            config->m_settings->set_int(s_pulse_widths[n],
                                        node.get_enum_data(FF_PULSE_WIDTH_PARAMETER).get_int());
        } else if (type == s_lcell_comb) {
            U2B2_CDB_CHECK_MSG(place.m_lut != NO_INDEX, "lut != -1");
            // Only LUT 0 of ALEs 0 and 5 counts, which means sub-locations 0 and 30. If neither
            // holds an LCELL_COMB atom, both settings keep their previous values.
            if (place.m_lut != 0 || (place.m_ale != 0 && place.m_ale != 5))
                continue;
            ATOM_ITERM_ABSTRACTION const carry_in = node.get_iterm_by_type(s_carry_in, 0);
            // A carry input tied to ground counts as no carry-in, the same as an unconnected one.
            bool const carried = !carry_in.is_gnd() && carry_in.is_connected();
            // ALE 0 writes "secmux_tto" and ALE 5 "secmux_bto". The sense is inverted: a real
            // carry-in stores false, its absence true.
            config->m_settings->set_symbol(place.m_ale == 0 ? s_secmux_tto : s_secmux_bto,
                                           carried ? m_false : m_true);
        }
    }
    return true;
}
