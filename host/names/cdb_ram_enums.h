// A RAM atom's two ports and its per-port mode flags. A RAM atom holds one flag vector for each port, 87
// flags long, read at the port's number; the mapping library tests the flags by number, and only the flags
// that something tests have a name.
#pragma once

#include "host/names/names.h"

// clang-format off
#define CDB_RAM_PORT_ROWS(ROW) \
    ROW(CDB_RAM_PORT_A, 0) \
    ROW(CDB_RAM_PORT_B, 1)

NAMES_ENUM(CDB_RAM_PORT_ENUM, CDB_RAM_PORT_ROWS, .first = 0, .last = 1, .unknown = -1, .prefix = "CDB_RAM_",
           .unnamed = "PORT_")

#define CDB_RAM_FLAG_ROWS(ROW) \
    ROW(CDB_RAM_FLAG_INVALID, -1) \
    ROW(CDB_RAM_FLAG_ROM, 1) \
    ROW(CDB_RAM_FLAG_SIMPLE_DUAL_PORT, 3) \
    ROW(CDB_RAM_FLAG_SINGLE_PORT, 4) \
    ROW(CDB_RAM_FLAG_OUTPUT_REGISTERED, 9) \
    ROW(CDB_RAM_FLAG_INPUT_CLOCKED, 11) \
    ROW(CDB_RAM_FLAG_INPUT_CLEAR, 20) \
    ROW(CDB_RAM_FLAG_OUTPUT_CLEAR, 21) \
    ROW(CDB_RAM_FLAG_INPUT_CLOCK1, 24) \
    ROW(CDB_RAM_FLAG_INPUT_CLEAR1, 25) \
    ROW(CDB_RAM_FLAG_OUTPUT_CLOCK1, 26) \
    ROW(CDB_RAM_FLAG_OUTPUT_CLEAR1, 27) \
    ROW(CDB_RAM_FLAG_TRUE_DUAL_PORT, 29) \
    ROW(CDB_RAM_FLAG_READ_OLD_DATA, 55) \
    ROW(CDB_RAM_FLAG_CLOCK0_INPUT_ENABLE0, 65) \
    ROW(CDB_RAM_FLAG_CLOCK1_INPUT_ENABLE1, 66) \
    ROW(CDB_RAM_FLAG_CLOCK0_INPUT_ENABLE2, 67) \
    ROW(CDB_RAM_FLAG_CLOCK1_INPUT_ENABLE3, 68) \
    ROW(CDB_RAM_FLAG_CLOCK0_OUTPUT_ENABLE0, 69) \
    ROW(CDB_RAM_FLAG_CLOCK1_OUTPUT_ENABLE1, 70) \
    ROW(CDB_RAM_FLAG_CLOCK0_OUTPUT_ENABLE2, 71) \
    ROW(CDB_RAM_FLAG_CLOCK1_OUTPUT_ENABLE3, 72) \
    ROW(CDB_RAM_FLAG_NEW_DATA_WITH_BYTE_ENABLES, 75) \
    ROW(CDB_RAM_FLAG_NEW_DATA, 76) \
    ROW(CDB_RAM_FLAG_WRITE_NEW_DATA, 77) \
    ROW(CDB_RAM_FLAG_WRITE_OLD_DATA, 78) \
    ROW(CDB_RAM_FLAG_WRITE_DONT_CARE, 79)

NAMES_ENUM(CDB_RAM_FLAG_ENUM, CDB_RAM_FLAG_ROWS, .first = 0, .last = 86, .unknown = CDB_RAM_FLAG_INVALID,
           .prefix = "CDB_RAM_FLAG_", .unnamed = "FLAG_")
// clang-format on

/// The number of mode flags of each RAM port.
inline constexpr unsigned CDB_RAM_FLAG_COUNT = 87;
