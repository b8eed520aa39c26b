#include "h/tcl_option_prefixes_sys.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr int NONE = 0;

/// The abbreviations of every word up to the length of the longest name, and what each gives.
std::map<std::string, int> keys_of(TCL_OPTION_PREFIXES const& prefixes,
                                   std::vector<TCL_OPTION_NAME> const& names) {
    std::map<std::string, int> keys;
    for (TCL_OPTION_NAME const& name : names) {
        for (std::size_t length = 1; length <= name.m_name.size(); ++length) {
            std::string const word(name.m_name.substr(0, length));
            if (int const option = prefixes.find(word, NONE); option != NONE)
                keys[word] = option;
        }
    }
    return keys;
}

} // namespace

TEST(OptionPrefixes, APrefixCountsOnlyWhereOneNameBeginsWithIt) {
    // The help options and the options of a command that lists operating ranges.
    std::vector<TCL_OPTION_NAME> const names = {{"h", 1},           {"help", 2},        {"long_help", 3},
                                                {"default_max", 7}, {"default_min", 8}, {"list_max", 19},
                                                {"list_min", 20}};
    TCL_OPTION_PREFIXES const prefixes(names);
    // Worked out by hand: "l", "li" ... "list_" and "default_m" begin two names, and a whole name is no key.
    std::map<std::string, int> const expected = {
        {"he", 2},         {"hel", 2},      {"lo", 3},       {"lon", 3},      {"long", 3},
        {"long_", 3},      {"long_h", 3},   {"long_he", 3},  {"long_hel", 3}, {"default_ma", 7},
        {"default_mi", 8}, {"list_ma", 19}, {"list_mi", 20},
    };
    EXPECT_EQ(keys_of(prefixes, names), expected);
    EXPECT_EQ(prefixes.size(), expected.size());
    for (char const* word : {"", "x", "hx", "list_maxx", "LO", "d"})
        EXPECT_EQ(prefixes.find(word, -7), -7) << '"' << word << '"';
}

TEST(OptionPrefixes, ANameThatBeginsAnotherLeavesOnlyTheLongerOnesOwnPrefixes) {
    struct CASE {
        char const* word;
        int option;
    };
    // A flag "package" beside a text option "package_suffix_string", and two names that share "pin".
    std::vector<TCL_OPTION_NAME> const names = {{"h", 1},
                                                {"help", 2},
                                                {"long_help", 3},
                                                {"package", 22},
                                                {"package_suffix_string", 23},
                                                {"pin_count", 25},
                                                {"pof_id", 26},
                                                {"power_model_status", 27},
                                                {"family", 12},
                                                {"family_variant", 15}};
    TCL_OPTION_PREFIXES const prefixes(names);
    CASE const cases[] = {
        {"p", NONE},      {"pa", NONE},    {"package", NONE}, {"package_", 23}, {"package_suffix_strin", 23},
        {"pi", 25},       {"po", NONE},    {"pof", 26},       {"pow", 27},      {"f", NONE},
        {"family", NONE}, {"family_", 15}, {"h", NONE},       {"he", 2},        {"l", 3},
    };
    for (auto const [word, option] : cases)
        EXPECT_EQ(prefixes.find(word, NONE), option) << word;
}
