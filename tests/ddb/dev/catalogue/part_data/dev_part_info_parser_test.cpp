// The "part_info" text: reading a hand-written file, writing it back in the one form, the archive of the
// same data, and the errors that stop a read.

#include "ddb/dev/catalogue/dev_part_info.h"
#include "ddb/dev/catalogue/dev_part_info_parser.h"
#include "ddb/dev/catalogue/dev_voltage_info.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A discrete bank supply, written in two blocks, and a continuous core supply.
constexpr char HAND_WRITTEN[] = R"(# Part data of an invented part
INT_KEY_0 = 12
BOOL_KEY_1 = true

power_supply VCCIO
	2D_INT_DISCRETE_VOLTAGES = {{1800, 2500, 3300}}
	STRING_DISPLAY_TEXT = "Bank supply"
	BOOL_KEY_0 = false
	ENUM_SHARES_PINS_WITH = VCCPD
end
ENUM_KEY_0 = 3
STRING_KEY_1 = "rev B"
2D_INT_KEY_2 = {
	{ 1 2 }
	{ 3 }}
power_supply VCC
	INT_CONTINUOUS_VOLTAGE = 850
	2D_INT_CONTINUOUS_RANGE = {{800 900}}
	2D_INT_POWER_REGIONS = {{0}}
end
power_supply VCCIO
	2D_INT_VOLTAGE_OPTION = {{2}}
	2D_INT_POWER_REGIONS = {{3, 4}}
end
)";

// What the writer makes of it, worked by hand.
constexpr char WRITTEN[] = R"(#######################################################
### PART_INFO info (PART_INFO file) - ASCII dump by DEV
#######################################################
BOOL_KEY_1 = true
INT_KEY_0 = 12
ENUM_KEY_0 = 3
STRING_KEY_1 = "rev B"
2D_INT_KEY_2 = {
	{ 1 2 }
	{ 3 }}
power_supply VCCIO
	BOOL_KEY_0 = false
	ENUM_SHARES_PINS_WITH = VCCPD
	STRING_DISPLAY_TEXT = "Bank supply"
2D_INT_DISCRETE_VOLTAGES = {
	{ 1800 2500 3300 }}
2D_INT_VOLTAGE_OPTION = {
	{ 2 }}
2D_INT_POWER_REGIONS = {
	{ 3 4 }}
end

power_supply VCC
	INT_CONTINUOUS_VOLTAGE = 850
2D_INT_CONTINUOUS_RANGE = {
	{ 800 900 }}
2D_INT_POWER_REGIONS = {
	{ 0 }}
end

)";

// Writes the text under the given name and parses it into a new body. The name matters to the
// callers: error messages quote it, and an include inside the text can refer to it. A bad text
// stops the run within this call, so the error tests wrap the whole call.
std::unique_ptr<DEV_PART_INFO_BODY> read_text(std::string const& name, std::string_view text) {
    write_file(name, text);
    auto body = std::make_unique<DEV_PART_INFO_BODY>();
    body->read_ascii_file(FIO_PATH(name));
    return body;
}

