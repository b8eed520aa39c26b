// The tile's configuration tree, the places that a pad index leads to, and the buffer-pair settings.
#include "tests/db/u2b2/io/io_tile_fixture.h"

#include "host/core/mem_manager.h"
#include "host/design/vsym_property_table_builder.h"

#include "tests/support/fatal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace IO_TEST;

namespace {

// Exercises the configuration tree that the creator builds for an I/O tile: which instances get
// one, where a pad index leads in it, which settings a buffer writes there and which indices stop
// the run. Most tests make a TEST_TILE, add atoms with a pad index, call the creator on the tile's
// root and read the result back by path. The creator finds a pad through root settings keyed by
// atom id, so that entry has to exist before a lookup by atom. Atoms are also registered with the
// process-wide U2B2_CFG_DB_MANAGER, which the PLL test reads back.
std::string path_of(U2B2_CONFIG const* config) {
    return config->m_instance_path->get_path();
}

} // namespace

TEST(IoTileTree, TileInstancesGetTheirTreeWithUidAndOtherTypesNothing) {
    TEST_MODEL model;
    U2B2_CFG_DB store;
    U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE creator;

    // The instance of another type goes first, while the store is empty, so an empty map proves
    // that this call added nothing.
    creator.create_configs(model.m_other, &store);
    EXPECT_TRUE(store.m_path_to_config_map.empty());
    EXPECT_FALSE(store.has_configs_of_type(BCM_SYMBOL("io48tile")));

    creator.create_configs(model.m_lvds_tile, &store);
    U2B2_CONFIG* const tile = store.get_config(BCM_SYMBOL("tile_b"));
    EXPECT_EQ(tile->m_config_type, BCM_SYMBOL("io48tile"));
    EXPECT_EQ(tile->m_intent_type, BCM_SYMBOL("io_48_lvds_tile"));
    EXPECT_EQ(tile->m_settings->get_symbol(BCM_SYMBOL("UID")), BCM_SYMBOL("tile_b"));
    // Lane 3 and group 11 are the last ones of a tile with four lanes of twelve pads, and the path
    // shows the order of nesting.
    EXPECT_EQ(path_of(tile->get_child(BCM_SYMBOL("xio_lane_lvds_wrapper_3"))
                          ->get_child(BCM_SYMBOL("xio_12_lane"))
                          ->get_child(BCM_SYMBOL("ioereg_top_11_"))),
              "tile_b/xio_lane_lvds_wrapper_3/xio_12_lane/ioereg_top_11_");
    EXPECT_EQ(tile->get_child(BCM_SYMBOL("xio_center"))->get_child(BCM_SYMBOL("xio_pll"))->m_intent_type,
              BCM_SYMBOL("io_48_lvds_tile"))
        << "children carry the root's intent type";

    // A second call for the same tile keeps the first tree; the sanitizer build sees any leak.
    creator.create_configs(model.m_lvds_tile, &store);
    EXPECT_EQ(store.get_config(BCM_SYMBOL("tile_b")), tile);
    // The map has one entry for the whole tree: the root is stored by path, and its descendants
    // are reached through get_child.
    EXPECT_EQ(store.m_path_to_config_map.size(), 1u);
    // This store is a local, so the test empties it itself, and it destroys the process-wide
    // manager so that a later test does not inherit it.
    store.cleanup();
    U2B2_CFG_DB_MANAGER::destroy_instance();
}

