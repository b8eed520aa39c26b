/*
 * Checks the lookups between enumeration numbers, their identifiers and their user texts in both
 * directions, and the answers given for names and numbers that are not legal. The device
 * enumerations go through the dstr_ functions and the test's data keys through the astr_ ones,
 * while one test walks the name tables beneath both from first to last. The later tests turn to
 * the values held under a key, which are named per key, per list position or per table cell.
 */
#include "host/names/dev_element_enum.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_location_enum.h"
#include "host/names/dev_routing_switch_enum.h"
#include "host/names/dev_trait_enums.h"
#include "tests/host/names/test_names.h"

#include <gmock/gmock.h>

TEST(Translators, FindANumberByItsIdentifierOrItsUserText) {
    EXPECT_EQ(dstr_get_dev_family_enum_by_string("KORBANEL"), DEV_FAMILY_KORBANEL);
    EXPECT_EQ(dstr_get_dev_family_enum_by_string("Heron Classic"), DEV_FAMILY_HERON_CLASSIC);
    // The number is spelled out so that renumbering the row fails here. Identifier and user text
    // lead to the same 13.
    EXPECT_EQ(dstr_get_dev_family_enum_by_string("HERON_CLASSIC"), 13);
    EXPECT_STREQ(dstr_get_debug_string(DEV_FAMILY_HERON_CLASSIC), "HERON_CLASSIC");
    EXPECT_STREQ(dstr_get_user_string(DEV_FAMILY_HERON_CLASSIC), "Heron Classic");
    EXPECT_STREQ(dstr_get_user_string(DEV_ELEMENT_LAB), "LAB") << "without a user text, the identifier";
    EXPECT_EQ(dstr_get_dev_family_trait_enum_by_string("INSTALLED"), 9);
    EXPECT_TRUE(dstr_exists_dev_family_enum_by_string("Korbanel"));
    EXPECT_FALSE(dstr_exists_dev_family_enum_by_string("korbanel")) << "case counts";
}

// The answer for an unknown name differs by enumeration, so a caller that tests for failure must
// know which one applies: 0 for families and traits, the generic member for locations and
// elements, and -1 for routing switches, where 0 is a legal type.
TEST(Translators, AnUnknownNameGivesTheEnumerationsOwnAnswer) {
    struct CASE {
        char const* enumeration;
        int answer;
        int expected;
    };
    CASE const cases[] = {
        {"family", dstr_get_dev_family_enum_by_string("NO_SUCH"), 0},
        {"family trait", dstr_get_dev_family_trait_enum_by_string("NO_SUCH"), 0},
        {"device trait", dstr_get_dev_device_trait_enum_by_string("NO_SUCH"), 0},
        {"part trait", dstr_get_dev_part_trait_enum_by_string(""), 0},
        {"location", dstr_get_dev_location_enum_by_string("NO_SUCH"), DEV_LOCATION_GENERIC},
        {"element", dstr_get_dev_element_enum_by_string("NO_SUCH"), DEV_ELEMENT_GENERIC},
        {"routing switch", dstr_get_dev_routing_switch_enum_by_string("NO_SUCH"), -1},
        {"key", astr_get_test_int_data_enum_by_string("INT_NO_SUCH"), -1},
        // The rows outside the legal range have a text, but it names nothing.
        {"family GENERIC", dstr_get_dev_family_enum_by_string("GENERIC"), 0},
        {"family INVALID", dstr_get_dev_family_enum_by_string("INVALID"), 0},
    };
    for (auto const [enumeration, answer, expected] : cases)
        EXPECT_EQ(answer, expected) << enumeration;
    // Number to text reaches further than text to number: GENERIC has a text here, yet looking
    // that text up as a family gives 0 and the number does not count as valid.
    EXPECT_STREQ(dstr_get_debug_string(DEV_FAMILY_GENERIC), "GENERIC");
    EXPECT_STREQ(dstr_get_debug_string(DEV_ROUTING_SWITCH_INVALID), "INVALID");
    // A number without a row still gives a text, the same one that an INVALID row gives.
    EXPECT_STREQ(dstr_get_debug_string(static_cast<DEV_FAMILY_ENUM>(900)), "INVALID");
    EXPECT_FALSE(dstr_is_valid_dev_family_enum(DEV_FAMILY_GENERIC));
    EXPECT_TRUE(dstr_is_valid_dev_routing_switch_enum(0)) << "switch type 0 is a real one";
    // The generic element is a type that routing elements and delay tables have, so its name is one.
    EXPECT_TRUE(dstr_exists_dev_element_enum_by_string("GENERIC"));
    // This is also the answer for an unknown element name, so only the exists call can tell a real
    // "GENERIC" from a miss.
    EXPECT_EQ(dstr_get_dev_element_enum_by_string("GENERIC"), DEV_ELEMENT_GENERIC);
    EXPECT_FALSE(dstr_exists_dev_element_enum_by_string("MAX"));
}

