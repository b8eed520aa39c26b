/*
 * Tests how pad and package databases are loaded, queried, written and read back, using copies of
 * the sample device's files. The InstalledPads fixture builds an installation under the working
 * directory, points the host code at it and writes a catalogue; open_device then makes a device
 * whose databases start empty. A test fills them through load_data, which finds the file for a
 * device or part, or through read_pad_file and read_pkg_file, which are given a path. Text,
 * rewritten text and archives are held to the same expected answers in expect_the_sample_pads. The
 * last test opens the sample device in a fresh process.
 */
#include "ddb/dev/catalogue/dev_family_info.h"
#include "ddb/dev/files/dev_pdb_file.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/pads/dev_pad_parser.h"
#include "ddb/dev/pads/dev_pkg_parser.h"
#include "host/core/gen_installation.h"
#include "tests/ddb/dev/catalogue_archive.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

namespace fs = std::filesystem;

// These numbers match the family and device lines that SetUp writes to the device list: 380 for
// KORBANEL and KB120, 400 for AVOCET and AV10. Change them together.
constexpr auto KB120 = DEV_DEVICE_ENUM(380);
constexpr auto AV10 = DEV_DEVICE_ENUM(400);
// The part values match the places of the parts, counted from 1, in the device list and in the
// parts vector of write_catalogue: KB120F484C2 is first in both and AV10F484C2 second. Keep that
// order when adding a part.
constexpr DEV_PART_ENUM KB120F484C2{1};
constexpr DEV_PART_ENUM AV10F484C2{2};

/// A device database of two families, one that names pads by their auxiliary names too (family trait 10)
/// and one that does not, each with one device that has the sample device's pad file and one part that has
/// its package file.
class InstalledPads : public testing::Test {
protected:
    // Runs before each InstalledPads test. The copies below use fs::copy_file without options,
    // which throws if the target exists, so the working directory must not hold an inst folder
    // with these files from an earlier test.
    void SetUp() override {
        // The closing slash matters, because the paths below are made by plain string
        // concatenation.
        m_root = fs::current_path().string() + "/inst/";
        write_file(m_root + "h/device_list.txt", "family KORBANEL korbanel 380\n"
                                                 "device 380 KB120\n"
                                                 "part KB120F484C2\n"
                                                 "family AVOCET avocet 400\n"
                                                 "device 400 AV10\n"
                                                 "part AV10F484C2\n");
        // The folder is made before write_catalogue, which puts the catalogue into it.
        fs::create_directories(m_root + "devices");
        gen_set_veltrix_path(m_root);
        write_catalogue();
        std::string const sample = source_path("sample/installation/devices/corvane/cv10/");
        for (char const* folder : {"korbanel/", "avocet/"}) {
            // One side is turned into a std::string so that the text is compared; two char
            // pointers would compare addresses.
            std::string const device = folder == std::string("korbanel/") ? "kb120" : "av10";
            fs::create_directories(m_root + "devices/" + folder + "pad_banks");
            fs::copy_file(sample + "ddb_cv10.pad", m_root + "devices/" + folder + "ddb_" + device + ".pad");
            fs::copy_file(sample + "pad_banks/standards.pad",
                          m_root + "devices/" + folder + "pad_banks/standards.pad");
            // The target name joins device, package and pin count, as the catalogue gives them for
            // the part: kb120, bga484 and 484 make ddb_kb120bga484484.pkg. The contents still come
            // from the QFP144 sample, so a loaded package reports QFP144 and not the catalogue's
            // BGA484.
            fs::copy_file(sample + "ddb_cv10qfp144144.pkg",
                          m_root + "devices/" + folder + "ddb_" + device + "bga484484.pkg");
        }
    }

