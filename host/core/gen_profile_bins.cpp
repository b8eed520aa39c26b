#include "host/core/gen_profile_bins.h"

#include "host/core/msg.h"

#include <chrono>
#include <map>
#include <vector>

namespace {

using CLOCK = std::chrono::steady_clock;
using BINS = std::map<std::string, GEN_PROFILE_BINS::BIN, std::less<>>;

struct OPEN_STEP {
    BINS::iterator m_bin;
    CLOCK::time_point m_start;
};

struct PROFILE {
    BINS m_bins;
    std::vector<OPEN_STEP> m_open;
};

PROFILE& profile() {
    static auto& instance = *new PROFILE;
    return instance;
}

} // namespace

void GEN_PROFILE_BINS::open_with_tag(char const*, char const* step, unsigned, void const*) {
    auto& [bins, open] = profile();
    auto bin = bins.find(std::string_view(step));
    if (bin == bins.end())
        bin = bins.try_emplace(step).first;
    open.push_back({bin, CLOCK::now()});
}

void GEN_PROFILE_BINS::close(char const* step) {
    auto& open = profile().m_open;
    MSG_CHECK_MSG(!open.empty() && open.back().m_bin->first == step,
                  std::string("Not the innermost open profile step: ") + step);
    BIN& bin = open.back().m_bin->second;
    ++bin.m_calls;
    bin.m_seconds += std::chrono::duration<double>(CLOCK::now() - open.back().m_start).count();
    open.pop_back();
}

GEN_PROFILE_BINS::BIN GEN_PROFILE_BINS::get_bin(std::string_view step) {
    auto const bin = profile().m_bins.find(step);
    return bin == profile().m_bins.end() ? BIN{} : bin->second;
}
