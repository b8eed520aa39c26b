/*
 * Tests the text form of the pad database in both directions. Reading starts from small files in a
 * temporary folder, with includes, descriptors and rules, and checks the typed values that end up
 * in the body. Writing starts from a database built in code and compares the dump, plain and
 * compressed, with text worked out by hand. Table-driven cases feed bad files to the same read
 * helper and expect the run to end with a given message. That helper sets no device, so the
 * successful reads contain no pad blocks.
 */
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/pads/dev_pad_parser.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <zlib.h>

using testing::ElementsAre;

namespace {

std::string const s_rule(55, '#');
// A key picked by number; the dump spells it INT_KEY_7, which covers the numbered form of a key
// name.
constexpr auto s_key_7 = static_cast<DEV_PAD_INT_DATA_ENUM>(7);

// Reads into a fresh body that has no device. Paths are relative, so callers create their
// TEMPORARY_FOLDER first and write the files there.
std::unique_ptr<DEV_PAD_INFO_BODY> read_pads(std::string const& path) {
    auto body = std::make_unique<DEV_PAD_INFO_BODY>(0);
    body->read_pad_file(FIO_PATH(path));
    return body;
}

/// Values, descriptors and rules; no pad block, which would ask the device how it names its pads.
char const* const s_device_values = R"(# device-wide values
INT_BANK_COUNT = 4
BOOL_HAS_HSSI_PADS = false
VEC_STRING_BANK_NAMES = {"bank 3A", 3B}
VEC_INT_VREF_PADS = {SSTL_15, 4}
2D_INT_BANK_DEFAULT_STANDARDS = {
   { 1, LVCMOS_33 }
   {2 3}}
io_standard SSTL15_A
	INT_IO_STANDARD = SSTL_15
	CURRENT_SET = 8MA, 3
	REAL_VCC_CURRENT[8MA] = 20
	REAL_GND_CURRENT[3] = -20
end
include "more/rules.pad"
	BOOL_IS_WARNING = true
end
io_standard SSTL15_A
	STRING_USER_NAME = "SSTL-15 class I"
end
)";

// Ends inside an open io_rule block and without a final newline: the including file supplies
// BOOL_IS_WARNING and the closing end. INT_IO_STANDARD = 10 spells SSTL_15 by its number, which
// the test shows by looking the descriptor up under that name.
char const* const s_included_rules = R"(io_standard SSTL15_B
	INT_IO_STANDARD = 10
	BOOL_IS_DEFAULT = true
end

io_rule OUTPUTS_NEAR_PLL
	INT_CODE = 7)";

TEST(PadText, DeviceValuesDescriptorsAndRulesReadAsWritten) {
    TEMPORARY_FOLDER const folder;
    write_file("device/pads.pad", s_device_values);
    write_file("device/more/rules.pad", s_included_rules);
    auto const db = read_pads("device/pads.pad");
    EXPECT_EQ(db->get_int_data(DEV_PAD_INFO_INT_BANK_COUNT), 4);
    EXPECT_TRUE(db->is_valid_bool_enum(DEV_PAD_INFO_BOOL_HAS_HSSI_PADS));
    EXPECT_FALSE(db->get_bool_data(DEV_PAD_INFO_BOOL_HAS_HSSI_PADS));
    EXPECT_THAT(db->get_vec_string_data(DEV_PAD_INFO_VEC_STRING_BANK_NAMES), ElementsAre("bank 3A", "3B"));
    EXPECT_THAT(db->get_vec_int_data(DEV_PAD_INFO_VEC_INT_VREF_PADS),
                ElementsAre(DEV_IO_STANDARD_SSTL_15, 4));
    EXPECT_THAT(db->get_2d_int_data(DEV_PAD_INFO_2D_INT_BANK_DEFAULT_STANDARDS),
                ElementsAre(ElementsAre(1, DEV_IO_STANDARD_LVCMOS_33), ElementsAre(2, 3)));

    ASSERT_EQ(db->get_io_standard_descs().size(), 2u) << "a descriptor opened twice is one descriptor";
    DEV_IO_STANDARD_DESC const* const first = db->get_io_standard_by_string("SSTL15_A");
    // The file says 8MA, 3. The number 3 is the value of 8MA, so the set holds it twice:
    // duplicates stay. In the same way REAL_GND_CURRENT[3] is found below under 8MA.
    EXPECT_THAT(first->get_current_set(), ElementsAre(DEV_CURRENT_STRENGTH_8MA, DEV_CURRENT_STRENGTH_8MA));
    EXPECT_EQ(first->get_real_vcc_current(DEV_CURRENT_STRENGTH_8MA), 20);
    EXPECT_EQ(first->get_real_gnd_current(DEV_CURRENT_STRENGTH_8MA), -20);
    // Comes from the second io_standard SSTL15_A block, while the currents above came from the
    // first: reopening a descriptor adds to it and does not start over.
    EXPECT_EQ(first->get_string_data(DEV_IO_STANDARD_DESC_STRING_USER_NAME), "SSTL-15 class I");
    // Both descriptors carry SSTL_15; SSTL15_B is chosen because it has BOOL_IS_DEFAULT.
    EXPECT_EQ(db->get_default_desc_for_io_standard(DEV_IO_STANDARD_SSTL_15),
              db->get_io_standard_by_string("SSTL15_B"));
    EXPECT_THAT(db->get_io_standard_enums(), ElementsAre(DEV_IO_STANDARD_SSTL_15));

    // The rule block opened in the included file goes on in the including one.
    DEV_IO_RULE const* const rule = db->get_io_rule_by_enum(DEV_IO_RULE_OUTPUTS_NEAR_PLL);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->get_string_data(DEV_IO_RULE_STRING_RULE_ID), "7_000006");
    EXPECT_TRUE(rule->get_bool_data(DEV_IO_RULE_BOOL_IS_WARNING));
}

