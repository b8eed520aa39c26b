// The device commands on a large invented installation: listing every part, and reading option words.

#include "bench/support/bench.h"
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/files/dev_path.h"
#include "ddb/dev/tcl/dev_ddb_tcl.h"
#include "ddb/dev/tcl/dev_tcl_commands.h"
#include "h/vtl_hash_sys.h"
#include "host/core/gen_installation.h"
#include "host/core/gen_string.h"
#include "host/core/msg.h"
#include "host/core/ztcl_package.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

#include <tcl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Builds an installation on disk and in the catalogue, then times device commands and option-word
// reading against plain Tcl, process and hash-map work. LARGE_INSTALLATION does the whole setup in
// its constructor, in an order that matters: the text files are written, the root is set, the
// catalogue reads them, device files and archives are added, and then the interpreter is started.
// The benchmarks that need it share one instance through installation(), so the first to ask pays
// for the setup, before its timed loop.
constexpr int FAMILIES = 57;
constexpr int DEVICES = 520;

/// 57 families of about nine devices each, the parts shared evenly among the devices, all installed.
class LARGE_INSTALLATION {
public:
    LARGE_INSTALLATION() {
        int const parts = bench_size(20000, 600);
        std::string const root = std::filesystem::current_path().string() + "/";
        std::string list, text;
        int part = 0;
        for (int family = 1; family <= FAMILIES; ++family) {
            std::string const name = dstr_get_debug_string(DEV_FAMILY_ENUM(family));
            // 520 / 57 rounds down to 9, so family 1 has devices 1 to 9 and family 2 has 10 to 18.
            // The last family runs to the end and gets 16, from 505 to 520.
            int const first = 1 + (family - 1) * (DEVICES / FAMILIES);
            int const last = family == FAMILIES ? DEVICES : first + DEVICES / FAMILIES - 1;
            list += stl_sprintf("family %s %s %d\n", name.c_str(), gen_tolower(name).c_str(), first);
            text += "family " + name + "\n\tTRAITS = IN_FAMILY_LIST\nend\n";
            for (int device = first; device <= last; ++device) {
                list += stl_sprintf("device %d D%d\n", device, device);
                text += stl_sprintf("device D%d\n\tFAMILY = %s\n\tFILE_NAME = \"d%d\"\nend\n", device,
                                    name.c_str(), device);
            }
            // A device's parts come together, as in a real catalogue.
            int const begin = part, end = parts * family / FAMILIES;
            // Each bound is worked out from the running total, not from a fixed share, so rounding
            // loses no part: the last bound is exactly the part count. With 20000 parts, family 1
            // ends at 350.
            for (; part < end; ++part) {
                // Scales the part's position within the family to its devices. With 350 parts over
                // 9 devices, part 38 gives 342 / 350 = 0 and stays on device 1, and part 39 gives
                // 351 / 350 = 1 and starts device 2.
                int const device = first + (part - begin) * (last - first + 1) / (end - begin);
                std::string const identifier = stl_sprintf("D%dP%d", device, part);
                list += "part " + identifier + "\n";
                text +=
                    stl_sprintf("part %s\n\tFAMILY = %s\n\tDEVICE = D%d\n\tPACKAGE = BGA484\n\tPIN_COUNT = "
                                "484\n\tSPEED_GRADE = %d\n\tPART_NAME = \"%s\"\nend\n",
                                identifier.c_str(), name.c_str(), device, 1 + part % 8, identifier.c_str());
                m_part_names.push_back(identifier);
            }
        }
        write_file(root + "h/device_list.txt", list);
        write_file(root + "h/dev_part_manager_auto.part", text);
        gen_set_veltrix_path(root);
        gen_set_device_db_fullpath("");
        DEV_FAMILY_INFO_MGR_BODY& catalogue = *DEV_FAMILY_INFO_MGR_BODY::get_instance();
        catalogue.read_default_family_data();
        install_devices(root);
        // A new host reads the archives.
        for (int family = 1; family <= FAMILIES; ++family) {
            for (auto const kind :
                 {DEV_FAMILY_INFO_MGR_BODY::FAMILY_DATA, DEV_FAMILY_INFO_MGR_BODY::DEVICE_DATA,
                  DEV_FAMILY_INFO_MGR_BODY::PART_DATA})
                MSG_CHECK(catalogue.write_data_to_pdb(DEV_FAMILY_ENUM(family), kind, nullptr, 9));
        }
        m_root = root;

        // Tcl wants this call before any interpreter is created.
        Tcl_FindExecutable(nullptr);
        m_interp = Tcl_CreateInterp();
        ztcl_set_interpreter(m_interp);
        MSG_CHECK(Ddb_Init(m_interp) == 0);
    }

