// The sample's top-level I/O PLL, described once for any place: the die's block and the block model. Its
// port maps come from the atom's terms alone, so the die block has no ports and no routes.
//
// The block "iopll" declares its ports bit by bit: coreclkin, refclkin, nreset, reg_addr[0..7],
// WRITEDATA[0..7], ioclkin[0..1], CLKEN[0..1], CNT_SEL[0..1], pllcout[0..3] and pll_locked.
#pragma once

#include "host/design/dbcm_device_builder.h"
#include "host/die/zord_die_builder.h"

/// The die block type of the PLL; once per die.
void korbanel_add_pll_type(ZORD_DIE_BUILDER& die);

/// The PLL's die block at (x, y).
void korbanel_add_pll_block(ZORD_DIE_BUILDER& die, int x, int y);

/// The block "iopll" and its intent "pm_iopll"; once per model.
DBCM_INTENT const* korbanel_add_iopll_intent(DBCM_DEVICE_BUILDER& model);

/// A top-level instance "pll_x<x>_y<y>" of the intent at (x, y).
DBCM_INTENT_INSTANCE const* korbanel_add_pll_instance(DBCM_DEVICE_BUILDER& model, DBCM_INTENT const* iopll,
                                                      int x, int y);
