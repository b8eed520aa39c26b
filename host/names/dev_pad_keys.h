// The keys of one pad's values. A pad that lacks a BOOL, INT or STRING key takes the default pad's.
#pragma once

#include "host/names/dev_io_standard_enum.h"
#include "host/names/names.h"

// clang-format off
#define DEV_PAD_BOOL_DATA_ROWS(ROW) \
    ROW(DEV_PAD_BOOL_IS_USER_IO, 0) \
    ROW(DEV_PAD_BOOL_IS_DIFFERENTIAL_P, 1) \
    ROW(DEV_PAD_BOOL_IS_DIFFERENTIAL_N, 2) \
    ROW(DEV_PAD_BOOL_HAS_CONFIG_PIN_NAME, 58)

#define DEV_PAD_INT_DATA_ROWS(ROW) \
    ROW(DEV_PAD_INT_GLOBAL_ID, 0) \
    ROW(DEV_PAD_INT_PIN_ID, 1) \
    ROW(DEV_PAD_INT_BANK, 2) \
    ROW(DEV_PAD_INT_STANDARD, 3, .values = values_are<DEV_IO_STANDARD_ENUM>) \
    ROW(DEV_PAD_INT_TILE_PAD_INDEX, 31)

#define DEV_PAD_STRING_DATA_ROWS(ROW) \
    ROW(DEV_PAD_STRING_LOCATION, 0) \
    ROW(DEV_PAD_STRING_AUX_NAMES, 4) \
    ROW(DEV_PAD_STRING_PAD_NAME, 5)

/* Pairs of a standard and the bank voltage it needs there. */
#define DEV_PAD_2D_INT_DATA_ROWS(ROW) \
    ROW(DEV_PAD_2D_INT_STANDARD_VOLTAGES, 0, .values = columns_are<DEV_IO_STANDARD_ENUM>)

#define DEV_PAD_STRING_HASH_DATA_ROWS(ROW) \
    ROW(DEV_PAD_STRING_HASH_PORT_ALIASES, 0)
// clang-format on

ASTR_KEYS(DEV_PAD_BOOL_DATA, dev_pad_bool_data, 155, DEV_PAD_BOOL_DATA_ROWS, "DEV_PAD_", "BOOL_")
ASTR_KEYS(DEV_PAD_INT_DATA, dev_pad_int_data, 53, DEV_PAD_INT_DATA_ROWS, "DEV_PAD_", "INT_")
ASTR_KEYS(DEV_PAD_STRING_DATA, dev_pad_string_data, 20, DEV_PAD_STRING_DATA_ROWS, "DEV_PAD_", "STRING_")
ASTR_KEYS(DEV_PAD_2D_INT_DATA, dev_pad_2d_int_data, 10, DEV_PAD_2D_INT_DATA_ROWS, "DEV_PAD_", "2D_INT_")
ASTR_KEYS(DEV_PAD_STRING_HASH_DATA, dev_pad_string_hash_data, 4, DEV_PAD_STRING_HASH_DATA_ROWS, "DEV_PAD_",
          "STRING_HASH_")
