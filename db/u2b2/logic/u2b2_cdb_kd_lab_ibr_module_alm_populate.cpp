// Population: the atoms placed in one ALM, tied into its pin netlist as the solver expects them. Every
// driven atom input is tied from "ALM Inputs" to its pin, every output with fan-out from its pin to "ALM
// Outputs", and each pin so tied records the atom port that it carries. The LUTs take their data inputs
// either on the pins of the same letter, or, when the directives of the ALM's atoms say so, on the pins
// that the directives name.
#include "db/u2b2/framework/a2c_interface_impl.h"
#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module_ale_ports.h"
#include "db/u2b2/netlist/u2b2_atom_netlist_abstraction.h"

#include <fmt/format.h>

#include <string_view>

namespace {

/// The fragments of an ALM, in the order of the caller's six atom ids.
constexpr int s_lut_fragments[XJ_NUM_LUTS] = {0, 3};
constexpr int s_ff_fragments[XJ_NUM_FFS] = {1, 2, 4, 5};

bool is_empty(int atom) {
    return atom == -1;
}

/// Every record of one LUT or flip-flop set to the undefined port.
void clear_lut_records(SOLVER_HARDWARE_ALE& ale, int lut) {
    CDB_IBR_LOGICAL_PORT const undefined = SOLVER_HARDWARE_ALE::UNDEFINED_PORT;
    for (CDB_IBR_LOGICAL_PORT& record : ale.m_logical_to_lut_input_map[lut])
        record = undefined;
    for (SOLVER_LUT_PORT const& port : solver_lut_ports())
        (ale.*port.m_binding)[lut] = undefined;
}

void clear_ff_records(SOLVER_HARDWARE_ALE& ale, int ff) {
    CDB_IBR_LOGICAL_PORT const undefined = SOLVER_HARDWARE_ALE::UNDEFINED_PORT;
    for (SOLVER_FF_PORT const& port : solver_ff_ports())
        (ale.*port.m_binding)[ff] = undefined;
}

U2B2_NETLIST::ATOM_NODE_ABSTRACTION node_of(U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION& netlist, int atom_id) {
    U2B2_NETLIST::ATOM_NODE_ABSTRACTION const atom = netlist.get_node(static_cast<unsigned>(atom_id));
    U2B2_CDB_CHECK_MSG(!atom.is_null(), "!atom.is_null()");
    return atom;
}

/// Ties one LUT or flip-flop port that has a net and records it; true when it did. A port without a pin
/// (the clock enable) is only recorded, though its net is still looked up.
template <int COUNT>
bool enter_port(SOLVER_HARDWARE_ALE& ale, U2B2_NETLIST::ATOM_NODE_ABSTRACTION& atom, int block, int index,
                SOLVER_ALE_PORT<COUNT> const& port, VSYM symbol) {
    SOLVER_HARDWARE_NETLIST& pins = *ale.m_ale_netlist;
    int net = SOLVER_UNCONNECTED;
    bool const has_net = port.m_is_output
                             ? pins.get_hardware_net_for_veltrix_oterm(atom, OTERM_SYMBOL(symbol), &net)
                             : pins.get_hardware_net_for_veltrix_iterm(atom, ITERM_SYMBOL(symbol), &net);
    if (!has_net)
        return false;
    if (port.m_pin != SOLVER_ALE_NO_PIN) {
        if (port.m_is_output)
            pins.connect(block, port.m_pin, XJ_ALE_NETLIST_OUTPUTS, net);
        else
            pins.connect(XJ_ALE_NETLIST_INPUTS, net, block, port.m_pin);
    }
    (ale.*port.m_binding)[index] = CDB_IBR_LOGICAL_PORT(atom.get_id(), symbol, 0);
    return true;
}

/// The LUT's ports besides its data inputs; the directive-driven population leaves shared arithmetic out.
void enter_lut_ports(SOLVER_HARDWARE_ALE& ale, U2B2_NETLIST::ATOM_NODE_ABSTRACTION& atom, int lut,
                     bool with_shared_arith) {
    int const block = XJ_ALE_NETLIST_LUT_0 + lut;
    auto const ports = solver_lut_ports();
    for (std::size_t row = 0; row < ports.size(); ++row) {
        if (ports[row].m_shared_arith && !with_shared_arith)
            continue;
        if (enter_port(ale, atom, block, lut, ports[row], solver_lut_port_symbol(row)) &&
            ports[row].m_shared_arith)
            ale.m_ale_netlist->get_block(block).uses_shared_arith = 1;
    }
}

/// Starts a LUT or flip-flop block for its atom.
void place_atom(SOLVER_HARDWARE_NETLIST& pins, int block, unsigned atom_id) {
    SOLVER_HARDWARE_NETLIST_BLOCK& placed = pins.get_block(block);
    placed.atom_id = static_cast<int>(atom_id);
    placed.uses_shared_arith = 0;
}

} // namespace

