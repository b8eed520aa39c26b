/*
 * Checks interned symbols and the structures keyed by them. A symbol is a handle for one text in
 * one namespace, so equality and order work on handles, while archives must store the texts
 * because handles differ between processes. Typed symbols add a check that a handle belongs to the
 * namespace of its kind. Paths and property tables then use such symbols as keys, where the same
 * text in two namespaces makes two keys and the order of first use is kept.
 */
#include "h/cdb_ibr_netlist_sys.h"
#include "h/pdb_root_sys.h"
#include "h/vsym_sys.h"
#include "host/core/pdb_object.h"
#include "host/design/vsym_hpath.h"
#include "host/design/vsym_property_table.h"
#include "host/design/vsym_property_table_builder.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// A persisted pair of symbols.
struct NAMED_PAIR : PDB_OBJECT<NAMED_PAIR> {
    static void pdb_fields(PDB_FIELDS<NAMED_PAIR>& fields) {
        fields.seed(0x6d21f0c3);
        PDB_FIELD(m_first);
        PDB_FIELD(m_second);
        PDB_FIELD(m_none);
    }
    VSYM m_first;
    VSYM m_second;
    // The test leaves this one unset, so a null symbol goes through the archive as well.
    VSYM m_none;
};

// The namespace is interned first because it is a symbol itself, and its handle is part of the key
// under which the text is stored.
VSYM in(char const* name_space, char const* text) {
    return VSYM::use(VSYM::use_namespace(name_space), text);
}

TEST(Symbols, OneHandlePerNamespaceAndText) {
    VSYM const first = in("TEST_NS", "clk");
    EXPECT_EQ(in("TEST_NS", "clk"), first);
    EXPECT_NE(in("TEST_NS_OTHER", "clk"), first);
    EXPECT_NE(in("TEST_NS", "clk0"), first);
    EXPECT_STREQ(first.cname(), "clk");
    EXPECT_EQ(first.get_full_name(), "TEST_NS::clk");
    EXPECT_EQ(first.get_namespace(), VSYM::use_namespace("TEST_NS"));
    // Namespaces are symbols without a namespace of their own, which ends the chain after one
    // step.
    EXPECT_TRUE(first.get_namespace().get_namespace().is_null());
}

TEST(Symbols, FindInternsNothing) {
    VSYM const name_space = VSYM::use_namespace("TEST_NS");
    // The count is taken after the namespace was interned, since that step may add a symbol
    // itself.
    std::size_t const before = VSYM::count();
    EXPECT_TRUE(VSYM::find(name_space, "never_interned").is_null());
    // A null namespace holds nothing, so the search gives null even for a text that exists
    // elsewhere.
    EXPECT_TRUE(VSYM::find(VSYM(), "clk").is_null());
    EXPECT_EQ(VSYM::count(), before);
}

TEST(Symbols, TheEmptyTextIsASymbolApartFromNull) {
    VSYM const empty = in("TEST_NS", "");
    EXPECT_FALSE(empty.is_null());
    EXPECT_NE(empty, VSYM());
    EXPECT_STREQ(empty.cname(), "");
    // Null and the empty symbol both read as an empty text, so is_null is what tells them apart.
    EXPECT_STREQ(VSYM().cname(), "");
    EXPECT_EQ(VSYM().get_full_name(), "");
}

TEST(Symbols, OrderIsByHandle) {
    // zzz is interned before aaa, so the comparison below would fail if the order were
    // alphabetical. The namespace is used by no other test here, which keeps the handles in this
    // order.
    VSYM const early = in("TEST_ORDER", "zzz");
    VSYM const late = in("TEST_ORDER", "aaa");
    EXPECT_LT(early, late);
    EXPECT_LT(early.get_handle(), late.get_handle());
}

TEST(Symbols, AreSavedAsTextsAndReadBackInAProcessThatInternedOtherwise) {
    TEMPORARY_FOLDER const folder;
    // Registered ahead of both child processes, so that neither block has to repeat it.
    pdb_register_classes<NAMED_PAIR>();
    IN_CHILD_PROCESS({
        NAMED_PAIR pair;
        pair.m_first = in("SAVED_A", "first");
        pair.m_second = in("SAVED_B", "");
        PDB_ARCHIVE archive("pair");
        ASSERT_TRUE(pdb_write_(&pair, archive, "", -1));
    });
    // The reader interns the same symbols in the opposite order and with an extra text in between.
    // Handles taken over as plain numbers would then point to wrong symbols, so the read must look
    // the texts up again. The object is allocated by the read and deleted by the caller.
    IN_CHILD_PROCESS({
        VSYM const other = in("SAVED_B", "padding");
        VSYM const second = in("SAVED_B", "");
        VSYM const first = in("SAVED_A", "first");
        NAMED_PAIR* read = nullptr;
        PDB_ARCHIVE archive("pair");
        ASSERT_TRUE(pdb_read_(read, archive, ""));
        EXPECT_EQ(read->m_first, first);
        EXPECT_EQ(read->m_second, second);
        EXPECT_NE(read->m_second, other);
        EXPECT_TRUE(read->m_none.is_null());
        delete read;
    });
}

