// The catalogue at the size of a large installation: 57 families, 520 devices and 20,000 parts, of which one
// family has 2,000. Each figure is a ratio to a baseline measured in the same run.

#include "bench/support/bench.h"
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/catalogue/dev_part_manager.h"
#include "ddb/dev/files/dev_archive.h"
#include "h/pdb_root_sys.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "host/core/gen_string.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

#include <tcl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using MGR = DEV_FAMILY_INFO_MGR_BODY;

// This family is treated apart throughout: it has its own text file, the vertical migration trait
// and the archives that the loading benchmarks read.
constexpr DEV_FAMILY_ENUM s_big_family = DEV_FAMILY_KORBANEL;

/// An invented installation: every family gets nine devices, the big family 2,000 parts, the others the
/// rest in equal shares.
struct INSTALLATION {
    int m_parts = bench_size(20'000, 600);
    // A tenth of all parts at either size, which is what the ratios of ten times the parts to one
    // tenth rely on.
    int m_big_family_parts = bench_size(2'000, 60);
    // The two paths below are built from this one, so it must be declared before them.
    std::string m_root = (fs::current_path() / "installation").string();
    std::string m_catalogue = m_root + "/h/dev_part_manager_auto.part";
    std::string m_big_family_catalogue = m_root + "/h/big_family.part";

    // Writes the text files, points the host at the new root, reads the catalogue and only then
    // derives the device files, archives and traits, since each of these steps uses the results of
    // those before it.
    INSTALLATION() {
        // Tcl objects need the library's own start-up, as in any host that makes them.
        Tcl_FindExecutable(nullptr);
        fs::create_directories(m_root + "/h");
        std::ofstream list(m_root + "/h/device_list.txt");
        std::ofstream text_catalogue(m_catalogue);
        std::ofstream big(m_big_family_catalogue);
        int device = 1;
        int part = 0;
        // Shares the remaining parts among the 56 other families, rounding down: 18,000 / 56 gives
        // 321 each, so the full size comes to 19,976 parts rather than exactly 20,000.
        int const other_parts = (m_parts - m_big_family_parts) / 56;
        for (int number = 1; number < DEV_FAMILY_GENERIC; ++number) {
            auto const family = DEV_FAMILY_ENUM(number);
            char const* const name = dstr_get_debug_string(family);
            // The line ends with the number that the family's first device is about to receive, so
            // it must be written before the device loop advances the counter.
            list << "family " << name << " " << gen_tolower(name) << " " << device << "\n";
            text_catalogue << "family " << name << "\n\tMAX_COMMERCIAL_TEMP = 85\n\tMIN_COMMERCIAL_TEMP = 0\n"
                           << (family == s_big_family ? "\tTRAITS = VERTICAL_MIGRATION\n" : "") << "end\n";
            int const first_device = device;
            // The second condition stops at the end of the device numbers, so a late family may
            // get fewer than nine.
            for (int each = 0; each < 9 && device < DEV_DEVICE_GENERIC; ++each, ++device) {
                list << "device " << device << " D" << device << "\n";
                text_catalogue << "device D" << device << "\n\tFAMILY = " << name << "\n\tFILE_NAME = \"d"
                               << device << ".device\"\n\tVOLTAGE = 900MV\nend\n";
            }
            int const count = family == s_big_family ? m_big_family_parts : other_parts;
            // The counter part runs on across the families, which keeps part names unique, while
            // each restarts and spreads the parts evenly over the devices. With 2,000 parts on
            // nine devices, parts 0 to 222 go to the first, and 223 starts the second because 223
            // * 9 / 2000 is 1.
            for (int each = 0; each < count; ++each, ++part) {
                // A device's parts follow each other, as in a real catalogue.
                int const own_device = first_device + each * (device - first_device) / count;
                list << "part P" << part << "\n";
                std::ostream& text =
                    family == s_big_family ? static_cast<std::ostream&>(big) : text_catalogue;
                // Speed grades cycle from 1 to 4, and the logic cells follow the device number, so
                // device 7 has 7,000. Package and pin count are the same for all parts; the shell
                // benchmark expects this 484 as its answer.
                text << "part P" << part << "\n\tFAMILY = " << name << "\n\tDEVICE = D" << own_device
                     << "\n\tPACKAGE = BGA484\n\tPIN_COUNT = 484\n\tSPEED_GRADE = SPEED_" << 1 + each % 4
                     << "\n\tPART_NAME = \"P" << part << "\"\n\tNUM_OF_LCELLS = " << 1000 * own_device
                     << "\n\tTRAITS = LEAD_FREE\n\tDEV_RESOURCES = {\n\t\t\"Logic cells\" = "
                     << 1000 * own_device << "\n\t\t\"PLLs\" = 4\n\t}\nend\n";
            }
        }
        // Closing flushes the stream. Without it the copy on the next line could miss the end of
        // the text.
        big.close();
        text_catalogue << read_file(m_big_family_catalogue);
        text_catalogue.close();
        list.close();

        gen_set_veltrix_path(m_root);
        gen_set_device_db_fullpath("");
        // The folders must exist before the device files are written below, because an output
        // stream creates a file but not its directory.
        for (int number = 1; number < DEV_FAMILY_GENERIC; ++number)
            fs::create_directories(gen_get_device_db_fullpath() + "/" +
                                   gen_tolower(dstr_get_debug_string(DEV_FAMILY_ENUM(number))));
        // The loop below asks the catalogue for each device's family and folder, so the text has
        // to be loaded by now.
        MSG_CHECK(catalogue().read_family_data(FIO_PATH(m_catalogue)));
        // Here device is one past the last number written, so the loop reaches each device of the
        // list.
        for (int each = 1; each < device; ++each) {
            std::string folder;
            catalogue().get_ddb_fullpath_of(catalogue().get_family_of(DEV_DEVICE_ENUM(each)), &folder);
            // The name repeats the FILE_NAME given in the catalogue text. The temporary stream
            // closes the file at the end of the statement.
            std::ofstream(folder + "d" + std::to_string(each) + ".device") << "#\n";
        }
        for (auto const kind : {MGR::FAMILY_DATA, MGR::DEVICE_DATA, MGR::PART_DATA})
            MSG_CHECK(catalogue().write_data_to_pdb(s_big_family, kind, nullptr, 6));
        catalogue().generate_part_support_traits();
        catalogue().generate_fastest_part_traits();
    }

    // The manager is a single shared instance, so what one benchmark loads into it remains for
    // those that follow.
    static MGR& catalogue() { return *MGR::get_instance(); }
};

// Built on the first call. The benchmarks call it ahead of their loops, which keeps this costly
// setup out of the times.
INSTALLATION& installation() {
    static INSTALLATION instance;
    return instance;
}

// ---- Reading the text, against reading its lines

void read_text(benchmark::State& state) {
    auto& work = installation();
    for (auto _ : state)
        MSG_CHECK(INSTALLATION::catalogue().read_family_data(FIO_PATH(work.m_catalogue)));
}
BENCHMARK(read_text)->Unit(benchmark::kMillisecond);

// Reads only the big family's file, a tenth of the parts, to show how the cost of reading grows
// with size.
void read_text_of_one_family(benchmark::State& state) {
    auto& work = installation();
    for (auto _ : state)
        MSG_CHECK(INSTALLATION::catalogue().read_family_data(FIO_PATH(work.m_big_family_catalogue)));
}
BENCHMARK(read_text_of_one_family)->Unit(benchmark::kMillisecond);

void bare_getline(benchmark::State& state) {
    auto& work = installation();
    for (auto _ : state) {
        std::ifstream stream(work.m_catalogue);
        // Summing the lengths gives the loop a result to keep, so the reading cannot be optimised
        // away.
        std::size_t characters = 0;
        for (std::string line; std::getline(stream, line);)
            characters += line.size();
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(bare_getline)->Unit(benchmark::kMillisecond);

// ---- Writing the text, all of it against one family's tenth

void write_text(benchmark::State& state) {
    installation();
    // DEV_FAMILY_GENERIC, the bound of the family loops above, is passed here in place of a single
    // family to write them all.
    for (auto _ : state)
        MSG_CHECK(INSTALLATION::catalogue().write_family_data(DEV_FAMILY_GENERIC, MGR::PART_DATA,
                                                              FIO_PATH("all.part"), 0));
}
BENCHMARK(write_text)->Unit(benchmark::kMillisecond);

void write_text_of_one_family(benchmark::State& state) {
    installation();
    for (auto _ : state)
        MSG_CHECK(INSTALLATION::catalogue().write_family_data(s_big_family, MGR::PART_DATA,
                                                              FIO_PATH("one.part"), 0));
}
BENCHMARK(write_text_of_one_family)->Unit(benchmark::kMillisecond);

// ---- Loading a family's parts archive, against reading the archive alone

void load_parts_archive(benchmark::State& state) {
    installation();
    FIO_PATH path;
    INSTALLATION::catalogue().generate_pdb_path(s_big_family, MGR::PART_DATA, nullptr, &path);
    for (auto _ : state)
        MSG_CHECK(INSTALLATION::catalogue().load_data_from_pdb(s_big_family, &path));
}
BENCHMARK(load_parts_archive)->Unit(benchmark::kMillisecond);

void bare_archive_read(benchmark::State& state) {
    installation();
    FIO_PATH path;
    INSTALLATION::catalogue().generate_pdb_path(s_big_family, MGR::PART_DATA, nullptr, &path);
    // The archive is opened by its path without the extension, so the one that generate_pdb_path()
    // supplied is removed first.
    path.set_extension("");
    PDB_ARCHIVE archive(path.fullpath());
    for (auto _ : state) {
        DEV_FAMILY_INFO* root = nullptr;
        // The inner parentheses keep the comma between the template arguments from splitting the
        // macro's argument.
        MSG_CHECK((pdb_read_<PDB_ARCHIVE, DEV_FAMILY_INFO>(root, archive, "")));
        // The descriptors belong to this code after the read and are reached through root, so they
        // must be deleted before it. Their release is part of the time.
        for (DEV_PART_DESC* desc : *root->m_part_data)
            delete desc;
        delete root;
    }
}
BENCHMARK(bare_archive_read)->Unit(benchmark::kMillisecond);

// ---- Listing every installed part by name, against sorting the names

void get_part_list(benchmark::State& state) {
    installation();
    DEV_PART_MANAGER const parts;
    for (auto _ : state) {
        std::vector<DEV_PART_ENUM> listed;
        parts.filter_part_list(&listed, "any", "any", "", "", "", true, true);
        Tcl_Obj* const list = Tcl_NewListObj(0, nullptr);
        for (DEV_PART_ENUM const each : listed)
            Tcl_ListObjAppendElement(nullptr, list, Tcl_NewStringObj(dstr_get_user_string(each), -1));
        // The list was created with no references, so this one decrement frees it together with
        // its elements.
        Tcl_DecrRefCount(list);
    }
}
BENCHMARK(get_part_list)->Unit(benchmark::kMillisecond);

void sort_names_into_a_list(benchmark::State& state) {
    installation();
    std::vector<std::string> names;
    // Collects the names in descending part number, outside the timed loop; zero is not a part and
    // is left out.
    for (int each = DEV_PART_GENERIC - 1; each > 0; --each)
        names.emplace_back(dstr_get_user_string(DEV_PART_ENUM(each)));
    for (auto _ : state) {
        // Sorting a copy gives each pass the same unsorted input; the copying is timed as well.
        std::vector<std::string> sorted = names;
        std::ranges::sort(sorted);
        Tcl_Obj* const list = Tcl_NewListObj(0, nullptr);
        for (std::string const& each : sorted)
            Tcl_ListObjAppendElement(nullptr, list, Tcl_NewStringObj(each.c_str(), -1));
        Tcl_DecrRefCount(list);
    }
}
BENCHMARK(sort_names_into_a_list)->Unit(benchmark::kMillisecond);

// ---- A trait test, against a bit test that is not inlined

[[gnu::noinline]] bool bare_bit(std::uint8_t const* bytes, int trait) {
    // Trait 10, for instance, is bit 2 of byte 1.
    return (bytes[trait / 8] >> (trait % 8)) & 1;
}

void test_part_trait(benchmark::State& state) {
    installation();
    DEV_PART_MANAGER const parts;
    DEV_PART_ENUM const end = DEV_PART_GENERIC;
    for (auto _ : state) {
        int set = 0;
        for (DEV_PART_ENUM each(1); each < end; ++each)
            set += parts.test_part_trait_of(each, DEV_PART_TRAIT_LEAD_FREE);
        benchmark::DoNotOptimize(set);
    }
}
BENCHMARK(test_part_trait)->Unit(benchmark::kMicrosecond);

void bare_bit_test(benchmark::State& state) {
    installation();
    int const count = DEV_PART_GENERIC - 1;
    // Five bytes for each part, with room for traits 0 to 39. All bits are set, so the sum equals
    // the number of parts.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * 5, 0xFF);
    for (auto _ : state) {
        int set = 0;
        for (int each = 0; each < count; ++each)
            set += bare_bit(bytes.data() + each * 5, DEV_PART_TRAIT_LEAD_FREE);
        benchmark::DoNotOptimize(set);
    }
}
BENCHMARK(bare_bit_test)->Unit(benchmark::kMicrosecond);

// ---- Every migration target in the big family, against listing the family

void get_migration_path(benchmark::State& state) {
    installation();
    DEV_PART_MANAGER const parts;
    std::vector<DEV_PART_ENUM> family;
    // Listed once before the loop, only to obtain a part to start from; front() requires that the
    // list is not empty.
    parts.filter_part_list(&family, dstr_get_debug_string(s_big_family), "any", "", "", "", true, false);
    for (auto _ : state) {
        std::vector<DEV_PART_ENUM> targets;
        benchmark::DoNotOptimize(
            parts.get_migration_path(family.front(), targets, true, nullptr, DEV_MIGRATION_ANY, true));
    }
}
BENCHMARK(get_migration_path)->Unit(benchmark::kMillisecond);

void list_the_family(benchmark::State& state) {
    installation();
    DEV_PART_MANAGER const parts;
    for (auto _ : state) {
        std::vector<DEV_PART_ENUM> family;
        benchmark::DoNotOptimize(parts.filter_part_list(&family, dstr_get_debug_string(s_big_family), "any",
                                                        "", "", "", true, true));
    }
}
BENCHMARK(list_the_family)->Unit(benchmark::kMillisecond);

// ---- One question in a new shell, against starting a bare Tcl shell

void hostsh_get_part_info(benchmark::State& state) {
    auto& work = installation();
    std::string const part = dstr_get_debug_string(DEV_DEVICE_LIST::get().first_part(s_big_family));
    std::string const script = "puts [get_part_info " + part + " -pin_count]\n";
    for (auto _ : state) {
        // Each pass starts a new process, with HOST_ROOT pointing it at the invented installation,
        // so the time includes start-up as well as the answer.
        PROCESS_RESULT const result =
            run_process({build_path("bin/hostsh")}, script, {"HOST_ROOT=" + work.m_root});
        // Compares the whole output, so an extra line or a different pin count ends the benchmark
        // with the shell's error text.
        MSG_CHECK_MSG(result.m_status == 0 && result.m_output == "484\n", result.m_errors);
    }
}
BENCHMARK(hostsh_get_part_info)->Unit(benchmark::kMillisecond);

void bare_tclsh(benchmark::State& state) {
    for (auto _ : state) {
        PROCESS_RESULT const result = run_process({"tclsh"}, "puts 484\n");
        MSG_CHECK(result.m_status == 0);
    }
}
BENCHMARK(bare_tclsh)->Unit(benchmark::kMillisecond);

BENCH_RATIO("catalogue: get_part_info in a new hostsh / starting a bare tclsh", hostsh_get_part_info,
            bare_tclsh, 4);
BENCH_RATIO("catalogue: reading the text / a bare getline pass", read_text, bare_getline, 12);
// Reading in linear time would give about 10, and 13 is the target; the ratio for writing works
// the same way.
BENCH_RATIO("catalogue: reading ten times the parts / one tenth", read_text, read_text_of_one_family, 13);
BENCH_RATIO("catalogue: writing ten times the parts / one tenth", write_text, write_text_of_one_family, 13);
BENCH_RATIO("catalogue: get_part_list / sorting the names into a Tcl list", get_part_list,
            sort_names_into_a_list, 5);
// Both loops run over the parts from 1 to DEV_PART_GENERIC - 1, so the ratio of the totals is also
// the ratio for a single test.
BENCH_RATIO("catalogue: a part trait test / a bit test that is not inlined", test_part_trait, bare_bit_test,
            5);
BENCH_RATIO("catalogue: loading a family's parts archive / reading it bare", load_parts_archive,
            bare_archive_read, 3);
BENCH_RATIO("catalogue: migration path in a family of 2,000 parts / listing the family", get_migration_path,
            list_the_family, 60);

} // namespace
