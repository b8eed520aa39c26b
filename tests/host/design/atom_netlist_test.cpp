/*
 * Exercises the atom netlist with its input and output terms, the parameters stored per atom, the
 * routing netlist laid over the atoms, the chip entry that holds both netlists, and the
 * index-based forest. Most tests begin with SMALL_NETLIST, make terms on its atoms and then join
 * them to a source. A sink belongs to one source's chain at a time, and the lists from
 * fanout_atoms() show such a chain as atom ids.
 */
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/cdb_ibr_graph_builder.h"
#include "host/design/cdb_re_netlist.h"
#include "host/design/cga_interface.h"
#include "host/design/vgl_forest.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

// Follows the chain of sinks from the first one and notes the id of the atom that owns each, so
// the result shows the chain's order. An atom appears once for each of its terms on the chain, and
// an output without sinks gives an empty list.
std::vector<unsigned> fanout_atoms(CDB_ATOM_OTERM const* term) {
    std::vector<unsigned> atoms;
    for (CDB_ATOM_ITERM const* sink = term->get_first_fanout(); sink; sink = sink->get_next_fanout())
        atoms.push_back(sink->get_my_node()->get_id());
    return atoms;
}

// One lookup-table atom and two registers, with an output on the first. The members are
// initialized in the order they are declared, so netlist has to come before the pointers that are
// made from it, and the ids follow as lut 0, ff_a 1 and ff_b 2. The expected lists in the tests
// rest on these numbers.
struct SMALL_NETLIST {
    CDB_ATOM_NETLIST netlist;
    CDB_ATOM_NODE* lut = netlist.create_node(CDB_KORBANEL_LCELL_COMB, "lut");
    CDB_ATOM_NODE* ff_a = netlist.create_node(CDB_KORBANEL_FF, "ff_a");
    CDB_ATOM_NODE* ff_b = netlist.create_node(CDB_KORBANEL_FF, "ff_b");
    CDB_ATOM_OTERM* combout = netlist.create_output_term(lut, DB_OPORT_PORTADATAOUT, 0);
};

TEST(AtomNetlist, FanOutChainsKeepTheirInsertionOrder) {
    SMALL_NETLIST n;
    CDB_ATOM_ITERM* const b_clk = n.netlist.create_input_term(n.ff_b, DB_IPORT_CLK, 0);
    CDB_ATOM_ITERM* const a_clk = n.netlist.create_input_term(n.ff_a, DB_IPORT_CLK, 0);
    EXPECT_FALSE(cdb_is_connected(n.combout));
    EXPECT_FALSE(b_clk->is_connected());

    n.combout->insert_fanout(b_clk);
    n.combout->insert_fanout(a_clk);
    EXPECT_EQ(fanout_atoms(n.combout), (std::vector<unsigned>{2, 1}));
    EXPECT_EQ(b_clk->get_source(), n.combout);
    EXPECT_TRUE(b_clk->is_connected());
    EXPECT_TRUE(cdb_is_connected(n.combout));
    EXPECT_EQ(n.combout->get_fanout_count(), 2U);
    EXPECT_EQ(n.combout->get_type(), DB_OPORT_PORTADATAOUT) << "an output keeps the type it was made for";

    // connect() finds the output that the lut already has for this port and index and adds the new
    // ENA input to its chain, so ff_a is listed twice.
    n.netlist.connect(n.lut, DB_OPORT_PORTADATAOUT, 0, n.ff_a, DB_IPORT_ENA, 0);
    EXPECT_EQ(fanout_atoms(n.combout), (std::vector<unsigned>{2, 1, 1}));
}

