/*
 * Drives the routing-switch info through its ways in and out: text files with includes, the text
 * writer, compressed archives, hand-made descriptors and the search for a device's installed file.
 * Two text constants form one fixture. One helper writes and reads it, and another checks the
 * result, so the same expectations run after a plain read, a text round trip and an archive round
 * trip. The death tests feed bad files or bad keys and match part of the fatal message. Files go
 * to relative paths under the current folder, so a test must write its input before it reads it.
 */
#include "ddb/dev/catalogue/dev_part_manager.h"
#include "ddb/dev/cells/dev_hc_library.h"
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/switches/dev_routing_switch_info.h"
#include "ddb/dev/switches/dev_rsi_parser.h"
#include "host/core/cfg_settings.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "host/core/mem_manager.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The number in the name is the enum value: the fixture writes SWITCH_9 as a value and the checks
// expect 9.
constexpr auto SWITCH_7 = static_cast<DEV_ROUTING_SWITCH_ENUM>(7);
constexpr auto SWITCH_9 = static_cast<DEV_ROUTING_SWITCH_ENUM>(9);

// The text mixes the forms the parser must accept: a table with switch names beside a bare number,
// a key with an empty value, and a switch name without an enum value. The include path is relative
// to the folder of the including file: "more/pass_trees.rsi" inside rsi/device.rsi is found as
// rsi/more/pass_trees.rsi.
std::string const s_rsi_text = R"(# The routing switches of an invented device.
global_info
	INT_CHANNEL_WIDTH = 12
2D_INT_WIRE_LENGTHS = {{1, 2}, {4}}
end

routing_switch SWITCH_7
	INT_FANIN = 4
	INT_DRIVEN_SWITCH = SWITCH_9
	2D_INT_DRIVERS = {
	{ SWITCH_3 SWITCH_4 }
	{ 5 }}
	STRING_NLSPC = "lab input"
	STRING_MCF = "li"
	BOOL_IS_BUFFERED = true
	BOOL_IS_PROGRAMMABLE = false
	PASS_TREES = LOCAL, ROW
end

routing_switch MYSTERY
	INT_STAGES = 2
	PASS_TREES =
end

include "more/pass_trees.rsi"
)";

// The second LOCAL block repeats only INT_LEVELS, so 2 becomes 3 while the widths of the first
// block must survive. The last block has no end line, which makes the fixture cover a block that
// is still open when its file runs out.
std::string const s_included_text = R"(pass_tree LOCAL
INT_LEVELS = 2
2D_INT_LEVEL_WIDTHS = {{}}
end
pass_tree LOCAL
INT_LEVELS = 3
end
routing_switch SWITCH_9
	STRING_NLSPC = "row driver"
)";

// Both files are written before the read, because the include is followed while device.rsi is
// being parsed. The caller keeps ownership of the body and gets the same pointer back. MYSTERY
// makes the read print a warning to stdout, which is why several callers capture the output around
// this call.
DEV_ROUTING_SWITCH_INFO_BODY* read_fixture(DEV_ROUTING_SWITCH_INFO_BODY* body) {
    write_file("rsi/device.rsi", s_rsi_text);
    write_file("rsi/more/pass_trees.rsi", s_included_text);
    body->read_rsi_file(FIO_PATH("rsi/device.rsi"));
    return body;
}

