// The package ::host::flow: the few commands with which a script of the host opens a project, fits the
// sample design into it, runs the mapping flow and starts the post-fit queries, as the product's
// executables would. Loading the library announces it to Tcl as the static package "Hostflow" and makes
// the sample devices the device manager's source.

#include "db/u2b2/tcl/u2b2_cdb_tcl_impl.h"
#include "h/tcl_option_prefixes_sys.h"
#include "host/core/mem_manager.h"
#include "host/core/ztcl_args.h"
#include "host/core/ztcl_cmd.h"
#include "host/core/ztcl_package.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dmgr_utility.h"
#include "host/design/project.h"
#include "host/names/dev_family_enum.h"
#include "host/shell/host_chip_file.h"
#include "host/shell/host_delay_flow.h"
#include "host/shell/host_mapping_flow.h"
#include "sample/designs/sample_design.h"
#include "sample/designs/sample_earlier_design.h"
#include "sample/devices/sample_device_sources.h"
#include "sample/devices/sample_installation_devices.h"

#include <tcl.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Each command is a plain function that takes the interpreter and the parsed arguments; a row of a
// macro table gives it an option table, a definition and a handler, and the handler calls it once
// its arguments have been parsed. Results and error texts are left in the interpreter, and the
// return value tells Tcl which of the two it is. The commands share one record of the open
// revision: open_project fills in its instance, fit_sample_design and run_flow refuse without
// that, and a fitted chip moves to the saved place after a successful run. The sample device and
// delay commands, the memory report and the start of the queries need no open project.
MEM_INITIALIZER const s_memory(MSG_MODULE_TAG);

constexpr char PACKAGE[] = "::host::flow";
constexpr char VERSION[] = "1.0";

// Each value is an index into s_option_names, so the two must change together. The numbering
// starts at 4 because that array gives its places 1 to 3 to the help words and leaves 0 empty.
enum HOST_FLOW_OPTION : int {
    OPTION_PROJECT = 4,
    OPTION_REVISION = 5,
    OPTION_FOLDER = 6,
    OPTION_FAMILY = 7,
    OPTION_COUNT = 8,
};

constexpr std::array<char const*, OPTION_COUNT> s_option_names = {
    "", "h", "help", "long_help", "project", "revision", "folder", "family"};

// Also handed to each command definition as its way to name an option. Numbers outside 1 to 7 give
// an empty string and never reach the array, so OPTION_COUNT itself, which WORDS::find can return,
// is harmless here.
char const* option_name(int option) {
    return option > 0 && option < OPTION_COUNT ? s_option_names[static_cast<std::size_t>(option)] : "";
}

/// The chips of the open revision, which the host keeps as the compiler would. The compiler database lists
/// the chip that the revision's saved files were made from, which is what post-fit tools read; a chip fitted
/// since is the one that the next run maps, and it takes the saved chip's place once that run has saved it.
struct OPEN_REVISION {
    // The owner of the chip; the database entries are given only its bare pointer, so it has to be
    // freed through drop(), which withdraws that pointer first.
    std::unique_ptr<CDB_CHIP_DB_ENTRY> m_saved;
    std::unique_ptr<CDB_CHIP_DB_ENTRY> m_fitted;
    // Null means that no project is open, which is what has_project() tests. The database entries
    // are filed under this instance, so both chips must be dropped before it changes.
    HDB_CMP_ACTION_PT_INSTANCE* m_instance = nullptr;
    /// The saved chip was read from the chip file, which keeps no atom parameters: it answers post-fit
    /// queries, but a run over it would map nothing and save its empty maps over the good ones.
    bool m_saved_was_read = false;

    /// The chip that a run maps: the latest fitted, else the saved one; null when the revision has none.
    CDB_CHIP_DB_ENTRY* latest() const { return m_fitted ? m_fitted.get() : m_saved.get(); }
};

