// The ports of a hard logic element (HLE), the grid unit in which hard-cell ports are placed.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_HLE_PORT_ROWS(ROW) \
    ROW(DEV_HLE_PORT_NONE, -1) \
    ROW(DEV_HLE_PORT_DATA_A, 0) \
    ROW(DEV_HLE_PORT_DATA_B, 1) \
    ROW(DEV_HLE_PORT_DATA_C, 2) \
    ROW(DEV_HLE_PORT_DATA_D, 3) \
    ROW(DEV_HLE_PORT_DATA_E, 4) \
    ROW(DEV_HLE_PORT_DATA_F, 5) \
    ROW(DEV_HLE_PORT_CARRY_IN, 10) \
    ROW(DEV_HLE_PORT_CARRY_OUT, 11) \
    ROW(DEV_HLE_PORT_CLOCK, 20) \
    ROW(DEV_HLE_PORT_ENABLE, 21) \
    ROW(DEV_HLE_PORT_CLEAR, 22) \
    ROW(DEV_HLE_PORT_COMB_OUT, 27) \
    ROW(DEV_HLE_PORT_REG_OUT, 28)
// clang-format on

DSTR_ENUM(DEV_HLE_PORT_ENUM, dev_hle_port_enum, DEV_HLE_PORT_ROWS, .first = 0, .last = 28,
          .unknown = DEV_HLE_PORT_NONE, .prefix = "DEV_HLE_PORT_", .unnamed = "HLE_PORT_")
