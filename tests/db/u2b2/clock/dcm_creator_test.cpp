#include "db/u2b2/clock/u2b2_kd_dcm_config_creator_module.h"
#include "db/u2b2/config/u2b2_cfg_db.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "host/design/vsym_property_table_builder.h"
#include "tests/db/u2b2/clock/dcm_sample_tile.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

/// Publishes a bundle that holds only the walker, for the lifetime of the object.
struct PUBLISHED_WALKER {
    explicit PUBLISHED_WALKER(U2B2_BLC_WALKER* walker) {
        auto* const bundle = new DBCM_BUNDLE;
        bundle->m_walker = walker;
        DBCM_BUNDLE_SINGLETON::create_instance(bundle);
    }
    ~PUBLISHED_WALKER() { DBCM_BUNDLE_SINGLETON::destroy_instance(); }
    PUBLISHED_WALKER(PUBLISHED_WALKER const&) = delete;
    PUBLISHED_WALKER& operator=(PUBLISHED_WALKER const&) = delete;
};

/// Every setting of a configuration as "key=value", in the order written.
std::vector<std::string> settings_of(U2B2_CONFIG const* config) {
    std::vector<std::string> texts;
    for (VSYM const key : VSYM_PROPERTY_TABLE_READER::keys(*config->m_settings))
        texts.push_back(
            fmt::format("{}={}", key.get_full_name(), config->m_settings->get_symbol(key).get_full_name()));
    return texts;
}

/// A tile created, populated and ready for its port maps, as the host's driver runs it.
class DcmTile {
public:
    explicit DcmTile(int y, char const* variant = "cc_dcm_io_b_0") : m_tile(y, variant) {
        PUBLISHED_WALKER const published(&m_walker);
        m_creator.create_configs(m_tile.instance(), &m_store);
        m_config = m_store.get_config(BCM_SYMBOL("dcm_x1"));
        m_tile.attach(m_config);
    }
    void populate() { m_creator.populate_config(m_config, m_tile.chip(), m_tile.model()); }

    /// Each recorded map of the kind as "atom port -> path:port".
    std::vector<std::string> maps(U2B2_PORT_MAP_TYPE_ENUM kind) const {
        std::vector<std::string> texts;
        for (auto const& [port, name] : std::vector<std::pair<U2B2_LOGICAL_PORT, char const*>>{
                 {{m_tile.m_cell, iterm("CLK"), 0}, "CLK"},
                 {{m_tile.m_cell, iterm("ENA"), 0}, "ENA"},
                 {{m_tile.m_cell, iterm("CLR"), 0}, "CLR"},
                 {{m_tile.m_cell, oterm("REGOUT"), 0}, "REGOUT"}})
            for (VGL::UID32 const id : m_port_maps.get(port, kind))
                texts.push_back(fmt::format("{} -> {}", name, m_tile.port_text(id)));
        return texts;
    }
    static VSYM iterm(char const* name) { return VSYM::use(VSYM::use_namespace("ITERM"), name); }
    static VSYM oterm(char const* name) { return VSYM::use(VSYM::use_namespace("OTERM"), name); }

    DCM_SAMPLE_TILE m_tile;
    U2B2_BLC_WALKER m_walker;
    U2B2_CFG_DB m_store;
    U2B2_KD_DCM_CONFIG_CREATOR_MODULE m_creator;
    U2B2_CONFIG* m_config = nullptr;
    U2B2_PORT_MAP_DB m_port_maps;
};

