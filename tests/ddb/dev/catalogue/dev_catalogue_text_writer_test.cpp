/*
 * Checks the text that the catalogue writes, down to the byte, and that the reader accepts it
 * again. Each test first loads records through the reader, then calls write_family_data and
 * inspects the file or the log. The records go into the catalogue of the test's own process, so
 * the exact comparisons hold only while it has no other records for the families written.
 */
#include "ddb/dev/catalogue/dev_catalogue_text.h"
#include "ddb/dev/files/dev_archive.h"
#include "host/core/fio_path.h"
#include "tests/ddb/dev/catalogue/catalogue_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using testing::Contains;
using testing::Not;

// Stands once at the top of each file written, even one with no records. The lines start with "#",
// which the reader skips as comments.
std::string const s_heading = std::string(55, '#') + "\n### Family/device/part info - ASCII dump by DEV\n" +
                              std::string(55, '#') + "\n";

// Numbers that were never set are still written, as 0, so a family block always has these ten
// lines. Unset texts and names get no line at all.
std::string const s_zero_temperatures = "\tMAX_AUTOMOTIVE_TEMP = 0\n"
                                        "\tMAX_COMMERCIAL_TEMP = 0\n"
                                        "\tMAX_EXTENDED_TEMP = 0\n"
                                        "\tMAX_INDUSTRIAL_TEMP = 0\n"
                                        "\tMAX_MILITARY_TEMP = 0\n"
                                        "\tMIN_AUTOMOTIVE_TEMP = 0\n"
                                        "\tMIN_COMMERCIAL_TEMP = 0\n"
                                        "\tMIN_EXTENDED_TEMP = 0\n"
                                        "\tMIN_INDUSTRIAL_TEMP = 0\n"
                                        "\tMIN_MILITARY_TEMP = 0\n";

// AGM80 ends in the identifier of GM80: a list that names AGM80 does not name GM80.
constexpr char const* s_galdermoor = "family GALDERMOOR\n"
                                     "\tBAK_VERSION = 3\n"
                                     "end\n"
                                     "device AGM80\n"
                                     "\tBASE_DEVICE = GM80\n"
                                     "\tFAMILY = GALDERMOOR\n"
                                     "\tTRAITS = SAMPLE_STATE_MATTERS\n"
                                     "end\n"
                                     "device GM80\n"
                                     "\tFAMILY = GALDERMOOR\n"
                                     "\tFILE_NAME = \"gm80\"\n"
                                     "\tMIGRATION_DEVICES = \"AGM80\"\n"
                                     "\tMIGRATION_DEVICES = \"GM40\"\n"
                                     "\tMIGRATION_DEVICES = \"GM40\"\n"
                                     "\tVOLTAGE = 1100MV\n"
                                     "end\n"
                                     "part GM80F1152C1\n"
                                     "\tDEVICE = GM80\n"
                                     "\tFAMILY = GALDERMOOR\n"
                                     "\tPACKAGE = BGA1152\n"
                                     "\tPART_NAME = \"GM80F1152C1\"\n"
                                     "\tSLOW_TIMING_CORNERS = \"1100MV_0C\"\n"
                                     "\tSLOW_TIMING_CORNERS = \"1100MV_100C\"\n"
                                     "\tTRAITS = LEAD_FREE\n"
                                     "\tTRAITS = NO_POF\n"
                                     "\tDEV_RESOURCES = {\n"
                                     "\t\t\"PLLs\" = 12\n"
                                     "\t}\n"
                                     "end\n"
                                     "operating_conditions GALDERMOOR_STANDARD\n"
                                     "\tFAMILY = GALDERMOOR\n"
                                     "\tDEFAULT_FAST_TIMING_CORNER = \"1100MV_N40C\"\n"
                                     "end\n";

