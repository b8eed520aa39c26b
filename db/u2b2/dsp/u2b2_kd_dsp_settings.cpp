// The settings steps of the DSP creator: pre-adder, coefficients and signedness; programmable inversion;
// systolic register, accumulator, chaining and cascade; registers and clocks. Each reads the MAC atom and
// what earlier steps left in the property table.
#include "db/u2b2/dsp/u2b2_kd_dsp_config_creator_module.h"

#include "db/u2b2/netlist/u2b2_atom_netlist.h"
#include "host/core/mem_containers.h"
#include "host/design/cdb_chip_db_entry.h"

#include <string>

using U2B2_NETLIST::ITERM_PTR;
using U2B2_NETLIST::NODE;
using U2B2_NETLIST::NODE_PTR;
using U2B2_NETLIST::OTERM_PTR;

namespace {

/// The symbol of a name of this file's tables, interned on first use. The tables' texts live as long as the
/// program, so their addresses key the cache.
BCM_SYMBOL bcm(char const* name) {
    // Equal texts at two addresses take two entries but hold equal symbols. A name built in a
    // temporary buffer must not be passed in, because its address could later stand for another
    // text.
    static MEM_UNORDERED_MAP<char const*, BCM_SYMBOL> interned;
    // One lookup serves both cases: a new key gets an empty symbol first, which is filled in at
    // once, and a known key returns what is stored.
    auto [at, is_new] = interned.try_emplace(name);
    if (is_new)
        at->second = BCM_SYMBOL(name);
    return at->second;
}

ITERM_SYMBOL iterm_symbol(DB_INPUT_PORT_TYPE type) {
    return ITERM_SYMBOL(U2B2_NETLIST::iterm_type_symbol(type));
}

OTERM_SYMBOL oterm_symbol(DB_OUTPUT_PORT_TYPE type) {
    return OTERM_SYMBOL(U2B2_NETLIST::oterm_type_symbol(type));
}

} // namespace

// ---- Pre-adder, coefficients and signedness

void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::populate_config_preadder_coef(NODE* node,
                                                                      VSYM_PROPERTY_TABLE& properties) {
    static BCM_SYMBOL const preadder_key("DSP_PREADDER_EN");
    static BCM_SYMBOL const coef_low_key("DSP_COEF_L");
    static BCM_SYMBOL const coef_high_key("DSP_COEF_H");
    static BCM_SYMBOL const en_coef_key("DSP_EN_COEF");
    // First of all steps, so that a mode of neither style stops the run after the mode settings alone.
    bool const style27 = operation_mode_style(properties) == 1;
    // The A-side sources choose the settings written below: op_src_may the pre-adder, op_src_max
    // the coefficient enable. The B-side sources are read for the checks.
    int const op_src_max = node->get_enum_data(DSP_PARAM::OP_SRC_MAX).get_int();
    int const op_src_may = node->get_enum_data(DSP_PARAM::OP_SRC_MAY).get_int();
    int const op_src_mbx = node->get_enum_data(DSP_PARAM::OP_SRC_MBX).get_int();
    int const op_src_mby = node->get_enum_data(DSP_PARAM::OP_SRC_MBY).get_int();
    bool const preadder_subtract_a = node->get_bool_data(DSP_PARAM::PREADDER_SUBTRACT_A);
    bool const preadder_subtract_b = node->get_bool_data(DSP_PARAM::PREADDER_SUBTRACT_B);

    U2B2_CDB_CHECK(op_src_max != CDB_MAC_OP_SRC_MAX);
    U2B2_CDB_CHECK(op_src_may != CDB_MAC_OP_SRC_MAX);
    U2B2_CDB_CHECK(op_src_mbx != CDB_MAC_OP_SRC_MAX);
    U2B2_CDB_CHECK(op_src_mby != CDB_MAC_OP_SRC_MAX);
    // A single pre-adder symbol is written for the whole block, and its direction comes from
    // preadder_subtract_a. If the B side uses the pre-adder as well, a differing subtract flag
    // could not be expressed.
    if (op_src_mbx == CDB_MAC_OP_SRC_PREADDER || op_src_mby == CDB_MAC_OP_SRC_PREADDER)
        U2B2_CDB_CHECK(preadder_subtract_b == preadder_subtract_a);

    // The subtract flag counts only once op_src_may selects the pre-adder; with another source the
    // result is the disabled value, whatever the flag says.
    char const* const preadder = op_src_may != CDB_MAC_OP_SRC_PREADDER ? "PREADDER_EN_PREADDER_DISABLED"
                                 : preadder_subtract_a                 ? "PREADDER_EN_PREADDER_SUB_MODE"
                                                                       : "PREADDER_EN_PREADDER_ADD_MODE";
    properties.set_symbol(preadder_key, bcm(preadder));

    // Each bank packs eight fields of 18 bits, with bit b of field f at 18 * f + b; bit 5 of field
    // 2 sits at 41.
    VTL_BOOL_VECTOR low(144);
    VTL_BOOL_VECTOR high(144);
    for (unsigned field = 0; field < 8; ++field) {
        int const v = node->get_int_data(DSP_PARAM::COEF_LOW[field]);
        int const w = node->get_int_data(DSP_PARAM::COEF_HIGH[field]);
        // Shifting as unsigned keeps a negative coefficient from being handled as a signed shift.
        auto const uv = static_cast<unsigned>(v);
        // In the 27-bit style one coefficient spans both banks: bits 0 to 17 go low, bits 18 to 26
        // go high, and the COEF_HIGH parameter is ignored. A value of 0x40001 has bits 0 and 18
        // set, so the low field is 1 and the high field is 1. Stored as complements, each field
        // then holds 0 at bit 0 and 1 at its other 17 bits.
        unsigned const high_value = style27 ? (uv >> 18) & 0x1FF : static_cast<unsigned>(w);
        // Bits of a value beyond the 18 of its field are dropped without a check.
        for (unsigned bit = 0; bit < 18; ++bit) {
            // Each bank holds the complement of its fields.
            low.set_value(18 * field + bit, !((uv >> bit) & 1));
            high.set_value(18 * field + bit, !((high_value >> bit) & 1));
        }
    }
    properties.set_bit_vector(coef_low_key, low);
    properties.set_bit_vector(coef_high_key, high);
    // Both banks are written even when this flag comes out false.
    properties.set_bool(en_coef_key, op_src_max == 0);
}

