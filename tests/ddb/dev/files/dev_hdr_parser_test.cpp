#include "ddb/dev/files/dev_archive.h"
#include "ddb/dev/files/dev_hdr_parser.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "host/core/cfg_settings.h"
#include "host/core/gen_installation.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Every kind of value, a table whose cells are named by column, a GENERIC location found by its alias, a
/// location and a port that two elements share, and an element filed under its routing-element type.
constexpr char s_basic_info[] = R"(# An invented device
ENUM_DEVICE = KB120
ENUM_FAMILY = KORBANEL
BOOL_KEY_7 = true
  INT_KEY_3 =   -12
STRING_PART_NAME = "KB120F484C2"
2D_INT_ELEMENT_PLACEMENTS = {
	{ LAB X Y }
	{ }
	{ MLAB 13 SUB_LOC }}

location X
	INT_KEY_2 = 40
end
location Y
end
location SUB_LOC
	BOOL_KEY_1 = false
end
location CARRY_IN
	STRING_KEY_4 = "CIN"
end
port DATAA
	INT_INPUT_PORT_TYPE = IPORT_DATAA
end
port COMBOUT
	INT_OUTPUT_PORT_TYPE = 1
	STRING_KEY_2 = "sum out"
end
element LAB
	LOCATIONS = X, Y
	PORTS = DATAA, COMBOUT
	BOOL_IS_MULTI_PURPOSE = false
	INT_CDB_RE_TYPE = 14
	STRING_ALIAS = "LAB_ALIAS"
	2D_INT_MULTI_PURPOSE_TYPES = {{MLAB, 2}}
end
element MLAB
	LOCATIONS = X,SUB_LOC
	PORTS = DATAA
end
)";

/// What the writer makes of it, worked out by hand: ports in the order of their name table's buckets
/// (COMBOUT hashes to bucket 32 of 61, DATAA to 56), numbers that have names written as names.
constexpr char s_written[] = R"(#######################################################
### Basic info (HDR file) - ASCII dump by DEV
#######################################################
BOOL_KEY_7 = true
INT_KEY_3 = -12
ENUM_DEVICE = KB120
ENUM_FAMILY = KORBANEL
STRING_PART_NAME = "KB120F484C2"
2D_INT_ELEMENT_PLACEMENTS = {
	{ LAB X Y }
	{ }
	{ MLAB X SUB_LOC }}
location X
	INT_LOCATION_TYPE = X
	INT_KEY_2 = 40
	STRING_DEBUG_NAME = "X"
end

location Y
	INT_LOCATION_TYPE = Y
	STRING_DEBUG_NAME = "Y"
end

location SUB_LOC
	BOOL_KEY_1 = false
	INT_LOCATION_TYPE = SUB_LOC
	STRING_DEBUG_NAME = "SUB_LOC"
end

location CARRY_IN
	INT_LOCATION_TYPE = 23
	STRING_DEBUG_NAME = "CARRY_IN"
	STRING_KEY_4 = "CIN"
end

port COMBOUT
	INT_OUTPUT_PORT_TYPE = OPORT_COMBOUT
	STRING_DEBUG_NAME = "COMBOUT"
	STRING_KEY_2 = "sum out"
end

port DATAA
	INT_INPUT_PORT_TYPE = IPORT_DATAA
	STRING_DEBUG_NAME = "DATAA"
end

element LAB
	LOCATIONS = X, Y
	PORTS = DATAA, COMBOUT
	BOOL_IS_MULTI_PURPOSE = false
	INT_ELEMENT_TYPE = LAB
	INT_CDB_RE_TYPE = 14
	STRING_DEBUG_NAME = "LAB"
	STRING_ALIAS = "LAB_ALIAS"
	2D_INT_MULTI_PURPOSE_TYPES = {
		{ MLAB 2 }}
end

element MLAB
	LOCATIONS = X, SUB_LOC
	PORTS = DATAA
	INT_ELEMENT_TYPE = MLAB
	STRING_DEBUG_NAME = "MLAB"
end

)";

