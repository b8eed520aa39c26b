// A part's data: its supplies by number and in order, emptying, the archive form, and the checks that end
// the run.

#include "ddb/dev/catalogue/dev_part_info.h"
#include "host/core/fio_path.h"
#include "host/core/mem_manager.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a part's data record with two supplies and checks what can be asked of it, what emptying
// leaves, what an archive brings back and which misuse ends the run. make_part_data() gives a
// fresh record on every call, so tests share its values but no state. Supplies are handed over as
// raw pointers to the body, and a released body to its DEV_PART_INFO handle; the memory test
// expects all of it back when the handle goes.
DEV_POWER_SUPPLY_DESC* make_supply(DEV_POWER_SUPPLY_ENUM number) {
    auto* const supply = new DEV_POWER_SUPPLY_DESC(new DEV_POWER_SUPPLY_DESC_BODY);
    // The number comes before add_power_supply(), which files the supply under it and ends the run
    // when it is invalid, out of range or already taken.
    supply->set_power_supply_enum(number);
    return supply;
}

/// A part with a discrete and a continuous supply, and a value of every kind of its own.
std::unique_ptr<DEV_PART_INFO_BODY> make_part_data() {
    auto body = std::make_unique<DEV_PART_INFO_BODY>();
    // Only slot 3 of the bools is set, so the archive test can tell a stored value from slot 0,
    // which must stay unset.
    body->set_bool_data(DEV_PART_INFO_BOOL_DATA_ENUM(3), true);
    body->set_int_data(DEV_PART_INFO_INT_DATA_ENUM(1), -42);
    body->set_enum_data(DEV_PART_INFO_ENUM_DATA_ENUM(0), 7);
    body->set_string_data(DEV_PART_INFO_STRING_DATA_ENUM(1), "pinout rev B");
    // Uneven rows with an empty one between them show whether row boundaries survive: {1, 2, 3},
    // {}, {4} must not come back as one row of four numbers or lose its empty row.
    body->set_2d_int_data(DEV_PART_INFO_2D_INT_DATA_ENUM(2), {{1, 2, 3}, {}, {4}});

    DEV_POWER_SUPPLY_DESC* const io = make_supply(DEV_POWER_SUPPLY_VCCIO);
    io->set_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_DISCRETE_VOLTAGES, {{1800, 2500, 3300}});
    io->set_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_POWER_REGIONS, {{3, 4}});
    io->set_string_data(DEV_POWER_SUPPLY_DESC_STRING_DISPLAY_TEXT, "Bank supply");
    io->set_bool_data(DEV_POWER_SUPPLY_DESC_BOOL_DATA_ENUM(6), true);
    // VCCPD is only a stored number here; no supply of that number is added to the part.
    io->set_enum_data(DEV_POWER_SUPPLY_DESC_ENUM_SHARES_PINS_WITH, DEV_POWER_SUPPLY_VCCPD);
    // VCCIO goes in before VCC, and the tests rely on finding them at positions 0 and 1 of the
    // list.
    body->add_power_supply(io);

    DEV_POWER_SUPPLY_DESC* const core = make_supply(DEV_POWER_SUPPLY_VCC);
    core->set_int_data(DEV_POWER_SUPPLY_DESC_INT_CONTINUOUS_VOLTAGE, 850);
    core->set_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_CONTINUOUS_RANGE, {{800, 900}});
    body->add_power_supply(core);
    return body;
}

TEST(DevPartInfo, SuppliesAreFoundByNumberAndListedInTheOrderAdded) {
    auto const body = make_part_data();
    ASSERT_EQ(body->get_power_supply_desc_vec().size(), 2u);
    EXPECT_EQ(body->get_power_supply_desc_vec()[0]->get_power_supply_enum(), DEV_POWER_SUPPLY_VCCIO);
    EXPECT_EQ(body->get_power_supply_desc_vec()[1]->get_power_supply_enum(), DEV_POWER_SUPPLY_VCC);
    // Lookup by number and the list lead to the same object, so a change made through one is seen
    // through the other.
    EXPECT_EQ(body->get_power_supply_desc(DEV_POWER_SUPPLY_VCC), body->get_power_supply_desc_vec()[1]);

    // Asking whether a number is valid gives false even for 73, on which get_power_supply_desc()
    // ends the run.
    for (int const number : {-1, 2, 72, 73, 1000}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(body->is_valid_power_supply_enum(DEV_POWER_SUPPLY_ENUM(number)));
    }
    EXPECT_TRUE(body->is_valid_power_supply_enum(DEV_POWER_SUPPLY_VCCIO));
}

