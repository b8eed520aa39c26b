// Stands for the sibling library that builds delay files: it appends one line for each call to
// "delayforge_calls.txt" in the working folder, with the argument that it was given.

#include "host/core/host_api.h"

#include <fstream>

namespace {

void record(char const* line) {
    std::ofstream("delayforge_calls.txt", std::ios::app) << line << '\n';
}

} // namespace

extern "C" HOST_EXPORT void fdi_build_create_cache() {
    record("fdi_build_create_cache");
}

extern "C" HOST_EXPORT void fdi_build_timing_corner(char const* path) {
    std::ofstream("delayforge_calls.txt", std::ios::app) << "fdi_build_timing_corner " << path << '\n';
}
