// Which routing-element types the builder samples, how and in which order; which types start and end a
// sample route; which switch types may not drive a recorded connection; and the architecture predicates
// that many stages share.
//
// Takes: the periphery set-up's wire types and periphery types, the routing graph, the placement grid.
// Leaves: m_element_info and its index map, the route source and sink sets, the forbidden switch types,
// the types that may start a switch route, and the sizes of the per-type delay stores.

#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fdi_wire_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_basic_info_keys.h"

#include <algorithm>
#include <initializer_list>

using namespace zord_fdi;

namespace {

using BUILDER = ZORD_FITTER_DELAY_INFO_BUILDER;

bool is_in(DEV_FAMILY_ENUM value, std::initializer_list<DEV_FAMILY_ENUM> families) {
    return std::find(families.begin(), families.end(), value) != families.end();
}

/// One row of the fixed list of sampled types.
struct SAMPLED_TYPE_ROW {
    DEV_ELEMENT_ENUM type;
    DEV_ELEMENT_ENUM fanin;
    DEV_ELEMENT_ENUM fanout;
    int length;
};

/// The rows of the logic-block outputs and the I/O inputs, sampled first, by the rc method, in phase 0.
constexpr SAMPLED_TYPE_ROW s_source_rows[] = {
    // type             fanin                fanout     length
    {LOCAL_LINE, DEV_ELEMENT_INVALID, DEV_ELEMENT_INVALID, 1},
    {LE_BUFFER, DEV_ELEMENT_INVALID, LAB_LINE, 1},
    {element(277), DEV_ELEMENT_INVALID, LAB_LINE, 1},
    {element(278), DEV_ELEMENT_INVALID, LAB_LINE, 1},
    {element(279), DEV_ELEMENT_INVALID, V4, 1},
    {element(280), DEV_ELEMENT_INVALID, LAB_LINE, 1},
    {element(590), DEV_ELEMENT_INVALID, LAB_LINE, 1},
    {element(709), DEV_ELEMENT_INVALID, LAB_LINE, 1},
    {IO_DATAIN, DEV_ELEMENT_INVALID, LAB_LINE, 1},
    {element(288), element(283), LAB_LINE, 1},
};
constexpr DEV_ELEMENT_ENUM s_unsampled_on_42_and_50 = element(590);

/// The types from which a sample route may start, and where it may end unless the family says otherwise.
constexpr DEV_ELEMENT_ENUM s_route_sources[] = {
    LOCAL_LINE,   LE_BUFFER,    element(277), element(278), element(279),
    element(280), element(590), element(709), IO_DATAIN,    element(288),
};
constexpr DEV_ELEMENT_ENUM s_family_48_sinks[] = {element(861), element(860), element(870), element(862)};

/// The long-line rows by base family: type, fanin, fanout and how the length is found.
enum LENGTH_RULE { LENGTH_EXTENSION_PLUS, LENGTH_MAX_WIRE, LENGTH_FIXED };
struct LONG_LINE_ROW {
    DEV_ELEMENT_ENUM type;
    DEV_ELEMENT_ENUM fanin;
    DEV_ELEMENT_ENUM fanout;
    LENGTH_RULE rule;
    int length;
};

/// Family 48's end types, all by the rc method with length 1.
struct END_ROW {
    DEV_ELEMENT_ENUM type;
    DEV_ELEMENT_ENUM fanin;
    DEV_ELEMENT_ENUM fanout;
    BUILDER::SETUP_PHASE_ENUM phase;
};
constexpr END_ROW s_family_48_end_rows[] = {
    {LEIM, LAB_LINE, element(864), BUILDER::SETUP_PHASE_1},
    {element(865), LEIM, element(862), BUILDER::SETUP_PHASE_1},
    {element(864), element(863), element(870), BUILDER::SETUP_PHASE_1},
    {element(863), LAB_CLOCK, element(864), BUILDER::SETUP_PHASE_1},
    {LAB_LINE, LE_BUFFER, element(870), BUILDER::SETUP_PHASE_1},
    {element(870), LAB_LINE, DEV_ELEMENT_INVALID, BUILDER::SETUP_PHASE_2},
    {element(861), element(864), DEV_ELEMENT_INVALID, BUILDER::SETUP_PHASE_2},
    {element(860), element(864), DEV_ELEMENT_INVALID, BUILDER::SETUP_PHASE_2},
    {element(862), element(864), DEV_ELEMENT_INVALID, BUILDER::SETUP_PHASE_2},
};

/// Switch types that drive no recorded connection, on the families that forbid them.
constexpr int s_common_forbidden_switches[] = {211, 212, 215, 222, 223, 224};

} // namespace

