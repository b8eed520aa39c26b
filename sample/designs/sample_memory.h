// The block RAM of the sample design: a simple dual-port RAM two bits wide in the first M20K block, one
// slice for each bit, of which only the first two words are used. The LUT cell "top|inv" writes its data,
// the register "top|state" drives the lowest bit of both addresses (the others are left open), the pad
// clocks it, its write enable is tied high, and the first slice's read data feeds bit 1 of the fixed-point
// multiplier's BY input.
#pragma once

#include "host/shell/hostflow_api.h"

class CDB_ATOM_NETLIST;
class CGA_INTERFACE;
class ZORD_PLACE_INFO;

/// The sample design's atoms before the RAM.
inline constexpr unsigned HOST_SAMPLE_PAD = 0;
inline constexpr unsigned HOST_SAMPLE_WRITER = 1;
inline constexpr unsigned HOST_SAMPLE_ADDRESS = 2;
inline constexpr unsigned HOST_SAMPLE_READER = 4;

/// Adds the RAM's slices after the atoms that the netlist holds, placed and with their parameters.
void host_add_sample_memory(CDB_ATOM_NETLIST& atoms, ZORD_PLACE_INFO const& place);

/// The shape of a simple dual-port RAM that is one bit wide in each slice: port A writes, port B reads.
struct HOST_RAM_SLICE_SHAPE {
    unsigned m_width_mode;    ///< slices of the RAM
    unsigned m_address_width; ///< of both ports; the slice holds 2^width words
    bool m_write_old_data;    ///< port A reads the old data while it writes
};

/// The parameters of one slice of that shape; word w holds bit `content_bit` of w.
HOSTFLOW_API void host_set_ram_slice_parameters(CGA_INTERFACE& parameters, unsigned slice,
                                                HOST_RAM_SLICE_SHAPE const& shape, unsigned content_bit);