/// The values of the hand-written file, checked on whatever body holds them.
void expect_hand_written_values(DEV_PART_INFO_BODY const& body) {
    EXPECT_TRUE(body.is_initialized());
    EXPECT_EQ(body.get_int_data(DEV_PART_INFO_INT_DATA_ENUM(0)), 12);
    EXPECT_TRUE(body.get_bool_data(DEV_PART_INFO_BOOL_DATA_ENUM(1)));
    EXPECT_EQ(body.get_enum_data(DEV_PART_INFO_ENUM_DATA_ENUM(0)), 3);
    EXPECT_EQ(body.get_string_data(DEV_PART_INFO_STRING_DATA_ENUM(1)), "rev B");
    // Rows may differ in length and keep it; the second row is not padded to match the first.
    EXPECT_EQ(body.get_2d_int_data(DEV_PART_INFO_2D_INT_DATA_ENUM(2)), (DEV_2D_INT_ARRAY{{1, 2}, {3}}));

    // The text has three supply blocks but only two supplies. The second VCCIO block adds to the
    // first one's record, which keeps its place at index 0.
    ASSERT_EQ(body.get_power_supply_desc_vec().size(), 2u);
    DEV_POWER_SUPPLY_DESC const& io = *body.get_power_supply_desc_vec()[0];
    EXPECT_EQ(io.get_power_supply_enum(), DEV_POWER_SUPPLY_VCCIO);
    EXPECT_EQ(io.get_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_DISCRETE_VOLTAGES),
              (DEV_2D_INT_ARRAY{{1800, 2500, 3300}}));
    // Regions and option come from the second VCCIO block, the voltages above from the first, so
    // reopening a supply must not clear what it already has.
    EXPECT_EQ(io.get_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_POWER_REGIONS), (DEV_2D_INT_ARRAY{{3, 4}}));
    EXPECT_EQ(io.get_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_VOLTAGE_OPTION), (DEV_2D_INT_ARRAY{{2}}));
    EXPECT_EQ(io.get_string_data(DEV_POWER_SUPPLY_DESC_STRING_DISPLAY_TEXT), "Bank supply");
    EXPECT_FALSE(io.get_bool_data(DEV_POWER_SUPPLY_DESC_BOOL_DATA_ENUM(0)));
    // The text gives this value as the name VCCPD, and the reader stores the supply's number.
    EXPECT_EQ(io.get_enum_data(DEV_POWER_SUPPLY_DESC_ENUM_SHARES_PINS_WITH), DEV_POWER_SUPPLY_VCCPD);
    // A key that no block mentions stays unset, and DEV_VOLTAGE_INFO relies on this to tell
    // discrete supplies from continuous ones.
    EXPECT_FALSE(io.is_valid_2d_int_enum(DEV_POWER_SUPPLY_DESC_2D_INT_CONTINUOUS_RANGE));

    DEV_POWER_SUPPLY_DESC const& core = *body.get_power_supply_desc(DEV_POWER_SUPPLY_VCC);
    EXPECT_EQ(core.get_int_data(DEV_POWER_SUPPLY_DESC_INT_CONTINUOUS_VOLTAGE), 850);
    EXPECT_EQ(core.get_2d_int_data(DEV_POWER_SUPPLY_DESC_2D_INT_CONTINUOUS_RANGE),
              (DEV_2D_INT_ARRAY{{800, 900}}));
    EXPECT_FALSE(core.is_valid_2d_int_enum(DEV_POWER_SUPPLY_DESC_2D_INT_DISCRETE_VOLTAGES));
}

TEST(DevPartInfoText, HandWrittenFileReadsToItsValues) {
    expect_hand_written_values(*read_text("kb120.part_info", HAND_WRITTEN));
}

TEST(DevPartInfoText, WriterGivesTheOneFormAndReadsBack) {
    auto const body = read_text("kb120.part_info", HAND_WRITTEN);
    ASSERT_TRUE(body->write_ascii_file(FIO_PATH("written.part_info"), 0));
    // The comparison is exact, so order and spacing are part of the format. Keys are grouped by
    // kind, with BOOL before INT, ENUM, STRING and 2D_INT, whatever order they were read in;
    // supplies follow in the order they first appeared, and commas between numbers become spaces.
    EXPECT_EQ(read_file("written.part_info"), WRITTEN);
    expect_hand_written_values(*read_text("again.part_info", read_file("written.part_info")));

    // Compressed, the same text comes back.
    ASSERT_TRUE(body->write_ascii_file(FIO_PATH("compressed.part_info"), 9));
    // Differing bytes show that level 9 really changes the file, where level 0 wrote plain text.
    // The reader below is not told which form it gets and has to recognise it.
    EXPECT_NE(read_file("compressed.part_info"), WRITTEN);
    auto const from_compressed = std::make_unique<DEV_PART_INFO_BODY>();
    from_compressed->read_ascii_file(FIO_PATH("compressed.part_info"));
    expect_hand_written_values(*from_compressed);
}

TEST(DevPartInfoText, TextAndItsArchiveHoldTheSameData) {
    auto const body = read_text("kb120.part_info", HAND_WRITTEN);
    ASSERT_TRUE(body->write_to_pdb(FIO_PATH("kb120_part_info.ddb"), 9));
    std::unique_ptr<DEV_PART_INFO_BODY> const archived(
        DEV_PART_INFO_BODY::load_from_pdb(FIO_PATH("kb120_part_info.ddb")));
    // The helper takes a reference, so a failed load has to end the test here before the null
    // pointer is dereferenced.
    ASSERT_NE(archived, nullptr);
    expect_hand_written_values(*archived);
}

