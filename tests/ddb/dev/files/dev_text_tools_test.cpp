/*
 * Pins down the exact behaviour of the text helpers: number and boolean parsing, trimming and
 * splitting, letter numbering, two tokenizers and a regular expression wrapper. Most tests run a
 * table of inputs with expected results and name the input in a trace. Output variables often
 * start with a marker such as 1234 or "stale", so that a test can tell a value left alone from one
 * that was cleared or written. Many of the odd results are deliberate expectations, so a change to
 * a helper that looks harmless can fail here.
 */
#include "ddb/dev/files/dev_regexp.h"
#include "ddb/dev/files/dev_string_util.h"
#include "ddb/dev/files/dev_strtok.h"
#include "ddb/dev/files/dev_tokenizer.h"
#include "tests/support/fatal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The check looks at the characters alone, while the value comes from the leading number. So "1-2"
// is accepted and gives 1, and "--5" is accepted but gives 0 because no number starts there. A
// plus sign or a space is rejected, although strtol would take it.
TEST(StringTests, IntegersAreDigitsAndMinusSignsAnywhere) {
    struct CASE {
        char const* m_text;
        std::optional<int> m_value; // none: not an integer
    };
    CASE const cases[] = {
        {"", 0},
        {"-", 0},
        {"1-2", 1},
        {"--", 0},
        {"--5", 0},
        {"12-3", 12},
        {"-42", -42},
        {"0007", 7},
        {"+5", {}},
        {" 5", {}},
        {"5 ", {}},
        {"1.0", {}},
        {"0x10", {}},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (auto const& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(dev_string_is_integer(text), expected.has_value());
        // A rejected text must leave the output alone, so the marker 1234 is also the expected
        // value when there is none.
        int value = 1234;
        EXPECT_EQ(dev_string_to_int(text, value), expected.has_value());
        EXPECT_EQ(value, expected.value_or(1234));
    }
}

TEST(StringTests, AnIntegerReadsAsStrtolClampedToTheIntRange) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(11);
    std::string_view const alphabet = "0123456789-";
    std::vector<std::string> texts = {"2147483647", "2147483648", "-2147483648", "-2147483649", "-0"};
    for (int i = 0; i < 20000; ++i) {
        // Lengths run from 0 to 13. The longer ones pass the ten digits of INT_MAX, so clamping is
        // exercised often, and the empty text must read as 0.
        std::string text(random() % 14, ' ');
        // One draw in four picks from all 11 characters and the rest from the 10 digits, so about
        // one character in 44 is a minus sign and long digit runs stay common.
        for (char& c : text)
            c = alphabet[random() % (random() % 4 == 0 ? alphabet.size() : alphabet.size() - 1)];
        texts.push_back(text);
    }
    for (std::string const& text : texts) {
        SCOPED_TRACE(text);
        // Where long is as narrow as int, strtol itself stops at the same limits, so the clamp
        // below gives the same result on either kind of platform.
        long const number = std::strtol(text.c_str(), nullptr, 10);
        int const expected = static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX));
        int value = 1234;
        ASSERT_TRUE(dev_string_to_int(text, value));
        ASSERT_EQ(value, expected);
    }
}

