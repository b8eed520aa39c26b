/*
 * Builds one small device in two parallel forms, the die's blocks through ZORD_DIE_BUILDER and the
 * block model's instances through DBCM_DEVICE_BUILDER. The entry point first makes the device with
 * its basic info and pad info, then adds the block types and intents, then places the blocks.
 * BLOCKS carries both builders, so that a top-level block and its instance are made in one step
 * with the same coordinates. The places come from the header's constants, which designs on the
 * device use as well.
 */
#include "sample/devices/galdermoor_sample_device.h"

#include "db/u2b2/io/u2b2_gk_ioregdqs_config_creator_module.h"
#include "ddb/dev/catalogue/dev_part_info.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/dev/pads/dev_pad_info.h"
#include "host/design/dbcm_device_builder.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_family_enum.h"
#include "sample/devices/sample_device_body.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

constexpr int COLUMNS = 4;
constexpr int ROWS = 3;

/// The elements of the die, with the names that the basic info gives them.
constexpr struct {
    // Each row is used twice: make_basic_info turns it into an element descriptor, and the build
    // turns it into a die block type. An element that is to be placed on the die therefore needs a
    // row here.
    DEV_ELEMENT_ENUM m_element;
    char const* m_name;
} s_elements[] = {
    {DEV_ELEMENT_LAB, "LAB"},
    {DEV_ELEMENT_MLAB, "MLAB"},
    {DEV_ELEMENT_LUT_CELL, "LUT_CELL"},
    {DEV_ELEMENT_REGISTER, "REGISTER"},
    {DEV_ELEMENT_M10K, "M10K"},
    {DEV_ELEMENT_IO, "IO"},
    {GK_ELEMENT_IO_OE_REGISTER, "IO_OE_REGISTER"},
    {GK_ELEMENT_IO_OUTPUT_REGISTER, "IO_OUTPUT_REGISTER"},
    {GK_ELEMENT_IO_INPUT_REGISTER, "IO_INPUT_REGISTER"},
};

/// The I/O block's registers, each at its sub-location with its one cell at the next.
constexpr struct {
    DEV_ELEMENT_ENUM m_element;
    char const* m_name;
    // The register's own place; its cell takes the next one, so the rows fill 1 and 2, 3 and 4, 5
    // and 6. The last row is worked back from the published cell place, 6 - 1 = 5.
    int m_sub_location;
} s_io_registers[] = {
    {GK_ELEMENT_IO_OE_REGISTER, "ereg", 1},
    {GK_ELEMENT_IO_OUTPUT_REGISTER, "oreg", 3},
    {GK_ELEMENT_IO_INPUT_REGISTER, "ireg", GALDERMOOR_INPUT_REGISTER_CELL.m_sub_location - 1},
};

constexpr int IO_SUB_LOCATIONS = GALDERMOOR_INPUT_REGISTER_CELL.m_sub_location + 1;
// Place 0 is the block itself, 1 and 2 are its LUT cells. The basic info reports the same number,
// so a further LUT cell has to raise it, or the cell's place leads to no instance.
constexpr int LOGIC_SUB_LOCATIONS = 3;

/// The die's name selectors that the I/O group's placement reads: the x4 group's name and the I/O's.
constexpr int NAME_X4_GROUP = 1;
constexpr int NAME_IO = 12;

DEV_BASIC_INFO* make_basic_info(DEV_PART_ENUM part) {
    auto* const body = new DEV_BASIC_INFO_BODY;
    body->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, DEV_DEVICE_GENERIC);
    body->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_GALDERMOOR);
    body->set_enum_data(DEV_BASIC_INFO_ENUM_PART, part);
    // A logic block is one group of its sub-locations; the family's cells chain one a place.
    body->set_int_data(DEV_BASIC_INFO_INT_GROUPS_PER_BLOCK, 1);
    body->set_int_data(DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP, LOGIC_SUB_LOCATIONS);
    body->set_int_data(DEV_BASIC_INFO_INT_CHAIN_ATOMS_PER_GROUP, LOGIC_SUB_LOCATIONS);
    for (auto const& [element, name] : s_elements) {
        auto* const element_body = new DEV_ELEMENT_DESC_BODY;
        element_body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, element);
        element_body->set_string_data(DEV_ELEMENT_DESC_STRING_DEBUG_NAME, name);
        element_body->set_string_data(DEV_ELEMENT_DESC_STRING_LOC_PREFIX, name);
        body->add_element(new DEV_ELEMENT_DESC(element_body));
    }
    return new DEV_BASIC_INFO(body);
}

/// The die's blocks and the block model's instances, side by side.
struct BLOCKS {
    ZORD_DIE_BUILDER& m_die;
    DBCM_DEVICE_BUILDER& m_model;
    // The next free sub-location for child. It only grows, and add_group_tree takes the object by
    // reference to share it: a second count from 0 would hand out the same places again.
    int m_inner_place = 0;

