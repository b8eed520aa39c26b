// The MLAB creator: a memory MLAB is bound, described and mapped straight onto its block ports, as worked
// by hand from the binder's tables and the tile's buses (LEIM l of ALE a is "alm_leim[8a + l]" in the order
// f0 e0 dc0 a b dc1 e1 f1; outputs 0 and 2 are "out[2a]" and "out[2a + 1]", outputs 1 and 3 the matching
// "local_out"); a logic MLAB is handed to a LAB creator and maps as the same logic does in a LAB.

#include "db/u2b2/logic/u2b2_kd_lutram_config_creator_module.h"
#include "host/core/mem_manager.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/vsym_property_table.h"
#include "tests/db/u2b2/logic/mlab_fixture.h"
#include "tests/db/u2b2/sub_instance_port.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <utility>

namespace {

using NAMES = std::vector<std::string>;

class MlabCreator : public testing::Test {
protected:
    U2B2_CONFIG* mlab(std::vector<CDB_ATOM_NODE*> const& atoms) {
        return m_chip.configure(m_creator, MLAB_TEST_CHIP::MLAB_X, MLAB_TEST_CHIP::MLAB_Y, atoms);
    }
    void populate_and_map(U2B2_CONFIG* config) {
        m_chip.populate(m_creator, config);
        m_creator.port_map_timing(&m_chip.m_maps, config, m_chip.m_bcm_chip.get());
        m_creator.port_map_top_level(&m_chip.m_maps, config, m_chip.m_bcm_chip.get());
    }
    int setting(U2B2_CONFIG const* config, std::string const& key) const {
        VSYM_PROPERTY_TABLE const& table = *config->m_settings;
        return table.exists(BCM_SYMBOL(key)) ? table.get_int(BCM_SYMBOL(key)) : -1;
    }