    // Writes the catalogue that ties each part to its device and family, which load_data needs to
    // get from a part to its files. A failed ASSERT_TRUE returns from this helper alone, so SetUp
    // goes on, but googletest skips the test body after a fatal failure in SetUp.
    void write_catalogue() {
        // The flag sets the one trait in which the two families differ. With it, as for KORBANEL,
        // auxiliary names become keys of the pad database; without it, as for AVOCET, the pad
        // names alone do.
        auto family = [](DEV_FAMILY_ENUM id, bool new_ddb_support) {
            auto desc = std::make_unique<DEV_FAMILY_DESC>();
            desc->family = id;
            if (new_ddb_support)
                desc->traits.set(DEV_FAMILY_TRAIT_PER_FAMILY_DATA_FILES);
            return desc;
        };
        auto device = [](DEV_DEVICE_ENUM id, DEV_FAMILY_ENUM in) {
            auto desc = std::make_unique<DEV_DEVICE_DESC>();
            desc->device = id;
            desc->family = desc->internal_family = in;
            return desc;
        };
        auto part = [](char const* name, DEV_DEVICE_ENUM on, DEV_FAMILY_ENUM in) {
            auto desc = std::make_unique<DEV_PART_DESC>();
            desc->part_name = name;
            desc->device = on;
            desc->family = in;
            desc->package = DEV_PKG_BGA484;
            desc->pin_count = 484;
            desc->speed_grade = DEV_SPEED_2;
            return desc;
        };
        // The vectors are filled with push_back because unique_ptr elements cannot be copied out
        // of an initializer list.
        std::vector<std::unique_ptr<DEV_FAMILY_DESC>> families;
        families.push_back(family(DEV_FAMILY_KORBANEL, true));
        families.push_back(family(DEV_FAMILY_AVOCET, false));
        std::vector<std::unique_ptr<DEV_DEVICE_DESC>> devices;
        devices.push_back(device(KB120, DEV_FAMILY_KORBANEL));
        devices.push_back(device(AV10, DEV_FAMILY_AVOCET));
        std::vector<std::unique_ptr<DEV_PART_DESC>> parts;
        parts.push_back(part("KB120F484C2", KB120, DEV_FAMILY_KORBANEL));
        parts.push_back(part("AV10F484C2", AV10, DEV_FAMILY_AVOCET));

        ASSERT_TRUE(write_cumulative_catalogue(m_root + "devices/", families, devices, parts));
    }

    /// An opened device with its basic info and an empty pad database linked to it.
    static std::unique_ptr<DEV_DEVICE> open_device(DEV_DEVICE_ENUM device, DEV_FAMILY_ENUM family) {
        // The device and family are set before any load, since a device's files lie in its
        // family's folder under a name made from the device.
        auto* const basic = new DEV_BASIC_INFO_BODY;
        basic->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, device);
        basic->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, family);
        auto* const body = new DEV_DEVICE_BODY;
        body->m_basic_info = new DEV_BASIC_INFO(basic);
        auto* const pads = new DEV_PAD_INFO_BODY(0);
        body->m_pad_info = new DEV_PAD_INFO(pads);
        body->m_pkg_info = new DEV_PKG_INFO(new DEV_PKG_INFO_BODY);
        auto opened = std::make_unique<DEV_DEVICE>(body);
        // The links back to the device can be set only now, when the device object has an address.
        // Returning the unique_ptr moves ownership and not the object, so the stored pointers stay
        // valid for as long as the caller keeps the result.
        pads->set_device(opened.get());
        opened->get_pkg_info()->get_body()->set_device(opened.get());
        return opened;
    }

    // Root of the test installation, with a closing slash; tests use it to build the paths of the
    // files they remove or write.
    std::string m_root;
};