TEST(Translators, EveryLegalNumberHasAUniqueWordAndTheWordLeadsBack) {
    struct CASE {
        // The address of what names_of returns is kept, so it has to be a reference to a table
        // that outlives the loop. The empty enumeration value passed to it only selects the
        // overload.
        NAME_TABLE const* table;
        char const* generated_example;
        int number;
    };
    CASE const cases[] = {
        {&names_of(DEV_ELEMENT_ENUM{}), "ELEMENT_5", 5},
        {&names_of(DEV_LOCATION_ENUM{}), "LOCATION_22", 22},
        {&names_of(DEV_ROUTING_SWITCH_ENUM{}), "SWITCH_0", 0},
        {&names_of(DEV_PART_TRAIT_ENUM{}), "PART_TRAIT_30", 30},
        {&names_of(TEST_INT_DATA_ENUM{}), "INT_KEY_3", 3},
    };
    for (auto const [table, generated_example, number] : cases) {
        SCOPED_TRACE(generated_example);
        EXPECT_STREQ(table->identifier(number), generated_example);
        std::set<std::string> words;
        // The last number is legal itself, hence the inclusive bound.
        for (int legal = table->first(); legal <= table->last(); ++legal) {
            std::string const word = table->identifier(legal);
            // Uniqueness comes first because find can give only one number for a word: if two rows
            // shared it, one of them could not lead back. A failed ASSERT ends the whole test, so
            // the tables after it go unchecked.
            ASSERT_TRUE(words.insert(word).second) << word << " twice";
            ASSERT_EQ(table->find(word), legal) << word;
        }
    }
}

TEST(Translators, KeyNamesCarryTheirKindsPrefix) {
    EXPECT_STREQ(astr_get_debug_string(TEST_INT_DRIVE), "INT_DRIVE");
    EXPECT_STREQ(astr_get_debug_string(TEST_2D_INT_DRIVE_TABLE), "2D_INT_DRIVE_TABLE");
    // A key without a name of its own gets one made from the prefix, "KEY_" and its number, here
    // 1.
    EXPECT_STREQ(astr_get_debug_string(static_cast<TEST_2D_INT_DATA_ENUM>(1)), "2D_INT_KEY_1");
    EXPECT_EQ(astr_get_test_int_data_enum_by_string("INT_PINS"), TEST_INT_PINS);
    // The prefix is part of the name: "INT_PINS" is found, the bare "PINS" is not.
    EXPECT_EQ(astr_get_test_int_data_enum_by_string("PINS"), -1);
    // The bound is exclusive. With 4 the last legal key is 3, and the bound itself reads as
    // "INVALID" below.
    EXPECT_EQ(ASTR_KEY_TRAITS<TEST_INT_DATA_ENUM>::MAX, 4u);
    EXPECT_EQ(TEST_INT_DATA_MAX, 4);
    EXPECT_STREQ(astr_get_debug_string(TEST_INT_DATA_MAX), "INVALID");
}

