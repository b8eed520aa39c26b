/*
 * Checks the answers that DEV_VOLTAGE_INFO gives about voltages, power supplies and power regions.
 * The first test converts between voltage numbers and millivolts without any part data. The
 * PowerSupplies fixture then builds a part in memory whose supply records differ in kind, and its
 * tests ask for voltages, regions, options and display names, or expect a fatal stop where the
 * records hold no answer. Element supplies come from rows in an element's record. The last test
 * writes a part's text file to a device database below the working directory and asks the same
 * sort of question by part number.
 */
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/catalogue/dev_part_info.h"
#include "ddb/dev/catalogue/dev_voltage_info.h"
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "host/names/dev_power_supply_enum.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <climits>
#include <filesystem>

namespace {

using testing::ElementsAre;

// Conversion has to be a bijection over the sampled numbers: 15 gives 1100 mV and 1100 mV gives 15
// again. Numbers 32 to 34 convert to INT_MAX, -1 and -2, so a caller doing arithmetic on the
// result has to allow for values that are not real millivolts.
TEST(Voltages, ConvertExactlyBothWays) {
    struct CASE {
        int m_voltage;
        int m_millivolts;
    };
    for (CASE const each : {CASE{1, 0}, CASE{2, 600}, CASE{8, 840}, CASE{15, 1100}, CASE{20, 1320},
                            CASE{31, 5000}, CASE{32, INT_MAX}, CASE{33, -1}, CASE{34, -2}}) {
        SCOPED_TRACE(each.m_voltage);
        EXPECT_EQ(DEV_VOLTAGE_INFO::voltage_enum_to_mv(DEV_VOLTAGE_ENUM(each.m_voltage)), each.m_millivolts);
        EXPECT_EQ(DEV_VOLTAGE_INFO::voltage_mv_to_enum(each.m_millivolts), each.m_voltage);
        EXPECT_TRUE(DEV_VOLTAGE_INFO::voltage_mv_has_enum(each.m_millivolts));
    }
    // The table ascends through its real voltages, so each is there once.
    for (int voltage = 2; voltage <= 31; ++voltage) {
        // The loop compares a number with the one before it, so starting at 2 takes in number 1 as
        // the lowest. It stops at 31 because the values after that, INT_MAX followed by -1, no
        // longer ascend.
        EXPECT_LT(dev_voltage_enum_to_internal_value(DEV_VOLTAGE_ENUM(voltage - 1)),
                  dev_voltage_enum_to_internal_value(DEV_VOLTAGE_ENUM(voltage)));
    }
    // 1101 is one above the 1100 mV of number 15, which shows that a lookup neither rounds nor
    // picks the nearest entry. Asking voltage_mv_has_enum first is the way to avoid the fatal stop
    // that voltage_mv_to_enum makes for such a value.
    EXPECT_FALSE(DEV_VOLTAGE_INFO::voltage_mv_has_enum(1101));
    // -1 and -2 have numbers of their own, so -3 is the first negative value without one.
    EXPECT_FALSE(dev_voltage_value_has_enum(-3));
    EXPECT_FATAL(DEV_VOLTAGE_INFO::voltage_mv_to_enum(1101), "Unsupported DEV_VOLTAGE_ENUM value");
    // Both bounds of the check are exclusive. Numbers 1 and 34 convert above, so 0 and 35 are the
    // nearest ones on either side that must be refused.
    for (int const illegal : {0, 35}) {
        SCOPED_TRACE(illegal);
        EXPECT_FATAL(DEV_VOLTAGE_INFO::voltage_enum_to_mv(DEV_VOLTAGE_ENUM(illegal)),
                     "enum_type > DEV_VOLTAGE_INVALID && enum_type < DEV_VOLTAGE_GENERIC");
    }
}

/// A part with a discrete core supply that feeds regions 3 and 4, a continuous I/O supply without regions,
/// and an auxiliary supply that is neither.
class PowerSupplies : public testing::Test {
protected:
    void SetUp() override {
        auto* const body = new DEV_PART_INFO_BODY();
        body->set_initialized();
        m_part_info = std::make_unique<DEV_PART_INFO>(body);

        DEV_POWER_SUPPLY_DESC* const core = supply(DEV_POWER_SUPPLY_VCC);
        // The order within the row matters: the first value, 900, is what get_voltage answers,
        // while the whole row is the list of valid voltages.
        core->set_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_DISCRETE_VOLTAGES, {{900, 850, 800}});
        core->set_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_POWER_REGIONS, {{3, 4}});
        core->set_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_VOLTAGE_OPTION, {{2}});
        core->set_string_data(DEV_POWER_SUPPLY_DESC_STRING_DISPLAY_TEXT, "Core, adjustable");

        DEV_POWER_SUPPLY_DESC* const io = supply(DEV_POWER_SUPPLY_VCCIO);
        // A supply may have discrete or continuous voltages but not both, so this record gets no
        // discrete table. Its voltage is the single value 1800, not something derived from the
        // range 1200 to 3300.
        io->set_int_data(DEV_POWER_SUPPLY_DESC_INT_CONTINUOUS_VOLTAGE, 1800);
        io->set_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_CONTINUOUS_RANGE, {{1200, 3300}});
        io->set_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_POWER_REGIONS, {{0}});
        // This is a table with one row that holds no value, which differs from a key that was
        // never set. Both have to lead to the option -1.
        io->set_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_VOLTAGE_OPTION, {{}});

        DEV_POWER_SUPPLY_DESC* const aux = supply(DEV_POWER_SUPPLY_VCCAUX);
        aux->set_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_POWER_REGIONS, {{0}});
    }

    // Adds an empty record for the supply to the part and returns the same object. SetUp fills in
    // the tables after the record has been added, which works only because the part keeps the
    // pointer and not a copy.
    DEV_POWER_SUPPLY_DESC* supply(DEV_POWER_SUPPLY_ENUM number) {
        auto* const desc = new DEV_POWER_SUPPLY_DESC(new DEV_POWER_SUPPLY_DESC_BODY());
        desc->set_power_supply_enum(number);
        m_part_info->add_power_supply(desc);
        return desc;
    }

    std::unique_ptr<DEV_PART_INFO> m_part_info;
};

