// What the fixed-point and floating-point DSP creators share: the numbers of the MAC atom's parameters,
// the internal (IP) ports of the DSP hard block, the tables that carry an atom port bit to an IP bit and an
// IP bit to a routing line of the block, and the few steps that both port maps take.
//
// An atom port bit reaches the block in two stages. The mode tables say which IP port bit it drives, under
// a condition on the coefficient bank or the pre-adder; the routing rows say on which line ("leim[58]",
// "labclk[1]") that IP bit enters the block. Both creators read the same rows.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/u2b2_netlist_sys.h"
#include "h/u2b2_port_map_db_sys.h"
#include "h/vsym_sys.h"
#include "h/vtl_bool_vector_sys.h"
#include "host/names/cga_data_enums.h"
#include "host/names/db_port_type_enums.h"

#include <span>
#include <string>

class DBCM_CHIP;
class U2B2_PORT_MAP_DB;

/// The internal ports of the DSP hard block: 0 to 5 are the six 18-bit data ports, 7 to 15 control ports,
/// 10 and 11 the clock and clear taken from the block's "labclk" lines, 17 and 18 the two result ports.
enum IP_INPUT_PORT_TYPE : int {
    IP_INPUT_DATA_0 = 0,
    IP_INPUT_DATA_5 = 5,
    IP_INPUT_CLOCK = 7,
    IP_INPUT_ENABLE = 8,
    IP_INPUT_CLEAR = 9,
    IP_INPUT_GLOBAL_CLOCK = 10,
    IP_INPUT_GLOBAL_CLEAR = 11,
    IP_INPUT_NEGATE = 12,
    IP_INPUT_LOADCONST = 13,
    IP_INPUT_ACCUMULATE = 14,
    IP_INPUT_SUB = 15,
};
using IP_PORT_TYPE = int;
inline constexpr IP_PORT_TYPE IP_OUTPUT_LEFT = 17;
inline constexpr IP_PORT_TYPE IP_OUTPUT_RIGHT = 18;

/// The two result buses of the block: 0 "macoutl", 1 "macoutr".
enum ROUTING_OUTPUT_PORT_TYPE : int { ROUTING_OUTPUT_LEFT = 0, ROUTING_OUTPUT_RIGHT = 1 };

// The MAC atom's parameters, by their keys in the atom-parameter enumerations.
namespace DSP_PARAM {
inline constexpr auto MODE = CGA_ENUM_DATA_MAC_MODE;
inline constexpr auto SUB_LOCATION = CGA_UINT_DATA_MAC_SUB_LOCATION;
inline constexpr auto LOAD_CONST_VALUE = CGA_UINT_DATA_MAC_LOAD_CONST_VALUE;
inline constexpr auto DOUBLE_ACCUMULATE = CGA_BOOL_DATA_MAC_DOUBLE_ACCUMULATE;
inline constexpr auto USE_CHAINADDER = CGA_BOOL_DATA_MAC_USE_CHAINADDER;
inline constexpr auto CASCADE_18X19 = CGA_BOOL_DATA_MAC_CASCADE_18X19;
inline constexpr auto CASCADE_DELAY_BY = CGA_BOOL_DATA_MAC_CASCADE_DELAY_BY;
inline constexpr auto CASCADE_DELAY_AY = CGA_BOOL_DATA_MAC_CASCADE_DELAY_AY;
inline constexpr auto CASCADE_FIRST = CGA_BOOL_DATA_MAC_CASCADE_FIRST;
inline constexpr auto OP_SRC_MAX = CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MAX;
inline constexpr auto OP_SRC_MAY = CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MAY;
inline constexpr auto OP_SRC_MBX = CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MBX;
inline constexpr auto OP_SRC_MBY = CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MBY;
inline constexpr auto PREADDER_SUBTRACT_A = CGA_BOOL_DATA_MAC_PREADDER_SUBTRACT_A;
inline constexpr auto PREADDER_SUBTRACT_B = CGA_BOOL_DATA_MAC_PREADDER_SUBTRACT_B;
inline constexpr auto SIGNED_AX_18X19 = CGA_BOOL_DATA_MAC_SIGNED_AX_18X19;
inline constexpr auto SIGNED_AY_18X19 = CGA_BOOL_DATA_MAC_SIGNED_AY_18X19;
inline constexpr auto SIGNED_BY = CGA_BOOL_DATA_MAC_SIGNED_BY;
inline constexpr auto SIGNED_BX = CGA_BOOL_DATA_MAC_SIGNED_BX;
/// Coefficients 0 to 7 of the low bank and of the high bank.
inline constexpr CGA_INT_DATA_ENUM COEF_LOW[8] = {CGA_INT_DATA_MAC_COEF_LOW_0, CGA_INT_DATA_MAC_COEF_LOW_1,
                                                  CGA_INT_DATA_MAC_COEF_LOW_2, CGA_INT_DATA_MAC_COEF_LOW_3,
                                                  CGA_INT_DATA_MAC_COEF_LOW_4, CGA_INT_DATA_MAC_COEF_LOW_5,
                                                  CGA_INT_DATA_MAC_COEF_LOW_6, CGA_INT_DATA_MAC_COEF_LOW_7};
inline constexpr CGA_INT_DATA_ENUM COEF_HIGH[8] = {
    CGA_INT_DATA_MAC_COEF_HIGH_0, CGA_INT_DATA_MAC_COEF_HIGH_1, CGA_INT_DATA_MAC_COEF_HIGH_2,
    CGA_INT_DATA_MAC_COEF_HIGH_3, CGA_INT_DATA_MAC_COEF_HIGH_4, CGA_INT_DATA_MAC_COEF_HIGH_5,
    CGA_INT_DATA_MAC_COEF_HIGH_6, CGA_INT_DATA_MAC_COEF_HIGH_7};
} // namespace DSP_PARAM

