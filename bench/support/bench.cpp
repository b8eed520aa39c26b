/*
 * Collects the speed targets that benchmark files register during static initialization, runs just
 * the benchmarks that the chosen targets name, and reports a figure against a limit for each. main
 * reads the arguments, filters the targets, hands Google Benchmark a generated command line, and
 * then asks the recording reporter for the figures. The reporter has to outlive the run, because
 * the summary is computed from the runs it kept.
 */
#include "bench/support/bench.h"

#include "host/core/gen_installation.h"
#include "host/core/gen_string.h"
#include "host/core/msg.h"
#include "host/core/vtl_regexp.h"
#include "tests/support/files.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

namespace {

bool s_tiny = false;

// A function-local static is built at first use, so targets can be added from static initializers
// of other files, whatever order those run in.
std::vector<BENCH_TARGET>& all_targets() {
    static std::vector<BENCH_TARGET> targets;
    return targets;
}

/// Prints as usual, and keeps the fastest run of each benchmark: noise only ever adds time.
class RECORDING_REPORTER : public benchmark::ConsoleReporter {
public:
    RECORDING_REPORTER() : ConsoleReporter(OO_None) {}

    // Replaces the base version, which would print the machine's details, but still takes over the
    // column width that the console output needs.
    bool ReportContext(Context const& context) override {
        name_field_width_ = context.name_field_width;
        return true;
    }

    void ReportRuns(std::vector<Run> const& runs) override {
        for (Run const& run : runs) {
            // With repetitions the library also reports aggregates such as the mean; those are not
            // runs and must not compete for the fastest.
            if (run.run_type != Run::RT_Iteration)
                continue;
            MSG_CHECK_MSG(!run.error_occurred, run.benchmark_name() + ": " + run.error_message);
            // The key is the bare function name, so runs of one benchmark with different arguments
            // share an entry and the fastest of them stays.
            auto const [best, is_new] = m_best.try_emplace(run.run_name.function_name, run);
            if (seconds(run) < seconds(best->second))
                best->second = run;
            ConsoleReporter::ReportRuns({run});
        }
    }

    // With a baseline the figure is a ratio of times per iteration: 30 ns against 20 ns gives 1.5.
    // Without one it is the named counter of the fastest run, and a missing counter or benchmark
    // is an error.
    double figure(BENCH_TARGET const& target) const {
        Run const& measured = best(target.m_measured);
        if (target.m_baseline)
            return seconds(measured) / seconds(best(target.m_baseline));
        MSG_CHECK_MSG(measured.counters.contains(target.m_counter),
                      std::string("No counter ") + target.m_counter);
        return measured.counters.at(target.m_counter);
    }

private:
    static double seconds(Run const& run) {
        return run.real_accumulated_time / static_cast<double>(run.iterations);
    }

    Run const& best(std::string const& name) const {
        MSG_CHECK_MSG(m_best.contains(name), "No benchmark " + name);
        return m_best.at(name);
    }

    std::map<std::string, Run> m_best;
};

std::vector<BENCH_TARGET> targets_matching(std::string const& filter) {
    VTL_REGEXP pattern;
    // The group keeps a filter with alternatives whole: for a|b the leading .* applies to both.
    pattern.pattern(".*(?:" + filter + ")", false);
    std::vector<BENCH_TARGET> targets = all_targets();
    std::erase_if(targets,
                  [&](auto& target) { return pattern.match(target.m_name) == VTL_REGEXP::NO_MATCH; });
    return targets;
}

void run_benchmarks(char* program, std::vector<BENCH_TARGET> const& targets, RECORDING_REPORTER& reporter) {
    std::string names;
    for (BENCH_TARGET const& target : targets) {
        for (char const* name : {target.m_measured, target.m_baseline}) {
            if (name)
                names.append(names.empty() ? "" : "|").append(name);
        }
    }

    // The anchors keep a name from also selecting longer ones that start with it, while the slash
    // lets in its variants with arguments, such as name/8.
    std::string flags[] = {"--benchmark_filter=^(" + names + ")(/|$)",
                           s_tiny ? "--benchmark_min_time=0" : "--benchmark_min_time=0.2",
                           s_tiny ? "--benchmark_repetitions=1" : "--benchmark_repetitions=3"};
    std::vector<char*> arguments{program};
    // The loop takes references because the argument pointers lead into these strings, which must
    // stay alive and unmoved while Initialize reads them.
    for (std::string& flag : flags)
        arguments.push_back(flag.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());

    TEMPORARY_FOLDER const folder;
    gen_set_veltrix_path(build_path("sample"));
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

std::string summary_line(BENCH_TARGET const& target, double figure) {
    // A tiny run is too short to judge, so it gets no verdict. A figure equal to the limit is
    // still ok, and a MISS does not change the exit code.
    char const* const verdict = s_tiny ? "(tiny)" : figure <= target.m_at_most ? "ok" : "MISS";
    return stl_sprintf("%-76s %10.2f %10.2f  %s\n", target.m_name, figure, target.m_at_most, verdict);
}

} // namespace

// Before main has read --tiny this returns the full size, so a call made during static
// initialization ignores the option.
int bench_size(int full, int tiny) {
    return s_tiny ? tiny : full;
}

// The result only gives BENCH_ADD a value to initialize its static bool with, which is what makes
// the call happen before main.
bool bench_add_target(BENCH_TARGET const& target) {
    all_targets().push_back(target);
    return true;
}

/// Arguments: [--summary FILE] [--tiny] [FILTER]. The targets' lines are appended to FILE, or else printed.
int main(int argc, char* argv[]) {
    std::ofstream summary_file;
    std::string filter;
    for (int i = 1; i < argc; ++i) {
        std::string_view const argument = argv[i];
        if (argument == "--tiny")
            s_tiny = true;
        else if (argument == "--summary" && i + 1 < argc)
            summary_file.open(argv[++i], std::ios::app);
        else
            filter = argument;
    }

    auto const targets = targets_matching(filter);
    if (targets.empty())
        return 0;
    RECORDING_REPORTER reporter;
    run_benchmarks(argv[0], targets, reporter);

    std::ostream& summary = summary_file.is_open() ? summary_file : std::cout;
    for (BENCH_TARGET const& target : targets)
        summary << summary_line(target, reporter.figure(target));
    return 0;
}
