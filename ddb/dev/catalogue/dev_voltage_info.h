// Voltages in millivolts, and the power supplies of a part: which supplies it has, which power regions each
// feeds, a supply's voltage and the voltages it may take, its voltage option and display text; and, from an
// opened device, which supplies feed an element.
//
// Static operations only. The part data passed in belongs to the caller; the forms for a migration device
// load that part's data for the call and free it before they return. Every broken precondition is fatal.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_element_enum.h"
#include "host/names/dev_voltage_enum.h"

#include <string>
#include <vector>

class DEV_PART_INFO;
class DEV_BASIC_INFO;
enum DEV_POWER_SUPPLY_ENUM : int;
enum DEV_POWER_REGION_ENUM : int;

/// The bounds of the supply and region numbers that the part data keeps.
inline constexpr int DEV_POWER_SUPPLY_BEGIN = 0;
inline constexpr int DEV_POWER_SUPPLY_END = 73;
inline constexpr int DEV_POWER_REGION_BEGIN = 0;
inline constexpr int DEV_POWER_REGION_END = 145;

class DEV_API DEV_VOLTAGE_INFO {
public:
    DEV_VOLTAGE_INFO() = delete;

    /// Exact both ways; a value outside the table is fatal, so ask voltage_mv_has_enum first.
    static int voltage_enum_to_mv(DEV_VOLTAGE_ENUM voltage);
    static DEV_VOLTAGE_ENUM voltage_mv_to_enum(int millivolts);
    static bool voltage_mv_has_enum(int millivolts);

    static bool power_supply_is_valid(DEV_PART_INFO* part_info, DEV_POWER_SUPPLY_ENUM supply);
    static bool power_supply_is_valid_for_migration_device(DEV_PART_ENUM part, DEV_POWER_SUPPLY_ENUM supply);
    /// The one region 0 for a supply that names none, or for part data that is not loaded.
    static std::vector<DEV_POWER_REGION_ENUM> get_power_regions_of_power_supply(DEV_PART_INFO* part_info,
                                                                                DEV_POWER_SUPPLY_ENUM supply);
    static bool power_region_is_valid(DEV_PART_INFO* part_info, DEV_POWER_SUPPLY_ENUM supply,
                                      DEV_POWER_REGION_ENUM region);
    /// Millivolts: a discrete supply's first value, a continuous supply's value. The region must be one that
    /// the supply feeds.
    static int get_voltage(DEV_PART_INFO* part_info, DEV_POWER_SUPPLY_ENUM supply,
                           DEV_POWER_REGION_ENUM region);
    static int get_voltage_for_migration_device(DEV_PART_ENUM part, DEV_POWER_SUPPLY_ENUM supply,
                                                DEV_POWER_REGION_ENUM region, unsigned int unused);
    /// Empty for a supply that the part does not have.
    static std::vector<int> get_valid_voltages_of_power_supply(DEV_PART_INFO* part_info,
                                                               DEV_POWER_SUPPLY_ENUM supply);
    static std::vector<int> get_valid_voltages_of_power_supply(DEV_PART_ENUM part,
                                                               DEV_POWER_SUPPLY_ENUM supply);
    /// -1 when the supply has no option.
    static int get_voltage_option(DEV_PART_INFO* part_info, DEV_POWER_SUPPLY_ENUM supply);
    /// The supply's display text, else its identifier.
    static std::string get_power_supply_user_string(DEV_PART_INFO* part_info, DEV_POWER_SUPPLY_ENUM supply);
    /// In row order, repeats kept.
    static std::vector<DEV_POWER_SUPPLY_ENUM> get_power_supplies_of_element(DEV_BASIC_INFO* basic_info,
                                                                            DEV_ELEMENT_ENUM element);
    /// 0 when no row names the supply.
    static DEV_POWER_REGION_ENUM get_power_region_of_element(DEV_BASIC_INFO* basic_info,
                                                             DEV_ELEMENT_ENUM element,
                                                             DEV_POWER_SUPPLY_ENUM supply);
};

/// The same table as free functions.
DEV_API int dev_voltage_enum_to_internal_value(DEV_VOLTAGE_ENUM voltage);
DEV_API DEV_VOLTAGE_ENUM dev_voltage_value_to_enum(int millivolts);
DEV_API bool dev_voltage_value_has_enum(int millivolts);
