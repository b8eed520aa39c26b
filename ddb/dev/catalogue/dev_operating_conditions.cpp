/*
 * Answers questions about a part's timing corners, temperatures and core voltages from the
 * catalogue records and from a table, built at compile time, that maps timing models to corners.
 * Most part queries check the part number, read a corner list as text through the shared catalogue
 * pointer, turn the names into models and look those up in the table. The fast and slow variants
 * share one set of helpers, steered by small descriptors of member pointers and messages. The
 * constructor fills the catalogue pointer, so an instance must exist before a helper reads a
 * record.
 */
#include "ddb/dev/catalogue/dev_operating_conditions.h"

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/catalogue/dev_name_list.h"
#include "ddb/dev/catalogue/dev_part_manager.h"
#include "ddb/dev/catalogue/dev_voltage_info.h"
#include "h/vtl_hash_sys.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <optional>

// Null until the first DEV_OPERATING_CONDITIONS is constructed; the record helpers below
// dereference it without a test of their own.
DEV_FAMILY_INFO_MGR_BODY* dev_family_info_mgr_body_op = nullptr;

namespace {

// Works on vectors and on plain arrays alike, which s_corner_voltage_families needs because it has
// no member functions.
template <class RANGE, class VALUE>
bool contains(RANGE const& range, VALUE const& value) {
    return std::ranges::find(range, value) != std::ranges::end(range);
}

// ---- The corners of the timing models

struct CORNER {
    // The two defaults together mean "no corner"; callers test each half separately before using
    // it.
    DEV_VOLTAGE_ENUM m_voltage = DEV_VOLTAGE_INVALID;
    int m_temperature = DEV_NO_TEMPERATURE;
};

// The order is part of the model numbering: it gives the columns of m_has, and reordering it would
// give models different temperatures.
constexpr int s_corner_temperatures[] = {125, 110, 100, 85, 0, -40, -55};

/// One row per core voltage, from the highest; false where the voltage has no model at that temperature.
struct CORNER_ROW {
    // The DEV_VOLTAGE_ENUM number, not millivolts: 10 stands for 900 mV.
    int m_voltage;
    bool m_has[std::size(s_corner_temperatures)];
};

// Row order and every flag fix the model numbers. The first row has no 110 degree model, so it
// takes 7 to 12, with 8 at 100 degrees; the next row is full and takes 13 to 19. Flipping one flag
// shifts all models after it.
constexpr CORNER_ROW s_corner_rows[] = {
    {18, {true, false, true, true, true, true, true}}, // 1200 mV
    {17, {true, true, true, true, true, true, true}},  // 1150 mV
    {16, {true, false, true, true, true, true, true}}, // 1125 mV
    {15, {true, true, true, true, true, true, true}},  // 1100 mV
    {14, {true, false, true, true, true, true, true}}, // 1075 mV
    {13, {true, false, true, true, true, true, true}}, // 1050 mV
    {12, {true, false, true, true, true, true, true}}, // 1000 mV
    {11, {true, true, true, true, true, true, true}},  // 950 mV
    {10, {true, true, true, true, true, true, true}},  // 900 mV
    {9, {true, true, true, true, true, true, true}},   // 850 mV
};

/// The first model that stands for a corner; those before it stand for none.
constexpr int s_first_corner_model = 7;

/// The corner of every model, numbered as the table is read: by voltage, each from hot to cold.
constexpr std::array<CORNER, DEV_TIMING_MODEL_GENERIC> s_corners = [] {
    // Value-initialised, so entries 0 to 6, which the loop never writes, keep the "no corner"
    // defaults.
    std::array<CORNER, DEV_TIMING_MODEL_GENERIC> corners{};
    int model = s_first_corner_model;
    for (CORNER_ROW const& row : s_corner_rows) {
        for (std::size_t column = 0; column < std::size(s_corner_temperatures); ++column) {
            // The number advances only where a model exists, so gaps in the table use up no model
            // number.
            if (row.m_has[column])
                corners[static_cast<std::size_t>(model++)] = {DEV_VOLTAGE_ENUM(row.m_voltage),
                                                              s_corner_temperatures[column]};
        }
    }
    // The initialiser of a constexpr variable is evaluated at compile time, where reaching a throw
    // is an error. A table with too few models therefore breaks the build. The ten rows hold 65
    // models, and 7 + 65 = 72 must equal DEV_TIMING_MODEL_GENERIC.
    return model == DEV_TIMING_MODEL_GENERIC ? corners : throw "the corner table must fill models 7 to 71";
}();

// Single access point to the table. The invalid number, GENERIC and the number after it are fatal,
// so loops over models must stay between the first two.
CORNER corner_of(DEV_TIMING_MODEL_ENUM model) {
    if (model == DEV_TIMING_MODEL_INVALID || model == DEV_TIMING_MODEL_GENERIC ||
        model == DEV_TIMING_MODEL_GENERIC + 1)
        DEV_FATAL("Illegal TIMING_MODEL_ENUM");
    // Keeps the index inside the array and gives the models below 7 an empty corner instead of an
    // error.
    if (model < s_first_corner_model || model >= DEV_TIMING_MODEL_GENERIC)
        return {};
    return s_corners[static_cast<std::size_t>(model)];
}

// ---- The records

constexpr char const* s_check_a = "(part < DEV_PART_GENERIC) && (part > DEV_PART_INVALID)";
// States the same range as s_check_a in other words; the condition tested is identical, and only
// the failure text tells the callers apart.
constexpr char const* s_check_b = "part > DEV_PART_INVALID && part < DEV_PART_GENERIC";

// Has to run before part_record, which uses the number for a lookup and dereferences the result at
// once.
void check_part(DEV_PART_ENUM part, char const* message) {
    DEV_CHECK_MSG((part < DEV_PART_GENERIC) && (part > DEV_PART_INVALID), message);
}

DEV_PART_DESC const& part_record(DEV_PART_ENUM part) {
    return *dev_family_info_mgr_body_op->get_desc_of(part);
}

/// The part's set, or null when it names none.
DEV_OPERATING_CONDITIONS_DESC const* set_of(DEV_PART_ENUM part) {
    // The set number is tested first, so the catalogue is not asked for the record of an invalid
    // set.
    DEV_OPERATING_CONDITIONS_ENUM const set = part_record(part).operating_conditions;
    return set == DEV_OPERATING_CONDITIONS_INVALID ? nullptr : dev_family_info_mgr_body_op->get_desc_of(set);
}

// Selects between two sources: with the trait, defaults come from the corner lists; without it,
// from the temperature grade and the device record.
bool corners_come_from_the_corners(DEV_PART_ENUM part) {
    return DEV_FAMILY_MANAGER().test_trait_of(DEV_PART_MANAGER().get_family_of(part),
                                              DEV_FAMILY_TRAIT_CORNER_DERIVED_CONDITIONS);
}

// The message is a parameter so that a failure shows whether a regular list or a cross-check list
// held the unknown name.
DEV_TIMING_MODEL_ENUM model_named(std::string_view name, char const* message) {
    std::optional<DEV_TIMING_MODEL_ENUM> const model = names_find<DEV_TIMING_MODEL_ENUM>(name);
    DEV_CHECK_MSG(model.has_value(), message);
    // Dereferencing relies on the check above not returning for an unknown name.
    return *model;
}

/// The models of a corner list, each known and each a corner model, in the text's order.
std::vector<DEV_TIMING_MODEL_ENUM> models_of(std::string const& text, char const* unknown,
                                             char const* out_of_range) {
    // Duplicates are kept, and a text without names gives an empty list.
    std::vector<DEV_TIMING_MODEL_ENUM> models;
    dev_for_each_name(text, [&](std::string_view name) {
        DEV_TIMING_MODEL_ENUM const corner = model_named(name, unknown);
        DEV_CHECK_MSG(corner > DEV_TIMING_MODEL_INVALID && corner < DEV_TIMING_MODEL_GENERIC, out_of_range);
        models.push_back(corner);
    });
    return models;
}

constexpr char const* s_unknown_corner = "::dstr_exists_dev_timing_model_enum_by_string(enum_string.c_str())";
constexpr char const* s_unknown_check_corner =
    "::dstr_exists_dev_timing_model_enum_by_string(check_enum_string.c_str())";
constexpr char const* s_corner_range =
    "corner > DEV_TIMING_MODEL_INVALID && corner < DEV_TIMING_MODEL_GENERIC";
constexpr char const* s_check_corner_range =
    "check_corner > DEV_TIMING_MODEL_INVALID && check_corner < DEV_TIMING_MODEL_GENERIC";

/// What differs between the fast and the slow side.
struct SIDE {
    // Member pointers let one helper read either the fast or the slow field of whichever record it
    // holds.
    std::string DEV_PART_DESC::*m_part_list;
    std::string DEV_OPERATING_CONDITIONS_DESC::*m_set_list;
    std::string DEV_OPERATING_CONDITIONS_DESC::*m_set_default;
    char const* m_list_mismatch;
    char const* m_list_count_mismatch;
    char const* m_default_mismatch;
};

constexpr SIDE s_fast{&DEV_PART_DESC::fast_timing_corners,
                      &DEV_OPERATING_CONDITIONS_DESC::fast_timing_corners,
                      &DEV_OPERATING_CONDITIONS_DESC::default_fast_timing_corner,
                      "New and old timing corner data for fast timing corner data do not match for part ",
                      "",
                      "New and old timing corner data for default fast timing corner do not match for part "};
constexpr SIDE s_slow{&DEV_PART_DESC::slow_timing_corners,
                      &DEV_OPERATING_CONDITIONS_DESC::slow_timing_corners,
                      &DEV_OPERATING_CONDITIONS_DESC::default_slow_timing_corner,
                      "New and old timing corner data for slow timing corner list do not match for part ",
                      ", number of entries do not match.",
                      "New and old timing corner data for default slow timing corner do not match for part "};

// The set takes precedence completely: if its list is empty the result is empty, and the part's
// own list is not consulted. Only a part without a set and with an empty list of its own gets the
// single entry DEV_TIMING_MODEL_UNCHARACTERISED.
std::vector<DEV_TIMING_MODEL_ENUM> corner_list(DEV_PART_ENUM part, SIDE const& side) {
    check_part(part, s_check_a);
    if (DEV_OPERATING_CONDITIONS_DESC const* const set = set_of(part))
        return models_of(set->*side.m_set_list, s_unknown_corner, s_corner_range);
    std::string const& own = part_record(part).*side.m_part_list;
    if (own.empty())
        return {DEV_TIMING_MODEL_UNCHARACTERISED};
    return models_of(own, s_unknown_corner, s_corner_range);
}

/// The first name of the text; only blanks count as none.
std::string_view first_name(std::string const& text) {
    // A view and not a copy, so the text must outlive the result; callers pass strings held by the
    // part record.
    std::string_view first;
    dev_for_each_name(text, [&](std::string_view name) {
        if (first.empty())
            first = name;
    });
    return first;
}

// A set names its default explicitly, while a part's own record has no such field, so the first
// name in its list serves as the default. Reordering that list changes the default.
DEV_TIMING_MODEL_ENUM default_corner(DEV_PART_ENUM part, SIDE const& side) {
    check_part(part, s_check_a);
    if (DEV_OPERATING_CONDITIONS_DESC const* const set = set_of(part))
        return model_named(set->*side.m_set_default, s_unknown_corner);
    std::string const& own = part_record(part).*side.m_part_list;
    if (own.empty())
        return DEV_TIMING_MODEL_UNCHARACTERISED;
    return model_named(first_name(own), s_unknown_corner);
}

// Compares the two sources only when both exist, that is, when the part names a set and also has a
// list of its own. The returned list is still the set's.
std::vector<DEV_TIMING_MODEL_ENUM> corner_list_test(DEV_PART_ENUM part, SIDE const& side) {
    std::vector<DEV_TIMING_MODEL_ENUM> result = corner_list(part, side);
    std::string const& own = part_record(part).*side.m_part_list;
    if (!set_of(part) || own.empty())
        return result;
    std::vector<DEV_TIMING_MODEL_ENUM> const check =
        models_of(own, s_unknown_check_corner, s_check_corner_range);
    std::string const part_text = dstr_get_user_string(part);
    if (check.size() != result.size())
        DEV_FATAL(side.m_list_mismatch + part_text + side.m_list_count_mismatch);
    // Membership is tested without regard to order: a part list holding models 61, 58 agrees with
    // a set list holding 58, 61.
    for (DEV_TIMING_MODEL_ENUM const model : check) {
        if (std::ranges::find(result, model) == result.end())
            DEV_FATAL(side.m_list_mismatch + part_text);
    }
    return result;
}

// Here order does matter: the first name of the part's own list must be the same model as the
// set's default. Models are compared, and the names appear only in the message.
DEV_TIMING_MODEL_ENUM default_corner_test(DEV_PART_ENUM part, SIDE const& side) {
    DEV_TIMING_MODEL_ENUM const result = default_corner(part, side);
    DEV_OPERATING_CONDITIONS_DESC const* const set = set_of(part);
    std::string const& own = part_record(part).*side.m_part_list;
    if (!set || own.empty())
        return result;
    std::string_view const check_name = first_name(own);
    if (model_named(check_name, s_unknown_check_corner) != result)
        DEV_FATAL(side.m_default_mismatch + std::string(dstr_get_user_string(part)) + ": " +
                  set->*side.m_set_default + " != " + std::string(check_name));
    return result;
}

// ---- Temperatures and voltages

/// Distinct values in the order of the catalogue's 61-bucket hash.
template <class VALUE>
class VALUE_SET {
public:
    // Adding a value again overwrites the same key, which is what removes duplicates; the stored
    // bool is never read.
    void add(VALUE value) { m_values[value] = true; }
    std::vector<VALUE> values() const {
        std::vector<VALUE> result;
        for (auto const& entry : m_values)
            result.push_back(entry.first);
        return result;
    }

private:
    VTL_HASH<VALUE, bool, VTL_OPS<VALUE>> m_values;
};

/// Which temperature of a grade: the lowest or the highest.
struct GRADE_SIDE {
    // Pointer to the manager's getter, so that one function can return either end of the grade's
    // range.
    int (DEV_FAMILY_MANAGER::*m_limit)(DEV_FAMILY_ENUM, DEV_TEMPERATURE_ENUM) const;
    // Used when the grade gives no usable range: 0 degrees for the minimum and 85 for the maximum.
    int m_without_grade;
};

constexpr GRADE_SIDE s_minimum{&DEV_FAMILY_MANAGER::get_min_temperature_of, 0};
constexpr GRADE_SIDE s_maximum{&DEV_FAMILY_MANAGER::get_max_temperature_of, 85};

/// The temperature that the part's grade gives: its limit, or the fixed value without a grade or for a
/// grade whose limits are equal.
int grade_temperature(DEV_PART_ENUM part, GRADE_SIDE const& side) {
    DEV_PART_MANAGER const part_mgr;
    DEV_TEMPERATURE_ENUM const grade = part_mgr.get_temperature_grade_of(part);
    if (grade == DEV_TEMPERATURE_INVALID)
        return side.m_without_grade;
    DEV_FAMILY_MANAGER const family_mgr;
    DEV_FAMILY_ENUM const family = part_mgr.get_family_of(part);
    int const lo = family_mgr.get_min_temperature_of(family, grade);
    int const hi = family_mgr.get_max_temperature_of(family, grade);
    // Equal limits count as no range. Limits 0 and 0 give 0 for the minimum side but 85 for the
    // maximum side; limits -40 and 100 are returned as they are.
    return lo == hi ? side.m_without_grade : (family_mgr.*side.m_limit)(family, grade);
}

// Joins the grade's temperature with those of the corners. With a grade maximum of 85 and slow
// corners 61 (85 degrees) and 62 (0 degrees), the result holds 85 and 0, so a list of maxima can
// contain cold values too.
std::vector<int> temperature_list(DEV_PART_ENUM part, GRADE_SIDE const& grade_side, SIDE const& corner_side) {
    check_part(part, s_check_b);
    VALUE_SET<int> temperatures;
    if (!corners_come_from_the_corners(part))
        temperatures.add(grade_temperature(part, grade_side));
    for (DEV_TIMING_MODEL_ENUM const model : corner_list(part, corner_side)) {
        DEV_CHECK_MSG(model != DEV_TIMING_MODEL_INVALID, "corner_list[i] != DEV_TIMING_MODEL_INVALID");
        // DEV_NO_TEMPERATURE is a marker and must not reach callers as if it were a selectable
        // temperature.
        if (int const temperature = corner_of(model).m_temperature; temperature != DEV_NO_TEMPERATURE)
            temperatures.add(temperature);
    }
    return temperatures.values();
}

std::vector<std::pair<std::string, std::string>>
voltage_temperature_pairs(DEV_OPERATING_CONDITIONS const& conditions, DEV_PART_ENUM part, bool fast) {
    // The voltages come from the same two queries for both sides, and those read slow corners; the
    // fast flag changes only the temperatures.
    DEV_VOLTAGE_ENUM const voltage = conditions.get_default_voltage(part);
    std::string const voltage_text = dstr_get_user_string(voltage);
    int const temperature =
        fast ? conditions.get_default_min_temp(part) : conditions.get_default_max_temp(part);
    std::string const temperature_text = conditions.temperature_int_to_str(temperature);
    std::vector<std::pair<std::string, std::string>> pairs{{voltage_text, temperature_text}};
    for (DEV_VOLTAGE_ENUM const each : conditions.get_voltage_list(part))
        pairs.emplace_back(dstr_get_user_string(each), temperature_text);
    for (int const each : fast ? conditions.get_min_temp_list(part) : conditions.get_max_temp_list(part))
        pairs.emplace_back(voltage_text, conditions.temperature_int_to_str(each));
    // The size is 1 + voltages + temperatures. With 900 mV as the only voltage and temperatures 85
    // and 0, there are four pairs, three of them the default pair if the default is 85.
    return pairs;
}

/// The families whose parts run at their corners' voltages only, not at their device's.
constexpr int s_corner_voltage_families[] = {7, 8, 9, 16, 17, 48, 50};

} // namespace

