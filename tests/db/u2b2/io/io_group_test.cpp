// The earlier family's I/O-register groups: tree and x4 annotation, placement by the die's block chain,
// the DQS delay-chain driver, the placeholder timing map and the dump.
#include "tests/db/u2b2/io/io_group_fixture.h"

#include "host/design/vsym_property_table_builder.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include "host/core/cfg_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace IO_TEST;
using testing::UnorderedElementsAreArray;

namespace {

// Starts every expected path below, since `holders` and `get_path` give paths from the group down.
// With ".dump" added, it is also the dump's file name.
std::string const G = "iog_a_b_c_d";

BCM_SYMBOL driver_key() {
    return BCM_SYMBOL("DQS_DELAY_CHAIN_DRIVER");
}

// Reads the index that placement stores on one configuration under a key made from the atom's id.
// A missing key gives -99, because 0 is a real index and must stay distinct from "nothing
// written".
int same_type_index(U2B2_CONFIG const* config, CDB_ATOM_NODE const* atom) {
    BCM_SYMBOL const key("SAME_TYPE_INDEX_" + std::to_string(atom->get_id()));
    return config->m_settings->exists(key) ? config->m_settings->get_int(key) : -99;
}

} // namespace

// The name is split at the underscores: "iog_p_q_r_s_t" gives iog, p, q, r, s, t. Tokens two to
// five become setting keys whose values are the x4 children, so p leads to x1 and s to x19.
TEST(IoGroup, GroupsGetTheirTreeAndTheSecondToFifthTokensNameTheX4Children) {
    GROUP_MODEL model;
    U2B2_CFG_DB store;
    U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE creator;
    // `m_dqs` is an "ir_dqs_lgc_top" instance inside the first group, so the creator must pass it
    // over and leave the store empty.
    creator.create_configs(model.m_dqs, &store);
    EXPECT_TRUE(store.m_path_to_config_map.empty()) << "another intent type";

    creator.create_configs(model.m_six_tokens, &store);
    U2B2_CONFIG* const group = store.get_config(BCM_SYMBOL("iog_p_q_r_s_t"));
    EXPECT_EQ(group->m_config_type, BCM_SYMBOL("ioregdqs"));
    EXPECT_EQ(group->m_intent_type, BCM_SYMBOL("ir_ioregdqs16"));
    VSYM_PROPERTY_TABLE const& settings = *group->m_settings;
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::size(settings), 4u) << "the first and the sixth token are not used";
    EXPECT_EQ(settings.get_symbol(BCM_SYMBOL("p")), BCM_SYMBOL("x1"));
    EXPECT_EQ(settings.get_symbol(BCM_SYMBOL("q")), BCM_SYMBOL("x17"));
    EXPECT_EQ(settings.get_symbol(BCM_SYMBOL("r")), BCM_SYMBOL("x18"));
    EXPECT_EQ(settings.get_symbol(BCM_SYMBOL("s")), BCM_SYMBOL("x19"));

    // Asking again for a group that is already stored must not build a second tree. The pointer
    // comparison shows that configurations handed out earlier stay valid.
    creator.create_configs(model.m_six_tokens, &store);
    EXPECT_EQ(store.get_config(BCM_SYMBOL("iog_p_q_r_s_t")), group) << "the first tree stays";
    // There is no TEST_GROUP here whose destructor would empty the store and drop the manager, so
    // the test does both itself.
    store.cleanup();
    U2B2_CFG_DB_MANAGER::destroy_instance();
}

