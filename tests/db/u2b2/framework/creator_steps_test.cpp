/*
 * Tests the two creator steps that give netlist atoms a place on the device. process_carry_chains
 * follows carry links, cuts the chains into clusters and appends these to the A2C_INTERFACE
 * singleton; set_atom_locations then reads that store, places the clusters and the remaining
 * atoms, and writes the results to U2B2_CFG_DB_MANAGER. The store has to exist before either step
 * runs, and the die is reached through the current device, which the fixture sets. The later tests
 * cover the lookup of host block types and the states that end in a fatal error.
 */
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/framework/a2c_interface_impl.h"
#include "db/u2b2/framework/u2b2_config_creator_module.h"
#include "host/core/gen_profile_bins.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "tests/db/u2b2/framework/framework_fixture.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using CREATOR = U2B2_CONFIG_CREATOR_MODULE;

class CreatorSteps : public testing::Test {
public:
    void SetUp() override {
        m_die = framework_make_current_die();
        m_chip.set_atom_netlist(new CDB_ATOM_NETLIST);
        A2C_INTERFACE::create_instance();
    }
    // The store, the configuration manager and the current device are global, so clusters,
    // locations and the die would otherwise carry over into the next test.
    void TearDown() override {
        if (A2C_INTERFACE::get_instance())
            A2C_INTERFACE::destroy_instance();
        U2B2_CFG_DB_MANAGER::destroy_instance();
        DMGR_UTILITY::set_current_device(nullptr);
    }

    // The cases of the death tests build their netlists through these too.
    CDB_ATOM_NETLIST& netlist() { return *m_chip.get_atom_netlist(); }

    // The defaults describe an unplaced atom that may join a carry chain; passing the gid of a
    // block makes it a placed one.
    CDB_ATOM_NODE* add_atom(std::string name, DEV_ELEMENT_ENUM element, unsigned gid = ZORD_ILLEGAL_GID,
                            bool can_chain = true) {
        CDB_ATOM_NODE* const atom = netlist().create_node(CDB_KORBANEL_LCELL_COMB, std::move(name));
        atom->set_location(element, gid);
        atom->set_can_join_carry_chain(can_chain);
        return atom;
    }
    // A chain is nothing more than a run of these connections: its first atom is the one whose
    // carry input has no driver.
    void link(CDB_ATOM_NODE* from, CDB_ATOM_NODE* to) {
        netlist().connect(from, U2B2_CARRY_OUTPUT_PORT_TYPE, 0, to, U2B2_CARRY_INPUT_PORT_TYPE, 0);
    }
    GEN_COORD location_of(CDB_ATOM_NODE const* atom) const {
        return U2B2_CFG_DB_MANAGER::get_instance()->get_location(atom->get_id(), false);
    }

    FRAMEWORK_DIE m_die;
    CDB_CHIP_DB_ENTRY m_chip;
};

