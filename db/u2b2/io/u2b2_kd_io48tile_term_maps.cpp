// The port maps that walk every term of an atom: the tile centre's IOPLL, the 12-pad lane and the LVDS
// SERDES.
//
// Each is one table keyed by the term's port type, read by one loop over the atom's connected inputs and
// its outputs with fanout. A row says, for the TIMING and for the TOP_LEVEL map, whether the term is
// mapped (a name format and the numbers that fill it), marked as having no physical port, or left alone,
// and which debug line announces a substitute pin. A term of a type without a row is passed over in the
// IOPLL's map and stops the run in the other two, whose tables cover every port their atoms have.
#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/io/u2b2_io_tile_lookups.h"
#include "db/u2b2/io/u2b2_io_tile_vocabulary.h"
#include "db/u2b2/io/u2b2_kd_io48tile_config_creator_module.h"
#include "host/core/mem_containers.h"
#include "host/design/dbcm_chip.h"

#include <fmt/format.h>

#include <span>
#include <string>

namespace {

using VOCABULARY = U2B2_IO_TILE_VOCABULARY;
using CREATOR = U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE;

/// The numbers that a name format takes, worked out per term.
enum class ARG {
    // Also ends the argument list: physical_port looks at the second number only when the first is
    // set, and a row whose first number is NONE has its format used as the finished name.
    NONE,
    /// The term's own bit index.
    BIT,
    // Names every other entry of a bus: bit 3 of DATAIN in the lane's table becomes
    // "dq_sstl_in[6]".
    TWICE_BIT,
    /// The lane's index in the tile.
    LANE,
    /// The tile's pad buffer of a data bit (eight a pad buffer) and the bit's place in it.
    DATA_PAD,
    // Bit 19 of lane 2 falls in pad buffer 12 * 2 + 19 / 8 = 26 at place 19 % 8 = 3, so
    // DATA_FROM_CORE becomes "iod_pb26_out[3]".
    DATA_PAD_BIT,
    /// The same for an output-enable bit, four a pad buffer.
    OE_PAD,
    // Bit 7 of lane 1 falls in pad buffer 12 * 1 + 7 / 4 = 13 at place 7 % 4 = 3, so OEB_FROM_CORE
    // becomes "noe_pb13[3]".
    OE_PAD_BIT,
    /// The SERDES block's index in the tile.
    SERDES,
    /// 1 for a transmitter, 0 for a receiver.
    TX,
};

// NOTHING and MARK are not the same: for NOTHING the loop makes no call on the creator, while MARK
// makes it call unmap_iterm or unmap_oterm for the term.
enum class TARGET_KIND { NOTHING, MAP, MARK };

/// Some SERDES ports of the tile exist only for the first twelve blocks.
enum class TARGET_WHEN { ALWAYS, SERDES_AT_MOST_11 };

// What one pass does with a term. The helpers below fill it by position, so a field that is moved
// or inserted here must be moved in their initialiser lists too.
struct TERM_TARGET {
    // The default makes an empty target mean "leave the term alone"; the constant `nothing` relies
    // on it.
    TARGET_KIND m_kind = TARGET_KIND::NOTHING;
    // Null for NOTHING and MARK, so physical_port may be called for MAP targets only. The number
    // of {} must match the numbers that are set: the formats go through fmt::runtime, so a
    // mismatch is not caught when compiling. A placeholder without a number throws at run time,
    // and a number without a placeholder is dropped silently.
    char const* m_format = nullptr;
    // Fills the first {} of the format.
    ARG m_first = ARG::NONE;
    // Fills the second {}; it is ignored while m_first is NONE.
    ARG m_second = ARG::NONE;
    /// The debug line written before the term is mapped onto a substitute pin.
    char const* m_warning = nullptr;
    // Tested by target_of after the kind; a condition that fails turns the target into "nothing",
    // not into a mark.
    TARGET_WHEN m_when = TARGET_WHEN::ALWAYS;
};

// An ordinary mapping, with no debug line and no condition. Up to two numbers are given in the
// order of the placeholders.
constexpr TERM_TARGET map_to(char const* format, ARG first = ARG::NONE, ARG second = ARG::NONE) {
    return {TARGET_KIND::MAP, format, first, second};
}
// A mapping that is announced in the debug output first. The warning comes before the format in
// the parameters although it is the later field of the struct; both are plain strings, so swapping
// them still compiles.
constexpr TERM_TARGET substitute(char const* warning, char const* format, ARG first = ARG::NONE) {
    return {TARGET_KIND::MAP, format, first, ARG::NONE, warning};
}
// A mapping that holds for SERDES indices 0 to 11; from 12 on the term is neither mapped nor
// marked.
constexpr TERM_TARGET up_to_serdes_11(char const* format, ARG first) {
    return {TARGET_KIND::MAP, format, first, ARG::NONE, nullptr, TARGET_WHEN::SERDES_AT_MOST_11};
}
// Has no format, which is why map_terms deals with MARK before it asks for a port name.
constexpr TERM_TARGET no_map{TARGET_KIND::MARK};
// A row with this target still makes the type known. DPACLK is left alone in both passes through
// such a row, whereas without the row it would stop the run as an unknown port.
constexpr TERM_TARGET nothing{};

// One port type with its target in each of the two passes; info.m_top_level decides which one is
// read.
struct TERM_ROW {
    // A plain int so that the same struct can hold input and output port types; TERM_TABLE casts
    // it back according to the array it came from. An output type put into an input array would
    // therefore compile and be registered under the wrong symbol.
    int m_type;
    TERM_TARGET m_timing;
    TERM_TARGET m_top_level;
};

// clang-format off

// ---- The tile centre's IOPLL: timing names on the PLL block, top-level names on the tile ----

constexpr TERM_ROW s_iopll_inputs[] = {
    // type                    TIMING                         TOP_LEVEL
    {DB_IPORT_RST_N,           map_to("nreset"),              map_to("nreset")},
    {DB_IPORT_CORE_REFCLK,     map_to("coreclkin"),           map_to("coreclk")},
    {DB_IPORT_FBCLK_IN,        map_to("fbclk_in"),            map_to("fbclk_in")},
    {DB_IPORT_CSR_CLK,         map_to("csr_clk"),             map_to("csrclk")},
    {DB_IPORT_CSR_EN,          map_to("csr_en"),              map_to("csren")},
    {DB_IPORT_REFCLK,          map_to("ioclkin[{}]", ARG::BIT), no_map},
};

// The clock outputs have the same name in both passes. What differs is the path that
// port_map_iopll puts in the record: the PLL block's or the tile's.
constexpr TERM_ROW s_iopll_outputs[] = {
    {DB_OPORT_LOCK,            map_to("lock"),                  map_to("pll_locked")},
    {DB_OPORT_OUTCLK,          map_to("pllcout[{}]", ARG::BIT), map_to("pllcout[{}]", ARG::BIT)},
    {DB_OPORT_FBCLK_OUT,       map_to("pllmout"),               map_to("pllmout")},
};

// ---- The 12-pad lane: timing names on the lane block, top-level names on the tile ----

constexpr TERM_ROW s_lane_inputs[] = {
    {DB_IPORT_AC_HMC,                 map_to("ac_hmc[{}]", ARG::BIT),                 no_map},
    {DB_IPORT_ZBL_ADDRESS,            map_to("zbl_address[{}]", ARG::BIT),            no_map},
    {DB_IPORT_ZBL_CLK,                map_to("zbl_clk"),                              map_to("zbl_clk")},
    {DB_IPORT_ZBL_READ,               map_to("zbl_read"),                             no_map},
    {DB_IPORT_ZBL_WRITE,              map_to("zbl_write"),                            no_map},
    {DB_IPORT_ZBL_WRITEDATA,          map_to("zbl_writedata[{}]", ARG::BIT),          no_map},
    {DB_IPORT_CFG_CMD_RATE,           map_to("cfg_cmd_rate[{}]", ARG::BIT),           no_map},
    {DB_IPORT_CFG_DBC_CTRL_SEL,       map_to("cfg_dbc_ctrl_sel"),                     no_map},
    {DB_IPORT_CFG_DBC_DUALPORT_EN,    map_to("cfg_dbc_dualport_en"),                  no_map},
    {DB_IPORT_CFG_DBC_IN_PROTOCOL,    map_to("cfg_dbc_in_protocol"),                  no_map},
    {DB_IPORT_CFG_DBC_PIPE_LAT,       map_to("cfg_dbc_pipe_lat[{}]", ARG::BIT),       no_map},
    {DB_IPORT_CFG_ENABLE_ECC,         map_to("cfg_enable_ecc"),                       no_map},
    {DB_IPORT_CFG_OUTPUT_REGD,        map_to("cfg_output_regd"),                      no_map},
    {DB_IPORT_CFG_REORDER_DATA,       map_to("cfg_reorder_data"),                     no_map},
    {DB_IPORT_CTL2DBC_MASK_ENTRY0,    map_to("ctl2dbc_mask_entry0"),                  no_map},
    {DB_IPORT_CTL2DBC_MASK_ENTRY1,    map_to("ctl2dbc_mask_entry1"),                  no_map},
    {DB_IPORT_CTL2DBC_MRNK_READ0,     map_to("ctl2dbc_mrnk_read0[{}]", ARG::BIT),     no_map},
    {DB_IPORT_CTL2DBC_MRNK_READ1,     map_to("ctl2dbc_mrnk_read1[{}]", ARG::BIT),     no_map},
    {DB_IPORT_CTL2DBC_RB_RDPTR0,      map_to("ctl2dbc_rb_rdptr0[{}]", ARG::BIT),      no_map},
    {DB_IPORT_CTL2DBC_RB_RDPTR1,      map_to("ctl2dbc_rb_rdptr1[{}]", ARG::BIT),      no_map},
    {DB_IPORT_CTL2DBC_RB_RDPTR_VLD0,  map_to("ctl2dbc_rb_rdptr_vld0[{}]", ARG::BIT),  no_map},
    {DB_IPORT_CTL2DBC_RB_RDPTR_VLD1,  map_to("ctl2dbc_rb_rdptr_vld1[{}]", ARG::BIT),  no_map},
    {DB_IPORT_CTL2DBC_RB_WRPTR0,      map_to("ctl2dbc_rb_wrptr0[{}]", ARG::BIT),      no_map},
    {DB_IPORT_CTL2DBC_RB_WRPTR1,      map_to("ctl2dbc_rb_wrptr1[{}]", ARG::BIT),      no_map},
    {DB_IPORT_CTL2DBC_RB_WRPTR_VLD0,  map_to("ctl2dbc_rb_wrptr_vld0"),                no_map},
    {DB_IPORT_CTL2DBC_RB_WRPTR_VLD1,  map_to("ctl2dbc_rb_wrptr_vld1"),                no_map},
    {DB_IPORT_CTL2DBC_RDATA_EN_FULL0, map_to("ctl2dbc_rdata_en_full0[{}]", ARG::BIT), no_map},
    {DB_IPORT_CTL2DBC_RDATA_EN_FULL1, map_to("ctl2dbc_rdata_en_full1[{}]", ARG::BIT), no_map},
    {DB_IPORT_CTL2DBC_SEQ_EN0,        map_to("ctl2dbc_seq_en0"),                      no_map},
    {DB_IPORT_CTL2DBC_SEQ_EN1,        map_to("ctl2dbc_seq_en1"),                      no_map},
    {DB_IPORT_CTL2DBC_WB_RDPTR0,      map_to("ctl2dbc_wb_rdptr0[{}]", ARG::BIT),      no_map},
    {DB_IPORT_CTL2DBC_WB_RDPTR1,      map_to("ctl2dbc_wb_rdptr1[{}]", ARG::BIT),      no_map},
    {DB_IPORT_CTL2DBC_WB_RDPTR_VLD0,  map_to("ctl2dbc_wb_rdptr_vld0"),                no_map},
    {DB_IPORT_CTL2DBC_WB_RDPTR_VLD1,  map_to("ctl2dbc_wb_rdptr_vld1"),                no_map},
    {DB_IPORT_CTL2DBC_WRDATA_VLD0,    map_to("ctl2dbc_wrdata_vld0"),                  no_map},
    {DB_IPORT_CTL2DBC_WRDATA_VLD1,    map_to("ctl2dbc_wrdata_vld1"),                  no_map},
    {DB_IPORT_DATA_FROM_CORE,         map_to("data_from_core[{}]", ARG::BIT),         map_to("iod_pb{}_out[{}]", ARG::DATA_PAD, ARG::DATA_PAD_BIT)},
    {DB_IPORT_DLL_VALUE,              map_to("dll_value[{}]", ARG::BIT),              no_map},
    {DB_IPORT_DQS_BURST_CORE,         map_to("dqs_burst_core[{}]", ARG::BIT),         map_to("dqs_burst_core_pl{}[{}]", ARG::LANE, ARG::BIT)},
    {DB_IPORT_MRNK_READ_CORE,         map_to("mrnk_read_core[{}]", ARG::BIT),         map_to("mrnk_read_core_pl{}[{}]", ARG::LANE, ARG::BIT)},
    {DB_IPORT_MRNK_WRITE_CORE,        map_to("mrnk_write_core[{}]", ARG::BIT),        map_to("mrnk_write_core_pl{}[{}]", ARG::LANE, ARG::BIT)},
    {DB_IPORT_OEB_FROM_CORE,          map_to("oeb_from_core[{}]", ARG::BIT),          map_to("noe_pb{}[{}]", ARG::OE_PAD, ARG::OE_PAD_BIT)},
    {DB_IPORT_PHY_CLK_PHS,            map_to("phy_clk_phs[{}]", ARG::BIT),            no_map},
    {DB_IPORT_RDATA_EN_FULL_CORE,     map_to("rdata_en_full_core[{}]", ARG::BIT),     map_to("rdata_en_full_core_pl{}[{}]", ARG::LANE, ARG::BIT)},
    {DB_IPORT_RESET_N,                map_to("reset_n"),                              map_to("reset_n_lane[{}]", ARG::LANE)},
    {DB_IPORT_WDATA_VALID_CORE,       map_to("wdata_valid_core[{}]", ARG::BIT),       map_to("wdata_valid_core_pl{}[{}]", ARG::LANE, ARG::BIT)},
    {DB_IPORT_PHY_CLK,      substitute("Warning: PHY_CLK mapped arbitrarily to phy_clk[0]", "phy_clk[0]"),        no_map},
    {DB_IPORT_DQS_IN_A,     substitute("Warning: DQS_IN_A mapped to negative pin", "dqs_diff_in_0[0]"),           no_map},
    {DB_IPORT_DQS_IN_B,     substitute("Warning: DQS_IN_B mapped to negative pin", "dqs_diff_in_1[0]"),           no_map},
    {DB_IPORT_DATAIN,       substitute("Warning: DQ_IN mapped to negative pin", "dq_sstl_in[{}]", ARG::TWICE_BIT), no_map},
};

// DATA_TO_CORE splits its bits as DATA_FROM_CORE does: bit 19 of lane 2 is "cdata_pb26_in[3]" on
// the tile. The two substitute rows announce themselves in the timing pass only, since their
// top-level target is a mark.
constexpr TERM_ROW s_lane_outputs[] = {
    {DB_OPORT_ZBL_BASE_HIT,              map_to("zbl_base_hit"),                           no_map},
    {DB_OPORT_ZBL_READDATA,              map_to("zbl_readdata[{}]", ARG::BIT),             no_map},
    {DB_OPORT_DATA_TO_CORE,              map_to("data_to_core[{}]", ARG::BIT),             map_to("cdata_pb{}_in[{}]", ARG::DATA_PAD, ARG::DATA_PAD_BIT)},
    {DB_OPORT_DBC2CTL_RB_RETIRE_PTR,     map_to("dbc2ctl_rb_retire_ptr[{}]", ARG::BIT),    no_map},
    {DB_OPORT_DBC2CTL_RB_RETIRE_PTR_VLD, map_to("dbc2ctl_rb_retire_ptr_vld"),              no_map},
    {DB_OPORT_DBC2CTL_WB_RETIRE_PTR,     map_to("dbc2ctl_wb_retire_ptr[{}]", ARG::BIT),    no_map},
    {DB_OPORT_DBC2CTL_WB_RETIRE_PTR_VLD, map_to("dbc2ctl_wb_retire_ptr_vld"),              no_map},
    {DB_OPORT_DBC2DB_WB_WRPTR,           map_to("dbc2db_wb_wrptr[{}]", ARG::BIT),          no_map},
    {DB_OPORT_DBC2DB_WB_WRPTR_VLD,       map_to("dbc2db_wb_wrptr_vld"),                    no_map},
    {DB_OPORT_RDATA_VALID_CORE,          map_to("rdata_valid_core[{}]", ARG::BIT),         map_to("rdata_valid_core_pl{}[{}]", ARG::LANE, ARG::BIT)},
    {DB_OPORT_DATA_OE,   substitute("Warning: DQ_OE mapped to codin_n", "codin_n[{}]", ARG::BIT),  no_map},
    {DB_OPORT_COUT,      substitute("Warning: DQ_OUT mapped to codin_p", "codin_p[{}]", ARG::BIT), no_map},
};

// ---- The SERDES: timing names on the SERDES block, top-level names on the tile ----

constexpr TERM_ROW s_serdes_inputs[] = {
    {DB_IPORT_BITSLIPCNTL,   map_to("bslipcntl"),             map_to("bslipcntl_pp[{}]", ARG::SERDES)},
    {DB_IPORT_BITSLIPRESET,  map_to("bsliprst"),              map_to("bsliprst_pp[{}]", ARG::SERDES)},
    {DB_IPORT_DPAFIFORESET,  map_to("fiforst"),               map_to("fiforst_pp[{}]", ARG::SERDES)},
    {DB_IPORT_DPAHOLD,       map_to("dpahold"),               map_to("dpahold_pp[{}]", ARG::SERDES)},
    {DB_IPORT_DPARESET,      map_to("dparst"),                map_to("dparst_pp[{}]", ARG::SERDES)},
    {DB_IPORT_DPASWITCH,     map_to("dpaswitch"),             map_to("dpaswitch_pp[{}]", ARG::SERDES)},
    {DB_IPORT_FCLK,          map_to("fclk_in[{}]", ARG::TX),  no_map},
    {DB_IPORT_FCLKCOREIN,    map_to("testin_fclk"),           map_to("testin_fclk_pp[{}]", ARG::SERDES)},
    {DB_IPORT_LOADEN,        map_to("loaden_in[{}]", ARG::TX), no_map},
    {DB_IPORT_LOADENCOREIN,  map_to("testin_loaden"),         map_to("testin_loaden_pp[{}]", ARG::SERDES)},
    {DB_IPORT_LOOPBACKIN,    map_to("loopback2_data"),        no_map},
    {DB_IPORT_LVDSIN,        map_to("lvdsin"),                no_map},
    {DB_IPORT_PCLKCOREIN,    map_to("core_in"),               map_to("core_in_pp[{}]", ARG::SERDES)},
    {DB_IPORT_PCLKIOIN,      map_to("pclkdpa"),               no_map},
    {DB_IPORT_DPACLK,        nothing,                         nothing},
    {DB_IPORT_TXDATA,        map_to("par_in[{}]", ARG::BIT),  map_to("par_in_pp{}[{}]", ARG::SERDES, ARG::BIT)},
};

// In the top-level pass LOOPBACKOUT is marked as having no port, but LVDSOUT is left untouched.
// PCLK of SERDES 11 maps to "pclk_pp[11]"; for SERDES 12 it gets nothing.
constexpr TERM_ROW s_serdes_outputs[] = {
    {DB_OPORT_BITSLIPMAX,    map_to("bslipmax"),              map_to("bslipmax_pp[{}]", ARG::SERDES)},
    {DB_OPORT_DPALOCK,       map_to("lock"),                  map_to("lock_pp[{}]", ARG::SERDES)},
    {DB_OPORT_LOOPBACKOUT,   map_to("data_lback2"),           no_map},
    {DB_OPORT_LVDSOUT,       map_to("lvdsout"),               nothing},
    {DB_OPORT_PCLK,          map_to("pclk"),                  up_to_serdes_11("pclk_pp[{}]", ARG::SERDES)},
    {DB_OPORT_RXDATA,        map_to("par_out[{}]", ARG::BIT), map_to("par_out_pp{}[{}]", ARG::SERDES, ARG::BIT)},
};

// clang-format on

/// A table's rows found by the term's type symbol, interned once.
class TERM_TABLE {
public:
    // Keeps pointers to the rows, so the arrays must outlive the table; the constexpr arrays above
    // do. If a type is listed twice, emplace keeps the first row and the second has no effect.
    TERM_TABLE(std::span<TERM_ROW const> inputs, std::span<TERM_ROW const> outputs) {
        // The cast is valid only because this array holds input port types; the loop below does
        // the same for outputs.
        for (TERM_ROW const& row : inputs)
            m_inputs.emplace(io_iterm_symbol(static_cast<DB_INPUT_PORT_TYPE>(row.m_type)), &row);
        for (TERM_ROW const& row : outputs)
            m_outputs.emplace(io_oterm_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(row.m_type)), &row);
    }
    // Null means that the type has no row, which map_terms treats differently from a row whose
    // target is NOTHING.
    TERM_ROW const* input(VSYM type) const { return find(m_inputs, type); }
    TERM_ROW const* output(VSYM type) const { return find(m_outputs, type); }

private:
    using ROWS = MEM_UNORDERED_MAP<VSYM, TERM_ROW const*>;
    // Looks up without inserting, so asking for an unknown type leaves the table as it was.
    static TERM_ROW const* find(ROWS const& rows, VSYM type) {
        auto const found = rows.find(type);
        return found == rows.end() ? nullptr : found->second;
    }
    // Inputs and outputs are kept apart because their symbols come from different port type
    // enumerations.
    ROWS m_inputs;
    ROWS m_outputs;
};