TEST(DevPartInfoText, VoltagesAreTheSameFromTextAndFromItsArchive) {
    write_file("kb120.part_info", HAND_WRITTEN);
    DEV_PART_INFO from_text;
    from_text.load_from_ascii(FIO_PATH("kb120.part_info"));
    ASSERT_TRUE(from_text.get_body()->write_to_pdb(FIO_PATH("kb120_part_info.ddb"), 9));
    DEV_PART_INFO from_archive(DEV_PART_INFO_BODY::load_from_pdb(FIO_PATH("kb120_part_info.ddb")));

    // The same questions go to both objects, so a field lost on the way into or out of the archive
    // shows up as a difference between the two rounds.
    for (DEV_PART_INFO* data : {&from_text, &from_archive}) {
        SCOPED_TRACE(data == &from_text ? "text" : "archive");
        // The bank supply's first listed voltage, in any of its regions; the core's one voltage.
        EXPECT_EQ(DEV_VOLTAGE_INFO::get_voltage(data, DEV_POWER_SUPPLY_VCCIO, DEV_POWER_REGION_ENUM(4)),
                  1800);
        EXPECT_EQ(DEV_VOLTAGE_INFO::get_voltage(data, DEV_POWER_SUPPLY_VCC, DEV_POWER_REGION_WHOLE_DIE), 850);
        EXPECT_EQ(DEV_VOLTAGE_INFO::get_valid_voltages_of_power_supply(data, DEV_POWER_SUPPLY_VCCIO),
                  (std::vector<int>{1800, 2500, 3300}));
        EXPECT_EQ(DEV_VOLTAGE_INFO::get_voltage_option(data, DEV_POWER_SUPPLY_VCCIO), 2);
        EXPECT_EQ(DEV_VOLTAGE_INFO::get_power_supply_user_string(data, DEV_POWER_SUPPLY_VCCIO),
                  "Bank supply");
        EXPECT_EQ(DEV_VOLTAGE_INFO::get_power_supply_user_string(data, DEV_POWER_SUPPLY_VCC), "VCC");
    }
}

TEST(DevPartInfoText, FailedWriteIsReported) {
    auto const body = read_text("kb120.part_info", HAND_WRITTEN);
    // A missing folder gives false and leaves the reaction to the caller, unlike a missing input
    // file, which stops the run.
    EXPECT_FALSE(body->write_ascii_file(FIO_PATH("no/such/folder/kb120.part_info"), 0));
}

TEST(DevPartInfoText, CommentsAloneChangeNothingAndIncludesReadAtOnce) {
    // The last comment has no line end, so the reader must also cope with a text that stops in the
    // middle of a line.
    auto const body = read_text("quiet.part_info", "# nothing here\n\n   \n# nor here");
    EXPECT_FALSE(body->is_valid_int_enum(DEV_PART_INFO_INT_DATA_ENUM(0)));
    EXPECT_TRUE(body->get_power_supply_desc_vec().empty());

    // The block is left without its end line on purpose. Its supply must still be kept, and the
    // open block must not swallow the INT_KEY_2 line that follows the include.
    write_file("supplies.part_info", "power_supply VCCAUX\n\tINT_CONTINUOUS_VOLTAGE = 2500\n");
    auto const including =
        read_text("main.part_info", "INT_KEY_1 = 7\ninclude \"supplies.part_info\"\nINT_KEY_2 = 8\n");
    EXPECT_EQ(including->get_power_supply_desc(DEV_POWER_SUPPLY_VCCAUX)
                  ->get_int_data(DEV_POWER_SUPPLY_DESC_INT_CONTINUOUS_VOLTAGE),
              2500);
    // The included file ended inside its block; the including file goes on at top level.
    EXPECT_EQ(including->get_int_data(DEV_PART_INFO_INT_DATA_ENUM(2)), 8);
}

TEST(DevPartInfoText, EmptyTableIsWrittenOnItsKeyLineAndReadsBackEmpty) {
    auto const body = read_text("empty.part_info", "2D_INT_KEY_0 = {}\n");
    EXPECT_TRUE(body->get_2d_int_data(DEV_PART_INFO_2D_INT_DATA_ENUM(0)).empty());
    ASSERT_TRUE(body->write_ascii_file(FIO_PATH("written.part_info"), 0));
    // The line breaks in the searched text matter: they prove that the braces open and close on
    // the key's own line, where a table with rows would break after the opening brace.
    EXPECT_NE(read_file("written.part_info").find("\n2D_INT_KEY_0 = {}\n"), std::string::npos);
    EXPECT_TRUE(read_text("again.part_info", read_file("written.part_info"))
                    ->get_2d_int_data(DEV_PART_INFO_2D_INT_DATA_ENUM(0))
                    .empty());
}

