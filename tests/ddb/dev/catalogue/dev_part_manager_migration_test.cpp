/*
 * Writes a small catalogue as text, loads it over an empty device database and checks which parts
 * can migrate to which. The status query answers with bits for the kinds of migration that a list
 * of candidates allows, and the path query searches the catalogue for targets; later tests cover
 * whole target sets and the explicit lists in the records. The fixture's helpers turn part names
 * into enumerators and back. Tests change records, settings or installed files and then query
 * again, so the order of their statements matters.
 */
#include "ddb/dev/catalogue/dev_part_manager.h"
#include "ddb/dev/dev_module.h"
#include "host/core/cfg_settings.h"
#include "host/core/gen_string.h"
#include "tests/ddb/dev/catalogue/catalogue_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using testing::Contains;
using testing::ElementsAre;

// Four families, each with the migration that its traits offer; every device is at the same core voltage.
constexpr char const* s_families = R"(
family CORVANE
	TRAITS = VERTICAL_MIGRATION
end
family TAMARACK
	TRAITS = VERTICAL_MIGRATION
	TRAITS = BARE_DIE_MIGRATION
end
family HERON
	MIGRATION_FAMILIES = "KORBANEL"
	TRAITS = TECHNOLOGY_MIGRATION
	TRAITS = PIN_COUNT_MIGRATION
	TRAITS = VERTICAL_MIGRATION
end
family KORBANEL
	TRAITS = TECHNOLOGY_MIGRATION
	TRAITS = PIN_COUNT_MIGRATION
end
family GALDERMOOR
	TRAITS = VERTICAL_MIGRATION
end
)";

// The file name is the device name in lower case, so TM16 gives tm16.device, the name under which
// the fixture installs it. The extra text goes in just before the closing word, so it must consist
// of whole lines with their line ends.
std::string device_block(char const* device, char const* family, char const* extra = "") {
    // The first literal is made a std::string so that the additions after it join text; two plain
    // literals cannot be added.
    return std::string("device ") + device + "\n\tFAMILY = " + family + "\n\tFILE_NAME = \"" +
           gen_tolower(device) + ".device\"\n\tVOLTAGE = 1100MV\n" + extra + "end\n";
}

// Package and pin count are separate arguments and need not agree, which lets a part keep the
// package of another while its pin count differs.
std::string part_block(char const* part, char const* family, char const* device, char const* package,
                       int pins, char const* extra = "") {
    return std::string("part ") + part + "\n\tFAMILY = " + family + "\n\tDEVICE = " + device +
           "\n\tPACKAGE = " + package + "\n\tPIN_COUNT = " + std::to_string(pins) +
           "\n\tNUM_OF_LCELLS = 20000\n\tPART_NAME = \"" + part + "\"\n" + extra + "end\n";
}

// Go by the package and pin arguments, not by the digits in the names: KB240F672C2 is in BGA484
// with 672 pins, while KB240F484C2 is in BGA672. A new part that shares family and package with an
// existing one can turn up in the exact lists that the tests expect.
std::string const s_catalogue =
    s_families + device_block("CV10", "CORVANE") + device_block("TM8", "TAMARACK") +
    device_block("TM16", "TAMARACK") + device_block("HR100", "HERON") + device_block("HR200", "HERON") +
    device_block("KB120", "KORBANEL") + device_block("KB240", "KORBANEL") +
    device_block("GM80", "GALDERMOOR", "\tTRAITS = SAMPLE_STATE_MATTERS\n") +
    device_block("GM80ES", "GALDERMOOR") + device_block("HR400", "HERON") + device_block("HR400L", "HERON") +
    device_block("KB480", "KORBANEL") + part_block("CV10Q144C6", "CORVANE", "CV10", "QFP144", 144) +
    part_block("CV10Q144C7", "CORVANE", "CV10", "QFP144", 144) +
    part_block("CV25B256C6", "CORVANE", "CV10", "BGA256", 256) +
    part_block("TM8N68C3", "TAMARACK", "TM8", "QFN68", 68) +
    part_block("TM8D96C3", "TAMARACK", "TM8", "BARE_DIE", 96) +
    part_block("TM8D120C3", "TAMARACK", "TM8", "BARE_DIE", 120) +
    part_block("TM16D120C3", "TAMARACK", "TM16", "BARE_DIE", 120) +
    part_block("HR100B256C4", "HERON", "HR100", "BGA256", 256, "\tTRAITS = NO_MIGRATION\n") +
    part_block("HR200B484C4", "HERON", "HR200", "BGA484", 484,
               "\tMIGRATION_PARTS = \"KB120F484C2\"\n\tMIGRATION_PARTS = \"KB240F672C2\"\n") +
    part_block("KB120F484C2", "KORBANEL", "KB120", "BGA484", 484) +
    part_block("KB120F484I3", "KORBANEL", "KB120", "BGA484", 484, "\tTRAITS = NO_MIGRATION\n") +
    part_block("KB240F672C2", "KORBANEL", "KB240", "BGA484", 672) +
    // The rest of the parts of these families, which reach nothing.
    part_block("KB240F484C2", "KORBANEL", "KB240", "BGA672", 672) +
    part_block("KB480F672C1", "KORBANEL", "KB480", "BGA672", 672) +
    part_block("KB480F672C2X", "KORBANEL", "KB480", "BGA672", 672) +
    part_block("HR100B256I5", "HERON", "HR100", "BGA256", 256) +
    part_block("HR200B256C4", "HERON", "HR200", "BGA256", 256) +
    part_block("HR400B484C3", "HERON", "HR400", "BGA256", 256) +
    part_block("HR400B484C4", "HERON", "HR400", "BGA256", 256) +
    part_block("HR400LB484C4", "HERON", "HR400L", "BGA256", 256) +
    part_block("GM80F1152C1", "GALDERMOOR", "GM80", "BGA1152", 1152, "\tSPEED_GRADE = SPEED_1\n") +
    part_block("GM80ESF1152C12", "GALDERMOOR", "GM80ES", "BGA1152", 1152,
               "\tSPEED_GRADE = SPEED_12\n\tTRAITS = ENGINEERING_SAMPLE\n");

