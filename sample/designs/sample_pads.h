// The buffers between the core and the sample design's pads that its other parts leave bare: the design's
// input "top|pad_in", the logic's clock and reset pads and the LUT RAM's output pad. Each buffer stands
// beside its pad, in the pad's buffer pair of its I/O tile.
#pragma once

class CDB_ATOM_NETLIST;
class ZORD_PLACE_INFO;

/// Adds the buffers after every other atom of the design. An input pad's loads move onto its buffer,
/// which the pad drives; an output pad's driver feeds its buffer, which drives the pad.
void host_add_sample_pad_buffers(CDB_ATOM_NETLIST& atoms, ZORD_PLACE_INFO const& place);
