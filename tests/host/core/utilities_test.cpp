/*
 * Checks the small text helpers, the state kept by section and key, the profile bins and the
 * output stream of the host core. Tables of cases drive the text tests, with the expected sign,
 * number or count of characters read in each row. State and bins outlast a test, so the tests that
 * read them back fill them in a child process and leave the parent's copy as it was. Calls that
 * must fail are paired with the message expected from them.
 */
#include "host/core/gen_profile_bins.h"
#include "host/core/gen_string.h"
#include "host/core/tst_state.h"
#include "host/core/vtl_zofstream.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <climits>

TEST(Text, CaseIsThatOfAsciiLetters) {
    struct CASE {
        char const* left;
        char const* right;
        int sign;
    };
    // Two rows settle which case the letters are folded to. '_' is 0x5F, below 'a' (0x61) but
    // above 'A' (0x41), so it sorts before "a" only if letters are lowered. "B" is 0x42 and sorts
    // after "a" only because it is folded.
    CASE const cases[] = {
        {"ddb", "DDB", 0},   {"KB120F484C2", "kb120f484c2", 0},
        {"abc", "abd", -1},  {"B", "a", 1},
        {"ab", "abc", -1},   {"", "", 0},
        {"_", "a", -1},      {"\xC9t\xE9", "\xC9T\xE9", 0},
        {"\xE9", "\xC9", 1}, // bytes beyond ASCII are compared as they are
    };
    for (auto const [left, right, sign] : cases) {
        int const result = gen_stricmp(left, right);
        // Only the sign counts, so a result of -1 and one of -100 both become -1 here.
        EXPECT_EQ((result > 0) - (result < 0), sign) << left << " against " << right;
    }
    EXPECT_EQ(gen_toupper("pad_Name-1\xE9"), "PAD_NAME-1\xE9");
    EXPECT_EQ(stl_tolower("IO_BANK_3A"), "io_bank_3a");
    EXPECT_EQ(gen_remove_leading_and_trailing_white_spaces(" \t KEY = 1 \r\n"), "KEY = 1");
    EXPECT_EQ(gen_remove_leading_and_trailing_white_spaces(" \t\r\n"), "");
}

TEST(Text, NumbersToAndFromText) {
    struct CASE {
        char const* text;
        int number;
        std::size_t used;
    };
    CASE const cases[] = {
        {"484", 484, 3},
        {"-12 pins", -12, 3},
        {"  7", 7, 3},
        {"x12", 0, 0},
        {"", 0, 0},
        {"99999999999", INT_MAX, 11},
        {"-99999999999", INT_MIN, 12},
        {"0x1F", 0, 1},
    };
    for (auto const [text, number, used] : cases) {
        // gen_atoi has to set end even if it reads no digit, since the subtraction below needs it
        // to point into text. Blanks and a sign count as read, "  7" giving 3, and a number out of
        // range is read to its last digit although the result is clamped.
        char const* end = nullptr;
        EXPECT_EQ(gen_atoi(text, &end), number) << text;
        EXPECT_EQ(static_cast<std::size_t>(end - text), used) << text;
    }
    EXPECT_EQ(gen_local_atoi("31"), 31);
    EXPECT_EQ(gen_itoa(-255, 16), "-ff");
    EXPECT_EQ(gen_itoa(5, 2), "101");
    // INT_MIN has no positive counterpart in an int, so the digits cannot come from a plain
    // negation of the number.
    EXPECT_EQ(gen_itoa(INT_MIN, 10), "-2147483648");
    EXPECT_FATAL(gen_itoa(1, 1), "base >= 2 && base <= 36");

    EXPECT_EQ(big_64_to_string(0xFFFF0000FFFF0001ull, BIG_TO_STRING_HEXADECIMAL, "0x"), "0xFFFF0000FFFF0001");
    EXPECT_EQ(big_64_to_string(0, BIG_TO_STRING_HEXADECIMAL, ""), "0");
    EXPECT_TRUE(big_string_is_legal("00aBcDeF19", BIG_IS_LEGAL_HEXADECIMAL));
    EXPECT_FALSE(big_string_is_legal("", BIG_IS_LEGAL_HEXADECIMAL));
    EXPECT_FALSE(big_string_is_legal("12G", BIG_IS_LEGAL_HEXADECIMAL));
    EXPECT_FALSE(big_string_is_legal("0x12", BIG_IS_LEGAL_HEXADECIMAL));
}