class Migration : public testing::Test {
protected:
    // The database root has to exist first, since the marker files are written below it. Seven of
    // the twelve devices get a file; HR400, HR400L, KB480, GM80 and GM80ES do not, and so count as
    // not installed.
    void SetUp() override {
        m_root = use_empty_device_database();
        ASSERT_TRUE(read_catalogue_text(s_catalogue));
        for (char const* installed : {"tamarack/tm8", "tamarack/tm16", "heron/hr100", "heron/hr200",
                                      "korbanel/kb120", "korbanel/kb240", "corvane/cv10"})
            write_file(m_root + "/" + installed + ".device", "# installed\n");
    }

    // Gives one answer for the whole list, not one for each candidate. An empty list is passed on
    // as it is, so that its refusal can be tested.
    int status(char const* from, std::vector<char const*> const& to) const {
        std::vector<DEV_PART_ENUM> candidates;
        for (char const* each : to)
            candidates.push_back(part(each));
        return m_parts.get_migration_status(part(from), candidates);
    }

    // The names come back in the order of the search, so callers can check the order too. The
    // combined bits are handed out through the last argument when it is given.
    std::vector<std::string> path(char const* from, bool installed, int filter, int* result = nullptr) const {
        std::vector<DEV_PART_ENUM> parts;
        // The vector must be empty on entry. The null pointer stands for no restriction on the
        // target families, which is not the same as an empty list.
        int const found = m_parts.get_migration_path(part(from), parts, installed, nullptr, filter, true);
        if (result)
            *result = found;
        std::vector<std::string> names;
        for (DEV_PART_ENUM const each : parts)
            names.emplace_back(dstr_get_debug_string(each));
        return names;
    }

    std::string m_root;
    DEV_PART_MANAGER const m_parts;
};

