// What the catalogue's tests share: the catalogue itself, catalogue texts written on the spot, and a device
// database of archives made from the sample catalogue.
#pragma once

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"

#include <string>
#include <string_view>

using MGR = DEV_FAMILY_INFO_MGR_BODY;

inline MGR& catalogue() {
    return *MGR::get_instance();
}

/// The sample installation's text catalogue.
std::string sample_catalogue_path();

/// Writes the text to a file of that name in the working folder and reads it into the catalogue.
bool read_catalogue_text(std::string_view text, std::string const& name = "catalogue.part");

/// Points the device database at "devices" in the working folder and creates every family's folder.
std::string use_empty_device_database();

/// In a child process, reads the sample catalogue and writes the archives of every family with records, of
/// the kinds given, and of the cumulative catalogue when `cumulative` is set.
void install_sample_archives(std::initializer_list<MGR::DEV_FAMILY_DATA_TYPE> kinds, bool cumulative);

/// The part, device, family or operating-conditions set of that identifier.
DEV_PART_ENUM part(std::string_view name);
DEV_DEVICE_ENUM device(std::string_view name);
