// Wire-class switch tables and segment sampling.
//
// A wire-class switch leads from a wire of one class to a wire of another, perhaps through one transitive
// element (a mux); its delay is kept per (source class, destination class). The tables here say which
// types take part, where each wire is driven from (for load positions), and how one segment is timed on a
// whole route and booked: the switch delay for the class pair, the type-pair statistics, the partial-wire
// delay of the source wire at its load position, and the occurrence count of the pair.
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_time_route.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder_to_picoseconds.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "host/die/zord_route_info.h"

#include <algorithm>

namespace {

// Gathering and timing of wire-class switches share the tables that set_wc_switch_info() fills
// once, after the element info is ready and before any segment is timed. A caller hands segments
// to process_wc_based_route_segment(), which either just counts a usable one or has it timed and
// books the results in the caller's maps. Timing extends the segment to a whole route and takes
// the switch delay as what a node measures beyond its own sampled delay. The counts and first
// segments collected on the way are what a later selection of class pairs works from.
constexpr int s_wc_switch_src_types[] = {43,  45,  264, 266, 267, 268, 269, 272,
                                         273, 275, 276, 277, 278, 279, 280, 301};
// Not the full set: set_wc_switch_info() adds the types whose wire type is WIRE_TYPE_INTERFACE.
constexpr int s_wc_switch_dest_types[] = {264, 266, 267, 268, 269, 272, 273, 275, 276, 510};
// Nodes of these types get a driver record, and as sources they add their extra delay to a
// wire-class switch.
constexpr int s_wire_with_length_types[] = {264, 266, 267, 268, 269, 272, 273, 275, 276, 510};
constexpr int WIRE_TYPE_INTERFACE = 2;
/// The one type pair whose switch delay never includes the source wire's extra delay.
ZORD_ELEM_PAIR const H4_TO_LAB_LINE{zord_fdi::H4, zord_fdi::LAB_LINE};

// Turns a list into a bit per element type, so membership is a single lookup. Each listed number
// must be below DEV_ELEMENT_MAX.
template <std::size_t N>
VTL_BOOL_VECTOR type_set(int const (&types)[N]) {
    VTL_BOOL_VECTOR bits(DEV_ELEMENT_MAX, false);
    for (int const type : types)
        bits.set_value(static_cast<unsigned>(type), true);
    return bits;
}

// Subtracts rise from rise and fall from fall; the result is negative where the measured delay is
// the smaller one.
ZORD_DELAY difference(ZORD_DELAY const& measured, ZORD_DELAY const& annotated) {
    return {measured.rise_delay - annotated.rise_delay, measured.fall_delay - annotated.fall_delay};
}

} // namespace

// A type beyond the end of the table reads as 0, so callers may ask about any element type.
int ZORD_FITTER_DELAY_INFO_BUILDER::get_wire_type_of(DEV_ELEMENT_ENUM type) const {
    auto const index = static_cast<std::size_t>(type);
    return index < m_wire_type.size() ? m_wire_type[index] : 0;
}

