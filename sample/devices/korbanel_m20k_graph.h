// The M20K block of the first sample device: its in-block routing graph, its block-model ports and its
// places on the die.
//
// The graph holds the block's pins and control lines, every one a top-level port of the block whose
// block-model port has the node's own name: data in and out on "A_DIN0" to "B_DOUT19", addresses on
// "A_ADD0" to "B_ADD13", byte enables "A_BE0" to "B_BE1", and the LEIM and memory clock lines of the
// control inputs. Where the block has no control line of a kind the binder names "INVALID", which is no
// node of the graph. A block is one tile of 80 places: sub-locations 0 to 39 for the slices of the RAM on
// physical port A, 40 to 79 for those of a second RAM packed onto port B.
#pragma once

#include "host/design/dbcm_device.h"

class CDB_IBR_GRAPH;
class DBCM_DEVICE_BUILDER;
class ZORD_DIE_BUILDER;

inline constexpr int KORBANEL_M20K_SUB_LOCATIONS = 80;

/// The graph of block type "mm_m20k", registered for the KORBANEL family at the M20K blocks on first use.
CDB_IBR_GRAPH const* korbanel_m20k_graph();

/// The block-model ports of the M20K block, named as the graph's nodes.
std::vector<IHC_PORT> korbanel_m20k_block_ports();

/// Adds the M20K block type to the die and the block model, and `count` blocks in row `y` from x = 1 on,
/// each "m20k_x%d_y%d" of intent type "mm_m20k"; registers the graph.
void korbanel_add_m20k_blocks(ZORD_DIE_BUILDER& die, DBCM_DEVICE_BUILDER& model, int count, int y);
