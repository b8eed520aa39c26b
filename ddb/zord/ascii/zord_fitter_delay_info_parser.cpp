#include "ddb/zord/ascii/zord_fitter_delay_info_parser.h"

#include "ddb/dev/model/dev_basic_info.h"
#include "host/core/cfg_settings.h"
#include "host/names/dev_speed_enum.h"

#include <fmt/format.h>

#include <memory>

namespace {

/// The top-level sections, and what the reader does with each.
enum class SECTION_READER {
    DEVICE,
    SPEED_GRADE,
    ELEMENTS,
    SWITCHES,
    LEIM,
    LAB_OUTPUTS,
    REFINED_DEST,
    REFINED_SRC,
    WIRE_CLASS_RC,
    SCALING_FACTORS,
    SCALING_COMPUTATION_DATA,
};

struct SECTION {
    ZORD_SEMANTIC_KEYWORD_ENUM keyword;
    SECTION_READER reader;
    bool mandatory;
};

constexpr SECTION s_sections[] = {
    {ZORD_KEYWORD_DEVICE, SECTION_READER::DEVICE, true},
    {ZORD_KEYWORD_SPEED_GRADE, SECTION_READER::SPEED_GRADE, true},
    {ZORD_KEYWORD_ELEMENT_DELAYS, SECTION_READER::ELEMENTS, true},
    {ZORD_KEYWORD_SWITCH_DELAYS, SECTION_READER::SWITCHES, true},
    {ZORD_KEYWORD_INTERCONNECT_SCALING_FACTORS, SECTION_READER::SCALING_FACTORS, false},
    {ZORD_KEYWORD_INTERCONNECT_SCALING_FACTORS_COMPUTATION_DATA, SECTION_READER::SCALING_COMPUTATION_DATA,
     false},
    {ZORD_KEYWORD_LEIM_SWITCH_ADJUSTMENT_DELAYS, SECTION_READER::LEIM, false},
    {ZORD_KEYWORD_LAB_OUTPUT_MODE_DELTA_DELAYS, SECTION_READER::LAB_OUTPUTS, true},
    {ZORD_KEYWORD_REFINED_DEST_WIRE_CLASS_ID_MAP, SECTION_READER::REFINED_DEST, false},
    {ZORD_KEYWORD_REFINED_SRC_WIRE_CLASS_ID_MAP, SECTION_READER::REFINED_SRC, false},
    {ZORD_KEYWORD_WIRE_CLASS_ID_TO_RC_MAP, SECTION_READER::WIRE_CLASS_RC, false},
};

/// A section whose only child is a value: its text.
std::string const& single_value(ZORD_SYNTAX_NODE const* child_node) {
    ZORD_CHECK(child_node->get_num_children() == 1);
    ZORD_SYNTAX_NODE const* const data_node = child_node->get_child_node(0);
    ZORD_CHECK(data_node != NULL && data_node->get_num_children() == 0);
    return data_node->get_string();
}

} // namespace

ZORD_FITTER_DELAY_INFO_PARSER::ZORD_FITTER_DELAY_INFO_PARSER(ZORD_FITTER_DELAY_INFO_BODY* fdi_body)
    : m_fdi_body(fdi_body), m_per_wc_fragging(cfg_is_on("fdi_enable_per_wc_fragging", false)) {
    ZORD_CHECK(m_fdi_body != 0);
}

ZORD_FITTER_DELAY_INFO_PARSER::~ZORD_FITTER_DELAY_INFO_PARSER() {
    m_fdi_body = nullptr;
}