// Chooses a signed or unsigned name for four operands. In the 27-bit style the A operands take the
// flags of the B operands, so AX matches BX and AY matches BY; otherwise each A operand has its
// own 18x19 flag. With SIGNED_BX true and SIGNED_AX_18X19 false, AX is signed in the 27-bit style
// and unsigned in the other.
void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::populate_config_signed(NODE* node, VSYM_PROPERTY_TABLE& properties) {
    bool const flag_483 = node->get_bool_data(DSP_PARAM::SIGNED_BX);
    bool const flag_482 = node->get_bool_data(DSP_PARAM::SIGNED_BY);
    bool const flag_480 = node->get_bool_data(DSP_PARAM::SIGNED_AX_18X19);
    bool const flag_481 = node->get_bool_data(DSP_PARAM::SIGNED_AY_18X19);
    bool const style27 = operation_mode_style(properties) == 1;
    struct OPERAND {
        // One row per operand: the property to write, the value for either outcome, and the flag
        // that decides between them.
        char const* m_key;
        char const* m_signed;
        char const* m_unsigned;
        bool m_flag;
    };
    OPERAND const operands[] = {
        {"DSP_SIGN_AX", "SIGNED_VALUE_ON_AX", "UNSIGNED_VALUE_ON_AX", style27 ? flag_483 : flag_480},
        {"DSP_SIGN_AY", "SIGNED_VALUE_ON_AY", "UNSIGNED_VALUE_ON_AY", style27 ? flag_482 : flag_481},
        {"DSP_SIGN_BX", "SIGNED_VALUE_ON_BX", "UNSIGNED_VALUE_ON_BX", flag_483},
        {"DSP_SIGN_BY", "SIGNED_VALUE_ON_BY", "UNSIGNED_VALUE_ON_BY", flag_482},
    };
    for (OPERAND const& operand : operands)
        properties.set_symbol(bcm(operand.m_key),
                              bcm(operand.m_flag ? operand.m_signed : operand.m_unsigned));
}

// ---- Programmable inversion

