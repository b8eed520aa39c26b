// The block RAM of the sample design: a simple dual-port RAM two bits wide in the first M20K block, one
// slice for each bit, of which only the first two words are used. The LUT cell "top|inv" writes its data,
// the register "top|state" drives the lowest bit of both addresses (the others are left open), the pad
// clocks it, its write enable is tied high, and the first slice's read data feeds bit 1 of the fixed-point
// multiplier's BY input.
#pragma once

class CDB_ATOM_NETLIST;
class ZORD_PLACE_INFO;

/// The sample design's atoms before the RAM.
inline constexpr unsigned HOST_SAMPLE_PAD = 0;
inline constexpr unsigned HOST_SAMPLE_WRITER = 1;
inline constexpr unsigned HOST_SAMPLE_ADDRESS = 2;
inline constexpr unsigned HOST_SAMPLE_READER = 4;

/// Adds the RAM's slices after the atoms that the netlist holds, placed and with their parameters.
void host_add_sample_memory(CDB_ATOM_NETLIST& atoms, ZORD_PLACE_INFO const& place);
