// Which option a word means to each command of the post-fit package, and the data handed to the parser.

#include "db/u2b2/tcl/u2b2_cdb_tcl_args_auto.h"
#include "host/core/ztcl_args.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using WORD_TO_OPTION = int (*)(char const*);

// What one command is expected to understand. The tests below walk over these rows instead of
// repeating the checks for each command.
struct COMMAND_WORDS {
    char const* m_command;
    // The option words of this command. Positional arguments such as filename and location do not
    // belong here, because they are not typed as options.
    WORD_TO_OPTION m_translate;
    /// The command's named arguments, besides the three help options.
    std::vector<U2B2_CDB_AUTO_ARGUMENT_ENUM> m_named;
    // The number of shortened words the command accepts. The two longer help options alone give 2
    // + 8 = 10, and -atom_id adds 6, which makes 16 for u2b2_set_location.
    unsigned m_abbreviations;
};

// Rows stand in slot order. Two tests below use the row number as the slot of a command, so a row
// in the wrong place compares one command with the tables of another.
COMMAND_WORDS const s_commands[] = {
    {"u2b2_load_post_fit_db", u2b2_cdb_auto_get_u2b2_load_post_fit_db_argument_enum_by_string, {}, 10},
    {"u2b2_read_atom_netlist", u2b2_cdb_auto_get_u2b2_read_atom_netlist_argument_enum_by_string, {}, 10},
    {"u2b2_read_re_netlist", u2b2_cdb_auto_get_u2b2_read_re_netlist_argument_enum_by_string, {}, 10},
    {"u2b2_write_re_netlist", u2b2_cdb_auto_get_u2b2_write_re_netlist_argument_enum_by_string, {}, 10},
    {"u2b2_set_location",
     u2b2_cdb_auto_get_u2b2_set_location_argument_enum_by_string,
     {U2B2_CDB_AUTO_ARGUMENT_ATOM_ID},
     16},
    {"u2b2_atom_netlist_proxy_test",
     u2b2_cdb_auto_get_u2b2_atom_netlist_proxy_test_argument_enum_by_string,
     {},
     10},
    {"get_port_mapping",
     u2b2_cdb_auto_get_get_port_mapping_argument_enum_by_string,
     {U2B2_CDB_AUTO_ARGUMENT_ATOM_ID, U2B2_CDB_AUTO_ARGUMENT_OFFSET, U2B2_CDB_AUTO_ARGUMENT_PORT,
      U2B2_CDB_AUTO_ARGUMENT_TIMING, U2B2_CDB_AUTO_ARGUMENT_TOP_LEVEL},
     35},
    {"get_all_port_mappings",
     u2b2_cdb_auto_get_get_all_port_mappings_argument_enum_by_string,
     {U2B2_CDB_AUTO_ARGUMENT_TIMING, U2B2_CDB_AUTO_ARGUMENT_TOP_LEVEL},
     21},
    {"run_port_map_check",
     u2b2_cdb_auto_get_run_port_map_check_argument_enum_by_string,
     {U2B2_CDB_AUTO_ARGUMENT_TIMING, U2B2_CDB_AUTO_ARGUMENT_TOP_LEVEL},
     21},
};

/// The abbreviations of each option as the package's documentation lists them, written out by hand.
std::map<U2B2_CDB_AUTO_ARGUMENT_ENUM, std::vector<std::string>> const s_abbreviations = {
    {U2B2_CDB_AUTO_ARGUMENT_HELP, {"he", "hel"}},
    {U2B2_CDB_AUTO_ARGUMENT_LONG_HELP, {"l", "lo", "lon", "long", "long_", "long_h", "long_he", "long_hel"}},
    {U2B2_CDB_AUTO_ARGUMENT_ATOM_ID, {"a", "at", "ato", "atom", "atom_", "atom_i"}},
    {U2B2_CDB_AUTO_ARGUMENT_OFFSET, {"o", "of", "off", "offs", "offse"}},
    {U2B2_CDB_AUTO_ARGUMENT_PORT, {"p", "po", "por"}},
    {U2B2_CDB_AUTO_ARGUMENT_TIMING, {"ti", "tim", "timi", "timin"}},
    {U2B2_CDB_AUTO_ARGUMENT_TOP_LEVEL, {"to", "top", "top_", "top_l", "top_le", "top_lev", "top_leve"}},
};

