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
