/*
 * Answers questions about a die by global id, and the reverse, by consulting its placement data
 * first and its routing data second. The handle class forwards to a body that owns the place,
 * route and timing records, and the lookups here only read them. Descriptor and location queries
 * go from an id to its record, while the location search goes from coordinates and a type back to
 * an id. An id that matches neither side yields an empty result rather than an error; only the
 * unnamed slots are fatal.
 */
#include "host/die/zord_die_info.h"

#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/dev/model/dev_location.h"

// The place and route bodies receive this while the die is still under construction. Members
// initialise in declaration order, so m_route does not exist yet when the place body is made;
// those constructors may keep the pointer but must not call back through it.
ZORD_DIE_INFO_BODY::ZORD_DIE_INFO_BODY(DEV_DEVICE const* device)
    : m_device(device), m_place(new ZORD_PLACE_INFO(new ZORD_PLACE_INFO_BODY(this))),
      m_route(new ZORD_ROUTE_INFO(new ZORD_ROUTE_INFO_BODY(this))),
      m_route_timing(new ZORD_ROUTE_TIMING_INFO(new ZORD_ROUTE_TIMING_INFO_BODY)) {}

ZORD_DIE_INFO_BODY::~ZORD_DIE_INFO_BODY() = default;

// The base always gets a ZORD_DIE_INFO_BODY, which is what makes the static_cast in body() valid.
ZORD_DIE_INFO::ZORD_DIE_INFO(DEV_DEVICE const* device) : DEV_DIE_INFO(new ZORD_DIE_INFO_BODY(device)) {}

ZORD_DIE_INFO::~ZORD_DIE_INFO() = default;

void ZORD_DIE_INFO::get_fanout_global_ids(unsigned gid, std::vector<unsigned>& fanouts) const {
    // Cleared before the lookup, so an unknown id leaves an empty list instead of the caller's old
    // entries.
    fanouts.clear();
    if (ZORD_ROUTE_ELEMENT const* const element =
            body()->get_route_info()->get_body()->get_route_element(gid))
        for (int edge = 0; edge < element->get_num_edges(); ++edge)
            fanouts.push_back(element->get_fanout_incl_purely_redundant_edges(edge));
}

// Expanded once per slot of the same list that declares the overrides in the header, so the two
// stay in step. The argument forms both the method name and the message: 7 gives
// unnamed_operation_7 and "slot 7".
#define ZORD_DIE_INFO_UNNAMED_SLOT(n) \
    void ZORD_DIE_INFO::unnamed_operation_##n() { \
        HM_CHECK_MSG(false, "The die has no operation in slot " #n); \
    }
DEV_DIE_INFO_UNNAMED_SLOTS(ZORD_DIE_INFO_UNNAMED_SLOT)
#undef ZORD_DIE_INFO_UNNAMED_SLOT

ZORD_DIE_INFO_BODY::GID_KIND ZORD_DIE_INFO_BODY::get_gid_kind(unsigned gid) const {
    if (m_place->get_body()->get_place_block(gid))
        return GID_PLACE_BLOCK;
    // All mask bits must be set and the remaining bits must index an existing element: with 5
    // elements, 0 to 4 pass and 5 falls through to GID_NONE.
    if ((gid & ZORD_ROUTE_INFO_ELEMENT_MASK) == ZORD_ROUTE_INFO_ELEMENT_MASK &&
        (gid & ~ZORD_ROUTE_INFO_ELEMENT_MASK) < m_route->get_body()->m_elements.size())
        return GID_ROUTE_ELEMENT;
    return GID_NONE;
}

DEV_ELEMENT_DESC* ZORD_DIE_INFO_BODY::get_element_desc(unsigned gid) const {
    DEV_ELEMENT_ENUM element = DEV_ELEMENT_INVALID;
    if (ZORD_PLACE_BLOCK const* const block = m_place->get_body()->get_place_block(gid))
        element = block->get_element_enum();
    else if (ZORD_ROUTE_ELEMENT const* const wire = m_route->get_body()->get_route_element(gid))
        element = wire->get_element_enum();
    // A die may have no device; its elements then have no descriptor.
    DEV_BASIC_INFO const* const basic_info = m_device ? m_device->get_basic_info() : nullptr;
    if (element == DEV_ELEMENT_INVALID || !basic_info)
        return nullptr;
    return basic_info->get_element_by_enum(element);
}