/// What a term table needs to know of its block besides the term.
struct TERM_CONTEXT {
    // Read by LANE and by the pad numbers. It stays 0 for the IOPLL and the SERDES, whose rows use
    // none of these.
    int m_lane = 0;
    // Read by SERDES and by the limit in target_of; it stays 0 for the lane and the IOPLL, whose
    // rows use neither.
    int m_serdes_index = 0;
    bool m_tx_mode = false;
};

/// What the loop does with a term whose type has no row: nothing, or stop with the message (which names
/// the type).
struct UNKNOWN_TERMS {
    // A format with one {} for the type's name, filled through fmt::runtime. Null lets the loop
    // pass over unknown types, as port_map_iopll wants.
    char const* m_input = nullptr;
    char const* m_output = nullptr;
};

// Works out one number of a name from the term's bit index and its block. The bit is taken as it
// is, without a range check.
int argument(ARG arg, int bit, TERM_CONTEXT const& context) {
    // The tile numbers its pad buffers through all lanes, twelve to a lane, so lane 3 starts at
    // pad buffer 36.
    int const base = 12 * context.m_lane;
    switch (arg) {
    case ARG::NONE: return 0;
    case ARG::BIT: return bit;
    case ARG::TWICE_BIT: return 2 * bit;
    case ARG::LANE: return context.m_lane;
    // Stays within the lane for bits 0 to 95: bit 95 gives base + 11, and bit 96 would already
    // name the next lane's first pad buffer.
    case ARG::DATA_PAD: return base + bit / 8;
    case ARG::DATA_PAD_BIT: return bit % 8;
    // With four bits a pad buffer the lane's range is bits 0 to 47; bit 47 gives base + 11.
    case ARG::OE_PAD: return base + bit / 4;
    case ARG::OE_PAD_BIT: return bit % 4;
    case ARG::SERDES: return context.m_serdes_index;
    case ARG::TX: return context.m_tx_mode ? 1 : 0;
    }
    // Reached only for a value outside the enumeration. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point out a new ARG without a case.
    return 0;
}

