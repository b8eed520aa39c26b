// The sample design's I/O: a registered input, a registered output with a registered enable and a
// double-data-rate output of constant data on the pads of the sample device's DDR tile at (0, 1), and that
// tile's PLL, all connected to the design's core atoms.
#pragma once

class CDB_ATOM_NETLIST;
class ZORD_PLACE_INFO;

/// Adds the I/O atoms after the design's own six and places them on the tile's blocks.
void host_add_sample_io(CDB_ATOM_NETLIST* atoms, ZORD_PLACE_INFO const* place);
