// The part and device questions of the catalogue: names, families, the stored attributes of parts and
// devices, trait tests, whether a device's data files are installed, the filtered and ordered part list,
// and the migration rules between parts.
//
// Construct one on the stack, ask, and drop it: it has no state. A part or device that the catalogue does
// not hold ends the run inside the catalogue; every broken precondition is a fatal internal error.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_family_variant_enum.h"
#include "host/names/dev_grade_revision_enum.h"
#include "host/names/dev_pkg_enum.h"
#include "host/names/dev_power_model_status_enum.h"
#include "host/names/dev_resource_enum.h"
#include "host/names/dev_speed_enum.h"
#include "host/names/dev_temperature_enum.h"
#include "host/names/dev_trait_enums.h"

#include <string>
#include <vector>

class DEV_FAMILY_INFO_MGR_BODY;
class DEV_PART_MANAGER_INTERNAL_FAMILY_VIEW;
class DEV_PART_MANAGER_EXTERNAL_FAMILY_VIEW;

/// The catalogue, as the part facade reaches it.
extern DEV_API DEV_FAMILY_INFO_MGR_BODY* dev_family_info_mgr_body;

/// Migration status bits. 0 is no migration; as a filter, DEV_MIGRATION_ANY accepts every status.
enum DEV_MIGRATION_STATUS : int {
    DEV_MIGRATION_VERTICAL = 1,
    DEV_MIGRATION_TECHNOLOGY = 2,
    DEV_MIGRATION_BARE_DIE = 4,
    DEV_MIGRATION_TECHNOLOGY_PIN_COUNT = 8,
    DEV_MIGRATION_ANY = 16,
};

class DEV_API DEV_PART_MANAGER {
public:
    DEV_PART_MANAGER();

    bool exists_part_enum_by_string(std::string const& part_name) const;
    DEV_PART_ENUM get_part_enum_by_string(std::string const& part_name) const;
    char const* get_user_string_name(DEV_PART_ENUM part) const;

    DEV_PART_MANAGER_INTERNAL_FAMILY_VIEW const* get_internal_family_view() const;
    DEV_PART_MANAGER_EXTERNAL_FAMILY_VIEW const* get_external_family_view() const;

    /// The internal family: family 13 is reported as 14.
    DEV_FAMILY_ENUM get_family_of(DEV_PART_ENUM part) const;
    DEV_FAMILY_ENUM get_family_of(DEV_DEVICE_ENUM device) const;

    /// The part record's fields, as stored.
    DEV_DEVICE_ENUM get_device_of(DEV_PART_ENUM part) const;
    DEV_FAMILY_VARIANT_ENUM get_family_variant_of(DEV_PART_ENUM part) const;
    DEV_GRADE_REVISION_ENUM get_fast_grade_revision_of(DEV_PART_ENUM part) const;
    DEV_GRADE_REVISION_ENUM get_grade_revision_of(DEV_PART_ENUM part) const;
    DEV_PKG_ENUM get_pkg_of(DEV_PART_ENUM part) const;
    DEV_SPEED_ENUM get_fast_corner_speed_of(DEV_PART_ENUM part) const;
    DEV_SPEED_ENUM get_speed_of(DEV_PART_ENUM part) const;
    DEV_TEMPERATURE_ENUM get_max_power_characteristics_temperature_grade_of(DEV_PART_ENUM part) const;
    DEV_TEMPERATURE_ENUM get_temperature_grade_of(DEV_PART_ENUM part) const;
    int get_io_count_of(DEV_PART_ENUM part) const;
    int get_lcell_count_of(DEV_PART_ENUM part) const;
    int get_pin_count_of(DEV_PART_ENUM part) const;
    int get_pof_id_of(DEV_PART_ENUM part) const;
    DEV_POWER_MODEL_STATUS_ENUM get_power_model_status(DEV_PART_ENUM part) const;
    /// -1 where the catalogue gives no count.
    int get_device_resource_count_of(DEV_PART_ENUM part, DEV_RESOURCE_ENUM resource) const;
    /// The part's user text when the record has no ordering code.
    std::string get_ordering_code_of(DEV_PART_ENUM part) const;
    std::string get_ddb_package_file_suffix_of(DEV_PART_ENUM part) const;

    /// The device record's fields. DEV_DEVICE_INVALID when the device has no base device.
    DEV_DEVICE_ENUM get_base_device_of(DEV_DEVICE_ENUM device) const;
    int get_bak_version_of(DEV_DEVICE_ENUM device) const;

    bool test_device_trait_of(DEV_DEVICE_ENUM device, DEV_DEVICE_TRAIT_ENUM trait) const;
    bool test_part_trait_of(DEV_PART_ENUM part, DEV_PART_TRAIT_ENUM trait) const;
    /// False for an empty list.
    bool trait_matches_test_value_for_any_part_in_list(DEV_PART_TRAIT_ENUM trait, bool test_value,
                                                       std::vector<DEV_PART_ENUM> const& parts) const;
    /// True for an empty list.
    bool trait_matches_test_value_for_all_parts_in_list(DEV_PART_TRAIT_ENUM trait, bool test_value,
                                                        std::vector<DEV_PART_ENUM> const& parts) const;