TEST(Translators, ValuesAreNamedPerKeyPerPositionAndPerCell) {
    // A single value.
    EXPECT_EQ(astr_get_enum_data_by_string(TEST_INT_DRIVE, "STRONG"), 2);
    // Values accept the same three spellings as enumerations do: the identifier, the user text and
    // the generated word, such as DRIVE_3 for 3.
    EXPECT_EQ(astr_get_enum_data_by_string(TEST_INT_DRIVE, "Weak drive"), 0);
    EXPECT_EQ(astr_get_enum_data_by_string(TEST_INT_DRIVE, "DRIVE_3"), 3);
    EXPECT_EQ(astr_get_enum_data_by_string(TEST_INT_DRIVE, "FEEBLE"), -1);
    EXPECT_FALSE(astr_exists_enum_data_by_string(TEST_INT_PINS, "STRONG")) << "plain numbers have no names";
    EXPECT_EQ(astr_get_enum_data_by_string(TEST_INT_PINS, "STRONG"), -1);

    // The positions of a list.
    EXPECT_TRUE(astr_exists_enum_data_by_string(TEST_INT_DRIVE_PIN_DRIVE, 0, "STRONG"));
    // The positions of one list need not agree: 0 and 2 have named values, 1 has none.
    EXPECT_FALSE(astr_exists_enum_data_by_string(TEST_INT_DRIVE_PIN_DRIVE, 1, "STRONG"));
    EXPECT_EQ(astr_get_enum_data_by_string(TEST_INT_DRIVE_PIN_DRIVE, 2, "WEAK"), 0);
    EXPECT_FALSE(astr_exists_enum_data_by_string(TEST_INT_DRIVE_PIN_DRIVE, 3, "WEAK"));

    // The cells of a table.
    EXPECT_EQ(astr_get_enum_data_by_string(TEST_2D_INT_DRIVE_TABLE, 1, 0, "STRONG"), 2);
    // Each of these two cells differs from (1, 0) in one index only, which shows that both indexes
    // take part in the choice.
    EXPECT_EQ(astr_get_enum_data_by_string(TEST_2D_INT_DRIVE_TABLE, 0, 0, "STRONG"), -1);
    EXPECT_EQ(astr_get_enum_data_by_string(TEST_2D_INT_DRIVE_TABLE, 1, 1, "STRONG"), -1);
}

// A single value falls back to its decimal number, whether its key has no names (484) or the value
// is out of range (7). Positions and cells give the empty text in both situations.
TEST(Translators, AValueWithoutANameGivesTheEmptyTextExceptAsASingleValue) {
    struct CASE {
        char const* place;
        std::function<void(std::string*)> name_of;
        char const* expected;
    };
    CASE const cases[] = {
        {"single named", [](auto* name) { astr_get_enum_data_debug_string(TEST_INT_DRIVE, 2, name); },
         "STRONG"},
        {"single plain", [](auto* name) { astr_get_enum_data_debug_string(TEST_INT_PINS, 484, name); },
         "484"},
        {"single out of range", [](auto* name) { astr_get_enum_data_debug_string(TEST_INT_DRIVE, 7, name); },
         "7"},
        {"position named",
         [](auto* name) { astr_get_enum_data_debug_string(TEST_INT_DRIVE_PIN_DRIVE, 2, 0, name); }, "WEAK"},
        {"position plain",
         [](auto* name) { astr_get_enum_data_debug_string(TEST_INT_DRIVE_PIN_DRIVE, 1, 0, name); }, ""},
        {"cell named",
         [](auto* name) { astr_get_enum_data_debug_string(TEST_2D_INT_DRIVE_TABLE, 1, 0, 2, name); },
         "STRONG"},
        {"cell plain",
         [](auto* name) { astr_get_enum_data_debug_string(TEST_2D_INT_DRIVE_TABLE, 1, 1, 2, name); }, ""},
        {"cell out of range",
         [](auto* name) { astr_get_enum_data_debug_string(TEST_2D_INT_DRIVE_TABLE, 1, 0, -5, name); }, ""},
    };
    for (auto const& [place, name_of, expected] : cases) {
        // The text starts out filled, so a call that returned without writing would fail the rows
        // that expect an empty result.
        std::string name = "left over";
        name_of(&name);
        EXPECT_EQ(name, expected) << place;
    }
}

TEST(Translators, AKeysRowGivesTheKindOfItsValue) {
    EXPECT_EQ(astr_get_enum_value_type(TEST_INT_DRIVE), GEN_TYPE_ENUM);
    EXPECT_EQ(astr_get_enum_value_type(TEST_INT_PINS), GEN_TYPE_INT);
    // GEN_TYPE_NONE is the answer both for a key that holds a list and for a number that is no
    // key, so it does not tell the two apart.
    EXPECT_EQ(astr_get_enum_value_type(TEST_INT_DRIVE_PIN_DRIVE), GEN_TYPE_NONE);
    EXPECT_EQ(astr_get_enum_value_type(static_cast<TEST_INT_DATA_ENUM>(-1)), GEN_TYPE_NONE);
}
