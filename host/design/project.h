// The project and compiler framework: the current project and revision, the hierarchy database's name
// manager and compiler instances, the compiler facade, the database entries of a compiler instance, and
// the file names of the project database.
//
// Each piece can be absent: there may be no project, a project without a loaded revision, no name manager,
// or a name manager without a compiler instance. Callers decide what each absence means.
#pragma once

#include "host/design/cdb_chip_db_entry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class HM_API PJC_REVISION {
public:
    explicit PJC_REVISION(std::string name) : m_name(std::move(name)) {}
    std::string const& get_name() const { return m_name; }

private:
    std::string m_name;
};

class HM_API PJC_PROJECT {
public:
    /// A project of that name whose database lies in `folder`.
    PJC_PROJECT(std::string name, std::string folder)
        : m_name(std::move(name)), m_folder(std::move(folder)) {}

    /// The current project; empty when none is open.
    static std::shared_ptr<PJC_PROJECT> get_current_project();
    /// Opens `project` as the current one, or closes it with null.
    static void set_current_project(std::shared_ptr<PJC_PROJECT> project);

    std::string const& get_name() const { return m_name; }
    std::string const& get_folder() const { return m_folder; }
    /// Empty while no revision is loaded.
    std::shared_ptr<PJC_REVISION> get_current_revision() const { return m_revision; }
    void set_current_revision(std::shared_ptr<PJC_REVISION> revision) { m_revision = std::move(revision); }

private:
    std::string m_name;
    std::string m_folder;
    std::shared_ptr<PJC_REVISION> m_revision;
};

/// One name in the design's hierarchy, under its parent.
class HM_API HDB_INSTANCE_NAME : public MEM_TRACKED<HDB_INSTANCE_NAME> {
public:
    HDB_INSTANCE_NAME(HDB_INSTANCE_NAME const* parent, std::string name)
        : m_parent(parent), m_name(std::move(name)) {}
    HDB_INSTANCE_NAME const* get_parent() const { return m_parent; }
    std::string const& get_name() const { return m_name; }
    /// The names from the root down, joined by "|"; the root's own name is left out.
    std::string get_full_name() const;
    /// The path that names the instance to a user, which is the full name.
    std::string get_short_hpath() const { return get_full_name(); }

private:
    HDB_INSTANCE_NAME const* m_parent;
    std::string m_name;
};

/// A chip of a compiler instance, as the hierarchy database names it.
struct HDB_CHIP {
    std::string m_name;
    int m_type = 0;
};

/// A compiler run's instance: its revision, its root name and its chips. The hierarchy database keeps it.
class HM_API HDB_CMP_ACTION_PT_INSTANCE : public MEM_TRACKED<HDB_CMP_ACTION_PT_INSTANCE> {
public:
    /// A new instance, kept until the process ends.
    static HDB_CMP_ACTION_PT_INSTANCE* create(std::string const& name, std::string const& revision,
                                              std::string const& family, std::string const& version);

    std::string const& get_name() const { return m_name; }
    std::string const& get_revision_name() const { return m_revision; }
    HDB_INSTANCE_NAME* get_m_rooted_at() const { return m_root.get(); }
    /// A new chip; the instance keeps it. Null for an empty name.
    HDB_CHIP* create_chip(std::string const& name, int type);
    /// A new name under `parent` (the root with null); the instance keeps it.
    HDB_INSTANCE_NAME* create_name(HDB_INSTANCE_NAME const* parent, std::string const& name);

private:
    HDB_CMP_ACTION_PT_INSTANCE() = default;
    std::string m_name;
    std::string m_revision;
    std::unique_ptr<HDB_INSTANCE_NAME> m_root;
    std::vector<std::unique_ptr<HDB_CHIP>> m_chips;
    std::vector<std::unique_ptr<HDB_INSTANCE_NAME>> m_names;
};

/// The hierarchy database's name manager, which holds the current compiler instance.
class HM_API HDB_NAME_MGR {
public:
    /// Makes a name manager current over `instance`, which may be null.
    static void init(HDB_CMP_ACTION_PT_INSTANCE* instance);
    /// Drops the current name manager.
    static void uninit();
    /// Null when the manager has no compiler instance.
    HDB_CMP_ACTION_PT_INSTANCE* get_compiler_instance() const { return m_instance; }

private:
    friend HM_API HDB_NAME_MGR* hdb_get_current_name_mgr();
    HDB_CMP_ACTION_PT_INSTANCE* m_instance = nullptr;
};

/// Null when no name manager is current.
HM_API HDB_NAME_MGR* hdb_get_current_name_mgr();

/// The database entries of one compiler instance: its chip entries by index. The entries only refer to the
/// chip entries, which their maker keeps: a chip entry outlives the database entries that list it.
class HM_API CDB_DB_ENTRIES : public MEM_TRACKED<CDB_DB_ENTRIES> {
public:
    explicit CDB_DB_ENTRIES(HDB_CMP_ACTION_PT_INSTANCE* instance) : m_instance(instance) {}
    /// Lists `entry` at the index, in place of the one listed there before.
    void set_chip_db_entry(int index, CDB_CHIP_DB_ENTRY* entry) { m_entries[index] = entry; }
    /// Null where none is set.
    CDB_CHIP_DB_ENTRY* get_chip_db_entry(int index) const;
    HDB_CMP_ACTION_PT_INSTANCE* get_instance() const { return m_instance; }

private:
    HDB_CMP_ACTION_PT_INSTANCE* m_instance;
    std::map<int, CDB_CHIP_DB_ENTRY*> m_entries;
};

