/*
 * Builds the 48-pad I/O tile in two structures at once: place blocks on the die and instances in
 * the block model, with matching names and sub-locations. add_tile makes the shared block types on
 * first use, then gives a short-lived TILE the coordinates. TILE creates the pad records first,
 * because later steps look up their ids, and then works down from the tile through its lanes to
 * registers and buffers. A running counter numbers everything but the tile and its pads. The port
 * functions supply the port lists of those types, and korbanel_io_tile_block finds a finished
 * block again by the names given here.
 */
#include "sample/devices/korbanel_io_tile.h"

#include "sample/devices/korbanel_pll_block.h"

#include "ddb/dev/pads/dev_pad.h"
#include "ddb/dev/pads/dev_pad_info.h"
#include "host/design/dbcm_device_builder.h"
#include "host/die/zord_die_builder.h"
#include "host/die/zord_place_info.h"
#include "host/names/dev_location_enum.h"
#include "host/names/dev_phys_impl_enum.h"

#include <fmt/format.h>

#include <string>

namespace {

// `rpi` marks an input with a programmable inversion. It defaults to false, so a port that has one
// must say so at the call.
IHC_PORT in(std::string const& name, bool rpi = false) {
    return {BCM_SYMBOL(name), IHC_PORT_INPUT, rpi};
}
IHC_PORT out(std::string const& name) {
    return {BCM_SYMBOL(name), IHC_PORT_OUTPUT, false};
}
/// "name[0]" to "name[width - 1]".
void add_bus(std::vector<IHC_PORT>& ports, std::string const& name, int width, IHC_PORT_TYPE type,
             bool rpi = false) {
    // A width of 4 for "noe_pb3" gives "noe_pb3[0]" to "noe_pb3[3]". Each bit is a port of its
    // own; no port stands for the whole bus.
    for (int bit = 0; bit < width; ++bit)
        ports.push_back({BCM_SYMBOL(fmt::format("{}[{}]", name, bit)), type, rpi});
}

} // namespace

