// Delays in whole picoseconds, as switch delay ids and the builder's reports count them.
#pragma once

/// The delay in seconds divided by 1e-12, rounded to single precision and truncated toward zero: 60.9 ps is
/// 60, -0.5 ps is 0.
inline int zord_to_picoseconds(float seconds) {
    float const picoseconds = seconds / 1e-12f;
    return static_cast<int>(picoseconds);
}
