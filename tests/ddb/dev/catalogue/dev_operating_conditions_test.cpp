/*
 * Checks how timing model numbers translate to pairs of voltage and temperature, and how the
 * lists, defaults and best matches of a part are worked out from its corners. The first test needs
 * no catalogue data; the others load the sample families through a fixture and look parts up by
 * name. Several tests rewrite the corner text of a catalogue record and query again, so their
 * later expectations depend on the edits before them. Refused input is checked by the text of the
 * fatal message.
 */
#include "ddb/dev/catalogue/dev_operating_conditions.h"
#include "tests/ddb/dev/catalogue/catalogue_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"

#include <gmock/gmock.h>

#include <climits>
#include <set>

namespace {

using testing::ElementsAre;
using testing::Pair;

using MODELS = std::vector<DEV_TIMING_MODEL_ENUM>;

// Lets expectations name a corner, such as 1100MV_85C, instead of its number. The name must be one
// that the lookup knows, because its result is dereferenced at once.
DEV_TIMING_MODEL_ENUM model(std::string_view name) {
    return *names_find<DEV_TIMING_MODEL_ENUM>(name);
}

// Spot checks come first, then a walk over the whole run of corners from 7 to 71, and last the
// numbers and pointers that are refused.
TEST(TimingModels, StandForTheirPairsOfVoltageAndTemperature) {
    DEV_OPERATING_CONDITIONS const conditions;
    struct CASE {
        int m_model;
        int m_voltage;
        int m_temperature;
    };
    // Models 6, 1, 74 and -3 stand for no corner: they are accepted, and answer with voltage 0 and
    // INT_MAX as the temperature.
    for (CASE const each : {CASE{7, 18, 125}, CASE{8, 18, 100}, CASE{14, 17, 110}, CASE{27, 15, 110},
                            CASE{52, 11, 110}, CASE{64, 10, -55}, CASE{71, 9, -55}, CASE{6, 0, INT_MAX},
                            CASE{1, 0, INT_MAX}, CASE{74, 0, INT_MAX}, CASE{-3, 0, INT_MAX}}) {
        SCOPED_TRACE(each.m_model);
        DEV_VOLTAGE_ENUM voltage{};
        // No case expects 0 degrees, so a temperature that the call left unwritten would show up
        // as a failure.
        int temperature = 0;
        conditions.get_vt_from_timing_model_enum(DEV_TIMING_MODEL_ENUM(each.m_model), &voltage, &temperature);
        EXPECT_EQ(voltage, each.m_voltage);
        EXPECT_EQ(temperature, each.m_temperature);
    }

    // Every corner maps back to its model, and the names of the models say the same.
    std::set<std::pair<int, int>> pairs;
    // These 65 consecutive numbers must all be corners. A model added inside the run without a
    // pair of its own would fail here.
    for (int number = 7; number <= 71; ++number) {
        auto const each = DEV_TIMING_MODEL_ENUM(number);
        DEV_VOLTAGE_ENUM const voltage = conditions.get_voltage_from_timing_model_enum(each);
        int const temperature = conditions.get_temperature_from_timing_model_enum(each);
        // The insertion reports false for a pair seen before. Two models with the same pair would
        // leave the reverse lookup below without a single right answer.
        EXPECT_TRUE(pairs.emplace(voltage, temperature).second) << number;
        EXPECT_EQ(conditions.get_timing_model_enum_from_vt(voltage, temperature), each);
        // A negative temperature is written with N in place of the minus sign: 1200 mV at -40
        // gives 1200MV_N40C, and at 85 gives 1200MV_85C.
        std::string const name =
            std::to_string(conditions.voltage_enum_to_mv(voltage)) + "MV_" +
            (temperature < 0 ? "N" + std::to_string(-temperature) : std::to_string(temperature)) + "C";
        EXPECT_STREQ(dstr_get_debug_string(each), name.c_str());
    }
    // A legal voltage with a temperature that no corner has is answered with the invalid model and
    // is not fatal.
    EXPECT_EQ(conditions.get_timing_model_enum_from_vt(DEV_VOLTAGE_1200MV, 25), DEV_TIMING_MODEL_INVALID);
    // Outside the corners the mapping is not one to one: models 6 and 74 also have INT_MAX as
    // their temperature, but the way back leads to model 1.
    EXPECT_EQ(conditions.get_timing_model_enum_from_vt(DEV_VOLTAGE_INVALID, INT_MAX),
              DEV_TIMING_MODEL_ENUM(1));
    // The refused numbers are not simply those beyond the last corner, since 74 and -3 were
    // accepted above.
    for (int const illegal : {0, 72, 73}) {
        SCOPED_TRACE(illegal);
        EXPECT_FATAL(conditions.get_temperature_from_timing_model_enum(DEV_TIMING_MODEL_ENUM(illegal)),
                     "Illegal TIMING_MODEL_ENUM");
    }
    DEV_VOLTAGE_ENUM voltage{};
    // The model and the voltage pointer are both good, which leaves the null temperature pointer
    // as the cause.
    EXPECT_FATAL(conditions.get_vt_from_timing_model_enum(DEV_TIMING_MODEL_ENUM(7), &voltage, nullptr),
                 "return_temp != 0");
}

class PartConditions : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test queries a catalogue
    // that did not load.
    void SetUp() override { ASSERT_TRUE(catalogue().read_default_family_data()); }

