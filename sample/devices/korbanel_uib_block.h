// The interface-bus (UIB) block of the first sample device: its in-block routing graph, its block-model
// ports and its places on the die.
//
// A UIB block has twenty slices, at sub-locations 0 to 19; slices 2k and 2k + 1 form pair k. The graph names
// the ports that the block's binder uses: for each pair four data inputs "wdrc<k>_leima", "_leimdc0",
// "_leime0", "_leimf0" and four data outputs "rdrc<k>_uibouta_l", "_uiboutb_l", "_uibouta_r",
// "_uiboutb_r"; the six LSIM lines "lsima" to "lsimf"; the four clock-multiplexer lines "clkmx0" to
// "clkmx3". Where the binder's tables name no line they name "INVALID", which is no node of the graph. Every
// node is a top-level port of the block: data bit i of pair k is "din[4k + i]" or "dout[4k + i]", the lines
// are "lsim[0]" to "lsim[5]" and "clkmx[0]" to "clkmx[3]".
#pragma once

#include "host/design/dbcm_device_builder.h"
#include "host/die/zord_die_builder.h"

/// The graph's block type and the block's intent-instance type.
inline constexpr char KORBANEL_UIB_TYPE[] = "ui_uib";
inline constexpr int KORBANEL_UIB_SLICES = 20;

/// Registers the UIB graph of the KORBANEL family, unless the process has one already; the registry keeps
/// it.
void korbanel_register_uib_graph();

/// The block type, its graph, and `count` blocks in the row y, at x = first_x and leftward, each a tile with
/// a place for each slice and a block-model instance "uib_x<x>_y<y>" that every slice leads to.
void korbanel_add_uib_blocks(ZORD_DIE_BUILDER& die, DBCM_DEVICE_BUILDER& model, int count, int first_x,
                             int y);
