// Whether a family's, device's or part's data files are installed, as the data-file search finds them. The
// catalogue's "installed" answers rest on these.
#pragma once

#include "host/names/dev_device_list.h"
#include "host/names/dev_family_enum.h"

/// The family-level "hdr" file, with the family as its external and internal family.
bool dev_family_hdr_file_exists(DEV_FAMILY_ENUM family);
/// A device-level file of the type ("device", "hdr").
bool dev_device_file_exists(DEV_DEVICE_ENUM device, char const* type);
/// A part-level file of the type ("pad", "pkg").
bool dev_part_file_exists(DEV_PART_ENUM part, char const* type);
