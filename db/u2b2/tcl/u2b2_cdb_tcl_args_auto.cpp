/*
 * Expands one list of command rows into Tcl handlers, parse steps, option-word lookups and a
 * callback table, and enters them in the host's interpreter as one package. A call from Tcl
 * reaches a handler, which passes its parse step and its worker to tcl_run_command. The parse step
 * fetches the command object from the manager's slot, where it is built from the command's
 * definition on first use. Option words are looked up in one shared name table and then narrowed
 * to the command's own words. Slots, definitions and callbacks take their order from the same
 * rows, so a slot number means the same command throughout.
 */
#include "db/u2b2/tcl/u2b2_cdb_tcl_args_auto.h"

#include "h/tcl_package_setup_sys.h"
#include "host/core/gen_installation.h"

#include <tcl.h>

namespace {

constexpr char PACKAGE[] = "::veltrix::u2b2_cdb";
constexpr char VERSION[] = "1.0";
// NO_WORD is 11, so this is 10, the highest number that has a name; the string table still needs
// 11 entries because entry 0 is the empty text.
constexpr int NAME_COUNT = U2B2_CDB_AUTO_ARGUMENT_NO_WORD - 1;

// The slot picks both the manager's place and the definition, so the two cannot belong to
// different commands. The definitions are namespace-scope constants, so the address handed over
// outlives the call.
int parse(U2B2_CDB_TCL_SLOT slot, ZTCL_ARGS* args, bool* help, int argc, char const* const argv[]) {
    return tcl_parse_command(
        [slot] {
            return U2B2_CDB_AUTO_MANAGER::get_instance().register_command(slot,
                                                                          &u2b2_cdb_tcl_definition(slot));
        },
        args, help, argc, argv);
}

constexpr ZTCL_ARG_DEFINITION flag(U2B2_CDB_AUTO_ARGUMENT_ENUM option, char const* help) {
    return {option, ZTCL_FLAG, ZTCL_OPTIONAL, help};
}

// Closes each argument table. The tables travel as bare pointers without a length, so a table that
// lacks this row has no end to find; a command without arguments still has this one row.
constexpr ZTCL_ARG_DEFINITION END{};

constexpr char TIMING_MAP[] = "The port map of the timing netlist.";
constexpr char TOP_LEVEL_MAP[] = "The port map of the top-level blocks.";

} // namespace

// The position is the option's number, so a new name must go at the same place here and in the
// enum: "port" is entry 8, as U2B2_CDB_AUTO_ARGUMENT_PORT is 8. One initialiser too many does not
// compile, but one too few leaves a null at the end.
char const* const U2B2_CDB_AUTO_TRANSLATOR::m_argument_enum_string_table[U2B2_CDB_AUTO_ARGUMENT_NO_WORD] = {
    "", "h", "help", "long_help", "atom_id", "filename", "location", "offset", "port", "timing", "top_level",
};

U2B2_CDB_AUTO_TRANSLATOR& U2B2_CDB_AUTO_TRANSLATOR::get_instance() {
    static U2B2_CDB_AUTO_TRANSLATOR instance;
    return instance;
}

// The hash is filled once, here; both lookups are const and leave it alone. Its keys are pointers,
// and the literals in the string table last as long as the program.
U2B2_CDB_AUTO_TRANSLATOR::U2B2_CDB_AUTO_TRANSLATOR() {
    tcl_enter_option_names(m_table, m_argument_enum_string_table, NAME_COUNT);
}

U2B2_CDB_AUTO_ARGUMENT_ENUM U2B2_CDB_AUTO_TRANSLATOR::get_argument_enum_by_string(char const* text) const {
    // Passing 11 as the answer for a null or empty text keeps it apart from 0, an unknown word. So
    // "port" gives 8, "Port" gives 0 and "" gives 11.
    return static_cast<U2B2_CDB_AUTO_ARGUMENT_ENUM>(
        tcl_find_option_name(m_table, text, U2B2_CDB_AUTO_ARGUMENT_NO_WORD));
}