namespace {

/// The atom inputs whose bits go into "DSP_PROGINV": width and port type.
constexpr struct {
    // The width is an upper bound for the search, not a promise that the atom has the bits. The
    // widths add up to 141 while "DSP_PROGINV" has 108 positions; bits absent from the atom are
    // skipped.
    int m_width;
    DB_INPUT_PORT_TYPE m_type;
} s_proginv_input_ports[] = {
    {27, DB_IPORT_AX}, {27, DB_IPORT_AY}, {26, DB_IPORT_AZ},      {18, DB_IPORT_BX},
    {19, DB_IPORT_BY}, {18, DB_IPORT_BZ}, {3, DB_IPORT_COEFSELA}, {3, DB_IPORT_COEFSELB},
};

/// Where the 18-bit field of each IP data port starts in "DSP_PROGINV".
constexpr int s_proginv_ip_offsets[6] = {90, 72, 54, 36, 18, 0};

/// The control inputs with a programmable inverter of their own.
constexpr struct {
    // The index separates the bits of one port, so the three enables, three clocks and two clears
    // each have a property of their own.
    DB_INPUT_PORT_TYPE m_type;
    unsigned short m_index;
    char const* m_property;
} s_pgm_invert_control_ports[] = {
    {DB_IPORT_ACCUMULATE, 0, "DSP_PGM_INVERT_FOR_ACC"}, {DB_IPORT_LOADCONST, 0, "DSP_PGM_INVERT_FOR_PRELOAD"},
    {DB_IPORT_NEGATE, 0, "DSP_PGM_INVERT_FOR_DEC"},     {DB_IPORT_SUB, 0, "DSP_PGM_INVERT_FOR_SUB"},
    {DB_IPORT_ENA, 0, "DSP_PGM_INVERT_FOR_CE0"},        {DB_IPORT_ENA, 1, "DSP_PGM_INVERT_FOR_CE1"},
    {DB_IPORT_ENA, 2, "DSP_PGM_INVERT_FOR_CE2"},        {DB_IPORT_CLK, 0, "DSP_PGM_INVERT_FOR_CLK_SMUX0"},
    {DB_IPORT_CLK, 1, "DSP_PGM_INVERT_FOR_CLK_SMUX1"},  {DB_IPORT_CLK, 2, "DSP_PGM_INVERT_FOR_CLK_SMUX2"},
    {DB_IPORT_ACLR, 0, "DSP_PGM_INVERT_FOR_NCLR0"},     {DB_IPORT_ACLR, 1, "DSP_PGM_INVERT_FOR_NCLR1"},
};

/// The chip's atom of that id: found by id where the netlist keeps atoms at their ids, else by a walk over
/// its atoms. Null when the chip has none.
CDB_ATOM_NODE* find_chip_atom(CDB_CHIP_DB_ENTRY* chip, unsigned id) {
    // A null chip is treated like a chip without a netlist, so the caller has one null result to
    // check.
    CDB_ATOM_NETLIST* const netlist = chip ? chip->get_atom_netlist() : nullptr;
    if (netlist == nullptr)
        return nullptr;
    // Using the id as a position is a shortcut that must be confirmed: the atom found there may
    // carry another id, and then the walk below decides.
    if (id < netlist->size()) {
        CDB_ATOM_NODE* const at_id = netlist->get_node(id);
        if (at_id && at_id->get_id() == id)
            return at_id;
    }
    // The list can hold empty entries, so the pointer is tested before its id is read.
    for (auto it = netlist->begin_node_list(); it != netlist->end_node_list(); ++it)
        if (it.operator->() != nullptr && it->get_id() == id)
            return it.operator->();
    return nullptr;
}

} // namespace

// Decides inversion in three steps. An absent or unconnected term is not inverted, a driven term
// follows its own flag, and a connected term without a source is taken as a constant.
bool U2B2_KD_DSP_CONFIG_CREATOR_MODULE::populate_is_iterm_inverted(CDB_ATOM_NODE* atom, CDB_ATOM_ITERM* iterm,
                                                                   DB_INPUT_PORT_TYPE type) {
    if (iterm == nullptr || !iterm->is_connected())
        return false;
    if (iterm->get_source() != nullptr)
        return iterm->is_inverted();
    // A tie inverts where its constant differs from what the port reads when it floats.
    bool const tied_high = U2B2_NETLIST::is_vcc_term(iterm);
    // Any tie that is not high counts as low. On a port that floats high, a low tie gives false !=
    // true, hence inverted, while a high tie gives true != true, hence not inverted.
    return tied_high != atom->floats_high(type);
}

void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::populate_config_inverter(NODE* node, VSYM_PROPERTY_TABLE& properties,
                                                                 CDB_CHIP_DB_ENTRY* chip) {
    static BCM_SYMBOL const proginv_key("DSP_PROGINV");
    // The node passed in supplies just its id; the terms and their inversion are read from the
    // chip's own atom with that id.
    CDB_ATOM_NODE* const chip_node = find_chip_atom(chip, node->get_id());
    U2B2_CDB_CHECK(chip_node != NULL);

    // Starts as all true because the whole vector is flipped at the end, which turns positions
    // that no term reached into 0.
    VTL_BOOL_VECTOR inverted_bits(108, true);
    VTL_BOOL_VECTOR dsp_proginv_set(108, false);
    for (auto const& row : s_proginv_input_ports) {
        VSYM const logical_type = dsp_bcm_port_type(row.m_type);
        for (int logic_index = 0; logic_index < row.m_width; ++logic_index) {
            CDB_ATOM_ITERM* const iterm = chip_node->get_input_term_by_type(row.m_type, logic_index);
            if (iterm == nullptr)
                continue;
            IP_INPUT_PORT_TYPE physical_type{};
            int physical_index = 0;
            // The placement depends on the operation mode in the property table, so the mode
            // settings must already be there. A term that exists but has no IP position trips the
            // check.
            U2B2_CDB_CHECK(find_input_ip_from_logical(properties, logical_type, logic_index, &physical_type,
                                                      &physical_index));
            // Ports are laid out in falling order: port 5 fills positions 0 to 17 and port 0 fills
            // 90 to 107. Port 2, bit 4 lands at 54 + 4 = 58. The offset table has six entries, so
            // the physical type must be a data port from 0 to 5.
            unsigned const prog_inv_index =
                static_cast<unsigned>(s_proginv_ip_offsets[physical_type] + physical_index);
            bool const inverted = populate_is_iterm_inverted(chip_node, iterm, row.m_type);
            inverted_bits.set_value(prog_inv_index, inverted);
            U2B2_CDB_CHECK(!dsp_proginv_set[prog_inv_index]);
            dsp_proginv_set.set_value(prog_inv_index, inverted);
        }
    }
    // Reached positions hold 0 where inverted and 1 where not; unreached positions hold 0.
    for (unsigned position = 0; position < 108; ++position)
        inverted_bits.set_value(position, !inverted_bits[position]);
    properties.set_bit_vector(proginv_key, inverted_bits);

    for (auto const& row : s_pgm_invert_control_ports) {
        // A missing term gives the default value, whereas a term that exists but is unconnected
        // gives "UNINVERTED", since the helper reports false for it.
        CDB_ATOM_ITERM* const iterm = chip_node->get_input_term_by_type(row.m_type, row.m_index);
        char const* const value = iterm == nullptr                                           ? "DEFAULT"
                                  : populate_is_iterm_inverted(chip_node, iterm, row.m_type) ? "INVERTED"
                                                                                             : "UNINVERTED";
        properties.set_symbol(bcm(row.m_property), bcm(value));
    }
}