TEST_F(PowerSupplies, GiveEachSupplysVoltageForTheRegionsItFeeds) {
    DEV_PART_INFO* const info = m_part_info.get();
    // The two regions stand in one row, {3, 4}, and the supply has one voltage for both, so the
    // region only decides whether the question is allowed.
    for (int const region : {3, 4})
        EXPECT_EQ(DEV_VOLTAGE_INFO::get_voltage(info, DEV_POWER_SUPPLY_VCC, DEV_POWER_REGION_ENUM(region)),
                  900);
    EXPECT_EQ(DEV_VOLTAGE_INFO::get_voltage(info, DEV_POWER_SUPPLY_VCCIO, DEV_POWER_REGION_ENUM(0)), 1800);
    // The values come back in the order of the record, here descending; nothing sorts them.
    EXPECT_THAT(DEV_VOLTAGE_INFO::get_valid_voltages_of_power_supply(info, DEV_POWER_SUPPLY_VCC),
                ElementsAre(900, 850, 800));
    // The part has no record for VCCPD, and that gives an empty list. A recorded supply that lacks
    // the discrete table is a fatal error instead, as the next test shows for VCCIO.
    EXPECT_TRUE(DEV_VOLTAGE_INFO::get_valid_voltages_of_power_supply(info, DEV_POWER_SUPPLY_VCCPD).empty());
    EXPECT_THAT(DEV_VOLTAGE_INFO::get_power_regions_of_power_supply(info, DEV_POWER_SUPPLY_VCC),
                ElementsAre(DEV_POWER_REGION_ENUM(3), DEV_POWER_REGION_ENUM(4)));
    EXPECT_TRUE(
        DEV_VOLTAGE_INFO::power_region_is_valid(info, DEV_POWER_SUPPLY_VCC, DEV_POWER_REGION_ENUM(4)));
    EXPECT_FALSE(
        DEV_VOLTAGE_INFO::power_region_is_valid(info, DEV_POWER_SUPPLY_VCC, DEV_POWER_REGION_ENUM(0)));
    // VCCAUX has a record but no voltage at all, so validity depends on the record being there and
    // not on what it contains.
    EXPECT_TRUE(DEV_VOLTAGE_INFO::power_supply_is_valid(info, DEV_POWER_SUPPLY_VCCAUX));
    EXPECT_FALSE(DEV_VOLTAGE_INFO::power_supply_is_valid(info, DEV_POWER_SUPPLY_VCCPD));
    EXPECT_EQ(DEV_VOLTAGE_INFO::get_voltage_option(info, DEV_POWER_SUPPLY_VCC), 2);
    // No option at all, and an option table without a value.
    EXPECT_EQ(DEV_VOLTAGE_INFO::get_voltage_option(info, DEV_POWER_SUPPLY_VCCAUX), -1);
    EXPECT_EQ(DEV_VOLTAGE_INFO::get_voltage_option(info, DEV_POWER_SUPPLY_VCCIO), -1);
    EXPECT_EQ(DEV_VOLTAGE_INFO::get_power_supply_user_string(info, DEV_POWER_SUPPLY_VCC), "Core, adjustable");
    // Without a display text the name of the supply is used, so the caller still gets something to
    // show.
    EXPECT_EQ(DEV_VOLTAGE_INFO::get_power_supply_user_string(info, DEV_POWER_SUPPLY_VCCIO), "VCCIO");

    // Part data without any supply records answers with region 0 alone instead of an empty list or
    // a fatal stop.
    DEV_PART_INFO empty;
    EXPECT_THAT(DEV_VOLTAGE_INFO::get_power_regions_of_power_supply(&empty, DEV_POWER_SUPPLY_VCC),
                ElementsAre(DEV_POWER_REGION_ENUM(0)));
}