TEST(PadText, WithTheTextSettingAPathLoadsThePadTextBesideItsArchive) {
    TEMPORARY_FOLDER const folder;
    write_file("device/pads.pad", s_device_values);
    write_file("device/more/rules.pad", s_included_rules);
    DEV_PAD_INFO handle(new DEV_PAD_INFO_BODY(0));
    DEV_PAD_INFO_BODY const* const body = handle.get_body();
    cfg_set_value("dev_load_pad_info_from_ascii", "on");
    // Only the .pad texts are on disk, yet the caller asks for pads.ddb, so success means that the
    // text with the same stem was taken.
    EXPECT_TRUE(handle.load_data(FIO_PATH("device/pads.ddb")));
    EXPECT_EQ(handle.get_body(), body) << "text fills the body that the handle has";
    EXPECT_EQ(handle.get_int_data(DEV_PAD_INFO_INT_BANK_COUNT), 4);
    // The setting belongs to no object of this test and would otherwise stay on for tests that run
    // later in the process.
    cfg_set_value("dev_load_pad_info_from_ascii", "");
}

/// A database that shows every line form of the writer.
std::unique_ptr<DEV_PAD_INFO_BODY> written_device() {
    auto db = std::make_unique<DEV_PAD_INFO_BODY>(0);
    db->set_int_data(DEV_PAD_INFO_INT_PAD_COUNT, 2);
    db->set_bool_data(DEV_PAD_INFO_BOOL_HAS_HSSI_PADS, true);
    // The pads are built on the default body while it is still empty; it is filled in further
    // down. The dump nevertheless shows INT_KEY_7 = 3 for pad 0 and STRING_LOCATION for both pads,
    // so pads look their defaults up when asked and hold no early copy.
    for (int i = 0; i < 2; ++i)
        db->add_pad(new DEV_PAD(new DEV_PAD_BODY(db->get_default_pad_body())));
    db->set_int_data(DEV_PAD_INFO_INT_DEFAULT_IO_STANDARD, DEV_IO_STANDARD_LVCMOS_33);
    db->set_vec_string_data(DEV_PAD_INFO_VEC_STRING_BANK_NAMES, {"3A", "3B"});
    db->set_vec_int_data(DEV_PAD_INFO_VEC_INT_VREF_PADS, {DEV_IO_STANDARD_SSTL_15, 4, 5});
    db->set_2d_int_data(DEV_PAD_INFO_2D_INT_BANK_DEFAULT_STANDARDS, {{1, DEV_IO_STANDARD_LVCMOS_33}, {}});

    auto* const lvcmos = new DEV_IO_STANDARD_DESC_BODY;
    lvcmos->set_string_data(DEV_IO_STANDARD_DESC_STRING_NAME, "LVCMOS33");
    lvcmos->set_int_data(DEV_IO_STANDARD_DESC_INT_IO_STANDARD, DEV_IO_STANDARD_LVCMOS_33);
    lvcmos->set_bool_data(DEV_IO_STANDARD_DESC_BOOL_IS_DEFAULT, true);
    lvcmos->add_current_enum(DEV_CURRENT_STRENGTH_4MA);
    lvcmos->set_real_vcc_current(DEV_CURRENT_STRENGTH_4MA, 12);
    lvcmos->set_real_gnd_current(DEV_CURRENT_STRENGTH_4MA, -4);
    db->add_io_standard(new DEV_IO_STANDARD_DESC(lvcmos));
    db->fill_in_io_standard_enums();

    auto* const rule = new DEV_IO_RULE_BODY;
    rule->set_int_data(DEV_IO_RULE_INT_RULE, DEV_IO_RULE_BANK_VCCIO_MATCH);
    rule->set_int_data(DEV_IO_RULE_INT_LIMIT, 8);
    rule->set_bool_data(DEV_IO_RULE_BOOL_IS_WARNING, false);
    db->add_io_rule(new DEV_IO_RULE(rule));

    DEV_PAD_BODY* const defaults = db->get_default_pad_body();
    defaults->set_bool_data(DEV_PAD_BOOL_IS_USER_IO, true);
    defaults->set_int_data(s_key_7, 3);
    defaults->set_string_data(DEV_PAD_STRING_LOCATION, "bank 3");

    DEV_PAD_BODY* const first = db->get_pad(0)->get_body();
    first->add_io_standard(db->get_io_standard_descs()[0]);
    // Equals the default, so the dump of pad 0 has no such line; pad 1 stores false, which
    // differs, and gets one. Int and string values are treated otherwise: INT_KEY_7 = 3 and
    // STRING_LOCATION are printed for pad 0 although they come from the defaults.
    first->set_bool_data(DEV_PAD_BOOL_IS_USER_IO, true);
    first->set_bool_data(DEV_PAD_BOOL_IS_DIFFERENTIAL_P, true);
    first->set_string_data(DEV_PAD_STRING_PAD_NAME, "A1");
    DEV_STRING_TABLE aliases;
    aliases["in"] = "datain";
    first->set_string_hash_data(DEV_PAD_STRING_HASH_PORT_ALIASES, aliases);
    // Added as 100, then 5: the pad block keeps that order in its INT_GLOBAL_ID lines, while the
    // reference map at the end of the dump lists { 5 100 }, sorted.
    db->add_to_ids_by_global_id_hash(100, 0, true);
    db->add_to_ids_by_global_id_hash(5, 0, true);

    DEV_PAD_BODY* const second = db->get_pad(1)->get_body();
    second->set_bool_data(DEV_PAD_BOOL_IS_USER_IO, false);
    second->set_int_data(s_key_7, 9);
    second->set_string_data(DEV_PAD_STRING_PAD_NAME, "B1");
    second->set_2d_int_data(DEV_PAD_2D_INT_STANDARD_VOLTAGES, {{DEV_IO_STANDARD_SSTL_15, 1500}});
    // B1 goes in before A1, yet the reference list prints A1 first: it follows the names, not the
    // order of adding.
    db->add_to_ids_by_string_hash("B1", 1);
    db->add_to_ids_by_string_hash("A1", 0);
    return db;
}