// ---- Systolic register, accumulator, chaining and cascade

void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::populate_systolic_register(NODE* /*node*/,
                                                                   VSYM_PROPERTY_TABLE& table) {
    // Derived wholly from the integer mode, so the step that stores "DSP_MODE_INT" has to run
    // first; mode 5 alone enables the register.
    static BCM_SYMBOL const mode_int_key("DSP_MODE_INT");
    static BCM_SYMBOL const key("DSP_SYSTOLIC_REG_EN");
    bool const systolic = table.get_int(mode_int_key) == 5;
    table.set_symbol(key, bcm(systolic ? "ENABLED" : "DISABLED"));
}

// Stores the load constant as six complemented bits. A constant of 5 has bits 0 and 2 set, so
// those two positions hold 0 and the other four hold 1.
void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::populate_accumulate(NODE* node, VSYM_PROPERTY_TABLE& table) {
    static BCM_SYMBOL const preload_key("DSP_PRELOAD");
    static BCM_SYMBOL const double_key("DSP_DOUBLE_ACC_EN");
    unsigned const load_const_value = node->get_uint_data(DSP_PARAM::LOAD_CONST_VALUE);
    // Six bits are stored, so a larger value would lose its top part; 64 would be stored just like
    // 0.
    U2B2_CDB_CHECK(load_const_value <= 63);
    VTL_BOOL_VECTOR preload(6);
    for (unsigned bit = 0; bit < 6; ++bit)
        preload.set_value(bit, !((load_const_value >> bit) & 1));
    table.set_bit_vector(preload_key, preload);
    table.set_symbol(double_key,
                     bcm(node->get_bool_data(DSP_PARAM::DOUBLE_ACCUMULATE) ? "ENABLED" : "DISABLED"));
}

void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::populate_chining(NODE* node, VSYM_PROPERTY_TABLE& table,
                                                         CDB_CHIP_DB_ENTRY* /*chip*/) {
    static BCM_SYMBOL const chain_key("DSP_CHAIN");
    static BASIC_ATOM_TYPE_SYMBOL const mac("MAC");
    // Bit 0 stands for the whole chain output: whether the atom chains onward is judged from this
    // bit alone.
    OTERM_PTR const chain_out = node->get_oterm_by_type(oterm_symbol(DB_OPORT_CHAINOUT), 0);
    // With nothing chained onward the answer is known, and the method returns before any legality
    // check.
    if (!chain_out || !dsp_oterm_feeds(chain_out)) {
        table.set_symbol(chain_key, bcm("REGULAR"));
        return;
    }
    bool use_chainadder = false;
    // A chain output may drive at most one input; a second one trips the check inside the loop.
    int fanout_counter = 0;
    U2B2_NETLIST::ITERM_ITERATOR_PTR const end = chain_out->fanout_end();
    // The iterators are held through handles, so both the comparison and the step go through the
    // dereferenced objects; the handles themselves do not express the position.
    for (U2B2_NETLIST::ITERM_ITERATOR_PTR it = chain_out->fanout_begin(); *it != *end; ++*it) {
        ++fanout_counter;
        U2B2_CDB_CHECK(fanout_counter <= 1);
        ITERM_PTR const fanout = **it;
        // A null fanout becomes an empty node handle, so the check on the next line reports it
        // instead of a null being dereferenced here.
        NODE_PTR const dest_mac_atom = fanout ? fanout->get_my_node() : NODE_PTR();
        U2B2_CDB_CHECK_MSG(dest_mac_atom, "dest_mac_atom != NULL");
        U2B2_CDB_CHECK(dest_mac_atom->get_basic_type() == mac);
        // The setting follows the receiving MAC: this atom counts as chained when the next one
        // uses its chain adder.
        use_chainadder = dest_mac_atom->get_bool_data(DSP_PARAM::USE_CHAINADDER);
        // This looks the other way, at the present atom's own chain input. For an atom in the
        // middle of a chain, the setting therefore depends on its successor and the legality check
        // on its predecessor.
        populate_chining_legality(node, table);
    }
    table.set_symbol(chain_key, bcm(use_chainadder ? "CHAIN" : "REGULAR"));
}

