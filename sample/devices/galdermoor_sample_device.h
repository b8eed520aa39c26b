// The sample device of the earlier family, GALDERMOOR (50): a die of four columns and three rows with one
// block of each kind that the family's creators configure, its block configuration model and its basic
// info.
//
//   row 0   an x16 I/O group at x = 1: the I/O block, whose output-enable, output and input registers
//           each hold one register cell; the block model's group "iog_3a_3b_4a_4b" stands for it
//   row 1   a LAB at x = 1 and an MLAB at x = 2, each with two LUT cells
//   row 2   an M10K block RAM at x = 1
//
// The I/O block's x4 group name is "g0_4a", so its registers belong to the group's child "x18", and its
// I/O name "io_0" leads to that child's "xioereg_top_0_". The group's tree below the x4 children is that of
// every x16 group: two "xioereg_top_N_" children, each with the timing part "x0" and the registers "x1" /
// "xir_oreg", "xir_ireg", "xir_ereg", and the DQS logic "x0" / "x0". Every sub-location of a block leads to
// its top-level block instance; the group's inner instances lie at x = 3 of the last row, where the die
// has no block, so that no atom's place leads to them.
#pragma once

#include "host/design/dbcm_device.h"

#include <memory>

class DEV_DEVICE;

/// What the description yields. The device holds the basic info and the die.
struct GALDERMOOR_SAMPLE_DEVICE {
    std::unique_ptr<DEV_DEVICE> m_device;
    std::unique_ptr<DBCM_DEVICE> m_block_model;
};

/// The places of the sample device's blocks, for designs placed on it.
struct GALDERMOOR_SAMPLE_PLACE {
    int m_x;
    int m_y;
    int m_sub_location;
};
inline constexpr GALDERMOOR_SAMPLE_PLACE GALDERMOOR_INPUT_REGISTER_CELL{1, 0, 6};
inline constexpr GALDERMOOR_SAMPLE_PLACE GALDERMOOR_LAB_LUT_CELLS[] = {{1, 1, 1}, {1, 1, 2}};
inline constexpr GALDERMOOR_SAMPLE_PLACE GALDERMOOR_MLAB_LUT_CELLS[] = {{2, 1, 1}, {2, 1, 2}};
inline constexpr GALDERMOOR_SAMPLE_PLACE GALDERMOOR_M10K{1, 2, 0};

/// Builds the sample device for `part`.
GALDERMOOR_SAMPLE_DEVICE galdermoor_build_sample_device(DEV_PART_ENUM part = DEV_PART_INVALID);