/// What the tests know of the fixture by hand.
void expect_fixture(DEV_ROUTING_SWITCH_INFO_BODY& info) {
    // An ASSERT in a void helper returns from the helper only; the calling test goes on with its
    // next statement. It is used where the following lines dereference the pointer.
    ASSERT_NE(info.get_global_info(), nullptr);
    EXPECT_EQ(info.get_global_info()->get_int_data(DEV_ROUTING_GLOBAL_INT_CHANNEL_WIDTH), 12);
    EXPECT_EQ(info.get_global_info()->get_2d_int_data(DEV_ROUTING_GLOBAL_2D_INT_WIRE_LENGTHS),
              (DEV_2D_INT_ARRAY{{1, 2}, {4}}));

    // SWITCH_7 is the first switch block of the text and so has id 0; MYSTERY follows with id 1.
    // The three lookups are compared as pointers, so a copy with equal contents would fail.
    DEV_ROUTING_SWITCH_DESC* const seven = info.get_routing_switch_by_enum(SWITCH_7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(info.get_routing_switch_by_string("SWITCH_7"), seven);
    EXPECT_EQ(info.get_routing_switch_by_id(0), seven) << "lookups by type, id and name give one descriptor";
    EXPECT_EQ(seven->get_body()->m_id, 0);
    EXPECT_EQ(seven->get_int_data(DEV_ROUTING_SWITCH_DESC_INT_FANIN), 4);
    EXPECT_EQ(seven->get_int_data(DEV_ROUTING_SWITCH_DESC_INT_DRIVEN_SWITCH), 9) << "a value name";
    // The row { SWITCH_3 SWITCH_4 } is stored as 3 and 4, and the bare 5 as 5: names and numbers
    // end up in the same integer table.
    EXPECT_EQ(seven->get_2d_int_data(DEV_ROUTING_SWITCH_DESC_2D_INT_DRIVERS),
              (DEV_2D_INT_ARRAY{{3, 4}, {5}}));
    EXPECT_EQ(seven->get_string_data(DEV_ROUTING_SWITCH_DESC_STRING_NLSPC), "lab input");
    EXPECT_TRUE(info.has_nlspc_string_by_enum(SWITCH_7));
    EXPECT_EQ(info.get_nlspc_string_by_enum(SWITCH_7), "lab input");
    EXPECT_FALSE(seven->is_valid_string_enum(DEV_ROUTING_SWITCH_DESC_STRING_MCF)) << "kept in the mcf table";
    // This table runs from string to switch type, the other way round from the nlspc strings,
    // which are asked for by type.
    EXPECT_EQ(info.get_routing_switch_enum_by_mcf_string("li"), 7);
    EXPECT_TRUE(seven->get_bool_data(DEV_ROUTING_SWITCH_DESC_BOOL_IS_BUFFERED));
    // The validity check separates a stored false from a key that was never set; the value alone
    // could not show that the line was read.
    ASSERT_TRUE(seven->is_valid_bool_enum(DEV_ROUTING_SWITCH_DESC_BOOL_IS_PROGRAMMABLE));
    EXPECT_FALSE(seven->get_bool_data(DEV_ROUTING_SWITCH_DESC_BOOL_IS_PROGRAMMABLE));
    EXPECT_THAT(seven->get_pass_tree_enums(), ElementsAre(DEV_PASS_TREE_LOCAL, DEV_PASS_TREE_ROW));

    DEV_ROUTING_SWITCH_DESC* const mystery = info.get_routing_switch_by_string("MYSTERY");
    ASSERT_NE(mystery, nullptr);
    // A name without an enum value gives the type -1, so this descriptor is looked up by name or
    // by id.
    EXPECT_EQ(mystery->get_routing_switch_enum(), DEV_ROUTING_SWITCH_INVALID);
    EXPECT_EQ(info.get_routing_switch_by_id(1), mystery);
    EXPECT_TRUE(mystery->get_pass_tree_enums().empty());

    // Taken together, these checks prove a merge: the levels come from the second block and the
    // widths from the first, in one descriptor.
    DEV_PASS_TREE_DESC* const local = info.get_pass_tree_by_enum(DEV_PASS_TREE_LOCAL);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(info.pass_tree_count(), 1u) << "a second block of a name reopens the descriptor";
    EXPECT_EQ(local->get_int_data(DEV_PASS_TREE_DESC_INT_LEVELS), 3) << "a pass tree takes the later value";
    EXPECT_EQ(local->get_2d_int_data(DEV_PASS_TREE_DESC_2D_INT_LEVEL_WIDTHS), (DEV_2D_INT_ARRAY{{}}));
    EXPECT_EQ(info.get_pass_tree_by_string("LOCAL"), local);

    EXPECT_THAT(info.get_routing_switch_enums(), ElementsAre(SWITCH_7, SWITCH_9)) << "the type -1 is in none";
    // The list is indexed by switch type and holds null where a type has no string. Only slots 7
    // and 9 are filled, which leaves DEV_ROUTING_SWITCH_MAX - 2 nulls.
    auto const& nlspc = info.get_nlspc_string_list();
    EXPECT_STREQ(nlspc[7], "lab input");
    EXPECT_STREQ(nlspc[9], "row driver");
    EXPECT_EQ(std::count(nlspc.begin(), nlspc.end(), nullptr), DEV_ROUTING_SWITCH_MAX - 2);
    // The first index is the string key and the second the switch type, so this reaches the same
    // text as nlspc[9].
    EXPECT_STREQ(info.get_all_string_lists()[DEV_ROUTING_SWITCH_DESC_STRING_NLSPC][9], "row driver");
    EXPECT_EQ(info.get_all_string_lists()[DEV_ROUTING_SWITCH_DESC_STRING_DESCRIPTION][7], nullptr);
}

// The string lists are made on their first call, one pointer for each key and switch, and kept with the
// info, booked to the device library.
TEST(RoutingSwitchInfo, BooksItsStringListsToTheLibrary) {
    // A lambda rather than a value, because the count has to be read afresh at each step.
    auto const booked = [] { return MEM_MANAGER::current_memory("DEV"); };
    std::size_t const lists =
        std::size_t{DEV_ROUTING_SWITCH_INFO_BODY::STRING_KEYS} * DEV_ROUTING_SWITCH_MAX * sizeof(char const*);
    // Taken outside the inner scope so that the last check can see the effect of the destructor.
    // The count inside the scope is taken after construction, which keeps whatever the constructor
    // books out of the difference.
    std::uint64_t const before = booked();
    {
        DEV_ROUTING_SWITCH_INFO_BODY info;
        std::uint64_t const made = booked();
        info.get_all_string_lists();
        EXPECT_EQ(booked() - made, lists);
        info.get_all_string_lists();
        EXPECT_EQ(booked() - made, lists) << "made once";
    }
    EXPECT_EQ(booked(), before) << "given back with the info";
}

TEST(RoutingSwitchInfo, ReadsAHandWrittenFileWithItsInclude) {
    // The capture has to start before the read, since the warning is printed during parsing. The
    // comparison is for the whole output, so a second warning, for instance for SWITCH_9, would
    // fail too.
    testing::internal::CaptureStdout();
    DEV_ROUTING_SWITCH_INFO_BODY info;
    read_fixture(&info);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Warning: No corresponding DEV_ROUTING_SWITCH_ENUM found for MYSTERY\n");
    expect_fixture(info);
    EXPECT_FALSE(info.is_initialized()) << "only loading marks the info";
}

// Level 0 writes plain text, which lets the test search the file directly. The bare 5 of the
// fixture comes back as SWITCH_5: the writer prints names and does not remember how a value was
// spelled.
TEST(RoutingSwitchInfo, ReadsBackWhatItWritesBoolsIncluded) {
    DEV_ROUTING_SWITCH_INFO_BODY info;
    read_fixture(&info);
    info.write_rsi_file(FIO_PATH("written.rsi"), 0);
    std::string const written = read_file("written.rsi");
    EXPECT_THAT(written, HasSubstr("\tBOOL_IS_BUFFERED = true\n\tBOOL_IS_PROGRAMMABLE = false\n"));
    EXPECT_THAT(written, HasSubstr("routing_switch MYSTERY\n")) << "a switch without type under its name";
    EXPECT_THAT(written, HasSubstr("2D_INT_DRIVERS = {\n\t{ SWITCH_3 SWITCH_4 }\n\t{ SWITCH_5 }}\n"));
    EXPECT_THAT(written, testing::Not(HasSubstr("\"li\""))) << "mcf strings are not written";

    DEV_ROUTING_SWITCH_INFO_BODY again;
    // MYSTERY is as unknown on the second read as on the first; its warning is caught here and
    // dropped.
    testing::internal::CaptureStdout();
    again.read_rsi_file(FIO_PATH("written.rsi"));
    testing::internal::GetCapturedStdout();
    // An mcf string that is not in the table answers -1. The text writer left "li" out, so the
    // entry is put back by hand before the shared check, which looks it up and expects 7.
    EXPECT_EQ(again.get_routing_switch_enum_by_mcf_string("li"), -1);
    again.add_to_routing_switch_enums_by_mcf_string_hash("li", SWITCH_7);
    expect_fixture(again);

    // Written compressed, the file reads the same.
    again.write_rsi_file(FIO_PATH("compressed.rsi"), 6);
    // The reader is given only the path, with no hint that the file was written at level 6.
    DEV_ROUTING_SWITCH_INFO_BODY third;
    testing::internal::CaptureStdout();
    third.read_rsi_file(FIO_PATH("compressed.rsi"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(
        third.get_routing_switch_by_enum(SWITCH_7)->get_string_data(DEV_ROUTING_SWITCH_DESC_STRING_NLSPC),
        "lab input");
}

// The type line is not in the input; the writer adds it. Reading the result back also shows that
// -1 is accepted as a value there and that the name alone is enough to find the tree again.
TEST(RoutingSwitchInfo, APassTreeOfAnUnknownNameIsWrittenUnderThatName) {
    write_file("odd.rsi", "pass_tree ODD_TREE\nINT_WIDTH = 2\nend\n");
    DEV_ROUTING_SWITCH_INFO_BODY info;
    info.read_rsi_file(FIO_PATH("odd.rsi"));
    info.write_rsi_file(FIO_PATH("written.rsi"), 0);
    std::string const written = read_file("written.rsi");
    // Like a switch of an unknown name: type -1, and its own name on the opening line.
    EXPECT_THAT(written, HasSubstr("\npass_tree ODD_TREE\nINT_PASS_TREE_TYPE = -1\nINT_WIDTH = 2\nend\n"));
    DEV_ROUTING_SWITCH_INFO_BODY again;
    again.read_rsi_file(FIO_PATH("written.rsi"));
    ASSERT_NE(again.get_pass_tree_by_string("ODD_TREE"), nullptr);
    EXPECT_EQ(again.get_pass_tree_by_string("ODD_TREE")->get_int_data(DEV_PASS_TREE_DESC_INT_WIDTH), 2);
}

// The line of 55 # characters ends the header. With the setting on, the counts stand between it
// and global_info; with it off, global_info follows directly, and that is what the two expected
// strings tell apart.
TEST(RoutingSwitchInfo, CountsWhatItWritesAfterTheHeaderWhenTold) {
    cfg_set_value("dev_debug_rsi_parser", "on");
    DEV_ROUTING_SWITCH_INFO_BODY info;
    testing::internal::CaptureStdout();
    read_fixture(&info);
    testing::internal::GetCapturedStdout();
    info.write_rsi_file(FIO_PATH("counted.rsi"), 0);
    // SWITCH_7, MYSTERY and SWITCH_9; the two LOCAL blocks are one pass tree; only loading marks the info.
    std::string const rule(55, '#');
    EXPECT_THAT(read_file("counted.rsi"),
                HasSubstr(rule + "\nis_initialized: 0\nnum switches: 3\nnum pass_trees: 1\n"
                                 "routing switches:\nglobal_info\n"));
    cfg_set_value("dev_debug_rsi_parser", "off");
    info.write_rsi_file(FIO_PATH("plain.rsi"), 0);
    EXPECT_THAT(read_file("plain.rsi"), HasSubstr(rule + "\nglobal_info\n")) << "read on every write";
}

// The copy is named by adding "verify" to the stem, so only.rsi gives onlyverify.rsi. The input
// has no global_info block, yet the copy has an empty one, and afterwards the info that was read
// has a global record as well. That copy must itself be readable.
TEST(RoutingSwitchInfo, WritesAnEmptyGlobalBlockAndAVerificationCopy) {
    // The setting is read once per process, at the end of the first read.
    IN_FRESH_PROCESS({
        cfg_set_value("dev_dump_rsi_read", "on");
        write_file("only.rsi", "pass_tree ROW\nINT_WIDTH = 8\nend\n");
        DEV_ROUTING_SWITCH_INFO_BODY info;
        info.read_rsi_file(FIO_PATH("only.rsi"));
        EXPECT_THAT(read_file("onlyverify.rsi"),
                    HasSubstr("global_info\n\nend\n\npass_tree ROW\nINT_PASS_TREE_TYPE = ROW\n"
                              "INT_WIDTH = 8\nend\n"));
        ASSERT_NE(info.get_global_info(), nullptr) << "the writer attaches an empty global record";
        DEV_ROUTING_SWITCH_INFO_BODY again;
        again.read_rsi_file(FIO_PATH("onlyverify.rsi"));
        EXPECT_EQ(again.get_pass_tree_by_enum(DEV_PASS_TREE_ROW)->get_int_data(DEV_PASS_TREE_DESC_INT_WIDTH),
                  8);
    });
}

// The shared check compares the lookups by type, id and name as pointers, so it passes only if the
// archive restores one descriptor behind all three and not a copy for each.
TEST(RoutingSwitchInfo, KeepsSharedDescriptorsThroughAnArchive) {
    DEV_ROUTING_SWITCH_INFO_BODY info;
    testing::internal::CaptureStdout();
    read_fixture(&info);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(info.write_rsi_to_pdb(FIO_PATH("switches.DDB"), 6));
    // Loading hands back a new body that the caller must delete, hence the unique_ptr.
    std::unique_ptr<DEV_ROUTING_SWITCH_INFO_BODY> read(
        DEV_ROUTING_SWITCH_INFO_BODY::load_rsi_from_pdb(FIO_PATH("switches.DDB")));
    ASSERT_NE(read, nullptr);
    // Reading an archive directly does not mark the info either; the flag is expected only after
    // load_data.
    EXPECT_FALSE(read->is_initialized());
    expect_fixture(*read);
    EXPECT_EQ(read->get_routing_switch_enum_by_mcf_string("li"), 7) << "the archive keeps the mcf table";

    // An info with nothing in it must survive the trip and not turn into a null result. Unlike the
    // text writer, the archive leaves a missing global record missing.
    DEV_ROUTING_SWITCH_INFO_BODY empty;
    ASSERT_TRUE(empty.write_rsi_to_pdb(FIO_PATH("empty.ddb"), 1));
    std::unique_ptr<DEV_ROUTING_SWITCH_INFO_BODY> nothing(
        DEV_ROUTING_SWITCH_INFO_BODY::load_rsi_from_pdb(FIO_PATH("empty.ddb")));
    ASSERT_NE(nothing, nullptr);
    EXPECT_EQ(nothing->get_global_info(), nullptr);
    EXPECT_EQ(nothing->switch_count(), 0u);
}

TEST(RoutingSwitchInfo, TheArchiveTimingLinesNameItWithoutItsExtension) {
    // The folder is made first so that the archive can be written into it.
    std::filesystem::create_directory("switches");
    // The const object shows that writing an archive leaves the info unchanged.
    DEV_ROUTING_SWITCH_INFO_BODY const empty;
    // The log object has to exist before the write, or the first timing line would be missed.
    // MatchesRegex compares the whole line, so an extension left after tm8 would fail, whether in
    // upper case as written or in lower case as loaded.
    DEBUG_LOG log("DEV");
    ASSERT_TRUE(empty.write_rsi_to_pdb(FIO_PATH("switches/tm8.DDB"), 1));
    std::unique_ptr<DEV_ROUTING_SWITCH_INFO_BODY> const read(
        DEV_ROUTING_SWITCH_INFO_BODY::load_rsi_from_pdb(FIO_PATH("switches/tm8.ddb")));
    EXPECT_THAT(
        log.lines(),
        ElementsAre(
            testing::MatchesRegex("Spent [0-9]+ seconds writing RSI info to PDB: (.*/)?switches/tm8"),
            testing::MatchesRegex("Spent [0-9]+ seconds loading RSI info from PDB: (.*/)?switches/tm8")));
}

TEST(RoutingSwitchInfo, AddsAndEmptiesDescriptors) {
    DEV_ROUTING_SWITCH_INFO_BODY info;
    // Two switches of one type are allowed. They get the ids 0 and 1, the lookup by type answers
    // with the later one, and the list of types names 5 twice.
    for (int i = 0; i < 2; ++i) {
        auto* const body = new DEV_ROUTING_SWITCH_DESC_BODY;
        // The type is set before the add, which is given no key of its own: the switch is found
        // later under the type in its body.
        body->set_int_data(DEV_ROUTING_SWITCH_DESC_INT_SWITCH_TYPE, 5);
        info.add_routing_switch(new DEV_ROUTING_SWITCH_DESC(body));
    }
    EXPECT_EQ(info.get_routing_switch_by_enum(static_cast<DEV_ROUTING_SWITCH_ENUM>(5)),
              info.get_routing_switch_by_id(1));
    EXPECT_THAT(info.get_routing_switch_enums(), ElementsAre(5, 5));
    // A type within the bounds that has no switch answers null; only a key outside them is fatal,
    // as the death test for DEV_ROUTING_SWITCH_MAX shows.
    EXPECT_EQ(info.get_routing_switch_by_enum(static_cast<DEV_ROUTING_SWITCH_ENUM>(425)), nullptr);
    // Entering the same name twice with the same descriptor is accepted.
    info.add_to_routing_switches_by_string_hash("FIVE", info.get_routing_switch_by_id(0));
    info.add_to_routing_switches_by_string_hash("FIVE", info.get_routing_switch_by_id(0));
    // Set only so that the check at the end can show destroy_data clearing the flag along with the
    // switches and both lookups.
    info.set_initialized();
    info.destroy_data();
    EXPECT_EQ(info.switch_count(), 0u);
    EXPECT_EQ(info.get_routing_switch_by_string("FIVE"), nullptr);
    EXPECT_EQ(info.get_routing_switch_by_enum(static_cast<DEV_ROUTING_SWITCH_ENUM>(5)), nullptr);
    EXPECT_FALSE(info.is_initialized());
}

/// Where the device search looks for the routing-switch file of the device.
FIO_PATH rsi_stem(DEV_DEVICE_ENUM device) {
    // The path comes back without an extension; the caller adds ".rsi" for the text form or
    // "_rsi.ddb" for the archive.
    FIO_PATH stem;
    DEV_PATH::build_device_level_file_path(DEV_PART_MANAGER().get_family_of(device), device,
                                           dstr_get_debug_string(device), &stem);
    return stem;
}

TEST(RoutingSwitchInfo, LoadsTheInstalledFileAsTextOrArchive) {
    // A device database of our own, which links to the installed one's files.
    namespace fs = std::filesystem;
    fs::path const installed = build_path("sample/devices");
    for (fs::directory_entry const& entry : fs::recursive_directory_iterator(installed))
        if (entry.is_regular_file()) {
            // The relative part is kept, so a file a/b below the installed folder becomes the link
            // a/b below the current one. Folders themselves are not linked but created as needed,
            // which lets the test add files of its own beside the links.
            fs::path const link = fs::current_path() / fs::relative(entry.path(), installed);
            fs::create_directories(link.parent_path());
            fs::create_symlink(entry.path(), link);
        }
    // This must come before the stem is built, because the stem has to lie in the test's own tree:
    // the files written below would otherwise go to the installed database.
    gen_set_device_db_fullpath(fs::current_path().string());
    auto const device = static_cast<DEV_DEVICE_ENUM>(380);
    FIO_PATH const stem = rsi_stem(device);
    std::string const base = stem.fullpath();
    // The fatal message carries the path in its middle, so its start and its end are matched by
    // two separate calls.
    EXPECT_FATAL(DEV_ROUTING_SWITCH_INFO(new DEV_ROUTING_SWITCH_INFO_BODY).load_data(device, nullptr),
                 "ROUTING_SWITCH_INFO's RSI file ")
        << "neither form installed yet";
    EXPECT_FATAL(DEV_ROUTING_SWITCH_INFO(new DEV_ROUTING_SWITCH_INFO_BODY).load_data(device, nullptr),
                 " not installed");
    write_file(base + ".rsi", "routing_switch SWITCH_7\nINT_FANIN = 2\nend\n");

    DEV_ROUTING_SWITCH_INFO text(new DEV_ROUTING_SWITCH_INFO_BODY);
    DEBUG_LOG log("DEV");
    ASSERT_TRUE(text.load_data(device, nullptr));
    EXPECT_THAT(log.lines(), testing::Contains("Loading RSI file: " + base + ".rsi"));
    EXPECT_TRUE(text.is_data_loaded());
    EXPECT_EQ(text.get_routing_switch_by_enum(SWITCH_7)->get_int_data(DEV_ROUTING_SWITCH_DESC_INT_FANIN), 2);
    // Fetched after the load, since load_data may put a new body in place of the one passed to the
    // constructor. The second load must answer true and leave this pointer alone.
    DEV_ROUTING_SWITCH_INFO_BODY* const loaded = text.get_body();
    EXPECT_TRUE(text.load_data(device, nullptr));
    EXPECT_EQ(text.get_body(), loaded) << "loaded once";

    // From here on the text file and the archive lie side by side. The archive is tried first, as
    // the failures below show: they occur although the text file is still there and readable.
    ASSERT_TRUE(loaded->write_rsi_to_pdb(FIO_PATH(base + "_rsi.ddb"), 6));
    DEV_ROUTING_SWITCH_INFO archive(new DEV_ROUTING_SWITCH_INFO_BODY);
    ASSERT_TRUE(archive.load_data(device, nullptr));
    EXPECT_TRUE(archive.is_data_loaded());
    EXPECT_EQ(archive.get_routing_switch_by_enum(SWITCH_7)->get_int_data(DEV_ROUTING_SWITCH_DESC_INT_FANIN),
              2);

    // A damaged archive throws and leaves the old body, not loaded.
    write_file(base + "_rsi.ddb", "not an archive");
    DEV_ROUTING_SWITCH_INFO damaged(new DEV_ROUTING_SWITCH_INFO_BODY);
    // The pointer is remembered to show that a failed load does not swap the body; it is compared
    // only, and the wrapper still holds it.
    DEV_ROUTING_SWITCH_INFO_BODY* const before = damaged.get_body();
    EXPECT_ANY_THROW(damaged.load_data(device, nullptr));
    EXPECT_EQ(damaged.get_body(), before);
    EXPECT_FALSE(damaged.is_data_loaded());

    // An archive without a root object answers false, and leaves the old body, not loaded, too.
    DEV_HC_LIBRARY const no_cells(DEV_HC_RECORD_DSP_CELL, 9);
    FIO_PATH const rootless(base + "_rsi.ddb");
    // This replaces the damaged file with one that is a proper archive but was written by another
    // kind of object, so the load gets past the file format and fails on its contents.
    ASSERT_TRUE(no_cells.write_library_to_pdb(&rootless, 1));
    DEV_ROUTING_SWITCH_INFO empty(new DEV_ROUTING_SWITCH_INFO_BODY);
    DEV_ROUTING_SWITCH_INFO_BODY* const kept = empty.get_body();
    EXPECT_FALSE(empty.load_data(device, nullptr));
    EXPECT_EQ(empty.get_body(), kept);
    EXPECT_FALSE(empty.is_data_loaded());
}

TEST(RoutingSwitchInfoDeathTest, RefusesBadFiles) {
    struct CASE {
        char const* name;
        std::string text;
        char const* message;
    };
    // Each text is the smallest that reaches its check. A switch refuses a second value for an INT
    // key even when its block is reopened, as with 2 and then 3 for SWITCH_1, whereas the pass
    // tree of the fixture takes the later value.
    CASE const cases[] = {
        {"a block inside a block", "routing_switch SWITCH_1\nglobal_info\n",
         "Embedded definitions not allowed!"},
        {"end outside a block", "end\n", "Syntax error in file"},
        {"a key outside a block", "INT_FANIN = 2\n", "Syntax error in file"},
        {"an ENUM line", "routing_switch SWITCH_1\nENUM_X = 2\n", "Syntax error in file"},
        {"a BOOL line in a pass tree", "pass_tree LOCAL\nBOOL_IS_BUFFERED = true\n", "Syntax error in file"},
        {"a STRING line in the global block", "global_info\nSTRING_NLSPC = \"x\"\n", "Syntax error in file"},
        {"an unknown INT key", "routing_switch SWITCH_1\nINT_COLOUR = 2\n", "Invalid int key: INT_COLOUR"},
        {"a bad INT value", "routing_switch SWITCH_1\nINT_FANIN = many\n", "Invalid int value: many"},
        {"a bad table", "global_info\n2D_INT_WIRE_LENGTHS = {{1, x}}\n", "Invalid 2D_INT value: {{1, x}}"},
        {"a bad boolean", "routing_switch SWITCH_1\nBOOL_IS_BUFFERED = maybe\n",
         "Invalid boolean value: maybe"},
        {"an unknown boolean key", "routing_switch SWITCH_1\nBOOL_X = true\n", "Invalid boolean key: BOOL_X"},
        {"an unknown pass tree", "routing_switch SWITCH_1\nPASS_TREES = LOCAL, NOWHERE\n",
         "Invalid string key: LOCAL, NOWHERE"},
        {"a switch key twice",
         "routing_switch SWITCH_1\nINT_FANIN = 2\nend\nrouting_switch SWITCH_1\nINT_FANIN = 3\n",
         "!this->m_int_enum_is_valid.get_value(key)"},
        {"a switch string twice", "routing_switch SWITCH_1\nSTRING_NLSPC = \"a\"\nSTRING_NLSPC = \"b\"\n",
         "Conflicting entries in RSI file"},
        {"a file that includes itself", "include \"bad.rsi\"\n", "again while it is still being read"},
    };
    // Every case overwrites the same bad.rsi, and the self-including case depends on that name. A
    // new body for each read keeps one case from leaving keys set for the next.
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.name);
        write_file("bad.rsi", c.text);
        EXPECT_FATAL(DEV_ROUTING_SWITCH_INFO_BODY().read_rsi_file(FIO_PATH("bad.rsi")), c.message);
    }
    EXPECT_FATAL(DEV_ROUTING_SWITCH_INFO_BODY().read_rsi_file(FIO_PATH("missing.rsi")), "does not exist");
    // The reason names the file without its folder; only the logged line gives the whole path.
    write_file("kb120/bad.rsi", "end\n");
    EXPECT_FATAL_LOGGED(DEV_ROUTING_SWITCH_INFO_BODY().read_rsi_file(FIO_PATH("kb120/bad.rsi")),
                        "parsing file kb120/bad.rsi, line number 1 -",
                        "Syntax error in file bad.rsi, line 1: end");
    EXPECT_FATAL(DEV_ROUTING_SWITCH_INFO_BODY().write_rsi_file(FIO_PATH("no/such/folder/x.rsi"), 0),
                 "Could not write the routing-switch file no/such/folder/x.rsi");
    EXPECT_FATAL(DEV_ROUTING_SWITCH_INFO_BODY().get_routing_switch_by_enum(DEV_ROUTING_SWITCH_MAX),
                 "key < DEV_ROUTING_SWITCH_MAX");
    // Asking for the nlspc string of a type that has no switch is fatal and does not answer false,
    // so callers must know that the switch exists.
    EXPECT_FATAL(DEV_ROUTING_SWITCH_INFO_BODY().has_nlspc_string_by_enum(SWITCH_7), "routing_switch != NULL");
    // Level 0 means plain text to the text writer, but the archive writer refuses it.
    EXPECT_FATAL(DEV_ROUTING_SWITCH_INFO_BODY().write_rsi_to_pdb(FIO_PATH("x.ddb"), 0),
                 "compression_level != 0");
}

} // namespace

