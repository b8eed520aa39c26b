// The design that the host fits into the sample device in place of a user's: a pad that drives a LUT cell,
// whose output a register takes and feeds to a second LUT cell in the next block. Every atom is placed.
#pragma once

#include "host/shell/hostflow_api.h"

#include <memory>

class CDB_CHIP_DB_ENTRY;

/// Needs the sample device of the default size as the device manager's source; opens it.
HOSTFLOW_API std::unique_ptr<CDB_CHIP_DB_ENTRY> host_build_sample_design();
