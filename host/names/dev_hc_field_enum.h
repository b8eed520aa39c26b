// The fields that the cells of a hard-cell library may carry. Each library carries a subset; the name's
// prefix says the kind of value, and the table below says it to the code.
#pragma once

#include "host/names/dev_family_enum.h"
#include "host/names/dev_hc_record_enum.h"
#include "host/names/names.h"

// clang-format off
#define DEV_HC_FIELD_ROWS(ROW) \
    ROW(DEV_HC_FIELD_INVALID, -1) \
    ROW(DEV_HC_FIELD_INT_ID, 0, .value_type = GEN_TYPE_INT) \
    ROW(DEV_HC_FIELD_INT_LUT_COUNT, 1, .value_type = GEN_TYPE_INT) \
    ROW(DEV_HC_FIELD_INT_LUT_SPAN, 2, .value_type = GEN_TYPE_INT) \
    ROW(DEV_HC_FIELD_INT_INPUT_COUNT, 3, .value_type = GEN_TYPE_INT) \
    ROW(DEV_HC_FIELD_BOOL_IS_REGISTERED, 4, .value_type = GEN_TYPE_BOOL) \
    ROW(DEV_HC_FIELD_BOOL_HAS_CARRY, 5, .value_type = GEN_TYPE_BOOL) \
    ROW(DEV_HC_FIELD_INT_SOURCE_RECORD, 6, .values = values_are<DEV_HC_RECORD_ENUM>, .value_type = GEN_TYPE_ENUM) \
    ROW(DEV_HC_FIELD_INT_AREA, 7, .value_type = GEN_TYPE_INT) \
    ROW(DEV_HC_FIELD_INT_FAMILY, 8, .values = values_are<DEV_FAMILY_ENUM>, .value_type = GEN_TYPE_ENUM) \
    ROW(DEV_HC_FIELD_BOOL_IS_HARDWIRED, 9, .value_type = GEN_TYPE_BOOL) \
    ROW(DEV_HC_FIELD_INT_RAM_WIDTH, 10, .value_type = GEN_TYPE_INT) \
    ROW(DEV_HC_FIELD_INT_RAM_DEPTH, 11, .value_type = GEN_TYPE_INT) \
    ROW(DEV_HC_FIELD_QWORD_INIT_MASK, 12, .value_type = GEN_TYPE_QWORD) \
    ROW(DEV_HC_FIELD_INT_SPEED_CLASS, 13, .value_type = GEN_TYPE_INT) \
    ROW(DEV_HC_FIELD_QWORD_LUTMASK, 14, .value_type = GEN_TYPE_QWORD) \
    ROW(DEV_HC_FIELD_STRING_FUNCTION, 15, .value_type = GEN_TYPE_STRING) \
    ROW(DEV_HC_FIELD_STRING_PRIMITIVE, 16, .value_type = GEN_TYPE_STRING) \
    ROW(DEV_HC_FIELD_STRING_NAME, 17, .value_type = GEN_TYPE_STRING) \
    ROW(DEV_HC_FIELD_STRING_COMMENT, 18, .value_type = GEN_TYPE_STRING) \
    ROW(DEV_HC_FIELD_INT_LEVEL, 19, .value_type = GEN_TYPE_INT) \
    ROW(DEV_HC_FIELD_BOOL_IS_SUBSTITUTE, 20, .value_type = GEN_TYPE_BOOL) \
    ROW(DEV_HC_FIELD_INT_X_SIZE, 21, .value_type = GEN_TYPE_INT) \
    ROW(DEV_HC_FIELD_INT_Y_SIZE, 22, .value_type = GEN_TYPE_INT) \
    ROW(DEV_HC_FIELD_STRING_GROUP, 23, .value_type = GEN_TYPE_STRING) \
    ROW(DEV_HC_FIELD_INT_VARIANT, 24, .value_type = GEN_TYPE_INT) \
    ROW(DEV_HC_FIELD_INT_FLAGS, 25, .value_type = GEN_TYPE_INT) \
    ROW(DEV_HC_FIELD_MAX, 26)
// clang-format on

ASTR_ENUM(DEV_HC_FIELD_ENUM, dev_hc_field_enum, DEV_HC_FIELD_ROWS, .first = 0, .last = 25,
          .unknown = DEV_HC_FIELD_INVALID, .prefix = "DEV_HC_FIELD_", .unnamed = "FIELD_")

inline constexpr DEV_HC_FIELD_ENUM DEV_HC_FIELD_BEGIN = DEV_HC_FIELD_INT_ID;