// Meant to run once per builder: the checks demand that the four tables are still empty. It sets
// up the type sets first, because the driver loop below uses m_is_wire_with_length to decide which
// types get records.
void ZORD_FITTER_DELAY_INFO_BUILDER::set_wc_switch_info() {
    ZORD_CHECK(m_driver_info.size() == 0);
    ZORD_CHECK(m_is_wc_switch_src.size() == 0);
    ZORD_CHECK(m_is_wc_switch_dest.size() == 0);
    ZORD_CHECK(m_is_wire_with_length.size() == 0);
    m_driver_info.resize(static_cast<std::size_t>(m_num_cached_dev_elements));
    m_is_wc_switch_src = type_set(s_wc_switch_src_types);
    m_is_wc_switch_dest = type_set(s_wc_switch_dest_types);
    m_is_wire_with_length = type_set(s_wire_with_length_types);
    for (unsigned type = 0; type < DEV_ELEMENT_MAX; ++type)
        if (get_wire_type_of(static_cast<DEV_ELEMENT_ENUM>(type)) == WIRE_TYPE_INTERFACE)
            m_is_wc_switch_dest.set_value(type, true);

    ZORD_CHECK(m_element_info.size() > 0);
    for (std::size_t idx = 0; idx < m_element_info.size(); ++idx) {
        ELEMENT_INFO const& info = m_element_info[idx];
        // Types outside the set keep an empty driver list, so a lookup by node index is valid only
        // for wires with length.
        if (!m_is_wire_with_length[info.m_re_type])
            continue;
        MEM_VECTOR<SWITCH_DRIVER_INFO>& drivers = m_driver_info[idx];
        drivers.assign(static_cast<std::size_t>(info.m_num_nodes), SWITCH_DRIVER_INFO{});
        for (int index = 0; index < info.m_num_nodes; ++index) {
            ZORD_ROUTE_ELEMENT const* const re =
                get_route_element(m_zord_route_info->get_global_id(info.m_re_type, index));
            ZORD_CHECK(re != NULL);
            int const x = re->get_x();
            int const y = re->get_y();
            int const length = re->get_length();
            SWITCH_DRIVER_INFO& driver = drivers[static_cast<std::size_t>(index)];
            // Columns are stored doubled so that a position between two columns stays an integer:
            // an even value 2 * x is column x, an odd one lies half a column further. The doubled
            // value must fit in a short, which limits columns to 16383.
            switch (re->get_direction()) {
            case 0:
                driver.driver_x2 = static_cast<short>(2 * x), driver.driver_y = static_cast<short>(y);
                break;
            case 1:
                // The half column after the last one, x + length - 1: x = 10 and length = 4 give
                // 27, that is 13.5.
                driver.driver_x2 = static_cast<short>(2 * (x + length - 1) + 1);
                driver.driver_y = static_cast<short>(y);
                break;
            case 2:
                // The half column before x: x = 10 gives 19, that is 9.5.
                driver.driver_x2 = static_cast<short>(2 * x - 1), driver.driver_y = static_cast<short>(y);
                break;
            case 3:
                // Here the column is the half one after x, and the row is the one before y; the
                // next case uses row y + length instead, so y = 5 and length = 4 give 4 here and 9
                // there.
                driver.driver_x2 = static_cast<short>(2 * x + 1);
                driver.driver_y = static_cast<short>(y - 1);
                break;
            case 4:
                driver.driver_x2 = static_cast<short>(2 * x + 1);
                driver.driver_y = static_cast<short>(y + length);
                break;
            case 7: ZORD_FATAL("invalid direction");
            default: ZORD_FATAL("Unrecognized DEV_DIRECTION_ENUM");
            }
            driver.direction = re->get_direction();
            driver.length = static_cast<short>(length);
        }
    }
}

// Answers without building or timing a route. It follows the lookup chains from both ends of the
// segment and tests the total length and the two route ends. A missing chain or too many nodes
// gives false.
bool ZORD_FITTER_DELAY_INFO_BUILDER::is_good_wire_class_based_switch(ROUTE const& segment) const {
    // The route that join_segment() would build, known by its ends and its length alone: the chip-wide
    // gathering asks this of every switch of the die.
    ZORD_CHECK(!segment.empty());
    LOOKUP_CHAIN const prefix = follow_lookup_chain(segment.front(), false);
    if (prefix.num_nodes == OPEN)
        return false;
    // The prefix chain includes the segment's front node and the suffix chain its back node, so
    // each shared node must be counted once. A prefix of 4, a segment of 3 and a suffix of 5 give
    // 3 + 3 - 1 = 5, then 10 nodes in all.
    int const num_nodes_before = prefix.num_nodes - 1;
    int num_nodes = num_nodes_before + static_cast<int>(segment.size()) - 1;
    // A route already too long is refused before the second chain is followed.
    if (num_nodes > MAX_ROUTE_NODES)
        return false;
    LOOKUP_CHAIN const suffix = follow_lookup_chain(segment.back(), true);
    if (suffix.num_nodes == OPEN)
        return false;
    num_nodes += suffix.num_nodes;
    return num_nodes <= MAX_ROUTE_NODES &&
           are_route_ends_valid_for_delay_sampling(prefix.end, suffix.end, true, true, num_nodes_before);
}

