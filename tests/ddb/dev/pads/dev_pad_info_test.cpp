#include "ddb/dev/pads/dev_pad_info.h"
#include "h/pdb_root_sys.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <memory>

using testing::ElementsAre;

namespace {

/// A database of `pads` pads under a default pad.
std::unique_ptr<DEV_PAD_INFO_BODY> database_of(int pads) {
    auto body = std::make_unique<DEV_PAD_INFO_BODY>(0);
    body->set_int_data(DEV_PAD_INFO_INT_PAD_COUNT, pads);
    for (int i = 0; i < pads; ++i)
        body->add_pad(new DEV_PAD(new DEV_PAD_BODY(body->get_default_pad_body())));
    return body;
}

DEV_IO_STANDARD_DESC* descriptor(char const* name, DEV_IO_STANDARD_ENUM standard, bool is_default) {
    auto* const body = new DEV_IO_STANDARD_DESC_BODY;
    body->set_string_data(DEV_IO_STANDARD_DESC_STRING_NAME, name);
    body->set_int_data(DEV_IO_STANDARD_DESC_INT_IO_STANDARD, standard);
    body->set_bool_data(DEV_IO_STANDARD_DESC_BOOL_IS_DEFAULT, is_default);
    return new DEV_IO_STANDARD_DESC(body);
}

DEV_IO_RULE* rule(DEV_IO_RULE_ENUM rule_enum, int limit) {
    auto* const body = new DEV_IO_RULE_BODY;
    body->set_int_data(DEV_IO_RULE_INT_RULE, rule_enum);
    body->set_int_data(DEV_IO_RULE_INT_LIMIT, limit);
    return new DEV_IO_RULE(body);
}

constexpr auto s_key_7 = static_cast<DEV_PAD_INT_DATA_ENUM>(7);

TEST(Pads, APadReadsTheDefaultPadsValueUntilItSetsItsOwn) {
    auto const db = database_of(3);
    DEV_PAD_BODY* const defaults = db->get_default_pad_body();
    defaults->set_int_data(s_key_7, 3);
    defaults->set_bool_data(DEV_PAD_BOOL_IS_USER_IO, true);
    defaults->set_2d_int_data(DEV_PAD_2D_INT_STANDARD_VOLTAGES, {{1, 2}});

    DEV_PAD* const pad = db->get_pad(1);
    EXPECT_TRUE(pad->is_valid_int_enum(s_key_7));
    EXPECT_EQ(pad->get_int_data(s_key_7), 3);
    pad->get_body()->set_int_data(s_key_7, 5);
    EXPECT_EQ(pad->get_int_data(s_key_7), 5);
    EXPECT_EQ(db->get_pad(0)->get_int_data(s_key_7), 3);
    EXPECT_EQ(defaults->get_int_data(s_key_7), 3);
    EXPECT_TRUE(db->get_pad(2)->get_bool_data(DEV_PAD_BOOL_IS_USER_IO));

    // Tables are the pad's own.
    EXPECT_FALSE(pad->is_valid_2d_int_enum(DEV_PAD_2D_INT_STANDARD_VOLTAGES));
    EXPECT_FALSE(pad->is_valid_string_enum(DEV_PAD_STRING_PAD_NAME));
    EXPECT_FALSE(pad->is_valid_bool_enum(static_cast<DEV_PAD_BOOL_DATA_ENUM>(155)));
    EXPECT_EQ(pad->get_id(), 1u);
    EXPECT_EQ(DEV_PAD_BODY(defaults).get_id(), DEV_ILLEGAL_GLOBAL_ID);
}

TEST(Pads, ReadingWhatNobodyHoldsIsFatal) {
    auto const db = database_of(1);
    db->get_default_pad_body()->set_2d_int_data(DEV_PAD_2D_INT_STANDARD_VOLTAGES, {});
    DEV_PAD* const pad = db->get_pad(0);
    EXPECT_FATAL(pad->get_string_data(DEV_PAD_STRING_PAD_NAME),
                 "Key not defined in data file: STRING_PAD_NAME");
    EXPECT_FATAL(pad->get_2d_int_data(DEV_PAD_2D_INT_STANDARD_VOLTAGES),
                 "Key not defined in data file: 2D_INT_STANDARD_VOLTAGES");
    EXPECT_FATAL(pad->get_bool_data(static_cast<DEV_PAD_BOOL_DATA_ENUM>(155)),
                 "key >= 0 && key < DEV_PAD_BOOL_DATA_MAX");
    EXPECT_FATAL(pad->get_body()->set_bool_data(static_cast<DEV_PAD_BOOL_DATA_ENUM>(155), true),
                 "key >= 0 && key < DEV_PAD_BOOL_DATA_MAX");
    EXPECT_FALSE(db->is_valid_int_enum(static_cast<DEV_PAD_INFO_INT_DATA_ENUM>(27)));
    EXPECT_FATAL(db->set_int_data(static_cast<DEV_PAD_INFO_INT_DATA_ENUM>(27), 1),
                 "key >= 0 && key < DEV_PAD_INFO_INT_DATA_MAX");
    EXPECT_FATAL(DEV_PAD_INFO_BODY(0).get_number_of_pads(), "Key not defined in data file: INT_PAD_COUNT");
    EXPECT_FATAL(DEV_PAD_INFO(nullptr), "body != NULL");
    EXPECT_FATAL(db->add_pad(nullptr), "pad != NULL");
}

TEST(PadDatabase, GlobalIdsNameOnePadEachAndTheLastBecomesItsKey) {
    auto const db = database_of(5);
    db->add_to_ids_by_global_id_hash(7, 3, true);
    db->add_to_ids_by_global_id_hash(9, 3, true);
    db->add_to_ids_by_global_id_hash(7, 3, true);
    EXPECT_EQ(db->get_pad(3)->get_int_data(DEV_PAD_INT_GLOBAL_ID), 9);
    EXPECT_EQ(db->get_pad_by_global_id(7), db->get_pad(3));
    EXPECT_EQ(db->get_pad_id_by_global_id(8), DEV_ILLEGAL_GLOBAL_ID);
    EXPECT_EQ(db->get_pad_by_global_id(8), nullptr);

    MEM_VECTOR<unsigned> gids{42};
    db->get_pad_gids(3, &gids);
    EXPECT_THAT(gids, ElementsAre(7, 9)) << "buckets 7 and 9 of 61, in index order";
    db->get_pad_gids(DEV_ILLEGAL_GLOBAL_ID, &gids);
    EXPECT_TRUE(gids.empty());

    EXPECT_FATAL_LOGGED(db->add_to_ids_by_global_id_hash(7, 4, true),
                        "add_to_ids_by_global_id_hash(PAD = 4, KEY = 7)",
                        "A different PAD_ID with key 7 already exists in the hash table!");
    EXPECT_FATAL(db->add_to_ids_by_global_id_hash(11, 5, true), "pad != NULL");
    EXPECT_FATAL(db->get_pad_gids(3, nullptr), "Caller passed NULL gid_vec tp get_pad_gids");
}

TEST(PadDatabase, NamesAreFoundInAnyCaseAndTheFirstClaimKeepsThem) {
    auto const db = database_of(2);
    db->add_to_ids_by_string_hash("IO_12", 1);
    db->add_to_ids_by_string_hash("io_12", 0);
    db->add_to_ids_by_string_hash("CLK0", 0);
    EXPECT_EQ(db->get_pad_id_by_string("io_12"), 1u);
    EXPECT_EQ(db->get_pad_by_string("Io_12"), db->get_pad(1));
    EXPECT_EQ(db->get_pad_id_by_string("IO_13"), DEV_ILLEGAL_GLOBAL_ID);
    MEM_VECTOR<std::string> names;
    db->get_pad_id_by_string_keys(&names);
    EXPECT_THAT(names, testing::UnorderedElementsAre("IO_12", "CLK0"));
    EXPECT_EQ(db->get_pad(2), nullptr);
    EXPECT_EQ(db->get_pad(DEV_ILLEGAL_GLOBAL_ID), nullptr);
}

TEST(IoStandards, TheLastMarkedDescriptorIsTheDefaultAndEachStandardIsListedOnce) {
    auto const db = database_of(1);
    db->add_io_standard(descriptor("SSTL15_A", DEV_IO_STANDARD_SSTL_15, true));
    DEV_IO_STANDARD_DESC* const later = descriptor("SSTL15_B", DEV_IO_STANDARD_SSTL_15, true);
    db->add_io_standard(later);
    db->add_io_standard(descriptor("HSTL18", DEV_IO_STANDARD_HSTL_18, true));
    db->add_io_standard(descriptor("SSTL15_C", DEV_IO_STANDARD_SSTL_15, false));
    db->fill_in_io_standard_enums();
    db->fill_in_io_standard_enums();
    EXPECT_THAT(db->get_io_standard_enums(), ElementsAre(DEV_IO_STANDARD_SSTL_15, DEV_IO_STANDARD_HSTL_18));
    EXPECT_EQ(db->get_default_desc_for_io_standard(DEV_IO_STANDARD_SSTL_15), later);
    EXPECT_EQ(db->get_default_desc_for_io_standard(static_cast<DEV_IO_STANDARD_ENUM>(104)), nullptr);
    EXPECT_EQ(db->get_io_standard_by_string("SSTL15_C"), db->get_io_standard_descs()[3]);
    EXPECT_FATAL(db->get_default_desc_for_io_standard(DEV_IO_STANDARD_INVALID),
                 "key > DEV_IO_STANDARD_INVALID && key < DEV_IO_STANDARD_MAX");
    EXPECT_FATAL(db->get_default_desc_for_io_standard(DEV_IO_STANDARD_MAX),
                 "key > DEV_IO_STANDARD_INVALID && key < DEV_IO_STANDARD_MAX");
    EXPECT_FATAL(db->add_io_standard(descriptor("SSTL15_A", DEV_IO_STANDARD_SSTL_15, false)),
                 "A different element with key SSTL15_A already exists in the hash table!");
    EXPECT_FATAL(db->get_default_io_standard_enum(),
                 "this->is_valid_int_enum(DEV_PAD_INFO_INT_DEFAULT_IO_STANDARD)");

    DEV_PAD_INFO_BODY without_default(0);
    without_default.add_io_standard(descriptor("LVDS_A", DEV_IO_STANDARD_LVDS, false));
    EXPECT_FATAL(without_default.fill_in_io_standard_enums(),
                 "IO standard LVDS does not have a default descriptor!");
}

TEST(IoStandards, RemovingOneDescriptorLeavesEveryOtherReferenceAlone) {
    auto const db = database_of(2);
    DEV_IO_STANDARD_DESC* const fallback = descriptor("SSTL15_DEF", DEV_IO_STANDARD_SSTL_15, true);
    DEV_IO_STANDARD_DESC* const shared = descriptor("SSTL15_ALT", DEV_IO_STANDARD_SSTL_15, false);
    db->add_io_standard(fallback);
    db->add_io_standard(shared);
    db->add_to_io_standards_by_string_hash("SSTL15_ALIAS", shared);
    db->fill_in_io_standard_enums();
    db->get_pad(0)->get_body()->add_io_standard(shared);
    db->get_pad(1)->get_body()->add_io_standard(fallback);

    db->remove_io_standard(shared);
    EXPECT_TRUE(db->get_io_standard_enums().empty())
        << "the standard leaves the list, though its default stays";
    EXPECT_EQ(db->get_default_desc_for_io_standard(DEV_IO_STANDARD_SSTL_15), fallback);
    EXPECT_TRUE(db->get_pad(0)->get_io_standard_descs().empty());
    EXPECT_EQ(db->get_pad(0)->get_io_standard_desc_by_enum(DEV_IO_STANDARD_SSTL_15), nullptr);
    EXPECT_EQ(db->get_pad(1)->get_io_standard_desc_by_enum(DEV_IO_STANDARD_SSTL_15), fallback)
        << "another pad's descriptor of the same standard";
    EXPECT_EQ(db->get_io_standard_by_string("SSTL15_ALT"), nullptr);
    EXPECT_EQ(db->get_io_standard_by_string("SSTL15_ALIAS"), nullptr);
    EXPECT_THAT(db->get_io_standard_descs(), ElementsAre(fallback));

    db->set_int_data(DEV_PAD_INFO_INT_DEFAULT_IO_STANDARD, DEV_IO_STANDARD_SSTL_15);
    EXPECT_FATAL(db->remove_io_standard(fallback),
                 "Removing device-scope default IO std not allowed. Change the default first!");
    db->set_int_data(DEV_PAD_INFO_INT_DEFAULT_IO_STANDARD, DEV_IO_STANDARD_LVDS);
    db->remove_io_standard(fallback);
    EXPECT_TRUE(db->get_io_standard_enums().empty());
    EXPECT_EQ(db->get_default_desc_for_io_standard(DEV_IO_STANDARD_SSTL_15), nullptr);
    EXPECT_TRUE(db->get_pad(1)->get_io_standard_descs().empty());
}

TEST(IoStandards, NoDescriptorMarkedAsADefaultOfTheDevicesDefaultStandardIsRemoved) {
    // Two descriptors of one standard marked as its default: the slot holds the later, yet neither may go.
    auto const db = database_of(1);
    DEV_IO_STANDARD_DESC* const first = descriptor("LVDS_FIRST", DEV_IO_STANDARD_LVDS, true);
    DEV_IO_STANDARD_DESC* const slotted = descriptor("LVDS_SLOTTED", DEV_IO_STANDARD_LVDS, true);
    db->add_io_standard(first);
    db->add_io_standard(slotted);
    db->fill_in_io_standard_enums();
    ASSERT_EQ(db->get_default_desc_for_io_standard(DEV_IO_STANDARD_LVDS), slotted);
    db->set_int_data(DEV_PAD_INFO_INT_DEFAULT_IO_STANDARD, DEV_IO_STANDARD_LVDS);
    for (DEV_IO_STANDARD_DESC* const desc : {first, slotted}) {
        EXPECT_FATAL(db->remove_io_standard(desc),
                     "Removing device-scope default IO std not allowed. Change the default first!");
    }

    // Of another standard, a marked descriptor leaves the slot empty even when it was not the one there.
    db->set_int_data(DEV_PAD_INFO_INT_DEFAULT_IO_STANDARD, DEV_IO_STANDARD_SSTL_15);
    db->remove_io_standard(first);
    EXPECT_EQ(db->get_default_desc_for_io_standard(DEV_IO_STANDARD_LVDS), nullptr);
    EXPECT_TRUE(db->get_io_standard_enums().empty());
    EXPECT_THAT(db->get_io_standard_descs(), ElementsAre(slotted));
}

TEST(IoStandards, ADescriptorOutsideTheListIsTakenOffEverywhereButLeftToItsOwner) {
    auto const db = database_of(1);
    db->add_io_standard(descriptor("LVDS_A", DEV_IO_STANDARD_LVDS, true));
    db->fill_in_io_standard_enums();
    std::unique_ptr<DEV_IO_STANDARD_DESC> const stranger(descriptor("LVDS_B", DEV_IO_STANDARD_LVDS, false));
    db->get_pad(0)->get_body()->add_io_standard(stranger.get());
    db->add_to_io_standards_by_string_hash("LVDS_B", stranger.get());

    db->remove_io_standard(stranger.get());
    EXPECT_TRUE(db->get_pad(0)->get_io_standard_descs().empty());
    EXPECT_EQ(db->get_io_standard_by_string("LVDS_B"), nullptr);
    EXPECT_TRUE(db->get_io_standard_enums().empty()) << "its standard leaves the list as well";
    EXPECT_EQ(db->get_io_standard_descs().size(), 1U);
    EXPECT_EQ(stranger->get_string_data(DEV_IO_STANDARD_DESC_STRING_NAME), "LVDS_B") << "not freed";
}

TEST(IoStandards, ARemovedDescriptorIsLeftInNoSlotAndOnNoPad) {
    // The default pad may allow a descriptor, though it is in no pad list; and a descriptor no longer marked
    // as a default may still sit in its standard's default slot. Neither may point at it once it is freed.
    auto const db = database_of(1);
    DEV_IO_STANDARD_DESC* const lvds = descriptor("LVDS_A", DEV_IO_STANDARD_LVDS, true);
    db->add_io_standard(lvds);
    db->fill_in_io_standard_enums();
    db->get_default_pad_body()->add_io_standard(lvds);
    lvds->get_body()->set_bool_data(DEV_IO_STANDARD_DESC_BOOL_IS_DEFAULT, false);
    ASSERT_EQ(db->get_default_desc_for_io_standard(DEV_IO_STANDARD_LVDS), lvds);

    db->remove_io_standard(lvds);
    EXPECT_EQ(db->get_default_desc_for_io_standard(DEV_IO_STANDARD_LVDS), nullptr);
    EXPECT_TRUE(db->get_default_pad_body()->get_io_standard_descs().empty());
    EXPECT_EQ(db->get_default_pad_body()->get_io_standard_desc_by_enum(DEV_IO_STANDARD_LVDS), nullptr);
    EXPECT_TRUE(db->get_io_standard_descs().empty());
}

TEST(IoStandards, APadTakesOneDescriptorOfEachStandardInRange) {
    auto const db = database_of(2);
    DEV_IO_STANDARD_DESC* const first = descriptor("A", DEV_IO_STANDARD_LVDS, true);
    DEV_IO_STANDARD_DESC* const second = descriptor("B", DEV_IO_STANDARD_LVDS, false);
    DEV_IO_STANDARD_DESC* const unset = descriptor("C", DEV_IO_STANDARD_INVALID, false);
    db->add_io_standard(first);
    db->add_io_standard(second);
    db->add_io_standard(unset);
    db->get_pad(0)->get_body()->add_io_standard(first);
    db->get_pad(1)->get_body()->add_io_standard(first);
    EXPECT_FATAL(db->get_pad(0)->get_body()->add_io_standard(second),
                 "Attempt to assign 2nd IO std desc to existing IO std enum on pad");
    EXPECT_FATAL(db->get_pad(0)->get_body()->add_io_standard(unset),
                 "io_standard_enum > DEV_IO_STANDARD_INVALID && io_standard_enum < DEV_IO_STANDARD_MAX");
    EXPECT_FATAL(db->get_pad(0)->get_io_standard_desc_by_enum(DEV_IO_STANDARD_MAX),
                 "io_standard_enum > DEV_IO_STANDARD_INVALID && io_standard_enum < DEV_IO_STANDARD_MAX");
}

TEST(IoStandards, CurrentsAreReadOnlyForOfferedStrengths) {
    DEV_IO_STANDARD_DESC const desc(new DEV_IO_STANDARD_DESC_BODY);
    DEV_IO_STANDARD_DESC_BODY* const body = desc.get_body();
    body->add_current_enum(DEV_CURRENT_STRENGTH_8MA);
    body->add_current_enum(DEV_CURRENT_STRENGTH_8MA);
    body->set_real_vcc_current(DEV_CURRENT_STRENGTH_8MA, 31);
    body->set_real_vcc_current(DEV_CURRENT_STRENGTH_10MA, 10);
    EXPECT_THAT(desc.get_current_set(), ElementsAre(DEV_CURRENT_STRENGTH_8MA, DEV_CURRENT_STRENGTH_8MA));
    EXPECT_EQ(desc.get_real_vcc_current(DEV_CURRENT_STRENGTH_8MA), 31);
    EXPECT_EQ(desc.get_real_gnd_current(DEV_CURRENT_STRENGTH_8MA), 0);
    EXPECT_EQ(desc.get_voltage_enum(), 0);
    EXPECT_FATAL(desc.get_real_vcc_current(DEV_CURRENT_STRENGTH_10MA),
                 "this->is_valid_current_enum(current_enum)");
    EXPECT_FATAL(body->add_current_enum(DEV_CURRENT_STRENGTH_MAX),
                 "current_enum >= 0 && current_enum < DEV_CURRENT_STRENGTH_MAX");
    EXPECT_FATAL(desc.get_io_standard_enum(), "Key not defined in data file: INT_IO_STANDARD");
}

TEST(IoRules, TheLastRuleOfAnEnumAnswers) {
    auto const db = database_of(0);
    db->add_io_rule(rule(DEV_IO_RULE_OUTPUTS_NEAR_PLL, 1));
    db->add_io_rule(rule(DEV_IO_RULE_INPUTS_NEAR_VREF, 2));
    db->add_io_rule(rule(DEV_IO_RULE_OUTPUTS_NEAR_PLL, 3));
    EXPECT_EQ(db->get_io_rule_by_enum(DEV_IO_RULE_OUTPUTS_NEAR_PLL), db->get_io_rules()[2]);
    EXPECT_EQ(db->get_io_rule_by_enum(DEV_IO_RULE_TERMINATION_PER_BANK), nullptr);
    EXPECT_EQ(db->get_io_rule_by_enum(DEV_IO_RULE_INVALID), nullptr);
    EXPECT_FATAL(db->get_io_rule_by_enum(DEV_IO_RULE_MAX),
                 "io_rule_enum > DEV_IO_RULE_INVALID && io_rule_enum < DEV_IO_RULE_MAX");
    EXPECT_FATAL(db->add_io_rule(new DEV_IO_RULE), "body != NULL");
}

TEST(PadDatabase, DestroyingTheDataLeavesOnlyTheDeviceLink) {
    auto const db = database_of(2);
    auto* const device = reinterpret_cast<DEV_DEVICE*>(db.get());
    db->set_device(device);
    db->add_to_ids_by_global_id_hash(5, 1, true);
    db->add_to_ids_by_string_hash("A1", 0);
    db->add_io_standard(descriptor("LVDS_A", DEV_IO_STANDARD_LVDS, true));
    db->get_pad(0)->get_body()->add_io_standard(db->get_io_standard_descs()[0]);
    db->add_io_rule(rule(DEV_IO_RULE_VREF_PER_BANK, 2));
    db->set_2d_int_data(DEV_PAD_INFO_2D_INT_BANK_DEFAULT_STANDARDS, {{1, 2}});
    db->destroy_data();
    EXPECT_EQ(db->get_pad(0), nullptr);
    EXPECT_EQ(db->get_default_pad_body(), nullptr);
    EXPECT_TRUE(db->get_io_standard_descs().empty());
    EXPECT_TRUE(db->get_io_rules().empty());
    EXPECT_EQ(db->get_pad_id_by_global_id(5), DEV_ILLEGAL_GLOBAL_ID);
    EXPECT_EQ(db->get_pad_id_by_string("A1"), DEV_ILLEGAL_GLOBAL_ID);
    EXPECT_FALSE(db->is_valid_int_enum(DEV_PAD_INFO_INT_PAD_COUNT));
    EXPECT_FALSE(db->is_valid_2d_int_enum(DEV_PAD_INFO_2D_INT_BANK_DEFAULT_STANDARDS));
    EXPECT_EQ(db->get_device(), device);
}

/// A database with two pads that share one descriptor, a pad with two global ids and names.
std::unique_ptr<DEV_PAD_INFO_BODY> small_device() {
    auto db = database_of(3);
    db->set_int_data(DEV_PAD_INFO_INT_DEFAULT_IO_STANDARD, DEV_IO_STANDARD_LVCMOS_33);
    db->set_vec_string_data(DEV_PAD_INFO_VEC_STRING_BANK_NAMES, {"3A", "3B"});
    DEV_PAD_BODY* const defaults = db->get_default_pad_body();
    defaults->set_int_data(s_key_7, 3);
    defaults->set_bool_data(DEV_PAD_BOOL_IS_USER_IO, true);
    DEV_IO_STANDARD_DESC* const lvcmos = descriptor("LVCMOS33", DEV_IO_STANDARD_LVCMOS_33, true);
    DEV_IO_STANDARD_DESC* const alternative = descriptor("LVCMOS33_B", DEV_IO_STANDARD_LVCMOS_33, false);
    lvcmos->get_body()->add_current_enum(DEV_CURRENT_STRENGTH_4MA);
    lvcmos->get_body()->set_real_gnd_current(DEV_CURRENT_STRENGTH_4MA, -4);
    db->add_io_standard(lvcmos);
    db->add_io_standard(alternative);
    db->fill_in_io_standard_enums();
    db->get_pad(0)->get_body()->add_io_standard(alternative);
    db->get_pad(1)->get_body()->add_io_standard(alternative);
    db->get_pad(2)->get_body()->add_io_standard(lvcmos);
    db->add_to_ids_by_global_id_hash(100, 0, true);
    db->add_to_ids_by_global_id_hash(200, 2, true);
    db->add_to_ids_by_global_id_hash(201, 2, true);
    db->add_to_ids_by_string_hash("A1", 0);
    db->get_pad(1)->get_body()->set_string_hash_data(DEV_PAD_STRING_HASH_PORT_ALIASES, [] {
        DEV_STRING_TABLE table;
        table["in"] = "datain";
        return table;
    }());
    db->add_io_rule(rule(DEV_IO_RULE_BANK_VCCIO_MATCH, 8));
    return db;
}

TEST(PadArchive, AStoredDatabaseAnswersAsBeforeWithOneObjectForEachStoredOne) {
    TEMPORARY_FOLDER const folder;
    auto const stored = small_device();
    stored->set_device(reinterpret_cast<DEV_DEVICE*>(stored.get()));
    for (auto const compression : {CLW_COMPRESSION_NONE, CLW_COMPRESSION_LZMA2}) {
        ASSERT_TRUE(stored->write_pad_to_pdb(FIO_PATH("pads.DDB"), 6, compression));
        std::unique_ptr<DEV_PAD_INFO_BODY> const read(
            DEV_PAD_INFO_BODY::load_pad_from_pdb(FIO_PATH("pads.ddb")));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->get_device(), nullptr);
        EXPECT_EQ(read->get_number_of_pads(), 3);
        EXPECT_THAT(read->get_vec_string_data(DEV_PAD_INFO_VEC_STRING_BANK_NAMES), ElementsAre("3A", "3B"));
        EXPECT_EQ(read->get_pad_by_global_id(201), read->get_pad(2));
        EXPECT_EQ(read->get_pad(2)->get_int_data(DEV_PAD_INT_GLOBAL_ID), 201);
        EXPECT_EQ(read->get_pad_by_string("a1"), read->get_pad(0));
        EXPECT_EQ(read->get_pad(1)->get_string_hash_data(DEV_PAD_STRING_HASH_PORT_ALIASES).find("in")->second,
                  "datain");
        EXPECT_FALSE(read->is_valid_int_enum(DEV_PAD_INFO_INT_BANK_COUNT));
        DEV_IO_STANDARD_DESC* const lvcmos =
            read->get_default_desc_for_io_standard(DEV_IO_STANDARD_LVCMOS_33);
        ASSERT_NE(lvcmos, nullptr);
        EXPECT_EQ(lvcmos->get_real_gnd_current(DEV_CURRENT_STRENGTH_4MA), -4);
        EXPECT_EQ(read->get_pad(2)->get_io_standard_desc_by_enum(DEV_IO_STANDARD_LVCMOS_33), lvcmos);
        EXPECT_THAT(read->get_io_standard_enums(), ElementsAre(DEV_IO_STANDARD_LVCMOS_33));
        EXPECT_EQ(read->get_io_rules()[0]->get_int_data(DEV_IO_RULE_INT_LIMIT), 8);

        // The pads' parent is the database's default pad itself.
        EXPECT_EQ(read->get_pad(1)->get_int_data(s_key_7), 3);
        read->get_default_pad_body()->set_int_data(s_key_7, 4);
        EXPECT_EQ(read->get_pad(0)->get_int_data(s_key_7), 4);
        EXPECT_EQ(read->get_pad(2)->get_int_data(s_key_7), 4);

        // A descriptor that two pads share is one object: removing it takes it out of both.
        DEV_IO_STANDARD_DESC* const alternative = read->get_io_standard_by_string("LVCMOS33_B");
        EXPECT_EQ(read->get_pad(0)->get_io_standard_descs()[0], alternative);
        read->remove_io_standard(alternative);
        EXPECT_TRUE(read->get_pad(0)->get_io_standard_descs().empty());
        EXPECT_TRUE(read->get_pad(1)->get_io_standard_descs().empty());
        EXPECT_EQ(read->get_pad(2)->get_io_standard_desc_by_enum(DEV_IO_STANDARD_LVCMOS_33), lvcmos);
    }
}

