/*
 * Keeps the graphs of the process in one registry and makes each manager's blocks on demand from
 * them. A request looks up the graph by family and block type, then a block already made for that
 * place, and only then asks the current device's die whether a new one may stand there. Graphs
 * must therefore be registered, and a device be current, before the first request for a place can
 * succeed.
 */
#include "host/design/cdb_ibr_manager.h"

#include "host/design/cdb_ibr_graph_builder.h"

#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_info.h"

#include "ddb/dev/model/dev_device.h"

#include <algorithm>

CDB_IBR_GRAPH_REGISTRY& CDB_IBR_GRAPH_REGISTRY::get() {
    // Allocated once and never deleted, so the graphs that blocks point to outlive even static
    // managers at process exit.
    static CDB_IBR_GRAPH_REGISTRY& registry = *new CDB_IBR_GRAPH_REGISTRY;
    return registry;
}

CDB_IBR_GRAPH const* CDB_IBR_GRAPH_REGISTRY::register_graph(DEV_FAMILY_ENUM family, CDB_IBR_GRAPH* graph,
                                                            std::vector<DEV_ELEMENT_ENUM> site_elements) {
    HM_CHECK(graph != nullptr);
    auto const key = std::pair(static_cast<int>(family), graph->get_block_type().get_handle());
    HM_CHECK_MSG(!m_entries.contains(key),
                 std::string("In-block routing graph registered twice: ") + graph->get_block_type().cname());
    ENTRY& entry = m_entries[key];
    // Ownership passes only here, after both checks; the entry then keeps the graph for good.
    entry.m_graph.reset(graph);
    entry.m_sites = std::move(site_elements);
    return graph;
}

CDB_IBR_GRAPH const* CDB_IBR_GRAPH_REGISTRY::find(DEV_FAMILY_ENUM family, CDB_IBR_SYMBOL block_type) const {
    auto const found = m_entries.find(std::pair(static_cast<int>(family), block_type.get_handle()));
    return found == m_entries.end() ? nullptr : found->second.m_graph.get();
}

std::vector<DEV_ELEMENT_ENUM> const* CDB_IBR_GRAPH_REGISTRY::sites(DEV_FAMILY_ENUM family,
                                                                   CDB_IBR_SYMBOL block_type) const {
    auto const found = m_entries.find(std::pair(static_cast<int>(family), block_type.get_handle()));
    return found == m_entries.end() ? nullptr : &found->second.m_sites;
}

CDB_IBR_MANAGER::~CDB_IBR_MANAGER() = default;

namespace {

/// Whether the current device's die has a top-level block of one of those types at (x, y).
bool die_has_site(int x, int y, std::vector<DEV_ELEMENT_ENUM> const& sites) {
    DEV_DEVICE const* const device = DMGR_UTILITY::get_current_device();
    DEV_DIE_INFO const* const die = device ? device->get_die_info() : nullptr;
    ZORD_DIE_INFO const* const zord = die ? die->cast_to_zor_die_info() : nullptr;
    // Without a current device or a die of this kind no site exists, so no new block is made.
    if (!zord)
        return false;
    std::vector<unsigned> blocks;
    zord->get_place_info()->get_top_level_blocks_at_coordinate(x, y, blocks);
    return std::ranges::any_of(blocks, [&](unsigned gid) {
        DEV_ELEMENT_ENUM const element = zord->get_place_info()->get_place_block(gid)->get_element_enum();
        return std::ranges::find(sites, element) != sites.end();
    });
}

} // namespace

CDB_IBR_BLOCK* CDB_IBR_MANAGER::get_block_at(GEN_COORD const& coord, CDB_IBR_SYMBOL const& block_type,
                                             DEV_FAMILY_ENUM family) {
    CDB_IBR_GRAPH_REGISTRY const& registry = CDB_IBR_GRAPH_REGISTRY::get();
    CDB_IBR_GRAPH const* const graph = registry.find(family, block_type);
    if (!graph)
        return nullptr;
    KEY const key{coord.x(), coord.y(), coord.layer(), block_type.get_handle()};
    auto const found = m_blocks.find(key);
    if (found != m_blocks.end())
        return found->second.get();
    // Asked only for a place without a block; a refusal is not stored, so the next request asks
    // again. `sites` cannot be null, since `find` succeeded with the same key.
    if (!die_has_site(coord.x(), coord.y(), *registry.sites(family, block_type)))
        return nullptr;
    // Requests at sub-locations 0 and 7 of one tile share a key, so the stored coordinate must not
    // depend on which came first.
    GEN_COORD tile = coord;
    tile[GEN_COORD::SUBLOC] = 0;
    return m_blocks.emplace(key, std::unique_ptr<CDB_IBR_BLOCK>(new CDB_IBR_BLOCK(graph, tile)))
        .first->second.get();
}

// Destroys the blocks, so pointers from `get_block_at` to them dangle. With layer 2, blocks of
// layers 2 and 3 go and those of 1 stay.
void CDB_IBR_MANAGER::delete_blocks_for_layer_and_above(int layer) {
    std::erase_if(m_blocks, [layer](auto const& entry) { return std::get<2>(entry.first) >= layer; });
}

void CDB_IBR_MANAGER_BUILDER::release_block(CDB_IBR_MANAGER& manager, CDB_IBR_BLOCK const* block) {
    HM_CHECK(block != nullptr);
    GEN_COORD const& at = block->m_coord;
    auto const found =
        manager.m_blocks.find({at.x(), at.y(), at.layer(), block->graph()->get_block_type().get_handle()});
    // Another manager may hold a block under an equal key, so the pointer itself must match too.
    HM_CHECK_MSG(found != manager.m_blocks.end() && found->second.get() == block,
                 "The in-block routing block is not this manager's");
    manager.m_blocks.erase(found);
}

std::size_t CDB_IBR_MANAGER_BUILDER::block_count(CDB_IBR_MANAGER const& manager) {
    return manager.m_blocks.size();
}

DBCM_DEVICE const* CDB_IBR_MANAGER_BUILDER::device(CDB_IBR_MANAGER const& manager) {
    return manager.m_device;
}
