// The element section of a delay file: for each delay element its pattern, average delay, lengths, fanout
// effects and position delays, then the node groups of the ID pattern or the curves of the RC pattern.

#include "ddb/dev/model/dev_die_info.h"
#include "ddb/zord/ascii/zord_fitter_delay_info_parser.h"
#include "ddb/zord/ascii/zord_record_reader.h"
#include "host/die/zord_die_info.h"

#include <algorithm>
#include <vector>

namespace {

constexpr ZORD_SEMANTIC_KEYWORD_ENUM s_pattern_keywords[] = {ZORD_KEYWORD_INVALID, ZORD_KEYWORD_CONSTANT,
                                                             ZORD_KEYWORD_ID, ZORD_KEYWORD_RC};

ZORD_SEMANTIC_KEYWORD_ENUM keyword_of(ZORD_SYNTAX_NODE const* keyword_node) {
    ZORD_CHECK_MSG(ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(keyword_node->get_string()),
                   "ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(keyword_node->get_string())");
    return ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(keyword_node->get_string());
}

void check_node(ZORD_SYNTAX_NODE const* node, ZORD_SEMANTIC_KEYWORD_ENUM keyword) {
    ZORD_CHECK(node != NULL);
    ZORD_CHECK_MSG(keyword_of(node) == keyword, "the node is not the keyword that its reader reads");
}

template <class SET>
auto sorted(SET const& set) {
    std::vector<typename SET::value_type> values(set.begin(), set.end());
    std::ranges::sort(values);
    return values;
}

/// An element identifier; another text is logged with its line and is fatal.
DEV_ELEMENT_ENUM element_of(std::string const& text, int line_number) {
    if (!dstr_exists_dev_element_enum_by_string(text)) {
        zord_fdi_msg_debug("Don't understand routing element '%s' on line %d of FDI file.", text.c_str(),
                           line_number);
        ZORD_FATAL("FDI parse error -- matching string to element enum.");
    }
    return dstr_get_dev_element_enum_by_string(text);
}

} // namespace

ZORD_ROUTE_INFO_BODY const* ZORD_FITTER_DELAY_INFO_PARSER::route_info() const {
    ZORD_DIE_INFO const* const die_info = m_fdi_body->get_die_info();
    ZORD_CHECK(die_info != NULL);
    ZORD_DIE_INFO const* const zord_die_info =
        static_cast<DEV_DIE_INFO const*>(die_info)->cast_to_zor_die_info();
    ZORD_CHECK(zord_die_info != NULL);
    ZORD_ROUTE_INFO_BODY const* const route_info =
        zord_die_info->get_route_info() ? zord_die_info->get_route_info()->get_body() : nullptr;
    ZORD_CHECK(route_info != NULL);
    return route_info;
}

// Writing