TEST(AtomNetlist, ATermInsertedAgainLeavesItsChainFirst) {
    SMALL_NETLIST n;
    CDB_ATOM_OTERM* const other = n.netlist.create_output_term(n.ff_b, DB_OPORT_REGOUT, 0);
    CDB_ATOM_ITERM* const a_clk = n.netlist.create_input_term(n.ff_a, DB_IPORT_CLK, 0);
    CDB_ATOM_ITERM* const b_clk = n.netlist.create_input_term(n.ff_b, DB_IPORT_CLK, 0);
    CDB_ATOM_ITERM* const a_ena = n.netlist.create_input_term(n.ff_a, DB_IPORT_ENA, 0);
    n.combout->insert_fanout(a_clk);
    n.combout->insert_fanout(b_clk);
    n.combout->insert_fanout(a_ena);

    // The chain a_clk, b_clk, a_ena becomes b_clk, a_ena, a_clk, which reads as {2, 1, 1}, since
    // both a_clk and a_ena belong to ff_a.
    n.combout->insert_fanout(a_clk);
    EXPECT_EQ(fanout_atoms(n.combout), (std::vector<unsigned>{2, 1, 1})) << "the head moves to the end";
    EXPECT_EQ(n.combout->get_first_fanout(), b_clk);
    // a_clk is now the tail, where a term that is appended without being unlinked first would be
    // linked to itself and the walk would not end.
    n.combout->insert_fanout(a_clk);
    EXPECT_EQ(n.combout->get_fanout_count(), 3U) << "the tail stays where it is";

    // Joining another source takes a_ena out of the middle of the old chain b_clk, a_ena, a_clk,
    // so no separate call to disconnect it is needed and b_clk must now lead straight to a_clk.
    other->insert_fanout(a_ena);
    EXPECT_EQ(fanout_atoms(n.combout), (std::vector<unsigned>{2, 1}));
    EXPECT_EQ(n.combout->get_first_fanout()->get_next_fanout(), a_clk);
    EXPECT_EQ(a_clk->get_next_fanout(), nullptr) << "a middle term leaves no dangling link";
    EXPECT_EQ(a_ena->get_source(), other);
    EXPECT_EQ(fanout_atoms(other), (std::vector<unsigned>{1}));
    n.combout->insert_fanout(b_clk);
    n.combout->insert_fanout(b_clk);
    EXPECT_EQ(fanout_atoms(n.combout), (std::vector<unsigned>{1, 2}));
}

TEST(AtomNetlist, TermsAreAbsentUnconnectedTiedOrDriven) {
    SMALL_NETLIST n;
    // An empty slot takes a place in input_terms() as a null pointer, so whoever walks that list
    // has to test each entry. With the three terms made below, the list has four entries.
    n.netlist.add_empty_input_slot(n.ff_a);
    CDB_ATOM_ITERM* const open = n.netlist.create_input_term(n.ff_a, DB_IPORT_SCLR, 0);
    CDB_ATOM_ITERM* const high = n.netlist.create_input_term(n.ff_a, DB_IPORT_ENA, 0);
    CDB_ATOM_ITERM* const driven = n.netlist.create_input_term(n.ff_a, DB_IPORT_CLK, 0);
    high->tie(CDB_TIE_VCC);
    // The inversion is set after the tie because tie() writes it as well, and the other order
    // would lose it.
    high->set_inverted(true);
    n.combout->insert_fanout(driven);
    driven->set_global_routing(3);

    EXPECT_EQ(n.ff_a->get_input_term_by_type(DB_IPORT_ACLR, 0), nullptr);
    EXPECT_EQ(n.ff_a->get_input_term_by_type(DB_IPORT_CLK, 1), nullptr) << "another index";
    ASSERT_EQ(n.ff_a->input_terms().size(), 4U);
    EXPECT_EQ(n.ff_a->input_terms()[0], nullptr);
    EXPECT_FALSE(open->is_connected());
    EXPECT_EQ(open->get_source(), nullptr);
    // A tied term is connected although it has no source, so a null get_source() alone does not
    // mean that the term is open.
    EXPECT_TRUE(high->is_connected() && high->is_vcc() && high->is_inverted() && !high->get_source());
    EXPECT_TRUE(driven->is_global() && !driven->is_vcc_or_gnd());
    EXPECT_EQ(driven->get_wysiwyg_port_name(), "clk");
    EXPECT_TRUE(n.ff_a->has_port_type(DB_IPORT_SCLR));
    EXPECT_FALSE(n.ff_a->has_port_type(DB_IPORT_ACLR));

    // Port settings belong to the atom and need no term: ff_a has no ACLR input and still
    // remembers its polarity. CLK, left alone, stays active high, and ff_b is untouched by what is
    // set on ff_a.
    n.ff_a->set_active_low(DB_IPORT_ACLR);
    n.ff_a->set_floats_high(DB_IPORT_ENA);
    EXPECT_FALSE(n.ff_a->is_active_high(DB_IPORT_ACLR));
    EXPECT_TRUE(n.ff_a->is_active_high(DB_IPORT_CLK));
    EXPECT_TRUE(n.ff_a->floats_high(DB_IPORT_ENA));
    EXPECT_FALSE(n.ff_b->floats_high(DB_IPORT_ENA));
    EXPECT_EQ(n.ff_a->get_location_index(), 0xFFFFFFFFU) << "unplaced";
    EXPECT_EQ(n.ff_a->get_basic_type(), CDB_BASIC_FF);
}