void ZORD_FITTER_DELAY_INFO_BUILDER::count_and_setup_dev_element_info_for_re_type(
    DEV_ELEMENT_ENUM type, DEV_ELEMENT_ENUM fanin_type, DEV_ELEMENT_ENUM fanout_type, bool check_fanin,
    bool check_fanout, SAMPLING_METHOD_ENUM sampling_method, int length, bool count_only, int& inout_counter,
    SETUP_PHASE_ENUM setup_phase) {
    if (m_zord_route_info->get_num_element(type) == 0)
        return;
    if (!count_only) {
        ZORD_CHECK(m_dev_elem_to_elem_idx_map.size() != 0);
        ZORD_CHECK(inout_counter < (int)m_element_info.size());
        ELEMENT_INFO& info = m_element_info[static_cast<std::size_t>(inout_counter)];
        info.m_re_type = type;
        info.m_preferred_fanin_type = fanin_type;
        info.m_preferred_fanout_type = fanout_type;
        info.m_num_nodes = m_zord_route_info->get_num_element(type);
        info.m_sampling_method = sampling_method;
        info.m_setup_phase = setup_phase;
        info.m_check_fanin = check_fanin;
        info.m_check_fanout = check_fanout;
        info.m_representative_full_length = length;
        info.m_maximum_length = length;
        m_dev_elem_to_elem_idx_map[static_cast<std::size_t>(type)] = inout_counter;
    }
    ++inout_counter;
}

void ZORD_FITTER_DELAY_INFO_BUILDER::count_and_setup_long_line_rows(bool count_only, int& counter,
                                                                    bool horizontal) {
    auto const [extension_h, extension_v] = get_long_line_extension_values();
    int const extension = horizontal ? extension_h : extension_v;
    MEM_VECTOR<LONG_LINE_ROW> rows;
    DEV_FAMILY_ENUM const base = m_base_family_enum;
    if (horizontal) {
        if (base == DEV_FAMILY_CORVANE)
            rows = {{H24, LONG_LINE_DRIVER, H4, LENGTH_EXTENSION_PLUS, 24}};
        else if (is_in(base, {DEV_FAMILY_HERON, DEV_FAMILY_IBIS, DEV_FAMILY_CAMPION}))
            rows = {{H24, H4, H4, LENGTH_EXTENSION_PLUS, 24}};
        else if (is_in(base, {DEV_FAMILY_AVOCET, DEV_FAMILY_GALDERMOOR, DEV_FAMILY_HAWFINCH}))
            rows = {{H20, LONG_LINE_DRIVER, H4, LENGTH_EXTENSION_PLUS, 20}};
        else if (base == DEV_FAMILY_FULMAR)
            rows = {{H24, LONG_LINE_DRIVER, H4, LENGTH_MAX_WIRE, 0},
                    {element(263), LE_BUFFER, LAB_LINE, LENGTH_MAX_WIRE, 0},
                    {element(265), LE_BUFFER, LAB_LINE, LENGTH_MAX_WIRE, 0},
                    {element(274), LONG_LINE_DRIVER, H4, LENGTH_MAX_WIRE, 0}};
        else if (base == DEV_FAMILY_OUZEL)
            rows = {{H24, H4, H4, LENGTH_FIXED, 24}};
        else
            ZORD_FATAL("unsupported architecture");
    } else {
        if (base == DEV_FAMILY_CORVANE)
            rows = {{V16, LONG_LINE_DRIVER, H4, LENGTH_EXTENSION_PLUS, 16},
                    {LONG_LINE_DRIVER, H4, H24, LENGTH_FIXED, 1}};
        else if (is_in(base, {DEV_FAMILY_HERON, DEV_FAMILY_IBIS, DEV_FAMILY_CAMPION}))
            rows = {{V16, H4, H4, LENGTH_EXTENSION_PLUS, 16}};
        else if (is_in(base, {DEV_FAMILY_AVOCET, DEV_FAMILY_GALDERMOOR, DEV_FAMILY_HAWFINCH}))
            rows = {{V12, LONG_LINE_DRIVER, H4, LENGTH_EXTENSION_PLUS, 12},
                    {LONG_LINE_DRIVER, H4, H20, LENGTH_FIXED, 1}};
        else if (base == DEV_FAMILY_FULMAR)
            rows = {{LONG_LINE_DRIVER, element(265), H24, LENGTH_FIXED, 1}};
        else if (base == DEV_FAMILY_OUZEL)
            rows = {{V16, H4, H4, LENGTH_FIXED, 16}};
        else
            ZORD_FATAL("unsupported architecture");
    }
    for (LONG_LINE_ROW const& row : rows) {
        int length = row.length;
        if (row.rule == LENGTH_EXTENSION_PLUS)
            length += extension;
        else if (row.rule == LENGTH_MAX_WIRE)
            length = max_wire_length(row.type);
        count_and_setup_dev_element_info_for_re_type(row.type, row.fanin, row.fanout, false, false,
                                                     SAMPLING_METHOD_RC, length, count_only, counter,
                                                     SETUP_PHASE_1);
    }
}

