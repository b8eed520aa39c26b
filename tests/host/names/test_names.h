// Enumerations that exist only for the translator tests: a value table, and keys whose values it names.
#pragma once

#include "host/names/names.h"

// clang-format off
#define TEST_DRIVE_ROWS(ROW) \
    ROW(TEST_DRIVE_WEAK, 0, .user = "Weak drive") \
    ROW(TEST_DRIVE_STRONG, 2) \
    ROW(TEST_DRIVE_MAX, 4)
// clang-format on

DSTR_ENUM(TEST_DRIVE_ENUM, test_drive_enum, TEST_DRIVE_ROWS, .first = 0, .last = 3, .unknown = -1,
          .prefix = "TEST_DRIVE_", .unnamed = "DRIVE_")

/// Row 1 of the table names its first column's values; nothing else does.
NAME_TABLE const* test_drive_in_row_1(int row, int column);

// clang-format off
#define TEST_INT_ROWS(ROW) \
    ROW(TEST_INT_DRIVE, 0, .values = values_are<TEST_DRIVE_ENUM>, .value_type = GEN_TYPE_ENUM) \
    ROW(TEST_INT_PINS, 1, .value_type = GEN_TYPE_INT) \
    ROW(TEST_INT_DRIVE_PIN_DRIVE, 2, .values = columns_are<TEST_DRIVE_ENUM, int, TEST_DRIVE_ENUM>)
// clang-format on

ASTR_KEYS(TEST_INT_DATA, test_int_data, 4, TEST_INT_ROWS, "TEST_", "INT_")

// clang-format off
#define TEST_2D_INT_ROWS(ROW) \
    ROW(TEST_2D_INT_DRIVE_TABLE, 0, .values = test_drive_in_row_1)
// clang-format on

ASTR_KEYS(TEST_2D_INT_DATA, test_2d_int_data, 2, TEST_2D_INT_ROWS, "TEST_", "2D_INT_")