// Each construction fetches the catalogue instance again and stores it in the shared pointer, so
// the object itself holds no state.
DEV_OPERATING_CONDITIONS::DEV_OPERATING_CONDITIONS() {
    dev_family_info_mgr_body_op = DEV_FAMILY_INFO_MGR_BODY::get_instance();
    DEV_CHECK(dev_family_info_mgr_body_op != NULL);
}

// Both output pointers are checked before the lookup. Model 59, for example, writes voltage 10
// (900 mV) and 110 degrees.
void DEV_OPERATING_CONDITIONS::get_vt_from_timing_model_enum(DEV_TIMING_MODEL_ENUM model,
                                                             DEV_VOLTAGE_ENUM* return_voltage,
                                                             int* return_temp) const {
    DEV_CHECK(return_voltage != 0);
    DEV_CHECK(return_temp != 0);
    CORNER const corner = corner_of(model);
    *return_voltage = corner.m_voltage;
    *return_temp = corner.m_temperature;
}

DEV_VOLTAGE_ENUM
DEV_OPERATING_CONDITIONS::get_voltage_from_timing_model_enum(DEV_TIMING_MODEL_ENUM model) const {
    return corner_of(model).m_voltage;
}

int DEV_OPERATING_CONDITIONS::get_temperature_from_timing_model_enum(DEV_TIMING_MODEL_ENUM model) const {
    return corner_of(model).m_temperature;
}