void ZORD_FITTER_DELAY_INFO_BUILDER::count_and_setup_end_rows(bool count_only, int& counter) {
    if (m_base_family_enum == DEV_FAMILY_FULMAR) {
        for (END_ROW const& row : s_family_48_end_rows)
            count_and_setup_dev_element_info_for_re_type(row.type, row.fanin, row.fanout, false, false,
                                                         SAMPLING_METHOD_RC, 1, count_only, counter,
                                                         row.phase);
        return;
    }
    count_and_setup_dev_element_info_for_re_type(LAB_LINE, LE_BUFFER, DEV_ELEMENT_INVALID, false, false,
                                                 SAMPLING_METHOD_RC, 1, count_only, counter, SETUP_PHASE_2);
}

int ZORD_FITTER_DELAY_INFO_BUILDER::count_and_setup_dev_element_info(bool count_only) {
    if (!count_only) {
        ZORD_CHECK(m_element_info.size() == 0);
        ZORD_CHECK(get_num_cached_dev_elements() > 0);
        m_element_info.assign(static_cast<std::size_t>(m_num_cached_dev_elements), ELEMENT_INFO{});
        ZORD_CHECK(m_dev_elem_to_elem_idx_map.size() == 0);
        m_dev_elem_to_elem_idx_map.assign(DEV_ELEMENT_MAX, OPEN);
    }
    auto const has_nodes = [this](DEV_ELEMENT_ENUM type) {
        return m_zord_route_info->get_num_element(type) > 0;
    };
    int counter = 0;
    auto const row = [&](DEV_ELEMENT_ENUM type, DEV_ELEMENT_ENUM fanin, DEV_ELEMENT_ENUM fanout,
                         SAMPLING_METHOD_ENUM method, int length, SETUP_PHASE_ENUM phase,
                         bool checks = false) {
        count_and_setup_dev_element_info_for_re_type(type, fanin, fanout, checks, checks, method, length,
                                                     count_only, counter, phase);
    };

    for (SAMPLED_TYPE_ROW const& source : s_source_rows) {
        if (source.type == s_unsampled_on_42_and_50 &&
            is_in(m_base_family_enum, {DEV_FAMILY_AVOCET, DEV_FAMILY_GALDERMOOR}))
            continue;
        row(source.type, source.fanin, source.fanout, SAMPLING_METHOD_RC, source.length, SETUP_PHASE_0);
    }
    for (periphery_re_type_info const& periphery : m_periphery_re_type_info) {
        SETUP_PHASE_ENUM const phase = periphery.is_src    ? SETUP_PHASE_0
                                       : periphery.is_sink ? SETUP_PHASE_2
                                                           : SETUP_PHASE_1;
        row(periphery.re_type, periphery.preferred_fanin_re_type, periphery.preferred_fanout_re_type,
            SAMPLING_METHOD_ALL, 0, phase);
    }
    for (std::size_t type = 0; type < m_wire_type.size(); ++type)
        if (m_wire_type[type] == WIRE_TYPE_INTERFACE)
            row(element(static_cast<int>(type)), DEV_ELEMENT_INVALID, DEV_ELEMENT_INVALID, SAMPLING_METHOD_RC,
                1, SETUP_PHASE_0);

    // The clock chain into the logic block.
    DEV_ELEMENT_ENUM spine_fanin = element(293);
    if (has_nodes(CLOCK_SPINE_FEED))
        spine_fanin = CLOCK_SPINE_FEED;
    else if (is_in(m_base_family_enum,
                   {DEV_FAMILY_AVOCET, DEV_FAMILY_FULMAR, DEV_FAMILY_GALDERMOOR, DEV_FAMILY_HAWFINCH}))
        spine_fanin = element(612);
    else if (is_in(m_internal_family_enum, {DEV_FAMILY_YARROW, DEV_FAMILY_LAPWING}))
        spine_fanin = element(292);
    row(CLOCK_SPINE, spine_fanin, has_nodes(LAB_CLOCK) ? LAB_CLOCK : LAB_LINE, SAMPLING_METHOD_ALL, 0,
        SETUP_PHASE_1);
    if (has_nodes(LAB_CLOCK) && has_nodes(LAB_CLOCK_BUFFER)) {
        row(LAB_CLOCK, CLOCK_SPINE, LAB_CLOCK_BUFFER, SAMPLING_METHOD_RC, 1, SETUP_PHASE_1);
        row(LAB_CLOCK_BUFFER, LAB_CLOCK, LAB_LINE, SAMPLING_METHOD_RC, 1, SETUP_PHASE_1);
    }
    if (has_nodes(LAB_CLOCK) && !has_nodes(LAB_CLOCK_BUFFER))
        row(LAB_CLOCK, CLOCK_SPINE, LAB_LINE, SAMPLING_METHOD_RC, 1, SETUP_PHASE_1);
    if (has_nodes(CLOCK_SPINE_FEED))
        row(CLOCK_SPINE_FEED, element(293), CLOCK_SPINE, SAMPLING_METHOD_RC, 1, SETUP_PHASE_1);

    // The core wires.
    bool const checks = is_in(m_base_family_enum, {DEV_FAMILY_HERON, DEV_FAMILY_CAMPION, DEV_FAMILY_OUZEL})
                            ? false
                            : !m_use_new_sampling_path_construction;
    row(H4, LE_BUFFER, LAB_LINE, SAMPLING_METHOD_RC, 4, SETUP_PHASE_1, checks);
    row(H8, LE_BUFFER, LAB_LINE, SAMPLING_METHOD_RC, 8, SETUP_PHASE_1);
    count_and_setup_long_line_rows(count_only, counter, true);
    row(V4, LE_BUFFER, LAB_LINE, SAMPLING_METHOD_RC, max_wire_length(V4), SETUP_PHASE_1, checks);
    row(V8, LE_BUFFER, LAB_LINE, SAMPLING_METHOD_RC, max_wire_length(V8), SETUP_PHASE_1);
    count_and_setup_long_line_rows(count_only, counter, false);
    row(element(283), IO_DATAIN, element(288), SAMPLING_METHOD_RC, max_wire_length(element(283)),
        SETUP_PHASE_1);
    count_and_setup_end_rows(count_only, counter);

    if (count_only)
        return counter;

    int const nx = m_place_info->get_nx();
    int const ny = m_place_info->get_ny();
    set_preferred_length_for_re_type(H24, std::min(nx - 3, 24));
    set_preferred_length_for_re_type(H20, std::min(nx - 3, 20));
    set_preferred_length_for_re_type(V16, std::min(ny - 3, 16));
    set_preferred_length_for_re_type(V12, std::min(ny - 3, 12));
    set_preferred_length_for_re_type(V4, 4);

    for (ELEMENT_INFO& info : m_element_info) {
        int const nelem = m_zord_route_info->get_num_element(info.m_re_type);
        ZORD_CHECK(nelem > 0);
        info.m_num_nodes = nelem;
    }
    ZORD_CHECK(get_num_cached_dev_elements() > 0);
    m_cached_all_route_delay.resize(static_cast<std::size_t>(get_num_cached_dev_elements()));
    m_wire_classifications.resize(static_cast<std::size_t>(get_num_cached_dev_elements()));
    return counter;
}

