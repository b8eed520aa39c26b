// The compiler database's atom types, of which each hard-cell library holds the cells of one.
#pragma once

#include "host/names/names.h"

// clang-format off
#define CDB_WYSIWYG_TYPE_ROWS(ROW) \
    ROW(CDB_LOGIC_ATOM, 1) \
    ROW(CDB_CARRY_ATOM, 2) \
    ROW(CDB_REGISTER_ATOM, 3) \
    ROW(CDB_IO_ATOM, 12) \
    ROW(CDB_RAM_ATOM, 40) \
    ROW(CDB_LUTRAM_ATOM, 78) \
    ROW(CDB_CLOCK_ATOM, 120) \
    ROW(CDB_SERIALIZER_ATOM, 330) \
    ROW(CDB_KORBANEL_IO_PAD, 428) \
    ROW(CDB_KORBANEL_IO_IBUF, 429) \
    ROW(CDB_KORBANEL_IO_OBUF, 430) \
    ROW(CDB_KORBANEL_LCELL_COMB, 432) \
    ROW(CDB_KORBANEL_FF, 433) \
    ROW(CDB_KORBANEL_LUTRAM, 436) \
    ROW(CDB_KORBANEL_MAC, 440) \
    ROW(CDB_KORBANEL_FP_MAC, 441) \
    ROW(CDB_KORBANEL_IOPLL, 442) \
    ROW(CDB_KORBANEL_UIB_WDRC, 446) \
    ROW(CDB_KORBANEL_UIB_RDRC, 447) \
    ROW(CDB_MAXIMUM_WYSIWYG_TYPE_ENUM, 720)
// clang-format on

DSTR_ENUM(CDB_WYSIWYG_TYPE, cdb_wysiwyg_type, CDB_WYSIWYG_TYPE_ROWS, .first = 0, .last = 719,
          .unknown = CDB_MAXIMUM_WYSIWYG_TYPE_ENUM, .prefix = "CDB_", .unnamed = "ATOM_TYPE_")
