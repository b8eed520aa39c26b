// Which option a word means to each command: full names, abbreviations, and words that mean nothing.

#include "ddb/dev/tcl/dev_auto_translator.h"
#include "ddb/dev/tcl/dev_tcl_commands.h"
#include "h/tcl_option_prefixes_sys.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using WORD_TO_OPTION = int (*)(char const*);

struct WORD_CASE {
    char const* m_command;
    WORD_TO_OPTION m_translate;
    char const* m_word;
    int m_option;
};

// Worked by hand from each command's options. Abbreviations shared by two options mean nothing, and a
// name counts only where it is the command's own named option.
WORD_CASE const s_words[] = {
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "h", DEV_AUTO_ARGUMENT_H},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "he", DEV_AUTO_ARGUMENT_HELP},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "hel", DEV_AUTO_ARGUMENT_HELP},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "help", DEV_AUTO_ARGUMENT_HELP},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "l", DEV_AUTO_ARGUMENT_LONG_HELP},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "long_hel",
     DEV_AUTO_ARGUMENT_LONG_HELP},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "pa", DEV_AUTO_ARGUMENT_PACKAGE},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "packag",
     DEV_AUTO_ARGUMENT_PACKAGE},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "package",
     DEV_AUTO_ARGUMENT_PACKAGE},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "pi", DEV_AUTO_ARGUMENT_PIN_COUNT},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "pin_coun",
     DEV_AUTO_ARGUMENT_PIN_COUNT},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "s", DEV_AUTO_ARGUMENT_SPEED_GRADE},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "deb",
     DEV_AUTO_ARGUMENT_DEBUG_NAMES},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "debug_name",
     DEV_AUTO_ARGUMENT_DEBUG_NAMES},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "dev", DEV_AUTO_ARGUMENT_DEVICE},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "devic", DEV_AUTO_ARGUMENT_DEVICE},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "p", 0},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "d", 0},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "de", 0},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "debug",
     DEV_AUTO_ARGUMENT_DEBUG_NAMES},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "pin_countx", 0},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "PACKAGE", 0},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, "", DEV_AUTO_ARGUMENT_NO_WORD},
    {"get_part_list", dev_auto_get_get_part_list_argument_enum_by_string, nullptr, DEV_AUTO_ARGUMENT_NO_WORD},
    {"get_temperature_option", dev_auto_get_get_temperature_option_argument_enum_by_string, "l", 0},
    {"get_temperature_option", dev_auto_get_get_temperature_option_argument_enum_by_string, "list", 0},
    {"get_temperature_option", dev_auto_get_get_temperature_option_argument_enum_by_string, "list_", 0},
    {"get_temperature_option", dev_auto_get_get_temperature_option_argument_enum_by_string, "lo",
     DEV_AUTO_ARGUMENT_LONG_HELP},
    {"get_temperature_option", dev_auto_get_get_temperature_option_argument_enum_by_string, "list_ma",
     DEV_AUTO_ARGUMENT_LIST_MAX},
    {"get_temperature_option", dev_auto_get_get_temperature_option_argument_enum_by_string, "list_mi",
     DEV_AUTO_ARGUMENT_LIST_MIN},
    {"get_temperature_option", dev_auto_get_get_temperature_option_argument_enum_by_string, "default_m", 0},
    {"get_temperature_option", dev_auto_get_get_temperature_option_argument_enum_by_string, "default_ma",
     DEV_AUTO_ARGUMENT_DEFAULT_MAX},
    {"get_temperature_option", dev_auto_get_get_temperature_option_argument_enum_by_string, "part", 0},
    {"get_part_info", dev_auto_get_get_part_info_argument_enum_by_string, "package",
     DEV_AUTO_ARGUMENT_PACKAGE},
    {"get_part_info", dev_auto_get_get_part_info_argument_enum_by_string, "packag", 0},
    {"get_part_info", dev_auto_get_get_part_info_argument_enum_by_string, "package_",
     DEV_AUTO_ARGUMENT_PACKAGE_SUFFIX_STRING},
    {"get_part_info", dev_auto_get_get_part_info_argument_enum_by_string, "package_suffix_strin",
     DEV_AUTO_ARGUMENT_PACKAGE_SUFFIX_STRING},
    {"get_part_info", dev_auto_get_get_part_info_argument_enum_by_string, "family", DEV_AUTO_ARGUMENT_FAMILY},
    {"get_part_info", dev_auto_get_get_part_info_argument_enum_by_string, "family_",
     DEV_AUTO_ARGUMENT_FAMILY_VARIANT},
    {"get_part_info", dev_auto_get_get_part_info_argument_enum_by_string, "po", 0},
    {"get_part_info", dev_auto_get_get_part_info_argument_enum_by_string, "pof", DEV_AUTO_ARGUMENT_POF_ID},
    {"get_part_info", dev_auto_get_get_part_info_argument_enum_by_string, "r", DEV_AUTO_ARGUMENT_RESOURCE},
    {"get_voltage_info", dev_auto_get_get_voltage_info_argument_enum_by_string, "family", 0},
    {"get_voltage_info", dev_auto_get_get_voltage_info_argument_enum_by_string, "pa", DEV_AUTO_ARGUMENT_PART},
    {"get_voltage_info", dev_auto_get_get_voltage_info_argument_enum_by_string, "p", 0},
    {"report_part_info", dev_auto_get_report_part_info_argument_enum_by_string, "part", 0},
    {"report_part_info", dev_auto_get_report_part_info_argument_enum_by_string, "p", 0},
    {"report_part_info", dev_auto_get_report_part_info_argument_enum_by_string, "lo",
     DEV_AUTO_ARGUMENT_LONG_HELP},
    {"enumerate_family_traits", dev_auto_get_enumerate_family_traits_argument_enum_by_string, "l",
     DEV_AUTO_ARGUMENT_LONG_HELP},
    {"enumerate_family_traits", dev_auto_get_enumerate_family_traits_argument_enum_by_string, "all", 0},
    {"check_device_family_equivalence", dev_auto_get_check_device_family_equivalence_argument_enum_by_string,
     "family", 0},
    {"check_device_family_equivalence", dev_auto_get_check_device_family_equivalence_argument_enum_by_string,
     "family1", DEV_AUTO_ARGUMENT_FAMILY1},
    {"get_family_info", dev_auto_get_get_family_info_argument_enum_by_string, "m",
     DEV_AUTO_ARGUMENT_MIGRATION_FAMILIES},
    {"get_family_info", dev_auto_get_get_family_info_argument_enum_by_string, "h", DEV_AUTO_ARGUMENT_H},
    {"get_family_info", dev_auto_get_get_family_info_argument_enum_by_string, "hc",
     DEV_AUTO_ARGUMENT_HC_LIBRARY_FAMILY},
    {"get_family_info", dev_auto_get_get_family_info_argument_enum_by_string, "d",
     DEV_AUTO_ARGUMENT_DEVICE_FOLDER},
};

