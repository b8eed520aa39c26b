/*
 * Converts voltage numbers to millivolts by array index and back by linear search.
 */
#include "ddb/dev/catalogue/dev_voltage_to_mv_auto.h"

#include "ddb/dev/catalogue/dev_voltage_info.h"

#include <algorithm>

namespace {

/// The voltage of that many millivolts, or DEV_VOLTAGE_INVALID. The match is exact.
DEV_VOLTAGE_ENUM find_voltage(int millivolts) {
    // Skips the filler in entry 0. Voltage 1 also holds 0, so searching for 0 gives 1 and not the
    // invalid number.
    auto const begin = s_dev_voltage_millivolts.begin() + 1;
    auto const found = std::find(begin, s_dev_voltage_millivolts.end(), millivolts);
    // Measured from the array's start, not from `begin`, so the index is the voltage number: 600
    // is at index 2 and gives voltage 2.
    return found == s_dev_voltage_millivolts.end()
               ? DEV_VOLTAGE_INVALID
               : DEV_VOLTAGE_ENUM(static_cast<int>(found - s_dev_voltage_millivolts.begin()));
}

} // namespace

int dev_voltage_enum_to_internal_value(DEV_VOLTAGE_ENUM enum_type) {
    DEV_CHECK(enum_type > DEV_VOLTAGE_INVALID && enum_type < DEV_VOLTAGE_GENERIC);
    return s_dev_voltage_millivolts[static_cast<std::size_t>(enum_type)];
}

DEV_VOLTAGE_ENUM dev_voltage_value_to_enum(int millivolts) {
    DEV_VOLTAGE_ENUM const voltage = find_voltage(millivolts);
    DEV_CHECK_MSG(voltage != DEV_VOLTAGE_INVALID, "Unsupported DEV_VOLTAGE_ENUM value");
    return voltage;
}

bool dev_voltage_value_has_enum(int millivolts) {
    return find_voltage(millivolts) != DEV_VOLTAGE_INVALID;
}
