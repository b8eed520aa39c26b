// One operating-conditions set: the timing corners at which the parts that name it may be analysed.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/core/pdb_object.h"
#include "host/names/dev_family_enum.h"
#include "host/names/dev_operating_conditions_enum.h"

#include <string>

/// Corners are timing-model identifiers; the lists hold them each followed by one blank.
class DEV_API DEV_OPERATING_CONDITIONS_DESC : public PDB_OBJECT<DEV_OPERATING_CONDITIONS_DESC> {
public:
    DEV_OPERATING_CONDITIONS_ENUM operating_conditions = DEV_OPERATING_CONDITIONS_INVALID;
    DEV_FAMILY_ENUM family = DEV_FAMILY_INVALID;
    std::string default_fast_timing_corner;
    std::string default_slow_timing_corner;
    std::string fast_timing_corners;
    std::string slow_timing_corners;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DEV_OPERATING_CONDITIONS_DESC>& fields);
};