    // Constructed before SetUp loads the data, so it has to find the records when it is asked and
    // not when it is made. The edits made by the tests rely on that too.
    DEV_OPERATING_CONDITIONS const m_conditions;
};

// Model 6 has neither voltage nor temperature, so the range of 0 to 85 and the 1800 mV expected
// here cannot come from a corner.
TEST_F(PartConditions, APartWithoutCornersHasTheUncharacterisedModel) {
    DEV_PART_ENUM const plain = part("CV10Q144C6");
    EXPECT_THAT(m_conditions.get_fast_timing_corner_list(plain), ElementsAre(DEV_TIMING_MODEL_ENUM(6)));
    EXPECT_THAT(m_conditions.get_slow_timing_corner_list(plain), ElementsAre(DEV_TIMING_MODEL_ENUM(6)));
    EXPECT_EQ(m_conditions.get_default_fast_timing_corner(plain), 6);
    EXPECT_EQ(m_conditions.get_default_slow_timing_corner_test(plain), 6);
    EXPECT_THAT(m_conditions.get_min_temp_list(plain), ElementsAre(0));
    EXPECT_THAT(m_conditions.get_max_temp_list(plain), ElementsAre(85));
    EXPECT_EQ(m_conditions.get_default_min_temp(plain), 0);
    EXPECT_EQ(m_conditions.get_default_max_temp(plain), 85);
    EXPECT_THAT(m_conditions.get_voltage_list(plain), ElementsAre(DEV_VOLTAGE_1800MV));
    EXPECT_EQ(m_conditions.get_default_voltage(plain), DEV_VOLTAGE_1800MV);
    // Nothing is selectable because the voltage list and both temperature lists hold a single
    // value.
    EXPECT_FALSE(m_conditions.has_selectable_core_voltage(plain));
    EXPECT_FALSE(m_conditions.has_selectable_temperature_range(plain));
    EXPECT_EQ(m_conditions.get_operating_conditions_enum(plain), DEV_OPERATING_CONDITIONS_INVALID);
}

