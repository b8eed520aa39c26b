/*
 * Answers placement queries from a die's tables: by id through the block array, and by place, type
 * or coordinate through hash maps. Blocks link to parent, first child and next sibling by global
 * id, and both the hierarchy queries and the nested-block iterator follow those links. A search by
 * element type at a coordinate lists the top-level blocks there, expands each with the iterator
 * and takes the first match. Apart from interning names, the code only reads the die's data, and a
 * miss comes back as ZORD_ILLEGAL_GID, null, zero or an empty list.
 */
#include "host/die/zord_die_info.h"

ZORD_BLK_PORT const* ZORD_BLK_TYPE_INFO::find_port(std::string_view name, char direction) const {
    for (ZORD_BLK_PORT const& port : m_ports)
        if (port.m_name == name && port.m_direction == direction)
            return &port;
    return nullptr;
}

// An id is a position in `m_names`: the first text gets 0, the next new one 1, and a repeated text
// returns its earlier id without growing the pool.
unsigned ZORD_BLOCK_NAME_POOL::intern(std::string text) {
    if (auto const found = m_ids.find(text); found != m_ids.end())
        return found->second;
    auto const id = static_cast<unsigned>(m_names.size());
    HM_CHECK(id != NONE);
    // The map's key must view the string that the deque stores, since the argument has been moved
    // from; so the entry is appended first and its own `m_name` becomes the key.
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
    // Each parent link must name an existing place block, because the block it leads to is read
    // without a null check.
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

unsigned ZORD_PLACE_INFO_BODY::get_global_id(int element, int x, int y, int z) const {
    if (element == 0) {
        auto const found = m_by_place.find(place_key(x, y, z));
        return found == m_by_place.end() ? ZORD_ILLEGAL_GID : found->second;
    }
    // A nested block may be of the wanted type, so the list holds the whole tree at the
    // coordinate, not just its top level.
    std::vector<unsigned> gids;
    get_blocks_at_coordinate(x, y, gids);
    for (unsigned const gid : gids) {
        ZORD_PLACE_BLOCK const& block = *get_place_block(gid);
        if (block.m_element == element && (block.m_z == z || (block.m_z == -1 && block.m_sub_location == z)))
            return gid;
    }
    return ZORD_ILLEGAL_GID;
}

unsigned ZORD_PLACE_INFO_BODY::get_global_id(int element, int index) const {
    auto const found = m_by_type.find(element);
    if (found == m_by_type.end() || index < 0 || static_cast<std::size_t>(index) >= found->second.size())
        return ZORD_ILLEGAL_GID;
    return found->second[static_cast<std::size_t>(index)];
}

ZORD_SUBBLOCK_INFO const* ZORD_PLACE_INFO_BODY::get_subblock_info(unsigned gid) const {
    ZORD_PLACE_BLOCK const* const block = get_place_block(gid);
    if (!block || block->m_subblock_name == ZORD_BLOCK_NAME_POOL::NONE)
        return nullptr;
    return &m_block_names.get(block->m_subblock_name);
}

void ZORD_PLACE_INFO_BODY::get_top_level_blocks_at_coordinate(int x, int y,
                                                              std::vector<unsigned>& gids) const {
    gids.clear();
    auto const found = m_top_level_at.find(coordinate_key(x, y));
    if (found != m_top_level_at.end())
        gids.assign(found->second.begin(), found->second.end());
}

ZORD_BLK_TYPE_INFO const* ZORD_PLACE_INFO_BODY::get_blk_type_info(DEV_ELEMENT_ENUM element) const {
    auto const found = m_type_index.find(element);
    return found == m_type_index.end() ? nullptr : &m_types[found->second];
}

unsigned ZORD_PLACE_INFO_BODY::get_num_element(DEV_ELEMENT_ENUM element) const {
    auto const found = m_by_type.find(element);
    return found == m_by_type.end() ? 0 : static_cast<unsigned>(found->second.size());
}

void ZORD_PLACE_INFO_BODY::get_blocks_at_coordinate(int x, int y, std::vector<unsigned>& gids) const {
    // The top-level blocks need a list of their own, as `gids` grows while they are being walked.
    std::vector<unsigned> top;
    get_top_level_blocks_at_coordinate(x, y, top);
    gids.clear();
    for (unsigned const block : top) {
        gids.push_back(block);
        for (ZORD_PLACE_SUBBLOCK_ITERATOR nested(this, block); !nested.done(); ++nested)
            gids.push_back(*nested);
    }
}

std::vector<unsigned> const& ZORD_PLACE_INFO_BODY::get_block_overlaps(int x, int y) const {
    // The result is a reference, so the empty list for a miss has to outlive the call.
    static std::vector<unsigned> const none;
    auto const found = m_overlaps.find(coordinate_key(x, y));
    return found == m_overlaps.end() ? none : found->second;
}

ZORD_PLACE_SUBBLOCK_ITERATOR::ZORD_PLACE_SUBBLOCK_ITERATOR(ZORD_PLACE_INFO_BODY const* place,
                                                           unsigned block_gid)
    : m_place(place), m_root(block_gid) {
    ZORD_PLACE_BLOCK const* const block = place->get_place_block(block_gid);
    m_current = block ? block->m_first_child : ZORD_ILLEGAL_GID;
}

ZORD_PLACE_SUBBLOCK_ITERATOR::ZORD_PLACE_SUBBLOCK_ITERATOR(ZORD_PLACE_INFO const* place, unsigned block_gid)
    : ZORD_PLACE_SUBBLOCK_ITERATOR(place->get_body(), block_gid) {}

// Call it only while done() is false, since the current block is read unchecked. If root A holds B
// and C, and B holds D, the walk gives B, D, C: D has neither child nor sibling, so the search
// climbs to B and takes its sibling C.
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
        // Stopping here keeps the root's own siblings, which lie outside the walk, from being
        // visited.
        if (block->m_parent == m_root)
            break;
        block = m_place->get_place_block(block->m_parent);
    }
    m_current = ZORD_ILLEGAL_GID;
    return *this;
}