TEST(AtomNetlistDeathTest, BrokenConnectionsAreFatal) {
    SMALL_NETLIST n;
    CDB_ATOM_ITERM* const clk = n.netlist.create_input_term(n.ff_a, DB_IPORT_CLK, 0);
    n.combout->insert_fanout(clk);
    EXPECT_FATAL(clk->tie(CDB_TIE_GND), "m_source == nullptr");
    EXPECT_FATAL(clk->set_global_routing(256), "network >= 0 && network <= 0xFF");
    EXPECT_FATAL(n.netlist.create_input_term(n.ff_a, DB_IPORT_CLK, 0),
                 "get_input_term_by_type(type, index) == nullptr");
    EXPECT_FATAL(n.netlist.get_node(3), "id < m_nodes.size()");
    EXPECT_FATAL(n.netlist.add_node(n.lut), "node != nullptr && node->m_netlist == nullptr");
    CDB_LUTMASK mask;
    // A mask has one bit for each combination of inputs, and six inputs already fill 64 bits, so a
    // seventh has no room.
    EXPECT_FATAL(mask.set_value(7, 0), "inputs >= 0 && inputs <= 6");
}

TEST(AtomNetlist, FactoryAtomsJoinANetlistWithTheNextId) {
    CDB_ATOM_NETLIST netlist;
    netlist.set_own_all_nodes(true);
    netlist.create_node(CDB_KORBANEL_FF);
    // The factory's atom belongs to no netlist until add_node() takes it in and gives it the next
    // id, here 1 after the atom created above. The location set before that survives the move.
    CDB_ATOM_NODE* const lut = CDB_ATOM_FACTORY::create_node(CDB_KORBANEL_LCELL_COMB, false);
    lut->set_location(DEV_ELEMENT_LUT_CELL, 0x40000005);
    netlist.add_node(lut);
    EXPECT_EQ(lut->get_id(), 1U);
    EXPECT_EQ(netlist.get_node(1), lut);
    EXPECT_EQ(netlist.size(), 2U);
    EXPECT_FALSE(lut->is_virtual());
    EXPECT_EQ(lut->get_location_index(), 0x40000005U);

    CDB_LUTMASK mask;
    // Four inputs have 2^4 = 16 combinations, so of the 48 bits given only the low 0xFFFF is kept.
    // The second argument of set_lutmask() picks the mask, 0 for the one get_lutmask() returns and
    // 1 for the adder's.
    mask.set_value(4, 0xFFFF0000FFFFull);
    lut->set_lutmask(mask, 0);
    EXPECT_EQ(lut->get_lutmask(), 0xFFFFull) << "a four-input mask keeps sixteen bits";
    mask.set_value(6, 0x8000000000000001ull);
    lut->set_lutmask(mask, 1);
    EXPECT_EQ(lut->get_adder_lutmask(), 0x8000000000000001ull);

    std::vector<unsigned> ids;
    for (auto node = netlist.begin_node_list(); node != netlist.end_node_list(); ++node)
        ids.push_back(node->get_id());
    EXPECT_EQ(ids, (std::vector<unsigned>{0, 1}));
}

