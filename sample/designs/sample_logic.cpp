#include "sample/designs/sample_logic.h"

#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "host/core/msg.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cga_interface.h"
#include "host/die/zord_place_info.h"

#include <string>

namespace {

/// The registers' pulse width, which the control block copies into its clock outputs' settings.
constexpr CGA_ENUM_DATA_ENUM FF_PULSE_WIDTH = CGA_ENUM_DATA_FF_PULSE_WIDTH;
constexpr int SAMPLE_PULSE_WIDTH = 1;

/// The pad that drives the design, already in the netlist.
constexpr unsigned INPUT_PAD = 0;

struct LOGIC_ATOM {
    char const* m_name;
    CDB_ATOM_TYPE m_type;
    DEV_ELEMENT_ENUM m_element;
    int m_x;
    int m_y;
    int m_sub_location;
    std::uint64_t m_lut_mask;
};

// clang-format off
/// In creation order; an atom's index here is its id less the number of atoms before them.
constexpr LOGIC_ATOM s_logic_atoms[] = {
    {"top|clk",        CDB_KORBANEL_IO_PAD,     DEV_ELEMENT_IO_PAD,   0, 2, 0,  0},
    {"top|rst_n",      CDB_KORBANEL_IO_PAD,     DEV_ELEMENT_IO_PAD,   0, 2, 1,  0},
    {"top|count[0]~s", CDB_KORBANEL_LCELL_COMB, DEV_ELEMENT_LUT_CELL, 1, 2, 0,  0x6666},
    {"top|count[1]~s", CDB_KORBANEL_LCELL_COMB, DEV_ELEMENT_LUT_CELL, 1, 2, 3,  0x6666},
    {"top|count[2]~s", CDB_KORBANEL_LCELL_COMB, DEV_ELEMENT_LUT_CELL, 1, 2, 6,  0x6666},
    {"top|count[3]~s", CDB_KORBANEL_LCELL_COMB, DEV_ELEMENT_LUT_CELL, 1, 2, 9,  0x6666},
    {"top|count[0]",   CDB_KORBANEL_FF,         DEV_ELEMENT_REGISTER, 1, 2, 1,  0},
    {"top|count[1]",   CDB_KORBANEL_FF,         DEV_ELEMENT_REGISTER, 1, 2, 4,  0},
    {"top|count[2]",   CDB_KORBANEL_FF,         DEV_ELEMENT_REGISTER, 1, 2, 7,  0},
    {"top|count[3]",   CDB_KORBANEL_FF,         DEV_ELEMENT_REGISTER, 1, 2, 10, 0},
    {"top|run~next",   CDB_KORBANEL_LCELL_COMB, DEV_ELEMENT_LUT_CELL, 2, 2, 0,  0x00F4},
    {"top|done~next",  CDB_KORBANEL_LCELL_COMB, DEV_ELEMENT_LUT_CELL, 2, 2, 3,  0x00E8},
    {"top|run",        CDB_KORBANEL_FF,         DEV_ELEMENT_REGISTER, 2, 2, 1,  0},
    {"top|done",       CDB_KORBANEL_FF,         DEV_ELEMENT_REGISTER, 2, 2, 4,  0},
};

enum : unsigned {
    CLK, RST_N, SUM0, SUM1, SUM2, SUM3, COUNT0, COUNT1, COUNT2, COUNT3, RUN_NEXT, DONE_NEXT, RUN, DONE,
};

struct LOGIC_WIRE {
    unsigned m_source; ///< INPUT_PAD_WIRE for the design's input pad, else an index of s_logic_atoms
    DB_OUTPUT_PORT_TYPE m_output;
    unsigned m_sink;
    DB_INPUT_PORT_TYPE m_input;
};

constexpr unsigned INPUT_PAD_WIRE = 0xFFFF;

constexpr LOGIC_WIRE s_logic_wires[] = {
    // The counter: each step adds its register's bit to the carry from the step before.
    {COUNT0, DB_OPORT_REGOUT, SUM0, DB_IPORT_DATAA},
    {COUNT1, DB_OPORT_REGOUT, SUM1, DB_IPORT_DATAA},
    {COUNT2, DB_OPORT_REGOUT, SUM2, DB_IPORT_DATAA},
    {COUNT3, DB_OPORT_REGOUT, SUM3, DB_IPORT_DATAA},
    {SUM0, U2B2_CARRY_OUTPUT_PORT_TYPE, SUM1, U2B2_CARRY_INPUT_PORT_TYPE},
    {SUM1, U2B2_CARRY_OUTPUT_PORT_TYPE, SUM2, U2B2_CARRY_INPUT_PORT_TYPE},
    {SUM2, U2B2_CARRY_OUTPUT_PORT_TYPE, SUM3, U2B2_CARRY_INPUT_PORT_TYPE},
    {SUM0, DB_OPORT_SUMOUT, COUNT0, DB_IPORT_DATAIN},
    {SUM1, DB_OPORT_SUMOUT, COUNT1, DB_IPORT_DATAIN},
    {SUM2, DB_OPORT_SUMOUT, COUNT2, DB_IPORT_DATAIN},
    {SUM3, DB_OPORT_SUMOUT, COUNT3, DB_IPORT_DATAIN},
    // The controller: it runs from the input pad's start until the counter's top bit says it is done.
    {RUN, DB_OPORT_REGOUT, RUN_NEXT, DB_IPORT_DATAA},
    {DONE, DB_OPORT_REGOUT, RUN_NEXT, DB_IPORT_DATAB},
    {INPUT_PAD_WIRE, DB_OPORT_COMBOUT, RUN_NEXT, DB_IPORT_DATAC},
    {RUN, DB_OPORT_REGOUT, DONE_NEXT, DB_IPORT_DATAA},
    {DONE, DB_OPORT_REGOUT, DONE_NEXT, DB_IPORT_DATAB},
    {COUNT3, DB_OPORT_REGOUT, DONE_NEXT, DB_IPORT_DATAC},
    {RUN_NEXT, DB_OPORT_COMBOUT, RUN, DB_IPORT_DATAIN},
    {DONE_NEXT, DB_OPORT_COMBOUT, DONE, DB_IPORT_DATAIN},
    // Control: every register on the global clock and the inverted reset; the counter counts while the
    // controller runs; "done" holds once set, until the input pad clears it.
    {CLK, DB_OPORT_COMBOUT, COUNT0, DB_IPORT_CLK}, {CLK, DB_OPORT_COMBOUT, COUNT1, DB_IPORT_CLK},
    {CLK, DB_OPORT_COMBOUT, COUNT2, DB_IPORT_CLK}, {CLK, DB_OPORT_COMBOUT, COUNT3, DB_IPORT_CLK},
    {CLK, DB_OPORT_COMBOUT, RUN, DB_IPORT_CLK},    {CLK, DB_OPORT_COMBOUT, DONE, DB_IPORT_CLK},
    {RST_N, DB_OPORT_COMBOUT, COUNT0, DB_IPORT_ACLR}, {RST_N, DB_OPORT_COMBOUT, COUNT1, DB_IPORT_ACLR},
    {RST_N, DB_OPORT_COMBOUT, COUNT2, DB_IPORT_ACLR}, {RST_N, DB_OPORT_COMBOUT, COUNT3, DB_IPORT_ACLR},
    {RST_N, DB_OPORT_COMBOUT, RUN, DB_IPORT_ACLR},    {RST_N, DB_OPORT_COMBOUT, DONE, DB_IPORT_ACLR},
    {RUN, DB_OPORT_REGOUT, COUNT0, DB_IPORT_ENA}, {RUN, DB_OPORT_REGOUT, COUNT1, DB_IPORT_ENA},
    {RUN, DB_OPORT_REGOUT, COUNT2, DB_IPORT_ENA}, {RUN, DB_OPORT_REGOUT, COUNT3, DB_IPORT_ENA},
    {DONE_NEXT, DB_OPORT_COMBOUT, DONE, DB_IPORT_ENA},
    {INPUT_PAD_WIRE, DB_OPORT_COMBOUT, DONE, DB_IPORT_SCLR},
};
// clang-format on

/// The constant inputs: the chain's first step adds one, the others add nothing beyond the carry.
constexpr struct {
    unsigned m_sink;
    DB_INPUT_PORT_TYPE m_input;
    CDB_TIE_ENUM m_tie;
} s_ties[] = {
    {SUM0, DB_IPORT_DATAB, CDB_TIE_VCC},
    {SUM1, DB_IPORT_DATAB, CDB_TIE_GND},
    {SUM2, DB_IPORT_DATAB, CDB_TIE_GND},
    {SUM3, DB_IPORT_DATAB, CDB_TIE_GND},
};

} // namespace

