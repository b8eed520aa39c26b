/*
 * Answers questions about a part's power supplies from the records in its part data, and about an
 * element's supplies from the device's element records. A supply's regions, voltages and option
 * are found by fetching its record through supply_desc and reading row 0 of one of its
 * two-dimensional tables. The forms that take a part number load that part's data into a
 * temporary, ask the same question and free it. Conversion between voltage numbers and millivolts
 * is handed to the free functions of the voltage table. Nothing is kept between calls.
 */
#include "ddb/dev/catalogue/dev_voltage_info.h"

#include "ddb/dev/catalogue/dev_part_info.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/names/dev_power_supply_enum.h"

#include <algorithm>
#include <memory>

namespace {

using TABLE = DEV_POWER_SUPPLY_DESC_2D_INT_DATA_ENUM;

constexpr char const* s_supply_range =
    "power_supply >= DEV_POWER_SUPPLY_BEGIN && power_supply < DEV_POWER_SUPPLY_END";

// Half-open: 0 to 72 pass and 73 does not.
bool supply_in_range(int supply) {
    return supply >= DEV_POWER_SUPPLY_BEGIN && supply < DEV_POWER_SUPPLY_END;
}

/// Row 0 of the table, or nothing when it has no rows.
DEV_INT_ROW const* first_row(DEV_POWER_SUPPLY_DESC const& desc, TABLE table) {
    DEV_2D_INT_ARRAY const& rows = desc.get_2d_int_data(table);
    // The pointer refers into the table, so it must not be used after the part data is gone.
    return rows.empty() ? nullptr : &rows.front();
}

/// The first value of row 0; a missing one is a broken record.
int first_value(DEV_POWER_SUPPLY_DESC const& desc, TABLE table, char const* what) {
    DEV_INT_ROW const* const row = first_row(desc, table);
    DEV_CHECK_MSG(row && !row->empty(), what);
    return row->front();
}

// Turns a missing record into a fatal error, so callers use the reference without a test. A caller
// that has to accept an absent supply must ask is_valid_power_supply_enum first.
DEV_POWER_SUPPLY_DESC& supply_desc(DEV_PART_INFO* part_info, DEV_POWER_SUPPLY_ENUM supply) {
    DEV_POWER_SUPPLY_DESC* const power_supply_desc = part_info->get_power_supply_desc(supply);
    DEV_CHECK(power_supply_desc);
    return *power_supply_desc;
}

// Shared by both get_voltage forms. The region does not change the voltage, it only has to be in
// the supply's region row: a supply with regions {3, 5} gives the same value for 3 and 5 and stops
// for 4.
int voltage_of(DEV_PART_INFO* part_info, DEV_POWER_SUPPLY_ENUM supply, DEV_POWER_REGION_ENUM region) {
    DEV_POWER_SUPPLY_DESC const& desc = supply_desc(part_info, supply);
    DEV_INT_ROW const* const regions = first_row(desc, DEV_POWER_SUPPLY_DESC_2D_INT_POWER_REGIONS);
    bool const power_region_found = regions && std::ranges::find(*regions, region) != regions->end();
    DEV_CHECK(power_region_found);
    bool const has_discrete_voltages =
        desc.is_valid_2d_int_enum(DEV_POWER_SUPPLY_DESC_2D_INT_DISCRETE_VOLTAGES);
    bool const has_continuous_voltages =
        desc.is_valid_2d_int_enum(DEV_POWER_SUPPLY_DESC_2D_INT_CONTINUOUS_RANGE);
    // Exactly one of the two tables has to be valid; both or neither is fatal. The choice below
    // can therefore test just one of them.
    DEV_CHECK(has_discrete_voltages ^ has_continuous_voltages);
    // The range table serves only to mark the supply as continuous; the voltage itself is kept in
    // an int field.
    if (has_continuous_voltages)
        return desc.get_int_data(DEV_POWER_SUPPLY_DESC_INT_CONTINUOUS_VOLTAGE);
    // A row of 1200, 1500, 1800 gives 1200; a table or row without values stops inside
    // first_value.
    return first_value(desc, DEV_POWER_SUPPLY_DESC_2D_INT_DISCRETE_VOLTAGES, "discrete_voltage_found");
}

/// The part's data for the length of one question.
std::unique_ptr<DEV_PART_INFO> load_part_info(DEV_PART_ENUM part) {
    auto part_info = std::make_unique<DEV_PART_INFO>();
    bool const part_info_loaded = part_info->load_data(nullptr, part);
    DEV_CHECK(part_info_loaded);
    return part_info;
}

} // namespace

int DEV_VOLTAGE_INFO::voltage_enum_to_mv(DEV_VOLTAGE_ENUM voltage) {
    return dev_voltage_enum_to_internal_value(voltage);
}

DEV_VOLTAGE_ENUM DEV_VOLTAGE_INFO::voltage_mv_to_enum(int millivolts) {
    return dev_voltage_value_to_enum(millivolts);
}

