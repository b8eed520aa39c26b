// Finding and loading a part's installed data, on the sample catalogue and a device database of the test's.

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/catalogue/dev_part_info.h"
#include "ddb/dev/catalogue/dev_part_manager.h"
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_device.h"
#include "h/pdb_root_sys.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "host/core/gen_string.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

// Points the device database at a folder below the working directory and works out where the
// sample part's archive belongs. The tests write files there and do not remove them, while SetUp
// asserts that no archive is found, so a test has to start with a folder free of the part's data.
class DevPartInfoLoad : public testing::Test {
protected:
    void SetUp() override {
        gen_set_device_db_fullpath(std::filesystem::current_path().string() + "/devices");
        DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
        m_part = dstr_get_dev_part_enum_by_string("CV10Q144C6");
        // The call reports false and yet leaves the searched path in m_archive, which the tests
        // use as the place to write to.
        ASSERT_FALSE(DEV_PATH::get_existing_device_file_path(m_part, "part_info", &m_archive, false, false));
        std::filesystem::create_directories(m_archive.directory());
    }

    DEV_PART_ENUM m_part{};
    /// Where the search looks for the part's archive.
    FIO_PATH m_archive;
};

TEST_F(DevPartInfoLoad, PartWithoutDataLoadsNothing) {
    // The log has to be listening before load_data runs, as the missing file is reported only
    // there and by the false result, not by a fatal stop.
    DEBUG_LOG log("DEV");
    DEV_PART_INFO data;
    EXPECT_FALSE(data.load_data(nullptr, m_part));
    EXPECT_FALSE(data.is_initialized());
    // Data without a body is of no part.
    EXPECT_EQ(data.get_part(), DEV_PART_INVALID);
    EXPECT_THAT(log.lines(), testing::Contains("PART_INFO file for CV10Q144C6 not installed"));
}

TEST_F(DevPartInfoLoad, ArchiveIsLoadedForThePartAndDeviceAskedFor) {
    DEV_PART_INFO_BODY stored;
    // The archive deliberately names another part, one number higher. The later check for m_part
    // can then succeed only if load_data replaces the stored number with the one asked for.
    stored.set_part(DEV_PART_ENUM(m_part + 1));
    stored.set_int_data(DEV_PART_INFO_INT_DATA_ENUM(0), 77);
    ASSERT_TRUE(stored.write_to_pdb(m_archive, 9));

    // The device owns its part's data and destroys it with itself.
    DEV_DEVICE device(new DEV_DEVICE_BODY);
    DEV_PART_INFO& data = *(device.get_body()->m_part_info = new DEV_PART_INFO);
    ASSERT_TRUE(data.load_data(&device, m_part));
    EXPECT_TRUE(data.is_initialized());
    EXPECT_EQ(data.get_int_data(DEV_PART_INFO_INT_DATA_ENUM(0)), 77);
    // Whatever part the archive was written for.
    EXPECT_EQ(data.get_part(), m_part);
    EXPECT_EQ(data.get_device(), &device);

    // Loading requires that there is no body yet, so the old data must be destroyed before the
    // same object can load again. The second load also shows that a device is optional.
    data.destroy_data();
    EXPECT_FALSE(data.is_initialized());
    EXPECT_TRUE(data.load_data(nullptr, m_part));
}

TEST_F(DevPartInfoLoad, TextIsLoadedWhereThereIsNoArchive) {
    // Only the text file is written, in the archive's folder, so the load can succeed only by
    // turning to the text once no archive is found.
    FIO_PATH text = m_archive;
    text.set_basename("ddb_cv10q144c6");
    text.set_extension("part_info");
    write_file(text.fullpath(), "INT_KEY_2 = 5\npower_supply VCC\n\tINT_CONTINUOUS_VOLTAGE = 1100\nend\n");

    DEV_PART_INFO data;
    ASSERT_TRUE(data.load_data(nullptr, m_part));
    EXPECT_EQ(data.get_int_data(DEV_PART_INFO_INT_DATA_ENUM(2)), 5);
    EXPECT_TRUE(data.is_valid_power_supply_enum(DEV_POWER_SUPPLY_VCC));
}

