#include "ddb/dev/catalogue/dev_family_manager.h"

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/catalogue/dev_installed_files.h"
#include "ddb/dev/catalogue/dev_name_list.h"
#include "host/names/cpt_manager.h"

DEV_FAMILY_INFO_MGR_BODY* dev_family_data_mgr_body = nullptr;

namespace {

DEV_FAMILY_DESC const& record_of(DEV_FAMILY_ENUM family) {
    return *dev_family_data_mgr_body->get_desc_of(family);
}

} // namespace

DEV_FAMILY_MANAGER::DEV_FAMILY_MANAGER() {
    dev_family_data_mgr_body = DEV_FAMILY_INFO_MGR_BODY::get_instance();
    DEV_CHECK(dev_family_data_mgr_body != NULL);
}

bool DEV_FAMILY_MANAGER::exists_family_enum_by_string(std::string const& family_name) const {
    return dstr_exists_dev_family_enum_by_string(family_name);
}

DEV_FAMILY_ENUM DEV_FAMILY_MANAGER::get_family_enum_by_string(std::string const& family_name) const {
    return dstr_get_dev_family_enum_by_string(family_name);
}

char const* DEV_FAMILY_MANAGER::get_user_string_name(DEV_FAMILY_ENUM family) const {
    return dstr_get_user_string(family);
}

bool DEV_FAMILY_MANAGER::test_trait_of(DEV_FAMILY_ENUM family, DEV_FAMILY_TRAIT_ENUM trait) const {
    DEV_CHECK(family < DEV_FAMILY_GENERIC);
    DEV_CHECK(family > DEV_FAMILY_INVALID);
    DEV_CHECK(trait < DEV_FAMILY_TRAIT_GENERIC);
    DEV_CHECK(trait > DEV_FAMILY_TRAIT_INVALID);
    if (trait != DEV_FAMILY_TRAIT_INSTALLED)
        return record_of(family).traits.test(trait);

    if (record_of(family).traits.test(DEV_FAMILY_TRAIT_PER_FAMILY_DATA_FILES) &&
        !dev_family_hdr_file_exists(family))
        return false;
    CPT_MANAGER const* const cpt_mgr = CPT_MANAGER::get_cpt_mgr();
    DEV_CHECK(cpt_mgr);
    return cpt_mgr->available(family);
}

bool DEV_FAMILY_MANAGER::has_new_ddb_support(DEV_FAMILY_ENUM family) const {
    return test_trait_of(family, DEV_FAMILY_TRAIT_PER_FAMILY_DATA_FILES);
}

DEV_FAMILY_ENUM DEV_FAMILY_MANAGER::get_base_family_enum(DEV_FAMILY_ENUM family) const {
    DEV_FAMILY_ENUM const base = record_of(family).base_family_id;
    return base != DEV_FAMILY_INVALID ? base : family;
}

DEV_FAMILY_ENUM DEV_FAMILY_MANAGER::get_hc_library_family_of(DEV_FAMILY_ENUM family) const {
    return record_of(family).hc_library_family;
}

int DEV_FAMILY_MANAGER::get_bak_version_of(DEV_FAMILY_ENUM family) const {
    return record_of(family).bak_version;
}

int DEV_FAMILY_MANAGER::get_encryption_id_of(DEV_FAMILY_ENUM family) const {
    return record_of(family).encryption_id;
}

bool DEV_FAMILY_MANAGER::get_unified_suffix_of(DEV_FAMILY_ENUM family, std::string& suffix) const {
    suffix = record_of(family).unified_suffix;
    return !suffix.empty();
}

DEV_PART_ENUM DEV_FAMILY_MANAGER::get_auto_default_part_of(DEV_FAMILY_ENUM family) const {
    std::string const& part_name = record_of(family).autoselected_part;
    if (part_name.empty())
        return DEV_PART_INVALID;
    DEV_CHECK(::dstr_exists_dev_part_enum_by_string(part_name.c_str()));
    return dstr_get_dev_part_enum_by_string(part_name);
}

