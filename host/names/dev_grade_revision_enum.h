// Revisions of a speed grade's timing data.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_GRADE_REVISION_ROWS(ROW) \
    ROW(DEV_GRADE_REVISION_INVALID, 0) \
    ROW(DEV_GRADE_REVISION_PRELIMINARY, 1, .user = "Preliminary") \
    ROW(DEV_GRADE_REVISION_REV_A, 2, .user = "Revision A") \
    ROW(DEV_GRADE_REVISION_REV_B, 3, .user = "Revision B") \
    ROW(DEV_GRADE_REVISION_REV_C, 4, .user = "Revision C") \
    ROW(DEV_GRADE_REVISION_FINAL, 5, .user = "Final") \
    ROW(DEV_GRADE_REVISION_GENERIC, 9)
// clang-format on

DSTR_ENUM(DEV_GRADE_REVISION_ENUM, dev_grade_revision_enum, DEV_GRADE_REVISION_ROWS, .first = 1, .last = 8,
          .unknown = DEV_GRADE_REVISION_INVALID, .prefix = "DEV_GRADE_REVISION_", .unnamed = "REVISION_")