void host_add_sample_logic(CDB_ATOM_NETLIST& atoms, ZORD_PLACE_INFO const& place, CGA_INTERFACE& parameters) {
    unsigned const first = static_cast<unsigned>(atoms.size());
    for (LOGIC_ATOM const& row : s_logic_atoms) {
        CDB_ATOM_NODE* const atom = atoms.create_node(row.m_type, row.m_name);
        unsigned const gid = place.get_global_id(0, row.m_x, row.m_y, row.m_sub_location);
        MSG_CHECK_MSG(gid != ZORD_ILLEGAL_GID, "The sample logic names a place that the device lacks");
        atom->set_location(row.m_element, gid);
        atom->set_lutmask(row.m_lut_mask);
    }
    auto const node = [&](unsigned index) {
        return atoms.get_node(index == INPUT_PAD_WIRE ? INPUT_PAD : first + index);
    };
    for (LOGIC_WIRE const& wire : s_logic_wires)
        atoms.connect(node(wire.m_source), wire.m_output, 0, node(wire.m_sink), wire.m_input, 0);
    for (auto const& tie : s_ties)
        atoms.create_input_term(node(tie.m_sink), tie.m_input, 0)->tie(tie.m_tie);

    // The clock comes over a global network and the reset is active low.
    for (unsigned const index : {COUNT0, COUNT1, COUNT2, COUNT3, RUN, DONE}) {
        node(index)->get_input_term_by_type(DB_IPORT_CLK, 0)->set_global_routing_code(1);
        node(index)->get_input_term_by_type(DB_IPORT_ACLR, 0)->set_inverted(true);
    }
    for (unsigned id = 0; id < atoms.size(); ++id)
        if (atoms.get_node(id)->get_atom_type() == CDB_KORBANEL_FF)
            parameters.set_enum(id, FF_PULSE_WIDTH, SAMPLE_PULSE_WIDTH);
}
