// The drawing templates: each names one block drawing of the device's elements, and drawing files name their
// blocks by these identifiers.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_GLY_TEMPLATE_ROWS(ROW) \
    ROW(DEV_GLY_TEMPLATE_INVALID, 0) \
    ROW(DEV_GLY_TEMPLATE_CORE_TILE, 1, .user = "Core tile") \
    ROW(DEV_GLY_TEMPLATE_LOGIC_CELL, 2, .user = "Logic cell") \
    ROW(DEV_GLY_TEMPLATE_ROUTING_MUX, 3, .user = "Routing multiplexer") \
    ROW(DEV_GLY_TEMPLATE_CARRY_CHAIN, 4, .user = "Carry chain") \
    ROW(DEV_GLY_TEMPLATE_IO_TILE, 5, .user = "I/O tile") \
    ROW(DEV_GLY_TEMPLATE_IO_PAD, 6, .user = "I/O pad") \
    ROW(DEV_GLY_TEMPLATE_IO_BUFFER, 7, .user = "I/O buffer") \
    ROW(DEV_GLY_TEMPLATE_HSSI_CHANNEL, 8, .user = "Transceiver channel") \
    ROW(DEV_GLY_TEMPLATE_MAX, 3403)
// clang-format on

DSTR_ENUM(DEV_GLY_TEMPLATE_ENUM, dev_gly_template_enum, DEV_GLY_TEMPLATE_ROWS, .first = 1, .last = 3402,
          .unknown = DEV_GLY_TEMPLATE_INVALID, .prefix = "DEV_GLY_TEMPLATE_", .unnamed = "TEMPLATE_")