std::unique_ptr<DEV_BASIC_INFO_BODY> read_hdr(std::string const& path) {
    auto body = std::make_unique<DEV_BASIC_INFO_BODY>();
    DEV_HDR_PARSER(body.get()).read(path);
    return body;
}

std::string written(DEV_BASIC_INFO_BODY* body, int level = 0) {
    EXPECT_TRUE(DEV_HDR_PARSER(body).write("written.hdr", level));
    return read_file("written.hdr");
}

TEST(HdrReader, ReadsValuesAndDescriptorsWithTheirLookups) {
    write_file("device.hdr", s_basic_info);
    auto const body = read_hdr("device.hdr");

    EXPECT_EQ(body->get_device_enum(), DEV_DEVICE_ENUM(380));
    EXPECT_EQ(body->get_external_family_enum(), DEV_FAMILY_KORBANEL);
    EXPECT_TRUE(body->get_bool_data(DEV_BASIC_INFO_BOOL_DATA_ENUM(7)));
    EXPECT_EQ(body->get_int_data(DEV_BASIC_INFO_INT_DATA_ENUM(3)), -12);
    EXPECT_EQ(body->get_string_data(DEV_BASIC_INFO_STRING_PART_NAME), "KB120F484C2");
    EXPECT_EQ(body->get_2d_int_data(DEV_BASIC_INFO_2D_INT_ELEMENT_PLACEMENTS),
              (DEV_2D_INT_ARRAY{{227, 13, 14}, {}, {228, 13, 15}}));

    ASSERT_EQ(body->get_location_descs().size(), 4u);
    DEV_LOCATION_DESC* const x = body->get_location_by_enum(DEV_LOCATION_X);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->get_int_data(DEV_LOCATION_DESC_INT_DATA_ENUM(2)), 40);
    DEV_LOCATION_DESC* const carry = body->get_location_by_string("CARRY_IN");
    ASSERT_NE(carry, nullptr);
    EXPECT_EQ(carry->get_int_data(DEV_LOCATION_DESC_INT_LOCATION_TYPE), DEV_LOCATION_GENERIC);
    EXPECT_EQ(body->get_location_by_string("CIN"), carry) << "STRING key 4 is also a lookup name";

    DEV_ELEMENT_DESC* const lab = body->get_element_by_enum(DEV_ELEMENT_LAB);
    DEV_ELEMENT_DESC* const mlab = body->get_element_by_enum(DEV_ELEMENT_MLAB);
    ASSERT_NE(lab, nullptr);
    ASSERT_NE(mlab, nullptr);
    EXPECT_EQ(body->get_element_by_cdb_re_type(CDB_RE_TYPE(14)), lab);
    EXPECT_EQ(body->get_element_by_string("LAB_ALIAS"), lab);
    EXPECT_EQ(body->get_element_by_id(1), mlab);
    EXPECT_EQ(lab->get_2d_int_data(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES),
              (DEV_2D_INT_ARRAY{{228, 2}}));
    EXPECT_THAT(lab->get_location_enums(), ElementsAre(DEV_LOCATION_X, DEV_LOCATION_Y));
    EXPECT_EQ(mlab->get_location_descs().front(), x) << "one location, shared";

    DEV_PORT_DESC* const dataa = body->get_port_by_string("DATAA");
    ASSERT_NE(dataa, nullptr);
    EXPECT_EQ(dataa->get_int_data(DEV_PORT_DESC_INT_INPUT_PORT_TYPE), DB_IPORT_DATAA);
    EXPECT_THAT(lab->get_port_descs(), ElementsAre(dataa, body->get_port_by_string("COMBOUT")));
    EXPECT_EQ(mlab->get_port_descs().front(), dataa) << "one port, shared";
    EXPECT_EQ(lab->get_port_by_output_type(DB_OPORT_COMBOUT), body->get_port_by_string("COMBOUT"));
}

TEST(HdrWriter, WritesWhatWasWorkedOutByHand) {
    write_file("device.hdr", s_basic_info);
    auto const body = read_hdr("device.hdr");
    EXPECT_EQ(written(body.get()), s_written);
}

