// The record types of the hard-cell libraries: a family has at most one library of each.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_HC_RECORD_ROWS(ROW) \
    ROW(DEV_HC_RECORD_INVALID, -1) \
    ROW(DEV_HC_RECORD_LOGIC_ELEMENT, 0, .user = "Logic element") \
    ROW(DEV_HC_RECORD_CARRY_CELL, 1, .user = "Carry cell") \
    ROW(DEV_HC_RECORD_REGISTER_CELL, 2, .user = "Register cell") \
    ROW(DEV_HC_RECORD_IO_CELL, 3, .user = "I/O cell") \
    ROW(DEV_HC_RECORD_MEMORY_PRIMITIVE, 4, .user = "Memory primitive") \
    ROW(DEV_HC_RECORD_CLOCK_CELL, 5, .user = "Clock cell") \
    ROW(DEV_HC_RECORD_DSP_CELL, 6, .user = "DSP cell") \
    ROW(DEV_HC_RECORD_PLL_CELL, 7, .user = "PLL cell") \
    ROW(DEV_HC_RECORD_SERDES_CELL, 8, .user = "Serializer cell") \
    ROW(DEV_HC_RECORD_CONFIG_CELL, 9, .user = "Configuration cell") \
    ROW(DEV_HC_RECORD_RAM_BLOCK, 10, .user = "RAM block") \
    ROW(DEV_HC_RECORD_ROM_BLOCK, 11, .user = "ROM block") \
    ROW(DEV_HC_RECORD_END, 12)
// clang-format on

DSTR_ENUM(DEV_HC_RECORD_ENUM, dev_hc_record_enum, DEV_HC_RECORD_ROWS, .first = 0, .last = 11,
          .unknown = DEV_HC_RECORD_INVALID, .prefix = "DEV_HC_RECORD_", .unnamed = "RECORD_")

inline constexpr DEV_HC_RECORD_ENUM DEV_HC_RECORD_BEGIN = DEV_HC_RECORD_LOGIC_ELEMENT;
/// Where an operation takes a record type, this one stands for all of them.
inline constexpr DEV_HC_RECORD_ENUM DEV_HC_RECORD_MAX = DEV_HC_RECORD_END;
