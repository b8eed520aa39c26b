// The package ::veltrix::u2b2_cdb, version 1.0: how it enters the host's interpreter, and the option words of
// its nine commands.
//
// The commands are the rows of U2B2_CDB_TCL_COMMAND_ROWS. A row names, under the command's own name, its
// handler `u2b2_cdb_<command>`, its parse step `u2b2_cdb_init_<command>`, its option-word function
// `u2b2_cdb_auto_get_<command>_argument_enum_by_string`, its abbreviation translator
// `U2B2_CDB_AUTO_<COMMAND>_TRANSLATOR`, its definition `u2b2_cdb_auto_<command>_cmd_def` and its argument
// table `u2b2_cdb_auto_<command>_args_def`; all of them are made from the row. The work after parsing is
// `u2b2_cdb_tcl::<command>`, in u2b2_cdb_tcl_impl.
//
// All commands draw their options from one list of ten names. A command accepts a full name only if it is
// one of its own option words (the three help options and its named arguments), and otherwise any
// abbreviation that begins one of its own option words only. Matching is case-sensitive.
#pragma once

#include "db/u2b2/framework/u2b2_cdb_module.h"
#include "h/tcl_command_frame_sys.h"
#include "h/vtl_hash_sys.h"
#include "host/core/ztcl_cmd.h"

struct Tcl_Interp;
struct ZTCL_CALLBACK;
class ZTCL_ARGS;

enum U2B2_CDB_AUTO_ARGUMENT_ENUM : int {
    /// A word that names no option.
    U2B2_CDB_AUTO_ARGUMENT_UNRECOGNIZED = 0,
    U2B2_CDB_AUTO_ARGUMENT_H = 1,
    U2B2_CDB_AUTO_ARGUMENT_HELP = 2,
    U2B2_CDB_AUTO_ARGUMENT_LONG_HELP = 3,
    U2B2_CDB_AUTO_ARGUMENT_ATOM_ID = 4,
    U2B2_CDB_AUTO_ARGUMENT_FILENAME = 5,
    U2B2_CDB_AUTO_ARGUMENT_LOCATION = 6,
    U2B2_CDB_AUTO_ARGUMENT_OFFSET = 7,
    U2B2_CDB_AUTO_ARGUMENT_PORT = 8,
    U2B2_CDB_AUTO_ARGUMENT_TIMING = 9,
    U2B2_CDB_AUTO_ARGUMENT_TOP_LEVEL = 10,
    /// No word at all: a null or empty text.
    U2B2_CDB_AUTO_ARGUMENT_NO_WORD = 11
};

/// In the order of registration, with each command's translator class. The position is also the command's
/// slot in U2B2_CDB_AUTO_MANAGER.
#define U2B2_CDB_TCL_COMMAND_ROWS(ROW) \
    ROW(u2b2_load_post_fit_db, U2B2_LOAD_POST_FIT_DB) \
    ROW(u2b2_read_atom_netlist, U2B2_READ_ATOM_NETLIST) \
    ROW(u2b2_read_re_netlist, U2B2_READ_RE_NETLIST) \
    ROW(u2b2_write_re_netlist, U2B2_WRITE_RE_NETLIST) \
    ROW(u2b2_set_location, U2B2_SET_LOCATION) \
    ROW(u2b2_atom_netlist_proxy_test, U2B2_ATOM_NETLIST_PROXY_TEST) \
    ROW(get_port_mapping, GET_PORT_MAPPING) \
    ROW(get_all_port_mappings, GET_ALL_PORT_MAPPINGS) \
    ROW(run_port_map_check, RUN_PORT_MAP_CHECK)

#define U2B2_CDB_TCL_SLOT(command, CLASS) U2B2_CDB_TCL_SLOT_##command,
enum U2B2_CDB_TCL_SLOT : int { U2B2_CDB_TCL_COMMAND_ROWS(U2B2_CDB_TCL_SLOT) U2B2_CDB_TCL_COMMAND_COUNT };
#undef U2B2_CDB_TCL_SLOT

