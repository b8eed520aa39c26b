/*
 * Times turning element names back into their numbers with dstr_get_dev_element_enum_by_string,
 * against finding the same names in a std::unordered_map. Each benchmark builds its shuffled list
 * before the timed loop, so only the lookups count. The ratio target at the end allows the first
 * at most 1.5 times the time of the second.
 */
#include "bench/support/bench.h"
#include "host/names/dev_element_enum.h"

#include <algorithm>
#include <random>
#include <unordered_map>

namespace {

std::vector<std::string> shuffled_element_names() {
    std::vector<std::string> names;
    for (int element = 1; element < DEV_ELEMENT_GENERIC; ++element)
        names.emplace_back(dstr_get_debug_string(static_cast<DEV_ELEMENT_ENUM>(element)));
    // The fixed seed gives both benchmarks the same order, so their times compare like with like.
    std::ranges::shuffle(names, std::mt19937(1));
    return names;
}

void translate_names(benchmark::State& state) {
    auto const names = shuffled_element_names();
    for (auto _ : state) {
        for (std::string const& name : names)
            benchmark::DoNotOptimize(dstr_get_dev_element_enum_by_string(name));
    }
}
BENCHMARK(translate_names);

void look_up_names(benchmark::State& state) {
    auto const names = shuffled_element_names();
    std::unordered_map<std::string_view, int> numbers;
    for (int element = 1; element < DEV_ELEMENT_GENERIC; ++element)
        numbers[dstr_get_debug_string(static_cast<DEV_ELEMENT_ENUM>(element))] = element;
    for (auto _ : state) {
        // The names come from the same range that filled the map, so the result of find can be
        // dereferenced without a check.
        for (std::string const& name : names)
            benchmark::DoNotOptimize(numbers.find(name)->second);
    }
}
BENCHMARK(look_up_names);

BENCH_RATIO("host: name to number / std::unordered_map", translate_names, look_up_names, 1.5);

} // namespace
