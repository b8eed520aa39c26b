/*
 * Adds a PLL, a clock cell and a transceiver channel's cell to a chip's netlist, along with the
 * routes of their column. One table gives each new atom's type and place, another the connections,
 * and both meet in an array of atom pointers indexed by end. The pad must already be in the
 * netlist and is found by name; the other three ends are created here, all before the first
 * connection.
 */
#include "sample/designs/sample_clocking.h"

#include "ddb/dev/model/dev_device.h"
#include "host/core/msg.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_place_info.h"
#include "sample/devices/korbanel_clock_tile.h"
#include "sample/devices/korbanel_clocking_column.h"
#include "sample/devices/korbanel_transceiver_tile.h"

#include <iterator>
#include <string_view>

namespace {

/// The atoms that the clocking's connections name, as indexes into those found or made for them.
enum CLOCKING_END : unsigned { CLOCK_CELL, CHANNEL_CELL, PLL, PAD, CLOCKING_ENDS };

/// The design's atom that drives the clocking's data and enables.
constexpr char PAD_NAME[] = "top|pad_in";

/// In order of their ends.
struct CLOCKING_ATOM {
    CDB_ATOM_TYPE m_type;
    char const* m_name;
    DEV_ELEMENT_ENUM m_element;
    int m_y;
    int m_sub_location;
};

// A row's position is its end's value, so the rows must keep the enum's order: row 2 is the PLL's.
// The pad has no row, which is why PAD follows the three.
constexpr CLOCKING_ATOM s_atoms[] = {
    {CDB_KORBANEL_FF, "top|clkbuf", DEV_ELEMENT_CLOCK_CELL, KORBANEL_CLOCK_TILE_Y,
     KORBANEL_CLOCK_CELL_SUB_LOCATION},
    {CDB_KORBANEL_FF, "top|xcvr", DEV_ELEMENT_HSSI_CELL, KORBANEL_TRANSCEIVER_TILE_Y,
     KORBANEL_TRANSCEIVER_CELL_SUB_LOCATION},
    {CDB_KORBANEL_IOPLL, "top|core_pll", DEV_ELEMENT_PLL, KORBANEL_PLL_Y, 0},
};

// clang-format off
constexpr struct {
    CLOCKING_END m_source;
    DB_OUTPUT_PORT_TYPE m_output;
    CLOCKING_END m_sink;
    DB_INPUT_PORT_TYPE m_input;
    unsigned m_input_bit;
} s_connections[] = {
    {PLL,          DB_OPORT_OUTCLK,  CLOCK_CELL,   DB_IPORT_CLK,           0},
    {PAD,          DB_OPORT_COMBOUT, CLOCK_CELL,   DB_IPORT_ENA,           0},
    {CLOCK_CELL,   DB_OPORT_REGOUT,  CHANNEL_CELL, DB_IPORT_CLK,           0},
    {PAD,          DB_OPORT_COMBOUT, CHANNEL_CELL, DB_IPORT_DATAA,         0},
    {PAD,          DB_OPORT_COMBOUT, CHANNEL_CELL, DB_IPORT_DATAA,         1},
    {PLL,          DB_OPORT_LOCK,    CHANNEL_CELL, DB_IPORT_DATAB,         0},
    {CHANNEL_CELL, DB_OPORT_COMBOUT, PLL,          DB_IPORT_RST_N,         0},
    {CHANNEL_CELL, DB_OPORT_REGOUT,  PLL,          DB_IPORT_DPRIO_ADDRESS, 5},
};
// clang-format on

} // namespace

void host_add_sample_clocking(CDB_CHIP_DB_ENTRY& chip, int x) {
    ZORD_DIE_INFO const* const die =
        DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info();
    CDB_ATOM_NETLIST* const atoms = chip.get_atom_netlist();
    CDB_ATOM_NODE* ends[CLOCKING_ENDS] = {};
    // Runs before the new atoms exist, so only the caller's netlist is searched. The loop has no
    // early exit: of two atoms with that name, the later id would win.
    for (unsigned id = 0; id < atoms->size(); ++id)
        if (std::string_view(atoms->get_node(id)->get_name()) == PAD_NAME)
            ends[PAD] = atoms->get_node(id);
    MSG_CHECK_MSG(ends[PAD], "The sample design's clocking needs its pad");
    for (unsigned end = 0; end < std::size(s_atoms); ++end) {
        CLOCKING_ATOM const& row = s_atoms[end];
        ends[end] = atoms->create_node(row.m_type, row.m_name);
        unsigned const gid = die->get_place_info()->get_global_id(0, x, row.m_y, row.m_sub_location);
        MSG_CHECK_MSG(gid != ZORD_ILLEGAL_GID,
                      "The sample design's clocking needs the device's clocking column");
        ends[end]->set_location(row.m_element, gid);
    }
    // The PLL's LOCK feeds the channel cell, whose COMBOUT feeds the PLL's RST_N, so the atoms
    // could not be connected one by one as they are made.
    for (auto const& row : s_connections)
        atoms->connect(ends[row.m_source], row.m_output, 0, ends[row.m_sink], row.m_input, row.m_input_bit);
    atoms->create_input_term(ends[CLOCK_CELL], DB_IPORT_CLR, 0);
    atoms->create_input_term(ends[CHANNEL_CELL], DB_IPORT_ENA, 0)->tie(CDB_TIE_VCC);
    atoms->create_input_term(ends[CHANNEL_CELL], DB_IPORT_DATAC, 0);
    // The term for bit 1 of DATAA comes from the connection table, so the inversion has to follow
    // that loop. Bit 0, from the same pad output, is left as it is.
    ends[CHANNEL_CELL]->get_input_term_by_type(DB_IPORT_DATAA, 1)->set_inverted(true);

    auto* const network = new CDB_RE_NETWORK;
    korbanel_route_clocking_column(*die, x, *network);
    chip.set_blc_re_network(network);
}