// The order of the lists follows the hash buckets, not the size of the values. Taken as an
// unsigned 32-bit number, -40 is 4294967256, which leaves 17 when divided by 61.
TEST_F(PartConditions, APartsOwnCornersAddToItsGradesTemperaturesInHashOrder) {
    DEV_PART_ENUM const own = part("CV40B256C6");
    EXPECT_THAT(m_conditions.get_slow_timing_corner_list(own),
                ElementsAre(model("1200MV_85C"), model("1200MV_0C")));
    EXPECT_EQ(m_conditions.get_default_slow_timing_corner(own), model("1200MV_85C"));
    EXPECT_EQ(m_conditions.get_default_fast_timing_corner(own), model("1200MV_N40C"));
    // 0 lies in bucket 0 and -40 in bucket 17 of 61.
    EXPECT_THAT(m_conditions.get_min_temp_list(own), ElementsAre(0, -40));
    // The 0 is the temperature of the second slow corner. 85 leaves 24 when divided by 61, so it
    // follows 0.
    EXPECT_THAT(m_conditions.get_max_temp_list(own), ElementsAre(0, 85));
    EXPECT_TRUE(m_conditions.has_selectable_temperature_range(own));
    // The corners above are all at 1200 mV, so 1800 mV shows that the list also takes in a voltage
    // from outside them.
    EXPECT_THAT(m_conditions.get_voltage_list(own), ElementsAre(DEV_VOLTAGE_1200MV, DEV_VOLTAGE_1800MV));
    EXPECT_TRUE(m_conditions.test_voltage_of(own, DEV_VOLTAGE_1200MV));
    EXPECT_FALSE(m_conditions.test_voltage_of(own, DEV_VOLTAGE_1100MV));
    EXPECT_TRUE(m_conditions.test_temp_range_of(own, -40, 85));
    EXPECT_TRUE(m_conditions.test_temp_range_of(own, 0, 85));
    EXPECT_FALSE(m_conditions.test_temp_range_of(own, -40, 100));
    // 0 is in the list of minimums and in the list of maximums, yet the range from 0 to 0 is
    // refused: being in both lists is not enough.
    EXPECT_FALSE(m_conditions.test_temp_range_of(own, 0, 0));
    // Repeats and order are part of the answer: 1.8 V at 85 occurs three times. The pairs are not
    // just the corners either, since 1.8 V is paired with 0 although the corner at 0 degrees is at
    // 1200 mV.
    EXPECT_THAT(m_conditions.get_slow_corner_voltage_temperature_pairs(own),
                ElementsAre(Pair("1.8 V", "85"), Pair("1.2 V", "85"), Pair("1.8 V", "85"), Pair("1.8 V", "0"),
                            Pair("1.8 V", "85")));
    // Both ends of the range are excluded. A legal voltage that the part lacks gives false, as
    // 1100 mV does above, while a number outside the range is fatal.
    EXPECT_FATAL(m_conditions.test_voltage_of(own, DEV_VOLTAGE_GENERIC),
                 "voltage > DEV_VOLTAGE_INVALID && voltage < DEV_VOLTAGE_GENERIC");
}

// The calls ending in _test compare the corners of the part's set with the text in the part's own
// record. The edits below build on each other and are not undone, so the steps cannot be reordered
// freely.
TEST_F(PartConditions, ASetGivesItsCornersAndMustAgreeWithThePartsOwn) {
    DEV_PART_ENUM const heron = part("HR100B256C4");
    EXPECT_THAT(m_conditions.get_slow_timing_corner_list_test(heron),
                ElementsAre(model("1100MV_85C"), model("1100MV_0C")));
    EXPECT_THAT(m_conditions.get_fast_timing_corner_list_test(heron), ElementsAre(model("1100MV_0C")));
    EXPECT_EQ(m_conditions.get_default_slow_timing_corner_test(heron), model("1100MV_85C"));
    EXPECT_EQ(m_conditions.get_default_fast_timing_corner_test(heron), model("1100MV_0C"));
    EXPECT_TRUE(m_conditions.test_slow_timing_corner_of(heron, model("1100MV_0C")));
    EXPECT_FALSE(m_conditions.test_fast_timing_corner_of(heron, model("1100MV_85C")));

    DEV_PART_DESC& desc = *catalogue().get_desc_of(heron);
    // The same two corners in the other order. The list comparison ignores order, but the default
    // is the first entry, so the set's 1100MV_85C now meets the part's 1100MV_0C.
    desc.slow_timing_corners = "1100MV_0C 1100MV_85C ";
    EXPECT_THAT(m_conditions.get_slow_timing_corner_list_test(heron),
                ElementsAre(model("1100MV_85C"), model("1100MV_0C")));
    EXPECT_FATAL(
        m_conditions.get_default_slow_timing_corner_test(heron),
        "New and old timing corner data for default slow timing corner do not match for part HR100-B256C4: "
        "1100MV_85C != 1100MV_0C");
    // One entry against the set's two: the difference in number is reported before any names are
    // compared.
    desc.slow_timing_corners = "1100MV_0C ";
    EXPECT_FATAL(
        m_conditions.get_slow_timing_corner_list_test(heron),
        "New and old timing corner data for slow timing corner list do not match for part HR100-B256C4, "
        "number of entries do not match.");
    // The number of entries agrees again, one on each side, so the mismatch must be found in the
    // corner itself.
    desc.fast_timing_corners = "1100MV_N40C ";
    EXPECT_FATAL(
        m_conditions.get_fast_timing_corner_list_test(heron),
        "New and old timing corner data for fast timing corner data do not match for part HR100-B256C4");
    EXPECT_FATAL(
        m_conditions.get_default_fast_timing_corner_test(heron),
        "New and old timing corner data for default fast timing corner do not match for part HR100-B256C4: "
        "1100MV_0C != 1100MV_N40C");
    // A name that is no timing model stops the call while the part's text is being read, before
    // there is anything to compare.
    desc.fast_timing_corners = "TM_FAST ";
    EXPECT_FATAL(m_conditions.get_fast_timing_corner_list_test(heron),
                 "::dstr_exists_dev_timing_model_enum_by_string(check_enum_string.c_str())");
    // Now the set's text holds the unknown name, after a good one. The variable in the message
    // differs from the one above, which tells the two readers apart.
    catalogue().get_desc_of(DEV_OPERATING_CONDITIONS_ENUM(65))->fast_timing_corners = "1100MV_0C TM_FAST ";
    EXPECT_FATAL(m_conditions.get_fast_timing_corner_list(heron),
                 "::dstr_exists_dev_timing_model_enum_by_string(enum_string.c_str())");
    // A set without corners gives an empty list. Model 6 does not step in as it does for the part
    // without a set, and the part's own text, still TM_FAST, is not consulted.
    catalogue().get_desc_of(DEV_OPERATING_CONDITIONS_ENUM(65))->fast_timing_corners = "";
    EXPECT_TRUE(m_conditions.get_fast_timing_corner_list(heron).empty());
}