TEST(DevPartInfo, EmptyingLeavesNoValuesAndFreesTheSupplyNumbers) {
    auto const body = make_part_data();
    body->set_initialized();
    // The part number is set so that emptying has something to leave alone: destroy_data() clears
    // the values, the supplies and the initialised mark, but get_part() still answers 2.
    body->set_part(DEV_PART_ENUM(2));
    body->destroy_data();

    EXPECT_FALSE(body->is_initialized());
    EXPECT_TRUE(body->get_power_supply_desc_vec().empty());
    EXPECT_FALSE(body->is_valid_power_supply_enum(DEV_POWER_SUPPLY_VCCIO));
    EXPECT_FALSE(body->is_valid_bool_enum(DEV_PART_INFO_BOOL_DATA_ENUM(3)));
    EXPECT_FALSE(body->is_valid_2d_int_enum(DEV_PART_INFO_2D_INT_DATA_ENUM(2)));
    EXPECT_EQ(body->get_part(), DEV_PART_ENUM(2));

    // A number still in use would end the run here, so adding VCCIO again shows that the lookup by
    // number was emptied along with the list.
    body->add_power_supply(make_supply(DEV_POWER_SUPPLY_VCCIO));
    EXPECT_TRUE(body->is_valid_power_supply_enum(DEV_POWER_SUPPLY_VCCIO));
}

TEST(DevPartInfo, ArchiveGivesBackEveryValueAndSupply) {
    auto const written = make_part_data();
    // The second pass writes over the first one's file, so level 9 is read back from the same path
    // as level 0.
    for (int const level : {0, 9}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(written->write_to_pdb(FIO_PATH("kb120_part_info.DDB"), level));
        std::unique_ptr<DEV_PART_INFO_BODY> const read(
            DEV_PART_INFO_BODY::load_from_pdb(FIO_PATH("kb120_part_info.DDB")));
        ASSERT_NE(read, nullptr);

        // The written body was never marked as initialised, so the mark comes from loading.
        EXPECT_TRUE(read->is_initialized());
        EXPECT_TRUE(read->get_bool_data(DEV_PART_INFO_BOOL_DATA_ENUM(3)));
        EXPECT_FALSE(read->is_valid_bool_enum(DEV_PART_INFO_BOOL_DATA_ENUM(0)));
        EXPECT_EQ(read->get_int_data(DEV_PART_INFO_INT_DATA_ENUM(1)), -42);
        EXPECT_EQ(read->get_enum_data(DEV_PART_INFO_ENUM_DATA_ENUM(0)), 7);
        EXPECT_EQ(read->get_string_data(DEV_PART_INFO_STRING_DATA_ENUM(1)), "pinout rev B");
        EXPECT_EQ(read->get_2d_int_data(DEV_PART_INFO_2D_INT_DATA_ENUM(2)),
                  (DEV_2D_INT_ARRAY{{1, 2, 3}, {}, {4}}));

        ASSERT_EQ(read->get_power_supply_desc_vec().size(), 2u);
        DEV_POWER_SUPPLY_DESC const* const io = read->get_power_supply_desc(DEV_POWER_SUPPLY_VCCIO);
        // Loading must restore one object per supply, reached both by number and by position, not
        // a copy for each.
        EXPECT_EQ(io, read->get_power_supply_desc_vec()[0]);
        EXPECT_EQ(io->get_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_DISCRETE_VOLTAGES),
                  (DEV_2D_INT_ARRAY{{1800, 2500, 3300}}));
        EXPECT_EQ(io->get_string_data(DEV_POWER_SUPPLY_DESC_STRING_DISPLAY_TEXT), "Bank supply");
        EXPECT_EQ(io->get_enum_data(DEV_POWER_SUPPLY_DESC_ENUM_SHARES_PINS_WITH), DEV_POWER_SUPPLY_VCCPD);
        EXPECT_FALSE(io->is_valid_2d_int_enum(DEV_POWER_SUPPLY_DESC_2D_INT_CONTINUOUS_RANGE));
        DEV_POWER_SUPPLY_DESC const* const core = read->get_power_supply_desc(DEV_POWER_SUPPLY_VCC);
        EXPECT_EQ(core->get_int_data(DEV_POWER_SUPPLY_DESC_INT_CONTINUOUS_VOLTAGE), 850);
        EXPECT_FALSE(read->is_valid_power_supply_enum(DEV_POWER_SUPPLY_VCCAUX));
    }
}

TEST(DevPartInfo, ArchiveWithoutABodyGivesNull) {
    // The extension is accepted and the file does not exist: that gives null, whereas a wrong
    // extension ends the run.
    EXPECT_EQ(DEV_PART_INFO_BODY::load_from_pdb(FIO_PATH("absent.ddb")), nullptr);
}

