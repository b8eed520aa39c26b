/*
 * Builds a small placed netlist from two constant tables: one lists the atoms with their places
 * and LUT masks, the other the wires between them. The builder opens the device, turns each place
 * into a global id while it creates the atoms, and then wires them up. The finished chip also
 * carries the part and its family.
 */
#include "host/shell/host_sample_design.h"

#include "ddb/dev/model/dev_device.h"
#include "host/core/msg.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_place_info.h"
#include "host/names/dev_family_enum.h"

namespace {

struct PLACED_ATOM {
    CDB_ATOM_TYPE m_type;
    char const* m_name;
    DEV_ELEMENT_ENUM m_element;
    int m_x;
    int m_y;
    int m_sub_location;
    std::uint64_t m_lut_mask;
};

// By id.
constexpr PLACED_ATOM s_atoms[] = {
    {CDB_KORBANEL_IO_PAD, "top|pad_in", DEV_ELEMENT_IO_PAD, 0, 1, 0, 0},
    {CDB_KORBANEL_LCELL_COMB, "top|inv", DEV_ELEMENT_LUT_CELL, 1, 1, 0, 0x5555},
    {CDB_KORBANEL_FF, "top|state", DEV_ELEMENT_REGISTER, 1, 1, 1, 0},
    {CDB_KORBANEL_LCELL_COMB, "top|out", DEV_ELEMENT_LUT_CELL, 2, 1, 0, 0xAAAA},
};

struct CONNECTION {
    unsigned m_source;
    DB_OUTPUT_PORT_TYPE m_output;
    unsigned m_sink;
    DB_INPUT_PORT_TYPE m_input;
};

// The numbers are node ids, which follow the row order of s_atoms, so reordering that table
// rewires the design. The last row closes a loop: atom 1 drives register 2, which feeds atom 1
// again through DATAB.
constexpr CONNECTION s_connections[] = {
    {0, DB_OPORT_COMBOUT, 1, DB_IPORT_DATAA},
    {1, DB_OPORT_COMBOUT, 2, DB_IPORT_DATAA},
    {2, DB_OPORT_REGOUT, 3, DB_IPORT_DATAA},
    {2, DB_OPORT_REGOUT, 1, DB_IPORT_DATAB},
};

constexpr char SAMPLE_PART[] = "KB120F484C2";

} // namespace

std::unique_ptr<CDB_CHIP_DB_ENTRY> host_build_sample_design() {
    DEV_PART_ENUM const part = dstr_get_dev_part_enum_by_string(SAMPLE_PART);
    MSG_CHECK_MSG(DMGR_UTILITY::create_device(part), "The sample device cannot be opened");
    // The place data comes from the current device, so create_device has to succeed first.
    ZORD_PLACE_INFO const* const place =
        DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info()->get_place_info();

    auto chip = std::make_unique<CDB_CHIP_DB_ENTRY>();
    auto* const atoms = new CDB_ATOM_NETLIST;
    for (PLACED_ATOM const& row : s_atoms) {
        CDB_ATOM_NODE* const atom = atoms->create_node(row.m_type, row.m_name);
        unsigned const gid = place->get_global_id(0, row.m_x, row.m_y, row.m_sub_location);
        MSG_CHECK_MSG(gid != ZORD_ILLEGAL_GID, "The sample design names a place that the device lacks");
        atom->set_location(row.m_element, gid);
        atom->set_lutmask(row.m_lut_mask);
    }
    // Wiring waits until every atom exists, because get_node looks up both ends by id.
    for (CONNECTION const& row : s_connections)
        atoms->connect(atoms->get_node(row.m_source), row.m_output, 0, atoms->get_node(row.m_sink),
                       row.m_input, 0);
    chip->set_atom_netlist(atoms);
    chip->set_part_enum(part);
    chip->set_user_family_enum(DEV_FAMILY_KORBANEL);
    chip->set_base_family_enum(DEV_FAMILY_KORBANEL);
    return chip;
}
