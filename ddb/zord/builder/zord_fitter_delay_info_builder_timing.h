// The frame's four uses of the timing interface: create it, count its annotated delay trees, set its power
// tiles, delete it. Kept apart so that the frame depends on nothing else of the interface.
#pragma once

#include "host/names/cdb_pwr_tile_setting_enum.h"

class DEV_DEVICE;
class ZORD_TIM_INTERFACE;

/// A new interface for the device; the caller owns it.
ZORD_TIM_INTERFACE* zord_fdi_create_tim_interface(DEV_DEVICE* device,
                                                  bool compute_multicorner_scaling_factors);
void zord_fdi_delete_tim_interface(ZORD_TIM_INTERFACE* tim_interface);
/// The number of delay trees that the interface has annotated so far.
int zord_fdi_num_paths_sampled(ZORD_TIM_INTERFACE const* tim_interface);
void zord_fdi_set_all_power_tiles(ZORD_TIM_INTERFACE const* tim_interface, CDB_PWR_TILE_SETTING_ENUM setting);
