#include "host/core/vtl_regexp.h"
#include "tests/support/fatal.h"

#include <gmock/gmock.h>

namespace {

std::string text_of(std::string_view subject, VTL_REGEXP_RANGE range) {
    return std::string(subject.substr(range.begin(), range.size()));
}

} // namespace

TEST(Regexp, MatchIsAnchoredAtTheStartAndGivesTheLength) {
    struct CASE {
        char const* pattern;
        bool case_sensitive;
        char const* subject;
        unsigned start;
        unsigned length;
        unsigned matched;
    };
    constexpr unsigned none = VTL_REGEXP::NO_MATCH;
    constexpr unsigned all = VTL_REGEXP::TO_END;
    CASE const cases[] = {
        {"[a-z_]+", true, "family KORBANEL", 0, all, 6},
        {"[A-Z]+", true, "family KORBANEL", 0, all, none}, // a match further on does not count
        {"[A-Z]+", true, "family KORBANEL", 7, all, 8},    // but one at the start given does
        {"[A-Z]+", true, "family KORBANEL", 7, 3, 3},      // within the length given
        {"[A-Z]+", false, "family KORBANEL", 0, all, 6},
        {"\\s*=\\s*", true, "  =  value", 0, all, 5},
        {"x*", true, "abc", 0, all, 0},                    // an empty match is a match
        {"\"(.*?)\"", true, "\"a\" and \"b\"", 0, all, 3}, // lazy
        {"\"(.*)\"", true, "\"a\" and \"b\"", 0, all, 11}, // greedy
        {"key.*", true, "key = 1\r", 0, all, 8},           // the carriage return of a DOS line
        {"key.*", true, "key = 1\nnext", 0, all, 7},       // but no line feed
        {"abc", true, "ab", 0, all, none},
        {"abc", true, "abc", 4, all, none}, // a start past the end
    };
    VTL_REGEXP regexp;
    for (auto const& [pattern, case_sensitive, subject, start, length, matched] : cases) {
        regexp.pattern(pattern, case_sensitive);
        EXPECT_EQ(regexp.match(subject, start, length), matched)
            << pattern << " on " << subject << " from " << start;
    }
}

TEST(Regexp, GroupsOfTheLastMatchAndAnUnsetGroupIsEmpty) {
    VTL_REGEXP regexp;
    regexp.pattern("(\\w+)\\s*=\\s*(?:\"([^\"]*)\"|(\\d+))", true);
    EXPECT_EQ(regexp.groups(), 4u);

    std::string const quoted = "NAME = \"KB-120\"";
    ASSERT_EQ(regexp.match(quoted), quoted.size());
    EXPECT_EQ(text_of(quoted, regexp.group(0)), quoted);
    EXPECT_EQ(text_of(quoted, regexp.group(1)), "NAME");
    EXPECT_EQ(text_of(quoted, regexp.group(2)), "KB-120");
    EXPECT_TRUE(regexp.group(3).empty()) << "the alternative not taken";
    EXPECT_TRUE(regexp.group(9).empty()) << "a group that the pattern lacks";

    std::string const number = "COUNT=48";
    ASSERT_EQ(regexp.match(number), number.size());
    EXPECT_TRUE(regexp.group(2).empty());
    EXPECT_EQ(text_of(number, regexp.group(3)), "48");

    EXPECT_EQ(regexp.match("no match here"), VTL_REGEXP::NO_MATCH);
    EXPECT_TRUE(regexp.group(0).empty()) << "nothing is left of a failed match";
    EXPECT_TRUE(regexp.group(1).empty());
}

TEST(Regexp, SearchFindsTheLeftmostMatch) {
    VTL_REGEXP regexp;
    regexp.pattern("\\d+", true);
    std::string const subject = "pin 17 of pad 204";
    VTL_REGEXP_RANGE const first = regexp.search(subject);
    EXPECT_EQ(first.begin(), 4u);
    EXPECT_EQ(first.end(), 6u);
    EXPECT_EQ(text_of(subject, regexp.search(subject, 6)), "204");
    EXPECT_EQ(text_of(subject, regexp.search(subject, 6, 9)), "2") << "the length bounds the search";
    EXPECT_TRUE(regexp.search(subject, 6, 7).empty());
    EXPECT_TRUE(regexp.search("no digits").empty());
}

TEST(Regexp, AMalformedPatternIsFatal) {
    VTL_REGEXP regexp;
    EXPECT_FATAL(regexp.pattern("(unclosed", true), "Bad regular expression (unclosed");
    EXPECT_FATAL(regexp.match("text"), "Regular expression used without a pattern");
}
