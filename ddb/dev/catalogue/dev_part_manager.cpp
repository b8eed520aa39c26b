#include "ddb/dev/catalogue/dev_part_manager.h"

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/catalogue/dev_installed_files.h"
#include "host/core/gen_string.h"

#include <algorithm>
#include <tuple>

DEV_FAMILY_INFO_MGR_BODY* dev_family_info_mgr_body = nullptr;

namespace {

DEV_PART_DESC const& record_of(DEV_PART_ENUM part) {
    return *dev_family_info_mgr_body->get_desc_of(part);
}

DEV_DEVICE_DESC const& record_of(DEV_DEVICE_ENUM device) {
    return *dev_family_info_mgr_body->get_desc_of(device);
}

void check_part_trait(DEV_PART_TRAIT_ENUM trait) {
    DEV_CHECK((trait < DEV_PART_TRAIT_GENERIC) && (trait > DEV_PART_TRAIT_INVALID));
}

void check_part(DEV_PART_ENUM part) {
    DEV_CHECK_MSG(dev_family_info_mgr_body->is_legal_part(part),
                  "(part < DEV_PART_GENERIC) && (part > DEV_PART_INVALID)");
}

bool is_any(std::string const& text) {
    return gen_stricmp(text, "any") == 0;
}

} // namespace

DEV_PART_MANAGER::DEV_PART_MANAGER() {
    dev_family_info_mgr_body = DEV_FAMILY_INFO_MGR_BODY::get_instance();
    DEV_CHECK(dev_family_info_mgr_body != NULL);
}

bool DEV_PART_MANAGER::exists_part_enum_by_string(std::string const& part_name) const {
    return dstr_exists_dev_part_enum_by_string(part_name);
}

DEV_PART_ENUM DEV_PART_MANAGER::get_part_enum_by_string(std::string const& part_name) const {
    return dstr_get_dev_part_enum_by_string(part_name);
}

char const* DEV_PART_MANAGER::get_user_string_name(DEV_PART_ENUM part) const {
    return dstr_get_user_string(part);
}

DEV_PART_MANAGER_INTERNAL_FAMILY_VIEW const* DEV_PART_MANAGER::get_internal_family_view() const {
    return dev_family_info_mgr_body->get_internal_family_view();
}

DEV_PART_MANAGER_EXTERNAL_FAMILY_VIEW const* DEV_PART_MANAGER::get_external_family_view() const {
    return dev_family_info_mgr_body->get_external_family_view();
}

DEV_FAMILY_ENUM DEV_PART_MANAGER::get_family_of(DEV_PART_ENUM part) const {
    return get_internal_family_view()->get_internal_family_of(part);
}

DEV_FAMILY_ENUM DEV_PART_MANAGER::get_family_of(DEV_DEVICE_ENUM device) const {
    return get_internal_family_view()->get_internal_family_of(device);
}

