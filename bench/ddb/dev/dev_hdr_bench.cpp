// Reading a large device's basic info: its text plain and compressed, and its archive, each against the
// bare work that it cannot avoid in the same run.
#include "bench/support/bench.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "host/core/fio_path.h"
#include "tests/support/files.h"

#include <zlib.h>

#include <fstream>
#include <memory>

namespace {

/// An invented device of `elements` elements with 40 keys (39 of them unnamed, so written by number) and 20
/// ports each, and `ports` ports; every twentieth element and the basic info have a table of 100 rows.
std::string large_hdr_text(int elements, int ports) {
    std::string text = "ENUM_DEVICE = KB120\nENUM_FAMILY = KORBANEL\nSTRING_PART_NAME = \"KB120F484C2\"\n";
    // Appends the 100 rows only; the caller writes the key and the opening brace. The last row
    // also closes the table: row 99 gives { 99 4 4 }}.
    auto const table = [&](char const* indent) {
        for (int row = 0; row < 100; ++row)
            text += std::string(indent) + "{ " + std::to_string(row) + " " + std::to_string(row * 7 % 13) +
                    " " + std::to_string(row % 5) + " }" + (row == 99 ? "}\n" : "\n");
    };
    text += "2D_INT_KEY_5 = {\n";
    table("\t");
    // There are exactly 20 slots, the number by which the elements below take their remainders.
    for (int location = 0; location < 20; ++location)
        text += "location SLOT_" + std::to_string(location) + "\n\tINT_KEY_2 = " + std::to_string(location) +
                "\nend\n";
    for (int port = 0; port < ports; ++port)
        text += "port P" + std::to_string(port) +
                "\n\tINT_INPUT_PORT_TYPE = IPORT_DATAA\n\tSTRING_KEY_1 = \"pin " + std::to_string(port) +
                "\"\nend\n";
    for (int element = 0; element < elements; ++element) {
        // Names count from 1 while the loop counts from 0. Each element takes two neighbouring
        // slots, and the remainder wraps the last one: element 19 gets SLOT_19 and SLOT_0.
        text += "element ELEMENT_" + std::to_string(element + 1) + "\n\tLOCATIONS = SLOT_" +
                std::to_string(element % 20) + ", SLOT_" + std::to_string((element + 1) % 20) +
                "\n\tPORTS = ";
        // Wraps round the ports that exist, so `ports` must not be zero when there are elements.
        // With 500 ports, element 25 starts again at P0.
        for (int port = 0; port < 20; ++port)
            text += "P" + std::to_string((element * 20 + port) % ports) + (port == 19 ? "\n" : ", ");
        // The key number is shifted by 15 but the value uses the unshifted key: for element 10,
        // key 2 writes INT_KEY_17 = 20.
        for (int key = 1; key < 14; ++key)
            text += "\tINT_KEY_" + std::to_string(key + 15) + " = " + std::to_string(element * key) + "\n";
        for (int key = 0; key < 20; ++key)
            text += "\tBOOL_KEY_" + std::to_string(key + 6) + " = " + (key % 2 ? "true\n" : "false\n");
        for (int key : {1, 2, 5, 6, 8, 9})
            text += "\tSTRING_KEY_" + std::to_string(key) + " = \"text " + std::to_string(key) + "\"\n";
        // Elements 0, 20, 40 and so on get a table, which makes 90 of 1800.
        if (element % 20 == 0) {
            text += "\t2D_INT_KEY_3 = {\n";
            table("\t\t");
        }
        text += "end\n";
    }
    return text;
}

/// The device in all three forms, made once per scale.
struct WORKLOAD {
    // Scale 10 makes 1800 elements and 5000 ports. The text is written and read back into a body,
    // and the compressed text and the archive are then written from that body, so the order of the
    // steps matters.
    explicit WORKLOAD(int scale) : m_name("large" + std::to_string(scale)) {
        write_file(m_name + ".hdr", large_hdr_text(180 * scale, 500 * scale));
        DEV_BASIC_INFO_BODY body;
        body.read_hdr_file(FIO_PATH(m_name + ".hdr"));
        MSG_CHECK(body.write_hdr_file(FIO_PATH(m_name + "_z.hdr"), 9));
        MSG_CHECK(body.write_hdr_to_pdb(FIO_PATH(m_name + ".ddb"), 1));
        // Held in memory so that the bare inflating does not touch the disk.
        m_compressed = read_file(m_name + "_z.hdr");
    }