/// Worked out by hand from written_device().
std::string const s_written =
    s_rule + "\n### PAD info - ASCII dump by DEV\n" + s_rule + "\n" + R"(BOOL_HAS_HSSI_PADS = true
INT_PAD_COUNT = 2
INT_DEFAULT_IO_STANDARD = LVCMOS_33
VEC_STRING_BANK_NAMES = {"3A", "3B"}
VEC_INT_VREF_PADS = {SSTL_15, 4, 5}
2D_INT_BANK_DEFAULT_STANDARDS = {
	{ 1 LVCMOS_33 }
	{ }}

io_standard LVCMOS33
	CURRENT_SET = 4MA
	REAL_VCC_CURRENT[4MA] = 12
	REAL_GND_CURRENT[4MA] = -4
	BOOL_IS_DEFAULT = true
	INT_IO_STANDARD = LVCMOS_33
	STRING_NAME = "LVCMOS33"
end

io_rule BANK_VCCIO_MATCH
	BOOL_IS_WARNING = false
	INT_RULE = BANK_VCCIO_MATCH
	INT_LIMIT = 8
end

default_pad
	BOOL_IS_USER_IO = true
	INT_KEY_7 = 3
	STRING_LOCATION = "bank 3"
end

pad 0
	IO_STANDARDS = LVCMOS33
	BOOL_IS_DIFFERENTIAL_P = true
	INT_GLOBAL_ID = 100
	INT_GLOBAL_ID = 5
	INT_KEY_7 = 3
	STRING_LOCATION = "bank 3"
	STRING_PAD_NAME = "A1"
	STRING_HASH_PORT_ALIASES = {
		"in" -> "datain"}
end