/// The target of the pass, or null when the term gets nothing in it.
TERM_TARGET const* target_of(TERM_ROW const& row, bool top_level, TERM_CONTEXT const& context) {
    // A reference into the static tables, so the pointer returned below stays valid after the
    // call.
    TERM_TARGET const& target = top_level ? row.m_top_level : row.m_timing;
    if (target.m_kind == TARGET_KIND::NOTHING)
        return nullptr;
    // Index 11 still passes. Null rather than a mark means that map_terms makes no call on the
    // creator for the term.
    if (target.m_when == TARGET_WHEN::SERDES_AT_MOST_11 && context.m_serdes_index > 11)
        return nullptr;
    return &target;
}

// Builds the port name of a MAP target. All tables and both passes share one store of names,
// looked up by format, numbers and the count of numbers in use. The text is built inside a lambda,
// so nothing is formatted unless the store asks for it.
BCM_SYMBOL physical_port(TERM_TARGET const& target, int bit, TERM_CONTEXT const& context) {
    static U2B2_IO_TILE_PORT_NAMES names;
    char const* const format = target.m_format;
    // The format is the whole name here and does not go through fmt, so "phy_clk[0]" is taken
    // literally.
    if (target.m_first == ARG::NONE)
        return names.get(format, {0, 0}, 0, [&] { return BCM_SYMBOL(format); });
    // For LANE, lane 2 turns "reset_n_lane[{}]" into "reset_n_lane[2]".
    int const first = argument(target.m_first, bit, context);
    if (target.m_second == ARG::NONE)
        return names.get(format, {first, 0}, 1,
                         [&] { return BCM_SYMBOL(fmt::format(fmt::runtime(format), first)); });
    // Example: MRNK_READ_CORE bit 1 of lane 2 takes the numbers 2 and 1 and gives
    // "mrnk_read_core_pl2[1]".
    int const second = argument(target.m_second, bit, context);
    // The count 2 tells a real second number of 0 from the 0 that fills the unused place in the
    // one-number case above.
    return names.get(format, {first, second}, 2,
                     [&] { return BCM_SYMBOL(fmt::format(fmt::runtime(format), first, second)); });
}