TEST(DevPartInfo, HandleFreesItsBodyWhetherFilledOrNot) {
    auto const before = MEM_MANAGER::current_total_memory();
    { DEV_PART_INFO const never_filled(new DEV_PART_INFO_BODY); }
    {
        auto body = make_part_data();
        body->set_initialized();
        // release() leaves the handle as the body's one owner; deleting the body here as well
        // would free it twice.
        DEV_PART_INFO const filled(body.release());
    }
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), before);

    // Filled but never marked, the body leaves its handle uninitialised. Emptying it and asking
    // for its part must work all the same.
    DEV_PART_INFO data(make_part_data().release());
    EXPECT_FALSE(data.is_initialized());
    data.destroy_data();
    EXPECT_EQ(data.get_part(), DEV_PART_INVALID);
}

TEST(DevPartInfo, InitialisedHandleForwardsToItsBody) {
    auto body = make_part_data();
    body->set_initialized();
    body->set_part(DEV_PART_ENUM(1));
    DEV_PART_INFO data(body.release());
    EXPECT_TRUE(data.is_initialized());
    EXPECT_EQ(data.get_int_data(DEV_PART_INFO_INT_DATA_ENUM(1)), -42);
    EXPECT_EQ(data.get_device(), nullptr);
    EXPECT_EQ(data.get_part(), DEV_PART_ENUM(1));
    data.add_power_supply(make_supply(DEV_POWER_SUPPLY_VCCPGM));
    EXPECT_TRUE(data.is_valid_power_supply_enum(DEV_POWER_SUPPLY_VCCPGM));

    data.destroy_data();
    EXPECT_FALSE(data.is_initialized());
}

TEST(DevPartInfoDeathTest, BrokenPreconditionsEndTheRun) {
    auto const body = make_part_data();
    DEV_PART_INFO const empty;
    // The expected texts are mostly the checked expressions themselves, so renaming a parameter or
    // rewording a condition changes them. Number 73 fails the range check; VCCAUX passes it and
    // fails only because this part has no such supply.
    EXPECT_FATAL(body->get_power_supply_desc(DEV_POWER_SUPPLY_ENUM(73)),
                 "key >= 0 && key < DEV_POWER_SUPPLY_MAX");
    EXPECT_FATAL(body->get_power_supply_desc(DEV_POWER_SUPPLY_VCCAUX),
                 "Power supply is not valid for part: Auxiliary");
    EXPECT_FATAL(body->add_power_supply(make_supply(DEV_POWER_SUPPLY_VCCIO)),
                 "!is_valid_power_supply_enum(power_supply_enum)");
    EXPECT_FATAL(body->add_power_supply(make_supply(DEV_POWER_SUPPLY_INVALID)),
                 "power_supply_enum != DEV_POWER_SUPPLY_INVALID");
    EXPECT_FATAL(body->add_power_supply(make_supply(DEV_POWER_SUPPLY_ENUM(73))),
                 "key >= 0 && key < DEV_POWER_SUPPLY_MAX");
    EXPECT_FATAL(body->set_bool_data(DEV_PART_INFO_BOOL_DATA_ENUM(4), true),
                 "key >= 0 && key < DEV_PART_INFO_BOOL_DATA_MAX");
    // Only int slot 1 was given a value, so slot 0 passes the range check and is refused for being
    // unset.
    EXPECT_FATAL(body->get_int_data(DEV_PART_INFO_INT_DATA_ENUM(0)), "this->is_valid_int_enum(key)");
    EXPECT_FATAL(body->get_power_supply_desc(DEV_POWER_SUPPLY_VCC)
                     ->get_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_DATA_ENUM(8)),
                 "key >= 0 && key < DEV_POWER_SUPPLY_DESC_2D_INT_DATA_MAX");
    EXPECT_FATAL(empty.get_body(), "is_initialized()");
    EXPECT_FATAL(empty.is_valid_power_supply_enum(DEV_POWER_SUPPLY_VCC), "is_initialized()");
    EXPECT_FATAL(DEV_PART_INFO(nullptr), "body != NULL");
    EXPECT_FATAL(DEV_POWER_SUPPLY_DESC(nullptr), "power_supply_desc != NULL");
    EXPECT_FATAL(DEV_PART_INFO_BODY::load_from_pdb(FIO_PATH("kb120.part_info")),
                 "gen_stricmp(\"ddb\", filename.extension().c_str() ) == 0");
    EXPECT_FATAL(body->write_to_pdb(FIO_PATH("kb120.txt"), 9),
                 "0 == gen_stricmp(\"ddb\", filename.extension().c_str())");
    // With a proper extension the write gets as far as opening the file, and a folder that does
    // not exist ends the run instead of returning false.
    EXPECT_FATAL(body->write_to_pdb(FIO_PATH("no/such/folder/kb120.ddb"), 9), "archive.is_open()");
}

} // namespace