DEV_TIMING_MODEL_ENUM DEV_OPERATING_CONDITIONS::get_timing_model_enum_from_vt(DEV_VOLTAGE_ENUM voltage,
                                                                              int temperature) const {
    // Starts after the invalid number and stops before GENERIC because corner_of is fatal for
    // both. Voltage 10 at 110 degrees finds model 59; voltage 18 at 110 degrees has no model, so
    // the search falls through to DEV_TIMING_MODEL_INVALID.
    for (int model = DEV_TIMING_MODEL_INVALID + 1; model < DEV_TIMING_MODEL_GENERIC; ++model) {
        CORNER const corner = corner_of(DEV_TIMING_MODEL_ENUM(model));
        if (corner.m_voltage == voltage && corner.m_temperature == temperature)
            return DEV_TIMING_MODEL_ENUM(model);
    }
    return DEV_TIMING_MODEL_INVALID;
}

std::vector<DEV_TIMING_MODEL_ENUM>
DEV_OPERATING_CONDITIONS::get_fast_timing_corner_list(DEV_PART_ENUM part) const {
    return corner_list(part, s_fast);
}

std::vector<DEV_TIMING_MODEL_ENUM>
DEV_OPERATING_CONDITIONS::get_slow_timing_corner_list(DEV_PART_ENUM part) const {
    return corner_list(part, s_slow);
}

