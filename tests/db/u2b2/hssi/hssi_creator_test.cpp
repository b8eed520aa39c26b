#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/hssi/u2b2_kd_hssi_config_creator_module.h"
#include "tests/db/u2b2/hssi/hssi_sample_tile.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

VSYM iterm(char const* name) {
    return VSYM::use(VSYM::use_namespace("ITERM"), name);
}
VSYM oterm(char const* name) {
    return VSYM::use(VSYM::use_namespace("OTERM"), name);
}

/// The sample atom's ports, each bit once.
struct PORT {
    char const* m_text;
    VSYM m_port;
    unsigned m_offset;
};
std::vector<PORT> sample_ports() {
    return {{"DATAA[0]", iterm("DATAA"), 0},     {"DATAA[1]", iterm("DATAA"), 1},
            {"DATAB[0]", iterm("DATAB"), 0},     {"CLK[0]", iterm("CLK"), 0},
            {"ENA[0]", iterm("ENA"), 0},         {"DATAC[0]", iterm("DATAC"), 0},
            {"COMBOUT[0]", oterm("COMBOUT"), 0}, {"REGOUT[0]", oterm("REGOUT"), 0}};
}

/// A tile created, populated and mapped as the host's driver runs it.
class HssiTile {
public:
    HssiTile() {
        m_creator.create_configs(m_tile.tile(), &m_store);
        m_config = m_store.get_config(BCM_SYMBOL("hssi_x4_y2"));
        m_tile.attach(m_config);
    }
    void run() {
        m_creator.populate_config(m_config, m_tile.chip(), m_tile.model());
        m_creator.port_map_timing(&m_port_maps, m_config, m_tile.chip_model());
        m_creator.port_map_top_level(&m_port_maps, m_config, m_tile.chip_model());
        m_creator.rpi_map(&m_port_maps, m_config, m_tile.chip_model());
    }
    /// Each map of the kind as "port -> path:name", and each marked port as "port unmapped".
    std::vector<std::string> records(U2B2_PORT_MAP_TYPE_ENUM kind) const {
        std::vector<std::string> texts;
        for (PORT const& port : sample_ports()) {
            U2B2_LOGICAL_PORT const logical(m_tile.m_cell, port.m_port, port.m_offset);
            for (VGL::UID32 const id : m_port_maps.get(logical, kind))
                texts.push_back(fmt::format("{} -> {}", port.m_text, m_tile.port_text(id)));
            bool const marked =
                kind == TOP_LEVEL ? m_port_maps.has_unmap(logical) : m_port_maps.has_timing_unmap(logical);
            if (marked)
                texts.push_back(fmt::format("{} unmapped", port.m_text));
        }
        return texts;
    }

    HSSI_SAMPLE_TILE m_tile; // made current before the creator's walkers
    U2B2_KD_HSSI_CONFIG_CREATOR_MODULE m_creator;
    U2B2_CFG_DB m_store;
    U2B2_CONFIG* m_config = nullptr;
    U2B2_PORT_MAP_DB m_port_maps;
};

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

// Runs in a process of its own whose settings turn timing maps on before the library loads.
TEST(HssiTimingMaps, DISABLED_GiveTheNestedChannelItsOwnConfigurationAndTimingMaps) {
    ASSERT_FALSE(U2B2_KD_HSSI_COMMON_MODULE::m_disable_timing_maps);
    HssiTile tile;
    ASSERT_TRUE(tile.m_store.config_exists(BCM_SYMBOL("hssi_x4_y2_ch0")));
    U2B2_CONFIG* const channel = tile.m_store.get_config(BCM_SYMBOL("hssi_x4_y2_ch0"));
    EXPECT_EQ(channel->m_intent_type, BCM_SYMBOL("pm_tx_rx"));
    EXPECT_EQ(channel->m_instance_path, tile.m_tile.channel()->get_path());
    tile.m_tile.attach(channel);
    // Every populate step before any port map, tile first, as the host's driver runs them.
    tile.m_creator.populate_config(tile.m_config, tile.m_tile.chip(), tile.m_tile.model());
    tile.m_creator.populate_config(channel, tile.m_tile.chip(), tile.m_tile.model());
    for (U2B2_CONFIG* const config : {tile.m_config, channel}) {
        tile.m_creator.port_map_timing(&tile.m_port_maps, config, tile.m_tile.chip_model());
        tile.m_creator.port_map_top_level(&tile.m_port_maps, config, tile.m_tile.chip_model());
    }
    EXPECT_EQ(
        tile.records(TOP_LEVEL),
        (std::vector<std::string>{"DATAA[0] -> hssi_x4_y2:rx_in[0]", "DATAA[1] -> hssi_x4_y2:rx_in[1]",
                                  "DATAB[0] -> hssi_x4_y2:io_bidir_in[0]", "CLK[0] -> hssi_x4_y2:clk_in[0]",
                                  "ENA[0] unmapped", "DATAC[0] unmapped",
                                  "COMBOUT[0] -> hssi_x4_y2:rx_out[0]", "REGOUT[0] unmapped"}));
    EXPECT_EQ(tile.records(TIMING),
              (std::vector<std::string>{
                  "DATAA[0] -> hssi_x4_y2/hssi_x4_y2_ch0:rx_in[0]", "DATAA[1] unmapped", "DATAB[0] unmapped",
                  "CLK[0] unmapped", "ENA[0] unmapped", "DATAC[0] unmapped",
                  "COMBOUT[0] -> hssi_x4_y2/hssi_x4_y2_ch0:rx_out[0]", "REGOUT[0] unmapped"}));
}

TEST(HssiTimingMaps, AreMadeForNestedChannelsWhenTheSettingTurnsThemOn) {
    std::string const ini = write_file("hssi_timing_maps.ini", "u2b2_kd_hssi_disable_timing_maps = off\n");
    PROCESS_RESULT const run = run_process(
        {build_path("tests/bin/hssi_tests"), "--gtest_also_run_disabled_tests",
         "--gtest_filter=HssiTimingMaps.DISABLED_GiveTheNestedChannelItsOwnConfigurationAndTimingMaps"},
        "", {"HOST_INI=" + ini});
    EXPECT_EQ(run.m_status, 0) << run.m_output << run.m_errors;
    EXPECT_NE(run.m_output.find("[  PASSED  ] 1 test"), std::string::npos) << run.m_output;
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