TEST(PadArchive, TheTimingLinesNameTheArchiveWithoutItsExtension) {
    TEMPORARY_FOLDER const folder;
    std::filesystem::create_directory("pads");
    auto const stored = small_device();
    DEBUG_LOG log("DEV");
    ASSERT_TRUE(stored->write_pad_to_pdb(FIO_PATH("pads/kb120.DDB"), 6, CLW_COMPRESSION_LZMA2));
    std::unique_ptr<DEV_PAD_INFO_BODY> const read(
        DEV_PAD_INFO_BODY::load_pad_from_pdb(FIO_PATH("pads/kb120.ddb")));
    EXPECT_THAT(
        log.lines(),
        ElementsAre(
            testing::MatchesRegex("Spent [0-9]+ seconds writing PAD info to PDB: (.*/)?pads/kb120"),
            testing::MatchesRegex("Spent [0-9]+ seconds loading PAD info from PDB: (.*/)?pads/kb120")));
}

TEST(PadArchive, ABadPathOrCompressionIsFatal) {
    TEMPORARY_FOLDER const folder;
    auto const db = small_device();
    EXPECT_FATAL(db->write_pad_to_pdb(FIO_PATH("pads.pad"), 0, CLW_COMPRESSION_NONE),
                 "gen_stricmp(\"ddb\", filename.extension().c_str() )== 0");
    EXPECT_FATAL(DEV_PAD_INFO_BODY::load_pad_from_pdb(FIO_PATH("pads.pad")),
                 "gen_stricmp(\"ddb\", filename.extension().c_str()) == 0");
    EXPECT_FATAL(db->write_pad_to_pdb(FIO_PATH("pads.ddb"), 0, static_cast<CLW_COMPRESSION_TYPE>(2)),
                 "Encountered invalid compression type.");
}

