// One device as the catalogue records it.
#pragma once

#include "ddb/dev/catalogue/dev_enum_flag.h"
#include "ddb/dev/dev_module.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_trait_enums.h"
#include "host/names/dev_voltage_enum.h"

#include <cstdint>
#include <string>

using DEV_DEVICE_TRAITS = DEV_ENUM_FLAG<DEV_DEVICE_TRAIT_ENUM, 19>;

/// The migration lists hold device identifiers, each followed by one blank.
class DEV_API DEV_DEVICE_DESC : public PDB_OBJECT<DEV_DEVICE_DESC> {
public:
    DEV_DEVICE_ENUM device = DEV_DEVICE_INVALID;
    std::uint8_t bak_version = 0;
    /// The device whose data files this one uses; 0 when none.
    DEV_DEVICE_ENUM base_device = DEV_DEVICE_INVALID;
    DEV_DEVICE_TRAITS traits;
    DEV_FAMILY_ENUM family = DEV_FAMILY_INVALID;
    DEV_FAMILY_ENUM internal_family = DEV_FAMILY_INVALID;
    /// The core voltage.
    DEV_VOLTAGE_ENUM voltage = DEV_VOLTAGE_INVALID;
    std::string file_name;
    std::string migration_devices;
    std::string migration_devices_exclude;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_DEVICE_DESC>& fields);
};
