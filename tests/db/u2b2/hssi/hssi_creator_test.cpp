#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/framework/u2b2_blc_walker.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/hssi/u2b2_kd_hssi_config_creator_module.h"
#include "host/core/mem_manager.h"
#include "tests/db/u2b2/hssi/hssi_tile_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(HssiCreator, GivesTheTileOneConfigurationWhoseChildrenMirrorItsPathWhileTimingMapsAreOff) {
    ASSERT_TRUE(U2B2_KD_HSSI_COMMON_MODULE::m_disable_timing_maps);
    HssiTile tile;
    EXPECT_EQ(tile.m_config->m_config_type, BCM_SYMBOL("hssi"));
    EXPECT_EQ(tile.m_config->m_intent_type, BCM_SYMBOL("hssi_tile"));
    EXPECT_EQ(tile.m_config->m_instance_path, tile.m_tile.tile()->get_path());
    ASSERT_EQ(tile.m_config->m_children.size(), 1U);
    EXPECT_TRUE(tile.m_config->child_exists(BCM_SYMBOL("hssi_x4_y2_ch0")));
    EXPECT_FALSE(tile.m_store.config_exists(BCM_SYMBOL("hssi_x4_y2_ch0")));
}

// What the walks traced by hand give: every routed atom port maps onto the tile port it comes from; the
// ports without a route are marked, connected or not, since the walk reached their atom.
// The walkers that the creator owns are booked to the library, which makes them, each with the state behind
// it; a walker made here is booked to the host's account, and its state to the library's.
TEST(HssiCreator, BooksTheWalkersItOwnsToTheLibrary) {
    HssiTile const tile; // the current device that a walker reads
    auto const booked = [] {
        return std::pair(MEM_MANAGER::current_memory(MSG_MODULE_TAG),
                         MEM_MANAGER::current_memory("U2B2_CDB"));
    };
    auto const made = [&](auto make) {
        auto const [here, library] = booked();
        auto const made = make();
        auto const [here_after, library_after] = booked();
        return std::pair(here_after - here, library_after - library);
    };
    auto const walker = [] { return std::make_unique<U2B2_BLC_WALKER>(); };
    auto const creator = [] { return std::make_unique<U2B2_KD_HSSI_CONFIG_CREATOR_MODULE>(); };
    made(creator); // what the first one interns for the process

    auto const before = booked();
    auto const [walker_here, walker_library] = made(walker);
    EXPECT_EQ(walker_here, sizeof(U2B2_BLC_WALKER));
    EXPECT_GE(walker_library, sizeof(U2B2_BLC_WALKER_IMPL));
    auto const [creator_here, creator_library] = made(creator);
    EXPECT_EQ(creator_here, sizeof(U2B2_KD_HSSI_CONFIG_CREATOR_MODULE));
    EXPECT_EQ(creator_library, 2 * (sizeof(U2B2_BLC_WALKER) + walker_library));
    EXPECT_EQ(booked(), before) << "all given back";
}

TEST(HssiCreator, MapsTheRoutedAtomPortsOntoTheTilePortsAndMarksTheOthers) {
    HssiTile tile;
    tile.run();
    EXPECT_EQ(
        tile.records(TOP_LEVEL),
        (std::vector<std::string>{"DATAA[0] -> hssi_x4_y2:rx_in[0]", "DATAA[1] -> hssi_x4_y2:rx_in[1]",
                                  "DATAB[0] -> hssi_x4_y2:io_bidir_in[0]", "CLK[0] -> hssi_x4_y2:clk_in[0]",
                                  "ENA[0] unmapped", "DATAC[0] unmapped",
                                  "COMBOUT[0] -> hssi_x4_y2:rx_out[0]", "REGOUT[0] unmapped"}));
    EXPECT_TRUE(tile.records(TIMING).empty());

    // Only rx_in[1] has an inversion mux: the inverted DATAA[1] sets it.
    DBCM_RPI const* const rpi = tile.m_tile.chip_model()->find_rpi(tile.m_tile.tile()->get_path());
    ASSERT_NE(rpi, nullptr);
    std::vector<std::string> bits;
    for (auto const& [port, inverted] : rpi->bits())
        bits.push_back(fmt::format("{}={}", tile.m_tile.port_text(port), inverted));
    EXPECT_EQ(bits, std::vector<std::string>{"hssi_x4_y2:rx_in[1]=true"});
}

