// The port binder of an interface-bus (UIB) block: it decides which port of the block's in-block routing
// graph each connected port of the configuration's write slices ("UIB_WDRC") and read slices ("UIB_RDRC")
// uses, and records each decision in the block as a binding from the graph port to the atom port bit.
//
// Nothing is searched: an atom at sub-location s uses the ports of slice pair s / 2, its data bits take the
// pair's data ports by bit index, and its clocks, enable and clear take a fixed line of their atom type, an
// LSIM line or, for a global signal, a clock-multiplexer line. Where a control port has no line of that
// kind the tables name "INVALID", which is no port of the block's graph: binding it keeps nothing, so the
// port is bound to no graph port and gets no map entry. The creator runs the binder on its own stack,
// after storing the block in the configuration, and reads the bindings back by the same keys.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/u2b2_netlist_sys.h"
#include "host/core/mem_containers.h"

class CDB_IBR_BLOCK;
class U2B2_CONFIG;

class U2B2_CDB_API U2B2_KD_UIB_IBR_SOLVER {
public:
    /// Borrows the configuration's block and the atom netlist of its bridge (none without a bridge), and
    /// copies its atom ids in ascending order.
    explicit U2B2_KD_UIB_IBR_SOLVER(U2B2_CONFIG* config);
    ~U2B2_KD_UIB_IBR_SOLVER();

    U2B2_KD_UIB_IBR_SOLVER(U2B2_KD_UIB_IBR_SOLVER const&) = delete;
    U2B2_KD_UIB_IBR_SOLVER& operator=(U2B2_KD_UIB_IBR_SOLVER const&) = delete;

    /// Clears the block's routed marks, then binds the data inputs, data outputs and control inputs of
    /// every atom in ascending id order. Fatal without a block ("m_block"), and without an atom netlist
    /// when there are atoms ("m_atom_netlist"). A graph-port name that the block's graph lacks is fatal in
    /// the block.
    void populate_ibr();

    // The steps of populate_ibr, for one atom each.

    /// The atom's sub-location within its own block, untested.
    unsigned int get_slice_index(U2B2_NETLIST::NODE_PTR const& node);
    /// Every connected "DATAIN" bit onto "wdrc" + pair + the bit's suffix.
    void bind_datain_ports(U2B2_NETLIST::NODE_PTR const& node);
    void bind_datain_port(U2B2_NETLIST::NODE_PTR const& node, unsigned int slice_index,
                          U2B2_NETLIST::ITERM_PTR const& term);
    /// Every "DATAOUT" bit with fan-out onto "rdrc" + pair + the bit's suffix.
    void bind_dataout_ports(U2B2_NETLIST::NODE_PTR const& node);
    void bind_dataout_port(U2B2_NETLIST::NODE_PTR const& node, unsigned int slice_index,
                           U2B2_NETLIST::OTERM_PTR const& term);
    /// Every connected control input of a write or read slice onto its line; other atoms bind none.
    void bind_control_ports(U2B2_NETLIST::NODE_PTR const& node);

private:
    U2B2_NETLIST::NETLIST* m_atom_netlist;
    CDB_IBR_BLOCK* m_block;
    MEM_VECTOR<unsigned int> m_atom_ids;
};
