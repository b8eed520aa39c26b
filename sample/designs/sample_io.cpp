#include "sample/designs/sample_io.h"

#include "db/u2b2/io/u2b2_io_tile_vocabulary.h"
#include "host/core/msg.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cga_interface.h"
#include "host/die/zord_place_info.h"
#include "sample/devices/korbanel_io_tile.h"

namespace {

/// The sample's I/O atoms all sit in the DDR tile at (0, 1).
constexpr int TILE_X = 0;
constexpr int TILE_Y = 1;

/// One atom, at a place block of the tile found by its path of sub-block names.
struct IO_ATOM {
    CDB_ATOM_TYPE m_type;
    char const* m_name;
    DEV_ELEMENT_ENUM m_element;
    char const* m_path;
};

// Ids follow those of the design's own atoms, its logic and its interface bus; of the first, 1 is the LUT
// "top|inv", 2 the register "top|state" and 3 the LUT "top|out".
constexpr unsigned FIRST_ID = 22;

// clang-format off
constexpr IO_ATOM s_io_atoms[] = {
    // A registered input on pad 1.
    {CDB_KORBANEL_IO_PAD,  "top|din_pad",  DEV_ELEMENT_IO_PAD,   "xio_lane_ddr_wrapper_0/xio_ddrio_buf_x2_1/xpad0"},
    {CDB_KORBANEL_IO_IBUF, "top|din_buf",  DEV_ELEMENT_IO_INPUT, "xio_lane_ddr_wrapper_0/xio_ddrio_buf_x2_1/xibuf0"},
    {CDB_KORBANEL_FF,      "top|din_reg",  DEV_ELEMENT_REGISTER, "xio_lane_ddr_wrapper_0/xio_12_lane/ioereg_top_1_/gpio_wrapper/gpio_reg/xio_gpio_ireg"},
    // A registered output with a registered enable on pad 2.
    {CDB_KORBANEL_FF,      "top|dout_reg", DEV_ELEMENT_REGISTER, "xio_lane_ddr_wrapper_0/xio_12_lane/ioereg_top_2_/gpio_wrapper/gpio_reg/xio_gpio_oreg"},
    {CDB_KORBANEL_FF,      "top|dout_oe",  DEV_ELEMENT_REGISTER, "xio_lane_ddr_wrapper_0/xio_12_lane/ioereg_top_2_/gpio_wrapper/gpio_reg/xio_gpio_ereg"},
    {CDB_KORBANEL_IO_OBUF, "top|dout_buf", DEV_ELEMENT_IO_OUTPUT, "xio_lane_ddr_wrapper_0/xio_ddrio_buf_x2_2/xobuf0"},
    {CDB_KORBANEL_IO_PAD,  "top|dout_pad", DEV_ELEMENT_IO_PAD,   "xio_lane_ddr_wrapper_0/xio_ddrio_buf_x2_2/xpad0"},
    // A double-data-rate output of constant data on pad 3.
    {CDB_KORBANEL_DDIO_OUT, "top|ddr_out", DEV_ELEMENT_REGISTER, "xio_lane_ddr_wrapper_0/xio_12_lane/ioereg_top_3_/gpio_wrapper/gpio_reg/xio_gpio_oreg"},
    {CDB_KORBANEL_IO_OBUF, "top|ddr_buf",  DEV_ELEMENT_IO_OUTPUT, "xio_lane_ddr_wrapper_0/xio_ddrio_buf_x2_3/xobuf0"},
    {CDB_KORBANEL_IO_PAD,  "top|ddr_pad",  DEV_ELEMENT_IO_PAD,   "xio_lane_ddr_wrapper_0/xio_ddrio_buf_x2_3/xpad0"},
    // The tile's PLL, reset and clocked from the core; its first output clock returns there.
    {CDB_KORBANEL_IOPLL,   "top|pll",      DEV_ELEMENT_IO_PLL,   "xio_center/xio_pll"},
};

struct IO_CONNECTION {
    unsigned m_source;
    DB_OUTPUT_PORT_TYPE m_output;
    unsigned m_sink;
    DB_INPUT_PORT_TYPE m_input;
};

constexpr unsigned LUT_INV = 1, REG_STATE = 2, LUT_OUT = 3;
constexpr unsigned DIN_PAD = FIRST_ID, DIN_BUF = FIRST_ID + 1, DIN_REG = FIRST_ID + 2, DOUT_REG = FIRST_ID + 3,
                   DOUT_OE = FIRST_ID + 4, DOUT_BUF = FIRST_ID + 5, DOUT_PAD = FIRST_ID + 6, DDR_OUT = FIRST_ID + 7,
                   DDR_BUF = FIRST_ID + 8, DDR_PAD = FIRST_ID + 9, PLL = FIRST_ID + 10;

constexpr IO_CONNECTION s_io_connections[] = {
    {DIN_PAD,   DB_OPORT_PADOUT,  DIN_BUF,  DB_IPORT_IBUF_IN},
    {DIN_BUF,   DB_OPORT_BUF_OUT, DIN_REG,  DB_IPORT_DATAIN},
    {LUT_INV,   DB_OPORT_COMBOUT, DIN_REG,  DB_IPORT_CLK},
    {DIN_REG,   DB_OPORT_Q,       LUT_OUT,  DB_IPORT_DATAC},
    {LUT_OUT,   DB_OPORT_COMBOUT, DOUT_REG, DB_IPORT_DATAIN},
    {LUT_INV,   DB_OPORT_COMBOUT, DOUT_REG, DB_IPORT_CLK},
    {REG_STATE, DB_OPORT_REGOUT,  DOUT_OE,  DB_IPORT_DATAIN},
    {LUT_INV,   DB_OPORT_COMBOUT, DOUT_OE,  DB_IPORT_CLK},
    {DOUT_REG,  DB_OPORT_Q,       DOUT_BUF, DB_IPORT_OBUF_IN},
    {DOUT_OE,   DB_OPORT_Q,       DOUT_BUF, DB_IPORT_OE},
    {DOUT_BUF,  DB_OPORT_BUF_OUT, DOUT_PAD, DB_IPORT_PADIN},
    {LUT_INV,   DB_OPORT_COMBOUT, DDR_OUT,  DB_IPORT_CLK},
    {DDR_OUT,   DB_OPORT_COUT,    DDR_BUF,  DB_IPORT_OBUF_IN},
    {DDR_BUF,   DB_OPORT_BUF_OUT, DDR_PAD,  DB_IPORT_PADIN},
    {LUT_INV,   DB_OPORT_COMBOUT, PLL,      DB_IPORT_RST_N},
    {LUT_INV,   DB_OPORT_COMBOUT, PLL,      DB_IPORT_CORE_REFCLK},
    {PLL,       DB_OPORT_OUTCLK,  LUT_OUT,  DB_IPORT_DATAD},
};
// clang-format on

} // namespace

