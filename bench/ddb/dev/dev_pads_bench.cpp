// Pad and package files and lookups: reading and writing both forms against bare line passes, and the
// lookups by global id and name that the mapping library makes per atom against a standard hash map.
#include "bench/support/bench.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/pads/dev_pad_parser.h"
#include "ddb/dev/pads/dev_pkg_parser.h"
#include "host/core/fio_path.h"
#include "host/core/gen_string.h"
#include "tests/support/files.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Generates pad and package text in the working folder, then times reading, writing, archives and
// lookups on it beside simple baselines that handle the same lines or keys. The generated paths,
// the device and the lookup mix are function statics built on first use, so the benchmarks share
// their inputs and need no set order. read_pads and read_pins parse a new body on each call; text
// reads time that call, while writes and lookups parse once before their loop. The key pattern,
// such as global id 70 for PAD_7, is repeated by the lookup code and must change with it.
int pad_count() {
    return bench_size(4000, 40);
}

constexpr int DESCRIPTORS = 200;

/// A pad file of `pads` pads of sixty lines each, which spread over 200 descriptors of 20 standards.
std::string const& pad_file(int pads) {
    static std::unordered_map<int, std::string> made;
    // One path per pad count, where an empty string means not made yet. References to the mapped
    // strings stay valid when other sizes are added, so a caller may keep the one it got.
    std::string& path = made[pads];
    if (!path.empty())
        return path;
    path = "pads_" + std::to_string(pads) + ".pad";
    std::string text = "INT_PAD_COUNT = " + std::to_string(pads) + "\nINT_BANK_COUNT = 8\n";
    for (int d = 0; d < DESCRIPTORS; ++d) {
        // Standards repeat every 20 descriptors and only the first of each is the default: STD_0
        // and STD_20 both get standard 1, with true for STD_0 and false for STD_20.
        text += "io_standard STD_" + std::to_string(d) +
                "\n\tINT_IO_STANDARD = " + std::to_string(d % 20 + 1) +
                "\n\tBOOL_IS_DEFAULT = " + (d < 20 ? "true" : "false") + "\n\tCURRENT_SET = 4MA, 8MA\nend\n";
    }
    text += "default_pad\n\tBOOL_IS_USER_IO = true\n\tINT_BANK = 1\nend\n";
    for (int p = 0; p < pads; ++p) {
        text += "pad " + std::to_string(p) + "\n\tIO_STANDARDS = STD_" + std::to_string(p % DESCRIPTORS) +
                "\n\tINT_GLOBAL_ID = " + std::to_string(10 * p) + "\n\tSTRING_PAD_NAME = \"PAD_" +
                std::to_string(p) + "\"\n";
        // k % 27 wraps, so the 50 lines cover INT_KEY_4 to INT_KEY_30 and then give INT_KEY_4 to
        // INT_KEY_26 a second value. For pad 0, INT_KEY_4 is written as 0 at k = 0 and as 27 at k
        // = 27.
        for (int k = 0; k < 50; ++k)
            text += "\tINT_KEY_" + std::to_string(4 + k % 27) + " = " + std::to_string(p + k) + "\n";
        text += "\t2D_INT_STANDARD_VOLTAGES = {\n\t\t{ SSTL_15 1500 }\n\t\t{ 3 3300 }}\n";
        text += "\tBOOL_IS_DIFFERENTIAL_P = " + std::string(p % 2 ? "true" : "false") + "\nend\n";
    }
    write_file(path, text);
    return path;
}

/// A package of 3000 pins.
std::string const& pkg_file() {
    static std::string path;
    if (!path.empty())
        return path;
    int const pins = bench_size(3000, 30);
    path = "pins.pkg";
    std::string text = "INT_NUM_PINS = " + std::to_string(pins) + "\nINT_PACKAGE = BGA1152\n";
    // Pins fill rows of 34: pin 35 lands at X 1, Y 1. Each pin lists two pads, its own number and
    // the next, so neighbouring pins share a pad.
    for (int p = 0; p < pins; ++p) {
        text += "pin " + std::to_string(p) + "\n\tPAD_IDS = " + std::to_string(p) + ", " +
                std::to_string(p + 1) + "\n\tSTRING_NAME = \"P" + std::to_string(p) +
                "\"\n\tINT_X_INDEX = " + std::to_string(p % 34) +
                "\n\tINT_Y_INDEX = " + std::to_string(p / 34) + "\nend\n";
    }
    write_file(path, text);
    return path;
}

