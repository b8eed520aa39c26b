// The block-model lookups that every step of the I/O tile's port maps shares: which block a configuration
// stands for, and on which instance path the physical port names of a pass are looked up.
#pragma once

#include "db/u2b2/config/u2b2_config.h"
#include "h/vsym_sys.h"
#include "host/design/vsym_hpath.h"

class DBCM_CHIP;

/// The name of the block that the model places at the configuration's path. Fatal ("m_intent_instance",
/// "m_block != NULL") where the chip has no instance there or the instance has no block.
BCM_SYMBOL io_tile_block_name(DBCM_CHIP const* chip, U2B2_CONFIG const* config);

/// The path of the intent instance that the chip holds at `path`, on which physical ports are named.
/// Fatal ("m_intent_instance") where the chip has no instance there.
BCM_HPATH const* io_tile_intent_path(DBCM_CHIP const* chip, BCM_HPATH const* path);

/// The configuration's integer setting under `key`; a setting that a step needs and nobody wrote stops the
/// run ("Setting KEY is missing in PATH").
int io_tile_required_int(U2B2_CONFIG const* config, BCM_SYMBOL key);
/// The same failure for any other setting that the caller found missing.
[[noreturn]] void io_tile_missing_setting(U2B2_CONFIG const* config, BCM_SYMBOL key);