// Places one atom in each kind of cell and populates once. An atom should then be held by each
// configuration on the way from the group to its target, and each of those below the group should
// carry its index.
TEST(IoGroup, AtomsJoinTheChildrenOfTheirBlockChainWithTheirSameTypeIndex) {
    TEST_GROUP group;
    struct CASE {
        char const* m_block;
        // Full paths from the group down. They are compared without regard to order.
        std::vector<std::string> m_holders;
        /// The configuration that the manager records: the highest that newly received the atom, or, for
        /// an atom of two children, the second child, which receives it last.
        std::string m_recorded;
        // The index expected on each holder below the group, or -99 where the atom stays on the
        // group alone.
        int m_index;
    };
    // The I/O block's x4 name "g0_c" ends in "c", the third of the keys a, b, c, d, which stands
    // for x18. Its own name "io_1" picks xioereg_top_1_.
    std::string const reg = G + "/x18/xioereg_top_1_";
    std::string const x0 = G + "/x0", x00 = G + "/x0/x0", x5 = x00 + "/x5";
    // Octal and postamble cells go to two sibling children each, and delay cells to both x1 and x3
    // without passing through x5. Of the three delay cells, the second gets index 1, but the one
    // with another physical implementation gets 0 again, as it is counted apart.
    std::vector<CASE> const cases = {
        {"ereg_cell", {G, G + "/x18", reg, reg + "/x1", reg + "/x1/xir_ereg"}, G + "/x18", 0},
        {"oreg_cell", {G, G + "/x18", reg, reg + "/x1", reg + "/x1/xir_oreg"}, G + "/x18", 0},
        {"ireg_cell", {G, G + "/x18", reg, reg + "/x1", reg + "/x1/xir_ireg"}, G + "/x18", 0},
        {"io_cell", {G}, G, -99},
        {"oct_cell",
         {G, x0, x00, x5, x5 + "/xir_oct_reg", x5 + "/xir_oct_reg/xir_oct",
          x5 + "/xir_oct_reg/xir_oct_clk_rst_gen"},
         x5 + "/xir_oct_reg/xir_oct_clk_rst_gen",
         0},
        {"clk_gen_cell", {G, x0, x00, x5, x5 + "/xir_dqs_clk_gen"}, x0, 0},
        {"pst_cell",
         {G, x0, x00, x5, x5 + "/xir_dqs_path", x5 + "/xir_dqs_path/xir_pstamble_reg",
          x5 + "/xir_dqs_path/xir_pstamble_reg/xir_pstamble_clk_rst_gen",
          x5 + "/xir_dqs_path/xir_pstamble_reg/xir_pst_reg"},
         x5 + "/xir_dqs_path/xir_pstamble_reg/xir_pst_reg",
         0},
        {"delay_cell", {G, x0, x00, x00 + "/x1", x00 + "/x3"}, x00 + "/x3", 0},
        {"delay_cell_2", {G, x0, x00, x00 + "/x1", x00 + "/x3"}, x00 + "/x3", 1},
        {"delay_cell_other", {G, x0, x00, x00 + "/x1", x00 + "/x3"}, x00 + "/x3", 0},
        {"scan_cell", {G, x0, x00, x5, x5 + "/xir_ip_scn_chn"}, x0, 0},
        {"fifo_cell", {G, x0, x00, x5, x5 + "/xir_fifo_ctrl"}, x0, 0},
    };
    // Kept in the order of `cases`, so that the same subscript finds an atom and its expectation.
    // All atoms are added before the single populate call, because the delay cells are numbered
    // against each other.
    std::vector<CDB_ATOM_NODE*> atoms;
    for (CASE const& each : cases)
        atoms.push_back(group.add_atom(each.m_block, each.m_block));
    group.populate();

    for (std::size_t i = 0; i < cases.size(); ++i) {
        CASE const& each = cases[i];
        SCOPED_TRACE(each.m_block);
        std::vector<std::string> const holders = group.holders(atoms[i]->get_id());
        EXPECT_THAT(holders, UnorderedElementsAreArray(each.m_holders));
        EXPECT_EQ(
            U2B2_CFG_DB_MANAGER::get_instance()->get_config(atoms[i]->get_id())->m_instance_path->get_path(),
            each.m_recorded);
        for (std::string const& holder : each.m_holders) {
            if (holder != G) {
                // `at` wants a path below the group, so the group's name and the slash after it
                // are cut off: 11 + 1 characters.
                EXPECT_EQ(same_type_index(group.at(holder.substr(G.size() + 1)), atoms[i]), each.m_index)
                    << holder;
            }
        }
        EXPECT_EQ(same_type_index(group.m_group, atoms[i]), -99) << "the group held the atom already";
    }
    // No atom sits in a delay chain block here, which gives UNDRIVEN rather than a missing
    // setting. The setting belongs to the DQS logic alone, so neither the group nor x0 may carry
    // it.
    EXPECT_EQ(group.at("x0/x0")->m_settings->get_symbol(driver_key()), BCM_SYMBOL("UNDRIVEN"));
    EXPECT_FALSE(group.m_group->m_settings->exists(driver_key()));
    EXPECT_FALSE(group.at("x0")->m_settings->exists(driver_key()));
}