/// Maps or marks every connected input and every output with fanout of the record's atom by the table.
void map_terms(CREATOR& creator, U2B2_KD_IO48TILE_PORT_INFO const& info, TERM_TABLE const& table,
               TERM_CONTEXT const& context, UNKNOWN_TERMS const& unknown) {
    // Fixed for the whole walk: it picks the column of the table, and the path in the record must
    // belong to the same pass.
    bool const top_level = info.m_top_level;
    auto const iterm_end = info.m_node->iterm_end();
    // Begin and end are handles to iterators, hence the extra dereference: the loop compares and
    // advances what they point to, and **it is the term itself.
    for (auto it = info.m_node->iterm_begin(); *it != *iterm_end; ++*it) {
        CREATOR::ITERM_PTR const iterm = **it;
        // Must come before the type lookup: an open input of an unknown type is skipped here and
        // does not stop the run.
        if (!iterm || !iterm->is_connected())
            continue;
        ITERM_SYMBOL const type(iterm->get_type());
        TERM_ROW const* const row = table.input(type);
        if (row == nullptr) {
            // A missing row is fatal only when the caller gave a message; otherwise the term is
            // passed over.
            if (unknown.m_input != nullptr)
                U2B2_CDB_FATAL(fmt::format(fmt::runtime(unknown.m_input), type.cname()));
            continue;
        }
        TERM_TARGET const* const target = target_of(*row, top_level, context);
        // The type is known, but this pass has nothing to do for it.
        if (target == nullptr)
            continue;
        if (target->m_kind == TARGET_KIND::MARK) {
            // Done before any name is built, because a mark has no format.
            creator.unmap_iterm(info, iterm, top_level);
            continue;
        }
        // Written once for every term, so a bus mapped onto substitute pins gives one line a bit.
        if (target->m_warning != nullptr)
            u2b2_cdb_msg_debug("%s", target->m_warning);
        // The index is the term's place in its bus and becomes the bit that BIT, TWICE_BIT and the
        // pad numbers are worked out from.
        creator.map_iterm(info, iterm, physical_port(*target, iterm->get_index(), context));
    }
    // The outputs follow the same steps as the inputs with the output rows and calls, so a change
    // to one loop usually belongs in the other as well.
    auto const oterm_end = info.m_node->oterm_end();
    for (auto it = info.m_node->oterm_begin(); *it != *oterm_end; ++*it) {
        CREATOR::OTERM_PTR const oterm = **it;
        // An output counts as used only when it feeds something; one without fanout is neither
        // mapped nor marked, nor checked for a row.
        if (!oterm || !oterm->has_fanout())
            continue;
        OTERM_SYMBOL const type(oterm->get_type());
        TERM_ROW const* const row = table.output(type);
        if (row == nullptr) {
            if (unknown.m_output != nullptr)
                U2B2_CDB_FATAL(fmt::format(fmt::runtime(unknown.m_output), type.cname()));
            continue;
        }
        TERM_TARGET const* const target = target_of(*row, top_level, context);
        if (target == nullptr)
            continue;
        if (target->m_kind == TARGET_KIND::MARK) {
            // As for inputs, the flag tells the creator which of the two maps the mark is meant
            // for.
            creator.unmap_oterm(info, oterm, top_level);
            continue;
        }
        if (target->m_warning != nullptr)
            u2b2_cdb_msg_debug("%s", target->m_warning);
        creator.map_oterm(info, oterm, physical_port(*target, oterm->get_index(), context));
    }
}

