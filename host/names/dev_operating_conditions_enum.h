// Operating-conditions sets: the timing corners that the parts which name a set may be analysed at. Each
// family owns a range of them.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_OPERATING_CONDITIONS_ROWS(ROW) \
    ROW(DEV_OPERATING_CONDITIONS_INVALID, 0) \
    ROW(DEV_OPERATING_CONDITIONS_HERON_STANDARD, 65, .user = "Heron standard") \
    ROW(DEV_OPERATING_CONDITIONS_HERON_LOW_VOLTAGE, 66, .user = "Heron low voltage") \
    ROW(DEV_OPERATING_CONDITIONS_KORBANEL_STANDARD, 141, .user = "Korbanel standard") \
    ROW(DEV_OPERATING_CONDITIONS_GALDERMOOR_STANDARD, 216, .user = "Galdermoor standard") \
    ROW(DEV_OPERATING_CONDITIONS_GALDERMOOR_EXTENDED, 217, .user = "Galdermoor extended") \
    ROW(DEV_OPERATING_CONDITIONS_GENERIC, 276)
// clang-format on

DSTR_ENUM(DEV_OPERATING_CONDITIONS_ENUM, dev_operating_conditions_enum, DEV_OPERATING_CONDITIONS_ROWS,
          .first = 1, .last = 275, .unknown = DEV_OPERATING_CONDITIONS_INVALID,
          .prefix = "DEV_OPERATING_CONDITIONS_", .unnamed = "OPERATING_CONDITIONS_")
