// The yes-or-no properties that the catalogue records for families, devices and parts.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_FAMILY_TRAIT_ROWS(ROW) \
    ROW(DEV_FAMILY_TRAIT_INVALID, 0) \
    ROW(DEV_FAMILY_TRAIT_NOT_LISTED, 4, .user = "Not offered to users") \
    ROW(DEV_FAMILY_TRAIT_IN_FAMILY_LIST, 5, .user = "Shown in the family list") \
    ROW(DEV_FAMILY_TRAIT_INSTALLED, 9, .user = "Installed") \
    ROW(DEV_FAMILY_TRAIT_PER_FAMILY_DATA_FILES, 10, .user = "Ships per-family device data files") \
    ROW(DEV_FAMILY_TRAIT_REGION_PIN, 14, .user = "Region pins") \
    ROW(DEV_FAMILY_TRAIT_ROUTE_PEEK, 19, .user = "Route peek") \
    ROW(DEV_FAMILY_TRAIT_TRACE_SCOPE_II, 23, .user = "Trace scope II") \
    ROW(DEV_FAMILY_TRAIT_VERTICAL_MIGRATION, 25, .user = "Vertical migration") \
    ROW(DEV_FAMILY_TRAIT_BARE_DIE_MIGRATION, 26, .user = "Migration between bare dies") \
    ROW(DEV_FAMILY_TRAIT_TECHNOLOGY_MIGRATION, 27, .user = "Technology migration") \
    ROW(DEV_FAMILY_TRAIT_PIN_COUNT_MIGRATION, 28, .user = "Technology migration across pin counts") \
    ROW(DEV_FAMILY_TRAIT_VARIANT_BLIND_MIGRATION, 29, .user = "Vertical migration ignores the variant") \
    ROW(DEV_FAMILY_TRAIT_BASE_FAMILY_NAMES_DATA_FILES, 46, .user = "Data files named after the base family") \
    ROW(DEV_FAMILY_TRAIT_FITTER_ECO, 57, .user = "Incremental fitter ECOs") \
    ROW(DEV_FAMILY_TRAIT_RISE_FALL_DELAYS, 76, .user = "Rise and fall delays") \
    ROW(DEV_FAMILY_TRAIT_SINGLE_EDGE_DELAYS, 77, .user = "Single-edge delays") \
    ROW(DEV_FAMILY_TRAIT_SEVERAL_OPERATING_CONDITIONS, 116, .user = "Several operating conditions") \
    ROW(DEV_FAMILY_TRAIT_CORNER_DERIVED_CONDITIONS, 155, .user = "Conditions derived from the timing corners") \
    ROW(DEV_FAMILY_TRAIT_EXTERNAL_DELAY_BUILDER, 180, .user = "Delays built by the sibling library") \
    ROW(DEV_FAMILY_TRAIT_NO_DEVICE_FOLDERS, 192, .user = "Devices share the family folder") \
    ROW(DEV_FAMILY_TRAIT_GENERIC, 197) \
    ROW(DEV_FAMILY_TRAIT_MAX, 198)

// Legal traits run from 1 to 196, so INVALID at 0, GENERIC at 197 and MAX at 198 keep a text, but
// no lookup by name finds them. The gaps between rows are legal too: 1 has no row and goes by
// FAMILY_TRAIT_1. A row's identifier is its C++ name without the prefix, so INSTALLED and its user
// text "Installed" both lead to 9. A new row needs an unused number in the range, and an
// identifier and user text that no other family trait has, since a name table refuses duplicates.
// If GENERIC and MAX move up, .last has to follow.
DSTR_ENUM(DEV_FAMILY_TRAIT_ENUM, dev_family_trait_enum, DEV_FAMILY_TRAIT_ROWS, .first = 1, .last = 196,
          .unknown = DEV_FAMILY_TRAIT_INVALID, .prefix = "DEV_FAMILY_TRAIT_", .unnamed = "FAMILY_TRAIT_")

#define DEV_DEVICE_TRAIT_ROWS(ROW) \
    ROW(DEV_DEVICE_TRAIT_INVALID, 0) \
    ROW(DEV_DEVICE_TRAIT_HIDDEN, 2, .user = "Hidden device") \
    ROW(DEV_DEVICE_TRAIT_SAMPLE_STATE_MATTERS, 12, .user = "Engineering samples migrate apart") \
    ROW(DEV_DEVICE_TRAIT_OWN_DELAY_CACHE, 15, .user = "Keeps a delay cache of its own") \
    ROW(DEV_DEVICE_TRAIT_GENERIC, 18) \
    ROW(DEV_DEVICE_TRAIT_MAX, 19)

DSTR_ENUM(DEV_DEVICE_TRAIT_ENUM, dev_device_trait_enum, DEV_DEVICE_TRAIT_ROWS, .first = 1, .last = 17,
          .unknown = DEV_DEVICE_TRAIT_INVALID, .prefix = "DEV_DEVICE_TRAIT_", .unnamed = "DEVICE_TRAIT_")

#define DEV_PART_TRAIT_ROWS(ROW) \
    ROW(DEV_PART_TRAIT_INVALID, 0) \
    ROW(DEV_PART_TRAIT_NO_POF, 4, .user = "No programming file can be generated for this part") \
    ROW(DEV_PART_TRAIT_NOT_LISTED, 7, .user = "Not offered to users") \
    ROW(DEV_PART_TRAIT_NO_PIN_OUT, 9, .user = "No pin-out information") \
    ROW(DEV_PART_TRAIT_ADVANCED_INFO, 12, .user = "Specifications for this part are subject to change") \
    ROW(DEV_PART_TRAIT_ENGINEERING_SAMPLE, 13, .user = "Engineering sample") \
    ROW(DEV_PART_TRAIT_FASTEST_GRADE, 14, .user = "Fastest speed grade of its kind") \
    ROW(DEV_PART_TRAIT_NOT_INSTALLABLE, 15, .user = "Not installable") \
    ROW(DEV_PART_TRAIT_LEAD_FREE, 16, .user = "Lead-free package") \
    ROW(DEV_PART_TRAIT_NO_MIGRATION, 18, .user = "Does not migrate") \
    ROW(DEV_PART_TRAIT_PART_NAMED_DATA_FILES, 22, .user = "Data files named after the part") \
    ROW(DEV_PART_TRAIT_HIDDEN_FROM_LISTS, 25, .user = "Left out of part lists") \
    ROW(DEV_PART_TRAIT_LOW_POWER_VARIANT, 28, .user = "Low-power variant") \
    ROW(DEV_PART_TRAIT_GENERIC, 31) \
    ROW(DEV_PART_TRAIT_MAX, 32)

DSTR_ENUM(DEV_PART_TRAIT_ENUM, dev_part_trait_enum, DEV_PART_TRAIT_ROWS, .first = 1, .last = 30,
          .unknown = DEV_PART_TRAIT_INVALID, .prefix = "DEV_PART_TRAIT_", .unnamed = "PART_TRAIT_")