TEST(DevTclOptions, EachCommandReadsItsOwnNamesAndAbbreviations) {
    for (WORD_CASE const& example : s_words) {
        SCOPED_TRACE(std::string(example.m_command) + " -" + (example.m_word ? example.m_word : "(null)"));
        EXPECT_EQ(example.m_translate(example.m_word), example.m_option);
    }
}

// A second, blunt reading of the rule: try every prefix of every option name against the command's words.
int option_by_brute_force(ZTCL_ARG_DEFINITION const* arguments, std::string const& word) {
    std::vector<int> words = {DEV_AUTO_ARGUMENT_H, DEV_AUTO_ARGUMENT_HELP, DEV_AUTO_ARGUMENT_LONG_HELP};
    for (; arguments->m_option != 0; ++arguments) {
        if (!arguments->is_positional())
            words.push_back(arguments->m_option);
    }
    int begun = 0;
    int option = 0;
    for (int const candidate : words) {
        std::string const name = DEV_AUTO_TRANSLATOR::m_argument_enum_string_table[candidate];
        if (name == word)
            return candidate;
        if (name.compare(0, word.size(), word) == 0) {
            ++begun;
            option = candidate;
        }
    }
    return begun == 1 ? option : 0;
}

TEST(DevTclOptions, EveryPrefixOfEveryNameAgreesWithABruteForceReading) {
#define DEV_TCL_CHECK_COMMAND(command) \
    for (char const* name : DEV_AUTO_TRANSLATOR::m_argument_enum_string_table) { \
        std::string const full = name; \
        for (std::size_t length = 1; length <= full.size(); ++length) { \
            std::string const word = full.substr(0, length); \
            EXPECT_EQ(dev_auto_get_##command##_argument_enum_by_string(word.c_str()), \
                      option_by_brute_force(dev_auto_##command##_args_def, word)) \
                << #command " -" << word; \
        } \
    }
    DEV_TCL_COMMAND_ROWS(DEV_TCL_CHECK_COMMAND)
#undef DEV_TCL_CHECK_COMMAND
}

TEST(DevTclOptions, PrefixTableHoldsOnlyUnambiguousProperPrefixes) {
    TCL_OPTION_NAME const names[] = {{"help", 2}, {"long_help", 3}, {"list_max", 19}, {"list_min", 20}};
    TCL_OPTION_PREFIXES const prefixes(names);
    // h to hel, lo to long_hel, list_ma and list_mi
    EXPECT_EQ(prefixes.size(), 3u + 7u + 2u);
    EXPECT_EQ(prefixes.find("lo", -1), 3);
    EXPECT_EQ(prefixes.find("l", -1), -1);
    EXPECT_EQ(prefixes.find("help", -1), -1);
    EXPECT_EQ(prefixes.find("h", -1), 2);
}

TEST(DevTclOptions, ACommandsAbbreviationsAloneLeaveItsFullNamesOut) {
    // get_voltage_info takes -part and -power_supply besides the help options.
    DEV_AUTO_COMMAND_TRANSLATOR const words(dev_auto_get_voltage_info_args_def);
    struct CASE {
        char const* m_word;
        int m_option;
    };
    for (CASE const& each :
         {CASE{"power_suppl", DEV_AUTO_ARGUMENT_POWER_SUPPLY}, CASE{"pa", DEV_AUTO_ARGUMENT_PART},
          CASE{"l", DEV_AUTO_ARGUMENT_LONG_HELP}, CASE{"p", 0}, CASE{"power_supply", 0}, CASE{"part", 0},
          CASE{"family", 0}, CASE{"", DEV_AUTO_ARGUMENT_NO_WORD}, CASE{nullptr, DEV_AUTO_ARGUMENT_NO_WORD}}) {
        SCOPED_TRACE(each.m_word ? each.m_word : "(null)");
        EXPECT_EQ(words.get_argument_enum_by_substring(each.m_word), each.m_option);
    }
    EXPECT_EQ(words.get_argument_enum_by_string("power_supply"), DEV_AUTO_ARGUMENT_POWER_SUPPLY)
        << "the full name is the name table's";
}

TEST(DevTclOptions, GetFamilyInfoTakesExactlyOneOfItsThreeModes) {
    // Options 11, 16 and 21: -device_folder, -hc_library_family and -migration_families.
    EXPECT_EQ(std::vector<int>(dev_auto_get_family_info_exclusive_def_0,
                               dev_auto_get_family_info_exclusive_def_0 + 4),
              (std::vector<int>{11, 16, 21, 0}));
    for (int const* const* groups :
         {dev_auto_get_family_info_exclusive_def,
          static_cast<int const* const*>(dev_auto_get_family_info_require_one_of_def)}) {
        EXPECT_EQ(groups[0], dev_auto_get_family_info_exclusive_def_0);
        EXPECT_EQ(groups[1], nullptr);
    }
    EXPECT_EQ(dev_auto_get_family_info_cmd_def.m_exclusive, dev_auto_get_family_info_exclusive_def);
    EXPECT_EQ(dev_auto_get_family_info_cmd_def.m_require_one_of, dev_auto_get_family_info_require_one_of_def);
    EXPECT_EQ(dev_auto_get_part_info_cmd_def.m_exclusive, nullptr) << "the other commands have no groups";
    EXPECT_EQ(dev_auto_get_part_info_cmd_def.m_require_one_of, nullptr);
}

TEST(DevTclOptions, SharedTableKnowsTheThirtyTwoNamesExactly) {
    DEV_AUTO_TRANSLATOR const& names = DEV_AUTO_TRANSLATOR::get_instance();
    EXPECT_EQ(dev_auto_get_argument_enum_by_string("trait"), DEV_AUTO_ARGUMENT_TRAIT);
    EXPECT_EQ(dev_auto_get_argument_enum_by_string("h"), DEV_AUTO_ARGUMENT_H);
    EXPECT_EQ(dev_auto_get_argument_enum_by_string("trai"), 0);
    EXPECT_EQ(dev_auto_get_argument_enum_by_string(""), DEV_AUTO_ARGUMENT_NO_WORD);
    EXPECT_EQ(names.get_argument_enum_by_string(nullptr), DEV_AUTO_ARGUMENT_NO_WORD);
    EXPECT_TRUE(dev_auto_exists_argument_enum_by_string("family_variant"));
    EXPECT_FALSE(dev_auto_exists_argument_enum_by_string("family_var"));
    EXPECT_FALSE(dev_auto_exists_argument_enum_by_string(""));
    EXPECT_STREQ(dev_auto_get_string_by_argument_enum(DEV_AUTO_ARGUMENT_PIN_COUNT), "pin_count");
    for (int number = 1; number <= 32; ++number)
        EXPECT_EQ(dev_auto_get_argument_enum_by_string(dev_auto_get_string_by_argument_enum(number)), number);
}

TEST(DevTclOptionsDeathTest, OnlyTheThirtyTwoNumbersHaveNames) {
    for (int const number : {0, 33, -1}) {
        SCOPED_TRACE(number);
        EXPECT_FATAL(dev_auto_get_string_by_argument_enum(number),
                     "The calling function has passed an illegal DEV_AUTO_ARGUMENT_ENUM");
    }
}

} // namespace