// Checks that an atom using its chain adder is in a mode that allows it and that its full 64-bit
// chain input comes from one MAC. It writes nothing to the table, and an atom that does not use
// the adder passes without further checks, as the first atom of a chain would.
void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::populate_chining_legality(NODE* node, VSYM_PROPERTY_TABLE& table) {
    static BCM_SYMBOL const mode_int_key("DSP_MODE_INT");
    static BASIC_ATOM_TYPE_SYMBOL const mac("MAC");
    int const mode = table.get_int(mode_int_key);
    if (!node->get_bool_data(DSP_PARAM::USE_CHAINADDER))
        return;
    U2B2_CDB_CHECK_MSG(mode == 4 || mode == 5 || mode == 7 || mode == 9,
                       "invalid DSP mode for \"use_chainadder = true\"");
    ITERM_SYMBOL const chain_in = iterm_symbol(DB_IPORT_CHAININ);
    // Every bit must come from the MAC that drives bit 0; any atom id, 0 included, may be that MAC.
    unsigned driving_mac_id = 0;
    // The whole bus must be present; a single missing, constant or undriven bit trips a check.
    for (unsigned short bit = 0; bit < 64; ++bit) {
        ITERM_PTR const iterm = node->get_iterm_by_type(chain_in, bit);
        U2B2_CDB_CHECK_MSG(iterm, "iterm != NULL");
        // Tested before the source is fetched, so a tied bit is reported as a constant and not as
        // a missing driver.
        U2B2_CDB_CHECK(!iterm->is_vcc_or_gnd());
        OTERM_PTR const oterm = iterm->get_source();
        U2B2_CDB_CHECK_MSG(oterm, "oterm != NULL");
        NODE_PTR const tmp_atom = oterm->get_my_node();
        U2B2_CDB_CHECK_MSG(tmp_atom, "tmp_atom != NULL");
        if (tmp_atom->get_basic_type() != mac) {
            std::string const message = std::string("Chain in driver was ") +
                                        tmp_atom->get_basic_type().cname() + "; expecting " + mac.cname();
            U2B2_CDB_FATAL(message);
        }
        // Bit 0 sets the reference for the other 63 bits, so it has to be visited first.
        if (bit == 0)
            driving_mac_id = tmp_atom->get_id();
        else
            U2B2_CDB_CHECK(driving_mac_id == tmp_atom->get_id());
    }
}

void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::populate_cascade_delay(NODE* node, VSYM_PROPERTY_TABLE& table) {
    // The style affects the first row alone. In the 27-bit style "DSP_CASCADE" reads the same
    // parameter as "DSP_CASCADE_1ST", so the two agree; otherwise it has an 18x19 parameter of its
    // own.
    bool const style27 = operation_mode_style(table) == 1;
    struct ROW {
        char const* m_key;
        CGA_BOOL_DATA_ENUM m_parameter;
    };
    ROW const rows[] = {
        {"DSP_CASCADE", style27 ? DSP_PARAM::CASCADE_FIRST : DSP_PARAM::CASCADE_18X19},
        {"DSP_CASCADE_1ST", DSP_PARAM::CASCADE_FIRST},
        {"DSP_DELAY_CASCADE_AY", DSP_PARAM::CASCADE_DELAY_AY},
        {"DSP_DELAY_CASCADE_BY", DSP_PARAM::CASCADE_DELAY_BY},
    };
    for (ROW const& row : rows)
        table.set_symbol(bcm(row.m_key), bcm(node->get_bool_data(row.m_parameter) ? "CASCADE" : "REGULAR"));
}

// ---- Registers and clocks

U2B2_DSP_ENUM_NAME const IP_REGISTER_BYPASS_TO_STRING_TABLE[18] = {
    {0, "DSP_INREG_CTRL_AX"},        {1, "DSP_INREG_CTRL_AY"},       {2, "DSP_INREG_CTRL_AZ"},
    {3, "DSP_INREG_CTRL_BX"},        {4, "DSP_INREG_CTRL_BY"},       {5, "DSP_INREG_CTRL_BZ"},
    {6, "DSP_IDIREG_DEC_CTRL"},      {7, "DSP_IDIREG_PRELOAD_CTRL"}, {8, "DSP_IDIREG_ACC_CTRL"},
    {9, "DSP_IDIREG_SUB"},           {10, "DSP_PREG_CTRL"},          {11, "DSP_PDIREG_DEC_CTRL"},
    {12, "DSP_PDIREG_PRELOAD_CTRL"}, {13, "DSP_PDIREG_ACC_CTRL"},    {14, "DSP_SYSPLREG_CTRL"},
    {15, "DSP_PLSYSREG_CTRL"},       {16, "DSP_OREG_CTRL"},          {17, "DSP_INVALID_CTRL"},
};

