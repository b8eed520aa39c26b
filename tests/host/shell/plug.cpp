// A tiny plug-in for the shell's tests. Loading it registers a memory tag, a persisted class and, through its
// Tcl entry point, the package ::host::plug, whose commands keep notes, save and read them as an archive, and
// show what the host layer holds.

#include "h/pdb_root_sys.h"
#include "h/pdb_stl_sys.h"
#include "host/core/cfg_settings.h"
#include "host/core/gen_installation.h"
#include "host/core/gen_string.h"
#include "host/core/ztcl_args.h"
#include "host/core/ztcl_package.h"

#include <tcl.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Statics in one source file are built in the order of their definitions, so this one must stay
// ahead of the greeting and the class registration below.
MEM_INITIALIZER const s_memory(MSG_MODULE_TAG);

/// Read while the library loads, as the libraries read their debug switches.
std::string const s_greeting_at_load = cfg_get_value("plug_greeting");

class PLUG_NOTE : public PDB_OBJECT<PLUG_NOTE> {
public:
    std::string m_text;
    // Zero only until plug_store fills it in: a note stored without a count gets 1, while an
    // explicit 0 stays 0.
    unsigned m_count = 0;

private:
    friend PDB_ACCESS;
    // Private, and reached through the friend PDB_ACCESS. A member not named here is not described
    // to the archive code, so a new field needs its own PDB_FIELD line.
    static void pdb_fields(PDB_FIELDS<PLUG_NOTE>& fields) {
        fields.seed(0x9106e001);
        PDB_FIELD(m_text);
        PDB_FIELD(m_count);
    }
};

class PLUG_BOOK : public PDB_OBJECT<PLUG_BOOK> {
public:
    // The book owns its notes and keeps them in the order they were stored; equal texts are not
    // merged.
    MEM_VECTOR<std::unique_ptr<PLUG_NOTE>> m_notes;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<PLUG_BOOK>& fields) {
        fields.seed(0x9106e002);
        PDB_FIELD(m_notes);
    }
};

// The comma operator runs the registration for its effect while the library loads, then yields
// true so that there is a value to initialise the constant with.
[[maybe_unused]] bool const s_registered = (pdb_register_classes<PLUG_NOTE, PLUG_BOOK>(), true);

/// Made by the first note and dropped by plug_clear, so that the plug-in then holds no memory at all.
std::unique_ptr<PLUG_BOOK>& book() {
    // The pointer object is itself allocated and never deleted, so no destructor frees the book at
    // exit; only a reset does. Callers get a reference to the pointer so that they can reset it.
    static auto& instance = *new std::unique_ptr<PLUG_BOOK>;
    // Any call after a reset makes a new, empty book, so saving straight after plug_clear writes a
    // book without notes.
    if (!instance)
        instance = std::make_unique<PLUG_BOOK>();
    return instance;
}

// The values index s_option_names, whose entries 0 to 3 are the empty name and the three help
// words. Hence text starts at 4, file is 8 and the end mark is 9, the size of that table. Change
// both together.
enum PLUG_OPTION : int { PLUG_TEXT = 4, PLUG_COUNT, PLUG_UPPER, PLUG_LOWER, PLUG_FILE, PLUG_OPTION_END };

constexpr char const* s_option_names[] = {"",      "h",     "help",  "long_help", "text",
                                          "count", "upper", "lower", "file"};

char const* option_name(int option) {
    return option > 0 && option < PLUG_OPTION_END ? s_option_names[option] : "";
}

// The reverse of option_name. The string_view makes == compare characters, not addresses, and only
// a whole word matches: "count" gives 5, "coun" gives ZTCL_NO_OPTION.
int option_of_word(char const* word) {
    for (int option = ZTCL_OPTION_H; option < PLUG_OPTION_END; ++option) {
        if (std::string_view(s_option_names[option]) == word)
            return option;
    }
    return ZTCL_NO_OPTION;
}

constexpr ZTCL_ARG_DEFINITION s_store_arguments[] = {
    {PLUG_TEXT, ZTCL_TEXT, ZTCL_POSITIONAL, "The note."},
    {PLUG_COUNT, ZTCL_UNSIGNED, ZTCL_OPTIONAL, "How often it is noted."},
    {PLUG_UPPER, ZTCL_FLAG, ZTCL_OPTIONAL, "In capitals."},
    {PLUG_LOWER, ZTCL_FLAG, ZTCL_OPTIONAL, "In small letters."},
    {},
};
// Names upper and lower as alternatives. ZTCL_NO_OPTION closes the group, and the null pointer
// below closes the list of groups.
constexpr int s_case_group[] = {PLUG_UPPER, PLUG_LOWER, ZTCL_NO_OPTION};
constexpr int const* s_store_exclusive[] = {s_case_group, nullptr};
ZTCL_CMD_DEFINITION const s_store_definition = {
    .m_package = "plug",
    .m_name = "plug_store",
    .m_option_name = option_name,
    .m_option_of_word = option_of_word,
    .m_summary = "Keeps a note; returns how many there are.",
    .m_details = nullptr,
    .m_arguments = s_store_arguments,
    .m_exclusive = s_store_exclusive,
};

