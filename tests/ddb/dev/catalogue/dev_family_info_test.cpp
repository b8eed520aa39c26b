#include "ddb/dev/catalogue/dev_family_info.h"
#include "h/pdb_root_sys.h"
#include "host/core/mem_manager.h"
#include "host/core/pdb_file.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <memory>

namespace {

TEST(CatalogueRecords, TraitsAreBitsOfTheBytesThatFilesStore) {
    struct CASE {
        int m_trait;
        std::size_t m_byte;
        std::uint8_t m_value;
    };
    for (CASE const each : {CASE{14, 1, 64}, CASE{12, 1, 16}, CASE{7, 0, 128}, CASE{31, 3, 128}}) {
        SCOPED_TRACE(each.m_trait);
        DEV_PART_TRAITS traits;
        traits.set(each.m_trait);
        std::array<std::uint8_t, 5> expected{};
        expected[each.m_byte] = each.m_value;
        EXPECT_EQ(traits.bytes(), expected);
        traits.clear(each.m_trait);
        EXPECT_TRUE(traits.none());
    }
    DEV_FAMILY_TRAITS family;
    family.set(192);
    EXPECT_EQ(family.bytes()[24], 1);
    EXPECT_EQ(family.bytes().size(), 25u);
    EXPECT_EQ(DEV_DEVICE_TRAITS().bytes().size(), 3u);
}

TEST(CatalogueRecords, ANewPartHasNoNumberAndNoResourceCounts) {
    DEV_PART_DESC const part;
    EXPECT_EQ(part.part, DEV_PART_INVALID);
    EXPECT_EQ(part.dev_resources, DEV_RESOURCE_COUNTS(35, -1));
    EXPECT_TRUE(part.traits.none());
}

// A part's 35 resource counts are booked, while the record lives, to the code that makes it: here this
// program, in the catalogue the device library.
TEST(CatalogueRecords, APartBooksItsResourceCounts) {
    auto const booked = [] { return MEM_MANAGER::current_memory(MSG_MODULE_TAG); };
    std::uint64_t const before = booked();
    {
        DEV_PART_DESC const part;
        EXPECT_EQ(booked() - before, 35 * sizeof(int));
    }
    EXPECT_EQ(booked(), before);
}

TEST(CatalogueRecords, AnArchiveKeepsEveryFieldAndEveryAbsentList) {
    DEV_FAMILY_DESC family;
    family.family = DEV_FAMILY_TAMARACK;
    family.bak_version = 255;
    family.encryption_id = 128;
    family.traits.set(196);
    family.migration_families = "HERON KORBANEL ";
    family.min_military_temp = -55;
    DEV_PART_DESC part;
    part.part = DEV_PART_ENUM(3);
    part.part_name = "TM8D96C3";
    part.pin_count = 96;
    part.dev_resources = {7, -1, 9};
    part.traits.set(25);

    DEV_FAMILY_INFO root;
    root.set_family_data(new DEV_FAMILY_DESC_LIST());
    root.m_family_data->push_back(&family);
    root.set_part_data(new DEV_PART_DESC_LIST());
    root.m_part_data->push_back(&part);
    root.set_operating_conditions_data(new DEV_OPERATING_CONDITIONS_DESC_LIST());
    PDB_ARCHIVE archive("catalogue");
    ASSERT_TRUE((pdb_write_lzma2<PDB_ARCHIVE, DEV_FAMILY_INFO>(&root, archive, "", 9)));
    root.m_family_data->clear();
    root.m_part_data->clear();

    DEV_FAMILY_INFO* read = new DEV_FAMILY_INFO();
    ASSERT_TRUE((pdb_read_<PDB_ARCHIVE, DEV_FAMILY_INFO>(read, archive, "")));
    std::unique_ptr<DEV_FAMILY_INFO> const back(read);
    EXPECT_EQ(back->m_device_data, nullptr);
    ASSERT_NE(back->m_operating_conditions_data, nullptr);
    EXPECT_TRUE(back->m_operating_conditions_data->empty());
    ASSERT_EQ(back->m_family_data->size(), 1u);
    ASSERT_EQ(back->m_part_data->size(), 1u);

    std::unique_ptr<DEV_FAMILY_DESC> const family_back(back->m_family_data->front());
    EXPECT_EQ(family_back->family, DEV_FAMILY_TAMARACK);
    EXPECT_EQ(family_back->bak_version, 255);
    EXPECT_EQ(family_back->encryption_id, 128);
    EXPECT_EQ(family_back->traits.bytes(), family.traits.bytes());
    EXPECT_EQ(family_back->migration_families, "HERON KORBANEL ");
    EXPECT_EQ(family_back->min_military_temp, -55);

    std::unique_ptr<DEV_PART_DESC> const part_back(back->m_part_data->front());
    // The number is this installation's; the catalogue finds it again from the name.
    EXPECT_EQ(part_back->part, DEV_PART_INVALID);
    EXPECT_EQ(part_back->part_name, "TM8D96C3");
    EXPECT_EQ(part_back->pin_count, 96);
    EXPECT_EQ(part_back->dev_resources, (DEV_RESOURCE_COUNTS{7, -1, 9}));
    EXPECT_TRUE(part_back->traits.test(25));

    // The lists were the root's, the records not: destroying the root leaves them alone.
    PDB_FILE const file = PDB_FILE::decode(read_file("catalogue.ddb"));
    EXPECT_THAT(file.m_classes,
                testing::Contains(testing::Field(&PDB_FILE::CLASS::m_name, "DEV_FAMILY_INFO")));
}

} // namespace

namespace {

TEST(CatalogueRecords, RefuseFieldByFieldMatching) {
    EXPECT_FATAL(DEV_PART_DESC().is_auto_match_pdb_xfr(nullptr, nullptr),
                 "Auto-generation of DEV_PART_DESC::is_auto_match_pdb_xfr is not enabled");
    EXPECT_FATAL(DEV_FAMILY_INFO().is_auto_match_pdb_xfr(nullptr, nullptr),
                 "Auto-generation of DEV_FAMILY_INFO::is_auto_match_pdb_xfr is not enabled");
    EXPECT_FATAL(DEV_DEVICE_TRAITS().is_auto_match_pdb_xfr(nullptr, nullptr),
                 "::is_auto_match_pdb_xfr is not enabled");
    // Each class has a layout of its own.
    EXPECT_NE(DEV_PART_TRAITS().pdb_class_body_hash(), DEV_DEVICE_TRAITS().pdb_class_body_hash());
    EXPECT_NE(DEV_PART_DESC().pdb_class_body_hash(), DEV_DEVICE_DESC().pdb_class_body_hash());
}

} // namespace
