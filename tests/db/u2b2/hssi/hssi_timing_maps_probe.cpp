// The transceiver tile with timing maps on. The setting is read when the library loads, so this runs as a
// program of its own, started by the creator's tests with the setting in place.
#include "host/design/dbcm_device_builder.h"
#include "tests/db/u2b2/hssi/hssi_tile_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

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

} // namespace
