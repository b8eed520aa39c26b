/*
 * Checks what the netlist views promise to their callers: ownership of handles, lookup by id,
 * iteration, overrides, booked memory and the messages that broken preconditions stop with. Two
 * small fixtures build an atom database and a routing database by hand, and the tests lay views,
 * prototypes or a bridge over them and compare the answers with what was put in. Some state is
 * shared by the whole process: the current parameter interface, the configuration database manager
 * and the memory count of the library. Tests that set the first two take them down again, and
 * tests that count memory first make a throwaway view or walk so that caches are already filled.
 */
#include "db/u2b2/config/u2b2_cfg_db_manager.h"
#include "db/u2b2/netlist/u2b2_netlist.h"
#include "ddb/dev/model/dev_device.h"
#include "host/core/mem_containers.h"
#include "host/core/mem_manager.h"
#include "host/design/cga_interface.h"
#include "host/design/dmgr_utility.h"
#include "host/design/project.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace U2B2_NETLIST;

namespace {

// Builds the full text that a fatal stop is expected to give, so the cases can hold just the
// condition or message: whole("node != NULL") gives ": node != NULL" followed by a newline.
std::string whole(char const* message) {
    return std::string(": ") + message + "\n";
}

/// A node that counts its destructions, for the ownership rules of the handle.
struct COUNTED_TERM : ITERM {
    // The counter is borrowed, not owned, so it must outlive the term: the destructor writes
    // through this pointer.
    explicit COUNTED_TERM(int* deaths) : m_deaths(deaths) {}
    ~COUNTED_TERM() override { ++*m_deaths; }
    std::string name() const override { return "counted"; }
    VSYM get_type() const override { return VSYM(); }
    int* m_deaths;
};

// Copying and assigning take the object away from the right-hand handle, so a handle that was
// copied from must not be used as if it still held something. The death counter shows when an
// object is really deleted: once on overwrite, once at the end of the block, and not at all
// through a borrowing handle.
TEST(AutoPtr, CopyAndAssignmentMoveOwnershipSoThatOneHandleDeletes) {
    int deaths = 0;
    {
        ITERM_PTR first(new COUNTED_TERM(&deaths));
        ITERM* const object = first.get();
        ITERM_PTR second(first);
        EXPECT_EQ(first.get(), nullptr) << "the copy's source gives its object up";
        EXPECT_EQ(second.get(), object);
        ITERM_PTR third;
        third = second;
        EXPECT_EQ(second.get(), nullptr);
        // Going through a reference makes both sides of the assignment the same handle. An
        // assignment that emptied its source or deleted its old object first would lose the term
        // here.
        ITERM_PTR& itself = third;
        third = itself;
        EXPECT_EQ(third.get(), object) << "assigning a handle to itself keeps its object";
        EXPECT_EQ(deaths, 0);
        // The temporary hands its new term to the handle, which deletes the old one at that
        // moment, so the counter goes from 0 to 1. The temporary is empty by then and deletes
        // nothing.
        third = ITERM_PTR(new COUNTED_TERM(&deaths));
        EXPECT_EQ(deaths, 1) << "overwriting an owning handle deletes its object";
    }
    // The first and second handles end the block empty; only the third still owns a term, which
    // brings the counter from 1 to 2.
    EXPECT_EQ(deaths, 2);

    // This term lives on the stack, so a handle that deleted it would be an error in itself. Its
    // own destruction comes after the last check and is not counted there.
    COUNTED_TERM kept(&deaths);
    {
        ITERM_PTR borrowed(&kept, false);
        // The copy must take over the borrowing state along with the pointer; if it became an
        // owner, it would delete the stack object at the end of the block.
        ITERM_PTR moved(borrowed);
        EXPECT_FALSE(moved.is_owner());
    }
    EXPECT_EQ(deaths, 2) << "a borrowing handle deletes nothing";
}

/// lut (0) feeds ff (1) twice; ff has an empty slot before its terms; pad (2) has no instance name.
struct SMALL_DESIGN {
    // Atoms get their ids in the order of creation, so lut is 0, ff is 1 and pad is 2. The tests
    // use these numbers directly, so a new atom has to be created after these three.
    SMALL_DESIGN() {
        chip.set_atom_netlist(netlist);
        lut = netlist->create_node(CDB_KORBANEL_LCELL_COMB, "lut");
        ff = netlist->create_node(CDB_KORBANEL_FF, "ff");
        pad = netlist->create_node(CDB_KORBANEL_IO_PAD, "pad");
        // The slot has to be added before the two connections, because a test expects the first
        // input term that iteration meets on ff to be empty.
        netlist->add_empty_input_slot(ff);
        // Both connections start at the same output and end at the same atom, which is what makes
        // the number of fed terms (2) differ from the number of fed atoms (1).
        netlist->connect(lut, DB_OPORT_COMBOUT, 0, ff, DB_IPORT_DATAA, 0);
        netlist->connect(lut, DB_OPORT_COMBOUT, 0, ff, DB_IPORT_ENA, 0);
        // The two masks differ so that a read of the wrong one shows up.
        lut->set_lutmask(0xF0F0);
        lut->set_adder_lutmask(0x6666);
        instance = HDB_CMP_ACTION_PT_INSTANCE::create("top", "rev", "", "");
        // The inner call makes "core" at the top and the outer one puts "lut" below it, which the
        // view gives as "core|lut". Only lut gets such a name: the string passed to create_node
        // does not count as an instance name, and asking ff for its name stops the run.
        lut->set_hdb_name(instance->create_name(instance->create_name(nullptr, "core"), "lut"));
    }
    CDB_CHIP_DB_ENTRY chip;
    // Initialised before the constructor body runs, so the body can hand it to the chip in its
    // first statement.
    CDB_ATOM_NETLIST* netlist = new CDB_ATOM_NETLIST;
    CDB_ATOM_NODE* lut;
    CDB_ATOM_NODE* ff;
    CDB_ATOM_NODE* pad;
    HDB_CMP_ACTION_PT_INSTANCE* instance;
};

// Values are written to the interface for atom 1 and read back through the view's node. Each kind
// uses its own parameter number, and the vector kinds an index other than 0, so a getter that
// mixes up kinds or drops an index gives a wrong answer.
TEST(AtomView, ReadsEveryKindOfParameterFromTheCurrentInterface) {
    SMALL_DESIGN d;
    CGA_INTERFACE parameters(d.netlist);
    // The view is not given the interface; its getters find it through this process-wide setting,
    // so it must be set before the first read.
    cga_set_current_interface(&parameters);
    VTL_BOOL_VECTOR bits;
    bits.resize(5);
    bits.set_value(3, true);
    BIG_TIME const delay(1250);
    int anchor = 0;
    parameters.set_bool(1, CGA_BOOL_DATA_ENUM(4), true);
    parameters.set_flag(1, CGA_FLAG_DATA_ENUM(1), bits);
    parameters.set_flag_vec(1, CGA_FLAG_VEC_DATA_ENUM(2), 3, bits);
    parameters.set_int(1, CGA_INT_DATA_ENUM(5), -17);
    // Above 2147483647, the largest value of a 32-bit signed int, so a detour through int would
    // change it.
    parameters.set_uint(1, CGA_UINT_DATA_ENUM(6), 4000000000u);
    parameters.set_uint_vec(1, CGA_UINT_VEC_DATA_ENUM(7), 2, 99);
    parameters.set_bitvec(1, CGA_BITVEC_DATA_ENUM(8), bits);
    parameters.set_enum(1, CGA_ENUM_DATA_ENUM(9), 12);
    parameters.set_time(1, CGA_TIME_DATA_ENUM(10), delay);
    // Only the address is stored and compared; the int behind it is not read.
    parameters.set_objptr_vec(1, CGA_OBJPTR_VEC_DATA_ENUM(11), 1, &anchor);
    parameters.set_objptr_2d(1, CGA_OBJPTR_2D_DATA_ENUM(12), 2, 3, &anchor);

    ATOM_NETLIST view(d.netlist, nullptr);
    NODE_PTR const ff = view.get_node(1);
    EXPECT_TRUE(ff->get_bool_data(CGA_BOOL_DATA_ENUM(4)));
    EXPECT_EQ(ff->get_flag_data(CGA_FLAG_DATA_ENUM(1)), bits);
    EXPECT_EQ(ff->get_flag_vec_data(CGA_FLAG_VEC_DATA_ENUM(2), 3), bits);
    EXPECT_EQ(ff->get_int_data(CGA_INT_DATA_ENUM(5)), -17);
    EXPECT_EQ(ff->get_uint_data(CGA_UINT_DATA_ENUM(6)), 4000000000u);
    EXPECT_EQ(ff->get_uint_vec_data(CGA_UINT_VEC_DATA_ENUM(7), 2), 99u);
    EXPECT_EQ(ff->get_bitvec_data(CGA_BITVEC_DATA_ENUM(8)), bits);
    EXPECT_EQ(ff->get_enum_data(CGA_ENUM_DATA_ENUM(9)).get_int(), 12);
    EXPECT_EQ(ff->get_time_data(CGA_TIME_DATA_ENUM(10)), delay);
    EXPECT_EQ(ff->get_objptr_vec_data(CGA_OBJPTR_VEC_DATA_ENUM(11), 1), &anchor);
    EXPECT_EQ(ff->get_objptr_2d_data(CGA_OBJPTR_2D_DATA_ENUM(12), 2, 3), &anchor);
    // The light view reads through the same current interface, so it sees the value set for atom 1
    // too.
    EXPECT_EQ(ATOM_NETLIST_ABSTRACTION(d.netlist).get_node(1).get_enum_data(CGA_ENUM_DATA_ENUM(9)).get_int(),
              12);
    // The interface is a local object, so the setting has to be cleared before it is destroyed;
    // otherwise later tests would be left with a dangling pointer. NetlistDeath also has a case
    // that expects no interface to be set.
    cga_set_current_interface(nullptr);
}

// Runs without overrides, so the answers come from the database atoms. Some steps change the
// database on the way, and later checks build on that.
TEST(AtomView, GivesMasksNamesAndEmptySlotsAsTheDatabaseHoldsThem) {
    SMALL_DESIGN d;
    ATOM_NETLIST view(d.netlist, nullptr);
    EXPECT_EQ(view.get_lutmask(0), 0xF0F0u);
    EXPECT_EQ(view.get_adder_lutmask(0), 0x6666u);
    EXPECT_EQ(view.get_node(0)->name(), "core|lut");
    NODE_PTR const ff = view.get_node(1);
    EXPECT_FALSE(**ff->iterm_begin()) << "the empty slot comes first";
    EXPECT_FALSE(ff->get_iterm_by_type(ITERM_SYMBOL("CLK"), 0)) << "a port type the atom lacks";
    EXPECT_FALSE(ff->get_iterm_by_type(ITERM_SYMBOL("DATAA"), 1)) << "an index the atom lacks";
    // Walks from the fed input back to the output that drives it. An output term goes by the name
    // of its atom, here lut, while an input term goes by its port, "ena".
    OTERM_PTR const combout = ff->get_iterm_by_type(ITERM_SYMBOL("ENA"), 0)->get_source();
    EXPECT_EQ(combout->name(), "core|lut");
    EXPECT_EQ(view.get_node(1)->get_iterm_by_type(ITERM_SYMBOL("ENA"), 0)->name(), "ena");
    // An output of an atom without an instance name answers "UNDEFINED" instead of stopping, as
    // the atom's own name would. The call also creates the pad's COMBOUT output, which the check
    // for an output without fan-out looks up further down.
    EXPECT_EQ(ATOM_OTERM(d.netlist->create_output_term(d.pad, DB_OPORT_COMBOUT, 0)).name(), "UNDEFINED");
    EXPECT_TRUE(view.get_node(1)->get_iterm_by_type(ITERM_SYMBOL("DATAA"), 0)->get_equivalent_route_node() ==
                0xFFFFFFFFu)
        << "no routing term";
    EXPECT_FALSE(view.is_placed(1));
    // Written to the database atom after the view was made: the next check shows that the view
    // reads the placement when asked and keeps no copy of it.
    d.ff->set_location(DEV_ELEMENT_REGISTER, 0x10000005);
    EXPECT_TRUE(view.is_placed(1));
    EXPECT_EQ(view.get_node(2)->get_block_full_path(), "") << "an unplaced atom";

    ATOM_NETLIST_ABSTRACTION const light(d.netlist);
    ATOM_OTERM_ABSTRACTION const out =
        light.get_node(0).get_oterm_by_type(VSYM::use(OTERM_SYMBOL::my_namespace(), "COMBOUT"), 0);
    EXPECT_EQ(out.get_number_of_fanout(), 2u);
    EXPECT_EQ(out.get_number_of_fanout_nodes(), 1u) << "both fed terms are ff's";
    ATOM_OTERM_ABSTRACTION const none =
        light.get_node(2).get_oterm_by_type(VSYM::use(OTERM_SYMBOL::my_namespace(), "COMBOUT"), 0);
    EXPECT_TRUE(none.fanout().end()) << "an output without fan-out";
    // A default-made handle is null. These questions answer false on it, whereas asking a null
    // output handle for its id stops the run.
    ATOM_ITERM_ABSTRACTION const null_term;
    EXPECT_FALSE(null_term.is_connected() || null_term.is_vcc() || null_term.is_gnd() ||
                 null_term.is_global() || null_term.is_inverted());
}

// With local data given, locations and masks come from there and not from the atoms. Even ff and
// pad, which are no combinational cells, give a mask, where the view without overrides stops for
// ff.
TEST(AtomView, OverridesPlaceEveryAtomAndShareOneMaskForBoth) {
    SMALL_DESIGN d;
    ATOM_NETLIST_LOCAL_DATA local;
    DEV_LOCATION at;
    at[DEV_LOCATION_X] = 7;
    // Coordinates are kept in 16 bits, so 70000 comes back as 70000 - 65536 = 4464.
    at[DEV_LOCATION_Y] = 70000; // beyond 16 bits
    at[DEV_LOCATION_SUB_LOC] = 9;
    for (int id = 0; id < 3; ++id) {
        local.set_location(id, at);
        // Masks run from 0xABCD for atom 0 to 0xABCF for atom 2, so an override read under the
        // wrong id is noticed.
        local.set_lutmask(id, 0xABCDull + id);
    }
    ATOM_NETLIST view(d.netlist, &local);
    struct CASE {
        unsigned id;
        // The element name expected for an overridden atom: lut and ff both give "LAB", while pad
        // gives a placeholder name.
        char const* element;
    } const cases[] = {{0, "LAB"}, {1, "LAB"}, {2, "fake_bogus_element"}};
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.id);
        EXPECT_TRUE(view.is_placed(each.id));
        DBCM_COORDINATE const where = view.get_location(each.id, true);
        EXPECT_EQ(where.x(), 7);
        EXPECT_EQ(where.y(), 70000 & 0xFFFF);
        EXPECT_EQ(where.sub_location(), 9);
        // The override sets three coordinates, and the fourth slot stays at 0xFFFF.
        EXPECT_EQ(where.m_data[3], 0xFFFF);
        EXPECT_EQ(view.get_location_element(each.id, false).cname(), std::string(each.element));
        EXPECT_EQ(view.get_lutmask(each.id), 0xABCDull + each.id);
        // There is one override per atom, and it serves as both masks: for lut it hides 0xF0F0 and
        // 0x6666 alike.
        EXPECT_EQ(view.get_adder_lutmask(each.id), 0xABCDull + each.id);
    }
}