TEST(AtomParameters, StoredValuesComeBackAndUnsetOnesFail) {
    SMALL_NETLIST n;
    CGA_INTERFACE parameters(&n.netlist);
    // A value is found by atom, kind of data and key together. The checks below change the atom or
    // the kind, with the number 72 used again under the unsigned kind, and each time the read
    // fails.
    auto const key = static_cast<CGA_INT_DATA_ENUM>(72);
    int value = 99;
    EXPECT_FALSE(parameters.get_int(1, key, &value));
    EXPECT_EQ(value, 99) << "a failed read leaves the result alone";

    parameters.set_int(1, key, -4);
    parameters.set_int(1, key, 5);
    EXPECT_TRUE(parameters.get_int(1, key, &value));
    EXPECT_EQ(value, 5) << "the last write wins";
    EXPECT_FALSE(parameters.get_int(2, key, &value)) << "another atom";
    unsigned other_kind = 0;
    EXPECT_FALSE(parameters.get_uint(1, static_cast<CGA_UINT_DATA_ENUM>(72), &other_kind)) << "another kind";
    EXPECT_FALSE(parameters.get_int(17, key, &value)) << "no such atom";

    // 87 flags do not fit into one 64-bit word, and the one set is the last, so a vector cut short
    // would not compare equal.
    VTL_BOOL_VECTOR flags(87);
    flags.set_value(86, true);
    parameters.set_bitvec(0, static_cast<CGA_BITVEC_DATA_ENUM>(3), flags);
    VTL_BOOL_VECTOR read;
    ASSERT_TRUE(parameters.get_bitvec(0, static_cast<CGA_BITVEC_DATA_ENUM>(3), &read));
    EXPECT_EQ(read, flags);

    parameters.set_flag_vec(0, static_cast<CGA_FLAG_VEC_DATA_ENUM>(2), 4, true);
    bool flag = false;
    EXPECT_TRUE(parameters.get_flag_vec(0, static_cast<CGA_FLAG_VEC_DATA_ENUM>(2), 4, &flag) && flag);
    EXPECT_FALSE(parameters.get_flag_vec(0, static_cast<CGA_FLAG_VEC_DATA_ENUM>(2), 3, &flag));

    int marker = 0;
    parameters.set_objptr_2d(2, static_cast<CGA_OBJPTR_2D_DATA_ENUM>(1), 1, 2, &marker);
    void* pointer = nullptr;
    EXPECT_TRUE(parameters.get_objptr_2d(2, static_cast<CGA_OBJPTR_2D_DATA_ENUM>(1), 1, 2, &pointer));
    EXPECT_EQ(pointer, &marker);

    EXPECT_EQ(cga_current_interface(), nullptr);
    cga_set_current_interface(&parameters);
    EXPECT_EQ(cga_current_interface(), &parameters);
    // The current interface is shared by the process and parameters is a local, so it is reset
    // before the object goes away; otherwise the pointer would dangle.
    cga_set_current_interface(nullptr);
}

