/*
 * Turns a grid size and a part into two matching descriptions of one device: the die and the block
 * model. Block types and intents come first because the tiles refer to them; then a walk over the
 * grid asks tile_at what stands at each place and has a tile builder add it to both sides. Routing
 * elements, the top-row blocks, the clocking column and the pad count follow once the tiles stand.
 * The install function puts this build behind the device source and the block-model source, which
 * share one spare model.
 */
#include "sample/devices/korbanel_sample_device.h"
#include "sample/devices/korbanel_tile_routes.h"

#include "ddb/dev/catalogue/dev_part_info.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/dev/pads/dev_pad.h"
#include "ddb/dev/pads/dev_pad_info.h"
#include "host/design/dbcm_device_builder.h"
#include "host/design/dbcm_dsp_block.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/names/dev_family_enum.h"
#include "sample/devices/korbanel_clocking_column.h"
#include "sample/devices/korbanel_io_tile.h"
#include "sample/devices/korbanel_lab_graph.h"
#include "sample/devices/korbanel_m20k_graph.h"
#include "sample/devices/korbanel_uib_block.h"
#include "sample/devices/sample_device_body.h"

#include <fmt/format.h>

#include <memory>

namespace {

enum TILE_KIND { TILE_NONE, TILE_IO, TILE_LAB, TILE_MLAB };

// Decides by position alone, and the order of the tests matters: the first and last rows win over
// the side columns, so the corners stay empty, and the side columns win over the MLAB rule. With 8
// columns and 5 rows, (0, 0) is TILE_NONE, (7, 2) is TILE_IO although 7 % 4 is 3, (3, 2) is
// TILE_MLAB and (4, 2) is TILE_LAB.
TILE_KIND tile_at(KORBANEL_SAMPLE_SIZE size, int x, int y) {
    if (y == 0 || y == size.m_ny - 1)
        return TILE_NONE;
    if (x == 0 || x == size.m_nx - 1)
        return TILE_IO;
    return x % 4 == 3 ? TILE_MLAB : TILE_LAB;
}

/// One kind of place inside an ALM.
struct ALM_PLACE {
    int m_offset;
    DEV_ELEMENT_ENUM m_element;
    char const* m_name;
    char const* m_block;
};

// clang-format off
constexpr ALM_PLACE s_alm_places[] = {
    // offset  element                 name    block
    {0,        DEV_ELEMENT_LUT_CELL,   "lut0", "lut"},
    {1,        DEV_ELEMENT_REGISTER,   "ff0",  "ff"},
    {2,        DEV_ELEMENT_REGISTER,   "ff1",  "ff"},
    {3,        DEV_ELEMENT_LUT_CELL,   "lut1", "lut"},
    {4,        DEV_ELEMENT_REGISTER,   "ff2",  "ff"},
    {5,        DEV_ELEMENT_REGISTER,   "ff3",  "ff"},
};

/// The routing elements at an MLAB's ports. A block port's element is named by its type and its index at
/// its place, so a block type whose ports a LAB's would shadow has routing types of its own.
constexpr DEV_ELEMENT_ENUM KORBANEL_MLAB_LOCAL = static_cast<DEV_ELEMENT_ENUM>(44);
constexpr DEV_ELEMENT_ENUM KORBANEL_MLAB_LAB_LINE = static_cast<DEV_ELEMENT_ENUM>(277);
constexpr DEV_ELEMENT_ENUM KORBANEL_MLAB_LE_BUFFER = static_cast<DEV_ELEMENT_ENUM>(46);

/// The elements that the basic info describes, with their debug names and location prefixes.
constexpr struct {
    DEV_ELEMENT_ENUM m_element;
    char const* m_name;
} s_elements[] = {
    {DEV_ELEMENT_LOCAL, "LOCAL"},       {DEV_ELEMENT_LE_BUFFER, "LE_BUFFER"}, {DEV_ELEMENT_LAB, "LAB"},
    {DEV_ELEMENT_MLAB, "MLAB"},         {DEV_ELEMENT_LAB_LINE, "LAB_LINE"},   {DEV_ELEMENT_LUT_CELL, "LUT_CELL"},
    {DEV_ELEMENT_REGISTER, "REGISTER"}, {DEV_ELEMENT_IO_PAD, "IO_PAD"},       {DEV_ELEMENT_ALM, "ALM"},
    {DEV_ELEMENT_DSP, "DSP"},           {DEV_ELEMENT_M20K, "M20K"},
    {DEV_ELEMENT_IO_48_DDR_TILE, "IO_48_DDR_TILE"}, {DEV_ELEMENT_IO_48_LVDS_TILE, "IO_48_LVDS_TILE"},
    {DEV_ELEMENT_IO_48_SUBBLOCK, "IO_48_SUBBLOCK"}, {DEV_ELEMENT_IO_12_LANE, "IO_12_LANE"},
    {DEV_ELEMENT_IO_DELAY_CHAIN, "IO_DELAY_CHAIN"}, {DEV_ELEMENT_IO_SERDES_DPA, "IO_SERDES_DPA"},
    {DEV_ELEMENT_IO_PLL, "IO_PLL"},                 {DEV_ELEMENT_IO_CLOCK_TREE, "IO_CLOCK_TREE"},
    {DEV_ELEMENT_IO_INPUT, "IO_INPUT"},             {DEV_ELEMENT_IO_OUTPUT, "IO_OUTPUT"},
    {DEV_ELEMENT_CLOCK_TILE, "CLOCK_TILE"}, {DEV_ELEMENT_GCLK_CLUSTER, "GCLK_CLUSTER"},
    {DEV_ELEMENT_CLOCK_CELL, "CLOCK_CELL"}, {DEV_ELEMENT_HSSI_TILE, "HSSI_TILE"},
    {DEV_ELEMENT_HSSI_CHANNEL, "HSSI_CHANNEL"}, {DEV_ELEMENT_HSSI_CELL, "HSSI_CELL"},
    {DEV_ELEMENT_PLL, "PLL"},
    {KORBANEL_MLAB_LOCAL, "MLAB_LOCAL"}, {KORBANEL_MLAB_LAB_LINE, "MLAB_LAB_LINE"},
    {KORBANEL_MLAB_LE_BUFFER, "MLAB_LE_BUFFER"}, {KORBANEL_CLOCK_TILE_PORT, "CLOCK_TILE_PORT"},
    {KORBANEL_TRANSCEIVER_TILE_PORT, "TRANSCEIVER_TILE_PORT"},
};
// clang-format on

std::vector<IHC_PORT> bus(char const* name, int width, IHC_PORT_TYPE type, bool rpi = false) {
    std::vector<IHC_PORT> ports;
    for (int bit = 0; bit < width; ++bit)
        ports.push_back({BCM_SYMBOL(fmt::format("{}[{}]", name, bit)), type, rpi});
    return ports;
}

/// The die's and the block model's port list of a LAB tile.
std::vector<ZORD_BLK_PORT> lab_die_ports() {
    // The LAB and MLAB die types both take this list. add_tile_routing refers to its ports by
    // letter, name and bit, so the loops there must keep to the same names and widths, including
    // the 3 clock bits.
    return {{"leim", 'I', 0, KORBANEL_LEIMS},
            {"labclk", 'I', DB_IPORT_CLK, 3},
            {"out", 'O', 0, KORBANEL_LAB_OUTPUTS}};
}

/// The die's port list of a DSP block: the block model's buses, clocks on "labclk".
std::vector<ZORD_BLK_PORT> dsp_die_ports() {
    std::vector<ZORD_BLK_PORT> ports;
    for (auto const& bus : DBCM_DSP_BLOCK_BUSES)
        ports.push_back({bus.m_name, bus.m_type == IHC_PORT_INPUT ? 'I' : 'O',
                         bus.m_has_rpi_mux ? DB_IPORT_CLK : 0, static_cast<unsigned>(bus.m_width)});
    return ports;
}

// Filled in two steps: add_block_model_types sets the first five members, then
// korbanel_build_sample_device adds the control-block intent and, if wanted, the DSP intent before
// the first tile is placed.
struct BLOCK_MODEL_TYPES {
    DBCM_INTENT const* m_lab;
    DBCM_INTENT const* m_mlab;
    DBCM_INTENT const* m_alm;
    DBCM_INTENT const* m_lut;
    DBCM_INTENT const* m_ff;
    /// Only when the device has DSP blocks.
    DBCM_INTENT const* m_dsp = nullptr;
    /// The multiplexer groups of a logic tile's control block, which have no ports.
    DBCM_INTENT const* m_control_block_part = nullptr;
};

/// The instances of a logic tile's control block, each below the row given as its parent (-1 for the
/// tile), in the order in which they are made.
constexpr struct {
    // An index into this same table. A parent's row must come before its children, because
    // add_control_block looks it up among the instances already made. Row 4 is xlabclk, so xleim
    // is made below xlabclk, which itself is below xsecmux. Inserting a row shifts these numbers.
    int m_parent;
    char const* m_name;
} s_control_block_instances[] = {
    {-1, "xsecmux"}, {0, "xatsc"},    {0, "xclear_pkreg"}, {0, "xbbias_inv"}, {0, "xlabclk"}, {4, "xleim"},
    {4, "xbuffers"}, {4, "xclkgen0"}, {4, "xclkgen1"},     {4, "xclkgen2"},   {4, "xtdf"},
};

std::vector<IHC_PORT> leaf_ports(std::span<KORBANEL_LAB_LEAF_PORT const> ports) {
    std::vector<IHC_PORT> result;
    for (KORBANEL_LAB_LEAF_PORT const& port : ports)
        result.push_back({BCM_SYMBOL(port.m_name), port.m_is_input ? IHC_PORT_INPUT : IHC_PORT_OUTPUT,
                          port.m_has_rpi_mux});
    return result;
}

BLOCK_MODEL_TYPES add_block_model_types(DBCM_DEVICE_BUILDER& model) {
    // The tile's ports are those that its in-block routing graph names.
    auto const tile_ports = [] {
        std::vector<IHC_PORT> ports;
        for (KORBANEL_LAB_TILE_BUS const& tile_bus : korbanel_lab_tile_buses()) {
            auto const bits =
                bus(tile_bus.m_name, tile_bus.m_width, tile_bus.m_is_input ? IHC_PORT_INPUT : IHC_PORT_OUTPUT,
                    tile_bus.m_has_rpi_mux);
            ports.insert(ports.end(), bits.begin(), bits.end());
        }
        return ports;
    };
    // Each block's ports are made before its name, so that every build interns the names in one order.
    auto const add_block = [&](char const* name, std::vector<IHC_PORT> ports) {
        return model.add_block(BCM_SYMBOL(name), std::move(ports));
    };
    IHC_BLOCK const* const lab = add_block("lab", tile_ports());
    IHC_BLOCK const* const mlab = add_block("mlab", tile_ports());
    IHC_BLOCK const* const alm = add_block("alm", {});
    IHC_BLOCK const* const lut = add_block("lut", leaf_ports(korbanel_lab_lut_ports()));
    IHC_BLOCK const* const ff = add_block("ff", leaf_ports(korbanel_lab_ff_ports()));
    // The values go to the members by position and all have the same type, so a reordered member
    // list would still compile and mix up the intents.
    return {model.add_intent(BCM_SYMBOL("la_lab"), lab), model.add_intent(BCM_SYMBOL("la_mlab"), mlab),
            model.add_intent(BCM_SYMBOL("la_alm"), alm), model.add_intent(BCM_SYMBOL("la_lut"), lut),
            model.add_intent(BCM_SYMBOL("la_ff"), ff)};
}

DEV_BASIC_INFO* make_basic_info(DEV_PART_ENUM part) {
    auto* const body = new DEV_BASIC_INFO_BODY;
    body->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, DEV_DEVICE_GENERIC);
    body->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_KORBANEL);
    body->set_enum_data(DEV_BASIC_INFO_ENUM_PART, part);
    // A LAB's ALMs are its groups: six sub-locations each, two LUT cells of a carry chain each.
    body->set_int_data(DEV_BASIC_INFO_INT_GROUPS_PER_BLOCK, KORBANEL_ALMS_PER_LAB);
    // The quotient must come out as 6, the step between ALMs that add_logic_tile uses and the
    // number of rows in s_alm_places.
    body->set_int_data(DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP,
                       KORBANEL_LAB_SUB_LOCATIONS / KORBANEL_ALMS_PER_LAB);
    body->set_int_data(DEV_BASIC_INFO_INT_CHAIN_ATOMS_PER_GROUP, 2);
    for (auto const& [element, name] : s_elements) {
        auto* const element_body = new DEV_ELEMENT_DESC_BODY;
        element_body->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, element);
        element_body->set_string_data(DEV_ELEMENT_DESC_STRING_DEBUG_NAME, name);
        element_body->set_string_data(DEV_ELEMENT_DESC_STRING_LOC_PREFIX, name);
        element_body->set_bool_data(DEV_ELEMENT_DESC_BOOL_IS_MULTI_PURPOSE, element == DEV_ELEMENT_MLAB);
        // An MLAB also takes what a LAB takes.
        if (element == DEV_ELEMENT_MLAB)
            element_body->set_2d_int_data(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES,
                                          {{DEV_ELEMENT_LAB, 1}});
        body->add_element(new DEV_ELEMENT_DESC(element_body));
    }
    return new DEV_BASIC_INFO(body);
}