TEST(AtomView, AskTheConfigurationDatabaseOutsideOverrides) {
    SMALL_DESIGN d;
    // Without local data, locations come from this single manager, which must exist before the
    // view is asked; otherwise the call stops with "db_manager != NULL".
    U2B2_CFG_DB_MANAGER* const manager = U2B2_CFG_DB_MANAGER::create_instance();
    // Only atom 1 gets a location. Its second coordinate comes back as 70001 - 65536 = 4465, and
    // the last value, 4, does not come back at all.
    manager->set_location(1, GEN_COORD(3, 70001, 12, 4));
    ATOM_NETLIST view(d.netlist, nullptr);
    DBCM_COORDINATE const where = view.get_location(1, false);
    EXPECT_EQ(where.x(), 3);
    EXPECT_EQ(where.y(), 70001 & 0xFFFF) << "cut to 16 bits";
    EXPECT_EQ(where.sub_location(), 12);
    EXPECT_EQ(where.m_data[3], 0xFFFF) << "the layer is dropped";
    // A missing location gives zeros here and does not stop the run, so a caller can't tell it
    // from a real location at 0, 0, 0. Asking for the location element of such an atom does stop.
    DBCM_COORDINATE const nowhere = view.get_location(0, false);
    EXPECT_EQ(nowhere.x() | nowhere.y() | nowhere.sub_location(), 0) << "an atom without a location";
    // The manager is process-wide and would otherwise carry the location of atom 1 into later
    // tests.
    U2B2_CFG_DB_MANAGER::destroy_instance();
}

