/*
 * Turns a routing element's id into an index into the die's records and returns that record's data
 * by value.
 */
#include "host/die/zord_route_timing_info.h"

ZORD_ROUTE_TIMING_NODE ZORD_ROUTE_TIMING_INFO_BODY::get_timing_node(unsigned gid) const {
    ZORD_ROUTE_TIMING_NODE node;
    std::size_t const record = gid & ~ZORD_ROUTE_GID_MASK;
    // A valid element can lie past the end, since give_record grows the list on demand; it gets
    // zeros.
    if ((gid & ZORD_ROUTE_GID_MASK) != ZORD_ROUTE_GID_MASK || gid == ZORD_ILLEGAL_GID ||
        record >= m_records.size())
        return node;
    RECORD const& given = m_records[record];
    node.m_length = given.m_length;
    node.m_resistance_per_micron = given.m_resistance_per_micron;
    node.m_capacitance_per_micron = given.m_capacitance_per_micron;
    // Spans over the record's vectors, not copies: growing those vectors later can leave them
    // dangling.
    node.m_driver_types = given.m_driver_types;
    node.m_driver_positions = given.m_driver_positions;
    node.m_loads = given.m_loads;
    return node;
}
