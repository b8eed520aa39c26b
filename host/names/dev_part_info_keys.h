// The keys of a part's own data and of its power-supply records, one enumeration for each kind of value.
//
// The voltage queries read a supply's display text, its voltage when it is continuous, its discrete
// voltages, the mark of a continuous supply, its voltage option and the regions it feeds. Every other key is
// data for the library's callers, who address it by number.
#pragma once

#include "host/names/dev_power_supply_enum.h"
#include "host/names/names.h"

// clang-format off
ASTR_KEYS(DEV_PART_INFO_BOOL_DATA, dev_part_info_bool_data, 4, NAMES_NO_ROWS, "DEV_PART_INFO_", "BOOL_")
ASTR_KEYS(DEV_PART_INFO_INT_DATA, dev_part_info_int_data, 4, NAMES_NO_ROWS, "DEV_PART_INFO_", "INT_")
ASTR_KEYS(DEV_PART_INFO_ENUM_DATA, dev_part_info_enum_data, 1, NAMES_NO_ROWS, "DEV_PART_INFO_", "ENUM_")
ASTR_KEYS(DEV_PART_INFO_STRING_DATA, dev_part_info_string_data, 2, NAMES_NO_ROWS, "DEV_PART_INFO_", "STRING_")
ASTR_KEYS(DEV_PART_INFO_2D_INT_DATA, dev_part_info_2d_int_data, 4, NAMES_NO_ROWS, "DEV_PART_INFO_", "2D_INT_")

ASTR_KEYS(DEV_POWER_SUPPLY_DESC_BOOL_DATA, dev_power_supply_desc_bool_data, 7, NAMES_NO_ROWS,
          "DEV_POWER_SUPPLY_DESC_", "BOOL_")

#define DEV_POWER_SUPPLY_DESC_INT_DATA_ROWS(ROW) \
    ROW(DEV_POWER_SUPPLY_DESC_INT_CONTINUOUS_VOLTAGE, 0)

ASTR_KEYS(DEV_POWER_SUPPLY_DESC_INT_DATA, dev_power_supply_desc_int_data, 5, DEV_POWER_SUPPLY_DESC_INT_DATA_ROWS,
          "DEV_POWER_SUPPLY_DESC_", "INT_")

/* The supply that shares this one's pins, where the package ties two together. */
#define DEV_POWER_SUPPLY_DESC_ENUM_DATA_ROWS(ROW) \
    ROW(DEV_POWER_SUPPLY_DESC_ENUM_SHARES_PINS_WITH, 0, .values = values_are<DEV_POWER_SUPPLY_ENUM>)

ASTR_KEYS(DEV_POWER_SUPPLY_DESC_ENUM_DATA, dev_power_supply_desc_enum_data, 2,
          DEV_POWER_SUPPLY_DESC_ENUM_DATA_ROWS, "DEV_POWER_SUPPLY_DESC_", "ENUM_")

#define DEV_POWER_SUPPLY_DESC_STRING_DATA_ROWS(ROW) \
    ROW(DEV_POWER_SUPPLY_DESC_STRING_DISPLAY_TEXT, 0)

ASTR_KEYS(DEV_POWER_SUPPLY_DESC_STRING_DATA, dev_power_supply_desc_string_data, 5,
          DEV_POWER_SUPPLY_DESC_STRING_DATA_ROWS, "DEV_POWER_SUPPLY_DESC_", "STRING_")

/* Row 0 of DISCRETE_VOLTAGES lists the millivolts that the supply may take, its own voltage first; a
   continuous supply has CONTINUOUS_RANGE instead. VOLTAGE_OPTION and POWER_REGIONS keep their values in row 0. */
#define DEV_POWER_SUPPLY_DESC_2D_INT_DATA_ROWS(ROW) \
    ROW(DEV_POWER_SUPPLY_DESC_2D_INT_DISCRETE_VOLTAGES, 0) \
    ROW(DEV_POWER_SUPPLY_DESC_2D_INT_CONTINUOUS_RANGE, 2) \
    ROW(DEV_POWER_SUPPLY_DESC_2D_INT_VOLTAGE_OPTION, 4) \
    ROW(DEV_POWER_SUPPLY_DESC_2D_INT_POWER_REGIONS, 5)

ASTR_KEYS(DEV_POWER_SUPPLY_DESC_2D_INT_DATA, dev_power_supply_desc_2d_int_data, 8,
          DEV_POWER_SUPPLY_DESC_2D_INT_DATA_ROWS, "DEV_POWER_SUPPLY_DESC_", "2D_INT_")
// clang-format on
