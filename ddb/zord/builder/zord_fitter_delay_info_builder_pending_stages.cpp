// The stages of build() and the queries of the frame whose own files are still to be written. Each stage
// here does nothing, so build() runs through its whole list; each query answers from the die's data as far
// as its rule needs no later stage. An entry leaves this file when its stage's file arrives.

#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "host/die/zord_die_info.h"

void ZORD_FITTER_DELAY_INFO_BUILDER::assign_wire_types_for_periphery_sampling() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::compute_periphery_sampling_data() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_periphery() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::setup_rb_iface_data() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_characteristic_switch_delays() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::setup_additional_switch_sampling_data() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_special_re_to_re_switches() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::setup_elem_pair_switch_type_map() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::load_front_delay_lumped_switches(SWITCH_MAP&) {}
void ZORD_FITTER_DELAY_INFO_BUILDER::calculate_switch_delays(RC_SWITCH_MAP&, GID_SWITCH_MAP&, SWITCH_MAP&,
                                                             SWITCH_STATS_MAP&) {}
void ZORD_FITTER_DELAY_INFO_BUILDER::build_compressed_switch_maps(SWITCH_MAP&, GID_SWITCH_MAP&,
                                                                  RC_SWITCH_MAP&) {}
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_res_implicitly_driven_by_leims() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_leim_switch_additional_delays() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_lab_output_port_delays() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_test_route() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::output_node_sampling_stats() {}

int ZORD_FITTER_DELAY_INFO_BUILDER::get_num_leim_fanout_from_lab_or_local_line(unsigned int gid) const {
    return m_zord_route_timing_info->get_num_leim_fanout_from_lab_or_local_line(gid);
}

// Steps of the switch, periphery and report parts that node delays and wire classes call. Where the rule is
// short it is here in full; a step whose part is still to come answers as if its stage had found nothing:
// no multicorner type, no accepted route experiment.