// Both atom views index the atoms when they are made: an atom made afterwards is met by iteration, but no id
// leads to it, so a host makes its views once the design is complete.
TEST(AtomView, AnAtomMadeAfterTheViewIsIteratedButNotFoundById) {
    SMALL_DESIGN d;
    ATOM_NETLIST view(d.netlist, nullptr);
    ATOM_NETLIST_ABSTRACTION const light(d.netlist);
    // Gets id 3, the next after the three atoms of the fixture, and comes after both views have
    // built their index.
    unsigned const late = d.netlist->create_node(CDB_KORBANEL_FF, "late")->get_id();
    std::vector<unsigned> iterated;
    // The handles hold iterators, so each step works on the iterator behind the handle: *at is
    // compared and advanced, and **at is the node handle it stands on.
    for (NODE_ITERATOR_PTR at = view.node_begin(), end = view.node_end(); *at != *end; ++*at)
        iterated.push_back((**at)->get_id());
    EXPECT_EQ(iterated, (std::vector<unsigned>{0, 1, 2, late}));
    // A miss gives an empty handle, so a caller must test it before using the arrow; the light
    // view gives a null node object instead.
    EXPECT_EQ(view.get_node(late).get(), nullptr);
    EXPECT_TRUE(light.get_node(late).is_null());
    EXPECT_EQ(ATOM_NETLIST(d.netlist, nullptr).get_node(late)->get_id(), late) << "a new view finds it";
}

