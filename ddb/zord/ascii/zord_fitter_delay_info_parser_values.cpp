// The two value sub-sections that every section of a delay file uses: a delay and a delay-id pair, each
// with one record for every power setting that holds a legal value.

#include "ddb/zord/ascii/zord_fitter_delay_info_parser.h"
#include "ddb/zord/ascii/zord_record_reader.h"

#include <fmt/format.h>

namespace {

char const* setting_text(int pwr_setting) {
    return astr_get_debug_string(static_cast<CDB_PWR_TILE_SETTING_ENUM>(pwr_setting));
}

void check_node(ZORD_SYNTAX_NODE const* node, ZORD_SEMANTIC_KEYWORD_ENUM keyword, char const* message) {
    ZORD_CHECK_MSG(node != NULL, message);
    ZORD_CHECK_MSG(ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(node->get_string()) == keyword,
                   message);
}

/// The power setting that a record names; a text that names none is fatal.
CDB_PWR_TILE_SETTING_ENUM read_setting(ZORD_SYNTAX_NODE const* keyword_node) {
    std::string const power_setting_str = ZORD_SEMANTIC_PARSER::get_string_data_from_node(keyword_node);
    ZORD_CHECK_MSG(astr_exists_cdb_pwr_tile_setting_enum_by_string(power_setting_str),
                   "astr_exists_cdb_pwr_tile_setting_enum_by_string(power_setting_str.c_str())");
    return astr_get_cdb_pwr_tile_setting_enum_by_string(power_setting_str);
}

/// Reads the power-setting records of a list node into a value of each setting.
template <class VALUE, class READ>
void read_setting_records(ZORD_FITTER_DELAY_INFO_PARSER const& parser, ZORD_SYNTAX_NODE const* node,
                          VALUE unset, READ read_half, std::function<void(int, VALUE, VALUE)> const& store) {
    CDB_PWR_TILE_SETTING_ENUM setting = CDB_PWR_TILE_SETTING_MAX_SETTING;
    VALUE rise = unset;
    VALUE fall = unset;
    ZORD_RECORD_FIELD const fields[] = {
        {ZORD_KEYWORD_POWER_SETTING, "!found_power_setting",
         [&](ZORD_SYNTAX_NODE const* child) { setting = read_setting(child); }},
        {ZORD_KEYWORD_RISE, "!found_rise", [&](ZORD_SYNTAX_NODE const* child) { rise = read_half(child); }},
        {ZORD_KEYWORD_FALL, "!found_fall", [&](ZORD_SYNTAX_NODE const* child) { fall = read_half(child); }},
    };
    zord_read_records(
        parser, node, fields,
        [&] {
            rise = unset;
            fall = unset;
        },
        [&](ZORD_RECORD_FOUND const& found) {
            ZORD_CHECK_MSG(found[1] && found[2] && found[0],
                           "found_rise && found_fall && found_power_setting");
            store(setting, rise, fall);
        });
}

} // namespace

void ZORD_FITTER_DELAY_INFO_PARSER::add_delay_to_syntax_tree(ZORD_SYNTAX_NODE* parent_node,
                                                             ZORD_MULTI_DELAY const& multi_delay) const {
    ZORD_CHECK(parent_node != NULL);
    ZORD_SYNTAX_NODE* const delay_node = alloc_syntax_node_with_data(ZORD_KEYWORD_DELAY);
    for (int setting = 0; setting < CDB_PWR_TILE_SETTING_MAX; ++setting) {
        ZORD_DELAY const& delay = multi_delay[setting];
        if (!delay.is_legal())
            continue;
        add_keyword_string_pair_to_node(delay_node, ZORD_KEYWORD_POWER_SETTING, setting_text(setting));
        ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(delay_node, 1);
        add_keyword_float_pair_to_node(delay_node, ZORD_KEYWORD_RISE, delay.rise_delay);
        add_keyword_float_pair_to_node(delay_node, ZORD_KEYWORD_FALL, delay.fall_delay);
        ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(delay_node, 1);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(delay_node);
    parent_node->add_child_node(delay_node);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_delay_id_to_syntax_tree(ZORD_SYNTAX_NODE* parent_node,
                                                                ZORD_MULTI_DELAY_ID_PAIR const& ids) const {
    ZORD_CHECK(parent_node != NULL);
    ZORD_SYNTAX_NODE* const id_node = alloc_syntax_node_with_data(ZORD_KEYWORD_DELAY_ID);
    for (int setting = 0; setting < CDB_PWR_TILE_SETTING_MAX; ++setting) {
        ZORD_DELAY_ID_PAIR const& pair = ids[setting];
        if (!pair.is_legal())
            continue;
        add_keyword_string_pair_to_node(id_node, ZORD_KEYWORD_POWER_SETTING, setting_text(setting));
        ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(id_node, 1);
        add_keyword_int_pair_to_node(id_node, ZORD_KEYWORD_RISE, pair.rise_delay_id);
        add_keyword_int_pair_to_node(id_node, ZORD_KEYWORD_FALL, pair.fall_delay_id);
        ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(id_node, 1);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(id_node);
    parent_node->add_child_node(id_node);
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_delay(ZORD_SYNTAX_NODE const* delay_node,
                                                ZORD_MULTI_DELAY& multi_delay) const {
    check_node(
        delay_node, ZORD_KEYWORD_DELAY,
        "ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(delay_node->get_string()) == ZORD_KEYWORD_DELAY");
    read_setting_records<float>(
        *this, delay_node, ZORD_DELAY::ILLEGAL_DELAY,
        [](ZORD_SYNTAX_NODE const* child) { return get_float_data_from_node(child); },
        [&](int setting, float rise, float fall) { multi_delay[setting] = ZORD_DELAY(rise, fall); });
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_delay_id(ZORD_SYNTAX_NODE const* delay_id_node,
                                                   ZORD_MULTI_DELAY_ID_PAIR& ids) const {
    check_node(delay_id_node, ZORD_KEYWORD_DELAY_ID,
               "ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(delay_id_node->get_string()) == "
               "ZORD_KEYWORD_DELAY_ID");
    read_setting_records<short>(
        *this, delay_id_node, short{-1},
        [](ZORD_SYNTAX_NODE const* child) { return static_cast<short>(get_integer_data_from_node(child)); },
        [&](int setting, short rise, short fall) { ids[setting] = ZORD_DELAY_ID_PAIR(rise, fall); });
}