/// A device of the sample's first family, with the basic info that the pad reader asks for.
std::unique_ptr<DEV_DEVICE> const& device() {
    // The lambda runs once, and the static then owns the device until the program ends. That
    // matters because read_pads hands the bare pointer to each pad body.
    static auto const opened = [] {
        auto* const basic = new DEV_BASIC_INFO_BODY;
        basic->set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, names_find<DEV_DEVICE_ENUM>("CV10").value());
        basic->set_enum_data(DEV_BASIC_INFO_ENUM_FAMILY, DEV_FAMILY_CORVANE);
        auto* const body = new DEV_DEVICE_BODY;
        body->m_basic_info = new DEV_BASIC_INFO(basic);
        return std::make_unique<DEV_DEVICE>(body);
    }();
    return opened;
}

std::unique_ptr<DEV_PAD_INFO_BODY> read_pads(std::string const& path) {
    auto pads = std::make_unique<DEV_PAD_INFO_BODY>(0);
    // The device has to be set before the file is read, because the reader takes the basic info
    // from it.
    pads->set_device(device().get());
    pads->read_pad_file(FIO_PATH(path));
    return pads;
}

/// Runs `read` in every iteration; freeing what it read is not part of the time.
template <class READ>
void time_reading(benchmark::State& state, READ read) {
    for (auto _ : state) {
        auto read_data = read();
        benchmark::DoNotOptimize(read_data.get());
        // Pausing has a cost of its own on each iteration, which is small next to reads that take
        // milliseconds but would distort very short ones.
        state.PauseTiming();
        read_data.reset();
        state.ResumeTiming();
    }
}

/// Every line of the file through std::getline, the least that any reader does.
void getline_pass(std::string const& path) {
    std::ifstream input(path);
    std::string line;
    std::size_t characters = 0;
    while (std::getline(input, line))
        characters += line.size();
    benchmark::DoNotOptimize(characters);
}

/// The file's lines out again through fprintf, the least that any writer does.
void fprintf_pass(std::vector<std::string> const& lines, char const* path) {
    // Mode w empties the file, so each pass writes the whole text again rather than appending. The
    // opening and the closing flush are both inside the measured time.
    std::FILE* const file = std::fopen(path, "w");
    for (std::string const& line : lines)
        std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
}

std::vector<std::string> lines_of(std::string const& path) {
    std::vector<std::string> lines;
    std::ifstream input(path);
    for (std::string line; std::getline(input, line);)
        lines.push_back(line);
    return lines;
}

void pad_text_read(benchmark::State& state) {
    std::string const& path = pad_file(pad_count());
    time_reading(state, [&] { return read_pads(path); });
}
BENCHMARK(pad_text_read)->Unit(benchmark::kMillisecond);

void pad_text_read_tenth(benchmark::State& state) {
    // The pads shrink to a tenth but the 200 descriptors stay. Time that grows in step with the
    // text therefore gives a ratio a little under 10, while quadratic growth in the pads would
    // push it towards 100.
    std::string const& path = pad_file(pad_count() / 10);
    time_reading(state, [&] { return read_pads(path); });
}
BENCHMARK(pad_text_read_tenth)->Unit(benchmark::kMillisecond);

void pad_text_getline(benchmark::State& state) {
    std::string const& path = pad_file(pad_count());
    for (auto _ : state)
        getline_pass(path);
}
BENCHMARK(pad_text_getline)->Unit(benchmark::kMillisecond);

void pad_text_write(benchmark::State& state) {
    auto const pads = read_pads(pad_file(pad_count()));
    for (auto _ : state)
        pads->write_pad_file(FIO_PATH("written.pad"), 0);
}
BENCHMARK(pad_text_write)->Unit(benchmark::kMillisecond);

void pad_text_write_tenth(benchmark::State& state) {
    auto const pads = read_pads(pad_file(pad_count() / 10));
    for (auto _ : state)
        pads->write_pad_file(FIO_PATH("written_tenth.pad"), 0);
}
BENCHMARK(pad_text_write_tenth)->Unit(benchmark::kMillisecond);