// The output is a normal form and not a copy of the input. Devices, keys and list items come in
// the writer's own order: GM80 stands before AGM80 although it was read after it, and GM40 before
// AGM80 in the migration list. The doubled GM40 is written once. Only the resources that were
// given appear, so the block holds nothing but "PLLs".
TEST(CatalogueTextWriter, WritesAFamilyAsTheReaderTakesIt) {
    ASSERT_TRUE(read_catalogue_text(s_galdermoor));
    // Created after the read and before the write, so that it catches the message checked at the
    // end.
    DEBUG_LOG log("DEV");
    // With 0 as the last argument the file is plain text, which can be compared directly; the
    // round trip below passes 6 for its .gz file.
    ASSERT_TRUE(catalogue().write_family_data(DEV_FAMILY_GALDERMOOR, MGR::ALL_DATA, FIO_PATH("out.part"), 0));
    EXPECT_EQ(read_file("out.part"), s_heading +
                                         "\n########### families ############\n"
                                         "family\tGALDERMOOR\n"
                                         "######\t(User name - Galdermoor)\n"
                                         "\tDEVICES_FOLDER = galdermoor\n"
                                         "\tBAK_VERSION = 3\n"
                                         "\tENCRYPTION_ID = 0\n" +
                                         s_zero_temperatures +
                                         "end\n\n"
                                         "\n########### devices ############\n"
                                         "device\tGM80\n"
                                         "######\t(User name - GM-80)\n"
                                         "\tBAK_VERSION = 0\n"
                                         "\tFAMILY = GALDERMOOR\n"
                                         "\tFILE_NAME = \"gm80\"\n"
                                         "\tMIGRATION_DEVICES = \"GM40\"\n"
                                         "\tMIGRATION_DEVICES = \"AGM80\"\n"
                                         "\tVOLTAGE = 1100MV\n"
                                         "end\n\n"
                                         "device\tAGM80\n"
                                         "######\t(User name - AGM-80)\n"
                                         "\tBAK_VERSION = 0\n"
                                         "\tBASE_DEVICE = GM80\n"
                                         "\tFAMILY = GALDERMOOR\n"
                                         "\tTRAITS = SAMPLE_STATE_MATTERS\n"
                                         "end\n\n"
                                         "\n########### parts ############\n"
                                         "part\tGM80F1152C1\n"
                                         "####\t(User name - GM80-F1152C1)\n"
                                         "\tDEVICE = GM80\n"
                                         "\tFAMILY = GALDERMOOR\n"
                                         "\tNUM_OF_IO = 0\n"
                                         "\tNUM_OF_LCELLS = 0\n"
                                         "\tPACKAGE = BGA1152\n"
                                         "\tPART_NAME = \"GM80F1152C1\"\n"
                                         "\tPIN_COUNT = 0\n"
                                         "\tPOF_ID = 0\n"
                                         "\tSLOW_TIMING_CORNERS = \"1100MV_100C\"\n"
                                         "\tSLOW_TIMING_CORNERS = \"1100MV_0C\"\n"
                                         "\tTRAITS = NO_POF\n"
                                         "\tTRAITS = LEAD_FREE\n"
                                         "\tDEV_RESOURCES = {\n"
                                         "\t\t\"PLLs\" = 12\n"
                                         "\t}\n"
                                         "end\n\n"
                                         "\n########### operating_conditions ############\n"
                                         "operating_conditions\tGALDERMOOR_STANDARD\n"
                                         "####\t(User name - Galdermoor standard)\n"
                                         "\tDEFAULT_FAST_TIMING_CORNER = \"1100MV_N40C\"\n"
                                         "\tFAMILY = GALDERMOOR\n"
                                         "end\n\n");
    // This message marks a finished file; the test of failed writes relies on it staying away.
    EXPECT_THAT(log.lines(), Contains("Wrote ASCII file out.part"));
}

// For a single family, the requested kind decides which sections appear at all: FAMILY_DATA leaves
// out even the headings of devices, parts and operating conditions, although such records are
// loaded.
TEST(CatalogueTextWriter, KeepsTheKindsApartAndSaysWhenThereIsNothing) {
    ASSERT_TRUE(read_catalogue_text(s_galdermoor));
    ASSERT_TRUE(
        catalogue().write_family_data(DEV_FAMILY_GALDERMOOR, MGR::FAMILY_DATA, FIO_PATH("family.part"), 0));
    EXPECT_EQ(read_file("family.part"), s_heading +
                                            "\n########### families ############\n"
                                            "family\tGALDERMOOR\n"
                                            "######\t(User name - Galdermoor)\n"
                                            "\tDEVICES_FOLDER = galdermoor\n"
                                            "\tBAK_VERSION = 3\n"
                                            "\tENCRYPTION_ID = 0\n" +
                                            s_zero_temperatures + "end\n\n");

    // The cumulative catalogue has every heading, whatever the kind.
    ASSERT_TRUE(catalogue().write_family_data(DEV_FAMILY_GENERIC, MGR::FAMILY_DATA, FIO_PATH("all.part"), 0));
    std::string const all = read_file("all.part");
    for (char const* heading : {"families", "devices", "parts", "operating_conditions"})
        EXPECT_THAT(all, testing::HasSubstr(std::string("\n########### ") + heading + " ############\n"));
    // The headings appear without their records. The tab matters in this search: a device block
    // starts with "device" and a tab, which the heading "devices" does not match.
    EXPECT_THAT(all, Not(testing::HasSubstr("device\t")));

    // No PIPIT records were read, yet this counts as success: the file is made, and a note stands
    // in it where the sections would be.
    ASSERT_TRUE(catalogue().write_family_data(DEV_FAMILY_PIPIT, MGR::PART_DATA, FIO_PATH("none.part"), 0));
    EXPECT_EQ(read_file("none.part"),
              s_heading + "\n### (none of the requested data was loaded - nothing to write) ###");
}