/// What the sample pad file says, read off it by eye.
void expect_the_sample_pads(DEV_PAD_INFO const& pads) {
    EXPECT_EQ(pads.get_number_of_pads(), 4);
    EXPECT_EQ(pads.get_default_io_standard_enum(), DEV_IO_STANDARD_LVCMOS_33);
    EXPECT_THAT(
        pads.get_2d_int_data(DEV_PAD_INFO_2D_INT_BANK_DEFAULT_STANDARDS),
        ElementsAre(ElementsAre(1, DEV_IO_STANDARD_LVCMOS_33), ElementsAre(2, DEV_IO_STANDARD_SSTL_15)));

    // Inherited values, and values that a pad sets over the default pad's.
    DEV_PAD const* const io_1a = pads.get_pad(0);
    EXPECT_EQ(io_1a->get_int_data(DEV_PAD_INT_BANK), 1);
    EXPECT_EQ(io_1a->get_int_data(DEV_PAD_INT_TILE_PAD_INDEX), 0);
    EXPECT_TRUE(io_1a->get_bool_data(DEV_PAD_BOOL_IS_USER_IO));
    // Pad 0 and pad 2 are opposites in these two flags: pad 0 is a user pad with no configuration
    // name, while MSEL0 has such a name and is no user pad.
    EXPECT_FALSE(io_1a->get_bool_data(DEV_PAD_BOOL_HAS_CONFIG_PIN_NAME));
    EXPECT_EQ(io_1a->get_string_data(DEV_PAD_STRING_LOCATION), "core edge");
    DEV_PAD const* const msel0 = pads.get_pad(2);
    EXPECT_FALSE(msel0->get_bool_data(DEV_PAD_BOOL_IS_USER_IO));
    EXPECT_TRUE(msel0->get_bool_data(DEV_PAD_BOOL_HAS_CONFIG_PIN_NAME));
    EXPECT_EQ(msel0->get_int_data(DEV_PAD_INT_TILE_PAD_INDEX), 2);
    EXPECT_EQ(msel0->get_string_data(DEV_PAD_STRING_PAD_NAME), "MSEL0");
    EXPECT_THAT(msel0->get_2d_int_data(DEV_PAD_2D_INT_STANDARD_VOLTAGES),
                ElementsAre(ElementsAre(DEV_IO_STANDARD_SSTL_15, 1500),
                            ElementsAre(DEV_IO_STANDARD_LVCMOS_33, 3300)));
    EXPECT_EQ(msel0->get_string_hash_data(DEV_PAD_STRING_HASH_PORT_ALIASES).find("oe")->second, "oein");
    EXPECT_EQ(pads.get_pad(3)->get_int_data(DEV_PAD_INT_PIN_ID), 1);
    // Pad 3 has no voltage table, either of its own or from the default pad, and
    // is_valid_2d_int_enum is how a caller can tell.
    EXPECT_FALSE(pads.get_pad(3)->is_valid_2d_int_enum(DEV_PAD_2D_INT_STANDARD_VOLTAGES));

    // Global ids.
    EXPECT_EQ(pads.get_pad_by_global_id(1001), pads.get_pad(1));
    // Pad 1 has two global ids. Both 1001 and 1101 find it, while its own integer field keeps the
    // later one, 1101.
    EXPECT_EQ(pads.get_pad_by_global_id(1101), pads.get_pad(1));
    EXPECT_EQ(pads.get_pad(1)->get_int_data(DEV_PAD_INT_GLOBAL_ID), 1101);
    EXPECT_EQ(pads.get_pad_by_global_id(1003), pads.get_pad(3));
    EXPECT_EQ(pads.get_pad_by_global_id(999), nullptr);

    // Descriptors: two of SSTL-15, the first marked default; the pads' own lists.
    DEV_IO_STANDARD_DESC const* const sstl = pads.get_default_desc_for_io_standard(DEV_IO_STANDARD_SSTL_15);
    // Stops the function here on null, since the next line dereferences the pointer.
    ASSERT_NE(sstl, nullptr);
    EXPECT_EQ(sstl->get_string_data(DEV_IO_STANDARD_DESC_STRING_NAME), "SSTL15_LO");
    // SSTL-15 has two descriptors but is listed once, so the result names standards and does not
    // count descriptors.
    EXPECT_THAT(pads.get_io_standard_enums(),
                ElementsAre(DEV_IO_STANDARD_LVCMOS_33, DEV_IO_STANDARD_SSTL_15));
    DEV_IO_STANDARD_DESC const* const lvcmos =
        pads.get_default_desc_for_io_standard(DEV_IO_STANDARD_LVCMOS_33);
    EXPECT_EQ(lvcmos->get_real_gnd_current(DEV_CURRENT_STRENGTH_12MA), -15);
    EXPECT_THAT(lvcmos->get_current_set(),
                ElementsAre(DEV_CURRENT_STRENGTH_4MA, DEV_CURRENT_STRENGTH_8MA, DEV_CURRENT_STRENGTH_12MA));
    // The pad answers from its own list, so the same standard gives SSTL15_HI here and SSTL15_LO
    // from the database.
    EXPECT_EQ(msel0->get_io_standard_desc_by_enum(DEV_IO_STANDARD_SSTL_15)
                  ->get_string_data(DEV_IO_STANDARD_DESC_STRING_NAME),
              "SSTL15_HI");
    EXPECT_TRUE(io_1a->get_io_standard_descs().empty()) << "descriptor lists are not inherited";
    // This compares addresses: the default pad's list points at the database's own descriptor
    // object, not at an equal copy.
    EXPECT_EQ(pads.get_body()->get_default_pad_body()->get_io_standard_descs()[0], lvcmos);
    EXPECT_EQ(pads.get_io_rules()[0]->get_string_data(DEV_IO_RULE_STRING_RULE_ID), "12_000003");
}

