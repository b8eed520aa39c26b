// Variants of a family: the same silicon, sold with a different feature set.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_FAMILY_VARIANT_ROWS(ROW) \
    ROW(DEV_FAMILY_VARIANT_INVALID, 0) \
    ROW(DEV_FAMILY_VARIANT_LOW_POWER, 1, .user = "Low power") \
    ROW(DEV_FAMILY_VARIANT_HIGH_SPEED, 2, .user = "High speed") \
    ROW(DEV_FAMILY_VARIANT_TRANSCEIVER, 3, .user = "Transceiver") \
    ROW(DEV_FAMILY_VARIANT_SECURE, 4, .user = "Secure") \
    ROW(DEV_FAMILY_VARIANT_GENERIC, 31)
// clang-format on

DSTR_ENUM(DEV_FAMILY_VARIANT_ENUM, dev_family_variant_enum, DEV_FAMILY_VARIANT_ROWS, .first = 1, .last = 30,
          .unknown = DEV_FAMILY_VARIANT_INVALID, .prefix = "DEV_FAMILY_VARIANT_", .unnamed = "VARIANT_")
