// The small design of the earlier family that the host fits into that family's sample device
// (sample/devices/galdermoor_sample_device.h): a register of the I/O group's input side, "early|rx", that
// writes bit 0 of a block RAM and feeds a LUT cell in the LAB and one in the MLAB, each of which also takes a
// bit of the RAM's read data. The LUT cells' results leave the design, so the logic blocks' outputs have no
// fan-out. Every atom is placed.
#pragma once

#include "host/shell/hostflow_api.h"

#include <memory>

class CDB_CHIP_DB_ENTRY;

/// The part that the design is placed on.
inline constexpr char HOST_EARLIER_SAMPLE_PART[] = "GM40F484C2";

/// Needs the earlier family's sample device as the device manager's source for that part; opens it.
HOSTFLOW_API std::unique_ptr<CDB_CHIP_DB_ENTRY> host_build_earlier_sample_design();