// Chain A has 45 atoms, chain B 7 with a placed atom in the middle; beside them a placed atom in a nested
// LUT cell, an unplaced LUT atom outside any chain, an unplaced pad and an unplaced ALM, which only the
// multi-purpose MLAB hosts. Atoms are made in shuffled order, so ids say nothing of chain positions; only
// the first atom made (a middle atom of chain B) is fixed, so that B is the first chain found.
TEST_F(CreatorSteps, ClusterAndLocateChainsPlacedAndUnplacedAtoms) {
    // The rows are kept apart from the netlist so that the order of creation can be shuffled while
    // the names still tell the chain positions.
    struct PLAN {
        std::string m_name;
        DEV_ELEMENT_ENUM m_element;
        unsigned m_gid;
        bool m_can_chain;
    };
    std::vector<PLAN> plans;
    // 45 atoms overfill the 20 places of a block twice, which forces cuts into 20, 20 and 5.
    for (int i = 0; i < 45; ++i)
        plans.push_back({"a" + std::to_string(i), DEV_ELEMENT_LUT_CELL, ZORD_ILLEGAL_GID, true});
    // b3 is placed at LAB (2, 1), sub-location 3 * 2 = 6, yet it is expected at (1, 1),
    // sub-location 9, below: inside a cluster the chain position wins over the atom's own
    // placement.
    for (int i = 0; i < 7; ++i)
        plans.push_back({"b" + std::to_string(i), DEV_ELEMENT_LUT_CELL,
                         i == 3 ? m_die.m_luts[1][2] : ZORD_ILLEGAL_GID, true});
    // This atom may join a chain but has no carry link, so no cluster takes it and its own block
    // decides the location.
    plans.push_back({"placed", DEV_ELEMENT_LUT_CELL, m_die.m_luts[1][3], true});
    plans.push_back({"lone", DEV_ELEMENT_LUT_CELL, ZORD_ILLEGAL_GID, false});
    plans.push_back({"pad", DEV_ELEMENT_IO_PAD, ZORD_ILLEGAL_GID, false});
    plans.push_back({"alm", DEV_ELEMENT_ALM, ZORD_ILLEGAL_GID, false});
    // Index 49 is b4, which thereby becomes the first atom made. The shuffle starts one past it,
    // so the walk begins in mid-chain and has to go back to b0 before it can collect forwards.
    std::swap(plans[0], plans[45 + 4]);
    std::mt19937 random(9);
    std::shuffle(plans.begin() + 1, plans.end(), random);

    std::map<std::string, CDB_ATOM_NODE*> atoms;
    for (PLAN const& plan : plans)
        atoms[plan.m_name] = add_atom(plan.m_name, plan.m_element, plan.m_gid, plan.m_can_chain);
    for (int i = 0; i + 1 < 45; ++i)
        link(atoms["a" + std::to_string(i)], atoms["a" + std::to_string(i + 1)]);
    for (int i = 0; i + 1 < 7; ++i)
        link(atoms["b" + std::to_string(i)], atoms["b" + std::to_string(i + 1)]);

    CREATOR::process_carry_chains(&m_chip);
    A2C_INTERFACE const* const a2c = A2C_INTERFACE::get_instance();
    // The 7 atoms of B need one cluster and the 45 of A need three; the four unlinked atoms add
    // none.
    ASSERT_EQ(a2c->get_num_clusters(), 4u);
    // Cluster, chain, first chain position: B whole, then A cut after 20 and after 40 atoms.
    struct CLUSTER_PLAN {
        char m_chain;
        int m_first;
        int m_count;
        int m_layer;
    };
    CLUSTER_PLAN const clusters[] = {{'b', 0, 7, 1}, {'a', 0, 20, 2}, {'a', 20, 20, 3}, {'a', 40, 5, 4}};
    for (unsigned c = 0; c < 4; ++c) {
        SCOPED_TRACE("cluster " + std::to_string(c));
        A2C_CLUSTER const& cluster = a2c->get_cluster_of_atoms(c);
        ASSERT_EQ(cluster.size(), static_cast<std::size_t>(clusters[c].m_count));
        for (int i = 0; i < clusters[c].m_count; ++i) {
            // The name is rebuilt from the chain letter and the position: in the third cluster, i
            // = 3 gives 20 + 3, so a23.
            EXPECT_EQ(cluster[i].first, atoms[clusters[c].m_chain + std::to_string(clusters[c].m_first + i)]);
            // Two chain atoms share a group of six sub-locations, hence the step of 3. The count
            // restarts in each cluster: a19 is at 57 and a20 at 0 again.
            EXPECT_EQ(cluster[i].second, static_cast<unsigned>(3 * i));
        }
    }

    CREATOR::set_atom_locations(&m_chip);
    for (CLUSTER_PLAN const& cluster : clusters) {
        for (int i = 0; i < cluster.m_count; ++i) {
            std::string const name = cluster.m_chain + std::to_string(cluster.m_first + i);
            // All four clusters land on the same LAB and only the layer keeps them apart: a41,
            // second in the last cluster, gets (1, 1, 3, 4).
            EXPECT_EQ(location_of(atoms[name]), GEN_COORD(1, 1, 3 * i, cluster.m_layer)) << name;
        }
    }
    // Written by hand: the fifth layer at the first LAB, the first at the pad and at the MLAB; the placed
    // atom keeps its nested cell's own place.
    std::map<std::string, GEN_COORD> const others = {
        {"placed", GEN_COORD(2, 1, 9, 0)},
        {"lone", GEN_COORD(1, 1, 0, 5)},
        {"pad", GEN_COORD(0, 1, 0, 1)},
        {"alm", GEN_COORD(3, 1, 0, 1)},
    };
    // Layers are counted per host block. The clusters have used 1 to 4 of the first LAB, so the
    // lone atom gets 5, while the pad and the MLAB begin their own count at 1.
    for (auto const& [name, where] : others)
        EXPECT_EQ(location_of(atoms[name]), where) << name;
    // The layers run from 0, where the placed atom stays, to 5, the lone atom's.
    EXPECT_EQ(U2B2_CFG_DB_MANAGER::get_instance()->get_num_layers(), 6u);

    // Locating again starts every layer count afresh and gives the same answers.
    U2B2_CFG_DB_MANAGER::get_instance()->set_location(atoms["lone"]->get_id(), GEN_COORD(4, 4, 4, 9));
    // Only this step is repeated. It leaves the clusters in the store, whereas a second
    // process_carry_chains would append them again, which RefusedStates shows to be fatal.
    CREATOR::set_atom_locations(&m_chip);
    EXPECT_EQ(location_of(atoms["lone"]), GEN_COORD(1, 1, 0, 5));
    EXPECT_EQ(U2B2_CFG_DB_MANAGER::get_instance()->get_num_layers(), 6u);
}