    struct TOP_LEVEL {
        unsigned m_block;
        DBCM_INTENT_INSTANCE const* m_instance;
    };

    /// A top-level block at sub-location 0, named as the die names blocks ("LAB_X1_Y1"), and its instance
    /// ("lab_x1_y1"), which every sub-location below `sub_locations` leads to.
    TOP_LEVEL add_top_level(DEV_ELEMENT_ENUM element, char const* kind, GALDERMOOR_SAMPLE_PLACE at,
                            DBCM_INTENT const* intent, std::string const& instance_name, int sub_locations) {
        unsigned const block = m_die.add_block(element, at.m_x, at.m_y, 0);
        m_die.set_name(block, DEV_LOCATION_INVALID, fmt::format("{}_X{}_Y{}", kind, at.m_x, at.m_y));
        m_die.set_name(block, DEV_LOCATION_INDEX, kind);
        DBCM_INTENT_INSTANCE const* const instance =
            m_model.add_instance(nullptr, BCM_SYMBOL(instance_name), intent, {at.m_x, at.m_y, 0});
        // Starts at 1 because add_instance has already been given place 0. For the I/O block, 7
        // sub-locations add places 1 to 6; for the M10K, 1 adds none.
        for (int sub_location = 1; sub_location < sub_locations; ++sub_location)
            m_model.add_coordinate({at.m_x, at.m_y, sub_location}, instance);
        return {block, instance};
    }

    // The column and row come from the first cell alone, so both cells of the array must lie in
    // the same block. Their names count from 0: the cell at sub-location 1 is "lut0", the one at 2
    // "lut1".
    void add_logic_block(DEV_ELEMENT_ENUM element, char const* kind, char const* instance_kind,
                         GALDERMOOR_SAMPLE_PLACE const (&cells)[2], DBCM_INTENT const* intent) {
        GALDERMOOR_SAMPLE_PLACE const at{cells[0].m_x, cells[0].m_y, 0};
        unsigned const block =
            add_top_level(element, kind, at, intent, fmt::format("{}_x{}_y{}", instance_kind, at.m_x, at.m_y),
                          LOGIC_SUB_LOCATIONS)
                .m_block;
        for (GALDERMOOR_SAMPLE_PLACE const& cell : cells)
            m_die.add_block(DEV_ELEMENT_LUT_CELL, at.m_x, at.m_y, cell.m_sub_location, block,
                            fmt::format("lut{}", cell.m_sub_location - 1));
    }

    /// An inner instance of the I/O group, at a place of its own where no atom is.
    DBCM_INTENT_INSTANCE const* child(DBCM_INTENT_INSTANCE const* parent, char const* name,
                                      DBCM_INTENT const* intent) {
        // The cell is (3, 2), so the first inner instance lies at (3, 2, 0) and the next at (3, 2,
        // 1). A die block placed in that cell would share its places with the group's tree.
        return m_model.add_instance(parent, BCM_SYMBOL(name), intent,
                                    {COLUMNS - 1, ROWS - 1, m_inner_place++});
    }
};

/// The tree of an x16 group below its instance.
void add_group_tree(BLOCKS& blocks, DBCM_INTENT_INSTANCE const* group, DBCM_INTENT const* part,
                    DBCM_INTENT const* timing, DBCM_INTENT const* dqs) {
    // Each x4 child brings 13 instances: itself and, for each of its two I/Os, the top, the timing
    // part, the registers' parent and three registers. The four together take places 0 to 51.
    for (char const* const x4_name : {"x1", "x17", "x18", "x19"}) {
        DBCM_INTENT_INSTANCE const* const x4 = blocks.child(group, x4_name, part);
        for (char const* const ioereg : {"xioereg_top_0_", "xioereg_top_1_"}) {
            DBCM_INTENT_INSTANCE const* const top = blocks.child(x4, ioereg, part);
            blocks.child(top, "x0", timing);
            DBCM_INTENT_INSTANCE const* const registers = blocks.child(top, "x1", part);
            for (char const* const reg : {"xir_oreg", "xir_ireg", "xir_ereg"})
                blocks.child(registers, reg, part);
        }
    }
    // The inner call runs first and makes the plain "x0" below the group; the outer one hangs the
    // "x0" with the DQS intent below that and is the parent of what follows.
    DBCM_INTENT_INSTANCE const* const dqs_logic = blocks.child(blocks.child(group, "x0", part), "x0", dqs);
    blocks.child(dqs_logic, "x1", part);
    blocks.child(dqs_logic, "x3", part);
    DBCM_INTENT_INSTANCE const* const x5 = blocks.child(dqs_logic, "x5", part);
    DBCM_INTENT_INSTANCE const* const oct = blocks.child(x5, "xir_oct_reg", part);
    blocks.child(oct, "xir_oct", part);
    blocks.child(oct, "xir_oct_clk_rst_gen", part);
    blocks.child(x5, "xir_dqs_clk_gen", part);
    DBCM_INTENT_INSTANCE const* const postamble =
        blocks.child(blocks.child(x5, "xir_dqs_path", part), "xir_pstamble_reg", part);
    blocks.child(postamble, "xir_pstamble_clk_rst_gen", part);
    blocks.child(postamble, "xir_pst_reg", part);
    blocks.child(x5, "xir_ip_scn_chn", part);
    blocks.child(x5, "xir_fifo_ctrl", part);
}

} // namespace