// Built at the first call and kept until the process ends, so every command sees the same record.
OPEN_REVISION& open_revision() {
    static OPEN_REVISION revision;
    return revision;
}

/// Frees the chip, after withdrawing it from everyone who borrows it: the database entries, the post-fit
/// queries and a bundle over its atoms.
void drop(std::unique_ptr<CDB_CHIP_DB_ENTRY>& chip) {
    // An empty pointer is accepted, so callers drop a chip without asking whether there is one.
    if (!chip)
        return;
    OPEN_REVISION const& open = open_revision();
    // The entries are released only when they list this very chip. Dropping a fitted chip that has
    // not been saved therefore leaves the saved one registered.
    if (CDB_DB_ENTRIES const* const entries = CDB_CMP_ENTRY::get_db_entries(open.m_instance);
        entries && entries->get_chip_db_entry(0) == chip.get())
        CDB_CMP_ENTRY::release_db_entries(open.m_instance);
    // The queries' state itself survives and only loses its chip, so it need not be started again.
    if (U2B2_TCL_INTERFACE* const queries = U2B2_TCL_INTERFACE::get_instance();
        queries && queries->get_chip_entry() == chip.get())
        queries->set_chip_entry(nullptr);
    // A bundle is recognised by its netlist, which belongs to the chip. This comparison needs the
    // chip alive, as do those above, so the reset comes last.
    if (DBCM_BUNDLE const* const bundle = DBCM_BUNDLE_SINGLETON::get_bundle();
        bundle && bundle->m_atom_netlist == chip->get_atom_netlist())
        DBCM_BUNDLE_SINGLETON::destroy_instance();
    chip.reset();
}

// Call this while m_instance still names the old revision, because drop() looks the entries up by
// it. open_project and close_project both change the instance only afterwards.
void drop_chips() {
    OPEN_REVISION& open = open_revision();
    drop(open.m_fitted);
    drop(open.m_saved);
}

/// Makes `chip` the one whose results the revision's files hold, where the compiler's facade finds it.
void make_saved(std::unique_ptr<CDB_CHIP_DB_ENTRY> chip, bool was_read) {
    // The chip comes in by value, so when the caller moves m_fitted here that member is already
    // empty, and latest() cannot return the same chip from two places.
    OPEN_REVISION& open = open_revision();
    // The old chip goes first: drop() finds its entries under the same instance that the new
    // entries are about to take.
    drop(open.m_saved);
    open.m_saved_was_read = was_read;
    auto* const entries = new CDB_DB_ENTRIES(open.m_instance);
    entries->set_chip_db_entry(0, chip.get());
    CDB_CMP_ENTRY::set_db_entries(open.m_instance, entries);
    // Moving the owner does not move the chip, so the pointer given to the entries above stays
    // valid.
    open.m_saved = std::move(chip);
}

// Returns ZTCL_OK so that a command can set its result and finish in one statement.
int set_int(Tcl_Interp* interp, int value) {
    Tcl_SetObjResult(interp, Tcl_NewIntObj(value));
    return ZTCL_OK;
}

