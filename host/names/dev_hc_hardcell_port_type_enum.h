// How a hard cell's port meets the routing: through a switch (SW), hardwired (SWN), hardwired and always
// connected, or hardwired but reached only through a switch.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_HC_HARDCELL_PORT_TYPE_ROWS(ROW) \
    ROW(DEV_HC_HARDCELL_PORT_TYPE_INVALID, -1) \
    ROW(DEV_HC_HARDCELL_PORT_TYPE_SW, 0) \
    ROW(DEV_HC_HARDCELL_PORT_TYPE_SWN, 1) \
    ROW(DEV_HC_HARDCELL_PORT_TYPE_SWN_ALWAYS_CONNECTED, 2) \
    ROW(DEV_HC_HARDCELL_PORT_TYPE_SWN_SWONLY, 3)
// clang-format on

DSTR_ENUM(DEV_HC_HARDCELL_PORT_TYPE_ENUM, dev_hc_hardcell_port_type_enum, DEV_HC_HARDCELL_PORT_TYPE_ROWS,
          .first = 0, .last = 3, .unknown = DEV_HC_HARDCELL_PORT_TYPE_INVALID,
          .prefix = "DEV_HC_HARDCELL_PORT_TYPE_", .unnamed = "PORT_TYPE_")