TEST(DcmCreator, GivesEveryTileVariantATreeThatMirrorsItsPathAndOtherInstancesNothing) {
    DCM_SAMPLE_TILE tile(111, "cc_dcm_io_b_lpmux_1");
    U2B2_BLC_WALKER walker;
    U2B2_KD_DCM_CONFIG_CREATOR_MODULE creator;
    U2B2_CFG_DB store;
    {
        PUBLISHED_WALKER const published(&walker);
        creator.create_configs(tile.instance(), &store);
    }
    EXPECT_EQ(creator.get_walker(), &walker);
    U2B2_CONFIG const* const config = store.get_config(BCM_SYMBOL("dcm_x1"));
    EXPECT_EQ(config->m_config_type, BCM_SYMBOL("dcm"));
    EXPECT_EQ(config->m_intent_type, BCM_SYMBOL("cc_dcm_io_b_lpmux_1"));
    EXPECT_EQ(config->m_instance_path, tile.instance()->get_path());
    std::vector<std::string> children;
    for (auto const& [name, child] : config->m_children) {
        children.push_back(name.cname());
        EXPECT_EQ(child->m_config_type, BCM_SYMBOL("dcm"));
        EXPECT_EQ(child->m_intent_type, BCM_SYMBOL("cc_dcm_io_b_lpmux_1"));
    }
    std::ranges::sort(children);
    EXPECT_EQ(children, (std::vector<std::string>{"gmux10", "gmux11", "gmux8", "gmux9"}));

    // The walker is kept once taken: a second tile needs no bundle, and the first tree stays.
    creator.create_configs(tile.instance(), &store);
    EXPECT_EQ(store.get_config(BCM_SYMBOL("dcm_x1")), config);
    // A child instance is no tile variant.
    creator.create_configs(tile.instance()->get_children().front(), &store);
    EXPECT_FALSE(store.config_exists(BCM_SYMBOL("gmux8")));
}

TEST(DcmCreator, NamesChildrenAndSettingsWithTheIndexFilledIn) {
    EXPECT_EQ(U2B2_KD_DCM_CONFIG_CREATOR_MODULE::indexed_bsym("gmux%u", 11).get_full_name(), "BCM::gmux11");
    EXPECT_EQ(U2B2_KD_DCM_CONFIG_CREATOR_MODULE::indexed_vsym("att_gclktri%u_pre", 8).get_full_name(),
              "cc_dcm::att_gclktri8_pre");
    U2B2_KD_DCM_CONFIG_CREATOR_MODULE const creator;
    for (char const* top : {"cc_dcm_io_t", "cc_dcm_io_t_lpmux"})
        EXPECT_TRUE(creator.is_top_dcm_tile_variant(BCM_SYMBOL(top)) &&
                    creator.is_top_level_dcm_bcm(BCM_SYMBOL(top)));
    for (char const* middle : {"cc_dcm_io_m_1", "cc_dcm_io_m_2"})
        EXPECT_TRUE(creator.is_middle_dcm_tile_variant(BCM_SYMBOL(middle)));
    for (char const* bottom :
         {"cc_dcm_io_b_0", "cc_dcm_io_b_1", "cc_dcm_io_b_2", "cc_dcm_io_b_lpmux", "cc_dcm_io_b_lpmux_1"})
        EXPECT_TRUE(creator.is_bottom_dcm_tile_variant(BCM_SYMBOL(bottom)));
    EXPECT_FALSE(creator.is_top_level_dcm_bcm(BCM_SYMBOL("la_lab")));
    EXPECT_FALSE(creator.is_top_level_dcm_bcm(BCM_SYMBOL("dcm")));
}

