/*
 * Exercises the single A2C_INTERFACE store through a fixture that gives each test a fresh
 * instance. Clusters must come back in the order of adding, metadata must keep its first value,
 * and directives must pile up per port bit, whether reached by term or by logical port. One test
 * compares the memory booked to the library with computed sizes, and the last one checks the calls
 * that end in a fatal error.
 */
#include "db/u2b2/framework/a2c_interface_impl.h"
#include "h/vsym_sys.h"
#include "host/core/mem_manager.h"
#include "host/design/cdb_atom_netlist.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

class A2cStore : public testing::Test {
protected:
    void SetUp() override { m_a2c = A2C_INTERFACE::create_instance(); }
    void TearDown() override {
        // Destroying without an instance is fatal, so teardown asks first whether one still
        // exists.
        if (A2C_INTERFACE::get_instance())
            A2C_INTERFACE::destroy_instance();
    }

    static VSYM name(char const* text) { return VSYM::use(VSYM::use_namespace("BCM"), text); }

    // Not owned here: it points to the global instance, so it dangles once destroy_instance has
    // run.
    A2C_INTERFACE* m_a2c = nullptr;
};

TEST_F(A2cStore, KeepsClustersInTheOrderOfAdding) {
    CDB_ATOM_NETLIST netlist;
    CDB_ATOM_NODE* const a = netlist.create_node(CDB_KORBANEL_LCELL_COMB);
    CDB_ATOM_NODE* const b = netlist.create_node(CDB_KORBANEL_LCELL_COMB);
    EXPECT_EQ(m_a2c->get_num_clusters(), 0u);
    A2C_CLUSTER const first{{a, 0}, {b, 3}};
    // Atom b is in both clusters with different numbers, 3 and 7; the store must neither merge the
    // clusters nor reject the repeat.
    A2C_CLUSTER const second{{b, 7}};
    m_a2c->add_cluster_of_atoms(first);
    m_a2c->add_cluster_of_atoms(second);
    ASSERT_EQ(m_a2c->get_num_clusters(), 2u);
    EXPECT_EQ(m_a2c->get_cluster_of_atoms(0), first);
    EXPECT_EQ(m_a2c->get_cluster_of_atoms(1), second);
    m_a2c->clear_atom_clusters();
    EXPECT_EQ(m_a2c->get_num_clusters(), 0u);
    // Clearing the clusters empties the store but leaves the instance in place, so no second one
    // is created here.
    EXPECT_EQ(A2C_INTERFACE::get_or_create_instance(), m_a2c);
}

TEST_F(A2cStore, TheFirstMetadataValueWins) {
    VSYM const key = name("K");
    m_a2c->set_atom_metadata(7, key, name("V1"));
    m_a2c->set_atom_metadata(7, key, name("V2"));
    EXPECT_EQ(m_a2c->get_atom_metadata(7, key), name("V1"));
    EXPECT_EQ(m_a2c->get_atom_metadata(8, key), VSYM());
    // The swapped pair has the same hash and is another key.
    m_a2c->set_block_metadata(name("blk"), key, name("V3"));
    EXPECT_EQ(m_a2c->get_block_metadata(name("blk"), key), name("V3"));
    EXPECT_EQ(m_a2c->get_block_metadata(key, name("blk")), VSYM());
    // A second write to a pair already set is dropped without an error, so V3 stays.
    m_a2c->set_block_metadata(name("blk"), key, name("V4"));
    EXPECT_EQ(m_a2c->get_block_metadata(name("blk"), key), name("V3"));
}

TEST_F(A2cStore, DirectivesKeepTheirOrderAndRepeats) {
    CDB_ATOM_NETLIST netlist;
    CDB_ATOM_NODE* const a = netlist.create_node(CDB_KORBANEL_LCELL_COMB);
    CDB_ATOM_NODE* const b = netlist.create_node(CDB_KORBANEL_LCELL_COMB);
    netlist.connect(a, DB_OPORT_COMBOUT, 0, b, DB_IPORT_DATAB, 1);
    CDB_ATOM_OTERM* const out = a->get_output_term_by_type(DB_OPORT_COMBOUT, 0);
    CDB_ATOM_ITERM* const in = b->get_input_term_by_type(DB_IPORT_DATAB, 1);

    m_a2c->set_atom_mapping(out, name("S1"));
    m_a2c->set_atom_mapping(out, name("S2"));
    // S1 is given again on purpose: a store that dropped duplicates would return two names instead
    // of three.
    m_a2c->set_atom_mapping(out, name("S1"));
    EXPECT_EQ(m_a2c->get_atom_mapping(out), (A2C_DIRECTIVES{name("S1"), name("S2"), name("S1")}));

    m_a2c->set_atom_mapping(in, name("lab_in[4]"));
    // Built from atom id, port symbol and bit 1, the same bit that the connect call used for the
    // input term.
    U2B2_LOGICAL_PORT const port(b->get_id(), ITERM_SYMBOL("DATAB"), 1);
    EXPECT_EQ(m_a2c->get_atom_mapping(port), A2C_DIRECTIVES{name("lab_in[4]")});
    EXPECT_EQ(m_a2c->get_atom_mapping(in), A2C_DIRECTIVES{name("lab_in[4]")}) << "the same port by its term";

    // Every port without directives answers with one and the same empty list.
    A2C_DIRECTIVES const& none =
        m_a2c->get_atom_mapping(U2B2_LOGICAL_PORT(b->get_id(), ITERM_SYMBOL("DATAB"), 0));
    EXPECT_TRUE(none.empty());
    VSYM const regout = VSYM::use(OTERM_SYMBOL::my_namespace(), "REGOUT");
    // Compares addresses, not contents, so the getter has to return a reference to one shared list
    // even for a different atom and port.
    EXPECT_EQ(&none, &m_a2c->get_atom_mapping(U2B2_LOGICAL_PORT(a->get_id(), regout, 0)));
}