bool DEV_VOLTAGE_INFO::voltage_mv_has_enum(int millivolts) {
    return dev_voltage_value_has_enum(millivolts);
}

// An out-of-range number is fatal, so false means a supply number in range that this part does not
// have.
bool DEV_VOLTAGE_INFO::power_supply_is_valid(DEV_PART_INFO* part_info, DEV_POWER_SUPPLY_ENUM power_supply) {
    DEV_CHECK_MSG(supply_in_range(power_supply), s_supply_range);
    DEV_CHECK_MSG(part_info, "part_info_db");
    return part_info->is_valid_power_supply_enum(power_supply);
}

bool DEV_VOLTAGE_INFO::power_supply_is_valid_for_migration_device(DEV_PART_ENUM part,
                                                                  DEV_POWER_SUPPLY_ENUM power_supply) {
    DEV_CHECK_MSG(supply_in_range(power_supply), s_supply_range);
    // The temporary part data lives to the end of this statement, which is long enough because the
    // answer is a plain bool.
    return load_part_info(part)->is_valid_power_supply_enum(power_supply);
}

std::vector<DEV_POWER_REGION_ENUM>
DEV_VOLTAGE_INFO::get_power_regions_of_power_supply(DEV_PART_INFO* part_info, DEV_POWER_SUPPLY_ENUM supply) {
    // The default answer for both early returns. It holds region 0 rather than nothing, so
    // power_region_is_valid accepts region 0 in those two cases.
    std::vector<DEV_POWER_REGION_ENUM> regions{DEV_POWER_REGION_ENUM(0)};
    DEV_CHECK_MSG(part_info, "part_info_db");
    if (!part_info->is_initialized())
        return regions;
    DEV_POWER_SUPPLY_DESC const& desc = supply_desc(part_info, supply);
    if (!desc.is_valid_2d_int_enum(DEV_POWER_SUPPLY_DESC_2D_INT_POWER_REGIONS))
        return regions;
    DEV_2D_INT_ARRAY const& data = desc.get_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_POWER_REGIONS);
    // front() needs a row, so a table marked valid must have one. An empty row is accepted and
    // gives an empty list.
    DEV_CHECK(data.size() > 0);
    // Removes the default so that it does not mix with recorded regions: a row {2, 7} gives {2,
    // 7}, not {0, 2, 7}.
    regions.clear();
    for (int region : data.front())
        regions.push_back(DEV_POWER_REGION_ENUM(region));
    return regions;
}

bool DEV_VOLTAGE_INFO::power_region_is_valid(DEV_PART_INFO* part_info, DEV_POWER_SUPPLY_ENUM power_supply,
                                             DEV_POWER_REGION_ENUM region) {
    DEV_CHECK_MSG(part_info, "part_info_db");
    DEV_CHECK_MSG(supply_in_range(power_supply), s_supply_range);
    // Uses the list with its default, whereas voltage_of searches the recorded row without one. A
    // true answer here for a supply that names no regions does not mean get_voltage will accept
    // the pair.
    auto const regions = get_power_regions_of_power_supply(part_info, power_supply);
    return std::ranges::find(regions, region) != regions.end();
}

int DEV_VOLTAGE_INFO::get_voltage(DEV_PART_INFO* part_info, DEV_POWER_SUPPLY_ENUM power_supply,
                                  DEV_POWER_REGION_ENUM power_region) {
    DEV_CHECK_MSG(supply_in_range(power_supply), s_supply_range);
    // Only the range is tested here, 0 to 144; voltage_of tests whether the supply feeds the
    // region.
    DEV_CHECK(power_region >= DEV_POWER_REGION_BEGIN && power_region < DEV_POWER_REGION_END);
    DEV_CHECK_MSG(part_info, "part_info_db");
    return voltage_of(part_info, power_supply, power_region);
}

int DEV_VOLTAGE_INFO::get_voltage_for_migration_device(DEV_PART_ENUM part, DEV_POWER_SUPPLY_ENUM power_supply,
                                                       DEV_POWER_REGION_ENUM power_region, unsigned int) {
    DEV_CHECK_MSG(supply_in_range(power_supply), s_supply_range);
    DEV_CHECK(power_region >= DEV_POWER_REGION_BEGIN && power_region < DEV_POWER_REGION_END);
    return voltage_of(load_part_info(part).get(), power_supply, power_region);
}

std::vector<int> DEV_VOLTAGE_INFO::get_valid_voltages_of_power_supply(DEV_PART_INFO* part_info,
                                                                      DEV_POWER_SUPPLY_ENUM supply) {
    DEV_CHECK(supply >= DEV_POWER_SUPPLY_BEGIN && supply < DEV_POWER_SUPPLY_END);
    DEV_CHECK(part_info);
    // Must come before supply_desc, which would stop on a supply the part lacks.
    if (!part_info->is_valid_power_supply_enum(supply))
        return {};
    DEV_POWER_SUPPLY_DESC const& desc = supply_desc(part_info, supply);
    DEV_2D_INT_ARRAY const& rows = desc.get_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_DISCRETE_VOLTAGES);
    // Copies row 0 out of the record, so the result outlives the part data. The overload that
    // loads a part for the call depends on this.
    return rows.empty() ? std::vector<int>() : std::vector<int>(rows.front().begin(), rows.front().end());
}