std::vector<DEV_TIMING_MODEL_ENUM>
DEV_OPERATING_CONDITIONS::get_fast_timing_corner_list_test(DEV_PART_ENUM part) const {
    return corner_list_test(part, s_fast);
}

std::vector<DEV_TIMING_MODEL_ENUM>
DEV_OPERATING_CONDITIONS::get_slow_timing_corner_list_test(DEV_PART_ENUM part) const {
    return corner_list_test(part, s_slow);
}

// For a part with neither a set nor a list of its own, only DEV_TIMING_MODEL_UNCHARACTERISED
// passes.
bool DEV_OPERATING_CONDITIONS::test_fast_timing_corner_of(DEV_PART_ENUM part,
                                                          DEV_TIMING_MODEL_ENUM model) const {
    return contains(corner_list(part, s_fast), model);
}

bool DEV_OPERATING_CONDITIONS::test_slow_timing_corner_of(DEV_PART_ENUM part,
                                                          DEV_TIMING_MODEL_ENUM model) const {
    return contains(corner_list(part, s_slow), model);
}

DEV_TIMING_MODEL_ENUM DEV_OPERATING_CONDITIONS::get_default_fast_timing_corner(DEV_PART_ENUM part) const {
    return default_corner(part, s_fast);
}

DEV_TIMING_MODEL_ENUM DEV_OPERATING_CONDITIONS::get_default_slow_timing_corner(DEV_PART_ENUM part) const {
    return default_corner(part, s_slow);
}

