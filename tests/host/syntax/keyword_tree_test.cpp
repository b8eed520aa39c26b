#include "host/syntax/zord_semantic_parser.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

/// The tree as one line: text, braces as "{" and "}", children between parentheses.
std::string shape(ZORD_SYNTAX_NODE const& node) {
    std::string text = std::string(node.get_num_opening_braces(), '{') + node.get_string();
    if (node.has_child_list()) {
        text += "(";
        for (int i = 0; i < node.get_num_children(); ++i)
            text += (i ? " " : "") + shape(*node.get_child_node(i));
        text += ")";
    }
    return text + std::string(node.get_num_closing_braces(), '}');
}

ZORD_SYNTAX_NODE* pair(std::string keyword, std::string value) {
    auto* const node = new ZORD_SYNTAX_NODE(std::move(keyword));
    node->add_child_node(new ZORD_SYNTAX_NODE(std::move(value)));
    return node;
}

TEST(KeywordTree, AWrittenTreeReadsBackWithItsRecordsAndLines) {
    TEMPORARY_FOLDER const folder;
    ZORD_SYNTAX_PARSER owner(new ZORD_SYNTAX_NODE(ZORD_SYNTAX_PARSER::get_root_string()));
    ZORD_SYNTAX_NODE* const root = owner.build_syntax_tree();
    root->add_child_node(pair("DEVICE", "KB120"));
    auto* const list = new ZORD_SYNTAX_NODE("SWITCH_DELAY_IDS");
    for (auto [id, delay] : {std::pair("0", "35"), std::pair("1", "-4.5e-12")}) {
        list->add_child_node(pair("ID", id));
        ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(list, 1);
        list->add_child_node(pair("RISE", delay));
        ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(list, 1);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(list);
    root->add_child_node(list);
    auto* const empty = new ZORD_SYNTAX_NODE("ELEMENT_DELAYS");
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(empty);
    EXPECT_EQ(empty->get_num_opening_braces() + empty->get_num_closing_braces(), 0);
    root->add_child_node(empty);
    auto* const nodes = new ZORD_SYNTAX_NODE("ROUTING_ELEMENTS");
    nodes->set_has_child_list();
    root->add_child_node(nodes);

    ZORD_SYNTAX_PARSER::dump_syntax_tree("tree.fdi", root);
    EXPECT_EQ(read_file("tree.fdi"), "DEVICE (KB120)\n"
                                     "SWITCH_DELAY_IDS (\n"
                                     "    {{ ID (0)\n"
                                     "    RISE (35) }\n"
                                     "    { ID (1)\n"
                                     "    RISE (-4.5e-12) }}\n"
                                     ")\n"
                                     "ELEMENT_DELAYS\n"
                                     "ROUTING_ELEMENTS ()\n");

    ZORD_SYNTAX_PARSER reader({"tree.fdi"}, "-+.:", false);
    ZORD_SYNTAX_NODE const* const read = reader.build_syntax_tree();
    EXPECT_EQ(shape(*read), shape(*root));
    EXPECT_EQ(read->get_string(), ZORD_SYNTAX_PARSER::get_root_string());
    EXPECT_EQ(read->get_line_number_tag(), -1);
    EXPECT_EQ(read->get_child_node(1)->get_child_node(3)->get_line_number_tag(), 6);
    EXPECT_EQ(read->get_child_node(3)->get_num_children(), 0);
}

TEST(KeywordTree, FilesAreReadUnderOneRootWithCommentsSkipped) {
    TEMPORARY_FOLDER const folder;
    write_file("a.fdi", "# the device\nDEVICE (KB120)\n");
    write_file("b.fdi", "\n\nPORT (IPORT_DATAA:3) # a port\n");
    ZORD_SYNTAX_PARSER reader({"a.fdi", "b.fdi"}, "-+.:", false);
    ZORD_SYNTAX_NODE const* const root = reader.build_syntax_tree();
    EXPECT_EQ(shape(*root), "ZORD_SYNTAX_ROOT(DEVICE(KB120) PORT(IPORT_DATAA:3))");
    EXPECT_EQ(root->get_child_node(1)->get_line_number_tag(), 3);
    EXPECT_EQ(root->get_child_node(1)->get_child_node(0)->get_line_number_tag(), 3);
}

TEST(KeywordTreeDeathTest, MalformedTextIsFatalWithItsLine) {
    struct CASE {
        char const* text;
        char const* message;
    };
    CASE const cases[] = {
        {"DEVICE (KB120", "line 1 of bad.fdi: a list is not closed"},
        {"DEVICE KB120)", "line 1 of bad.fdi: a list closes that was not opened"},
        {"\n(KB120)", "line 2 of bad.fdi: a list opens after no node"},
        {"A (1) (2)", "a list opens after no node"},
        {"} A", "a closing brace follows no node"},
        {"A { }", "a closing brace follows no node"},
        {"A {", "an opening brace precedes no node"},
        {"A (x/y)", "the character '/' stands outside a text"},
    };
    TEMPORARY_FOLDER const folder;
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.text);
        write_file("bad.fdi", c.text);
        ZORD_SYNTAX_PARSER reader({"bad.fdi"}, "-+.:", false);
        EXPECT_FATAL(reader.build_syntax_tree(), c.message);
    }
    ZORD_SYNTAX_PARSER missing({"missing.fdi"}, "", false);
    EXPECT_FATAL(missing.build_syntax_tree(), "cannot read missing.fdi");
    ZORD_SYNTAX_NODE root(ZORD_SYNTAX_PARSER::get_root_string());
    EXPECT_FATAL(ZORD_SYNTAX_PARSER::dump_syntax_tree("no_folder/tree.fdi", &root),
                 "cannot write no_folder/tree.fdi: No such file or directory");
}

