/*
 * Feeds small catalogue texts to the reader and compares the resulting records, counts and log
 * lines. Two grades of error are kept apart: a line whose form fits nothing is logged and reading
 * goes on, while an unknown name, a bad value, an unfinished block or an include cycle is fatal. A
 * test that looks at messages creates its DEBUG_LOG before it reads, since the log has to be there
 * when they are written.
 */
#include "ddb/dev/catalogue/dev_catalogue_text.h"
#include "ddb/dev/files/dev_archive.h"
#include "host/core/fio_path.h"
#include "tests/ddb/dev/catalogue/catalogue_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The catalogue that these tests read into lives as long as the process and keeps what every read brought,
// so each test reads in a process of its own.

std::vector<std::string> syntax_errors(DEBUG_LOG const& log) {
    // Other messages, such as those about overwritten values, reach the same log, so only lines
    // with this prefix are kept, in the order they were logged.
    std::vector<std::string> errors;
    for (std::string const& line : log.lines()) {
        if (line.starts_with("Syntax error"))
            errors.push_back(line);
    }
    return errors;
}

// Keys that may repeat collect their items in one string with a space after each, so two
// MIGRATION_DEVICES lines give "GM20 GM40 " and even a single item ends in a space. Keys with one
// value store it without that space. Resource counts start at -1, so "Transceivers" = 0 stays
// distinct from a resource that is not listed.
TEST(CatalogueTextReader, FillsEveryKindOfRecordFromItsKeys) {
    // Naming something does not create a record for it: KB240 is the base device of KB120, yet the
    // family's device count stays 1.
    IN_FRESH_PROCESS({
        ASSERT_TRUE(read_catalogue_text(R"(# one record of each kind
family KORBANEL
    AUTOSELECTED_PART = "KB120F484C2"
    BAK_VERSION = 4
    BASE_FAMILY_ID = HERON
    CONFIG_DEVICES = "CV10"
    MAX_INDUSTRIAL_TEMP = 100
    MIN_INDUSTRIAL_TEMP = -40
    MIGRATION_FAMILIES = "GALDERMOOR"
    TRAITS = TECHNOLOGY_MIGRATION
    UNIFIED_SUFFIX = "K"
end
device KB120
    BASE_DEVICE = KB240
    FAMILY = KORBANEL
    FILE_NAME = "kb120"
    INTERNAL_FAMILY = KORBANEL
    MIGRATION_DEVICES = "GM20"
    MIGRATION_DEVICES = "GM40"
    TRAITS = SAMPLE_STATE_MATTERS
    VOLTAGE = 900MV
end
part KB120F484C2
    DEVICE = KB120
    FAMILY = KORBANEL
    FAMILY_VARIANT = SECURE
    PACKAGE = BGA484
    PART_NAME = "KB120F484C2"
    PIN_COUNT = 484
    SLOW_TIMING_CORNERS = "900MV_100C"
    SPEED_GRADE = SPEED_2
    TEMPERATURE_GRADE = INDUSTRIAL
    TRAITS = NOT_LISTED
    DEV_RESOURCES = {
        "Logic cells" = 120000
        "DSP_SLICES" = 120
        "Transceivers" = 0
    }
end
operating_conditions KORBANEL_STANDARD
    DEFAULT_SLOW_TIMING_CORNER = "900MV_100C"
    FAMILY = KORBANEL
    FAST_TIMING_CORNERS = "900MV_N40C"
end
)"));
        DEV_FAMILY_DESC const& family = *catalogue().find_family_desc(DEV_FAMILY_KORBANEL);
        EXPECT_EQ(family.autoselected_part, "KB120F484C2");
        EXPECT_EQ(family.bak_version, 4);
        EXPECT_EQ(family.base_family_id, DEV_FAMILY_HERON);
        EXPECT_EQ(family.config_devices, "CV10 ");
        EXPECT_EQ(family.max_industrial_temp, 100);
        EXPECT_EQ(family.min_industrial_temp, -40);
        EXPECT_EQ(family.migration_families, "GALDERMOOR ");
        EXPECT_TRUE(family.traits.test(27));
        EXPECT_EQ(family.unified_suffix, "K");

        DEV_DEVICE_DESC const& kb120 = *catalogue().find_device_desc(device("KB120"));
        EXPECT_EQ(kb120.base_device, device("KB240"));
        EXPECT_EQ(kb120.file_name, "kb120");
        EXPECT_EQ(kb120.migration_devices, "GM20 GM40 ");
        EXPECT_TRUE(kb120.traits.test(12));
        EXPECT_EQ(kb120.voltage, 18 - 8); // 900 mV

        DEV_PART_DESC const& part_desc = *catalogue().find_part_desc(part("KB120F484C2"));
        EXPECT_EQ(part_desc.part, part("KB120F484C2"));
        EXPECT_EQ(part_desc.family_variant, 4);
        EXPECT_EQ(part_desc.package, 4);
        EXPECT_EQ(part_desc.pin_count, 484);
        EXPECT_EQ(part_desc.slow_timing_corners, "900MV_100C ");
        EXPECT_EQ(part_desc.speed_grade, 2);
        EXPECT_EQ(part_desc.temperature_grade, 2);
        EXPECT_EQ(part_desc.traits.bytes()[0], 0x80);
        DEV_RESOURCE_COUNTS resources(35, -1);
        resources[0] = 120000;
        resources[9] = 120;
        resources[19] = 0;
        EXPECT_EQ(part_desc.dev_resources, resources);

        DEV_OPERATING_CONDITIONS_DESC const& conditions =
            *catalogue().get_desc_of(DEV_OPERATING_CONDITIONS_ENUM(141));
        EXPECT_EQ(conditions.default_slow_timing_corner, "900MV_100C");
        EXPECT_EQ(conditions.fast_timing_corners, "900MV_N40C ");
        EXPECT_EQ(catalogue().get_part_count(DEV_FAMILY_KORBANEL), 1);
        EXPECT_EQ(catalogue().get_device_count(DEV_FAMILY_KORBANEL), 1);
        EXPECT_EQ(catalogue().get_operating_conditions_count(DEV_FAMILY_KORBANEL), 1);
    });
}

TEST(CatalogueTextReader, LogsLinesThatFitNothingWithTheirTrueLineNumbers) {
    IN_FRESH_PROCESS({
        DEBUG_LOG log("DEV");
        ASSERT_TRUE(read_catalogue_text(R"(end
  part   KB120F484C2   
	| a comment, even inside a block
	/ so is this
	PIN_COUNT=484
	PIN_COUNT = 484 485
	/ end
	partKB120F484C2
	include "other.part"
	DEV_RESOURCES = {
		"Logic cells" = 12
		"PLLs" = 6
	}
	DEV_RESOURCES = {
	NUM_OF_IO = 280
	FAMILY = KORBANEL
	}
end
part KB120F484C2 extra
)"));
        EXPECT_THAT(syntax_errors(log),
                    ElementsAre("Syntax error in file catalogue.part, line 1: end",
                                "Syntax error in file catalogue.part, line 6: \tPIN_COUNT = 484 485",
                                "Syntax error in file catalogue.part, line 8: \tpartKB120F484C2",
                                "Syntax error in file catalogue.part, line 9: \tinclude \"other.part\"",
                                "Syntax error in file catalogue.part, line 15: \tNUM_OF_IO = 280",
                                "Syntax error in file catalogue.part, line 17: \t}",
                                "Syntax error in file catalogue.part, line 19: part KB120F484C2 extra"));
        DEV_PART_DESC const& desc = *catalogue().find_part_desc(part("KB120F484C2"));
        EXPECT_EQ(desc.pin_count, 484);
        // The line that ended the second resource block is handed back and read as a key line.
        EXPECT_EQ(desc.num_of_io, 280);
        EXPECT_EQ(desc.dev_resources[0], 12);
        EXPECT_EQ(desc.dev_resources[11], 6);
    });
}

// Messages carry only the last part of the path, so files of the same name in different folders
// look alike in the log.
TEST(CatalogueTextReader, NamesAFileInAFolderByItsNameAlone) {
    IN_FRESH_PROCESS({
        DEBUG_LOG log("DEV");
        ASSERT_TRUE(read_catalogue_text("\nend\n", "kb120/catalogue.part"));
        EXPECT_THAT(syntax_errors(log), ElementsAre("Syntax error in file catalogue.part, line 2: end"));
    });
}

// A message appears only when the stored value really changes: the repeated SPEED_2 is silent and
// SPEED_3 is logged. MIGRATION_PARTS is a list, so repeating it appends a duplicate and overwrites
// nothing.
TEST(CatalogueTextReader, KeepsTheLastValueAndLogsWhatItOverwrites) {
    // BAK_VERSION keeps only the low eight bits: 300 - 256 = 44. The following 44 therefore equals
    // what is stored and logs nothing, and the change to 7 reports 44 as the old value. The second
    // part block may leave out FAMILY because the record has it from the first.
    IN_FRESH_PROCESS({
        DEBUG_LOG log("DEV");
        ASSERT_TRUE(read_catalogue_text(R"(part KB120F484C2
	FAMILY = KORBANEL
	SPEED_GRADE = SPEED_2
	SPEED_GRADE = SPEED_2
	MIGRATION_PARTS = "KB120F484I3"
	MIGRATION_PARTS = "KB120F484I3"
end
part KB120F484C2
	SPEED_GRADE = SPEED_3
	PIN_COUNT = 484
	PIN_COUNT = 672
	ORDERING_CODE = "A"
	ORDERING_CODE = "B"
end
family KORBANEL
	BAK_VERSION = 300
	BAK_VERSION = 44
	BAK_VERSION = 7
end
)"));
        std::vector<std::string> overwrites;
        for (std::string const& line : log.lines()) {
            // Picks out the overwrite messages, so that other lines in the log do not disturb the
            // exact comparison.
            if (line.find("overwriting") != std::string::npos)
                overwrites.push_back(line);
        }
        EXPECT_THAT(overwrites,
                    ElementsAre("KB120F484C2: overwriting previous value SPEED_2 of SPEED_GRADE by SPEED_3",
                                "KB120F484C2: overwriting previous value 484 of PIN_COUNT by 672",
                                "KB120F484C2: overwriting previous value A of ORDERING_CODE by B",
                                "KORBANEL: overwriting previous value 44 of BAK_VERSION by 7"));
        DEV_PART_DESC const& desc = *catalogue().find_part_desc(part("KB120F484C2"));
        EXPECT_EQ(desc.speed_grade, 3);
        EXPECT_EQ(desc.migration_parts, "KB120F484I3 KB120F484I3 ");
        EXPECT_EQ(catalogue().find_family_desc(DEV_FAMILY_KORBANEL)->bak_version, 7);
        // The second block added to the record that was there.
        EXPECT_EQ(catalogue().get_part_count(DEV_FAMILY_KORBANEL), 1);
    });
}

// The FAMILY key decides where a record counts, not the family that the part's name suggests:
// KB120F484C2 counts for GALDERMOOR here and leaves KORBANEL with none.
TEST(CatalogueTextReader, CountsRecordsForTheFamilyThatTheyName) {
    // The second KB120 block is empty and has no FAMILY, but it reopens the existing record, so it
    // is neither refused nor counted again.
    IN_FRESH_PROCESS({
        ASSERT_TRUE(read_catalogue_text(R"(part KB120F484C2
	FAMILY = GALDERMOOR
end
device KB120
	FAMILY = KORBANEL
end
device KB120
end
family PIPIT
end
)"));
        EXPECT_EQ(catalogue().get_part_count(DEV_FAMILY_GALDERMOOR), 1);
        EXPECT_EQ(catalogue().get_part_count(DEV_FAMILY_KORBANEL), 0);
        EXPECT_EQ(catalogue().get_device_count(DEV_FAMILY_KORBANEL), 1);
        // A block without lines makes its record all the same.
        ASSERT_NE(catalogue().find_family_desc(DEV_FAMILY_PIPIT), nullptr);
        EXPECT_EQ(catalogue().find_family_desc(DEV_FAMILY_PIPIT)->family, DEV_FAMILY_PIPIT);
    });
}

// Covers the ends of files: no bytes at all, a lone line end, and a closing "end" with no line end
// after it, which must still close its block.
TEST(CatalogueTextReader, ReadsEmptyFilesAndFilesWithoutALastLineEnd) {
    IN_FRESH_PROCESS({
        // The stream does not count an empty file as ended before its first read.
        EXPECT_TRUE(read_catalogue_text(""));
        EXPECT_TRUE(read_catalogue_text("\n", "blank.part"));
        EXPECT_TRUE(read_catalogue_text("family PIPIT\n\tBAK_VERSION = 1\nend", "unended.part"));
        EXPECT_EQ(catalogue().find_family_desc(DEV_FAMILY_PIPIT)->bak_version, 1);
    });
}

// An included file is read at the point of the include and its records join the same catalogue.
// Reading parts.part again finds the same part with the same values, so the count stays 1. What is
// refused is including a file that is still being read, as the cycle case in
// RefusesBrokenCataloguesByName shows.
TEST(CatalogueTextReader, ReadsIncludedFilesAsFilesOfTheirOwn) {
    IN_FRESH_PROCESS({
        write_file("parts.part", "part KB120F484C2\n\tFAMILY = KORBANEL\n\tPIN_COUNT = 484\nend\n");
        write_file("empty.part", "");
        EXPECT_TRUE(read_catalogue_text(
            "include \"empty.part\"\n   include   \"parts.part\"  \ninclude \"empty.part\"\n"));
        EXPECT_EQ(catalogue().find_part_desc(part("KB120F484C2"))->pin_count, 484);
        // Files are read again when included again, and a file may be included twice, one after the other.
        EXPECT_TRUE(read_catalogue_text("include \"parts.part\"\ninclude \"parts.part\"\n", "second.part"));
        EXPECT_EQ(catalogue().get_part_count(DEV_FAMILY_KORBANEL), 1);
    });
}

// One broken catalogue and the texts that its failure must produce.
struct FATAL_CASE {
    char const* m_name;
    char const* m_text;
    // Text expected in the fatal error itself.
    char const* m_message;
    // Text expected in the log, for the cases where the place of the error is reported there and
    // not in the fatal message. A fragment such as "line number 1" is enough.
    char const* m_logged = "";
};

TEST(CatalogueTextReader, RefusesBrokenCataloguesByName) {
    write_file("self.part", "include \"loop.part\"\n");
    write_file("loop.part", "\ninclude \"self.part\"\n");
    FATAL_CASE const cases[] = {
        {"bad integer", "part KB120F484C2\n\tPIN_COUNT = abc\nend\n",
         "Parsing part info: Invalid PIN_COUNT string abc"},
        {"empty text", "part KB120F484C2\n\tPART_NAME = \"\"\nend\n",
         "Parsing part info: Invalid PART_NAME string "},
        {"unknown name", "device KB120\n\tVOLTAGE = 901MV\nend\n",
         "Parsing device info: Invalid VOLTAGE string 901MV"},
        {"unknown list item", "family KORBANEL\n\tCONFIG_DEVICES = \"KB121\"\nend\n",
         "Parsing family info: Invalid CONFIG_DEVICES string KB121"},
        {"unknown trait",
         "operating_conditions KORBANEL_STANDARD\n\tFAMILY = HERON\nend\npart KB120F484C2\n\tTRAITS = "
         "SHINY\nend\n",
         "Parsing part info: Invalid TRAITS string SHINY"},
        {"unknown part", "\n\npart KB121\nend\n", "Error: Invalid part string KB121",
         "parsing file catalogue.part, line number 3 - Error: Invalid part string KB121"},
        {"unknown family", "family HERONS\nend\n", "Error: Invalid family string HERONS", "line number 1"},
        {"unknown set", "operating_conditions HERON_DELUXE\nend\n",
         "Error: Invalid operating_conditions string HERON_DELUXE"},
        {"no family", "part KB120F484C2\n\tPIN_COUNT = 1\n  end\n",
         "Missing family name in file catalogue.part, line 3:   end"},
        {"resource block left open",
         "part KB120F484C2\n\tFAMILY = HERON\n\tDEV_RESOURCES = {\n\t\t\"PLLs\" = 2\n\tend\n",
         "Bad hash entry or ending: \tend", "line number 5"},
        {"include cycle", "include \"self.part\"\n", "self.part is already being read",
         "loop.part, line number 2"},
        {"missing include", "include \"absent.part\"\n", "Failed opening data file for DEV_PART_MANAGER"},
    };
    // Each text replaces the same catalogue.part, so messages name that file unless the error lies
    // in an included one.
    for (FATAL_CASE const& each : cases) {
        SCOPED_TRACE(each.m_name);
        EXPECT_FATAL_LOGGED(read_catalogue_text(each.m_text), each.m_logged, each.m_message);
    }
}

// Calls the block reader directly, without a surrounding part, to pin down what it hands back to
// its caller: the line that stopped it, and the number of lines it took from the stream, that one
// included.
TEST(CatalogueTextReader, ReadsResourceBlocksThroughItsOwnReader) {
    // The third line names no known resource, so reading stops there with false and lines_read at
    // 3. The fourth line is never reached, which is why "PLLs" stays 6 and does not become 1. The
    // table passed in has two entries and is grown to 35.
    IN_FRESH_PROCESS({
        write_file("resources.part",
                   "\t\t\"PLLs\" = 6\n\"User I/O count\"=1024  \n\t\"Bogus\" = 3\n\t\"PLLs\" = 1\n");
        DEV_ARCHIVE stream(0);
        ASSERT_TRUE(stream.open(FIO_PATH("resources.part"), DEV_ARCHIVE::READ));
        DEV_RESOURCE_COUNTS counts(2, -1);
        std::string next_line;
        int lines_read = 0;
        DEBUG_LOG log("DEV");
        EXPECT_FALSE(dev_read_resource_vector(&stream, &counts, &next_line, &lines_read));
        EXPECT_EQ(lines_read, 3);
        EXPECT_EQ(next_line, "\t\"Bogus\" = 3");
        EXPECT_THAT(log.lines(), ElementsAre("Bad device resource line \t\"Bogus\" = 3"));
        // The short table grew to the full one, and kept what came before the bad line.
        ASSERT_EQ(counts.size(), 35u);
        EXPECT_EQ(counts[11], 6);
        EXPECT_EQ(counts[18], 1024);
        stream.close(true);
    });
}

} // namespace