int open_project(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    std::string const& name = args.get_one_arg_option(OPTION_PROJECT);
    std::string const& revision = args.get_one_arg_option(OPTION_REVISION);
    std::string const& folder = args.get_one_arg_pos_option(OPTION_FOLDER);
    // Checked before anything is changed, so a wrong folder leaves the project opened earlier as
    // it was. The error_code overload reports a failed lookup as false instead of throwing through
    // Tcl's C code.
    if (std::error_code ignored; !std::filesystem::is_directory(folder, ignored))
        return ztcl_error_msg(interp, "The project folder %s does not exist", folder.c_str());

    auto project = std::make_shared<PJC_PROJECT>(name, folder);
    project->set_current_revision(std::make_shared<PJC_REVISION>(revision));
    // The old chips have to go before m_instance is replaced below, or their database entries
    // would be looked up under the new revision.
    drop_chips();
    PJC_PROJECT::set_current_project(project);
    std::unique_ptr<CMP_FACADE> const facade(
        vcu_create_facade(name, vcu_get_project_db_path(name), revision));
    OPEN_REVISION& open = open_revision();
    open.m_instance = facade->get_action_point_instance(revision, 0);

    std::string const path = host_chip_file_path();
    // No chip file is a normal state, a revision that was never mapped, and gives 0. A path that
    // cannot be examined also counts as absent.
    if (std::error_code ignored; !std::filesystem::exists(path, ignored))
        return set_int(interp, 0);
    std::string error;
    std::unique_ptr<CDB_CHIP_DB_ENTRY> chip = host_read_chip_file(path, error);
    // On this error the new project stays open without a chip: the instance is set and the old
    // chips are gone, so fit_sample_design can still be used.
    if (!chip)
        return ztcl_error_msg(interp, "%s", error.c_str());
    make_saved(std::move(chip), true);
    return set_int(interp, 1);
}

// On failure the message is already in the interpreter, so the caller returns ZTCL_ERROR and adds
// nothing.
bool has_project(Tcl_Interp* interp) {
    if (open_revision().m_instance)
        return true;
    ztcl_error_msg(interp, "No project is open. Use open_project first.");
    return false;
}

/// The sample designs, by the number of their family.
struct SAMPLE_DESIGN {
    int m_family;
    std::unique_ptr<CDB_CHIP_DB_ENTRY> (*m_build)();
};
// fit_sample_design searches this table by number, so a further family needs a row here and a
// mention in the help text of its option.
constexpr SAMPLE_DESIGN s_sample_designs[] = {
    {DEV_FAMILY_KORBANEL, host_build_sample_design},
    {DEV_FAMILY_GALDERMOOR, host_build_earlier_sample_design},
};

int close_project(Tcl_Interp* interp, ZTCL_ARGS const&) {
    // Must precede the clearing of m_instance, by which drop() finds the database entries, and the
    // destruction of the queries, from which it withdraws the chip.
    drop_chips();
    open_revision().m_instance = nullptr;
    U2B2_TCL_INTERFACE::destroy_instance();
    // Dropping the chips may already have destroyed the bundle; one that is still here was made
    // over some other netlist.
    if (DBCM_BUNDLE_SINGLETON::get_bundle())
        DBCM_BUNDLE_SINGLETON::destroy_instance();
    DBCM_DB_MANAGER::destroy_instance();
    DMGR_UTILITY::set_current_device(nullptr);
    PJC_PROJECT::set_current_project(nullptr);
    return set_int(interp, 1);
}

int memory_report(Tcl_Interp* interp, ZTCL_ARGS const&) {
    Tcl_Obj* const accounts = Tcl_NewListObj(0, nullptr);
    for (auto const& [tag, bytes] : MEM_MANAGER::accounts()) {
        // Modules whose memory has all been returned keep an account of zero bytes, which the
        // report leaves out.
        if (bytes == 0)
            continue;
        Tcl_ListObjAppendElement(interp, accounts, Tcl_NewStringObj(tag.c_str(), -1));
        // A wide integer, since a byte count can exceed the range of a 32-bit int.
        Tcl_ListObjAppendElement(interp, accounts, Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(bytes)));
    }
    Tcl_SetObjResult(interp, accounts);
    return ZTCL_OK;
}