// The list number chosen at construction affects iteration only. List 0 is empty and list 1 holds
// each atom of the design, but lookup by id works with either.
TEST(Prototype, IteratesOneListButFindsEveryAtomById) {
    SMALL_DESIGN d;
    auto ids_of = [](NETLIST& view) {
        std::vector<unsigned> ids;
        for (NODE_ITERATOR_PTR at = view.node_begin(), end = view.node_end(); *at != *end; ++*at)
            ids.push_back((**at)->get_id());
        return ids;
    };
    // The factory returns a plain pointer that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<NETLIST> const made(U2B2_NETLIST_FACTORY::create_atom_netlist(&d.chip));
    EXPECT_EQ(ids_of(*made), std::vector<unsigned>{}) << "the factory picks list 0";
    EXPECT_EQ(made->get_node(2)->get_id(), 2u);
    ATOM_NETLIST_PROTOTYPE everything(&d.chip, 1);
    EXPECT_EQ(ids_of(everything), (std::vector<unsigned>{0, 1, 2}));
    // A list number past the two lists is accepted and iterates over nothing.
    ATOM_NETLIST_PROTOTYPE beyond(&d.chip, 5);
    EXPECT_EQ(ids_of(beyond), std::vector<unsigned>{});
    CDB_CHIP_DB_ENTRY empty_chip;
    empty_chip.set_atom_netlist(new CDB_ATOM_NETLIST);
    ATOM_NETLIST_PROTOTYPE none(&empty_chip, 1);
    EXPECT_EQ(ids_of(none), std::vector<unsigned>{});
}

