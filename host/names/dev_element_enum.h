// The types of block and of routing element. An element that has no type of its own is GENERIC.
//
// GENERIC is a type of its own to the routing graph and to the delay tables, which keep delays for it, so
// its name leads back to it like any other; the device's element lookups still stop below it.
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
    ROW(DEV_ELEMENT_IO_48_DDR_TILE, 1310) \
    ROW(DEV_ELEMENT_IO_48_LVDS_TILE, 1311) \
    ROW(DEV_ELEMENT_IO_48_SUBBLOCK, 1312) \
    ROW(DEV_ELEMENT_IO_12_LANE, 1313) \
    ROW(DEV_ELEMENT_IO_DELAY_CHAIN, 1314) \
    ROW(DEV_ELEMENT_IO_SERDES_DPA, 1315) \
    ROW(DEV_ELEMENT_IO_PLL, 1316) \
    ROW(DEV_ELEMENT_IO_CLOCK_TREE, 1317) \
    ROW(DEV_ELEMENT_UIB, 1331) \
    ROW(DEV_ELEMENT_UIB_SLICE, 1332) \
    ROW(DEV_ELEMENT_M10K, 1211) \
    ROW(DEV_ELEMENT_M20K, 1212) \
    ROW(DEV_ELEMENT_CLOCK_TILE, 1761) \
    ROW(DEV_ELEMENT_GCLK_CLUSTER, 1762) \
    ROW(DEV_ELEMENT_CLOCK_CELL, 1763) \
    ROW(DEV_ELEMENT_HSSI_TILE, 1764) \
    ROW(DEV_ELEMENT_HSSI_CHANNEL, 1765) \
    ROW(DEV_ELEMENT_HSSI_CELL, 1766) \
    ROW(DEV_ELEMENT_PLL, 1767) \
    ROW(DEV_ELEMENT_GENERIC, 1801) \
    ROW(DEV_ELEMENT_MAX, 1802)

DSTR_ENUM(DEV_ELEMENT_ENUM, dev_element_enum, DEV_ELEMENT_ROWS, .first = 1, .last = 1801,
          .unknown = DEV_ELEMENT_GENERIC, .prefix = "DEV_ELEMENT_", .unnamed = "ELEMENT_")
