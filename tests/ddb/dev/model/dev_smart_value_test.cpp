/*
 * Exercises the typed values behind DEV_SMART_VALUE: which conversions each kind grants, how it
 * reads text, and whether an archive gives it back as the same kind. Getters and setters report
 * success as a bool, and a refusal must change nothing, so the tests plant markers or read the old
 * value again afterwards. The later tests send bit and signal settings through an archive and
 * compare class body hashes with values worked out from the folding rule.
 */
#include "ddb/dev/model/db_bit_setting.h"
#include "ddb/dev/model/dev_location_desc.h"
#include "ddb/dev/model/dev_port_desc.h"
#include "ddb/dev/model/dev_smart_value.h"
#include "h/pdb_root_sys.h"
#include "h/pdb_stl_sys.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

/// What every getter of a value answers, and what it writes.
struct READINGS {
    // The texts and numbers start as markers that the sample values never produce, so a getter
    // that refuses and still writes is noticed: after a refusal m_int must still be -99 and
    // m_qword 99.
    bool m_has_string = false;
    std::string m_string = "untouched";
    bool m_has_int = false;
    int m_int = -99;
    bool m_has_qword = false;
    unsigned long long m_qword = 99;
    bool m_has_bool = false;
    // A bool has no spare state to serve as a marker, so a refusal shows in m_has_bool alone.
    bool m_bool = false;
};

READINGS read_all(DEV_SMART_VALUE const& value) {
    READINGS r;
    r.m_has_string = value.get_string(&r.m_string);
    r.m_has_int = value.get_int(&r.m_int);
    r.m_has_qword = value.get_qword(&r.m_qword);
    r.m_has_bool = value.get_bool(&r.m_bool);
    return r;
}

TEST(SmartValue, EachKindAnswersOnlyTheConversionsThatApply) {
    READINGS const i = read_all(DEV_INT_VALUE(-12));
    EXPECT_TRUE(i.m_has_string && i.m_string == "-12");
    EXPECT_TRUE(i.m_has_int && i.m_int == -12);
    EXPECT_FALSE(i.m_has_qword || i.m_qword != 99 || i.m_has_bool);

    // A word is written as upper-case hexadecimal without a prefix, so 255 reads "FF". It refuses
    // to answer as an int even though 255 would fit.
    READINGS const q = read_all(DEV_QWORD_VALUE(255));
    EXPECT_TRUE(q.m_has_string && q.m_string == "FF");
    EXPECT_TRUE(q.m_has_qword && q.m_qword == 255);
    EXPECT_FALSE(q.m_has_int || q.m_int != -99 || q.m_has_bool);

    // A bool also answers as an int, 0 or 1, but not as a word.
    READINGS const b = read_all(DEV_BOOL_VALUE(false));
    EXPECT_TRUE(b.m_has_string && b.m_string == "false");
    EXPECT_TRUE(b.m_has_int && b.m_int == 0);
    EXPECT_TRUE(b.m_has_bool && !b.m_bool);
    EXPECT_FALSE(b.m_has_qword);
    READINGS const t = read_all(DEV_BOOL_VALUE(true));
    EXPECT_TRUE(t.m_string == "true" && t.m_int == 1 && t.m_bool);

    READINGS const s = read_all(DEV_STRING_VALUE("a b"));
    EXPECT_TRUE(s.m_has_string && s.m_string == "a b");
    EXPECT_FALSE(s.m_has_int || s.m_int != -99 || s.m_has_qword || s.m_has_bool);

    // A null target is refused with false and is not fatal.
    EXPECT_FALSE(DEV_INT_VALUE(1).get_string(nullptr));
    EXPECT_FALSE(DEV_BOOL_VALUE(true).get_bool(nullptr));
}

