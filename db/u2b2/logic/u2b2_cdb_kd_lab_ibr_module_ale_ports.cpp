/*
 * Describes the ports of an ALM's LUTs and flip-flops in two tables and derives port symbols and
 * graph port names from them. The row number is the common key: the symbol, the graph name and the
 * binding array at one row belong to the same port, so callers walk a table and the name arrays
 * side by side. LUT data inputs are not in the tables and go by pin number instead. Symbols and
 * names are built on first use and kept for the rest of the process.
 */
#include "db/u2b2/logic/u2b2_cdb_kd_lab_ibr_module_ale_ports.h"

#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"

#include <fmt/format.h>

namespace {

using ALE = SOLVER_HARDWARE_ALE;

// clang-format off
constexpr SOLVER_LUT_PORT s_lut_ports[] = {
    // output  port type         pin                       binding                         graph     shared
    {true,  DB_OPORT_COMBOUT,  XJ_ALE_LUT_OUT_COMBOUT,  &ALE::m_logical_to_combout_map,  "combout", false},
    {true,  DB_OPORT_SUMOUT,   XJ_ALE_LUT_OUT_SUMOUT,   &ALE::m_logical_to_sumout_map,   "combout", false},
    {true,  U2B2_CARRY_OUTPUT_PORT_TYPE, XJ_ALE_LUT_OUT_COUT,     &ALE::m_logical_to_cout_map,     "cout",    false},
    {true,  DB_OPORT_SHAREOUT, XJ_ALE_LUT_OUT_SHAREOUT, &ALE::m_logical_to_shareout_map, "atscout", true},
    {false, DB_IPORT_CIN,      XJ_ALE_LUT_IN_CIN,       &ALE::m_logical_to_cin_map,      "cin",     false},
    {false, DB_IPORT_SHAREIN,  XJ_ALE_LUT_IN_SHAREIN,   &ALE::m_logical_to_sharein_map,  "atscin",  true},
};

// The clock enable has no pin in the ALM's netlist, hence SOLVER_ALE_NO_PIN, but it still has a
// binding array and the graph port "ce". Code that uses the pin column must expect that value.
constexpr SOLVER_FF_PORT s_ff_ports[] = {
    // output  port type        pin                  binding                      graph     shared
    {false, DB_IPORT_DATAIN, XJ_ALE_FF_IN_D,      &ALE::m_logical_to_d_map,     "din",    false},
    {false, DB_IPORT_SDATA,  XJ_ALE_FF_IN_SDATA,  &ALE::m_logical_to_sdata_map, "sdata",  false},
    {false, DB_IPORT_SLOAD,  XJ_ALE_FF_IN_SLOAD,  &ALE::m_logical_to_sload_map, "sload",  false},
    {false, DB_IPORT_SCLR,   XJ_ALE_FF_IN_SCLR,   &ALE::m_logical_to_sclr_map,  "sclear", false},
    {false, DB_IPORT_CLK,    XJ_ALE_FF_IN_CLK,    &ALE::m_logical_to_clk_map,   "clk",    false},
    {false, DB_IPORT_ENA,    SOLVER_ALE_NO_PIN,   &ALE::m_logical_to_ena_map,   "ce",     false},
    {false, DB_IPORT_ACLR,   XJ_ALE_FF_IN_CLR,    &ALE::m_logical_to_clr_map,   "clr",    false},
    {true,  DB_OPORT_REGOUT, XJ_ALE_FF_OUT_Q,     &ALE::m_logical_to_out_map,   "out",    false},
};
// clang-format on

static_assert(std::size(s_lut_ports) == std::size(SOLVER_ALE_GRAPH_NAMES{}.m_lut_ports[0]));
// make_names fills the name arrays by table row, so a row added without enlarging the array in
// SOLVER_ALE_GRAPH_NAMES stops the build instead of writing past its end.
static_assert(std::size(s_ff_ports) == std::size(SOLVER_ALE_GRAPH_NAMES{}.m_ff_ports[0]));

// m_port_type holds a plain number; m_is_output tells which of the two port enumerations it is
// cast back to.
template <int COUNT>
VSYM port_symbol(SOLVER_ALE_PORT<COUNT> const& row) {
    return row.m_is_output
               ? U2B2_NETLIST::oterm_type_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(row.m_port_type))
               : U2B2_NETLIST::iterm_type_symbol(static_cast<DB_INPUT_PORT_TYPE>(row.m_port_type));
}