void host_add_sample_io(CDB_ATOM_NETLIST* atoms, ZORD_PLACE_INFO const* place) {
    MSG_CHECK_MSG(atoms->size() == FIRST_ID, "The sample's I/O atoms follow the design's own");
    for (IO_ATOM const& row : s_io_atoms) {
        CDB_ATOM_NODE* const atom = atoms->create_node(row.m_type, row.m_name);
        atom->set_location(row.m_element, korbanel_io_tile_block(place, TILE_X, TILE_Y, row.m_path));
    }
    for (IO_CONNECTION const& row : s_io_connections)
        atoms->connect(atoms->get_node(row.m_source), row.m_output, 0, atoms->get_node(row.m_sink),
                       row.m_input, 0);
    CDB_ATOM_NODE* const ddr = atoms->get_node(DDR_OUT);
    atoms->create_input_term(ddr, DB_IPORT_DATAINHI, 0)->tie(CDB_TIE_VCC);
    atoms->create_input_term(ddr, DB_IPORT_DATAINLO, 0)->tie(CDB_TIE_GND);
    CGA_INTERFACE parameters(atoms);
    // The DDIO register's reset modes: none of either kind.
    parameters.set_enum(DDR_OUT, IO_ENUM_SYNC_RESET_MODE, 0);
    parameters.set_enum(DDR_OUT, IO_ENUM_ASYNC_RESET_MODE, 0);
}
