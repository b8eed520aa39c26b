// The sample design's interface bus: a write slice and a read slice of one UIB block, wired to the logic
// of the rest of the design.
#pragma once

class CDB_ATOM_NETLIST;
class ZORD_PLACE_INFO;

/// Adds the two slices after the atoms that the netlist holds, and connects them. The slices take the
/// existing atoms 0 to 3 as drivers: the pad, the inverting and the output LUT cells, and the register.
void host_add_sample_uib(CDB_ATOM_NETLIST* atoms, ZORD_PLACE_INFO const* place);