// Both tile kinds use this one list, so a DDR tile has the SERDES ports too, although only an LVDS
// tile gets SERDES blocks. The per-pad part gives 31 ports a pad, 1488 of the 2457 in all.
std::vector<IHC_PORT> korbanel_io_tile_ports() {
    std::vector<IHC_PORT> ports;
    for (int pad = 0; pad < 48; ++pad) {
        // The pad number is part of these bus names and the index is the bit: pad 5 has
        // "noe_pb5[0]" to "noe_pb5[3]". In the single-bit ports below, the index itself is the
        // pad, as in "hr_out_clk[5]".
        add_bus(ports, fmt::format("noe_pb{}", pad), 4, IHC_PORT_INPUT);
        add_bus(ports, fmt::format("iod_pb{}_out", pad), 8, IHC_PORT_INPUT);
        add_bus(ports, fmt::format("cdata_pb{}_in", pad), 8, IHC_PORT_OUTPUT);
        for (char const* stem : {"hr_out_clk", "fr_out_clk", "hr_in_clk", "fr_in_clk", "nsclr"})
            ports.push_back(in(fmt::format("{}[{}]", stem, pad)));
        // The clock enables and clears have a programmable inversion.
        for (char const* stem : {"nceout", "ncein", "naclr_pb", "naclr"})
            ports.push_back(in(fmt::format("{}[{}]", stem, pad), true));
        // The pad itself, both ways; its input side has a name of its own.
        ports.push_back({BCM_SYMBOL(fmt::format("pad_pb{}", pad)), IHC_PORT_BIDIR, false});
        ports.push_back(in(fmt::format("pad_pb{}_bidir_in", pad)));
    }
    for (int lane = 0; lane < 4; ++lane) {
        // The lane number is appended to the stem, so lane 2 has "dqs_burst_core_pl2[0]" to "[7]".
        // The width constant is shared with korbanel_io_lane_ports, which keeps the tile's and the
        // lane's buses equally wide if it changes.
        for (char const* stem : {"dqs_burst_core_pl", "mrnk_read_core_pl", "mrnk_write_core_pl",
                                 "rdata_en_full_core_pl", "wdata_valid_core_pl"})
            add_bus(ports, fmt::format("{}{}", stem, lane), KORBANEL_IO_LANE_BUS_WIDTH, IHC_PORT_INPUT);
        add_bus(ports, fmt::format("rdata_valid_core_pl{}", lane), KORBANEL_IO_LANE_BUS_WIDTH,
                IHC_PORT_OUTPUT);
    }
    add_bus(ports, "reset_n_lane", 4, IHC_PORT_INPUT);
    ports.push_back(in("zbl_clk"));
    // One bit per SERDES block of the tile. The 24 blocks are four lanes of six, the count that
    // add_lane builds with its own literal 6, so the constant and that loop have to change
    // together.
    for (char const* stem : {"bslipcntl_pp", "bsliprst_pp", "fiforst_pp", "dpahold_pp", "dparst_pp",
                             "dpaswitch_pp", "testin_fclk_pp", "testin_loaden_pp", "core_in_pp"})
        add_bus(ports, stem, KORBANEL_IO_SERDES_BLOCKS, IHC_PORT_INPUT);
    add_bus(ports, "bslipmax_pp", KORBANEL_IO_SERDES_BLOCKS, IHC_PORT_OUTPUT);
    add_bus(ports, "lock_pp", KORBANEL_IO_SERDES_BLOCKS, IHC_PORT_OUTPUT);
    // The tile has parallel clocks for its first twelve SERDES blocks only.
    add_bus(ports, "pclk_pp", 12, IHC_PORT_OUTPUT);
    for (int block = 0; block < KORBANEL_IO_SERDES_BLOCKS; ++block) {
        add_bus(ports, fmt::format("par_in_pp{}", block), KORBANEL_IO_SERDES_WIDTH, IHC_PORT_INPUT);
        add_bus(ports, fmt::format("par_out_pp{}", block), KORBANEL_IO_SERDES_WIDTH, IHC_PORT_OUTPUT);
    }
    for (char const* name : {"nreset", "coreclk", "fbclk_in", "csrclk", "csren"})
        ports.push_back(in(name));
    ports.push_back(out("pll_locked"));
    ports.push_back(out("pllmout"));
    add_bus(ports, "pllcout", 9, IHC_PORT_OUTPUT);
    return ports;
}

