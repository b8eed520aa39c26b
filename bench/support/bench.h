// Speed and memory targets on top of Google Benchmark.
//
// A target sets one benchmark against a baseline that is measured in the same run, so that it means the same
// on every machine. A program runs in an empty folder, on the sample installation, and only the benchmarks
// that the chosen targets name are run.
#pragma once

#include <benchmark/benchmark.h>

/// `full`, or `tiny` in a run that only shows that the benchmarks still work.
int bench_size(int full, int tiny);

struct BENCH_TARGET {
    /// "area: what is measured / against what"
    char const* m_name;
    char const* m_measured;
    /// The benchmark whose time divides the measured one's, or else the measured one's counter that is the
    /// figure.
    char const* m_baseline;
    char const* m_counter;
    double m_at_most;
};

bool bench_add_target(BENCH_TARGET const& target);

#define BENCH_JOIN_(left, right) left##right
#define BENCH_JOIN(left, right) BENCH_JOIN_(left, right)
#define BENCH_ADD(...) static bool const BENCH_JOIN(s_target_, __COUNTER__) = bench_add_target({__VA_ARGS__})

/// One iteration of the benchmark `measured` should take at most `at_most` times one of `baseline`.
#define BENCH_RATIO(name, measured, baseline, at_most) BENCH_ADD(name, #measured, #baseline, nullptr, at_most)

/// The benchmark's `state.counters[counter]` should be at most `at_most`.
#define BENCH_FIGURE(name, measured, counter, at_most) BENCH_ADD(name, #measured, nullptr, counter, at_most)
