#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "h/pdb_root_sys.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "host/core/mem_manager.h"
#include "tests/ddb/dev/model/descriptor_builders.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

DEV_BASIC_INFO_INT_DATA_ENUM int_key(int number) {
    return static_cast<DEV_BASIC_INFO_INT_DATA_ENUM>(number);
}

DEV_ELEMENT_ENUM element_kind(int number) {
    return static_cast<DEV_ELEMENT_ENUM>(number);
}

DEV_LOCATION_ENUM location_kind(int number) {
    return static_cast<DEV_LOCATION_ENUM>(number);
}

TEST(BasicInfo, ANewBodyHasNoIdentityAndNoKey) {
    DEV_BASIC_INFO const info(new DEV_BASIC_INFO_BODY);
    for (int k = 0; k < DEV_BASIC_INFO_ENUM_DATA_MAX; ++k) {
        EXPECT_FALSE(info.is_valid_enum_enum(static_cast<DEV_BASIC_INFO_ENUM_DATA_ENUM>(k))) << k;
        EXPECT_EQ(info.get_body()->get_enum_data(static_cast<DEV_BASIC_INFO_ENUM_DATA_ENUM>(k), nullptr),
                  false);
    }
    EXPECT_EQ(info.get_part_enum(), DEV_PART_INVALID);
    EXPECT_FALSE(info.is_valid_int_enum(int_key(89)));
    EXPECT_FALSE(info.is_valid_int_enum(int_key(-1)));

    bool flag = true;
    EXPECT_FALSE(info.get_bool_data(static_cast<DEV_BASIC_INFO_BOOL_DATA_ENUM>(161), &flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(info.get_element_enums().empty());
    EXPECT_EQ(info.get_element_by_enum(DEV_ELEMENT_LAB), nullptr);
}

TEST(BasicInfo, TheEnumObjectCarriesOneFieldOut) {
    DEV_BASIC_INFO const info(new DEV_BASIC_INFO_BODY);
    info.get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_KORBANEL);
    DEV_BASIC_ENUM_DATA family(DEV_BASIC_INFO_ENUM_FAMILY);
    EXPECT_EQ(family.get_data(), -1);
    info.get_enum_data(family);
    EXPECT_EQ(family.get_data(), DEV_FAMILY_KORBANEL);
    EXPECT_EQ(info.get_external_family_view()->get_external_family_enum(), DEV_FAMILY_KORBANEL);
}

TEST(BasicInfo, ElementsAreNumberedAndFiledByKindNameAndRoutingType) {
    DEV_BASIC_INFO_BODY body;
    DEV_ELEMENT_DESC* const invalid = make_element(DEV_ELEMENT_INVALID, "NOTHING").release();
    DEV_ELEMENT_DESC* const lab = make_element(DEV_ELEMENT_LAB, "LAB", 40).release();
    DEV_ELEMENT_DESC* const generic = make_element(DEV_ELEMENT_GENERIC, "SPARE", 1996).release();
    DEV_ELEMENT_DESC* const later_lab = make_element(DEV_ELEMENT_LAB, "LAB_B", 40).release();
    DEV_ELEMENT_DESC* const out_of_range = make_element(12, "", 1997).release();
    for (DEV_ELEMENT_DESC* element : {invalid, lab, generic, later_lab, out_of_range})
        body.add_element(element);

    EXPECT_EQ(body.get_element_descs(),
              (MEM_VECTOR<DEV_ELEMENT_DESC*>{invalid, lab, generic, later_lab, out_of_range}));
    for (int id = 0; id < 5; ++id)
        EXPECT_EQ(body.get_element_by_id(id)->get_body()->get_id(), id);

    // Kinds 0 and GENERIC are named but not filed by kind; a later element of a kind replaces the earlier.
    EXPECT_EQ(body.get_element_enums(),
              (MEM_VECTOR<DEV_ELEMENT_ENUM>{DEV_ELEMENT_LAB, DEV_ELEMENT_LAB, element_kind(12)}));
    EXPECT_EQ(body.get_element_by_enum(DEV_ELEMENT_LAB), later_lab);
    EXPECT_EQ(body.get_element_by_string("NOTHING"), invalid);
    EXPECT_EQ(body.get_element_by_string("SPARE"), generic);
    EXPECT_EQ(body.get_element_by_string("lab"), nullptr);

    EXPECT_EQ(body.get_element_by_cdb_re_type(static_cast<CDB_RE_TYPE>(40)), later_lab);
    EXPECT_EQ(body.get_element_by_cdb_re_type(static_cast<CDB_RE_TYPE>(1996)), generic);
    EXPECT_EQ(body.get_element_by_cdb_re_type(static_cast<CDB_RE_TYPE>(0)), nullptr);
}

TEST(BasicInfo, LocationsAndPortsAreFiledByName) {
    DEV_BASIC_INFO_BODY body;
    DEV_LOCATION_DESC* const row = make_location(location_kind(2), "ROW").release();
    DEV_LOCATION_DESC* const slot = make_location(DEV_LOCATION_GENERIC, "PAD_SLOT").release();
    body.add_location(row);
    body.add_location(slot);
    EXPECT_EQ(body.get_location_by_enum(location_kind(2)), row);
    EXPECT_EQ(body.get_location_by_enum(location_kind(3)), nullptr);
    EXPECT_EQ(body.get_location_enums(), (MEM_VECTOR<DEV_LOCATION_ENUM>{location_kind(2)}));
    EXPECT_EQ(body.get_location_by_string("PAD_SLOT"), slot);
    EXPECT_EQ(body.get_location_by_id(1), slot);

    DEV_PORT_DESC* const clk = make_input_port(DB_IPORT_CLK, "clk").release();
    body.add_to_ports_by_string_hash("clk", clk);
    body.add_to_ports_by_string_hash("clk", clk);
    body.add_to_ports_by_string_hash("clock", clk);
    body.add_to_locations_by_string_hash("ROW", row);
    EXPECT_EQ(body.get_port_hash().size(), 2u);
    EXPECT_EQ(body.get_port_by_string("clock"), clk);
}

TEST(BasicInfo, DestroyingTheDataLeavesABodyLikeANewOne) {
    DEV_BASIC_INFO_BODY body;
    auto const fill = [&body] {
        DEV_ELEMENT_DESC* const lab = make_element(DEV_ELEMENT_LAB, "LAB", 40).release();
        DEV_LOCATION_DESC* const row = make_location(location_kind(2), "ROW").release();
        DEV_PORT_DESC* const clk = make_input_port(DB_IPORT_CLK, "clk").release();
        lab->get_body()->add_location(row);
        lab->get_body()->add_port(clk);
        body.add_element(lab);
        body.add_location(row);
        body.add_to_ports_by_string_hash("clk", clk);
        body.add_to_ports_by_string_hash("clock", clk);
        body.set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, 380);
        body.set_2d_int_data(DEV_BASIC_INFO_2D_INT_ELEMENT_PLACEMENTS, {{227, 2}});
        body.set_initialized();
    };
    // The tables keep their buckets, so the second round shows whether a descriptor outlives the data.
    fill();
    body.destroy_data();
    std::uint64_t const held_when_empty = MEM_MANAGER::current_total_memory();
    fill();
    body.destroy_data();
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), held_when_empty);
    EXPECT_TRUE(body.get_element_descs().empty());
    EXPECT_TRUE(body.get_location_descs().empty());
    EXPECT_TRUE(body.get_port_hash().empty());
    EXPECT_EQ(body.get_element_by_enum(DEV_ELEMENT_LAB), nullptr);
    EXPECT_EQ(body.get_element_by_cdb_re_type(static_cast<CDB_RE_TYPE>(40)), nullptr);
    EXPECT_EQ(body.get_location_by_enum(location_kind(2)), nullptr);
    EXPECT_EQ(body.get_element_by_string("LAB"), nullptr);
    EXPECT_FALSE(body.is_valid_enum_enum(DEV_BASIC_INFO_ENUM_DEVICE));
    EXPECT_FALSE(body.is_valid_2d_int_enum(DEV_BASIC_INFO_2D_INT_ELEMENT_PLACEMENTS));
    EXPECT_FALSE(body.is_initialized());

    // The body is as good as new, and can be filled again.
    body.add_element(make_element(DEV_ELEMENT_LAB, "LAB").release());
    EXPECT_EQ(body.get_element_by_id(0)->get_body()->get_id(), 0);
}