// The walk names each input port it starts from whatever the setting says; the creator's other lines need
// "u2b2_kd_hssi_debug", which is off here (the probe below runs with it on).
TEST(HssiCreator, LogsOnlyThePortsItWalksFromWhileItsDebugLinesAreOff) {
    ASSERT_FALSE(U2B2_KD_HSSI_COMMON_MODULE::m_debug);
    DEBUG_LOG log("U2B2_CDB");
    HssiTile tile;
    tile.run();
    std::vector<std::string> const lines = log.take();
    EXPECT_EQ(std::ranges::count(lines, "Walking the port rx_in[0]\n"), 1);
    for (char const* debug_only :
         {"::create_configs:", "::bgn_intuit_port_maps", "::bgn_port_map", "Mapped ATOM", "Unmapped ATOM"})
        EXPECT_EQ(std::ranges::count_if(
                      lines, [&](std::string const& line) { return line.starts_with(debug_only); }),
                  0)
            << debug_only;
}

// Marks left by the last step: only connected ports without a map and without a mark.
TEST(HssiCreator, MarksOnlyConnectedPortsThatHaveNeitherAMapNorAMark) {
    HssiTile tile;
    U2B2_LOGICAL_PORT const mapped(tile.m_tile.m_cell, iterm("DATAA"), 0);
    U2B2_LOGICAL_PORT const marked(tile.m_tile.m_cell, iterm("DATAB"), 0);
    tile.m_port_maps.map(
        mapped, tile.m_tile.model()->get_port_id(tile.m_tile.tile()->get_path(), BCM_SYMBOL("rx_in[0]")),
        TOP_LEVEL);
    tile.m_port_maps.unmap(marked);
    tile.m_creator.mark_atom_ports_as_unmap(&tile.m_port_maps, tile.m_config, tile.m_tile.chip_model());
    EXPECT_EQ(tile.records(TOP_LEVEL),
              (std::vector<std::string>{"DATAA[0] -> hssi_x4_y2:rx_in[0]", "DATAA[1] unmapped",
                                        "DATAB[0] unmapped", "CLK[0] unmapped", "ENA[0] unmapped",
                                        "COMBOUT[0] unmapped", "REGOUT[0] unmapped"}));
}

// The inversion bit follows a port with exactly one top-level map: a second map of the inverted DATAA[1]
// leaves rx_in[1] without a bit.
TEST(HssiCreator, SetsNoInversionBitForAPortWithTwoTopLevelMaps) {
    HssiTile tile;
    tile.m_creator.populate_config(tile.m_config, tile.m_tile.chip(), tile.m_tile.model());
    tile.m_creator.port_map_top_level(&tile.m_port_maps, tile.m_config, tile.m_tile.chip_model());
    U2B2_LOGICAL_PORT const inverted(tile.m_tile.m_cell, iterm("DATAA"), 1);
    ASSERT_EQ(tile.m_port_maps.get(inverted, TOP_LEVEL).size(), 1U);
    tile.m_port_maps.map(inverted, tile.m_port_maps.get(inverted, TOP_LEVEL).front(), TOP_LEVEL);
    tile.m_creator.rpi_map(&tile.m_port_maps, tile.m_config, tile.m_tile.chip_model());
    DBCM_RPI const* const rpi = tile.m_tile.chip_model()->find_rpi(tile.m_tile.tile()->get_path());
    EXPECT_TRUE(rpi == nullptr || rpi->bits().empty());
}

