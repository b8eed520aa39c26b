// Stage "setup_periphery_sampling_data", first step: every routing-element type gets its wire type by a
// fixed, family-dependent rule set, later rules over earlier ones. Takes the device's element descriptors,
// the families and the number of elements of each type; leaves m_wire_type and
// m_use_route_block_interface_info. Also the small rules that periphery sampling consults, and the
// clock-buffer queries of wire sampling.
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/dev/model/dev_location.h"
#include "ddb/zord/builder/zord_fdi_wire_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <vector>

namespace {

using FAMILIES = std::initializer_list<int>;

bool is_in(FAMILIES families, DEV_FAMILY_ENUM family) {
    return std::ranges::find(families, static_cast<int>(family)) != families.end();
}

constexpr int s_core_types[] = {43, 263, 264, 265, 266, 267, 268, 269, 272, 273, 274, 275, 276, 283, 288};
constexpr int s_core_types_of_family_48[] = {532, 860, 861, 862, 863, 864, 865, 870};
constexpr int s_core_types_of_every_family[] = {510, 196};
/// Block types whose port elements are core wires; the port elements of any other block are periphery.
constexpr int s_core_block_types[] = {163, 227, 259, 260, 261, 262, 397, 699};

/// The two groups of internal families: which interfaces come from a fixed list, which from the mapping
/// of block ports to interface types.
constexpr FAMILIES s_listed_interface_families = {12, 52, 56};
constexpr FAMILIES s_mapped_interface_families = {6, 7, 14, 15, 16, 40, 42, 44, 46, 47, 48, 49, 50, 51, 53};
constexpr int s_listed_interfaces[] = {304, 305, 306, 307, 308, 309, 310, 311, 358, 370, 371, 372, 373};
constexpr int s_mapped_group_interfaces[] = {370, 371, 373, 374, 516};

constexpr int s_periphery_types_of_every_family[] = {289, 302, 312};
constexpr int s_late_core_types[] = {294, 560, 657, 659};

/// One entry of the block-port mapping: for the base families, a port of a block type is served by an
/// interface type.
struct PORT_INTERFACE {
    FAMILIES base_families;
    int block_type;
    int port_type;
    int interface_type;
};

constexpr FAMILIES s_every = {};

// clang-format off
PORT_INTERFACE const s_port_interfaces[] = {
    {s_every, 163, 71, 309}, {s_every, 163, 72, 310}, {s_every, 163, 21, 304}, {s_every, 163, 69, 305},
    {s_every, 163, 66, 305}, {s_every, 163, 19, 311}, {s_every, 163, 70, 307}, {s_every, 163, 67, 306},
    {s_every, 27, 195, 359}, {s_every, 27, 196, 360},
    {{6}, 163, 269, 523},
    {{15}, 50, 179, 349}, {{15}, 50, 71, 332}, {{15}, 50, 376, 343}, {{15}, 50, 177, 61}, {{15}, 50, 372, 561},
    {{6}, 50, 178, 331}, {{6}, 50, 71, 332}, {{6}, 50, 180, 334}, {{6}, 50, 184, 339}, {{6}, 50, 377, 545},
    {{6}, 50, 182, 336}, {{6}, 50, 179, 349}, {{6}, 50, 183, 338}, {{6}, 50, 55, 330},
    {{14, 42, 44, 50, 51}, 50, 55, 330},
    {{6, 15}, 511, 177, 512}, {{6, 15}, 511, 272, 514},
    {{6, 15}, 396, 268, 471}, {{6, 15}, 396, 267, 470}, {{6, 15}, 396, 7, 472}, {{6, 15}, 396, 21, 473},
    {{6, 15}, 392, 262, 401}, {{6, 15}, 392, 7, 399}, {{6, 15}, 392, 257, 400},
    {{15}, 535, 379, 542}, {{15}, 535, 380, 544},
    {{6}, 66, 206, 318}, {{6}, 66, 207, 324}, {{6}, 66, 189, 323}, {{6}, 66, 188, 322}, {{6}, 66, 187, 321},
    {{6}, 66, 72, 317}, {{6}, 67, 231, 326},
    {{6}, 393, 261, 409}, {{6}, 393, 260, 408}, {{6}, 393, 259, 407}, {{6}, 393, 257, 405}, {{6}, 393, 258, 406},
    {{6}, 393, 7, 404},
    {{6}, 548, 388, 552}, {{6}, 548, 389, 553}, {{6}, 548, 385, 549}, {{6}, 548, 386, 551}, {{6}, 548, 387, 550},
    {{6}, 394, 369, 527}, {{6}, 394, 370, 526}, {{6}, 394, 280, 529}, {{6}, 394, 1, 525}, {{6}, 394, 371, 528},
};
// clang-format on

/// The LAB's interface locations are "-1_A", "-1_B" and so on, each served by one interface type.
constexpr int s_lab_location_interface = 358;
constexpr FAMILIES s_six_lab_location_families = {6, 42, 50, 51, 56};

/// By base family, the types that periphery sampling ignores whatever the rules above gave them.
struct IGNORED_TYPES {
    FAMILIES base_families;
    std::initializer_list<int> types;
};
IGNORED_TYPES const s_ignored_types[] = {
    {{56}, {196, 312, 412, 440, 447}},
    {{6}, {300, 312, 341, 342}},
    {{50, 42}, {590}},
    {{14, 44}, {353}},
};
/// Dropped on base family 50 when the basic info's INT key 41 is 1.
constexpr int s_optional_type_of_family_50 = 767;
/// Base family 48 keeps only these.
constexpr std::pair<int, int> s_family_48_kept_ranges[] = {
    {43, 43},   {45, 45},   {263, 269}, {272, 276}, {278, 278}, {280, 280}, {289, 289}, {291, 296},
    {358, 358}, {510, 510}, {532, 533}, {560, 560}, {609, 614}, {657, 660}, {860, 865}, {870, 870},
};

/// Types that never start a periphery route.
constexpr int s_non_starting_types[] = {298, 299, 467, 533, 658};

/// Fixed preferred fan-in and fan-out types by base family.
struct PREFERRED_OVERRIDE {
    FAMILIES base_families;
    int type;
    bool fanin;
    int value;
};
PREFERRED_OVERRIDE const s_preferred_overrides[] = {
    {{6, 14, 15, 44}, 289, false, 513}, {{6, 14, 15, 44}, 513, true, 289}, {{42, 50}, 467, true, 592},
    {{42, 50}, 467, false, 705},        {{42, 50}, 700, true, 750},        {{42, 50}, 700, false, 705},
    {{42, 50}, 702, true, 69},          {{42, 50}, 702, false, 703},       {{42, 50}, 750, false, 749},
    {{42, 50}, 751, false, 749},        {{42, 50}, 752, false, 749},       {{42, 50}, 753, false, 749},
    {{42, 50}, 754, false, 749},        {{42, 50}, 755, false, 749},
};

constexpr DEV_ELEMENT_ENUM s_clkbuf_in = DEV_ELEMENT_CLKBUF_IN;
constexpr DEV_ELEMENT_ENUM s_clkbuf_out = DEV_ELEMENT_ENUM{515};
/// Fanout types through which a clock buffer drives a clock network; 612 does not.
constexpr int s_clock_network_types[] = {292, 293, 609, 610, 611, 613, 614};

constexpr DEV_BASIC_INFO_INT_DATA_ENUM s_family_50_option_key = DEV_BASIC_INFO_INT_DATA_ENUM{41};

} // namespace

