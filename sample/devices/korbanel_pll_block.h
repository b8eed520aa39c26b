// The sample's I/O PLL, described once for any place: the die's block and the block model, which the
// top-level PLL and the PLL of every I/O tile's centre share. A top-level PLL's port maps come from the
// atom's terms alone, so its die block has no ports and no routes.
//
// The block "pm_iopll" declares its ports bit by bit: coreclkin, refclkin, nreset, fbclk_in, csr_clk,
// csr_en, reg_addr[0..7], WRITEDATA[0..7], ioclkin[0..3], CLKEN[0..1], CNT_SEL[0..1], lock, pllmout,
// pllcout[0..8] and pll_locked: the names that the tile centre's map and the top-level PLL's map use.
#pragma once

#include "host/design/dbcm_device_builder.h"
#include "host/die/zord_die_builder.h"

/// The die block type of the PLL; once per die.
void korbanel_add_pll_type(ZORD_DIE_BUILDER& die);

/// The PLL's die block at (x, y).
void korbanel_add_pll_block(ZORD_DIE_BUILDER& die, int x, int y);

/// The block "pm_iopll" and its intent of that name, made with the first call for a model.
DBCM_INTENT const* korbanel_add_iopll_intent(DBCM_DEVICE_BUILDER& model);

/// A top-level instance "pll_x<x>_y<y>" of the intent at (x, y).
DBCM_INTENT_INSTANCE const* korbanel_add_pll_instance(DBCM_DEVICE_BUILDER& model, DBCM_INTENT const* iopll,
                                                      int x, int y);
