// The scaling sections of a delay file: the low and high factors of each route type, base edge and power
// setting at the two corners, or the default-corner samples from which loading computes them.

#include "ddb/zord/ascii/zord_fitter_delay_info_parser.h"
#include "ddb/zord/ascii/zord_record_reader.h"

namespace {

constexpr ZORD_SEMANTIC_KEYWORD_ENUM s_route_keywords[] = {ZORD_KEYWORD_LOCAL, ZORD_KEYWORD_GLOBAL};

void check_keyword_node(ZORD_SYNTAX_NODE const* node, char const* null_message, char const* keyword_message) {
    ZORD_CHECK_MSG(node != NULL, null_message);
    ZORD_CHECK_MSG(ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(node->get_string()), keyword_message);
}

/// Walks the LOCAL and GLOBAL children of a scaling section, each once and both required.
template <class READ_ROUTE_TYPE>
void read_route_types(ZORD_FITTER_DELAY_INFO_PARSER const& parser, ZORD_SYNTAX_NODE const* section,
                      READ_ROUTE_TYPE read_route_type) {
    bool found[2] = {false, false};
    for (int i = 0; i < section->get_num_children(); ++i) {
        ZORD_SYNTAX_NODE const* const child_node = section->get_child_node(i);
        check_keyword_node(child_node, "child_node != NULL",
                           "ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(child_node->get_string())");
        ZORD_SEMANTIC_KEYWORD_ENUM const keyword =
            ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(child_node->get_string());
        int const route_type = keyword == ZORD_KEYWORD_LOCAL ? 0 : keyword == ZORD_KEYWORD_GLOBAL ? 1 : -1;
        if (route_type < 0)
            parser.unsupported_keyword(child_node->get_string(), child_node->get_line_number_tag());
        ZORD_CHECK_MSG(!found[route_type], route_type == 0 ? "!found_local" : "!found_global");
        found[route_type] = true;
        read_route_type(child_node, route_type);
    }
    ZORD_CHECK_MSG(found[0] && found[1], "found_local && found_global");
}

} // namespace

// Writing

