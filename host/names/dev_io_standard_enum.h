// The I/O standards that a pad can be set to. Descriptors of the pad database say what each means on one
// device; the numbers are fixed by the stored files.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_IO_STANDARD_ROWS(ROW) \
    ROW(DEV_IO_STANDARD_INVALID, 0) \
    ROW(DEV_IO_STANDARD_LVTTL_33, 1, .user = "3.3-V LVTTL") \
    ROW(DEV_IO_STANDARD_LVCMOS_33, 2, .user = "3.3-V LVCMOS") \
    ROW(DEV_IO_STANDARD_LVCMOS_25, 3, .user = "2.5-V LVCMOS") \
    ROW(DEV_IO_STANDARD_LVCMOS_18, 4, .user = "1.8-V LVCMOS") \
    ROW(DEV_IO_STANDARD_LVCMOS_15, 5, .user = "1.5-V LVCMOS") \
    ROW(DEV_IO_STANDARD_LVCMOS_12, 6, .user = "1.2-V LVCMOS") \
    ROW(DEV_IO_STANDARD_PCI_33, 7, .user = "3.3-V PCI") \
    ROW(DEV_IO_STANDARD_SSTL_2, 8, .user = "SSTL-2") \
    ROW(DEV_IO_STANDARD_SSTL_18, 9, .user = "SSTL-18") \
    ROW(DEV_IO_STANDARD_SSTL_15, 10, .user = "SSTL-15") \
    ROW(DEV_IO_STANDARD_SSTL_135, 11, .user = "SSTL-135") \
    ROW(DEV_IO_STANDARD_HSTL_18, 12, .user = "1.8-V HSTL") \
    ROW(DEV_IO_STANDARD_HSTL_15, 13, .user = "1.5-V HSTL") \
    ROW(DEV_IO_STANDARD_HSTL_12, 14, .user = "1.2-V HSTL") \
    ROW(DEV_IO_STANDARD_LVDS, 20, .user = "LVDS") \
    ROW(DEV_IO_STANDARD_MINI_LVDS, 21, .user = "mini-LVDS") \
    ROW(DEV_IO_STANDARD_RSDS, 22, .user = "RSDS") \
    ROW(DEV_IO_STANDARD_DIFF_SSTL_15, 30, .user = "Differential SSTL-15") \
    ROW(DEV_IO_STANDARD_DIFF_HSTL_18, 31, .user = "Differential 1.8-V HSTL") \
    ROW(DEV_IO_STANDARD_POD_12, 40, .user = "1.2-V POD") \
    ROW(DEV_IO_STANDARD_MAX, 105)
// clang-format on

DSTR_ENUM(DEV_IO_STANDARD_ENUM, dev_io_standard_enum, DEV_IO_STANDARD_ROWS, .first = 1, .last = 104,
          .unknown = DEV_IO_STANDARD_INVALID, .prefix = "DEV_IO_STANDARD_", .unnamed = "IO_STANDARD_")