TEST(RoutingNetlist, LinksAtomTermsToRoutingNodesAndReportsTaggedIds) {
    SMALL_NETLIST n;
    CDB_RE_NETLIST routing(&n.netlist);
    EXPECT_TRUE(routing.nodes().empty());
    EXPECT_EQ(routing.get_atom_netlist(), &n.netlist);

    CDB_RE_NODE* const wire = routing.create_node(CDB_RE_NODE::WIRE, 0x40000007, DEV_ELEMENT_LAB);
    CDB_RE_NODE* const sink =
        routing.create_node(CDB_RE_NODE::BLOCK_NODE, 0x40000008, DEV_ELEMENT_LAB, "lab|ff_a");
    // This node's id refers to wire instead of holding an index, so it reports wire's 0x40000007.
    // An empty id has neither and reports 0xFFFFFFFF.
    CDB_RE_NODE* const alias = routing.create_node_with_gid(CDB_RE_NODE::WIRE, {1, 0, wire}, DEV_ELEMENT_LAB);
    CDB_RE_NODE* const anonymous = routing.create_node_with_gid(CDB_RE_NODE::WIRE, {}, DEV_ELEMENT_LAB);
    CDB_RE_OTERM* const out = routing.create_output_term(wire, DB_OPORT_PORTADATAOUT);
    CDB_RE_ITERM* const in = routing.create_input_term(sink, DB_IPORT_CLK, 0);
    routing.connect(out, in);

    CDB_ATOM_ITERM* const clk = n.netlist.create_input_term(n.ff_a, DB_IPORT_CLK, 0);
    CDB_RE_NETLIST::attach(clk, in);
    EXPECT_EQ(clk->get_equivalent_re_iterm()->get_my_node(), sink);
    EXPECT_EQ(wire->get_global_id(), 0x40000007U);
    EXPECT_EQ(alias->get_global_id(), 0x40000007U);
    EXPECT_EQ(anonymous->get_global_id(), 0xFFFFFFFFU);
    EXPECT_EQ(wire->get_first_fanout(), in);
    EXPECT_EQ(in->get_next_fanout(), nullptr);
    EXPECT_EQ(in->get_source(), out);
    EXPECT_EQ(sink->get_input_term_by_type(DB_IPORT_CLK, 0), in);
    EXPECT_EQ(sink->get_input_term_by_type(DB_IPORT_CLK, 1), nullptr);
}

TEST(ChipEntry, AChipWithoutRoutingHasAnEmptyRoutingNetlist) {
    CDB_CHIP_DB_ENTRY entry;
    EXPECT_EQ(entry.get_atom_netlist(), nullptr);
    EXPECT_EQ(entry.get_re_netlist(), nullptr);
    // The entry takes over the netlists and the manager passed to it, which the test never
    // deletes. The routing netlist is built for the atoms held, so without atoms there is none.
    auto* const atoms = new CDB_ATOM_NETLIST;
    entry.set_atom_netlist(atoms);
    ASSERT_NE(entry.get_re_netlist(), nullptr);
    EXPECT_EQ(entry.get_re_netlist()->get_atom_netlist(), atoms);
    EXPECT_TRUE(entry.get_re_netlist()->nodes().empty());
    EXPECT_EQ(entry.get_ibr_manager(), nullptr);
    EXPECT_EQ(entry.get_device_name(), "") << "no part yet";

    auto* const other = new CDB_ATOM_NETLIST;
    entry.set_atom_netlist(other);
    EXPECT_EQ(entry.get_re_netlist()->get_atom_netlist(), other) << "routing over the old atoms is dropped";
    entry.set_ibr_manager(new CDB_IBR_MANAGER);
    EXPECT_NE(entry.get_ibr_manager(), nullptr);

    // Giving the entry what it holds keeps it alive, with the routing over it.
    CDB_RE_NETLIST* const routing = entry.get_re_netlist();
    CDB_IBR_MANAGER* const manager = entry.get_ibr_manager();
    entry.set_atom_netlist(other);
    entry.set_re_netlist(routing);
    entry.set_ibr_manager(manager);
    other->create_node(CDB_KORBANEL_FF, "ff");
    EXPECT_EQ(entry.get_atom_netlist()->size(), 1U);
    EXPECT_EQ(entry.get_re_netlist(), routing);
    EXPECT_EQ(routing->get_atom_netlist(), other);
    EXPECT_EQ(CDB_IBR_MANAGER_BUILDER::block_count(*manager), 0U);
}