// The tile's gclk 9 is driven by its cluster; gclk 8 passes through. Below the data register the bus line
// is driven upwards, above it downwards.
TEST(DcmCreator, TurnsTheWalkedEdgesIntoGclkSettingsOnEitherSideOfTheDataRegister) {
    struct CASE {
        int y;
        std::vector<std::string> tile;
    } const cases[] = {
        {111,
         {"cc_dcm::att_gclktri9_pre=cc_dcm::GCLK9", "cc_dcm::att_gclktri9_final_up=cc_dcm::GCLK9A_UP",
          "cc_dcm::att_gclktri9_final_dn=cc_dcm::TRI9_DN", "cc_dcm::att_gclktri8_pre=cc_dcm::TRISTATE8",
          "cc_dcm::att_gclktri8_final_up=cc_dcm::GCLK8A_UP",
          "cc_dcm::att_gclktri8_final_dn=cc_dcm::TRI8_DN"}},
        {112,
         {"cc_dcm::att_gclktri9_pre=cc_dcm::GCLK9", "cc_dcm::att_gclktri9_final_up=cc_dcm::TRI9_UP",
          "cc_dcm::att_gclktri9_final_dn=cc_dcm::GCLK9A_DN", "cc_dcm::att_gclktri8_pre=cc_dcm::TRISTATE8",
          "cc_dcm::att_gclktri8_final_up=cc_dcm::TRI8_UP",
          "cc_dcm::att_gclktri8_final_dn=cc_dcm::GCLK8A_DN"}},
    };
    for (CASE const& each : cases) {
        DcmTile tile(each.y);
        tile.populate();
        EXPECT_EQ(settings_of(tile.m_config), each.tile) << each.y;
        EXPECT_EQ(settings_of(tile.m_config->get_child(BCM_SYMBOL("gmux9"))),
                  (std::vector<std::string>{
                      "cc_dcm::att_premuxsel=cc_dcm::VSS_SEL", "cc_dcm::att_gclkmuxsel=cc_dcm::IN3",
                      "cc_dcm::att_enout_sel=cc_dcm::ENOUT", "cc_dcm::att_engctrl=cc_dcm::PRESET"}))
            << each.y;
        for (char const* other : {"gmux8", "gmux10", "gmux11"})
            EXPECT_EQ(
                VSYM_PROPERTY_TABLE_READER::size(*tile.m_config->get_child(BCM_SYMBOL(other))->m_settings),
                0U)
                << other;
    }
}

// No walked edge asks for a bus line that does not pass through; the setter offers it, the same on either
// side of the data register and with or without an earlier value.
TEST(DcmCreator, SetsABusLineThatDoesNotPassThroughToTristateOnBothEnds) {
    for (int const y : {111, 112}) {
        DcmTile tile(y);
        tile.populate();
        tile.m_creator.set_bottom_tile_gclk_bus_line_to_pass_through(tile.m_config, 9, false);
        tile.m_creator.set_bottom_tile_gclk_bus_line_to_pass_through(tile.m_config, 2, false);
        auto const value = [&](char const* key) {
            return tile.m_config->m_settings->get_symbol(VSYM::use(VSYM::use_namespace("cc_dcm"), key))
                .text();
        };
        EXPECT_EQ(value("att_gclktri9_final_up"), "TRI9_UP") << y;
        EXPECT_EQ(value("att_gclktri9_final_dn"), "TRI9_DN") << y;
        EXPECT_EQ(value("att_gclktri2_final_up"), "TRI2_UP") << y;
        EXPECT_EQ(value("att_gclktri2_final_dn"), "TRI2_DN") << y;
    }
}