void ZORD_FITTER_DELAY_INFO_PARSER::parse(ZORD_SYNTAX_NODE const* root) const {
    ZORD_CHECK(root != NULL);
    bool found[std::size(s_sections)] = {};
    for (int i = 0; i < root->get_num_children(); ++i) {
        ZORD_SYNTAX_NODE const* const child_node = root->get_child_node(i);
        std::string const& text = child_node->get_string();
        if (!has_keyword_enum_from_string(text))
            unsupported_keyword(text, child_node->get_line_number_tag());
        ZORD_SEMANTIC_KEYWORD_ENUM const keyword = get_keyword_enum_from_string(text);
        auto const section = std::ranges::find(s_sections, keyword, &SECTION::keyword);
        if (keyword > ZORD_KEYWORD_WIRE_CLASS_ID_TO_RC_MAP || section == std::end(s_sections))
            unsupported_keyword(text, child_node->get_line_number_tag());
        switch (section->reader) {
        case SECTION_READER::DEVICE: check_device(single_value(child_node)); break;
        case SECTION_READER::SPEED_GRADE: check_speed_grade(single_value(child_node)); break;
        case SECTION_READER::ELEMENTS: {
            int const num_children = child_node->get_num_children();
            ZORD_CHECK(num_children > 0);
            for (int element = 0; element < num_children; ++element)
                parse_element_delay(child_node->get_child_node(element));
            break;
        }
        case SECTION_READER::SWITCHES: parse_switch_delays(child_node); break;
        case SECTION_READER::LEIM: parse_leim_switch_adjustment_delays(child_node); break;
        case SECTION_READER::LAB_OUTPUTS: parse_lab_output_mode_delta_delays(child_node); break;
        case SECTION_READER::REFINED_DEST: parse_refined_dest_wire_class_id_map(child_node); break;
        case SECTION_READER::REFINED_SRC: parse_refined_src_wire_class_id_map(child_node); break;
        case SECTION_READER::WIRE_CLASS_RC: parse_wcid_to_rc_map(child_node); break;
        case SECTION_READER::SCALING_FACTORS: parse_scaling_factors(child_node); break;
        case SECTION_READER::SCALING_COMPUTATION_DATA:
            parse_scaling_factors_computation_data(child_node);
            break;
        }
        found[section - std::begin(s_sections)] = true;
    }
    std::string missing[5];
    int mandatory = 0;
    bool any_missing = false;
    for (std::size_t i = 0; i < std::size(s_sections); ++i) {
        if (!s_sections[i].mandatory)
            continue;
        if (!found[i]) {
            missing[mandatory] = " " + get_keyword_string_from_enum(s_sections[i].keyword);
            any_missing = true;
        }
        ++mandatory;
    }
    if (any_missing) {
        zord_fdi_msg_debug("Mandatory field(s) missing:%s%s%s%s%s", missing[0].c_str(), missing[1].c_str(),
                           missing[2].c_str(), missing[3].c_str(), missing[4].c_str());
        ZORD_FATAL("Could not find mandatory fields in FDI file.");
    }
}

