// The yes-or-no properties that the catalogue records for families, devices and parts.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_FAMILY_TRAIT_ROWS(ROW) \
    ROW(DEV_FAMILY_TRAIT_INVALID, 0) \
    ROW(DEV_FAMILY_TRAIT_INSTALLED, 9) \
    ROW(DEV_FAMILY_TRAIT_GENERIC, 197) \
    ROW(DEV_FAMILY_TRAIT_MAX, 198)

DSTR_ENUM(DEV_FAMILY_TRAIT_ENUM, dev_family_trait_enum, DEV_FAMILY_TRAIT_ROWS, .first = 1, .last = 196,
          .unknown = DEV_FAMILY_TRAIT_INVALID, .prefix = "DEV_FAMILY_TRAIT_", .unnamed = "FAMILY_TRAIT_")

#define DEV_DEVICE_TRAIT_ROWS(ROW) \
    ROW(DEV_DEVICE_TRAIT_INVALID, 0) \
    ROW(DEV_DEVICE_TRAIT_GENERIC, 18) \
    ROW(DEV_DEVICE_TRAIT_MAX, 19)

DSTR_ENUM(DEV_DEVICE_TRAIT_ENUM, dev_device_trait_enum, DEV_DEVICE_TRAIT_ROWS, .first = 1, .last = 17,
          .unknown = DEV_DEVICE_TRAIT_INVALID, .prefix = "DEV_DEVICE_TRAIT_", .unnamed = "DEVICE_TRAIT_")

#define DEV_PART_TRAIT_ROWS(ROW) \
    ROW(DEV_PART_TRAIT_INVALID, 0) \
    ROW(DEV_PART_TRAIT_GENERIC, 31) \
    ROW(DEV_PART_TRAIT_MAX, 32)

DSTR_ENUM(DEV_PART_TRAIT_ENUM, dev_part_trait_enum, DEV_PART_TRAIT_ROWS, .first = 1, .last = 30,
          .unknown = DEV_PART_TRAIT_INVALID, .prefix = "DEV_PART_TRAIT_", .unnamed = "PART_TRAIT_")