TEST(Forest, ChildrenKeepTheirOrderAndRemovedSlotsStayFree) {
    VGL::FOREST<VGL::UID32> forest;
    auto const root = forest.add_root(100);
    auto const first = forest.add_child(root, 101);
    auto const second = forest.add_child(root, 102);
    auto const grandchild = forest.add_child(first, 103);
    auto const third = forest.add_child(root, 104);
    auto const other_root = forest.add_root(200);

    std::vector<VGL::UID32> children;
    for (auto child = forest.get_first_child(root); child != forest.NONE;
         child = forest.get_next_sibling(child))
        children.push_back(forest.get_value(child));
    EXPECT_EQ(children, (std::vector<VGL::UID32>{101, 102, 104}));
    EXPECT_EQ(forest.get_parent(grandchild), first);
    EXPECT_EQ(forest.get_next_sibling(root), other_root);

    // Removing a node removes its subtree, here first and grandchild. The four nodes left keep
    // their handles, while the slots still number six, so slot_count() is no count of the nodes.
    forest.remove(first);
    EXPECT_FALSE(forest.is_node(first));
    EXPECT_FALSE(forest.is_node(grandchild));
    EXPECT_EQ(forest.get_first_child(root), second);
    EXPECT_EQ(forest.get_next_sibling(second), third);
    EXPECT_EQ(forest.slot_count(), 6U);
    EXPECT_EQ(forest.node_count(), 4U);
}

TEST(AtomNetlist, TiesCarryTheirConstantInTheInversionAndNetsCountTheirAtoms) {
    SMALL_NETLIST n;
    CDB_ATOM_ITERM* const low = n.netlist.create_input_term(n.ff_a, DB_IPORT_SCLR, 0);
    CDB_ATOM_ITERM* const high = n.netlist.create_input_term(n.ff_a, DB_IPORT_ENA, 0);
    low->tie(CDB_TIE_GND);
    // This inversion does not last: tie(CDB_TIE_VCC) clears the flag and tie(CDB_TIE_GND) sets it,
    // so whatever was there before is overwritten.
    high->set_inverted(true);
    high->tie(CDB_TIE_VCC);
    EXPECT_TRUE(low->is_inverted()) << "a connected term without a source reads as ground when inverted";
    EXPECT_FALSE(high->is_inverted());

    n.netlist.connect(n.lut, DB_OPORT_PORTADATAOUT, 0, n.ff_a, DB_IPORT_CLK, 0);
    n.netlist.connect(n.lut, DB_OPORT_PORTADATAOUT, 0, n.ff_b, DB_IPORT_CLK, 0);
    // A second input of ff_a makes three sinks on two atoms, which is where the two counts part.
    n.netlist.connect(n.lut, DB_OPORT_PORTADATAOUT, 0, n.ff_a, DB_IPORT_DATAA, 0);
    CDB_NET_OTERM const net(n.combout);
    EXPECT_EQ(net.get_number_of_fanout(), 3U);
    EXPECT_EQ(net.get_number_of_fanout_nodes(), 2U);

    CDB_ATOM_ITERM* const clk = n.ff_a->get_input_term_by_type(DB_IPORT_CLK, 0);
    for (int const code : {-16, -1, 0, 15}) {
        clk->set_global_routing_code(code);
        EXPECT_EQ(clk->get_global_routing_code(), code);
    }
    EXPECT_FATAL(clk->set_global_routing_code(16), "code >= -16 && code <= 15");
    EXPECT_FATAL(clk->set_global_routing_code(-17), "code >= -16 && code <= 15");
}

