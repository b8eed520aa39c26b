/*
 * Answers questions about a RAM atom from its stored parameters and assembles a block's initial
 * content from its slices. The mode, clock, clear and enable queries funnel through ram_mode_is,
 * which rebuilds the port's flag set from the node on every call, so a changed atom shows at once.
 * A register's clock comes from get_clock_used, and that answer, once known to be a real clock,
 * goes into get_enable_for_clock. The content path is separate: pre_process_memory_initialization
 * sizes the two halves in one pass over the atoms, then in a second pass hands data columns one by
 * one to set_mif, which checks the bounds and copies.
 */
#include "db/u2b2/memory/u2b2_ram_util.h"

#include "db/u2b2/config/u2b2_config.h"
#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "host/core/cfg_settings.h"
#include "host/design/cdb_ram_copy.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <string>

namespace {

/// The flags that name a RAM's operating mode, in the order in which get_ram_mode tests them.
constexpr CDB_RAM_FLAG_ENUM s_operating_modes[] = {CDB_RAM_FLAG_ROM, CDB_RAM_FLAG_SIMPLE_DUAL_PORT,
                                                   CDB_RAM_FLAG_SINGLE_PORT, CDB_RAM_FLAG_TRUE_DUAL_PORT};
/// The write flags, in the order in which get_write_mode tests them.
constexpr CDB_RAM_FLAG_ENUM s_write_modes[] = {CDB_RAM_FLAG_WRITE_NEW_DATA, CDB_RAM_FLAG_WRITE_OLD_DATA,
                                               CDB_RAM_FLAG_WRITE_DONT_CARE};

/// Address widths by data width mode; the block holds 2^width words of the mode's width.
constexpr struct {
    // Key of the linear search in get_address_width_by_data_width_mode. Row 0 lets a half without
    // data pass through: it yields one word of zero bits instead of stopping the run.
    unsigned m_mode;
    // Width times depth is constant within each family: mode 8 gives 8 * 2^11 = 16384 bits, while
    // mode 10, at the same depth, gives 10 * 2^11 = 20480.
    unsigned m_address_width;
} s_address_widths[] = {
    {0, 0}, {1, 14}, {2, 13}, {4, 12}, {5, 12}, {8, 11}, {10, 11}, {16, 10}, {20, 10}, {32, 9}, {40, 9},
};

/// The input ports of the two ports' input registers, which the input clock of their port drives.
constexpr DB_INPUT_PORT_TYPE s_port_a_inputs[] = {DB_IPORT_PORTADATAIN,       DB_IPORT_PORTAADDR,
                                                  DB_IPORT_PORTABYTEENAMASKS, DB_IPORT_PORTAWE,
                                                  DB_IPORT_PORTARE,           DB_IPORT_PORTAADDRSTALL};
// An input listed here can answer "no clock", unlike one in the port A table, so moving an entry
// between the tables changes more than the clock it reports.
constexpr DB_INPUT_PORT_TYPE s_port_b_inputs[] = {DB_IPORT_PORTBDATAIN,       DB_IPORT_PORTBADDR,
                                                  DB_IPORT_PORTBBYTEENAMASKS, DB_IPORT_PORTBWE,
                                                  DB_IPORT_PORTBRE,           DB_IPORT_PORTBADDRSTALL};

/// One candidate of the enable table: the flag, the port that must carry it, and the enable it selects.
struct ENABLE_RULE {
    // The clock 1 tables name each flag once for port A and once for port B, because either port
    // may carry it; the clock 0 tables consult port A alone.
    CDB_RAM_PORT_ENUM m_port;
    CDB_RAM_FLAG_ENUM m_flag;
    DB_INPUT_PORT_TYPE m_enable;
};

// The enables of each register type on each clock; the first rule whose flag is set wins.
constexpr ENABLE_RULE s_input_clock0[] = {
    {CDB_RAM_PORT_A, CDB_RAM_FLAG_CLOCK0_INPUT_ENABLE0, DB_IPORT_ENA0},
    {CDB_RAM_PORT_A, CDB_RAM_FLAG_CLOCK0_INPUT_ENABLE2, DB_IPORT_ENA2},
};
// Order matters across ports: if port A carries the enable 3 flag and port B the enable 1 flag,
// the second rule matches first and the answer is ENA1.
constexpr ENABLE_RULE s_input_clock1[] = {
    {CDB_RAM_PORT_A, CDB_RAM_FLAG_CLOCK1_INPUT_ENABLE1, DB_IPORT_ENA1},
    {CDB_RAM_PORT_B, CDB_RAM_FLAG_CLOCK1_INPUT_ENABLE1, DB_IPORT_ENA1},
    {CDB_RAM_PORT_A, CDB_RAM_FLAG_CLOCK1_INPUT_ENABLE3, DB_IPORT_ENA3},
    {CDB_RAM_PORT_B, CDB_RAM_FLAG_CLOCK1_INPUT_ENABLE3, DB_IPORT_ENA3},
};
// enable_rules cuts the ECC register's rules from the front of this table, so the ENA0 rule has to
// stay first.
constexpr ENABLE_RULE s_output_clock0[] = {
    {CDB_RAM_PORT_A, CDB_RAM_FLAG_CLOCK0_OUTPUT_ENABLE0, DB_IPORT_ENA0},
    {CDB_RAM_PORT_A, CDB_RAM_FLAG_CLOCK0_OUTPUT_ENABLE2, DB_IPORT_ENA2},
};
// Both ENA1 rules have to stay ahead of the ENA3 rules: enable_rules takes the first two entries
// for the ECC register, and a reordering would let it answer ENA3.
constexpr ENABLE_RULE s_output_clock1[] = {
    {CDB_RAM_PORT_A, CDB_RAM_FLAG_CLOCK1_OUTPUT_ENABLE1, DB_IPORT_ENA1},
    {CDB_RAM_PORT_B, CDB_RAM_FLAG_CLOCK1_OUTPUT_ENABLE1, DB_IPORT_ENA1},
    {CDB_RAM_PORT_A, CDB_RAM_FLAG_CLOCK1_OUTPUT_ENABLE3, DB_IPORT_ENA3},
    {CDB_RAM_PORT_B, CDB_RAM_FLAG_CLOCK1_OUTPUT_ENABLE3, DB_IPORT_ENA3},
};

/// The rules of a register type on a clock: the ECC register has only the first enables of the output
/// register; any other register type has none.
std::span<ENABLE_RULE const> enable_rules(int register_type, bool clock1) {
    using RULES = std::span<ENABLE_RULE const>;
    // The spans only view the constant tables, which live as long as the program, so the result
    // may be kept after the call returns.
    switch (register_type) {
    case U2B2_RAM_UTIL::INPUT_REGISTER: return clock1 ? RULES(s_input_clock1) : RULES(s_input_clock0);
    case U2B2_RAM_UTIL::OUTPUT_REGISTER: return clock1 ? RULES(s_output_clock1) : RULES(s_output_clock0);
    case U2B2_RAM_UTIL::ECC_REGISTER:
        return clock1 ? RULES(s_output_clock1).first(2) : RULES(s_output_clock0).first(1);
    default: return {};
    }
}

bool flag(U2B2_RAM_UTIL::NODE_PTR const& node, CDB_RAM_PORT_ENUM port, CDB_RAM_FLAG_ENUM flag) {
    return U2B2_RAM_UTIL::ram_mode_is(node, port, flag);
}

/// Whether port B is a port of its own: a simple or true dual-port RAM.
bool is_dual_port(U2B2_RAM_UTIL::NODE_PTR const& node) {
    // Only port A's flags are read, as in get_ram_mode, so the operating mode has to be recorded
    // on port A even when the question is about port B.
    return flag(node, CDB_RAM_PORT_A, CDB_RAM_FLAG_SIMPLE_DUAL_PORT) ||
           flag(node, CDB_RAM_PORT_A, CDB_RAM_FLAG_TRUE_DUAL_PORT);
}

/// The clock of a port's output register.
DB_INPUT_PORT_TYPE output_clock(U2B2_RAM_UTIL::NODE_PTR const& node, CDB_RAM_PORT_ENUM port) {
    // The registered flag is tested first; a clock 1 flag on an output that is not registered has
    // no effect.
    if (!flag(node, port, CDB_RAM_FLAG_OUTPUT_REGISTERED))
        return U2B2_RAM_NO_PORT;
    return flag(node, port, CDB_RAM_FLAG_OUTPUT_CLOCK1) ? DB_IPORT_CLK1 : DB_IPORT_CLK0;
}

/// The debug lines of a content, 256 bits a row, the row's first bit rightmost.
void dump_rows(char const* format, VTL_BOOL_VECTOR const& bits) {
    constexpr unsigned ROW_BITS = 256;
    // A last row that is only partly filled is still printed at full width. With 300 bits, row 1
    // covers bits 256 to 299, bit 256 lands in text[255], and the positions for bits 300 to 511
    // stay '0'.
    for (unsigned row = 0; row * ROW_BITS < bits.size(); ++row) {
        std::string text(ROW_BITS, '0');
        unsigned const end = std::min(bits.size(), (row + 1) * ROW_BITS);
        for (unsigned bit = row * ROW_BITS; bit < end; ++bit)
            if (bits.get_value(bit))
                text[ROW_BITS - 1 - (bit - row * ROW_BITS)] = '1';
        // The caller's format has to take an int and then a C string, in that order, since the row
        // number and the text are passed straight through.
        u2b2_cdb_msg_debug(format, static_cast<int>(row), text.c_str());
    }
}

/// The data width mode and address width of one half of a block.
struct HALF {
    unsigned m_width_mode = 0;
    unsigned m_address_width = 0;