void ZORD_FITTER_DELAY_INFO_BUILDER::print_re_summary(int total_count, int num_sampled, ZORD_DELAY max_delay,
                                                      ZORD_DELAY min_delay, ZORD_DELAY sum_delay) const {
    zord_fdi_msg_debug("total count = %d", total_count);
    zord_fdi_msg_debug("number of delays sampled = %d", num_sampled);
    if (total_count <= 0)
        return;
    zord_fdi_msg_debug("max delay = (%g, %g)", max_delay.rise_delay, max_delay.fall_delay);
    zord_fdi_msg_debug("min delay = (%g, %g)", min_delay.rise_delay, min_delay.fall_delay);
    zord_fdi_msg_debug("avg delay = (%g, %g)", sum_delay.rise_delay / static_cast<float>(total_count),
                       sum_delay.fall_delay / static_cast<float>(total_count));
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::should_include_in_multicorner_analysis(DEV_ELEMENT_ENUM) const {
    return false;
}

void ZORD_FITTER_DELAY_INFO_BUILDER::sample_multicorner_sampling_factors(unsigned int) {}

bool ZORD_FITTER_DELAY_INFO_BUILDER::switch_support_low_power_mode(DEV_ELEMENT_ENUM from_type,
                                                                   DEV_ELEMENT_ENUM to_type) const {
    ZORD_CHECK(m_switch_map != 0);
    auto const found = m_switch_map->find(ZORD_ELEM_PAIR(from_type, to_type));
    if (found == m_switch_map->end())
        return false;
    // The switch follows the power setting of the node that carries its delay.
    return found->second.is_front_delay_lumped ? m_pwr_dependent_re[from_type] : m_pwr_dependent_re[to_type];
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::path_support_low_power_mode(MEM_VECTOR<unsigned int>& path) const {
    ZORD_CHECK(m_switch_map != 0);
    if (path.size() == 1)
        return m_pwr_dependent_re[get_re_node_type(path.front())];
    for (std::size_t i = 1; i < path.size(); ++i)
        if (switch_support_low_power_mode(get_re_node_type(path[i - 1]), get_re_node_type(path[i])))
            return true;
    return false;
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::switch_delay_is_valid_for_sampling(unsigned int from_node,
                                                                        unsigned int to_node) const {
    ZORD_CHECK_MSG(from_node != DEV_ILLEGAL_GLOBAL_ID && to_node != DEV_ILLEGAL_GLOBAL_ID,
                   "from_node != DEV_ILLEGAL_GLOBAL_ID && to_node != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_ROUTE_ELEMENT const* const re_from = get_route_element(from_node);
    ZORD_ROUTE_ELEMENT const* const re_to = get_route_element(to_node);
    ZORD_CHECK(re_from != NULL && re_to != NULL);
    DEV_ELEMENT_ENUM const from_type = re_from->get_element_enum();
    DEV_ELEMENT_ENUM const to_type = re_to->get_element_enum();
    if (wire_type_can_be_buffered_across_large_blocks(from_type) &&
        wire_type_can_be_buffered_across_large_blocks(to_type) &&
        re_from->get_direction() == re_to->get_direction()) {
        // Two such wires must overlap or touch along the from wire's axis.
        bool const along_y = from_type == DEV_ELEMENT_ENUM{269} || from_type == DEV_ELEMENT_ENUM{275};
        int const from_start = along_y ? re_from->get_y() : re_from->get_x();
        int const to_start = along_y ? re_to->get_y() : re_to->get_x();
        if ((along_y || from_type == DEV_ELEMENT_ENUM{268}) &&
            (from_start + re_from->get_length() < to_start || to_start + re_to->get_length() < from_start))
            return false;
    }
    if (m_base_family_enum != DEV_FAMILY_ENUM{56})
        return true;
    if (m_internal_family_enum == DEV_FAMILY_ENUM{53} || m_internal_family_enum == DEV_FAMILY_ENUM{40} ||
        to_type != DEV_ELEMENT_ENUM{276})
        return true;
    return is_lab_position(re_to->get_x(), re_to->get_y());
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::is_gid_on_lab_location(unsigned int gid) const {
    ZORD_CHECK_MSG(gid != DEV_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_CHECK(m_place_info != NULL);
    ZORD_ROUTE_ELEMENT const* const re = get_route_element(gid);
    ZORD_CHECK(re != NULL);
    return m_place_info->get_global_id_at(DEV_ELEMENT_ENUM{227}, re->get_x(), re->get_y(), 0) !=
           DEV_ILLEGAL_GLOBAL_ID;
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::clkbuf_in_drives_a_clk_network(unsigned int) const {
    ZORD_FATAL("the clock-buffer fanout types are not known before the periphery wire types");
}

ZORD_FITTER_DELAY_INFO_BUILDER::ROUTE_EXPERIMENT::ROUTE_EXPERIMENT(bool add_long_line_driver)
    : m_add_long_line_driver(add_long_line_driver) {
    reset();
}

void ZORD_FITTER_DELAY_INFO_BUILDER::ROUTE_EXPERIMENT::reset() {
    bool const add_long_line_driver = m_add_long_line_driver;
    m_name = "UNKNOWN";
    MEM_VECTOR<DEV_ELEMENT_ENUM>().swap(m_route_elements);
    m_is_forbidden_driver_type.assign(DEV_ROUTING_SWITCH_MAX, false);
    m_fixed_length_re_type = DEV_ELEMENT_MAX;
    m_dx = m_dy = 0;
    m_idx_start = m_idx_end = OPEN;
    m_start_x = m_start_y = -1;
    m_check_end_offset = m_end_at_lab = false;
    m_add_long_line_driver = add_long_line_driver;
}

void ZORD_FITTER_DELAY_INFO_BUILDER::ROUTE_EXPERIMENT::add_single_re(DEV_ELEMENT_ENUM type, bool mark) {
    m_route_elements.push_back(type);
    if (!mark)
        return;
    int const index = static_cast<int>(m_route_elements.size()) - 1;
    if (m_idx_start == OPEN) {
        m_idx_start = index;
    } else {
        ZORD_CHECK(m_idx_end == OPEN);
        m_idx_end = index;
    }
}

void ZORD_FITTER_DELAY_INFO_BUILDER::ROUTE_EXPERIMENT::add_long_line_re(DEV_ELEMENT_ENUM type, bool mark) {
    if (!m_add_long_line_driver) {
        add_single_re(type, mark);
        return;
    }
    // A marked long line opens the measured segment at its driver and closes it at itself.
    bool const opens = m_idx_start == OPEN;
    add_single_re(DEV_ELEMENT_ENUM{510}, mark && opens);
    add_single_re(type, mark && !opens);
}

void ZORD_FITTER_DELAY_INFO_BUILDER::ROUTE_EXPERIMENT::add_re(DEV_ELEMENT_ENUM type, bool mark) {
    bool const long_line = type == DEV_ELEMENT_ENUM{267} || type == DEV_ELEMENT_ENUM{268} ||
                           type == DEV_ELEMENT_ENUM{273} || type == DEV_ELEMENT_ENUM{275};
    if (long_line)
        add_long_line_re(type, mark);
    else
        add_single_re(type, mark);
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::check_route_experiment(ROUTE_EXPERIMENT&) {
    return false;
}

void ZORD_FITTER_DELAY_INFO_BUILDER::set_current_route_experiment(ROUTE_EXPERIMENT& exp) {
    m_current_route_experiment = &exp;
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::find_sampling_path_for_route_experiment(int, bool) {
    return false;
}

short ZORD_FITTER_DELAY_INFO_BUILDER::DELAY_ID_MANAGER::get_delay_id(int delay_in_ps) {
    auto const found = m_delay_to_id_map.find(delay_in_ps);
    if (found != m_delay_to_id_map.end())
        return found->second;
    int const delay_size = static_cast<int>(m_pre_compress_switch_delay_lookup.size());
    ZORD_CHECK(delay_size >= 0 && delay_size <= MAX_DELAY_ID);
    m_pre_compress_switch_delay_lookup.push_back(static_cast<float>(delay_in_ps) * MIN_DELAY_RESOLUTION);
    m_delay_to_id_map.emplace(delay_in_ps, static_cast<short>(delay_size));
    return static_cast<short>(delay_size);
}

ZORD_DELAY ZORD_FITTER_DELAY_INFO_BUILDER::get_delay_from_id_pair(ZORD_DELAY_ID_PAIR id_pair) const {
    MEM_VECTOR<float> const& switch_delay_lookup = m_delay_id_manager.get_pre_compress_switch_delay_lookup();
    ZORD_CHECK(!switch_delay_lookup.empty());
    return {switch_delay_lookup[static_cast<std::size_t>(id_pair.rise_delay_id)],
            switch_delay_lookup[static_cast<std::size_t>(id_pair.fall_delay_id)]};
}