// Compares one written text with another and not with the sample, because writing adds zero fields
// and user names and may reorder lists. Once a text is in the writer's form, reading and writing
// it again must change nothing.
TEST(CatalogueTextWriter, WhatItWritesReadsBackToTheSameText) {
    ASSERT_TRUE(catalogue().read_family_data(FIO_PATH(sample_catalogue_path())));
    ASSERT_TRUE(
        catalogue().write_family_data(DEV_FAMILY_GENERIC, MGR::ALL_DATA, FIO_PATH("first.part.gz"), 6));
    // The lambda is called on the spot so that the result can be const. It uses EXPECT_TRUE
    // because ASSERT_TRUE returns without a value, which does not compile in a function that
    // returns a string.
    std::string const written = [] {
        EXPECT_TRUE(
            catalogue().write_family_data(DEV_FAMILY_GENERIC, MGR::ALL_DATA, FIO_PATH("first.part"), 0));
        return read_file("first.part");
    }();
    // The second read happens in a child process, so its records are not added to this one's
    // catalogue; the result comes back through second.part. Reading the .gz file also shows that
    // the compressed form carries the same text.
    IN_CHILD_PROCESS({
        ASSERT_TRUE(catalogue().read_family_data(FIO_PATH("first.part.gz")));
        ASSERT_TRUE(
            catalogue().write_family_data(DEV_FAMILY_GENERIC, MGR::ALL_DATA, FIO_PATH("second.part"), 0));
    });
    EXPECT_EQ(read_file("second.part"), written);
}

// Writing can fail at two stages, on opening the file and on putting the finished text in its
// place. Both must return false, and neither may log success.
TEST(CatalogueTextWriter, AFileThatCannotBeWrittenIsAFailure) {
    ASSERT_TRUE(read_catalogue_text(s_galdermoor));
    DEBUG_LOG log("DEV");
    EXPECT_FALSE(
        catalogue().write_family_data(DEV_FAMILY_GALDERMOOR, MGR::ALL_DATA, FIO_PATH("absent/out.part"), 0));
    // This one opens, but the finished text cannot take the place of the folder that holds its name.
    std::filesystem::create_directories("taken.part/inside");
    EXPECT_FALSE(
        catalogue().write_family_data(DEV_FAMILY_GALDERMOOR, MGR::ALL_DATA, FIO_PATH("taken.part"), 0));
    // The folder in the way must keep its contents, so a failed write does not clear its target.
    EXPECT_TRUE(std::filesystem::is_directory("taken.part/inside"));
    // One log spans both attempts, so this single check covers the two failures.
    EXPECT_THAT(log.lines(), Not(Contains(testing::StartsWith("Wrote ASCII file"))));

    // Nor can an archive be written into a folder that does not exist.
    FIO_PATH const archive("absent/out.ddb");
    // Archives take another path through the catalogue, but a folder that is missing must likewise
    // give false, here with a message about the failed opening.
    EXPECT_FALSE(catalogue().write_data_to_pdb(DEV_FAMILY_GALDERMOOR, MGR::ALL_DATA, &archive, 9));
    EXPECT_THAT(log.lines(), Contains(testing::StartsWith("Failed opening ")));
    // None of the failed writes may create the missing folder on the way.
    EXPECT_FALSE(std::filesystem::exists("absent"));
}

// Reader and writer treat short tables differently: the reader grows one to 35 entries, while the
// writer refuses it before it could index past the end.
TEST(CatalogueTextWriter, RefusesResourceTablesThatAreTooShort) {
    write_file("out.txt", "");
    DEV_ARCHIVE stream(0);
    ASSERT_TRUE(stream.open(FIO_PATH("out.txt"), DEV_ARCHIVE::WRITE));
    // 33 entries are two fewer than the reader's full table. They hold 1 and not -1, so the
    // refusal cannot come from the counts being unset.
    EXPECT_FATAL(dev_write_resource_vector(&stream, DEV_RESOURCE_COUNTS(33, 1), "\t"),
                 "v.size() >= DEV_RESOURCE_END");
    stream.close(true);
}

} // namespace
