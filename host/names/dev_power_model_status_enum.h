// How far a part's power model has been checked against silicon.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_POWER_MODEL_STATUS_ROWS(ROW) \
    ROW(DEV_POWER_MODEL_STATUS_INVALID, 0) \
    ROW(DEV_POWER_MODEL_STATUS_ADVANCE, 1, .user = "Advance") \
    ROW(DEV_POWER_MODEL_STATUS_PRELIMINARY, 2, .user = "Preliminary") \
    ROW(DEV_POWER_MODEL_STATUS_FINAL, 3, .user = "Final") \
    ROW(DEV_POWER_MODEL_STATUS_GENERIC, 4)
// clang-format on

DSTR_ENUM(DEV_POWER_MODEL_STATUS_ENUM, dev_power_model_status_enum, DEV_POWER_MODEL_STATUS_ROWS, .first = 1,
          .last = 3, .unknown = DEV_POWER_MODEL_STATUS_INVALID, .prefix = "DEV_POWER_MODEL_STATUS_",
          .unnamed = "STATUS_")