int ZORD_FITTER_DELAY_INFO_BUILDER::max_wire_length(DEV_ELEMENT_ENUM type) {
    ZORD_CHECK_MSG(m_zord_die_info, "m_zord_die_info");
    ZORD_CHECK_MSG(m_zord_die_info->get_route_timing_info(), "m_zord_die_info->get_route_timing_info()");
    ZORD_CHECK_MSG(m_zord_route_info, "m_zord_route_info");
    ZORD_ROUTE_TIMING_INFO const* const timing = m_zord_die_info->get_route_timing_info();
    int const count = m_zord_route_info->get_num_element(type);
    int longest = 0;
    for (int index = 0; index < count; ++index)
        longest = std::max(
            longest, timing->get_timing_node(m_zord_route_info->get_global_id(type, index)).get_length());
    return longest;
}

std::pair<int, int> ZORD_FITTER_DELAY_INFO_BUILDER::get_long_line_extension_values() const {
    int horizontal = 0;
    int vertical = 0;
    for (ZORD_BLK_TYPE_INFO const* const type : m_place_info->get_blk_type_info_list())
        for (ZORD_BLK_PHYSICAL_IMPLEMENTATION const* const implementation :
             type->get_physical_implementation_list()) {
            ZORD_CHECK_MSG(implementation != 0, "phys_impl != 0");
            horizontal = std::max<int>(horizontal, implementation->get_horizontal_extension());
            vertical = std::max<int>(vertical, implementation->get_vertical_extension());
        }
    if (m_internal_family_enum == DEV_FAMILY_FULMAR) {
        horizontal += 5;
        vertical += 5;
    }
    return {horizontal, vertical};
}

