// The sample design's LUT RAM: a four-word, two-bit memory in the first slice of an MLAB, written with the
// counter's low bits at the address of its high bits while the controller is about to run, and read at the
// controller's state, with its first bit on an output pad.
#pragma once

class CDB_ATOM_NETLIST;
class ZORD_PLACE_INFO;

/// Adds the memory and its output pad after the atoms that the netlist holds, and connects the memory's
/// inputs; its read bits await their loads. Needs the sample logic's counter, controller and clock pad,
/// which it finds by name.
void host_add_sample_lutram(CDB_ATOM_NETLIST& atoms, ZORD_PLACE_INFO const& place);
