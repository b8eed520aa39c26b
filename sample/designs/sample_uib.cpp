#include "sample/designs/sample_uib.h"

#include "host/core/msg.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/die/zord_place_info.h"
#include "sample/designs/sample_design.h"

namespace {

// The UIB block sits in the last row, second column from the right; slices 2 and 3 form its pair 1.
constexpr int UIB_X = HOST_SAMPLE_DESIGN_SIZE.m_nx - 2;
constexpr int UIB_Y = HOST_SAMPLE_DESIGN_SIZE.m_ny - 1;
constexpr int WRITE_SLICE = 3;
constexpr int READ_SLICE = 2;

// The drivers among the design's first atoms.
constexpr unsigned PAD = 0;
constexpr unsigned INVERTER = 1;
constexpr unsigned STATE = 2;
constexpr unsigned OUTPUT = 3;

/// A network code of the netlist view's global kind.
constexpr int GLOBAL_ROUTING_CODE = 1;

CDB_ATOM_NODE* add_slice(CDB_ATOM_NETLIST* atoms, ZORD_PLACE_INFO const* place, CDB_ATOM_TYPE type,
                         char const* name, int slice) {
    CDB_ATOM_NODE* const atom = atoms->create_node(type, name);
    unsigned const gid = place->get_global_id(0, UIB_X, UIB_Y, slice);
    MSG_CHECK_MSG(gid != ZORD_ILLEGAL_GID, "The sample design names a UIB slice that the device lacks");
    atom->set_location(DEV_ELEMENT_UIB_SLICE, gid);
    return atom;
}

void make_global(CDB_ATOM_ITERM* term) {
    term->set_global_routing(1);
    term->set_global_routing_code(GLOBAL_ROUTING_CODE);
}

} // namespace

void host_add_sample_uib(CDB_ATOM_NETLIST* atoms, ZORD_PLACE_INFO const* place) {
    CDB_ATOM_NODE* const writer =
        add_slice(atoms, place, CDB_KORBANEL_UIB_WDRC, "top|bus_write", WRITE_SLICE);
    CDB_ATOM_NODE* const reader = add_slice(atoms, place, CDB_KORBANEL_UIB_RDRC, "top|bus_read", READ_SLICE);
    auto const drive = [&](unsigned source, DB_OUTPUT_PORT_TYPE output, CDB_ATOM_NODE* sink,
                           DB_INPUT_PORT_TYPE input, unsigned bit = 0) {
        atoms->connect(atoms->get_node(source), output, 0, sink, input, bit);
        return sink->get_input_term_by_type(input, bit);
    };

    // The write slice: three data bits driven, the fourth left open; a global clock, a global external
    // clock and a local enable; an open clear.
    drive(OUTPUT, DB_OPORT_COMBOUT, writer, DB_IPORT_DATAIN, 0);
    drive(STATE, DB_OPORT_REGOUT, writer, DB_IPORT_DATAIN, 1);
    atoms->create_input_term(writer, DB_IPORT_DATAIN, 3);
    make_global(drive(PAD, DB_OPORT_COMBOUT, writer, DB_IPORT_CLK0));
    make_global(drive(PAD, DB_OPORT_COMBOUT, writer, DB_IPORT_EXT_CLK));
    drive(INVERTER, DB_OPORT_COMBOUT, writer, DB_IPORT_ENA0);
    atoms->create_input_term(writer, DB_IPORT_ACLR, 0);

    // The read slice: data bit 0 returns to the write slice's bit 2, bit 1 feeds nothing; a local clock, a
    // second clock tied to ground and a local clear.
    atoms->connect(reader, DB_OPORT_DATAOUT, 0, writer, DB_IPORT_DATAIN, 2);
    atoms->create_output_term(reader, DB_OPORT_DATAOUT, 1);
    drive(STATE, DB_OPORT_REGOUT, reader, DB_IPORT_CLK0);
    atoms->create_input_term(reader, DB_IPORT_CLK1, 0)->tie(CDB_TIE_GND);
    drive(INVERTER, DB_OPORT_COMBOUT, reader, DB_IPORT_ACLR);
}
