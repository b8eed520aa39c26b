#include "ddb/dev/model/dev_value_conversions.h"
#include "host/names/dev_basic_info_keys.h"
#include "host/names/dev_element_desc_keys.h"
#include "host/names/dev_port_desc_keys.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

constexpr auto INPUT_TYPE = DEV_PORT_DESC_INT_INPUT_PORT_TYPE;
constexpr auto MULTI_PURPOSE = DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES;
constexpr auto PLACEMENTS = DEV_BASIC_INFO_2D_INT_ELEMENT_PLACEMENTS;

TEST(ValueConversions, IntTextsAreNumbersFirstThenTheKeysValueNames) {
    struct CASE {
        char const* text;
        bool converts;
        int value;
    };
    CASE const cases[] = {
        {"42", true, 42},     {"-7", true, -7},
        {"-", true, 0},       {"1-2", true, 1},
        {"", true, 0},        {"CLK", true, DB_IPORT_CLK},
        {"IPORT_5", true, 5}, {"PORTADATAOUT", false, 99},
        {"clk", false, 99},   {"99999999999", true, 2147483647},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.text);
        int value = 99;
        EXPECT_EQ(dev_interface_value_string_to_int(INPUT_TYPE, c.text, &value), c.converts);
        EXPECT_EQ(value, c.value);
    }
    // A key without value names takes numbers only.
    int value = 5;
    EXPECT_FALSE(dev_interface_value_string_to_int(DEV_ELEMENT_DESC_INT_CDB_RE_TYPE, "CLK", &value));
    EXPECT_EQ(value, 5);
}

TEST(ValueConversions, TablesNeedTheOuterBracesAndNameTheirCellsByPlace) {
    struct CASE {
        char const* text;
        bool converts;
        DEV_2D_INT_ARRAY rows;
    };
    CASE const cases[] = {
        {"{{LAB, 2}, {MLAB,1}}", true, {{227, 2}, {228, 1}}},
        {"{ { 1 2 } { 3 }}", true, {{1, 2}, {3}}},
        {"{{}}", true, {{}}},
        {"{1, 2}", true, {}},
        {"", true, {}},
        {"{{1, 2}, {3, 4", true, {{1, 2}, {3, 4}}},
        // Names hold only in their column: the second column is plain numbers.
        {"{{1, LAB}}", false, {{1, -1}}},
        {"{{1, 2}, {X}, {3}}", false, {{1, 2}, {-1}, {}}},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.text);
        DEV_2D_INT_ARRAY rows{{9}};
        testing::internal::CaptureStdout();
        EXPECT_EQ(dev_interface_value_string_to_2d_int(MULTI_PURPOSE, c.text, &rows), c.converts);
        std::string const printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(printed.empty(), c.converts);
    }

    testing::internal::CaptureStdout();
    DEV_2D_INT_ARRAY rows;
    dev_interface_value_string_to_2d_int(MULTI_PURPOSE, "{{1, 2}, {X}}", &rows);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "FOO--------------X\n");
}

TEST(ValueConversions, TablesWriteNamesWhereTheirPlaceHasThemAndReadBack) {
    struct CASE {
        DEV_2D_INT_ARRAY rows;
        char const* space;
        char const* text;
    };
    CASE const cases[] = {
        {{{0, 24}, {1802}}, " ", "{ { 0 24 } { 1802 }}"},
        {{{1801}}, " ", "{ { GENERIC }}"},
        {{}, " ", "{}"},
        {{{227, 13, 15}, {}, {228, 30}}, "\n\t", "{\n\t{ LAB X SUB_LOC }\n\t{ }\n\t{ MLAB 30 }}"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = "replaced";
        dev_2d_int_interface_enum_value_to_string(c.rows, PLACEMENTS, c.space, &text);
        EXPECT_EQ(text, c.text);
        DEV_2D_INT_ARRAY read;
        EXPECT_TRUE(dev_interface_value_string_to_2d_int(PLACEMENTS, text, &read));
        EXPECT_EQ(read, c.rows);
    }
}

TEST(ValueConversions, MapsSplitEachItemIntoExactlyTwoWords) {
    VTL_HASH<std::string, std::string, VTL_STL_STRING_OPS> hash;
    hash["stale"] = "x";
    EXPECT_TRUE(dev_string_to_string_hash("{a -> b, \"c\" -> \"d\", a->e}", hash));
    EXPECT_EQ(hash.size(), 2u);
    EXPECT_EQ(hash["a"], "e");
    EXPECT_EQ(hash["c"], "d");

    EXPECT_TRUE(dev_string_to_string_hash("{,}", hash));
    EXPECT_TRUE(hash.empty());

    EXPECT_FALSE(dev_string_to_string_hash("{a -> b, c, d -> e}", hash));
    EXPECT_EQ(hash.size(), 1u);
    EXPECT_FALSE(dev_string_to_string_hash("{a->b->c}", hash));

    std::string key;
    std::string value;
    EXPECT_FALSE(dev_extract_hash_key_and_value("a b", key, value));
    EXPECT_FALSE(dev_extract_hash_key_and_value("a ->", key, value));
    EXPECT_TRUE(dev_extract_hash_key_and_value(" vcc -> 1 ", key, value));
    EXPECT_EQ(key, "vcc");
    EXPECT_EQ(value, "1");
}

TEST(ValueConversions, NumberListsReadEveryExponentAndStopAtAWord) {
    std::vector<double> values{7};
    EXPECT_TRUE(dev_string_to_vec_double("{1, 2.5e3, 1.5D+3, -2d-1}", values));
    EXPECT_EQ(values, (std::vector<double>{1, 2500, 1500, -0.2}));
    EXPECT_TRUE(dev_string_to_vec_double("{}", values));
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(dev_string_to_vec_double("{1, x, 3}", values));
    EXPECT_EQ(values, (std::vector<double>{1, -1}));
}

TEST(ValueConversions, StringListsKeepWhatQuotesEnclose) {
    struct CASE {
        char const* text;
        bool converts;
        std::vector<std::string> items;
    };
    CASE const cases[] = {
        {"{a, , b}", true, {"a", "b"}},
        {"{\"x y\"}", true, {"x y"}},
        {"{\"a, b\", c}", true, {"a, b", "c"}},
        {"{\"\", d}", true, {"", "d"}},
        {"{}", true, {}},
        {"{\"a, b}", false, {"a, "}},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> items{"stale"};
        EXPECT_EQ(dev_string_to_vec_string(c.text, items), c.converts);
        EXPECT_EQ(items, c.items);
    }
}

TEST(ValueConversionsDeathTest, NullOutputsAreFatal) {
    std::string text;
    EXPECT_FATAL(dev_interface_value_string_to_int(INPUT_TYPE, "1", nullptr), "int_value != NULL");
    EXPECT_FATAL(dev_interface_value_string_to_2d_int(MULTI_PURPOSE, "{}", nullptr), "int_2d_result != NULL");
    EXPECT_FATAL(dev_2d_int_interface_enum_value_to_string({}, MULTI_PURPOSE, nullptr, &text),
                 "space_str != NULL && str_result != NULL");
    EXPECT_FATAL(dev_2d_int_interface_enum_value_to_string({}, MULTI_PURPOSE, " ", nullptr),
                 "space_str != NULL && str_result != NULL");
}

} // namespace