TEST(PadArchive, AFailedLoadLeavesTheHandleWithItsDatabase) {
    TEMPORARY_FOLDER const folder;
    ASSERT_TRUE(small_device()->write_pad_to_pdb(FIO_PATH("pads.ddb"), 0, CLW_COMPRESSION_NONE));
    std::string const whole = read_file("pads.ddb");
    write_file("cut.ddb", whole.substr(0, whole.size() / 2));

    DEV_PAD_INFO handle(database_of(4).release());
    DEV_PAD_INFO_BODY* const before = handle.get_body();
    EXPECT_THROW(handle.load_data(FIO_PATH("cut.ddb")), PDB_DATABASE_EXCEPTION);
    EXPECT_EQ(handle.get_body(), before);
    EXPECT_EQ(handle.get_number_of_pads(), 4);

    // An archive that holds no database reads as none.
    PDB_ARCHIVE archive("empty");
    DEV_PAD_INFO_BODY const* nothing = nullptr;
    ASSERT_TRUE(pdb_write_(nothing, archive, "", 0));
    EXPECT_FALSE(handle.load_data(FIO_PATH("empty.ddb")));
    EXPECT_EQ(handle.get_body(), before);

    EXPECT_TRUE(handle.load_data(FIO_PATH("pads.ddb")));
    EXPECT_EQ(handle.get_number_of_pads(), 3);
}

} // namespace

namespace {

template <class T>
void expect_no_auto_match(char const* name) {
    T object;
    EXPECT_FATAL(object.is_auto_match_pdb_xfr(nullptr, nullptr),
                 std::string("Auto-generation of ") + name + "::is_auto_match_pdb_xfr is not enabled");
}

TEST(PadArchive, NoPersistedClassMatchesStoredObjectsByItself) {
    expect_no_auto_match<DEV_PAD_INFO_BODY>("DEV_PAD_INFO_BODY");
    expect_no_auto_match<DEV_PAD_BODY>("DEV_PAD_BODY");
    expect_no_auto_match<DEV_IO_STANDARD_DESC_BODY>("DEV_IO_STANDARD_DESC_BODY");
    expect_no_auto_match<DEV_IO_RULE_BODY>("DEV_IO_RULE_BODY");
}

} // namespace