TEST(HdrWriter, WrittenFileReadsBackToTheSameBodyAtEveryLevel) {
    write_file("device.hdr", s_basic_info);
    auto const body = read_hdr("device.hdr");
    for (int const level : {0, 1, 9}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(DEV_HDR_PARSER(body.get()).write("again.hdr", level));
        DEBUG_LOG log("DEV");
        auto const again = read_hdr("again.hdr");
        EXPECT_EQ(written(again.get()), s_written);
        EXPECT_THAT(log.lines(), testing::Contains(HasSubstr(
                                     "Ignored DEBUG_NAME of DATAA - debug names set automatically only")));
    }
}

TEST(HdrWriter, UnwritablePathGivesFalse) {
    DEV_BASIC_INFO_BODY body;
    DEBUG_LOG log("DEV");
    EXPECT_FALSE(DEV_HDR_PARSER(&body).write("no/such/folder/x.hdr", 9));
    EXPECT_THAT(log.lines(), testing::Contains(HasSubstr("no/such/folder/x.hdr")));
}

TEST(HdrWriter, EmptyBodyGivesTheHeaderAndGenericDevicesNoLine) {
    DEV_BASIC_INFO_BODY body;
    body.set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, DEV_DEVICE_GENERIC);
    body.set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_GENERIC);
    EXPECT_EQ(written(&body), "#######################################################\n"
                              "### Basic info (HDR file) - ASCII dump by DEV\n"
                              "#######################################################\n");
}

TEST(HdrWriter, ElementWithoutLocationsOrPortsHasNoListLines) {
    DEV_BASIC_INFO_BODY body;
    DEV_HDR_PARSER(&body).get_or_create_element("LAB");
    EXPECT_EQ(written(&body), "#######################################################\n"
                              "### Basic info (HDR file) - ASCII dump by DEV\n"
                              "#######################################################\n"
                              "element LAB\n"
                              "\tINT_ELEMENT_TYPE = LAB\n"
                              "\tSTRING_DEBUG_NAME = \"LAB\"\n"
                              "end\n\n");
}

TEST(HdrReader, BlocksOfOneNameAddToTheFirst) {
    write_file("twice.hdr", "location X\nINT_KEY_2 = 1\nend\nlocation X\nINT_KEY_3 = 2\nend\n"
                            "port P\nINT_INPUT_PORT_TYPE = 1\nend\nport P\nBOOL_KEY_0 = true\nend\n");
    DEBUG_LOG log("DEV");
    auto const body = read_hdr("twice.hdr");
    ASSERT_EQ(body->get_location_descs().size(), 1u);
    EXPECT_EQ(body->get_location_descs()[0]->get_int_data(DEV_LOCATION_DESC_INT_DATA_ENUM(3)), 2);
    EXPECT_TRUE(body->get_port_by_string("P")->get_bool_data(DEV_PORT_DESC_BOOL_DATA_ENUM(0)));
    EXPECT_THAT(log.lines(),
                testing::Contains("Warning: overwriting (or adding to) the previous data for port P"));
}

TEST(HdrReader, IncludeReadsAtTopLevelAndGoesOnInTheBlock) {
    write_file("ports.hdr", "port CLK\n\tINT_INPUT_PORT_TYPE = IPORT_CLK\nend");
    write_file("device.hdr", "element LAB\ninclude \"ports.hdr\"\nPORTS = CLK\nend\n"
                             "include \"ports.hdr\"\n");
    auto const body = read_hdr("device.hdr");
    EXPECT_EQ(body->get_element_by_enum(DEV_ELEMENT_LAB)->get_port_by_input_type(DB_IPORT_CLK),
              body->get_port_by_string("CLK"));
}

TEST(HdrReader, EmptyFileChangesNothingAndAFileMayEndInABlock) {
    write_file("empty.hdr", "");
    auto const empty = read_hdr("empty.hdr");
    EXPECT_TRUE(empty->get_location_descs().empty());
    write_file("open.hdr", "element LAB\n2D_INT_MULTI_PURPOSE_TYPES = {\n{1, 2}}");
    auto const open = read_hdr("open.hdr");
    EXPECT_EQ(open->get_element_descs()[0]->get_2d_int_data(DEV_ELEMENT_DESC_2D_INT_MULTI_PURPOSE_TYPES),
              (DEV_2D_INT_ARRAY{{1, 2}}));
}

