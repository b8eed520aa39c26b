// The stages of build() and the queries of the frame whose own files are still to be written. Each stage
// here does nothing, so build() runs through its whole list; each query answers from the die's data as far
// as its rule needs no later stage. An entry leaves this file when its stage's file arrives.

#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "host/die/zord_die_info.h"

void ZORD_FITTER_DELAY_INFO_BUILDER::sample_periphery() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::cache_route_delays_sampled_using_constant_method(DEV_ELEMENT_ENUM) {}
void ZORD_FITTER_DELAY_INFO_BUILDER::cache_route_delays_sampled_using_all_method(DEV_ELEMENT_ENUM) {}
void ZORD_FITTER_DELAY_INFO_BUILDER::cache_route_delays_sampled_using_rc_method(DEV_ELEMENT_ENUM) {}
void ZORD_FITTER_DELAY_INFO_BUILDER::dump_wire_class_summary_to_disk(char const*) {}
void ZORD_FITTER_DELAY_INFO_BUILDER::dump_wire_class_evaluation_to_disk(char const*) {}
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_wire_class_based_switch_delays(RC_SWITCH_MAP&, SWITCH_MAP&,
                                                                           SWITCH_STATS_MAP&) {}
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

int ZORD_FITTER_DELAY_INFO_BUILDER::find_gid_path_for_re(unsigned int, MEM_VECTOR<unsigned int>& out_path,
                                                         bool, bool) const {
    out_path.clear();
    return OPEN;
}

unsigned int ZORD_FITTER_DELAY_INFO_BUILDER::get_best_full_length_fanout(unsigned int) const {
    return DEV_ILLEGAL_GLOBAL_ID;
}

DEV_ROUTING_SWITCH_ENUM ZORD_FITTER_DELAY_INFO_BUILDER::get_fanout_driver_type(unsigned int from_gid,
                                                                               unsigned int to_gid,
                                                                               int fanout_position) const {
    ZORD_ROUTE_TIMING_NODE const* const from = m_zord_route_timing_info->get_timing_node(from_gid);
    ZORD_ROUTE_TIMING_NODE const* const to = m_zord_route_timing_info->get_timing_node(to_gid);
    ZORD_CHECK(from != NULL && to != NULL);
    int const load_driver = from->get_load_idriver(fanout_position);
    ZORD_CHECK(load_driver < to->get_num_drivers());
    return to->get_driver_type(load_driver);
}

int ZORD_FITTER_DELAY_INFO_BUILDER::get_load_position_in_microns(unsigned int src_gid,
                                                                 unsigned int fanout_gid) const {
    ZORD_CHECK(src_gid != DEV_ILLEGAL_GLOBAL_ID);
    ZORD_CHECK(fanout_gid != DEV_ILLEGAL_GLOBAL_ID);
    ZORD_ROUTE_ELEMENT const* const src_re = get_route_element(src_gid);
    ZORD_CHECK(src_re != NULL);
    ZORD_ROUTE_TIMING_NODE const* const timing = m_zord_route_timing_info->get_timing_node(src_gid);
    for (int edge = 0; edge < src_re->get_num_edges(); ++edge)
        if (src_re->get_fanout_incl_purely_redundant_edges(edge) == fanout_gid) {
            int position = 0;
            if (timing)
                timing->get_load(edge, position);
            return position;
        }
    return -1;
}

int ZORD_FITTER_DELAY_INFO_BUILDER::get_num_leim_fanout_from_lab_or_local_line(unsigned int gid) const {
    return m_zord_route_timing_info->get_num_leim_fanout_from_lab_or_local_line(gid);
}
