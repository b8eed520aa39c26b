// The keys of atom parameters, one enumeration for each kind of value. A compiled design stores the keys by
// number; code that keeps parameters under names (such as a virtual atom's property table) names a key
// by its kind and number.
#pragma once

#include "host/names/names.h"

/// The highest key of each kind that has a name.
inline constexpr int CGA_LAST_NAMED_KEY = 1023;

// clang-format off
#define CGA_DATA_ENUM(ENUM, NUMBERED) \
    NAMES_ENUM(ENUM, ENUM##_ROWS, .first = 0, .last = CGA_LAST_NAMED_KEY, .unknown = -1, .prefix = "CGA_", \
               .unnamed = NUMBERED)

// The keys that have a name, kind by kind.
#define CGA_BOOL_DATA_ENUM_ROWS NAMES_NO_ROWS
#define CGA_INT_DATA_ENUM_ROWS NAMES_NO_ROWS
#define CGA_UINT_DATA_ENUM_ROWS NAMES_NO_ROWS
#define CGA_FLAG_DATA_ENUM_ROWS NAMES_NO_ROWS
#define CGA_TIME_DATA_ENUM_ROWS NAMES_NO_ROWS
// A RAM atom's keys: per-port values are read at the RAM port's number (A 0, B 1), and its content holds
// the data bits column by column.
#define CGA_ENUM_DATA_ENUM_ROWS(ROW) \
    ROW(CGA_ENUM_DATA_RAM_PHYSICAL_PORT, 27) \
    ROW(CGA_ENUM_DATA_RAM_CONTENT_VIEW, 28) \
    ROW(CGA_ENUM_DATA_RAM_ECC_PIPELINE_STAGE, 184) \
    ROW(CGA_ENUM_DATA_RAM_BIST_ENABLE, 185)
#define CGA_FLAG_VEC_DATA_ENUM_ROWS(ROW) \
    ROW(CGA_FLAG_VEC_DATA_RAM_MODE_FLAGS, 0)
#define CGA_UINT_VEC_DATA_ENUM_ROWS(ROW) \
    ROW(CGA_UINT_VEC_DATA_RAM_ADDRESS_WIDTH, 2) \
    ROW(CGA_UINT_VEC_DATA_RAM_BYTE_ENABLE_WIDTH, 3) \
    ROW(CGA_UINT_VEC_DATA_RAM_DATA_WIDTH, 5) \
    ROW(CGA_UINT_VEC_DATA_RAM_DATA_WIDTH_MODE, 6) \
    ROW(CGA_UINT_VEC_DATA_RAM_FIRST_ADDRESS, 7) \
    ROW(CGA_UINT_VEC_DATA_RAM_LAST_ADDRESS, 8)
#define CGA_BITVEC_DATA_ENUM_ROWS(ROW) \
    ROW(CGA_BITVEC_DATA_RAM_CONTENT, 0)
#define CGA_OBJPTR_VEC_DATA_ENUM_ROWS(ROW) \
    ROW(CGA_OBJPTR_VEC_DATA_LUTRAM_SLICE_INFO, 3)
#define CGA_OBJPTR_2D_DATA_ENUM_ROWS(ROW) \
    ROW(CGA_OBJPTR_2D_DATA_RAM_SLICE_INFO, 0)

CGA_DATA_ENUM(CGA_BOOL_DATA_ENUM, "BOOL_DATA_")
CGA_DATA_ENUM(CGA_INT_DATA_ENUM, "INT_DATA_")
CGA_DATA_ENUM(CGA_UINT_DATA_ENUM, "UINT_DATA_")
CGA_DATA_ENUM(CGA_ENUM_DATA_ENUM, "ENUM_DATA_")
CGA_DATA_ENUM(CGA_FLAG_VEC_DATA_ENUM, "FLAG_VEC_DATA_")
CGA_DATA_ENUM(CGA_UINT_VEC_DATA_ENUM, "UINT_VEC_DATA_")
CGA_DATA_ENUM(CGA_BITVEC_DATA_ENUM, "BITVEC_DATA_")
CGA_DATA_ENUM(CGA_OBJPTR_VEC_DATA_ENUM, "OBJPTR_VEC_DATA_")
CGA_DATA_ENUM(CGA_OBJPTR_2D_DATA_ENUM, "OBJPTR_2D_DATA_")
CGA_DATA_ENUM(CGA_FLAG_DATA_ENUM, "FLAG_DATA_")
CGA_DATA_ENUM(CGA_TIME_DATA_ENUM, "TIME_DATA_")

#undef CGA_DATA_ENUM
// clang-format on