TEST_F(CreatorSteps, AnEmptyNetlistMakesNoClusterAndNoLayer) {
    auto const calls = [](char const* step) { return GEN_PROFILE_BINS::get_bin(step).m_calls; };
    // The bins keep counting across tests in one process, so the checks compare with a count taken
    // beforehand and not with 1.
    std::uint64_t const chains = calls("Process carry chains");
    std::uint64_t const locations = calls("Set atom locations");
    CREATOR::process_carry_chains(&m_chip);
    EXPECT_EQ(A2C_INTERFACE::get_instance()->get_num_clusters(), 0u);
    EXPECT_EQ(calls("Process carry chains"), chains + 1) << "each step is one profiled section";
    CREATOR::set_atom_locations(&m_chip);
    EXPECT_EQ(calls("Set atom locations"), locations + 1);
    EXPECT_EQ(U2B2_CFG_DB_MANAGER::get_instance()->get_num_layers(), 0u);
    // The chip is given a manager that stands on no device.
    ASSERT_NE(m_chip.get_ibr_manager(), nullptr);
    EXPECT_EQ(CDB_IBR_MANAGER_BUILDER::device(*m_chip.get_ibr_manager()), nullptr);
}

TEST_F(CreatorSteps, AChipKeepsTheInBlockRoutingManagerThatItHas) {
    auto* const manager = new CDB_IBR_MANAGER();
    m_chip.set_ibr_manager(manager);
    add_atom("x", DEV_ELEMENT_LUT_CELL);
    CREATOR::set_atom_locations(&m_chip);
    // Comparing the pointers shows that the step does not swap in a manager of its own.
    EXPECT_EQ(m_chip.get_ibr_manager(), manager);
}

