/*
 * Follows one device description through its forms: text parsed into a body, the body written back
 * as text, and the body stored in an archive and loaded again. A reference text from the source
 * tree settles what the writer must give, both after parsing and after loading. Object identity is
 * tested along with values, because elements share their locations and ports. The tests that load
 * an archive read the default family data first.
 */
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/files/dev_hdr_parser.h"
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "host/core/gen_installation.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

constexpr auto KB120 = DEV_DEVICE_ENUM(380);

/// The sample's text, read as the build reads it: from the installation root, where its include paths
/// start.
std::unique_ptr<DEV_BASIC_INFO_BODY> read_sample_text() {
    // The current folder belongs to the whole process, so it is put back after the read. Otherwise
    // relative names such as written.hdr would end up in the sample's folder.
    fs::path const here = fs::current_path();
    fs::current_path(build_path("sample"));
    auto body = std::make_unique<DEV_BASIC_INFO_BODY>();
    DEV_HDR_PARSER(body.get()).read("devices/korbanel/ddb_kb120.hdr");
    fs::current_path(here);
    return body;
}

// Reuses one file name, so each call replaces the text of the one before. A failed write is
// reported, but the file is still read.
std::string written(DEV_BASIC_INFO_BODY* body) {
    EXPECT_TRUE(DEV_HDR_PARSER(body).write("written.hdr", 0));
    return read_file("written.hdr");
}

// Read during static initialization, before any test changes the current folder.
std::string const s_written = read_file(source_path("tests/ddb/dev/files/data/ddb_kb120_written.hdr"));

TEST(SampleHdr, LookupsGiveTheValuesOfTheText) {
    auto const body = read_sample_text();
    EXPECT_EQ(body->get_device_enum(), KB120);
    EXPECT_TRUE(body->get_bool_data(DEV_BASIC_INFO_BOOL_DATA_ENUM(12)));
    EXPECT_FALSE(body->get_bool_data(DEV_BASIC_INFO_BOOL_DATA_ENUM(13)));
    EXPECT_EQ(body->get_int_data(DEV_BASIC_INFO_INT_DATA_ENUM(5)), 96);
    // The empty row in the middle must survive, as it keeps the third row at index 2.
    EXPECT_EQ(body->get_2d_int_data(DEV_BASIC_INFO_2D_INT_ELEMENT_PLACEMENTS),
              (DEV_2D_INT_ARRAY{{227, 13, 14, 15}, {}, {228, 13, 14}}));

    DEV_ELEMENT_DESC* const lab = body->get_element_by_enum(DEV_ELEMENT_LAB);
    DEV_ELEMENT_DESC* const mlab = body->get_element_by_enum(DEV_ELEMENT_MLAB);
    ASSERT_TRUE(lab && mlab);
    EXPECT_EQ(body->get_element_by_cdb_re_type(CDB_RE_TYPE(27)), lab);
    EXPECT_EQ(body->get_element_by_cdb_re_type(CDB_RE_TYPE(28)), mlab);
    // An element can be found under several names, and each must lead to the same object, not to
    // an equal copy.
    EXPECT_EQ(body->get_element_by_string("LAB_CELL"), lab) << "STRING key 4 is a name too";
    EXPECT_EQ(body->get_element_by_string("LOGIC_ARRAY"), lab);
    EXPECT_EQ(body->get_element_by_id(0), lab);
    EXPECT_EQ(lab->get_int_data(DEV_ELEMENT_DESC_INT_BLOCK_TYPE), 3);
    EXPECT_EQ(lab->get_string_data(DEV_ELEMENT_DESC_STRING_DRAWING_FILE), "lab.dxf");
    EXPECT_EQ(lab->get_2d_int_data(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES),
              (DEV_2D_INT_ARRAY{{228, 1}, {227, 0}}));
    EXPECT_EQ(lab->get_2d_int_data(DEV_ELEMENT_DESC_2D_INT_POWER_SUPPLIES), (DEV_2D_INT_ARRAY{{1, 2}, {}}));
    EXPECT_THAT(lab->get_location_enums(), ElementsAre(DEV_LOCATION_X, DEV_LOCATION_Y, DEV_LOCATION_SUB_LOC));
    EXPECT_THAT(mlab->get_location_enums(), ElementsAre(DEV_LOCATION_X, DEV_LOCATION_Y));

    DEV_LOCATION_DESC* const chain = body->get_location_by_string("CARRY");
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain, body->get_location_by_string("CARRY_CHAIN"));
    EXPECT_EQ(chain->get_int_data(DEV_LOCATION_DESC_INT_LOCATION_TYPE), DEV_LOCATION_GENERIC);
    // Three descriptions stand against the two enums checked above: the third is the carry chain,
    // whose type is generic and which get_location_enums() leaves out.
    ASSERT_EQ(mlab->get_location_descs().size(), 3u);
    EXPECT_EQ(mlab->get_location_descs()[2], chain);
    EXPECT_EQ(body->get_location_by_enum(DEV_LOCATION_Y)->get_int_data(DEV_LOCATION_DESC_INT_DATA_ENUM(1)),
              1);

    EXPECT_EQ(lab->get_port_by_input_type(DB_IPORT_CLK), body->get_port_by_string("CLK"));
    EXPECT_EQ(mlab->get_port_by_output_type(DB_OPORT_COMBOUT),
              lab->get_port_by_output_type(DB_OPORT_COMBOUT));
    // The body does have a CLK port, but this element does not list it, so a lookup through the
    // element gives null.
    EXPECT_EQ(mlab->get_port_by_input_type(DB_IPORT_CLK), nullptr);
    EXPECT_EQ(body->get_port_by_string("COMBOUT")->get_string_data(DEV_PORT_DESC_STRING_DATA_ENUM(2)),
              "combinational out");
}

