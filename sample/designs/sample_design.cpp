/*
 * Builds a small placed and connected netlist in a new chip entry, on a device that it opens first
 * because every place is looked up in the current device's die. Tables give the first six atoms
 * and their connections, with atoms named by their row number; the multipliers then get their
 * parameters, and helpers add further groups of atoms to the same netlist. The chip must hold the
 * netlist before the clocking is added, since that step reaches it through the chip.
 */
#include "sample/designs/sample_design.h"

#include "ddb/dev/model/dev_device.h"
#include "host/core/msg.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cga_interface.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_place_info.h"
#include "host/names/dev_family_enum.h"
#include "sample/designs/sample_clocking.h"
#include "sample/designs/sample_io.h"
#include "sample/designs/sample_logic.h"
#include "sample/designs/sample_lutram.h"
#include "sample/designs/sample_memory.h"
#include "sample/designs/sample_pads.h"
#include "sample/designs/sample_uib.h"

namespace {

struct PLACED_ATOM {
    CDB_ATOM_TYPE m_type;
    char const* m_name;
    DEV_ELEMENT_ENUM m_element;
    int m_x;
    int m_y;
    int m_sub_location;
    // Bit i is the output for input value i, with DATAA as the lowest bit of i. 0x5555 has the
    // even bits set, so the output is 1 when DATAA is 0, an inverter; 0xAAAA has the odd bits set
    // and passes DATAA on. Atoms that are no LUT carry 0.
    std::uint64_t m_lut_mask;
};

// By id.
constexpr PLACED_ATOM s_atoms[] = {
    {CDB_KORBANEL_IO_PAD, "top|pad_in", DEV_ELEMENT_IO_PAD, 0, 1, 0, 0},
    {CDB_KORBANEL_LCELL_COMB, "top|inv", DEV_ELEMENT_LUT_CELL, 1, 1, 0, 0x5555},
    {CDB_KORBANEL_FF, "top|state", DEV_ELEMENT_REGISTER, 1, 1, 1, 0},
    {CDB_KORBANEL_LCELL_COMB, "top|out", DEV_ELEMENT_LUT_CELL, 2, 1, 0, 0xAAAA},
    {CDB_KORBANEL_MAC, "top|mult", DEV_ELEMENT_DSP, 1, 0, 0, 0},
    {CDB_KORBANEL_FP_MAC, "top|fmult", DEV_ELEMENT_DSP, 2, 0, 0, 0},
};

// These two are row positions in the table above, counted from 0, and must change with it if a row
// is inserted before them.
constexpr unsigned FIXED_MAC = 4;
constexpr unsigned FLOATING_MAC = 5;

/// The multipliers' parameters: every one that the DSP settings read, 0 or false but for the mode, 18 by 19
/// in two halves (2), and operand source 1, which leaves the coefficients off.
constexpr CGA_ENUM_DATA_ENUM s_mac_enum_keys[] = {CGA_ENUM_DATA_MAC_MODE,
                                                  CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MAX,
                                                  CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MAY,
                                                  CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MBX,
                                                  CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MBY,
                                                  CGA_ENUM_DATA_MAC_CLOCK_AX_COEF,
                                                  CGA_ENUM_DATA_MAC_CLOCK_BX,
                                                  CGA_ENUM_DATA_MAC_CLOCK_DYNAMIC_DEC,
                                                  CGA_ENUM_DATA_MAC_CLOCK_AX,
                                                  CGA_ENUM_DATA_MAC_CLOCK_BX_COEF,
                                                  CGA_ENUM_DATA_MAC_CLOCK_Z_27X27,
                                                  CGA_ENUM_DATA_MAC_CLOCK_DYNAMIC_PRELOAD,
                                                  CGA_ENUM_DATA_MAC_CLOCK_BY,
                                                  CGA_ENUM_DATA_MAC_CLOCK_DYNAMIC_ACC,
                                                  CGA_ENUM_DATA_MAC_CLOCK_DYNAMIC_SUB,
                                                  CGA_ENUM_DATA_MAC_CLOCK_AY,
                                                  CGA_ENUM_DATA_MAC_CLOCK_OUTPUT,
                                                  CGA_ENUM_DATA_MAC_CLOCK_PIPELINE,
                                                  CGA_ENUM_DATA_MAC_CLOCK_Z_PREADDER};
constexpr CGA_BOOL_DATA_ENUM s_mac_bool_keys[] = {
    CGA_BOOL_DATA_MAC_PREADDER_SUBTRACT_A, CGA_BOOL_DATA_MAC_PREADDER_SUBTRACT_B,
    CGA_BOOL_DATA_MAC_SIGNED_AX_18X19,     CGA_BOOL_DATA_MAC_SIGNED_AY_18X19,
    CGA_BOOL_DATA_MAC_SIGNED_BY,           CGA_BOOL_DATA_MAC_SIGNED_BX,
    CGA_BOOL_DATA_MAC_DOUBLE_ACCUMULATE,   CGA_BOOL_DATA_MAC_USE_CHAINADDER,
    CGA_BOOL_DATA_MAC_CASCADE_18X19,       CGA_BOOL_DATA_MAC_CASCADE_DELAY_BY,
    CGA_BOOL_DATA_MAC_CASCADE_DELAY_AY,    CGA_BOOL_DATA_MAC_CASCADE_FIRST};
constexpr CGA_INT_DATA_ENUM s_mac_int_keys[] = {
    CGA_INT_DATA_MAC_COEF_LOW_0,  CGA_INT_DATA_MAC_COEF_LOW_1,  CGA_INT_DATA_MAC_COEF_LOW_2,
    CGA_INT_DATA_MAC_COEF_LOW_3,  CGA_INT_DATA_MAC_COEF_LOW_4,  CGA_INT_DATA_MAC_COEF_LOW_5,
    CGA_INT_DATA_MAC_COEF_LOW_6,  CGA_INT_DATA_MAC_COEF_LOW_7,  CGA_INT_DATA_MAC_COEF_HIGH_0,
    CGA_INT_DATA_MAC_COEF_HIGH_1, CGA_INT_DATA_MAC_COEF_HIGH_2, CGA_INT_DATA_MAC_COEF_HIGH_3,
    CGA_INT_DATA_MAC_COEF_HIGH_4, CGA_INT_DATA_MAC_COEF_HIGH_5, CGA_INT_DATA_MAC_COEF_HIGH_6,
    CGA_INT_DATA_MAC_COEF_HIGH_7};
constexpr CGA_UINT_DATA_ENUM s_mac_uint_keys[] = {CGA_UINT_DATA_MAC_LOAD_CONST_VALUE,
                                                  CGA_UINT_DATA_MAC_SUB_LOCATION};
constexpr int MAC_MODE_18X19 = 2;

} // namespace