// Collects the keys by which pads can be found by name, in the spelling they were entered with.
// The order is not part of the contract, so callers match the result without regard to it.
std::vector<std::string> names_of(DEV_PAD_INFO const& pads) {
    MEM_VECTOR<std::string> keys;
    pads.get_body()->get_pad_id_by_string_keys(&keys);
    return {keys.begin(), keys.end()};
}

TEST_F(InstalledPads, ADeviceWithAuxiliaryNamesLoadsItsPadsByDeviceAndByPart) {
    auto const device = open_device(KB120, DEV_FAMILY_KORBANEL);
    DEV_PAD_INFO& pads = *device->get_pad_info();
    ASSERT_TRUE(pads.load_data(KB120));
    expect_the_sample_pads(pads);
    // The auxiliary text "DATA0, CLK/USR0" is a key as a whole, then split at the comma into
    // "DATA0" and "CLK/USR0", and the latter split again at the slash into "CLK" and "USR0". With
    // the four pad names that makes nine keys. The loop below shows that lookup ignores case
    // although the keys keep theirs.
    EXPECT_THAT(names_of(pads), UnorderedElementsAre("IO_1A", "DATA0, CLK/USR0", "DATA0", "CLK/USR0", "CLK",
                                                     "USR0", "IO_1B", "MSEL0", "io_2b"));
    for (char const* name : {"clk", "Usr0", "data0"})
        EXPECT_EQ(pads.get_body()->get_pad_by_string(name), pads.get_pad(0)) << name;

    // A part loads the same pad file as its device, so a second, empty device must end up with the
    // same answers.
    auto const by_part = open_device(KB120, DEV_FAMILY_KORBANEL);
    ASSERT_TRUE(by_part->get_pad_info()->load_data(KB120F484C2));
    expect_the_sample_pads(*by_part->get_pad_info());
}

TEST_F(InstalledPads, WithoutTheFamilyTraitOnlyThePadNamesNamePads) {
    auto const device = open_device(AV10, DEV_FAMILY_AVOCET);
    ASSERT_TRUE(device->get_pad_info()->load_data(AV10));
    expect_the_sample_pads(*device->get_pad_info());
    EXPECT_THAT(names_of(*device->get_pad_info()), UnorderedElementsAre("IO_1A", "IO_1B", "MSEL0", "io_2b"));
}

TEST_F(InstalledPads, WrittenPadsReadBackToTheSameAnswersAndTheSameText) {
    auto const device = open_device(KB120, DEV_FAMILY_KORBANEL);
    ASSERT_TRUE(device->get_pad_info()->load_data(KB120));
    device->get_pad_info()->get_body()->write_pad_file(FIO_PATH("once.pad"), 0);
    auto const again = open_device(KB120, DEV_FAMILY_KORBANEL);
    // Reads the named file directly, without load_data's search of the installation, so the
    // answers can come from nothing but the written text.
    again->get_pad_info()->get_body()->read_pad_file(FIO_PATH("once.pad"));
    expect_the_sample_pads(*again->get_pad_info());
    again->get_pad_info()->get_body()->write_pad_file(FIO_PATH("twice.pad"), 0);
    // Writing what was read must give the same text again. The comparison is between two written
    // files, so the writer need not keep the sample file's own layout.
    EXPECT_EQ(read_file("twice.pad"), read_file("once.pad"));
    // The second global id of a pad survives the text.
    EXPECT_THAT(read_file("once.pad"),
                testing::HasSubstr("pad 1\n\tINT_GLOBAL_ID = 1001\n\tINT_GLOBAL_ID = 1101\n"));
}

