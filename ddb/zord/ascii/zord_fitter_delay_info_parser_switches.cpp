// The switch section of a delay file: how each element pair's switches are sampled, the switches kept by
// element-type pair, by node pair and by wire-class pair, and the lookup from delay id to picoseconds.

#include "ddb/zord/ascii/zord_fitter_delay_info_parser.h"
#include "ddb/zord/ascii/zord_record_reader.h"
#include "host/die/zord_die_info.h"

namespace {

constexpr ZORD_SEMANTIC_KEYWORD_ENUM s_sampling_keywords[] = {
    ZORD_KEYWORD_INVALID, ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_GID, ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_RE,
    ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_RC};

void check_list(ZORD_SYNTAX_NODE const* node, ZORD_SEMANTIC_KEYWORD_ENUM keyword, char const* null_message,
                char const* keyword_message, char const* own_message) {
    ZORD_CHECK_MSG(node != NULL, null_message);
    ZORD_CHECK_MSG(ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(node->get_string()), keyword_message);
    ZORD_CHECK_MSG(ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(node->get_string()) == keyword,
                   own_message);
}

#define ZORD_CHECK_SWITCH_LIST(node, keyword) \
    check_list( \
        node, keyword, "switch_delay_node != NULL", \
        "ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(switch_delay_node->get_string())", \
        "ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(switch_delay_node->get_string()) == " #keyword)

DEV_ELEMENT_ENUM element_named(std::string const& text, char const* message) {
    ZORD_CHECK_MSG(dstr_exists_dev_element_enum_by_string(text), message);
    return dstr_get_dev_element_enum_by_string(text);
}

} // namespace

// Writing

void ZORD_FITTER_DELAY_INFO_PARSER::add_switch_delay_info_to_syntax_tree(ZORD_SYNTAX_NODE* root) const {
    ZORD_CHECK(root != NULL);
    ZORD_SYNTAX_NODE* const section = alloc_syntax_node_with_data(ZORD_KEYWORD_SWITCH_DELAYS);
    add_switch_sampling_methods_info_to_syntax_tree(section);
    add_re_based_switch_delay_info_to_syntax_tree(section);
    add_gid_based_switch_delay_info_to_syntax_tree(section);
    add_rc_based_switch_delay_info_to_syntax_tree(section);
    add_keyword_int_pair_to_node(section, ZORD_KEYWORD_DELAY_RESOLUTION,
                                 m_fdi_body->get_switch_delay_resolution());
    add_switch_delay_ids_info_to_syntax_tree(section);
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(section);
    root->add_child_node(section);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_switch_sampling_methods_info_to_syntax_tree(
    ZORD_SYNTAX_NODE* switch_delay_info_node) const {
    ZORD_CHECK(switch_delay_info_node != NULL);
    ZORD_CHECK(m_fdi_body != NULL);
    MEM_VECTOR<ZORD_ELEM_PAIR> list = m_fdi_body->get_elem_pair_switch_type_list();
    if (list.empty())
        return;
    ZORD_SYNTAX_NODE* const node = alloc_syntax_node_with_data(ZORD_KEYWORD_SWITCH_SAMPLING_METHODS);
    for (ZORD_ELEM_PAIR& pair : list) {
        int const type = m_fdi_body->get_elem_pair_switch_type(pair);
        ZORD_CHECK_MSG(type >= ZORD_SWITCH_SAMPLING_TYPE_GID && type <= ZORD_SWITCH_SAMPLING_TYPE_RC,
                       "Unsupported switch sampling type");
        add_keyword_string_pair_to_node(node, ZORD_KEYWORD_FROM, dstr_get_debug_string(pair.first));
        ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(node, 1);
        add_keyword_string_pair_to_node(node, ZORD_KEYWORD_TO, dstr_get_debug_string(pair.second));
        add_keyword_string_pair_to_node(node, ZORD_KEYWORD_SWITCH_SAMPLING_TYPE,
                                        get_keyword_string_from_enum(s_sampling_keywords[type]));
        ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(node, 1);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(node);
    switch_delay_info_node->add_child_node(node);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_re_based_switch_delay_info_to_syntax_tree(
    ZORD_SYNTAX_NODE* switch_delay_info_node) const {
    ZORD_CHECK(switch_delay_info_node != NULL);
    ZORD_CHECK(m_fdi_body != NULL);
    MEM_VECTOR<ZORD_ELEM_PAIR> const list = m_fdi_body->get_switch_delay_list();
    if (list.empty())
        return;
    ZORD_SYNTAX_NODE* const node = alloc_syntax_node_with_data(ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_RE);
    for (ZORD_ELEM_PAIR const& pair : list) {
        SWITCH_PROPERTY_OF_BODY const& property = m_fdi_body->get_switch_property(pair.first, pair.second);
        add_keyword_string_pair_to_node(node, ZORD_KEYWORD_FROM, dstr_get_debug_string(pair.first));
        ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(node, 1);
        add_keyword_string_pair_to_node(node, ZORD_KEYWORD_TO, dstr_get_debug_string(pair.second));
        add_keyword_bool_pair_to_node(node, ZORD_KEYWORD_FRONT_DELAY_LUMPED, property.is_front_delay_lumped);
        add_delay_id_to_syntax_tree(node, property.delay_id);
        ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(node, 1);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(node);
    switch_delay_info_node->add_child_node(node);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_gid_based_switch_delay_info_to_syntax_tree(
    ZORD_SYNTAX_NODE* switch_delay_info_node) const {
    ZORD_CHECK(switch_delay_info_node != NULL);
    ZORD_CHECK(m_fdi_body != NULL);
    ZORD_ROUTE_INFO_BODY const* const routes = route_info();
    MEM_VECTOR<ZORD_GID_PAIR> const list = m_fdi_body->get_gid_based_switch_delay_list();
    if (list.empty())
        return;
    ZORD_SYNTAX_NODE* const node = alloc_syntax_node_with_data(ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_GID);
    for (auto const& [from, to] : list) {
        add_keyword_string_pair_to_node(node, ZORD_KEYWORD_FROM, routes->get_string_representation(from));
        ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(node, 1);
        add_keyword_string_pair_to_node(node, ZORD_KEYWORD_TO, routes->get_string_representation(to));
        add_delay_id_to_syntax_tree(node, m_fdi_body->get_gid_based_switch_property(from, to));
        ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(node, 1);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(node);
    switch_delay_info_node->add_child_node(node);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_rc_based_switch_delay_info_to_syntax_tree(
    ZORD_SYNTAX_NODE* switch_delay_info_node) const {
    ZORD_CHECK(switch_delay_info_node != NULL);
    ZORD_CHECK(m_fdi_body != NULL);
    MEM_VECTOR<ZORD_WCID_PAIR> const list = m_fdi_body->get_rc_based_switch_delay_list();
    if (list.empty())
        return;
    ZORD_SYNTAX_NODE* const node = alloc_syntax_node_with_data(ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_RC);
    for (auto const& [from, to] : list) {
        add_keyword_int_pair_to_node(node, ZORD_KEYWORD_FROM, from);
        ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(node, 1);
        add_keyword_int_pair_to_node(node, ZORD_KEYWORD_TO, to);
        add_delay_id_to_syntax_tree(node, m_fdi_body->get_rc_based_switch_property(from, to));
        ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(node, 1);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(node);
    switch_delay_info_node->add_child_node(node);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_switch_delay_ids_info_to_syntax_tree(
    ZORD_SYNTAX_NODE* switch_delay_info_node) const {
    ZORD_CHECK(switch_delay_info_node != NULL);
    ZORD_CHECK(m_fdi_body != NULL);
    ZORD_SYNTAX_NODE* const node = alloc_syntax_node_with_data(ZORD_KEYWORD_SWITCH_DELAY_IDS);
    switch_delay_info_node->add_child_node(node);
    MEM_VECTOR<int> const& lookup = m_fdi_body->get_switch_delay_lookup();
    for (std::size_t id = 0; id < lookup.size(); ++id) {
        add_keyword_int_pair_to_node(node, ZORD_KEYWORD_ID, static_cast<int>(id));
        ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(node, 1);
        add_keyword_int_pair_to_node(node, ZORD_KEYWORD_DELAY, lookup[id]);
        ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(node, 1);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(node);
}

// Reading

void ZORD_FITTER_DELAY_INFO_PARSER::parse_switch_delays(ZORD_SYNTAX_NODE const* switch_delay_node) const {
    ZORD_CHECK_SWITCH_LIST(switch_delay_node, ZORD_KEYWORD_SWITCH_DELAYS);
    for (int i = 0; i < switch_delay_node->get_num_children(); ++i) {
        ZORD_SYNTAX_NODE const* const child_node = switch_delay_node->get_child_node(i);
        ZORD_CHECK(child_node != NULL);
        ZORD_CHECK_MSG(has_keyword_enum_from_string(child_node->get_string()),
                       "ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(child_node->get_string())");
        switch (get_keyword_enum_from_string(child_node->get_string())) {
        case ZORD_KEYWORD_SWITCH_SAMPLING_METHODS: parse_switch_sampling_methods(child_node); break;
        case ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_GID: parse_gid_based_switch_delays(child_node); break;
        case ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_RE: parse_re_based_switch_delays(child_node); break;
        case ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_RC: parse_rc_based_switch_delays(child_node); break;
        case ZORD_KEYWORD_SWITCH_DELAY_IDS: parse_switch_delay_ids(child_node); break;
        case ZORD_KEYWORD_DELAY_RESOLUTION: break;
        default: unsupported_keyword(child_node->get_string(), child_node->get_line_number_tag());
        }
    }
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_switch_sampling_methods(
    ZORD_SYNTAX_NODE const* sampling_methods_node) const {
    check_list(sampling_methods_node, ZORD_KEYWORD_SWITCH_SAMPLING_METHODS, "sampling_methods_node != NULL",
               "ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(sampling_methods_node->get_string())",
               "ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(sampling_methods_node->get_string()) == "
               "ZORD_KEYWORD_SWITCH_SAMPLING_METHODS");
    ZORD_FITTER_DELAY_INFO_BODY::ELEM_PAIR_SWITCH_TYPE_MAP types;
    ZORD_ELEM_PAIR pair;
    ZORD_SWITCH_SAMPLING_TYPE_ENUM type = ZORD_SWITCH_SAMPLING_TYPE_INVALID;
    ZORD_RECORD_FIELD const fields[] = {
        {ZORD_KEYWORD_FROM, "!found_from",
         [&](ZORD_SYNTAX_NODE const* child) {
             pair.first = element_named(get_string_data_from_node(child),
                                        "dstr_exists_dev_element_enum_by_string(from_string.c_str())");
         }},
        {ZORD_KEYWORD_TO, "!found_to",
         [&](ZORD_SYNTAX_NODE const* child) {
             pair.second = element_named(get_string_data_from_node(child),
                                         "dstr_exists_dev_element_enum_by_string(to_string.c_str())");
         }},
        {ZORD_KEYWORD_SWITCH_SAMPLING_TYPE, "!found_switch_sampling_type",
         [&](ZORD_SYNTAX_NODE const* child) {
             std::string const sampling_type_string = get_string_data_from_node(child);
             ZORD_CHECK_MSG(has_keyword_enum_from_string(sampling_type_string),
                            "ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(sampling_type_string)");
             type = get_switch_sampling_type_from_keyword(get_keyword_enum_from_string(sampling_type_string));
         }},
    };
    zord_read_records(
        *this, sampling_methods_node, fields, [] {},
        [&](ZORD_RECORD_FOUND const& found) {
            ZORD_CHECK_MSG(found[0] && found[1] && found[2],
                           "found_from && found_to && found_switch_sampling_type");
            types[pair] = type;
        });
    m_fdi_body->set_elem_pair_switch_type_map(types);
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_re_based_switch_delays(
    ZORD_SYNTAX_NODE const* switch_delay_node) const {
    ZORD_CHECK_SWITCH_LIST(switch_delay_node, ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_RE);
    ZORD_ELEM_PAIR pair;
    SWITCH_PROPERTY_OF_BODY property;
    ZORD_RECORD_FIELD const fields[] = {
        {ZORD_KEYWORD_FROM, "!found_from",
         [&](ZORD_SYNTAX_NODE const* child) {
             pair.first = element_named(get_string_data_from_node(child),
                                        "dstr_exists_dev_element_enum_by_string(from_string.c_str())");
         }},
        {ZORD_KEYWORD_TO, "!found_to",
         [&](ZORD_SYNTAX_NODE const* child) {
             pair.second = element_named(get_string_data_from_node(child),
                                         "dstr_exists_dev_element_enum_by_string(to_string.c_str())");
         }},
        {ZORD_KEYWORD_FRONT_DELAY_LUMPED, "!found_lumped",
         [&](ZORD_SYNTAX_NODE const* child) {
             property.is_front_delay_lumped = get_bool_data_from_node(child);
         }},
        {ZORD_KEYWORD_DELAY_ID, "!found_delay_id",
         [&](ZORD_SYNTAX_NODE const* child) { parse_delay_id(child, property.delay_id); }},
    };
    zord_read_records(
        *this, switch_delay_node, fields, [&] { property = SWITCH_PROPERTY_OF_BODY(); },
        [&](ZORD_RECORD_FOUND const& found) {
            ZORD_CHECK_MSG(found[0] && found[1] && found[2] && found[3],
                           "found_from && found_to && found_lumped && found_delay_id");
            m_fdi_body->add_switch_property(pair.first, pair.second, property);
        });
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_gid_based_switch_delays(
    ZORD_SYNTAX_NODE const* switch_delay_node) const {
    ZORD_CHECK_SWITCH_LIST(switch_delay_node, ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_GID);
    ZORD_ROUTE_INFO_BODY const* const routes = route_info();
    std::string from, to;
    ZORD_MULTI_DELAY_ID_PAIR ids;
    ZORD_RECORD_FIELD const fields[] = {
        {ZORD_KEYWORD_FROM, "!found_from",
         [&](ZORD_SYNTAX_NODE const* child) { from = get_string_data_from_node(child); }},
        {ZORD_KEYWORD_TO, "!found_to",
         [&](ZORD_SYNTAX_NODE const* child) { to = get_string_data_from_node(child); }},
        {ZORD_KEYWORD_DELAY_ID, "!found_delay_id",
         [&](ZORD_SYNTAX_NODE const* child) { parse_delay_id(child, ids); }},
    };
    zord_read_records(
        *this, switch_delay_node, fields, [&] { ids = ZORD_MULTI_DELAY_ID_PAIR(); },
        [&](ZORD_RECORD_FOUND const& found) {
            ZORD_CHECK_MSG(found[0] && found[1] && found[2], "found_from && found_to && found_delay_id");
            unsigned const from_gid = routes->get_global_id(from);
            unsigned const to_gid = routes->get_global_id(to);
            ZORD_CHECK_MSG(from_gid != ZORD_ILLEGAL_GLOBAL_ID && to_gid != ZORD_ILLEGAL_GLOBAL_ID,
                           "FDI parse error -- matching string to routing element.");
            m_fdi_body->add_gid_based_switch_property(from_gid, to_gid, ids);
        });
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_rc_based_switch_delays(
    ZORD_SYNTAX_NODE const* switch_delay_node) const {
    ZORD_CHECK_SWITCH_LIST(switch_delay_node, ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_RC);
    short from = -1, to = -1;
    ZORD_MULTI_DELAY_ID_PAIR ids;
    ZORD_RECORD_FIELD const fields[] = {
        {ZORD_KEYWORD_FROM, "!found_from",
         [&](ZORD_SYNTAX_NODE const* child) {
             from = static_cast<short>(get_integer_data_from_node(child));
         }},
        {ZORD_KEYWORD_TO, "!found_to",
         [&](ZORD_SYNTAX_NODE const* child) { to = static_cast<short>(get_integer_data_from_node(child)); }},
        {ZORD_KEYWORD_DELAY_ID, "!found_delay_id",
         [&](ZORD_SYNTAX_NODE const* child) { parse_delay_id(child, ids); }},
    };
    zord_read_records(
        *this, switch_delay_node, fields, [&] { ids = ZORD_MULTI_DELAY_ID_PAIR(); },
        [&](ZORD_RECORD_FOUND const& found) {
            ZORD_CHECK_MSG(found[0] && found[1] && found[2], "found_from && found_to && found_delay_id");
            m_fdi_body->add_rc_based_switch_property(from, to, ids);
        });
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_switch_delay_ids(ZORD_SYNTAX_NODE const* switch_delay_node) const {
    ZORD_CHECK_SWITCH_LIST(switch_delay_node, ZORD_KEYWORD_SWITCH_DELAY_IDS);
    int num_ids = 0;
    for (int i = 0; i < switch_delay_node->get_num_children(); ++i)
        num_ids += switch_delay_node->get_child_node(i)->get_num_opening_braces() > 0;
    MEM_VECTOR<int> lookup(static_cast<std::size_t>(num_ids), 0);
    int delay_id = -1;
    int delay = 0;
    ZORD_RECORD_FIELD const fields[] = {
        {ZORD_KEYWORD_ID, "!found_id",
         [&](ZORD_SYNTAX_NODE const* child) {
             delay_id = get_integer_data_from_node(child);
             ZORD_CHECK(delay_id >= 0 && delay_id < num_ids);
         }},
        {ZORD_KEYWORD_DELAY, "!found_delay",
         [&](ZORD_SYNTAX_NODE const* child) { delay = get_integer_data_from_node(child); }},
    };
    zord_read_records(
        *this, switch_delay_node, fields, [] {},
        [&](ZORD_RECORD_FOUND const& found) {
            ZORD_CHECK_MSG(found[0] && found[1], "found_id && found_delay");
            lookup[static_cast<std::size_t>(delay_id)] = delay;
        });
    m_fdi_body->set_switch_delay_lookup(lookup);
}