namespace {

TEST(RoutingSwitchInfoDeathTest, KeyChecksGiveTheirOwnTexts) {
    // The whole text, up to the end of the fatal line: "key < X" alone is also a tail of "key >= 0 && key <
    // X".
    struct CASE {
        char const* what;
        // The call is stored and not made while the table is built; it runs only inside
        // EXPECT_FATAL.
        std::function<void()> statement;
        char const* message;
    };
    // No named enum value lies outside the bounds, so the bad keys are cast from integers.
    auto const table_key = [](int k) { return static_cast<DEV_ROUTING_GLOBAL_2D_INT_DATA_ENUM>(k); };
    auto const tree_table_key = [](int k) { return static_cast<DEV_PASS_TREE_DESC_2D_INT_DATA_ENUM>(k); };
    auto const switch_table_key = [](int k) {
        return static_cast<DEV_ROUTING_SWITCH_DESC_2D_INT_DATA_ENUM>(k);
    };
    // Storing a table tests each bound on its own, so a key of 2 and a key of -1 must give
    // different texts. The other operations give one combined text whichever bound is broken.
    CASE const cases[] = {
        {"a global table key past its bound",
         [&] { DEV_ROUTING_GLOBAL_INFO_BODY().set_2d_int_data(table_key(2), DEV_2D_INT_ARRAY{}); },
         ": key < DEV_ROUTING_GLOBAL_2D_INT_DATA_MAX\n"},
        {"a negative global table key",
         [&] { DEV_ROUTING_GLOBAL_INFO_BODY().set_2d_int_data(table_key(-1), DEV_2D_INT_ARRAY{}); },
         ": key >= 0\n"},
        {"a pass-tree table key past its bound",
         [&] { DEV_PASS_TREE_DESC_BODY().set_2d_int_data(tree_table_key(2), DEV_2D_INT_ARRAY{}); },
         ": key < DEV_PASS_TREE_DESC_2D_INT_DATA_MAX\n"},
        {"a negative pass-tree table key",
         [&] { DEV_PASS_TREE_DESC_BODY().set_2d_int_data(tree_table_key(-1), DEV_2D_INT_ARRAY{}); },
         ": key >= 0\n"},
        {"a switch table key past its bound",
         [&] { DEV_ROUTING_SWITCH_DESC_BODY().set_2d_int_data(switch_table_key(15), {}); },
         ": key < DEV_ROUTING_SWITCH_DESC_2D_INT_DATA_MAX\n"},
        {"a negative switch table key",
         [&] { DEV_ROUTING_SWITCH_DESC_BODY().set_2d_int_data(switch_table_key(-1), {}); }, ": key >= 0\n"},
        // Reads of a table, and stores of every other kind, check both bounds at once.
        {"a global table read past its bound",
         [&] { DEV_ROUTING_GLOBAL_INFO_BODY().get_2d_int_data(table_key(2)); },
         ": key >= 0 && key < DEV_ROUTING_GLOBAL_2D_INT_DATA_MAX\n"},
        {"a switch table read of a negative key",
         [&] { DEV_ROUTING_SWITCH_DESC_BODY().get_2d_int_data(switch_table_key(-1)); },
         ": key >= 0 && key < DEV_ROUTING_SWITCH_DESC_2D_INT_DATA_MAX\n"},
        {"a pass-tree INT key past its bound",
         [&] { DEV_PASS_TREE_DESC_BODY().set_int_data(static_cast<DEV_PASS_TREE_DESC_INT_DATA_ENUM>(5), 1); },
         ": key >= 0 && key < DEV_PASS_TREE_DESC_INT_DATA_MAX\n"},
        {"a negative switch STRING key",
         [&] {
             DEV_ROUTING_SWITCH_DESC_BODY().set_string_data(
                 static_cast<DEV_ROUTING_SWITCH_DESC_STRING_DATA_ENUM>(-1), "x");
         },
         ": key >= 0 && key < DEV_ROUTING_SWITCH_DESC_STRING_DATA_MAX\n"},
        {"a switch BOOL key past its bound",
         [&] {
             DEV_ROUTING_SWITCH_DESC_BODY().set_bool_data(
                 static_cast<DEV_ROUTING_SWITCH_DESC_BOOL_DATA_ENUM>(6), true);
         },
         ": key >= 0 && key < DEV_ROUTING_SWITCH_DESC_BOOL_DATA_MAX\n"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FATAL(c.statement(), c.message);
    }
}

TEST(RoutingSwitchSample, TheInstalledFileOfTheTm8Loads) {
    DEV_ROUTING_SWITCH_INFO info(new DEV_ROUTING_SWITCH_INFO_BODY);
    // Captured so that an unknown switch name in the installed file, which would print a warning,
    // fails the test.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(info.load_data(static_cast<DEV_DEVICE_ENUM>(10), nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "every switch of the installed file has a name";
    // The expected numbers are those of the installed sample file, so a change to that file has to
    // be matched here.
    DEV_ROUTING_SWITCH_DESC* const row_driver =
        info.get_routing_switch_by_enum(static_cast<DEV_ROUTING_SWITCH_ENUM>(2));
    ASSERT_NE(row_driver, nullptr);
    EXPECT_EQ(info.get_routing_switch_by_string("SWITCH_2"), row_driver);
    EXPECT_EQ(row_driver->get_2d_int_data(DEV_ROUTING_SWITCH_DESC_2D_INT_DRIVERS),
              (DEV_2D_INT_ARRAY{{1, 3}, {4}}));
    EXPECT_THAT(row_driver->get_pass_tree_enums(), ElementsAre(DEV_PASS_TREE_ROW, DEV_PASS_TREE_COLUMN));
    // Loading the device's file fills the mcf table too: "lim" leads to the switch of type 1.
    EXPECT_EQ(info.get_routing_switch_enum_by_mcf_string("lim"), 1);
    EXPECT_EQ(info.get_routing_switch_by_string("SWITCH_3")->get_int_data(DEV_ROUTING_SWITCH_DESC_INT_FANIN),
              4);
    EXPECT_EQ(info.get_global_info()->get_2d_int_data(DEV_ROUTING_GLOBAL_2D_INT_WIRE_LENGTHS),
              (DEV_2D_INT_ARRAY{{1, 2, 4}, {8, 16}}));
    EXPECT_EQ(info.get_pass_tree_by_enum(DEV_PASS_TREE_ROW)
                  ->get_2d_int_data(DEV_PASS_TREE_DESC_2D_INT_LEVEL_WIDTHS),
              (DEV_2D_INT_ARRAY{{4, 4}, {2}}));
}

} // namespace
