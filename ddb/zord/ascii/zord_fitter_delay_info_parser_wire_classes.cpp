// The wire-class sections of a delay file (refined destination and source classes, the rc of each class)
// and the delta delays of local input muxes and of logic-block outputs, by port.

#include "ddb/zord/ascii/zord_fitter_delay_info_parser.h"
#include "ddb/zord/ascii/zord_record_reader.h"

namespace {

// Converts the wire-class and per-port sections between the syntax tree and the delay body behind
// m_fdi_body, with one writer and one reader for each section. A writer emits a flat run of
// keyword children, marks each record by braces on its first and last child, and adds no node when
// its table is empty. A reader checks the section's keyword and hands zord_read_records() a table
// of fields whose callbacks fill local variables, which the end step stores. The wire-class maps
// are collected whole and passed to the body after the last record, while port delays go to the
// body one record at a time.
void check_section(ZORD_SYNTAX_NODE const* node, ZORD_SEMANTIC_KEYWORD_ENUM keyword,
                   std::string const& name) {
    ZORD_CHECK_MSG(node != NULL, name + " != NULL");
    // The lookup is tested before the conversion below, so that text which is no keyword at all
    // fails with its own message and not as a wrong section.
    ZORD_CHECK_MSG(ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(node->get_string()),
                   "ZORD_SEMANTIC_PARSER::has_keyword_enum_from_string(" + name + "->get_string())");
    ZORD_CHECK_MSG(ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(node->get_string()) == keyword,
                   "ZORD_SEMANTIC_PARSER::get_keyword_enum_from_string(" + name +
                       "->get_string()) == ZORD_KEYWORD_" +
                       ZORD_SEMANTIC_PARSER::get_keyword_string_from_enum(keyword));
}

/// The setting-independent part of the two per-port sections.
struct PORT_SECTION {
    ZORD_SEMANTIC_KEYWORD_ENUM keyword;
    bool (*exists)(std::string const& name);
    // Returns the port as int so that one reader can serve both port enums; the caller casts it
    // back. It is called after `exists` has accepted the name.
    int (*port_of)(std::string const& name);
    char const* exists_message;
    // The message for a port that already has a delay in the body. The store step of the caller
    // uses it, not parse_port_section().
    char const* again_message;
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// PORT_SECTION.
PORT_SECTION const s_leim = {
    ZORD_KEYWORD_LEIM_SWITCH_ADJUSTMENT_DELAYS,
    [](std::string const& name) { return DBS_TRANSLATOR::exists_input_port_type_by_string(name); },
    [](std::string const& name) {
        return static_cast<int>(DBS_TRANSLATOR::get_input_port_type_by_string(name));
    },
    "dbs_translator.exists_input_port_type_by_string(get_string_data_from_node(child_node).c_str())",
    "!m_fdi_body->has_leim_switch_adjustment_delay (port_type)"};

PORT_SECTION const s_lab = {
    ZORD_KEYWORD_LAB_OUTPUT_MODE_DELTA_DELAYS,
    [](std::string const& name) { return DBS_TRANSLATOR::exists_output_port_type_by_string(name); },
    [](std::string const& name) {
        return static_cast<int>(DBS_TRANSLATOR::get_output_port_type_by_string(name));
    },
    "dbs_translator.exists_output_port_type_by_string(get_string_data_from_node(child_node).c_str())",
    "!m_fdi_body->has_lab_output_mode_delta_delay (port_type)"};

} // namespace

// Writing

void ZORD_FITTER_DELAY_INFO_PARSER::add_refined_dest_wire_class_id_map_to_syntax_tree(
    ZORD_SYNTAX_NODE* root) const {
    ZORD_CHECK(root != NULL);
    ZORD_CHECK(m_fdi_body != NULL);
    MEM_VECTOR<ZORD_WCID_SWITCH_PAIR> list = m_fdi_body->get_refined_dest_wire_class_id_pair_list();
    // An empty table leaves the root untouched, so the file then has no such section, not an empty
    // one.
    if (list.empty())
        return;
    ZORD_SYNTAX_NODE* const node = alloc_syntax_node_with_data(ZORD_KEYWORD_REFINED_DEST_WIRE_CLASS_ID_MAP);
    // Each key becomes three children in a row. For wire class 12 with refined id 40 they are the
    // wire class id 12 with the opening brace, the driver's name, and the refined id 40 with the
    // closing brace.
    for (ZORD_WCID_SWITCH_PAIR& key : list) {
        add_keyword_int_pair_to_node(node, ZORD_KEYWORD_WIRE_CLASS_ID, key.first);
        // The brace belongs to the child that was just added. zord_read_records() starts a record
        // at a child with an opening brace and then reads that same child as a field, so the id
        // must come first and carry the brace.
        ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(node, 1);
        add_keyword_string_pair_to_node(node, ZORD_KEYWORD_DRIVER, dstr_get_debug_string(key.second));
        add_keyword_int_pair_to_node(node, ZORD_KEYWORD_REFINED_WIRE_CLASS_ID,
                                     m_fdi_body->get_refined_dest_wire_class_id(key));
        // The closing brace has to sit on the record's last field, because the reader runs its end
        // step, with the check for missing fields, as soon as it has read the child that carries
        // it.
        ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(node, 1);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(node);
    // The section is attached to the root once it is complete, after its children have been
    // wrapped.
    root->add_child_node(node);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_refined_src_wire_class_id_map_to_syntax_tree(
    ZORD_SYNTAX_NODE* root) const {
    ZORD_CHECK(root != NULL);
    ZORD_CHECK(m_fdi_body != NULL);
    MEM_VECTOR<ZORD_WCID_PAIR> list = m_fdi_body->get_refined_src_wire_class_id_pair_list();
    if (list.empty())
        return;
    ZORD_SYNTAX_NODE* const node = alloc_syntax_node_with_data(ZORD_KEYWORD_REFINED_SRC_WIRE_CLASS_ID_MAP);
    // Laid out like the destination records, but the second part of the key is a load position,
    // written as a number, where the destination map has a driver, written by name.
    for (ZORD_WCID_PAIR& key : list) {
        add_keyword_int_pair_to_node(node, ZORD_KEYWORD_WIRE_CLASS_ID, key.first);
        ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(node, 1);
        add_keyword_int_pair_to_node(node, ZORD_KEYWORD_LOAD_POSITION, key.second);
        add_keyword_int_pair_to_node(node, ZORD_KEYWORD_REFINED_WIRE_CLASS_ID,
                                     m_fdi_body->get_refined_src_wire_class_id(key));
        ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(node, 1);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(node);
    root->add_child_node(node);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_wcid_to_rc_map_to_syntax_tree(ZORD_SYNTAX_NODE* root) const {
    ZORD_CHECK(root != NULL);
    ZORD_CHECK(m_fdi_body != NULL);
    // Held as a local object, so the loop below works on this one and does not ask the body again
    // for each rc, as the two refined maps do for their ids.
    ZORD_WCID_TO_RC_MAP const map = m_fdi_body->get_wcid_to_rc_map();
    if (map.empty())
        return;
    ZORD_SYNTAX_NODE* const node = alloc_syntax_node_with_data(ZORD_KEYWORD_WIRE_CLASS_ID_TO_RC_MAP);
    for (auto const& [wcid, rc] : map) {
        add_keyword_int_pair_to_node(node, ZORD_KEYWORD_WIRE_CLASS_ID, wcid);
        ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(node, 1);
        add_keyword_float_pair_to_node(node, ZORD_KEYWORD_RC, rc);
        ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(node, 1);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(node);
    root->add_child_node(node);
}

namespace {

// PORT serves just to turn the int key of the map back into its enum, which picks the matching
// get_debug_string_name(). Ports are therefore written by name, and the reader looks the names up
// again through the section's `exists` and `port_of`.
template <class PORT>
void add_port_section(ZORD_FITTER_DELAY_INFO_PARSER const& parser, ZORD_SYNTAX_NODE* root,
                      ZORD_SEMANTIC_KEYWORD_ENUM keyword, MEM_MAP<int, ZORD_MULTI_DELAY> const& delays) {
    if (delays.empty())
        return;
    ZORD_SYNTAX_NODE* const node = ZORD_FITTER_DELAY_INFO_PARSER::alloc_syntax_node_with_data(keyword);
    for (auto const& [port, multi_delay] : delays) {
        parser.add_keyword_string_pair_to_node(
            node, ZORD_KEYWORD_PORT, DBS_TRANSLATOR::get_debug_string_name(static_cast<PORT>(port)));
        ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(node, 1);
        // The delay is added to the same node as the port, so that it falls between the braces of
        // the port's record.
        parser.add_delay_to_syntax_tree(node, multi_delay);
        ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(node, 1);
    }
    ZORD_SYNTAX_PARSER::wrap_children_with_braces(node);
    root->add_child_node(node);
}

} // namespace

void ZORD_FITTER_DELAY_INFO_PARSER::add_leim_switch_adjustment_info_to_syntax_tree(
    ZORD_SYNTAX_NODE* root) const {
    ZORD_CHECK(root != NULL);
    ZORD_CHECK(m_fdi_body != NULL);
    add_port_section<DB_INPUT_PORT_TYPE>(*this, root, ZORD_KEYWORD_LEIM_SWITCH_ADJUSTMENT_DELAYS,
                                         m_fdi_body->get_leim_switch_adjustment_delays());
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_lab_output_mode_delta_info_to_syntax_tree(
    ZORD_SYNTAX_NODE* root) const {
    ZORD_CHECK(root != NULL);
    ZORD_CHECK(m_fdi_body != NULL);
    add_port_section<DB_OUTPUT_PORT_TYPE>(*this, root, ZORD_KEYWORD_LAB_OUTPUT_MODE_DELTA_DELAYS,
                                          m_fdi_body->get_lab_output_mode_delta_delays());
}

// Reading

namespace {

/// A routing-switch type by its name. An unknown name would become no switch type at all, so it stops the
/// read with the name.
DEV_ROUTING_SWITCH_ENUM switch_named(std::string const& text) {
    ZORD_CHECK_MSG(dstr_exists_dev_routing_switch_enum_by_string(text),
                   "no routing switch type is called '" + text + "'");
    return dstr_get_dev_routing_switch_enum_by_string(text);
}

} // namespace

// The field callbacks write into `key` and `refined`, and the end step copies these into the map
// when a record closes. When two records name the same wire class and driver, the later refined id
// replaces the earlier one.
void ZORD_FITTER_DELAY_INFO_PARSER::parse_refined_dest_wire_class_id_map(
    ZORD_SYNTAX_NODE const* refined_map_node) const {
    check_section(refined_map_node, ZORD_KEYWORD_REFINED_DEST_WIRE_CLASS_ID_MAP, "refined_map_node");
    ZORD_FITTER_DELAY_INFO_BODY::REFINED_DEST_MAP map;
    ZORD_WCID_SWITCH_PAIR key;
    // A placeholder that is never stored, since the end step demands that the refined id was read.
    short refined = -1;
    // The order of this table fixes the indices of `found` in the end step: 0 is the wire class
    // id, 1 the driver, 2 the refined id. Moving or inserting a field means changing the check
    // there as well.
    ZORD_RECORD_FIELD const fields[] = {
        {ZORD_KEYWORD_WIRE_CLASS_ID, "!found_base_id",
         [&](ZORD_SYNTAX_NODE const* child) {
             // Ids are kept as short, so the number in the file has to lie within -32768 to 32767
             // to survive the cast.
             key.first = static_cast<short>(get_integer_data_from_node(child));
         }},
        {ZORD_KEYWORD_DRIVER, "!found_driver",
         [&](ZORD_SYNTAX_NODE const* child) { key.second = switch_named(get_string_data_from_node(child)); }},
        {ZORD_KEYWORD_REFINED_WIRE_CLASS_ID, "!found_refined_id",
         [&](ZORD_SYNTAX_NODE const* child) {
             refined = static_cast<short>(get_integer_data_from_node(child));
         }},
    };
    // The start step is empty although `key` and `refined` keep their values from one record to
    // the next. The end step accepts a record only if all three fields were read in it, so an old
    // value cannot reach the map.
    zord_read_records(
        *this, refined_map_node, fields, [] {},
        [&](ZORD_RECORD_FOUND const& found) {
            ZORD_CHECK_MSG(found[0] && found[1] && found[2],
                           "found_base_id && found_driver && found_refined_id");
            map[key] = refined;
        });
    // Handed over after the last record. A section without records still gets here and passes an
    // empty map.
    m_fdi_body->set_refined_dest_wire_class_id_map(map);
}

// Works like the destination reader, with the load position as the second half of the key. It
// needs no lookup by name, because the position is read as an integer.
void ZORD_FITTER_DELAY_INFO_PARSER::parse_refined_src_wire_class_id_map(
    ZORD_SYNTAX_NODE const* refined_map_node) const {
    check_section(refined_map_node, ZORD_KEYWORD_REFINED_SRC_WIRE_CLASS_ID_MAP, "refined_map_node");
    ZORD_FITTER_DELAY_INFO_BODY::REFINED_SRC_MAP map;
    ZORD_WCID_PAIR key;
    short refined = -1;
    ZORD_RECORD_FIELD const fields[] = {
        {ZORD_KEYWORD_WIRE_CLASS_ID, "!found_base_id",
         [&](ZORD_SYNTAX_NODE const* child) {
             key.first = static_cast<short>(get_integer_data_from_node(child));
         }},
        {ZORD_KEYWORD_LOAD_POSITION, "!found_load_position",
         [&](ZORD_SYNTAX_NODE const* child) {
             key.second = static_cast<short>(get_integer_data_from_node(child));
         }},
        {ZORD_KEYWORD_REFINED_WIRE_CLASS_ID, "!found_refined_id",
         [&](ZORD_SYNTAX_NODE const* child) {
             refined = static_cast<short>(get_integer_data_from_node(child));
         }},
    };
    zord_read_records(
        *this, refined_map_node, fields, [] {},
        [&](ZORD_RECORD_FOUND const& found) {
            // The flags follow the table above: 0 is the wire class id, 1 the load position, 2 the
            // refined id.
            ZORD_CHECK_MSG(found[0] && found[1] && found[2],
                           "found_base_id && found_load_position && found_refined_id");
            map[key] = refined;
        });
    m_fdi_body->set_refined_src_wire_class_id_map(map);
}

// Collects one rc for each wire class id; a repeated id keeps the rc of its last record. `wcid`
// and `rc` outlive a record, which does no harm because the end step requires both to have been
// read anew.
void ZORD_FITTER_DELAY_INFO_PARSER::parse_wcid_to_rc_map(ZORD_SYNTAX_NODE const* map_node) const {
    check_section(map_node, ZORD_KEYWORD_WIRE_CLASS_ID_TO_RC_MAP, "map_node");
    ZORD_WCID_TO_RC_MAP map;
    short wcid = -1;
    float rc = 0;
    ZORD_RECORD_FIELD const fields[] = {
        {ZORD_KEYWORD_WIRE_CLASS_ID, "!found_wcid",
         [&](ZORD_SYNTAX_NODE const* child) {
             wcid = static_cast<short>(get_integer_data_from_node(child));
         }},
        {ZORD_KEYWORD_RC, "!found_rc",
         [&](ZORD_SYNTAX_NODE const* child) { rc = get_float_data_from_node(child); }},
    };
    zord_read_records(
        *this, map_node, fields, [] {},
        [&](ZORD_RECORD_FOUND const& found) {
            ZORD_CHECK_MSG(found[0] && found[1], "found_wcid && found_rc");
            map[wcid] = rc;
        });
    m_fdi_body->set_wcid_to_rc_map(map);
}

namespace {

/// Reads the per-port records; each starts from the unset delay, so that a setting that a record omits is
/// not taken from the record before it.
template <class STORE>
void parse_port_section(ZORD_FITTER_DELAY_INFO_PARSER const& parser, ZORD_SYNTAX_NODE const* node,
                        PORT_SECTION const& section, STORE store) {
    // Shared by the callbacks below: the port field sets it and the end step passes it on, after
    // checking that the port was read in this record.
    int port_type = 0;
    ZORD_MULTI_DELAY multi_delay;
    ZORD_RECORD_FIELD const fields[] = {
        {ZORD_KEYWORD_PORT, "!found_port",
         [&](ZORD_SYNTAX_NODE const* child) {
             std::string const name = ZORD_SEMANTIC_PARSER::get_string_data_from_node(child);
             // Must come before port_of(), which has no way here to report an unknown name.
             ZORD_CHECK_MSG(section.exists(name), section.exists_message);
             port_type = section.port_of(name);
         }},
        {ZORD_KEYWORD_DELAY, "!found_delay",
         [&](ZORD_SYNTAX_NODE const* child) { parser.parse_delay(child, multi_delay); }},
    };
    zord_read_records(
        parser, node, fields, [&] { multi_delay = ZORD_MULTI_DELAY(); },
        [&](ZORD_RECORD_FOUND const& found) {
            ZORD_CHECK_MSG(found[0] && found[1], "found_port && found_delay");
            // `store` receives a reference to the one `multi_delay` that the start step of the
            // next record resets, so it has to take what it needs before it returns.
            store(port_type, multi_delay);
        });
}

} // namespace

void ZORD_FITTER_DELAY_INFO_PARSER::parse_leim_switch_adjustment_delays(
    ZORD_SYNTAX_NODE const* leim_switch_adjustment_delay_node) const {
    check_section(leim_switch_adjustment_delay_node, ZORD_KEYWORD_LEIM_SWITCH_ADJUSTMENT_DELAYS,
                  "leim_switch_adjustment_delay_node");
    parse_port_section(
        *this, leim_switch_adjustment_delay_node, s_leim, [&](int port, ZORD_MULTI_DELAY& delay) {
            auto const port_type = static_cast<DB_INPUT_PORT_TYPE>(port);
            // Refuses a second delay for a port, whether the first came from an earlier record of
            // this section or was in the body before the read. The refined maps differ: there a
            // later record wins.
            ZORD_CHECK_MSG(!m_fdi_body->has_leim_switch_adjustment_delay(port_type), s_leim.again_message);
            m_fdi_body->set_leim_switch_adjustment_delay(port_type, delay);
        });
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse_lab_output_mode_delta_delays(
    ZORD_SYNTAX_NODE const* lab_output_mode_delta_delay_node) const {
    check_section(lab_output_mode_delta_delay_node, ZORD_KEYWORD_LAB_OUTPUT_MODE_DELTA_DELAYS,
                  "lab_output_mode_delta_delay_node");
    // The same steps as for the input muxes, with the output port enum and its own slot in the
    // body. The int in the callback comes from s_lab.port_of, so the cast back to the enum
    // restores the value that the lookup gave.
    parse_port_section(
        *this, lab_output_mode_delta_delay_node, s_lab, [&](int port, ZORD_MULTI_DELAY& delay) {
            auto const port_type = static_cast<DB_OUTPUT_PORT_TYPE>(port);
            ZORD_CHECK_MSG(!m_fdi_body->has_lab_output_mode_delta_delay(port_type), s_lab.again_message);
            m_fdi_body->set_lab_output_mode_delta_delay(port_type, delay);
        });
}
