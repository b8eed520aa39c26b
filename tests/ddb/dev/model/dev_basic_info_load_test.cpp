#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "host/core/pdb_file.h"
#include "tests/ddb/dev/model/descriptor_builders.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr DEV_DEVICE_ENUM KB120{380};

/// A small device in the text form, with a location and a port that both elements share.
constexpr char s_hdr_text[] = R"(ENUM_DEVICE = KB120
ENUM_FAMILY = KORBANEL
STRING_PART_NAME = "KB120F484C2"
INT_SUB_LOCATIONS_PER_GROUP = 4
2D_INT_ELEMENT_PLACEMENTS = {
	{ LAB X Y }
	{ MLAB 13 }}
location X
end
location Y
end
port CLK
	INT_INPUT_PORT_TYPE = IPORT_CLK
end
element LAB
	LOCATIONS = X, Y
	PORTS = CLK
	INT_CDB_RE_TYPE = 14
end
element MLAB
	LOCATIONS = X
	PORTS = CLK
end
)";

/// A basic info as the device manager makes it: device and family set, nothing loaded.
std::unique_ptr<DEV_BASIC_INFO> new_basic_info(DEV_DEVICE_ENUM device, DEV_FAMILY_ENUM family) {
    auto info = std::make_unique<DEV_BASIC_INFO>(new DEV_BASIC_INFO_BODY);
    info->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, device);
    info->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, family);
    return info;
}

void read_sample_catalogue() {
    ASSERT_TRUE(DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_family_data(
        FIO_PATH(gen_get_veltrix_path() + "h/dev_part_manager_auto.part")));
}

/// Checks the values of s_hdr_text, however the body came to hold them. Only an archive derives the part
/// number from the part's name; the text gives none.
void expect_the_small_device(DEV_BASIC_INFO const& info, DEV_PART_ENUM part = DEV_PART_INVALID) {
    EXPECT_EQ(info.get_device_enum(), KB120);
    EXPECT_EQ(info.get_external_family_view()->get_external_family_enum(), DEV_FAMILY_KORBANEL);
    EXPECT_EQ(info.get_part_enum(), part);
    EXPECT_EQ(info.get_int_data(static_cast<DEV_BASIC_INFO_INT_DATA_ENUM>(31)), 4);
    EXPECT_EQ(info.get_2d_int_data(DEV_BASIC_INFO_2D_INT_ELEMENT_PLACEMENTS),
              (DEV_2D_INT_ARRAY{{DEV_ELEMENT_LAB, DEV_LOCATION_X, DEV_LOCATION_Y}, {DEV_ELEMENT_MLAB, 13}}));

    DEV_ELEMENT_DESC* const lab = info.get_element_by_enum(DEV_ELEMENT_LAB);
    DEV_ELEMENT_DESC* const mlab = info.get_element_by_string("MLAB");
    ASSERT_NE(lab, nullptr);
    ASSERT_NE(mlab, nullptr);
    EXPECT_EQ(info.get_element_by_cdb_re_type(static_cast<CDB_RE_TYPE>(14)), lab);
    EXPECT_EQ(info.get_element_enums(), (MEM_VECTOR<DEV_ELEMENT_ENUM>{DEV_ELEMENT_LAB, DEV_ELEMENT_MLAB}));
    DEV_LOCATION_DESC* const x = info.get_location_by_enum(DEV_LOCATION_X);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(lab->get_location_descs().front(), x);
    EXPECT_EQ(mlab->get_location_descs().front(), x);
    EXPECT_EQ(info.get_location_by_string("Y"), lab->get_location_descs().back());
    ASSERT_EQ(lab->get_port_descs().size(), 1u);
    EXPECT_EQ(lab->get_port_descs().front(), mlab->get_port_descs().front());
    EXPECT_EQ(lab->get_port_by_input_type(DB_IPORT_CLK), lab->get_port_descs().front());
}

TEST(BasicInfoLoad, AnExplicitTextFileFillsThePresentBody) {
    write_file("kb120.hdr", s_hdr_text);
    auto const info = new_basic_info(KB120, DEV_FAMILY_KORBANEL);
    DEV_BASIC_INFO_BODY* const body = info->get_body();
    FIO_PATH const path("kb120.hdr");
    DEBUG_LOG log("DEV");
    EXPECT_TRUE(info->load_data(&path));
    EXPECT_EQ(info->get_body(), body);
    EXPECT_EQ(log.lines().front(), "Loading HDR file: " + path.fullpath());
    expect_the_small_device(*info);

    // What the body writes, compressed or not, reads back to the same device.
    for (int level : {0, 9}) {
        SCOPED_TRACE(level);
        FIO_PATH const again("again" + std::to_string(level) + ".hdr");
        ASSERT_TRUE(info->get_body()->write_hdr_file(again, level));
        auto const reread = new_basic_info(KB120, DEV_FAMILY_KORBANEL);
        EXPECT_TRUE(reread->load_data(&again));
        expect_the_small_device(*reread);
    }
    EXPECT_FALSE(info->get_body()->write_hdr_file(FIO_PATH("no/such/folder/kb120.hdr"), 0));
}

