/*
 * Tests the text form and the archive form of a package database, and how pin data is reached
 * through the package. A hand-written package is read, checked by a shared helper, written out and
 * compared byte for byte with the expected dump; the same helper then checks the copies that come
 * back from compressed text and from an archive. The pin tests rest on one rule: once some pin has
 * an int or list key, pins that lack it read as a default, and before that, reading it ends the
 * run. Bad files and includes have cases of their own.
 */
#include "ddb/dev/pads/dev_pkg_parser.h"
#include "host/core/fio_path.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <filesystem>

#include <zlib.h>

using testing::ElementsAre;

namespace {

// Has to stay above s_package_written, which is built from it: globals of one file are initialized
// in order of definition.
std::string const s_rule(55, '#');

/// A package as someone would write it by hand: a name in lower case, a pin with two pads, a pin with
/// none, and a key that one pin holds alone.
char const* const s_package_text = R"(# a small package
INT_NUM_PINS = 3
INT_PACKAGE = BGA256
INT_WIDTH = 16
VEC_DOUBLE_BALL_PITCH_MM = {1, 0.8}
2D_INT_BANK_PINS = {
  { 1 0 2 }
  { 2 1 }}
pin 0
	PAD_IDS = 4,  5
	STRING_NAME = "a1"
	INT_X_INDEX = 0
	BOOL_IS_USER_IO = true
end
pin 1
	STRING_NAME = "B2"
	INT_TYPE = 7
	STRING_HASH_BOARD_NETS = {
		"net" -> "clk0"}
end

pin 2
	STRING_NAME = "C3"
end)";

/// What the writer makes of it, worked out by hand.
std::string const s_package_written = s_rule + "\n### PKG info - ASCII dump by DEV\n" + s_rule + "\n" +
                                      R"(INT_NUM_PINS = 3
INT_PACKAGE = BGA256
INT_WIDTH = 16
2D_INT_BANK_PINS = {
	{ 1 0 2 }
	{ 2 1 }}
VEC_DOUBLE_BALL_PITCH_MM = {1, 0.8}
pin 0
	PAD_IDS = 4, 5
	BOOL_CONFIG_NAME_FROM_PADS = false
	BOOL_IS_USER_IO = true
	INT_X_INDEX = 0
	STRING_NAME = "a1"
end

pin 1
	BOOL_CONFIG_NAME_FROM_PADS = false
	INT_TYPE = 7
	STRING_NAME = "B2"
	STRING_HASH_BOARD_NETS = {
		"net" -> "clk0"}
end

pin 2
	BOOL_CONFIG_NAME_FROM_PADS = false
	STRING_NAME = "C3"
end

)";

std::unique_ptr<DEV_PKG_INFO_BODY> read_package(std::string const& path) {
    auto body = std::make_unique<DEV_PKG_INFO_BODY>();
    body->read_pkg_file(FIO_PATH(path));
    return body;
}

// Run on the package from plain text, from compressed text and from the archive, so it asks only
// for what must survive all three.
void expect_the_small_package(DEV_PKG_INFO const& package) {
    EXPECT_EQ(package.get_package_enum(), DEV_PKG_BGA256);
    EXPECT_EQ(package.get_number_of_pins(), 3u);
    EXPECT_EQ(package.get_int_data(DEV_PKG_INFO_INT_WIDTH), 16);
    EXPECT_THAT(package.get_vec_double_data(DEV_PKG_INFO_VEC_DOUBLE_BALL_PITCH_MM), ElementsAre(1.0, 0.8));
    EXPECT_THAT(package.get_2d_int_data(DEV_PKG_INFO_2D_INT_BANK_PINS),
                ElementsAre(ElementsAre(1, 0, 2), ElementsAre(2, 1)));
    // The file calls the pin a1, and both spellings find it, while the stored name checked at the
    // end keeps its lower case. ASSERT stops the helper before an illegal id is used to fetch
    // pads; it leaves only this function, not the calling test.
    for (char const* name : {"A1", "a1"}) {
        unsigned const pin = package.get_pin_id_by_string(name);
        ASSERT_EQ(pin, 0u) << name;
        EXPECT_THAT(package.get_list_of_pad_ids(pin), ElementsAre(4, 5));
    }
    EXPECT_EQ(package.get_pin_id_by_string("b2"), 1u);
    EXPECT_TRUE(package.get_list_of_pad_ids(package.get_pin_id_by_string("c3")).empty());
    EXPECT_EQ(package.get_pin_id_by_string("D4"), DEV_ILLEGAL_PIN_ID);
    // A key that one pin holds reads as the default on the others.
    EXPECT_EQ(package.get_pin_int_data(1, DEV_PIN_INT_TYPE), 7);
    EXPECT_EQ(package.get_pin_int_data(2, DEV_PIN_INT_TYPE), 0);
    // With a pin id the query asks about that pin; without one it asks whether the package knows
    // the key at all, which pin 1 brought in.
    EXPECT_FALSE(package.is_valid_pin_int_enum(2, DEV_PIN_INT_TYPE));
    EXPECT_TRUE(package.is_valid_pin_int_enum(DEV_PIN_INT_TYPE));
    EXPECT_EQ(package.get_pin_string_hash_data(1, DEV_PIN_STRING_HASH_BOARD_NETS).find("net")->second,
              "clk0");
    EXPECT_EQ(package.get_pin_string_data(0, DEV_PIN_STRING_NAME), "a1");
}