pad 1
	BOOL_IS_USER_IO = false
	INT_KEY_7 = 9
	STRING_LOCATION = "bank 3"
	STRING_PAD_NAME = "B1"
	2D_INT_STANDARD_VOLTAGES = {
		{ SSTL_15 1500 }}
end

# GIDs -> pad_id map for your reference
# { 5 100 } -> 0


# String -> PAD id for your reference
# {  "A1" } -> 0 
# {  "B1" } -> 1 


)";

TEST(PadText, TheWriterSpellsEveryFormAsWorkedOutByHand) {
    TEMPORARY_FOLDER const folder;
    auto const db = written_device();
    // With 0 as the second argument the file is plain text; the 9 used below gives the same text
    // as a zlib stream.
    db->write_pad_file(FIO_PATH("written.pad"), 0);
    EXPECT_EQ(read_file("written.pad"), s_written);

    db->write_pad_file(FIO_PATH("packed.pad"), 9);
    std::string const packed = read_file("packed.pad");
    // The 64 spare bytes let a slightly longer text inflate and then show as a difference.
    // uncompress takes size as the capacity and returns the real length in it.
    std::string inflated(s_written.size() + 64, '\0');
    uLongf size = inflated.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                         reinterpret_cast<Bytef const*>(packed.data()), packed.size()),
              Z_OK);
    inflated.resize(size);
    EXPECT_EQ(inflated, s_written);
}

TEST(PadText, AFileThatCannotBeWrittenIsFatalAndNamesIt) {
    TEMPORARY_FOLDER const folder;
    auto const db = written_device();
    EXPECT_FATAL(db->write_pad_file(FIO_PATH("no/such/folder/x.pad"), 0), "no/such/folder/x.pad");
    // Built without the 0 that the other bodies get, this one reaches the writer with no default
    // pad body, and that is what the writer stops at.
    DEV_PAD_INFO_BODY without_default;
    without_default.set_int_data(DEV_PAD_INFO_INT_PAD_COUNT, 0);
    EXPECT_FATAL(without_default.write_pad_file(FIO_PATH("x.pad"), 0), "pad_body != NULL");
}

// One bad file and the way it must fail: m_text is written as bad.pad, m_error is the fatal
// message and m_logged the text expected in the log. m_logged is empty in rows that ask for no
// position in a file.
struct BAD_FILE {
    char const* m_name;
    char const* m_text;
    char const* m_logged;
    char const* m_error;
};