void ZORD_FITTER_DELAY_INFO_BUILDER::assign_wire_types_for_periphery_sampling() {
    zord_fdi_msg_debug("%s", "assigning wire types");
    zord_fdi_msg_debug("%s", "");
    m_wire_type.resize(DEV_ELEMENT_MAX, WIRE_TYPE_UNKNOWN);
    auto const set = [this](auto const& types, WIRE_TYPE_ENUM wire_type) {
        for (int const type : types)
            m_wire_type[static_cast<std::size_t>(type)] = wire_type;
    };

    set(s_core_types, WIRE_TYPE_CORE);
    if (m_internal_family_enum == DEV_FAMILY_FULMAR)
        set(s_core_types_of_family_48, WIRE_TYPE_CORE);
    set(s_core_types_of_every_family, WIRE_TYPE_CORE);

    // Port elements of blocks: core next to a core block, periphery next to any other.
    for (DEV_ELEMENT_DESC const* const desc :
         m_dev_device->get_basic_info()->get_body()->get_element_descs()) {
        if (!desc->is_valid_int_enum(DEV_ELEMENT_DESC_INT_BLOCK_TYPE) ||
            !desc->get_bool_data(DEV_ELEMENT_DESC_BOOL_IS_BLOCK_ROUTING) ||
            !desc->is_valid_bool_enum(DEV_ELEMENT_DESC_BOOL_SERVES_BLOCK_PORT) ||
            !desc->get_bool_data(DEV_ELEMENT_DESC_BOOL_SERVES_BLOCK_PORT))
            continue;
        int const block = desc->get_int_data(DEV_ELEMENT_DESC_INT_BLOCK_TYPE);
        bool const core = std::ranges::find(s_core_block_types, block) != std::end(s_core_block_types);
        m_wire_type[desc->get_element_enum()] = core ? WIRE_TYPE_CORE : WIRE_TYPE_PERIPHERY;
    }

    if (is_in(s_listed_interface_families, m_internal_family_enum)) {
        m_use_route_block_interface_info = false;
        set(s_listed_interfaces, WIRE_TYPE_INTERFACE);
    } else if (is_in(s_mapped_interface_families, m_internal_family_enum)) {
        m_use_route_block_interface_info = true;
        set(s_mapped_group_interfaces, WIRE_TYPE_INTERFACE);
        for (int const type : mapped_interface_types())
            m_wire_type[static_cast<std::size_t>(type)] = WIRE_TYPE_INTERFACE;
    } else {
        ZORD_FATAL("Unsupported architecture");
    }

    set(s_periphery_types_of_every_family, WIRE_TYPE_PERIPHERY);
    set(s_late_core_types, WIRE_TYPE_CORE);
    if (is_in({DEV_FAMILY_AVOCET, DEV_FAMILY_GALDERMOOR, DEV_FAMILY_HAWFINCH}, m_base_family_enum)) {
        m_wire_type[532] = WIRE_TYPE_INTERFACE;
        m_wire_type[330] = WIRE_TYPE_PERIPHERY;
    } else if (is_in({DEV_FAMILY_HERON, DEV_FAMILY_CAMPION}, m_base_family_enum)) {
        m_wire_type[532] = WIRE_TYPE_INTERFACE;
    }

    // What the die has and no rule names is periphery; what the die lacks is ignored.
    for (int type = 0; type < DEV_ELEMENT_MAX; ++type) {
        int& wire_type = m_wire_type[static_cast<std::size_t>(type)];
        if (m_zord_route_info->get_num_element(static_cast<DEV_ELEMENT_ENUM>(type)) > 0)
            wire_type = wire_type == WIRE_TYPE_UNKNOWN ? WIRE_TYPE_PERIPHERY : wire_type;
        else
            wire_type = WIRE_TYPE_UNKNOWN;
    }

    for (IGNORED_TYPES const& ignored : s_ignored_types)
        if (is_in(ignored.base_families, m_base_family_enum))
            set(ignored.types, WIRE_TYPE_UNKNOWN);
    if (m_base_family_enum == DEV_FAMILY_GALDERMOOR) {
        DEV_BASIC_INFO const* const basic_info = m_dev_device->get_basic_info();
        if (basic_info->is_valid_int_enum(s_family_50_option_key) &&
            basic_info->get_int_data(s_family_50_option_key) == 1)
            m_wire_type[s_optional_type_of_family_50] = WIRE_TYPE_UNKNOWN;
    }
    if (m_base_family_enum == DEV_FAMILY_FULMAR)
        for (int type = 0; type < DEV_ELEMENT_MAX; ++type) {
            bool const kept = std::ranges::any_of(s_family_48_kept_ranges, [type](auto const& range) {
                return type >= range.first && type <= range.second;
            });
            if (!kept)
                m_wire_type[static_cast<std::size_t>(type)] = WIRE_TYPE_UNKNOWN;
        }
}

