// The yes-or-no properties of a hard cell's port that follow from its port type.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_HC_PORT_BOOL_DATA_ROWS(ROW) \
    ROW(DEV_HC_PORT_BOOL_DATA_INVALID, -1) \
    ROW(DEV_HC_PORT_BOOL_CONNECTS_THROUGH_SWITCH, 0) \
    ROW(DEV_HC_PORT_BOOL_ALWAYS_CONNECTED, 1) \
    ROW(DEV_HC_PORT_BOOL_ROUTABLE, 2)
// clang-format on

ASTR_ENUM(DEV_HC_PORT_BOOL_DATA_ENUM, dev_hc_port_bool_data_enum, DEV_HC_PORT_BOOL_DATA_ROWS, .first = 0,
          .last = 2, .unknown = DEV_HC_PORT_BOOL_DATA_INVALID, .prefix = "DEV_HC_PORT_",
          .unnamed = "BOOL_PORT_", .kind = "BOOL_")
