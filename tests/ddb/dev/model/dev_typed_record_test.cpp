#include "ddb/dev/model/dev_typed_record.h"
#include "host/names/dev_port_desc_keys.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using BOOLS = DEV_TYPED_FIELDS<DEV_BOOL_KIND, DEV_PORT_DESC_BOOL_DATA_ENUM>;
using INTS = DEV_TYPED_FIELDS<DEV_INT_KIND, DEV_PORT_DESC_INT_DATA_ENUM>;
using ENUMS = DEV_TYPED_FIELDS<DEV_ENUM_KIND, DEV_PORT_DESC_INT_DATA_ENUM>;
using STRINGS = DEV_TYPED_FIELDS<DEV_STRING_KIND, DEV_PORT_DESC_STRING_DATA_ENUM>;
using TABLES = DEV_TYPED_FIELDS<DEV_2D_INT_KIND, DEV_PORT_DESC_STRING_DATA_ENUM>;
using NAMED_INTS = DEV_TYPED_FIELDS<DEV_INT_KIND, DEV_PORT_DESC_INT_DATA_ENUM, DEV_UNSET_NAMES_THE_KEY>;

template <class KEY>
KEY key(int number) {
    return static_cast<KEY>(number);
}

constexpr auto OUTPUT = DEV_PORT_DESC_INT_OUTPUT_PORT_TYPE;

TEST(TypedFields, NothingIsSetUntilItIsStoredAndThenOnlyThatKey) {
    INTS ints;
    for (int k = -1; k <= 6; ++k)
        EXPECT_FALSE(ints.is_valid(key<DEV_PORT_DESC_INT_DATA_ENUM>(k))) << k;

    ints.set(OUTPUT, 0);
    ints.set(key<DEV_PORT_DESC_INT_DATA_ENUM>(5), -7);
    std::vector<int> set_keys;
    for (int k = 0; k < 6; ++k) {
        if (ints.is_valid(key<DEV_PORT_DESC_INT_DATA_ENUM>(k)))
            set_keys.push_back(k);
    }
    EXPECT_EQ(set_keys, (std::vector<int>{1, 5}));
    EXPECT_EQ(ints.get(OUTPUT), 0);
    EXPECT_EQ(ints.get(key<DEV_PORT_DESC_INT_DATA_ENUM>(5)), -7);

    ints.set(key<DEV_PORT_DESC_INT_DATA_ENUM>(5), 12);
    EXPECT_EQ(ints.get(key<DEV_PORT_DESC_INT_DATA_ENUM>(5)), 12);
}

TEST(TypedFields, TheAnsweringReadWritesOnlyWhatIsSet) {
    BOOLS bools;
    bool flag = true;
    EXPECT_FALSE(bools.get(key<DEV_PORT_DESC_BOOL_DATA_ENUM>(1), &flag));
    EXPECT_TRUE(flag);
    bools.set(key<DEV_PORT_DESC_BOOL_DATA_ENUM>(1), false);
    EXPECT_TRUE(bools.get(key<DEV_PORT_DESC_BOOL_DATA_ENUM>(1), &flag));
    EXPECT_FALSE(flag);

    STRINGS strings;
    std::string text = "kept";
    EXPECT_FALSE(strings.get(key<DEV_PORT_DESC_STRING_DATA_ENUM>(7), &text));
    EXPECT_FALSE(strings.get(key<DEV_PORT_DESC_STRING_DATA_ENUM>(-1), &text));
    EXPECT_EQ(text, "kept");
}

TEST(TypedFields, StoredValuesAreCopies) {
    std::string name = "dataa";
    DEV_2D_INT_ARRAY rows{{1, 2}, {}, {3}};
    STRINGS strings;
    TABLES tables;
    strings.set(DEV_PORT_DESC_STRING_DEBUG_NAME, name);
    tables.set(DEV_PORT_DESC_STRING_DEBUG_NAME, rows);
    name = "other";
    rows.clear();
    EXPECT_EQ(strings.get(DEV_PORT_DESC_STRING_DEBUG_NAME), "dataa");
    EXPECT_EQ(tables.get(DEV_PORT_DESC_STRING_DEBUG_NAME), (DEV_2D_INT_ARRAY{{1, 2}, {}, {3}}));
}

