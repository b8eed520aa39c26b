// Reading a large basic info: its text plain and compressed, and its archive, each against the least that
// the same work could cost.
#include "bench/support/bench.h"
#include "ddb/dev/files/dev_archive.h"
#include "ddb/dev/files/dev_hdr_parser.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "tests/support/files.h"

#include <zlib.h>

#include <fstream>
#include <memory>

namespace {

/// A device of `elements` elements of 40 keys, 20 ports and a 25-row table each, 5000 ports per 1800
/// elements and 25 tables of 100 rows: about 150,000 lines for 1800 elements.
std::string large_basic_info(int elements) {
    std::string text = "ENUM_DEVICE = KB120\nENUM_FAMILY = KORBANEL\n";
    // snprintf cuts a line off at this size instead of writing past it, so a longer format would
    // need a larger buffer.
    char line[256];
    for (int table = 1; table <= 25; ++table) {
        std::snprintf(line, sizeof line, "%s = {\n",
                      astr_get_debug_string(DEV_BASIC_INFO_2D_INT_DATA_ENUM(table)));
        text += line;
        for (int row = 0; row < 100; ++row) {
            // The last row carries a second brace that closes the table: row 99 becomes { 99 100
            // 693 }}.
            std::snprintf(line, sizeof line, "\t{ %d %d %d }%s\n", row, row + 1, row * 7,
                          row == 99 ? "}" : "");
            text += line;
        }
    }
    // Multiplying first keeps the proportion, since 5000 / 1800 alone would be 2 in integers. 1800
    // elements get 5000 ports, and 180 get 500.
    int const ports = elements * 5000 / 1800;
    for (int port = 0; port < ports; ++port) {
        std::snprintf(line, sizeof line,
                      "port P%d\n\tINT_INPUT_PORT_TYPE = IPORT_DATAA\n\tBOOL_KEY_0 = true\nend\n", port);
        text += line;
    }
    for (int element = 0; element < elements; ++element) {
        std::snprintf(line, sizeof line, "element E%d\n\tPORTS = ", element);
        text += line;
        for (int port = 0; port < 20; ++port) {
            // The remainder wraps the references round the ports that exist: with 5000 ports,
            // element 300 starts again at P1000. The 36,000 references of 1800 elements thus use
            // each port about seven times.
            std::snprintf(line, sizeof line, "P%d%s", (element * 20 + port) % ports,
                          port == 19 ? "\n" : ", ");
            text += line;
        }
        for (int key = 0; key < 20; ++key) {
            std::snprintf(line, sizeof line, "\t%s = %s\n",
                          astr_get_debug_string(DEV_ELEMENT_DESC_BOOL_DATA_ENUM(key)),
                          key % 2 ? "true" : "false");
            text += line;
        }
        // Key 14 is written under the name of key 21 but keeps the value element * 14, so the
        // element still gets 20 different keys.
        for (int key = 1; key <= 20; ++key) {
            std::snprintf(line, sizeof line, "\t%s = %d\n",
                          astr_get_debug_string(DEV_ELEMENT_DESC_INT_DATA_ENUM(key == 14 ? 21 : key)),
                          element * key);
            text += line;
        }
        text += "\t2D_INT_POWER_SUPPLIES = {\n";
        for (int row = 0; row < 25; ++row) {
            std::snprintf(line, sizeof line, "\t\t{ %d %d }%s\n", row, element, row == 24 ? "}" : "");
            text += line;
        }
        text += "end\n";
    }
    return text;
}

// Makes the three forms of one device. The plain text goes to disk first and is parsed into a
// body, and the packed text and the archive are both written from that body, so all three describe
// the same elements. Only the file names are kept.
struct WORKLOAD {
    explicit WORKLOAD(int elements) {
        std::string const text = large_basic_info(elements);
        m_plain = "large_" + std::to_string(elements) + ".hdr";
        m_packed = "large_" + std::to_string(elements) + "_packed.hdr";
        m_archive = "large_" + std::to_string(elements) + "_hdr.ddb";
        write_file(m_plain, text);
        DEV_BASIC_INFO_BODY body;
        // The parser works on the body through a pointer, so the body is declared first and
        // outlives it.
        DEV_HDR_PARSER parser(&body);
        parser.read(m_plain);
        MSG_CHECK(parser.write(m_packed, 9));
        MSG_CHECK(body.write_hdr_to_pdb(m_archive, 9));
    }

