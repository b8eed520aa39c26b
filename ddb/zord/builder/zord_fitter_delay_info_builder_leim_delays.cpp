// Local-input-mux delays: how much slower each LUT data input is than the preferred one, and the switches
// from the local input mux into the types that it drives without a routing switch of their own.
//
// A data input's adjustment is the delay of a LAB line of the sampling LAB that feeds the input's local input
// mux, timed into the LUT cell through that input, less the same LAB line timed through the preferred input;
// the fastest input of each half so gets 0. Each implicitly driven type gets one two-node route, from the
// first local input mux of the die to the first node of the type, timed and stored like every other sampled
// route of the pass; the switch delay calculation turns it into the type pair's delay. The routes go to the
// cache in the first pass and are replayed from it, in stored order, whenever the cache holds them.
//
// How many local input muxes a LAB line or local line feeds is read from the count tables of the route-block
// interfaces: the table of the interface at the line's position, for the line's type, at the line's index.
// The tables list the lines of one position, and a routing element's index counts the elements of its type
// at its position, so the index finds the line's own count.
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_time_route.h"
#include "ddb/zord/builder/zord_tim_interface.h"
#include "ddb/zord/cache/zord_fdi_cache.h"
#include "ddb/zord/model/zord_fitter_delay_info_body.h"
#include "host/die/zord_die_info.h"

#include <algorithm>
#include <memory>
#include <string>

using namespace zord_fdi;

namespace {

constexpr DB_INPUT_PORT_TYPE FIRST_DATA_INPUT = DB_IPORT_DATAA;
constexpr int MAX_DATA_INPUTS = 6;
constexpr DEV_FAMILY_ENUM s_lut_cell_families[] = {DEV_FAMILY_HERON, DEV_FAMILY_IBIS, DEV_FAMILY_CAMPION};
/// The text that names the local input mux of data inputs A to F, with ALMs and without.
constexpr char const* s_alm_aliases[MAX_DATA_INPUTS] = {"A", "B", "DC0", "DC1", "E0", "F0"};
constexpr char const* s_lut_aliases[MAX_DATA_INPUTS] = {"A", "B", "C", "D", nullptr, nullptr};
/// A mux whose name holds this feeds no data input of the cell.
constexpr char const* s_unused_mux_mark = "-1";

/// The name of the node of that type and index in the interface's node groups; empty when it has none.
std::string const& node_group_name(ZORD_ROUTE_BLOCK_INTERFACE const& interface, DEV_ELEMENT_ENUM type,
                                   short index) {
    static std::string const none;
    auto const& group = interface.get_node_group(type);
    return index >= 0 && static_cast<std::size_t>(index) < group.size() &&
                   group[static_cast<std::size_t>(index)]
               ? group[static_cast<std::size_t>(index)]->get_name()
               : none;
}

} // namespace

ZORD_DELAY ZORD_FITTER_DELAY_INFO_BUILDER::sample_specific_leim_delay(unsigned int lab,
                                                                      DB_INPUT_PORT_TYPE port) {
    bool const alm = use_alm();
    int const input = port - FIRST_DATA_INPUT;
    char const* const alias =
        input >= 0 && input < MAX_DATA_INPUTS ? (alm ? s_alm_aliases : s_lut_aliases)[input] : nullptr;
    ZORD_CHECK_MSG(alias != nullptr, "iter != map.end()");
    bool const lut_cell = alm || std::find(std::begin(s_lut_cell_families), std::end(s_lut_cell_families),
                                           m_base_family_enum) != std::end(s_lut_cell_families);
    DEV_ELEMENT_ENUM const cell = lut_cell ? LUT_CELL : LOGIC_CELL;

    ZORD_ROUTE_BLOCK_INTERFACE const* const lim_interface =
        m_zord_route_info->get_block_interface(ZORD_BLOCK_INTERFACE_TYPE_LIM, "LAB");
    ZORD_CHECK(lim_interface != 0);
    ZORD_ROUTE_BLOCK_INTERFACE const* const leim_interface =
        m_zord_route_info->get_block_interface(ZORD_BLOCK_INTERFACE_TYPE_LEIM, "LAB");
    ZORD_CHECK(leim_interface != 0);

    auto const& lab_lines = lim_interface->get_node_group(LAB_LINE);
    std::size_t const num_lims = lab_lines.size();
    bool found = false;
    std::size_t ilim = 0;
    for (; ilim < num_lims && !found; ++ilim) {
        ZORD_ROUTE_BLOCK_INTERFACE_NODE const* const lim_interface_node = lab_lines[ilim];
        ZORD_CHECK(lim_interface_node != 0);
        for (ZORD_ROUTE_BLOCK_INTERFACE_NODE::FANOUT const& fanout : lim_interface_node->get_fanout_list()) {
            std::string const& name = node_group_name(*leim_interface, fanout.element, fanout.index);
            if (name.find(alias) != std::string::npos && name.find(s_unused_mux_mark) == std::string::npos) {
                found = true;
                break;
            }
        }
    }
    ZORD_CHECK(found);
    --ilim;
    ZORD_CHECK(ilim < num_lims);

    ZORD_PLACE_BLOCK const* const block = m_place_info->get_place_block(lab);
    ZORD_CHECK(block != NULL);
    unsigned int const gid =
        m_zord_route_info->get_global_id(LAB_LINE, block->get_x(), block->get_y(), 0, static_cast<int>(ilim));

    m_tim_interface_ptr->restore_preferred_subblock_and_port_types();
    ROUTE path;
    int position = -1;
    ZORD_DELAY const default_delay =
        get_delay_of_re_with_path(gid, false, false, false, path, position, false);
    m_tim_interface_ptr->set_preferred_port_types_override(cell, COMB_OUT, port);
    ZORD_DELAY const new_delay = get_delay_of_re_with_path(gid, false, false, false, path, position, false);
    ZORD_CHECK(new_delay.is_legal());
    ZORD_DELAY const extra_leim_delay(new_delay.rise_delay - default_delay.rise_delay,
                                      new_delay.fall_delay - default_delay.fall_delay);
    ZORD_CHECK(extra_leim_delay.is_legal());
    return extra_leim_delay;
}