TEST(TypedFields, ClearingForgetsEveryKeyAndRestoresTheInitialValues) {
    ENUMS enums;
    EXPECT_EQ(enums.values()[3], -1);
    enums.set(key<DEV_PORT_DESC_INT_DATA_ENUM>(3), 40);
    BOOLS bools;
    bools.set(key<DEV_PORT_DESC_BOOL_DATA_ENUM>(0), true);

    enums.clear();
    bools.clear();
    EXPECT_FALSE(enums.is_valid(key<DEV_PORT_DESC_INT_DATA_ENUM>(3)));
    EXPECT_EQ(enums.values()[3], -1);
    EXPECT_EQ(bools.values(), VTL_BOOL_VECTOR(2));
    EXPECT_EQ(bools.validity(), VTL_BOOL_VECTOR(2));
}

TEST(TypedFields, HandleAndBodyMacrosForwardEveryForm) {
    struct BODY {
        using FIELDS = INTS;
        DEV_TYPED_BODY_ACCESS(int, FIELDS, m_int_data)
        FIELDS m_int_data;
    };
    struct HANDLE {
        DEV_TYPED_HANDLE_ACCESS(int, BODY::FIELDS)
        BODY* m_body;
    };
    BODY body;
    HANDLE const handle{&body};
    body.set_int_data(OUTPUT, 9);
    int out = 0;
    EXPECT_TRUE(handle.is_valid_int_enum(OUTPUT));
    EXPECT_EQ(handle.get_int_data(OUTPUT), 9);
    EXPECT_TRUE(handle.get_int_data(OUTPUT, &out));
    EXPECT_EQ(out, 9);
    EXPECT_FALSE(handle.get_int_data(DEV_PORT_DESC_INT_INPUT_PORT_TYPE, &out));
}

TEST(TypedFieldsDeathTest, OutOfRangeAndUnsetKeysAreFatal) {
    struct CASE {
        char const* what;
        std::function<void()> statement;
        char const* message;
    };
    CASE const cases[] = {
        {"set past MAX", [] { INTS().set(key<DEV_PORT_DESC_INT_DATA_ENUM>(6), 1); },
         "key >= 0 && key < DEV_PORT_DESC_INT_DATA_MAX"},
        {"set a negative key", [] { STRINGS().set(key<DEV_PORT_DESC_STRING_DATA_ENUM>(-1), ""); },
         "key >= 0 && key < DEV_PORT_DESC_STRING_DATA_MAX"},
        {"get past MAX", [] { BOOLS().get(key<DEV_PORT_DESC_BOOL_DATA_ENUM>(2)); },
         "key >= 0 && key < DEV_PORT_DESC_BOOL_DATA_MAX"},
        {"unset bool", [] { BOOLS().get(key<DEV_PORT_DESC_BOOL_DATA_ENUM>(0)); },
         "this->is_valid_bool_enum(key)"},
        {"unset int", [] { INTS().get(OUTPUT); }, "this->is_valid_int_enum(key)"},
        {"unset enum", [] { ENUMS().get(OUTPUT); }, "this->is_valid_enum_enum(key)"},
        {"unset string", [] { STRINGS().get(DEV_PORT_DESC_STRING_DEBUG_NAME); },
         "this->is_valid_string_enum(key)"},
        {"unset table", [] { TABLES().get(DEV_PORT_DESC_STRING_DEBUG_NAME); },
         "this->is_valid_2d_int_enum(key)"},
        {"unset, named", [] { NAMED_INTS().get(OUTPUT); },
         "Key not defined in data file: INT_OUTPUT_PORT_TYPE"},
        {"unset, unnamed key", [] { NAMED_INTS().get(key<DEV_PORT_DESC_INT_DATA_ENUM>(4)); },
         "Key not defined in data file: INT_KEY_4"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FATAL(c.statement(), c.message);
    }
}

} // namespace
