/*
 * Builds small sample devices in memory and checks that their two descriptions agree: the die's
 * place blocks, pads and routing elements, addressed by global id, and the block model's instances
 * and ports, addressed by path, place or port id. The SampleDevice tests hold a SAMPLE and go from
 * one description to the other and, where both directions exist, back again. The other tests work
 * on process-wide state: the device source, the current device, the chip manager, the current
 * project and the graph registry. They install the source before they create the device and clear
 * what they set at the end, or run in a child process.
 */
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/dev/model/dev_location.h"
#include "ddb/dev/pads/dev_pad.h"
#include "ddb/dev/pads/dev_pad_info.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/cdb_ibr_manager.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dloc_translator.h"
#include "host/design/dmgr_utility.h"
#include "host/design/project.h"
#include "host/die/zord_die_info.h"
#include "sample/devices/korbanel_sample_device.h"
#include "sample/devices/korbanel_uib_block.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

// The types that all_place_blocks() collects. I/O tiles, the clocking column's blocks and UIB
// slices are not among them, so the expected totals leave those out.
constexpr DEV_ELEMENT_ENUM s_block_types[] = {DEV_ELEMENT_LAB,      DEV_ELEMENT_MLAB,     DEV_ELEMENT_ALM,
                                              DEV_ELEMENT_LUT_CELL, DEV_ELEMENT_REGISTER, DEV_ELEMENT_IO_PAD};

// A sample device with shortcuts to its parts. The three pointers lead into objects that `sample`
// keeps, so they are valid no longer than this object.
struct SAMPLE {
    // Members are initialised in the order of their declaration. `sample` has to stay first and
    // `die` before `place`, because each later initialiser reads an earlier member.
    KORBANEL_SAMPLE_DEVICE sample;
    ZORD_DIE_INFO* die;
    ZORD_PLACE_INFO* place;
    DBCM_DEVICE* model;

    explicit SAMPLE(KORBANEL_SAMPLE_SIZE size = {})
        : sample(korbanel_build_sample_device(size)),
          die(sample.m_device->get_die_info()->cast_to_zor_die_info()), place(die->get_place_info()),
          model(sample.m_block_model.get()) {}

    // Ids come out grouped by type in the order of s_block_types, and within a type by index from
    // 0.
    std::vector<unsigned> all_place_blocks() const {
        std::vector<unsigned> gids;
        for (DEV_ELEMENT_ENUM type : s_block_types)
            for (unsigned i = 0; i < place->get_num_element(type); ++i)
                gids.push_back(place->get_global_id(type, static_cast<int>(i)));
        return gids;
    }

    /// The block instance of a place block: the top-level block's instance by place, then down by the
    /// die's sub-block names.
    DBCM_INTENT_INSTANCE const* instance_of(unsigned gid) const {
        // Place alone cannot tell a block from its parent when both start at the same
        // sub-location, as an ALM and its first LUT do. So the place is used for the top-level
        // block only, and names lead down from there.
        ZORD_PLACE_BLOCK_HIERARCHY_INFO const* const hierarchy = place->get_hierarchy_info();
        ZORD_PLACE_BLOCK const* const top = place->get_place_block(hierarchy->get_top_level_parent(gid));
        DBCM_INTENT_INSTANCE const* const root =
            model->get_instance(top->get_x(), top->get_y(), top->get_sub_location());
        // A top-level block without an instance has nothing to descend from.
        if (!root)
            return nullptr;
        // The climb runs from the block upwards, so each name goes in at the front to give the
        // order from the top down. The LUT at sub-location 21 of a LAB gives {"alm3", "lut1"}. The
        // top-level block has no parent and adds no name; its instance is already the root.
        std::vector<VSYM> names;
        for (unsigned up = gid; hierarchy->get_parent(up) != ZORD_ILLEGAL_GID; up = hierarchy->get_parent(up))
            names.insert(names.begin(), BCM_SYMBOL(place->get_subblock_info(up)->get_name()));
        // A name that the path tree lacks turns `path` null, and the remaining names leave it so.
        VSYM_HPATH const* path = root->get_path();
        for (VSYM name : names)
            path = path ? path->get_element(name) : nullptr;
        return model->get_intent_instance(path);
    }
};