void ZORD_FITTER_DELAY_INFO_PARSER::check_keyword(ZORD_SYNTAX_NODE const* parent_node,
                                                  ZORD_SEMANTIC_KEYWORD_ENUM enum_val) {
    ZORD_CHECK(parent_node != NULL);
    ZORD_CHECK(enum_val > ZORD_KEYWORD_INVALID && enum_val < NUM_ZORD_SEMANTIC_KEYWORDS);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_keyword_int_pair_to_node(ZORD_SYNTAX_NODE* parent_node,
                                                                 ZORD_SEMANTIC_KEYWORD_ENUM enum_val,
                                                                 int int_val) const {
    check_keyword(parent_node, enum_val);
    ZORD_SYNTAX_NODE* const node = alloc_syntax_node_with_data(enum_val);
    node->add_child_node(alloc_syntax_node_with_data(fmt::format("{}", int_val)));
    parent_node->add_child_node(node);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_keyword_float_pair_to_node(ZORD_SYNTAX_NODE* parent_node,
                                                                   ZORD_SEMANTIC_KEYWORD_ENUM enum_val,
                                                                   float float_val) const {
    check_keyword(parent_node, enum_val);
    std::string text;
    stringify_float(text, float_val);
    ZORD_SYNTAX_NODE* const node = alloc_syntax_node_with_data(enum_val);
    node->add_child_node(alloc_syntax_node_with_data(text));
    parent_node->add_child_node(node);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_keyword_float_range_pair_to_node(
    ZORD_SYNTAX_NODE* parent_node, ZORD_SEMANTIC_KEYWORD_ENUM enum_val, std::pair<float, float> range) const {
    check_keyword(parent_node, enum_val);
    ZORD_SYNTAX_NODE* const node = alloc_syntax_node_with_data(enum_val);
    node->add_child_node(alloc_syntax_node_with_data(
        fmt::format("{:.10f}-{:.10f}", static_cast<double>(range.first), static_cast<double>(range.second))));
    parent_node->add_child_node(node);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_keyword_bool_pair_to_node(ZORD_SYNTAX_NODE* parent_node,
                                                                  ZORD_SEMANTIC_KEYWORD_ENUM enum_val,
                                                                  bool bool_val) const {
    check_keyword(parent_node, enum_val);
    ZORD_SYNTAX_NODE* const node = alloc_syntax_node_with_data(enum_val);
    node->add_child_node(alloc_syntax_node_with_data(bool_val ? "TRUE" : "FALSE"));
    parent_node->add_child_node(node);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_keyword_string_pair_to_node(ZORD_SYNTAX_NODE* parent_node,
                                                                    ZORD_SEMANTIC_KEYWORD_ENUM enum_val,
                                                                    std::string const& string_val) const {
    check_keyword(parent_node, enum_val);
    ZORD_CHECK(string_val.size() > 0);
    ZORD_SYNTAX_NODE* const node = alloc_syntax_node_with_data(enum_val);
    node->add_child_node(alloc_syntax_node_with_data(string_val));
    parent_node->add_child_node(node);
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_keyword_string_pair_to_node(ZORD_SYNTAX_NODE* parent_node,
                                                                    ZORD_SEMANTIC_KEYWORD_ENUM enum_val,
                                                                    char const* string_val) const {
    add_keyword_string_pair_to_node(parent_node, enum_val, std::string(string_val));
}

void ZORD_FITTER_DELAY_INFO_PARSER::stringify_float(std::string& text, float value) {
    text = fmt::format("{:.10e}", static_cast<double>(value));
}

ZORD_SYNTAX_NODE*
ZORD_FITTER_DELAY_INFO_PARSER::alloc_syntax_node_with_data(ZORD_SEMANTIC_KEYWORD_ENUM enum_val) {
    ZORD_CHECK_MSG(has_keyword_string_from_enum(enum_val),
                   "ZORD_SEMANTIC_PARSER::has_keyword_string_from_enum(enum_val)");
    return new ZORD_SYNTAX_NODE(get_keyword_string_from_enum(enum_val));
}

ZORD_SYNTAX_NODE* ZORD_FITTER_DELAY_INFO_PARSER::alloc_syntax_node_with_data(std::string const& string_data) {
    ZORD_CHECK(string_data.size() > 0);
    return new ZORD_SYNTAX_NODE(string_data);
}

ZORD_TIMING_PATTERN_ENUM
ZORD_FITTER_DELAY_INFO_PARSER::get_pattern_type_from_keyword(ZORD_SEMANTIC_KEYWORD_ENUM keyword_val) const {
    ZORD_CHECK(keyword_val > ZORD_KEYWORD_INVALID && keyword_val < NUM_ZORD_SEMANTIC_KEYWORDS);
    switch (keyword_val) {
    case ZORD_KEYWORD_CONSTANT: return ZORD_TIMING_PATTERN_CONSTANT;
    case ZORD_KEYWORD_ID: return ZORD_TIMING_PATTERN_ID;
    case ZORD_KEYWORD_RC: return ZORD_TIMING_PATTERN_RC;
    default: break;
    }
    ZORD_CHECK_MSG(has_keyword_string_from_enum(keyword_val),
                   "ZORD_SEMANTIC_PARSER::has_keyword_string_from_enum ( keyword_val )");
    zord_fdi_msg_debug("No ZORD_TIMING_PATTERN_ENUM value for '%s'",
                       get_keyword_string_from_enum(keyword_val).c_str());
    ZORD_FATAL("Could not parse FDI file.");
}

ZORD_SWITCH_SAMPLING_TYPE_ENUM ZORD_FITTER_DELAY_INFO_PARSER::get_switch_sampling_type_from_keyword(
    ZORD_SEMANTIC_KEYWORD_ENUM keyword_val) const {
    ZORD_CHECK(keyword_val > ZORD_KEYWORD_INVALID && keyword_val < NUM_ZORD_SEMANTIC_KEYWORDS);
    switch (keyword_val) {
    case ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_GID: return ZORD_SWITCH_SAMPLING_TYPE_GID;
    case ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_RE: return ZORD_SWITCH_SAMPLING_TYPE_RE;
    case ZORD_KEYWORD_SWITCH_SAMPLING_TYPE_RC: return ZORD_SWITCH_SAMPLING_TYPE_RC;
    default: break;
    }
    ZORD_CHECK_MSG(has_keyword_string_from_enum(keyword_val),
                   "ZORD_SEMANTIC_PARSER::has_keyword_string_from_enum ( keyword_val )");
    zord_fdi_msg_debug("No ZORD_SWITCH_SAMPLING_TYPE_ENUM value for '%s'",
                       get_keyword_string_from_enum(keyword_val).c_str());
    ZORD_FATAL("Could not parse FDI file.");
}

void ZORD_FITTER_DELAY_INFO_PARSER::unsupported_keyword(std::string const& text, int line_number) const {
    zord_fdi_msg_debug("Unsupported keyword '%s' on line %d of FDI.", text.c_str(), line_number);
    ZORD_FATAL("FDI parsing error.");
}

ZORD_FITTER_DELAY_INFO_PARSER::DEVICE_TEXTS ZORD_FITTER_DELAY_INFO_PARSER::bound_device_texts() const {
    DEV_BASIC_INFO const* const basic_info = m_fdi_body->get_basic_info();
    ZORD_CHECK(basic_info != NULL);
    DEV_BASIC_INFO_BODY const* const basic_info_body = basic_info->get_body();
    ZORD_CHECK(basic_info_body != NULL);
    DEVICE_TEXTS texts;
    texts.device = dstr_get_debug_string(basic_info_body->get_device_enum());
    auto const speed_enum =
        static_cast<DEV_SPEED_ENUM>(basic_info_body->get_enum_data(DEV_BASIC_INFO_ENUM_SPEED_GRADE));
    ZORD_CHECK(speed_enum != DEV_SPEED_INVALID && speed_enum != DEV_SPEED_GENERIC &&
               speed_enum != DEV_SPEED_MAX);
    texts.speed_grade = dstr_get_debug_string(speed_enum);
    return texts;
}

void ZORD_FITTER_DELAY_INFO_PARSER::add_device_info_to_syntax_tree(ZORD_SYNTAX_NODE* root) const {
    DEVICE_TEXTS const bound = bound_device_texts();
    add_keyword_string_pair_to_node(root, ZORD_KEYWORD_DEVICE, bound.device);
    add_keyword_string_pair_to_node(root, ZORD_KEYWORD_SPEED_GRADE, bound.speed_grade);
}

void ZORD_FITTER_DELAY_INFO_PARSER::check_device(std::string const& file_device) const {
    std::string const device = bound_device_texts().device;
    if (device == file_device)
        return;
    zord_fdi_msg_debug("Device in memory '%s' does not match device in FDI file '%s'", device.c_str(),
                       file_device.c_str());
    ZORD_FATAL("Device mismatch in FDI ASCII loading.");
}

void ZORD_FITTER_DELAY_INFO_PARSER::check_speed_grade(std::string const& file_speed_grade) const {
    std::string const speed_grade = bound_device_texts().speed_grade;
    if (speed_grade == file_speed_grade)
        return;
    zord_fdi_msg_debug("Speed grade in memory '%s' does not match speed grade in FDI file '%s'",
                       speed_grade.c_str(), file_speed_grade.c_str());
    ZORD_FATAL("Speed grade mismatch in FDI ASCII loading.");
}

ZORD_SYNTAX_NODE* ZORD_FITTER_DELAY_INFO_PARSER::build_syntax_tree_from_data() const {
    ZORD_CHECK(m_fdi_body != NULL);
    auto root = std::make_unique<ZORD_SYNTAX_NODE>(ZORD_SYNTAX_PARSER::get_root_string(), -1);
    add_device_info_to_syntax_tree(root.get());
    add_element_info_to_syntax_tree(root.get());
    add_refined_dest_wire_class_id_map_to_syntax_tree(root.get());
    add_refined_src_wire_class_id_map_to_syntax_tree(root.get());
    add_wcid_to_rc_map_to_syntax_tree(root.get());
    add_switch_delay_info_to_syntax_tree(root.get());
    if (m_fdi_body->has_multiple_operating_conditions())
        add_scaling_factors_computation_data_to_syntax_tree(root.get());
    else
        add_scaling_factors_to_syntax_tree(root.get());
    add_leim_switch_adjustment_info_to_syntax_tree(root.get());
    add_lab_output_mode_delta_info_to_syntax_tree(root.get());
    return root.release();
}