// The helpers for transceiver settings, which no step of the creator calls: the type comes from the device
// of the latest populate step, an indexed name is cut to 99 characters, a setting is stored and logged, and
// queued register mappings are never committed.
TEST(HssiCreator, OffersSettingHelpersAndCommitsNoRegisterMapping) {
    HssiTile tile;
    tile.run();
    U2B2_KD_HSSI_CONFIG_CREATOR_MODULE& creator = tile.m_creator;
    EXPECT_EQ(creator.get_config_type(tile.m_config), BCM_SYMBOL("hssi_tile"));
    EXPECT_EQ(U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::indexed_bsym("ch%u", 12), BCM_SYMBOL("ch12"));
    EXPECT_EQ(U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::indexed_bsym(std::string(98, 'c').append("%u").c_str(), 47),
              BCM_SYMBOL((std::string(98, 'c') + "4").c_str()));

    VSYM const mode = U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::vsym("TX_MODE");
    VSYM const on = U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::vsym("ON");
    DEBUG_LOG log("U2B2_CDB");
    creator.set_attribute(tile.m_config, mode, on);
    EXPECT_EQ(tile.m_config->m_settings->get_symbol(mode), on);
    EXPECT_EQ(log.take(), std::vector<std::string>{" hssi_tile.TX_MODE => ON"});

    VSYM const port = U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::vsym("q");
    creator.add_register_mapping(tile.m_tile.m_cell, port, 100);
    creator.add_unregister_mapping(tile.m_tile.m_cell, port, 101);
    creator.commit_register_mappings_for_atom(&tile.m_port_maps, tile.m_tile.m_cell);
    creator.commit_register_mapping(&tile.m_port_maps, {tile.m_tile.m_cell, port, 102, false}, 0);
    EXPECT_TRUE(tile.m_port_maps.get_logical_registers_for_atom(tile.m_tile.m_cell).empty());
    EXPECT_TRUE(tile.m_port_maps.get_logical_unregisters_for_atom(tile.m_tile.m_cell).empty());
    U2B2_LOGICAL_PORT const committed(tile.m_tile.m_cell, VSYM::use(VSYM::use_namespace("REGISTER"), "q"), 0);
    EXPECT_TRUE(tile.m_port_maps.get(committed, TIMING).empty());
    EXPECT_TRUE(creator.get_top_level_physical_ports(static_cast<CDB_ATOM_ITERM*>(nullptr)).empty());
    EXPECT_TRUE(creator.get_top_level_physical_ports(static_cast<CDB_ATOM_OTERM*>(nullptr)).empty());
}

// Creating a tile's configuration starts both walkers afresh; what an earlier walk recorded is gone.
TEST(HssiCreator, ForgetsEarlierWalksWhenItCreatesATile) {
    HssiTile tile;
    tile.m_creator.populate_config(tile.m_config, tile.m_tile.chip(), tile.m_tile.model());
    ASSERT_FALSE(tile.m_creator.get_walker(TOP_LEVEL)->get_top_level_port_map("hssi_x4_y2")->empty());
    U2B2_CFG_DB other_store;
    tile.m_creator.create_configs(tile.m_tile.tile(), &other_store);
    EXPECT_TRUE(tile.m_creator.get_walker(TOP_LEVEL)->get_top_level_port_map("hssi_x4_y2")->empty());
    EXPECT_TRUE(tile.m_creator.get_walker(TOP_LEVEL)->get_unmapped_logical_ports("hssi_x4_y2").empty());
}

TEST(HssiCreator, ResolvesARecordedOneBitPortToTheScalarPortAndSkipsOtherAtoms) {
    HssiTile tile;
    tile.m_creator.populate_config(tile.m_config, tile.m_tile.chip(), tile.m_tile.model());
    U2B2_ATOM_PORT_MAP& recorded =
        *tile.m_creator.get_walker(TOP_LEVEL)->get_top_level_port_map("hssi_x4_y2");
    recorded[U2B2_ATOM_PORT(tile.m_tile.m_cell, DB_IPORT_CLK, 0)] = "clk[0]";
    recorded[U2B2_ATOM_PORT(tile.m_tile.m_cell + 50, DB_IPORT_CLK, 0)] =
        "no_such_port"; // not the tile's atom
    tile.m_creator.port_map_top_level(&tile.m_port_maps, tile.m_config, tile.m_tile.chip_model());
    EXPECT_EQ(tile.m_port_maps.get({tile.m_tile.m_cell, iterm("CLK"), 0}, TOP_LEVEL).size(), 1U);
    EXPECT_EQ(
        tile.m_tile.port_text(tile.m_port_maps.get({tile.m_tile.m_cell, iterm("CLK"), 0}, TOP_LEVEL).front()),
        "hssi_x4_y2:clk");
}