bool U2B2_CDB_AUTO_TRANSLATOR::exists_argument_enum_by_string(char const* text) const {
    // The null test comes first, so the hash is not asked about a null key.
    return text && m_table.contains(text);
}

char const*
U2B2_CDB_AUTO_TRANSLATOR::get_string_by_argument_enum(U2B2_CDB_AUTO_ARGUMENT_ENUM argument) const {
    // The limit is 1 to 10, so the enum's own values 0 and 11 also end in this error: neither has
    // a name.
    return tcl_option_name(m_argument_enum_string_table, NAME_COUNT, argument,
                           "The calling function has passed an illegal U2B2_CDB_AUTO_ARGUMENT_ENUM");
}

// The argument table holds numbers; the callback turns them into names, so an option is spelled in
// the shared string table alone.
U2B2_CDB_AUTO_COMMAND_TRANSLATOR::U2B2_CDB_AUTO_COMMAND_TRANSLATOR(ZTCL_ARG_DEFINITION const* arguments)
    : m_words(arguments, u2b2_cdb_auto_get_string_by_argument_enum) {}

U2B2_CDB_AUTO_ARGUMENT_ENUM
U2B2_CDB_AUTO_COMMAND_TRANSLATOR::get_argument_enum_by_string(char const* text) const {
    // The shared lookup runs first and its number is passed on, so that find can accept a full
    // name only when the command owns it. For get_port_mapping "port" gives 8 and "po" also gives
    // 8, as an abbreviation; for u2b2_set_location "port" gives 0, although the shared table knows
    // it.
    return static_cast<U2B2_CDB_AUTO_ARGUMENT_ENUM>(
        m_words.find(text, U2B2_CDB_AUTO_TRANSLATOR::get_instance().get_argument_enum_by_string(text)));
}

U2B2_CDB_AUTO_ARGUMENT_ENUM
U2B2_CDB_AUTO_COMMAND_TRANSLATOR::get_argument_enum_by_substring(char const* text) const {
    // Leaves out the shared table's exact lookup. An abbreviation must fit one word only: in
    // get_port_mapping "ti" gives 9, while "t" begins both timing and top_level and gives 0.
    return static_cast<U2B2_CDB_AUTO_ARGUMENT_ENUM>(m_words.find_abbreviation(text));
}

U2B2_CDB_AUTO_MANAGER& U2B2_CDB_AUTO_MANAGER::get_instance() {
    static U2B2_CDB_AUTO_MANAGER instance;
    return instance;
}

ZTCL_CMD* U2B2_CDB_AUTO_MANAGER::register_command(int slot, ZTCL_CMD_DEFINITION const* definition) {
    // The count is the enumerator after the nine rows, so slots run from 0 to 8. The definition
    // matters only while the slot is empty; later calls get the command built first.
    U2B2_CDB_CHECK(slot >= 0 && slot < U2B2_CDB_TCL_COMMAND_COUNT);
    return m_commands.get(slot, definition);
}

U2B2_CDB_AUTO_MANAGER::~U2B2_CDB_AUTO_MANAGER() = default;

// Takes and returns plain types so that it can serve as a callback: the command definitions and
// the command translators both receive its address.
char const* u2b2_cdb_auto_get_string_by_argument_enum(int argument) {
    return U2B2_CDB_AUTO_TRANSLATOR::get_instance().get_string_by_argument_enum(
        static_cast<U2B2_CDB_AUTO_ARGUMENT_ENUM>(argument));
}

// Answers for the shared list, whichever command is running. The per-command functions made from
// the rows decide whether a command accepts the word.
int u2b2_cdb_auto_get_argument_enum_by_string(char const* text) {
    return U2B2_CDB_AUTO_TRANSLATOR::get_instance().get_argument_enum_by_string(text);
}

bool u2b2_cdb_auto_exists_argument_enum_by_string(char const* text) {
    return U2B2_CDB_AUTO_TRANSLATOR::get_instance().exists_argument_enum_by_string(text);
}

// The argument tables, rows in the order that the help lists them.