    // The common stem of the three files: the benchmarks add .hdr, _z.hdr or .ddb to it.
    std::string m_name;
    std::string m_compressed;
};

// Builds a scale when it is first asked for and keeps it until the program ends. The array has 11
// slots, so the scale must lie between 0 and 10.
WORKLOAD& workload(int scale) {
    static std::unique_ptr<WORKLOAD> workloads[11];
    if (!workloads[scale])
        workloads[scale] = std::make_unique<WORKLOAD>(scale);
    return *workloads[scale];
}

// When bench_size gives 1, the full workload and its tenth are the same object.
int full_scale() {
    return bench_size(10, 1);
}

// The body lives inside the loop with no pause, so its construction and destruction count as well
// as the reading.
void read_text(benchmark::State& state, int scale) {
    WORKLOAD const& work = workload(scale);
    for (auto _ : state) {
        DEV_BASIC_INFO_BODY body;
        body.read_hdr_file(FIO_PATH(work.m_name + ".hdr"));
        benchmark::DoNotOptimize(body.get_element_descs().size());
    }
}

void read_hdr_text(benchmark::State& state) {
    read_text(state, full_scale());
}
BENCHMARK(read_hdr_text)->Unit(benchmark::kMillisecond);

void read_tenth_of_the_hdr_text(benchmark::State& state) {
    read_text(state, 1);
}
BENCHMARK(read_tenth_of_the_hdr_text)->Unit(benchmark::kMillisecond);

// The floor for a line reader: the same file, opened anew in each pass and split into lines that
// are only measured for length.
void getline_over_the_hdr_text(benchmark::State& state) {
    WORKLOAD const& work = workload(full_scale());
    for (auto _ : state) {
        std::ifstream file(work.m_name + ".hdr");
        std::string line;
        std::size_t characters = 0;
        while (std::getline(file, line))
            characters += line.size();
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(getline_over_the_hdr_text)->Unit(benchmark::kMillisecond);

void read_compressed_hdr_text(benchmark::State& state) {
    WORKLOAD const& work = workload(full_scale());
    for (auto _ : state) {
        DEV_BASIC_INFO_BODY body;
        body.read_hdr_file(FIO_PATH(work.m_name + "_z.hdr"));
        benchmark::DoNotOptimize(body.get_element_descs().size());
    }
}
BENCHMARK(read_compressed_hdr_text)->Unit(benchmark::kMillisecond);

void inflate_the_compressed_hdr_text(benchmark::State& state) {
    WORKLOAD const& work = workload(full_scale());
    // One buffer of 64 KB, allocated outside the time and overwritten in each round of inflating.
    std::string out(1 << 16, '\0');
    for (auto _ : state) {
        // inflateInit reads the allocator members, so they are zeroed first, which selects zlib's
        // own.
        z_stream stream{};
        inflateInit(&stream);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(work.m_compressed.data()));
        stream.avail_in = static_cast<uInt>(work.m_compressed.size());
        int status = Z_OK;
        // Runs until inflate returns something other than Z_OK, which is Z_STREAM_END at the end
        // of the data or an error code.
        while (status == Z_OK) {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = static_cast<uInt>(out.size());
            status = inflate(&stream, Z_NO_FLUSH);
        }
        // zlib adds up total_out over the calls, so the loop needs no counter of its own.
        benchmark::DoNotOptimize(stream.total_out);
        // Each iteration initialises a new stream, so each must also release one, or memory would
        // grow with the number of passes.
        inflateEnd(&stream);
    }
}
BENCHMARK(inflate_the_compressed_hdr_text)->Unit(benchmark::kMillisecond);

void load_hdr_archive(benchmark::State& state) {
    WORKLOAD const& work = workload(full_scale());
    for (auto _ : state) {
        // The unique_ptr owns the loaded body and destroys it at the end of each pass, inside the
        // time, as read_text does with its own.
        std::unique_ptr<DEV_BASIC_INFO_BODY> const body(
            DEV_BASIC_INFO_BODY::load_hdr_from_pdb(FIO_PATH(work.m_name + ".ddb")));
        benchmark::DoNotOptimize(body->get_element_descs().size());
    }
}
BENCHMARK(load_hdr_archive)->Unit(benchmark::kMillisecond);

BENCH_RATIO("model: read hdr text / a bare getline pass", read_hdr_text, getline_over_the_hdr_text, 10);
BENCH_RATIO("model: read compressed hdr text / bare inflating", read_compressed_hdr_text,
            inflate_the_compressed_hdr_text, 5);
// Both sides time the destruction of the body too, so the quotient compares whole lifetimes.
BENCH_RATIO("model: load the hdr archive / read its text", load_hdr_archive, read_hdr_text, 1);
// At scale 10 the elements and ports are ten times those of scale 1, but the locations and the
// first table stay the same.
BENCH_RATIO("model: read ten times the hdr text / read it once", read_hdr_text, read_tenth_of_the_hdr_text,
            12);

} // namespace
