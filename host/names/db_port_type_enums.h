// The compiler database's port types, one enumeration for input ports and one for output ports, and the
// translator through which every library names them.
//
// A port type has two names. The device data files write the identifier ("IPORT_DATAA"); the mapping
// library, the tables DB_INPUT_PORT_TYPE_STRING and DB_OUTPUT_PORT_TYPE_STRING and the translator's
// get_debug_string_name use the port's own name ("DATAA"), the row's user text. Lookups accept either. A
// number without a row is called "IPORT_" or "OPORT_" and its number in both roles, which translates back.
#pragma once

#include "host/names/cdb_wysiwyg_type.h"
#include "host/names/names.h"

// clang-format off
#define DB_INPUT_PORT_TYPE_ROWS(ROW) \
    ROW(DB_IPORT_INVALID, 0) \
    ROW(DB_IPORT_CIN, 2, .user = "CIN") \
    ROW(DB_IPORT_ACLR, 6, .user = "ACLR") \
    ROW(DB_IPORT_CLK, 7, .user = "CLK") \
    ROW(DB_IPORT_ENA, 8, .user = "ENA") \
    ROW(DB_IPORT_DATAA, 12, .user = "DATAA") \
    ROW(DB_IPORT_DATAB, 13, .user = "DATAB") \
    ROW(DB_IPORT_DATAC, 14, .user = "DATAC") \
    ROW(DB_IPORT_DATAD, 15, .user = "DATAD") \
    ROW(DB_IPORT_DATAE, 16, .user = "DATAE") \
    ROW(DB_IPORT_DATAF, 17, .user = "DATAF") \
    ROW(DB_IPORT_DATAG, 18, .user = "DATAG") \
    ROW(DB_IPORT_DATAIN, 19, .user = "DATAIN") \
    ROW(DB_IPORT_CLR, 22, .user = "CLR") \
    ROW(DB_IPORT_SCLR, 29, .user = "SCLR") \
    ROW(DB_IPORT_SDATA, 30, .user = "SDATA") \
    ROW(DB_IPORT_SLOAD, 31, .user = "SLOAD") \
    ROW(DB_IPORT_CLK0, 33, .user = "CLK0") \
    ROW(DB_IPORT_CLK1, 34, .user = "CLK1") \
    ROW(DB_IPORT_ENA0, 39, .user = "ENA0") \
    ROW(DB_IPORT_ENA1, 40, .user = "ENA1") \
    ROW(DB_IPORT_ENA2, 41, .user = "ENA2") \
    ROW(DB_IPORT_ENA3, 42, .user = "ENA3") \
    ROW(DB_IPORT_PORTADATAIN, 81, .user = "PORTADATAIN") \
    ROW(DB_IPORT_PORTAADDR, 88, .user = "PORTAADDR") \
    ROW(DB_IPORT_PORTABYTEENAMASKS, 89, .user = "PORTABYTEENAMASKS") \
    ROW(DB_IPORT_PORTBADDR, 100, .user = "PORTBADDR") \
    ROW(DB_IPORT_EXT_CLK, 1026, .user = "EXT_CLK") \
    ROW(DB_IPORT_SCANIN, 242, .user = "SCANIN") \
    ROW(DB_IPORT_SHAREIN, 271, .user = "SHAREIN") \
    ROW(DB_IPORT_AX, 406, .user = "AX") \
    ROW(DB_IPORT_AY, 407, .user = "AY") \
    ROW(DB_IPORT_BX, 408, .user = "BX") \
    ROW(DB_IPORT_BY, 409, .user = "BY") \
    ROW(DB_IPORT_CHAININ, 541, .user = "CHAININ") \
    ROW(DB_IPORT_CLK2, 776, .user = "CLK2") \
    ROW(DB_IPORT_AZ, 3041, .user = "AZ") \
    ROW(DB_IPORT_COEFSELA, 3043, .user = "COEFSELA") \
    ROW(DB_IPORT_NEGATE, 3045, .user = "NEGATE") \
    ROW(DB_IPORT_COEFSELB, 3046, .user = "COEFSELB") \
    ROW(DB_IPORT_RST_N, 3050, .user = "RST_N") \
    ROW(DB_IPORT_REFCLK, 3154, .user = "REFCLK") \
    ROW(DB_IPORT_LOADCONST, 3194, .user = "LOADCONST") \
    ROW(DB_IPORT_ACCUMULATE, 3195, .user = "ACCUMULATE") \
    ROW(DB_IPORT_SUB, 3196, .user = "SUB") \
    ROW(DB_IPORT_CLKEN, 3240, .user = "CLKEN") \
    ROW(DB_IPORT_BZ, 3362, .user = "BZ") \
    ROW(DB_IPORT_WRITEDATA, 3390, .user = "WRITEDATA") \
    ROW(DB_IPORT_CHAININ_EXT0, 3603, .user = "CHAININ_EXT0") \
    ROW(DB_IPORT_CHAININ_EXT1, 3604, .user = "CHAININ_EXT1") \
    ROW(DB_IPORT_CHAININ_EXT2, 3605, .user = "CHAININ_EXT2") \
    ROW(DB_IPORT_CHAININ_EXT3, 3606, .user = "CHAININ_EXT3") \
    ROW(DB_IPORT_CNT_SEL, 7326, .user = "CNT_SEL") \
    ROW(DB_IPORT_CORE_REFCLK, 7342, .user = "CORE_REFCLK") \
    ROW(DB_IPORT_PLL_CASCADE_IN, 7343, .user = "PLL_CASCADE_IN") \
    ROW(DB_IPORT_DPRIO_ADDRESS, 8269, .user = "DPRIO_ADDRESS") \
    ROW(DB_IPORT_MAX, 9224, .identifier = "MAX_INPUT_PORT_TYPE")