DEV_TIMING_MODEL_ENUM
DEV_OPERATING_CONDITIONS::get_default_fast_timing_corner_test(DEV_PART_ENUM part) const {
    return default_corner_test(part, s_fast);
}

DEV_TIMING_MODEL_ENUM
DEV_OPERATING_CONDITIONS::get_default_slow_timing_corner_test(DEV_PART_ENUM part) const {
    return default_corner_test(part, s_slow);
}

// DEV_OPERATING_CONDITIONS_INVALID is a legitimate answer and means that the part uses its own
// lists.
DEV_OPERATING_CONDITIONS_ENUM
DEV_OPERATING_CONDITIONS::get_operating_conditions_enum(DEV_PART_ENUM part) const {
    check_part(part, s_check_a);
    return part_record(part).operating_conditions;
}

// Minimum temperatures go with the fast corners and maximum temperatures with the slow ones, here
// and in the defaults.
std::vector<int> DEV_OPERATING_CONDITIONS::get_min_temp_list(DEV_PART_ENUM part) const {
    return temperature_list(part, s_minimum, s_fast);
}

std::vector<int> DEV_OPERATING_CONDITIONS::get_max_temp_list(DEV_PART_ENUM part) const {
    return temperature_list(part, s_maximum, s_slow);
}

int DEV_OPERATING_CONDITIONS::get_default_min_temp(DEV_PART_ENUM part) const {
    check_part(part, s_check_b);
    if (!corners_come_from_the_corners(part))
        return grade_temperature(part, s_minimum);
    std::vector<DEV_TIMING_MODEL_ENUM> const fast_tim_corner_list = corner_list(part, s_fast);
    // Emptiness is tested first because the second operand reads element 0.
    DEV_CHECK_MSG(!fast_tim_corner_list.empty() && fast_tim_corner_list[0] != DEV_TIMING_MODEL_INVALID,
                  "fast_tim_corner_list[0] != DEV_TIMING_MODEL_INVALID");
    int const result = corner_of(fast_tim_corner_list[0]).m_temperature;
    // The first fast corner must be a cold one, so list order matters in these families. A corner
    // without a temperature fails here as well, since its marker is the largest int.
    DEV_CHECK(result < ROOM_TEMPERATURE);
    return result;
}