TEST(HdrReader, CheckDumpFollowsEveryReadWhenAskedFor) {
    // The setting is read on the first read of a process, so the reading runs in a new process, which runs
    // this test again from its start: the files lie where both find them.
    gen_set_veltrix_path(build_path("sample"));
    std::string const folder = build_path("tests/check_dump/");
    std::filesystem::remove_all(folder);
    write_file(folder + "ports.hdr", "port CLK\nINT_INPUT_PORT_TYPE = IPORT_CLK\nend\n");
    write_file(folder + "device.hdr", "include \"" + folder + "ports.hdr\"\ninclude \"" + folder +
                                          "blocked.hdr\"\nENUM_DEVICE = KB120\n");
    // A check dump that cannot be written is only logged.
    write_file(folder + "blocked.hdr", "");
    std::filesystem::create_directories(folder + "blockedverify.hdr");
    IN_FRESH_PROCESS(cfg_set_value("dev_dump_hdr_read", "on"); read_hdr(folder + "device.hdr"));
    // The included file's dump holds what the body held then: the port, but not yet the device.
    EXPECT_THAT(read_file(folder + "portsverify.hdr"),
                testing::AllOf(HasSubstr("port CLK"), testing::Not(HasSubstr("ENUM"))));
    EXPECT_THAT(read_file(folder + "deviceverify.hdr"),
                testing::AllOf(HasSubstr("port CLK"), HasSubstr("ENUM_DEVICE = KB120")));
    std::filesystem::remove_all(folder);
}

TEST(HdrReader, DataErrorsNameTheirReason) {
    struct CASE {
        char const* m_text;
        std::string m_reason;
    };
    CASE const cases[] = {
        {"element LAB\nport P\n", "Embedded definitions not allowed!"},
        {"port P\nBOOL_KEY_0 = true\nend\n",
         "Missing port type. Either INT_INPUT_PORT_TYPE xor INT_OUTPUT_PORT_TYPE is required"},
        {"port P\nINT_INPUT_PORT_TYPE = 1\nINT_OUTPUT_PORT_TYPE = 1\nend\n",
         "INT_INPUT_PORT_TYPE and INT_OUTPUT_PORT_TYPE are mutually exlusive. Set only one."},
        {"BOOL_NOT_A_KEY = yes\n", "Invalid boolean value: yes"},
        {"BOOL_NOT_A_KEY = true\n", "Invalid boolean key: BOOL_NOT_A_KEY"},
        {"INT_KEY_89 = 1\n", "Invalid int key: INT_KEY_89"},
        {"INT_KEY_3 = LAB\n", "Invalid int value: LAB"},
        {"element LAB\n\tINT_KEY_3 = nope\n",
         "Invalid int value nope (key INT_KEY_3, file bad.hdr, line 2: \tINT_KEY_3 = nope)"},
        {"ENUM_NOPE = 1\n", "Invalid int key: ENUM_NOPE"},
        {"ENUM_DEVICE = NOPE\n", "Invalid int value: NOPE"},
        {"STRING_NOPE = \"x\"\n", "Invalid string key: STRING_NOPE"},
        {"2D_INT_NOPE = {{1}}\n", "Invalid 2D_INT key: 2D_INT_NOPE"},
        {"2D_INT_ELEMENT_PLACEMENTS = {\n{ LAB }\n{ NOPE }}\n", "Invalid 2D_INT value: {{ LAB }{ NOPE }}"},
        {"location A\nend\nelement LAB\nLOCATIONS = A, B\n", "Invalid location type: B"},
        {"element LAB\nPORTS = Q\n", "Invalid port type: Q"},
        {"end\n", "Syntax error in file bad.hdr, line 1: end"},
        {"LOCATIONS = X\n", "Syntax error in file bad.hdr, line 1: LOCATIONS = X"},
        {"element LAB\nENUM_DEVICE = KB120\n", "Syntax error in file bad.hdr, line 2: ENUM_DEVICE = KB120"},
        {"location X\n2D_INT_KEY_1 = {}\n", "Syntax error in file bad.hdr, line 2: 2D_INT_KEY_1 = {}"},
        {"2D_INT_KEY_1 = {\n# ends the table\n{1}}\n", "Syntax error in file bad.hdr, line 3: {1}}"},
        {"STRING_PART_NAME = unquoted\n",
         "Syntax error in file bad.hdr, line 1: STRING_PART_NAME = unquoted"},
        {"element LAB\nINT_CDB_RE_TYPE = 1997\n", "re < CDB_RE_ILLEGAL_TYPE"},
        {"include \"bad.hdr\"\n", "Including bad.hdr again while it is still being read"},
    };
    for (auto const& [text, reason] : cases) {
        SCOPED_TRACE(text);
        write_file("bad.hdr", text);
        EXPECT_FATAL(read_hdr("bad.hdr"), reason);
    }
    EXPECT_FATAL(read_hdr("missing.hdr"), "File missing.hdr does not exist!");
    EXPECT_FATAL(DEV_HDR_PARSER().read("bad.hdr"), "this->m_basic_info != NULL");
}

