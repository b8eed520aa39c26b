// The sample design's logic in the LABs: a four-bit counter on a carry chain in lab_x1_y2, and a two-state
// controller in lab_x2_y2 that starts and stops it. The controller's registers take a global clock, an
// inverted asynchronous reset, an enable and a synchronous clear; the counter's registers take the same
// clock and reset and count while the controller runs. Constant inputs feed the chain's first step.
#pragma once

class CDB_ATOM_NETLIST;
class CGA_INTERFACE;
class ZORD_PLACE_INFO;

/// Adds the atoms after those already in `atoms`, places them and connects them to the design's input pad
/// (atom 0). Every register of the netlist, old or new, gets its pulse-width parameter.
void host_add_sample_logic(CDB_ATOM_NETLIST& atoms, ZORD_PLACE_INFO const& place, CGA_INTERFACE& parameters);