    /// The device's "hdr" file is installed; false for a family that ships no per-family data files.
    bool device_pgm_basic_info_exist(DEV_DEVICE_ENUM device) const;
    /// The device's data files are installed, and with a part, also the part's pad and package files.
    bool device_is_installed(DEV_DEVICE_ENUM device, DEV_PART_ENUM part) const;

    /// Appends the parts that match the five texts ("any", empty or a name each) and re-sorts the whole
    /// vector. True when it appended any, or when the family text is empty.
    bool filter_part_list(std::vector<DEV_PART_ENUM>* parts, std::string const& family,
                          std::string const& device, std::string const& package, std::string const& pin_count,
                          std::string const& speed, bool hide_unlisted, bool installed_only) const;
    /// The same for any device.
    bool filter_part_list(std::vector<DEV_PART_ENUM>* parts, std::string const& family,
                          std::string const& package, std::string const& pin_count, std::string const& speed,
                          bool hide_unlisted, bool installed_only) const;

    /// The programming-file id of the device's first part, production or engineering sample.
    int get_pof_id_of(DEV_DEVICE_ENUM device, bool engineering_sample) const;

    // Migration.

    /// The union of the status bits that the candidates earn; 0 as soon as one earns nothing.
    int get_migration_status(DEV_PART_ENUM part_enum, std::vector<DEV_PART_ENUM> const& mig_parts) const;
    /// True when the part reaches every part of the set and each of them reaches those after it.
    bool migration_is_valid(DEV_PART_ENUM part_enum, std::vector<DEV_PART_ENUM> const& mig_parts,
                            std::vector<DEV_PART_ENUM>* unreachable_parts,
                            std::vector<DEV_PART_ENUM>* conflicting_parts) const;
    /// Every part that the part migrates to, whose status shares a bit with the filter. Returns the union of
    /// the statuses of the parts returned.
    int get_migration_path(DEV_PART_ENUM part_enum, std::vector<DEV_PART_ENUM>& mig_parts, bool installed,
                           std::vector<DEV_FAMILY_ENUM> const* to_families, int mig_filter,
                           bool hide_unlisted) const;
    /// The parts that the part's companions on its device reach, but the part does not.
    void
    get_nonmigratable_parts_within_migration_group(DEV_PART_ENUM part_enum,
                                                   std::vector<DEV_PART_ENUM>& mig_parts, bool installed,
                                                   std::vector<DEV_FAMILY_ENUM> const* to_families) const;
    bool get_explicit_tech_migration_device_list_for(DEV_DEVICE_ENUM device,
                                                     std::vector<DEV_DEVICE_ENUM>* devices) const;
};

/// Orders parts by internal family, device, package, pin count, speed grade, then number.
DEV_API bool dev_part_enum_comparator(DEV_PART_ENUM const& left, DEV_PART_ENUM const& right);

/// The catalogue's explicit migration lists. Each empties the vector, fills it in the list's order and
/// returns whether it is not empty; a name that is no device (part) is fatal.
DEV_API bool dev_explicit_tech_migration_device_list_for(DEV_DEVICE_ENUM device,
                                                         std::vector<DEV_DEVICE_ENUM>* devices);
DEV_API bool dev_get_excluded_migration_device_list_for(DEV_DEVICE_ENUM device,
                                                        std::vector<DEV_DEVICE_ENUM>* devices);
DEV_API bool dev_explicit_migration_device_list_for(DEV_PART_ENUM part,
                                                    std::vector<DEV_DEVICE_ENUM>* devices);
DEV_API bool dev_explicit_migration_part_list_for_part(DEV_PART_ENUM part, std::vector<DEV_PART_ENUM>* parts);
/// False exactly when the to device is in the from device's exclusion list.
DEV_API bool dev_migration_allowed_by_explicit_lists(DEV_DEVICE_ENUM from_device, DEV_DEVICE_ENUM to_device);
/// Engineering samples of device 443 at speed grades 12 and 16 count as production parts.
DEV_API bool dev_wdn_es2production_voltage_matches(DEV_PART_ENUM part1, DEV_PART_ENUM part2);

/// The migration paths that the settings add: "FROM -> TO, TO, ...".
class DEV_API DEV_PART_MANAGER_UTIL {
public:
    /// Appends the tokens of the text between any of the separators; true when the vector is not empty.
    static bool tokenize_str(std::string const& text, std::string const& separators,
                             std::vector<std::string>& tokens);
    static bool is_migration_path_from_ini_valid(DEV_PART_ENUM from_part, DEV_PART_ENUM to_part,
                                                 std::string const& ini_key);
    /// ORs 2 into the status for the technology path, 1 for the vertical one; true when either holds.
    static bool parse_migration_part_from_ini(DEV_PART_ENUM from_part, DEV_PART_ENUM to_part, int& status);
};
