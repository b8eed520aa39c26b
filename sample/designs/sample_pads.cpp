#include "sample/designs/sample_pads.h"

#include "host/core/msg.h"
#include "host/design/cdb_atom_netlist.h"
#include "sample/devices/korbanel_io_tile.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

/// A pad of the design, by the id and name that its part of the design gave it, and its buffer's block in
/// the pad's tile. Each pad is the first side of its buffer pair, so pad p stands in pair p.
struct PAD_BUFFER {
    unsigned m_pad;
    char const* m_name;
    int m_x;
    int m_y;
    char const* m_buffer_path;
};

// clang-format off
constexpr PAD_BUFFER s_input_pads[] = {
    {0, "top|pad_in", 0, 1, "xio_lane_ddr_wrapper_0/xio_ddrio_buf_x2_0/xibuf0"},
    {6, "top|clk",    0, 2, "xio_lane_ddr_wrapper_0/xio_ddrio_buf_x2_0/xibuf0"},
    {7, "top|rst_n",  0, 2, "xio_lane_ddr_wrapper_0/xio_ddrio_buf_x2_1/xibuf0"},
};

/// An output pad and the atom output that drives it through its buffer.
struct OUTPUT_PAD {
    PAD_BUFFER m_pad;
    unsigned m_driver;
    char const* m_driver_name;
    DB_OUTPUT_PORT_TYPE m_output;
    unsigned m_bit;
};

/// The LUT RAM's first read bit.
constexpr OUTPUT_PAD s_output_pads[] = {
    {{36, "top|trace_q", 5, 1, "xio_lane_lvds_wrapper_0/xio_lvdsio_buf_x2_0/xobuf0"},
     35, "top|trace", DB_OPORT_PORTBDATAOUT, 0},
};
// clang-format on

CDB_ATOM_NODE* named(CDB_ATOM_NETLIST& atoms, unsigned id, std::string_view name) {
    CDB_ATOM_NODE* const atom = atoms.get_node(id);
    MSG_CHECK_MSG(atom->get_name() == name, "The sample's pads and their drivers stand at known ids");
    return atom;
}

CDB_ATOM_NODE* add_buffer(CDB_ATOM_NETLIST& atoms, ZORD_PLACE_INFO const& place, PAD_BUFFER const& row,
                          CDB_ATOM_TYPE type, DEV_ELEMENT_ENUM element, char const* suffix) {
    CDB_ATOM_NODE* const buffer = atoms.create_node(type, std::string(row.m_name) + suffix);
    buffer->set_location(element, korbanel_io_tile_block(&place, row.m_x, row.m_y, row.m_buffer_path));
    return buffer;
}

} // namespace

void host_add_sample_pad_buffers(CDB_ATOM_NETLIST& atoms, ZORD_PLACE_INFO const& place) {
    for (PAD_BUFFER const& row : s_input_pads) {
        CDB_ATOM_NODE* const pad = named(atoms, row.m_pad, row.m_name);
        CDB_ATOM_NODE* const buffer =
            add_buffer(atoms, place, row, CDB_KORBANEL_IO_IBUF, DEV_ELEMENT_IO_INPUT, "~ibuf");
        // The loads keep their order and their terms, settings and all; only their driver changes. The pad's
        // old output stays behind without loads, which nothing maps.
        CDB_ATOM_OTERM* const drive = pad->get_output_term_by_type(DB_OPORT_COMBOUT, 0);
        MSG_CHECK_MSG(drive != nullptr, "The sample's input pads drive the core");
        std::vector<CDB_ATOM_ITERM*> loads;
        for (CDB_ATOM_ITERM* load = drive->get_first_fanout(); load != nullptr;
             load = load->get_next_fanout())
            loads.push_back(load);
        for (CDB_ATOM_ITERM* const load : loads)
            atoms.connect(buffer, DB_OPORT_BUF_OUT, 0, load->get_my_node(), load->get_type(),
                          load->get_index());
        atoms.connect(pad, DB_OPORT_PADOUT, 0, buffer, DB_IPORT_IBUF_IN, 0);
    }
    for (OUTPUT_PAD const& row : s_output_pads) {
        CDB_ATOM_NODE* const pad = named(atoms, row.m_pad.m_pad, row.m_pad.m_name);
        CDB_ATOM_NODE* const driver = named(atoms, row.m_driver, row.m_driver_name);
        CDB_ATOM_NODE* const buffer =
            add_buffer(atoms, place, row.m_pad, CDB_KORBANEL_IO_OBUF, DEV_ELEMENT_IO_OUTPUT, "~obuf");
        atoms.connect(driver, row.m_output, row.m_bit, buffer, DB_IPORT_OBUF_IN, 0);
        atoms.connect(buffer, DB_OPORT_BUF_OUT, 0, pad, DB_IPORT_PADIN, 0);
    }
}