// The sign stays a plain minus here, unlike the N in the names of the models.
TEST_F(PartConditions, TemperaturesAreDecimalTextBothWays) {
    for (int const degrees : {-55, 0, 85, 125}) {
        std::string const text = m_conditions.temperature_int_to_str(degrees);
        EXPECT_EQ(text, std::to_string(degrees));
        EXPECT_EQ(m_conditions.temperature_str_to_int(text), degrees);
    }
}

TEST_F(PartConditions, DeriveDefaultsFromTheCornersWhereTheFamilySaysSo) {
    DEV_PART_ENUM const galdermoor = part("GM40F484C2");
    // The default minimum is worked out from the fast corners and the default maximum from the
    // slow ones, as the edits at the end of this test show.
    EXPECT_EQ(m_conditions.get_default_min_temp(galdermoor), -40);
    EXPECT_EQ(m_conditions.get_default_max_temp(galdermoor), 100);
    EXPECT_THAT(m_conditions.get_min_temp_list(galdermoor), ElementsAre(0, -40));
    // Bucket order again: 0, 85 and 100 leave 0, 24 and 39 when divided by 61.
    EXPECT_THAT(m_conditions.get_max_temp_list(galdermoor), ElementsAre(0, 85, 100));
    EXPECT_EQ(m_conditions.get_default_voltage(galdermoor), DEV_VOLTAGE_1100MV);
    // Its family runs at the corners' voltages only, whatever its device's own.
    EXPECT_THAT(m_conditions.get_voltage_list(galdermoor), ElementsAre(DEV_VOLTAGE_1100MV));
    DEV_DEVICE_DESC& gm40 = *catalogue().get_desc_of(device("GM40"));
    DEV_VOLTAGE_ENUM const device_voltage = gm40.voltage;
    gm40.voltage = DEV_VOLTAGE_1200MV;
    EXPECT_THAT(m_conditions.get_voltage_list(galdermoor), ElementsAre(DEV_VOLTAGE_1100MV));
    // Put back before the next check, so that the pairs are worked out with the device's own
    // voltage.
    gm40.voltage = device_voltage;
    EXPECT_THAT(
        m_conditions.get_fast_corner_voltage_temperature_pairs(galdermoor),
        ElementsAre(Pair("1.1 V", "-40"), Pair("1.1 V", "-40"), Pair("1.1 V", "0"), Pair("1.1 V", "-40")));

    // The highest temperature is the first above room temperature, else the highest before a model without
    // one, with a warning.
    DEV_OPERATING_CONDITIONS_DESC& set = *catalogue().get_desc_of(DEV_OPERATING_CONDITIONS_ENUM(216));
    struct CASE {
        char const* m_slow;
        int m_result;
        bool m_warned;
    };
    // In the first case -40 and 0 are passed over and 100 is taken. SLOW has no temperature, so a
    // list that starts with it leaves INT_MIN. In the third case the scan ends at SLOW with 0 in
    // hand and does not reach 100. In the last it runs out at 0, the highest seen.
    for (CASE const each :
         {CASE{"1100MV_N40C 1100MV_0C 1100MV_100C ", 100, false}, CASE{"SLOW ", INT_MIN, true},
          CASE{"1100MV_0C SLOW 1100MV_100C ", 0, true}, CASE{"1100MV_N40C 1100MV_0C ", 0, true}}) {
        SCOPED_TRACE(each.m_slow);
        set.slow_timing_corners = each.m_slow;
        DEBUG_LOG log("DEV");
        EXPECT_EQ(m_conditions.get_default_max_temp(galdermoor), each.m_result);
        EXPECT_EQ(log.lines() == std::vector<std::string>{"Warning: No temperature above 25c is found in the "
                                                          "slow_timing_corners list for part GM40-F484C2N"},
                  each.m_warned);
    }
    // The single fast corner at 85 is above room temperature, so it cannot serve as a minimum.
    set.fast_timing_corners = "1100MV_85C ";
    EXPECT_FATAL(m_conditions.get_default_min_temp(galdermoor), "result < ROOM_TEMPERATURE");
    set.fast_timing_corners = "";
    EXPECT_FATAL(m_conditions.get_default_min_temp(galdermoor),
                 "fast_tim_corner_list[0] != DEV_TIMING_MODEL_INVALID");
}

