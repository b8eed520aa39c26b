#include "sample/designs/sample_lutram.h"

#include "host/core/msg.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/die/zord_place_info.h"

#include <string_view>

namespace {

// The MLAB in the logic's row, the first column where the sample device has one.
constexpr int MLAB_X = 3;
constexpr int MLAB_Y = 2;
/// The right-hand I/O tile, first pad.
constexpr int PAD_X = 5;
constexpr int PAD_Y = 1;

/// A network code of the netlist view's global kind.
constexpr int GLOBAL_ROUTING_CODE = 1;

// clang-format off
/// The memory's inputs: the driving atom of the sample logic, its output and the memory's input bit.
constexpr struct {
    char const* m_source;
    DB_OUTPUT_PORT_TYPE m_output;
    DB_INPUT_PORT_TYPE m_input;
    unsigned m_bit;
} s_ram_inputs[] = {
    {"top|count[0]",  DB_OPORT_REGOUT,  DB_IPORT_PORTADATAIN, 0},
    {"top|count[1]",  DB_OPORT_REGOUT,  DB_IPORT_PORTADATAIN, 1},
    {"top|count[2]",  DB_OPORT_REGOUT,  DB_IPORT_PORTAADDR,   0},
    {"top|count[3]",  DB_OPORT_REGOUT,  DB_IPORT_PORTAADDR,   1},
    {"top|run",       DB_OPORT_REGOUT,  DB_IPORT_PORTBADDR,   0},
    {"top|done",      DB_OPORT_REGOUT,  DB_IPORT_PORTBADDR,   1},
    {"top|clk",       DB_OPORT_COMBOUT, DB_IPORT_CLK0,        0},
    {"top|run~next",  DB_OPORT_COMBOUT, DB_IPORT_ENA0,        0},
};
// clang-format on

CDB_ATOM_NODE* named(CDB_ATOM_NETLIST& atoms, std::string_view name) {
    for (unsigned id = 0; id < atoms.size(); ++id)
        if (atoms.get_node(id)->get_name() == name)
            return atoms.get_node(id);
    MSG_CHECK_MSG(false, "The sample LUT RAM names an atom that the design lacks");
    return nullptr;
}

CDB_ATOM_NODE* add_placed(CDB_ATOM_NETLIST& atoms, ZORD_PLACE_INFO const& place, CDB_ATOM_TYPE type,
                          char const* name, DEV_ELEMENT_ENUM element, int x, int y) {
    CDB_ATOM_NODE* const atom = atoms.create_node(type, name);
    unsigned const gid = place.get_global_id(0, x, y, 0);
    MSG_CHECK_MSG(gid != ZORD_ILLEGAL_GID, "The sample LUT RAM names a place that the device lacks");
    atom->set_location(element, gid);
    return atom;
}

} // namespace

void host_add_sample_lutram(CDB_ATOM_NETLIST& atoms, ZORD_PLACE_INFO const& place) {
    CDB_ATOM_NODE* const ram =
        add_placed(atoms, place, CDB_KORBANEL_LUTRAM, "top|trace", DEV_ELEMENT_LUT_CELL, MLAB_X, MLAB_Y);
    add_placed(atoms, place, CDB_KORBANEL_IO_PAD, "top|trace_q", DEV_ELEMENT_IO_PAD, PAD_X, PAD_Y);
    for (auto const& input : s_ram_inputs)
        atoms.connect(named(atoms, input.m_source), input.m_output, 0, ram, input.m_input, input.m_bit);
    // The clock comes over a global network, as for the registers.
    CDB_ATOM_ITERM* const clock = ram->get_input_term_by_type(DB_IPORT_CLK0, 0);
    clock->set_global_routing(1);
    clock->set_global_routing_code(GLOBAL_ROUTING_CODE);
    // The first bit leaves on the pad, through a buffer that the design adds once all its atoms stand;
    // the second is read by nothing.
    atoms.create_output_term(ram, DB_OPORT_PORTBDATAOUT, 0);
    atoms.create_output_term(ram, DB_OPORT_PORTBDATAOUT, 1);
}
