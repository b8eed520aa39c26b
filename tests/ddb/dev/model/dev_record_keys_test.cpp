/*
 * Checks the functions that turn the identifiers of keys and of their values into numbers and
 * back. One test runs a list of samples through the existence check, the lookup and the reverse
 * naming of the enumeration they belong to. The other covers keys whose integer data is itself an
 * enumeration, so that the stored value has a name as well.
 */
#include "host/names/dev_basic_info_keys.h"
#include "host/names/dev_element_desc_keys.h"
#include "host/names/dev_location_desc_keys.h"
#include "host/names/dev_port_desc_keys.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// The stored files name keys by these identifiers, so each must find its number, and each number give it
/// back. Keys without a role of their own are named by kind and number.
TEST(RecordKeys, EveryRecordAndKindNamesItsKeysWithTheKindsPrefix) {
    // One sample key. Each enumeration has conversion functions of its own, so the sample carries
    // them as three callables and a single loop can serve them all.
    struct CASE {
        char const* identifier;
        int number;
        std::function<bool(char const*)> exists;
        std::function<int(char const*)> find;
        std::function<std::string(int)> name;
    };
// Expands to three lambdas separated by commas, which fill exists, find and name in that order.
// The lower-case stem is pasted into the function names: dev_port_desc_int_data gives
// astr_exists_dev_port_desc_int_data_enum_by_string. The upper-case stem gives the enumeration
// type, and the cast to it selects the overload of astr_get_debug_string.
#define KEYS_OF(STEM, lower) \
    [](char const* n) { return astr_exists_##lower##_enum_by_string(n); }, \
        [](char const* n) { return static_cast<int>(astr_get_##lower##_enum_by_string(n)); }, \
        [](int k) { return std::string(astr_get_debug_string(static_cast<STEM##_ENUM>(k))); }
    // Numbers count within one enumeration only: ENUM_DEVICE, INT_ELEMENT_TYPE and
    // INT_LOCATION_TYPE are all 0, so a number means nothing without its record and kind.
    CASE const cases[] = {
        {"ENUM_DEVICE", 0, KEYS_OF(DEV_BASIC_INFO_ENUM_DATA, dev_basic_info_enum_data)},
        {"ENUM_PART", 2, KEYS_OF(DEV_BASIC_INFO_ENUM_DATA, dev_basic_info_enum_data)},
        {"STRING_PART_NAME", 3, KEYS_OF(DEV_BASIC_INFO_STRING_DATA, dev_basic_info_string_data)},
        {"BOOL_KEY_161", 161, KEYS_OF(DEV_BASIC_INFO_BOOL_DATA, dev_basic_info_bool_data)},
        {"INT_KEY_88", 88, KEYS_OF(DEV_BASIC_INFO_INT_DATA, dev_basic_info_int_data)},
        {"2D_INT_ELEMENT_PLACEMENTS", 0, KEYS_OF(DEV_BASIC_INFO_2D_INT_DATA, dev_basic_info_2d_int_data)},
        {"INT_ELEMENT_TYPE", 0, KEYS_OF(DEV_ELEMENT_DESC_INT_DATA, dev_element_desc_int_data)},
        {"INT_CDB_RE_TYPE", 14, KEYS_OF(DEV_ELEMENT_DESC_INT_DATA, dev_element_desc_int_data)},
        {"STRING_LOC_PREFIX", 4, KEYS_OF(DEV_ELEMENT_DESC_STRING_DATA, dev_element_desc_string_data)},
        {"BOOL_IS_MULTI_PURPOSE", 29, KEYS_OF(DEV_ELEMENT_DESC_BOOL_DATA, dev_element_desc_bool_data)},
        {"2D_INT_KEY_34", 34, KEYS_OF(DEV_ELEMENT_DESC_2D_INT_DATA, dev_element_desc_2d_int_data)},
        {"INT_LOCATION_TYPE", 0, KEYS_OF(DEV_LOCATION_DESC_INT_DATA, dev_location_desc_int_data)},
        {"STRING_DEBUG_NAME", 0, KEYS_OF(DEV_LOCATION_DESC_STRING_DATA, dev_location_desc_string_data)},
        {"BOOL_KEY_2", 2, KEYS_OF(DEV_LOCATION_DESC_BOOL_DATA, dev_location_desc_bool_data)},
        {"INT_INPUT_PORT_TYPE", 0, KEYS_OF(DEV_PORT_DESC_INT_DATA, dev_port_desc_int_data)},
        {"INT_OUTPUT_PORT_TYPE", 1, KEYS_OF(DEV_PORT_DESC_INT_DATA, dev_port_desc_int_data)},
        {"STRING_KEY_2", 2, KEYS_OF(DEV_PORT_DESC_STRING_DATA, dev_port_desc_string_data)},
    };
#undef KEYS_OF
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.identifier);
        EXPECT_TRUE(c.exists(c.identifier));
        EXPECT_EQ(c.find(c.identifier), c.number);
        EXPECT_EQ(c.name(c.number), c.identifier);
    }
    // Names are whole and exact: no prefix-less form, no other case, no key past the bound.
    EXPECT_FALSE(astr_exists_dev_port_desc_int_data_enum_by_string("INPUT_PORT_TYPE"));
    EXPECT_FALSE(astr_exists_dev_port_desc_int_data_enum_by_string("int_input_port_type"));
    EXPECT_FALSE(astr_exists_dev_port_desc_int_data_enum_by_string("INT_KEY_6"));
    // This identifier is a real key, but of the location descriptors' strings; each table must
    // know its own keys alone.
    EXPECT_FALSE(astr_exists_dev_element_desc_int_data_enum_by_string("STRING_DEBUG_NAME"));
}

TEST(RecordKeys, EnumerationValuedKeysNameTheirValues) {
    std::string name;
    // The key decides how the number is worded. Here the value's name comes without the DB_ that
    // its enumerator carries.
    astr_get_enum_data_debug_string(DEV_PORT_DESC_INT_INPUT_PORT_TYPE, DB_IPORT_CLK, &name);
    EXPECT_EQ(name, "IPORT_CLK");
    // Under this key the number comes back as its decimal digits.
    astr_get_enum_data_debug_string(DEV_ELEMENT_DESC_INT_CDB_RE_TYPE, 14, &name);
    EXPECT_EQ(name, "14");
    EXPECT_EQ(astr_get_enum_data_by_string(DEV_LOCATION_DESC_INT_LOCATION_TYPE, "SUB_LOC"),
              DEV_LOCATION_SUB_LOC);
    EXPECT_EQ(astr_get_enum_data_by_string(DEV_BASIC_INFO_ENUM_FAMILY, "KORBANEL"), DEV_FAMILY_KORBANEL);
    // A table names its cells by place: element kinds in the first column, location kinds after it.
    EXPECT_EQ(astr_get_enum_data_by_string(DEV_BASIC_INFO_2D_INT_ELEMENT_PLACEMENTS, 3, 0, "LAB"),
              DEV_ELEMENT_LAB);
    // Column 2 holds location kinds, and LAB is an element kind, so the text accepted in column 0
    // is unknown here and gives -1.
    EXPECT_EQ(astr_get_enum_data_by_string(DEV_BASIC_INFO_2D_INT_ELEMENT_PLACEMENTS, 3, 2, "LAB"), -1);
    // The arguments after the key are row 0, column 1 and value 0. The string still holds "14"
    // from above, so the empty result shows that it is overwritten even when there is no name to
    // give.
    astr_get_enum_data_debug_string(DEV_BASIC_INFO_2D_INT_ELEMENT_PLACEMENTS, 0, 1, 0, &name);
    EXPECT_EQ(name, "");
}

} // namespace
