/*
 * Measures the port map database against a standard hash map for filling and lookup, then times a
 * whole cycle of mapping, unmapping, saving, reading back and checking. Everything rests on one
 * numbering: a bit's position in the design determines its atom, port and offset as well as the id
 * mapped to it, so the checker can recompute what an entry must hold from its key alone. The
 * single operations share one design, while the two runs of the whole cycle build their own at
 * sizes ten to one.
 */
#include "bench/support/bench.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "h/vsym_sys.h"
#include "host/core/mem_manager.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

/// The port bits of a design: eight bits of each of six input ports on every atom, in atom order.
struct DESIGN {
    std::vector<U2B2_LOGICAL_PORT> bits;

    // Bit i belongs to atom i / 48, port i / 8 % 6 and offset i % 8. Bit 100, for example, is
    // offset 4 of DATAA on atom 2. index_of() must stay the exact inverse of this.
    explicit DESIGN(int bit_count) {
        for (char const* name : {"DATAA", "DATAB", "DATAC", "DATAD", "DATAE", "DATAF"})
            m_ports.push_back(ITERM_SYMBOL(name));
        bits.reserve(static_cast<std::size_t>(bit_count));
        for (int i = 0; i < bit_count; ++i)
            bits.emplace_back(static_cast<unsigned>(i / 48), m_ports[static_cast<std::size_t>(i / 8 % 6)],
                              static_cast<unsigned>(i % 8));
    }

    /// A port id for each bit, spread as a block model numbers the ports of its instances.
    static VGL::UID32 id_of(std::size_t bit) { return static_cast<VGL::UID32>(bit * 3 + 17); }

    /// Whether `db` holds each bit's id as its only timing map and every eighth bit as unmapped, and nothing
    /// else. It walks the tables in their own order, as a reader of the file would.
    bool holds_exactly(U2B2_PORT_MAP_DB const& db) const {
        // Keys in a table are unique, so equal sizes and a valid entry at each step prove that
        // nothing is missing. The rounding up counts a last, partial group: nine bits have two
        // unmapped ones, 0 and 8.
        if (db.m_port_map_timing.size() != bits.size() || db.m_unport_map.size() != (bits.size() + 7) / 8)
            return false;
        for (auto const& [port, ids] : db.m_port_map_timing) {
            std::size_t const bit = index_of(port);
            // The range test must come first, because the next test indexes bits. The comparison
            // is needed too: offset 8 of DATAA would compute the same index as offset 0 of DATAB.
            if (bit >= bits.size() || !U2B2_LOGICAL_PORT_OPS::equal(bits[bit], port) || ids.size() != 1 ||
                ids.front() != id_of(bit))
                return false;
        }
        for (auto const& [port, is_unmapped] : db.m_unport_map) {
            if (index_of(port) % 8 != 0 || !is_unmapped)
                return false;
        }
        return true;
    }

    std::size_t index_of(U2B2_LOGICAL_PORT const& port) const {
        std::size_t name = 0;
        // An unknown name ends the search at 6, which yields an index in the next atom's range;
        // holds_exactly() then rejects the entry by comparing the ports.
        while (name < m_ports.size() && m_ports[name] != port.m_port_id)
            ++name;
        return std::size_t{port.m_atom_id} * 48 + name * 8 + port.m_port_offset;
    }

    std::vector<VSYM> m_ports;
};

