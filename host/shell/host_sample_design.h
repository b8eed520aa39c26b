// The design that the host fits into the sample device in place of a user's: a pad that drives a LUT cell,
// whose output a register takes and feeds to a second LUT cell in the next block. The first LUT cell also
// feeds a fixed-point multiplier, two of whose result bits feed a floating-point one, whose first result
// bit returns to the multiplier. A PLL, a clock cell and a transceiver channel follow
// (host_sample_clocking.h). Every atom is placed.
#pragma once

#include "host/shell/hostflow_api.h"

#include "sample/devices/korbanel_sample_device.h"

#include <memory>

class CDB_CHIP_DB_ENTRY;

/// The sample device that the design is placed in: the default size, with two DSP blocks and the clocking
/// column.
inline constexpr KORBANEL_SAMPLE_SIZE HOST_SAMPLE_DESIGN_SIZE{.m_dsp_blocks = 2, .m_clocking = true};

/// Needs the sample device of HOST_SAMPLE_DESIGN_SIZE as the device manager's source; opens it.
HOSTFLOW_API std::unique_ptr<CDB_CHIP_DB_ENTRY> host_build_sample_design();