/// Which database entries belong to which compiler instance. The entries live until they are replaced or
/// the process ends, so they outlive the facades that hand them out.
class HM_API CDB_CMP_ENTRY {
public:
    /// Takes ownership of `entries`; those set before for the instance are deleted, unless they are these.
    static void set_db_entries(HDB_CMP_ACTION_PT_INSTANCE* instance, CDB_DB_ENTRIES* entries);
    /// Null for an instance without entries.
    static CDB_DB_ENTRIES* get_db_entries(HDB_CMP_ACTION_PT_INSTANCE* instance);
    /// Deletes the entries of the instance.
    static void release_db_entries(HDB_CMP_ACTION_PT_INSTANCE* instance);
};

/// The compiler's view of one revision of a project: its compiler instance, its chip entry and its
/// assignments.
class HM_API CMP_FACADE : public MEM_TRACKED<CMP_FACADE> {
public:
    CMP_FACADE(std::string project, std::string database_path, std::string revision);

    std::string const& get_project_name() const { return m_project; }
    std::string const& get_database_path() const { return m_database_path; }
    std::string const& get_revision_name() const { return m_revision; }

    /// The revision's compiler instance, made on first use; null for another revision.
    HDB_CMP_ACTION_PT_INSTANCE* get_action_point_instance(std::string const& revision, int index);
    void set_action_point_instance(HDB_CMP_ACTION_PT_INSTANCE* instance, int index);
    HDB_CMP_ACTION_PT_INSTANCE* get_current_action_point_instance() const { return m_instance; }
    void set_chip_db_entry(CDB_CHIP_DB_ENTRY* entry) { m_chip_entry = entry; }
    /// The revision's chip entry, which the database entries keep; null before one is set.
    CDB_CHIP_DB_ENTRY* get_chip_db_entry() const;

    void set_assignment(int variable, std::string value) { m_assignments[variable] = std::move(value); }
    /// Null for an assignment never made.
    std::string const* get_assignment(int variable) const;

private:
    std::string m_project;
    std::string m_database_path;
    std::string m_revision;
    HDB_CMP_ACTION_PT_INSTANCE* m_instance = nullptr;
    CDB_CHIP_DB_ENTRY* m_chip_entry = nullptr;
    std::map<int, std::string> m_assignments;
};

/// A new facade for the caller, which deletes it.
HM_API CMP_FACADE* vcu_create_facade(std::string const& project, std::string const& database_path,
                                     std::string const& revision);
/// The project database's folder: "<project folder>/db" for the current project of that name, "./db"
/// otherwise.
HM_API std::string vcu_get_project_db_path(std::string const& project);
HM_API void vcu_set_assignment(CMP_FACADE* facade, int variable, std::string const& value);

/// The compiler framework of an executable, of the kind given. An executable makes one, which is then
/// the process's current framework.
class HM_API VCU_FRAMEWORK {
public:
    explicit VCU_FRAMEWORK(int executable);
    virtual ~VCU_FRAMEWORK();
    VCU_FRAMEWORK(VCU_FRAMEWORK const&) = delete;
    VCU_FRAMEWORK& operator=(VCU_FRAMEWORK const&) = delete;

    /// The framework made last, while it lives; null before and after.
    static VCU_FRAMEWORK* get_current();

    virtual bool post_check_arguments() { return true; }
    virtual bool create_facade() { return m_facade != nullptr; }
    virtual bool initialize_databases() { return true; }
    virtual bool execute() { return true; }
    virtual bool write_reports(bool, char const*) { return true; }
    virtual bool write_databases(bool) { return true; }
    virtual bool release_databases() { return true; }

    void setup_exe_info(int executable) { m_executable = executable; }
    int get_executable() const { return m_executable; }
    void set_facade(CMP_FACADE* facade) { m_facade = facade; }
    CMP_FACADE* get_facade() const { return m_facade; }

private:
    int m_executable;
    CMP_FACADE* m_facade = nullptr;
};

/// The operating conditions of a revision, read from its assignments and stored in its chip entry.
class HM_API CUT_OPERATING_CONDITIONS {
public:
    explicit CUT_OPERATING_CONDITIONS(CMP_FACADE* facade) : m_facade(facade) {}
    /// False when the facade has no chip entry to take them.
    bool read_and_verify_operating_conditions_from_acf(bool report_errors);
    bool store_operating_conditions_in_chip_entry();

private:
    CMP_FACADE* m_facade;
    bool m_is_read = false;
};

/// The project-database file of a revision and a database type: "<database path>/<revision>.<type>",
/// followed by "." and `suffix` when one is given.
HM_API std::string gen_generate_pdb_filename(std::string const& revision, std::string const& type,
                                             char const* suffix = nullptr);
/// The current revision's name: the name manager's compiler instance's, else the current project's loaded
/// revision's; none when neither is there.
HM_API std::optional<std::string> gen_get_current_revision_name();

/// The chip entry of the atom netlist that the Tcl layer has read; null when none is.
HM_API CDB_CHIP_DB_ENTRY* ctcl_get_tcl_atom_netlist_chip_db_entry();
HM_API void ctcl_set_tcl_atom_netlist_chip_db_entry(CDB_CHIP_DB_ENTRY* entry);
