// The millivolts of every voltage: the one table, read in both directions.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/names/dev_voltage_enum.h"

#include <array>

/// By voltage from 1 to 34; entry 0 stands for DEV_VOLTAGE_INVALID and is never read.
inline constexpr std::array<int, DEV_VOLTAGE_GENERIC> s_dev_voltage_millivolts = {
    0, // invalid
    0,          600,  625,  675,  700,  750,  800,  840,  850,  900,  950,  1000, 1050, 1075, 1100, 1125,
    1150,       1200, 1250, 1320, 1350, 1400, 1500, 1800, 2000, 2100, 2500, 3000, 3300, 3900, 5000,
    2147483647, // unbounded
    -1,         // unspecified
    -2,         // user defined
};
