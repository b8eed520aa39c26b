// The keys of an element descriptor, one enumeration for each kind of value that it holds.
//
// INT key 0 is the element's kind and INT key 14 its routing-element type; STRING key 0 is its name.
#pragma once

#include "host/names/dev_element_enum.h"
#include "host/names/names.h"

// clang-format off
#define DEV_ELEMENT_DESC_BOOL_DATA_ROWS(ROW) \
    ROW(DEV_ELEMENT_DESC_BOOL_IS_BLOCK_ROUTING, 1) \
    ROW(DEV_ELEMENT_DESC_BOOL_DRAWING_IN_SECOND_PASS, 5) \
    ROW(DEV_ELEMENT_DESC_BOOL_SERVES_BLOCK_PORT, 24) \
    ROW(DEV_ELEMENT_DESC_BOOL_IS_MULTI_PURPOSE, 29) \
    ROW(DEV_ELEMENT_DESC_BOOL_IS_POWER_DEPENDENT, 31)

ASTR_KEYS(DEV_ELEMENT_DESC_BOOL_DATA, dev_element_desc_bool_data, 47, DEV_ELEMENT_DESC_BOOL_DATA_ROWS,
          "DEV_ELEMENT_DESC_", "BOOL_")

#define DEV_ELEMENT_DESC_INT_DATA_ROWS(ROW) \
    ROW(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, 0, .values = values_are<DEV_ELEMENT_ENUM>) \
    ROW(DEV_ELEMENT_DESC_INT_CDB_RE_TYPE, 14) \
    ROW(DEV_ELEMENT_DESC_INT_BLOCK_TYPE, 15)

ASTR_KEYS(DEV_ELEMENT_DESC_INT_DATA, dev_element_desc_int_data, 29, DEV_ELEMENT_DESC_INT_DATA_ROWS,
          "DEV_ELEMENT_DESC_", "INT_")

#define DEV_ELEMENT_DESC_STRING_DATA_ROWS(ROW) \
    ROW(DEV_ELEMENT_DESC_STRING_DEBUG_NAME, 0) \
    ROW(DEV_ELEMENT_DESC_STRING_ALIAS, 3) \
    ROW(DEV_ELEMENT_DESC_STRING_LOC_PREFIX, 4) \
    ROW(DEV_ELEMENT_DESC_STRING_DRAWING_FILE, 7)

ASTR_KEYS(DEV_ELEMENT_DESC_STRING_DATA, dev_element_desc_string_data, 10, DEV_ELEMENT_DESC_STRING_DATA_ROWS,
          "DEV_ELEMENT_DESC_", "STRING_")

/// Each row of the multi-purpose types is an element type that the block hosts and a physical
/// implementation.
#define DEV_ELEMENT_DESC_2D_INT_DATA_ROWS(ROW) \
    ROW(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES, 29, .values = columns_are<DEV_ELEMENT_ENUM, int>) \
    ROW(DEV_ELEMENT_DESC_2D_INT_POWER_SUPPLIES, 32)

ASTR_KEYS(DEV_ELEMENT_DESC_2D_INT_DATA, dev_element_desc_2d_int_data, 35, DEV_ELEMENT_DESC_2D_INT_DATA_ROWS,
          "DEV_ELEMENT_DESC_", "2D_INT_")
// clang-format on