int DEV_OPERATING_CONDITIONS::get_default_max_temp(DEV_PART_ENUM part) const {
    check_part(part, s_check_b);
    if (!corners_come_from_the_corners(part))
        return grade_temperature(part, s_maximum);
    int highest = INT_MIN;
    // Takes the first slow corner above 25 degrees, not the hottest: models 63, 60, 58 (-40, 100,
    // 125 degrees) give 100. Models 63, 62 (-40, 0) have none, so the highest seen, 0, is returned
    // after a debug message.
    for (DEV_TIMING_MODEL_ENUM const model : corner_list(part, s_slow)) {
        DEV_CHECK_MSG(model != DEV_TIMING_MODEL_INVALID,
                      "slow_tim_corner_list[i] != DEV_TIMING_MODEL_INVALID");
        int const temperature = corner_of(model).m_temperature;
        // Must come before the comparison with room temperature, because the marker would pass as
        // a very hot corner. The remaining corners are not looked at.
        if (temperature == DEV_NO_TEMPERATURE)
            break;
        if (temperature > ROOM_TEMPERATURE)
            return temperature;
        highest = std::max(highest, temperature);
    }
    dev_msg_debug("Warning: No temperature above %dc is found in the slow_timing_corners list for part %s",
                  ROOM_TEMPERATURE, DEV_PART_MANAGER().get_ordering_code_of(part).c_str());
    return highest;
}