// `mac` is the id of the multiplier's atom. Each listed key is written, zeros included, so
// whatever the atom held under these keys before is replaced and a second call changes nothing.
void host_set_sample_mac_parameters(CGA_INTERFACE& parameters, unsigned mac) {
    for (CGA_ENUM_DATA_ENUM const key : s_mac_enum_keys)
        parameters.set_enum(mac, key, 0);
    for (CGA_BOOL_DATA_ENUM const key : s_mac_bool_keys)
        parameters.set_bool(mac, key, false);
    for (CGA_INT_DATA_ENUM const key : s_mac_int_keys)
        parameters.set_int(mac, key, 0);
    for (CGA_UINT_DATA_ENUM const key : s_mac_uint_keys)
        parameters.set_uint(mac, key, 0);
    // Both keys are also in the enum list, so these writes must follow the loop that zeroes it.
    // The other three operand sources stay 0.
    parameters.set_enum(mac, CGA_ENUM_DATA_MAC_MODE, MAC_MODE_18X19);
    parameters.set_enum(mac, CGA_ENUM_DATA_MAC_OPERAND_SOURCE_MAX, 1);
}

namespace {

/// The data inputs of the fixed-point multiplier's mode, connected or not: A and B, X 18 bits and Y 19.
constexpr struct {
    DB_INPUT_PORT_TYPE m_type;
    unsigned m_width;
} s_fixed_mac_inputs[] = {{DB_IPORT_AX, 18}, {DB_IPORT_BX, 18}, {DB_IPORT_AY, 19}, {DB_IPORT_BY, 19}};

// Source and sink are atom ids. No bits are kept, because both ends of these connections use bit
// 0.
struct CONNECTION {
    unsigned m_source;
    DB_OUTPUT_PORT_TYPE m_output;
    unsigned m_sink;
    DB_INPUT_PORT_TYPE m_input;
};

// The pad runs through the inverter into the register and on to the output LUT. The last row leads
// the register back to the inverter's DATAB, which mask 0x5555 ignores; the register breaks the
// loop, so it is not a combinational one.
constexpr CONNECTION s_connections[] = {
    {0, DB_OPORT_COMBOUT, 1, DB_IPORT_DATAA},
    {1, DB_OPORT_COMBOUT, 2, DB_IPORT_DATAIN},
    {2, DB_OPORT_REGOUT, 3, DB_IPORT_DATAA},
    {2, DB_OPORT_REGOUT, 1, DB_IPORT_DATAB},
};

/// Indexed connections of the multipliers.
constexpr struct {
    // The rows join the multipliers in both directions, the fixed one's RESULTA to the floating
    // one and the floating one's RESULTB back, so both atoms must exist before the first row is
    // connected.
    unsigned m_source;
    DB_OUTPUT_PORT_TYPE m_output;
    unsigned m_output_bit;
    unsigned m_sink;
    DB_INPUT_PORT_TYPE m_input;
    unsigned m_input_bit;
} s_mac_connections[] = {
    {1, DB_OPORT_COMBOUT, 0, FIXED_MAC, DB_IPORT_AX, 3},
    {FIXED_MAC, DB_OPORT_RESULTA, 36, FLOATING_MAC, DB_IPORT_AX, 31},
    {FIXED_MAC, DB_OPORT_RESULTA, 37, FLOATING_MAC, DB_IPORT_AX, 9},
    {FLOATING_MAC, DB_OPORT_RESULTB, 0, FIXED_MAC, DB_IPORT_BY, 0},
};

// The coordinates in the atom table are meant for this part; another part must offer the same
// places, or the lookup yields the illegal id and the build's check fails.
constexpr char SAMPLE_PART[] = "KB120F484C2";

} // namespace

