// The delay file and the delay archive at size: a body of many wire-class switches read from its text
// against a bare line-by-line pass over the same text, and both formats at ten times the switches.

#include "bench/support/bench.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/zord/ascii/zord_fitter_delay_info_parser.h"
#include "h/pdb_root_sys.h"
#include "host/core/fio_path.h"
#include "host/die/zord_die_info.h"
#include "host/names/dev_speed_enum.h"
#include "sample/devices/korbanel_sample_device.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

/// A body of `switches` wire-class switches over a lookup of 1000 delay ids, bound to the sample die.
struct BENCH_BODY {
    // The body is bound to the die that this sample owns. Members are destroyed in reverse order
    // of declaration, so keeping `sample` first means the body goes before the die it was bound
    // to.
    KORBANEL_SAMPLE_DEVICE sample = korbanel_build_sample_device({});
    std::unique_ptr<ZORD_FITTER_DELAY_INFO_BODY> body = std::make_unique<ZORD_FITTER_DELAY_INFO_BODY>();

    BENCH_BODY() {
        ZORD_DIE_INFO* const die = sample.m_device->get_die_info()->cast_to_zor_die_info();
        die->get_device()->get_basic_info()->get_body()->set_enum_data(DEV_BASIC_INFO_ENUM_SPEED_GRADE,
                                                                       DEV_SPEED_7);
        body->set_transient_data_members(die);
    }

    void fill(int switches) {
        auto* const element = new ZORD_FITTER_DELAY_ELEMENT_CONSTANT(static_cast<DEV_ELEMENT_ENUM>(12));
        ZORD_DELAY average(40e-12f, 41e-12f);
        element->set_average_linear_delays(average, CDB_PWR_TILE_SETTING_MAX_SETTING);
        body->add_fitter_delay_element(element);
        // Ids 0 to 999 map to 20 to 1019. The switches below take their ids modulo 1000, so each
        // id has an entry here.
        MEM_VECTOR<int> lookup(1000);
        for (int id = 0; id < 1000; ++id)
            lookup[static_cast<std::size_t>(id)] = 20 + id;
        body->set_switch_delay_lookup(lookup);
        // Dividing by 2000 and taking the remainder gives every switch its own class pair: switch
        // 4321 gets the pair (2, 321) and the ids 321 and 247, the latter from 30247 % 1000. A
        // million switches take the first class only up to 499, well within a short.
        for (int i = 0; i < switches; ++i) {
            ZORD_MULTI_DELAY_ID_PAIR ids;
            ids[0] = ZORD_DELAY_ID_PAIR(static_cast<short>(i % 1000), static_cast<short>((i * 7) % 1000));
            body->add_rc_based_switch_property(static_cast<short>(i / 2000), static_cast<short>(i % 2000),
                                               ids);
        }
        body->set_lab_output_mode_delta_delay(DB_OPORT_COMBOUT, ZORD_DELAY(1e-12f, 1e-12f),
                                              CDB_PWR_TILE_SETTING_MAX_SETTING);
        body->set_data_loaded(true);
    }
};

/// The files of one size, written once.
std::string const& file_of(int switches) {
    static std::map<int, std::string> files;
    // An unseen size inserts an empty string, which marks its files as not yet written. Later
    // insertions leave references to map entries valid, so callers may keep the returned name.
    auto& name = files[switches];
    if (name.empty()) {
        name = (std::filesystem::current_path() / ("bench_" + std::to_string(switches) + ".fdi")).string();
        BENCH_BODY written;
        written.fill(switches);
        written.body->dump_to_ascii(FIO_PATH(name));
        PDB_ARCHIVE archive(name);
        // `read_segment` asks for the segment by this same name, so the two must change together.
        pdb_write_lzma2(written.body.get(), archive, "_fdi", 1);
    }
    return name;
}

int switches() {
    return bench_size(100000, 200);
}

void getline_pass(benchmark::State& state) {
    // Fetched ahead of the loop, so that writing the files on first use is not timed.
    std::string const& name = file_of(switches());
    for (auto _ : state) {
        // Opened anew in each iteration, since the previous pass left its stream at the end of the
        // file.
        std::ifstream in(name);
        std::string line;
        std::size_t total = 0;
        while (std::getline(in, line))
            total += line.size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(getline_pass)->Unit(benchmark::kMillisecond);

void read_file(benchmark::State& state, int count) {
    std::string const& name = file_of(count);
    for (auto _ : state) {
        // A fresh body for each iteration keeps one read from adding to the last. Its
        // construction, sample device included, and its destruction fall inside the timed loop.
        BENCH_BODY read;
        read.body->process_fdi_file(FIO_PATH(name));
        benchmark::DoNotOptimize(read.body->get_rc_based_switch_delay_list().size());
    }
}
void read_ascii(benchmark::State& state) {
    read_file(state, switches());
}
void read_ascii_tenfold(benchmark::State& state) {
    read_file(state, 10 * switches());
}
BENCHMARK(read_ascii)->Unit(benchmark::kMillisecond);
BENCHMARK(read_ascii_tenfold)->Unit(benchmark::kMillisecond);

void read_segment(benchmark::State& state, int count) {
    std::string const& name = file_of(count);
    for (auto _ : state) {
        PDB_ARCHIVE archive(name);
        // Unlike `read_file`, this binds the body to no die. The delete below frees what each
        // iteration read and counts in its time; were the pointer still null, it would do nothing.
        ZORD_FITTER_DELAY_INFO_BODY* body = nullptr;
        pdb_read_(body, archive, "_fdi");
        benchmark::DoNotOptimize(body);
        delete body;
    }
}
void read_archive(benchmark::State& state) {
    read_segment(state, switches());
}
void read_archive_tenfold(benchmark::State& state) {
    read_segment(state, 10 * switches());
}
BENCHMARK(read_archive)->Unit(benchmark::kMillisecond);
BENCHMARK(read_archive_tenfold)->Unit(benchmark::kMillisecond);

BENCH_RATIO("delaylib: reading the delay file / a bare getline pass", read_ascii, getline_pass, 25);
// Time that grows linearly with the switches gives a ratio of about 10, and less where fixed costs
// weigh in; a clearly higher one points to faster than linear growth.
BENCH_RATIO("delaylib: the delay file at ten times the switches / once", read_ascii_tenfold, read_ascii, 13);
BENCH_RATIO("delaylib: the delay archive at ten times the switches / once", read_archive_tenfold,
            read_archive, 13);

} // namespace