TEST(BasicInfo, ThePartNumberFollowsThePartName) {
    struct CASE {
        char const* name;
        DEV_PART_ENUM part;
    };
    CASE const cases[] = {
        {"GENERIC", DEV_PART_GENERIC},
        {"KB120F484C2", dstr_get_dev_part_enum_by_string("KB120F484C2")},
    };
    ASSERT_NE(cases[1].part, DEV_PART_INVALID);
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        DEV_BASIC_INFO_BODY body;
        body.set_enum_data(DEV_BASIC_INFO_ENUM_PART, 77);
        body.set_string_data(DEV_BASIC_INFO_STRING_PART_NAME, c.name);
        DEV_BASIC_INFO_BODY::set_transient_data(&body);
        EXPECT_EQ(body.get_part_enum(), c.part);
    }

    DEV_BASIC_INFO_BODY unnamed;
    unnamed.set_enum_data(DEV_BASIC_INFO_ENUM_PART, 77);
    DEV_BASIC_INFO_BODY::set_transient_data(&unnamed);
    EXPECT_EQ(unnamed.get_part_enum(), DEV_PART_ENUM(77));
}

TEST(BasicInfo, AnArchiveKeepsEveryValueAndOneObjectPerDescriptor) {
    auto* written = new DEV_BASIC_INFO_BODY;
    written->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, 380);
    written->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_KORBANEL);
    written->set_bool_data(static_cast<DEV_BASIC_INFO_BOOL_DATA_ENUM>(161), false);
    written->set_int_data(int_key(31), -6);
    written->set_string_data(DEV_BASIC_INFO_STRING_DATA_FILE_DEVICE_NAME, "kb120");
    written->set_2d_int_data(DEV_BASIC_INFO_2D_INT_ELEMENT_PLACEMENTS, {{227, 2, 3}, {}});

    DEV_LOCATION_DESC* const row = make_location(location_kind(2), "ROW").release();
    DEV_PORT_DESC* const clk = make_input_port(DB_IPORT_CLK, "clk").release();
    DEV_ELEMENT_DESC* const lab = make_element(DEV_ELEMENT_LAB, "LAB", 40).release();
    DEV_ELEMENT_DESC* const mlab = make_element(228, "MLAB", 41).release();
    for (DEV_ELEMENT_DESC* element : {lab, mlab}) {
        element->get_body()->add_location(row);
        element->get_body()->add_port(clk);
    }
    lab->get_body()->set_2d_int_data(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES, {{228, 1}});
    written->add_location(row);
    written->add_element(lab);
    written->add_element(mlab);
    written->add_to_ports_by_string_hash("clk", clk);
    DEV_BASIC_INFO const holder(written);

    PDB_ARCHIVE archive("basic");
    ASSERT_TRUE(pdb_write_(written, archive, "", 0));
    DEV_BASIC_INFO_BODY* read_body = nullptr;
    ASSERT_TRUE(pdb_read_(read_body, archive, ""));
    DEV_BASIC_INFO const read(read_body);

    EXPECT_EQ(read.get_device_enum(), DEV_DEVICE_ENUM(380));
    EXPECT_EQ(read.get_external_family_view()->get_external_family_enum(), DEV_FAMILY_KORBANEL);
    EXPECT_FALSE(read.is_valid_enum_enum(DEV_BASIC_INFO_ENUM_PART));
    EXPECT_FALSE(read.get_bool_data(static_cast<DEV_BASIC_INFO_BOOL_DATA_ENUM>(161)));
    EXPECT_FALSE(read.is_valid_bool_enum(static_cast<DEV_BASIC_INFO_BOOL_DATA_ENUM>(160)));
    EXPECT_EQ(read.get_int_data(int_key(31)), -6);
    EXPECT_EQ(read.get_string_data(DEV_BASIC_INFO_STRING_DATA_FILE_DEVICE_NAME), "kb120");
    EXPECT_EQ(read.get_2d_int_data(DEV_BASIC_INFO_2D_INT_ELEMENT_PLACEMENTS),
              (DEV_2D_INT_ARRAY{{227, 2, 3}, {}}));

    DEV_ELEMENT_DESC* const read_lab = read.get_element_by_enum(DEV_ELEMENT_LAB);
    DEV_ELEMENT_DESC* const read_mlab = read.get_element_by_string("MLAB");
    ASSERT_NE(read_lab, nullptr);
    ASSERT_NE(read_mlab, nullptr);
    EXPECT_EQ(read.get_element_by_cdb_re_type(static_cast<CDB_RE_TYPE>(41)), read_mlab);
    EXPECT_EQ(read.get_element_enums(), (MEM_VECTOR<DEV_ELEMENT_ENUM>{DEV_ELEMENT_LAB, element_kind(228)}));
    EXPECT_EQ(read_mlab->get_body()->get_id(), 1);
    EXPECT_EQ(read_lab->get_2d_int_data(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES),
              (DEV_2D_INT_ARRAY{{228, 1}}));

    DEV_LOCATION_DESC* const read_row = read.get_location_by_enum(location_kind(2));
    EXPECT_EQ(read_lab->get_location_descs()[0], read_row);
    EXPECT_EQ(read_mlab->get_location_descs()[0], read_row);
    EXPECT_EQ(read.get_location_by_string("ROW"), read_row);
    EXPECT_TRUE(*read_row == *row);
    DEV_PORT_DESC* const read_clk = read.get_body()->get_port_by_string("clk");
    EXPECT_EQ(read_lab->get_port_descs()[0], read_clk);
    EXPECT_EQ(read_mlab->get_port_descs()[0], read_clk);
    EXPECT_EQ(read_clk->get_input_port_type_enum(), DB_IPORT_CLK);
}

