#include "host/core/vtl_mem_pool.h"

#include <algorithm>
#include <memory>
#include <utility>

VTL_MEM_POOL::VTL_MEM_POOL(VTL_MEM_POOL_SETUP_TABLE const& setup, MEM_TRACKER_THUNK& tracker)
    : m_setup(setup), m_tracker(tracker), m_next_chunk_size(setup.m_first_chunk_size) {
    MSG_CHECK(setup.m_growth_denominator != 0);
}

VTL_MEM_POOL::~VTL_MEM_POOL() {
    while (m_last_chunk)
        mem_delete_wrapper(std::exchange(m_last_chunk, m_last_chunk->m_previous));
}

void* VTL_MEM_POOL::allocate(std::size_t size, std::size_t alignment) {
    alignment = std::max<std::size_t>(alignment, m_setup.m_min_alignment);
    while (!m_free || !std::align(alignment, size, m_free, m_free_size))
        add_chunk(size + alignment);
    m_free_size -= size;
    return std::exchange(m_free, static_cast<std::byte*>(m_free) + size);
}

void VTL_MEM_POOL::add_chunk(std::size_t room) {
    std::size_t const size = std::max(m_next_chunk_size, sizeof(CHUNK) + room);
    m_last_chunk = new (mem_new_array_wrapper(size, m_tracker, __FILE__)) CHUNK{m_last_chunk};
    m_free = m_last_chunk + 1;
    m_free_size = size - sizeof(CHUNK);
    m_next_chunk_size =
        std::min<std::size_t>(m_next_chunk_size * m_setup.m_growth_numerator / m_setup.m_growth_denominator,
                              m_setup.m_max_chunk_size);
}