void pad_text_fprintf(benchmark::State& state) {
    // The lines come from the library's own output, not from the generated input, so both sides of
    // the ratio write the same text. lines_of strips the newlines and fprintf_pass adds them back.
    read_pads(pad_file(pad_count()))->write_pad_file(FIO_PATH("lines.pad"), 0);
    std::vector<std::string> const lines = lines_of("lines.pad");
    for (auto _ : state)
        fprintf_pass(lines, "fprintf.pad");
}
BENCHMARK(pad_text_fprintf)->Unit(benchmark::kMillisecond);

void pad_archive_write(benchmark::State& state) {
    auto const pads = read_pads(pad_file(pad_count()));
    for (auto _ : state)
        pads->write_pad_to_pdb(FIO_PATH("pads.ddb"), 0, CLW_COMPRESSION_NONE);
}
BENCHMARK(pad_archive_write)->Unit(benchmark::kMillisecond);

void pad_archive_load(benchmark::State& state) {
    // Writes its own archive rather than using that of pad_archive_write, so it can run alone
    // under a benchmark filter.
    read_pads(pad_file(pad_count()))->write_pad_to_pdb(FIO_PATH("load.ddb"), 0, CLW_COMPRESSION_NONE);
    time_reading(state, [] {
        return std::unique_ptr<DEV_PAD_INFO_BODY>(DEV_PAD_INFO_BODY::load_pad_from_pdb(FIO_PATH("load.ddb")));
    });
}
BENCHMARK(pad_archive_load)->Unit(benchmark::kMillisecond);

std::unique_ptr<DEV_PKG_INFO_BODY> read_pins() {
    auto pins = std::make_unique<DEV_PKG_INFO_BODY>();
    pins->read_pkg_file(FIO_PATH(pkg_file()));
    return pins;
}

void pkg_text_read(benchmark::State& state) {
    time_reading(state, [] { return read_pins(); });
}
BENCHMARK(pkg_text_read)->Unit(benchmark::kMillisecond);

void pkg_text_getline(benchmark::State& state) {
    for (auto _ : state)
        getline_pass(pkg_file());
}
BENCHMARK(pkg_text_getline)->Unit(benchmark::kMillisecond);

void pkg_text_write(benchmark::State& state) {
    auto const pins = read_pins();
    for (auto _ : state)
        pins->write_pkg_file(FIO_PATH("written.pkg"), 0);
}
BENCHMARK(pkg_text_write)->Unit(benchmark::kMillisecond);

void pkg_text_fprintf(benchmark::State& state) {
    read_pins()->write_pkg_file(FIO_PATH("lines.pkg"), 0);
    std::vector<std::string> const lines = lines_of("lines.pkg");
    for (auto _ : state)
        fprintf_pass(lines, "fprintf.pkg");
}
BENCHMARK(pkg_text_fprintf)->Unit(benchmark::kMillisecond);

void pkg_archive_load(benchmark::State& state) {
    read_pins()->write_pkg_to_pdb(FIO_PATH("pins.ddb"), 1);
    time_reading(state, [] {
        return std::unique_ptr<DEV_PKG_INFO_BODY>(DEV_PKG_INFO_BODY::load_pkg_from_pdb(FIO_PATH("pins.ddb")));
    });
}
BENCHMARK(pkg_archive_load)->Unit(benchmark::kMillisecond);

/// A million lookups: global ids and pad names and pin names in a random mix, some of them absent.
struct LOOKUPS {
    std::vector<unsigned> m_gids;
    std::vector<std::string> m_names;
    std::vector<std::string> m_pin_names;
    std::vector<int> m_kind;
    /// The names as the standard maps hold them, folded before the clock starts.
    std::vector<std::string> m_folded_names;
    std::vector<std::string> m_folded_pin_names;

