// The family questions of the catalogue: names, traits, base and hard-cell families, folders, technology
// migration families, configuration devices, the default part, and temperature ranges per grade.
//
// Construct one on the stack, ask, and drop it: it has no state. Every answer comes from the family's record,
// which the catalogue loads on first use. A family outside 1 to 57, or one whose catalogue files are not
// installed, ends the run inside the catalogue.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_temperature_enum.h"
#include "host/names/dev_trait_enums.h"

#include <string>
#include <vector>

class DEV_FAMILY_INFO_MGR_BODY;

/// The catalogue, as the family facade reaches it.
extern DEV_API DEV_FAMILY_INFO_MGR_BODY* dev_family_data_mgr_body;

class DEV_API DEV_FAMILY_MANAGER {
public:
    DEV_FAMILY_MANAGER();

    bool exists_family_enum_by_string(std::string const& family_name) const;
    DEV_FAMILY_ENUM get_family_enum_by_string(std::string const& family_name) const;
    /// The translator keeps the text.
    char const* get_user_string_name(DEV_FAMILY_ENUM family) const;

    /// The record's trait bit, except for "installed", which is computed: the family's components are
    /// installed and, where the family ships its own data files, its "hdr" file is found.
    bool test_trait_of(DEV_FAMILY_ENUM family, DEV_FAMILY_TRAIT_ENUM trait) const;
    /// The family ships per-family device data files.
    bool has_new_ddb_support(DEV_FAMILY_ENUM family) const;

    /// The family itself when its record names no base family.
    DEV_FAMILY_ENUM get_base_family_enum(DEV_FAMILY_ENUM family) const;
    /// As stored: 0 when the record names none.
    DEV_FAMILY_ENUM get_hc_library_family_of(DEV_FAMILY_ENUM family) const;
    int get_bak_version_of(DEV_FAMILY_ENUM family) const;
    int get_encryption_id_of(DEV_FAMILY_ENUM family) const;
    /// True when the suffix is not empty.
    bool get_unified_suffix_of(DEV_FAMILY_ENUM family, std::string& suffix) const;
    /// DEV_PART_INVALID when the family names no default part.
    DEV_PART_ENUM get_auto_default_part_of(DEV_FAMILY_ENUM family) const;

    /// Degrees Celsius; a grade outside 1 to 5 is fatal.
    int get_min_temperature_of(DEV_FAMILY_ENUM family, DEV_TEMPERATURE_ENUM grade) const;
    int get_max_temperature_of(DEV_FAMILY_ENUM family, DEV_TEMPERATURE_ENUM grade) const;

    /// Empties the vector, then fills it in the record's order; false when the record lists none.
    bool get_tech_migration_families_of(DEV_FAMILY_ENUM family, std::vector<DEV_FAMILY_ENUM>* families) const;
    /// Appends the family's configuration devices in device order; true when it appended any.
    bool add_configuration_devices_of(DEV_FAMILY_ENUM family, std::vector<DEV_DEVICE_ENUM>* devices) const;

    /// Appends, in family order, the installed families that are listed (or requested) and carry every trait
    /// given; true when it appended any.
    bool filter_family_list(std::vector<DEV_FAMILY_ENUM>* family_list, DEV_FAMILY_ENUM requested,
                            std::vector<DEV_FAMILY_TRAIT_ENUM> const* traits, bool hide_unlisted) const;

    /// The family's or the device's data folder, ending in "/".
    void get_ddb_fullpath_of(DEV_FAMILY_ENUM family, std::string& path) const;
    void get_ddb_fullpath_of(DEV_DEVICE_ENUM device, std::string& path) const;
};