// Times one segment within a full route and derives its switch delay. On success first_node_idx
// tells where the segment starts in sampled_route, which the caller needs to read the source
// wire's delay. On false no switch delay has been set, so the caller must not use it.
bool ZORD_FITTER_DELAY_INFO_BUILDER::sample_wire_class_based_switch(
    ROUTE segment, short src_wcid, short dest_wcid, int paths_counter, bool wc_switch, bool partial_wire,
    bool type_pair, SWITCH_MAP& switch_map, int& first_node_idx, SAMPLED_ROUTE& sampled_route,
    ZORD_DELAY& switch_delay) {
    (void)src_wcid, (void)dest_wcid, (void)partial_wire, (void)type_pair;
    unsigned const first = segment.front();
    unsigned const last = segment.back();
    ZORD_ELEM_PAIR const switch_id(get_re_node_type(first), get_re_node_type(last));
    int num_nodes_before = 0;
    ROUTE const route = join_segment(segment, first_node_idx, num_nodes_before);
    if (route.empty() || !is_path_valid_for_delay_sampling(route, true, true, num_nodes_before))
        return false;
    {
        // The block ends the life of the timed route as soon as it is converted; the rest works on
        // sampled_route alone.
        TIMED_ROUTE const timed = time_route(route);
        sampled_route = convert_delay_tree_to_sampled_route(timed.root());
    }
    if (paths_counter % 100 == 0)
        zord_fdi_msg_debug("sampling path %d", paths_counter + 1);

    std::size_t const from_idx = static_cast<std::size_t>(first_node_idx);
    // With three nodes the destination lies two places after the source, otherwise one: a source
    // at index 4 leads to 6 or 5.
    std::size_t const to_node_idx = from_idx + (segment.size() == 3 ? 2 : 1);
    // A lumped front delay means the switch shows up in the source node's measurement, so the
    // excess is taken there; otherwise it is taken at the destination. A measured rise of 145
    // against a sampled 120 leaves 25 for the switch.
    if (switch_map[switch_id].is_front_delay_lumped) {
        ZORD_CHECK(sampled_route[first_node_idx].second.is_legal());
        ZORD_DELAY const annotated_delay = find_sampled_delay(first);
        ZORD_CHECK(annotated_delay.is_legal());
        switch_delay = difference(sampled_route[from_idx].second, annotated_delay);
    } else {
        ZORD_CHECK(sampled_route[to_node_idx].second.is_legal());
        ZORD_DELAY const annotated_delay = find_sampled_delay(last);
        ZORD_CHECK(annotated_delay.is_legal());
        switch_delay = difference(sampled_route[to_node_idx].second, annotated_delay);
    }
    if (switch_id == H4_TO_LAB_LINE)
        return true;
    // The source wire's own excess is added for a wire-class switch: 25 at the destination and 5
    // at the source give 30. The check rules out a lumped front, where the source excess is
    // already the switch delay and would be counted twice.
    if (wc_switch && m_is_wire_with_length[switch_id.first]) {
        ZORD_CHECK(!switch_map[switch_id].is_front_delay_lumped);
        ZORD_DELAY const annotated_prev_delay = find_sampled_delay(first);
        ZORD_CHECK(annotated_prev_delay.is_legal());
        ZORD_DELAY const extra = difference(sampled_route[from_idx].second, annotated_prev_delay);
        switch_delay.rise_delay += extra.rise_delay;
        switch_delay.fall_delay += extra.fall_delay;
    }
    return true;
}

