// Hand-built ALMs: a solver ALE whose pin netlist a test wires as population would, with nets that come
// from a real atom netlist, so that each net knows how many sinks it has in the design. And what the LAB's
// in-block routing graph says about the ways into an ALM's LUTs, for a search that knows only the
// hardware and none of the solver's tables.
#pragma once

#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module_alm.h"
#include "db/u2b2/netlist/u2b2_atom_netlist_abstraction.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_ibr_graph.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "sample/devices/korbanel_lab_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

/// Builds the process-wide ALM data once per process.
inline void alm_ensure_process_data() {
    if (!meta_data_inited)
        u2b_config_xj_lab_alm_alloc_and_load();
}

class HAND_ALM {
public:
    HAND_ALM() {
        alm_ensure_process_data();
        m_ale = std::make_unique<SOLVER_HARDWARE_ALE>();
        m_ale->reset();
        CDB_IBR_LOGICAL_PORT const undefined = SOLVER_HARDWARE_ALE::UNDEFINED_PORT;
        for (auto& lut : m_ale->m_logical_to_lut_input_map)
            for (auto& record : lut)
                record = undefined;
        for (int ff = 0; ff < XJ_NUM_FFS; ++ff) {
            m_ale->m_logical_to_d_map[ff] = undefined;
            m_ale->m_logical_to_sdata_map[ff] = undefined;
        }
    }

    SOLVER_HARDWARE_ALE& ale() { return *m_ale; }
    SOLVER_HARDWARE_NETLIST& net() { return *m_ale->get_hardware_netlist(); }

    /// A net driven by a new atom with `sinks` sinks in the design.
    int new_net(int sinks = 1) {
        CDB_ATOM_NODE* const driver = m_atoms.create_node(CDB_KORBANEL_LCELL_COMB, "driver");
        for (int isink = 0; isink < sinks; ++isink)
            m_atoms.connect(driver, DB_OPORT_COMBOUT, 0, m_atoms.create_node(CDB_KORBANEL_FF, "sink"),
                            DB_IPORT_CLK, 0);
        U2B2_NETLIST::ATOM_OTERM_ABSTRACTION term(driver->get_output_term_by_type(DB_OPORT_COMBOUT, 0));
        return net().get_id_for_net(static_cast<int>(driver->get_id()), term, 0);
    }

    /// Places an atom in a LUT or flip-flop block.
    void place(int block, int atom) { net().get_block(block).atom_id = atom; }
    /// Ties an input pin to a net from outside, recording `atom`'s port on a LUT input.
    void drive(int block, int pin, int net_id) {
        net().connect(XJ_ALE_NETLIST_INPUTS, net_id, block, pin);
        if (block == XJ_ALE_NETLIST_LUT_0 || block == XJ_ALE_NETLIST_LUT_1)
            m_ale->m_logical_to_lut_input_map[block - XJ_ALE_NETLIST_LUT_0][pin] =
                CDB_IBR_LOGICAL_PORT(static_cast<unsigned>(net().get_block(block).atom_id),
                                     ITERM_SYMBOL("DATAA"), static_cast<unsigned>(pin));
    }
    /// Ties an output pin to a net that leaves the ALM.
    void leave(int block, int pin, int net_id) { net().connect(block, pin, XJ_ALE_NETLIST_OUTPUTS, net_id); }

    /// A LUT with an atom and its data inputs on new nets.
    void lut(int block, int atom, std::initializer_list<int> pins) {
        place(block, atom);
        for (int const pin : pins)
            drive(block, pin, new_net());
    }

    e_xj_ale_status solve(t_xj_ale_error_status* status = nullptr, char const** reason = nullptr,
                          bool no_rotation = false, bool no_qfb = false) {
        t_xj_ale_error_status local;
        return m_ale->solve_ale(status ? status : &local, 0, reason, no_qfb,
                                E_ALM_FAMILY_SHARED_PAIR_CONTROLS, no_rotation);
    }

private:
    CDB_ATOM_NETLIST m_atoms;
    std::unique_ptr<SOLVER_HARDWARE_ALE> m_ale;
};