constexpr BAD_FILE s_bad_pad_files[] = {
    {"NegativePadCount", "INT_PAD_COUNT = -1\n", "line number 1 -", "Invalid int value: \"-1\""},
    {"PadBeforeTheCount", "pad 0\n", "", "Key not defined in data file: INT_PAD_COUNT"},
    {"PadPastTheCount", "INT_PAD_COUNT = 2\npad 2\n", "",
     "ERROR: Ignoring pad 2 as PAD_INFO only has 2 pads"},
    {"PadLabelOfLetters", "INT_PAD_COUNT = 1\npad x\n", "", "ERROR: pad label should be an integer number!"},
    {"NegativePadLabel", "INT_PAD_COUNT = 1\npad -1\n", "line number 2 -",
     "Syntax error in file bad.pad, line 2: pad -1"},
    {"SecondPadCount", "INT_PAD_COUNT = 1\nINT_PAD_COUNT = 1\n", "line number 2 -",
     "new_id [0] must be equal to pad->get_id [1] -- (INT_PAD_COUNT = 1). Perhaps you've already created all "
     "the pads "
     "but are duplicating the work."},
    {"OpenerInsideABlock", "io_standard A\nio_rule VREF_PER_BANK\n", "line number 2 -",
     "Embedded definitions not allowed!"},
    {"EndAtFileLevel", "\nend\n", "line number 2 -", "Syntax error in file bad.pad, line 2: end"},
    {"UnknownRule", "io_rule NO_SUCH_RULE\n", "", "::dstr_exists_dev_io_rule_enum_by_string(name.c_str())"},
    {"CapitalTrue", "BOOL_HAS_HSSI_PADS = True\n", "line number 1 -", "Invalid boolean value: True"},
    {"BadBoolOfNoKey", "BOOL_NO_SUCH_KEY = yes\n", "line number 1 -", "Invalid boolean value: yes"},
    {"UnknownBoolKey", "BOOL_NO_SUCH_KEY = true\n", "line number 1 -",
     "Invalid boolean key: BOOL_NO_SUCH_KEY"},
    {"IntOfLetters", "INT_BANK_COUNT = four\n", "line number 1 -", "Invalid int value: \"four\""},
    {"CommentAfterAValue", "STRING_DEVICE_NAME = \"a\" # note\n", "line number 1 -",
     "Syntax error in file bad.pad, line 1: STRING_DEVICE_NAME = \"a\" # note"},
    {"NameWhereANumberBelongs", "VEC_INT_VREF_PADS = {SSTL_15, LVDS}\n", "line number 1 -",
     "Invalid VEC_INT value: LVDS"},
    {"AfterSixLinesOfRows", "2D_INT_BANK_DEFAULT_STANDARDS = {\n{1 2}\n{3 4}\n{5 6}\n{7 8}\n{9 10}}\nbogus\n",
     "line number 7 -", "Syntax error in file bad.pad, line 7: bogus"},
    {"BadRow", "2D_INT_BANK_DEFAULT_STANDARDS = {{1, x}}\n", "line number 1 -",
     "Invalid 2D_INT value: {{1, x}}"},
    {"UnknownCurrent", "io_standard A\n\tCURRENT_SET = 99MA\nend\n", "line number 2 -",
     "Invalid current value: 99MA"},
    {"StandardWithoutDefault", "io_standard A\n\tINT_IO_STANDARD = LVDS\nend\n", "",
     "IO standard LVDS does not have a default descriptor!"},
    {"DescriptorWithoutStandard", "io_standard A\nend\n", "",
     "io_std_enum > DEV_IO_STANDARD_INVALID && io_std_enum < DEV_IO_STANDARD_MAX"},
    {"InsideAnIncludedFile", "INT_BANK_COUNT = 1\ninclude \"sub/more.pad\"\n",
     "sub/more.pad, line number 4 -", "Invalid int key: INT_BOGUS"},
    {"SyntaxErrorInAFolder", "include \"sub/odd.pad\"\n",
     "sub/odd.pad, line number 1 - Syntax error in file odd.pad,",
     "Syntax error in file odd.pad, line 1: end"},
    {"IncludeCycle", "include \"sub/loop.pad\"\n", "sub/loop.pad, line number 1 -",
     "again while it is still being read"},
    {"PadLineWithoutDevice", "INT_PAD_COUNT = 1\ndefault_pad\n\tBOOL_IS_USER_IO = true\nend\n", "",
     "this->m_pad_info->get_device() != NULL"},
};

class BadPadFile : public testing::TestWithParam<BAD_FILE> {};

TEST_P(BadPadFile, EndsTheRunNamingTheLine) {
    TEMPORARY_FOLDER const folder;
    write_file("bad.pad", GetParam().m_text);
    write_file("sub/more.pad", "\n\nio_standard X\nINT_BOGUS = 1\n");
    write_file("sub/loop.pad", "include \"../bad.pad\"\n");
    write_file("sub/odd.pad", "end\n");
    EXPECT_FATAL_LOGGED(read_pads("bad.pad"), GetParam().m_logged, GetParam().m_error);
}

INSTANTIATE_TEST_SUITE_P(Files, BadPadFile, testing::ValuesIn(s_bad_pad_files),
                         [](auto const& info) { return std::string(info.param.m_name); });

// Unlike in the PadLineWithoutDevice row, a device is present here, but its fresh body has no
// basic info; INT_BANK = 2 must stop at that second check.
TEST(PadText, EveryLineOfAPadBlockNeedsTheDevicesBasicInfo) {
    TEMPORARY_FOLDER const folder;
    write_file("bad.pad", "INT_PAD_COUNT = 1\npad 0\n\tINT_BANK = 2\nend\n");
    // Declared before the body, which is given a pointer to it, so that the device is destroyed
    // last.
    DEV_DEVICE device(new DEV_DEVICE_BODY);
    auto body = std::make_unique<DEV_PAD_INFO_BODY>(0);
    body->set_device(&device);
    EXPECT_FATAL(body->read_pad_file(FIO_PATH("bad.pad")),
                 "this->m_pad_info->get_device()->get_basic_info() != NULL");
}

TEST(PadText, AMissingFileIsFatal) {
    TEMPORARY_FOLDER const folder;
    EXPECT_FATAL(read_pads("none.pad"), "File: none.pad does not exist!");
    // A relative include is taken from the including file's folder, simplified.
    write_file("top/pads.pad", "include \"sub/../none.pad\"\n");
    // The folder top/sub does not exist. The path is still shortened to top/none.pad, so sub/.. is
    // removed from the text without asking the disk.
    EXPECT_FATAL(read_pads("top/pads.pad"), "File: top/none.pad does not exist!");
}

} // namespace