// Takes each collected block to its instance, compares their places and goes back to the id.
// Together with the set of instances reached, this shows that the mapping is one to one over these
// blocks.
TEST(SampleDevice, EveryPlaceBlockLeadsToItsBlockInstanceAndBack) {
    // Columns 0 and 7 hold I/O tiles and columns 1 to 6 logic; the blocks stand in rows 1 to 3.
    // The expected number of blocks is 6 * 192 + 18 * 71 = 2430.
    SAMPLE const s({.m_nx = 8, .m_ny = 5});
    std::vector<unsigned> const gids = s.all_place_blocks();
    // 2 I/O columns of 3 rows, each tile 48 pads and 3 registers a pad; 6 logic columns of 3 rows (x = 3
    // and x = 7... only 3 is inside, so 5 LABs and 1 MLAB per row), each tile 1 + 10 ALMs + 60 leaves.
    EXPECT_EQ(gids.size(), 2U * 3 * (48 + 48 * 3) + 6U * 3 * 71);
    // One MLAB column, x = 3, crosses the three rows.
    EXPECT_EQ(s.place->get_num_element(DEV_ELEMENT_MLAB), 3U);
    // Besides, each logic tile holds its control block's eleven instances, which have no die block. An I/O
    // tile's model has more: the tile and its centre with PLL and clock tree (4), and four lanes of a
    // wrapper, the lane, its data buffer and strobe logic (4), six buffer pairs with two pads and four
    // buffers each (6 * 7) and twelve I/O elements of 22 instances each; an LVDS lane adds six SERDES blocks.
    std::size_t const ddr_tile = 4 + 4 * (4 + 6 * 7 + 12 * 22);
    // A lane holds 4 + 42 + 264 = 310 instances, so the first kind of tile has 4 + 4 * 310 = 1244
    // and the LVDS kind 24 more, 1268. With 18 logic tiles of 82 instances each, the whole model
    // comes to 9012.
    std::size_t const lvds_tile = ddr_tile + 4 * 6;
    EXPECT_EQ(s.model->get_all_instances().size(), 6U * 3 * (71 + 11) + 3 * ddr_tile + 3 * lvds_tile);

    // Insertion fails for an instance that is already in the set, which reveals two blocks leading
    // to the same one.
    std::set<DBCM_INTENT_INSTANCE const*> reached;
    for (unsigned gid : gids) {
        ZORD_PLACE_BLOCK const* const block = s.place->get_place_block(gid);
        DBCM_INTENT_INSTANCE const* const instance = s.instance_of(gid);
        SCOPED_TRACE(std::to_string(gid));
        ASSERT_NE(instance, nullptr);
        EXPECT_TRUE(reached.insert(instance).second) << "no two blocks share an instance";
        EXPECT_EQ(instance->get_coordinate().x(), block->get_x());
        EXPECT_EQ(instance->get_coordinate().y(), block->get_y());
        EXPECT_EQ(instance->get_coordinate().sub_location(), block->get_sub_location());

        // And back: the instance's place and the block's type give the block.
        DEV_LOCATION location;
        // The place is ambiguous without the type: a LAB, its first ALM and that ALM's first LUT
        // all stand at sub-location 0. The descriptor passed below decides which of them is meant.
        location[DEV_LOCATION_X] = instance->get_coordinate().x();
        location[DEV_LOCATION_Y] = instance->get_coordinate().y();
        location[DEV_LOCATION_SUB_LOC] = instance->get_coordinate().sub_location();
        EXPECT_EQ(s.die->get_global_id(location, s.die->get_element_desc(gid)), gid);
    }
}

// The clocking column stands at x = nx, one column right of the I/O tiles, and only when asked for. Each of
// its blocks is the one top-level block at its place, its innermost die block leads to its instance (the
// transceiver's cell to the nested channel), and the instances carry their place in their names.
TEST(SampleDevice, TheClockingColumnStandsRightOfTheOthersOnlyWhenAskedFor) {
    // A sample of the same size without the column is the baseline. Its columns run from 0 to 4,
    // so nothing may be named for x = 5.
    SAMPLE const plain({.m_nx = 5, .m_ny = 3});
    EXPECT_EQ(plain.place->get_nx(), 5);
    EXPECT_EQ(plain.model->get_intent_instance_by_name(BCM_SYMBOL("dcm_x5")), nullptr);

    SAMPLE const s({.m_nx = 5, .m_ny = 3, .m_clocking = true});
    // The column is added to the width asked for and takes none of the five: nx grows from 5 to 6.
    EXPECT_EQ(s.place->get_nx(), 6);
    EXPECT_EQ(s.model->get_all_instances().size(), plain.model->get_all_instances().size() + 1 + 5 + 2)
        << "the PLL; the clock tile and its four gmux paths; the transceiver tile and its channel";
    // m_innermost is the sub-location at which the nested cell stands: 0 where the tile has no
    // inner block, and 2 for the clock and transceiver cells.
    struct CASE {
        int m_y;
        DEV_ELEMENT_ENUM m_tile;
        int m_innermost;
        DEV_ELEMENT_ENUM m_innermost_element;
        char const* m_instance;
    } const cases[] = {
        {0, DEV_ELEMENT_PLL, 0, DEV_ELEMENT_PLL, "pll_x5_y0"},
        {1, DEV_ELEMENT_CLOCK_TILE, 2, DEV_ELEMENT_CLOCK_CELL, "dcm_x5"},
        {2, DEV_ELEMENT_HSSI_TILE, 2, DEV_ELEMENT_HSSI_CELL, "hssi_x5_y2/hssi_x5_y2_ch0"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_instance);
        std::vector<unsigned> top;
        s.place->get_top_level_blocks_at_coordinate(5, c.m_y, top);
        ASSERT_EQ(top.size(), 1U);
        EXPECT_EQ(s.place->get_place_block(top[0])->get_element_enum(), c.m_tile);
        // The lookup by place gives the innermost block there, while the query above gives the
        // tile. For the PLL both are the same block.
        unsigned const innermost = s.place->get_global_id(0, 5, c.m_y, c.m_innermost);
        ASSERT_NE(innermost, ZORD_ILLEGAL_GID);
        EXPECT_EQ(s.place->get_place_block(innermost)->get_element_enum(), c.m_innermost_element);
        // At sub-location 2 the clock tile's place leads to the outermost instance, dcm_x5, but
        // the transceiver's leads one level down to its channel. The expected path in each case
        // tells the two apart.
        DBCM_INTENT_INSTANCE const* const instance = s.model->get_instance(5, c.m_y, c.m_innermost);
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->get_path()->get_path(), c.m_instance);
    }
}