// Edges handed to the visitor directly, in a tile whose class the populate step has set.
TEST(DcmCreator, DispatchesEachEdgeKindByItsPortNamesAndTheTileClass) {
    struct CASE {
        char const* variant;
        char const* from_block;
        char const* from_port;
        unsigned from_index;
        char const* to_block;
        char const* to_port;
        unsigned to_index;
        std::vector<std::string> tile;
        std::vector<std::string> gmux9;
    } const cases[] = {
        {"cc_dcm_io_m_1",
         "/GCLK_CLUSTER_5/",
         "CLOCK_OUT",
         0,
         "/",
         "gclk",
         5,
         {"cc_dcm::att_tristate_sel_gclk5=cc_dcm::SELG5"},
         {}},
        {"cc_dcm_io_m_1", "/GCLK_CLUSTER_2/", "CLOCK_OUT", 0, "/", "gclk", 2, {}, {}},
        // Each class stops at its fourth gclk: 4 is no top index, 8 no middle one.
        {"cc_dcm_io_t_lpmux", "/", "gclk__ffthru", 4, "/", "gclk", 4, {}, {}},
        {"cc_dcm_io_m_2", "/GCLK_CLUSTER_8/", "CLOCK_OUT", 0, "/", "gclk", 8, {}, {}},
        {"cc_dcm_io_t",
         "/",
         "gclk__ffthru",
         3,
         "/",
         "gclk",
         3,
         {"cc_dcm::att_tristate_sel_gclk3=cc_dcm::NOSELG3"},
         {}},
        {"cc_dcm_io_t",
         "/",
         "gclk__ffthru",
         1,
         "/",
         "gclk",
         1,
         {"cc_dcm::att_tristate_sel_gclk1=cc_dcm::NOSELG1"},
         {}},
        {"cc_dcm_io_t",
         "/",
         "gclk",
         1,
         "/",
         "gclk__ffthru",
         1,
         {"cc_dcm::att_tristate_sel_gclk1=cc_dcm::NOSELG1"},
         {}},
        {"cc_dcm_io_b_0",
         "/GCLK_CLUSTER_10/",
         "CLOCK_OUT",
         0,
         "/",
         "gclk",
         10,
         {"cc_dcm::att_gclktri10_pre=cc_dcm::GCLK10"},
         {}},
        {"cc_dcm_io_b_0",
         "/",
         "gclk",
         3,
         "/",
         "gclk_tribuf",
         3,
         {"cc_dcm::att_gclktri3_final_up=cc_dcm::GCLK3_UP", "cc_dcm::att_gclktri3_final_dn=cc_dcm::TRI3_DN"},
         {}},
        {"cc_dcm_io_b_0",
         "/",
         "ioclkin",
         0,
         "/GCLK_CLUSTER_9/",
         "MUX_INPUT",
         11,
         {},
         {"cc_dcm::att_premuxsel=cc_dcm::GCLK_INPUT_11", "cc_dcm::att_gclkmuxsel=cc_dcm::IN11",
          "cc_dcm::att_enout_sel=cc_dcm::ENOUT", "cc_dcm::att_engctrl=cc_dcm::PRESET"}},
        {"cc_dcm_io_b_0", "/", "ioclkin", 0, "/", "MUX_INPUT", 11, {}, {}},
        {"cc_dcm_io_b_0", "/", "gclk", 3, "/", "ioclkin", 3, {}, {}},
    };
    for (CASE const& each : cases) {
        DCM_SAMPLE_TILE tile(111, each.variant);
        U2B2_BLC_WALKER walker;
        PUBLISHED_WALKER const published(&walker);
        U2B2_KD_DCM_CONFIG_CREATOR_MODULE creator;
        U2B2_CFG_DB store;
        creator.create_configs(tile.instance(), &store);
        U2B2_CONFIG* const config = store.get_config(BCM_SYMBOL("dcm_x1"));
        // The populate step sets the tile's class; what its walks wrote is dropped.
        creator.populate_config(config, tile.chip(), tile.model());
        for (U2B2_CONFIG* const written : {config, config->get_child(BCM_SYMBOL("gmux9"))})
            written->initialize();
        creator.visit_edge(config, each.from_block, each.from_port, each.from_index, each.to_block,
                           each.to_port, each.to_index);
        std::string const what =
            fmt::format("{} {}{}[{}] -> {}{}[{}]", each.variant, each.from_block, each.from_port,
                        each.from_index, each.to_block, each.to_port, each.to_index);
        EXPECT_EQ(settings_of(config), each.tile) << what;
        EXPECT_EQ(settings_of(config->get_child(BCM_SYMBOL("gmux9"))), each.gmux9) << what;
    }
}

TEST(DcmCreator, MapsEveryReachedAtomPortOntoItsTilePortInBothMapsAndMarksTheRestOnlyAtTopLevel) {
    DcmTile tile(111);
    tile.populate();
    tile.m_creator.port_map_timing(&tile.m_port_maps, tile.m_config, tile.m_tile.chip_model());
    std::vector<std::string> const expected = {"CLK -> dcm_x1:ioclkin[2]", "ENA -> dcm_x1:clken",
                                               "REGOUT -> dcm_x1:gclk_tribuf[9]"};
    EXPECT_EQ(tile.maps(U2B2_PORT_MAP_TYPE_ENUM::TIMING), expected);
    EXPECT_TRUE(tile.maps(U2B2_PORT_MAP_TYPE_ENUM::TOP_LEVEL).empty());
    U2B2_LOGICAL_PORT const clear(tile.m_tile.m_cell, DcmTile::iterm("CLR"), 0);
    EXPECT_FALSE(tile.m_port_maps.has_unmap(clear));

    tile.m_creator.port_map_top_level(&tile.m_port_maps, tile.m_config, tile.m_tile.chip_model());
    EXPECT_EQ(tile.maps(U2B2_PORT_MAP_TYPE_ENUM::TOP_LEVEL), expected);
    EXPECT_EQ(tile.maps(U2B2_PORT_MAP_TYPE_ENUM::TIMING), expected);
    EXPECT_TRUE(tile.m_port_maps.has_unmap(clear));
    EXPECT_FALSE(tile.m_port_maps.has_unmap({tile.m_tile.m_cell, DcmTile::iterm("CLK"), 0}));
}