TEST(BasicInfoLoad, AnArchiveWrittenByAnotherProcessReplacesTheBodyWithItsOwnIdentity) {
    IN_CHILD_PROCESS({
        write_file("kb120.hdr", s_hdr_text);
        auto const text = new_basic_info(KB120, DEV_FAMILY_KORBANEL);
        FIO_PATH const source("kb120.hdr");
        ASSERT_TRUE(text->load_data(&source));
        // A part number that the name does not give: loading recomputes it.
        text->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_PART, 999);
        ASSERT_TRUE(text->get_body()->write_hdr_to_pdb(FIO_PATH("ddb_kb120_hdr.ddb"), 9));
    });

    read_sample_catalogue();
    // The device manager's guess is wrong on purpose: the archive's own values win.
    auto const info = new_basic_info(dstr_get_dev_device_enum_by_string("HC32"), DEV_FAMILY_HERON_CLASSIC);
    DEV_BASIC_INFO_BODY* const old_body = info->get_body();
    DEV_BASIC_INFO_INTERNAL_FAMILY_VIEW* const internal = info->get_internal_family_view();
    DEV_BASIC_INFO_EXTERNAL_FAMILY_VIEW* const external = info->get_external_family_view();
    FIO_PATH const path("ddb_kb120_hdr.ddb");
    EXPECT_TRUE(info->load_data(&path));
    EXPECT_NE(info->get_body(), old_body);
    expect_the_small_device(*info, dstr_get_dev_part_enum_by_string("KB120F484C2"));
    EXPECT_EQ(info->get_internal_family_view(), internal);
    EXPECT_EQ(external->get_external_family_enum(), DEV_FAMILY_KORBANEL);
    EXPECT_EQ(internal->get_internal_family_enum(), DEV_FAMILY_KORBANEL);
}

TEST(BasicInfoLoad, ADamagedArchiveLeavesTheHandleWithItsBody) {
    write_file("broken.ddb", "no archive at all");
    auto const info = new_basic_info(KB120, DEV_FAMILY_KORBANEL);
    DEV_BASIC_INFO_BODY* const body = info->get_body();
    FIO_PATH const path("broken.ddb");
    EXPECT_THROW(info->load_data(&path), PDB_DATABASE_EXCEPTION);
    EXPECT_EQ(info->get_body(), body);
    EXPECT_EQ(info->get_device_enum(), KB120);
}

TEST(BasicInfoLoad, AnArchiveThatEndsInsideALocationIsRefusedAsDamaged) {
    // The payload cut at every length up to the first element, and sealed again, so that only the objects'
    // own reading can refuse it: many cuts fall inside a location whose body is not read yet.
    write_file("kb120.hdr", s_hdr_text);
    {
        DEV_BASIC_INFO_BODY body;
        body.read_hdr_file(FIO_PATH("kb120.hdr"));
        ASSERT_TRUE(body.write_hdr_to_pdb(FIO_PATH("whole.ddb"), 9));
    }
    PDB_FILE const whole = PDB_FILE::decode(read_file("whole.ddb"));
    int cuts_in_a_location_body = 0;
    for (std::size_t length = 0;; ++length) {
        ASSERT_LT(length, whole.m_payload.size()) << "the elements were never reached";
        SCOPED_TRACE(length);
        PDB_FILE cut = whole;
        cut.m_payload.resize(length);
        write_file("cut.ddb", cut.encode(0, CLW_COMPRESSION_NONE));
        std::string reason;
        try {
            delete DEV_BASIC_INFO_BODY::load_hdr_from_pdb(FIO_PATH("cut.ddb"));
            ADD_FAILURE() << "was read";
        } catch (PDB_DATABASE_EXCEPTION const& error) {
            reason = error.what();
        }
        if (reason.find("(at field m_elements)") != std::string::npos)
            break;
        cuts_in_a_location_body += reason.find("(at field m_id)") != std::string::npos;
    }
    EXPECT_GT(cuts_in_a_location_body, 0);
}

TEST(BasicInfoLoad, WithoutAPathTheDeviceOrForTheGenericDeviceTheFamilyIsSearched) {
    read_sample_catalogue();
    std::string const root = std::filesystem::current_path().string() + "/devices";
    gen_set_device_db_fullpath(root);
    write_file(root + "/korbanel/ddb_kb120.hdr", s_hdr_text);
    auto const device = new_basic_info(KB120, DEV_FAMILY_KORBANEL);
    EXPECT_TRUE(device->load_data(nullptr));
    expect_the_small_device(*device);

    write_file(root + "/korbanel/ddb_korbanel.hdr", "INT_KEY_0 = 7\n");
    auto const generic = new_basic_info(DEV_DEVICE_GENERIC, DEV_FAMILY_KORBANEL);
    EXPECT_TRUE(generic->load_data(nullptr));
    EXPECT_EQ(generic->get_int_data(static_cast<DEV_BASIC_INFO_INT_DATA_ENUM>(0)), 7);
}

TEST(BasicInfoLoadDeathTest, AMissingFileOrIdentityIsFatal) {
    FIO_PATH const path("absent.hdr");
    EXPECT_FATAL(new_basic_info(KB120, DEV_FAMILY_KORBANEL)->load_data(&path),
                 "BASIC_INFO's HDR file " + path.fullpath() + " not installed");
    EXPECT_FATAL(DEV_BASIC_INFO(new DEV_BASIC_INFO_BODY).load_data(&path), "this->is_valid_enum_enum(key)");
}

} // namespace