bool DEV_OPERATING_CONDITIONS::test_temp_range_of(DEV_PART_ENUM part, int minimum, int maximum) const {
    check_part(part, s_check_b);
    // Equal or reversed limits are refused before any list is read.
    if (maximum <= minimum)
        return false;
    std::vector<int> const maxima = get_max_temp_list(part);
    std::vector<int> const minima = get_min_temp_list(part);
    // Each end is looked up on its own; the two need not belong to one corner.
    return contains(maxima, maximum) && contains(minima, minimum);
}

// One side with more than one temperature is enough; a single minimum and a single maximum leave
// nothing to choose.
bool DEV_OPERATING_CONDITIONS::has_selectable_temperature_range(DEV_PART_ENUM part) const {
    check_part(part, s_check_b);
    return get_max_temp_list(part).size() > 1 || get_min_temp_list(part).size() > 1;
}

// In corner-derived families the default slow corner decides and the device's voltage is ignored;
// the result is DEV_VOLTAGE_INVALID if that corner has no voltage.
DEV_VOLTAGE_ENUM DEV_OPERATING_CONDITIONS::get_default_voltage(DEV_PART_ENUM part) const {
    check_part(part, s_check_b);
    if (corners_come_from_the_corners(part))
        return corner_of(get_default_slow_timing_corner(part)).m_voltage;
    return dev_family_info_mgr_body_op->get_desc_of(part_record(part).device)->voltage;
}

std::vector<DEV_VOLTAGE_ENUM> DEV_OPERATING_CONDITIONS::get_voltage_list(DEV_PART_ENUM part) const {
    check_part(part, s_check_b);
    DEV_PART_MANAGER const part_mgr;
    VALUE_SET<DEV_VOLTAGE_ENUM> voltages;
    DEV_VOLTAGE_ENUM const device_voltage =
        dev_family_info_mgr_body_op->get_desc_of(part_mgr.get_device_of(part))->voltage;
    // Checked for each part, even in families where the device's voltage is then left out.
    DEV_CHECK(device_voltage != DEV_VOLTAGE_INVALID);
    // With device voltage 11 and model 58 (voltage 10) as the only slow corner, most families
    // offer both 10 and 11, while family 16 offers 10 alone.
    if (!contains(s_corner_voltage_families, static_cast<int>(part_mgr.get_family_of(part))))
        voltages.add(device_voltage);
    for (DEV_TIMING_MODEL_ENUM const model : corner_list(part, s_slow)) {
        DEV_CHECK_MSG(model != DEV_TIMING_MODEL_INVALID, "corner_list[i] != DEV_TIMING_MODEL_INVALID");
        if (DEV_VOLTAGE_ENUM const voltage = corner_of(model).m_voltage; voltage != DEV_VOLTAGE_INVALID)
            voltages.add(voltage);
    }
    return voltages.values();
}

// An out-of-range voltage is an error, whereas a valid one that the part does not offer just gives
// false.
bool DEV_OPERATING_CONDITIONS::test_voltage_of(DEV_PART_ENUM part, DEV_VOLTAGE_ENUM voltage) const {
    check_part(part, s_check_b);
    DEV_CHECK(voltage > DEV_VOLTAGE_INVALID && voltage < DEV_VOLTAGE_GENERIC);
    return contains(get_voltage_list(part), voltage);
}

bool DEV_OPERATING_CONDITIONS::has_selectable_core_voltage(DEV_PART_ENUM part) const {
    check_part(part, s_check_b);
    return get_voltage_list(part).size() > 1;
}

std::vector<std::pair<std::string, std::string>>
DEV_OPERATING_CONDITIONS::get_fast_corner_voltage_temperature_pairs(DEV_PART_ENUM part) const {
    return voltage_temperature_pairs(*this, part, true);
}

std::vector<std::pair<std::string, std::string>>
DEV_OPERATING_CONDITIONS::get_slow_corner_voltage_temperature_pairs(DEV_PART_ENUM part) const {
    return voltage_temperature_pairs(*this, part, false);
}

