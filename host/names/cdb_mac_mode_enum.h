// The operation modes of a fixed-point MAC atom: how its multipliers are sized and combined. A DSP block's
// settings and port maps follow from the mode.
#pragma once

#include "host/names/names.h"

// clang-format off
#define CDB_MAC_MODE_ROWS(ROW) \
    ROW(CDB_MAC_MODE_INVALID, 0) \
    ROW(CDB_MAC_MODE_M9X9, 1) \
    ROW(CDB_MAC_MODE_M18X19_FULL, 2) \
    ROW(CDB_MAC_MODE_M18X19_PLUS36, 3) \
    ROW(CDB_MAC_MODE_M18X19_SUMOF2, 4) \
    ROW(CDB_MAC_MODE_M18X19_SYSTOLIC, 5) \
    ROW(CDB_MAC_MODE_M18X19_SUMOF2_ACC, 7) \
    ROW(CDB_MAC_MODE_M27X27, 9)

ASTR_ENUM(CDB_MAC_MODE_ENUM, cdb_mac_mode_enum, CDB_MAC_MODE_ROWS, .first = 0, .last = 15, .unknown = 0,
          .prefix = "CDB_MAC_MODE_", .unnamed = "MODE_")
// clang-format on