GALDERMOOR_SAMPLE_DEVICE galdermoor_build_sample_device(DEV_PART_ENUM part) {
    GALDERMOOR_SAMPLE_DEVICE sample;
    // sample.m_device is null before this call, which therefore comes ahead of the pad info that
    // takes the device's pointer. That pointer is to the device and not to the unique_ptr, so it
    // still holds after the sample is returned.
    auto const [body, die] = sample_device_body(sample.m_device, make_basic_info(part), part);
    auto* const pads = new DEV_PAD_INFO_BODY(0);
    pads->set_device(sample.m_device.get());
    body->m_pad_info = new DEV_PAD_INFO(pads);
    sample.m_block_model.reset(new DBCM_DEVICE);

    ZORD_DIE_BUILDER die_builder(die, COLUMNS, ROWS);
    for (auto const& row : s_elements)
        die_builder.add_block_type(row.m_element);
    DBCM_DEVICE_BUILDER model(*sample.m_block_model);
    std::vector<IHC_PORT> const logic_ports = {{BCM_SYMBOL("lsima"), IHC_PORT_INPUT},
                                               {BCM_SYMBOL("out"), IHC_PORT_OUTPUT}};
    auto const intent = [&](char const* type, char const* block, std::vector<IHC_PORT> ports = {}) {
        return model.add_intent(BCM_SYMBOL(type), model.add_block(BCM_SYMBOL(block), std::move(ports)));
    };
    DBCM_INTENT const* const lab = intent("la_lab", "lab", logic_ports);
    DBCM_INTENT const* const mlab = intent("la_mlab", "mlab", logic_ports);
    DBCM_INTENT const* const m10k = intent("mm_m10k", "m10k", {{BCM_SYMBOL("din"), IHC_PORT_INPUT}});
    DBCM_INTENT const* const group = intent("ir_ioregdqs16", "ir_ioregdqs16");
    DBCM_INTENT const* const group_part = intent("ir_part", "ir_part");
    DBCM_INTENT const* const timing =
        intent("ir_ireg_timing", "ir_ireg_timing", {{BCM_SYMBOL("rb_ireg_t1_sel[0]"), IHC_PORT_INPUT}});
    DBCM_INTENT const* const dqs = intent("ir_dqs_lgc_top", "ir_dqs_lgc_top");

    BLOCKS blocks{die_builder, model};
    GALDERMOOR_SAMPLE_PLACE const io_at{GALDERMOOR_INPUT_REGISTER_CELL.m_x,
                                        GALDERMOOR_INPUT_REGISTER_CELL.m_y, 0};
    auto const [io, io_group] =
        blocks.add_top_level(DEV_ELEMENT_IO, "IO", io_at, group, "iog_3a_3b_4a_4b", IO_SUB_LOCATIONS);
    die_builder.set_name(io, NAME_X4_GROUP, "g0_4a");
    die_builder.set_name(io, NAME_IO, "io_0");
    // Two levels per row: the register hangs below the I/O block, and its cell below the register.
    // For "ireg" these are places 5 and 6, the second being GALDERMOOR_INPUT_REGISTER_CELL.
    for (auto const& reg : s_io_registers) {
        unsigned const block =
            die_builder.add_block(reg.m_element, io_at.m_x, io_at.m_y, reg.m_sub_location, io, reg.m_name);
        die_builder.add_block(DEV_ELEMENT_REGISTER, io_at.m_x, io_at.m_y, reg.m_sub_location + 1, block,
                              "cell");
    }
    add_group_tree(blocks, io_group, group_part, timing, dqs);

    blocks.add_logic_block(DEV_ELEMENT_LAB, "LAB", "lab", GALDERMOOR_LAB_LUT_CELLS, lab);
    blocks.add_logic_block(DEV_ELEMENT_MLAB, "MLAB", "mlab", GALDERMOOR_MLAB_LUT_CELLS, mlab);
    blocks.add_top_level(DEV_ELEMENT_M10K, "M10K", GALDERMOOR_M10K, m10k,
                         fmt::format("m10k_x{}_y{}", GALDERMOOR_M10K.m_x, GALDERMOOR_M10K.m_y), 1);
    return sample;
}