    // This is also the distance between neighbouring data columns in the block content. A default
    // half has one word, not zero, so its emptiness shows only in bits().
    int words() const { return 1 << m_address_width; }
    // Mode 20 at address width 10 gives 20 * 1024 = 20480 bits; a half with width mode 0 gives 0
    // whatever its depth.
    int bits() const { return static_cast<int>(m_width_mode) * words(); }
};

} // namespace

U2B2_RAM_UTIL::RAM_MODE U2B2_RAM_UTIL::get_ram_mode_by_value(NODE_PTR const& node, CDB_RAM_PORT_ENUM port) {
    return RAM_MODE(node->get_flag_vec_data(CGA_FLAG_VEC_DATA_RAM_MODE_FLAGS, port));
}

bool U2B2_RAM_UTIL::ram_mode_is(NODE_PTR const& node, CDB_RAM_PORT_ENUM port, CDB_RAM_FLAG_ENUM flag) {
    // The invalid value is what get_ram_mode and get_write_mode return when nothing matches, so
    // their results need a test before being passed back in here.
    U2B2_CDB_CHECK_MSG(flag != CDB_RAM_FLAG_INVALID,
                       " There was a call made to U2B2_RAM_UTIL::ram_mode_is() with the argument "
                       "CDB_RAM_FLAG_INVALID which is invalid.");
    return get_ram_mode_by_value(node, port).is_set(flag);
}