TEST_F(InstalledPads, AnArchiveReplacesTheBodyWhichThenHasNoDeviceLink) {
    auto const device = open_device(KB120, DEV_FAMILY_KORBANEL);
    ASSERT_TRUE(device->get_pad_info()->load_data(KB120));
    // The archive is placed beside the text file, which stays where it is. The load below must
    // therefore prefer the archive; reading the text would have kept the old body and its device
    // link.
    ASSERT_TRUE(device->get_pad_info()->get_body()->write_pad_to_pdb(
        FIO_PATH(m_root + "devices/korbanel/ddb_kb120_pad.ddb"), 9, CLW_COMPRESSION_LZMA2));
    auto const from_archive = open_device(KB120, DEV_FAMILY_KORBANEL);
    // Kept for its address alone. The load replaces this body, so the pointer must not be
    // dereferenced afterwards.
    DEV_PAD_INFO_BODY const* const first = from_archive->get_pad_info()->get_body();
    ASSERT_TRUE(from_archive->get_pad_info()->load_data(KB120));
    EXPECT_NE(from_archive->get_pad_info()->get_body(), first);
    EXPECT_EQ(from_archive->get_pad_info()->get_body()->get_device(), nullptr);
    expect_the_sample_pads(*from_archive->get_pad_info());
}

TEST_F(InstalledPads, APackageLoadsFromTextAndFromItsArchive) {
    auto const device = open_device(KB120, DEV_FAMILY_KORBANEL);
    // The package holds pad ids, not pads, so the pads must be loaded first for the check below to
    // turn ids into names.
    ASSERT_TRUE(device->get_pad_info()->load_data(KB120));
    DEV_PKG_INFO& package = *device->get_pkg_info();
    ASSERT_TRUE(package.load_data(KB120F484C2));

    // Captures the first device by reference and looks pads up there, whichever package is passed
    // in. The second call relies on this, because the pads of from_archive are not loaded. For pin
    // "p2" the ids lead to IO_1B and io_2b, so one pin can serve several pads.
    auto const expect_the_sample_package = [&](DEV_PKG_INFO const& pins) {
        EXPECT_EQ(pins.get_package_enum(), DEV_PKG_QFP144);
        EXPECT_EQ(pins.get_number_of_pins(), 4u);
        // A pin name in any case leads through its pad ids to the pads.
        std::vector<std::string> pad_names;
        for (unsigned const pad_id : pins.get_list_of_pad_ids(pins.get_pin_id_by_string("p2")))
            pad_names.push_back(
                device->get_pad_info()->get_pad(pad_id)->get_string_data(DEV_PAD_STRING_PAD_NAME));
        EXPECT_THAT(pad_names, ElementsAre("IO_1B", "io_2b"));
        EXPECT_EQ(pins.get_pin_id_by_string("P1"), 0u);
        // A pin without pads gives an empty list, not an error.
        EXPECT_TRUE(pins.get_list_of_pad_ids(pins.get_pin_id_by_string("gnd1")).empty());
        EXPECT_EQ(pins.get_pin_int_data(2, DEV_PIN_INT_TYPE), 7);
        EXPECT_EQ(pins.get_pin_int_data(3, DEV_PIN_INT_TYPE), 0);
        EXPECT_TRUE(pins.get_pin_bool_data(2, DEV_PIN_BOOL_CONFIG_NAME_FROM_PADS));
    };
    expect_the_sample_package(package);

    ASSERT_TRUE(package.get_body()->write_pkg_to_pdb(
        FIO_PATH(m_root + "devices/korbanel/ddb_kb120bga484484_pkg.ddb"), 9));
    auto const from_archive = open_device(KB120, DEV_FAMILY_KORBANEL);
    ASSERT_TRUE(from_archive->get_pkg_info()->load_data(KB120F484C2));
    // The null link shows that the body came from the archive and not from the text file beside
    // it.
    EXPECT_EQ(from_archive->get_pkg_info()->get_body()->get_device(), nullptr);
    expect_the_sample_package(*from_archive->get_pkg_info());
}