/// The room that a vector keeps after `count` elements were added one at a time.
template <class T>
std::size_t room_after(std::size_t count) {
    // Growing a real vector without reserve takes the growth steps from the standard library in
    // use, so the expected sizes hold no fixed factor.
    std::vector<T> grown;
    for (std::size_t added = 0; added < count; ++added)
        grown.push_back(T{});
    return grown.capacity();
}

// The store keeps a copy of each cluster, and for each port bit the list of its hardware names, grown one
// name at a time: all of it booked to the library, and given back when the clusters are cleared.
TEST_F(A2cStore, BooksClustersAndDirectivesToTheLibrary) {
    auto const booked = [] { return MEM_MANAGER::current_memory("U2B2_CDB"); };
    CDB_ATOM_NETLIST netlist;
    CDB_ATOM_NODE* const a = netlist.create_node(CDB_KORBANEL_LCELL_COMB);
    CDB_ATOM_NODE* const b = netlist.create_node(CDB_KORBANEL_LCELL_COMB);
    CDB_ATOM_NODE* const c = netlist.create_node(CDB_KORBANEL_LCELL_COMB);
    using ENTRY = A2C_CLUSTER::value_type;

    // Taken after the netlist and its atoms exist, so the differences below hold only what the
    // store adds.
    std::uint64_t const before = booked();
    m_a2c->add_cluster_of_atoms(A2C_CLUSTER{{a, 0}, {b, 1}, {c, 2}});
    // The list of clusters makes room for one; a copy holds just its entries.
    EXPECT_EQ(booked() - before, sizeof(A2C_CLUSTER) + 3 * sizeof(ENTRY));
    m_a2c->add_cluster_of_atoms(A2C_CLUSTER{{c, 5}});
    // Three entries from the first cluster and one from the second make 4; the outer list is
    // charged for its capacity, not its size.
    EXPECT_EQ(booked() - before, room_after<A2C_CLUSTER>(2) * sizeof(A2C_CLUSTER) + 4 * sizeof(ENTRY));
    m_a2c->clear_atom_clusters();
    // Equality requires the outer list to give back its capacity too, not just the clusters in it.
    EXPECT_EQ(booked(), before);

    netlist.connect(a, DB_OPORT_COMBOUT, 0, b, DB_IPORT_DATAB, 0);
    CDB_ATOM_OTERM* const out = a->get_output_term_by_type(DB_OPORT_COMBOUT, 0);
    m_a2c->set_atom_mapping(out, name("first"));
    // Measured after the first name, so the one-time cost of the port's own record drops out of
    // the difference.
    std::uint64_t const with_one = booked();
    for (char const* each : {"second", "third", "fourth", "fifth"})
        m_a2c->set_atom_mapping(out, name(each));
    ASSERT_EQ(m_a2c->get_atom_mapping(out).size(), 5u);
    // With a vector that doubles, room goes 1, 2, 4, 8, so five names add 8 - 1 = 7 symbols' worth
    // of memory.
    EXPECT_EQ(booked() - with_one, (room_after<VSYM>(5) - room_after<VSYM>(1)) * sizeof(VSYM));
}

using A2cStoreDeathTest = A2cStore;

// The DeathTest suffix makes GoogleTest run this suite ahead of the ordinary ones.
TEST_F(A2cStoreDeathTest, RefusedStates) {
    struct CASE {
        char const* m_name;
        std::function<void()> m_run;
        char const* m_message;
    };
    CASE const cases[] = {
        {"a second store", [] { A2C_INTERFACE::create_instance(); }, ": s_instance == NULL\n"},
        {"destroying no store",
         [] {
             A2C_INTERFACE::destroy_instance();
             // The first call removes the fixture's store; this second one finds none and triggers
             // the error.
             A2C_INTERFACE::destroy_instance();
         },
         ": s_instance != NULL\n"},
        {"an empty cluster", [this] { m_a2c->add_cluster_of_atoms({}); }, ": !cluster.empty()\n"},
        {"a cluster past the count", [this] { m_a2c->get_cluster_of_atoms(0); },
         ": cluster < m_atom_z_location_clusters.size()\n"},
    };
    for (CASE const& c : cases) {
        // Adds the case name to a failure report, since all cases share the one check below.
        SCOPED_TRACE(c.m_name);
        EXPECT_FATAL(c.m_run(), c.m_message);
    }
}

} // namespace