CDB_RAM_FLAG_ENUM U2B2_RAM_UTIL::get_ram_mode(NODE_PTR const& node) {
    for (CDB_RAM_FLAG_ENUM const mode : s_operating_modes)
        if (ram_mode_is(node, CDB_RAM_PORT_A, mode))
            return mode;
    return CDB_RAM_FLAG_INVALID;
}

bool U2B2_RAM_UTIL::get_same_port_flow_thru(NODE_PTR const& node, CDB_RAM_PORT_ENUM port) {
    // The old-data flag is only checked once a new-data flag has been found: a port that asks for
    // old data alone returns false and does not stop the run.
    bool const old_data = ram_mode_is(node, port, CDB_RAM_FLAG_READ_OLD_DATA);
    if (!ram_mode_is(node, port, CDB_RAM_FLAG_NEW_DATA_WITH_BYTE_ENABLES) &&
        !ram_mode_is(node, port, CDB_RAM_FLAG_NEW_DATA))
        return false;
    U2B2_CDB_CHECK(old_data == false);
    return true;
}

CDB_RAM_FLAG_ENUM U2B2_RAM_UTIL::get_write_mode(NODE_PTR const& node, CDB_RAM_PORT_ENUM port) {
    for (CDB_RAM_FLAG_ENUM const mode : s_write_modes)
        if (ram_mode_is(node, port, mode))
            return mode;
    return CDB_RAM_FLAG_INVALID;
}

int U2B2_RAM_UTIL::get_ecc_pipeline_stage_enabled(NODE_PTR const& node) {
    return node->get_enum_data(CGA_ENUM_DATA_RAM_ECC_PIPELINE_STAGE).get_int();
}

int U2B2_RAM_UTIL::get_bist_ena(NODE_PTR const& node) {
    static bool const allowed = cfg_is_on("m20k_allow_use_of_bist_feature", false);
    if (!allowed)
        return 1;
    return node->get_enum_data(CGA_ENUM_DATA_RAM_BIST_ENABLE).get_int();
}