// Null belongs to no namespace, so it has to be exempt from the check that is fatal for foreign
// symbols.
TEST(TypedSymbols, NullConvertsToEveryKind) {
    EXPECT_TRUE(BCM_SYMBOL(VSYM()).is_null());
    EXPECT_TRUE(ITERM_SYMBOL(VSYM()).is_null());
    EXPECT_TRUE(OTERM_SYMBOL(VSYM()).is_null());
    EXPECT_TRUE(ATOM_TYPE_SYMBOL(VSYM()).is_null());
    EXPECT_TRUE(BASIC_ATOM_TYPE_SYMBOL(VSYM()).is_null());
    EXPECT_TRUE(LOCATION_ELEMENT_SYMBOL(VSYM()).is_null());
    EXPECT_TRUE(PHYS_IMPL_SYMBOL(VSYM()).is_null());
    EXPECT_TRUE(CDB_IBR_SYMBOL(VSYM()).is_null());
}

TEST(TypedSymbols, NamesLandInTheirOwnNamespace) {
    EXPECT_EQ(BCM_SYMBOL("lab"), BCM_SYMBOL(std::string("lab")));
    EXPECT_EQ(BCM_SYMBOL("lab").get_namespace(), BCM_SYMBOL::my_namespace());
    EXPECT_STREQ(BCM_SYMBOL::my_namespace().cname(), "BCM");
    EXPECT_STREQ(PHYS_IMPL_SYMBOL::my_namespace().cname(), "PHYS_IMPL");
    EXPECT_STREQ(CDB_IBR_SYMBOL::my_namespace().cname(), "CDB_IBR");

    // Both kinds hold the text DATAA, but in different namespaces, so the plain symbols differ.
    // Going through a plain symbol and back to the same kind keeps the handle.
    ITERM_SYMBOL const input("DATAA");
    OTERM_SYMBOL const output(VSYM::use(OTERM_SYMBOL::my_namespace(), "DATAA"));
    EXPECT_NE(VSYM(input), VSYM(output));
    EXPECT_EQ(ITERM_SYMBOL(VSYM(input)), input);
}

TEST(TypedSymbolsDeathTest, ASymbolOfAnotherNamespaceIsRefused) {
    ITERM_SYMBOL const input("DATAA");
    EXPECT_FATAL(OTERM_SYMBOL{input}, "Symbol ITERM::DATAA does not belong to namespace OTERM");
    EXPECT_FATAL(BCM_SYMBOL{CDB_IBR_SYMBOL("clk")}, "Symbol CDB_IBR::clk does not belong to namespace BCM");
    EXPECT_FATAL(CDB_IBR_SYMBOL{BCM_SYMBOL("lab")}, "Symbol BCM::lab does not belong to namespace CDB_IBR");
    EXPECT_FATAL(BCM_SYMBOL{BCM_SYMBOL::my_namespace()}, "Symbol BCM does not belong to namespace BCM")
        << "a namespace lies in no namespace, its own included";
}

TEST(Paths, ElementsAreMadeOnceAndKeepTheirOrder) {
    VSYM_HPATH root;
    VSYM_HPATH* const lab = root.use_element(BCM_SYMBOL("lab_x1_y2"));
    VSYM_HPATH* const second = root.use_element(BCM_SYMBOL("abc"));
    EXPECT_EQ(root.use_element(BCM_SYMBOL("lab_x1_y2")), lab);
    // Asking must not create anything: after this check and the next one the root still has two
    // children.
    EXPECT_FALSE(root.element_exists(BCM_SYMBOL("not_there")));
    EXPECT_EQ(root.get_element(BCM_SYMBOL("not_there")), nullptr);
    ASSERT_EQ(root.children().size(), 2U);
    EXPECT_EQ(root.children()[0], lab);
    // abc was made second and stays second, though it would sort ahead of lab_x1_y2.
    EXPECT_EQ(root.children()[1], second);

    VSYM_HPATH* const ff = lab->use_element(BCM_SYMBOL("alm3"))->use_element(BCM_SYMBOL("ff1"));
    // The second argument drops the root from the path. With false its empty name is kept, which
    // leaves a leading separator.
    EXPECT_EQ(ff->get_path("/", true), "lab_x1_y2/alm3/ff1");
    EXPECT_EQ(ff->get_path(".", true), "lab_x1_y2.alm3.ff1");
    EXPECT_EQ(ff->get_path("/", false), "/lab_x1_y2/alm3/ff1") << "the root's own name is empty";
    EXPECT_EQ(ff->get_parent()->get_parent(), lab);
    EXPECT_EQ(ff->get_names(),
              (std::vector<VSYM>{BCM_SYMBOL("lab_x1_y2"), BCM_SYMBOL("alm3"), BCM_SYMBOL("ff1")}));
    EXPECT_EQ(root.get_path(), "");
}

