// The stages of build() and the queries of the frame whose own files are still to be written. Each stage
// here does nothing, so build() runs through its whole list; each query answers from the die's data as far
// as its rule needs no later stage. An entry leaves this file when its stage's file arrives.

#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "host/die/zord_die_info.h"

void ZORD_FITTER_DELAY_INFO_BUILDER::assign_wire_types_for_periphery_sampling() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::compute_periphery_sampling_data() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_periphery() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::setup_rb_iface_data() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_leim_switch_additional_delays() {}
void ZORD_FITTER_DELAY_INFO_BUILDER::sample_lab_output_port_delays() {}

int ZORD_FITTER_DELAY_INFO_BUILDER::get_num_leim_fanout_from_lab_or_local_line(unsigned int gid) const {
    return m_zord_route_timing_info->get_num_leim_fanout_from_lab_or_local_line(gid);
}

// Steps of the periphery parts that node delays and wire classes call.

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
