// Time spent in the named steps of the libraries.
#pragma once

#include "host/core/host_api.h"

#include <cstdint>
#include <string_view>

class HOST_API GEN_PROFILE_BINS {
public:
    struct BIN {
        std::uint64_t m_calls = 0;
        double m_seconds = 0;
    };

    /// Starts a step. Steps nest. This host has one bin for each step name, whatever the other arguments.
    static void open_with_tag(char const* module_tag, char const* step, unsigned bin_mask,
                              void const* context);

    /// Ends the innermost open step, which must be the one named.
    static void close(char const* step);

    /// What the finished steps of that name add up to.
    static BIN get_bin(std::string_view step);
};

/// Keeps a step open for as long as it lives.
class GEN_PROFILE_SCOPE {
public:
    GEN_PROFILE_SCOPE(char const* module_tag, char const* step, unsigned bin_mask) : m_step(step) {
        GEN_PROFILE_BINS::open_with_tag(module_tag, step, bin_mask, nullptr);
    }
    ~GEN_PROFILE_SCOPE() { GEN_PROFILE_BINS::close(m_step); }

    GEN_PROFILE_SCOPE(GEN_PROFILE_SCOPE const&) = delete;
    GEN_PROFILE_SCOPE& operator=(GEN_PROFILE_SCOPE const&) = delete;

private:
    char const* m_step;
};