int const s_bits = bench_size(4'000'000, 40'000);

DESIGN const& design() {
    static DESIGN const once(s_bits);
    return once;
}

/// 4,096 bits in a shuffled order.
std::vector<U2B2_LOGICAL_PORT> lookup_keys() {
    std::vector<U2B2_LOGICAL_PORT> keys;
    std::mt19937 random(5);
    // Bits are drawn independently, so one may occur twice. The fixed seed gives both lookup
    // benchmarks the same keys.
    for (int i = 0; i < 4096; ++i)
        keys.push_back(design().bits[random() % design().bits.size()]);
    return keys;
}

// Lends the standard map the port type's own hash, as STD_EQUAL does its equality, so that the
// baseline needs no rules of its own for keys.
struct STD_HASH {
    std::size_t operator()(U2B2_LOGICAL_PORT const& port) const { return U2B2_LOGICAL_PORT_OPS::hash(port); }
};
struct STD_EQUAL {
    bool operator()(U2B2_LOGICAL_PORT const& a, U2B2_LOGICAL_PORT const& b) const {
        return U2B2_LOGICAL_PORT_OPS::equal(a, b);
    }
};
using STD_MAP = std::unordered_map<U2B2_LOGICAL_PORT, std::vector<VGL::UID32>, STD_HASH, STD_EQUAL>;

void port_map_db_map(benchmark::State& state) {
    DESIGN const& bits = design();
    for (auto _ : state) {
        // Taken before the database exists, so the figure covers the object itself as well as its
        // tables.
        std::uint64_t const before = MEM_MANAGER::current_total_memory();
        auto db = std::make_unique<U2B2_PORT_MAP_DB>();
        for (std::size_t i = 0; i < bits.bits.size(); ++i)
            db->map(bits.bits[i], DESIGN::id_of(i), TIMING);
        state.counters["bytes_per_bit"] =
            static_cast<double>(MEM_MANAGER::current_total_memory() - before) / static_cast<double>(s_bits);
        // Freeing the entries is kept out of the time; only the filling counts.
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(port_map_db_map)->Unit(benchmark::kMillisecond)->Iterations(3);

void unordered_map_map(benchmark::State& state) {
    DESIGN const& bits = design();
    for (auto _ : state) {
        auto map = std::make_unique<STD_MAP>();
        for (std::size_t i = 0; i < bits.bits.size(); ++i)
            (*map)[bits.bits[i]].push_back(DESIGN::id_of(i));
        state.PauseTiming();
        map.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(unordered_map_map)->Unit(benchmark::kMillisecond)->Iterations(3);

void port_map_db_get(benchmark::State& state) {
    U2B2_PORT_MAP_DB db;
    for (std::size_t i = 0; i < design().bits.size(); ++i)
        db.map(design().bits[i], DESIGN::id_of(i), TIMING);
    std::vector<U2B2_LOGICAL_PORT> const keys = lookup_keys();
    // One iteration looks up all 4,096 keys, so the reported time is for the batch and not for a
    // single lookup.
    for (auto _ : state)
        for (U2B2_LOGICAL_PORT const& key : keys)
            benchmark::DoNotOptimize(db.get(key, TIMING).front());
}
BENCHMARK(port_map_db_get);

void unordered_map_get(benchmark::State& state) {
    STD_MAP map;
    for (std::size_t i = 0; i < design().bits.size(); ++i)
        map[design().bits[i]].push_back(DESIGN::id_of(i));
    // The keys come from the same bits that filled the map, so find() succeeds for each and its
    // result can be dereferenced unchecked.
    std::vector<U2B2_LOGICAL_PORT> const keys = lookup_keys();
    for (auto _ : state)
        for (U2B2_LOGICAL_PORT const& key : keys)
            benchmark::DoNotOptimize(map.find(key)->second.front());
}
BENCHMARK(unordered_map_get);

BENCH_RATIO("mapforge: port map, map 4M bits / unordered_map to vector", port_map_db_map, unordered_map_map,
            1.5);
BENCH_RATIO("mapforge: port map, get / unordered_map find", port_map_db_get, unordered_map_get, 1.5);
// The name must match the counter that port_map_db_map sets.
BENCH_FIGURE("mapforge: port map, bytes per mapped bit", port_map_db_map, "bytes_per_bit", 100.0);

/// Map every bit, unmap a bit in eight for the top level, save, read back and check every bit's list.
void whole_flow(benchmark::State& state, int bit_count) {
    DESIGN const bits(bit_count);
    std::string const path = (std::filesystem::current_path() / "ports").string();
    for (auto _ : state) {
        auto db = std::make_unique<U2B2_PORT_MAP_DB>();
        for (std::size_t i = 0; i < bits.bits.size(); ++i) {
            db->map(bits.bits[i], DESIGN::id_of(i), TIMING);
            // Picks offset 0 of each port. Unmapping must leave the timing entry in place, since
            // holds_exactly() expects these bits in both tables.
            if (i % 8 == 0)
                db->unmap(bits.bits[i]);
        }
        if (!U2B2_PORT_MAP_DB::write_to_pdb(db.get(), path))
            state.SkipWithError("the save failed");
        // Frees the written database before the read, so the two are never in memory together.
        // Unlike in the benchmarks above, this is part of the time.
        db.reset();
        std::unique_ptr<U2B2_PORT_MAP_DB> const read(U2B2_PORT_MAP_DB::read_from_pdb(path));
        if (!read || !bits.holds_exactly(*read))
            state.SkipWithError("the file read back differs");
    }
}

void flow_of_4m_bits(benchmark::State& state) {
    whole_flow(state, s_bits);
}
BENCHMARK(flow_of_4m_bits)->Unit(benchmark::kMillisecond)->Iterations(2);

void flow_of_a_tenth(benchmark::State& state) {
    whole_flow(state, s_bits / 10);
}
BENCHMARK(flow_of_a_tenth)->Unit(benchmark::kMillisecond)->Iterations(10);

// Linear cost would give 10; the target of 13 allows for some growth beyond that.
BENCH_RATIO("mapforge: port map, ten times the bits, map to check / a tenth", flow_of_4m_bits,
            flow_of_a_tenth, 13.0);

} // namespace
