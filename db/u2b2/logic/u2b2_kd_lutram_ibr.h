// The port binder of a memory MLAB: it decides which port of the MLAB's in-block routing graph each
// connected port of the configuration's LUTRAM slices uses, and records each decision in the block as a
// binding from the graph port to the atom port bit.
//
// Nothing is searched. An MLAB has ten ALEs and twenty slices, two to an ALE; an atom at sub-location z is
// slice z / 3. A data bit lies at position bit + slice, so a word spreads over consecutive positions;
// position v lies in pair v / 2 at half v % 2, and the pairs run forwards over ALEs 0 to 4, then backwards
// over ALEs 9 to 5. Data in takes the pair's "leime" of its half, data out its "out0" or "out3"; the read
// address takes the slice's own ALE's LEIMs, the write address and the byte enables fixed LEIMs shared by
// every slice, and the clocks, enables and clear a fixed LSIM line, or a LAB clock line when a global
// network feeds them. A global enable has no line: the table names "INVALID", which is no port of the
// MLAB's graph, so binding it keeps nothing and the enable gets no map entry.
//
// The creator runs the binder on its own stack, after storing the block in the configuration, and reads the
// bindings back by the same keys.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/u2b2_netlist_sys.h"
#include "host/core/mem_containers.h"

class CDB_IBR_BLOCK;
class U2B2_CONFIG;

class U2B2_CDB_API U2B2_KD_LUTRAM_IBR_SOLVER {
public:
    /// Borrows the configuration's block and the atom netlist of its bridge, which must be attached, and
    /// copies its atom ids in ascending order.
    explicit U2B2_KD_LUTRAM_IBR_SOLVER(U2B2_CONFIG* config);
    ~U2B2_KD_LUTRAM_IBR_SOLVER();

    U2B2_KD_LUTRAM_IBR_SOLVER(U2B2_KD_LUTRAM_IBR_SOLVER const&) = delete;
    U2B2_KD_LUTRAM_IBR_SOLVER& operator=(U2B2_KD_LUTRAM_IBR_SOLVER const&) = delete;

    /// Clears the block's routed marks, then binds the data inputs, data outputs, addresses and byte
    /// enables and control inputs of every atom in ascending id order. Fatal without a block ("m_block"),
    /// and without an atom netlist when there are atoms ("m_atom_netlist"); a data bit beyond the last
    /// slice, an address bit beyond the fifth and a byte enable beyond the second half are fatal.
    void populate_ibr();

    // The steps of populate_ibr, for one atom each.

    /// The atom's sub-location within its own block, divided by 3; one that is no slice start is fatal.
    unsigned int get_slice_index(U2B2_NETLIST::NODE_PTR const& node);
    /// Every connected "PORTADATAIN" bit onto the "leime" of its position.
    void bind_datain_ports(U2B2_NETLIST::NODE_PTR const& node);
    void bind_datain_port(U2B2_NETLIST::NODE_PTR const& node, unsigned int slice_index,
                          U2B2_NETLIST::ITERM_PTR const& term);
    /// Every "PORTBDATAOUT" bit with fan-out onto the output of its position.
    void bind_dataout_ports(U2B2_NETLIST::NODE_PTR const& node);
    void bind_dataout_port(U2B2_NETLIST::NODE_PTR const& node, unsigned int slice_index,
                           U2B2_NETLIST::OTERM_PTR const& term);
    /// Every connected write-address, read-address and byte-enable bit onto its LEIM.
    void bind_address_ports(U2B2_NETLIST::NODE_PTR const& node);
    /// Every connected clock, enable and clear onto its line.
    void bind_control_ports(U2B2_NETLIST::NODE_PTR const& node);

private:
    U2B2_NETLIST::NETLIST* m_atom_netlist;
    CDB_IBR_BLOCK* m_block;
    MEM_VECTOR<unsigned int> m_atom_ids;
};