MEM_VECTOR<int> ZORD_FITTER_DELAY_INFO_BUILDER::mapped_interface_types() const {
    // Keyed by (block type, port type), and for the LAB by (227, location name); a later entry for a key
    // replaces an earlier one. Only the interface types matter here; the keys say which port each serves.
    MEM_MAP<std::pair<int, std::string>, int> mapping;
    for (PORT_INTERFACE const& entry : s_port_interfaces)
        if (entry.base_families.size() == 0 || is_in(entry.base_families, m_base_family_enum))
            mapping[{entry.block_type, std::to_string(entry.port_type)}] = entry.interface_type;
    char const last_letter = is_in(s_six_lab_location_families, m_base_family_enum) ? 'F' : 'D';
    for (char letter = 'A'; letter <= last_letter; ++letter)
        mapping[{static_cast<int>(DEV_ELEMENT_LAB), fmt::format("-1_{}", letter)}] = s_lab_location_interface;
    MEM_VECTOR<int> types;
    for (auto const& [key, interface_type] : mapping)
        types.push_back(interface_type);
    return types;
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::re_can_be_periphery_starting_point(DEV_ELEMENT_ENUM type) const {
    return std::ranges::find(s_non_starting_types, static_cast<int>(type)) == std::end(s_non_starting_types);
}

void ZORD_FITTER_DELAY_INFO_BUILDER::override_periphery_re_preferred_fanin_fanout_types(
    MEM_VECTOR<periphery_re_type_info>& info) const {
    for (PREFERRED_OVERRIDE const& row : s_preferred_overrides) {
        if (!is_in(row.base_families, m_base_family_enum))
            continue;
        periphery_re_type_info& record = info[static_cast<std::size_t>(row.type)];
        (row.fanin ? record.preferred_fanin_re_type : record.preferred_fanout_re_type) =
            static_cast<DEV_ELEMENT_ENUM>(row.value);
    }
}

DEV_ELEMENT_ENUM
ZORD_FITTER_DELAY_INFO_BUILDER::get_fanout_type_for_clkbuf_in(unsigned int clkbuf_in_gid) const {
    ZORD_CHECK_MSG(clkbuf_in_gid != DEV_ILLEGAL_GLOBAL_ID, "clkbuf_in_gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_CHECK_MSG(get_re_node_type(clkbuf_in_gid) == s_clkbuf_in,
                   "get_re_node_type (clkbuf_in_gid) == DEV_ELEMENT_CLKBUF_IN");
    ZORD_CHECK_MSG(m_zord_die_info != NULL, "m_zord_die_info != NULL");
    DEV_LOCATION location;
    m_zord_die_info->get_location(clkbuf_in_gid, location);
    DEV_LOCATION out_location = location;
    out_location[DEV_LOCATION_INDEX] = 0;
    DEV_DEVICE const* const device = DMGR_UTILITY::get_current_device();
    DEV_BASIC_INFO const* const basic_info = device ? device->get_basic_info() : nullptr;
    ZORD_CHECK_MSG(basic_info != NULL, "basic_info != NULL");
    DEV_ELEMENT_DESC const* const clkbuf_out_elem_desc = basic_info->get_element_by_enum(s_clkbuf_out);
    ZORD_CHECK_MSG(clkbuf_out_elem_desc != NULL, "clkbuf_out_elem_desc != NULL");
    unsigned const clkbuf_out_gid = m_zord_die_info->get_global_id(out_location, clkbuf_out_elem_desc);
    ZORD_CHECK_MSG(clkbuf_out_gid != DEV_ILLEGAL_GLOBAL_ID, "clkbuf_out_gid != DEV_ILLEGAL_GLOBAL_ID");
    std::vector<unsigned> fanouts;
    m_zord_die_info->get_fanout_global_ids(clkbuf_out_gid, fanouts);
    // An output that drives nothing drives no clock network; its first fanout does not exist.
    if (fanouts.empty())
        return DEV_ELEMENT_INVALID;
    DEV_ELEMENT_DESC const* const fanout_desc = m_zord_die_info->get_element_desc(fanouts.front());
    return fanout_desc ? fanout_desc->get_element_enum() : DEV_ELEMENT_INVALID;
}

bool ZORD_FITTER_DELAY_INFO_BUILDER::clkbuf_in_drives_a_clk_network(unsigned int clkbuf_in_gid) const {
    ZORD_CHECK_MSG(clkbuf_in_gid != DEV_ILLEGAL_GLOBAL_ID, "clkbuf_in_gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_CHECK_MSG(get_re_node_type(clkbuf_in_gid) == s_clkbuf_in,
                   "get_re_node_type (clkbuf_in_gid) == DEV_ELEMENT_CLKBUF_IN");
    int const fanout_type = get_fanout_type_for_clkbuf_in(clkbuf_in_gid);
    return std::ranges::find(s_clock_network_types, fanout_type) != std::end(s_clock_network_types);
}
