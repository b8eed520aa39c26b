// Speed grades. A smaller number is a faster grade; users see the bare number. The generic grade and the end
// of the grades lie past every grade that a catalogue may name.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_SPEED_ROWS(ROW) \
    ROW(DEV_SPEED_INVALID, 0) \
    ROW(DEV_SPEED_1, 1, .user = "1") \
    ROW(DEV_SPEED_2, 2, .user = "2") \
    ROW(DEV_SPEED_3, 3, .user = "3") \
    ROW(DEV_SPEED_4, 4, .user = "4") \
    ROW(DEV_SPEED_5, 5, .user = "5") \
    ROW(DEV_SPEED_6, 6, .user = "6") \
    ROW(DEV_SPEED_7, 7, .user = "7") \
    ROW(DEV_SPEED_8, 8, .user = "8") \
    ROW(DEV_SPEED_9, 9, .user = "9") \
    ROW(DEV_SPEED_10, 10, .user = "10") \
    ROW(DEV_SPEED_11, 11, .user = "11") \
    ROW(DEV_SPEED_12, 12, .user = "12") \
    ROW(DEV_SPEED_13, 13, .user = "13") \
    ROW(DEV_SPEED_14, 14, .user = "14") \
    ROW(DEV_SPEED_15, 15, .user = "15") \
    ROW(DEV_SPEED_16, 16, .user = "16") \
    ROW(DEV_SPEED_GENERIC, 59) \
    ROW(DEV_SPEED_MAX, 60)
// clang-format on

DSTR_ENUM(DEV_SPEED_ENUM, dev_speed_enum, DEV_SPEED_ROWS, .first = 1, .last = 58,
          .unknown = DEV_SPEED_INVALID, .prefix = "DEV_", .unnamed = "SPEED_")
