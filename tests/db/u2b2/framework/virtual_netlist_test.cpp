#include "db/u2b2/framework/u2b2_virtual_netlist.h"
#include "host/core/mem_manager.h"
#include "tests/support/asked_bytes_allocator.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace U2B2_NETLIST;

/// A term that tells its type and index only.
template <class BASE, class SYMBOL>
class TYPED_TERM : public BASE {
public:
    TYPED_TERM(char const* type, unsigned short index)
        : m_type(VSYM::use(SYMBOL::my_namespace(), type)), m_index(index) {}
    std::string name() const override { return m_type.cname(); }
    VSYM get_type() const override { return m_type; }
    unsigned short get_index() const override { return m_index; }

private:
    VSYM m_type;
    unsigned short m_index;
};

class INPUT : public TYPED_TERM<ITERM, ITERM_SYMBOL> {
    using TYPED_TERM::TYPED_TERM;
};

class OUTPUT : public TYPED_TERM<OTERM, OTERM_SYMBOL> {
public:
    using TYPED_TERM::TYPED_TERM;
    ITERM_ITERATOR_PTR fanout_begin() const override { u2b2_netlist_not_implemented(); }
    ITERM_ITERATOR_PTR fanout_end() const override { u2b2_netlist_not_implemented(); }
};

VIRTUAL_ATOM_NODE* as_virtual(NODE_PTR const& node) {
    return dynamic_cast<VIRTUAL_ATOM_NODE*>(node.get());
}

template <class T>
std::vector<T*> walk(U2B2_AUTO_PTR<ITERATOR<U2B2_AUTO_PTR<T>>> begin,
                     U2B2_AUTO_PTR<ITERATOR<U2B2_AUTO_PTR<T>>> end) {
    std::vector<T*> seen;
    for (; *begin != *end; ++*begin)
        seen.push_back((**begin).get());
    return seen;
}

TEST(VirtualNetlist, NumbersAtomsInTheOrderOfCreation) {
    VIRTUAL_ATOM_NETLIST netlist;
    std::vector<NODE*> made;
    for (unsigned id = 0; id < 3; ++id) {
        NODE_PTR const node = netlist.create_node();
        EXPECT_FALSE(node.is_owner());
        EXPECT_EQ(node->get_id(), id);
        made.push_back(node.get());
    }
    EXPECT_EQ(netlist.get_node(1).get(), made[1]);
    EXPECT_EQ(netlist.get_node(3).get(), nullptr);
    NODE_ITERATOR_PTR begin = netlist.node_begin();
    EXPECT_TRUE(begin.is_owner());
    EXPECT_EQ(walk(std::move(begin), netlist.node_end()), made);
}

TEST(VirtualNetlist, AtomsAnswerFromTheirTermsAndProperties) {
    VIRTUAL_ATOM_NETLIST netlist;
    VIRTUAL_ATOM_NODE* const atom = as_virtual(netlist.create_node());
    EXPECT_EQ(atom->name(), "");
    EXPECT_FALSE(*atom->iterm_begin() != *atom->iterm_end());
    EXPECT_FALSE(*atom->oterm_begin() != *atom->oterm_end());
    EXPECT_EQ(atom->get_iterm_by_type(ITERM_SYMBOL("DATAA"), 0).get(), nullptr);

    INPUT first("DATAA", 0);
    INPUT second("DATAA", 1);
    INPUT other("DATAB", 1);
    INPUT repeated("DATAA", 1);
    OUTPUT out("COMBOUT", 0);
    atom->add_iterm(&first);
    atom->add_iterm(&other);
    atom->add_iterm(&second);
    atom->add_iterm(&repeated);
    atom->add_oterm(&out);
    atom->set_name("carry_lut");
    EXPECT_EQ(atom->name(), "carry_lut");
    EXPECT_EQ(atom->get_iterm_by_type(ITERM_SYMBOL("DATAA"), 1).get(), &second) << "the first that matches";
    EXPECT_EQ(atom->get_iterm_by_type(ITERM_SYMBOL("DATAB"), 1).get(), &other);
    EXPECT_EQ(atom->get_oterm_by_type(VSYM::use(OTERM_SYMBOL::my_namespace(), "COMBOUT"), 0).get(), &out);
    EXPECT_EQ(walk(atom->iterm_begin(), atom->iterm_end()),
              (std::vector<ITERM*>{&first, &other, &second, &repeated}));

    BCM_SYMBOL const lut("LUT");
    atom->properties().set_symbol(BCM_SYMBOL("TYPE"), lut);
    atom->set_basic_type(BCM_SYMBOL("COMB"));
    EXPECT_EQ(atom->get_type(), lut);
    EXPECT_EQ(atom->get_basic_type(), BCM_SYMBOL("COMB"));
    // Parameters stand under their key's kind and number.
    atom->properties().set_int(BCM_SYMBOL("INT_DATA_5"), -7);
    atom->properties().set_int(BCM_SYMBOL("UINT_DATA_5"), 12);
    atom->properties().set_bool(BCM_SYMBOL("BOOL_DATA_5"), true);
    EXPECT_EQ(atom->get_int_data(CGA_INT_DATA_ENUM{5}), -7);
    EXPECT_EQ(atom->get_uint_data(CGA_UINT_DATA_ENUM{5}), 12u);
    EXPECT_TRUE(atom->get_bool_data(CGA_BOOL_DATA_ENUM{5}));
    EXPECT_FALSE(atom->get_bool_data(CGA_BOOL_DATA_ENUM{6}));
}