/// The node of the configuration's highest atom id, each checked for its basic type; a foreign atom stops
/// the run with the message, which names its type.
CREATOR::NODE_PTR only_atom(U2B2_NETLIST::NETLIST* netlist, U2B2_CONFIG const* config,
                            BASIC_ATOM_TYPE_SYMBOL expected, char const* foreign) {
    // Stays null when the configuration holds no atom. map_terms dereferences the node it is
    // given, so the lane tests has_atom before it calls this.
    CREATOR::NODE_PTR node;
    // Every atom is looked up and checked, although only the last one is returned.
    for (unsigned int const atom_id : config->m_atom_ids) {
        node = netlist->get_node(atom_id);
        U2B2_CDB_CHECK_MSG(node, "node != NULL");
        BASIC_ATOM_TYPE_SYMBOL const type(node->get_basic_type());
        // The message needs one {} for the foreign type's name, as it is filled at run time.
        if (type != expected)
            U2B2_CDB_FATAL(fmt::format(fmt::runtime(foreign), type.cname()));
    }
    return node;
}

} // namespace

// ---- The tile centre ----

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::port_map_io_center(U2B2_KD_IO48TILE_PORT_PACKAGE package,
                                                                U2B2_CONFIG const* centre_config) {
    // Looks at the direct children of the tile centre only and passes on those that hold an atom
    // and whose block is the IOPLL; other children are ignored without a message.
    VOCABULARY const& v = VOCABULARY::get();
    for (auto const& [name, child] : centre_config->m_children) {
        // Tested first, so the block name is looked up only for children that hold an atom.
        if (!has_atom(child))
            continue;
        if (io_tile_block_name(package.m_chip, child) == v.pm_iopll)
            port_map_iopll(package, child);
    }
}