constexpr ZTCL_ARG_DEFINITION s_file_arguments[] = {{PLUG_FILE, ZTCL_TEXT, ZTCL_REQUIRED, "The archive."},
                                                    {}};
ZTCL_CMD_DEFINITION const s_save_definition = {
    .m_package = "plug",
    .m_name = "plug_save",
    .m_option_name = option_name,
    .m_option_of_word = option_of_word,
    .m_summary = "Writes the notes to an archive.",
    .m_details = nullptr,
    .m_arguments = s_file_arguments,
};
ZTCL_CMD_DEFINITION const s_load_definition = {
    .m_package = "plug",
    .m_name = "plug_load",
    .m_option_name = option_name,
    .m_option_of_word = option_of_word,
    .m_summary = "Reads the notes from an archive; returns them.",
    .m_details = nullptr,
    .m_arguments = s_file_arguments,
};

void set_result(Tcl_Interp* interp, std::string const& text) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj(text.data(), static_cast<int>(text.size())));
}

/// Runs the parser; false when the handler is to return `code` at once.
bool parsed(ZTCL_CMD_DEFINITION const& definition, ZTCL_ARGS& arguments, int argc, char const* argv[],
            int& code) {
    // Built once, on the first call of any of the three handlers, and kept until the process ends.
    // A further command that parses its arguments here needs an entry too.
    static ZTCL_CMD const* const s_commands[] = {new ZTCL_CMD(&s_store_definition),
                                                 new ZTCL_CMD(&s_save_definition),
                                                 new ZTCL_CMD(&s_load_definition)};
    for (ZTCL_CMD const* command : s_commands) {
        // Matches by address, so the caller must pass one of the three definition objects
        // themselves; a copy would end in the throw below.
        if (&command->definition() == &definition) {
            bool help = false;
            code = arguments.process_tcl_command_arguments(command, &help, argc, argv);
            // After a request for help the code is still ZTCL_OK but the result is false, so the
            // handler returns success without doing its work.
            return code == ZTCL_OK && !help;
        }
    }
    throw std::logic_error("no such command");
}

// The book is touched only once parsing has succeeded. For example, the text Hello with upper and
// count 3, stored in an empty book, becomes a note HELLO with count 3, and the result is 1.
int plug_store(void*, Tcl_Interp* interp, int argc, char const* argv[]) {
    ZTCL_ARGS arguments;
    int code = ZTCL_OK;
    if (!parsed(s_store_definition, arguments, argc, argv, code))
        return code;
    auto note = std::make_unique<PLUG_NOTE>();
    note->m_text = arguments.get_one_arg_pos_option(PLUG_TEXT);
    if (arguments.get_no_arg_option(PLUG_UPPER))
        note->m_text = gen_toupper(note->m_text);
    if (arguments.get_no_arg_option(PLUG_LOWER))
        note->m_text = gen_tolower(note->m_text);
    bool given = false;
    unsigned const count = arguments.get_uint_arg_option(PLUG_COUNT, &given);
    note->m_count = given ? count : 1;
    book()->m_notes.push_back(std::move(note));
    set_result(interp, std::to_string(book()->m_notes.size()));
    return ZTCL_OK;
}

int plug_save(void*, Tcl_Interp* interp, int argc, char const* argv[]) {
    ZTCL_ARGS arguments;
    int code = ZTCL_OK;
    if (!parsed(s_save_definition, arguments, argc, argv, code))
        return code;
    PDB_ARCHIVE archive(arguments.get_one_arg_option(PLUG_FILE));
    // Passes a bare pointer, so the book keeps ownership and stays in memory after the save.
    if (!pdb_report_failure([&] { return pdb_write_lzma2(book().get(), archive, "", 6); }))
        return ztcl_error_msg(interp, "ERROR: Cannot save the notes");
    return ZTCL_OK;
}