int fit_sample_design(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    if (!has_project(interp))
        return ZTCL_ERROR;
    int family = DEV_FAMILY_KORBANEL;
    // The option arrives as text. When it is not a number, Tcl_GetInt has already left its message
    // in the interpreter, so the error is passed on as it is.
    if (args.get_no_arg_option(OPTION_FAMILY) &&
        Tcl_GetInt(interp, args.get_one_arg_option(OPTION_FAMILY).c_str(), &family) != TCL_OK)
        return ZTCL_ERROR;
    auto const* const design = std::ranges::find(s_sample_designs, family, &SAMPLE_DESIGN::m_family);
    if (design == std::end(s_sample_designs))
        return ztcl_error_msg(interp, "There is no sample design of family %d", family);
    OPEN_REVISION& open = open_revision();
    // Done only once the family is known to exist, so a mistyped number does not cost the chip
    // fitted before. The saved chip is left alone.
    drop(open.m_fitted);
    open.m_fitted = design->m_build();
    // Building makes the design's own device current; the queries still answer from their chip, on its part.
    if (U2B2_TCL_INTERFACE const* const queries = U2B2_TCL_INTERFACE::get_instance();
        queries && queries->get_chip_entry() &&
        queries->get_chip_entry()->get_part_enum() != open.m_fitted->get_part_enum())
        MSG_CHECK_MSG(DMGR_UTILITY::create_device(queries->get_chip_entry()->get_part_enum()),
                      "The device of the queries' chip cannot be opened again");
    return set_int(interp, static_cast<int>(open.m_fitted->get_atom_netlist()->size()));
}

int run_flow(Tcl_Interp* interp, ZTCL_ARGS const&) {
    if (!has_project(interp))
        return ZTCL_ERROR;
    OPEN_REVISION& open = open_revision();
    if (!open.latest())
        return ztcl_error_msg(interp, "The revision has no fitted chip. Use fit_sample_design first.");
    // Refuses only when the chip to be mapped is the one read from the file. After open_project
    // restores a chip, run_flow stops here; after fit_sample_design it maps m_fitted; a second run
    // maps that same chip again, now in m_saved with m_saved_was_read false.
    if (!open.m_fitted && open.m_saved_was_read)
        return ztcl_error_msg(interp, "The saved chip cannot be mapped again, as its file keeps no atom "
                                      "parameters. Use fit_sample_design first.");
    HOST_FLOW_RESULT const result = host_run_mapping_flow(open.latest());
    // A failed run leaves both chips where they were, so the fitted chip can be run again.
    if (!result.m_saved)
        return ztcl_error_msg(interp, "%s", result.m_error.c_str());
    // Skipped when the run mapped the saved chip again, as that one is already in place. Otherwise
    // the former saved chip is freed, and queries that were answering from it are left without a
    // chip until one is loaded.
    if (open.m_fitted)
        make_saved(std::move(open.m_fitted), false);
    Tcl_Obj* const words[] = {
        Tcl_NewStringObj("layers", -1), Tcl_NewIntObj(static_cast<int>(result.m_layers)),
        Tcl_NewStringObj("configurations", -1), Tcl_NewIntObj(static_cast<int>(result.m_configurations))};
    Tcl_SetObjResult(interp, Tcl_NewListObj(4, words));
    return ZTCL_OK;
}

int start_post_fit_queries(Tcl_Interp* interp, ZTCL_ARGS const&) {
    // One state serves the whole process. close_project destroys it, after which this command
    // works again.
    if (U2B2_TCL_INTERFACE::get_instance())
        return ztcl_error_msg(interp, "The post-fit queries are started already");
    U2B2_TCL_INTERFACE::create_instance(nullptr);
    return set_int(interp, 1);
}

