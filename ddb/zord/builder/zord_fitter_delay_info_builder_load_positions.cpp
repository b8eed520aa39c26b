// Where a fanout leaves its driving wire: in microns along the wire, from the route-timing data, and in
// logical units 0 to the wire's logical length, from the driving points of the two wires or from the
// microns.
#include "ddb/zord/builder/zord_fdi_element_types.h"
#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/model/zord_fitter_delay_element.h"
#include "host/die/zord_route_info.h"
#include "host/die/zord_route_timing_info.h"

#include <algorithm>
#include <cstdlib>

namespace {

using zord_fdi::LONG_LINE_DRIVER;

/// The family whose reversed wires put a load at their driver on position 0.
constexpr DEV_FAMILY_ENUM FAMILY_LOAD_AT_DRIVER_IS_POSITION_0 = DEV_FAMILY_FULMAR;

/// Directions 1 and 2 run along x, 3 and 4 along y; 3 and 4 count their positions from the far end.
bool runs_along_x(int direction) {
    return direction == 1 || direction == 2;
}
// The logical positions of these wires are shifted by one slot in get_load_position_phys_based, so
// moving a direction between the two tests changes its positions as well as its axis.
bool runs_along_y(int direction) {
    return direction == 3 || direction == 4;
}

} // namespace

// Works from the driving points alone, so it does not require to_gid to be a fanout of from_gid.
// It needs m_driver_info filled beforehand, and element types that both count as switch ends. A
// result of -1 covers three cases that the caller cannot tell apart: a source type without length,
// a destination of wire type 2, and a distance that reaches the wire's length.
short ZORD_FITTER_DELAY_INFO_BUILDER::get_load_position(unsigned int from_gid, unsigned int to_gid) const {
    ZORD_CHECK(m_driver_info.size() > 0);
    DEV_ELEMENT_ENUM const from_re_type = get_re_node_type(from_gid);
    DEV_ELEMENT_ENUM const to_re_type = get_re_node_type(to_gid);
    ZORD_CHECK(m_is_wc_switch_src[from_re_type] && m_is_wc_switch_dest[to_re_type]);
    int const from_itype = get_element_index(from_re_type);
    int const to_itype = get_element_index(to_re_type);
    ZORD_CHECK(from_itype != OPEN);
    ZORD_CHECK(to_itype != OPEN);
    if (!m_is_wire_with_length[from_re_type] || get_wire_type_of(to_re_type) == 2)
        return -1;

    SWITCH_DRIVER_INFO const& from = m_driver_info[static_cast<std::size_t>(from_itype)]
                                                  [static_cast<std::size_t>(get_node_index(from_gid))];
    SWITCH_DRIVER_INFO const& to =
        m_driver_info[static_cast<std::size_t>(to_itype)][static_cast<std::size_t>(get_node_index(to_gid))];
    int distance = 0;
    // The x coordinates are stored doubled, so the difference is halved, rounding down: 10 and 3
    // differ by 7 and give 3. The y coordinates are used as they are.
    if (runs_along_x(from.direction))
        distance = std::abs(from.driver_x2 - to.driver_x2) >> 1;
    else if (runs_along_y(from.direction))
        distance = std::abs(from.driver_y - to.driver_y);
    else
        ZORD_FATAL("Invalid direction");
    // Clamping comes before the narrowing to short. With length 4, a distance of 3 stays 3, while
    // 4 or 9 both become 4 and are returned as -1.
    short const position = static_cast<short>(std::min<int>(distance, from.length));
    return position == from.length ? short{-1} : position;
}