// A full disk, shown by a link to the device that is always full: the link is written through, and the
// failure names the file and the reason.
TEST(KeywordTreeDeathTest, AWriteThatFailsNamesTheReasonAndLeavesNothingBehind) {
    TEMPORARY_FOLDER const folder;
    std::filesystem::create_directory("out");
    std::filesystem::create_symlink("/dev/full", "out/tree.fdi");
    ZORD_SYNTAX_NODE root(ZORD_SYNTAX_PARSER::get_root_string());
    root.add_child_node(new ZORD_SYNTAX_NODE("DEVICE"));
    EXPECT_FATAL(ZORD_SYNTAX_PARSER::dump_syntax_tree("out/tree.fdi", &root),
                 "cannot write out/tree.fdi: No space left on device");
    EXPECT_TRUE(std::filesystem::is_symlink("out/tree.fdi"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("out"), {}), 1) << "only the link";
}

TEST(KeywordTree, KeywordsConvertBothWaysAndTheFreeValuesNameNothing) {
    EXPECT_EQ(ZORD_SEMANTIC_PARSER::get_keyword_string_from_enum(ZORD_KEYWORD_DEVICE), "DEVICE");
    EXPECT_EQ(ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string("POWER_SETTING"),
              ZORD_KEYWORD_POWER_SETTING);
    for (int value = 0; value < NUM_ZORD_SEMANTIC_KEYWORDS; ++value) {
        auto const keyword = static_cast<ZORD_SEMANTIC_KEYWORD_ENUM>(value);
        SCOPED_TRACE(value);
        bool const named = value != 7 && value != 8;
        ASSERT_EQ(ZORD_SEMANTIC_PARSER::has_keyword_string_from_enum(keyword), named);
        if (named) {
            EXPECT_EQ(ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(
                          ZORD_SEMANTIC_PARSER::get_keyword_string_from_enum(keyword)),
                      keyword);
        }
    }
    EXPECT_FALSE(ZORD_SEMANTIC_PARSER::has_keyword_string_from_enum(ZORD_KEYWORD_INVALID));
    EXPECT_FALSE(ZORD_SEMANTIC_PARSER::has_keyword_string_from_enum(NUM_ZORD_SEMANTIC_KEYWORDS));
    EXPECT_FALSE(ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string("UNUSED_KEYWORD_7"));
    EXPECT_FALSE(ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string("device"));
}

