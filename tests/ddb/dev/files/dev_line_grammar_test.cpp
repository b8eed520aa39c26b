#include "ddb/dev/files/dev_line_grammar.h"
#include "ddb/dev/files/dev_line_source.h"
#include "ddb/dev/files/dev_regexp.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using testing::ElementsAre;

constexpr DEV_BLOCK_KEYWORD s_blocks[] = {{"location"}, {"port"}, {"element"}};
constexpr DEV_KEY_CLASS s_keys[] = {
    {"BOOL_", DEV_VALUE_SHAPE::WORD},       {"STRING_", DEV_VALUE_SHAPE::QUOTED},
    {"INT_", DEV_VALUE_SHAPE::REST},        {"ENUM_", DEV_VALUE_SHAPE::REST},
    {"2D_INT_", DEV_VALUE_SHAPE::REST},     {"LOCATIONS", DEV_VALUE_SHAPE::REST, true},
    {"PORTS", DEV_VALUE_SHAPE::REST, true},
};
DEV_LINE_GRAMMAR const s_grammar(s_blocks, s_keys);

/// The line classes as the basic-info format defines them, one pattern each, tried in this order.
struct PATTERN {
    char const* m_pattern;
    DEV_LINE_CLASS m_class;
    int m_row;
    int m_word_group; // 0: none
    int m_value_group;
};
PATTERN const s_patterns[] = {
    {R"~(^\s*include\s+"(.+)"\s*$)~", DEV_LINE_CLASS::INCLUDE, -1, 0, 1},
    {R"~(^\s*location\s+(\w+)\s*$)~", DEV_LINE_CLASS::BLOCK, 0, 0, 1},
    {R"~(^\s*port\s+(\w+)\s*$)~", DEV_LINE_CLASS::BLOCK, 1, 0, 1},
    {R"~(^\s*element\s+(\w+)\s*$)~", DEV_LINE_CLASS::BLOCK, 2, 0, 1},
    {R"~(^\s*end\s*$)~", DEV_LINE_CLASS::END, -1, 0, 0},
    {R"~(^\s*(BOOL_\w+)\s*=\s*(\w+)\s*$)~", DEV_LINE_CLASS::KEY, 0, 1, 2},
    {R"~(^\s*(STRING_\w+)\s*=\s*"([^"]*)"\s*$)~", DEV_LINE_CLASS::KEY, 1, 1, 2},
    {R"~(^\s*(INT_\w+)\s*=\s*(.+?)\s*$)~", DEV_LINE_CLASS::KEY, 2, 1, 2},
    {R"~(^\s*(ENUM_\w+)\s*=\s*(.+?)\s*$)~", DEV_LINE_CLASS::KEY, 3, 1, 2},
    {R"~(^\s*(2D_INT_\w+)\s*=\s*(.+?)\s*$)~", DEV_LINE_CLASS::KEY, 4, 1, 2},
    {R"~(^\s*(\{\{?.+\}\}?)\s*$)~", DEV_LINE_CLASS::CONTINUATION, -1, 0, 1},
    {R"~(^\s*(LOCATIONS)\s*=\s*(.+?)\s*$)~", DEV_LINE_CLASS::KEY, 5, 1, 2},
    {R"~(^\s*(PORTS)\s*=\s*(.+?)\s*$)~", DEV_LINE_CLASS::KEY, 6, 1, 2},
    {R"~(^\s*#.*$)~", DEV_LINE_CLASS::COMMENT, -1, 0, 0},
    {R"~(^\s*$)~", DEV_LINE_CLASS::BLANK, -1, 0, 0},
};

struct ORACLE_LINE {
    DEV_LINE_CLASS m_class = DEV_LINE_CLASS::OTHER;
    int m_row = -1;
    std::string m_word;
    std::string m_value;
};

ORACLE_LINE classify_by_patterns(std::vector<std::unique_ptr<DEV_REGEXP>>& regexps, std::string const& line) {
    for (std::size_t i = 0; i < regexps.size(); ++i) {
        if (!regexps[i]->match(line))
            continue;
        ORACLE_LINE result{s_patterns[i].m_class, s_patterns[i].m_row, "", ""};
        if (s_patterns[i].m_word_group)
            regexps[i]->group(s_patterns[i].m_word_group, result.m_word);
        if (s_patterns[i].m_value_group)
            regexps[i]->group(s_patterns[i].m_value_group, result.m_value);
        if (result.m_class == DEV_LINE_CLASS::BLOCK)
            result.m_word = s_blocks[result.m_row].m_keyword;
        return result;
    }
    return {};
}

TEST(LineGrammar, SplitsEveryLineAsTheFormatsPatternsDo) {
    std::vector<std::unique_ptr<DEV_REGEXP>> regexps;
    for (auto const& pattern : s_patterns)
        regexps.push_back(std::make_unique<DEV_REGEXP>(pattern.m_pattern, true));
    char const* const fragments[] = {
        "",         " ",         "\t",     "\r",      "\f",          "location", "port", "element",
        "end",      "include",   "BOOL_X", "STRING_", "STRING_NAME", "INT_A",    "INT_", "ENUM_B",
        "2D_INT_C", "LOCATIONS", "PORTS",  "=",       "\"",          "\"a b\"",  "{",    "}",
        "{{1, 2}",  "{}",        "#",      "x",       "42",          "-",        ", ",   "true",
        "LAB_1",    "a=b",       "\"\"",   "{ }",
    };
    std::mt19937 random(5);
    int const count = static_cast<int>(std::size(fragments));
    for (int trial = 0; trial < 60000; ++trial) {
        std::string line;
        for (int n = 1 + static_cast<int>(random() % 7); n > 0; --n)
            line += fragments[random() % count];
        ORACLE_LINE const expected = classify_by_patterns(regexps, line);
        DEV_SPLIT_LINE const split = s_grammar.split(line);
        ASSERT_EQ(split.m_class, expected.m_class) << '"' << line << '"';
        if (expected.m_class == DEV_LINE_CLASS::BLOCK || expected.m_class == DEV_LINE_CLASS::KEY) {
            ASSERT_EQ(split.m_row, expected.m_row) << '"' << line << '"';
            ASSERT_EQ(split.m_word, expected.m_word) << '"' << line << '"';
        }
        ASSERT_EQ(split.m_value, expected.m_value) << '"' << line << '"';
    }
}

TEST(LineGrammar, FirstFittingKeyClassWins) {
    // A format whose map keys share the prefix of its string keys.
    constexpr DEV_KEY_CLASS keys[] = {{"STRING_", DEV_VALUE_SHAPE::QUOTED},
                                      {"STRING_HASH_", DEV_VALUE_SHAPE::REST}};
    DEV_LINE_GRAMMAR const grammar({}, keys);
    EXPECT_EQ(grammar.split(R"(STRING_HASH_A = {a -> b})").m_row, 1);
    EXPECT_EQ(grammar.split(R"(STRING_HASH_A = "quoted")").m_row, 0);
    constexpr DEV_BLOCK_KEYWORD blocks[] = {{"default_pad", false}, {"pad"}};
    DEV_LINE_GRAMMAR const pads(blocks, {});
    EXPECT_EQ(pads.split(" default_pad ").m_class, DEV_LINE_CLASS::BLOCK);
    EXPECT_EQ(pads.split("default_pad 3").m_class, DEV_LINE_CLASS::OTHER);
    EXPECT_EQ(pads.split("pad 12").m_value, "12");
}

/// A small reader of the grammar: the block keyword or key of each line with its file and number, in the
/// order read, following include lines at once.
void read_events(FIO_PATH const& path, DEV_LINE_SOURCE const* includer, DEV_INCLUDE_RULE rule,
                 std::vector<std::string>& events) {
    DEV_LINE_SOURCE source(path, includer);
    while (source.next()) {
        DEV_SPLIT_LINE const split = s_grammar.split(source.text());
        std::string const where = path.filename() + ":" + std::to_string(source.number()) + " ";
        switch (split.m_class) {
        case DEV_LINE_CLASS::INCLUDE:
            read_events(source.include_path(split.m_value, rule), &source, rule, events);
            break;
        case DEV_LINE_CLASS::KEY:
            if (split.m_row == 4) {
                std::string const key(split.m_word);
                events.push_back(where + key + " = " + DEV_LINE_GRAMMAR::table_value(source, split.m_value));
            } else {
                events.push_back(where + std::string(split.m_word) + " = " + std::string(split.m_value));
            }
            break;
        case DEV_LINE_CLASS::BLOCK: events.push_back(where + std::string(split.m_word)); break;
        case DEV_LINE_CLASS::END: events.push_back(where + "end"); break;
        case DEV_LINE_CLASS::BLANK:
        case DEV_LINE_CLASS::COMMENT: break;
        default: source.syntax_error();
        }
    }
}

std::vector<std::string> events_of(FIO_PATH const& path,
                                   DEV_INCLUDE_RULE rule = DEV_INCLUDE_RULE::AS_WRITTEN) {
    std::vector<std::string> events;
    read_events(path, nullptr, rule, events);
    return events;
}

TEST(LineSource, TablesSpanLinesUntilALineThatIsNoContinuation) {
    write_file("table.hdr", "2D_INT_A = {\n"
                            "\t{1, 2}\n"
                            "  {3, 4}}  \n"
                            "INT_B = 5\n"
                            "2D_INT_C = {{7}}\n"
                            "2D_INT_D = {\n"
                            "# a comment ends the table too\n"
                            "2D_INT_E = {\n"
                            "\t{ 8 }\n"
                            "\t{ 9 }}");
    EXPECT_THAT(events_of("table.hdr"),
                ElementsAre("table.hdr:1 2D_INT_A = {{1, 2}{3, 4}}", "table.hdr:4 INT_B = 5",
                            "table.hdr:5 2D_INT_C = {{7}}", "table.hdr:6 2D_INT_D = {",
                            "table.hdr:8 2D_INT_E = {{ 8 }{ 9 }}"));
}

TEST(LineSource, LastLineIsReadWithoutALineFeedAndAfterATable) {
    write_file("last.hdr", "INT_A = 1\nINT_B = 2");
    EXPECT_THAT(events_of("last.hdr"), ElementsAre("last.hdr:1 INT_A = 1", "last.hdr:2 INT_B = 2"));
    write_file("after.hdr", "2D_INT_A = {\n{1, 2}}\nINT_B = 2");
    EXPECT_THAT(events_of("after.hdr"),
                ElementsAre("after.hdr:1 2D_INT_A = {{1, 2}}", "after.hdr:3 INT_B = 2"));
    write_file("open.hdr", "2D_INT_A = {");
    EXPECT_THAT(events_of("open.hdr"), ElementsAre("open.hdr:1 2D_INT_A = {"));
    write_file("empty.hdr", "");
    EXPECT_THAT(events_of("empty.hdr"), ElementsAre());
}

TEST(LineSource, CompressedFileGivesTheSameLines) {
    std::string const text = "location A\nINT_X = 1\nend\n";
    write_file("plain.hdr", text);
    {
        DEV_ARCHIVE archive(9);
        ASSERT_TRUE(archive.open("packed.hdr", DEV_ARCHIVE::WRITE));
        archive.sprintf("%s", text.c_str());
        ASSERT_TRUE(archive.close(true));
    }
    auto plain = events_of("plain.hdr");
    auto packed = events_of("packed.hdr");
    for (auto& event : packed)
        event.replace(0, 6, "plain");
    EXPECT_EQ(packed, plain);
}

TEST(LineSource, IncludesReadAtOnceWithTheirOwnNumbers) {
    write_file("sub/inner.hdr", "\n\nINT_INNER = 1\n");
    write_file("outer.hdr",
               "element E\ninclude \"sub/inner.hdr\"\nINT_OUTER = 2\ninclude \"sub/inner.hdr\"\nend\n");
    EXPECT_THAT(events_of("outer.hdr"),
                ElementsAre("outer.hdr:1 element", "inner.hdr:3 INT_INNER = 1", "outer.hdr:3 INT_OUTER = 2",
                            "inner.hdr:3 INT_INNER = 1", "outer.hdr:5 end"));
}

TEST(LineSource, IncludePathsFollowTheFormatsRule) {
    write_file("sub/inner.hdr", "INT_INNER = 1\n");
    write_file("sub/outer.hdr", "include \"inner.hdr\"\n");
    EXPECT_THAT(events_of("sub/outer.hdr", DEV_INCLUDE_RULE::BESIDE_INCLUDING_FILE),
                ElementsAre("inner.hdr:1 INT_INNER = 1"));
    EXPECT_FATAL(events_of("sub/outer.hdr", DEV_INCLUDE_RULE::AS_WRITTEN), "File inner.hdr does not exist!");
    DEV_LINE_SOURCE source("sub/outer.hdr");
    EXPECT_EQ(source.include_path("/abs/x.hdr", DEV_INCLUDE_RULE::BESIDE_INCLUDING_FILE).fullpath(),
              "/abs/x.hdr");
}

TEST(LineSource, IncludeCyclesAreDataFileErrors) {
    write_file("self.hdr", "INT_A = 1\ninclude \"self.hdr\"\n");
    write_file("a.hdr", "include \"b.hdr\"\n");
    write_file("b.hdr", "\ninclude \"./a.hdr\"\n");
    EXPECT_FATAL_LOGGED(events_of("self.hdr"),
                        "parsing file self.hdr, line number 2 - Including self.hdr again",
                        "Including self.hdr again while it is still being read");
    EXPECT_FATAL_LOGGED(events_of("a.hdr"), "parsing file b.hdr, line number 2 - Including ./a.hdr again",
                        "Including ./a.hdr again while it is still being read");
}

TEST(LineSource, ErrorsNameTheReaderTheFileAndTheLine) {
    write_file("bad.hdr", "INT_A = 1\n\nlocation\n");
    EXPECT_FATAL(events_of("bad.hdr"), "Syntax error in file bad.hdr, line 3: location");
    EXPECT_EXIT(
        {
            msg_set_debug_sink(msg_debug_to_stderr);
            events_of("bad.hdr");
        },
        testing::ExitedWithCode(MSG_INTERNAL_ERROR::EXIT_STATUS),
        testing::ContainsRegex(
            "Error at tests/ddb/dev/files/dev_line_grammar_test.cpp, line [0-9]+ parsing file "
            "bad.hdr, line number 3 - Syntax error in file bad.hdr, line 3: location"));
    EXPECT_FATAL(DEV_LINE_SOURCE("missing.hdr"), "File missing.hdr does not exist!");
    EXPECT_FATAL(DEV_LINE_SOURCE("missing.pad", nullptr, {.m_missing_file = "No pad file %s"}),
                 "No pad file missing.pad");
}

TEST(LineSource, WarningsOnlyLog) {
    write_file("warn.hdr", "INT_A = 1\n");
    DEBUG_LOG log("DEV");
    DEV_LINE_SOURCE source("warn.hdr");
    ASSERT_TRUE(source.next());
    source.warning("odd");
    EXPECT_THAT(log.lines(),
                testing::Contains(testing::MatchesRegex(
                    R"(Warning at .*dev_line_grammar_test.cpp, line [0-9]+ parsing file warn.hdr, )"
                    R"(line number 1 - odd)")));
    EXPECT_TRUE(source.next());
    EXPECT_EQ(source.text(), "");
    EXPECT_FALSE(source.next());
}

} // namespace