// The chain's driver is classed first by whether it lies in the periphery, and then by its column
// against half the die's width. A driver outside the periphery is CORE even at a column that would
// count as right.
TEST(IoGroup, TheDelayChainDriverIsTheSideOfThePeripheryAtomOrTheCore) {
    struct CASE {
        int m_columns;
        // The block names fit the eight-column die. "left" stands at column 4, so on seven columns
        // it is expected to count as RIGHT.
        char const* m_driver_block;
        bool m_periphery;
        char const* m_driver;
    };
    // Eight columns: half is 4, so column 4 is left and column 5 right. Seven: half is 3 (rounded down),
    // so column 3 is left and column 4 right.
    CASE const cases[] = {
        {8, "left", true, "LEFT"},     {8, "right", true, "RIGHT"}, {8, "right", false, "CORE"},
        {7, "column_3", true, "LEFT"}, {7, "left", true, "RIGHT"},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(std::to_string(each.m_columns) + " columns, " + each.m_driver_block);
        TEST_GROUP group(each.m_columns);
        CDB_ATOM_NODE* const chain = group.add_atom("chain", "chain_0", GK_BASIC_DELAY_CHAIN);
        // The driver is kept out of the group and is reached through the netlist connection. As a
        // member it would stop placement, since its top block is neither I/O nor DQS logic.
        CDB_ATOM_NODE* const driver = group.add_atom("driver", each.m_driver_block, CDB_BASIC_FF, false);
        driver->set_in_periphery(each.m_periphery);
        group.m_atoms->connect(driver, DB_OPORT_COMBOUT, 0, chain, GK_IPORT_DELAY_CONTROL, 0);
        // This chain has no delay control term at all, yet the result must still be the driver of
        // the chain in chain_0.
        group.add_atom("second_chain", "chain_1", GK_BASIC_DELAY_CHAIN);
        group.populate();
        EXPECT_EQ(group.at("x0/x0")->m_settings->get_symbol(driver_key()), BCM_SYMBOL(each.m_driver));
    }
}