void ZORD_FITTER_DELAY_INFO_BUILDER::set_preferred_length_for_re_type(DEV_ELEMENT_ENUM type, int length) {
    int const index = get_element_index(type);
    if (index != OPEN)
        m_element_info[static_cast<std::size_t>(index)].m_representative_full_length = length;
}

void ZORD_FITTER_DELAY_INFO_BUILDER::alloc_and_load_basic_building_data() {
    ZORD_CHECK(m_is_route_src.size() == 0);
    ZORD_CHECK(m_is_route_sink.size() == 0);
    m_is_route_src.resize(DEV_ELEMENT_MAX, false);
    m_is_route_sink.resize(DEV_ELEMENT_MAX, false);
    for (DEV_ELEMENT_ENUM const source : s_route_sources)
        m_is_route_src.set_value(source, true);
    m_is_route_sink.set_value(LOCAL_LINE, true);
    if (m_internal_family_enum == DEV_FAMILY_FULMAR)
        for (DEV_ELEMENT_ENUM const sink : s_family_48_sinks)
            m_is_route_sink.set_value(sink, true);
    else
        m_is_route_sink.set_value(LAB_LINE, true);
    for (periphery_re_type_info const& periphery : m_periphery_re_type_info) {
        m_is_route_src.set_value(periphery.re_type, periphery.is_src);
        m_is_route_sink.set_value(periphery.re_type, periphery.is_sink);
    }
    for (std::size_t type = 0; type < m_wire_type.size(); ++type)
        if (m_wire_type[type] == WIRE_TYPE_INTERFACE) {
            m_is_route_src.set_value(static_cast<unsigned>(type), true);
            m_is_route_sink.set_value(static_cast<unsigned>(type), true);
        }
}