// Follows the full circle for each pad: pad to global id, to place block, to instance, to the
// instance's place, to global id and back to the pad number.
TEST(SampleDevice, EveryPadLeadsToItsPlaceBlockAndBlockInstanceAndBack) {
    SAMPLE const s({.m_nx = 5, .m_ny = 6});
    DEV_PAD_INFO const* const pads = s.sample.m_device->get_pad_info();
    ASSERT_NE(pads, nullptr);
    EXPECT_EQ(pads->get_number_of_pads(), 2 * 4 * 48) << "two columns of four rows of 48 pads";
    for (int pad_id = 0; pad_id < pads->get_number_of_pads(); ++pad_id) {
        SCOPED_TRACE(pad_id);
        DEV_PAD const* const pad = pads->get_pad(static_cast<unsigned>(pad_id));
        ASSERT_NE(pad, nullptr);
        // The pad stores the id as a signed integer, but ids use the top bits, so it is cast back
        // to unsigned before the lookup.
        auto const gid = static_cast<unsigned>(pad->get_int_data(DEV_PAD_INT_GLOBAL_ID));
        ZORD_PLACE_BLOCK const* const block = s.place->get_place_block(gid);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->get_element_enum(), DEV_ELEMENT_IO_PAD);
        DBCM_INTENT_INSTANCE const* const instance = s.instance_of(gid);
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->get_type(), BCM_SYMBOL("io_pad_cell"));
        // Back from the instance through the die to the pad.
        DBCM_COORDINATE const& place = instance->get_coordinate();
        // The lookup by place returns the innermost block. A pad cell has no children, so this is
        // the pad itself and not its buffer pair or lane.
        EXPECT_EQ(pads->get_pad_id_by_global_id(
                      s.place->get_global_id(0, place.x(), place.y(), place.sub_location())),
                  static_cast<unsigned>(pad_id));
    }
    // A block that is no pad gives the number with all 32 bits set instead of a pad number.
    EXPECT_EQ(pads->get_pad_id_by_global_id(s.place->get_global_id(0, 1, 1, 0)), 0xFFFFFFFFU)
        << "a LAB has none";
}

// Port ids count up through the instances in the model's order, and through each instance's ports
// in the order of its block. The loops follow the same order, so a plain counter predicts each id.
TEST(SampleDevice, EveryPortIdTranslatesBackToItsPathAndName) {
    SAMPLE const s;
    VGL::UID32 expected = 0;
    for (DBCM_INTENT_INSTANCE const* instance : s.model->get_all_instances()) {
        for (IHC_PORT const& port : instance->get_block()->get_ports()) {
            VGL::UID32 const id = s.model->get_port_id(instance->get_path(), port.m_name);
            // These checks are fatal to the test because one wrong id would shift the counter
            // against all later ones and bury the first mismatch.
            ASSERT_EQ(id, expected++) << "ids are dense and distinct";
            ASSERT_EQ(s.model->get_port_path(id), instance->get_path());
            ASSERT_EQ(s.model->get_port_name(id), port.m_name);
        }
    }
    // The final count must agree too, or ids would exist beyond the last instance's ports.
    EXPECT_EQ(expected, s.model->get_port_count());
}

TEST(SampleDevice, TheHierarchyHasFlatBlocksDeepBlocksAndEmptyPlaces) {
    SAMPLE const s;
    ZORD_PLACE_BLOCK_HIERARCHY_INFO const* const hierarchy = s.place->get_hierarchy_info();
    // One vector serves several queries, so each query has to replace its contents rather than add
    // to them; the second look at the empty corner checks this after the tile filled it.
    std::vector<unsigned> blocks;
    s.place->get_top_level_blocks_at_coordinate(0, 0, blocks);
    EXPECT_TRUE(blocks.empty()) << "a corner without a block";
    EXPECT_EQ(s.place->get_global_id(0, 0, 0, 0), ZORD_ILLEGAL_GID);

    s.place->get_top_level_blocks_at_coordinate(0, 1, blocks);
    ASSERT_EQ(blocks.size(), 1U) << "the I/O tile";
    EXPECT_EQ(hierarchy->get_parent(blocks[0]), ZORD_ILLEGAL_GID);
    EXPECT_EQ(hierarchy->get_top_level_parent(blocks[0]), blocks[0]);
    // Pad 7 of the tile: under buffer pair 1 of lane 0, under the lane's wrapper, under the tile.
    unsigned const pad = s.place->get_global_id(0, 0, 1, 7);
    // Pad numbers do not run pair by pair: with two pads in a pair that would put pad 7 in pair 3,
    // yet it is found in pair 1.
    EXPECT_EQ(hierarchy->get_first_child(pad), ZORD_ILLEGAL_GID);
    EXPECT_STREQ(s.place->get_subblock_info(pad)->get_name(), "xpad1");
    EXPECT_STREQ(s.place->get_subblock_info(hierarchy->get_parent(pad))->get_name(), "xio_ddrio_buf_x2_1");
    EXPECT_EQ(hierarchy->get_top_level_parent(pad), blocks[0]);
    s.place->get_top_level_blocks_at_coordinate(1, 0, blocks);
    EXPECT_TRUE(blocks.empty()) << "no DSP block unless asked";
    s.place->get_top_level_blocks_at_coordinate(0, 0, blocks);
    EXPECT_TRUE(blocks.empty()) << "the list is replaced";

    // ALM 3's second LUT: sub-location 21, under the ALM at 18, under the LAB at 0.
    unsigned const lut = s.place->get_global_id(0, 1, 1, 21);
    // An ALM takes six sub-locations, so ALM 3 starts at 3 * 6 = 18, and its fourth place, 18 + 3
    // = 21, is the second LUT.
    ASSERT_NE(lut, ZORD_ILLEGAL_GID);
    unsigned const alm = hierarchy->get_parent(lut);
    unsigned const lab = hierarchy->get_parent(alm);
    EXPECT_EQ(s.place->get_place_block(lut)->get_element_enum(), DEV_ELEMENT_LUT_CELL);
    EXPECT_EQ(s.place->get_place_block(alm)->get_sub_location(), 18);
    EXPECT_EQ(s.place->get_place_block(lab)->get_sub_location(), 0);
    EXPECT_EQ(hierarchy->get_top_level_parent(lut), lab);
    EXPECT_STREQ(s.place->get_subblock_info(lut)->get_name(), "lut1");
    EXPECT_STREQ(s.place->get_subblock_info(alm)->get_name(), "alm3");
    // A top-level block is nobody's sub-block, so it has no sub-block record and no name from one.
    // Code that climbs the hierarchy has to stop before it asks for the name.
    EXPECT_EQ(s.place->get_subblock_info(lab), nullptr);

    // Children in order: lut0, ff0, ff1, lut1, ff2, ff3.
    std::vector<int> sub_locations;
    // First child and next sibling form a list that ends with the illegal id.
    for (unsigned child = hierarchy->get_first_child(alm); child != ZORD_ILLEGAL_GID;
         child = hierarchy->get_next_sibling(child))
        sub_locations.push_back(s.place->get_place_block(child)->get_sub_location());
    EXPECT_EQ(sub_locations, (std::vector<int>{18, 19, 20, 21, 22, 23}));

    // The block model's instances and paths keep the same order.
    DBCM_INTENT_INSTANCE const* const alm_instance = s.instance_of(alm);
    ASSERT_NE(alm_instance, nullptr);
    // instance_of() goes by name and would not notice a changed order, so the order of children is
    // compared here, once for instances and once for path elements.
    std::vector<std::string> instance_names;
    for (DBCM_INTENT_INSTANCE const* child : alm_instance->get_children())
        instance_names.emplace_back(child->get_name().cname());
    std::vector<std::string> path_names;
    for (BCM_HPATH const* child : alm_instance->get_path()->children())
        path_names.emplace_back(child->get_name().cname());
    EXPECT_EQ(instance_names, (std::vector<std::string>{"lut0", "ff0", "ff1", "lut1", "ff2", "ff3"}));
    EXPECT_EQ(path_names, instance_names);
    EXPECT_EQ(s.place->get_place_block(lab)->get_z(), -1);
    EXPECT_EQ(s.place->get_block_type(DEV_ELEMENT_MLAB)->is_multi_purpose(), true);
    EXPECT_EQ(s.place->get_block_type(DEV_ELEMENT_LAB_LINE), nullptr) << "a routing type, not a block type";
}