unsigned U2B2_RAM_UTIL::get_address_width(NODE_PTR const& node, CDB_RAM_PORT_ENUM port) {
    return node->get_uint_vec_data(CGA_UINT_VEC_DATA_RAM_ADDRESS_WIDTH, port);
}

unsigned U2B2_RAM_UTIL::get_data_width(NODE_PTR const& node, CDB_RAM_PORT_ENUM port) {
    return node->get_uint_vec_data(CGA_UINT_VEC_DATA_RAM_DATA_WIDTH, port);
}

unsigned U2B2_RAM_UTIL::get_data_width_mode(NODE_PTR const& node, CDB_RAM_PORT_ENUM port) {
    return node->get_uint_vec_data(CGA_UINT_VEC_DATA_RAM_DATA_WIDTH_MODE, port);
}

unsigned U2B2_RAM_UTIL::get_byte_enable_width(NODE_PTR const& node, CDB_RAM_PORT_ENUM port) {
    return node->get_uint_vec_data(CGA_UINT_VEC_DATA_RAM_BYTE_ENABLE_WIDTH, port);
}

unsigned U2B2_RAM_UTIL::get_first_address(NODE_PTR const& node, CDB_RAM_PORT_ENUM port) {
    return node->get_uint_vec_data(CGA_UINT_VEC_DATA_RAM_FIRST_ADDRESS, port);
}

// The last address is inclusive: a range of 0 to 511 describes 512 words, which is why the content
// code adds 1 to the difference.
unsigned U2B2_RAM_UTIL::get_last_address(NODE_PTR const& node, CDB_RAM_PORT_ENUM port) {
    return node->get_uint_vec_data(CGA_UINT_VEC_DATA_RAM_LAST_ADDRESS, port);
}

unsigned U2B2_RAM_UTIL::get_address_width_by_data_width_mode(unsigned mode) {
    for (auto const& row : s_address_widths)
        if (row.m_mode == mode)
            return row.m_address_width;
    // No return follows, so the function depends on this call not coming back. A mode such as 3,
    // which has no row, ends here.
    U2B2_CDB_FATAL(fmt::format("Unexpected RAM data width mode {}", static_cast<int>(mode)));
}

VTL_BOOL_VECTOR U2B2_RAM_UTIL::get_content(NODE_PTR const& node) {
    return node->get_bitvec_data(CGA_BITVEC_DATA_RAM_CONTENT);
}

CDB_RAM_PORT_ENUM U2B2_RAM_UTIL::get_content_view(NODE_PTR const& node) {
    return static_cast<CDB_RAM_PORT_ENUM>(node->get_enum_data(CGA_ENUM_DATA_RAM_CONTENT_VIEW).get_int());
}

// Callers in this code compare the result with 1 only; any other value is treated as physical port
// A.
int U2B2_RAM_UTIL::get_physical_port(NODE_PTR const& node) {
    return node->get_enum_data(CGA_ENUM_DATA_RAM_PHYSICAL_PORT).get_int();
}

void* U2B2_RAM_UTIL::get_slice_info(NODE_PTR const& node, OTERM_PTR const& oterm) {
    static BASIC_ATOM_TYPE_SYMBOL const lutram_symbol("LUTRAM");
    static BASIC_ATOM_TYPE_SYMBOL const ram_symbol("RAM");
    static OTERM_SYMBOL const port_a_out(U2B2_NETLIST::oterm_type_symbol(DB_OPORT_PORTADATAOUT));
    static OTERM_SYMBOL const port_b_out(U2B2_NETLIST::oterm_type_symbol(DB_OPORT_PORTBDATAOUT));
    U2B2_CDB_CHECK_MSG(oterm.get() != nullptr, "!oterm.is_null()");
    OTERM_SYMBOL const type(oterm->get_type());
    // The number becomes the first index of the RAM's two-dimensional table: 0 for port A's data
    // output, 1 for port B's.
    int port = 0;
    if (type != port_a_out) {
        U2B2_CDB_CHECK_MSG(type == port_b_out, "oterm->get_type() == \"PORTBDATAOUT\"");
        port = 1;
    }
    int const bit = oterm->get_index();
    BASIC_ATOM_TYPE_SYMBOL const basic_type(node->get_basic_type());
    // The LUTRAM table has no port dimension, so the output bit alone selects the entry.
    if (basic_type == lutram_symbol)
        return node->get_objptr_vec_data(CGA_OBJPTR_VEC_DATA_LUTRAM_SLICE_INFO, bit);
    U2B2_CDB_CHECK_MSG(basic_type == ram_symbol, "node->get_basic_type() == ram_symbol");
    return node->get_objptr_2d_data(CGA_OBJPTR_2D_DATA_RAM_SLICE_INFO, port, bit);
}