TEST(DcmCreator, KeepsTheIndexOfClockNetPortsOnlyAndSkipsAtomsOfOtherConfigurations) {
    DcmTile tile(111);
    tile.populate();
    U2B2_ATOM_PORT_MAP& recorded = *tile.m_walker.get_top_level_port_map("dcm_x1");
    recorded[U2B2_ATOM_PORT(tile.m_tile.m_cell, DB_IPORT_ENA, 0)] = "RCLKDRV[2]";
    recorded[U2B2_ATOM_PORT(tile.m_tile.m_cell + 100, DB_IPORT_CLK, 0)] = "CLKEN[2]"; // not the tile's atom
    tile.m_creator.port_map_top_level(&tile.m_port_maps, tile.m_config, tile.m_tile.chip_model());
    EXPECT_EQ(tile.maps(U2B2_PORT_MAP_TYPE_ENUM::TOP_LEVEL),
              (std::vector<std::string>{"CLK -> dcm_x1:ioclkin[2]", "ENA -> dcm_x1:rclkdrv[2]",
                                        "REGOUT -> dcm_x1:gclk_tribuf[9]"}));

    recorded[U2B2_ATOM_PORT(tile.m_tile.m_cell, DB_IPORT_CLK, 0)] = "CLKEN[2]";
    EXPECT_FATAL_LOGGED(
        tile.m_creator.port_map_timing(&tile.m_port_maps, tile.m_config, tile.m_tile.chip_model()),
        "Port clken[2] does not have a zero index", "top_level_port_index == 0");
}

TEST(DcmCreator, LeavesConfigurationsOfOtherInstancesAlone) {
    DcmTile tile(111);
    U2B2_CONFIG other(BCM_SYMBOL("dcm"), BCM_SYMBOL("cc_gmux"));
    other.m_instance_path = tile.m_tile.instance()->get_children().front()->get_path();
    tile.m_creator.populate_config(&other, tile.m_tile.chip(), tile.m_tile.model());
    tile.m_creator.port_map_top_level(&tile.m_port_maps, &other, tile.m_tile.chip_model());
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::size(*other.m_settings), 0U);
    EXPECT_TRUE(tile.m_walker.get_top_level_port_map("gmux8")->empty());
}