TEST(SampleDevice, LocationsNamesAndDescriptorsOfGlobalIds) {
    SAMPLE const s;
    // A lookup at sub-location 0 gives the LUT, the innermost block there, so the LAB is reached
    // by climbing to its top-level parent.
    unsigned const lab =
        s.place->get_hierarchy_info()->get_top_level_parent(s.place->get_global_id(0, 2, 2, 0));
    EXPECT_EQ(s.place->get_place_block(s.place->get_global_id(0, 2, 2, 0))->get_element_enum(),
              DEV_ELEMENT_LUT_CELL)
        << "the innermost block holds a place";
    // Sub-location 59 = 9 * 6 + 5 is the last place in the tile: register ff3 of ALM 9.
    unsigned const ff = s.place->get_global_id(0, 2, 2, 59);
    DEV_LOCATION location;
    s.die->get_location(ff, location);
    EXPECT_EQ(location[DEV_LOCATION_X], 2);
    EXPECT_EQ(location[DEV_LOCATION_Y], 2);
    EXPECT_EQ(location[DEV_LOCATION_SUB_LOC], 59);
    // A place block is told apart by its sub-location, so the index stays at -1. Routing elements
    // do use the index, as the clock line below shows.
    EXPECT_EQ(location[DEV_LOCATION_INDEX], -1);
    EXPECT_EQ(s.die->get_element_desc(ff)->get_element_enum(), DEV_ELEMENT_REGISTER);
    // The second argument picks the form of the name: 0 gives type and place, 1 the type, 12 the
    // place and 13 the sub-block's own name. Form 1 gives an empty text for a register inside the
    // tile.
    EXPECT_EQ(s.die->get_name(lab, 0), "LAB_X2_Y2");
    EXPECT_EQ(s.die->get_name(lab, 1), "LAB");
    EXPECT_EQ(s.die->get_name(lab, 12), "X2Y2");
    EXPECT_EQ(s.die->get_name(ff, 13), "ff3");
    EXPECT_EQ(s.die->get_name(ff, 1), "");

    ZORD_ROUTE_INFO const* const route = s.die->get_route_info();
    // The clock line is found from its block, port type and bit. The checks that follow recover
    // the same three values from the id, and the id from its location.
    unsigned const clock = route->get_block_port_gid(lab, DB_IPORT_CLK, 2);
    ASSERT_NE(clock, ZORD_ILLEGAL_GID);
    s.die->get_location(clock, location);
    EXPECT_EQ(s.die->get_element_desc(clock)->get_element_enum(), DEV_ELEMENT_LAB_LINE);
    EXPECT_EQ(s.die->get_global_id(location, s.die->get_element_desc(clock)), clock) << "kind 1 leads back";
    // Another LAB's place.
    ZORD_PLACE_BLOCK const* another = nullptr;
    // Looks through the LABs by index for one that stands elsewhere. Should none exist, the index
    // runs past the last LAB and the check on `block` ends the test instead of looping on.
    for (int i = 0; !another; ++i) {
        ZORD_PLACE_BLOCK const* const block =
            s.place->get_place_block(s.place->get_global_id(DEV_ELEMENT_LAB, i));
        ASSERT_NE(block, nullptr);
        if (block->get_x() != 2 || block->get_y() != 2)
            another = block;
    }
    // Everything but the column and row is copied, so the index still means the same clock line,
    // now at the other LAB.
    DEV_LOCATION elsewhere = location;
    elsewhere[DEV_LOCATION_X] = another->get_x();
    elsewhere[DEV_LOCATION_Y] = another->get_y();
    // The index counts the type at one place: at another place it names that place's element.
    unsigned const other = s.die->get_global_id(elsewhere, s.die->get_element_desc(clock));
    ASSERT_NE(other, ZORD_ILLEGAL_GID);
    EXPECT_NE(other, clock);
    DEV_LOCATION other_location;
    s.die->get_location(other, other_location);
    EXPECT_EQ(other_location[DEV_LOCATION_X], another->get_x());
    EXPECT_EQ(other_location[DEV_LOCATION_Y], another->get_y());
    EXPECT_EQ(other_location[DEV_LOCATION_INDEX], location[DEV_LOCATION_INDEX]);
    // An index beyond the elements of that type at the place gives the illegal id, not a
    // neighbour's element.
    elsewhere[DEV_LOCATION_INDEX] = 9999;
    EXPECT_EQ(s.die->get_global_id(elsewhere, s.die->get_element_desc(clock)), ZORD_ILLEGAL_GID);
    // The opposite direction to get_block_port_gid: from the routing element back to block, port
    // type and bit.
    unsigned block = 0;
    int type = 0;
    int bit = 0;
    ASSERT_TRUE(route->get_block_port_info(clock, &block, &type, &bit));
    EXPECT_EQ(block, lab);
    EXPECT_EQ(type, DB_IPORT_CLK);
    EXPECT_EQ(bit, 2);
    // No place is passed here. The element type and the index are enough, because the index counts
    // within one place and so stands for the same port at each LAB.
    DEV_ELEMENT_ENUM block_type = DEV_ELEMENT_INVALID;
    std::string direction;
    std::string port;
    ASSERT_TRUE(route->get_blc_identifiers(DEV_ELEMENT_LAB_LINE, location[DEV_LOCATION_INDEX], &block_type,
                                           &direction, &port));
    EXPECT_EQ(block_type, DEV_ELEMENT_LAB);
    EXPECT_EQ(direction, "I");
    EXPECT_EQ(port, "labclk[2]");
    // The lookup by port name also needs the direction: "out[7]" is found as an output, while the
    // same name asked for as an input gives the illegal id below.
    unsigned const output = route->get_block_icd_port_gid(lab, 'O', "out[7]");
    EXPECT_EQ(route->get_route_element(output)->get_element_enum(), DEV_ELEMENT_LE_BUFFER);
    EXPECT_EQ(route->get_global_id(ZORD_GRAPH_TYPE_ROUTING,
                                   static_cast<unsigned>(ZORD_DIE_READER::node_value(*route, output))),
              output);

    // Unknown ids, places and ports give nothing.
    EXPECT_EQ(route->get_block_icd_port_gid(lab, 'I', "out[7]"), ZORD_ILLEGAL_GID);
    EXPECT_EQ(route->get_block_port_gid(lab, DB_IPORT_DATAA, 0), ZORD_ILLEGAL_GID);
    EXPECT_FALSE(route->get_blc_identifiers(DEV_ELEMENT_LAB_LINE, 99999, &block_type, &direction, &port));
    EXPECT_EQ(s.die->get_element_desc(0x12345), nullptr);
    EXPECT_EQ(s.die->get_element_desc(ZORD_ILLEGAL_GID), nullptr);
    // Place ids and routing ids are separate ranges. Passing one to the other's lookup gives null
    // rather than an unrelated element.
    EXPECT_EQ(s.place->get_place_block(clock), nullptr);
    EXPECT_EQ(route->get_route_element(lab), nullptr);
    // A logic tile has sub-locations 0 to 59, so 60 is the first one outside it.
    EXPECT_EQ(s.place->get_global_id(0, 2, 2, 60), ZORD_ILLEGAL_GID);
    // Here and in the next check the count itself is the index, one past the last valid one.
    EXPECT_EQ(route->get_global_id(ZORD_GRAPH_TYPE_ROUTING, ZORD_DIE_READER::num_elements(*route)),
              ZORD_ILLEGAL_GID);
    EXPECT_EQ(
        s.place->get_global_id(DEV_ELEMENT_LAB, static_cast<int>(s.place->get_num_element(DEV_ELEMENT_LAB))),
        ZORD_ILLEGAL_GID);
    EXPECT_EQ(s.place->get_global_id(DEV_ELEMENT_LAB, -1), ZORD_ILLEGAL_GID);
    EXPECT_EQ(lab & 0xF0000000, ZORD_PLACE_GID_MASK) << "ids carry the mask bits";
    EXPECT_EQ(clock & 0xF0000000, ZORD_ROUTE_GID_MASK);
}

