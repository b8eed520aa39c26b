#include "host/die/zord_die_info.h"

ZORD_BLK_PORT const* ZORD_BLK_TYPE_INFO::find_port(std::string_view name, char direction) const {
    for (ZORD_BLK_PORT const& port : m_ports)
        if (port.m_name == name && port.m_direction == direction)
            return &port;
    return nullptr;
}

unsigned ZORD_PLACE_BLOCK_HIERARCHY_INFO::get_parent(unsigned gid) const {
    ZORD_PLACE_BLOCK const* const block = m_place->get_place_block(gid);
    return block ? block->m_parent : ZORD_ILLEGAL_GID;
}

unsigned ZORD_PLACE_BLOCK_HIERARCHY_INFO::get_top_level_parent(unsigned gid) const {
    ZORD_PLACE_BLOCK const* block = m_place->get_place_block(gid);
    if (!block)
        return ZORD_ILLEGAL_GID;
    while (block->m_parent != ZORD_ILLEGAL_GID)
        block = m_place->get_place_block(block->m_parent);
    return block->m_gid;
}

unsigned ZORD_PLACE_BLOCK_HIERARCHY_INFO::get_first_child(unsigned gid) const {
    ZORD_PLACE_BLOCK const* const block = m_place->get_place_block(gid);
    return block ? block->m_first_child : ZORD_ILLEGAL_GID;
}

unsigned ZORD_PLACE_BLOCK_HIERARCHY_INFO::get_next_sibling(unsigned gid) const {
    ZORD_PLACE_BLOCK const* const block = m_place->get_place_block(gid);
    return block ? block->m_next_sibling : ZORD_ILLEGAL_GID;
}

unsigned ZORD_PLACE_INFO::get_global_id_at(DEV_ELEMENT_ENUM element, int x, int y, int sub_location) const {
    auto const top = m_top_level_at.find(coordinate_key(x, y));
    if (top == m_top_level_at.end())
        return ZORD_ILLEGAL_GID;
    // Depth first through the blocks at the coordinate; a grid cell holds few.
    MEM_VECTOR<unsigned> pending(top->second.rbegin(), top->second.rend());
    while (!pending.empty()) {
        unsigned const gid = pending.back();
        pending.pop_back();
        ZORD_PLACE_BLOCK const& block = m_blocks[gid - ZORD_PLACE_GID_MASK];
        bool const top_level = block.m_parent == ZORD_ILLEGAL_GID;
        if (block.m_element == element &&
            (sub_location == -1 ? top_level : block.m_sub_location == sub_location))
            return gid;
        if (sub_location == -1)
            continue;
        for (unsigned child = block.m_first_child; child != ZORD_ILLEGAL_GID;
             child = m_blocks[child - ZORD_PLACE_GID_MASK].m_next_sibling)
            pending.push_back(child);
    }
    return ZORD_ILLEGAL_GID;
}

unsigned ZORD_PLACE_INFO::get_global_id(int element, int x, int y, int sub_location) const {
    if (element == 0) {
        auto const found = m_by_place.find(place_key(x, y, sub_location));
        return found == m_by_place.end() ? ZORD_ILLEGAL_GID : found->second;
    }
    auto const found = m_by_type.find(element);
    if (found == m_by_type.end() || x < 0 || static_cast<std::size_t>(x) >= found->second.size())
        return ZORD_ILLEGAL_GID;
    return found->second[static_cast<std::size_t>(x)];
}

ZORD_SUBBLOCK_INFO const* ZORD_PLACE_INFO::get_subblock_info(unsigned gid) const {
    auto const found = m_subblocks.find(gid);
    return found == m_subblocks.end() ? nullptr : &found->second;
}

void ZORD_PLACE_INFO::get_top_level_blocks_at_coordinate(int x, int y, std::vector<unsigned>& gids) const {
    gids.clear();
    auto const found = m_top_level_at.find(coordinate_key(x, y));
    if (found != m_top_level_at.end())
        gids.assign(found->second.begin(), found->second.end());
}

ZORD_BLK_TYPE_INFO const* ZORD_PLACE_INFO::get_blk_type_info(DEV_ELEMENT_ENUM element) const {
    auto const found = m_type_index.find(element);
    return found == m_type_index.end() ? nullptr : &m_types[found->second];
}

unsigned ZORD_PLACE_INFO::get_num_element(DEV_ELEMENT_ENUM element) const {
    auto const found = m_by_type.find(element);
    return found == m_by_type.end() ? 0 : static_cast<unsigned>(found->second.size());
}
