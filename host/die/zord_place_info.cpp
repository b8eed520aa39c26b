#include "host/die/zord_die_info.h"

ZORD_BLK_PORT const* ZORD_BLK_TYPE_INFO::find_port(std::string_view name, char direction) const {
    for (ZORD_BLK_PORT const& port : m_ports)
        if (port.m_name == name && port.m_direction == direction)
            return &port;
    return nullptr;
}

unsigned ZORD_BLOCK_NAME_POOL::intern(std::string text) {
    if (auto const found = m_ids.find(text); found != m_ids.end())
        return found->second;
    auto const id = static_cast<unsigned>(m_names.size());
    HM_CHECK(id != NONE);
    m_ids.emplace(m_names.emplace_back(ZORD_SUBBLOCK_INFO{std::move(text)}).m_name, id);
    return id;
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
    ZORD_PLACE_BLOCK const* const block = get_place_block(gid);
    if (!block || block->m_subblock_name == ZORD_BLOCK_NAME_POOL::NONE)
        return nullptr;
    return &m_block_names.get(block->m_subblock_name);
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

void ZORD_PLACE_INFO::get_blocks_at_coordinate(int x, int y, std::vector<unsigned>& gids) const {
    std::vector<unsigned> top;
    get_top_level_blocks_at_coordinate(x, y, top);
    gids.clear();
    for (unsigned const block : top) {
        gids.push_back(block);
        for (ZORD_PLACE_SUBBLOCK_ITERATOR nested(this, block); !nested.done(); ++nested)
            gids.push_back(*nested);
    }
}

std::vector<unsigned> const& ZORD_PLACE_INFO::get_block_overlaps(int x, int y) const {
    static std::vector<unsigned> const none;
    auto const found = m_overlaps.find(coordinate_key(x, y));
    return found == m_overlaps.end() ? none : found->second;
}

unsigned ZORD_PLACE_INFO::get_global_id_of_type_at(DEV_ELEMENT_ENUM element, int x, int y, int z) const {
    std::vector<unsigned> gids;
    get_blocks_at_coordinate(x, y, gids);
    for (unsigned const gid : gids) {
        ZORD_PLACE_BLOCK const& block = *get_place_block(gid);
        if (block.m_element != element)
            continue;
        if (block.m_z == z || (block.m_z == -1 && block.m_sub_location == z))
            return gid;
    }
    return ZORD_ILLEGAL_GID;
}

ZORD_BLK_PHYSICAL_IMPLEMENTATION const*
ZORD_PLACE_INFO::get_physical_implementation(ZORD_PLACE_BLOCK const& block) const {
    ZORD_BLK_TYPE_INFO const* const type = get_blk_type_info(block.m_element);
    if (!type)
        return nullptr;
    for (ZORD_BLK_PHYSICAL_IMPLEMENTATION const& implementation : type->get_physical_implementation_list())
        if (implementation.m_phys_impl == block.m_physical_implementation)
            return &implementation;
    return nullptr;
}

ZORD_PLACE_SUBBLOCK_ITERATOR::ZORD_PLACE_SUBBLOCK_ITERATOR(ZORD_PLACE_INFO const* place, unsigned block_gid)
    : m_place(place), m_root(block_gid) {
    ZORD_PLACE_BLOCK const* const block = place->get_place_block(block_gid);
    m_current = block ? block->m_first_child : ZORD_ILLEGAL_GID;
}

ZORD_PLACE_SUBBLOCK_ITERATOR& ZORD_PLACE_SUBBLOCK_ITERATOR::operator++() {
    ZORD_PLACE_BLOCK const* block = m_place->get_place_block(m_current);
    if (block->m_first_child != ZORD_ILLEGAL_GID) {
        m_current = block->m_first_child;
        return *this;
    }
    // Up until a block with a next sibling, but never above the root.
    while (block->m_gid != m_root) {
        if (block->m_next_sibling != ZORD_ILLEGAL_GID) {
            m_current = block->m_next_sibling;
            return *this;
        }
        if (block->m_parent == m_root)
            break;
        block = m_place->get_place_block(block->m_parent);
    }
    m_current = ZORD_ILLEGAL_GID;
    return *this;
}
