#include "host/names/name_table.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <dlfcn.h>

TEST(NameTable, AMistakeInATableIsFatalWhenItIsBuilt) {
    struct CASE {
        char const* mistake;
        std::vector<NAME_ROW> rows;
        char const* message;
    };
    NAME_RULES const rules{
        .first = 1, .last = 9, .unknown = 0, .prefix = "DEV_COLOUR_", .unnamed = "COLOUR_"};
    CASE const cases[] = {
        {"a number twice",
         {{.enumerator = "DEV_COLOUR_RED", .number = 1}, {.enumerator = "DEV_COLOUR_CRIMSON", .number = 1}},
         "number 1 is both RED and CRIMSON"},
        {"a number twice outside the legal ones",
         {{.enumerator = "DEV_COLOUR_GENERIC", .number = 10}, {.enumerator = "DEV_COLOUR_MAX", .number = 10}},
         "number 10 is both GENERIC and MAX"},
        {"a name twice",
         {{.enumerator = "DEV_COLOUR_RED", .number = 1},
          {.enumerator = "DEV_COLOUR_ROT", .number = 2, .identifier = "RED"}},
         "name RED is both 1 and 2"},
        {"a user text that is another's identifier",
         {{.enumerator = "DEV_COLOUR_RED", .number = 1},
          {.enumerator = "DEV_COLOUR_BLUE", .number = 4, .user = "RED"}},
         "name RED is both"},
        {"a user text that a generated name has",
         {{.enumerator = "DEV_COLOUR_RED", .number = 1, .user = "COLOUR_3"}},
         "name COLOUR_3 is both"},
        {"a name outside the legal ones that a legal value has",
         {{.enumerator = "DEV_COLOUR_RED", .number = 1},
          {.enumerator = "DEV_COLOUR_GENERIC", .number = 10, .identifier = "RED"}},
         "name RED is both 1 and 10"},
        {"a user text outside the legal ones that a generated name has",
         {{.enumerator = "DEV_COLOUR_INVALID", .number = 0, .user = "COLOUR_3"}},
         "name COLOUR_3 is both 3 and 0"},
        {"an identifier that is no word",
         {{.enumerator = "DEV_COLOUR_RED", .number = 1, .identifier = "dark red"}},
         "\"dark red\" is no word"},
        {"a name without the prefix",
         {{.enumerator = "COLOUR_RED", .number = 1}},
         "COLOUR_RED does not begin with DEV_COLOUR_"},
    };
    for (auto const& [mistake, rows, message] : cases) {
        SCOPED_TRACE(mistake);
        EXPECT_FATAL(NAME_TABLE("DEV_COLOUR_ENUM", rules, rows),
                     std::string("Bad name table DEV_COLOUR_ENUM: ") + message);
    }
    EXPECT_FATAL(
        NAME_TABLE("KEYS",
                   {.first = 0, .last = 1, .unknown = -1, .prefix = "K_", .unnamed = "KEY_", .kind = "INT_"},
                   std::vector<NAME_ROW>{{.enumerator = "K_BOOL_X", .number = 0}}),
        "Bad name table KEYS: BOOL_X does not begin with INT_");
}

TEST(NameTable, ALibraryWithABadTableStopsAsItLoadsNotAtItsFirstLookup) {
    // A name given twice does not even compile, as an enumerator; a number given twice does, and is caught
    // here.
    std::string const library = build_path("tests/siblings/libbad_names.so");
    EXPECT_FATAL(dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL),
                 "Bad name table BAD_COLOUR_ENUM: number 1 is both RED and CRIMSON");
}
