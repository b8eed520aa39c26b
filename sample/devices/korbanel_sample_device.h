// The first sample device: a small die of the KORBANEL family (41), its block configuration model and its
// basic info, all derived from one description whose size is a parameter.
//
// Columns 0 and nx - 1 hold 48-pad I/O tiles (korbanel_io_tile.h), DDR tiles in column 0 and LVDS tiles
// in column nx - 1, whose pad records the device's pad database holds under the global ids of each pad's
// blocks; the columns between hold LABs, every fourth one an MLAB instead. The first and the last row stay
// empty, so the grid has coordinates without a block. A LAB or MLAB holds ten ALMs; ALM a sits at
// sub-location 6a and holds two LUT cells (6a and 6a + 3) and four registers (6a + 1, 6a + 2, 6a + 4, 6a +
// 5), so the tile covers sub-locations 0 to 59. Every sub-location of a tile leads to the tile's block
// instance; nested instances are found by their path, whose elements are the die's sub-block names.
//
// Below each LAB and MLAB the block model also holds the parts of the LAB's control block, whose settings
// the control-block translation writes: "xsecmux" with "xatsc", "xclear_pkreg", "xbbias_inv" and
// "xlabclk", which holds "xleim", "xbuffers", "xclkgen0" to "xclkgen2" and "xtdf".
//
// On request the first row also holds DSP blocks, one a column from x = 1 on, each a single place at
// sub-location 0 with the DSP block type's ports. The last row may hold M20K blocks from x = 1 on, whose
// graph and places korbanel_m20k_graph.h describes, and UIB blocks, one a column from x = nx - 2
// leftward, each with twenty slices (korbanel_uib_block.h).
// Also on request, one more column at x = nx holds the clocking blocks: a top-level PLL, a
// clock-distribution tile and a transceiver tile (see korbanel_clocking_column.h).
#pragma once

#include "host/design/dbcm_device.h"

#include <memory>

class DEV_DEVICE;

struct KORBANEL_SAMPLE_SIZE {
    int m_nx = 6;
    int m_ny = 4;
    /// At most nx - 2.
    int m_dsp_blocks = 0;
    /// M20K blocks in the last row from x = 1 on; at most nx - 2.
    int m_m20k_blocks = 0;
    /// UIB blocks in the last row from x = nx - 2 leftward; with the M20K blocks at most nx - 2.
    int m_uib_blocks = 0;
    /// The clocking column at x = nx.
    bool m_clocking = false;
};

/// What the description yields. The device holds the basic info and the die.
struct KORBANEL_SAMPLE_DEVICE {
    std::unique_ptr<DEV_DEVICE> m_device;
    std::unique_ptr<DBCM_DEVICE> m_block_model;
};

inline constexpr int KORBANEL_ALMS_PER_LAB = 10;
inline constexpr int KORBANEL_LAB_SUB_LOCATIONS = 60;
inline constexpr int KORBANEL_LEIMS = 40;
inline constexpr int KORBANEL_LAB_OUTPUTS = 20;

/// Builds the sample device of that size for `part`. Sizes below 4 by 3, and more DSP or UIB blocks than
/// their row holds, are fatal.
KORBANEL_SAMPLE_DEVICE korbanel_build_sample_device(KORBANEL_SAMPLE_SIZE size,
                                                    DEV_PART_ENUM part = DEV_PART_INVALID);

/// Makes the sample the source of the device manager and of the block configuration model, at that size,
/// for every part that is asked for, and registers the in-block routing graphs of its LABs and MLABs.
void korbanel_install_sample_sources(KORBANEL_SAMPLE_SIZE size);
