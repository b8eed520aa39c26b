// The types of block and of routing element. An element that has no type of its own is GENERIC.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_ELEMENT_ROWS(ROW) \
    ROW(DEV_ELEMENT_INVALID, 0) \
    ROW(DEV_ELEMENT_LOCAL, 43) \
    ROW(DEV_ELEMENT_LE_BUFFER, 45) \
    ROW(DEV_ELEMENT_LAB, 227) \
    ROW(DEV_ELEMENT_MLAB, 228) \
    ROW(DEV_ELEMENT_LAB_LINE, 276) \
    ROW(DEV_ELEMENT_LUT_CELL, 508) \
    ROW(DEV_ELEMENT_REGISTER, 596) \
    ROW(DEV_ELEMENT_IO_INPUT, 599) \
    ROW(DEV_ELEMENT_IO_OUTPUT, 600) \
    ROW(DEV_ELEMENT_IO_PAD, 602) \
    ROW(DEV_ELEMENT_ALM, 1201) \
    ROW(DEV_ELEMENT_DSP, 1206) \
    ROW(DEV_ELEMENT_UIB, 1331) \
    ROW(DEV_ELEMENT_UIB_SLICE, 1332) \
    ROW(DEV_ELEMENT_GENERIC, 1801) \
    ROW(DEV_ELEMENT_MAX, 1802)

DSTR_ENUM(DEV_ELEMENT_ENUM, dev_element_enum, DEV_ELEMENT_ROWS, .first = 1, .last = 1800,
          .unknown = DEV_ELEMENT_GENERIC, .prefix = "DEV_ELEMENT_", .unnamed = "ELEMENT_")