int build_sample_delays(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    // The default differs from that of fit_sample_design, which takes DEV_FAMILY_KORBANEL.
    int family = DEV_FAMILY_GALDERMOOR;
    if (args.get_no_arg_option(OPTION_FAMILY) &&
        Tcl_GetInt(interp, args.get_one_arg_option(OPTION_FAMILY).c_str(), &family) != TCL_OK)
        return ZTCL_ERROR;
    HOST_DELAY_FLOW_RESULT const result =
        host_build_sample_delays(args.get_one_arg_pos_option(OPTION_FOLDER), family);
    if (!result.m_error.empty())
        return ztcl_error_msg(interp, "%s", result.m_error.c_str());
    Tcl_Obj* const answers = Tcl_NewListObj(0, nullptr);
    for (HOST_DELAY_ANSWER const& answer : result.m_answers) {
        // The delays widen from float to double, so a script may see more digits than the float
        // carries: 0.1f becomes 0.10000000149.
        Tcl_Obj* const row[] = {Tcl_NewStringObj(answer.m_query.c_str(), -1), Tcl_NewDoubleObj(answer.m_rise),
                                Tcl_NewDoubleObj(answer.m_fall)};
        Tcl_ListObjAppendElement(interp, answers, Tcl_NewListObj(3, row));
    }
    // The list alternates names and values, so a script can read it as a dictionary. The count
    // passed below must match the number of entries here.
    Tcl_Obj* const words[] = {
        Tcl_NewStringObj("file", -1),    Tcl_NewStringObj(result.m_delay_file.c_str(), -1),
        Tcl_NewStringObj("archive", -1), Tcl_NewStringObj(result.m_archive.c_str(), -1),
        Tcl_NewStringObj("delays", -1),  answers};
    Tcl_SetObjResult(interp, Tcl_NewListObj(6, words));
    return ZTCL_OK;
}

int open_sample_devices(Tcl_Interp* interp, ZTCL_ARGS const&) {
    HOST_SAMPLE_DEVICES const opened = host_open_sample_devices();
    if (!opened.m_error.empty())
        return ztcl_error_msg(interp, "%s", opened.m_error.c_str());
    Tcl_Obj* const devices = Tcl_NewListObj(0, nullptr);
    for (HOST_SAMPLE_DEVICE_CONTENTS const& device : opened.m_devices) {
        // The counts form one flat list of kind and number in turn, nested as a single element
        // after the device's name; two kinds give {DEVICE {KIND 3 KIND 5}}.
        Tcl_Obj* const counts = Tcl_NewListObj(0, nullptr);
        for (auto const& [kind, count] : device.m_counts) {
            Tcl_ListObjAppendElement(interp, counts, Tcl_NewStringObj(kind.c_str(), -1));
            Tcl_ListObjAppendElement(interp, counts, Tcl_NewIntObj(static_cast<int>(count)));
        }
        Tcl_ListObjAppendElement(interp, devices, Tcl_NewStringObj(device.m_device.c_str(), -1));
        Tcl_ListObjAppendElement(interp, devices, counts);
    }
    Tcl_SetObjResult(interp, devices);
    return ZTCL_OK;
}

using BODY = int (*)(Tcl_Interp*, ZTCL_ARGS const&);

// The row that ends every argument table. WORDS::names_of walks a table until it meets
// ZTCL_NO_OPTION, so a table without this row would be read past its end.
constexpr ZTCL_ARG_DEFINITION END{};
constexpr ZTCL_ARG_DEFINITION s_open_project_args[] = {
    {OPTION_PROJECT, ZTCL_TEXT, ZTCL_REQUIRED, "The project's name."},
    {OPTION_REVISION, ZTCL_TEXT, ZTCL_REQUIRED, "The revision to open."},
    {OPTION_FOLDER, ZTCL_TEXT, ZTCL_POSITIONAL, "The project's folder; its database is the folder db in it."},
    END,
};
constexpr ZTCL_ARG_DEFINITION s_fit_sample_design_args[] = {
    {OPTION_FAMILY, ZTCL_TEXT, ZTCL_OPTIONAL,
     "The design's family: 41 (the default), whose design uses every block type, or 50, the earlier family."},
    END,
};
constexpr ZTCL_ARG_DEFINITION s_build_sample_delays_args[] = {
    {OPTION_FAMILY, ZTCL_TEXT, ZTCL_OPTIONAL, "The sample die's family, 6 or 50 (the default)."},
    {OPTION_FOLDER, ZTCL_TEXT, ZTCL_POSITIONAL,
     "The folder for the delay file, the archives and the reports."},
    END,
};
constexpr ZTCL_ARG_DEFINITION s_no_args[] = {END};