DB_INPUT_PORT_TYPE U2B2_RAM_UTIL::get_clock_used(NODE_PTR const& node, DB_INPUT_PORT_TYPE input) {
    // This holds for every query, including one about a port B input: port A's flags are checked
    // before the input is looked at.
    U2B2_CDB_CHECK_MSG(!flag(node, CDB_RAM_PORT_A, CDB_RAM_FLAG_INPUT_CLOCK1),
                       "Port A input clock should always be clock 0");
    DB_INPUT_PORT_TYPE port_b_clock = U2B2_RAM_NO_PORT;
    // Port B has an input clock only in a dual-port RAM and only when flagged as clocked.
    // Otherwise the variable keeps U2B2_RAM_NO_PORT, which is then the answer for every port B
    // input.
    if (is_dual_port(node) && flag(node, CDB_RAM_PORT_B, CDB_RAM_FLAG_INPUT_CLOCKED))
        port_b_clock = flag(node, CDB_RAM_PORT_B, CDB_RAM_FLAG_INPUT_CLOCK1) ? DB_IPORT_CLK1 : DB_IPORT_CLK0;
    // Port A needs no flag test here, because the check at the top has already ruled out clock 1.
    if (std::ranges::find(s_port_a_inputs, input) != std::end(s_port_a_inputs))
        return DB_IPORT_CLK0;
    if (std::ranges::find(s_port_b_inputs, input) != std::end(s_port_b_inputs))
        return port_b_clock;
    U2B2_CDB_FATAL("Unsupported input port for clock found");
}

DB_INPUT_PORT_TYPE U2B2_RAM_UTIL::get_clock_used(NODE_PTR const& node, DB_OUTPUT_PORT_TYPE output) {
    // Both clocks are worked out before the switch, so asking about one output also reads the
    // other port's flags.
    DB_INPUT_PORT_TYPE const port_a_clock = output_clock(node, CDB_RAM_PORT_A);
    DB_INPUT_PORT_TYPE const port_b_clock = output_clock(node, CDB_RAM_PORT_B);
    switch (output) {
    case DB_OPORT_PORTADATAOUT: return port_a_clock;
    case DB_OPORT_PORTBDATAOUT: return port_b_clock;
    default: U2B2_CDB_FATAL("Unsupported output port for clock found");
    }
}

DB_INPUT_PORT_TYPE U2B2_RAM_UTIL::get_clear_used(NODE_PTR const& node, DB_INPUT_PORT_TYPE input) {
    CDB_RAM_PORT_ENUM port = CDB_RAM_PORT_A;
    // Of the inputs, only the two read enables are accepted; address, data or write-enable ports
    // end in the fatal branch.
    switch (input) {
    case DB_IPORT_PORTARE: port = CDB_RAM_PORT_A; break;
    case DB_IPORT_PORTBRE: port = CDB_RAM_PORT_B; break;
    default: U2B2_CDB_FATAL("Unsupported input port for clear found");
    }
    if (!flag(node, port, CDB_RAM_FLAG_INPUT_CLEAR))
        return U2B2_RAM_NO_PORT;
    // Port A's input clear has no choice of line: once the clear flag is set, the answer is CLR0.
    // Only port B goes on to the CLEAR1 flag.
    if (port == CDB_RAM_PORT_A)
        return DB_IPORT_CLR0;
    if (!is_dual_port(node))
        return U2B2_RAM_NO_PORT;
    return flag(node, CDB_RAM_PORT_B, CDB_RAM_FLAG_INPUT_CLEAR1) ? DB_IPORT_CLR1 : DB_IPORT_CLR0;
}