// Has two modes. With neither partial wires nor type-pair switches requested it only counts a
// usable segment and returns false, whatever sample_wc_based_switch says. Otherwise it times the
// segment, books what the flags ask for, and returns true. So true means that a path was timed,
// and false does not mean that nothing was counted.
bool ZORD_FITTER_DELAY_INFO_BUILDER::process_wc_based_route_segment(
    ROUTE& segment, WIRE_POSITION_KEY& wire_position, WCID_PAIR& wcid_pair, bool sample_partial_wire,
    bool sample_wc_based_switch, bool sample_re_based_switch, SWITCH_MAP& switch_map,
    SWITCH_STATS_MAP& switch_stats, PARTIAL_WIRE_DELAY_STATS& partial_wire_delay_stats,
    WCID_SWITCH_COUNT& wcid_switch_count, WCID_SWITCH_CONN& wcid_switch_conn,
    SAMPLED_RE_SWITCHES& sampled_re_switches, int& paths_counter) {
    // Only the first segment of a pair is kept, and it is stored with the first count, so each
    // counted pair has a segment to be timed on later.
    auto const count_pair = [&] {
        auto const [entry, is_new] = wcid_switch_count.try_emplace(wcid_pair, 0);
        ++entry->second;
        if (is_new)
            wcid_switch_conn[wcid_pair] = segment;
    };
    if (!sample_partial_wire && !sample_re_based_switch) {
        if (is_good_wire_class_based_switch(segment))
            count_pair();
        return false;
    }

    int first_node_idx = OPEN;
    SAMPLED_ROUTE sampled_route;
    ZORD_DELAY switch_delay;
    if (!sample_wire_class_based_switch(segment, wcid_pair.first, wcid_pair.second, paths_counter,
                                        sample_wc_based_switch, sample_partial_wire, sample_re_based_switch,
                                        switch_map, first_node_idx, sampled_route, switch_delay))
        return false;
    // Reached only after a successful timing; a refused segment leaves the counter and the
    // statistics untouched.
    ++paths_counter;
    std::size_t const from_idx = static_cast<std::size_t>(first_node_idx);
    std::size_t const dest_idx = from_idx + (segment.size() == 3 ? 2 : 1);
    ZORD_ELEM_PAIR const key(get_re_node_type(segment.front()), get_re_node_type(segment.back()));

    if (sample_partial_wire) {
        ZORD_DELAY const& wire_delay = sampled_route[from_idx].second;
        // Keeps a running sum and a count per wire position, not an average: rises of 100 and 110
        // become 100 with count 1, then 210 with count 2.
        auto const [entry, is_new] = partial_wire_delay_stats.try_emplace(wire_position, wire_delay, 1);
        if (!is_new) {
            entry->second.first.rise_delay += wire_delay.rise_delay;
            entry->second.first.fall_delay += wire_delay.fall_delay;
            ++entry->second.second;
        }
    }
    // Every sampled delay owns an id from here on, whether or not a map keeps it.
    m_delay_id_manager.get_delay_id(zord_to_picoseconds(switch_delay.rise_delay));
    m_delay_id_manager.get_delay_id(zord_to_picoseconds(switch_delay.fall_delay));
    if (sample_wc_based_switch) {
        // The validity test guards only the statistics. A direct segment that fails it is still
        // counted for its class pair below.
        if (segment.size() == 3 || switch_delay_is_valid_for_sampling(segment.front(), segment.back()))
            add_to_switch_stats(switch_stats, key, switch_delay);
        count_pair();
    }
    if (sample_re_based_switch) {
        // Stores the part from source to destination, both included; the + 1 is there because the
        // end iterator is exclusive. A source at 4 with three nodes stores indices 4 to 6.
        store_sampled_route(SAMPLED_ROUTE(sampled_route.begin() + static_cast<std::ptrdiff_t>(from_idx),
                                          sampled_route.begin() + static_cast<std::ptrdiff_t>(dest_idx) + 1));
        sampled_re_switches.insert(key);
    }
    return true;
}