TEST(BasicInfo, TheInternalFamilyIsTheCataloguesExceptForTheGenericDevice) {
    ASSERT_TRUE(DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_family_data(
        FIO_PATH(gen_get_veltrix_path() + "h/dev_part_manager_auto.part")));
    DEV_BASIC_INFO const classic(new DEV_BASIC_INFO_BODY);
    classic.get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, dstr_get_dev_device_enum_by_string("HC32"));
    classic.get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_HERON_CLASSIC);
    EXPECT_EQ(classic.get_family_enum(), DEV_FAMILY_HERON);
    EXPECT_EQ(classic.get_external_family_view()->get_external_family_enum(), DEV_FAMILY_HERON_CLASSIC);

    DEV_BASIC_INFO const generic(new DEV_BASIC_INFO_BODY);
    generic.get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, DEV_DEVICE_GENERIC);
    generic.get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_HERON_CLASSIC);
    EXPECT_EQ(generic.get_family_enum(), DEV_FAMILY_HERON_CLASSIC);
}

TEST(BasicInfo, ArchivesOfAnyExtensionCaseRecomputeThePart) {
    DEV_BASIC_INFO_BODY written;
    written.set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, 380);
    written.set_enum_data(DEV_BASIC_INFO_ENUM_PART, 12345);
    written.set_string_data(DEV_BASIC_INFO_STRING_PART_NAME, "KB120F484I3");
    DEBUG_LOG log("DEV");
    ASSERT_TRUE(written.write_hdr_to_pdb(FIO_PATH("kb120.DDB"), 7));
    std::unique_ptr<DEV_BASIC_INFO_BODY> const read(
        DEV_BASIC_INFO_BODY::load_hdr_from_pdb(FIO_PATH("kb120.DDB")));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->get_device_enum(), DEV_DEVICE_ENUM(380));
    EXPECT_EQ(read->get_part_enum(), dstr_get_dev_part_enum_by_string("KB120F484I3"));
    ASSERT_EQ(log.lines().size(), 2u);
    // The seconds are whatever the machine took; only the form of the line is the library's.
    EXPECT_THAT(log.lines()[0], testing::MatchesRegex("Spent [0-9]+ seconds writing HDR info to PDB: .*"));
    EXPECT_THAT(log.lines()[1], testing::MatchesRegex("Spent [0-9]+ seconds loading HDR info from PDB: .*"));
}