TEST(SmartValue, TextsAreReadByEachKindsRulesOrRefusedWithoutChange) {
    struct CASE {
        char const* text;
        bool accepted;
        std::string after;
    };
    // Applies one text and reads the value back. A single value runs through all the cases of its
    // kind, so after a refused text the expected result is what the last accepted one left.
    auto const check = [](DEV_SMART_VALUE& value, CASE const& c) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(value.set_from_string(c.text), c.accepted);
        std::string text;
        value.get_string(&text);
        EXPECT_EQ(text, c.after);
    };

    DEV_INT_VALUE number(5);
    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // -3x" gives -3. "x3" has no number at its start and is refused, which leaves the -3 in place.
    for (CASE const& c :
         {CASE{"42", true, "42"}, CASE{" -3x", true, "-3"}, CASE{"x3", false, "-3"}, CASE{"", false, "-3"}})
        check(number, c);

    DEV_QWORD_VALUE word(1);
    // Words are read as hexadecimal in either case, without the 0x prefix. Sixteen F digits fill
    // all 64 bits; a 1 followed by sixteen zeros is 2^64, one more than fits, and is refused.
    for (CASE const& c :
         {CASE{"ff", true, "FF"}, CASE{"FFFFFFFFFFFFFFFF", true, "FFFFFFFFFFFFFFFF"},
          CASE{"10000000000000000", false, "FFFFFFFFFFFFFFFF"}, CASE{"0x1", false, "FFFFFFFFFFFFFFFF"},
          CASE{"", false, "FFFFFFFFFFFFFFFF"}, CASE{"0", true, "0"}})
        check(word, c);

    DEV_BOOL_VALUE flag(true);
    // Signal words and digits are both understood. "maybe" and the empty text are refused, so the
    // true set by "1" stays.
    for (CASE const& c : {CASE{"GND", true, "false"}, CASE{"High", true, "true"}, CASE{"off", true, "false"},
                          CASE{"1", true, "true"}, CASE{"maybe", false, "true"}, CASE{"", false, "true"}})
        check(flag, c);

    DEV_STRING_VALUE text("a");
    // For a string the empty text is a value like any other, whereas the other kinds refuse it.
    check(text, {"", true, ""});
}

TEST(SmartValue, IntsAndWordsConvertByTheirKind) {
    DEV_QWORD_VALUE word(0);
    // The int is converted to unsigned modulo 2^64, so -1 becomes the word with every bit set.
    EXPECT_TRUE(word.set_from_int(-1));
    unsigned long long all = 0;
    word.get_qword(&all);
    EXPECT_EQ(all, std::numeric_limits<unsigned long long>::max());

    DEV_BOOL_VALUE flag(false);
    // A nonzero int counts as true, and a negative one does too.
    EXPECT_TRUE(flag.set_from_int(-4));
    bool value = false;
    flag.get_bool(&value);
    EXPECT_TRUE(value);
    // Words are refused whatever they hold, even a 0 that could be read as false.
    EXPECT_FALSE(flag.set_from_qword(0));

    // Each kind takes its own kind of value as it is.
    DEV_INT_VALUE number(1);
    EXPECT_TRUE(number.set_from_int(-7));
    int read = 0;
    number.get_int(&read);
    EXPECT_EQ(read, -7);
    // Bits 63 and 0 are set, so a value cut to 32 bits on its way would come back as 1.
    EXPECT_TRUE(word.set_from_qword(0x8000000000000001ull));
    word.get_qword(&all);
    EXPECT_EQ(all, 0x8000000000000001ull);
    EXPECT_TRUE(flag.set_from_bool(false));
    flag.get_bool(&value);
    EXPECT_FALSE(value);
    EXPECT_FALSE(number.set_from_bool(true)) << "an int takes no bool";

    DEV_STRING_VALUE text("kept");
    EXPECT_FALSE(text.set_from_int(1));
    EXPECT_FALSE(text.set_from_bool(true));
    std::string kept;
    text.get_string(&kept);
    EXPECT_EQ(kept, "kept");
}

/// Holds smart values as the hard-cell records do: through their base.
struct VALUES : PDB_OBJECT<VALUES> {
    // The elements are typed as the base class, so the archive has to carry each one's concrete
    // class for the reader to create the right object.
    MEM_VECTOR<std::unique_ptr<DEV_SMART_VALUE>> m_values;
    static void pdb_fields(PDB_FIELDS<VALUES>& fields) { PDB_FIELD(m_values); }
};

