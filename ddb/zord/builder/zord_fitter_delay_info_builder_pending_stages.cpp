// The stages of build() and the queries of the frame whose own files are still to be written. Each stage
// here does nothing, so build() runs through its whole list; each query answers from the die's data as far
// as its rule needs no later stage. An entry leaves this file when its stage's file arrives.

#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "host/die/zord_die_info.h"

int ZORD_FITTER_DELAY_INFO_BUILDER::get_num_leim_fanout_from_lab_or_local_line(unsigned int gid) const {
    return m_zord_route_timing_info->get_num_leim_fanout_from_lab_or_local_line(gid);
}
