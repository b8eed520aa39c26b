/*
 * Checks the translation between port map types and their names, and the single translator object
 * behind it. Names are looked up in any letter case, types give a debug string but no user string,
 * and values outside the enum are fatal. The death tests measure booked memory in fresh processes
 * to show that the translator is made by the first lookup and then reused.
 */
#include "h/u2b2_cdb_u2b2_port_map_type_enum_translator_auto.h"
#include "host/core/mem_manager.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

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
    // An unknown name gives -1, so existence is the same as a value of 0 or more. A trailing
    // space, a missing underscore or an empty text is enough to miss.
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
    // The translator takes the plain number, here 0 for TIMING, and gives the same null as the
    // typed function.
    EXPECT_EQ(vtl_get_translator(TOP_LEVEL)->get_user_string(0), nullptr);
}

TEST(PortMapTypeTranslator, IsOneObjectForTheProcess) {
    // The argument only selects the enum's translator by its type; its value makes no difference.
    VTL_ENUM_TRANSLATOR* const first = vtl_get_translator(TIMING);
    EXPECT_EQ(vtl_get_translator(TOP_LEVEL), first);
    EXPECT_EQ(U2B2_CDB_U2B2_PORT_MAP_TYPE_ENUM_TRANSLATOR::get_instance(), first);
}

/// Each case runs in a new process (the death tests re-run this program), where nothing has made the
/// translator yet: the first call books its memory, and a later call books nothing.
TEST(PortMapTypeTranslatorDeath, TheFirstCallOfAnyFunctionMakesIt) {
    std::string const style = GTEST_FLAG_GET(death_test_style);
    // The threadsafe style runs the program anew for each death test. A plain fork would inherit a
    // translator that an earlier test had already made, and the memory would not grow.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct CASE {
        char const* what;
        std::function<void()> call;
    };
    CASE const cases[] = {
        {"the debug string", [] { u2b2_cdb_get_debug_string(TOP_LEVEL); }},
        {"the user string", [] { u2b2_cdb_get_user_string(TIMING); }},
        {"the kind of a name", [] { u2b2_cdb_get_u2b2_port_map_type_enum_by_string("timing"); }},
        {"the existence of a name", [] { u2b2_cdb_exists_u2b2_port_map_type_enum_by_string("x"); }},
        {"the translator of the kind", [] { vtl_get_translator(TIMING); }},
    };
    for (CASE const& each : cases) {
        // Memory must grow on the first call and stay level through the second call and the direct
        // request for the translator. The exit code carries the verdict out of the child.
        EXPECT_EXIT(
            {
                auto const before = MEM_MANAGER::current_total_memory();
                each.call();
                auto const made = MEM_MANAGER::current_total_memory();
                each.call();
                vtl_get_translator(TOP_LEVEL);
                bool const is_made_once = made > before && MEM_MANAGER::current_total_memory() == made;
                std::_Exit(is_made_once ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << each.what;
    }
    // The start-up hook has nothing to do: it makes nothing, and the first lookup still makes the translator.
    EXPECT_EXIT(
        {
            auto const before = MEM_MANAGER::current_total_memory();
            u2b2_initialize_translators();
            bool const hook_made_nothing = MEM_MANAGER::current_total_memory() == before;
            EXPECT_STREQ(u2b2_cdb_get_debug_string(TIMING), "TIMING");
            bool const lookup_made_it = MEM_MANAGER::current_total_memory() > before;
            std::_Exit(hook_made_nothing && lookup_made_it ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // The style is a global flag, so the saved value is put back for the tests that follow.
    GTEST_FLAG_SET(death_test_style, style);
}

TEST(PortMapTypeTranslatorDeath, RefusesValuesOfNoKind) {
    // Covers the first number past the two types, the -1 that a failed name lookup returns, and a
    // number far outside.
    for (int const value : {2, -1, 1000})
        EXPECT_FATAL(u2b2_cdb_get_debug_string(static_cast<U2B2_PORT_MAP_TYPE_ENUM>(value)),
                     ": The calling function has passed an illegal U2B2_PORT_MAP_TYPE_ENUM.\n")
            << value;
}

} // namespace
