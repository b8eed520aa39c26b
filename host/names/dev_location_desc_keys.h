// The keys of a location descriptor, one enumeration for each kind of value that it holds.
//
// INT key 0 is the location's kind. STRING key 0 is its name, by which the basic info finds it and by which a
// placement addresses a location of the GENERIC kind.
#pragma once

#include "host/names/dev_location_enum.h"
#include "host/names/names.h"

// clang-format off
#define DEV_LOCATION_DESC_BOOL_DATA_ROWS(ROW)

ASTR_KEYS(DEV_LOCATION_DESC_BOOL_DATA, dev_location_desc_bool_data, 3, DEV_LOCATION_DESC_BOOL_DATA_ROWS,
          "DEV_LOCATION_DESC_", "BOOL_")

#define DEV_LOCATION_DESC_INT_DATA_ROWS(ROW) \
    ROW(DEV_LOCATION_DESC_INT_LOCATION_TYPE, 0, .values = values_are<DEV_LOCATION_ENUM>)

ASTR_KEYS(DEV_LOCATION_DESC_INT_DATA, dev_location_desc_int_data, 6, DEV_LOCATION_DESC_INT_DATA_ROWS,
          "DEV_LOCATION_DESC_", "INT_")

#define DEV_LOCATION_DESC_STRING_DATA_ROWS(ROW) \
    ROW(DEV_LOCATION_DESC_STRING_DEBUG_NAME, 0)

ASTR_KEYS(DEV_LOCATION_DESC_STRING_DATA, dev_location_desc_string_data, 7, DEV_LOCATION_DESC_STRING_DATA_ROWS,
          "DEV_LOCATION_DESC_", "STRING_")
// clang-format on
