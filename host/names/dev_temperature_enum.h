// Temperature grades of parts, and of the temperature ranges that a family offers.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_TEMPERATURE_ROWS(ROW) \
    ROW(DEV_TEMPERATURE_INVALID, 0) \
    ROW(DEV_TEMPERATURE_COMMERCIAL, 1, .user = "Commercial") \
    ROW(DEV_TEMPERATURE_INDUSTRIAL, 2, .user = "Industrial") \
    ROW(DEV_TEMPERATURE_EXTENDED, 3, .user = "Extended") \
    ROW(DEV_TEMPERATURE_AUTOMOTIVE, 4, .user = "Automotive") \
    ROW(DEV_TEMPERATURE_MILITARY, 5, .user = "Military") \
    ROW(DEV_TEMPERATURE_GENERIC, 6)
// clang-format on

DSTR_ENUM(DEV_TEMPERATURE_ENUM, dev_temperature_enum, DEV_TEMPERATURE_ROWS, .first = 1, .last = 5,
          .unknown = DEV_TEMPERATURE_INVALID, .prefix = "DEV_TEMPERATURE_", .unnamed = "TEMPERATURE_")