TEST(Text, FormattingTakesTextsOfAnyLength) {
    std::string const long_text(70000, 'p');
    EXPECT_EQ(stl_sprintf("%s|%d", long_text.c_str(), 42), long_text + "|42");
    EXPECT_EQ(stl_sprintf("%.3f %s", 1.5, ""), "1.500 ");
    EXPECT_THAT(gen_get_current_date_and_time(),
                testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
}

TEST(TestState, KeepsValuesBySectionAndKey) {
    // The state lasts as long as the process, so it is planted in a child.
    IN_CHILD_PROCESS({
        std::string value = "untouched";
        EXPECT_FALSE(tst_get_value("DEV", "DEV_FAMILY_INFO_FILE", value));
        EXPECT_EQ(value, "untouched");
        tst_set_value("DEV", "DEV_FAMILY_INFO_FILE", "ddb_korbanel_family.ddb");
        tst_set_value("U2B2", "DEV_FAMILY_INFO_FILE", "other");
        EXPECT_TRUE(tst_get_value("DEV", "DEV_FAMILY_INFO_FILE", value));
        EXPECT_EQ(value, "ddb_korbanel_family.ddb");
        EXPECT_FALSE(tst_is_regtest_mode());
        tst_set_regtest_mode(true);
        EXPECT_TRUE(tst_is_regtest_mode());
    });
}

TEST(Profile, CountsTheCallsOfNestedSteps) {
    // The bins last as long as the process, so they are counted in a child.
    IN_CHILD_PROCESS({
        for (int i = 0; i < 3; ++i) {
            // inner is declared after outer and so destroyed before it, which closes the steps
            // from the innermost out, as the bins demand.
            GEN_PROFILE_SCOPE const outer("ZORD_FDI", "build", 1);
            GEN_PROFILE_SCOPE const inner("ZORD_FDI", "sample routes", 1);
        }
        EXPECT_EQ(GEN_PROFILE_BINS::get_bin("build").m_calls, 3u);
        EXPECT_EQ(GEN_PROFILE_BINS::get_bin("sample routes").m_calls, 3u);
        EXPECT_GE(GEN_PROFILE_BINS::get_bin("build").m_seconds,
                  GEN_PROFILE_BINS::get_bin("sample routes").m_seconds);
        EXPECT_EQ(GEN_PROFILE_BINS::get_bin("never").m_calls, 0u);
    });
    EXPECT_FATAL(
        {
            GEN_PROFILE_BINS::open_with_tag("ZORD_FDI", "outer", 1, nullptr);
            GEN_PROFILE_BINS::open_with_tag("ZORD_FDI", "inner", 1, nullptr);
            GEN_PROFILE_BINS::close("outer");
        },
        "Not the innermost open profile step: outer");
}

TEST(OutputStream, WritesPlainFilesAndRefusesTheRest) {
    VTL_ZOFSTREAM stream;
    stream.open(FIO_PATH("DEV_GLY_debug_dump.txt"), std::ios::out);
    ASSERT_TRUE(stream.is_open());
    stream << "block LAB\n";
    stream.close();
    // The file is read only after close(), when buffered text has reached it.
    EXPECT_EQ(read_file("DEV_GLY_debug_dump.txt"), "block LAB\n");

    VTL_ZOFSTREAM compressed;
    EXPECT_FATAL(compressed.open(FIO_PATH("a.gz"), std::ios::out, true),
                 "VTL_ZOFSTREAM writes plain files only");
}
