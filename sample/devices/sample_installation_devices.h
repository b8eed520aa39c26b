// The sample installation's devices opened as the product's device manager opens them, each with the data
// files that it has: the CV-10 with its pads and the package of its part, the TM-8 with its routing
// switches, its family's hard cells and its block drawings. What each holds is counted, for the flow to
// report.
#pragma once

#include "host/shell/hostflow_api.h"

#include <string>
#include <vector>

/// One device and what it holds, by kind ("pads", "pins", "switches", "cells", "drawings"), in that order.
struct HOST_SAMPLE_DEVICE_CONTENTS {
    std::string m_device;
    std::vector<std::pair<std::string, unsigned>> m_counts;
};

/// Every sample device that has such files, in the order above. A file that does not load ends the list
/// with an error that names the file; a file that is broken is the library's fatal error.
struct HOST_SAMPLE_DEVICES {
    std::vector<HOST_SAMPLE_DEVICE_CONTENTS> m_devices;
    std::string m_error;
};

HOSTFLOW_API HOST_SAMPLE_DEVICES host_open_sample_devices();