DB_INPUT_PORT_TYPE U2B2_RAM_UTIL::get_clear_used(NODE_PTR const& node, DB_OUTPUT_PORT_TYPE output) {
    CDB_RAM_PORT_ENUM port = CDB_RAM_PORT_A;
    switch (output) {
    case DB_OPORT_PORTADATAOUT: port = CDB_RAM_PORT_A; break;
    case DB_OPORT_PORTBDATAOUT: port = CDB_RAM_PORT_B; break;
    default: U2B2_CDB_FATAL("Unsupported output port for clear found");
    }
    if (!flag(node, port, CDB_RAM_FLAG_OUTPUT_CLEAR))
        return U2B2_RAM_NO_PORT;
    if (port == CDB_RAM_PORT_B && !is_dual_port(node))
        return U2B2_RAM_NO_PORT;
    // Unlike the input clear, either port's output clear can select CLR1, so the flag is read on
    // the port in question.
    return flag(node, port, CDB_RAM_FLAG_OUTPUT_CLEAR1) ? DB_IPORT_CLR1 : DB_IPORT_CLR0;
}

DB_INPUT_PORT_TYPE U2B2_RAM_UTIL::get_enable_for_clock(NODE_PTR const& node, DB_INPUT_PORT_TYPE clock,
                                                       REGISTER_TYPE register_type) {
    // U2B2_RAM_NO_PORT, which get_clock_used returns for an unclocked register, is fatal here;
    // callers have to test for it first.
    if (clock != DB_IPORT_CLK0)
        U2B2_CDB_CHECK_MSG(clock == DB_IPORT_CLK1, "clock == DB_CLOCK1");
    for (ENABLE_RULE const& rule : enable_rules(register_type, clock == DB_IPORT_CLK1))
        if (flag(node, rule.m_port, rule.m_flag))
            return rule.m_enable;
    return U2B2_RAM_NO_PORT;
}

void U2B2_RAM_UTIL::set_mif(VTL_BOOL_VECTOR& content, int new_literal, VTL_BOOL_VECTOR const& old_content,
                            int column, int offset, int logical_depth, int depth) {
    // The old content is stored column by column. With a logical depth of 512, column 3 occupies
    // bits 1536 up to, but not including, 2048.
    int const start = logical_depth * column;
    int const end = start + logical_depth;
    if (cfg_is_on("u2b2_ram_block_debug", false)) {
        u2b2_cdb_msg_debug("set_mif, start = %d", start);
        u2b2_cdb_msg_debug("set_mif, end = %d", end);
        u2b2_cdb_msg_debug("set_mif, old_content_size = %d", static_cast<int>(old_content.size()));
        u2b2_cdb_msg_debug("set_mif, new_content_size = %d", static_cast<int>(content.size()));
        u2b2_cdb_msg_debug("set_mif, new_literal = %d", new_literal);
        u2b2_cdb_msg_debug("set_mif, logical_depth = %d", logical_depth);
    }
    // An empty target returns before the size check, which it would fail for any column after the
    // first.
    if (content.empty())
        return;
    U2B2_CDB_CHECK(content.size() >= (unsigned)(new_literal * logical_depth));
    if (old_content.empty())
        return;
    U2B2_CDB_CHECK_MSG(old_content.size() >= (unsigned)end, "old_content.size() >= (unsigned) end");
    // The stride is the block's depth, not the slice's. With new_literal 5, depth 1024, offset 0
    // and logical depth 512, the column fills bits 5120 to 5631 and leaves 5632 to 6143 untouched.
    int const destination = new_literal * depth + offset;
    // The two checks above leave the destination unbounded; a column that would run past the block's
    // content stops the run rather than spill into memory that is not the content's.
    U2B2_CDB_CHECK_MSG(destination >= 0 &&
                           static_cast<unsigned>(destination + logical_depth) <= content.size(),
                       "RAM content column runs past the end of the block content");
    cdb_ram_copy(old_content, start, end, content, destination);
}

