/*
 * Builds a four-atom netlist from two constant tables and returns it inside a chip database entry.
 * It opens the part's device first, because the place lookup it needs comes from the current
 * device. One pass then creates, places and masks the atoms, a second wires them by id, and the
 * finished netlist goes into the entry along with the part and family.
 */
#include "sample/designs/sample_earlier_design.h"

#include "ddb/dev/model/dev_device.h"
#include "host/core/msg.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_place_info.h"
#include "host/names/dev_family_enum.h"
#include "sample/devices/galdermoor_sample_device.h"

namespace {

struct PLACED_ATOM {
    CDB_ATOM_TYPE m_type;
    char const* m_name;
    DEV_ELEMENT_ENUM m_element;
    GALDERMOOR_SAMPLE_PLACE m_place;
    // Truth table over the LUT's inputs: 0x6666 is one where exactly one of data A and B is one (A
    // xor B), 0x8888 only where both are. Atoms that are not LUTs carry 0.
    std::uint64_t m_lut_mask;
};

// Each is a row of s_atoms and also that atom's id, as the new netlist numbers its nodes in
// creation order; reordering the table means changing these too.
constexpr unsigned RX = 0;
constexpr unsigned RAM = 1;
constexpr unsigned SUM = 2;
constexpr unsigned HOLD = 3;

// By id.
constexpr PLACED_ATOM s_atoms[] = {
    {CDB_REGISTER_ATOM, "early|rx", DEV_ELEMENT_REGISTER, GALDERMOOR_INPUT_REGISTER_CELL, 0},
    {CDB_RAM_ATOM, "early|ram", DEV_ELEMENT_M10K, GALDERMOOR_M10K, 0},
    {CDB_LOGIC_ATOM, "early|sum", DEV_ELEMENT_LUT_CELL, GALDERMOOR_LAB_LUT_CELLS[0], 0x6666},
    {CDB_LOGIC_ATOM, "early|hold", DEV_ELEMENT_LUT_CELL, GALDERMOOR_MLAB_LUT_CELLS[0], 0x8888},
};

constexpr struct {
    unsigned m_source;
    DB_OUTPUT_PORT_TYPE m_output;
    unsigned m_output_bit;
    unsigned m_sink;
    DB_INPUT_PORT_TYPE m_input;
    unsigned m_input_bit;
} s_connections[] = {
    {RX, DB_OPORT_REGOUT, 0, RAM, DB_IPORT_PORTADATAIN, 0},
    {RX, DB_OPORT_REGOUT, 0, SUM, DB_IPORT_DATAA, 0},
    {RAM, DB_OPORT_PORTBDATAOUT, 0, SUM, DB_IPORT_DATAB, 0},
    {RX, DB_OPORT_REGOUT, 0, HOLD, DB_IPORT_DATAA, 0},
    {RAM, DB_OPORT_PORTBDATAOUT, 1, HOLD, DB_IPORT_DATAB, 0},
};

} // namespace

std::unique_ptr<CDB_CHIP_DB_ENTRY> host_build_earlier_sample_design() {
    DEV_PART_ENUM const part = dstr_get_dev_part_enum_by_string(HOST_EARLIER_SAMPLE_PART);
    MSG_CHECK_MSG(DMGR_UTILITY::create_device(part), "The earlier family's sample device cannot be opened");
    ZORD_PLACE_INFO const* const place =
        DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info()->get_place_info();

    auto chip = std::make_unique<CDB_CHIP_DB_ENTRY>();
    auto* const atoms = new CDB_ATOM_NETLIST;
    for (PLACED_ATOM const& row : s_atoms) {
        CDB_ATOM_NODE* const atom = atoms->create_node(row.m_type, row.m_name);
        unsigned const gid =
            place->get_global_id(0, row.m_place.m_x, row.m_place.m_y, row.m_place.m_sub_location);
        // The id is checked before use, since a lookup that finds no place yields ZORD_ILLEGAL_GID
        // instead of a location.
        MSG_CHECK_MSG(gid != ZORD_ILLEGAL_GID, "The earlier design names a place that the device lacks");
        atom->set_location(row.m_element, gid);
        atom->set_lutmask(row.m_lut_mask);
    }
    for (auto const& row : s_connections)
        atoms->connect(atoms->get_node(row.m_source), row.m_output, row.m_output_bit,
                       atoms->get_node(row.m_sink), row.m_input, row.m_input_bit);
    chip->set_atom_netlist(atoms);
    chip->set_part_enum(part);
    chip->set_user_family_enum(DEV_FAMILY_GALDERMOOR);
    chip->set_base_family_enum(DEV_FAMILY_GALDERMOOR);
    return chip;
}