void ZORD_DIE_INFO_BODY::get_location(unsigned gid, DEV_LOCATION& location) const {
    location.reset();
    ZORD_PLACE_INFO_BODY const* const place = m_place->get_body();
    ZORD_ROUTE_INFO_BODY const* const route = m_route->get_body();
    if (ZORD_PLACE_BLOCK const* const block = place->get_place_block(gid)) {
        location[DEV_LOCATION_X] = block->get_x();
        location[DEV_LOCATION_Y] = block->get_y();
        location[DEV_LOCATION_SUB_LOC] = block->get_sub_location();
    } else if (ZORD_ROUTE_ELEMENT const* const wire = route->get_route_element(gid)) {
        // The index tells apart elements of one type at one position, and get_global_id cannot
        // find a routing element without it. A negative z leaves the sub-location unset, which
        // get_global_id reads as 0.
        location[DEV_LOCATION_INDEX] = wire->get_index();
        location[DEV_LOCATION_X] = wire->get_x();
        location[DEV_LOCATION_Y] = wire->get_y();
        // An element at a block's port lies at that block's place; another at its own sub-location, if any.
        if (ZORD_BLOCK_PORT_ELEMENT const* const port = route->get_block_port(gid))
            location[DEV_LOCATION_SUB_LOC] = place->get_place_block(port->m_place_block)->get_sub_location();
        else if (wire->get_z() >= 0)
            location[DEV_LOCATION_SUB_LOC] = wire->get_z();
    }
}

unsigned ZORD_DIE_INFO_BODY::get_global_id(DEV_LOCATION const& location,
                                           DEV_ELEMENT_DESC const* element) const {
    if (!element)
        return ZORD_ILLEGAL_GID;
    DEV_ELEMENT_ENUM const type = element->get_element_enum();
    ZORD_PLACE_INFO_BODY const* const place = m_place->get_body();
    if (!location.location_exists(DEV_LOCATION_X) || !location.location_exists(DEV_LOCATION_Y))
        return ZORD_ILLEGAL_GID;
    int const x = location[DEV_LOCATION_X];
    int const y = location[DEV_LOCATION_Y];
    // The type alone picks the branch: a block type that finds no match returns the illegal id and
    // never tries the routing side.
    if (place->get_blk_type_info(type)) {
        int const sub_location =
            location.location_exists(DEV_LOCATION_SUB_LOC) ? location[DEV_LOCATION_SUB_LOC] : 0;
        // The block of that type among those at the coordinate, top level or nested.
        std::vector<unsigned> pending;
        place->get_top_level_blocks_at_coordinate(x, y, pending);
        // Depth-first search with the vector as a stack. If A has children B and C, A is tested
        // first, then C, then B; the first match wins. Only type and sub-location are compared, so
        // a nested block counts as lying at its top-level block's coordinate.
        while (!pending.empty()) {
            unsigned const gid = pending.back();
            pending.pop_back();
            ZORD_PLACE_BLOCK const* const block = place->get_place_block(gid);
            if (block->get_element_enum() == type && block->get_sub_location() == sub_location)
                return gid;
            for (unsigned child = block->m_first_child; child != ZORD_ILLEGAL_GID;
                 child = place->get_place_block(child)->m_next_sibling)
                pending.push_back(child);
        }
        return ZORD_ILLEGAL_GID;
    }
    // A routing element: its index at the place, at the sub-location when the location names one.
    if (!location.location_exists(DEV_LOCATION_INDEX))
        return ZORD_ILLEGAL_GID;
    int const sub_location =
        location.location_exists(DEV_LOCATION_SUB_LOC) ? location[DEV_LOCATION_SUB_LOC] : 0;
    int const index = location[DEV_LOCATION_INDEX];
    ZORD_ROUTE_INFO_BODY const* const route = m_route->get_body();
    unsigned const gid = route->get_global_id(type, x, y, sub_location, index);
    // With sub-location 0 the lookup below would repeat the one just made.
    if (gid != ZORD_ILLEGAL_GID || sub_location == 0)
        return gid;
    // An element at a block's port counts among its type's elements at the block's cell, and lies at the
    // block's sub-location, as get_location gives it.
    unsigned const at_cell = route->get_global_id(type, x, y, 0, index);
    ZORD_BLOCK_PORT_ELEMENT const* const port = route->get_block_port(at_cell);
    return port && place->get_place_block(port->m_place_block)->get_sub_location() == sub_location
               ? at_cell
               : ZORD_ILLEGAL_GID;
}

std::string ZORD_DIE_INFO_BODY::get_name(unsigned gid, int selector) const {
    // The key holds the id above the low 8 bits of the selector: id 5 with selector 13 gives 5 *
    // 256 + 13 = 1293. Widening before the shift keeps the id's top bits. Whatever fills m_names
    // must build the same key, and selectors 256 apart share one.
    auto const found = m_names.find(std::uint64_t{gid} << 8 | (static_cast<unsigned>(selector) & 0xFF));
    return found == m_names.end() ? std::string()
                                  : m_place->get_body()->m_block_names.get(found->second).m_name;
}
