// The LAB control block: which of a LAB's shared lines and control outputs carry the clocks, enables,
// clears and loads of its flip-flops, and how the control-block multiplexers are set for that choice.
//
// The lines are six local inputs ("lsima" to "lsimf") and four global clock lines ("labclka" to
// "labclkd"); the outputs are three clock-and-enable pairs, two asynchronous clears, one synchronous clear
// and one synchronous load-or-clear. The solver collects the distinct control signals of the LAB's
// flip-flops, places them in priority order with a greedy pass, and when a pass fails doubles the failing
// signal's priority and starts again, at most 4096 times. The winner is written into the LAB's in-block
// routing block (the paths from lines to outputs, and from outputs to each flip-flop's ALE) and into the
// configuration's settings. `translate_lcb` later reads those routed paths back into the settings of the
// block model's control-block instances.
//
// Every failure is a fatal internal error: a LAB whose control signals cannot be placed is a fitter bug.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/cdb_ibr_netlist_sys.h"
#include "h/vsym_sys.h"
#include "host/core/mem_containers.h"

#include <queue>

class A2C_INTERFACE;
class CDB_IBR_BLOCK;
class CDB_IBR_GRAPH;
class DBCM_CHIP;
class DBCM_INSTANCE;
class U2B2_CONFIG;

namespace U2B2_NETLIST {
class ATOM_NODE_ABSTRACTION;
}

/// The solver's work queue: the greatest signal under CDB_IBR_SIGNAL_SORT_BY_PRIORITY comes out first.
using U2B2_KD_LCB_QUEUE = std::priority_queue<CDB_IBR_SIGNAL const*, MEM_VECTOR<CDB_IBR_SIGNAL const*>,
                                              CDB_IBR_SIGNAL_SORT_BY_PRIORITY>;

class U2B2_CDB_API U2B2_KD_LAB_LCB_SOLVER {
public:
    /// Takes the directive store; fatal ("A2C database was not initialized") while there is none.
    U2B2_KD_LAB_LCB_SOLVER();
    ~U2B2_KD_LAB_LCB_SOLVER() = default;

    U2B2_KD_LAB_LCB_SOLVER(U2B2_KD_LAB_LCB_SOLVER const&) = delete;
    U2B2_KD_LAB_LCB_SOLVER& operator=(U2B2_KD_LAB_LCB_SOLVER const&) = delete;

    // ---- Placement ----

    /// Places the control signals of the configuration's flip-flops and writes the result into its block
    /// (`m_block`) and settings. True when it returns; every failure is fatal.
    bool solve_lcb(U2B2_CONFIG* config);

    /// Adds the control signals of one flip-flop to the set and gives each new one a slot. Always true; the
    /// occupancy map is not touched. More distinct signals of a kind than the LAB has outputs is fatal.
    bool populate_signals(U2B2_NETLIST::ATOM_NODE_ABSTRACTION const& node, CDB_IBR_SIGNALS& signals,
                          CDB_IBR_OCCUPANCY_MANAGER& occupancy);
    /// Whether the collected signals can never be placed: a driven synchronous clear beside two local
    /// asynchronous clears on other nets, which all three need "lsimf" or "lsimb".
    bool check_for_deterministic_failures(CDB_IBR_SIGNALS const& signals);
    /// The outer search over the slots' signals, starting every attempt from `occupancy`. On success it
    /// writes the block and, with a configuration, the ALE bindings; a null configuration skips them.
    bool solve_kd_lcb(U2B2_CONFIG* config, CDB_IBR_SIGNALS const& signals,
                      CDB_IBR_OCCUPANCY_MANAGER const& occupancy, CDB_IBR_BLOCK* block);
    /// One greedy pass. On failure it doubles the priority of the signal that found no place.
    bool solve_kd_lcb(CDB_IBR_OCCUPANCY_MANAGER& occupancy, U2B2_KD_LCB_QUEUE queue);

    /// Places a clock-and-enable pair on `sink`: its clock through side A ("labclka_int", on `global_a`
    /// or `local_a`) or else side B ("labclkb_int", on `global_b` or `local_b`), a driven enable on
    /// `enable`. A failed call leaves the map as it found it.
    bool try_to_route_lab_clock(CDB_IBR_OCCUPANCY_MANAGER& occupancy, CDB_IBR_SIGNAL const* pair,
                                CDB_IBR_SYMBOL sink, CDB_IBR_SYMBOL global_a, CDB_IBR_SYMBOL global_b,
                                CDB_IBR_SYMBOL local_a, CDB_IBR_SYMBOL local_b, CDB_IBR_SYMBOL enable);
    /// Places an asynchronous clear on `sink` through `global_line` or `local_line`.
    bool try_to_route_lab_clear(CDB_IBR_OCCUPANCY_MANAGER& occupancy, CDB_IBR_SIGNAL const* signal,
                                CDB_IBR_SYMBOL sink, CDB_IBR_SYMBOL global_line, CDB_IBR_SYMBOL local_line);
    /// Places the synchronous clear on `sink` through `line`; a global one is fatal.
    bool try_to_route_lab_sclear(CDB_IBR_OCCUPANCY_MANAGER& occupancy, CDB_IBR_SIGNAL const* signal,
                                 CDB_IBR_SYMBOL sink, CDB_IBR_SYMBOL line);
    /// Places the load-or-clear pair on `sink`, its load on `load_line` and its clear on `clear_line`; a
    /// global half is fatal.
    bool try_to_route_lab_sldorclr(CDB_IBR_OCCUPANCY_MANAGER& occupancy, CDB_IBR_SIGNAL const* pair,
                                   CDB_IBR_SYMBOL sink, CDB_IBR_SYMBOL load_line, CDB_IBR_SYMBOL clear_line);