TEST(DeviceManager, MakesTheCurrentDeviceFromItsSource) {
    // The source is process-wide, so the earlier one is kept here and put back in the last line.
    // With an empty source, creating a device fails and leaves no current device.
    DMGR_UTILITY::SOURCE const before = DMGR_UTILITY::set_source({});
    EXPECT_FALSE(DMGR_UTILITY::create_device(DEV_PART_ENUM(3)));
    EXPECT_EQ(DMGR_UTILITY::get_current_device(), nullptr);

    korbanel_install_sample_sources({});
    ASSERT_TRUE(DMGR_UTILITY::create_device(DEV_PART_ENUM(3)));
    DEV_DEVICE const* const device = DMGR_UTILITY::get_current_device();
    ASSERT_NE(device, nullptr);
    // The part number asked for has to reach the new device; family and die come from the sample
    // source.
    EXPECT_EQ(device->get_basic_info()->get_part_enum(), 3);
    EXPECT_EQ(device->get_basic_info()->get_family_enum(), DEV_FAMILY_KORBANEL);
    EXPECT_NE(device->get_die_info()->cast_to_zor_die_info(), nullptr);

    // The loaded timing model is kept per index: setting it for 0 leaves index 1 invalid.
    DMGR_UTILITY::set_loaded_timing_model_enum(0, DEV_TIMING_MODEL_SLOW);
    EXPECT_EQ(DMGR_UTILITY::get_loaded_timing_model_enum(0), DEV_TIMING_MODEL_SLOW);
    EXPECT_EQ(DMGR_UTILITY::get_loaded_timing_model_enum(1), DEV_TIMING_MODEL_INVALID);
    EXPECT_EQ(DMGR_UTILITY::get_speed_grade_timing_model_string(0, DEV_TIMING_MODEL_SLOW, false), "6_SLOW");

    DBCM_DB_MANAGER* const manager = DBCM_DB_MANAGER::get_or_create_instance();
    DBCM_CHIP* const chip = manager->create_chip(DEV_PART_ENUM(3));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(manager->get_chip(0), chip);
    EXPECT_NE(manager->get_chip(1), chip) << "one chip per layer";
    // A second layer's chip is handed out although create_chip was called just once, and it knows
    // its own layer.
    EXPECT_EQ(manager->get_chip(1)->get_layer(), 1);
    // Teardown runs in reverse order of creation: chips first, then the device, then the source.
    // `chip` must not be used after this.
    DBCM_DB_MANAGER::destroy_instance();
    DMGR_UTILITY::set_current_device(nullptr);
    DMGR_UTILITY::set_source(before);
}