TEST_F(CreatorSteps, AChainStartsOnlyAtAnEligibleUnplacedLinkedAtom) {
    // Ineligible pair, placed pair, and an eligible atom whose carry output feeds nothing.
    CDB_ATOM_NODE* const p = add_atom("p", DEV_ELEMENT_LUT_CELL, ZORD_ILLEGAL_GID, false);
    CDB_ATOM_NODE* const q = add_atom("q", DEV_ELEMENT_LUT_CELL, ZORD_ILLEGAL_GID, false);
    link(p, q);
    CDB_ATOM_NODE* const r = add_atom("r", DEV_ELEMENT_LUT_CELL, m_die.m_luts[0][0]);
    CDB_ATOM_NODE* const s = add_atom("s", DEV_ELEMENT_LUT_CELL, m_die.m_luts[0][1]);
    link(r, s);
    CDB_ATOM_NODE* const t = add_atom("t", DEV_ELEMENT_LUT_CELL);
    // An output term without a receiver: having a carry output is not enough to start a chain,
    // something must be connected to it.
    netlist().create_output_term(t, U2B2_CARRY_OUTPUT_PORT_TYPE, 0);
    CREATOR::process_carry_chains(&m_chip);
    EXPECT_EQ(A2C_INTERFACE::get_instance()->get_num_clusters(), 0u);

    // An atom linked only by its carry input starts the chain, and the walk takes its placed driver too.
    CDB_ATOM_NODE* const u = add_atom("u", DEV_ELEMENT_LUT_CELL, m_die.m_luts[0][2]);
    CDB_ATOM_NODE* const v = add_atom("v", DEV_ELEMENT_LUT_CELL);
    link(u, v);
    // The first call stored nothing, so this second one on the same store still ends with a single
    // cluster.
    CREATOR::process_carry_chains(&m_chip);
    ASSERT_EQ(A2C_INTERFACE::get_instance()->get_num_clusters(), 1u);
    // u comes first because the walk goes back from v to its driver. The test stops here, since
    // set_atom_locations refuses a cluster whose first atom is placed.
    EXPECT_EQ(A2C_INTERFACE::get_instance()->get_cluster_of_atoms(0), (A2C_CLUSTER{{u, 0}, {v, 3}}));
}

TEST_F(CreatorSteps, HostBlockTypeOfAnElement) {
    EXPECT_EQ(CREATOR::get_place_element_for_atom_element(DEV_ELEMENT_LUT_CELL), DEV_ELEMENT_LUT_CELL);
    EXPECT_EQ(CREATOR::get_place_element_for_atom_element(DEV_ELEMENT_ALM), DEV_ELEMENT_MLAB)
        << "the ALM block type has no block on the die";
    // The die has no block type for registers at all; the answer comes from the MLAB's list of
    // hosted elements, as it does for the ALM.
    EXPECT_EQ(CREATOR::get_place_element_for_atom_element(DEV_ELEMENT_REGISTER), DEV_ELEMENT_MLAB);
    // The MLAB is multi-purpose: it is no host of its own element.
    EXPECT_FATAL(CREATOR::get_place_element_for_atom_element(DEV_ELEMENT_MLAB),
                 "Could not find compatible block type for element 228");
}

using CreatorStepsDeathTest = CreatorSteps;

