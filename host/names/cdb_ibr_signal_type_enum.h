// The kinds of control signal that in-block routing places in a LAB: clocks, enables, clears and loads, and
// the two pairs that travel together.
#pragma once

#include "host/names/names.h"

// clang-format off
#define CDB_IBR_SIGNAL_TYPE_ROWS(ROW) \
    ROW(CDB_IBR_SIGNAL_CLOCK, 0) \
    ROW(CDB_IBR_SIGNAL_CLOCK_ENABLE, 1) \
    ROW(CDB_IBR_SIGNAL_CLOCK_WITH_ENABLE, 2) \
    ROW(CDB_IBR_SIGNAL_ASYNC_CLEAR, 3) \
    ROW(CDB_IBR_SIGNAL_SYNC_CLEAR, 4) \
    ROW(CDB_IBR_SIGNAL_SYNC_LOAD, 5) \
    ROW(CDB_IBR_SIGNAL_SYNC_LOAD_OR_CLEAR, 6)

DSTR_ENUM(CDB_IBR_SIGNAL_TYPE_ENUM, cdb_ibr_signal_type_enum, CDB_IBR_SIGNAL_TYPE_ROWS, .first = 0, .last = 6,
          .unknown = -1, .prefix = "CDB_IBR_SIGNAL_", .unnamed = "SIGNAL_")
// clang-format on

/// A signal type's printed name; "INVALID" for a number that is none.
inline char const* cdb_ibr_get_debug_string(CDB_IBR_SIGNAL_TYPE_ENUM type) {
    return dstr_get_debug_string(type);
}