// Beside the index that every atom view keeps, a prototype holds two lists, the second grown atom by atom:
// their room is booked to the library while the prototype lives. The views themselves are made here, so
// they are booked to this program.
TEST(Prototype, BooksItsListsToTheLibrary) {
    SMALL_DESIGN d;
    // Five more atoms bring the design to eight, so that the second list grows several times and
    // its spare room can matter.
    for (char const* name : {"second_ff", "second_lut", "second_pad", "third_ff", "third_lut"})
        d.netlist->create_node(CDB_KORBANEL_FF, name);
    auto const booked = [] { return MEM_MANAGER::current_memory("U2B2_CDB"); };
    // Returns how much the count rises through one view. The difference is taken while the view is
    // still alive, since it is destroyed only after the return value has been worked out.
    auto const held_by = [&](auto make) {
        std::uint64_t const before = booked();
        auto const view = make();
        return booked() - before;
    };
    auto const plain = [&] { return std::make_unique<ATOM_NETLIST>(d.netlist, nullptr); };
    auto const prototype = [&] { return std::make_unique<ATOM_NETLIST_PROTOTYPE>(&d.chip, 1); };
    held_by(prototype); // whatever the first view caches for the process

    // A vector grown one element at a time keeps room for more than it holds: as much as this one has.
    std::vector<CDB_ATOM_NODE*> grown;
    for (auto node = d.netlist->begin_node_list(); node != d.netlist->end_node_list(); ++node)
        grown.push_back(node.operator->());
    ASSERT_EQ(grown.size(), 8u);
    // Two vector objects plus the storage of the filled one; the other list is empty and adds only
    // its object. The capacity is read from a real vector because growth differs between
    // libraries: for eight elements, doubling ends at 8 and growing by half ends at 9.
    std::uint64_t const lists =
        2 * sizeof(MEM_VECTOR<CDB_ATOM_NODE*>) + grown.capacity() * sizeof(CDB_ATOM_NODE*);
    // A plain view books the same index but no lists, so comparing with it leaves only the lists
    // to account for.
    EXPECT_EQ(held_by(prototype), held_by(plain) + lists);
}

// The routing netlist exists but has no nodes. The bridge can still be made and serves atoms, but
// it has no routing view to give, and looking up a routing counterpart stops the run for inputs
// and outputs alike. A null routing netlist is refused earlier, when the bridge is made.
TEST(Bridge, HasNoRoutingViewOverAnEmptyRoutingNetlist) {
    SMALL_DESIGN d;
    std::unique_ptr<ATOM_ROUTE_NETLIST_BRIDGE> const bridge(
        U2B2_NETLIST_FACTORY::create_bridge(nullptr, d.netlist, d.chip.get_re_netlist(), nullptr));
    // The bridge gives the view away, so the caller deletes it.
    std::unique_ptr<NETLIST> const atoms(bridge->get_atom_netlist());
    EXPECT_EQ(bridge->get_route_netlist(), nullptr);
    ITERM_PTR const term = atoms->get_node(1)->get_iterm_by_type(ITERM_SYMBOL("ENA"), 0);
    OTERM_PTR const source = term->get_source();
    EXPECT_FATAL(bridge->get_equivalent_re_node(term), whole("m_route_netlist != NULL"));
    EXPECT_FATAL(bridge->get_equivalent_re_node(source), whole("m_route_netlist != NULL"));
}