// The caller owns the returned chip. As a side effect the sample device becomes the current one,
// and it is not closed here.
std::unique_ptr<CDB_CHIP_DB_ENTRY> host_build_sample_design() {
    DEV_PART_ENUM const part = dstr_get_dev_part_enum_by_string(SAMPLE_PART);
    MSG_CHECK_MSG(DMGR_UTILITY::create_device(part), "The sample device cannot be opened");
    ZORD_PLACE_INFO const* const place =
        DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info()->get_place_info();

    auto chip = std::make_unique<CDB_CHIP_DB_ENTRY>();
    auto* const atoms = new CDB_ATOM_NETLIST;
    for (PLACED_ATOM const& row : s_atoms) {
        CDB_ATOM_NODE* const atom = atoms->create_node(row.m_type, row.m_name);
        // The sub-location tells apart atoms in one tile: "top|inv" and "top|state" both stand at
        // (1, 1), at 0 and 1.
        unsigned const gid = place->get_global_id(0, row.m_x, row.m_y, row.m_sub_location);
        MSG_CHECK_MSG(gid != ZORD_ILLEGAL_GID, "The sample design names a place that the device lacks");
        atom->set_location(row.m_element, gid);
        atom->set_lutmask(row.m_lut_mask);
    }
    for (CONNECTION const& row : s_connections)
        atoms->connect(atoms->get_node(row.m_source), row.m_output, 0, atoms->get_node(row.m_sink),
                       row.m_input, 0);
    // Makes 18 + 18 + 19 + 19 = 74 input terms, so that the unconnected bits exist too. Two of
    // them, AX[3] and BY[0], get their source in the next loop. The floating multiplier has no
    // such step and gets terms only for the bits it connects.
    for (auto const& input : s_fixed_mac_inputs)
        for (unsigned bit = 0; bit < input.m_width; ++bit)
            atoms->create_input_term(atoms->get_node(FIXED_MAC), input.m_type, bit);
    for (auto const& row : s_mac_connections)
        atoms->connect(atoms->get_node(row.m_source), row.m_output, row.m_output_bit,
                       atoms->get_node(row.m_sink), row.m_input, row.m_input_bit);
    // The parameters live on the atoms; the interface only writes them.
    CGA_INTERFACE parameters(atoms);
    for (unsigned const mac : {FIXED_MAC, FLOATING_MAC})
        host_set_sample_mac_parameters(parameters, mac);
    // The helpers come after the table's atoms, so that those keep ids 0 to 5, on which the
    // connection rows rely.
    host_add_sample_logic(*atoms, *place, parameters);
    host_add_sample_uib(atoms, place);
    host_add_sample_io(atoms, place);
    host_add_sample_memory(*atoms, *place);
    host_add_sample_lutram(*atoms, *place);
    chip->set_atom_netlist(atoms);
    // The clocking column's x is the design size's m_nx, and its pad is row 0 of the atom table,
    // which is by now in the chip's netlist.
    host_add_sample_clocking(*chip, HOST_SAMPLE_DESIGN_SIZE.m_nx);
    host_add_sample_pad_buffers(*atoms, *place);
    // The same value opened the device, so the chip's part and the die that the places came from
    // agree.
    chip->set_part_enum(part);
    chip->set_user_family_enum(DEV_FAMILY_KORBANEL);
    chip->set_base_family_enum(DEV_FAMILY_KORBANEL);
    return chip;
}