using U2B2_CDB_AUTO_HASH = VTL_HASH<char const*, int, VTL_CSTR_OPS>;

/// The ten option names, each to its number.
class U2B2_CDB_API U2B2_CDB_AUTO_TRANSLATOR {
public:
    /// Made on first use; it lives until the library is unloaded.
    static U2B2_CDB_AUTO_TRANSLATOR& get_instance();

    /// By number; entry 0 is the empty text.
    static char const* const m_argument_enum_string_table[U2B2_CDB_AUTO_ARGUMENT_NO_WORD];

    /// U2B2_CDB_AUTO_ARGUMENT_NO_WORD for a null or empty text, the number of a name, else 0. Case matters.
    U2B2_CDB_AUTO_ARGUMENT_ENUM get_argument_enum_by_string(char const* text) const;

    bool exists_argument_enum_by_string(char const* text) const;

    /// The name of 1 to 10. Any other number is a fatal internal error.
    char const* get_string_by_argument_enum(U2B2_CDB_AUTO_ARGUMENT_ENUM argument) const;

private:
    U2B2_CDB_AUTO_TRANSLATOR();

    U2B2_CDB_AUTO_HASH m_table;
};

/// The abbreviations of one command's option words, derived from its argument table.
class U2B2_CDB_API U2B2_CDB_AUTO_COMMAND_TRANSLATOR {
public:
    /// `arguments` is the command's table; a positional argument has no word.
    explicit U2B2_CDB_AUTO_COMMAND_TRANSLATOR(ZTCL_ARG_DEFINITION const* arguments);

    /// What the word means to this command: the option that it names or abbreviates, 0 for none, and
    /// U2B2_CDB_AUTO_ARGUMENT_NO_WORD for a null or empty word.
    U2B2_CDB_AUTO_ARGUMENT_ENUM get_argument_enum_by_string(char const* text) const;

    /// The abbreviations alone, with the same answers for no word and for none.
    U2B2_CDB_AUTO_ARGUMENT_ENUM get_argument_enum_by_substring(char const* text) const;

    /// The number of abbreviations.
    unsigned prefix_count() const { return m_words.prefix_count(); }

private:
    TCL_COMMAND_WORDS<U2B2_CDB_AUTO_ARGUMENT_NO_WORD> m_words;
};

/// The built command objects, one slot for each command, each built the first time its command runs.
class U2B2_CDB_API U2B2_CDB_AUTO_MANAGER {
public:
    /// Made on first use with all slots empty; it lives until the library is unloaded.
    static U2B2_CDB_AUTO_MANAGER& get_instance();

    /// The slot's command, built from the definition when the slot is empty. The manager keeps it.
    ZTCL_CMD* register_command(int slot, ZTCL_CMD_DEFINITION const* definition);

    ~U2B2_CDB_AUTO_MANAGER();

    U2B2_CDB_AUTO_MANAGER(U2B2_CDB_AUTO_MANAGER const&) = delete;
    U2B2_CDB_AUTO_MANAGER& operator=(U2B2_CDB_AUTO_MANAGER const&) = delete;

private:
    U2B2_CDB_AUTO_MANAGER() = default;

    TCL_COMMAND_SLOTS<U2B2_CDB_TCL_COMMAND_COUNT> m_commands;
};

