// The converter between a delay body and the keyword tree of its text file.
//
// Writers build keyword nodes with one value each, in the written forms of values: integers "%d", floats
// "%.10e", ranges "%.10f-%.10f", flags "TRUE" and "FALSE", enumerations by their identifiers. Readers stop at
// the first fault with a fatal error, after a debug line that says where it lies.
#pragma once

#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/syntax/zord_semantic_parser.h"

#include <functional>
#include <string>
#include <utility>

class ZORD_ROUTE_INFO_BODY;

class ZORD_API ZORD_FITTER_DELAY_INFO_PARSER : public ZORD_SEMANTIC_PARSER {
public:
    using SWITCH_PROPERTY_OF_BODY = ZORD_FITTER_DELAY_INFO::SWITCH_PROPERTY;

    /// For one read or one write of the body, which must not be null and is not owned.
    explicit ZORD_FITTER_DELAY_INFO_PARSER(ZORD_FITTER_DELAY_INFO_BODY* fdi_body);
    ~ZORD_FITTER_DELAY_INFO_PARSER() override;

    /// Reads the sections under the root into the body, in the order in which they stand; the device,
    /// speed-grade, element, switch-delay and block-output sections must all be there.
    void parse(ZORD_SYNTAX_NODE const* root) const override;
    /// The tree of the whole body, section by section; the caller owns it.
    ZORD_SYNTAX_NODE* build_syntax_tree_from_data() const;

    // Node builders: each appends a keyword node with one value node to the parent.
    void add_keyword_int_pair_to_node(ZORD_SYNTAX_NODE* parent_node, ZORD_SEMANTIC_KEYWORD_ENUM enum_val,
                                      int int_val) const;
    void add_keyword_float_pair_to_node(ZORD_SYNTAX_NODE* parent_node, ZORD_SEMANTIC_KEYWORD_ENUM enum_val,
                                        float float_val) const;
    void add_keyword_float_range_pair_to_node(ZORD_SYNTAX_NODE* parent_node,
                                              ZORD_SEMANTIC_KEYWORD_ENUM enum_val,
                                              std::pair<float, float> range) const;
    void add_keyword_bool_pair_to_node(ZORD_SYNTAX_NODE* parent_node, ZORD_SEMANTIC_KEYWORD_ENUM enum_val,
                                       bool bool_val) const;
    /// The text must not be empty.
    void add_keyword_string_pair_to_node(ZORD_SYNTAX_NODE* parent_node, ZORD_SEMANTIC_KEYWORD_ENUM enum_val,
                                         std::string const& string_val) const;
    void add_keyword_string_pair_to_node(ZORD_SYNTAX_NODE* parent_node, ZORD_SEMANTIC_KEYWORD_ENUM enum_val,
                                         char const* string_val) const;

    /// "%.10e" of the float widened to double.
    static void stringify_float(std::string& text, float value);
    /// A childless keyword node; the caller owns it until it adds it to a tree.
    static ZORD_SYNTAX_NODE* alloc_syntax_node_with_data(ZORD_SEMANTIC_KEYWORD_ENUM enum_val);
    /// A value node; the text must not be empty.
    static ZORD_SYNTAX_NODE* alloc_syntax_node_with_data(std::string const& string_data);

    // Keyword conversions. A keyword of another meaning is fatal.
    ZORD_TIMING_PATTERN_ENUM get_pattern_type_from_keyword(ZORD_SEMANTIC_KEYWORD_ENUM keyword_val) const;
    ZORD_SWITCH_SAMPLING_TYPE_ENUM
    get_switch_sampling_type_from_keyword(ZORD_SEMANTIC_KEYWORD_ENUM keyword_val) const;

    /// Logs where the keyword stands and ends the run.
    [[noreturn]] void unsupported_keyword(std::string const& text, int line_number) const;

