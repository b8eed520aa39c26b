/*
 * Thin forwarding functions that let a caller hold the timing interface as a forward-declared
 * class. The interface comes from plain new, so each created one has to go back through the delete
 * function, which accepts null.
 */
#include "ddb/zord/builder/zord_fitter_delay_info_builder_timing.h"

#include "ddb/zord/builder/zord_tim_interface.h"

ZORD_TIM_INTERFACE* zord_fdi_create_tim_interface(DEV_DEVICE* device,
                                                  bool compute_multicorner_scaling_factors) {
    return new ZORD_TIM_INTERFACE(device, compute_multicorner_scaling_factors);
}

void zord_fdi_delete_tim_interface(ZORD_TIM_INTERFACE* tim_interface) {
    delete tim_interface;
}

int zord_fdi_num_paths_sampled(ZORD_TIM_INTERFACE const* tim_interface) {
    return tim_interface->get_num_fdi_paths_sampled();
}

void zord_fdi_set_all_power_tiles(ZORD_TIM_INTERFACE const* tim_interface,
                                  CDB_PWR_TILE_SETTING_ENUM setting) {
    tim_interface->set_all_power_tiles_to_pwr_setting(setting);
}