/// The block that finally drives an input pin once the path is followed back through the one-input
/// blocks (LEIMs) and the selectors, and the net that enters there; -1 when the path does not reach the
/// ALM inputs.
inline int alm_trace_net(SOLVER_HARDWARE_NETLIST const& netlist, int block, int pin) {
    for (int hops = 0; hops < 8; ++hops) {
        SOLVER_HARDWARE_NETLIST_EDGE const edge = netlist.get_input_pin_const(block, pin)->edge;
        if (edge.connecting_block == SOLVER_UNCONNECTED)
            return -1;
        if (edge.connecting_block == XJ_ALE_NETLIST_INPUTS)
            return edge.connecting_pin;
        block = edge.connecting_block;
        if (block < XJ_ALE_NETLIST_LEIM_F0 || block > XJ_ALE_NETLIST_E1_SELECTOR)
            return -1;
        // A LEIM or selector forwards the input that is driven; selectors have exactly one in use.
        pin = -1;
        for (int ipin = 0; ipin < netlist.get_block(block).get_num_input_pins(); ++ipin)
            if (netlist.get_input_pin_const(block, ipin)->edge.connecting_block != SOLVER_UNCONNECTED)
                pin = ipin;
        if (pin == -1)
            return -1;
    }
    return -1;
}

/// A driven LUT data input of a hand-built ALM.
struct INPUT {
    int lut;
    int pin;
    int net;
};

/// Which pins of an ALM's two LUTs each LEIM reaches in one mode, as the LAB's in-block routing graph has
/// it. The graph holds every path from a LEIM to a LUT pin, directly or through a selector; the mode only
/// says what a selector passes on. In the fractured and arithmetic modes a D selector passes the E LEIM of
/// its half and the LUT's E pin is not used; in the six-input modes an E selector passes its E LEIM and a D
/// selector the DC LEIM of the other half. Register feedback into the selectors is not a LEIM.
class ALM_LEIM_REACH {
public:
    /// The solver's LEIMs, in its order, by the names of the graph.
    static constexpr char const* LEIM_NAMES[XJ_NUM_LEIMS] = {"leimf0", "leime0",  "leimdc0", "leima",
                                                             "leimb",  "leimdc1", "leime1",  "leimf1"};

    explicit ALM_LEIM_REACH(int mode) {
        static std::unique_ptr<CDB_IBR_GRAPH> const s_graph(korbanel_build_lab_graph());
        CDB_IBR_GRAPH const& graph = *s_graph;
        bool const six_input = mode == E_XJ_ALE_6LUT_TOP_MODE || mode == E_XJ_ALE_6LUT_BOT_MODE ||
                               mode == E_XJ_ALE_6LUT_PAIR_MODE;
        EXPECT_TRUE(six_input || mode == E_XJ_ALE_FRACTURED_MODE || mode >= E_XJ_ALE_ADDER_SHARE_IN_MODE)
            << "the seven-input modes place their inputs by a fixed rule";
        auto const name = [&](unsigned port) { return std::string(graph.get_port(port).get_name().cname()); };
        auto const leim_of = [](std::string const& node) {
            for (int leim = 0; leim < XJ_NUM_LEIMS; ++leim)
                if (node == std::string("ale0_") + LEIM_NAMES[leim])
                    return leim;
            return -1;
        };
        for (int lut = 0; lut < XJ_NUM_LUTS; ++lut)
            for (int pin = 0; pin < XJ_NUM_LUT_DATA_INPUTS; ++pin) {
                std::string const node = "ale0_lut" + std::to_string(lut) + "_" + char('a' + pin);
                for (unsigned const edge : CDB_IBR_GRAPH_READER::fanin_edges(
                         graph, graph.get_port_id(CDB_IBR_SYMBOL(node.c_str())))) {
                    unsigned const from = CDB_IBR_GRAPH_READER::edge(graph, edge).m_from;
                    std::string const driver = name(from);
                    if (int const leim = leim_of(driver); leim != -1) {
                        m_pins[lut][leim] |= 1u << pin;
                        continue;
                    }
                    // "ale0_e0_select" or "ale0_d1_select": which LEIMs pass on depends on the mode.
                    if (!driver.ends_with("_select"))
                        continue;
                    bool const d_selector = driver[5] == 'd';
                    if (!d_selector && !six_input)
                        continue;
                    std::string const passes = d_selector && six_input ? "ale0_leimdc" : "ale0_leime";
                    for (unsigned const into : CDB_IBR_GRAPH_READER::fanin_edges(graph, from)) {
                        std::string const line = name(CDB_IBR_GRAPH_READER::edge(graph, into).m_from);
                        if (line.starts_with(passes))
                            m_pins[lut][leim_of(line)] |= 1u << pin;
                    }
                }
            }
    }

