// The delay flow as the product's fitter runs it on a device that has no delay information yet: the router
// asks the delay library for the die's tables, the library finds neither an archive nor a delay file and
// builds them, the host stores them in the family-level archive, and the next use loads them from there.
// The order of the calls is the host's; the delay library offers them as its C entry points.
#pragma once

#include "host/shell/hostflow_api.h"

#include <string>
#include <vector>

/// One delay that the loaded tables answer, in seconds.
struct HOST_DELAY_ANSWER {
    /// What was asked, in the die's node texts: "wire N" or "switch N -> M".
    std::string m_query;
    float m_rise = 0.0f;
    float m_fall = 0.0f;
};

struct HOST_DELAY_FLOW_RESULT {
    /// The delay file that the build wrote.
    std::string m_delay_file;
    /// The corner's archive that was stored and loaded again.
    std::string m_archive;
    std::vector<HOST_DELAY_ANSWER> m_answers;
    /// Set when a step refused; the others did not run.
    std::string m_error;
};

/// Builds the delay information of the sample die of family 6 or 50 from nothing, in `folder`: the device
/// database is copied there first, so that no archive of an earlier run is found, and the files that the
/// builder leaves in the current directory land there too. Then stores it, loads it again and answers a
/// few wire and switch delays. The device manager's current device is the sample die's afterwards.
HOSTFLOW_API HOST_DELAY_FLOW_RESULT host_build_sample_delays(std::string const& folder, int family);