/// Two routing nodes with two inputs each, one feeding the other, for the routing view's own rules.
struct SMALL_ROUTING {
    SMALL_ROUTING() {
        // A routing view stops the run if its routing netlist has no atom netlist, so the chip
        // gets one even though it is empty.
        chip.set_atom_netlist(new CDB_ATOM_NETLIST);
        routing = chip.get_re_netlist();
        for (unsigned gid : {0x40000001u, 0x40000002u}) {
            CDB_RE_NODE* const node = routing->create_node(CDB_RE_NODE::BLOCK_NODE, gid, DEV_ELEMENT_LAB, "");
            routing->create_input_term(node, DB_IPORT_DATAA, 0);
            routing->create_input_term(node, DB_IPORT_DATAB, 0);
            routing->create_output_term(node, DB_OPORT_COMBOUT);
            nodes.push_back(node);
        }
        // The only output of the first node drives DATAB of the second. DATAA of the second stays
        // undriven, which the driver tests rely on.
        routing->connect(nodes[0]->output_terms()[0], nodes[1]->input_terms()[1]);
    }
    CDB_CHIP_DB_ENTRY chip;
    CDB_RE_NETLIST* routing;
    std::vector<CDB_RE_NODE*> nodes;
};

TEST(RouteView, ServesTermsDriversAndFanOutOfItsElements) {
    SMALL_ROUTING r;
    RE_NODE first(r.nodes[0]);
    RE_NODE second(r.nodes[1]);
    EXPECT_EQ(first.get_id(), 0x40000001u);
    EXPECT_EQ(first.name(), "UNKNOWN") << "a block node without an instance name";
    EXPECT_EQ(first.get_type().cname(), std::string("LAB"));
    std::vector<unsigned> fed;
    for (ITERM_ITERATOR_PTR at = first.fanout_begin(), end = first.fanout_end(); *at != *end; ++*at) {
        // The handle keeps the term alive while its node is asked for. That node does not lead to
        // the second routing node: its id is the illegal 0xFFFFFFFF.
        ITERM_PTR const term = **at;
        fed.push_back(term->get_my_node()->get_id());
    }
    EXPECT_EQ(fed, std::vector<unsigned>{0xFFFFFFFFu}) << "the fed term, which is no routing node";
    EXPECT_EQ(second.get_driver(DB_IPORT_DATAB)->get_id(), 0x40000001u);
    // The input exists but nothing drives it, so the stop comes from the missing output term. The
    // call without a port type fails earlier, on the input itself, because it needs a node with
    // exactly one.
    EXPECT_FATAL(second.get_driver(DB_IPORT_DATAA), whole("oterm != NULL"));
    EXPECT_FATAL(second.get_driver(), whole("iterm != NULL")) << "two inputs, so no single one";
    unsigned count = 0;
    for (ITERM_ITERATOR_PTR at = first.iterm_begin(), end = first.iterm_end(); *at != *end; ++*at)
        ++count;
    EXPECT_EQ(count, 2u);
    std::vector<std::string> outputs;
    for (OTERM_ITERATOR_PTR at = second.oterm_begin(), end = second.oterm_end(); *at != *end; ++*at)
        outputs.push_back((**at)->get_type().cname());
    // A term object is neither a wire nor a block node, so its face names no type.
    EXPECT_EQ(outputs, std::vector<std::string>{""}) << "one output term";
    EXPECT_FALSE(first.is_src_or_dest());
    // Differs from the fixture's nodes in the last argument, true, which is what turns the answer
    // of is_src_or_dest.
    CDB_RE_NODE* const source =
        r.routing->create_node(CDB_RE_NODE::BLOCK_NODE, 0x40000003u, DEV_ELEMENT_LAB, "pin", true);
    EXPECT_TRUE(RE_NODE(source).is_src_or_dest());
    // Iterators can be compared only when they walk the same element. Here one belongs to the
    // first node and one to the second, so the comparison stops instead of answering "different".
    ITERM_ITERATOR_PTR const other = second.iterm_begin();
    EXPECT_FATAL(
        static_cast<void>(*first.iterm_begin() != *other),
        whole("other.m_main_base.m_base== m_main_base.m_base && other.m_is_a_single == m_is_a_single"));
}