// The lane's own side of the core buses drops the tile's "_pl%d" suffix: "mrnk_read_core" here,
// "mrnk_read_core_pl0" to "mrnk_read_core_pl3" on the tile.
std::vector<IHC_PORT> korbanel_io_lane_ports() {
    std::vector<IHC_PORT> ports;
    // Single ports. The last three names already carry their index; sent through add_bus they
    // would become "phy_clk[0][0]" and the like.
    for (char const* name : {"zbl_clk",
                             "zbl_read",
                             "zbl_write",
                             "cfg_dbc_ctrl_sel",
                             "cfg_dbc_dualport_en",
                             "cfg_dbc_in_protocol",
                             "cfg_enable_ecc",
                             "cfg_output_regd",
                             "cfg_reorder_data",
                             "ctl2dbc_mask_entry0",
                             "ctl2dbc_mask_entry1",
                             "ctl2dbc_rb_wrptr_vld0",
                             "ctl2dbc_rb_wrptr_vld1",
                             "ctl2dbc_seq_en0",
                             "ctl2dbc_seq_en1",
                             "ctl2dbc_wb_rdptr_vld0",
                             "ctl2dbc_wb_rdptr_vld1",
                             "ctl2dbc_wrdata_vld0",
                             "ctl2dbc_wrdata_vld1",
                             "reset_n",
                             "phy_clk[0]",
                             "dqs_diff_in_0[0]",
                             "dqs_diff_in_1[0]"})
        ports.push_back(in(name));
    for (char const* name : {"ac_hmc",
                             "zbl_address",
                             "zbl_writedata",
                             "cfg_cmd_rate",
                             "cfg_dbc_pipe_lat",
                             "ctl2dbc_mrnk_read0",
                             "ctl2dbc_mrnk_read1",
                             "ctl2dbc_rb_rdptr0",
                             "ctl2dbc_rb_rdptr1",
                             "ctl2dbc_rb_rdptr_vld0",
                             "ctl2dbc_rb_rdptr_vld1",
                             "ctl2dbc_rb_wrptr0",
                             "ctl2dbc_rb_wrptr1",
                             "ctl2dbc_rdata_en_full0",
                             "ctl2dbc_rdata_en_full1",
                             "ctl2dbc_wb_rdptr0",
                             "ctl2dbc_wb_rdptr1",
                             "dll_value",
                             "dqs_burst_core",
                             "mrnk_read_core",
                             "mrnk_write_core",
                             "phy_clk_phs",
                             "rdata_en_full_core",
                             "wdata_valid_core"})
        add_bus(ports, name, KORBANEL_IO_LANE_BUS_WIDTH, IHC_PORT_INPUT);
    // The widths match twelve pads of the tile's per-pad buses: 12 * 8 = 96 as in "iod_pb%d_out",
    // and 12 * 4 = 48 as in "noe_pb%d".
    add_bus(ports, "data_from_core", 96, IHC_PORT_INPUT);
    add_bus(ports, "oeb_from_core", 48, IHC_PORT_INPUT);
    add_bus(ports, "dq_sstl_in", 24, IHC_PORT_INPUT);
    for (char const* name :
         {"zbl_base_hit", "dbc2ctl_rb_retire_ptr_vld", "dbc2ctl_wb_retire_ptr_vld", "dbc2db_wb_wrptr_vld"})
        ports.push_back(out(name));
    for (char const* name : {"zbl_readdata", "dbc2ctl_rb_retire_ptr", "dbc2ctl_wb_retire_ptr",
                             "dbc2db_wb_wrptr", "rdata_valid_core"})
        add_bus(ports, name, KORBANEL_IO_LANE_BUS_WIDTH, IHC_PORT_OUTPUT);
    add_bus(ports, "data_to_core", 96, IHC_PORT_OUTPUT);
    add_bus(ports, "codin_n", 12, IHC_PORT_OUTPUT);
    add_bus(ports, "codin_p", 12, IHC_PORT_OUTPUT);
    return ports;
}

// The ports of one SERDES block, so a control that is a 24-bit bus on the tile, such as
// "bslipcntl_pp", is a single bit here. The parallel buses share KORBANEL_IO_SERDES_WIDTH with the
// tile's "par_in_pp%d" and "par_out_pp%d".
std::vector<IHC_PORT> korbanel_io_serdes_ports() {
    std::vector<IHC_PORT> ports;
    for (char const* name :
         {"bslipcntl", "bsliprst", "fiforst", "dpahold", "dparst", "dpaswitch", "testin_fclk",
          "testin_loaden", "loopback2_data", "lvdsin", "core_in", "pclkdpa"})
        ports.push_back(in(name));
    add_bus(ports, "fclk_in", 2, IHC_PORT_INPUT);
    add_bus(ports, "loaden_in", 2, IHC_PORT_INPUT);
    add_bus(ports, "par_in", KORBANEL_IO_SERDES_WIDTH, IHC_PORT_INPUT);
    for (char const* name : {"bslipmax", "lock", "data_lback2", "lvdsout", "pclk"})
        ports.push_back(out(name));
    add_bus(ports, "par_out", KORBANEL_IO_SERDES_WIDTH, IHC_PORT_OUTPUT);
    return ports;
}

// Of the inputs, only the clock enable is flagged for programmable inversion; "naclr" is not,
// although the tile's ports of that name are. The data output has four bits against the eight of
// the tile's "cdata_pb%d_in".
std::vector<IHC_PORT> korbanel_io_input_register_ports() {
    std::vector<IHC_PORT> ports;
    add_bus(ports, "ireg_cdatain", 4, IHC_PORT_OUTPUT);
    for (char const* name : {"ireg_din0", "fr_in_clk", "hr_in_clk", "naclr", "nsclr"})
        ports.push_back(in(name));
    ports.push_back(in("ncein", true));
    return ports;
}

