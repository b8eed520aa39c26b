// Hand-built ALMs: a solver ALE whose pin netlist a test wires as population would, with nets that come
// from a real atom netlist, so that each net knows how many sinks it has in the design.
#pragma once

#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module_alm.h"
#include "db/u2b2/netlist/u2b2_atom_netlist_abstraction.h"
#include "host/design/cdb_atom_netlist.h"

#include <memory>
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

/// Whether some choice of one LEIM per input exists: each LEIM from the input's table mask and free, no
/// LEIM used twice but by one net on both LUTs through a LEIM that both LUTs can use.
inline bool exhaustive_assignment_exists(std::vector<INPUT> const& inputs, int mode, bool no_rotation,
                                         std::size_t next, std::vector<int>& chosen) {
    if (next == inputs.size())
        return true;
    t_lut_input_to_leim_map const* const table = l_lut_input_to_leim[mode + (no_rotation ? 10 : 0)];
    INPUT const& input = inputs[next];
    int const mask = table->luts[input.lut][input.pin];
    for (int leim = 0; leim < XJ_NUM_LEIMS; ++leim) {
        if (!(mask & 1 << leim))
            continue;
        bool clash = false;
        for (std::size_t other = 0; other < next && !clash; ++other)
            if (chosen[other] == leim)
                clash = inputs[other].net != input.net || inputs[other].lut == input.lut ||
                        !(leim_allocation_data.potentially_sharable_leims[mode] & 1 << leim);
        if (clash)
            continue;
        chosen[next] = leim;
        if (exhaustive_assignment_exists(inputs, mode, no_rotation, next + 1, chosen))
            return true;
    }
    return false;
}