/// The option words of one command, derived from its table as in every package of the host.
struct WORDS {
    // The names are kept twice: m_own for exact comparison and m_prefixes for the words that this
    // does not settle. names_of is static, so it can run before any member exists.
    explicit WORDS(ZTCL_ARG_DEFINITION const* arguments) : m_prefixes(names_of(arguments)) {
        for (TCL_OPTION_NAME const& name : names_of(arguments))
            m_own.push_back(name);
    }

    static std::vector<TCL_OPTION_NAME> names_of(ZTCL_ARG_DEFINITION const* arguments) {
        std::vector<TCL_OPTION_NAME> names;
        // The help words belong to every command and appear in no argument table, so they are
        // added here. Their texts come from s_option_names, whose first places must stay in step
        // with the ZTCL_OPTION numbers.
        for (int help = ZTCL_OPTION_H; help <= ZTCL_OPTION_LONG_HELP; ++help)
            names.push_back({option_name(help), help});
        // Positional arguments are given without an option word, so they are left out; for
        // open_project this adds project and revision but not folder.
        for (; arguments->m_option != ZTCL_NO_OPTION; ++arguments)
            if (!arguments->is_positional())
                names.push_back({option_name(arguments->m_option), arguments->m_option});
        return names;
    }

    int find(char const* word) const {
        // A missing or empty word gets a number that no row of the tables uses, so it is not taken
        // for any option.
        if (!word || !*word)
            return OPTION_COUNT;
        // Exact names are tried first because one name can begin another: "h" is an option itself
        // and also the start of "help", and must not be left to the prefix search.
        for (TCL_OPTION_NAME const& name : m_own)
            if (name.m_name == word)
                return name.m_option;
        return m_prefixes.find(word, ZTCL_NO_OPTION);
    }

    std::vector<TCL_OPTION_NAME> m_own;
    TCL_OPTION_PREFIXES m_prefixes;
};

// The single list of commands, expanded twice below: once into definitions and handlers, once into
// the callback table. The first item of a row is both the C++ function to call and the command's
// name in Tcl, so a new command needs a function of that name above and a row here.
#define HOST_FLOW_COMMAND_ROWS(ROW) \
    ROW(open_project, s_open_project_args, "Opens a project folder at one of its revisions.", \
        "The result is 1 when the revision holds a fitted chip, which is then restored, and 0 when it " \
        "holds\n" \
        "none yet. Example: open_project -project blinky -revision blinky ./blinky") \
    ROW(open_sample_devices, s_no_args, \
        "Opens the sample devices with their pads, package, routing switches, hard cells and drawings.", \
        "The result is {DEVICE {KIND COUNT ...} ...}: the pads and pins of the CV10, the switches, cells " \
        "and " \
        "drawn\n" \
        "block types of the TM8. A data file that does not load is an error that names it.") \
    ROW(fit_sample_design, s_fit_sample_design_args, \
        "Places the sample design on the sample device, as the fitter would.", \
        "The chip becomes the one that run_flow maps, in place of one fitted before. Post-fit queries " \
        "answer\n" \
        "from the revision's saved results until run_flow has saved it. The result is its number of atoms.") \
    ROW(run_flow, s_no_args, "Runs the mapping flow over the open revision's chip and saves the results.", \
        "The result is {layers N configurations M}. A file that cannot be written is an error that names " \
        "it.\nA chip that open_project restored is not mapped again: fit the design first.") \
    ROW(close_project, s_no_args, "Closes the open project and frees what the host holds for it.", \
        "The chip, the post-fit queries' state, the block model and the current device go; the saved files " \
        "stay.\nThe result is 1, also when no project was open.") \
    ROW(memory_report, s_no_args, "Lists the memory that the tracker books, by module.", \
        "The result is {MODULE BYTES ...} for every module that holds memory, in the order of the module " \
        "tags.") \
    ROW(start_post_fit_queries, s_no_args, "Creates the state that the post-fit commands answer from.", \
        "Run it once, then u2b2_load_post_fit_db. The result is 1.") \
    ROW(build_sample_delays, s_build_sample_delays_args, \
        "Builds the sample die's delay information from nothing, stores it and loads it again.", \
        "The device database is copied into the folder first, so that no earlier archive is found. The " \
        "result is\n" \
        "{file F archive A delays {{QUERY RISE FALL} ...}}, the delays in seconds. The sample die becomes " \
        "the current device.")