TEST(HssiCreator, TellsWhichBlockTypesTakePartInEachKindOfMap) {
    struct CASE {
        char const* type;
        bool timing;
        bool top_level;
    } const cases[] = {
        {"hd_orvpe3_hip", true, true}, {"hssi_aux_top", true, true},   {"hssi_aux_bot", true, true},
        {"hssi_tile", false, true},    {"hssi_brelm_if", true, false}, {"hd_pcs_channel", true, false},
        {"pm_cmu_fpll", true, false},  {"pm_cmu_lc", true, false},     {"pm_pma_clknet_6pack", true, false},
        {"pm_tx_rx", true, false},     {"hssi", false, false},         {"la_lab", false, false},
    };
    for (CASE const& each : cases) {
        EXPECT_EQ(U2B2_KD_HSSI_COMMON_MODULE::is_top_level_hssi_bcm(BCM_SYMBOL(each.type), TIMING),
                  each.timing)
            << each.type;
        EXPECT_EQ(U2B2_KD_HSSI_COMMON_MODULE::is_top_level_hssi_bcm(BCM_SYMBOL(each.type), TOP_LEVEL),
                  each.top_level)
            << each.type;
    }
    EXPECT_EQ(U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::indexed_vsym(std::string(120, 'x').append("%u").c_str(), 3)
                  .text(),
              std::string(99, 'x'));
}

TEST(HssiTimingMaps, AreMadeForNestedChannelsWhenTheSettingTurnsThemOn) {
    std::string const ini = write_file("hssi_timing_maps.ini",
                                       "u2b2_kd_hssi_disable_timing_maps = off\nu2b2_kd_hssi_debug = on\n");
    PROCESS_RESULT const run =
        run_process({build_path("tests/bin/hssi_timing_maps_probe")}, "", {"HOST_INI=" + ini});
    EXPECT_EQ(run.m_status, 0) << run.m_output << run.m_errors;
    EXPECT_NE(run.m_output.find("[  PASSED  ] 3 tests"), std::string::npos) << run.m_output;
}

TEST(HssiCreatorDeathTest, StopsOnABadKindAndOnARecordedPortThatTheBlockLacks) {
    struct CASE {
        char const* what;
        std::function<void()> run;
        char const* message;
    } const cases[] = {
        {"a bad kind",
         [] {
             U2B2_KD_HSSI_COMMON_MODULE::is_top_level_hssi_bcm(BCM_SYMBOL("hssi_tile"),
                                                               U2B2_PORT_MAP_TYPE_ENUM(2));
         },
         "Unexpected U2B2_PORT_MAP_TYPE_ENUM"},
        {"clk[1] where the block has clk",
         [] {
             HssiTile tile;
             tile.m_creator.populate_config(tile.m_config, tile.m_tile.chip(), tile.m_tile.model());
             (*tile.m_creator.get_walker(TOP_LEVEL)->get_top_level_port_map(
                 "hssi_x4_y2"))[U2B2_ATOM_PORT(tile.m_tile.m_cell, DB_IPORT_CLK, 0)] = "clk[1]";
             tile.m_creator.port_map_top_level(&tile.m_port_maps, tile.m_config, tile.m_tile.chip_model());
         },
         "Cannot find BCM config port hssi_tile:clk[1]"},
    };
    for (CASE const& each : cases)
        EXPECT_FATAL(each.run(), each.message) << each.what;
}

} // namespace