TEST(AtomParameters, FlagSetsAndTimesReadBackAndAbsentOnesFail) {
    SMALL_NETLIST n;
    CGA_INTERFACE parameters(&n.netlist);
    VTL_BOOL_VECTOR flags;
    flags.resize(3);
    flags.set_value(1, true);
    parameters.set_flag(1, CGA_FLAG_DATA_ENUM(2), flags);
    parameters.set_flag_vec(1, CGA_FLAG_VEC_DATA_ENUM(2), 4, flags);
    parameters.set_time(1, CGA_TIME_DATA_ENUM(2), BIG_TIME(-40));
    VTL_BOOL_VECTOR read;
    BIG_TIME time;
    EXPECT_TRUE(parameters.get_flag(1, CGA_FLAG_DATA_ENUM(2), &read) && read == flags);
    // read is emptied so that the comparison below cannot pass on the value left by get_flag().
    read = {};
    EXPECT_TRUE(parameters.get_flag_vec(1, CGA_FLAG_VEC_DATA_ENUM(2), 4, &read) && read == flags);
    EXPECT_TRUE(parameters.get_time(1, CGA_TIME_DATA_ENUM(2), &time) && time == BIG_TIME(-40));
    bool single = false;
    EXPECT_FALSE(parameters.get_flag_vec(1, CGA_FLAG_VEC_DATA_ENUM(2), 4, &single))
        << "kept apart from flags";
    EXPECT_FALSE(parameters.get_flag_vec(1, CGA_FLAG_VEC_DATA_ENUM(2), 3, &read)) << "another index";
    EXPECT_FALSE(parameters.get_time(0, CGA_TIME_DATA_ENUM(2), &time)) << "another atom";
    EXPECT_FALSE(parameters.get_flag(1, CGA_FLAG_DATA_ENUM(3), &read)) << "another key";
}

TEST(RoutingNetlist, TermPositionsWalkOneCollectionAndRefuseAnother) {
    CDB_ATOM_NETLIST atoms;
    CDB_RE_NETLIST routing(&atoms);
    CDB_RE_NODE* const single = routing.create_node(CDB_RE_NODE::WIRE, 0x40000000, DEV_ELEMENT_LOCAL);
    CDB_RE_NODE* const pair = routing.create_node(CDB_RE_NODE::WIRE, 0x40000001, DEV_ELEMENT_LOCAL);
    CDB_RE_ITERM* const only = routing.create_input_term(single, DB_IPORT_DATAA, 0);
    CDB_RE_ITERM* const first = routing.create_input_term(pair, DB_IPORT_DATAA, 0);
    CDB_RE_ITERM* const second = routing.create_input_term(pair, DB_IPORT_DATAB, 0);

    auto walk = [](CDB_RE_NODE const* node) {
        std::vector<CDB_RE_OBJECT*> seen;
        for (auto at = node->iterm_begin(); !(at == node->iterm_end()); ++at)
            seen.push_back(*at);
        return seen;
    };
    EXPECT_EQ(walk(single), (std::vector<CDB_RE_OBJECT*>{only}));
    EXPECT_EQ(walk(pair), (std::vector<CDB_RE_OBJECT*>{first, second}));
    EXPECT_TRUE(single->oterm_begin() == single->oterm_end()) << "no output terms";
    // Positions can be compared only within one node's collection; the cast drops the unused
    // result.
    EXPECT_FATAL(static_cast<void>(single->iterm_begin() == pair->iterm_begin()),
                 "other.m_main_base.m_base== m_main_base.m_base && other.m_is_a_single == m_is_a_single");
    // The end of a single term lies one past index 0, the only one that can be read.
    EXPECT_FATAL(*single->iterm_end(), "m_index==0");
    EXPECT_FATAL(*CDB_RE_CONST_ITER<CDB_RE_OBJECT>(), "m_main_base.m_base!=NULL");
}

} // namespace