// Only the routing nodes of connected atom inputs, and of atom outputs whatever their fan-out, are found.
TEST(RouteView, IndexesTheNodesOfConnectedInputsAndOfOutputs) {
    SMALL_ROUTING r;
    CDB_ATOM_NETLIST* const atoms = r.chip.get_atom_netlist();
    CDB_ATOM_NODE* const atom = atoms->create_node(CDB_KORBANEL_LCELL_COMB);
    // Ties an atom's term to its routing term; lookup by id depends on these ties. The input goes
    // to the first node but has no source, and the output goes to the second but feeds nothing.
    CDB_RE_NETLIST::attach(atoms->create_input_term(atom, DB_IPORT_DATAA, 0), r.nodes[0]->input_terms()[0]);
    CDB_RE_NETLIST::attach(atoms->create_output_term(atom, DB_OPORT_COMBOUT, 0),
                           r.nodes[1]->output_terms()[0]);
    ROUTE_NETLIST view(r.routing);
    // Unlike the atom view, a miss here gives a usable node object whose id is 0xFFFFFFFF, so
    // callers must check the id, not the handle.
    EXPECT_EQ(view.get_node(0x40000001u)->get_id(), 0xFFFFFFFFu) << "an unconnected input";
    EXPECT_EQ(view.get_node(0x40000002u)->get_id(), 0x40000002u) << "an output that feeds nothing";
}

// Views, wrappers and iterators are booked to the library while they live, and given back when they go.
TEST(Views, BookWhatTheyMakeToTheLibrary) {
    SMALL_DESIGN d;
    SMALL_ROUTING r;
    auto const booked = [] { return MEM_MANAGER::current_memory("U2B2_CDB"); };
    // Port-type lookups cache their answers for the process: make them once before counting.
    auto const walk = [](NETLIST& atoms, NETLIST& routing) {
        NODE_PTR const node = atoms.get_node(1);
        ITERM_PTR const term = node->get_iterm_by_type(ITERM_SYMBOL("ENA"), 0);
        OTERM_PTR const source = term->get_source();
        ITERM_ITERATOR_PTR const fanout = source->fanout_begin();
        NODE_PTR const element = routing.get_node(0x40000001u);
        return MEM_MANAGER::current_memory("U2B2_CDB");
    };
    {
        ATOM_NETLIST atoms(d.netlist, nullptr);
        ROUTE_NETLIST routing(r.routing);
        walk(atoms, routing);
    }
    // What the views' indexes take, which views on the stack book too.
    std::uint64_t indexes = booked();
    {
        ATOM_NETLIST atoms(d.netlist, nullptr);
        ROUTE_NETLIST routing(r.routing);
        indexes = booked() - indexes;
    }

    std::uint64_t const before = booked();
    std::unique_ptr<ATOM_ROUTE_NETLIST_BRIDGE> const bridge(
        U2B2_NETLIST_FACTORY::create_bridge(nullptr, d.netlist, r.routing, nullptr));
    std::unique_ptr<NETLIST> const atoms(bridge->get_atom_netlist());
    std::unique_ptr<NETLIST> const routing(bridge->get_route_netlist());
    std::uint64_t const with_views = booked();
    // The bridge's views come from the library's own heap calls, so their objects count on top of
    // the indexes. The sum is a lower limit, since other small allocations may add to it.
    EXPECT_GE(with_views - before, indexes + sizeof(ATOM_NETLIST) + sizeof(ROUTE_NETLIST) +
                                       sizeof(ATOM_ROUTE_NETLIST_BRIDGE_IMPL));
    // One term for each of the five objects that walk creates: node, input, source, routing node
    // and fan-out iterator.
    EXPECT_GE(walk(*atoms, *routing) - with_views, sizeof(ATOM_NODE) + sizeof(ATOM_ITERM) +
                                                       sizeof(ATOM_OTERM) + sizeof(RE_NODE) +
                                                       sizeof(ITERATOR<ITERM_PTR>));
    EXPECT_EQ(booked(), with_views) << "every wrapper and iterator is given back";
}

