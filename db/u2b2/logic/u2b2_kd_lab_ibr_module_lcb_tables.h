// The LAB control block as data: the kinds of control signal that a flip-flop gives, the LAB's lines, its
// control outputs and the ALE ports behind them. Placement, conversion, ALE binding and the settings
// translation all read these rows, so a port name is written once. Private to the control-block solver's
// sources.
#pragma once

#include "h/cdb_ibr_netlist_sys.h"
#include "h/vsym_sys.h"
#include "host/core/mem_containers.h"

#include <array>
#include <utility>

namespace U2B2_NETLIST {
class ATOM_NODE_ABSTRACTION;
}

namespace u2b2_kd_lcb {

/// What a flip-flop without the input, or with nothing driving it, contributes.
enum TIE_OFF_TYPE : int {
    /// A disconnected signal.
    TIE_OFF_DISCONNECTED = 0,
    /// A disconnected signal, global as well when the atom lacks the input.
    TIE_OFF_DISCONNECTED_GLOBAL_WHEN_ABSENT = 2,
    /// No signal.
    TIE_OFF_NONE = 4,
};

/// When a signal is global.
enum SIGNAL_TYPE : int {
    SIGNAL_ALWAYS_GLOBAL = 0,
    SIGNAL_NEVER_GLOBAL = 1,
    SIGNAL_GLOBAL_WHEN_INPUT_IS = 2,
};

/// A kind of single control signal and the flip-flop input that it comes from.
struct SIGNAL_KIND_ROW {
    char const* m_name;
    CDB_IBR_SIGNAL_TYPE_ENUM m_type;
    /// The flip-flop's input port type.
    char const* m_input;
    TIE_OFF_TYPE m_tie_off;
    SIGNAL_TYPE m_global;
    unsigned m_priority;
};

// clang-format off
inline constexpr SIGNAL_KIND_ROW CLOCK_KIND =
    {"clock",  CDB_IBR_SIGNAL_CLOCK,        "CLK",   TIE_OFF_DISCONNECTED,                  SIGNAL_GLOBAL_WHEN_INPUT_IS, 1};
inline constexpr SIGNAL_KIND_ROW ENABLE_KIND =
    {"enable", CDB_IBR_SIGNAL_CLOCK_ENABLE, "ENA",   TIE_OFF_DISCONNECTED,                  SIGNAL_NEVER_GLOBAL,         1};
inline constexpr SIGNAL_KIND_ROW CLEAR_KIND =
    {"nclr",   CDB_IBR_SIGNAL_ASYNC_CLEAR,  "ACLR",  TIE_OFF_DISCONNECTED_GLOBAL_WHEN_ABSENT, SIGNAL_GLOBAL_WHEN_INPUT_IS, 2048};
inline constexpr SIGNAL_KIND_ROW SYNCH_CLEAR_KIND =
    {"sclr",   CDB_IBR_SIGNAL_SYNC_CLEAR,   "SCLR",  TIE_OFF_NONE,                          SIGNAL_NEVER_GLOBAL,         4096};
inline constexpr SIGNAL_KIND_ROW SYNCH_LOAD_KIND =
    {"sload",  CDB_IBR_SIGNAL_SYNC_LOAD,    "SLOAD", TIE_OFF_NONE,                          SIGNAL_NEVER_GLOBAL,         4096};
// clang-format on

/// The priorities of the two pairs, and of a global asynchronous clear.
inline constexpr unsigned CLOCK_WITH_ENABLE_PRIORITY = 256;
inline constexpr unsigned SLDORCLR_PRIORITY = 4096;
inline constexpr unsigned GLOBAL_CLEAR_PRIORITY = 1;

/// The signal of that kind that the flip-flop gives, new and not stored; null where the kind gives none.
MEM_AUTO_PTR<CDB_IBR_SIGNAL> get_signal(U2B2_NETLIST::ATOM_NODE_ABSTRACTION const& node,
                                        SIGNAL_KIND_ROW const& kind);
/// The same, stored (or matched to the equal stored one) with the kind's priority when new.
CDB_IBR_SIGNAL* get_signal(CDB_IBR_SIGNALS& signals, U2B2_NETLIST::ATOM_NODE_ABSTRACTION const& node,
                           SIGNAL_KIND_ROW const& kind);
/// The equal stored signal, or null.
CDB_IBR_SIGNAL const* get_signal(CDB_IBR_SIGNALS const& signals,
                                 U2B2_NETLIST::ATOM_NODE_ABSTRACTION const& node,
                                 SIGNAL_KIND_ROW const& kind);
/// The flip-flop's clock-and-enable pair, stored, or the equal stored one for a const set (else null).
CDB_IBR_SIGNAL* get_clock_enable_signal(CDB_IBR_SIGNALS& signals,
                                        U2B2_NETLIST::ATOM_NODE_ABSTRACTION const& node);
CDB_IBR_SIGNAL const* get_clock_enable_signal(CDB_IBR_SIGNALS const& signals,
                                              U2B2_NETLIST::ATOM_NODE_ABSTRACTION const& node);
/// The flip-flop's load-or-clear pair, null when it has neither a load nor a synchronous clear.
CDB_IBR_SIGNAL* get_sldorclr_signal(CDB_IBR_SIGNALS& signals,
                                    U2B2_NETLIST::ATOM_NODE_ABSTRACTION const& node);
CDB_IBR_SIGNAL const* get_sldorclr_signal(CDB_IBR_SIGNALS const& signals,
                                          U2B2_NETLIST::ATOM_NODE_ABSTRACTION const& node);

inline constexpr int CLOCK_OUTPUTS = 3;
inline constexpr int CLEAR_OUTPUTS = 2;
inline constexpr int ALES = 10;

/// A clock-and-enable output N and the nodes on its paths.
struct CLOCK_OUTPUT_ROW {
    char const* m_clock;
    char const* m_enable;
    /// The line that carries the enable; each output has its own.
    char const* m_enable_line;
    /// The node between the clock sides and the output.
    char const* m_middle;
    /// Written by the ALE binding; the settings translation reads the delay.
    char const* m_pulse_width;
    char const* m_pulse_delay;
    /// The clock generator's instance name under "xlabclk".
    char const* m_generator;
};

// clang-format off
inline constexpr CLOCK_OUTPUT_ROW CLOCK_OUTPUT_ROWS[CLOCK_OUTPUTS] = {
    // clock          enable         enable line  middle      pulse width      pulse delay      generator
    {"lab_clk0_clk", "lab_clk0_ce", "lsimc",     "dft_out0", "PULSE_WIDTH_0", "PULSE_DELAY_0", "xclkgen0"},
    {"lab_clk1_clk", "lab_clk1_ce", "lsimb",     "dft_out1", "PULSE_WIDTH_1", "PULSE_DELAY_1", "xclkgen1"},
    {"lab_clk2_clk", "lab_clk2_ce", "lsime",     "A",        "PULSE_WIDTH_2", "PULSE_DELAY_2", "xclkgen2"},
};
// clang-format on

/// The order in which a clock-and-enable pair tries the outputs.
inline constexpr int CLOCK_OUTPUT_TRIALS[CLOCK_OUTPUTS] = {1, 2, 0};

/// One of the two ways from the lines to the clock outputs: an internal node fed by a global line or a
/// local one.
struct CLOCK_SIDE_ROW {
    char const* m_internal;
    char const* m_global;
    char const* m_local;
};

/// Side A is tried first.
inline constexpr CLOCK_SIDE_ROW CLOCK_SIDE_ROWS[2] = {
    {"labclka_int", "labclka", "lsima"},
    {"labclkb_int", "labclkb", "lsimd"},
};

/// An asynchronous clear output K and its lines.
struct CLEAR_OUTPUT_ROW {
    char const* m_output;
    char const* m_global;
    char const* m_local;
    char const* m_node;
};

inline constexpr CLEAR_OUTPUT_ROW CLEAR_OUTPUT_ROWS[CLEAR_OUTPUTS] = {
    {"lab_nclr0", "labclkc", "lsimb", "dft_out2"},
    {"lab_nclr1", "labclkd", "lsimf", "dft_out3"},
};

/// The order in which an asynchronous clear tries the outputs.
inline constexpr int CLEAR_OUTPUT_TRIALS[CLEAR_OUTPUTS] = {1, 0};

/// The synchronous outputs and their lines.
inline constexpr char const* SYNCH_CLEAR_OUTPUT = "lab_synclr";
inline constexpr char const* SLDORCLR_OUTPUT = "lab_sldorclr";
inline constexpr char const* SYNCH_CLEAR_LINE = "lsimf";
inline constexpr char const* SYNCH_LOAD_LINE = "lsimd";
/// The nodes between the synchronous lines and their outputs.
inline constexpr char const* SYNCH_CLEAR_NODE = "lab_nsynclr";
inline constexpr char const* SYNCH_LOAD_NODE = "lab_sload";

/// The symbol of a text of these tables, interned on its first use. The texts are the tables' own, so the
/// cache can key them by address; two copies of one text merely take two entries.
template <class SYMBOL>
SYMBOL interned(char const* text) {
    static MEM_UNORDERED_MAP<char const*, SYMBOL> s_symbols;
    auto const [at, added] = s_symbols.try_emplace(text);
    if (added)
        at->second = SYMBOL(text);
    return at->second;
}

inline CDB_IBR_SYMBOL port(char const* name) {
    return interned<CDB_IBR_SYMBOL>(name);
}

/// A graph-port name of these tables followed by a suffix: the inverter ("~inv") or the programmable
/// inverter ("~pinv") behind a node. Interned once.
CDB_IBR_SYMBOL suffixed(char const* name, char const* suffix);

/// The control ports of one ALE, indexed by the LAB output that feeds them.
struct ALE_PORTS {
    std::array<CDB_IBR_SYMBOL, CLOCK_OUTPUTS> m_clock_in;
    std::array<CDB_IBR_SYMBOL, CLOCK_OUTPUTS> m_enable_in;
    std::array<CDB_IBR_SYMBOL, CLEAR_OUTPUTS> m_clear_in;
    CDB_IBR_SYMBOL m_clock_select_top, m_clock_select_bottom;
    CDB_IBR_SYMBOL m_enable_select_top, m_enable_select_bottom;
    CDB_IBR_SYMBOL m_clear_select_top, m_clear_select_bottom;
    CDB_IBR_SYMBOL m_synch_clear;
    CDB_IBR_SYMBOL m_synch_load;
};

/// The ports of ALE 0 to 9, interned on first use.
ALE_PORTS const& ale_ports(int ale);

} // namespace u2b2_kd_lcb