TEST_F(PowerSupplies, RefuseQuestionsThatTheRecordsCannotAnswer) {
    DEV_PART_INFO* const info = m_part_info.get();
    // One empty row makes the discrete table present yet leaves it without a first value. The
    // supply therefore passes the test for exactly one kind of voltage and fails only at
    // discrete_voltage_found.
    info->get_power_supply_desc(DEV_POWER_SUPPLY_VCCAUX)
        ->set_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_DISCRETE_VOLTAGES, {{}});
    struct CASE {
        char const* m_name;
        std::function<void()> m_call;
        char const* m_message;
    };
    // The expected message is the text of the condition that fails, so it pins down which check
    // stops the call. Region 0 for VCC, for instance, is within the enum's range and has to get as
    // far as power_region_found, while 145 must be stopped earlier by the range check.
    CASE const cases[] = {
        {"region not fed",
         [&] { DEV_VOLTAGE_INFO::get_voltage(info, DEV_POWER_SUPPLY_VCC, DEV_POWER_REGION_ENUM(0)); },
         "power_region_found"},
        {"supply out of range",
         [&] { DEV_VOLTAGE_INFO::get_voltage(info, DEV_POWER_SUPPLY_ENUM(73), DEV_POWER_REGION_ENUM(0)); },
         "power_supply >= DEV_POWER_SUPPLY_BEGIN && power_supply < DEV_POWER_SUPPLY_END"},
        {"negative supply", [&] { DEV_VOLTAGE_INFO::power_supply_is_valid(info, DEV_POWER_SUPPLY_ENUM(-1)); },
         "power_supply >= DEV_POWER_SUPPLY_BEGIN && power_supply < DEV_POWER_SUPPLY_END"},
        {"region out of range",
         [&] { DEV_VOLTAGE_INFO::get_voltage(info, DEV_POWER_SUPPLY_VCC, DEV_POWER_REGION_ENUM(145)); },
         "power_region >= DEV_POWER_REGION_BEGIN && power_region < DEV_POWER_REGION_END"},
        {"no part data",
         [&] { DEV_VOLTAGE_INFO::get_voltage(nullptr, DEV_POWER_SUPPLY_VCC, DEV_POWER_REGION_ENUM(3)); },
         "part_info_db"},
        {"discrete value missing",
         [&] { DEV_VOLTAGE_INFO::get_voltage(info, DEV_POWER_SUPPLY_VCCAUX, DEV_POWER_REGION_ENUM(0)); },
         "discrete_voltage_found"},
        {"both kinds of voltage",
         [&] {
             // VCC already has its discrete table, so adding a range makes both flags true and
             // their exclusive or false. The change is made inside the call, after the other cases
             // that ask about VCC, so that they see the record as SetUp left it.
             info->get_power_supply_desc(DEV_POWER_SUPPLY_VCC)
                 ->set_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_CONTINUOUS_RANGE, {{700, 900}});
             DEV_VOLTAGE_INFO::get_voltage(info, DEV_POWER_SUPPLY_VCC, DEV_POWER_REGION_ENUM(3));
         },
         "has_discrete_voltages ^ has_continuous_voltages"},
        {"continuous supply's valid voltages",
         [&] { DEV_VOLTAGE_INFO::get_valid_voltages_of_power_supply(info, DEV_POWER_SUPPLY_VCCIO); },
         "this->is_valid_2d_int_enum(key)"},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(each.m_name);
        EXPECT_FATAL(each.m_call(), each.m_message);
    }
}

