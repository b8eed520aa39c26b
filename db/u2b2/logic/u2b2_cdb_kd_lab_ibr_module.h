// The ALM legality solver of one LAB: the LAB's atoms placed into its ten ALMs by sub-location, each ALM
// populated and solved, and the outcome written into the LAB's in-block routing block.
//
// The commit turns every connection of a solved ALM's pin netlist that the hardware makes with a wire of
// the LAB into a routed edge of the block's graph, and every atom port that an ALM pin carries into a
// binding of the graph port of that pin. It only adds to the block: the control-block solver's paths and
// bindings stay. One solver serves every LAB of its creator; per LAB its work is bounded (at most four
// attempts per ALM, seventy table rows per ALM in the commit) and allocates nothing.
#pragma once

#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module_ale_ports.h"

class CDB_IBR_BLOCK;
class U2B2_CONFIG;

class U2B2_CDB_API SOLVER_HARDWARE_LAB : public MEM_TRACKED<SOLVER_HARDWARE_LAB> {
public:
    /// Builds the process-wide ALM data on first use, then the ten ALMs, which take the directive store as
    /// it is now: it must exist before the solver.
    SOLVER_HARDWARE_LAB();
    ~SOLVER_HARDWARE_LAB();
    SOLVER_HARDWARE_LAB(SOLVER_HARDWARE_LAB const&) = delete;
    SOLVER_HARDWARE_LAB& operator=(SOLVER_HARDWARE_LAB const&) = delete;

    /// ALM `iale`, 0 to 9; another number is fatal. The solver keeps it.
    SOLVER_HARDWARE_ALE* get_hardware_ale(int iale);

    /// Places the configuration's atoms into the ALMs and solves every ALM that holds one. The
    /// configuration needs its light netlist view, its bridge and a location for every atom. Atoms of two
    /// LABs, a sub-location outside 0 to 59 or two atoms on one place are fatal; so is an ALM without a
    /// solution, after its netlist has been written to "netlist.dot".
    void populate_from_u2b_cfg(U2B2_CONFIG const& config);
    /// Adds the routed edges and atom-port bindings of the ten ALMs to `block`, the block of the
    /// configuration just populated. An edge that the graph refuses is fatal.
    void commit_decisions_to_ibr_graph(CDB_IBR_BLOCK* block);

    /// By ALM and fragment (LUT 0, FF 0, FF 1, LUT 1, FF 2, FF 3); -1 for an empty place.
    int m_atoms[SOLVER_ALMS_PER_LAB * SOLVER_ATOMS_PER_ALM];
    SOLVER_HARDWARE_ALE* m_ales[SOLVER_ALMS_PER_LAB];
};

/// One connection of a solved ALM and the edge of the LAB's graph that makes it. The graph names begin
/// "aleX"; the ALM's digit takes the place of the X.
struct SOLVER_ALE_TO_IBR_ROW {
    int m_source_block;
    int m_source_pin;
    int m_destination_block;
    int m_destination_pin;
    char const* m_source;
    char const* m_destination;
};

U2B2_CDB_API extern SOLVER_ALE_TO_IBR_ROW const solver_ale_to_ibr[70];

/// Whether a LUT atom of the configuration has a directive on one of its data inputs. Fatal without a
/// directive store.
U2B2_CDB_API bool has_a2c_directives(U2B2_CONFIG const& config);