    LOOKUPS() {
        // A fixed seed makes the same mix in every run, so results can be compared between runs.
        std::mt19937 random(3);
        int const count = bench_size(1000000, 1000);
        int const pads = pad_count();
        int const pins = bench_size(3000, 30);
        for (int i = 0; i < count; ++i) {
            // p runs a tenth past the pads that exist. With 4000 pads it stays below 4400, and
            // values from 4000 up, about one in eleven, give global ids and pad names that are
            // absent.
            int const p = static_cast<int>(random() % static_cast<unsigned>(pads + pads / 10));
            m_kind.push_back(static_cast<int>(random() % 3));
            m_gids.push_back(static_cast<unsigned>(10 * p));
            // Spelled in lower case while the file says PAD_, so the library's lookup has to match
            // without regard to case. Every vector gets an entry for every i, whatever its kind,
            // so one index fits them all.
            m_names.push_back("pad_" + std::to_string(p));
            // Wrapped at a tenth over the pin count: with 3000 pins, p = 3100 gives an absent name
            // and p = 3400 comes back to p100.
            m_pin_names.push_back("p" + std::to_string(p % (pins + pins / 10)));
            m_folded_names.push_back(gen_toupper(m_names.back()));
            m_folded_pin_names.push_back(gen_toupper(m_pin_names.back()));
        }
    }
};

LOOKUPS const& lookups() {
    static LOOKUPS const made;
    return made;
}

void pad_lookups(benchmark::State& state) {
    auto const pads = read_pads(pad_file(pad_count()));
    auto const pins = read_pins();
    LOOKUPS const& mix = lookups();
    for (auto _ : state) {
        // The answers are added up only to keep the calls alive. The sum is unsigned, so overflow
        // wraps and is well defined.
        unsigned found = 0;
        for (std::size_t i = 0; i < mix.m_kind.size(); ++i) {
            switch (mix.m_kind[i]) {
            case 0: found += pads->get_pad_id_by_global_id(mix.m_gids[i]); break;
            case 1: found += pads->get_pad_id_by_string(mix.m_names[i]); break;
            default: found += pins->get_pin_id_by_string(mix.m_pin_names[i]); break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(pad_lookups)->Unit(benchmark::kMillisecond);

/// The same keys in standard hash maps, spelled as they are stored.
void unordered_map_lookups(benchmark::State& state) {
    std::unordered_map<unsigned, unsigned> gids;
    std::unordered_map<std::string, unsigned> names;
    std::unordered_map<std::string, unsigned> pin_names;
    for (int p = 0; p < pad_count(); ++p) {
        // Ids and names follow the pattern of pad_file; with another pattern the lookups would
        // miss and the baseline would measure something else.
        gids[static_cast<unsigned>(10 * p)] = static_cast<unsigned>(p);
        names["PAD_" + std::to_string(p)] = static_cast<unsigned>(p);
    }
    for (int p = 0; p < bench_size(3000, 30); ++p)
        pin_names["P" + std::to_string(p)] = static_cast<unsigned>(p);
    LOOKUPS const& mix = lookups();
    auto const find = [](auto const& map, auto const& key) {
        auto const found = map.find(key);
        // A miss adds an all-ones value to the sum, so hits and misses alike feed the result that
        // keeps the loop alive.
        return found == map.end() ? 0xFFFFFFFFu : found->second;
    };
    for (auto _ : state) {
        unsigned found = 0;
        for (std::size_t i = 0; i < mix.m_kind.size(); ++i) {
            switch (mix.m_kind[i]) {
            case 0: found += find(gids, mix.m_gids[i]); break;
            case 1: found += find(names, mix.m_folded_names[i]); break;
            default: found += find(pin_names, mix.m_folded_pin_names[i]); break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(unordered_map_lookups)->Unit(benchmark::kMillisecond);

BENCH_RATIO("pads: reading pad text / a getline pass", pad_text_read, pad_text_getline, 10);
BENCH_RATIO("pads: writing pad text / fprintf of its lines", pad_text_write, pad_text_fprintf, 5);
BENCH_RATIO("pads: loading the pad archive / reading its text", pad_archive_load, pad_text_read, 1);
BENCH_RATIO("pads: reading ten times the pads / a tenth of them", pad_text_read, pad_text_read_tenth, 12);
BENCH_RATIO("pads: writing ten times the pads / a tenth of them", pad_text_write, pad_text_write_tenth, 12);
BENCH_RATIO("pads: reading package text / a getline pass", pkg_text_read, pkg_text_getline, 10);
BENCH_RATIO("pads: writing package text / fprintf of its lines", pkg_text_write, pkg_text_fprintf, 5);
BENCH_RATIO("pads: loading the package archive / reading its text", pkg_archive_load, pkg_text_read, 1);
BENCH_RATIO("pads: lookups by global id and name / std::unordered_map", pad_lookups, unordered_map_lookups,
            2);

} // namespace
