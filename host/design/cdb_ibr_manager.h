// The in-block routing blocks of a chip: one block for each x, y, layer and block type, over the static
// graph of its type and family.
//
// Graphs are registered once per process, each with the die's block types at whose places it stands. A
// block is made the first time it is asked for, and only where the current device's die has a block of
// one of those types at that x and y; the sub-location does not matter, since one block covers a whole
// tile. The manager needs no block model: the creators' shared steps make one without a device.
#pragma once

#include "host/design/cdb_ibr_graph.h"
#include "host/names/dev_element_enum.h"
#include "host/names/dev_family_enum.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

class DBCM_DEVICE;

/// The static graphs of every block type, by family.
class HM_API CDB_IBR_GRAPH_REGISTRY {
public:
    static CDB_IBR_GRAPH_REGISTRY& get();

    /// Registers the graph of a block type; the registry owns it. Registering one twice is fatal.
    CDB_IBR_GRAPH const* register_graph(DEV_FAMILY_ENUM family, CDB_IBR_GRAPH* graph,
                                        std::vector<DEV_ELEMENT_ENUM> site_elements);
    /// Null when the family has no graph of that type.
    CDB_IBR_GRAPH const* find(DEV_FAMILY_ENUM family, CDB_IBR_SYMBOL block_type) const;
    /// The die's block types at which blocks of the graph stand.
    std::vector<DEV_ELEMENT_ENUM> const* sites(DEV_FAMILY_ENUM family, CDB_IBR_SYMBOL block_type) const;

private:
    struct ENTRY {
        std::unique_ptr<CDB_IBR_GRAPH> m_graph;
        std::vector<DEV_ELEMENT_ENUM> m_sites;
    };
    std::map<std::pair<int, std::uint32_t>, ENTRY> m_entries;
};

class HM_API CDB_IBR_MANAGER : public MEM_TRACKED<CDB_IBR_MANAGER> {
public:
    explicit CDB_IBR_MANAGER(DBCM_DEVICE const* device = nullptr) : m_device(device) {}
    ~CDB_IBR_MANAGER();

    CDB_IBR_MANAGER(CDB_IBR_MANAGER const&) = delete;
    CDB_IBR_MANAGER& operator=(CDB_IBR_MANAGER const&) = delete;

    DBCM_DEVICE const* get_device() const { return m_device; }

    /// The block of that type at the coordinate's x, y and layer; null where the family has no such graph or
    /// the die has no such block there.
    CDB_IBR_BLOCK* get_block_at(GEN_COORD const& coord, CDB_IBR_SYMBOL const& block_type,
                                DEV_FAMILY_ENUM family);
    /// Drops the blocks of `layer` and of every layer above it.
    void delete_blocks_for_layer_and_above(int layer);
    /// Drops one block that this manager made, once nothing reads it any more: its marks and bindings go
    /// with it, and a later request for its place makes a new one. A block of another manager is fatal.
    void release_block(CDB_IBR_BLOCK const* block);
    std::size_t get_block_count() const { return m_blocks.size(); }

private:
    using KEY = std::tuple<int, int, int, std::uint32_t>;

    DBCM_DEVICE const* m_device;
    std::map<KEY, std::unique_ptr<CDB_IBR_BLOCK>> m_blocks;
};