TEST(SmartValue, ArchivesGiveEachValueBackAsItsOwnKind) {
    // Has to come before the archive is used, since VALUES is defined by this test alone.
    pdb_register_classes<VALUES>();
    VALUES written;
    written.m_values.push_back(std::make_unique<DEV_INT_VALUE>(-7));
    written.m_values.push_back(std::make_unique<DEV_QWORD_VALUE>(0xABCDEF0123ULL));
    written.m_values.push_back(std::make_unique<DEV_BOOL_VALUE>(true));
    written.m_values.push_back(std::make_unique<DEV_STRING_VALUE>("vcc"));
    PDB_ARCHIVE archive("values");
    ASSERT_TRUE(pdb_write_(&written, archive, "", 0));

    // Reading creates the object and returns it through the pointer. It then belongs to the
    // caller, which is why a unique_ptr takes it before the checks begin.
    VALUES* read = nullptr;
    ASSERT_TRUE(pdb_read_(read, archive, ""));
    std::unique_ptr<VALUES> const owner(read);
    ASSERT_EQ(read->m_values.size(), 4u);
    EXPECT_NE(dynamic_cast<DEV_INT_VALUE*>(read->m_values[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<DEV_QWORD_VALUE*>(read->m_values[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<DEV_BOOL_VALUE*>(read->m_values[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<DEV_STRING_VALUE*>(read->m_values[3].get()), nullptr);
    // Text serves for the comparison because all four kinds can answer get_string.
    for (std::size_t i = 0; i < 4; ++i) {
        std::string before;
        std::string after;
        written.m_values[i]->get_string(&before);
        read->m_values[i]->get_string(&after);
        EXPECT_EQ(after, before) << i;
    }
}

TEST(BitSetting, ListsOfBitSettingsSurviveTheirCompilerArchive) {
    DB_BIT_SETTING_ARRAY_SHELL written;
    // The second entry uses the largest 32-bit number, so that an index narrowed on its way
    // through the archive would show.
    written.m_data = {{3, true}, {0xFFFFFFFF, false}};
    PDB_ARCHIVE archive("bits");
    ASSERT_TRUE(pdb_write_(&written, archive, "", 0));
    DB_BIT_SETTING_ARRAY_SHELL* read = nullptr;
    ASSERT_TRUE(pdb_read_(read, archive, ""));
    std::unique_ptr<DB_BIT_SETTING_ARRAY_SHELL> const owner(read);
    EXPECT_EQ(read->m_data, written.m_data);
}

TEST(BitSetting, ASignalSettingSurvivesItsCompilerArchive) {
    DB_SIGNAL_SETTING written;
    written.m_signal = "lab_clk[2]";
    written.m_setting = true;
    PDB_ARCHIVE archive("signal");
    ASSERT_TRUE(pdb_write_(&written, archive, "", 0));
    DB_SIGNAL_SETTING* read = nullptr;
    ASSERT_TRUE(pdb_read_(read, archive, ""));
    std::unique_ptr<DB_SIGNAL_SETTING> const owner(read);
    EXPECT_EQ(read->m_signal, "lab_clk[2]");
    EXPECT_TRUE(read->m_setting);
}

TEST(Layout, HashesFoldTheFieldTypesFromEachClassesSeed) {
    // Worked by hand from the rule: a built-in field of n bytes gives (h ^ n) * P, a pointer the type's
    // name hash times P.
    constexpr std::uint32_t P = PDB_HASH_PRIME;
    // Traced field by field: the four-byte member turns the seed h into (h ^ 4) * P, then the
    // one-byte member turns that into (that ^ 1) * P. The arithmetic is unsigned and 32 bits wide,
    // so it wraps, and swapping the two fields would give another hash.
    EXPECT_EQ(DB_BIT_SETTING().pdb_class_body_hash(), ((0x7b15e402u ^ 4u) * P ^ 1u) * P);
    // The handle folds a single field, the pointer to its body, so one multiplication by P is
    // enough.
    EXPECT_EQ(DEV_PORT_DESC(new DEV_PORT_DESC_BODY).pdb_class_body_hash(),
              pdb_type_id_hash(0x5b80c4e1u, typeid(DEV_PORT_DESC_BODY)) * P);
    // Two descriptor handles of different classes must differ in hash, or the layout of one could
    // pass for the other's.
    EXPECT_NE(DEV_LOCATION_DESC(new DEV_LOCATION_DESC_BODY).pdb_class_body_hash(),
              DEV_PORT_DESC(new DEV_PORT_DESC_BODY).pdb_class_body_hash());
}

} // namespace