    /// The pins of LUT `lut` (0 or 1) that LEIM `leim` reaches, bit p for pin p (A = 0).
    unsigned pins(int lut, int leim) const { return m_pins[lut][leim]; }

private:
    unsigned m_pins[XJ_NUM_LUTS][XJ_NUM_LEIMS] = {};
};

/// The LUT pins that data input `input` (A = 0 to G = 6) may take in a mode, bit p for pin p. Inputs that
/// must stay in place keep their own pin. Otherwise a fractured or six-input LUT may permute all its
/// inputs, while an arithmetic LUT keeps its adder's operands apart: with shared arithmetic (modes 5 and 6)
/// A to D trade among A to D and F stays; with the combinational output (mode 7) A to C trade among A to C
/// and D and F stay; the plain adder (mode 8) trades A to C among A to C, and D and F among C, D and F. E
/// and G have no place in an arithmetic LUT.
inline unsigned alm_pins_for_input(int mode, bool no_rotation, int input) {
    if (no_rotation)
        return 1u << input;
    constexpr unsigned ABCD = 0b0001111, ABC = 0b0000111, D = 0b0001000, F = 0b0100000, CDF = 0b0101100;
    switch (mode) {
    case E_XJ_ALE_ADDER_SHARE_IN_MODE:
    case E_XJ_ALE_ADDER_SHARE_OUT_MODE: return std::array{ABCD, ABCD, ABCD, ABCD, 0u, F, 0u}[input];
    case E_XJ_ALE_ADDER_COMBOUT_MODE: return std::array{ABC, ABC, ABC, D, 0u, F, 0u}[input];
    case E_XJ_ALE_ADDER_MODE: return std::array{ABC, ABC, ABC, CDF, 0u, CDF, 0u}[input];
    default: return 0b1111111;
    }
}

/// Whether every input can enter its LUT through a LEIM: on a pin that the input may take and that the
/// LEIM reaches, with no pin of a LUT taken twice and no LEIM carrying two nets. A LEIM that reaches both
/// LUTs carries one net to both.
inline bool alm_inputs_can_enter(std::vector<INPUT> const& inputs, int mode, bool no_rotation) {
    ALM_LEIM_REACH const reach(mode);
    unsigned taken[XJ_NUM_LUTS] = {};
    int carries[XJ_NUM_LEIMS];
    std::fill(std::begin(carries), std::end(carries), -1);
    auto const place = [&](auto const& self, std::size_t next) -> bool {
        if (next == inputs.size())
            return true;
        INPUT const& input = inputs[next];
        unsigned const may = alm_pins_for_input(mode, no_rotation, input.pin) & ~taken[input.lut];
        for (int leim = 0; leim < XJ_NUM_LEIMS; ++leim) {
            if (carries[leim] != -1 && carries[leim] != input.net)
                continue;
            unsigned const pins = reach.pins(input.lut, leim) & may;
            for (int pin = 0; pin < XJ_NUM_LUT_DATA_INPUTS; ++pin) {
                if (!(pins & 1u << pin))
                    continue;
                int const carried = carries[leim];
                carries[leim] = input.net;
                taken[input.lut] |= 1u << pin;
                if (self(self, next + 1))
                    return true;
                taken[input.lut] &= ~(1u << pin);
                carries[leim] = carried;
            }
        }
        return false;
    };
    return place(place, 0);
}