// load_data can fail in two ways, by throwing on a damaged archive and by returning false on one
// that holds no package. In both the handle must keep its earlier body and contents, and the
// intact text package on disk is not loaded instead.
TEST_F(InstalledPads, AFailedPackageLoadLeavesTheHandleWithItsPackage) {
    std::string const archive_path = m_root + "devices/korbanel/ddb_kb120bga484484_pkg";
    auto const device = open_device(KB120, DEV_FAMILY_KORBANEL);
    DEV_PKG_INFO& package = *device->get_pkg_info();
    DEV_PKG_INFO_BODY* const before = package.get_body();
    // Fills the existing body in place from text, so that there is a package to keep when the
    // later loads fail.
    before->read_pkg_file(FIO_PATH(m_root + "devices/korbanel/ddb_kb120bga484484.pkg"));
    ASSERT_TRUE(before->write_pkg_to_pdb(FIO_PATH(archive_path + ".ddb"), 9));

    std::string const whole = read_file(archive_path + ".ddb");
    // Half of the bytes remain, so the archive is found but cannot be read to its end.
    write_file(archive_path + ".ddb", whole.substr(0, whole.size() / 2));
    EXPECT_THROW(package.load_data(KB120F484C2), PDB_DATABASE_EXCEPTION);
    EXPECT_EQ(package.get_body(), before);
    EXPECT_EQ(package.get_number_of_pins(), 4u);

    // An archive that holds no package reads as none.
    {
        // The path is given here without the ".ddb" that the other calls add. The inner scope
        // destroys the archive object before load_data opens the file.
        PDB_ARCHIVE archive(archive_path);
        // The null is held in a typed pointer so that the write call knows which class is being
        // stored as absent.
        DEV_PKG_INFO_BODY const* nothing = nullptr;
        ASSERT_TRUE(pdb_write_lzma2(nothing, archive, "", 9));
    }
    EXPECT_FALSE(package.load_data(KB120F484C2));
    EXPECT_EQ(package.get_body(), before);
    EXPECT_EQ(package.get_pin_id_by_string("p1"), 0u);
}

TEST_F(InstalledPads, BlocksTakeTheirOwnKeysAndLeaveTheDatabasesListsToIt) {
    // The VREF list stands inside the default_pad block but is a key of the database, so it must
    // land there. The comment line before the last "end" must not close the block of pad 0.
    write_file("blocks.pad",
               "INT_PAD_COUNT = 1\ndefault_pad\n\tINT_GLOBAL_ID = -1\n\tVEC_INT_VREF_PADS = {LVDS, 3}\n"
               "end\npad 0\n\tINT_GLOBAL_ID = -1\n# a comment inside a block\nend\n");
    auto const device = open_device(KB120, DEV_FAMILY_KORBANEL);
    DEV_PAD_INFO_BODY& pads = *device->get_pad_info()->get_body();
    pads.read_pad_file(FIO_PATH("blocks.pad"));
    EXPECT_THAT(pads.get_vec_int_data(DEV_PAD_INFO_VEC_INT_VREF_PADS), ElementsAre(DEV_IO_STANDARD_LVDS, 3));
    EXPECT_EQ(pads.get_pad(0)->get_int_data(DEV_PAD_INT_GLOBAL_ID), -1);
    EXPECT_EQ(pads.get_pad_by_global_id(DEV_ILLEGAL_GLOBAL_ID), nullptr) << "-1 enters no global id";

    // The default pad stands for no pad, so no global id can name it.
    write_file("odd.pad", "INT_PAD_COUNT = 1\ndefault_pad\n\tINT_GLOBAL_ID = 5\nend\n");
    auto const again = open_device(KB120, DEV_FAMILY_KORBANEL);
    EXPECT_FATAL_LOGGED(again->get_pad_info()->get_body()->read_pad_file(FIO_PATH("odd.pad")),
                        "line number 3 -", "Invalid int value: \"5\"");
    // One pad may have several global ids, but one id cannot name two pads: pad 1 asks for 5 after
    // pad 0 has taken it, which is fatal.
    write_file("taken.pad",
               "INT_PAD_COUNT = 2\npad 0\n\tINT_GLOBAL_ID = 5\nend\npad 1\n\tINT_GLOBAL_ID = 5\nend\n");
    EXPECT_FATAL(again->get_pad_info()->get_body()->read_pad_file(FIO_PATH("taken.pad")),
                 "A different PAD_ID with key 5 already exists in the hash table!");
}