// Maps the terms of each IOPLL atom in the configuration. Unlike the lane and the SERDES, atoms of
// another type are tolerated here and skipped, so it does not use only_atom.
void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::port_map_iopll(U2B2_KD_IO48TILE_PORT_PACKAGE package,
                                                            U2B2_CONFIG const* iopll_config) {
    // Built on the first call and kept, so the symbols are interned once and not while the
    // program's static objects are set up.
    static TERM_TABLE const table(s_iopll_inputs, s_iopll_outputs);
    VOCABULARY const& v = VOCABULARY::get();
    // The timing map takes the PLL block's instance path as it stands; only the tile's path goes
    // through io_tile_intent_path. The lane and the SERDES convert the path in both passes.
    BCM_HPATH const* const hpath =
        package.m_top_level ? io_tile_intent_path(package.m_chip, package.m_tile_config->m_instance_path)
                            : iopll_config->m_instance_path;
    for (unsigned int const atom_id : iopll_config->m_atom_ids) {
        U2B2_KD_IO48TILE_PORT_INFO const info{package.m_port_map_db, package.m_chip->get_device(), hpath,
                                              package.m_atom_netlist->get_node(atom_id), package.m_top_level};
        // Has to precede the type test, which dereferences the node.
        U2B2_CDB_CHECK_MSG(info.m_node, "node != NULL");
        if (BASIC_ATOM_TYPE_SYMBOL(info.m_node->get_basic_type()) != v.iopll)
            continue;
        // The IOPLL's rows use no number but BIT, so the default context will do; the empty
        // messages let types without a row pass.
        map_terms(*this, info, table, {}, {});
    }
}

