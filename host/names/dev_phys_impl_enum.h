// The physical implementations of place blocks: which silicon a block of one element type is made of,
// where the die offers more than one.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_PHYS_IMPL_ROWS(ROW) \
    ROW(DEV_PHYS_IMPL_NONE, 0) \
    ROW(DEV_PHYS_IMPL_LOGIC, 1) \
    ROW(DEV_PHYS_IMPL_MEMORY_LOGIC, 2) \
    ROW(DEV_PHYS_IMPL_HARD_IP, 3) \
    ROW(DEV_PHYS_IMPL_IO_IN_FF, 4) \
    ROW(DEV_PHYS_IMPL_IO_OUT_FF, 5) \
    ROW(DEV_PHYS_IMPL_IO_OE_FF, 6) \
    ROW(DEV_PHYS_IMPL_MAX, 7)

DSTR_ENUM(DEV_PHYS_IMPL_ENUM, dev_phys_impl_enum, DEV_PHYS_IMPL_ROWS, .first = 0, .last = 6,
          .unknown = DEV_PHYS_IMPL_MAX, .prefix = "DEV_PHYS_IMPL_", .unnamed = "PHYS_IMPL_")
// clang-format on
