// The one reader of the records in a list node of a delay file, driven by a table of fields.
//
// A child with an opening brace starts a record, which clears every field's flag and runs the start step;
// each keyword child is read by its field, once per record; a child with a closing brace ends the record,
// whose end step checks the flags and stores it. A child that is no keyword is a fatal error; a keyword that
// no field names is refused where it stands.
#pragma once

#include "ddb/zord/ascii/zord_fitter_delay_info_parser.h"

#include <functional>
#include <span>
#include <vector>

struct ZORD_RECORD_FIELD {
    ZORD_SEMANTIC_KEYWORD_ENUM keyword;
    /// The fatal message when a record names the field twice.
    char const* repeat_message;
    std::function<void(ZORD_SYNTAX_NODE const* keyword_node)> read;
};

/// The flags of one record's fields, in the order of the table.
using ZORD_RECORD_FOUND = std::vector<bool>;

inline void
zord_read_records(ZORD_FITTER_DELAY_INFO_PARSER const& parser, ZORD_SYNTAX_NODE const* list_node,
                  std::span<ZORD_RECORD_FIELD const> fields, std::function<void()> const& start,
                  std::function<void(ZORD_RECORD_FOUND const&)> const& end,
                  char const* keyword_message =
                      "ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(child_node->get_string())") {
    ZORD_RECORD_FOUND found(fields.size(), false);
    for (int i = 0; i < list_node->get_num_children(); ++i) {
        ZORD_SYNTAX_NODE const* const child_node = list_node->get_child_node(i);
        if (child_node->get_num_opening_braces() > 0) {
            found.assign(fields.size(), false);
            start();
        }
        std::string const& text = child_node->get_string();
        ZORD_CHECK_MSG(ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(text), keyword_message);
        ZORD_SEMANTIC_KEYWORD_ENUM const keyword = ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(text);
        std::size_t field = 0;
        while (field < fields.size() && fields[field].keyword != keyword)
            ++field;
        if (field == fields.size())
            parser.unsupported_keyword(text, child_node->get_line_number_tag());
        ZORD_CHECK_MSG(!found[field], fields[field].repeat_message);
        fields[field].read(child_node);
        found[field] = true;
        if (child_node->get_num_closing_braces() > 0)
            end(found);
    }
}