TEST_F(PartConditions, FindTheBestCornerForAVoltageAndTemperature) {
    DEV_PART_ENUM const own = part("CV40B256C6");
    DEV_PART_DESC& desc = *catalogue().get_desc_of(own);
    struct CASE {
        char const* m_corners;
        dat_timing_models m_kind;
        DEV_VOLTAGE_ENUM m_voltage;
        int m_temperature;
        char const* m_result;
    };
    // A slow query that finds no exact temperature goes up: 90 takes 125, although 85 is nearer. A
    // fast query goes down: -10 takes -40, although 0 is nearer. With the temperature met but no
    // corner at 1125 mV, the choice falls on 1200 mV and not on 1100 mV.
    CASE const cases[] = {
        {"1100MV_125C 1100MV_85C 1100MV_0C ", DAT_SLOW_MODEL, DEV_VOLTAGE_1100MV, 85, "1100MV_85C"},
        {"1100MV_125C 1100MV_85C 1100MV_0C ", DAT_SLOW_MODEL, DEV_VOLTAGE_1100MV, 90, "1100MV_125C"},
        {"1100MV_0C 1100MV_N40C ", DAT_FAST_MODEL, DEV_VOLTAGE_1100MV, -10, "1100MV_N40C"},
        {"1100MV_85C 1200MV_85C ", DAT_SLOW_MODEL, DEV_VOLTAGE_1125MV, 85, "1200MV_85C"},
        // Neither the voltage nor the temperature: the default corner, the list's first.
        {"1100MV_0C 1100MV_N40C ", DAT_SLOW_MODEL, DEV_VOLTAGE_1125MV, 85, "1100MV_0C"},
    };
    // The kind picks which of the two texts is replaced; the other keeps what an earlier case or
    // the sample gave it.
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.m_corners);
        (each.m_kind == DAT_SLOW_MODEL ? desc.slow_timing_corners : desc.fast_timing_corners) =
            each.m_corners;
        EXPECT_EQ(m_conditions.get_best_match_timing_model_enum(own, each.m_kind, each.m_voltage,
                                                                each.m_temperature),
                  model(each.m_result));
    }
    EXPECT_FATAL(
        m_conditions.get_best_match_timing_model_enum(own, dat_timing_models(2), DEV_VOLTAGE_1100MV, 0),
        "This function only accepts DAT_SLOW_MODEL or DAT_FAST_MODEL");
    EXPECT_FATAL(m_conditions.get_best_match_timing_model_enum(own, DAT_SLOW_MODEL, DEV_VOLTAGE_INVALID, 0),
                 "voltage != DEV_VOLTAGE_INVALID");
    // The two list queries word their range check differently, so each expectation has to quote
    // its own method's text.
    EXPECT_FATAL(m_conditions.get_min_temp_list(DEV_PART_INVALID),
                 "part > DEV_PART_INVALID && part < DEV_PART_GENERIC");
    EXPECT_FATAL(m_conditions.get_slow_timing_corner_list(DEV_PART_INVALID),
                 "(part < DEV_PART_GENERIC) && (part > DEV_PART_INVALID)");
}

} // namespace