// Three blocks come into being: (1, 1) on layer 0, (1, 1) on layer 1 and (3, 1) on layer 0.
// Repeated requests return the same block, and refused ones add nothing to the count. Deleting
// from layer 1 up leaves two, and releasing the first leaves one, with the block at (3, 1) still
// the same object. Asking again for the released place gives a block without the old binding.
TEST(IbrManager, OneBlockPerTileAndTypeWhereTheDieHasOne) {
    // The registry lives as long as the process: the graph is registered in a child, so that no other test,
    // nor this one run again, finds it there.
    IN_CHILD_PROCESS({
        korbanel_install_sample_sources({});
        ASSERT_TRUE(DMGR_UTILITY::create_device(DEV_PART_ENUM(1)));
        CDB_IBR_SYMBOL const lab_type("test_la_lab");
        auto* const graph = CDB_IBR_GRAPH_BUILDER::new_graph(lab_type).release();
        CDB_IBR_GRAPH_BUILDER(*graph).add_port(CDB_IBR_SYMBOL("leim0"));
        CDB_IBR_GRAPH_REGISTRY::get().register_graph(DEV_FAMILY_KORBANEL, graph,
                                                     {DEV_ELEMENT_LAB, DEV_ELEMENT_MLAB});

        CDB_IBR_MANAGER manager;
        CDB_IBR_BLOCK* const block =
            manager.get_block_at(GEN_COORD(1, 1, 7, 0), lab_type, DEV_FAMILY_KORBANEL);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->graph(), graph);
        EXPECT_EQ(manager.get_block_at(GEN_COORD(1, 1, 42, 0), lab_type, DEV_FAMILY_KORBANEL), block)
            << "the sub-location does not matter";
        EXPECT_NE(manager.get_block_at(GEN_COORD(1, 1, 7, 1), lab_type, DEV_FAMILY_KORBANEL), block)
            << "another layer";
        EXPECT_NE(manager.get_block_at(GEN_COORD(3, 1, 0, 0), lab_type, DEV_FAMILY_KORBANEL), nullptr)
            << "an MLAB site";
        EXPECT_EQ(manager.get_block_at(GEN_COORD(0, 1, 0, 0), lab_type, DEV_FAMILY_KORBANEL), nullptr)
            << "an I/O site";
        EXPECT_EQ(manager.get_block_at(GEN_COORD(1, 0, 0, 0), lab_type, DEV_FAMILY_KORBANEL), nullptr)
            << "no block";
        EXPECT_EQ(manager.get_block_at(GEN_COORD(1, 1, 0, 0), CDB_IBR_SYMBOL("mm_m20k"), DEV_FAMILY_KORBANEL),
                  nullptr);
        EXPECT_EQ(manager.get_block_at(GEN_COORD(1, 1, 0, 0), lab_type, DEV_FAMILY_INVALID), nullptr);
        EXPECT_EQ(CDB_IBR_MANAGER_BUILDER::block_count(manager), 3U);
        manager.delete_blocks_for_layer_and_above(1);
        EXPECT_EQ(CDB_IBR_MANAGER_BUILDER::block_count(manager), 2U);
        EXPECT_EQ(manager.get_block_at(GEN_COORD(1, 1, 7, 0), lab_type, DEV_FAMILY_KORBANEL), block);

        // A released block takes its bindings with it; its place gets a new one on the next request.
        CDB_IBR_LOGICAL_PORT const logical(4, VSYM::use(VSYM::use_namespace("ITERM"), "DATAA"), 0);
        block->bind_graph_port_to_logical_port(CDB_IBR_SYMBOL("leim0"), logical);
        CDB_IBR_BLOCK* const other =
            manager.get_block_at(GEN_COORD(3, 1, 0, 0), lab_type, DEV_FAMILY_KORBANEL);
        CDB_IBR_MANAGER_BUILDER::release_block(manager, block);
        EXPECT_EQ(CDB_IBR_MANAGER_BUILDER::block_count(manager), 1U);
        EXPECT_EQ(manager.get_block_at(GEN_COORD(3, 1, 0, 0), lab_type, DEV_FAMILY_KORBANEL), other);
        CDB_IBR_BLOCK* const again =
            manager.get_block_at(GEN_COORD(1, 1, 7, 0), lab_type, DEV_FAMILY_KORBANEL);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->get_graph_ports_from_logical_port(logical).empty());
        DMGR_UTILITY::set_current_device(nullptr);
    });
    // A type name of its own keeps this check apart from the graph that the child process above
    // registers.
    CDB_IBR_SYMBOL const twice("test_la_lab_twice");
    // Family and block type together form the key, so the second call fails even though neither
    // graph has ports or sites. The registration that succeeds happens in the dying process too,
    // and so leaves no entry here.
    EXPECT_FATAL(
        {
            CDB_IBR_GRAPH_REGISTRY::get().register_graph(
                DEV_FAMILY_KORBANEL, CDB_IBR_GRAPH_BUILDER::new_graph(twice).release(), {});
            CDB_IBR_GRAPH_REGISTRY::get().register_graph(
                DEV_FAMILY_KORBANEL, CDB_IBR_GRAPH_BUILDER::new_graph(twice).release(), {});
        },
        "In-block routing graph registered twice: test_la_lab_twice");
}