TEST(IoTileTree, PadIndexLeadsToLaneRegisterGroupBufferPairAndSide) {
    // Expected places for a pad p: the lane is p / 12, the register group p % 12, the buffer pair
    // (p % 12) % 6 and the side (p % 12) / 6. Pad 47 gives lane 3, group 11, pair 5 and side 1;
    // pad 30 gives lane 2, group 6, pair 0 and side 1.
    struct CASE {
        bool m_lvds;
        int m_pad;
        char const* m_group;
        char const* m_buffer_pair;
        int m_side;
    };
    CASE const cases[] = {
        {false, 0, "tile_a/xio_lane_ddr_wrapper_0/xio_12_lane/ioereg_top_0_",
         "tile_a/xio_lane_ddr_wrapper_0/xio_ddrio_buf_x2_0", 0},
        {false, 6, "tile_a/xio_lane_ddr_wrapper_0/xio_12_lane/ioereg_top_6_",
         "tile_a/xio_lane_ddr_wrapper_0/xio_ddrio_buf_x2_0", 1},
        {false, 13, "tile_a/xio_lane_ddr_wrapper_1/xio_12_lane/ioereg_top_1_",
         "tile_a/xio_lane_ddr_wrapper_1/xio_ddrio_buf_x2_1", 0},
        {false, 47, "tile_a/xio_lane_ddr_wrapper_3/xio_12_lane/ioereg_top_11_",
         "tile_a/xio_lane_ddr_wrapper_3/xio_ddrio_buf_x2_5", 1},
        {true, 29, "tile_b/xio_lane_lvds_wrapper_2/xio_12_lane/ioereg_top_5_",
         "tile_b/xio_lane_lvds_wrapper_2/xio_lvdsio_buf_x2_5", 0},
        {true, 30, "tile_b/xio_lane_lvds_wrapper_2/xio_12_lane/ioereg_top_6_",
         "tile_b/xio_lane_lvds_wrapper_2/xio_lvdsio_buf_x2_0", 1},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.m_pad);
        // A new tile for each row keeps the count of settings below down to what this one buffer
        // wrote.
        TEST_TILE tile(each.m_lvds);
        TEST_ATOM* const buffer = tile.add_atom("obuf", "IO_OBUF", each.m_pad);
        int const id = static_cast<int>(buffer->m_id);
        EXPECT_EQ(path_of(tile.m_creator.get_ioereg_config(tile.m_root, id)), each.m_group);

        tile.m_creator.populate_iobuf_children_hierarchy(tile.m_root, &tile.m_netlist, id);
        // Two parents up from the register group, past xio_12_lane, is the lane wrapper, which
        // also holds the buffer pairs. So this variable is the wrapper, and buffer_pair below is
        // the pair itself.
        U2B2_CONFIG* const pair = tile.m_creator.get_ioereg_config(tile.m_root, id)->m_parent->m_parent;
        std::string const pair_name =
            std::string(each.m_buffer_pair).substr(std::string(each.m_buffer_pair).rfind('/') + 1);
        U2B2_CONFIG* const buffer_pair = pair->get_child(BCM_SYMBOL(pair_name));
        EXPECT_EQ(path_of(buffer_pair), each.m_buffer_pair);
        EXPECT_TRUE(buffer_pair->has_atom(buffer->m_id));
        std::string const side = std::to_string(each.m_side);
        std::string const other = std::to_string(1 - each.m_side);
        VSYM_PROPERTY_TABLE const& settings = *buffer_pair->m_settings;
        EXPECT_EQ(settings.get_symbol(BCM_SYMBOL("IO_STD_TYPE_" + side)), BCM_SYMBOL("SE_NON_VOLT_REF"));
        EXPECT_EQ(settings.get_symbol(BCM_SYMBOL("IO_MODE_" + side)), BCM_SYMBOL("OUTPUT"));
        // The kind is checked apart from the value, so a flag stored as a symbol or a number would
        // fail here.
        EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::kind(settings, BCM_SYMBOL("IS_RZQ_" + side)),
                  VSYM_PROPERTY_TABLE_READER::KIND_BOOL);
        EXPECT_FALSE(settings.get_bool(BCM_SYMBOL("IS_RZQ_" + side)));
        EXPECT_TRUE(settings.get_bool(BCM_SYMBOL("IS_WKPULLUP_" + side)));
        // The four keys are the standard type, the mode and the two flags of this side; a key
        // written for the other side would raise the count.
        EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::size(settings), 4u)
            << "the other side, _" << other << ", stays unwritten";
    }
}