DEV_DEVICE_ENUM DEV_PART_MANAGER::get_device_of(DEV_PART_ENUM part) const {
    return record_of(part).device;
}
DEV_FAMILY_VARIANT_ENUM DEV_PART_MANAGER::get_family_variant_of(DEV_PART_ENUM part) const {
    return record_of(part).family_variant;
}
DEV_GRADE_REVISION_ENUM DEV_PART_MANAGER::get_fast_grade_revision_of(DEV_PART_ENUM part) const {
    return record_of(part).fast_grade_revision;
}
DEV_GRADE_REVISION_ENUM DEV_PART_MANAGER::get_grade_revision_of(DEV_PART_ENUM part) const {
    return record_of(part).grade_revision;
}
DEV_PKG_ENUM DEV_PART_MANAGER::get_pkg_of(DEV_PART_ENUM part) const {
    return record_of(part).package;
}
DEV_SPEED_ENUM DEV_PART_MANAGER::get_fast_corner_speed_of(DEV_PART_ENUM part) const {
    return record_of(part).fast_corner_grade;
}
DEV_SPEED_ENUM DEV_PART_MANAGER::get_speed_of(DEV_PART_ENUM part) const {
    return record_of(part).speed_grade;
}
DEV_TEMPERATURE_ENUM
DEV_PART_MANAGER::get_max_power_characteristics_temperature_grade_of(DEV_PART_ENUM part) const {
    return record_of(part).max_power_characteristics_temp_grade;
}
DEV_TEMPERATURE_ENUM DEV_PART_MANAGER::get_temperature_grade_of(DEV_PART_ENUM part) const {
    return record_of(part).temperature_grade;
}
int DEV_PART_MANAGER::get_io_count_of(DEV_PART_ENUM part) const {
    return record_of(part).num_of_io;
}
int DEV_PART_MANAGER::get_lcell_count_of(DEV_PART_ENUM part) const {
    return record_of(part).num_of_lcells;
}
int DEV_PART_MANAGER::get_pin_count_of(DEV_PART_ENUM part) const {
    return record_of(part).pin_count;
}
int DEV_PART_MANAGER::get_pof_id_of(DEV_PART_ENUM part) const {
    return record_of(part).pof_id;
}

DEV_POWER_MODEL_STATUS_ENUM DEV_PART_MANAGER::get_power_model_status(DEV_PART_ENUM part) const {
    check_part(part);
    return record_of(part).power_model_status;
}

int DEV_PART_MANAGER::get_device_resource_count_of(DEV_PART_ENUM part, DEV_RESOURCE_ENUM resource) const {
    DEV_CHECK((resource < DEV_RESOURCE_MAX) && (resource > DEV_RESOURCE_INVALID));
    DEV_RESOURCE_COUNTS const& resources = record_of(part).dev_resources;
    // An archive may hold a shorter table: what lies beyond it was never given.
    return static_cast<std::size_t>(resource) < resources.size()
               ? resources[static_cast<std::size_t>(resource)]
               : -1;
}

std::string DEV_PART_MANAGER::get_ordering_code_of(DEV_PART_ENUM part) const {
    std::string const& code = record_of(part).ordering_code;
    return code.empty() ? std::string(dstr_get_user_string(part)) : code;
}

std::string DEV_PART_MANAGER::get_ddb_package_file_suffix_of(DEV_PART_ENUM part) const {
    return record_of(part).package_ddb_file_name_suffix;
}

DEV_DEVICE_ENUM DEV_PART_MANAGER::get_base_device_of(DEV_DEVICE_ENUM device) const {
    return record_of(device).base_device;
}

int DEV_PART_MANAGER::get_bak_version_of(DEV_DEVICE_ENUM device) const {
    return record_of(device).bak_version;
}

bool DEV_PART_MANAGER::test_device_trait_of(DEV_DEVICE_ENUM device, DEV_DEVICE_TRAIT_ENUM trait) const {
    // The trait set holds 19 bits; a number beyond them would read past it.
    DEV_CHECK(trait >= DEV_DEVICE_TRAIT_INVALID && trait < DEV_DEVICE_TRAIT_MAX);
    return record_of(device).traits.test(trait);
}

bool DEV_PART_MANAGER::test_part_trait_of(DEV_PART_ENUM part, DEV_PART_TRAIT_ENUM trait) const {
    check_part(part);
    check_part_trait(trait);
    return record_of(part).traits.test(trait);
}

bool DEV_PART_MANAGER::trait_matches_test_value_for_any_part_in_list(
    DEV_PART_TRAIT_ENUM trait, bool test_value, std::vector<DEV_PART_ENUM> const& parts) const {
    check_part_trait(trait);
    return std::ranges::any_of(parts, [&](DEV_PART_ENUM part) {
        check_part(part);
        return record_of(part).traits.test(trait) == test_value;
    });
}

bool DEV_PART_MANAGER::trait_matches_test_value_for_all_parts_in_list(
    DEV_PART_TRAIT_ENUM trait, bool test_value, std::vector<DEV_PART_ENUM> const& parts) const {
    check_part_trait(trait);
    return std::ranges::all_of(parts, [&](DEV_PART_ENUM part) {
        check_part(part);
        return record_of(part).traits.test(trait) == test_value;
    });
}