#define U2B2_CDB_TCL_DECLARE(command, CLASS) \
    extern "C" U2B2_CDB_API int u2b2_cdb_##command(void* client_data, Tcl_Interp* interp, int argc, \
                                                   char const* argv[]); \
    U2B2_CDB_API int u2b2_cdb_init_##command(ZTCL_ARGS* args, bool* help, int argc, \
                                             char const* const argv[]); \
    U2B2_CDB_API int u2b2_cdb_auto_get_##command##_argument_enum_by_string(char const* text); \
    extern U2B2_CDB_API ZTCL_CMD_DEFINITION const u2b2_cdb_auto_##command##_cmd_def; \
    extern U2B2_CDB_API ZTCL_ARG_DEFINITION const u2b2_cdb_auto_##command##_args_def[]; \
    class U2B2_CDB_API U2B2_CDB_AUTO_##CLASS##_TRANSLATOR { \
    public: \
        static U2B2_CDB_AUTO_##CLASS##_TRANSLATOR const& get_instance(); \
        U2B2_CDB_AUTO_ARGUMENT_ENUM get_argument_enum_by_substring(char const* text) const { \
            return m_words.get_argument_enum_by_substring(text); \
        } \
        U2B2_CDB_AUTO_ARGUMENT_ENUM get_argument_enum_by_string(char const* text) const { \
            return m_words.get_argument_enum_by_string(text); \
        } \
        unsigned prefix_count() const { return m_words.prefix_count(); } \
\
    private: \
        U2B2_CDB_AUTO_##CLASS##_TRANSLATOR() : m_words(u2b2_cdb_auto_##command##_args_def) {} \
        U2B2_CDB_AUTO_COMMAND_TRANSLATOR m_words; \
    }; \
    namespace u2b2_cdb_tcl { \
    int command(Tcl_Interp* interp, ZTCL_ARGS const& args); \
    }
U2B2_CDB_TCL_COMMAND_ROWS(U2B2_CDB_TCL_DECLARE)
#undef U2B2_CDB_TCL_DECLARE

/// The definition in a slot.
U2B2_CDB_API ZTCL_CMD_DEFINITION const& u2b2_cdb_tcl_definition(U2B2_CDB_TCL_SLOT slot);

extern "C" {
/// Creates the commands in the host's interpreter and provides the package. Tcl passes an interpreter,
/// which is not used: the commands go into the host's. Returns the registration's answer, which fails, for
/// one, when another version of the package is provided already.
U2B2_CDB_API int U2b2_cdb_Init(Tcl_Interp* interp);

/// Removes the commands and makes Tcl forget the package. Returns 0.
U2B2_CDB_API int U2b2_cdb_Unload();

/// The work of U2b2_cdb_Init: Tcl's answer to providing the package. Without a host interpreter it is a
/// fatal internal error.
U2B2_CDB_API int u2b2_cdb_u2b2_cdb_register_tcl();

/// The work of U2b2_cdb_Unload. Without a host interpreter it is a fatal internal error.
U2B2_CDB_API int u2b2_cdb_u2b2_cdb_unregister_tcl();

/// The shared table's answers, as U2B2_CDB_AUTO_TRANSLATOR gives them.
U2B2_CDB_API char const* u2b2_cdb_auto_get_string_by_argument_enum(int argument);
U2B2_CDB_API int u2b2_cdb_auto_get_argument_enum_by_string(char const* text);
U2B2_CDB_API bool u2b2_cdb_auto_exists_argument_enum_by_string(char const* text);

/// The rows {handler, command name, 0} of the nine commands, ended by a row of nulls.
extern U2B2_CDB_API ZTCL_CALLBACK const u2b2_cdb_u2b2_cdb_tcl_callbacks[];
}

/// Ties the package to the library: announced while the library loads, and, inside the graphical host,
/// removed while it unloads.
class U2B2_CDB_API U2B2_CDB_AUTO_U2B2_CDB_TCL_INIT {
public:
    U2B2_CDB_AUTO_U2B2_CDB_TCL_INIT();
    ~U2B2_CDB_AUTO_U2B2_CDB_TCL_INIT();

    U2B2_CDB_AUTO_U2B2_CDB_TCL_INIT(U2B2_CDB_AUTO_U2B2_CDB_TCL_INIT const&) = delete;
    U2B2_CDB_AUTO_U2B2_CDB_TCL_INIT& operator=(U2B2_CDB_AUTO_U2B2_CDB_TCL_INIT const&) = delete;
};
