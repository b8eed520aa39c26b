// The coordinates that a location may have. One that has no kind of its own is GENERIC.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_LOCATION_ROWS(ROW) \
    ROW(DEV_LOCATION_INVALID, 0) \
    ROW(DEV_LOCATION_INDEX, 1) \
    ROW(DEV_LOCATION_X, 13) \
    ROW(DEV_LOCATION_Y, 14) \
    ROW(DEV_LOCATION_SUB_LOC, 15) \
    ROW(DEV_LOCATION_GENERIC, 23) \
    ROW(DEV_LOCATION_MAX, 24)

DSTR_ENUM(DEV_LOCATION_ENUM, dev_location_enum, DEV_LOCATION_ROWS, .first = 1, .last = 22,
          .unknown = DEV_LOCATION_GENERIC, .prefix = "DEV_LOCATION_", .unnamed = "LOCATION_")
