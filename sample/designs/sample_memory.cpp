/*
 * Adds a small simple dual-port block RAM to the sample netlist, as one atom per data bit, and
 * sets the RAM parameters of each. The first function creates, places and connects the slices,
 * calling the second for each one's mode, address range and initial content. The atoms that drive
 * and read the memory must already be in the netlist, because they are fetched by id.
 */
#include "sample/designs/sample_memory.h"

#include "host/core/msg.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cga_interface.h"
#include "host/die/zord_place_info.h"
#include "host/names/cdb_ram_enums.h"
#include "sample/designs/sample_design.h"

#include <string>

namespace {

// Also the number of slices created, as each slice holds one bit of the word.
constexpr unsigned WIDTH_MODE = 2;
constexpr unsigned ADDRESS_WIDTH = 13;
constexpr int BLOCK_X = 1;

/// Two slices of one bit; of the 2^13 words, word w holds w itself in its low bits.
constexpr HOST_RAM_SLICE_SHAPE SHAPE = {WIDTH_MODE, ADDRESS_WIDTH, true};

} // namespace

void host_add_sample_memory(CDB_ATOM_NETLIST& atoms, ZORD_PLACE_INFO const& place) {
    CGA_INTERFACE parameters(&atoms);
    int const y = HOST_SAMPLE_DESIGN_SIZE.m_ny - 1;
    for (unsigned bit = 0; bit < WIDTH_MODE; ++bit) {
        CDB_ATOM_NODE* const slice = atoms.create_node(CDB_RAM_ATOM, "top|table|slice" + std::to_string(bit));
        unsigned const gid = place.get_global_id(0, BLOCK_X, y, static_cast<int>(bit));
        MSG_CHECK_MSG(gid != ZORD_ILLEGAL_GID, "The sample device has no M20K block for the sample RAM");
        slice->set_location(DEV_ELEMENT_M20K, gid);
        host_set_ram_slice_parameters(parameters, slice->get_id(), SHAPE, bit);

        atoms.connect(atoms.get_node(HOST_SAMPLE_WRITER), DB_OPORT_COMBOUT, 0, slice, DB_IPORT_PORTADATAIN,
                      0);
        // One register drives bit 0 of both addresses, so the write and read addresses move
        // together; the upper address bits get no connection here.
        for (DB_INPUT_PORT_TYPE const port : {DB_IPORT_PORTAADDR, DB_IPORT_PORTBADDR})
            atoms.connect(atoms.get_node(HOST_SAMPLE_ADDRESS), DB_OPORT_REGOUT, 0, slice, port, 0);
        atoms.connect(atoms.get_node(HOST_SAMPLE_PAD), DB_OPORT_COMBOUT, 0, slice, DB_IPORT_CLK0, 0);
        atoms.create_input_term(slice, DB_IPORT_PORTAWE, 0)->tie(CDB_TIE_VCC);
        // Only the first slice's read bit has a load. The second still gets an output term, so
        // that its port exists without fan-out.
        if (bit == 0)
            atoms.connect(slice, DB_OPORT_PORTBDATAOUT, 0, atoms.get_node(HOST_SAMPLE_READER), DB_IPORT_BY,
                          1);
        else
            atoms.create_output_term(slice, DB_OPORT_PORTBDATAOUT, 0);
    }
}

void host_set_ram_slice_parameters(CGA_INTERFACE& parameters, unsigned slice,
                                   HOST_RAM_SLICE_SHAPE const& shape, unsigned content_bit) {
    // For an address width of 13 this is 8192 words, at addresses 0 to 8191. The width must stay
    // below 32, or the shift is undefined.
    unsigned const words = 1U << shape.m_address_width;
    for (int port = CDB_RAM_PORT_A; port <= CDB_RAM_PORT_B; ++port) {
        VTL_BOOL_VECTOR flags(CDB_RAM_FLAG_COUNT);
        flags.set_value(port == CDB_RAM_PORT_A ? CDB_RAM_FLAG_SIMPLE_DUAL_PORT : CDB_RAM_FLAG_INPUT_CLOCKED,
                        true);
        if (shape.m_write_old_data)
            flags.set_value(CDB_RAM_FLAG_WRITE_OLD_DATA, true);
        parameters.set_flag_vec(slice, CGA_FLAG_VEC_DATA_RAM_MODE_FLAGS, port, flags);
        parameters.set_uint_vec(slice, CGA_UINT_VEC_DATA_RAM_ADDRESS_WIDTH, port, shape.m_address_width);
        parameters.set_uint_vec(slice, CGA_UINT_VEC_DATA_RAM_BYTE_ENABLE_WIDTH, port, 0);
        parameters.set_uint_vec(slice, CGA_UINT_VEC_DATA_RAM_DATA_WIDTH, port, 1);
        parameters.set_uint_vec(slice, CGA_UINT_VEC_DATA_RAM_DATA_WIDTH_MODE, port, shape.m_width_mode);
        parameters.set_uint_vec(slice, CGA_UINT_VEC_DATA_RAM_FIRST_ADDRESS, port, 0);
        parameters.set_uint_vec(slice, CGA_UINT_VEC_DATA_RAM_LAST_ADDRESS, port, words - 1);
    }
    parameters.set_enum(slice, CGA_ENUM_DATA_RAM_PHYSICAL_PORT, 0);
    parameters.set_enum(slice, CGA_ENUM_DATA_RAM_CONTENT_VIEW, CDB_RAM_PORT_A);
    parameters.set_enum(slice, CGA_ENUM_DATA_RAM_ECC_PIPELINE_STAGE, 0);
    parameters.set_enum(slice, CGA_ENUM_DATA_RAM_BIST_ENABLE, 0);
    VTL_BOOL_VECTOR content(words);
    // Each slice keeps one bit of the word's own number: word 6 (binary 110) gives 0 in slice 0
    // and 1 in slice 1.
    for (unsigned word = 0; word < words; ++word)
        content.set_value(word, (word >> content_bit) & 1);
    parameters.set_bitvec(slice, CGA_BITVEC_DATA_RAM_CONTENT, content);
}