    MLAB_TEST_CHIP m_chip;
    U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE m_creator;
};

TEST_F(MlabCreator, AMemoryMlabMapsTheWorkedSlicesOntoItsTilePorts) {
    CDB_ATOM_NODE* const low = m_chip.lutram(27);
    CDB_ATOM_NODE* const high = m_chip.lutram(36);
    m_chip.wire_worked_slice(low);
    m_chip.drive(high, DB_IPORT_PORTBADDR, 0);
    m_chip.drive(high, DB_IPORT_PORTABYTEENAMASKS, 0);
    m_chip.drive(high, DB_IPORT_CLK1, 0, true);
    m_chip.tie(high, DB_IPORT_CLK0, CDB_TIE_GND);
    m_chip.feed(high, DB_OPORT_PORTBDATAOUT, 0);
    // A logic cell after the first atom is neither described nor bound.
    CDB_ATOM_NODE* const cell =
        m_chip.place(CDB_KORBANEL_LCELL_COMB, MLAB_TEST_CHIP::MLAB_X, MLAB_TEST_CHIP::MLAB_Y, 0);
    m_chip.drive(cell, DB_IPORT_DATAA);
    U2B2_CONFIG* const config = mlab({low, high, cell});
    populate_and_map(config);

    struct CASE {
        CDB_ATOM_NODE* m_atom;
        DB_INPUT_PORT_TYPE m_input;
        DB_OUTPUT_PORT_TYPE m_output;
        unsigned m_bit;
        char const* m_port;
    };
    CASE const cases[] = {
        {low, DB_IPORT_PORTADATAIN, DB_OPORT_INVALID, 0, "alm_leim[38]"},
        {low, DB_IPORT_PORTADATAIN, DB_OPORT_INVALID, 1, "alm_leim[73]"},
        {low, DB_IPORT_INVALID, DB_OPORT_PORTBDATAOUT, 0, "local_out[9]"},
        {low, DB_IPORT_INVALID, DB_OPORT_PORTBDATAOUT, 1, "out[18]"},
        {low, DB_IPORT_PORTBADDR, DB_OPORT_INVALID, 2, "alm_leim[34]"},
        {low, DB_IPORT_PORTAADDR, DB_OPORT_INVALID, 4, "alm_leim[15]"},
        {low, DB_IPORT_PORTABYTEENAMASKS, DB_OPORT_INVALID, 0, "alm_leim[39]"},
        {low, DB_IPORT_CLK1, DB_OPORT_INVALID, 0, "lsim[3]"},
        {high, DB_IPORT_PORTBADDR, DB_OPORT_INVALID, 0, "alm_leim[67]"},
        {high, DB_IPORT_PORTABYTEENAMASKS, DB_OPORT_INVALID, 0, "alm_leim[79]"},
        {high, DB_IPORT_CLK1, DB_OPORT_INVALID, 0, "labclk[1]"},
        {high, DB_IPORT_CLK0, DB_OPORT_INVALID, 0, "lsim[0]"},
        {high, DB_IPORT_INVALID, DB_OPORT_PORTBDATAOUT, 0, "out[16]"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_port);
        NAMES const expected = {std::string("mlab_x3_y1/") + c.m_port};
        for (U2B2_PORT_MAP_TYPE_ENUM const kind : {TIMING, TOP_LEVEL})
            EXPECT_EQ(c.m_input != DB_IPORT_INVALID ? m_chip.mapped(c.m_atom, c.m_input, c.m_bit, kind)
                                                    : m_chip.mapped(c.m_atom, c.m_output, c.m_bit, kind),
                      expected);
    }
    // Each bound clock also times a register port at its own block port, flagged by whether it is driven.
    EXPECT_EQ(m_chip.mapped_register(low, "register_clock1"), NAMES{"mlab_x3_y1/lsim[3]"});
    EXPECT_EQ(m_chip.mapped_register(high, "register_clock1"), NAMES{"mlab_x3_y1/labclk[1]"});
    EXPECT_EQ(m_chip.mapped_register(high, "register_clock0", true), NAMES{"mlab_x3_y1/lsim[0]"});
    EXPECT_TRUE(m_chip.mapped_register(high, "register_clock0").empty());
    EXPECT_EQ(m_chip.m_maps.get_logical_unregisters_for_atom(high->get_id()).size(), 1U);
    EXPECT_TRUE(m_chip.mapped(cell, DB_IPORT_DATAA, 0, TIMING).empty());
    EXPECT_TRUE(m_chip.m_maps.m_unport_map.empty() && m_chip.m_maps.m_timing_unport_map.empty())
        << "nothing is marked unmapped";
    EXPECT_EQ(m_chip.m_maps.m_port_map_top_level.size(), std::size(cases));
    EXPECT_EQ(m_chip.m_maps.m_port_map_timing.size(), std::size(cases) + 3);

    // What the helper recorded: slices by position, ALE as slice / 2 whatever the binder's ALE, the LE
    // outputs of the bound data outputs and the line of each control input (10 where none is bound).
    std::string const l = "ATOM_" + std::to_string(low->get_id());
    std::string const h = "ATOM_" + std::to_string(high->get_id());
    std::pair<std::string, int> const settings[] = {
        {"SLICE_9__ATOM_ID", static_cast<int>(low->get_id())},
        {"SLICE_12__ATOM_ID", static_cast<int>(high->get_id())},
        {l + "__ALE", 4},
        {l + "__BLE", 1},
        {l + "__X", 3},
        {l + "__Y", 1},
        {l + "__Z", 27},
        {h + "__ALE", 6},
        {h + "__BLE", 0},
        {h + "__Z", 36},
        {l + "_PORT_PORTBDATAOUT[0]__PHYSICAL_PATH", 4},
        {h + "_PORT_PORTBDATAOUT[0]__PHYSICAL_PATH", 0},
        {l + "_PORT_CLK1[0]__PHYSICAL_PATH", 3},
        {h + "_PORT_CLK1[0]__PHYSICAL_PATH", 7},
        {h + "_PORT_CLK0[0]__PHYSICAL_PATH", 0},
        {l + "_PORT_ACLR[0]__PHYSICAL_PATH", 10},
        {"ATOM_" + std::to_string(cell->get_id()) + "__ALE", -1},
    };
    for (auto const& [key, value] : settings)
        EXPECT_EQ(setting(config, key), value) << key;
    EXPECT_FALSE(config->m_settings->exists(BCM_SYMBOL("HSLP_TILE_SETTING"))) << "no LAB settings";
}

// A global enable has no line: the binder names "INVALID", which the graph lacks, so the enable has no
// graph port. Its control line is then "none" (10), and the maps complete without it: an unbound port gets
// no entry and no unmapped mark.
TEST_F(MlabCreator, AGlobalEnableLeavesItsPortWithoutAMap) {
    CDB_ATOM_NODE* const slice = m_chip.lutram(0);
    m_chip.feed(slice, DB_OPORT_PORTBDATAOUT, 0);
    m_chip.drive(slice, DB_IPORT_ENA0, 0, true);
    U2B2_CONFIG* const config = mlab({slice});
    m_chip.populate(m_creator, config);
    EXPECT_EQ(setting(config, "ATOM_" + std::to_string(slice->get_id()) + "_PORT_ENA0[0]__PHYSICAL_PATH"),
              10);
    m_creator.port_map_top_level(&m_chip.m_maps, config, m_chip.m_bcm_chip.get());
    m_creator.port_map_timing(&m_chip.m_maps, config, m_chip.m_bcm_chip.get());
    for (U2B2_PORT_MAP_TYPE_ENUM const kind : {TOP_LEVEL, TIMING}) {
        SCOPED_TRACE(kind == TIMING ? "timing" : "top level");
        EXPECT_TRUE(m_chip.mapped(slice, DB_IPORT_ENA0, 0, kind).empty());
        EXPECT_EQ(m_chip.mapped(slice, DB_OPORT_PORTBDATAOUT, 0, kind).size(), 1U) << "the rest is mapped";
    }
    EXPECT_EQ(m_chip.m_maps.m_port_map_top_level.size(), 1U);
    EXPECT_EQ(m_chip.m_maps.m_port_map_timing.size(), 1U);
    EXPECT_TRUE(m_chip.m_maps.m_unport_map.empty() && m_chip.m_maps.m_timing_unport_map.empty());
}

// A bound graph port whose block-model port belongs to a sub-instance, not to the block itself, has no port
// id on the block: both maps stop there.
TEST_F(MlabCreator, APortBoundToASubInstancesBlockPortStopsBothMaps) {
    CDB_ATOM_NODE* const slice = m_chip.lutram(0);
    m_chip.feed(slice, DB_OPORT_PORTBDATAOUT, 0);
    m_chip.drive(slice, DB_IPORT_CLK0);
    U2B2_CONFIG* const config = mlab({slice});
    m_chip.populate(m_creator, config);
    expect_both_maps_stop_at({"inner_mlab", "lsima", "clk", "alm0"}, slice, DB_IPORT_CLK0, m_creator,
                             &m_chip.m_maps, config, m_chip.m_bcm_chip.get());
}

// The timing map knows three memory clocks, each with its own register port; the binder's table binds only
// the first two, so the third is bound here by hand on a LAB clock line.
TEST_F(MlabCreator, EachMemoryClockTimesItsOwnRegisterPort) {
    CDB_ATOM_NODE* const slice = m_chip.lutram(6);
    m_chip.feed(slice, DB_OPORT_PORTBDATAOUT, 0);
    m_chip.drive(slice, DB_IPORT_CLK0);
    m_chip.drive(slice, DB_IPORT_CLK1, 0, true);
    m_chip.m_atoms->create_input_term(slice, DB_IPORT_CLK2, 0);
    U2B2_CONFIG* const config = mlab({slice});
    m_chip.populate(m_creator, config);
    config->m_block->bind_graph_port_to_logical_port(
        CDB_IBR_SYMBOL("labclkd"),
        CDB_IBR_LOGICAL_PORT(slice->get_id(), U2B2_NETLIST::iterm_type_symbol(DB_IPORT_CLK2), 0));
    m_creator.port_map_timing(&m_chip.m_maps, config, m_chip.m_bcm_chip.get());

    EXPECT_EQ(m_chip.mapped_register(slice, "register_clock0"), NAMES{"mlab_x3_y1/lsim[0]"});
    EXPECT_EQ(m_chip.mapped_register(slice, "register_clock1"), NAMES{"mlab_x3_y1/labclk[1]"});
    EXPECT_EQ(m_chip.mapped_register(slice, "register_clock2", true), NAMES{"mlab_x3_y1/labclk[3]"})
        << "an undriven clock is an unregister";
    EXPECT_EQ(m_chip.mapped(slice, DB_IPORT_CLK2, 0, TIMING), NAMES{"mlab_x3_y1/labclk[3]"});
    EXPECT_TRUE(m_chip.m_maps.m_port_map_top_level.empty()) << "the timing map alone";
}

// A bit bound to two graph ports maps to both block ports, in the order of the bindings, in both maps.
TEST_F(MlabCreator, ABitBoundTwiceMapsToBothPortsInOrder) {
    CDB_ATOM_NODE* const slice = m_chip.lutram(6);
    m_chip.feed(slice, DB_OPORT_PORTBDATAOUT, 0);
    U2B2_CONFIG* const config = mlab({slice});
    m_chip.populate(m_creator, config);
    config->m_block->bind_graph_port_to_logical_port(
        CDB_IBR_SYMBOL("ale1_out3"),
        CDB_IBR_LOGICAL_PORT(slice->get_id(), U2B2_NETLIST::oterm_type_symbol(DB_OPORT_PORTBDATAOUT), 0));
    m_creator.port_map_timing(&m_chip.m_maps, config, m_chip.m_bcm_chip.get());
    m_creator.port_map_top_level(&m_chip.m_maps, config, m_chip.m_bcm_chip.get());
    NAMES const both = {"mlab_x3_y1/out[2]", "mlab_x3_y1/local_out[3]"};
    EXPECT_EQ(m_chip.mapped(slice, DB_OPORT_PORTBDATAOUT, 0, TIMING), both);
    EXPECT_EQ(m_chip.mapped(slice, DB_OPORT_PORTBDATAOUT, 0, TOP_LEVEL), both);
}

// The binder takes every atom of a memory MLAB for a slice: a logic atom at a flip-flop place lies between
// two slice starts and stops the populate step.
TEST_F(MlabCreator, AFlipFlopInAMemoryMlabIsFatal) {
    CDB_ATOM_NODE* const slice = m_chip.lutram(0);
    m_chip.feed(slice, DB_OPORT_PORTBDATAOUT, 0);
    CDB_ATOM_NODE* const ff =
        m_chip.place(CDB_KORBANEL_FF, MLAB_TEST_CHIP::MLAB_X, MLAB_TEST_CHIP::MLAB_Y, 4);
    m_chip.drive(ff, DB_IPORT_CLK);
    U2B2_CONFIG* const config = mlab({slice, ff});
    EXPECT_FATAL(m_chip.populate(m_creator, config), ": sublocation % SUBLOCATION_FACTOR == 0\n");
}

TEST_F(MlabCreator, MakesOneConfigurationPerMlabInstanceAndFindsItsBlockThere) {
    DBCM_INTENT_INSTANCE const* const lab = m_chip.m_model->get_instance(1, 1, 0);
    m_creator.create_configs(lab, m_chip.m_store.get());
    EXPECT_FALSE(m_chip.m_store->config_exists(lab->get_path()->get_name())) << "a LAB instance";
    CDB_ATOM_NODE* const misplaced = m_chip.place(CDB_KORBANEL_LUTRAM, 1, 1, 0);
    CDB_ATOM_NODE* const slice = m_chip.lutram(0);
    m_chip.drive(slice, DB_IPORT_CLK0);
    m_chip.feed(slice, DB_OPORT_PORTBDATAOUT, 0);
    U2B2_CONFIG* const config = mlab({misplaced});
    EXPECT_EQ(config->m_config_type, BCM_SYMBOL("mlab"));
    EXPECT_EQ(BCM_SYMBOL(config->m_settings->get_symbol(BCM_SYMBOL("UID"))), BCM_SYMBOL("mlab_x3_y1"));
    EXPECT_EQ(mlab({}), config) << "the second call keeps the first";
    EXPECT_FATAL(m_chip.populate(m_creator, config), ": config->m_block != NULL\n");

    // Without atoms the step only makes the chip's manager, which the chip keeps for later blocks.
    ASSERT_EQ(m_chip.m_chip.get_ibr_manager(), nullptr);
    std::unique_ptr<CDB_IBR_GRAPH> const stale_graph_owner =
        CDB_IBR_GRAPH_BUILDER::new_graph(CDB_IBR_SYMBOL("stale"));
    CDB_IBR_GRAPH& stale_graph = *stale_graph_owner;
    std::unique_ptr<CDB_IBR_BLOCK> const stale_owner =
        CDB_IBR_GRAPH_BUILDER::new_block(&stale_graph, GEN_COORD(0, 0, 0, 0));
    CDB_IBR_BLOCK& stale = *stale_owner;
    U2B2_CONFIG* const loose = m_chip.loose_config({});
    loose->m_block = &stale;
    m_creator.populate_lutram_config(loose, &m_chip.m_chip, m_chip.m_model.get());
    EXPECT_EQ(loose->m_block, nullptr);
    CDB_IBR_MANAGER const* const manager = m_chip.m_chip.get_ibr_manager();
    EXPECT_NE(manager, nullptr);

    // Without an instance path nothing is mapped.
    U2B2_CONFIG* const pathless = m_chip.loose_config({slice});
    populate_and_map(pathless);
    EXPECT_EQ(pathless->m_block, m_chip.block());
    EXPECT_EQ(m_chip.m_chip.get_ibr_manager(), manager);
    EXPECT_TRUE(m_chip.m_maps.m_port_map_timing.empty() && m_chip.m_maps.m_port_map_top_level.empty());
}

/// Places the same logic in the first ALM of the tile at x: a LUT of two pads into a register on a
/// pad clock, which feeds a pad.
std::vector<CDB_ATOM_NODE*> logic_at(MLAB_TEST_CHIP& chip, int x) {
    CDB_ATOM_NODE* const lut = chip.place(CDB_KORBANEL_LCELL_COMB, x, 1, 0);
    CDB_ATOM_NODE* const ff = chip.place(CDB_KORBANEL_FF, x, 1, 1);
    chip.connect(chip.driver(), DB_OPORT_COMBOUT, lut, DB_IPORT_DATAA);
    chip.connect(chip.driver(), DB_OPORT_COMBOUT, lut, DB_IPORT_DATAB);
    chip.connect(lut, DB_OPORT_COMBOUT, ff, DB_IPORT_DATAIN);
    chip.connect(chip.driver(), DB_OPORT_COMBOUT, ff, DB_IPORT_CLK);
    chip.connect(ff, DB_OPORT_REGOUT, chip.driver(), DB_IPORT_DATAA);
    return {lut, ff};
}

/// Every entry of the maps for those atoms, each atom named by its position and each tile port without
/// the tile's name.
std::multiset<std::string> listing(MLAB_TEST_CHIP const& chip, std::vector<CDB_ATOM_NODE*> const& atoms,
                                   std::string const& tile) {
    std::map<unsigned, std::size_t> position;
    for (std::size_t each = 0; each < atoms.size(); ++each)
        position[atoms[each]->get_id()] = each;
    auto const text = [&](U2B2_LOGICAL_PORT const& port) {
        return std::to_string(position.at(port.m_atom_id)) + " " + port.m_port_id.get_full_name() + "[" +
               std::to_string(port.m_port_offset) + "]" + (port.m_is_register ? " register" : "");
    };
    std::multiset<std::string> lines;
    auto const add = [&](char const* kind, U2B2_PORT_MAP_DB::PORT_MAP const& map) {
        for (auto const& [port, ids] : map)
            if (position.contains(port.m_atom_id))
                for (VGL::UID32 const id : ids) {
                    std::string name = chip.port_text(id);
                    if (name.starts_with(tile))
                        name = "TILE" + name.substr(tile.size());
                    lines.insert(std::string(kind) + " " + text(port) + " " + name);
                }
    };
    add("timing", chip.m_maps.m_port_map_timing);
    add("top", chip.m_maps.m_port_map_top_level);
    for (auto const& [port, unused] : chip.m_maps.m_unport_map)
        if (position.contains(port.m_atom_id))
            lines.insert("unmapped " + text(port));
    for (auto const& [port, unused] : chip.m_maps.m_timing_unport_map)
        if (position.contains(port.m_atom_id))
            lines.insert("timing unmapped " + text(port));
    return lines;
}

TEST_F(MlabCreator, ALogicMlabMapsLikeALab) {
    std::vector<CDB_ATOM_NODE*> const in_lab = logic_at(m_chip, 1);
    std::vector<CDB_ATOM_NODE*> const in_mlab = logic_at(m_chip, MLAB_TEST_CHIP::MLAB_X);
    U2B2_KD_LAB_CONFIG_CREATOR_MODULE lab_creator;
    U2B2_CONFIG* const lab = m_chip.configure(lab_creator, 1, 1, in_lab);
    m_chip.populate(lab_creator, lab);
    lab_creator.port_map_timing(&m_chip.m_maps, lab, m_chip.m_bcm_chip.get());
    lab_creator.port_map_top_level(&m_chip.m_maps, lab, m_chip.m_bcm_chip.get());
    U2B2_CONFIG* const config = mlab(in_mlab);
    populate_and_map(config);

    std::multiset<std::string> const expected = listing(m_chip, in_lab, "lab_x1_y1");
    EXPECT_GT(expected.size(), 8U);
    EXPECT_EQ(listing(m_chip, in_mlab, "mlab_x3_y1"), expected);
    EXPECT_EQ(CDB_IBR_GRAPH_READER::block_type(*config->m_block->graph()), CDB_IBR_SYMBOL("la_lab"))
        << "routed as a LAB";
    for (int alm = 0; alm < 10; ++alm) {
        BCM_SYMBOL const key("ALM_" + std::to_string(alm) + "_LUT_MODE");
        EXPECT_EQ(config->m_settings->get_symbol(key), lab->m_settings->get_symbol(key)) << alm;
    }
    EXPECT_TRUE(config->m_settings->get_bool(BCM_SYMBOL("HSLP_TILE_SETTING")));
}

// Only the atom with the smallest id decides: a LUTRAM atom after the logic leaves the MLAB a logic one,
// routed and mapped by the LAB creator, and the LUTRAM atom gets none of the memory's settings or maps.
TEST_F(MlabCreator, ALogicFirstAtomMakesTheWholeMlabLogic) {
    std::vector<CDB_ATOM_NODE*> atoms = logic_at(m_chip, MLAB_TEST_CHIP::MLAB_X);
    CDB_ATOM_NODE* const slice = m_chip.lutram(54);
    m_chip.drive(slice, DB_IPORT_CLK0);
    atoms.push_back(slice);
    U2B2_CONFIG* const config = mlab(atoms);
    populate_and_map(config);
    EXPECT_EQ(CDB_IBR_GRAPH_READER::block_type(*config->m_block->graph()), CDB_IBR_SYMBOL("la_lab"));
    EXPECT_TRUE(config->m_settings->get_bool(BCM_SYMBOL("HSLP_TILE_SETTING")));
    EXPECT_EQ(setting(config, "SLICE_18__ATOM_ID"), -1);
    EXPECT_EQ(setting(config, "ATOM_" + std::to_string(slice->get_id()) + "_PORT_CLK0[0]__PHYSICAL_PATH"),
              -1);
    EXPECT_TRUE(m_chip.mapped_register(slice, "register_clock0").empty());
}

// A creator is booked to the code that makes it: the MLAB creator and a LAB creator made here to the host's
// account, the LAB creator that the MLAB creator owns to the mapping library's.
TEST_F(MlabCreator, ItAndTheLabCreatorItOwnsAreBookedWhereTheyAreMade) {
    using LAB_CREATOR = U2B2_KD_LAB_CONFIG_CREATOR_MODULE;
    using MLAB_CREATOR = U2B2_KD_LUTRAM_CONFIG_CREATOR_MODULE;
    auto const booked = [] {
        return std::pair(MEM_MANAGER::current_memory(MSG_MODULE_TAG),
                         MEM_MANAGER::current_memory("U2B2_CDB"));
    };
    auto const made = [&](auto make) {
        auto const [here, library] = booked();
        auto const creator = make();
        auto const [here_after, library_after] = booked();
        return std::pair(here_after - here, library_after - library);
    };
    // Whatever the first creators build for the whole process stands before anything is counted.
    made([] { return std::make_unique<MLAB_CREATOR>(); });

    auto const before = booked();
    auto const [lab_here, lab_library] = made([] { return std::make_unique<LAB_CREATOR>(); });
    auto const [mlab_here, mlab_library] = made([] { return std::make_unique<MLAB_CREATOR>(); });
    EXPECT_EQ(lab_here, sizeof(LAB_CREATOR));
    EXPECT_EQ(mlab_here, sizeof(MLAB_CREATOR));
    EXPECT_EQ(mlab_library, lab_library + sizeof(LAB_CREATOR)) << "the owned LAB creator and what it holds";
    EXPECT_EQ(booked(), before) << "all given back";
}

TEST_F(MlabCreator, AnEmptyMlabTakesTheLabsEmptyRoad) {
    U2B2_CONFIG* const config = mlab({});
    config->m_block = m_chip.block();
    populate_and_map(config);
    EXPECT_EQ(config->m_block, nullptr);
    EXPECT_FALSE(config->m_settings->get_bool(BCM_SYMBOL("HSLP_TILE_SETTING")));
    EXPECT_EQ(config->m_settings->get_symbol(BCM_SYMBOL("ALM_9_LUT_MODE")), BCM_SYMBOL("KD_ALM_NO_LUT_MODE"));
    EXPECT_FALSE(m_creator.run_on_empty_blocks());
}

// Called directly, the memory maps walk the MLAB's atoms: without atoms there is nothing to map, and the
// block that the populate step leaves unset is not needed.
TEST_F(MlabCreator, TheMemoryMapsOfAnMlabWithoutAtomsMapNothing) {
    U2B2_CONFIG* const config = mlab({});
    m_creator.populate_lutram_config(config, &m_chip.m_chip, m_chip.m_model.get());
    ASSERT_EQ(config->m_block, nullptr);
    ASSERT_NE(config->m_instance_path, nullptr) << "an MLAB of the chip, so the maps do walk";
    m_creator.port_map_lutram_timing(&m_chip.m_maps, config, m_chip.m_bcm_chip.get());
    m_creator.port_map_lutram_top_level(&m_chip.m_maps, config, m_chip.m_bcm_chip.get());
    U2B2_PORT_MAP_DB const& maps = m_chip.m_maps;
    EXPECT_TRUE(maps.m_port_map_timing.empty() && maps.m_port_map_top_level.empty());
    EXPECT_TRUE(maps.m_unport_map.empty() && maps.m_timing_unport_map.empty());
    EXPECT_TRUE(maps.m_register_map.empty() && maps.m_unregister_map.empty());
}

} // namespace