// SIZE is deduced from the table, so there is one symbol per row, in table order.
template <std::size_t SIZE, int COUNT>
std::array<VSYM, SIZE> port_symbols(SOLVER_ALE_PORT<COUNT> const (&rows)[SIZE]) {
    std::array<VSYM, SIZE> symbols;
    for (std::size_t row = 0; row < SIZE; ++row)
        symbols[row] = port_symbol(rows[row]);
    return symbols;
}

SOLVER_ALE_GRAPH_NAMES make_names(int ale) {
    SOLVER_ALE_GRAPH_NAMES names;
    for (int lut = 0; lut < XJ_NUM_LUTS; ++lut) {
        // The cast to char makes the formatter print a letter and not a number: ALM 3, LUT 1, pin
        // 2 gives "ale3_lut1_c".
        for (int pin = 0; pin < XJ_NUM_LUT_DATA_INPUTS; ++pin)
            names.m_lut_data[lut][pin] =
                CDB_IBR_SYMBOL(fmt::format("ale{}_lut{}_{}", ale, lut, char('a' + pin)));
        // The combout and sumout rows share a suffix and so get the same graph name; row 3 of that
        // LUT gives "ale3_lut1_atscout".
        for (std::size_t row = 0; row < std::size(s_lut_ports); ++row)
            names.m_lut_ports[lut][row] =
                CDB_IBR_SYMBOL(fmt::format("ale{}_lut{}_{}", ale, lut, s_lut_ports[row].m_graph_suffix));
        // Same name as in rows 0 and 1, available without knowing a row number.
        names.m_lut_combout[lut] = CDB_IBR_SYMBOL(fmt::format("ale{}_lut{}_combout", ale, lut));
    }
    for (int ff = 0; ff < XJ_NUM_FFS; ++ff)
        for (std::size_t row = 0; row < std::size(s_ff_ports); ++row)
            names.m_ff_ports[ff][row] =
                CDB_IBR_SYMBOL(fmt::format("ale{}_ff{}_{}", ale, ff, s_ff_ports[row].m_graph_suffix));
    return names;
}

} // namespace

// The span refers to a table with static storage, so it stays valid for the whole run.
std::span<SOLVER_LUT_PORT const> solver_lut_ports() {
    return s_lut_ports;
}

std::span<SOLVER_FF_PORT const> solver_ff_ports() {
    return s_ff_ports;
}

// A row past the end of the table makes at() throw std::out_of_range.
VSYM solver_lut_port_symbol(std::size_t row) {
    static auto const symbols = port_symbols(s_lut_ports);
    return symbols.at(row);
}

VSYM solver_ff_port_symbol(std::size_t row) {
    static auto const symbols = port_symbols(s_ff_ports);
    return symbols.at(row);
}

ITERM_SYMBOL solver_lut_data_symbol(int pin) {
    static ITERM_SYMBOL const symbols[XJ_NUM_LUT_DATA_INPUTS] = {
        ITERM_SYMBOL("DATAA"), ITERM_SYMBOL("DATAB"), ITERM_SYMBOL("DATAC"), ITERM_SYMBOL("DATAD"),
        ITERM_SYMBOL("DATAE"), ITERM_SYMBOL("DATAF"), ITERM_SYMBOL("DATAG"),
    };
    // Pins 0 to 6 stand for DATAA to DATAG; the check comes before the array is indexed.
    U2B2_CDB_CHECK(pin >= 0 && pin < XJ_NUM_LUT_DATA_INPUTS);
    return symbols[pin];
}

// The first call names the ports of all ten ALMs, whichever one is asked for. The returned
// reference stays valid, so callers can hold it while they walk an ALM.
SOLVER_ALE_GRAPH_NAMES const& solver_ale_graph_names(int ale) {
    static auto const names = [] {
        std::array<SOLVER_ALE_GRAPH_NAMES, SOLVER_ALMS_PER_LAB> all;
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = make_names(static_cast<int>(i));
        return all;
    }();
    U2B2_CDB_CHECK(ale >= 0 && static_cast<std::size_t>(ale) < SOLVER_ALMS_PER_LAB);
    return names[ale];
}