// Queued records: the k-th record of one port of one atom takes offset k - 1, and carries the flag its
// record names.
TEST(DcmCreator, CommitsAnAtomsQueuedRegisterMappingsWithTheirOwnFlags) {
    U2B2_KD_DCM_CONFIG_CREATOR_MODULE creator;
    VSYM const x = VSYM::use(VSYM::use_namespace("cc_dcm"), "x");
    VSYM const y = VSYM::use(VSYM::use_namespace("cc_dcm"), "y");
    creator.add_register_mapping(7, x, 100);
    creator.add_unregister_mapping(7, y, 101);
    creator.add_register_mapping(9, x, 102);
    creator.add_register_mapping(7, x, 103);
    U2B2_PORT_MAP_DB db;
    creator.commit_register_mappings_for_atom(&db, 7);
    creator.commit_register_mappings_for_atom(&db, 7);

    VSYM const reg = VSYM::use_namespace("REGISTER");
    auto const flagged = [&](char const* name, unsigned offset, bool is_unregister) {
        U2B2_LOGICAL_PORT port(7, VSYM::use(reg, name), offset);
        port.m_is_register = !is_unregister;
        port.m_is_unregister = is_unregister;
        return port;
    };
    using IDS = U2B2_PORT_MAP_DB::PORT_ID_LIST;
    EXPECT_EQ(db.get(flagged("x", 0, false), U2B2_PORT_MAP_TYPE_ENUM::TIMING), (IDS{100, 100}));
    EXPECT_EQ(db.get(flagged("x", 1, false), U2B2_PORT_MAP_TYPE_ENUM::TIMING), (IDS{103, 103}));
    EXPECT_EQ(db.get(flagged("y", 0, true), U2B2_PORT_MAP_TYPE_ENUM::TIMING), (IDS{101, 101}));
    EXPECT_TRUE(db.get(flagged("x", 0, false), U2B2_PORT_MAP_TYPE_ENUM::TOP_LEVEL).empty());
    EXPECT_EQ(db.get_logical_registers_for_atom(7).size(), 4U);
    EXPECT_EQ(db.get_logical_unregisters_for_atom(7).size(), 2U);
    EXPECT_TRUE(db.get_logical_registers_for_atom(9).empty());

    // One record committed by hand, at the offset given, with its own flag.
    creator.commit_register_mapping(&db, {9, x, 104, true}, 5);
    U2B2_LOGICAL_PORT unregister(9, VSYM::use(reg, "x"), 5);
    unregister.m_is_unregister = true;
    EXPECT_EQ(db.get(unregister, U2B2_PORT_MAP_TYPE_ENUM::TIMING), (IDS{104}));
    EXPECT_EQ(db.get_logical_unregisters_for_atom(9).size(), 1U);
    EXPECT_TRUE(db.get_logical_registers_for_atom(9).empty());
}

TEST(DcmCreatorDeathTest, StopsOnAMissingWalkerAndOnEdgesThatNoTileHas) {
    struct CASE {
        char const* what;
        std::function<void()> run;
        char const* message;
    } const cases[] = {
        {"no bundle",
         [] {
             DCM_SAMPLE_TILE tile(111);
             U2B2_CFG_DB store;
             U2B2_KD_DCM_CONFIG_CREATOR_MODULE().create_configs(tile.instance(), &store);
         },
         "context"},
        {"a null walker, populated",
         [] {
             DCM_SAMPLE_TILE tile(111);
             U2B2_CFG_DB store;
             U2B2_KD_DCM_CONFIG_CREATOR_MODULE creator;
             PUBLISHED_WALKER const published(nullptr);
             creator.create_configs(tile.instance(), &store);
             creator.populate_config(store.get_config(BCM_SYMBOL("dcm_x1")), tile.chip(), tile.model());
         },
         "m_walker != NULL"},
        {"a null walker, mapped",
         [] {
             DCM_SAMPLE_TILE tile(111);
             U2B2_CFG_DB store;
             U2B2_KD_DCM_CONFIG_CREATOR_MODULE creator;
             PUBLISHED_WALKER const published(nullptr);
             creator.create_configs(tile.instance(), &store);
             U2B2_PORT_MAP_DB db;
             creator.port_map_top_level(&db, store.get_config(BCM_SYMBOL("dcm_x1")), tile.chip_model());
         },
         "m_walker != NULL"},
        {"a gclk line joining two indexes",
         [] {
             DcmTile tile(111);
             tile.populate();
             tile.m_creator.visit_edge(tile.m_config, "/", "gclk", 4, "/", "gclk_tribuf", 5);
         },
         "from_index == to_index"},
        {"a gclk index above the bottom tile's",
         [] {
             DcmTile tile(111);
             tile.populate();
             tile.m_creator.visit_edge(tile.m_config, "/", "gclk", 12, "/", "gclk_tribuf", 12);
         },
         "gmux_index <= LAST_GCLK_IN_BOTTOM_TILE"},
    };
    for (CASE const& each : cases)
        EXPECT_FATAL(each.run(), std::string(": ") + each.message + "\n") << each.what;
}

} // namespace
