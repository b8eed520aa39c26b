// The power supplies of a part, and the power regions that a supply feeds. A part's data keeps one slot for
// each of the 73 supplies; the regions are numbered 0 to 144, region 0 standing for the whole die.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_POWER_SUPPLY_ROWS(ROW) \
    ROW(DEV_POWER_SUPPLY_INVALID, -1) \
    ROW(DEV_POWER_SUPPLY_VCC, 0, .user = "Core") \
    ROW(DEV_POWER_SUPPLY_VCCIO, 1, .user = "I/O banks") \
    ROW(DEV_POWER_SUPPLY_VCCAUX, 2, .user = "Auxiliary") \
    ROW(DEV_POWER_SUPPLY_VCCPD, 3, .user = "I/O pre-drivers") \
    ROW(DEV_POWER_SUPPLY_VCCPLL, 4, .user = "PLL analog") \
    ROW(DEV_POWER_SUPPLY_VCCRAM, 5, .user = "Memory blocks") \
    ROW(DEV_POWER_SUPPLY_VCCBAT, 6, .user = "Key storage battery") \
    ROW(DEV_POWER_SUPPLY_VCCT, 7, .user = "Transceiver transmitters") \
    ROW(DEV_POWER_SUPPLY_VCCR, 8, .user = "Transceiver receivers") \
    ROW(DEV_POWER_SUPPLY_VCCPGM, 9, .user = "Configuration pins")
// clang-format on

ASTR_ENUM(DEV_POWER_SUPPLY_ENUM, dev_power_supply_enum, DEV_POWER_SUPPLY_ROWS, .first = 0, .last = 72,
          .unknown = DEV_POWER_SUPPLY_INVALID, .prefix = "DEV_POWER_SUPPLY_", .unnamed = "POWER_SUPPLY_")

/// The part's data has a slot for each supply from 0 to MAX - 1.
inline constexpr int DEV_POWER_SUPPLY_MAX = 73;

// clang-format off
#define DEV_POWER_REGION_ROWS(ROW) \
    ROW(DEV_POWER_REGION_WHOLE_DIE, 0, .user = "Whole die")
// clang-format on

ASTR_ENUM(DEV_POWER_REGION_ENUM, dev_power_region_enum, DEV_POWER_REGION_ROWS, .first = 0, .last = 144,
          .unknown = -1, .prefix = "DEV_POWER_REGION_", .unnamed = "POWER_REGION_")