namespace {

bool family_ships_data_files(DEV_DEVICE_ENUM device) {
    DEV_FAMILY_ENUM const family = dev_family_info_mgr_body->get_family_of(device);
    return dev_family_info_mgr_body->get_desc_of(family)->traits.test(DEV_FAMILY_TRAIT_PER_FAMILY_DATA_FILES);
}

} // namespace

bool DEV_PART_MANAGER::device_pgm_basic_info_exist(DEV_DEVICE_ENUM device) const {
    return family_ships_data_files(device) && dev_device_file_exists(device, "hdr");
}

bool DEV_PART_MANAGER::device_is_installed(DEV_DEVICE_ENUM device, DEV_PART_ENUM part) const {
    bool installed = dev_device_file_exists(device, "device");
    if (!family_ships_data_files(device))
        return installed;
    if (installed)
        installed = dev_device_file_exists(device, "hdr");
    if (part == DEV_PART_INVALID)
        return installed;
    return installed && dev_part_file_exists(part, "pad") && dev_part_file_exists(part, "pkg");
}

namespace {

/// What the device text of a part filter asks for.
enum class DEVICE_FILTER { NONE, ONE, ANY };

/// The package or speed text: a value of its own kind, else a part trait, else nothing.
template <class ENUM>
struct VALUE_OR_TRAIT {
    ENUM m_value{};
    DEV_PART_TRAIT_ENUM m_trait = DEV_PART_TRAIT_INVALID;

    explicit VALUE_OR_TRAIT(std::string const& text) {
        if (auto const value = names_find<ENUM>(text))
            m_value = *value;
        else if (auto const trait = names_find<DEV_PART_TRAIT_ENUM>(text))
            m_trait = *trait;
    }

    bool passes(DEV_PART_DESC const& desc, ENUM DEV_PART_DESC::*field) const {
        if (m_value != ENUM{})
            return desc.*field == m_value;
        return m_trait == DEV_PART_TRAIT_INVALID || desc.traits.test(m_trait);
    }
};

} // namespace

