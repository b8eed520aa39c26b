// Switch sampling types, special switches and the rules that the switch steps share.
//
// The body answers a switch query by the pair of nodes, of types or of wire classes; which one is decided
// here per type pair that the die can connect. The set-up adds the connections that no ordinary route
// covers (into the register clock, from the local input mux, into the clock buffer), and the special
// switch step times them with a two-node route each. The predicates say when a measured switch is valid for
// sampling and whether a switch or a route takes part in the low-power pass.
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_time_route.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/die/zord_die_info.h"

using namespace zord_fdi;

namespace {

constexpr int WIRE_TYPE_PERIPHERY = 3;

/// Whether the matrix connects from to to; a matrix, or a row, that was never sized connects nothing.
bool connects(MEM_VECTOR<VTL_BOOL_VECTOR> const& matrix, unsigned from, unsigned to) {
    return from < matrix.size() && to < matrix[from].size() && matrix[from][to];
}

bool holds(VTL_BOOL_VECTOR const& bits, unsigned i) {
    return i < bits.size() && bits[i];
}

constexpr DEV_FAMILY_ENUM s_family_without_register_clock_switches = DEV_FAMILY_FULMAR;
/// Base families whose LAB line drives the clock buffer input directly.
constexpr DEV_FAMILY_ENUM s_lab_line_to_clkbuf_families[] = {DEV_FAMILY_IBIS, DEV_FAMILY_CORVANE};
/// The base family whose LAB lines take no switch from outside a LAB position, and its internal families
/// that are exempt.
constexpr DEV_FAMILY_ENUM s_lab_position_family = DEV_FAMILY_OUZEL;
constexpr DEV_FAMILY_ENUM s_lab_position_exempt_families[] = {DEV_FAMILY_LAPWING, DEV_FAMILY_YARROW};

template <std::size_t N>
bool is_one_of(DEV_FAMILY_ENUM family, DEV_FAMILY_ENUM const (&families)[N]) {
    for (DEV_FAMILY_ENUM const each : families)
        if (each == family)
            return true;
    return false;
}

} // namespace

void ZORD_FITTER_DELAY_INFO_BUILDER::setup_additional_switch_sampling_data() {
    ZORD_CHECK(m_place_info != 0);
    m_is_re_implicitly_driven_by_leim.assign(DEV_ELEMENT_MAX, false);
    auto const connect = [this](DEV_ELEMENT_ENUM from, DEV_ELEMENT_ENUM to) {
        ZORD_CHECK_MSG(m_chip_conn_matrix.size() == DEV_ELEMENT_MAX,
                       "m_chip_conn_matrix.size() == DEV_ELEMENT_MAX");
        m_chip_conn_matrix[from].set_value(to, true);
    };
    auto const has_nodes = [this](DEV_ELEMENT_ENUM type) {
        return m_zord_route_info->get_num_element(type) != 0;
    };

    for (ZORD_BLK_TYPE_INFO const* const blk_type_info : m_place_info->get_blk_type_info_list()) {
        ZORD_CHECK(blk_type_info != 0);
        for (ZORD_BLK_PHYSICAL_IMPLEMENTATION const* const phys_impl :
             blk_type_info->get_physical_implementation_list()) {
            ZORD_CHECK(phys_impl != 0);
            for (ZORD_BLK_PORT_INFO const& port : phys_impl->get_ports()) {
                if (port.get_type() != ZORD_BLK_PORT_INFO::TYPE_IMPLICITLY_DRIVEN)
                    continue;
                DEV_ELEMENT_ENUM const element = port.get_element_enum();
                if (element == DEV_ELEMENT_INVALID || !has_nodes(element) ||
                    m_wire_type.size() <= static_cast<std::size_t>(element) || m_wire_type[element] == 0)
                    continue;
                m_is_re_implicitly_driven_by_leim.set_value(element, true);
                connect(LEIM, element);
            }
        }
    }
    if (m_base_family_enum != s_family_without_register_clock_switches && has_nodes(REGISTER_CLOCK)) {
        connect(LAB_SECTOR, REGISTER_CLOCK);
        if (has_nodes(LAB_CLOCK))
            connect(LAB_CLOCK, REGISTER_CLOCK);
    }
    if (is_one_of(m_base_family_enum, s_lab_line_to_clkbuf_families))
        connect(LAB_LINE, CLKBUF_IN);
}