void ZORD_FITTER_DELAY_INFO_BUILDER::sample_leim_switch_additional_delays() {
    int const num_inputs = get_fastest_lut_input_port() - (FIRST_DATA_INPUT - 1);
    ZORD_DELAY delays[MAX_DATA_INPUTS];
    unsigned int const lab = find_best_lab_for_sampling();
    for (int i = 0; i < num_inputs; ++i)
        delays[i] = sample_specific_leim_delay(lab, static_cast<DB_INPUT_PORT_TYPE>(FIRST_DATA_INPUT + i));

    // Each half separately: the fastest input of the half becomes 0.
    float min_rise = 1e30f;
    float min_fall = 1e30f;
    for (int i = 0; i < num_inputs; ++i) {
        min_rise = std::min(min_rise, delays[i].rise_delay);
        min_fall = std::min(min_fall, delays[i].fall_delay);
    }
    for (int i = 0; i < num_inputs; ++i) {
        delays[i] = {delays[i].rise_delay - min_rise, delays[i].fall_delay - min_fall};
        m_delays->set_leim_switch_adjustment_delay(static_cast<DB_INPUT_PORT_TYPE>(FIRST_DATA_INPUT + i),
                                                   delays[i], m_current_sampling_power_mode);
    }
    zord_fdi_msg_debug("%s", "");
    for (int i = 0; i < num_inputs; ++i)
        zord_fdi_msg_debug("LEIM switch additional delay for DB_DATA_%c is (%g,%g)", 'A' + i,
                           static_cast<double>(delays[i].rise_delay),
                           static_cast<double>(delays[i].fall_delay));
    m_tim_interface_ptr->restore_preferred_subblock_and_port_types();
}

void ZORD_FITTER_DELAY_INFO_BUILDER::sample_res_implicitly_driven_by_leims() {
    auto const time_and_store = [this](ROUTE const& route) {
        TIMED_ROUTE const timed = time_route(route);
        store_sampled_route(convert_delay_tree_to_sampled_route(timed.root()));
    };
    if (m_fdi_cache && m_fdi_cache->get_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_LEIMDRIVEN_SWITCH)) {
        for (ZORD_FDI_CACHE_OBJECT* const object :
             m_fdi_cache->get_objects(ZORD_FDI_CACHE_TYPE_PATH_LEIMDRIVEN_SWITCH)) {
            ZORD_FDI_PATH* const path = object->cast_to_path();
            ZORD_CHECK(path != 0 && path->cast_to_leimdriven_switch() != 0);
            time_and_store(path->m_path);
        }
        return;
    }
    for (unsigned type = 0; type < m_is_re_implicitly_driven_by_leim.size(); ++type) {
        if (!m_is_re_implicitly_driven_by_leim[type])
            continue;
        ROUTE const route{m_zord_route_info->get_global_id(LEIM, 0),
                          m_zord_route_info->get_global_id(element(static_cast<int>(type)), 0)};
        time_and_store(route);
        if (m_fdi_cache) {
            auto cached = std::make_unique<ZORD_FDI_PATH_LEIMDRIVEN_SWITCH>();
            cached->m_path = route;
            m_fdi_cache->add_object(cached.release());
        }
    }
    if (m_fdi_cache)
        m_fdi_cache->set_cache_type_loaded(ZORD_FDI_CACHE_TYPE_PATH_LEIMDRIVEN_SWITCH);
}

int ZORD_FITTER_DELAY_INFO_BUILDER::get_num_leim_fanout_from_lab_or_local_line(unsigned int gid) const {
    ZORD_ROUTE_ELEMENT const* const re = get_route_element(gid);
    ZORD_CHECK(re != 0);
    DEV_ELEMENT_ENUM const re_type = re->get_element_enum();
    ZORD_CHECK(re_type == DEV_ELEMENT_LAB_LINE || re_type == DEV_ELEMENT_LOCAL);
    // The count of its node, by its index at its coordinate, in the interface there.
    int const x = re->get_x();
    int const y = re->get_y();
    if (x < 0 || static_cast<std::size_t>(x) >= m_rb_iface_at_coord.size() || y < 0 ||
        static_cast<std::size_t>(y) >= m_rb_iface_at_coord[static_cast<std::size_t>(x)].size())
        return 0;
    ZORD_ROUTE_BLOCK_INTERFACE const* const interface =
        m_rb_iface_at_coord[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    if (!interface)
        return 0;
    auto const counts = m_rb_iface_num_leim_fanouts.find({interface, re_type});
    if (counts == m_rb_iface_num_leim_fanouts.end())
        return 0;
    int const index = re->get_index();
    if (index < 0 || static_cast<std::size_t>(index) >= counts->second.size())
        return 0;
    return counts->second[static_cast<std::size_t>(index)];
}