    Tcl_Interp* interp() const { return m_interp; }
    std::string const& root() const { return m_root; }
    std::vector<std::string> const& part_names() const { return m_part_names; }

private:
    static void install_devices(std::string const& root) {
        for (int device = 1; device <= DEVICES; ++device) {
            // Undoes the numbering of the constructor and must agree with it. Device 10 gives 1 +
            // 9 / 9 = 2; device 520 would give 1 + 519 / 9 = 58, which min brings back to the last
            // family, 57.
            std::string const family = gen_tolower(dstr_get_debug_string(
                DEV_FAMILY_ENUM(std::min(FAMILIES, 1 + (device - 1) / (DEVICES / FAMILIES)))));
            std::filesystem::create_directories(root + "devices/" + family + stl_sprintf("/d%d", device));
            FIO_PATH path;
            // Counts on path being filled in even when the answer is false; an empty file at that
            // place is enough here.
            if (!DEV_PATH::get_existing_device_file_path(DEV_DEVICE_ENUM(device), "device", &path, nullptr))
                write_file(path.fullpath(), "");
        }
    }

    std::string m_root;
    Tcl_Interp* m_interp;
    std::vector<std::string> m_part_names;
};

LARGE_INSTALLATION& installation() {
    static LARGE_INSTALLATION instance;
    return instance;
}

void get_part_list_of_every_part(benchmark::State& state) {
    Tcl_Interp* const interp = installation().interp();
    // One untimed call checks that every part is listed, and takes any first-call cost out of the
    // loop.
    MSG_CHECK(Tcl_Eval(interp, "::veltrix::device::get_part_list") == TCL_OK);
    int count = 0;
    Tcl_ListObjLength(interp, Tcl_GetObjResult(interp), &count);
    MSG_CHECK(static_cast<std::size_t>(count) == installation().part_names().size());
    for (auto _ : state)
        benchmark::DoNotOptimize(Tcl_Eval(interp, "::veltrix::device::get_part_list"));
}
BENCHMARK(get_part_list_of_every_part);

void sort_names_into_a_tcl_list(benchmark::State& state) {
    std::vector<std::string> const names = installation().part_names();
    for (auto _ : state) {
        // Sorting changes its input, so each pass starts from a fresh copy; otherwise later passes
        // would sort names already in order. The copy is part of the time.
        std::vector<std::string> sorted = names;
        std::ranges::sort(sorted);
        Tcl_Obj* const list = Tcl_NewListObj(0, nullptr);
        for (std::string const& name : sorted)
            Tcl_ListObjAppendElement(nullptr, list,
                                     Tcl_NewStringObj(name.data(), static_cast<int>(name.size())));
        // A new list has no references. The result takes the first one and the reset drops it,
        // which frees the list and its names, so nothing piles up across iterations.
        Tcl_SetObjResult(installation().interp(), list);
        Tcl_ResetResult(installation().interp());
    }
}
BENCHMARK(sort_names_into_a_tcl_list);

BENCH_RATIO("tcl: get_part_list over every part / sorting the names into a Tcl list",
            get_part_list_of_every_part, sort_names_into_a_tcl_list, 5);

void new_host_answers_get_part_info(benchmark::State& state) {
    std::string const part = installation().part_names().back();
    for (auto _ : state) {
        PROCESS_RESULT const run = run_hostsh("puts [get_part_info " + part + " -family -pin_count]",
                                              {"--root", installation().root()});
        // The last part belongs to family 57, whose name the output must show, and 484 is the pin
        // count written for every part.
        MSG_CHECK_MSG(run.m_status == 0 && run.m_output == "Pipit 484\n", run.m_output + run.m_errors);
    }
}
BENCHMARK(new_host_answers_get_part_info)->Unit(benchmark::kMillisecond);

void bare_tclsh_starts(benchmark::State& state) {
    for (auto _ : state)
        MSG_CHECK(run_process({"tclsh"}, "exit\n").m_status == 0);
}
BENCHMARK(bare_tclsh_starts)->Unit(benchmark::kMillisecond);

BENCH_RATIO("tcl: a new host answering get_part_info / a bare tclsh starting", new_host_answers_get_part_info,
            bare_tclsh_starts, 4);

// Option words as users type them: full names, abbreviations, and words that name nothing.
char const* const s_words[] = {"family",      "fam", "pin",     "pin_count", "s",
                               "debug_names", "de",  "package", "he",        "x"};

void read_option_words(benchmark::State& state) {
    for (auto _ : state) {
        for (char const* word : s_words)
            benchmark::DoNotOptimize(dev_auto_get_get_part_list_argument_enum_by_string(word));
    }
}
BENCHMARK(read_option_words);

/// What reading a word may cost: a lookup among all option names, then one among the command's abbreviations.
void look_up_words_twice(benchmark::State& state) {
    VTL_HASH<std::string_view, int, VTL_STL_STRING_OPS> names, abbreviations;
    for (int number = 0; char const* word : s_words) {
        names[word] = ++number;
        abbreviations[std::string_view(word).substr(0, 2)] = number;
    }
    for (auto _ : state) {
        for (char const* word : s_words) {
            benchmark::DoNotOptimize(names.find(word));
            // Looks up the whole word although the keys are cut to two letters, so short words
            // such as de are found and longer ones such as family time a miss.
            benchmark::DoNotOptimize(abbreviations.find(word));
        }
    }
}
BENCHMARK(look_up_words_twice);

BENCH_RATIO("tcl: an option word / two hash lookups", read_option_words, look_up_words_twice, 1.5);

} // namespace
