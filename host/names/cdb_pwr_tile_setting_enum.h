// The power settings of a logic tile. Every delay of the fitter's delay information is kept for each of them;
// the full-power setting is the one that every record carries and that the other falls back to.
#pragma once

#include "host/names/names.h"

// clang-format off
#define CDB_PWR_TILE_SETTING_ROWS(ROW) \
    ROW(CDB_PWR_TILE_SETTING_INVALID, -1) \
    ROW(CDB_PWR_TILE_SETTING_MAX_SETTING, 0, .user = "Full power") \
    ROW(CDB_PWR_TILE_SETTING_LOW_POWER, 1, .user = "Low power") \
    ROW(CDB_PWR_TILE_SETTING_MAX, 2)
// clang-format on

ASTR_ENUM(CDB_PWR_TILE_SETTING_ENUM, cdb_pwr_tile_setting_enum, CDB_PWR_TILE_SETTING_ROWS, .first = 0,
          .last = 1, .unknown = CDB_PWR_TILE_SETTING_INVALID, .prefix = "CDB_PWR_TILE_SETTING_",
          .unnamed = "SETTING_")
