// The delays of a sample die as the host's first run makes them, loaded for queries, for tests that ask a
// whole die.
#pragma once

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "host/core/fio_path.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "sample/devices/fdi_sample_die.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

/// In a child process, in a folder of its own: makes the recipe's device current, builds its delays from no
/// delay file, loads the query tables with timing and hands the body and the die to `check`; then gives
/// everything back.
template <class CHECK>
void with_sample_die_delays(FDI_SAMPLE_RECIPE const& recipe, CHECK const& check) {
    SCOPED_TRACE(testing::Message() << "family " << static_cast<int>(recipe.m_family));
    TEMPORARY_FOLDER folder;
    IN_CHILD_PROCESS({
        DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
        DMGR_UTILITY::set_speed_grade("C6");
        DMGR_UTILITY::set_current_device(fdi_build_sample_device(recipe).release());
        ZORD_DIE_INFO* const die = DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info();
        ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
        ZORD_DIE_BUILDER::set_fitter_delay_info(die, handle);
        zord_fdi_drl_set_die_info(handle, die);
        FIO_PATH path("sample.fdi");
        ASSERT_TRUE(zord_fdi_drl_load_data_from_ascii(handle, die, path));
        handle->load_delay_query_data(true);
        check(*handle->get_body(), *die);
        handle->free_delay_query_data();
        ZORD_DIE_BUILDER::set_fitter_delay_info(die, nullptr);
        zord_fdi_drl_mem_delete(handle);
        DMGR_UTILITY::set_current_device(nullptr);
    });
}
