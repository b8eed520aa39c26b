// The atom ports of an ALM's LUTs and flip-flops, in one table each: the atom's port type, the pin of the
// ALM's pin netlist that population ties it to, the ALE record that keeps its binding, and the suffix of the
// graph port that the commit binds it to ("ale%d_lut%d_" or "ale%d_ff%d_" + suffix). Population and the
// commit both walk these tables, so a port cannot be entered under one name and bound under another.
#pragma once

#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module_alm.h"
#include "h/cdb_ibr_netlist_sys.h"

#include <array>
#include <span>

/// A LAB's ALMs, and the atom places of each: LUT 0, FF 0, FF 1, LUT 1, FF 2, FF 3.
inline constexpr std::size_t SOLVER_ALMS_PER_LAB = 10;
inline constexpr std::size_t SOLVER_ATOMS_PER_ALM = 6;

/// The pin of a port that is bound but not entered into the pin netlist (the flip-flop's clock enable).
inline constexpr int SOLVER_ALE_NO_PIN = -1;

template <int COUNT>
struct SOLVER_ALE_PORT {
    bool m_is_output;
    /// A DB_INPUT_PORT_TYPE or DB_OUTPUT_PORT_TYPE value.
    int m_port_type;
    int m_pin;
    /// The ALE's records of this port, one per LUT or flip-flop.
    CDB_IBR_LOGICAL_PORT (SOLVER_HARDWARE_ALE::*m_binding)[COUNT];
    char const* m_graph_suffix;
    /// Whether using the port puts the LUT into shared arithmetic; the directive-driven population leaves
    /// these ports out.
    bool m_shared_arith;
};

using SOLVER_LUT_PORT = SOLVER_ALE_PORT<XJ_NUM_LUTS>;
using SOLVER_FF_PORT = SOLVER_ALE_PORT<XJ_NUM_FFS>;

/// A LUT's ports besides its data inputs, in the order in which population enters them.
U2B2_CDB_API std::span<SOLVER_LUT_PORT const> solver_lut_ports();
/// A flip-flop's ports, in the order in which population enters them.
U2B2_CDB_API std::span<SOLVER_FF_PORT const> solver_ff_ports();

/// The atom-port symbols of the rows above ("ITERM" or "OTERM"), interned once, by row.
U2B2_CDB_API VSYM solver_lut_port_symbol(std::size_t row);
U2B2_CDB_API VSYM solver_ff_port_symbol(std::size_t row);
/// "DATAA" to "DATAG", by LUT pin.
U2B2_CDB_API ITERM_SYMBOL solver_lut_data_symbol(int pin);

/// The graph ports of one ALM of a LAB, named once per process.
struct SOLVER_ALE_GRAPH_NAMES {
    /// "ale%d_lut%d_a" to "ale%d_lut%d_g".
    CDB_IBR_SYMBOL m_lut_data[XJ_NUM_LUTS][XJ_NUM_LUT_DATA_INPUTS];
    /// By row of solver_lut_ports.
    CDB_IBR_SYMBOL m_lut_ports[XJ_NUM_LUTS][6];
    /// By row of solver_ff_ports.
    CDB_IBR_SYMBOL m_ff_ports[XJ_NUM_FFS][8];
    CDB_IBR_SYMBOL m_lut_combout[XJ_NUM_LUTS];
};

/// ALM `ale` (0 to 9) of a LAB; another number is fatal.
U2B2_CDB_API SOLVER_ALE_GRAPH_NAMES const& solver_ale_graph_names(int ale);