ZTCL_ARG_DEFINITION const u2b2_cdb_auto_u2b2_load_post_fit_db_args_def[] = {END};
// The filename may be left out because the worker ignores its arguments: the netlist comes from
// the atoms package. The header's extern declarations give these const tables external linkage,
// which a namespace-scope const otherwise lacks.
ZTCL_ARG_DEFINITION const u2b2_cdb_auto_u2b2_read_atom_netlist_args_def[] = {
    {U2B2_CDB_AUTO_ARGUMENT_FILENAME, ZTCL_TEXT, ZTCL_POSITIONAL | ZTCL_OPTIONAL, "Accepted and not read."},
    END,
};
// This row has no ZTCL_OPTIONAL, and the worker relies on that: it takes the filename without
// asking whether one was given.
ZTCL_ARG_DEFINITION const u2b2_cdb_auto_u2b2_read_re_netlist_args_def[] = {
    {U2B2_CDB_AUTO_ARGUMENT_FILENAME, ZTCL_TEXT, ZTCL_POSITIONAL, "The routing-constraints file to read."},
    END,
};
ZTCL_ARG_DEFINITION const u2b2_cdb_auto_u2b2_write_re_netlist_args_def[] = {
    {U2B2_CDB_AUTO_ARGUMENT_FILENAME, ZTCL_TEXT, ZTCL_POSITIONAL, "The routing-constraints file to write."},
    END,
};
// The types here must agree with the getters in the worker, which reads the id as an unsigned
// option and the location as a positional text. A call looks like u2b2_set_location -atom_id 3
// REGISTER_X2_Y3_N5.
ZTCL_ARG_DEFINITION const u2b2_cdb_auto_u2b2_set_location_args_def[] = {
    {U2B2_CDB_AUTO_ARGUMENT_ATOM_ID, ZTCL_UNSIGNED, ZTCL_REQUIRED, "The atom to place, by its id."},
    {U2B2_CDB_AUTO_ARGUMENT_LOCATION, ZTCL_TEXT, ZTCL_POSITIONAL, "The place, such as REGISTER_X2_Y3_N5."},
    END,
};
ZTCL_ARG_DEFINITION const u2b2_cdb_auto_u2b2_atom_netlist_proxy_test_args_def[] = {END};
ZTCL_ARG_DEFINITION const u2b2_cdb_auto_get_port_mapping_args_def[] = {
    {U2B2_CDB_AUTO_ARGUMENT_ATOM_ID, ZTCL_UNSIGNED, ZTCL_REQUIRED, "The atom, by its id."},
    {U2B2_CDB_AUTO_ARGUMENT_OFFSET, ZTCL_UNSIGNED, ZTCL_REQUIRED, "The bit of the port."},
    {U2B2_CDB_AUTO_ARGUMENT_PORT, ZTCL_TEXT, ZTCL_REQUIRED, "The atom's port, such as DATAA."},
    flag(U2B2_CDB_AUTO_ARGUMENT_TIMING, TIMING_MAP),
    flag(U2B2_CDB_AUTO_ARGUMENT_TOP_LEVEL, TOP_LEVEL_MAP),
    END,
};
ZTCL_ARG_DEFINITION const u2b2_cdb_auto_get_all_port_mappings_args_def[] = {
    flag(U2B2_CDB_AUTO_ARGUMENT_TIMING, TIMING_MAP),
    flag(U2B2_CDB_AUTO_ARGUMENT_TOP_LEVEL, TOP_LEVEL_MAP),
    END,
};
// Each flag is optional by itself, so the table cannot express the rule in the help that exactly
// one must be given.
ZTCL_ARG_DEFINITION const u2b2_cdb_auto_run_port_map_check_args_def[] = {
    flag(U2B2_CDB_AUTO_ARGUMENT_TIMING, TIMING_MAP),
    flag(U2B2_CDB_AUTO_ARGUMENT_TOP_LEVEL, TOP_LEVEL_MAP),
    END,
};

