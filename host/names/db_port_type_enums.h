// The compiler database's port types, one enumeration for input ports and one for output ports, and the
// translator through which every library names them.
//
// One text serves each number everywhere: the translator, the tables DB_INPUT_PORT_TYPE_STRING and
// DB_OUTPUT_PORT_TYPE_STRING, the device data files and the port symbols of the mapping library. A number
// without a row is called "IPORT_" or "OPORT_" and its number, which translates back as well.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DB_INPUT_PORT_TYPE_ROWS(ROW) \
    ROW(DB_IPORT_INVALID, 0) \
    ROW(DB_IPORT_ACLR, 6) \
    ROW(DB_IPORT_CLK, 7) \
    ROW(DB_IPORT_ENA, 8) \
    ROW(DB_IPORT_DATAA, 12) \
    ROW(DB_IPORT_DATAB, 13) \
    ROW(DB_IPORT_DATAC, 14) \
    ROW(DB_IPORT_DATAD, 15) \
    ROW(DB_IPORT_DATAE, 16) \
    ROW(DB_IPORT_DATAF, 17) \
    ROW(DB_IPORT_DATAG, 18) \
    ROW(DB_IPORT_SCLR, 29) \
    ROW(DB_IPORT_SLOAD, 31) \
    ROW(DB_IPORT_CLK0, 33) \
    ROW(DB_IPORT_CLK1, 34) \
    ROW(DB_IPORT_ENA0, 39) \
    ROW(DB_IPORT_ENA1, 40) \
    ROW(DB_IPORT_ENA2, 41) \
    ROW(DB_IPORT_ENA3, 42) \
    ROW(DB_IPORT_EXT_CLK, 1026) \
    ROW(DB_IPORT_MAX, 9224, .identifier = "MAX_INPUT_PORT_TYPE")

DSTR_ENUM(DB_INPUT_PORT_TYPE, db_input_port_type, DB_INPUT_PORT_TYPE_ROWS, .first = 1, .last = 9223,
          .unknown = DB_IPORT_MAX, .prefix = "DB_IPORT_", .unnamed = "IPORT_")

#define DB_OUTPUT_PORT_TYPE_ROWS(ROW) \
    ROW(DB_OPORT_INVALID, 0) \
    ROW(DB_OPORT_PORTADATAOUT, 41) \
    ROW(DB_OPORT_PORTBDATAOUT, 42) \
    ROW(DB_OPORT_MAX, 9983, .identifier = "MAX_OUTPUT_PORT_TYPE")

DSTR_ENUM(DB_OUTPUT_PORT_TYPE, db_output_port_type, DB_OUTPUT_PORT_TYPE_ROWS, .first = 1, .last = 9982,
          .unknown = DB_OPORT_MAX, .prefix = "DB_OPORT_", .unnamed = "OPORT_")
// clang-format on

/// The port type that no port has.
inline constexpr DB_INPUT_PORT_TYPE DB_MAX_INPUT_PORT_TYPE = DB_IPORT_MAX;
inline constexpr DB_OUTPUT_PORT_TYPE DB_MAX_OUTPUT_PORT_TYPE = DB_OPORT_MAX;

/// The text of each port type, indexed by its number: "INVALID" outside the enumeration.
template <class PORT_TYPE>
struct DB_PORT_TYPE_STRINGS {
    char const* operator[](int type) const { return names_of(PORT_TYPE{}).identifier(type); }
};

inline constexpr DB_PORT_TYPE_STRINGS<DB_INPUT_PORT_TYPE> DB_INPUT_PORT_TYPE_STRING{};
inline constexpr DB_PORT_TYPE_STRINGS<DB_OUTPUT_PORT_TYPE> DB_OUTPUT_PORT_TYPE_STRING{};

#include "host/names/cdb_atom_type_enums.h"

/// Port types and atom types by name, as the mapping library and the device data files write them.
struct DBS_TRANSLATOR {
    static char const* get_debug_string_name(DB_INPUT_PORT_TYPE type) {
        return DB_INPUT_PORT_TYPE_STRING[type];
    }
    static char const* get_debug_string_name(DB_OUTPUT_PORT_TYPE type) {
        return DB_OUTPUT_PORT_TYPE_STRING[type];
    }
    static char const* get_debug_string_name(CDB_ATOM_TYPE type) { return dstr_get_debug_string(type); }

    static bool exists_input_port_type_by_string(std::string_view name) {
        return dstr_exists_db_input_port_type_by_string(name);
    }
    /// DB_MAX_INPUT_PORT_TYPE for a name that no input port type has.
    static DB_INPUT_PORT_TYPE get_input_port_type_by_string(std::string_view name) {
        return dstr_get_db_input_port_type_by_string(name);
    }
    static bool exists_output_port_type_by_string(std::string_view name) {
        return dstr_exists_db_output_port_type_by_string(name);
    }
    /// DB_MAX_OUTPUT_PORT_TYPE for a name that no output port type has.
    static DB_OUTPUT_PORT_TYPE get_output_port_type_by_string(std::string_view name) {
        return dstr_get_db_output_port_type_by_string(name);
    }
    static bool exists_wysiwyg_type_by_string(std::string_view name) {
        return dstr_exists_cdb_wysiwyg_type_by_string(name);
    }
    /// CDB_MAXIMUM_WYSIWYG_TYPE_ENUM for a name that no atom type has.
    static CDB_ATOM_TYPE get_wysiwyg_type_by_string(std::string_view name) {
        return dstr_get_cdb_wysiwyg_type_by_string(name);
    }
};