void ZORD_FITTER_DELAY_INFO_BUILDER::setup_elem_pair_switch_type_map() const {
    // Pairs that connect only through a transitive type: f drives m and m drives t.
    MEM_VECTOR<VTL_BOOL_VECTOR> through_transitive(DEV_ELEMENT_MAX, VTL_BOOL_VECTOR(DEV_ELEMENT_MAX));
    for (unsigned mid = 0; mid < DEV_ELEMENT_MAX; ++mid) {
        if (!holds(m_is_transitive_re, mid))
            continue;
        MEM_VECTOR<unsigned> reached;
        for (unsigned to = 0; to < DEV_ELEMENT_MAX; ++to)
            if (connects(m_chip_conn_matrix, mid, to))
                reached.push_back(to);
        for (unsigned from = 0; from < DEV_ELEMENT_MAX; ++from)
            if (connects(m_chip_conn_matrix, from, mid))
                for (unsigned const to : reached)
                    through_transitive[from].set_value(to, true);
    }

    ZORD_FITTER_DELAY_INFO_BODY::ELEM_PAIR_SWITCH_TYPE_MAP switch_type_map;
    bool const exhaustive = m_sampling_controls.exhaustive_switch_sampling;
    for (unsigned from = 0; from < DEV_ELEMENT_MAX; ++from) {
        if (holds(m_is_transitive_re, from))
            continue;
        for (unsigned to = 0; to < DEV_ELEMENT_MAX; ++to) {
            if (holds(m_is_transitive_re, to))
                continue;
            if (!connects(m_chip_conn_matrix, from, to) && !connects(m_periphery_conn_matrix, from, to) &&
                !through_transitive[from][to])
                continue;
            ZORD_ELEM_PAIR const pair(element(static_cast<int>(from)), element(static_cast<int>(to)));
            if (m_wire_type[from] == WIRE_TYPE_PERIPHERY && m_wire_type[to] == WIRE_TYPE_PERIPHERY) {
                switch_type_map[pair] = ZORD_SWITCH_SAMPLING_TYPE_GID;
                continue;
            }
            int const from_type_idx = m_dev_elem_to_elem_idx_map[from];
            int const to_type_idx = m_dev_elem_to_elem_idx_map[to];
            ZORD_CHECK(from_type_idx != OPEN && to_type_idx != OPEN);
            bool rc = false;
            if (exhaustive)
                rc = holds(m_is_wc_switch_src, from) && holds(m_is_wc_switch_dest, to);
            else
                rc = m_element_info[static_cast<std::size_t>(from_type_idx)].m_sampling_method ==
                         SAMPLING_METHOD_RC &&
                     m_element_info[static_cast<std::size_t>(to_type_idx)].m_sampling_method ==
                         SAMPLING_METHOD_RC;
            switch_type_map[pair] = rc ? ZORD_SWITCH_SAMPLING_TYPE_RC : ZORD_SWITCH_SAMPLING_TYPE_RE;
        }
    }
    m_delays->set_elem_pair_switch_type_map(switch_type_map);
}

void ZORD_FITTER_DELAY_INFO_BUILDER::sample_re_to_re_switch(DEV_ELEMENT_ENUM from_re, DEV_ELEMENT_ENUM to_re,
                                                            bool locate_from_first) {
    ZORD_CHECK(m_zord_route_info->get_num_element(from_re) != 0 &&
               m_zord_route_info->get_num_element(to_re) != 0);
    DEV_ELEMENT_ENUM const anchor_type = locate_from_first ? from_re : to_re;
    DEV_ELEMENT_ENUM const other_type = locate_from_first ? to_re : from_re;
    unsigned const anchor = m_zord_route_info->get_global_id(anchor_type, 0);
    ZORD_ROUTE_ELEMENT const* const route_element = get_route_element(anchor);
    ZORD_CHECK(route_element != NULL);
    unsigned const other =
        m_zord_route_info->get_global_id(other_type, route_element->get_x(), route_element->get_y(), 0, 0);
    unsigned const from_gid = locate_from_first ? anchor : other;
    unsigned const to_gid = locate_from_first ? other : anchor;
    ZORD_CHECK(from_gid != DEV_ILLEGAL_GLOBAL_ID && to_gid != DEV_ILLEGAL_GLOBAL_ID);

    TIMED_ROUTE const timed = time_route(ROUTE{from_gid, to_gid});
    store_sampled_route(convert_delay_tree_to_sampled_route(timed.root()));
}

void ZORD_FITTER_DELAY_INFO_BUILDER::sample_special_re_to_re_switches() {
    if (m_base_family_enum != s_family_without_register_clock_switches &&
        m_zord_route_info->get_num_element(REGISTER_CLOCK) != 0) {
        sample_re_to_re_switch(LAB_SECTOR, REGISTER_CLOCK, false);
        if (m_zord_route_info->get_num_element(LAB_CLOCK) != 0)
            sample_re_to_re_switch(LAB_CLOCK, REGISTER_CLOCK, false);
    }
    if (is_one_of(m_base_family_enum, s_lab_line_to_clkbuf_families))
        sample_re_to_re_switch(LAB_LINE, CLKBUF_IN, false);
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
        bool const along_y = from_type == V4 || from_type == V16;
        int const from_start = along_y ? re_from->get_y() : re_from->get_x();
        int const to_start = along_y ? re_to->get_y() : re_to->get_x();
        if ((along_y || from_type == H24) &&
            (from_start + re_from->get_length() < to_start || to_start + re_to->get_length() < from_start))
            return false;
    }
    if (m_base_family_enum != s_lab_position_family)
        return true;
    if (is_one_of(m_internal_family_enum, s_lab_position_exempt_families) || to_type != LAB_LINE)
        return true;
    return is_lab_position(re_to->get_x(), re_to->get_y());
}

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
