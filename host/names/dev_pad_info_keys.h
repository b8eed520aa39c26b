// The keys of a pad database's own values, one enumeration for each value kind.
#pragma once

#include "host/names/dev_io_standard_enum.h"
#include "host/names/names.h"

// clang-format off
#define DEV_PAD_INFO_BOOL_DATA_ROWS(ROW) \
    ROW(DEV_PAD_INFO_BOOL_HAS_HSSI_PADS, 0)

#define DEV_PAD_INFO_INT_DATA_ROWS(ROW) \
    ROW(DEV_PAD_INFO_INT_PAD_COUNT, 0) \
    ROW(DEV_PAD_INFO_INT_BANK_COUNT, 1) \
    ROW(DEV_PAD_INFO_INT_DEFAULT_IO_STANDARD, 3, .values = values_are<DEV_IO_STANDARD_ENUM>)

#define DEV_PAD_INFO_STRING_DATA_ROWS(ROW) \
    ROW(DEV_PAD_INFO_STRING_DEVICE_NAME, 0)

#define DEV_PAD_INFO_VEC_STRING_DATA_ROWS(ROW) \
    ROW(DEV_PAD_INFO_VEC_STRING_BANK_NAMES, 0)

/* The first element names the standard of the rest, which are pad ids. */
#define DEV_PAD_INFO_VEC_INT_DATA_ROWS(ROW) \
    ROW(DEV_PAD_INFO_VEC_INT_VREF_PADS, 0, .values = columns_are<DEV_IO_STANDARD_ENUM>)

/* One row for each bank: its number and the standard that it starts in. */
#define DEV_PAD_INFO_2D_INT_DATA_ROWS(ROW) \
    ROW(DEV_PAD_INFO_2D_INT_BANK_DEFAULT_STANDARDS, 0, .values = columns_are<int, DEV_IO_STANDARD_ENUM>)
// clang-format on

ASTR_KEYS(DEV_PAD_INFO_BOOL_DATA, dev_pad_info_bool_data, 25, DEV_PAD_INFO_BOOL_DATA_ROWS, "DEV_PAD_INFO_",
          "BOOL_")
ASTR_KEYS(DEV_PAD_INFO_INT_DATA, dev_pad_info_int_data, 27, DEV_PAD_INFO_INT_DATA_ROWS, "DEV_PAD_INFO_",
          "INT_")
ASTR_KEYS(DEV_PAD_INFO_STRING_DATA, dev_pad_info_string_data, 10, DEV_PAD_INFO_STRING_DATA_ROWS,
          "DEV_PAD_INFO_", "STRING_")
ASTR_KEYS(DEV_PAD_INFO_VEC_STRING_DATA, dev_pad_info_vec_string_data, 5, DEV_PAD_INFO_VEC_STRING_DATA_ROWS,
          "DEV_PAD_INFO_", "VEC_STRING_")
ASTR_KEYS(DEV_PAD_INFO_VEC_INT_DATA, dev_pad_info_vec_int_data, 4, DEV_PAD_INFO_VEC_INT_DATA_ROWS,
          "DEV_PAD_INFO_", "VEC_INT_")
ASTR_KEYS(DEV_PAD_INFO_2D_INT_DATA, dev_pad_info_2d_int_data, 13, DEV_PAD_INFO_2D_INT_DATA_ROWS,
          "DEV_PAD_INFO_", "2D_INT_")
