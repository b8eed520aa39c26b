/*
 * Times the tracked allocator against malloc and free on one shared pattern, which takes each
 * allocator as a pair of callables: 1024 blocks are allocated, then released in the same order.
 */
#include "bench/support/bench.h"
#include "host/core/mem_manager.h"

#include <array>
#include <cstdlib>

namespace {

/// Blocks of mixed small sizes, many alive at once, as the libraries' records and nodes are.
template <class ALLOCATE, class RELEASE>
void allocate_and_release(benchmark::State& state, ALLOCATE allocate, RELEASE release) {
    std::array<void*, 1024> blocks{};
    for (auto _ : state) {
        // Sizes run from 16 to 104 bytes in steps of 8 and then repeat: block 11 has 104 bytes,
        // block 12 has 16 again.
        for (std::size_t i = 0; i < blocks.size(); ++i)
            blocks[i] = allocate(16 + i % 12 * 8);
        benchmark::DoNotOptimize(blocks);
        for (void* block : blocks)
            release(block);
    }
}

void tracked_memory(benchmark::State& state) {
    allocate_and_release(
        state, [](std::size_t size) { return mem_new_wrapper(size, mem_this_module(), __FILE__); },
        [](void* block) { mem_delete_wrapper(block); });
}
BENCHMARK(tracked_memory);

void plain_memory(benchmark::State& state) {
    allocate_and_release(
        state, [](std::size_t size) { return std::malloc(size); }, [](void* block) { std::free(block); });
}
BENCHMARK(plain_memory);

BENCH_RATIO("host: tracked allocation and release / malloc and free", tracked_memory, plain_memory, 1.5);

} // namespace