/// The tile's die blocks and block-model instances, side by side.
struct TILE_BUILDER {
    ZORD_DIE_BUILDER& m_die;
    DBCM_DEVICE_BUILDER& m_model;
    BLOCK_MODEL_TYPES const& m_types;

    // Adds one LAB or MLAB to both sides. The die gets a tile block, ALM blocks below it and six
    // leaves below each ALM; the block model gets instances nested in the same way, plus the
    // control block. Each level is the parent of the next, so the work has to go from the outside
    // in.
    void add_logic_tile(int x, int y, bool is_mlab) {
        DEV_ELEMENT_ENUM const element = is_mlab ? DEV_ELEMENT_MLAB : DEV_ELEMENT_LAB;
        std::string const name = fmt::format("{}_x{}_y{}", is_mlab ? "mlab" : "lab", x, y);
        unsigned const tile = m_die.add_block(element, x, y, 0);
        m_die.set_name(tile, DEV_LOCATION_INVALID, fmt::format("{}_X{}_Y{}", is_mlab ? "MLAB" : "LAB", x, y));
        m_die.set_name(tile, DEV_LOCATION_INDEX, is_mlab ? "MLAB" : "LAB");
        m_die.set_name(tile, 12, fmt::format("X{}Y{}", x, y));
        DBCM_INTENT_INSTANCE const* const instance = m_model.add_instance(
            nullptr, BCM_SYMBOL(name), is_mlab ? m_types.m_mlab : m_types.m_lab, {x, y, 0});
        for (int sub_location = 1; sub_location < KORBANEL_LAB_SUB_LOCATIONS; ++sub_location)
            m_model.add_coordinate({x, y, sub_location}, instance);
        m_logic_tiles.emplace_back(tile, is_mlab);

        for (int alm = 0; alm < KORBANEL_ALMS_PER_LAB; ++alm) {
            std::string const alm_name = fmt::format("alm{}", alm);
            unsigned const alm_block = m_die.add_block(DEV_ELEMENT_ALM, x, y, 6 * alm, tile, alm_name);
            m_die.set_name(alm_block, DEV_LOCATION_X, alm_name);
            DBCM_INTENT_INSTANCE const* const alm_instance =
                m_model.add_instance(instance, BCM_SYMBOL(alm_name), m_types.m_alm, {x, y, 6 * alm});
            for (ALM_PLACE const& place : s_alm_places) {
                // ALM 2 starts at 6 * 2 = 12, so its lut0 sits at 12, ff1 at 14 and lut1 at 15. A
                // lut0 has the same sub-location as its ALM, and in ALM 0 the same as the tile, so
                // on the die it takes the element type as well as the position to tell these
                // blocks apart.
                int const sub_location = 6 * alm + place.m_offset;
                unsigned const leaf =
                    m_die.add_block(place.m_element, x, y, sub_location, alm_block, place.m_name);
                m_die.set_name(leaf, DEV_LOCATION_X, place.m_name);
                m_model.add_instance(alm_instance, BCM_SYMBOL(place.m_name),
                                     place.m_element == DEV_ELEMENT_LUT_CELL ? m_types.m_lut : m_types.m_ff,
                                     {x, y, sub_location});
            }
        }
        add_control_block(instance, x, y);
    }