    std::string m_plain;
    std::string m_packed;
    std::string m_archive;
};

int large_size() {
    return bench_size(1800, 18);
}

// The first call builds both workloads, whichever is asked for, so it belongs before the timed
// loop. Any size other than large_size() gets the small one.
WORKLOAD& workload(int elements) {
    static WORKLOAD large(large_size());
    static WORKLOAD small(large_size() / 10);
    return elements == large_size() ? large : small;
}

/// Reading only: the body is destroyed outside the time measured.
void read_text(benchmark::State& state, std::string const& path) {
    for (auto _ : state) {
        // Constructing the body is inside the time; only its destruction is not.
        auto body = std::make_unique<DEV_BASIC_INFO_BODY>();
        // The parser is a temporary that is gone after this statement, while the data it read
        // stays in the body.
        DEV_HDR_PARSER(body.get()).read(path);
        benchmark::DoNotOptimize(body->get_element_descs().size());
        state.PauseTiming();
        body.reset();
        state.ResumeTiming();
    }
}

void read_plain_text(benchmark::State& state) {
    read_text(state, workload(large_size()).m_plain);
}
BENCHMARK(read_plain_text)->Unit(benchmark::kMillisecond);

void read_tenth_of_the_text(benchmark::State& state) {
    read_text(state, workload(large_size() / 10).m_plain);
}
BENCHMARK(read_tenth_of_the_text)->Unit(benchmark::kMillisecond);

void read_compressed_text(benchmark::State& state) {
    read_text(state, workload(large_size()).m_packed);
}
BENCHMARK(read_compressed_text)->Unit(benchmark::kMillisecond);

// Like read_text, it leaves the destruction of the body out, so that the two can be set against
// each other. The unique_ptr takes over the body that the load returns.
void load_archive(benchmark::State& state) {
    std::string const& path = workload(large_size()).m_archive;
    for (auto _ : state) {
        std::unique_ptr<DEV_BASIC_INFO_BODY> body(DEV_BASIC_INFO_BODY::load_hdr_from_pdb(path));
        state.PauseTiming();
        body.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(load_archive)->Unit(benchmark::kMillisecond);

/// What any line reader costs at least: the standard library's line splitting of the same file.
void bare_getline_pass(benchmark::State& state) {
    std::string const& path = workload(large_size()).m_plain;
    for (auto _ : state) {
        std::ifstream input(path);
        std::size_t characters = 0;
        for (std::string line; std::getline(input, line);)
            characters += line.size();
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(bare_getline_pass)->Unit(benchmark::kMillisecond);

/// What any reader of the compressed file costs at least: inflating it, in chunks of the same size.
void bare_inflating(benchmark::State& state) {
    // The packed file is read into memory once, so the loop measures inflating without any file
    // access.
    std::string const packed = read_file(workload(large_size()).m_packed);
    for (auto _ : state) {
        // Zeroed members make zlib use its own allocator, and inflateInit needs them set before it
        // is called.
        z_stream stream{};
        MSG_CHECK(inflateInit(&stream) == Z_OK);
        // zlib declares its input pointer without const but does not write through it, so the cast
        // leaves the string unchanged.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
        stream.avail_in = static_cast<uInt>(packed.size());
        unsigned char out[1024];
        std::size_t produced = 0;
        int result = Z_OK;
        // Each round overwrites the same 1024 bytes. Z_STREAM_END ends the loop, and so does any
        // error code, so it cannot spin on bad input.
        while (result == Z_OK) {
            stream.next_out = out;
            stream.avail_out = sizeof out;
            result = inflate(&stream, Z_SYNC_FLUSH);
            // Counts what this round filled: with 24 bytes left over, 1000 were produced.
            produced += sizeof out - stream.avail_out;
        }
        // Frees the state that inflateInit allocated in this iteration.
        inflateEnd(&stream);
        benchmark::DoNotOptimize(produced);
    }
}
BENCHMARK(bare_inflating)->Unit(benchmark::kMillisecond);

BENCH_RATIO("dev files: hdr text read / bare getline pass", read_plain_text, bare_getline_pass, 10);
BENCH_RATIO("dev files: compressed hdr read / bare inflating", read_compressed_text, bare_inflating, 5);
BENCH_RATIO("dev files: hdr archive load / hdr text read", load_archive, read_plain_text, 1);
// The 25 tables are the same in both texts, so the sizes are not quite ten to one: about 146,700
// lines for 1800 elements against 16,900 for 180.
BENCH_RATIO("dev files: hdr text read / a tenth of it", read_plain_text, read_tenth_of_the_text, 12);

} // namespace