// One pass over the corners gathers two candidates, one by voltage and one by temperature, and the
// final line ranks them ahead of the default corner.
DEV_TIMING_MODEL_ENUM DEV_OPERATING_CONDITIONS::get_best_match_timing_model_enum(DEV_PART_ENUM part,
                                                                                 dat_timing_models kind,
                                                                                 DEV_VOLTAGE_ENUM voltage,
                                                                                 int temperature) const {
    check_part(part, s_check_b);
    DEV_CHECK(voltage != DEV_VOLTAGE_INVALID);
    if (kind != DAT_SLOW_MODEL && kind != DAT_FAST_MODEL)
        DEV_FATAL("This function only accepts DAT_SLOW_MODEL or DAT_FAST_MODEL");
    bool const slow = kind == DAT_SLOW_MODEL;
    SIDE const& side = slow ? s_slow : s_fast;
    std::vector<DEV_TIMING_MODEL_ENUM> const corners = corner_list(part, side);
    // Resolved before the search, so a bad default name is reported even if another corner would
    // have matched.
    DEV_TIMING_MODEL_ENUM const fallback = default_corner(part, side);
    // A voltage outside the table ends the run here, whatever the corners.
    DEV_VOLTAGE_INFO::voltage_enum_to_mv(voltage);
    if (corners.empty())
        return fallback;

    std::optional<DEV_TIMING_MODEL_ENUM> voltage_match;
    long long closest = 0;
    std::optional<DEV_TIMING_MODEL_ENUM> temperature_match;
    int highest_mv = 0;
    for (DEV_TIMING_MODEL_ENUM const model : corners) {
        CORNER corner = corner_of(model);
        // Gaps are filled with the part's defaults in a local copy, for comparison only; what is
        // returned is still the listed model.
        if (corner.m_voltage == DEV_VOLTAGE_INVALID)
            corner.m_voltage = get_default_voltage(part);
        if (corner.m_temperature == DEV_NO_TEMPERATURE)
            corner.m_temperature = slow ? get_default_max_temp(part) : get_default_min_temp(part);

        // A slow corner must be at least as hot as requested and a fast one at least as cold. For
        // a slow request of voltage 10 at 90 degrees, with models 58, 60, 61 (125, 100, 85), 61 is
        // excluded and 60 wins with distance 10 against 35.
        bool const on_the_side =
            slow ? corner.m_temperature >= temperature : corner.m_temperature <= temperature;
        if (corner.m_voltage == voltage && on_the_side) {
            // Widened before subtracting, since the difference of two extreme int values can
            // overflow int.
            long long const distance = std::llabs(static_cast<long long>(corner.m_temperature) - temperature);
            // The strict comparison keeps the earlier corner on a tie.
            if (!voltage_match || distance < closest) {
                voltage_match = model;
                closest = distance;
            }
        }
        // Needs the exact temperature but accepts other voltages. If voltage 12 at 100 degrees is
        // requested and the list has models 60 (900 mV) and 53 (950 mV), both at 100 degrees, 53
        // is kept.
        if (corner.m_temperature == temperature && corner.m_voltage != DEV_VOLTAGE_INVALID) {
            int const mv = DEV_VOLTAGE_INFO::voltage_enum_to_mv(corner.m_voltage);
            if (mv > 0 && mv > highest_mv) {
                temperature_match = model;
                highest_mv = mv;
            }
        }
    }
    return voltage_match.value_or(temperature_match.value_or(fallback));
}

int DEV_OPERATING_CONDITIONS::temperature_str_to_int(std::string const& text) const {
    return gen_atoi(text.c_str());
}

// Decimal digits without a unit; the temperature half of the voltage and temperature pairs is made
// here.
std::string DEV_OPERATING_CONDITIONS::temperature_int_to_str(int temperature) const {
    return gen_itoa(temperature, 10);
}

int DEV_OPERATING_CONDITIONS::voltage_enum_to_mv(DEV_VOLTAGE_ENUM voltage) const {
    return DEV_VOLTAGE_INFO::voltage_enum_to_mv(voltage);
}

DEV_VOLTAGE_ENUM DEV_OPERATING_CONDITIONS::voltage_mv_to_enum(int millivolts) const {
    return DEV_VOLTAGE_INFO::voltage_mv_to_enum(millivolts);
}