    /// The block model's control-block instances of a logic tile; the die has no blocks for them.
    void add_control_block(DBCM_INTENT_INSTANCE const* tile, int x, int y) {
        // Grows in step with the table, so made[i] is the instance of row i.
        std::vector<DBCM_INTENT_INSTANCE const*> made;
        for (auto const& row : s_control_block_instances)
            made.push_back(
                m_model.add_instance(row.m_parent < 0 ? tile : made[static_cast<std::size_t>(row.m_parent)],
                                     BCM_SYMBOL(row.m_name), m_types.m_control_block_part, {x, y, 0}));
    }

    /// The routing elements at the logic tiles' ports: local lines into the LEIMs, LAB lines into the clocks,
    /// buffers out of the outputs. Laid once every tile stands, type by type, as a die keeps each type's
    /// elements together.
    void add_tile_routing() {
        // The first pass lays the LAB types and the second the MLAB types. The test is_mlab ==
        // mlab sits in the loop condition, so a tile of the other kind ends its loop before the
        // first bit. The order is LOCAL, LAB_LINE and LE_BUFFER for all LABs, then the three MLAB
        // types for all MLABs.
        for (bool const mlab : {false, true}) {
            for (auto const& [tile, is_mlab] : m_logic_tiles)
                for (int bit = 0; bit < KORBANEL_LEIMS && is_mlab == mlab; ++bit)
                    m_die.add_block_port_element(mlab ? KORBANEL_MLAB_LOCAL : DEV_ELEMENT_LOCAL, tile, 'I',
                                                 "leim", bit);
            for (auto const& [tile, is_mlab] : m_logic_tiles)
                for (int bit = 0; bit < 3 && is_mlab == mlab; ++bit)
                    m_die.add_block_port_element(mlab ? KORBANEL_MLAB_LAB_LINE : DEV_ELEMENT_LAB_LINE, tile,
                                                 'I', "labclk", bit);
            for (auto const& [tile, is_mlab] : m_logic_tiles)
                for (int bit = 0; bit < KORBANEL_LAB_OUTPUTS && is_mlab == mlab; ++bit)
                    m_die.add_block_port_element(mlab ? KORBANEL_MLAB_LE_BUFFER : DEV_ELEMENT_LE_BUFFER, tile,
                                                 'O', "out", bit);
        }
    }