bool DEV_PART_MANAGER::filter_part_list(std::vector<DEV_PART_ENUM>* parts, std::string const& family,
                                        std::string const& device, std::string const& package,
                                        std::string const& pin_count, std::string const& speed,
                                        bool hide_unlisted, bool installed_only) const {
    dev_msg_debug("==> FILTER: family = %s, device = %s, package = %s, pin_count = %s, speed = %s",
                  family.c_str(), device.c_str(), package.c_str(), pin_count.c_str(), speed.c_str());
    DEVICE_FILTER device_filter = DEVICE_FILTER::NONE;
    DEV_DEVICE_ENUM wanted_device = DEV_DEVICE_INVALID;
    if (device.empty())
        device_filter = DEVICE_FILTER::NONE;
    else if (auto const named = names_find<DEV_DEVICE_ENUM>(device))
        device_filter = DEVICE_FILTER::ONE, wanted_device = *named;
    else if (is_any(device))
        device_filter = DEVICE_FILTER::ANY;

    bool result = true;
    if (family.empty()) {
        for (DEV_PART_ENUM part(DEV_PART_INVALID + 1); part < DEV_PART_GENERIC; ++part) {
            if (device_filter == DEVICE_FILTER::ANY ||
                (device_filter == DEVICE_FILTER::ONE && record_of(part).device == wanted_device))
                parts->push_back(part);
        }
    } else {
        DEV_FAMILY_ENUM wanted_family = DEV_FAMILY_INVALID;
        if (auto const named = names_find<DEV_FAMILY_ENUM>(family))
            wanted_family = *named;
        else if (is_any(family))
            wanted_family = DEV_FAMILY_GENERIC;
        VALUE_OR_TRAIT<DEV_PKG_ENUM> const package_filter(package);
        VALUE_OR_TRAIT<DEV_SPEED_ENUM> const speed_filter(speed);
        int const wanted_pin_count = is_any(pin_count) ? 0 : gen_local_atoi(pin_count.c_str());

        result = false;
        if (wanted_family != DEV_FAMILY_INVALID && device_filter != DEVICE_FILTER::NONE) {
            DEV_DEVICE_ENUM last_device_asked = DEV_DEVICE_INVALID;
            bool last_device_installed = false;
            for (DEV_PART_ENUM part(DEV_PART_INVALID + 1); part < DEV_PART_GENERIC; ++part) {
                if (wanted_family != DEV_FAMILY_GENERIC &&
                    get_external_family_view()->get_external_family_of(part) != wanted_family)
                    continue;
                DEV_PART_DESC const& desc = record_of(part);
                if (device_filter == DEVICE_FILTER::ONE && desc.device != wanted_device)
                    continue;
                if (installed_only) {
                    if (desc.device != last_device_asked) {
                        last_device_asked = desc.device;
                        last_device_installed = device_is_installed(desc.device, DEV_PART_INVALID);
                    }
                    if (!last_device_installed || desc.traits.test(DEV_PART_TRAIT_NOT_INSTALLABLE))
                        continue;
                }
                if (wanted_pin_count > 0 && desc.pin_count != wanted_pin_count)
                    continue;
                if (!package_filter.passes(desc, &DEV_PART_DESC::package) ||
                    !speed_filter.passes(desc, &DEV_PART_DESC::speed_grade))
                    continue;
                if (hide_unlisted && desc.traits.test(DEV_PART_TRAIT_NOT_LISTED))
                    continue;
                parts->push_back(part);
                result = true;
            }
        }
    }
    std::sort(parts->begin(), parts->end(), dev_part_enum_comparator);
    return result;
}

bool DEV_PART_MANAGER::filter_part_list(std::vector<DEV_PART_ENUM>* parts, std::string const& family,
                                        std::string const& package, std::string const& pin_count,
                                        std::string const& speed, bool hide_unlisted,
                                        bool installed_only) const {
    static std::string const any_device = "any";
    return filter_part_list(parts, family, any_device, package, pin_count, speed, hide_unlisted,
                            installed_only);
}

int DEV_PART_MANAGER::get_pof_id_of(DEV_DEVICE_ENUM device, bool engineering_sample) const {
    DEV_CHECK((device < DEV_DEVICE_GENERIC) && (device > DEV_DEVICE_INVALID));
    // Listed by the device's own family: the internal one (14 for 13) would find none of its parts.
    DEV_FAMILY_ENUM const family = get_external_family_view()->get_external_family_of(device);
    std::vector<DEV_PART_ENUM> parts;
    filter_part_list(&parts, dstr_get_debug_string(family), dstr_get_debug_string(device), "", "", "", true,
                     false);
    auto const part = std::ranges::find_if(parts, [&](DEV_PART_ENUM candidate) {
        return record_of(candidate).traits.test(DEV_PART_TRAIT_ENGINEERING_SAMPLE) == engineering_sample;
    });
    DEV_CHECK_MSG(part != parts.end(), "part != DEV_PART_INVALID");
    return record_of(*part).pof_id;
}

bool dev_part_enum_comparator(DEV_PART_ENUM const& left, DEV_PART_ENUM const& right) {
    DEV_PART_MANAGER const part_mgr;
    DEV_PART_DESC const& a = record_of(left);
    DEV_PART_DESC const& b = record_of(right);
    auto const key = [&](DEV_PART_ENUM part, DEV_PART_DESC const& desc) {
        return std::tuple(static_cast<int>(part_mgr.get_family_of(part)), static_cast<int>(desc.device),
                          static_cast<int>(desc.package), desc.pin_count, static_cast<int>(desc.speed_grade),
                          static_cast<int>(part));
    };
    return key(left, a) < key(right, b);
}