// The word table and the parsed definition are local statics, built when first needed and kept for
// later calls, while the arguments are new for each call. The handler returns without running the
// command both on a parsing error and when help was asked for; in the latter case the code from
// the parser is the command's return value.
#define HOST_FLOW_DEFINE(command, arguments, summary, details) \
    int command##_word(char const* word) { \
        static WORDS const words(arguments); \
        return words.find(word); \
    } \
    ZTCL_CMD_DEFINITION const command##_definition = { \
        "flow", #command, option_name, command##_word, summary, details, arguments, nullptr, nullptr}; \
    int command##_handler(void*, Tcl_Interp* interp, int argc, char const* argv[]) { \
        static ZTCL_CMD const parsed(&command##_definition); \
        ZTCL_ARGS args; \
        bool help = false; \
        if (int const code = args.process_tcl_command_arguments(&parsed, &help, argc, argv); code || help) \
            return code; \
        return command(interp, args); \
    }
// The open_project row, for one, becomes open_project_word, open_project_definition and
// open_project_handler, the last of which s_callbacks registers.
HOST_FLOW_COMMAND_ROWS(HOST_FLOW_DEFINE)
#undef HOST_FLOW_DEFINE

#define HOST_FLOW_CALLBACK(command, arguments, summary, details) {command##_handler, #command, nullptr},
ZTCL_CALLBACK const s_callbacks[] = {HOST_FLOW_COMMAND_ROWS(HOST_FLOW_CALLBACK){nullptr, nullptr, nullptr}};
#undef HOST_FLOW_CALLBACK

} // namespace

// The interpreter passed in is ignored; the package is provided in the one that the ztcl layer
// holds, and its absence is a failed check, not a Tcl error. The name follows Tcl's rule for
// loading, package name plus _Init.
extern "C" HOST_EXPORT int Hostflow_Init(Tcl_Interp*) {
    ztcl_begin_package_setup(PACKAGE, VERSION, nullptr, nullptr, false);
    ztcl_register_callbacks(s_callbacks);
    // The outcome is kept while the package is provided all the same; a failure of Tcl_PkgProvide
    // takes precedence over it in the return value.
    int const set_up = ztcl_end_package_setup();
    Tcl_Interp* const interp = ztcl_get_interpreter();
    MSG_CHECK_MSG(interp, "A Tcl interpreter must exist before registering ::host::flow!");
    int const provided = Tcl_PkgProvide(interp, PACKAGE, VERSION);
    return provided != TCL_OK ? provided : set_up;
}

namespace {

// The value has no use of its own: initialising it runs the lambda when the library is loaded. It
// stands last, so the definitions and callbacks above, initialised in order within this source,
// are ready before Hostflow_Init is announced.
bool const s_announced = [] {
    sample_install_device_sources(HOST_SAMPLE_DESIGN_SIZE);
    // During a dynamic load Tcl finds Hostflow_Init by its name, so the announcement is needed
    // only otherwise. The null interpreter says that the package is available but not yet loaded
    // into any; a later load of "Hostflow" then calls the function.
    if (!ztcl_is_dynamically_loading())
        Tcl_StaticPackage(nullptr, "Hostflow", Hostflow_Init, nullptr);
    return true;
}();

} // namespace
