#include "ddb/dev/pads/dev_typed_line_reader.h"

#include <gmock/gmock.h>

#include <random>
#include <string>
#include <vector>

namespace {

/// Lines near the key-value shape: blanks, often the lead and a word, often "=", then pieces that the
/// value forms care about.
std::string random_line(std::mt19937& random, std::string const& lead) {
    static std::vector<std::string> const pieces = {" ", "\t",   "\r", "\v",      "=", "\"", "x",
                                                    "7", "_",    "{",  "}",       ",", "->", "#",
                                                    "-", "true", "  ", "\"a b\"", "A1"};
    auto const pick = [&](std::vector<std::string> const& from) { return from[random() % from.size()]; };
    std::string line;
    for (int i = random() % 3; i > 0; --i)
        line += pick({" ", "\t", "\r"});
    if (random() % 8 != 0)
        line += lead;
    for (int i = random() % 4; i > 0; --i)
        line += pick({"A", "9", "_", "b"});
    for (int i = random() % 3; i > 0; --i)
        line += pick({" ", "\t"});
    if (random() % 6 != 0)
        line += "=";
    for (int i = random() % 7; i > 0; --i)
        line += pick(pieces);
    return line;
}

void expect_shape_agrees_with_pattern(DEV_LINE_FORM& form, std::string const& lead, std::string const& name) {
    SCOPED_TRACE(name);
    std::mt19937 random(17);
    int matched = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string const line = random_line(random, lead);
        bool const by_shape = form.match(line);
        std::string shape_groups[2];
        form.group(1, shape_groups[0]);
        form.group(2, shape_groups[1]);
        bool const by_pattern = form.match_by_pattern(line);
        ASSERT_EQ(by_shape, by_pattern) << '"' << line << '"';
        if (!by_pattern)
            continue;
        ++matched;
        std::string pattern_groups[2];
        form.group(1, pattern_groups[0]);
        form.group(2, pattern_groups[1]);
        ASSERT_EQ(shape_groups[0], pattern_groups[0]) << '"' << line << '"';
        ASSERT_EQ(shape_groups[1], pattern_groups[1]) << '"' << line << '"';
    }
    EXPECT_GT(matched, 100) << "the lines should often have the form";
}

TEST(LineForms, KeyLinesMatchedByHandAgreeWithTheirPatterns) {
    auto& shared = DEV_KEY_LINE_PATTERNS::get();
    auto& pad = DEV_PAD_LINE_PATTERNS::get();
    auto& pkg = DEV_PKG_LINE_PATTERNS::get();
    struct FORM {
        DEV_LINE_FORM* m_form;
        char const* m_lead;
        char const* m_name;
    };
    FORM const forms[] = {
        {&shared.m_string, "STRING_", "STRING"},
        {&shared.m_int, "INT_", "INT"},
        {&shared.m_vec_int, "VEC_INT_", "VEC_INT"},
        {&shared.m_2d_int, "2D_INT_", "2D_INT"},
        {&shared.m_string_hash, "STRING_HASH_", "STRING_HASH"},
        {&pad.m_bool, "BOOL_", "pad BOOL"},
        {&pad.m_io_standards, "IO_STANDARDS", "IO_STANDARDS"},
        {&pad.m_current_set, "CURRENT_SET", "CURRENT_SET"},
        {&pkg.m_bool, "BOOL_", "package BOOL"},
        {&pkg.m_num_pins, "INT_NUM_PINS", "INT_NUM_PINS"},
        {&pkg.m_pad_ids, "PAD_IDS", "PAD_IDS"},
        {&pkg.m_vec_double, "VEC_DOUBLE_", "VEC_DOUBLE"},
    };
    for (FORM const& form : forms)
        expect_shape_agrees_with_pattern(*form.m_form, form.m_lead, form.m_name);
}

} // namespace
