// The keys of atom parameters, one enumeration for each kind of value. A compiled design stores the keys by
// number; code that keeps parameters under names (such as a virtual atom's property table) names a key
// by its kind and number.
#pragma once

#include "host/names/names.h"

/// The highest key of each kind that has a name.
inline constexpr int CGA_LAST_NAMED_KEY = 1023;

// clang-format off
#define CGA_DATA_ENUM(ENUM, NUMBERED) \
    NAMES_ENUM(ENUM, NAMES_NO_ROWS, .first = 0, .last = CGA_LAST_NAMED_KEY, .unknown = -1, .prefix = "CGA_", \
               .unnamed = NUMBERED)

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