TEST_F(Migration, EarnsTheBitsOfEachRule) {
    struct CASE {
        char const* m_from;
        std::vector<char const*> m_to;
        int m_status;
    };
    // The bits add up: 1 is vertical, 2 technology, 4 bare die and 8 pin count. TM8D120C3 to
    // TM16D120C3 earns 4 + 1 = 5, while TM8D96C3 to TM8D120C3 changes the number of pins and earns
    // 4 alone. HR200B484C4 earns 2 towards KB120F484C2 and 8 towards KB240F672C2, which has the
    // same package with more pins, so the two together give 10.
    CASE const cases[] = {
        {"CV10Q144C6", {"CV10Q144C7"}, 1},
        {"CV10Q144C6", {"CV25B256C6"}, 0},
        {"TM8D96C3", {"TM8D120C3"}, 4},
        {"TM8D120C3", {"TM16D120C3"}, 5},
        {"TM8D96C3", {"TM8N68C3"}, 0},
        {"HR200B484C4", {"KB120F484C2"}, 2},
        {"HR200B484C4", {"KB240F672C2"}, 8},
        {"HR200B484C4", {"KB120F484C2", "KB240F672C2"}, 10},
        // A candidate that may not migrate is judged without a bit, and cancels nothing.
        {"HR200B484C4", {"KB120F484I3", "KB120F484C2"}, 2},
        // A candidate that no rule takes cancels everything.
        {"HR200B484C4", {"KB120F484C2", "CV10Q144C6"}, 0},
        {"HR100B256C4", {"HR200B484C4"}, 0},
        // An engineering sample at these speeds counts as production.
        {"GM80F1152C1", {"GM80ESF1152C12"}, 1},
    };
    for (CASE const& each : cases) {
        SCOPED_TRACE(testing::Message() << each.m_from << " -> " << each.m_to.front());
        EXPECT_EQ(status(each.m_from, each.m_to), each.m_status);
    }
    // At speed 3 the sample no longer counts as production, and the bit it earned in the last case
    // is lost.
    catalogue().find_part_desc(part("GM80ESF1152C12"))->speed_grade = DEV_SPEED_3;
    EXPECT_EQ(status("GM80F1152C1", {"GM80ESF1152C12"}), 0);

    EXPECT_FATAL(status("CV10Q144C6", {}), "Empty mig_parts list passed to get_migration_status");
    // The family still has its technology trait, and a trait without target families is a
    // contradiction in the data that stops the query. This comes last because Heron's queries
    // cannot be answered afterwards.
    catalogue().find_family_desc(DEV_FAMILY_HERON)->migration_families.clear();
    EXPECT_FATAL(
        status("HR200B484C4", {"KB120F484C2"}),
        "get_migration_status: Tech migr. supported for Heron, but found no tech migr. families marked for "
        "it (MIGRATION_DEVICES list).");
}

// The settings are changed between queries, and the next query already follows the new text.
TEST_F(Migration, AddsThePathsThatASettingNames) {
    EXPECT_EQ(status("CV10Q144C6", {"CV25B256C6"}), 0);
    // The part before the arrow is the source, and those after it, separated by commas, are its
    // targets. The path runs from the source only, so CV10Q144C7, itself a target, gains nothing.
    cfg_set_value("dev_add_to_vert_mig_path", "CV10Q144C6 -> CV10Q144C7, CV25B256C6");
    EXPECT_EQ(status("CV10Q144C6", {"CV25B256C6"}), 1);
    EXPECT_EQ(status("CV10Q144C7", {"CV25B256C6"}), 0);
    // Cleared so that the vertical bit cannot mix with the results of the technology setting.
    cfg_set_value("dev_add_to_vert_mig_path", "");
    // A text with two arrows adds no path, and neither does the next one, which has no arrow.
    cfg_set_value("dev_add_to_tech_mig_path", "CV10Q144C6 -> CV25B256C6 -> CV10Q144C7");
    EXPECT_EQ(status("CV10Q144C6", {"CV25B256C6"}), 0);
    cfg_set_value("dev_add_to_tech_mig_path", "CV10Q144C6 CV25B256C6");
    EXPECT_EQ(status("CV10Q144C6", {"CV25B256C6"}), 0);
    // Blanks around the arrow are optional. The path earns the technology bit although Corvane
    // does not have that trait.
    cfg_set_value("dev_add_to_tech_mig_path", "CV10Q144C6->CV25B256C6");
    EXPECT_EQ(status("CV10Q144C6", {"CV25B256C6"}), 2);
}

// TM8D120C3 and TM16D120C3 migrate vertically and as bare dies (4 + 1) while their devices share a core
// voltage. At 0.9 V for TM16 only the bare-die bit is left, unless the setting turns the voltage check off
// before the first query reads it.
TEST_F(Migration, VerticalMigrationNeedsTheSameCoreVoltageWhileTheCheckIsOn) {
    EXPECT_EQ(status("TM8D120C3", {"TM16D120C3"}), 5);
    // The voltage is taken from the record again for the second query, so changing it after the
    // first still has an effect.
    catalogue().find_device_desc(device("TM16"))->voltage = DEV_VOLTAGE_900MV;
    EXPECT_EQ(status("TM8D120C3", {"TM16D120C3"}), 4);
}

TEST_F(Migration, VerticalMigrationIgnoresTheCoreVoltageWhenTheCheckIsOff) {
    cfg_set_value("dev_part_manager_enable_vertical_migration_core_voltage_check", "off");
    // The same change of voltage as in the test before, but here it costs no bit.
    catalogue().find_device_desc(device("TM16"))->voltage = DEV_VOLTAGE_900MV;
    EXPECT_EQ(status("TM8D120C3", {"TM16D120C3"}), 5);
}