void U2B2_RAM_UTIL::pre_process_memory_initialization(U2B2_CONFIG const* config, int n,
                                                      VTL_BOOL_VECTOR* out) {
    u2b2_cdb_msg_debug("U2B2: entering pre_process_memory_initialization");
    bool const debug = cfg_is_on("u2b2_ram_block_debug", false);
    U2B2_CDB_CHECK(config->get_netlist_bridge() != NULL);
    U2B2_NETLIST::NETLIST* const atoms = config->get_netlist_bridge()->get_atom_netlist();

    // The two halves: physical port 0 and, in pack mode, physical port 1; a later atom overwrites its half.
    HALF halves[2];
    // Lowest sub-location among the physical port B slices. Starting at 40, it comes out right
    // only while that lowest slice sits at 40 or below; it is not used when no slice is on port B.
    int min_sub = 40;
    bool pack_mode = false;
    // This pass has to finish before any content is copied, since the column strides, the total
    // size and min_sub depend on all the atoms.
    for (unsigned const id : config->m_atom_ids) {
        NODE_PTR const node = atoms->get_node(id);
        U2B2_CDB_CHECK_MSG(node, "RAM atom of the configuration is not in the atom netlist");
        if (get_physical_port(node) == 1) {
            min_sub = std::min(min_sub, static_cast<int>(config->get_location(id, false).subloc()));
            // A slice on physical port B takes its mode from its own port A, without asking for
            // the content view.
            unsigned const mode = get_data_width_mode(node, CDB_RAM_PORT_A);
            halves[1] = {mode, get_address_width_by_data_width_mode(mode)};
            pack_mode = true;
        } else {
            CDB_RAM_PORT_ENUM const view = get_content_view(node) == 1 ? CDB_RAM_PORT_B : CDB_RAM_PORT_A;
            unsigned const mode = get_data_width_mode(node, view);
            halves[0] = {mode, get_address_width_by_data_width_mode(mode)};
        }
    }
    // In pack mode each half keeps half the depth. A half of width mode 0 holds no bits and has no depth to
    // halve: its address width stays 0 rather than turning into a negative shift.
    if (pack_mode)
        for (HALF& half : halves)
            if (half.m_address_width > 0)
                --half.m_address_width;
    // Two packed halves of mode 20 have 512 words each and give 10240 + 10240 = 20480 bits.
    // Without packing, halves[1] keeps width mode 0 and adds nothing.
    int const total = halves[1].bits() + halves[0].bits();
    if (total <= 0)
        return;

    VTL_BOOL_VECTOR content(static_cast<unsigned>(total));
    // Port B's columns start here, so n / 2 has to be at least the bit count of halves[0] to keep
    // the halves apart. With n = 20480 and a packed mode 20 half, both are 10240.
    int const pack_mode_offset = n / 2;
    for (unsigned const id : config->m_atom_ids) {
        NODE_PTR const node = atoms->get_node(id);
        CDB_RAM_PORT_ENUM const view = get_content_view(node);
        int const width = static_cast<int>(get_data_width(node, view));
        int const sub = config->get_location(id, false).subloc();
        bool const on_port_b = get_physical_port(node) == 1;
        // Port B slices are renumbered from 0, because their offset into the content is added
        // separately. If they sit at sub-locations 20 and 21, min_sub is 20 and the indexes are 0
        // and 1.
        int const slice_bus_index = on_port_b ? sub - min_sub : sub;
        int const depth = on_port_b ? halves[1].words() : halves[0].words();
        int const offset = on_port_b ? pack_mode_offset : 0;
        VTL_BOOL_VECTOR const old_content = get_content(node);
        for (int bit = 0; bit < width; ++bit) {
            int const logical_depth = static_cast<int>(get_last_address(node, view)) + 1 -
                                      static_cast<int>(get_first_address(node, view));
            // Slices are laid side by side: width 4, index 3 and bit 2 give column 14. This works
            // only if the slices of a half share one data width; otherwise columns would overlap
            // or leave gaps.
            int const new_lit = width * slice_bus_index + bit;
            if (debug) {
                u2b2_cdb_msg_debug("pre-process, cur_slice_size = %d", static_cast<int>(old_content.size()));
                u2b2_cdb_msg_debug("pre-process, pack_mode_offset = %d", offset);
                u2b2_cdb_msg_debug("pre-process, dest_index = %d", new_lit * halves[0].words() + offset);
                u2b2_cdb_msg_debug("pre-process, slice_bus_index = %d", slice_bus_index);
                u2b2_cdb_msg_debug("pre-process, slice_data_width = %d", width);
                u2b2_cdb_msg_debug("pre-process, first - last = %d", logical_depth);
                u2b2_cdb_msg_debug("pre-process, new_lit = %d", new_lit);
            }
            // The bit is the column within the slice, new_lit the column within the half; set_mif
            // stops the run if either range does not fit its vector.
            set_mif(content, new_lit, old_content, bit, offset, logical_depth, depth);
        }
        if (debug)
            dump_rows("pre_process: old_content Row %d:  %s", old_content);
    }
    *out = std::move(content);
    // The dump reads *out because content has already been moved from.
    if (debug)
        dump_rows("pre_process: new_content Row %d:  %s", *out);
}