// Each row runs one broken call and names the message it has to stop with. Atom 1 (ff) serves the
// mask and name rows because it is no combinational cell and has no instance name; id 3 is the
// first that names no atom.
TEST(NetlistDeath, BrokenPreconditionsStopTheRun) {
    SMALL_DESIGN d;
    struct CASE {
        // Says in words what the case breaks, and is printed when the case fails, since the table
        // gives no other hint of the row.
        char const* what;
        std::function<void()> run;
        char const* message;
    } const cases[] = {
        {"fan-out of a null routing object", [] { RE_NODE(nullptr).fanout_begin(); }, "node != NULL"},
        {"fan-out end of a null routing object", [] { RE_NODE(nullptr).fanout_end(); }, "node != NULL"},
        {"a routing node's terms without a node", [] { RE_NODE(nullptr).iterm_begin(); }, "node != NULL"},
        {"a bridge without a routing netlist",
         [&] { U2B2_NETLIST_FACTORY::create_bridge(nullptr, d.netlist, nullptr, nullptr); },
         "re_netlist != NULL"},
        {"iterators of two kinds",
         [&] {
             // Both views cover the same atoms, yet their iterators are of different types, so
             // comparing them stops instead of giving false or true.
             ATOM_NETLIST view(d.netlist, nullptr);
             ATOM_NETLIST_PROTOTYPE prototype(&d.chip, 1);
             static_cast<void>(*view.node_begin() != *prototype.node_begin());
         },
         "other_proxy != NULL"},
        {"the mask of an atom that is no combinational cell",
         [&] { ATOM_NETLIST(d.netlist, nullptr).get_lutmask(1); }, "unknown LCELL COMB atom"},
        {"the name of an atom without an instance name",
         [&] { ATOM_NETLIST(d.netlist, nullptr).get_node(1)->name(); }, "iname != NULL"},
        {"a parameter without an interface",
         [&] { ATOM_NETLIST(d.netlist, nullptr).get_node(1)->get_int_data(CGA_INT_DATA_ENUM(1)); },
         "iface != NULL"},
        {"a parameter never set",
         [&] {
             // With an interface in place the call gets past the "iface != NULL" check, so the
             // stop comes from the parameter that was not set.
             CGA_INTERFACE parameters(d.netlist);
             cga_set_current_interface(&parameters);
             ATOM_NETLIST(d.netlist, nullptr).get_node(1)->get_int_data(CGA_INT_DATA_ENUM(1));
         },
         "Could not retrieve CGA parameter"},
        {"an operation the atom view lacks",
         [&] { ATOM_NETLIST(d.netlist, nullptr).get_node(1)->get_driver(); }, "Not implemented"},
        {"the id of a null output handle", [] { ATOM_OTERM_ABSTRACTION().get_id(); }, "! is_null()"},
        {"a second location override",
         [] {
             ATOM_NETLIST_LOCAL_DATA local;
             // The first call for an id is accepted and the second stops, even with the same
             // location: an override can be set once per id and not replaced.
             local.set_location(4, DEV_LOCATION());
             local.set_location(4, DEV_LOCATION());
         },
         "found == m_id_to_location.end()"},
        {"a second mask override",
         [] {
             ATOM_NETLIST_LOCAL_DATA local;
             local.set_lutmask(4, 1);
             local.set_lutmask(4, 2);
         },
         "found == m_id_to_lutmask.end()"},
        {"a missing location override", [] { ATOM_NETLIST_LOCAL_DATA().get_location(4); },
         "found != m_id_to_location.end()"},
        {"a missing mask override",
         [] {
             // The mask comes back through this reference argument, and a missing override stops
             // the run instead of leaving the 0 in place.
             unsigned long long mask = 0;
             ATOM_NETLIST_LOCAL_DATA().get_lutmask(4, mask);
         },
         "found != m_id_to_lutmask.end()"},
        {"the place element of an atom without a location",
         [&] {
             // The manager has to exist here; without it the call could not get as far as finding
             // that the atom has no location.
             U2B2_CFG_DB_MANAGER::create_instance();
             ATOM_NETLIST(d.netlist, nullptr).get_location_element(0, false);
         },
         "Location not found for atom id 0, call set_atom_locations first."},
        {"the physical implementation of an atom without a location",
         [&] {
             U2B2_CFG_DB_MANAGER::create_instance();
             ATOM_NETLIST(d.netlist, nullptr).get_phys_impl(2);
         },
         "Location not found for atom id 2, call set_atom_locations first."},
        {"the placement of an id that is no atom", [&] { ATOM_NETLIST(d.netlist, nullptr).is_placed(3); },
         "Atom id 3 is not in the atom netlist"},
        {"a location without a manager", [&] { ATOM_NETLIST(d.netlist, nullptr).get_location(0, false); },
         "db_manager != NULL"},
        {"the block path of the illegal id", [] { get_block_full_path(0xFFFFFFFF); },
         "global_id != DEV_ILLEGAL_GLOBAL_ID"},
        {"a routing view without atoms",
         [] {
             // Made without an atom netlist, which the view needs in order to build its index.
             CDB_RE_NETLIST routing(nullptr);
             ROUTE_NETLIST view(&routing);
         },
         "atom_netlist != NULL"},
        {"a top-level location of a routing element",
         [&] { ROUTE_NETLIST(d.chip.get_re_netlist()).get_location(0, true); },
         "A routing element has no top-level location to give"},
    };
    // The message passes through whole(), so the table holds it without the leading colon and the
    // closing newline.
    for (CASE const& each : cases)
        EXPECT_FATAL(each.run(), whole(each.message)) << each.what;
}

} // namespace
