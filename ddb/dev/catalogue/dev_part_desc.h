// One orderable part: a device in one package, speed grade and temperature grade.
#pragma once

#include "ddb/dev/catalogue/dev_enum_flag.h"
#include "ddb/dev/dev_module.h"
#include "host/core/mem_containers.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_family_variant_enum.h"
#include "host/names/dev_grade_revision_enum.h"
#include "host/names/dev_operating_conditions_enum.h"
#include "host/names/dev_pkg_enum.h"
#include "host/names/dev_power_model_status_enum.h"
#include "host/names/dev_resource_enum.h"
#include "host/names/dev_speed_enum.h"
#include "host/names/dev_temperature_enum.h"
#include "host/names/dev_trait_enums.h"

#include <string>

using DEV_PART_TRAITS = DEV_ENUM_FLAG<DEV_PART_TRAIT_ENUM, 32>;
/// A part's count of each resource, by DEV_RESOURCE_ENUM.
using DEV_RESOURCE_COUNTS = MEM_VECTOR<int>;

/// Lists hold identifier names, each followed by one blank.
class DEV_API DEV_PART_DESC : public PDB_OBJECT<DEV_PART_DESC> {
public:
    /// Not stored: the catalogue sets it from `part_name` when it takes the record.
    DEV_PART_ENUM part = DEV_PART_INVALID;
    DEV_DEVICE_ENUM device = DEV_DEVICE_INVALID;
    /// As the catalogue file has it; the catalogue's own table of families by part is what queries use.
    DEV_FAMILY_ENUM family = DEV_FAMILY_INVALID;
    DEV_FAMILY_VARIANT_ENUM family_variant = DEV_FAMILY_VARIANT_INVALID;
    DEV_GRADE_REVISION_ENUM fast_grade_revision = DEV_GRADE_REVISION_INVALID;
    DEV_GRADE_REVISION_ENUM grade_revision = DEV_GRADE_REVISION_INVALID;
    /// 0 when the part takes its corners from its own lists.
    DEV_OPERATING_CONDITIONS_ENUM operating_conditions = DEV_OPERATING_CONDITIONS_INVALID;
    DEV_PART_TRAITS traits;
    DEV_PKG_ENUM package = DEV_PKG_INVALID;
    DEV_POWER_MODEL_STATUS_ENUM power_model_status = DEV_POWER_MODEL_STATUS_INVALID;
    DEV_SPEED_ENUM fast_corner_grade = DEV_SPEED_INVALID;
    /// A smaller number is a faster grade.
    DEV_SPEED_ENUM speed_grade = DEV_SPEED_INVALID;
    DEV_TEMPERATURE_ENUM max_power_characteristics_temp_grade = DEV_TEMPERATURE_INVALID;
    DEV_TEMPERATURE_ENUM temperature_grade = DEV_TEMPERATURE_INVALID;
    std::string fast_timing_corners;
    std::string migration_devices;
    std::string migration_parts;
    std::string ordering_code;
    std::string package_ddb_file_name_suffix;
    std::string part_name;
    std::string slow_timing_corners;
    int num_of_io = 0;
    int num_of_lcells = 0;
    int pin_count = 0;
    int pof_id = 0;
    /// Count of each resource, -1 where none is given. One slot more than there are resources; an archive
    /// may hold a shorter table.
    DEV_RESOURCE_COUNTS dev_resources = DEV_RESOURCE_COUNTS(DEV_RESOURCE_END + 1, -1);

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_PART_DESC>& fields);
};