TEST_F(DevPartInfoLoad, TransceiverVariantsAndTheHhpResourceReachTheirFamilyFiles) {
    // The family's own part data, under the qualifier that the part's variant or resource 30 asks for.
    DEV_PART_MANAGER const parts;
    DEV_FAMILY_ENUM const family = parts.get_family_of(m_part);
    std::string folder;
    DEV_FAMILY_MANAGER().get_ddb_fullpath_of(
        parts.get_external_family_view()->get_external_family_of(parts.get_device_of(m_part)), folder);
    std::string const stem = folder + "ddb_" + gen_tolower(dstr_get_debug_string(family));
    // The two files give the same key different values, 13 and 30, so the value read back tells
    // which of them was loaded.
    write_file(stem + "_hs_xcvr.part_info", "INT_KEY_1 = 13\n");
    write_file(stem + "_hhp.part_info", "INT_KEY_1 = 30\n");

    // This is a reference into the shared catalogue, so edits to it are seen by load_data and
    // would outlast the test. The copy is put back after the loop; an ASSERT inside the loop would
    // return early and skip that.
    DEV_PART_DESC& record = *DEV_FAMILY_INFO_MGR_BODY::get_instance()->find_part_desc(m_part);
    DEV_PART_DESC const saved = record;
    struct CASE {
        int m_variant;
        int m_hhp_count;
        int m_found;
    };
    // 13 to 17, 27 and 28 are the transceiver variants; 12, 18 and 26 lie just beside them.
    CASE const cases[] = {{13, -1, 13}, {17, -1, 13}, {27, -1, 13}, {28, -1, 13}, {12, -1, 0},
                          {18, -1, 0},  {26, -1, 0},  {0, 1, 30},   {0, 0, 0}};
    for (CASE const& each : cases) {
        SCOPED_TRACE(testing::Message()
                     << "variant " << each.m_variant << ", resource 30 " << each.m_hhp_count);
        record.family_variant = DEV_FAMILY_VARIANT_ENUM(each.m_variant);
        // Index 30 needs at least 31 entries. A shorter list is filled up with -1, and a longer
        // one keeps its length.
        record.dev_resources.resize(std::max<std::size_t>(record.dev_resources.size(), 31), -1);
        record.dev_resources[30] = each.m_hhp_count;
        DEV_PART_INFO data;
        // An m_found of 0 means that no file may be found. With variant 0, a count of 1 reaches
        // the file with 30, whereas a count of 0 loads nothing, so the resource must be present in
        // a positive number.
        EXPECT_EQ(data.load_data(nullptr, m_part), each.m_found != 0);
        if (each.m_found != 0) {
            EXPECT_EQ(data.get_int_data(DEV_PART_INFO_INT_DATA_ENUM(1)), each.m_found);
        }
    }
    record = saved;
}

TEST_F(DevPartInfoLoad, ArchiveWithoutDataIsNoData) {
    PDB_ARCHIVE archive(m_archive.directory() + m_archive.basename());
    // The cast gives the null pointer the type of a body, so the archive is a well-formed file
    // that holds no object. Its existence alone must not count as loaded data.
    ASSERT_TRUE(pdb_write_lzma2(static_cast<DEV_PART_INFO_BODY const*>(nullptr), archive, "", 9));
    DEV_PART_INFO data;
    EXPECT_FALSE(data.load_data(nullptr, m_part));
    EXPECT_FALSE(data.is_initialized());
}

TEST_F(DevPartInfoLoad, LoadingNeedsAPartAndNoDataYet) {
    // A default body is enough here: the first load only has to succeed so that the object has a
    // body when it is asked to load again.
    DEV_PART_INFO_BODY().write_to_pdb(m_archive, 9);
    DEV_PART_INFO loaded;
    ASSERT_TRUE(loaded.load_data(nullptr, m_part));
    EXPECT_FATAL(loaded.load_data(nullptr, m_part), "m_body == NULL");
    // No such file is written here, yet the message is about the body, so that check comes before
    // the file is opened.
    EXPECT_FATAL(loaded.load_from_ascii(FIO_PATH("x.part_info")), "m_body == NULL");
    EXPECT_FATAL(DEV_PART_INFO().load_data(nullptr, DEV_PART_INVALID), "dstr_is_valid_dev_part_enum(part)");
}

} // namespace