// Read by position in register_bank_handle, with the bank number as the index, so the order of the
// rows must follow the numbers in them.
U2B2_DSP_ENUM_NAME const IP_REGISTER_BANK_TO_STRING_TABLE[8] = {
    {0, "DSP_CLK_CTRL_AX17_0"},
    {1, "DSP_CLK_CTRL_AY17_0_AZ17_0"},
    {2, "DSP_CLK_CTRL_BX17_0"},
    {3, "DSP_CLK_CTRL_BY17_0_BZ17_0"},
    {4, "DSP_CLK_CTRL_DYNAMIC_CONTROL_INPUTS"},
    {5, "DSP_CLK_CTRL_PLREG"},
    {6, "DSP_CLK_CTRL_OPREG"},
    {7, "DSP_CLK_CTRL_INVALID"},
};

// Also read by position. The names serve two purposes: as the value stored for a bank, and as the
// key of a flag that marks the clock as used.
U2B2_DSP_ENUM_NAME const CLK_ENUM_TO_STRING_TABLE[5] = {
    {0, "NO_CLOCK"}, {1, "SMUX0"}, {2, "SMUX1"}, {3, "SMUX2"}, {4, "INVALID"},
};

namespace {

/// Register, bank and whether the bank is the dynamic-control-inputs bank, by register.
constexpr struct {
    // Read by register number, so row n must describe register n. Registers that share a bank
    // share one clock setting: 1 and 2 are in bank 1, 4 and 5 in bank 3, and 10 to 15 in bank 5.
    // Bank 4, with registers 6 to 9, is the one marked dynamic.
    int m_register;
    int m_bank;
    int m_dynamic_bank;
} ip_reg_bypass_to_bank_table[18] = {
    {0, 0, 0}, {1, 1, 0},  {2, 1, 0},  {3, 2, 0},  {4, 3, 0},  {5, 3, 0},  {6, 4, 1},  {7, 4, 1},  {8, 4, 1},
    {9, 4, 1}, {10, 5, 0}, {11, 5, 0}, {12, 5, 0}, {13, 5, 0}, {14, 5, 0}, {15, 5, 0}, {16, 6, 0}, {17, 7, 0},
};

/// The clock parameter of the registers that do not depend on the style.
constexpr struct {
    // Covers registers 6 to 16, with one pipeline parameter deciding registers 10 to 15. Registers
    // 0 to 5 are absent, which sends populate_register_clock on to the table below.
    CGA_ENUM_DATA_ENUM m_key;
    int m_register;
} cga_to_bypass_table[] = {
    {CGA_ENUM_DATA_MAC_CLOCK_DYNAMIC_PRELOAD, 7}, {CGA_ENUM_DATA_MAC_CLOCK_DYNAMIC_DEC, 6},
    {CGA_ENUM_DATA_MAC_CLOCK_DYNAMIC_SUB, 9},     {CGA_ENUM_DATA_MAC_CLOCK_DYNAMIC_ACC, 8},
    {CGA_ENUM_DATA_MAC_CLOCK_PIPELINE, 10},       {CGA_ENUM_DATA_MAC_CLOCK_PIPELINE, 11},
    {CGA_ENUM_DATA_MAC_CLOCK_PIPELINE, 12},       {CGA_ENUM_DATA_MAC_CLOCK_PIPELINE, 13},
    {CGA_ENUM_DATA_MAC_CLOCK_PIPELINE, 14},       {CGA_ENUM_DATA_MAC_CLOCK_PIPELINE, 15},
    {CGA_ENUM_DATA_MAC_CLOCK_OUTPUT, 16},
};

/// The clock parameter of the input registers, by style and condition.
constexpr struct {
    // For a given style, condition kind and value, each register has at most one row. Registers 0
    // and 3 depend on the coefficient condition, and 1, 2, 4 and 5 on the pre-adder condition. In
    // style 0, register 1 takes its clock from the AY parameter in the rows with value 0 and from
    // the BY parameter in those with value 1. In style 1 the pre-adder rows name the same
    // parameters for both values, but both sets are needed for a match to be found.
    int m_style27;
    int m_condition_kind;
    int m_condition_value;
    CGA_ENUM_DATA_ENUM m_key;
    int m_register;
} cga_to_bypass_complex_table[] = {
    {0, DSP_CONDITION_COEF, 0, CGA_ENUM_DATA_MAC_CLOCK_BX, 3},
    {0, DSP_CONDITION_COEF, 0, CGA_ENUM_DATA_MAC_CLOCK_AX, 0},
    {0, DSP_CONDITION_COEF, 1, CGA_ENUM_DATA_MAC_CLOCK_BX_COEF, 3},
    {0, DSP_CONDITION_COEF, 1, CGA_ENUM_DATA_MAC_CLOCK_AX_COEF, 0},
    {0, DSP_CONDITION_PREADDER, 0, CGA_ENUM_DATA_MAC_CLOCK_BY, 4},
    {0, DSP_CONDITION_PREADDER, 0, CGA_ENUM_DATA_MAC_CLOCK_BY, 5},
    {0, DSP_CONDITION_PREADDER, 0, CGA_ENUM_DATA_MAC_CLOCK_AY, 1},
    {0, DSP_CONDITION_PREADDER, 0, CGA_ENUM_DATA_MAC_CLOCK_AY, 2},
    {0, DSP_CONDITION_PREADDER, 1, CGA_ENUM_DATA_MAC_CLOCK_BY, 1},
    {0, DSP_CONDITION_PREADDER, 1, CGA_ENUM_DATA_MAC_CLOCK_Z_PREADDER, 2},
    {0, DSP_CONDITION_PREADDER, 1, CGA_ENUM_DATA_MAC_CLOCK_BY, 4},
    {0, DSP_CONDITION_PREADDER, 1, CGA_ENUM_DATA_MAC_CLOCK_Z_PREADDER, 5},
    {1, DSP_CONDITION_COEF, 0, CGA_ENUM_DATA_MAC_CLOCK_BX, 0},
    {1, DSP_CONDITION_COEF, 0, CGA_ENUM_DATA_MAC_CLOCK_BX, 3},
    {1, DSP_CONDITION_COEF, 1, CGA_ENUM_DATA_MAC_CLOCK_BX_COEF, 3},
    {1, DSP_CONDITION_COEF, 1, CGA_ENUM_DATA_MAC_CLOCK_AX_COEF, 0},
    {1, DSP_CONDITION_PREADDER, 0, CGA_ENUM_DATA_MAC_CLOCK_BY, 1},
    {1, DSP_CONDITION_PREADDER, 0, CGA_ENUM_DATA_MAC_CLOCK_BY, 4},
    {1, DSP_CONDITION_PREADDER, 0, CGA_ENUM_DATA_MAC_CLOCK_Z_27X27, 2},
    {1, DSP_CONDITION_PREADDER, 0, CGA_ENUM_DATA_MAC_CLOCK_Z_27X27, 5},
    {1, DSP_CONDITION_PREADDER, 1, CGA_ENUM_DATA_MAC_CLOCK_BY, 1},
    {1, DSP_CONDITION_PREADDER, 1, CGA_ENUM_DATA_MAC_CLOCK_Z_27X27, 2},
    {1, DSP_CONDITION_PREADDER, 1, CGA_ENUM_DATA_MAC_CLOCK_BY, 4},
    {1, DSP_CONDITION_PREADDER, 1, CGA_ENUM_DATA_MAC_CLOCK_Z_27X27, 5},
};

/// The clock and clear inputs, and the setting that says whether each comes from "LABCLK" or "LSIM".
constexpr struct {
    DB_INPUT_PORT_TYPE m_type;
    unsigned short m_index;
    char const* m_property;
} clock_mux_control_ports[] = {
    {DB_IPORT_CLK, 0, "DSP_CLK_SMUX0_CTRL"}, {DB_IPORT_CLK, 1, "DSP_CLK_SMUX1_CTRL"},
    {DB_IPORT_CLK, 2, "DSP_CLK_SMUX2_CTRL"}, {DB_IPORT_ACLR, 0, "DSP_NCLR0_CTRL"},
    {DB_IPORT_ACLR, 1, "DSP_NCLR1_CTRL"},
};

} // namespace

