// The keys of a device's basic info, one enumeration for each kind of value that it holds.
//
// ENUM keys 0 to 2 say which device, family and part the basic info describes; STRING key 3 is the part's
// name, from which an archive's part number is recomputed. STRING keys 9, 11 and 14 name the assembler's and
// the data files. Every other key is data for the libraries that read it.
#pragma once

#include "host/names/dev_device_list.h"
#include "host/names/dev_element_enum.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_location_enum.h"
#include "host/names/dev_speed_enum.h"
#include "host/names/names.h"

/// For a row of element placements: the element's kind, then the kinds of the locations that place it.
inline NAME_TABLE const* dev_element_then_location_names(int /*row*/, int column) {
    return column == 0 ? &names_of(DEV_ELEMENT_ENUM{}) : &names_of(DEV_LOCATION_ENUM{});
}

// clang-format off
#define DEV_BASIC_INFO_BOOL_DATA_ROWS(ROW)

ASTR_KEYS(DEV_BASIC_INFO_BOOL_DATA, dev_basic_info_bool_data, 162, DEV_BASIC_INFO_BOOL_DATA_ROWS,
          "DEV_BASIC_INFO_", "BOOL_")

/// A logic block is cut into groups of sub-locations; chain atoms of one group lie an equal step apart.
#define DEV_BASIC_INFO_INT_DATA_ROWS(ROW) \
    ROW(DEV_BASIC_INFO_INT_GROUPS_PER_BLOCK, 23) \
    ROW(DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP, 31) \
    ROW(DEV_BASIC_INFO_INT_CHAIN_ATOMS_PER_GROUP, 32) \
    ROW(DEV_BASIC_INFO_INT_THIRD_DIMENSION, 50)

ASTR_KEYS(DEV_BASIC_INFO_INT_DATA, dev_basic_info_int_data, 89, DEV_BASIC_INFO_INT_DATA_ROWS,
          "DEV_BASIC_INFO_", "INT_")

#define DEV_BASIC_INFO_ENUM_DATA_ROWS(ROW) \
    ROW(DEV_BASIC_INFO_ENUM_DEVICE, 0, .values = values_are<DEV_DEVICE_ENUM>) \
    ROW(DEV_BASIC_INFO_ENUM_FAMILY, 1, .values = values_are<DEV_FAMILY_ENUM>) \
    ROW(DEV_BASIC_INFO_ENUM_PART, 2, .values = values_are<DEV_PART_ENUM>) \
    ROW(DEV_BASIC_INFO_ENUM_SPEED_GRADE, 4, .values = values_are<DEV_SPEED_ENUM>)

ASTR_KEYS(DEV_BASIC_INFO_ENUM_DATA, dev_basic_info_enum_data, 6, DEV_BASIC_INFO_ENUM_DATA_ROWS,
          "DEV_BASIC_INFO_", "ENUM_")

#define DEV_BASIC_INFO_STRING_DATA_ROWS(ROW) \
    ROW(DEV_BASIC_INFO_STRING_PART_NAME, 3) \
    ROW(DEV_BASIC_INFO_STRING_DIRT_NAME, 9) \
    ROW(DEV_BASIC_INFO_STRING_ASM_FILE_NAME, 11) \
    ROW(DEV_BASIC_INFO_STRING_DATA_FILE_DEVICE_NAME, 14)

ASTR_KEYS(DEV_BASIC_INFO_STRING_DATA, dev_basic_info_string_data, 28, DEV_BASIC_INFO_STRING_DATA_ROWS,
          "DEV_BASIC_INFO_", "STRING_")

/// Each row of the element placements is an element kind and the location kinds that place it.
#define DEV_BASIC_INFO_2D_INT_DATA_ROWS(ROW) \
    ROW(DEV_BASIC_INFO_2D_INT_ELEMENT_PLACEMENTS, 0, .values = dev_element_then_location_names)

ASTR_KEYS(DEV_BASIC_INFO_2D_INT_DATA, dev_basic_info_2d_int_data, 26, DEV_BASIC_INFO_2D_INT_DATA_ROWS,
          "DEV_BASIC_INFO_", "2D_INT_")
// clang-format on