TEST(BasicInfoDeathTest, ArchivesRefuseOtherExtensionsAndLevelZero) {
    DEV_BASIC_INFO_BODY body;
    EXPECT_FATAL(body.write_hdr_to_pdb(FIO_PATH("kb120.hdr"), 7),
                 "0 == gen_stricmp(\"ddb\", filename.extension().c_str())");
    EXPECT_FATAL(body.write_hdr_to_pdb(FIO_PATH("kb120.ddb"), 0), "compression_level != 0");
    EXPECT_FATAL(body.write_hdr_to_pdb(FIO_PATH("missing/kb120.ddb"), 7), "archive.is_open()");
    EXPECT_FATAL(DEV_BASIC_INFO_BODY::load_hdr_from_pdb(FIO_PATH("kb120.hdr")),
                 "gen_stricmp(\"ddb\", filename.extension().c_str() ) == 0");
}

TEST(BasicInfoDeathTest, BrokenPreconditionsAreFatal) {
    struct CASE {
        char const* what;
        std::function<void()> statement;
        char const* message;
    };
    CASE const cases[] = {
        {"null body", [] { DEV_BASIC_INFO{nullptr}; }, "body != NULL"},
        {"unset device", [] { DEV_BASIC_INFO(new DEV_BASIC_INFO_BODY).get_device_enum(); },
         "this->is_valid_enum_enum(key)"},
        {"enum object of an unset field",
         [] {
             DEV_BASIC_ENUM_DATA data(DEV_BASIC_INFO_ENUM_FAMILY);
             DEV_BASIC_INFO(new DEV_BASIC_INFO_BODY).get_enum_data(data);
         },
         "this->is_valid_enum_enum(key)"},
        {"key past MAX", [] { DEV_BASIC_INFO_BODY().set_int_data(int_key(89), 1); },
         "key >= 0 && key < DEV_BASIC_INFO_INT_DATA_MAX"},
        {"generic location kind", [] { DEV_BASIC_INFO_BODY().get_location_by_enum(DEV_LOCATION_GENERIC); },
         "location > DEV_LOCATION_INVALID && location < DEV_LOCATION_GENERIC"},
        {"generic element kind", [] { DEV_BASIC_INFO_BODY().get_element_by_enum(DEV_ELEMENT_GENERIC); },
         "element > DEV_ELEMENT_INVALID && element < DEV_ELEMENT_GENERIC"},
        {"routing type past the end",
         [] { DEV_BASIC_INFO_BODY().get_element_by_cdb_re_type(CDB_RE_ILLEGAL_TYPE); },
         "re < CDB_RE_ILLEGAL_TYPE"},
        {"negative routing type",
         [] { DEV_BASIC_INFO_BODY().add_to_elements_by_cdb_re_type(static_cast<CDB_RE_TYPE>(-1), nullptr); },
         "re < CDB_RE_ILLEGAL_TYPE"},
        {"element id", [] { DEV_BASIC_INFO_BODY().get_element_by_id(0); },
         "id >= 0 && id < static_cast<int>(this->m_elements.size())"},
        {"location id", [] { DEV_BASIC_INFO_BODY().get_location_by_id(-1); },
         "id >= 0 && id < static_cast<int>(this->m_locations.size())"},
        {"element name taken",
         [] {
             DEV_BASIC_INFO_BODY body;
             body.add_element(make_element(DEV_ELEMENT_LAB, "LAB").release());
             body.add_element(make_element(228, "LAB").release());
         },
         "A different element with key LAB already exists in the hash table!"},
        {"location name taken",
         [] {
             DEV_BASIC_INFO_BODY body;
             body.add_location(make_location(location_kind(2), "ROW").release());
             body.add_to_locations_by_string_hash("ROW", make_location(location_kind(3)).release());
         },
         "A different location with key ROW already exists in the hash table!"},
        {"port name taken",
         [] {
             DEV_BASIC_INFO_BODY body;
             body.add_to_ports_by_string_hash("clk", make_input_port(DB_IPORT_CLK, "clk").release());
             body.add_to_ports_by_string_hash("clk", make_input_port(DB_IPORT_CLK, "clk").release());
         },
         "A different port with key clk already exists in the hash table!"},
        {"routing type taken",
         [] {
             DEV_BASIC_INFO_BODY body;
             DEV_ELEMENT_DESC* const lab = make_element(DEV_ELEMENT_LAB).release();
             body.add_element(lab);
             body.add_to_elements_by_cdb_re_type(static_cast<CDB_RE_TYPE>(7), lab);
             body.add_to_elements_by_cdb_re_type(static_cast<CDB_RE_TYPE>(7), lab);
             body.add_to_elements_by_cdb_re_type(static_cast<CDB_RE_TYPE>(7), make_element(228).release());
         },
         "A different element with the same key already exists in the m_elements_by_cdb_re vector !"},
        {"element of no kind",
         [] { DEV_BASIC_INFO_BODY().add_element(new DEV_ELEMENT_DESC(new DEV_ELEMENT_DESC_BODY)); },
         "this->is_valid_int_enum(key)"},
        {"null transient body", [] { DEV_BASIC_INFO_BODY::set_transient_data(nullptr); },
         "hdr_info_body != 0"},
        {"unknown part name",
         [] {
             DEV_BASIC_INFO_BODY body;
             body.set_string_data(DEV_BASIC_INFO_STRING_PART_NAME, "generic");
             DEV_BASIC_INFO_BODY::set_transient_data(&body);
         },
         "Invalid part name generic"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FATAL(c.statement(), c.message);
    }
}

} // namespace
