/*
 * Maps keyword texts to enum values and back, and turns the one value child of a keyword node into
 * an int, float, string, flag or range. The readers that take a keyword node first pass it through
 * value_of, which checks its shape, and then convert the child's text as a whole, so a number with
 * trailing characters is refused. Every refusal of a node's data ends in the local fail, which
 * does not return.
 */
#include "host/syntax/zord_semantic_parser.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {

// Names that begin with this count as no keyword in both directions, even when the enum's own
// table has them.
constexpr std::string_view s_unused_prefix = "UNUSED_KEYWORD_";

// The line reported is that of the node passed in: the keyword node for a wrong shape, the value
// node for a wrong text.
[[noreturn]] void fail(ZORD_SYNTAX_NODE const* node, std::string const& reason) {
    HM_FATAL(reason + " in '" + node->get_string() + "' on line " +
             std::to_string(node->get_line_number_tag()));
}

// The child must itself be a leaf: `ID (0)` passes, while `ID ()`, `ID (0 1)` and `ID (A (0))` are
// fatal.
ZORD_SYNTAX_NODE const* value_of(ZORD_SYNTAX_NODE const* keyword_node) {
    HM_CHECK(keyword_node != nullptr);
    if (keyword_node->get_num_children() != 1 || keyword_node->get_child_node(0)->get_num_children() != 0)
        fail(keyword_node, "a keyword without exactly one value");
    return keyword_node->get_child_node(0);
}

/// The whole text as a float, or false.
bool parse_float(std::string const& text, float& value) {
    // strtof skips leading blanks and stops at once on an empty text, which would then pass the
    // end test below as 0, so both are refused first.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtof(text.c_str(), &end);
    // The end test refuses a number with a tail such as "3x"; ERANGE refuses one that a float
    // cannot hold, such as "1e50".
    return end == text.c_str() + text.size() && errno != ERANGE;
}

} // namespace

bool ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(std::string const& text) {
    return !text.starts_with(s_unused_prefix) && astr_exists_zord_semantic_keyword_enum_by_string(text);
}

ZORD_SEMANTIC_KEYWORD_ENUM ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(std::string const& text) {
    HM_CHECK_MSG(has_keyword_enum_from_string(text), "no keyword is called '" + text + "'");
    return astr_get_zord_semantic_keyword_enum_by_string(text);
}

bool ZORD_SEMANTIC_PARSER::has_keyword_string_from_enum(ZORD_SEMANTIC_KEYWORD_ENUM keyword) {
    // The validity test stands first, so the name is looked up only for a value that the enum has.
    return astr_is_valid_zord_semantic_keyword_enum(keyword) &&
           !std::string_view(astr_get_debug_string(keyword)).starts_with(s_unused_prefix);
}

std::string ZORD_SEMANTIC_PARSER::get_keyword_string_from_enum(ZORD_SEMANTIC_KEYWORD_ENUM keyword) {
    HM_CHECK_MSG(has_keyword_string_from_enum(keyword),
                 "no keyword has the value " + std::to_string(keyword));
    return astr_get_debug_string(keyword);
}

int ZORD_SEMANTIC_PARSER::get_integer_from_node(ZORD_SYNTAX_NODE const* value_node) {
    HM_CHECK(value_node != nullptr);
    std::string const& text = value_node->get_string();
    char* end = nullptr;
    errno = 0;
    // An empty text leaves `end` null, so the emptiness test must stay first in the condition
    // below. Where long is wider than int, 3000000000 converts without ERANGE and only the int
    // limits stop it.
    long const value = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) ||
        end != text.c_str() + text.size() || errno == ERANGE || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        fail(value_node, "no whole number");
    return static_cast<int>(value);
}

int ZORD_SEMANTIC_PARSER::get_integer_data_from_node(ZORD_SYNTAX_NODE const* keyword_node) {
    return get_integer_from_node(value_of(keyword_node));
}

float ZORD_SEMANTIC_PARSER::get_float_data_from_node(ZORD_SYNTAX_NODE const* keyword_node) {
    ZORD_SYNTAX_NODE const* const value_node = value_of(keyword_node);
    float value = 0;
    if (!parse_float(value_node->get_string(), value))
        fail(value_node, "no number");
    return value;
}

std::string ZORD_SEMANTIC_PARSER::get_string_data_from_node(ZORD_SYNTAX_NODE const* keyword_node) {
    return value_of(keyword_node)->get_string();
}

bool ZORD_SEMANTIC_PARSER::get_bool_data_from_node(ZORD_SYNTAX_NODE const* keyword_node) {
    ZORD_SYNTAX_NODE const* const value_node = value_of(keyword_node);
    if (value_node->get_string() == "TRUE")
        return true;
    if (value_node->get_string() == "FALSE")
        return false;
    fail(value_node, "neither TRUE nor FALSE");
}

std::pair<float, float>
ZORD_SEMANTIC_PARSER::get_float_range_from_node(ZORD_SYNTAX_NODE const* keyword_node) {
    ZORD_SYNTAX_NODE const* const value_node = value_of(keyword_node);
    std::string const& text = value_node->get_string();
    // The separator is the first "-" that follows a digit or a point, so that a negative first value and an
    // exponent's sign stay within their halves.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] != '-' || !(std::isdigit(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '.'))
            continue;
        std::pair<float, float> range;
        // "-1.5-2e-3" gives -1.5 and 0.002: the sign at index 0 is not tried, and index 4 follows
        // a digit. If either half is unreadable, the search goes on to the next candidate.
        if (parse_float(text.substr(0, i), range.first) && parse_float(text.substr(i + 1), range.second))
            return range;
    }
    fail(value_node, "no range");
}