int get_lut_pin_for_name(VSYM name, VSYM /*mode*/) {
    // Read by position, counted from 1: the fifth character names the input, and for D, E and F a digit
    // further on names its half.
    std::string_view const text = name.cname();
    auto const at = [&text](std::size_t position) {
        return position <= text.size() ? text[position - 1] : '\0';
    };
    auto const unknown = [&]() -> int { U2B2_CDB_FATAL(fmt::format("Unknown LUT pin: {}", text)); };
    switch (at(5)) {
    case 'a': return XJ_ALE_LUT_IN_A;
    case 'b': return XJ_ALE_LUT_IN_B;
    case 'd':
        if (at(7) == '0' || at(7) == '1')
            return XJ_ALE_LUT_IN_C + (at(7) - '0');
        return unknown();
    case 'e':
        if (at(6) == '0' || at(6) == '1')
            return XJ_ALE_LUT_IN_E + (at(6) - '0');
        return unknown();
    case 'f':
        // "f1" would be pin 7, which is the carry-in and no data input: it is refused with the rest.
        if (at(6) == '0')
            return XJ_ALE_LUT_IN_G;
        return unknown();
    default: return unknown();
    }
}

void SOLVER_HARDWARE_ALE::populate_xj_style_ale(int* atoms, U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION& netlist) {
    U2B2_CDB_CHECK(m_ale_netlist);
    populate_xj_style_ale_netlist(atoms, netlist);
}

void SOLVER_HARDWARE_ALE::populate_xj_style_ale_netlist(int* atoms,
                                                        U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION& netlist) {
    if (ale_has_a2c_directives(atoms))
        do_lut_part_a2c(atoms, netlist);
    else
        do_lut_part(atoms, netlist);
    do_ff_part(atoms, netlist);
}

bool SOLVER_HARDWARE_ALE::ale_has_a2c_directives(int* atoms) const {
    int const first = atoms[s_lut_fragments[0]];
    int const second = atoms[s_lut_fragments[1]];
    if (!is_empty(first) && atom_has_a2c_directives(static_cast<unsigned>(first)))
        return true;
    if (is_empty(second))
        return false;
    return atom_has_a2c_directives(static_cast<unsigned>(second));
}

bool SOLVER_HARDWARE_ALE::atom_has_a2c_directives(unsigned int atom) const {
    U2B2_CDB_CHECK_MSG(m_a2c_interface != NULL, "m_a2c_interface != NULL");
    for (int pin = 0; pin < XJ_NUM_LUT_DATA_INPUTS; ++pin)
        if (!m_a2c_interface->get_atom_mapping(U2B2_LOGICAL_PORT(atom, solver_lut_data_symbol(pin), 0))
                 .empty())
            return true;
    return false;
}

