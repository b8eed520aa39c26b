#include "host/design/project.h"

#include <filesystem>

namespace {

struct FRAMEWORK_STATE {
    std::shared_ptr<PJC_PROJECT> m_project;
    std::unique_ptr<HDB_NAME_MGR> m_name_manager;
    std::vector<std::unique_ptr<HDB_CMP_ACTION_PT_INSTANCE>> m_instances;
    std::map<HDB_CMP_ACTION_PT_INSTANCE*, std::unique_ptr<CDB_DB_ENTRIES>> m_entries;
    CDB_CHIP_DB_ENTRY* m_tcl_chip_entry = nullptr;
};

FRAMEWORK_STATE& state() {
    static FRAMEWORK_STATE s_state;
    return s_state;
}

} // namespace

std::shared_ptr<PJC_PROJECT> PJC_PROJECT::get_current_project() {
    return state().m_project;
}

void PJC_PROJECT::set_current_project(std::shared_ptr<PJC_PROJECT> project) {
    state().m_project = std::move(project);
}

std::string HDB_INSTANCE_NAME::get_full_name() const {
    if (!m_parent)
        return "";
    std::string const above = m_parent->get_full_name();
    return above.empty() ? m_name : above + "|" + m_name;
}

HDB_CMP_ACTION_PT_INSTANCE* HDB_CMP_ACTION_PT_INSTANCE::create(std::string const& name,
                                                               std::string const& revision,
                                                               std::string const& /*family*/,
                                                               std::string const& /*version*/) {
    auto* const instance = new HDB_CMP_ACTION_PT_INSTANCE;
    instance->m_name = name;
    instance->m_revision = revision;
    instance->m_root.reset(new HDB_INSTANCE_NAME(nullptr, ""));
    state().m_instances.emplace_back(instance);
    return instance;
}

HDB_CHIP* HDB_CMP_ACTION_PT_INSTANCE::create_chip(std::string const& name, int type) {
    if (name.empty())
        return nullptr;
    return m_chips.emplace_back(new HDB_CHIP{name, type}).get();
}

HDB_INSTANCE_NAME* HDB_CMP_ACTION_PT_INSTANCE::create_name(HDB_INSTANCE_NAME const* parent,
                                                           std::string const& name) {
    return m_names.emplace_back(new HDB_INSTANCE_NAME(parent ? parent : m_root.get(), name)).get();
}

void HDB_NAME_MGR::init(HDB_CMP_ACTION_PT_INSTANCE* instance) {
    state().m_name_manager.reset(new HDB_NAME_MGR);
    state().m_name_manager->m_instance = instance;
}

void HDB_NAME_MGR::uninit() {
    state().m_name_manager.reset();
}

HDB_NAME_MGR* hdb_get_current_name_mgr() {
    return state().m_name_manager.get();
}

CDB_CHIP_DB_ENTRY* CDB_DB_ENTRIES::get_chip_db_entry(int index) const {
    auto const found = m_entries.find(index);
    return found == m_entries.end() ? nullptr : found->second;
}

void CDB_CMP_ENTRY::set_db_entries(HDB_CMP_ACTION_PT_INSTANCE* instance, CDB_DB_ENTRIES* entries) {
    std::unique_ptr<CDB_DB_ENTRIES>& held = state().m_entries[instance];
    if (held.get() != entries)
        held.reset(entries);
}

CDB_DB_ENTRIES* CDB_CMP_ENTRY::get_db_entries(HDB_CMP_ACTION_PT_INSTANCE* instance) {
    auto const found = state().m_entries.find(instance);
    return found == state().m_entries.end() ? nullptr : found->second.get();
}

void CDB_CMP_ENTRY::release_db_entries(HDB_CMP_ACTION_PT_INSTANCE* instance) {
    state().m_entries.erase(instance);
}

CMP_FACADE::CMP_FACADE(std::string project, std::string database_path, std::string revision)
    : m_project(std::move(project)), m_database_path(std::move(database_path)),
      m_revision(std::move(revision)) {}

