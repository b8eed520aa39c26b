// The compiler database's basic atom types: the kinds of primitive that the mapping library treats alike
// across families ("FF"), and the basic type of each atom type.
#pragma once

#include "host/names/cdb_wysiwyg_type.h"
#include "host/names/names.h"

// clang-format off
#define CDB_ATOM_BASIC_TYPE_ROWS(ROW) \
    ROW(CDB_BASIC_INVALID, 0) \
    ROW(CDB_BASIC_LCELL_COMB, 1) \
    ROW(CDB_BASIC_FF, 2) \
    ROW(CDB_BASIC_RAM, 3) \
    ROW(CDB_BASIC_LUTRAM, 4) \
    ROW(CDB_BASIC_IO_PAD, 5) \
    ROW(CDB_BASIC_IO_IBUF, 6) \
    ROW(CDB_BASIC_IO_OBUF, 7) \
    ROW(CDB_BASIC_UIB_WDRC, 8) \
    ROW(CDB_BASIC_MAC, 9) \
    ROW(CDB_BASIC_IOPLL, 10) \
    ROW(CDB_BASIC_UIB_RDRC, 11) \
    ROW(CDB_BASIC_MAX, 12)

DSTR_ENUM(CDB_ATOM_BASIC_TYPE, cdb_atom_basic_type, CDB_ATOM_BASIC_TYPE_ROWS, .first = 1, .last = 11,
          .unknown = CDB_BASIC_INVALID, .prefix = "CDB_BASIC_", .unnamed = "BASIC_")
// clang-format on

/// The compiler database calls an atom's type both ways.
using CDB_ATOM_TYPE = CDB_WYSIWYG_TYPE;

/// The basic type of each atom type that has one.
inline constexpr struct {
    CDB_ATOM_TYPE m_type;
    CDB_ATOM_BASIC_TYPE m_basic_type;
} CDB_ATOM_BASIC_TYPES[] = {
    {CDB_KORBANEL_IO_PAD, CDB_BASIC_IO_PAD},
    {CDB_KORBANEL_IO_IBUF, CDB_BASIC_IO_IBUF},
    {CDB_KORBANEL_IO_OBUF, CDB_BASIC_IO_OBUF},
    {CDB_KORBANEL_LCELL_COMB, CDB_BASIC_LCELL_COMB},
    {CDB_KORBANEL_FF, CDB_BASIC_FF},
    {CDB_KORBANEL_LUTRAM, CDB_BASIC_LUTRAM},
    {CDB_KORBANEL_MAC, CDB_BASIC_MAC},
    {CDB_KORBANEL_FP_MAC, CDB_BASIC_MAC},
    {CDB_KORBANEL_IOPLL, CDB_BASIC_IOPLL},
    {CDB_LOGIC_ATOM, CDB_BASIC_LCELL_COMB},
    {CDB_REGISTER_ATOM, CDB_BASIC_FF},
    {CDB_RAM_ATOM, CDB_BASIC_RAM},
    {CDB_LUTRAM_ATOM, CDB_BASIC_LUTRAM},
    {CDB_KORBANEL_UIB_WDRC, CDB_BASIC_UIB_WDRC},
    {CDB_KORBANEL_UIB_RDRC, CDB_BASIC_UIB_RDRC},
};

/// CDB_BASIC_INVALID for a type without a basic type.
inline CDB_ATOM_BASIC_TYPE cdb_get_basic_type(CDB_ATOM_TYPE type) {
    for (auto const& row : CDB_ATOM_BASIC_TYPES)
        if (row.m_type == type)
            return row.m_basic_type;
    return CDB_BASIC_INVALID;
}
