// The design that the host fits into the sample device in place of a user's: a pad that drives a LUT cell,
// whose output a register takes and feeds to a second LUT cell in the next block. The first LUT cell also
// feeds a fixed-point multiplier, two of whose result bits feed a floating-point one, whose first result
// bit returns to the multiplier. Pads of the first I/O tile, with their registers, and the tile's PLL follow
// (sample_io.h). A write and a read slice of an interface bus take the LUT cells, the register and the
// pad as data, clocks, enable and clear (sample_uib.h). A block RAM follows (sample_memory.h),
// then a PLL, a clock cell and a transceiver channel (sample_clocking.h). Every atom is placed.
#pragma once

#include "host/shell/hostflow_api.h"

#include "sample/devices/korbanel_sample_device.h"

#include <memory>

class CDB_CHIP_DB_ENTRY;
class CGA_INTERFACE;

/// The sample device that the design is placed in: the default size, with two DSP blocks, one M20K, one UIB
/// block and the clocking column.
inline constexpr KORBANEL_SAMPLE_SIZE HOST_SAMPLE_DESIGN_SIZE{
    .m_dsp_blocks = 2, .m_m20k_blocks = 1, .m_uib_blocks = 1, .m_clocking = true};

/// Needs the sample device of HOST_SAMPLE_DESIGN_SIZE as the device manager's source; opens it.
HOSTFLOW_API std::unique_ptr<CDB_CHIP_DB_ENTRY> host_build_sample_design();

/// The parameters of the design's fixed-point multiplier on the atom `mac`: the mode 18 by 19 in two halves,
/// its coefficients off, every other one that the DSP settings read 0 or false.
HOSTFLOW_API void host_set_sample_mac_parameters(CGA_INTERFACE& parameters, unsigned mac);