TEST(ElementSupplies, AreTheRowsOfTheElementsSupplyTable) {
    auto* const body = new DEV_BASIC_INFO_BODY();
    auto* const element = new DEV_ELEMENT_DESC(new DEV_ELEMENT_DESC_BODY());
    element->get_body()->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, 5);
    // A row holds a supply number and then a region: {3, 7} is VCCPD in region 7 and {1, 2} is
    // VCCIO in region 2. VCCPD appears twice on purpose, with different regions.
    element->get_body()->set_2d_int_data(DEV_ELEMENT_DESC_2D_INT_POWER_SUPPLIES, {{3, 7}, {1, 2}, {3, 9}});
    body->add_element(element);
    auto* const bare = new DEV_ELEMENT_DESC(new DEV_ELEMENT_DESC_BODY());
    bare->get_body()->set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, 6);
    body->add_element(bare);
    DEV_BASIC_INFO basic_info(body);

    // One entry per row in row order, so the duplicate VCCPD stays in the list; a caller that
    // wants distinct supplies has to remove repeats itself.
    EXPECT_THAT(DEV_VOLTAGE_INFO::get_power_supplies_of_element(&basic_info, DEV_ELEMENT_ENUM(5)),
                ElementsAre(DEV_POWER_SUPPLY_VCCPD, DEV_POWER_SUPPLY_VCCIO, DEV_POWER_SUPPLY_VCCPD));
    // The first matching row decides: {3, 7} comes before {3, 9}, so the region is 7.
    EXPECT_EQ(DEV_VOLTAGE_INFO::get_power_region_of_element(&basic_info, DEV_ELEMENT_ENUM(5),
                                                            DEV_POWER_SUPPLY_VCCPD),
              7);
    // No row names VCC, and the answer is then region 0, which cannot be told apart from a row
    // that really holds 0.
    EXPECT_EQ(
        DEV_VOLTAGE_INFO::get_power_region_of_element(&basic_info, DEV_ELEMENT_ENUM(5), DEV_POWER_SUPPLY_VCC),
        0);
    // Element 6 has a record without a supply table and element 7 has no record; both count as
    // having no supplies.
    EXPECT_TRUE(DEV_VOLTAGE_INFO::get_power_supplies_of_element(&basic_info, DEV_ELEMENT_ENUM(6)).empty());
    EXPECT_TRUE(DEV_VOLTAGE_INFO::get_power_supplies_of_element(&basic_info, DEV_ELEMENT_ENUM(7)).empty());

    // The row matches VCCPD but has no second value to read the region from. Listing supplies
    // needs just the first value, which is why the empty row further down is what stops that call,
    // with a limit of 1 and not 2.
    element->get_body()->set_2d_int_data(DEV_ELEMENT_DESC_2D_INT_POWER_SUPPLIES, {{3}});
    EXPECT_FATAL(DEV_VOLTAGE_INFO::get_power_region_of_element(&basic_info, DEV_ELEMENT_ENUM(5),
                                                               DEV_POWER_SUPPLY_VCCPD),
                 "row.size() >= 2");
    element->get_body()->set_2d_int_data(DEV_ELEMENT_DESC_2D_INT_POWER_SUPPLIES, {{}});
    EXPECT_FATAL(DEV_VOLTAGE_INFO::get_power_supplies_of_element(&basic_info, DEV_ELEMENT_ENUM(5)),
                 "row.size() >= 1");
}