TEST(PackageText, AHandWrittenPackageReadsAsWrittenAndWritesBackByteForByte) {
    TEMPORARY_FOLDER const folder;
    write_file("part.pkg", s_package_text);
    DEV_PKG_INFO const package(read_package("part.pkg").release());
    expect_the_small_package(package);

    package.get_body()->write_pkg_file(FIO_PATH("written.pkg"), 0);
    // The dump differs from the input in several ways: the comment is gone, the table comes before
    // the VEC_DOUBLE list, the pad ids are evenly spaced, and each pin shows
    // BOOL_CONFIG_NAME_FROM_PADS = false although the input does not mention it.
    EXPECT_EQ(read_file("written.pkg"), s_package_written);

    // Compressed, the same text: inflated here with zlib itself.
    package.get_body()->write_pkg_file(FIO_PATH("packed.pkg"), 9);
    std::string const packed = read_file("packed.pkg");
    std::string inflated(s_package_written.size() + 64, '\0');
    uLongf size = inflated.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                         reinterpret_cast<Bytef const*>(packed.data()), packed.size()),
              Z_OK);
    inflated.resize(size);
    EXPECT_EQ(inflated, s_package_written);
    // read_pkg_file gets no hint that this file is compressed: the call and the extension are the
    // same as for plain text.
    DEV_PKG_INFO const again(read_package("packed.pkg").release());
    expect_the_small_package(again);
}

TEST(PackageText, PackageFlagsTextsAndListsReadWriteAndReadBack) {
    TEMPORARY_FOLDER const folder;
    write_file("flip.pkg", "INT_NUM_PINS = 1\nBOOL_IS_FLIP_CHIP = true\nSTRING_OUTLINE = \"MO-192, var. B\"\n"
                           "VEC_INT_POWER_PINS = {0, 4 ,9}\npin 0\nend\n");
    auto const read = read_package("flip.pkg");
    read->write_pkg_file(FIO_PATH("written.pkg"), 0);
    std::string const written = read_file("written.pkg");
    // Kind by kind: BOOL_, the pin count and INT_, STRING_, VEC_INT_, then the pins.
    EXPECT_EQ(written,
              s_rule + "\n### PKG info - ASCII dump by DEV\n" + s_rule +
                  "\nBOOL_IS_FLIP_CHIP = true\nINT_NUM_PINS = 1\nSTRING_OUTLINE = \"MO-192, var. B\"\n"
                  "VEC_INT_POWER_PINS = {0, 4, 9}\npin 0\n\tBOOL_CONFIG_NAME_FROM_PADS = false\nend\n\n");
    auto const again = read_package("written.pkg");
    for (DEV_PKG_INFO_BODY const* body : {read.get(), again.get()}) {
        EXPECT_TRUE(body->get_bool_data(DEV_PKG_INFO_BOOL_IS_FLIP_CHIP));
        EXPECT_EQ(body->get_string_data(DEV_PKG_INFO_STRING_OUTLINE), "MO-192, var. B");
        EXPECT_THAT(body->get_vec_int_data(DEV_PKG_INFO_VEC_INT_POWER_PINS), ElementsAre(0, 4, 9));
    }
}

