// The types of routing switch, shared by the switch descriptions and the delay tables. 0 is a real type.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_ROUTING_SWITCH_ROWS(ROW) \
    ROW(DEV_ROUTING_SWITCH_INVALID, -1) \
    ROW(DEV_ROUTING_SWITCH_MAX, 426)

DSTR_ENUM(DEV_ROUTING_SWITCH_ENUM, dev_routing_switch_enum, DEV_ROUTING_SWITCH_ROWS, .first = 0, .last = 425,
          .unknown = DEV_ROUTING_SWITCH_INVALID, .prefix = "DEV_ROUTING_SWITCH_", .unnamed = "SWITCH_")
