#include "host/die/zord_die_info.h"

#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/dev/model/dev_location.h"

ZORD_DIE_INFO::ZORD_DIE_INFO(DEV_BASIC_INFO const* basic_info)
    : DEV_DIE_INFO(new DEV_DIE_INFO_BODY), m_basic_info(basic_info), m_place(new ZORD_PLACE_INFO(this)),
      m_route(new ZORD_ROUTE_INFO(this)), m_route_timing(new ZORD_ROUTE_TIMING_INFO) {}

ZORD_DIE_INFO::~ZORD_DIE_INFO() = default;

bool ZORD_DIE_INFO::load_die_data(int kind) {
    return !m_missing_kinds[kind & 31];
}

ZORD_DIE_INFO::GID_KIND ZORD_DIE_INFO::get_gid_kind(unsigned gid) const {
    if (gid - ZORD_PLACE_GID_MASK < m_place->m_blocks.size())
        return GID_PLACE_BLOCK;
    if (gid - ZORD_ROUTE_GID_MASK < m_route->m_elements.size())
        return GID_ROUTE_ELEMENT;
    return GID_NONE;
}

DEV_ELEMENT_DESC* ZORD_DIE_INFO::get_element_desc(unsigned gid) const {
    DEV_ELEMENT_ENUM element = DEV_ELEMENT_INVALID;
    if (ZORD_PLACE_BLOCK const* const block = m_place->get_place_block(gid))
        element = block->get_element_enum();
    else if (ZORD_ROUTE_ELEMENT const* const wire = m_route->get_route_element(gid))
        element = wire->get_element_enum();
    if (element == DEV_ELEMENT_INVALID || !m_basic_info)
        return nullptr;
    return m_basic_info->get_element_by_enum(element);
}

void ZORD_DIE_INFO::get_location(unsigned gid, DEV_LOCATION& location) const {
    location.reset();
    if (ZORD_PLACE_BLOCK const* const block = m_place->get_place_block(gid)) {
        location[DEV_LOCATION_X] = block->get_x();
        location[DEV_LOCATION_Y] = block->get_y();
        location[DEV_LOCATION_SUB_LOC] = block->get_sub_location();
    } else if (ZORD_ROUTE_ELEMENT const* const wire = m_route->get_route_element(gid)) {
        location[DEV_LOCATION_INDEX] = wire->get_index();
        location[DEV_LOCATION_X] = wire->get_x();
        location[DEV_LOCATION_Y] = wire->get_y();
        // An element at a block's port lies at that block's place.
        if (ZORD_BLOCK_PORT_ELEMENT const* const port = m_route->get_block_port(gid))
            location[DEV_LOCATION_SUB_LOC] =
                m_place->get_place_block(port->m_place_block)->get_sub_location();
    }
}

unsigned ZORD_DIE_INFO::get_global_id(DEV_LOCATION const& location, DEV_ELEMENT_DESC const* element) const {
    if (!element)
        return ZORD_ILLEGAL_GID;
    DEV_ELEMENT_ENUM const type = element->get_element_enum();
    if (m_place->get_blk_type_info(type)) {
        if (!location.location_exists(DEV_LOCATION_X) || !location.location_exists(DEV_LOCATION_Y))
            return ZORD_ILLEGAL_GID;
        int const sub_location =
            location.location_exists(DEV_LOCATION_SUB_LOC) ? location[DEV_LOCATION_SUB_LOC] : 0;
        // The block of that type among those at the coordinate, top level or nested.
        std::vector<unsigned> pending;
        m_place->get_top_level_blocks_at_coordinate(location[DEV_LOCATION_X], location[DEV_LOCATION_Y],
                                                    pending);
        while (!pending.empty()) {
            unsigned const gid = pending.back();
            pending.pop_back();
            ZORD_PLACE_BLOCK const* const block = m_place->get_place_block(gid);
            if (block->get_element_enum() == type && block->get_sub_location() == sub_location)
                return gid;
            for (unsigned child = block->m_first_child; child != ZORD_ILLEGAL_GID;
                 child = m_place->get_place_block(child)->m_next_sibling)
                pending.push_back(child);
        }
        return ZORD_ILLEGAL_GID;
    }
    if (!location.location_exists(DEV_LOCATION_INDEX))
        return ZORD_ILLEGAL_GID;
    unsigned const gid = m_route->get_global_id_of(type, location[DEV_LOCATION_INDEX]);
    // A place that the location gives must be the element's own.
    ZORD_ROUTE_ELEMENT const* const wire = m_route->get_route_element(gid);
    if (!wire || (location.location_exists(DEV_LOCATION_X) && location[DEV_LOCATION_X] != wire->get_x()) ||
        (location.location_exists(DEV_LOCATION_Y) && location[DEV_LOCATION_Y] != wire->get_y()))
        return ZORD_ILLEGAL_GID;
    return gid;
}

std::string ZORD_DIE_INFO::get_name(unsigned gid, int selector) const {
    auto const found = m_names.find(std::uint64_t{gid} << 8 | (static_cast<unsigned>(selector) & 0xFF));
    return found == m_names.end() ? std::string() : m_place->m_block_names.get(found->second).m_name;
}
