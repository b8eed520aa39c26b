#include "host/core/mem_manager.h"
#include "tests/ddb/zord/model/delay_queries_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

/// Every allocation through the global operator new in this program, so that a test can see that a stretch
/// of code allocates nothing. The tracked allocator is watched through its byte count.
std::atomic<std::uint64_t> s_global_allocations{0};

} // namespace

void* operator new(std::size_t size) {
    s_global_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* const block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}
// The standard library's temporary buffers ask for memory without exceptions; they are freed by the
// operator delete above, so they come from malloc as well.
void* operator new(std::size_t size, std::nothrow_t const&) noexcept {
    s_global_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::nothrow_t const&) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

TEST_F(DelayQueries, QueriesAllocateNothing) {
    m_body.load_delay_query_data(true);
    std::uint64_t const tracked = MEM_MANAGER::current_total_memory();
    std::uint64_t const allocations = s_global_allocations.load();
    float sum = 0.0f;
    for (int round = 0; round < 100; ++round)
        for (int pwr : {0, 1}) {
            for (unsigned const node : {c0, a0, a1, r_nodes[0], r_nodes[1], r_nodes[2], r_nodes[3], n0})
                sum += m_body.query_wire_delay(node, setting(pwr)).rise_delay;
            sum += m_body.query_switch_delay(c0, a0, setting(pwr), setting(1 - pwr)).rise_delay;
            sum += m_body.query_switch_delay(r_nodes[0], r_nodes[2], setting(pwr), setting(pwr)).rise_delay;
            sum += m_body.query_switch_delay(a1, c0, setting(pwr), setting(pwr)).rise_delay;
            sum += m_body.query_leim_delta_delay(leim_lines[0], 0, setting(0), setting(pwr)).rise_delay;
            sum += m_body.query_oterm_delta_delay(cell, DB_OPORT_REGOUT, 0, o0, setting(0), setting(pwr))
                       .rise_delay;
            sum += m_body.query_fanout_effect_delay(c0, a1, setting(pwr), setting(pwr)).rise_delay;
        }
    EXPECT_EQ(s_global_allocations.load(), allocations);
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), tracked);
    EXPECT_GT(sum, 0.0f);
}

} // namespace