/// Every prefix of every name, and a few words that are no prefix at all.
std::set<std::string> every_word() {
    // Near misses: t is shared by timing and top_level, and the others differ from real words in
    // case, a trailing blank, an extra letter or a leading dash. The name location exists in the
    // shared table but is no option of a command.
    std::set<std::string> words = {"t",          "TIMING",  "Help", "timing ",
                                   "top_levels", "-timing", "x",    "location"};
    // The shared table names the options of all commands together, so each command is also asked
    // about words that belong to another.
    for (char const* name : U2B2_CDB_AUTO_TRANSLATOR::m_argument_enum_string_table) {
        std::string const text(name);
        // Full names are included. The empty prefix is left out because an empty word has its own
        // result, which is checked separately.
        for (std::size_t length = 1; length <= text.size(); ++length)
            words.insert(text.substr(0, length));
    }
    return words;
}

TEST(U2b2CdbOptions, EachCommandKnowsItsOwnWordsAndTheirAbbreviationsOnly) {
    for (COMMAND_WORDS const& command : s_commands) {
        SCOPED_TRACE(command.m_command);
        // Starts with the help words, which every command knows, and is then extended by the
        // command's own options. Whatever is still absent at the end must translate to 0.
        std::map<std::string, int> expected = {
            {"h", U2B2_CDB_AUTO_ARGUMENT_H},
            {"help", U2B2_CDB_AUTO_ARGUMENT_HELP},
            {"long_help", U2B2_CDB_AUTO_ARGUMENT_LONG_HELP},
        };
        // The option h is not an owner: a name of one letter has no shorter form.
        std::vector<U2B2_CDB_AUTO_ARGUMENT_ENUM> owners = {U2B2_CDB_AUTO_ARGUMENT_HELP,
                                                           U2B2_CDB_AUTO_ARGUMENT_LONG_HELP};
        for (U2B2_CDB_AUTO_ARGUMENT_ENUM const named : command.m_named) {
            expected[u2b2_cdb_auto_get_string_by_argument_enum(named)] = named;
            owners.push_back(named);
        }
        for (U2B2_CDB_AUTO_ARGUMENT_ENUM const owner : owners) {
            if (auto const found = s_abbreviations.find(owner); found != s_abbreviations.end())
                for (std::string const& abbreviation : found->second)
                    expected[abbreviation] = owner;
        }
        for (std::string const& word : every_word()) {
            auto const found = expected.find(word);
            // The same word can differ between commands: a means atom_id to u2b2_set_location and
            // 0 to run_port_map_check.
            EXPECT_EQ(command.m_translate(word.c_str()), found == expected.end() ? 0 : found->second)
                << "word " << word;
        }
        // An empty or missing word is kept apart from an unknown one, which gives 0.
        EXPECT_EQ(command.m_translate(""), U2B2_CDB_AUTO_ARGUMENT_NO_WORD);
        EXPECT_EQ(command.m_translate(nullptr), U2B2_CDB_AUTO_ARGUMENT_NO_WORD);
    }
    // The abbreviation lookup holds shortened words alone. Full names are matched elsewhere, so
    // asking it for a complete name finds nothing.
    EXPECT_EQ(
        U2B2_CDB_AUTO_GET_PORT_MAPPING_TRANSLATOR::get_instance().get_argument_enum_by_substring("atom_id"),
        0)
        << "a full name is no abbreviation";
}

