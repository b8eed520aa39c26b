// One device family as the catalogue records it.
#pragma once

#include "ddb/dev/catalogue/dev_enum_flag.h"
#include "ddb/dev/dev_module.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_trait_enums.h"

#include <cstdint>
#include <string>

using DEV_FAMILY_TRAITS = DEV_ENUM_FLAG<DEV_FAMILY_TRAIT_ENUM, 198>;

/// Lists hold identifier names, each followed by one blank. Temperatures are degrees Celsius.
class DEV_API DEV_FAMILY_DESC : public PDB_OBJECT<DEV_FAMILY_DESC> {
public:
    DEV_FAMILY_ENUM family = DEV_FAMILY_INVALID;
    std::uint8_t bak_version = 0;
    std::uint8_t encryption_id = 0;
    /// 0 when the family has none.
    DEV_FAMILY_ENUM base_family_id = DEV_FAMILY_INVALID;
    DEV_FAMILY_ENUM hc_library_family = DEV_FAMILY_INVALID;
    DEV_FAMILY_TRAITS traits;
    /// A part name; empty when the family has no default part.
    std::string autoselected_part;
    std::string config_devices;
    std::string migration_families;
    std::string unified_suffix;
    int max_automotive_temp = 0;
    int max_commercial_temp = 0;
    int max_extended_temp = 0;
    int max_industrial_temp = 0;
    int max_military_temp = 0;
    int min_automotive_temp = 0;
    int min_commercial_temp = 0;
    int min_extended_temp = 0;
    int min_industrial_temp = 0;
    int min_military_temp = 0;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_FAMILY_DESC>& fields);
};
