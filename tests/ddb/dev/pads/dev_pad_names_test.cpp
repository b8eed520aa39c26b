/*
 * Checks the text names of the keys under which pad, package, pin, I/O standard and rule records
 * store their data. A template walks one key enumeration from 0 to its MAX, turns each key into
 * its name and looks the key up again by that name; a macro runs it over one enumeration after
 * another. The second test turns stored values into text, where the key, and for lists and tables
 * also the position, decides whether a name comes out. No file is read or written.
 */
#include "host/names/dev_current_strength_enum.h"
#include "host/names/dev_io_standard_desc_keys.h"
#include "host/names/dev_pad_info_keys.h"
#include "host/names/dev_pad_keys.h"
#include "host/names/dev_pkg_info_keys.h"

#include <gmock/gmock.h>

#include <string>

namespace {

/// Every key of the enumeration has a name that begins with the kind's prefix and leads back to the key.
template <class KEY>
void expect_every_key_named(std::string const& kind, std::string const& enumeration) {
    SCOPED_TRACE(enumeration);
    // Casting plain numbers also reaches the keys that this test does not spell out; MAX is the
    // bound and not a key.
    for (unsigned k = 0; k < ASTR_KEY_TRAITS<KEY>::MAX; ++k) {
        std::string const name = astr_get_debug_string(static_cast<KEY>(k));
        EXPECT_TRUE(name.starts_with(kind)) << name;
        // STRING_HASH_ begins with STRING_, so the prefix check alone would let a hash key pass
        // among plain string keys. With kind STRING_HASH_ the left side is false and nothing is
        // forbidden.
        EXPECT_FALSE(kind == "STRING_" && name.starts_with("STRING_HASH_")) << name;
        EXPECT_NE(name, "INT_NUM_PINS") << "the pin count line is no key";
        EXPECT_EQ(names_find<KEY>(name), std::optional(static_cast<KEY>(k))) << name;
    }
    // The prefix is a valid one, so the lookup has to reject the whole name and answer nullopt
    // rather than some key.
    EXPECT_EQ(names_find<KEY>(kind + "NO_SUCH_KEY"), std::nullopt);
}

// #ENUM puts the enumeration's own spelling into the trace; the prefix would not do, since BOOL_
// or INT_ recurs across the records.
#define EXPECT_KEYS(ENUM, kind) expect_every_key_named<ENUM>(kind, #ENUM)

TEST(PadNames, EveryKeyOfEveryRecordHasANameOfItsKind) {
    EXPECT_KEYS(DEV_PAD_INFO_BOOL_DATA_ENUM, "BOOL_");
    EXPECT_KEYS(DEV_PAD_INFO_INT_DATA_ENUM, "INT_");
    EXPECT_KEYS(DEV_PAD_INFO_STRING_DATA_ENUM, "STRING_");
    EXPECT_KEYS(DEV_PAD_INFO_VEC_STRING_DATA_ENUM, "VEC_STRING_");
    EXPECT_KEYS(DEV_PAD_INFO_VEC_INT_DATA_ENUM, "VEC_INT_");
    EXPECT_KEYS(DEV_PAD_INFO_2D_INT_DATA_ENUM, "2D_INT_");
    EXPECT_KEYS(DEV_PAD_BOOL_DATA_ENUM, "BOOL_");
    EXPECT_KEYS(DEV_PAD_INT_DATA_ENUM, "INT_");
    EXPECT_KEYS(DEV_PAD_STRING_DATA_ENUM, "STRING_");
    EXPECT_KEYS(DEV_PAD_2D_INT_DATA_ENUM, "2D_INT_");
    EXPECT_KEYS(DEV_PAD_STRING_HASH_DATA_ENUM, "STRING_HASH_");
    EXPECT_KEYS(DEV_IO_STANDARD_DESC_BOOL_DATA_ENUM, "BOOL_");
    EXPECT_KEYS(DEV_IO_STANDARD_DESC_INT_DATA_ENUM, "INT_");
    EXPECT_KEYS(DEV_IO_STANDARD_DESC_STRING_DATA_ENUM, "STRING_");
    EXPECT_KEYS(DEV_IO_STANDARD_DESC_2D_INT_DATA_ENUM, "2D_INT_");
    EXPECT_KEYS(DEV_IO_RULE_BOOL_DATA_ENUM, "BOOL_");
    EXPECT_KEYS(DEV_IO_RULE_INT_DATA_ENUM, "INT_");
    EXPECT_KEYS(DEV_IO_RULE_STRING_DATA_ENUM, "STRING_");
    EXPECT_KEYS(DEV_PKG_INFO_BOOL_DATA_ENUM, "BOOL_");
    EXPECT_KEYS(DEV_PKG_INFO_INT_DATA_ENUM, "INT_");
    EXPECT_KEYS(DEV_PKG_INFO_STRING_DATA_ENUM, "STRING_");
    EXPECT_KEYS(DEV_PKG_INFO_2D_INT_DATA_ENUM, "2D_INT_");
    EXPECT_KEYS(DEV_PKG_INFO_VEC_DOUBLE_DATA_ENUM, "VEC_DOUBLE_");
    EXPECT_KEYS(DEV_PKG_INFO_VEC_INT_DATA_ENUM, "VEC_INT_");
    EXPECT_KEYS(DEV_PIN_BOOL_DATA_ENUM, "BOOL_");
    EXPECT_KEYS(DEV_PIN_INT_DATA_ENUM, "INT_");
    EXPECT_KEYS(DEV_PIN_STRING_DATA_ENUM, "STRING_");
    EXPECT_KEYS(DEV_PIN_VEC_INT_DATA_ENUM, "VEC_INT_");
    EXPECT_KEYS(DEV_PIN_STRING_HASH_DATA_ENUM, "STRING_HASH_");
    EXPECT_STREQ(astr_get_debug_string(DEV_PAD_INFO_INT_PAD_COUNT), "INT_PAD_COUNT");
}

TEST(PadNames, ValuesAreNamedWhereTheirKeySaysAndNumbersElsewhere) {
    std::string text;
    astr_get_enum_data_debug_string(DEV_IO_STANDARD_DESC_INT_IO_STANDARD, DEV_IO_STANDARD_SSTL_15, &text);
    EXPECT_EQ(text, "SSTL_15");
    astr_get_enum_data_debug_string(DEV_IO_RULE_INT_RULE, DEV_IO_RULE_VREF_PER_BANK, &text);
    EXPECT_EQ(text, "VREF_PER_BANK");
    astr_get_enum_data_debug_string(DEV_PKG_INFO_INT_PACKAGE, DEV_PKG_QFP144, &text);
    EXPECT_EQ(text, "QFP144");
    astr_get_enum_data_debug_string(DEV_PAD_INT_BANK, 12, &text);
    EXPECT_EQ(text, "12") << "a plain INT value is its decimal text";
    EXPECT_STREQ(dstr_get_debug_string(DEV_CURRENT_STRENGTH_8MA), "8MA");
    EXPECT_EQ(dstr_get_dev_current_strength_enum_by_string("12MA"), DEV_CURRENT_STRENGTH_12MA);

    // Names by position: the first element of the list, the second column of the table.
    astr_get_enum_data_debug_string(DEV_PAD_INFO_VEC_INT_VREF_PADS, 0, DEV_IO_STANDARD_LVDS, &text);
    EXPECT_EQ(text, "LVDS");
    // text still holds LVDS from the call before, so the empty result also shows that the call
    // replaces old content.
    astr_get_enum_data_debug_string(DEV_PAD_INFO_VEC_INT_VREF_PADS, 1, DEV_IO_STANDARD_LVDS, &text);
    EXPECT_EQ(text, "") << "a list element without a name has the empty text";
    astr_get_enum_data_debug_string(DEV_PAD_INFO_2D_INT_BANK_DEFAULT_STANDARDS, 3, 1, DEV_IO_STANDARD_LVDS,
                                    &text);
    EXPECT_EQ(text, "LVDS");
    // Row and value are as before; the column went from 1 to 0, and with it the name is gone.
    astr_get_enum_data_debug_string(DEV_PAD_INFO_2D_INT_BANK_DEFAULT_STANDARDS, 3, 0, DEV_IO_STANDARD_LVDS,
                                    &text);
    EXPECT_EQ(text, "");
}

} // namespace