HDB_CMP_ACTION_PT_INSTANCE* CMP_FACADE::get_action_point_instance(std::string const& revision,
                                                                  int /*index*/) {
    if (revision != m_revision)
        return nullptr;
    if (!m_instance) {
        // The revision's instance outlives the facade: a later facade of the revision finds it again.
        for (auto const& instance : state().m_instances)
            if (instance->get_revision_name() == revision && instance->get_name() == m_project)
                m_instance = instance.get();
        if (!m_instance)
            m_instance = HDB_CMP_ACTION_PT_INSTANCE::create(m_project, revision, "", "");
    }
    return m_instance;
}

void CMP_FACADE::set_action_point_instance(HDB_CMP_ACTION_PT_INSTANCE* instance, int /*index*/) {
    m_instance = instance;
}

CDB_CHIP_DB_ENTRY* CMP_FACADE::get_chip_db_entry() const {
    if (m_chip_entry)
        return m_chip_entry;
    CDB_DB_ENTRIES const* const entries = m_instance ? CDB_CMP_ENTRY::get_db_entries(m_instance) : nullptr;
    return entries ? entries->get_chip_db_entry(0) : nullptr;
}

std::string const* CMP_FACADE::get_assignment(int variable) const {
    auto const found = m_assignments.find(variable);
    return found == m_assignments.end() ? nullptr : &found->second;
}

namespace {
VCU_FRAMEWORK* current_framework = nullptr;
} // namespace

VCU_FRAMEWORK::VCU_FRAMEWORK(int executable) : m_executable(executable) {
    current_framework = this;
}

VCU_FRAMEWORK::~VCU_FRAMEWORK() {
    if (current_framework == this)
        current_framework = nullptr;
}

VCU_FRAMEWORK* VCU_FRAMEWORK::get_current() {
    return current_framework;
}

CMP_FACADE* vcu_create_facade(std::string const& project, std::string const& database_path,
                              std::string const& revision) {
    return new CMP_FACADE(project, database_path, revision);
}

std::string vcu_get_project_db_path(std::string const& project) {
    std::shared_ptr<PJC_PROJECT> const current = PJC_PROJECT::get_current_project();
    std::string const folder = current && current->get_name() == project ? current->get_folder() : ".";
    return (std::filesystem::path(folder) / "db").string();
}

void vcu_set_assignment(CMP_FACADE* facade, int variable, std::string const& value) {
    HM_CHECK(facade != nullptr);
    facade->set_assignment(variable, value);
}

bool CUT_OPERATING_CONDITIONS::read_and_verify_operating_conditions_from_acf(bool /*report_errors*/) {
    m_is_read = m_facade && m_facade->get_chip_db_entry();
    return m_is_read;
}

bool CUT_OPERATING_CONDITIONS::store_operating_conditions_in_chip_entry() {
    return m_is_read;
}

std::optional<std::string> gen_get_current_revision_name() {
    if (HDB_NAME_MGR const* const names = hdb_get_current_name_mgr()) {
        if (!names->get_compiler_instance())
            return std::nullopt;
        return names->get_compiler_instance()->get_revision_name();
    }
    std::shared_ptr<PJC_PROJECT> const project = PJC_PROJECT::get_current_project();
    if (!project || !project->get_current_revision())
        return std::nullopt;
    return project->get_current_revision()->get_name();
}

std::string gen_generate_pdb_filename(std::string const& revision, std::string const& type,
                                      char const* suffix) {
    std::shared_ptr<PJC_PROJECT> const project = PJC_PROJECT::get_current_project();
    std::string const folder = vcu_get_project_db_path(project ? project->get_name() : "");
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string path = (std::filesystem::path(folder) / (revision + "." + type)).string();
    if (suffix && *suffix)
        path += std::string(".") + suffix;
    return path;
}

CDB_CHIP_DB_ENTRY* ctcl_get_tcl_atom_netlist_chip_db_entry() {
    return state().m_tcl_chip_entry;
}

void ctcl_set_tcl_atom_netlist_chip_db_entry(CDB_CHIP_DB_ENTRY* entry) {
    state().m_tcl_chip_entry = entry;
}
