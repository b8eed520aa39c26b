/*
 * Measures what the archive layer adds to the work beneath it: writing against bare xz encoding of
 * the same payload, and reading against bare decoding plus building the same items. The four
 * benchmarks share one workload, built on the first call and outside their timed loops. It writes
 * the archive once, so the read benchmark finds a file even when run alone.
 */
#include "bench/support/bench.h"
#include "h/pdb_root_sys.h"
#include "h/pdb_stl_sys.h"
#include "host/core/pdb_file.h"
#include "tests/support/files.h"

#include <lzma.h>

namespace {

// Shared by the archive writer and the bare encoder; with different presets the write ratio would
// compare different amounts of compression work.
constexpr int LEVEL = 6;

struct ITEM : PDB_OBJECT<ITEM> {
    static void pdb_fields(PDB_FIELDS<ITEM>& fields) {
        fields.seed(0x7a3c11e5);
        PDB_FIELD(m_id);
        PDB_FIELD(m_delay);
        PDB_FIELD(m_name);
    }

    unsigned m_id = 0;
    float m_delay = 0;
    std::string m_name;
};

struct ITEMS : PDB_OBJECT<ITEMS> {
    static void pdb_fields(PDB_FIELDS<ITEMS>& fields) {
        fields.seed(0x19be40d7);
        PDB_FIELD(m_items);
    }

    MEM_VECTOR<std::unique_ptr<ITEM>> m_items;
};

std::unique_ptr<ITEMS> build_items() {
    auto items = std::make_unique<ITEMS>();
    items->m_items.resize(static_cast<std::size_t>(bench_size(1'000'000, 100)));
    unsigned id = 0;
    for (auto& item : items->m_items) {
        item = std::make_unique<ITEM>();
        // The id goes up here, so the next two lines see the raised value: the first item has m_id
        // 0, a delay of 30e-12 (2654435761 % 997 is 30) and the name "b".
        item->m_id = id++;
        item->m_delay = static_cast<float>(id * 2654435761U % 997) * 1e-12F;
        item->m_name = static_cast<char>('a' + id % 26);
    }
    return items;
}

std::string compress(std::string const& plain) {
    // The bound covers the worst case for incompressible input; the encoder then advances size
    // from 0 to the packed length, to which the string is cut.
    std::string packed(lzma_stream_buffer_bound(plain.size()), '\0');
    std::size_t size = 0;
    MSG_CHECK(lzma_easy_buffer_encode(LEVEL, LZMA_CHECK_NONE, nullptr,
                                      reinterpret_cast<std::uint8_t const*>(plain.data()), plain.size(),
                                      reinterpret_cast<std::uint8_t*>(packed.data()), &size,
                                      packed.size()) == LZMA_OK);
    packed.resize(size);
    return packed;
}

struct WORKLOAD {
    WORKLOAD() {
        // The order matters: the archive must be written before items.ddb is read back for the
        // payload. The member initialisers have already built m_items.
        pdb_register_classes<ITEM, ITEMS>();
        pdb_write_lzma2(m_items.get(), m_archive, "", LEVEL);
        m_payload = PDB_FILE::decode(read_file("items.ddb")).m_payload;
        m_packed_payload = compress(m_payload);
    }

    PDB_ARCHIVE m_archive{"items"};
    std::unique_ptr<ITEMS> m_items = build_items();
    std::string m_payload;
    std::string m_packed_payload;
};

WORKLOAD& workload() {
    static WORKLOAD instance;
    return instance;
}

void write_archive(benchmark::State& state) {
    auto& work = workload();
    for (auto _ : state)
        pdb_write_lzma2(work.m_items.get(), work.m_archive, "", LEVEL);
}
BENCHMARK(write_archive)->Unit(benchmark::kMillisecond);

void bare_encoding(benchmark::State& state) {
    auto const& work = workload();
    for (auto _ : state)
        benchmark::DoNotOptimize(compress(work.m_payload));
}
BENCHMARK(bare_encoding)->Unit(benchmark::kMillisecond);

void read_archive(benchmark::State& state) {
    auto& work = workload();
    for (auto _ : state) {
        ITEMS* items = nullptr;
        MSG_CHECK(pdb_read_(items, work.m_archive, ""));
        // Freed inside the timed loop, as is the temporary from build_items in the bare benchmark,
        // so both sides pay for it.
        delete items;
    }
}
BENCHMARK(read_archive)->Unit(benchmark::kMillisecond);

void bare_decoding_and_building(benchmark::State& state) {
    auto const& work = workload();
    for (auto _ : state) {
        std::vector<std::uint8_t> plain(work.m_payload.size());
        std::uint64_t memory_limit = UINT64_MAX;
        std::size_t read = 0;
        std::size_t written = 0;
        MSG_CHECK(lzma_stream_buffer_decode(
                      &memory_limit, 0, nullptr,
                      reinterpret_cast<std::uint8_t const*>(work.m_packed_payload.data()), &read,
                      work.m_packed_payload.size(), plain.data(), &written, plain.size()) == LZMA_OK);
        benchmark::DoNotOptimize(build_items());
    }
}
BENCHMARK(bare_decoding_and_building)->Unit(benchmark::kMillisecond);

BENCH_RATIO("host: archive read / bare decoding and building", read_archive, bare_decoding_and_building, 1.5);
BENCH_RATIO("host: archive write / bare encoding", write_archive, bare_encoding, 1.2);

} // namespace