TEST(IoTileTree, BufferModeIsThatOfTheLastBufferOnTheSide) {
    TEST_TILE tile;
    TEST_ATOM* const in = tile.add_atom("ibuf", "IO_IBUF", 20);
    TEST_ATOM* const out = tile.add_atom("obuf", "IO_OBUF", 20);
    TEST_ATOM* const other = tile.add_atom("pad", "IO_PAD", 21);
    // Pad 20 is lane 1, group 8, hence pair 2 on side 1. Pad 21 is group 9, hence pair 3, also on
    // side 1, so one mode key serves both pairs.
    U2B2_CONFIG* const pair = tile.at("xio_lane_ddr_wrapper_1/xio_ddrio_buf_x2_2");
    BCM_SYMBOL const mode("IO_MODE_1");

    // The output buffer is visited first although it was added second, so the mode that remains
    // shows the order of calls and not that of the atoms.
    tile.m_creator.populate_iobuf_children_hierarchy(tile.m_root, &tile.m_netlist,
                                                     static_cast<int>(out->m_id));
    tile.m_creator.populate_iobuf_children_hierarchy(tile.m_root, &tile.m_netlist,
                                                     static_cast<int>(in->m_id));
    EXPECT_EQ(pair->m_settings->get_symbol(mode), BCM_SYMBOL("INPUT")) << "the later call stands";
    tile.m_creator.populate_iobuf_children_hierarchy(tile.m_root, &tile.m_netlist,
                                                     static_cast<int>(in->m_id));
    // The input buffer comes first here although it was visited last, so the list does not follow
    // the order of calls; its repeated visit adds no second entry.
    EXPECT_THAT(pair->m_atom_ids, testing::ElementsAre(in->m_id, out->m_id)) << "each atom once";

    tile.m_creator.populate_iobuf_children_hierarchy(tile.m_root, &tile.m_netlist,
                                                     static_cast<int>(other->m_id));
    EXPECT_EQ(tile.at("xio_lane_ddr_wrapper_1/xio_ddrio_buf_x2_3")->m_settings->get_symbol(mode),
              BCM_SYMBOL("BIDIR"));
}

// GoogleTest runs suites whose names end in DeathTest ahead of the others.
TEST(IoTileTreeDeathTest, PadIndicesOutsideTheTileStop) {
    struct CASE {
        int m_pad;
        bool m_buffer;
        char const* m_error;
    };
    // Pad 48 gives lane 4 and fails the lane check on both routes. Pad -1 gets past that check, in
    // keeping with -1 / 12 being 0 in C++, and stops later: the register route finds no such
    // child, and the buffer route rejects the pair index.
    CASE const cases[] = {
        {48, false, "lane_index >= 0 && lane_index < 4"},
        {48, true, "lane_index >= 0 && lane_index < 4"},
        {-1, false, "iter != m_children.end()"},
        {-1, true, "io_buf_x2_index >= 0 && io_buf_x2_index < 6"},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.m_pad);
        EXPECT_FATAL(
            {
                TEST_TILE tile;
                int const id = static_cast<int>(tile.add_atom("obuf", "IO_OBUF", each.m_pad)->m_id);
                if (each.m_buffer)
                    tile.m_creator.populate_iobuf_children_hierarchy(tile.m_root, &tile.m_netlist, id);
                else
                    tile.m_creator.get_ioereg_config(tile.m_root, id);
            },
            each.m_error);
    }
    // This atom goes straight into the netlist and not through the tile's add_atom, so the root
    // settings hold no pad entry under its id.
    EXPECT_FATAL(
        {
            TEST_TILE tile;
            TEST_ATOM* const atom = tile.m_netlist.add_atom("stray", "IO_OBUF");
            tile.m_creator.get_pad_idx(atom->m_id, *tile.m_root->m_settings);
        },
        "has no pad index in the tile");
}