TEST(U2b2CdbOptions, TheAbbreviationTablesHoldWhatTheRuleGives) {
    // In the same order as s_commands, since the loop below pairs the two by index.
    unsigned const counts[] = {
        U2B2_CDB_AUTO_U2B2_LOAD_POST_FIT_DB_TRANSLATOR::get_instance().prefix_count(),
        U2B2_CDB_AUTO_U2B2_READ_ATOM_NETLIST_TRANSLATOR::get_instance().prefix_count(),
        U2B2_CDB_AUTO_U2B2_READ_RE_NETLIST_TRANSLATOR::get_instance().prefix_count(),
        U2B2_CDB_AUTO_U2B2_WRITE_RE_NETLIST_TRANSLATOR::get_instance().prefix_count(),
        U2B2_CDB_AUTO_U2B2_SET_LOCATION_TRANSLATOR::get_instance().prefix_count(),
        U2B2_CDB_AUTO_U2B2_ATOM_NETLIST_PROXY_TEST_TRANSLATOR::get_instance().prefix_count(),
        U2B2_CDB_AUTO_GET_PORT_MAPPING_TRANSLATOR::get_instance().prefix_count(),
        U2B2_CDB_AUTO_GET_ALL_PORT_MAPPINGS_TRANSLATOR::get_instance().prefix_count(),
        U2B2_CDB_AUTO_RUN_PORT_MAP_CHECK_TRANSLATOR::get_instance().prefix_count(),
    };
    // For get_port_mapping the sum is 10 for the help options, then 6 + 5 + 3 + 4 + 7 for atom_id,
    // offset, port, timing and top_level, which makes 35. A letter shared by two options, such as
    // t, counts for neither.
    for (std::size_t slot = 0; slot < std::size(s_commands); ++slot)
        EXPECT_EQ(counts[slot], s_commands[slot].m_abbreviations) << s_commands[slot].m_command;
}

TEST(U2b2CdbOptions, TheSharedTableNamesTenOptionsExactly) {
    struct NAME_CASE {
        char const* m_word;
        int m_option;
        bool m_exists;
    };
    // Option numbers are written as literals so that reordering the enum is noticed. This lookup
    // takes exact names: another case, a trailing blank or an abbreviation gives 0.
    NAME_CASE const cases[] = {
        {"h", 1, true},           {"long_help", 3, true},  {"atom_id", 4, true},    {"filename", 5, true},
        {"location", 6, true},    {"top_level", 10, true}, {"Top_level", 0, false}, {"he", 0, false},
        {"top_level ", 0, false}, {"", 11, false},
    };
    for (NAME_CASE const& c : cases) {
        SCOPED_TRACE(c.m_word);
        EXPECT_EQ(u2b2_cdb_auto_get_argument_enum_by_string(c.m_word), c.m_option);
        // Existence cannot be read off a nonzero number, because an empty word translates to 11
        // and still does not exist.
        EXPECT_EQ(u2b2_cdb_auto_exists_argument_enum_by_string(c.m_word), c.m_exists);
    }
    EXPECT_EQ(u2b2_cdb_auto_get_argument_enum_by_string(nullptr), 11);
    EXPECT_FALSE(u2b2_cdb_auto_exists_argument_enum_by_string(nullptr));
    // The way back from number to name accepts 1 to 10. The values on either side, 0 and 11, are
    // fatal, as the last test shows.
    EXPECT_STREQ(u2b2_cdb_auto_get_string_by_argument_enum(1), "h");
    EXPECT_STREQ(u2b2_cdb_auto_get_string_by_argument_enum(9), "timing");
    EXPECT_STREQ(u2b2_cdb_auto_get_string_by_argument_enum(10), "top_level");
}