namespace {

/// The record's limits of a grade, in the grade's numbering.
struct GRADE_LIMITS {
    int DEV_FAMILY_DESC::*m_min;
    int DEV_FAMILY_DESC::*m_max;
};

constexpr GRADE_LIMITS s_grade_limits[] = {
    {},
    {&DEV_FAMILY_DESC::min_commercial_temp, &DEV_FAMILY_DESC::max_commercial_temp},
    {&DEV_FAMILY_DESC::min_industrial_temp, &DEV_FAMILY_DESC::max_industrial_temp},
    {&DEV_FAMILY_DESC::min_extended_temp, &DEV_FAMILY_DESC::max_extended_temp},
    {&DEV_FAMILY_DESC::min_automotive_temp, &DEV_FAMILY_DESC::max_automotive_temp},
    {&DEV_FAMILY_DESC::min_military_temp, &DEV_FAMILY_DESC::max_military_temp},
};

GRADE_LIMITS const& limits_of(DEV_TEMPERATURE_ENUM grade, char const* operation) {
    if (!dstr_is_valid_dev_temperature_enum(grade))
        DEV_FATAL(stl_sprintf("Illegal value (%d) of temprerature grade argument in %s",
                              static_cast<int>(grade), operation));
    return s_grade_limits[grade];
}

} // namespace

int DEV_FAMILY_MANAGER::get_min_temperature_of(DEV_FAMILY_ENUM family, DEV_TEMPERATURE_ENUM grade) const {
    return record_of(family).*limits_of(grade, "get_min_temperature_of").m_min;
}

int DEV_FAMILY_MANAGER::get_max_temperature_of(DEV_FAMILY_ENUM family, DEV_TEMPERATURE_ENUM grade) const {
    return record_of(family).*limits_of(grade, "get_max_temperature_of").m_max;
}

bool DEV_FAMILY_MANAGER::get_tech_migration_families_of(DEV_FAMILY_ENUM family,
                                                        std::vector<DEV_FAMILY_ENUM>* families) const {
    DEV_CHECK_MSG(families, "NULL family vector passed to get_tech_migration_families_of");
    static DEV_NAME_LIST_MESSAGES const messages{
        "Encountered illegal family %s in MIGRATION_FAMILIES list",
        "mig_family > DEV_FAMILY_INVALID && mig_family < DEV_FAMILY_GENERIC",
        "Found no valid families in non-empty MIGRATION_FAMILIES list %s"};
    return dev_read_name_list(record_of(family).migration_families, families, messages);
}

bool DEV_FAMILY_MANAGER::add_configuration_devices_of(DEV_FAMILY_ENUM family,
                                                      std::vector<DEV_DEVICE_ENUM>* devices) const {
    std::size_t const size_before = devices->size();
    for (DEV_DEVICE_ENUM const device : dev_list_members<DEV_DEVICE_ENUM>(record_of(family).config_devices))
        devices->push_back(device);
    return devices->size() != size_before;
}

bool DEV_FAMILY_MANAGER::filter_family_list(std::vector<DEV_FAMILY_ENUM>* family_list,
                                            DEV_FAMILY_ENUM requested,
                                            std::vector<DEV_FAMILY_TRAIT_ENUM> const* traits,
                                            bool hide_unlisted) const {
    DEV_CHECK(family_list != 0);
    CPT_MANAGER const* const cpt_mgr = CPT_MANAGER::get_cpt_mgr();
    DEV_CHECK(cpt_mgr);
    bool appended = false;
    for (int number = DEV_FAMILY_INVALID + 1; number < DEV_FAMILY_GENERIC; ++number) {
        auto const family = DEV_FAMILY_ENUM(number);
        bool const listed = family == requested || !test_trait_of(family, DEV_FAMILY_TRAIT_NOT_LISTED);
        if (!test_trait_of(family, DEV_FAMILY_TRAIT_INSTALLED))
            continue;
        if (!listed && hide_unlisted)
            continue;
        if (traits && !std::ranges::all_of(*traits, [&](auto trait) { return test_trait_of(family, trait); }))
            continue;
        family_list->push_back(family);
        appended = true;
    }
    return appended;
}

void DEV_FAMILY_MANAGER::get_ddb_fullpath_of(DEV_FAMILY_ENUM family, std::string& path) const {
    dev_family_data_mgr_body->get_ddb_fullpath_of(family, &path);
}

void DEV_FAMILY_MANAGER::get_ddb_fullpath_of(DEV_DEVICE_ENUM device, std::string& path) const {
    dev_family_data_mgr_body->get_ddb_fullpath_of(device, &path);
}