/// The value of an operand source that no operand may take.
inline constexpr int CDB_MAC_OP_SRC_MAX = 3;
/// The operand source that feeds a multiplier from the pre-adder.
inline constexpr int CDB_MAC_OP_SRC_PREADDER = 2;

/// One row of a mode table: when its condition holds, logical bits `l_start_bus` to `l_end_bus` of the
/// atom port drive IP bits `p_start_bus` to `p_end_bus`. Condition kind 0 tests "DSP_EN_COEF", kind 1 the
/// use of the pre-adder, against `condition_value`; any other kind always holds.
struct U2B2_DSP_MODE_LOGICAL_TO_IP_MAP {
    int condition_kind;
    int condition_value;
    int logical_type;
    int l_start_bus;
    int l_end_bus;
    int physical_type;
    int p_start_bus;
    int p_end_bus;
};

inline constexpr int DSP_CONDITION_COEF = 0;
inline constexpr int DSP_CONDITION_PREADDER = 1;

/// Whether a row's condition holds for the block's coefficient and pre-adder settings.
inline bool dsp_row_condition_holds(int kind, int value, bool coef_enabled, bool preadder_used) {
    switch (kind) {
    case DSP_CONDITION_COEF: return int(coef_enabled) == value;
    case DSP_CONDITION_PREADDER: return int(preadder_used) == value;
    default: return true;
    }
}

/// What the block's settings say of its inputs: whether "DSP_PREADDER_EN" selects the pre-adder, and
/// "DSP_EN_COEF". Fatal unless the table holds both, of their kinds.
struct DSP_INPUT_CHOICES {
    bool m_preadder_used;
    bool m_coef_enabled;
};
class VSYM_PROPERTY_TABLE;
U2B2_CDB_API DSP_INPUT_CHOICES dsp_read_input_choices(VSYM_PROPERTY_TABLE const& properties);

/// One routing row: IP bits `first` to `last` of the port enter the block on `bus`, at `base` plus `step`
/// for each bit past `first` (before `first` when reversed).
struct U2B2_DSP_IP_TO_ROUTING_MAP {
    int ip_type;
    int first;
    int last;
    char const* bus;
    int base;
    int reverse;
    int step;
};

/// The routing line of an IP bit under the row.
inline int dsp_routing_index(U2B2_DSP_IP_TO_ROUTING_MAP const& row, int ip_bit) {
    return row.reverse ? row.base + row.step * (row.first - ip_bit)
                       : row.base + row.step * (ip_bit - row.first);
}

/// The mode tables of the 18x19 and the 27x27 styles, and the routing rows of the block's inputs.
U2B2_CDB_API std::span<U2B2_DSP_MODE_LOGICAL_TO_IP_MAP const> dsp_mode_18x19();
U2B2_CDB_API std::span<U2B2_DSP_MODE_LOGICAL_TO_IP_MAP const> dsp_mode_27x27();
U2B2_CDB_API std::span<U2B2_DSP_IP_TO_ROUTING_MAP const> dsp_input_routing();

/// The symbol in "BCM" named by the port type's own name, interned once for each port type.
U2B2_CDB_API VSYM dsp_bcm_port_type(DB_INPUT_PORT_TYPE type);
U2B2_CDB_API VSYM dsp_bcm_port_type(DB_OUTPUT_PORT_TYPE type);

/// A bit vector from a text of 0 and 1, most significant bit first. A null text, or any other character,
/// is fatal.
U2B2_CDB_API VTL_BOOL_VECTOR dsp_bits_from_string(char const* bit_str);

/// The physical port "bus[index]" of the instance, as a text.
U2B2_CDB_API std::string dsp_physical_name(std::string const& bus, int index);

/// Records the logical port in the map for the physical port "bus[index]" of the instance at `path`; the
/// chip's device gives the port id, which is recorded as it is.
U2B2_CDB_API void dsp_map_physical_port(U2B2_PORT_MAP_DB* db, DBCM_CHIP const* chip, VSYM_HPATH const* path,
                                        std::string const& bus, int index, U2B2_LOGICAL_PORT const& port,
                                        U2B2_PORT_MAP_TYPE_ENUM kind);

/// Whether the output term feeds anything: the first element of its fan-out is not empty.
inline bool dsp_oterm_feeds(U2B2_NETLIST::OTERM_PTR const& term) {
    U2B2_NETLIST::ITERM_ITERATOR_PTR const first = term->fanout_begin();
    return static_cast<bool>(**first);
}
