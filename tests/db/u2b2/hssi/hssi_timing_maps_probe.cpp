// The transceiver tile with timing maps and the creator's debug lines on. Both settings are read when the
// library loads, so this runs as a program of its own, started by the creator's tests with them in place.
#include "host/design/dbcm_device_builder.h"
#include "tests/db/u2b2/hssi/hssi_tile_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(HssiTimingMaps, GiveTheNestedChannelItsOwnConfigurationAndTimingMaps) {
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

// With timing maps on the creator descends into the child intents, and each must have its element in the
// instance's path.
TEST(HssiTimingMapsDeathTest, StopOnAChildIntentThatThePathLacks) {
    ASSERT_FALSE(U2B2_KD_HSSI_COMMON_MODULE::m_disable_timing_maps);
    EXPECT_FATAL(
        {
            HSSI_SAMPLE_TILE const current; // the creator's walkers need a current device
            DBCM_DEVICE model;
            DBCM_DEVICE_BUILDER builder(model);
            DBCM_INTENT const* const tile =
                builder.add_intent(BCM_SYMBOL("hssi_tile"), builder.add_block(BCM_SYMBOL("hssi_tile"), {}));
            DBCM_INTENT const* const channel =
                builder.add_intent(BCM_SYMBOL("pm_tx_rx"), builder.add_block(BCM_SYMBOL("pm_tx_rx"), {}));
            builder.add_intent_child(tile, BCM_SYMBOL("hssi_x1_y1_ch0"), channel);
            DBCM_INTENT_INSTANCE const* const instance =
                builder.add_instance(nullptr, BCM_SYMBOL("hssi_x1_y1"), tile, {1, 1, 0});
            U2B2_KD_HSSI_CONFIG_CREATOR_MODULE creator;
            U2B2_CFG_DB store;
            creator.create_configs(instance, &store);
        },
        ": Mismatched DBCM_INTENT & BCM_HPATH\n");
}

// The probe also runs with the creator's debug lines on.
TEST(HssiDebug, LogsTheWalkOfThePathsAndEveryPortItMapsOrMarks) {
    ASSERT_TRUE(U2B2_KD_HSSI_COMMON_MODULE::m_debug);
    DEBUG_LOG log("U2B2_CDB");
    HssiTile tile;
    EXPECT_EQ(log.take(),
              (std::vector<std::string>{
                  "::create_configs: Visiting hpath hssi_x4_y2 of type hssi_tile",
                  "::create_configs: Created config for hssi_x4_y2",
                  "U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::create_configs hpath scan hssi_x4_y2_ch0 type "
                  "hssi_x4_y2_ch0",
                  "U2B2_KD_HSSI_CONFIG_CREATOR_MODULE::create_configs instance hssi_x4_y2_ch0 type pm_tx_rx",
                  "::create_configs: Visiting hpath hssi_x4_y2_ch0 of type pm_tx_rx",
                  "::create_configs: Created config for hssi_x4_y2_ch0"}));

    tile.run();
    std::vector<std::string> const lines = log.take();
    auto const has = [&](std::string const& line) { return std::ranges::count(lines, line) == 1; };
    EXPECT_TRUE(has("::bgn_intuit_port_maps map count before processing hssi_tile = 0 (TOP_LEVEL)"));
    EXPECT_TRUE(has("::end_intuit_port_maps map count after processing hssi_tile = 5 (TOP_LEVEL)"));
    EXPECT_TRUE(has("::bgn_port_map TOP_LEVEL for config hssi_tile, map size: 5"));
    // Each mapped port is followed by its atom port and its block port, each marked one by its atom port.
    std::vector<std::string> mapped;
    std::vector<std::string> marked;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == "Mapped ATOM port" && i + 2 < lines.size())
            mapped.push_back(lines[i + 1] + lines[i + 2]);
        if (lines[i] == "Unmapped ATOM PORT")
            marked.push_back(lines[i + 1]);
    }
    std::ranges::sort(mapped);
    std::ranges::sort(marked);
    EXPECT_EQ(mapped, (std::vector<std::string>{
                          " Atomport: (atom_id=0, INPUT port=CLK, index=0)  -> clk_in[0]",
                          " Atomport: (atom_id=0, INPUT port=DATAA, index=0)  -> rx_in[0]",
                          " Atomport: (atom_id=0, INPUT port=DATAA, index=1)  -> rx_in[1]",
                          " Atomport: (atom_id=0, INPUT port=DATAB, index=0)  -> io_bidir_in[0]",
                          " Atomport: (atom_id=0, OUTPUT port=COMBOUT, index=0)  -> rx_out[0]"}));
    EXPECT_EQ(marked, (std::vector<std::string>{" Atomport: (atom_id=0, INPUT port=DATAC, index=0)",
                                                " Atomport: (atom_id=0, INPUT port=ENA, index=0)",
                                                " Atomport: (atom_id=0, OUTPUT port=REGOUT, index=0)"}));
}

} // namespace