    /// The logic tiles, and whether each is an MLAB, in the order they were added.
    std::vector<std::pair<unsigned, bool>> m_logic_tiles;

    // Needs m_types.m_dsp to be set, which the build does only when the size asks for DSP blocks.
    // The block is not entered in m_logic_tiles, so add_tile_routing lays no elements at its
    // ports.
    void add_dsp_block(int x, int y) {
        unsigned const block = m_die.add_block(DEV_ELEMENT_DSP, x, y, 0);
        m_die.set_name(block, DEV_LOCATION_INVALID, fmt::format("DSP_X{}_Y{}", x, y));
        m_die.set_name(block, DEV_LOCATION_INDEX, "DSP");
        m_die.set_name(block, 12, fmt::format("X{}Y{}", x, y));
        m_model.add_instance(nullptr, BCM_SYMBOL(fmt::format("dsp_x{}_y{}", x, y)), m_types.m_dsp, {x, y, 0});
    }
};

} // namespace

KORBANEL_SAMPLE_DEVICE korbanel_build_sample_device(KORBANEL_SAMPLE_SIZE size, DEV_PART_ENUM part) {
    // The smallest grid, 4 by 3, has one inner row with I/O tiles at x = 0 and 3 and LABs at 1 and
    // 2. The first MLAB needs a fifth column, since at width 4 the place x = 3 belongs to the I/O
    // column.
    HM_CHECK(size.m_nx >= 4 && size.m_ny >= 3);
    HM_CHECK(size.m_dsp_blocks >= 0 && size.m_dsp_blocks <= size.m_nx - 2);
    HM_CHECK(size.m_uib_blocks >= 0 && size.m_uib_blocks <= size.m_nx - 2);
    HM_CHECK(size.m_m20k_blocks >= 0 && size.m_m20k_blocks <= size.m_nx - 2);
    // M20K and UIB blocks share row ny - 1, which has nx - 2 places between the corners, so their
    // sum is limited as well as each count. With 8 columns, 4 M20K blocks allow at most 2 UIB
    // blocks. DSP blocks stand in row 0 and do not compete with them.
    HM_CHECK(size.m_m20k_blocks + size.m_uib_blocks <= size.m_nx - 2);
    KORBANEL_SAMPLE_DEVICE sample;
    auto const [body, die] = sample_device_body(sample.m_device, make_basic_info(part), part);
    sample.m_block_model.reset(new DBCM_DEVICE);

    // The clocking column takes x = nx, one past the last I/O column, so the die is one column
    // wider while tile_at goes on working with the plain size.
    ZORD_DIE_BUILDER builder(die, size.m_nx + (size.m_clocking ? 1 : 0), size.m_ny);
    builder.add_block_type(DEV_ELEMENT_LAB, lab_die_ports());
    builder.add_block_type(DEV_ELEMENT_MLAB, lab_die_ports(), true);
    builder.add_block_type(DEV_ELEMENT_ALM);
    builder.add_block_type(DEV_ELEMENT_LUT_CELL, {{"dataa", 'I', DB_IPORT_DATAA, 1}, {"combout", 'O', 0, 1}});
    builder.add_block_type(DEV_ELEMENT_REGISTER, {{"clk", 'I', DB_IPORT_CLK, 1}, {"q", 'O', 0, 1}});
    builder.add_block_type(DEV_ELEMENT_IO_PAD, {{"padout", 'I', 0, 1}, {"padin", 'O', 0, 1}});
    DBCM_DEVICE_BUILDER model(*sample.m_block_model);
    BLOCK_MODEL_TYPES types = add_block_model_types(model);
    // One block without ports and one intent serve all eleven control-block instances of every
    // logic tile. They must exist before the grid walk, where add_control_block reads the intent.
    IHC_BLOCK const* const control_block_part = model.add_block(BCM_SYMBOL("lcb_part"), {});
    types.m_control_block_part = model.add_intent(BCM_SYMBOL("la_lcb_part"), control_block_part);
    if (size.m_dsp_blocks > 0) {
        builder.add_block_type(DEV_ELEMENT_DSP, dsp_die_ports());
        std::vector<IHC_PORT> ports = dbcm_dsp_block_ports();
        IHC_BLOCK const* const dsp = model.add_block(BCM_SYMBOL(DBCM_DSP_BLOCK_NAME), std::move(ports));
        types.m_dsp = model.add_intent(BCM_SYMBOL(DBCM_DSP_INTENT_TYPE), dsp);
    }

    // This pointer stays in use after DEV_PAD_INFO has been given the body: the I/O tile builder
    // receives it for the walk, and the pad count is written to it only when all I/O tiles have
    // been added.
    auto* const pads = new DEV_PAD_INFO_BODY(0);
    pads->set_device(sample.m_device.get());
    body->m_pad_info = new DEV_PAD_INFO(pads);
    TILE_BUILDER tiles{builder, model, types, {}};
    korbanel_add_io_tile_die_types(builder);
    KORBANEL_IO_TILE_BUILDER io_tiles(builder, model, *pads);
    // Goes column by column with y rising inside each, and m_logic_tiles keeps that order for the
    // routing pass.
    for (int x = 0; x < size.m_nx; ++x) {
        for (int y = 0; y < size.m_ny; ++y) {
            switch (tile_at(size, x, y)) {
            case TILE_IO: io_tiles.add_tile(x, y, x != 0); break;
            case TILE_LAB:
            case TILE_MLAB: tiles.add_logic_tile(x, y, tile_at(size, x, y) == TILE_MLAB); break;
            case TILE_NONE:
                // Fills row 0 from x = 1. With m_dsp_blocks at 0 the test never holds, so
                // add_dsp_block is not reached without a DSP intent.
                if (y == 0 && x >= 1 && x <= size.m_dsp_blocks)
                    tiles.add_dsp_block(x, y);
                break;
            }
        }
    }
    // Has to follow the walk, because it goes over the tiles that the walk collected; a logic tile
    // added later would get no routing elements.
    tiles.add_tile_routing();
    if (size.m_uib_blocks > 0)
        korbanel_add_uib_blocks(builder, model, size.m_uib_blocks, size.m_nx - 2, size.m_ny - 1);
    if (size.m_m20k_blocks > 0)
        korbanel_add_m20k_blocks(builder, model, size.m_m20k_blocks, size.m_ny - 1);
    if (size.m_clocking)
        korbanel_add_clocking_column(builder, model, size.m_nx);
    pads->set_int_data(DEV_PAD_INFO_INT_PAD_COUNT, io_tiles.pad_count());
    builder.shrink_to_fit();
    model.shrink_to_fit();
    return sample;
}