// The alias gives these cases a suite name of their own on the same fixture; GoogleTest runs
// suites whose names end in DeathTest before the others.
TEST_F(CreatorStepsDeathTest, RefusedStates) {
    struct CASE {
        char const* m_name;
        std::function<void(CreatorSteps&)> m_run;
        char const* m_message;
    };
    // The cases alter the fixture they are given: the first removes the netlist in which later
    // ones create atoms. The table thus relies on EXPECT_FATAL keeping the changes of one case
    // from the next.
    CASE const cases[] = {
        {"chains without atoms",
         [](CreatorSteps& t) {
             t.m_chip.set_atom_netlist(nullptr);
             CREATOR::process_carry_chains(&t.m_chip);
         },
         ": atom_netlist != NULL\n"},
        {"locations without atoms",
         [](CreatorSteps& t) {
             t.m_chip.set_atom_netlist(nullptr);
             CREATOR::set_atom_locations(&t.m_chip);
         },
         ": atom_netlist != NULL\n"},
        {"chains without a store",
         [](CreatorSteps& t) {
             A2C_INTERFACE::destroy_instance();
             CREATOR::process_carry_chains(&t.m_chip);
         },
         ": a2c != NULL\n"},
        {"locations without a store",
         [](CreatorSteps& t) {
             A2C_INTERFACE::destroy_instance();
             CREATOR::set_atom_locations(&t.m_chip);
         },
         ": a2c != NULL\n"},
        {"a carry loop met walking back",
         [](CreatorSteps& t) {
             CDB_ATOM_NODE* const a = t.add_atom("a", DEV_ELEMENT_LUT_CELL);
             CDB_ATOM_NODE* const b = t.add_atom("b", DEV_ELEMENT_LUT_CELL);
             t.link(a, b);
             // With this link each atom drives the other, so the walk back finds no first atom:
             // from a it reaches b, then a again, which is already marked.
             t.link(b, a);
             CREATOR::process_carry_chains(&t.m_chip);
         },
         ": !visited_atoms.test( prev_id )\n"},
        {"a carry output that feeds back into the chain",
         [](CreatorSteps& t) {
             CDB_ATOM_NODE* const a = t.add_atom("a", DEV_ELEMENT_LUT_CELL);
             CDB_ATOM_NODE* const b = t.add_atom("b", DEV_ELEMENT_LUT_CELL);
             t.link(a, b);
             // The loop closes through a data input. The walk back therefore ends normally at a,
             // and the repeat is met only going forwards, when the fanout of b turns out to be a.
             t.netlist().connect(b, U2B2_CARRY_OUTPUT_PORT_TYPE, 0, a, DB_IPORT_DATAA, 0);
             CREATOR::process_carry_chains(&t.m_chip);
         },
         ": !visited_atoms.test( fanout_id )\n"},
        {"a cluster that starts at a placed atom",
         [](CreatorSteps& t) {
             CDB_ATOM_NODE* const a = t.add_atom("a", DEV_ELEMENT_LUT_CELL, t.m_die.m_luts[0][0]);
             // The cluster is stored by hand because process_carry_chains starts no chain at a
             // placed atom without links.
             A2C_INTERFACE::get_instance()->add_cluster_of_atoms({{a, 0}});
             CREATOR::set_atom_locations(&t.m_chip);
         },
         ": A2C cluster contains a placed block\n"},
        {"clusters appended twice",
         [](CreatorSteps& t) {
             // The two add_atom calls are arguments of one call, so either atom may be made first;
             // the outcome is the same both ways.
             t.link(t.add_atom("a", DEV_ELEMENT_LUT_CELL), t.add_atom("b", DEV_ELEMENT_LUT_CELL));
             CREATOR::process_carry_chains(&t.m_chip);
             // Appending the same atoms again passes unnoticed here; it is set_atom_locations that
             // finds them already located when it comes to the second cluster.
             CREATOR::process_carry_chains(&t.m_chip);
             CREATOR::set_atom_locations(&t.m_chip);
         },
         ": Atom in A2C cluster already assigned location\n"},
        {"an element that no block type hosts",
         [](CreatorSteps& t) {
             // On the normal die only the MLAB is multi-purpose, and its list holds registers and
             // ALMs alone.
             t.add_atom("a", DEV_ELEMENT_IO_OUTPUT);
             CREATOR::set_atom_locations(&t.m_chip);
         },
         ": Could not find compatible block type for element 600\n"},
        {"a host row of three values",
         [](CreatorSteps&) {
             // The fixture's die is replaced by one with a second multi-purpose type. The MLAB
             // does not host the element, so the search goes on to that type and meets its row
             // {element, 1, 2}, where a pair is required.
             DMGR_UTILITY::set_current_device(nullptr);
             framework_make_current_die(true);
             CREATOR::get_place_element_for_atom_element(DEV_ELEMENT_IO_OUTPUT);
         },
         ": row.size() == 2\n"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_name);
        EXPECT_FATAL(c.m_run(*this), c.m_message);
    }
}

} // namespace