std::vector<int> DEV_VOLTAGE_INFO::get_valid_voltages_of_power_supply(DEV_PART_ENUM part,
                                                                      DEV_POWER_SUPPLY_ENUM supply) {
    DEV_CHECK(supply >= DEV_POWER_SUPPLY_BEGIN && supply < DEV_POWER_SUPPLY_END);
    return get_valid_voltages_of_power_supply(load_part_info(part).get(), supply);
}

int DEV_VOLTAGE_INFO::get_voltage_option(DEV_PART_INFO* part_info, DEV_POWER_SUPPLY_ENUM power_supply) {
    DEV_CHECK_MSG(supply_in_range(power_supply), s_supply_range);
    DEV_CHECK_MSG(part_info, "part_info_db");
    // A supply without a record is fatal, while one that merely has no option gives -1.
    DEV_POWER_SUPPLY_DESC const& desc = supply_desc(part_info, power_supply);
    if (!desc.is_valid_2d_int_enum(DEV_POWER_SUPPLY_DESC_2D_INT_VOLTAGE_OPTION))
        return -1;
    // A table without a first value gives no option either.
    DEV_INT_ROW const* const row = first_row(desc, DEV_POWER_SUPPLY_DESC_2D_INT_VOLTAGE_OPTION);
    return row && !row->empty() ? row->front() : -1;
}

std::string DEV_VOLTAGE_INFO::get_power_supply_user_string(DEV_PART_INFO* part_info,
                                                           DEV_POWER_SUPPLY_ENUM supply) {
    DEV_CHECK(part_info);
    DEV_POWER_SUPPLY_DESC const& desc = supply_desc(part_info, supply);
    if (desc.is_valid_string_enum(DEV_POWER_SUPPLY_DESC_STRING_DISPLAY_TEXT))
        return desc.get_string_data(DEV_POWER_SUPPLY_DESC_STRING_DISPLAY_TEXT);
    // The record must exist even for this fallback, since supply_desc has already checked it.
    return astr_get_debug_string(supply);
}

std::vector<DEV_POWER_SUPPLY_ENUM> DEV_VOLTAGE_INFO::get_power_supplies_of_element(DEV_BASIC_INFO* basic_info,
                                                                                   DEV_ELEMENT_ENUM element) {
    DEV_CHECK(basic_info);
    std::vector<DEV_POWER_SUPPLY_ENUM> supplies;
    DEV_ELEMENT_DESC const* const desc = basic_info->get_element_by_enum(element);
    // An element that is not found counts the same as one without a supply table: both give an
    // empty list.
    if (!desc || !desc->is_valid_2d_int_enum(DEV_ELEMENT_DESC_2D_INT_POWER_SUPPLIES))
        return supplies;
    for (DEV_INT_ROW const& row : desc->get_2d_int_data(DEV_ELEMENT_DESC_2D_INT_POWER_SUPPLIES)) {
        // Each row is {supply, region}; a row without its supply is a broken record.
        DEV_CHECK_MSG(!row.empty(), "row.size() >= 1");
        // Only the first column is read, so a row without a region passes here. Rows {4, 1} and
        // {4, 2} give supply 4 twice.
        supplies.push_back(DEV_POWER_SUPPLY_ENUM(row[0]));
    }
    return supplies;
}

DEV_POWER_REGION_ENUM DEV_VOLTAGE_INFO::get_power_region_of_element(DEV_BASIC_INFO* basic_info,
                                                                    DEV_ELEMENT_ENUM element,
                                                                    DEV_POWER_SUPPLY_ENUM supply) {
    DEV_CHECK(basic_info);
    DEV_ELEMENT_DESC const* const desc = basic_info->get_element_by_enum(element);
    if (!desc || !desc->is_valid_2d_int_enum(DEV_ELEMENT_DESC_2D_INT_POWER_SUPPLIES))
        return DEV_POWER_REGION_ENUM(0);
    for (DEV_INT_ROW const& row : desc->get_2d_int_data(DEV_ELEMENT_DESC_2D_INT_POWER_SUPPLIES)) {
        // The first matching row wins: with rows {4, 1} and {4, 2}, supply 4 gives region 1. Empty
        // rows are passed over here, while get_power_supplies_of_element stops on them.
        if (!row.empty() && row[0] == supply) {
            // Checked for the matching row alone, because no other row's region is read.
            DEV_CHECK_MSG(row.size() >= 2, "row.size() >= 2");
            return DEV_POWER_REGION_ENUM(row[1]);
        }
    }
    // Region 0 is itself in range, so this result does not tell a missing row from one that names
    // region 0.
    return DEV_POWER_REGION_ENUM(0);
}