TEST(HdrReader, FileThatIncludesItsIncluderStopsAtTheIncludeLine) {
    // The file is named the other way the second time; it is the same file all the same.
    write_file("outer.hdr", "include \"inner.hdr\"\n");
    write_file("inner.hdr", "# includes the file that includes it\n\ninclude \"./outer.hdr\"\n");
    EXPECT_FATAL_LOGGED(
        read_hdr("outer.hdr"),
        "parsing file inner.hdr, line number 3 - Including ./outer.hdr again while it is still "
        "being read",
        "Including ./outer.hdr again while it is still being read");
}

TEST(HdrReader, ReasonsNameTheDataFileWithoutItsFolder) {
    // As the data-file search hands it over: a full path. Only the logged "Error at" line carries it.
    std::string const full_path = (std::filesystem::current_path() / "kb120" / "bad.hdr").string();
    struct CASE {
        char const* m_text;
        char const* m_reason;
    };
    CASE const cases[] = {
        {"end\n", "Syntax error in file bad.hdr, line 1: end"},
        {"element LAB\n\tINT_KEY_3 = nope\n",
         "Invalid int value nope (key INT_KEY_3, file bad.hdr, line 2: \tINT_KEY_3 = nope)"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.m_text);
        write_file(full_path, c.m_text);
        EXPECT_FATAL_LOGGED(read_hdr(full_path), "parsing file " + full_path + ", line number ", c.m_reason);
    }
}

TEST(HdrReader, DataErrorsAreLoggedWithTheFileAndLine) {
    write_file("bad.hdr", "\nINT_KEY_3 = LAB\n");
    EXPECT_FATAL_LOGGED(read_hdr("bad.hdr"), "parsing file bad.hdr, line number 2 - Invalid int value: LAB",
                        "Invalid int value: LAB");
}

TEST(HdrWriter, PortsNeedExactlyOnePortType) {
    EXPECT_FATAL(
        {
            DEV_BASIC_INFO_BODY body;
            DEV_HDR_PARSER parser(&body);
            parser.get_or_create_port("P");
            parser.write("out.hdr", 0);
        },
        "Port P missing port type. Either INT_INPUT_PORT_TYPE xor INT_OUTPUT_PORT_TYPE is required");
    EXPECT_FATAL(
        {
            DEV_BASIC_INFO_BODY body;
            DEV_PORT_DESC* port = DEV_HDR_PARSER(&body).get_or_create_port("P");
            port->get_body()->set_int_data(DEV_PORT_DESC_INT_INPUT_PORT_TYPE, 1);
            port->get_body()->set_int_data(DEV_PORT_DESC_INT_OUTPUT_PORT_TYPE, 1);
            DEV_HDR_PARSER(&body).write("out.hdr", 0);
        },
        "Port P: INT_INPUT_PORT_TYPE and INT_OUTPUT_PORT_TYPE are mutually exlusive. Set only one.");
}

} // namespace
