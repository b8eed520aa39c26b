#include "h/u2b2_cdb_u2b2_port_map_type_enum_translator_auto.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

namespace {

TEST(PortMapTypeTranslator, FindsTheTwoNamesWithoutRegardToCase) {
    struct CASE {
        char const* name;
        int value;
    };
    CASE const cases[] = {
        {"TIMING", 0},    {"timing", 0},    {"Timing", 0},     {"TOP_LEVEL", 1}, {"top_level", 1},
        {"ToP_lEvEl", 1}, {"TOPLEVEL", -1}, {"top-level", -1}, {"TIMING ", -1},  {"", -1},
    };
    for (CASE const& each : cases) {
        EXPECT_EQ(u2b2_cdb_get_u2b2_port_map_type_enum_by_string(each.name), each.value) << each.name;
        EXPECT_EQ(u2b2_cdb_exists_u2b2_port_map_type_enum_by_string(each.name), each.value >= 0) << each.name;
        EXPECT_EQ(vtl_get_translator(TIMING)->get_int_by_string(each.name), each.value) << each.name;
    }
}

TEST(PortMapTypeTranslator, NamesEachKindForCodeButNotForUsers) {
    EXPECT_STREQ(u2b2_cdb_get_debug_string(TIMING), "TIMING");
    EXPECT_STREQ(u2b2_cdb_get_debug_string(TOP_LEVEL), "TOP_LEVEL");
    EXPECT_EQ(u2b2_cdb_get_user_string(TIMING), nullptr);
    EXPECT_EQ(u2b2_cdb_get_user_string(TOP_LEVEL), nullptr);
    EXPECT_EQ(vtl_get_translator(TOP_LEVEL)->get_user_string(0), nullptr);
}

TEST(PortMapTypeTranslator, IsOneObjectForTheProcess) {
    VTL_ENUM_TRANSLATOR* const first = vtl_get_translator(TIMING);
    EXPECT_EQ(vtl_get_translator(TOP_LEVEL), first);
    EXPECT_EQ(U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR::get_instance(), first);
}

TEST(PortMapTypeTranslatorDeath, RefusesValuesOfNoKind) {
    for (int const value : {2, -1, 1000})
        EXPECT_FATAL(u2b2_cdb_get_debug_string(static_cast<U2B2_PORT_MAP_TYPE_ENUM>(value)),
                     ": The calling function has passed an illegal U2B2_PORT_MAP_TYPE_ENUM.\n")
            << value;
}

} // namespace
