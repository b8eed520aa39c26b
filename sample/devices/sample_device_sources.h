// The sample devices as the source of the device manager and of the block configuration model, chosen by
// the family of the part that is asked for.
#pragma once

#include "sample/devices/korbanel_sample_device.h"

/// A part of the earlier family GALDERMOOR gets its sample device (galdermoor_sample_device.h); every other
/// part gets the first sample device at `size`, whose in-block routing graphs are registered here too.
void sample_install_device_sources(KORBANEL_SAMPLE_SIZE size);