// ---- The lane ----

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::port_map_io_12_lane(U2B2_KD_IO48TILE_PORT_PACKAGE package,
                                                                 U2B2_CONFIG const* lane) {
    static TERM_TABLE const table(s_lane_inputs, s_lane_outputs);
    VOCABULARY const& v = VOCABULARY::get();
    // A lane without an atom has no terms of its own to map, but its register groups are still
    // visited below.
    if (has_atom(lane)) {
        NODE_PTR node =
            only_atom(package.m_atom_netlist, lane, v.io_12_lane, "io_12_lane has unknown atom {}");
        // Top-level names such as "iod_pb26_out[3]" belong to the tile and timing names to the
        // lane block, so the path has to change together with the column.
        BCM_HPATH const* const hpath =
            io_tile_intent_path(package.m_chip, package.m_top_level ? package.m_tile_config->m_instance_path
                                                                    : lane->m_instance_path);
        U2B2_KD_IO48TILE_PORT_INFO const info{package.m_port_map_db, package.m_chip->get_device(), hpath,
                                              std::move(node), package.m_top_level};
        // Sets the lane index only. The setting is required, because a lane taken as 0 by default
        // would give the names of lane 0's pad buffers.
        TERM_CONTEXT const context{io_tile_required_int(lane, v.io_lane_idx)};
        // Both messages are given, so a connected port that the tables lack stops the run.
        map_terms(*this, info, table, context,
                  {"Unknown io_12_lane iport {}", "Unknown io_12_lane oport {}"});
    }
    // Runs whether or not the lane has an atom and hands the package on unchanged, so the register
    // groups are mapped for the same pass.
    for (auto const& [name, child] : lane->m_children)
        if (io_tile_block_name(package.m_chip, child) == v.io_ioereg_top)
            port_map_io_ioereg(package, child);
}