// Writes the clock settings of all registers, then those of the clock and clear inputs. It belongs
// after the mode, coefficient and pre-adder steps, because the choice of clock parameter is read
// from the property table.
void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::populate_clock(NODE* node, VSYM_PROPERTY_TABLE& properties) {
    // The rising order matters: registers of one bank are visited in turn, and the first one
    // normally fixes the bank's clock.
    for (int reg = IP_REGISTER_INREG_AX; reg <= IP_REGISTER_OREG; ++reg)
        populate_register_clock(node, properties, static_cast<IP_REGISTER_BYPASS>(reg));

    // These five banks get no clock whatever the atom holds.
    BCM_SYMBOL const no_clock = bcm(CLK_ENUM_TO_STRING_TABLE[CLK_NO_CLOCK].name);
    for (char const* key : {"DSP_CLK_CTRL_FPADDIPREG", "DSP_CLK_CTRL_FPOPREG", "DSP_CLK_CTRL_FPPLREG",
                            "DSP_CLK_CTRL_SYSPLREG", "DSP_CLK_CTRL_PLSYSREG"})
        properties.set_symbol(bcm(key), no_clock);

    for (auto const& row : clock_mux_control_ports) {
        ITERM_PTR const iterm = node->get_iterm_by_type(iterm_symbol(row.m_type), row.m_index);
        // A missing input, or one without a source, falls to "LSIM"; "LABCLK" needs both a source
        // and a global network.
        bool const from_global = iterm && iterm->get_source() && iterm->is_global();
        properties.set_symbol(bcm(row.m_property), bcm(from_global ? "LABCLK" : "LSIM"));
    }

    // All three clock-enable controls get the same fixed value, without a look at the atom's
    // enables.
    for (char const* key : {"DSP_CLK_SMUX0_CE_CTRL", "DSP_CLK_SMUX1_CE_CTRL", "DSP_CLK_SMUX2_CE_CTRL"})
        properties.set_symbol(bcm(key), bcm("PREMANMENTLT"));
}

