#pragma once

#include "host/core/mem_manager.h"

#include <cstddef>
#include <cstdint>

/// How a pool sizes its chunks.
struct VTL_MEM_POOL_SETUP_TABLE {
    std::uint8_t m_min_alignment;
    unsigned m_first_chunk_size;
    unsigned m_max_chunk_size;
    /// Each chunk is numerator / denominator times as large as the one before, up to the maximum.
    unsigned m_growth_numerator;
    unsigned m_growth_denominator;
};

/// Hands out small blocks cut from large chunks, and frees them all together.
class HOST_API VTL_MEM_POOL : public MEM_TRACKED<VTL_MEM_POOL> {
public:
    explicit VTL_MEM_POOL(VTL_MEM_POOL_SETUP_TABLE const& setup,
                          MEM_TRACKER_THUNK& tracker = mem_this_module());
    ~VTL_MEM_POOL();

    VTL_MEM_POOL(VTL_MEM_POOL const&) = delete;
    VTL_MEM_POOL& operator=(VTL_MEM_POOL const&) = delete;

    /// Raw storage that lives as long as the pool. `alignment` is a power of two.
    void* allocate(std::size_t size, std::size_t alignment);

private:
    struct CHUNK {
        CHUNK* m_previous;
    };

    void add_chunk(std::size_t room);

    VTL_MEM_POOL_SETUP_TABLE m_setup;
    MEM_TRACKER_THUNK& m_tracker;
    std::size_t m_next_chunk_size;
    CHUNK* m_last_chunk = nullptr;
    void* m_free = nullptr;
    std::size_t m_free_size = 0;
};
