// The device model's hot paths: the placements that the mapping library makes per atom, and the typed reads
// that every library makes per query.
#include "bench/support/bench.h"
#include "ddb/dev/model/dev_element_desc.h"
#include "ddb/dev/model/dev_location.h"
#include "host/core/mem_manager.h"

#include <array>

namespace {

// Times DEV_LOCATION and DEV_ELEMENT_DESC next to plain arrays doing the same work, so that each
// ratio at the end shows what the type adds. One template runs the make-and-copy loop for both
// kinds of placement, and the two read benchmarks fill their slots with the same values and sum
// them in the same order. Another benchmark measures memory instead of time and passes its result
// on through a named counter.
constexpr int COPIES = 1000;

/// A placement as a bare array would hold it: what DEV_LOCATION costs beyond that is its own.
struct BARE_LOCATION {
    BARE_LOCATION() { m_slots.fill(-1); }
    std::array<int, DEV_LOCATION_MAX> m_slots;
};

template <class LOCATION>
void make_and_copy(benchmark::State& state) {
    LOCATION source;
    if constexpr (std::is_same_v<LOCATION, DEV_LOCATION>)
        source[DEV_LOCATION_X] = 3;
    else
        source.m_slots[DEV_LOCATION_X] = 3;
    std::array<LOCATION, COPIES> copies;
    for (auto _ : state) {
        for (LOCATION& copy : copies) {
            // A fresh object is built for each copy and shown to DoNotOptimize, or the compiler
            // could drop it as unused and its construction would go untimed.
            LOCATION made;
            benchmark::DoNotOptimize(made);
            copy = source;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * COPIES);
}

void make_and_copy_locations(benchmark::State& state) {
    make_and_copy<DEV_LOCATION>(state);
}
BENCHMARK(make_and_copy_locations);

void make_and_copy_bare_arrays(benchmark::State& state) {
    make_and_copy<BARE_LOCATION>(state);
}
BENCHMARK(make_and_copy_bare_arrays);

/// Bytes that a thousand copies of a placement without names hold.
void hold_location_copies(benchmark::State& state) {
    DEV_LOCATION source;
    source[DEV_LOCATION_Y] = 1;
    std::uint64_t held = 0;
    for (auto _ : state) {
        std::uint64_t const before = MEM_MANAGER::current_total_memory();
        std::array<DEV_LOCATION, COPIES> copies;
        for (DEV_LOCATION& copy : copies)
            copy = source;
        // The total is read while the copies still exist; after the closing brace they would
        // already be destroyed. The subtraction is unsigned, so it counts on the total not falling
        // below its first reading.
        held = MEM_MANAGER::current_total_memory() - before;
        benchmark::DoNotOptimize(copies);
    }
    state.counters["bytes held"] = static_cast<double>(held);
}
BENCHMARK(hold_location_copies);

constexpr unsigned KEYS = DEV_ELEMENT_DESC_INT_DATA_MAX;

// Kept out of line so that the array baseline pays for one real call per read; inlined, the loop
// could shrink to a vector sum.
[[gnu::noinline]] int read_slot(int const* values, unsigned key) {
    return values[key];
}

void read_array_slots(benchmark::State& state) {
    std::array<int, KEYS> values{};
    for (unsigned key = 0; key < KEYS; ++key)
        values[key] = static_cast<int>(key);
    benchmark::DoNotOptimize(values);
    for (auto _ : state) {
        int sum = 0;
        for (unsigned key = 0; key < KEYS; ++key)
            sum += read_slot(values.data(), key);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(read_array_slots);

void read_element_ints(benchmark::State& state) {
    DEV_ELEMENT_DESC element(new DEV_ELEMENT_DESC_BODY);
    for (unsigned key = 0; key < KEYS; ++key)
        element.get_body()->set_int_data(static_cast<DEV_ELEMENT_DESC_INT_DATA_ENUM>(key),
                                         static_cast<int>(key));
    DEV_ELEMENT_DESC const* const read = &element;
    // Hiding the pointer from the compiler keeps it from working out the sum in advance from the
    // values just stored.
    benchmark::DoNotOptimize(read);
    for (auto _ : state) {
        int sum = 0;
        for (unsigned key = 0; key < KEYS; ++key)
            sum += read->get_int_data(static_cast<DEV_ELEMENT_DESC_INT_DATA_ENUM>(key));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(read_element_ints);

BENCH_RATIO("model: make and copy a DEV_LOCATION / a bare array", make_and_copy_locations,
            make_and_copy_bare_arrays, 3);
BENCH_FIGURE("model: bytes held by 1000 copies of a DEV_LOCATION", hold_location_copies, "bytes held", 0);
BENCH_RATIO("model: typed read through the handle / a non-inlined array read", read_element_ints,
            read_array_slots, 3);

} // namespace