TEST(IoGroupDeathTest, PlacementAndDriverStopOnWhatTheDieOrNetlistLacks) {
    struct CASE {
        char const* m_name;
        // A block name from GROUP_DIE. An empty name makes `add_atom` leave the atom without a
        // location.
        char const* m_block;
        char const* m_error;
    };
    // A cell directly in the I/O block is accepted, as "io_cell" shows above, but one directly in
    // the DQS logic is fatal. The "io" case puts the atom on the top block itself, which has no
    // parent to be counted in.
    CASE const cases[] = {
        {"unexpected parent in the DQS logic", "dqs_cell", "Unexpected dev element parent"},
        {"unexpected parent in the I/O block", "io_odd_cell", "Unexpected element"},
        {"top block neither I/O nor DQS logic", "left",
         "top_element == DEV_ELEMENT_DQS_LOGIC || top_element == DEV_ELEMENT_IO"},
        {"block without a parent", "io", "relative_idx != -1"},
        {"atom without a location", "", "gid != DEV_ILLEGAL_GLOBAL_ID"},
        // The names are asked for before the parent element decides, so even a cell right in the I/O
        // block needs them.
        {"I/O block without its x4 group name", "io_unnamed_cell", "x4_io_group_icd_name != \"\""},
        {"I/O block without its own name", "io_no_x1_ireg_cell", "x1_io_name != \"\""},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.m_name);
        EXPECT_FATAL(
            {
                TEST_GROUP group;
                group.add_atom("atom", each.m_block);
                group.populate();
            },
            each.m_error);
    }
    // The delay control term exists but is tied to a constant, so there is no driver whose side
    // could be found.
    EXPECT_FATAL(
        {
            TEST_GROUP group;
            CDB_ATOM_NODE* const chain = group.add_atom("chain", "chain_0", GK_BASIC_DELAY_CHAIN);
            group.m_atoms->create_input_term(chain, GK_IPORT_DELAY_CONTROL, 0)->tie(CDB_TIE_VCC);
            group.populate();
        },
        "delay_ctrl_in_iterm != NULL && !delay_ctrl_in_iterm->is_vcc_or_gnd() && "
        "::cdb_is_connected(delay_ctrl_in_iterm)");
    // Here the term exists but is neither tied nor connected, which fails the last part of the
    // same condition.
    EXPECT_FATAL(
        {
            TEST_GROUP group;
            CDB_ATOM_NODE* const chain = group.add_atom("chain", "chain_0", GK_BASIC_DELAY_CHAIN);
            group.m_atoms->create_input_term(chain, GK_IPORT_DELAY_CONTROL, 0);
            group.populate();
        },
        "delay_ctrl_in_iterm != NULL && !delay_ctrl_in_iterm->is_vcc_or_gnd() && "
        "::cdb_is_connected(delay_ctrl_in_iterm)");
    // The creator reaches the atom netlist through the group's bridge, so a group without one
    // cannot be populated, even when it holds no atoms.
    EXPECT_FATAL(
        {
            TEST_GROUP group;
            group.m_group->set_netlist_bridge(nullptr);
            group.populate();
        },
        "atom_netlist != NULL");
    // The dump needs the bridge as well, and checks for it separately from populate.
    EXPECT_FATAL(
        {
            TEMPORARY_FOLDER folder;
            TEST_GROUP group;
            group.m_group->set_netlist_bridge(nullptr);
            group.m_creator.dump_config(group.m_group);
        },
        "atom_netlist != NULL");
    // Ids are given out in ascending order, so the newest id plus one belongs to no atom. The
    // group accepts the number, and the failure comes when populate looks it up.
    EXPECT_FATAL(
        {
            TEST_GROUP group;
            group.m_group->add_atom(group.m_atoms->create_node(CDB_KORBANEL_FF, "gone")->get_id() + 1);
            group.populate();
        },
        "it != m_atom_map.end()");
    // Two delay chain atoms share one block, so the lookup of the chain at that place is ambiguous
    // and must stop instead of picking one.
    EXPECT_FATAL(
        {
            TEST_GROUP group;
            group.add_atom("chain", "chain_0", GK_BASIC_DELAY_CHAIN);
            group.add_atom("twin", "chain_0", GK_BASIC_DELAY_CHAIN);
            group.populate();
        },
        "Found more than one result for get_atom");
    // "short_a_b" has three tokens, while five are needed: the leading one and a key for each of
    // the four x4 children.
    EXPECT_FATAL(
        {
            GROUP_MODEL model;
            U2B2_CFG_DB store;
            U2B2_GK_IOREGDQS_CONFIG_CREATOR_MODULE().create_configs(model.m_short, &store);
        },
        "The I/O group name short_a_b has fewer than five");
}