void ZORD_FITTER_DELAY_INFO_BUILDER::alloc_and_load_forbidden_switch_types() {
    ZORD_CHECK(m_is_forbidden_driver_type.size() == 0);
    m_is_forbidden_driver_type.resize(DEV_ROUTING_SWITCH_MAX, false);
    m_forbidden_driver_exceptions.assign(DEV_ROUTING_SWITCH_MAX, MEM_SET<DEV_ELEMENT_ENUM>{});
    bool common = false;
    if (is_in(m_internal_family_enum,
              {DEV_FAMILY_CORVANE, DEV_FAMILY_DUNLIN, DEV_FAMILY_AVOCET, DEV_FAMILY_DIPPER, DEV_FAMILY_EIDER,
               DEV_FAMILY_FULMAR, DEV_FAMILY_GALDERMOOR, DEV_FAMILY_HAWFINCH})) {
        m_is_forbidden_driver_type.set_value(LAB_CLOCK_ONLY_SWITCH, true);
        m_forbidden_driver_exceptions[LAB_CLOCK_ONLY_SWITCH].insert(LAB_CLOCK);
        common = true;
    } else if (is_in(m_internal_family_enum, {DEV_FAMILY_YARROW, DEV_FAMILY_LAPWING})) {
        common = true;
    }
    if (common)
        for (int const switch_type : s_common_forbidden_switches)
            m_is_forbidden_driver_type.set_value(static_cast<unsigned>(switch_type), true);
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::is_driver_forbidden(DEV_ROUTING_SWITCH_ENUM switch_type,
                                                         DEV_ELEMENT_ENUM type) const {
    if (switch_type < 0 || static_cast<unsigned>(switch_type) >= m_is_forbidden_driver_type.size() ||
        !m_is_forbidden_driver_type.get_value(switch_type))
        return false;
    return !m_forbidden_driver_exceptions[static_cast<std::size_t>(switch_type)].contains(type);
}

void ZORD_FITTER_DELAY_INFO_BUILDER::alloc_and_load_data_for_special_cases() {
    ZORD_CHECK(m_src_re_good_for_switch_sampling.empty());
    m_src_re_good_for_switch_sampling.resize(DEV_ELEMENT_MAX, true);
    int fewest_nodes = 0;
    if (is_in(m_internal_family_enum,
              {DEV_FAMILY_HERON, DEV_FAMILY_JUNIPER, DEV_FAMILY_CAMPION, DEV_FAMILY_GODWIT}))
        fewest_nodes = 5;
    else if (m_internal_family_enum == DEV_FAMILY_IBIS)
        fewest_nodes = 3;
    if (fewest_nodes == 0)
        return;
    for (std::size_t type = 0; type < m_wire_type.size(); ++type)
        if (m_wire_type[type] == WIRE_TYPE_PERIPHERY &&
            m_zord_route_info->get_num_element(element(static_cast<int>(type))) < fewest_nodes)
            m_src_re_good_for_switch_sampling.set_value(static_cast<unsigned>(type), false);
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::RE_TYPE_COMPARE::operator()(int a, int b) const {
    ZORD_CHECK(a >= 0 && a < static_cast<int>(m_fdi_builder->m_element_info.size()));
    ZORD_CHECK(b >= 0 && b < static_cast<int>(m_fdi_builder->m_element_info.size()));
    auto const key = [this](int index) {
        ELEMENT_INFO const& info = m_fdi_builder->m_element_info[static_cast<std::size_t>(index)];
        return static_cast<int>(static_cast<unsigned>(info.m_setup_phase) << 24) - info.m_num_nodes;
    };
    return key(a) < key(b);
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::arch_may_have_unconnected_lims() const {
    return is_in(m_base_family_enum, {DEV_FAMILY_HERON, DEV_FAMILY_IBIS, DEV_FAMILY_AVOCET,
                                      DEV_FAMILY_CAMPION, DEV_FAMILY_GALDERMOOR, DEV_FAMILY_HAWFINCH});
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::arch_has_iqbus_loops() const {
    return is_in(m_internal_family_enum, {DEV_FAMILY_DUNLIN, DEV_FAMILY_AVOCET, DEV_FAMILY_CAMPION,
                                          DEV_FAMILY_DIPPER, DEV_FAMILY_EIDER, DEV_FAMILY_GALDERMOOR});
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::use_alm() const {
    ZORD_CHECK(m_dev_device != 0);
    DEV_BASIC_INFO const* const dev_basic_info = m_dev_device->get_basic_info();
    ZORD_CHECK(dev_basic_info != 0);
    if (!dev_basic_info->is_valid_int_enum(DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP))
        return false;
    int const kind = dev_basic_info->get_int_data(DEV_BASIC_INFO_INT_SUB_LOCATIONS_PER_GROUP);
    return kind == 4 || kind == 6;
}

DB_INPUT_PORT_TYPE ZORD_FITTER_DELAY_INFO_BUILDER::get_fastest_lut_input_port() const {
    return static_cast<DB_INPUT_PORT_TYPE>(use_alm() ? 17 : 15);
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::wire_type_can_be_buffered_across_large_blocks(
    DEV_ELEMENT_ENUM type) const {
    return type == H24 || type == V4 || type == V16;
}

unsigned int ZORD_FITTER_DELAY_INFO_BUILDER::get_lab_gid_at(int x, int y) const {
    return m_place_info->get_global_id(LAB_BLOCK, x, y, m_use_lab_z_index ? 0 : -1);
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::is_lab_position(int x, int y) const {
    return get_lab_gid_at(x, y) != static_cast<unsigned int>(OPEN);
}