DSTR_ENUM(DB_INPUT_PORT_TYPE, db_input_port_type, DB_INPUT_PORT_TYPE_ROWS, .first = 1, .last = 9223,
          .unknown = DB_IPORT_MAX, .prefix = "DB_", .unnamed = "IPORT_")

#define DB_OUTPUT_PORT_TYPE_ROWS(ROW) \
    ROW(DB_OPORT_INVALID, 0) \
    ROW(DB_OPORT_COMBOUT, 1, .user = "COMBOUT") \
    ROW(DB_OPORT_REGOUT, 2, .user = "REGOUT") \
    ROW(DB_OPORT_COUT, 3, .user = "COUT") \
    ROW(DB_OPORT_DATAOUT, 5, .user = "DATAOUT") \
    ROW(DB_OPORT_SUMOUT, 8, .user = "SUMOUT") \
    ROW(DB_OPORT_PORTADATAOUT, 41, .user = "PORTADATAOUT") \
    ROW(DB_OPORT_PORTBDATAOUT, 42, .user = "PORTBDATAOUT") \
    ROW(DB_OPORT_SCANOUT, 223, .user = "SCANOUT") \
    ROW(DB_OPORT_SHAREOUT, 252, .user = "SHAREOUT") \
    ROW(DB_OPORT_RESULTA, 363, .user = "RESULTA") \
    ROW(DB_OPORT_RESULTB, 364, .user = "RESULTB") \
    ROW(DB_OPORT_CHAINOUT, 800, .user = "CHAINOUT") \
    ROW(DB_OPORT_LOCK, 4349, .user = "LOCK") \
    ROW(DB_OPORT_OUTCLK, 4538, .user = "OUTCLK") \
    ROW(DB_OPORT_FLAGOUT3, 4761, .user = "FLAGOUT3") \
    ROW(DB_OPORT_FLAGOUT0, 4762, .user = "FLAGOUT0") \
    ROW(DB_OPORT_FLAGOUT1, 4763, .user = "FLAGOUT1") \
    ROW(DB_OPORT_FLAGOUT2, 4764, .user = "FLAGOUT2") \
    ROW(DB_OPORT_CHAINOUT_EXT3, 4765, .user = "CHAINOUT_EXT3") \
    ROW(DB_OPORT_CHAINOUT_EXT0, 4766, .user = "CHAINOUT_EXT0") \
    ROW(DB_OPORT_CHAINOUT_EXT1, 4767, .user = "CHAINOUT_EXT1") \
    ROW(DB_OPORT_CHAINOUT_EXT2, 4768, .user = "CHAINOUT_EXT2") \
    ROW(DB_OPORT_MAX, 9983, .identifier = "MAX_OUTPUT_PORT_TYPE")

DSTR_ENUM(DB_OUTPUT_PORT_TYPE, db_output_port_type, DB_OUTPUT_PORT_TYPE_ROWS, .first = 1, .last = 9982,
          .unknown = DB_OPORT_MAX, .prefix = "DB_", .unnamed = "OPORT_")
// clang-format on

/// The port type that no port has.
inline constexpr DB_INPUT_PORT_TYPE DB_MAX_INPUT_PORT_TYPE = DB_IPORT_MAX;
inline constexpr DB_OUTPUT_PORT_TYPE DB_MAX_OUTPUT_PORT_TYPE = DB_OPORT_MAX;

/// The port's own name of each port type, indexed by its number: "INVALID" for a number without a row
/// outside the enumeration.
template <class PORT_TYPE>
struct DB_PORT_TYPE_STRINGS {
    char const* operator[](int type) const { return names_of(PORT_TYPE{}).user_text(type); }
};

inline constexpr DB_PORT_TYPE_STRINGS<DB_INPUT_PORT_TYPE> DB_INPUT_PORT_TYPE_STRING{};
inline constexpr DB_PORT_TYPE_STRINGS<DB_OUTPUT_PORT_TYPE> DB_OUTPUT_PORT_TYPE_STRING{};

/// Port types and atom types by name.
struct DBS_TRANSLATOR {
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
    /// CDB_MAXIMUM_WYSIWYG_TYPE_ENUM for a name that is no atom type.
    static CDB_WYSIWYG_TYPE get_wysiwyg_type_by_string(std::string_view name) {
        return dstr_get_cdb_wysiwyg_type_by_string(name);
    }
    static char const* get_debug_string_name(CDB_WYSIWYG_TYPE type) { return dstr_get_debug_string(type); }
    /// The port's own name, as DB_INPUT_PORT_TYPE_STRING gives it.
    static char const* get_debug_string_name(DB_INPUT_PORT_TYPE type) {
        return DB_INPUT_PORT_TYPE_STRING[type];
    }
    static char const* get_debug_string_name(DB_OUTPUT_PORT_TYPE type) {
        return DB_OUTPUT_PORT_TYPE_STRING[type];
    }
};