void ZORD_FITTER_DELAY_INFO_PARSER::add_scaling_factors_to_syntax_tree(ZORD_SYNTAX_NODE* root) const {
    ZORD_CHECK(root != NULL);
    ZORD_SYNTAX_NODE* const section = alloc_syntax_node_with_data(ZORD_KEYWORD_INTERCONNECT_SCALING_FACTORS);
    root->add_child_node(section);
    for (int route_type = 0; route_type < ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_MAX; ++route_type) {
        ZORD_SYNTAX_NODE* const route_node = alloc_syntax_node_with_data(s_route_keywords[route_type]);
        add_route_type_scaling_factors_to_syntax_tree(route_node, route_type);
        section->add_child_node(route_node);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(section);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_route_type_scaling_factors_to_syntax_tree(
    ZORD_SYNTAX_NODE* parent_node, int route_type) const {
    ZORD_CHECK(parent_node != NULL);
    for (bool const fall_based : {false, true}) {
        ZORD_SYNTAX_NODE* const node =
            alloc_syntax_node_with_data(fall_based ? ZORD_KEYWORD_FALLING : ZORD_KEYWORD_RISING);
        ZORD_CHECK(node != NULL);
        parent_node->add_child_node(node);
        for (int setting = 0; setting < CDB_PWR_TILE_SETTING_MAX; ++setting) {
            auto const pwr_setting = static_cast<CDB_PWR_TILE_SETTING_ENUM>(setting);
            auto const normal = m_fdi_body->get_delay_scaling_factors(route_type, DAT_SLOW_MODEL, fall_based,
                                                                      pwr_setting, true);
            if (!(normal.first < 0.99f * ZORD_DELAY::ILLEGAL_DELAY))
                continue;
            auto const fast = m_fdi_body->get_delay_scaling_factors(route_type, DAT_FAST_MODEL, fall_based,
                                                                    pwr_setting, true);
            add_keyword_string_pair_to_node(node, ZORD_KEYWORD_POWER_SETTING,
                                            astr_get_debug_string(pwr_setting));
            ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(node, 1);
            add_keyword_float_range_pair_to_node(node, ZORD_KEYWORD_NORMAL_CORNER, normal);
            add_keyword_float_range_pair_to_node(node, ZORD_KEYWORD_MIN_CORNER, fast);
            ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(node, 1);
        }
        ZORD_SYNTAX_PARSER::wrap_children_with_braces(node);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(parent_node);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_scaling_factors_computation_data_to_syntax_tree(
    ZORD_SYNTAX_NODE* root) const {
    ZORD_CHECK(root != NULL);
    ZORD_SYNTAX_NODE* const section =
        alloc_syntax_node_with_data(ZORD_KEYWORD_INTERCONNECT_SCALING_FACTORS_COMPUTATION_DATA);
    root->add_child_node(section);
    for (int route_type = 0; route_type < ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_MAX; ++route_type) {
        ZORD_SYNTAX_NODE* const route_node = alloc_syntax_node_with_data(s_route_keywords[route_type]);
        add_route_type_scaling_factors_computation_data_to_syntax_tree(route_node, route_type);
        section->add_child_node(route_node);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(section);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_route_type_scaling_factors_computation_data_to_syntax_tree(
    ZORD_SYNTAX_NODE* parent_node, int route_type) const {
    ZORD_CHECK(parent_node != NULL);
    auto const& data = m_fdi_body->get_scaling_factor_computation_data();
    for (int setting = 0; setting < CDB_PWR_TILE_SETTING_MAX; ++setting) {
        if (static_cast<std::size_t>(route_type) >= data.size() ||
            static_cast<std::size_t>(setting) >= data[route_type].size() || data[route_type][setting].empty())
            continue;
        ZORD_SYNTAX_NODE* const node = alloc_syntax_node_with_data(
            astr_get_debug_string(static_cast<CDB_PWR_TILE_SETTING_ENUM>(setting)));
        ZORD_CHECK(node != NULL);
        for (ZORD_DELAY const& delay : data[route_type][setting]) {
            add_keyword_float_pair_to_node(node, ZORD_KEYWORD_RISE, delay.rise_delay);
            ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(node, 1);
            add_keyword_float_pair_to_node(node, ZORD_KEYWORD_FALL, delay.fall_delay);
            ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(node, 1);
        }
        ZORD_SYNTAX_PARSER::wrap_children_with_braces(node);
        parent_node->add_child_node(node);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(parent_node);
}

// Reading

void ZORD_FITTER_DELAY_INFO_PARSER::parse_scaling_factors(ZORD_SYNTAX_NODE const* scaling_node) const {
    check_keyword_node(scaling_node, "scaling_node != NULL",
                       "ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(scaling_node->get_string())");
    ZORD_CHECK_MSG(get_keyword_enum_from_string(scaling_node->get_string()) ==
                       ZORD_KEYWORD_INTERCONNECT_SCALING_FACTORS,
                   "ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(scaling_node->get_string()) == "
                   "ZORD_KEYWORD_INTERCONNECT_SCALING_FACTORS");
    read_route_types(*this, scaling_node, [&](ZORD_SYNTAX_NODE const* route_node, int route_type) {
        bool found_rising = false;
        bool found_falling = false;
        for (int i = 0; i < route_node->get_num_children(); ++i) {
            ZORD_SYNTAX_NODE const* const grandchild_node = route_node->get_child_node(i);
            check_keyword_node(
                grandchild_node, "grandchild_node != NULL",
                "ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(grandchild_node->get_string())");
            ZORD_SEMANTIC_KEYWORD_ENUM const keyword =
                get_keyword_enum_from_string(grandchild_node->get_string());
            if (keyword == ZORD_KEYWORD_RISING) {
                ZORD_CHECK(!found_rising);
                found_rising = true;
                parse_scaling_factor(grandchild_node, route_type, false);
            } else if (keyword == ZORD_KEYWORD_FALLING) {
                ZORD_CHECK(!found_falling);
                found_falling = true;
                parse_scaling_factor(grandchild_node, route_type, true);
            } else {
                unsupported_keyword(grandchild_node->get_string(), grandchild_node->get_line_number_tag());
            }
        }
        ZORD_CHECK(found_falling && found_rising);
    });
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_scaling_factor(ZORD_SYNTAX_NODE const* scaling_node, int route_type,
                                                         bool fall_based) const {
    check_keyword_node(scaling_node, "scaling_node != NULL",
                       "ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(scaling_node->get_string())");
    CDB_PWR_TILE_SETTING_ENUM setting = CDB_PWR_TILE_SETTING_MAX_SETTING;
    bool seen_power_setting = false;
    auto const corner = [&](dat_timing_models model) {
        return [&, model](ZORD_SYNTAX_NODE const* child) {
            ZORD_CHECK(seen_power_setting);
            m_fdi_body->set_delay_scaling_factors(route_type, model, fall_based, true,
                                                  get_float_range_from_node(child), setting);
        };
    };
    ZORD_RECORD_FIELD const fields[] = {
        {ZORD_KEYWORD_POWER_SETTING, "!seen_power_setting",
         [&](ZORD_SYNTAX_NODE const* child) {
             std::string const power_setting_str = get_string_data_from_node(child);
             ZORD_CHECK_MSG(astr_exists_cdb_pwr_tile_setting_enum_by_string(power_setting_str),
                            "astr_exists_cdb_pwr_tile_setting_enum_by_string(power_setting_str.c_str())");
             setting = astr_get_cdb_pwr_tile_setting_enum_by_string(power_setting_str);
             seen_power_setting = true;
         }},
        {ZORD_KEYWORD_NORMAL_CORNER, "!seen_normal_corner", corner(DAT_SLOW_MODEL)},
        {ZORD_KEYWORD_MIN_CORNER, "!seen_min_corner", corner(DAT_FAST_MODEL)},
    };
    zord_read_records(
        *this, scaling_node, fields,
        [&] {
            setting = CDB_PWR_TILE_SETTING_MAX_SETTING;
            seen_power_setting = false;
        },
        [&](ZORD_RECORD_FOUND const& found) {
            ZORD_CHECK_MSG(found[2] && found[1] && found[0],
                           "seen_min_corner && seen_normal_corner && seen_power_setting");
        });
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_scaling_factors_computation_data(
    ZORD_SYNTAX_NODE const* scaling_node) const {
    check_keyword_node(scaling_node, "scaling_node != NULL",
                       "ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(scaling_node->get_string())");
    ZORD_CHECK_MSG(get_keyword_enum_from_string(scaling_node->get_string()) ==
                       ZORD_KEYWORD_INTERCONNECT_SCALING_FACTORS_COMPUTATION_DATA,
                   "ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(scaling_node->get_string()) == "
                   "ZORD_KEYWORD_INTERCONNECT_SCALING_FACTORS_COMPUTATION_DATA");
    read_route_types(*this, scaling_node, [&](ZORD_SYNTAX_NODE const* route_node, int route_type) {
        for (int i = 0; i < route_node->get_num_children(); ++i) {
            ZORD_SYNTAX_NODE const* const grandchild_node = route_node->get_child_node(i);
            ZORD_CHECK(grandchild_node != NULL);
            ZORD_CHECK_MSG(
                astr_exists_cdb_pwr_tile_setting_enum_by_string(grandchild_node->get_string()),
                "astr_exists_cdb_pwr_tile_setting_enum_by_string(grandchild_node->get_string().c_str())");
            parse_scaling_factors_computation_data(
                grandchild_node, route_type,
                astr_get_cdb_pwr_tile_setting_enum_by_string(grandchild_node->get_string()));
        }
    });
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_scaling_factors_computation_data(
    ZORD_SYNTAX_NODE const* scaling_node, int route_type, CDB_PWR_TILE_SETTING_ENUM pwr_setting) const {
    ZORD_CHECK(scaling_node != NULL);
    ZORD_DELAY delay;
    ZORD_RECORD_FIELD const fields[] = {
        {ZORD_KEYWORD_RISE, "!found_rise_delay",
         [&](ZORD_SYNTAX_NODE const* child) { delay.rise_delay = get_float_data_from_node(child); }},
        {ZORD_KEYWORD_FALL, "!found_fall_delay",
         [&](ZORD_SYNTAX_NODE const* child) { delay.fall_delay = get_float_data_from_node(child); }},
    };
    zord_read_records(
        *this, scaling_node, fields, [&] { delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY; },
        [&](ZORD_RECORD_FOUND const& found) {
            ZORD_CHECK_MSG(found[0] && found[1], "found_rise_delay && found_fall_delay");
            m_fdi_body->add_scaling_factor_computation_data(route_type, pwr_setting, delay);
        });
}