// The grammar is uneven on purpose of these cases: ".5" fails but "-.5" passes, and "1." fails but
// "1.e5" passes. D works as an exponent letter in either case, and blanks are allowed around the
// number but not after its sign.
TEST(StringTests, FloatsFollowTheNumberGrammar) {
    for (char const* text :
         {"1", "-1.5", "1.5D+3", "-.5", "1.e5", " 2.5e-3 ", "+7", "3 \t", "1d9", "\t0.25"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(dev_string_is_float(text));
    }
    for (char const* text :
         {"", ".5", "1.", "1e", "1e+", "1.5.2", "1,5", "- 5", "-", "1 2", "e5", "1e5x", "inf"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(dev_string_is_float(text));
    }
}

TEST(StringTests, BooleansAreExactlyTrueOrFalse) {
    bool value = false;
    EXPECT_TRUE(dev_string_to_bool("true", value));
    EXPECT_TRUE(value);
    EXPECT_TRUE(dev_string_to_bool("false", value));
    EXPECT_FALSE(value);
    for (char const* text : {"True", "true ", " false", "1", "yes", ""}) {
        SCOPED_TRACE(text);
        // Starts as true so that a rejected text that still wrote false would be noticed.
        bool untouched = true;
        EXPECT_FALSE(dev_string_to_bool(text, untouched));
        EXPECT_TRUE(untouched);
    }
}

// Chomp removes the whole run at the end, not one character, so a second call changes nothing and
// a text made of that character alone becomes empty.
TEST(StringTests, ChompAndQuoteRemoval) {
    std::string text = "value;;;";
    dev_string_chomp(text, ';');
    EXPECT_EQ(text, "value");
    dev_string_chomp(text, ';');
    EXPECT_EQ(text, "value");
    std::string all = "\n\n";
    dev_string_chomp(all, '\n');
    EXPECT_EQ(all, "");

    struct CASE {
        char const* m_text;
        char const* m_unquoted;
    };
    // Quotes are removed when both ends have one. A lone quote counts as both ends and gives an
    // empty text, while a quote on one side or inside stays.
    for (auto const& [quoted, unquoted] :
         {CASE{"\"abc\"", "abc"}, CASE{"\"\"", ""}, CASE{"\"", ""}, CASE{"", ""}, CASE{"\"abc", "\"abc"},
          CASE{"abc\"", "abc\""}, CASE{"a\"b\"c", "a\"b\"c"}}) {
        SCOPED_TRACE(quoted);
        EXPECT_EQ(dev_remove_quote_of_string(quoted), unquoted);
    }
}

TEST(StringTests, SplitGivesNoEmptyItems) {
    std::vector<std::string> items{"stale"};
    // The separators form a set, so a comma or a space splits by itself, and the items already in
    // the vector are replaced.
    dev_split_string(", LAB_X1,,  M20K ,", ", ", &items);
    EXPECT_EQ(items, (std::vector<std::string>{"LAB_X1", "M20K"}));
    dev_split_string("", ",", &items);
    EXPECT_TRUE(items.empty());
    EXPECT_FATAL(dev_split_string("a", nullptr, &items), "separator_chars != NULL");
    // With both pointers null the separator message is expected, which fixes the order of the two
    // checks.
    EXPECT_FATAL(dev_split_string("a", nullptr, nullptr), "separator_chars != NULL");
    EXPECT_FATAL(dev_split_string("a", ",", nullptr), "items != NULL");
}

// Letters count in base 26 with digits 1 to 26: "BZ" is 2 * 26 + 26 = 78, and "AAA" is 27 * 26 + 1
// = 703. Other characters are not refused: "1" gives '1' - 'A' + 1 = -15. The opposite function
// counts from 0, so reading its letters back gives n + 1.
TEST(StringTests, LettersCountFromOneAndNumbersFromZero) {
    struct CASE {
        char const* m_letters;
        int m_number;
    };
    for (auto const& [letters, number] :
         {CASE{"", 0}, CASE{"A", 1}, CASE{"Z", 26}, CASE{"AA", 27}, CASE{"aa", 27}, CASE{"AZ", 52},
          CASE{"BA", 53}, CASE{"bz", 78}, CASE{"ZZ", 702}, CASE{"AAA", 703}, CASE{"1", -15}}) {
        SCOPED_TRACE(letters);
        EXPECT_EQ(dev_letters_to_number(letters), number);
    }
    // Every entry of the table, against its own letters read back.
    for (int n = 0; n < 78; ++n)
        EXPECT_EQ(dev_letters_to_number(dev_number_to_letters(n)), n + 1) << n;
    EXPECT_STREQ(dev_number_to_letters(0), "A");
    EXPECT_STREQ(dev_number_to_letters(26), "AA");
    EXPECT_STREQ(dev_number_to_letters(77), "BZ");
    EXPECT_FATAL(dev_number_to_letters(78), "number >=0 && number < 78");
    EXPECT_FATAL(dev_number_to_letters(-1), "number >=0 && number < 78");
}

// Drains the tokenizer from its current position and leaves it at the end, so a second pass needs
// restart() first.
std::vector<std::string> tokens_of(DEV_TOKENIZER& tokenizer) {
    std::vector<std::string> tokens;
    for (std::string token; tokenizer.get_token(token);)
        tokens.push_back(token);
    return tokens;
}

// Even when empty tokens are kept, a separator at the very end adds none: ",a,,b," gives four
// tokens, not five. A kept separator stays at the end of the token before it, and an empty
// separator set yields the whole text.
TEST(Tokenizer, EmptyTokensAndSeparatorsAsAsked) {
    struct CASE {
        char const* m_text;
        char const* m_separators;
        bool m_keep_empty;
        bool m_keep_separator;
        std::vector<std::string> m_tokens;
    };
    CASE const cases[] = {
        {",a,,b,", ",", false, false, {"a", "b"}},
        {",a,,b,", ",", true, false, {"", "a", "", "b"}},
        {"a,b", ",", false, true, {"a,", "b"}},
        {"a, b c", ", ", false, false, {"a", "b", "c"}},
        {",,,", ",", false, false, {}},
        {"", ",", true, false, {}},
        {"abc", "", false, false, {"abc"}},
    };
    for (auto const& [text, separators, keep_empty, keep_separator, tokens] : cases) {
        SCOPED_TRACE(text);
        DEV_TOKENIZER tokenizer;
        tokenizer.init(text, separators, keep_empty, keep_separator);
        EXPECT_EQ(tokens_of(tokenizer), tokens);
        // Past the end the call returns false and also clears the output, so a caller cannot go on
        // with the previous token.
        std::string token = "stale";
        EXPECT_FALSE(tokenizer.get_token(token));
        EXPECT_EQ(token, "");
        tokenizer.restart();
        EXPECT_EQ(tokens_of(tokenizer), tokens);
    }
}

std::vector<std::string> strtok_tokens(char const* text, char const* separators, bool merge) {
    // The tokenizer works on a mutable buffer, so the text is copied first. The tokens point to
    // characters, hence they are copied into strings before this buffer goes away.
    std::string buffer = text;
    DEV_STRTOK tokenizer(separators, merge);
    tokenizer.set_string(buffer.data());
    std::vector<std::string> tokens;
    while (char const* token = tokenizer.get_token())
        tokens.emplace_back(token);
    return tokens;
}

// Merging joins the separators that follow a token, but a run at the start still gives one empty
// token: ",,a" yields "" and "a". The end of the text never adds an empty one.
TEST(Tokenizer, InPlaceTokensMergeRunsOnlyWhenAsked) {
    EXPECT_EQ(strtok_tokens("a,,b,", ",", false), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(strtok_tokens("a,,b,", ",", true), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(strtok_tokens(",,a", ",", true), (std::vector<std::string>{"", "a"}));
    EXPECT_EQ(strtok_tokens(",,a", ",", false), (std::vector<std::string>{"", "", "a"}));
    EXPECT_EQ(strtok_tokens("", ",", false), (std::vector<std::string>{}));
    EXPECT_EQ(strtok_tokens("key = value", " =", true), (std::vector<std::string>{"key", "value"}));
}

TEST(Regexp, PerlEscapesAreRewrittenForTheEngine) {
    struct CASE {
        char const* m_pattern;
        char const* m_subject;
        bool m_matches;
    };
    CASE const cases[] = {
        // [\d\D] keeps only the digits: \D is dropped inside a class.
        {R"([\d\D]+)", "123", true},     {R"([\d\D]+)", "x", false},
        {R"(\d+\(x\))", "12x", true}, // the escaped parentheses group
        {R"(\d+\(x\))", "12(x)", false}, {R"(\s*\w+\s*)", " \tKEY_1\r", true},
        {R"(\S+)", "a b", false},        {R"(\W)", "_", false},
        {R"([\s]+)", "\f\n", true},      {R"(a\.b)", "a.b", true}, // any other escape stays
        {R"(a\.b)", "axb", false},       {"ab\\", "ab", true}, // a backslash that ends the pattern is dropped
    };
    for (auto const& [pattern, subject, matches] : cases) {
        SCOPED_TRACE(pattern);
        DEV_REGEXP regexp(pattern, true);
        // The length comparison demands that the whole subject is covered. For "a b", \S+ can take
        // just the "a", which is 1 character of 3, so the case counts as no match.
        EXPECT_EQ(regexp.match(subject) &&
                      regexp.characters_matched() == static_cast<int>(std::strlen(subject)),
                  matches);
    }
    // Without Perl escapes the engine sees the pattern as written: its \( matches a parenthesis.
    DEV_REGEXP plain(R"(\d+\(x\))", false);
    EXPECT_TRUE(plain.match("12(x)"));
}

TEST(Regexp, GroupsAreCutFromTheSubject) {
    // The lazy (.+?) leaves the trailing blanks to the last \s*, so the value is "42" without
    // them.
    DEV_REGEXP regexp(R"(^\s*(INT_\w+)\s*=\s*(.+?)\s*$)", true);
    ASSERT_TRUE(regexp.match("  INT_WIDTH = 42  "));
    std::string key, value, absent = "stale";
    regexp.group(1, key);
    regexp.group(2, value);
    regexp.group(3, absent);
    EXPECT_EQ(key, "INT_WIDTH");
    EXPECT_EQ(value, "42");
    EXPECT_EQ(absent, "");
    EXPECT_EQ(regexp.group_begin(1), 2);
    // The end is exclusive: INT_WIDTH has 9 characters from offset 2, so it ends at 11.
    EXPECT_EQ(regexp.group_end(1), 11);
    EXPECT_EQ(regexp.group_size(2), 2u);
    EXPECT_EQ(regexp.group_begin(3), -1);
    // The count includes the whole match as group 0, so two pairs of parentheses give 3 and group
    // 3 is absent.
    EXPECT_EQ(regexp.groups(), 3u);
    EXPECT_EQ(regexp.characters_matched(), 18);
    EXPECT_FALSE(regexp.match("STRING_X = 1"));
    EXPECT_EQ(regexp.characters_matched(), -1);
}

// The match must begin at the start offset, and the count is taken from there. With length 2 the
// third b of "abbb" is out of reach, so 2 characters match.
TEST(Regexp, MatchIsAnchoredAndBoundedByItsLength) {
    DEV_REGEXP regexp("b+", false);
    EXPECT_FALSE(regexp.match("abb"));
    EXPECT_TRUE(regexp.match("abb", 1));
    EXPECT_EQ(regexp.characters_matched(), 2);
    EXPECT_TRUE(regexp.match("abbb", 1, 2));
    EXPECT_EQ(regexp.characters_matched(), 2);
}

TEST(Regexp, SearchFindsTheFirstNonEmptyMatch) {
    DEV_REGEXP regexp(R"((\d+)x)", true);
    std::string found;
    ASSERT_TRUE(regexp.search("ab 12x 34x", found));
    EXPECT_EQ(found, "12x");
    std::string digits;
    regexp.group(1, digits);
    EXPECT_EQ(digits, "12");
    // Offset 5 is the x of "12x", after its digits, so the first match from there is "34x".
    EXPECT_TRUE(regexp.search("ab 12x 34x", found, 5));
    EXPECT_EQ(found, "34x");
    // The first 4 characters are "ab 1", which hold no x. The failed search also clears the
    // output.
    EXPECT_FALSE(regexp.search("ab 12x", found, 0, 4));
    EXPECT_EQ(found, "");

    // The pattern can match nothing at any position of "bbb", and such an empty match counts as
    // not found.
    DEV_REGEXP empty("a*", false);
    EXPECT_FALSE(empty.search("bbb"));
    EXPECT_EQ(empty.characters_matched(), -1);
}

// In the replacement, \0 stands for the whole match and \1 onwards for the groups: "xaby" with
// \2-\0 becomes x, b, -, ab, y. Text before the start offset is kept, and the return value is the
// number of replacements made.
TEST(Regexp, ReplaceOnceOrEverywhere) {
    struct CASE {
        char const* m_pattern;
        char const* m_text;
        unsigned m_start;
        unsigned m_length;
        char const* m_replacement;
        bool m_global;
        char const* m_result;
        int m_count;
    };
    CASE const cases[] = {
        {"a", "aaa", 0, VTL_REGEXP::TO_END, "b", false, "baa", 1},
        {"a", "aaa", 0, VTL_REGEXP::TO_END, "b", true, "bbb", 3},
        {"(a)(b)", "xaby", 0, VTL_REGEXP::TO_END, "\\2-\\0", false, "xb-aby", 1},
        {"a", "a\\a", 0, VTL_REGEXP::TO_END, "\\\\", true, "\\\\\\\\\\", 2}, // a doubled backslash stays two
        {"a", "aaa", 1, VTL_REGEXP::TO_END, "b", true, "abb", 2},
        // The length bounds where a replacement may begin, not where it ends.
        {"a+", "xaaa", 0, 2, "b", true, "xb", 1},
        {"a", "xaxa", 0, 2, "b", true, "xbxa", 1},
        {"q", "aaa", 0, VTL_REGEXP::TO_END, "b", true, "aaa", 0},
        {"a", "aa", 0, VTL_REGEXP::TO_END, "\\x\\", true, "\\x\\x", 2}, // other escapes keep the backslash
    };
    for (auto const& [pattern, text, start, length, replacement, global, result, count] : cases) {
        SCOPED_TRACE(std::string(pattern) + " in " + text);
        DEV_REGEXP regexp(pattern, true);
        std::string s = text;
        EXPECT_EQ(regexp.replace(s, start, length, replacement, global), count);
        EXPECT_EQ(s, result);
    }
}

} // namespace
