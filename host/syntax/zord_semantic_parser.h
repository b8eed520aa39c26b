// The meaning of a keyword tree: the text of each keyword, and the values that keyword nodes carry.
//
// A keyword pair is a keyword node with one child, a value node; the data readers convert that child's
// text. A text that is no number, range or flag of the asked kind, and a node of another shape, are fatal
// errors that name the node's text and line.
#pragma once

#include "host/design/hm_module.h"
#include "host/names/zord_semantic_keyword_enum.h"
#include "host/syntax/zord_syntax_parser.h"

#include <string>
#include <utility>

class HM_API ZORD_SEMANTIC_PARSER {
public:
    virtual ~ZORD_SEMANTIC_PARSER() = default;

    /// Reads the tree whose root is given.
    virtual void parse(ZORD_SYNTAX_NODE const* root) const = 0;

    static bool has_keyword_enum_from_string(std::string const& text);
    /// Fatal for a text that names no keyword.
    static ZORD_SEMANTIC_KEYWORD_ENUM get_keyword_enum_from_string(std::string const& text);
    static bool has_keyword_string_from_enum(ZORD_SEMANTIC_KEYWORD_ENUM keyword);
    /// Fatal for a value that names no keyword.
    static std::string get_keyword_string_from_enum(ZORD_SEMANTIC_KEYWORD_ENUM keyword);

    /// A whole decimal number, sign allowed, that fits an int.
    static int get_integer_from_node(ZORD_SYNTAX_NODE const* value_node);
    static int get_integer_data_from_node(ZORD_SYNTAX_NODE const* keyword_node);
    /// A decimal or exponent form, read to the nearest float.
    static float get_float_data_from_node(ZORD_SYNTAX_NODE const* keyword_node);
    static std::string get_string_data_from_node(ZORD_SYNTAX_NODE const* keyword_node);
    /// "TRUE" or "FALSE".
    static bool get_bool_data_from_node(ZORD_SYNTAX_NODE const* keyword_node);
    /// "low-high", two decimal forms joined by "-".
    static std::pair<float, float> get_float_range_from_node(ZORD_SYNTAX_NODE const* keyword_node);
};
