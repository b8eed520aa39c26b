// Under which operating conditions a part is characterised: its fast and slow timing corners, their
// defaults, the temperatures and core voltages it offers, and the best corner for a requested voltage and
// temperature. Also the conversion between a timing model and its pair of core voltage and temperature.
//
// A part that names an operating-conditions set takes its corners from the set, one that names none from its
// own record. In a family with the trait "conditions derived from the timing corners", the defaults and the
// temperature lists come from the corners alone. Nothing is cached: each call reads the records again.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/names/dat_timing_models.h"
#include "host/names/dev_device_list.h"
#include "host/names/dev_operating_conditions_enum.h"
#include "host/names/dev_timing_model_enum.h"
#include "host/names/dev_voltage_enum.h"

#include <string>
#include <utility>
#include <vector>

class DEV_FAMILY_INFO_MGR_BODY;

/// The catalogue, as this facade reaches it.
extern DEV_API DEV_FAMILY_INFO_MGR_BODY* dev_family_info_mgr_body_op;

/// Degrees Celsius; the temperature of a timing model that has none.
inline constexpr int DEV_NO_TEMPERATURE = 2147483647;
inline constexpr int ROOM_TEMPERATURE = 25;

class DEV_API DEV_OPERATING_CONDITIONS {
public:
    DEV_OPERATING_CONDITIONS();

    /// Models without a corner give voltage 0 and DEV_NO_TEMPERATURE.
    void get_vt_from_timing_model_enum(DEV_TIMING_MODEL_ENUM model, DEV_VOLTAGE_ENUM* return_voltage,
                                       int* return_temp) const;
    DEV_VOLTAGE_ENUM get_voltage_from_timing_model_enum(DEV_TIMING_MODEL_ENUM model) const;
    int get_temperature_from_timing_model_enum(DEV_TIMING_MODEL_ENUM model) const;
    /// The first model of that exact pair; 0 when none has it.
    DEV_TIMING_MODEL_ENUM get_timing_model_enum_from_vt(DEV_VOLTAGE_ENUM voltage, int temperature) const;

    std::vector<DEV_TIMING_MODEL_ENUM> get_fast_timing_corner_list(DEV_PART_ENUM part) const;
    std::vector<DEV_TIMING_MODEL_ENUM> get_slow_timing_corner_list(DEV_PART_ENUM part) const;
    /// The same, after checking that the part's own lists agree with its set's; a mismatch is fatal.
    std::vector<DEV_TIMING_MODEL_ENUM> get_fast_timing_corner_list_test(DEV_PART_ENUM part) const;
    std::vector<DEV_TIMING_MODEL_ENUM> get_slow_timing_corner_list_test(DEV_PART_ENUM part) const;
    bool test_fast_timing_corner_of(DEV_PART_ENUM part, DEV_TIMING_MODEL_ENUM model) const;
    bool test_slow_timing_corner_of(DEV_PART_ENUM part, DEV_TIMING_MODEL_ENUM model) const;
    DEV_TIMING_MODEL_ENUM get_default_fast_timing_corner(DEV_PART_ENUM part) const;
    DEV_TIMING_MODEL_ENUM get_default_slow_timing_corner(DEV_PART_ENUM part) const;
    DEV_TIMING_MODEL_ENUM get_default_fast_timing_corner_test(DEV_PART_ENUM part) const;
    DEV_TIMING_MODEL_ENUM get_default_slow_timing_corner_test(DEV_PART_ENUM part) const;
    DEV_OPERATING_CONDITIONS_ENUM get_operating_conditions_enum(DEV_PART_ENUM part) const;

    /// Each temperature once, in hash order (not sorted).
    std::vector<int> get_min_temp_list(DEV_PART_ENUM part) const;
    std::vector<int> get_max_temp_list(DEV_PART_ENUM part) const;
    int get_default_min_temp(DEV_PART_ENUM part) const;
    int get_default_max_temp(DEV_PART_ENUM part) const;
    bool test_temp_range_of(DEV_PART_ENUM part, int minimum, int maximum) const;
    bool has_selectable_temperature_range(DEV_PART_ENUM part) const;

    DEV_VOLTAGE_ENUM get_default_voltage(DEV_PART_ENUM part) const;
    /// Each voltage once, in ascending order.
    std::vector<DEV_VOLTAGE_ENUM> get_voltage_list(DEV_PART_ENUM part) const;
    bool test_voltage_of(DEV_PART_ENUM part, DEV_VOLTAGE_ENUM voltage) const;
    bool has_selectable_core_voltage(DEV_PART_ENUM part) const;

    /// (voltage text, temperature text): the default pair, then each voltage at the default temperature,
    /// then each temperature at the default voltage. Repeats are kept.
    std::vector<std::pair<std::string, std::string>>
    get_fast_corner_voltage_temperature_pairs(DEV_PART_ENUM part) const;
    std::vector<std::pair<std::string, std::string>>
    get_slow_corner_voltage_temperature_pairs(DEV_PART_ENUM part) const;

    /// The corner at the requested voltage nearest the temperature on the kind's side, else the corner at the
    /// temperature with the highest voltage, else the default corner of the kind.
    DEV_TIMING_MODEL_ENUM get_best_match_timing_model_enum(DEV_PART_ENUM part, dat_timing_models kind,
                                                           DEV_VOLTAGE_ENUM voltage, int temperature) const;

    int temperature_str_to_int(std::string const& text) const;
    std::string temperature_int_to_str(int temperature) const;
    int voltage_enum_to_mv(DEV_VOLTAGE_ENUM voltage) const;
    DEV_VOLTAGE_ENUM voltage_mv_to_enum(int millivolts) const;
};