// Populate is not called, so the atom is held by the group alone. Its terms still map, because the
// timing port is fixed and does not depend on placement: the expected path has xioereg_top_0_,
// although the atom's I/O block is "io_1".
TEST(IoGroup, EveryTermMapsOntoThePlaceholderPortAndNothingReachesTheTopLevelMap) {
    TEST_GROUP group;
    CDB_ATOM_NODE* const atom = group.add_atom("atom", "io_cell");
    // The cast holds because this netlist creates its nodes as TEST_ATOM and hands out borrowed
    // pointers to them.
    TEST_ATOM* const terms = static_cast<TEST_ATOM*>(group.m_view.get_node(atom->get_id()).get());
    // A null entry in the input list, which the creator's walk over the terms has to skip.
    TEST_NETLIST::add_empty_input_slot(terms);
    TEST_NETLIST::tie(group.m_view.add_input(terms, DB_IPORT_CLK), true);
    // Left unconnected, like the terms after it, so a term needs no connection to be mapped.
    group.m_view.add_input(terms, DB_IPORT_ENA);
    group.m_view.add_input(terms, DB_IPORT_DATAA);
    group.m_view.add_output(terms, DB_OPORT_COMBOUT);
    group.m_view.add_output(terms, DB_OPORT_REGOUT);

    group.m_creator.port_map_timing(&group.m_port_maps, group.m_group, &group.m_chip);
    group.m_creator.port_map_top_level(&group.m_port_maps, group.m_group, &group.m_chip);
    int entries = 0;
    for (ITERM* const term : terms->m_iterms) {
        if (term == nullptr)
            continue;
        U2B2_LOGICAL_PORT const port(atom->get_id(), term->get_type(), 0);
        for (VGL::UID32 const id : group.m_port_maps.get(port, TIMING)) {
            EXPECT_EQ(group.m_model.m_device.get_port_path(id)->get_path(), G + "/x18/xioereg_top_0_/x0");
            EXPECT_EQ(group.m_model.m_device.get_port_name(id), BCM_SYMBOL("rb_ireg_t1_sel[0]"));
            ++entries;
        }
        EXPECT_TRUE(group.m_port_maps.get(port, TOP_LEVEL).empty());
    }
    for (OTERM* const term : terms->m_oterms) {
        U2B2_LOGICAL_PORT const port(atom->get_id(), term->get_type(), 0);
        // Outputs are checked by count alone. The total of five below therefore means one timing
        // port for each term.
        entries += static_cast<int>(group.m_port_maps.get(port, TIMING).size());
        EXPECT_TRUE(group.m_port_maps.get(port, TOP_LEVEL).empty());
    }
    EXPECT_EQ(entries, 5)
        << "three inputs, a tied one included, and two outputs; the empty slot is passed over";
}