TEST(KeywordTree, ValuesAreReadInTheirWrittenForms) {
    std::unique_ptr<ZORD_SYNTAX_NODE> const integer(pair("ID", "-3"));
    EXPECT_EQ(ZORD_SEMANTIC_PARSER::get_integer_data_from_node(integer.get()), -3);
    std::unique_ptr<ZORD_SYNTAX_NODE> const number(pair("RISE", "1.0000000134e-10"));
    EXPECT_EQ(ZORD_SEMANTIC_PARSER::get_float_data_from_node(number.get()), 1e-10f);
    std::unique_ptr<ZORD_SYNTAX_NODE> const unset(pair("RISE", "1.0000000150e+30"));
    EXPECT_EQ(ZORD_SEMANTIC_PARSER::get_float_data_from_node(unset.get()), 1e30f);
    std::unique_ptr<ZORD_SYNTAX_NODE> const flag(pair("FRONT_DELAY_LUMPED", "FALSE"));
    EXPECT_FALSE(ZORD_SEMANTIC_PARSER::get_bool_data_from_node(flag.get()));
    std::unique_ptr<ZORD_SYNTAX_NODE> const range(pair("NORMAL_CORNER", "0.8999999762-1.1000000238"));
    EXPECT_EQ(ZORD_SEMANTIC_PARSER::get_float_range_from_node(range.get()), std::pair(0.9f, 1.1f));
    std::unique_ptr<ZORD_SYNTAX_NODE> const negative(pair("MIN_CORNER", "-0.5--2e-3"));
    EXPECT_EQ(ZORD_SEMANTIC_PARSER::get_float_range_from_node(negative.get()), std::pair(-0.5f, -2e-3f));
    std::unique_ptr<ZORD_SYNTAX_NODE> const text(pair("DRIVER", "SWITCH_3"));
    EXPECT_EQ(ZORD_SEMANTIC_PARSER::get_string_data_from_node(text.get()), "SWITCH_3");
}

TEST(KeywordTreeDeathTest, MalformedValuesAreFatal) {
    struct CASE {
        char const* value;
        std::function<void(ZORD_SYNTAX_NODE const*)> read;
        char const* message;
    };
    auto const integer = [](ZORD_SYNTAX_NODE const* node) {
        ZORD_SEMANTIC_PARSER::get_integer_data_from_node(node);
    };
    auto const number = [](ZORD_SYNTAX_NODE const* node) {
        ZORD_SEMANTIC_PARSER::get_float_data_from_node(node);
    };
    auto const flag = [](ZORD_SYNTAX_NODE const* node) {
        ZORD_SEMANTIC_PARSER::get_bool_data_from_node(node);
    };
    auto const range = [](ZORD_SYNTAX_NODE const* node) {
        ZORD_SEMANTIC_PARSER::get_float_range_from_node(node);
    };
    CASE const cases[] = {
        {"12x", integer, "no whole number in '12x'"},
        {"3.5", integer, "no whole number in '3.5'"},
        {"99999999999", integer, "no whole number"},
        {"1.5e", number, "no number in '1.5e'"},
        {"1e99", number, "no number"},
        {"true", flag, "neither TRUE nor FALSE in 'true'"},
        {"0.5", range, "no range in '0.5'"},
        {"0.5-", range, "no range"},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.value);
        std::unique_ptr<ZORD_SYNTAX_NODE> const node(pair("KEY", c.value));
        EXPECT_FATAL(c.read(node.get()), c.message);
    }
    ZORD_SYNTAX_NODE bare("ID");
    EXPECT_FATAL(ZORD_SEMANTIC_PARSER::get_integer_data_from_node(&bare),
                 "a keyword without exactly one value");
}

} // namespace