TEST(IoTileTree, SameIoNeedsBothPadIndicesAndATileBlockForTheSecondAtom) {
    struct CASE {
        char const* m_name;
        int m_first_pad;
        int m_second_pad;
        char const* m_second_element;
        bool m_same;
    };
    // Marks an atom whose entry is not written at all. It has to differ from -1, which the last
    // row stores as a real value.
    constexpr int NONE = -2;
    // Two atoms share an I/O when both have an entry, the entries are equal and the second atom
    // sits in a DDR or LVDS tile. The first atom is in a LAB in all rows, so its block does not
    // count. Two stored values of -1 compare equal, and an absent entry gives false where
    // get_pad_idx would stop.
    CASE const cases[] = {
        {"same pad in a DDR tile", 7, 7, "IO_48_DDR_TILE", true},
        {"same pad in an LVDS tile", 7, 7, "IO_48_LVDS_TILE", true},
        {"other pads", 7, 8, "IO_48_DDR_TILE", false},
        {"second atom outside a tile", 7, 7, "LAB", false},
        {"first atom without an entry", NONE, 7, "IO_48_DDR_TILE", false},
        {"second atom without an entry", 7, NONE, "IO_48_DDR_TILE", false},
        {"both without a pad", -1, -1, "IO_48_DDR_TILE", true},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.m_name);
        TEST_TILE tile;
        VSYM_PROPERTY_TABLE settings;
        TEST_ATOM* const first = tile.m_netlist.add_atom("pad", "IO_PAD", "LAB");
        TEST_ATOM* const second = tile.m_netlist.add_atom("buffer", "IO_IBUF", each.m_second_element);
        if (each.m_first_pad != NONE)
            settings.set_int(BCM_SYMBOL(std::to_string(first->m_id)), each.m_first_pad);
        if (each.m_second_pad != NONE)
            settings.set_int(BCM_SYMBOL(std::to_string(second->m_id)), each.m_second_pad);
        EXPECT_EQ(tile.m_creator.is_same_io(&tile.m_netlist, settings, first->m_id, second->m_id),
                  each.m_same);
    }
}

TEST(IoTileTree, IoPllJoinsTheCentreOnceAndAnEmptyConfigurationHasNoAtom) {
    TEST_TILE tile;
    U2B2_CONFIG* const centre = tile.at("xio_center");
    EXPECT_FALSE(tile.m_creator.has_atom(centre));
    // A pad of -1 would stop a lookup of the register group, but the PLL is expected in xio_center
    // whatever its pad.
    TEST_ATOM* const pll = tile.add_atom("pll", "IOPLL", -1);
    // The call empties the handle it is given, so each round fetches a new one. The second round
    // shows that the atom is not listed twice.
    for (int call = 0; call < 2; ++call) {
        NODE_PTR node = tile.m_netlist.get_node(pll->m_id);
        tile.m_creator.traverse_iopll(tile.m_root, &tile.m_netlist, node);
        EXPECT_FALSE(node) << "the handle went to the call";
    }
    EXPECT_THAT(centre->m_atom_ids, testing::ElementsAre(pll->m_id));
    EXPECT_TRUE(tile.m_creator.has_atom(centre));
    EXPECT_EQ(U2B2_CFG_DB_MANAGER::get_instance()->get_config(pll->m_id), centre);
}

// The keys under which the tile keeps its pad indices are interned once for each atom id and kept, by id,
// for the process. That table is the mapping library's own, so its tracker books it: asking for atom 2^20
// grows the table to 2^20 + 1 keys, of which the earlier tests of this process, whose atoms are few, made
// at most 2^19.
TEST(IoTileTree, ThePadIndexKeysAreBookedToTheMappingLibrary) {
    constexpr unsigned atom = 1u << 20;
    U2B2_KD_IO48TILE_CONFIG_CREATOR_MODULE const creator;
    VSYM_PROPERTY_TABLE settings;
    settings.set_int(BCM_SYMBOL(std::to_string(atom)), 7);
    // Read after the setting and its symbol are made, so that the lookup is the one call between
    // the two readings.
    std::uint64_t const before = MEM_MANAGER::current_memory("U2B2_CDB");
    EXPECT_EQ(creator.get_pad_idx(atom, settings), 7);
    std::uint64_t const grown = MEM_MANAGER::current_memory("U2B2_CDB") - before;
    // With atom 1048576 the table ends at 1048577 keys. If earlier tests had already made 524288
    // of them, 524289 are new, which is the lower bound; the upper bound is a table that started
    // empty.
    EXPECT_GE(grown, (atom + 1 - atom / 2) * sizeof(BCM_SYMBOL));
    EXPECT_LE(grown, (atom + 1) * sizeof(BCM_SYMBOL));
}
