// Timing one route: the single-fanout tree from its source cell through the route to its sink cell,
// annotated under timing model 0, and the route's nodes with their own delays read back off the tree.
#include "ddb/zord/builder/zord_fitter_delay_info_builder_time_route.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"

#include "host/timing/tim_delay_tree_node.h"

ZORD_FITTER_DELAY_INFO_BUILDER::TIMED_ROUTE ZORD_FITTER_DELAY_INFO_BUILDER::time_route(ROUTE const& path) {
    ZORD_CHECK(m_tim_interface_ptr != 0);
    return TIMED_ROUTE(m_tim_interface_ptr, path);
}

ZORD_FITTER_DELAY_INFO_BUILDER::SAMPLED_ROUTE
ZORD_FITTER_DELAY_INFO_BUILDER::convert_delay_tree_to_sampled_route(s_tim_delay_tree_node* root) const {
    int const num_res = m_tim_interface_ptr->get_num_res_in_tree(root);
    SAMPLED_ROUTE sampled_route(static_cast<std::size_t>(std::max(num_res, 0)),
                                {static_cast<unsigned>(OPEN), ZORD_DELAY::ILLEGAL_ZORD_DELAY});
    s_tim_delay_tree_node const* node = root;
    ZORD_CHECK(node->num_children == 1);
    if (num_res < 1)
        return sampled_route;
    node = node->children[0];
    for (auto& [gid, delay] : sampled_route) {
        ZORD_CHECK_MSG(node != NULL && node->gid != ZORD_ILLEGAL_GLOBAL_ID,
                       "node != NULL && node->gid != DEV_ILLEGAL_GLOBAL_ID");
        gid = node->gid;
        delay = m_tim_interface_ptr->get_delay_for_re(node, false);
        ZORD_CHECK(node->num_children == 1);
        node = node->children[0];
    }
    return sampled_route;
}