void korbanel_install_sample_sources(KORBANEL_SAMPLE_SIZE size) {
    korbanel_register_lab_graph();
    korbanel_register_mlab_graph();
    // One description yields both halves, and a flow asks for the device and then for its block model: the
    // model of the device handed out last waits for that request, so that a large device is built once.
    struct SPARE_MODEL {
        DEV_PART_ENUM m_part = DEV_PART_INVALID;
        std::unique_ptr<DBCM_DEVICE> m_model;
    };
    // Both callbacks capture this shared pointer, so the spare lives as long as either of them
    // does, and a model left by the first is seen by the second.
    auto const spare = std::make_shared<SPARE_MODEL>();
    DMGR_UTILITY::set_source([size, spare](DEV_PART_ENUM part) {
        KORBANEL_SAMPLE_DEVICE sample = korbanel_build_sample_device(size, part);
        // Replaces the model that was waiting, so at most one is kept. After devices for parts A
        // and B, a request for A's model builds again, while B's model stays waiting.
        spare->m_part = part;
        spare->m_model = std::move(sample.m_block_model);
        return sample.m_device.release();
    });
    DBCM_DEVICE::set_source([size, spare](DEV_PART_ENUM part) {
        // Taking the model empties the spare, so a second request for the same part falls through
        // to the line below, which builds both halves and keeps only the model.
        if (spare->m_model && spare->m_part == part)
            return spare->m_model.release();
        return korbanel_build_sample_device(size, part).m_block_model.release();
    });
}