TEST(PackageText, APinListReadsAsTheEmptyListOnPinsThatLackIt) {
    TEMPORARY_FOLDER const folder;
    // Pin 0 has a list, pin 1 lacks the key and pin 2 has an empty list. Pins 1 and 2 both read as
    // empty, and only the validity query tells them apart.
    write_file("pairs.pkg", "INT_NUM_PINS = 3\npin 0\n\tVEC_INT_DIFF_PARTNERS = {1, 7}\nend\n"
                            "pin 1\nend\npin 2\n\tVEC_INT_DIFF_PARTNERS = {}\nend\n");
    DEV_PKG_INFO const package(read_package("pairs.pkg").release());
    constexpr DEV_PIN_VEC_INT_DATA_ENUM PARTNERS = DEV_PIN_VEC_INT_DIFF_PARTNERS;
    EXPECT_THAT(package.get_pin_vec_int_data(0, PARTNERS), ElementsAre(1, 7));
    EXPECT_TRUE(package.get_pin_vec_int_data(1, PARTNERS).empty());
    EXPECT_TRUE(package.get_pin_vec_int_data(2, PARTNERS).empty());
    EXPECT_TRUE(package.is_valid_pin_vec_int_enum(PARTNERS));
    EXPECT_TRUE(package.is_valid_pin_vec_int_enum(0, PARTNERS));
    EXPECT_FALSE(package.is_valid_pin_vec_int_enum(1, PARTNERS));
    EXPECT_TRUE(package.is_valid_pin_vec_int_enum(2, PARTNERS)) << "an empty list is a list";
    // Id 3 is one past the last of three pins. The query answers false for it, whereas the getter
    // below ends the run.
    EXPECT_FALSE(package.is_valid_pin_vec_int_enum(3, PARTNERS));
    EXPECT_FATAL(package.get_pin_vec_int_data(3, PARTNERS), "id < this->m_pin_list.size()");

    write_file("none.pkg", "INT_NUM_PINS = 1\npin 0\nend\n");
    DEV_PKG_INFO const without(read_package("none.pkg").release());
    EXPECT_FALSE(without.is_valid_pin_vec_int_enum(PARTNERS));
    // Pin 0 exists, so it is the key that fails: the empty-list default holds only when some pin
    // of the package has the key.
    EXPECT_FATAL(without.get_pin_vec_int_data(0, PARTNERS),
                 "Key not defined in data file: VEC_INT_DIFF_PARTNERS");
}

TEST(PackageArchive, APackageComesBackFromItsArchiveAndAFailedLoadKeepsNothingHalfRead) {
    TEMPORARY_FOLDER const folder;
    write_file("part.pkg", s_package_text);
    auto const stored = read_package("part.pkg");
    stored->set_device(reinterpret_cast<DEV_DEVICE*>(stored.get()));
    // Written with .DDB and loaded with .ddb: where file names are case-sensitive, this works only
    // if the writer puts the extension in lower case.
    ASSERT_TRUE(stored->write_pkg_to_pdb(FIO_PATH("part.DDB"), 3));
    std::unique_ptr<DEV_PKG_INFO_BODY> read(DEV_PKG_INFO_BODY::load_pkg_from_pdb(FIO_PATH("part.ddb")));
    ASSERT_TRUE(read);
    // The stored body had a device set and the loaded one has none, so the device is not part of
    // what an archive brings back.
    EXPECT_EQ(read->get_device(), nullptr);
    DEV_PKG_INFO const package(read.release());
    expect_the_small_package(package);
    // The text spells the first name a1. The index holds it as A1, in the upper case that makes
    // lookups independent of spelling, and yields its keys in name order.
    std::vector<std::string> names;
    for (auto const& entry : package.get_body()->get_ids_by_string())
        names.push_back(entry.m_key);
    EXPECT_THAT(names, ElementsAre("A1", "B2", "C3"));

    EXPECT_FATAL(stored->write_pkg_file(FIO_PATH("no/such/folder/part.pkg"), 0), "no/such/folder/part.pkg");
    EXPECT_FATAL(stored->write_pkg_to_pdb(FIO_PATH("part.pkg"), 3),
                 "gen_stricmp(\"ddb\", filename.extension().c_str()) == 0");
    // Level 0, which means plain text for write_pkg_file, is refused for an archive.
    EXPECT_FATAL(stored->write_pkg_to_pdb(FIO_PATH("part.ddb"), 0), "compression_level != 0");

    std::string const whole = read_file("part.ddb");
    // Without its last seven bytes the archive is incomplete. The load must then throw, so the
    // caller gets no body at all; bad text, in contrast, ends the run.
    write_file("cut.ddb", whole.substr(0, whole.size() - 7));
    EXPECT_THROW(DEV_PKG_INFO_BODY::load_pkg_from_pdb(FIO_PATH("cut.ddb")), PDB_DATABASE_EXCEPTION);
}