    // The values that every section uses: one power-setting record for each legal setting.
    void add_delay_to_syntax_tree(ZORD_SYNTAX_NODE* parent_node, ZORD_MULTI_DELAY const& multi_delay) const;
    void add_delay_id_to_syntax_tree(ZORD_SYNTAX_NODE* parent_node,
                                     ZORD_MULTI_DELAY_ID_PAIR const& ids) const;
    /// Sets the settings that the node has records for; the others keep their values.
    void parse_delay(ZORD_SYNTAX_NODE const* delay_node, ZORD_MULTI_DELAY& multi_delay) const;
    void parse_delay_id(ZORD_SYNTAX_NODE const* delay_id_node, ZORD_MULTI_DELAY_ID_PAIR& ids) const;

    // The element section: one node for each delay element, with its common data and its pattern's.
    void add_element_info_to_syntax_tree(ZORD_SYNTAX_NODE* root) const;
    void add_common_element_info_to_syntax_subtree(ZORD_SYNTAX_NODE* element_node,
                                                   ZORD_FITTER_DELAY_ELEMENT const* delay_element) const;
    void add_id_sampling_info_to_syntax_subtree(ZORD_SYNTAX_NODE* element_node,
                                                ZORD_FITTER_DELAY_ELEMENT const* delay_element) const;
    void add_rc_sampling_info_to_syntax_subtree(ZORD_SYNTAX_NODE* element_node,
                                                ZORD_FITTER_DELAY_ELEMENT const* delay_element) const;
    /// Builds one delay element from its node and gives it to the body.
    void parse_element_delay(ZORD_SYNTAX_NODE const* element_node) const;
    void parse_fanout_effect_delays(ZORD_SYNTAX_NODE const* node,
                                    ZORD_FITTER_DELAY_ELEMENT* delay_element) const;
    void parse_wire_position_delays(ZORD_SYNTAX_NODE const* node,
                                    ZORD_FITTER_DELAY_ELEMENT* delay_element) const;
    void parse_id_pattern_data(ZORD_SYNTAX_NODE const* node, ZORD_FITTER_DELAY_ELEMENT* delay_element) const;
    void parse_rc_pattern_data(ZORD_SYNTAX_NODE const* node, ZORD_FITTER_DELAY_ELEMENT* delay_element) const;
    void parse_wire_pos_delays_for_wc(ZORD_SYNTAX_NODE const* node, short wire_class_id, int length) const;
    void parse_wire_class_id_vector(ZORD_SYNTAX_NODE const* node,
                                    ZORD_FITTER_DELAY_ELEMENT* delay_element) const;

    // The switch section: sampling types, the three switch lists and the delay lookup.
    void add_switch_delay_info_to_syntax_tree(ZORD_SYNTAX_NODE* root) const;
    void add_switch_sampling_methods_info_to_syntax_tree(ZORD_SYNTAX_NODE* switch_delay_info_node) const;
    void add_re_based_switch_delay_info_to_syntax_tree(ZORD_SYNTAX_NODE* switch_delay_info_node) const;
    void add_gid_based_switch_delay_info_to_syntax_tree(ZORD_SYNTAX_NODE* switch_delay_info_node) const;
    void add_rc_based_switch_delay_info_to_syntax_tree(ZORD_SYNTAX_NODE* switch_delay_info_node) const;
    void add_switch_delay_ids_info_to_syntax_tree(ZORD_SYNTAX_NODE* switch_delay_info_node) const;
    void parse_switch_delays(ZORD_SYNTAX_NODE const* switch_delay_node) const;
    void parse_switch_sampling_methods(ZORD_SYNTAX_NODE const* sampling_methods_node) const;
    void parse_re_based_switch_delays(ZORD_SYNTAX_NODE const* switch_delay_node) const;
    void parse_gid_based_switch_delays(ZORD_SYNTAX_NODE const* switch_delay_node) const;
    void parse_rc_based_switch_delays(ZORD_SYNTAX_NODE const* switch_delay_node) const;
    void parse_switch_delay_ids(ZORD_SYNTAX_NODE const* switch_delay_node) const;