TEST_F(Migration, TheDebugSwitchNamesEachCandidateAndEachPartOfAPath) {
    // The switch is read from its setting when the library loads; here it is turned on directly.
    S_DEV_DEBUG_MIGRATION = true;
    DEBUG_LOG log("DEV");
    EXPECT_EQ(status("HR200B484C4", {"KB120F484C2"}), 2);
    // Other lines may be logged as well, so the expected ones need only be among them. Here the
    // part appears with a hyphen, while the path's message below has the plain identifier.
    EXPECT_THAT(log.take(),
                testing::IsSupersetOf({"get_migration_status: checking migration KB120-F484C2.",
                                       "get_migration_status: checking tech migration KB120-F484C2."}));
    EXPECT_THAT(path("HR200B484C4", true, DEV_MIGRATION_TECHNOLOGY), ElementsAre("KB120F484C2"));
    EXPECT_THAT(log.take(), Contains("get_migration_path()'s resulting mig_part[0] =  KB120F484C2"));
    S_DEV_DEBUG_MIGRATION = false;
    // Run for its log alone; the status itself was checked above.
    status("HR200B484C4", {"KB120F484C2"});
    EXPECT_THAT(log.lines(), testing::Not(Contains(testing::StartsWith("get_migration_status: checking"))));
}

TEST_F(Migration, ChecksAWholeSetOfTargets) {
    // Filled beforehand with a part that has nothing to do with the query, to show that the call
    // replaces the contents and does not add to them.
    std::vector<DEV_PART_ENUM> unreachable{part("CV10Q144C6")};
    std::vector<DEV_PART_ENUM> conflicts;
    // TM8D120C3 reaches TM16D120C3, but TM8N68C3 is reached by nobody here.
    EXPECT_FALSE(m_parts.migration_is_valid(part("TM8D96C3"),
                                            {part("TM16D120C3"), part("TM8N68C3"), part("TM8D120C3")},
                                            &unreachable, &conflicts));
    EXPECT_THAT(unreachable, ElementsAre(part("TM8N68C3")));
    // TM8N68C3 does not fit the other targets either, but a target that the part cannot reach is
    // reported as unreachable and not as a conflict as well.
    EXPECT_TRUE(conflicts.empty());

    // HR200B484C4 reaches both, but KB120F484C2 does not reach KB240F672C2.
    EXPECT_FALSE(m_parts.migration_is_valid(part("HR200B484C4"), {part("KB240F672C2"), part("KB120F484C2")},
                                            &unreachable, &conflicts));
    // The entry left by the first call is gone, so the vector can be used again without clearing
    // it.
    EXPECT_TRUE(unreachable.empty());
    // The targets were passed as KB240 and then KB120, but the conflicts come back with KB120
    // first.
    EXPECT_THAT(conflicts, ElementsAre(part("KB120F484C2"), part("KB240F672C2")));
    // No targets means nothing to object to. Both output lists may be null when the caller wants
    // just the verdict.
    EXPECT_TRUE(m_parts.migration_is_valid(part("TM8D96C3"), {}, nullptr, nullptr));
}

TEST_F(Migration, FindsEveryTargetOnTheInstalledDevices) {
    int result = 0;
    // The part itself is among its targets when all kinds are asked for. It comes in by the
    // vertical rule, which makes the result 2 + 8 + 1 = 11; under the technology filter it drops
    // out.
    EXPECT_THAT(path("HR200B484C4", true, DEV_MIGRATION_ANY, &result),
                ElementsAre("KB120F484C2", "KB240F672C2", "HR200B484C4"));
    EXPECT_EQ(result, 11);
    EXPECT_THAT(path("HR200B484C4", true, DEV_MIGRATION_TECHNOLOGY, &result), ElementsAre("KB120F484C2"));
    EXPECT_EQ(result, 2);

    // The files are looked up again for the next query, so removing one takes its device off the
    // installed side at once.
    std::filesystem::remove(m_root + "/korbanel/kb240.device");
    EXPECT_THAT(path("HR200B484C4", true, DEV_MIGRATION_ANY), ElementsAre("KB120F484C2", "HR200B484C4"));
    // With the flag false the search gives the targets whose devices are not installed, not all
    // targets: KB120F484C2 is missing here, and the result is the 8 of the remaining part.
    EXPECT_THAT(path("HR200B484C4", false, DEV_MIGRATION_ANY, &result), ElementsAre("KB240F672C2"));
    EXPECT_EQ(result, 8);
    // A part marked as not migrating does not even find itself, although HR200B256C4 shares its
    // family and package.
    EXPECT_EQ(path("HR100B256C4", true, DEV_MIGRATION_ANY, &result).size(), 0u);
    EXPECT_EQ(result, 0);

    // The path query does not clear its output as the validity check does; handing it a filled
    // list is an error of the caller.
    std::vector<DEV_PART_ENUM> not_empty{part("TM8D96C3")};
    EXPECT_FATAL(
        m_parts.get_migration_path(part("TM8D96C3"), not_empty, true, nullptr, DEV_MIGRATION_ANY, true),
        "mig_parts list passed to get_migration_path must be empty");
    // An empty family list would allow no target at all, so it is refused, whereas a null pointer
    // lifts the restriction.
    std::vector<DEV_FAMILY_ENUM> const none;
    std::vector<DEV_PART_ENUM> parts;
    EXPECT_FATAL(m_parts.get_migration_path(part("TM8D96C3"), parts, true, &none, DEV_MIGRATION_ANY, true),
                 "Empty to_families list passed to get_migration_path");
}

