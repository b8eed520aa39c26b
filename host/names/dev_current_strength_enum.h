// The drive strengths that an I/O standard descriptor offers. 0 is a real strength.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_CURRENT_STRENGTH_ROWS(ROW) \
    ROW(DEV_CURRENT_STRENGTH_2MA, 0, .user = "2mA") \
    ROW(DEV_CURRENT_STRENGTH_4MA, 1, .user = "4mA") \
    ROW(DEV_CURRENT_STRENGTH_6MA, 2, .user = "6mA") \
    ROW(DEV_CURRENT_STRENGTH_8MA, 3, .user = "8mA") \
    ROW(DEV_CURRENT_STRENGTH_10MA, 4, .user = "10mA") \
    ROW(DEV_CURRENT_STRENGTH_12MA, 5, .user = "12mA") \
    ROW(DEV_CURRENT_STRENGTH_16MA, 6, .user = "16mA") \
    ROW(DEV_CURRENT_STRENGTH_20MA, 7, .user = "20mA") \
    ROW(DEV_CURRENT_STRENGTH_24MA, 8, .user = "24mA") \
    ROW(DEV_CURRENT_STRENGTH_MAX, 18)
// clang-format on

DSTR_ENUM(DEV_CURRENT_STRENGTH_ENUM, dev_current_strength_enum, DEV_CURRENT_STRENGTH_ROWS, .first = 0,
          .last = 17, .unknown = -1, .prefix = "DEV_CURRENT_STRENGTH_", .unnamed = "CURRENT_STRENGTH_")
