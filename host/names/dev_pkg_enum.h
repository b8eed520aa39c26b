// Packages. Their identifiers name the outline and the pin count; users see the outline alone.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_PKG_ROWS(ROW) \
    ROW(DEV_PKG_INVALID, 0) \
    ROW(DEV_PKG_QFP144, 1, .user = "QFP 144") \
    ROW(DEV_PKG_QFN68, 2, .user = "QFN 68") \
    ROW(DEV_PKG_BGA256, 3, .user = "BGA 256") \
    ROW(DEV_PKG_BGA484, 4, .user = "BGA 484") \
    /* a bare die bonded by the customer: every part of a device fits one footprint */ \
    ROW(DEV_PKG_BARE_DIE, 5, .user = "Bare die") \
    ROW(DEV_PKG_BGA672, 6, .user = "BGA 672") \
    ROW(DEV_PKG_BGA1152, 7, .user = "BGA 1152") \
    ROW(DEV_PKG_CSP324, 8, .user = "CSP 324") \
    ROW(DEV_PKG_GENERIC, 41)
// clang-format on

DSTR_ENUM(DEV_PKG_ENUM, dev_pkg_enum, DEV_PKG_ROWS, .first = 1, .last = 40, .unknown = DEV_PKG_INVALID,
          .prefix = "DEV_PKG_", .unnamed = "PACKAGE_")