TEST(IoGroup, DumpListsEveryConfigurationWithTheAtomsItHoldsAndNamesStayLiteral) {
    TEMPORARY_FOLDER folder;
    TEST_GROUP group;
    // The name holds printf conversions. It would come out changed, or worse, if the dump used it
    // as a format string instead of as data.
    CDB_ATOM_NODE const* const odd = group.add_atom("odd%s%n", "ereg_cell");
    CDB_ATOM_NODE const* const plain = group.add_atom("plain", "io_cell");
    CDB_ATOM_NODE const* const pst = group.add_atom("pst", "pst_cell");
    // With this setting on, populate writes the dump itself. It is turned off again straight
    // afterwards so that later tests in the process do not write files.
    cfg_set_value("u2b2_ioregdqs_dump_configs", "on");
    group.populate();
    cfg_set_value("u2b2_ioregdqs_dump_configs", "off");

    std::ifstream file(G + ".dump");
    ASSERT_TRUE(file.good());
    std::map<std::string, std::vector<std::string>> blocks;
    std::vector<std::string> order;
    std::string line;
    while (std::getline(file, line)) {
        // A line that starts with a tab is an atom of the configuration named last, and any other
        // line is a configuration's path.
        if (!line.empty() && line[0] == '\t') {
            // An atom line before the first path would otherwise make `back` read from an empty
            // vector.
            ASSERT_FALSE(order.empty());
            blocks[order.back()].push_back(line);
        } else {
            order.push_back(line);
            // Creates the entry even when no atom lines follow, so that configurations without
            // atoms are counted too.
            blocks[line];
        }
    }
    EXPECT_EQ(order.front(), G);
    // A path listed twice would lengthen `order` but not the map.
    EXPECT_EQ(order.size(), blocks.size()) << "each configuration once";
    // An x4 child counts itself and two I/O registers of six configurations each, so 1 + 2 * 6 =
    // 13. In total that is 1 + 4 * 13 + 15 = 68.
    EXPECT_EQ(blocks.size(), 68u) << "the group, four x4 groups of 13 and the DQS logic's 15";
    // Depth first, each configuration before its children, the children in the order of the children map.
    std::vector<std::string> preorder;
    // A lambda cannot name itself, so it receives itself as `self`. The explicit return type
    // allows the recursive call.
    auto const walk = [&](auto const& self, U2B2_CONFIG const* config) -> void {
        preorder.push_back(config->m_instance_path->get_path());
        for (auto const& [name, child] : config->m_children)
            self(self, child);
    };
    walk(walk, group.m_group);
    EXPECT_EQ(order, preorder);
    // The type shown is that of the mapping view, which puts "TEST_" before the basic type, and
    // not that of the compiled atom.
    std::vector<std::string> const all = {"\todd%s%n => TEST_FF", "\tplain => TEST_FF", "\tpst => TEST_FF"};
    std::vector<std::string> const odd_only = {"\todd%s%n => TEST_FF"};
    EXPECT_EQ(blocks[G], all) << "in ascending atom id";
    EXPECT_EQ(blocks[G + "/x18"], odd_only);
    EXPECT_EQ(blocks[G + "/x18/xioereg_top_1_/x1/xir_ereg"], odd_only);
    EXPECT_TRUE(blocks[G + "/x17"].empty());
    // Each atom is listed under exactly the configurations that hold it.
    for (CDB_ATOM_NODE const* const atom : {odd, plain, pst}) {
        SCOPED_TRACE(atom->get_name());
        std::string const listed = std::string("\t") + atom->get_name() + " => TEST_FF";
        std::vector<std::string> listing;
        for (auto const& [path, lines] : blocks)
            if (std::find(lines.begin(), lines.end(), listed) != lines.end())
                listing.push_back(path);
        // Compares the file with the live tree, so an atom that is left out or listed under a
        // wrong configuration shows up either way.
        EXPECT_THAT(listing, UnorderedElementsAreArray(group.holders(atom->get_id())));
    }
    std::string const pst_reg = G + "/x0/x0/x5/xir_dqs_path/xir_pstamble_reg";
    EXPECT_EQ(blocks[pst_reg + "/xir_pstamble_clk_rst_gen"], std::vector<std::string>{"\tpst => TEST_FF"});
    EXPECT_EQ(blocks[pst_reg + "/xir_pst_reg"], std::vector<std::string>{"\tpst => TEST_FF"});
}

TEST(IoGroup, ADumpThatCannotBeOpenedLeavesADebugLineAndTheRunGoesOn) {
    TEMPORARY_FOLDER folder;
    TEST_GROUP group;
    // A directory that already has the dump's name makes opening the file for writing fail.
    std::filesystem::create_directory(G + ".dump");
    std::string log;
    msg_set_debug_sink([&](std::string_view, std::string_view text) { log += text; });
    group.m_creator.dump_config(group.m_group);
    // The sink holds a reference to the local `log`, so it must be removed before that string goes
    // out of scope.
    msg_set_debug_sink(nullptr);
    EXPECT_THAT(log, testing::HasSubstr("Cannot open " + G + ".dump"));
}
