// The compiler database's port types, one enumeration for input ports and one for output ports, and the
// translator through which the device library names them.
#pragma once

#include "host/names/cdb_wysiwyg_type.h"
#include "host/names/names.h"

// clang-format off
#define DB_INPUT_PORT_TYPE_ROWS(ROW) \
    ROW(DB_IPORT_INVALID, 0) \
    ROW(DB_IPORT_DATAA, 1) \
    ROW(DB_IPORT_DATAB, 2) \
    ROW(DB_IPORT_DATAC, 3) \
    ROW(DB_IPORT_DATAD, 4) \
    ROW(DB_IPORT_CLK, 20) \
    ROW(DB_IPORT_ENA, 21) \
    ROW(DB_IPORT_CLR, 22) \
    ROW(DB_IPORT_GENERIC, 1000)

DSTR_ENUM(DB_INPUT_PORT_TYPE, db_input_port_type, DB_INPUT_PORT_TYPE_ROWS, .first = 1, .last = 999,
          .unknown = DB_IPORT_INVALID, .prefix = "DB_", .unnamed = "IPORT_")

#define DB_OUTPUT_PORT_TYPE_ROWS(ROW) \
    ROW(DB_OPORT_INVALID, 0) \
    ROW(DB_OPORT_COMBOUT, 1) \
    ROW(DB_OPORT_REGOUT, 2) \
    ROW(DB_OPORT_COUT, 3) \
    ROW(DB_OPORT_GENERIC, 1000)

DSTR_ENUM(DB_OUTPUT_PORT_TYPE, db_output_port_type, DB_OUTPUT_PORT_TYPE_ROWS, .first = 1, .last = 999,
          .unknown = DB_OPORT_INVALID, .prefix = "DB_", .unnamed = "OPORT_")
// clang-format on

/// Port types by name, as the device data files write them ("IPORT_DATAA").
struct DBS_TRANSLATOR {
    static bool exists_input_port_type_by_string(std::string_view name) {
        return dstr_exists_db_input_port_type_by_string(name);
    }
    static DB_INPUT_PORT_TYPE get_input_port_type_by_string(std::string_view name) {
        return dstr_get_db_input_port_type_by_string(name);
    }
    static bool exists_output_port_type_by_string(std::string_view name) {
        return dstr_exists_db_output_port_type_by_string(name);
    }
    static DB_OUTPUT_PORT_TYPE get_output_port_type_by_string(std::string_view name) {
        return dstr_get_db_output_port_type_by_string(name);
    }
    static bool exists_wysiwyg_type_by_string(std::string_view name) {
        return dstr_exists_cdb_wysiwyg_type_by_string(name);
    }
    /// CDB_MAXIMUM_WYSIWYG_TYPE_ENUM for a name that is no atom type.
    static CDB_WYSIWYG_TYPE get_wysiwyg_type_by_string(std::string_view name) {
        return dstr_get_cdb_wysiwyg_type_by_string(name);
    }
    static char const* get_debug_string_name(CDB_WYSIWYG_TYPE type) { return dstr_get_debug_string(type); }
    static char const* get_debug_string_name(DB_INPUT_PORT_TYPE type) { return dstr_get_debug_string(type); }
    static char const* get_debug_string_name(DB_OUTPUT_PORT_TYPE type) { return dstr_get_debug_string(type); }
};