// Mirrors the input register: four data bits in, against eight in the tile's "iod_pb%d_out", and
// one bit out.
std::vector<IHC_PORT> korbanel_io_output_register_ports() {
    std::vector<IHC_PORT> ports;
    add_bus(ports, "iodout", 4, IHC_PORT_INPUT);
    for (char const* name : {"fr_out_clk", "hr_out_clk", "naclr", "nsclr"})
        ports.push_back(in(name));
    ports.push_back(in("nceout", true));
    ports.push_back(out("din"));
    return ports;
}

// The two bits of "noe" are written out one by one; the tile's "noe_pb%d" has four.
std::vector<IHC_PORT> korbanel_io_enable_register_ports() {
    return {in("noe[0]"),       in("noe[1]"), in("hr_out_clk"), in("fr_out_clk"),
            in("nceout", true), in("naclr"),  in("nsclr"),      out("oeb")};
}

// Resolves the path one name at a time, starting from the tile's own block. For pad 20 of a DDR
// tile the path is "xio_lane_ddr_wrapper_1/xio_ddrio_buf_x2_2/xpad1".
unsigned korbanel_io_tile_block(ZORD_PLACE_INFO const* place, int x, int y, std::string_view path) {
    std::vector<unsigned> tops;
    place->get_top_level_blocks_at_coordinate(x, y, tops);
    unsigned gid = ZORD_ILLEGAL_GID;
    // Other top-level blocks may stand at the same coordinate, so the tile is recognised by its
    // sub-location and not by being the first one found.
    for (unsigned const top : tops)
        if (place->get_place_block(top)->get_sub_location() == KORBANEL_IO_TILE_SUB_LOCATION)
            gid = top;
    HM_CHECK_MSG(gid != ZORD_ILLEGAL_GID, fmt::format("No I/O tile at ({}, {})", x, y));
    ZORD_PLACE_BLOCK_HIERARCHY_INFO const* const hierarchy = place->get_hierarchy_info();
    // For "xio_center/xio_pll" the first pass takes "xio_center" and leaves "xio_pll"; the second
    // finds no slash, takes the rest and leaves an empty path, which ends the loop. An empty path
    // never enters it and returns the tile's block.
    while (!path.empty()) {
        std::size_t const slash = path.find('/');
        std::string_view const name = path.substr(0, slash);
        // A linear search through the direct children only. Names repeat under different parents
        // ("xpad0" is in each buffer pair), so a name identifies a block only together with its
        // parent.
        unsigned child = hierarchy->get_first_child(gid);
        while (child != ZORD_ILLEGAL_GID && place->get_subblock_info(child)->get_name() != name)
            child = hierarchy->get_next_sibling(child);
        HM_CHECK_MSG(child != ZORD_ILLEGAL_GID,
                     fmt::format("The I/O tile at ({}, {}) has no block {}", x, y, name));
        gid = child;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return gid;
}

// An element that TILE starts to place may need an entry here. DEV_ELEMENT_IO_PAD and
// DEV_ELEMENT_REGISTER, which it also places, are not added by this function.
void korbanel_add_io_tile_die_types(ZORD_DIE_BUILDER& die) {
    for (DEV_ELEMENT_ENUM const element :
         {DEV_ELEMENT_IO_48_DDR_TILE, DEV_ELEMENT_IO_48_LVDS_TILE, DEV_ELEMENT_IO_48_SUBBLOCK,
          DEV_ELEMENT_IO_12_LANE, DEV_ELEMENT_IO_DELAY_CHAIN, DEV_ELEMENT_IO_SERDES_DPA, DEV_ELEMENT_IO_PLL,
          DEV_ELEMENT_IO_CLOCK_TREE, DEV_ELEMENT_IO_INPUT, DEV_ELEMENT_IO_OUTPUT})
        die.add_block_type(element);
}

/// The model's block types of the tile, made with the first tile of a device.
struct KORBANEL_IO_TILE_BUILDER::TYPES {
    // The three arrays are indexed by tile kind, 0 for DDR and 1 for LVDS, as computed in
    // TILE::build. The pointers come from the model builder and are not freed here.
    DBCM_INTENT const* m_tile[2];
    DBCM_INTENT const* m_wrapper[2];
    DBCM_INTENT const* m_buffer_pair[2];
    DBCM_INTENT const *m_lane, *m_data_buffer, *m_dqs_logic, *m_serdes, *m_element, *m_pin, *m_gpio_wrapper,
        *m_gpio_reg, *m_ireg, *m_hrate_in, *m_ddio_in, *m_oreg, *m_ddio_out, *m_ereg, *m_halfrate,
        *m_in_delay, *m_out_delay, *m_oe_delay, *m_inverter, *m_center, *m_pll, *m_clock_tree, *m_pad,
        *m_ibuf, *m_obuf;

    // Fills every pointer, since TILE uses them without a null check. A type added to the struct
    // has to be assigned here as well.
    explicit TYPES(DBCM_DEVICE_BUILDER& model) {
        // Makes a block and an intent of the same name and returns the intent, which is what
        // instances are made from. Without a port list the block has no ports.
        auto const block = [&](char const* name, std::vector<IHC_PORT> ports = {}) {
            return model.add_intent(BCM_SYMBOL(name), model.add_block(BCM_SYMBOL(name), std::move(ports)));
        };
        std::vector<IHC_PORT> const tile_ports = korbanel_io_tile_ports();
        m_tile[0] = block("io_48_ddr_tile", tile_ports);
        m_tile[1] = block("io_48_lvds_tile", tile_ports);
        m_wrapper[0] = block("io_lane_ddr_wrapper");
        m_wrapper[1] = block("io_lane_lvds_wrapper");
        m_buffer_pair[0] = block("io_ddrio_buf_x2");
        m_buffer_pair[1] = block("io_lvdsio_buf_x2");
        m_lane = block("io_12_lane", korbanel_io_lane_ports());
        m_data_buffer = block("io_data_buffer");
        m_dqs_logic = block("io_dqs_lgc_top");
        m_serdes = block("io_serdes_dpa", korbanel_io_serdes_ports());
        m_element = block("io_ioereg_top");
        m_pin = block("io_ioereg_pnr");
        m_gpio_wrapper = block("io_gpio_wrapper");
        m_gpio_reg = block("io_gpio_reg");
        m_ireg = block("io_gpio_ireg", korbanel_io_input_register_ports());
        m_hrate_in = block("io_gpio_hrate_in", {in("din")});
        m_ddio_in = block("io_gpio_ddio_in", {out("dout[0]"), out("dout[1]")});
        m_oreg = block("io_gpio_oreg", korbanel_io_output_register_ports());
        m_ddio_out = block("io_gpio_ddio_out", {in("din[0]"), in("din[1]")});
        m_ereg = block("io_gpio_ereg", korbanel_io_enable_register_ports());
        m_halfrate = block("io_gpio_halfrate_oreg_ereg", {out("hrate_out_data")});
        m_in_delay = block("io_gpio_in_dly_chn");
        m_out_delay = block("io_gpio_out_dly_chn");
        m_oe_delay = block("io_gpio_oe_dly_chn");
        m_inverter = block("io_gpio_prgrmvrt");
        m_center = block("io_center");
        // The PLL's intent comes from the helper that the clocking column also uses, not from
        // block().
        m_pll = korbanel_add_iopll_intent(model);
        m_clock_tree = block("io_lvds_clock_tree");
        m_pad = block("io_pad_cell");
        m_ibuf = block("io_ibuf_cell");
        m_obuf = block("io_obuf_cell");
    }
};

/// One tile under construction: every block and instance takes the next sub-location.
struct KORBANEL_IO_TILE_BUILDER::TILE {
    ZORD_DIE_BUILDER& m_die;
    DBCM_DEVICE_BUILDER& m_model;
    DEV_PAD_INFO_BODY& m_pads;
    TYPES const& t;
    int m_x;
    int m_y;
    // Shared by the die blocks and the model instances, so the order of the add calls decides the
    // numbers. Lane 0's wrapper gets 49, its "xio_12_lane" 50, and the first I/O element 53.
    // Inserting or moving a call shifts every number after it.
    int m_next = KORBANEL_IO_TILE_SUB_LOCATION + 1;
    /// The pad records of the tile, by pad index.
    unsigned m_pad_ids[48] = {};

    /// A place block under `parent_gid` and its instance under `parent`, at the same new sub-location.
    struct NODE {
        DBCM_INTENT_INSTANCE const* m_instance;
        unsigned m_gid;
    };
    // The parent has to exist in both structures first, since its gid and its instance are both
    // passed on. A caller that wants a fixed sub-location must also spell out `phys_impl`, which
    // comes before it.
    NODE add(NODE parent, std::string const& name, DBCM_INTENT const* intent, DEV_ELEMENT_ENUM element,
             int phys_impl = DEV_PHYS_IMPL_NONE, int sub_location = -1) {
        // Zero is a real sub-location, that of pad 0, so the default is -1 and the test is >= 0. A
        // fixed sub-location leaves m_next untouched, which is why pads do not use up numbers from
        // 49 on.
        int const at = sub_location >= 0 ? sub_location : m_next++;
        unsigned const gid = m_die.add_block(element, m_x, m_y, at, parent.m_gid, name, -1, phys_impl);
        return {m_model.add_instance(parent.m_instance, BCM_SYMBOL(name), intent, {m_x, m_y, at}), gid};
    }
    /// An instance that no place block stands for.
    void add_instance(NODE parent, std::string const& name, DBCM_INTENT const* intent) {
        // Takes a number from the same counter, so the die has no block at that sub-location: in
        // lane 0, 51 and 52 belong to the data buffer and the strobe logic in the model alone.
        m_model.add_instance(parent.m_instance, BCM_SYMBOL(name), intent, {m_x, m_y, m_next++});
    }
    /// The block belongs to pad `pad` of the tile.
    void of_pad(unsigned gid, int pad) { m_pads.add_to_ids_by_global_id_hash(gid, m_pad_ids[pad], false); }

    // Pad records come first, then the tile, its lanes and the centre. As the centre comes last,
    // its sub-location depends on the kind: 1241 in a DDR tile and 1265 in an LVDS tile, whose
    // lanes each take six more numbers.
    void build(std::string const& name, bool lvds) {
        int const kind = lvds ? 1 : 0;
        for (int pad = 0; pad < 48; ++pad) {
            auto* const body = new DEV_PAD_BODY(m_pads.get_default_pad_body());
            body->set_int_data(DEV_PAD_INT_TILE_PAD_INDEX, pad);
            auto* const record = new DEV_PAD(body);
            // The id is read back after the record has been added, and it is all that TILE keeps
            // of the record. The string key, such as "PAD_X3_Y0_N20", differs from the die block's
            // name "IOPAD_X3_Y0_N20".
            m_pads.add_pad(record);
            m_pad_ids[pad] = record->get_id();
            m_pads.add_to_ids_by_string_hash(fmt::format("PAD_X{}_Y{}_N{}", m_x, m_y, pad), record->get_id());
        }
        // Added without a parent, which makes it the top-level block that korbanel_io_tile_block
        // looks for at this sub-location.
        unsigned const tile_gid =
            m_die.add_block(lvds ? DEV_ELEMENT_IO_48_LVDS_TILE : DEV_ELEMENT_IO_48_DDR_TILE, m_x, m_y,
                            KORBANEL_IO_TILE_SUB_LOCATION);
        m_die.set_name(tile_gid, DEV_LOCATION_INVALID, fmt::format("IOTILE_X{}_Y{}", m_x, m_y));
        // Pairs the tile's instance with its gid, so that add() can treat the tile as a parent
        // like any other.
        NODE const tile{m_model.add_instance(nullptr, BCM_SYMBOL(name), t.m_tile[kind],
                                             {m_x, m_y, KORBANEL_IO_TILE_SUB_LOCATION}),
                        tile_gid};
        for (int lane = 0; lane < 4; ++lane)
            add_lane(tile, lane, kind);
        NODE const centre = add(tile, "xio_center", t.m_center, DEV_ELEMENT_IO_48_SUBBLOCK);
        add(centre, "xio_pll", t.m_pll, DEV_ELEMENT_IO_PLL);
        add(centre, "xio_lvds_clock_tree", t.m_clock_tree, DEV_ELEMENT_IO_CLOCK_TREE);
    }

    // Adds the lane's logic first, then its buffers, then any SERDES blocks. Up to the SERDES
    // blocks the order is the same for both kinds, so lane 0 has equal sub-locations in DDR and
    // LVDS tiles; from lane 1 on they differ.
    void add_lane(NODE tile, int lane, int kind) {
        std::string const kind_name = kind == 1 ? "lvds" : "ddr";
        NODE const wrapper = add(tile, fmt::format("xio_lane_{}_wrapper_{}", kind_name, lane),
                                 t.m_wrapper[kind], DEV_ELEMENT_IO_48_SUBBLOCK);
        NODE const twelve = add(wrapper, "xio_12_lane", t.m_lane, DEV_ELEMENT_IO_12_LANE);
        add_instance(twelve, "xdata_buffer", t.m_data_buffer);
        add_instance(twelve, "xdqs_lgc", t.m_dqs_logic);
        for (int position = 0; position < 12; ++position)
            add_element(twelve, 12 * lane + position);
        for (int pair = 0; pair < 6; ++pair) {
            NODE const buffers = add(wrapper, fmt::format("xio_{}io_buf_x2_{}", kind_name, pair),
                                     t.m_buffer_pair[kind], DEV_ELEMENT_IO_48_SUBBLOCK);
            for (int side = 0; side < 2; ++side) {
                // The two pads of a buffer pair lie six apart: pair 2 of lane 1 holds pad 12 + 0 +
                // 2 = 14 on side 0 and pad 12 + 6 + 2 = 20 on side 1. Over all pairs and sides
                // each pad of the lane comes up exactly once.
                int const pad = 12 * lane + 6 * side + pair;
                NODE const pad_node = add(buffers, fmt::format("xpad{}", side), t.m_pad, DEV_ELEMENT_IO_PAD,
                                          DEV_PHYS_IMPL_NONE, pad);
                m_die.set_name(pad_node.m_gid, DEV_LOCATION_INVALID,
                               fmt::format("IOPAD_X{}_Y{}_N{}", m_x, m_y, pad));
                m_pads.add_to_ids_by_global_id_hash(pad_node.m_gid, m_pad_ids[pad], true);
                of_pad(add(buffers, fmt::format("xibuf{}", side), t.m_ibuf, DEV_ELEMENT_IO_INPUT).m_gid, pad);
                of_pad(add(buffers, fmt::format("xobuf{}", side), t.m_obuf, DEV_ELEMENT_IO_OUTPUT).m_gid,
                       pad);
            }
        }
        // The names start again at 0 in each lane, while the tile's SERDES ports count from 0 to
        // 23 across the lanes.
        if (kind == 1)
            for (int serdes = 0; serdes < 6; ++serdes)
                add(wrapper, fmt::format("xio_serdes_dpa{}", serdes), t.m_serdes, DEV_ELEMENT_IO_SERDES_DPA);
    }

    // `pad` counts across the tile, but the element's name counts within its lane: pad 20 is
    // "ioereg_top_8_" in lane 1. Each element takes 22 sub-locations, so the second one of lane 0
    // starts at 53 + 22 = 75.
    void add_element(NODE twelve, int pad) {
        NODE const element =
            add(twelve, fmt::format("ioereg_top_{}_", pad % 12), t.m_element, DEV_ELEMENT_IO_48_SUBBLOCK);
        add_instance(element, "ioereg_pnr", t.m_pin);
        NODE const wrapper = add(element, "gpio_wrapper", t.m_gpio_wrapper, DEV_ELEMENT_IO_48_SUBBLOCK);
        NODE const regs = add(wrapper, "gpio_reg", t.m_gpio_reg, DEV_ELEMENT_IO_48_SUBBLOCK);
        // The three registers are the same die element and differ by their physical
        // implementation: input, output or output enable flip-flop. Their half-rate and DDIO
        // stages exist in the model only.
        NODE const ireg = add(regs, "xio_gpio_ireg", t.m_ireg, DEV_ELEMENT_REGISTER, DEV_PHYS_IMPL_IO_IN_FF);
        add_instance(ireg, "xio_gpio_hrate_in0", t.m_hrate_in);
        add_instance(ireg, "xio_gpio_hrate_in1", t.m_hrate_in);
        add_instance(ireg, "xio_gpio_ddio_in", t.m_ddio_in);
        NODE const in_delay = add(regs, "xin_dlychn0", t.m_in_delay, DEV_ELEMENT_IO_DELAY_CHAIN);
        NODE const oreg = add(regs, "xio_gpio_oreg", t.m_oreg, DEV_ELEMENT_REGISTER, DEV_PHYS_IMPL_IO_OUT_FF);
        add_instance(oreg, "xio_gpio_halfrate_oreg_ereg_0", t.m_halfrate);
        add_instance(oreg, "xio_gpio_halfrate_oreg_ereg_1", t.m_halfrate);
        add_instance(oreg, "xio_gpio_ddio_out", t.m_ddio_out);
        NODE const out_delay = add(regs, "xio_gpio_out_dly_chn", t.m_out_delay, DEV_ELEMENT_IO_DELAY_CHAIN);
        NODE const ereg = add(regs, "xio_gpio_ereg", t.m_ereg, DEV_ELEMENT_REGISTER, DEV_PHYS_IMPL_IO_OE_FF);
        add_instance(ereg, "xio_gpio_halfrate_oreg_ereg", t.m_halfrate);
        NODE const oe_delay = add(regs, "xio_gpio_oe_dly_chn", t.m_oe_delay, DEV_ELEMENT_IO_DELAY_CHAIN);
        for (char const* inverter : {"xinv_ncein", "xinv_fr_in_clk", "xinv_nceout", "xinv_noe0", "xinv_noe1"})
            add_instance(regs, inverter, t.m_inverter);
        // Only the registers and delay chains are tied to the pad's record; the wrappers around
        // them are not. With the pad and its two buffers from add_lane, nine blocks lead to each
        // record.
        for (NODE const& node : {ireg, in_delay, oreg, out_delay, ereg, oe_delay})
            of_pad(node.m_gid, pad);
    }
};

// Keeps references only, so the die, the model and the pad info must outlive the builder. Nothing
// is added to them until the first add_tile.
KORBANEL_IO_TILE_BUILDER::KORBANEL_IO_TILE_BUILDER(ZORD_DIE_BUILDER& die, DBCM_DEVICE_BUILDER& model,
                                                   DEV_PAD_INFO_BODY& pads)
    : m_die(die), m_model(model), m_pads(pads) {}

// Defined here, where TYPES is complete: the header only declares it, and the unique_ptr needs the
// full type to delete it.
KORBANEL_IO_TILE_BUILDER::~KORBANEL_IO_TILE_BUILDER() = default;

void KORBANEL_IO_TILE_BUILDER::add_tile(int x, int y, bool lvds) {
    // Every later tile reuses these types. A second builder on the same model would make its own
    // set again, so one builder should serve all tiles of a device.
    if (!m_types)
        m_types = std::make_unique<TYPES>(m_model);
    // The values follow the order of TILE's members; the counter and the pad ids start from their
    // defaults, so numbering begins again at 49 in each tile.
    TILE{m_die, m_model, m_pads, *m_types, x, y}.build(fmt::format("io_x{}_y{}", x, y), lvds);
    m_pad_count += 48;
}
