// The in-block routing blocks of a chip: one block for each x, y, layer and block type, over the static
// graph of its type and family.
//
// Graphs are registered once per process (CDB_IBR_GRAPH_REGISTRY, host/design/cdb_ibr_graph_builder.h),
// each with the die's block types at whose places it stands. A block is made the first time it is asked
// for, and only where the current device's die has a block of one of those types at that x and y; the
// sub-location does not matter, since one block covers a whole tile. The manager needs no block model: the
// creators' shared steps make one without a device.
#pragma once

#include "host/design/cdb_ibr_graph.h"
#include "host/names/dev_family_enum.h"

#include <map>
#include <memory>
#include <tuple>

class DBCM_DEVICE;

class HM_API CDB_IBR_MANAGER : public MEM_TRACKED<CDB_IBR_MANAGER> {
public:
    CDB_IBR_MANAGER() = default;
    explicit CDB_IBR_MANAGER(DBCM_DEVICE const* device) : m_device(device) {}
    ~CDB_IBR_MANAGER();

    CDB_IBR_MANAGER(CDB_IBR_MANAGER const&) = delete;
    CDB_IBR_MANAGER& operator=(CDB_IBR_MANAGER const&) = delete;

    /// The block of that type at the coordinate's x, y and layer; null where the family has no such graph or
    /// the die has no such block there.
    CDB_IBR_BLOCK* get_block_at(GEN_COORD const& coord, CDB_IBR_SYMBOL const& block_type,
                                DEV_FAMILY_ENUM family);
    /// Drops the blocks of `layer` and of every layer above it.
    void delete_blocks_for_layer_and_above(int layer);

private:
    friend class CDB_IBR_MANAGER_BUILDER;

    using KEY = std::tuple<int, int, int, std::uint32_t>;

    DBCM_DEVICE const* m_device = nullptr;
    std::map<KEY, std::unique_ptr<CDB_IBR_BLOCK>> m_blocks;
};