// Finds the clock parameter that governs one register and hands it to register_bank_handle. The
// simple table is tried first; the conditional one is searched just for registers that the simple
// one lacks.
void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::populate_register_clock(NODE* node, VSYM_PROPERTY_TABLE& properties,
                                                                IP_REGISTER_BYPASS phy_register_bypass) {
    // Held as 0 or 1 so that it compares directly with the style column of the table.
    int const style27 = operation_mode_style(properties) == 1 ? 1 : 0;
    // Taken from the property table and not from the node, so the result depends on what earlier
    // steps stored there.
    DSP_INPUT_CHOICES const choices = dsp_read_input_choices(properties);
    bool found = false;
    for (auto const& row : cga_to_bypass_table) {
        if (row.m_register != phy_register_bypass)
            continue;
        found = true;
        register_bank_handle(node, properties, row.m_key, phy_register_bypass);
    }
    if (!found) {
        for (auto const& row : cga_to_bypass_complex_table) {
            if (row.m_style27 != style27 || row.m_register != phy_register_bypass ||
                !dsp_row_condition_holds(row.m_condition_kind, row.m_condition_value, choices.m_coef_enabled,
                                         choices.m_preadder_used))
                continue;
            found = true;
            register_bank_handle(node, properties, row.m_key, phy_register_bypass);
        }
    }
    // Catches a register without a row in either table, which would otherwise be left with no
    // setting at all.
    U2B2_CDB_CHECK_MSG(found, "REGISTER CGA NOT FOUND");
}

// Records two things for a register: whether it is bypassed, under its own name, and which clock
// its bank uses. It relies on neither key being left over from an earlier run, because an existing
// entry changes what happens.
void U2B2_KD_DSP_CONFIG_CREATOR_MODULE::register_bank_handle(NODE* node, VSYM_PROPERTY_TABLE& properties,
                                                             CGA_ENUM_DATA_ENUM key,
                                                             IP_REGISTER_BYPASS phy_register_bypass) {
    int const clock = node->get_enum_data(key).get_int();
    // The clock value indexes the name table below, so it is bounded here first.
    U2B2_CDB_CHECK_MSG(clock >= CLK_NO_CLOCK && clock <= CLK_SMUX2, "Unrecognizable clock type");
    // The name is looked up by position; this confirms that the row at that position belongs to
    // this register.
    U2B2_CDB_CHECK(phy_register_bypass == IP_REGISTER_BYPASS_TO_STRING_TABLE[phy_register_bypass].enum_name);

    BCM_SYMBOL const register_bypass_result = bcm(clock == CLK_NO_CLOCK ? "BYPASSED" : "REGISTERED");
    BCM_SYMBOL const phy_register_bypass_symbol =
        bcm(IP_REGISTER_BYPASS_TO_STRING_TABLE[phy_register_bypass].name);
    // A register may be handled more than once, but the outcomes have to agree; a later one never
    // overwrites the first.
    if (properties.has_symbol(phy_register_bypass_symbol))
        U2B2_CDB_CHECK(register_bypass_result == properties.get_symbol(phy_register_bypass_symbol));
    else
        properties.set_symbol(phy_register_bypass_symbol, register_bypass_result);

    auto const& bank = ip_reg_bypass_to_bank_table[phy_register_bypass];
    BCM_SYMBOL const bank_symbol = bcm(IP_REGISTER_BANK_TO_STRING_TABLE[bank.m_bank].name);
    BCM_SYMBOL const clock_symbol = bcm(CLK_ENUM_TO_STRING_TABLE[clock].name);
    // In bank 1, if register 1 has SMUX0 and register 2 has SMUX2, the bank keeps SMUX0 and the
    // second call returns here without flagging SMUX2. In the dynamic bank, if register 6 has no
    // clock and register 8 has SMUX1, the bank first holds "NO_CLOCK" and then "SMUX1".
    if (properties.has_symbol(bank_symbol)) {
        // The first register of a bank decides its clock, except that in the dynamic-control-inputs bank a
        // later register with a clock replaces it.
        if (bank.m_dynamic_bank == 0 || clock == CLK_NO_CLOCK)
            return;
    }
    // Reached when a bank's clock is set or replaced. A replaced clock keeps its flag, so in the
    // dynamic bank more than one flag can end up true.
    properties.set_bool(clock_symbol, true);
    properties.set_symbol(bank_symbol, clock_symbol);
}