TEST(PackageArchive, TheTimingLinesNameTheArchiveWithoutItsExtension) {
    TEMPORARY_FOLDER const folder;
    write_file("part.pkg", s_package_text);
    std::filesystem::create_directory("parts");
    auto const stored = read_package("part.pkg");
    DEBUG_LOG log("DEV");
    ASSERT_TRUE(stored->write_pkg_to_pdb(FIO_PATH("parts/f484.DDB"), 3));
    std::unique_ptr<DEV_PKG_INFO_BODY> const read(
        DEV_PKG_INFO_BODY::load_pkg_from_pdb(FIO_PATH("parts/f484.ddb")));
    EXPECT_THAT(
        log.lines(),
        ElementsAre(
            testing::MatchesRegex("Spent [0-9]+ seconds writing PKG info to PDB: (.*/)?parts/f484"),
            testing::MatchesRegex("Spent [0-9]+ seconds loading PKG info from PDB: (.*/)?parts/f484")));
}

TEST(Pins, PinKeysAreReadThroughThePackageOnceAnyPinHasThem) {
    DEV_PKG_INFO_BODY package;
    EXPECT_EQ(package.get_number_of_pins(), 0u);
    EXPECT_EQ(package.get_pin(0), nullptr);
    EXPECT_FALSE(package.is_valid_pin_bool_enum(0, DEV_PIN_BOOL_CONFIG_NAME_FROM_PADS));
    EXPECT_FATAL(package.get_pin_bool_data(0, DEV_PIN_BOOL_CONFIG_NAME_FROM_PADS),
                 "id < this->m_pin_list.size()");
    for (int i = 0; i < 10; ++i) {
        DEV_PIN* const pin = new DEV_PIN;
        // add_pin numbers the pins by position, so the 77 does not last: the tenth pin ends up
        // with id 9.
        pin->set_id(77);
        package.add_pin(pin);
    }
    EXPECT_EQ(package.get_pin(9)->get_id(), 9u);
    // This key reads as false and counts as valid without having been set, whereas INT_TYPE is
    // unknown until some pin has it.
    EXPECT_FALSE(package.get_pin_bool_data(4, DEV_PIN_BOOL_CONFIG_NAME_FROM_PADS));
    EXPECT_TRUE(package.is_valid_pin_bool_enum(4, DEV_PIN_BOOL_CONFIG_NAME_FROM_PADS));
    EXPECT_FATAL(package.get_pin_int_data(4, DEV_PIN_INT_TYPE), "Key not defined in data file: INT_TYPE");
    package.set_pin_int_data(3, DEV_PIN_INT_TYPE, 12);
    package.set_pin_string_hash_data(3, DEV_PIN_STRING_HASH_BOARD_NETS, {});
    // Setting INT_TYPE on pin 3 made the key known, so pin 7 now reads 0, yet the key is still not
    // valid there.
    EXPECT_EQ(package.get_pin_int_data(7, DEV_PIN_INT_TYPE), 0);
    EXPECT_FALSE(package.is_valid_pin_int_enum(7, DEV_PIN_INT_TYPE));
    EXPECT_FALSE(package.is_valid_pin_int_enum(10, DEV_PIN_INT_TYPE));
    EXPECT_FALSE(package.test_bool_data_of(3, DEV_PIN_BOOL_IS_USER_IO));
    // The empty table set on pin 3 does not make this key readable on pin 7, unlike the int key
    // above.
    EXPECT_FATAL(package.get_pin_string_hash_data(7, DEV_PIN_STRING_HASH_BOARD_NETS),
                 "Key not defined in data file: STRING_HASH_BOARD_NETS");
    EXPECT_FATAL(package.get_pin_int_data(10, DEV_PIN_INT_TYPE), "id < this->m_pin_list.size()");
    // 19 is refused as not below DEV_PKG_INFO_INT_DATA_MAX, while 18 is accepted. The validity
    // query answers false for 19 and does not end the run.
    EXPECT_FATAL(package.set_int_data(static_cast<DEV_PKG_INFO_INT_DATA_ENUM>(19), 1),
                 "key >= 0 && key < DEV_PKG_INFO_INT_DATA_MAX");
    package.set_int_data(static_cast<DEV_PKG_INFO_INT_DATA_ENUM>(18), 1);
    EXPECT_FALSE(package.is_valid_int_enum(static_cast<DEV_PKG_INFO_INT_DATA_ENUM>(19)));
    EXPECT_FATAL(package.get_package_enum(), "Key not defined in data file: INT_PACKAGE");
    EXPECT_FATAL(DEV_PKG_INFO(nullptr), "body != NULL");
    EXPECT_FATAL(package.add_pin(nullptr), "pin != NULL");

    package.add_to_ids_by_string_hash("io_a1", 2);
    package.add_to_ids_by_string_hash("IO_A1", 2);
    EXPECT_EQ(package.get_pin_id_by_string("Io_A1"), 2u);
    // io_a1 and IO_A1 share one entry, which was accepted twice because both said pin 2. A third
    // spelling with pin 0 contradicts it and is refused.
    EXPECT_FATAL(package.add_to_ids_by_string_hash("io_A1", 0),
                 "A different PIN_ID with key IO_A1 already exists in the hash table!");

    package.add_pad_id_to_pin(5, 7);
    package.add_pad_id_to_pin(5, 8);
    package.add_pad_id_to_pin(5, 7);
    package.get_pin(5)->remove_pad_id_from_pin(7);
    package.get_pin(5)->remove_pad_id_from_pin(9);
    // Pin 5 was given 7, 8, 7. Removing 7 leaves no 7 behind, and removing 9, which was not there,
    // changes nothing.
    EXPECT_THAT(package.get_list_of_pad_ids(5), ElementsAre(8));

    package.destroy_data();
    EXPECT_EQ(package.get_number_of_pins(), 0u);
    EXPECT_FALSE(package.is_valid_pin_int_enum(DEV_PIN_INT_TYPE));
    // Even with no pins left this key stays known, while INT_TYPE is forgotten with the data.
    EXPECT_TRUE(package.is_valid_pin_bool_enum(DEV_PIN_BOOL_CONFIG_NAME_FROM_PADS));
    EXPECT_EQ(package.get_pin_id_by_string("IO_A1"), DEV_ILLEGAL_PIN_ID);
}

