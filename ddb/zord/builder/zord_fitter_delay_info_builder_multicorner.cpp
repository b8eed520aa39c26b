// Multicorner scaling factors: a few representative routes timed under both timing models.
//
// The body's delays are sampled under timing model 0. The whole route through a node of an included type,
// from its source to its sink, is timed under both models and the pair goes to the body, which turns it
// into the scaling factors of the route type for the current power-tile setting. A body that serves
// several operating conditions takes only the model-0 delay and computes the factors when it is loaded.
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_time_route.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/die/zord_die_info.h"

namespace {

using ROUTE_TYPE = ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_TYPE;

struct MULTICORNER_TYPE {
    int re_type;
    ROUTE_TYPE route_type;
};

/// The types included in the analysis, with their route type.
constexpr MULTICORNER_TYPE s_multicorner_types[] = {
    {43, ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL},
    {45, ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL},
    {264, ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL},
    {266, ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL},
    {267, ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL},
    {268, ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL},
    {269, ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL},
    {272, ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL},
    {273, ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL},
    {275, ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL},
    {283, ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_LOCAL},
    {294, ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_GLOBAL},
};

MULTICORNER_TYPE const* find_multicorner_type(DEV_ELEMENT_ENUM type) {
    for (MULTICORNER_TYPE const& each : s_multicorner_types)
        if (each.re_type == type)
            return &each;
    return nullptr;
}

} // namespace

bool ZORD_FITTER_DELAY_INFO_BUILDER::should_include_in_multicorner_analysis(DEV_ELEMENT_ENUM type) const {
    return find_multicorner_type(type) != nullptr;
}

ZORD_FITTER_DELAY_INFO::SCALING_FACTOR_ROUTE_TYPE
ZORD_FITTER_DELAY_INFO_BUILDER::find_scaling_factor_route_type(DEV_ELEMENT_ENUM type) const {
    MULTICORNER_TYPE const* const found = find_multicorner_type(type);
    if (!found)
        ZORD_FATAL("Unexpected re type");
    return found->route_type;
}

void ZORD_FITTER_DELAY_INFO_BUILDER::sample_multicorner_sampling_factors(unsigned int gid) {
    ZORD_CHECK_MSG(gid != DEV_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_CHECK_MSG(is_element_valid_for_sampling(gid), "is_element_valid_for_sampling( gid )");
    ROUTE path;
    find_gid_path_for_re(gid, path, true, true);
    ZORD_CHECK(path.size() != 0);
    DEV_ELEMENT_ENUM const type = get_re_node_type(gid);
    zord_fdi_msg_debug("\t Including into multicorner scaling factor calculation: %s",
                       dstr_get_debug_string(type));

    TIMED_ROUTE const timed = time_route(path);
    ZORD_DELAY const default_delay =
        m_tim_interface_ptr->get_delay_for_single_fanout_delay_tree(timed.root());
    m_tim_interface_ptr->annotate_delay_tree(timed.root(), DAT_FAST_MODEL);
    ZORD_DELAY const min_delay = m_tim_interface_ptr->get_delay_for_single_fanout_delay_tree(timed.root());
    ZORD_CHECK(default_delay.is_legal());
    ZORD_CHECK(default_delay.rise_delay != 0.0 && default_delay.fall_delay != 0.0);
    ZORD_CHECK(min_delay.is_legal());
    ZORD_CHECK(min_delay.rise_delay != 0.0 && min_delay.fall_delay != 0.0);

    ROUTE_TYPE const route_type = find_scaling_factor_route_type(type);
    if (m_has_multiple_operating_conditions)
        m_delays->add_scaling_factor_computation_data(route_type, m_current_sampling_power_mode,
                                                      default_delay);
    else
        m_delays->update_scaling_factors_with_delays(route_type, m_current_sampling_power_mode, default_delay,
                                                     min_delay, m_sampling_controls.has_risefall_support);
}