TEST(SampleHdr, WriterGivesTheHandWrittenText) {
    auto const body = read_sample_text();
    EXPECT_EQ(written(body.get()), s_written);
}

TEST(SampleHdr, ArchiveLoadedInAnotherProcessHoldsTheSameDevice) {
    // An absolute path keeps the archive reachable whatever the current folder is when it is
    // loaded.
    std::string const archive = fs::current_path().string() + "/ddb_kb120_hdr.ddb";
    {
        // This body is gone before the archive is loaded, so the check cannot lean on its objects.
        auto const body = read_sample_text();
        ASSERT_TRUE(body->write_hdr_to_pdb(archive, 9));
    }
    auto const in_a_new_process = [&] {
        DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
        DEV_BASIC_INFO info(DEV_BASIC_INFO_BODY::load_hdr_from_pdb(archive));
        DEV_BASIC_INFO_BODY* const body = info.get_body();
        // The part's number follows from its stored name, in this process's installation.
        EXPECT_EQ(body->get_part_enum(), names_find<DEV_PART_ENUM>("KB120F484C2"));
        std::string expected = s_written;
        // After loading, the writer also gives the part's enum line, which the reference text
        // lacks, so it is inserted just before the name. If the reference had no STRING_PART_NAME,
        // insert would throw at this position.
        expected.insert(expected.find("STRING_PART_NAME"), "ENUM_PART = KB120F484C2\n");
        EXPECT_EQ(written(body), expected);

        DEV_ELEMENT_DESC* const lab = body->get_element_by_enum(DEV_ELEMENT_LAB);
        DEV_ELEMENT_DESC* const mlab = body->get_element_by_enum(DEV_ELEMENT_MLAB);
        // Comparing pointers shows that loading restores one shared object. Separate copies with
        // equal fields would write the same text and go unnoticed above.
        EXPECT_EQ(lab->get_location_descs()[0], mlab->get_location_descs()[0]) << "one location, shared";
        EXPECT_EQ(lab->get_location_descs()[0], body->get_location_by_enum(DEV_LOCATION_X));
        EXPECT_EQ(lab->get_port_descs()[0], mlab->get_port_descs()[0]) << "one port, shared";
        EXPECT_EQ(lab->get_port_descs()[0], body->get_port_by_string("DATAA"));
        EXPECT_EQ(body->get_element_by_string("LAB_CELL"), lab);
        EXPECT_EQ(body->get_element_by_cdb_re_type(CDB_RE_TYPE(28)), mlab);
        EXPECT_EQ(info.get_external_family_view()->get_external_family_enum(), DEV_FAMILY_KORBANEL);
        EXPECT_EQ(info.get_family_enum(), DEV_FAMILY_KORBANEL);
    };
    // Running in a child process means the load has to manage with the archive and that process's
    // own family data.
    IN_CHILD_PROCESS(in_a_new_process());
}

// The search is asked for "hdr" and answers with the archive, whose name ends in _hdr.ddb. This
// relies on that archive already standing in the build folder, as the test does not create it.
TEST(SampleHdr, TheSearchFindsTheBuiltArchiveBeforeTheText) {
    DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_default_family_data();
    FIO_PATH found;
    ASSERT_TRUE(DEV_PATH::get_existing_device_file_path(KB120, "hdr", &found, nullptr));
    EXPECT_EQ(found.fullpath(), build_path("sample/devices/korbanel/ddb_kb120_hdr.ddb"));
    auto const body = std::unique_ptr<DEV_BASIC_INFO_BODY>(DEV_BASIC_INFO_BODY::load_hdr_from_pdb(found));
    EXPECT_EQ(
        body->get_element_by_cdb_re_type(CDB_RE_TYPE(27))->get_string_data(DEV_ELEMENT_DESC_STRING_ALIAS),
        "LOGIC_ARRAY");
}

} // namespace
