// The pass trees of a device's routing: groups of routing switches that share their pass transistors.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_PASS_TREE_ROWS(ROW) \
    ROW(DEV_PASS_TREE_INVALID, -1) \
    ROW(DEV_PASS_TREE_LOCAL, 0) \
    ROW(DEV_PASS_TREE_ROW, 1) \
    ROW(DEV_PASS_TREE_COLUMN, 2) \
    ROW(DEV_PASS_TREE_CLOCK, 3) \
    ROW(DEV_PASS_TREE_MAX, 26)
// clang-format on

DSTR_ENUM(DEV_PASS_TREE_ENUM, dev_pass_tree_enum, DEV_PASS_TREE_ROWS, .first = 0, .last = 25,
          .unknown = DEV_PASS_TREE_INVALID, .prefix = "DEV_PASS_TREE_", .unnamed = "PASS_TREE_")

inline constexpr DEV_PASS_TREE_ENUM DEV_PASS_TREE_BEGIN = DEV_PASS_TREE_LOCAL;