TEST_F(Migration, FindsWhatTheCompanionsReachButThePartDoesNot) {
    // The old entry must disappear, as the result below is the complete list.
    std::vector<DEV_PART_ENUM> parts{part("CV10Q144C6")};
    m_parts.get_nonmigratable_parts_within_migration_group(part("TM8D96C3"), parts, true, nullptr);
    // TM8N68C3 is on the same device as TM8D96C3, but the status from one to the other is 0, as
    // the first test shows.
    EXPECT_THAT(parts, ElementsAre(part("TM8N68C3")));
}

TEST_F(Migration, ReadsTheExplicitListsInTheirOwnOrder) {
    std::vector<DEV_PART_ENUM> parts{part("TM8D96C3")};
    EXPECT_TRUE(dev_explicit_migration_part_list_for_part(part("HR200B484C4"), &parts));
    EXPECT_THAT(parts, ElementsAre(part("KB120F484C2"), part("KB240F672C2")));
    // A part without a list gives false and also empties the vector, so the two parts found just
    // before cannot be mistaken for its own.
    EXPECT_FALSE(dev_explicit_migration_part_list_for_part(part("KB120F484C2"), &parts));
    EXPECT_TRUE(parts.empty());

    DEV_DEVICE_DESC& hr200 = *catalogue().find_device_desc(device("HR200"));
    // The text is taken as it stands: order is kept, and KB240, named twice, is returned twice.
    hr200.migration_devices_exclude = "KB240 HR100 KB240 ";
    std::vector<DEV_DEVICE_ENUM> devices;
    EXPECT_TRUE(dev_get_excluded_migration_device_list_for(device("HR200"), &devices));
    EXPECT_THAT(devices, ElementsAre(device("KB240"), device("HR100"), device("KB240")));
    EXPECT_FALSE(dev_migration_allowed_by_explicit_lists(device("HR200"), device("HR100")));
    // KB120 is not excluded, and HR200 has no list of permitted devices at this point, so nothing
    // speaks against it.
    EXPECT_TRUE(dev_migration_allowed_by_explicit_lists(device("HR200"), device("KB120")));

    // Again the order of the text decides: KB240 comes first although the catalogue holds KB120
    // before it.
    hr200.migration_devices = "KB240 KB120 ";
    EXPECT_TRUE(m_parts.get_explicit_tech_migration_device_list_for(device("HR200"), &devices));
    EXPECT_THAT(devices, ElementsAre(device("KB240"), device("KB120")));
    hr200.migration_devices.clear();
    EXPECT_FALSE(m_parts.get_explicit_tech_migration_device_list_for(device("HR200"), &devices));
    EXPECT_TRUE(devices.empty());
    // KB12 is the beginning of a real device name but not a device itself. Names are matched
    // whole, and one bad name stops the call even after a good one.
    hr200.migration_devices = "KB120 KB12 ";
    EXPECT_FATAL(m_parts.get_explicit_tech_migration_device_list_for(device("HR200"), &devices),
                 "Encountered illegal device KB12 in MIGRATION_DEVICES list");
    // A single blank is not an empty text. Empty means that there is no list and gives false; text
    // without any device in it is an error in the data. The message ends with the text itself,
    // hence its two trailing blanks.
    catalogue().find_part_desc(part("HR200B484C4"))->migration_devices = " ";
    EXPECT_FATAL(dev_explicit_migration_device_list_for(part("HR200B484C4"), &devices),
                 "Found no valid devices in non-empty HR200B484C4 MIGRATION_DEVICES list  ");
    EXPECT_FATAL(dev_explicit_migration_part_list_for_part(part("HR200B484C4"), nullptr),
                 "NULL part vector passed to dev_explicit_migration_part_list_for_part");
}

} // namespace