int plug_load(void*, Tcl_Interp* interp, int argc, char const* argv[]) {
    ZTCL_ARGS arguments;
    int code = ZTCL_OK;
    if (!parsed(s_load_definition, arguments, argc, argv, code))
        return code;
    PDB_ARCHIVE archive(arguments.get_one_arg_option(PLUG_FILE));
    PLUG_BOOK* read = nullptr;
    // Reads into a separate pointer first, so a failed read leaves the present notes in place.
    if (!pdb_read_(read, archive, ""))
        return ztcl_error_msg(interp, "ERROR: No notes in %s",
                              arguments.get_one_arg_option(PLUG_FILE).c_str());
    // Takes ownership of the book just read and deletes the former one: loading replaces notes, it
    // does not add to them.
    book().reset(read);
    Tcl_Obj* const notes = Tcl_NewListObj(0, nullptr);
    for (auto const& note : book()->m_notes) {
        // A note HELLO with count 3 gives "HELLO x3". Each note is appended as one list element,
        // so spaces in its text do not split it.
        std::string const text = note->m_text + " x" + std::to_string(note->m_count);
        Tcl_ListObjAppendElement(interp, notes, Tcl_NewStringObj(text.data(), static_cast<int>(text.size())));
    }
    Tcl_SetObjResult(interp, notes);
    return ZTCL_OK;
}

int plug_clear(void*, Tcl_Interp*, int, char const*[]) {
    book().reset();
    return ZTCL_OK;
}

int plug_bytes(void*, Tcl_Interp* interp, int, char const*[]) {
    set_result(interp, std::to_string(MEM_MANAGER::current_memory(MSG_MODULE_TAG)));
    return ZTCL_OK;
}

// Returns the value captured at load time; a setting changed afterwards does not show here.
int plug_greeting(void*, Tcl_Interp* interp, int, char const*[]) {
    set_result(interp, s_greeting_at_load);
    return ZTCL_OK;
}

int plug_root(void*, Tcl_Interp* interp, int, char const*[]) {
    set_result(interp, gen_get_veltrix_path());
    return ZTCL_OK;
}

/// The installation root, the device-database root and the folder of libraries loaded by name.
int plug_folders(void*, Tcl_Interp* interp, int, char const*[]) {
    set_result(interp,
               gen_get_veltrix_path() + " " + gen_get_device_db_fullpath() + " " + gen_get_library_path());
    return ZTCL_OK;
}

// The format is argument 1 and the values start at argument 2. The attribute sits on a separate
// declaration because GCC does not accept it in this place on a definition.
void plug_debug(char const* format, ...) HOST_PRINTF(1, 2);
void plug_debug(char const* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    msg_local_vdebug(MSG_MODULE_TAG, MSG_D_NORMAL, format, arguments);
    va_end(arguments);
}

int plug_log(void*, Tcl_Interp*, int argc, char const* argv[]) {
    // Starts at 1 because argv[0] is the command's own name. Each word is a message of its own,
    // and passing it through "%s" keeps percent signs in it as plain text.
    for (int i = 1; i < argc; ++i)
        plug_debug("%s", argv[i]);
    return ZTCL_OK;
}

// There is no return statement, so this relies on MSG_FATAL not returning.
int plug_fatal(void*, Tcl_Interp*, int, char const*[]) {
    MSG_FATAL("the plug-in gave up");
}

// Nothing here catches the exception; it leaves the handler for whatever code called it.
int plug_throw(void*, Tcl_Interp*, int, char const*[]) {
    throw std::runtime_error("the plug-in threw");
}

// The empty last row marks the end, since the table is handed over without a length. A new handler
// becomes a command only through a row here.
ZTCL_CALLBACK const s_callbacks[] = {
    {plug_store, "plug_store", nullptr}, {plug_save, "plug_save", nullptr},
    {plug_load, "plug_load", nullptr},   {plug_clear, "plug_clear", nullptr},
    {plug_bytes, "plug_bytes", nullptr}, {plug_greeting, "plug_greeting", nullptr},
    {plug_root, "plug_root", nullptr},   {plug_folders, "plug_folders", nullptr},
    {plug_log, "plug_log", nullptr},     {plug_fatal, "plug_fatal", nullptr},
    {plug_throw, "plug_throw", nullptr}, {},
};

} // namespace

// Tcl's load command looks this function up by name, so it needs C linkage and export. Callbacks
// are registered between the begin and end calls, and the package is provided only if the setup
// succeeded. Both version strings must stay alike.
extern "C" HOST_EXPORT int Plug_Init(Tcl_Interp* interp) {
    ztcl_begin_package_setup("::host::plug", "1.0", nullptr, nullptr, false);
    ztcl_register_callbacks(s_callbacks);
    if (ztcl_end_package_setup() != ZTCL_OK)
        return TCL_ERROR;
    return Tcl_PkgProvide(interp, "::host::plug", "1.0");
}
