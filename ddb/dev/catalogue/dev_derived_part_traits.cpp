// The two part traits that the catalogue computes instead of taking them as stored.
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "host/core/cfg_settings.h"

#include <map>
#include <string>
#include <tuple>

void DEV_FAMILY_INFO_MGR_BODY::generate_part_support_traits() {
    bool const show_hidden =
        cfg_is_on("ddb_show_hidden_devices", false) || cfg_is_on("dev_show_hidden_devices", false);
    for (DEV_PART_ENUM part(DEV_PART_INVALID + 1); part < DEV_PART_GENERIC; ++part) {
        DEV_PART_DESC* const desc = find_part_desc(part);
        if (!desc || !desc->traits.test(DEV_PART_TRAIT_NO_POF))
            continue;
        if (desc->traits.test(DEV_PART_TRAIT_NOT_LISTED) && !show_hidden)
            continue;
        desc->traits.set(DEV_PART_TRAIT_ADVANCED_INFO);
    }
}

namespace {

/// Parts that differ in nothing but their speed grade. Family, device and package are compared by number,
/// which is the same as by their texts, as each value has one text.
struct PART_GROUP {
    DEV_FAMILY_ENUM m_family;
    DEV_DEVICE_ENUM m_device;
    DEV_PKG_ENUM m_package;
    int m_pin_count;
    /// The variant's identifier and the package file-name suffix, each followed by a comma where present.
    std::string m_variant_and_suffix;

    auto operator<=>(PART_GROUP const&) const = default;
};

} // namespace

void DEV_FAMILY_INFO_MGR_BODY::generate_fastest_part_traits() {
    std::map<PART_GROUP, int> fastest_grade;
    std::vector<std::pair<DEV_PART_DESC*, std::map<PART_GROUP, int>::iterator>> listed;

    for (DEV_PART_ENUM part(DEV_PART_INVALID + 1); part < DEV_PART_GENERIC; ++part) {
        DEV_PART_DESC* const desc = find_part_desc(part);
        if (!desc)
            continue;
        desc->traits.clear(DEV_PART_TRAIT_FASTEST_GRADE);
        if (desc->traits.test(DEV_PART_TRAIT_NOT_LISTED))
            continue;

        PART_GROUP group{get_family_of(part), desc->device, desc->package, desc->pin_count, {}};
        if (dstr_is_valid_dev_family_variant_enum(desc->family_variant))
            group.m_variant_and_suffix = std::string(dstr_get_debug_string(desc->family_variant)) + ",";
        if (!desc->package_ddb_file_name_suffix.empty())
            group.m_variant_and_suffix += desc->package_ddb_file_name_suffix + ",";

        auto const [entry, is_new] = fastest_grade.try_emplace(std::move(group), desc->speed_grade);
        if (!is_new && desc->speed_grade < entry->second)
            entry->second = desc->speed_grade;
        listed.emplace_back(desc, entry);
    }

    for (auto const& [desc, entry] : listed) {
        if (desc->speed_grade == entry->second)
            desc->traits.set(DEV_PART_TRAIT_FASTEST_GRADE);
    }
}