    // ---- Writing the placement ----

    /// Marks the path from each used line through the control block to each used control output. True.
    bool convert_to_block(CDB_IBR_OCCUPANCY_MANAGER& occupancy, CDB_IBR_SIGNALS const& signals,
                          CDB_IBR_BLOCK* block);
    /// Routes each flip-flop's ALE control inputs from the outputs that carry its signals, and writes the
    /// carry-in selections of ALEs 0 and 5 and each used clock output's pulse width. True.
    bool bind_to_ale(U2B2_CONFIG* config, CDB_IBR_OCCUPANCY_MANAGER const& occupancy,
                     CDB_IBR_SIGNALS const& signals, CDB_IBR_BLOCK* block);

    // ---- Settings of the block model ----

    /// Sets the control-block multiplexers of the LAB instance's children from the routed paths and the
    /// configuration's settings. True.
    bool translate_lcb(U2B2_CONFIG const* config, DBCM_CHIP* chip, DBCM_INSTANCE& lab);
    /// Whether the configuration has a block in which the edge from `source` to `destination` is routed.
    static bool is_routed(U2B2_CONFIG const* config, char const* source, char const* destination);

    // One function per multiplexer, named by the instance below "xsecmux" and the attribute.
    // NOLINTBEGIN(bugprone-reserved-identifier): double underscores join the parts of those names.
    void xlabclk__xleim__smxclk0_ens(U2B2_CONFIG const* config, DBCM_CHIP* chip, DBCM_INSTANCE& instance);
    void xlabclk__xleim__smxclk1_ens(U2B2_CONFIG const* config, DBCM_CHIP* chip, DBCM_INSTANCE& instance);
    void xlabclk__xleim__smxclk2_ens(U2B2_CONFIG const* config, DBCM_CHIP* chip, DBCM_INSTANCE& instance);
    void xlabclk__xleim__smx_clkmx3(U2B2_CONFIG const* config, DBCM_CHIP* chip, DBCM_INSTANCE& instance);
    void xlabclk__xleim__smx_clkmx6(U2B2_CONFIG const* config, DBCM_CHIP* chip, DBCM_INSTANCE& instance);
    void xatsc__secmux_bto(U2B2_CONFIG const* config, DBCM_CHIP* chip, DBCM_INSTANCE& instance);
    void xatsc__secmux_bypass(U2B2_CONFIG const* config, DBCM_CHIP* chip, DBCM_INSTANCE& instance);
    void xatsc__secmux_tto(U2B2_CONFIG const* config, DBCM_CHIP* chip, DBCM_INSTANCE& instance);
    void xlabclk__xbuffers__dft_mode(U2B2_CONFIG const* config, DBCM_CHIP* chip, DBCM_INSTANCE& instance);
    void xlabclk__xclkgenX__pulgen_del_setting(U2B2_CONFIG const* config, DBCM_CHIP* chip,
                                               DBCM_INSTANCE& instance, int generator);
    void xlabclk__xclkgenX__secmux_labclk_ens(U2B2_CONFIG const* config, DBCM_CHIP* chip,
                                              DBCM_INSTANCE& instance, int generator);
    void xlabclk__xclkgenX__smxclk_inputs(U2B2_CONFIG const* config, DBCM_CHIP* chip, DBCM_INSTANCE& instance,
                                          int generator);
    void xlabclk__xtdf__smx_tdfdft(U2B2_CONFIG const* config, DBCM_CHIP* chip, DBCM_INSTANCE& instance);
    void xclear_pkreg__secmux_synclr_sldorclr(U2B2_CONFIG const* config, DBCM_CHIP* chip,
                                              DBCM_INSTANCE& instance);
    void xclear_pkreg__secmux_synclr_source(U2B2_CONFIG const* config, DBCM_CHIP* chip,
                                            DBCM_INSTANCE& instance);
    void xclear_pkreg__secmux_sldorclr_source(U2B2_CONFIG const* config, DBCM_CHIP* chip,
                                              DBCM_INSTANCE& instance);
    void xclear_pkreg__secmux_lab_clr0(U2B2_CONFIG const* config, DBCM_CHIP* chip, DBCM_INSTANCE& instance);
    void xclear_pkreg__secmux_lab_clr1(U2B2_CONFIG const* config, DBCM_CHIP* chip, DBCM_INSTANCE& instance);
    void xbbias_inv__pwrmgmt_wbias_speed_dft(U2B2_CONFIG const* config, DBCM_CHIP* chip,
                                             DBCM_INSTANCE& instance);
    // NOLINTEND(bugprone-reserved-identifier)

    // ---- Debugging ----

    /// Writes the graph as a Graphviz file.
    void write_dot_file(char const* name, CDB_IBR_GRAPH const* graph) const;
    /// Whether a directive names hardware for the atom's port (bit 0).
    bool has_a2c_mapping(U2B2_NETLIST::ATOM_NODE_ABSTRACTION const& node, ITERM_SYMBOL port) const;

private:
    A2C_INTERFACE* m_a2c;
    BCM_SYMBOL m_true;
    BCM_SYMBOL m_false;
};