// A part other than the opened one: its data is found and loaded for each question, then dropped.
TEST(MigrationDeviceSupplies, AreAnsweredFromThatPartsOwnData) {
    gen_set_device_db_fullpath(std::filesystem::current_path().string() + "/devices");
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    DEV_PART_ENUM const part = dstr_get_dev_part_enum_by_string("CV10Q144C6");
    FIO_PATH text;
    // The search finds nothing but still fills in the path where it looked, and the folder to
    // create is taken from that. The assertion also stops the test if data for the part is already
    // there, since the next expectation needs it to be absent.
    ASSERT_FALSE(DEV_PATH::get_existing_device_file_path(part, "part_info", &text, false, false));
    std::filesystem::create_directories(text.directory());

    // Without installed data for the part, each question ends the run.
    EXPECT_FATAL(DEV_VOLTAGE_INFO::power_supply_is_valid_for_migration_device(part, DEV_POWER_SUPPLY_VCC),
                 "part_info_loaded");

    // Only the name and extension change, so the text file lands in the folder that is searched
    // for the archive. The name is ddb_ followed by the part's name in lower case.
    text.set_basename("ddb_cv10q144c6");
    text.set_extension("part_info");
    write_file(text.fullpath(), "power_supply VCCIO\n"
                                "\t2D_INT_DISCRETE_VOLTAGES = {{2500, 1800}}\n"
                                "\t2D_INT_POWER_REGIONS = {{3, 4}}\n"
                                "end\n");
    EXPECT_TRUE(DEV_VOLTAGE_INFO::power_supply_is_valid_for_migration_device(part, DEV_POWER_SUPPLY_VCCIO));
    EXPECT_FALSE(DEV_VOLTAGE_INFO::power_supply_is_valid_for_migration_device(part, DEV_POWER_SUPPLY_VCC));
    // Region 4 is in the row {3, 4}, so the supply answers with its first listed voltage, 2500, by
    // the same rule as for part data held in memory.
    EXPECT_EQ(DEV_VOLTAGE_INFO::get_voltage_for_migration_device(part, DEV_POWER_SUPPLY_VCCIO,
                                                                 DEV_POWER_REGION_ENUM(4), 7),
              2500);
    EXPECT_EQ(DEV_VOLTAGE_INFO::get_valid_voltages_of_power_supply(part, DEV_POWER_SUPPLY_VCCIO),
              (std::vector<int>{2500, 1800}));
    EXPECT_TRUE(DEV_VOLTAGE_INFO::get_valid_voltages_of_power_supply(part, DEV_POWER_SUPPLY_VCC).empty());
    // The file is there now, so the call gets past part_info_loaded and fails on the region: 0 is
    // not in {3, 4}.
    EXPECT_FATAL(DEV_VOLTAGE_INFO::get_voltage_for_migration_device(part, DEV_POWER_SUPPLY_VCCIO,
                                                                    DEV_POWER_REGION_ENUM(0), 0),
                 "power_region_found");
    EXPECT_FATAL(DEV_VOLTAGE_INFO::get_voltage_for_migration_device(part, DEV_POWER_SUPPLY_ENUM(73),
                                                                    DEV_POWER_REGION_ENUM(0), 0),
                 "power_supply >= DEV_POWER_SUPPLY_BEGIN && power_supply < DEV_POWER_SUPPLY_END");
}

} // namespace