TEST_F(InstalledPads, AnIncludeInsideAPadBlockGoesOnWithThatPadAndMayCloseIt) {
    // The include path is relative to the including file, so "more/tail.pad" is found under local.
    // Pad 1 is still open when the include starts, takes bank 7 and the name Q7 from it, and is
    // closed by its "end". Back in pads.pad, "pad 0" then opens a new block and gets bank 4. Were
    // pad 1 still open, these lines could not be read as a block of their own.
    write_file("local/pads.pad",
               "INT_PAD_COUNT = 2\npad 1\ninclude \"more/tail.pad\"\npad 0\n\tINT_BANK = 4\nend\n");
    write_file("local/more/tail.pad", "\tINT_BANK = 7\n\tSTRING_PAD_NAME = \"Q7\"\nend\n");
    auto const device = open_device(KB120, DEV_FAMILY_KORBANEL);
    DEV_PAD_INFO_BODY& pads = *device->get_pad_info()->get_body();
    pads.read_pad_file(FIO_PATH("local/pads.pad"));
    EXPECT_EQ(pads.get_pad(1)->get_int_data(DEV_PAD_INT_BANK), 7);
    EXPECT_EQ(pads.get_pad_by_string("q7"), pads.get_pad(1));
    EXPECT_EQ(pads.get_pad(0)->get_int_data(DEV_PAD_INT_BANK), 4) << "the included file closed pad 1";
}

TEST_F(InstalledPads, AMissingFileIsFatal) {
    // Both files are removed after SetUp has put them there, and no archive is written for this
    // family, so load_data has nothing to fall back on. A missing file is fatal, unlike an archive
    // without a package, for which load_data returns false.
    fs::remove(m_root + "devices/avocet/ddb_av10.pad");
    fs::remove(m_root + "devices/avocet/ddb_av10bga484484.pkg");
    auto const device = open_device(AV10, DEV_FAMILY_AVOCET);
    EXPECT_FATAL(device->get_pad_info()->load_data(AV10), " not installed");
    EXPECT_FATAL(device->get_pkg_info()->load_data(AV10F484C2), " not installed");
}

/// The sample installation's own device, as the shell opens it.
TEST(SamplePads, TheSampleDeviceLoadsItsPadsAndItsPartsPackage) {
    // The catalogue lives as long as the process, and the tests above fill it with installations of their
    // own.
    IN_FRESH_PROCESS({
        DEV_DEVICE_ENUM const cv10 = names_find<DEV_DEVICE_ENUM>("CV10").value();
        DEV_PART_ENUM const part = names_find<DEV_PART_ENUM>("CV10Q144C6").value();
        auto* const basic = new DEV_BASIC_INFO_BODY;
        basic->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, cv10);
        basic->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_CORVANE);
        auto* const body = new DEV_DEVICE_BODY;
        body->m_basic_info = new DEV_BASIC_INFO(basic);
        body->m_pad_info = new DEV_PAD_INFO(new DEV_PAD_INFO_BODY(0));
        body->m_pkg_info = new DEV_PKG_INFO(new DEV_PKG_INFO_BODY);
        DEV_DEVICE const device(body);
        device.get_pad_info()->get_body()->set_device(const_cast<DEV_DEVICE*>(&device));
        ASSERT_TRUE(device.get_pad_info()->load_data(cv10));
        ASSERT_TRUE(device.get_pkg_info()->load_data(part));
        expect_the_sample_pads(*device.get_pad_info());
        EXPECT_EQ(device.get_pkg_info()->get_package_enum(), DEV_PKG_QFP144);
        unsigned const p3 = device.get_pkg_info()->get_pin_id_by_string("p3");
        EXPECT_EQ(device.get_pad_info()
                      ->get_pad(device.get_pkg_info()->get_list_of_pad_ids(p3)[0])
                      ->get_string_data(DEV_PAD_STRING_PAD_NAME),
                  "MSEL0");
    });
}

} // namespace