// Both managers would serve the same place, but the block was handed out by the first one.
// Releasing it through the other must end the process, because a manager may give up only blocks
// that it owns.
TEST(IbrManager, RefusesToReleaseABlockOfAnotherManager) {
    // The graph is registered in the dying child alone.
    EXPECT_FATAL(
        {
            korbanel_install_sample_sources({});
            ASSERT_TRUE(DMGR_UTILITY::create_device(DEV_PART_ENUM(1)));
            CDB_IBR_SYMBOL const lab_type("test_la_lab");
            CDB_IBR_GRAPH_REGISTRY::get().register_graph(
                DEV_FAMILY_KORBANEL, CDB_IBR_GRAPH_BUILDER::new_graph(lab_type).release(), {DEV_ELEMENT_LAB});
            CDB_IBR_MANAGER manager;
            CDB_IBR_BLOCK* const block =
                manager.get_block_at(GEN_COORD(1, 1, 0, 0), lab_type, DEV_FAMILY_KORBANEL);
            ASSERT_NE(block, nullptr);
            CDB_IBR_MANAGER stranger;
            CDB_IBR_MANAGER_BUILDER::release_block(stranger, block);
        },
        "The in-block routing block is not this manager's");
}

TEST(LocationTexts, NameBlocksOfTheCurrentDeviceAndRefuseTheRest) {
    korbanel_install_sample_sources({});
    ASSERT_TRUE(DMGR_UTILITY::create_device(DEV_PART_ENUM(2)));
    // A translator is given for the current device's part; a request for a different part gets
    // null.
    EXPECT_EQ(dloc_get_translator(DEV_PART_ENUM(5)), nullptr) << "another part";
    DLOC_TRANSLATOR const* const translator = dloc_get_translator(DEV_PART_ENUM(2));
    ASSERT_NE(translator, nullptr);
    ZORD_PLACE_INFO const* const place =
        DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info()->get_place_info();

    // An invalid element marks a text that has to be refused, and its id is then 0.
    struct CASE {
        char const* text;
        DEV_ELEMENT_ENUM element;
        unsigned gid;
    };
    // Sub-location 6 is where ALM 1 begins, so it holds both that ALM and its first LUT. The
    // text's type prefix chooses between them.
    unsigned const lut = place->get_global_id(0, 1, 1, 6);
    // The number after N must be the block's own sub-location: "LAB_X1_Y1_N6" is refused although
    // 6 lies inside that LAB, which stands at 0. The refused texts also cover an empty place, an
    // unknown type, a missing or negative number and trailing characters.
    CASE const cases[] = {
        {"REGISTER_X1_Y1_N5", DEV_ELEMENT_REGISTER, place->get_global_id(0, 1, 1, 5)},
        {"LUT_CELL_X1_Y1_N6", DEV_ELEMENT_LUT_CELL, lut},
        {"ALM_X1_Y1_N6", DEV_ELEMENT_ALM, place->get_hierarchy_info()->get_parent(lut)},
        {"LAB_X1_Y1_N0", DEV_ELEMENT_LAB, place->get_hierarchy_info()->get_top_level_parent(lut)},
        {"LAB_X1_Y1_N6", DEV_ELEMENT_INVALID, 0},
        {"LAB_X0_Y0_N0", DEV_ELEMENT_INVALID, 0},
        {"NOPE_X1_Y1_N0", DEV_ELEMENT_INVALID, 0},
        {"REGISTER_X1_Y1", DEV_ELEMENT_INVALID, 0},
        {"REGISTER_X1_Y1_N-5", DEV_ELEMENT_INVALID, 0},
        {"REGISTER_X1_Y1_N5x", DEV_ELEMENT_INVALID, 0},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.text);
        // These starting values equal what refused cases expect, so a refusal may not leave a
        // half-filled result behind.
        DEV_ELEMENT_ENUM element = DEV_ELEMENT_INVALID;
        unsigned gid = 0;
        EXPECT_EQ(translator->get_element_and_gid(c.text, &element, &gid), c.element != DEV_ELEMENT_INVALID);
        EXPECT_EQ(element, c.element);
        EXPECT_EQ(gid, c.gid);
    }
    DMGR_UTILITY::set_current_device(nullptr);
}

TEST(SavedChip, TheRevisionsModelChipIsRestored) {
    // Held for the whole test, because the saved file is looked for under a relative path.
    TEMPORARY_FOLDER const folder;
    korbanel_install_sample_sources({});
    ASSERT_TRUE(DMGR_UTILITY::create_device(DEV_PART_ENUM(2)));
    // The revision's name becomes part of the file name: "rev" gives db/rev.dbcm_chip.cdb. The
    // local pointer is kept so that the revision can be switched later.
    auto project = std::make_shared<PJC_PROJECT>("top", ".");
    project->set_current_revision(std::make_shared<PJC_REVISION>("rev"));
    PJC_PROJECT::set_current_project(project);

    DBCM_DB_MANAGER* manager = DBCM_DB_MANAGER::get_or_create_instance();
    DBCM_CHIP* const chip = manager->create_chip(DEV_PART_ENUM(2));
    // One setting is changed before saving, so that the file has to carry more than a freshly
    // built chip would show.
    chip->get_instance(BCM_SYMBOL("lab_x2_y1"))->set_symbol(BCM_SYMBOL("MODE"), BCM_SYMBOL("ARITHMETIC"));
    ASSERT_TRUE(manager->write_chip());
    EXPECT_TRUE(std::filesystem::exists("db/rev.dbcm_chip.cdb"));
    // The records are copied out before the manager is destroyed, since `chip` cannot be read
    // afterwards.
    std::vector<std::string> const written = chip->to_records();
    DBCM_DB_MANAGER::destroy_instance();

    // A new manager has no chip in memory, so what read_chip() returns has to come from the file.
    manager = DBCM_DB_MANAGER::get_or_create_instance();
    DBCM_CHIP const* const read = manager->read_chip();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->to_records(), written);
    EXPECT_EQ(read->get_instance(BCM_SYMBOL("lab_x2_y1"))->get_symbol(BCM_SYMBOL("MODE")),
              BCM_SYMBOL("ARITHMETIC"));

    // The file is chosen by the current revision at the time of the call. Switching the revision,
    // or removing the project altogether, therefore gives null although the first file still
    // exists.
    project->set_current_revision(std::make_shared<PJC_REVISION>("other"));
    EXPECT_EQ(manager->read_chip(), nullptr) << "no file for that revision";
    PJC_PROJECT::set_current_project(nullptr);
    EXPECT_EQ(manager->read_chip(), nullptr) << "no revision";
    // The manager, the project and the device are process-wide. The project was cleared above; the
    // other two are cleared here.
    DBCM_DB_MANAGER::destroy_instance();
    DMGR_UTILITY::set_current_device(nullptr);
}

