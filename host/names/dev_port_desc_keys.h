// The keys of a port descriptor, one enumeration for each kind of value that it holds.
//
// A port has one direction: INT key 0 holds its input port type, INT key 1 its output port type.
#pragma once

#include "host/names/db_port_type_enums.h"
#include "host/names/names.h"

// clang-format off
#define DEV_PORT_DESC_BOOL_DATA_ROWS(ROW)

ASTR_KEYS(DEV_PORT_DESC_BOOL_DATA, dev_port_desc_bool_data, 2, DEV_PORT_DESC_BOOL_DATA_ROWS,
          "DEV_PORT_DESC_", "BOOL_")

#define DEV_PORT_DESC_INT_DATA_ROWS(ROW) \
    ROW(DEV_PORT_DESC_INT_INPUT_PORT_TYPE, 0, .values = values_are<DB_INPUT_PORT_TYPE>) \
    ROW(DEV_PORT_DESC_INT_OUTPUT_PORT_TYPE, 1, .values = values_are<DB_OUTPUT_PORT_TYPE>)

ASTR_KEYS(DEV_PORT_DESC_INT_DATA, dev_port_desc_int_data, 6, DEV_PORT_DESC_INT_DATA_ROWS,
          "DEV_PORT_DESC_", "INT_")

#define DEV_PORT_DESC_STRING_DATA_ROWS(ROW) \
    ROW(DEV_PORT_DESC_STRING_DEBUG_NAME, 0)

ASTR_KEYS(DEV_PORT_DESC_STRING_DATA, dev_port_desc_string_data, 3, DEV_PORT_DESC_STRING_DATA_ROWS,
          "DEV_PORT_DESC_", "STRING_")
// clang-format on
