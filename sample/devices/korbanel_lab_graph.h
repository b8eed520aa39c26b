// The KORBANEL LAB's in-block routing graph, and the block ports of the LAB tile that its nodes name.
//
// One graph serves the LAB and the MLAB tiles (block type "la_lab"); a memory MLAB's ports are bound on a
// graph of its own (block type "la_mlab") with the same nodes. Where a slice's control input has no line the
// binder names "INVALID", which is no node of either graph. Per ALM ("ale0" to "ale9") it holds
// the eight LEIMs, the four selector multiplexers and the two register feedback selectors, the LUT and
// flip-flop pins and the four ALM outputs; LAB-wide it holds the control side: the four global clock lines
// "labclka" to "labclkd", the six local control inputs "lsima" to "lsimf", their inverters ("~inv", only
// on paths of inverted signals) and programmable inverters ("~pinv", on every path through the line), and
// the control outputs that reach each ALM's clock, enable and clear selectors and its synchronous clear
// and load inputs.
//
// Switchable edges are those that the ALM solver's commit, the control-block conversion and the ALE
// binding mark; fixed wires (carry and share chains, the selectors into the flip-flops) are always in use.
// The LEIMs, the ALM outputs, the control lines and the carry and share ends of the LAB are top-level ports
// of the tile; LUT and flip-flop pins are ports of the sub-instances "almN/lutL" and "almN/ffF", and the
// flip-flops' clock, enable and clear take their timing at the tile's port. Every other node stands for no
// block port.
#pragma once

#include "host/design/cdb_ibr_graph.h"

#include <span>

/// One bus of the tile's top-level block ports; bit b is named "name[b]".
struct KORBANEL_LAB_TILE_BUS {
    char const* m_name;
    int m_width;
    bool m_is_input;
    /// Whether the port has a programmable-inversion multiplexer.
    bool m_has_rpi_mux;
};

/// The tile's top-level block ports, which the block model of a LAB or an MLAB declares.
std::span<KORBANEL_LAB_TILE_BUS const> korbanel_lab_tile_buses();

/// One port of a LUT or flip-flop sub-instance.
struct KORBANEL_LAB_LEAF_PORT {
    char const* m_name;
    bool m_is_input;
    bool m_has_rpi_mux;
};

/// The block ports of the LUT and flip-flop sub-instances that the graph names.
std::span<KORBANEL_LAB_LEAF_PORT const> korbanel_lab_lut_ports();
std::span<KORBANEL_LAB_LEAF_PORT const> korbanel_lab_ff_ports();

/// Builds the graph; the caller owns it.
CDB_IBR_GRAPH* korbanel_build_lab_graph();

/// Registers the graph for the family's LAB and MLAB sites the first time it is called, and returns the
/// registered graph on every call.
CDB_IBR_GRAPH const* korbanel_register_lab_graph();

/// The memory MLAB's graph; the caller owns it.
CDB_IBR_GRAPH* korbanel_build_mlab_graph();

/// Registers the memory MLAB's graph for the family's MLAB sites the first time it is called, and returns
/// the registered graph on every call.
CDB_IBR_GRAPH const* korbanel_register_mlab_graph();
