// The I/O placement rules that a pad database can carry. Rule 0 has no name but may be asked for.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_IO_RULE_ROWS(ROW) \
    ROW(DEV_IO_RULE_INVALID, 0) \
    ROW(DEV_IO_RULE_BANK_VCCIO_MATCH, 1) \
    ROW(DEV_IO_RULE_VREF_PER_BANK, 2) \
    ROW(DEV_IO_RULE_DIFF_PAIR_SPACING, 3) \
    ROW(DEV_IO_RULE_SSO_OUTPUTS_PER_BANK, 4) \
    ROW(DEV_IO_RULE_OUTPUTS_NEAR_PLL, 5) \
    ROW(DEV_IO_RULE_TERMINATION_PER_BANK, 6) \
    ROW(DEV_IO_RULE_INPUTS_NEAR_VREF, 7) \
    ROW(DEV_IO_RULE_MAX, 50)
// clang-format on

DSTR_ENUM(DEV_IO_RULE_ENUM, dev_io_rule_enum, DEV_IO_RULE_ROWS, .first = 1, .last = 49,
          .unknown = DEV_IO_RULE_INVALID, .prefix = "DEV_IO_RULE_", .unnamed = "IO_RULE_")
