// A library whose name table gives one number two names. Loading it must stop the process.
#define NAMES_DEFINE_TABLES

#include "host/names/names.h"

// clang-format off
#define BAD_COLOUR_ROWS(ROW) \
    ROW(BAD_COLOUR_RED, 1) \
    ROW(BAD_COLOUR_GREEN, 2) \
    ROW(BAD_COLOUR_CRIMSON, 1)
// clang-format on

DSTR_ENUM(BAD_COLOUR_ENUM, bad_colour_enum, BAD_COLOUR_ROWS, .first = 1, .last = 2, .unknown = 0,
          .prefix = "BAD_COLOUR_", .unnamed = "COLOUR_")