// What each command does, as its help says it.
#define U2B2_CDB_TCL_CMD_DEF(command, summary, details) \
    ZTCL_CMD_DEFINITION const u2b2_cdb_auto_##command##_cmd_def = { \
        "u2b2_cdb", \
        #command, \
        u2b2_cdb_auto_get_string_by_argument_enum, \
        u2b2_cdb_auto_get_##command##_argument_enum_by_string, \
        summary, \
        details, \
        u2b2_cdb_auto_##command##_args_def, \
        nullptr, \
        nullptr};

// Each command row needs one use of this macro and an argument table with the matching name, since
// both names are pasted together from the command's. The order of the uses is free; slots follow
// the row list.
U2B2_CDB_TCL_CMD_DEF(
    u2b2_load_post_fit_db, "Loads the post-fit results of the current project's revision.",
    "Reads the block configuration model's chip and the port maps from the project database,\n"
    "and makes them what the port-map commands answer from. The result is 1 when the die's\n"
    "data are complete, else 0; the results are loaded either way.")
U2B2_CDB_TCL_CMD_DEF(u2b2_read_atom_netlist, "Takes the atom netlist that the atoms package has read.",
                     "The netlist's part must be the open device's, when a device is open; otherwise its\n"
                     "device is opened. The result is 1.")
U2B2_CDB_TCL_CMD_DEF(u2b2_read_re_netlist,
                     "Reads the routes of a routing-constraints file into the netlists.",
                     "Needs an atom netlist. A file that cannot be read, or does not fit the netlist, is an\n"
                     "error and leaves the netlists as they were. The result is 1.")
U2B2_CDB_TCL_CMD_DEF(
    u2b2_write_re_netlist, "Writes the routes of the loaded netlists to a routing-constraints file.",
    "Needs the post-fit results. A file that cannot be written is an error. The result is 1.")
U2B2_CDB_TCL_CMD_DEF(u2b2_set_location, "Places an atom at a location given by its name.",
                     "The result is 1, or 0 when the location names no block of the open device or no atom\n"
                     "has the id; nothing moves then.")
U2B2_CDB_TCL_CMD_DEF(
    u2b2_atom_netlist_proxy_test, "Loads the post-fit results and prints every atom's id.",
    "A self-test of the atom netlist view. It creates the package's state, so it runs once in\n"
    "a process. The ids are printed one after the other. The result is 1.")
U2B2_CDB_TCL_CMD_DEF(get_port_mapping, "Lists the block ports that one bit of an atom port is mapped to.",
                     "Each block port is written as its path in the block model, \"/\" and its name. The\n"
                     "result is 0 when the bit is mapped to none. With both maps asked for, the timing map\n"
                     "answers. Example: get_port_mapping -atom_id 3 -port DATAA -offset 0 -timing")
U2B2_CDB_TCL_CMD_DEF(get_all_port_mappings, "Lists the block ports of every mapped atom port bit.",
                     "One list for each bit that is mapped, in the map's order, of the block ports' paths.")
U2B2_CDB_TCL_CMD_DEF(run_port_map_check, "Counts, for each block type, the atom ports that have a map.",
                     "Exactly one of -timing and -top_level. Each element of the result is a block type's\n"
                     "name and the pair {ports with a map, ports that need one}.")
#undef U2B2_CDB_TCL_CMD_DEF

// What each row of the command table makes under its command's name. The handler runs the command's own
// parse step first, as a host that calls the parse step directly would see it.
#define U2B2_CDB_TCL_DEFINE(command, CLASS) \
    int u2b2_cdb_init_##command(ZTCL_ARGS* args, bool* help, int argc, char const* const argv[]) { \
        return parse(U2B2_CDB_TCL_SLOT_##command, args, help, argc, argv); \
    } \
    int u2b2_cdb_##command(void*, Tcl_Interp* interp, int argc, char const* argv[]) { \
        return tcl_run_command(u2b2_cdb_init_##command, u2b2_cdb_tcl::command, interp, argc, argv); \
    } \
    U2B2_CDB_AUTO_##CLASS##_TRANSLATOR const& U2B2_CDB_AUTO_##CLASS##_TRANSLATOR::get_instance() { \
        static U2B2_CDB_AUTO_##CLASS##_TRANSLATOR const instance; \
        return instance; \
    } \
    int u2b2_cdb_auto_get_##command##_argument_enum_by_string(char const* text) { \
        return U2B2_CDB_AUTO_##CLASS##_TRANSLATOR::get_instance().get_argument_enum_by_string(text); \
    }
