// One row of the wire-class evaluation echo that the delay builder writes.
#pragma once

#include <string>

/// One evaluated wire class of the wire-class evaluation echo.
struct s_ZORD_WIRE_CLASS_DEBUG_INFO {
    std::string re_type;
    int wcid = 0;
    /// Smallest and largest fall delay of the class's timed nodes, whole picoseconds.
    int min_delay_in_wc = 0;
    int max_delay_in_wc = 0;
    float avg_delay_in_wc = 0.0f;
    float variance = 0.0f;
    int num_nodes_in_wc = 0;
};