    // The wire-class maps and the per-port delta delays.
    void add_refined_dest_wire_class_id_map_to_syntax_tree(ZORD_SYNTAX_NODE* root) const;
    void add_refined_src_wire_class_id_map_to_syntax_tree(ZORD_SYNTAX_NODE* root) const;
    void add_wcid_to_rc_map_to_syntax_tree(ZORD_SYNTAX_NODE* root) const;
    void add_leim_switch_adjustment_info_to_syntax_tree(ZORD_SYNTAX_NODE* root) const;
    void add_lab_output_mode_delta_info_to_syntax_tree(ZORD_SYNTAX_NODE* root) const;
    void parse_refined_dest_wire_class_id_map(ZORD_SYNTAX_NODE const* refined_map_node) const;
    void parse_refined_src_wire_class_id_map(ZORD_SYNTAX_NODE const* refined_map_node) const;
    void parse_wcid_to_rc_map(ZORD_SYNTAX_NODE const* map_node) const;
    void parse_leim_switch_adjustment_delays(ZORD_SYNTAX_NODE const* leim_switch_adjustment_delay_node) const;
    void parse_lab_output_mode_delta_delays(ZORD_SYNTAX_NODE const* lab_output_mode_delta_delay_node) const;

    // The scaling sections: the factors themselves, or the samples that they are computed from on loading.
    void add_scaling_factors_to_syntax_tree(ZORD_SYNTAX_NODE* root) const;
    void add_route_type_scaling_factors_to_syntax_tree(ZORD_SYNTAX_NODE* parent_node, int route_type) const;
    void add_scaling_factors_computation_data_to_syntax_tree(ZORD_SYNTAX_NODE* root) const;
    void add_route_type_scaling_factors_computation_data_to_syntax_tree(ZORD_SYNTAX_NODE* parent_node,
                                                                        int route_type) const;
    void parse_scaling_factors(ZORD_SYNTAX_NODE const* scaling_node) const;
    void parse_scaling_factor(ZORD_SYNTAX_NODE const* scaling_node, int route_type, bool fall_based) const;
    void parse_scaling_factors_computation_data(ZORD_SYNTAX_NODE const* scaling_node) const;
    void parse_scaling_factors_computation_data(ZORD_SYNTAX_NODE const* scaling_node, int route_type,
                                                CDB_PWR_TILE_SETTING_ENUM pwr_setting) const;

    // The device and speed-grade sections.
    void add_device_info_to_syntax_tree(ZORD_SYNTAX_NODE* root) const;
    /// Fatal unless the file's text is the bound device's, letter for letter. Both checks work out the bound
    /// device's texts as the writer does, with its faults: a bound device without a real speed grade is
    /// fatal to either.
    void check_device(std::string const& file_device) const;
    void check_speed_grade(std::string const& file_speed_grade) const;

    bool is_per_wc_fragging_enabled() const { return m_per_wc_fragging; }

private:
    /// Reads the records of a WIRE_POSITION_DELAYS list and hands each complete one to `store`.
    void
    read_wire_position_records(ZORD_SYNTAX_NODE const* node,
                               std::function<void(int wire_pos, ZORD_DELAY const& delay)> const& store) const;

    struct DEVICE_TEXTS {
        std::string device;
        std::string speed_grade;
    };
    /// The texts of the two device sections for the bound device.
    DEVICE_TEXTS bound_device_texts() const;
    ZORD_ROUTE_INFO_BODY const* route_info() const;
    static void check_keyword(ZORD_SYNTAX_NODE const* parent_node, ZORD_SEMANTIC_KEYWORD_ENUM enum_val);

    ZORD_FITTER_DELAY_INFO_BODY* m_fdi_body;
    bool m_per_wc_fragging;
};
