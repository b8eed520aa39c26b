// The builder's node queries, which the walks over the routing graph call for every node they pass; the
// builder's header includes this one at its end.
#pragma once

#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"
#include "ddb/zord/zord_module.h"
#include "host/die/zord_die_info.h"
#include "host/die/zord_route_info.h"
#include "host/die/zord_route_timing_info.h"

#include <cstddef>

// The node queries of every walk over the graph, inline for the walks' sake.

inline long ZORD_FITTER_DELAY_INFO_BUILDER::get_route_record(unsigned int gid) const {
    // An id counts as a route element only when every bit of the mask is set, so an id with just
    // some of these bits gives -1.
    if ((gid & ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK) !=
        ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK)
        return -1;
    // With the mask bits cleared, the rest is the index into the route element vector: the mask
    // plus 5 gives record 5. An index at or past the vector's size also gives -1.
    std::size_t const record = gid & ~ZORD_DIE_INFO_BODY::ZORD_ROUTE_INFO_ELEMENT_MASK;
    return record < m_vector_route_elements_ptr->size() ? static_cast<long>(record) : -1;
}

// Returns null for any id that get_route_record rejects, so a caller must test the result or know
// the id is good.
inline ZORD_ROUTE_ELEMENT const* ZORD_FITTER_DELAY_INFO_BUILDER::get_route_element(unsigned int gid) const {
    long const record = get_route_record(gid);
    if (record < 0)
        return nullptr;
    return &(*m_vector_route_elements_ptr)[static_cast<std::size_t>(record)];
}

// Unlike get_route_element, this stops on an id without a route element. Callers use the returned
// type directly as an index.
inline DEV_ELEMENT_ENUM ZORD_FITTER_DELAY_INFO_BUILDER::get_re_node_type(unsigned int gid) const {
    ZORD_ROUTE_ELEMENT const* const re = get_route_element(gid);
    ZORD_CHECK(re != NULL);
    return re->get_element_enum();
}

inline int ZORD_FITTER_DELAY_INFO_BUILDER::get_element_index(DEV_ELEMENT_ENUM type) const {
    // The range test comes before the cast, since a negative type would turn into a huge index.
    if (m_dev_elem_to_elem_idx_map.empty() || type < 0 || type >= DEV_ELEMENT_MAX)
        return OPEN;
    return m_dev_elem_to_elem_idx_map[static_cast<std::size_t>(type)];
}

inline connection_lookup const*
ZORD_FITTER_DELAY_INFO_BUILDER::find_connection_lookup_entry(unsigned int gid) const {
    ZORD_ROUTE_ELEMENT const* const re = get_route_element(gid);
    if (!re)
        return nullptr;
    int const index = get_element_index(re->get_element_enum());
    // The map itself may hold OPEN for a type, and the table may have fewer rows than the map has
    // indices; both mean the node has no entry.
    if (index == OPEN || static_cast<std::size_t>(index) >= m_connection_lookup.size())
        return nullptr;
    MEM_VECTOR<connection_lookup> const& entries = m_connection_lookup[static_cast<std::size_t>(index)];
    // Entries are stored per type, so the node's place is its record minus the first record of its
    // type: record 1007 with a first record of 1000 reads entry 7.
    auto const node_index = static_cast<std::size_t>(
        get_route_record(gid) -
        (*m_vector_route_element_list_info_ptr)[static_cast<std::size_t>(re->get_element_enum())].first);
    return node_index < entries.size() ? &entries[node_index] : nullptr;
}

inline unsigned int
ZORD_FITTER_DELAY_INFO_BUILDER::get_connection_lookup_table_fanin(unsigned int gid) const {
    // A missing entry comes back as OPEN cast to unsigned, so compare the result with that same
    // cast and not with a negative number.
    connection_lookup const* const entry = find_connection_lookup_entry(gid);
    return entry ? entry->fanin : static_cast<unsigned int>(OPEN);
}

inline unsigned int
ZORD_FITTER_DELAY_INFO_BUILDER::get_connection_lookup_table_fanout(unsigned int gid) const {
    connection_lookup const* const entry = find_connection_lookup_entry(gid);
    return entry ? entry->fanout : static_cast<unsigned int>(OPEN);
}

inline bool ZORD_FITTER_DELAY_INFO_BUILDER::is_element_valid_for_sampling(unsigned int gid) const {
    connection_lookup const* const entry = find_connection_lookup_entry(gid);
    // A node without a lookup entry counts as not valid, so walks skip it without a separate test.
    return entry && entry->valid;
}

inline DEV_ROUTING_SWITCH_ENUM
ZORD_FITTER_DELAY_INFO_BUILDER::get_fanout_driver_type(unsigned int from_gid, unsigned int to_gid,
                                                       int fanout_position) const {
    // The fanout position belongs to from_gid and must be the edge that leads to to_gid; nothing
    // here verifies that pairing. The result numbers a driver of to_gid, not of from_gid.
    int const load_driver =
        m_zord_route_timing_info->get_timing_node(from_gid).get_load_idriver(fanout_position);
    ZORD_ROUTE_TIMING_NODE const to_timing_node = m_zord_route_timing_info->get_timing_node(to_gid);
    ZORD_CHECK_MSG(load_driver < to_timing_node.get_num_drivers(),
                   "load_driver < fanout_timing_node.get_num_drivers()");
    return to_timing_node.get_driver_type(load_driver);
}