void ZORD_FITTER_DELAY_INFO_PARSER::add_element_info_to_syntax_tree(ZORD_SYNTAX_NODE* root) const {
    ZORD_CHECK(m_fdi_body != NULL);
    ZORD_CHECK(root != NULL);
    if (m_fdi_body->get_vector_of_contained_elements().empty())
        return;
    ZORD_SYNTAX_NODE* const section = alloc_syntax_node_with_data(ZORD_KEYWORD_ELEMENT_DELAYS);
    root->add_child_node(section);
    for (DEV_ELEMENT_ENUM const element : m_fdi_body->get_vector_of_contained_elements()) {
        ZORD_CHECK(element > DEV_ELEMENT_INVALID && element < DEV_ELEMENT_MAX);
        ZORD_SYNTAX_NODE* const element_node = alloc_syntax_node_with_data(dstr_get_debug_string(element));
        section->add_child_node(element_node);
        ZORD_CHECK(m_fdi_body->has_fitter_delay_element(element));
        ZORD_FITTER_DELAY_ELEMENT const* const delay_element = m_fdi_body->get_fitter_delay_element(element);
        add_common_element_info_to_syntax_subtree(element_node, delay_element);
        if (delay_element->get_timing_pattern_type() == ZORD_TIMING_PATTERN_ID)
            add_id_sampling_info_to_syntax_subtree(element_node, delay_element);
        else if (delay_element->get_timing_pattern_type() == ZORD_TIMING_PATTERN_RC)
            add_rc_sampling_info_to_syntax_subtree(element_node, delay_element);
        ZORD_SYNTAX_PARSER::wrap_children_with_braces(element_node);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(section);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_common_element_info_to_syntax_subtree(
    ZORD_SYNTAX_NODE* element_node, ZORD_FITTER_DELAY_ELEMENT const* delay_element) const {
    ZORD_CHECK(element_node != NULL);
    ZORD_CHECK(delay_element != NULL);
    int const pattern = delay_element->get_timing_pattern_type();
    ZORD_CHECK_MSG(pattern > ZORD_TIMING_PATTERN_INVALID && pattern < NUM_ZORD_TIMING_PATTERNS,
                   "Unsupported sampling method.");
    ZORD_SYNTAX_NODE* const pattern_node = alloc_syntax_node_with_data(ZORD_KEYWORD_TIMING_PATTERN);
    pattern_node->add_child_node(alloc_syntax_node_with_data(s_pattern_keywords[pattern]));
    element_node->add_child_node(pattern_node);
    add_delay_to_syntax_tree(element_node, delay_element->get_average_linear_delays());
    if (delay_element->minimum_length_field() >= 0)
        add_keyword_int_pair_to_node(element_node, ZORD_KEYWORD_MINIMUM_LENGTH,
                                     delay_element->get_minimum_length());
    if (delay_element->maximum_length_field() >= 0)
        add_keyword_int_pair_to_node(element_node, ZORD_KEYWORD_MAXIMUM_LENGTH,
                                     delay_element->get_maximum_length());
    if (delay_element->representative_full_length_field() > 0)
        add_keyword_int_pair_to_node(element_node, ZORD_KEYWORD_REPRESENTATIVE_FULL_LENGTH,
                                     delay_element->get_representative_full_length());

    auto const& fanouts = delay_element->get_fanout_effect_delays();
    if (!fanouts.empty()) {
        ZORD_SYNTAX_NODE* const list = alloc_syntax_node_with_data(ZORD_KEYWORD_FANOUT_EFFECT_DELAYS);
        std::vector<DEV_ELEMENT_ENUM> targets;
        for (auto const& entry : fanouts)
            targets.push_back(entry.first);
        std::ranges::sort(targets);
        for (DEV_ELEMENT_ENUM const target : targets) {
            ZORD_DELAY const& delay = fanouts.at(target);
            add_keyword_string_pair_to_node(list, ZORD_KEYWORD_FANOUT_ELEMENT, dstr_get_debug_string(target));
            ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(list, 1);
            add_keyword_float_pair_to_node(list, ZORD_KEYWORD_RISE, delay.rise_delay);
            add_keyword_float_pair_to_node(list, ZORD_KEYWORD_FALL, delay.fall_delay);
            ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(list, 1);
        }
        ZORD_SYNTAX_PARSER::wrap_children_with_braces(list);
        element_node->add_child_node(list);
    }

    auto const& positions = delay_element->get_wire_position_delays();
    if (!positions.empty()) {
        ZORD_SYNTAX_NODE* const list = alloc_syntax_node_with_data(ZORD_KEYWORD_WIRE_POSITION_DELAYS);
        for (std::size_t pos = 0; pos < positions.size(); ++pos) {
            add_keyword_int_pair_to_node(list, ZORD_KEYWORD_WIRE_POSITION, static_cast<int>(pos));
            ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(list, 1);
            add_keyword_float_pair_to_node(list, ZORD_KEYWORD_RISE, positions[pos].rise_delay);
            add_keyword_float_pair_to_node(list, ZORD_KEYWORD_FALL, positions[pos].fall_delay);
            ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(list, 1);
        }
        ZORD_SYNTAX_PARSER::wrap_children_with_braces(list);
        element_node->add_child_node(list);
    }
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_id_sampling_info_to_syntax_subtree(
    ZORD_SYNTAX_NODE* element_node, ZORD_FITTER_DELAY_ELEMENT const* delay_element) const {
    ZORD_ROUTE_INFO_BODY const* const routes = route_info();
    ZORD_FITTER_DELAY_ELEMENT_ID const* const id_element = delay_element->cast_to_id_pattern();
    ZORD_CHECK(id_element != NULL);
    auto const& groups = id_element->get_simple_delays();
    auto const& nodes = id_element->get_group_id_to_gid_mmap();
    std::size_t const num_groups = groups.size();
    ZORD_CHECK(num_groups > 0);
    ZORD_SYNTAX_NODE* const data = alloc_syntax_node_with_data(ZORD_KEYWORD_ID_PATTERN_DATA);
    element_node->add_child_node(data);
    for (std::size_t group = 0; group < num_groups; ++group) {
        ZORD_SYNTAX_NODE* const members = alloc_syntax_node_with_data(ZORD_KEYWORD_ROUTING_ELEMENTS);
        members->increment_num_opening_braces(1);
        data->add_child_node(members);
        auto const mmap_iter_pair = nodes.equal_range(static_cast<int>(group));
        ZORD_CHECK(mmap_iter_pair.first != mmap_iter_pair.second);
        for (auto node = mmap_iter_pair.first; node != mmap_iter_pair.second; ++node)
            members->add_child_node(
                alloc_syntax_node_with_data(routes->get_string_representation(node->second)));
        ZORD_SYNTAX_PARSER::wrap_children_with_braces(members);
        add_delay_to_syntax_tree(data, groups[group]);
        ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(data, 1);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(data);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_rc_sampling_info_to_syntax_subtree(
    ZORD_SYNTAX_NODE* element_node, ZORD_FITTER_DELAY_ELEMENT const* delay_element) const {
    ZORD_FITTER_DELAY_ELEMENT_RC const* const rc_element = delay_element->cast_to_rc_pattern();
    ZORD_CHECK(rc_element != NULL);
    ZORD_SYNTAX_NODE* const data = alloc_syntax_node_with_data(ZORD_KEYWORD_RC_PATTERN_DATA);
    element_node->add_child_node(data);
    for (int const length : sorted(rc_element->get_set_of_valid_lengths()))
        for (DEV_ROUTING_SWITCH_ENUM const driver : sorted(rc_element->get_set_of_valid_drivers())) {
            if (!rc_element->is_length_driver_pair_used_for_simple_delays(length, driver))
                continue;
            add_keyword_int_pair_to_node(data, ZORD_KEYWORD_LENGTH, length);
            ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(data, 1);
            add_keyword_string_pair_to_node(data, ZORD_KEYWORD_DRIVER, dstr_get_debug_string(driver));
            ZORD_SYNTAX_NODE* const entries = alloc_syntax_node_with_data(ZORD_KEYWORD_DELAY_DATA);
            entries->increment_num_closing_braces(1);
            data->add_child_node(entries);
            for (auto const& [rc, sample] : rc_element->get_rc_to_delays_function(length, driver)) {
                auto const& [wire_class_id, delay] = sample;
                ZORD_CHECK_MSG(rc >= 0 && delay[CDB_PWR_TILE_SETTING_MAX_SETTING].is_legal(),
                               "rc >= 0 && delay[CDB_PWR_TILE_SETTING_MAX_SETTING].is_legal()");
                add_keyword_int_pair_to_node(entries, ZORD_KEYWORD_WIRE_CLASS_ID, wire_class_id);
                ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(entries, 1);
                add_keyword_float_pair_to_node(entries, ZORD_KEYWORD_RC, rc);
                add_delay_to_syntax_tree(entries, delay);
                if (m_per_wc_fragging) {
                    auto positions = std::make_unique<ZORD_SYNTAX_NODE>(
                        get_keyword_string_from_enum(ZORD_KEYWORD_WIRE_POSITION_DELAYS));
                    auto const& map = m_fdi_body->get_wire_pos_delay_map();
                    for (int pos = 0; pos <= length; ++pos) {
                        auto const found = map.find({wire_class_id, static_cast<short>(pos)});
                        if (found == map.end())
                            continue;
                        add_keyword_int_pair_to_node(positions.get(), ZORD_KEYWORD_WIRE_POSITION, pos);
                        ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(positions.get(), 1);
                        add_keyword_float_pair_to_node(positions.get(), ZORD_KEYWORD_RISE,
                                                       found->second.rise_delay);
                        add_keyword_float_pair_to_node(positions.get(), ZORD_KEYWORD_FALL,
                                                       found->second.fall_delay);
                        ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(positions.get(), 1);
                    }
                    if (positions->get_num_children() > 0) {
                        ZORD_SYNTAX_PARSER::wrap_children_with_braces(positions.get());
                        entries->add_child_node(positions.release());
                    }
                }
                ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(entries, 1);
            }
            ZORD_SYNTAX_PARSER::wrap_children_with_braces(entries);
        }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(data);
    if (!rc_element->m_vec_of_wire_class_id.empty()) {
        ZORD_SYNTAX_NODE* const vector = alloc_syntax_node_with_data(ZORD_KEYWORD_WIRE_CLASS_ID_VECTOR);
        for (short const id : rc_element->m_vec_of_wire_class_id)
            vector->add_child_node(alloc_syntax_node_with_data(std::to_string(id)));
        ZORD_SYNTAX_PARSER::wrap_children_with_braces(vector);
        element_node->add_child_node(vector);
    }
}

// Reading

void ZORD_FITTER_DELAY_INFO_PARSER::parse_element_delay(ZORD_SYNTAX_NODE const* element_node) const {
    ZORD_CHECK(element_node != NULL);
    DEV_ELEMENT_ENUM const re = element_of(element_node->get_string(), element_node->get_line_number_tag());
    ZORD_MULTI_DELAY multi_delay;

    ZORD_TIMING_PATTERN_ENUM pattern_type = ZORD_TIMING_PATTERN_INVALID;
    for (int i = 0; i < element_node->get_num_children(); ++i) {
        ZORD_SYNTAX_NODE const* const keyword_node = element_node->get_child_node(i);
        if (keyword_of(keyword_node) != ZORD_KEYWORD_TIMING_PATTERN)
            continue;
        ZORD_CHECK(keyword_node->get_num_children() == 1);
        ZORD_SYNTAX_NODE const* const data_node = keyword_node->get_child_node(0);
        ZORD_CHECK(data_node != NULL && data_node->get_num_children() == 0);
        ZORD_CHECK_MSG(has_keyword_enum_from_string(data_node->get_string()),
                       "ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(data_node->get_string())");
        pattern_type = get_pattern_type_from_keyword(get_keyword_enum_from_string(data_node->get_string()));
        break;
    }
    std::unique_ptr<ZORD_FITTER_DELAY_ELEMENT> delay_element(
        ZORD_FITTER_DELAY_ELEMENT::allocate_fitter_delay_element(pattern_type, re));

    bool found_min_length = false, found_max_length = false, found_rep_full_length = false,
         found_delay = false, found_pattern_specific_data = false, found_wire_class_id_vector = false;
    for (int i = 0; i < element_node->get_num_children(); ++i) {
        ZORD_SYNTAX_NODE const* const keyword_node = element_node->get_child_node(i);
        switch (keyword_of(keyword_node)) {
        case ZORD_KEYWORD_TIMING_PATTERN: break;
        case ZORD_KEYWORD_MINIMUM_LENGTH:
            ZORD_CHECK(!found_min_length && keyword_node->get_num_children() == 1);
            delay_element->set_minimum_length(get_integer_data_from_node(keyword_node));
            found_min_length = true;
            break;
        case ZORD_KEYWORD_MAXIMUM_LENGTH:
            ZORD_CHECK(!found_max_length && keyword_node->get_num_children() == 1);
            delay_element->set_maximum_length(get_integer_data_from_node(keyword_node));
            found_max_length = true;
            break;
        case ZORD_KEYWORD_REPRESENTATIVE_FULL_LENGTH:
            ZORD_CHECK(!found_rep_full_length && keyword_node->get_num_children() == 1);
            delay_element->set_representative_full_length(get_integer_data_from_node(keyword_node));
            found_rep_full_length = true;
            break;
        case ZORD_KEYWORD_FANOUT_EFFECT_DELAYS:
            parse_fanout_effect_delays(keyword_node, delay_element.get());
            break;
        case ZORD_KEYWORD_DELAY:
            ZORD_CHECK(!found_delay);
            parse_delay(keyword_node, multi_delay);
            found_delay = true;
            break;
        case ZORD_KEYWORD_ID_PATTERN_DATA:
            ZORD_CHECK(!found_pattern_specific_data);
            ZORD_CHECK(pattern_type == ZORD_TIMING_PATTERN_ID);
            parse_id_pattern_data(keyword_node, delay_element.get());
            found_pattern_specific_data = true;
            break;
        case ZORD_KEYWORD_RC_PATTERN_DATA:
            ZORD_CHECK(!found_pattern_specific_data);
            ZORD_CHECK(pattern_type == ZORD_TIMING_PATTERN_RC);
            parse_rc_pattern_data(keyword_node, delay_element.get());
            found_pattern_specific_data = true;
            break;
        case ZORD_KEYWORD_WIRE_POSITION_DELAYS:
            parse_wire_position_delays(keyword_node, delay_element.get());
            break;
        case ZORD_KEYWORD_WIRE_CLASS_ID_VECTOR:
            ZORD_CHECK(!found_wire_class_id_vector);
            ZORD_CHECK(pattern_type == ZORD_TIMING_PATTERN_RC);
            parse_wire_class_id_vector(keyword_node, delay_element.get());
            found_wire_class_id_vector = true;
            break;
        default:
            zord_fdi_msg_debug("Unexpected keyword on line %d of FDI: '%s'",
                               keyword_node->get_line_number_tag(), keyword_node->get_string().c_str());
            ZORD_FATAL("FDI parsing error, unexpected keyword.");
        }
    }
    ZORD_CHECK(found_delay);
    for (int setting = 0; setting < CDB_PWR_TILE_SETTING_MAX; ++setting)
        if (multi_delay[setting].is_legal())
            delay_element->set_average_linear_delays(multi_delay[setting],
                                                     static_cast<CDB_PWR_TILE_SETTING_ENUM>(setting));
    ZORD_CHECK_MSG(pattern_type == ZORD_TIMING_PATTERN_CONSTANT || found_pattern_specific_data,
                   "FDI parsing -- require a *_PATTERN_DATA field for this element.");
    ZORD_CHECK_MSG(!m_fdi_body->has_fitter_delay_element(re), "! m_fdi_body->has_fitter_delay_element(re)");
    m_fdi_body->add_fitter_delay_element(delay_element.release());
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_fanout_effect_delays(
    ZORD_SYNTAX_NODE const* node, ZORD_FITTER_DELAY_ELEMENT* delay_element) const {
    check_node(node, ZORD_KEYWORD_FANOUT_EFFECT_DELAYS);
    ZORD_CHECK(delay_element != NULL);
    DEV_ELEMENT_ENUM fanout_element = DEV_ELEMENT_INVALID;
    ZORD_DELAY delay;
    ZORD_RECORD_FIELD const fields[] = {
        {ZORD_KEYWORD_FANOUT_ELEMENT, "!found_fanout_element",
         [&](ZORD_SYNTAX_NODE const* child) {
             fanout_element = element_of(get_string_data_from_node(child), child->get_line_number_tag());
         }},
        {ZORD_KEYWORD_RISE, "!found_rise",
         [&](ZORD_SYNTAX_NODE const* child) { delay.rise_delay = get_float_data_from_node(child); }},
        {ZORD_KEYWORD_FALL, "!found_fall",
         [&](ZORD_SYNTAX_NODE const* child) { delay.fall_delay = get_float_data_from_node(child); }},
    };
    zord_read_records(
        *this, node, fields, [&] { delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY; },
        [&](ZORD_RECORD_FOUND const& found) {
            ZORD_CHECK_MSG(found[0] && found[1] && found[2],
                           "found_fanout_element && found_rise && found_fall");
            ZORD_CHECK_MSG(!delay_element->has_fanout_effect_delay_of_element(fanout_element),
                           "!delay_element->has_fanout_effect_delay_of_element ( fanout_element )");
            delay_element->add_fanout_effect_delay(fanout_element, delay);
        });
}

void ZORD_FITTER_DELAY_INFO_PARSER::read_wire_position_records(
    ZORD_SYNTAX_NODE const* node,
    std::function<void(int wire_pos, ZORD_DELAY const& delay)> const& store) const {
    check_node(node, ZORD_KEYWORD_WIRE_POSITION_DELAYS);
    int wire_pos = -1;
    ZORD_DELAY delay;
    ZORD_RECORD_FIELD const fields[] = {
        {ZORD_KEYWORD_WIRE_POSITION, "!found_wire_pos",
         [&](ZORD_SYNTAX_NODE const* child) { wire_pos = get_integer_data_from_node(child); }},
        {ZORD_KEYWORD_RISE, "!found_rise",
         [&](ZORD_SYNTAX_NODE const* child) { delay.rise_delay = get_float_data_from_node(child); }},
        {ZORD_KEYWORD_FALL, "!found_fall",
         [&](ZORD_SYNTAX_NODE const* child) { delay.fall_delay = get_float_data_from_node(child); }},
    };
    zord_read_records(
        *this, node, fields,
        [&] {
            wire_pos = -1;
            delay = ZORD_DELAY::ILLEGAL_ZORD_DELAY;
        },
        [&](ZORD_RECORD_FOUND const& found) {
            ZORD_CHECK_MSG(found[0] && found[1] && found[2], "found_wire_pos && found_rise && found_fall");
            store(wire_pos, delay);
        });
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_wire_position_delays(
    ZORD_SYNTAX_NODE const* node, ZORD_FITTER_DELAY_ELEMENT* delay_element) const {
    ZORD_CHECK(delay_element != NULL);
    read_wire_position_records(node, [&](int wire_pos, ZORD_DELAY const& delay) {
        ZORD_CHECK_MSG(!delay_element->has_wire_position_delay_at_pos(wire_pos),
                       "!delay_element->has_wire_position_delay_at_pos (wire_pos)");
        delay_element->add_wire_position_delay(wire_pos, delay);
    });
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_id_pattern_data(ZORD_SYNTAX_NODE const* node,
                                                          ZORD_FITTER_DELAY_ELEMENT* delay_element) const {
    check_node(node, ZORD_KEYWORD_ID_PATTERN_DATA);
    ZORD_ROUTE_INFO_BODY const* const routes = route_info();
    ZORD_FITTER_DELAY_ELEMENT_ID* const id_element = delay_element->cast_to_id_pattern();
    ZORD_CHECK(id_element != NULL);
    int group = -1;
    ZORD_MULTI_DELAY multi_delay;
    ZORD_RECORD_FIELD const fields[] = {
        {ZORD_KEYWORD_ROUTING_ELEMENTS, "!found_routing_elements",
         [&](ZORD_SYNTAX_NODE const* child) {
             for (int i = 0; i < child->get_num_children(); ++i) {
                 ZORD_SYNTAX_NODE const* const member = child->get_child_node(i);
                 unsigned const gid = routes->get_global_id(member->get_string());
                 if (gid == ZORD_ILLEGAL_GLOBAL_ID) {
                     zord_fdi_msg_debug("Don't understand routing element '%s' on line %d of FDI file.",
                                        member->get_string().c_str(), member->get_line_number_tag());
                     ZORD_FATAL("FDI parse error -- matching string to routing element.");
                 }
                 id_element->add_gid_to_group_id(gid, group);
             }
         }},
        {ZORD_KEYWORD_DELAY, "!found_delay",
         [&](ZORD_SYNTAX_NODE const* child) { parse_delay(child, multi_delay); }},
    };
    // Each group starts from the unset delay, so that a setting that a group does not name is not taken from
    // the group before it.
    zord_read_records(
        *this, node, fields,
        [&] {
            group = id_element->add_new_group_id();
            multi_delay = ZORD_MULTI_DELAY();
        },
        [&](ZORD_RECORD_FOUND const& found) {
            ZORD_CHECK_MSG(found[0] && found[1] && multi_delay[CDB_PWR_TILE_SETTING_MAX_SETTING].is_legal(),
                           "found_routing_elements && found_delay && "
                           "multi_delay[CDB_PWR_TILE_SETTING_MAX_SETTING].is_legal()");
            id_element->add_simple_delays(group, multi_delay[CDB_PWR_TILE_SETTING_MAX_SETTING],
                                          CDB_PWR_TILE_SETTING_MAX_SETTING);
            if (multi_delay[CDB_PWR_TILE_SETTING_LOW_POWER].is_legal())
                id_element->add_simple_delays(group, multi_delay[CDB_PWR_TILE_SETTING_LOW_POWER],
                                              CDB_PWR_TILE_SETTING_LOW_POWER);
        });
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_rc_pattern_data(ZORD_SYNTAX_NODE const* node,
                                                          ZORD_FITTER_DELAY_ELEMENT* delay_element) const {
    check_node(node, ZORD_KEYWORD_RC_PATTERN_DATA);
    ZORD_FITTER_DELAY_ELEMENT_RC* const rc_element = delay_element->cast_to_rc_pattern();
    ZORD_CHECK(rc_element != NULL);
    int length = -1;
    DEV_ROUTING_SWITCH_ENUM driver = DEV_ROUTING_SWITCH_INVALID;
    bool found_length = false;
    bool found_driver = false;

    short wire_class_id = -1;
    float rc = -1.0f;
    ZORD_MULTI_DELAY multi_delay;
    bool found_wire_class_id = false;
    ZORD_RECORD_FIELD const entry_fields[] = {
        {ZORD_KEYWORD_WIRE_CLASS_ID, "!found_wire_class_id",
         [&](ZORD_SYNTAX_NODE const* child) {
             wire_class_id = static_cast<short>(get_integer_data_from_node(child));
             found_wire_class_id = true;
         }},
        {ZORD_KEYWORD_RC, "!found_rc",
         [&](ZORD_SYNTAX_NODE const* child) { rc = get_float_data_from_node(child); }},
        {ZORD_KEYWORD_DELAY, "!found_delay",
         [&](ZORD_SYNTAX_NODE const* child) { parse_delay(child, multi_delay); }},
        {ZORD_KEYWORD_WIRE_POSITION_DELAYS, "!found_wire_position_delays",
         [&](ZORD_SYNTAX_NODE const* child) {
             ZORD_CHECK(found_wire_class_id);
             parse_wire_pos_delays_for_wc(child, wire_class_id, length);
         }},
    };
    ZORD_RECORD_FIELD const fields[] = {
        {ZORD_KEYWORD_LENGTH, "!found_length",
         [&](ZORD_SYNTAX_NODE const* child) {
             length = get_integer_data_from_node(child);
             found_length = true;
         }},
        {ZORD_KEYWORD_DRIVER, "!found_driver",
         [&](ZORD_SYNTAX_NODE const* child) {
             std::string const text = get_string_data_from_node(child);
             ZORD_CHECK_MSG(dstr_exists_dev_routing_switch_enum_by_string(text),
                            "dstr_exists_dev_routing_switch_enum_by_string(get_string_data_from_node(child_"
                            "node).c_str())");
             driver = dstr_get_dev_routing_switch_enum_by_string(text);
             found_driver = true;
         }},
        {ZORD_KEYWORD_DELAY_DATA, "!found_delay_data",
         [&](ZORD_SYNTAX_NODE const* child) {
             ZORD_CHECK(found_length && found_driver);
             // Each entry starts from the unset delay, so that no setting leaks from the entry before it.
             zord_read_records(
                 *this, child, entry_fields,
                 [&] {
                     wire_class_id = -1;
                     rc = -1.0f;
                     multi_delay = ZORD_MULTI_DELAY();
                     found_wire_class_id = false;
                 },
                 [&](ZORD_RECORD_FOUND const& found) {
                     ZORD_CHECK_MSG(found[1] && found[0] && found[2],
                                    "found_rc && found_wire_class_id && found_delay");
                     for (int setting = 0; setting < CDB_PWR_TILE_SETTING_MAX; ++setting)
                         if (multi_delay[setting].is_legal())
                             rc_element->add_simple_delays(
                                 length, driver, rc, multi_delay[setting], wire_class_id,
                                 static_cast<CDB_PWR_TILE_SETTING_ENUM>(setting), false);
                 },
                 "ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(data_node->get_string())");
         }},
    };
    zord_read_records(
        *this, node, fields,
        [&] {
            length = -1;
            driver = DEV_ROUTING_SWITCH_INVALID;
            found_length = false;
            found_driver = false;
        },
        [&](ZORD_RECORD_FOUND const& found) {
            ZORD_CHECK_MSG(found[0] && found[1] && found[2],
                           "found_length && found_driver && found_delay_data");
        });
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_wire_pos_delays_for_wc(ZORD_SYNTAX_NODE const* node,
                                                                 short wire_class_id, int length) const {
    read_wire_position_records(node, [&](int wire_pos, ZORD_DELAY const& delay) {
        ZORD_CHECK(wire_pos >= 0 && wire_pos <= length);
        m_fdi_body->add_entry_to_wire_pos_delay_map(wire_class_id, static_cast<short>(wire_pos), delay);
    });
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_wire_class_id_vector(
    ZORD_SYNTAX_NODE const* node, ZORD_FITTER_DELAY_ELEMENT* delay_element) const {
    check_node(node, ZORD_KEYWORD_WIRE_CLASS_ID_VECTOR);
    ZORD_FITTER_DELAY_ELEMENT_RC* const rc_element = delay_element->cast_to_rc_pattern();
    ZORD_CHECK(rc_element != NULL);
    // One class for each node of the type on this die, so that a file made for another die is refused here.
    int const num_children = node->get_num_children();
    ZORD_CHECK_MSG(num_children == route_info()->get_num_element(delay_element->get_element_enum()),
                   "num_children == route_info->get_num_element(delay_element->get_element_enum())");
    MEM_VECTOR<short> ids;
    ids.reserve(static_cast<std::size_t>(num_children));
    for (int i = 0; i < num_children; ++i)
        ids.push_back(static_cast<short>(get_integer_from_node(node->get_child_node(i))));
    rc_element->m_vec_of_wire_class_id = std::move(ids);
}