TEST(Paths, AnElementWithManyChildrenFindsEachOfThemAndNoOther) {
    // Enough children for every way of finding one, each made once; a name of another namespace is another.
    VSYM_HPATH root;
    std::vector<VSYM_HPATH*> made;
    for (int i = 0; i < 40; ++i) {
        made.push_back(root.use_element(BCM_SYMBOL("io_" + std::to_string(i))));
        // After each addition every child made so far is looked up again. With i = 2 that means
        // io_0 to io_2 are found and io_3 is not. Checking at every size from 1 to 40 covers any
        // size at which the way of searching changes.
        for (int j = 0; j <= i; ++j)
            ASSERT_EQ(root.get_element(BCM_SYMBOL("io_" + std::to_string(j))), made[j]) << i << " " << j;
        ASSERT_EQ(root.get_element(BCM_SYMBOL("io_" + std::to_string(i + 1))), nullptr) << i;
        ASSERT_EQ(root.get_element(CDB_IBR_SYMBOL("io_0")), nullptr) << i;
    }
    // The name is already there, so this finds the old element; a new one would make the child
    // list 41 long.
    EXPECT_EQ(root.use_element(BCM_SYMBOL("io_7")), made[7]);
    EXPECT_TRUE(std::ranges::equal(root.children(), made)) << "the children keep the order of first use";
}

TEST(PropertyTable, TypedValuesUnderKeysOfAnyNamespace) {
    VSYM_PROPERTY_TABLE* const table = VSYM_PROPERTY_TABLE::create();
    VSYM_PROPERTY_TABLE* const other = VSYM_PROPERTY_TABLE::create();
    // Both keys read MODE but lie in different namespaces, so the table must hold two separate
    // values.
    BCM_SYMBOL const mode("MODE");
    CDB_IBR_SYMBOL const foreign("MODE");
    VTL_BOOL_VECTOR bits(5);
    bits.set_value(3, true);

    table->set_symbol(mode, BCM_SYMBOL("ENABLED"));
    table->set_int(foreign, 7);
    table->set_bit_vector(BCM_SYMBOL("MASK"), bits);
    table->set_bool(BCM_SYMBOL("FLAG"), true);

    EXPECT_EQ(table->get_symbol(mode), BCM_SYMBOL("ENABLED"));
    EXPECT_EQ(table->get_int(foreign), 7);
    ASSERT_NE(table->get_bit_vector(BCM_SYMBOL("MASK")), nullptr);
    EXPECT_EQ(*table->get_bit_vector(BCM_SYMBOL("MASK")), bits);
    EXPECT_TRUE(table->get_bool(BCM_SYMBOL("FLAG")));
    EXPECT_FALSE(other->exists(mode));
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::size(*other), 0U);

    // A second write replaces the first, kind included.
    table->set_int(mode, 3);
    EXPECT_EQ(table->get_int(mode), 3);
    // Once the value is an integer, reading it as a symbol gives null, just as for a missing key.
    EXPECT_TRUE(table->get_symbol(mode).is_null());
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::kind(*table, mode), VSYM_PROPERTY_TABLE_READER::KIND_INT);
    // The four keys are both MODEs, MASK and FLAG; the overwrite added none.
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::size(*table), 4U);

    // Missing keys read as the kind's empty answer.
    BCM_SYMBOL const missing("NEVER_SET");
    EXPECT_FALSE(table->exists(missing));
    // A missing integer reads as -1, so a stored -1 can be told apart by exists alone.
    EXPECT_EQ(table->get_int(missing), -1);
    EXPECT_FALSE(table->get_bool(missing));
    EXPECT_TRUE(table->get_symbol(missing).is_null());
    EXPECT_EQ(table->get_bit_vector(missing), nullptr);

    EXPECT_TRUE(VSYM_PROPERTY_TABLE_READER::remove(*table, foreign));
    EXPECT_FALSE(table->exists(foreign));
    // Overwriting MODE did not move it to the end, and removing the second key closed the gap
    // without disturbing the order of the rest.
    std::vector<VSYM> const expected{mode, BCM_SYMBOL("MASK"), BCM_SYMBOL("FLAG")};
    EXPECT_EQ(VSYM_PROPERTY_TABLE_READER::keys(*table), expected);
    // Tables come from create and go back through release, one call for each table.
    VSYM_PROPERTY_TABLE::release(table);
    VSYM_PROPERTY_TABLE::release(other);
}

} // namespace