// The UIB blocks stand in the last row from x = nx - 2 leftward; each of the twenty slices has a place that
// leads to the block's instance, and every graph node names a port of the block.
TEST(SampleDevice, UibBlocksHaveTwentySlicesAndAGraphOverTheirPorts) {
    // With nx = 6 and ny = 4 the blocks stand in row 3, the first at x = 6 - 2 = 4 and the second
    // at x = 3. Two blocks of twenty slices make the forty slices expected below.
    SAMPLE const s({.m_nx = 6, .m_ny = 4, .m_uib_blocks = 2});
    EXPECT_EQ(s.place->get_num_element(DEV_ELEMENT_UIB), 2U);
    EXPECT_EQ(s.place->get_num_element(DEV_ELEMENT_UIB_SLICE), 40U);
    for (int x : {4, 3}) {
        DBCM_INTENT_INSTANCE const* const instance = s.model->get_instance(x, 3, 0);
        ASSERT_NE(instance, nullptr) << x;
        EXPECT_EQ(instance->get_type(), BCM_SYMBOL(KORBANEL_UIB_TYPE));
        for (int slice = 0; slice < KORBANEL_UIB_SLICES; ++slice) {
            unsigned const gid = s.place->get_global_id(0, x, 3, slice);
            EXPECT_EQ(s.place->get_place_block(gid)->get_element_enum(), DEV_ELEMENT_UIB_SLICE);
            // Going down by sub-block name finds nothing for a slice, so the instance has to be
            // looked up by place. All twenty sub-locations then lead to the one instance of the
            // block.
            EXPECT_EQ(s.instance_of(gid), nullptr) << "a slice is a place of the block, not an instance";
            EXPECT_EQ(s.model->get_instance(x, 3, slice), instance);
        }
    }
    EXPECT_EQ(s.model->get_instance(2, 3, 0), nullptr) << "two blocks only";

    // This test registers no graph itself; after the sample is built, the graph has to be in the
    // registry under the block's type.
    CDB_IBR_GRAPH const* const graph =
        CDB_IBR_GRAPH_REGISTRY::get().find(DEV_FAMILY_KORBANEL, CDB_IBR_SYMBOL(KORBANEL_UIB_TYPE));
    ASSERT_NE(graph, nullptr);
    // One of the two blocks is enough for the port checks, as both have the same type and hence
    // the same port names.
    DBCM_INTENT_INSTANCE const* const instance = s.model->get_instance(4, 3, 0);
    // Ten pairs of four data inputs and four data outputs, six LSIM and four clock lines; the binder's
    // "INVALID" cells name no port.
    EXPECT_EQ(CDB_IBR_GRAPH_READER::port_count(*graph), 10U * 8 + 6 + 4);
    EXPECT_EQ(CDB_IBR_GRAPH_READER::find_port(*graph, CDB_IBR_SYMBOL("INVALID")), CDB_IBR_GRAPH_READER::NONE);
    // Each node has to translate to a port on the block itself and not on something below it, and
    // the model has to know that port.
    for (unsigned id = 0; id < CDB_IBR_GRAPH_READER::port_count(*graph); ++id) {
        CDB_IBR_SYMBOL const name = graph->get_port(id).get_name();
        CDB_IBR_BCM_PORT const port = graph->ibr_node_to_bcm_port(name);
        SCOPED_TRACE(name.cname());
        EXPECT_TRUE(port.m_top_level);
        EXPECT_NE(s.model->get_port_id(instance->get_path(), port.m_port), DBCM_NO_PORT);
    }
    // Data ports count four to a pair: input 3 of pair 3 is 3 * 4 + 3 = 15, and output 2 of pair 9
    // is 9 * 4 + 2 = 38. The letter in lsimf counts from a = 0, which gives 5.
    EXPECT_EQ(graph->ibr_node_to_bcm_port(CDB_IBR_SYMBOL("wdrc3_leimf0")).m_port, BCM_SYMBOL("din[15]"));
    EXPECT_EQ(graph->ibr_node_to_bcm_port(CDB_IBR_SYMBOL("rdrc9_uibouta_r")).m_port, BCM_SYMBOL("dout[38]"));
    EXPECT_EQ(graph->ibr_node_to_bcm_port(CDB_IBR_SYMBOL("lsimf")).m_port, BCM_SYMBOL("lsim[5]"));
    EXPECT_EQ(graph->ibr_node_to_bcm_port(CDB_IBR_SYMBOL("clkmx2")).m_port, BCM_SYMBOL("clkmx[2]"));
}

} // namespace