TEST(U2b2CdbOptions, TheArgumentTablesGiveKindsAndFlagsAsDocumented) {
    // One argument of a command as plain numbers, independent of the named constants that the
    // tables are built from.
    struct ROW {
        int m_option;
        int m_kind;
        unsigned m_flags;
    };
    // One list per slot, in the order of s_commands. The help options have no rows, so a command
    // without arguments has an empty list.
    std::vector<std::vector<ROW>> const expected = {
        {},
        {{5, 1, 0x101}},
        {{5, 1, 0x1}},
        {{5, 1, 0x1}},
        {{4, 4, 0}, {6, 1, 0x1}},
        {},
        {{4, 4, 0}, {7, 4, 0}, {8, 1, 0}, {9, 0, 0x100}, {10, 0, 0x100}},
        {{9, 0, 0x100}, {10, 0, 0x100}},
        {{9, 0, 0x100}, {10, 0, 0x100}},
    };
    for (int slot = 0; slot < U2B2_CDB_TCL_COMMAND_COUNT; ++slot) {
        ZTCL_CMD_DEFINITION const& definition = u2b2_cdb_tcl_definition(static_cast<U2B2_CDB_TCL_SLOT>(slot));
        SCOPED_TRACE(definition.m_name);
        EXPECT_STREQ(definition.m_package, "u2b2_cdb");
        EXPECT_STREQ(definition.m_name, s_commands[slot].m_command);
        // Function addresses are compared here and on the next line: all commands share one way
        // from number to name, but each has its own way from word to number.
        EXPECT_EQ(definition.m_option_name, u2b2_cdb_auto_get_string_by_argument_enum);
        EXPECT_EQ(definition.m_option_of_word, s_commands[slot].m_translate);
        // The parser is given no rule about options that exclude or require each other. Commands
        // that need -timing or -top_level therefore check this themselves and word their own
        // errors.
        EXPECT_EQ(definition.m_exclusive, nullptr);
        EXPECT_EQ(definition.m_require_one_of, nullptr);
        std::size_t row = 0;
        // Option number 0 ends the argument table.
        for (ZTCL_ARG_DEFINITION const* argument = definition.m_arguments; argument->m_option;
             ++argument, ++row) {
            // Stops before reading past the expected rows when a table has grown. A table that has
            // shrunk is caught by the count after the loop.
            ASSERT_LT(row, expected[slot].size());
            EXPECT_EQ(argument->m_option, expected[slot][row].m_option);
            EXPECT_EQ(argument->m_kind, expected[slot][row].m_kind);
            EXPECT_EQ(argument->m_flags, expected[slot][row].m_flags);
        }
        EXPECT_EQ(row, expected[slot].size());
    }
}

TEST(U2b2CdbOptions, ACommandIsBuiltOnceAndReused) {
    // The manager is shared by the whole process, so the first call below may already meet a
    // command built earlier. The test holds either way, because it compares pointers.
    U2B2_CDB_AUTO_MANAGER& manager = U2B2_CDB_AUTO_MANAGER::get_instance();
    ZTCL_CMD* const first =
        manager.register_command(U2B2_CDB_TCL_SLOT_get_port_mapping, &u2b2_cdb_auto_get_port_mapping_cmd_def);
    EXPECT_EQ(
        manager.register_command(U2B2_CDB_TCL_SLOT_get_port_mapping, &u2b2_cdb_auto_get_port_mapping_cmd_def),
        first);
    // The command refers to the definition by address and does not copy it, so definitions have to
    // outlive the manager's commands.
    EXPECT_EQ(&first->definition(), &u2b2_cdb_auto_get_port_mapping_cmd_def);
    EXPECT_NE(manager.register_command(U2B2_CDB_TCL_SLOT_run_port_map_check,
                                       &u2b2_cdb_auto_run_port_map_check_cmd_def),
              first);
}

TEST(U2b2CdbOptionsDeathTest, BadArgumentsToTheTablesAreFatal) {
    EXPECT_FATAL(u2b2_cdb_auto_get_string_by_argument_enum(0),
                 "The calling function has passed an illegal U2B2_CDB_AUTO_ARGUMENT_ENUM");
    EXPECT_FATAL(u2b2_cdb_auto_get_string_by_argument_enum(11),
                 "The calling function has passed an illegal U2B2_CDB_AUTO_ARGUMENT_ENUM");
    bool help = false;
    // As in argv, the first word is the command's own name; it is followed by no arguments. The
    // fatal check is on the missing place for the results.
    char const* const words[] = {"get_port_mapping"};
    EXPECT_FATAL(u2b2_cdb_init_get_port_mapping(nullptr, &help, 1, words), "args != 0");
    // No interpreter is made in this test, and both registering and unregistering insist on one.
    EXPECT_FATAL(u2b2_cdb_u2b2_cdb_register_tcl(),
                 "A Tcl interpreter must exist before registering ::veltrix::u2b2_cdb!");
    EXPECT_FATAL(u2b2_cdb_u2b2_cdb_unregister_tcl(),
                 "A Tcl interpreter must exist before unregistering ::veltrix::u2b2_cdb!");
}

} // namespace