void SOLVER_HARDWARE_ALE::do_lut_part(int* atoms, U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION& netlist) {
    for (int lut = 0; lut < XJ_NUM_LUTS; ++lut) {
        clear_lut_records(*this, lut);
        int const atom_id = atoms[s_lut_fragments[lut]];
        if (is_empty(atom_id))
            continue;
        U2B2_NETLIST::ATOM_NODE_ABSTRACTION atom = node_of(netlist, atom_id);
        int const block = XJ_ALE_NETLIST_LUT_0 + lut;
        place_atom(*m_ale_netlist, block, atom.get_id());
        for (int pin = 0; pin < XJ_NUM_LUT_DATA_INPUTS; ++pin) {
            int net = SOLVER_UNCONNECTED;
            ITERM_SYMBOL const data = solver_lut_data_symbol(pin);
            if (!m_ale_netlist->get_hardware_net_for_veltrix_iterm(atom, data, &net))
                continue;
            m_ale_netlist->connect(XJ_ALE_NETLIST_INPUTS, net, block, pin);
            m_logical_to_lut_input_map[lut][pin] = CDB_IBR_LOGICAL_PORT(atom.get_id(), data, 0);
        }
        enter_lut_ports(*this, atom, lut, true);
    }
}

void SOLVER_HARDWARE_ALE::do_lut_part_a2c(int* atoms, U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION& netlist) {
    static BCM_SYMBOL const fractured("FRACTURED");
    for (int lut = 0; lut < XJ_NUM_LUTS; ++lut) {
        clear_lut_records(*this, lut);
        int const atom_id = atoms[s_lut_fragments[lut]];
        if (is_empty(atom_id))
            continue;
        U2B2_NETLIST::ATOM_NODE_ABSTRACTION atom = node_of(netlist, atom_id);
        int const block = XJ_ALE_NETLIST_LUT_0 + lut;
        place_atom(*m_ale_netlist, block, atom.get_id());
        for (int input = 0; input < XJ_NUM_LUT_DATA_INPUTS; ++input) {
            ITERM_SYMBOL const data = solver_lut_data_symbol(input);
            U2B2_NETLIST::ATOM_ITERM_ABSTRACTION const term = atom.get_iterm_by_type(data, 0);
            if (term.is_null() || !term.is_connected())
                continue;
            A2C_DIRECTIVES const& mappings =
                m_a2c_interface->get_atom_mapping(U2B2_LOGICAL_PORT(atom.get_id(), data, 0));
            U2B2_CDB_CHECK_MSG(mappings.size() == 1, "mappings.size() == 1");
            int const pin = get_lut_pin_for_name(mappings.front(), fractured);
            int net = SOLVER_UNCONNECTED;
            if (!m_ale_netlist->get_hardware_net_for_veltrix_iterm(atom, data, &net))
                continue;
            m_ale_netlist->connect(XJ_ALE_NETLIST_INPUTS, net, block, pin);
            m_logical_to_lut_input_map[lut][pin] = CDB_IBR_LOGICAL_PORT(atom.get_id(), data, 0);
        }
        enter_lut_ports(*this, atom, lut, false);
    }
}

void SOLVER_HARDWARE_ALE::do_ff_part(int* atoms, U2B2_NETLIST::ATOM_NETLIST_ABSTRACTION& netlist) {
    for (int ff = 0; ff < XJ_NUM_FFS; ++ff) {
        clear_ff_records(*this, ff);
        int const atom_id = atoms[s_ff_fragments[ff]];
        if (is_empty(atom_id))
            continue;
        int const block = XJ_ALE_NETLIST_FF_0 + ff;
        place_atom(*m_ale_netlist, block, static_cast<unsigned>(atom_id));
        U2B2_NETLIST::ATOM_NODE_ABSTRACTION atom = node_of(netlist, atom_id);
        auto const ports = solver_ff_ports();
        for (std::size_t row = 0; row < ports.size(); ++row)
            enter_port(*this, atom, block, ff, ports[row], solver_ff_port_symbol(row));
    }
}