// m_text becomes bad.pkg; the run must end with m_error, and m_logged must appear in the log. Rows
// that expect no file position leave m_logged empty.
struct BAD_FILE {
    char const* m_name;
    char const* m_text;
    char const* m_logged;
    char const* m_error;
};

constexpr BAD_FILE s_bad_packages[] = {
    {"PinBeforeTheCount", "pin 0\n", "", "ERROR: Ignoring pin 0 as PKG_INFO only has 0 pins"},
    {"PinLabelOfLetters", "INT_NUM_PINS = 1\npin 7a\n", "", "ERROR: pin label should be an integer number!"},
    {"BlankAfterABool", "BOOL_IS_FLIP_CHIP = true \n", "line number 1 -",
     "Syntax error in file bad.pkg, line 1: BOOL_IS_FLIP_CHIP = true "},
    {"PinInsideAPin", "INT_NUM_PINS = 1\npin 0\npin 0\n", "line number 3 -",
     "Embedded definitions not allowed!"},
    {"IntOfLetters", "INT_WIDTH = wide\n", "line number 1 -", "Invalid int value: wide"},
    {"BoolOfAnotherWord", "INT_NUM_PINS = 1\npin 0\n\tBOOL_IS_USER_IO = yes\nend\n", "line number 3 -",
     "Invalid bool value: yes"},
    {"UnknownKey", "INT_NUM_PINS = 1\npin 0\n\tINT_COLUMN = 1\nend\n", "line number 3 -",
     "Invalid int key: INT_COLUMN"},
    {"UnknownVecDoubleKey", "VEC_DOUBLE_PITCH = {1}\n", "line number 1 -",
     "Invalid VEC_DOUBLE key: VEC_DOUBLE_PITCH"},
    {"BadPadId", "INT_NUM_PINS = 1\npin 0\n\tPAD_IDS = 1, x\nend\n", "line number 3 -",
     "Invalid DEV_PAD_ID value: x"},
    {"SecondPinOfOneName",
     "INT_NUM_PINS = 2\npin 0\nSTRING_NAME = \"a1\"\nend\npin 1\nSTRING_NAME = \"A1\"\nend\n", "",
     "A different PIN_ID with key A1 already exists in the hash table!"},
    {"AfterAMultiLineValue", "2D_INT_BANK_PINS = {\n { 1 }\n { 2 }}\nbogus\n", "line number 4 -",
     "Syntax error in file bad.pkg, line 4: bogus"},
    {"EndOutsideABlock", "end\n", "line number 1 -", "Syntax error in file bad.pkg, line 1: end"},
    {"InsideAnIncludedFile", "include \"sub/part.pkg\"\n", "sub/part.pkg, line number 3 -",
     "Syntax error in file part.pkg, line 3: end"},
    {"IncludeCycle", "include \"sub/loop.pkg\"\n", "sub/loop.pkg, line number 1 -",
     "again while it is still being read"},
};

