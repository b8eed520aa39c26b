#include "host/shell/host_flow_creators.h"

namespace {

// One row for each creator: family, configuration type, maker.
constexpr HOST_FLOW_CREATOR s_creators[] = {
    {DEV_FAMILY_INVALID, nullptr, nullptr},
};

} // namespace

std::span<HOST_FLOW_CREATOR const> host_flow_creators() {
    // The first row only keeps the table from being empty, which C++ does not allow.
    return std::span(s_creators).subspan(1);
}