U2B2_CDB_TCL_COMMAND_ROWS(U2B2_CDB_TCL_DEFINE)
#undef U2B2_CDB_TCL_DEFINE

#define U2B2_CDB_TCL_CALLBACK(command, CLASS) {u2b2_cdb_##command, #command, nullptr},
ZTCL_CALLBACK const u2b2_cdb_u2b2_cdb_tcl_callbacks[] = {
    U2B2_CDB_TCL_COMMAND_ROWS(U2B2_CDB_TCL_CALLBACK){nullptr, nullptr, nullptr}};
#undef U2B2_CDB_TCL_CALLBACK

ZTCL_CMD_DEFINITION const& u2b2_cdb_tcl_definition(U2B2_CDB_TCL_SLOT slot) {
#define U2B2_CDB_TCL_DEFINITION(command, CLASS) &u2b2_cdb_auto_##command##_cmd_def,
    // Built from the same rows as the slot enum, so the index needs no search: slot 4 is
    // u2b2_set_location in both.
    static ZTCL_CMD_DEFINITION const* const definitions[] = {
        U2B2_CDB_TCL_COMMAND_ROWS(U2B2_CDB_TCL_DEFINITION)};
#undef U2B2_CDB_TCL_DEFINITION
    // Must precede the indexing: U2B2_CDB_TCL_COMMAND_COUNT is itself a value of the parameter's
    // type, and it lies one past the array.
    U2B2_CDB_CHECK(slot >= 0 && slot < U2B2_CDB_TCL_COMMAND_COUNT);
    return *definitions[slot];
}

int u2b2_cdb_u2b2_cdb_register_tcl() {
    // No count goes with the callback table; its closing row of nulls marks the end.
    return tcl_register_package(PACKAGE, VERSION, u2b2_cdb_u2b2_cdb_tcl_callbacks,
                                "A Tcl interpreter must exist before registering ::veltrix::u2b2_cdb!");
}

int u2b2_cdb_u2b2_cdb_unregister_tcl() {
    return tcl_unregister_package(PACKAGE, VERSION, "mapforge", "u2b2_cdb_u2b2_cdb",
                                  "A Tcl interpreter must exist before unregistering ::veltrix::u2b2_cdb!");
}

// Tcl's load command derives this name from the package name, with a capital first letter and the
// rest in lower case, so the spelling must stay.
int U2b2_cdb_Init(Tcl_Interp*) {
    return u2b2_cdb_u2b2_cdb_register_tcl();
}

int U2b2_cdb_Unload() {
    // The answer is dropped, so the 0 returned does not tell whether Tcl forgot the package.
    u2b2_cdb_u2b2_cdb_unregister_tcl();
    return 0;
}

U2B2_CDB_AUTO_U2B2_CDB_TCL_INIT::U2B2_CDB_AUTO_U2B2_CDB_TCL_INIT() {
    // With a null interpreter Tcl only records the package as linked in; U2b2_cdb_Init runs when a
    // script later loads it. Nothing is recorded when ztcl_is_dynamically_loading() is true.
    if (!ztcl_is_dynamically_loading())
        Tcl_StaticPackage(nullptr, "U2b2_cdb", U2b2_cdb_Init, nullptr);
}

U2B2_CDB_AUTO_U2B2_CDB_TCL_INIT::~U2B2_CDB_AUTO_U2B2_CDB_TCL_INIT() {
    // Unregistering needs a live host interpreter and is fatal without one. Where gen_get_is_qt()
    // is false, the commands are not removed here.
    if (gen_get_is_qt())
        U2b2_cdb_Unload();
}