// With the setting on, reading kb120.part_info also writes kb120_verify.part_info, in the same
// plain form that write_ascii_file gives at level 0.
TEST(DevPartInfoText, DumpSettingWritesEachReadBesideItsFile) {
    // The setting is read once per process, at the first read.
    IN_FRESH_PROCESS({
        cfg_set_value("dev_dump_part_info_after_read", "on");
        read_text("kb120.part_info", HAND_WRITTEN);
        EXPECT_EQ(read_file("kb120_verify.part_info"), WRITTEN);
    });
}

TEST(DevPartInfoTextDeathTest, BadLinesStopTheReadNamingFileAndLine) {
    struct BAD_FILE {
        char const* m_text;
        char const* m_reason;
    };
    BAD_FILE const bad_files[] = {
        {"INT_KEY_0 = 1\nend\n", "Syntax error in file"},
        {"INT_KEY_0 = 1\n\nend\n", ".part_info, line 3: end"},
        {"power_supply VCC\npower_supply VCCIO\n", "Embedded definitions not allowed!"},
        {"power_supply VDD_MOON\n", "power_supply != DEV_POWER_SUPPLY_INVALID"},
        {"power_supply VCC\n\tENUM_SHARES_PINS_WITH = 3\n", "Invalid int value: 3"},
        {"BOOL_KEY_9 = yes\n", "Invalid boolean value: yes"},
        {"BOOL_KEY_9 = true\n", "Invalid boolean key: BOOL_KEY_9"},
        {"INT_KEY_4 = 1\n", "Invalid int key: INT_KEY_4"},
        {"INT_KEY_0 = twelve\n", "Invalid int value: twelve"},
        {"STRING_KEY_7 = \"x\"\n", "Invalid string key: STRING_KEY_7"},
        {"power_supply VCC\n\t2D_INT_KEY_8 = {{1}}\n", "Invalid 2D_INT key: 2D_INT_KEY_8"},
        {"2D_INT_KEY_0 = {{1 volt}}\n", "Invalid 2D_INT value: {{1 volt}}"},
        {"DISCRETE_VOLTAGES = {{1}}\n", ", line 1: DISCRETE_VOLTAGES = {{1}}"},
        {"include \"loop.part_info\"\n", "loop.part_info again while it is still being read"},
    };
    // The texts are all written to loop.part_info, which makes the last one include itself.
    for (BAD_FILE const& bad : bad_files) {
        SCOPED_TRACE(bad.m_text);
        EXPECT_FATAL(read_text("loop.part_info", bad.m_text), bad.m_reason);
    }
    // Opening the file is checked on the stream, so an absent file is fatal and does not read as
    // empty data.
    EXPECT_FATAL(DEV_PART_INFO_BODY().read_ascii_file(FIO_PATH("absent.part_info")), "input.good()");
    // A file in a folder is named without the folder, which only the logged line gives.
    EXPECT_FATAL_LOGGED(read_text("kb120/bad.part_info", "INT_KEY_0 = 1\nend\n"),
                        "parsing file kb120/bad.part_info, line number 2 -",
                        "Syntax error in file bad.part_info, line 2: end");
    EXPECT_FATAL_LOGGED(read_text("bad.part_info", "# bad value below\nINT_KEY_0 = twelve\n"),
                        "bad.part_info, line number 2 - Invalid int value: twelve",
                        "Invalid int value: twelve");
}

// The part's own enum keys take a plain number, whereas ENUM_SHARES_PINS_WITH in a supply block
// refuses one. The two levels therefore cannot share one rule for parsing enum values.
TEST(DevPartInfoText, PartDataAcceptsANumberForItsOwnEnumValue) {
    EXPECT_EQ(read_text("own.part_info", "ENUM_KEY_0 = 5\n")->get_enum_data(DEV_PART_INFO_ENUM_DATA_ENUM(0)),
              5);
}

} // namespace