class BadPackage : public testing::TestWithParam<BAD_FILE> {};

TEST_P(BadPackage, EndsTheRunNamingTheLine) {
    TEMPORARY_FOLDER const folder;
    write_file("bad.pkg", GetParam().m_text);
    write_file("sub/part.pkg", "INT_NUM_PINS = 1\n\nend\n");
    write_file("sub/loop.pkg", "include \"../bad.pkg\"\n");
    EXPECT_FATAL_LOGGED(read_package("bad.pkg"), GetParam().m_logged, GetParam().m_error);
}

// The row's m_name becomes the test name, so it has to be unique in the table and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Files, BadPackage, testing::ValuesIn(s_bad_packages),
                         [](auto const& info) { return std::string(info.param.m_name); });

// The first include opens pin 1, gives it pad 3 and returns with the block still open, so
// STRING_NAME = "X9" lands on pin 1 and end closes it. The second include comes inside pin 0 and
// opens pin 1 again, which within one file would be refused as an embedded definition. Pin 1 thus
// has pads 3, 3 and pin 0 has none.
TEST(PackageText, IncludedFilesStartOutsideABlockAndTheirStateCarriesBack) {
    TEMPORARY_FOLDER const folder;
    // The second include stands inside the block of pin 0: the included file opens pin 1 all the same.
    write_file("top/part.pkg", "INT_NUM_PINS = 2\ninclude \"pins/first.pkg\"\n\tSTRING_NAME = \"X9\"\nend\n"
                               "pin 0\ninclude \"pins/first.pkg\"\nend\n");
    // There is no end and no final newline: the last line must still be read, and pin 1 must stay
    // open.
    write_file("top/pins/first.pkg", "pin 1\n\tPAD_IDS = 3");
    auto const package = read_package("top/part.pkg");
    EXPECT_EQ(package->get_pin_id_by_string("x9"), 1u);
    EXPECT_THAT(package->get_list_of_pad_ids(1), ElementsAre(3, 3))
        << "a file may be included twice in a row";
    EXPECT_THAT(package->get_list_of_pad_ids(0), ElementsAre());

    // A relative include is taken from the including file's folder, simplified.
    write_file("top/flat.pkg", "bogus\n");
    write_file("top/bad.pkg", "include \"pins/../flat.pkg\"\n");
    // The log gives the simplified path top/flat.pkg, the error itself only the file name.
    EXPECT_FATAL_LOGGED(read_package("top/bad.pkg"), "parsing file top/flat.pkg, line number 1 -",
                        "Syntax error in file flat.pkg, line 1: bogus");
}

} // namespace