// ---- The SERDES ----

void U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE::port_map_io_serdes_dpa(U2B2_KD_IO48TILE_PORT_PACKAGE package,
                                                                    U2B2_CONFIG const* config) {
    static TERM_TABLE const table(s_serdes_inputs, s_serdes_outputs);
    VOCABULARY const& v = VOCABULARY::get();
    // Any atom of another type in the block stops the run here, before a term is mapped.
    NODE_PTR node =
        only_atom(package.m_atom_netlist, config, v.io_serdes_dpa, "io_serdes_dpa has unknown atom {}");
    // The tile's path goes with names that carry the SERDES index, such as "lock_pp[5]"; the
    // block's own path goes with the bare "lock".
    BCM_HPATH const* const hpath =
        io_tile_intent_path(package.m_chip, package.m_top_level ? package.m_tile_config->m_instance_path
                                                                : config->m_instance_path);
    U2B2_KD_IO48TILE_PORT_INFO const info{package.m_port_map_db, package.m_chip->get_device(), hpath,
                                          std::move(node), package.m_top_level};
    // The mode and the index read below are settings that traverse_lvds writes on the SERDES
    // configuration. The mode is tested for existence before it is read, while the index is
    // required.
    VSYM_PROPERTY_TABLE const& settings = *config->m_settings;
    // A block whose mode nobody wrote is no transmitter.
    bool const tx_mode = settings.exists(v.mode) && BCM_SYMBOL(settings.get_symbol(v.mode)) == v.tx_mode;
    // The lane stays 0 because the SERDES index already counts through the whole tile. A
    // transmitter's FCLK maps to "fclk_in[1]" and a receiver's to "fclk_in[0]"; LOADEN follows the
    // same rule.
    TERM_CONTEXT const context{0, io_tile_required_int(config, v.serdes_dpa_index), tx_mode};
    map_terms(*this, info, table, context, {"Unknown serdes_dpa iport {}", "Unknown serdes_dpa oport {}"});
}