/// The room that a vector of pointers keeps after `count` of them were added one at a time.
std::size_t room_after(std::size_t count) {
    std::vector<void*> grown;
    for (std::size_t added = 0; added < count; ++added)
        grown.push_back(nullptr);
    return grown.capacity();
}

/// The bytes of one entry of an ordered map from id to atom: the standard library's tree node.
std::size_t index_entry_bytes() {
    using ENTRY = std::pair<unsigned int const, NODE*>;
    std::map<unsigned int, NODE*, std::less<unsigned int>, ASKED_BYTES_ALLOCATOR<ENTRY>> index;
    g_bytes_asked = 0;
    index.emplace(0, nullptr);
    return g_bytes_asked;
}

// Atoms, their term lists, the node list and the id index are all booked while the netlist lives, to the
// account of the code that holds the netlist: in the library the library's, here this program's.
TEST(VirtualNetlist, BooksItsAtomsListsAndIndex) {
    auto const booked = [] { return MEM_MANAGER::current_memory(MSG_MODULE_TAG); };
    constexpr std::size_t atoms = 5;
    INPUT first("DATAA", 0);
    INPUT second("DATAB", 0);
    INPUT third("DATAC", 0);
    OUTPUT out("COMBOUT", 0);
    OUTPUT carry("COUT", 0);
    std::uint64_t const before = booked();
    std::uint64_t held = 0;
    {
        VIRTUAL_ATOM_NETLIST netlist;
        for (std::size_t made = 0; made < atoms; ++made)
            netlist.create_node();
        VIRTUAL_ATOM_NODE* const atom = as_virtual(netlist.get_node(2));
        for (INPUT* term : {&first, &second, &third})
            atom->add_iterm(term);
        atom->add_oterm(&out);
        atom->add_oterm(&carry);
        held = booked() - before;
    }
    EXPECT_EQ(held, atoms * sizeof(VIRTUAL_ATOM_NODE) + room_after(atoms) * sizeof(NODE*) +
                        atoms * index_entry_bytes() + room_after(3) * sizeof(ITERM*) +
                        room_after(2) * sizeof(OTERM*));
    EXPECT_EQ(booked(), before) << "all given back with the netlist";
}

TEST(VirtualNetlistDeathTest, RefusedQueries) {
    VIRTUAL_ATOM_NETLIST netlist;
    VIRTUAL_ATOM_NODE* const atom = as_virtual(netlist.create_node());
    struct CASE {
        char const* m_name;
        std::function<void()> m_run;
        char const* m_message;
    };
    CASE const cases[] = {
        {"a netlist location", [&] { netlist.get_location(0, false); }, ": Not implemented\n"},
        {"placement", [&] { netlist.is_placed(0); }, ": Not implemented\n"},
        {"enumeration data", [&] { atom->get_enum_data(CGA_ENUM_DATA_ENUM{1}); }, ": Not implemented\n"},
        {"a floating input", [&] { atom->floats_high(DB_IPORT_CLK); }, ": Not implemented\n"},
        {"an iterator of another kind",
         [&] {
             INPUT term("DATAA", 0);
             atom->add_iterm(&term);
             // A node iterator is no term iterator.
             struct FOREIGN : ITERATOR<ITERM_PTR> {
                 ITERM_PTR operator*() const override { return ITERM_PTR(); }
                 FOREIGN& operator++() override { return *this; }
                 bool operator!=(ITERATOR const&) const override { return false; }
             } const foreign;
             static_cast<void>(*atom->iterm_begin() != foreign);
         },
         ": other_proxy != NULL\n"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_name);
        EXPECT_FATAL(c.m_run(), c.m_message);
    }
}

} // namespace
