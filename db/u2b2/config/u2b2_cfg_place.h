// Where a location lies on the current die: the place block that holds it, and that block's top-level
// ancestor. The manager's lookups and the mapping library's location services share these.
#pragma once

#include "db/u2b2/config/u2b2_cfg_module.h"
#include "h/gen_coord_sys.h"

class ZORD_DIE_INFO;

/// The concrete die info of the current device. Fatal without a device or with a die info that is not
/// concrete.
U2B2_CFG_API ZORD_DIE_INFO* u2b2_cfg_current_die();
/// The innermost place block at x, y and sub-location of `location`; all bits set when there is none.
U2B2_CFG_API unsigned int u2b2_cfg_place_block_of(ZORD_DIE_INFO const* die, GEN_COORD const& location);
/// The outermost ancestor of block `gid`, or `gid` itself when it has no parent.
U2B2_CFG_API unsigned int u2b2_cfg_lift_to_top_level(ZORD_DIE_INFO const* die, unsigned int gid);