// Scans the edges in order and takes the first that reaches fanout_gid; purely redundant edges are
// left out. The timing node is asked by edge number, so the edge order of the route element and
// that of its timing loads must agree. Returns -1 when no edge matches.
int ZORD_FITTER_DELAY_INFO_BUILDER::get_load_position_in_microns(unsigned int src_gid,
                                                                 unsigned int fanout_gid) const {
    ZORD_CHECK_MSG(src_gid != ZORD_ILLEGAL_GLOBAL_ID, "src_gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_CHECK_MSG(fanout_gid != ZORD_ILLEGAL_GLOBAL_ID, "fanout_gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_ROUTE_ELEMENT const* const src_re = get_route_element(src_gid);
    ZORD_CHECK(src_re != NULL);
    for (int edge = 0; edge < src_re->get_first_purely_redundant_edge(); ++edge) {
        if (src_re->get_fanout_incl_purely_redundant_edges(edge) != fanout_gid)
            continue;
        int position = 0;
        int x = 0;
        int y = 0;
        m_zord_route_timing_info->get_timing_node(src_gid).get_load(edge, position, x, y);
        return position;
    }
    return -1;
}

// Rests on -1 being the answer for a node that is not driven; a load at 0 microns still counts as
// a fanout.
bool ZORD_FITTER_DELAY_INFO_BUILDER::node_is_direct_fanout_of_source(unsigned int src_gid,
                                                                     unsigned int fanout_gid) const {
    return get_load_position_in_microns(src_gid, fanout_gid) >= 0;
}

// Cuts the wire into equal segments, as long as its farthest load divided by their number, and
// rounds the load's microns to the nearest boundary. With length 4 and the farthest load at 400, a
// segment is 100 and a load at 260 gives (260 + 50) / 100 = 3.
int ZORD_FITTER_DELAY_INFO_BUILDER::get_load_position_phys_based(unsigned int from_gid,
                                                                 unsigned int to_gid) const {
    ZORD_CHECK_MSG(from_gid != ZORD_ILLEGAL_GLOBAL_ID, "from_gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_CHECK_MSG(to_gid != ZORD_ILLEGAL_GLOBAL_ID, "to_gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_ROUTE_ELEMENT const* const src_re = get_route_element(from_gid);
    ZORD_CHECK(src_re != NULL);
    bool const reversed = runs_along_y(src_re->get_direction());
    int const logical_length = src_re->get_length();
    // Wires along y have one more slot than their length, because slot 0 is taken off again below.
    // With length 4 and the farthest load at 500, a load at 500 falls in slot 5 and becomes
    // position 4.
    int const segments = reversed ? logical_length + 1 : logical_length;
    int const timing_length = m_zord_route_timing_info->get_timing_node(from_gid).get_length();

    int largest = -1;
    int to_position = -1;
    bool found = false;
    for (int edge = 0; edge < src_re->get_first_purely_redundant_edge(); ++edge) {
        unsigned const fanout = src_re->get_fanout_incl_purely_redundant_edges(edge);
        int const position = get_load_position_in_microns(from_gid, fanout);
        largest = std::max(largest, position);
        // A load behind a long-line driver sits where the driver does.
        if (fanout == to_gid || (!found && get_re_node_type(fanout) == LONG_LINE_DRIVER &&
                                 node_is_direct_fanout_of_source(fanout, to_gid))) {
            // An exact match overwrites a position taken earlier from a long-line driver, whereas
            // a long-line driver met after any match is ignored.
            to_position = position;
            found = true;
        }
    }
    if (!found)
        return -1;
    // Must come before the segment size is worked out, since a wire of length 0 has no segments to
    // divide by.
    if (logical_length == 0)
        return 0;

    // Integer division gives 0 when the farthest load is nearer than one micron per segment, such
    // as 3 over 4; the wire's timing length then supplies the size.
    int segment_size = segments > 0 ? largest / segments : 0;
    if (segment_size == 0 && segments > 0)
        segment_size = timing_length / segments;
    ZORD_CHECK(segment_size != 0);
    int logical_pos = static_cast<int>((to_position + segment_size * 0.5) / segment_size);
    if (reversed)
        --logical_pos;
    if (m_internal_family_enum == FAMILY_LOAD_AT_DRIVER_IS_POSITION_0 && logical_pos == -1)
        logical_pos = 0;
    ZORD_CHECK(logical_pos >= 0 && logical_pos <= logical_length);
    return logical_pos;
}

// Among the loads at pos the last ordinary fanout wins. A long-line driver is kept only while
// nothing else has been found, and a later ordinary fanout replaces it. Returns the illegal id
// when nothing qualifies.
unsigned int
ZORD_FITTER_DELAY_INFO_BUILDER::get_representative_fanout_at_load_pos(unsigned int gid, short pos,
                                                                      bool skip_long_line_drivers) {
    ZORD_CHECK_MSG(gid != ZORD_ILLEGAL_GLOBAL_ID, "gid != DEV_ILLEGAL_GLOBAL_ID");
    ZORD_ROUTE_ELEMENT const* const re = get_route_element(gid);
    ZORD_CHECK(re != NULL);
    int const logical_length = re->get_length();
    ZORD_CHECK(logical_length > 0);

    unsigned taken = ZORD_ILLEGAL_GLOBAL_ID;
    for (int edge = 0; edge < re->get_first_purely_redundant_edge(); ++edge) {
        unsigned const fanout = re->get_fanout_incl_purely_redundant_edges(edge);
        DEV_ROUTING_SWITCH_ENUM const driver = get_fanout_driver_type(gid, fanout, edge);
        // Each call scans the edges of the wire again, so the cost grows at least with the square
        // of the fanout count.
        short const cur_load_pos = static_cast<short>(get_load_position_phys_based(gid, fanout));
        // Applies to each fanout before the filter, so a load with no valid position stops the run
        // even when it is not at pos.
        ZORD_CHECK(cur_load_pos >= 0 && cur_load_pos <= logical_length);
        if (cur_load_pos != pos || zord_fdi::is_unsampled_driver(driver))
            continue;
        bool const long_line_driver = get_re_node_type(fanout) == LONG_LINE_DRIVER;
        if (long_line_driver && (skip_long_line_drivers || taken != ZORD_ILLEGAL_GLOBAL_ID))
            continue;
        taken = fanout;
    }
    return taken;
}
